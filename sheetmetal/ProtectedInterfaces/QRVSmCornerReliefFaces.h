// The two bending cells of one corner, the support faces they share and, after InitEdges, the edges
// that each shares with those supports. The cells are not owned.
#pragma once

#include "QRVCell.h"
#include "QRVError.h"
#include "QRVList.h"

class QRV_EXPORT QRVSmCornerReliefFaces {
 public:
  QRVSmCornerReliefFaces() = default;
  QRVSmCornerReliefFaces(QRVCell* face1, QRVCell* face2) : _face1(face1), _face2(face2) {}
  QRVSmCornerReliefFaces(QRVCell* face1, QRVCell* face2, const QRVListPtrQRVCell& supports);
  virtual ~QRVSmCornerReliefFaces();

  QRVCell* GetBendingFace1() const { return _face1; }
  void SetBendingFace1(QRVCell* face) { _face1 = face; }
  QRVCell* GetBendingFace2() const { return _face2; }
  void SetBendingFace2(QRVCell* face) { _face2 = face; }
  void GetSupportFaces(QRVListPtrQRVCell& supports) const;
  void SetSupportFaces(const QRVListPtrQRVCell& supports);
  void GetBendingEdges1(QRVListPtrQRVCell& edges) const;
  void GetBendingEdges2(QRVListPtrQRVCell& edges) const;
  // Appended when not null and not there yet.
  void AddSupport(QRVCell* face);

  // The edges each bending cell shares with the supports; E_FAIL when either has none.
  HRESULT InitEdges();
  // Emptied first. An edge gives itself; a face the edges it shares with each face of the list, once
  // each. A host error on the way is cleared.
  static HRESULT GetCommonEdges(QRVCell* cell, const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& edges);
  // The support face next to bending face 1: null without face or support; the only one when there is
  // one; else the first that has an edge among the bending edges 1 (all edges of face 1 when none).
  QRVCell* GetSupportNeighborFace1() const;

 private:
  QRVCell* _face1 = nullptr;
  QRVCell* _face2 = nullptr;
  QRVListPtrQRVCell _supports;
  QRVListPtrQRVCell _edges1;
  QRVListPtrQRVCell _edges2;
};

QRV_LIST_PTR(QRVSmCornerReliefFaces);
