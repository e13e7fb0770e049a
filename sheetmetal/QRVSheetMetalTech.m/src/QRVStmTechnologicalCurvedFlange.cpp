#include "QRVStmTechnologicalCurvedFlange.h"

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTechnologicalDataTools.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"
#include "QRVZLPFace.h"

QRVStmTechnologicalCurvedFlange::QRVStmTechnologicalCurvedFlange(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalRevol(feature) {}

QRVStmTechnologicalCurvedFlange::Lists* QRVStmTechnologicalCurvedFlange::ListsOf(
    const QRVUnicodeString& viewName) {
  switch (SelectView(viewName)) {
    case 2:
      return &_folded;
    case 1:
      return &_flat;
    default:
      return nullptr;
  }
}

const QRVStmTechnologicalCurvedFlange::Lists* QRVStmTechnologicalCurvedFlange::ListsOf(
    const QRVUnicodeString& viewName) const {
  return const_cast<QRVStmTechnologicalCurvedFlange*>(this)->ListsOf(viewName);
}

namespace {

void AppendNew(QRVListPtrQRVCell& target, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!target.Contains(cell)) target.Append(cell);
}

QRVFace* AsFace(QRVCell* cell) {
  return cell && cell->GetDimension() == 2 ? dynamic_cast<QRVFace*>(cell) : nullptr;
}

QRVFace* LinkedFace(QRVCell* cell) {
  QRVFace* linked = nullptr;
  if (QRVFace* face = AsFace(cell); face && QRVSmExtractTools::GetLinkedFace(face, linked) >= 0)
    return linked;
  return nullptr;
}

// The cells, then the faces linked to them across the sheet, without repetition.
QRVListPtrQRVCell Widen(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell widened;
  AppendNew(widened, cells);
  for (QRVCell* cell : cells)
    if (QRVFace* linked = LinkedFace(cell); linked && !widened.Contains(linked)) widened.Append(linked);
  return widened;
}

bool IsOfType(QRVCell* cell, QRVSmFaceType wanted) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVFace* face = AsFace(cell);
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceTypeOnShape(face, type)) && type == wanted;
}

// The faces of one type, walking the list from its last cell to its first.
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

// The view extension of a feature and its result body; false when the feature is a sheet feature
// without that extension.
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
  QRVBendoraTools::GetBodyFromSpec(extension, body);
  return true;
}

}  // namespace

HRESULT QRVStmTechnologicalCurvedFlange::GetSupports(const QRVUnicodeString& viewName,
                                                     QRVListPtrQRVCell& supports1,
                                                     QRVListPtrQRVCell& supports2) const {
  const Lists* lists = ListsOf(viewName);
  if (!lists) return E_FAIL;
  supports1.Append(lists->supports1);
  supports2.Append(lists->supports2);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::SetSupports(const QRVUnicodeString& viewName,
                                                     const QRVListPtrQRVCell& list1,
                                                     const QRVListPtrQRVCell& list2) {
  Lists* lists = ListsOf(viewName);
  if (!lists) return E_FAIL;
  AppendNew(lists->supports1, list1);
  AppendNew(lists->supports2, list2);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::GetCellsforBTL(const QRVUnicodeString& viewName,
                                                        QRVListPtrQRVCell& cells) const {
  const Lists* lists = ListsOf(viewName);
  if (!lists) return E_FAIL;
  cells.Append(lists->btl);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::SetCellsforBTL(const QRVUnicodeString& viewName,
                                                        const QRVListPtrQRVCell& cells) {
  Lists* lists = ListsOf(viewName);
  if (!lists) return E_FAIL;
  AppendNew(lists->btl, cells);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  auto* flange = dynamic_cast<QRVStmTechnologicalCurvedFlangeAttr*>(attribute);
  if (!flange) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamProcessInKBWAttribute(attribute);
  if (FAILED(revol)) return revol;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const Lists& lists = *ListsOf(view);
    flange->SetSupports(view, lists.supports1, lists.supports2);
  }
  for (const char* view : {QRVFoldedView, QRVFlatView}) flange->SetCellsforBTL(view, ListsOf(view)->btl);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const auto* flange = dynamic_cast<const QRVStmTechnologicalCurvedFlangeAttr*>(attribute);
  if (!flange) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamKBWAttributeInProcess(attribute);
  if (FAILED(revol)) return revol;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    Lists& lists = *ListsOf(view);
    flange->GetSupports(view, lists.supports1, lists.supports2);
    flange->GetCellsforBTL(view, lists.btl);
  }
  // The attribute keeps neither: the angle and radius it keeps are theirs.
  double radius1 = 0, radius2 = 0;
  GetRadius(radius1, radius2);
  _standardAngle = GetAngle();
  _flangeRadius = radius1;
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                                     const QRVListPtrQRVCell& oldFlat,
                                                     const QRVListPtrQRVCell& newFolded,
                                                     const QRVListPtrQRVCell& newFlat) {
  const HRESULT rc = QRVStmTechnologicalRevol::UpdateCells(oldFolded, oldFlat, newFolded, newFlat);
  auto substitute = [](Lists& lists, const QRVListPtrQRVCell& from, const QRVListPtrQRVCell& to) {
    if (from.Size() != to.Size()) return;
    for (QRVListPtrQRVCell* list : {&lists.supports1, &lists.supports2, &lists.btl})
      for (int i = 1; i <= list->Size(); ++i)
        if (const int k = from.Locate((*list)[i]); k > 0) (*list)[i] = to[k];
  };
  substitute(_folded, oldFolded, newFolded);
  substitute(_flat, oldFlat, newFlat);
  return rc;
}

HRESULT QRVStmTechnologicalCurvedFlange::GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces,
                                                                 QRVListPtrQRVCell& inputFaces) {
  resultFaces.RemoveAll();
  inputFaces.RemoveAll();
  resultFaces.Append(FlatWidened());
  inputFaces.Append(_flat.supports1Widened);
  return S_OK;
}

