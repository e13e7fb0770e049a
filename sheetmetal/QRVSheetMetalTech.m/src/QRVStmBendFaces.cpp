/*
 * Moves between the two skins of the sheet for lists of cells: faces are paired across the
 * thickness, sorted by type and reduced to one skin. ApplySideRule chains the steps, Widen and
 * then OfType or Reversed, and the order of the lists matters because two of these walk backwards.
 * ViewOf stands apart and fetches a view's extension and body.
 */
#include "QRVStmBendFaces.h"

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmExtractTools.h"
#include "QRVStmViewTable.h"

namespace QRVStmBendFaces {

QRVFace* AsFace(QRVCell* cell) {
  return cell && cell->GetDimension() == 2 ? dynamic_cast<QRVFace*>(cell) : nullptr;
}

QRVFace* LinkedFace(QRVCell* cell) {
  QRVFace* linked = nullptr;
  if (QRVFace* face = AsFace(cell); face && QRVSmExtractTools::GetLinkedFace(face, linked) >= 0)
    return linked;
  return nullptr;
}

// The given cells stay in front and a linked face already present is not added again: a face A
// linked to B gives A, B, and so does the list A, B.
QRVListPtrQRVCell Widen(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell widened;
  QRVStmAppendNew(widened, cells);
  for (QRVCell* cell : cells)
    if (QRVFace* linked = LinkedFace(cell); linked && !widened.Contains(linked)) widened.Append(linked);
  return widened;
}

bool IsOfType(QRVCell* cell, QRVSmFaceType wanted) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVFace* face = AsFace(cell);
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceTypeOnShape(face, type)) && type == wanted;
}

QRVListPtrQRVCell OfType(const QRVListPtrQRVCell& cells, QRVSmFaceType wanted) {
  QRVListPtrQRVCell found;
  for (int i = cells.Size(); i >= 1; --i)
    if (IsOfType(cells[i], wanted)) found.Append(cells[i]);
  return found;
}

QRVListPtrQRVCell Reversed(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell reversed;
  for (int i = cells.Size(); i >= 1; --i) reversed.Append(cells[i]);
  return reversed;
}

QRVListPtrQRVCell Without(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& removed) {
  QRVListPtrQRVCell kept;
  for (QRVCell* cell : cells)
    if (!removed.Contains(cell)) kept.Append(cell);
  return kept;
}

// A bottom face B linked to a top face T widens to B, T; the list becomes T on the top side and B
// otherwise. With no bottom face the side is not looked at, and X, Y becomes Y, X.
void ApplySideRule(QRVListPtrQRVCell& list, QRVListPtrQRVCell& widened, bool topSide) {
  widened = Widen(list);
  const QRVListPtrQRVCell bottoms = OfType(widened, QRVSmBottomFace);
  if (!bottoms.Size())
    list = Reversed(widened);
  else
    list = topSide ? OfType(widened, QRVSmTopFace) : bottoms;
}

bool ViewOf(const QRVISpecObject_var& feature, const char* view, QRVISpecObject_var& extension,
            QRVBody_var& body) {
  extension = nullptr;
  body = nullptr;
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return true;
  QRVISpecObject* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), reinterpret_cast<void**>(&out), view)) ||
      !out)
    return false;
  extension.Adopt(out);
  // The code of this call is not passed on, so true can come with a null body.
  QRVBendoraTools::GetBodyFromSpec(extension, body);
  return true;
}

}  // namespace QRVStmBendFaces
