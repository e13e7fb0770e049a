// The remove-face transformation: the bend is taken out of the part, every face beyond it carried by the
// bend's map and the bends met further on by their own maps, and the carried faces put back on the
// plane of the fixed side as one face.
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

// The walk over the faces beyond the bend: the faces F are carried by T (or, given edges, through the
// neutral fibre), then their unvisited neighbours of the skin by a rigid map of the motion M when planar
// and by their own bend's map when cylindrical. A face of any other kind stops the walk.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::PropagateRemoveFaceTransformation(
    QRVTopData& topData, QRVIMapFactory* mapFactory, QRVIMapTransformation* transformation,
    const QRVMathTransformation& motion, const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& edges,
    QRVListPtrQRVCell& visited, QRVBody* body, QRVListPtrQRVBody& toTransform,
    QRVListPtrQRVBody& transformed) {
  if (!mapFactory) return S_OK;
  QRVBody* piece = OrientedBody(faces, body);
  QRVBody* image = nullptr;
  HRESULT status = S_OK;
  if (edges.IsEmpty()) {
    status = RunMapTransformation(transformation, piece, topData, _mapMode, image);
  } else {
    status =
        QRV_NOT_YET("the transformation of the ruled faces beyond a removed bend through the neutral fibre");
  }
  toTransform.Append(piece);
  transformed.Append(image);

  if (SUCCEEDED(status) && image) {
    QRVListPtrQRVCell around, planes, cylinders, ruled, others;
    GetSkinFacesAround(body, faces, visited, around);
    visited.Append(around);
    for (QRVCell* face : around) {
      switch (GetCanonicalSurfaceType(face)) {
        case PlaneType:
          planes.Append(face);
          break;
        case CylinderType:
          cylinders.Append(face);
          break;
        default:
          others.Append(face);
          break;
      }
    }
    if (!others.IsEmpty()) status = E_FAIL;
    if (SUCCEEDED(status) && !planes.IsEmpty()) {
      const QRVIMapTransformation_var rigid = mapFactory->CreateMapTransformation(QRVMapRigidType);
      if (!rigid) return E_FAIL;
      rigid->SetPlacement(motion);
      status = PropagateRemoveFaceTransformation(topData, mapFactory, rigid.Get(), motion, planes, {},
                                                 visited, body, toTransform, transformed);
      mapFactory->Remove(rigid.Get());
    }
    for (QRVCell* cylinder : cylinders) {
      if (FAILED(status)) break;
      // The bend met beyond is carried by its own map, made by its record about the face it shares with
      // the faces just carried, and placed where those faces went.
      QRVFace* reference = nullptr;
      for (QRVCell* neighbour : cylinder->GetNeighbours(body))
        if (neighbour->GetDimension() == 2 && faces.Contains(neighbour)) {
          reference = static_cast<QRVFace*>(neighbour);
          break;
        }
      double kFactor = 0.0;
      status = GetCellValue(cylinder, kFactor);
      if (FAILED(status)) break;
      QRVSmFoldUnfoldParamFace record(reference, static_cast<QRVFace*>(cylinder), kFactor, 0,
                                      QRVSmFoldUnfoldFace::NoSide, nullptr);
      record.SetConfig(GetSoftwareConfiguration());
      QRVIMapTransformation_var bendMap;
      status = reference ? record.CreateTransfo(mapFactory, GetThickness(), bendMap) : E_FAIL;
      if (SUCCEEDED(status) && !bendMap) status = E_FAIL;
      if (FAILED(status)) break;
      bendMap->SetPlacement(motion);
      QRVMathTransformation next;
      if (const QRVIMapAnalytic_var analytic(bendMap.Get());
          bendMap->IsKindOf(QRVMapAnalyticType) && analytic)
        next = analytic->GetExitMotion();
      status = PropagateRemoveFaceTransformation(topData, mapFactory, bendMap.Get(), next, {cylinder}, {},
                                                 visited, body, toTransform, transformed);
    }
  }
  if (FAILED(status)) {
    AddGarbageBodies(toTransform, "Body To Transform");
    AddGarbageBodies(transformed, "Transformed Body ");
    toTransform.RemoveAll();
    transformed.RemoveAll();
  }
  return status;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformRemoveFace(
    QRVTopData& topData, QRVKBWJournalList* splitJournal, const unsigned char& nullBend,
    const QRVListPtrQRVCell& fixCells, const QRVListPtrQRVCell& fixFaces, QRVBody* body,
    QRVKBWJournalList*& journal) {
  journal = nullptr;
  // A bend of no flat length has nothing to remove.
  if (nullBend || !body || !_transformation) return E_FAIL;
  const QRVIMapFactory_var mapFactory = CreateMapFactory();
  QRVMathTransformation motion;
  if (const QRVIMapAnalytic_var analytic(_transformation);
      _transformation->IsKindOf(QRVMapAnalyticType) && analytic)
    motion = analytic->GetExitMotion();

  QRVListPtrQRVBody toTransform, transformed;
  QRVListPtrQRVCell visited = fixFaces;
  HRESULT status = PropagateRemoveFaceTransformation(topData, mapFactory.Get(), _transformation, motion,
                                                     fixFaces, {}, visited, body, toTransform, transformed);
  if (FAILED(status)) return status;
  QRVListPtrQRVBody pieces;
  for (QRVBody* piece : transformed)
    if (piece) pieces.Append(piece);
  QRVBody* assembled = nullptr;
  if (pieces.Size() == 1)
    assembled = pieces[1];
  else if (!pieces.IsEmpty())
    AssembleBodies(pieces, topData, &assembled);
  if (!assembled) return status;

  // The removal journal deletes the faces the carried ones come from; only the mode without propagation
  // hands those cells on to its caller.
  ComputeRemoveCells(topData.GetJournal(), splitJournal, assembled, journal);
  _removeCells.RemoveAll();

  // The faces of the fixed side around the removed bend give the plane the carried faces go back on: the
  // skin faces along the fix part edges, other than the bend's. The faces along its other edges lie
  // beyond it and would give their own planes.
  QRVListPtrQRVCell around;
  GetSkinFacesAround(GetMasterVolumeBody(), fixCells, fixFaces, around);
  QRVFace* first = nullptr;
  QRVSurface* plane = GetCommonCanonicalSurface(around, 0, first);
  if (!plane) plane = GetCommonCanonicalSurface(assembled->GetAllCells(2), 0, first);
  const QRVKBWJournal::Type type = around.Size() > 1 ? QRVKBWJournal::Merge : QRVKBWJournal::Modification;
  SetBodyName(assembled, "Assemble Body");
  _transformBody = assembled;
  if (plane) {
    QRVBody* shell = nullptr;
    status = CreateShellOnSurface(topData, assembled, first, shell);
    if (FAILED(status) || !shell) {
      _transformBody = nullptr;
      return FAILED(status) ? status : E_FAIL;
    }
    if (!IsSameOrientationShellBody(shell, assembled)) {
      SetBodyName(shell, "Shell Body");
      QRVSmBody tool(shell, GetSoftwareConfiguration());
      QRVBody* inverted = nullptr;
      tool.CreateInverseOrientationBody(inverted);
      if (inverted) shell = inverted;
    }
    _transformBody = shell;
  }
  if (QRVKBWJournalList* target = topData.GetJournal()) {
    QRVListPtrQRVGeometry origins, images;
    for (QRVCell* face : around) origins.Append(face);
    for (QRVCell* face : _transformBody->GetAllCells(2)) images.Append(face);
    target->Report(type, origins, images);
  }
  SetBodyName(_transformBody, "Internal Transform Body");
  return S_OK;
}

// One shell on the plane of the face inside the boundary of the body, laid down on a skin of that plane.
// The skin is the unlimited plane: the face's own surface may be limited to the face, and the boundary
// of what was carried reaches beyond it.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateShellOnSurface(QRVTopData& topData, QRVBody* body,
                                                                    QRVFace* planeFace, QRVBody*& shell) {
  shell = nullptr;
  QRVBody* boundary = nullptr;
  HRESULT status = CreateBoundary(body, nullptr, nullptr, topData, &boundary);
  if (FAILED(status) || !boundary) return FAILED(status) ? status : E_FAIL;
  SetBodyName(boundary, "Boundary Body");
  QRVMathPlane plane;
  QRVSurLimits limits;
  status = GetFacePlane(planeFace, plane, limits);
  if (FAILED(status)) return status;
  QRVBody* skin = nullptr;
  status = CreateInifinitePlaneBody(plane, &skin);
  QRVFace* skinFace = GetFirstFace(skin);
  if (FAILED(status) || !skinFace) return FAILED(status) ? status : E_FAIL;
  AddGarbageBody(skin, "Skin Body");
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  status = LayDownWire(boundary, skin, topData, &laid, analysis);
  if (FAILED(status) || !laid) return FAILED(status) ? status : E_FAIL;
  SetBodyName(laid, "Lay Down Body");
  return CreateShell(laid, skinFace->GetSurface(), QRVBodyFreezeOn, topData, &shell);
}
