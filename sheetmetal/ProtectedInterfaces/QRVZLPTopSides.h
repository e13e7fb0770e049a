// The side of a profile drawn on one face of a sheet: the support is split along the profile, the piece
// that the profile bounds is chosen, and the profile's edges come back oriented along that piece's
// boundary, with a point and a direction that tell the side: the mid-point of the first edge and the
// direction, in the support surface, perpendicular to it.
//
// Create it with QRVCreateZLPTopSides, run it once, read the result and the side, delete it. Run throws
// its errors; a profile that is not a curve body, or a piece that cannot be chosen, leaves no result.
#pragma once

#include "QRVBody.h"
#include "QRVTopOperator.h"

class QRVKBWStream;

class QRV_EXPORT QRVZLPTopSides : public QRVTopOperator {
 public:
  ~QRVZLPTopSides() override = default;

  // The mid-point of the first edge of the result, and the unit direction towards its right in the
  // support surface.
  virtual void GetSideDirection(double point[3], double direction[3]) = 0;

 protected:
  QRVZLPTopSides(QRVGeoFactory* factory, const QRVTopData* topData) : QRVTopOperator(factory, topData) {}
};

QRV_EXPORT QRVZLPTopSides* QRVCreateZLPTopSides(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                                                QRVBody* support);
extern "C" QRV_EXPORT QRVZLPTopSides* QRVLoadQRVZLPTopSides(QRVKBWStream& stream, void* unused,
                                                            short version);
