// The split of the skin at the bend's limits and the cutting edges that both sides lay on the result: the
// edges along which the trim by thickness later cuts the sheet, each with the side of its material.
#include <memory>

#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmCuttingEdge.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmHealerWireOperator.h"
#include "QRVSmMerge.h"

namespace {
// Read in RemoveSliverFaces only. While it is off, that method returns S_OK with a null result and
// two empty edge lists, and SplitSkin then keeps the split body as it came.
QRVSmCachedEnvSwitch smallFacesSwitch("SmFoldUnfoldSmallFaces");
}  // namespace

// Null entries are skipped, and a null body or one without faces gives null. Callers use this one
// face to stand for a whole side: SplitSkin looks for it in the journal, and HealCuttingEdges
// takes the side's shell from it.
QRVFace* QRVSmFoldUnfoldTransformShapeOperator::GetFirstFace(QRVBody* body) const {
  if (!body) return nullptr;
  for (QRVCell* face : body->GetAllCells(2))
    if (face) return static_cast<QRVFace*>(face);
  return nullptr;
}

// An edge counts as border when at most one cell bounds it within this body, so an edge without a
// face is listed as well. The list is emptied first, even when the call fails on a null body.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetBorderEdges(QRVBody* body, QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* edge : body->GetAllCells(1)) {
    QRVListPtrQRVCell bounding;
    tool.GetBoundingCell(edge, bounding);
    if (bounding.Size() <= 1) edges.Append(edge);
  }
  return S_OK;
}

// Splits the skin, sorts the new edges by side through a journal of its own, then swaps out edges
// lost with sliver faces. The outputs are cleared before the first check, so a failed call leaves
// no old edges behind. The returned status is that of SplitSurf alone; what the later steps return
// does not change it.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::SplitSkin(QRVTopData& topData, QRVBody* skin,
                                                         QRVBody* splitBody, const QRVListPtrQRVCell& keep,
                                                         QRVListPtrQRVCell& fixedEdges,
                                                         QRVListPtrQRVCell& fixedOnVolume,
                                                         QRVListPtrQRVCell& movingEdges,
                                                         QRVBody*& splitResult) {
  fixedEdges.RemoveAll();
  fixedOnVolume.RemoveAll();
  movingEdges.RemoveAll();
  splitResult = nullptr;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData splitData(configuration, journal.get());
  if (!splitBody) return E_FAIL;
  QRVBody* result = nullptr;
  const HRESULT status = SplitSurf(skin, splitBody, keep, 0, QRVBodyFreezeOn, splitData, &result);
  if (result) {
    // This keeps the body as the split made it; the cleaned body, if there is one, goes into the
    // two members below and into splitResult.
    _platformSplitBody = result;
    QRVListPtrQRVCell volumeEdges;
    if (QRVBody* master = GetMasterVolumeBody()) volumeEdges = master->GetAllCells(1);
    QRVListPtrQRVCell fixed, moving, movingOnVolume;
    ClassifySplitEdges(journal.get(), result, volumeEdges, GetFirstFace(_fixSplitBody),
                       GetFirstFace(_moveSplitBody), fixed, fixedOnVolume, moving, movingOnVolume);
    QRVListPtrQRVCell border, replacing;
    QRVBody* cleaned = nullptr;
    RemoveSliverFaces(result, border, replacing, cleaned);
    if (cleaned) {
      // The first cleaned body of this operator fills one slot, and each later one goes to the
      // second slot, replacing what was there.
      if (!_firstCleanSplitResult) {
        _firstCleanSplitResult = cleaned;
        SetBodyName(cleaned, "KBW Split ResultBody");
      } else {
        _secondCleanSplitResult = cleaned;
        SetBodyName(cleaned, "Clean Transform Body");
      }
      // The two lists are read as pairs, so equal sizes are required. Positions start at 1 and
      // Locate gives 0 for an absent edge: if a listed edge is found at position 2 of border, it
      // becomes replacing[2]. Without the swap the lists would name edges of faces that the
      // cleaned body no longer has.
      if (!border.IsEmpty() && border.Size() == replacing.Size())
        for (QRVListPtrQRVCell* list : {&fixed, &moving, &fixedOnVolume})
          for (int i = 1; i <= list->Size(); ++i)
            if (const int at = border.Locate((*list)[i])) (*list)[i] = replacing[at];
      result = cleaned;
    }
    // Both calls trace edges back through the local journal, so they must come before the release
    // below, after which the pointer is null. The edges on the volume are not filtered here.
    RemoveSingleSupportEdges(journal.get(), fixed);
    RemoveSingleSupportEdges(journal.get(), moving);
    fixedEdges.Append(fixed);
    movingEdges.Append(moving);
    // Ownership passes to the caller's journal. When topData has none, the local journal is
    // deleted on return and the history of the split goes with it.
    if (QRVKBWJournalList* target = topData.GetJournal()) target->InsertJournal(journal.release());
  }
  splitResult = result;
  return status;
}

