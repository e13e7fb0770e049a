// The assembly of the shape operator's results once the walk is over: the moved skin, the result shape,
// the faces kept on both skins, the kept, disconnected and removed cells, the foreign maps and disconnect
// faces, the cycles to the other skin, the cutting edges, and the shape journal, rewritten so that the
// faces of the lumps taken out of the 3D result come from the faces that replace them.
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldGeometricalTransfoFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "QRVSmRevolFace.h"

namespace {

constexpr double DegreeToRadian = 3.14159265358979323846 / 180.0;

// Appends the cells not there yet, each with its orientation; a cell already there keeps its first one.
void AppendOriented(QRVListPtrQRVCell& cells, QRVRawCollint& orientations, const QRVListPtrQRVCell& more,
                    const QRVRawCollint& moreOrientations) {
  for (int i = 1; i <= more.Size(); ++i) {
    if (cells.Contains(more[i])) continue;
    cells.Append(more[i]);
    orientations.Append(i <= moreOrientations.Size() ? moreOrientations[i] : 1);
  }
}

QRVCell* AsCell(QRVGeometry* object) { return dynamic_cast<QRVCell*>(object); }

}  // namespace

HRESULT QRVSmFoldUnfoldShapeOperator::AssembleResults() {
  HRESULT code = E_FAIL;
  QRVBody* removed3D = nullptr;
  if (_3DResultBody) {
    code = QRVProtect(
        [&]() -> HRESULT {
          HRESULT status = E_FAIL;
          QRVListPtrQRVCell skinFaces, shapeFaces, removeResultFaces, removeSkinFaces, removeShapeFaces;
          QRVRawCollint skinOrientations, shapeOrientations, removeResultOrientations, removeSkinOrientations,
              removeShapeOrientations;
          QRVListPtrQRVCell tops, bottoms, keep, disconnect, removeCells;
          QRVListPtrQRVCell edges, supports;
          QRVRawCollint edgeOrientations, sideValues;
          QRVRawCollint edgeRemoveFlags;
          bool removeMode = true;
          for (QRVSmFoldUnfoldTransfoFace* record : _transfoFaces) {
            if (!record) continue;
            QRVListPtrQRVCell faces, moreEdges, moreSupports;
            QRVRawCollint orientations, moreEdgeOrientations, moreSides;
            record->GetMoveFaces(faces, orientations);
            AppendOriented(skinFaces, skinOrientations, faces, orientations);
            QRVListPtrQRVCell additionalFaces;
            QRVRawCollint additionalOrientations;
            record->GetAdditionalTransformationCells(GetMasterVolumeBody(), additionalFaces,
                                                     additionalOrientations, moreEdges, moreEdgeOrientations,
                                                     moreSupports, moreSides);
            shapeFaces.Append(additionalFaces);
            shapeOrientations.Append(additionalOrientations);
            const bool recordRemove = record->IsFoldUnfoldMode(34);
            if (moreEdges.Size() == moreEdgeOrientations.Size() && moreEdges.Size() == moreSupports.Size() &&
                moreEdges.Size() == moreSides.Size()) {
              edges.Append(moreEdges);
              edgeOrientations.Append(moreEdgeOrientations);
              supports.Append(moreSupports);
              sideValues.Append(moreSides);
              for (int k = 1; k <= moreEdges.Size(); ++k) edgeRemoveFlags.Append(recordRemove);
            }
            QRVListPtrQRVCell removeFaces, recordTops, recordBottoms;
            QRVRawCollint removeOrientations;
            record->GetRemoveResultFaces(removeFaces, removeOrientations, recordTops, recordBottoms);
            removeResultFaces.Append(removeFaces);
            removeResultOrientations.Append(removeOrientations);
            tops.Append(recordTops);
            bottoms.Append(recordBottoms);
            QRVListPtrQRVCell recordKeep, recordDisconnect, recordRemoveCells;
            record->GetIntersectKeepAndDisconnectCells(recordKeep, recordDisconnect);
            record->GetRemoveCells(recordRemoveCells);
            keep.Append(recordKeep);
            disconnect.Append(recordDisconnect);
            removeCells.Append(recordRemoveCells);
            removeMode = recordRemove;
            if (recordRemove) {
              removeShapeFaces.Append(additionalFaces);
              removeShapeOrientations.Append(additionalOrientations);
              AppendOriented(removeSkinFaces, removeSkinOrientations, faces, orientations);
            }
          }
          SetKeepAndDisconnectCells(keep, disconnect);
          SetRemovedCells(removeCells);

          if (!removeResultFaces.IsEmpty()) {
            CreateBodyFromCells(removeResultFaces, removeResultOrientations, _doubleShapeBody);
            _topFaces.RemoveAll();
            _bottomFaces.RemoveAll();
            for (QRVCell* cell : tops) _topFaces.Append(dynamic_cast<QRVFace*>(cell));
            for (QRVCell* cell : bottoms) _bottomFaces.Append(dynamic_cast<QRVFace*>(cell));
          }
          QRVBody* shape = nullptr;
          if (!skinFaces.IsEmpty()) CreateBodyFromCells(skinFaces, skinOrientations, _skinResultBody);
          if (!shapeFaces.IsEmpty()) CreateBodyFromCells(shapeFaces, shapeOrientations, shape);
          QRVBody* removeSkin = nullptr;
          QRVBody* removeShape = nullptr;
          if (!removeSkinFaces.IsEmpty())
            CreateBodyFromCells(removeSkinFaces, removeSkinOrientations, removeSkin);
          if (!removeShapeFaces.IsEmpty())
            CreateBodyFromCells(removeShapeFaces, removeShapeOrientations, removeShape);
          SetRemoveSkinBody(removeSkin);
          SetRemoveBodyShape(removeShape);

          // The moved lumps that hold skin faces are replaced by the skin; the 3D result keeps the others.
          for (QRVDomain* lump : _movedLumps) {
            bool holds = false;
            for (QRVCell* face : skinFaces)
              if (lump && face && lump->GetAllCells(2).Contains(face)) holds = true;
            if (holds && !_replacedLumps.Contains(lump)) _replacedLumps.Append(lump);
          }
          QRVListPtrQRVCell replacedFaces, replacedEdges;
          if (!_replacedLumps.IsEmpty()) {
            QRVBody* rest = GetFactory()->CreateBody();
            for (QRVDomain* domain : _3DResultBody->GetDomains()) {
              if (_replacedLumps.Contains(domain)) {
                replacedFaces.Append(domain->GetAllCells(2));
                replacedEdges.Append(domain->GetAllCells(1));
              } else if (domain) {
                rest->AddDomain(*domain);
              }
            }
            removed3D = _3DResultBody;
            _3DResultBody = rest;
          }

          QRVBody* result = shape ? shape : _doubleShapeBody;
          if (!result) return status;
          status = 0;
          SetResult(result);
          for (QRVSmFoldUnfoldTransfoFace* record : _transfoFaces) {
            if (!record || !record->IsATypeOf(QRVSmFoldUnfoldGeometricalTransfoFace::GetClassName()))
              continue;
            QRVSmFoldUnfoldMapForeign* foreign = nullptr;
            static_cast<QRVSmFoldUnfoldGeometricalTransfoFace*>(record)->CreateMapForeign(_shapeJournal,
                                                                                          foreign);
            if (foreign) _mapForeigns.Append(foreign);
          }
          CollectDisconnectFaces();
          status = ComputeCycles();
          if (QRVKBWJournalList* report = GetJournal()) {
            RewriteShapeJournal(replacedFaces, replacedEdges);
            if (_shapeJournal) {
              report->InsertJournal(_shapeJournal);
              _shapeJournal = nullptr;
            }
          }
          ReportRemovedCells(_skinResultBody, removeMode, edges, edgeOrientations, sideValues, supports,
                             edgeRemoveFlags, _resultCuttingEdges, _resultSides);
          return status;
        },
        __FILE__, __LINE__);
  }
  if (removed3D) AddGarbageBody(removed3D, "Remove 3D Body");
  return code;
}

