// Offsets across a surface. On a plane, a cylinder or a cone the curve is moved in the flat, where lines move
// across, circles change radius and other curves become offset curves, and the result is carried back. A
// distance in space is first turned into the length of flat that gives that chord. Other surfaces are
// marched from points of the curve.
#include "QRVCurveOffset.h"

#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <limits>

#include "QRVTolerance.h"

namespace {
const double Resolution = QRVGetDefaultTolerance().GetResolution();
// A distance is judged constant or linear along the stretch from this many readings.
constexpr int DistanceReadings = 5;
constexpr double SameDistance = 1e-12;
// How far past its ends an image may run to meet its neighbour, as a share of its own extent.
constexpr double ExtensionShare = 1.0;
// A chord is matched to this, by halving.
constexpr int ChordHalvings = 60;

enum class Variation { Constant, Linear, Other };

Variation VariationOf(const std::function<double(double)>& distance, double low, double high) {
  double readings[DistanceReadings];
  for (int i = 0; i < DistanceReadings; ++i)
    readings[i] = distance(low + (high - low) * i / (DistanceReadings - 1));
  bool constant = true, linear = true;
  for (int i = 1; i < DistanceReadings; ++i) {
    constant = constant && std::abs(readings[i] - readings[0]) <= SameDistance;
    const double expected =
        readings[0] + (readings[DistanceReadings - 1] - readings[0]) * i / (DistanceReadings - 1);
    linear = linear && std::abs(readings[i] - expected) <= SameDistance * (1 + std::abs(expected));
  }
  return constant ? Variation::Constant : linear ? Variation::Linear : Variation::Other;
}

// The unit normal on the left of a flat direction.
gp_Vec2d Left(const gp_Vec2d& tangent) { return gp_Vec2d(-tangent.Y(), tangent.X()).Normalized(); }

gp_Vec2d TangentAt(const Handle(Geom2d_Curve) & curve, double t) {
  gp_Pnt2d point;
  gp_Vec2d tangent;
  curve->D1(t, point, tangent);
  return tangent;
}

// The flat curve moved by delta to the left of its rising direction; null when it vanishes.
Handle(Geom2d_Curve) MovedFlat(const Handle(Geom2d_Curve) & curve, double delta) {
  if (const auto line = Handle(Geom2d_Line)::DownCast(curve))
    return Handle(Geom2d_Curve)::DownCast(line->Translated(delta * Left(gp_Vec2d(line->Direction()))));
  if (const auto circle = Handle(Geom2d_Circle)::DownCast(curve)) {
    // A counter-clockwise circle has its centre on its left.
    const double radius = circle->Radius() - (circle->Circ2d().IsDirect() ? delta : -delta);
    if (radius <= Resolution) return nullptr;
    gp_Circ2d moved = circle->Circ2d();
    moved.SetRadius(radius);
    return new Geom2d_Circle(moved);
  }
  return new Geom2d_OffsetCurve(curve, -delta);
}

// The length of flat, across from the point of the flat curve at t, that puts the surface's point at the
// given distance in space from the source point; the sign is that of the distance. None when no point of
// the surface is that far.
std::optional<double> FlatLengthForChord(const QRVDevelopment& development, const Handle(Geom2d_Curve) & flat,
                                         double t, double distance, const gp_Pnt& source, double nearU) {
  if (distance == 0) return 0.0;
  const gp_Pnt2d origin = flat->Value(t);
  const gp_Vec2d across = std::copysign(1.0, distance) * Left(TangentAt(flat, t));
  const auto chord = [&](double length) {
    return development.PointOf(origin.Translated(length * across), nearU).Distance(source);
  };
  // A chord is never longer than its flat path, so the length is at least the distance.
  double low = std::abs(distance), high = 2 * low;
  for (int i = 0; chord(high) < std::abs(distance); ++i)
    if (i == ChordHalvings)
      return std::nullopt;
    else
      low = high, high *= 2;
  for (int i = 0; i < ChordHalvings; ++i)
    (chord((low + high) / 2) < std::abs(distance) ? low : high) = (low + high) / 2;
  return std::copysign((low + high) / 2, distance);
}

std::vector<double> Spread(double low, double high, int count) {
  std::vector<double> params;
  for (int i = 0; i < count; ++i) params.push_back(low + (high - low) * i / (count - 1));
  return params;
}

double Length(const QRVCurveOffset& offset) {
  return offset.curve->Value(offset.low).Distance(offset.curve->Value((offset.low + offset.high) / 2)) +
         offset.curve->Value(offset.high).Distance(offset.curve->Value((offset.low + offset.high) / 2));
}

// Other surfaces: each sample of the curve marched to its left along the surface, and the marched points
// fitted, as densely sampled as the parallel needs.
QRVSpaceSpan Marched(const QRVCurveOffset& offset) {
  const auto pointAt = [&](double t) {
    gp_Pnt point;
    gp_Vec tangent;
    offset.curve->D1(t, point, tangent);
    const gp_Vec normal = offset.normalSign * gp_Vec(QRVNaturalNormal(offset.surface, point));
    const gp_Vec left = normal.Crossed(tangent).Normalized();
    const double distance = offset.distance(t);
    return QRVMarch(offset.surface, point, distance >= 0 ? left : -left, std::abs(distance), offset.geodesic);
  };
  return {QRVFitDensely(pointAt, offset.low, offset.high, QRVSampleCount(Length(offset))), offset.low,
          offset.high};
}
}  // namespace

