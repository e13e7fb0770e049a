/*
 * Answers questions about the tool and supports of a boolean feature by following links kept in
 * its attributes. The support getters and the status test share the lookup in ReadLink, while the
 * father search climbs the holders instead.
 */
#include "QRVIPrtPart.h"
#include "QRVISmLightPrtBooleanOperator.h"
#include "QRVMechanicalSets.h"

// The output is cleared first, so a missing access, an unknown key and an empty link alike leave
// null and give E_FAIL.
HRESULT QRVSmLightPrtBooleanOperatorAdapter::ReadLink(const char* name, QRVISpecObject_var& linked) const {
  linked = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (key) linked = access->GetSpecObject(key.Get());
  return linked ? S_OK : E_FAIL;
}

HRESULT QRVSmLightPrtBooleanOperatorAdapter::GetToolSupport(QRVISpecObject_var& tool) {
  return ReadLink(QRVSmToolSupportName, tool);
}

HRESULT QRVSmLightPrtBooleanOperatorAdapter::GetRSurSupport1(QRVISpecObject_var& support) {
  return ReadLink(QRVSmRSurSupport1Name, support);
}

HRESULT QRVSmLightPrtBooleanOperatorAdapter::GetRSurSupport2(QRVISpecObject_var& support) {
  return ReadLink(QRVSmRSurSupport2Name, support);
}

int QRVSmLightPrtBooleanOperatorAdapter::GetToolStatus() {
  QRVISpecObject_var tool;
  ReadLink(QRVSmToolSupportName, tool);
  if (!tool) return 0;
  // The order decides: a tool that answers this interface gives 4 even when it would also pass a
  // later test.
  if (QRVIMechanicalVisu_var(tool.Get())) return 4;
  if (IsToolHybridBody(tool)) return 3;
  return QRVMmrSetServices::IsABody(tool.Get()) ? 2 : 0;
}

HRESULT QRVSmLightPrtBooleanOperatorAdapter::GetSupportFatherTool(const QRVISpecObject_var& support,
                                                                  QRVISpecObject_var& father) {
  father = nullptr;
  // The support itself is no candidate, since testing starts at its holder.
  QRVIMechanicalFeature_var walk(support.Get());
  while (walk) {
    const QRVISpecObject_var holder = walk->GetHolder();
    if (!holder) break;
    if (QRVMmrSetServices::IsABody(holder.Get()) || QRVIBasicTool_var(holder.Get())) {
      father = holder;
      break;
    }
    walk = QRVIMechanicalFeature_var(holder.Get());
  }
  return father ? S_OK : E_FAIL;
}

bool QRVSmLightPrtBooleanOperatorAdapter::IsToolHybridBody(const QRVISpecObject_var& feature) {
  return feature && QRVMecModServices::IsAnHybridTool(feature.Get());
}
