#include "QRVEdge.h"

#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <algorithm>
#include <cmath>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {
// The parameter of the point of the curve nearest the point between low and high: the nearest of the
// projection's extrema there, or an end of that stretch when it is nearer or the projection finds none.
double NearestOnRange(const Handle(Geom_Curve) & curve, const gp_Pnt& point, double low, double high) {
  const double best = curve->Value(low).Distance(point) <= curve->Value(high).Distance(point) ? low : high;
  GeomAPI_ProjectPointOnCurve projection(point, curve, low, high);
  if (projection.NbPoints() && projection.LowerDistance() < curve->Value(best).Distance(point))
    return projection.LowerDistanceParameter();
  return best;
}
}  // namespace

QRVEdge::QRVEdge(QRVGeoFactory& factory) : QRVCell(factory) {}

// With sign 1 the start vertex sits at the low parameter.
QRVCrvParam QRVEdge::GetParam(int side) const { return (side == End) == (_sign > 0) ? _high : _low; }

QRVMathPoint QRVEdge::GetPointAt(int side) const {
  if (QRVVertex* vertex = GetVertex(side)) return vertex->GetMathPoint();
  return _curve ? _curve->Eval(GetParam(side)) : QRVMathPoint();
}

QRVEdgeCurve* QRVEdge::GetEdgeCurve(short* sign) const {
  if (sign) *sign = _sign;
  return _curve;
}

double QRVEdge::GetLength() const { return _curve ? _curve->GetCurve()->GetLength({_low, _high}) : 0; }

QRVMathDirection QRVEdge::GetTangent(const QRVCrvParam& param) const {
  if (!_curve) return {};
  return QRVMathDirection(_sign * _curve->GetCurve()->EvalFirstDeriv(param));
}

QRVMathPoint QRVEdge::GetOwnPoint() const {
  return _curve ? _curve->Eval((_low + _high) / 2) : GetPointAt(Start);
}

void QRVEdge::GetBoundingBox(QRVMathBox& box) const {
  if (!_curve || !_curve->GetCurve()->Kernel().curve) return QRVCell::GetBoundingBox(box);
  Bnd_Box kernelBox;
  BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve(_curve->GetCurve()->Kernel().curve), _low, _high, 0,
                                kernelBox);
  double x0, y0, z0, x1, y1, z1;
  kernelBox.Get(x0, y0, z0, x1, y1, z1);
  box.AddInBox({x0, y0, z0});
  box.AddInBox({x1, y1, z1});
}

QRVPCurve* QRVEdge::GetPCurve(const QRVFace& face, QRVCrvLimits* range, short* sense, int) const {
  QRVSurface* surface = face.GetSurface();
  return surface ? GetPCurve(*surface, range, sense) : nullptr;
}

QRVPCurve* QRVEdge::GetPCurve(QRVSurface& surface, QRVCrvLimits* range, short* sense) const {
  if (!_curve) return nullptr;
  if (range) *range = {_low, _high};
  if (sense) *sense = _sign;
  const QRVCrvLimits own(_low, _high);
  return _curve->GetPCurve(surface, &own);
}

QRVList<QRVPCurve*> QRVEdge::GetCurvesOnBody(const QRVBody* body) const {
  QRVList<QRVPCurve*> curves;
  for (const QRVCellAbove& above : GetCellsAbove(body))
    if (const auto face = dynamic_cast<QRVFace*>(above.cell))
      if (QRVPCurve* pcurve = GetPCurve(*face)) curves.Append(pcurve);
  return curves;
}

namespace {
struct FaceSide {
  QRVFace* face;
  short loopSign;
  short shellSign;
};

// The faces the edge bounds in the body, with its sign in their loops and their signs in the shell.
std::vector<FaceSide> FacesAround(const QRVEdge& edge, const QRVBody* body) {
  std::vector<FaceSide> faces;
  for (const QRVCellAbove& above : edge.GetCellsAbove(body)) {
    const auto face = dynamic_cast<QRVFace*>(above.cell);
    if (!face) continue;
    short shellSign = 1;
    for (const QRVCellAbove& up : face->GetCellsAbove(body)) shellSign = up.sign;
    if (QRVDomain* domain = face->GetDomain(body)) {
      short sign;
      if (domain->Locate(face, &sign)) shellSign = sign;
    }
    faces.push_back({face, above.sign, shellSign});
  }
  return faces;
}

// The own normal of the face at a point of the edge.
QRVMathDirection OwnNormalAt(const QRVFace& face, const QRVEdge& edge, const QRVCrvParam& t) {
  QRVPCurve* pcurve = edge.GetPCurve(face);
  const QRVSurParam uv =
      pcurve ? pcurve->EvalParam(t) : face.GetSurface()->GetParam(edge.GetEdgeCurve()->Eval(t));
  return face.GetOwnNormal(uv);
}
}  // namespace

