// The unfold of a bend through its neutral fibre: the skin is offset onto the fibre, the fibre laid
// flat (each face from a seed edge at the bend's limit) or carried by a map, and the result offset back.
#include <memory>

#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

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
  if (onePiece || faces.Size() < 2) return UnfoldSingleBody(neutral, topData, images, result);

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
    status = UnfoldSingleBody(single, topData, {seeds[i]}, flat);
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

// The single-body unfold: the body is laid flat onto the plane through the middle of its first edge that
// bounds one face, with that face's normal there.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldSingleBody(QRVBody* body, QRVTopData& topData,
                                                                const QRVListPtrQRVCell& edges,
                                                                QRVBody*& result) {
  result = nullptr;
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !edge->BelongsTo(body)) continue;
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(edge, around);
    auto* face = around.Size() == 1 ? dynamic_cast<QRVFace*>(around[1]) : nullptr;
    if (!face) continue;
    short orientation = 1;
    if (FAILED(tool.GetCellOrientation(face, orientation))) orientation = 1;
    QRVMathPoint point;
    QRVMathVector normal;
    if (FAILED(GetMiddleEdgeNormal(edge, face, orientation, normal, &point))) continue;
    return UnfoldShell(body, topData, edge, QRVMathPlane(point, normal), result);
  }
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldShell(QRVBody* /*body*/, QRVTopData& /*topData*/,
                                                           QRVEdge* /*edge*/, const QRVMathPlane& /*plane*/,
                                                           QRVBody*& result) {
  result = nullptr;
  return QRV_NOT_YET("the unfold of a shell onto a plane");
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
