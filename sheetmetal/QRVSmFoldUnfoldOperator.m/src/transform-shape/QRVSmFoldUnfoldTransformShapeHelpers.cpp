// Small answers about the cells at the limits of a bend: the value a cell is given, the faces of the skin
// around some cells, the size of a body.
#include <algorithm>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetCellValue(QRVCell* cell, double& value) const {
  value = 0.0;
  for (QRVSmValuesCells* item : _valuesCells)
    if (item && item->HasCell(cell)) {
      value = item->GetValue();
      return S_OK;
    }
  return E_FAIL;
}

double QRVSmFoldUnfoldTransformShapeOperator::GetBodyScale(QRVBody* body) const {
  if (!body) return 0.0;
  const QRVMathBox box = body->GetBoundingBox();
  return 1.5 * (box.GetHigh() - box.GetLow()).Norm();
}

QRVBody* QRVSmFoldUnfoldTransformShapeOperator::OrientedBody(const QRVListPtrQRVCell& cells,
                                                             QRVBody* within) const {
  if (!within || cells.IsEmpty()) return nullptr;
  QRVSmBody tool(within, GetSoftwareConfiguration());
  QRVBody* body = nullptr;
  tool.CreateOrientedBody(cells, body);
  return body;
}

// The top and bottom faces of the body that the cells bound (a face stands for its edges), less the
// excluded ones.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetSkinFacesAround(QRVBody* body,
                                                                  const QRVListPtrQRVCell& cells,
                                                                  const QRVListPtrQRVCell& excluded,
                                                                  QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell bounded;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    const QRVListPtrQRVCell edges =
        cell->GetDimension() == 2 ? cell->GetAllCells(1) : QRVListPtrQRVCell{cell};
    for (QRVCell* edge : edges) {
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(edge, around);
      bounded.Append(around);
    }
  }
  for (QRVCell* cell : bounded) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || excluded.Contains(face) || faces.Contains(face)) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmBottomFace || type == QRVSmTopFace) faces.Append(face);
  }
  return S_OK;
}

// A face laid on a surface keeps within the surface's limits. A plane's limits are only its parameter
// range, so widening them over the faces to carry changes no face already on it.
void QRVSmFoldUnfoldTransformShapeOperator::WidenPlaneOver(QRVSurface* surface,
                                                           const QRVListPtrQRVCell& faces) const {
  const double margin = 10 * GetResolution();
  if (!dynamic_cast<QRVPlane*>(surface)) return;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  for (QRVCell* face : faces)
    for (QRVCell* vertex : face->GetAllCells(0)) {
      const QRVSurParam param = surface->GetParam(static_cast<QRVVertex*>(vertex)->GetMathPoint());
      lowU = std::min(lowU, param.GetParamU() - margin);
      highU = std::max(highU, param.GetParamU() + margin);
      lowV = std::min(lowV, param.GetParamV() - margin);
      highV = std::max(highV, param.GetParamV() + margin);
    }
  QRVSurLimits limits;
  limits.SetExtremities(lowU, highU, lowV, highV);
  surface->SetLimits(limits);
}

// The skin faces of the fixed side along the fix part edges, less the bend's own faces and the faces that
// only continue the fixed skin around the ends of those edges.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetFixSideFaces(QRVKBWJournalList* journal,
                                                               const QRVListPtrQRVCell& fixCells,
                                                               const QRVListPtrQRVCell& fixFaces,
                                                               QRVListPtrQRVCell& faces) const {
  const HRESULT status = GetSkinFacesAround(GetMasterVolumeBody(), fixCells, fixFaces, faces);
  if (FAILED(status) || !_fixSkinBody) return status;
  QRVListPtrQRVCell atEnds;
  ForEachEdgeEnd(journal, _fixSkinBody, fixCells, _fixSkinBody->GetAllCells(2), atEnds);
  for (QRVCell* face : atEnds) faces.RemoveValue(face);
  return S_OK;
}
