/*
 * Reads and writes named default values on the default-values feature of a part, which the
 * constructor finds from some feature of that part and keeps as the holder. The public overloads
 * fix the value type and pass on to the Get and Set templates; these find the attribute by name,
 * check its kind and leave the transfer to the matching Kind specialisation. Without a holder both
 * do nothing, so a read keeps the caller's value and a write is dropped without a report.
 */
#include "QRVSm_DefaultValues.h"

#include "QRVIPrtPart.h"

namespace {
// How each kind of value is stored in an attribute of the holder.
template <class T>
struct Kind;

// The flag travels as unsigned char; Read turns whatever counts as true into exactly 1.
template <>
struct Kind<unsigned char> {
  static constexpr QRVSpecAttrType type = tk_boolean;
  static void Read(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, unsigned char& value) {
    value = access.GetBoolean(key) ? 1 : 0;
  }
  static void Write(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, unsigned char value) {
    access.SetBoolean(key, value);
  }
};

template <>
struct Kind<int> {
  static constexpr QRVSpecAttrType type = tk_integer;
  static void Read(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, int& value) {
    value = access.GetInteger(key);
  }
  static void Write(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, int value) {
    access.SetInteger(key, value);
  }
};

template <>
struct Kind<double> {
  static constexpr QRVSpecAttrType type = tk_double;
  static void Read(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, double& value) {
    value = access.GetDouble(key);
  }
  static void Write(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, double value) {
    access.SetDouble(key, value);
  }
};

template <>
struct Kind<QRVISpecObject_var> {
  static constexpr QRVSpecAttrType type = tk_specobject;
  static void Read(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, QRVISpecObject_var& value) {
    value = access.GetSpecObject(key);
  }
  static void Write(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, const QRVISpecObject_var& value) {
    access.SetSpecObject(key, value.Get());
  }
};

// No type constant here: a list is described by tk_list plus its element type, so HoldsKind and
// AddAttribute have their own specialisations for it.
template <>
struct Kind<QRVRawCollint> {
  static void Read(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, QRVRawCollint& value) {
    for (const int entry : access.GetIntegerList(key)) value.Append(entry);
  }
  static void Write(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key, const QRVRawCollint& value) {
    access.SetIntegerList(key, value);
  }
};

// Whether the attribute holds values of the kind: a value kept under a name by an older release, or by
// another command, in another kind is not one of this kind.
template <class T>
bool HoldsKind(QRVISpecAttrAccess&, const QRVISpecAttrKey* key) {
  return key->GetType() == Kind<T>::type;
}

template <>
bool HoldsKind<QRVRawCollint>(QRVISpecAttrAccess& access, const QRVISpecAttrKey* key) {
  // The order matters: the element type is asked for only once the key is known to be a list. A
  // list of doubles fails the second test and counts as another kind.
  return key->GetType() == tk_list && access.GetListElementType(key) == tk_integer;
}

template <class T>
QRVISpecAttrKey_var AddAttribute(QRVISpecAttrAccess& access, const QRVUnicodeString& name) {
  return access.AddAttribute(name.c_str(), Kind<T>::type, sp_NEUTRAL);
}

template <>
QRVISpecAttrKey_var AddAttribute<QRVRawCollint>(QRVISpecAttrAccess& access, const QRVUnicodeString& name) {
  return access.AddListAttribute(name.c_str(), tk_integer, sp_NEUTRAL);
}

// The default-values feature of the feature's part.
QRVISpecObject_var DefaultValuesOf(const QRVISpecObject_var& feature) {
  // A missing link on the way from the feature through its container to the part ends in null,
  // which becomes an empty holder.
  if (!feature) return nullptr;
  const QRVIContainer_var container = feature->GetFeatContainer();
  const QRVIPrtContainer_var partContainer(container.Get());
  if (!partContainer) return nullptr;
  const QRVIPrtPart_var part(partContainer->GetPart().Get());
  return part ? part->GetDefaultValues() : nullptr;
}
}  // namespace

// The holder is looked up once, here; the feature itself is not kept.
QRVSm_DefaultValues::QRVSm_DefaultValues(const QRVISpecObject_var& feature)
    : _holder(DefaultValuesOf(feature)) {}

QRVSm_DefaultValues::~QRVSm_DefaultValues() = default;

// The caller puts its own default in value before the call. With 2 stored as an integer, reading
// that name into a double holding 1.5 leaves 1.5.
template <class T>
void QRVSm_DefaultValues::Get(const QRVUnicodeString& name, T& value) {
  const QRVISpecAttrAccess_var access(_holder.Get());
  if (!access) return;
  const QRVISpecAttrKey_var key = access->GetAttrKey(name.c_str());
  // A value of another kind leaves the caller's own default, as nothing stored would.
  if (key && HoldsKind<T>(*access, key.Get()) && access->GetAttrState(key.Get()) == QRVAttrValued)
    Kind<T>::Read(*access, key.Get(), value);
}

template <class T>
void QRVSm_DefaultValues::Set(const QRVUnicodeString& name, const T& value) {
  const QRVISpecAttrAccess_var access(_holder.Get());
  if (!access) return;
  QRVISpecAttrKey_var key = access->GetAttrKey(name.c_str());
  // The last value given is the one kept: an attribute of another kind under the name gives way to it.
  if (key && !HoldsKind<T>(*access, key.Get())) {
    access->RemoveAttribute(key.Get());
    // Cleared so that the next test adds a fresh attribute; the old key belongs to the one just
    // removed.
    key = nullptr;
  }
  // Also reached when the name was never stored. If adding fails, key stays null and the write is
  // skipped.
  if (!key) key = AddAttribute<T>(*access, name);
  if (key) Kind<T>::Write(*access, key.Get(), value);
}

void QRVSm_DefaultValues::GetDefaultValue(QRVUnicodeString name, unsigned char& value) { Get(name, value); }
void QRVSm_DefaultValues::GetDefaultValue(QRVUnicodeString name, int& value) { Get(name, value); }
void QRVSm_DefaultValues::GetDefaultValue(QRVUnicodeString name, double& value) { Get(name, value); }
void QRVSm_DefaultValues::GetDefaultValue(QRVUnicodeString name, QRVISpecObject_var& value) {
  Get(name, value);
}
void QRVSm_DefaultValues::GetDefaultValue(QRVUnicodeString name, QRVRawCollint& value) { Get(name, value); }

// The setters take value by non-const reference but only read it, since Set receives it as const;
// a caller still needs a variable, not a literal.
void QRVSm_DefaultValues::SetDefaultValue(QRVUnicodeString name, unsigned char& value) { Set(name, value); }
void QRVSm_DefaultValues::SetDefaultValue(QRVUnicodeString name, int& value) { Set(name, value); }
void QRVSm_DefaultValues::SetDefaultValue(QRVUnicodeString name, double& value) { Set(name, value); }
void QRVSm_DefaultValues::SetDefaultValue(QRVUnicodeString name, QRVISpecObject_var& value) {
  Set(name, value);
}
void QRVSm_DefaultValues::SetDefaultValue(QRVUnicodeString name, QRVRawCollint& value) { Set(name, value); }
