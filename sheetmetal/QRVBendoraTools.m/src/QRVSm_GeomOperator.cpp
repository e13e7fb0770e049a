#include "QRVSm_GeomOperator.h"

#include "QRVError.h"

QRVSm_GeomOperator::~QRVSm_GeomOperator() = default;

HRESULT QRVSm_GeomOperator::CreateMergedEdgeOnSupportFromTwoPoints(const QRVGeoFactory_var&,
                                                                   const QRVBody_var&, const QRVBody_var&,
                                                                   const QRVMathVector&, const unsigned char&,
                                                                   const QRVMathVector&, const unsigned char&,
                                                                   const QRVBody_var&, QRVBody_var&,
                                                                   QRVTopData*&, QRVBody_var&) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
    const QRVGeoFactory_var&, const QRVBody_var&, const QRVBody_var&, const QRVMathVector&,
    const QRVMathVector&, const QRVBody_var&, QRVBody_var&, QRVTopData*&, QRVBody_var&) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::KeepWireBetweenTwoPoints(const QRVGeoFactory_var&, const QRVBody_var&,
                                                     const QRVBody_var&, const QRVBody_var&, QRVBody_var&,
                                                     QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::LengthPtPtAlongWire(const QRVGeoFactory_var&, const QRVBody_var&, double&,
                                                QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::TangentFromWirePt(const QRVGeoFactory_var&, const QRVBody_var&,
                                              const QRVBody_var&, QRVMathVector&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::CreatePlaneNrmlToCrvPnt(const QRVGeoFactory_var&, const QRVBody_var&,
                                                    const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::CreatePointOnWire(const QRVGeoFactory_var&, const QRVBody_var&,
                                              const QRVBody_var&, QRVBody_var&, const double&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::LengthPtPtAlongWire(const QRVGeoFactory_var&, const QRVBody_var&,
                                                const QRVBody_var&, const QRVBody_var&, double&,
                                                QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::IntersectPlaneShell(const QRVGeoFactory_var&, const QRVBody_var&,
                                                const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::DistanceTo(const QRVBody_var&, const QRVBody_var&, QRVMathVector&) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::ExtremitiesWireMerger(const QRVGeoFactory_var&, QRVBody_var&, const QRVBody_var&,
                                                  const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::ProjectPointOnWire(const QRVGeoFactory_var&, const QRVBody_var&,
                                               const QRVBody_var&, QRVBody_var&, QRVTopData*) {
  return QRV_NOT_YET("the wire geometry operator");
}

HRESULT QRVSm_GeomOperator::WireDuplication(const QRVGeoFactory_var&, const QRVBody_var&, QRVBody_var&,
                                            QRVTopData*&) {
  return QRV_NOT_YET("the wire geometry operator");
}
