// The builds of the multi corner relief. The feature's own build does nothing; each view extension
// builds its view in two passes, the relief shape and then the sheet with the reliefs removed, each
// ending with the view's procedural report. A failure becomes the feature's update error, thrown.
#pragma once

#include "QRVISpecObject.h"
#include "QRVMfErrUpdate.h"

class QRVSmMultiCornerReliefBuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSmMultiCornerReliefBuildImpl, QRVBaseUnknown)
 public:
  // Always 0: the views do the work.
  HRESULT Build() override;
};

class QRVSmMultiCornerReliefExtensionBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVSmMultiCornerReliefExtensionBuildAdaptor, QRVBaseUnknown)
 public:
  // The status of BuildView; its update error, when there is one, is thrown.
  HRESULT Build() override;
  // Builds the extension's view of the extended feature; a failure leaves its update error.
  virtual HRESULT BuildView(QRVMfErrUpdate_var& error) = 0;

 protected:
  // The multi corner relief that the extension extends, or null.
  QRVISpecObject_var ExtendedFeature();
};

class QRVSmMultiCornerReliefExtensionFDBuildImpl : public QRVSmMultiCornerReliefExtensionBuildAdaptor {
  QRV_CLASS(QRVSmMultiCornerReliefExtensionFDBuildImpl, QRVSmMultiCornerReliefExtensionBuildAdaptor)
 public:
  HRESULT BuildView(QRVMfErrUpdate_var& error) override;
};

class QRVSmMultiCornerReliefExtensionFPBuildImpl : public QRVSmMultiCornerReliefExtensionBuildAdaptor {
  QRV_CLASS(QRVSmMultiCornerReliefExtensionFPBuildImpl, QRVSmMultiCornerReliefExtensionBuildAdaptor)
 public:
  HRESULT BuildView(QRVMfErrUpdate_var& error) override;
};
