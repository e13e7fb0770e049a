// A topological context: the geometry factory and the top data that a tool works with, and whether it
// has both. The context never owns the factory, nor a top data given to it; a top data it made itself
// (from a feature, from a configuration and a journal, or a default one) it releases when it is
// replaced or when the context goes.
#pragma once

#include <memory>

#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRVISpecObject;
QRV_HANDLE(QRVISpecObject);

class QRV_EXPORT QRVSmTopOpe {
 public:
  QRVSmTopOpe();
  // Keeps the top data; without a factory the context is not ready.
  explicit QRVSmTopOpe(QRVTopData* topData);
  // A top data without journal on the feature's stored configuration, when it has one.
  explicit QRVSmTopOpe(const QRVISpecObject_var& feature);
  // A copy starts empty; an assignment shares the factory and the top data of its source.
  QRVSmTopOpe(const QRVSmTopOpe&);
  QRVSmTopOpe& operator=(const QRVSmTopOpe& other);
  virtual ~QRVSmTopOpe();

  virtual HRESULT SetGeoFactory(QRVGeoFactory* factory);
  // A new top data on a new default configuration, without journal.
  virtual HRESULT SetTopContext();
  // Gives the journal to the current top data.
  virtual HRESULT SetTopContext(QRVKBWJournalList* journal);
  // A new top data on the configuration and the journal, when a configuration is given.
  virtual HRESULT SetTopContext(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* journal);
  virtual HRESULT SetTopContext(QRVTopData* topData);
  // E_FAIL when not set.
  virtual HRESULT GetGeoFactory(QRVGeoFactory*& factory);
  // Not offered: E_NOTIMPL.
  virtual HRESULT GetTopContext(QRVKBWJournalList*& journal);
  virtual HRESULT GetTopContext(QRVSoftwareConfiguration*& configuration);
  // E_FAIL when not set.
  virtual HRESULT GetTopContext(QRVTopData*& topData);

 protected:
  unsigned char IsReadyToWork() const { return _ready == 1; }
  void UpdateStatus() { _ready = _factory && _topData ? 1 : 0; }

 private:
  void Reset();
  // Replaces the top data by one the context made on the configuration.
  void MakeOwnTopData(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* journal);

  QRVGeoFactory* _factory = nullptr;
  QRVTopData* _topData = nullptr;
  unsigned char _ready = 0;
  // What the context made itself: its top data, shared with the contexts assigned from it, and the
  // configuration that top data holds.
  std::shared_ptr<QRVTopData> _ownTopData;
  QRVSoftwareConfiguration_var _ownConfiguration;
};
