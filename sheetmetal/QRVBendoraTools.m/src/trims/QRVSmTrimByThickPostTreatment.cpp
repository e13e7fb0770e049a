// After the host's trim: free shells leave the result, and on request the faces that continue each other
// on one geometry are merged, so that the thickened skin leaves no seam on the sheet. Every merge goes
// through CreateSimplifyBody, whose journal is inserted into the run's, so the journal stays exact.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmTrimByThickOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

// These are the numbers that the journal infos carry to tell the two faces grown from one skin
// face apart. GetShapeResultCells reads them to fill side1 and side2.
constexpr int faceInfo1 = 1, faceInfo2 = 2;

// Null cells are dropped and the first position of a cell is kept, so callers can pass lookup
// results without testing them.
void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

}  // namespace

// The pairs to merge of the join simplification, and the shells already sorted to each side.
struct QRVSmTrimByThickOperator::JoinPairs {
  // The faces of a merge with those of b as two whole groups. They are not matched by index: one
  // face of a may have several partners in b, and duplicates are removed from each list on its
  // own.
  QRVListPtrQRVCell a, b;
  // The shells stay here from one vertex to the next, so that a shell put on side b at one end of
  // a join is not put on side a at the other.
  QRVListPtrQRVShell domainsA, domainsB;
};

// The treated body stays null when nothing had to change. It can be set together with a failing
// status: if free shells were dropped and the merge then failed, it holds the body of the lumps.
HRESULT QRVSmTrimByThickOperator::RunPostTreatment(const QRVTopData& topData, QRVBody* bodyToTrim,
                                                   QRVBody* bodyToThick, QRVBody* result, QRVBody*& treated) {
  treated = nullptr;
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!bodyToTrim || !bodyToThick || !result || !journal) return E_FAIL;

  QRVListPtrQRVDomain lumps;
  for (QRVDomain* domain : result->GetDomains()) {
    if (dynamic_cast<QRVLump*>(domain)) {
      lumps.Append(domain);
    } else if (dynamic_cast<QRVShell*>(domain)) {
      // The faces of a free shell do not enter the new body, so the journal has to report them as
      // deleted; otherwise it would still lead to faces that the result no longer has.
      for (QRVCell* cell : domain->GetAllCells(2)) journal->ReportDeletion(cell);
      journal->Tass();
    }
  }
  QRVBody* current = result;
  QRVBody* lumpBody = nullptr;
  // A new body is built only if some domain is not a lump. With two lumps among three domains the
  // two are copied over; with two among two the host's result goes on untouched.
  if (lumps.Size() < result->GetDomainCount()) {
    QRVSmBody tool(GetSoftwareConfiguration());
    for (QRVDomain* lump : lumps) tool.Append(lump);
    // From here on the merges work on the body of the lumps, and it is already the answer in case
    // no merge follows.
    if ((lumpBody = tool.GetBody())) current = treated = lumpBody;
  }

  QRVBody* simplified = nullptr;
  HRESULT status = S_OK;
  if (_simplifyMode == QRVSmSimplifyAllSkinFaces)
    status = CreateSkinFacesSimplifyBody(journal, bodyToTrim, bodyToThick, current, simplified);
  else if (_simplifyMode == QRVSmSimplifyJoinMode)
    status = CreateJoinSimplifyBody(journal, bodyToTrim, bodyToThick, current, simplified);
  if (simplified) {
    // The body of the lumps was only a step on the way once a merged body exists, so it is given
    // up for removal.
    if (lumpBody) AddGarbageBody(lumpBody, "Post Treatement Body");
    treated = simplified;
  }
  return status;
}

