// The sheet body tool: convexity, normals, tangents, parameters and directions on faces and edges.
#include <memory>

#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"
#include "QRVVertex.h"

namespace {
// Surfaces that turn a point into its parameter in closed form.
bool IsCanonical(const QRVSurface& surface) {
  // The list decides which surfaces GetParamCanonic handles; the others are reduced to their basic
  // surface there or go on to the projection.
  for (const unsigned int kind :
       {QRVTypeCode::Plane, QRVTypeCode::Cylinder, QRVTypeCode::Cone, QRVTypeCode::Torus})
    if (surface.IsATypeOf(kind)) return true;
  return false;
}

// Both ends belong to the range and there is no tolerance, so a foot just past an end is turned
// down. EvalTangent makes up for this by passing the widened range of Get1DBoundingBox.
bool Contains(const QRVCrvLimits& limits, const QRVCrvParam& param) {
  return limits.GetLow() <= param && param <= limits.GetHigh();
}

// The parameter of the point's nearest foot that lies within the limits. Fails when none does, since any
// other parameter would mean nothing.
template <class Geometry, class Param, class Within>
HRESULT NearestFoot(const QRVMathPoint& point, const Geometry& geometry, Param QRVProjection::Foot::* place,
                    Within within, Param& param) {
  return QRVProtect(
      [&] {
        // The projection is owned here, and the parameter is copied out of the chosen foot before
        // the owner goes.
        const std::unique_ptr<QRVProjection> projection(QRVCreateProjection(point, geometry));
        const QRVProjection::Foot* nearest = nullptr;
        // The limits are tested before the distance: with a foot at distance 2 outside them and
        // one at distance 5 inside, the second is chosen. Of two equally near feet the first
        // stays.
        for (const QRVProjection::Foot& foot : projection->GetSolutions())
          if (within(foot.*place) && (!nearest || foot.distance < nearest->distance)) nearest = &foot;
        if (!nearest) return E_FAIL;
        param = nearest->*place;
        return S_OK;
      },
      QRV_HERE);
}

// Runs the step in a frame that discards the errors of the platform, giving the fallback instead.
template <class Step>
HRESULT Discarding(Step step, HRESULT fallback) {
  // Only platform exceptions are stopped. What the step stored before throwing remains, so callers
  // set their results to a neutral value beforehand.
  try {
    return step();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return fallback;
  }
}
}  // namespace

HRESULT QRVSmBody::GetConvexity(QRVCell* edge, short& convexity) {
  // Zero stands for no answer: the cell is not an edge, does not have exactly two bounding faces,
  // its first face has no shell here, or the evaluation threw a platform error. These cases return
  // S_OK, so callers must test the value and not the code.
  convexity = 0;
  auto* bounded = dynamic_cast<QRVEdge*>(edge);
  if (!bounded) return S_OK;
  InitConfig();  // the configuration the evaluation runs on
  return Discarding(
      [&] {
        QRVListPtrQRVCell faces;
        GetBoundingCell(bounded, faces);
        if (faces.Size() != 2) return S_OK;
        auto *first = dynamic_cast<QRVFace*>(faces[1]), *second = dynamic_cast<QRVFace*>(faces[2]);
        QRVShell* shell = nullptr;
        if (!first || !second || FAILED(GetFaceShell(first, shell))) return S_OK;
        convexity = static_cast<short>(bounded->GetConvexity(shell, first, second));
        return S_OK;
      },
      S_OK);
}

HRESULT QRVSmBody::GetNormalFace(const QRVMathPoint& point, QRVFace* face, QRVMathDirection& normal) {
  if (!face || !face->GetSurface()) return E_FAIL;
  QRVSurParam param;
  // The factory comes from the face, so this works without a body in the tool. The normal is the
  // face's own and ignores its orientation in a shell; GetNormalFaceInShell takes that into
  // account.
  const HRESULT code = GetParam(GetGeoFactory(face), point, face->GetSurface(), face->GetLimits(), param);
  if (SUCCEEDED(code)) normal = face->GetOwnNormal(param);
  return code;
}

HRESULT QRVSmBody::GetNormalFaceInShell(QRVCell* face, QRVMathDirection& normal) const {
  auto* sheetFace = dynamic_cast<QRVFace*>(face);
  if (!sheetFace) return E_FAIL;
  QRVShell* shell = nullptr;
  short orientation = QRVDomain::Undetermined;
  if (const HRESULT code = GetFaceShell(sheetFace, shell, &orientation); FAILED(code)) return code;
  // The sign is used as a factor below, so any value but 1 and -1 has to be refused first.
  if (orientation != 1 && orientation != -1) return E_FAIL;
  // Taken at the face's own parameter, not at a point of the caller's. An own normal (0, 0, 1)
  // held with -1 gives (0, 0, -1).
  normal = orientation * sheetFace->GetOwnNormal(sheetFace->GetOwnParam());
  return S_OK;
}

