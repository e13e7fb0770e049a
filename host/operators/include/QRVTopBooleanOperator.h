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

  // The relimit of the skin by the volume of the solid: with mode 1 the part of the skin inside the solid,
  // with mode 2 the part outside; null when nothing is left. The journal is the top data's.
  QRVBody* RelimitBody(QRVBody* solid, QRVBody* skin, int mode = 1) const;

 private:
  QRVGeoFactory* _factory;
  QRVTopData _topData;
};
