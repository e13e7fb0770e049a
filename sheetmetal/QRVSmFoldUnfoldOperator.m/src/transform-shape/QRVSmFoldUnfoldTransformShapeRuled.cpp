// A ruled bend with the faces beside it: the bend's own faces (those that share its ruling) unfold
// through the neutral fibre, the faces beside them by the develop map or the neutral bodies, or, when
// they carry the unfold data of a support, support by support; the pieces are assembled on the edges
// they shared and parted again where the body was open.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVVertex.h"
#include "QRVZLPTopDisassemble.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetRuledFaces(QRVKBWJournalList* journal, QRVBody* body,
                                                             QRVListPtrQRVCell& ruled,
                                                             QRVListPtrQRVCell& others) const {
  ruled.RemoveAll();
  others.RemoveAll();
  if (!body) return S_OK;
  // The bend's faces in the body are told as those of a result: its images through the journal that led
  // to the body (itself when nothing did), with the faces that share its ruling under a develop map and
  // those on its own cylinder under the others. Without an image every face is another.
  QRVKBWJournalList none(GetSoftwareConfiguration());
  if (FAILED(GetBendResultFaces(journal ? journal : &none, body, ruled, others))) {
    ruled.RemoveAll();
    others = body->GetAllCells(2);
  }
  return S_OK;
}

