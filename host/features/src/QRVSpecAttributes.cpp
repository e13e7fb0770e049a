// Attributes: a single value at position 0, lists from 1, links that read through to another
// feature's attribute, and the edits that put a feature out of date.
#include <algorithm>
#include <map>
#include <utility>

#include "QRVFeatureContainer.h"
#include "QRVSpecObjectImpl.h"

namespace {

// The list whose sketches are the feature's children.
constexpr std::string_view featureList = "_FtrList";

// A chain of links longer than this loops.
constexpr int maxLinkDepth = 256;

// Objects are stored and compared by their implementation, so that two interface pointers to one
// object count as the same value.
QRVBaseUnknown* Identity(QRVBaseUnknown* object) { return object ? object->GetImpl() : nullptr; }

std::string NameOf(const QRVISpecAttrKey* key) { return key ? key->GetName() : std::string(); }

// Gives a single attribute a value; true when that changed it.
template <class T>
bool Assign(QRVSpecSlot& slot, T QRVSpecSlot::* field, T value) {
  // An unset attribute changes even when the field already holds the value: writing 0 to a fresh
  // integer turns it from unset to valued, and that is an edit.
  const bool changed = !slot.valued || slot.*field != value;
  slot.*field = value;
  slot.valued = true;
  return changed;
}

}  // namespace

// Hands out one shared key for each pair of name and type, whichever feature asks; the same name
// with another type has another key. A key therefore names an attribute but does not say whose it
// is.
QRVISpecAttrKey_var QRVSpecAttrKeyImpl::Intern(const std::string& name, QRVSpecAttrType type) {
  // The map is allocated and not destroyed, so keys stay usable while other static objects are
  // torn down at exit.
  static std::map<std::pair<std::string, int>, QRVISpecAttrKey_var>& keys =
      *new std::map<std::pair<std::string, int>, QRVISpecAttrKey_var>;
  auto& key = keys[{name, type}];
  if (!key) key.Adopt(new QRVSpecAttrKeyImpl(name, type));
  return key;
}

QRVISpecObject_var QRVISpecAttrAccess::GetSpecObject(const char* name, int position) {
  return GetSpecObject(GetAttrKey(name), position);
}

// Follows links to the slot that holds the value: an input linked to B's result, itself linked to
// C's, gives C's slot. An attribute without a link gives its own slot; a link to a missing
// attribute gives null.
QRVSpecSlot* QRVSpecObjectImpl::ResolvedSlot(std::string_view name) {
  QRVSpecSlot* slot = FindSlot(name);
  for (int depth = 0; slot && slot->linkOwner; ++depth) {
    QRVSpecObjectImpl* owner = QRVSpecOf(slot->linkOwner);
    // The depth counts the links already followed, so a chain of 256 still resolves, while a 257th
    // link is taken for a loop and reads as no slot.
    if (!owner || depth == maxLinkDepth) return nullptr;
    slot = owner->FindSlot(slot->linkName);
  }
  return slot;
}

// The latest write stamp behind the links, leaving out the attribute's own: with stamps 9 here,
// then 4 and 7 along the chain, the answer is 7. Without a link it is 0.
std::uint64_t QRVSpecObjectImpl::LinkedWrite(std::string_view name) {
  std::uint64_t written = 0;
  const QRVSpecSlot* slot = FindSlot(name);
  for (int depth = 0; slot && slot->linkOwner && depth < maxLinkDepth; ++depth) {
    QRVSpecObjectImpl* owner = QRVSpecOf(slot->linkOwner);
    slot = owner ? owner->FindSlot(slot->linkName) : nullptr;
    if (slot) written = std::max(written, slot->written);
  }
  return written;
}

void QRVSpecObjectImpl::MarkWritten(QRVSpecSlot& slot) {
  if (!_container) return;
  // Only an input puts the feature out of date. A write to another attribute, such as a result,
  // just ticks the container; marking the feature there would make it out of date by its own
  // update.
  if (slot.quality == sp_IN)
    MarkChanged();
  else
    _container->Tick();
  // The clock is read last, so that the stamp is that of this edit and not of the one before.
  // Without a container there is no clock, and the slot stays unstamped.
  slot.written = _container->Clock();
}

// Reads go through links; writes do not: WriteSlot works on the feature's own slot.
QRVSpecSlot* QRVSpecObjectImpl::ReadSlot(const QRVISpecAttrKey* key) {
  return key ? ResolvedSlot(key->GetName()) : nullptr;
}