std::optional<QRVSpaceSpan> QRVOffsetAcross(const QRVCurveOffset& offset) {
  const auto development = QRVDevelopment::Of(offset.surface, offset.referenceU);
  if (!development) return Marched(offset);
  const QRVFlatSpan flat = development->FlatOf(offset.curve, offset.low, offset.high);
  // The flat parameter follows the curve's in proportion.
  const auto flatAt = [&](double t) {
    return flat.from + (t - offset.low) / (offset.high - offset.low) * (flat.to - flat.from);
  };
  const bool inSpace = !offset.geodesic && !Handle(Geom_Plane)::DownCast(offset.surface);
  bool reachable = true;
  const auto delta = [&](double t) {
    const double distance = offset.normalSign * offset.distance(t);
    if (!inSpace) return distance;
    const auto length = FlatLengthForChord(*development, flat.curve, flatAt(t), distance,
                                           offset.curve->Value(t), offset.referenceU);
    reachable = reachable && length.has_value();
    return length.value_or(0.0);
  };
  const Variation variation = VariationOf(delta, offset.low, offset.high);
  if (!reachable) return std::nullopt;
  if (variation == Variation::Constant) {
    const Handle(Geom2d_Curve) moved = MovedFlat(flat.curve, delta(offset.low));
    if (!moved) return std::nullopt;
    return development->Lift({moved, flat.from, flat.to});
  }
  const auto movedPoint = [&](double t) {
    return flat.curve->Value(flatAt(t)).Translated(delta(t) * Left(TangentAt(flat.curve, flatAt(t))));
  };
  if (variation == Variation::Linear && Handle(Geom2d_Line)::DownCast(flat.curve)) {
    const gp_Pnt2d start = movedPoint(offset.low), end = movedPoint(offset.high);
    if (start.Distance(end) <= Resolution) return std::nullopt;
    return development->Lift(
        {new Geom2d_Line(start, gp_Dir2d(gp_Vec2d(start, end))), 0, start.Distance(end)});
  }
  QRVPathSamples samples;
  double nearU = offset.referenceU;
  for (const double t : Spread(offset.low, offset.high, QRVSampleCount(Length(offset)))) {
    const gp_Pnt2d uv = development->Param(movedPoint(t), nearU);
    nearU = uv.X();
    samples.points.push_back(offset.surface->Value(uv.X(), uv.Y()));
    samples.params.push_back(t);
  }
  if (!reachable) return std::nullopt;
  return QRVSpaceSpan{QRVFitCurve(samples), offset.low, offset.high};
}

QRVRunningImage QRVRunning(const QRVSpaceSpan& image, bool rising) {
  return rising ? QRVRunningImage{image.curve, image.from, image.to}
                : QRVRunningImage{image.curve, image.to, image.from};
}

namespace {
// On a closed curve an image may also run on round the rest of its turn: a neighbour pushed farther than
// the image's own extent still meets it there, and an image that would then lie over itself is refused by
// its caller.
double Margin(const QRVRunningImage& image) {
  const double extent = image.High() - image.Low();
  const double own = ExtensionShare * extent;
  return image.curve->IsPeriodic() ? std::max(own, image.curve->Period() - extent) : own;
}
}  // namespace

double QRVParamNear(const QRVRunningImage& image, const gp_Pnt& point, double hint) {
  GeomAPI_ProjectPointOnCurve feet(point, image.curve, image.Low() - Margin(image),
                                   image.High() + Margin(image));
  if (feet.NbPoints() == 0) return hint;
  // Of the feet as near as the nearest, on any turn of a closed curve, the parameter nearest the hint.
  double best = feet.LowerDistanceParameter();
  const double period = image.curve->IsPeriodic() ? image.curve->Period() : 0;
  for (int i = 1; i <= feet.NbPoints(); ++i) {
    if (feet.Distance(i) > feet.LowerDistance() + Resolution) continue;
    for (const double turn : {-period, 0.0, period})
      if (std::abs(feet.Parameter(i) + turn - hint) < std::abs(best - hint)) best = feet.Parameter(i) + turn;
  }
  return best;
}

gp_Pnt QRVJunction(const QRVRunningImage& first, const QRVRunningImage& second) {
  const gp_Pnt expected = first.curve->Value(first.end);
  GeomAPI_ExtremaCurveCurve extrema(first.curve, second.curve, first.Low() - Margin(first),
                                    first.High() + Margin(first), second.Low() - Margin(second),
                                    second.High() + Margin(second));
  gp_Pnt best = expected;
  double nearest = std::numeric_limits<double>::infinity();
  if (!extrema.Extrema().IsParallel())
    for (int i = 1; i <= extrema.NbExtrema(); ++i) {
      if (extrema.Distance(i) > Resolution) continue;
      gp_Pnt onFirst, onSecond;
      extrema.Points(i, onFirst, onSecond);
      if (onFirst.Distance(expected) < nearest) nearest = onFirst.Distance(expected), best = onFirst;
    }
  return best;
}
