// The transfo face learns its bend on the skin: which side of the bend stays and which moves, the skin
// faces beside each side, the faces the move side carries along, and the maps of the bend.
#include <cmath>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTransfoFaceTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

using namespace QRVSmTransfoFaceTools;

namespace {

// Membership is tested against the growing list, so a cell repeated inside the added list enters
// once and the order of first appearance is kept: {A, B} with {B, C, C} becomes {A, B, C}.
void AppendNew(QRVListPtrQRVCell& list, const QRVListPtrQRVCell& added) {
  for (QRVCell* cell : added)
    if (!list.Contains(cell)) list.Append(cell);
}

// The level from which the loop splits give the pairs of additional transformations.
constexpr short pairsLevel = 183;

// Whether the face lies on a surface of revolution about another axis than the bend's: the skin of another
// bend, met across this bend's arc where the two strips' skins cross at a flat joint. It goes flat with its
// own bend; carried by this one's, it would be rolled about an axis it does not turn about and stand off
// the flat pattern.
bool OnAnotherBendsSkin(QRVFace& face, QRVFace& bend, QRVSoftwareConfiguration* configuration, double length,
                        double angle) {
  // A face on the very same surface object belongs to this bend, which settles the answer before
  // any axis is computed.
  if (face.GetSurface() == bend.GetSurface()) return false;
  QRVSmRevolFace other(&face, configuration), own(&bend, configuration);
  if (!other.IsRevolSurface() || !own.IsRevolSurface()) return false;
  QRVMathPoint origin, ownOrigin, onOwnAxis;
  QRVMathVector first, second, direction, ownDirection;
  // When an axis cannot be read the answer is false, so the caller keeps the face as an ordinary
  // side face. The directions first and second are not used afterwards, so both calls may write to
  // them.
  if (FAILED(other.GetRevolAxis(origin, first, second, direction)) ||
      FAILED(own.GetRevolAxis(ownOrigin, first, second, ownDirection)) ||
      FAILED(own.GetProjectedPointOnAxis(origin, onOwnAxis)))
    return false;
  // Dividing by the norms makes the cosine independent of the lengths of the direction vectors,
  // and a zero vector is caught before the division.
  const double norms = direction.Norm() * ownDirection.Norm();
  if (norms <= 0) return false;
  const double cosine = direction * ownDirection / norms;
  // 1 - cosine² is the squared sine of the angle between the axes, so axes pointing opposite ways
  // still count as parallel. Parallel axes also need the distance test: with axes 10 apart the
  // sine is 0, but the other origin lies 10 from its projection on the bend's axis, so the answer
  // is true. An origin merely shifted along the same axis gives distance 0 and false.
  return 1 - cosine * cosine > angle * angle || origin.DistanceTo(onOwnAxis) > length;
}

}  // namespace

// Does nothing unless the transfo removes faces. The two current-cell lists filled at the end are
// what ComputeRemoveFaceSplit later takes as its extra faces and its fixed cells, so this has to
// run before the split for such a bend. The code of GetTransformTopology is returned after the
// lists have been converted, even when it is a failure.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeTransformTopology(QRVKBWJournalList* journal,
                                                             const QRVListPtrQRVSmFoldUnfoldParamFace& others,
                                                             const QRVListPtrQRVCell& facesToTransform,
                                                             QRVBody* body, QRVCell* face,
                                                             QRVListPtrQRVSmFoldUnfoldParamFace& found) {
  if (!IsRemoveFaceTransfo()) return S_OK;
  QRVListPtrQRVCell edges, local;
  QRVList<short> orientations;
  _removeTopologyCells.RemoveAll();
  QRVFace* theFace = face && face->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(face) : nullptr;
  const HRESULT result = GetTransformTopology(body, theFace, others, facesToTransform, edges, orientations,
                                              local, _removeTopologyCells, found);
  _removeTopologyCells.RemoveDuplicates();
  local.RemoveDuplicates();
  CurrentCellsOrCopy(_removeTopologyCells, journal, _removeTopologyExtraCells);
  CurrentCellsOrCopy(local, journal, _removeTopologyCurrentCells);
  return result;
}

