// The relief wire of one corner, drawn by the shape corner-relief operator.
#include "QRVError.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"
#include "QRVSmShapeCornerReliefOperator.h"

// A Run result other than 1 leaves shape null and passes back the cells the operator rejected,
// together with the operator's own error if it has one, or a bare E_FAIL if not.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::RunShapeOperator(
    QRVTopData& topData, QRVBody* support, const QRVListPtrQRVSmProfile& profiles, double thickness,
    QRVMapTransformationMode mode, QRVBody*& shape, QRVListPtrQRVCell& invalidCells) {
  // Both outputs are reset before the run, so cells left from an earlier call cannot be mistaken
  // for this one's.
  shape = nullptr;
  invalidCells.RemoveAll();
  QRVSmShapeCornerReliefOperator relief(support->GetFactory(), topData, support, profiles, thickness, mode);
  if (relief.Run() == 1) {
    shape = relief.GetResult();
    return S_OK;
  }
  relief.GetInvalidCells(invalidCells);
  QRVError* error = relief.GetError();
  return error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
}
