/*
 * Writes and reads the side as an attribute on a geometry. CreateIntegerAttribute sets the side
 * and links the geometry before putting the attribute on it; GetIntegerAttribute sets side to 0
 * first, so a failed read yields 0 with E_FAIL.
 */
#include "QRVSmKeepSideUtilities.h"

#include "QRVSmKeepSideAttribute.h"

QRVSmKeepSideUtilities::~QRVSmKeepSideUtilities() = default;

HRESULT QRVSmKeepSideUtilities::CreateIntegerAttribute(int side) {
  if (!_geometry) return E_FAIL;
  auto* attribute =
      static_cast<QRVSmKeepSideAttribute*>(QRVKBWAttribute::CreateAttribute(QRVSmKeepSideAttribute::GetId()));
  if (!attribute) return E_FAIL;
  attribute->SetSide(side);
  attribute->AddLink(_geometry.Get());
  _geometry->PutAttribute(attribute);
  return S_OK;
}

HRESULT QRVSmKeepSideUtilities::GetIntegerAttribute(int& side) const {
  side = 0;
  if (!_geometry) return E_FAIL;
  const auto* attribute =
      static_cast<const QRVSmKeepSideAttribute*>(_geometry->GetAttribute(QRVSmKeepSideAttribute::GetId()));
  if (!attribute) return E_FAIL;
  side = attribute->GetSide();
  return S_OK;
}
