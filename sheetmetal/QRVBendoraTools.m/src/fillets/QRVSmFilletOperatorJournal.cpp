// The numbers a fillet gives its new cells for generic naming: faces in the order they follow each other
// along the fillet's axis, lateral edges in the order they follow each other around each face. And the
// two journal edits of a fillet: shifting the numbers of support-born edges, and deactivating the
// modifications of cells that are not protected.
#include "QRVBendoraJournalTools.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmFilletOperator.h"

namespace {

// The comparison in IsMarkWireMode is strict, so level 92 is still without the mode and 93 is the
// first with it.
constexpr short markWireLevel = 92;

QRVMathVector Unit(const QRVMathVector& v) {
  const double norm = v.Norm();
  // A zero vector has no direction and would divide by zero; the X axis stands in, so the result
  // has length one even for coincident points.
  return norm > 0 ? v / norm : QRVMathVector(1, 0, 0);
}

// The orders of the journal that name the cell.
QRVList<QRVKBWJournalItem*> ItemsAbout(const QRVGeometry* cell, const QRVKBWJournalList& journal) {
  // The search may report nested lists as well as single orders; only entries that cast to an
  // order are kept.
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(cell, reports);
  QRVList<QRVKBWJournalItem*> items;
  for (QRVKBWJournal* report : reports)
    if (QRVKBWJournalItem* item = report ? report->CastToReportItem() : nullptr) items.Append(item);
  return items;
}

// Depth first, in place, over the active orders of the journal and its nested lists. The visitor answers
// the code of the entry; the walk answers the code of the last entry.
template <class Visit>
HRESULT WalkItems(QRVKBWJournalList& journal, const Visit& visit) {
  HRESULT code = 0;
  // The next entry is looked up from the current one after the visit, so a visitor may change an
  // order but must not take it out of the journal.
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      code = WalkItems(*nested, visit);
    else if (QRVKBWJournalItem* item = entry->CastToReportItem())
      code = visit(*item);
  }
  return code;
}

bool IsEdge(const QRVGeometry* object) { return dynamic_cast<const QRVEdge*>(object) != nullptr; }

}  // namespace

HRESULT QRVSmFilletOperator::AddInfoOnCell(QRVCell* cell, QRVKBWJournalList* journal, int number) const {
  if (!cell || !journal) return E_FAIL;
  // Each order that names the cell gets the same number. A cell that no order names gives E_FAIL,
  // which MarkLateralEdges uses to avoid spending a number on it.
  const QRVKBWJournalInfo info(number);
  HRESULT code = E_FAIL;
  for (QRVKBWJournalItem* item : ItemsAbout(cell, *journal)) {
    item->SetAssociatedInfo(&info);
    code = 0;
  }
  return code;
}

unsigned char QRVSmFilletOperator::IsCellCreateOrder(QRVCell* cell, QRVKBWJournalList* journal) const {
  // Without a journal the answer is 0, so GetFilletFaces then counts every face among the others.
  if (!cell || !journal) return 0;
  for (QRVKBWJournalItem* item : ItemsAbout(cell, *journal))
    if (item->GetType() == QRVKBWJournal::Creation) return 1;
  return 0;
}

unsigned char QRVSmFilletOperator::IsMarkWireMode() const {
  return _edgesInfo >= 2 && GetConfigLevel() > markWireLevel;
}

HRESULT QRVSmFilletOperator::ComputeDirection(QRVVertex* a, QRVVertex* b, QRVMathVector& out) const {
  if (!a || !b) return E_FAIL;
  // The difference is not normalised, because MarkLateralEdges also compares its length.
  out = b->GetMathPoint() - a->GetMathPoint();
  return 0;
}

void QRVSmFilletOperator::GetFilletFaces(QRVBody* fillet, QRVKBWJournalList* journal,
                                         QRVListPtrQRVCell& createdFaces,
                                         QRVListPtrQRVCell& otherFaces) const {
  createdFaces.RemoveAll();
  otherFaces.RemoveAll();
  if (!fillet) return;
  createdFaces = fillet->GetAllCells(2);
  // Running backwards keeps the positions still to be visited valid when a face is removed. As a
  // result, the other faces are collected in reverse order.
  for (int i = createdFaces.Size(); i >= 1; --i) {
    QRVCell* face = createdFaces[i];
    if (IsCellCreateOrder(face, journal)) continue;
    otherFaces.Append(face);
    createdFaces.RemovePosition(i);
  }
}