HRESULT QRVSmTrimByThickOperator::CreateSimplifyBody(QRVKBWJournalList* journal, QRVBody* body,
                                                     const QRVListPtrQRVCell& first,
                                                     const QRVListPtrQRVCell& second, QRVBody*& simplified) {
  simplified = nullptr;
  // The merge writes into a journal of its own, so an attempt that yields no body leaves the
  // caller's journal as it was.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), local.get());
  QRVListPtrQRVCell firstImages, secondImages;
  // The faces are followed through the journal to their present images. A face that an earlier
  // merge replaced is thus handed over as the face that stands for it now.
  FindNewCells(journal, QRVTypeCode::Face, first, firstImages);
  FindNewCells(journal, QRVTypeCode::Face, second, secondImages);
  // A common image means that the two sides have already become one face. If A and B were merged
  // into C before, both lead to C and there is nothing left to do.
  for (QRVCell* image : firstImages)
    if (image && secondImages.Contains(image)) return S_OK;
  const HRESULT status = CreateSimplify(body, firstImages, secondImages, topData, &simplified);
  // The ownership of the local journal passes on with release. Without a merged body it stays with
  // the unique_ptr and is deleted on return.
  if (simplified && journal) journal->InsertJournal(local.release());
  return status;
}

// ---- Skin faces (mode 13): the faces grown from the skin merge with the faces of the body to trim that
// carry the very same surface.

QRVFace* QRVSmTrimByThickOperator::GetJournalItemLastFace(const QRVKBWJournalItem& item) const {
  // Objects of other kinds are passed over, and the first face among the last objects is the
  // answer.
  for (QRVGeometry* last : item.GetLastObjs())
    if (auto* face = dynamic_cast<QRVFace*>(last)) return face;
  return nullptr;
}

// The faces grown from a skin face are read from the journal items that have it as a first object
// and carry a numbered info. Either side stays null when no such item is found.
void QRVSmTrimByThickOperator::GetShapeResultCells(QRVKBWJournalList* journal, QRVFace* face, QRVFace*& side1,
                                                   QRVFace*& side2) const {
  side1 = side2 = nullptr;
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(face, reports);
  for (QRVKBWJournal* report : reports) {
    auto* item = dynamic_cast<QRVKBWJournalItem*>(report);
    // The search also returns reports that merely mention the face, for instance as their outcome.
    // Only those that start from it tell what became of it.
    if (!item || !item->GetAssociatedInfo() || !item->GetFirstObjs().Contains(face)) continue;
    const int number = item->GetAssociatedInfo()->GetNumber();
    // The first item that gives a face for a number wins; later ones do not replace it.
    if (number == faceInfo1 && !side1) side1 = GetJournalItemLastFace(*item);
    if (number == faceInfo2 && !side2) side2 = GetJournalItemLastFace(*item);
  }
}

