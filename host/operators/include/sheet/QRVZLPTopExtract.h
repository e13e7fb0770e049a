// Extraction of a skin from a solid or a skin: a new body whose shells hold the body's own faces, with
// their signs, in the body's order and grouped into connected shells. Nothing is journalled, and the
// result is null when nothing is selected. Faces are told apart by their quality: 1 top, 2 bottom.
//
// The faces are selected by a kind (1 top, 2 bottom, 3 both), by a list (exactly those, whatever kind is
// set; an empty list gives null), by one face (all faces of its kind), or by another body (the faces on
// which its edges and lone vertices lie; for a carrier edge or vertex, the top and bottom faces around
// it; a cell without a link is located as lay-down would locate it).
#pragma once

#include <memory>

#include "QRVFace.h"
#include "QRVZLPTopOperator.h"

class QRV_EXPORT QRVZLPTopExtract : public QRVZLPTopOperator {
 public:
  enum Kind { Top = 1, Bottom = 2, Both = 3 };

  QRVZLPTopExtract(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body);

  void SetFaceType(int kind);
  // Accepted and ignored.
  void SetFaceType() {}
  void SetOption(short) {}
  void SetFaces(const QRVListPtrQRVFace& faces);
  void SetFace(QRVFace* face);
  // The shorts are ignored.
  void SetBody(QRVBody* other, short = 0, short = 0);

  // After the run: the kind of the faces found, 3 when both kinds occur.
  int GetFoundType() const;
  // A new table of all the body's faces of a kind, which the caller deletes.
  QRVListPtrQRVFace* GetFacesOfType(int kind) const;
  // With another body: a new body that shares its shells and those of its wire edges that lie on a face
  // or on an edge between two faces of the result, regrouped into wires; null when nothing remains.
  QRVBody* GetUsefulWires() const;
};

QRV_EXPORT QRVZLPTopExtract* QRVCreateZLPTopExtract(QRVGeoFactory* factory, QRVTopData& topData,
                                                    QRVBody* body);

// The quality of a face: 1 top, 2 bottom, 0 otherwise, from its quality attribute.
QRV_EXPORT int QRVFaceQuality(const QRVFace& face);