int QRVEdge::GetSharpness(const QRVBody* body, double tolerance) const {
  const std::vector<FaceSide> faces = FacesAround(*this, body);
  if (faces.size() != 2 || !_curve) return 0;
  const QRVCrvParam middle = (_low + _high) / 2;
  const QRVMathVector n1 = faces[0].shellSign * OwnNormalAt(*faces[0].face, *this, middle);
  const QRVMathVector n2 = faces[1].shellSign * OwnNormalAt(*faces[1].face, *this, middle);
  return n1.GetAngleTo(n2) <= tolerance ? Smooth : Sharp;
}

// The direction from the edge into the second face is own normal x (T x sign in its loop).
int QRVEdge::GetConvexity(const QRVShell* shell, const QRVFace* first, const QRVFace* second) const {
  if (!shell || !first || !second || !_curve) return 0;
  short firstSign = 1, loopSign = 0;
  if (!shell->Locate(first, &firstSign)) return 0;
  for (QRVLoop* loop : second->GetLoops())
    if (loop->Locate(this, &loopSign)) break;
  if (!loopSign) return 0;
  const QRVCrvParam middle = (_low + _high) / 2;
  const QRVMathVector n1 = firstSign * OwnNormalAt(*first, *this, middle);
  short secondSign = 1;
  shell->Locate(second, &secondSign);
  const QRVMathVector n2 = secondSign * OwnNormalAt(*second, *this, middle);
  if (n1.GetAngleTo(n2) <= SharpnessTolerance) return 0;
  const QRVMathVector into = OwnNormalAt(*second, *this, middle) ^ (loopSign * GetTangent(middle));
  return into * n1 > 0 ? 1 : -1;
}

void QRVEdge::SetEdgeCurve(QRVEdgeCurve& curve, short sign) {
  _curve = &curve;
  _sign = sign < 0 ? -1 : 1;
  Touch();
}

void QRVEdge::SetVertex(int side, QRVVertex& vertex, const QRVCrvParam& param) {
  (side == End ? _end : _start) = &vertex;
  // The start is at the low parameter when the edge runs with its curve.
  const bool low = (side == End) != (_sign > 0);
  (low ? _low : _high) = param;
  Touch();
}

void QRVEdge::DetachVertex(int side) {
  (side == End ? _end : _start) = nullptr;
  Touch();
}

void QRVEdge::ForEachReference(const Visitor& visit) const {
  QRVCell::ForEachReference(visit);
  if (_start) visit(_start);
  if (_end) visit(_end);
  if (_curve) visit(_curve);
}

void QRVEdge::DropDeadReferences() { QRVCell::DropDeadReferences(); }

void QRVEdge::Empty() {
  QRVCell::Empty();
  _start = _end = nullptr;
  _curve = nullptr;
}

// A line or a circle has its foot wherever the point lies along it, beyond the edge's range too; any other
// curve is read over the range alone, where the nearest point may be an end of the range, at which the
// projection finds no extremum: a point a hair past the end of a helix has its foot at that end, not at
// the other one.
double QRVParamOnEdge(const QRVEdge& edge, const QRVMathPoint& point) {
  const Handle(Geom_Curve)& curve = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
  const QRVCrvLimits range = edge.GetParamRange();
  double t;
  if (const auto line = Handle(Geom_Line)::DownCast(curve))
    t = ElCLib::Parameter(line->Lin(), ToKernel(point));
  else if (const auto circle = Handle(Geom_Circle)::DownCast(curve))
    t = ElCLib::Parameter(circle->Circ(), ToKernel(point));
  else
    t = NearestOnRange(curve, ToKernel(point), range.GetLow(), range.GetHigh());
  if (curve->IsPeriodic()) {
    // On the turn that starts at the range's low end; a foot beyond the range is put on the turn that
    // brings it nearer an end, so that a point a hair past the high end has its foot just past that end,
    // not a turn before the low one.
    const double period = curve->Period();
    const double low = range.GetLow() - 1e-9, high = range.GetHigh() + 1e-9;
    while (t < low) t += period;
    while (t >= low + period) t -= period;
    if (t > high && t - high > low + period - t) t -= period;
  }
  return t;
}

QRVCrvParam QRVFootOnEdge(const QRVEdge& edge, const QRVMathPoint& point) {
  const QRVCrvLimits range = edge.GetParamRange();
  return std::clamp(QRVParamOnEdge(edge, point), range.GetLow().GetParamValue(),
                    range.GetHigh().GetParamValue());
}
