// How a sheet-metal feature is imported into another part: as a sheet-metal solid made from the
// result-OUT features of both views, linked to those of the source.
#pragma once

#include "QRVIMmiImport.h"

class QRVZLPSolidManager;

class QRV_EXPORT QRVBendora_QRVIMmiImportCustomizationAdaptor : public QRVMmlImportCustomizationAdapt {
  QRV_CLASS(QRVBendora_QRVIMmiImportCustomizationAdaptor, QRVMmlImportCustomizationAdapt)
 public:
  QRVBendora_QRVIMmiImportCustomizationAdaptor() = default;
  QRVBendora_QRVIMmiImportCustomizationAdaptor(const QRVBendora_QRVIMmiImportCustomizationAdaptor& other)
      : QRVBaseUnknown(), QRVMmlImportCustomizationAdapt(other) {}
  QRVBendora_QRVIMmiImportCustomizationAdaptor& operator=(
      const QRVBendora_QRVIMmiImportCustomizationAdaptor& other) {
    QRVMmlImportCustomizationAdapt::operator=(other);
    return *this;
  }
  ~QRVBendora_QRVIMmiImportCustomizationAdaptor() override = default;

  // Only "BothViews", and not for a part the import cannot carry.
  HRESULT CheckViewForCusto(const QRVUnicodeString& view) override;
  // A sheet-metal solid, whatever the type asked, with its source's thickness and parameters.
  HRESULT CreateFeature(const QRVUnicodeString& type, const QRVIContainer_var& container,
                        QRVISpecObject_var& feature) override;
  // For "BothViews": the folded result-OUT feature, and the flat one when the flat view is there.
  HRESULT GetListResultFeatures(const QRVUnicodeString& view, QRVListValQRVBaseUnknown_var& results) override;
  HRESULT AfterCreation(const QRVUnicodeString& view, const QRVISpecObject_var& created) override;
  using QRVMmlImportCustomizationAdapt::GetCorrespondingFeature;
  // The pairs of the result-OUT features of the import and of its source, view by view.
  HRESULT GetCorrespondingFeature(QRVListPtrQRVMmrImportAndSourceFeature& pairs) override;

 protected:
  virtual HRESULT CreateApplicationFeature(const QRVIContainer_var& container, QRVISpecObject_var& feature);
  // A new manager owned by the caller; null when none can be made.
  virtual QRVZLPSolidManager* CreateSolidManager(const QRVISpecObject_var& created);
};
