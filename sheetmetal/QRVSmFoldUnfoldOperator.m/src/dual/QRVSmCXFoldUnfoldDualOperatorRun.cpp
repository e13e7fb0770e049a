// The dual operator's run: the master shape carried into the dual view and placed on the dual volume, the
// dual volume rebuilt around it by trim by thickness, and the trim's orders translated into the operator's
// journal.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmCXFoldUnfoldDualOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSmLyingCell.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVTopCopies.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

namespace {

// Adds the item unless it is null or already present, so the result of a lookup can be passed
// unchecked. The order of first insertion is kept, and the two type parameters let a list of cells
// take a face or an edge.
template <class T, class U>
void AppendOnce(QRVList<T*>& list, U* item) {
  if (item && !list.Contains(item)) list.Append(item);
}

// Rebuilds the list through AppendOnce, so nulls disappear too: [a, b, null, a] becomes [a, b].
// The first occurrence keeps its place, which matters because callers read element 1 as the chosen
// one.
template <class T>
void RemoveDuplicates(QRVList<T*>& list) {
  QRVList<T*> once;
  for (T* item : list) AppendOnce(once, item);
  list = once;
}

// The edge's orientation in the body, 1 when the body gives none.
int OrientationOf(QRVBody* body, QRVCell* edge) {
  if (!body || !edge) return 1;
  short orientation = 0;
  QRVSmBody(body, nullptr).GetCellOrientation(edge, orientation);
  // The starting 0 counts as 1 here, so the products of signs built from this answer cannot
  // collapse to zero.
  return orientation == -1 ? -1 : 1;
}

// A null cell, or one that is not a face, keeps QRVSmNoFaceType, because the dynamic_cast then
// gives null.
QRVSmFaceType FaceTypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

bool IsTopOrBottom(QRVCell* cell) {
  const QRVSmFaceType type = FaceTypeOf(cell);
  return type == QRVSmTopFace || type == QRVSmBottomFace;
}

// The top and bottom faces of the body on which the cell lies.
QRVListPtrQRVFace TopBottomFacesLyingOn(QRVBody* body, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  // A null body or cell gives an empty list, which callers read as "lies on no top or bottom
  // face".
  if (!body || !cell) return faces;
  QRVSmLyingCell lying(body, cell);
  QRVListPtrQRVCell supports, edges;
  QRVListPtrQRVFace topBottom, others;
  lying.GetFacesLyingOn(supports, edges, topBottom, others);
  for (QRVFace* face : topBottom) AppendOnce(faces, face);
  return faces;
}

// The union over several cells, in the order found: a face that lies under two of the edges is
// listed once.
QRVListPtrQRVFace TopBottomFacesLyingOn(QRVBody* body, const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : cells)
    for (QRVFace* face : TopBottomFacesLyingOn(body, cell)) AppendOnce(faces, face);
  return faces;
}

// Copies the pointers into a cell list for the calls that take cells; the faces themselves are
// shared.
QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

}  // namespace

// The lists hold raw pointers made with new, so a LyingEdge may sit in just one list that is
// passed here. Emptying the list afterwards keeps a second call harmless; the topological edges
// are not touched.
void QRVSmCXFoldUnfoldDualOperator::DeleteLyingEdges(LyingEdges& edges) const {
  for (LyingEdge* edge : edges) delete edge;
  edges.RemoveAll();
}

// Answers 1 only after SetResult. The first stage is judged by its two bodies and not by its
// status, so a skin without a merged shape also ends the run with 0.
int QRVSmCXFoldUnfoldDualOperator::RunInternal() {
  // 1.
  std::unique_ptr<QRVKBWJournalList> j1(CreateJournal());
  // ComputeDualShape fills this list with objects made with new, so both ways out of the run after
  // that call must go through DeleteCuttingEdgesList.
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  QRVListPtrQRVCell cutEdges, carriedEdges;
  QRVBody* dualShape = nullptr;
  QRVBody* dualSkin = nullptr;
  ComputeDualShape(j1.get(), cuttingEdges, cutEdges, carriedEdges, dualShape, dualSkin);
  // The shape and the skin are working bodies, not the result, so they are registered as garbage
  // whatever follows. The trim, the strip merge and the journal translation below still read them.
  if (dualShape) AddGarbageBody(dualShape, "Dual Shape Body");
  if (dualSkin) AddGarbageBody(dualSkin, "Dual Skin Body");
  // 2.
  if (!dualSkin || !dualShape) {
    DeleteCuttingEdgesList(cuttingEdges);
    return 0;
  }
  // 3.
  std::unique_ptr<QRVKBWJournalList> j3(CreateJournal());
  // The trim writes to its own journal because its orders name faces of the dual shape and skin,
  // which are working bodies. WriteJournal later restates them in the operator's journal.
  QRVTopData t3(GetSoftwareConfiguration(), j3.get());
  QRVListPtrQRVFace planar;
  GetPlanarFacesLyingOn(dualShape, cutEdges, dualSkin, planar);
  // Goes backwards because RemovePosition shifts what follows: removing position 2 of [A, B, C]
  // moves C to 2, and C was already tested at 3. What remains are the planar faces that also have
  // a planar master cell.
  for (int i = planar.Size(); i >= 1; --i)
    if (!IsMasterPlanar(planar[i])) planar.RemovePosition(i);
  // 4.
  QRVListPtrQRVCell invalid;
  QRVBody* volume = nullptr;
  HRESULT code = CreateThickVolume(t3, dualShape, dualSkin, _dualVolumeBody, _simplifyMode, AsCells(planar),
                                   1, cuttingEdges, QRVRawCollint{}, invalid, volume);
  if (volume) {
    QRVBody* merged = nullptr;
    code = MergeCarriedStrips(j3.get(), dualShape, carriedEdges, volume, merged);
    // A null merged with a good status means there was nothing to merge, and the trimmed volume
    // stands. On failure the volume becomes null as well, so the run takes the error branch below
    // and does not return an unmerged volume.
    if (merged || FAILED(code)) {
      AddGarbageBody(volume, "Dual Volume Before Merge");
      volume = merged;
    }
  }
  int answer = 0;
  // 5.
  if (volume) {
    // Comes after the strip merge, which also receives j3, and while the dual shape and skin are
    // still at hand. Its status does not change the answer.
    WriteJournal(j3.get(), dualShape, dualSkin);
    SetResult(volume);
    answer = 1;
  } else if (FAILED(code)) {
    // Reached when the trim or the strip merge left no volume and a failing code. With no volume
    // and a code that is not a failure, the run answers 0 without setting an error.
    const QRVError_var error = QRVError::QRVGetLastError(code);
    if (error) SetError(error.Get());
  }
  // 6.
  DeleteCuttingEdgesList(cuttingEdges);
  return answer;
}

