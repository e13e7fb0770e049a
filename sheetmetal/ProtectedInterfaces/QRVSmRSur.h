// A face that a user selected on a feature's result, kept as a face feature of the specification tree (a
// B-rep selection): the faces it designates in a later feature's result, and the sheet-metal feature
// that first made the face.
#pragma once

#include "QRVFace.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmRSur {
 public:
  QRVSmRSur() = default;
  explicit QRVSmRSur(const QRVISpecObject_var& faceFeature) : _faceFeature(faceFeature) {}
  virtual ~QRVSmRSur();
  virtual void Dump() const {}

  void SetFace(const QRVISpecObject_var& faceFeature) { _faceFeature = faceFeature; }
  QRVISpecObject_var GetFace() const { return _faceFeature; }

  // The faces of the selection in the context feature's result (an empty context: the result it was made
  // on), straight from the selection; a platform error comes back in the code.
  HRESULT GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const;
  // The same, or else the faces of the context's result with the label of the selection's own face.
  HRESULT GetFaces(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const;
  // The first face of GetFaces, null when none, with GetFaces' code.
  HRESULT GetFace(const QRVISpecObject_var& context, QRVFace*& face) const;
  // The first sheet-metal feature behind the selection; 0 once one of its surfaces was examined.
  HRESULT GetInitialFeature(QRVISpecObject_var& feature) const;

 protected:
  // The body holds a sheet-metal feature before its shape feature.
  static unsigned char IsSheetMetalTool(const QRVISpecObject_var& body);

 private:
  QRVISpecObject_var _faceFeature;
};
