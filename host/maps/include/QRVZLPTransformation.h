// The sheet-metal view of a map transformation: the map object it attaches to a face of a sheet.
#pragma once

#include "QRVMapObject.h"

class QRVBody;
class QRVCell;
class QRVFace;
class QRVIMapTransformation;

class QRV_EXPORT QRVIZLPTransformation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPTransformation, QRVBaseUnknown)
 public:
  // The map object attached to the face, or null.
  virtual QRVIMapObject* GetMapObject(QRVFace* face) = 0;
  // The map transformation that applies to the face: its own, or that of a face linked to it across the
  // thickness. Answers the face that carries it, null when there is none; with the flag, the caller gets
  // a reference.
  virtual QRVFace* FindTransformation(QRVFace* face, QRVIMapTransformation*& transformation,
                                      int addReference) = 0;
  // The same for a cell of the body, through the faces around it.
  virtual QRVFace* FindTransformation(QRVCell* cell, QRVBody* body, QRVIMapTransformation*& transformation,
                                      int addReference) = 0;

  // Before a view is built again from its master: the maps of the feature's previous build are let go.
  // A feature whose maps need no renewal keeps this default.
  virtual HRESULT ResetTransformations() { return S_OK; }
  // After the flat view is built: the maps of the feature are brought in step with both results.
  virtual HRESULT UpdateTransformations(int, int) { return S_OK; }
};

QRV_HANDLE(QRVIZLPTransformation);
