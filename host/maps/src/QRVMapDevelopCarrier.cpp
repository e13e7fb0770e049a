// A develop map carries a face of its source surface exactly: the face goes onto a copy of the image
// surface, and each p-curve through the affine change of parameters, so that a line stays a line and a
// conic a conic. A face on a layer of the source surface (the surface at a constant height along its
// normal, as the other skin of a sheet is, in parameters that an affine change takes to the source's, as
// a plane framed otherwise has them) goes onto the layer of the image surface at the signed height, in
// the image's parameters, each p-curve through both changes. Where the image surface is a plane
// or a cylinder the 3D curves follow exactly from the p-curves; elsewhere they are approximated from them,
// the p-curve staying the master. Everything off the source surface is sampled.
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomProjLib.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pln.hxx>
#include <optional>
#include <unordered_map>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapBends.h"
#include "QRVMapDevelop.h"
#include "QRVMapPlaneCurves.h"

namespace {
// Points and derivatives this close, relative to their size, are the same.
constexpr double kSameParameters = 1e-9;
// A curve this close to the source surface lies on it.
constexpr double kOnSurface = 1e-7;
// An exact image must agree with the point map within this, or the image is sampled.
constexpr double kCheck = 1e-5;
// The tolerance of 3D curves approximated from their p-curves.
constexpr double kApproximation = 1e-9;
constexpr int kSamples = 8;

double Gap(const QRVMathVector& a, const QRVMathVector& b) {
  return (a - b).Norm() / std::max({1.0, a.Norm(), b.Norm()});
}

Handle(Geom2d_Curve) Untrimmed(Handle(Geom2d_Curve) curve) {
  while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}

// How a surface lies over the source: at a constant height along the source's normal, with parameters
// that an affine change takes to the source's (the identity for a layer in the same parameters).
struct QRVLayer {
  double height = 0;
  QRVMapAffine toSource;
  bool sameParameters = true;
};

// Whether the surface is such a layer of the law's source over those bounds: the same parameters first,
// else a change fitted at three corners, in both cases checked over the bounds. A plane of the source's
// plane, or parallel to it, framed otherwise, is one.
std::optional<QRVLayer> LayerOf(const QRVSurface& layer, const QRVDevelopLaw& law, const QRVSurLimits& over) {
  const QRVSurface& source = *law.from;
  if (&layer == &source || QRVSameParameters(layer, source, over)) return QRVLayer{};
  double lowU, highU, lowV, highV;
  over.GetExtremities(lowU, highU, lowV, highV);
  if (highU - lowU <= kSameParameters || highV - lowV <= kSameParameters) return std::nullopt;
  const auto check = [&](const QRVMapAffine& change) -> std::optional<double> {
    std::optional<double> height;
    for (const double i : {0.0, 0.3, 0.7, 1.0})
      for (const double j : {0.0, 0.3, 0.7, 1.0}) {
        const QRVSurParam param(lowU + i * (highU - lowU), lowV + j * (highV - lowV));
        const QRVSurParam onSource = change(param);
        const QRVMathPoint on = source.EvalPoint(onSource), at = layer.EvalPoint(param);
        const QRVMathVector normal(source.EvalNormal(onSource));
        const double h = (at - on) * normal;
        const double size = std::max({1.0, on.DistanceTo(QRVMathPoint()), std::abs(h)});
        if ((at - (on + h * normal)).Norm() > kSameParameters * size) return std::nullopt;
        if (height && std::abs(h - *height) > kSameParameters * size) return std::nullopt;
        if (!height) height = h;
      }
    return height;
  };
  if (const auto height = check({})) return QRVLayer{*height, {}, true};
  const auto foot = [&](double u, double v) { return law.Foot(layer.EvalPoint({u, v})); };
  const QRVSurParam q00 = foot(lowU, lowV), q10 = foot(highU, lowV), q01 = foot(lowU, highV);
  QRVMapAffine change;
  change.a = (q10.GetParamU() - q00.GetParamU()) / (highU - lowU);
  change.c = (q10.GetParamV() - q00.GetParamV()) / (highU - lowU);
  change.b = (q01.GetParamU() - q00.GetParamU()) / (highV - lowV);
  change.d = (q01.GetParamV() - q00.GetParamV()) / (highV - lowV);
  change.tu = q00.GetParamU() - change.a * lowU - change.b * lowV;
  change.tv = q00.GetParamV() - change.c * lowU - change.d * lowV;
  if (std::abs(change.Determinant()) <= kSameParameters) return std::nullopt;
  if (const auto height = check(change)) return QRVLayer{*height, change, false};
  return std::nullopt;
}

// The change that first takes the parameters, then another.
QRVMapAffine Then(const QRVMapAffine& first, const QRVMapAffine& second) {
  return {second.a * first.a + second.b * first.c,
          second.a * first.b + second.b * first.d,
          second.c * first.a + second.d * first.c,
          second.c * first.b + second.d * first.d,
          second.a * first.tu + second.b * first.tv + second.tu,
          second.c * first.tu + second.d * first.tv + second.tv};
}

class DevelopCarrier final : public QRVMapCarrier {
 public:
  DevelopCarrier(const QRVDevelopLaw& law, double orientation) : _law(law), _orientation(orientation) {}

