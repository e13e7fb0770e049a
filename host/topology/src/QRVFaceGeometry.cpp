// What a face knows of its geometry through its twin: its box, its exact (u, v) box, its own point and
// whether it is planar.
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Box2d.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"
#include "QRVVolume.h"

namespace {
void AddKernelBox(const TopoDS_Shape& shape, QRVMathBox& box) {
  Bnd_Box kernelBox;
  QRV_KERNEL((BRepBndLib::AddOptimal(shape, kernelBox, false, false), 0));
  if (kernelBox.IsVoid()) return;
  double x0, y0, z0, x1, y1, z1;
  kernelBox.Get(x0, y0, z0, x1, y1, z1);
  box.AddInBox({x0, y0, z0});
  box.AddInBox({x1, y1, z1});
}

// Steps along a ray in (u, v) when the centroid falls outside the face.
constexpr int kRaySteps = 400;
// Points of each edge in the polygons that stand for the loops in (u, v) when looking for the border.
constexpr int kPolygonPointsPerEdge = 32;

using Polygon = std::vector<gp_Pnt2d>;

// The loops in (u, v) as polygons, each running as its loop does.
std::vector<Polygon> LoopPolygons(const QRVFace& face) {
  std::vector<Polygon> polygons;
  for (QRVLoop* loop : face.GetLoops()) {
    Polygon& polygon = polygons.emplace_back();
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign;
      const QRVEdge* edge = loop->GetEdge(position, &sign);
      QRVPCurve* pcurve = edge->GetPCurve(face);
      if (!pcurve) continue;
      const QRVCrvLimits range = edge->GetParamRange();
      const bool rising = sign * edge->GetSign() > 0;
      for (int i = 0; i < kPolygonPointsPerEdge; ++i) {
        const double ratio = static_cast<double>(i) / kPolygonPointsPerEdge;
        const double t =
            rising ? range.GetLow() + ratio * range.GetLength() : range.GetHigh() - ratio * range.GetLength();
        polygon.push_back(pcurve->Kernel().curve2d->Value(t));
      }
    }
  }
  return polygons;
}

// The point of the polygons nearest the given one.
gp_Pnt2d NearestOnPolygons(const std::vector<Polygon>& loops, const gp_Pnt2d& point) {
  gp_Pnt2d nearest = point;
  double best = QRVMathInfinite;
  for (const Polygon& polygon : loops)
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const gp_Pnt2d& a = polygon[i];
      const gp_Vec2d segment(a, polygon[(i + 1) % polygon.size()]);
      const double length = segment.SquareMagnitude();
      const double ratio = length > 0 ? std::clamp(gp_Vec2d(a, point).Dot(segment) / length, 0.0, 1.0) : 0;
      const gp_Pnt2d foot = a.Translated(ratio * segment);
      if (foot.Distance(point) < best) best = foot.Distance(point), nearest = foot;
    }
  return nearest;
}

// Where the ray from the origin along the direction crosses the polygons' segments, as distances along it,
// sorted; the origin itself comes first.
std::vector<double> RayCrossings(const std::vector<Polygon>& loops, const gp_Pnt2d& origin,
                                 const gp_Vec2d& direction) {
  std::vector<double> crossings{0};
  for (const Polygon& polygon : loops)
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const gp_Pnt2d& a = polygon[i];
      const gp_Vec2d segment(a, polygon[(i + 1) % polygon.size()]);
      const double across = direction.Crossed(segment);
      if (std::abs(across) <= 1e-15 * segment.Magnitude()) continue;
      const gp_Vec2d toA(origin, a);
      const double t = toA.Crossed(segment) / across;
      const double s = toA.Crossed(direction) / across;
      if (t > 0 && s >= 0 && s <= 1) crossings.push_back(t);
    }
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}

}  // namespace

void QRVFace::GetBoundingBox(QRVMathBox& box) const {
  double x0, y0, z0, x1, y1, z1;
  bool empty = true;
  QRVKernelBridge::AddBoxOf(*this, x0, y0, z0, x1, y1, z1, empty);
  if (empty) return;
  box.AddInBox({x0, y0, z0});
  box.AddInBox({x1, y1, z1});
}

void QRVVolume::GetBoundingBox(QRVMathBox& box) const { AddKernelBox(QRVKernelBridge::TwinOf(*this), box); }

