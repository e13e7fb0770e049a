// The sheet-metal view of a map transformation: the map object it attaches to a face of a sheet.
#pragma once

#include "QRVMapObject.h"

class QRVFace;

class QRV_EXPORT QRVIZLPTransformation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPTransformation, QRVBaseUnknown)
 public:
  // The map object attached to the face, or null.
  virtual QRVIMapObject* GetMapObject(QRVFace* face) = 0;
};

QRV_HANDLE(QRVIZLPTransformation);