  QRVMathPoint Map(const QRVMathPoint& point) const override { return _law.Map(point); }
  int Orientation() const override { return _orientation < 0 ? -1 : 1; }
  std::optional<QRVMapCurveImage> MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                           const QRVCrvLimits& range, const QRVMapSurfaceImage* context,
                                           const QRVPCurve* onFace) const override;
  std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory& factory, const QRVFace& face) const override;
  // Onto a cylinder, a fitted form must lie on the layer of it through the form's start.
  bool Holds(const Handle(Geom_Curve) & form) const override {
    const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(_law.to->Kernel().surface);
    return cylinder.IsNull() || QRVLiesOnCoaxialCylinder(form, cylinder->Position());
  }

 private:
  // The curve in the source surface's parameters, on the turn nearest the bounds; null when it is not on
  // that surface.
  // With the layer of the source on which the p-curve lies, whose change of parameters then takes the
  // curve onto the source's turn nearest the bounds.
  Handle(Geom2d_Curve) OnSource(const QRVCurve& curve, const QRVCrvLimits& range, const QRVPCurve* onFace,
                                QRVLayer& layer) const;
  bool LiesOnSource(const QRVCurve& curve, const QRVCrvLimits& range) const;
  bool Agrees(const QRVCurve& curve, const QRVCrvLimits& range, const Handle(Geom_Curve) & image,
              const QRVCrvLimits& imageRange) const;

  QRVDevelopLaw _law;
  double _orientation;
  // The image surfaces this carrier made, on which it makes the p-curves itself, each with the height of
  // its layer over the image surface.
  mutable std::unordered_map<const QRVSurface*, double> _made;
};

bool DevelopCarrier::LiesOnSource(const QRVCurve& curve, const QRVCrvLimits& range) const {
  for (int i = 0; i <= kSamples; ++i) {
    QRVCrvParam t;
    t.SetParam(static_cast<double>(i) / kSamples, range);
    const QRVMathPoint point = curve.Eval(t);
    if (_law.from->EvalPoint(_law.Foot(point)).DistanceTo(point) > kOnSurface) return false;
  }
  return true;
}

Handle(Geom2d_Curve) DevelopCarrier::OnSource(const QRVCurve& curve, const QRVCrvLimits& range,
                                              const QRVPCurve* onFace, QRVLayer& layer) const {
  Handle(Geom2d_Curve) source;
  layer = {};
  const std::optional<QRVLayer> under =
      onFace && onFace->GetSurface() ? LayerOf(*onFace->GetSurface(), _law, onFace->GetSurface()->GetLimits())
                                     : std::nullopt;
  if (under) {
    source = onFace->Kernel().curve2d;
    layer = *under;
  } else if (!curve.Kernel().curve.IsNull() && LiesOnSource(curve, range)) {
    source = GeomProjLib::Curve2d(curve.Kernel().curve, range.GetLow(), range.GetHigh(),
                                  _law.from->Kernel().surface);
  }
  if (source.IsNull()) return source;
  source = Handle(Geom2d_Curve)::DownCast(Untrimmed(source)->Copy());
  if (_law.from->IsUClosed()) {
    double lowU, highU, lowV, highV;
    _law.fromLimits.GetExtremities(lowU, highU, lowV, highV);
    const gp_Pnt2d middle = source->Value((range.GetLow() + range.GetHigh()) / 2);
    const double u = layer.toSource({middle.X(), middle.Y()}).GetParamU();
    const double shift = QRVNearestTurn(u, (lowU + highU) / 2) - u;
    if (std::abs(shift) > 1e-12) {
      if (layer.sameParameters)
        source->Translate(gp_Vec2d(shift, 0));
      else
        layer.toSource.tu += shift;
    }
  }
  return source;
}

bool DevelopCarrier::Agrees(const QRVCurve& curve, const QRVCrvLimits& range,
                            const Handle(Geom_Curve) & image, const QRVCrvLimits& imageRange) const {
  for (const double ratio : {0.0, 0.5, 1.0}) {
    QRVCrvParam t, s;
    t.SetParam(ratio, range);
    s.SetParam(ratio, imageRange);
    if (image->Value(s).Distance(ToKernel(Map(curve.Eval(t)))) > kCheck) return false;
  }
  return true;
}

