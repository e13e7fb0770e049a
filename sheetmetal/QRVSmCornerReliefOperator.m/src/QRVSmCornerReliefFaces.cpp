// Two bending cells of one corner with their shared supports and the edges they share with them.
#include "QRVSmCornerReliefFaces.h"

QRVSmCornerReliefFaces::QRVSmCornerReliefFaces(QRVCell* face1, QRVCell* face2,
                                               const QRVListPtrQRVCell& supports)
    : _face1(face1), _face2(face2), _supports(supports) {}

QRVSmCornerReliefFaces::~QRVSmCornerReliefFaces() {
  _face1 = _face2 = nullptr;
  _supports.RemoveAll();
  _edges1.RemoveAll();
  _edges2.RemoveAll();
}

void QRVSmCornerReliefFaces::GetSupportFaces(QRVListPtrQRVCell& supports) const { supports = _supports; }
void QRVSmCornerReliefFaces::SetSupportFaces(const QRVListPtrQRVCell& supports) { _supports = supports; }
void QRVSmCornerReliefFaces::GetBendingEdges1(QRVListPtrQRVCell& edges) const { edges = _edges1; }
void QRVSmCornerReliefFaces::GetBendingEdges2(QRVListPtrQRVCell& edges) const { edges = _edges2; }

void QRVSmCornerReliefFaces::AddSupport(QRVCell* face) {
  if (face && !_supports.Locate(face)) _supports.Append(face);
}

HRESULT QRVSmCornerReliefFaces::InitEdges() { return QRV_NOT_YET("the bending edges of a corner"); }

HRESULT QRVSmCornerReliefFaces::GetCommonEdges(QRVCell*, const QRVListPtrQRVCell&, QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  return QRV_NOT_YET("the edges a cell shares with faces");
}

QRVCell* QRVSmCornerReliefFaces::GetSupportNeighborFace1() const { return nullptr; }
