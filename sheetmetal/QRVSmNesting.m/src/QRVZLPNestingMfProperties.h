// The nesting's activity. A deactivated nesting places no copy, so its sheet shows no outline either:
// the sheet's report and result are dropped, and the sheet stands up to date with nothing. It answers
// through its two tie adapters, which the dictionary joins to the nesting.
#pragma once

#include "QRVMfShapeProperties.h"

class QRVZLPNestingMfProperties : public QRVMfShapeProperties {
  QRV_CLASS(QRVZLPNestingMfProperties, QRVMfShapeProperties)
 public:
  HRESULT ReactWhenInActivated() override;

  // The nesting's one activity, made on first use; null for an object that is no nesting.
  static QRVZLPNestingMfProperties* Of(QRVBaseUnknown* nesting);
};
