// What an upgrade of a stored feature is asked to do. The kind 2 is the full upgrade of a document to
// the current algorithms; any other kind is an upgrade at open.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVUpgradeContext {
 public:
  explicit QRVUpgradeContext(int kind = 0) : _kind(kind) {}

  // The kind of upgrade, always S_OK.
  HRESULT GetUpgradeKind(int& kind) const {
    kind = _kind;
    return S_OK;
  }

 private:
  int _kind;
};
