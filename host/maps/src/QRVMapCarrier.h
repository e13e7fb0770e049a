// A carrier is what one map does to one cell and to its boundary in one direction: the map with its
// mode, its branch chosen at the cell's middle, or the rigid motion that stands in for it.
//
// Every carrier maps points. Where it knows the image of a curve or a surface exactly it says so;
// otherwise the images are sampled.
#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMathTransformation.h"
#include "QRVSurface.h"

class Geom_Curve;
namespace opencascade {
template <class T>
class handle;
}

// The image surface of a face. With the same parameters, the source face's p-curves carry over as they
// are; a layer image is one of the carrier's layers, on which it makes the p-curves itself.
struct QRVMapSurfaceImage {
  QRVSurface* surface = nullptr;
  bool sameParameters = false;
  double layer = std::numeric_limits<double>::quiet_NaN();
};

// The image of a curve stretch: a new curve over its range, rising with the source's parameter, and the
// p-curve on the image surface it was made for, when the carrier made one. With the same parameter, the
// source's p-curves carry over to images of the same parameters.
struct QRVMapCurveImage {
  QRVCurve* curve = nullptr;
  QRVCrvLimits range;
  bool sameParameter = false;
  QRVPCurve* pcurve = nullptr;
};

class QRVMapCarrier {
 public:
  virtual ~QRVMapCarrier() = default;
  virtual QRVMathPoint Map(const QRVMathPoint& point) const = 0;
  // -1 when the carrier turns space inside out, as a reflection does.
  virtual int Orientation() const { return 1; }
  // The context is the image surface of the face whose boundary the curve is, and the p-curve is the
  // curve's on that face's surface, when there is a face.
  virtual std::optional<QRVMapCurveImage> MapCurve(QRVGeoFactory&, const QRVCurve&, const QRVCrvLimits&,
                                                   const QRVMapSurfaceImage*, const QRVPCurve*) const {
    return std::nullopt;
  }
  virtual std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory&, const QRVFace&) const {
    return std::nullopt;
  }
  // Whether a line or a conic that fits a sampled image within the tolerance lies where the carrier puts
  // its images: one that only runs close to them would leave the surface the image is laid on.
  virtual bool Holds(const opencascade::handle<Geom_Curve>&) const { return true; }
};

// A rigid motion: everything keeps its parametrisation.
class QRVMapMotionCarrier final : public QRVMapCarrier {
 public:
  explicit QRVMapMotionCarrier(const QRVMathTransformation& motion) : _motion(motion) {}
  QRVMathPoint Map(const QRVMathPoint& point) const override { return _motion * point; }
  int Orientation() const override { return _motion.GetMatrix().Determinant() < 0 ? -1 : 1; }
  std::optional<QRVMapCurveImage> MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                           const QRVCrvLimits& range, const QRVMapSurfaceImage* context,
                                           const QRVPCurve* onFace) const override;
  std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory& factory, const QRVFace& face) const override;

 private:
  QRVMathTransformation _motion;
};

// A carrier of a point law and nothing else: every image is sampled.
class QRVMapPointCarrier final : public QRVMapCarrier {
 public:
  using Law = std::function<QRVMathPoint(const QRVMathPoint&)>;
  explicit QRVMapPointCarrier(Law law) : _law(std::move(law)) {}
  QRVMathPoint Map(const QRVMathPoint& point) const override { return _law(point); }

 private:
  Law _law;
};
