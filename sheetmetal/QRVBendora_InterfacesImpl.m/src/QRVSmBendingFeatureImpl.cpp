// The extremity of a bend-making feature at a vertex, and what the lookups read of the feature and of the
// support: the support normals that give the bend axis, the end vertex of an edge, the feature's level,
// configuration, thickness and bending faces.
#include "QRVSmBendingFeatureImpl.h"

#include "QRVBendoraTools.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmRevolFace.h"
#include "QRVSmSMParameters.h"
#include "QRVSurface.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr const char* PropagateMinExtremitySwitch = "QRVZLPPropagateMinExtremity";
constexpr const char* FoldedView = "MfDefault3DView";
// Features stored above this level also cut where two shapes cross.
constexpr short LastLevelWithoutCuttingBorder = 92;
// The resolution of geometry that has no factory.
constexpr double DefaultResolution = 0.0001;
// The extremity at the start of the bend, and the one at its end, in the list a feature gives.
constexpr int StartExtremity = 1;
constexpr int EndExtremity = 2;

// The unit vector, or (1, 0, 0) where it has no direction.
QRVMathVector UnitOr(const QRVMathVector& vector) {
  QRVMathVector unit = vector;
  if (unit.IsNull() || FAILED(unit.Normalize())) return {1, 0, 0};
  return unit;
}

// 1 - cos^2 of the angle between two unit vectors: zero when they are parallel.
double SquaredSine(const QRVMathVector& a, const QRVMathVector& b) {
  const double cosine = a * b;
  return 1 - cosine * cosine;
}

struct RevolutionAxis {
  QRVMathPoint origin;
  QRVMathVector direction;
};

bool AxisOf(QRVFace* face, QRVSoftwareConfiguration* configuration, RevolutionAxis& axis) {
  QRVSmRevolFace revolution(face, configuration);
  if (!revolution.IsRevolSurface()) return false;
  QRVMathVector first, second;
  if (FAILED(revolution.GetRevolAxis(axis.origin, first, second, axis.direction))) return false;
  axis.direction = UnitOr(axis.direction);
  return true;
}

// A bend face coaxial with the face, on the other side of the vertex from the edge's direction d: the
// bend goes on past the vertex.
bool ContinuesPastVertex(QRVFace* face, const RevolutionAxis& axis, QRVFace* other, const QRVMathVector& d,
                         QRVSoftwareConfiguration* configuration, double resolution) {
  RevolutionAxis otherAxis;
  if (!other || other == face || !AxisOf(other, configuration, otherAxis)) return false;
  const double squaredResolution = resolution * resolution;
  if (SquaredSine(otherAxis.direction, axis.direction) >= squaredResolution) return false;
  if (otherAxis.origin.DistanceTo(axis.origin) > resolution &&
      SquaredSine(UnitOr(axis.origin - otherAxis.origin), axis.direction) >= squaredResolution)
    return false;
  return UnitOr(other->GetOwnPoint() - face->GetOwnPoint()) * d < 0;
}

// The normal of the face at the parameter, as the face is oriented in the body.
QRVMathVector OrientedNormal(QRVFace* face, const QRVSurParam& param, QRVBody* body) {
  short orientation = 1;
  QRVSmBody(body, nullptr).GetCellOrientation(face, orientation);
  const QRVMathVector normal = face->GetOwnNormal(param);
  return orientation < 0 ? -normal : normal;
}

}  // namespace

QRVISpecObject_var QRVSmBendingFeatureImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

// --- Extremity lookups

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face,
                                              const QRVListPtrQRVCell& faces, QRVISpecObject_var& extremity,
                                              QRVFace* refFace) {
  return GetExtremity(vertex, edge, face, nullptr, nullptr, faces, extremity, refFace);
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face,
                                              const QRVListPtrQRVCell& faces, const QRVMathVector& bendAxis,
                                              QRVISpecObject_var& extremity, QRVFace* refFace) const {
  extremity = nullptr;
  if (!vertex || !edge) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  if (vertex != start && vertex != end) return E_FAIL;
  QRVVertex* far = vertex == start ? end : start;
  const QRVMathVector d = UnitOr(far ? far->GetMathPoint() - vertex->GetMathPoint() : QRVMathVector());

  if (face) {
    const QRVSoftwareConfiguration_var configuration = GetConfig();
    RevolutionAxis axis;
    if (AxisOf(face, configuration.Get(), axis))
      for (QRVCell* cell : faces)
        if (ContinuesPastVertex(face, axis, dynamic_cast<QRVFace*>(cell), d, configuration.Get(),
                                GetResolution(face)))
          return S_OK;
  }

  const int index = d * bendAxis > 0 ? EndExtremity : StartExtremity;
  QRVListValQRVISpecObject_var extremities;
  const HRESULT status = GetBendExtremities(extremities, refFace);
  if (extremities.Size() >= index) extremity = extremities[index];
  return status;
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face, QRVBody* bodyA,
                                              QRVBody* bodyB, const QRVListPtrQRVCell& faces,
                                              QRVISpecObject_var& extremity, QRVFace* refFace) const {
  extremity = nullptr;
  QRVMathVector normalA, normalB;
  const HRESULT normals = bodyA && bodyB ? GetSupportsNormal(face, bodyA, bodyB, normalA, normalB)
                                         : GetDefaultSupportNormals(normalA, normalB);
  if (FAILED(normals)) return normals;
  const QRVMathVector bendAxis = UnitOr(UnitOr(normalA) ^ UnitOr(normalB));
  return GetExtremity(vertex, edge, face, faces, bendAxis, extremity, refFace);
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVBody* body, QRVBody* bodyA,
                                              QRVBody* bodyB, QRVISpecObject_var& extremity) const {
  extremity = nullptr;
  if (!vertex || !edge || !body) return E_FAIL;
  // The last face of the body bounded by the edge is the bend face; the others are searched for a bend
  // that goes on past the vertex.
  QRVFace* face = nullptr;
  QRVListPtrQRVCell others;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* candidate = static_cast<QRVFace*>(cell);
    if (candidate->GetAllCells(1).Contains(edge)) {
      if (face) others.Append(face);
      face = candidate;
    } else {
      others.Append(candidate);
    }
  }
  return GetExtremity(vertex, edge, face, bodyA, bodyB, others, extremity, nullptr);
}