// Reads each creation entry of the journal: the objects an edge was made from tell its side, and
// the edges made go to the matching list. Nested journals are handled by recursion into the same
// four lists, so the lists are added to and not cleared here. An empty journal gives E_FAIL.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ClassifySplitEdges(
    QRVKBWJournalList* journal, QRVBody* result, const QRVListPtrQRVCell& volumeEdges, QRVFace* fixFace,
    QRVFace* moveFace, QRVListPtrQRVCell& fixed, QRVListPtrQRVCell& fixedOnVolume, QRVListPtrQRVCell& moving,
    QRVListPtrQRVCell& movingOnVolume) const {
  if (!journal || !journal->Next()) return E_FAIL;
  HRESULT status = S_OK;
  QRVBody* master = GetMasterVolumeBody();
  const QRVSmBody tool(master, GetSoftwareConfiguration());
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      status = ClassifySplitEdges(nested, result, volumeEdges, fixFace, moveFace, fixed, fixedOnVolume,
                                  moving, movingOnVolume);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Creation) continue;
    const QRVListPtrQRVGeometry& firsts = item->GetFirstObjs();
    bool onVolume = false;
    for (QRVGeometry* first : firsts) {
      auto* edge = dynamic_cast<QRVCell*>(first);
      // Without a master volume no edge passes this test, so onVolume stays false and everything
      // goes to the plain fixed and moving lists.
      if (!edge || !volumeEdges.Contains(edge) || !master) continue;
      QRVListPtrQRVFace topBottom, sides;
      tool.GetBoundingFaces(edge, topBottom, sides);
      // One source edge with a side face in the master volume is enough to mark the whole entry as
      // lying on the volume.
      if (!sides.IsEmpty()) onVolume = true;
    }
    const bool holdsFix = fixFace && firsts.Contains(fixFace);
    const bool holdsMove = moveFace && firsts.Contains(moveFace);
    QRVListPtrQRVCell* target = nullptr;
    // Exactly one of the two faces must be among the sources. An entry made from the fixed face
    // and a volume edge with side faces goes to fixedOnVolume; one made from both faces, or from
    // neither, has no clear side and is left out.
    if (!holdsFix && holdsMove) target = onVolume ? &movingOnVolume : &moving;
    if (holdsFix && !holdsMove) target = onVolume ? &fixedOnVolume : &fixed;
    if (!target) continue;
    for (QRVGeometry* last : item->GetLastObjs())
      if (auto* edge = dynamic_cast<QRVEdge*>(last)) target->Append(edge);
  }
  // The journal can also name edges that are not in the final body, and those are dropped. Going
  // from the end keeps the positions still to be visited valid after a removal.
  for (QRVListPtrQRVCell* list : {&fixed, &fixedOnVolume, &moving, &movingOnVolume})
    for (int i = list->Size(); i >= 1; --i)
      if (!result || !(*list)[i]->BelongsTo(result)) list->RemovePosition(i);
  return status;
}

