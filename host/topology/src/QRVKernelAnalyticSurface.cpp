// Surfaces that are really planes, cylinders or cones, whatever the kernel made them as: splines,
// extrusions, revolutions. A plane is fitted to a grid of samples. A cylinder or cone is straight in one
// direction of its parameters and round in the other: its iso-curve through the middle is a line and its
// two end sections are circles on one axis, of equal radii for a cylinder. Each candidate must then pass
// within the tolerance of the whole grid.
#include <ElSLib.hxx>
#include <GProp_PEquation.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <cmath>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <optional>
#include <type_traits>
#include <vector>

#include "QRVKernelAnalytic.h"

namespace {
// Intervals of the grid in each direction: a bump of a spline spans several of them.
constexpr int kGrid = 8;
// Two section normals closer than this angle are one axis.
constexpr double kAxisAngle = 1e-6;

using Points = std::vector<gp_Pnt>;

Points Grid(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range) {
  Points points;
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 0; j <= kGrid; ++j)
      points.push_back(surface->Value(range.u0 + (range.u1 - range.u0) * i / kGrid,
                                      range.v0 + (range.v1 - range.v0) * j / kGrid));
  return points;
}

// Within the tolerance of its foot on the analytic form, found in closed form.
template <class Form>
bool AllOn(const Points& points, const Form& form, double tolerance) {
  for (const gp_Pnt& p : points) {
    double u, v;
    ElSLib::Parameters(form, p, u, v);
    if (ElSLib::Value(u, v, form).Distance(p) > tolerance) return false;
  }
  return true;
}

gp_Vec NormalAt(const Handle(Geom_Surface) & surface, double u, double v) {
  gp_Pnt point;
  gp_Vec du, dv;
  surface->D1(u, v, point, du, dv);
  return du.Crossed(dv);
}

// The natural normal of the surface at the middle of the range, and the point there.
std::pair<gp_Pnt, gp_Vec> Middle(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range) {
  const double u = (range.u0 + range.u1) / 2, v = (range.v0 + range.v1) / 2;
  return {surface->Value(u, v), NormalAt(surface, u, v)};
}

// The plane keeps the natural normal of the surface, so that a face on it keeps its side.
Handle(Geom_Surface) PlaneThrough(const Points& grid, const Handle(Geom_Surface) & surface,
                                  const QRVKernelUVRange& range, double tolerance) {
  TColgp_Array1OfPnt array(1, static_cast<int>(grid.size()));
  for (std::size_t i = 0; i < grid.size(); ++i) array(static_cast<int>(i) + 1) = grid[i];
  const GProp_PEquation equation(array, tolerance);
  if (!equation.IsPlanar()) return nullptr;
  const gp_Pln& plane = equation.Plane();
  if (!AllOn(grid, plane, tolerance)) return nullptr;
  const gp_Dir normal = Middle(surface, range).second.Dot(gp_Vec(plane.Axis().Direction())) < 0
                            ? plane.Axis().Direction().Reversed()
                            : plane.Axis().Direction();
  return new Geom_Plane(gp_Ax3(plane.Location(), normal));
}

// The straight iso-curve through the middle and the two end sections across it.
struct Sections {
  gp_Circ start, end;
  gp_Pnt startPoint, endPoint;  // where the first section begins and ends
};

std::optional<gp_Circ> CircleOf(const Handle(Geom_Curve) & curve, double first, double last,
                                double tolerance) {
  const auto circle = Handle(Geom_Circle)::DownCast(QRVRecogniseCurve(curve, first, last, tolerance));
  if (circle.IsNull()) return std::nullopt;
  return circle->Circ();
}

// Straight along v (sections along u at v0 and v1), or else straight along u.
std::optional<Sections> SectionsOf(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& r,
                                   double tolerance) {
  for (const bool straightInV : {true, false}) {
    const double middle = straightInV ? (r.u0 + r.u1) / 2 : (r.v0 + r.v1) / 2;
    const Handle(Geom_Curve) iso = straightInV ? surface->UIso(middle) : surface->VIso(middle);
    const Handle(Geom_Curve) line =
        QRVRecogniseCurve(iso, straightInV ? r.v0 : r.u0, straightInV ? r.v1 : r.u1, tolerance);
    if (line.IsNull() || !line->IsKind(STANDARD_TYPE(Geom_Line))) continue;
    const double low = straightInV ? r.u0 : r.v0, high = straightInV ? r.u1 : r.v1;
    const auto section = [&](double at) { return straightInV ? surface->VIso(at) : surface->UIso(at); };
    const double at0 = straightInV ? r.v0 : r.u0, at1 = straightInV ? r.v1 : r.u1;
    const auto start = CircleOf(section(at0), low, high, tolerance);
    const auto end = CircleOf(section(at1), low, high, tolerance);
    if (start && end) return Sections{*start, *end, section(at0)->Value(low), section(at0)->Value(high)};
  }
  return std::nullopt;
}

