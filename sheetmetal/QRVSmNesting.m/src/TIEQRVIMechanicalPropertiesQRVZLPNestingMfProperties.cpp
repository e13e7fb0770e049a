#include "TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties.h"

#include "QRVZLPNestingMfProperties.h"

QRVZLPNestingMfProperties* TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties::Properties() const {
  return QRVZLPNestingMfProperties::Of(GetImpl());
}

void TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties::Activate() {
  if (QRVZLPNestingMfProperties* properties = Properties()) properties->Activate();
}

void TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties::InActivate() {
  if (QRVZLPNestingMfProperties* properties = Properties()) properties->InActivate();
}

int TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties::IsInactive() {
  QRVZLPNestingMfProperties* properties = Properties();
  return properties ? properties->IsInactive() : 0;
}

QRVBaseUnknown* CreateTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties() {
  return new TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties;
}
