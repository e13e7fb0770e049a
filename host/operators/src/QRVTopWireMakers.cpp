// Vertices, straight edges and wires, built directly as cells on the given curves.
#include <cmath>

#include "QRVCellBuild.h"
#include "QRVKernelBridge.h"
#include "QRVOperatorSupport.h"
#include "QRVPoint.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"

namespace {

// Decides three things in the wire run below, each time counting the limit itself as too small to
// matter: a curve piece this short or shorter is refused, a gap up to this wide still joins two
// pieces, and a last point this near the first closes the wire.
const double Resolution = QRVGetDefaultTolerance().GetResolution();
// The 3D image of a curve known on a surface stays on that surface far below the resolution.
constexpr double Approximation = 1e-9;

// A wire of one straight edge between two new vertices, each created from its source vertex.
QRVBody* StraightWire(QRVGeoFactory& factory, const QRVJournalWriter& journal, const QRVMathPoint& a,
                      const QRVMathPoint& b, QRVVertex* sourceA, QRVVertex* sourceB) {
  // Tested before the body is created, so a coincident pair leaves no empty body in the factory.
  if (!factory.AreDistinct(a, b)) QRV_OPERATOR_FAIL(CoincidentPoints);
  QRVBody* body = factory.CreateBody();
  QRVVertex* start = body->CreateVertex(a);
  QRVVertex* end = body->CreateVertex(b);
  QRVEdge* edge = QRVCellBuild::Segment(*body, *start, *end);
  body->AddDomain(*QRVCellBuild::Wire(*body, {{edge, 1}}));
  // The edge is recorded as coming from both sources, each end vertex from its own one only. The
  // commit is left to the caller, which owns the journal writer.
  journal.Created({sourceA, sourceB}, edge);
  journal.Created({sourceA}, start);
  journal.Created({sourceB}, end);
  return body;
}

// A curve known only on a surface has no 3D form of its own: its edges go on the 3D curve of its image
// over the range, with the same parameter, and keep it as their curve on that surface. Any other curve is
// used as it is.
QRVCurve* SpaceCurveOf(QRVGeoFactory& factory, QRVCurve& curve, const QRVCrvLimits& range) {
  auto* pcurve = dynamic_cast<QRVPCurve*>(&curve);
  // Returning the same pointer tells RunOperator that nothing was converted. Its comparison with
  // the given curve relies on this, so a copy must not be returned here.
  if (!pcurve || !curve.Kernel().curve.IsNull() || !pcurve->GetSurface()) return &curve;
  const Handle(Geom_Curve) space = QRV_KERNEL(
      QRVKernelBridge::CurveOnSurface(curve.Kernel().curve2d, pcurve->GetSurface()->Kernel().surface,
                                      range.GetLow(), range.GetHigh(), Approximation));
  return QRVKernelBridge::Wrap(factory, space, range);
}

}  // namespace

// --- vertices

QRVVertexOperator::QRVVertexOperator(QRVGeoFactory* factory, QRVTopData* topData, const QRVMathPoint& point)
    : QRVTopOperator(factory, topData), _point(point) {}

// The coordinates are read here and not in the run; the point itself is kept to be named in the
// journal as the vertex's source.
QRVVertexOperator::QRVVertexOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVPoint* point)
    : QRVTopOperator(factory, topData),
      _point(point ? point->GetMathPoint() : QRVMathPoint()),
      _source(point) {}

int QRVVertexOperator::RunOperator() {
  QRVBody* body = GetFactory()->CreateBody();
  QRVVertex* vertex = QRVCellBuild::LoneVertex(*body, _point);
  const QRVJournalWriter journal(GetJournal());
  journal.Created({_source}, vertex);
  journal.Commit();
  SetResult(body);
  return 0;
}

// The operator comes back not yet run. The caller runs it before asking for the result, and
// deletes it.
QRVVertexOperator* QRVCreateTopVertex(QRVGeoFactory* factory, QRVTopData* topData,
                                      const QRVMathPoint& point) {
  return new QRVVertexOperator(factory, topData, point);
}

QRVVertexOperator* QRVCreateTopVertex(QRVGeoFactory* factory, QRVTopData* topData, QRVPoint* point) {
  return new QRVVertexOperator(factory, topData, point);
}

// --- straight edges

QRVLineOperator::QRVLineOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start, QRVBody* end)
    : QRVTopOperator(factory, topData), _start(start), _end(end) {}

QRVLineOperator::QRVLineOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start,
                                 const QRVMathVector& direction, double length)
    : QRVTopOperator(factory, topData), _start(start), _direction(direction), _length(length) {}