// Two journals are at work here. The run's journal leads from the input faces to the faces of the
// given result, and the merges journal leads from those to the body merged so far. The lookups use
// the first, and each merge starts from the second.
HRESULT QRVSmTrimByThickOperator::CreateSkinFacesSimplifyBody(QRVKBWJournalList* journal, QRVBody* bodyToTrim,
                                                              QRVBody* bodyToThick, QRVBody* result,
                                                              QRVBody*& simplified) {
  simplified = nullptr;
  if (!journal || !bodyToTrim || !bodyToThick || !result) return E_FAIL;
  auto merges = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* current = result;
  QRVListPtrQRVBody intermediate;
  HRESULT status = S_OK;
  QRVSmLyingCell lying(bodyToTrim, nullptr);
  for (QRVCell* cell : bodyToThick->GetAllCells(2)) {
    auto* skin = static_cast<QRVFace*>(cell);
    QRVFace *side1 = nullptr, *side2 = nullptr;
    GetShapeResultCells(journal, skin, side1, side2);
    const QRVListPtrQRVCell edges = skin->GetAllCells(1);
    // The skin face takes part only if one of its edges lies on a face that shares its very
    // surface object. The test compares pointers, so an equal but separate surface does not count.
    bool onSameSurface = false;
    for (QRVCell* edge : edges) {
      lying.SetCell(edge);
      QRVListPtrQRVFace under;
      lying.GetFacesLyingOn(under);
      for (QRVFace* face : under) onSameSurface = onSameSurface || face->GetSurface() == skin->GetSurface();
    }
    if (!onSameSurface) continue;
    // The merge is done edge by edge, and each one starts from the body left by the one before.
    for (QRVCell* edge : edges) {
      lying.SetCell(edge);
      QRVListPtrQRVFace under;
      lying.GetFacesLyingOn(under);
      QRVListPtrQRVCell first, second;
      for (QRVFace* face : under) {
        if (!_simplifySupportFaces.IsEmpty() && !_simplifySupportFaces.Contains(face)) continue;
        QRVListPtrQRVCell images;
        FindNewCell(journal, QRVTypeCode::Face, face, images);
        // The face grown from the skin may itself be an image of the face under the edge. Without
        // this removal it could be paired with itself.
        images.RemoveValue(side1);
        // The pair is left out when there is no second face, no grown face, or when the two would
        // close on themselves once merged.
        if (images.IsEmpty() || !side1 || IsConfusedEdgesOnFaces(side1, static_cast<QRVFace*>(images[1])))
          continue;
        first.Append(side1), second.Append(images[1]);
        QRVFace* opposite = nullptr;
        QRVSmExtractTools::GetLinkedFace(face, opposite);
        QRVCell* oppositeImage = nullptr;
        if (opposite) FindNewCell(journal, QRVTypeCode::Face, opposite, oppositeImage);
        // The opposite faces go into the same merge, so that the seam goes from both sides of the
        // sheet. This needs the second grown face and an image of the opposite; otherwise the
        // first side is merged alone.
        if (oppositeImage && side2) first.Append(side2), second.Append(oppositeImage);
      }
      if (first.IsEmpty()) continue;
      QRVBody* merged = nullptr;
      status = CreateSimplifyBody(merges.get(), current, first, second, merged);
      if (!merged) continue;
      // The given result belongs to the caller and is not listed; only the bodies made in between
      // are given up later.
      if (current != result) intermediate.Append(current);
      current = merged;
    }
  }
  AddGarbageBodies(intermediate, "Simplify Body");
  // Nothing was merged: the simplified body stays null, and the empty merges journal is dropped on
  // return.
  if (current == result) return status;
  simplified = current;
  // The merges are inserted only after the loops. Until then the lookups above rely on the run's
  // journal leading to the faces of the given result.
  journal->InsertJournal(merges.release());
  journal->Tass();
  return status;
}

// The first loop of the face that holds the cell, or null if none does.
QRVDomain* QRVSmTrimByThickOperator::GetFaceLoop(QRVFace* face, QRVCell* cell) const {
  if (!face || !cell) return nullptr;
  for (QRVLoop* loop : face->GetLoops())
    if (loop && loop->Contains(cell)) return loop;
  return nullptr;
}

// The edge before (side 1 with a forward edge) or after the edge in the loop, unless it is excluded.
QRVCell* QRVSmTrimByThickOperator::GetBorderLoopEdge(int side, QRVCell* edge,
                                                     const QRVListPtrQRVCell& excluded,
                                                     QRVDomain* loop) const {
  if (!loop || !edge) return nullptr;
  short orientation = 1;
  const int position = loop->Locate(edge, &orientation);
  const int count = loop->GetCellCount();
  // A position of 0 means that the edge is not in the loop, and a loop of one edge has no
  // neighbour to offer.
  if (!position || count < 2) return nullptr;
  // The side stays tied to the same end of the edge: a reversed edge turns the direction round, so
  // side 1 then takes the edge after it and side 2 the one before.
  const bool previous = (side == 1) == (orientation == 1);
  // The loop is closed, so the index wraps. In a loop of four edges, the one before position 1 is
  // 4 and the one after position 4 is 1.
  const int next = previous ? (position == 1 ? count : position - 1) : (position == count ? 1 : position + 1);
  QRVCell* neighbour = loop->GetCell(next);
  return excluded.Contains(neighbour) ? nullptr : neighbour;
}

// Both loops are asked for their neighbour at the same end of the edge. The same edge in both is
// not a coincidence but a shared edge, so it answers 0, as does a missing neighbour.
unsigned char QRVSmTrimByThickOperator::IsVertexConfusedEdges(int side, QRVCell* edge,
                                                              const QRVListPtrQRVCell& excluded,
                                                              QRVDomain* loop1, QRVDomain* loop2) const {
  QRVCell* first = GetBorderLoopEdge(side, edge, excluded, loop1);
  QRVCell* second = GetBorderLoopEdge(side, edge, excluded, loop2);
  return first && second && first != second && IsConfused(first, second);
}

