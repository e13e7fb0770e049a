/*
 * Extends open wires by building a path outwards from a free end and turning it into new edges. A
 * path is a list of curve spans, each running from its inner to its outer parameter, so a span may
 * fall as well as rise, and every step here has to respect that sense. Without a support the path
 * is one straight or curved span; with one it is traced face by face, cut at each border it
 * crosses and turned into the next face. QRVFreeEnds or QRVEndAt supplies the ends, QRVPathFrom
 * the paths, and QRVExtendedWires takes the pairs and rebuilds the wires.
 */
#include "QRVWireExtension.h"

#include <ElCLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCellBuild.h"
#include "QRVCurveClip.h"

namespace {
// This is the distance below which points count as the same throughout this code: for meetings,
// border tests and stretches too short to keep.
const double Resolution = QRVGetDefaultTolerance().GetResolution();
const double ModelSize = QRVGetDefaultTolerance().GetModelSize();
// A straight run on one face is at most this many times the face's size before it is looked at again.
constexpr double FaceReach = 2;
// A path crosses at most this many faces.
constexpr int MaximumCrossings = 1000;
// How far past the wanted length a spline is first extended, so that the length can be cut off it.
constexpr double SplineOvershoot = 1.5;

// The parameters are sorted first, so the length is positive for a falling span too. AcrossFaces
// relies on this when it subtracts the length from what remains.
double Arc(const QRVSpaceSpan& span) {
  const GeomAdaptor_Curve adaptor(span.curve);
  return GCPnts_AbscissaPoint::Length(adaptor, std::min(span.from, span.to), std::max(span.from, span.to));
}

// The parameter that far along the curve from a parameter, with the length signed by the sense of travel.
double ParamAlong(const Handle(Geom_Curve) & curve, double from, double length) {
  // A line's direction is a unit vector, so its parameter is already a length.
  if (const auto line = Handle(Geom_Line)::DownCast(curve)) return from + length;
  // A circle's parameter is an angle: 5 along a radius of 10 adds 0.5 radians.
  if (const auto circle = Handle(Geom_Circle)::DownCast(curve)) return from + length / circle->Radius();
  const GeomAdaptor_Curve adaptor(curve);
  return GCPnts_AbscissaPoint(adaptor, length, from).Parameter();
}

// The unit tangent in the sense of travel: on a falling span the curve's own derivative points
// backwards and is reversed.
gp_Vec TangentAt(const QRVSpaceSpan& span, double t) {
  gp_Pnt point;
  gp_Vec tangent;
  span.curve->D1(t, point, tangent);
  return span.to >= span.from ? tangent.Normalized() : -tangent.Normalized();
}

// --- paths without a support

// Along the tangent, on the end edge's own line when it has one.
QRVSpaceSpan StraightOn(const QRVWireEnd& end, double length) {
  double low = 0, high = 0;
  const Handle(Geom_Curve) own = QRVUntrimmed(QRVCurveOf(*end.edge, low, high));
  // Staying on the edge's own line keeps the same curve object, by which ExtensionEdges recognises
  // it and widens its limits instead of making a new curve. If the line runs along +x, the end is
  // at parameter 0 and the way out is -x, a length of 5 gives the span 0 to -5.
  if (const auto line = Handle(Geom_Line)::DownCast(own)) {
    const double at = ElCLib::Parameter(line->Lin(), end.point);
    const double sense = gp_Vec(line->Lin().Direction()).Dot(end.outwards) > 0 ? 1 : -1;
    return {own, at, at + sense * length};
  }
  return {new Geom_Line(end.point, gp_Dir(end.outwards)), 0, length};
}

// Along the end edge's own curve. A circle or ellipse goes on round, but not back over the edge itself; a
// spline is extended with its curvature.
QRVSpaceSpan CurveOn(const QRVWireEnd& end, double length) {
  double low = 0, high = 0;
  const Handle(Geom_Curve) own = QRVUntrimmed(QRVCurveOf(*end.edge, low, high));
  if (Handle(Geom_Line)::DownCast(own)) return StraightOn(end, length);
  // The edge's range is low to high on its curve, and the nearer end tells which way is out:
  // rising from high, falling from low.
  const bool atHigh = own->Value(high).Distance(end.point) < own->Value(low).Distance(end.point);
  const double at = atHigh ? high : low, sense = atHigh ? 1 : -1;
  if (own->IsPeriodic()) {
    const GeomAdaptor_Curve adaptor(own);
    // What is left of the full turn once the edge is taken off. On a circle of radius 10 a quarter
    // arc leaves 62.83 - 15.71 = 47.12, so a wanted length of 100 stops there, at the edge's other
    // end.
    const double room = GCPnts_AbscissaPoint::Length(adaptor, 0, own->Period()) - end.edge->GetLength();
    return {own, at, ParamAlong(own, at, sense * std::min(length, room))};
  }
  Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(own, low, high));
  // The target lies on the tangent, 15 away for a length of 10. The added piece cannot be shorter
  // than that straight distance, so there is enough curve to measure the length on.
  GeomLib::ExtendCurveToPoint(spline, end.point.Translated(SplineOvershoot * length * end.outwards), 2,
                              atHigh);
  // The end's parameter is looked up again on the extended spline instead of assuming that low or
  // high still applies.
  GeomAPI_ProjectPointOnCurve onExtended(end.point, spline);
  const double from = onExtended.LowerDistanceParameter();
  return {spline, from, ParamAlong(spline, from, sense * length)};
}

