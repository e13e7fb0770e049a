/*
 * Keeps a scope for each feature number in a graph and finds a feature's body through it. A call
 * goes from the feature to its container, on to the graph held by the container's extension, and
 * then to the entry under the feature's number. Features that answer QRVIZLPBaseComponent take
 * their body from the result in their part view instead, and receive a copied body through their
 * storage.
 */
#include "QRVMfGeometricalElement.h"

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVIContainer.h"

QRVBrpScope* QRVBrpGraph::FindScope(int featureNumber) const {
  const auto found = _scopes.find(featureNumber);
  return found == _scopes.end() ? nullptr : found->second.Get();
}

// A null scope erases the entry instead of storing a null, and erasing a number that has no entry
// changes nothing.
void QRVBrpGraph::SetScope(int featureNumber, QRVBrpScope* scope) {
  if (scope)
    _scopes[featureNumber] = QRVBrpScope_var(scope);
  else
    RemoveScope(featureNumber);
}

void QRVBrpGraph::RemoveScope(int featureNumber) { _scopes.erase(featureNumber); }

// One graph per feature container, kept by the container's extension as long as the part lives.
class QRVIMfNamingGraph : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfNamingGraph, QRVBaseUnknown)
 public:
  virtual QRVBrpGraph* GetNamingGraph() = 0;
};
QRV_HANDLE(QRVIMfNamingGraph);

namespace {
class QRVMfNamingGraphImpl : public virtual QRVIMfNamingGraph {
  QRV_CLASS(QRVMfNamingGraphImpl, QRVBaseUnknown)
 public:
  QRVBrpGraph* GetNamingGraph() override { return _graph.Get(); }

 private:
  QRVBrpGraph_var _graph = QRVMake<QRVBrpGraph>();
};
QRV_BOA(QRVIMfNamingGraph, QRVMfNamingGraphImpl, "QRVFeatCont");
}  // namespace

// Null when the feature, its container or the container's extension is lacking, so the result is
// tested before each use.
QRVBrpGraph* QRVMfGeometricalElement::GetGraph() const {
  const QRVISpecObject_var feature = Feature();
  const QRVIContainer_var container = feature ? feature->GetFeatContainer() : nullptr;
  const QRVIMfNamingGraph_var holder(container.Get());
  return holder ? holder->GetNamingGraph() : nullptr;
}

QRVBody* QRVMfGeometricalElement::GetBodyResult() {
  if (const QRVIZLPBaseComponent_var component(GetImpl()); component) {
    void* out = nullptr;
    const QRVString view = component->GetPartView();
    if (SUCCEEDED(component->GetResult(QRVBody::ClassId(), &out, view.c_str())) && out) {
      auto* body = static_cast<QRVBody*>(out);
      // The reference that came with the result is given back here: the caller gets a borrowed
      // pointer and must not release it.
      body->Release();
      return body;
    }
    // A component without a result ends here with null and does not fall back to the graph.
    return nullptr;
  }
  const QRVBrpScope* scope = FindScope();
  return scope ? scope->GetAssociatedObject() : nullptr;
}

// For a feature that is no component, the body comes from the scope already in the graph, so this
// fails when there is none.
HRESULT QRVMfGeometricalElement::CreateScope() { return CreateScopeAndNodes(GetBodyResult()); }

HRESULT QRVMfGeometricalElement::CreateScopeAndNodes(QRVBody* body) {
  QRVBrpGraph* graph = GetGraph();
  if (!body || !graph) return E_FAIL;
  const int number = QRVMfGetDiezele(GetImpl());
  // The temporary handle lives until the end of the statement, when the graph already holds the
  // scope by its own handle.
  graph->SetScope(number, QRVMfMakeOwnScope(body, number).Get());
  return S_OK;
}

void QRVMfGeometricalElement::DeleteScope() {
  if (QRVBrpGraph* graph = GetGraph()) graph->RemoveScope(QRVMfGetDiezele(GetImpl()));
}

void QRVMfGeometricalElement::SetScope(QRVBrpScope* scope) {
  if (QRVBrpGraph* graph = GetGraph()) graph->SetScope(QRVMfGetDiezele(GetImpl()), scope);
}

QRVBrpScope* QRVMfGeometricalElement::FindScope() {
  const QRVBrpGraph* graph = GetGraph();
  return graph ? graph->FindScope(QRVMfGetDiezele(GetImpl())) : nullptr;
}

HRESULT QRVMfGeometricalElement::CopyBodyResultOf(QRVIGeometricalElement* source) {
  QRVBody* body = source ? source->GetBodyResult() : nullptr;
  if (!body) return E_FAIL;
  if (const QRVIZLPBaseComponent_var component(GetImpl()); component) {
    void* out = nullptr;
    const QRVString view = component->GetPartView();
    if (FAILED(component->GetResult(QRVIBodyStorage::ClassId(), &out, view.c_str())) || !out) return E_FAIL;
    QRVIBodyStorage_var storage;
    storage.Adopt(static_cast<QRVIBodyStorage*>(out));
    storage->SetBodyResult(body);
    // A component gets the source's own scope along with the body, whereas the other branch makes
    // a new scope under this feature's number.
    storage->SetScope(source->GetScope());
    return S_OK;
  }
  return CreateScopeAndNodes(body);
}