// A dual face can stand for several master cells; one planar cell among them is enough. Without a
// table the answer is 0.
unsigned char QRVSmCXFoldUnfoldDualOperator::IsMasterPlanar(QRVCell* face) const {
  if (!_manager) return 0;
  for (QRVCell* master : _manager->GetMasterCells(face))
    if (IsPlanarFace(master)) return 1;
  return 0;
}

HRESULT QRVSmCXFoldUnfoldDualOperator::ComputeDualShape(QRVKBWJournalList* outerJournal,
                                                        QRVListPtrQRVSmCuttingEdge& cuttingEdges,
                                                        QRVListPtrQRVCell& cutEdges,
                                                        QRVListPtrQRVCell& carriedEdges, QRVBody*& dualShape,
                                                        QRVBody*& dualSkin) {
  // The outputs are cleared before the first exit, so an early E_FAIL leaves empty lists and two
  // null bodies, which is what the run tests.
  cuttingEdges.RemoveAll();
  cutEdges.RemoveAll();
  carriedEdges.RemoveAll();
  dualShape = dualSkin = nullptr;
  // 1.
  std::unique_ptr<QRVKBWJournalList> journal(CreateJournal());
  // The transformation, the surface change and the merge all write to this one journal. That lets
  // FindNewCell follow an edge of the master shape to its image in whichever body is the latest.
  QRVTopData data(GetSoftwareConfiguration(), journal.get());
  // 2.
  QRVListPtrQRVBody domains, images;
  QRVBody* transformed = nullptr;
  TransformMasterShape(data, domains, images, transformed);
  // Registered before the result is tested, because a failure on a later domain leaves the bodies
  // made for the earlier ones in these lists.
  AddGarbageBodies(domains, "Body To Transform");
  AddGarbageBodies(images, "Transformed Body");
  // 3.
  if (!transformed || !_masterShapeBody || !_manager) return E_FAIL;
  AddGarbageBody(transformed, "Transformed Shape Body");
  // 4.
  LyingEdges lyingEdges;
  unsigned char ambiguous = 0;
  QRVListPtrQRVFace masterFaces;
  QRVListPtrQRVCell keepEdges, carried;
  QRVBody* skin = nullptr;
  ComputeDualSkin(journal.get(), lyingEdges, ambiguous, masterFaces, keepEdges, carried, skin);
  if (!skin) {
    DeleteLyingEdges(lyingEdges);
    return E_FAIL;
  }
  // 5.
  QRVSmBody dualTool(_dualVolumeBody, GetSoftwareConfiguration());
  QRVBody* checkSkin = nullptr;
  // The wire that ExtendLyingEdges lays down can run past the faces found so far, so it is laid on
  // a skin requested with neighbours and not on the skin itself.
  dualTool.GetMinimalSkinWithNeighbour(skin->GetAllCells(2), checkSkin);
  if (checkSkin) AddGarbageBody(checkSkin, "Dual Check Skin Body");
  // 6.
  QRVListPtrQRVCell seeds;
  // ExtendLyingEdges works in the carried shape, so the keep-side edges of the master shape are
  // replaced by their images. An edge with two images gives two seeds, and one without an image
  // gives none.
  for (QRVCell* edge : keepEdges) {
    QRVListPtrQRVCell found;
    FindNewCell(journal.get(), QRVTypeCode::Edge, edge, found);
    for (QRVCell* image : found) AppendOnce(seeds, image);
  }
  QRVListPtrQRVCell borders;
  QRVListPtrQRVFace extraFaces, neighbours;
  // The start list is empty, so the first round inside records no neighbour faces. If the check
  // skin is missing the call fails with its outputs still empty, and the steps below go on without
  // free borders.
  ExtendLyingEdges(transformed, checkSkin, {}, seeds, borders, extraFaces, neighbours);
  // 7.
  RemoveDuplicates(extraFaces);
  const QRVListPtrQRVCell skinFaces = skin->GetAllCells(2);
  // Only faces that the skin lacks justify a new skin: with skin faces {A, B} and extra faces {B,
  // C}, just C remains and the skin is rebuilt from A, B and C.
  for (int i = extraFaces.Size(); i >= 1; --i)
    if (skinFaces.Contains(extraFaces[i])) extraFaces.RemovePosition(i);
  if (!extraFaces.IsEmpty()) {
    AddGarbageBody(skin, "Shorter Dual Skin Body");
    QRVListPtrQRVCell faces = skinFaces;
    for (QRVFace* face : extraFaces) faces.Append(face);
    skin = nullptr;
    dualTool.GetMinimalSkinWithNeighbour(faces, skin);
    // The shells noted in the lying edges were taken from the shorter skin. Setting this flag
    // makes step 10.1 look them up again in the new one.
    ambiguous = 1;
  }
  if (!skin) {
    DeleteLyingEdges(lyingEdges);
    return E_FAIL;
  }
  // 8.
  if (_simplifyMode != QRVSmNoSimplify) {
    QRVListPtrQRVFace faces;
    QRVListPtrQRVSurface surfaces;
    // Each domain was carried by its own map and can have its own reference face, so surfaces are
    // aligned domain by domain. TransformMasterShape fills both lists in step, so domains[i] and
    // images[i] belong together. The faces found in the images are then changed in the assembled
    // body, which therefore has to contain those same faces.
    if (domains.IsEmpty()) {
      AlignSurfaces(_masterShapeBody, transformed, masterFaces, neighbours, faces, surfaces);
    } else {
      for (int i = 1; i <= domains.Size() && i <= images.Size(); ++i) {
        QRVListPtrQRVFace someFaces;
        QRVListPtrQRVSurface someSurfaces;
        AlignSurfaces(domains[i], images[i], masterFaces, neighbours, someFaces, someSurfaces);
        faces.Append(someFaces);
        surfaces.Append(someSurfaces);
      }
    }
    if (!faces.IsEmpty()) {
      QRVListPtrQRVFace changed;
      QRVBody* result = nullptr;
      // Takes the same journal, so edges can still be traced after the faces change surface. When
      // no result comes back, the carried shape goes into the merge as it is.
      ChangeSurfaces(transformed, journal.get(), faces, surfaces, changed, result);
      if (result) {
        AddGarbageBody(result, "Change Surface Body");
        transformed = result;
      }
    }
  }
  // 9.
  for (QRVCell* border : borders) AppendOnce(keepEdges, border);
  QRVListPtrQRVCell mergeEdges;
  for (QRVCell* edge : keepEdges) {
    QRVListPtrQRVCell found;
    FindNewCell(journal.get(), QRVTypeCode::Edge, edge, found);
    // A border that the surface change left alone has no image in the journal and stands for
    // itself. A master edge without an image does not belong to the carried shape and is left out
    // of the merge.
    if (found.IsEmpty() && edge->BelongsTo(transformed)) found.Append(edge);
    for (QRVCell* image : found) AppendOnce(mergeEdges, image);
  }
  QRVBody* merged = nullptr;
  MergeBodies(data, transformed, skin, mergeEdges, merged);
  // 10.
  if (merged) {
    // 10.1: the lying-on edges' images, with their shells in the skin when the skin was widened.
    for (LyingEdge* lying : lyingEdges) {
      if (!lying || !lying->edge) continue;
      QRVListPtrQRVCell found;
      FindNewCell(journal.get(), QRVTypeCode::Edge, lying->edge, found);
      const int masterSign = OrientationOf(_masterShapeBody, lying->edge);
      for (QRVCell* image : found) {
        auto* edge = dynamic_cast<QRVEdge*>(image);
        if (!edge) continue;
        // Either a master face had several duals, or the skin was replaced in step 7. The shell is
        // then taken from the first skin face that the merged edge really lies on.
        if (ambiguous) {
          QRVListPtrQRVFace under = TopBottomFacesLyingOn(skin, edge);
          if (!under.IsEmpty())
            if (auto* shell = dynamic_cast<QRVShell*>(under[1]->GetDomain(skin))) lying->shell = shell;
        }
        // The side is relative to the edge's direction, so it flips when the direction changes
        // between the master and the merged shape. With side 1, orientations 1 in the master and
        // -1 in the merged shape give -1; if both are -1 the signs cancel and the side stays 1.
        cuttingEdges.Append(
            new QRVSmCuttingEdge(edge, OrientationOf(merged, edge) * masterSign * lying->side, lying->shell));
      }
    }
    // 10.2: the free borders take the side of the cutting edge they meet.
    bool took = true;
    // Sides spread along a chain of borders, one link per pass. If b1 meets a cutting edge and b2
    // meets only b1, the first pass places b1 and the second b2. The loop stops when a pass places
    // nothing, so a border with no link to a cutting edge cannot keep it running.
    while (took && !borders.IsEmpty()) {
      took = false;
      // Fixed before the pass, so cutting edges added during the pass are not consulted until the
      // next one.
      const int known = cuttingEdges.Size();
      for (int w = borders.Size(); w >= 1; --w) {
        QRVListPtrQRVCell found;
        FindNewCell(journal.get(), QRVTypeCode::Edge, borders[w], found);
        // As for the merge edges, a border without an image in the journal is used as it stands.
        auto* edge = found.IsEmpty() ? dynamic_cast<QRVEdge*>(borders[w]) : dynamic_cast<QRVEdge*>(found[1]);
        if (!edge) continue;
        // Gathers the cells of the merged shape that meet at either end of the border. A cutting
        // edge among them is the one to copy from.
        QRVListPtrQRVCell around;
        for (const int end : {QRVEdge::Start, QRVEdge::End})
          if (QRVVertex* vertex = edge->GetVertex(end))
            for (const QRVCellAbove& above : vertex->GetCellsAbove(merged))
              if (above.cell) AppendOnce(around, above.cell);
        QRVSmCuttingEdge* met = nullptr;
        for (int c = 1; c <= known && !met; ++c)
          if (cuttingEdges[c] && around.Contains(cuttingEdges[c]->GetEdge())) met = cuttingEdges[c];
        if (!met) continue;
        // The neighbour's side is first made independent of its direction, then expressed in the
        // border's direction. A neighbour with orientation 1 and side 1 gives a border of
        // orientation -1 the side -1. The border also takes over the neighbour's shell.
        const int side = OrientationOf(merged, edge) * OrientationOf(merged, met->GetEdge()) * met->GetSide();
        cuttingEdges.Append(new QRVSmCuttingEdge(edge, side, met->GetShell()));
        // Just the borders placed here go into cutEdges. The run uses that list to look for the
        // planar skin faces they lie on.
        AppendOnce(cutEdges, edge);
        borders.RemovePosition(w);
        took = true;
      }
    }
    // The carried edges are still edges of the master shape, while MergeCarriedStrips needs them
    // in the merged shape. Images that are not part of that body are dropped.
    for (QRVCell* edge : carried) {
      QRVListPtrQRVCell found;
      FindNewCell(journal.get(), QRVTypeCode::Edge, edge, found);
      for (QRVCell* image : found)
        if (image->BelongsTo(merged)) AppendOnce(carriedEdges, image);
    }
    // Ownership passes to the outer journal, and only when the merge succeeded; otherwise the
    // unique_ptr deletes the journal. After release() journal.get() is null, so any FindNewCell on
    // this journal must come before this line.
    if (outerJournal) outerJournal->InsertJournal(journal.release());
  }
  // The skin is handed back even when the merge failed, so the run can register it as garbage; the
  // null shape is what stops the run.
  dualShape = merged;
  dualSkin = skin;
  // 11.
  DeleteLyingEdges(lyingEdges);
  return merged ? S_OK : E_FAIL;
}

