// The base of the corner-relief operators: the run, the support body, the intermediate bodies, and the
// transformation modes and edges of their replay records.
#include "QRVSmRootCornerReliefInternalOperator.h"

#include "QRVSmProfile.h"

QRVSmRootCornerReliefInternalOperator::QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmRootCornerReliefInternalOperator::QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData,
                                                                             QRVBody* supportBody)
    : QRVSmInternalTopoOperator(factory, topData), _supportBody(supportBody) {}

QRVSmRootCornerReliefInternalOperator::~QRVSmRootCornerReliefInternalOperator() { RemoveInternalBody(); }

void QRVSmRootCornerReliefInternalOperator::Dump(QRVKBWOutput& output) { QRVTopOperator::Dump(output); }
void QRVSmRootCornerReliefInternalOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
}
void QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects() {}
void QRVSmRootCornerReliefInternalOperator::GetAllValues(const QRVString& variable,
                                                         QRVListValQRVString& values,
                                                         QRVRawCollint& kinds) const {
  QRVSmInternalTopoOperator::GetAllValues(variable, values, kinds);
}
void QRVSmRootCornerReliefInternalOperator::GetValue(const QRVString& variable, QRVString& value) {
  QRVSmInternalTopoOperator::GetValue(variable, value);
}
void QRVSmRootCornerReliefInternalOperator::ReadInputValues(QRVKBWStream&, short) {}
void QRVSmRootCornerReliefInternalOperator::WriteInputValues(QRVKBWStream&) {}
void QRVSmRootCornerReliefInternalOperator::AppendVariables(QRVListValQRVString& variables) const {
  QRVSmInternalTopoOperator::AppendVariables(variables);
}
void QRVSmRootCornerReliefInternalOperator::GetAvailableSupportBodyDimension(
    QRVRawCollint& dimensions) const {
  dimensions.RemoveAll();
  dimensions.Append(2);
  dimensions.Append(3);
}

void QRVSmRootCornerReliefInternalOperator::DumpTransfoMode(QRVKBWOutput&, int) {}
void QRVSmRootCornerReliefInternalOperator::DumpTransfoEdges(QRVKBWOutput&,
                                                             const QRVListPtrQRVSmRootTransfoEdge&) {}
void QRVSmRootCornerReliefInternalOperator::WriteTransfoModeValue(QRVKBWStream&,
                                                                  const QRVMapTransformationMode&) {}
void QRVSmRootCornerReliefInternalOperator::ReadTransfoModeValue(QRVKBWStream&, QRVMapTransformationMode&) {}
void QRVSmRootCornerReliefInternalOperator::StreamTransfoEdge(
    QRVKBWStream& stream, const QRVListPtrQRVSmRootTransfoEdge& edges) const {
  StreamTransfoEdges(stream, edges);
}

int QRVSmRootCornerReliefInternalOperator::RunOperator() {
  QRV_NOT_YET("the corner-relief operator's run");
  return 0;
}

void QRVSmRootCornerReliefInternalOperator::AppendBody(const QRVUnicodeString&, const QRVUnicodeString&,
                                                       QRVBody*) {}