HRESULT QRVSmFoldUnfoldShapeOperator::ReportRemovedCells(
    QRVBody* skin, bool, const QRVListPtrQRVCell& edges, const QRVRawCollint& orientations,
    const QRVRawCollint& sideValues, const QRVListPtrQRVCell& supportFaces, const QRVRawCollint& removeFlags,
    QRVListPtrQRVSmCuttingEdge& cuttingEdges, QRVRawCollint& sides) {
  const int count = edges.Size();
  if (orientations.Size() != count || sideValues.Size() != count || supportFaces.Size() != count ||
      removeFlags.Size() != count)
    return E_FAIL;
  DeleteCuttingEdgesList(cuttingEdges);
  sides.RemoveAll();
  const QRVSmBody tool(skin, GetSoftwareConfiguration());
  for (int i = 1; i <= count; ++i) {
    auto* edge = dynamic_cast<QRVEdge*>(edges[i]);
    if (!edge || !skin) continue;
    QRVShell* shell = nullptr;
    if (FAILED(tool.GetFaceShell(supportFaces[i], shell)) || !shell) continue;
    auto* cuttingEdge = new QRVSmCuttingEdge(edge, orientations[i], shell);
    cuttingEdges.Append(cuttingEdge);
    sides.Append(sideValues[i]);
    // Each edge goes with the remove mode of the record that gave it.
    if (removeFlags[i]) AddRemoveCuttingEdge(cuttingEdge);
  }
  return 0;
}

