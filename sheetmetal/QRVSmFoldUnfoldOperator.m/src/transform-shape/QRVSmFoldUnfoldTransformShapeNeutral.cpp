// The unfold of a bend through its neutral fibre: the skin is offset onto the fibre, the fibre laid
// flat (each face from a seed edge at the bend's limit) or carried by a map, and the result offset back.
#include <memory>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVZLPTopShellUnfold.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldNeutralBody(QRVBody* body, QRVTopData& topData,
                                                                 const QRVListPtrQRVCell& edges,
                                                                 double offset, unsigned char onePiece,
                                                                 QRVBody*& result) {
  result = nullptr;
  if (!body) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVBody* neutral = nullptr;
  HRESULT status = CreateThickBody(body, offset, 1, localData, &neutral);
  if (FAILED(status) || !neutral) return FAILED(status) ? status : E_FAIL;
  SetBodyName(neutral, "Neutral Body");
  QRVListPtrQRVCell images;
  for (QRVCell* edge : edges) {
    QRVListPtrQRVCell found;
    FindNewCell(local.get(), QRVTypeCode::Edge, edge, found);
    for (QRVCell* image : found)
      if (image->BelongsTo(neutral) && !images.Contains(image)) images.Append(image);
  }
  if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());

  QRVListPtrQRVCell faces = neutral->GetAllCells(2);
  if (onePiece || faces.Size() < 2)
    return CreateReferenceTransformations(neutral, topData, images, 1, result);

  // Each face is laid flat from a seed edge: a limit edge that bounds it, else an edge that reaches the
  // ends of the seeds already found.
  const QRVSmBody tool(neutral, configuration);
  QRVListPtrQRVCell paired, seeds;
  for (QRVCell* edge : images) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(edge, around);
    for (QRVCell* face : around)
      if (face->GetDimension() == 2 && !paired.Contains(face)) {
        paired.Append(face);
        seeds.Append(edge);
        faces.RemoveValue(face);
        break;
      }
  }
  QRVListPtrQRVCell ends;
  for (QRVCell* seed : seeds) ends.Append(seed->GetAllCells(0));
  for (int before = faces.Size() + 1; !faces.IsEmpty() && faces.Size() < before;) {
    before = faces.Size();
    for (int i = faces.Size(); i >= 1; --i) {
      QRVCell* seed = nullptr;
      for (QRVCell* edge : faces[i]->GetAllCells(1)) {
        for (QRVCell* vertex : edge->GetAllCells(0))
          if (ends.Contains(vertex)) seed = edge;
        if (seed) break;
      }
      if (!seed) continue;
      paired.Append(faces[i]);
      seeds.Append(seed);
      ends.Append(seed->GetAllCells(0));
      faces.RemovePosition(i);
    }
  }
  // A face left without seed would be missing from the flat bend, which would pass for a whole one.
  if (!faces.IsEmpty()) return E_FAIL;

  QRVListPtrQRVBody unfolded;
  for (int i = 1; i <= paired.Size(); ++i) {
    QRVBody* single = OrientedBody({paired[i]}, neutral);
    if (!single) return E_FAIL;
    SetBodyName(single, "SingleBodyToUnfold");
    QRVBody* flat = nullptr;
    status = CreateReferenceTransformations(single, topData, {seeds[i]}, 1, flat);
    if (FAILED(status) || !flat) return FAILED(status) ? status : E_FAIL;
    SetBodyName(flat, "SingleUnfoldBody");
    unfolded.Append(flat);
  }
  if (unfolded.Size() == 1) {
    result = unfolded[1];
    return S_OK;
  }
  status = AssembleBodies(unfolded, topData, &result);
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  return S_OK;
}

