// The generative root: the features it generates live in its generative tool and are relayed to
// features of the part.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVIZLP_NewGenerative : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_NewGenerative, QRVBaseUnknown)
};
QRV_HANDLE(QRVIZLP_NewGenerative);