HRESULT QRVSmFilletOperator::MarkFaceAndLateralEdges(QRVBody_var& fillet, const QRVMathDirection& N1,
                                                     const QRVMathDirection& N2,
                                                     const QRVListPtrQRVCell& cells,
                                                     QRVKBWJournalList* journal, int& facesInfo,
                                                     int& edgesInfo) const {
  // The axis runs along the crease between the two supports. Parallel normals have a zero cross
  // product, and Unit then gives the X axis.
  const QRVMathVector axis = Unit(N1 ^ N2);
  // No journal means nothing to number and counts as success, whereas a null fillet with a journal
  // is a failure.
  if (!journal) return 0;
  if (!fillet.Get()) return E_FAIL;
  journal->Tass();
  QRVBendoraJournalTools::DumpKBWJournal("Journal Fillet", journal);

  QRVListPtrQRVCell created, others;
  GetFilletFaces(fillet.Get(), journal, created, others);
  // The boundary consists of the edges given by the caller plus those where a created face meets a
  // face that was not created. Whatever remains around a created face is lateral.
  QRVListPtrQRVCell boundaryEdges = cells;
  QRVListPtrQRVCell common;
  GetCommonEdges(others, created, common);
  boundaryEdges.Append(common);

  if (created.IsEmpty()) return E_FAIL;
  // A single created face needs no order: it gets no number itself, and facesInfo stays as it came
  // in.
  if (created.Size() == 1)
    return MarkLateralEdges(fillet, created[1], axis, boundaryEdges, journal, edgesInfo);

  // Sorted along the axis by insertion, each face placed by bisection among those placed before it.
  const auto along = [&](QRVCell* from, QRVCell* to) {
    // This is the cosine between the axis and the step from one face's own point to the other's.
    // Only its sign is used: positive means the second face comes later.
    return Unit(to->GetOwnPoint() - from->GetOwnPoint()) * axis;
  };
  QRVListPtrQRVCell ordered;
  ordered.Append(created[1]);
  for (int j = 2; j <= created.Size(); ++j) {
    QRVCell* face = created[j];
    if (along(ordered[ordered.Size()], face) >= 0) {
      ordered.Append(face);
    } else if (along(ordered[1], face) > 0) {
      // The face lies after ordered[low] and not after ordered[high]. Take j = 5 with four faces
      // placed: low 1, high 4, middle 2. If it comes after face 2, low is 2 and middle 3; if not
      // after face 3, high is 3 and middle falls back to 2. The loop ends and the face goes in
      // after position 2.
      int low = 1, high = j - 1, middle = j / 2;
      while (middle > low) {
        if (along(ordered[middle], face) > 0)
          low = middle;
        else
          high = middle;
        middle = (low + high) / 2;
      }
      ordered.InsertAfter(middle, face);
    } else {
      ordered.InsertBefore(1, face);
    }
  }

  HRESULT code = 0;
  for (QRVCell* face : ordered) {
    // Both counters are references, so they run on from face to face and the caller gets back the
    // next free numbers. With facesInfo at 1, three faces get 1, 2 and 3 and it returns as 4.
    code = AddInfoOnCell(face, journal, facesInfo);
    if (code < 0) break;
    ++facesInfo;
    // A face on which no lateral edge could be numbered answers E_FAIL, and that stops the
    // numbering of the faces after it.
    code = MarkLateralEdges(fillet, face, axis, boundaryEdges, journal, edgesInfo);
    if (code < 0) break;
  }
  return code;
}

