// A pattern of a sheet feature: circular, rectangular or user-defined.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVIZLP_Pattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_Pattern, QRVBaseUnknown)
};
QRV_HANDLE(QRVIZLP_Pattern);
