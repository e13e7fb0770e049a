/*
 * Handles bends of general geometry by means of neutral bodies instead of an axis and an angle.
 * ComputeSplitTopology finds the cells around the bend and builds three bodies: the folded
 * neutral, the flat neutral and a reference wire. CreateTransformation then attaches them to the
 * face map, so the split has to come first for the map to receive them. CreateMapForeign writes
 * copies of the flat neutral and the wire into a record, together with the motion of each result
 * cell. The object owns its three bodies: copying it duplicates them and destroying it removes
 * them.
 */
#include "QRVSmFoldUnfoldGeometricalTransfoFace.h"

#include <algorithm>

#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldMapForeign.h"

namespace {

const bool registered = (QRVSmFoldUnfoldTransfoFace::RegisterMaker(
                             QRVSmFoldUnfoldTransfoFace::Geometry::Geometrical,
                             [](const QRVSmFoldUnfoldParamFace&) -> QRVSmFoldUnfoldTransfoFace* {
                               return new QRVSmFoldUnfoldGeometricalTransfoFace();
                             }),
                         true);

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing. A
// body without a factory is only forgotten.
void RemoveBody(QRVBody*& body) {
  if (body && body->GetFactory()) body->GetFactory()->Remove(body);
  body = nullptr;
}

}  // namespace

// The base is copied first because CopyNeutralBodies reads the configuration of the new object.
// Sharing the pointers instead would make both destructors remove the same bodies.
QRVSmFoldUnfoldGeometricalTransfoFace::QRVSmFoldUnfoldGeometricalTransfoFace(
    const QRVSmFoldUnfoldGeometricalTransfoFace& other)
    : QRVSmFoldUnfoldBaseGeometricalTransfoFace(other) {
  CopyNeutralBodies(other, _neutralResult, _flatNeutral, _refWire);
}

QRVSmFoldUnfoldGeometricalTransfoFace::~QRVSmFoldUnfoldGeometricalTransfoFace() {
  RemoveBody(_neutralResult);
  RemoveBody(_flatNeutral);
  RemoveBody(_refWire);
}

QRVUnicodeString QRVSmFoldUnfoldGeometricalTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldGeometricalTransfoFace";
}

unsigned char QRVSmFoldUnfoldGeometricalTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldBaseGeometricalTransfoFace::IsATypeOf(name);
}

void QRVSmFoldUnfoldGeometricalTransfoFace::CopyNeutralBodies(
    const QRVSmFoldUnfoldGeometricalTransfoFace& other, QRVBody*& neutralResult, QRVBody*& flatNeutral,
    QRVBody*& refWire) const {
  // A null body stays null, so a face whose split has not run can be copied too.
  auto copy = [this](QRVBody* body) -> QRVBody* {
    if (!body) return nullptr;
    QRVSmBody tool(GetConfig());
    tool.Append(body);
    return tool.GetBody();
  };
  neutralResult = copy(other._neutralResult);
  flatNeutral = copy(other._flatNeutral);
  refWire = copy(other._refWire);
}

HRESULT QRVSmFoldUnfoldGeometricalTransfoFace::CreateTransformation(QRVIMapFactory* mapFactory,
                                                                    const double* thickness) {
  if (!thickness) return E_FAIL;
  const HRESULT made = CreateGeometricalTransformation(mapFactory);
  if (FAILED(made)) return made;
  const double t = *thickness;
  const double neutral = GetNeutralLength(t);
  // The neutral fibre need not lie at mid-thickness, so the offset reaches the farther skin, plus
  // the resolution as a margin. With thickness 2 and neutral length 0.8 it is max(0.8, 1.2) = 1.2
  // plus the resolution.
  const double offset = std::max(neutral, t - neutral) + GetResolution(0);
  SetTransfoBodies(GetFaceMapTransformation(), _flatNeutral, _refWire, _refWire, _neutralResult, _flatNeutral,
                   offset);
  return made;
}

