// Projection face by face. A point has its feet on each face's surface, along the normals or along the
// direction; an edge is projected onto a plane in closed form, keeping its parameter, and onto other
// surfaces by the kernel along their normals. Along a direction onto a surface that is not a plane, the
// image is where the edge's sweep along the direction meets the surface, in closed form where both are
// analytic. Each image is clipped to its face; the pieces chain into wires across faces, and each connected
// chain is one solution. An edge whose image is one point gives a lone vertex there, unless a wire of the
// result passes through it.
#include "QRVHybProject.h"

#include <ElCLib.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <optional>

#include "QRVCurveClip.h"
#include "QRVDevelopment.h"

namespace {

// Two pieces over the same points, whichever way they run.
bool SamePlace(const QRVPiece& a, const QRVPiece& b) {
  const double tolerance = QRVOperatorResolution();
  const gp_Pnt a0 = a.curve->Value(a.low), a1 = a.curve->Value(a.high);
  const gp_Pnt b0 = b.curve->Value(b.low), b1 = b.curve->Value(b.high);
  const bool ends = (a0.Distance(b0) <= tolerance && a1.Distance(b1) <= tolerance) ||
                    (a0.Distance(b1) <= tolerance && a1.Distance(b0) <= tolerance);
  if (!ends) return false;
  const gp_Pnt middle = a.curve->Value((a.low + a.high) / 2);
  GeomAPI_ProjectPointOnCurve onB(middle, b.curve, b.low, b.high);
  return onB.NbPoints() && onB.LowerDistance() <= tolerance;
}

// The feet of a point on a support's wires, with the cell of the wire each lies on: the points of the
// wires nearest the point locally. Inside an edge, a perpendicular's foot where the distance is least, not
// greatest. At a vertex where edges meet, the vertex when the distance grows into every edge from it, as
// at the corner of a polyline seen from outside it, where no perpendicular reaches either edge. At a free
// end, only a perpendicular's foot: a point past the end has no foot there.
struct FootOnWire {
  QRVMathPoint point;
  double distance;
  QRVCell* carrier;
};

// At a perpendicular's foot of parameter u: whether the distance from the point is least there, from the
// sign of the second derivative of half its square along the curve. A foot at the centre of curvature,
// where it is flat, counts.
bool LeastAt(const Handle(Geom_Curve) & curve, double u, const gp_Pnt& point) {
  gp_Pnt at;
  gp_Vec first, second;
  try {
    curve->D2(u, at, first, second);
  } catch (const Standard_Failure&) {
    return true;
  }
  const double speed = first.SquareMagnitude();
  return speed + gp_Vec(point, at).Dot(second) >= -1e-9 * speed;
}

std::vector<FootOnWire> FeetOnWires(const QRVMathPoint& point, const std::vector<QRVWireEdge>& edges) {
  const double tolerance = QRVOperatorResolution();
  const gp_Pnt target = ToKernel(point);
  std::vector<FootOnWire> feet;
  const auto add = [&](const QRVMathPoint& foot, QRVCell& carrier) {
    for (const FootOnWire& other : feet)
      if (other.point.DistanceTo(foot) <= tolerance) return;
    feet.push_back({foot, point.DistanceTo(foot), &carrier});
  };
  // How the distance runs from an end of an edge into the edge.
  struct EdgeEnd {
    QRVVertex* vertex;  // null when no vertex of the edge lies there
    QRVEdge* edge;
    gp_Pnt at;
    bool perpendicular;  // neither growing nor falling
    bool least;          // growing, or least there along the edge
  };
  std::vector<EdgeEnd> ends;
  for (const QRVWireEdge& wireEdge : edges) {
    QRVEdge& edge = *wireEdge.edge;
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
    const gp_Pnt lowPoint = curve->Value(low), highPoint = curve->Value(high);
    GeomAPI_ProjectPointOnCurve projection(target, curve, low, high);
    for (int i = 1; i <= projection.NbPoints(); ++i) {
      const gp_Pnt foot = projection.Point(i);
      // The ends are judged below, with the other edges at their vertices.
      if (foot.Distance(lowPoint) <= tolerance || foot.Distance(highPoint) <= tolerance) continue;
      if (LeastAt(curve, projection.Parameter(i), target)) add(FromKernel(foot), edge);
    }
    for (const double end : {low, high}) {
      gp_Pnt at;
      gp_Vec into;
      curve->D1(end, at, into);
      if (end == high) into.Reverse();
      const double rise = gp_Vec(target, at).Dot(into);
      const bool perpendicular = std::abs(rise) <= tolerance * into.Magnitude();
      QRVVertex* vertex = nullptr;
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* candidate = edge.GetVertex(side);
            candidate && ToKernel(candidate->GetMathPoint()).Distance(at) <= tolerance)
          vertex = candidate;
      ends.push_back(
          {vertex, &edge, at, perpendicular, perpendicular ? LeastAt(curve, end, target) : rise > 0});
    }
  }
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const EdgeEnd& end = ends[i];
    bool seen = false, least = true;
    int count = 0;
    for (std::size_t j = 0; j < ends.size(); ++j) {
      const bool same = j == i || (end.vertex && ends[j].vertex == end.vertex);
      if (!same) continue;
      seen = seen || j < i;
      least = least && ends[j].least;
      ++count;
    }
    if (seen || !least || (count == 1 && !end.perpendicular)) continue;
    add(FromKernel(end.at), end.vertex ? static_cast<QRVCell&>(*end.vertex) : *end.edge);
  }
  return feet;
}

