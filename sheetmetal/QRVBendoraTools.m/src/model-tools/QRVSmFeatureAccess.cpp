#include "QRVSmFeatureAccess.h"

#include "QRVError.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVZLPSpecObject.h"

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

// An extension is shown to the user as the feature it extends, so it answers with that feature's name.
HRESULT QRVSmFeatureAccess::GetDisplayName(const QRVISpecObject_var& feature, QRVUnicodeString& name) {
  name = QRVUnicodeString();
  if (!feature) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVISpecObject_var shown = feature;
        const QRVZLPSpecObject wrapper(feature.Get());
        if (!wrapper.GetExtensionView().IsEmpty()) {
          void* extended = nullptr;
          if (SUCCEEDED(wrapper.QueryExtendedFeature(QRVISpecObject::ClassId(), &extended)) && extended)
            shown.Adopt(static_cast<QRVISpecObject*>(extended));
        }
        name = QRVUnicodeString(shown->GetDisplayName());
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
