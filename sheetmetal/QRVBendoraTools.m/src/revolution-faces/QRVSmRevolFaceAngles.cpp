// The revolution-face tool: edges of the face, the bend angle between its side edges, and the axis system
// in which the face lies flat.
#include <cstring>
#include <memory>

#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmRevolFace.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"

namespace {
// Above this level an edge's center is the middle of its p-curve on the face.
constexpr short PCurveCenterLevel = 122;

QRVElementarySurface* ElementaryOf(const QRVFace* face) {
  return face ? dynamic_cast<QRVElementarySurface*>(face->GetSurface()) : nullptr;
}

bool IsMathLine(const QRVCurve& curve) {
  const std::unique_ptr<QRVMathCurve> form = curve.GetMathForm();
  return form && std::strcmp(form->IsA(), "QRVMathLine") == 0;
}

// The way into the face across one of its edges: N x T at the edge's middle, T the edge's tangent along
// its loop and N the face's normal. False when the edge bounds no loop of the face.
bool IntoFaceAcross(QRVEdge* edge, QRVFace* face, QRVMathVector& into) {
  if (!edge || !face) return false;
  short sense = 0;
  for (QRVLoop* loop : face->GetLoops())
    for (int position = 1; loop && !sense && position <= loop->GetCellCount(); ++position) {
      short sign = 1;
      if (loop->GetCell(position, &sign) == edge) sense = sign;
    }
  QRVCrvLimits range;
  short pcurveSense = 2;
  const QRVPCurve* pcurve = sense ? edge->GetPCurve(*face, &range, &pcurveSense) : nullptr;
  if (!pcurve) return false;
  QRVCrvParam start, end, middle;
  range.GetExtremities(start, end);
  middle.SetParam(0.5, start, end);
  const QRVMathVector along = static_cast<double>(sense) * edge->GetTangent(middle);
  into = face->GetOwnNormal(pcurve->EvalParam(middle)) ^ along;
  return into.Norm() > 0;
}

// The side edges of one side of a bend: the first and second edges by u, and the one pushed between.
struct EdgeGroup {
  QRVCell* first = nullptr;
  QRVCell* second = nullptr;
  QRVCell* displaced = nullptr;
  double firstU = 0;
  double secondU = 0;
};
}  // namespace

// ---- Edges of the face -------------------------------------------------------------------------------

HRESULT QRVSmRevolFace::GetCurveOnFace(QRVCell* cell, QRVFace* face, QRVPCurve*& pcurve, QRVCrvParam& start,
                                       QRVCrvParam& end, short& sense) const {
  sense = 2;
  pcurve = nullptr;
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge || !face) return E_FAIL;
  QRVCrvLimits range;
  pcurve = edge->GetPCurve(*face, &range, &sense);
  if (!pcurve) return E_FAIL;
  range.GetExtremities(start, end);
  return S_OK;
}

HRESULT QRVSmRevolFace::EstimateEdgeCenter(QRVCell* cell, QRVFace* face, QRVMathPoint& center) const {
  if (!cell) return E_FAIL;
  if (_configuration && GetConfigLevel() > PCurveCenterLevel) {
    QRVPCurve* pcurve = nullptr;
    QRVCrvParam start, end, middle;
    short sense = 2;
    if (SUCCEEDED(GetCurveOnFace(cell, face, pcurve, start, end, sense))) {
      middle.SetParam(0.5, start, end);
      center = pcurve->Eval(middle);
      return S_OK;
    }
  }
  center = cell->GetOwnPoint();
  return S_OK;
}

// With T the edge's tangent along its loop and N the face's normal, N x T points into the face; the face
// lies after the edge when that is the sense of growing u.
HRESULT QRVSmRevolFace::GetMiddleEdgeU(QRVCell* cell, short orientation, QRVFace* face, double& u,
                                       unsigned char& faceAfter) const {
  u = 0;
  faceAfter = 0;
  return QRVProtect(
      [&] {
        QRVPCurve* pcurve = nullptr;
        QRVCrvParam start, end, middle;
        short sense = 2;
        if (FAILED(GetCurveOnFace(cell, face, pcurve, start, end, sense))) return E_FAIL;
        middle.SetParam(0.5, start, end);
        const QRVSurParam uv = pcurve->EvalParam(middle);
        u = uv.GetParamU();
        const QRVMathVector along =
            static_cast<double>(orientation) * static_cast<QRVEdge*>(cell)->GetTangent(middle);
        const QRVMathVector inward = face->GetOwnNormal(uv) ^ along;
        QRVMathVector du, dv;
        face->GetSurface()->EvalFirstDeriv(uv, du, dv);
        du.Normalize();
        faceAfter = inward * du > GetResolution();
        return S_OK;
      },
      QRV_HERE);
}