// Samples along a piece when its distance to its source is measured.
constexpr int DistanceSamples = 8;

struct Foot {
  QRVMathPoint point;
  double distance;
  QRVCell* source;
  QRVFace* face;
};

struct Image {
  QRVPiece piece;
  QRVWireEdge source;
  double distance = 0;
};

class Projector {
 public:
  Projector(const std::vector<QRVSupportFace>& faces, const QRVMathDirection* direction)
      : _faces(faces), _direction(direction) {}

  std::vector<Foot> FeetOf(QRVVertex& vertex) const {
    std::vector<Foot> feet;
    const QRVMathPoint point = vertex.GetMathPoint();
    for (const QRVSupportFace& face : _faces) {
      const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
      std::vector<QRVMathPoint> found;
      if (_direction) {
        GeomAPI_IntCS inter(new Geom_Line(ToKernel(point), ToKernelDir(*_direction)), surface);
        for (int i = 1; inter.IsDone() && i <= inter.NbPoints(); ++i)
          found.push_back(FromKernel(inter.Point(i)));
      } else {
        GeomAPI_ProjectPointOnSurf projection(ToKernel(point), surface);
        for (int i = 1; i <= projection.NbPoints(); ++i) found.push_back(FromKernel(projection.Point(i)));
        if (found.empty() && face.SurfaceDistance(point) <= QRVOperatorResolution()) found.push_back(point);
      }
      for (const QRVMathPoint& foot : found) {
        if (!face.Holds(foot)) continue;
        const bool known = std::any_of(feet.begin(), feet.end(), [&](const Foot& other) {
          return other.point.DistanceTo(foot) <= QRVOperatorResolution();
        });
        if (!known) feet.push_back({foot, point.DistanceTo(foot), &vertex, &face.Face()});
      }
    }
    return feet;
  }

  // A projected curve with its range; the sense is -1 when it runs against its source. Each end of the
  // range is where the source's end goes, or where the range only covers a face's box.
  struct Projection : QRVSpan<Geom_Curve> {
    short sense = 1;
    QRVRangeEnds lowEnd = QRVRangeEnds::Own, highEnd = QRVRangeEnds::Own;
  };

