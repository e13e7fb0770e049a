/*
 * Prepares a mechanical tool's views and tells listeners when a feature's display has changed. The
 * three operations share no state; each fails when its argument is null or lacks the interface the
 * work needs, except that a feature with no model events has nothing to notify and counts as
 * success.
 */
#include "QRVBendora_VisuTools.h"

#include "QRVIMfViewManager.h"

HRESULT QRVBendora_VisuTools::MiseAJour_Du_MechanicalTool(const QRVISpecObject_var& tool) {
  const QRVIMfViewManager_var views = tool;
  if (!views) return E_FAIL;
  // A tool that already has a view is left alone, so repeated calls neither register views twice
  // nor undo a later choice of current view.
  if (views->ListViews().Size() > 0) return S_OK;
  // Both views start active, whatever the view manager takes a new view to be.
  views->RegisterView(QRVFoldedView);
  views->SetCurrentView(QRVFoldedView);
  views->SetViewActive(QRVFoldedView, 1);
  views->RegisterView(QRVFlatView);
  views->SetViewActive(QRVFlatView, 1);
  return S_OK;
}

HRESULT QRVBendora_VisuTools::DispatchVisuRefresh(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  const QRVIModelEvents_var events = feature;
  if (!events) return S_OK;
  const QRVHandle<QRVModify> notification = QRVMake<QRVModify>(feature.Get(), &QRVBaseUnknown::ClassId(), 1);
  events->Dispatch(notification.Get());
  return S_OK;
}

HRESULT QRVBendora_VisuTools::UpdateSpecsVisibility(const QRVISpecObject_var& feature, QRVShowMode mode) {
  const QRVIGraphicProperties_var graphics = feature;
  if (!graphics) return E_FAIL;
  graphics->SetShowMode(mode);
  const QRVIMMNotifier_var notifier = feature;
  if (notifier && (mode == QRVShow || mode == QRVNoShow)) {
    const QRVHandle<QRVModify> notification =
        QRVMake<QRVModify>(feature.Get(), &QRVIGraphicProperties::ClassId(), mode == QRVShow ? 0 : 1);
    notifier->Notify(notification.Get());
  }
  return S_OK;
}
