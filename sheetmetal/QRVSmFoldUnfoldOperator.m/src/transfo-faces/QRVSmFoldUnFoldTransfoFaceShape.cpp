// The shape transformation of one bend: the transfo face builds the inputs of the transform-shape
// operator from its state, runs it, takes back the result faces, cutting edges and cells, transforms the
// opposite skin when it must, and records the motion of every result face.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmPiecesBesideBites.h"
#include "QRVSmTransfoFaceTools.h"
#include "QRVSmTransformShapeRun.h"
#include "QRVSurface.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

using namespace QRVSmTransfoFaceTools;

namespace {

// Takes the cells of dimension 2. A null body gives an empty list, so the callers can pass a skin
// that was not made and get their face lists emptied without a test of their own.
QRVListPtrQRVCell FacesOf(QRVBody* body) { return body ? body->GetAllCells(2) : QRVListPtrQRVCell(); }

}  // namespace

// Follows the cells to their current images and gives each image the orientation of the cell it
// came from. With cells A and B turned 1 and -1, and A split into A1 and A2, the result is A1, A2,
// B with 1, 1, -1. A cell past the end of the orientations counts as 1. Both outputs are emptied
// before the inputs are read, so a caller must not pass the same list as input and output;
// TransformShape uses locals and copies them back.
void QRVSmFoldUnfoldTransfoFace::FollowOriented(const QRVListPtrQRVCell& cells,
                                                const QRVRawCollint& orientations, QRVKBWJournalList* journal,
                                                QRVListPtrQRVCell& current,
                                                QRVRawCollint& currentOrientations) const {
  current.RemoveAll();
  currentOrientations.RemoveAll();
  for (int i = 1; i <= cells.Size(); ++i) {
    const int orientation = i <= orientations.Size() ? orientations[i] : 1;
    QRVListPtrQRVCell images;
    if (journal && cells[i]) GetCurrentCells(cells[i], journal, images);
    // A cell without an image stands for itself, which also covers a call without a journal.
    if (images.IsEmpty()) images.Append(cells[i]);
    for (QRVCell* image : images) {
      // Two cells merged into one face give the same image twice. Skipping the cell and its
      // orientation together keeps the two lists parallel; the first source decides the
      // orientation.
      if (current.Contains(image)) continue;
      current.Append(image);
      currentOrientations.Append(orientation);
    }
  }
}

// L1, the faces to transform on the skin followed by extra faces 1, 2 and 3, as one body with their
// orientations; with faces beyond the side planes, the planes' bodies split the body to transform.
void QRVSmFoldUnfoldTransfoFace::CreateFacesToTransformBody(QRVGeoFactory* factory,
                                                            QRVListPtrQRVCell& facesL1, QRVBody*& body,
                                                            QRVBody*& fixSplitBody,
                                                            QRVBody*& moveSplitBody) const {
  body = fixSplitBody = moveSplitBody = nullptr;
  GetFacesToTransformOnSkin(facesL1);
  facesL1.Append(_extraFaces1);
  facesL1.Append(_extraFaces2);
  facesL1.Append(_extraFaces3);
  // Faces and orientations are matched by position, so the orientation lists have to be appended
  // in the same order as the face lists above.
  QRVRawCollint orientations = _facesToTransformOrientations;
  orientations.Append(_extraFaces1Orientations);
  orientations.Append(_extraFaces2Orientations);
  orientations.Append(_extraFaces3Orientations);
  body = QRVSmTransfoFaceTools::CreateBody(factory, facesL1, orientations);
  // Without extra faces 2 both split bodies stay null. When they are made, they belong to the
  // caller, as the body does.
  if (!_extraFaces2.IsEmpty()) CreateSidePlaneBodies(fixSplitBody, moveSplitBody);
}

// The faces linked across the thickness to the given ones, turned as in the body, then followed to their
// current cells through the journal when there is one; the caller removes the body.
QRVBody* QRVSmFoldUnfoldTransfoFace::CreateLinkedFacesBody(QRVGeoFactory* factory, QRVKBWJournalList* journal,
                                                           QRVBody* body,
                                                           const QRVListPtrQRVCell& faces) const {
  // The orientations are read on the body for the linked faces as they stand there, before the
  // journal is applied; the followed faces then inherit them from FollowOriented.
  QRVListPtrQRVCell linked, current;
  GetLinkedFaces(faces, 0, linked);
  QRVRawCollint orientations;
  FollowOriented(linked, ReadOrientations(body, linked), journal, current, orientations);
  return QRVSmTransfoFaceTools::CreateBody(factory, current, orientations);
}

// Each additional transformation learns its motion from the bend's faces before and after the run and
// follows its edges; the list does not own them.
HRESULT QRVSmFoldUnfoldTransfoFace::UpdateAdditionalTransformations(
    QRVBody* bodyToTransform, QRVBody* result, QRVKBWJournalList* journal,
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& additional) {
  for (QRVSmFoldUnfoldAdditionalTransformation* group : _additionalTransformations) {
    if (!group) continue;
    const HRESULT made = group->CreateMathTransformation(bodyToTransform, result, journal);
    // Stops at the first group that gets no motion. The groups handled before it are already in
    // the output list, so on failure that list is partial.
    if (FAILED(made)) return made;
    group->UpdateEdges(journal);
    additional.Append(group);
  }
  return S_OK;
}

