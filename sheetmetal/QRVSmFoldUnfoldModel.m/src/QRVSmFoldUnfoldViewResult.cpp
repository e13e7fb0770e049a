// What a fold or unfold feature tells the host about its faces in either view.
#include <memory>
#include <string>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPViewResult.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVZLPSpecObject.h"

// Answers the host's question for one view: the selected faces, resolved to cells of the result
// shown there. The faces are resolved on a folded result in both views, and the flat view adds a
// step that carries them over by label.
class QRVSmFoldUnFoldViewResultImpl : public QRVIZLPViewResult {
  QRV_CLASS(QRVSmFoldUnFoldViewResultImpl, QRVBaseUnknown)
 public:
  HRESULT GetCellsInView(const QRVBaseUnknown_var& context, const QRVBaseUnknown_var& element,
                         const char* viewName, QRVList<QRVBaseUnknown_var>& cells) override;

 private:
  // The folded output result of the feature whose flat result the element is.
  static QRVISpecObject_var FoldedResultOf(const QRVISpecObject_var& element);
};

QRV_BOA(QRVIZLPViewResult, QRVSmFoldUnFoldViewResultImpl, "QRVSm_FoldUnfold");

// Goes from the flat result to its father, then asks that feature for its folded result. Null
// comes back when the father, its component interface or the result is missing, and GetCellsInView
// turns that into E_FAIL. Adopt takes over the reference handed out through the raw pointer.
QRVISpecObject_var QRVSmFoldUnFoldViewResultImpl::FoldedResultOf(const QRVISpecObject_var& element) {
  const QRVISpecObject_var owner = element ? element->GetFather() : QRVISpecObject_var();
  if (!owner) return nullptr;
  void* out = nullptr;
  QRVZLPSpecObject(owner.Get()).QueryExtendedFeature(QRVIZLPBaseComponent::ClassId(), &out);
  QRVIZLPBaseComponent_var component;
  if (out) component.Adopt(static_cast<QRVIZLPBaseComponent*>(out));
  if (!component) return nullptr;
  out = nullptr;
  component->GetResult(QRVISpecObject::ClassId(), &out, QRVFoldedView);
  QRVISpecObject_var result;
  if (out) result.Adopt(static_cast<QRVISpecObject*>(out));
  return result;
}

// The list is emptied first, so an early return leaves no cells of a former call. An element that
// is not geometrical gives S_FALSE, while an unknown or null view name gives E_FAIL.
HRESULT QRVSmFoldUnFoldViewResultImpl::GetCellsInView(const QRVBaseUnknown_var&,
                                                      const QRVBaseUnknown_var& element, const char* viewName,
                                                      QRVList<QRVBaseUnknown_var>& cells) {
  cells.RemoveAll();
  if (!QRVIGeometricalElement_var(element.Get())) return S_FALSE;
  const std::string view = viewName ? viewName : "";
  const bool flat = view == QRVFlatView;
  if (!flat && view != QRVFoldedView) return E_FAIL;

  const QRVISpecObject_var target(element.Get());
  const QRVISpecObject_var result = flat ? FoldedResultOf(target) : target;
  const QRVISmFoldUnfold_var foldUnfold(GetImpl());
  if (!foldUnfold || !result) return E_FAIL;
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes;
  foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes);
  QRVListPtrQRVCell found;
  for (const QRVISpecObject_var& face : faces) {
    QRVListPtrQRVCell onFace;
    QRVSmRSur(face).GetCellsOnBRep(result, onFace);
    found.Append(onFace);
  }
  // A face that does not resolve adds no cell and its error is dropped here; the call fails only
  // if no face at all gives a cell.
  QRVError::QRVCleanLastError();

  if (flat && !found.IsEmpty()) {
    QRVSmRetrieveSameLabelCells retriever(result, target);
    const std::unique_ptr<QRVSmSameLabelCellsManager> table(retriever.CreateSameLabelManager(found));
    if (table) {
      // Several folded cells can lead to the same flat cell, so the duplicates are taken out after
      // the mapping.
      found = table->GetDualCells(found);
      found.RemoveDuplicates();
    }
    QRVError::QRVCleanLastError();
  }
  for (QRVCell* cell : found) cells.Append(QRVBaseUnknown_var(cell));
  return cells.IsEmpty() ? E_FAIL : S_OK;
}
