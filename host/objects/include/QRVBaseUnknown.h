// Components: reference counted objects that answer interfaces, their metaclasses and handles.
//
// An interface is an abstract class that derives virtually from QRVBaseUnknown and declares itself with
// QRV_INTERFACE. An implementation inherits every interface it answers and declares its metaclass with
// QRV_CLASS. Every class of the component model derives from QRVBaseUnknown virtually, so that one
// object has one reference count however it is reached.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QRVTypes.h"

class QRVBaseUnknown;
class QRVMetaClass;

// A 128-bit identifier. Interfaces and classes hash their names into one, except where a fixed value
// is stored in data of its own.
struct QRV_EXPORT QRVGuid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  static QRVGuid FromName(std::string_view name);
  // "{F8FD5A9F-139F-450B-B482-F05A9CE531B8}", braces optional.
  static QRVGuid Parse(std::string_view text);
  std::string ToString() const;
  friend bool operator==(const QRVGuid&, const QRVGuid&) = default;
};

// The identifier of an interface or of a class. Each one is a single object with a stable address; it
// knows how to reach its interface from any component that answers it.
class QRV_EXPORT QRVInterfaceId {
 public:
  using Cast = void* (*)(QRVBaseUnknown*);

  QRVInterfaceId(const char* name, Cast cast, std::initializer_list<const QRVInterfaceId*> bases,
                 const char* fixedGuid = nullptr);
  QRVInterfaceId(const QRVInterfaceId&) = delete;
  QRVInterfaceId& operator=(const QRVInterfaceId&) = delete;

  const char* Name() const { return _name; }
  const QRVGuid& Guid() const { return _guid; }
  // The interface pointer of a component that answers it, or null.
  void* CastFrom(QRVBaseUnknown* component) const { return component ? _cast(component) : nullptr; }
  // True for this identifier and for every interface it derives from.
  bool DerivesFrom(const QRVInterfaceId& other) const;

  // The identifier of that name, among those that have been used in this process.
  static const QRVInterfaceId* Find(std::string_view name);
  // The first identifier made under this name. An executable and a shared object loaded later may each
  // hold a copy of an identifier; the dictionary keys on this one.
  const QRVInterfaceId& Canonical() const { return *_canonical; }

  bool operator==(const QRVInterfaceId& other) const { return this == &other || _guid == other._guid; }

 private:
  const char* _name;
  QRVGuid _guid;
  Cast _cast;
  std::vector<const QRVInterfaceId*> _bases;
  const QRVInterfaceId* _canonical;
};

using IID = QRVInterfaceId;
using CLSID = QRVInterfaceId;

// The cast behind an interface id. A cross cast through the virtual bases of a class that answers many
// interfaces walks its whole graph of bases; its outcome, though, depends only on the class of the object
// (or the stage of its construction) and on where in it the QRVBaseUnknown lies, which the pointer to its
// table of virtual functions tells apart. So each thread remembers, for the last few such tables, how far
// from the component the cast lands, or that it fails.
template <class T>
void* QRVCastTo(QRVBaseUnknown* component) {
#if defined(__GXX_ABI_VERSION)
  if (!component) return nullptr;
  struct Known {
    const void* table;
    std::ptrdiff_t shift;
  };
  constexpr std::ptrdiff_t fails = PTRDIFF_MIN;
  constexpr unsigned kept = 16;
  thread_local Known known[kept];
  thread_local unsigned used = 0;
  const void* table;
  std::memcpy(&table, static_cast<const void*>(component), sizeof table);
  char* const at = reinterpret_cast<char*>(component);
  for (unsigned k = 0; k < used && k < kept; ++k)
    if (known[k].table == table) return known[k].shift == fails ? nullptr : at + known[k].shift;
  T* const cast = dynamic_cast<T*>(component);
  known[used++ % kept] = {table, cast ? reinterpret_cast<char*>(cast) - at : fails};
  return cast;
#else
  return dynamic_cast<T*>(component);
#endif
}

// A metaclass: a name and a declared parent. C++ classes and the late types of features share one space
// of names, so a feature type declared at run time and a class are looked up alike.
class QRV_EXPORT QRVMetaClass {
 public:
  // The metaclass of that name, made on first use. A parent given later than the first declaration is
  // taken only when the type had none.
  static QRVMetaClass* Declare(std::string_view name, QRVMetaClass* parent = nullptr);
  static QRVMetaClass* Declare(std::string_view name, std::string_view parent);
  static QRVMetaClass* Find(std::string_view name);
  // The late types bound to an interface in the dictionary, in the order of their first binding.
  static std::vector<std::string> ListOfSupportedClass(const QRVInterfaceId& interfaceId);