// The faces that the split cut and that unfold themselves are put back whole beside the bend's faces;
// the fix part edges are read on the restored body.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::RestoreSplit(QRVKBWJournalList* journal, QRVBody*& body,
                                                            QRVListPtrQRVCell& ruled,
                                                            QRVListPtrQRVCell& others,
                                                            QRVListPtrQRVCell& edges) {
  QRVListPtrQRVCell ruledImages, otherImages;
  QRVBody* restored = nullptr;
  HRESULT status = AssembleRestoredCells(journal, body, ruled, others, ruledImages, otherImages, restored);
  if (FAILED(status) || !restored) return FAILED(status) ? status : E_FAIL;
  SetBodyName(restored, "Restore Split Body");
  QRVBendoraJournalTools::DumpKBWJournal("Split Restore Journal : ", journal);
  QRVListPtrQRVCell first;
  CollectFirstEdges(journal, restored, edges, first);
  const QRVListPtrQRVCell restoredEdges = restored->GetAllCells(1);
  edges.RemoveAll();
  for (QRVCell* edge : first) {
    QRVCell* own = edge->BelongsTo(restored) ? edge : FindEdgeWithSameEnds(edge, restoredEdges);
    if (own && !edges.Contains(own)) edges.Append(own);
  }
  body = restored;
  ruled = ruledImages;
  others = otherImages;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformDevelopedBody(QRVBody* body, QRVTopData& topData,
                                                                      QRVKBWJournalList* journal,
                                                                      const QRVListPtrQRVCell& fixCells,
                                                                      QRVBody*& result) {
  result = nullptr;
  QRVListPtrQRVCell ruled, others, edges = fixCells;
  GetRuledFaces(journal, body, ruled, others);
  const unsigned char allowed = IsUnfoldImpactedByDevelopAllowed();
  const unsigned char supports = !others.IsEmpty() && QRVSmFoldUnfoldFace::IsImpactedFacesCanBeUnfold(others);
  if (!others.IsEmpty() && !allowed && !supports) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!others.IsEmpty() && !allowed && journal) {
    const HRESULT status = RestoreSplit(journal, body, ruled, others, edges);
    if (FAILED(status)) return status;
  }

  QRVBody* shell = others.IsEmpty() ? body : OrientedBody(ruled, body);
  if (!shell) return E_FAIL;
  if (shell != body) SetBodyName(shell, "Unfold Shell Body");
  auto first = std::make_unique<QRVKBWJournalList>(configuration);
  auto second = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData firstData(configuration, first.get());
  QRVBody* flat = nullptr;
  HRESULT status = UnfoldNeutralBody(shell, firstData, edges, _neutralLength, 0, flat);
  if (FAILED(status)) return status;
  if (!flat) return E_FAIL;
  status = CreateThickBody(flat, -_neutralLength, 1, firstData, &result);
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;

  if (!others.IsEmpty()) {
    QRVBody* assembled = nullptr;
    status = allowed ? UnfoldDevelopBend(topData, first.get(), second.get(), ruled, others, body, flat,
                                         result, assembled)
                     : UnfoldBendFaces(topData, journal, first.get(), second.get(), edges, ruled, others,
                                       body, result, flat, assembled);
    if (FAILED(status)) return status;
    if (assembled) result = assembled;
  }
  if (QRVKBWJournalList* own = topData.GetJournal()) {
    own->InsertJournal(first.release());
    own->InsertJournal(second.release());
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldDevelopBend(
    QRVTopData& topData, QRVKBWJournalList* first, QRVKBWJournalList* second, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& others, QRVBody* body, QRVBody* unfolded, QRVBody* result, QRVBody*& assembled) {
  assembled = nullptr;
  QRVIMapTransformation_var develop;
  if (IsUnfoldByDevelop() || IsUnfoldByAeroAndDevelop())
    develop = CreateDevelopTransformation(body, unfolded);
  QRVTopData secondData(GetSoftwareConfiguration(), second);
  QRVListPtrQRVBody pieces;
  HRESULT status =
      UnfoldByDevelop(secondData, develop.Get(), first, second, ruled, others, body, unfolded, pieces);
  if (develop)
    if (const QRVIMapFactory_var maps = CreateMapFactory()) maps->Remove(develop.Get());
  if (FAILED(status) || pieces.IsEmpty()) return status;
  SetBodyName(result, "Before Assemble unfold Body");
  return AssembleUnfoldBodies(topData.GetJournal(), first, second, body, result, pieces, ruled, others,
                              assembled);
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldBendFaces(
    QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second,
    const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& ruled, const QRVListPtrQRVCell& others,
    QRVBody* body, QRVBody* result, QRVBody* unfolded, QRVBody*& assembled) {
  assembled = nullptr;
  QRVListPtrQRVBody pieces;
  unsigned char bendFaceMade = 0;
  const HRESULT status = UnfoldRuledSupports(topData, journal, first, second, IsNullBend(), edges, ruled,
                                             others, body, result, unfolded, pieces, bendFaceMade);
  if (FAILED(status) || pieces.IsEmpty()) return status;
  SetBodyName(result, "Before Assemble unfold Body");
  if (!bendFaceMade)
    return AssembleUnfoldBodies(topData.GetJournal(), first, second, body, result, pieces, ruled, others,
                                assembled);
  // The first piece holds the bend's own face: the laid bend stands aside, and the pieces after it join
  // the first.
  if (pieces.Size() == 1) {
    assembled = pieces[1];
    return S_OK;
  }
  QRVListPtrQRVBody after = pieces;
  after.RemovePosition(1);
  return AssembleUnfoldBodies(topData.GetJournal(), first, second, body, pieces[1], after, ruled, others,
                              assembled);
}

// The unfolded pieces and the unfolded bend assembled on the images of the edges the bend shared with
// the faces beside it.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::AssembleUnfoldBodies(
    QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second, QRVBody* body,
    QRVBody* result, const QRVListPtrQRVBody& unfolded, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& others, QRVBody*& assembled) {
  assembled = nullptr;
  if (unfolded.IsEmpty() || !result) return E_FAIL;
  QRVListPtrQRVCell common, cells;
  GetCommonEdges(ruled, others, common);
  const auto take = [&cells](const QRVListPtrQRVCell& images) {
    for (QRVCell* image : images)
      if (!cells.Contains(image)) cells.Append(image);
  };
  // The images of the common edges in the run's journal, and in the first local journal, whose images
  // the second one leads further, onto the body it made from them.
  for (QRVCell* edge : common) {
    QRVListPtrQRVCell images;
    if (journal) FindNewCell(journal, QRVTypeCode::Edge, edge, images), take(images);
    if (!first) continue;
    FindNewCell(first, QRVTypeCode::Edge, edge, images);
    take(images);
    if (!second) continue;
    for (QRVCell* image : QRVListPtrQRVCell(images)) {
      QRVListPtrQRVCell further;
      FindNewCell(second, QRVTypeCode::Edge, image, further);
      take(further);
    }
  }
  QRVListPtrQRVBody pieces{result};
  pieces.Append(unfolded);
  AddGarbageBodies(unfolded, "UnfoldBody");
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  HRESULT status = CreateNewAssembleBodiesOnCells(pieces, cells, localData, &assembled);
  if (FAILED(status) || !assembled) {
    assembled = nullptr;
    return FAILED(status) ? status : E_FAIL;
  }
  QRVBody* parted = nullptr;
  DisassembleUnfoldBody(journal, first, second, local.get(), body, assembled, parted);
  if (parted) {
    SetBodyName(assembled, "Before Disassemble Body");
    assembled = parted;
  }
  if (journal) journal->InsertJournal(local.release());
  return S_OK;
}

// The assembly joins every pair of coincident edges; where the body was open, at a border edge whose
// chain of images ends on no edge, the assembly is parted again.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::DisassembleUnfoldBody(
    QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second,
    QRVKBWJournalList* assembly, QRVBody* body, QRVBody* assembled, QRVBody*& result) {
  result = nullptr;
  if (!body || !assembly || !assembled) return E_FAIL;
  const auto follow = [&](QRVCell* cell, unsigned int type) -> QRVCell* {
    QRVCell* current = cell;
    for (QRVKBWJournalList* through : {journal, second, first, assembly}) {
      if (!through || !current) continue;
      QRVCell* image = nullptr;
      FindNewCell(through, type, current, image);
      if (image) current = image;
    }
    return current && current->BelongsTo(assembled) ? current : nullptr;
  };
  QRVListPtrQRVCell border, candidates = assembled->GetAllCells(1), pending, pendingFaces;
  GetBorderEdges(body, border);
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* edge : border) {
    if (QRVCell* image = follow(edge, QRVTypeCode::Edge)) {
      candidates.RemoveValue(image);
      continue;
    }
    QRVListPtrQRVCell faces;
    tool.GetBoundingCell(edge, faces);
    pending.Append(edge);
    pendingFaces.Append(faces.IsEmpty() ? nullptr : follow(faces[1], QRVTypeCode::Face));
  }
  QRVListPtrQRVCell cuts;
  for (QRVCell* edge : pending)
    if (QRVEdge* cut = FindEdgeWithSameEnds(edge, candidates); cut && !cuts.Contains(cut)) cuts.Append(cut);
  if (!pending.IsEmpty()) {
    QRVListPtrQRVGeometry forgotten;
    for (QRVCell* edge : pending) forgotten.Append(edge);
    assembly->ForgetObjects(forgotten);
  }
  if (cuts.IsEmpty()) return S_OK;

  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopDisassemble> part(
            QRVCreateZLPTopDisassemble(GetFactory(), &localData, assembled));
        if (!part) return E_FAIL;
        part->SetCells(cuts);
        if (const QRVError_var error = part->Run()) return QRVError::GetReturn(2, error.Get(), 0, QRV_HERE);
        result = part->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  if (FAILED(status)) return status;
  QRVListPtrQRVCell created;
  CollectCreationEdges(local.get(), created);
  // Each edge that was open leads to the copy, on its face's side, that has its two ends.
  for (int i = 1; i <= pending.Size(); ++i) {
    QRVCell* face = pendingFaces[i];
    QRVCell* faceImage = nullptr;
    if (face) FindNewCell(local.get(), QRVTypeCode::Face, face, faceImage);
    QRVListPtrQRVCell onFace;
    for (QRVCell* edge : created)
      if (!faceImage || faceImage->GetAllCells(1).Contains(edge)) onFace.Append(edge);
    if (QRVEdge* copy = FindEdgeWithSameEnds(pending[i], onFace))
      local->Report(QRVKBWJournal::Modification, pending[i], copy);
  }
  local->Tass();
  if (journal) journal->InsertJournal(local.release());
  return S_OK;
}
