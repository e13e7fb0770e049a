// The base of the operators that take their options after construction.
#pragma once

#include "QRVTopOperator.h"

class QRV_EXPORT QRVDynOperator : public QRVTopOperator {
 protected:
  QRVDynOperator(QRVGeoFactory* factory, const QRVTopData* topData) : QRVTopOperator(factory, topData) {}
};