// --- paths on a support

// The end edge's curve laid on the face: as it is when it lies on the face's surface, else projected.
QRVSpaceSpan CurveOnFace(const QRVSupportFace& face, const QRVWireEnd& end, double length) {
  // The path is first built free in space, then sampled at even parameter steps and each sample
  // dropped onto the surface.
  const QRVSpaceSpan free = CurveOn(end, length);
  const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
  const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(surface);
  QRVPathSamples laid;
  bool lies = true;
  const int count = QRVSampleCount(length);
  for (int i = 0; i < count; ++i) {
    const double t = free.from + (free.to - free.from) * i / (count - 1);
    const gp_Pnt point = free.curve->Value(t);
    const gp_Pnt2d uv = analysis->ValueOfUV(point, Resolution);
    const gp_Pnt foot = surface->Value(uv.X(), uv.Y());
    // One sample off the surface by more than the resolution is enough to make the whole run a
    // projected one.
    lies = lies && foot.Distance(point) <= Resolution;
    laid.points.push_back(foot);
    laid.params.push_back(t);
  }
  // The fitted curve is given the samples' own parameters, so the free span's limits serve for it
  // as well. When the run lies on the surface, the free span is returned untouched and can still
  // be recognised as the edge's own curve.
  return lies ? free : QRVSpaceSpan{QRVFitCurve(laid), free.from, free.to};
}

// Compares cells by identity: two faces are neighbours only if they share the same edge cell, not
// if their edges merely coincide.
bool Bounds(const QRVSupportFace& face, QRVEdge& edge) { return face.Face().GetAllCells(1).Contains(&edge); }

// The support's edges that pass through the point, each with the faces it bounds.
std::vector<QRVEdge*> EdgesThrough(const gp_Pnt& point, const QRVSupportFace& face) {
  std::vector<QRVEdge*> edges;
  // The lowest carrier is an edge when the point is inside one, or a vertex at a corner. From a
  // vertex, every edge of this face that ends there is taken.
  for (QRVCell* cell : QRVLowestCarriers(FromKernel(point), {face})) {
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.push_back(edge);
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell))
      for (QRVCell* other : face.Face().GetAllCells(1))
        if (other->GetAllCells(0).Contains(vertex)) edges.push_back(static_cast<QRVEdge*>(other));
  }
  return edges;
}

// The heading in the next face across the edge: the part along the edge is kept, and the part across it
// turns into the next face's tangent plane, square to the edge and into that face.
gp_Vec Unfolded(const gp_Vec& heading, const QRVEdge& edge, const gp_Pnt& point, const QRVSupportFace& next) {
  // The heading is expected to be a unit vector. One at 30 degrees to the edge has 0.866 along it
  // and 0.5 across; both amounts are kept in the next face, so the angle with the edge stays the
  // same.
  double low = 0, high = 0;
  const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
  GeomAPI_ProjectPointOnCurve onEdge(point, curve, low, high);
  gp_Pnt at;
  gp_Vec along;
  // If the point has no normal foot within the edge's range, the tangent at the low end is used.
  curve->D1(onEdge.NbPoints() ? onEdge.LowerDistanceParameter() : low, at, along);
  along.Normalize();
  const gp_Vec normal = ToKernel(next.Normal(FromKernel(point)));
  gp_Vec across = normal.Crossed(along);
  // The cross product may point either way, so a point a little off the edge is tried, and the
  // direction is reversed if the next face does not hold it.
  if (!next.Holds(FromKernel(point.Translated(10 * Resolution * across)))) across.Reverse();
  const double lengthwise = heading.Dot(along);
  // Rounding can bring the lengthwise part slightly above 1; the maximum with 0 keeps the square
  // root defined.
  return lengthwise * along + std::sqrt(std::max(0.0, 1 - lengthwise * lengthwise)) * across;
}

