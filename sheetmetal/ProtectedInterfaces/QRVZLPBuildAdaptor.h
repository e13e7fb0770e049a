// The build of a whole sheet-metal feature, one that is not a view extension: runs the feature's build
// in a protected frame, stores a failure on the feature as an update error and throws it, and tells the
// feature's observers that it was modified.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVZLPBuildAdaptor, QRVBaseUnknown)
 public:
  // 0, or throws the update error stored on the feature.
  HRESULT Build() override;

 protected:
  // What the feature itself computes; the view extensions build the geometry, so nothing by default.
  virtual HRESULT BuildFeature();
};
