// The dictionary: which class answers which interface for which late type.
//
// A binding names an interface, an implementation class and one or more late types, and is registered
// at load by one line beside its class:
//
//   QRV_BOA(QRVIBuild, QRVESmHoleBuild, "QRVSmFoldedHole", "QRVSmUnfoldedHole");
//
// A query climbs the late-type chain of the object and the nearest binding wins; when the bound class is
// the object's own class the object answers itself, otherwise the object's one instance of that class
// (an extension) answers.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <vector>

#include "QRVBaseUnknown.h"

using QRVCreator = QRVBaseUnknown* (*)();
// A condition on the object, tested at every query; the binding counts only when it gives 1.
using QRVBindingCondition = int (*)(QRVBaseUnknown* object);

class QRV_EXPORT QRVDictionary {
 public:
  struct Binding {
    const QRVInterfaceId* interfaceId;
    QRVMetaClass* implementation;
    QRVCreator create;
    QRVInterfaceId::Cast isInstance;  // non-null when the object is already of the bound class
    QRVBindingCondition condition;
  };

  // A later binding of the same interface, late type and condition replaces the earlier one.
  static void Register(const Binding& binding, std::initializer_list<const char*> lateTypes);
  // A class that QRVInstantiateComponent may make by its name.
  static void RegisterCreatable(QRVMetaClass* implementation, QRVCreator create);
  // Declares the implementation an extension of one more late type: each of its bindings, made before
  // or after, also serves that type, as if the type had been named in it.
  static void SetExtensionOf(const QRVMetaClass* implementation, const char* lateType);

  // The component that answers the interface for this object: the object itself or one of its
  // extensions, made on first use. Null when nothing answers.
  static QRVBaseUnknown* Answer(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId);
  static std::vector<std::string> LateTypesBoundTo(const QRVInterfaceId& interfaceId);
  static QRVCreator CreatorOf(const QRVMetaClass* implementation);
  // Hands a made extension to its object, which owns it from now on.
  static QRVBaseUnknown* Adopt(QRVBaseUnknown* object, const QRVMetaClass* extensionClass,
                               QRVBaseUnknown* extension);
  // The number of bindings made so far, and of those whose creators lie in the shared object that
  // holds the given address.
  static int BindingCount();
  static int BindingCountIn(const void* addressInLibrary);
};

template <class C, class I>
  requires std::derived_from<C, I>
struct QRVBinding {
  QRVBinding(QRVCreator create, std::initializer_list<const char*> lateTypes,
             QRVBindingCondition condition = nullptr) {
    QRVDictionary::Register({&I::ClassId(), C::MetaObject(), create, &QRVCastTo<C>, condition}, lateTypes);
  }
};

template <class C>
struct QRVCreatable {
  explicit QRVCreatable(QRVCreator create) { QRVDictionary::RegisterCreatable(C::MetaObject(), create); }
};

#define QRV_BIND(Style, I, C, ...)                                              \
  extern "C" QRV_EXPORT QRVBaseUnknown* Create##Style##I##C() { return new C; } \
  static const QRVBinding<C, I> qrvBinding##Style##I##C {                       \
    Create##Style##I##C, { __VA_ARGS__ }                                        \
  }

#define QRV_BIND_IF(Style, I, C, Condition, ...)                                \
  extern "C" QRV_EXPORT QRVBaseUnknown* Create##Style##I##C() { return new C; } \
  static const QRVBinding<C, I> qrvBinding##Style##I##C { Create##Style##I##C, {__VA_ARGS__}, Condition }

#define QRV_BOA(I, C, ...) QRV_BIND(BOA, I, C, __VA_ARGS__)
#define QRV_TIE(I, C, ...) QRV_BIND(TIE, I, C, __VA_ARGS__)
#define QRV_BOA_IF(I, C, Condition, ...) QRV_BIND_IF(BOA, I, C, Condition, __VA_ARGS__)
#define QRV_TIE_IF(I, C, Condition, ...) QRV_BIND_IF(TIE, I, C, Condition, __VA_ARGS__)

// Extends the late types of every binding of a class by the given types, in their order.
template <class C>
struct QRVExtensionOf {
  QRVExtensionOf(std::initializer_list<const char*> lateTypes) {
    for (const char* lateType : lateTypes) QRVDictionary::SetExtensionOf(C::MetaObject(), lateType);
  }
};
#define QRV_EXTENSION_OF(C, ...) \
  static const QRVExtensionOf<C> qrvExtensionOf##C { __VA_ARGS__ }

// Makes a class creatable by its name.
#define QRV_CREATABLE(C)                               \
  static const QRVCreatable<C> qrvCreatable##C {       \
    [] { return static_cast<QRVBaseUnknown*>(new C); } \
  }

// Creates objects on request of QRVInstantiateComponent, when bound on a late type.
class QRV_EXPORT QRVICreateInstance : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICreateInstance, QRVBaseUnknown)
 public:
  virtual HRESULT CreateInstance(void** newObject) = 0;
};

// A bare object of a late type.
QRV_EXPORT QRVHandle<QRVBaseUnknown> QRVObject(const char* lateType);

// Makes an object of a late type and queries it: through the type's QRVICreateInstance binding, else a
// class registered as creatable under that name, else a bare object. An unknown name gives a negative
// code.
QRV_EXPORT HRESULT QRVInstantiateComponent(const char* lateType, const QRVInterfaceId& interfaceId,
                                           void** out);
