// A conical bend carries its layers exactly as surfaces: the cone of height h, with apex O - (h / sin beta)
// Z, and the flat plane through P(O + h n(0)) spanned by P(g(0)) and P(Y). A cone and its plane are related
// by polar coordinates, so their curves are sampled, which gives the rulings and the arcs about the apex as
// lines and circles again.
#include <Geom_ConicalSurface.hxx>
#include <Geom_Plane.hxx>
#include <cmath>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapAnalyticMaps.h"

namespace {
constexpr double kParallel = 1e-9;
constexpr double kOnAxis = 1e-7;

class ConicCarrier final : public QRVMapCarrier {
 public:
  ConicCarrier(const QRVConicBend& bend, QRVMapTransformationMode mode, double reference)
      : _bend(bend), _mode(mode), _reference(reference), _toFold(QRVInverse(bend.placement)) {}

  QRVMathPoint Map(const QRVMathPoint& point) const override {
    return _mode == FoldToUnfold ? _bend.Unroll(point, _reference) : _bend.Roll(point, _reference);
  }
  int Orientation() const override { return _bend.placement.GetMatrix().Determinant() < 0 ? -1 : 1; }
  std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory& factory, const QRVFace& face) const override;

 private:
  Handle(Geom_Surface) FlatLayer(double height) const {
    const QRVMathVector first = _bend.placement * _bend.Ruling(0), second = _bend.placement * _bend.y;
    const QRVMathPoint origin = _bend.placement * (_bend.origin + height * _bend.Normal(0));
    return new Geom_Plane(gp_Ax3(ToKernel(origin), ToKernelDir(first ^ second), ToKernelDir(first)));
  }
  // Whether the kernel makes the cone of the half angle: its angle lies strictly between 0 and pi/2.
  bool HasCone() const {
    const double beta = std::abs(_bend.beta);
    return beta >= kParallel && beta <= QRVPIBY2 - kParallel;
  }
  Handle(Geom_Surface) FoldedLayer(double height) const {
    const QRVMathPoint apex = _bend.origin - (height / std::sin(_bend.beta)) * _bend.z;
    return new Geom_ConicalSurface(ToKernel(QRVMathAxis(apex, _bend.x, _bend.y, _bend.z)), _bend.beta, 0);
  }

  QRVConicBend _bend;
  QRVMapTransformationMode _mode;
  double _reference;
  QRVMathTransformation _toFold;
};

std::optional<QRVMapSurfaceImage> ConicCarrier::MapSurface(QRVGeoFactory& factory,
                                                           const QRVFace& face) const {
  const double size = QRVGetDefaultTolerance().GetModelSize();
  const QRVSurface* surface = face.GetSurface();
  if (_mode == UnfoldToFold) {
    const auto* plane = dynamic_cast<const QRVPlane*>(surface);
    if (!plane) return std::nullopt;
    const QRVMathPlane math = plane->GetMathPlane();
    if (std::abs(std::abs((_toFold * math.GetNormal()) * _bend.Normal(0)) - 1) > kParallel)
      return std::nullopt;
    // A half angle of a right angle, or of none, makes no cone: such a bend's layers are sampled.
    if (!HasCone()) return std::nullopt;
    const double height = (_toFold * math.GetOrigin() - _bend.origin) * _bend.Normal(0);
    return QRVMapSurfaceImage{
        QRVKernelBridge::Wrap(factory, FoldedLayer(height), {0, 2 * QRVPI, -size, size}), false, height};
  }
  const auto* cone = dynamic_cast<const QRVCone*>(surface);
  if (!cone) return std::nullopt;
  const QRVMathAxis axis = cone->GetAxis();
  const QRVMathVector apex = cone->GetApex() - _bend.origin;
  const QRVMathVector offAxis = apex - (apex * _bend.z) * _bend.z;
  if (std::abs(axis.GetThirdDirection() * _bend.z - 1) > kParallel ||
      std::abs(QRVPIBY2 - cone->GetAngle() - _bend.beta) > kParallel || offAxis.Norm() > kOnAxis)
    return std::nullopt;
  const double height = -(apex * _bend.z) * std::sin(_bend.beta);
  return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, FlatLayer(height), {-size, size, -size, size}),
                            false, height};
}
}  // namespace

std::unique_ptr<QRVMapCarrier> QRVMakeConicCarrier(const QRVConicBend& bend, QRVMapTransformationMode mode,
                                                   double reference) {
  return std::make_unique<ConicCarrier>(bend, mode, reference);
}
