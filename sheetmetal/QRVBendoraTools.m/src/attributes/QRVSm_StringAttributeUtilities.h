// Writes and reads the text attribute of a piece of geometry.
#pragma once

#include "QRVGeometry.h"
#include "QRVString.h"

class QRV_EXPORT QRVSm_StringAttributeUtilities {
 public:
  // Puts a new text attribute on the geometry, linked to it.
  static HRESULT CreateStringAttribute(QRVGeometry_var& geometry, const QRVUnicodeString& value);
  // The text of the geometry's attribute; empty and a failure without geometry or attribute.
  static HRESULT GetStringAttribute(const QRVGeometry_var& geometry, QRVUnicodeString& value);
};
