/*
 * Reads the type of the original face and writes the opposite one on its copy. The rule sits in a
 * static function on plain pointers, so a class outside this hierarchy can share it, and the
 * override merely unwraps its handles.
 */
#include "QRVSmInverseFaces.h"

#include "QRVSmExtractTools.h"

QRVSmInverseFaces::QRVSmInverseFaces(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmDuplicateTopBottomFaces(factory, topData) {}

QRVSmInverseFaces::QRVSmInverseFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                                     const QRVISpecObject_var& reference, const QRVISpecObject_var& feature)
    : QRVSmDuplicateTopBottomFaces(factory, topData, reference, feature) {}

HRESULT QRVSmInverseFaces::SetFaceType(QRVFace_var& face, QRVFace_var& duplicate) {
  return SetInverseFaceType(face.Get(), duplicate.Get());
}

HRESULT QRVSmInverseFaces::SetInverseFaceType(QRVFace* face, QRVFace* duplicate) {
  QRVSmFaceType type = QRVSmNoFaceType;
  const HRESULT read = QRVSmExtractTools::GetFaceType(face, type);
  // A type that cannot be read leaves the copy untouched and hands the failure on.
  if (FAILED(read)) return read;
  switch (type) {
    case QRVSmBottomFace:
      return QRVSmExtractTools::SetFaceType(duplicate, QRVSmTopFace);
    case QRVSmTopFace:
      return QRVSmExtractTools::SetFaceType(duplicate, QRVSmBottomFace);
    default:
      return read;
  }
}
