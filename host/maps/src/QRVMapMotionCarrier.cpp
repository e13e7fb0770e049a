/*
 * Maps by one motion that the factory applies to whole curves and surfaces, so nothing is sampled
 * and each image keeps its source's parameters and a curve its range.
 */
#include "QRVMapCarrier.h"

std::optional<QRVMapCurveImage> QRVMapMotionCarrier::MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                                              const QRVCrvLimits& range,
                                                              const QRVMapSurfaceImage*,
                                                              const QRVPCurve*) const {
  QRVCurve* image = factory.CreateTransformedCurve(const_cast<QRVCurve&>(curve), _motion);
  // A failed transformation is answered by an empty optional, never by an image around a null
  // curve.
  if (!image) return std::nullopt;
  return QRVMapCurveImage{image, range, true, nullptr};
}

std::optional<QRVMapSurfaceImage> QRVMapMotionCarrier::MapSurface(QRVGeoFactory& factory,
                                                                  const QRVFace& face) const {
  return QRVMapSurfaceImage{factory.CreateTransformedSurface(*face.GetSurface(), _motion), true};
}