// Runs the operator on the bend's skin, then on the opposite skin when that is needed, and stores
// the outcome in the members. With another bend on the same line, the two results are assembled
// and the motions start from that bend; if the two do not match, the method calls itself once
// without it. The order matters: the result faces must be known before the opposite skin is
// handled, and journals are handed over only after the last step that follows cells through them.
HRESULT QRVSmFoldUnfoldTransfoFace::TransformShape(
    QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVTopData* callerTopData, QRVBody* bodyToMove,
    const double* thickness, const QRVListPtrQRVCell& knownFaces,
    const QRVListPtrQRVIMapTransformation& knownMaps, QRVSmFoldUnfoldTransfoFace* other,
    const unsigned char* force, unsigned char& axisIntersection, unsigned char& sameLine,
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& additional) {
  additional.RemoveAll();
  axisIntersection = 0;
  sameLine = 0;
  // The lists of an earlier run are emptied before the first return, so a call that fails early
  // leaves no old faces behind.
  for (QRVListPtrQRVCell* list :
       {&_resultFaces, &_excludedFaces, &_removeResultFaces, &_pairedSkinFaces, &_pairedOppositeFaces})
    list->RemoveAll();
  _resultOrientations.RemoveAll();
  _removeResultOrientations.RemoveAll();
  if (!factory || !_faceMap) return E_FAIL;

  // A null thickness counts as zero, for the neutral length as well as for the offset.
  const double t = thickness ? *thickness : 0.0;
  // This journal serves the operator through topData and is later used to follow the fix edges.
  // The history of the result faces comes separately, in the journal of the outputs.
  auto shapeJournal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVTopData topData(GetConfig(), shapeJournal.get());

  // The faces to transform with the faces they carry, and the side planes when faces beyond them go too.
  QRVListPtrQRVCell facesL1, facesL2;
  QRVBody *transformed = nullptr, *fixPlane = nullptr, *movePlane = nullptr;
  CreateFacesToTransformBody(factory, facesL1, transformed, fixPlane, movePlane);
  // The pieces of the bend's skin beyond a bite that another strip takes go flat with it.
  QRVListPtrQRVCell onSkin;
  GetFacesToTransformOnSkin(onSkin);
  const QRVListPtrQRVCell pieces = QRVSmPiecesBesideBites(bodyToMove, onSkin, true);
  if (!pieces.IsEmpty() && transformed) {
    QRVListPtrQRVCell faces = facesL1;
    // The orientations have to be read before the first body is removed, because that body is
    // where they are found. Those of the pieces come from bodyToMove, where the pieces still
    // stand.
    QRVRawCollint orientations = ReadOrientations(transformed, faces);
    faces.Append(pieces);
    orientations.Append(ReadOrientations(bodyToMove, pieces));
    factory->Remove(transformed, 0);
    transformed = QRVSmTransfoFaceTools::CreateBody(factory, faces, orientations);
    // From here the pieces count as faces to transform, so they are also excluded later and taken
    // across the thickness for the opposite skin.
    facesL1 = faces;
  }
  QRVSmOwnedBody bodyToTransform(*factory, transformed);
  QRVSmOwnedBody fixSplit(*factory, fixPlane), moveSplit(*factory, movePlane);
  facesL2 = _extraFaces1;
  facesL2.Append(_extraFaces2);

  // With another bend on the same line no fix skin is given. That bend takes the place of the fix
  // side, and the motions are seeded from its cells further down.
  QRVSmOwnedBody fixSkin, moveSkin;
  if (!other)
    fixSkin = QRVSmOwnedBody(*factory,
                             QRVSmTransfoFaceTools::CreateBody(factory, _fixSideFaces, _fixSideOrientations));
  if (!_moveSideFaces.IsEmpty()) {
    if (journal) {
      // The move side as the part beyond the bend now is; a face the move split gives each of its pieces
      // with its own orientation.
      QRVListPtrQRVCell current;
      QRVRawCollint orientations;
      FollowOriented(_moveSideFaces, _moveSideOrientations, journal, current, orientations);
      // The followed faces replace the members themselves, because the opposite skin is later
      // built from the faces linked to them.
      _moveSideFaces = current;
      _moveSideOrientations = orientations;
    }
    moveSkin = QRVSmOwnedBody(
        *factory, QRVSmTransfoFaceTools::CreateBody(factory, _moveSideFaces, _moveSideOrientations));
  }

  QRVSmOwnedBody disconnect(*factory, CreateRadiusPlaneBody(factory));
  // Says 1 when the face is to be folded and 0 otherwise. The run on the opposite skin gets the
  // same value, so both skins go the same way.
  const int mapMode = IsFaceToFold() ? 1 : 0;
  const double neutralLength = GetNeutralLength(t);

  QRVSmTransformShapeInputs inputs;
  inputs.factory = factory;
  inputs.topData = &topData;
  inputs.transformation = _faceMap;
  inputs.backTransformation = _secondMap;
  inputs.mapMode = mapMode;
  inputs.neutralLength = neutralLength;
  inputs.bodyToMove = bodyToMove;
  inputs.bendFace = GetFoldUnfoldFaceOnSkin();
  inputs.bodyToTransform = bodyToTransform.Get();
  inputs.fixSkinBody = fixSkin.Get();
  inputs.moveSkinBody = moveSkin.Get();
  inputs.fixEdges = _fixEdges;
  inputs.moveEdges = _moveEdges;
  inputs.fixSplitBody = fixSplit.Get();
  inputs.moveSplitBody = moveSplit.Get();
  inputs.foldMode = GetFoldMode();
  inputs.disconnectBody = disconnect.Get();
  inputs.withSettings = true;
  inputs.preview = _preview;
  inputs.impactedDeformFaces = _impactedDeformFaces;
  inputs.foldUnfoldMode = static_cast<short>(GetFoldUnfoldMode());
  // The values cells are filled just for this run and given back right after it, whether it
  // succeeded or not. A return placed between the two calls would leave them behind.
  GetValuesCellsList(inputs.valuesCells);
  inputs.thickness = t;
  inputs.reverseSkin = GetReverseSkinInBuild();

  QRVSmTransformShapeOutputs outputs;
  HRESULT result = QRVSmRunTransformShape(inputs, outputs);
  RemoveValuesCellsList(inputs.valuesCells);
  // Takes over the run's own skin once an assembled skin replaces it. It is declared outside the
  // block so that the replaced body is held until the method ends.
  QRVSmOwnedBody replacedResult;

  if (SUCCEEDED(result)) {
    QRVBody* r = outputs.result;
    _fixCuttingEdges = outputs.fixCuttingEdges;
    _fixCuttingEdgeSides = outputs.fixCuttingSides;
    _moveCuttingEdges = outputs.moveCuttingEdges;
    _moveCuttingEdgeSides = outputs.moveCuttingSides;
    // These cell lists are set here, while the run on the opposite skin appends to the first two,
    // so this step must come before it.
    _intersectKeepCells = outputs.keepCells;
    _disconnectCells = outputs.disconnectCells;
    _removeCells = outputs.removeCells;
    // Joined to the bend's face with the bite between them, the pieces give the strip its own outline.
    QRVListPtrQRVEdge cutting = _fixCuttingEdges;
    cutting.Append(_moveCuttingEdges);
    // The join comes before the faces of the result are read, so the lists below describe the
    // joined strip. A failure is kept in the status, but the steps below still run and take over
    // what the operator made.
    if (FAILED(QRVSmJoinPiecesBesideBites(factory, GetConfig(), pieces, cutting, outputs.resultJournal.get(),
                                          r)))
      result = QRVSmFailure("QRVBendoraInputError_ERR_0724", QRV_HERE);
    if (journal && r) UpdateRemoveData(journal, FacesOf(r));
    // Stays 0 without a result body, and the result faces then stay empty as well. The value 1
    // marks a wire result, whose edges are stored in the list of result faces.
    int dimension = 0;
    if (r) {
      dimension = r->GetHighestDimension();
      if (dimension != 1) {
        _resultFaces = FacesOf(r);
        _resultOrientations = ReadOrientations(r, _resultFaces);
      } else {
        _resultFaces = r->GetAllCells(1);
      }
    }

    std::unique_ptr<QRVKBWJournalList> resultJournal = std::move(outputs.resultJournal);
    // The steps below follow cells through this journal and insert others into it, so an empty one
    // stands in when the operator gave none.
    if (!resultJournal) resultJournal = std::make_unique<QRVKBWJournalList>(GetConfig());
    _excludedFaces.Append(facesL1);
    // An extra face 2 that has no image, or only itself, was not changed by the run. It leaves the
    // extra faces with its orientation and is no longer excluded. One that was cut into two pieces
    // stays. The loop goes from the last to the first so that a removal does not shift the
    // positions still to visit.
    for (int i = _extraFaces2.Size(); i >= 1; --i) {
      QRVCell* face = _extraFaces2[i];
      QRVListPtrQRVCell images;
      GetCurrentCells(face, resultJournal.get(), images);
      // Both halves are needed: an empty list means that the journal gives no image, and a single
      // image equal to the face means that it was kept as it is.
      if (!images.IsEmpty() && !(images.Size() == 1 && images[1] == face)) continue;
      _extraFaces2.RemovePosition(i);
      if (i <= _extraFaces2Orientations.Size()) _extraFaces2Orientations.RemovePosition(i);
      _excludedFaces.RemoveValue(face);
    }

    QRVBody* linked = nullptr;
    // When the bend axis is crossed, the opposite skin is left out, and the list of its faces
    // becomes empty.
    if (!outputs.axisIntersection) {
      QRVListPtrQRVCell fixSide = _fixSideFaces, moveSide = _moveSideFaces;
      // E_NOTIMPL passes through without the error name, and only when nothing failed before: with
      // S_OK so far the status becomes E_NOTIMPL, while an earlier failure is kept.
      const HRESULT linkedResult =
          TransformLinkedShape(factory, journal, resultJournal.get(), bodyToMove, r, mapMode,
                               force ? *force : 0, t, neutralLength, GetFoldUnfoldFaceOnSkin(), facesL1,
                               facesL2, fixSide, moveSide, fixSplit.Get(), moveSplit.Get(), linked);
      // The run of the opposite skin flushes its operator's error; the failure still says what failed. A
      // result that failed already, as a piece beside a bite that could not be joined, stays failed.
      if (FAILED(linkedResult) && linkedResult != E_NOTIMPL)
        result = QRVSmNamed(linkedResult, "QRVBendoraInputError_ERR_0724", QRV_HERE);
      else if (SUCCEEDED(result))
        result = linkedResult;
    }
    _removeResultFaces = FacesOf(linked);

    if (other) {
      const bool otherRemoves = other->HasRemoveFaces();
      // The bends match when both have an opposite skin or neither has. If the other bend has
      // remove faces and this run made none, the comparison is true against false, and this bend
      // is run again alone.
      if (otherRemoves == (linked != nullptr)) {
        sameLine = 1;
      } else {
        // The bend on the same line was not transformed the same way: this one goes alone, and what this
        // run made goes.
        resultJournal.reset();
        if (linked) factory->Remove(linked, 1);
        if (r) factory->Remove(r, 1);
        // The second call gets no other bend, so it cannot come back here. The caller's journal
        // has not yet received this run's result journal at this point.
        return TransformShape(factory, journal, callerTopData, bodyToMove, thickness, knownFaces, knownMaps,
                              nullptr, force, axisIntersection, sameLine, additional);
      }
    }

    auto assembleJournal = std::make_unique<QRVKBWJournalList>(GetConfig());
    QRVTopData assembleData(GetConfig(), assembleJournal.get());
    if (sameLine) {
      QRVListPtrQRVCell fixEdges;
      // The fix edges were taken before the run, so they are followed to the edges that now bound
      // the result before they are compared with the other bend's line.
      CurrentCellsOrCopy(AsCells(_fixEdges), shapeJournal.get(), fixEdges);
      QRVListPtrQRVCell edges = AsCells(AsEdges(fixEdges));
      QRVBody* newSkin = nullptr;
      QRVBody* newRemove = nullptr;
      // Side code 2 makes the other bend drop its move side, because this bend now continues from
      // there. The code changes to 3 inside the call when the match is found on an additional
      // transformation instead.
      AssembleWithSameLineFace(factory, &assembleData, r, edges, linked, other, newSkin, newRemove, 2);
      if (newSkin) {
        // Once the skins are assembled, the fix side of this bend is inside the common skin and is
        // no longer a side to lay edges on.
        _fixSideFaces.RemoveAll();
        _fixSideOrientations.RemoveAll();
        replacedResult = QRVSmOwnedBody(*factory, r);
        QRVListPtrQRVCell current;
        CurrentCellsOrCopy(_resultFaces, assembleJournal.get(), current);
        _resultFaces = current;
        r = newSkin;
        if (newRemove) {
          factory->Remove(linked, 1);
          CurrentCellsOrCopy(_removeResultFaces, assembleJournal.get(), current);
          _removeResultFaces = current;
          linked = newRemove;
        }
      }
      // The journal changes owner here, so the result and remove faces had to be followed through
      // it above. Afterwards resultJournal holds both steps, the transformation and the assembly.
      resultJournal->InsertJournal(assembleJournal.release());
    }

    if (other) {
      QRVListPtrQRVCell seedCells;
      QRVListPtrQRVMathTransformation seedTransformations;
      // The other bend's cells and their motions are the start from which the motions of this
      // result are found. They are made for this one call and deleted right after it.
      other->ComputeCellTransformationsWithMap(seedCells, seedTransformations);
      ComputeCellTransformations(nullptr, r, {}, knownFaces, knownMaps, seedCells, seedTransformations);
      DeleteMathTransformations(seedTransformations);
    } else {
      // Without another bend the search starts from the fix skin, across the fix cutting edges.
      ComputeCellTransformations(fixSkin.Get(), r, _fixCuttingEdges, knownFaces, knownMaps, {}, {});
    }

    // A group without its motion would be laid on the result wrongly: the bend cannot carry it.
    const HRESULT updated =
        UpdateAdditionalTransformations(bodyToTransform.Get(), r, resultJournal.get(), additional);
    if (FAILED(updated)) result = QRVSmNamed(updated, "QRVBendoraInputError_ERR_0724", QRV_HERE);

    // A wire result gives its edges, which have no orientation as faces do.
    if (r && dimension != 1) _resultOrientations = ReadOrientations(r, _resultFaces);
    // The pairing reads resultJournal, so it must be done before that journal is given to the
    // caller below.
    if (linked) {
      PairResultAndRemoveFaces(_removeResultFaces, _resultFaces, resultJournal.get(), _pairedSkinFaces,
                               _pairedOppositeFaces);
      _removeResultOrientations = ReadOrientations(linked, _removeResultFaces);
    }

    if (callerTopData && callerTopData->GetJournal()) {
      QRVBendoraJournalTools::DumpKBWJournal("Transfo Journal", resultJournal.get());
      callerTopData->GetJournal()->InsertJournal(resultJournal.release());
    }

    // A wire or an empty result gets no motion of the part beyond the bend, and neither does a run
    // that failed.
    if (SUCCEEDED(result) && !_resultFaces.IsEmpty() && r && r->GetHighestDimension() >= 2) {
      // On a common line the motion comes from the other bend's leader, so both bends move the
      // part beyond them alike. Otherwise it is computed from this result.
      if (other)
        other->GetLeaderMoveMathTransformation(_moveMathTransformation);
      else
        ComputeMoveMathTransformation(_moveMathTransformation);
      // Without its motion the part beyond the bend cannot follow it.
      result = QRVSmNamed(CreateMoveTransformation(), "QRVBendoraInputError_ERR_0724", QRV_HERE);
      if (SUCCEEDED(result)) AssignCellsToMoveTransformation();
    }
  }

  // Crossing the bend axis is told through the flag and not as an error, so a caller has to read
  // the flag even when the status is S_OK.
  axisIntersection = outputs.axisIntersection;
  if (axisIntersection) result = S_OK;
  return result;
}

