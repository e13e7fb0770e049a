// Geometry services over the operators. Each answers S_OK, or a negative code when nothing is found; an
// error that an operator raises comes back as a code that names it.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"

class QRV_EXPORT QRVUnFoldedAeroGeomTools {
 public:
  // A plane face through the point whose normal is the wire's tangent there, over the plane's own limits.
  static HRESULT CreatePlaneNrmlToCrvPnt(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                         const QRVBody_var& point, QRVBody_var& plane, QRVTopData* topData);
  // The vertex that far along the wire from the point, which may lie anywhere on it.
  static HRESULT CreatePointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                   const QRVBody_var& point, QRVBody_var& result, const double& length,
                                   QRVTopData* topData);
  // The length along the wire from the first point to the second, never negative.
  static HRESULT LengthPtPtAlongWire(const QRVGeoFactory_var& factory, const QRVBody_var& first,
                                     const QRVBody_var& second, const QRVBody_var& wire, double& length,
                                     QRVTopData* topData);
  // The wires where the plane meets the shell, running along N(shell) x N(plane). The last two arguments are
  // accepted and ignored.
  static HRESULT IntersectPlaneShell(const QRVGeoFactory_var& factory, const QRVBody_var& plane,
                                     const QRVBody_var& shell, QRVBody_var& result, QRVTopData* topData,
                                     const QRVBody_var& unused = nullptr, bool = false);
};
