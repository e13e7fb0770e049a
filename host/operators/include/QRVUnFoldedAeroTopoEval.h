// Evaluation services over the operators. Each answers S_OK, or a negative code when nothing is found; an
// error that an operator raises comes back as a code that names it.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"

class QRV_EXPORT QRVUnFoldedAeroTopoEval {
 public:
  // The shortest vector from the first body to the second.
  static HRESULT DistanceTo(const QRVBody_var& first, const QRVBody_var& second, QRVMathVector& vector);
  // The wire with the vertices of the two point bodies as its ends, which must lie at its ends; its end edges
  // are rebuilt on their own curves and reported as modified.
  static HRESULT ExtremitiesWireMerger(const QRVGeoFactory_var& factory, QRVBody_var& wire,
                                       const QRVBody_var& first, const QRVBody_var& second,
                                       QRVBody_var& merged, QRVTopData* topData);
  // The nearest normal foot of the point on the wire, as a vertex that lies on it.
  static HRESULT ProjectPointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& point,
                                    const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData);
  // The unit tangent of the wire at the point, in the direction of travel.
  static HRESULT TangentFromWirePt(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                   const QRVBody_var& point, QRVMathVector& tangent, QRVTopData* topData);
  // A whole copy in place, with one modification per cell.
  static HRESULT WireDuplication(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                 QRVBody_var& duplicated, QRVTopData*& topData);
};
