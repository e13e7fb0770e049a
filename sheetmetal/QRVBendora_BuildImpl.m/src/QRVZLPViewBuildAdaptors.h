// The bases of the two view builds of a feature that is built as a whole. They give the view build the
// part's geometry factory, the feature's configuration and the reports of the view's shape and result.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVIZLPViewBuilds.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

// What both view builds of a feature are given: kept for the life of the view build.
class QRV_EXPORT l_QRVZLPBuildAdaptor : public virtual QRVBaseUnknown {
  QRV_CLASS(l_QRVZLPBuildAdaptor, QRVBaseUnknown)
 public:
  explicit l_QRVZLPBuildAdaptor(QRVBaseUnknown* implementation) : _implementation(implementation) {}

  QRVGeoFactory* GetGeoFactory();
  QRVSoftwareConfiguration* GetSoftwareConfiguration();
  // An empty view name is the part's current view. The inputs are named last first.
  HRESULT ReportShape(const QRVBody* body, const QRVKBWJournalList* journal,
                      const QRVListValQRVBaseUnknown_var& specs,
                      const QRVListValQRVBaseUnknown_var& noCopySpecs, const QRVUnicodeString& view);
  HRESULT ReportResult(const QRVBody* body, const QRVKBWJournalList* journal,
                       const QRVListValQRVBaseUnknown_var& specs,
                       const QRVListValQRVBaseUnknown_var& noCopySpecs, const QRVUnicodeString& view);

 private:
  enum class Report { Shape, Result };
  HRESULT WriteReport(Report kind, const QRVBody* body, const QRVKBWJournalList* journal,
                      const QRVListValQRVBaseUnknown_var& specs,
                      const QRVListValQRVBaseUnknown_var& noCopySpecs, const QRVUnicodeString& view);

  QRVBaseUnknown* _implementation;
  QRVGeoFactory_var _factory;
  QRVSoftwareConfiguration_var _configuration;
};

// The two bases differ only in their names and the view build they answer.
template <class ViewBuild>
class QRVZLPViewBuildAdaptor : public virtual ViewBuild {
 public:
  QRVZLPViewBuildAdaptor() = default;
  QRVZLPViewBuildAdaptor(const QRVZLPViewBuildAdaptor&) = delete;
  QRVZLPViewBuildAdaptor& operator=(const QRVZLPViewBuildAdaptor&) = delete;
  ~QRVZLPViewBuildAdaptor() override {
    if (_pImplement) _pImplement->Release();
  }

  // What the feature's view build computes; E_FAIL here.
  HRESULT Build(QRVZLPBuildTransaction&) override { return E_FAIL; }

 protected:
  QRVGeoFactory* GetGeoFactory() const { return Letter().GetGeoFactory(); }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return Letter().GetSoftwareConfiguration(); }
  HRESULT ReportShape(const QRVBody* body, const QRVKBWJournalList* journal,
                      const QRVListValQRVBaseUnknown_var& specs,
                      const QRVListValQRVBaseUnknown_var& noCopySpecs, const QRVUnicodeString& view) {
    return Letter().ReportShape(body, journal, specs, noCopySpecs, view);
  }
  HRESULT ReportResult(const QRVBody* body, const QRVKBWJournalList* journal,
                       const QRVListValQRVBaseUnknown_var& specs,
                       const QRVListValQRVBaseUnknown_var& noCopySpecs, const QRVUnicodeString& view) {
    return Letter().ReportResult(body, journal, specs, noCopySpecs, view);
  }

 private:
  // Made on first use, once the adaptor knows the feature it extends.
  l_QRVZLPBuildAdaptor& Letter() const {
    if (!_pImplement) _pImplement = new l_QRVZLPBuildAdaptor(this->GetImpl());
    return *_pImplement;
  }
  mutable l_QRVZLPBuildAdaptor* _pImplement = nullptr;
};

class QRV_EXPORT QRVZLPDefault3DBuildAdaptor : public QRVZLPViewBuildAdaptor<QRVIZLPDefault3DBuild> {
  QRV_CLASS(QRVZLPDefault3DBuildAdaptor, QRVBaseUnknown)
};

class QRV_EXPORT QRVZLPFlatBuildAdaptor : public QRVZLPViewBuildAdaptor<QRVIZLPFlatBuild> {
  QRV_CLASS(QRVZLPFlatBuildAdaptor, QRVBaseUnknown)
};