// The order of the steps matters. The split gives the edges and cells of both sides, the side
// planes are computed from those edges, and the swap then exchanges the sides as a whole. The
// neighbour lists come after the swap, so they are built from the edges of the final sides, and
// the orientations come last because they match the finished face lists position by position.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeSkinNeighborFaces(QRVBody* skinBody, QRVIMapFactory* mapFactory,
                                                             const double* thickness,
                                                             const QRVListPtrQRVCell& facesA,
                                                             const QRVListPtrQRVCell& facesB) {
  // Every list this fills starts empty, so that a second run with another reference starts afresh.
  for (QRVListPtrQRVCell* list :
       {&_moveCells, &_fixCells, &_moveSideFaces, &_fixSideFaces, &_extraFaces1, &_extraFaces2, &_extraFaces3,
        &_removeResultFaces, &_pairedSkinFaces, &_pairedOppositeFaces, &_intersectKeepCells,
        &_disconnectCells, &_removeCells})
    list->RemoveAll();
  for (QRVRawCollint* list :
       {&_moveSideOrientations, &_fixSideOrientations, &_resultOrientations, &_facesToTransformOrientations,
        &_extraFaces1Orientations, &_extraFaces2Orientations, &_extraFaces3Orientations,
        &_removeResultOrientations})
    list->RemoveAll();
  _fixEdges.RemoveAll();
  _moveEdges.RemoveAll();
  // The lists are already empty here, so a call without a skin body does not leave the side faces
  // of an earlier run behind.
  if (!skinBody) return E_FAIL;

  QRVFace* reference = GetRefFaceOnSkin();
  QRVListPtrQRVCell faces;
  GetFacesToTransformOnSkin(faces);

  QRVListPtrQRVCell fixEdges, moveEdges, sideFaces, pairFirsts, pairSeconds;
  const HRESULT split =
      ComputeSplitTopology(thickness, faces, reference, skinBody, fixEdges, _fixCells, moveEdges, _moveCells,
                           _extraFaces1, sideFaces, pairFirsts, pairSeconds, _extraFaces3);
  if (FAILED(split)) return split;
  // A face to transform is taken out of the extra faces, so that it is not carried a second time
  // under another heading.
  _extraFaces3.RemoveList(faces);
  // The edge members must be filled before the side planes are computed, because
  // ComputeSidePlanesAndImpactedFaces reads them from the object and not from its arguments.
  _fixEdges.Append(AsEdges(fixEdges));
  _moveEdges.Append(AsEdges(moveEdges));

  const HRESULT planes = ComputeSidePlanesAndImpactedFaces(skinBody, faces, _fixCells, _moveCells, sideFaces);
  if (FAILED(planes)) return planes;
  // The swap exchanges edges, planes and cells, so it needs the planes already computed, and it
  // must come before the side face lists, which it does not exchange.
  SwapSidesIfNeeded(skinBody, facesA, facesB);

  const QRVSmBody tool(skinBody, GetConfig());
  QRVShell* shell = nullptr;
  short orientation = 2;
  const HRESULT inShell = tool.GetFaceShell(GetFoldUnfoldFaceOnSkin(), shell, &orientation);
  // A missing shell is an error even when the call reports success, and then E_FAIL is returned.
  // Only the absence of the shell stops the run here, not the code alone.
  if (!shell) return FAILED(inShell) ? inShell : E_FAIL;
  _shellOrientation = orientation;

  GetNeighborFacesForSkin(_fixEdges, skinBody, _fixSideFaces);
  GetNeighborFacesForSkin(_moveEdges, skinBody, _moveSideFaces);

  const HRESULT transformation = ComputeTransformation(mapFactory, thickness);
  if (FAILED(transformation)) return transformation;

  ComputeExtraFaces(skinBody, faces, pairFirsts, pairSeconds, _extraFaces1, _extraFaces2);
  CreateAdditionalTransformations(skinBody, pairFirsts, pairSeconds);

  // The faces around those found beyond the side planes count as side faces too. They join the
  // fixed side in any case, and the move side only when it has edges, so a bend with one side
  // gains no move faces from this step.
  if (!_extraFaces2.IsEmpty()) {
    QRVListPtrQRVCell neighbours;
    GetNeighborFacesForSkin(_extraFaces2, skinBody, neighbours);
    AppendNew(_fixSideFaces, neighbours);
    if (!_moveEdges.IsEmpty()) AppendNew(_moveSideFaces, neighbours);
  }
  // The replacement by linked faces has to precede the orientation step, which looks up the faces
  // in these same lists and stores a sign at the position found.
  if (GetReverseSkinInBuild()) {
    ReplaceByLinkedFaces(_fixSideFaces);
    ReplaceByLinkedFaces(_moveSideFaces);
  }

  // Each face takes the orientation it has in the skin's shell; one walk of the shell serves the six lists.
  struct Oriented {
    const QRVListPtrQRVCell* faces;
    QRVRawCollint* orientations;
  };
  const Oriented lists[] = {
      {&_moveSideFaces, &_moveSideOrientations},  {&_fixSideFaces, &_fixSideOrientations},
      {&faces, &_facesToTransformOrientations},   {&_extraFaces3, &_extraFaces3Orientations},
      {&_extraFaces1, &_extraFaces1Orientations}, {&_extraFaces2, &_extraFaces2Orientations}};
  // Counts the entries of the six lists together, so that the walk over the shell can stop early.
  // With lists of 2, 1 and 3 faces and three empty ones, it ends once 6 signs are set.
  int expected = 0;
  for (const Oriented& list : lists) {
    *list.orientations = QRVRawCollint(std::vector<int>(list.faces->Size(), 1));
    expected += list.faces->Size();
  }
  int set = 0;
  // An entry that is not a cell of this shell is never located. The walk then runs to the end of
  // the shell, and that entry keeps the orientation 1 it was given above.
  for (int position = 1; position <= shell->GetCellCount() && set < expected; ++position) {
    short sign = 1;
    QRVCell* face = shell->GetCell(position, &sign);
    // The lists are searched independently, without stopping at the first hit, because the same
    // face can stand in more than one of them and needs its sign in each.
    for (const Oriented& list : lists) {
      // Locate gives a position counted from 1, so 0 can mean that the face is not in the list.
      const int found = list.faces->Locate(face);
      if (!found) continue;
      list.orientations->Replace(found, sign);
      ++set;
    }
  }
  return transformation;
}

// The fixed edges are those that a removed face shares with a remaining cell. The removed faces
// are the faces to transform together with the extra ones, so an edge between an extra face and
// the remaining cells also counts. Both cell lists come from ComputeTransformTopology; when they
// are empty the method still succeeds and gives no edge for lack of fixed cells.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeRemoveFaceSplit(const QRVListPtrQRVCell& facesToTransform,
                                                           QRVListPtrQRVCell& fixEdges,
                                                           QRVListPtrQRVCell& fixCells,
                                                           QRVListPtrQRVCell& extraFaces3) {
  // The faces to remove stay where they are: the whole bend is fixed to the cells that remain.
  fixCells = _removeTopologyCurrentCells;
  extraFaces3 = _removeTopologyExtraCells;
  // Works on a copy, so that the caller's list of faces to transform does not take in the extra
  // faces.
  QRVListPtrQRVCell removed = facesToTransform;
  removed.Append(extraFaces3);
  removed.RemoveDuplicates();
  fixEdges.RemoveAll();
  for (QRVCell* face : removed) {
    if (!face || face->GetTypeCode() != QRVTypeCode::Face) continue;
    QRVListPtrQRVCell common;
    GetCommonEdges(static_cast<QRVFace*>(face), fixCells, common);
    fixEdges.Append(common);
  }
  fixEdges.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransfoFace::ComputeCanonicalSplitTopology(
    const double*, QRVListPtrQRVCell& facesToTransform, QRVCell* referenceFace, QRVBody* body,
    QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) {
  // Removing faces leaves no move side. The emptied move cells are what later steps test: no move
  // plane is computed, no body is made for it, and the side of the fixed plane alone decides which
  // faces lie beyond.
  if (IsFoldUnfoldMode(RemoveFaceBit)) {
    moveEdges.RemoveAll();
    moveCells.RemoveAll();
    extraFaces1.RemoveAll();
    pairFirsts.RemoveAll();
    return ComputeRemoveFaceSplit(facesToTransform, fixEdges, fixCells, extraFaces3);
  }

  return ComputeFacesSplit(facesToTransform, referenceFace, body, fixEdges, fixCells, moveEdges, moveCells,
                           extraFaces1, sideFaces, pairFirsts, pairSeconds, extraFaces3);
}

// Each face to transform split loop by loop; the face whose loops find supports on neither side gives the
// bend its angle, and otherwise the temporary records of the faces by the sides they touch choose the
// angle faces.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeFacesSplit(
    const QRVListPtrQRVCell& facesToTransform, QRVCell* referenceFace, QRVBody* body,
    QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) {
  // The loop below only appends to these lists, so anything left in them by the caller would be
  // mixed into the new split.
  for (QRVListPtrQRVCell* list : {&fixEdges, &fixCells, &moveEdges, &moveCells, &extraFaces1, &sideFaces,
                                  &pairFirsts, &pairSeconds, &extraFaces3})
    list->RemoveAll();
  _impactedDeformFaces.RemoveAll();

  HRESULT result = E_FAIL;
  QRVCell* angleFace = nullptr;
  QRVCell* onSkin = GetFoldUnfoldFaceOnSkin();
  QRVListPtrQRVSmFoldUnfoldParamFace onlyMove, onlyFix, both;
  for (QRVCell* face : facesToTransform) {
    // The slot numbers are an agreement with ComputeFaceLoopsSplit: 0 and 1 are the edges and
    // cells of the fixed side, 2 and 3 those of the move side, 4 the faces around holes, 5 the
    // side faces, 7 the deformed faces, 8 and 9 the pairs, 10 and 11 the supports of the fixed and
    // move sides. A change of numbering has to be made in both methods.
    QRVListPtrQRVCell lists[12];
    result = ComputeFaceLoopsSplit(face, facesToTransform, referenceFace, body, lists);
    fixEdges.Append(lists[0]);
    fixCells.Append(lists[1]);
    moveEdges.Append(lists[2]);
    moveCells.Append(lists[3]);
    extraFaces1.Append(lists[4]);
    sideFaces.Append(lists[5]);
    extraFaces3.Append(lists[6]);
    _impactedDeformFaces.Append(lists[7]);
    pairFirsts.Append(lists[8]);
    pairSeconds.Append(lists[9]);
    const QRVListPtrQRVCell& fixSupports = lists[10];
    const QRVListPtrQRVCell& moveSupports = lists[11];
    // Once the bend's own face on the skin is the angle face, no later face replaces it and no
    // more records are needed, though the lists above are still gathered. Until then the last face
    // without supports wins: for A, the skin face and B, all without supports, A is chosen, then
    // the skin face, and B is skipped.
    if (angleFace == onSkin && angleFace) continue;
    auto* theFace = face && face->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(face) : nullptr;
    if (fixSupports.IsEmpty() && moveSupports.IsEmpty()) {
      angleFace = face;
    } else {
      // The records live only within this method. They sort the faces by the sides on which
      // supports were found, and are read by ComputeFacesForAngles if no face without supports
      // turns up.
      auto* record = new QRVSmFoldUnfoldParamFace(nullptr, theFace, 0, 0, NoSide, nullptr);
      record->SetConfig(GetConfig());
      if (fixSupports.IsEmpty()) {
        record->SetSupportFaces1(moveCells);
        record->SetSupportFaces2(moveSupports);
        onlyMove.Append(record);
      } else if (moveSupports.IsEmpty()) {
        record->SetSupportFaces1(fixCells);
        record->SetSupportFaces2(fixSupports);
        onlyFix.Append(record);
      } else {
        record->SetSupportFaces1(fixSupports);
        record->SetSupportFaces2(moveSupports);
        both.Append(record);
      }
    }
  }
  if (angleFace && angleFace != onSkin && angleFace->GetTypeCode() == QRVTypeCode::Face)
    SetAngleFaces({static_cast<QRVFace*>(angleFace)});
  // The fallback runs when each face has supports on at least one side. The records must still
  // exist at this point and are deleted right after, so ComputeFacesForAngles must not be moved
  // below the deletion.
  if (facesToTransform.IsEmpty() || !angleFace) ComputeFacesForAngles(onlyFix, both, onlyMove);
  for (QRVListPtrQRVSmFoldUnfoldParamFace* records : {&onlyMove, &onlyFix, &both})
    for (QRVSmFoldUnfoldParamFace* record : *records) delete record;
  // The two pair lists are left out on purpose, since entry i of one belongs to entry i of the
  // other. Firsts {e1, e1} with seconds {f1, f2} would shrink to sizes 1 and 2, and
  // CreateAdditionalTransformations refuses lists of different sizes.
  for (QRVListPtrQRVCell* list :
       {&fixEdges, &fixCells, &moveEdges, &moveCells, &extraFaces1, &sideFaces, &extraFaces3})
    list->RemoveDuplicates();
  return facesToTransform.IsEmpty() ? E_FAIL : result;
}