  const char* ClassName() const { return _name.c_str(); }
  const std::string& Name() const { return _name; }
  QRVMetaClass* Parent() const { return _parent; }
  const QRVGuid& ClassId() const { return _guid; }
  // True for its own name and the name of every ancestor.
  bool IsAKindOf(std::string_view name) const;
  bool IsAKindOf(const QRVMetaClass* other) const;

  // Changes whenever a type is declared or re-parented; caches of lookups along chains key on it.
  static std::uint64_t Generation();

 private:
  QRVMetaClass(std::string name, QRVMetaClass* parent);
  friend struct QRVMetaClassRegistry;

  std::string _name;
  QRVMetaClass* _parent;
  QRVGuid _guid;
};

// The root of every component.
class QRV_EXPORT QRVBaseUnknown {
 public:
  // Starts with one reference. Inside a dictionary creator, the new object becomes an extension of the
  // object the dictionary is answering for.
  QRVBaseUnknown();
  QRVBaseUnknown(const QRVBaseUnknown&);
  QRVBaseUnknown& operator=(const QRVBaseUnknown&) { return *this; }
  virtual ~QRVBaseUnknown();

  // Adds one reference and gives the interface pointer, or gives null and a negative code.
  virtual HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out);
  HRESULT QueryInterface(const char* interfaceName, void** out);
  virtual ULONG AddRef();
  virtual ULONG Release();

  // The extended object; an object that is no extension is its own implementation.
  QRVBaseUnknown* GetImpl() const { return _owner ? _owner : const_cast<QRVBaseUnknown*>(this); }

  static QRVMetaClass* MetaObject();
  static const QRVInterfaceId& ClassId();
  static const char* ClassName() { return "QRVBaseUnknown"; }
  virtual QRVMetaClass* GetMetaObject() const;
  // The type that the dictionary climbs. A feature answers the type of its start-up.
  virtual QRVMetaClass* GetLateType() const { return GetMetaObject(); }
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* name) const;

  // Deletes the extensions of this object. Closing a document calls it to break the cycles that an
  // extension holding a handle on its own object would make.
  void DestroyExtensions();
  // The extension of exactly that class, if one was made.
  QRVBaseUnknown* FindExtension(const QRVMetaClass* extensionClass) const;
  ULONG ReferenceCount() const { return GetImpl()->_count; }

  // For a service that keeps track of objects without holding them: a watched object calls the hook
  // with itself as its destruction begins. There is one hook in the process.
  using DestroyHook = void (*)(QRVBaseUnknown* dying);
  static void SetDestroyHook(DestroyHook hook);
  void Watch() { _watched = true; }

 private:
  friend class QRVDictionary;
  struct Extension {
    const QRVMetaClass* extensionClass;
    std::unique_ptr<QRVBaseUnknown> object;
  };

  QRVBaseUnknown* _owner = nullptr;
  ULONG _count = 1;
  bool _dying = false;
  bool _watched = false;
  std::unique_ptr<std::vector<Extension>> _extensions;
};