unsigned char QRVSmRevolFace::IsPCurveLine(QRVCurve* curve) const {
  return curve && curve->IsATypeOf(QRVTypeCode::PCurve) && IsMathLine(*curve);
}

// Every curve of the host gives its exact form, so the form decides; p-curves that are lines decide for a
// curve without one.
unsigned char QRVSmRevolFace::IsALine(QRVEdge* edge) const {
  if (!edge || !edge->GetEdgeCurve()) return 0;
  const QRVEdgeCurve& edgeCurve = *edge->GetEdgeCurve();
  if (edgeCurve.GetCurve()->GetMathForm()) return IsMathLine(*edgeCurve.GetCurve());
  QRVEdgeCurveIterator components(edgeCurve, QRVTypeCode::Curve);
  while (QRVCurve* component = components.Next())
    if (IsPCurveLine(component)) return 1;
  return 0;
}

unsigned char QRVSmRevolFace::IsValidEdgeLine(QRVCell* cell, double tolerance, QRVMathPoint& point,
                                              QRVMathVector& direction) const {
  const auto* edge = dynamic_cast<const QRVEdge*>(cell);
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return 0;
  const QRVMathDirection t1 = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  const QRVMathDirection t2 = edge->GetTangent(edge->GetParam(QRVEdge::End));
  const QRVMathPoint p1 = edge->GetPointAt(QRVEdge::Start), p2 = edge->GetPointAt(QRVEdge::End);
  const QRVMathDirection chord = p2 - p1;
  if (1 - t1 * t2 >= tolerance || 1 - chord * t1 >= tolerance) return 0;
  point = p1;
  direction = t1;
  return 1;
}

HRESULT QRVSmRevolFace::GetInternalTangent(QRVEdge* edge, QRVFace* face, QRVDomain* domain,
                                           QRVMathVector& tangent) const {
  if (!domain || !edge) return E_FAIL;
  short sign = QRVDomain::Undetermined;
  if (domain->Locate(edge, &sign) < 1 || !edge->GetVertex(QRVEdge::Start)) return E_FAIL;
  QRVSmBody tool(nullptr, _configuration);
  QRVMathDirection normal;
  const HRESULT code = tool.GetNormalFace(edge->GetPointAt(QRVEdge::Start), face, normal);
  QRVMathVector along = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  if (sign == -1) along = -along;
  if (SUCCEEDED(code)) tangent = normal ^ along;
  return code;
}

HRESULT QRVSmRevolFace::GetEdgeTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathVector& tangent,
                                       QRVVertex** other) const {
  if (!edge) return E_FAIL;
  const bool atStart = vertex == edge->GetVertex(QRVEdge::Start);
  tangent = atStart ? QRVMathVector(edge->GetTangent(edge->GetParam(QRVEdge::Start)))
                    : -edge->GetTangent(edge->GetParam(QRVEdge::End));
  if (other) *other = edge->GetVertex(atStart ? QRVEdge::End : QRVEdge::Start);
  return S_OK;
}