void QRVStmTechnologicalCurvedFlange::ApplySideRule(QRVListPtrQRVCell& list,
                                                    QRVListPtrQRVCell& widened) const {
  widened = Widen(list);
  const QRVListPtrQRVCell bottoms = OfType(widened, QRVSmBottomFace);
  if (!bottoms.Size())
    list = Reversed(widened);
  else
    list = _topSide ? OfType(widened, QRVSmTopFace) : bottoms;
}

HRESULT QRVStmTechnologicalCurvedFlange::Update(const QRVISpecObject_var& newFeature,
                                                const QRVISpecObject_var& oldFeature, bool skipData) {
  if (!newFeature || !oldFeature) return E_FAIL;
  FlatCells().RemoveAll();
  _flat.supports1.RemoveAll();
  _flat.supports2.RemoveAll();
  _flat.btl.RemoveAll();
  FoldedWidened().RemoveAll();
  FlatWidened().RemoveAll();
  _topSide = false;
  HRESULT rc = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, skipData);
  if (FAILED(rc)) return rc;
  if (rc == S_FALSE) {
    for (Lists* lists : {&_folded, &_flat}) {
      lists->supports1Widened.RemoveAll();
      lists->supports2Widened.RemoveAll();
    }
    _folded.supports1.RemoveAll();
    _folded.supports2.RemoveAll();
    _folded.btl.RemoveAll();
    return S_FALSE;
  }

  // The folded cells: the bottom faces of the flange when a cell for BTL shows which side that is,
  // else its top faces; none without cells for BTL.
  FoldedWidened() = Widen(FoldedCells());
  FoldedCells().RemoveAll();
  if (_folded.btl.Size()) {
    bool sided = false;
    for (int i = _folded.btl.Size(); i >= 1 && !sided; --i)
      sided = IsOfType(_folded.btl[i], QRVSmBottomFace) || LinkedFace(_folded.btl[i]);
    if (sided) FoldedCells() = OfType(FoldedWidened(), QRVSmBottomFace);
    if (!FoldedCells().Size() && FoldedWidened().Size()) {
      _topSide = true;
      FoldedCells() = OfType(FoldedWidened(), QRVSmTopFace);
    }
  }
  FlatWidened() = Widen(FlatCells());
  const QRVListPtrQRVCell flatBottoms = OfType(FlatWidened(), QRVSmBottomFace);
  FlatCells() = flatBottoms.Size() && !_topSide ? flatBottoms : OfType(FlatWidened(), QRVSmTopFace);

  QRVISpecObject_var previousFolded;
  QRVBody_var previousBody;
  if (!ViewOf(oldFeature, QRVFoldedView, previousFolded, previousBody) ||
      !ViewOf(newFeature, QRVFoldedView, _foldedExtension, _foldedBody))
    return E_FAIL;
  ViewOf(newFeature, QRVFlatView, _flatExtension, _flatBody);

  for (QRVListPtrQRVCell* list : {&_folded.supports1, &_folded.supports2, &_folded.btl}) {
    rc = UpdateCellsInContext(*list, previousFolded, _foldedExtension);
    if (rc != S_OK) return rc;
  }
  QRVListPtrQRVCell scratch;
  ApplySideRule(_folded.supports1, _folded.supports1Widened);
  ApplySideRule(_folded.supports2, _folded.supports2Widened);
  ApplySideRule(_folded.btl, scratch);
  const std::pair<QRVListPtrQRVCell*, QRVListPtrQRVCell*> dual[] = {{&_folded.supports1, &_flat.supports1},
                                                                    {&_folded.supports2, &_flat.supports2},
                                                                    {&_folded.btl, &_flat.btl}};
  for (const auto& [folded, flat] : dual) {
    rc = QRVStmTechnologicalProcess::UpdateCellsInDualView(*folded, *flat, _foldedExtension, _flatExtension,
                                                           false);
    if (FAILED(rc)) return rc;
  }
  ApplySideRule(_flat.supports1, _flat.supports1Widened);
  ApplySideRule(_flat.supports2, _flat.supports2Widened);
  ApplySideRule(_flat.btl, scratch);

  if (IsIgnoreData() || skipData) return rc;
  // A flange left with nothing curved, or whose cells no longer come from the previous feature, answers
  // 1: it is not consistent, and the iterator drops it unless asked to keep or show such processes.
  rc = ComputeData(newFeature, oldFeature);
  return FAILED(rc) ? E_FAIL : rc;
}

