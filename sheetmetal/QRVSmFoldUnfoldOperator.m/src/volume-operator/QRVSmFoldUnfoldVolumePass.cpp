// One pass of the volume operator: the shape operator on one skin of every lump that holds param faces,
// then the volume rebuilt around the moved skin by trim by thickness (the removed faces first, the main
// trim, the faces of the other skin's cycles, the faces kept on both skins), and the pass's orders
// written into the run's journal. A lump whose removed bends leave beyond them faces that the moved skin
// alone does not give back is unfolded again without the removal, moving that part as it is, and the
// strips rebuilt between the wall and the moved part are then merged into the part's faces.
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVZLPTrimByShapesOperator.h"

namespace {

// Deletes the edges and empties the list, so that a list released here and then refilled or
// released again holds no dangling pointer. Null entries are harmless. The entries must belong to
// the caller and must not stand in a second list that is deleted too.
void DeleteEdges(QRVListPtrQRVSmCuttingEdge& edges) {
  for (QRVSmCuttingEdge* edge : edges) delete edge;
  edges.RemoveAll();
}

// Edges and sides are parallel lists, paired by position, and appending both here keeps the
// pairing across lumps. A lump with 4 edges followed by one with 3 gives entries 1 to 4 and 5 to 7
// in both lists, provided each lump brings as many sides as edges. The edge pointers are taken
// over, not duplicated.
void AppendEdges(QRVListPtrQRVSmCuttingEdge& edges, QRVRawCollint& sides,
                 const QRVListPtrQRVSmCuttingEdge& more, const QRVRawCollint& moreSides) {
  edges.Append(more);
  for (const int side : moreSides) sides.Append(side);
}

// Writes the side of each cutting edge as an integer attribute on the edge's own geometry, so that
// the side can be found from the edge without its record. Null records and records without an edge
// are passed over.
void MarkKeepSides(const QRVListPtrQRVSmCuttingEdge& edges) {
  for (const QRVSmCuttingEdge* edge : edges)
    if (edge && edge->GetEdge())
      QRVSmKeepSideUtilities(QRVGeometry_var(edge->GetEdge())).CreateIntegerAttribute(edge->GetSide());
}

}  // namespace