// Gives the opposite skin in linked. With force the run is always made; without it,
// NeedsLinkedShapeTransformation decides. A null linked with S_OK means that no separate run was
// needed, which is why callers test the body as well as the status.
HRESULT QRVSmFoldUnfoldTransfoFace::TransformLinkedShape(
    QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVKBWJournalList* shapeJournal, QRVBody* body,
    QRVBody* result, int mapMode, unsigned char force, double thickness, double neutralLength,
    QRVFace* faceOnSkin, const QRVListPtrQRVCell& facesL1, const QRVListPtrQRVCell& facesL2,
    const QRVListPtrQRVCell& fixSideFaces, const QRVListPtrQRVCell& moveSideFaces, QRVBody* fixSplitBody,
    QRVBody* moveSplitBody, QRVBody*& linked) {
  linked = nullptr;
  QRVSmOwnedBody fixLinked, moveLinked, cuttingPlane;
  const QRVSmBody tool(body, GetConfig());
  if (!fixSideFaces.IsEmpty()) {
    QRVListPtrQRVCell faces;
    GetLinkedFaces(fixSideFaces, 0, faces);
    fixLinked = QRVSmOwnedBody(
        *factory, QRVSmTransfoFaceTools::CreateBody(factory, faces, ReadOrientations(body, faces)));
  }
  // Unlike the fix side, the linked move faces are also followed through the journal, since the
  // part beyond the bend may have changed since the links were set.
  if (!moveSideFaces.IsEmpty())
    moveLinked = QRVSmOwnedBody(*factory, CreateLinkedFacesBody(factory, journal, body, moveSideFaces));
  HRESULT status = S_OK;
  if (!force) {
    // Without extra faces 2 the test below answers no at once, so the plane would not be used. If
    // the plane cannot be made, it stays null and the test goes on without it.
    if (!_extraFaces2.IsEmpty()) {
      QRVBody* plane = nullptr;
      CreateCuttingPlaneBody(factory, shapeJournal, result, faceOnSkin, _moveCuttingEdges, plane);
      cuttingPlane = QRVSmOwnedBody(*factory, plane);
    }
    if (NeedsLinkedShapeTransformation(thickness, result, _fixCuttingEdges, _moveCuttingEdges, fixSplitBody,
                                       cuttingPlane.Get(), fixLinked.Get(), moveLinked.Get()))
      status = RunLinkedShapeTransformation(factory, journal, body, fixLinked.Get(), moveLinked.Get(),
                                            mapMode, thickness, neutralLength, faceOnSkin, facesL1, facesL2,
                                            fixSplitBody, moveSplitBody, linked);
  } else {
    status = RunLinkedShapeTransformation(factory, journal, body, fixLinked.Get(), moveLinked.Get(), mapMode,
                                          thickness, neutralLength, faceOnSkin, facesL1, facesL2,
                                          fixSplitBody, moveSplitBody, linked);
  }
  return status;
}