// Two faces that meet along common edges continue each other when, at an end of those edges, the edges
// that follow on the two faces coincide: merging them would close on themselves.
unsigned char QRVSmTrimByThickOperator::IsConfusedEdgesOnFaces(QRVFace* first, QRVFace* second) const {
  QRVListPtrQRVCell common;
  GetCommonEdges(first, second, common);
  if (common.IsEmpty()) return 0;
  // The loops are chosen by the first common edge. A common edge that lies in another loop finds
  // no neighbour in these and is passed over.
  QRVDomain* loop1 = GetFaceLoop(first, common[1]);
  QRVDomain* loop2 = GetFaceLoop(second, common[1]);
  QRVListPtrQRVCell seen;
  for (QRVCell* cell : common) {
    auto* edge = static_cast<QRVEdge*>(cell);
    for (const int side : {1, 2}) {
      QRVVertex* vertex = edge->GetVertex(side == 1 ? QRVEdge::Start : QRVEdge::End);
      // A vertex between two common edges is reached from both of them; one try is enough.
      if (seen.Contains(vertex)) continue;
      seen.Append(vertex);
      QRVCell* beside = GetBorderLoopEdge(side, edge, {}, loop1);
      // If the next edge is common as well, the vertex is inside the chain of common edges and not
      // at an end of it.
      if (!beside || common.Contains(beside)) continue;
      QRVCell* other = GetBorderLoopEdge(side, edge, common, loop2);
      // The first end where two different edges follow gives the answer, whether they coincide or
      // not; the other end is then not examined.
      if (other && other != beside) return IsConfused(beside, other);
    }
  }
  return 0;
}

unsigned char QRVSmTrimByThickOperator::IsConfusedFaces(QRVFace* first, QRVFace* second) const {
  if (!first || !second || !first->GetSurface() || !second->GetSurface()) return 0;
  // The surfaces are compared by their geometry, so separate surface objects that coincide count
  // as the same, unlike in the skin faces mode.
  return first->GetSurface()->IsCoincident(*second->GetSurface()) ? 1 : 0;
}

// ---- Join mode (12): around the ends of skin edges that several splitting edges join, the faces that
// coincide across the join merge, and the side faces left at open borders of the skin go.

HRESULT QRVSmTrimByThickOperator::GetCellsToRemove(QRVCell* cell, int limit, QRVBody* bodyToThick,
                                                   QRVKBWJournalList* journal,
                                                   QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  if (!journal || !bodyToThick) return E_FAIL;
  QRVListPtrQRVCell bounded;
  // These are the edges that meet at the vertex. The callers allow one at the end of an open wire
  // and two at a border vertex of a shell, so a vertex where three edges meet gives no faces to
  // remove.
  QRVSmBody(bodyToThick, GetSoftwareConfiguration()).GetBoundingCell(cell, bounded);
  if (bounded.IsEmpty() || bounded.Size() > limit) return S_OK;
  for (QRVCell* edge : bounded) {
    QRVListPtrQRVCell images;
    // The edges are looked up with the face type, which gives the side faces that grew from them.
    FindNewCell(journal, QRVTypeCode::Face, edge, images);
    for (QRVCell* image : images) AppendOnce(cells, image);
  }
  return S_OK;
}

// The order of the splitting edges decides: the shell of the first record that holds one of the
// faces is returned, or null when no shell does.
QRVShell* QRVSmTrimByThickOperator::GetCellSplittingDomain(const QRVListPtrQRVSmSplittingEdge& edges,
                                                           const QRVListPtrQRVFace& faces) const {
  for (QRVSmSplittingEdge* edge : edges) {
    auto* shell = static_cast<QRVShell*>(edge->GetShell());
    if (!shell) continue;
    for (QRVFace* face : faces)
      if (shell->Contains(face)) return shell;
  }
  return nullptr;
}