// Loops that are not inner give the two sides of the bend, and inner loops give the faces around
// holes. The lists of the face are the sums over its loops, and duplicates are left for the caller
// to remove. A cell that is not a face gives E_FAIL with the twelve lists empty.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeFaceLoopsSplit(QRVCell* face,
                                                          const QRVListPtrQRVCell& facesToTransform,
                                                          QRVCell* referenceFace, QRVBody* body,
                                                          QRVListPtrQRVCell (&outputs)[12]) {
  for (QRVListPtrQRVCell& list : outputs) list.RemoveAll();
  if (!face || face->GetTypeCode() != QRVTypeCode::Face) return E_FAIL;
  auto* theFace = static_cast<QRVFace*>(face);
  // The comparison is strict: level 183 gives no pairs, level 184 does.
  const bool withPairs = GetConfigLevel() > pairsLevel;
  HRESULT result = S_OK;
  for (QRVLoop* loop : theFace->GetLoops()) {
    // A failure is looked at only when the next loop starts, so what the failing loop had already
    // found is still appended to the outputs, and the loops after it are not split.
    if (FAILED(result)) break;
    QRVListPtrQRVCell pairFirsts, pairSeconds;
    if (loop->GetLocation() != QRVLoop::Inner) {
      QRVListPtrQRVCell fixEdges, fixCells, moveEdges, moveCells, sideFaces, fixSupports, moveSupports,
          deform;
      result =
          ComputeLoopSplit(face, facesToTransform, loop, referenceFace, body, fixEdges, fixCells, moveEdges,
                           moveCells, pairFirsts, pairSeconds, sideFaces, fixSupports, moveSupports, deform);
      outputs[0].Append(fixEdges);
      outputs[1].Append(fixCells);
      outputs[2].Append(moveEdges);
      outputs[3].Append(moveCells);
      outputs[5].Append(sideFaces);
      outputs[7].Append(deform);
      outputs[10].Append(fixSupports);
      outputs[11].Append(moveSupports);
    } else {
      // A hole through the bend: the faces around it go with the bend as inner-loop faces.
      const QRVSmBody tool(body, GetConfig());
      QRVListPtrQRVCell seeds;
      // The seeds are the support faces at each edge of the hole, without the bend face itself,
      // which borders these edges and would otherwise lead the growth back into the bend.
      for (QRVCell* edge : loop->GetCells()) {
        QRVListPtrQRVFace around;
        tool.GetBoundingSupportFaces(edge, around);
        for (QRVFace* aroundFace : around)
          if (aroundFace != face && !seeds.Contains(aroundFace)) seeds.Append(aroundFace);
      }
      QRVListPtrQRVCell grown;
      CollectSkinNeighbourFaces(body, face, seeds, grown);
      QRVListPtrQRVCell excluded;
      ComputeInnerLoopSplit(face, loop, referenceFace, body, pairFirsts, pairSeconds, excluded);
      // Above the pairs level the faces that the inner loop split reports as excluded are taken
      // out of those carried with the hole. Below it no pairs are passed on, so the grown list
      // stays whole.
      if (withPairs) grown.RemoveList(excluded);
      outputs[4].Append(grown);
      result = S_OK;
    }
    if (withPairs) {
      outputs[8].Append(pairFirsts);
      outputs[9].Append(pairSeconds);
    }
  }
  return result;
}

