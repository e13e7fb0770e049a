// The offset face of a punch feature.
#pragma once

#include "QRVZLPOffsetAttribute.h"

class QRV_EXPORT QRVZLPPunchOffsetAttribute
    : public QRVZLPAttributeClass<QRVZLPPunchOffsetAttribute, QRVZLPOffsetAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPPunchOffsetAttribute";
  using QRVSmAttributeClass::QRVSmAttributeClass;
};
