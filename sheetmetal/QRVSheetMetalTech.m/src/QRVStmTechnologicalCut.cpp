/*
 * Follows a cut through changes of the sheet: its faces, the supports next to them and the cutting
 * lines, which are the edges common to both, for the folded and the flat view. Update moves the
 * folded supports to the new feature, finds their flat partners and lets ComputeData rebuild the
 * lines. When the base class answers S_FALSE, FollowInDraftingMode tries to find the cut faces
 * again before the cut is given up. The chamfer and cut-out classes build on this with their own
 * cloning, and the cut-out also streams its type.
 */
#include "QRVStmTechnologicalCut.h"

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVStmTechnologicalCutAttr.h"

namespace {

// Keeps the order of target and adds what is new: {A, B} with {B, null, C, C} becomes {A, B, C}.
void AppendNew(QRVListPtrQRVCell& target, const QRVListPtrQRVCell& cells) {
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] && !target.Contains(cells[i])) target.Append(cells[i]);
}

// The view extension of a feature. A feature that is no sheet feature answers true with no extension;
// a sheet feature without that extension answers false.
bool ExtensionOf(const QRVISpecObject_var& feature, const char* view, QRVISpecObject_var& extension) {
  // Cleared first, so that a feature that is no sheet feature leaves null behind and not an
  // earlier extension.
  extension = nullptr;
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return true;
  QRVISpecObject* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), reinterpret_cast<void**>(&out), view)) ||
      !out)
    return false;
  extension.Adopt(out);
  return true;
}

// The edges that each cell shares with each support, once each.
QRVListPtrQRVCell CommonBorders(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& supports) {
  QRVListPtrQRVCell lines;
  for (int i = 1; i <= cells.Size(); ++i)
    for (int k = 1; k <= supports.Size(); ++k) {
      // Empty entries are possible: FollowInDraftingMode can put a null into FlatCells.
      if (!cells[i] || !supports[k]) continue;
      for (QRVCell* edge : QRVCell::GetCommonCells(cells[i], supports[k], 1))
        if (!lines.Contains(edge)) lines.Append(edge);
    }
  return lines;
}

// Each support that stands in the previous list becomes the new cell at its position; empty entries go.
void Replace(QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& previous, const QRVListPtrQRVCell& next) {
  QRVListPtrQRVCell replaced;
  for (int i = 1; i <= supports.Size(); ++i) {
    QRVCell* support = supports[i];
    if (const int at = previous.Locate(support); at > 0) support = next[at];
    if (support) replaced.Append(support);
  }
  supports = replaced;
}

}  // namespace

QRVStmTechnologicalCut::QRVStmTechnologicalCut(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

// Returns the member itself, so callers change the cut's own list. Null stands for an unknown
// view. The codes of SelectView are 2 for folded and 1 for flat.
QRVListPtrQRVCell* QRVStmTechnologicalCut::SupportsOf(const QRVUnicodeString& viewName) {
  switch (SelectView(viewName)) {
    case 2:
      return &_foldedSupports;
    case 1:
      return &_flatSupports;
    default:
      return nullptr;
  }
}

QRVListPtrQRVCell* QRVStmTechnologicalCut::CuttingLinesOf(const QRVUnicodeString& viewName) {
  if (viewName == QRVFoldedView) return &_foldedLines;
  if (viewName == QRVFlatView) return &_flatLines;
  return nullptr;
}

HRESULT QRVStmTechnologicalCut::GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports) {
  QRVListPtrQRVCell* own = SupportsOf(viewName);
  if (!own) return E_FAIL;
  supports.Append(*own);
  return S_OK;
}

// Adds to the supports already there, leaving out nulls and duplicates. To replace them, the list
// has to be emptied first, for instance through RemoveAllCell. SetCuttingLines, in contrast,
// overwrites.
HRESULT QRVStmTechnologicalCut::SetSupports(const QRVUnicodeString& viewName,
                                            const QRVListPtrQRVCell& supports) {
  QRVListPtrQRVCell* own = SupportsOf(viewName);
  if (!own) return E_FAIL;
  AppendNew(*own, supports);
  return S_OK;
}