// A later face replaces the nearest one only when it is strictly nearer.
HRESULT QRVSmBody::GetCloserFace(const QRVMathPoint& point, QRVFace*& face, QRVSurParam& param) {
  face = nullptr;
  if (!_body) return E_FAIL;
  // Starting from the largest distance of the factory means that a face at that distance or beyond
  // is not reported.
  double best = GetFactory()->GetTolerance().GetLargeDistance();
  for (QRVCell* cell : _body->GetAllCells(2)) {
    auto* candidate = static_cast<QRVFace*>(cell);
    QRVSurface* surface = candidate->GetSurface();
    QRVSurParam foot;
    // A face without a surface or without a usable foot is passed over and does not end the
    // search.
    if (!surface || FAILED(GetParam(GetFactory(), point, surface, candidate->GetLimits(), foot))) continue;
    const double distance = point.DistanceTo(surface->EvalPoint(foot));
    // The three values change together, so the parameter returned belongs to the face returned.
    // When no face is found the caller's parameter is left as it was.
    if (distance < best) face = candidate, param = foot, best = distance;
  }
  return face ? S_OK : E_FAIL;
}

HRESULT QRVSmBody::GetParam(const QRVMathPoint& point, QRVCurve* curve, const QRVCrvLimits& limits,
                            QRVCrvParam& param) {
  if (!_body) return E_FAIL;
  return GetParam(GetFactory(), point, curve, limits, param);
}

HRESULT QRVSmBody::GetParam(QRVGeoFactory* factory, const QRVMathPoint& point, QRVCurve* curve,
                            const QRVCrvLimits& limits, QRVCrvParam& param) {
  // The factory is required but not handed to the projection; the configuration must also be
  // available before projecting.
  if (!curve || !InitConfig() || !factory) return E_FAIL;
  return NearestFoot(
      point, *curve, &QRVProjection::Foot::onCurve,
      [&](const QRVCrvParam& foot) { return Contains(limits, foot); }, param);
}

HRESULT QRVSmBody::GetParam(const QRVMathPoint& point, QRVSurface* surface, const QRVSurLimits& limits,
                            QRVSurParam& param) {
  if (!_body) return E_FAIL;
  return GetParam(GetFactory(), point, surface, limits, param);
}

HRESULT QRVSmBody::GetParam(QRVGeoFactory* factory, const QRVMathPoint& point, QRVSurface* surface,
                            const QRVSurLimits& limits, QRVSurParam& param) {
  // The closed form comes first and does not look at the limits, so on a canonical surface the
  // parameter may lie outside them. Only the projection, tried when the closed form fails, keeps
  // to the limits.
  if (SUCCEEDED(GetParamCanonic(point, surface, param))) return S_OK;
  return GetParamGeometric(factory, point, surface, limits, param);
}