bool QRVStmTechnologicalCurvedFlange::IsFlatViewActiveInPart() const {
  // A part without view manager is taken to have its flat view active, as every part starts.
  const QRVISpecObject_var feature = GetAssociatedFeature();
  if (!feature) return true;
  const QRVIPrtContainer_var container(feature->GetFeatContainer().Get());
  const QRVIPrtPart_var part(container ? container->GetPart().Get() : nullptr);
  const QRVIMfViewManager_var views = part ? part->GetViewManager() : nullptr;
  return !views || views->IsViewActive(QRVFlatView) != 0;
}

HRESULT QRVStmTechnologicalCurvedFlange::ComputeData(const QRVISpecObject_var& feature,
                                                     const QRVISpecObject_var& previous) {
  const bool flatActive = IsFlatViewActiveInPart();
  QRVSmTechnologicalDataTools tools(feature);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  tools.SetSoftwareConfiguration(configuration);
  // The tangent lines lie between the cells for BTL and the rest of the flange.
  const QRVListPtrQRVCell foldedSupports2 = Without(_folded.supports2, _folded.btl);
  const QRVListPtrQRVCell flatSupports2 = Without(_flat.supports2, _flat.btl);
  SetAngle(_standardAngle);
  SetRadius(_flangeRadius, _flangeRadius);
  if (!FoldedCells().Size()) return E_FAIL;

  QRVMathLine foldedAxis, foldedIML, foldedOML, flatAxis, flatIML, flatOML;
  QRVListPtrQRVCell foldedBTL, flatBTL;
  const HRESULT rc = tools.BuildFaceGeometricalData(
      _folded.btl, _folded.supports1, foldedSupports2, _flat.btl, _flat.supports1, flatSupports2, foldedAxis,
      foldedIML, foldedOML, foldedBTL, flatAxis, flatIML, flatOML, flatBTL, GetDraftingMode(),
      GetOrderProcessDraftingMode(), 1, flatActive ? 1 : 0);
  if (SUCCEEDED(rc)) {
    SetBTL(QRVFoldedView, foldedBTL);
    SetBTL(QRVFlatView, flatBTL);
    if (_flangeType == QRVSmNumFlange && flatActive) GenerateCC(feature, _flatBody.Get());
    for (QRVCell* cell : FoldedCells())
      if (QRVFace* face = AsFace(cell); face && !QRVZLPFace(configuration.Get(), face).IsPlanar()) return rc;
    // Nothing curved is left of the flange.
    IsConsistant(false);
    return S_FALSE;
  }
  if (feature && _foldedBody) {
    const QRVIBRepAccess_var access = QRVBRepDecode(FoldedCells()[1], _foldedExtension.Get());
    if (access && !(access->GetMaker() == previous)) {
      IsConsistant(false);
      return S_FALSE;
    }
  }
  return rc;
}
