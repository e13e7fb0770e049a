// The assembly of the shape operator's results once the walk is over: the moved skin, the result shape,
// the faces kept on both skins, the kept, disconnected and removed cells, the foreign maps and disconnect
// faces, the cycles to the other skin, the cutting edges, and the shape journal, rewritten so that the
// faces of the lumps taken out of the 3D result come from the faces that replace them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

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

// The sides of a cut square to the sheet keep the sheet's normal in their tangent planes: their normals
// lean off the plane of the skin by no more than this cosine.
constexpr double SquareToTheSheet = 1e-6;
// The side's normal is read on a grid of this many parameters each way over its box of parameters.
constexpr int SquareSamples = 5;

// Whether the side face stands square to the plane skin faces beside it: its normal, all over its box of
// parameters, lies in the plane of the skin. A side beside no skin face, beside a skin face that is not
// plane, or beside plane skins that are not parallel (a cut that reaches a bend beyond), is not told and
// stands square.
bool StandsSquare(QRVFace& side, const QRVListPtrQRVCell& skins) {
  QRVMathVector normal;
  bool found = false;
  for (QRVCell* cell : skins) {
    auto* skin = static_cast<QRVFace*>(cell);
    if (!skin->IsPlanar()) return true;
    const QRVMathVector own = skin->GetOwnNormal(skin->GetOwnParam());
    if (found && std::fabs(std::fabs(own * normal) - 1) > SquareToTheSheet) return true;
    normal = own;
    found = true;
  }
  if (!found) return true;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  side.GetLimits().GetExtremities(lowU, highU, lowV, highV);
  for (int i = 0; i < SquareSamples; ++i)
    for (int j = 0; j < SquareSamples; ++j) {
      const QRVSurParam at(lowU + (highU - lowU) * i / (SquareSamples - 1),
                           lowV + (highV - lowV) * j / (SquareSamples - 1));
      if (std::fabs(QRVMathVector(side.GetOwnNormal(at)) * normal) > SquareToTheSheet) return false;
    }
  return true;
}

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

          BuildSkinResult(skinFaces);
          // The strips are the faces of every bend removed: those of the records, and the other pieces of
          // a bend that a cut parts, which the record of their line moves with it.
          QRVListPtrQRVCell strips;
          for (const QRVSmFoldUnfoldTransfoFace* record : _transfoFaces)
            if (record && record->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit) && record->GetFace())
              strips.Append(record->GetFace());
          for (const QRVSmFoldUnfoldParamFace* face : GetParamFaces())
            if (face && face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit) && face->GetFace() &&
                !strips.Contains(face->GetFace()))
              strips.Append(face->GetFace());
          _skinLosesWhatLiesBeyond = false;
          for (const QRVSmFoldUnfoldTransfoFace* record : _transfoFaces)
            if (record && record->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit) &&
                LosesFacesBeyondRemovedBend(*record, strips))
              _skinLosesWhatLiesBeyond = true;
          QRVListPtrQRVCell replacedFaces, replacedEdges;
          Build3DResult(replacedFaces, replacedEdges, removed3D);

          QRVBody* result = shape ? shape : _doubleShapeBody;
          if (!result) return status;
          status = 0;
          SetResult(result);
          CollectCellsAndTransformations();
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

// The moved lumps that hold skin faces are replaced by the skin.
void QRVSmFoldUnfoldShapeOperator::BuildSkinResult(const QRVListPtrQRVCell& skinFaces) {
  for (QRVDomain* lump : _movedLumps) {
    if (!lump || _replacedLumps.Contains(lump)) continue;
    const QRVListPtrQRVCell lumpFaces = lump->GetAllCells(2);
    for (QRVCell* face : skinFaces)
      if (face && lumpFaces.Contains(face)) {
        _replacedLumps.Append(lump);
        break;
      }
  }
}

