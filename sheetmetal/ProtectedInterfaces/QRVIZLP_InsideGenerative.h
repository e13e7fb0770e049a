// Answered by the features that the sheet-metal generative root made and holds: they are generated,
// not drawn by the user.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVIZLP_InsideGenerative : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_InsideGenerative, QRVBaseUnknown)
};
QRV_HANDLE(QRVIZLP_InsideGenerative);
