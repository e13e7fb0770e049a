// Import of a feature of one part into another: what the feature lets be customised, the formats it
// offers, and the transfer of attributes by the storages of its views.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

class QRVGeoFactory;

// A pair of features linked by an import: the feature of the importing side, then its source.
class QRV_EXPORT QRVMmrImportAndSourceFeature {
 public:
  QRVMmrImportAndSourceFeature(const QRVISpecObject_var& imported, const QRVISpecObject_var& source)
      : _imported(imported), _source(source) {}
  const QRVISpecObject_var& GetImportedFeature() const { return _imported; }
  const QRVISpecObject_var& GetSourceFeature() const { return _source; }

 private:
  QRVISpecObject_var _imported, _source;
};
using QRVListPtrQRVMmrImportAndSourceFeature = QRVList<QRVMmrImportAndSourceFeature*>;

class QRV_EXPORT QRVIMmiImportCustomization : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiImportCustomization, QRVBaseUnknown)
 public:
  // S_OK when the customised import applies to the view, S_FALSE otherwise.
  virtual HRESULT CheckViewForCusto(const QRVUnicodeString& view) = 0;
  // The feature that the import makes in the container.
  virtual HRESULT CreateFeature(const QRVUnicodeString& type, const QRVIContainer_var& container,
                                QRVISpecObject_var& feature) = 0;
  // The result features to import for the view.
  virtual HRESULT GetListResultFeatures(const QRVUnicodeString& view,
                                        QRVListValQRVBaseUnknown_var& results) = 0;
  virtual HRESULT AfterCreation(const QRVUnicodeString& view, const QRVISpecObject_var& created) = 0;
  // The feature of the source that the feature of the view corresponds to.
  virtual HRESULT GetCorrespondingFeature(const QRVUnicodeString& view, const QRVISpecObject_var& feature,
                                          QRVListValQRVBaseUnknown_var& corresponding) = 0;
  // Appends the pairs of imported and source features to link.
  virtual HRESULT GetCorrespondingFeature(QRVListPtrQRVMmrImportAndSourceFeature& pairs) = 0;
  // The feature that holds the import link.
  virtual HRESULT GetFeatureHoldingLink(QRVISpecObject_var& feature) = 0;
};
QRV_HANDLE(QRVIMmiImportCustomization);

// The defaults: no customisation applies and nothing is created or listed. It holds no data.
class QRV_EXPORT QRVMmlImportCustomizationAdapt : public virtual QRVIMmiImportCustomization {
  QRV_CLASS(QRVMmlImportCustomizationAdapt, QRVBaseUnknown)
 public:
  QRVMmlImportCustomizationAdapt() = default;
  QRVMmlImportCustomizationAdapt(const QRVMmlImportCustomizationAdapt&) : QRVBaseUnknown() {}
  QRVMmlImportCustomizationAdapt& operator=(const QRVMmlImportCustomizationAdapt&) { return *this; }
  HRESULT CheckViewForCusto(const QRVUnicodeString&) override { return S_FALSE; }
  HRESULT CreateFeature(const QRVUnicodeString&, const QRVIContainer_var&, QRVISpecObject_var&) override {
    return E_NOTIMPL;
  }
  HRESULT GetListResultFeatures(const QRVUnicodeString&, QRVListValQRVBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT AfterCreation(const QRVUnicodeString&, const QRVISpecObject_var&) override { return S_OK; }
  HRESULT GetCorrespondingFeature(const QRVUnicodeString&, const QRVISpecObject_var&,
                                  QRVListValQRVBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT GetCorrespondingFeature(QRVListPtrQRVMmrImportAndSourceFeature&) override { return E_NOTIMPL; }
  // The feature itself.
  HRESULT GetFeatureHoldingLink(QRVISpecObject_var& feature) override;
};

// The formats of an import, by value: 1 the result as it is, 16 with its specifications, 256 as a
// solid; the flag asks for a link to the source.
using QRVMmiImportFormatName = int;

class QRV_EXPORT QRVMmiImportFormatData : public QRVBaseUnknown {
  QRV_CLASS(QRVMmiImportFormatData, QRVBaseUnknown)
 public:
  HRESULT SetFormatData(QRVMmiImportFormatName format, unsigned char flag);
  QRVMmiImportFormatName GetFormat() const { return _format; }
  unsigned char GetFlag() const { return _flag; }

 private:
  QRVMmiImportFormatName _format = 0;
  unsigned char _flag = 0;
};

class QRV_EXPORT QRVIMmiImportFormat : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiImportFormat, QRVBaseUnknown)
 public:
  virtual HRESULT IsFormatAvailable(QRVMmiImportFormatName format, unsigned char flag) = 0;
  // Appends a QRVMmiImportFormatData for each format offered.
  virtual HRESULT GetAvailableFormats(QRVListValQRVBaseUnknown_var& formats) = 0;
};
QRV_HANDLE(QRVIMmiImportFormat);

// A format is available when the list of available formats holds it.
class QRV_EXPORT QRVEMmiImportFormatAdaptor : public virtual QRVIMmiImportFormat {
  QRV_CLASS(QRVEMmiImportFormatAdaptor, QRVBaseUnknown)
 public:
  QRVEMmiImportFormatAdaptor() = default;
  QRVEMmiImportFormatAdaptor(const QRVEMmiImportFormatAdaptor&) : QRVBaseUnknown() {}
  QRVEMmiImportFormatAdaptor& operator=(const QRVEMmiImportFormatAdaptor&) { return *this; }
  HRESULT IsFormatAvailable(QRVMmiImportFormatName format, unsigned char flag) override;
  HRESULT GetAvailableFormats(QRVListValQRVBaseUnknown_var&) override { return E_NOTIMPL; }
};

// On the storage of a view's result: the transfer of its attributes when it is imported.
class QRV_EXPORT QRVIMmiMultiViewImport : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiMultiViewImport, QRVBaseUnknown)
 public:
  // Before the copy: the source result, the new result, the part the copy goes into, the geometry
  // factory of that part and the import mode.
  virtual HRESULT PrepareImport(const QRVBaseUnknown_var& source, const QRVBaseUnknown_var& target,
                                const QRVISpecObject_var& part, QRVGeoFactory* factory, int mode) = 0;
  virtual HRESULT TransferAttributes(const QRVBaseUnknown_var& source, const QRVBaseUnknown_var& target) = 0;
  // After the copy.
  virtual HRESULT EndImport(const QRVBaseUnknown_var& source, const QRVBaseUnknown_var& target, int mode) = 0;
};
QRV_HANDLE(QRVIMmiMultiViewImport);

// The defaults: nothing to prepare or end, attributes transferred by nobody.
class QRV_EXPORT QRVIMmiMultiViewImportAdapter : public virtual QRVIMmiMultiViewImport {
  QRV_CLASS(QRVIMmiMultiViewImportAdapter, QRVBaseUnknown)
 public:
  HRESULT PrepareImport(const QRVBaseUnknown_var&, const QRVBaseUnknown_var&, const QRVISpecObject_var&,
                        QRVGeoFactory*, int) override {
    return S_OK;
  }
  HRESULT TransferAttributes(const QRVBaseUnknown_var&, const QRVBaseUnknown_var&) override { return S_OK; }
  HRESULT EndImport(const QRVBaseUnknown_var&, const QRVBaseUnknown_var&, int) override { return S_OK; }
};