// The lumps' results are gathered by role, each role is united into one body, and the trims then
// run in turn, each starting from the body the step before left. A failure skips the trims that
// remain but still goes through the gathering and the cleanup, so bodies reach the garbage and the
// edge lists are deleted. The result is set on success only and is null otherwise.
HRESULT QRVSmFoldUnfoldVolumeOperator::RunPass(QRVKBWJournalList* runJournal, QRVBody* start,
                                               double thickness,
                                               QRVListPtrQRVSmFoldUnfoldParamFace& passFaces,
                                               const QRVListPtrQRVSmFoldUnfoldParamFace& otherSideFaces,
                                               QRVListPtrQRVSmFoldUnfoldParamFace& leftFaces,
                                               QRVListPtrQRVSmFoldUnfoldParamFace& handled,
                                               QRVBody*& result) {
  // 1.
  result = nullptr;
  // The left faces are those of this pass alone, so the list is cleared here. The handled list is
  // only appended to, and so adds up when the caller passes the same list to several passes.
  leftFaces.RemoveAll();
  RemoveInvalidCells();
  if (!start) return E_FAIL;
  // 2.
  QRVGeoFactory* factory = GetFactory();
  QRVBody* collected = factory ? factory->CreateBody() : nullptr;
  if (!collected) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  // 3. The cells with given maps, those of the start body only when it is not the input.
  QRVListPtrQRVSmFoldUnfoldParamFace working = passFaces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  GetCellsAndTransformations(cells, maps);
  if (start != GetMasterVolumeBody()) {
    const QRVListPtrQRVCell startFaces = start->GetAllCells(2);
    // Runs backwards because removing a position shifts the entries after it. The maps may be
    // fewer than the cells, hence the test on the size: with cells a, b, c and maps m1, m2,
    // dropping b also drops m2 and leaves a with m1 and c without a map.
    for (int i = cells.Size(); i >= 1; --i) {
      if (startFaces.Contains(cells[i])) continue;
      cells.RemovePosition(i);
      if (i <= maps.Size()) maps.RemovePosition(i);
    }
  }

  // 4. The orders of every lump's shape operator whose moved skin the volume is rebuilt from, which also
  // name the removed shape: for a lump unfolded again keeping what lies beyond its removed bends, those of
  // that run, whose strips are what is removed.
  std::unique_ptr<QRVKBWJournalList> shapeJournal(CreateJournal());
  QRVTopData shapeData(configuration, shapeJournal.get());
  const unsigned char preview = GetPreviewMode();
  // Copies made for the lumps that are unfolded again. They outlive the operators that run on
  // them, which end with their lump, and are released at the end of the pass.
  QRVListPtrQRVSmFoldUnfoldParamFace keepingFaces;
  QRVListPtrQRVCell strips, beyond;

  QRVListPtrQRVBody shapeBodies, skinBodies, bodies3D, removeResults, removeSkins, otherSkins, doubleShapes;
  QRVListPtrQRVBody removeSkinBodies, removeShapes, startBodies;
  QRVListPtrQRVSmCuttingEdge resultEdges, removeResultEdges, otherSkinEdges, removeEdges;
  QRVRawCollint resultSides, removeResultSides, otherSkinSides;
  QRVListPtrQRVFace topFaces, bottomFaces;
  QRVListPtrQRVCell keepCells, disconnectCells, removedCells;
  HRESULT code = 0;

  // 5. One shape operator per lump that holds param faces.
  for (QRVDomain* lump : start->GetDomains()) {
    if (FAILED(code)) break;
    if (!lump) continue;
    const QRVListPtrQRVCell lumpFaces = lump->GetAllCells(2);
    QRVListPtrQRVSmFoldUnfoldParamFace lumpParamFaces;
    // A param face goes to the first lump that holds its reference face and leaves the working
    // list, so no later lump takes it again. The working list is a copy, which leaves the caller's
    // pass faces as they were.
    for (int i = working.Size(); i >= 1; --i) {
      QRVSmFoldUnfoldParamFace* face = working[i];
      if (!face) {
        working.RemovePosition(i);
        continue;
      }
      if (lumpFaces.Contains(face->GetRefFaceOnSkin())) {
        lumpParamFaces.Append(face);
        working.RemovePosition(i);
      }
    }
    // A lump without param faces goes into the result as it is and takes no part in the trims.
    if (lumpParamFaces.IsEmpty()) {
      collected->AddDomain(*lump);
      continue;
    }
    QRVBody* lumpBody = factory->CreateBody();
    lumpBody->AddDomain(*lump);
    startBodies.Append(lumpBody);
    QRVListPtrQRVCell lumpCells;
    QRVListPtrQRVIMapTransformation lumpMaps;
    // The lump's cells and maps are built as parallel lists, with a null map standing in for a
    // missing one. Without that filler, a cell with no map would shift the maps of the cells after
    // it.
    for (int i = cells.Size(); i >= 1; --i) {
      if (!lumpFaces.Contains(cells[i])) continue;
      lumpCells.Append(cells[i]);
      lumpMaps.Append(i <= maps.Size() ? maps[i] : nullptr);
    }
    std::unique_ptr<QRVKBWJournalList> lumpJournal(CreateJournal());
    QRVTopData lumpData(configuration, lumpJournal.get());
    auto removal = std::make_unique<QRVSmFoldUnfoldShapeOperator>(factory, lumpData, thickness, lumpBody,
                                                                  lumpParamFaces, lumpCells, lumpMaps);
    removal->SetPreviewMode(preview);
    removal->SetOtherSideParamFaces(otherSideFaces);
    const bool ran = removal->Run();
    // The operator whose moved skin the volume is rebuilt around: the removal's, or the one that keeps
    // the moved copy of what lies beyond the removed bends.
    std::unique_ptr<QRVKBWJournalList> keepingJournal(CreateJournal());
    QRVTopData keepingData(configuration, keepingJournal.get());
    std::unique_ptr<QRVSmFoldUnfoldShapeOperator> keeping;
    QRVListPtrQRVCell lumpStrips;
    QRVRawCollint stripOrientations;
    if (ran && removal->SkinLosesWhatLiesBeyond()) {
      // Where the part beyond a bend cannot be moved as it is, nor be given back by its moved skin, the
      // bend cannot be removed.
      code = KeepWhatLiesBeyond(keepingData, thickness, lumpBody, lumpParamFaces, lumpCells, lumpMaps,
                                otherSideFaces, keepingFaces, lumpStrips, stripOrientations, keeping);
      // Only the bodies are given up here. The removal operator itself must live on to the end of
      // the iteration, since the left param faces are still read from it.
      DropShapeResults(*removal);
      strips.Append(lumpStrips);
      // What lies beyond is recognised by difference: a face of the moved 3D body that is not a
      // face of the lump was made by the move, while faces the two have in common, such as those
      // of a wall that stayed, are left out.
      if (QRVBody* moved = keeping ? keeping->Get3DResultBody() : nullptr)
        for (QRVCell* face : moved->GetAllCells(2))
          if (!lumpFaces.Contains(face)) beyond.Append(face);
    }
    // This falls back on the removal when the second unfold failed, so the getters called after
    // the branches below never go through a null operator.
    QRVSmFoldUnfoldShapeOperator* shape = keeping ? keeping.get() : removal.get();
    // One of the two journals is handed over by release and the other is deleted with its pointer
    // at the end of the iteration. The choice must match the shape operator chosen above, because
    // the orders inserted here are used to trace that operator's cells.
    shapeJournal->InsertJournal(keeping ? keepingJournal.release() : lumpJournal.release());
    if (FAILED(code)) {
      // The bend cannot be removed keeping what lies beyond it.
    } else if (ran) {
      QRVBody* shapeResult = shape->GetResult();
      QRVBody* doubleShape = shape->GetDoubleShapeBody();
      // A lump whose faces are all kept on both skins gives its double shape as its result too. It
      // is then not counted as a moved skin, or the same body would go through both the trim by
      // thickness and the trim by shapes.
      QRVBody* shapeBody = shapeResult == doubleShape ? nullptr : shapeResult;
      if (shape->Get3DResultBody()) bodies3D.Append(shape->Get3DResultBody());
      if (shapeBody) {
        shapeBodies.Append(shapeBody);
        if (shape->GetSkinResultBody()) skinBodies.Append(shape->GetSkinResultBody());
        QRVListPtrQRVSmCuttingEdge edges;
        QRVRawCollint sides;
        shape->GetResultCuttingEdges(edges, sides);
        AppendEdges(resultEdges, resultSides, edges, sides);
        if (shape->GetRemoveResultBody()) removeResults.Append(shape->GetRemoveResultBody());
        if (shape->GetRemoveResultSkinBody()) removeSkins.Append(shape->GetRemoveResultSkinBody());
        shape->GetRemoveResultCuttingEdges(edges, sides);
        AppendEdges(removeResultEdges, removeResultSides, edges, sides);
        if (shape->GetOtherSkinCycleResultBody()) otherSkins.Append(shape->GetOtherSkinCycleResultBody());
        shape->GetOtherSkinCycleCuttingEdges(edges, sides);
        AppendEdges(otherSkinEdges, otherSkinSides, edges, sides);
        QRVListPtrQRVSmFoldUnfoldParamFace cycles;
        shape->GetOtherSideCycleParamFaces(cycles);
        handled.Append(cycles);
      }
      // A lump can bring both a moved skin and a double shape. The top and bottom faces are
      // gathered with the double shapes because the trim by shapes needs them to know which skin
      // each face stands for.
      if (doubleShape) {
        QRVListPtrQRVFace top, bottom;
        shape->GetTopBottomFaces(top, bottom);
        topFaces.Append(top);
        bottomFaces.Append(bottom);
        doubleShapes.Append(doubleShape);
      }
      QRVRawCollPV foreignMaps;
      QRVListPtrQRVSmFoldUnfoldMapForeign foreigns;
      shape->GetForeignTransformations(foreignMaps, foreigns);
      // The maps come as untyped pointers, so this cast holds only if the shape operator stored
      // them as exactly this type. A pointer to another base or to a derived class put in that
      // list would be read wrongly here.
      for (void* map : foreignMaps) _foreignTransformations.Append(static_cast<QRVIMapTransformation*>(map));
      _mapForeigns.Append(foreigns);
      QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnect;
      shape->GetDisconnectFaces(disconnect);
      AddDisconnectFaces(disconnect);
      if (keeping) {
        // What is removed is the strips, cut along their edges on the wall and on the part beyond.
        QRVBody* removedStrips = nullptr;
        CreateBodyFromCells(lumpStrips, stripOrientations, removedStrips);
        if (removedStrips) removeShapes.Append(removedStrips);
        removeEdges.Append(EdgesOfStrips(*keeping, lumpStrips));
      } else {
        if (shape->GetRemoveSkinBody()) removeSkinBodies.Append(shape->GetRemoveSkinBody());
        if (shape->GetRemoveBodyShape()) removeShapes.Append(shape->GetRemoveBodyShape());
        QRVListPtrQRVSmCuttingEdge lumpRemoveEdges;
        shape->GetRemoveCuttingEdges(lumpRemoveEdges);
        removeEdges.Append(lumpRemoveEdges);
      }
    } else {
      // 6. The remaining lumps are not added.
      code = FailedShapeRun(*removal, nullptr);
    }
    // 7. The faces left by every lump go to the other pass: the caller's, which the removal was given.
    QRVListPtrQRVSmFoldUnfoldParamFace lumpLeft;
    // The left faces are never read from the second unfold: it ran on copies that are released at
    // the end of this pass, and its faces would dangle in the list given to the other pass.
    removal->GetLeftParamFaces(lumpLeft);
    leftFaces.Append(lumpLeft);
    QRVListPtrQRVCell keep, disconnect, removed;
    shape->GetKeepAndDisconnectCells(keep, disconnect);
    shape->GetRemovedCells(removed);
    keepCells.Append(keep);
    disconnectCells.Append(disconnect);
    removedCells.Append(removed);
  }

  // 6. The lumps' bodies: what the pass keeps of them is gathered below.
  AddGarbageBodies(startBodies, "Start Body");
  AddGarbageBodies(bodies3D, "3D Body");
  AddGarbageBodies(shapeBodies, "Shape Body");
  AddGarbageBodies(skinBodies, "Skin Body");
  AddGarbageBodies(doubleShapes, "DoubleShape Body");
  AddGarbageBodies(removeResults, "Remove Result Body");
  AddGarbageBodies(removeSkins, "Remove Result Skin Body");
  AddGarbageBodies(otherSkins, "OtherSkin Cycle Result Body");
  AddGarbageBodies(removeSkinBodies, "Remove Skin Body");
  AddGarbageBodies(removeShapes, "Remove Body Shape");

  // 7. Gather the lumps' results.
  QRVSmBody shapeTool(nullptr, configuration), skinTool(nullptr, configuration),
      tool3D(nullptr, configuration);
  QRVSmBody doubleTool(nullptr, configuration);
  // Builds one new body out of the bodies of a list, or gives null for an empty list. The steps
  // below rely on that null to tell that no lump produced this kind of result.
  auto unite = [&](const QRVListPtrQRVBody& list) -> QRVBody* {
    if (list.IsEmpty()) return nullptr;
    QRVSmBody tool(nullptr, configuration);
    tool.CreateByFactory(factory);
    for (QRVBody* body : list) tool.Append(body);
    return tool.GetBody();
  };
  QRVBody* shapeBody = unite(shapeBodies);
  QRVBody* skinBody = unite(skinBodies);
  QRVBody* body3D = unite(bodies3D);
  QRVBody* doubleShape = unite(doubleShapes);
  QRVBody* removeSkinBody = unite(removeSkinBodies);
  QRVBody* removeBodyShape = unite(removeShapes);
  QRVBody* removeResult = unite(removeResults);
  QRVBody* removeSkin = unite(removeSkins);
  QRVBody* otherSkin = unite(otherSkins);
  if (removeResult) AddGarbageBody(removeResult, "Shape Remove Face Body");
  if (removeSkin) AddGarbageBody(removeSkin, "Skin Remove FaceBody");
  if (otherSkin) AddGarbageBody(otherSkin, "Other Skin Face Body");
  // A second pass joins what the first one removed.
  if (QRVBody* before = GetRemoveSkinBody())
    removeSkinBody =
        unite(removeSkinBody ? QRVListPtrQRVBody{before, removeSkinBody} : QRVListPtrQRVBody{before});
  if (QRVBody* before = GetRemoveBodyShape())
    removeBodyShape =
        unite(removeBodyShape ? QRVListPtrQRVBody{before, removeBodyShape} : QRVListPtrQRVBody{before});
  SetRemoveSkinBody(removeSkinBody);
  SetRemoveBodyShape(removeBodyShape);
  // Read after the join with what an earlier pass removed, so the faces removed by either pass are
  // excluded when this pass's orders are written.
  QRVListPtrQRVCell excluded;
  if (removeBodyShape) excluded = removeBodyShape->GetAllCells(2);
  QRVListPtrQRVSmCuttingEdge allRemoveEdges;
  GetRemoveCuttingEdges(allRemoveEdges);
  allRemoveEdges.Append(removeEdges);
  // From here these edges are held by the operator, for a following pass to add to. That is why
  // they are missing from the edge lists deleted at the end of this method.
  SetRemoveCuttingEdges(allRemoveEdges);
  MarkKeepSides(allRemoveEdges);
  {
    std::unique_ptr<QRVKBWJournalList> joined(GetRemoveFaceJournal());
    if (joined) {
      joined->InsertJournal(DuplicateJournal(shapeJournal.get()));
      SetRemoveFaceJournal(joined.get());
    } else {
      SetRemoveFaceJournal(shapeJournal.get());
    }
  }

  // 8. The volume rebuilt around the moved skin.
  if (SUCCEEDED(code)) {
    // The orders of the trims are kept apart from those of the shape operators. A cell of the
    // result is traced in two steps, first through the trims to a cell of the shape or of the 3D
    // body, then through the shape operators, so both lists are handed on separately.
    std::unique_ptr<QRVKBWJournalList> trimJournal(CreateJournal());
    QRVTopData trimData(configuration, trimJournal.get());
    QRVBody* trimmed = nullptr;
    QRVListPtrQRVGeometry reported;
    QRVListPtrQRVCell doubleShapeCells;
    // Without a moved skin, as when the lumps give double shapes only, no trim by thickness takes
    // place and the trimmed body stays null until step 8.2.
    if (shapeBody) {
      // 8.1.1.
      QRVSmTrimByThickSimplifyMode mode = QRVSmNoSimplify;
      QRVListPtrQRVCell supportFaces;
      // The order of these tests sets the precedence. With disconnect faces present and the
      // no-propagation bit set as well, the first branch wins, all faces are simplified and no
      // support faces are collected.
      if (!_disconnectFaces.IsEmpty()) {
        mode = QRVSmSimplifyAllFaces;
      } else if (HasFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit)) {
        mode = QRVSmSimplifyAllSkinFaces;
        QRVListPtrQRVFace planar;
        GetPlanarFacesLyingOn(shapeBody, {}, skinBody, planar);
        for (QRVFace* face : planar) supportFaces.Append(face);
      } else if (_hasRemoveFace) {
        mode = QRVSmSimplifySkinFaces;
      }
      // 8.1.2. The removed faces first.
      std::unique_ptr<QRVKBWJournalList> removeJournal;
      if (removeResult) {
        removeJournal.reset(CreateJournal());
        QRVTopData removeData(configuration, removeJournal.get());
        QRVBody* removeVolume = nullptr;
        QRVListPtrQRVCell invalid;
        // The volume made here takes the place of the 3D body for the steps that follow. When none
        // is made, the main trim works on the 3D body and the shape as the lumps gave them.
        CreateThickVolume(removeData, removeResult, removeSkin, body3D, QRVSmNoSimplify, {}, 0,
                          removeResultEdges, removeResultSides, invalid, removeVolume);
        if (removeVolume) {
          AddGarbageBody(removeVolume, "Remove Face Result Body");
          AddGarbageBody(body3D, "3D Body");
          body3D = removeVolume;
          QRVListPtrQRVSmCuttingEdge newEdges;
          QRVRawCollint newSides;
          QRVBody *newShape = nullptr, *newSkin = nullptr;
          // The shape, its skin and its edges were computed against the old volume, whose faces
          // the trim above may have replaced, so they are carried over before the main trim uses
          // them.
          RebuildOnNewVolume(shapeJournal.get(), removeJournal.get(), shapeBody, skinBody, resultEdges,
                             resultSides, removeVolume, newEdges, newSides, newShape, newSkin);
          // The shape, the skin, the edges and the sides are exchanged together or not at all. A
          // new edge record refers to a shell of the new skin, so mixing it with the old skin
          // would break that link.
          if (newShape && newSkin) {
            AddGarbageBody(newShape, "ReCreate Shape Body");
            AddGarbageBody(newSkin, "ReCreate Skin Body");
            AddGarbageBody(shapeBody, "Shape Body");
            AddGarbageBody(skinBody, "Skin Body");
            shapeBody = newShape;
            skinBody = newSkin;
            DeleteEdges(resultEdges);
            resultEdges = newEdges;
            resultSides = newSides;
          } else {
            DeleteEdges(newEdges);
          }
          // The support faces are followed through the same orders, since the main trim runs on
          // the new volume and would otherwise be given faces from before it. This has to come
          // before the journal is released below.
          QRVListPtrQRVCell newSupports;
          FindNewCells(removeJournal.get(), QRVTypeCode::Face, supportFaces, newSupports);
          supportFaces = newSupports;
          // Done while the first trim's orders are still in a list of their own. Once they are
          // inserted in the trim journal, the deletions of the main trim could no longer be told
          // apart from them.
          DeactivateJournalOrders(removeJournal.get(), QRVKBWJournal::Deletion);
          removeJournal->Tass();
          trimJournal->InsertJournal(removeJournal.release());
        }
      }
      // 8.1.3. The main trim.
      QRVListPtrQRVCell invalid;
      code = CreateThickVolume(trimData, shapeBody, skinBody, body3D, mode, supportFaces, 0, resultEdges,
                               resultSides, invalid, trimmed);
      // Traced even when the trim reports success, as the invalid cells and the code are separate
      // answers. The cells are led back to input faces, which the user of the operator knows,
      // rather than named on the shape.
      if (!invalid.IsEmpty()) TraceInvalidCells(shapeJournal.get(), runJournal, shapeBody, invalid);
      // There are strips only when a lump was unfolded again to keep what lies beyond its bends.
      // They must be merged before the next trims, since the merge searches the trimmed body for
      // faces made from the strips.
      if (SUCCEEDED(code) && trimmed && !strips.IsEmpty()) {
        QRVBody* merged = nullptr;
        code = MergeRemovedStrips(trimJournal.get(), strips, beyond, trimmed, merged);
        if (merged) {
          AddGarbageBody(trimmed, "Body Trimmed");
          trimmed = merged;
        }
      }
      // 8.1.4. The faces of the other skin's cycles.
      if (SUCCEEDED(code) && otherSkin && trimmed) {
        QRVListPtrQRVSmCuttingEdge newEdges;
        QRVRawCollint newSides;
        QRVBody *updatedOther = nullptr, *updatedSkin = nullptr;
        // These faces come from the shape operators and know nothing of the main trim. The trim
        // journal carries them onto the trimmed body, so this step cannot be moved ahead of the
        // main trim.
        RebuildOnNewVolume(shapeJournal.get(), trimJournal.get(), otherSkin, removeSkin, otherSkinEdges,
                           otherSkinSides, trimmed, newEdges, newSides, updatedOther, updatedSkin);
        if (updatedOther) AddGarbageBody(updatedOther, "Update Other Skin Face Body");
        if (updatedSkin) AddGarbageBody(updatedSkin, "Update Skin Remove Face Body");
        QRVBody* other = nullptr;
        // Each body is replaced independently: where the rebuild gave none, the one from the shape
        // operators is used. The trim starts from the trimmed body, not from the 3D body, and so
        // adds to the main trim's result.
        code = CreateThickVolume(trimData, updatedOther ? updatedOther : otherSkin,
                                 updatedSkin ? updatedSkin : removeSkin, trimmed, QRVSmNoSimplify, {}, 0,
                                 newEdges, newSides, invalid, other);
        if (other) {
          AddGarbageBody(other, "Result Other Skin Face Body");
          trimJournal->Tass();
          AddGarbageBody(trimmed, "Body Trimmed");
          trimmed = other;
        }
        DeleteEdges(newEdges);
      }
    }
    // 8.2. The faces kept on both skins.
    if (SUCCEEDED(code) && doubleShape) {
      QRVBody* extended = nullptr;
      if (trimmed) {
        QRVBody* newDouble = nullptr;
        UpdateDoubleShape(trimJournal.get(), shapeData, body3D, resultEdges, trimmed, doubleShape, topFaces,
                          bottomFaces, doubleShapeCells, keepCells, disconnectCells, newDouble, extended);
        if (newDouble) {
          AddGarbageBody(doubleShape, "Double Shape Body");
          doubleShape = newDouble;
        }
      }
      // The most advanced body is taken: the one extended by lumps that the trim lost, else the
      // trimmed one, else the 3D body. The last case is that of a pass with double shapes only.
      QRVBody* toTrim = extended ? extended : trimmed ? trimmed : body3D;
      std::unique_ptr<QRVKBWJournalList> shapesJournal(CreateJournal());
      QRVTopData shapesData(configuration, shapesJournal.get());
      std::unique_ptr<QRVZLPTrimByShapesOperator> byShapes(QRVCreateTrimByShapesOperator(
          factory, shapesData, thickness, toTrim, doubleShape, topFaces, bottomFaces));
      if (byShapes) {
        byShapes->SetPreviewMode(preview);
        byShapes->SetReportTransformation(1);
        QRVBody* shaped = byShapes->Run() ? byShapes->GetResult() : nullptr;
        // A failed trim by shapes leaves the trimmed body null below, so no partly trimmed body
        // reaches the result and no orders are written for the pass.
        if (!shaped) code = E_FAIL;
        if (shaped) {
          ReportDoubleShapeFaces(runJournal, shapeJournal.get(), doubleShape, shaped, reported);
          trimJournal->InsertJournal(shapesJournal.release());
          trimJournal->Tass();
        }
        if (trimmed) AddGarbageBody(trimmed, "Body Trimmed");
        trimmed = shaped;
      }
      if (extended) AddGarbageBody(extended, "New Body Trimmed");
    }
    // 8.3.
    if (trimmed) {
      // The trimmed lumps join the lumps without param faces, which were put in the same body
      // during the loop over the lumps.
      for (QRVDomain* domain : trimmed->GetDomains())
        if (domain) collected->AddDomain(*domain);
      SetKeepAndDisconnectCells(keepCells, disconnectCells);
      if (!keepCells.IsEmpty()) ComputeDisconnectResultCells(keepCells, shapeJournal.get());
      if (GetJournal())
        WritePassJournal(runJournal, trimJournal.get(), shapeJournal.get(), shapeBody, body3D, trimmed,
                         excluded, doubleShapeCells, reported, removedCells, resultEdges);
      AddGarbageBody(trimmed, "Body Trimmed");
    }
  }

  // 9. The shape's own faces lose the maps they carried, except the removed and the created ones.
  if (shapeBody) {
    QRVIMapFactory_var mapFactory = CreateMapFactory();
    QRVListPtrQRVCell keepFaces;
    // These faces live on after the pass, in bodies the operator hands out, so the maps on them
    // have to stay attached.
    if (GetRemoveBodyShape()) keepFaces.Append(GetRemoveBodyShape()->GetAllCells(2));
    if (GetCreateFaceBody()) keepFaces.Append(GetCreateFaceBody()->GetAllCells(2));
    if (mapFactory)
      for (QRVCell* face : shapeBody->GetAllCells(2)) {
        if (keepFaces.Contains(face)) continue;
        QRVListPtrQRVIMapTransformation onFace;
        mapFactory->GetMapObjects(face, onFace);
        for (QRVIMapTransformation* map : onFace)
          if (map) map->Detach(face);
      }
  }

  // 10., 11.
  DeleteEdges(removeResultEdges);
  DeleteEdges(otherSkinEdges);
  DeleteEdges(resultEdges);
  if (shapeBody) AddGarbageBody(shapeBody, "Shape Body");
  if (skinBody) AddGarbageBody(skinBody, "Skin Body");
  if (body3D) AddGarbageBody(body3D, "3D Body");
  if (doubleShape) AddGarbageBody(doubleShape, "Double Shape Body");

  QRVSmFoldUnfoldParamFace::RemoveList(keepingFaces);

  // 12.
  if (SUCCEEDED(code)) {
    // The caller gets the body on success only. On failure it may hold just the lumps met before
    // the failing one, and it goes to the garbage.
    result = collected;
  } else {
    AddGarbageBody(collected, "Result Body");
  }
  return code;
}

