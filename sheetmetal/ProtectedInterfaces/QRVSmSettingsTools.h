// The user's display settings of the characteristic curves, by the setting names of the curve table:
// 0 hides the curve of a row, any other value shows it.
#pragma once

#include "QRVSmStandardTools.h"

class QRV_EXPORT QRVSmSettingsTools {
 public:
  QRVSmSettingsTools() = default;
  virtual ~QRVSmSettingsTools() = default;

  // Every setting of the curve table with its current value, in table order; the rows read before the
  // first that has no value, of the current table and else of the older one.
  HRESULT ReadViewCharacteristicCurvesSettings(QRVListValQRVUnicodeString& names, QRVRawCollint& values);
};
