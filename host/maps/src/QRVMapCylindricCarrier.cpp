// A cylindrical bend carries its layers exactly. The folded layer of height rho is the cylinder of radius
// rho with origin O, first direction X and axis -Z, on which u = phi and v = -z; the flat layer is the
// plane through P(O + rho X) with the directions P(-Y) and P(-Z), on which u = s and v = -z. A p-curve on
// one therefore becomes the other's by (u, v) -> (a u, v), with a = L / theta folded to flat.
#include <ElSLib.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <cmath>
#include <cstdio>
#include <gp_Pln.hxx>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapAnalyticMaps.h"
#include "QRVMapPlaneCurves.h"
#include "QRVRaiseSystemError.h"

namespace {
// Heights that differ by less than this are one layer.
constexpr double kSameLayer = 1e-7;
// Directions whose products differ from 1 by less than this are parallel.
constexpr double kParallel = 1e-9;
// A formula's image must agree with the point map within this, or the image is sampled.
constexpr double kCheck = 1e-5;
constexpr int kHeightSamples = 8;

class CylindricCarrier final : public QRVMapCarrier {
 public:
  CylindricCarrier(const QRVCylindricBend& bend, QRVMapTransformationMode mode, double reference)
      : _bend(bend), _mode(mode), _reference(reference), _toFold(QRVInverse(bend.placement)) {}

  QRVMathPoint Map(const QRVMathPoint& point) const override {
    return _mode == FoldToUnfold ? _bend.Unroll(point, _reference) : _bend.Roll(point);
  }
  int Orientation() const override { return _bend.placement.GetMatrix().Determinant() < 0 ? -1 : 1; }

  std::optional<QRVMapCurveImage> MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                           const QRVCrvLimits& range, const QRVMapSurfaceImage* context,
                                           const QRVPCurve* onFace) const override;
  std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory& factory, const QRVFace& face) const override;
  // Folded, a fitted form must lie on the layer through its start, coaxial with the bend.
  bool Holds(const Handle(Geom_Curve) & form) const override {
    if (!Folding() || form.IsNull()) return true;
    return QRVLiesOnCoaxialCylinder(form, FoldedAxes());
  }

 private:
  bool Folding() const { return _mode == UnfoldToFold; }
  // The layer of a point: its distance from the axis when folded, its height above the flat sheet.
  double HeightOf(const QRVMathPoint& point) const {
    const QRVMathVector local = _bend.Local(Folding() ? _toFold * point : point);
    return Folding() ? local.GetX() : std::hypot(local.GetX(), local.GetY());
  }
  gp_Ax3 FoldedAxes() const {
    gp_Ax3 axes(ToKernel(_bend.origin), ToKernelDir(-_bend.z), ToKernelDir(_bend.x));
    if (axes.YDirection().Dot(ToKernelDir(-_bend.y)) < 0) axes.YReverse();
    return axes;
  }
  gp_Ax3 FlatAxes(double height) const {
    const QRVMathVector first = _bend.placement * (-_bend.y), second = _bend.placement * (-_bend.z);
    return {ToKernel(_bend.placement * (_bend.origin + height * _bend.x)), ToKernelDir(first ^ second),
            ToKernelDir(first)};
  }
  // A layer within the resolution of the axis is the axis itself; one below it has no cylinder, and the
  // kernel refuses it.
  Handle(Geom_CylindricalSurface) FoldedLayer(double height) const {
    if (height < 0 && height >= -QRVGetDefaultTolerance().GetResolution()) height = 0;
    return new Geom_CylindricalSurface(FoldedAxes(), height);
  }
  Handle(Geom_Plane) FlatLayer(double height) const { return new Geom_Plane(FlatAxes(height)); }
  double Scale() const { return Folding() ? _bend.theta / _bend.length : _bend.length / _bend.theta; }
  // The p-curves that this carrier makes on a folded layer have u = scale s, s being the flat layer's
  // first parameter, on whatever turn that gives; so the layer's limits are the turn about the image of
  // the face's own point, and a point of the face finds its parameter on the p-curves' turn.
  QRVSurLimits TurnOf(const QRVMathPoint& own, double height) const {
    double s = 0, v = 0;
    ElSLib::Parameters(gp_Pln(FlatAxes(height)), ToKernel(own), s, v);
    const double u = Scale() * s, size = QRVGetDefaultTolerance().GetModelSize();
    return {u - QRVPI, u + QRVPI, -size, size};
  }

  // A curve in the parameters of its source layer, whose parameter is scale t + shift at the curve's t.
  struct Layered {
    Handle(Geom2d_Curve) curve;
    double height, scale, shift;
  };
  std::optional<Layered> OnLayer(const QRVCurve& curve, const QRVCrvLimits& range,
                                 const QRVMapSurfaceImage* context, const QRVPCurve* onFace) const;
  QRVDiagonal2d FoldedParameters(const QRVCylinder& cylinder) const;
  bool IsCoaxial(const QRVCylinder& cylinder) const;
  std::optional<double> LayerOf(const QRVCurve& curve, const QRVCrvLimits& range) const;
  bool Agrees(const QRVCurve& curve, const QRVCrvLimits& range, const Handle(Geom_Curve) & image,
              const QRVCrvLimits& imageRange) const;

  QRVCylindricBend _bend;
  QRVMapTransformationMode _mode;
  double _reference;
  QRVMathTransformation _toFold;
};

