// The shape of a corner or chamfer carried into the view in which it is not defined.
#include "QRVSmCornerChamfer.h"

HRESULT QRVSmCornerChamfer::BuildSlaveShape() { return QRV_NOT_YET("a corner's shape in its other view"); }
HRESULT QRVSmCornerChamfer::BuildSlaveShapeFace(const QRVBody_var&) {
  return QRV_NOT_YET("a corner's faces in its other view");
}
HRESULT QRVSmCornerChamfer::BuildSlaveShapeWire(const QRVBody_var&) {
  return QRV_NOT_YET("a corner's wires in its other view");
}