// Makes a plane body through the move cutting edge, spanned by the edge's tangent and the face's
// normal there, so that it stands across the sheet's thickness. The plane stays null when no
// current edge of the face is a move cutting edge.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateCuttingPlaneBody(QRVGeoFactory* factory, QRVKBWJournalList* journal,
                                                           QRVBody*, QRVFace* face,
                                                           const QRVListPtrQRVEdge& moveCutting,
                                                           QRVBody*& plane) const {
  plane = nullptr;
  if (!factory || !face || moveCutting.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell edges;
  // The face dates from before the run and the cutting edges from after it, so the face's edges
  // are followed first; compared directly, a replaced edge would not be found.
  CurrentCellsOrCopy(face->GetAllCells(1), journal, edges);
  QRVEdge* edge = nullptr;
  for (QRVCell* candidate : edges)
    if (candidate && moveCutting.Contains(static_cast<QRVEdge*>(candidate))) {
      edge = static_cast<QRVEdge*>(candidate);
      break;
    }
  QRVCell* current = face;
  GetCurrentCell(face, journal, current);
  // The face can have become a cell of another kind through the journal, so its type is checked
  // before the cast.
  if (!edge || !current || current->GetTypeCode() != QRVTypeCode::Face) return E_FAIL;
  auto* currentFace = static_cast<QRVFace*>(current);
  QRVCrvParam low, high;
  edge->GetParamRange(low, high);
  const QRVMathPoint middle = edge->GetOwnPoint();
  // The tangent is taken at the middle of the parameter range: for a range from 2 to 6 it is read
  // at 4.
  const QRVMathDirection tangent =
      edge->GetTangent(QRVCrvParam(0.5 * (low.GetParamValue() + high.GetParamValue())));
  QRVSmBody tool(nullptr, GetConfig());
  QRVSurParam param;
  // The normal needs a parameter on the surface, so the edge's point is first located on the
  // current face.
  tool.GetParam(middle, currentFace->GetSurface(), currentFace->GetLimits(), param);
  const QRVMathDirection normal = currentFace->GetOwnNormal(param);
  QRVPlane* surface =
      factory->CreatePlane(QRVMathPlane(middle, QRVMathVector(tangent), QRVMathVector(normal)));
  return CreateBodySurf(factory, QRVTopData(GetConfig(), nullptr), surface, plane);
}

// Answers whether the opposite skin needs a run of its own. The skin's result is offset by the
// thickness, and when its cutting edges already lie on the linked sides, the plain offset is good
// enough and the answer is 0. Where the test cannot be made, for want of a factory or a thick
// body, the answer is 1.
unsigned char QRVSmFoldUnfoldTransfoFace::NeedsLinkedShapeTransformation(
    double thickness, QRVBody* result, const QRVListPtrQRVEdge& fixCutting,
    const QRVListPtrQRVEdge& moveCutting, QRVBody* fixSplitBody, QRVBody* cuttingPlane, QRVBody* fixLinked,
    QRVBody* moveLinked) {
  // This comes before the preview and the setting, so neither of them forces a run when there are
  // no faces beyond the side planes.
  if (_extraFaces2.IsEmpty()) return 0;
  if (_preview || QRVSheetMetal::IsActive("QRVZLPForceFoldUnfoldWithTrimByShapes")) return 1;
  if (!IsDoubleShapeActivated() && !IsImprovementModificationLevel()) return 0;
  QRVGeoFactory* factory = result ? result->GetFactory() : GetGeoFactory();
  if (!factory) return 1;
  // The offset's journal takes each cutting edge across the thickness, onto the opposite skin.
  QRVKBWJournalList journal(GetConfig());
  QRVBody* thick = nullptr;
  CreateThickBody(factory, QRVTopData(GetConfig(), &journal), thickness, result, thick);
  if (!thick) return 1;
  QRVSmOwnedBody thickBody(*factory, thick);
  // A side without cutting edges is not tested and counts as not laid down; the returns below sort
  // that case out.
  const bool fixDown =
      !fixCutting.IsEmpty() && IsLaidDownOnThickBody(&journal, fixCutting, fixSplitBody, thick, fixLinked);
  const bool moveDown =
      !moveCutting.IsEmpty() && IsLaidDownOnThickBody(&journal, moveCutting, cuttingPlane, thick, moveLinked);
  // Only the side that has edges decides. With no edges on either side moveDown is 0, so this line
  // returns 1 and the run is made.
  if (fixCutting.IsEmpty()) return !moveDown;
  if (moveCutting.IsEmpty()) return !fixDown;
  // With edges on both sides, one side that does not lie down is enough to need the run.
  return !(fixDown && moveDown);
}

// Builds a wire body from the images of the cutting edges on the thick body and lays it on the
// linked side. Mind the order of the arguments: the splitting plane comes before the thick body
// and the linked side after it.
unsigned char QRVSmFoldUnfoldTransfoFace::IsLaidDownOnThickBody(QRVKBWJournalList* journal,
                                                                const QRVListPtrQRVEdge& cuttingEdges,
                                                                QRVBody* secondSupport, QRVBody* thickBody,
                                                                QRVBody* firstSupport) {
  if (!thickBody) return 0;
  QRVListPtrQRVCell edges;
  CurrentCellsOrCopy(AsCells(cuttingEdges), journal, edges);
  // Two cutting edges can have become one on the offset, and the wire body should hold that edge
  // once.
  edges.RemoveDuplicates();
  // An offset body of a skin has shells and no lumps: its edges are found by walking its shells, their
  // faces and their loops.
  QRVRawCollint orientations;
  for (QRVCell* edge : edges) {
    // An edge that is not found on the thick body keeps orientation 1.
    int orientation = 1;
    bool found = false;
    for (QRVDomain* domain : thickBody->GetDomains()) {
      if (found) break;
      // A shell is taken as it is. From a lump the shells around its volumes are collected, so the
      // search below works for skins and for solids.
      QRVList<QRVDomain*> shells;
      if (domain->GetTypeCode() == QRVTypeCode::Shell) shells.Append(domain);
      for (QRVCell* cell : domain->GetCells())
        if (cell->GetTypeCode() == QRVTypeCode::Volume)
          for (QRVDomain* shell : cell->GetBoundingDomains()) shells.Append(shell);
      for (QRVDomain* shell : shells) {
        if (found) break;
        for (int i = 1; i <= shell->GetCellCount() && !found; ++i) {
          short faceSign = 1;
          QRVCell* face = shell->GetCell(i, &faceSign);
          if (!face || face->GetTypeCode() != QRVTypeCode::Face) continue;
          for (QRVLoop* loop : static_cast<QRVFace*>(face)->GetLoops()) {
            short edgeSign = 2;
            if (!loop->Locate(edge, &edgeSign)) continue;
            // The sense of the edge in its shell is the sense in its face times that of the face:
            // an edge turned 1 in a face turned -1 gives -1. The first face found decides,
            // although an inner edge has two.
            orientation = faceSign * edgeSign;
            found = true;
            break;
          }
        }
      }
    }
    orientations.Append(orientation);
  }
  QRVGeoFactory* factory = thickBody->GetFactory();
  QRVSmOwnedBody edgesBody(*factory, QRVSmTransfoFaceTools::CreateBody(factory, edges, orientations));
  // Without a linked side there is nothing to lie on, so the answer is no and the opposite skin
  // gets its own run.
  if (!edgesBody || !firstSupport) return 0;
  QRVTopData topData(GetConfig(), nullptr);
  // The edges lie down only when the whole of them is laid: a lay-down that drops a piece still gives the
  // rest.
  QRVBody* laid = nullptr;
  unsigned char wholly = 0;
  const HRESULT first = CreateLayDownBody(factory, topData, edgesBody.Get(), firstSupport, laid, wholly);
  QRVSmOwnedBody laidBody(*factory, laid);
  if (SUCCEEDED(first) && laid && secondSupport) {
    QRVBody* again = nullptr;
    unsigned char againWholly = 0;
    CreateLayDownBody(factory, topData, laid, secondSupport, again, againWholly);
    QRVSmOwnedBody againBody(*factory, again);
  }
  return SUCCEEDED(first) && laid && wholly;
}

// Carries the inputs of the skin across the thickness by their linked cells and runs the same
// operator on them. On success linked belongs to the caller. When the operator reports the axis
// crossed, the opposite skin is built from the skin's result instead, so the result faces must
// already be set.
HRESULT QRVSmFoldUnfoldTransfoFace::RunLinkedShapeTransformation(
    QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVBody* body, QRVBody* fixSkinBody,
    QRVBody* moveSkinBody, int mapMode, double thickness, double neutralLength, QRVFace* faceOnSkin,
    const QRVListPtrQRVCell& facesL1, const QRVListPtrQRVCell& facesL2, QRVBody* fixSplitBody,
    QRVBody* moveSplitBody, QRVBody*& linked) {
  linked = nullptr;
  QRVListPtrQRVCell linkedL1, linkedL2, linkedMove, linkedFix, linkedToTransform, onSkin;
  GetLinkedFaces(facesL1, 0, linkedL1);
  GetLinkedFaces(facesL2, 0, linkedL2);
  GetLinkedFaces(_moveCells, 0, linkedMove);
  GetLinkedFaces(_fixCells, 0, linkedFix);
  GetFacesToTransformOnSkin(onSkin);
  GetLinkedFaces(onSkin, 0, linkedToTransform);

  // The working list holds the linked faces to transform and both linked sides.
  // ComputeImpactedFaces uses it to find which further faces the extra faces touch.
  QRVListPtrQRVCell working = linkedL1, impacted;
  working.Append(linkedMove);
  working.Append(linkedFix);
  ComputeImpactedFaces(linkedL2, body, linkedToTransform, linkedFix, linkedMove, working, impacted);
  QRVListPtrQRVCell cells = linkedL1;
  cells.Append(impacted);
  // A face can be both linked and impacted; it must enter the body only once.
  cells.RemoveDuplicates();
  QRVSmBody tool(body, GetConfig());
  QRVBody* toTransform = nullptr;
  tool.CreateOrientedBody(cells, toTransform);
  QRVSmOwnedBody bodyToTransform(*factory, toTransform);

  QRVFace* linkedBend = faceOnSkin ? GetFavoriteLinkedFace(faceOnSkin) : nullptr;
  QRVListPtrQRVEdge linkedFixEdges, linkedMoveEdges;
  // The edges have no direct link across the thickness, so they are found through the faces that
  // meet at them.
  GetLinkedBoundaryEdges(body, _fixEdges, linkedFixEdges);
  GetLinkedBoundaryEdges(body, _moveEdges, linkedMoveEdges);
  QRVSmOwnedBody disconnect(*factory, CreateRadiusPlaneBody(factory));

  // The run writes into a local journal. The caller's journal receives only the outputs' journal
  // at the end, so a run that fails leaves no records there.
  QRVKBWJournalList runJournal(GetConfig());
  QRVTopData topData(GetConfig(), &runJournal);
  // Preview, the settings, the impacted faces, the fold mode value, the values cells, the
  // thickness and the skin reversal are set for the skin's run only; here they keep the defaults
  // of the inputs.
  QRVSmTransformShapeInputs inputs;
  inputs.factory = factory;
  inputs.topData = &topData;
  inputs.transformation = _faceMap;
  inputs.backTransformation = _secondMap;
  inputs.mapMode = mapMode;
  inputs.neutralLength = neutralLength;
  inputs.bodyToMove = body;
  inputs.bendFace = linkedBend;
  inputs.bodyToTransform = bodyToTransform.Get();
  inputs.fixSkinBody = fixSkinBody;
  inputs.moveSkinBody = moveSkinBody;
  inputs.fixEdges = linkedFixEdges;
  inputs.moveEdges = linkedMoveEdges;
  inputs.fixSplitBody = fixSplitBody;
  inputs.moveSplitBody = moveSplitBody;
  inputs.foldMode = GetFoldMode();
  inputs.disconnectBody = disconnect.Get();
  QRVSmTransformShapeOutputs outputs;
  const HRESULT ran = QRVSmRunTransformShape(inputs, outputs);
  if (FAILED(ran)) {
    // Reading the last error takes it off, so it does not show up in a later call. E_NOTIMPL is
    // not flushed and goes back unchanged, because TransformShape treats it apart; other failures
    // become E_FAIL.
    if (ran != E_NOTIMPL) QRVError::QRVGetLastError(ran);
    return ran == E_NOTIMPL ? ran : E_FAIL;
  }
  if (outputs.axisIntersection) {
    // The opposite skin cannot be carried across the bend axis: it is rebuilt as the skin's result
    // offset by the thickness, laid on both sides along the cutting edges.
    if (outputs.result) factory->Remove(outputs.result, 1);
    QRVKBWJournalList thickJournal(GetConfig());
    QRVBody* rebuilt = nullptr;
    const HRESULT made =
        CreateShapeBodyOnCuttingEdges(factory, &thickJournal, thickness, fixSkinBody, moveSkinBody, rebuilt);
    // The thick journal ends with this block, so the changes of the linked faces are written into
    // the lasting journal now.
    if (rebuilt) ReportModifiedLinkedFaces(journal, &thickJournal);
    linked = rebuilt;
    // The body decides, not the status. Without a body, a success code is turned into E_FAIL.
    return rebuilt ? S_OK : (FAILED(made) ? made : E_FAIL);
  }
  // Appended, because the lists already hold the cells from the skin's run.
  _intersectKeepCells.Append(outputs.keepCells);
  _disconnectCells.Append(outputs.disconnectCells);
  if (journal && outputs.resultJournal) journal->InsertJournal(outputs.resultJournal.release());
  linked = outputs.result;
  return S_OK;
}

// Makes the opposite skin as the result faces offset by the thickness, turned round, then laid
// along the fix cutting edges and after that along the move cutting edges. Each step starts from
// the body of the step before. The caller owns the shape, and it stays null on failure.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateShapeBodyOnCuttingEdges(QRVGeoFactory* factory,
                                                                  QRVKBWJournalList* journal,
                                                                  double thickness, QRVBody* fixSkinBody,
                                                                  QRVBody* moveSkinBody,
                                                                  QRVBody*& shape) const {
  shape = nullptr;
  if (!factory || _resultFaces.IsEmpty()) return E_FAIL;
  QRVSmOwnedBody skin(*factory,
                      QRVSmTransfoFaceTools::CreateBody(factory, _resultFaces, _resultOrientations));
  if (!skin) return E_FAIL;
  const QRVTopData topData(GetConfig(), journal);
  QRVBody* thick = nullptr;
  const HRESULT offset = CreateThickBody(factory, topData, thickness, skin.Get(), thick);
  if (!thick) return FAILED(offset) ? offset : E_FAIL;
  QRVSmOwnedBody current(*factory, thick);
  // The opposite skin looks the other way than the skin it is offset from, so the body is inverted
  // as a whole where that works.
  if (FAILED(InvertBody(thick))) {
    // The offset faces taken again, each the other way round.
    const QRVListPtrQRVCell faces = QRVSmTransfoFaceTools::GetFaces(thick);
    QRVRawCollint orientations = QRVSmTransfoFaceTools::ReadOrientations(thick, faces);
    QRVRawCollint inverse;
    // A face turned -1 becomes 1, and any other value becomes -1.
    for (int i = 1; i <= orientations.Size(); ++i) inverse.Append(orientations[i] == -1 ? 1 : -1);
    // The new body is made before the assignment lets go of the thick one, whose faces it is built
    // from.
    current = QRVSmOwnedBody(*factory, QRVSmTransfoFaceTools::CreateBody(factory, faces, inverse));
    if (!current) return E_FAIL;
  }
  const std::pair<const QRVListPtrQRVEdge*, QRVBody*> sides[] = {{&_fixCuttingEdges, fixSkinBody},
                                                                 {&_moveCuttingEdges, moveSkinBody}};
  for (const auto& [edges, support] : sides) {
    // A side without cutting edges or without a linked skin is left as the offset gave it; that is
    // not a failure.
    if (edges->IsEmpty() || !support) continue;
    QRVListPtrQRVCell cells;
    // The edges are followed anew for each side, because the lay-down of the fix side is given the
    // same journal and may have replaced them.
    CurrentCellsOrCopy(AsCells(*edges), journal, cells);
    QRVBody* laid = nullptr;
    const HRESULT lying = LyingShapesEdges(factory, topData, current.Get(), support, cells, laid);
    if (!laid) return FAILED(lying) ? lying : E_FAIL;
    current = QRVSmOwnedBody(*factory, laid);
  }
  // Hands the body over; without the release it would be removed at the end of the method.
  shape = current.Release();
  return S_OK;
}