// The second body, when given, decides the end point; otherwise the end is computed from the
// direction and length. Both forms then share StraightWire, which makes new vertices and leaves
// those of the input bodies out of the new wire.
int QRVLineOperator::RunOperator() {
  QRVVertex* start = QRVCellBuild::PointVertex(_start);
  QRVVertex* end = _end ? QRVCellBuild::PointVertex(_end) : nullptr;
  QRVMathPoint target;
  if (end) {
    target = end->GetMathPoint();
  } else {
    // Has to come before the vector is turned into a direction, since a null vector points
    // nowhere.
    if (_direction.IsNull(QRVGetDefaultTolerance().EpsgForRelativeTest()))
      QRV_OPERATOR_FAIL(DegenerateDirection);
    // A negative length goes the opposite way. A zero length puts the target on the start point,
    // which StraightWire then refuses as CoincidentPoints.
    target = start->GetMathPoint() + _length * QRVMathDirection(_direction);
  }
  const QRVJournalWriter journal(GetJournal());
  QRVBody* body = StraightWire(*GetFactory(), journal, start->GetMathPoint(), target, start, end);
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVLineOperator* QRVCreateTopLineOperatorFromPoints(QRVGeoFactory* factory, QRVTopData* topData,
                                                    QRVBody* start, QRVBody* end) {
  return new QRVLineOperator(factory, topData, start, end);
}

// Runs the operator at once. It ends with this call, while the body it hands back was created in
// the factory.
QRVBody* QRVCreateTopLineFromPoints(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start,
                                    QRVBody* end) {
  QRVLineOperator line(factory, topData, start, end);
  line.Run();
  return line.GetResult();
}

QRVBody* QRVCreateTopLineFromDirection(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start,
                                       const QRVMathVector& direction, double length) {
  QRVLineOperator line(factory, topData, start, direction, length);
  line.Run();
  return line.GetResult();
}

QRVIBasicBodyFactory::QRVIBasicBodyFactory(QRVGeoFactory* factory, QRVTopData* topData)
    : _factory(factory), _topData(topData ? *topData : QRVTopData()) {}

// Unlike the line operator, this puts the edge directly on the two vertices passed in, so the new
// body shares them with whatever already uses them. Only the edge is new, hence the single journal
// entry.
QRVBody* QRVIBasicBodyFactory::CreateLine(QRVVertex* start, QRVVertex* end, int freezeMode) {
  if (!start || !end) QRV_OPERATOR_FAIL(NullInput);
  QRVBody* body = _factory->CreateBody();
  QRVEdge* edge = QRVCellBuild::Segment(*body, *start, *end);
  if (!edge) QRV_OPERATOR_FAIL(CoincidentPoints);
  body->AddDomain(*QRVCellBuild::Wire(*body, {{edge, 1}}));
  const QRVJournalWriter journal(_topData.GetJournal());
  journal.Created({start, end}, edge);
  journal.Commit();
  return QRVFinishResult(body, freezeMode);
}

// --- wires

QRVWireOperator::QRVWireOperator(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                 QRVCurve* const* curves, const QRVCrvLimits* limits, const short* signs)
    : QRVTopOperator(factory, topData) {
  // Null curves are skipped, and a null array gives no pieces at all; the run then fails with
  // NullInput instead of the constructor.
  for (int i = 0; curves && i < count; ++i) {
    if (!curves[i]) continue;
    QRVCrvLimits range = limits ? limits[i] : curves[i]->GetLimits();
    // Reversed limits are put in order, so (5, 2) becomes (2, 5). This does not reverse the
    // travel: only the sign does that.
    if (range.GetLow() > range.GetHigh()) range = {range.GetHigh(), range.GetLow()};
    // Only -1 means backwards; any other value, 0 included, counts as forwards.
    _pieces.push_back({curves[i], range, short(signs && signs[i] == -1 ? -1 : 1)});
  }
}

QRVWireOperator::QRVWireOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                 const std::vector<QRVMathPoint>& points)
    : QRVTopOperator(factory, topData), _polyline(true) {
  // Starting at 1 makes an empty list or a single point give no segment, which the run reports as
  // NullInput.
  for (std::size_t i = 1; i < points.size(); ++i) {
    QRVLine* line = factory->CreateLine(points[i - 1], points[i]);
    // A pair for which the factory gives no line is dropped, and the polyline goes on from the
    // next pair.
    if (line) _pieces.push_back({line, line->GetLimits(), 1});
  }
}