void QRVSmRootCornerReliefInternalOperator::RemoveInternalBody() { _internalBodies.RemoveAll(); }
void QRVSmRootCornerReliefInternalOperator::RemoveReplayTransfoEdges(QRVListPtrQRVSmRootTransfoEdge&) const {}
void QRVSmRootCornerReliefInternalOperator::GetPersistentObjects(const QRVListPtrQRVSmRootTransfoEdge&,
                                                                 QRVListPtrQRVGeometry& objects) {
  objects.RemoveAll();
}
QRVDomain* QRVSmRootCornerReliefInternalOperator::GetOuterDomain(QRVCell* cell) {
  return QRVSmProfile::GetOuterDomain(cell);
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetBendingCells(QRVBody*, const QRVListPtrQRVCell&,
                                                               QRVListPtrQRVCell& bending,
                                                               QRVListPtrQRVCell& bounding,
                                                               QRVListPtrQRVCell& supports) const {
  bending.RemoveAll();
  bounding.RemoveAll();
  supports.RemoveAll();
  return QRV_NOT_YET("the bending cells of a corner");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetBendingSupportFaces(
    QRVBody*, const QRVListPtrQRVCell&, QRVListPtrQRVSmCornerReliefFaces& records) const {
  records.RemoveAll();
  return QRV_NOT_YET("the bending support faces of a corner");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetCommonSupportFace(QRVBody*, QRVCell*, QRVCell*,
                                                                    QRVListPtrQRVCell&,
                                                                    QRVListPtrQRVCell& common) const {
  common.RemoveAll();
  return QRV_NOT_YET("the common support faces of two cells");
}
HRESULT QRVSmRootCornerReliefInternalOperator::SortCellsByMinDistance(QRVListPtrQRVCell&,
                                                                      QRVListPtrQRVCell&) {
  return 0;
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetShellOrientedPlane(QRVBody*, const QRVListPtrQRVCell&,
                                                                     QRVMathPlane&) const {
  return QRV_NOT_YET("the oriented plane of a support");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetSupportPlane(QRVBody*, const QRVListPtrQRVCell&,
                                                               QRVMathPlane&) const {
  return QRV_NOT_YET("the support plane of a corner");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetPlaneAxis(const QRVListValQRVMathLine&, QRVMathVector&,
                                                            QRVMathVector&) const {
  return QRV_NOT_YET("the plane axes of a corner");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetSquarePoints(const QRVMathPoint&, const QRVMathVector&,
                                                               const QRVMathVector&, double, QRVMathPoint&,
                                                               QRVMathPoint&, QRVMathPoint&,
                                                               QRVMathPoint&) const {
  return QRV_NOT_YET("the corners of a square relief");
}
HRESULT QRVSmRootCornerReliefInternalOperator::CreateSquare(QRVTopData&, double, const QRVMathPlane&,
                                                            const QRVListValQRVMathLine&,
                                                            QRVBody*& wire) const {
  wire = nullptr;
  return QRV_NOT_YET("a square relief wire");
}
HRESULT QRVSmRootCornerReliefInternalOperator::CreateCircle(QRVTopData&, double, const QRVMathPlane&,
                                                            QRVBody*& wire) const {
  wire = nullptr;
  return QRV_NOT_YET("a circle relief wire");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetEdgesCloserVertices(QRVCell*, QRVCell*, QRVVertex*& vertex1,
                                                                      QRVVertex*& vertex2, double&) const {
  vertex1 = vertex2 = nullptr;
  return QRV_NOT_YET("the nearest vertices of two edges");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetIntersectionPoint(QRVSurface*, QRVCell*, QRVCell*,
                                                                    QRVMathPoint&, unsigned char& onEdge,
                                                                    double& distance) const {
  onEdge = 0;
  distance = 0;
  return QRV_NOT_YET("the crossing of an edge with a surface");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetLoopIntersectionPoint(QRVCell*, QRVDomain*, QRVSurface*,
                                                                        int, int, const QRVMathPoint&,
                                                                        QRVMathPoint&, double&,
                                                                        unsigned char&, double&) const {
  return QRV_NOT_YET("the crossing of a loop with a plane");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetCloserVertex(QRVDomain*, int, const QRVMathPoint&,
                                                               const QRVMathVector&, QRVMathPoint&) const {
  return QRV_NOT_YET("the nearest vertex of a loop");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetFaceAxis(QRVCell*, QRVCell*, QRVCell*, QRVMathPoint&,
                                                           QRVMathVector&) const {
  return QRV_NOT_YET("the axis of a bend face");
}
HRESULT QRVSmRootCornerReliefInternalOperator::GetAxisIntersection(QRVCell*, const QRVListPtrQRVCell&,
                                                                   QRVCell*, const QRVListPtrQRVCell&,
                                                                   QRVMathPoint&, QRVMathLine&,
                                                                   QRVMathLine&) {
  return QRV_NOT_YET("the crossing of two bend axes");
}