// Builds a new body from the faces that are not slivers and pairs each lost border edge with the
// edge that takes its place. S_OK with a null result means that nothing was removed, and the
// caller goes on with its own body.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::RemoveSliverFaces(QRVBody* body,
                                                                 QRVListPtrQRVCell& borderEdges,
                                                                 QRVListPtrQRVCell& replacingEdges,
                                                                 QRVBody*& result) const {
  borderEdges.RemoveAll();
  replacingEdges.RemoveAll();
  result = nullptr;
  if (!body) return E_FAIL;
  if (!smallFacesSwitch.IsOn()) return S_OK;
  QRVListPtrQRVCell faces = body->GetAllCells(2), first, second;
  bool removed = false;
  for (int i = faces.Size(); i >= 1; --i) {
    QRVListPtrQRVCell a, b;
    if (!IsSliverFace(static_cast<QRVFace*>(faces[i]), a, b)) continue;
    faces.RemovePosition(i);
    removed = true;
    first.Append(a);
    second.Append(b);
  }
  // A face bounded by one edge hands out no pair of edges, yet it is a sliver all the same and goes.
  if (!removed) return S_OK;
  // IsSliverFace fills both lists together or neither, so equal positions belong to the same face.
  if (first.Size() == second.Size()) {
    QRVListPtrQRVCell border;
    GetBorderEdges(body, border);
    for (int i = 1; i <= first.Size(); ++i) {
      // The edge on the free border disappears with the sliver, while its partner can live on in
      // the neighbouring face. If first[i] is a border edge, the pair is first[i] replaced by
      // second[i]; otherwise the roles are swapped without testing second[i].
      const bool isBorder = border.Contains(first[i]);
      borderEdges.Append(isBorder ? first[i] : second[i]);
      replacingEdges.Append(isBorder ? second[i] : first[i]);
    }
  }
  QRVSmBody tool(body, GetSoftwareConfiguration());
  tool.CreateOrientedBody(faces, result);
  return S_OK;
}

// Decides on the outer loop alone; inner loops are skipped, and a face without an outer loop is no
// sliver. The two edges are handed out only for a loop of two edges that lie close together, so a
// return of 1 with empty lists is possible.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsSliverFace(QRVFace* face, QRVListPtrQRVCell& first,
                                                                  QRVListPtrQRVCell& second) const {
  first.RemoveAll();
  second.RemoveAll();
  if (!face) return 0;
  for (QRVLoop* loop : face->GetLoops()) {
    if (!loop || loop->GetLocation() != QRVLoop::Outer) continue;
    const int count = loop->GetCellCount();
    if (count >= 3) return 0;
    if (count == 1) return 1;
    if (count == 0) return 1;
    QRVList<QRVMathPoint> a, b;
    double minimum = -1, maximum = -1;
    CompareEdges(loop->GetCell(1), loop->GetCell(2), a, b, minimum, maximum);
    // The maximum starts at -1, so a comparison that measured nothing does not make a sliver. With
    // a resolution of 0.001 the limit is 0.002: edges at most 0.0015 apart make a sliver, edges
    // 0.002 apart do not.
    if (maximum < 0 || maximum >= 2 * GetResolution()) return 0;
    first.Append(loop->GetCell(1));
    second.Append(loop->GetCell(2));
    return 1;
  }
  return 0;
}

// Traces each edge back to the edge it came from and removes it when that one has exactly one
// support face in the master volume. An edge with no traceable origin stays, and without a master
// volume the list is left as it is.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::RemoveSingleSupportEdges(QRVKBWJournalList* journal,
                                                                        QRVListPtrQRVCell& edges) const {
  QRVBody* master = GetMasterVolumeBody();
  if (!master) return S_OK;
  const QRVSmBody tool(master, GetSoftwareConfiguration());
  for (int i = edges.Size(); i >= 1; --i) {
    QRVCell* first = nullptr;
    FindFirstCell(journal, QRVTypeCode::Edge, edges[i], first);
    if (!first) continue;
    QRVListPtrQRVFace supports;
    tool.GetBoundingSupportFaces(first, supports);
    if (supports.Size() == 1) edges.RemovePosition(i);
  }
  return S_OK;
}

