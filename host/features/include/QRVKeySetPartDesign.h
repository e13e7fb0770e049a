// The keys of the part-design attributes that the library reads: a hole's profile. Each is a plain
// look-up by name on an attribute access, so it serves any feature that has the attribute.
#pragma once

#include "QRVISpecObject.h"

// The part-design hole, a solid feature of part design whose profile is a sketch.
inline constexpr const char* QRVPartDesignHoleType = "Hole";

class QRV_EXPORT QRVKeySetPartDesign {
 public:
  static QRVISpecAttrKey_var GetKeyHoleProfile(QRVISpecAttrAccess* access);
};
