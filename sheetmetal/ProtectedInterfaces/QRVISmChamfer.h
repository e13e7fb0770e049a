// A corner chamfer of the sheet, as the technological factories read it.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVISmChamfer : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmChamfer, QRVBaseUnknown)
 public:
  // 1 when the chamfer runs along at least one edge that is not a thickness edge, 2 when all its edges
  // are thickness edges; 0 and E_FAIL when thickness edges of different convexities are mixed, or
  // concave thickness edges with other edges.
  virtual HRESULT GetChamferKind(int& kind) = 0;
};
QRV_HANDLE(QRVISmChamfer);