// For each result face the journal leads back to its first face, whose linked face is the opposite
// one, and the thick journal leads forward to the offset face. Reporting the second as a
// modification of the first lets a later search from the old opposite face arrive on the rebuilt
// skin.
void QRVSmFoldUnfoldTransfoFace::ReportModifiedLinkedFaces(QRVKBWJournalList* journal,
                                                           QRVKBWJournalList* thickJournal) const {
  if (!journal) return;
  for (QRVCell* face : _resultFaces) {
    QRVCell* first = nullptr;
    GetFirstCell(face, journal, first);
    if (!first) first = face;
    QRVFace* linked = first->GetTypeCode() == QRVTypeCode::Face
                          ? GetFavoriteLinkedFace(static_cast<QRVFace*>(first))
                          : nullptr;
    QRVCell* image = nullptr;
    GetCurrentCell(face, thickJournal, image);
    // A face without a linked face or an image is passed over, and so is one that would be
    // reported as a change of itself.
    if (linked && image && image != linked) journal->Report(QRVKBWJournal::Modification, linked, image);
  }
}

// Finds the edges opposite the given ones. For an edge between faces A and B, the linked faces A'
// and B' are taken and the edges they share are kept. With one linked face there is nothing to
// intersect, so all edges of that face are returned.
void QRVSmFoldUnfoldTransfoFace::GetLinkedBoundaryEdges(QRVBody* body, const QRVListPtrQRVEdge& edges,
                                                        QRVListPtrQRVEdge& linked) const {
  linked.RemoveAll();
  const QRVSmBody tool(body, GetConfig());
  for (QRVEdge* edge : edges) {
    if (!edge) continue;
    QRVListPtrQRVCell faces;
    tool.GetBoundingCell(edge, faces);
    QRVListPtrQRVCell survivors;
    bool first = true;
    for (QRVCell* face : faces) {
      if (!face || face->GetTypeCode() != QRVTypeCode::Face) continue;
      QRVFace* other = GetFavoriteLinkedFace(static_cast<QRVFace*>(face));
      if (!other) continue;
      const QRVListPtrQRVCell otherEdges = other->GetAllCells(1);
      // The flag tells an unfilled list from an intersection that came out empty. A test for an
      // empty list would start again at a third face and bring back edges already ruled out.
      if (first) {
        survivors = otherEdges;
        first = false;
      } else {
        survivors = QRVListPtrQRVCell::Intersection(survivors, otherEdges);
      }
    }
    for (QRVEdge* survivor : AsEdges(survivors))
      if (!linked.Contains(survivor)) linked.Append(survivor);
  }
}