std::optional<QRVMapCurveImage> DevelopCarrier::MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                                         const QRVCrvLimits& range,
                                                         const QRVMapSurfaceImage* context,
                                                         const QRVPCurve* onFace) const {
  // A development that is not affine keeps no curve's kind: its images are sampled.
  if (!_law.IsAffine()) return std::nullopt;
  try {
    QRVLayer layer;
    const Handle(Geom2d_Curve) source = OnSource(curve, range, onFace, layer);
    if (source.IsNull()) return std::nullopt;
    // The curve goes onto the image surface, or onto the layer of it that was made for its face.
    const auto made = context ? _made.find(context->surface) : _made.end();
    const bool onMade =
        made != _made.end() && std::abs(made->second - _law.sign * layer.height) <= kSameParameters;
    if (!onMade && layer.height != 0) return std::nullopt;
    const QRVMapAffine uv = layer.sameParameters ? _law.uv : Then(layer.toSource, _law.uv);
    const QRVScaledCurve2d image2d = QRVChangeParameters(
        source, QRVAffine2d(uv.a, uv.b, uv.c, uv.d, uv.tu, uv.tv), range.GetLow(), range.GetHigh());
    const QRVCrvLimits imageRange(image2d.scale * range.GetLow() + image2d.shift,
                                  image2d.scale * range.GetHigh() + image2d.shift);
    const Handle(Geom_Surface)& target =
        onMade ? context->surface->Kernel().surface : _law.to->Kernel().surface;
    Handle(Geom_Curve) image;
    if (const auto plane = Handle(Geom_Plane)::DownCast(target))
      image = GeomAPI::To3d(image2d.curve, plane->Pln());
    else if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(target))
      image = QRVCurveOnCylinder(image2d.curve, cylinder, imageRange.GetLow(), imageRange.GetHigh());
    else
      image = QRVKernelBridge::CurveOnSurface(image2d.curve, target, imageRange.GetLow(),
                                              imageRange.GetHigh(), kApproximation);
    if (image.IsNull() || !Agrees(curve, range, image, imageRange)) return std::nullopt;
    QRVMapCurveImage result{QRVKernelBridge::Wrap(factory, image, imageRange), imageRange, false, nullptr};
    if (onMade) {
      auto kernel = std::make_unique<QRVKernelCurve>();
      kernel->curve2d = image2d.curve;
      result.pcurve = factory.Make<QRVPCurve>(std::move(kernel), imageRange, *context->surface);
    }
    return result;
  } catch (const Standard_Failure&) {
    return std::nullopt;
  }
}

// A face of the source surface goes onto a copy of the image surface, and one of a layer onto a surface of
// the image's kind at the signed height, in the same parameters; a closed one takes the bounds, whose turn
// its p-curves are on.
std::optional<QRVMapSurfaceImage> DevelopCarrier::MapSurface(QRVGeoFactory& factory,
                                                             const QRVFace& face) const {
  const QRVSurface* surface = face.GetSurface();
  if (!surface) return std::nullopt;
  const std::optional<QRVLayer> layer = LayerOf(*surface, _law, face.GetLimits());
  if (!layer) return std::nullopt;
  const double imageHeight = _law.sign * layer->height;
  auto& to = const_cast<QRVSurface&>(*_law.to);
  QRVSurface* image = nullptr;
  if (imageHeight == 0) {
    image = factory.CreateTransformedSurface(to);
  } else {
    QRVSurface* offset = factory.CreateOffsetSurface(to, imageHeight);
    image = factory.CreateTransformedSurface(*offset);  // of its own kind, naming no source
    factory.Remove(offset);
  }
  if (image->IsUClosed()) image->SetLimits(_law.toLimits);
  _made[image] = imageHeight;
  return QRVMapSurfaceImage{image, false};
}
}  // namespace

bool QRVSameParameters(const QRVSurface& a, const QRVSurface& b, const QRVSurLimits& over) {
  if (&a == &b) return true;
  double lowU, highU, lowV, highV;
  over.GetExtremities(lowU, highU, lowV, highV);
  for (const double i : {0.0, 0.5, 1.0})
    for (const double j : {0.0, 0.5, 1.0}) {
      const QRVSurParam param(lowU + i * (highU - lowU), lowV + j * (highV - lowV));
      QRVMathVector adu, adv, bdu, bdv;
      a.EvalFirstDeriv(param, adu, adv);
      b.EvalFirstDeriv(param, bdu, bdv);
      const QRVMathPoint pa = a.EvalPoint(param), pb = b.EvalPoint(param);
      if (Gap(pa - QRVMathPoint(), pb - QRVMathPoint()) > kSameParameters ||
          Gap(adu, bdu) > kSameParameters || Gap(adv, bdv) > kSameParameters)
        return false;
    }
  return true;
}

std::unique_ptr<QRVMapCarrier> QRVMakeDevelopCarrier(const QRVDevelopLaw& law, double orientation) {
  return std::make_unique<DevelopCarrier>(law, orientation);
}
