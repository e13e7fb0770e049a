// The journals of the transform-shape operator: the shape journal, which leads each cell of the body to
// transform to its image in the result, and the final journal, which reports what the result lost and
// what it gained.
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

namespace {
QRVListPtrQRVGeometry AsGeometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells) geometries.Append(cell);
  return geometries;
}
}  // namespace

HRESULT QRVSmFoldUnfoldTransformShapeOperator::ReportCellsModification(QRVKBWJournalList* journal,
                                                                       const QRVListPtrQRVCell& cells,
                                                                       const unsigned int& cellType,
                                                                       const QRVListPtrQRVCell& candidates,
                                                                       QRVKBWJournalList* output) const {
  if (!journal || !output) return E_FAIL;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell images, kept;
    FindNewCell(journal, cellType, cell, images);
    for (QRVCell* image : images)
      if (image != cell && candidates.Contains(image) && !kept.Contains(image)) kept.Append(image);
    if (!kept.IsEmpty()) output->Report(QRVKBWJournal::Modification, {cell}, AsGeometries(kept));
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::BuildTransformJournal(QRVKBWJournalList* journal,
                                                                     QRVBody* bodyToTransform,
                                                                     QRVBody* result,
                                                                     QRVKBWJournalList* output) const {
  if (!bodyToTransform || !result) return E_FAIL;
  QRVListPtrQRVCell bodyBorder, resultBorder;
  GetBorderEdges(bodyToTransform, bodyBorder);
  GetBorderEdges(result, resultBorder);
  ReportCellsModification(journal, bodyBorder, QRVTypeCode::Edge, resultBorder, output);

  QRVListPtrQRVCell references;
  if (_foldUnfoldMode & RemoveFaceBit) {
    if (_fixSkinBody) references = _fixSkinBody->GetAllCells(2);
  } else {
    references = bodyToTransform->GetAllCells(2);
  }
  const QRVListPtrQRVCell resultFaces = result->GetAllCells(2);
  const HRESULT status = ReportCellsModification(journal, references, QRVTypeCode::Face, resultFaces, output);

  if (_foldMode == FixRadiusFoldMode || _foldMode == MoveRadiusFoldMode)
    for (QRVCell* face : resultFaces) {
      QRVCell* first = nullptr;
      FindFirstCell(journal, QRVTypeCode::Face, face, first);
      if (first && !references.Contains(first)) output->Report(QRVKBWJournal::Modification, first, face);
    }
  return status;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::BuildResultJournal(QRVKBWJournalList* runJournal,
                                                                  QRVKBWJournalList* shapeJournal,
                                                                  QRVBody* bodyToTransform, QRVBody* result,
                                                                  QRVKBWJournalList* output) const {
  if (!shapeJournal || !bodyToTransform || !result || !output) return S_OK;
  QRVListPtrQRVCell before, after;
  GetBorderEdges(bodyToTransform, before);
  before.Append(bodyToTransform->GetAllCells(2));
  GetBorderEdges(result, after);
  after.Append(result->GetAllCells(2));

  QRVListPtrQRVCell deleted;
  for (QRVCell* cell : before) {
    QRVListPtrQRVGeometry images;
    shapeJournal->FindLasts(cell, images, QRVKBWAllOrders);
    bool lost = images.IsEmpty();
    for (QRVGeometry* image : images) {
      if (!image || image == cell) {
        lost = true;
        continue;
      }
      if (auto* imageCell = dynamic_cast<QRVCell*>(image))
        if (const int at = after.Locate(imageCell)) after.RemovePosition(at);
    }
    if (lost && !deleted.Contains(cell)) deleted.Append(cell);
  }
  for (QRVCell* cell : deleted) output->ReportDeletion(cell);

  if (_foldMode == FixRadiusFoldMode || _foldMode == MoveRadiusFoldMode)
    for (int i = after.Size(); i >= 1; --i) {
      QRVCell* first = nullptr;
      FindFirstCell(shapeJournal, QRVTypeCode::Face, after[i], first);
      if (first && first != after[i]) after.RemovePosition(i);
    }

  if (_foldUnfoldMode & RemoveFaceBit) {
    QRVListPtrQRVCell references;
    if (_fixSkinBody) references = _fixSkinBody->GetAllCells(2);
    for (QRVCell* cell : after) {
      QRVListPtrQRVCell origins, kept;
      FindFirstCell(runJournal, QRVTypeCode::Cell, cell, origins);
      for (QRVCell* origin : origins)
        if (references.Contains(origin)) kept.Append(origin);
      output->Report(QRVKBWJournal::Modification, AsGeometries(kept), {cell});
    }
  } else {
    for (QRVCell* cell : after) output->ReportCreation({}, cell);
  }
  return S_OK;
}
