// Checkers. Crossings come from the kernel's edge-edge and face-face sections; continuity and gaps are read
// off the cells; orientation is the sign of an area in (u, v).
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_EdgeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "QRVCellBuild.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopCheckers.h"

namespace {

const QRVTolerance& Tolerance = QRVGetDefaultTolerance();
const int Samples = 16;

std::vector<QRVEdge*> WireEdges(const QRVBody& body) {
  std::vector<QRVEdge*> edges;
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == 1)
      for (QRVCell* edge : domain->GetCells()) edges.push_back(static_cast<QRVEdge*>(edge));
  return edges;
}

// True when the kernel finds a common point or stretch away from the vertices the edges share.
// The arc of the edge as angles about the plane's origin: where it starts and how far it turns
// counter-clockwise, a whole turn for a closed edge.
std::pair<double, double> ArcOf(const QRVEdge& edge, const QRVMathPlane& plane) {
  constexpr double Turn = 2 * 3.14159265358979323846;
  const QRVCrvLimits range = edge.GetParamRange();
  const double low = range.GetLow().GetParamValue(), high = range.GetHigh().GetParamValue();
  const auto angle = [&](double t) {
    double u = 0, v = 0;
    plane.GetParams(edge.GetEdgeCurve()->Eval(t), u, v);
    return std::atan2(v, u);
  };
  const double start = angle(low);
  const auto from = [&](double t) {
    const double turned = std::fmod(angle(t) - start, Turn);
    return turned < 0 ? turned + Turn : turned;
  };
  if (edge.GetEdgeCurve()->Eval(low).DistanceTo(edge.GetEdgeCurve()->Eval(high)) <= Tolerance.GetResolution())
    return {start, Turn};
  const double middle = from((low + high) / 2), end = from(high);
  // Clockwise, the same arc runs counter-clockwise from its end.
  return middle < end ? std::pair{start, end} : std::pair{angle(high), Turn - end};
}

// Two edges on one circle cross where their arcs overlap; arcs that only touch end to end do not, as the
// kernel's section of two coincident curves has no common part there. No answer when they are not on
// one circle.
std::optional<bool> CrossOnOneCircle(const QRVEdge& a, const QRVEdge& b) {
  constexpr double Turn = 2 * 3.14159265358979323846;
  const double resolution = Tolerance.GetResolution();
  const auto* ca = dynamic_cast<const QRVCircle*>(a.GetEdgeCurve()->GetCurve());
  const auto* cb = dynamic_cast<const QRVCircle*>(b.GetEdgeCurve()->GetCurve());
  if (!ca || !cb) return std::nullopt;
  const QRVMathPlane plane = ca->GetPlane();
  const double radius = ca->GetRadius();
  if (std::abs(radius - cb->GetRadius()) > resolution ||
      ca->GetCenter().DistanceTo(cb->GetCenter()) > resolution ||
      (plane.GetNormal() ^ cb->GetPlane().GetNormal()).Norm() * radius > resolution)
    return std::nullopt;
  const auto [startA, turnA] = ArcOf(a, plane);
  const auto [startB, turnB] = ArcOf(b, plane);
  double offset = std::fmod(startB - startA, Turn);
  if (offset < 0) offset += Turn;
  double overlap = 0;
  for (const double from : {offset, offset - Turn})
    overlap += std::max(0.0, std::min(turnA, from + turnB) - std::max(0.0, from));
  return overlap * radius > resolution;
}

bool Cross(QRVEdge& a, QRVEdge& b) {
  const QRVList<QRVCell*> shared = QRVCell::GetCommonCells(&a, &b, 0);
  if (const std::optional<bool> onOneCircle = CrossOnOneCircle(a, b)) return *onOneCircle;
  IntTools_EdgeEdge section(TopoDS::Edge(QRVKernelBridge::TwinOf(a)),
                            TopoDS::Edge(QRVKernelBridge::TwinOf(b)));
  section.SetFuzzyValue(Tolerance.GetResolution());
  section.Perform();
  if (!section.IsDone()) QRV_OPERATOR_FAIL(Kernel);
  // The twins run on the edges' own curves, so the kernel's parameters are theirs.
  for (const IntTools_CommonPrt& part : section.CommonParts()) {
    if (part.Type() == TopAbs_EDGE) return true;
    const QRVMathPoint point = a.GetEdgeCurve()->Eval(part.VertexParameter1());
    bool atShared = false;
    for (QRVCell* vertex : shared)
      atShared |= vertex->GetOwnPoint().DistanceTo(point) <= Tolerance.GetResolution();
    if (!atShared) return true;
  }
  return false;
}

