// The develop map: one surface carried onto another by a change of parameters, heights kept along the
// normals. The map keeps its two surfaces by pointer and shows them to a collection through its holder.
#pragma once

#include <memory>

#include "QRVMapTransformationImpl.h"
#include "QRVShellUnfoldLayout.h"
#include "QRVSurface.h"

// The affine coefficients of a 2D transformation: (u, v) -> (a u + b v + tu, c u + d v + tv).
struct QRVMapAffine {
  double a = 1, b = 0, c = 0, d = 1, tu = 0, tv = 0;
  static QRVMapAffine Of(const QRVMathTransformation2D& uv);
  QRVMathTransformation2D Transformation() const { return {a, b, c, d, {tu, tv}}; }
  double Determinant() const { return a * d - b * c; }
  // Only for a non-zero determinant.
  QRVMapAffine Inverse() const;
  QRVSurParam operator()(const QRVSurParam& p) const {
    return {a * p.GetParamU() + b * p.GetParamV() + tu, c * p.GetParamU() + d * p.GetParamV() + tv};
  }
};

// One way of a develop map: from a surface within its bounds onto another, by the affine change and the
// sign of heights (1 or -1). Where the map keeps the true development of an unfolded face, the change of
// parameters is that development (or, back, its inverse) instead.
struct QRVDevelopLaw {
  const QRVSurface* from = nullptr;
  QRVSurLimits fromLimits;
  const QRVSurface* to = nullptr;
  QRVSurLimits toLimits;
  QRVMapAffine uv;
  double sign = 1;
  std::shared_ptr<const QRVFaceDevelopment> development;
  bool backwards = false;

  // The foot of the point on the source surface, on the turn of a closed u nearest the bounds.
  QRVSurParam Foot(const QRVMathPoint& point) const;
  QRVMathPoint Map(const QRVMathPoint& point) const;
  // The image of the source's parameters on the image surface.
  QRVSurParam Image(const QRVSurParam& foot) const;
  // The affine change that agrees with the change of parameters at the foot, to first order.
  QRVMapAffine Local(const QRVSurParam& foot) const;
  // Whether the change of parameters is affine everywhere.
  bool IsAffine() const { return !development || development->IsAffine(); }
};

class QRVMapDevelop final : public QRVMapTransformationImpl, public virtual QRVIMapDevelop {
  QRV_CLASS(QRVMapDevelop, QRVMapTransformationImpl)
 public:
  using QRVMapTransformationImpl::QRVMapTransformationImpl;

  // False, with nothing changed, for a sign other than -1, 1 and 2 or a transformation without inverse.
  bool Define(QRVSurface& surface, const QRVSurLimits& limits, QRVSurface& imageSurface,
              const QRVSurLimits& imageLimits, const QRVMathTransformation2D& uv, int sign);

  int IsKindOf(int kind) const override { return kind == QRVMapDevelopType; }
  QRVSurface* GetSurface() const override { return _surface; }
  QRVSurLimits GetLimits() const override { return _limits; }
  QRVSurface* GetImageSurface() const override { return _imageSurface; }
  QRVSurLimits GetImageLimits() const override { return _imageLimits; }
  QRVMathTransformation2D GetTransformation2D() const override { return _uv.Transformation(); }
  int GetSign() const override { return _sign; }

  QRVDevelopLaw Law(QRVMapTransformationMode mode) const;
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override;
  QRVHandle<QRVMapTransformationImpl> Copy() const override;
  // The surface of each side concerned moves; the placement moves as every map's does.
  void Move(const QRVMathTransformation& motion, QRVMapSides sides) override;
  // The surfaces by their tags, each with its bounds, then the transformation and the sign.
  void StreamValues(QRVKBWStream& stream) const override;
  void UnStreamValues(QRVKBWStream& stream) override;
  // Reads the values of a record through, resolving nothing.
  static void SkipValues(QRVKBWStream& stream);
  void VisitBodies(const QRVGeometry::Visitor& visit) const override;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;

 private:
  QRVSurface* _surface = nullptr;
  QRVSurLimits _limits;
  QRVSurface* _imageSurface = nullptr;
  QRVSurLimits _imageLimits;
  QRVMapAffine _uv;
  int _sign = 1;
  // The true development that the image plane of an unfolded face remembers for this surface.
  std::shared_ptr<const QRVFaceDevelopment> _development;
};

// Whether both surfaces give the same points and first derivatives over those bounds, so that a curve of
// the one's parameters is one of the other's.
bool QRVSameParameters(const QRVSurface& a, const QRVSurface& b, const QRVSurLimits& over);

// The carrier of a develop map, for the map's own sources.
std::unique_ptr<QRVMapCarrier> QRVMakeDevelopCarrier(const QRVDevelopLaw& law, double orientation);