// Carries a shape and its skin onto a volume made by an earlier trim. Each skin shell that the
// trim changed is replaced by the matching skin of the new volume, and the shape domains cut along
// that shell are merged onto it; the rest is taken over unchanged. New edge records are then made
// for the new cells, and the caller deletes them along with the old ones it still owns.
HRESULT QRVSmFoldUnfoldVolumeOperator::RebuildOnNewVolume(
    QRVKBWJournalList* shapeJournal, QRVKBWJournalList* newJournal, QRVBody* shape, QRVBody* skin,
    const QRVListPtrQRVSmCuttingEdge& edges, const QRVRawCollint& sides, QRVBody* volume,
    QRVListPtrQRVSmCuttingEdge& newEdges, QRVRawCollint& newSides, QRVBody*& newShape, QRVBody*& newSkin) {
  // 1.
  newEdges.RemoveAll();
  newSides.RemoveAll();
  newShape = newSkin = nullptr;
  if (!skin || !shape || !volume) return E_FAIL;
  QRVGeoFactory* factory = GetFactory();
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // 2.
  const QRVListPtrQRVCell volumeFaces = volume->GetAllCells(2);
  // The shape domains not yet merged onto a new skin shell. A domain leaves the list when a
  // changed shell claims it, and those left at the end go into the new shape as they are.
  QRVList<QRVDomain*> candidates = shape->GetDomains();
  std::unique_ptr<QRVKBWJournalList> local(CreateJournal());
  QRVTopData localData(configuration, local.get());
  QRVListPtrQRVBody newShapes, reused, newSkinShells;
  QRVList<QRVDomain*> keptSkin;
  QRVListPtrQRVSmCuttingEdge work = edges;
  // This code comes from the last merge and stays a failure when no shell needed one. The calls in
  // the pass go by the two bodies they get back, not by this code.
  HRESULT code = E_FAIL;
  // 3.
  for (QRVDomain* skinShell : skin->GetDomains()) {
    if (!skinShell) continue;
    const QRVListPtrQRVCell shellCells = skinShell->GetAllCells(2);
    QRVListPtrQRVCell images;
    FindNewCells(newJournal, QRVTypeCode::Face, shellCells, images);
    bool changed = false;
    QRVListPtrQRVCell onVolume;
    // The images stand at the positions of the faces they come from. A face without an image
    // counts as a change too, but gives nothing on the volume. For faces f1, f2, f3 with images
    // f1, g, null, the shell is changed and its new skin is sought from f1 and g.
    for (int i = 1; i <= shellCells.Size(); ++i) {
      if (images[i] != shellCells[i]) changed = true;
      if (images[i] && volumeFaces.Contains(images[i])) onVolume.Append(images[i]);
    }
    if (!changed) {
      keptSkin.Append(skinShell);
      continue;
    }
    QRVBody* minimal = nullptr;
    QRVSmBody(volume, configuration).GetMinimalSkin(onVolume, minimal);
    if (!minimal) continue;
    AddGarbageBody(minimal, "New Skin Body");
    newSkinShells.Append(minimal);
    QRVListPtrQRVCell recorded;
    QRVListPtrQRVBody kept;
    QRVList<QRVDomain*> met;
    QRVBody* keptBody = factory->CreateBody();
    // An edge is handled with the one shell it is recorded on and then leaves the work list, so
    // the following shells have fewer edges to go through. Going backwards keeps the positions
    // valid during removal.
    for (int i = work.Size(); i >= 1; --i) {
      QRVSmCuttingEdge* edge = work[i];
      if (!edge || edge->GetShell() != skinShell) continue;
      recorded.Append(edge->GetEdge());
      work.RemovePosition(i);
      QRVDomain* holder = nullptr;
      QRVSmBody(shape, configuration).GetDomainCell(edge->GetEdge(), holder);
      // Several edges often lie on the same shape domain, which must enter the body to merge only
      // once.
      if (!holder || met.Contains(holder)) continue;
      met.Append(holder);
      candidates.RemoveValue(holder);
      QRVBody* replacement = nullptr;
      // A domain that touches two changed shells was already merged onto the first, and its
      // remaining faces are found in that result. The second merge must start from there, or the
      // first would be lost. For a domain D between shells S1 and S2, D gives M1 on S1, and M1
      // rather than D is merged onto S2 to give M2.
      const QRVListPtrQRVCell holderFaces = holder->GetAllCells(2);
      for (QRVBody* made : newShapes)
        for (QRVCell* face : holderFaces)
          if (!replacement && face->BelongsTo(made)) replacement = made;
      if (replacement) {
        reused.Append(replacement);
        AppendDomains(keptBody, replacement);
      } else {
        keptBody->AddDomain(*holder);
      }
    }
    AddGarbageBody(keptBody, "Shape Body");
    QRVBody* merged = nullptr;
    code = MergeBodies(localData, keptBody, minimal, recorded, merged);
    if (merged) {
      AddGarbageBody(merged, "New Shape Body");
      newShapes.Append(merged);
    }
  }
  // 4.
  QRVSmBody shapeTool(nullptr, configuration), skinTool(nullptr, configuration);
  shapeTool.CreateByFactory(factory);
  skinTool.CreateByFactory(factory);
  // A merged body that was taken further by another shell is left out. In the case of M1 and M2
  // above, only M2 goes into the new shape, otherwise the same faces would appear twice.
  for (QRVBody* made : newShapes)
    if (!reused.Contains(made)) shapeTool.Append(made);
  for (QRVDomain* domain : candidates) shapeTool.Append(domain);
  for (QRVBody* shell : newSkinShells) skinTool.Append(shell);
  for (QRVDomain* domain : keptSkin) skinTool.Append(domain);
  newShape = shapeTool.GetBody();
  newSkin = skinTool.GetBody();
  // 5.
  for (int i = 1; i <= edges.Size(); ++i) {
    // Goes through the edges as they were given, not the work list, which has lost its handled
    // entries. Each edge gives one new record and one side together, so the two lists stay
    // parallel even when a null edge is skipped.
    QRVSmCuttingEdge* edge = edges[i];
    if (!edge) continue;
    QRVCell* image = nullptr;
    FindNewCell(local.get(), QRVTypeCode::Edge, edge->GetEdge(), image);
    QRVShell* shell = edge->GetShell();
    // A replaced edge lies on a new skin shell, which is found from the first face of the new skin
    // that it lies on. When it lies on none, the record gets no shell. An edge without an image
    // keeps itself and its old shell.
    if (image && image != edge->GetEdge()) {
      shell = nullptr;
      QRVListPtrQRVFace lying;
      GetFacesLyingOn(newSkin, {image}, lying);
      QRVDomain* domain = nullptr;
      if (!lying.IsEmpty()) QRVSmBody(newSkin, configuration).GetDomainCell(lying[1], domain);
      shell = dynamic_cast<QRVShell*>(domain);
    }
    newEdges.Append(
        new QRVSmCuttingEdge(static_cast<QRVEdge*>(image ? image : edge->GetEdge()), edge->GetSide(), shell));
    newSides.Append(i <= sides.Size() ? sides[i] : 0);
  }
  // 6.
  if (shapeJournal) shapeJournal->InsertJournal(local.release());
  return code;
}