// The first parameter past the start at which the run leaves the face.
std::optional<double> ExitOf(const QRVSpaceSpan& run, const QRVSupportFace& face) {
  const gp_Pnt start = run.curve->Value(run.from);
  std::optional<double> exit;
  for (const double t :
       QRVBorderCrossings(run.curve, std::min(run.from, run.to), std::max(run.from, run.to), {&face})) {
    // After a crossing the run starts on the border itself, and that crossing must not count as
    // the exit or the path would never advance.
    if (run.curve->Value(t).Distance(start) <= Resolution) continue;
    // Distances in parameter are compared without sign, so the nearest crossing is found on
    // falling runs too.
    if (!exit || std::abs(t - run.from) < std::abs(*exit - run.from)) exit = t;
  }
  return exit;
}

// The path from a point of the support along a heading; the end edge's own curve goes on while the path is on
// its first face when an end is given.
QRVExtensionPath AcrossFaces(const gp_Pnt& start, const gp_Vec& outwards, const QRVWireEnd* curved,
                             const std::vector<QRVSupportFace>& support, const QRVPathStop& stop) {
  QRVExtensionPath path;
  // Of the faces that hold the start, the one into which the path sets off.
  const QRVMathPoint ahead = FromKernel(start.Translated(10 * Resolution * outwards));
  const QRVSupportFace* face = QRVFaceHolding(FromKernel(start), support, &ahead);
  // No face holds the start, so there is no surface to follow and the operation fails.
  if (!face) QRV_SHAPE_OP_FAIL(NoFoot);
  gp_Pnt point = start;
  gp_Vec heading = outwards;
  // The default stop length is infinite; the model size makes it finite so that curves can be
  // built.
  double remaining = std::min(stop.length, ModelSize);
  for (int crossing = 0; crossing < MaximumCrossings && remaining > Resolution; ++crossing) {
    // With 100 remaining on a face whose diagonal is 10, the run is about 20 long. If it finds no
    // exit, the loop goes on from its end on the same face.
    const double reach = std::min(remaining, FaceReach * face->Box().GetDiagonal() + Resolution);
    // Only the first run follows the end edge's own curve. Later ones go straight on, even when
    // the path is still on the first face.
    const QRVSpaceSpan run = curved && crossing == 0 ? CurveOnFace(*face, *curved, reach)
                                                     : QRVStraightOnSurface(*face, point, heading, reach);
    const std::optional<double> exit = ExitOf(run, *face);
    QRVSpaceSpan stretch{run.curve, run.from, exit.value_or(run.to)};
    // A path that sets off out of the face is at the border already.
    if (!face->Holds(FromKernel(stretch.curve->Value((stretch.from + stretch.to) / 2)))) {
      path.reachedBorder = true;
      return path;
    }
    // The limit is searched on the stretch already cut at the exit, so a meeting beyond the face's
    // border is not taken.
    if (stop.limit)
      if (const auto meeting = QRVFirstMeeting(stretch, *stop.limit)) {
        path.stretches.push_back({run.curve, run.from, *meeting});
        path.metLimit = true;
        return path;
      }
    path.stretches.push_back(stretch);
    // Length, point and heading are all read from the finished stretch before the face changes,
    // since Unfolded needs the heading with which the path arrives.
    remaining -= Arc(stretch);
    point = run.curve->Value(stretch.to);
    heading = TangentAt(stretch, stretch.to);
    if (!exit) continue;  // still on the face, with more to go
    const QRVSupportFace* next = nullptr;
    for (QRVEdge* edge : EdgesThrough(point, *face)) {
      const auto beyond = std::find_if(support.begin(), support.end(), [&](const QRVSupportFace& other) {
        return &other != face && Bounds(other, *edge);
      });
      // An edge without another support face belongs to the free border and ends the path. When
      // the path leaves through a corner, one such edge among those meeting there is enough.
      if (beyond == support.end()) {
        path.reachedBorder = true;
        return path;
      }
      next = &*beyond;
      heading = Unfolded(heading, *edge, point, *next);
    }
    // No edge was found at the exit, so the path ends with what it has and neither flag set. The
    // flags are also unset when the length is used up or the crossing limit is reached.
    if (!next) return path;
    face = next;
  }
  return path;
}
}  // namespace

