// The record of one mobile bend limit line inside a build: the edges of the line and the tag of the axis
// feature it belongs to.
#pragma once

#include "QRVCell.h"
#include "QRVList.h"

class QRV_EXPORT QRVSmMobileBTL {
 public:
  QRVSmMobileBTL(const QRVListPtrQRVCell& edges, const int& tag) : _edges(edges), _tag(tag) {}
  virtual ~QRVSmMobileBTL() = default;

  HRESULT GetEdgesAndDiezele(QRVListPtrQRVCell& edges, int& tag) const {
    edges = _edges;
    tag = static_cast<int>(_tag);
    return S_OK;
  }

 private:
  QRVListPtrQRVCell _edges;
  // Kept as a double, as the record has always stored it.
  double _tag;
};
