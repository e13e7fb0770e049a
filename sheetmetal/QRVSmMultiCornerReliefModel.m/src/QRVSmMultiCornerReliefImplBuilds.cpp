// The reliefs' shapes and results in both views and the detection of corners, which the feature's
// geometry computes.
#include "QRVSmMultiCornerReliefGeometry.h"
#include "QRVSmMultiCornerReliefImpl.h"

// Each method here builds its own geometry object on the extended feature and drops it when the
// call returns, so nothing computed in one call carries over to the next.
HRESULT QRVSmMultiCornerReliefImpl::DetectCorners() {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).DetectCorners();
}

// The context arrives as a reference and is passed on by address, so the geometry always receives
// a non-null pointer; its status goes back unchanged.
HRESULT QRVSmMultiCornerReliefImpl::BuildFoldedShape(QRVTopData& context, QRVBody*& shape) {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).BuildFoldedShape(&context, shape);
}

HRESULT QRVSmMultiCornerReliefImpl::BuildUnfoldedShape(QRVTopData& context, QRVBody*& shape) {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).BuildUnfoldedShape(&context, shape);
}

HRESULT QRVSmMultiCornerReliefImpl::BuildFoldedResult(QRVTopData& context, QRVBody*& result) {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).BuildFoldedResult(&context, result);
}

HRESULT QRVSmMultiCornerReliefImpl::BuildUnfoldedResult(QRVTopData& context, QRVBody*& result) {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).BuildUnfoldedResult(&context, result);
}

// Index and mode are passed on unchecked, so the range of both is for the geometry to judge.
HRESULT QRVSmMultiCornerReliefImpl::ComputeCornerShape(int index, QRVTopData& context, int mode,
                                                       QRVListPtrQRVCell& invalidCells, QRVBody*& shape) {
  return QRVSmMultiCornerReliefGeometry(GetImpl()).ComputeCornerShape(index, &context, mode, invalidCells,
                                                                      shape);
}
