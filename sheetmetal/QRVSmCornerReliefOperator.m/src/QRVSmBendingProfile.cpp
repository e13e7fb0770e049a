// A bend with its supports: the record, and the queries that compare two bends of a part.
#include "QRVSmBendingProfile.h"

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSmExtractTools.h"
#include "QRVVertex.h"

QRVSmBendingProfile::QRVSmBendingProfile(const QRVListPtrQRVCell& bending, const QRVListPtrQRVCell& supports1,
                                         const QRVListPtrQRVCell& supports2)
    : QRVSmCellsData(bending, supports1, supports2) {}

void QRVSmBendingProfile::Stream(QRVKBWStream& stream) const { QRVSmCellsData::Stream(stream); }

void QRVSmBendingProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmCellsData::UnStream(stream, factory);
}

void QRVSmBendingProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : Bending " << "\n";
}

void QRVSmBendingProfile::DumpValues(QRVKBWOutput& output) const {
  output << "Bending Faces : " << "\n";
  DumpFaces(output, _first);
  output << "Support Faces 1 : " << "\n";
  DumpFaces(output, _second);
  output << "Support Faces 2 : " << "\n";
  DumpFaces(output, _third);
}

HRESULT QRVSmBendingProfile::GetCloserBendingFace(int faceType, const QRVSmBendingProfile& other,
                                                  QRVCell* cell, QRVCell*& face) const {
  face = nullptr;
  QRVListPtrQRVCell single;
  single.Append(cell);
  QRVCell* mine = nullptr;
  const HRESULT status = GetCloserFaces(faceType, single, other._first, mine, face);
  // The search hands out both cells with a reference held. The one on this side is not returned,
  // so its reference is dropped here; the one in face is left for the caller to release.
  if (mine) mine->Release();
  return status;
}

HRESULT QRVSmBendingProfile::GetCloserBendingFaces(int faceType, const QRVSmBendingProfile& other,
                                                   QRVCell*& mine, QRVCell*& others) const {
  return GetCloserFaces(faceType, _first, other._first, mine, others);
}

HRESULT QRVSmBendingProfile::GetIntersection(const QRVSmBendingProfile& other, QRVCell*& mine,
                                             QRVCell*& others) const {
  return GetThickFacesIntersection(_first, other._first, mine, others);
}

bool QRVSmBendingProfile::IsIntersection(const QRVSmBendingProfile& other) const {
  return IsThickFacesIntersection(_first, other._first);
}

void QRVSmBendingProfile::GetMeetingVertices(std::vector<QRVCell*>& vertices) const {
  GetThickFacesVertices(_first, vertices);
}

// Tries the four pairings of support lists in a fixed order and stops at the first that meets, so
// this bend's first supports take precedence. The side names this bend's own supports, not the
// other's: when only _third and other._second meet, side is 2. On failure the list is empty and
// side is 0.
HRESULT QRVSmBendingProfile::GetInterSupport(const QRVSmBendingProfile& other, QRVListPtrQRVCell& supports,
                                             int& side) const {
  supports.RemoveAll();
  side = 0;
  const struct {
    const QRVListPtrQRVCell& mine;
    const QRVListPtrQRVCell& others;
    int side;
  } tries[] = {{_second, other._second, 1},
               {_second, other._third, 1},
               {_third, other._second, 2},
               {_third, other._third, 2}};
  for (const auto& attempt : tries) {
    if (SUCCEEDED(GetIntersectionListThickFaces(attempt.mine, attempt.others, supports)) &&
        !supports.IsEmpty()) {
      side = attempt.side;
      return S_OK;
    }
  }
  supports.RemoveAll();
  return E_FAIL;
}

// Gathers the edges that the face shares with the supports, picks one of them and a vertex by
// closeness to the cell, and tells where that vertex lies in the order of the face's outer loop: 1
// when the edge's successor touches it, -1 otherwise, 0 when the edge has no place in that loop.
HRESULT QRVSmBendingProfile::GetLoopWise(QRVCell* face, const QRVListPtrQRVCell& supports, QRVCell* cell,
                                         int& wise) const {
  wise = 0;
  QRVListPtrQRVCell edges, shared;
  for (QRVCell* support : supports) {
    if (SUCCEEDED(GetCommonEdges(face, support, shared))) edges.Append(shared);
  }
  QRVCell *edge = nullptr, *vertex = nullptr;
  const HRESULT status = GetCloserEdges(cell, edges, edge, vertex);
  auto* loop = dynamic_cast<QRVEdgeDomain*>(GetOuterDomain(face));
  const int k = loop && edge ? loop->Locate(edge) : 0;
  // An edge outside the face's outer loop leaves the sense unknown, with the search's own code.
  if (!k) return status;
  // Loop positions count from 1 and the successor of the last edge is the first: with 4 edges, k =
  // 4 gives edge 1 and k = 2 gives edge 3.
  const QRVEdge* next = loop->GetEdge(k == loop->GetCellCount() ? 1 : k + 1);
  const bool touches = next && vertex &&
                       (next->GetVertex(QRVEdge::Start) == vertex || next->GetVertex(QRVEdge::End) == vertex);
  wise = touches ? 1 : -1;
  return S_OK;
}

// True when this bend meets the two others through different support sides, and the two meetings
// have opposite loop senses on the same bending face of this bend.
bool QRVSmBendingProfile::IsSupportsCommonCenter(const QRVSmBendingProfile& first,
                                                 const QRVSmBendingProfile& second) const {
  QRVListPtrQRVCell s1, s2;
  int side1 = 0, side2 = 0;
  GetInterSupport(first, s1, side1);
  GetInterSupport(second, s2, side2);
  // A failed GetInterSupport leaves its side at 0, so the sides stand in for the return codes: 1
  // and 2 go on, while 1 and 1, or 0 and 2, stop here.
  if (!(side1 > 0 && side2 >= 1 && side1 != side2) || s1.IsEmpty()) return false;
  int type = QRVSmNoFaceType;
  if (auto* support = dynamic_cast<QRVFace*>(s1[1])) {
    QRVSmFaceType read = QRVSmNoFaceType;
    if (SUCCEEDED(QRVSmExtractTools::GetFaceType(support, read))) type = read;
  }
  QRVCell *a = nullptr, *b = nullptr, *c = nullptr;
  GetCloserFaces(type, _first, first._first, a, b);
  GetCloserBendingFace(type, second, a, c);
  int w1 = 0, w2 = 0;
  GetLoopWise(a, s1, b, w1);
  GetLoopWise(a, s2, c, w2);
  for (QRVCell* held : {a, b, c})
    if (held) held->Release();
  // Senses 1 and -1 multiply to -1 and give true; equal senses give 1 and an unknown one gives 0,
  // both false.
  return w1 * w2 < 0;
}
