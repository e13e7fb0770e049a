/*
 * Answers type queries by class name, passing a name that is not its own on to the param face.
 */
#include "QRVSmFoldUnfoldBaseGeometricalTransfoFace.h"

QRVUnicodeString QRVSmFoldUnfoldBaseGeometricalTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldBaseGeometricalTransfoFace";
}

unsigned char QRVSmFoldUnfoldBaseGeometricalTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldParamFace::IsATypeOf(name);
}
