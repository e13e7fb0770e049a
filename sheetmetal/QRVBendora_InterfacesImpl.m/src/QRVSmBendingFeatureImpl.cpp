// The extremity lookups of bend-making features.
#include "QRVSmBendingFeatureImpl.h"

#include "QRVError.h"

QRVISpecObject_var QRVSmBendingFeatureImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex*, QRVEdge*, QRVFace*, const QRVListPtrQRVCell&,
                                              QRVISpecObject_var& extremity, QRVFace*) {
  extremity = nullptr;
  return QRV_NOT_YET("the extremity of a bend at a vertex");
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex*, QRVEdge*, QRVFace*, const QRVListPtrQRVCell&,
                                              const QRVMathVector&, QRVISpecObject_var& extremity,
                                              QRVFace*) const {
  extremity = nullptr;
  return QRV_NOT_YET("the extremity of a bend at a vertex");
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex*, QRVEdge*, QRVFace*, QRVBody*, QRVBody*,
                                              const QRVListPtrQRVCell&, QRVISpecObject_var& extremity,
                                              QRVFace*) const {
  extremity = nullptr;
  return QRV_NOT_YET("the extremity of a bend at a vertex");
}

HRESULT QRVSmBendingFeatureImpl::GetExtremity(QRVVertex*, QRVEdge*, QRVBody*, QRVBody*, QRVBody*,
                                              QRVISpecObject_var& extremity) const {
  extremity = nullptr;
  return QRV_NOT_YET("the extremity of a bend at a vertex");
}

HRESULT QRVSmBendingFeatureImpl::ResolveIntersections(QRVGeoFactory*, QRVTopData&, bool&, QRVBody*, QRVBody*,
                                                      QRVBody*, QRVBody*, const QRVListPtrQRVCell&,
                                                      const QRVRawCollint&, const QRVISpecObject_var&,
                                                      const QRVISpecObject_var&, QRVBody*& cutBody,
                                                      QRVListPtrQRVCell& edges,
                                                      QRVRawCollint& edgeSides) const {
  cutBody = nullptr;
  edges.RemoveAll();
  edgeSides.RemoveAll();
  return QRV_NOT_YET("the cut of the support at the bend extremities");
}

HRESULT QRVSmBendingFeatureImpl::GetFeatureBendingFacesFD(const QRVISpecObject_var&, QRVListPtrQRVCell& first,
                                                          QRVListPtrQRVCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  return QRV_NOT_YET("the bending faces of a feature");
}

bool QRVSmBendingFeatureImpl::UsesRefBendFace() { return false; }

HRESULT QRVSmBendingFeatureImpl::GetFeatureBendingFaces(const QRVISpecObject_var&, const QRVISpecObject_var&,
                                                        QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  return QRV_NOT_YET("the bending faces of a feature");
}

HRESULT QRVSmBendingFeatureImpl::GetBoundFeatureValues(QRVFace*, QRVEdge*, QRVBody*, QRVBody*, QRVBody*,
                                                       const QRVISpecObject_var&, const QRVISpecObject_var&,
                                                       const QRVMathVector&, QRVISpecObject_var&,
                                                       QRVISpecObject_var&, QRVISpecObject_var&,
                                                       QRVListPtrQRVCell&, bool& bound) const {
  bound = false;
  return QRV_NOT_YET("the feature that bounds a support face");
}

HRESULT QRVSmBendingFeatureImpl::GetCellFeature(QRVCell*, const QRVISpecObject_var&,
                                                const QRVISpecObject_var&, QRVISpecObject_var& feature) {
  feature = nullptr;
  return QRV_NOT_YET("the feature that produced a cell");
}

HRESULT QRVSmBendingFeatureImpl::GetCellFeature(QRVCell*, const QRVISpecObject_var&,
                                                const QRVISpecObject_var&, const QRVISpecObject_var&,
                                                QRVISpecObject_var& feature,
                                                QRVISpecObject_var& answeringCandidate) {
  feature = nullptr;
  answeringCandidate = nullptr;
  return QRV_NOT_YET("the feature that produced a cell");
}

HRESULT QRVSmBendingFeatureImpl::GetRefBendFace(QRVCell*, const QRVISpecObject_var&,
                                                const QRVISpecObject_var&, QRVISpecObject_var&,
                                                QRVFace*& refBendFace) {
  refBendFace = nullptr;
  return QRV_NOT_YET("the reference bend face of a cell");
}

