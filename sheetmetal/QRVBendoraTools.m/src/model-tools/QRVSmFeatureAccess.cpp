#include "QRVSmFeatureAccess.h"

#include <cstring>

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

namespace {

// The objects that hold a view's shape or result body for the feature that owns them.
bool IsResultStorage(QRVISpecObject& object) {
  const char* type = object.GetType();
  if (!type) return false;
  for (const char* storage :
       {"QRVZLP_FeatForTopoStorage", "QRVZLP_FeatFor1DBodyStorage", "QRVZLP_FeatFor2DBodyStorage"})
    if (std::strcmp(type, storage) == 0) return true;
  return false;
}

}  // namespace

// An extension is shown to the user as the feature it extends, and a result storage as the feature that
// owns it, so both answer with that feature's name.
HRESULT QRVSmFeatureAccess::GetDisplayName(const QRVISpecObject_var& feature, QRVUnicodeString& name) {
  name = QRVUnicodeString();
  if (!feature) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVISpecObject_var shown = feature;
        if (IsResultStorage(*feature))
          if (QRVISpecObject_var owner = feature->GetFather(); owner) shown = owner;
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