// Gives two lists parallel to the edges: the material side, and the sense of the edge in its loop.
// Both are filled with 1 before the body is checked, so an edge not found in a face keeps 1, and a
// null body still yields full lists beside E_FAIL.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetEdgeSides(QRVBody* body, const QRVListPtrQRVCell& edges,
                                                            QRVRawCollint& sides,
                                                            QRVRawCollint& orientations) const {
  sides.RemoveAll();
  orientations.RemoveAll();
  for (int i = 1; i <= edges.Size(); ++i) {
    sides.Append(1);
    orientations.Append(1);
  }
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell faces = body->GetAllCells(2);
  QRVRawCollint faceOrientations;
  tool.GetCellsOrientation(faces, faceOrientations);
  int hits = 0;
  for (int f = 1; f <= faces.Size() && hits < edges.Size(); ++f) {
    const int orientation = f <= faceOrientations.Size() ? faceOrientations[f] : 1;
    for (QRVLoop* loop : static_cast<QRVFace*>(faces[f])->GetLoops())
      for (int e = 1; e <= loop->GetCellCount() && hits < edges.Size(); ++e) {
        short sense = 1;
        QRVCell* edge = loop->GetCell(e, &sense);
        if (const int k = edges.Locate(edge)) {
          // The side is the sense of the edge turned by the orientation of its face. Sense 1 in a
          // face of orientation 1 gives -1; sense 1 in a face of orientation -1 gives 1.
          sides[k] = sense * -orientation;
          orientations[k] = sense;
          ++hits;
        }
      }
  }
  return S_OK;
}

// Lays edges of the result onto one side's skin and returns the laid edges, their material sides
// and the body that holds them. A skin with faces goes through the merge, a skin of wires only
// through LayDownWire.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::LayCuttingEdges(QRVTopData& topData, QRVBody* result,
                                                               QRVBody* sideSkin, QRVKBWJournalList* journal,
                                                               const QRVListPtrQRVCell& sideCells,
                                                               unsigned char checkMapping,
                                                               QRVListPtrQRVEdge& edges, QRVRawCollint& sides,
                                                               QRVBody*& lyingResult) {
  edges.RemoveAll();
  sides.RemoveAll();
  lyingResult = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !sideSkin) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());

  // A return inside the lambda leaves only the lambda, so the choice below, whether to keep the
  // local journal, is still made on every status.
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        // The merge lays edges of its input, the result, down onto the side's skin: the edges to lay are
        // the images of the side cells on the result (none: every border edge of the result is tried).
        QRVListPtrQRVCell toLay;
        for (QRVCell* cell : sideCells) {
          QRVListPtrQRVCell images;
          FindNewCell(journal, QRVTypeCode::Edge, cell, images);
          // The journal may also give images that belong to other bodies, and only those on the
          // body being merged can be laid.
          for (QRVCell* image : images)
            if (result && image->BelongsTo(result)) toLay.Append(image);
        }
        QRVListPtrQRVCell lyingOn;
        HRESULT code = S_OK;
        if (sideSkin->GetAllCells(2).IsEmpty()) {
          unsigned char analysis = 0;
          code = LayDownWire(sideSkin, result, localData, &lyingResult, analysis);
          if (lyingResult) lyingOn = lyingResult->GetAllCells(1);
        } else {
          const std::unique_ptr<QRVSmMerge> merge(
              QRVSmCreateMerge(factory, &localData, result, sideSkin, toLay, 1));
          if (!merge) return E_FAIL;
          if (checkMapping) merge->SetCheckMappingMode();
          merge->SetFreezeMode(QRVBodyFreezeOff);
          merge->Run();
          merge->GetLyingOnEdges(lyingOn);
          // The result is taken only when some edge was laid. Otherwise lyingResult stays null,
          // GetEdgeSides fails on it, and the whole call fails instead of handing on a body
          // without cutting edges.
          if (!lyingOn.IsEmpty()) lyingResult = merge->GetResult();
        }
        if (FAILED(code)) return code;
        QRVRawCollint orientations;
        code = GetEdgeSides(lyingResult, lyingOn, sides, orientations);
        if (SUCCEEDED(code))
          for (QRVCell* edge : lyingOn)
            if (auto* laid = dynamic_cast<QRVEdge*>(edge)) edges.Append(laid);
        return code;
      },
      QRV_HERE);
  // Only a successful lay enters the caller's history; on failure the local journal is deleted
  // with its pointer.
  if (SUCCEEDED(status))
    if (QRVKBWJournalList* target = topData.GetJournal()) target->InsertJournal(local.release());
  return status;
}