// The faces are grown by their skin neighbours, other than the face, until no new one is found.
void QRVSmFoldUnfoldTransfoFace::CollectSkinNeighbourFaces(QRVBody* body, QRVCell* face,
                                                           const QRVListPtrQRVCell& seeds,
                                                           QRVListPtrQRVCell& grown) const {
  const QRVSmBody tool(body, GetConfig());
  grown = seeds;
  QRVListPtrQRVCell added = seeds;
  // A pass looks only at the faces added by the one before, and a face enters the grown list once,
  // so the loop ends. For a chain A, B, C with seed A, the first pass adds B, the second C, and
  // the third finds nothing.
  while (!added.IsEmpty()) {
    QRVListPtrQRVCell next;
    for (QRVCell* cell : added) {
      if (!cell || cell->GetTypeCode() != QRVTypeCode::Face) continue;
      QRVListPtrQRVFace neighbours;
      tool.GetSkinNeighboursFaces(static_cast<QRVFace*>(cell), neighbours);
      for (QRVFace* neighbour : neighbours)
        if (neighbour != face && !grown.Contains(neighbour)) {
          grown.Append(neighbour);
          next.Append(neighbour);
        }
    }
    added = next;
  }
}

// Computes the side planes from _fixEdges and _moveEdges, then fills _extraFaces2 with the faces
// beyond them. The first face to transform must be a real face, since it is cast without a test
// and serves both as the support of the planes and as the bend that side faces are compared with.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeSidePlanesAndImpactedFaces(
    QRVBody* body, const QRVListPtrQRVCell& facesToTransform, const QRVListPtrQRVCell& fixCells,
    const QRVListPtrQRVCell& moveCells, const QRVListPtrQRVCell& sideFaces) {
  // The side planes are the bend's own whatever lies beside it, so they are known also when no face
  // hangs on its arcs; only the search for the faces beyond them needs such faces.
  if (facesToTransform.IsEmpty()) return S_OK;
  // Without a factory the planes are left as they were. That counts as a failure only when there
  // are side faces, from which a search would have had to start.
  if (!GetGeoFactory()) return sideFaces.IsEmpty() ? S_OK : E_FAIL;
  auto* first = static_cast<QRVFace*>(facesToTransform[1]);
  GetNormalPlane(body, first, AsCells(_fixEdges), _fixSidePlane);
  // Without move cells the move plane is not refreshed and may hold an older value.
  // CreateSidePlaneBodies tests the same cells and then makes no body for it, so the two
  // conditions have to stay alike.
  if (!moveCells.IsEmpty()) GetNormalPlane(body, first, AsCells(_moveEdges), _moveSidePlane);
  // The skin of another bend across an arc is that bend's, and so is what lies beyond it: the search
  // neither starts from it nor passes through it.
  QRVListPtrQRVCell beside;
  for (QRVCell* face : sideFaces)
    if (face->GetTypeCode() != QRVTypeCode::Face ||
        !OnAnotherBendsSkin(static_cast<QRVFace&>(*face), *first, GetConfig(),
                            GetResolution(QRVTolerance::Length), GetResolution(QRVTolerance::Angle)))
      beside.Append(face);
  if (beside.IsEmpty()) return S_OK;
  // The working list holds the faces that the search may not take. It starts from all the side
  // faces and not from those beside, because the skin of another bend, left out of the starting
  // faces, would otherwise be picked up as a neighbour and passed through.
  QRVListPtrQRVCell working = sideFaces;
  AppendNew(working, facesToTransform);
  AppendNew(working, moveCells);
  AppendNew(working, fixCells);
  working.RemoveDuplicates();
  return ComputeImpactedFaces(beside, body, facesToTransform, fixCells, moveCells, working, _extraFaces2);
}

// A null move body tells the callers that the bend has a single side. Success depends on the fixed
// plane's body alone. The caller takes charge of both bodies.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateSidePlaneBodies(QRVBody*& fixPlaneBody,
                                                          QRVBody*& movePlaneBody) const {
  fixPlaneBody = nullptr;
  movePlaneBody = nullptr;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return E_FAIL;
  const bool withMove = !_moveCells.IsEmpty();
  QRVPlane* surfaces[2] = {factory->CreatePlane(_fixSidePlane),
                           withMove ? factory->CreatePlane(_moveSidePlane) : nullptr};
  // The limits are set on the surfaces before the bodies are made from them, so that the bodies
  // take the reduced or extended extent.
  LimitSidePlaneSurfaces(surfaces[0], surfaces[1]);
  QRVTopData topData(GetConfig(), nullptr);
  CreateBodySurf(factory, topData, surfaces[0], fixPlaneBody);
  if (surfaces[1]) CreateBodySurf(factory, topData, surfaces[1], movePlaneBody);
  return fixPlaneBody ? S_OK : E_FAIL;
}

