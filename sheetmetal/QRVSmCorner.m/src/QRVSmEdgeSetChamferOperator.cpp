#include "QRVSmEdgeSetChamferOperator.h"

#include "QRVError.h"

QRVSmEdgeSetChamferOperator::QRVSmEdgeSetChamferOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* sheet, int setCount, QRVListPtrQRVEdge** edgeSets,
                                                         QRVListPtrQRVFace** faceSets, int chamferType,
                                                         double firstLength, double secondValue)
    : QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr, chamferType, firstLength, secondValue, 0),
      _sheetBody(sheet),
      _setCount(setCount),
      _edgeSets(edgeSets),
      _faceSets(faceSets) {}

QRVSmEdgeSetChamferOperator::~QRVSmEdgeSetChamferOperator() = default;

int QRVSmEdgeSetChamferOperator::Run() { return QRVTopOperator::Run(); }

int QRVSmEdgeSetChamferOperator::RunOperator() {
  QRV_NOT_YET("chamfer of edge sets");
  return 1;
}
