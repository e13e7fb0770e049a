// What a feature says of its inputs to the commands that insert or edit features after it: the features
// it modifies, its main input, and its kind.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIInputDescription : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIInputDescription, QRVBaseUnknown)
 public:
  // The features that the feature modifies.
  virtual HRESULT GetListOfModifiedFeatures(QRVListValQRVISpecObject_var& features) = 0;
  // The input that the feature is mainly made from; left as it was when the feature names none.
  virtual HRESULT GetMainInput(QRVISpecObject_var& input) = 0;
  // The kind of the feature, by number.
  virtual HRESULT GetFeatureType(int& kind) = 0;
};
QRV_HANDLE(QRVIInputDescription);

// The default of any feature: no modified feature, no main input, the kind 0.
class QRV_EXPORT QRVIniInputDescriptionAdaptor : public virtual QRVIInputDescription {
  QRV_CLASS(QRVIniInputDescriptionAdaptor, QRVBaseUnknown)
 public:
  HRESULT GetListOfModifiedFeatures(QRVListValQRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetMainInput(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetFeatureType(int& kind) override {
    kind = 0;
    return S_OK;
  }
};
