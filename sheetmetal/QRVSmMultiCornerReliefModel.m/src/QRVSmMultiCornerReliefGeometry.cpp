// The relief shapes and results of a multi corner relief in both views.
#include "QRVSmMultiCornerReliefGeometry.h"

#include "QRVError.h"

QRVSmMultiCornerReliefGeometry::QRVSmMultiCornerReliefGeometry(QRVBaseUnknown* feature) : _feature(feature) {}

HRESULT QRVSmMultiCornerReliefGeometry::BuildFoldedShape(QRVTopData* context, QRVBody*& body) {
  return BuildShape("MfDefault3DView", context, body);
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildUnfoldedShape(QRVTopData* context, QRVBody*& body) {
  return BuildShape("MfUnfoldedView", context, body);
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildFoldedResult(QRVTopData* context, QRVBody*& body) {
  return BuildResult("MfDefault3DView", context, body);
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildUnfoldedResult(QRVTopData* context, QRVBody*& body) {
  return BuildResult("MfUnfoldedView", context, body);
}

HRESULT QRVSmMultiCornerReliefGeometry::BuildShape(const char*, QRVTopData*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("the relief shape operators");
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildResult(const char*, QRVTopData*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("the volume relief operator");
}
HRESULT QRVSmMultiCornerReliefGeometry::ComputeCornerShape(int, QRVTopData*, int, QRVListPtrQRVCell& cells,
                                                           QRVBody*& body) {
  cells.RemoveAll();
  body = nullptr;
  return QRV_NOT_YET("the relief shape operators");
}
HRESULT QRVSmMultiCornerReliefGeometry::ComputeCornerProfiles(const QRVISpecObject_var&,
                                                              const QRVISpecObject_var&,
                                                              QRVSmProfileRecords& profiles) {
  profiles.RemoveAll();
  return QRV_NOT_YET("the corners' relief profiles");
}
HRESULT QRVSmMultiCornerReliefGeometry::DetectCorners() { return QRV_NOT_YET("the bend profile records"); }
void QRVSmMultiCornerReliefGeometry::DeleteProfiles(QRVSmProfileRecords& profiles) { profiles.RemoveAll(); }
HRESULT QRVSmMultiCornerReliefGeometry::MasterShape(const char*, QRVTopData*, QRVBody*& body,
                                                    QRVListPtrQRVCell&) {
  body = nullptr;
  return E_NOTIMPL;
}
HRESULT QRVSmMultiCornerReliefGeometry::SlaveShape(const char*, QRVTopData*, QRVBody*& body) {
  body = nullptr;
  return E_NOTIMPL;
}
HRESULT QRVSmMultiCornerReliefGeometry::ReportUnsolvedCorners(const QRVListValQRVISpecObject_var&) {
  return S_OK;
}
