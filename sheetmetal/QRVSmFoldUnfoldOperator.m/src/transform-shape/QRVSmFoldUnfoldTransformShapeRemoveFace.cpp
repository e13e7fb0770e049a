// The remove-face transformation: the bend is taken out of the part, every face beyond it carried by the
// bend's map and the bends met further on by their own maps, and the carried faces put back on the
// plane of the fixed side as one face.
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmPiecesBesideBites.h"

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
    // The ruled faces beyond are laid flat through their own neutral fibre, after the motion that the
    // faces before them took.
    QRVListPtrQRVCell movedFaces = faces, movedEdges = edges;
    QRVBody* moved = body;
    if (!motion.IsIdentity()) {
      auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
      QRVTopData localData(GetSoftwareConfiguration(), local.get());
      status = CreateMoveBody(piece, motion, localData, &moved);
      if (SUCCEEDED(status) && !moved) status = E_FAIL;
      if (SUCCEEDED(status)) {
        SetBodyName(moved, "Move Body");
        FindNewCells(local.get(), QRVTypeCode::Face, faces, movedFaces);
        FindNewCells(local.get(), QRVTypeCode::Edge, edges, movedEdges);
        if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
      }
    }
    if (SUCCEEDED(status))
      status = TransformNeutralFaces(topData, moved, faces, movedFaces, movedEdges, image);
  }
  toTransform.Append(piece);
  transformed.Append(image);

  if (SUCCEEDED(status) && image) {
    QRVListPtrQRVCell around, planes, cylinders, ruled, ruledEdges, others;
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
        case ExtrusionType: {
          // A ruled face goes on from the edge it shares with the faces just carried along its rulings.
          QRVListPtrQRVCell along;
          GetEdgesAlongAxis(OrientedBody(faces, body), static_cast<QRVFace*>(face),
                            static_cast<QRVFace*>(face)->GetSurface(), along);
          if (along.IsEmpty()) {
            others.Append(face);
          } else {
            ruled.Append(face);
            ruledEdges.Append(along[1]);
          }
          break;
        }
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
    if (SUCCEEDED(status) && !ruled.IsEmpty())
      status = PropagateRemoveFaceTransformation(topData, mapFactory, nullptr, motion, ruled, ruledEdges,
                                                 visited, body, toTransform, transformed);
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

  // The pieces of the bend's skin beyond a bite that another strip takes are carried with the bend's
  // faces and joined to them, so that the outline put back on the plane is the strip's own.
  const QRVListPtrQRVCell beyondBite = QRVSmPiecesBesideBites(body, fixFaces, false);
  QRVListPtrQRVCell carried = fixFaces;
  carried.Append(beyondBite);
  QRVListPtrQRVBody toTransform, transformed;
  QRVListPtrQRVCell visited = carried;
  HRESULT status = PropagateRemoveFaceTransformation(topData, mapFactory.Get(), _transformation, motion,
                                                     carried, {}, visited, body, toTransform, transformed);
  if (FAILED(status)) return status;
  if (!beyondBite.IsEmpty() && !transformed.IsEmpty() && transformed[1]) {
    QRVListPtrQRVCell fixImages;
    FindNewCells(topData.GetJournal(), QRVTypeCode::Edge, fixCells, fixImages);
    QRVListPtrQRVEdge sides;
    for (QRVCell* cell : fixImages)
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) sides.Append(edge);
    QRVBody* bend = transformed[1];
    status = QRVSmJoinPiecesBesideBites(GetFactory(), GetSoftwareConfiguration(), beyondBite, sides,
                                        topData.GetJournal(), bend);
    if (FAILED(status)) {
      AddGarbageBodies(toTransform, "Body To Transform");
      AddGarbageBodies(transformed, "Transformed Body ");
      return QRVSmNamed(status, "QRVBendoraInputError_ERR_0724", QRV_HERE);
    }
    transformed.Replace(1, bend);
  }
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
  GetFixSideFaces(topData.GetJournal(), fixCells, fixFaces, around);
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

