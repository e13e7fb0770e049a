// Base of the access to a feature's initial shape: the master shape of an active sheet feature, in the
// folded view. No face of it is fixed here.
#pragma once

#include "QRVISmInitialFeatureAccess.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmInitialFeatureAccessAdapter : public virtual QRVISmInitialFeatureAccess {
  QRV_CLASS(QRVSmInitialFeatureAccessAdapter, QRVBaseUnknown)
 public:
  HRESULT GetFixedFaceInShape(QRVFace_var& face) override;

 protected:
  // E_FAIL, with a null feature, for a feature that is no sheet feature, is deactivated or has no shape.
  HRESULT GetMasterShape(QRVISpecObject_var& shape);
};