HRESULT QRVSmRevolFace::GetEdgeExtremities(QRVCell* cell, QRVFace* face, double& firstU,
                                           QRVMathPoint& firstPoint, double& secondU,
                                           QRVMathPoint& secondPoint) const {
  firstU = secondU = 0;
  return QRVProtect(
      [&] {
        QRVPCurve* pcurve = nullptr;
        QRVCrvParam start, end;
        short sense = 2;
        if (FAILED(GetCurveOnFace(cell, face, pcurve, start, end, sense))) return E_FAIL;
        if (sense != 1) std::swap(start, end);
        const QRVSurParam a = pcurve->EvalParam(start), b = pcurve->EvalParam(end);
        firstU = a.GetParamU();
        secondU = b.GetParamU();
        firstPoint = face->GetSurface()->EvalPoint(a);
        secondPoint = face->GetSurface()->EvalPoint(b);
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmRevolFace::GetFaceForEdge(QRVCell* cell, QRVFace*& face) {
  face = IsEdgeInFace(cell, _face) ? _face : nullptr;
  return face ? S_OK : E_FAIL;
}

unsigned char QRVSmRevolFace::IsEdgeInFace(QRVCell* cell, QRVFace* face) const {
  return cell && face && face->GetAllCells(1).Contains(cell);
}

// ---- Angles ------------------------------------------------------------------------------------------

// The angle from the edge's radial direction to the point's, about the axis turned so that going from the
// edge into the face is the positive sense.
HRESULT QRVSmRevolFace::ComputeAngle(QRVEdge* edge, QRVFace* face, const QRVMathVector& tangent,
                                     const QRVMathPoint& point, double& angle) {
  angle = 0;
  if (!edge) return E_FAIL;
  QRVMathPoint center;
  EstimateEdgeCenter(edge, face, center);
  QRVMathDirection fromEdge, fromPoint;
  GetInternalDirection(center, fromEdge);
  GetInternalDirection(point, fromPoint);
  QRVMathVector axis = AxisDirection();
  if ((fromEdge ^ axis) * tangent <= 0) axis = -axis;
  axis.Normalize();
  angle = fromEdge.GetAngleTo(fromPoint, axis);
  return S_OK;
}

// (uMax - uMin) |Su| / R at the middle height: the angle a cylinder spans without side edges.
HRESULT QRVSmRevolFace::ComputeAngleOnFace(QRVFace* face, double& angle) const {
  angle = 0;
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(ElementaryOf(face));
  if (!cylinder) return S_OK;
  try {
    double uMin, uMax, vMin, vMax;
    QRVTopTools::Get2DExactBoundingBox(face).GetExtremities(uMin, uMax, vMin, vMax);
    const double vMid = (vMin + vMax) / 2;
    QRVMathVector du, dv;
    cylinder->EvalFirstDeriv(QRVSurParam(uMin, vMid), du, dv);
    angle = (uMax - uMin) * du.Norm() / cylinder->GetRadius();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    angle = 0;
  }
  return S_OK;
}

// The side edges are the straight edges of the outer loops: the first of those with the face after them
// (the start of the bend), the last of those with the face before them (its end).
HRESULT QRVSmRevolFace::GetEdgesForAngle(QRVFace* face, QRVEdge*& first, QRVMathVector& tangent,
                                         QRVEdge*& second, double& angle, QRVFace*& canonicFace) {
  canonicFace = nullptr;
  first = second = nullptr;
  QRVFace* work = face;
  if (face && !ElementaryOf(face)) {
    CreateCanonicFace(face, QRVTopData(InitConfig(), nullptr), canonicFace);
    work = canonicFace;
  }
  if (!ElementaryOf(work)) return E_FAIL;

  EdgeGroup start, end;
  QRVDomain* lastOuter = nullptr;
  for (QRVDomain* loop : work->GetBoundingDomains()) {
    if (loop->GetLocation() != QRVLoop::Outer) continue;
    lastOuter = loop;
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign = 1;
      auto* edge = dynamic_cast<QRVEdge*>(loop->GetCell(position, &sign));
      if (!IsALine(edge)) continue;
      double u = 0;
      unsigned char faceAfter = 0;
      GetMiddleEdgeU(edge, sign, work, u, faceAfter);
      EdgeGroup& group = faceAfter ? start : end;
      SetEdgeMinMaxU(edge, u, group.firstU, group.secondU, group.first, group.second, group.displaced);
    }
  }
  first = static_cast<QRVEdge*>(start.first);
  second = static_cast<QRVEdge*>(end.second ? end.second : end.first);
  if (first && second && first != second) {
    QRVMathPoint center;
    EstimateEdgeCenter(second, work, center);
    GetInternalTangent(first, work, lastOuter, tangent);
    ComputeAngle(first, work, tangent, center, angle);
  } else {
    ComputeAngleOnFace(work, angle);
  }
  return S_OK;
}

HRESULT QRVSmRevolFace::GetAngleOnFace(QRVFace* face, double& angle) {
  angle = 0;
  QRVEdge *first = nullptr, *second = nullptr;
  QRVMathVector tangent;
  QRVFace* canonicFace = nullptr;
  const HRESULT code = GetEdgesForAngle(face, first, tangent, second, angle, canonicFace);
  Remove(canonicFace);
  return code;
}

// The angle of the point from the first side edge when the directions are the outward radial direction and
// the way out of the face at that edge; from the second side edge otherwise.
HRESULT QRVSmRevolFace::GetAngleOnFace(QRVFace* face, const QRVMathPoint& point,
                                       const QRVMathDirection& first, const QRVMathDirection& second,
                                       double& angle) {
  angle = 0;
  QRVEdge *startEdge = nullptr, *endEdge = nullptr;
  QRVMathVector tangent;
  QRVFace* canonicFace = nullptr;
  double span = 0;
  HRESULT code = GetEdgesForAngle(face, startEdge, tangent, endEdge, span, canonicFace);
  QRVFace* work = canonicFace ? canonicFace : face;
  if (startEdge && endEdge) {
    ComputeAngle(startEdge, work, tangent, point, angle);
    code = SurfaceInUse() ? S_OK : E_FAIL;
  }
  if (startEdge && endEdge && SUCCEEDED(code)) {
    const double resolution = GetResolution();
    QRVMathPoint center;
    EstimateEdgeCenter(startEdge, work, center);
    QRVMathDirection radial;
    GetInternalDirection(center, radial);
    QRVMathDirection out = radial ^ AxisDirection();
    if (out * tangent < 0) out = -out;
    if (out * second + 1 >= resolution || radial * first + 1 >= resolution) {
      EstimateEdgeCenter(endEdge, work, center);
      double whole = 0;
      ComputeAngle(startEdge, work, tangent, center, whole);
      angle = whole - angle;
    }
  }
  Remove(canonicFace);
  return code;
}

double QRVSmRevolFace::GetAngle(const QRVMathPoint& point, const QRVMathDirection& first,
                                const QRVMathDirection& second) {
  double angle = 0;
  GetAngleOnFace(_face, point, first, second, angle);
  return angle;
}

HRESULT QRVSmRevolFace::GetAngle(double& angle) { return GetAngleOnFace(_face, angle); }

double QRVSmRevolFace::GetAngle() {
  double angle = 0;
  GetAngle(angle);
  return angle;
}

// ---- Mapping axis --------------------------------------------------------------------------------------

// u points away from the axis at the cell, a along the axis, and v = a x u turns away from the face, with a
// turned along when v is.
//
// From an edge of the face, the way into the face across that edge gives the sense of v. A point of the
// face tells the same only within a half turn of the edge: a bend of more than a half turn (a tear drop)
// has points beyond it whose radial direction leans back against the turn, and the face's own point may be
// one of them (it lies anywhere inside the face, beside a hole at the bend's middle say).
HRESULT QRVSmRevolFace::GetDefaultMappingAxis(QRVCell* cell, QRVMathAxis& axis) {
  if (!cell) return E_FAIL;
  QRVMathDirection reference, inward;
  QRVMathVector across;
  bool acrossEdge = false;
  HRESULT code = E_FAIL;
  if (cell->IsATypeOf(QRVTypeCode::Edge)) {
    QRVFace* holder = nullptr;
    code = GetFaceForEdge(cell, holder);
    if (holder) {
      QRVMathPoint center;
      EstimateEdgeCenter(cell, holder, center);
      GetInternalDirection(center, reference);
      code = GetInternalDirection(holder->GetOwnPoint(), inward);
      acrossEdge = IntoFaceAcross(static_cast<QRVEdge*>(cell), holder, across);
    }
  }
  if (_face) GetInternalDirection(_face->GetOwnPoint(), inward);
  if (auto* face = dynamic_cast<QRVFace*>(cell)) {
    QRVMathVector normal = face->GetOwnNormal(face->GetOwnParam());
    if (normal * inward <= 0) normal = -normal;
    reference = normal;
    code = S_OK;
  } else if (FAILED(code)) {
    return code;
  }
  QRVMathPoint origin;
  QRVMathVector along = AxisDirection();
  if (const auto* elementary = dynamic_cast<const QRVElementarySurface*>(SurfaceInUse()))
    origin = elementary->GetAxis().GetOrigin();
  const QRVMathDirection radial = (along * reference) * along - reference;
  QRVMathVector turn = along ^ radial;
  // inward points from a point of the face to the axis, across from the edge into the face: v goes against
  // the way into the face.
  if (acrossEdge ? turn * across > 0 : turn * inward < 0) turn = -turn, along = -along;
  axis = QRVMathAxis(origin, radial, turn, along);
  return code;
}

HRESULT QRVSmRevolFace::GetMappingAxis(QRVCell* cell, QRVMathAxis& axis) {
  const HRESULT code = GetDefaultMappingAxis(cell, axis);
  const auto* cone = dynamic_cast<const QRVCone*>(SurfaceInUse());
  if (FAILED(code) || !cone) return code;
  QRVMathPoint apex;
  GetConeOrigin(apex);
  axis = QRVMathAxis(apex, axis.GetFirstDirection(), -axis.GetSecondDirection(),
                     cone->GetAxis().GetThirdDirection());
  return code;
}

HRESULT QRVSmRevolFace::GetCuttingDirection(QRVCell* cell, QRVMathDirection& direction) {
  QRVMathAxis axis;
  const HRESULT code = GetDefaultMappingAxis(cell, axis);
  if (FAILED(code)) return code;
  direction = -axis.GetSecondDirection();
  return code;
}