// Rebuilds the skin and the opposite skin from the stored faces, assembles them with those of the
// other bend, and moves this bend's cells onto the assembled bodies.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateSkinAndRemoveBodies(QRVGeoFactory* factory,
                                                              QRVTopData* callerTopData,
                                                              QRVSmFoldUnfoldTransfoFace* other) {
  if (!factory) return E_FAIL;
  QRVSmOwnedBody skin(*factory,
                      QRVSmTransfoFaceTools::CreateBody(factory, _resultFaces, _resultOrientations));
  QRVSmOwnedBody remove;
  if (!_removeResultFaces.IsEmpty())
    remove = QRVSmOwnedBody(
        *factory, QRVSmTransfoFaceTools::CreateBody(factory, _removeResultFaces, _removeResultOrientations));
  auto journal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVTopData topData(GetConfig(), journal.get());
  QRVBody* newSkin = nullptr;
  QRVBody* newRemove = nullptr;
  // Code 0 on both sides lets each bend find out for itself which of its sides is still open: the
  // other one inside this call, this one in UpdateResultCells below.
  const HRESULT result =
      AssembleWithSameLineFace(factory, &topData, skin.Get(), {}, remove.Get(), other, newSkin, newRemove, 0);
  QRVSmOwnedBody newSkinBody(*factory, newSkin), newRemoveBody(*factory, newRemove);
  const int code = 0;
  // The cells are followed through the journal, so this has to happen before the journal is handed
  // to the caller.
  UpdateResultCells(newSkin, newRemove, journal.get(), &code);
  if (callerTopData && callerTopData->GetJournal())
    callerTopData->GetJournal()->InsertJournal(journal.release());
  return result;
}

