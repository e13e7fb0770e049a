// What consumers read of a free-form process: its identifier and its cells per view.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVNaming.h"
#include "QRVString.h"

class QRV_EXPORT QRVIStmFreeForm : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmFreeForm, QRVBaseUnknown)
 public:
  // The alias of the feature that made the process; E_FAIL, and empty, without one.
  virtual HRESULT GetProcessId(QRVUnicodeString& identifier) = 0;
  // Appends the cells of the view ("Unfolded" in the name: flat; else "3D": folded).
  virtual HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) = 0;
};
QRV_HANDLE(QRVIStmFreeForm);
