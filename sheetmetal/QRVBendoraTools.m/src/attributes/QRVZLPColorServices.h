// Refreshes the colour of a sheet feature's tree nodes in one view.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPColorServices {
 public:
  // The feature's node and scope objects of the view ("MfDefault3DView" or "MfUnfoldedView", exactly)
  // get the colour update with the flag, the scope only when the node's succeeded. E_FAIL for another
  // view, a feature that is no sheet feature, or a view without both objects.
  static HRESULT UpdateZLPNodeAndScopeProperty(const QRVISpecObject_var& feature, const QRVString& viewName,
                                               unsigned char flag);
};
