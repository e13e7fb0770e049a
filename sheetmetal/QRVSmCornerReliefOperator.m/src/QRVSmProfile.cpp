// Relief profile records: the root's type, stream and dump, and the cell services that the corner
// queries share.
#include "QRVSmProfile.h"

#include <algorithm>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSmExtractTools.h"
#include "QRVVertex.h"

// Gives relief records their type, stream and dump frame, and answers questions about the cells at
// a corner. Outer vertices yield barycentres, and these yield the nearest cells; a face and its
// linked face are treated as two sides of one thing, so cells are first brought to the same side
// and then compared. Faces that come from choosing a side carry a reference which the receiver
// must release, while vertices and cells picked out of a list do not. A stored type outside
// Defined to Bending becomes None, which the replay loop refuses.
QRVSmProfile::Type QRVSmProfile::ConvertProfileType(std::int16_t value) {
  return value >= Defined && value <= Bending ? static_cast<Type>(value) : None;
}

// The type opens the record, yet UnStream does not read it back, because the reader needs it
// before it can create the object.
void QRVSmProfile::Stream(QRVKBWStream& stream) const { stream.WriteShort(GetProfileType(), ""); }

void QRVSmProfile::UnStream(QRVKBWStream&, QRVGeoFactory*) {}

void QRVSmProfile::Dump(QRVKBWOutput& output) const {
  output << "---- Dump Profile ---- " << "\n";
  DumpType(output);
  DumpValues(output);
  output << "---- End Dump Profile ---- " << "\n";
}

// ---- Cell services.

namespace {

// An edge, a null and a face whose type cannot be had all give QRVSmNoFaceType, so callers have
// one value to test.
int FaceTypeOf(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type))) return QRVSmNoFaceType;
  return type;
}

QRVCell* LinkedOf(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVFace* linked = nullptr;
  if (!face || FAILED(QRVSmExtractTools::GetLinkedFace(face, linked))) return nullptr;
  return linked;
}

// Takes a reference for the receiver and lets null through, so the outcome of a failed lookup can
// be wrapped directly.
QRVCell* Held(QRVCell* cell) {
  if (cell) cell->AddRef();
  return cell;
}

// Clears the caller's pointer as well, so a second Drop of it does nothing.
void Drop(QRVCell*& cell) {
  if (cell) cell->Release();
  cell = nullptr;
}

bool Bounds(QRVCell* face, QRVCell* edge) { return face && edge && face->GetAllCells(1).Contains(edge); }

double SquareGap(const QRVMathPoint& a, const QRVMathPoint& b) {
  const QRVMathVector gap = a - b;
  return gap * gap;
}

}  // namespace

// The first bounding domain with location 1 counts as the outer one. Inner loops are passed over.
QRVDomain* QRVSmProfile::GetOuterDomain(QRVCell* cell) {
  if (!cell) return nullptr;
  for (QRVDomain* domain : cell->GetBoundingDomains())
    if (domain && domain->GetLocation() == 1) return domain;
  return nullptr;
}

HRESULT QRVSmProfile::GetOuterVertices(QRVCell* cell, QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  if (!cell) return E_FAIL;
  if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
    vertices.Append(edge->GetVertex(QRVEdge::Start));
    vertices.Append(edge->GetVertex(QRVEdge::End));
    return E_FAIL;
  }
  auto* loop = dynamic_cast<QRVEdgeDomain*>(GetOuterDomain(cell));
  if (!loop) return E_FAIL;
  // The vertex that starts each edge, in loop order.
  for (int position = 0; position < loop->GetCellCount(); ++position)
    if (QRVVertex* vertex = loop->GetVertex(position)) vertices.Append(vertex);
  return S_OK;
}

HRESULT QRVSmProfile::GetFaceBarycenter(QRVCell* cell, QRVMathPoint& point) {
  QRVListPtrQRVCell vertices;
  // The list decides here, not the status. The result is the mean of the vertices, not a centre of
  // area: an edge from (0,0,0) to (4,0,0) gives (2,0,0), and holes in a face have no influence.
  GetOuterVertices(cell, vertices);
  double x = 0, y = 0, z = 0;
  int count = 0;
  for (QRVCell* vertex : vertices) {
    if (!vertex) continue;
    const QRVMathPoint at = vertex->GetOwnPoint();
    x += at.GetX(), y += at.GetY(), z += at.GetZ();
    ++count;
  }
  if (!count) return E_FAIL;
  point = QRVMathPoint(x / count, y / count, z / count);
  return S_OK;
}

// Hands back the cell itself if it has the wanted type, otherwise its linked face, whose own type
// is not compared. An edge has neither and gives null. The caller releases what it gets.
QRVCell* QRVSmProfile::GetFaceType(QRVCell* cell, int faceType) {
  if (!cell || faceType == QRVSmNoFaceType) return nullptr;
  if (FaceTypeOf(cell) == faceType) return Held(cell);
  return Held(LinkedOf(cell));
}

