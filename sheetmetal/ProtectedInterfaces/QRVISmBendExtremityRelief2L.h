// The two lengths of the relief that a bend extremity of kind square or round relief cuts: radial across
// the bend, axial along its axis.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmBendExtremityRelief2L : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBendExtremityRelief2L, QRVBaseUnknown)
 public:
  virtual HRESULT GetLengths(double& radialLength, double& axialLength) = 0;
  virtual HRESULT SetLengths(double radialLength, double axialLength) = 0;
};
QRV_HANDLE(QRVISmBendExtremityRelief2L);
