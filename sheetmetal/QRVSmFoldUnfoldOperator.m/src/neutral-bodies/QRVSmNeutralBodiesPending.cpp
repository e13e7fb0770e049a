// The steps of the neutral fibre that are not built yet: each says what it lacks, and its caller passes
// the failure on or goes on without its output as the road allows.
#include "QRVSmCreateNeutralBodiesOperator.h"

HRESULT QRVSmCreateNeutralBodiesOperator::CreateRefCurveExtrapol(QRVBody*, QRVBody*, QRVTopData&,
                                                                 const unsigned char&, const unsigned char&,
                                                                 QRVBody*& newResult, QRVBody*& newRefWire) {
  newResult = newRefWire = nullptr;
  return QRV_NOT_YET("the extension of open reference curves at their ends");
}