QRVSpaceSpan QRVStraightOnSurface(const QRVSupportFace& face, const gp_Pnt& point, const gp_Vec& heading,
                                  double length) {
  const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
  // When the surface has a development, the straight run is a line in the flat, lifted back to
  // space. Its direction is a unit vector, so the flat line's parameter counts length from 0.
  if (const auto development = QRVDevelopment::Of(surface, face.Face().GetOwnParam().GetParamU())) {
    double u = face.Face().GetOwnParam().GetParamU();
    const gp_Pnt2d start = development->FlatOf(point, u);
    const gp_Vec2d along = development->FlatOf(point, heading);
    return development->Lift({new Geom2d_Line(start, gp_Dir2d(along)), 0, length});
  }
  // Other surfaces are marched step by step and a curve is fitted to the samples, again over 0 to
  // the length.
  return {QRVFitCurve(QRVMarchPath(surface, point, heading, length)), 0, length};
}

std::vector<QRVWireEnd> QRVFreeEnds(QRVWire& wire) {
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent, endTangent;
  wire.GetExtremities(start, end, &startTangent, &endTangent);
  if (!start || !end) return {};
  // Tangents follow the wire's direction, which at the start points inwards, hence the minus sign:
  // a wire along +x has -x outwards at its start and +x at its end. Edges count from 1, so the
  // last one has the cell count as its position.
  return {{&wire, start, true, wire.GetEdge(1), ToKernel(start->GetMathPoint()), -ToKernel(startTangent)},
          {&wire, end, false, wire.GetEdge(wire.GetCellCount()), ToKernel(end->GetMathPoint()),
           ToKernel(endTangent)}};
}

