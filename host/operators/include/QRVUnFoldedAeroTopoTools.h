// Topology services over the operators. Each answers S_OK, or a negative code when nothing is found; an
// error that an operator raises comes back as a code that names it.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVPoint.h"

class QRV_EXPORT QRVUnFoldedAeroTopoTools {
 public:
  // The nearest solution of the normal projection of the body on a shell, or of a point on a wire, no farther
  // than the maximum (-1 for none). The top data may be null. Fails when there is no foot.
  static HRESULT GetClosestProjection(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                      const QRVBody_var& support, QRVBody_var& projection,
                                      QRVTopData* topData, double maximum = -1);
  // The oriented normal of the shell at its point nearest the given one, and that point as a new point.
  static HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                            const QRVPoint_var& point, QRVMathDirection& normal,
                                            QRVPoint_var& projectedPoint);
  // One vertex at half the length of the wire's first domain, measured from its vertex 0, which a closed
  // wire has too.
  static HRESULT MiddlePointOnWire(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                   const QRVBody_var& wire, QRVBody_var& point);
  // The free edges of the body's shells and the free ends of its wires.
  static HRESULT FindBorderCellsFromBody(const QRVBody_var& body, QRVListPtrQRVCell& cells);
  // The cells of the body on which the cell lies.
  static HRESULT FindLyingOnSupportFromBody(const QRVCell_var& cell, const QRVBody_var& body,
                                            QRVListPtrQRVCell& cells);
};
