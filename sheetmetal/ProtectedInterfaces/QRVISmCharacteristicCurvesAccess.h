// Access to the characteristic curves of a feature: each curve of a view is kept in a 1D-body storage
// feature, referenced from an attribute of the feature's extension of that view.
#pragma once

#include "QRVBody.h"
#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVString.h"

struct QRVTopData;

// The curve kinds of a feature; the access gives them no meaning of its own.
enum QRVSmCC_ID : int {
  QRVSmCC_OML = 1,
  QRVSmCC_IML = 2,
  QRVSmCC_BTLSupport = 3,
  QRVSmCC_BTLFeature = 4,
  QRVSmCC_OML2 = 5,
  QRVSmCC_CLB = 6,
};

class QRV_EXPORT QRVISmCharacteristicCurvesAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmCharacteristicCurvesAccess, QRVBaseUnknown)
 public:
  // The storage features of the user curves, and of the standard ones, per view with their identifiers;
  // a curve without storage lists a null feature.
  virtual HRESULT GetUserCCSpecLists(QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
                                     QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds) = 0;
  virtual HRESULT GetCCSpecLists(QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
                                 QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds) = 0;
  // The storage feature of one curve; the output stays as passed when the curve has none.
  virtual HRESULT GetCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                            QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetCCBody(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVBody_var& body) = 0;
  virtual HRESULT CreateAndInitializeCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                                            QRVISpecObject_var& feature, const QRVBody_var& body) = 0;
  virtual HRESULT RemoveCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id) = 0;
  // Puts a computed curve into its storage feature, made when missing, with its procedural report.
  virtual HRESULT StoreCC(QRVTopData* topData, const QRVBody_var& curve, const QRVSmCC_ID& id,
                          const QRVUnicodeString& view, const QRVIContainer_var& container,
                          const QRVBody_var& inputBody, const QRVISpecObject_var& inputFeature) = 0;
};
QRV_HANDLE(QRVISmCharacteristicCurvesAccess);