// Follows the edges through the journal to their images and gives each image the side that its
// source has on the body. It needs one image entry per source, null ones included, or it fails
// with empty outputs.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::MapCuttingEdges(QRVBody* body, const QRVListPtrQRVCell& edges,
                                                               QRVKBWJournalList* journal, QRVBody* target,
                                                               QRVListPtrQRVEdge& mapped,
                                                               QRVRawCollint& sides) const {
  mapped.RemoveAll();
  sides.RemoveAll();
  QRVListPtrQRVCell sources = edges, images;
  FindNewCells(journal, QRVTypeCode::Edge, sources, images);
  if (images.Size() != sources.Size()) return E_FAIL;
  // An edge with no image, or one that is its own image, is dropped from both lists at once, so
  // that they stay parallel for the loop below.
  for (int i = sources.Size(); i >= 1; --i)
    if (!images[i] || images[i] == sources[i]) {
      sources.RemovePosition(i);
      images.RemovePosition(i);
    }
  QRVRawCollint sourceSides, senses, targetOrientations;
  // The status is not looked at: with a null body every side is 1, and the mapping goes on with
  // that.
  GetEdgeSides(body, sources, sourceSides, senses);
  if (!target) return E_FAIL;
  const QRVSmBody tool(target, GetSoftwareConfiguration());
  tool.GetCellsOrientation(images, targetOrientations);
  if (targetOrientations.Size() != images.Size()) return E_FAIL;
  for (int i = 1; i <= images.Size(); ++i) {
    mapped.Append(static_cast<QRVEdge*>(images[i]));
    sides.Append(sourceSides[i]);
  }
  return S_OK;
}

