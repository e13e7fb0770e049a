/*
 * Describes a point relative to a surface and a guide, and rebuilds it relative to another pair.
 * The guide is the spine where one is given and the reference curve otherwise. Describe drops the
 * point onto the source surface, finds its station along the guide, and cuts the surface there by
 * the guide's normal plane. It then measures the width along that cut from the reference curve and
 * the height along the surface normal. Rebuild repeats the same construction on the target view
 * and walks the measures back. Stations are shares of guide length, but widths and heights are
 * plain lengths and are not scaled.
 */
#include "QRVUnFoldedAeroLaw.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Extrema_ExtPC.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Pln.hxx>
#include <limits>
#include <vector>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

namespace {
// Points closer than this are one: the cut's pieces meet within it, and a foot lies on the piece it is
// this close to.
constexpr double kTouch = 1e-6;

// An edge of a guide, run in the guide's direction. Edges are kept rather than their adaptors, whose
// copies share their state.
struct GuideEdge {
  TopoDS_Edge edge;
  // True where the guide runs from the last parameter of the edge to its first.
  bool reversed;
  double length;
  BRepAdaptor_Curve Curve() const { return BRepAdaptor_Curve(edge); }
};

// A piece of a cut, run away from the reference curve.
struct CutPiece {
  TopoDS_Edge edge;
  // The near end has the larger parameter when the piece runs against its curve, and later code
  // takes the direction from that comparison.
  double from, to;  // parameters at its near and far ends
  double length;
  TopoDS_Face face;
  BRepAdaptor_Curve Curve() const { return BRepAdaptor_Curve(edge); }
};

// Edges keep the order of the domains and their cells, which sets the order of stations. The cells
// must be edges, since the cast below is unchecked.
std::vector<GuideEdge> GuideOf(const QRVBody& wire) {
  std::vector<GuideEdge> edges;
  for (QRVDomain* domain : wire.GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign;
      const auto* edge = static_cast<QRVEdge*>(domain->GetCell(position, &sign));
      const TopoDS_Edge twin = TopoDS::Edge(QRVKernelBridge::TwinOf(*edge));
      BRepAdaptor_Curve curve(twin);
      // The sign in the domain and the edge's own sign multiply: -1 and 1 give a reversed edge,
      // while -1 and -1 give a forward one.
      edges.push_back({twin, sign * edge->GetSign() < 0, GCPnts_AbscissaPoint::Length(curve)});
    }
  return edges;
}

double FirstOf(const GuideEdge& edge) {
  const BRepAdaptor_Curve curve = edge.Curve();
  return edge.reversed ? curve.LastParameter() : curve.FirstParameter();
}

// The parameter of the foot of the point on the curve's stretch, or beyond its ends along their tangents.
double FootParameter(const BRepAdaptor_Curve& curve, const gp_Pnt& point) {
  Extrema_ExtPC extrema(point, curve);
  double best = std::numeric_limits<double>::max(), parameter = curve.FirstParameter();
  if (extrema.IsDone())
    for (int i = 1; i <= extrema.NbExt(); ++i)
      if (extrema.SquareDistance(i) < best)
        best = extrema.SquareDistance(i), parameter = extrema.Point(i).Parameter();
  // The extrema are perpendicular feet only, so the ends compete as well. On a straight stretch
  // from 0 to 10, a point level with 12 gets the parameter 10.
  for (const double end : {curve.FirstParameter(), curve.LastParameter()}) {
    const double distance = curve.Value(end).SquareDistance(point);
    if (distance < best) best = distance, parameter = end;
  }
  return parameter;
}
}  // namespace

// One side made ready for the kernel, built once and then used for every point mapped.
struct QRVUnFoldedAeroLaw::View {
  TopoDS_Shape surface;
  std::vector<GuideEdge> guide;
  std::vector<GuideEdge> curve;

  View(const Side& side)
      : surface(QRVKernelBridge::TwinOf(*side.surface)),
        guide(GuideOf(side.spine ? *side.spine : *side.curve)),
        curve(GuideOf(*side.curve)) {}

