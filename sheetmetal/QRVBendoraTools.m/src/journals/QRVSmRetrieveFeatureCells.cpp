/*
 * Filters a list of objects down to the cells among them and, when the face type check is on and
 * the given cell is a face, to the faces of its type.
 */
#include "QRVSmRetrieveFeatureCells.h"

#include "QRVFace.h"
#include "QRVSmExtractTools.h"

HRESULT QRVSmRetrieveFeatureCells::GetCellsInList(QRVCell* cell, const QRVListValQRVBaseUnknown_var& objects,
                                                  QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  const bool sameType = _checkFaceType && face;
  if (sameType) QRVSmExtractTools::GetFaceType(face, type);
  for (const QRVBaseUnknown_var& object : objects) {
    auto* found = dynamic_cast<QRVCell*>(object.Get());
    if (!found) continue;
    if (sameType) {
      auto* other = dynamic_cast<QRVFace*>(found);
      QRVSmFaceType otherType = QRVSmNoFaceType;
      // A face whose type can't be read is left out, and so is a cell that isn't a face.
      if (!other || FAILED(QRVSmExtractTools::GetFaceType(other, otherType)) || otherType != type) continue;
    }
    cells.Append(found);
  }
  return cells.IsEmpty() ? E_FAIL : S_OK;
}