HRESULT QRVSmCXFoldUnfoldDualOperator::TransformMasterShape(QRVTopData& topData, QRVListPtrQRVBody& domains,
                                                            QRVListPtrQRVBody& images,
                                                            QRVBody*& transformed) {
  domains.RemoveAll();
  images.RemoveAll();
  transformed = nullptr;
  // 1, 4.
  if (!_masterShapeBody || !GetFactory()) return E_FAIL;
  const QRVList<QRVDomain*> all = _masterShapeBody->GetDomains();
  if (all.IsEmpty()) return E_FAIL;

  // One body carried by the map its faces share; null on failure.
  auto carry = [&](QRVBody* body) -> QRVBody* {
    // Answers null when the faces share no single analytic map. Otherwise it brings a reference
    // that this lambda must give up, hence the Release at the end, after the image has been
    // fetched.
    QRVIMapTransformation* map = GetCommonTransformation(body->GetAllCells(2));
    if (!map) return nullptr;
    map->SetInputBody(body);
    QRVBody* image = nullptr;
    const HRESULT status = map->Run(&topData, FoldToUnfold, 10, 0);
    if (status >= 0) image = map->GetImage();
    map->Clean();
    map->Release();
    return image;
  };

  // 3.
  if (all.Size() == 1) {
    // The domains and images lists stay empty here, which ComputeDualShape reads as "treat the
    // shape as one body".
    transformed = carry(_masterShapeBody);
    return transformed ? S_OK : E_FAIL;
  }
  // 2.
  QRVBody* assembled = GetFactory()->CreateBody();
  // The domains may have moved differently, and a lookup over the whole shape would then find
  // several maps and give none. Wrapping each domain in a body of its own lets it use its own map.
  for (QRVDomain* domain : all) {
    if (!domain) continue;
    QRVBody* single = GetFactory()->CreateBody();
    single->AddDomain(*domain);
    domains.Append(single);
    QRVBody* image = carry(single);
    // One domain that cannot be carried fails the whole shape. The pieces made so far are already
    // in the caller's lists, but the assembled body is not, so it is registered here.
    if (!image) {
      AddGarbageBody(assembled, "Dual Transformed Shape Body");
      return E_FAIL;
    }
    images.Append(image);
    AppendDomains(assembled, image);
  }
  transformed = assembled;
  return S_OK;
}

