// The parents of a feature as the history shows them: the elements it was made from, which the feature
// names itself.
#pragma once

#include "QRVISpecObject.h"
#include "QRVList.h"

class QRV_EXPORT QRVIAncestry : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIAncestry, QRVBaseUnknown)
 public:
  // Appends them to the list.
  virtual HRESULT GetParents(QRVListValQRVBaseUnknown_var& parents) = 0;
  virtual QRVListValQRVBaseUnknown_var GetParents() = 0;
};
QRV_HANDLE(QRVIAncestry);
