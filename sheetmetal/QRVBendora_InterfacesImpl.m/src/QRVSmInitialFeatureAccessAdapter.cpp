/*
 * Gives access to the folded shape of an initial feature, and offers no fixed face. Both methods
 * clear their output first, so a failure never leaves an old handle behind.
 */
#include "QRVSmInitialFeatureAccessAdapter.h"

#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"

HRESULT QRVSmInitialFeatureAccessAdapter::GetFixedFaceInShape(QRVFace_var& face) {
  face = nullptr;
  return E_FAIL;
}

HRESULT QRVSmInitialFeatureAccessAdapter::GetMasterShape(QRVISpecObject_var& shape) {
  shape = nullptr;
  const QRVIZLPBaseComponent_var component(GetImpl());
  const QRVIMechanicalProperties_var properties(GetImpl());
  // An inactive feature is refused even if it still has a shape.
  if (!component || !properties || properties->IsInactive()) return E_FAIL;
  void* found = nullptr;
  if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &found, QRVFoldedView)) && found)
    shape.Adopt(static_cast<QRVISpecObject*>(found));
  return shape ? S_OK : E_FAIL;
}