// Each entry collected from the faces counts as one reference. For three faces sharing one map,
// the list holds it three times: two references are released and one goes to the caller.
QRVIMapTransformation* QRVSmCXFoldUnfoldDualOperator::GetCommonTransformation(
    const QRVListPtrQRVCell& faces) const {
  const QRVIMapFactory_var mapFactory = CreateMapFactory();
  if (!mapFactory) return nullptr;
  QRVListPtrQRVIMapTransformation collected;
  for (QRVCell* face : faces) {
    QRVListPtrQRVIMapTransformation maps;
    QRVSmFoldUnfoldParamFace::GetTransformationsOnFace(mapFactory.Get(), face, maps);
    collected.Append(maps);
  }
  QRVIMapTransformation* last = collected.IsEmpty() ? nullptr : collected[collected.Size()];
  // Maps are compared by pointer with the last one collected. A face without a map adds no entry
  // and does not prevent a common answer, but two different maps on the same face do.
  bool same = last != nullptr;
  for (int i = collected.Size(); i >= 1 && same; --i)
    if (collected[i] && collected[i] != last) same = false;
  // The type must be asked before the loop below, which may drop the last reference to the map.
  QRVIMapTransformation* answer = same && last->IsKindOf(QRVMapAnalyticType) ? last : nullptr;
  bool kept = false;
  for (QRVIMapTransformation* map : collected) {
    if (!map) continue;
    if (map == answer && !kept) {
      kept = true;
      continue;
    }
    map->Release();
  }
  return answer;
}

// Splits the keep-side edges by whether the table gives them a dual cell, finds cells for those
// without, then builds the skin from all the dual cells gathered. The returned lying edges are
// fresh copies, each with a shell of that skin.
HRESULT QRVSmCXFoldUnfoldDualOperator::ComputeDualSkin(QRVKBWJournalList* journal, LyingEdges& lyingEdges,
                                                       unsigned char& ambiguous,
                                                       QRVListPtrQRVFace& masterFaces,
                                                       QRVListPtrQRVCell& keepEdges,
                                                       QRVListPtrQRVCell& carriedEdges, QRVBody*& skin) {
  lyingEdges.RemoveAll();
  ambiguous = 0;
  masterFaces.RemoveAll();
  keepEdges.RemoveAll();
  carriedEdges.RemoveAll();
  skin = nullptr;
  if (!_masterShapeBody || !_manager) return E_FAIL;
  // 1.
  LyingEdges withDual, withoutDual;
  QRVListPtrQRVCell duals;
  for (QRVCell* cell : _masterShapeBody->GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    int side = 0;
    // An edge whose side attribute cannot be read is not a keep-side edge for this run and is
    // passed over.
    if (!edge || FAILED(QRVSmKeepSideUtilities(QRVGeometry_var(edge)).GetIntegerAttribute(side))) continue;
    keepEdges.Append(edge);
    QRVListPtrQRVCell edgeDuals;
    for (QRVFace* face : TopBottomFacesLyingOn(GetMasterVolumeBody(), edge)) {
      masterFaces.Append(face);
      const QRVListPtrQRVCell faceDuals = _manager->GetDualCells(face);
      // With several duals the first one taken below need not be the cell under the edge, so the
      // shell has to be confirmed later on the merged shape.
      if (faceDuals.Size() > 1) ambiguous = 1;
      edgeDuals.Append(faceDuals);
    }
    RemoveDuplicates(edgeDuals);
    // The object goes into exactly one of the two lists, as their ownership requires. Only the
    // first dual is stored, but the whole set goes into duals, so the skin covers the others too.
    auto* lying = new LyingEdge{edge, edgeDuals.IsEmpty() ? nullptr : edgeDuals[1], side, nullptr};
    (lying->dualCell ? withDual : withoutDual).Append(lying);
    duals.Append(edgeDuals);
  }
  RemoveDuplicates(masterFaces);
  RemoveDuplicates(duals);
  // Taken now because step 2 empties withoutDual and may give these edges a dual cell, after which
  // they could no longer be told apart.
  for (const LyingEdge* lying : withoutDual) carriedEdges.Append(lying->edge);
  // 2.
  const bool someWithout = !withoutDual.IsEmpty();
  if (someWithout) {
    // Limits the donors below to edges whose dual cell came from the table; edges that borrowed
    // one are appended past this count.
    const int known = withDual.Size();
    LyingEdges unresolved;
    for (QRVCell* face : _masterShapeBody->GetAllCells(2)) {
      // An edge without a dual borrows the cell of another edge on the same loop. If e1 has dual F
      // and e2 on its loop has none, e2 gets F as well. A loop with no donor sends its edges to
      // ResolveLyingEdges.
      for (QRVDomain* loop : face->GetBoundingDomains()) {
        if (withoutDual.IsEmpty()) break;
        if (!loop) continue;
        LyingEdges moved;
        for (int i = withoutDual.Size(); i >= 1; --i)
          if (loop->Contains(withoutDual[i]->edge)) {
            moved.Append(withoutDual[i]);
            // Moved and not copied, so an edge that lies on the loops of two faces is handled once
            // and has one owner.
            withoutDual.RemovePosition(i);
          }
        if (moved.IsEmpty()) continue;
        QRVCell* dual = nullptr;
        for (int i = 1; i <= known && !dual; ++i)
          if (loop->Contains(withDual[i]->edge)) dual = withDual[i]->dualCell;
        if (dual) {
          for (LyingEdge* lying : moved) lying->dualCell = dual;
          withDual.Append(moved);
        } else {
          unresolved.Append(moved);
        }
      }
    }
    // Fills dualCell in the objects themselves and adds the faces found to duals, so it must run
    // before the skin is built from that list.
    ResolveLyingEdges(journal, unresolved, duals);
    // Edges that stayed unresolved are appended too: step 4 skips those without a dual cell, and
    // DeleteLyingEdges(withDual) then frees them with the rest.
    withDual.Append(unresolved);
    // Edges on no loop of a face of the shape stay without dual cell.
    withDual.Append(withoutDual);
    withoutDual.RemoveAll();
  }
  // 3.
  QRVSmBody dualTool(_dualVolumeBody, GetSoftwareConfiguration());
  if (_dualVolumeBody && !duals.IsEmpty()) {
    if (someWithout)
      dualTool.GetMinimalSkinWithNeighbour(duals, skin);
    else
      dualTool.GetMinimalSkin(duals, skin);
  }
  // 4.
  if (skin)
    for (LyingEdge* lying : withDual) {
      if (!lying->dualCell) continue;
      // A dual cell that has no shell in this skin leaves its edge out of the answer. The copy is
      // needed because the originals are deleted just below.
      if (auto* shell = dynamic_cast<QRVShell*>(lying->dualCell->GetDomain(skin))) {
        lying->shell = shell;
        lyingEdges.Append(new LyingEdge(*lying));
      }
    }
  DeleteLyingEdges(withDual);
  return skin ? S_OK : E_FAIL;
}

