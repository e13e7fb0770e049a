#include "QRVSmEdgeChamferOperator.h"

#include "QRVError.h"

QRVSmEdgeChamferOperator::QRVSmEdgeChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* sheet,
                                                   const QRVListPtrQRVEdge& edges, int chamferType,
                                                   double firstLength, double secondValue, unsigned char reverse)
    : QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr, chamferType, firstLength, secondValue,
                           reverse),
      _sheetBody(sheet),
      _edgeCopy(edges) {}

QRVSmEdgeChamferOperator::~QRVSmEdgeChamferOperator() = default;

int QRVSmEdgeChamferOperator::Run() { return QRVTopOperator::Run(); }

int QRVSmEdgeChamferOperator::RunOperator() {
  QRV_NOT_YET("chamfer of ordinary edges");
  return 1;
}
