// What consumers read of a curved flange's process: its K factor and the side of its outer face.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVIStmCurvedFlange : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmCurvedFlange, QRVBaseUnknown)
 public:
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  // -1 when the outer face is a bottom face, 1 when it is a top face, 2 while undetermined.
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmCurvedFlange);
