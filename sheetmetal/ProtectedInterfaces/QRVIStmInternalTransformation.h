// The rigid motion that a sheet feature's maps give a face, for the technological processes.
#pragma once

#include "QRVFace.h"
#include "QRVMathTransformation.h"

class QRV_EXPORT QRVIStmInternalTransformation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTransformation, QRVBaseUnknown)
 public:
  // The placement of the rigid map of the face (inverted in mode 1) and the face across the sheet from
  // it; E_FAIL with the identity and no face when the feature has no maps.
  virtual HRESULT GetRigidAbsoluteMathTransformation(QRVFace* face, int mode, QRVMathTransformation& motion,
                                                     QRVFace** opposite) = 0;
};
QRV_HANDLE(QRVIStmInternalTransformation);
