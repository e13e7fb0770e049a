/*
 * Gives the axis of a drilling feature, as a point and a direction, in the view where it was
 * created or in the other one. Both public position methods get the creation view from
 * GetViewCreation and pass a view name to GetPositionInView, which builds the feature's
 * technological processes, picks the last cutting hole and updates it before reading its axis.
 */
#include "QRVSmDrillingDataAdapter.h"

#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmTechnologicalDataTools.h"
#include "QRVStmTechnologicalProcess.h"

HRESULT QRVSmDrillingDataAdapter::GetViewCreation(QRVUnicodeString& viewName) {
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return E_FAIL;
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return E_NOINTERFACE;
  // Any creation view other than the folded one is reported as flat, so callers deal with two
  // values only.
  viewName = component->GetCreationView() == QRVFoldedView ? QRVFoldedView : QRVFlatView;
  return S_OK;
}

HRESULT QRVSmDrillingDataAdapter::GetPositionInCreationView(QRVMathPoint& point,
                                                            QRVMathDirection& direction) {
  QRVUnicodeString view;
  if (FAILED(GetViewCreation(view))) return E_FAIL;
  return GetPositionInView(view, point, direction);
}

HRESULT QRVSmDrillingDataAdapter::GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) {
  QRVUnicodeString view;
  if (FAILED(GetViewCreation(view))) return E_FAIL;
  // The dual view is the opposite one: a hole created in the folded view is read in the flat view,
  // and the reverse.
  return GetPositionInView(view == QRVFoldedView ? QRVFlatView : QRVFoldedView, point, direction);
}

namespace {

// The last of the processes that cuts, as the hole it is.
QRVStmTechnologicalHole* LastCutting(const QRVListPtrQRVIStmTechnologicalProcess& processes) {
  QRVStmTechnologicalHole* found = nullptr;
  // The loop runs to the end, so a later hole replaces an earlier one; processes that do not cut,
  // or are not holes, leave the choice as it is.
  for (const QRVIStmTechnologicalProcess_var& process : processes)
    if (QRVIStmCutting_var(process.Get()))
      if (auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process.Get())) found = hole;
  return found;
}

}  // namespace

HRESULT QRVSmDrillingDataAdapter::GetPositionInView(const QRVUnicodeString& viewName, QRVMathPoint& point,
                                                    QRVMathDirection& direction) {
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return E_FAIL;
  QRVISpecObject_var last;
  QRVSmTechnologicalDataTools(feature).GetActiveLastZLPFeature(last);
  if (!last) return E_FAIL;
  const QRVIStmTechnologicalFactory_var factory(feature.Get());
  QRVListPtrQRVIStmTechnologicalProcess processes;
  if (!factory || FAILED(factory->CreateTechnologicalProcesses(processes))) return E_FAIL;
  QRVStmTechnologicalHole* hole = LastCutting(processes);
  if (!hole) return E_FAIL;
  // The update against the last active feature comes before the axis is read. Its failure code is
  // passed on unchanged, whereas the steps before it all fail with E_FAIL.
  const HRESULT updated = hole->GlobalUpdate(last.Get());
  if (FAILED(updated)) return updated;
  return hole->GetAxis(viewName, point, direction);
}
