// The geometric object of a map: an empty body that answers QRVIMapHolder. A collection that reaches it
// keeps the map's bodies and its data, which sits on it as an attribute. While a feature stores it, it
// holds a reference on its map, so that the map lives as long as the feature holds it, even when no
// face carries it any more.
#pragma once

#include "QRVBody.h"
#include "QRVMapObject.h"

class QRVMapObjectImpl;

class QRVMapHolderBody : public QRVBody, public virtual QRVIMapHolder {
  QRV_CLASS(QRVMapHolderBody, QRVBody)
 public:
  QRVMapHolderBody(QRVGeoFactory& factory, QRVMapObjectImpl& map) : QRVBody(factory), _map(&map) {}

  QRVMapObject* GetMapObject() const override;
  void SetStoredByFeature(int flag) override;
  int IsAggregated() const override { return _stored; }
  int IsPersistent() const override { return _stored; }

  void ForEachReference(const Visitor& visit) const override;
  // The map is gone.
  void ForgetMap() { _map = nullptr; }

 protected:
  void Empty() override;

 private:
  QRVMapObjectImpl* _map;
  int _stored = 0;
  QRVIMapObject_var _held;
};
