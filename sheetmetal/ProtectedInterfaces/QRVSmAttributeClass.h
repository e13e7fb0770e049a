// The identity of the library's attribute classes: one identifier and one definition per class,
// registered once under the class's type name and domain, with the identifier of its parent, and a
// creator that makes the empty instance which a stored attribute is read into.
#pragma once

#include "QRVKBWAttribute.h"

inline constexpr char QRVZLPAttributeDomain[] = "ZLPAttribute";
inline constexpr char QRVSMAttributeDomain[] = "QRVSM";
inline constexpr char QRVSMKEEPSIDEAttributeDomain[] = "QRVSMKEEPSIDE";
inline constexpr char QRVWUQAttributeDomain[] = "QRVWUQ";

// Self names itself with `static constexpr const char* TypeName`. Parent is the class whose identifier
// is registered as the parent's, which need not be the C++ base.
template <class Self, class Base, const char* Domain, class Parent = Base>
class QRVSmAttributeClass : public Base {
 public:
  using Base::Base;

  static const QRVKBWAttrId& GetId() {
    static const short registered = QRVKBWAttrIdSecureInit();
    (void)registered;
    return _UAID;
  }
  // The parent is registered first. Repeating it changes nothing.
  static short QRVKBWAttrIdSecureInit() {
    Parent::QRVKBWAttrIdSecureInit();
    return _UAID.SecureInit(Self::TypeName, Domain, &Parent::GetId(), 1, &CreateEmpty, 0, &_definition);
  }
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override {
    GetId();
    return &_definition;
  }

 private:
  static QRVKBWAttribute* CreateEmpty() { return new Self; }

  static inline QRVKBWAttrId _UAID;
  static inline QRVKBWAttributeDef _definition;
};

// The classes of the sheet-metal attribute domain, whose parent is their C++ base.
template <class Self, class Base = QRVZLPAttribute>
using QRVZLPAttributeClass = QRVSmAttributeClass<Self, Base, QRVZLPAttributeDomain>;