// The one way in for value setters. It removes a link first, then lets the callback store the
// value and say whether that changed anything. An unchanged value marks nothing, so repeating a
// setter does not put the feature out of date.
void QRVSpecObjectImpl::WriteSlot(const QRVISpecAttrKey* key,
                                  const std::function<bool(QRVSpecSlot&)>& write) {
  QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  if (!slot) return;
  // Losing the link is a change in itself, even if the callback reports none.
  bool changed = slot->linkOwner;
  slot->linkOwner = nullptr;
  slot->linkName.clear();
  // The callback must stand to the left: the other way round, a removed link would short-circuit
  // the expression and the new value would not be stored.
  changed = write(*slot) || changed;
  if (changed) MarkWritten(*slot);
}

QRVISpecAttrKey_var QRVSpecObjectImpl::GetAttrKey(const char* name) {
  if (!name || !*name) return nullptr;
  const QRVSpecSlot* slot = FindSlot(name);
  return slot ? slot->key : QRVISpecAttrKey_var();
}

QRVList<QRVISpecAttrKey_var> QRVSpecObjectImpl::ListAttrKeys() {
  QRVList<QRVISpecAttrKey_var> keys;
  for (const QRVSpecSlot& slot : _slots) keys.Append(slot.key);
  return keys;
}

// Absent is decided on the feature's own slot, valued at the end of its links. A link whose target
// is missing or unset therefore reads as unset, not absent.
QRVSpecAttrState QRVSpecObjectImpl::GetAttrState(const QRVISpecAttrKey* key) {
  if (!key || !FindSlot(key->GetName())) return QRVAttrAbsent;
  const QRVSpecSlot* slot = ReadSlot(key);
  return slot && slot->valued ? QRVAttrValued : QRVAttrUnset;
}

int QRVSpecObjectImpl::GetQuality(const QRVISpecAttrKey* key) {
  const QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  return slot ? slot->quality : sp_NEUTRAL;
}

// A new quality is no edit of the feature, but it may add or take away an input: the container counts it
// among its edits, so that no answer found before it is kept.
void QRVSpecObjectImpl::SetQuality(const QRVISpecAttrKey* key, int quality) {
  QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  if (!slot || slot->quality == quality) return;
  slot->quality = quality;
  if (_container) _container->Tick();
}

QRVISpecAttrKey_var QRVSpecObjectImpl::AddAttribute(const char* name, QRVSpecAttrType type, int quality) {
  if (!name || !*name) return nullptr;
  // An attribute already there keeps its type and quality; the ones passed in are ignored, and the
  // returned key may be of another type than asked for.
  if (const QRVSpecSlot* present = FindSlot(name)) return present->key;
  QRVSpecSlot& slot = _slots.emplace_back();
  slot.name = name;
  slot.type = type;
  slot.quality = quality;
  slot.key = QRVSpecAttrKeyImpl::Intern(name, type);
  return slot.key;
}

QRVISpecAttrKey_var QRVSpecObjectImpl::AddListAttribute(const char* name, QRVSpecAttrType elementType,
                                                        int quality) {
  // Must be known before the call below, which makes the attribute exist in either case. It keeps
  // the element type of an existing list from being overwritten.
  const bool present = name && FindSlot(name);
  QRVISpecAttrKey_var key = AddAttribute(name, tk_list, quality);
  if (key && !present) FindSlot(name)->elementType = elementType;
  return key;
}

// Like a new quality, a removal may take an input away, and counts among the container's edits.
void QRVSpecObjectImpl::RemoveAttribute(const QRVISpecAttrKey* key) {
  const std::string name = NameOf(key);
  if (std::erase_if(_slots, [&](const QRVSpecSlot& slot) { return slot.name == name; }) && _container)
    _container->Tick();
}

// An absent, unset or broken attribute reads as 0.0, the same as a stored zero; GetAttrState tells
// them apart.
double QRVSpecObjectImpl::GetDouble(const QRVISpecAttrKey* key, int) {
  const QRVSpecSlot* slot = ReadSlot(key);
  return slot && slot->valued ? slot->real : 0.0;
}

int QRVSpecObjectImpl::GetInteger(const QRVISpecAttrKey* key, int) {
  const QRVSpecSlot* slot = ReadSlot(key);
  return slot && slot->valued ? slot->integer : 0;
}

int QRVSpecObjectImpl::GetBoolean(const QRVISpecAttrKey* key, int position) {
  return GetInteger(key, position);
}

