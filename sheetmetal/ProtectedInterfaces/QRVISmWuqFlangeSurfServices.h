// What a surfacic flange of the aerospace sheet metal offers the corner reliefs that stand on it: its
// flag, and being told of a relief's activation, deactivation and deletion. No feature of this library
// answers it; such flanges come from beside it.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVISmCornerRelief.h"

class QRV_EXPORT QRVISmWuqFlangeSurfServices : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmWuqFlangeSurfServices, QRVBaseUnknown)
 public:
  // 0 when the flange does not yet know of corner reliefs on it.
  virtual HRESULT GetCornerReliefFlag(int& flag) = 0;
  virtual HRESULT AddCornerRelief(const QRVISmCornerRelief_var& cornerRelief) = 0;
  virtual HRESULT RemoveCornerRelief(const QRVISmCornerRelief_var& cornerRelief) = 0;
};
QRV_HANDLE(QRVISmWuqFlangeSurfServices);
