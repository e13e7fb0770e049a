// The wrapper of a body: empty, around a body, or around a new body that shares given cells.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVZLPGeometry.h"

class QRV_EXPORT QRVZLPBody : public QRVZLPGeometry {
 public:
  explicit QRVZLPBody(QRVSoftwareConfiguration* configuration = nullptr, QRVBody* body = nullptr)
      : QRVZLPGeometry(configuration, body) {}
  // A new body that shares the cells, one domain for each dimension, in the order given: a lump of the
  // volumes, a shell of the faces, a wire of the edges and a domain for each vertex. Each cell has its
  // sign from the list, or else its sign in the reference body, or else 1.
  QRVZLPBody(QRVSoftwareConfiguration* configuration, QRVGeoFactory& factory, const QRVListPtrQRVCell& cells,
             const std::vector<short>& signs);
  QRVZLPBody(QRVSoftwareConfiguration* configuration, QRVGeoFactory& factory, const QRVListPtrQRVCell& cells,
             const QRVBody* reference);

  QRVBody* GetBody() const { return static_cast<QRVBody*>(GetObject()); }
  QRVBody* GetInternalTopology(int = 1) const { return GetBody(); }
  // Shares the domain; an empty wrapper makes its body first.
  HRESULT AddDomain(QRVDomain* domain);
  // Removes the body; the wrapper is empty afterwards.
  void Destroy();

  enum BoundedFaces { TopFaces = 1, BottomFaces = 2 };
  // The top faces (mode bit 1) and bottom faces (bit 2) of the body around the cell: the faces that an
  // edge bounds, those of a vertex's edges, and a face's neighbours; each once.
  HRESULT GetBoundedFaces(const QRVCell* cell, int mode, QRVListPtrQRVFace& faces) const;
  // The cells of the body that journals follow.
  HRESULT GetFollowedCells(QRVListPtrQRVCell& cells) const;
};
