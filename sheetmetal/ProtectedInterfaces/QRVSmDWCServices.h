// Saving for an older release of the platform: whether the host works in that mode, and whether the
// target release still knows the sheet-metal features and the aerospace sheet-metal features. The release
// checks do not look at the mode; callers ask IsQRVDWCContext first.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVSmDWCServices {
 public:
  int IsQRVDWCContext() const;
  // From "QelvoG7R20" on.
  unsigned char IsDWCSupportedLevelForZLP() const;
  // From "QelvoG7R23" on.
  unsigned char IsDWCSupportedLevelForDRQ() const;
};
