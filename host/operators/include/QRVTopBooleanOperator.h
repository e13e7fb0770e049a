// Questions about the result of a boolean step.
#pragma once

#include "QRVGeoFactory.h"

class QRV_EXPORT QRVTopBooleanOperator {
 public:
  explicit QRVTopBooleanOperator(QRVGeoFactory* factory, QRVTopData* topData = nullptr)
      : _factory(factory), _topData(topData ? *topData : QRVTopData()) {}

  // 1 when the intersection (a result of QRVCreateTopIntersect) borders a zone where a face of the shell
  // coincides with a face of the other operand, 0 otherwise.
  short IsInterBodyRelimitingAConfusionOn(QRVBody* intersection, QRVBody* shell) const;

 private:
  QRVGeoFactory* _factory;
  QRVTopData _topData;
};