  double GuideLength() const {
    double length = 0;
    for (const GuideEdge& edge : guide) length += edge.length;
    return length;
  }

  // The guide's point and direction at an arc length from the start of an edge.
  void OnGuide(int index, double along, gp_Pnt& point, gp_Vec& direction) const {
    const GuideEdge& edge = guide[index];
    const BRepAdaptor_Curve curve = edge.Curve();
    const double sense = edge.reversed ? -1 : 1;
    // A reversed edge is measured backwards from its last parameter. With parameters equal to
    // lengths from 0 to 10, 3 along it starts at 10, steps by -3 and lands on 7.
    GCPnts_AbscissaPoint abscissa(curve, sense * along, FirstOf(edge));
    curve.D1(abscissa.Parameter(), point, direction);
    // The derivative becomes a unit vector along the guide's run, whatever the direction of the
    // edge.
    direction *= sense / direction.Magnitude();
  }

  // The station of the guide's normal plane through a point: its edge and the arc length along it.
  std::pair<int, double> StationOf(const gp_Pnt& point) const {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max(), along = 0;
    for (int i = 0; i < static_cast<int>(guide.size()); ++i) {
      const BRepAdaptor_Curve curve = guide[i].Curve();
      const double parameter = FootParameter(curve, point);
      const double distance = curve.Value(parameter).Distance(point);
      // On a tie, as at the joint of two edges, the earlier edge keeps the station.
      if (distance >= bestDistance) continue;
      bestDistance = distance, best = i;
      along = std::abs(GCPnts_AbscissaPoint::Length(curve, FirstOf(guide[i]), parameter));
    }
    return {best, along};
  }

  // Where the reference curve crosses the plane: of its crossings, the one nearest the guide's point.
  gp_Pnt ReferenceIn(const gp_Pln& plane) const {
    // Without a crossing, the guide's own point stands in for the reference point.
    gp_Pnt best = plane.Location();
    double bestDistance = std::numeric_limits<double>::max();
    for (const GuideEdge& edge : curve) {
      constexpr int kSteps = 64;
      const BRepAdaptor_Curve adaptor = edge.Curve();
      const double first = adaptor.FirstParameter(), last = adaptor.LastParameter();
      const gp_Vec normal(plane.Axis().Direction());
      // The signed distance from the plane; a change of sign between two samples brackets a
      // crossing.
      const auto side = [&](double t) { return gp_Vec(plane.Location(), adaptor.Value(t)).Dot(normal); };
      for (int i = 0; i < kSteps; ++i) {
        double a = first + (last - first) * i / kSteps, b = first + (last - first) * (i + 1) / kSteps;
        // A product of zero passes, so a crossing exactly on a sample is kept.
        if (side(a) * side(b) > 0) continue;
        // Each halving keeps the half whose ends lie on opposite sides, and 60 of them narrow the
        // span to about the precision of a double.
        for (int k = 0; k < 60; ++k) {
          const double m = (a + b) / 2;
          (side(a) * side(m) <= 0 ? b : a) = m;
        }
        const gp_Pnt crossing = adaptor.Value((a + b) / 2);
        if (crossing.Distance(plane.Location()) < bestDistance)
          bestDistance = crossing.Distance(plane.Location()), best = crossing;
      }
    }
    return best;
  }

