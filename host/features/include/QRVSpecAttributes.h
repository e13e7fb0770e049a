// The attributes of a feature as one list: each with its key, its type, the type of its elements when it
// is a list, and its quality.
#pragma once

#include <vector>

#include "QRVISpecObject.h"

struct QRVSpecAttribute {
  QRVISpecAttrKey_var key;
  int type = 0;
  // tk_specobject or tk_integer for a list, 0 for any other attribute.
  int elementType = 0;
  int quality = sp_NEUTRAL;
};

class QRVSpecAttributes {
 public:
  // In the order of the keys: inherited ones first, then the type's own, then the instance's. Empty for
  // no access.
  static std::vector<QRVSpecAttribute> ListAttributes(QRVISpecAttrAccess* access) {
    std::vector<QRVSpecAttribute> attributes;
    if (!access) return attributes;
    for (const QRVISpecAttrKey_var& key : access->ListAttrKeys()) {
      if (!key) continue;
      const int type = key->GetType();
      attributes.push_back(
          {key, type, type == tk_list ? access->GetListElementType(key) : 0, access->GetQuality(key)});
    }
    return attributes;
  }
};
