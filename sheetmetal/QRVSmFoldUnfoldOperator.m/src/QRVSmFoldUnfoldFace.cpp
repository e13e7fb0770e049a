#include "QRVSmFoldUnfoldFace.h"

#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"

unsigned char QRVSmFoldUnfoldFace::IsFaceToFold() const { return _face && _face->IsPlanar(); }

int QRVSmFoldUnfoldFace::GetSide() const {
  if (!_face) return NoSide;
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(_face, linked);
  if (!linked) return ExternalSide;
  // The inner face of a bend is the one of smaller radius; a face with no radius (a plane, or a bend of
  // radius zero on this side) is nearer its axis than any other.
  const double radius = QRVSmRevolFace(_face, GetConfig()).GetMinusRadius();
  const double linkedRadius = QRVSmRevolFace(linked, GetConfig()).GetMinusRadius();
  return radius < linkedRadius ? InternalSide : ExternalSide;
}
