// What the two view builds of one feature build share: named data items in a build transaction that
// lives as long as the feature's build. An item is found by its class name, or by the name of a class it
// derives from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPBuildData : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVZLPBuildData, QRVBaseUnknown)
 public:
  static QRVZLPBuildData* CreateItself() { return nullptr; }

 protected:
  QRVZLPBuildData() = default;
};
QRV_HANDLE(QRVZLPBuildData);

class l_QRVZLPBuildTransaction;

class QRV_EXPORT QRVZLPBuildTransaction {
 public:
  QRVZLPBuildTransaction(const QRVZLPBuildTransaction&) = delete;
  QRVZLPBuildTransaction& operator=(const QRVZLPBuildTransaction&) = delete;
  virtual ~QRVZLPBuildTransaction();

  // Keeps the caller's reference; E_FAIL for a null item or one whose class is already held.
  HRESULT Add(QRVZLPBuildData* item);
  // The item of exactly that class, else the first whose class derives from it; no reference added.
  HRESULT Get(const char* name, QRVZLPBuildData** item) const;

 protected:
  QRVZLPBuildTransaction() = default;
  l_QRVZLPBuildTransaction* _pImplement = nullptr;
};

// The transaction of one feature's build.
class QRV_EXPORT QRVZLPFeatureBuildTransaction : public QRVZLPBuildTransaction {
 public:
  explicit QRVZLPFeatureBuildTransaction(QRVISpecObject* feature);
};

class QRV_EXPORT l_QRVZLPBuildTransaction : public virtual QRVBaseUnknown {
  QRV_CLASS(l_QRVZLPBuildTransaction, QRVBaseUnknown)
 public:
  explicit l_QRVZLPBuildTransaction(QRVISpecObject* feature) : _feature(feature) {}

  HRESULT Add(QRVZLPBuildData* item);
  HRESULT Get(const char* name, QRVZLPBuildData** item) const;

 private:
  QRVISpecObject_var _feature;
  // In the order of their adding, which is the order of the search by kind.
  std::vector<std::pair<std::string, QRVZLPBuildData_var>> _items;
};