HRESULT QRVSmFoldUnfoldGeometricalTransfoFace::ComputeSplitTopology(
    const double* thickness, QRVListPtrQRVCell& facesToTransform, QRVCell*, QRVBody* body,
    QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell&, QRVListPtrQRVCell& extraFaces3) {
  for (QRVListPtrQRVCell* list : {&moveEdges, &moveCells, &extraFaces1, &sideFaces, &pairFirsts})
    list->RemoveAll();
  // The split of the remove topology: the bend is fixed to the cells that remain around it.
  ComputeRemoveFaceSplit(facesToTransform, fixEdges, fixCells, extraFaces3);
  // Shell unfolding needs only the split: the neutral bodies are neither built nor cleared here.
  if (IsUnfoldShellMode()) return S_OK;
  // The union is made in a separate list, leaving the caller's faces as they were; a face found in
  // both lists counts once.
  QRVListPtrQRVCell transformed = facesToTransform;
  transformed.Append(extraFaces3);
  transformed.RemoveDuplicates();

  // The bend's neutral fibre, folded and flat, and the wire between it and the fixed side.
  RemoveBody(_neutralResult);
  // Bodies left from an earlier call are removed before the pointers are filled again, otherwise
  // they would stay in the factory with no owner.
  RemoveBody(_flatNeutral);
  RemoveBody(_refWire);
  QRVKBWJournalList journal(GetConfig());
  const QRVTopData topData(GetConfig(), &journal);
  return CreateNeutralBody(body, topData, thickness ? *thickness : 0, fixCells, transformed, fixEdges,
                           _neutralResult, _flatNeutral, _refWire);
}

HRESULT QRVSmFoldUnfoldGeometricalTransfoFace::ComputeLoopSplit(
    QRVCell*, const QRVListPtrQRVCell&, QRVLoop*, QRVCell*, QRVBody*, QRVListPtrQRVCell& fixEdges,
    QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges, QRVListPtrQRVCell& moveCells,
    QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& fixSupports,
    QRVListPtrQRVCell& moveSupports, QRVListPtrQRVCell& impactedDeformFaces) {
  // The lists are emptied before the refusal, so a caller that reads them after the failure finds
  // no cells from an earlier split.
  for (QRVListPtrQRVCell* list : {&fixEdges, &fixCells, &moveEdges, &moveCells, &sideFaces, &fixSupports,
                                  &moveSupports, &impactedDeformFaces})
    list->RemoveAll();
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldGeometricalTransfoFace::ComputeInnerLoopSplit(QRVCell*, QRVLoop*, QRVCell*, QRVBody*,
                                                                     QRVListPtrQRVCell& pairFirsts,
                                                                     QRVListPtrQRVCell& pairSeconds,
                                                                     QRVListPtrQRVCell& excluded) {
  pairFirsts.RemoveAll();
  pairSeconds.RemoveAll();
  excluded.RemoveAll();
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldGeometricalTransfoFace::CreateMapForeign(QRVKBWJournalList* journal,
                                                                QRVSmFoldUnfoldMapForeign*& record) const {
  record = new QRVSmFoldUnfoldMapForeign();
  // The record gets its own copies, because this object removes its bodies when it is destroyed.
  // The folded neutral is copied along with the others but has no place in the record, so that
  // copy is removed below.
  QRVBody *neutralResult = nullptr, *flatNeutral = nullptr, *refWire = nullptr;
  CopyNeutralBodies(*this, neutralResult, flatNeutral, refWire);
  record->SetConfig(GetConfig());
  record->SetRefSurfaceBody(flatNeutral);
  record->SetRefCurveBody(refWire);
  RemoveBody(neutralResult);

  QRVListPtrQRVCell removeTopology;
  GetRemoveTopologyCells(removeTopology);
  record->SetReferenceCells(removeTopology);

  QRVListPtrQRVCell results;
  QRVListPtrQRVMathTransformation motions;
  GetResultCellsAndTransformations(results, motions);
  // Results and motions are matched by index, so lists of different lengths cannot be paired. The
  // motions are deleted on this path as well.
  if (results.Size() != motions.Size()) {
    DeleteMathTransformations(motions);
    return E_FAIL;
  }
  // Each first cell of a result face goes with that face's motion.
  QRVListPtrQRVCell transformed;
  // Runs parallel to transformed: a result with three first cells and motion M1, then one with a
  // single cell and M2, gives M1, M1, M1, M2.
  QRVListPtrQRVMathTransformation perCell;
  for (int i = 1; i <= results.Size(); ++i) {
    QRVListPtrQRVCell first;
    GetFirstCells(results[i], journal, first);
    for (QRVCell* cell : first) {
      transformed.Append(cell);
      perCell.Append(motions[i]);
    }
  }
  record->SetMathTransformations(perCell);
  record->SetTransformedCells(transformed);
  DeleteMathTransformations(motions);
  // The length is set only when the face map is a foreign map, from its largest distance; with
  // another map or none the record is still returned with success.
  QRVIMapTransformation* map = GetFaceMapTransformation();
  if (map && map->IsKindOf(QRVMapForeignType))
    if (const QRVIMapForeign_var foreign = map) record->SetLength(foreign->GetMaxDistance());
  return S_OK;
}