HRESULT QRVSmTrimByThickOperator::GetResultLinkedCells(QRVKBWJournalList* journal,
                                                       const QRVListPtrQRVCell& cells,
                                                       QRVListPtrQRVCell& linked) const {
  // The opposites are known on the input faces. Each result face is therefore traced back to its
  // origin, the origin gives its opposite, and the opposite is followed forward to the result. A
  // face without an origin or an opposite adds nothing.
  QRVListPtrQRVCell opposites;
  for (QRVCell* cell : cells) {
    QRVCell* origin = nullptr;
    FindFirstCell(journal, QRVTypeCode::Face, cell, origin);
    QRVFace* opposite = nullptr;
    if (origin) QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(origin), opposite);
    if (opposite) opposites.Append(opposite);
  }
  for (QRVCell* opposite : opposites) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, opposite, images);
    linked.Append(images);
  }
  return S_OK;
}

HRESULT QRVSmTrimByThickOperator::AddFacesToSimplify(QRVBody*, QRVKBWJournalList* journal,
                                                     const QRVListPtrQRVFace& p, const QRVListPtrQRVFace& q,
                                                     JoinPairs& pairs, bool withLinked) const {
  QRVListPtrQRVCell pImages, qImages;
  for (QRVFace* face : p) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, face, images);
    for (QRVCell* image : images) AppendOnce(pImages, image);
  }
  for (QRVFace* face : q) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, face, images);
    for (QRVCell* image : images) AppendOnce(qImages, image);
  }
  // The full list is kept because the next step shortens pImages. With images F1, F2 on one side
  // and F2, F3 on the other, F2 must leave both; compared with the shortened list, it would stay
  // in the second.
  const QRVListPtrQRVCell pAll = pImages;
  pImages.RemoveList(qImages);
  if (pImages.IsEmpty()) return S_OK;
  qImages.RemoveList(pAll);
  QRVListPtrQRVCell retained, matched;
  for (int k = pImages.Size(); k >= 1; --k) {
    // A face that an earlier vertex already put in the first group is not matched again.
    if (pairs.a.Contains(pImages[k])) continue;
    bool any = false;
    // The search does not stop at the first match: each coincident face on the other side is
    // needed in the merge.
    for (QRVCell* candidate : qImages)
      if (IsConfusedFaces(static_cast<QRVFace*>(pImages[k]), static_cast<QRVFace*>(candidate)))
        any = true, AppendOnce(matched, candidate);
    if (any) retained.Append(pImages[k]);
  }
  if (retained.IsEmpty()) return S_OK;
  pairs.a.Append(retained);
  pairs.b.Append(matched);
  // The opposite faces follow the skin faces into the merge, so that both sides of the sheet are
  // treated alike.
  if (withLinked) {
    QRVListPtrQRVCell linkedA, linkedB;
    GetResultLinkedCells(journal, retained, linkedA);
    GetResultLinkedCells(journal, matched, linkedB);
    pairs.a.Append(linkedA), pairs.b.Append(linkedB);
  }
  pairs.a.RemoveDuplicates(), pairs.b.RemoveDuplicates();
  return S_OK;
}