// The axis frame of the sections: the circles run counter-clockwise about it from its first direction,
// which lies at the start of the first section.
gp_Ax3 SectionFrame(const Sections& sections) {
  return gp_Ax3(sections.start.Location(), sections.start.Axis().Direction(),
                gp_Dir(gp_Vec(sections.start.Location(), sections.startPoint)));
}

// A frame of the other hand reverses the natural normal. It starts at the end of the first section, so
// that the range still maps onto angles from 0.
gp_Ax3 ReversedFrame(const Sections& sections) {
  gp_Ax3 frame(sections.start.Location(), sections.start.Axis().Direction(),
               gp_Dir(gp_Vec(sections.start.Location(), sections.endPoint)));
  frame.YReverse();
  return frame;
}

template <class Form>
Handle(Geom_Surface) Oriented(const Sections& sections, const Handle(Geom_Surface) & surface,
                              const QRVKernelUVRange& range, const auto& make) {
  Form form = make(SectionFrame(sections));
  const auto [point, normal] = Middle(surface, range);
  double u, v;
  ElSLib::Parameters(form, point, u, v);
  gp_Pnt foot;
  gp_Vec du, dv;
  ElSLib::D1(u, v, form, foot, du, dv);
  if (du.Crossed(dv).Dot(normal) < 0) form = make(ReversedFrame(sections));
  if constexpr (std::is_same_v<Form, gp_Cylinder>)
    return new Geom_CylindricalSurface(form);
  else
    return new Geom_ConicalSurface(form);
}

Handle(Geom_Surface) TurnedThrough(const Points& grid, const Handle(Geom_Surface) & surface,
                                   const QRVKernelUVRange& range, double tolerance) {
  const auto sections = SectionsOf(surface, range, tolerance);
  if (!sections) return nullptr;
  const gp_Circ& start = sections->start;
  const gp_Circ& end = sections->end;
  const gp_Dir axis = start.Axis().Direction();
  if (!end.Axis().Direction().IsParallel(axis, kAxisAngle)) return nullptr;
  if (gp_Lin(start.Location(), axis).Distance(end.Location()) > tolerance) return nullptr;
  const double height = gp_Vec(start.Location(), end.Location()).Dot(gp_Vec(axis));
  if (std::abs(start.Radius() - end.Radius()) <= tolerance) {
    const double radius = (start.Radius() + end.Radius()) / 2;
    const gp_Cylinder candidate(SectionFrame(*sections), radius);
    if (!AllOn(grid, candidate, tolerance)) return nullptr;
    return Oriented<gp_Cylinder>(*sections, surface, range,
                                 [&](const gp_Ax3& frame) { return gp_Cylinder(frame, radius); });
  }
  if (std::abs(height) <= tolerance) return nullptr;
  // The radius grows by tan(semi-angle) along the axis.
  const double semiAngle = std::atan((end.Radius() - start.Radius()) / height);
  const auto cone = [&](const gp_Ax3& frame) { return gp_Cone(frame, semiAngle, start.Radius()); };
  if (!AllOn(grid, cone(SectionFrame(*sections)), tolerance)) return nullptr;
  return Oriented<gp_Cone>(*sections, surface, range, cone);
}

bool IsAnalytic(const Handle(Geom_Surface) & surface) {
  return surface->IsKind(STANDARD_TYPE(Geom_Plane)) ||
         surface->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) ||
         surface->IsKind(STANDARD_TYPE(Geom_ConicalSurface));
}
}  // namespace

Handle(Geom_Surface) QRVRecogniseSurface(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range,
                                         double tolerance) {
  if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    return QRVRecogniseSurface(trimmed->BasisSurface(), range, tolerance);
  if (IsAnalytic(surface)) return surface;
  const Points grid = Grid(surface, range);
  if (Handle(Geom_Surface) plane = PlaneThrough(grid, surface, range, tolerance); !plane.IsNull())
    return plane;
  return TurnedThrough(grid, surface, range, tolerance);
}

Handle(Geom_Surface) QRVAnalyticSurface(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range,
                                        double tolerance) {
  const Handle(Geom_Surface) found = QRVRecogniseSurface(surface, range, tolerance);
  return found.IsNull() ? surface : found;
}

Handle(Geom_Surface) QRVAnalyticSurface(const Handle(Geom_Surface) & surface, double tolerance) {
  QRVKernelUVRange bounds;
  surface->Bounds(bounds.u0, bounds.u1, bounds.v0, bounds.v1);
  const Handle(Geom_Surface) found = QRVRecogniseSurface(surface, bounds, tolerance);
  return !found.IsNull() && found->IsKind(STANDARD_TYPE(Geom_Plane)) ? found : surface;
}
