/*
 * Gives each attribute class one static identity, keeps these identities in a registry, and
 * decides when an attribute object dies. GetAttributeDef() goes through GetId(), which on its
 * first call runs SecureInit to fill the identity and the definition and to add the identity to
 * the registry. IsATypeOf and Find then work on the parent links and the registry alone. An object
 * lives while either of its two counts, holders and references, is above zero. Links to geometry
 * are raw pointers, so dead ones have to be dropped explicitly.
 */
#include "QRVKBWAttribute.h"

#include <cstring>
#include <vector>

#include "QRVFace.h"
#include "QRVGeoFactory.h"

namespace {
std::vector<const QRVKBWAttrId*>& Registry() {
  static std::vector<const QRVKBWAttrId*> registry;
  return registry;
}
}  // namespace

// Once IsRegistered() holds, the first names, parent and creator stay and the registry gets no
// second entry, but a definition passed in is still filled.
short QRVKBWAttrId::SecureInit(const char* typeName, const char* domain, const QRVKBWAttrId* parent, int,
                               QRVKBWAttrCreator creator, short, QRVKBWAttributeDef* definition) {
  if (!IsRegistered()) {
    _typeName = typeName;
    _domain = domain;
    _parent = parent;
    _creator = creator;
    Registry().push_back(this);
  }
  if (definition) *definition = {this, GetTypeName(), GetDomain()};
  return 0;
}

// The walk starts at the identity itself, so each is a type of itself. QRVZLPFaceLink, for
// example, passes QRVKBWStreamAttribute and reaches QRVKBWAttribute, whose null parent ends it.
// Identities are compared by address, not by name.
bool QRVKBWAttrId::IsATypeOf(const QRVKBWAttrId& ancestor) const {
  for (const QRVKBWAttrId* id = this; id; id = id->_parent)
    if (id == &ancestor) return true;
  return false;
}

// Sees only what has been registered so far. A null domain means the empty one, while typeName
// goes straight to strcmp and must not be null.
const QRVKBWAttrId* QRVKBWAttrId::Find(const char* typeName, const char* domain) {
  for (const QRVKBWAttrId* id : Registry())
    if (!std::strcmp(id->GetTypeName(), typeName) && !std::strcmp(id->GetDomain(), domain ? domain : ""))
      return id;
  return nullptr;
}

// Each base registers itself on first use, after its parent.
#define QRV_ATTRIBUTE_IDENTITY(Class, TypeName, Domain, ParentId)                               \
  namespace {                                                                                   \
  QRVKBWAttrId Class##Id;                                                                       \
  QRVKBWAttributeDef Class##Definition;                                                         \
  }                                                                                             \
  short Class::QRVKBWAttrIdSecureInit() {                                                       \
    return Class##Id.SecureInit(TypeName, Domain, ParentId, 1, nullptr, 0, &Class##Definition); \
  }                                                                                             \
  const QRVKBWAttrId& Class::GetId() {                                                          \
    static const short registered = QRVKBWAttrIdSecureInit();                                   \
    (void)registered;                                                                           \
    return Class##Id;                                                                           \
  }

// The parent's GetId() is evaluated as an argument, so it has finished before SecureInit starts: a
// first request for QRVZLPFaceLink registers QRVKBWAttribute, then QRVKBWStreamAttribute, then
// itself.
QRV_ATTRIBUTE_IDENTITY(QRVKBWAttribute, "QRVKBWAttribute", "", nullptr)
QRV_ATTRIBUTE_IDENTITY(QRVKBWStreamAttribute, "QRVKBWStreamAttribute", "", &QRVKBWAttribute::GetId())
QRV_ATTRIBUTE_IDENTITY(QRVZLPAttribute, "QRVZLPAttribute", "ZLPAttribute", &QRVKBWStreamAttribute::GetId())
QRV_ATTRIBUTE_IDENTITY(QRVZLPFaceLink, "QRVZLPFaceLink", "ZLPAttribute", &QRVKBWStreamAttribute::GetId())
QRV_ATTRIBUTE_IDENTITY(QRVZLPFaceQualityAttribute, "QRVZLPFaceQualityAttribute", "ZLPAttribute",
                       &QRVKBWStreamAttribute::GetId())

const QRVKBWAttributeDef* QRVKBWAttribute::GetAttributeDef() const {
  // Called for its effect: the definition is filled only by the registration, so it must run
  // before the address is handed out.
  GetId();
  return &QRVKBWAttributeDefinition;
}
const QRVKBWAttributeDef* QRVKBWStreamAttribute::GetAttributeDef() const {
  GetId();
  return &QRVKBWStreamAttributeDefinition;
}
const QRVKBWAttributeDef* QRVZLPAttribute::GetAttributeDef() const {
  GetId();
  return &QRVZLPAttributeDefinition;
}
const QRVKBWAttributeDef* QRVZLPFaceLink::GetAttributeDef() const {
  GetId();
  return &QRVZLPFaceLinkDefinition;
}
const QRVKBWAttributeDef* QRVZLPFaceQualityAttribute::GetAttributeDef() const {
  GetId();
  return &QRVZLPFaceQualityAttributeDefinition;
}

QRVKBWAttribute::~QRVKBWAttribute() = default;

// Compares the class only, not the content. An attribute of a derived class does not match one of
// its base, and null gives 0.
int QRVKBWAttribute::Compare(const QRVKBWAttribute* other) const {
  return other && &other->GetKBWAttrId() == &GetKBWAttrId();
}

ULONG QRVKBWAttribute::AddRef() { return ++_references; }

ULONG QRVKBWAttribute::Release() {
  // The result is taken before DeleteWhenUnused, which may destroy this object. A count already at
  // zero stays there instead of wrapping round.
  const ULONG left = _references ? --_references : 0;
  DeleteWhenUnused();
  return left;
}

void QRVKBWAttribute::RemoveHolder() {
  if (_holders > 0) --_holders;
  DeleteWhenUnused();
}

// The object must come from new, and neither Release nor RemoveHolder may touch a member after
// this call.
void QRVKBWAttribute::DeleteWhenUnused() {
  if (_holders == 0 && _references == 0) delete this;
}

QRVKBWStreamAttribute::~QRVKBWStreamAttribute() = default;

HRESULT QRVKBWStreamAttribute::AddLink(QRVGeometry* object) {
  if (!object) return E_INVALIDARG;
  if (!_links.Contains(object)) _links.Append(object);
  return S_OK;
}

HRESULT QRVKBWStreamAttribute::RemoveLink(QRVGeometry* object) {
  return _links.RemoveValue(object) ? S_OK : E_FAIL;
}

void QRVKBWStreamAttribute::DropDeadReferences() {
  // Each link is dereferenced to ask whether it is null, so this must run while the dead objects'
  // memory is still there.
  std::erase_if(_links.Std(), [](QRVGeometry* link) { return link->IsNull(); });
}

HRESULT QRVZLPFaceLink::SetFaceLink(QRVFace* face) {
  _face = face;
  return S_OK;
}

void QRVZLPFaceLink::DropDeadReferences() {
  // The face is held apart from the base's links, so the base call does not cover it.
  QRVKBWStreamAttribute::DropDeadReferences();
  if (_face && _face->IsNull()) _face = nullptr;
}