QRVSurLimits QRVFace::GetLimits() const {
  Bnd_Box2d box;
  for (QRVLoop* loop : _loops)
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      const QRVEdge* edge = loop->GetEdge(position);
      if (QRVPCurve* pcurve = edge->GetPCurve(*this)) {
        const QRVCrvLimits range = edge->GetParamRange();
        BndLib_Add2dCurve::AddOptimal(pcurve->Kernel().curve2d, range.GetLow(), range.GetHigh(), 0, box);
      }
    }
  if (box.IsVoid()) return _surface ? _surface->GetLimits() : QRVSurLimits();
  double u0, v0, u1, v1;
  box.Get(u0, v0, u1, v1);
  return {u0, u1, v0, v1};
}

int QRVFace::IsPlanar() const {
  if (!_surface) return 0;
  if (_surface->IsATypeOf(QRVTypeCode::Plane)) return 1;
  return GeomLib_IsPlanarSurface(_surface->Kernel().surface, QRVGetDefaultTolerance().GetResolution())
      .IsPlanar();
}

namespace {
// The area centroid projected on the surface; when that falls outside, the middle of the first stretch
// inside along the ray from there through the nearest border point, however narrow (Geometry and topology
// in the host's contract).
QRVSurParam FindOwnParam(const QRVFace& face, double resolution) {
  const TopoDS_Face twin = TopoDS::Face(QRVKernelBridge::TwinOf(face));
  GProp_GProps properties;
  QRV_KERNEL((BRepGProp::SurfaceProperties(twin, properties), 0));
  const QRVSurParam centre = face.GetSurface()->GetParam(FromKernel(properties.CentreOfMass()));
  const auto classifier = QRVKernelBridge::ClassifierOf(face, resolution);
  const auto inside = [&](const gp_Pnt2d& uv) { return classifier->Perform(uv) == TopAbs_IN; };
  const gp_Pnt2d start(centre.GetParamU(), centre.GetParamV());
  if (inside(start)) return centre;

  // The nearest border point, found on polygons of the loops: a projection onto the edges themselves has
  // no single answer from the centre of a circular hole.
  const std::vector<Polygon> loops = LoopPolygons(face);
  const gp_Pnt2d border = NearestOnPolygons(loops, start);
  const QRVSurLimits limits = face.GetLimits();
  const double span = std::hypot(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(),
                                 limits.GetHigh().GetParamV() - limits.GetLow().GetParamV());
  gp_Vec2d ray(start, border);
  if (ray.Magnitude() <= 1e-12 * (span + 1)) ray = gp_Vec2d(1, 0);
  ray.Normalize();
  const double step = span / kRaySteps;
  double enter = -1;
  for (int i = 0; i <= 2 * kRaySteps; ++i) {
    const double t = (i + 0.5) * step;
    const bool in = inside(border.Translated(t * ray));
    if (in && enter < 0) enter = t;
    if (!in && enter >= 0) {
      const gp_Pnt2d middle = border.Translated((enter + t - step) / 2 * ray);
      return {middle.X(), middle.Y()};
    }
  }

  // A stretch narrower than the step, a strip left beside a notch, is stepped over: the stretches between
  // the ray's crossings with the loops are taken whole, then those of the lines through the centre along
  // u and v, and the middle of the first that lies inside is the point.
  const auto firstInside = [&](const gp_Pnt2d& from, const gp_Vec2d& along) -> std::optional<gp_Pnt2d> {
    const std::vector<double> crossings = RayCrossings(loops, from, along);
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k)
      if (const gp_Pnt2d middle = from.Translated((crossings[k] + crossings[k + 1]) / 2 * along);
          inside(middle))
        return middle;
    return std::nullopt;
  };
  std::optional<gp_Pnt2d> found = firstInside(border, ray);
  const double reach = 2 * span + 1;
  for (const gp_Vec2d& along : {gp_Vec2d(1, 0), gp_Vec2d(0, 1)})
    if (!found) found = firstInside(start.Translated(-reach * along), along);
  if (found) return {found->X(), found->Y()};
  return centre;
}

}  // namespace

QRVSurParam QRVFace::GetOwnParam() const {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  return QRVKernelBridge::OwnParamOf(*this, resolution, [&] { return FindOwnParam(*this, resolution); });
}

QRVMathPoint QRVFace::GetOwnPoint() const { return _surface->EvalPoint(GetOwnParam()); }

QRVMathPoint QRVVolume::GetOwnPoint() const {
  GProp_GProps properties;
  QRV_KERNEL((BRepGProp::VolumeProperties(QRVKernelBridge::TwinOf(*this), properties), 0));
  return FromKernel(properties.CentreOfMass());
}
