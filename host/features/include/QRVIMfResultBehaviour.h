// How a feature's result behaves for generic naming, asked by the mechanical modeler. The adapter's
// answers are those of a feature with no particular behaviour: no scope from a slave or a visible
// child, no bridge, no syntax, no key, no similar nodes, no extended label, no ancestors and no other
// feature standing for it.
#pragma once

#include "QRVISpecObject.h"
#include "QRVString.h"

class QRV_EXPORT QRVIMfResultBehaviour : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfResultBehaviour, QRVBaseUnknown)
 public:
  // 1 when the result is stored on the feature itself, 0 otherwise.
  virtual HRESULT IsResultStoredOnFeature(int& stored) = 0;
  virtual HRESULT HasScopeFromSlave(unsigned char& answer) = 0;
  virtual HRESULT HasScopeFromVisibleChild(unsigned char& answer) = 0;
  virtual HRESULT HasBridge(unsigned char& answer) = 0;
  virtual HRESULT SyntaxeFsur(QRVString& syntax) = 0;
  virtual HRESULT SyntaxeFsur(QRVString& syntax, const QRVBaseUnknown_var& element) = 0;
  virtual HRESULT GetKey(QRVString& key) = 0;
  virtual HRESULT GetSimilarKeyNodes(QRVListValQRVBaseUnknown_var& nodes) = 0;
  // A label that extends the generic name of a cell of the result with the feature's own words.
  virtual HRESULT CreateGNExtendedLabel(const QRVBaseUnknown_var& cell, QRVString& label) = 0;
  // Whether the extended label is asked for.
  virtual HRESULT IsExtendedLabelNeeded(unsigned char& needed) = 0;
  virtual HRESULT GetAncestorsNodes(QRVListValQRVBaseUnknown_var& nodes) = 0;
  virtual HRESULT GetAncestorsFeatures(QRVListValQRVISpecObject_var& features) = 0;
  // The feature that names the result in place of this one.
  virtual HRESULT GetNamingFeature(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetOperatedFeature(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetValidInitialFeature(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetExposedFeature(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetValidMasterFeature(QRVISpecObject_var& feature) = 0;
};
QRV_HANDLE(QRVIMfResultBehaviour);

class QRV_EXPORT QRVMfResultBehaviourAdapter : public virtual QRVIMfResultBehaviour {
  QRV_CLASS(QRVMfResultBehaviourAdapter, QRVBaseUnknown)
 public:
  HRESULT IsResultStoredOnFeature(int& stored) override {
    stored = 0;
    return S_OK;
  }
  HRESULT HasScopeFromSlave(unsigned char& answer) override { return No(answer); }
  HRESULT HasScopeFromVisibleChild(unsigned char& answer) override { return No(answer); }
  HRESULT HasBridge(unsigned char& answer) override { return No(answer); }
  HRESULT SyntaxeFsur(QRVString&) override { return E_FAIL; }
  HRESULT SyntaxeFsur(QRVString&, const QRVBaseUnknown_var&) override { return E_FAIL; }
  HRESULT GetKey(QRVString&) override { return E_FAIL; }
  HRESULT GetSimilarKeyNodes(QRVListValQRVBaseUnknown_var&) override { return E_FAIL; }
  HRESULT CreateGNExtendedLabel(const QRVBaseUnknown_var&, QRVString&) override { return E_FAIL; }
  HRESULT IsExtendedLabelNeeded(unsigned char& needed) override { return No(needed); }
  HRESULT GetAncestorsNodes(QRVListValQRVBaseUnknown_var&) override { return E_FAIL; }
  HRESULT GetAncestorsFeatures(QRVListValQRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetNamingFeature(QRVISpecObject_var& feature) override { return None(feature); }
  HRESULT GetOperatedFeature(QRVISpecObject_var& feature) override { return None(feature); }
  HRESULT GetValidInitialFeature(QRVISpecObject_var& feature) override { return None(feature); }
  HRESULT GetExposedFeature(QRVISpecObject_var& feature) override { return None(feature); }
  HRESULT GetValidMasterFeature(QRVISpecObject_var& feature) override { return None(feature); }

 private:
  static HRESULT No(unsigned char& answer) {
    answer = 0;
    return S_OK;
  }
  static HRESULT None(QRVISpecObject_var& feature) {
    feature = nullptr;
    return E_FAIL;
  }
};

// The sheet-metal infrastructure's initialisation of the sheet-metal user container.
class QRV_EXPORT QRVIZLPContainerInit : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPContainerInit, QRVBaseUnknown)
 public:
  virtual HRESULT InitContainer() = 0;
};
QRV_HANDLE(QRVIZLPContainerInit);
