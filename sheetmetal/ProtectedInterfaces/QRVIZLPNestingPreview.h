// The preview of the nesting's criteria: the layout each of the three criteria would give, without
// writing anything into the feature.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVList.h"

class QRV_EXPORT QRVIZLPNestingPreview : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNestingPreview, QRVBaseUnknown)
 public:
  // One slot per criterion: its value, its nested body, its number of copies, its ratio and the code of
  // its run. The criteria, bodies and codes are emptied first; the bodies are new and the caller's.
  virtual HRESULT ComputeCriteriaPreview(QRVRawCollint& criteria, QRVListPtrQRVBody& bodies,
                                         QRVRawCollint& counts, QRVRawColldouble& ratios,
                                         QRVRawCollint& codes) = 0;
};
QRV_HANDLE(QRVIZLPNestingPreview);
