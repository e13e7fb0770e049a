/*
 * Keeps the geometry factory and the top data that an operation works with. The working pointer to
 * the top data leads either to one lent by the caller or to one built here on a configuration,
 * which is then held as well. The setters end by updating the status, and the getters of the
 * factory and the top data fail while their pointer is null.
 */
#include "QRVSmTopOpe.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVISpecObject.h"

QRVSmTopOpe::QRVSmTopOpe() = default;

QRVSmTopOpe::QRVSmTopOpe(QRVTopData* topData) : _topData(topData) {}

QRVSmTopOpe::QRVSmTopOpe(const QRVISpecObject_var& feature) {
  if (!feature) return;
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  if (configuration) MakeOwnTopData(configuration.Get(), nullptr);
}

QRVSmTopOpe::QRVSmTopOpe(const QRVSmTopOpe&) {}

QRVSmTopOpe& QRVSmTopOpe::operator=(const QRVSmTopOpe& other) {
  if (this == &other) return *this;
  _factory = other._factory;
  _topData = other._topData;
  _ready = other._ready;
  // Both objects share the built top data, so the copied pointer stays valid when either of them
  // is reset.
  _ownTopData = other._ownTopData;
  _ownConfiguration = other._ownConfiguration;
  return *this;
}

QRVSmTopOpe::~QRVSmTopOpe() { Reset(); }

void QRVSmTopOpe::Reset() {
  _factory = nullptr;
  _topData = nullptr;
  _ready = 0;
  // The top data goes before the configuration it was built on; a lent factory or top data is only
  // forgotten.
  _ownTopData.reset();
  _ownConfiguration = nullptr;
}

void QRVSmTopOpe::MakeOwnTopData(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* journal) {
  // The configuration is held before the old one goes, since they may be the same.
  QRVSoftwareConfiguration_var held = configuration;
  _ownTopData = std::make_shared<QRVTopData>(configuration, journal);
  _ownConfiguration = held;
  _topData = _ownTopData.get();
}

HRESULT QRVSmTopOpe::SetGeoFactory(QRVGeoFactory* factory) {
  _factory = factory;
  UpdateStatus();
  return S_OK;
}

HRESULT QRVSmTopOpe::SetTopContext() {
  MakeOwnTopData(QRVMake<QRVSoftwareConfiguration>().Get(), nullptr);
  UpdateStatus();
  return S_OK;
}

HRESULT QRVSmTopOpe::SetTopContext(QRVKBWJournalList* journal) {
  if (_topData && journal) _topData->SetJournal(journal);
  UpdateStatus();
  return S_OK;
}

HRESULT QRVSmTopOpe::SetTopContext(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* journal) {
  if (configuration) MakeOwnTopData(configuration, journal);
  UpdateStatus();
  return S_OK;
}

HRESULT QRVSmTopOpe::SetTopContext(QRVTopData* topData) {
  // Null keeps the present top data. A lent one takes over the working pointer while one built
  // earlier stays held.
  if (topData) _topData = topData;
  UpdateStatus();
  return S_OK;
}

HRESULT QRVSmTopOpe::GetGeoFactory(QRVGeoFactory*& factory) {
  factory = _factory;
  return factory ? S_OK : E_FAIL;
}

HRESULT QRVSmTopOpe::GetTopContext(QRVKBWJournalList*&) { return E_NOTIMPL; }

HRESULT QRVSmTopOpe::GetTopContext(QRVSoftwareConfiguration*&) { return E_NOTIMPL; }

HRESULT QRVSmTopOpe::GetTopContext(QRVTopData*& topData) {
  topData = _topData;
  return topData ? S_OK : E_FAIL;
}
