// The base of the extensions that give a feature type its characteristic-curve access. A derived class
// names the curves of its type and the attribute of the view extension that holds each one.
#pragma once

#include "QRVISmCharacteristicCurvesAccess.h"
#include "QRVIZLP_FeatForTopoStorage.h"

class QRV_EXPORT QRVESmCharacteristicCurvesAccessAdaptor : public virtual QRVISmCharacteristicCurvesAccess {
  QRV_CLASS(QRVESmCharacteristicCurvesAccessAdaptor, QRVBaseUnknown)
 public:
  ~QRVESmCharacteristicCurvesAccessAdaptor() override = default;

  HRESULT GetUserCCSpecLists(QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
                             QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds) override;
  HRESULT GetCCSpecLists(QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
                         QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds) override;
  // E_FAIL for a view other than "MfDefault3DView" and "MfUnfoldedView".
  HRESULT GetCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVISpecObject_var& feature) override;
  // E_FAIL and a null body for a curve without storage.
  HRESULT GetCCBody(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVBody_var& body) override;
  // A new storage feature of the feature's container holding the body, attached to the curve.
  HRESULT CreateAndInitializeCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                                    QRVISpecObject_var& feature, const QRVBody_var& body) override;
  // Removes the curve's storage feature from the model; nothing for a curve without one.
  HRESULT RemoveCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id) override;
  // Finds or creates, without a body, the curve's storage feature, records its report with the curve as
  // result (the input feature and body as its input, when both are given) and then gives the storage its
  // standard graphic properties.
  HRESULT StoreCC(QRVTopData* topData, const QRVBody_var& curve, const QRVSmCC_ID& id,
                  const QRVUnicodeString& view, const QRVIContainer_var& container,
                  const QRVBody_var& inputBody, const QRVISpecObject_var& inputFeature) override;

  // The standard graphic properties of the property types 7, 4, 0 and 3.
  void SetProperties(const QRVISpecObject_var& feature);

  // The identifiers of the standard and of the user curves per view, and the attribute of one curve.
  virtual HRESULT GetCCIDLists(QRVRawCollint& foldedIds, QRVRawCollint& flatIds) = 0;
  virtual HRESULT GetUserCCIDLists(QRVRawCollint& foldedIds, QRVRawCollint& flatIds) = 0;
  virtual HRESULT GetCCAttrName(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVString& name) = 0;

 protected:
  QRVESmCharacteristicCurvesAccessAdaptor() = default;

 private:
  HRESULT GetAttrKey(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVISpecAttrAccess_var& access,
                     QRVISpecAttrKey_var& key);
  HRESULT GetCCSpecLists(const QRVRawCollint& foldedIdList, const QRVRawCollint& flatIdList,
                         QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
                         QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds);
  HRESULT SetCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                    const QRVIZLP_FeatFor1DBodyStorage_var& storage);
};
