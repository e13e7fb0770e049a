/*
 * Keeps the cells of a curved flange for the folded and the flat view: its faces, two support
 * lists and the cells for BTL. Update carries the folded lists from the old feature to the new
 * one, narrows them to one side of the sheet, derives the flat lists from them and then has
 * ComputeData build the bend lines. The flag _topSide, settled early in Update, steers every later
 * narrowing. UpdateCells swaps cells one for one without computing anything, and the two streaming
 * methods exchange the lists with the attribute.
 */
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
#include "QRVStmBendFaces.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"
#include "QRVZLPFace.h"

QRVStmTechnologicalCurvedFlange::QRVStmTechnologicalCurvedFlange(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalRevol(feature) {}

using namespace QRVStmBendFaces;

HRESULT QRVStmTechnologicalCurvedFlange::GetSupports(const QRVUnicodeString& viewName,
                                                     QRVListPtrQRVCell& supports1,
                                                     QRVListPtrQRVCell& supports2) const {
  return QRVStmGetSupports(_lists.At(SelectView(viewName)), supports1, supports2);
}

HRESULT QRVStmTechnologicalCurvedFlange::SetSupports(const QRVUnicodeString& viewName,
                                                     const QRVListPtrQRVCell& list1,
                                                     const QRVListPtrQRVCell& list2) {
  return QRVStmAddSupports(_lists.At(SelectView(viewName)), list1, list2);
}

HRESULT QRVStmTechnologicalCurvedFlange::GetCellsforBTL(const QRVUnicodeString& viewName,
                                                        QRVListPtrQRVCell& cells) const {
  // A view without lists yields a null pointer, which is passed on so that the helper decides the
  // answer.
  const Lists* lists = _lists.At(SelectView(viewName));
  return QRVStmGetCells(lists ? &lists->btl : nullptr, cells);
}

HRESULT QRVStmTechnologicalCurvedFlange::SetCellsforBTL(const QRVUnicodeString& viewName,
                                                        const QRVListPtrQRVCell& cells) {
  Lists* lists = _lists.At(SelectView(viewName));
  return QRVStmAddCells(lists ? &lists->btl : nullptr, cells);
}

HRESULT QRVStmTechnologicalCurvedFlange::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  // The type is checked before the base class copies anything, so an attribute of another type is
  // refused untouched.
  auto* flange = dynamic_cast<QRVStmTechnologicalCurvedFlangeAttr*>(attribute);
  if (!flange) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamProcessInKBWAttribute(attribute);
  if (FAILED(revol)) return revol;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    // The pointer from At is dereferenced without a test because the loop uses just the two fixed
    // view names; a further name must first be known to SelectView.
    const Lists& lists = *_lists.At(SelectView(view));
    flange->SetSupports(view, lists.first, lists.second);
  }
  for (const char* view : {QRVFoldedView, QRVFlatView})
    flange->SetCellsforBTL(view, _lists.At(SelectView(view))->btl);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlange::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const auto* flange = dynamic_cast<const QRVStmTechnologicalCurvedFlangeAttr*>(attribute);
  if (!flange) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamKBWAttributeInProcess(attribute);
  if (FAILED(revol)) return revol;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    Lists& lists = *_lists.At(SelectView(view));
    flange->GetSupports(view, lists.first, lists.second);
    flange->GetCellsforBTL(view, lists.btl);
  }
  // The attribute keeps neither: the angle and radius it keeps are theirs.
  double radius1 = 0, radius2 = 0;
  // Needs the base call above, which brings angle and radii back from the attribute. The second
  // radius is dropped, since ComputeData sets both radii from the single _flangeRadius.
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
  // Exchanges cells by position: with from {A, B} and to {C, D}, a list {B, X} becomes {D, X}.
  // Cells that are not in from stay. When the sizes differ, positions mean nothing and that view
  // is left as it is, while the other view may still be exchanged. The widened lists are not
  // touched.
  auto substitute = [](Lists& lists, const QRVListPtrQRVCell& from, const QRVListPtrQRVCell& to) {
    if (from.Size() != to.Size()) return;
    for (QRVListPtrQRVCell* list : {&lists.first, &lists.second, &lists.btl})
      for (int i = 1; i <= list->Size(); ++i)
        if (const int k = from.Locate((*list)[i]); k > 0) (*list)[i] = to[k];
  };
  substitute(_lists.folded, oldFolded, newFolded);
  substitute(_lists.flat, oldFlat, newFlat);
  return rc;
}

