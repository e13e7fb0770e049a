#include "QRVStmTechnologicalProcess.h"

#include <cstring>

#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"

HRESULT QRVStmTechnologicalProcess::GlobalUpdate(QRVISpecObject* lastFeature) {
  if (!_feature || !lastFeature) return E_FAIL;
  if (QRVISpecObject_var(lastFeature) == _feature) return S_OK;
  // A later feature may move or cut the cells of the process; following them is the work of the
  // features' own technological updates.
  return QRV_NOT_YET("the update of technological processes through the features that follow them");
}

void QRVStmTechnologicalHole::SetAxis(const char* viewName, const QRVMathPoint& point,
                                      const QRVMathDirection& direction) {
  auto& axis = viewName && std::strcmp(viewName, QRVFoldedView) == 0 ? _folded : _flat;
  axis = Axis{point, direction};
}

HRESULT QRVStmTechnologicalHole::GetAxis(QRVUnicodeString viewName, QRVMathPoint& point,
                                         QRVMathDirection& direction) const {
  const std::optional<Axis>* axis = viewName.Contains("3D")         ? &_folded
                                    : viewName.Contains("Unfolded") ? &_flat
                                                                    : nullptr;
  if (!axis || !*axis) return E_FAIL;
  point = (*axis)->point;
  direction = (*axis)->direction;
  return S_OK;
}
