// What the error and topology tools ask of a feature: its alias and display name, its result body and
// the geometry factory of its part. Features are reached only by reference here, so that these tools
// need nothing of the feature modeler but its name for a feature.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVString.h"

class QRVISpecObject;
QRV_HANDLE(QRVISpecObject);
class QRVBody;
class QRVGeoFactory;

class QRVSmFeatureAccess {
 public:
  // Each fails for a feature that has none, leaving the output empty.
  static HRESULT GetAlias(QRVISpecObject* feature, QRVUnicodeString& alias);
  static HRESULT GetDisplayName(const QRVISpecObject_var& feature, QRVUnicodeString& name);
  static HRESULT GetResultBody(const QRVISpecObject_var& feature, QRVBody*& body);
  static HRESULT GetGeoFactory(const QRVISpecObject_var& feature, QRVGeoFactory*& factory);
};
