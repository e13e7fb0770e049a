/*
 * Carries one record of inputs through a transform-shape operator that lives only for this call,
 * and copies its answers into the output record. Settings go in before the run, and results are
 * read after it, only if it succeeded.
 */
#include "QRVSmTransformShapeRun.h"

#include "QRVError.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

HRESULT QRVSmRunTransformShape(const QRVSmTransformShapeInputs& inputs, QRVSmTransformShapeOutputs& outputs) {
  // Cleared before the input check, so a failed call leaves no results of an earlier one in the
  // record.
  outputs = QRVSmTransformShapeOutputs();
  if (!inputs.factory || !inputs.topData) return E_FAIL;
  QRVSmFoldUnfoldTransformShapeOperator shape(
      inputs.factory, *inputs.topData, inputs.transformation, inputs.backTransformation, inputs.mapMode,
      inputs.neutralLength, inputs.bodyToMove, inputs.bendFace, inputs.bodyToTransform, inputs.fixSkinBody,
      inputs.moveSkinBody, inputs.fixEdges, inputs.moveEdges, inputs.fixSplitBody, inputs.moveSplitBody,
      inputs.foldMode, inputs.disconnectBody);
  if (inputs.withSettings) {
    shape.SetPreviewMode(inputs.preview);
    shape.SetImpactedDeformFaces(inputs.impactedDeformFaces);
    shape.SetFoldUnfoldMode(inputs.foldUnfoldMode);
    shape.SetValuesCellsList(inputs.valuesCells);
    shape.SetThickness(inputs.thickness);
    shape.SetReverseSkin(inputs.reverseSkin);
  }
  const int ran = shape.Run();
  // Read before the run is judged, so the caller gets this flag even when the run failed.
  outputs.axisIntersection = shape.HasAxisIntersection();
  // Run answers 1 for success, not S_OK, so the HRESULT macros do not apply to it.
  if (ran != 1) {
    // The operator's own error names the failure; it is handed on before the operator goes.
    QRVError* error = shape.GetError();
    if (!error) return QRVSmFailure("QRVBendoraInputError_ERR_0724", QRV_HERE);
    return QRVError::GetReturn(2, error, nullptr, QRV_HERE);
  }
  outputs.result = shape.GetResult();
  shape.GetFixCuttingEdges(outputs.fixCuttingEdges, outputs.fixCuttingSides);
  shape.GetMoveCuttingEdges(outputs.moveCuttingEdges, outputs.moveCuttingSides);
  shape.GetIntersectKeepAndDisconnectCells(outputs.keepCells, outputs.disconnectCells);
  shape.GetRemoveCells(outputs.removeCells);
  // The record owns this journal from here on and deletes it.
  outputs.resultJournal.reset(shape.GetResultJournal());
  return S_OK;
}
