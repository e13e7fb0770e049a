// The orders a pass writes into the run's journal: the trims' orders translated so that they start from
// the cells the shape operators started from, the faces kept on both skins, the shape operators' own
// changes condensed to one order per face, and the removed cells. Also the created faces' body and
// journal, and the faces of the result that lie around a disconnection.
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSmManageJournal.h"

namespace {

// The dynamic_cast takes a null cell and one that is not a face alike: both give QRVSmNoFaceType,
// so callers pass the result of their own casts without testing it first.
int FaceTypeOf(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// Objects that are not cells are dropped and the order is kept, so the result can be shorter than
// the input, or empty.
QRVListPtrQRVCell CellsOf(const QRVListPtrQRVGeometry& objects) {
  QRVListPtrQRVCell cells;
  for (QRVGeometry* object : objects)
    if (auto* cell = dynamic_cast<QRVCell*>(object)) cells.Append(cell);
  return cells;
}

QRVListPtrQRVGeometry GeometriesOf(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry objects;
  for (QRVCell* cell : cells) objects.Append(cell);
  return objects;
}

}  // namespace

// The first bottom or top face decides, even when the list mixes both skins. Zero means that no
// face of either skin was found, and TranslateOrders then leaves a creation's candidates on the
// skin they have.
int QRVSmFoldUnfoldVolumeOperator::ReferenceSide(const QRVListPtrQRVGeometry& cells) const {
  for (QRVGeometry* object : cells) {
    const int type = FaceTypeOf(dynamic_cast<QRVCell*>(object));
    if (type == QRVSmBottomFace || type == QRVSmTopFace) return type;
  }
  return 0;
}

// Gives faces only. A face is picked from the cells and followed back through the shape journal;
// without a journal, or when no face can be picked, the origins come back empty.
void QRVSmFoldUnfoldVolumeOperator::GetShapeOrigins(QRVKBWJournalList* shapeJournal, QRVBody* body,
                                                    const QRVListPtrQRVCell& cells,
                                                    QRVListPtrQRVCell& origins) const {
  origins.RemoveAll();
  if (!shapeJournal) return;
  // The face to follow: the first face of the cells, else the side face that an edge's ancestor bounds
  // in the body, or the face on which the ancestor face's edge lies.
  QRVCell* found = nullptr;
  // A face among the cells wins over an edge wherever it stands in the list, so the edges are
  // looked at only when there is none.
  for (QRVCell* cell : cells)
    if (cell && cell->GetDimension() == 2) {
      found = cell;
      break;
    }
  // Positions in these lists start at 1. With a null body the edges are skipped altogether, so
  // such a caller gets origins from faces alone.
  for (int i = 1; !found && body && i <= cells.Size(); ++i) {
    QRVCell* edge = cells[i];
    if (!edge || edge->GetDimension() != 1) continue;
    QRVListPtrQRVGeometry ancestors;
    shapeJournal->FindFirsts(edge, ancestors);
    for (QRVGeometry* ancestor : ancestors) {
      auto* cell = dynamic_cast<QRVCell*>(ancestor);
      if (!cell) continue;
      // Of the faces the ancestor edge bounds, the first that is neither bottom nor top is taken.
      // The break ends the search at this ancestor even when no such face exists; the outer loop
      // then tries the next edge.
      if (cell->GetDimension() == 1) {
        QRVListPtrQRVCell bounded;
        QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingCell(cell, bounded);
        for (QRVCell* face : bounded)
          if (!found && face->GetDimension() == 2 && FaceTypeOf(face) == QRVSmNoFaceType) found = face;
        break;
      }
      // The edge came out of a face, so the face is looked for by position in the body, and the
      // last one it lies on is kept. There is no break here: a later ancestor face can still
      // replace the choice.
      if (cell->GetDimension() == 2) {
        QRVListPtrQRVFace lying;
        GetFacesLyingOn(body, {edge}, lying);
        if (!lying.IsEmpty()) found = lying[lying.Size()];
      }
    }
  }
  if (!found) return;
  QRVListPtrQRVGeometry firsts;
  shapeJournal->FindFirsts(found, firsts);
  for (QRVGeometry* first : firsts)
    if (auto* face = dynamic_cast<QRVCell*>(first);
        face && face->GetDimension() == 2 && !origins.Contains(face))
      origins.Append(face);
  // No ancestor at all means the shape operators did not change the face, which is then its own
  // origin. Ancestors that include no face leave the origins empty instead.
  if (firsts.IsEmpty()) origins.Append(found);
}

// Walks the list depth first, so nested lists are written in their place in the order. The three
// output lists are only added to, never cleared, which lets the recursion share them. The list
// itself must not be null.
void QRVSmFoldUnfoldVolumeOperator::TranslateOrders(
    QRVKBWJournalList* runJournal, const QRVKBWJournalList* list, QRVKBWJournalList* shapeJournal,
    QRVBody* volume3D, const QRVListPtrQRVCell& excluded, const QRVListPtrQRVCell& keep,
    const QRVListPtrQRVCell& disconnect, QRVListPtrQRVGeometry& reported, QRVListPtrQRVCell& deleted,
    QRVListPtrQRVCell& created) {
  for (QRVKBWJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      TranslateOrders(runJournal, nested, shapeJournal, volume3D, excluded, keep, disconnect, reported,
                      deleted, created);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    const QRVKBWJournalInfo* info = item->GetAssociatedInfo();
    // A creation is rewritten as one modification per origin of its old cells, each with the same
    // new objects. When no origin is found, nothing is written for it.
    if (type == QRVKBWJournal::Creation) {
      const QRVListPtrQRVGeometry& news = item->GetNewObjects();
      const QRVListPtrQRVCell olds = CellsOf(item->GetOldObjects());
      QRVListPtrQRVCell candidates;
      GetShapeOrigins(shapeJournal, volume3D, olds, candidates);
      const int side = ReferenceSide(news);
      for (QRVCell* candidate : candidates) {
        QRVCell* c = candidate;
        // The origin must lie on the same skin as the new faces. If they are top faces and the
        // origin is a bottom one, the linked face across the thickness replaces it; without a
        // linked face the origin stays, and the old cells go to the list from which
        // CreateFaceResults builds its body.
        if (side && FaceTypeOf(c) != side) {
          if (QRVFace* linked = GetFavoriteLinkedFace(c))
            c = linked;
          else
            created.Append(olds);
        }
        if (!c) continue;
        // This reads _disconnectResultCells, so ComputeDisconnectResultCells has to have filled it
        // before the orders are translated. The test uses the face after the change of skin, which
        // is why that list holds both faces of a pair.
        bool onDisconnection = false;
        for (QRVCell* old : olds)
          if (keep.Contains(old) || (disconnect.Contains(old) && _disconnectResultCells.Contains(c)))
            onDisconnection = true;
        // A negative number marks an order on a disconnection. An info of 3 becomes -3; 0 becomes
        // -1, since zero cannot carry a sign; no info gives -1 as well. Elsewhere the info is
        // copied as it is, or 0 is written when there was none.
        std::unique_ptr<QRVKBWJournalInfo> written;
        if (!info)
          written = std::make_unique<QRVKBWJournalInfo>(onDisconnection ? -1 : 0);
        else if (onDisconnection)
          written = std::make_unique<QRVKBWJournalInfo>(-(info->GetNumber() ? info->GetNumber() : 1));
        else
          written = info->Clone();
        runJournal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{c}, news, written.get());
        reported.Append(c);
      }
    } else if (type >= QRVKBWJournal::Modification && type <= QRVKBWJournal::Modification + 2) {
      QRVListPtrQRVCell olds = CellsOf(item->GetOldObjects());
      // Excluded cells are taken out before anything is traced, and an order left with no old cell
      // is not written at all.
      olds.RemoveList(excluded);
      if (olds.IsEmpty()) continue;
      const QRVListPtrQRVGeometry& news = item->GetNewObjects();
      bool changed = false, keptChanged = false;
      QRVListPtrQRVGeometry oldList;
      for (QRVCell* f : olds) {
        QRVListPtrQRVCell firsts;
        QRVListPtrQRVGeometry found;
        if (shapeJournal) shapeJournal->FindFirsts(f, found);
        firsts = CellsOf(found);
        // A cell without ancestors in the shape journal stands for itself, so each remaining old
        // cell gives at least one entry in the translated order.
        if (firsts.IsEmpty()) firsts.Append(f);
        if (!firsts.Contains(f)) {
          changed = true;
          // A kept cell may trace back to the skin opposite the new faces. Such bottom or top
          // origins are replaced by their linked face where one exists; the others stay, so the
          // list keeps its length and order.
          if (keep.Contains(f)) {
            keptChanged = true;
            const int side = ReferenceSide(news);
            QRVListPtrQRVCell linked;
            bool differs = false;
            for (QRVCell* g : firsts) {
              const int gType = FaceTypeOf(g);
              QRVFace* other = (gType == QRVSmBottomFace || gType == QRVSmTopFace) && gType != side
                                   ? GetFavoriteLinkedFace(g)
                                   : nullptr;
              if (other) differs = true;
              linked.Append(other ? other : g);
            }
            if (differs) firsts = linked;
          }
        }
        for (QRVCell* g : firsts) oldList.Append(g);
      }
      // An order whose cells all trace to themselves is written without info. Once one of them was
      // replaced, the info is the item's own if a kept cell was among those replaced and the item
      // has one, else 0.
      std::unique_ptr<QRVKBWJournalInfo> written;
      if (changed) written = info && keptChanged ? info->Clone() : std::make_unique<QRVKBWJournalInfo>(0);
      // The three types let into this branch all leave it as a plain modification.
      runJournal->Report(QRVKBWJournal::Modification, oldList, news, written.get());
      reported.Append(oldList);
    } else if (type == QRVKBWJournal::Deletion) {
      // Deletions are not written here. They are gathered for WritePassJournal, which first takes
      // out the cells that are still in the trimmed body.
      deleted.Append(CellsOf(item->GetDeletedObjects()));
    }
  }
}

