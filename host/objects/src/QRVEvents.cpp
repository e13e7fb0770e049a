#include "QRVEvents.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Subscription {
  QRVCallbackManager* manager;
  QRVBaseUnknown* subscriber;
  QRVBaseUnknown* source;
  std::string eventName;
  QRVCallbackFunction callback;
  void* data;
};

using Ids = std::vector<QRVCallbackId>;

void EraseId(std::unordered_map<const void*, Ids>& index, const void* key, QRVCallbackId id) {
  const auto found = index.find(key);
  if (found == index.end()) return;
  std::erase(found->second, id);
  if (found->second.empty()) index.erase(found);
}

// Every subscription of the process, indexed by party and by manager. Objects are destroyed after the
// end of main too, and each watched one asks the registry; so the registry is never destroyed.
struct Registry {
  std::unordered_map<QRVCallbackId, Subscription> subscriptions;
  std::unordered_map<const void*, Ids> byParty;
  std::unordered_map<const void*, Ids> byManager;  // in the order of subscription
  std::unordered_map<const QRVBaseUnknown*, QRVCallbackManager_var> defaultManagers;
  QRVCallbackId lastId = 0;

  static Registry& Get() {
    static Registry& registry = *new Registry;
    return registry;
  }
  Registry() {
    QRVBaseUnknown::SetDestroyHook([](QRVBaseUnknown* dying) { Get().Forget(dying); });
  }

  QRVCallbackId Add(Subscription subscription) {
    const QRVCallbackId id = ++lastId;
    for (QRVBaseUnknown* party : {subscription.subscriber, subscription.source}) {
      if (!party) continue;
      party->Watch();
      byParty[party].push_back(id);
    }
    byManager[subscription.manager].push_back(id);
    subscriptions.emplace(id, std::move(subscription));
    return id;
  }

  const Subscription* Find(QRVCallbackId id) const {
    const auto found = subscriptions.find(id);
    return found == subscriptions.end() ? nullptr : &found->second;
  }

  Ids IdsOf(const void* key, const std::unordered_map<const void*, Ids>& index) const {
    const auto found = index.find(key);
    return found == index.end() ? Ids() : found->second;
  }

  void Remove(QRVCallbackId id) {
    const auto found = subscriptions.find(id);
    if (found == subscriptions.end()) return;
    // Taken out first: dropping its callback may release objects, whose ends come back here.
    const Subscription ended = std::move(found->second);
    subscriptions.erase(found);
    EraseId(byParty, ended.subscriber, id);
    EraseId(byParty, ended.source, id);
    EraseId(byManager, ended.manager, id);
  }

  void RemoveAll(const Ids& ids) {
    for (const QRVCallbackId id : ids) Remove(id);
  }

  // A party's end ends its subscriptions; a source's end also ends its own manager's.
  void Forget(QRVBaseUnknown* dying) {
    RemoveAll(IdsOf(dying, byParty));
    const auto manager = defaultManagers.find(dying);
    if (manager == defaultManagers.end()) return;
    const QRVCallbackManager_var ended = std::move(manager->second);
    defaultManagers.erase(manager);
    RemoveAll(IdsOf(ended.Get(), byManager));
  }
};

}  // namespace

QRVCallbackManager::~QRVCallbackManager() {
  auto& registry = Registry::Get();
  registry.RemoveAll(registry.IdsOf(this, registry.byManager));
}

QRVCallbackId QRVCallbackManager::AddCallback(QRVBaseUnknown* subscriber, QRVBaseUnknown* source,
                                              const char* eventName, QRVCallbackFunction callback,
                                              void* data) {
  return Registry::Get().Add(
      {this, subscriber, source, eventName ? eventName : "", std::move(callback), data});
}

HRESULT QRVCallbackManager::RemoveCallback(QRVBaseUnknown* subscriber, QRVBaseUnknown* source,
                                           QRVCallbackId id) {
  auto& registry = Registry::Get();
  const Subscription* subscription = registry.Find(id);
  if (!subscription || subscription->manager != this || subscription->subscriber != subscriber ||
      subscription->source != source)
    return E_FAIL;
  registry.Remove(id);
  return S_OK;
}

void QRVCallbackManager::DispatchCallbacks(const char* eventName, QRVBaseUnknown* event, void* data) {
  // A callback may end the source, and with it this manager.
  const QRVCallbackManager_var keep(this);
  const std::string_view name(eventName ? eventName : "");
  auto& registry = Registry::Get();
  for (const QRVCallbackId id : registry.IdsOf(this, registry.byManager)) {
    const Subscription* subscription = registry.Find(id);
    if (!subscription || subscription->eventName != name) continue;
    // A copy, since the callback may remove its own subscription while it runs.
    const QRVCallbackFunction callback = subscription->callback;
    callback({eventName, subscription->source, event, data, subscription->data, id});
  }
}

int QRVCallbackManager::GetCallbackCount() const {
  auto& registry = Registry::Get();
  return static_cast<int>(registry.IdsOf(this, registry.byManager).size());
}

QRVCallbackManager* GetDefaultCallbackManager(QRVBaseUnknown* object) {
  if (!object) return nullptr;
  auto& managers = Registry::Get().defaultManagers;
  auto found = managers.find(object);
  if (found == managers.end()) {
    object->Watch();
    found = managers.emplace(object, QRVMake<QRVCallbackManager>()).first;
  }
  return found->second.Get();
}