HRESULT QRVSmFoldUnfoldShapeOperator::CollectDisconnectFaces() {
  if (!_shapeJournal || _transfoFaces.IsEmpty()) return E_FAIL;
  const double t = GetThickness();
  auto firstFace = [&](QRVCell* cell) -> QRVFace* {
    if (!cell) return nullptr;
    QRVCell* origin = nullptr;
    if (FAILED(FindFirstCell(_shapeJournal, QRVTypeCode::Face, cell, origin)) || !origin) origin = cell;
    return dynamic_cast<QRVFace*>(origin);
  };
  for (QRVSmFoldUnfoldTransfoFace* record : _transfoFaces) {
    if (!record) continue;
    const auto foldMode = record->GetFoldMode();
    if (foldMode != QRVSmFoldUnfoldFace::FixRadiusMode && foldMode != QRVSmFoldUnfoldFace::MoveRadiusMode)
      continue;
    QRVFace* face = record->GetFace();
    const QRVSmFaceType skinSide = record->GetSkinSide();
    const double natural = record->GetNaturalAngle() * DegreeToRadian;
    const double k = record->GetKFactor();
    const double angle = record->GetAngleInRad();
    double radius = 0.0;
    QRVSmRevolFace revolution(face, GetSoftwareConfiguration());
    if (face && revolution.IsCylindrical()) {
      radius = revolution.GetMinusRadius();
      if (QRVFace* linked = GetFavoriteLinkedFace(face)) {
        QRVSmRevolFace other(linked, GetSoftwareConfiguration());
        radius = std::min(radius, other.GetMinusRadius());
      }
    } else {
      record->GetSkinRadius(t, radius);
    }
    double offset = (k * t + radius) * angle;
    std::int32_t foldType = 0;
    if (foldMode == QRVSmFoldUnfoldFace::MoveRadiusMode) {
      offset = (k * t + radius) * natural - (k * t + radius) * angle;
      foldType = 1;
    }
    QRVListPtrQRVCell additionalFaces, edges, supports, fixSide, moveSide;
    QRVRawCollint orientations, edgeOrientations, sideValues;
    record->GetAdditionalTransformationCells(GetMasterVolumeBody(), additionalFaces, orientations, edges,
                                             edgeOrientations, supports, sideValues);
    record->GetPartFaces(fixSide, moveSide);
    auto onSkin = [&](QRVCell* cell) -> QRVCell* {
      auto* asFace = dynamic_cast<QRVFace*>(cell);
      if (!asFace) return cell;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(asFace, type);
      return type == skinSide ? asFace : GetFavoriteLinkedFace(asFace);
    };
    auto* disconnect = new QRVSmFoldUnfoldDisconnectFace();
    disconnect->SetConfig(GetSoftwareConfiguration());
    QRVFace* own = firstFace(onSkin(face));
    disconnect->SetFace(own);
    QRVListPtrQRVFace folded;
    folded.Append(own);
    QRVFace* reference = firstFace(onSkin(record->GetRefFace()));
    disconnect->SetRefFaceFD(reference);
    QRVFace* movedReference = nullptr;
    for (QRVCell* cell : moveSide) {
      QRVFace* candidate = firstFace(cell);
      if (candidate != own) {
        movedReference = candidate;
        break;
      }
    }
    disconnect->SetMoveRefFaceFD(movedReference);
    for (QRVCell* cell : additionalFaces) {
      QRVFace* candidate = firstFace(cell);
      if (candidate != reference && candidate != movedReference) folded.Append(candidate);
    }
    folded.RemoveDuplicates();
    disconnect->SetFacesFD(folded);
    disconnect->SetFacesFP({});
    // The faces that make up the bend's angle, in the cells the shape started from.
    QRVListPtrQRVFace angleFaces, recordAngleFaces;
    record->GetAnglesFaces(recordAngleFaces);
    for (QRVFace* angleFace : recordAngleFaces)
      if (QRVFace* first = firstFace(angleFace)) angleFaces.Append(first);
    angleFaces.RemoveDuplicates();
    disconnect->SetAngleFaces(angleFaces);
    disconnect->SetFoldType(foldType);
    disconnect->SetOffsetLength(offset);
    _disconnectFaces.Append(disconnect);
  }
  return E_FAIL;
}