  // The images of the edge on each face, or the points to which it projects whole.
  std::vector<Image> ImagesOf(const QRVWireEdge& source, std::vector<Foot>& points) const {
    std::vector<Image> images;
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*source.edge, low, high);
    for (const QRVSupportFace& face : _faces) {
      if (const auto point = WholeOnto(curve, low, high, face)) {
        points.push_back({*point, QRVMathInfinite, source.edge, &face.Face()});
        for (const double t : {low, (low + high) / 2, high})
          points.back().distance =
              std::min(points.back().distance, FromKernel(curve->Value(t)).DistanceTo(*point));
        continue;
      }
      for (const Projection& projected : Projected(curve, low, high, face)) {
        QRVCutCurve cut = QRVClipToFaces(projected.curve, projected.from, projected.to, {&face},
                                         projected.lowEnd, projected.highEnd);
        JoinRunsOnOneCell(cut);
        for (const QRVStretch& stretch : cut.stretches) {
          // A curve that leaves the face projects onto it near one point only there: no edge.
          if (QRVWithinResolutionOfStart(cut.curve, stretch.low, stretch.high)) continue;
          QRVPiece piece{cut.curve,
                         stretch.low,
                         stretch.high,
                         static_cast<short>(source.edge->GetSign() * source.sign * projected.sense),
                         1,
                         {source.edge, &face.Face()},
                         {}};
          // On an edge shared by two faces, both faces give the same stretch: it is one image, on the
          // exact curve when one of them is.
          const auto known = std::find_if(images.begin(), images.end(),
                                          [&](const Image& other) { return SamePlace(other.piece, piece); });
          if (known != images.end()) {
            if (!IsExact(known->piece.curve) && IsExact(piece.curve)) known->piece = piece;
            continue;
          }
          images.push_back({piece, source, DistanceToSource(piece, curve, low, high)});
        }
      }
    }
    return images;
  }

 private:
  // The stretches of one cut curve meet where the curve crosses a border of the face, or touches one, or
  // where the kernel gives one point of a stretch along a border as a crossing (a curve that runs along
  // an edge which is not its own kind of curve, so that the two are not known to be parallel). A joint
  // of two stretches that lie on the very cells on which the joint point lies, which is not a vertex, is
  // none of the first two: there the image runs on, and it is one stretch.
  void JoinRunsOnOneCell(QRVCutCurve& cut) const {
    const auto sorted = [](std::vector<QRVCell*> cells) {
      std::sort(cells.begin(), cells.end());
      return cells;
    };
    std::vector<QRVStretch> joined;
    std::vector<QRVCell*> lastCarriers;
    for (const QRVStretch& stretch : cut.stretches) {
      std::vector<QRVCell*> carriers =
          sorted(QRVStretchCarriers(cut.curve, stretch.low, stretch.high, _faces));
      if (!joined.empty() && joined.back().high == stretch.low && carriers == lastCarriers) {
        const std::vector<QRVCell*> atJoint =
            sorted(QRVLowestCarriers(FromKernel(cut.curve->Value(stretch.low)), _faces));
        if (atJoint == carriers) {
          joined.back().high = stretch.high;
          continue;
        }
      }
      joined.push_back(stretch);
      lastCarriers = std::move(carriers);
    }
    cut.stretches = std::move(joined);
  }

  static bool IsExact(const Handle(Geom_Curve) & curve) {
    const GeomAbs_CurveType type = GeomAdaptor_Curve(curve).GetType();
    return type == GeomAbs_Line || type == GeomAbs_Circle || type == GeomAbs_Ellipse;
  }

  // Along the normals onto a cylinder, a line parallel to its axis goes to the ruling beneath it and a
  // circle about its axis to the circle of the cylinder's radius in its plane, both keeping their
  // parameters; none for any other curve, or one on the axis.
  static std::optional<Projection> OntoCylinder(const Handle(Geom_Curve) & curve, double low, double high,
                                                const gp_Cylinder& cylinder) {
    const gp_Ax1 axis = cylinder.Axis();
    const gp_Lin axisLine(axis);
    const GeomAdaptor_Curve source(curve);
    if (source.GetType() == GeomAbs_Line) {
      const gp_Lin line = source.Line();
      if (!line.Direction().IsParallel(axis.Direction(), 1e-12)) return std::nullopt;
      const gp_Pnt origin = line.Location();
      const gp_Pnt foot = ElCLib::Value(ElCLib::Parameter(axisLine, origin), axisLine);
      const gp_Vec radial(foot, origin);
      if (radial.Magnitude() <= QRVOperatorResolution()) return std::nullopt;
      const gp_Pnt onCylinder = foot.Translated(radial.Normalized() * cylinder.Radius());
      return Projection{{new Geom_Line(onCylinder, line.Direction()), low, high}, 1};
    }
    if (source.GetType() == GeomAbs_Circle) {
      const gp_Circ circle = source.Circle();
      if (!circle.Axis().Direction().IsParallel(axis.Direction(), 1e-12) ||
          axisLine.Distance(circle.Location()) > QRVOperatorResolution() ||
          circle.Radius() <= QRVOperatorResolution())
        return std::nullopt;
      gp_Circ image = circle;
      image.SetRadius(cylinder.Radius());
      return Projection{{new Geom_Circle(image), low, high}, 1};
    }
    if (source.GetType() == GeomAbs_Ellipse)
      return EllipseOntoCylinder(source.Ellipse(), low, high, cylinder);
    return std::nullopt;
  }

  // An ellipse that is a plane section of a cylinder coaxial with the target (its centre on the axis, its
  // minor axis across it and every point at the minor radius from it) goes, point by point along the
  // radii, to the section of the target by another plane through its centre: the axial part of its
  // semi-axes stays, their radial part scales to the target's radius, and the parameter is kept. The
  // image is the same point (u, v) of the coaxial cylinder, as the change of parameters between coaxial
  // cylinders carries it. None for an ellipse on no such cylinder.
  static std::optional<Projection> EllipseOntoCylinder(const gp_Elips& ellipse, double low, double high,
                                                       const gp_Cylinder& cylinder) {
    const gp_Ax1 axis = cylinder.Axis();
    const gp_Lin axisLine(axis);
    const gp_Vec along(axis.Direction());
    const double radius = ellipse.MinorRadius();
    if (radius <= QRVOperatorResolution() ||
        axisLine.Distance(ellipse.Location()) > QRVOperatorResolution() ||
        std::abs(gp_Vec(ellipse.YAxis().Direction()).Dot(along)) > 1e-12)
      return std::nullopt;
    const gp_Vec major = gp_Vec(ellipse.XAxis().Direction()) * ellipse.MajorRadius();
    const gp_Vec axial = along * major.Dot(along);
    const gp_Vec radial = major - axial;
    if (std::abs(radial.Magnitude() - radius) > QRVOperatorResolution() * 1e-3) return std::nullopt;
    const double scale = cylinder.Radius() / radius;
    const gp_Vec imageMajor = radial * scale + axial;
    const gp_Dir x(imageMajor), y = ellipse.YAxis().Direction();
    const gp_Ax2 frame(ellipse.Location(), x.Crossed(y), x);
    const double imageMinor = cylinder.Radius();
    if (imageMajor.Magnitude() - imageMinor <= gp::Resolution()) {
      // A section across the axis: a circle about it, whose parameter is that of the ellipse.
      return Projection{{new Geom_Circle(gp_Circ(frame, imageMinor)), low, high}, 1};
    }
    return Projection{{new Geom_Ellipse(gp_Elips(frame, imageMajor.Magnitude(), imageMinor)), low, high}, 1};
  }

  // The foot of a point on the face's surface, along the direction or the nearest normal one; none when
  // there is none.
  std::optional<QRVMathPoint> FootOf(const gp_Pnt& point, const QRVSupportFace& face) const {
    const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
    if (_direction) {
      GeomAPI_IntCS inter(new Geom_Line(point, ToKernelDir(*_direction)), surface);
      std::optional<QRVMathPoint> nearest;
      for (int i = 1; inter.IsDone() && i <= inter.NbPoints(); ++i)
        if (!nearest ||
            FromKernel(inter.Point(i)).DistanceTo(FromKernel(point)) < nearest->DistanceTo(FromKernel(point)))
          nearest = FromKernel(inter.Point(i));
      return nearest;
    }
    GeomAPI_ProjectPointOnSurf projection(point, surface);
    if (projection.NbPoints() == 0) return std::nullopt;
    return FromKernel(projection.NearestPoint());
  }

  // The one point of the face to which the whole stretch projects, if it does.
  std::optional<QRVMathPoint> WholeOnto(const Handle(Geom_Curve) & curve, double low, double high,
                                        const QRVSupportFace& face) const {
    std::optional<QRVMathPoint> image;
    for (const double t : {low, (low + low + high) / 3, (low + high + high) / 3, high}) {
      const auto foot = FootOf(curve->Value(t), face);
      if (!foot || (image && image->DistanceTo(*foot) > QRVOperatorResolution())) return std::nullopt;
      image = foot;
    }
    if (!face.Holds(*image)) return std::nullopt;
    return image;
  }

  // A line that is not parallel to the plane would come back as a spline of another range if its
  // parametrisation were kept: its image is the line through the images of its ends, run the same way. A
  // line along the projection has none (its points project whole).
  static std::vector<Projection> OntoPlane(const gp_Lin& line, double low, double high, const gp_Pln& plane,
                                           const gp_Dir& along) {
    const gp_Dir normal = plane.Axis().Direction();
    const auto image = [&](double t) {
      const gp_Pnt point = ElCLib::Value(t, line);
      const double height = gp_Vec(plane.Location(), point).Dot(normal) / along.Dot(normal);
      return point.Translated(-height * gp_Vec(along));
    };
    const gp_Pnt from = image(low), to = image(high);
    if (from.Distance(to) <= gp::Resolution()) return {};
    return {{{new Geom_Line(from, gp_Dir(gp_Vec(from, to))), 0, from.Distance(to)}, 1}};
  }

  // The images of the curve on the face's surface; none when there is none.
  std::vector<Projection> Projected(const Handle(Geom_Curve) & curve, double low, double high,
                                    const QRVSupportFace& face) const {
    const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
    const GeomAdaptor_Surface adaptor(surface);
    if (adaptor.GetType() == GeomAbs_Plane) {
      const Handle(Geom_Plane) plane = new Geom_Plane(adaptor.Plane());
      const gp_Dir along = _direction ? ToKernelDir(*_direction) : adaptor.Plane().Axis().Direction();
      if (std::abs(along.Dot(adaptor.Plane().Axis().Direction())) < 1e-12) return {};
      if (const GeomAdaptor_Curve source(curve); source.GetType() == GeomAbs_Line)
        return OntoPlane(source.Line(), low, high, adaptor.Plane(), along);
      const Handle(Geom_Curve) image = QRVUntrimmed(GeomProjLib::ProjectOnPlane(curve, plane, along, true));
      return {{{image, low, high}, 1}};
    }
    if (_direction) return AlongDirection(curve, low, high, face);
    if (adaptor.GetType() == GeomAbs_Cylinder)
      if (const auto exact = OntoCylinder(curve, low, high, adaptor.Cylinder())) return {*exact};
    Handle(Geom_Curve) image = GeomProjLib::Project(new Geom_TrimmedCurve(curve, low, high), surface);
    if (image.IsNull()) return {};
    return {{{image, image->FirstParameter(), image->LastParameter()}, 1}};
  }

  // Where the sweep of the stretch along the direction meets the surface: a plane for a line, so that
  // lines, conics and surfaces of revolution meet in closed form. The curves of that meeting are cut where
  // they pass the lines through the stretch's ends along the direction, and kept where the line through
  // their middle meets the stretch.
  std::vector<Projection> AlongDirection(const Handle(Geom_Curve) & curve, double low, double high,
                                         const QRVSupportFace& face) const {
    const Handle(Geom_Surface)& surface = face.Face().GetSurface()->Kernel().surface;
    const gp_Dir along = ToKernelDir(*_direction);
    Handle(Geom_Surface) exact = new Geom_SurfaceOfLinearExtrusion(curve, along);
    if (const auto line = Handle(Geom_Line)::DownCast(curve)) {
      if (line->Lin().Direction().IsParallel(along, 1e-12)) return {};
      exact = new Geom_Plane(
          gp_Ax3(line->Lin().Location(), line->Lin().Direction().Crossed(along), line->Lin().Direction()));
    }
    GeomAPI_IntSS meeting(exact, surface, QRVOperatorResolution() / 10);
    if (!meeting.IsDone()) return {};
    // Every point where the lines through the ends meet the surface cuts.
    std::vector<gp_Pnt> ends;
    for (const double t : {low, high}) {
      GeomAPI_IntCS inter(new Geom_Line(curve->Value(t), along), surface);
      for (int i = 1; inter.IsDone() && i <= inter.NbPoints(); ++i) ends.push_back(inter.Point(i));
    }
    std::vector<Projection> images;
    for (int i = 1; i <= meeting.NbLines(); ++i) {
      const Handle(Geom_Curve) image = QRVUntrimmed(meeting.Line(i));
      double from = 0, to = 0;
      QRVRangeOver(image, face.Box(), from, to);
      std::vector<double> cuts{from, to};
      for (const gp_Pnt& end : ends) {
        GeomAPI_ProjectPointOnCurve onImage(end, image, from, to);
        for (int k = 1; k <= onImage.NbPoints(); ++k)
          if (onImage.Distance(k) <= QRVOperatorResolution()) cuts.push_back(onImage.Parameter(k));
      }
      std::sort(cuts.begin(), cuts.end());
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double middle = (cuts[k] + cuts[k + 1]) / 2;
        const auto source = BackOnto(image->Value(middle), curve, low, high);
        if (!source) continue;
        // The image runs with its source when a step along it goes back to a step along the source.
        const auto ahead = BackOnto(image->Value(middle + 1e-3 * (cuts[k + 1] - cuts[k])), curve, low, high);
        // The first and the last piece end on a bound of the range on one side, on a cut on the other.
        images.push_back({{image, cuts[k], cuts[k + 1]},
                          short(!ahead || *ahead >= *source ? 1 : -1),
                          k == 0 ? QRVRangeEnds::Bounds : QRVRangeEnds::Own,
                          k + 2 == cuts.size() ? QRVRangeEnds::Bounds : QRVRangeEnds::Own});
      }
    }
    return images;
  }

  // The parameter of the stretch where the line through the point along the direction meets it, if it does.
  std::optional<double> BackOnto(const gp_Pnt& point, const Handle(Geom_Curve) & curve, double low,
                                 double high) const {
    const double reach = QRVGetDefaultTolerance().GetModelSize();
    GeomAPI_ExtremaCurveCurve extrema(new Geom_Line(point, ToKernelDir(*_direction)), curve, -reach, reach,
                                      low, high);
    for (int i = 1; i <= extrema.NbExtrema(); ++i)
      if (extrema.Distance(i) <= QRVOperatorResolution()) {
        double onLine = 0, onCurve = 0;
        extrema.Parameters(i, onLine, onCurve);
        return onCurve;
      }
    return std::nullopt;
  }

  static double DistanceToSource(const QRVPiece& piece, const Handle(Geom_Curve) & source, double low,
                                 double high) {
    double nearest = QRVMathInfinite;
    for (int i = 0; i <= DistanceSamples; ++i) {
      const gp_Pnt point = piece.curve->Value(piece.low + (piece.high - piece.low) * i / DistanceSamples);
      GeomAPI_ProjectPointOnCurve feet(point, source, low, high);
      if (feet.NbPoints() > 0) nearest = std::min(nearest, feet.LowerDistance());
      nearest = std::min({nearest, point.Distance(source->Value(low)), point.Distance(source->Value(high))});
    }
    return nearest;
  }

  const std::vector<QRVSupportFace>& _faces;
  const QRVMathDirection* _direction;
};

