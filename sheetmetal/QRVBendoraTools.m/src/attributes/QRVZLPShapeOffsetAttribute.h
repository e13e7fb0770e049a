// The offset face of a shape feature.
#pragma once

#include "QRVZLPOffsetAttribute.h"

class QRV_EXPORT QRVZLPShapeOffsetAttribute
    : public QRVZLPAttributeClass<QRVZLPShapeOffsetAttribute, QRVZLPOffsetAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPShapeOffsetAttribute";
  using QRVSmAttributeClass::QRVSmAttributeClass;
};