HRESULT QRVSmCXFoldUnfoldDualOperator::ResolveLyingEdges(QRVKBWJournalList* journal, LyingEdges& unresolved,
                                                         QRVListPtrQRVCell& duals) {
  // 1.
  if (unresolved.IsEmpty() || !_dualVolumeBody || !GetFactory()) return S_OK;
  // 2.
  const QRVSmFaceType wanted = duals.IsEmpty() ? QRVSmNoFaceType : FaceTypeOf(duals[1]);
  QRVListPtrQRVCell fullFaces;
  for (QRVCell* face : _dualVolumeBody->GetAllCells(2)) {
    const QRVSmFaceType type = FaceTypeOf(face);
    if (wanted == QRVSmNoFaceType ? IsTopOrBottom(face) : type == wanted) fullFaces.Append(face);
  }
  QRVSmBody dualTool(_dualVolumeBody, GetSoftwareConfiguration());
  QRVBody* fullSkin = nullptr;
  dualTool.GetMinimalSkin(fullFaces, fullSkin);
  if (!fullSkin) return E_FAIL;
  AddGarbageBody(fullSkin, "Dual Full Skin Body");
  // 3.
  for (LyingEdge* lying : unresolved) {
    QRVListPtrQRVCell found;
    FindNewCell(journal, QRVTypeCode::Edge, lying->edge, found);
    QRVCell* image = found.IsEmpty() ? nullptr : found[1];
    // The edge is laid down in the dual view, so it needs its image in the carried shape. An edge
    // that fails here or at a later step of this loop keeps a null dual cell.
    if (!image) continue;
    QRVBody* wire = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), {image}, {1}, wire);
    if (!wire) continue;
    AddGarbageBody(wire, "Body To Lying");
    // No journal is passed, so these trial projections leave no orders that could disturb the
    // later tracing of edges.
    QRVTopData plain(GetSoftwareConfiguration(), nullptr);
    QRVBody* laid = nullptr;
    unsigned char analysis = 0;
    LayDownWire(wire, fullSkin, plain, &laid, analysis);
    if (!laid) continue;
    AddGarbageBody(laid, "Lying Body");
    const QRVListPtrQRVFace under = TopBottomFacesLyingOn(fullSkin, laid->GetAllCells(1));
    if (under.IsEmpty()) continue;
    // One face is enough to find the shell, but an edge can cross several, so the whole set goes
    // into duals for the skin to cover.
    lying->dualCell = under[1];
    for (QRVFace* face : under) duals.Append(face);
  }
  RemoveDuplicates(duals);
  return S_OK;
}

// Works in rounds: it lays the seeds and the borders known so far on the check skin, looks for
// free borders at the ends of the laid wire, and starts again with the longer wire. Borders come
// from the finite set of edges of the carried shape, so the rounds come to an end. The last round
// turns the borders into extra skin faces.
HRESULT QRVSmCXFoldUnfoldDualOperator::ExtendLyingEdges(QRVBody* transformed, QRVBody* checkSkin,
                                                        const QRVListPtrQRVCell& startCells,
                                                        const QRVListPtrQRVCell& seeds,
                                                        QRVListPtrQRVCell& borders,
                                                        QRVListPtrQRVFace& extraFaces,
                                                        QRVListPtrQRVFace& neighbours) {
  if (!transformed || !checkSkin) return E_FAIL;
  QRVListPtrQRVCell start = startCells;
  for (;;) {
    // 1.
    std::unique_ptr<QRVKBWJournalList> j2(CreateJournal());
    QRVTopData t2(GetSoftwareConfiguration(), j2.get());
    QRVListPtrQRVCell wireEdges = seeds;
    for (QRVCell* border : borders) AppendOnce(wireEdges, border);
    QRVBody* wire = nullptr;
    QRVSmBody(transformed, GetSoftwareConfiguration()).CreateOrientedBody(wireEdges, wire);
    if (!wire) return E_FAIL;
    AddGarbageBody(wire, "Dual Body To Lying");
    QRVBody* laid = nullptr;
    unsigned char analysis = 0;
    LayDownWire(wire, checkSkin, t2, &laid, analysis);
    if (!laid) return E_FAIL;
    AddGarbageBody(laid, "Lying On Body");
    // 2.
    const int before = borders.Size();
    QRVListPtrQRVFace collected;
    for (QRVDomain* domain : laid->GetDomains()) {
      if (!domain || domain->GetDimension() != 1) continue;
      QRVListPtrQRVCell ends;
      // A vertex that is a border of the laid body is an open end, the place where the wire could
      // go on.
      for (QRVCell* vertex : domain->GetAllCells(0))
        if (vertex->IsBorder(laid)) ends.Append(vertex);
      for (QRVCell* cell : ends) {
        QRVListPtrQRVFace faces;
        CollectAtExtremity(j2.get(), static_cast<QRVVertex*>(cell), transformed, start, seeds, borders,
                           neighbours, faces);
        for (QRVFace* face : faces) collected.Append(face);
      }
    }
    // Done before the sizes are compared, so that just a truly new border starts another round.
    RemoveDuplicates(borders);
    // 3.
    if (borders.Size() > before) {
      // The faces found at these ends become the start cells of the next round, where they decide
      // whether a neighbour face is recorded.
      start = AsCells(collected);
      continue;
    }
    // 4.
    QRVListPtrQRVCell borderImages, seedImages;
    for (QRVCell* border : borders) {
      QRVListPtrQRVCell found;
      FindNewCell(j2.get(), QRVTypeCode::Edge, border, found);
      borderImages.Append(found);
    }
    for (QRVCell* seed : seeds) {
      QRVListPtrQRVCell found;
      FindNewCell(j2.get(), QRVTypeCode::Edge, seed, found);
      seedImages.Append(found);
    }
    for (QRVFace* face : TopBottomFacesLyingOn(_dualVolumeBody, borderImages)) AppendOnce(extraFaces, face);
    // Leaves the faces that the borders alone reach: borders over {P, Q} and seeds over {P} give
    // Q.
    for (QRVFace* face : TopBottomFacesLyingOn(_dualVolumeBody, seedImages)) extraFaces.RemoveValue(face);
    return S_OK;
  }
}