// Declares an interface. Bases are the interfaces it derives from.
#define QRV_INTERFACE(I, ...)                                                       \
 public:                                                                            \
  static const QRVInterfaceId& ClassId() {                                          \
    static const QRVInterfaceId id(#I, &QRVCastTo<I>, {QRV_BASE_IDS(__VA_ARGS__)}); \
    return id;                                                                      \
  }                                                                                 \
                                                                                    \
 private:

// The same, with an identifier fixed by stored data.
#define QRV_INTERFACE_GUID(I, Guid, ...)                                                  \
 public:                                                                                  \
  static const QRVInterfaceId& ClassId() {                                                \
    static const QRVInterfaceId id(#I, &QRVCastTo<I>, {QRV_BASE_IDS(__VA_ARGS__)}, Guid); \
    return id;                                                                            \
  }                                                                                       \
                                                                                          \
 private:

// Declares the metaclass of an implementation class. The declared parent need not be its C++ base.
#define QRV_CLASS(C, Parent)                                                           \
 public:                                                                               \
  static QRVMetaClass* MetaObject() {                                                  \
    static QRVMetaClass* const meta = QRVMetaClass::Declare(#C, Parent::MetaObject()); \
    return meta;                                                                       \
  }                                                                                    \
  static const QRVInterfaceId& ClassId() {                                             \
    static const QRVInterfaceId id(#C, &QRVCastTo<C>, {&Parent::ClassId()});           \
    return id;                                                                         \
  }                                                                                    \
  static const char* ClassName() { return #C; }                                        \
  QRVMetaClass* GetMetaObject() const override { return MetaObject(); }                \
                                                                                       \
 private:

#define QRV_BASE_ID(B) &B::ClassId()
#define QRV_BASE_IDS(...) QRV_FOR_EACH(QRV_BASE_ID, __VA_ARGS__)
#define QRV_FOR_EACH(F, ...) __VA_OPT__(QRV_FE_EXPAND(QRV_FE_HELPER(F, __VA_ARGS__)))
#define QRV_FE_HELPER(F, a1, ...) F(a1) __VA_OPT__(, QRV_FE_AGAIN QRV_FE_PARENS(F, __VA_ARGS__))
#define QRV_FE_AGAIN() QRV_FE_HELPER
#define QRV_FE_PARENS ()
#define QRV_FE_EXPAND(...) QRV_FE_EXPAND4(QRV_FE_EXPAND4(QRV_FE_EXPAND4(QRV_FE_EXPAND4(__VA_ARGS__))))
#define QRV_FE_EXPAND4(...) QRV_FE_EXPAND3(QRV_FE_EXPAND3(QRV_FE_EXPAND3(QRV_FE_EXPAND3(__VA_ARGS__))))
#define QRV_FE_EXPAND3(...) QRV_FE_EXPAND2(QRV_FE_EXPAND2(QRV_FE_EXPAND2(QRV_FE_EXPAND2(__VA_ARGS__))))
#define QRV_FE_EXPAND2(...) __VA_ARGS__

// Calling through an empty handle throws an error, which protected frames catch.
[[noreturn]] QRV_EXPORT void QRVThrowEmptyHandle(const char* interfaceName);

// A handle holds one reference on a component through interface T. Assigning any component to it is an
// interface query, which gives an empty handle when the object does not answer T. Every `X_var` is an
// alias of this template.
template <class T>
class QRVHandle {
 public:
  using Interface = T;

  QRVHandle() = default;
  QRVHandle(std::nullptr_t) {}
  template <class U>
    requires std::derived_from<U, QRVBaseUnknown>
  QRVHandle(U* component) : _pointer(Query(component)) {}
  QRVHandle(const QRVHandle& other) : _pointer(other._pointer) { AddRef(); }
  QRVHandle(QRVHandle&& other) noexcept : _pointer(std::exchange(other._pointer, nullptr)) {}
  template <class U>
  QRVHandle(const QRVHandle<U>& other) : _pointer(Query(other.Get())) {}
  ~QRVHandle() { Reset(); }

  QRVHandle& operator=(QRVHandle other) noexcept {
    std::swap(_pointer, other._pointer);
    return *this;
  }
  QRVHandle& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  T* Get() const { return _pointer; }
  operator T*() const { return _pointer; }
  bool operator!() const { return _pointer == nullptr; }

  // Takes over a reference that the caller owns, without adding one.
  void Adopt(T* pointer) {
    Reset();
    _pointer = pointer;
  }
  // Gives up the reference to the caller.
  T* Detach() { return std::exchange(_pointer, nullptr); }
  void Reset() {
    if (auto* pointer = std::exchange(_pointer, nullptr)) pointer->Release();
  }

 private:
  template <class U>
  static T* Query(U* component) {
    if (!component) return nullptr;
    void* answer = nullptr;
    if (FAILED(component->QueryInterface(T::ClassId(), &answer))) return nullptr;
    return static_cast<T*>(answer);
  }
  void AddRef() const {
    if (_pointer) _pointer->AddRef();
  }
  T* Checked() const {
    if (!_pointer) QRVThrowEmptyHandle(T::ClassId().Name());
    return _pointer;
  }

  T* _pointer = nullptr;
};

// Two handles are equal when they lead to the same object, whatever their interfaces.
template <class A, class B>
bool operator==(const QRVHandle<A>& a, const QRVHandle<B>& b) {
  const QRVBaseUnknown* left = a.Get() ? a.Get()->GetImpl() : nullptr;
  const QRVBaseUnknown* right = b.Get() ? b.Get()->GetImpl() : nullptr;
  return left == right;
}
template <class A>
bool operator==(const QRVHandle<A>& a, std::nullptr_t) {
  return a.Get() == nullptr;
}

// Makes a component and hands its first reference to the handle.
template <class T, class... Args>
QRVHandle<T> QRVMake(Args&&... args) {
  QRVHandle<T> handle;
  handle.Adopt(new T(std::forward<Args>(args)...));
  return handle;
}

// Declares `Name_var` as the handle of Name.
#define QRV_HANDLE(Name) using Name##_var = QRVHandle<Name>

using QRVBaseUnknown_var = QRVHandle<QRVBaseUnknown>;