// The moved skin of a removed bend, thickened, gives back what lies beyond the bend only where the faces
// between its skins are the sides of a cut square through the sheet, and those at the size of their loop
// on that skin. A face beside a skin face beyond the bend that does not run from one skin to the other (the
// wall or the step of a counterbore, a blind pocket, a chamfer) would be lost, and one that runs slanted
// from skin to skin would come back square to the sheet: the volume operator then keeps the moved copy of
// that part instead. The strips are the faces of the bends removed. Beyond the bend are the skin faces
// reached from it on either skin without going through the fixed side, the skin faces reached from the
// reference face without going through a removed bend.
bool QRVSmFoldUnfoldShapeOperator::LosesFacesBeyondRemovedBend(const QRVSmFoldUnfoldTransfoFace& record,
                                                               const QRVListPtrQRVCell& strips) const {
  QRVFace* bend = record.GetFace();
  QRVFace* reference = record.GetRefFace();
  if (!_3DResultBody || !bend || !reference || !bend->BelongsTo(_3DResultBody) ||
      !reference->BelongsTo(_3DResultBody))
    return false;
  const auto typeOf = [](QRVCell* cell) {
    QRVSmFaceType type = QRVSmNoFaceType;
    if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
    return type;
  };
  const auto withLinked = [&](QRVFace* face) {
    QRVListPtrQRVCell both{face};
    if (QRVFace* linked = GetFavoriteLinkedFace(face))
      if (linked->BelongsTo(_3DResultBody)) both.Append(linked);
    return both;
  };
  // The skin faces reached from the seeds through skin faces, never entering the blocked ones.
  const auto flood = [&](const QRVListPtrQRVCell& seeds, const QRVListPtrQRVCell& blocked) {
    QRVListPtrQRVCell reached;
    for (QRVCell* seed : seeds)
      if (!blocked.Contains(seed)) reached.Append(seed);
    for (int i = 1; i <= reached.Size(); ++i)
      for (QRVCell* next : reached[i]->GetNeighbours(_3DResultBody))
        if (typeOf(next) != QRVSmNoFaceType && !blocked.Contains(next) && !reached.Contains(next))
          reached.Append(next);
    return reached;
  };
  // The strips of the removed bends are rebuilt by thickness in any case: only the faces beside the skin
  // beyond them are looked at. The fixed side ends at every one of them, for what lies beyond another
  // piece of the bend, or beyond another bend removed, is moved as well.
  QRVListPtrQRVCell stripFaces;
  for (QRVCell* strip : strips)
    if (auto* face = dynamic_cast<QRVFace*>(strip)) stripFaces.Append(withLinked(face));
  const QRVListPtrQRVCell bendFaces = withLinked(bend);
  QRVListPtrQRVCell blocked = stripFaces;
  for (QRVCell* face : bendFaces)
    if (!blocked.Contains(face)) blocked.Append(face);
  const QRVListPtrQRVCell fixed = flood(withLinked(reference), blocked);
  const QRVListPtrQRVCell beyond = flood(bendFaces, fixed);
  // A face reaches a skin when it shares a vertex with a face of that skin: at a sharp bend the side of
  // the bend meets its inner skin at a vertex only. Such a face lies among the neighbours of the faces
  // around it.
  const auto reaches = [&](QRVCell* side, QRVSmFaceType skin) {
    QRVListPtrQRVCell near = side->GetNeighbours(_3DResultBody);
    for (int i = near.Size(); i >= 1; --i)
      for (QRVCell* next : near[i]->GetNeighbours(_3DResultBody))
        if (next != side && !near.Contains(next)) near.Append(next);
    for (QRVCell* face : near)
      if (typeOf(face) == skin && !QRVCell::GetCommonCells(side, face, 0).IsEmpty()) return true;
    return false;
  };
  // The skin faces that share an edge with the side.
  const auto skinsBeside = [&](QRVCell* side) {
    QRVListPtrQRVCell skins;
    for (QRVCell* next : side->GetNeighbours(_3DResultBody))
      if (const QRVSmFaceType type = typeOf(next); type == QRVSmTopFace || type == QRVSmBottomFace)
        skins.Append(next);
    return skins;
  };
  QRVListPtrQRVCell checked;
  for (QRVCell* face : beyond) {
    if (stripFaces.Contains(face)) continue;
    for (QRVCell* side : face->GetNeighbours(_3DResultBody)) {
      if (checked.Contains(side) || typeOf(side) != QRVSmNoFaceType) continue;
      checked.Append(side);
      if (!reaches(side, QRVSmTopFace) || !reaches(side, QRVSmBottomFace) ||
          !StandsSquare(*static_cast<QRVFace*>(side), skinsBeside(side)))
        return true;
    }
  }
  return false;
}

