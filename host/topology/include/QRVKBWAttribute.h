// Cell attributes: objects that the library puts on factory objects and writes with the geometry.
//
// An attribute is counted apart from its holders: a new one has no reference, and it is deleted only
// when it has neither holder nor reference, so releasing it after a put is optional. One instance may
// sit on several objects and is still one instance after save and load.
#pragma once

#include <cstddef>

#include "QRVGeometry.h"

class QRVKBWAttribute;
class QRVKBWOutput;
class QRVKBWStream;
class QRVFace;

using QRVKBWAttrCreator = QRVKBWAttribute* (*)();

struct QRVKBWAttrId;

// What a registration fills in.
struct QRV_EXPORT QRVKBWAttributeDef {
  const QRVKBWAttrId* id = nullptr;
  const char* typeName = "";
  const char* domain = "";
};

// The identity of an attribute class: one static object per class, registered by SecureInit.
struct QRV_EXPORT QRVKBWAttrId {
  // Registers the class; it may be repeated and may run during static initialisation. Answers 0.
  short SecureInit(const char* typeName, const char* domain, const QRVKBWAttrId* parent, int,
                   QRVKBWAttrCreator creator, short, QRVKBWAttributeDef* definition);
  int IsRegistered() const { return _typeName != nullptr; }
  const char* GetTypeName() const { return _typeName ? _typeName : ""; }
  const char* GetDomain() const { return _domain ? _domain : ""; }
  const QRVKBWAttrId* GetParent() const { return _parent; }
  // True when this identifier is the ancestor or derives from it.
  bool IsATypeOf(const QRVKBWAttrId& ancestor) const;
  // A new empty instance of the class, or null for an unregistered one.
  QRVKBWAttribute* Create() const { return _creator ? _creator() : nullptr; }
  // The registered identifier of that type name and domain, or null.
  static const QRVKBWAttrId* Find(const char* typeName, const char* domain);

  const char* _typeName = nullptr;
  const char* _domain = nullptr;
  const QRVKBWAttrId* _parent = nullptr;
  QRVKBWAttrCreator _creator = nullptr;
};

class QRV_EXPORT QRVKBWAttribute {
 public:
  QRVKBWAttribute() = default;
  QRVKBWAttribute(const QRVKBWAttribute&) {}
  QRVKBWAttribute& operator=(const QRVKBWAttribute&) { return *this; }

  // The library's classes list these operations; those they do not override are trivial here.
  virtual QRVMetaClass* GetMetaClass() const { return nullptr; }
  virtual ~QRVKBWAttribute();
  virtual std::size_t GetDynamicMemoryBytes() const { return 0; }
  virtual std::size_t GetStaticMemoryBytes() const { return sizeof(*this); }
  virtual int IsPersistent() const { return 1; }
  virtual const QRVKBWAttrId& GetKBWAttrId() const { return GetId(); }
  // 1 when the other is of the same identifier.
  virtual int Compare(const QRVKBWAttribute* other) const;
  virtual int IsClonableAttribute() const { return 0; }
  virtual void ReportClonableAttributes() {}
  virtual void Dump(QRVKBWOutput&) const {}
  virtual int IsDirty() const { return 0; }
  virtual const QRVKBWAttributeDef* GetAttributeDef() const;
  virtual ULONG AddRef();
  virtual ULONG Release();
  virtual void PutObject(QRVGeometry*) {}
  virtual void InvalidateExtendedCachesOnTopology() {}
  virtual HRESULT Stream(QRVKBWStream&) const { return S_OK; }
  virtual HRESULT UnStream(QRVKBWStream&) { return S_OK; }
  virtual int IsStreamable() const { return 0; }
  // After a collection: forget the pointers to objects that are now null.
  virtual void DropDeadReferences() {}

  // True when its identifier is that one or derives from it.
  int IsATypeOf(const QRVKBWAttrId& id) const { return GetKBWAttrId().IsATypeOf(id); }
  static QRVKBWAttribute* CreateAttribute(const QRVKBWAttrId& id) { return id.Create(); }
  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();

  int GetHolderCount() const { return _holders; }
  ULONG GetReferenceCount() const { return _references; }

 private:
  friend class QRVGeometry;
  void AddHolder() { ++_holders; }
  void RemoveHolder();
  void DeleteWhenUnused();

  int _holders = 0;
  ULONG _references = 0;
};

// An attribute written with the geometry. Its links are objects it keeps alive and saved with it.
class QRV_EXPORT QRVKBWStreamAttribute : public QRVKBWAttribute {
 public:
  QRVKBWStreamAttribute() = default;
  QRVKBWStreamAttribute(const QRVKBWStreamAttribute& other) = default;
  ~QRVKBWStreamAttribute() override;

  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override;
  int IsStreamable() const override { return 1; }

  HRESULT AddLink(QRVGeometry* object);
  HRESULT RemoveLink(QRVGeometry* object);
  void GetLinks(QRVListPtrQRVGeometry& links) const { links = _links; }
  const QRVListPtrQRVGeometry& GetLinks() const { return _links; }
  // Links to objects that died go.
  void DropDeadReferences() override;

  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();

 private:
  QRVListPtrQRVGeometry _links;
};

// The platform's sheet-metal attribute: copyable, of the domain "ZLPAttribute", with a 16-bit version
// that subclasses set and that its own record carries.
class QRV_EXPORT QRVZLPAttribute : public QRVKBWStreamAttribute {
 public:
  QRVZLPAttribute() = default;
  QRVZLPAttribute(const QRVZLPAttribute& other) = default;
  QRVZLPAttribute& operator=(const QRVZLPAttribute& other) = default;

  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override;
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();

 protected:
  short GetVersion() const { return _version; }
  void SetVersion(short version) { _version = version; }

 private:
  short _version = 0;
};

// The streamable base of the attributes that link faces. It streams nothing of its own; the face it
// names is forgotten when a collection finds it dead.
class QRV_EXPORT QRVZLPFaceLink : public QRVKBWStreamAttribute {
 public:
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override;
  virtual HRESULT SetFaceLink(QRVFace* face);
  virtual QRVFace* GetLinkedFace() const { return _face; }
  void DropDeadReferences() override;
  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();

 private:
  QRVFace* _face = nullptr;
};

// The base of face quality: 1 for top, 2 for bottom, 0 otherwise.
class QRV_EXPORT QRVZLPFaceQualityAttribute : public QRVKBWStreamAttribute {
 public:
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  const QRVKBWAttributeDef* GetAttributeDef() const override;
  virtual unsigned short GetQuality() const { return 0; }
  virtual HRESULT SetQuality(unsigned short) { return S_OK; }
  static const QRVKBWAttrId& GetId();
  static short QRVKBWAttrIdSecureInit();
};

// Binds the library to the attributes of its domain; it need only exist.
class QRV_EXPORT QRVIKBWDomainBinder : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIKBWDomainBinder, QRVBaseUnknown)
};