// The low end of each plane's first parameter: a bend of revolution reaches back to its axis, a ruled one
// to where the other plane cuts it; a planar bend, or a ruled one with a single plane, keeps the plane's
// own limits.
void QRVSmFoldUnfoldTransfoFace::LimitSidePlaneSurfaces(QRVPlane* fixPlane, QRVPlane* movePlane) const {
  QRVPlane* surfaces[2] = {fixPlane, movePlane};
  bool lowered[2] = {false, false};
  double lows[2] = {0, 0};
  QRVFace* onSkin = GetFoldUnfoldFaceOnSkin();
  if (onSkin && IsRuled()) {
    if (!fixPlane || !movePlane) return;
    const QRVMathPlane planes[2] = {fixPlane->GetMathPlane(), movePlane->GetMathPlane()};
    const QRVMathDirection d1 = planes[0].GetFirstDirection(), d2 = planes[1].GetFirstDirection();
    const double resolution = GetResolution(0);
    const double cosine = d1 * d2;
    QRVMathLine common;
    // The squared sine of the angle between the two first directions decides whether they differ.
    // Perpendicular directions give 1 and the planes are intersected; parallel ones give 0 and
    // both planes keep their own limits.
    if (1 - cosine * cosine > resolution * resolution)
      for (int i = 0; i < 2; ++i)
        if (planes[i].Intersect(planes[1 - i], common)) {
          double u = 0, v = 0;
          planes[i].GetParams(common.GetOrigin(), u, v);
          // The common line is turned into a low end on the negative side, whichever sign its
          // parameter has: 12 and -12 both give -12. A value just below zero, within the
          // resolution, is treated as zero or more.
          lows[i] = u > -resolution ? -u : u;
          lowered[i] = true;
        }
  } else if (onSkin && !IsPlanar()) {
    QRVSmRevolFace revolution(onSkin, GetConfig());
    if (revolution.IsRevolSurface()) {
      // Both planes get the same low end: a radius of 5 makes the first parameter start at -5.
      lows[0] = lows[1] = -revolution.GetMinusRadius();
      lowered[0] = lowered[1] = true;
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (!surfaces[i] || !lowered[i]) continue;
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    // The other three limits are read back and passed on unchanged, so only the low end of the
    // first parameter moves.
    surfaces[i]->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    surfaces[i]->SetLimits(QRVSurLimits(lows[i], highU, lowV, highV));
  }
}

// Works in two stages. The faces beyond the side planes are collected by a walk over neighbours,
// then the planes are cut with a small body made of the faces concerned, and faces that this
// section shows to be across the bend are taken out again. The working list is the caller's and
// grows during the walk.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeImpactedFaces(const QRVListPtrQRVCell& sideFaces, QRVBody* body,
                                                         const QRVListPtrQRVCell& facesToTransform,
                                                         const QRVListPtrQRVCell& fixCells,
                                                         const QRVListPtrQRVCell& moveCells,
                                                         QRVListPtrQRVCell& working,
                                                         QRVListPtrQRVCell& impacted) {
  impacted.RemoveAll();
  working.RemoveDuplicates();
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return E_FAIL;
  QRVBody* fixPlane = nullptr;
  QRVBody* movePlane = nullptr;
  CreateSidePlaneBodies(fixPlane, movePlane);
  QRVSmOwnedBody fixPlaneBody(*factory, fixPlane), movePlaneBody(*factory, movePlane);

  const HRESULT result = CollectFacesBeyondPlanes(sideFaces, body, fixPlane, movePlane, working, impacted);
  impacted.RemoveDuplicates();
  if (impacted.IsEmpty()) return result;

  // Faces beyond the planes that the section of the sheet by a side plane reaches only across a face of
  // the bend stay where they are.
  QRVListPtrQRVCell cells = facesToTransform;
  cells.Append(fixCells);
  cells.Append(moveCells);
  const QRVSmBody tool(body, GetConfig());
  // The neighbours of the impacted faces are added to the region, so that the section also runs
  // through the faces next to them and does not break off at their borders.
  for (QRVCell* face : impacted) {
    QRVListPtrQRVFace neighbours;
    tool.GetSkinNeighboursFaces(static_cast<QRVFace*>(face), neighbours);
    for (QRVFace* neighbour : neighbours) cells.Append(neighbour);
  }
  cells.Append(impacted);
  cells.RemoveDuplicates();
  QRVSmBody orienter(body, GetConfig());
  QRVBody* region = nullptr;
  orienter.CreateOrientedBody(cells, region);
  QRVSmOwnedBody regionBody(*factory, region);
  QRVListPtrQRVCell reached, crossed;
  // Both sections add to the same two lists, so the verdict on a face is taken only after the
  // second plane.
  for (QRVBody* plane : {fixPlane, movePlane})
    if (plane && region)
      ComputeLoopImpactedFaces(plane, region, impacted, facesToTransform, reached, crossed);
  // A face is dropped only if neither section reached it. If the fixed plane puts F among the
  // crossed faces and the move plane then reaches F, F stays impacted.
  for (QRVCell* face : crossed)
    if (!reached.Contains(face)) impacted.RemoveValue(face);
  return result;
}

// A walk in passes: the starting faces go to the output untested, and a neighbour that is accepted
// is a start of the next pass. A neighbour is accepted when a side plane's body cuts it or when it
// lies beyond the planes.
HRESULT QRVSmFoldUnfoldTransfoFace::CollectFacesBeyondPlanes(const QRVListPtrQRVCell& startFaces,
                                                             QRVBody* body, QRVBody* fixPlaneBody,
                                                             QRVBody* movePlaneBody,
                                                             QRVListPtrQRVCell& working,
                                                             QRVListPtrQRVCell& output) {
  QRVGeoFactory* factory = GetGeoFactory();
  const double tolerance = factory ? GetResolution(1) : 0.005;
  const QRVMathPoint o1 = _fixSidePlane.GetOrigin(), o2 = _moveSidePlane.GetOrigin();
  const QRVMathDirection n1 = _fixSidePlane.GetNormal(), n2 = _moveSidePlane.GetNormal();
  const bool withMove = movePlaneBody != nullptr;
  bool halfTurn = false;
  if (withMove) {
    const double cosine = n1 * n2;
    const double resolution = GetResolution(0);
    // For parallel planes the flag stays false and the angle is not asked for. Otherwise a bend of
    // 270 degrees exceeds the half turn by 90 degrees and sets it, while one of 90 degrees does
    // not.
    if (1 - cosine * cosine > resolution * resolution) {
      double angle = 0;
      GetAngleOnFace(angle);
      halfTurn = angle - M_PI > tolerance;
    }
  }

  QRVListPtrQRVCell pass = startFaces;
  while (!pass.IsEmpty()) {
    QRVListPtrQRVCell selected, met;
    for (QRVCell* start : pass) {
      if (!output.Contains(start)) output.Append(start);
      if (!start || start->GetTypeCode() != QRVTypeCode::Face) continue;
      QRVListPtrQRVCell outer, inner;
      GetSameSideNeighborFaces(static_cast<QRVFace*>(start), working, body, outer, inner);
      outer.Append(inner);
      for (QRVCell* neighbour : outer) {
        // The working list is extended only after the pass, so two starts of one pass can meet the
        // same neighbour. It is then tested twice, and the check before selecting keeps it from
        // being entered twice.
        if (!neighbour || working.Contains(neighbour)) continue;
        met.Append(neighbour);
        QRVListPtrQRVCell vertices = neighbour->GetAllCells(0);
        // One point stands for the whole face: its first vertex, or its own point when it has
        // none, as on a closed face. This suffices for the side test because faces cut by a
        // plane's body are accepted before the point decides.
        const QRVMathPoint p = vertices.IsEmpty() ? neighbour->GetOwnPoint() : vertices[1]->GetOwnPoint();
        QRVSmOwnedBody single(*factory, QRVSmTransfoFaceTools::CreateBody(factory, {neighbour}, {1}));
        bool take = single && IsIntersecting(single.Get(), fixPlaneBody);
        if (!take) {
          // The signed distance to the fixed plane, positive beyond it. With two planes and at
          // most a half turn, a face must be beyond both: a distance of 3 here still leaves the
          // decision to the second plane, and -3 refuses it. Past a half turn one plane is enough:
          // 3 accepts at once, and -3 lets the second plane decide.
          const double side1 = (p - o1) * QRVMathVector(n1);
          if (!withMove)
            take = side1 > 0;
          else if (IsIntersecting(single.Get(), movePlaneBody))
            take = true;
          else if (side1 > 0 && halfTurn)
            take = true;
          else if (side1 <= 0 && !halfTurn)
            take = false;
          else
            take = (p - o2) * QRVMathVector(n2) > 0;
        }
        if (take && !selected.Contains(neighbour)) selected.Append(neighbour);
      }
    }
    if (selected.IsEmpty()) break;
    // Refused neighbours enter the working list as well as accepted ones, so they are not tested
    // again in later passes and the walk does not go through them.
    AppendNew(working, met);
    pass = selected;
  }
  return S_OK;
}