// The pairs (i, j), i < j, of boxes no farther apart than the tolerance, in the order of i then j. The
// boxes, grown by the tolerance, go into the squares of a grid in (x, y) that they overlap, and only boxes
// that share a square are compared: a sweep along one axis alone meets a whole column of a pattern of
// holes. A box that would cover too many squares, as the outline of a plate, is compared with every box.
std::vector<std::pair<std::size_t, std::size_t>> NearPairs(const std::vector<QRVMathBox>& boxes,
                                                           double tolerance) {
  std::vector<std::size_t> present;
  for (std::size_t at = 0; at < boxes.size(); ++at)
    if (!boxes[at].IsEmpty()) present.push_back(at);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  const auto keep = [&](std::size_t a, std::size_t b) {
    if (boxes[a].DistanceTo(boxes[b]) <= tolerance) pairs.emplace_back(std::min(a, b), std::max(a, b));
  };
  double lowX = HUGE_VAL, lowY = HUGE_VAL, highX = -HUGE_VAL, highY = -HUGE_VAL;
  std::vector<double> sizes;
  for (std::size_t at : present) {
    const QRVMathPoint low = boxes[at].GetLow(), high = boxes[at].GetHigh();
    lowX = std::min(lowX, low.GetX()), lowY = std::min(lowY, low.GetY());
    highX = std::max(highX, high.GetX()), highY = std::max(highY, high.GetY());
    sizes.push_back(std::max(high.GetX() - low.GetX(), high.GetY() - low.GetY()));
  }
  const std::size_t count = present.size();
  double side = 0;
  if (count > 32) {
    std::nth_element(sizes.begin(), sizes.begin() + count / 2, sizes.end());
    side = std::max({2 * sizes[count / 2] + 2 * tolerance,
                     std::max(highX - lowX, highY - lowY) / std::sqrt(double(count)), tolerance});
  }
  const double columns = std::ceil((highX - lowX + 2 * tolerance) / side) + 1,
               rows = std::ceil((highY - lowY + 2 * tolerance) / side) + 1;
  if (count <= 32 || !std::isfinite(columns * rows) || columns * rows > 16.0 * double(count)) {
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = i + 1; j < count; ++j) keep(present[i], present[j]);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
  const auto square = [&](double value, double from) {
    return static_cast<std::int64_t>(std::floor((value - from + tolerance) / side));
  };
  constexpr std::int64_t mostSquares = 16;
  std::vector<std::pair<std::int64_t, std::size_t>> entries;  // (square, box)
  std::vector<std::size_t> large;
  for (std::size_t at : present) {
    const QRVMathPoint low = boxes[at].GetLow(), high = boxes[at].GetHigh();
    const std::int64_t x0 = square(low.GetX() - tolerance, lowX), x1 = square(high.GetX() + tolerance, lowX),
                       y0 = square(low.GetY() - tolerance, lowY), y1 = square(high.GetY() + tolerance, lowY);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > mostSquares) {
      large.push_back(at);
      continue;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y) entries.emplace_back(x * std::int64_t(rows + 2) + y, at);
  }
  std::sort(entries.begin(), entries.end());
  std::vector<std::pair<std::size_t, std::size_t>> candidates;
  for (std::size_t from = 0; from < entries.size();) {
    std::size_t to = from;
    while (to < entries.size() && entries[to].first == entries[from].first) ++to;
    for (std::size_t i = from; i < to; ++i)
      for (std::size_t j = i + 1; j < to; ++j)
        candidates.emplace_back(std::min(entries[i].second, entries[j].second),
                                std::max(entries[i].second, entries[j].second));
    from = to;
  }
  for (std::size_t big : large)
    for (std::size_t at : present)
      if (at != big) candidates.emplace_back(std::min(big, at), std::max(big, at));
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (const auto& [a, b] : candidates) keep(a, b);
  return pairs;
}

}  // namespace

// --- crossing wires

QRVWireIntersectionChecker::QRVWireIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

int QRVWireIntersectionChecker::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  const std::vector<QRVEdge*> edges = WireEdges(*_body);
  _crossing = false;
  std::vector<QRVMathBox> boxes;
  for (QRVEdge* edge : edges) boxes.push_back(edge->GetBoundingBox());
  for (const auto& pair : NearPairs(boxes, Tolerance.GetResolution())) {
    _crossing = QRV_KERNEL(Cross(*edges[pair.first], *edges[pair.second]));
    if (_crossing) break;
  }
  return 0;
}

QRVWireIntersectionChecker* QRVCreateWireIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData,
                                                             QRVBody* body) {
  return new QRVWireIntersectionChecker(factory, topData, body);
}

// --- crossing faces

QRVShellIntersectionChecker::QRVShellIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