// A part of the input keeps only its nearest image: an image goes when a nearer one comes from the same
// edge over the same stretch of it.
void KeepNearest(std::vector<Image>& images) {
  const auto sourceRange = [](const Image& image) {
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*image.source.edge, low, high);
    GeomAPI_ProjectPointOnCurve a(image.piece.curve->Value(image.piece.low), curve, low, high);
    GeomAPI_ProjectPointOnCurve b(image.piece.curve->Value(image.piece.high), curve, low, high);
    const double pa = a.NbPoints() ? a.LowerDistanceParameter() : low,
                 pb = b.NbPoints() ? b.LowerDistanceParameter() : high;
    return std::pair{std::min(pa, pb), std::max(pa, pb)};
  };
  std::vector<bool> dropped(images.size(), false);
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = 0; j < images.size(); ++j) {
      if (i == j || images[i].source.edge != images[j].source.edge) continue;
      if (images[j].distance + QRVOperatorResolution() >= images[i].distance) continue;
      const auto [li, hi] = sourceRange(images[i]);
      const auto [lj, hj] = sourceRange(images[j]);
      if (std::min(hi, hj) - std::max(li, lj) > 1e-9) dropped[i] = true;
    }
  std::vector<Image> kept;
  for (std::size_t i = 0; i < images.size(); ++i)
    if (!dropped[i]) kept.push_back(images[i]);
  images = std::move(kept);
}
}  // namespace

