// Estimates on shells.
#pragma once

#include "QRVDomain.h"
#include "QRVFace.h"

class QRV_EXPORT QRVCXTools {
 public:
  // The face of the shell whose own point is nearest the middle of the shell's box, and the parameter
  // of that point, strictly inside the face. E_FAIL for a shell without faces.
  static HRESULT EstimateCenterParamOnShell(const QRVShell* shell, QRVFace*& face, QRVSurParam& param);
};