std::optional<double> CylindricCarrier::LayerOf(const QRVCurve& curve, const QRVCrvLimits& range) const {
  QRVCrvParam middle;
  middle.SetParam(0.5, range);
  const double height = HeightOf(curve.Eval(middle));
  for (int i = 0; i <= kHeightSamples; ++i) {
    QRVCrvParam t;
    t.SetParam(static_cast<double>(i) / kHeightSamples, range);
    if (std::abs(HeightOf(curve.Eval(t)) - height) > kSameLayer) return std::nullopt;
  }
  if (!Folding() && height <= kSameLayer) return std::nullopt;
  return height;
}

bool CylindricCarrier::Agrees(const QRVCurve& curve, const QRVCrvLimits& range,
                              const Handle(Geom_Curve) & image, const QRVCrvLimits& imageRange) const {
  for (const double ratio : {0.0, 0.5, 1.0}) {
    QRVCrvParam t, s;
    t.SetParam(ratio, range);
    s.SetParam(ratio, imageRange);
    if (image->Value(s).Distance(ToKernel(Map(curve.Eval(t)))) > kCheck) return false;
  }
  return true;
}

// A curve of a layer face is taken by its p-curve, which is the master when the 3D curve only
// approximates it; another curve on a layer by its projection onto the layer, exact for lines and conics.
std::optional<CylindricCarrier::Layered> CylindricCarrier::OnLayer(const QRVCurve& curve,
                                                                   const QRVCrvLimits& range,
                                                                   const QRVMapSurfaceImage* context,
                                                                   const QRVPCurve* onFace) const {
  const auto* cylinder = onFace ? dynamic_cast<const QRVCylinder*>(onFace->GetSurface()) : nullptr;
  if (!Folding() && cylinder && context && IsCoaxial(*cylinder) &&
      std::abs(context->layer - cylinder->GetRadius()) <= kSameLayer) {
    const QRVScaledCurve2d canonical = QRVChangeParameters(
        onFace->Kernel().curve2d, FoldedParameters(*cylinder), range.GetLow(), range.GetHigh());
    return Layered{canonical.curve, cylinder->GetRadius(), canonical.scale, canonical.shift};
  }
  const Handle(Geom_Curve)& source = curve.Kernel().curve;
  if (source.IsNull()) return std::nullopt;
  const std::optional<double> height = LayerOf(curve, range);
  if (!height) return std::nullopt;
  const Handle(Geom_Surface) from =
      Folding() ? Handle(Geom_Surface)(FlatLayer(*height)) : Handle(Geom_Surface)(FoldedLayer(*height));
  Handle(Geom2d_Curve) projected = GeomProjLib::Curve2d(source, range.GetLow(), range.GetHigh(), from);
  if (projected.IsNull()) return std::nullopt;
  while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(projected))
    projected = trimmed->BasisCurve();
  return Layered{projected, *height, 1, 0};
}

// A coaxial cylinder's parameters in the folded layer's: u' = alpha + eps u, v' = d + kappa v.
QRVDiagonal2d CylindricCarrier::FoldedParameters(const QRVCylinder& cylinder) const {
  const QRVMathAxis axis = cylinder.GetAxis();
  const QRVMathVector first = axis.GetFirstDirection(), second = axis.GetSecondDirection();
  const double alpha = std::atan2(first * -_bend.y, first * _bend.x);
  const QRVMathVector turned = -std::sin(alpha) * _bend.x - std::cos(alpha) * _bend.y;
  const double eps = second * turned < 0 ? -1 : 1;
  return {eps, alpha, -(axis.GetThirdDirection() * _bend.z), -((axis.GetOrigin() - _bend.origin) * _bend.z)};
}

bool CylindricCarrier::IsCoaxial(const QRVCylinder& cylinder) const {
  const QRVMathAxis axis = cylinder.GetAxis();
  const QRVMathVector offset = _bend.Local(axis.GetOrigin());
  return std::abs(std::abs(axis.GetThirdDirection() * _bend.z) - 1) <= kParallel &&
         std::hypot(offset.GetX(), offset.GetY()) <= kSameLayer;
}