// The keep and disconnect cells are fetched once here and handed down through the whole recursion.
// If one of the three journals is absent, the call succeeds and leaves the output lists untouched.
HRESULT QRVSmFoldUnfoldVolumeOperator::TranslateTrimJournal(
    QRVKBWJournalList* runJournal, QRVKBWJournalList* trimJournal, QRVKBWJournalList* shapeJournal,
    QRVBody* volume3D, QRVBody* trimmed, const QRVListPtrQRVCell& excluded, QRVListPtrQRVGeometry& reported,
    QRVListPtrQRVCell& deleted, QRVListPtrQRVCell& created) {
  (void)trimmed;
  if (!runJournal || !trimJournal || !shapeJournal) return 0;
  QRVListPtrQRVCell keep, disconnect;
  GetKeepAndDisconnectCells(keep, disconnect);
  TranslateOrders(runJournal, trimJournal, shapeJournal, volume3D, excluded, keep, disconnect, reported,
                  deleted, created);
  return 0;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::ReportDoubleShapeFaces(QRVKBWJournalList* runJournal,
                                                              QRVKBWJournalList* shapeJournal,
                                                              QRVBody* doubleShape, QRVBody* trimmed,
                                                              QRVListPtrQRVGeometry& reported) {
  if (!doubleShape || !trimmed || !runJournal) return 0;
  for (QRVCell* face : doubleShape->GetAllCells(2)) {
    // Only faces that came through the trim unchanged as cells are reported; the others are no
    // longer part of the result.
    if (!face->BelongsTo(trimmed)) continue;
    QRVCell* first = nullptr;
    // A failed search and an empty one are treated alike: the face then counts as its own origin.
    if (FAILED(FindFirstCell(shapeJournal, QRVTypeCode::Face, face, first)) || !first) first = face;
    const QRVKBWJournalInfo info(0);
    runJournal->Report(QRVKBWJournal::Modification, first, face, &info);
    reported.Append(first);
  }
  return 0;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::CollectShapeModifications(QRVKBWJournalList* shapeJournal,
                                                                 QRVSmManageJournal& manager) const {
  if (!shapeJournal) return E_FAIL;
  // A std::function is needed because the lambda calls itself by name. It captures by reference,
  // which holds because it runs only inside this method.
  std::function<void(const QRVKBWJournalList*)> walk = [&](const QRVKBWJournalList* list) {
    for (QRVKBWJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        walk(nested);
        continue;
      }
      QRVKBWJournalItem* item = entry->CastToReportItem();
      if (!item) continue;
      if (item->GetType() != QRVKBWJournal::Modification &&
          item->GetType() != QRVKBWJournal::Modification + 1)
        continue;
      const QRVListPtrQRVGeometry& olds = item->GetOldObjects();
      // An order counts only if it has old objects and they are all faces; a single edge among
      // them drops the whole order.
      bool faces = !olds.IsEmpty();
      for (QRVGeometry* old : olds) {
        auto* cell = dynamic_cast<QRVCell*>(old);
        faces = faces && cell && cell->GetDimension() == 2;
      }
      if (faces) manager.AddCell(olds, item->GetNewObjects());
    }
  };
  walk(shapeJournal);
  return 0;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::CreateFaceResults(QRVKBWJournalList* shapeJournal, QRVBody* shape,
                                                         QRVBody* volume3D, const QRVListPtrQRVCell& created,
                                                         const QRVListPtrQRVSmCuttingEdge& edges) {
  // 1., 2.
  if (created.IsEmpty() || !shape) return 0;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVList<QRVDomain*> shells;
  // Several created cells can lie in one shell, so each shell is taken once; otherwise the body
  // would receive the same domain twice.
  for (QRVCell* face : created) {
    QRVDomain* shell = nullptr;
    QRVSmBody(shape, configuration).GetDomainCell(face, shell);
    if (shell && !shells.Contains(shell)) shells.Append(shell);
  }
  if (shells.IsEmpty() || !GetFactory()) return 0;
  QRVBody* body = GetFactory()->CreateBody();
  for (QRVDomain* shell : shells) body->AddDomain(*shell);
  SetCreateFaceBody(body);
  // 3.
  const QRVListPtrQRVCell bodyEdges = body->GetAllCells(1);
  // The side of a cutting edge is written on the edge itself as an attribute, and only for edges
  // that ended up in the new body.
  for (const QRVSmCuttingEdge* edge : edges)
    if (edge && bodyEdges.Contains(edge->GetEdge()))
      QRVSmKeepSideUtilities(QRVGeometry_var(edge->GetEdge())).CreateIntegerAttribute(edge->GetSide());
  // 4.
  if (!shapeJournal) return 0;
  std::unique_ptr<QRVKBWJournalList> journal(CreateJournal());
  QRVListPtrQRVCell forReport;
  QRVListPtrQRVDomain domains;
  QRVSmBody(body, configuration).GetCellsForReport(forReport, domains);
  for (QRVCell* c : forReport) {
    if (!c) continue;
    QRVCell* c0 = nullptr;
    QRVListPtrQRVGeometry firsts;
    shapeJournal->FindFirsts(c, firsts);
    const QRVListPtrQRVCell firstCells = CellsOf(firsts);
    // Only the first ancestor cell is followed. A cell without one gets no order in this journal.
    c0 = firstCells.IsEmpty() ? nullptr : firstCells[1];
    if (!c0) continue;
    QRVCell* old = c0;
    // The order should start from a face, so an ancestor edge is exchanged for one: the first side
    // face it bounds in the volume, traced back, else the face that the reported cell bounds in
    // the new body. If it bounds none or several, no face is chosen and the order is written with
    // an empty old list.
    if (c0->GetDimension() == 1) {
      old = nullptr;
      QRVListPtrQRVFace topBottom, side;
      QRVSmBody(volume3D, configuration).GetBoundingFaces(c0, topBottom, side);
      if (!side.IsEmpty()) {
        FindFirstCell(shapeJournal, QRVTypeCode::Face, side[1], old);
      } else {
        QRVListPtrQRVCell bounded;
        QRVSmBody(body, configuration).GetBoundingCell(c, bounded);
        if (bounded.Size() == 1) FindFirstCell(shapeJournal, QRVTypeCode::Face, bounded[1], old);
      }
    }
    Report(journal.get(), QRVKBWJournal::Modification, old ? QRVListPtrQRVCell{old} : QRVListPtrQRVCell{},
           QRVListPtrQRVCell{c});
  }
  // 5.
  SetCreateFaceJournal(journal.get());
  return 0;
}

// No disconnection or no kept cell is a success with an empty list, whereas finding no face
// although both are present is a failure.
HRESULT QRVSmFoldUnfoldVolumeOperator::ComputeDisconnectResultCells(const QRVListPtrQRVCell& keepCells,
                                                                    QRVKBWJournalList* shapeJournal) {
  _disconnectResultCells.RemoveAll();
  if (_disconnectFaces.IsEmpty() || keepCells.IsEmpty()) return 0;
  if (!shapeJournal || !GetFactory()) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // 1. The faces the kept cells come from before the shape operators.
  QRVListPtrQRVCell gathered;
  for (QRVCell* keep : keepCells) {
    QRVListPtrQRVCell origins;
    // The null body means that only kept cells that are faces yield origins. The gathered cells
    // are therefore all faces, which the static_cast below relies on.
    GetShapeOrigins(shapeJournal, nullptr, {keep}, origins);
    gathered.Append(origins);
  }
  // 2. Around each disconnection, those among its angle faces and the faces of their type that join them
  // there. The list grows from one disconnection to the next.
  QRVListPtrQRVCell around, result;
  for (const QRVSmFoldUnfoldDisconnectFace* disconnect : _disconnectFaces) {
    if (!disconnect) continue;
    QRVListPtrQRVFace angleFaces;
    disconnect->GetAnglesFaces(angleFaces);
    QRVFace* own = disconnect->GetFace();
    for (QRVCell* face : gathered)
      if (face != own && angleFaces.Contains(static_cast<QRVFace*>(face))) around.Append(face);
    if (around.IsEmpty()) continue;
    QRVListPtrQRVCell angleCells;
    for (QRVFace* face : angleFaces) angleCells.Append(face);
    QRVBody* angleBody = nullptr;
    QRVSmBody(nullptr, configuration).CreateBody(GetFactory(), angleCells, {}, angleBody);
    if (angleBody) {
      const QRVSmBody tool(angleBody, configuration);
      // The size is read again at each turn, so neighbours appended on the way are visited too and
      // the search spreads over the skin: from A it adds B, then from B it adds C. It ends because
      // a neighbour already in the list is not added again, and it never takes in the
      // disconnection's own face.
      for (int i = 1; i <= around.Size(); ++i) {
        auto* face = dynamic_cast<QRVFace*>(around[i]);
        QRVListPtrQRVFace neighbours;
        if (!face || FAILED(tool.GetSkinNeighboursFaces(face, neighbours))) continue;
        for (QRVFace* neighbour : neighbours)
          if (neighbour != own && !around.Contains(neighbour)) around.Append(neighbour);
      }
      // The body serves only the neighbour search and is removed before the next disconnection
      // builds its own.
      GetFactory()->Remove(angleBody, 1);
    }
    // Because the list carries over, faces can repeat: A after the first disconnection and A, B
    // after the second give A, A, B. The list is only asked whether it contains a face or is
    // empty, so repeats do not matter here.
    result.Append(around);
  }
  // 3. Each face and the face across the thickness from it.
  for (QRVCell* face : result) {
    _disconnectResultCells.Append(face);
    if (QRVFace* linked = GetFavoriteLinkedFace(face)) _disconnectResultCells.Append(linked);
  }
  return _disconnectResultCells.IsEmpty() ? E_FAIL : 0;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::WritePassJournal(
    QRVKBWJournalList* runJournal, QRVKBWJournalList* trimJournal, QRVKBWJournalList* shapeJournal,
    QRVBody* shape, QRVBody* volume3D, QRVBody* trimmed, const QRVListPtrQRVCell& excluded,
    const QRVListPtrQRVCell& doubleShapeCells, QRVListPtrQRVGeometry& reported,
    const QRVListPtrQRVCell& removed, const QRVListPtrQRVSmCuttingEdge& edges) {
  QRVListPtrQRVCell deleted, created;
  // This step comes first because it fills the lists the others use: the created cells for the
  // face body, and the reported and deleted ones for the condensed shape changes.
  TranslateTrimJournal(runJournal, trimJournal, shapeJournal, volume3D, trimmed, excluded, reported, deleted,
                       created);
  CreateFaceResults(shapeJournal, shape, volume3D, created, edges);
  // A trim may report as deleted a double shape cell that the trimmed body still holds. It is
  // taken off the list before the manager is built from it, or it would be passed on as gone.
  for (QRVCell* cell : doubleShapeCells)
    if (cell->BelongsTo(trimmed)) deleted.RemoveValue(cell);
  if (shapeJournal) {
    QRVSmManageJournal manager(GeometriesOf(deleted));
    CollectShapeModifications(shapeJournal, manager);
    // The manager is given the cells already reported along with the faces of the final body, so
    // this has to follow the translation of the trim's orders.
    manager.AddModificationInJournal(runJournal, reported, trimmed->GetAllCells(2));
  }
  // Null entries are allowed in the removed list and are skipped. These deletions close the pass's
  // orders.
  for (QRVCell* cell : removed)
    if (cell) runJournal->ReportDeletion(cell);
  return 0;
}
