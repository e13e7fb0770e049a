// The marks that a flat bend leaves on its mobile bend-limit edges, for readers outside the flat bend.
#pragma once

#include "QRVGeometry.h"

class QRV_EXPORT QRVSmFlatBendMarks {
 public:
  // The tag of the bend line whose mobile bend limit the edge is; fails for an unmarked edge.
  static HRESULT GetMarkedMobileBTLDiezele(QRVGeometry* geometry, int& tag);
};
