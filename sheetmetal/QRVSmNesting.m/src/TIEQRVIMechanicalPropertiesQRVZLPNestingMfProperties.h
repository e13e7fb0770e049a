// The activity interface of the nesting joined to the nesting's activity: every operation passes to the
// activity's operation of the same name. The dictionary makes one on each nesting; on an object that
// is no nesting nothing changes and the object reads as active.
#pragma once

#include "QRVISpecObject.h"

class QRVZLPNestingMfProperties;

class QRV_EXPORT TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties
    : public virtual QRVIMechanicalProperties {
  QRV_CLASS(TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties, QRVBaseUnknown)
 public:
  void Activate() override;
  void InActivate() override;
  int IsInactive() override;

 private:
  // The activity of the object the adapter was made on, or null.
  QRVZLPNestingMfProperties* Properties() const;
};

// A new adapter, which the dictionary joins to the object it answers for.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties();