// Leads each invalid cell back in two steps: through the shape journal to the face the shape
// operator started from, then through the run journal to the face before an earlier pass. Where a
// journal gives no origin, the face found so far is kept, so every face yields an entry.
void QRVSmFoldUnfoldVolumeOperator::TraceInvalidCells(QRVKBWJournalList* shapeJournal,
                                                      QRVKBWJournalList* runJournal, QRVBody* shape,
                                                      const QRVListPtrQRVCell& invalid) {
  QRVListPtrQRVCell found;
  for (QRVCell* cell : invalid) {
    if (!cell) continue;
    QRVListPtrQRVCell faces;
    // An edge is blamed on the faces it bounds in the shape, as the caller is told about faces
    // only. Cells that are neither edges nor faces add nothing.
    if (cell->GetDimension() == 1) {
      QRVListPtrQRVFace around;
      QRVSmBody(shape, GetSoftwareConfiguration()).GetBoundingFaces(cell, around);
      for (QRVFace* face : around) faces.Append(face);
    } else if (cell->GetDimension() == 2) {
      faces.Append(cell);
    }
    for (QRVCell* face : faces) {
      QRVCell *first = nullptr, *origin = nullptr;
      if (FAILED(FindFirstCell(shapeJournal, QRVTypeCode::Face, face, first)) || !first) first = face;
      if (FAILED(FindFirstCell(runJournal, QRVTypeCode::Face, first, origin)) || !origin) origin = first;
      // Two skins or neighbouring edges can lead to the same face, which is listed once.
      if (!found.Contains(origin)) found.Append(origin);
    }
  }
  AppendInvalidCells(found);
}

