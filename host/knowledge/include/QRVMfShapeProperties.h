// The activity of a shape feature with reactions: activating or deactivating the feature does what any
// sheet feature does (QRVMfSolidGeomAdapter), then tells the feature's own reaction, which a feature type
// overrides to follow its activity with the objects that hang on it.
#pragma once

#include "QRVMfSolidGeomAdapter.h"

class QRV_EXPORT QRVIMechanicalActivity : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalActivity, QRVBaseUnknown)
 public:
  // Told once the feature is active again, and once it is inactive.
  virtual HRESULT ReactWhenActivated() = 0;
  virtual HRESULT ReactWhenInActivated() = 0;
};
QRV_HANDLE(QRVIMechanicalActivity);

class QRV_EXPORT QRVMfShapeProperties : public QRVMfSolidGeomAdapter, public virtual QRVIMechanicalActivity {
  QRV_CLASS(QRVMfShapeProperties, QRVMfSolidGeomAdapter)
 public:
  void Activate() override;
  void InActivate() override;
  // Nothing more than the change of activity itself.
  HRESULT ReactWhenActivated() override { return S_OK; }
  HRESULT ReactWhenInActivated() override { return S_OK; }
};