  // The cut of the surface by the plane, as pieces chained away from the reference point.
  std::vector<CutPiece> Cut(const gp_Pln& plane, const gp_Pnt& start) const {
    // The section is not performed at construction, because the option below must be set before
    // Build.
    BRepAlgoAPI_Section section(surface, plane, false);
    section.ComputePCurveOn1(true);
    section.Build();
    std::vector<TopoDS_Edge> edges;
    for (TopExp_Explorer explorer(section.Shape(), TopAbs_EDGE); explorer.More(); explorer.Next())
      edges.push_back(TopoDS::Edge(explorer.Current()));
    std::vector<CutPiece> chain;
    std::vector<bool> used(edges.size(), false);
    // The chain grows from the reference point by whichever unused piece has an end within kTouch
    // of the current point. Pieces not connected to the start are left out, and the chain is empty
    // when none touches it.
    gp_Pnt at = start;
    for (bool found = true; found;) {
      found = false;
      for (std::size_t i = 0; i < edges.size() && !found; ++i) {
        if (used[i]) continue;
        BRepAdaptor_Curve curve(edges[i]);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const bool forward = curve.Value(first).Distance(at) <= kTouch;
        if (!forward && curve.Value(last).Distance(at) > kTouch) continue;
        used[i] = found = true;
        TopoDS_Shape face;
        if (!section.HasAncestorFaceOn1(edges[i], face)) face = NearestFace(curve.Value((first + last) / 2));
        // The end that touches becomes the near one: a piece over 2 to 5 that is met at 5 is
        // stored as from 5 to 2.
        chain.push_back({edges[i], forward ? first : last, forward ? last : first,
                         GCPnts_AbscissaPoint::Length(curve), TopoDS::Face(face)});
        at = curve.Value(forward ? last : first);
      }
    }
    return chain;
  }

  // A cut along a border edge of the surface knows no face of its own.
  TopoDS_Shape NearestFace(const gp_Pnt& point) const {
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(point).Vertex();
    TopoDS_Shape nearest;
    // Only a strictly smaller distance replaces the face, so on an edge shared by two faces the
    // first one explored is taken.
    double best = std::numeric_limits<double>::max();
    for (TopExp_Explorer faces(surface, TopAbs_FACE); faces.More(); faces.Next())
      if (BRepExtrema_DistShapeShape distance(vertex, faces.Current()); distance.Value() < best)
        best = distance.Value(), nearest = faces.Current();
    return nearest;
  }

  // The surface normal at a point of a piece, signed to agree with T x W.
  gp_Vec NormalAt(const CutPiece& piece, double parameter, const gp_Vec& guide) const {
    gp_Pnt point;
    gp_Vec along;
    piece.Curve().D1(parameter, point, along);
    // The derivative follows the parameter, so it is turned to point away from the reference curve
    // before it decides the sign of the normal.
    if (piece.to < piece.from) along.Reverse();
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(piece.face);
    // The normal needs surface parameters, which are found by projecting the point onto the face's
    // underlying surface.
    GeomAPI_ProjectPointOnSurf projection(point, surface);
    double u, v;
    projection.LowerDistanceParameters(u, v);
    GeomLProp_SLProps properties(surface, u, v, 1, kTouch);
    gp_Vec normal(properties.Normal());
    // The sign depends on the guide and the cut alone, not on how the surface is parametrised, so
    // a height means the same side on both views. A guide along x and a cut along y give a normal
    // towards z.
    return normal.Dot(guide.Crossed(along)) < 0 ? -normal : normal;
  }

  // Also hands out the guide's direction, which NormalAt needs. The plane is located at the
  // guide's point, from which ReferenceIn judges the nearest crossing.
  gp_Pln NormalPlane(int edge, double along, gp_Vec& direction) const {
    gp_Pnt point;
    OnGuide(edge, along, point, direction);
    return gp_Pln(point, gp_Dir(direction));
  }
};

QRVUnFoldedAeroLaw::QRVUnFoldedAeroLaw(const Side& source, const Side& target)
    : _source(std::make_unique<View>(source)), _target(std::make_unique<View>(target)) {}

// Defined here, where View is complete, as the unique pointers need for deleting it.
QRVUnFoldedAeroLaw::~QRVUnFoldedAeroLaw() = default;

