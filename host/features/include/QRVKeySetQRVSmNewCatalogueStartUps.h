// The keys of the catalogue's attributes: one getter per type and attribute, named GetKey + type +
// attribute. Each is a plain look-up by name, so it serves any feature that has the attribute.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVKeySetQRVSmNewCatalogueStartUps {
 public:
#define QRV_STARTUP(type, parent, folded, flat, view)
#define QRV_ATTRIBUTE(type, name, kind, quality)                              \
  static QRVISpecAttrKey_var GetKey##type##name(QRVISpecAttrAccess* access) { \
    return access ? access->GetAttrKey(#name) : QRVISpecAttrKey_var();        \
  }
#define QRV_LIST_ATTRIBUTE(type, name, element, quality) QRV_ATTRIBUTE(type, name, tk_list, quality)
#include "QRVSmNewCatalogueStartUps.def"
#undef QRV_LIST_ATTRIBUTE
#undef QRV_ATTRIBUTE
#undef QRV_STARTUP
};
