// The build of a feature that is built as a whole, not through its view extensions: it runs the
// feature's folded-view and flat-view builds in the order of the part's current view, with one shared
// transaction, keeps the feature's maps in step, passes a deactivated feature's inputs through, stores a
// failure on the feature as an update error and throws it, and tells the feature's observers that it
// was modified.
#pragma once

#include "QRVISpecObject.h"

class l_QRVZLPBuild;

class QRV_EXPORT QRVZLPBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVZLPBuildAdaptor, QRVBaseUnknown)
 public:
  // 0, or throws the update error stored on the feature.
  HRESULT Build() override;

 private:
  l_QRVZLPBuild* _pImplement = nullptr;
};

// The letter of one build of the feature.
class QRV_EXPORT l_QRVZLPBuild : public virtual QRVBaseUnknown {
  QRV_CLASS(l_QRVZLPBuild, QRVBaseUnknown)
 public:
  explicit l_QRVZLPBuild(QRVBaseUnknown* feature);
  // 0, or a code that carries the error which stopped the build.
  virtual HRESULT Build();

 private:
  HRESULT BuildViews();
  QRVError_var BuildDeactivated(int unused);
  QRVError_var MakeError(HRESULT code);

  QRVBaseUnknown_var _feature;
};