// Assembles this bend's skin with that of the other bend, and the opposite skins too when this
// bend has one. Only the other bend's cells are updated here; the caller updates its own through
// the journal of topData. Without another bend it returns S_OK with both bodies null, so success
// alone does not mean that a skin was made.
HRESULT QRVSmFoldUnfoldTransfoFace::AssembleWithSameLineFace(
    QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skinBody, const QRVListPtrQRVCell& edges,
    QRVBody* removeBody, QRVSmFoldUnfoldTransfoFace* other, QRVBody*& newSkinBody, QRVBody*& newRemoveBody,
    int sideCode) {
  newSkinBody = nullptr;
  newRemoveBody = nullptr;
  if (!skinBody) return E_FAIL;
  if (!other || !factory) return S_OK;
  auto journal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVTopData assembleData(GetConfig(), journal.get());
  QRVSmOwnedBody otherSkin(
      *factory, QRVSmTransfoFaceTools::CreateBody(factory, other->_resultFaces, other->_resultOrientations));

  QRVListPtrQRVCell keep;
  // The common edges are looked up only when there is no opposite skin; otherwise the assembly
  // gets an empty list.
  if (!removeBody) {
    QRVMathPoint p1, p2;
    QRVMathVector d1(1, 0, 0), d2(1, 0, 0);
    GetEdgesLine(edges, GetFoldUnfoldFaceOnSkin(), p1, d1);
    other->GetEdgesLine(AsCells(other->_fixCuttingEdges), other->GetFoldUnfoldFaceOnSkin(), p2, d2);
    // The other bend's fix cutting edges are tried first. Only when they lie on another line are
    // its additional transformations searched.
    if (IsSameLine(p1, d1, p2, d2)) {
      keep = edges;
      keep.Append(AsCells(other->_fixCuttingEdges));
    } else {
      QRVListPtrQRVCell found;
      other->RemoveSameLineAdditionalTransformations(edges, found);
      if (!found.IsEmpty()) {
        keep = edges;
        keep.Append(found);
        // UpdateResultCells has no case for 3, so the other bend keeps both its fix and its move
        // side: this bend joins it at an additional transformation and at neither of them.
        sideCode = 3;
      }
    }
  }
  QRVListPtrQRVBody bodies;
  bodies.Append(skinBody);
  if (otherSkin) bodies.Append(otherSkin.Get());
  HRESULT result = AssembleBodies(bodies, keep, assembleData, newSkinBody);
  // On this return the other bend still has its old cells, and the journal is dropped with its
  // records.
  if (FAILED(result)) return result;
  if (removeBody) {
    QRVSmOwnedBody otherRemove(*factory, QRVSmTransfoFaceTools::CreateBody(factory, other->_removeResultFaces,
                                                                           other->_removeResultOrientations));
    QRVListPtrQRVBody removes;
    removes.Append(removeBody);
    if (otherRemove) removes.Append(otherRemove.Get());
    result = AssembleBodies(removes, {}, assembleData, newRemoveBody);
  }
  // The journal must still be held here; the next line gives it away.
  other->UpdateResultCells(newSkinBody, newRemoveBody, journal.get(), &sideCode);
  if (topData && topData->GetJournal()) topData->GetJournal()->InsertJournal(journal.release());
  return result;
}

// Takes out the groups whose edges lie on the line of the given edges and returns those edges in
// found. The member list owns its groups, so a group is deleted when it is removed; its edges are
// copied out first.
HRESULT QRVSmFoldUnfoldTransfoFace::RemoveSameLineAdditionalTransformations(const QRVListPtrQRVCell& edges,
                                                                            QRVListPtrQRVCell& found) {
  QRVMathPoint p1;
  QRVMathVector d1(1, 0, 0);
  GetEdgesLine(edges, GetFoldUnfoldFaceOnSkin(), p1, d1);
  // Going from the last to the first keeps the remaining positions valid while entries are
  // removed.
  for (int i = _additionalTransformations.Size(); i >= 1; --i) {
    QRVSmFoldUnfoldAdditionalTransformation* group = _additionalTransformations[i];
    QRVListPtrQRVCell groupEdges;
    group->GetEdges(groupEdges);
    QRVMathPoint p2;
    QRVMathVector d2(1, 0, 0);
    GetEdgesLine(groupEdges, GetFoldUnfoldFaceOnSkin(), p2, d2);
    if (!IsSameLine(p1, d1, p2, d2)) continue;
    found.Append(groupEdges);
    _additionalTransformations.RemovePosition(i);
    delete group;
  }
  return S_OK;
}

// Moves the stored cells onto the given bodies through the journal and drops the side that the
// assembly has closed. Code 1 drops the fix side, 2 the move side, and a higher code neither. A
// null pointer, 0 or a negative code lets the border edges decide.
HRESULT QRVSmFoldUnfoldTransfoFace::UpdateResultCells(QRVBody* skinBody, QRVBody* removeBody,
                                                      QRVKBWJournalList* journal, const int* sideCode) {
  QRVListPtrQRVCell current;
  CurrentCellsOrCopy(_resultFaces, journal, current);
  _resultFaces = current;
  // Read after the faces have been followed, because the orientations belong to the new faces in
  // the new body.
  _resultOrientations = ReadOrientations(skinBody, _resultFaces);
  AssignCellsToMoveTransformation();

  auto emptyFix = [&] {
    _fixCuttingEdges.RemoveAll();
    _fixCuttingEdgeSides.RemoveAll();
    _fixSideFaces.RemoveAll();
    _fixSideOrientations.RemoveAll();
  };
  auto emptyMove = [&] {
    _moveCuttingEdges.RemoveAll();
    _moveCuttingEdgeSides.RemoveAll();
    _moveSideFaces.RemoveAll();
    _moveSideOrientations.RemoveAll();
  };
  const int code = sideCode ? *sideCode : 0;
  if (code == 1) {
    emptyFix();
  } else if (code == 2) {
    emptyMove();
  } else if (code <= 0) {
    // The side that still has an edge on the border is kept. With a fix cutting edge on the border
    // the move side goes; with fix cutting edges that are all inside the fix side goes. Without
    // fix cutting edges the move edges are tested the same way.
    if (_fixCuttingEdges.IsEmpty()) {
      if (HasBorderEdge(skinBody, _moveCuttingEdges, journal))
        emptyFix();
      else
        emptyMove();
    } else if (HasBorderEdge(skinBody, _fixCuttingEdges, journal)) {
      emptyMove();
    } else {
      emptyFix();
    }
  }

  CurrentCellsOrCopy(_removeResultFaces, journal, current);
  _removeResultFaces = current;
  _removeResultOrientations = ReadOrientations(removeBody, _removeResultFaces);
  // Replaced in place, with none for a lost cell, so that the positions in the two paired lists
  // keep matching.
  for (QRVListPtrQRVCell* list :
       {&_pairedSkinFaces, &_pairedOppositeFaces, &_intersectKeepCells, &_disconnectCells})
    UpdateCellsInPlace(*list, journal);
  return S_OK;
}

// Each cell is replaced where it stands by its first current cell through the journal; one without any
// becomes none.
void QRVSmFoldUnfoldTransfoFace::UpdateCellsInPlace(QRVListPtrQRVCell& cells,
                                                    QRVKBWJournalList* journal) const {
  for (QRVCell*& cell : cells) {
    if (!cell) continue;
    QRVListPtrQRVCell images;
    GetCurrentCells(cell, journal, images);
    cell = images.IsEmpty() ? nullptr : images[1];
  }
}

// One of the edges, followed through the journal, is on the border of the skin body.
bool QRVSmFoldUnfoldTransfoFace::HasBorderEdge(QRVBody* skinBody, const QRVListPtrQRVEdge& edges,
                                               QRVKBWJournalList* journal) const {
  // Without a skin no edge counts as a border edge.
  if (!skinBody) return false;
  const QRVSmBody tool(skinBody, GetConfig());
  QRVListPtrQRVCell followed;
  // The cutting edges may have been replaced in the assembly, and the border test needs the edges
  // of this body.
  CurrentCellsOrCopy(AsCells(edges), journal, followed);
  for (QRVCell* edge : followed)
    if (tool.IsBorderCell(edge)) return true;
  return false;
}

