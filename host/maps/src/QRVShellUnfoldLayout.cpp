// Developments of faces. A plane, a cylinder and a cone unroll onto their true-length plane, which turns
// as the surface's natural normal does; a face whose normal in its shell is against that normal is
// mirrored, so that the shell's normal goes to the flat plane's. The flat plane is then moved rigidly into
// the layout.
#include "QRVShellUnfoldLayout.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <optional>

#include "QRVDevelopment.h"
#include "QRVFaceDevelopmentStream.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVMapBends.h"
#include "QRVSurface.h"

namespace {
// The step of the differences that give derivatives, in parameters.
constexpr double kStep = 1e-6;

class CanonicDevelopment final : public QRVFaceDevelopment {
 public:
  CanonicDevelopment(QRVDevelopment development, bool affine, bool mirror, double referenceU)
      : _development(std::move(development)), _affine(affine), _mirror(mirror), _referenceU(referenceU) {}

  gp_Pnt2d Flat(double u, double v) const override {
    gp_Pnt2d flat = _development.Flat(u, v);
    if (_mirror) flat.SetY(-flat.Y());
    return flat.Transformed(_motion);
  }

  gp_Pnt2d Param(const gp_Pnt2d& flat, const gp_Pnt2d& near) const override {
    gp_Pnt2d own = flat.Transformed(_motion.Inverted());
    if (_mirror) own.SetY(-own.Y());
    return _development.Param(own, near.X());
  }

  std::shared_ptr<const QRVFaceDevelopment> Moved(const gp_Trsf2d& motion) const override {
    auto moved = std::make_shared<CanonicDevelopment>(*this);
    moved->_motion = motion * _motion;
    return moved;
  }

  bool IsAffine() const override { return _affine; }

  // Read back, the development is made again from the surface on the same turn.
  std::int16_t StreamKind() const override { return QRVFaceDevelopmentCanonic; }
  void StreamValues(QRVKBWStream& stream) const override {
    stream.WriteDouble(_referenceU);
    stream.WriteBoolean(_mirror);
    QRVWriteFlatMotion(stream, _motion);
  }
  void SetMotion(const gp_Trsf2d& motion) { _motion = motion; }

 private:
  QRVDevelopment _development;
  bool _affine;
  bool _mirror;
  double _referenceU;
  gp_Trsf2d _motion;
};

// The middle of the bounds, where the turn of a closed surface is taken.
double MiddleU(const QRVSurLimits& bounds) {
  return (bounds.GetLow().GetParamU() + bounds.GetHigh().GetParamU()) / 2;
}
}  // namespace

void QRVFaceDevelopment::Derivatives(double u, double v, gp_Vec2d& du, gp_Vec2d& dv) const {
  du = gp_Vec2d(Flat(u - kStep, v), Flat(u + kStep, v)) / (2 * kStep);
  dv = gp_Vec2d(Flat(u, v - kStep), Flat(u, v + kStep)) / (2 * kStep);
}

// Exact from three points when the change is affine. Otherwise the change that is exact at three corners
// of the bounds, so that the lengths along both sides from the first corner come out true where the
// development keeps them straight, as along the profile and the sweep of an extrusion.
QRVMathTransformation2D QRVFaceDevelopment::Affine(const QRVSurLimits& bounds) const {
  double lowU = 0, highU = 1, lowV = 0, highV = 1;
  if (!IsAffine()) bounds.GetExtremities(lowU, highU, lowV, highV);
  const double du = highU - lowU, dv = highV - lowV;
  if (du <= 1e-12 || dv <= 1e-12) {
    gp_Vec2d su, sv;
    Derivatives((lowU + highU) / 2, (lowV + highV) / 2, su, sv);
    const gp_Pnt2d o = Flat(lowU, lowV);
    return {su.X(),
            sv.X(),
            su.Y(),
            sv.Y(),
            {o.X() - su.X() * lowU - sv.X() * lowV, o.Y() - su.Y() * lowU - sv.Y() * lowV}};
  }
  const gp_Pnt2d o = Flat(lowU, lowV), a = Flat(highU, lowV), b = Flat(lowU, highV);
  const double ax = (a.X() - o.X()) / du, ay = (a.Y() - o.Y()) / du;
  const double bx = (b.X() - o.X()) / dv, by = (b.Y() - o.Y()) / dv;
  return {ax, bx, ay, by, {o.X() - ax * lowU - bx * lowV, o.Y() - ay * lowU - by * lowV}};
}

QRVShellUnfoldFace* QRVShellUnfoldLayout::Find(const QRVFace* face) {
  const auto found = std::ranges::find(faces, face, &QRVShellUnfoldFace::face);
  return found == faces.end() ? nullptr : &*found;
}

const QRVShellUnfoldFace* QRVShellUnfoldLayout::Find(const QRVFace* face) const {
  return const_cast<QRVShellUnfoldLayout*>(this)->Find(face);
}

bool QRVShellUnfoldLayout::IsOpened(const QRVEdge* edge) const {
  return std::ranges::find(opened, edge) != opened.end();
}

bool QRVShellUnfoldLayout::IsDevelopable() const {
  return std::ranges::all_of(faces, &QRVShellUnfoldFace::developable);
}

void QRVShellUnfoldLayout::Move(const gp_Trsf2d& motion) {
  for (QRVShellUnfoldFace& face : faces)
    if (face.placed && face.development) face.development = face.development->Moved(motion);
}

std::shared_ptr<const QRVFaceDevelopment> QRVCanonicDevelopment(const QRVFace& face, short orientation) {
  const QRVSurface* surface = face.GetSurface();
  if (!surface) return nullptr;
  const Handle(Geom_Surface)& kernel = surface->Kernel().surface;
  const double referenceU = MiddleU(face.GetLimits());
  std::optional<QRVDevelopment> development = QRVDevelopment::Of(kernel, referenceU);
  if (!development) return nullptr;
  const bool affine = !Handle(Geom_ConicalSurface)::DownCast(kernel).IsNull() ? false : true;
  return std::make_shared<CanonicDevelopment>(std::move(*development), affine,
                                              face.GetSign() * orientation < 0, referenceU);
}

std::shared_ptr<const QRVFaceDevelopment> QRVReadCanonicDevelopment(QRVKBWStream& stream,
                                                                    const QRVSurface& surface) {
  double referenceU = 0;
  bool mirror = false;
  stream.ReadDouble(referenceU);
  stream.ReadBoolean(mirror);
  const gp_Trsf2d motion = QRVReadFlatMotion(stream);
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  std::optional<QRVDevelopment> development =
      std::isfinite(referenceU) && !kernel.IsNull() ? QRVDevelopment::Of(kernel, referenceU) : std::nullopt;
  if (!development) stream.Refuse("a canonic development of a surface that is no plane, cylinder or cone");
  const bool affine = Handle(Geom_ConicalSurface)::DownCast(kernel).IsNull();
  auto read = std::make_shared<CanonicDevelopment>(std::move(*development), affine, mirror, referenceU);
  read->SetMotion(motion);
  return read;
}

std::shared_ptr<const QRVFaceDevelopment> QRVDevelopmentOf(const QRVFace& face, short orientation,
                                                           bool& developable) {
  if (auto canonic = QRVCanonicDevelopment(face, orientation)) {
    developable = true;
    return canonic;
  }
  return QRVRuledDevelopment(face, orientation, developable);
}
