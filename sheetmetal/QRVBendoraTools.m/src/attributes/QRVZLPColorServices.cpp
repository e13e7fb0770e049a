/*
 * Checks the feature and the view name, fetches the two objects of the view from the feature's
 * base component, and passes them one after the other to a colour service instantiated by name.
 * Each check returns early, so the service is not created unless both objects were found.
 */
#include "QRVZLPColorServices.h"

#include "QRVDictionary.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"

namespace {

// The node object and the scope object of a view are both asked of the base component as its result.
QRVISpecObject_var ViewObject(QRVIZLPBaseComponent& component, const QRVString& viewName) {
  // An empty handle stands both for a failed call and for a call that succeeds without an object,
  // so the caller needs a single test.
  void* object = nullptr;
  if (FAILED(component.GetResult(QRVISpecObject::ClassId(), &object, viewName.c_str())) || !object) return {};
  QRVISpecObject_var held;
  held.Adopt(static_cast<QRVISpecObject*>(object));
  return held;
}

}  // namespace

HRESULT QRVZLPColorServices::UpdateZLPNodeAndScopeProperty(const QRVISpecObject_var& feature,
                                                           const QRVString& viewName, unsigned char flag) {
  // The handle is empty when the feature does not offer the base component interface, which is how
  // other features are turned away.
  const QRVIZLPBaseComponent_var component = feature;
  if (!component) return E_FAIL;
  if (viewName != QRVFoldedView && viewName != QRVFlatView) return E_FAIL;

  const QRVISpecObject_var node = ViewObject(*component, viewName);
  const QRVISpecObject_var scope = ViewObject(*component, viewName);
  if (!node || !scope) return E_FAIL;

  void* made = nullptr;
  HRESULT result =
      QRVInstantiateComponent("MmrColorOnNodeServices", QRVIMmrColorOnNodeServices::ClassId(), &made);
  if (FAILED(result) || !made) return result;
  QRVIMmrColorOnNodeServices_var services;
  services.Adopt(static_cast<QRVIMmrColorOnNodeServices*>(made));

  result = services->UpdateColorOnNode(node.Get(), flag);
  if (SUCCEEDED(result)) result = services->UpdateColorOnNode(scope.Get(), flag);
  return result;
}