// Each ruled face laid flat through its own neutral fibre from the edge it goes on from: the fibre lies
// K t from the inner face of a bend and (1 - K) t from the outer one, the larger.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformNeutralFaces(QRVTopData& topData, QRVBody* body,
                                                                     const QRVListPtrQRVCell& faces,
                                                                     const QRVListPtrQRVCell& images,
                                                                     const QRVListPtrQRVCell& edgeImages,
                                                                     QRVBody*& result) {
  result = nullptr;
  if (faces.Size() != images.Size() || faces.Size() != edgeImages.Size()) return E_FAIL;
  const double resolution = GetResolution();
  const double thickness = GetThickness();
  QRVListPtrQRVBody flats;
  for (int i = 1; i <= faces.Size(); ++i) {
    double kFactor = 0.0;
    HRESULT status = GetCellValue(faces[i], kFactor);
    if (FAILED(status)) return status;
    QRVFace* linked = GetFavoriteLinkedFace(faces[i]);
    if (!linked) return E_FAIL;
    QRVSmFoldUnfoldFace record(static_cast<QRVFace*>(faces[i]));
    record.SetConfig(GetSoftwareConfiguration());
    const double own = record.GetFaceArea();
    record.SetFace(linked);
    const double other = record.GetFaceArea();
    const double offset = other - own <= resolution ? thickness * (1 - kFactor) : thickness * kFactor;
    QRVBody* single = OrientedBody({images[i]}, body);
    if (!single) return E_FAIL;
    SetBodyName(single, "Body To Thick");
    QRVBody* flat = nullptr;
    status = UnfoldNeutralBody(single, topData, {edgeImages[i]}, offset, 0, flat);
    if (FAILED(status) || !flat) return FAILED(status) ? status : E_FAIL;
    QRVBody* thick = nullptr;
    status = CreateThickBody(flat, -offset, 1, topData, &thick);
    if (FAILED(status) || !thick) return FAILED(status) ? status : E_FAIL;
    SetBodyName(thick, "Transform Body");
    flats.Append(thick);
  }
  if (flats.IsEmpty()) return E_FAIL;
  if (flats.Size() == 1) {
    result = flats[1];
    return S_OK;
  }
  const HRESULT status = AssembleBodies(flats, topData, &result);
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  SetBodyName(result, "Neutral Transform Body");
  return S_OK;
}

// The faces that continue the fixed side around an end of a fix part edge: at a vertex where at most
// one of the edges ends, the other edges there that lie where the image of the fixed face's edge lies,
// each with the one face it bounds.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CollectFacesAtVertex(QRVKBWJournalList* journal, QRVBody* body,
                                                                    QRVVertex* vertex,
                                                                    const QRVListPtrQRVCell& edges,
                                                                    const QRVListPtrQRVCell& faces,
                                                                    QRVListPtrQRVCell& output) const {
  if (!body || !vertex) return E_FAIL;
  int meeting = 0;
  for (QRVCell* edge : edges)
    if (edge && edge->GetAllCells(0).Contains(vertex)) ++meeting;
  if (meeting > 1) return S_OK;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell around;
  tool.GetBoundingCell(vertex, around);
  for (QRVCell* edge : edges) around.RemoveValue(edge);
  QRVEdge* image = nullptr;
  QRVCell* source = nullptr;
  for (QRVCell* cell : around) {
    QRVListPtrQRVCell bounded;
    tool.GetBoundingCell(cell, bounded);
    bool onFace = false;
    for (QRVCell* face : bounded) onFace = onFace || faces.Contains(face);
    if (!onFace) continue;
    QRVCell* found = nullptr;
    FindNewCell(journal, QRVTypeCode::Edge, cell, found);
    image = dynamic_cast<QRVEdge*>(found);
    if (image) {
      source = cell;
      break;
    }
  }
  if (!image) return S_OK;
  // Two edges coincide when their samples do, run in either sense.
  const double tolerance = GetResolution();
  QRVList<QRVMathPoint> imagePoints, points, backwards;
  GetEdgeSamplePoints(image, 1, imagePoints);
  GetEdgeSamplePoints(image, -1, backwards);
  const auto same = [&](const QRVList<QRVMathPoint>& a, const QRVList<QRVMathPoint>& b) {
    if (a.IsEmpty() || a.Size() != b.Size()) return false;
    for (int i = 1; i <= a.Size(); ++i)
      if ((a[i] - b[i]).Norm() > tolerance) return false;
    return true;
  };
  for (QRVCell* cell : around) {
    if (cell == source) continue;
    QRVListPtrQRVCell bounded;
    tool.GetBoundingCell(cell, bounded);
    if (bounded.Size() != 1 || FAILED(GetEdgeSamplePoints(cell, 1, points))) continue;
    if ((same(points, imagePoints) || same(points, backwards)) && !output.Contains(bounded[1]))
      output.Append(bounded[1]);
  }
  return S_OK;
}