namespace {

// The face shares an edge with one of the faces of the set other than itself.
bool SharesEdgeWith(QRVCell* face, const QRVListPtrQRVCell& set) {
  if (!face || face->GetTypeCode() != QRVTypeCode::Face) return false;
  for (QRVCell* other : set) {
    if (!other || other == face || other->GetTypeCode() != QRVTypeCode::Face) continue;
    QRVListPtrQRVCell common;
    QRVSmFoldUnfoldParamFace::GetCommonEdges(static_cast<QRVFace*>(face), static_cast<QRVFace*>(other),
                                             common);
    if (!common.IsEmpty()) return true;
  }
  return false;
}

}  // namespace

// The edge comes from a section and is not a cell of the body, so the faces under it are found by
// where it lies and not through the topology of the body.
bool QRVSmFoldUnfoldTransfoFace::IsEdgeLyingOnFaces(QRVBody* body, QRVCell* edge,
                                                    const QRVListPtrQRVCell& faces) const {
  QRVListPtrQRVFace on;
  QRVSmLyingCell(body, edge).GetFacesLyingOn(on);
  for (QRVFace* face : on)
    if (faces.Contains(face)) return true;
  return false;
}

// The faces around the edge are met at a vertex; each joins the set reached at vertices when it shares an
// edge with a face of that set as it stood before.
void QRVSmFoldUnfoldTransfoFace::CollectVertexNeighbourFaces(QRVBody* body, QRVCell* edge,
                                                             QRVListPtrQRVCell& reachedAtVertices,
                                                             QRVListPtrQRVCell& vertexFaces) const {
  QRVListPtrQRVFace around;
  QRVSmBody(body, GetConfig()).GetBoundingFaces(edge, around);
  // The copy keeps faces added in this call from vouching for each other, which makes the result
  // independent of their order. If F shares an edge with the bend and G only with F, this call
  // adds F; G can join when a later edge meets it.
  const QRVListPtrQRVCell before = reachedAtVertices;
  for (QRVFace* face : around) {
    vertexFaces.Append(face);
    if (SharesEdgeWith(face, before)) reachedAtVertices.Append(face);
  }
}

// Each face the edge lies on is reached along edges when it shares one with a face of that set as it stood
// before, and goes to the collection otherwise.
void QRVSmFoldUnfoldTransfoFace::CollectFacesLyingOnCell(QRVBody* body, QRVCell* edge,
                                                         QRVListPtrQRVCell& reachedAlongEdges,
                                                         QRVListPtrQRVCell& collection) const {
  QRVListPtrQRVFace on;
  QRVSmLyingCell(body, edge).GetFacesLyingOn(on);
  // Compared with the set as it was on entry, for the same reason as at the vertices. The faces
  // that fail go to the collection, from which the crossed faces are later drawn.
  const QRVListPtrQRVCell before = reachedAlongEdges;
  for (QRVFace* face : on) {
    if (SharesEdgeWith(face, before))
      reachedAlongEdges.Append(face);
    else
      collection.Append(face);
  }
}

// Cuts the body by the plane and follows each wire of the section away from the bend in both
// directions. Faces connected to the bend step by step through shared edges are reached; the
// others met on the way are candidates for crossed. Both output lists are only added to, so one
// call can follow another for the second plane, and without a section they stay as they are.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeLoopImpactedFaces(QRVBody* planeBody, QRVBody* body,
                                                             const QRVListPtrQRVCell& outputFaces,
                                                             const QRVListPtrQRVCell& facesToTransform,
                                                             QRVListPtrQRVCell& reached,
                                                             QRVListPtrQRVCell& crossed) {
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return E_FAIL;
  QRVTopData topData(GetConfig(), nullptr);
  QRVBody* section = nullptr;
  IntersectSurf(factory, topData, planeBody, body, section);
  if (!section) return S_OK;
  QRVSmOwnedBody sectionBody(*factory, section);

  // Both sets start from the bend's faces, so the first face beyond the bend can qualify by
  // sharing an edge with one of them, and the next by sharing one with that face.
  QRVListPtrQRVCell alongEdges = facesToTransform, atVertices = facesToTransform, crossedSet, vertexFaces;
  const auto liesOnBend = [&](QRVCell* edge) { return IsEdgeLyingOnFaces(body, edge, facesToTransform); };
  // Until the walk meets a vertex on the side of the sheet, the faces at the edge are met at a vertex;
  // from there on, the faces the edge lies on are reached along it.
  const auto examine = [&](QRVCell* edge, QRVCell* entering, bool& sideMet, QRVListPtrQRVCell& collection) {
    // An edge without an entering vertex is treated as lying along its faces, but does not set the
    // flag, so the next vertex is still examined.
    if (!sideMet && entering) {
      if (!QRVSmLyingCell(body, entering).IsLyingOnSide()) {
        CollectVertexNeighbourFaces(body, edge, atVertices, vertexFaces);
        return;
      }
      sideMet = true;
    }
    CollectFacesLyingOnCell(body, edge, alongEdges, collection);
  };

  QRVListPtrQRVDomain wires;
  QRVSmBody sectionTool(section, GetConfig());
  sectionTool.GetDomains(1, wires);
  for (QRVDomain* wire : wires) {
    const QRVListPtrQRVCell edges = wire->GetCells();
    // The position of the first edge on the bend, counted from 1; 0 means none was met yet. A wire
    // that never touches the bend therefore contributes nothing.
    int mark = 0;
    bool sideMet = false;
    QRVListPtrQRVCell forward;
    for (int i = 1; i <= edges.Size(); ++i) {
      QRVCell* edge = edges[i];
      if (liesOnBend(edge)) {
        // Coming back onto the bend discards the faces gathered since it was left, so only those
        // after the last bend edge remain. For edges a, B, b, B, c with B on the bend, the forward
        // walk keeps what it found at c and drops what it found at b; a is left to the backward
        // walk.
        forward.RemoveAll();
        if (!mark) mark = i;
        continue;
      }
      if (!mark) continue;
      short sign = 1;
      wire->GetCell(i, &sign);
      auto* theEdge = static_cast<QRVEdge*>(edge);
      // Walking forward, an edge is entered at its start if it runs with the wire, and at its end
      // if it runs against it.
      examine(edge, theEdge->GetVertex(sign == 1 ? QRVEdge::Start : QRVEdge::End), sideMet, forward);
    }
    crossedSet.Append(forward);
    if (mark) {
      // The backward walk leaves the bend anew, so it needs its own flag. It starts just before
      // the first bend edge and covers the edges that the forward walk skipped.
      bool backSideMet = false;
      QRVListPtrQRVCell backward;
      for (int i = mark - 1; i >= 1; --i) {
        QRVCell* edge = edges[i];
        if (liesOnBend(edge)) {
          backward.RemoveAll();
          continue;
        }
        short sign = 1;
        wire->GetCell(i, &sign);
        auto* theEdge = static_cast<QRVEdge*>(edge);
        // The vertices are exchanged compared with the forward walk, since an edge followed
        // backwards is entered at its other end.
        examine(edge, theEdge->GetVertex(sign == 1 ? QRVEdge::End : QRVEdge::Start), backSideMet, backward);
      }
      crossedSet.Append(backward);
    }
  }
  reached.Append(alongEdges);
  reached.Append(vertexFaces);
  reached.Append(atVertices);
  reached.RemoveDuplicates();
  // Crossed faces are limited to the caller's output faces, and a face already reached, also by an
  // earlier call, is left out.
  for (QRVCell* face : outputFaces)
    if (crossedSet.Contains(face) && !reached.Contains(face) && !crossed.Contains(face)) crossed.Append(face);
  return S_OK;
}