QRVISpecObject_var QRVSpecObjectImpl::GetSpecObject(const QRVISpecAttrKey* key, int position) {
  const QRVSpecSlot* slot = ReadSlot(key);
  if (!slot || !slot->valued) return nullptr;
  // For a single attribute the position is ignored. Lists count from 1: in a list of three, 1 to 3
  // give entries, 0 and 4 give null.
  if (slot->type != tk_list) return QRVISpecObject_var(slot->object.Get());
  if (position < 1 || position > static_cast<int>(slot->list.size())) return nullptr;
  return QRVISpecObject_var(slot->list[position - 1].Get());
}

QRVListValQRVISpecObject_var QRVSpecObjectImpl::GetList(const QRVISpecAttrKey* key) {
  QRVListValQRVISpecObject_var values;
  const QRVSpecSlot* slot = ReadSlot(key);
  if (!slot || !slot->valued) return values;
  // A single value is returned as a list of one, which agrees with GetListSize.
  if (slot->type != tk_list) {
    values.Append(QRVISpecObject_var(slot->object.Get()));
    return values;
  }
  for (const QRVBaseUnknown_var& entry : slot->list) values.Append(QRVISpecObject_var(entry.Get()));
  return values;
}

int QRVSpecObjectImpl::GetListSize(const QRVISpecAttrKey* key) {
  const QRVSpecSlot* slot = ReadSlot(key);
  if (!slot || !slot->valued) return 0;
  if (slot->type != tk_list) return 1;
  // Integers live in a vector of their own, so the element type decides which of the two is
  // counted.
  return static_cast<int>(slot->elementType == tk_integer ? slot->integers.size() : slot->list.size());
}

int QRVSpecObjectImpl::GetListElementType(const QRVISpecAttrKey* key) {
  const QRVSpecSlot* slot = ReadSlot(key);
  return slot && slot->type == tk_list ? slot->elementType : 0;
}

QRVRawCollint QRVSpecObjectImpl::GetIntegerList(const QRVISpecAttrKey* key) {
  QRVRawCollint values;
  const QRVSpecSlot* slot = ReadSlot(key);
  if (slot && slot->valued && slot->elementType == tk_integer)
    for (const int value : slot->integers) values.Append(value);
  return values;
}

void QRVSpecObjectImpl::SetIntegerList(const QRVISpecAttrKey* key, const QRVRawCollint& values) {
  const QRVSpecSlot* read = ReadSlot(key);
  if (!read || read->type != tk_list || read->elementType != tk_integer) return;
  WriteSlot(key, [&](QRVSpecSlot& slot) {
    // The list is replaced whole. Writing the same numbers again is no edit, but an empty list
    // written to an unset attribute is: it becomes valued.
    std::vector<int> written(values.begin(), values.end());
    const bool changed = !slot.valued || slot.integers != written;
    slot.integers = std::move(written);
    slot.valued = true;
    return changed;
  });
}

void QRVSpecObjectImpl::SetDouble(const QRVISpecAttrKey* key, double value, int) {
  WriteSlot(key, [&](QRVSpecSlot& slot) { return Assign(slot, &QRVSpecSlot::real, value); });
}

void QRVSpecObjectImpl::SetInteger(const QRVISpecAttrKey* key, int value, int) {
  WriteSlot(key, [&](QRVSpecSlot& slot) { return Assign(slot, &QRVSpecSlot::integer, value); });
}

void QRVSpecObjectImpl::SetBoolean(const QRVISpecAttrKey* key, int value, int position) {
  // Booleans share the integer field. Every non-zero value becomes 1, so writing 2 over a stored 1
  // changes nothing.
  SetInteger(key, value ? 1 : 0, position);
}

// At 0 or size + 1 a list appends, at 1 to size it replaces; other positions change nothing. A sketch
// attached to a feature's list "_FtrList" becomes the feature's child.
void QRVSpecObjectImpl::SetSpecObject(const QRVISpecAttrKey* key, QRVBaseUnknown* value, int position) {
  QRVBaseUnknown* identity = Identity(value);
  if (key && std::string_view(key->GetName()) == featureList && identity) AddChild(identity);
  WriteSlot(key, [&](QRVSpecSlot& slot) {
    if (slot.type != tk_list) {
      const bool changed = !slot.valued || slot.object.Get() != identity;
      slot.object = QRVBaseUnknown_var(identity);
      slot.valued = true;
      return changed;
    }
    // An unset list counts as empty whatever it still holds, so position 0 or 1 appends its first
    // entry.
    if (!slot.valued) slot.list.clear();
    const int size = static_cast<int>(slot.list.size());
    if (position == 0 || position == size + 1) {
      slot.list.emplace_back(identity);
    } else if (position >= 1 && position <= size) {
      if (slot.list[position - 1].Get() == identity) return false;
      slot.list[position - 1] = QRVBaseUnknown_var(identity);
    } else {
      return false;
    }
    slot.valued = true;
    return true;
  });
}

