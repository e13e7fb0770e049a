#include "QRVError.h"
#include "QRVSmTopoTools.h"

int QRVSmTopoTools::GetOrientation(const QRVCell_var&, const QRVBody_var&, short&) {
  QRV_NOT_YET("the topology tools");
  return 0;
}

int QRVSmTopoTools::GetOrientation(const QRVCell_var&, QRVBody*, short&) {
  QRV_NOT_YET("the topology tools");
  return 0;
}

int QRVSmTopoTools::GetOrientation(const QRVCell_var&, const QRVDomain_var&, short&) {
  QRV_NOT_YET("the topology tools");
  return 0;
}

HRESULT QRVSmTopoTools::GetBoundedFaces(const QRVBody_var&, const QRVCell_var&, QRVListPtrQRVCell&,
                                        unsigned char) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetFaceCenterAndNormal(const QRVBody_var&, const QRVDomain_var&, const QRVFace_var&,
                                               QRVMathPoint&, QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellCenterAndNormal(const QRVShell_var&, QRVMathPoint&, QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormal(const QRVBody_var&, QRVMathPoint&, QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormal(const QRVBody_var&, QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var&, const QRVBody_var&,
                                                   const QRVVertex_var&, QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var&, const QRVShell_var&,
                                                   const QRVPoint_var&, QRVMathDirection&, QRVPoint_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var&, const QRVBody_var&,
                                                   const QRVPoint_var&, QRVMathDirection&, QRVPoint_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetShellMathNormalAtVertex(const QRVBody_var&, const QRVMathPoint&,
                                                   QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetVectorInverseMatter(const QRVFace_var&, const QRVMathPoint&, const QRVBody_var&,
                                               QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::FindSideFromPlane(const QRVGeometry*, const QRVBody_var&, int&, unsigned char) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::FindSideFromPlane(const QRVBody_var&, const QRVBody_var&, int&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetFonds(QRVBody_var, QRVListPtrQRVSurface&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetTangent(QRVSoftwareConfiguration*, QRVGeoFactory_var&, QRVMathPoint&, QRVEdge_var&,
                                   QRVMathVector&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetTangentToEdgeAtVertex(QRVVertex*, QRVEdge*, QRVMathVector&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::IsEdgeSmooth(QRVBody_var&, QRVCell_var&, unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CompareExtremities(QRVGeoFactory_var&, QRVEdge_var&, QRVEdge_var&, unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

unsigned char QRVSmTopoTools::VerticesAreConfused(QRVGeoFactory_var&, QRVVertex_var&, QRVVertex_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::ComputeClearanceWires(const QRVBody_var&, const double&, const double&,
                                              QRVBody_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::ComputeExtremityWires(const QRVBody_var&, const double&, QRVBody_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CreateBodyLineFromVertex(const QRVGeoFactory_var&, const QRVBody_var&,
                                                 const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::MiddlePointOnWire(QRVGeoFactory_var&, QRVTopData*, const QRVBody_var&, QRVBody_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::MiddleNormaleOnPlanarWire(const QRVBody_var&, const QRVMathDirection&,
                                                  const QRVGeoFactory_var&, QRVMathPoint&, QRVMathDirection&,
                                                  QRVMathDirection&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::RelativeWireOrientation_ShortVsLong(QRVGeoFactory_var&, QRVTopData*,
                                                            const QRVBody_var&, const QRVBody_var&, short&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::IsProfileTangentContinuous(const QRVISpecObject_var&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetClosestProjection(const QRVGeoFactory_var&, const QRVBody_var&, const QRVBody_var&,
                                             QRVBody_var&, QRVTopData*, double) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetClosestIntersection(const QRVGeoFactory_var&, const QRVBody_var&,
                                               const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::GetClosestIntersectionBetweenPlaneAndWire(const QRVGeoFactory_var&,
                                                                  const QRVBody_var&, const QRVBody_var&,
                                                                  QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::SearchFaceFaceIntersection(QRVGeoFactory_var&, QRVTopData*, const QRVListPtrQRVCell&,
                                                   QRVListPtrQRVCell&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::FindBorderCellsFromBody(const QRVBody_var&, QRVListPtrQRVCell&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::FindLyingOnSupportFromBody(const QRVCell_var&, const QRVBody_var&,
                                                   QRVListPtrQRVCell&) {
  return QRV_NOT_YET("the topology tools");
}

HRESULT QRVSmTopoTools::CheckLayDown(const QRVISpecObject_var&, unsigned char&) {
  return QRV_NOT_YET("the topology tools");
}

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

unsigned char IsAnExtremityVertex(QRVVertex*, QRVBody*) {
  QRV_NOT_YET("the topology tools");
  return 0;
}
HRESULT GetNextEdgeAndVertex(QRVEdge*&, QRVVertex*&, QRVBody*) { return QRV_NOT_YET("the topology tools"); }
unsigned char IsEgdeALine(QRVSoftwareConfiguration*, QRVEdge*) {
  QRV_NOT_YET("the topology tools");
  return 0;
}
HRESULT GetCanonicCurve(QRVSoftwareConfiguration*, QRVEdge*, QRVCurve*&) {
  return QRV_NOT_YET("the topology tools");
}
