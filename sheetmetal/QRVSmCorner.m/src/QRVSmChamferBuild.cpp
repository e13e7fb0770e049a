// The corner chamfer's view builds make a chamfer builder for their view.
#include "QRVISmChamfer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmChamfer.h"
#include "QRVSmCornerChamferBuild.h"

// The builder is null until both interfaces have answered, so a feature lacking either one gives
// E_FAIL and no object.
HRESULT QRVSmChamferBuild::CreateBuildObject(QRVZLPVueDefinitions view, QRVSmCornerChamfer*& builder) {
  builder = nullptr;
  const QRVIZLPBaseComponent_var component(_builtFeature.Get());
  if (!QRVISmChamfer_var(_builtFeature.Get()) || !component) return E_FAIL;
  builder = new QRVSmChamfer(component.Get(), view);
  return S_OK;
}

// The edges are passed on only if they could be read; otherwise nothing is added to the error.
void QRVSmChamferBuild::AddSickBRepFeatures(QRVMfErrUpdate* error) {
  const QRVISmChamfer_var chamfer(_builtFeature.Get());
  QRVListValQRVISpecObject_var edges;
  if (chamfer && SUCCEEDED(chamfer->GetEdges(edges))) AddSickBRepSpec(edges, error);
}
