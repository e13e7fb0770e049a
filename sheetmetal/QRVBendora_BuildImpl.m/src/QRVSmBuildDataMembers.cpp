#include "QRVSmBuildDataMembers.h"

#include "QRVBendoraTools.h"
#include "QRVIPrtPart.h"
#include "QRVZLPSpecObject.h"

QRVSmBuildDataMembers::QRVSmBuildDataMembers(const unsigned char& storeConfiguration)
    : _storeConfiguration(storeConfiguration) {}

QRVSmBuildDataMembers::~QRVSmBuildDataMembers() { ClearData(); }

HRESULT QRVSmBuildDataMembers::InitDataMembers(const QRVISpecObject_var& feature) {
  _feature = feature;
  if (!_feature) return E_FAIL;
  _featureContainer = _feature->GetFeatContainer();
  if (!_featureContainer) return E_FAIL;
  const QRVIPrtContainer_var part = _featureContainer;
  if (!part) return E_FAIL;
  _factory = part->GetGeometricContainer();
  // The part's cells and selections live in its one feature container.
  _brepContainer = _featureContainer;
  int isNew = 0;
  const HRESULT configured = QRVBendoraTools::GetConfiguration(_feature, _configuration, isNew);
  if (SUCCEEDED(configured) && isNew && _storeConfiguration) {
    QRVBendoraTools::StoreConfiguration(_feature, _configuration.Get(), false);
    _configuration = nullptr;
    QRVBendoraTools::GetConfiguration(_feature, _configuration, isNew);
  }
  if (_configuration) {
    RemoveTopData();
    _topData =
        std::make_unique<QRVTopData>(_configuration.Get(), new QRVKBWJournalList(_configuration.Get()));
  }
  return configured;
}

void QRVSmBuildDataMembers::RemoveTopData() { _topData.reset(); }

void QRVSmBuildDataMembers::ClearData() {
  if (!_topData) return;
  QRVKBWJournalList* journal = _topData->GetJournal();
  if (journal && !journal->IsEmbedded()) delete journal;
  _topData.reset();
}

HRESULT QRVSmBuildExtensionDataMembers::InitDataMembersInExtension(QRVBaseUnknown* extension) {
  if (!extension) return E_FAIL;
  _extension = extension;
  if (const QRVIUpdateError_var updateError = extension) updateError->UnsetUpdateError();
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (SUCCEEDED(QRVZLPSpecObject(extension).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)))
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return InitDataMembers(feature);
}
