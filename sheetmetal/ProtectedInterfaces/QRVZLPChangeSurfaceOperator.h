// The change of surface of chosen faces of a body: each face is rebuilt on its new surface from its own
// boundary, which is laid down on that surface, and sewn back into its shell with the faces that did not
// change; the journal leads from every old face and edge to its successors.
//
// A caller makes a journal and a top data on it, creates the operator, gives the faces and their new
// surfaces as two lists of one length, runs it and, when Run answers 0, reads the result and the faces left
// unchanged; a null result means that nothing was changed, or that a shell could not be sewn again. The
// faces whose surface changed are the given faces less the unchanged ones. Deleting the operator removes
// its intermediate bodies; the result stays in the factory.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSurface.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVZLPChangeSurfaceOperator {
 public:
  QRVZLPChangeSurfaceOperator() = default;
  virtual ~QRVZLPChangeSurfaceOperator() = default;

  virtual HRESULT SetBody(QRVBody* body) = 0;
  // Lists of different lengths leave both input lists empty and answer E_FAIL.
  virtual HRESULT SetFacesAndSurfaces(const QRVListPtrQRVFace& faces,
                                      const QRVListPtrQRVSurface& surfaces) = 0;
  virtual HRESULT AddFaceAndSurface(QRVFace* face, QRVSurface* surface) = 0;
  virtual QRVBody* GetBody() = 0;
  // Empties the lists, then copies the input lists.
  virtual HRESULT GetFacesAndSurfaces(QRVListPtrQRVFace& faces, QRVListPtrQRVSurface& surfaces) = 0;
  // Empties the list, then copies the given faces that the last run did not change.
  virtual HRESULT GetNotModifiedFaces(QRVListPtrQRVFace& faces) = 0;
  // 0 once run, whatever was produced; the result tells.
  virtual int Run() = 0;
  virtual QRVBody* GetResult() = 0;

 private:
  QRVZLPChangeSurfaceOperator(const QRVZLPChangeSurfaceOperator&) = delete;
  QRVZLPChangeSurfaceOperator& operator=(const QRVZLPChangeSurfaceOperator&) = delete;
};

// The caller deletes the operator.
QRV_EXPORT QRVZLPChangeSurfaceOperator* QRVCreateChangeSurfaceOperator(QRVGeoFactory* factory,
                                                                       const QRVTopData& topData,
                                                                       QRVBody* body);
