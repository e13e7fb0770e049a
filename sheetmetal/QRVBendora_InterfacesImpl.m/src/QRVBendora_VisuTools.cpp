#include "QRVBendora_VisuTools.h"

#include "QRVIMfViewManager.h"

HRESULT QRVBendora_VisuTools::MiseAJour_Du_MechanicalTool(const QRVISpecObject_var& tool) {
  const QRVIMfViewManager_var views = tool;
  if (!views) return E_FAIL;
  if (views->ListViews().Size() > 0) return S_OK;
  views->RegisterView(QRVFoldedView);
  views->SetCurrentView(QRVFoldedView);
  views->RegisterView(QRVFlatView);
  return S_OK;
}