namespace {

// Faces on one surface overlap when their common part has an area. Other faces cross when a stretch of their
// section lies inside both, not merely on a border of either.
bool Clash(QRVFace& a, QRVFace& b) {
  const TopoDS_Face fa = TopoDS::Face(QRVKernelBridge::TwinOf(a)),
                    fb = TopoDS::Face(QRVKernelBridge::TwinOf(b));
  const double resolution = Tolerance.GetResolution();
  if (a.GetSurface()->IsCoincident(*b.GetSurface())) {
    BRepAlgoAPI_Common common(fa, fb);
    GProp_GProps area;
    BRepGProp::SurfaceProperties(common.Shape(), area);
    return std::abs(area.Mass()) > resolution * resolution;
  }
  BRepAlgoAPI_Section section(fa, fb);
  for (TopExp_Explorer it(section.Shape(), TopAbs_EDGE); it.More(); it.Next()) {
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(it.Current()), first, last);
    if (!curve) continue;
    const gp_Pnt middle = curve->Value((first + last) / 2);
    BRepClass_FaceClassifier inA(fa, middle, resolution), inB(fb, middle, resolution);
    if (inA.State() == TopAbs_IN && inB.State() == TopAbs_IN) return true;
  }
  return false;
}

}  // namespace

int QRVShellIntersectionChecker::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  const QRVList<QRVCell*> faces = _body->GetAllCells(2);
  _diagnoses.clear();
  std::vector<QRVMathBox> boxes;
  for (QRVCell* face : faces) boxes.push_back(face->GetBoundingBox());
  for (const auto& [i, j] : NearPairs(boxes, Tolerance.GetResolution())) {
    auto* a = static_cast<QRVFace*>(faces[static_cast<int>(i) + 1]);
    auto* b = static_cast<QRVFace*>(faces[static_cast<int>(j) + 1]);
    if (QRV_KERNEL(Clash(*a, *b))) _diagnoses.push_back({FacesKind, TwoFacesType, a, b});
  }
  return 0;
}

QRVShellIntersectionChecker* QRVCreateShellIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData,
                                                               QRVBody* body) {
  return new QRVShellIntersectionChecker(factory, topData, body);
}

// --- continuity

QRVTopWireContinuity::QRVTopWireContinuity(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

namespace {

// The running tangent and curvature vector of a signed edge at its end (or start).
void Derivatives(const QRVSignedEdge& edge, bool atEnd, QRVMathVector& tangent, QRVMathVector& curvature) {
  const int side = (edge.sign > 0) == atEnd ? QRVEdge::End : QRVEdge::Start;
  QRVCurve& curve = *edge.edge->GetEdgeCurve()->GetCurve();
  const QRVCrvParam t = edge.edge->GetParam(side);
  const QRVMathVector d1 = curve.EvalFirstDeriv(t), d2 = curve.EvalSecondDeriv(t);
  const double speed2 = d1.SquareNorm();
  tangent = QRVMathDirection(edge.sign * edge.edge->GetSign() > 0 ? d1 : -d1);
  // The curvature vector does not depend on the sense of travel.
  curvature = speed2 > 0 ? (d2 - (d2 * d1 / speed2) * d1) / speed2 : QRVMathVector();
}

int Level(const QRVSignedEdge& before, const QRVSignedEdge& after) {
  QRVMathVector t1, k1, t2, k2;
  Derivatives(before, true, t1, k1);
  Derivatives(after, false, t2, k2);
  if (t1.GetAngleTo(t2) > QRVEdge::SharpnessTolerance) return 0;
  const double scale = std::max({k1.Norm(), k2.Norm(), 1.0});
  return (k1 - k2).Norm() <= 1e-6 * scale ? 2 : 1;
}

}  // namespace

int QRVTopWireContinuity::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  _levels.clear();
  bool first = true;
  for (QRVDomain* domain : _body->GetDomains()) {
    if (domain->GetDimension() != 1) continue;
    if (!first) _levels.push_back(-1);
    first = false;
    const auto* wire = static_cast<QRVWire*>(domain);
    const std::vector<QRVSignedEdge> edges = QRVCellBuild::EdgesOf(*wire);
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) _levels.push_back(Level(edges[k], edges[k + 1]));
    if (wire->IsClosed() && edges.size() > 1) _levels.push_back(Level(edges.back(), edges.front()));
  }
  return 0;
}

QRVTopWireContinuity* QRVCreateTopWireContinuity(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body) {
  return new QRVTopWireContinuity(factory, topData, body);
}

// --- gaps