// Decides whether the side called move is really the one holding facesA, and if so exchanges the
// sides. A face beyond the side planes that belongs to facesB settles at once that the sides stay.
HRESULT QRVSmFoldUnfoldTransfoFace::SwapSidesIfNeeded(QRVBody* body, const QRVListPtrQRVCell& facesA,
                                                      const QRVListPtrQRVCell& facesB) {
  for (QRVCell* face : _extraFaces2)
    if (facesB.Contains(face)) return S_OK;

  QRVListPtrQRVCell transformed;
  GetAllFacesOnSkin(transformed);
  const QRVSmBody tool(body, GetConfig());
  QRVListPtrQRVCell seeds;
  // The walk starts from the support faces around the move cells, leaving out the move cells and
  // the bend's own faces, so that it sets out away from the bend.
  for (QRVCell* cell : _moveCells) {
    QRVListPtrQRVFace around;
    tool.GetBoundingSupportFaces(cell, around);
    for (QRVFace* face : around)
      if (!_moveCells.Contains(face) && !transformed.Contains(face) && !seeds.Contains(face))
        seeds.Append(face);
  }

  // Walk the supports from the move side; a face that touches the bend's faces again tells which side it is.
  QRVListPtrQRVCell touching, touched;
  PropagateSupportFaces(body, seeds, _moveCells, transformed, touching, touched);

  bool swap = false;
  for (QRVCell* face : touching)
    if (facesA.Contains(face)) swap = true;
  if (!facesA.IsEmpty() && touched.Contains(facesA[1])) swap = true;
  if (!swap) return S_OK;
  std::swap(_fixEdges, _moveEdges);
  std::swap(_fixSidePlane, _moveSidePlane);
  // The reference face is taken from the move cells before they are exchanged, so it becomes the
  // first cell of the new fixed side. Done after the swap, it would pick a cell of the side that
  // moves.
  if (!_moveCells.IsEmpty() && _moveCells[1] && _moveCells[1]->GetTypeCode() == QRVTypeCode::Face)
    SetRefFace(static_cast<QRVFace*>(_moveCells[1]));
  std::swap(_fixCells, _moveCells);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransfoFace::ComputeTransformation(QRVIMapFactory* mapFactory,
                                                          const double* thickness) {
  if (!mapFactory) return E_FAIL;
  const HRESULT result = CreateTransformation(mapFactory, thickness);
  // The maps are made by CreateTransformation and may be missing, for instance when a bend needs
  // no second map, so each is tested before it is activated.
  if (_faceMap) _faceMap->SetActivation(1);
  if (_secondMap) _secondMap->SetActivation(1);
  QRVMathTransformation transformation;
  GetTransformation(transformation);
  // The direct transformation is replaced by its inverse for a face to fold. This has to happen
  // before the product with the axis transformation, which is not inverted.
  if (IsFaceToFold()) {
    QRVMathTransformation inverse;
    if (SUCCEEDED(transformation.GetInverse(inverse))) transformation = inverse;
  }
  _globalTransformation = transformation * _axisTransformation;
  return result;
}

HRESULT QRVSmFoldUnfoldTransfoFace::CreateAdditionalTransformations(QRVBody* body,
                                                                    const QRVListPtrQRVCell& pairFirsts,
                                                                    const QRVListPtrQRVCell& pairSeconds) {
  // The additional transformations of an earlier run are dropped first, even when the pairs are
  // then refused, so a second run does not add to the first.
  RemoveAdditionalTransformations();
  if (pairFirsts.Size() != pairSeconds.Size()) return E_FAIL;
  QRVGeoFactory* factory = GetGeoFactory();
  QRVSmBody tool(body, GetConfig());
  for (int i = 1; i <= pairFirsts.Size(); ++i) {
    QRVCell* edge = pairFirsts[i];
    QRVCell* neighbour = pairSeconds[i];
    QRVBody* skin = nullptr;
    tool.GetMinimalSkinWithNeighbour({neighbour}, skin);
    // A pair whose neighbour gives no skin is passed over, so there can be fewer transformations
    // than pairs and their positions need not agree.
    if (!skin) continue;
    QRVSmOwnedBody skinBody(*factory, skin);
    const QRVListPtrQRVCell faces = GetFaces(skin);
    const QRVRawCollint orientations = ReadOrientations(skin, faces);
    auto* additional = new QRVSmFoldUnfoldAdditionalTransformation();
    additional->SetConfig(GetConfig());
    // Stays null unless the pair is really a face and an edge; the edge and its neighbour are
    // recorded either way.
    QRVCell* foldFace = nullptr;
    if (neighbour && neighbour->GetTypeCode() == QRVTypeCode::Face && edge &&
        edge->GetTypeCode() == QRVTypeCode::Edge)
      foldFace = GetFaceOfCommonEdge(static_cast<QRVFace*>(neighbour), static_cast<QRVEdge*>(edge));
    additional->AppendEdge(edge, neighbour, foldFace);
    additional->SetFaces(faces, orientations);
    _additionalTransformations.Append(additional);
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransfoFace::CreateCylindricalTransformation(QRVIMapFactory* mapFactory,
                                                                    const QRVMathAxis& axis, double angle,
                                                                    double length) {
  QRVIMapTransformation_var map;
  const HRESULT made = CreateCylindricalTransfo(mapFactory, axis, angle, length, map);
  // A failure returns before the setter, so the face map held until then is left as it was.
  if (FAILED(made)) return made;
  QRVIMapTransformation* held = map.Get();
  // The local handle lets go of its reference when the method ends, so the raw pointer passed to
  // the setter needs one of its own. The other creation methods below follow the same rule.
  if (held) held->AddRef();
  SetFaceMapTransformation(held);
  return made;
}

// Refolding to another angle takes two maps. The second is made only for a target angle above the
// resolution; with a target angle of 0 the first map alone is stored and the second is set to
// null.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateCylindricalTransformations(QRVIMapFactory* mapFactory,
                                                                     const QRVMathAxis& axis1, double angle1,
                                                                     double length1, const QRVMathAxis& axis2,
                                                                     double targetAngle, double length2) {
  QRVIMapTransformation_var first, second;
  HRESULT made = CreateCylindricalTransfo(mapFactory, axis1, angle1, length1, first);
  if (first && targetAngle > GetResolution(0)) {
    made = CreateCylindricalTransfo(mapFactory, axis2, targetAngle, length2, second);
    if (!second) {
      // The two maps go together: without the second, the first is removed from the factory and
      // both members become null. The removal must come before the handle is cleared, since it
      // needs the pointer.
      mapFactory->Remove(first.Get());
      first = nullptr;
    }
  }
  QRVIMapTransformation* heldFirst = first.Get();
  QRVIMapTransformation* heldSecond = second.Get();
  if (heldFirst) heldFirst->AddRef();
  if (heldSecond) heldSecond->AddRef();
  SetFaceMapTransformation(heldFirst);
  SetSecondTransformation(heldSecond);
  return made;
}

HRESULT QRVSmFoldUnfoldTransfoFace::CreateConicalTransformation(QRVIMapFactory* mapFactory,
                                                                const QRVMathAxis& axis, double angle,
                                                                double beta, double sector) {
  QRVIMapTransformation_var map;
  const HRESULT made = CreateConicalTransfo(mapFactory, axis, angle, beta, sector, map);
  QRVIMapTransformation* held = map.Get();
  if (held) held->AddRef();
  // Unlike the cylindrical case, the map is stored whatever the code returned, so a creation that
  // gives no map replaces the earlier one by null.
  SetFaceMapTransformation(held);
  return made;
}

HRESULT QRVSmFoldUnfoldTransfoFace::CreateConicalTransformation(QRVIMapFactory* mapFactory,
                                                                const QRVMathAxis& axis, double angle,
                                                                double beta, double sector,
                                                                const QRVMathAxis&, double targetAngle) {
  // A cone refolded to another angle changes its half angle, so no pair of conical maps carries it: the
  // case is refused at once, with the conical face's own key, rather than left without a map.
  if (targetAngle > GetResolution(0)) return QRVSmFailure("QRVBendoraInputError_ERR_0725", QRV_HERE);
  // With a target angle within the resolution the bend goes flat, so one conical map suffices and
  // the second axis plays no part.
  return CreateConicalTransformation(mapFactory, axis, angle, beta, sector);
}

HRESULT QRVSmFoldUnfoldTransfoFace::CreateGeometricalTransformation(QRVIMapFactory* mapFactory) {
  QRVIMapTransformation_var map;
  const HRESULT made = CreateGeometricalTransfo(mapFactory, map);
  QRVIMapTransformation* held = map.Get();
  if (held) held->AddRef();
  SetFaceMapTransformation(held);
  return made;
}

namespace {

// The bend angle comes in radians and is shown in degrees: pi / 2 is written as 90.
HRESULT RadiusPlaneError(const char* key, double bendAngle) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", bendAngle * 180.0 / M_PI);
  return QRVSmFailure(key, QRV_HERE, {QRVUnicodeString(text)});
}

}  // namespace

// On entry the length is what the bend has available, on success it is what the target angle
// needs. With 10 available and 4 needed, the radius plane is set 4 along the direction from the
// point, the length becomes 4 and the output point is the point itself. On failure the length and
// the plane are unchanged.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeFixRadiusPlane(const double& thickness, const double& radius,
                                                          const double& bendAngle, const double& targetAngle,
                                                          const QRVMathPoint& point,
                                                          const QRVMathDirection& direction, double& length,
                                                          QRVMathPoint& outPoint) {
  outPoint = point;
  const double needed = GetLength(targetAngle, radius, thickness);
  // The needed length must be shorter by more than the resolution. An equal length is refused too,
  // since nothing would remain beyond the plane.
  if (length - needed <= GetResolution(0))
    return RadiusPlaneError("QRVBendoraInputError_ERR_0721", bendAngle);
  _radiusPlane = QRVMathPlane(point + needed * QRVMathVector(direction), QRVMathVector(direction));
  length = needed;
  return S_OK;
}

