// The rounded corner's radius through its interface, in model units as stored.
#include "QRVSmCornerImpl.h"

#include "QRVDictionary.h"

QRV_TIE(QRVISmCorner, QRVSmCornerImpl, "QRVSmCorner");

// The number is handed on as given, with no conversion or range test at this level.
HRESULT QRVSmCornerImpl::SetRadius(double radius) {
  return SetStored(CornerChamferKeys::CornerRadius, radius);
}

HRESULT QRVSmCornerImpl::SetRadiusParm(const QRVISpecObject_var& parameter) {
  return SetParm(CornerChamferKeys::CornerRadius, parameter);
}

HRESULT QRVSmCornerImpl::GetRadius(double& radius) {
  return GetStored(CornerChamferKeys::CornerRadius, radius);
}

// Fails only when there is no feature; S_OK does not tell that a parameter was found, so test the
// handle.
HRESULT QRVSmCornerImpl::GetRadiusParm(QRVICkeParm_var& parameter) {
  if (!Feature()) return E_FAIL;
  parameter = ParmOf(CornerChamferKeys::CornerRadius);
  return S_OK;
}