// The 3D result keeps the domains that are not replaced lumps, in order; the faces and edges of the others
// are handed back for the journal, and the previous body goes out as the removed one.
void QRVSmFoldUnfoldShapeOperator::Build3DResult(QRVListPtrQRVCell& replacedFaces,
                                                 QRVListPtrQRVCell& replacedEdges, QRVBody*& removed) {
  replacedFaces.RemoveAll();
  replacedEdges.RemoveAll();
  removed = nullptr;
  if (_replacedLumps.IsEmpty() || !_3DResultBody) return;
  QRVBody* rest = GetFactory()->CreateBody();
  for (QRVDomain* domain : _3DResultBody->GetDomains()) {
    if (_replacedLumps.Contains(domain)) {
      replacedFaces.Append(domain->GetAllCells(2));
      replacedEdges.Append(domain->GetAllCells(1));
    } else if (domain) {
      rest->AddDomain(*domain);
    }
  }
  removed = _3DResultBody;
  _3DResultBody = rest;
}

// The foreign elements that the records of no canonical bend move with their faces.
void QRVSmFoldUnfoldShapeOperator::CollectCellsAndTransformations() {
  for (QRVSmFoldUnfoldTransfoFace* record : _transfoFaces) {
    if (!record || !record->IsATypeOf(QRVSmFoldUnfoldGeometricalTransfoFace::GetClassName())) continue;
    QRVSmFoldUnfoldMapForeign* foreign = nullptr;
    static_cast<QRVSmFoldUnfoldGeometricalTransfoFace*>(record)->CreateMapForeign(_shapeJournal, foreign);
    if (foreign) _mapForeigns.Append(foreign);
  }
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

// The orders of the journal, walked in journal order with nested journals.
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
  CellPairs entries, exits;
  CollectModifiedPairs(source, faces3D, replacedFaces, entries, exits);
  if (entries.IsEmpty()) return 0;

  // Each face that enters the replaced lumps, and the faces of the lumps it goes on to, are reported from
  // the face it came from, and into the face where the chain leaves the lumps.
  QRVList<JournalTriple> triples;
  for (const auto& [x, y] : entries) {
    QRVListPtrQRVCell chain;
    QRVCell* exit = FollowCellInJournal(source, y, replacedFaces, exits, chain);
    for (QRVCell* z : chain) triples.Append({z, x, exit});
  }
  const HRESULT code = RewriteJournalOrders(source, triples, replacedEdges, target);
  return FAILED(code) ? code : 1;
}

void QRVSmFoldUnfoldShapeOperator::CollectModifiedPairs(const QRVKBWJournalList* journal,
                                                        const QRVListPtrQRVCell& faces3D,
                                                        const QRVListPtrQRVCell& replacedFaces,
                                                        CellPairs& entries, CellPairs& exits) {
  entries.RemoveAll();
  exits.RemoveAll();
  WalkOrders(journal, [&](QRVKBWJournalItem& item) {
    if (item.GetType() != QRVKBWJournal::Modification) return;
    const QRVListPtrQRVGeometry& firsts = item.GetFirstObjs();
    const QRVListPtrQRVGeometry& lasts = item.GetLastObjs();
    if (firsts.Size() != lasts.Size()) return;
    // An object that is no cell stands for the last cell met before it.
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
}

QRVCell* QRVSmFoldUnfoldShapeOperator::FollowCellInJournal(const QRVKBWJournalList* journal, QRVCell* start,
                                                           const QRVListPtrQRVCell& replacedFaces,
                                                           const CellPairs& exits, QRVListPtrQRVCell& chain) {
  chain.RemoveAll();
  chain.Append(start);
  QRVCell* followed = start;
  QRVCell* found = nullptr;
  // The walk starts again from the top each time the followed cell moves on.
  for (bool moved = true; moved && !found;) {
    moved = false;
    WalkOrders(journal, [&](QRVKBWJournalItem& item) {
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
          moved = true;
        }
      }
    });
  }
  return found;
}

