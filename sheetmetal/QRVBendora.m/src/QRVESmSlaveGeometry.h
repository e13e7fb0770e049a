// The storage of one-dimensional bodies is never driven by a master geometry.
#pragma once

#include "QRVBehaviours.h"

class QRV_EXPORT QRVESmSlaveGeometry : public virtual QRVISlaveGeometry {
  QRV_CLASS(QRVESmSlaveGeometry, QRVBaseUnknown)
 public:
  HRESULT CheckSlaveGeometry() override;
  QRVISpecObject_var GetMasterGeometry() override;
};
