#include "QRVDictionary.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "QRVAssert.h"

void QRVDictionaryEnterCreator(QRVBaseUnknown* owner);
void QRVDictionaryLeaveCreator();

namespace {

using Binding = QRVDictionary::Binding;

// One step of a query: a binding to try, or the object's own C++ derivation.
struct Candidate {
  const Binding* binding;  // null for the object itself
};

struct Key {
  const QRVMetaClass* type;
  const QRVInterfaceId* interfaceId;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  std::size_t operator()(const Key& key) const {
    return std::hash<const void*>{}(key.type) * 31 + std::hash<const void*>{}(key.interfaceId);
  }
};

struct Registry {
  // Bindings are never freed, so candidates may point at them.
  std::vector<std::unique_ptr<Binding>> all;
  // Per late type and interface, newest first.
  std::unordered_map<Key, std::vector<const Binding*>, KeyHash> exact;
  // Per late type, in the order of registration.
  std::unordered_map<const QRVMetaClass*, std::vector<const Binding*>> byType;
  // Interface and late type, in the order of first binding.
  std::vector<std::pair<const QRVInterfaceId*, std::string>> boundTypes;
  std::unordered_map<const QRVMetaClass*, QRVCreator> creatable;
  std::unordered_map<const QRVMetaClass*, QRVCreator> creators;
  // The further late types that a class extends, in the order they were declared.
  std::unordered_map<const QRVMetaClass*, std::vector<std::string>> extensionOf;

  // Lookups along a chain, misses included, valid for one generation of types and bindings. Shared, so
  // that a query keeps its list while a condition or a creator it runs refills the cache.
  using Candidates = std::shared_ptr<const std::vector<Candidate>>;
  std::unordered_map<Key, Candidates, KeyHash> cache;
  std::uint64_t cacheGeneration = 0;
  std::uint64_t bindingGeneration = 0;

  static Registry& Get() {
    static Registry registry;
    return registry;
  }

  const Candidates& Lookup(const QRVMetaClass* type, const QRVInterfaceId& interfaceId) {
    const std::uint64_t generation = QRVMetaClass::Generation() * 1000003 + bindingGeneration;
    if (generation != cacheGeneration) {
      cache.clear();
      cacheGeneration = generation;
    }
    auto [slot, made] = cache.try_emplace(Key{type, &interfaceId});
    if (made) slot->second = std::make_shared<const std::vector<Candidate>>(Collect(type, interfaceId));
    return slot->second;
  }

  // Binds a stored binding on one more late type; it replaces one of the same interface and condition.
  void Place(const Binding* stored, const char* name) {
    QRVMetaClass* type = QRVMetaClass::Declare(name, static_cast<QRVMetaClass*>(nullptr));
    auto& slot = exact[Key{type, stored->interfaceId}];
    std::erase_if(slot, [&](const Binding* old) { return old->condition == stored->condition; });
    slot.insert(slot.begin(), stored);
    auto& ofType = byType[type];
    std::erase_if(ofType, [&](const Binding* old) {
      return old->interfaceId == stored->interfaceId && old->condition == stored->condition;
    });
    ofType.push_back(stored);
    const auto bound = std::make_pair(stored->interfaceId, std::string(name));
    if (std::find(boundTypes.begin(), boundTypes.end(), bound) == boundTypes.end())
      boundTypes.push_back(bound);
  }

  // The nearest binding of the interface, then the object itself, then the nearest binding of an
  // interface derived from the one asked.
  std::vector<Candidate> Collect(const QRVMetaClass* type, const QRVInterfaceId& interfaceId) const {
    std::vector<Candidate> found;
    for (const QRVMetaClass* t = type; t; t = t->Parent())
      if (const auto hit = exact.find(Key{t, &interfaceId.Canonical()}); hit != exact.end())
        for (const Binding* binding : hit->second) found.push_back({binding});
    found.push_back({nullptr});
    for (const QRVMetaClass* t = type; t; t = t->Parent())
      if (const auto hit = byType.find(t); hit != byType.end())
        for (const Binding* binding : hit->second)
          if (!(*binding->interfaceId == interfaceId) && binding->interfaceId->DerivesFrom(interfaceId))
            found.push_back({binding});
    return found;
  }
};

// The object's one instance of the bound class, made on first use.
QRVBaseUnknown* Materialize(QRVBaseUnknown* object, const Binding& binding) {
  if (binding.isInstance(object)) return object;
  if (QRVBaseUnknown* existing = object->FindExtension(binding.implementation)) return existing;
  struct CreatorScope {
    explicit CreatorScope(QRVBaseUnknown* owner) { QRVDictionaryEnterCreator(owner); }
    ~CreatorScope() { QRVDictionaryLeaveCreator(); }
  };
  QRVBaseUnknown* made = nullptr;
  {
    CreatorScope scope(object);
    made = binding.create();
  }
  QRV_ASSERT(made && made->GetImpl() == object);
  return QRVDictionary::Adopt(object, binding.implementation, made);
}

// An object of a late type and nothing more.
class QRVBareObject : public virtual QRVBaseUnknown {
 public:
  explicit QRVBareObject(QRVMetaClass* type) : _type(type) {}
  QRVMetaClass* GetLateType() const override { return _type; }

