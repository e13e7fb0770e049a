// The corner chamfer's view builds make a chamfer builder for their view.
#include "QRVISmChamfer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmCornerChamferBuild.h"

HRESULT QRVSmChamferBuild::CreateBuildObject(QRVZLPVueDefinitions, QRVSmCornerChamfer*& builder) {
  builder = nullptr;
  const QRVIZLPBaseComponent_var component(_builtFeature.Get());
  if (!QRVISmChamfer_var(_builtFeature.Get()) || !component) return E_FAIL;
  return QRV_NOT_YET("the corner chamfer's shape builder");
}

void QRVSmChamferBuild::AddSickBRepFeatures(QRVMfErrUpdate* error) {
  const QRVISmChamfer_var chamfer(_builtFeature.Get());
  QRVListValQRVISpecObject_var edges;
  if (chamfer && SUCCEEDED(chamfer->GetEdges(edges))) AddSickBRepSpec(edges, error);
}