// The edges follow the curves in list order. Each shares its start vertex with the end of the one before, and
// the last one closes onto the first vertex when they meet.
int QRVWireOperator::RunOperator() {
  if (_pieces.empty()) QRV_OPERATOR_FAIL(NullInput);
  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  std::vector<QRVSignedEdge> edges;
  QRVVertex* head = nullptr;
  QRVVertex* tail = nullptr;
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    const auto& [given, range, sign] = _pieces[i];
    // The parameter range is tested first, so the curve is measured only over a range that has
    // some extent.
    if (range.GetLength() <= 0 || given->GetLength(range) <= Resolution) QRV_OPERATOR_FAIL(DegenerateCurve);
    QRVCurve* curve = SpaceCurveOf(*GetFactory(), *given, range);
    // The cast holds because SpaceCurveOf returns another curve only after finding that the given
    // one is a QRVPCurve.
    auto* onSurface = curve != given ? static_cast<QRVPCurve*>(given) : nullptr;
    std::vector<QRVCrvLimits> ranges = QRVCellBuild::EdgeRanges(*curve, range);
    // One curve may need several edges. With ranges (0, 1) and (1, 2) and sign -1, the order
    // becomes (1, 2), (0, 1), and the walk goes 2 to 1, then 1 to 0.
    if (sign < 0) std::reverse(ranges.begin(), ranges.end());
    for (std::size_t k = 0; k < ranges.size(); ++k) {
      const QRVCrvParam from = sign > 0 ? ranges[k].GetLow() : ranges[k].GetHigh();
      const QRVCrvParam to = sign > 0 ? ranges[k].GetHigh() : ranges[k].GetLow();
      const QRVMathPoint first = curve->Eval(from), last = curve->Eval(to);
      if (tail && tail->GetMathPoint().DistanceTo(first) > Resolution) QRV_OPERATOR_FAIL(DisconnectedCurves);
      // The tail is null only for the very first edge, so head is set once. Later edges reuse the
      // previous end vertex, which keeps its own position even when the new curve starts slightly
      // off it.
      QRVVertex* start = tail ? tail : (head = body->CreateVertex(first));
      // Only the last range of the last piece may close the wire. An earlier edge that comes back
      // to the first point gets a vertex of its own there.
      const bool closing = i + 1 == _pieces.size() && k + 1 == ranges.size() &&
                           head->GetMathPoint().DistanceTo(last) <= Resolution;
      QRVVertex* end = closing ? head : body->CreateVertex(last);
      // The vertices are passed in the order of growing parameter, whichever way the wire travels.
      // For range (1, 2) walked backwards, the walk starts at 2, so its start vertex is passed
      // second; the sign stored with the edge carries the reversal.
      QRVEdge* edge = sign > 0 ? QRVCellBuild::Edge(*body, *curve, ranges[k], *start, *end)
                               : QRVCellBuild::Edge(*body, *curve, ranges[k], *end, *start);
      if (onSurface) edge->GetEdgeCurve()->AddPCurve(*onSurface);
      edges.push_back({edge, sign});
      // A polyline's segments are its own: only the point list came in.
      journal.Created({_polyline ? nullptr : given}, edge);
      tail = end;
    }
  }
  QRVWire* wire = QRVCellBuild::Wire(*body, edges);
  body->AddDomain(*wire);
  // A closed wire has no free ends. For an open one, head and tail are recorded from the first and
  // last curves; the vertices between edges get no entry.
  if (!wire->IsClosed()) {
    journal.Created({_polyline ? nullptr : _pieces.front().curve}, head);
    journal.Created({_polyline ? nullptr : _pieces.back().curve}, tail);
  }
  // Commit and result come after the whole loop, so a piece that fails midway publishes neither.
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVWireOperator* QRVCreateTopWire(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                  QRVCurve* const* curves, const QRVCrvLimits* limits, const short* signs) {
  return new QRVWireOperator(factory, topData, count, curves, limits, signs);
}

// Same operator and same behaviour as QRVCreateTopWire.
QRVWireOperator* QRVCreateTopOldWire(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                     QRVCurve* const* curves, const QRVCrvLimits* limits,
                                     const short* signs) {
  return new QRVWireOperator(factory, topData, count, curves, limits, signs);
}

QRVWireOperator* QRVPGMCreateWirePolyline(QRVGeoFactory* factory, QRVTopData* topData,
                                          const std::vector<QRVMathPoint>& points) {
  return new QRVWireOperator(factory, topData, points);
}

// An edge is a wire of one piece, so a curve that EdgeRanges splits gives several edges. The
// address of the parameter is good only during this call, which suffices because the base
// constructor copies the curve pointer into its pieces. A null curve gives a count of 0 and fails
// at the run.
QRVEdgeOperator::QRVEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVCurve* curve,
                                 const QRVCrvLimits* limits)
    : QRVWireOperator(factory, topData, curve ? 1 : 0, &curve, limits) {}

QRVEdgeOperator* QRVCreateEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVCurve* curve,
                                       const QRVCrvLimits* limits) {
  return new QRVEdgeOperator(factory, topData, curve, limits);
}

QRVEdgeOperator* QRVPGMCreateEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVCurve* curve,
                                          const QRVCrvLimits* limits) {
  return new QRVEdgeOperator(factory, topData, curve, limits);
}
