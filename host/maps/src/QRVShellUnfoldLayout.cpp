// Developments of faces. A plane, a cylinder and a cone unroll onto their true-length plane, which turns
// as the surface's natural normal does; a face against that normal is mirrored, so that its own normal
// goes to the flat plane's. The flat plane is then moved rigidly into the layout.
#include "QRVShellUnfoldLayout.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <optional>

#include "QRVDevelopment.h"
#include "QRVKernelBridge.h"
#include "QRVMapBends.h"
#include "QRVSurface.h"

namespace {
// The step of the differences that give derivatives, in parameters.
constexpr double kStep = 1e-6;
// The grid over which a best affine fit is taken.
constexpr int kFitSamples = 8;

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

// Exact from three points when the change is affine; otherwise the least-squares fit over a grid of the
// bounds, which the normal equations of the three unknowns of each coordinate give.
QRVMathTransformation2D QRVFaceDevelopment::Affine(const QRVSurLimits& bounds) const {
  if (IsAffine()) {
    const gp_Pnt2d o = Flat(0, 0), a = Flat(1, 0), b = Flat(0, 1);
    return {a.X() - o.X(), b.X() - o.X(), a.Y() - o.Y(), b.Y() - o.Y(), {o.X(), o.Y()}};
  }
  double lowU, highU, lowV, highV;
  bounds.GetExtremities(lowU, highU, lowV, highV);
  const double cu = (lowU + highU) / 2, cv = (lowV + highV) / 2;
  double m[3][3] = {}, rx[3] = {}, ry[3] = {};
  for (int i = 0; i <= kFitSamples; ++i)
    for (int j = 0; j <= kFitSamples; ++j) {
      const double u = lowU + (highU - lowU) * i / kFitSamples, v = lowV + (highV - lowV) * j / kFitSamples;
      const double row[3] = {u - cu, v - cv, 1};
      const gp_Pnt2d flat = Flat(u, v);
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m[r][c] += row[r] * row[c];
        rx[r] += row[r] * flat.X();
        ry[r] += row[r] * flat.Y();
      }
    }
  // The grid is symmetric about its middle, so the centred system is diagonal.
  const auto solve = [&](const double* rhs, double& a, double& b, double& t) {
    a = m[0][0] > 0 ? rhs[0] / m[0][0] : 0;
    b = m[1][1] > 0 ? rhs[1] / m[1][1] : 0;
    t = rhs[2] / m[2][2];
  };
  double a, b, tx, c, d, ty;
  solve(rx, a, b, tx);
  solve(ry, c, d, ty);
  if (std::abs(a * d - b * c) <= 1e-12) {
    // A face without extent in one parameter: keep the derivatives at the middle.
    gp_Vec2d du, dv;
    Derivatives(cu, cv, du, dv);
    a = du.X(), c = du.Y(), b = dv.X(), d = dv.Y();
  }
  return {a, b, c, d, {tx - a * cu - b * cv, ty - c * cu - d * cv}};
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

std::shared_ptr<const QRVFaceDevelopment> QRVCanonicDevelopment(const QRVFace& face) {
  const QRVSurface* surface = face.GetSurface();
  if (!surface) return nullptr;
  const Handle(Geom_Surface)& kernel = surface->Kernel().surface;
  const double referenceU = MiddleU(face.GetLimits());
  std::optional<QRVDevelopment> development = QRVDevelopment::Of(kernel, referenceU);
  if (!development) return nullptr;
  const bool affine = !Handle(Geom_ConicalSurface)::DownCast(kernel).IsNull() ? false : true;
  return std::make_shared<CanonicDevelopment>(std::move(*development), affine, face.GetSign() < 0,
                                              referenceU);
}
