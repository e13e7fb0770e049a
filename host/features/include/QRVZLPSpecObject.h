// A light wrapper on a feature or an extension, for the sheet-metal factories and builds.
#pragma once

#include "QRVIDescendants.h"

class QRV_EXPORT QRVZLPSpecObject {
 public:
  QRVZLPSpecObject() = default;
  explicit QRVZLPSpecObject(QRVBaseUnknown* object) : _object(object) {}

  const QRVISpecObject_var& Get() const { return _object; }

  // Adds the extension named "`Type`@`Catalogue.feat`", back-quotes included; the catalogue is found
  // from the type. A null or empty name is ignored. The view follows from the extension's type.
  HRESULT AddExtension(const char* extensionName);
  // Extensions are not activated one by one here; this does nothing.
  HRESULT ActivateExtensions() { return S_OK; }
  // Whether the object is the extension of a feature for a view.
  bool IsAExtension() const { return !GetExtensionView().IsEmpty(); }
  // The bare type of the extension, and the name of its view ("" for an object that is no extension).
  QRVString GetExtensionID() const;
  QRVString GetExtensionView() const;
  // The extended feature of an extension, or the object itself otherwise, queried for the interface.
  HRESULT QueryExtendedFeature(const QRVInterfaceId& interfaceId, void** out) const;
  // The children that answer the interface of that name.
  QRVListValQRVISpecObject_var ListComponents(const char* interfaceName) const;
  // The feature in the attribute of that name; null, without an error, for an attribute it lacks.
  QRVISpecObject_var GetSpecObject(const char* attributeName) const;

 private:
  QRVISpecObject_var _object;
};