// The edges of the body to trim that meet at the vertex are walked, and their faces are sorted to
// two sides according to the splitting shells. Faces that coincide across the two sides become
// merge pairs, skin against skin and other faces against other faces.
HRESULT QRVSmTrimByThickOperator::AddBoundedSimplifyCells(QRVBody* result, QRVVertex* vertex,
                                                          const QRVListPtrQRVSmSplittingEdge& edges,
                                                          QRVKBWJournalList* journal, JoinPairs& pairs) {
  QRVBody* bodyToTrim = GetBodyToTrim();
  if (!bodyToTrim || !vertex) return E_FAIL;
  const QRVSmBody trimTool(bodyToTrim, GetSoftwareConfiguration());
  QRVListPtrQRVCell around;
  trimTool.GetBoundingCell(vertex, around);
  QRVShell *d1 = nullptr, *d2 = nullptr;
  // These are working copies. The shared lists are extended only at the end, and only if this
  // vertex gave pairs.
  QRVListPtrQRVShell domainsA = pairs.domainsA, domainsB = pairs.domainsB;
  QRVListPtrQRVFace skin1, other1, skin2, other2;
  const auto sortTo = [](QRVListPtrQRVFace& skin, QRVListPtrQRVFace& other, const QRVListPtrQRVFace& t,
                         const QRVListPtrQRVFace& s) { skin.Append(t), other.Append(s); };
  for (QRVCell* edge : around) {
    QRVListPtrQRVFace t, s;
    trimTool.GetBoundingFaces(edge, t, s);
    if (!d1) {
      d1 = GetCellSplittingDomain(edges, t);
      // Until a first shell is found, an edge whose faces are in no splitting shell is left out of
      // both sides.
      if (!d1) continue;
      // This shell was on side b at an earlier vertex, so its faces go to side 2 again. The first
      // shell is reset so that a later edge can still supply side 1.
      if (domainsB.Contains(d1)) {
        if (!d2) d2 = d1;
        d1 = nullptr;
        sortTo(skin2, other2, t, s);
        continue;
      }
      if (!domainsA.Contains(d1)) domainsA.Append(d1);
      sortTo(skin1, other1, t, s);
      continue;
    }
    bool inD1 = false;
    for (QRVFace* face : t) inD1 = inD1 || d1->Contains(face);
    if (inD1) {
      sortTo(skin1, other1, t, s);
      continue;
    }
    // Whatever is not in the first shell goes to side 2, whether or not a second shell is found
    // for it.
    if (!d2 && (d2 = GetCellSplittingDomain(edges, t)) && !domainsB.Contains(d2)) domainsB.Append(d2);
    sortTo(skin2, other2, t, s);
  }
  const int before = pairs.a.Size();
  // The skin faces take their opposites along; the other faces are merged without them.
  AddFacesToSimplify(result, journal, skin1, skin2, pairs, true);
  AddFacesToSimplify(result, journal, other1, other2, pairs, false);
  // The shells are remembered only if the first group has grown, so a vertex without a match does
  // not fix the sides for the following ones.
  if (pairs.a.Size() > before) {
    if (d1) pairs.domainsA.Append(d1);
    if (d2) pairs.domainsB.Append(d2);
  }
  return S_OK;
}

HRESULT QRVSmTrimByThickOperator::AddJoinSimplifyCells(QRVBody* result, QRVEdge* edge,
                                                       QRVKBWJournalList* journal, JoinPairs& pairs) {
  QRVListPtrQRVSmSplittingEdge joined;
  for (QRVSmSplittingEdge* splitting : _splittingEdges)
    if (splitting->GetEdge() == edge) joined.Append(splitting);
  // An edge held by a single record is not a join, and there are no two sides to bring together.
  if (joined.Size() < 2) return E_FAIL;
  AddBoundedSimplifyCells(result, edge->GetVertex(QRVEdge::Start), joined, journal, pairs);
  AddBoundedSimplifyCells(result, edge->GetVertex(QRVEdge::End), joined, journal, pairs);
  return E_FAIL;
}