HRESULT QRVSmFoldUnfoldVolumeOperator::UpdateDoubleShape(
    QRVKBWJournalList* trimJournal, QRVTopData& shapeData, QRVBody* volume3D,
    const QRVListPtrQRVSmCuttingEdge& edges, QRVBody* trimmed, QRVBody* doubleShape,
    QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces, QRVListPtrQRVCell& cells,
    QRVListPtrQRVCell& keepCells, QRVListPtrQRVCell& disconnectCells, QRVBody*& newDoubleShape,
    QRVBody*& extended) {
  newDoubleShape = extended = nullptr;
  if (!doubleShape || !volume3D || !trimmed) return E_FAIL;
  QRVGeoFactory* factory = GetFactory();
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // 1. One record per edge of the double shape that lies on faces of the 3D body.
  struct Lying {
    QRVCell* edge;
    QRVDomain* shell;
    QRVCell* support;
  };
  std::vector<Lying> records;
  QRVList<QRVDomain*> changed, unchanged;
  QRVListPtrQRVCell lost, found;
  for (QRVDomain* shell : doubleShape->GetDomains()) {
    if (!shell) continue;
    bool shellChanged = false;
    for (QRVCell* edge : shell->GetAllCells(1)) {
      QRVListPtrQRVFace lying;
      GetFacesLyingOn(volume3D, {edge}, lying);
      if (lying.IsEmpty()) continue;
      QRVCell *moved = nullptr, *same = nullptr, *lastLost = nullptr;
      for (QRVFace* face : lying) {
        QRVCell* image = nullptr;
        FindNewCell(trimJournal, QRVTypeCode::Face, face, image);
        if (!image) {
          // Lost, unless a cutting edge lies on as many of these faces (or their linked faces).
          bool covered = false;
          // A lost face is excused when a cutting edge shows that the trim worked at this very
          // place. The faces under the cut must be as many as those under the edge, and each must
          // be one of them or linked to one. With the edge on A and B, a cut on A and on a face
          // linked to B covers it; a cut on A alone does not.
          for (const QRVSmCuttingEdge* cut : edges) {
            if (!cut || !cut->GetEdge()) continue;
            QRVListPtrQRVFace under;
            GetFacesLyingOn(volume3D, {cut->GetEdge()}, under);
            if (under.Size() != lying.Size()) continue;
            bool all = true;
            for (QRVFace* f : under)
              all = all && (lying.Contains(f) || lying.Contains(GetFavoriteLinkedFace(f)));
            covered = covered || all;
          }
          if (!covered) {
            lastLost = face;
            if (!lost.Contains(face)) lost.Append(face);
          }
          continue;
        }
        // Images are gathered whether or not they changed, as they are the seeds from which the
        // skin of the trimmed body around the shells is taken.
        if (!found.Contains(image)) found.Append(image);
        if (image != face && !moved) moved = image;
        if (image == face && !same) same = image;
      }
      // Only a replaced face makes a shell change. A face that is merely lost leaves its shell
      // alone and is dealt with in step 3, by bringing its lump along.
      if (moved) shellChanged = true;
      // The support is chosen in order: a replaced face's image, else the last lost face, else an
      // unchanged face. It is null when the lost faces were all covered and no image was found,
      // and such a record is then ignored.
      records.push_back({edge, shell, moved ? moved : lastLost ? lastLost : same});
    }
    (shellChanged ? changed : unchanged).Append(shell);
  }
  // 2. The changed shells merged onto the trimmed body's skin around them.
  if (!changed.IsEmpty() && factory) {
    std::unique_ptr<QRVKBWJournalList> local(CreateJournal());
    QRVTopData localData(configuration, local.get());
    QRVBody* skin = nullptr;
    QRVSmBody(trimmed, configuration).GetMinimalSkinWithNeighbour(found, skin);
    if (skin) {
      for (QRVDomain* skinShell : skin->GetDomains()) {
        if (!skinShell) continue;
        const QRVListPtrQRVCell skinFaces = skinShell->GetAllCells(2);
        QRVList<QRVDomain*> shells;
        QRVListPtrQRVCell shellEdges;
        for (Lying& record : records) {
          // A record serves the first skin shell that holds its support and is then used up, so
          // the same edge is not merged onto two skin shells.
          if (!record.support || !skinFaces.Contains(record.support)) continue;
          if (!shells.Contains(record.shell)) shells.Append(record.shell);
          shellEdges.Append(record.edge);
          record.support = nullptr;
        }
        for (QRVDomain* shell : shells) {
          // Unchanged shells can share a skin shell with changed ones and are left alone. A
          // changed shell that was already merged has been replaced in this list, so it is not
          // found here a second time.
          if (!changed.Contains(shell)) continue;
          QRVBody* shellBody = factory->CreateBody();
          shellBody->AddDomain(*shell);
          QRVBody* skinBody = factory->CreateBody();
          skinBody->AddDomain(*skinShell);
          AddGarbageBody(shellBody, "Body To Lying On");
          AddGarbageBody(skinBody, " Merge Skin Body");
          QRVBody* result = nullptr;
          QRVListPtrQRVCell ownEdges;
          const QRVListPtrQRVCell inShell = shell->GetAllCells(1);
          for (QRVCell* edge : shellEdges)
            if (inShell.Contains(edge)) ownEdges.Append(edge);
          MergeBodies(localData, shellBody, skinBody, ownEdges, result);
          if (result) AddGarbageBody(result, "Lying Shape Body");
          const int index = changed.Locate(shell);
          // The merge must give back a single domain to stand for the shell. Otherwise null takes
          // its place in the list, which the union below passes over.
          QRVDomain* replaced =
              result && result->GetDomains().Size() == 1 ? result->GetDomains()[1] : nullptr;
          changed.Replace(index, replaced);
        }
      }
      QRVSmBody tool(nullptr, configuration);
      tool.CreateByFactory(factory);
      for (QRVDomain* shell : changed)
        if (shell) tool.Append(shell);
      for (QRVDomain* shell : unchanged) tool.Append(shell);
      newDoubleShape = tool.GetBody();
    }
    QRVIMapFactory_var mapFactory = CreateMapFactory();
    // Replaces faces by their images from the merges. The top and bottom faces go to the trim by
    // shapes with the new double shape, so they have to be faces of that body. A face that did not
    // change is left in place and reports no map.
    auto follow = [&](QRVListPtrQRVFace& faces) {
      for (int i = 1; i <= faces.Size(); ++i) {
        QRVCell* image = nullptr;
        FindNewCell(local.get(), QRVTypeCode::Face, faces[i], image);
        auto* face = dynamic_cast<QRVFace*>(image);
        if (face && face != faces[i]) {
          ReportTransformationOnFace(mapFactory.Get(), faces[i], face);
          faces.Replace(i, face);
        }
      }
    };
    follow(topFaces);
    follow(bottomFaces);
    // The keep and disconnect cells must follow as well, and before the local orders are released
    // to the shape journal just below.
    QRVListPtrQRVCell images;
    FindNewCells(local.get(), QRVTypeCode::Face, keepCells, images);
    keepCells = images;
    FindNewCells(local.get(), QRVTypeCode::Face, disconnectCells, images);
    disconnectCells = images;
    if (QRVKBWJournalList* journal = shapeData.GetJournal()) journal->InsertJournal(local.release());
    if (skin) AddGarbageBody(skin, "Skin Around Double Shape");
  }
  // 3. The lumps of the 3D body that hold a lost face come along.
  if (!lost.IsEmpty() && factory) {
    extended = factory->CreateBody();
    AppendDomains(extended, trimmed);
    // A lump comes along whole, with its untrimmed faces, because the trim by shapes needs the
    // lost face as the support of the double shape. Its faces leave the lost list, so a lump is
    // added only for lost faces not yet accounted for, and they are noted in the cells for the
    // journal step.
    for (QRVDomain* lump : volume3D->GetDomains()) {
      if (!lump) continue;
      const QRVListPtrQRVCell lumpFaces = lump->GetAllCells(2);
      bool holds = false;
      for (QRVCell* face : lost) holds = holds || lumpFaces.Contains(face);
      if (!holds) continue;
      extended->AddDomain(*lump);
      for (QRVCell* face : lumpFaces) {
        lost.RemoveValue(face);
        cells.Append(face);
      }
    }
  }
  return E_FAIL;
}

