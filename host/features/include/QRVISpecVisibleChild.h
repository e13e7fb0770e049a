// Whether the specification tree shows a child of a feature.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISpecVisibleChild : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecVisibleChild, QRVBaseUnknown)
 public:
  // visible is 1 for a child to show, 0 otherwise; the context is the tree that asks, or null.
  virtual HRESULT IsVisibleChild(QRVBaseUnknown* context, QRVBaseUnknown* child, int& visible) = 0;
};
QRV_HANDLE(QRVISpecVisibleChild);