HRESULT QRVStmTechnologicalCut::GetCuttingLines(const QRVUnicodeString& viewName, QRVListPtrQRVCell& lines) {
  // Comes before the view is looked up, so with data ignored even an unknown view name answers
  // S_FALSE. The caller's list is left as it was.
  if (IsIgnoreData()) return S_FALSE;
  QRVListPtrQRVCell* own = CuttingLinesOf(viewName);
  if (!own) return E_FAIL;
  lines.Append(*own);
  return S_OK;
}

void QRVStmTechnologicalCut::SetCuttingLines(const QRVUnicodeString& viewName,
                                             const QRVListPtrQRVCell& lines) {
  if (QRVListPtrQRVCell* own = CuttingLinesOf(viewName)) *own = lines;
}

// The cutting lines go together with the supports they were derived from. For an unknown view
// nothing is removed here and the answer is that of the base class.
HRESULT QRVStmTechnologicalCut::RemoveAllCell(const QRVUnicodeString& viewName) {
  const HRESULT rc = QRVStmTechnologicalProcess::RemoveAllCell(viewName);
  switch (SelectView(viewName)) {
    case 2:
      _foldedSupports.RemoveAll();
      _foldedLines.RemoveAll();
      break;
    case 1:
      _flatSupports.RemoveAll();
      _flatLines.RemoveAll();
      break;
    default:
      break;
  }
  return rc;
}

void QRVStmTechnologicalCut::CopySupportsInto(QRVStmTechnologicalCut& other) {
  other.SetSupports(QRVFoldedView, _foldedSupports);
  other.SetSupports(QRVFlatView, _flatSupports);
}

void QRVStmTechnologicalCut::CopyCuttingLinesInto(QRVStmTechnologicalCut& other) {
  other.SetCuttingLines(QRVFoldedView, _foldedLines);
  other.SetCuttingLines(QRVFlatView, _flatLines);
}

HRESULT QRVStmTechnologicalCut::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                            const QRVListPtrQRVCell& oldFlat,
                                            const QRVListPtrQRVCell& newFolded,
                                            const QRVListPtrQRVCell& newFlat) {
  const HRESULT rc = QRVStmTechnologicalProcess::UpdateCells(oldFolded, oldFlat, newFolded, newFlat);
  // The lines belong to the old cells and are not rebuilt here; they stay empty until ComputeData
  // runs or new ones are set.
  _foldedLines.RemoveAll();
  _flatLines.RemoveAll();
  // One view with unequal sizes blocks both: folded 2 to 2 and flat 1 to 0 gives E_FAIL, and no
  // support is exchanged in either view. The base class has already done its part by then.
  if (oldFolded.Size() != newFolded.Size() || oldFlat.Size() != newFlat.Size()) return E_FAIL;
  Replace(_foldedSupports, oldFolded, newFolded);
  Replace(_flatSupports, oldFlat, newFlat);
  // An S_FALSE from the base class is turned into S_OK; failures are passed on.
  return FAILED(rc) ? rc : S_OK;
}

// Depends on the cells and supports already being those of the new feature, and uses neither
// parameter. The lines are stored before the faces are checked, so a cut found inconsistent still
// has them.
HRESULT QRVStmTechnologicalCut::ComputeData(const QRVISpecObject_var&, const QRVISpecObject_var&) {
  _foldedLines.RemoveAll();
  _flatLines.RemoveAll();
  QRVListPtrQRVCell folded, flat;
  GetCells(QRVFoldedView, folded);
  _foldedLines = CommonBorders(folded, _foldedSupports);
  GetCells(QRVFlatView, flat);
  _flatLines = CommonBorders(flat, _flatSupports);
  // One folded cell that is a top or bottom face is enough to make the cut inconsistent. Cells
  // that are not faces, or whose type cannot be told, are passed over, and the flat cells are not
  // checked.
  for (int i = 1; i <= folded.Size(); ++i) {
    auto* face = dynamic_cast<QRVFace*>(folded[i]);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
        (type == QRVSmBottomFace || type == QRVSmTopFace)) {
      IsConsistant(false);
      return S_FALSE;
    }
  }
  return S_OK;
}