std::optional<QRVMapCurveImage> CylindricCarrier::MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                                           const QRVCrvLimits& range,
                                                           const QRVMapSurfaceImage* context,
                                                           const QRVPCurve* onFace) const {
  try {
    std::optional<Layered> layered = OnLayer(curve, range, context, onFace);
    if (!layered) return std::nullopt;
    const double first = layered->scale * range.GetLow() + layered->shift;
    const double last = layered->scale * range.GetHigh() + layered->shift;
    if (!Folding()) {
      const double u = layered->curve->Value((first + last) / 2).X();
      layered->curve->Translate(gp_Vec2d(QRVNearestTurn(u, _reference) - u, 0));
    }
    const QRVScaledCurve2d image2d =
        QRVChangeParameters(layered->curve, QRVDiagonal2d{Scale(), 0, 1, 0}, first, last);
    const QRVCrvLimits imageRange(image2d.scale * first + image2d.shift,
                                  image2d.scale * last + image2d.shift);
    const Handle(Geom_Curve) image = Folding()
                                         ? QRVCurveOnCylinder(image2d.curve, FoldedLayer(layered->height),
                                                              imageRange.GetLow(), imageRange.GetHigh())
                                         : GeomAPI::To3d(image2d.curve, gp_Pln(FlatAxes(layered->height)));
    if (image.IsNull() || !Agrees(curve, range, image, imageRange)) return std::nullopt;
    // A layer curve that came as a spline, say from a projection, may be a line or a circle after all.
    // Folded, only a ruling, a circle about the axis or a plane section lies on the layer: another line,
    // circle or ellipse that fits an image within the check runs off it, off the sheet.
    double start = 0, end = 0;
    if (const Handle(Geom_Curve) recognised =
            QRVRecognisedCurve(image, imageRange.GetLow(), imageRange.GetHigh(), kCheck, start, end);
        recognised && (!Folding() || QRVLiesOnCylinder(recognised, FoldedLayer(layered->height)->Cylinder())))
      return QRVMapCurveImage{
          QRVKernelBridge::Wrap(factory, recognised, {start, end}), {start, end}, false, nullptr};
    QRVMapCurveImage result{QRVKernelBridge::Wrap(factory, image, imageRange), imageRange, false, nullptr};
    if (context && std::abs(context->layer - layered->height) <= kSameLayer) {
      auto kernel = std::make_unique<QRVKernelCurve>();
      kernel->curve2d = image2d.curve;
      result.pcurve = factory.Make<QRVPCurve>(std::move(kernel), imageRange, *context->surface);
    }
    return result;
  } catch (const Standard_Failure&) {
    return std::nullopt;
  }
}

// A flat face whose layer lies beyond the axis, as a skin farther from the neutral layer than L / theta
// on the axis's side, would fold onto a cylinder of negative radius: there is no such surface, and the
// map fails with what it lacks rather than let the kernel throw.
[[noreturn]] void RefuseLayerPastTheAxis(double height) {
  char layer[96];
  std::snprintf(layer, sizeof layer, "the layer of a folded bend at %.6g from its axis, on its far side",
                height);
  QRVRaiseSystemError("QRVSystemError_ERR_1002", {QRVUnicodeString(layer)}, __FILE__, __LINE__);
}

// A face on a layer goes onto the other view's layer, and a side face, across the axis, onto a plane.
std::optional<QRVMapSurfaceImage> CylindricCarrier::MapSurface(QRVGeoFactory& factory,
                                                               const QRVFace& face) const {
  QRVSurface* surface = face.GetSurface();
  const QRVMathPoint own = face.GetOwnPoint();
  const double size = QRVGetDefaultTolerance().GetModelSize();
  const QRVSurLimits unlimited(-size, size, -size, size);
  if (const auto* plane = dynamic_cast<const QRVPlane*>(surface)) {
    const QRVMathVector normal = plane->GetMathPlane().GetNormal();
    const QRVMathVector local = Folding() ? _toFold * normal : normal;
    if (Folding() && std::abs(std::abs(local * _bend.x) - 1) <= kParallel) {
      const double height = HeightOf(plane->GetMathPlane().GetOrigin());
      if (height < -QRVGetDefaultTolerance().GetResolution()) RefuseLayerPastTheAxis(height);
      return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, FoldedLayer(height), TurnOf(own, height)),
                                false, height};
    }
    if (std::abs(std::abs(local * _bend.z) - 1) <= kParallel) {
      const QRVMathVector image = Folding() ? local : _bend.placement * normal;
      const Handle(Geom_Plane) side = new Geom_Plane(ToKernel(Map(own)), ToKernelDir(image));
      return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, side, unlimited), false};
    }
    return std::nullopt;
  }
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(surface);
  if (Folding() || !cylinder) return std::nullopt;
  if (!IsCoaxial(*cylinder)) return std::nullopt;
  const double height = cylinder->GetRadius();
  return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, FlatLayer(height), unlimited), false, height};
}
}  // namespace

std::unique_ptr<QRVMapCarrier> QRVMakeCylindricCarrier(const QRVCylindricBend& bend,
                                                       QRVMapTransformationMode mode, double reference) {
  return std::make_unique<CylindricCarrier>(bend, mode, reference);
}