// The counterpart for the move side, where the part kept lies at the far end. With 10 available
// and 4 needed, the output point and the radius plane are moved 6 along the direction and the
// length becomes 4. On failure the output point is not written, whereas the fixed version has
// already set it.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeMoveRadiusPlane(const double& thickness, const double& radius,
                                                           const double& bendAngle, const double& targetAngle,
                                                           const QRVMathPoint& point,
                                                           const QRVMathDirection& direction, double& length,
                                                           QRVMathPoint& outPoint) {
  const double needed = GetLength(targetAngle, radius, thickness);
  const double d = length - needed;
  if (d <= GetResolution(0)) return RadiusPlaneError("QRVBendoraInputError_ERR_0723", bendAngle);
  outPoint = point + d * QRVMathVector(direction);
  _radiusPlane = QRVMathPlane(outPoint, QRVMathVector(direction));
  length = needed;
  return S_OK;
}

// Gives null in normal mode or without a factory, so callers have to expect that. The plane is the
// one last set by ComputeFixRadiusPlane or ComputeMoveRadiusPlane, which share the one member, so
// one of them must have succeeded before.
QRVBody* QRVSmFoldUnfoldTransfoFace::CreateRadiusPlaneBody(QRVGeoFactory* factory) const {
  if (GetFoldMode() == NormalMode || !factory) return nullptr;
  QRVPlane* surface = factory->CreatePlane(_radiusPlane);
  QRVBody* body = nullptr;
  CreateBodySurf(factory, QRVTopData(GetConfig(), nullptr), surface, body);
  return body;
}

// A walk over top and bottom faces, pass after pass from the seeds: each face of a pass marks its unvisited
// neighbours visited; one that has neighbours among the bend's faces is a touching face, those neighbours
// are touched, and its other new neighbours make the next pass. A face that touches none stops the walk
// there.
void QRVSmFoldUnfoldTransfoFace::PropagateSupportFaces(QRVBody* body, const QRVListPtrQRVCell& seeds,
                                                       const QRVListPtrQRVCell& visitedFirst,
                                                       const QRVListPtrQRVCell& bendFaces,
                                                       QRVListPtrQRVCell& touching,
                                                       QRVListPtrQRVCell& touched) const {
  const QRVSmBody tool(body, GetConfig());
  // The first visited faces are copied, so the caller's list, which is the member with the move
  // cells, does not grow with the walk.
  QRVListPtrQRVCell visited = visitedFirst, pass = seeds;
  while (!pass.IsEmpty()) {
    AppendNew(visited, pass);
    QRVListPtrQRVCell next;
    for (QRVCell* face : pass) {
      QRVListPtrQRVFace neighbours;
      tool.GetBoundingSupportFaces(face, neighbours);
      QRVListPtrQRVCell inL, others;
      for (QRVFace* neighbour : neighbours) {
        if (visited.Contains(neighbour)) continue;
        // A neighbour is marked at first sight, bend faces included, so each counts for the first
        // face that sees it. If A and B both border the bend face L and A comes first, A is
        // touching; B finds L visited and, with no other bend face beside it, is not.
        visited.Append(neighbour);
        (bendFaces.Contains(neighbour) ? inL : others).Append(neighbour);
      }
      if (inL.IsEmpty()) continue;
      if (!touching.Contains(face)) touching.Append(face);
      touched.Append(inL);
      next.Append(others);
    }
    next.RemoveDuplicates();
    pass = next;
  }
}
