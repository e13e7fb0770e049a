// A surface extended in place across one side of its parameter box: 1 for low u, 2 for high u, 3 for low v
// and 4 for high v, by the part of a vector of its parameter plane along that parameter. Planes, cylinders,
// cones, tori and the straight direction of extrusions widen their limits; a spline goes on with its
// curvature, for the length that the vector has in space at the given parameter, on a new kernel surface that
// keeps the parameters of the old part. Every face on the surface sees the change.
#pragma once

#include "QRVGeoParams.h"
#include "QRVTypes.h"

class QRVGeoFactory;
class QRVSoftwareConfiguration;
class QRVSurface;

class QRV_EXPORT QRVExtrapolSurface {
 public:
  enum Side { LowU = 1, HighU = 2, LowV = 3, HighV = 4 };
  // Extends at once; throws for a missing surface, another side, or a surface that cannot be extended.
  QRVExtrapolSurface(QRVGeoFactory* factory, QRVSurface* surface, const QRVSurParam& param, int side,
                     const QRVMathVector2D& vector);
  // The surface itself.
  QRVSurface* GetResult() const { return _surface; }

 private:
  QRVSurface* _surface;
};

// The short, the skill, the configuration and the mode are accepted and ignored.
QRV_EXPORT QRVExtrapolSurface* CreateExtrapolation(QRVGeoFactory* factory, QRVSurface* surface,
                                                   const QRVSurParam& param, int side,
                                                   const QRVMathVector2D& vector, short option = 0,
                                                   int skill = 1,
                                                   QRVSoftwareConfiguration* configuration = nullptr,
                                                   int mode = 1);
