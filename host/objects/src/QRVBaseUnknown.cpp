#include "QRVBaseUnknown.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "QRVAssert.h"
#include "QRVDictionary.h"

namespace {

// FNV-1a over the name, spread over 128 bits by four seeds: stable from run to run.
QRVGuid HashName(std::string_view name) {
  constexpr std::uint64_t prime = 1099511628211ull;
  std::uint64_t lanes[2] = {14695981039346656037ull, 0x9e3779b97f4a7c15ull};
  for (auto& lane : lanes)
    for (const unsigned char c : name) lane = (lane ^ c) * prime;
  QRVGuid guid;
  guid.data1 = static_cast<std::uint32_t>(lanes[0] >> 32);
  guid.data2 = static_cast<std::uint16_t>(lanes[0] >> 16);
  guid.data3 = static_cast<std::uint16_t>(lanes[0]);
  for (int i = 0; i < 8; ++i) guid.data4[i] = static_cast<std::uint8_t>(lanes[1] >> (8 * (7 - i)));
  return guid;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::unordered_map<std::string_view, const QRVInterfaceId*>& InterfacesByName() {
  static std::unordered_map<std::string_view, const QRVInterfaceId*> table;
  return table;
}

// The object being answered for while a dictionary creator runs; the next component constructed
// becomes its extension.
QRVBaseUnknown*& PendingOwner() {
  static QRVBaseUnknown* owner = nullptr;
  return owner;
}

QRVBaseUnknown::DestroyHook& DestroyHookSlot() {
  static QRVBaseUnknown::DestroyHook hook = nullptr;
  return hook;
}

}  // namespace

QRVGuid QRVGuid::FromName(std::string_view name) { return HashName(name); }

QRVGuid QRVGuid::Parse(std::string_view text) {
  std::uint8_t bytes[16] = {};
  int count = 0;
  for (int i = 0; i + 1 < static_cast<int>(text.size()) && count < 16; ++i) {
    const int high = HexDigit(text[i]);
    if (high < 0) continue;
    const int low = HexDigit(text[i + 1]);
    QRV_ASSERT(low >= 0);
    bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
    ++i;
  }
  QRV_ASSERT(count == 16);
  QRVGuid guid;
  guid.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
               (std::uint32_t{bytes[2]} << 8) | bytes[3];
  guid.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::copy(bytes + 8, bytes + 16, guid.data4);
  return guid;
}

std::string QRVGuid::ToString() const {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
  return text;
}

QRVInterfaceId::QRVInterfaceId(const char* name, Cast cast,
                               std::initializer_list<const QRVInterfaceId*> bases, const char* fixedGuid)
    : _name(name),
      _guid(fixedGuid ? QRVGuid::Parse(fixedGuid) : QRVGuid::FromName(name)),
      _cast(cast),
      _bases(bases),
      _canonical(InterfacesByName().emplace(_name, this).first->second) {}

bool QRVInterfaceId::DerivesFrom(const QRVInterfaceId& other) const {
  if (*this == other) return true;
  return std::any_of(_bases.begin(), _bases.end(),
                     [&](const QRVInterfaceId* base) { return base->DerivesFrom(other); });
}

const QRVInterfaceId* QRVInterfaceId::Find(std::string_view name) {
  const auto found = InterfacesByName().find(name);
  return found == InterfacesByName().end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------------
// Metaclasses

struct QRVMetaClassRegistry {
  std::map<std::string, std::unique_ptr<QRVMetaClass>, std::less<>> byName;
  std::uint64_t generation = 1;

  static QRVMetaClassRegistry& Get() {
    static QRVMetaClassRegistry registry;
    return registry;
  }
  QRVMetaClass* Make(std::string_view name, QRVMetaClass* parent) {
    auto meta = std::unique_ptr<QRVMetaClass>(new QRVMetaClass(std::string(name), parent));
    return byName.emplace(std::string(name), std::move(meta)).first->second.get();
  }
};

QRVMetaClass::QRVMetaClass(std::string name, QRVMetaClass* parent)
    : _name(std::move(name)), _parent(parent), _guid(QRVGuid::FromName(_name)) {}

QRVMetaClass* QRVMetaClass::Declare(std::string_view name, QRVMetaClass* parent) {
  auto& registry = QRVMetaClassRegistry::Get();
  QRVMetaClass* meta = Find(name);
  if (!meta) {
    meta = registry.Make(name, parent);
    ++registry.generation;
  } else if (!meta->_parent && parent && parent != meta && !parent->IsAKindOf(meta)) {
    meta->_parent = parent;
    ++registry.generation;
  }
  return meta;
}

QRVMetaClass* QRVMetaClass::Declare(std::string_view name, std::string_view parent) {
  return Declare(name, parent.empty() ? nullptr : Declare(parent, static_cast<QRVMetaClass*>(nullptr)));
}

QRVMetaClass* QRVMetaClass::Find(std::string_view name) {
  auto& byName = QRVMetaClassRegistry::Get().byName;
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second.get();
}

std::vector<std::string> QRVMetaClass::ListOfSupportedClass(const QRVInterfaceId& interfaceId) {
  return QRVDictionary::LateTypesBoundTo(interfaceId);
}

bool QRVMetaClass::IsAKindOf(std::string_view name) const {
  for (const QRVMetaClass* meta = this; meta; meta = meta->_parent)
    if (meta->_name == name) return true;
  return false;
}

bool QRVMetaClass::IsAKindOf(const QRVMetaClass* other) const {
  for (const QRVMetaClass* meta = this; meta; meta = meta->_parent)
    if (meta == other) return true;
  return false;
}

std::uint64_t QRVMetaClass::Generation() { return QRVMetaClassRegistry::Get().generation; }

// ---------------------------------------------------------------------------------------------------
// Components

QRVBaseUnknown::QRVBaseUnknown() : _owner(std::exchange(PendingOwner(), nullptr)) {}

QRVBaseUnknown::QRVBaseUnknown(const QRVBaseUnknown&) : QRVBaseUnknown() {}

QRVBaseUnknown::~QRVBaseUnknown() {
  _dying = true;
  if (_watched && DestroyHookSlot()) DestroyHookSlot()(this);
  DestroyExtensions();
}

HRESULT QRVBaseUnknown::QueryInterface(const QRVInterfaceId& interfaceId, void** out) {
  void* answer = interfaceId.CastFrom(QRVDictionary::Answer(GetImpl(), interfaceId));
  if (out) *out = answer;
  if (!answer) return E_NOINTERFACE;
  GetImpl()->AddRef();
  return S_OK;
}

HRESULT QRVBaseUnknown::QueryInterface(const char* interfaceName, void** out) {
  const QRVInterfaceId* interfaceId = interfaceName ? QRVInterfaceId::Find(interfaceName) : nullptr;
  if (!interfaceId) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  return QueryInterface(*interfaceId, out);
}

ULONG QRVBaseUnknown::AddRef() {
  if (_owner) return _owner->AddRef();
  if (_dying) return 1;
  return ++_count;
}

// An object whose count reaches 0 first destroys its extensions, which may still release handles on
// it; those releases find it dying and do nothing.
ULONG QRVBaseUnknown::Release() {
  if (_owner) return _owner->Release();
  if (_dying) return 1;
  if (--_count > 0) return _count;
  _dying = true;
  DestroyExtensions();
  delete this;
  return 0;
}

QRVMetaClass* QRVBaseUnknown::MetaObject() {
  static QRVMetaClass* const meta =
      QRVMetaClass::Declare("QRVBaseUnknown", static_cast<QRVMetaClass*>(nullptr));
  return meta;
}

const QRVInterfaceId& QRVBaseUnknown::ClassId() {
  static const QRVInterfaceId id("QRVBaseUnknown", &QRVCastTo<QRVBaseUnknown>, {});
  return id;
}

QRVMetaClass* QRVBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* QRVBaseUnknown::IsA() const { return GetLateType()->ClassName(); }

int QRVBaseUnknown::IsAKindOf(const char* name) const { return name && GetLateType()->IsAKindOf(name); }

void QRVBaseUnknown::SetDestroyHook(DestroyHook hook) { DestroyHookSlot() = hook; }

void QRVBaseUnknown::DestroyExtensions() {
  // An extension's destructor may query its object again and make a new extension: repeat until none is
  // left.
  while (_extensions && !_extensions->empty()) {
    auto doomed = std::move(*_extensions);
    _extensions->clear();
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) it->object.reset();
  }
}

QRVBaseUnknown* QRVBaseUnknown::FindExtension(const QRVMetaClass* extensionClass) const {
  const QRVBaseUnknown* impl = GetImpl();
  if (!impl->_extensions) return nullptr;
  for (const auto& extension : *impl->_extensions)
    if (extension.extensionClass == extensionClass) return extension.object.get();
  return nullptr;
}

void QRVDictionaryEnterCreator(QRVBaseUnknown* owner) { PendingOwner() = owner; }
void QRVDictionaryLeaveCreator() { PendingOwner() = nullptr; }
