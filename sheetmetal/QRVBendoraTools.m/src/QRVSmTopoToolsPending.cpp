#include "QRVError.h"
#include "QRVSmTopoTools.h"

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var&, const double&, const double&,
                                         const QRVBody_var&, const int&, const int&, QRVBody_var&,
                                         QRVTopData*, QRVListPtrQRVFace&, QRVListPtrQRVFace&,
                                         QRVBodyFreezeMode, const unsigned char&, const unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var&, const double&, const double&,
                                         const QRVBody_var&, const int&, QRVBody_var&, QRVTopData*,
                                         QRVListPtrQRVFace&, QRVListPtrQRVFace&, QRVListPtrQRVFace&,
                                         QRVListPtrQRVFace&, QRVBodyFreezeMode, const unsigned char&,
                                         const unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var&, const double&, const double&,
                                         const QRVBody_var&, const int&, QRVBody_var&, QRVTopData*,
                                         QRVListPtrQRVFace&, QRVListPtrQRVFace&, QRVBodyFreezeMode,
                                         const unsigned char&, const unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var&, const double&, const int&,
                                         const QRVBody_var&, const int&, QRVBody_var&, QRVTopData*,
                                         QRVListPtrQRVFace&, QRVListPtrQRVFace&, QRVBodyFreezeMode,
                                         const unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateThickShape(const QRVGeoFactory_var&, const double&, const int&,
                                         const QRVBody_var&, QRVBody_var&, QRVTopData*, QRVListPtrQRVFace&,
                                         QRVListPtrQRVFace&, QRVBodyFreezeMode, const unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateOffsetPlane(const QRVPlane_var&, const double&, const int&, QRVPlane_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::ExtrapolSkin(const QRVGeoFactory_var&, const QRVBody_var&, const double&,
                                     const QRVListPtrQRVEdge&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the topology tools");
}

int QRVSmTopoTools::Copy(QRVDomain_var&, QRVBody_var&) {
  QRV_NOT_YET("the topology tools");
  return 0;
}

HRESULT QRVSmTopoTools::ReportTransformation(const QRVBody_var&, QRVTopData*, unsigned char,
                                             QRVKBWJournalRequest) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::ReportTransformation(QRVIZLPTransformation_var, const QRVBody_var&, QRVTopData*,
                                             unsigned char) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::ComputeInducedRigidTransformation(QRVIMapTransformation*, QRVBody_var&,
                                                          QRVSoftwareConfiguration*, const QRVListPtrQRVCell&,
                                                          QRVMathTransformation&, int, const QRVBody*, int,
                                                          const QRVFace*, const QRVFace*) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::FindShapeFaceInResultOUT(QRVISpecObject_var&, QRVISpecObject_var&, QRVCell_var&,
                                                 QRVSmFaceType&, QRVFace_var&) {
  return QRV_NOT_YET("the topology tools");
}
