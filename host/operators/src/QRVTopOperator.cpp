#include "QRVTopOperator.h"

QRVTopOperator::QRVTopOperator(QRVGeoFactory* factory, const QRVTopData* topData)
    : QRVKBWOperator(factory), _topData(topData ? *topData : QRVTopData()) {}

QRVListPtrQRVBody QRVTopOperator::GetInputBodies() const {
  QRVListPtrQRVBody bodies;
  for (const auto& [object, kind] : _inputs)
    if (kind == Consumed && object && object->IsATypeOf(QRVTypeCode::Body))
      bodies.Append(static_cast<QRVBody*>(object));
  return bodies;
}

void QRVTopOperator::DefineInputAndOutputObjects(const QRVListPtrQRVGeometry& consumed,
                                                 const QRVListPtrQRVGeometry& referred) {
  _inputs.clear();
  for (QRVGeometry* object : consumed) AddInputObject(object, Consumed);
  for (QRVGeometry* object : referred) AddInputObject(object, Referred);
}
