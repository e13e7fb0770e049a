#include "QRVStmTechnologicalFreeForm.h"

#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalStampAttr.h"

namespace {

// The faces among the cells, from the last to the first, followed by the faces linked to them across the
// thickness, without repeats.
QRVListPtrQRVCell BothSides(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell working, linked;
  for (int i = cells.Size(); i >= 1; --i) {
    auto* face = dynamic_cast<QRVFace*>(cells[i]);
    if (!face) continue;
    working.Append(face);
    QRVFace* other = nullptr;
    if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, other)) && other) linked.Append(other);
  }
  working.Append(linked);
  working.RemoveDuplicates();
  return working;
}

// The faces of the list of that type on the shape, from the last to the first.
QRVListPtrQRVCell OfType(const QRVListPtrQRVCell& faces, QRVSmFaceType wanted) {
  QRVListPtrQRVCell found;
  for (int i = faces.Size(); i >= 1; --i) {
    QRVSmFaceType type = QRVSmNoFaceType;
    auto* face = static_cast<QRVFace*>(faces[i]);
    if (SUCCEEDED(QRVSmExtractTools::GetFaceTypeOnShape(face, type)) && type == wanted) found.Append(face);
  }
  return found;
}

QRVListPtrQRVCell ReversedList(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell out;
  for (int i = cells.Size(); i >= 1; --i) out.Append(cells[i]);
  return out;
}

}  // namespace

QRVStmTechnologicalFreeForm::QRVStmTechnologicalFreeForm(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

QRVStmTechnologicalFreeForm::~QRVStmTechnologicalFreeForm() = default;

// The object modeler makes the kind by its name, empty, for a process to be read back into.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateBOAQRVIStmTechnologicalProcessQRVStmTechnologicalFreeForm() {
  return new QRVStmTechnologicalFreeForm;
}
static const QRVCreatable<QRVStmTechnologicalFreeForm> registeredQRVStmTechnologicalFreeForm(
    CreateBOAQRVIStmTechnologicalProcessQRVStmTechnologicalFreeForm);

HRESULT QRVStmTechnologicalFreeForm::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                           QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalFreeForm")) return E_FAIL;
  auto* freeForm = new QRVStmTechnologicalFreeForm(feature);
  freeForm->_kFactor = _kFactor;
  freeForm->_orientation = _orientation;
  clone = freeForm;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

HRESULT QRVStmTechnologicalFreeForm::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  auto* freeForm = dynamic_cast<QRVStmTechnologicalFreeFormAttr*>(attribute);
  if (!freeForm) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  freeForm->SetKFactor(_kFactor);
  freeForm->SetOrientation(_orientation);
  return S_OK;
}

HRESULT QRVStmTechnologicalFreeForm::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* freeForm = dynamic_cast<const QRVStmTechnologicalFreeFormAttr*>(attribute);
  if (!freeForm) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  _kFactor = freeForm->GetKFactor();
  _orientation = freeForm->GetOrientation();
  return S_OK;
}

HRESULT QRVStmTechnologicalFreeForm::Update(const QRVISpecObject_var& newFeature,
                                            const QRVISpecObject_var& oldFeature, bool noData) {
  if (!newFeature || !oldFeature) return E_FAIL;
  FlatCells().RemoveAll();
  FoldedWidened().RemoveAll();
  FlatWidened().RemoveAll();
  const HRESULT base = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, noData);
  if (FAILED(base) || base == S_FALSE) return base;

  // Folded view: the bottom faces of both sides, else every face and the side is left unresolved.
  QRVListPtrQRVCell& folded = FoldedWidened();
  folded = BothSides(FoldedCells());
  FoldedCells().RemoveAll();
  bool unresolved = false;
  if (!folded.IsEmpty()) {
    const QRVListPtrQRVCell bottoms = OfType(folded, QRVSmBottomFace);
    if (!bottoms.IsEmpty()) {
      FoldedCells() = bottoms;
    } else {
      FoldedCells() = ReversedList(folded);
      unresolved = true;
    }
  }

  // Flat view: the bottom faces when the folded side was resolved, else the top faces.
  QRVListPtrQRVCell& flat = FlatWidened();
  flat = BothSides(FlatCells());
  FlatCells().RemoveAll();
  if (!flat.IsEmpty()) {
    const QRVListPtrQRVCell bottoms = OfType(flat, QRVSmBottomFace);
    if (!bottoms.IsEmpty() && !unresolved)
      FlatCells() = bottoms;
    else
      FlatCells() = OfType(flat, QRVSmTopFace);
  }
  return base;
}
