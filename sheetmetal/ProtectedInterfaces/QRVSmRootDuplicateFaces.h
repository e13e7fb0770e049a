// Copies faces of a sheet body into a new body and carries over what the library keeps on faces: face
// types, unfold data, links across the thickness and map transformations. The journal of the top data
// relates each face to its copy. A subclass says which faces and how their types pass on.
#pragma once

#include "QRVFace.h"
#include "QRVSmTopoOperator.h"

class QRV_EXPORT QRVSmRootDuplicateFaces : public QRVSmTopoOperator {
 public:
  QRVSmRootDuplicateFaces();
  QRVSmRootDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData);
  ~QRVSmRootDuplicateFaces() override;

  // The body of the copies; a failure of the subclass or of the copy is returned as it is.
  HRESULT Run(QRVBody_var& duplicate);

  virtual HRESULT GetFacesToDuplicate(QRVListPtrQRVFace& faces) = 0;
  // Writes the face type of the face on its copy.
  virtual HRESULT SetFaceType(QRVFace_var& face, QRVFace_var& duplicate);
  // Attaches the copy to the map objects of the face.
  virtual HRESULT ReportTransformation(QRVFace* face, QRVFace* duplicate);

 protected:
  // The bottom and top faces of every domain of the body that holds one of the faces, domain by domain.
  HRESULT GetDomainFacesToDuplicate(const QRVListPtrQRVFace& faces, const QRVBody_var& body,
                                    QRVListPtrQRVFace& domainFaces) const;

  QRVBody_var _body;
  QRVIMapFactory_var _mapFactory;

 private:
  HRESULT CreateDuplicateBody(const QRVListPtrQRVFace& faces, QRVListPtrQRVFace& duplicates,
                              QRVBody_var& duplicate);
  HRESULT ReportAttributs(const QRVListPtrQRVFace& faces, const QRVListPtrQRVFace& duplicates);
};