std::optional<QRVWireEnd> QRVEndAt(const QRVBody& wires, const QRVVertex& vertex) {
  std::optional<QRVWireEnd> near;
  for (QRVDomain* domain : wires.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (const QRVWireEnd& end : QRVFreeEnds(*wire)) {
        // The same vertex wins at once over a merely close one. The first close end is kept aside
        // and returned only after all ends have been searched.
        if (end.vertex == &vertex) return end;
        if (!near && end.vertex->GetMathPoint().DistanceTo(vertex.GetMathPoint()) <= Resolution) near = end;
      }
  return near;
}

QRVExtensionPath QRVPathFrom(const QRVWireEnd& end, int continuity,
                             const std::vector<QRVSupportFace>& support, const QRVPathStop& stop) {
  // With a support the path is traced over its faces. On both routes a continuity other than 2
  // goes straight on.
  if (!support.empty())
    return AcrossFaces(end.point, end.outwards, continuity == 2 ? &end : nullptr, support, stop);
  const double length = std::min(stop.length, ModelSize);
  const QRVSpaceSpan run = continuity == 2 ? CurveOn(end, length) : StraightOn(end, length);
  QRVExtensionPath path;
  if (!stop.limit) {
    path.stretches.push_back(run);
    return path;
  }
  // Without a support, a run that misses the limit leaves the path empty and metLimit false. On a
  // support the stretches traced so far are kept, so callers should look at metLimit and not just
  // at whether there are stretches.
  if (const auto meeting = QRVFirstMeeting(run, *stop.limit)) {
    path.stretches.push_back({run.curve, run.from, *meeting});
    path.metLimit = true;
  }
  return path;
}

QRVExtensionPath QRVPathOn(const gp_Pnt& point, const gp_Vec& heading,
                           const std::vector<QRVSupportFace>& support, const QRVPathStop& stop) {
  return AcrossFaces(point, heading, nullptr, support, stop);
}

std::optional<double> QRVFirstMeeting(const QRVSpaceSpan& stretch, const QRVBody& body) {
  const double low = std::min(stretch.from, stretch.to), high = std::max(stretch.from, stretch.to);
  const gp_Pnt start = stretch.curve->Value(stretch.from);
  std::vector<double> meetings;
  const Handle(Geom_Curve) bounded = new Geom_TrimmedCurve(stretch.curve, low, high);
  // The curve is cut with the face's whole surface, so a point found may lie outside the face and
  // counts only if the face holds it. Of the three parameters, w is the one on the curve.
  for (const QRVSupportFace& face : QRVSupportFace::FacesOf(body)) {
    GeomAPI_IntCS crossing(bounded, face.Face().GetSurface()->Kernel().surface);
    for (int i = 1; crossing.IsDone() && i <= crossing.NbPoints(); ++i) {
      double u = 0, v = 0, w = 0;
      crossing.Parameters(i, u, v, w);
      if (face.Holds(FromKernel(crossing.Point(i)))) meetings.push_back(w);
    }
  }
  for (const QRVWireEdge& edge : QRVWireEdgesOf(body)) {
    double edgeLow = 0, edgeHigh = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*edge.edge, edgeLow, edgeHigh);
    // Curves in space seldom cross exactly, so nearest approaches are computed and those within
    // the resolution count as meetings. Parallel curves have no single closest point and are
    // passed over.
    GeomAPI_ExtremaCurveCurve extrema(stretch.curve, curve, low, high, edgeLow, edgeHigh);
    for (int i = 1; !extrema.Extrema().IsParallel() && i <= extrema.NbExtrema(); ++i) {
      double t = 0, s = 0;
      extrema.Parameters(i, t, s);
      if (extrema.Distance(i) <= Resolution) meetings.push_back(t);
    }
  }
  for (QRVVertex* vertex : QRVLoneVerticesOf(body)) {
    GeomAPI_ProjectPointOnCurve feet(ToKernel(vertex->GetMathPoint()), stretch.curve, low, high);
    for (int i = 1; i <= feet.NbPoints(); ++i)
      if (feet.Distance(i) <= Resolution) meetings.push_back(feet.Parameter(i));
  }
  // Meetings at the start are ignored, so a path may set off from the limit itself. For a stretch
  // from 0 to -5 with meetings at -1 and -4, the result is -1.
  std::optional<double> first;
  for (const double t : meetings)
    if (stretch.curve->Value(t).Distance(start) > Resolution &&
        (!first || std::abs(t - stretch.from) < std::abs(*first - stretch.from)))
      first = t;
  return first;
}

const QRVSupportFace* QRVFaceHolding(const QRVMathPoint& point, const std::vector<QRVSupportFace>& support,
                                     const QRVMathPoint* ahead) {
  // Without a point ahead the first face that holds the point stays. With one, a later face
  // replaces it if it holds both points; if no face holds the point ahead, the first is still
  // returned.
  const QRVSupportFace* face = nullptr;
  for (const QRVSupportFace& candidate : support)
    if (candidate.SurfaceDistance(point) <= Resolution && candidate.Holds(point) &&
        (!face || (ahead && candidate.Holds(*ahead))))
      face = &candidate;
  return face;
}

bool QRVTouches(const gp_Pnt& point, const QRVBody& body) {
  const QRVMathPoint at = FromKernel(point);
  if (!QRVFacesHolding(at, QRVSupportFace::FacesOf(body)).empty()) return true;
  for (QRVCell* cell : body.GetAllCells(1)) {
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*static_cast<QRVEdge*>(cell), low, high);
    // Only normal feet are found here, so a point just at an edge's end may have none; the
    // vertices below cover that case.
    GeomAPI_ProjectPointOnCurve feet(point, curve, low, high);
    if (feet.NbPoints() && feet.LowerDistance() <= Resolution) return true;
  }
  for (QRVCell* cell : body.GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(at) <= Resolution) return true;
  return false;
}