// Runs the shape operator on the same lump with the remove bit cleared, then asks it which faces
// the bends that were to be removed have been laid flat into. On failure the operator stays null
// and the bodies it made go to the garbage, but the copies already stand in the caller's list and
// are still the caller's to release.
HRESULT QRVSmFoldUnfoldVolumeOperator::KeepWhatLiesBeyond(
    QRVTopData& topData, double thickness, QRVBody* lump, const QRVListPtrQRVSmFoldUnfoldParamFace& faces,
    const QRVListPtrQRVCell& cells, const QRVListPtrQRVIMapTransformation& maps,
    const QRVListPtrQRVSmFoldUnfoldParamFace& otherSideFaces, QRVListPtrQRVSmFoldUnfoldParamFace& copies,
    QRVListPtrQRVCell& strips, QRVRawCollint& orientations,
    std::unique_ptr<QRVSmFoldUnfoldShapeOperator>& kept) {
  kept.reset();
  QRVListPtrQRVSmFoldUnfoldParamFace unfolding;
  QRVListPtrQRVCell removedBends;
  for (const QRVSmFoldUnfoldParamFace* face : faces) {
    // The caller's faces must keep their remove bit, since the left faces of the pass and later
    // steps still read them. Faces without the bit are copied too, so that the operator runs on
    // copies throughout.
    auto* copy = new QRVSmFoldUnfoldParamFace(*face);
    copies.Append(copy);
    unfolding.Append(copy);
    if (!face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit)) continue;
    // Clears this one bit and leaves the others of the mode as they are, so the bend is still
    // folded or unfolded in the way asked for.
    copy->SetFoldUnfoldMode(face->GetFoldUnfoldMode() & ~QRVSmFoldUnfoldFace::RemoveFaceBit);
    removedBends.Append(face->GetFace());
    // The linked face is noted too, because a bend can be recorded from either of the two faces.
    if (QRVFace* linked = GetFavoriteLinkedFace(face->GetFace())) removedBends.Append(linked);
  }
  auto keeping = std::make_unique<QRVSmFoldUnfoldShapeOperator>(GetFactory(), topData, thickness, lump,
                                                                unfolding, cells, maps);
  keeping->SetPreviewMode(GetPreviewMode());
  keeping->SetOtherSideParamFaces(otherSideFaces);
  if (!keeping->Run()) return FailedShapeRun(*keeping, "QRVBendoraInputError_ERR_0727");
  // A bend met beyond another is recorded on its moved copy, which the run's orders lead back to it.
  const auto removes = [&](const QRVSmFoldUnfoldTransfoFace& record) {
    // Both the traced face and the recorded one are compared: a bend that was not moved has no
    // earlier face in the journal and is matched directly.
    QRVCell* first = nullptr;
    if (FAILED(FindFirstCell(topData.GetJournal(), QRVTypeCode::Face, record.GetFace(), first)) || !first)
      first = record.GetFace();
    return removedBends.Contains(first) || removedBends.Contains(record.GetFace());
  };
  for (const QRVSmFoldUnfoldTransfoFace* record : keeping->GetKeptTransfoFaces()) {
    if (!record || !removes(*record)) continue;
    QRVListPtrQRVCell laid, edges, supports;
    QRVRawCollint laidOrientations, edgeOrientations, sides;
    // Only the laid faces and their orientations are kept. They are appended together, so the
    // strips and orientations stay parallel when they are made into a body.
    record->GetAdditionalTransformationCells(lump, laid, laidOrientations, edges, edgeOrientations, supports,
                                             sides);
    strips.Append(laid);
    orientations.Append(laidOrientations);
  }
  // Without the strips of its bends the run is a plain unfold, which removes nothing.
  if (strips.IsEmpty()) {
    DropShapeResults(*keeping);
    return QRVSmFailure("QRVBendoraInputError_ERR_0727", QRV_HERE);
  }
  kept = std::move(keeping);
  return S_OK;
}

