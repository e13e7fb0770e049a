#include "QRVSmFeatureAccess.h"

#include "QRVError.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"

// A feature answers through the feature modeler's interfaces; a feature that lacks one gives E_FAIL and
// an empty output, and a thrown error comes back as a code that names it.

HRESULT QRVSmFeatureAccess::GetAlias(QRVISpecObject* feature, QRVUnicodeString& alias) {
  alias = QRVUnicodeString();
  const QRVIAlias_var named = feature;
  if (!named) return E_FAIL;
  return QRVProtect(
      [&] {
        alias = named->GetAlias();
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmFeatureAccess::GetDisplayName(const QRVISpecObject_var& feature, QRVUnicodeString& name) {
  name = QRVUnicodeString();
  if (!feature) return E_FAIL;
  return QRVProtect(
      [&] {
        name = QRVUnicodeString(feature->GetDisplayName());
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmFeatureAccess::GetResultBody(const QRVISpecObject_var& feature, QRVBody*& body) {
  body = nullptr;
  const QRVIGeometricalElement_var holder = feature;
  if (!holder) return E_FAIL;
  return QRVProtect(
      [&] {
        body = holder->GetBodyResult();
        return body ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

HRESULT QRVSmFeatureAccess::GetGeoFactory(const QRVISpecObject_var& feature, QRVGeoFactory*& factory) {
  factory = nullptr;
  if (!feature) return E_FAIL;
  return QRVProtect(
      [&] {
        factory = QRVMfBRepServices::GetGeoFactory(feature.Get());
        return factory ? S_OK : E_FAIL;
      },
      QRV_HERE);
}
