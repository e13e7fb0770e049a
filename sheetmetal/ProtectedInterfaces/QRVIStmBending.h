// What consumers read of a process that bends the sheet around an axis: its axis and mould lines in a
// view, its angle, its radii, its K factor and the side of its outer face. A bend answers it.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVMathCurve.h"
#include "QRVString.h"

class QRV_EXPORT QRVIStmBending : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmBending, QRVBaseUnknown)
 public:
  // The lines in the view "MfDefault3DView" or "MfUnfoldedView": 1, and nothing given, when the process
  // computes no data; E_FAIL for another view name.
  virtual HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathLine& axis) = 0;
  virtual HRESULT GetIML(const QRVUnicodeString& viewName, QRVMathLine& line) = 0;
  virtual HRESULT GetOML(const QRVUnicodeString& viewName, QRVMathLine& line) = 0;
  // In radians.
  virtual HRESULT GetAngle(double& angle) = 0;
  // Radius 1 is the inner bend radius.
  virtual HRESULT GetRadius(double& radius1, double& radius2) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  // -1 when the outer face of the bend is a bottom face, 1 when it is a top face, 2 while undetermined.
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmBending);