QRVTopComputeGap::QRVTopComputeGap(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

int QRVTopComputeGap::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  _gap = 0;
  for (QRVCell* cell : _body->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    QRVEdgeCurve& curve = *edge->GetEdgeCurve();
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      _gap =
          std::max(_gap, curve.Eval(edge->GetParam(side)).DistanceTo(edge->GetVertex(side)->GetMathPoint()));
    for (const QRVCellAbove& above : edge->GetCellsAbove(_body)) {
      QRVPCurve* pcurve = edge->GetPCurve(static_cast<QRVFace&>(*above.cell));
      if (!pcurve) continue;
      const QRVCrvLimits range = edge->GetParamRange();
      for (int k = 0; k <= Samples; ++k) {
        QRVCrvParam t;
        t.SetParam(double(k) / Samples, range);
        _gap = std::max(_gap, curve.Eval(t).DistanceTo(pcurve->Eval(t)));
      }
    }
  }
  return 0;
}

QRVTopComputeGap* QRVCreateComputeGap(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body) {
  return new QRVTopComputeGap(factory, topData, body);
}

// --- coincident stretches

QRVConfusion::QRVConfusion(QRVCurve* first, const QRVCrvLimits& firstRange, QRVCurve* second,
                           const QRVCrvLimits& secondRange, double tolerance)
    : _curves{first, second}, _ranges{firstRange, secondRange}, _tolerance(tolerance) {}

// Each stretch's samples lie on the other stretch.
int QRVConfusion::Run() {
  if (!_curves[0] || !_curves[1]) QRV_OPERATOR_FAIL(NullInput);
  _confused = true;
  for (int c = 0; c < 2 && _confused; ++c) {
    const QRVCurve& other = *_curves[1 - c];
    const QRVCrvLimits& range = _ranges[1 - c];
    for (int k = 0; k <= Samples && _confused; ++k) {
      QRVCrvParam t;
      t.SetParam(double(k) / Samples, _ranges[c]);
      const gp_Pnt p = ToKernel(_curves[c]->Eval(t));
      GeomAPI_ProjectPointOnCurve foot(p, other.Kernel().curve,
                                       std::min<double>(range.GetLow(), range.GetHigh()),
                                       std::max<double>(range.GetLow(), range.GetHigh()));
      double distance = std::min(p.Distance(ToKernel(other.Eval(range.GetLow()))),
                                 p.Distance(ToKernel(other.Eval(range.GetHigh()))));
      if (foot.NbPoints() > 0) distance = std::min(distance, foot.LowerDistance());
      _confused = distance <= _tolerance;
    }
  }
  return 0;
}

QRVConfusion* QRVCreateConfusion(QRVGeoFactory*, QRVTopData*, QRVCurve* first, const QRVCrvLimits& firstRange,
                                 QRVCurve* second, const QRVCrvLimits& secondRange, double tolerance) {
  return new QRVConfusion(first, firstRange, second, secondRange, tolerance);
}

// --- orientation of a loop in (u, v)

QRVOrientationLoop::QRVOrientationLoop(std::vector<QRVPCurve*> pcurves, std::vector<double> starts,
                                       std::vector<double> ends)
    : _pcurves(std::move(pcurves)), _starts(std::move(starts)), _ends(std::move(ends)) {}

int QRVOrientationLoop::Run() {
  if (_pcurves.empty() || _starts.size() < _pcurves.size() || _ends.size() < _pcurves.size())
    QRV_OPERATOR_FAIL(NullInput);
  std::vector<QRVMathPoint2D> polygon;
  for (std::size_t i = 0; i < _pcurves.size(); ++i)
    for (int k = 0; k < Samples; ++k) {
      QRVCrvParam t;
      t.SetParam(double(k) / Samples, _starts[i], _ends[i]);
      polygon.push_back(_pcurves[i]->EvalParam(t).GetPoint2D());
    }
  double area = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    area += (polygon[j] - QRVMathPoint2D()) ^ (polygon[i] - QRVMathPoint2D());
  _orientation = area > 0 ? 1 : -1;
  return 0;
}

QRVOrientationLoop* QRVCreateOrientationLoop(QRVGeoFactory*, QRVTopData*, std::vector<QRVPCurve*> pcurves,
                                             std::vector<double> starts, std::vector<double> ends) {
  return new QRVOrientationLoop(std::move(pcurves), std::move(starts), std::move(ends));
}

// --- the shape of a face

int QRVFaceAnalyzer::IsPlanar(QRVMathPoint& point, QRVMathDirection& normal,
                              QRVMathDirection& direction) const {
  if (!_face) QRV_OPERATOR_FAIL(NullInput);
  GeomLib_IsPlanarSurface planar(_face->GetSurface()->Kernel().surface, Tolerance.GetResolution());
  if (!planar.IsPlanar()) return 1;
  const gp_Pln plane = planar.Plan();
  point = _face->GetOwnPoint();
  normal = _face->GetOwnNormal(_face->GetOwnParam());
  direction = FromKernel(plane.Position().XDirection());
  return 0;
}

QRVFaceAnalyzer* QRVCreateFaceAnalyzer(QRVGeoFactory*, QRVTopData*, QRVFace* face) {
  return new QRVFaceAnalyzer(face);
}
