// A vertex laid on a sheet: the side faces of the support around it, each with the edge of the support
// that leads to it, and the top or bottom faces there.
#pragma once

#include "QRVSmLyingCell.h"

class QRV_EXPORT QRVSmLyingVertex : public QRVSmLyingCell {
 public:
  using QRVSmLyingCell::QRVSmLyingCell;

  // `body` holds the vertex. Edges and side faces come in parallel: each edge of the support at the
  // vertex that borders exactly one side face, with that face. Succeeds when anything was found.
  HRESULT GetSupportSideFacesLyingOn(QRVBody* body, QRVListPtrQRVEdge& edges, QRVListPtrQRVFace& sideFaces,
                                     QRVListPtrQRVFace& otherFaces) const;
};