QRVHybProject::QRVHybProject(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                             QRVBody* support, const QRVMathDirection* direction)
    : QRVTopOperator(factory, topData), _body(body), _support(support) {
  if (direction) _hasDirection = true, _direction = *direction;
  AddInputBody(body);
  AddInputObject(support, Referred);
}

void QRVHybProject::SetMaxDistanceValue(double distance) { _maxDistance = distance; }
void QRVHybProject::SetCoveredFaces(const QRVListPtrQRVFace& faces) { _covered = faces; }

double QRVHybProject::GetDistance(int domain) const {
  return domain >= 1 && domain <= static_cast<int>(_distances.size()) ? _distances[domain - 1]
                                                                      : QRVMathInfinite;
}

int QRVHybProject::RunOperator() {
  SetResult(nullptr);
  _distances.clear();
  if (!_body || !_support || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_support);
  if (!_covered.IsEmpty())
    std::erase_if(faces, [&](const QRVSupportFace& face) { return !_covered.Contains(&face.Face()); });
  // A support without faces takes points on its wires, along the perpendiculars only.
  const std::vector<QRVWireEdge> supportWires =
      faces.empty() && !_hasDirection ? QRVWireEdgesOf(*_support) : std::vector<QRVWireEdge>{};
  if (faces.empty() && supportWires.empty()) return 0;

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  struct Solution {
    QRVDomain* domain;
    double distance;
  };
  std::vector<Solution> solutions;
  QRV_KERNEL([&] {
    const Projector projector(faces, _hasDirection ? &_direction : nullptr);
    // A lone vertex at a foot, created from its source and its carriers.
    const auto addLoneVertex = [&](const Foot& foot) {
      QRVVertex* image = builder.Body().CreateVertex(foot.point);
      solutions.push_back({builder.AddLoneVertex(*image), foot.distance});
      const std::vector<QRVCell*> carriers = QRVLowestCarriers(foot.point, faces);
      QRVResultBuilder::Link(*image, carriers);
      std::vector<QRVCell*> parents{foot.source};
      parents.insert(parents.end(), carriers.begin(), carriers.end());
      journal.Created(QRVObjectsOf(parents), image);
    };
    for (QRVVertex* vertex : QRVLoneVerticesOf(*_body)) {
      for (const Foot& foot : projector.FeetOf(*vertex)) addLoneVertex(foot);
      for (const FootOnWire& foot : FeetOnWires(vertex->GetMathPoint(), supportWires)) {
        QRVVertex* image = builder.Body().CreateVertex(foot.point);
        solutions.push_back({builder.AddLoneVertex(*image), foot.distance});
        QRVResultBuilder::Link(*image, {foot.carrier});
        journal.Created(QRVObjectsOf({vertex, foot.carrier}), image);
      }
    }

    std::vector<Image> images;
    std::vector<Foot> points;
    for (const QRVWireEdge& source : QRVWireEdgesOf(*_body)) {
      const std::vector<Image> found = projector.ImagesOf(source, points);
      images.insert(images.end(), found.begin(), found.end());
    }
    if (_nearestOnly) KeepNearest(images);
    std::vector<QRVPiece> pieces;
    for (const Image& image : images) pieces.push_back(image.piece);
    for (const auto& chain : builder.AddWires(pieces)) {
      double distance = QRVMathInfinite;
      for (std::size_t k = 0; k < chain.edges.size(); ++k) {
        const Image& image = images[chain.pieces[k]];
        distance = std::min(distance, image.distance);
        const std::vector<QRVCell*> carriers =
            QRVStretchCarriers(image.piece.curve, image.piece.low, image.piece.high, faces);
        QRVResultBuilder::Link(*chain.edges[k], carriers);
        std::vector<QRVCell*> parents{image.source.edge};
        parents.insert(parents.end(), carriers.begin(), carriers.end());
        journal.Created(QRVObjectsOf(parents), chain.edges[k]);
      }
      for (QRVCell* cell : chain.wire->GetAllCells(0))
        QRVResultBuilder::Link(*cell,
                               QRVLowestCarriers(static_cast<QRVVertex*>(cell)->GetMathPoint(), faces));
      QRVVertex *start = nullptr, *end = nullptr;
      chain.wire->GetExtremities(start, end);
      for (QRVVertex* extremity : {start, end}) {
        if (!extremity) continue;
        // The image of an end of its source edge comes from that vertex, any other end from the edge.
        const Image& image = images[chain.pieces[extremity == start ? 0 : chain.pieces.size() - 1]];
        QRVCell* origin = image.source.edge;
        for (const int side : {1, -1})
          if (QRVVertex* vertex = image.source.edge->GetVertex(side);
              vertex &&
              (_hasDirection ? ((extremity->GetMathPoint() - vertex->GetMathPoint()) ^ _direction).Norm() <=
                                   QRVOperatorResolution()
                             : std::abs(vertex->GetMathPoint().DistanceTo(extremity->GetMathPoint()) -
                                        image.distance) <= QRVOperatorResolution()))
            origin = vertex;
        std::vector<QRVCell*> parents{origin};
        const QRVList<QRVCell*> carriers = extremity->GetAllCarriers();
        parents.insert(parents.end(), carriers.begin(), carriers.end());
        journal.Created(QRVObjectsOf(parents), extremity);
      }
      solutions.push_back({chain.wire, distance});
    }
    // A point to which an edge projects whole, once, where no wire of the result passes.
    const QRVList<QRVCell*> onWires = builder.Body().GetAllCells(0);
    std::vector<QRVMathPoint> taken;
    for (QRVCell* cell : onWires) taken.push_back(static_cast<QRVVertex*>(cell)->GetMathPoint());
    for (const Foot& point : points) {
      if (std::any_of(taken.begin(), taken.end(), [&](const QRVMathPoint& other) {
            return other.DistanceTo(point.point) <= QRVOperatorResolution();
          }))
        continue;
      taken.push_back(point.point);
      addLoneVertex(point);
    }
    return 0;
  }());

  // Nearest first, and nothing farther than the maximum.
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const Solution& a, const Solution& b) { return a.distance < b.distance; });
  for (const Solution& solution : solutions) builder.Body().RemoveDomain(*solution.domain);
  for (const Solution& solution : solutions) {
    if (_maxDistance >= 0 && solution.distance > _maxDistance + QRVOperatorResolution()) continue;
    builder.Body().AddDomain(*solution.domain);
    _distances.push_back(solution.distance);
  }
  QRVBody* result = builder.Finish(GetFreezeMode());
  if (result) journal.Commit();
  SetResult(result);
  return 0;
}

QRVHybProject* QRVCreateTopProject(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                   QRVBody* support, const QRVMathDirection* direction) {
  return new QRVHybProject(factory, topData, body, support, direction);
}

QRVHybProject* QRVCreateTopSmartProject(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                        QRVBody* support, const QRVMathDirection* direction) {
  auto* project = new QRVHybProject(factory, topData, body, support, direction);
  project->SetNearestImageOnly(1);
  return project;
}

QRVHybProject* QRVCreateTopEuclideanProjection(QRVGeoFactory* factory, const QRVTopData* topData,
                                               QRVBody* body, QRVBody* support,
                                               const QRVMathDirection* direction) {
  return QRVCreateTopSmartProject(factory, topData, body, support, direction);
}