// Hands out the widened flat lists, not FlatCells, which Update has cut down to one side. Whatever
// the caller had in the two lists is lost, and the answer is S_OK even when both end up empty.
HRESULT QRVStmTechnologicalCurvedFlange::GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces,
                                                                 QRVListPtrQRVCell& inputFaces) {
  resultFaces.RemoveAll();
  inputFaces.RemoveAll();
  resultFaces.Append(FlatWidened());
  inputFaces.Append(_lists.flat.firstWidened);
  return S_OK;
}

void QRVStmTechnologicalCurvedFlange::ApplySideRule(QRVListPtrQRVCell& list,
                                                    QRVListPtrQRVCell& widened) const {
  QRVStmBendFaces::ApplySideRule(list, widened, _topSide);
}

HRESULT QRVStmTechnologicalCurvedFlange::Update(const QRVISpecObject_var& newFeature,
                                                const QRVISpecObject_var& oldFeature, bool skipData) {
  if (!newFeature || !oldFeature) return E_FAIL;
  // All flat lists are emptied because they are derived anew below. The folded supports and cells
  // for BTL must survive this point: they are the starting data that is followed into the new
  // feature.
  FlatCells().RemoveAll();
  _lists.flat.first.RemoveAll();
  _lists.flat.second.RemoveAll();
  _lists.flat.btl.RemoveAll();
  FoldedWidened().RemoveAll();
  FlatWidened().RemoveAll();
  _topSide = false;
  HRESULT rc = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, skipData);
  if (FAILED(rc)) return rc;
  // S_FALSE is not a failure for FAILED, so it needs its own test. The flange is then emptied
  // completely; the flat supports and cells for BTL were already cleared above.
  if (rc == S_FALSE) {
    for (Lists* lists : {&_lists.folded, &_lists.flat}) {
      lists->firstWidened.RemoveAll();
      lists->secondWidened.RemoveAll();
    }
    _lists.folded.first.RemoveAll();
    _lists.folded.second.RemoveAll();
    _lists.folded.btl.RemoveAll();
    return S_FALSE;
  }

  // The folded cells: the bottom faces of the flange when a cell for BTL shows which side that is,
  // else its top faces; none without cells for BTL.
  FoldedWidened() = Widen(FoldedCells());
  // Without cells for BTL the list stays empty, and ComputeData later answers E_FAIL for it.
  FoldedCells().RemoveAll();
  if (_lists.folded.btl.Size()) {
    bool sided = false;
    for (int i = _lists.folded.btl.Size(); i >= 1 && !sided; --i)
      sided = IsOfType(_lists.folded.btl[i], QRVSmBottomFace) || LinkedFace(_lists.folded.btl[i]);
    if (sided) FoldedCells() = OfType(FoldedWidened(), QRVSmBottomFace);
    // Also reached when a bottom side was indicated but the widened list has no bottom face: with
    // two top faces only, the bottom selection is empty, _topSide becomes true and both top faces
    // are taken. With no widened faces at all, _topSide stays false.
    if (!FoldedCells().Size() && FoldedWidened().Size()) {
      _topSide = true;
      FoldedCells() = OfType(FoldedWidened(), QRVSmTopFace);
    }
  }
  FlatWidened() = Widen(FlatCells());
  const QRVListPtrQRVCell flatBottoms = OfType(FlatWidened(), QRVSmBottomFace);
  // The flat view follows the side chosen for the folded one. Bottom faces are used if there are
  // some and _topSide is false; otherwise top faces are taken, even if that leaves the list empty.
  FlatCells() = flatBottoms.Size() && !_topSide ? flatBottoms : OfType(FlatWidened(), QRVSmTopFace);

  QRVISpecObject_var previousFolded;
  QRVBody_var previousBody;
  if (!ViewOf(oldFeature, QRVFoldedView, previousFolded, previousBody) ||
      !ViewOf(newFeature, QRVFoldedView, _foldedExtension, _foldedBody))
    return E_FAIL;
  // The result is not tested: a missing flat view does not stop the update, while a missing folded
  // view does.
  ViewOf(newFeature, QRVFlatView, _flatExtension, _flatBody);

  for (QRVListPtrQRVCell* list : {&_lists.folded.first, &_lists.folded.second, &_lists.folded.btl}) {
    rc = UpdateCellsInContext(*list, previousFolded, _foldedExtension);
    // S_FALSE ends the update here as well, before the side rule or the flat view sees a list that
    // was not fully followed.
    if (rc != S_OK) return rc;
  }
  // Receives the widened cells for BTL of both views, which are not kept; the widened supports
  // are.
  QRVListPtrQRVCell scratch;
  ApplySideRule(_lists.folded.first, _lists.folded.firstWidened);
  ApplySideRule(_lists.folded.second, _lists.folded.secondWidened);
  ApplySideRule(_lists.folded.btl, scratch);
  // Each flat list is derived from its folded partner after that one has been narrowed to one
  // side, and is narrowed itself afterwards. Swapping these steps would search the flat view for
  // cells of the wrong side.
  const std::pair<QRVListPtrQRVCell*, QRVListPtrQRVCell*> dual[] = {
      {&_lists.folded.first, &_lists.flat.first},
      {&_lists.folded.second, &_lists.flat.second},
      {&_lists.folded.btl, &_lists.flat.btl}};
  for (const auto& [folded, flat] : dual) {
    rc = QRVStmTechnologicalProcess::UpdateCellsInDualView(*folded, *flat, _foldedExtension, _flatExtension,
                                                           false);
    if (FAILED(rc)) return rc;
  }
  ApplySideRule(_lists.flat.first, _lists.flat.firstWidened);
  ApplySideRule(_lists.flat.second, _lists.flat.secondWidened);
  ApplySideRule(_lists.flat.btl, scratch);

  // Here rc is the answer for the last pair, the cells for BTL. An S_FALSE from that pair
  // therefore reaches the caller when the data is skipped.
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
  // Null runs through the whole chain: no container gives no part, no part gives no view manager,
  // and each gap ends as true.
  return !views || views->IsViewActive(QRVFlatView) != 0;
}