 private:
  QRVMetaClass* _type;
};

}  // namespace

void QRVDictionary::Register(const Binding& binding, std::initializer_list<const char*> lateTypes) {
  auto& registry = Registry::Get();
  Binding canonical = binding;
  canonical.interfaceId = &binding.interfaceId->Canonical();
  const Binding* stored = registry.all.emplace_back(std::make_unique<Binding>(canonical)).get();
  registry.creators.try_emplace(binding.implementation, binding.create);
  for (const char* name : lateTypes) registry.Place(stored, name);
  if (const auto extended = registry.extensionOf.find(binding.implementation);
      extended != registry.extensionOf.end())
    for (const std::string& name : extended->second) registry.Place(stored, name.c_str());
  ++registry.bindingGeneration;
}

void QRVDictionary::SetExtensionOf(const QRVMetaClass* implementation, const char* lateType) {
  auto& registry = Registry::Get();
  auto& types = registry.extensionOf[implementation];
  if (!lateType || std::find(types.begin(), types.end(), lateType) != types.end()) return;
  types.emplace_back(lateType);
  // Copied: placing a binding adds none, but the list must not move under the loop.
  std::vector<const Binding*> made;
  for (const auto& binding : registry.all)
    if (binding->implementation == implementation) made.push_back(binding.get());
  for (const Binding* binding : made) registry.Place(binding, lateType);
  ++registry.bindingGeneration;
}

void QRVDictionary::RegisterCreatable(QRVMetaClass* implementation, QRVCreator create) {
  Registry::Get().creatable[implementation] = create;
}

QRVBaseUnknown* QRVDictionary::Answer(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId) {
  if (!object) return nullptr;
  object = object->GetImpl();
  // Held: a condition or a creator may register or declare and so refill the cache.
  const Registry::Candidates candidates = Registry::Get().Lookup(object->GetLateType(), interfaceId);
  for (const Candidate& candidate : *candidates) {
    if (!candidate.binding) {
      if (interfaceId.CastFrom(object)) return object;
      continue;
    }
    const Binding& binding = *candidate.binding;
    if (binding.condition && binding.condition(object) != 1) continue;
    return Materialize(object, binding);
  }
  return nullptr;
}

QRVBaseUnknown* QRVDictionary::Adopt(QRVBaseUnknown* object, const QRVMetaClass* extensionClass,
                                     QRVBaseUnknown* extension) {
  if (!object->_extensions) object->_extensions = std::make_unique<std::vector<QRVBaseUnknown::Extension>>();
  object->_extensions->push_back({extensionClass, std::unique_ptr<QRVBaseUnknown>(extension)});
  return extension;
}

std::vector<std::string> QRVDictionary::LateTypesBoundTo(const QRVInterfaceId& interfaceId) {
  std::vector<std::string> types;
  for (const auto& [bound, name] : Registry::Get().boundTypes)
    if (*bound == interfaceId && std::find(types.begin(), types.end(), name) == types.end())
      types.push_back(name);
  return types;
}

QRVCreator QRVDictionary::CreatorOf(const QRVMetaClass* implementation) {
  const auto& creators = Registry::Get().creators;
  const auto found = creators.find(implementation);
  return found == creators.end() ? nullptr : found->second;
}

int QRVDictionary::BindingCount() { return static_cast<int>(Registry::Get().all.size()); }

namespace {
const void* SharedObjectOf(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) ? info.dli_fbase : nullptr;
}
}  // namespace

int QRVDictionary::BindingCountIn(const void* addressInLibrary) {
  const void* library = SharedObjectOf(addressInLibrary);
  if (!library) return 0;
  const auto& all = Registry::Get().all;
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& binding) {
    return SharedObjectOf(reinterpret_cast<const void*>(binding->create)) == library;
  }));
}

QRVHandle<QRVBaseUnknown> QRVObject(const char* lateType) {
  QRVHandle<QRVBaseUnknown> object;
  object.Adopt(new QRVBareObject(QRVMetaClass::Declare(lateType ? lateType : "QRVNull", nullptr)));
  return object;
}

HRESULT QRVInstantiateComponent(const char* lateType, const QRVInterfaceId& interfaceId, void** out) {
  if (out) *out = nullptr;
  QRVMetaClass* type = lateType ? QRVMetaClass::Find(lateType) : nullptr;
  if (!type || !out) return E_FAIL;

  QRVHandle<QRVBaseUnknown> made;
  QRVHandle<QRVBaseUnknown> bare = QRVObject(lateType);
  if (QRVHandle<QRVICreateInstance> factory = bare) {
    void* instance = nullptr;
    if (FAILED(factory->CreateInstance(&instance)) || !instance) return E_FAIL;
    made.Adopt(static_cast<QRVBaseUnknown*>(instance));
  } else if (const auto creatable = Registry::Get().creatable.find(type);
             creatable != Registry::Get().creatable.end()) {
    made.Adopt(creatable->second());
  } else {
    made = bare;
  }
  return made->QueryInterface(interfaceId, out);
}