// The pairs and the side faces are first gathered from the wires and shells of the body to thick.
// The pairs are merged in one step, then the side faces are merged one by one into their
// coincident neighbours, all recorded in a separate journal that enters the run's at the end.
HRESULT QRVSmTrimByThickOperator::CreateJoinSimplifyBody(QRVKBWJournalList* journal, QRVBody*,
                                                         QRVBody* bodyToThick, QRVBody* result,
                                                         QRVBody*& simplified) {
  simplified = nullptr;
  if (!bodyToThick || !result) return E_FAIL;
  JoinPairs pairs;
  QRVListPtrQRVCell toRemove;
  const QRVSmBody thickTool(bodyToThick, GetSoftwareConfiguration());
  for (QRVDomain* domain : bodyToThick->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain); wire && !wire->IsClosed()) {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      // One edge may meet at the end of the wire; a vertex where more do is not a free end.
      for (QRVVertex* vertex : {start, end}) {
        QRVListPtrQRVCell cells;
        GetCellsToRemove(vertex, 1, bodyToThick, journal, cells);
        toRemove.Append(cells);
      }
      for (QRVCell* edge : wire->GetCells())
        AddJoinSimplifyCells(result, static_cast<QRVEdge*>(edge), journal, pairs);
    } else if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      for (QRVCell* edge : shell->GetAllCells(1)) {
        if (_inputCuttingEdges.Contains(edge)) continue;
        QRVListPtrQRVCell faces;
        thickTool.GetBoundingCell(edge, faces);
        // An edge with two faces or more is inside the skin. Only open borders leave side faces to
        // remove.
        if (faces.Size() >= 2) continue;
        for (const int side : {QRVEdge::Start, QRVEdge::End}) {
          QRVListPtrQRVCell cells;
          GetCellsToRemove(static_cast<QRVEdge*>(edge)->GetVertex(side), 2, bodyToThick, journal, cells);
          toRemove.Append(cells);
        }
      }
    }
  }
  // Two border edges share a vertex and so bring the same side faces twice.
  toRemove.RemoveDuplicates();

  auto merges = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* current = result;
  QRVListPtrQRVBody garbage;
  HRESULT status = S_OK;
  if (!pairs.a.IsEmpty()) {
    QRVBody* merged = nullptr;
    // The merges journal is still empty here, which suits the pairs, as they are faces of the
    // given result.
    status = CreateSimplifyBody(merges.get(), result, pairs.a, pairs.b, merged);
    if (merged) current = merged, garbage.Append(merged);
  }
  QRVListPtrQRVCell rememberedEdges;
  const QRVSmBody resultTool(result, GetSoftwareConfiguration());
  for (QRVCell* cell : toRemove) {
    if (FAILED(status)) break;
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVListPtrQRVFace skin, others;
    resultTool.GetBoundingFaces(face, skin, others);
    QRVListPtrQRVCell retained;
    for (int k = others.Size(); k >= 1; --k) {
      QRVListPtrQRVFace support;
      resultTool.GetBoundingSupportFaces(others[k], support);
      // A neighbour that still has support faces outside the skin faces around this one is not a
      // candidate for the merge.
      support.RemoveList(skin);
      QRVListPtrQRVCell ancestors;
      // An edge among the ancestors means that the neighbour grew from an edge itself. Together
      // the tests keep the coincident neighbours that did not.
      FindFirstCell(journal, QRVTypeCode::Edge, others[k], ancestors);
      if (support.IsEmpty() && ancestors.IsEmpty() && IsConfusedFaces(face, others[k]))
        retained.Append(others[k]);
    }
    QRVCell* image = nullptr;
    // An earlier merge may have used this face up. If the merges journal no longer leads to an
    // image of it, the face is passed over.
    FindNewCell(merges.get(), QRVTypeCode::Face, face, image);
    if (!image || retained.IsEmpty()) continue;
    QRVBody* merged = nullptr;
    // The face and its neighbours are still named as faces of the given result; CreateSimplifyBody
    // follows them through the merges to the present body.
    status = CreateSimplifyBody(merges.get(), current, {face}, retained, merged);
    if (!merged) continue;
    current = merged, garbage.Append(merged);
    QRVListPtrQRVCell edges;
    // The edges from which the merged side face grew are kept for the journal correction below.
    FindFirstCell(journal, QRVTypeCode::Edge, face, edges);
    rememberedEdges.Append(edges);
  }
  if (current != result) {
    // The creation reports of these edges lead to side faces that have been merged into others, so
    // they are switched off. This comes before the insertion, while the run's journal holds its
    // own reports and not yet those of the merges.
    for (QRVCell* edge : rememberedEdges) {
      QRVListPtrQRVKBWJournal reports;
      journal->SearchReportsAbout(edge, reports);
      for (QRVKBWJournal* report : reports)
        if (report->GetType() == QRVKBWJournal::Creation) report->SetActiveMode(0);
    }
    journal->InsertJournal(merges.release());
    journal->Tass();
    // The last body is the answer and must not be given up with the intermediate ones. The given
    // result was not put in the list.
    garbage.RemoveValue(current);
    simplified = current;
  }
  AddGarbageBodies(garbage, "Simplify Body");
  // A later merge may have failed after earlier ones succeeded; the status then reports it, while
  // the simplified body holds what was merged until then.
  return status;
}