HRESULT QRVStmTechnologicalCurvedFlange::ComputeData(const QRVISpecObject_var& feature,
                                                     const QRVISpecObject_var& previous) {
  const bool flatActive = IsFlatViewActiveInPart();
  QRVSmTechnologicalDataTools tools(feature);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  tools.SetSoftwareConfiguration(configuration);
  // The tangent lines lie between the cells for BTL and the rest of the flange.
  const QRVListPtrQRVCell foldedSupports2 = Without(_lists.folded.second, _lists.folded.btl);
  const QRVListPtrQRVCell flatSupports2 = Without(_lists.flat.second, _lists.flat.btl);
  // Set before the test on the folded cells, so angle and radii are updated even when the method
  // then answers E_FAIL. Both radii receive the same value.
  SetAngle(_standardAngle);
  SetRadius(_flangeRadius, _flangeRadius);
  if (!FoldedCells().Size()) return E_FAIL;

  // The axis, IML and OML lines are filled because the call asks for them and are dropped on
  // return; the two BTL lists are what is stored.
  QRVMathLine foldedAxis, foldedIML, foldedOML, flatAxis, flatIML, flatOML;
  QRVListPtrQRVCell foldedBTL, flatBTL;
  const HRESULT rc = tools.BuildFaceGeometricalData(
      _lists.folded.btl, _lists.folded.first, foldedSupports2, _lists.flat.btl, _lists.flat.first,
      flatSupports2, foldedAxis, foldedIML, foldedOML, foldedBTL, flatAxis, flatIML, flatOML, flatBTL,
      GetDraftingMode(), GetOrderProcessDraftingMode(), 1, flatActive ? 1 : 0);
  if (SUCCEEDED(rc)) {
    SetBTL(QRVFoldedView, foldedBTL);
    SetBTL(QRVFlatView, flatBTL);
    if (_flangeType == QRVSmNumFlange && flatActive) GenerateCC(feature, _flatBody.Get());
    // One face that is not planar is enough to keep the flange, and rc is returned at once. Cells
    // that are not faces do not count, so a list without a curved face falls through to the
    // inconsistent answer. The BTL lists set above remain in that case.
    for (QRVCell* cell : FoldedCells())
      if (QRVFace* face = AsFace(cell); face && !QRVZLPFace(configuration.Get(), face).IsPlanar()) return rc;
    // Nothing curved is left of the flange.
    IsConsistant(false);
    return S_FALSE;
  }
  if (feature && _foldedBody) {
    // Reached when the geometry could not be built. Index 1 exists because an empty list was
    // refused above. If the first folded cell was made by another feature than previous, the
    // failure is turned into S_FALSE and the flange is marked inconsistent; otherwise the error
    // code stands and Update answers E_FAIL.
    const QRVIBRepAccess_var access = QRVBRepDecode(FoldedCells()[1], _foldedExtension.Get());
    if (access && !(access->GetMaker() == previous)) {
      IsConsistant(false);
      return S_FALSE;
    }
  }
  return rc;
}
