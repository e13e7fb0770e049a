// A body kept by name in a feature's build transaction, and the hash and comparison of its table.
#pragma once

#include "QRVString.h"

class QRVBody;

struct QRV_EXPORT QRVDataTransaction {
  QRVDataTransaction(QRVBody* value, const QRVString& name) : value(value), name(name) {}
  unsigned int GetKey() const { return name.ComputeHashKey(); }

  QRVBody* value;  // not owned
  QRVString name;
};

// The record's key, the hash of its name.
QRV_EXPORT unsigned int QRVDataTransactionHash(void* ipToHash);
// 1 when the two records have the same name, 0 otherwise; names whose hashes collide stay apart.
QRV_EXPORT int QRVDataTransactionCompare(void* ipObject, void* ipToCompare);