namespace {
// The edges of one extension, from the end outwards, with their signs for a wire that runs outwards.
std::vector<QRVSignedEdge> ExtensionEdges(QRVBody& body, const QRVWireEnd& end, const QRVExtensionPath& path,
                                          const std::vector<QRVSupportFace>& support,
                                          const QRVJournalWriter& journal) {
  QRVGeoFactory& factory = *body.GetFactory();
  QRVCurve* own = end.edge->GetEdgeCurve()->GetCurve();
  std::vector<QRVSignedEdge> edges;
  QRVVertex* inner = end.vertex;
  for (const QRVSpaceSpan& stretch : path.stretches) {
    const gp_Pnt outerPoint = stretch.curve->Value(stretch.to);
    // A stretch without real length gives no edge. The inner vertex stays the same, so the next
    // stretch joins on without a gap.
    if (outerPoint.Distance(ToKernel(inner->GetMathPoint())) <= Resolution) continue;
    const double low = std::min(stretch.from, stretch.to), high = std::max(stretch.from, stretch.to);
    // The end edge's own line or circle goes on: its limits widen to take the new stretch.
    QRVCurve* curve = own;
    // Compares the curve objects themselves, not their shapes. With limits 0 to 10, a stretch from
    // 10 to 15 widens them to 0 to 15, and one from 0 to -5 to -5 to 10. This is the curve of the
    // input edge, and the limits are widened before the new edge is built on it.
    if (own->Kernel().curve == stretch.curve) {
      const QRVCrvLimits limits = own->GetLimits();
      own->SetLimits({std::min<double>(limits.GetLow(), low), std::max<double>(limits.GetHigh(), high)});
    } else {
      curve = QRVKernelBridge::CurveOf(factory, stretch.curve, low, high);
    }
    QRVVertex* outer = body.CreateVertex(FromKernel(outerPoint));
    // An edge is built from its low to its high parameter. On a falling stretch the outer vertex
    // is therefore its start, and the sign -1 makes the wire still run outwards through it.
    const bool rising = stretch.to > stretch.from;
    QRVEdge* edge =
        QRVCellBuild::Edge(body, *curve, {low, high}, rising ? *inner : *outer, rising ? *outer : *inner);
    if (!support.empty()) {
      // A support adds links from each new edge and outer vertex to the support cells they lie on.
      QRVResultBuilder::Link(*edge, QRVStretchCarriers(stretch.curve, low, high, support));
      QRVResultBuilder::Link(*outer, QRVLowestCarriers(outer->GetMathPoint(), support));
    }
    journal.Created(QRVObjectsOf({end.vertex}), edge);
    edges.push_back({edge, short(rising ? 1 : -1)});
    inner = outer;
  }
  // Only the outermost vertex is recorded, as the new end of the wire; vertices between stretches
  // get no order of their own.
  if (!edges.empty()) journal.Created(QRVObjectsOf({end.vertex}), inner);
  return edges;
}
}  // namespace

// Extensions are matched to wires by identity, so their ends must come from the wires of this same
// body. For a wire given several paths at one end, the last one counts.
QRVBody* QRVExtendedWires(QRVGeoFactory& factory, const QRVBody& wires,
                          const std::vector<std::pair<QRVWireEnd, QRVExtensionPath>>& extensions,
                          const std::vector<QRVSupportFace>& support, QRVKBWJournalList* orders,
                          int freezeMode) {
  const QRVJournalWriter journal(orders);
  QRVBody* body = factory.CreateBody();
  for (QRVDomain* domain : wires.GetDomains()) {
    std::vector<QRVSignedEdge> before, after;
    for (const auto& [end, path] : extensions) {
      if (end.wire != domain) continue;
      const std::vector<QRVSignedEdge> added = ExtensionEdges(*body, end, path, support, journal);
      // At the start the wire runs inwards: the outermost edge first, each against the way it was made.
      if (end.atStart)
        before = QRVCellBuild::Reversed(added);
      else
        after = added;
    }
    // A wire that gained no edge goes into the result as the same domain, not as a copy.
    if (before.empty() && after.empty()) {
      body->AddDomain(*domain);
      continue;
    }
    const auto* wire = static_cast<QRVWire*>(domain);
    // The order is start extension, own edges, end extension. If a and b were added outwards at
    // the start, e1 and e2 are the wire's own and c was added at the end, the new wire runs b, a,
    // e1, e2, c, with a and b reversed.
    std::vector<QRVSignedEdge> edges = before;
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      short sign = 1;
      QRVEdge* edge = wire->GetEdge(position, &sign);
      edges.push_back({edge, sign});
    }
    edges.insert(edges.end(), after.begin(), after.end());
    body->AddDomain(*QRVCellBuild::Wire(*body, edges));
  }
  journal.Commit();
  return QRVFinishResult(body, freezeMode);
}
