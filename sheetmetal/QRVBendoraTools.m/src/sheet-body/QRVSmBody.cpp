// The sheet body tool: its configuration, and the cells and faces around a cell.
#include "QRVSmBody.h"

#include "QRVSmExtractTools.h"
#include "QRVVertex.h"

namespace {
// The type is preset, so a face whose type is not filled in counts as neither top nor bottom.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

bool IsTopOrBottom(QRVSmFaceType type) { return type == QRVSmBottomFace || type == QRVSmTopFace; }

template <class T>
void AppendOnce(QRVList<T*>& list, T* item) {
  if (!list.Contains(item)) list.Append(item);
}
}  // namespace

QRVSmBody::QRVSmBody(QRVBody* body, QRVSoftwareConfiguration* configuration)
    : _body(body), _configuration(configuration) {}

QRVSmBody::QRVSmBody(QRVSoftwareConfiguration* configuration) : _configuration(configuration) {}

QRVSmBody::~QRVSmBody() { ReleaseConfig(); }

// A configuration given to the constructor wins and is never released here. Otherwise one is
// created on first need and kept, so repeated calls return the same object until ReleaseConfig.
QRVSoftwareConfiguration* QRVSmBody::InitConfig() {
  if (_configuration) return _configuration;
  if (!_ownConfiguration) _ownConfiguration = new QRVSoftwareConfiguration;
  return _ownConfiguration;
}

void QRVSmBody::ReleaseConfig() {
  if (_ownConfiguration) _ownConfiguration->Release();
  // Clearing the pointer keeps the destructor from releasing twice after an explicit call, and
  // lets InitConfig create a new one.
  _ownConfiguration = nullptr;
}

// Goes up one dimension within the body: from a vertex to its edges, from an edge to its faces. A
// cell with nothing above it gives S_OK and an empty list.
HRESULT QRVSmBody::GetBoundingCell(QRVCell* cell, QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  if (!_body || !cell) return E_FAIL;
  for (const QRVCellAbove& above : cell->GetCellsAbove(_body)) cells.Append(above.cell);
  return S_OK;
}

HRESULT QRVSmBody::GetBoundingEdgesFaces(QRVCell* cell, QRVListPtrQRVEdge& edges,
                                         QRVListPtrQRVFace& faces) const {
  edges.RemoveAll();
  faces.RemoveAll();
  QRVListPtrQRVCell above;
  // For an edge, only the faces are filled and the edge list stays empty.
  if (dynamic_cast<QRVEdge*>(cell)) {
    const HRESULT code = GetBoundingCell(cell, above);
    for (QRVCell* face : above) faces.Append(static_cast<QRVFace*>(face));
    return code;
  }
  if (!dynamic_cast<QRVVertex*>(cell)) return E_FAIL;
  const HRESULT code = GetBoundingCell(cell, above);
  QRVListPtrQRVCell facesOfEdge;
  for (QRVCell* edge : above) {
    edges.Append(static_cast<QRVEdge*>(edge));
    GetBoundingCell(edge, facesOfEdge);
    // Edges that meet at a vertex share faces, so duplicates are dropped: at a cube corner three
    // edges with two faces each give six hits but three faces.
    for (QRVCell* face : facesOfEdge) AppendOnce(faces, static_cast<QRVFace*>(face));
  }
  return code;
}

HRESULT QRVSmBody::GetBoundingFaces(QRVCell* cell, QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) {
    QRVListPtrQRVEdge edges;
    return cell ? GetBoundingEdgesFaces(cell, edges, faces) : E_FAIL;
  }
  QRVListPtrQRVCell around;
  for (QRVCell* edge : face->GetAllCells(1)) {
    GetBoundingCell(edge, around);
    for (QRVCell* other : around)
      if (other != face) AppendOnce(faces, static_cast<QRVFace*>(other));
  }
  // A face with no neighbour is a failure here, while an edge with no face above it still gives
  // S_OK.
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmBody::GetBoundingFaces(QRVCell* cell, QRVListPtrQRVFace& topBottomFaces,
                                    QRVListPtrQRVFace& otherFaces) const {
  topBottomFaces.RemoveAll();
  otherFaces.RemoveAll();
  QRVListPtrQRVFace faces;
  // The code belongs to the search before the split, so S_OK may come with an empty
  // topBottomFaces.
  const HRESULT code = GetBoundingFaces(cell, faces);
  for (QRVFace* face : faces) (IsTopOrBottom(TypeOf(face)) ? topBottomFaces : otherFaces).Append(face);
  return code;
}

HRESULT QRVSmBody::GetBoundingSupportFaces(QRVCell* cell, QRVListPtrQRVFace& faces) const {
  QRVListPtrQRVFace others;
  return GetBoundingFaces(cell, faces, others);
}

// Dimension 1 gathers across the face's own edges, dimension 0 across every edge that meets one of
// its vertices. The face itself is in the result, as it lies above its own edges. For the middle
// square of a 3 by 3 grid of faces, dimension 1 gives 5 faces and dimension 0 gives 9.
HRESULT QRVSmBody::GetNeighboursFaces(QRVFace* face, int sharedDimension, unsigned char sameFaceType,
                                      QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  if (!face || (sharedDimension != 0 && sharedDimension != 1)) return E_FAIL;
  QRVListPtrQRVCell edges, above;
  if (sharedDimension == 1) {
    edges = face->GetAllCells(1);
  } else {
    for (QRVCell* vertex : face->GetAllCells(0)) {
      GetBoundingCell(vertex, above);
      for (QRVCell* edge : above) AppendOnce(edges, edge);
    }
  }
  QRVListPtrQRVFace gathered;
  for (QRVCell* edge : edges) {
    GetBoundingCell(edge, above);
    for (QRVCell* neighbour : above) AppendOnce(gathered, static_cast<QRVFace*>(neighbour));
  }
  if (!sameFaceType) {
    faces = gathered;
    return S_OK;
  }
  const QRVSmFaceType type = TypeOf(face);
  // The same-type filter works only for top and bottom faces; for any other type the call fails
  // with an empty list.
  if (!IsTopOrBottom(type)) return E_FAIL;
  for (QRVFace* neighbour : gathered)
    if (TypeOf(neighbour) == type) faces.Append(neighbour);
  return S_OK;
}

HRESULT QRVSmBody::GetSkinNeighboursFaces(QRVFace* face, QRVListPtrQRVFace& faces) const {
  return GetNeighboursFaces(face, 0, 1, faces);
}

// An edge with a single face above it is a border. A null cell gives 0, but without a body the
// list stays empty and the answer is 1.
unsigned char QRVSmBody::IsBorderCell(QRVCell* cell) const {
  if (!cell) return 0;
  QRVListPtrQRVCell above;
  GetBoundingCell(cell, above);
  return above.Size() < 2;
}