QRVUnFoldedAeroLaw::Coordinates QRVUnFoldedAeroLaw::Describe(const QRVMathPoint& point) const {
  return QRV_KERNEL([&] {
    const View& view = *_source;
    // StationOf would answer edge 0 even for an empty guide, and the lookups after it would run
    // out of range.
    if (view.guide.empty()) throw Standard_Failure("the source view has no guide");
    const gp_Pnt p = ToKernel(point);
    BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(p).Vertex(), view.surface);
    const gp_Pnt foot = nearest.PointOnShape2(1);
    // The station is that of the foot, not of the point itself, since it is the foot that has to
    // lie on the cut.
    const auto [edge, along] = view.StationOf(foot);
    gp_Vec direction;
    const gp_Pln plane = view.NormalPlane(edge, along, direction);
    const std::vector<CutPiece> chain = view.Cut(plane, view.ReferenceIn(plane));
    Coordinates coordinates;
    // With equal edge counts, edges correspond one to one and the station is a share of its edge;
    // otherwise it is a share of the whole guide. For lengths 4 and 6, a foot 3 along the second
    // edge has station 0.5 on edge 1, or 0.7 overall. Rebuild must make the same choice.
    const bool byEdges = _source->guide.size() == _target->guide.size();
    coordinates.edge = byEdges ? edge : 0;
    double before = 0;
    for (int i = 0; i < edge; ++i) before += view.guide[i].length;
    coordinates.station = byEdges ? along / view.guide[edge].length : (before + along) / view.GuideLength();
    double width = 0;
    for (const CutPiece& piece : chain) {
      const BRepAdaptor_Curve curve = piece.Curve();
      const double parameter = FootParameter(curve, foot);
      // FootParameter gives a parameter on every piece, so this distance decides whether the foot
      // really lies on this one.
      if (curve.Value(parameter).Distance(foot) <= 10 * kTouch) {
        // The width sums the pieces already passed and the arc within this one: 2 into the second
        // piece, after a first of length 5, is 7.
        coordinates.width = width + std::abs(GCPnts_AbscissaPoint::Length(curve, piece.from, parameter));
        coordinates.height = gp_Vec(foot, p).Dot(view.NormalAt(piece, parameter, direction));
        return coordinates;
      }
      width += piece.length;
    }
    // Also reached when the foot lies on a part of the cut that is not connected to the reference
    // point.
    throw Standard_Failure("the foot of the point is not on the cut of the reference surface");
  }());
}

QRVMathPoint QRVUnFoldedAeroLaw::Rebuild(const Coordinates& coordinates) const {
  return QRV_KERNEL([&] {
    const View& view = *_target;
    if (view.guide.empty()) throw Standard_Failure("the target view has no guide");
    int edge = coordinates.edge;
    double along =
        coordinates.station * (edge < static_cast<int>(view.guide.size()) ? view.guide[edge].length : 0);
    // The share is applied to the target's whole length and walked off edge by edge. Station 0.7
    // on lengths 5, 5 and 10 is 14, which leaves 4 on the third edge. The last edge takes whatever
    // remains, so rounding cannot run past the guide.
    if (_source->guide.size() != view.guide.size()) {
      along = coordinates.station * view.GuideLength();
      for (edge = 0; edge + 1 < static_cast<int>(view.guide.size()) && along > view.guide[edge].length;
           ++edge)
        along -= view.guide[edge].length;
    }
    gp_Vec direction;
    const gp_Pln plane = view.NormalPlane(edge, along, direction);
    const std::vector<CutPiece> chain = view.Cut(plane, view.ReferenceIn(plane));
    if (chain.empty()) throw Standard_Failure("the target's reference surface is not cut at that station");
    double left = coordinates.width;
    for (std::size_t i = 0; i < chain.size(); ++i) {
      const CutPiece& piece = chain[i];
      // The last piece is never skipped. For pieces of 5 and 8 and a width of 15, it receives 10:
      // 8 along the curve and 2 along the tangent.
      if (left > piece.length && i + 1 < chain.size()) {
        left -= piece.length;
        continue;
      }
      // Beyond the last piece, the cut goes on along its end tangent.
      const double within = std::min(left, piece.length);
      const double sense = piece.to < piece.from ? -1 : 1;
      const BRepAdaptor_Curve curve = piece.Curve();
      const double parameter = GCPnts_AbscissaPoint(curve, sense * within, piece.from).Parameter();
      gp_Pnt foot;
      gp_Vec tangent;
      curve.D1(parameter, foot, tangent);
      // The shift is zero while the width ends within the piece. Beyond it, the normal below is
      // still the one at the piece's end.
      foot.Translate(tangent.Normalized() * sense * (left - within));
      return FromKernel(foot.Translated(view.NormalAt(piece, parameter, direction) * coordinates.height));
    }
    return FromKernel(plane.Location());
  }());
}
