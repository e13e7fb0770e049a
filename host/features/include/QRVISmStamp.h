// Stamps of a sheet-metal part and the punches that form them. The operations after the first of each
// interface answer E_FAIL (or nothing) unless the stamp or punch implements them. The dimensions of
// each kind of punch: QRVISmPunches.h.
#pragma once

#include "QRVFace.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

// The tool that forms a stamp; its type says which kind of stamp it makes.
class QRV_EXPORT QRVISmPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmPunch, QRVBaseUnknown)
 public:
  virtual int GetType() = 0;
  // Where the punch presses and towards where, as drawn.
  virtual HRESULT GetPointAndDirection(QRVMathPoint& /*point*/, QRVMathVector& /*direction*/) {
    return E_FAIL;
  }
  // The sheet face the punch is positioned on, in the folded result; null when it has none.
  virtual QRVFace* GetReferenceFace() { return nullptr; }
  // 1 when the punch presses along its direction, -1 against it.
  virtual HRESULT GetDirectionSign(int& /*sign*/) { return E_FAIL; }
  virtual HRESULT GetHeight(double& /*height*/) { return E_FAIL; }
};
QRV_HANDLE(QRVISmPunch);

class QRV_EXPORT QRVISmStamp : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStamp, QRVBaseUnknown)
 public:
  // Null when the stamp has none yet.
  virtual QRVISmPunch_var GetPunch() = 0;
  // Whether the stamp's edges towards the sheet are filleted, and by what radius.
  virtual HRESULT GetFilletFlag(bool& /*filleted*/) { return E_FAIL; }
  virtual HRESULT GetFilletRadius(double& /*radius*/) { return E_FAIL; }
  // The object the stamp links in a role (kind, role); null when none. Role 3 of kind 1 is the element
  // that replaces the stamp in drawings.
  virtual QRVHandle<QRVBaseUnknown> GetLinkedObject(short /*kind*/, int /*role*/) { return nullptr; }
};
QRV_HANDLE(QRVISmStamp);
