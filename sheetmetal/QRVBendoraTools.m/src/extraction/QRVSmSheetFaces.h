// Small questions about the faces of a sheet that many tools ask: a face's type, and whether it is one
// of the two skins (bottom or top) or a side face.
#pragma once

#include "QRVFace.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"

// No type for a face that has none, and for a null face.
inline QRVSmFaceType QRVSmFaceTypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

inline bool QRVSmIsSkinFace(QRVFace* face) {
  const QRVSmFaceType type = QRVSmFaceTypeOf(face);
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

template <class T>
void QRVSmAppendOnce(QRVList<T*>& list, T* item) {
  if (!list.Contains(item)) list.Append(item);
}