HRESULT QRVStmTechnologicalCut::Update(const QRVISpecObject_var& newFeature,
                                       const QRVISpecObject_var& oldFeature, bool noData) {
  // Copied before FlatCells is emptied and the base class works on the cells; FollowInDraftingMode
  // needs the faces as they were before the update.
  const QRVListPtrQRVCell keptFolded = FoldedCells();
  const QRVListPtrQRVCell keptFlat = FlatCells();
  FlatCells().RemoveAll();
  _flatSupports.RemoveAll();
  HRESULT rc = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, noData);
  if (FAILED(rc)) return rc;
  QRVISpecObject_var previousFolded, folded, flat;
  if (!ExtensionOf(oldFeature, QRVFoldedView, previousFolded) ||
      !ExtensionOf(newFeature, QRVFoldedView, folded) || !ExtensionOf(newFeature, QRVFlatView, flat))
    return E_FAIL;
  // The supports are moved on after this block, so a cut that was recovered continues like any
  // other, while one that was not returns with both support lists empty.
  if (rc == S_FALSE) {
    rc = FollowInDraftingMode(keptFolded, keptFlat, oldFeature, previousFolded, folded, flat);
    if (rc != S_OK) {
      // The cut faces are gone from the new feature's results: the cut goes with them.
      _foldedSupports.RemoveAll();
      return rc;
    }
  }
  rc = UpdateCellsInContext(_foldedSupports, previousFolded, folded);
  // S_FALSE stops here too. The flat supports, emptied at the start, then stay empty, since they
  // are found from the folded ones in the next step.
  if (rc != S_OK) return rc;
  rc = UpdateCellsInDualView(_foldedSupports, _flatSupports, folded, flat, false);
  if (rc != S_OK) return rc;
  // Leaving here skips ComputeData, and with it both the rebuilding of the cutting lines and the
  // test for skin faces.
  if (IsIgnoreData() || noData) return S_OK;
  // A cut whose faces turned out to be skin faces answers 1, as one whose faces are gone.
  rc = ComputeData(newFeature, oldFeature);
  return FAILED(rc) ? E_FAIL : rc;
}

// Looks for the descendants of the old folded faces in the new folded extension and then for the
// matching flat faces by label. S_FALSE means that nothing was recovered, either because the order
// process drafting mode is off or because no descendant exists; the cells are then left as the
// base class set them.
HRESULT QRVStmTechnologicalCut::FollowInDraftingMode(const QRVListPtrQRVCell& keptFolded,
                                                     const QRVListPtrQRVCell& keptFlat,
                                                     const QRVISpecObject_var& oldFeature,
                                                     const QRVISpecObject_var& previousFolded,
                                                     const QRVISpecObject_var& folded,
                                                     const QRVISpecObject_var& flat) {
  if (!GetOrderProcessDraftingMode()) return S_FALSE;
  QRVListPtrQRVCell children;
  for (int i = 1; i <= keptFolded.Size(); ++i) {
    if (!keptFolded[i]) continue;
    QRVListPtrQRVCell found;
    if (SUCCEEDED(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(
            QRVCell_var(keptFolded[i]), previousFolded, folded, found)))
      AppendNew(children, found);
  }
  if (children.IsEmpty()) return S_FALSE;
  // From here on the folded cells are replaced, even if the search for the flat cells below fails.
  FoldedCells() = children;

  HRESULT rc = S_OK;
  QRVListPtrQRVCell found;
  try {
    // There are two ways to the flat faces. Without earlier flat cells, the new folded faces are
    // looked up in the flat extension, provided the flat view is active. With earlier ones, those
    // are followed from the previous flat extension to the new one.
    if (keptFlat.IsEmpty()) {
      if (GetViewActivity(QRVFlatView))
        for (int i = children.Size(); i >= 1; --i)
          if (!QRVMfBRepServices::GetCellsOfSameLabel(children[i], folded.Get(), flat.Get(), found))
            found.Append(nullptr);
    } else {
      QRVISpecObject_var previousFlat;
      // A null extension is accepted by Update but not here, because the old flat cells have to be
      // looked up in it.
      if (!ExtensionOf(oldFeature, QRVFlatView, previousFlat) || !previousFlat) return E_FAIL;
      for (int i = keptFlat.Size(); i >= 1; --i)
        if (!keptFlat[i] ||
            !QRVMfBRepServices::GetCellsOfSameLabel(keptFlat[i], previousFlat.Get(), flat.Get(), found))
          found.Append(nullptr);
    }
  } catch (const QRVException& error) {
    // The exception becomes the return code. Cells found before it are still stored in FlatCells
    // below.
    rc = QRVError::GetReturn(2, error.Error(), nullptr, QRV_HERE);
  }
  FlatCells().RemoveAll();
  // The searches above ran from the last cell to the first, so reading backwards restores the
  // order: cells 1, 2, 3 with one match each were collected as 3, 2, 1 and are stored as 1, 2, 3.
  // Nulls that mark a miss and duplicates are left out.
  for (int i = found.Size(); i >= 1; --i)
    if (found[i] && !FlatCells().Contains(found[i])) FlatCells().Append(found[i]);
  // A null entry keeps FlatCells from being empty when no flat face was found, so code that walks
  // the list must expect it.
  if (FlatCells().IsEmpty()) FlatCells().Append(nullptr);
  return rc;
}

