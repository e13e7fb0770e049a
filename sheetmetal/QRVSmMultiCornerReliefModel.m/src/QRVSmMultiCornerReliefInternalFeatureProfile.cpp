// A corner's relief profile and its relief shape in one view.
#include "QRVError.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetSupportFaces(const QRVISpecObject_var&, const QRVISpecObject_var&,
                                                                   const QRVISpecObject_var&, SupportFaces&) {
  return QRV_NOT_YET("the relief profile records");
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::CombineSides(SupportFaces&, SupportFaces&, int& side,
                                                                const QRVISpecObject_var&) {
  side = 0;
  return QRV_NOT_YET("the relief profile records");
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetOppositeEdges(const QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                                                                    const QRVISpecObject_var&) {
  return QRV_NOT_YET("the relief profile records");
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetKFactor(const QRVListPtrQRVCell&, const QRVISpecObject_var&,
                                                              const QRVISpecObject_var&, double& kFactor) {
  kFactor = 0.5;
  return QRV_NOT_YET("the relief profile records");
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeReliefProfile(const QRVISpecObject_var&,
                                                                        const QRVISpecObject_var&, int,
                                                                        const QRVISpecObject_var&, double,
                                                                        QRVSmProfile*& profile) {
  profile = nullptr;
  return QRV_NOT_YET("the relief profile records");
}
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeReliefShape(const QRVString&, QRVTopData&, int,
                                                                      const QRVISpecObject_var&, double,
                                                                      QRVBody*& shape, QRVListPtrQRVCell& cells) {
  shape = nullptr;
  cells.RemoveAll();
  return QRV_NOT_YET("the shape corner-relief operator");
}
