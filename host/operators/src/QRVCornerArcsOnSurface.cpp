// Corners on supports that do not develop. The centre of a corner of radius R is where the two parallels at
// R cross: each parallel is marched across the surface from its edge, square to it, and keeps the edge's
// parameter, so that the crossing also gives the contacts. The arc is then drawn about the centre by
// shooting geodesics of length R: the headings to the two contacts are found by turning each shot by the
// angle under which it missed, and the headings between them give the points of the arc.
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Standard_Failure.hxx>
#include <cmath>

#include "QRVCornerArcs.h"
#include "QRVCurveOffset.h"
#include "QRVOperatorKit.h"

namespace {
// Two parallels cross where they come this close, as a share of the resolution; both are marched exactly
// to the radius and fitted far tighter, so a true crossing is much closer still.
constexpr double CrossingShare = 0.1;
// A shot of fixed length is aimed again until it ends this close to its target. The centre taken between
// two parallels that cross within CrossingShare is at most half of it off the radius from each contact,
// which a shot of length R then misses by; a true crossing is always reached.
constexpr double ShotPrecision = CrossingShare;
constexpr int Shots = 60;

// The frame of the tangent plane at a point: e1 towards a first direction, e2 = N x e1.
struct TangentFrame {
  gp_Pnt origin;
  gp_Vec normal, e1, e2;
  TangentFrame(const QRVCurvedSupport& support, const gp_Pnt& at, const gp_Pnt& towards) : origin(at) {
    normal = gp_Vec(support.Normal(at));
    gp_Vec d(at, towards);
    d -= d.Dot(normal) * normal;
    e1 = d.Normalized();
    e2 = normal.Crossed(e1);
  }
  // The heading, about N from e1, under which the point is seen.
  double AngleOf(const gp_Pnt& point) const {
    const gp_Vec d(origin, point);
    return std::atan2(d.Dot(e2), d.Dot(e1));
  }
  gp_Vec Heading(double angle) const { return std::cos(angle) * e1 + std::sin(angle) * e2; }
};

double Wrapped(double angle) { return std::remainder(angle, 2 * M_PI); }

// The heading under which a geodesic of that length from the frame's origin ends at the target; none when
// no shot gets there, as from a point that the surface's border kept nearer the target.
std::optional<double> HeadingTo(const QRVCurvedSupport& support, const TangentFrame& frame,
                                const gp_Pnt& target, double length) {
  double heading = frame.AngleOf(target);
  for (int shot = 0; shot < Shots; ++shot) {
    const gp_Pnt end = QRVMarch(support.surface, frame.origin, frame.Heading(heading), length, true);
    if (end.Distance(target) <= ShotPrecision * QRVOperatorResolution()) return heading;
    heading += Wrapped(frame.AngleOf(target) - frame.AngleOf(end));
  }
  return std::nullopt;
}

std::optional<QRVSpaceSpan> ParallelOf(const QRVCurvedSupport& support, const QRVCurveStretch& edge,
                                       double distance) {
  QRVCurveOffset offset;
  offset.curve = edge.curve;
  offset.low = edge.low;
  offset.high = edge.high;
  offset.surface = support.surface;
  offset.referenceU = support.referenceU;
  offset.normalSign = support.normalSign;
  offset.distance = [distance](double) { return distance; };
  offset.geodesic = true;
  try {
    return QRVOffsetAcross(offset);
  } catch (const Standard_Failure&) {
    // A parallel that the surface does not let be marched or fitted carries no corner.
    return std::nullopt;
  }
}

// The parameter of the edge at a parameter of its parallel, which runs from the image of low to that of high.
double SourceParam(const QRVCurveStretch& edge, const QRVSpaceSpan& parallel, double param) {
  return edge.low + (param - parallel.from) / (parallel.to - parallel.from) * (edge.high - edge.low);
}

gp_Pnt OnSurface(const QRVCurvedSupport& support, const gp_Pnt& point) {
  GeomAPI_ProjectPointOnSurf foot(point, support.surface);
  return foot.NbPoints() ? foot.NearestPoint() : point;
}

bool SameCorner(const QRVSurfaceCorner& a, const QRVSurfaceCorner& b) {
  const double resolution = QRVOperatorResolution();
  return a.centre.Distance(b.centre) <= resolution && a.contact[0].Distance(b.contact[0]) <= resolution &&
         a.contact[1].Distance(b.contact[1]) <= resolution;
}
std::optional<QRVSurfaceArc> ArcAbout(const QRVCurvedSupport& support, const QRVSurfaceCorner& corner,
                                      double radius);
std::optional<QRVSpaceSpan> GeodesicOn(const QRVCurvedSupport& support, const gp_Pnt& a, const gp_Pnt& b);
}  // namespace

gp_Dir QRVCurvedSupport::Normal(const gp_Pnt& point) const {
  const gp_Dir natural = QRVNaturalNormal(surface, point);
  return normalSign > 0 ? natural : natural.Reversed();
}

QRVCurveStretch QRVCurveStretchOf(QRVEdge& edge) {
  QRVCurveStretch stretch;
  stretch.edge = &edge;
  stretch.curve = QRVCurveOf(edge, stretch.low, stretch.high);
  return stretch;
}

