// Images that no formula gives: mapped samples interpolated to 1e-5, then recognised as lines, circles
// and planes where they are.
#pragma once

#include "QRVMapCarrier.h"

namespace QRVMapSampling {
// The interpolation tolerance.
inline constexpr double kTolerance = 1e-5;
// Through mapped samples taken at the source's parameters, so that a spline keeps them; a line or a
// circle runs from the start of the stretch, an ellipse between its own parameters of the ends.
QRVMapCurveImage Curve(QRVGeoFactory& factory, const QRVCurve& curve, const QRVCrvLimits& range,
                       const QRVMapCarrier& carrier);
// Over the face's parameters and a margin, keeping them; or the plane that the image is.
QRVMapSurfaceImage Surface(QRVGeoFactory& factory, const QRVFace& face, const QRVMapCarrier& carrier);
}  // namespace QRVMapSampling
