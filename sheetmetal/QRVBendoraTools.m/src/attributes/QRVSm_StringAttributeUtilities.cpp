#include "QRVSm_StringAttributeUtilities.h"

#include "QRVWuq_AttributeGSA.h"

HRESULT QRVSm_StringAttributeUtilities::CreateStringAttribute(QRVGeometry_var& geometry,
                                                              const QRVUnicodeString& value) {
  if (!geometry) return E_FAIL;
  auto* attribute =
      static_cast<QRVWuq_AttributeGSA*>(QRVKBWAttribute::CreateAttribute(QRVWuq_AttributeGSA::GetId()));
  if (!attribute) return E_FAIL;
  attribute->SetValue(value);
  attribute->AddLink(geometry.Get());
  geometry->PutAttribute(attribute);
  return S_OK;
}

HRESULT QRVSm_StringAttributeUtilities::GetStringAttribute(const QRVGeometry_var& geometry,
                                                           QRVUnicodeString& value) {
  value = QRVUnicodeString();
  if (!geometry) return E_FAIL;
  const auto* attribute =
      static_cast<const QRVWuq_AttributeGSA*>(geometry->GetAttribute(QRVWuq_AttributeGSA::GetId()));
  if (!attribute) return E_FAIL;
  attribute->GetValue(value);
  return S_OK;
}