HRESULT QRVSmBendingFeatureImpl::GetOtherBendingFacesFD(const QRVISpecObject_var&, const QRVISpecObject_var&,
                                                        QRVFace*, QRVListPtrQRVCell& otherFaces,
                                                        bool& found) {
  otherFaces.RemoveAll();
  found = false;
  return QRV_NOT_YET("the other bending faces of a feature");
}

HRESULT QRVSmBendingFeatureImpl::GetSupportCells(const QRVSmVertexLyingOnInside*, QRVFace*& supportFace,
                                                 QRVEdge*& supportEdge) {
  supportFace = nullptr;
  supportEdge = nullptr;
  return QRV_NOT_YET("the support cells of a vertex");
}

HRESULT QRVSmBendingFeatureImpl::GetSupportNormal(QRVSoftwareConfiguration*, QRVFace*, QRVBody*,
                                                  QRVMathVector&) {
  return QRV_NOT_YET("the support normal of a face");
}

HRESULT QRVSmBendingFeatureImpl::GetSupportsNormal(QRVFace*, QRVBody*, QRVBody*, QRVMathVector&,
                                                   QRVMathVector&) const {
  return QRV_NOT_YET("the support normals of a face");
}

HRESULT QRVSmBendingFeatureImpl::GetEndVertex(QRVCell*, const QRVMathVector&, QRVVertex*& vertex) {
  vertex = nullptr;
  return QRV_NOT_YET("the end vertex of an edge");
}

double QRVSmBendingFeatureImpl::GetResolution(const QRVGeometry*) { return 0.0001; }

double QRVSmBendingFeatureImpl::GetThickness() const { return 0; }

QRVSoftwareConfiguration* QRVSmBendingFeatureImpl::GetConfig() const { return nullptr; }

bool QRVSmBendingFeatureImpl::IsCuttingBorder() const { return false; }

bool QRVSmBendingFeatureImpl::IsPropagateMinExtremity() { return false; }

HRESULT QRVSmBendingFeatureImpl::SetVertexComputeMode(QRVSoftwareConfiguration*, const QRVISpecObject_var&,
                                                      QRVBody*, QRVBody*, QRVBody*, const QRVListPtrQRVCell&,
                                                      const QRVListPtrQRVWire&, const QRVISpecObject_var&,
                                                      const QRVISpecObject_var&, QRVSmVertexLyingOnInside*,
                                                      QRVListPtrQRVCell& impactedFaces) const {
  impactedFaces.RemoveAll();
  return QRV_NOT_YET("the modes of a vertex");
}

HRESULT QRVSmBendingFeatureImpl::SetBoundFeatureVertexComputeMode(const QRVISpecObject_var&, double,
                                                                  const QRVISpecObject_var&,
                                                                  QRVSmVertexLyingOnInside*) const {
  return QRV_NOT_YET("the compute mode of a vertex");
}

HRESULT QRVSmBendingFeatureImpl::SetFeatureVertexComputeMode(const QRVISpecObject_var&, QRVFace*, double,
                                                             const QRVISpecObject_var&,
                                                             const QRVISpecObject_var&,
                                                             QRVSmVertexLyingOnInside*) const {
  return QRV_NOT_YET("the relimit mode of a vertex");
}

HRESULT QRVSmBendingFeatureImpl::SetCuttingDirection(QRVBody*, const QRVListPtrQRVCell&,
                                                     const QRVListPtrQRVWire&,
                                                     QRVSmVertexLyingOnInside*) const {
  return QRV_NOT_YET("the cutting direction of a vertex");
}

void QRVSmBendingFeatureImpl::SetEdges(const QRVListPtrQRVCell&, const QRVRawCollint&,
                                       QRVListPtrQRVSmCuttingEdge& cuttingEdges) {
  cuttingEdges.RemoveAll();
}

void QRVSmBendingFeatureImpl::GetEdges(const QRVListPtrQRVSmCuttingEdge&, QRVListPtrQRVCell& edges,
                                       QRVRawCollint& sides) {
  edges.RemoveAll();
  sides.RemoveAll();
}

HRESULT QRVSmBendingFeatureImpl::GetSurfWire(QRVBody*, const QRVListPtrQRVCell&,
                                             QRVListPtrQRVCell& supportCells, QRVListPtrQRVWire& wires) {
  supportCells.RemoveAll();
  wires.RemoveAll();
  return QRV_NOT_YET("the support cells and wires of a body");
}

void QRVSmBendingFeatureImpl::RemoveLyingVertices(QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  vertices.RemoveAll();
}

void QRVSmBendingFeatureImpl::RemoveLyingEdges(QRVListPtrQRVSmLyingOnEdge& edges) { edges.RemoveAll(); }

void QRVSmBendingFeatureImpl::RemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) { edges.RemoveAll(); }
