// An edge laid on a sheet: the top or bottom faces it lies on that also surround each of its ends.
#pragma once

#include "QRVSmLyingCell.h"

class QRV_EXPORT QRVSmLyingEdge : public QRVSmLyingCell {
 public:
  using QRVSmLyingCell::QRVSmLyingCell;

  // The faces under the edge that surround its start (end) vertex go from the bounding faces of that
  // vertex to the start (end) faces; what is left of the bounding faces is returned beside them.
  HRESULT GetBoundingLyingOn(QRVListPtrQRVFace& startFaces, QRVListPtrQRVFace& endFaces,
                             QRVListPtrQRVFace& startBoundingFaces,
                             QRVListPtrQRVFace& endBoundingFaces) const;
};
