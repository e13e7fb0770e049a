// What the sheet-metal library tells the technological processes of a part: its flat pattern.
#pragma once

#include "QRVIStmFactory.h"

class QRV_EXPORT QRVSmSheetMetalToolServicesImpl : public virtual QRVIStmSheetMetalToolServices {
  QRV_CLASS(QRVSmSheetMetalToolServicesImpl, QRVBaseUnknown)
 public:
  // E_FAIL for a carton part, a part of aerospace sheet-metal features, or one without an active
  // sheet-metal feature whose flat pattern has a body.
  HRESULT GetFlatPatternBody(const QRVISpecObject_var& part, QRVISpecObject_var& feature,
                             QRVBody_var& body) override;
};
