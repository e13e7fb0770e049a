// Adjacency queries through the index of a body: none of them scans the body.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"

class QRV_EXPORT QRVTopTools {
 public:
  // The shell of the body that holds the face, or null.
  static QRVShell* GetShell(const QRVFace* face, const QRVBody* body);
  // The faces of the shell that the cell bounds in the body: a face itself, the faces above an edge, or
  // those above the edges of a vertex; each once. A null shell accepts the faces of every shell.
  static HRESULT GetBnddFacesOnShell(const QRVCell* cell, const QRVShell* shell, const QRVBody* body,
                                     QRVListPtrQRVFace& faces);
  // The cells one dimension up that the cell bounds in the body.
  static HRESULT GetBnddCells(const QRVCell* cell, const QRVBody* body, QRVListPtrQRVCell& cells);
  // The exact (u, v) box of the face's loops.
  static QRVSurLimits Get2DExactBoundingBox(const QRVFace* face);
};

// The lying-on links that operators leave between cells, which a caller erases before it lays a body down
// again.
class QRV_EXPORT QRVTopCutting {
 public:
  // Erases the links, either way, between the cell and the cells of the support body.
  static void DestroyCutting(QRVCell* cell, const QRVBody* support);
  // The same for every cell of the body.
  static void DestroyCutting(const QRVBody* body, const QRVBody* support);
};
