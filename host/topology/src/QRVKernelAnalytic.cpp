// Curves that are really lines, circles or ellipses. A curve is sampled over its range; the candidate
// is fitted to a few samples and must then pass within the tolerance of every sample and of the points
// half way between them, so that a curve which only meets the candidate here and there is refused.
#include "QRVKernelAnalytic.h"

#include <ElCLib.hxx>
#include <GProp_PEquation.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <cmath>
#include <gce_MakeCirc.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <math_Matrix.hxx>
#include <math_SVD.hxx>
#include <math_Vector.hxx>
#include <vector>

namespace {
// Enough samples to tell a line or an arc from a spline that only passes through a few of their points.
constexpr int kSamples = 32;
// Parameters of a conic this close are one point of it.
constexpr double kParameterNoise = 1e-9;

using Points = std::vector<gp_Pnt>;

Points Samples(const Handle(Geom_Curve) & curve, double first, double last, int count) {
  Points points;
  for (int i = 0; i <= count; ++i) points.push_back(curve->Value(first + (last - first) * i / count));
  return points;
}

template <class Distance>
bool AllWithin(const Points& points, double tolerance, Distance distance) {
  for (const gp_Pnt& point : points)
    if (distance(point) > tolerance) return false;
  return true;
}

// Every point within the tolerance of its foot on the curve.
bool AllNear(const Points& points, const Handle(Geom_Curve) & curve, double tolerance) {
  return AllWithin(points, tolerance, [&](const gp_Pnt& p) {
    GeomAPI_ProjectPointOnCurve projection(p, curve);
    return projection.NbPoints() ? projection.LowerDistance() : 2 * tolerance;
  });
}

Handle(Geom_Curve) LineThrough(const Points& points, double tolerance) {
  const gp_Pnt& start = points.front();
  const gp_Pnt& end = points.back();
  if (start.Distance(end) <= tolerance) return nullptr;
  const gp_Lin line(start, gp_Dir(gp_Vec(start, end)));
  if (!AllWithin(points, tolerance, [&](const gp_Pnt& p) { return line.Distance(p); })) return nullptr;
  return new Geom_Line(line);
}

// The normal about which the samples turn counter-clockwise as they run.
gp_Dir TurningNormal(const gp_Pnt& centre, const Points& points, const gp_Dir& normal) {
  const gp_Vec turn = gp_Vec(centre, points[0]).Crossed(gp_Vec(centre, points[1]));
  return turn.Dot(gp_Vec(normal)) < 0 ? normal.Reversed() : normal;
}

// Through the ends and the middle, which pin an interpolated arc best; on a closed curve, through
// three samples a third of the range apart.
Handle(Geom_Curve) CircleThrough(const Points& points, double tolerance) {
  const std::size_t last = points.size() - 1;
  const bool closed = points.front().Distance(points.back()) <= tolerance;
  gce_MakeCirc made(points[0], points[closed ? last / 3 : last / 2], points[closed ? 2 * last / 3 : last]);
  if (!made.IsDone()) return nullptr;
  const gp_Circ& circle = made.Value();
  const gp_Pnt centre = circle.Location();
  if (!AllWithin(points, tolerance,
                 [&](const gp_Pnt& p) { return std::abs(centre.Distance(p) - circle.Radius()); }))
    return nullptr;
  const gp_Dir normal = TurningNormal(centre, points, circle.Axis().Direction());
  return new Geom_Circle(gp_Ax2(centre, normal, gp_Dir(gp_Vec(centre, points[0]))), circle.Radius());
}

// The conic A x2 + B xy + C y2 + D x + E y = 1 nearest the samples, in the plane of the samples about
// their centroid, which lies inside an ellipse and never on it. Coordinates are scaled to the size of the
// samples to keep the least squares well conditioned.
Handle(Geom_Curve) EllipseThrough(const Points& points, double tolerance) {
  TColgp_Array1OfPnt array(1, static_cast<int>(points.size()));
  gp_XYZ sum(0, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    array(static_cast<int>(i) + 1) = points[i];
    sum += points[i].XYZ();
  }
  const GProp_PEquation equation(array, tolerance);
  if (!equation.IsPlanar()) return nullptr;
  const gp_Ax3 frame(gp_Pnt(sum / static_cast<double>(points.size())), equation.Plane().Axis().Direction());
  double size = 0;
  for (const gp_Pnt& p : points) size = std::max(size, frame.Location().Distance(p));
  const auto local = [&](const gp_Pnt& p) {
    const gp_Vec v(frame.Location(), p);
    return gp_XY(v.Dot(gp_Vec(frame.XDirection())) / size, v.Dot(gp_Vec(frame.YDirection())) / size);
  };
  const int count = static_cast<int>(points.size());
  math_Matrix terms(1, count, 1, 5);
  math_Vector ones(1, count, 1.0), conic(1, 5);
  for (int i = 1; i <= count; ++i) {
    const gp_XY p = local(points[i - 1]);
    terms(i, 1) = p.X() * p.X(), terms(i, 2) = p.X() * p.Y(), terms(i, 3) = p.Y() * p.Y();
    terms(i, 4) = p.X(), terms(i, 5) = p.Y();
  }
  math_SVD svd(terms);
  if (!svd.IsDone()) return nullptr;
  svd.Solve(ones, conic);
  const double a = conic(1), b = conic(2), c = conic(3), d = conic(4), e = conic(5);
  const double determinant = 4 * a * c - b * b;
  if (determinant <= 0) return nullptr;
  // The centre, where the gradient vanishes, and the level of the conic about it: q M q = level.
  const double x0 = (b * e - 2 * c * d) / determinant, y0 = (b * d - 2 * a * e) / determinant;
  const double level = 1 - (d * x0 + e * y0) / 2;
  const double mean = (a + c) / 2, spread = std::hypot((a - c) / 2, b / 2);
  const double small = mean - spread, large = mean + spread;
  if (small <= 0 || level <= 0) return nullptr;
  // The eigenvector of the larger eigenvalue lies at half the angle of (A - C, B): the minor axis.
  const double minorAngle = std::atan2(b, a - c) / 2;
  const gp_Dir major =
      gp_Vec(frame.XDirection()) * -std::sin(minorAngle) + gp_Vec(frame.YDirection()) * std::cos(minorAngle);
  const gp_Pnt centre =
      frame.Location().XYZ() + size * (x0 * frame.XDirection().XYZ() + y0 * frame.YDirection().XYZ());
  const gp_Dir normal = TurningNormal(centre, points, frame.Direction());
  Handle(Geom_Ellipse) ellipse = new Geom_Ellipse(
      gp_Ax2(centre, normal, major), size * std::sqrt(level / small), size * std::sqrt(level / large));
  return AllNear(points, ellipse, tolerance) ? Handle(Geom_Curve)(ellipse) : nullptr;
}

bool IsAnalytic(const Handle(Geom_Curve) & curve) {
  return curve->IsKind(STANDARD_TYPE(Geom_Line)) || curve->IsKind(STANDARD_TYPE(Geom_Circle)) ||
         curve->IsKind(STANDARD_TYPE(Geom_Ellipse));
}

// The fitted candidate, checked again on the points half way between the samples.
template <class Fit>
Handle(Geom_Curve) Checked(Fit fit, const Points& samples, const Points& between, double tolerance) {
  const Handle(Geom_Curve) found = fit(samples, tolerance);
  if (found.IsNull()) return nullptr;
  return AllNear(between, found, tolerance) ? found : nullptr;
}
}  // namespace

