// Features that keep their own copies of the part's sheet-metal parameters (thickness, bend radius,
// K factor, bend table) re-link them to the parameters of the part they now belong to, after they
// arrived there by a paste or an instantiation rather than by their creation.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVISmManageAttributes : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmManageAttributes, QRVBaseUnknown)
 public:
  // Moves every link of the feature's parameter attributes and of the relations that drive them to
  // the current part's sheet-metal parameters; 0 on success.
  virtual HRESULT UpdateAttributes() = 0;
};
QRV_HANDLE(QRVISmManageAttributes);
