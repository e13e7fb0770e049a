// The transformation of the body beyond the bend by the kind of the bend's map: the analytic maps carry
// the body directly (with the disconnect of a fix- or move-radius fold, the back transformation and the
// exact cone of a conical fold); the develop and foreign maps go through the neutral fibre.
#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::RunMapTransformation(QRVIMapTransformation* transformation,
                                                                    QRVBody* body, QRVTopData& topData,
                                                                    int mapMode,
                                                                    QRVBody*& transformed) const {
  transformed = nullptr;
  if (!transformation || !body) return E_FAIL;
  transformation->SetInputBody(body);
  const HRESULT status =
      transformation->Run(&topData, mapMode == UnfoldToFoldMode ? UnfoldToFold : FoldToUnfold, 10);
  if (SUCCEEDED(status)) transformed = transformation->GetImage();
  transformation->Clean();
  if (FAILED(status)) return status;
  return transformed ? S_OK : E_FAIL;
}

// The direction out of the material across the bend face, at the middle of the first fix part edge.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetBendCrossDirection(QRVMathPoint& point,
                                                                     QRVMathVector& direction) const {
  QRVEdge* edge = nullptr;
  for (QRVEdge* candidate : _fixPartEdges)
    if (candidate) {
      edge = candidate;
      break;
    }
  if (!_bendFace || !edge) return E_FAIL;
  short orientation = 1;
  if (QRVBody* master = GetMasterVolumeBody()) {
    const QRVSmBody tool(master, GetSoftwareConfiguration());
    if (FAILED(tool.GetCellOrientation(_bendFace, orientation))) orientation = 1;
  }
  QRVMathVector normal;
  if (FAILED(GetMiddleEdgeNormal(edge, _bendFace, orientation, normal, &point))) return E_FAIL;
  direction = normal;
  return S_OK;
}

