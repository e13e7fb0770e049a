// What a laid cell lies on, read from its lying-on links to the support's cells.
#include "QRVSmLyingCell.h"

#include "QRVSmSheetFaces.h"
#include "QRVVertex.h"

HRESULT QRVSmLyingCell::GetFacesLyingOn(QRVListPtrQRVCell& supportCells, QRVListPtrQRVCell& edges,
                                        QRVListPtrQRVFace& topBottomFaces,
                                        QRVListPtrQRVFace& otherFaces) const {
  supportCells.RemoveAll();
  edges.RemoveAll();
  topBottomFaces.RemoveAll();
  otherFaces.RemoveAll();
  QRVBody* support = GetBody();
  if (!support || !_cell) return E_FAIL;

  // A carrier that is a face counts itself; an edge or a vertex brings in the faces around it. An
  // edge laid along the border between two top faces thus gets both as candidates.
  supportCells = _cell->GetCarriers(support);
  QRVListPtrQRVFace candidates;
  for (QRVCell* carrier : supportCells) {
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
      candidates.Append(face);
      continue;
    }
    QRVListPtrQRVEdge around;
    QRVListPtrQRVFace faces;
    GetBoundingEdgesFaces(carrier, around, faces);
    for (QRVEdge* edge : around) edges.Append(edge);
    candidates.Append(faces);
  }
  // Several carriers can bring in the same face, and each face must land just once in one of the
  // two results.
  candidates.RemoveDuplicates();
  edges.RemoveDuplicates();
  for (QRVFace* face : candidates) (QRVSmIsSkinFace(face) ? topBottomFaces : otherFaces).Append(face);
  return S_OK;
}

HRESULT QRVSmLyingCell::GetFacesLyingOn(QRVListPtrQRVFace& topBottomFaces) const {
  QRVListPtrQRVCell supportCells, edges;
  QRVListPtrQRVFace otherFaces;
  return GetFacesLyingOn(supportCells, edges, topBottomFaces, otherFaces);
}

bool QRVSmLyingCell::IsLyingOnSide() const {
  QRVListPtrQRVCell supportCells, edges;
  QRVListPtrQRVFace topBottomFaces, otherFaces;
  if (FAILED(GetFacesLyingOn(supportCells, edges, topBottomFaces, otherFaces))) return false;
  if (!otherFaces.IsEmpty()) return true;
  // A support that is only a skin has no side faces to touch, so there its free border stands for
  // the side. GetBody is not null here, since GetFacesLyingOn has succeeded.
  return GetBody()->GetHighestDimension() == 2 && IsOnSkinBorder(supportCells);
}

// A free border of a skin: an edge that bounds fewer than two faces, or a vertex at the end of one.
bool QRVSmLyingCell::IsOnSkinBorder(const QRVListPtrQRVCell& supportCells) const {
  QRVBody* support = GetBody();
  // An edge shared by two faces counts 2 and is an inner one; an edge with a single face counts 1
  // and is free.
  auto isFreeEdge = [support](const QRVCell* edge) { return edge->GetCellsAboveCount(support) < 2; };
  for (QRVCell* carrier : supportCells) {
    if (dynamic_cast<QRVEdge*>(carrier) && isFreeEdge(carrier)) return true;
    if (dynamic_cast<QRVVertex*>(carrier))
      for (const QRVCellAbove& edge : carrier->GetCellsAbove(support))
        if (isFreeEdge(edge.cell)) return true;
  }
  return false;
}

// QRVSmLyingEdge calls this for each end vertex of its edge; a missing vertex fails here and ends
// that search too.
HRESULT QRVSmLyingCell::GetBoundingFacesLyingOn(QRVCell* cell, QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  if (!cell) return E_FAIL;
  QRVListPtrQRVFace around;
  for (QRVCell* carrier : cell->GetCarriers(GetBody())) {
    GetBoundingFaces(carrier, around);
    faces.Append(around);
  }
  return S_OK;
}