HRESULT QRVSmCXFoldUnfoldDualOperator::CollectAtExtremity(
    QRVKBWJournalList* journal, QRVVertex* vertex, QRVBody* transformed, const QRVListPtrQRVCell& startCells,
    const QRVListPtrQRVCell& seeds, QRVListPtrQRVCell& borders, QRVListPtrQRVFace& neighbours,
    QRVListPtrQRVFace& faces) {
  faces.RemoveAll();
  // 1.
  QRVCell* origin = nullptr;
  // The vertex belongs to the laid wire; its origin is the vertex of the carried shape, whose
  // edges are the candidates for continuing.
  FindFirstCell(journal, QRVTypeCode::Vertex, vertex, origin);
  if (!origin) return E_FAIL;
  QRVListPtrQRVCell candidates;
  for (const QRVCellAbove& above : origin->GetCellsAbove(transformed))
    if (above.cell) AppendOnce(candidates, above.cell);
  // 2.
  if (QRVSmLyingCell(_dualVolumeBody, vertex).IsLyingOnSide()) return S_OK;
  // 3.
  QRVListPtrQRVCell seedImages;
  for (int i = candidates.Size(); i >= 1; --i) {
    QRVCell* candidate = candidates[i];
    // A seed that ends here is not a candidate, but its laid image shows which dual faces lie
    // under this end. A border already known is simply dropped.
    if (seeds.Contains(candidate)) {
      QRVListPtrQRVCell found;
      FindNewCell(journal, QRVTypeCode::Edge, candidate, found);
      seedImages.Append(found);
      candidates.RemovePosition(i);
    } else if (borders.Contains(candidate)) {
      candidates.RemovePosition(i);
    }
  }
  faces = TopBottomFacesLyingOn(_dualVolumeBody, seedImages);
  bool touchesStart = false;
  for (QRVFace* face : faces) touchesStart = touchesStart || startCells.Contains(face);
  for (QRVCell* candidate : candidates) {
    const QRVList<QRVCellAbove> above = candidate->GetCellsAbove(transformed);
    // One cell above means a free border of the carried shape; an edge shared by two faces has two
    // and is passed over.
    if (above.Size() != 1) continue;
    borders.Append(candidate);
    // The face behind the new border counts as a neighbour only when this end rests on a start
    // cell. AlignSurfaces treats such faces differently from the others.
    if (touchesStart)
      if (auto* face = dynamic_cast<QRVFace*>(above[1].cell)) AppendOnce(neighbours, face);
  }
  return S_OK;
}

HRESULT QRVSmCXFoldUnfoldDualOperator::AlignSurfaces(QRVBody* body, QRVBody* transformed,
                                                     const QRVListPtrQRVFace& masterFaces,
                                                     const QRVListPtrQRVFace& neighbours,
                                                     QRVListPtrQRVFace& faces,
                                                     QRVListPtrQRVSurface& surfaces) const {
  faces.RemoveAll();
  surfaces.RemoveAll();
  if (!body || !transformed || !_manager) return E_FAIL;
  // 1.
  QRVFace* reference = nullptr;
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVZLPFoldUnfoldRemoveData* data = QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(face);
    if (!data) continue;
    reference = data->GetFoldedRefFace();
    // The data object is this method's to delete; the reference face read from it is used
    // afterwards.
    delete data;
    if (reference) break;
  }
  // Without a recorded reference, a master face qualifies if it shares the very surface object
  // common to the body's faces. The comparison is by pointer, so an equal surface held in another
  // object does not match.
  if (!reference) {
    QRVFace* first = nullptr;
    QRVSurface* common = GetCommonCanonicalSurface(body->GetAllCells(2), 1, first);
    for (QRVFace* face : masterFaces)
      if (common && face && face->GetSurface() == common) {
        reference = face;
        break;
      }
  }
  if (!reference) return E_FAIL;
  // 2.
  QRVSurface* dualSurface = nullptr;
  // The first dual of the reference that is a face supplies the target surface. If there is none
  // the method fails with both lists empty, and no surface is changed for this body.
  for (QRVCell* dual : _manager->GetDualCells(reference))
    if (auto* face = dynamic_cast<QRVFace*>(dual)) {
      dualSurface = face->GetSurface();
      break;
    }
  if (!dualSurface) return E_FAIL;
  // 3.
  for (QRVCell* cell : transformed->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const bool onDual = face->GetSurface() == dualSurface;
    const bool neighbour = neighbours.Contains(face);
    // There are four cases. An ordinary face off the dual surface is moved onto it, and one
    // already there needs nothing. A neighbour off the surface keeps its own, and a neighbour on
    // it gets a separate copy. Faces and surfaces are filled together because they are matched by
    // position.
    if (!onDual && !neighbour) {
      faces.Append(face);
      surfaces.Append(dualSurface);
    } else if (onDual && neighbour) {
      // A neighbour that already lies on the dual surface takes a copy of it.
      if (QRVSurface* clone = CloneSurface(dualSurface)) {
        faces.Append(face);
        surfaces.Append(clone);
      }
    }
  }
  return S_OK;
}

