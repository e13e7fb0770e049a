// A body or a data object kept by name in a feature's build transaction, and the hash and comparison of its
// table.
#pragma once

#include "QRVIBuildTransaction.h"
#include "QRVString.h"

class QRVBody;

struct QRV_EXPORT QRVDataTransaction {
  QRVDataTransaction(QRVBody* value, const QRVString& name) : value(value), name(name) {}
  QRVDataTransaction(QRVSmBuildTransactionData* data, const QRVString& name) : data(data), name(name) {}
  ~QRVDataTransaction() { delete data; }
  QRVDataTransaction(const QRVDataTransaction&) = delete;
  QRVDataTransaction& operator=(const QRVDataTransaction&) = delete;
  unsigned int GetKey() const { return name.ComputeHashKey(); }

  QRVBody* value = nullptr;                   // not owned
  QRVSmBuildTransactionData* data = nullptr;  // owned
  QRVString name;
};

// The record's key, the hash of its name.
QRV_EXPORT unsigned int QRVDataTransactionHash(void* ipToHash);
// 1 when the two records have the same name, 0 otherwise; names whose hashes collide stay apart.
QRV_EXPORT int QRVDataTransactionCompare(void* ipObject, void* ipToCompare);
