#include "QRVMapHolderBody.h"

#include <utility>

#include "QRVMapObjectImpl.h"

QRVMapObject* QRVMapHolderBody::GetMapObject() const { return _map; }

// Dropping the holder spares a cell whose only map this is: a zero-width bend drops its maps once per
// group of axes and still needs them.
void QRVMapHolderBody::SetStoredByFeature(int flag) {
  if (_stored && !flag && _map) _map->DetachWhereShared();
  _stored = flag;
  // The last reference may go here, and the map then forgets this holder.
  const QRVIMapObject_var released = std::exchange(_held, flag && _map ? QRVIMapObject_var(_map) : nullptr);
}

void QRVMapHolderBody::ForEachReference(const Visitor& visit) const {
  QRVBody::ForEachReference(visit);
  if (_map) _map->VisitBodies(visit);
}

void QRVMapHolderBody::Empty() {
  QRVBody::Empty();
  if (_map) _map->ForgetHolder();
  _map = nullptr;
  _held = nullptr;
}