HRESULT QRVSmFoldUnfoldTransfoFace::UpdateFacesOnResult(QRVBody* result, QRVKBWJournalList* back,
                                                        QRVKBWJournalList* forward) {
  if (!result) return E_FAIL;
  QRVListPtrQRVCell followed;
  FollowCells(_fixCells, back, forward, followed);
  _fixCells = followed;
  FollowCells(_moveCells, back, forward, followed);
  _moveCells = followed;
  FollowCells(_moveSideFaces, back, forward, followed);
  _moveSideFaces = followed;
  // Read last, since the orientations must match the followed faces by position.
  _moveSideOrientations = ReadOrientations(result, _moveSideFaces);
  return S_OK;
}

// Takes the references kept with the result faces, and the remove cells, back to the first cells
// the journal knows for them. Without a journal the remove cells stay as they are.
HRESULT QRVSmFoldUnfoldTransfoFace::UpdateRemoveCells(QRVKBWJournalList* journal) {
  const HRESULT result = UpdateRemoveData(journal, _resultFaces);
  if (journal) {
    QRVListPtrQRVCell first;
    FirstCellsOrCopy(_removeCells, journal, first);
    _removeCells = first;
  }
  return result;
}

// Each cell can carry data with a reference to a folded face. The reference is taken back to the
// first face in the journal; when that gives no face, the old reference stays. The status is S_OK
// in every case.
HRESULT QRVSmFoldUnfoldTransfoFace::UpdateRemoveData(QRVKBWJournalList* journal,
                                                     const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells) {
    // The data is freed at the end of each turn, so it is the caller's to delete, and the change
    // must be written back to the cell with SetCellRemoveData.
    std::unique_ptr<QRVZLPFoldUnfoldRemoveData> data(QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(cell));
    if (!data) continue;
    QRVCell* first = data->GetFoldedRefFace();
    if (first && journal) GetFirstCell(first, journal, first);
    if (first && first->GetTypeCode() == QRVTypeCode::Face)
      data->SetFoldedRefFace(static_cast<QRVFace*>(first));
    QRVSmFoldUnfoldRemoveAttribute::SetCellRemoveData(cell, data.get());
  }
  return S_OK;
}

// Makes the opposite skin after the skin itself, from the stored state. It does nothing when
// remove faces already exist. The fix and the move side stand in two bodies, which may come in
// either order.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateTransformBodies(QRVKBWJournalList* journal,
                                                          QRVKBWJournalList* receiver,
                                                          const double* thickness, QRVBody* bodyA,
                                                          QRVBody* bodyB) {
  if (!_removeResultFaces.IsEmpty()) return S_OK;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return E_FAIL;
  bool fixInA = false;
  const QRVListPtrQRVCell facesA = FacesOf(bodyA);
  // One fix side face found in A settles it: the fix side is in A and the move side in B. If none
  // is found, the roles are swapped.
  for (QRVCell* face : _fixSideFaces)
    if (facesA.Contains(face)) fixInA = true;
  QRVListPtrQRVCell fixLinkedFaces, moveLinkedFaces;
  GetLinkedFaces(_fixSideFaces, 0, fixLinkedFaces);
  GetLinkedFaces(_moveSideFaces, 0, moveLinkedFaces);
  QRVBody* fixFrom = fixInA ? bodyA : bodyB;
  QRVBody* moveFrom = fixInA ? bodyB : bodyA;
  // The run works on the body that holds the fix side.
  QRVBody* part = fixInA ? bodyA : bodyB;
  QRVSmOwnedBody fixLinked(*factory, QRVSmTransfoFaceTools::CreateBody(
                                         factory, fixLinkedFaces, ReadOrientations(fixFrom, fixLinkedFaces)));
  QRVSmOwnedBody moveLinked(*factory,
                            QRVSmTransfoFaceTools::CreateBody(factory, moveLinkedFaces,
                                                              ReadOrientations(moveFrom, moveLinkedFaces)));
  QRVSmOwnedBody fixSplit, moveSplit;
  // The plane bodies are made afresh for this run and owned here, under the same condition as in
  // CreateFacesToTransformBody.
  if (!_extraFaces2.IsEmpty()) {
    QRVBody* fixPlane = nullptr;
    QRVBody* movePlane = nullptr;
    CreateSidePlaneBodies(fixPlane, movePlane);
    fixSplit = QRVSmOwnedBody(*factory, fixPlane);
    moveSplit = QRVSmOwnedBody(*factory, movePlane);
  }
  QRVListPtrQRVCell facesL1, facesL2;
  GetAllFacesOnSkin(facesL1);
  facesL2 = _extraFaces1;
  facesL2.Append(_extraFaces2);
  const double t = thickness ? *thickness : 0.0;
  auto runJournal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVBody* linked = nullptr;
  // The run journal is passed in the place of the caller's, so the records of the opposite skin
  // are collected apart and can go to the receiver.
  const HRESULT result =
      RunLinkedShapeTransformation(factory, runJournal.get(), part, fixLinked.Get(), moveLinked.Get(),
                                   IsFaceToFold() ? 1 : 0, t, GetNeutralLength(t), GetFoldUnfoldFaceOnSkin(),
                                   facesL1, facesL2, fixSplit.Get(), moveSplit.Get(), linked);
  if (linked) {
    _removeResultFaces = FacesOf(linked);
    std::unique_ptr<QRVKBWJournalList> combined;
    // The pairing needs the caller's history followed by that of this run in one journal. Both are
    // duplicated, so the caller's journal is not changed and the run's journal stays whole for the
    // receiver.
    if (journal) {
      combined.reset(static_cast<QRVKBWJournalList*>(journal->Duplicate()));
      auto compacted =
          std::unique_ptr<QRVKBWJournalList>(static_cast<QRVKBWJournalList*>(runJournal->Duplicate()));
      compacted->Tass();
      combined->InsertJournal(compacted.release());
    }
    // Without a caller's journal combined is null, and the pairing gets none.
    PairResultAndRemoveFaces(_removeResultFaces, _resultFaces, combined.get(), _pairedSkinFaces,
                             _pairedOppositeFaces);
    _removeResultOrientations = ReadOrientations(linked, _removeResultFaces);
    // Comes last, because this gives the run's journal away.
    if (receiver) receiver->InsertJournal(runJournal.release());
  }
  return result;
}

// The same for a second part given by a tool: its faces are gathered with their orientations into
// a temporary body, which lasts until the other overload has returned.
HRESULT QRVSmFoldUnfoldTransfoFace::CreateTransformBodies(QRVKBWJournalList* journal,
                                                          QRVKBWJournalList* receiver,
                                                          const double* thickness, QRVBody* bodyA,
                                                          const QRVSmBody& further) {
  QRVBody* source = further.GetBody();
  // The temporary body has to be made where its faces are, so the factory of the source comes
  // first, and the bend's own serves only when there is no source.
  QRVGeoFactory* factory = source ? source->GetFactory() : GetGeoFactory();
  if (!factory) return E_FAIL;
  const QRVListPtrQRVCell faces = FacesOf(source);
  QRVSmOwnedBody bodyB(*factory,
                       QRVSmTransfoFaceTools::CreateBody(factory, faces, ReadOrientations(source, faces)));
  return CreateTransformBodies(journal, receiver, thickness, bodyA, bodyB.Get());
}
