#include "QRVSmCornerChamferTools.h"

bool QRVSmCornerChamferTools::IsSimplifyCornerDisabled() { return false; }

HRESULT QRVSmCornerChamferTools::RemoveBodyAndReportDeletion(QRVGeoFactory_var&, QRVTopData&, unsigned char,
                                                             QRVBody_var&) {
  return QRV_NOT_YET("the removal of a corner's skin");
}