// Wraps the edges of both sides as cutting edges, runs the healer on them together, and sorts the
// healed ones back by shell. The output lists are cleared before the inputs are read, so a caller
// must not pass the same list as both.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::HealCuttingEdges(
    QRVTopData& topData, QRVBody* bodyToHeal, const QRVListPtrQRVEdge& fixEdges,
    const QRVRawCollint& fixSides, const QRVListPtrQRVEdge& moveEdges, const QRVRawCollint& moveSides,
    QRVListPtrQRVEdge& healedFix, QRVRawCollint& healedFixSides, QRVListPtrQRVEdge& healedMove,
    QRVRawCollint& healedMoveSides, QRVBody*& result) {
  healedFix.RemoveAll();
  healedFixSides.RemoveAll();
  healedMove.RemoveAll();
  healedMoveSides.RemoveAll();
  result = nullptr;
  QRVSmBody support(nullptr, GetSoftwareConfiguration());
  if (_fixSkinBody) support.Append(_fixSkinBody);
  if (_moveSkinBody) support.Append(_moveSkinBody);
  if (!bodyToHeal) {
    SetBodyName(support.GetBody(), "Healer Suppor Body");
    return E_FAIL;
  }
  QRVShell* fixShell = nullptr;
  QRVShell* moveShell = nullptr;
  // The shells are taken from the common support body. A missing skin gives no first face to look
  // up.
  support.GetFaceShell(GetFirstFace(_fixSkinBody), fixShell);
  support.GetFaceShell(GetFirstFace(_moveSkinBody), moveShell);
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  for (int i = 1; i <= fixEdges.Size(); ++i)
    cuttingEdges.Append(new QRVSmCuttingEdge(fixEdges[i], i <= fixSides.Size() ? fixSides[i] : 1, fixShell));
  for (int i = 1; i <= moveEdges.Size(); ++i)
    cuttingEdges.Append(
        new QRVSmCuttingEdge(moveEdges[i], i <= moveSides.Size() ? moveSides[i] : 1, moveShell));

  // The healer drops a wire edge that runs along a free border of its support. The two skins meet along
  // the bend's limit, which is no border of the sheet: where they join, the support the healer sees is
  // the two skins assembled, each edge of the junction bounding a face of either side. An edge laid on a
  // skin's edge that the assembly joined into the other side's lies on the joined edge. Each side keeps
  // its own shell above, to tell the healed edges apart.
  QRVBody* healerSupport = support.GetBody();
  if (_fixSkinBody && _moveSkinBody) {
    QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    QRVKBWJournalList assemblyJournal(configuration);
    QRVTopData assemblyData(configuration, &assemblyJournal);
    QRVBody* assembled = nullptr;
    if (SUCCEEDED(AssembleBodies({_fixSkinBody, _moveSkinBody}, assemblyData, &assembled)) && assembled) {
      AddGarbageBody(assembled, "Healer Assembled Support Body");
      healerSupport = assembled;
      for (QRVCell* edge : bodyToHeal->GetAllCells(1)) {
        // An edge that already lies on something in the assembled body needs no further carrier.
        // For the others, the carriers on the separate skins are followed through the assembly's
        // journal, and each changed image is added.
        if (!edge->GetCarriers(assembled).IsEmpty()) continue;
        for (QRVCell* carrier : edge->GetCarriers(support.GetBody())) {
          QRVListPtrQRVCell images;
          FindNewCell(&assemblyJournal, QRVTypeCode::Edge, carrier, images);
          for (QRVCell* image : images)
            if (image != carrier && image->BelongsTo(assembled)) edge->AddCarrier(*image);
        }
      }
    } else {
      // A failed assembly is not fatal: its pending error is taken away so that it does not
      // surface later, and the healer works on the two skins unassembled.
      QRVError::TakePendingError();
    }
  }

  QRVListPtrQRVSmCuttingEdge healed;
  const std::unique_ptr<QRVSmHealerWireFollowingEdgesOperator> healer(
      new QRVSmHealerWireFollowingEdgesOperator(GetFactory(), topData, bodyToHeal, healerSupport,
                                                cuttingEdges));
  HRESULT status = E_FAIL;
  if (healer->Run()) {
    status = healer->GetResultCuttingEdges(healed);
    if (SUCCEEDED(status)) {
      result = healer->GetResult();
      for (QRVSmCuttingEdge* edge : healed) {
        if (!edge) continue;
        // The healer returns one mixed list, and the shell given to each cutting edge above is
        // what tells the sides apart. Edge and side are appended together to keep the lists
        // parallel.
        const bool fix = edge->GetShell() == fixShell;
        (fix ? healedFix : healedMove).Append(edge->GetEdge());
        (fix ? healedFixSides : healedMoveSides).Append(edge->GetSide());
      }
    }
  } else {
    // A healer that failed without saying why still fails the bend: the cutting edges cannot be laid.
    status = QRVSmNamed(E_FAIL, "QRVBendoraInputError_ERR_0724", QRV_HERE);
    // An error object from the healer says more than the general code, so its status replaces the
    // one set just above.
    if (QRVError* error = healer->GetError())
      status = QRVError::GetReturn(2, error, nullptr, "QRVSmFoldUnfoldTransformShapeOperator", __LINE__);
  }
  // The cutting edges were created with new and are freed here. No return lies between their
  // creation and this point, so a new early return would have to free them too.
  DeleteCuttingEdgesList(cuttingEdges);
  DeleteCuttingEdgesList(healed);
  SetBodyName(support.GetBody(), "Healer Suppor Body");
  return status;
}

