#include "QRVSmCornerOperator.h"

#include "QRVError.h"

QRVSmCornerOperator::QRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                         QRVListPtrQRVEdge* edges, QRVBody* sheet, double radius)
    : QRVSmCornerChamferOperator(factory, topData, skin, edges, sheet), _radius(radius) {}

QRVSmCornerOperator::~QRVSmCornerOperator() = default;

HRESULT QRVSmCornerOperator::ComputeEdgeShape(QRVEdge* edge, QRVBody*& body) {
  return QRVSmCornerChamferOperator::ComputeEdgeShape(edge, body);
}

HRESULT QRVSmCornerOperator::ComputeCornerShape(QRVEdge*, QRVBody*, QRVBody*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("rounded corner");
}

HRESULT QRVSmCornerOperator::IsJournalNeeded(unsigned char& needed) {
  needed = _modificationLevel >= 21 || GetLevel() >= 332;
  return S_OK;
}

HRESULT QRVSmCornerOperator::ComputeConcaveCorner(QRVEdge*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("concave rounded corner");
}

QRVSmCornerOperator* QRVCreateQRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  return new QRVSmCornerOperator(factory, topData, nullptr, nullptr, nullptr, 0);
}