HRESULT QRVSmBody::GetParamCanonic(const QRVMathPoint& point, QRVSurface* surface, QRVSurParam& param) {
  if (!surface) return E_FAIL;
  return QRVProtect(
      [&] {
        // A surface that is not canonical itself gets a second chance through its basic surface.
        // If that is not canonical either, the failure sends GetParam on to the projection.
        QRVSurface* canonical = IsCanonical(*surface) ? surface : surface->GetBasicSurface();
        if (!IsCanonical(*canonical)) return E_FAIL;
        param = canonical->GetParam(point);
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmBody::GetParamGeometric(QRVGeoFactory* factory, const QRVMathPoint& point, QRVSurface* surface,
                                     const QRVSurLimits& limits, QRVSurParam& param) {
  if (!factory || !surface) return E_FAIL;
  // Here a foot may lie outside the limits by the length tolerance, while the test for curves has
  // no such margin.
  const double tolerance = QRVGetDefaultTolerance().EpsgForLengthTest();
  return NearestFoot(
      point, *surface, &QRVProjection::Foot::onSurface,
      [&](const QRVSurParam& foot) { return limits.IsContaining(foot, tolerance); }, param);
}

HRESULT QRVSmBody::EvalTangent(const QRVMathPoint& point, QRVEdge* edge, QRVMathVector& tangent) {
  if (!edge || !edge->GetEdgeCurve()) return E_FAIL;
  QRVCrvLimits limits;
  // The range, not the edge's bare limits, is used so that a point at an end of the edge still has
  // its foot inside. A point whose feet all fall outside gives a failure and leaves the tangent
  // unchanged.
  if (const HRESULT code = Get1DBoundingBox(edge, nullptr, limits); FAILED(code)) return code;
  QRVCrvParam param;
  const HRESULT code = GetParam(GetGeoFactory(edge), point, edge->GetEdgeCurve()->GetCurve(), limits, param);
  if (SUCCEEDED(code)) tangent = edge->GetTangent(param);
  return code;
}

// The range is widened by one parameter tolerance at each end, and snapped to the curve's own bound when
// it comes within one more tolerance of it.
HRESULT QRVSmBody::Get1DBoundingBox(QRVEdge* edge, QRVFace* face, QRVCrvLimits& limits) const {
  if (!edge) return E_FAIL;
  const QRVCurve* curve = nullptr;
  QRVCrvLimits range;
  // With a face the range is measured on the edge's curve in that face, otherwise on its curve in
  // space. The code is not read, since a curve that could not be had stays null and is tested
  // next.
  Discarding(
      [&] {
        if (face)
          curve = edge->GetPCurve(*face, &range);
        else if (const QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve())
          curve = edgeCurve->GetCurve(), range = edge->GetParamRange();
        return S_OK;
      },
      S_OK);
  if (!curve) return E_FAIL;
  const double tolerance = QRVGetDefaultTolerance().EpsgForLengthTest();
  const QRVCrvLimits own = curve->GetLimits();
  const double first = own.GetLow(), last = own.GetHigh();
  double low = range.GetLow(), high = range.GetHigh();
  // The steps below widen downwards at the low end and upwards at the high end, so the two must be
  // in order first.
  if (low > high) std::swap(low, high);
  // With a tolerance of 0.001, a curve from 0 to 10 and an edge from 0.0015 to 5, the low end
  // becomes 0.0005, which is too near to 0 and snaps to 0. The high end becomes 5.001, far from
  // 10, and stays. The low end cannot fall below the curve's first bound, nor the high end pass
  // its last.
  low = (low - tolerance) - first > tolerance ? low - tolerance : first;
  high = last - (high + tolerance) > tolerance ? high + tolerance : last;
  limits = QRVCrvLimits(low, high);
  return S_OK;
}

// Start and end are the edge's own, whatever way a loop runs it. If either vertex is missing, both
// points are left unchanged.
HRESULT QRVSmBody::GetEdgeExtremities(QRVEdge* edge, QRVMathPoint& start, QRVMathPoint& end) const {
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
  end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
  return S_OK;
}

// A null vector gives the direction (1, 0, 0), as every direction does.
HRESULT QRVSmBody::GetEdgeDirection(QRVEdge* edge, QRVMathDirection& direction) const {
  QRVMathPoint start, end;
  direction = QRVMathDirection();
  if (const HRESULT code = GetEdgeExtremities(edge, start, end); FAILED(code)) return code;
  // This is the chord between the end points, not a tangent. A closed edge that starts and ends at
  // one point has a null chord.
  direction = end - start;
  return S_OK;
}

HRESULT QRVSmBody::GetEdgeDirectionsFromFace(QRVEdge* edge, QRVFace* face, QRVMathDirection& normal,
                                             QRVMathDirection& edgeDirection,
                                             QRVMathDirection& sideDirection) const {
  if (!edge || !face) return E_FAIL;
  return QRVProtect(
      [&] {
        short orientation = QRVDomain::Undetermined;
        QRVDomain* loop = nullptr;
        // Stops at the first loop that holds the edge. Each failed look-up nulls the loop, so a
        // null after the walk means that the edge does not bound this face.
        for (QRVDomain* bounding : face->GetBoundingDomains())
          if (SUCCEEDED(GetDomainCell(edge, bounding, loop, &orientation))) break;
        if (!loop) return E_FAIL;
        QRVCrvLimits range;
        const QRVPCurve* pcurve = edge->GetPCurve(*face, &range);
        QRVMathPoint start, end;
        if (!pcurve || FAILED(GetEdgeExtremities(edge, start, end))) return E_FAIL;
        // The loop runs the edge backwards: its start as the loop runs is the edge's end.
        const bool reversed = orientation == -1;
        if (reversed) std::swap(start, end);
        // The parameter must follow the swap of the points: reversed, the loop enters the edge at
        // the high end of the range. Taking the low end would give the normal at the wrong end on
        // a curved face.
        const QRVCrvParam at = reversed ? range.GetHigh() : range.GetLow();
        edgeDirection = end - start;
        normal = face->GetOwnNormal(pcurve->EvalParam(at));
        // As a vector product, a normal (0, 0, 1) and an edge direction (1, 0, 0) give the side
        // (0, 1, 0). Swapping the operands would turn the side round.
        sideDirection = normal ^ edgeDirection;
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmBody::GetSideDirection(QRVEdge* edge, QRVFace* face, QRVMathDirection& direction) const {
  if (!edge || !face) return E_FAIL;
  QRVMathDirection along, normal;
  // Uses the edge's own direction and the normal as the shell sees it, so the face must be in a
  // shell of the tool's body. The sense of the edge in its loop plays no part.
  if (const HRESULT code = GetEdgeDirection(edge, along); FAILED(code)) return code;
  if (const HRESULT code = GetNormalFaceInShell(face, normal); FAILED(code)) return code;
  // The operands stand in the opposite order to those in GetEdgeDirectionsFromFace. With the same
  // edge (1, 0, 0) and normal (0, 0, 1) the result here is (0, -1, 0), so the two methods are not
  // interchangeable.
  direction = along ^ normal;
  return S_OK;
}
