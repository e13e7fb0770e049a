// The rounded corner's view builds make a rounded-corner builder for their view.
#include "QRVISmCorner.h"
#include "QRVSmCorner.h"
#include "QRVSmCornerChamferBuild.h"

// Clearing the pointer first means a feature of another kind yields E_FAIL and no builder, so
// RunBuilder has nothing to delete.
HRESULT QRVSmCornerBuild::CreateBuildObject(QRVZLPVueDefinitions view, QRVSmCornerChamfer*& builder) {
  builder = nullptr;
  const QRVIZLPBaseComponent_var component(_builtFeature.Get());
  if (!QRVISmCorner_var(_builtFeature.Get()) || !component) return E_FAIL;
  builder = new QRVSmCorner(component.Get(), view);
  return S_OK;
}

void QRVSmCornerBuild::AddSickBRepFeatures(QRVMfErrUpdate* error) {
  const QRVISmCorner_var corner(_builtFeature.Get());
  QRVListValQRVISpecObject_var edges;
  // Runs while GetLastError assembles the error, so a failed edge query merely adds no sick
  // features.
  if (corner && SUCCEEDED(corner->GetEdges(edges))) AddSickBRepSpec(edges, error);
}
