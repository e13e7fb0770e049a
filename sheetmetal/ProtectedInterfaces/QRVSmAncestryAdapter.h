// Base of the ancestry of sheet-metal features: a feature appends its parents, and the list that a caller
// asks for is made of them.
#pragma once

#include "QRVIAncestry.h"

// A derived ancestry declares QRVBaseUnknown as its parent.
class QRV_EXPORT QRVSmAncestryAdapter : public virtual QRVIAncestry {
 public:
  using QRVIAncestry::GetParents;
  QRVListValQRVBaseUnknown_var GetParents() override {
    QRVListValQRVBaseUnknown_var parents;
    GetParents(parents);
    return parents;
  }
};