// The walk starts at the end of the face's longest boundary edge that comes first along the axis, and
// goes round the face; the edges it meets that are not boundary edges are the lateral ones.
HRESULT QRVSmFilletOperator::MarkLateralEdges(QRVBody_var& fillet, QRVCell* face,
                                              const QRVMathDirection& axis,
                                              const QRVListPtrQRVCell& boundaryEdges,
                                              QRVKBWJournalList* journal, int& edgesInfo) const {
  if (!face || !journal) return E_FAIL;
  // The failure stands until a lateral edge is numbered; afterwards the code is that of the last
  // lateral edge met.
  HRESULT code = E_FAIL;
  const QRVListPtrQRVCell faceEdges = face->GetAllCells(1);
  QRVListPtrQRVCell bounding, lateral;
  for (QRVCell* edge : faceEdges) (boundaryEdges.Contains(edge) ? bounding : lateral).Append(edge);

  QRVEdge* longest = nullptr;
  QRVVertex* vertex = nullptr;
  // Starting below zero lets a closed edge, whose two ends coincide and give a length of 0, still
  // be chosen when there is no better one.
  double longestSquare = -1;
  for (QRVCell* cell : bounding) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVVertex* a = edge->GetVertex(QRVEdge::Start);
    QRVVertex* b = edge->GetVertex(QRVEdge::End);
    QRVMathVector d;
    // The measure is the squared distance between the ends, not the length along the curve. On a
    // tie the edge met first stays.
    if (ComputeDirection(a, b, d) < 0 || d * d <= longestSquare) continue;
    longestSquare = d * d;
    longest = edge;
    // With the axis along Z, a at z = 0 and b at z = 10, the product is 10 and the walk starts at
    // a, the lower end.
    vertex = d * axis > 0 ? a : b;
  }
  if (!longest) return code;

  QRVSmBody tool(fillet.Get(), GetSoftwareConfiguration());
  QRVCell* previous = longest;
  // On a four-sided face with boundary edges B1 (the longest) and B2 and lateral edges L1 and L2,
  // the walk goes L1, B2, L2 and stops on reaching B1 again. If edgesInfo was 5, L1 gets 5, L2
  // gets 6 and it returns as 7.
  while (vertex) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(vertex, around);
    QRVEdge* next = nullptr;
    // Leaving out the previous edge keeps the walk from turning back, and leaving out the longest
    // one ends it after a full round. Edges at the vertex that belong to other faces are passed
    // over.
    for (QRVCell* cell : around)
      if (cell != longest && cell != previous && faceEdges.Contains(cell))
        next = dynamic_cast<QRVEdge*>(cell);
    if (!next) break;
    if (lateral.Contains(next)) {
      code = AddInfoOnCell(next, journal, edgesInfo);
      // The number moves on only when an order took it, so an edge the journal does not name
      // leaves no gap.
      if (code >= 0) ++edgesInfo;
    }
    QRVVertex* start = next->GetVertex(QRVEdge::Start);
    QRVVertex* end = next->GetVertex(QRVEdge::End);
    // Steps to the far end of the edge. If the vertex is neither end, null stops the walk.
    vertex = vertex == start ? end : vertex == end ? start : nullptr;
    previous = next;
  }
  return code;
}

HRESULT QRVSmFilletOperator::IncreaseEdgesSupportInfo(const QRVListPtrQRVCell& supportFaces,
                                                      QRVKBWJournalList* journal, const int& shift) const {
  if (!journal) return E_FAIL;
  WalkItems(*journal, [&](QRVKBWJournalItem& item) -> HRESULT {
    // Only creation orders are touched; the walk's answer is not used, as this visitor gives 0
    // throughout.
    if (item.GetType() != QRVKBWJournal::Creation) return 0;
    bool fromSupport = false;
    for (QRVGeometry* first : item.GetFirstObjs())
      if (supportFaces.Contains(dynamic_cast<QRVCell*>(first))) fromSupport = true;
    bool makesEdge = false;
    for (QRVGeometry* last : item.GetLastObjs()) makesEdge = makesEdge || IsEdge(last);
    const QRVKBWJournalInfo* info = item.GetAssociatedInfo();
    // An order must start from a support face, make an edge and already carry a number; otherwise
    // it stays as it is.
    if (!fromSupport || !makesEdge || !info) return 0;
    const int n = info->GetNumber();
    // The shift moves numbers away from zero on both sides: with a shift of 2, 3 becomes 5 and -3
    // becomes -5. Zero goes to the negative side and becomes -2.
    const QRVKBWJournalInfo shifted(n >= 1 ? n + shift : n - shift);
    item.SetAssociatedInfo(&shifted);
    return 0;
  });
  return 0;
}

HRESULT QRVSmFilletOperator::IncreaseEdgesSupportInfo(QRVBody* shell1, QRVBody* shell2,
                                                      QRVKBWJournalList* journal, const int& shift) const {
  if (!shell1 || !shell2) return E_FAIL;
  // The faces of both shells form one list, so an edge counts as support-born whichever shell it
  // came from.
  QRVListPtrQRVCell faces = shell1->GetAllCells(2);
  faces.Append(shell2->GetAllCells(2));
  return IncreaseEdgesSupportInfo(faces, journal, shift);
}

HRESULT QRVSmFilletOperator::RemoveInvalidModification(QRVKBWJournalList* journal,
                                                       QRVListPtrQRVCell& protectedCells) const {
  // An empty journal is answered like a missing one, with E_FAIL.
  if (!journal || !journal->GetEntryCount()) return E_FAIL;
  return WalkItems(*journal, [&](QRVKBWJournalItem& item) -> HRESULT {
    if (item.GetType() != QRVKBWJournal::Modification) return 0;
    bool kept = false;
    for (QRVGeometry* first : item.GetFirstObjs())
      kept = kept || protectedCells.Contains(dynamic_cast<QRVCell*>(first));
    // One protected cell among the first objects is enough to keep the order. It is switched off
    // rather than taken out of the list, since the walk continues from it.
    if (!kept) item.SetActiveMode(0);
    return 0;
  });
}