Handle(Geom_Curve)
    QRVRecogniseCurve(const Handle(Geom_Curve) & curve, double first, double last, double tolerance) {
  if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
    return QRVRecogniseCurve(trimmed->BasisCurve(), first, last, tolerance);
  if (IsAnalytic(curve)) return curve;
  const Points samples = Samples(curve, first, last, kSamples);
  Points between;
  const double step = (last - first) / kSamples;
  for (int i = 0; i < kSamples; ++i) between.push_back(curve->Value(first + step * (i + 0.5)));
  for (const auto fit : {LineThrough, CircleThrough, EllipseThrough})
    if (Handle(Geom_Curve) found = Checked(fit, samples, between, tolerance); !found.IsNull()) return found;
  return nullptr;
}

std::pair<double, double> QRVRangeOn(const Handle(Geom_Curve) & form, const gp_Pnt& start,
                                     const gp_Pnt& end) {
  if (const auto line = Handle(Geom_Line)::DownCast(form))
    return {ElCLib::Parameter(line->Lin(), start), ElCLib::Parameter(line->Lin(), end)};
  double first = 0, last = 0;
  if (const auto circle = Handle(Geom_Circle)::DownCast(form))
    first = ElCLib::Parameter(circle->Circ(), start), last = ElCLib::Parameter(circle->Circ(), end);
  else if (const auto ellipse = Handle(Geom_Ellipse)::DownCast(form))
    first = ElCLib::Parameter(ellipse->Elips(), start), last = ElCLib::Parameter(ellipse->Elips(), end);
  // A start on the seam, as on a circle made through it, comes back as 0 or, a rounding below it, as a
  // whole turn: it begins the turn, or the arc that follows would run once round the curve too many.
  if (first >= 2 * M_PI - kParameterNoise) first -= 2 * M_PI;
  if (last <= first + kParameterNoise) last += 2 * M_PI;
  return {first, last};
}