HRESULT QRVSmFoldUnfoldShapeOperator::RewriteJournalOrders(const QRVKBWJournalList* source,
                                                           const QRVList<JournalTriple>& triples,
                                                           const QRVListPtrQRVCell& replacedEdges,
                                                           QRVKBWJournalList* target) const {
  if (!source || !target) return E_FAIL;
  QRVListPtrQRVCell exitFaces;
  for (const JournalTriple& triple : triples)
    if (triple.g) exitFaces.Append(triple.g);
  auto tripleOf = [&](QRVGeometry* object) -> const JournalTriple* {
    for (const JournalTriple& triple : triples)
      if (static_cast<QRVGeometry*>(triple.z) == object) return &triple;
    return nullptr;
  };
  WalkOrders(source, [&](QRVKBWJournalItem& item) {
    const QRVKBWJournal::Type type = item.GetType();
    if (type == QRVKBWJournal::Deletion) {
      const QRVListPtrQRVGeometry deleted = FilterCells(item.GetDeletedObjects(), triples);
      if (!deleted.IsEmpty()) target->ReportDeletion(deleted, item.GetAssociatedInfo());
      return;
    }
    QRVListPtrQRVGeometry firsts, lasts;
    for (QRVGeometry* object : item.GetFirstObjs()) {
      const JournalTriple* triple = tripleOf(object);
      if (type == QRVKBWJournal::Modification && triple && dynamic_cast<QRVFace*>(object)) {
        // The order that takes a replaced face out to its exit is already said by the rewritten chain.
        if (GetPairEdges(item.GetLastObjs(), exitFaces)) return;
        firsts.Append(triple->x);
      } else if (type == QRVKBWJournal::Modification && replacedEdges.Contains(AsCell(object))) {
        firsts.Append(GetCommonEdgeOfPair(GetFacesSharingEdge(AsCell(object), triples)));
      } else {
        firsts.Append(triple ? triple->x : object);
      }
    }
    for (QRVGeometry* object : item.GetLastObjs()) {
      const JournalTriple* triple = tripleOf(object);
      lasts.Append(triple ? triple->g : object);
    }
    target->Report(type, firsts, lasts, item.GetAssociatedInfo());
  });
  return 0;
}

QRVListPtrQRVGeometry QRVSmFoldUnfoldShapeOperator::FilterCells(const QRVListPtrQRVGeometry& objects,
                                                                const QRVList<JournalTriple>& triples) {
  QRVListPtrQRVGeometry kept;
  for (QRVGeometry* object : objects) {
    QRVCell* cell = AsCell(object);
    if (!cell) continue;
    for (const JournalTriple& triple : triples)
      if (triple.z == cell) {
        kept.Append(object);
        break;
      }
  }
  return kept;
}

bool QRVSmFoldUnfoldShapeOperator::GetPairEdges(const QRVListPtrQRVGeometry& objects,
                                                const QRVListPtrQRVCell& cells) {
  for (QRVGeometry* object : objects)
    if (QRVCell* cell = AsCell(object); cell && cells.Contains(cell)) return true;
  return false;
}

QRVListPtrQRVCell QRVSmFoldUnfoldShapeOperator::GetFacesSharingEdge(QRVCell* edge,
                                                                    const QRVList<JournalTriple>& triples) {
  QRVListPtrQRVCell faces;
  if (!edge) return faces;
  for (const JournalTriple& triple : triples)
    if (triple.z && triple.z->GetAllCells(1).Contains(edge) && !faces.Contains(triple.x))
      faces.Append(triple.x);
  return faces;
}

QRVCell* QRVSmFoldUnfoldShapeOperator::GetCommonEdgeOfPair(const QRVListPtrQRVCell& faces) const {
  if (faces.Size() < 2) return nullptr;
  QRVListPtrQRVCell common;
  GetCommonEdges(faces[1], faces[2], common);
  return common.IsEmpty() ? nullptr : common[1];
}
