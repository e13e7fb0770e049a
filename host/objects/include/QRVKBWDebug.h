// Debug colours and names of bodies, which nothing shows here. Both accept null.
#pragma once

#include <string_view>

#include "QRVTypes.h"

class QRV_EXPORT QRVKBWDebug {
 public:
  static void PutColor(const void* object, int red, int green, int blue);
};

inline void QRVKBWDebug::PutColor(const void*, int, int, int) {}

inline void QRVBodyPutName(const void* /*body*/, std::string_view /*name*/) {}
