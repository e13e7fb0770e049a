// A graph: a label with an identifier that maps point to; it holds none of them.
#pragma once

#include "QRVMapObjectImpl.h"

class QRVMapGraph final : public QRVMapObjectImpl, public virtual QRVIMapGraph {
  QRV_CLASS(QRVMapGraph, QRVMapObjectImpl)
 public:
  using QRVMapObjectImpl::QRVMapObjectImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapGraphType; }
  HRESULT AddMap(QRVIMapTransformation* map) override;
};