// The bodies are given up first, whatever error is returned. The operator's own error comes before
// the key given, as it says more about the cause.
HRESULT QRVSmFoldUnfoldVolumeOperator::FailedShapeRun(QRVSmFoldUnfoldShapeOperator& shape,
                                                      const char* otherwise) {
  DropShapeResults(shape);
  if (QRVError* error = shape.GetError()) return QRVError::GetReturn(2, error, nullptr, QRV_HERE);
  return otherwise ? QRVSmFailure(otherwise, QRV_HERE) : E_FAIL;
}

// Each call must get edge records of its own from the shape operator: those off the strips are
// deleted here, while the pass still uses the records of its earlier call for the main trim.
QRVListPtrQRVSmCuttingEdge QRVSmFoldUnfoldVolumeOperator::EdgesOfStrips(
    const QRVSmFoldUnfoldShapeOperator& shape, const QRVListPtrQRVCell& strips) {
  QRVListPtrQRVCell stripEdges;
  for (QRVCell* strip : strips) stripEdges.Append(strip->GetAllCells(1));
  QRVListPtrQRVSmCuttingEdge edges, onStrips;
  QRVRawCollint sides;
  shape.GetResultCuttingEdges(edges, sides);
  for (QRVSmCuttingEdge* edge : edges)
    if (edge && stripEdges.Contains(edge->GetEdge()))
      onStrips.Append(edge);
    else
      delete edge;
  return onStrips;
}

