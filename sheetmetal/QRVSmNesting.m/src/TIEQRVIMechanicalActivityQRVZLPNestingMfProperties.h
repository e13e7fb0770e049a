// The activity-reaction interface of the nesting joined to the nesting's activity: every operation
// passes to the activity's operation of the same name. The dictionary makes one on each nesting; on an
// object that is no nesting every operation fails with E_FAIL.
#pragma once

#include "QRVMfShapeProperties.h"

class QRVZLPNestingMfProperties;

class QRV_EXPORT TIEQRVIMechanicalActivityQRVZLPNestingMfProperties : public virtual QRVIMechanicalActivity {
  QRV_CLASS(TIEQRVIMechanicalActivityQRVZLPNestingMfProperties, QRVBaseUnknown)
 public:
  HRESULT ReactWhenActivated() override;
  HRESULT ReactWhenInActivated() override;

 private:
  // The activity of the object the adapter was made on, or null.
  QRVZLPNestingMfProperties* Properties() const;
};

// A new adapter, which the dictionary joins to the object it answers for.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateTIEQRVIMechanicalActivityQRVZLPNestingMfProperties();