std::vector<QRVSurfaceCorner> QRVSurfaceCorners(const QRVCurvedSupport& support, const QRVCurveStretch& a,
                                                const QRVCurveStretch& b, double radius) {
  std::vector<QRVSurfaceCorner> corners;
  const std::optional<QRVSpaceSpan> parallelsOfB[2] = {ParallelOf(support, b, radius),
                                                       ParallelOf(support, b, -radius)};
  for (const double sideA : {1.0, -1.0}) {
    const auto parallelA = ParallelOf(support, a, sideA * radius);
    if (!parallelA) continue;
    for (const std::optional<QRVSpaceSpan>& parallelB : parallelsOfB) {
      if (!parallelB) continue;
      try {
        GeomAPI_ExtremaCurveCurve crossings(
            parallelA->curve, parallelB->curve, std::min(parallelA->from, parallelA->to),
            std::max(parallelA->from, parallelA->to), std::min(parallelB->from, parallelB->to),
            std::max(parallelB->from, parallelB->to));
        for (int i = 1; i <= crossings.NbExtrema(); ++i) {
          if (crossings.Distance(i) > CrossingShare * QRVOperatorResolution()) continue;
          double onA, onB;
          crossings.Parameters(i, onA, onB);
          gp_Pnt pointA, pointB;
          crossings.Points(i, pointA, pointB);
          QRVSurfaceCorner corner;
          corner.centre = OnSurface(support, gp_Pnt((pointA.XYZ() + pointB.XYZ()) / 2));
          corner.param[0] = SourceParam(a, *parallelA, onA);
          corner.param[1] = SourceParam(b, *parallelB, onB);
          corner.contact[0] = a.curve->Value(corner.param[0]);
          corner.contact[1] = b.curve->Value(corner.param[1]);
          if (std::none_of(corners.begin(), corners.end(),
                           [&](const QRVSurfaceCorner& known) { return SameCorner(known, corner); }))
            corners.push_back(corner);
        }
      } catch (const Standard_Failure&) {
        // Parallels that run along each other have no crossing to give.
      }
    }
  }
  return corners;
}

std::optional<QRVSurfaceArc> QRVArcAbout(const QRVCurvedSupport& support, const QRVSurfaceCorner& corner,
                                         double radius) {
  try {
    return ArcAbout(support, corner, radius);
  } catch (const Standard_Failure&) {
    // Shots or a fit that the surface does not allow leave no arc about this centre.
    return std::nullopt;
  }
}

std::optional<QRVSpaceSpan> QRVGeodesicOn(const QRVCurvedSupport& support, const gp_Pnt& a, const gp_Pnt& b) {
  try {
    return GeodesicOn(support, a, b);
  } catch (const Standard_Failure&) {
    return std::nullopt;
  }
}

namespace {
std::optional<QRVSurfaceArc> ArcAbout(const QRVCurvedSupport& support, const QRVSurfaceCorner& corner,
                                      double radius) {
  const TangentFrame frame(support, corner.centre, corner.contact[0]);
  const auto first = HeadingTo(support, frame, corner.contact[0], radius);
  const auto second = HeadingTo(support, frame, corner.contact[1], radius);
  if (!first || !second) return std::nullopt;
  const double toFirst = *first, toSecond = *second;
  // Counter-clockwise about N from the first contact to the second, or the other way round.
  const double sweep = std::fmod(toSecond - toFirst + 4 * M_PI, 2 * M_PI);
  const bool startsAtFirst = sweep <= M_PI;
  const double from = startsAtFirst ? toFirst : toSecond;
  const double turn = startsAtFirst ? sweep : 2 * M_PI - sweep;
  const gp_Pnt& start = startsAtFirst ? corner.contact[0] : corner.contact[1];
  const gp_Pnt& end = startsAtFirst ? corner.contact[1] : corner.contact[0];

  // The parameter is R times the heading; the ends are the contacts themselves.
  const double low = radius * from, high = radius * (from + turn);
  const auto pointAt = [&](double param) {
    if (std::abs(param - low) <= 1e-9 * radius) return start;
    if (std::abs(param - high) <= 1e-9 * radius) return end;
    return QRVMarch(support.surface, corner.centre, frame.Heading(param / radius), radius, true);
  };
  return QRVSurfaceArc{{QRVFitDensely(pointAt, low, high, QRVSampleCount(radius * turn)), low, high},
                       startsAtFirst};
}

std::optional<QRVSpaceSpan> GeodesicOn(const QRVCurvedSupport& support, const gp_Pnt& a, const gp_Pnt& b) {
  const TangentFrame frame(support, a, b);
  // The length and the heading are aimed together: a shot that falls short or long by a share of its
  // chord is made that much longer or shorter.
  double length = a.Distance(b), heading = 0;
  for (int shot = 0; shot < Shots; ++shot) {
    const gp_Pnt end = QRVMarch(support.surface, a, frame.Heading(heading), length, true);
    if (end.Distance(b) <= ShotPrecision * QRVOperatorResolution()) {
      QRVPathSamples samples = QRVMarchPath(support.surface, a, frame.Heading(heading), length);
      // The path ends within a tenth of the resolution of b; it is made to end there exactly.
      samples.points.back() = b;
      return QRVSpaceSpan{QRVFitCurve(samples), samples.params.front(), samples.params.back()};
    }
    heading += Wrapped(frame.AngleOf(b) - frame.AngleOf(end));
    length *= a.Distance(b) / std::max(a.Distance(end), QRVOperatorResolution());
  }
  return std::nullopt;
}
}  // namespace