QRVSurface* QRVSmCXFoldUnfoldDualOperator::CloneSurface(QRVSurface* surface) const {
  if (!surface) return nullptr;
  try {
    QRVCloneManager manager(GetFactory());
    manager.Add(surface);
    manager.Run();
    return dynamic_cast<QRVSurface*>(manager.ReadImage(surface));
  } catch (const QRVException& e) {
    // A failed copy is not an error of the operator: the exception's error is flushed here and
    // null tells AlignSurfaces to leave that face alone.
    if (QRVError* error = e.Error()) error->Flush();
    return nullptr;
  }
}

HRESULT QRVSmCXFoldUnfoldDualOperator::WriteJournal(QRVKBWJournalList* trimJournal, QRVBody* dualShape,
                                                    QRVBody* dualSkin) {
  QRVKBWJournalList* target = GetJournal();
  if (!trimJournal || !dualShape || !dualSkin || !_dualVolumeBody || !target) return E_FAIL;
  // 1.
  int faceType = 0;
  // The first skin face with a known type speaks for the whole skin; the type later decides
  // between a face and its linked face.
  for (QRVCell* face : dualSkin->GetAllCells(2))
    if (const QRVSmFaceType type = FaceTypeOf(face); type != QRVSmNoFaceType) {
      faceType = static_cast<int>(type);
      break;
    }
  // 2.
  QRVListPtrQRVCell keptEdges;
  const QRVListPtrQRVCell dualEdges = _dualVolumeBody->GetAllCells(1);
  for (int i = dualEdges.Size(); i >= 1; --i) {
    // Keeps the edges that bound at least one face of the skin's type. If no type was found, every
    // edge is kept.
    bool kept = faceType == 0;
    for (const QRVCellAbove& above : dualEdges[i]->GetCellsAbove(_dualVolumeBody))
      kept = kept || static_cast<int>(FaceTypeOf(above.cell)) == faceType;
    if (kept) keptEdges.Append(dualEdges[i]);
  }
  // 3.
  const QRVListPtrQRVCell excluded = dualShape->GetAllCells(2);
  // 4.
  QRVListPtrQRVGeometry deleted, created;
  // The trim journal is given twice: the second one is walked and is replaced by a nested list on
  // recursion, while the first stays whole for the searches for images.
  TranslateJournal(target, trimJournal, trimJournal, dualSkin, faceType, excluded, keptEdges, deleted,
                   created);
  // 5.
  for (QRVGeometry* cell : deleted)
    if (!created.Contains(cell)) target->ReportDeletion(cell);
  return S_OK;
}

HRESULT QRVSmCXFoldUnfoldDualOperator::TranslateJournal(
    QRVKBWJournalList* target, QRVKBWJournalList* trimJournal, const QRVKBWJournalList* source,
    QRVBody* dualSkin, int faceType, const QRVListPtrQRVCell& excluded, const QRVListPtrQRVCell& keptEdges,
    QRVListPtrQRVGeometry& deleted, QRVListPtrQRVGeometry& created) const {
  if (!target || !source) return E_FAIL;
  for (QRVKBWJournal* entry = source->Next(); entry; entry = source->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      // Nested lists are flattened: their orders go straight into the same target, and the two
      // lists keep growing across the levels.
      TranslateJournal(target, trimJournal, nested, dualSkin, faceType, excluded, keptEdges, deleted,
                       created);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    const QRVKBWJournalInfo* sourceInfo = item->GetAssociatedInfo();
    std::unique_ptr<QRVKBWJournalInfo> info;
    if (sourceInfo) info = std::make_unique<QRVKBWJournalInfo>(sourceInfo->GetNumber());
    const QRVKBWJournal::Type type = item->GetType();
    if (type == QRVKBWJournal::Deletion) {
      for (QRVGeometry* cell : item->GetDeletedObjects()) deleted.Append(cell);
      continue;
    }
    if (type == QRVKBWJournal::Creation) {
      QRVListPtrQRVGeometry firsts;
      for (QRVGeometry* first : item->GetFirstObjs()) {
        QRVListPtrQRVGeometry translated;
        if (auto* edge = dynamic_cast<QRVEdge*>(first)) {
          TranslateCreatedEdge(edge, keptEdges, translated);
          created.Append(translated);
        } else if (auto* face = dynamic_cast<QRVFace*>(first)) {
          TranslateCreatedFace(trimJournal, face, dualSkin, faceType,
                               sourceInfo ? sourceInfo->GetNumber() : 0, translated);
          // Without simplification the origins found are faces that have no image in the trim
          // journal, so the trim may list them as deleted. Putting them in created stops a second,
          // contradictory report.
          if (_simplifyMode == QRVSmNoSimplify) created.Append(translated);
        }
        for (QRVGeometry* cell : translated) AppendOnce(firsts, cell);
      }
      // The number of origins decides the order: none is a creation, one a modification, two or
      // more a merge.
      const QRVKBWJournal::Type reported = firsts.IsEmpty()     ? QRVKBWJournal::Creation
                                           : firsts.Size() == 1 ? QRVKBWJournal::Modification
                                                                : QRVKBWJournal::Merge;
      target->Report(reported, firsts, item->GetLastObjs(), info.get());
      continue;
    }
    QRVListPtrQRVGeometry firsts;
    for (QRVGeometry* first : item->GetFirstObjs())
      if (!excluded.Contains(dynamic_cast<QRVCell*>(first))) firsts.Append(first);
    if (firsts.IsEmpty()) continue;
    // Filtering can leave a merge with a single origin: a merge of face A with a face of the dual
    // shape becomes a modification of A.
    const QRVKBWJournal::Type reported =
        type == QRVKBWJournal::Merge && firsts.Size() == 1 ? QRVKBWJournal::Modification : type;
    target->Report(reported, firsts, item->GetLastObjs(), info.get());
  }
  return S_OK;
}

