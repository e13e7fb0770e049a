/*
 * Sets this graph on the map; null or another implementation gives E_INVALIDARG.
 */
#include "QRVMapGraph.h"

#include "QRVMapTransformationImpl.h"

HRESULT QRVMapGraph::AddMap(QRVIMapTransformation* map) {
  auto* impl = dynamic_cast<QRVMapObjectImpl*>(map);
  if (!impl) return E_INVALIDARG;
  impl->SetGraph(this);
  return S_OK;
}