// Lays the fixed side first and the moving side after it, then maps and heals the edges of both if
// asked. The order matters: the first lay adds its history to the same journal in which the second
// looks up its cells, and its body is what the second starts from unless a reference result is
// set.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeCuttingEdges(
    QRVTopData& topData, const QRVListPtrQRVCell& fixCells, const QRVListPtrQRVCell& moveCells,
    QRVBody* movingEdges, unsigned char checkMapping, unsigned char heal, QRVBody*& result) {
  result = nullptr;
  QRVKBWJournalList* journal = topData.GetJournal();
  QRVBody* continueFrom = _transformBody;
  if (_fixSkinBody) {
    const HRESULT status = LayCuttingEdges(topData, _transformBody, _fixSkinBody, journal, fixCells,
                                           checkMapping, _fixCuttingEdges, _fixSides, _fixedLyingResult);
    if (FAILED(status)) return status;
    continueFrom = _fixedLyingResult;
  }
  // Taken before _fixedLyingResult may be reset below, so with only a fixed skin the laid body is
  // still healed or returned. With neither skin this is the transformed body itself.
  QRVBody* bodyToHeal = continueFrom;
  QRVBody* movedLying = nullptr;
  if (_moveSkinBody) {
    const HRESULT status = LayCuttingEdges(
        topData, _movedLyingReferenceResult ? _movedLyingReferenceResult : continueFrom, _moveSkinBody,
        journal, moveCells, checkMapping, _moveCuttingEdges, _moveSides, movedLying);
    // Without the move side's cutting edges there is nothing sound to heal or hand on.
    if (FAILED(status)) return status;
    // Here the moving side stays a body of its own, so both are gathered into one for the healer.
    // In the other case the body laid last is taken alone.
    if (_moveWireToTransform) {
      _movedLyingResult = movedLying;
      SetBodyName(movedLying, "Move LyingBody Result");
      QRVSmBody together(nullptr, GetSoftwareConfiguration());
      if (continueFrom) together.Append(continueFrom);
      if (movedLying) together.Append(movedLying);
      bodyToHeal = together.GetBody();
      SetBodyName(bodyToHeal, "Body To Heal");
    } else {
      bodyToHeal = movedLying;
    }
  } else {
    _fixedLyingResult = nullptr;
  }
  SetBodyName(_fixedLyingResult, "Lying Ref Result Body");
  // Without healing, the member lists keep the edges and sides just as they were laid.
  if (!bodyToHeal || !heal) {
    result = bodyToHeal;
    return S_OK;
  }
  QRVListPtrQRVEdge fixMapped, moveMapped;
  QRVRawCollint fixMappedSides, moveMappedSides;
  // A failed mapping does not stop the work; it leaves that side's lists empty or short. The
  // mapped edges are held in locals because HealCuttingEdges clears the member lists it then
  // fills, so after a failed healing those members are empty.
  MapCuttingEdges(movingEdges, fixCells, journal, bodyToHeal, fixMapped, fixMappedSides);
  if (movedLying) MapCuttingEdges(movingEdges, moveCells, journal, bodyToHeal, moveMapped, moveMappedSides);
  return HealCuttingEdges(topData, bodyToHeal, fixMapped, fixMappedSides, moveMapped, moveMappedSides,
                          _fixCuttingEdges, _fixSides, _moveCuttingEdges, _moveSides, result);
}
