#include "QRVSplitSupport.h"

#include "QRVDomain.h"
#include "QRVHybIntersect.h"
#include "QRVHybSplit.h"

QRVScratchIntersection::QRVScratchIntersection(QRVGeoFactory& factory, QRVBody& first, QRVBody& second)
    : _factory(factory), _result(nullptr) {
  const QRVTopData quiet;
  const std::unique_ptr<QRVHybIntersect> intersection(
      QRVCreateTopIntersect(&factory, &quiet, &first, &second));
  intersection->SetFreezeMode(QRVBodyFreezeOff);
  intersection->Run();
  _result = intersection->GetResult();
}

QRVScratchIntersection::~QRVScratchIntersection() {
  if (!_result) return;
  for (QRVCell* cell : _result->GetAllCells())
    for (QRVCell* carrier : cell->GetAllCarriers()) cell->RemoveCarrier(*carrier);
  for (QRVCell* cell : _result->GetAllCells()) _factory.Remove(cell);
  _factory.Remove(_result);
}

short QRVSplit::SideOfMode(int mode) {
  switch (mode) {
    case QRVHybSelectionLeft:
    case QRVHybSelectionLeftTrim:
      return 1;
    case QRVHybSelectionRight:
    case QRVHybSelectionRightTrim:
      return -1;
    default:
      QRV_SPLIT_FAIL(BadMode);
  }
}

bool QRVSplit::HasDomain(const QRVBody& body, int dimension) {
  for (const QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == dimension) return true;
  return false;
}

QRVCell* QRVSplit::CarrierFaceIn(const QRVCell& cell, const QRVBody& body) {
  const QRVList<QRVCell*> carriers = cell.GetCarriers(&body);
  if (carriers.IsEmpty()) return nullptr;
  QRVCell* carrier = carriers[1];
  while (carrier->GetDimension() < 2) {
    const QRVList<QRVCellAbove> above = carrier->GetCellsAbove(&body);
    if (above.IsEmpty()) break;
    carrier = above[1].cell;
  }
  return carrier;
}
