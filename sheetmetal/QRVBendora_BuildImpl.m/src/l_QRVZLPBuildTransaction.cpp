/*
 * Holds the items of one build by class name. Add adopts the caller's reference only on success,
 * so after E_FAIL the caller still owns it.
 */
#include <algorithm>
#include <string_view>

#include "QRVZLPBuildData.h"

HRESULT l_QRVZLPBuildTransaction::Add(QRVZLPBuildData* item) {
  if (!item) return E_FAIL;
  const std::string key = item->IsA();
  if (std::ranges::any_of(_items, [&](const auto& held) { return held.first == key; })) return E_FAIL;
  QRVZLPBuildData_var kept;
  kept.Adopt(item);
  _items.emplace_back(key, std::move(kept));
  return S_OK;
}

HRESULT l_QRVZLPBuildTransaction::Get(const char* name, QRVZLPBuildData** item) const {
  if (!item) return E_FAIL;
  *item = nullptr;
  if (!name) return E_FAIL;
  // An exact match wins over adding order: if D, derived from B, was added before a B, asking for
  // B still gives the B. With D alone, D is the answer.
  const auto exact = std::ranges::find_if(_items, [&](const auto& held) { return held.first == name; });
  const auto found = exact != _items.end() ? exact : std::ranges::find_if(_items, [&](const auto& held) {
    return held.second->IsAKindOf(name) != 0;
  });
  if (found == _items.end()) return E_FAIL;
  *item = found->second.Get();
  return S_OK;
}
