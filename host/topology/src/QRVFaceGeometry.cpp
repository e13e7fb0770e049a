// What a face knows of its geometry through its twin: its box, its exact (u, v) box, its own point and
// whether it is planar.
#include <cmath>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"
#include "QRVVolume.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Box2d.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <TopoDS.hxx>

namespace {
void AddKernelBox(const TopoDS_Shape& shape, QRVMathBox& box) {
  Bnd_Box kernelBox;
  BRepBndLib::AddOptimal(shape, kernelBox, false, false);
  if (kernelBox.IsVoid()) return;
  double x0, y0, z0, x1, y1, z1;
  kernelBox.Get(x0, y0, z0, x1, y1, z1);
  box.AddInBox({x0, y0, z0});
  box.AddInBox({x1, y1, z1});
}

// Steps along a ray in (u, v) when the centroid falls outside the face.
constexpr int kRaySteps = 400;
}  // namespace

void QRVFace::GetBoundingBox(QRVMathBox& box) const {
  AddKernelBox(QRVKernelBridge::TwinOf(*this), box);
}

void QRVVolume::GetBoundingBox(QRVMathBox& box) const {
  AddKernelBox(QRVKernelBridge::TwinOf(*this), box);
}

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
  return GeomLib_IsPlanarSurface(_surface->Kernel().surface, QRVGetDefaultTolerance().GetResolution()).IsPlanar();
}

// The area centroid projected on the surface; when that falls outside, the middle of the first stretch
// inside along the ray from there through the nearest border point. Both steps are geometric, so the
// answer does not depend on the parametrisation.
QRVSurParam QRVFace::GetOwnParam() const {
  const TopoDS_Face twin = TopoDS::Face(QRVKernelBridge::TwinOf(*this));
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(twin, properties);
  const QRVSurParam centre = _surface->GetParam(FromKernel(properties.CentreOfMass()));
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  BRepTopAdaptor_FClass2d classifier(twin, resolution);
  const gp_Pnt2d start(centre.GetParamU(), centre.GetParamV());
  if (classifier.Perform(start) == TopAbs_IN) return centre;

  gp_Pnt2d border = start;
  double nearest = QRVMathInfinite;
  for (QRVLoop* loop : _loops)
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      const QRVEdge* edge = loop->GetEdge(position);
      QRVPCurve* pcurve = edge->GetPCurve(*this);
      if (!pcurve) continue;
      const QRVCrvLimits range = edge->GetParamRange();
      Geom2dAPI_ProjectPointOnCurve projection(start, pcurve->Kernel().curve2d, range.GetLow(), range.GetHigh());
      if (projection.NbPoints() && projection.LowerDistance() < nearest)
        nearest = projection.LowerDistance(), border = projection.NearestPoint();
    }
  const QRVSurLimits limits = GetLimits();
  const double span = std::hypot(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(),
                                 limits.GetHigh().GetParamV() - limits.GetLow().GetParamV());
  gp_Vec2d ray(start, border);
  if (ray.Magnitude() <= 1e-12) return centre;
  ray.Normalize();
  const double step = span / kRaySteps;
  double enter = -1;
  for (int i = 0; i <= 2 * kRaySteps; ++i) {
    const double t = i * step;
    const bool inside = classifier.Perform(border.Translated(t * ray)) == TopAbs_IN;
    if (inside && enter < 0) enter = t;
    if (!inside && enter >= 0) {
      const gp_Pnt2d middle = border.Translated((enter + t) / 2 * ray);
      return {middle.X(), middle.Y()};
    }
  }
  return centre;
}

QRVMathPoint QRVFace::GetOwnPoint() const { return _surface->EvalPoint(GetOwnParam()); }

QRVMathPoint QRVVolume::GetOwnPoint() const {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(QRVKernelBridge::TwinOf(*this), properties);
  return FromKernel(properties.CentreOfMass());
}