// --- Geometry of the support

HRESULT QRVSmBendingFeatureImpl::GetSupportNormal(QRVSoftwareConfiguration* configuration, QRVFace* face,
                                                  QRVBody* body, QRVMathVector& normal) {
  if (!face || !body) return E_FAIL;
  const QRVList<QRVCell*> bodyFaces = body->GetAllCells(2);
  // A face of the body beside the face: its normal at the middle of their first common edge.
  for (QRVCell* cell : bodyFaces) {
    auto* beside = static_cast<QRVFace*>(cell);
    if (beside == face) continue;
    const QRVList<QRVCell*> common = QRVCell::GetCommonCells(beside, face, 1);
    if (common.IsEmpty()) continue;
    auto* edge = static_cast<QRVEdge*>(common[1]);
    QRVCrvLimits range;
    QRVPCurve* pcurve = edge->GetPCurve(*beside, &range);
    if (!pcurve) continue;
    QRVCrvParam middle;
    middle.SetParam(0.5, range);
    normal = OrientedNormal(beside, pcurve->EvalParam(middle), body);
    return S_OK;
  }
  // Else a top or bottom face of the body under an edge of the face, at the projection of the middle of
  // that edge's ends.
  for (QRVCell* cell : face->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    QRVSmLyingCell lying(body, edge);
    lying.SetConfig(configuration);
    QRVListPtrQRVFace under;
    if (FAILED(lying.GetFacesLyingOn(under)) || under.IsEmpty()) continue;
    QRVFace* support = under[1];
    const QRVMathPoint first = edge->GetPointAt(QRVEdge::Start), second = edge->GetPointAt(QRVEdge::End);
    const QRVMathPoint middle = first + 0.5 * (second - first);
    normal = OrientedNormal(support, support->GetSurface()->GetParam(middle), body);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmBendingFeatureImpl::GetSupportsNormal(QRVFace* face, QRVBody* bodyA, QRVBody* bodyB,
                                                   QRVMathVector& normalA, QRVMathVector& normalB) const {
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  if (HRESULT status = GetSupportNormal(configuration.Get(), face, bodyA, normalA); FAILED(status))
    return status;
  return GetSupportNormal(configuration.Get(), face, bodyB, normalB);
}

HRESULT QRVSmBendingFeatureImpl::GetEndVertex(QRVCell* cell, const QRVMathVector& direction,
                                              QRVVertex*& vertex) {
  vertex = nullptr;
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return E_FAIL;
  const QRVMathVector tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  vertex = edge->GetVertex(tangent * direction < 0 ? QRVEdge::Start : QRVEdge::End);
  return vertex ? S_OK : E_FAIL;
}

double QRVSmBendingFeatureImpl::GetResolution(const QRVGeometry* geometry) {
  const QRVGeoFactory* factory = geometry ? geometry->GetFactory() : nullptr;
  return factory ? factory->GetTolerance().GetResolution() : DefaultResolution;
}

// --- The feature

double QRVSmBendingFeatureImpl::GetThickness() const {
  double thickness = 0;
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  if (const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : nullptr; part)
    QRVSmSMParameters(part).GetThickness(thickness);
  return thickness;
}

QRVSoftwareConfiguration_var QRVSmBendingFeatureImpl::GetConfig() const {
  QRVSoftwareConfiguration_var configuration;
  int justMade = 0;
  if (const QRVIZLPSoftConfiguration_var stored(GetImpl()); stored)
    configuration.Adopt(stored->GetConfiguration(justMade));
  else
    QRVBendoraTools::GetConfiguration(Feature(), configuration, justMade);
  return configuration;
}

bool QRVSmBendingFeatureImpl::IsCuttingBorder() const {
  return QRVBendoraTools::GetLevel(GetConfig().Get()) > LastLevelWithoutCuttingBorder;
}

bool QRVSmBendingFeatureImpl::IsPropagateMinExtremity() {
  return QRVSheetMetal::IsActive(PropagateMinExtremitySwitch);
}

// --- Bending faces

HRESULT QRVSmBendingFeatureImpl::GetFeatureBendingFacesFD(const QRVISpecObject_var& reference,
                                                          QRVListPtrQRVCell& first,
                                                          QRVListPtrQRVCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  // The faces are those of the feature's folded shape, which its naming follows into the reference.
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  void* out = nullptr;
  QRVISpecObject_var shape;
  if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, FoldedView)))
    shape.Adopt(static_cast<QRVISpecObject*>(out));
  if (!shape) return E_FAIL;
  return GetFeatureBendingFaces(shape, reference, first, second);
}

bool QRVSmBendingFeatureImpl::UsesRefBendFace() { return false; }

HRESULT QRVSmBendingFeatureImpl::GetFeatureBendingFaces(const QRVISpecObject_var& feature,
                                                        const QRVISpecObject_var& reference,
                                                        QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  if (!feature || !reference) return E_FAIL;
  QRVListPtrQRVFace tops, bottoms;
  const HRESULT status =
      QRVSmRetrieveFeatureFaces(feature, reference).GetTopBottomFacesInReference(tops, bottoms);
  for (QRVFace* face : bottoms) first.Append(face);
  for (QRVFace* face : tops) second.Append(face);
  return status;
}
