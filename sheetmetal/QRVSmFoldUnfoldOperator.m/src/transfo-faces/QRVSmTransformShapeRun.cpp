#include "QRVSmTransformShapeRun.h"

#include "QRVError.h"

HRESULT QRVSmRunTransformShape(const QRVSmTransformShapeInputs&, QRVSmTransformShapeOutputs& outputs) {
  outputs = QRVSmTransformShapeOutputs();
  return QRV_NOT_YET("the transform-shape operator");
}
