// The shape in the feature's definition view: the operator computes the corner of every edge on the skin.
#include "QRVSmCornerChamfer.h"

HRESULT QRVSmCornerChamfer::BuildMasterShape() { return QRV_NOT_YET("the corner operators"); }
HRESULT QRVSmCornerChamfer::RunOperator(QRVSmCornerChamferOperator&, int&) {
  return QRV_NOT_YET("the corner operators");
}
bool QRVSmCornerChamfer::MasterHasFaultyEdges() const { return false; }