// The folded image of a flat conical sector lies on a cone of the map's axis whose apex is moved from
// the neutral apex by the skin's distance to the neutral fibre: each face of the image is put on one exact
// cone rebuilt there.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::RebuildCone(QRVBody* body, QRVBody* mapped, QRVIMapConic* cone,
                                                           QRVTopData& topData, QRVBody*& result) {
  result = mapped;
  QRVGeoFactory* factory = GetFactory();
  const double resolution = GetResolution();
  const double halfAngle = cone->GetHalfAngle();
  const double sine = std::sin(halfAngle);
  if (sine <= resolution) return S_OK;
  QRVMathAxis axis = cone->GetFrame();
  const QRVMathVector along = axis.GetThirdDirection();
  QRVMathPoint point;
  QRVMathVector across;
  double distance = _neutralLength;
  if (SUCCEEDED(GetBendCrossDirection(point, across)) && across * along <= resolution) distance = -distance;
  axis.SetOrigin(axis.GetOrigin() + along * (distance / sine));

  const QRVMathBox box = body->GetBoundingBox();
  const double reach =
      std::max((box.GetLow() - axis.GetOrigin()).Norm(), (box.GetHigh() - axis.GetOrigin()).Norm());
  QRVSurface* rebuilt = factory->CreateCone(axis, 0, QRVPI / 2 - halfAngle, 0, 2 * QRVPI, 0, 1.1 * reach);
  if (!rebuilt) return E_FAIL;

  QRVListPtrQRVFace images;
  QRVListPtrQRVSurface surfaces;
  QRVKBWJournalList* journal = topData.GetJournal();
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (!face->IsPlanar()) continue;
    QRVListPtrQRVCell found;
    FindNewCell(journal, QRVTypeCode::Face, face, found);
    for (QRVCell* image : found)
      if (image->BelongsTo(mapped) && !images.Contains(static_cast<QRVFace*>(image))) {
        images.Append(static_cast<QRVFace*>(image));
        surfaces.Append(rebuilt);
      }
  }
  QRVCell* bendImage = nullptr;
  FindNewCell(journal, QRVTypeCode::Face, _currentBendFace ? _currentBendFace : _bendFace, bendImage);

  QRVListPtrQRVFace changed;
  QRVBody* changedBody = nullptr;
  const HRESULT status = ChangeSurfaces(mapped, journal, images, surfaces, changed, changedBody);
  if (FAILED(status)) {
    factory->Remove(rebuilt);
    result = nullptr;
    return status;
  }
  // The bend face must be among the faces that went onto the cone.
  if (!changedBody || !bendImage || !changed.Contains(static_cast<QRVFace*>(bendImage))) {
    SetBodyName(mapped, "Transformed Body");
    if (changedBody) AddGarbageBody(changedBody, "No Change Surface Body");
    factory->Remove(rebuilt);
    result = nullptr;
    return E_FAIL;
  }
  SetBodyName(mapped, "Transformed Before Change Surf Body");
  result = changedBody;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformAndChangeSurface(
    QRVBody* body, QRVIMapTransformation* transformation, QRVTopData& topData, int mapMode,
    QRVBody*& result) {
  result = nullptr;
  QRVBody* mapped = nullptr;
  const HRESULT status = RunMapTransformation(transformation, body, topData, mapMode, mapped);
  if (FAILED(status)) return status;
  result = mapped;
  if (mapMode != UnfoldToFoldMode || !transformation->IsKindOf(QRVMapConicType)) return S_OK;
  const QRVIMapConic_var cone(transformation);
  if (!cone) return S_OK;
  return RebuildCone(body, mapped, cone.Get(), topData, result);
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::DisconnectMoveSide(
    QRVBody* body, QRVIMapTransformation* transformation, QRVTopData& topData, QRVListPtrQRVCell& keepCells,
    QRVListPtrQRVCell& disconnectCells, QRVBody*& keepBody, QRVBody*& bodyToTransform) {
  keepCells.RemoveAll();
  disconnectCells.RemoveAll();
  keepBody = bodyToTransform = nullptr;
  if (_foldMode == NormalFoldMode) return S_OK;
  if (!body || !_disconnectBody || !transformation) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  QRVBody* intersection = nullptr;
  HRESULT status = CreateIntersection(body, _disconnectBody, topData, &intersection);
  if (FAILED(status) || !intersection) return FAILED(status) ? status : E_FAIL;
  SetBodyName(intersection, "IntersectBody");

  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVListPtrQRVCell first, second;
  QRVBody* disconnected = nullptr;
  status = CreateDisconnectShell(body, intersection, 1, first, second, localData, &disconnected);
  if (FAILED(status) || !disconnected) return FAILED(status) ? status : E_FAIL;
  SetBodyName(disconnected, "DisconnectBody");
  QRVSmBody tool(disconnected, configuration);
  QRVBody* firstBody = nullptr;
  QRVBody* secondBody = nullptr;
  tool.CreateOrientedBody(first, firstBody);
  tool.CreateOrientedBody(second, secondBody);
  if (!firstBody || !secondBody) return E_FAIL;

  QRVBody* fixSide = nullptr;
  QRVBody* moveSide = nullptr;
  // The fix part edges are edges of the body before any transformation: on the way back they are first
  // followed to their images in the body that the first map made.
  QRVListPtrQRVCell fixEdges;
  for (QRVEdge* edge : _fixPartEdges) {
    QRVListPtrQRVCell images;
    if (!edge->BelongsTo(body)) FindNewCell(topData.GetJournal(), QRVTypeCode::Edge, edge, images);
    for (int i = images.Size(); i >= 1; --i)
      if (!images[i]->BelongsTo(body)) images.RemovePosition(i);
    if (images.IsEmpty()) images.Append(edge);
    fixEdges.Append(images);
  }
  for (QRVCell* edge : fixEdges) {
    QRVListPtrQRVCell images;
    FindNewCell(local.get(), QRVTypeCode::Edge, edge, images);
    if (images.IsEmpty()) images.Append(edge);
    for (QRVCell* image : images) {
      if (image->BelongsTo(firstBody))
        fixSide = firstBody, moveSide = secondBody;
      else if (image->BelongsTo(secondBody))
        fixSide = secondBody, moveSide = firstBody;
      if (fixSide) break;
    }
    if (fixSide) break;
  }
  if (!fixSide) return E_FAIL;

  if (_foldMode == FixRadiusFoldMode) {
    // Every analytic map has a motion: its exit motion, which carries the far side of the bend.
    const QRVIMapAnalytic_var analytic(transformation);
    if (!transformation->IsKindOf(QRVMapAnalyticType) || !analytic) return E_FAIL;
    QRVMathTransformation inverse;
    if (FAILED(analytic->GetExitMotion().GetInverse(inverse))) return E_FAIL;
    QRVBody* moved = nullptr;
    status = CreateMoveBody(moveSide, inverse, localData, &moved);
    if (FAILED(status) || !moved) return FAILED(status) ? status : E_FAIL;
    SetBodyName(moved, "MoveSideBody");
    keepBody = moved;
    bodyToTransform = fixSide;
  } else if (_foldMode == MoveRadiusFoldMode) {
    keepBody = fixSide;
    bodyToTransform = moveSide;
  }
  if (keepBody) {
    disconnectCells = keepBody->GetAllCells(2);
    status = QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(disconnected, local.get(),
                                                                  intersection->GetAllCells(1), keepCells);
    if (FAILED(status)) return status;
  }
  if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformBody(QRVBody* body, QRVTopData& topData,
                                                             QRVKBWJournalList* journal,
                                                             const QRVListPtrQRVCell& fixCells,
                                                             QRVBody*& result) {
  result = nullptr;
  if (!body || !_transformation) return E_FAIL;
  if (_transformation->IsKindOf(QRVMapForeignType)) {
    if (!QRVSmFoldUnfoldParamFace::IsUnfoldShellMode())
      return TransformBoundary(topData, _transformation, body, 0, 0, result);
    QRVBody* flat = nullptr;
    HRESULT status = UnfoldNeutralBody(body, topData, fixCells, _neutralLength, 1, flat);
    if (FAILED(status)) return status;
    status = CreateThickBody(flat, -_neutralLength, 1, topData, &result);
    if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
    return S_OK;
  }
  if (_transformation->IsKindOf(QRVMapDevelopType))
    return TransformDevelopedBody(body, topData, journal, fixCells, result);

  QRVBody* keepBody = nullptr;
  QRVBody* work = body;
  HRESULT status = S_OK;
  if (_mapMode == UnfoldToFoldMode) {
    QRVBody* toTransform = nullptr;
    status = DisconnectMoveSide(work, _transformation, topData, _intersectKeepCells, _disconnectCells,
                                keepBody, toTransform);
    if (FAILED(status)) return status;
    SetBodyName(keepBody, "KeepDisconnectBody");
    if (toTransform) {
      SetBodyName(toTransform, "DisconnectBodyToTransform");
      work = toTransform;
    }
  }
  QRVListPtrQRVCell ruled, others;
  GetRuledFaces(work == body ? journal : nullptr, work, ruled, others);
  if (!_backTransformation && _mapMode == FoldToUnfoldMode && !others.IsEmpty() && !ruled.IsEmpty() &&
      QRVSmFoldUnfoldFace::IsImpactedFacesCanBeUnfold(others)) {
    // The bend's own faces go by its map; the supports beside them are developed one by one.
    QRVListPtrQRVCell edges = fixCells;
    if (journal) {
      status = RestoreSplit(journal, work, ruled, others, edges);
      if (FAILED(status)) return status;
    }
    QRVBody* shell = OrientedBody(ruled, work);
    if (!shell) return E_FAIL;
    SetBodyName(shell, "Unfold Shell Body");
    status = TransformAndChangeSurface(shell, _transformation, topData, _mapMode, result);
    if (FAILED(status)) return status;
    QRVBody* assembled = nullptr;
    // The map's own journal leads the bend's edges to the strip, where the supports are placed.
    status = UnfoldBendFaces(topData, journal, topData.GetJournal(), nullptr, edges, ruled, others, work,
                             result, nullptr, assembled);
    if (FAILED(status)) return status;
    if (assembled) result = assembled;
  } else {
    status = TransformAndChangeSurface(work, _transformation, topData, _mapMode, result);
    if (FAILED(status)) return status;
  }

  QRVListPtrQRVBody firstKeep;
  if (_backTransformation && result) {
    // The back transformation refolds what the first one laid flat: the part beyond the radius plane
    // is kept aside (moved rigidly in fix radius), the rest goes back through the second map.
    QRVBody* backKeep = nullptr;
    QRVBody* backWork = nullptr;
    status = DisconnectMoveSide(result, _backTransformation, topData, _intersectKeepCells, _disconnectCells,
                                backKeep, backWork);
    if (FAILED(status)) return status;
    SetBodyName(backKeep, "KeepDisconnectBody");
    SetBodyName(backWork, "DisconnectBodyToTransform");
    if (backKeep && keepBody) firstKeep.Append(keepBody);
    if (backKeep) keepBody = backKeep;
    if (!backWork) backWork = result;
    if (_reverseSkin) {
      QRVBody* reversed = nullptr;
      status = ReverseSkin(backWork, topData, reversed);
      if (FAILED(status)) return status;
      backWork = reversed;
    }
    SetBodyName(backWork, "Body To Transform Back");
    QRVBody* back = nullptr;
    status =
        TransformAndChangeSurface(backWork, _backTransformation, topData,
                                  _mapMode == UnfoldToFoldMode ? FoldToUnfoldMode : UnfoldToFoldMode, back);
    if (FAILED(status)) return status;
    SetBodyName(back, "BodyToTransformBack");
    result = back;
  }

  if (result && keepBody) {
    QRVListPtrQRVBody pieces{result, keepBody};
    pieces.Append(firstKeep);
    QRVBody* assembled = nullptr;
    status = AssembleBodies(pieces, topData, &assembled);
    if (FAILED(status) || !assembled) return FAILED(status) ? status : E_FAIL;
    SetBodyName(assembled, "Transformed DisconnectBody");
    result = assembled;
    if (_foldMode == FixRadiusFoldMode || _foldMode == MoveRadiusFoldMode) {
      SetBodyName(assembled, "Assembled Body");
      QRVBody* repaired = nullptr;
      status = RestoreOnCommonSupport(assembled, topData, repaired);
      if (FAILED(status)) return status;
      result = repaired;
    }
  }
  return result ? S_OK : E_FAIL;
}

// The skin taken on its other side. A skin's faces keep the signs they have in the solid, whose normals
// point into the material, so the other skin lies one thickness along them; there the offset faces point
// out of the material and are turned over.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ReverseSkin(QRVBody* body, QRVTopData& topData,
                                                           QRVBody*& reversed) {
  reversed = nullptr;
  if (!body) return E_FAIL;
  QRVBody* thick = nullptr;
  HRESULT status = CreateThickBody(body, GetThickness(), 1, topData, &thick);
  if (FAILED(status) || !thick) return FAILED(status) ? status : E_FAIL;
  SetBodyName(thick, "Reverse Skin Body");
  QRVSmBody tool(thick, GetSoftwareConfiguration());
  QRVBody* inverted = thick;
  status = tool.CreateInverseOrientationBody(inverted);
  if (FAILED(status) || !inverted) return FAILED(status) ? status : E_FAIL;
  SetBodyName(inverted, "Reverse Orientation Skin Body");
  reversed = inverted;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformSplitBody(
    QRVTopData& topData, QRVKBWJournalList* splitJournal, const unsigned char& nullBend,
    const QRVListPtrQRVCell& fixFaces, const QRVListPtrQRVCell& fixCells, const QRVListPtrQRVCell& moveCells,
    QRVBody* body, QRVBody*& movingEdges, QRVFace*& removeReferenceFace) {
  movingEdges = nullptr;
  removeReferenceFace = nullptr;
  if (!body) return E_FAIL;
  QRVBody* toTransform = body;
  if (nullBend) {
    // A bend of no flat length moves no face: only its two limit wires are carried onto the fixed line.
    QRVSmBody tool(body, GetSoftwareConfiguration());
    tool.CreateOrientedBody(fixCells, _fixWireToTransform);
    tool.CreateOrientedBody(moveCells, _moveWireToTransform);
    SetBodyName(_fixWireToTransform, "Fix Wire To Transform");
    SetBodyName(_moveWireToTransform, "Move Wire To Transform");
    if (!_fixWireToTransform) return E_FAIL;
    toTransform = _fixWireToTransform;
    movingEdges = body;
  }
  HRESULT status = TransformBody(toTransform, topData, splitJournal, fixCells, _transformBody);
  SetBodyName(_transformBody, "Internal Transform Body");
  if (SUCCEEDED(status) && _moveWireToTransform) {
    status =
        TransformBody(_moveWireToTransform, topData, splitJournal, moveCells, _movedLyingReferenceResult);
    SetBodyName(_movedLyingReferenceResult, "Move Wire Transform Body");
  }
  if (FAILED(status)) return status;

  if (!nullBend && (_foldUnfoldMode & RemoveFaceWithoutPropagationBit)) {
    QRVListPtrQRVCell around;
    GetFixSideFaces(topData.GetJournal(), fixCells, fixFaces, around);
    QRVFace* first = nullptr;
    QRVSurface* plane = GetCommonCanonicalSurface(around, 1, first);
    if (!plane) {
      // The fixed side is no plane (a bend before this one): the bend goes onto the moving side's.
      plane = GetMoveSidePlane(topData, fixFaces, moveCells);
      first = around.IsEmpty() ? nullptr : static_cast<QRVFace*>(around[1]);
    }
    if (plane && _transformBody) {
      WidenPlaneOver(plane, _transformBody->GetAllCells(2));
      QRVListPtrQRVFace faces;
      QRVListPtrQRVSurface surfaces;
      for (QRVCell* face : _transformBody->GetAllCells(2)) {
        faces.Append(static_cast<QRVFace*>(face));
        surfaces.Append(plane);
      }
      QRVListPtrQRVFace changed;
      QRVBody* changedBody = nullptr;
      const HRESULT changeStatus =
          ChangeSurfaces(_transformBody, topData.GetJournal(), faces, surfaces, changed, changedBody);
      if (FAILED(changeStatus)) return changeStatus;
      // A change that made nothing leaves the bend off the fixed wall's plane: the step failed.
      if (!changedBody) return QRVSmFailure("QRVBendoraInputError_ERR_0724", QRV_HERE);
      SetBodyName(changedBody, "Internal Transform Body Change Surface");
      _transformBody = changedBody;
      removeReferenceFace = first;
    }
  }
  return S_OK;
}

QRVSurface* QRVSmFoldUnfoldTransformShapeOperator::GetMoveSidePlane(QRVTopData& topData,
                                                                    const QRVListPtrQRVCell& fixFaces,
                                                                    const QRVListPtrQRVCell& moveCells) {
  if (!_moveSkinBody || !_transformBody || moveCells.IsEmpty()) return nullptr;
  QRVListPtrQRVCell around;
  if (FAILED(GetSkinFacesAround(GetMasterVolumeBody(), moveCells, fixFaces, around))) return nullptr;
  QRVListPtrQRVCell atEnds;
  ForEachEdgeEnd(topData.GetJournal(), _moveSkinBody, moveCells, _moveSkinBody->GetAllCells(2), atEnds);
  for (QRVCell* face : atEnds) around.RemoveValue(face);
  QRVFace* first = nullptr;
  if (!GetCommonCanonicalSurface(around, 1, first)) return nullptr;

  // The move part edges as the map carried them with the bend, laid on the moved skin.
  QRVListPtrQRVCell carried;
  for (QRVCell* edge : moveCells) {
    QRVListPtrQRVCell images;
    FindNewCell(topData.GetJournal(), QRVTypeCode::Edge, edge, images);
    for (QRVCell* image : images)
      if (image->BelongsTo(_transformBody) && !carried.Contains(image)) carried.Append(image);
  }
  QRVBody* edges = OrientedBody(carried, _transformBody);
  if (!edges) return nullptr;
  SetBodyName(edges, "Move Edges Body");
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  if (FAILED(LayDownWire(edges, _moveSkinBody, quiet, &laid, analysis)) || !laid) return nullptr;
  SetBodyName(laid, "Move Edges Lying On Body");

  // The planar faces of the moved skin that carry a laid edge, directly or through the edge it lies on.
  const QRVSmBody tool(_moveSkinBody, GetSoftwareConfiguration());
  QRVListPtrQRVCell faces;
  for (QRVCell* edge : laid->GetAllCells(1))
    for (QRVCell* carrier : edge->GetCarriers(_moveSkinBody)) {
      QRVListPtrQRVCell under;
      if (carrier->GetDimension() == 2)
        under.Append(carrier);
      else
        tool.GetBoundingCell(carrier, under);
      for (QRVCell* face : under)
        if (face->GetDimension() == 2 && IsPlanarFace(face) && !faces.Contains(face)) faces.Append(face);
    }
  QRVFace* support = nullptr;
  return GetCommonCanonicalSurface(faces, 1, support);
}
