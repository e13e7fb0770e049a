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
  // The stamp's orientation: 1 towards the top face, -1 towards the bottom face.
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmStamping);
