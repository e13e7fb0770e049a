// Where the ends of cutting edges stand on the support skin. An end on a face, or on an edge or a vertex
// surrounded only by top or bottom faces, lies inside the support and gets a record; an end that touches a
// side face, or that two cutting edges share, gets none.
#include "QRVSmLyingOnEdgeChecker.h"

#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

// A cell that is not a face, or whose type cannot be read, counts as neither top nor bottom, so
// the callers treat it as a side face.
bool IsTopOrBottom(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return false;
  QRVSmFaceType type = QRVSmNoFaceType;
  if (FAILED(QRVSmExtractTools::GetFaceType(face, type))) return false;
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

const QRVMathDirection noDirection;

}  // namespace

QRVSmLyingOnEdgeChecker::QRVSmLyingOnEdgeChecker(QRVBody* support, QRVBody* shape,
                                                 const QRVListPtrQRVSmCuttingEdge& edges)
    : QRVSmBody(support, nullptr), _edges(edges), _shape(shape) {}

// With no shape, GetFaceOnShape finds no face for any edge, so crossings come out without shape
// faces.
QRVSmLyingOnEdgeChecker::QRVSmLyingOnEdgeChecker(QRVBody* support, const QRVListPtrQRVSmCuttingEdge& edges)
    : QRVSmLyingOnEdgeChecker(support, nullptr, edges) {}

QRVSmLyingOnEdgeChecker::QRVSmLyingOnEdgeChecker() : QRVSmBody(nullptr, nullptr) {}

QRVSmLyingOnEdgeChecker::~QRVSmLyingOnEdgeChecker() { _edges.RemoveAll(); }

// The same search for callers with no use for second choices: those records are deleted here. The
// lying edges still come back when second choices were all that was found.
HRESULT QRVSmLyingOnEdgeChecker::GetVerticesLyingOn(QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                    QRVListPtrQRVSmLyingOnEdge& lyingEdges) {
  QRVListPtrQRVSmVertexLyingOnInside secondChoices;
  const HRESULT result = GetVerticesLyingOn(vertices, secondChoices, lyingEdges);
  for (QRVSmVertexLyingOnInside* record : secondChoices) delete record;
  return result;
}

// Each edge goes through the faces below it, its cutting support and then its two ends; the
// crossings of shapes come last because they need the lying edges. The records and lying edges are
// allocated here and belong to the caller.
HRESULT QRVSmLyingOnEdgeChecker::GetVerticesLyingOn(QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                    QRVListPtrQRVSmVertexLyingOnInside& secondChoices,
                                                    QRVListPtrQRVSmLyingOnEdge& lyingEdges) {
  vertices.RemoveAll();
  secondChoices.RemoveAll();
  lyingEdges.RemoveAll();
  QRVListPtrQRVFace supports;
  for (QRVSmCuttingEdge* cuttingEdge : _edges) {
    QRVEdge* edge = cuttingEdge ? cuttingEdge->GetEdge() : nullptr;
    if (!edge) continue;
    QRVListPtrQRVFace faces;
    QRVSmLyingCell(GetBody(), edge).GetFacesLyingOn(faces);
    QRVFace* support = nullptr;
    if (FAILED(FindCuttingSupport(cuttingEdge, faces, support))) continue;
    // Only edges with a support add to this list, so one skipped edge makes it shorter than
    // _edges. With 3 edges and 2 supports CreateLyingEdges fails and gives no lying edge, while
    // the end records already found are kept.
    supports.Append(support);
    for (const int end : {QRVEdge::Start, QRVEdge::End}) {
      QRVSmVertexLyingOnInside *main = nullptr, *second = nullptr;
      GetVertexLyingOn(edge->GetVertex(end), edge, support, main, second);
      if (main) vertices.Append(main);
      if (second) secondChoices.Append(second);
    }
  }
  const HRESULT result = CreateLyingEdges(supports, lyingEdges);
  if (_shapeIntersections) {
    QRVListPtrQRVSmVertexLyingOnInside crossings;
    GetInterShapeVertices(lyingEdges, crossings);
    vertices.Append(crossings);
  }
  // Without a record of either kind the lying edges are deleted here, so the caller gets an empty
  // list and has nothing to free.
  if (vertices.IsEmpty() && secondChoices.IsEmpty()) {
    for (QRVSmLyingOnEdge* lyingEdge : lyingEdges) delete lyingEdge;
    lyingEdges.RemoveAll();
  }
  return result;
}

