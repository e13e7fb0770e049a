#include "TIEQRVIMechanicalActivityQRVZLPNestingMfProperties.h"

#include "QRVZLPNestingMfProperties.h"

QRVZLPNestingMfProperties* TIEQRVIMechanicalActivityQRVZLPNestingMfProperties::Properties() const {
  return QRVZLPNestingMfProperties::Of(GetImpl());
}

HRESULT TIEQRVIMechanicalActivityQRVZLPNestingMfProperties::ReactWhenActivated() {
  QRVZLPNestingMfProperties* properties = Properties();
  return properties ? properties->ReactWhenActivated() : E_FAIL;
}

HRESULT TIEQRVIMechanicalActivityQRVZLPNestingMfProperties::ReactWhenInActivated() {
  QRVZLPNestingMfProperties* properties = Properties();
  return properties ? properties->ReactWhenInActivated() : E_FAIL;
}

QRVBaseUnknown* CreateTIEQRVIMechanicalActivityQRVZLPNestingMfProperties() {
  return new TIEQRVIMechanicalActivityQRVZLPNestingMfProperties;
}
