// What consumers read of a process that takes material away through the sheet (a cut, a cut-out, a
// chamfer, a hole): its identifier and its cells per view.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVNaming.h"
#include "QRVString.h"

class QRV_EXPORT QRVIStmCutting : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmCutting, QRVBaseUnknown)
 public:
  // The alias of the feature that made the process; E_FAIL, and empty, without one.
  virtual HRESULT GetProcessId(QRVUnicodeString& identifier) = 0;
  // Appends the cells of the view ("Unfolded" in the name: flat; else "3D": folded).
  virtual HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) = 0;
};
QRV_HANDLE(QRVIStmCutting);