// A body can come from more than one getter, as when the result is the double shape itself, so
// duplicates are dropped before the bodies are registered as garbage. Nulls are skipped.
void QRVSmFoldUnfoldVolumeOperator::DropShapeResults(QRVSmFoldUnfoldShapeOperator& shape) {
  QRVListPtrQRVBody bodies;
  for (QRVBody* body :
       {shape.GetResult(), shape.GetSkinResultBody(), shape.Get3DResultBody(), shape.GetDoubleShapeBody(),
        shape.GetRemoveResultBody(), shape.GetRemoveResultSkinBody(), shape.GetOtherSkinCycleResultBody(),
        shape.GetRemoveSkinBody(), shape.GetRemoveBodyShape()})
    if (body && !bodies.Contains(body)) bodies.Append(body);
  AddGarbageBodies(bodies, "Shape Body Not Rebuilt");
}

// Works from the trim's orders rather than from geometry: first the faces made from the strips,
// then their neighbours that come from the part beyond. The merged body stays null on failure, so
// the caller keeps the trimmed one.
HRESULT QRVSmFoldUnfoldVolumeOperator::MergeRemovedStrips(QRVKBWJournalList* trimJournal,
                                                          const QRVListPtrQRVCell& strips,
                                                          const QRVListPtrQRVCell& beyond, QRVBody* trimmed,
                                                          QRVBody*& merged) {
  merged = nullptr;
  if (!trimJournal || !trimmed) return E_FAIL;
  // The faces the trim made from the strips: both skins, from the strips' faces, and the ends, from
  // their edges.
  QRVListPtrQRVCell stripEdges;
  // A strip's face alone is not enough to find what was rebuilt, as the faces across the thickness
  // come from its edges.
  for (QRVCell* strip : strips) stripEdges.Append(strip->GetAllCells(1));
  QRVListPtrQRVCell made;
  for (QRVCell* face : trimmed->GetAllCells(2))
    if (ComesFrom(trimJournal, face,
                  [&](QRVCell* cell) { return strips.Contains(cell) || stripEdges.Contains(cell); }))
      made.Append(face);
  // Their neighbours on the part beyond, into which the removal carried the strips; the wall keeps its
  // own faces.
  QRVListPtrQRVCell carried;
  // Neighbours that come from neither the strips nor the part beyond are the wall's and are left
  // out of the merge. The two tests on the lists keep a face that borders several strip faces from
  // being added twice.
  for (QRVCell* face : made)
    for (QRVCell* next : face->GetNeighbours(trimmed))
      if (!made.Contains(next) && !carried.Contains(next) &&
          ComesFrom(trimJournal, next, [&](QRVCell* cell) { return beyond.Contains(cell); }))
        carried.Append(next);
  // Strips that the trim did not rebuild, or that meet nothing beyond them, would stay as faces of their
  // own, and the bends with them.
  if (made.IsEmpty() || carried.IsEmpty()) return QRVSmFailure("QRVBendoraInputError_ERR_0727", QRV_HERE);
  return MergeStrips(trimJournal, trimmed, made, carried, merged);
}