// Tries the given face before its linked face, and returns the one that the edge really bounds,
// with a reference for the caller.
QRVCell* QRVSmProfile::GetEdgeFace(QRVCell* face, QRVCell* edge) {
  if (Bounds(face, edge)) return Held(face);
  QRVCell* linked = LinkedOf(face);
  return Bounds(linked, edge) ? Held(linked) : nullptr;
}

// Cells without a common edge still give S_OK and an empty list, unlike GetInterVertices and
// GetIntersectionList, which fail on an empty answer.
HRESULT QRVSmProfile::GetCommonEdges(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  if (!first || !second) return E_FAIL;
  edges = QRVCell::GetCommonCells(first, second, 1);
  return S_OK;
}

HRESULT QRVSmProfile::GetInterVertices(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  QRVListPtrQRVCell ofFirst, ofSecond;
  GetOuterVertices(first, ofFirst);
  GetOuterVertices(second, ofSecond);
  for (QRVCell* vertex : ofFirst)
    if (vertex && ofSecond.Contains(vertex) && !vertices.Contains(vertex)) vertices.Append(vertex);
  return vertices.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmProfile::GetIntersectionList(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                          QRVListPtrQRVCell& common) {
  common.RemoveAll();
  for (QRVCell* cell : first)
    if (second.Contains(cell)) common.Append(cell);
  return common.IsEmpty() ? E_FAIL : S_OK;
}

// Brings two cells to one side of the sheet. For two faces, b is moved to a's side if possible,
// otherwise a to b's; for a face and an edge, the face becomes the side that the edge bounds; two
// edges match only if they are the same one. On success both outputs carry a reference for the
// caller to release, and on failure both are null.
HRESULT QRVSmProfile::GetSameThickFaces(QRVCell* a, QRVCell* b, QRVCell*& sameA, QRVCell*& sameB) {
  sameA = sameB = nullptr;
  if (!a || !b) return E_FAIL;
  const bool aFace = a->GetDimension() == 2, bFace = b->GetDimension() == 2;
  const bool aEdge = a->GetDimension() == 1, bEdge = b->GetDimension() == 1;
  if (aFace && bFace) {
    const int type = FaceTypeOf(a);
    if (type == QRVSmNoFaceType) return E_FAIL;
    if (QRVCell* onSide = GetFaceType(b, type)) {
      sameA = Held(a);
      sameB = onSide;
    } else {
      sameA = GetFaceType(a, FaceTypeOf(b));
      sameB = Held(b);
    }
  } else if (aFace && bEdge) {
    sameA = GetEdgeFace(a, b);
    if (sameA) sameB = Held(b);
  } else if (aEdge && bFace) {
    sameB = GetEdgeFace(b, a);
    if (sameB) sameA = Held(a);
  } else if (aEdge && a == b) {
    // Two references on one edge, because the caller drops each output separately.
    sameA = Held(a);
    sameB = Held(a);
  }
  if (sameA && sameB) return S_OK;
  Drop(sameA);
  Drop(sameB);
  return E_FAIL;
}

HRESULT QRVSmProfile::GetIntersectionListThickFaces(const QRVListPtrQRVCell& first,
                                                    const QRVListPtrQRVCell& second,
                                                    QRVListPtrQRVCell& common) {
  common.RemoveAll();
  for (QRVCell* a : first) {
    bool matched = false;
    for (QRVCell* b : second) {
      QRVCell *sameA = nullptr, *sameB = nullptr;
      // Once on the same side, one cell is recognised by its pointer. The comparison has to come
      // before the two drops. A face and its linked face therefore match when the link leads back
      // to the first.
      if (SUCCEEDED(GetSameThickFaces(a, b, sameA, sameB))) matched = sameA == sameB;
      Drop(sameA);
      Drop(sameB);
      if (matched) break;
    }
    // The list receives the cell as it stood in the first list, not the side it was moved to.
    if (matched) common.Append(a);
  }
  return common.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmProfile::GetThickFacesIntersection(QRVCell* a, QRVCell* b, QRVCell*& vertex) {
  vertex = nullptr;
  QRVCell *sameA = nullptr, *sameB = nullptr;
  HRESULT status = GetSameThickFaces(a, b, sameA, sameB);
  if (FAILED(status)) return status;
  QRVListPtrQRVCell vertices;
  status = GetInterVertices(sameA, sameB, vertices);
  for (QRVCell* common : vertices)
    if (common) {
      vertex = common;
      break;
    }
  // The sides were needed only to find the vertex, which is returned without a reference of its
  // own.
  Drop(sameA);
  Drop(sameB);
  return status;
}

HRESULT QRVSmProfile::GetThickFacesIntersection(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                                                QRVCell*& cellA, QRVCell*& cellB) {
  cellA = cellB = nullptr;
  for (QRVCell* x : a) {
    for (QRVCell* y : b) {
      QRVCell* vertex = nullptr;
      // The first pair in list order that shares a vertex wins, not the nearest one, and the cells
      // returned are the inputs, not their sides.
      if (SUCCEEDED(GetThickFacesIntersection(x, y, vertex)) && vertex) {
        cellA = x;
        cellB = y;
        return S_OK;
      }
    }
  }
  return E_FAIL;
}

bool QRVSmProfile::IsThickFacesIntersection(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b) {
  QRVCell *x = nullptr, *y = nullptr;
  return SUCCEEDED(GetThickFacesIntersection(a, b, x, y));
}

void QRVSmProfile::GetThickFacesVertices(const QRVListPtrQRVCell& cells, std::vector<QRVCell*>& vertices) {
  vertices.clear();
  for (QRVCell* cell : cells)
    for (QRVCell* side : {cell, LinkedOf(cell)}) {
      if (!side) continue;
      QRVListPtrQRVCell outer;
      GetOuterVertices(side, outer);
      for (QRVCell* vertex : outer)
        if (vertex) vertices.push_back(vertex);
    }
  // Sorting by address brings equal pointers together for unique. The resulting order has no
  // geometric meaning and can differ between runs.
  std::sort(vertices.begin(), vertices.end());
  vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
}

HRESULT QRVSmProfile::GetCloserCells(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b, QRVCell*& cellA,
                                     QRVCell*& cellB) {
  cellA = cellB = nullptr;
  double best = 0;
  for (QRVCell* x : a) {
    QRVMathPoint px;
    if (FAILED(GetFaceBarycenter(x, px))) continue;
    for (QRVCell* y : b) {
      QRVMathPoint py;
      if (FAILED(GetFaceBarycenter(y, py))) continue;
      const double distance = SquareGap(px, py);
      // The test on cellA lets the first measurable pair in, since best has no meaning before
      // that. The strict comparison keeps the earlier pair on a tie.
      if (!cellA || distance < best) {
        cellA = x;
        cellB = y;
        best = distance;
      }
    }
  }
  return cellA ? S_OK : E_FAIL;
}

HRESULT QRVSmProfile::GetCloserCells(QRVCell* cell, const QRVListPtrQRVCell& cells, QRVCell*& closest,
                                     double& squareDistance) {
  closest = nullptr;
  QRVMathPoint center;
  if (FAILED(GetFaceBarycenter(cell, center))) return E_FAIL;
  for (QRVCell* candidate : cells) {
    QRVMathPoint at;
    if (FAILED(GetFaceBarycenter(candidate, at))) continue;
    const double distance = SquareGap(center, at);
    // The caller's squareDistance is not read before a candidate has set it, and it stays
    // untouched if no candidate can be measured.
    if (!closest || distance < squareDistance) {
      closest = candidate;
      squareDistance = distance;
    }
  }
  return closest ? S_OK : E_FAIL;
}

HRESULT QRVSmProfile::GetCloserEdges(QRVCell* cell, const QRVListPtrQRVCell& cells, QRVCell*& edge,
                                     QRVCell*& vertex) {
  edge = vertex = nullptr;
  QRVMathPoint center;
  if (FAILED(GetFaceBarycenter(cell, center))) return E_FAIL;
  QRVEdge* best = nullptr;
  double bestDistance = 0;
  for (QRVCell* candidate : cells) {
    auto* asEdge = dynamic_cast<QRVEdge*>(candidate);
    if (!asEdge) continue;
    const double distance = SquareGap(center, asEdge->GetOwnPoint());
    if (!best || distance < bestDistance) {
      best = asEdge;
      bestDistance = distance;
    }
  }
  if (!best) return E_FAIL;
  edge = best;
  QRVVertex* start = best->GetVertex(QRVEdge::Start);
  QRVVertex* end = best->GetVertex(QRVEdge::End);
  // The end vertex wins a tie. With one vertex missing the other is returned: without an end the
  // start is taken, and without a start the comparison is false and the end is taken.
  const bool startNearer =
      start && end && SquareGap(center, start->GetMathPoint()) < SquareGap(center, end->GetMathPoint());
  vertex = startNearer || !end ? start : end;
  return S_OK;
}

HRESULT QRVSmProfile::GetCloserFaces(int faceType, const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                                     QRVCell*& faceA, QRVCell*& faceB) {
  faceA = faceB = nullptr;
  QRVListPtrQRVCell sidesA, sidesB;
  for (QRVCell* cell : a)
    if (QRVCell* side = GetFaceType(cell, faceType)) sidesA.Append(side);
  for (QRVCell* cell : b)
    if (QRVCell* side = GetFaceType(cell, faceType)) sidesB.Append(side);
  QRVCell *x = nullptr, *y = nullptr;
  if (SUCCEEDED(GetCloserCells(sidesA, sidesB, x, y))) {
    // The answers take references of their own before the lists give theirs back below; otherwise
    // the caller would receive faces that it does not hold.
    faceA = Held(x);
    faceB = Held(y);
  }
  for (QRVCell* side : sidesA) side->Release();
  for (QRVCell* side : sidesB) side->Release();
  return S_OK;
}