// The single-body unfold: the body is laid flat from its first given edge that bounds one face, which
// keeps its place; on one side of it the target plane is the face's tangent plane at the middle of the
// edge, on side 0 the edge's first vertex, its tangent and the face's normal alone fix the place.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateReferenceTransformations(QRVBody* body,
                                                                              QRVTopData& topData,
                                                                              const QRVListPtrQRVCell& edges,
                                                                              int side, QRVBody*& result) {
  result = nullptr;
  if (!body) return E_FAIL;
  QRVIMapFactory_var maps;
  QRVIMapTransformation_var rigid;
  QRVListPtrQRVIMapTransformation references;
  if (QRVSheetMetal::IsActive("QRVSmUnfoldCreateRefTransfo")) {
    maps = CreateMapFactory();
    if (maps) rigid = maps->CreateMapTransformation(QRVMapRigidType);
    if (rigid)
      for (int i = 1; i <= edges.Size(); ++i) references.Append(rigid.Get());
  }
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
  for (QRVCell* cell : edges) {
    auto* candidate = dynamic_cast<QRVEdge*>(cell);
    if (!candidate || !candidate->BelongsTo(body)) continue;
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(candidate, around);
    if (around.Size() != 1 || !(face = dynamic_cast<QRVFace*>(around[1]))) continue;
    edge = candidate;
    break;
  }
  QRVVertex* vertex = edge ? edge->GetVertex(QRVEdge::Start) : nullptr;
  QRVMathPlane plane;
  unsigned char onPlane = 0;
  if (edge && side != 0) {
    // The plane is the face's tangent plane facing as the face does in the body, out of its surface's
    // sense and its own orientation: the shell unfold turns a result onto a plane facing the other way.
    short orientation = 1;
    if (FAILED(tool.GetCellOrientation(face, orientation))) orientation = 1;
    short sense = 1;
    face->GetSurface(&sense);
    QRVMathPoint point;
    QRVMathVector normal;
    if (SUCCEEDED(GetMiddleEdgeNormal(edge, face, static_cast<short>(orientation * sense), normal, &point))) {
      plane = QRVMathPlane(point, normal);
      onPlane = 1;
    }
  }
  const HRESULT status = CreateTransformationsFromReference(body, topData, edges, side, references, onPlane,
                                                            plane, vertex, edge, face, result);
  if (maps && rigid) maps->Remove(rigid.Get());
  return status;
}

// The edges pinned by the maps they are given, or the place of the reference edge, and the plane.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateTransformationsFromReference(
    QRVBody* body, QRVTopData& topData, const QRVListPtrQRVCell& edges, int /*side*/,
    const QRVListPtrQRVIMapTransformation& references, unsigned char onPlane, const QRVMathPlane& plane,
    QRVVertex* vertex, QRVEdge* edge, QRVFace* face, QRVBody*& result) {
  result = nullptr;
  if (!edge || (!onPlane && !vertex)) return E_FAIL;
  const QRVListPtrQRVCell pinned = references.IsEmpty() ? QRVListPtrQRVCell{} : edges;
  return UnfoldShell(body, topData, onPlane ? &plane : nullptr, vertex, edge, face, pinned, references,
                     result);
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldShell(
    QRVBody* body, QRVTopData& topData, const QRVMathPlane* plane, QRVVertex* vertex, QRVEdge* edge,
    QRVFace* face, const QRVListPtrQRVCell& constraints, const QRVListPtrQRVIMapTransformation& maps,
    QRVBody*& result, QRVListPtrQRVIMapTransformation* faceMaps) {
  result = nullptr;
  if (!body) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopShellUnfold> unfold(
            QRVCreateZLPTopShellUnfold(body->GetFactory(), localData, body));
        if (!unfold) return E_FAIL;
        if (!constraints.IsEmpty()) {
          // Pinned edges keep their place or go where their maps carry them: the free-form unfolder
          // takes such anchors, and keeps the exact development wherever it holds.
          if (!maps.IsEmpty())
            unfold->SetEdgesToMove(constraints, maps);
          else
            unfold->SetEdgesToFix(constraints);
          unfold->SetFreeFormComputation(1);
        } else {
          unfold->SetInitialLocation(vertex, edge, face);
        }
        if (plane) unfold->SetTargetPlane(*plane);
        if (const QRVError_var error = unfold->Run()) return QRVError::GetReturn(2, error.Get(), 0, QRV_HERE);
        result = unfold->GetResult();
        if (result && faceMaps) unfold->GetTransformations(*faceMaps);
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  if (SUCCEEDED(status))
    if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
  return status;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformNeutralBody(QRVTopData& topData,
                                                                    QRVIMapTransformation* transformation,
                                                                    QRVBody* body, QRVBody*& result) {
  result = nullptr;
  if (!transformation || !body) return E_FAIL;
  QRVBody* neutral = nullptr;
  HRESULT status = CreateThickBody(body, _neutralLength, 1, topData, &neutral);
  if (FAILED(status) || !neutral) return FAILED(status) ? status : E_FAIL;
  SetBodyName(neutral, "Neutral Body");
  QRVBody* transformed = nullptr;
  status = RunMapTransformation(transformation, neutral, topData, _mapMode, transformed);
  if (FAILED(status)) return status;
  SetBodyName(transformed, "Neutral Transformed Body");
  status = CreateThickBody(transformed, -_neutralLength, 1, topData, &result);
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  return S_OK;
}
