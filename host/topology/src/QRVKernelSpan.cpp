// The span of points on a cylinder or cone, placed on the surface in closed form. The angles cover an
// arc of the circle; the arc is the complement of the largest gap between them, so points across the
// seam keep one unbroken range.
#include <ElSLib.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "QRVKernelAnalytic.h"

namespace {
constexpr double kTurn = 2 * M_PI;
// Angles this close below a full turn are the start of the turn.
constexpr double kAngleNoise = 1e-9;

void Place(const Handle(Geom_Surface) & surface, const gp_Pnt& point, double& u, double& v) {
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface))
    ElSLib::Parameters(cylinder->Cylinder(), point, u, v);
  else
    ElSLib::Parameters(Handle(Geom_ConicalSurface)::DownCast(surface)->Cone(), point, u, v);
}
}  // namespace

QRVKernelUVRange QRVSpanOn(const std::vector<gp_Pnt>& points, const Handle(Geom_Surface) & surface) {
  std::vector<double> angles;
  double v0 = std::numeric_limits<double>::max(), v1 = -v0;
  for (const gp_Pnt& point : points) {
    double u, v;
    Place(surface, point, u, v);
    angles.push_back(u >= kTurn - kAngleNoise ? u - kTurn : u);
    v0 = std::min(v0, v), v1 = std::max(v1, v);
  }
  if (angles.empty()) return {0, kTurn, 0, 0};
  std::sort(angles.begin(), angles.end());
  // The gap across the seam, then those between neighbours.
  double gap = angles.front() + kTurn - angles.back(), start = angles.front();
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (angles[i] - angles[i - 1] > gap) gap = angles[i] - angles[i - 1], start = angles[i];
  const double end = start + kTurn - gap;
  return {std::abs(start) < kAngleNoise ? 0 : start, end, v0, v1};
}
