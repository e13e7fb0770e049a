// What consumers read of a stamp: its identifier, its cells per view and the side it is stamped to.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVNaming.h"
#include "QRVString.h"

class QRV_EXPORT QRVIStmStamping : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmStamping, QRVBaseUnknown)
 public:
  // The alias of the feature that made the process; E_FAIL, and empty, without one.
  virtual HRESULT GetProcessId(QRVUnicodeString& identifier) = 0;
  // Appends the cells of the view ("Unfolded" in the name: flat; else "3D": folded).
  virtual HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) = 0;
  // The side the stamp is formed to, 1 or -1, as its process records it.
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmStamping);
