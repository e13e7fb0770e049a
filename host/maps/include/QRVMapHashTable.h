// A set of map objects by identity, walked in insertion order.
#pragma once

#include "QRVHashTable.h"
#include "QRVMapObject.h"

class QRV_EXPORT QRVMapHashTable : public QRVPointerSet<QRVIMapObject> {
 public:
  explicit QRVMapHashTable(int size = 10) : QRVPointerSet<QRVIMapObject>(size) {}
};
