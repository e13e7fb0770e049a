// The relief wire of one corner, drawn by the shape corner-relief operator.
#include "QRVError.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::RunShapeOperator(QRVTopData&, QRVBody*,
                                                                    const QRVListPtrQRVSmProfile&, double,
                                                                    QRVMapTransformationMode, QRVBody*& shape,
                                                                    QRVListPtrQRVCell& invalidCells) {
  shape = nullptr;
  invalidCells.RemoveAll();
  return QRV_NOT_YET("the shape corner-relief operator");
}
