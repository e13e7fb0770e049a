#include "QRVSmChamferOperator.h"

#include "QRVError.h"

QRVSmChamferOperator::QRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                           QRVListPtrQRVEdge* edges, QRVBody* sheet, int chamferType,
                                           double firstLength, double secondValue, unsigned char reverse)
    : QRVSmCornerChamferOperator(factory, topData, skin, edges, sheet),
      _chamferType(chamferType),
      _firstLength(firstLength),
      _reverse(reverse) {
  if (chamferType == TwoLengths) _secondLength = secondValue;
  if (chamferType == LengthAngle) _angle = secondValue;
}

QRVSmChamferOperator::~QRVSmChamferOperator() = default;

HRESULT QRVSmChamferOperator::ComputeCornerShape(QRVEdge*, QRVBody*, QRVBody*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("corner chamfer");
}

HRESULT QRVSmChamferOperator::IsJournalNeeded(unsigned char& needed) {
  needed = _modificationLevel >= 21 || GetLevel() >= 332;
  return S_OK;
}

HRESULT QRVSmChamferOperator::ComputeSecondLengthFromAngle(QRVBody*, QRVBody*) {
  return QRV_NOT_YET("chamfer length from its angle");
}

QRVSmChamferOperator* QRVCreateQRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  return new QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr, QRVSmChamferOperator::TwoLengths,
                                  0, 0, 0);
}