void QRVSpecObjectImpl::RemoveAt(const QRVISpecAttrKey* key, int position) {
  QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  // Checked on the feature's own slot before WriteSlot is reached, so a refused position leaves
  // the attribute and its link untouched.
  if (!slot || slot->type != tk_list || position < 1 || position > static_cast<int>(slot->list.size()))
    return;
  WriteSlot(key, [&](QRVSpecSlot& held) {
    held.list.erase(held.list.begin() + (position - 1));
    return true;
  });
}

void QRVSpecObjectImpl::RemoveValue(const QRVISpecAttrKey* key, QRVBaseUnknown* value) {
  QRVBaseUnknown* identity = Identity(value);
  QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  if (!slot || !slot->valued) return;
  if (slot->type != tk_list) {
    if (slot->object.Get() == identity) UnsetAttributeValue(key);
    return;
  }
  const auto found = std::find_if(slot->list.begin(), slot->list.end(),
                                  [&](const QRVBaseUnknown_var& entry) { return entry.Get() == identity; });
  // Only the first match goes, and the index becomes a position from 1: index 2 is removed as
  // position 3. DropReference removes every match.
  if (found != slot->list.end()) RemoveAt(key, static_cast<int>(found - slot->list.begin()) + 1);
}

void QRVSpecObjectImpl::UnsetAttributeValue(const QRVISpecAttrKey* key) {
  WriteSlot(key, [](QRVSpecSlot& slot) {
    const bool changed = slot.valued;
    // The real and integer fields keep their old numbers; the getters hide them by testing this
    // flag.
    slot.valued = false;
    slot.object = nullptr;
    slot.list.clear();
    slot.integers.clear();
    return changed;
  });
}

void QRVSpecObjectImpl::LinkAttribute(std::string_view name, QRVSpecObjectImpl* other,
                                      std::string_view otherName) {
  QRVSpecSlot* slot = FindSlot(name);
  if (!slot || !other) return;
  // Making the same link again is no edit. QRVWireChain goes over the whole body on each call, and
  // without this test it would mark every linked feature as changed.
  if (slot->linkOwner.Get() == other->GetImpl() && slot->linkName == otherName) return;
  slot->linkOwner = QRVBaseUnknown_var(other->GetImpl());
  slot->linkName = otherName;
  // The attribute's own value is given up, so that if the link is later dropped it reads as unset
  // and does not bring back an old value.
  slot->valued = false;
  slot->object = nullptr;
  slot->list.clear();
  MarkWritten(*slot);
}

void QRVSpecObjectImpl::SetLink(const QRVISpecAttrKey* key, QRVISpecAttrAccess* other,
                                const QRVISpecAttrKey* otherKey, int) {
  if (!key || !otherKey) return;
  LinkAttribute(key->GetName(), QRVSpecOf(other), otherKey->GetName());
}

// Returns the feature that holds the value at the end of the links, or this feature when there is
// none. On null the final key is left as it was.
QRVISpecAttrAccess* QRVSpecObjectImpl::ResolveLink(const QRVISpecAttrKey* key,
                                                   QRVISpecAttrKey_var* finalKey) {
  QRVSpecObjectImpl* owner = this;
  QRVSpecSlot* slot = key ? FindSlot(key->GetName()) : nullptr;
  for (int depth = 0; slot && slot->linkOwner && depth < maxLinkDepth; ++depth) {
    owner = QRVSpecOf(slot->linkOwner);
    slot = owner ? owner->FindSlot(slot->linkName) : nullptr;
  }
  if (!slot) return nullptr;
  if (finalKey) *finalKey = slot->key;
  return owner;
}

// Clears the links, single values and list entries that point to the given feature, which must not
// be null. Each slot is marked once, however many references it lost.
void QRVSpecObjectImpl::DropReference(QRVSpecObjectImpl* doomed) {
  QRVBaseUnknown* identity = doomed->GetImpl();
  for (QRVSpecSlot& slot : _slots) {
    bool changed = false;
    if (slot.linkOwner.Get() == identity) {
      slot.linkOwner = nullptr;
      slot.linkName.clear();
      changed = true;
    }
    if (slot.object.Get() == identity) {
      slot.object = nullptr;
      slot.valued = false;
      changed = true;
    }
    // The erase stands first so that an earlier change cannot short-circuit it. A list left empty
    // stays valued, with size 0.
    changed =
        std::erase_if(slot.list, [&](const QRVBaseUnknown_var& entry) { return entry.Get() == identity; }) ||
        changed;
    if (changed) MarkWritten(slot);
  }
}