// The clone receives the supports but no cutting lines, unlike that of a cut-out. The new object
// is handed to the caller through clone, and no pointer to it is kept here.
HRESULT QRVStmTechnologicalChamfer::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                          QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalChamfer")) return E_FAIL;
  auto* chamfer = new QRVStmTechnologicalChamfer(feature);
  CopySupportsInto(*chamfer);
  // Set before the base call, which receives the new object through this argument.
  clone = chamfer;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

HRESULT QRVStmTechnologicalCutOut::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                         QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalCutOut")) return E_FAIL;
  auto* cutOut = new QRVStmTechnologicalCutOut(feature);
  CopySupportsInto(*cutOut);
  // The type is specific to cut-outs, so neither of the two shared copy methods covers it.
  cutOut->SetCutOutType(_type);
  CopyCuttingLinesInto(*cutOut);
  clone = cutOut;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

HRESULT QRVStmTechnologicalCut::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  // A null attribute also ends in E_FAIL, because dynamic_cast turns null into null.
  auto* cut = dynamic_cast<QRVStmTechnologicalCutAttr*>(attribute);
  if (!cut) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  cut->SetSupports(QRVFoldedView, _foldedSupports);
  cut->SetSupports(QRVFlatView, _flatSupports);
  cut->SetCuttingLines(QRVFoldedView, _foldedLines);
  cut->SetCuttingLines(QRVFlatView, _flatLines);
  cut->SetClosedStatus(_closed);
  return S_OK;
}

HRESULT QRVStmTechnologicalCut::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* cut = dynamic_cast<const QRVStmTechnologicalCutAttr*>(attribute);
  if (!cut) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  // The supports pass through a local list so that AppendNew can merge them with those already
  // present, without nulls or duplicates.
  QRVListPtrQRVCell supports;
  cut->GetSupports(QRVFoldedView, supports);
  AppendNew(_foldedSupports, supports);
  // Emptied between the views, so that no folded support can end up among the flat ones.
  supports.RemoveAll();
  cut->GetSupports(QRVFlatView, supports);
  AppendNew(_flatSupports, supports);
  cut->GetCuttingLines(QRVFoldedView, _foldedLines);
  cut->GetCuttingLines(QRVFlatView, _flatLines);
  cut->GetClosedStatus(_closed);
  return S_OK;
}

HRESULT QRVStmTechnologicalCutOut::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  // The attribute has to pass two casts, to the cut-out type here and to the cut type in the base
  // call. The cut data is written first, and the answer for the type becomes the result.
  auto* cutOut = dynamic_cast<QRVStmTechnologicalCutOutAttr*>(attribute);
  if (!cutOut) return E_FAIL;
  const HRESULT cut = QRVStmTechnologicalCut::StreamProcessInKBWAttribute(attribute);
  if (FAILED(cut)) return cut;
  return cutOut->SetCutOutType(_type);
}

HRESULT QRVStmTechnologicalCutOut::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* cutOut = dynamic_cast<const QRVStmTechnologicalCutOutAttr*>(attribute);
  if (!cutOut) return E_FAIL;
  const HRESULT cut = QRVStmTechnologicalCut::StreamKBWAttributeInProcess(attribute);
  // When the cut data cannot be restored, _type keeps its value.
  if (FAILED(cut)) return cut;
  return cutOut->GetCutOutType(_type);
}
