// The plane of a mirroring element, oriented like the face that carries it.
#pragma once

#include "QRVISpecObject.h"
#include "QRVMathPlane.h"

class QRV_EXPORT QRVSmMirrorTools {
 public:
  // Always succeeds; the plane stays the default one for an element that is no plane and carries no
  // planar face.
  HRESULT GetMathPlane(const QRVISpecObject_var& element, QRVMathPlane& plane);
};
