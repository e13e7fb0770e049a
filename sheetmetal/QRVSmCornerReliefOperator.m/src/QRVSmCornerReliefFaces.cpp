// Two bending cells of one corner with their shared supports and the edges they share with them.
#include "QRVSmCornerReliefFaces.h"

// Gathers what two bends of a corner have in common: the supports, and per bend the edges it
// shares with them. The edge lists are empty until InitEdges runs, and it has to run again after
// the supports change. The cells are only referred to, not owned.
QRVSmCornerReliefFaces::QRVSmCornerReliefFaces(QRVCell* face1, QRVCell* face2,
                                               const QRVListPtrQRVCell& supports)
    : _face1(face1), _face2(face2), _supports(supports) {}

// Drops the references alone; the cells live on, so a cell obtained from a record may be used
// after the record is deleted.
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

// Null and already listed faces are skipped, which SetSupportFaces does not do.
void QRVSmCornerReliefFaces::AddSupport(QRVCell* face) {
  if (face && !_supports.Locate(face)) _supports.Append(face);
}

HRESULT QRVSmCornerReliefFaces::InitEdges() {
  // The two codes are not looked at, because an empty list tells the same: each bend needs at
  // least one shared edge.
  GetCommonEdges(_face1, _supports, _edges1);
  GetCommonEdges(_face2, _supports, _edges2);
  return _edges1.IsEmpty() || _edges2.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCornerReliefFaces::GetCommonEdges(QRVCell* cell, const QRVListPtrQRVCell& faces,
                                               QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  if (!cell) return E_FAIL;
  try {
    if (cell->GetDimension() == 1) {
      // A bend given as an edge is its own common edge, whatever the supports are.
      edges.Append(cell);
    } else {
      for (QRVCell* face : faces)
        if (face) edges.Append(QRVCell::GetCommonCells(cell, face, 1));
      // An edge shared with two listed supports would otherwise appear twice.
      edges.RemoveDuplicates();
    }
  } catch (const QRVException&) {
    QRVError::QRVCleanLastError();
  }
  return S_OK;
}

QRVCell* QRVSmCornerReliefFaces::GetSupportNeighborFace1() const {
  if (!_face1 || _supports.IsEmpty()) return nullptr;
  // A single support is the answer without an edge test.
  if (_supports.Size() == 1) return _supports[1];
  // Before InitEdges, or when it found nothing, all edges of the face serve for the search. The
  // first support in list order that has one of them wins.
  const QRVListPtrQRVCell edges = _edges1.IsEmpty() ? _face1->GetAllCells(1) : _edges1;
  for (QRVCell* support : _supports) {
    if (!support) continue;
    for (QRVCell* edge : support->GetAllCells(1))
      if (edges.Contains(edge)) return support;
  }
  return nullptr;
}
