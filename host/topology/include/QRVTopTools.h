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