void QRVSmCXFoldUnfoldDualOperator::TranslateCreatedFace(QRVKBWJournalList* trimJournal, QRVFace* face,
                                                         QRVBody* dualSkin, int faceType, int infoNumber,
                                                         QRVListPtrQRVGeometry& faces) const {
  faces.RemoveAll();
  if (!face || !dualSkin) return;
  const QRVListPtrQRVFace under = TopBottomFacesLyingOn(dualSkin, face->GetAllCells(1));
  for (QRVFace* h : under) {
    QRVListPtrQRVCell images;
    FindNewCell(trimJournal, QRVTypeCode::Face, h, images);
    const bool hasImage = !images.IsEmpty();
    // In the simplifying modes only skin faces that have an image count as origins; with
    // QRVSmNoSimplify only those without one do.
    if ((_simplifyMode != QRVSmNoSimplify) != hasImage) continue;
    // Chooses between the skin face and the one linked to it. Number 2 with type 1 takes the
    // linked face, and so does number 0 with type 2; number 0 with type 1 keeps the skin face
    // itself.
    const bool linked = (infoNumber >= 2 && faceType == 1) || (infoNumber <= 1 && faceType != 1);
    if (linked) {
      QRVFace* other = nullptr;
      QRVSmExtractTools::GetLinkedFace(h, other);
      AppendOnce(faces, other);
    } else {
      AppendOnce(faces, h);
    }
  }
}

void QRVSmCXFoldUnfoldDualOperator::TranslateCreatedEdge(QRVEdge* edge, const QRVListPtrQRVCell& keptEdges,
                                                         QRVListPtrQRVGeometry& faces) const {
  faces.RemoveAll();
  if (!edge) return;
  const QRVMathPoint middle = GetEdgeMidPoint(edge);
  const double r = GetResolution();
  QRVEdge* best = nullptr;
  double bestDistance = 0.0;
  for (QRVCell* cell : keptEdges) {
    auto* candidate = dynamic_cast<QRVEdge*>(cell);
    if (!candidate) continue;
    const double d = middle.SquareDistanceTo(GetEdgeMidPoint(candidate));
    // Distances are squared, so the margin is r squared: with r = 0.1 and a best of 4, a candidate
    // has to be below 3.99. Near ties therefore keep the earlier edge, whatever the rounding.
    if (!best || d < bestDistance - r * r) {
      best = candidate;
      bestDistance = d;
    }
  }
  if (!best) return;
  QRVListPtrQRVFace topBottom, others;
  // The origins are the faces beside the nearest edge that are not top or bottom. With no kept
  // edge the list stays empty, and the order is reported as a plain creation.
  QRVSmBody(_dualVolumeBody, GetSoftwareConfiguration()).GetBoundingFaces(best, topBottom, others);
  for (QRVFace* face : others) faces.Append(face);
}

// Without an edge or a curve the answer is the origin point, so callers need no test of their own.
QRVMathPoint QRVSmCXFoldUnfoldDualOperator::GetEdgeMidPoint(QRVEdge* edge) {
  if (!edge) return QRVMathPoint(0, 0, 0);
  QRVEdgeCurve* curve = edge->GetEdgeCurve();
  if (!curve || !curve->GetCurve()) return QRVMathPoint(0, 0, 0);
  const double start = edge->GetParam(QRVEdge::Start), end = edge->GetParam(QRVEdge::End);
  // The middle is taken in the parameter, not in length: parameters 2 and 6 are evaluated at 4.
  // Both sides of the comparison in TranslateCreatedEdge use this same rule.
  return curve->Eval(QRVCrvParam(0.5 * (start + end)));
}

// The faces the trim made from the shape, and beside them across the carried edges the faces of the part
// beyond that were planar when folded: on the skins, those on which a carried edge lies, and their linked
// faces; at the ends, the untyped faces beside the made ones that meet those.
HRESULT QRVSmCXFoldUnfoldDualOperator::MergeCarriedStrips(QRVKBWJournalList* trimJournal, QRVBody* dualShape,
                                                          const QRVListPtrQRVCell& carriedEdges,
                                                          QRVBody* volume, QRVBody*& merged) {
  merged = nullptr;
  // Returning 0 with merged null tells the run to keep the volume it has.
  if (!trimJournal || !dualShape || !volume || carriedEdges.IsEmpty()) return 0;
  // The edges are taken as well as the faces, so that faces of the volume that come from an edge
  // of the shape also count as made.
  const QRVListPtrQRVCell shapeFaces = dualShape->GetAllCells(2), shapeEdges = dualShape->GetAllCells(1);
  QRVListPtrQRVCell made;
  for (QRVCell* face : volume->GetAllCells(2))
    if (ComesFrom(trimJournal, face,
                  [&](QRVCell* cell) { return shapeFaces.Contains(cell) || shapeEdges.Contains(cell); }))
      made.Append(face);
  // Follows the face back through the trim journal and asks the table whether one of its origins
  // was planar in the master.
  const auto wasPlanar = [&](QRVCell* face) {
    return ComesFrom(trimJournal, face, [&](QRVCell* cell) { return IsMasterPlanar(cell) != 0; });
  };
  QRVListPtrQRVFace lying;
  GetFacesLyingOn(volume, carriedEdges, lying);
  QRVListPtrQRVCell carried;
  for (QRVFace* face : lying) {
    // The part beyond the strip must be a top or bottom face that the trim did not make from the
    // shape and that was planar in the master. Its linked face on the other skin joins it, so both
    // skins are merged alike.
    if (made.Contains(face) || !IsTopOrBottom(face) || !wasPlanar(face)) continue;
    AppendOnce(carried, face);
    if (QRVFace* linked = GetFavoriteLinkedFace(face)) AppendOnce(carried, linked);
  }
  // Marks where the skin faces end in carried. The end faces appended below lie past this mark, so
  // they cannot draw in further faces through one another.
  const int skins = carried.Size();
  for (QRVCell* face : made)
    for (QRVCell* next : face->GetNeighbours(volume)) {
      // An end face qualifies when it is beside a made face, is neither top nor bottom, and also
      // touches one of the carried skin faces.
      if (made.Contains(next) || IsTopOrBottom(next) || carried.Contains(next)) continue;
      bool meets = false;
      for (int i = 1; i <= skins && !meets; ++i) meets = next->GetNeighbours(volume).Contains(carried[i]);
      if (meets) carried.Append(next);
    }
  // A keep-side edge whose skin faces only lack their entries in the table is among the carried edges,
  // though it lies on the wall: nothing planar in the master lies beside it, nothing is merged, and the
  // strips stay as the pattern has them.
  return MergeStrips(trimJournal, volume, made, carried, merged);
}
