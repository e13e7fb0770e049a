// The deactivation of a sheet feature as the features answer it by default: the feature's inactive flag
// follows Activate and InActivate, and so does its activity parameter. A feature type that does more on
// activation derives it and calls these from its own operations. It drives no slave geometry.
#pragma once

#include "QRVBehaviours.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVMfSolidGeomAdapter : public virtual QRVIMechanicalProperties,
                                         public virtual QRVISlaveGeometry {
  QRV_CLASS(QRVMfSolidGeomAdapter, QRVBaseUnknown)
 public:
  void Activate() override;
  void InActivate() override;
  int IsInactive() override;

  HRESULT CheckSlaveGeometry() override { return S_OK; }
  QRVISpecObject_var GetMasterGeometry() override { return nullptr; }
};