// An edge on one face is cut on that face. On an edge between faces, the face on the cutting side is the one
// into which the side of the cutting edge points.
HRESULT QRVSmLyingOnEdgeChecker::FindCuttingSupport(QRVSmCuttingEdge* cuttingEdge,
                                                    const QRVListPtrQRVFace& faces, QRVFace*& support) const {
  support = nullptr;
  if (faces.Size() == 1) {
    support = faces[1];
    return S_OK;
  }
  if (!cuttingEdge || !cuttingEdge->GetEdge()) return E_FAIL;
  QRVEdge* edge = cuttingEdge->GetEdge();
  const int side = cuttingEdge->GetSide();
  QRVMathDirection along;
  if (FAILED(GetEdgeDirection(edge, along))) return E_FAIL;
  QRVEdge* under = nullptr;
  for (QRVCell* carrier : edge->GetCarriers(GetBody()))
    if ((under = dynamic_cast<QRVEdge*>(carrier))) break;
  if (!under) return E_FAIL;

  // E x N points to the right of the cutting edge, so the face on its side is the one that the side's own
  // direction (the opposite for the left) leads into, however the support edge runs in that face's loop.
  for (QRVFace* face : faces) {
    QRVMathDirection normal, onBoundary, into, sideDirection;
    GetEdgeDirectionsFromFace(under, face, normal, onBoundary, into);
    GetSideDirection(edge, face, sideDirection);
    // The side acts as a sign: a face whose sideDirection * into is -1 is taken for side 1, and
    // one where it is +1 for side -1. A product of zero picks no face, and if no face passes the
    // search fails.
    if ((static_cast<double>(side) * sideDirection) * into < 0) {
      support = face;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Vertices are compared by address, so two edges are connected only if they share the vertex
// itself. An edge that starts and ends at the same vertex counts once, and the search stops at the
// second edge.
unsigned char QRVSmLyingOnEdgeChecker::IsConnectionVertex(QRVVertex* vertex) const {
  int count = 0;
  for (QRVSmCuttingEdge* cuttingEdge : _edges) {
    QRVEdge* edge = cuttingEdge ? cuttingEdge->GetEdge() : nullptr;
    if (edge && (edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex) &&
        ++count == 2)
      return 1;
  }
  return 0;
}

// Sets at most one of main and second, and the caller then owns that record. An end shared by two
// cutting edges is turned down before its carriers are looked up.
HRESULT QRVSmLyingOnEdgeChecker::GetVertexLyingOn(QRVVertex* vertex, QRVEdge* edge, QRVFace* support,
                                                  QRVSmVertexLyingOnInside*& main,
                                                  QRVSmVertexLyingOnInside*& second) const {
  main = second = nullptr;
  if (!vertex || !support || IsConnectionVertex(vertex)) return E_FAIL;
  const QRVListPtrQRVCell under = vertex->GetCarriers(GetBody());
  // An end with no support cell under it is taken to lie within the support face itself.
  if (under.IsEmpty()) {
    main = new QRVSmVertexLyingOnInsideFace(vertex, edge, noDirection, support);
    return S_OK;
  }
  for (QRVCell* cell : under) {
    if (main || second) break;
    QRVListPtrQRVCell around;
    GetBoundingCell(cell, around);
    switch (cell->GetDimension()) {
      case 0: {
        QRVListPtrQRVCell supportEdges, boundingFaces;
        unsigned char otherFace = 0;
        GetEdgesBoundFaces(support, around, supportEdges, boundingFaces, otherFace);
        // A side face around the vertex demotes the record to a second choice, and even that needs
        // another top or bottom face next to the support. A corner of a top face among side faces
        // alone gets no record; a point where only top faces meet gets a main one. This break
        // leaves only the switch, so the next carrier is still tried.
        if (otherFace && boundingFaces.IsEmpty()) break;
        auto* record = new QRVSmVertexLyingOnInsideVertex(
            vertex, edge, noDirection, static_cast<QRVVertex*>(cell), supportEdges, support, boundingFaces);
        (otherFace ? second : main) = record;
        break;
      }
      case 1: {
        QRVCell* bounding = nullptr;
        unsigned char otherFace = 0;
        GetBoundFace(support, around, bounding, otherFace);
        // One side face along the support edge rules the record out. The bounding cell stays null
        // when the edge has no face but the support.
        if (!otherFace)
          main = new QRVSmVertexLyingOnInsideEdge(vertex, edge, noDirection, support, cell, bounding);
        break;
      }
      default:
        main = new QRVSmVertexLyingOnInsideFace(vertex, edge, noDirection, support);
        break;
    }
  }
  return S_OK;
}

// The search stops at the first side face, and bound may then hold a face seen before it, so
// otherFace has to be tested first. Otherwise bound is the last face found beside the given one.
void QRVSmLyingOnEdgeChecker::GetBoundFace(QRVFace* face, const QRVListPtrQRVCell& cells, QRVCell*& bound,
                                           unsigned char& otherFace) const {
  bound = nullptr;
  otherFace = 0;
  for (QRVCell* cell : cells) {
    if (cell == face) continue;
    if (!IsTopOrBottom(cell)) {
      otherFace = 1;
      return;
    }
    bound = cell;
  }
}

// Of the support edges at a vertex, those between the cutting support and another top or bottom face.
HRESULT QRVSmLyingOnEdgeChecker::GetEdgesBoundFaces(QRVFace* support, const QRVListPtrQRVCell& cells,
                                                    QRVListPtrQRVCell& supportEdges,
                                                    QRVListPtrQRVCell& boundingFaces,
                                                    unsigned char& otherFace) const {
  supportEdges.RemoveAll();
  boundingFaces.RemoveAll();
  otherFace = 0;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell faces;
    GetBoundingCell(cell, faces);
    QRVListPtrQRVCell others;
    for (QRVCell* face : faces) {
      if (face == support) continue;
      if (IsTopOrBottom(face))
        others.Append(face);
      else
        otherFace = 1;
    }
    // With top faces S, A and B around a vertex and S as support, the edges S/A and B/S are kept
    // and A/B is skipped, which gives A and B as bounding faces. A side face seen at a skipped
    // edge still sets otherFace.
    if (!faces.Locate(support) || others.IsEmpty()) continue;
    supportEdges.Append(cell);
    for (QRVCell* face : others)
      if (!boundingFaces.Locate(face)) boundingFaces.Append(face);
  }
  return S_OK;
}

HRESULT QRVSmLyingOnEdgeChecker::CreateLyingEdges(const QRVListPtrQRVFace& supports,
                                                  QRVListPtrQRVSmLyingOnEdge& lyingEdges) const {
  lyingEdges.RemoveAll();
  if (supports.Size() != _edges.Size()) return E_FAIL;
  for (int i = 1; i <= _edges.Size(); ++i) {
    if (!_edges[i]) continue;
    lyingEdges.Append(new QRVSmLyingOnEdge(_edges[i]->GetEdge(), supports[i], _edges[i]->GetSide(), nullptr));
  }
  return S_OK;
}