namespace {

struct Triple {
  QRVCell* z;
  QRVCell* x;
  QRVCell* g;
};

// The pairs of the modification orders, walked in journal order with nested journals.
void WalkOrders(const QRVKBWJournalList* journal, const std::function<void(QRVKBWJournalItem&)>& visit) {
  if (!journal) return;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalItem* item = entry->CastToReportItem())
      visit(*item);
    else if (QRVKBWJournalList* nested = entry->CastToReportList())
      WalkOrders(nested, visit);
  }
}

}  // namespace

HRESULT QRVSmFoldUnfoldShapeOperator::RewriteShapeJournal(const QRVListPtrQRVCell& replacedFaces,
                                                          const QRVListPtrQRVCell& replacedEdges) {
  if (!_shapeJournal || !_3DResultBody) return 0;
  std::unique_ptr<QRVKBWJournalList> rewritten(CreateJournal());
  const HRESULT code = RewriteJournal(_shapeJournal, _3DResultBody->GetAllCells(2), replacedFaces,
                                      replacedEdges, rewritten.get());
  if (code != 1) return code;
  delete _shapeJournal;
  _shapeJournal = rewritten.release();
  return 0;
}

HRESULT QRVSmFoldUnfoldShapeOperator::RewriteJournal(QRVKBWJournalList* source,
                                                     const QRVListPtrQRVCell& faces3D,
                                                     const QRVListPtrQRVCell& replacedFaces,
                                                     const QRVListPtrQRVCell& replacedEdges,
                                                     QRVKBWJournalList* target) const {
  if (!source || !target) return E_FAIL;

  // Entries into the replaced faces and exits out of them, pair by pair.
  QRVList<std::pair<QRVCell*, QRVCell*>> entries, exits;
  WalkOrders(source, [&](QRVKBWJournalItem& item) {
    if (item.GetType() != QRVKBWJournal::Modification) return;
    const QRVListPtrQRVGeometry& firsts = item.GetFirstObjs();
    const QRVListPtrQRVGeometry& lasts = item.GetLastObjs();
    if (firsts.Size() != lasts.Size()) return;
    QRVCell* first = nullptr;
    QRVCell* last = nullptr;
    for (int i = 1; i <= firsts.Size(); ++i) {
      if (QRVCell* cell = AsCell(firsts[i])) first = cell;
      if (QRVCell* cell = AsCell(lasts[i])) last = cell;
      if (!first || !last) continue;
      const bool firstIn = replacedFaces.Contains(first), lastIn = replacedFaces.Contains(last);
      if (!firstIn && lastIn) entries.Append({first, last});
      if (firstIn && !lastIn && faces3D.Contains(last)) exits.Append({last, first});
    }
  });
  if (entries.IsEmpty()) return 0;

  QRVList<Triple> triples;
  for (const auto& [x, y] : entries) {
    QRVListPtrQRVCell chain{y};
    QRVCell* followed = y;
    QRVCell* found = nullptr;
    bool changed = true;
    while (changed && !found) {
      changed = false;
      WalkOrders(source, [&](QRVKBWJournalItem& item) {
        if (found || item.GetType() != QRVKBWJournal::Modification) return;
        const QRVListPtrQRVGeometry& firsts = item.GetFirstObjs();
        const QRVListPtrQRVGeometry& lasts = item.GetLastObjs();
        for (int i = 1; i <= std::min(firsts.Size(), lasts.Size()); ++i) {
          if (firsts[i] != followed) continue;
          QRVCell* last = AsCell(lasts[i]);
          for (const auto& exit : exits)
            if (exit.first == last) found = last;
          if (!found && last && replacedFaces.Contains(last) && !chain.Contains(last)) {
            chain.Append(last);
            followed = last;
            changed = true;
          }
        }
      });
    }
    for (QRVCell* z : chain) triples.Append({z, x, found});
  }

  QRVKBWJournalList* rewritten = target;
  auto tripleOf = [&](QRVGeometry* object) -> const Triple* {
    for (const Triple& triple : triples)
      if (static_cast<QRVGeometry*>(triple.z) == object) return &triple;
    return nullptr;
  };
  WalkOrders(source, [&](QRVKBWJournalItem& item) {
    const QRVKBWJournal::Type type = item.GetType();
    if (type == QRVKBWJournal::Deletion) {
      QRVListPtrQRVGeometry deleted;
      for (QRVGeometry* object : item.GetDeletedObjects())
        if (AsCell(object) && tripleOf(object)) deleted.Append(object);
      if (!deleted.IsEmpty()) rewritten->ReportDeletion(deleted, item.GetAssociatedInfo());
      return;
    }
    QRVListPtrQRVGeometry firsts, lasts;
    for (QRVGeometry* object : item.GetFirstObjs()) {
      const Triple* triple = tripleOf(object);
      if (type == QRVKBWJournal::Modification && triple && dynamic_cast<QRVFace*>(object)) {
        for (QRVGeometry* last : item.GetLastObjs())
          for (const Triple& other : triples)
            if (other.g && static_cast<QRVGeometry*>(other.g) == last) return;
        firsts.Append(triple->x);
      } else if (type == QRVKBWJournal::Modification && replacedEdges.Contains(AsCell(object))) {
        QRVListPtrQRVCell bounded;
        for (const Triple& other : triples)
          if (other.z && other.z->GetAllCells(1).Contains(AsCell(object)) && !bounded.Contains(other.x))
            bounded.Append(other.x);
        QRVListPtrQRVCell common;
        if (bounded.Size() >= 2) GetCommonEdges(bounded[1], bounded[2], common);
        firsts.Append(common.IsEmpty() ? nullptr : common[1]);
      } else if (triple) {
        firsts.Append(triple->x);
      } else {
        firsts.Append(object);
      }
    }
    for (QRVGeometry* object : item.GetLastObjs()) {
      const Triple* triple = tripleOf(object);
      lasts.Append(triple ? triple->g : object);
    }
    rewritten->Report(type, firsts, lasts, item.GetAssociatedInfo());
  });
  return 1;
}
