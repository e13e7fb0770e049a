// Copies the faces the caller names, with their types, links and unfold data; each copy takes the map
// transformation given for its face, or else the maps of its face.
#pragma once

#include "QRVMapTransformation.h"
#include "QRVSmRootDuplicateFaces.h"

class QRV_EXPORT QRVSmDuplicateFaces : public QRVSmRootDuplicateFaces {
 public:
  QRVSmDuplicateFaces() = default;
  QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData);
  QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData, const QRVBody_var& body,
                      const QRVListPtrQRVFace& faces);
  // The k-th transformation is for the k-th face; the list may be shorter. Neither is owned.
  QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData, const QRVBody_var& body,
                      const QRVListPtrQRVFace& faces, const QRVListPtrQRVIMapTransformation& transformations);
  ~QRVSmDuplicateFaces() override = default;

  void SetDuplicate(const QRVBody_var& body, const QRVListPtrQRVFace& faces);
  void SetDuplicate(const QRVBody_var& body, const QRVListPtrQRVFace& faces,
                    const QRVListPtrQRVIMapTransformation& transformations);

  HRESULT GetFacesToDuplicate(QRVListPtrQRVFace& faces) override;
  // The face's own transformation when one was given at its place; E_FAIL when that one is null.
  HRESULT ReportTransformation(QRVFace* face, QRVFace* duplicate) override;

 private:
  QRVListPtrQRVFace _faces;
  QRVListPtrQRVIMapTransformation _transformations;
};
