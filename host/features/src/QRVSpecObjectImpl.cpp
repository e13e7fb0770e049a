#include "QRVSpecObjectImpl.h"

#include <cstring>
#include <map>

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVStartUps.h"

namespace {

std::map<std::string, QRVSpecObjectImpl::Maker, std::less<>>& Makers() {
  static std::map<std::string, QRVSpecObjectImpl::Maker, std::less<>> makers;
  return makers;
}

// The types that hold a history of features.
constexpr const char* bodyTypes[] = {"MechanicalTool", "HybridBody", "ZLP_NewGenTool"};

// Children are filtered by this interface's name, which is known only once its identifier is made.
[[maybe_unused]] const QRVInterfaceId& navigateFilter = QRVINavigateFilter::ClassId();

}  // namespace

QRVSpecRef QRVHold(QRVSpecObjectImpl* feature) {
  QRVSpecRef held;
  if (feature) {
    feature->AddRef();
    held.Adopt(feature);
  }
  return held;
}

bool QRVAnswers(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId) {
  return object && interfaceId.CastFrom(QRVDictionary::Answer(object->GetImpl(), interfaceId));
}

bool QRVAnswers(QRVBaseUnknown* object, const char* interfaceName) {
  const QRVInterfaceId* interfaceId = interfaceName ? QRVInterfaceId::Find(interfaceName) : nullptr;
  return interfaceId && QRVAnswers(object, *interfaceId);
}

QRVSpecObjectImpl* QRVSpecOf(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVSpecObjectImpl*>(object->GetImpl()) : nullptr;
}

std::string QRVStartUpTypeName(std::string_view name) {
  const auto at = name.find('@');
  std::string_view type = name.substr(0, at);
  while (!type.empty() && type.front() == '`') type.remove_prefix(1);
  while (!type.empty() && type.back() == '`') type.remove_suffix(1);
  return std::string(type);
}

void QRVSpecObjectImpl::RegisterMaker(const char* type, Maker maker) { Makers()[type] = std::move(maker); }

QRVSpecRef QRVSpecObjectImpl::Make(QRVMetaClass* type, QRVFeatureContainer* container) {
  for (const QRVMetaClass* t = type; t; t = t->Parent())
    if (const auto found = Makers().find(t->Name()); found != Makers().end()) {
      QRVSpecRef made;
      made.Adopt(found->second(type, container));
      return made;
    }
  QRVSpecRef made;
  made.Adopt(new QRVSpecObjectImpl(type, container));
  return made;
}

QRVSpecObjectImpl::QRVSpecObjectImpl(QRVMetaClass* type, QRVFeatureContainer* container)
    : _type(type), _container(container) {
  for (const QRVStartUpAttribute& attribute : QRVStartUpTable::AttributesOf(type->ClassName())) {
    if (attribute.type == tk_list)
      AddListAttribute(attribute.name, attribute.elementType, attribute.quality);
    else
      AddAttribute(attribute.name, attribute.type, attribute.quality);
  }
  if (_container) {
    _number = _container->Register(this);
    _alias = _container->NewAlias(type->ClassName());
    _creationView = _container->CreationViewFor(type->ClassName());
    _state.changed = _container->Tick();
  }
}

// A deleted object left its container when it was removed; whoever still holds it (an update error that
// names it, say) may release it after the container is gone.
QRVSpecObjectImpl::~QRVSpecObjectImpl() {
  if (_container && !_deleted) _container->Unregister(this);
  for (const QRVSpecRef& child : _children)
    if (child->_father == this) child->_father = nullptr;
  for (const QRVSpecRef& extension : _extensions) extension->_extended = nullptr;
}

QRVISpecObject_var QRVSpecObjectImpl::GetFather() { return QRVISpecObject_var(_father); }

QRVIContainer_var QRVSpecObjectImpl::GetFeatContainer() { return QRVIContainer_var(_container); }

QRVISpecObject_var QRVSpecObjectImpl::Instanciate(const char* name, QRVIContainer* container, int) {
  QRVFeatureContainer* target = QRVFeatureContainer::From(container);
  if (!target) target = _container ? _container : &QRVFeatureContainer::Volatile();
  const QRVSpecRef made = QRVSpecObjectImpl::Make(_type, target);
  if (name && *name) made->_alias = name;
  return QRVISpecObject_var(made.Get());
}

bool QRVSpecObjectImpl::IsBody() const {
  for (const char* type : bodyTypes)
    if (_type->IsAKindOf(type)) return true;
  return false;
}

QRVISpecObject_var QRVSpecObjectImpl::GetPart() {
  return _container ? _container->GetPart() : QRVISpecObject_var();
}

QRVISpecObject_var QRVSpecObjectImpl::GetNextSibling() {
  if (!_father) return nullptr;
  const auto& siblings = _father->_children;
  for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
    if (siblings[i].Get() == this) return QRVISpecObject_var(siblings[i + 1].Get());
  return nullptr;
}

QRVISpecObject_var QRVSpecObjectImpl::GetPreviousSibling() {
  if (!_father) return nullptr;
  const auto& siblings = _father->_children;
  for (std::size_t i = 1; i < siblings.size(); ++i)
    if (siblings[i].Get() == this) return QRVISpecObject_var(siblings[i - 1].Get());
  return nullptr;
}

QRVISpecObject_var QRVSpecObjectImpl::GetBody() {
  for (QRVSpecObjectImpl* holder = _father; holder; holder = holder->_father)
    if (holder->IsBody()) return QRVISpecObject_var(holder);
  return nullptr;
}

void QRVSpecObjectImpl::SetInactive(bool inactive) {
  if (_inactive == inactive) return;
  _inactive = inactive;
  MarkChanged();
}

void QRVSpecObjectImpl::MarkChanged() {
  if (!_container) return;
  const std::uint64_t now = _container->Tick();
  Node()->_state.changed = now;
  for (QRVSpecObjectImpl* holder = this; holder; holder = holder->_father) holder->_subtreeChanged = now;
}

void QRVSpecObjectImpl::TouchSubtree() {
  if (!_container) return;
  const std::uint64_t now = _container->Tick();
  for (QRVSpecObjectImpl* holder = this; holder; holder = holder->_father) holder->_subtreeChanged = now;
}

void QRVSpecObjectImpl::SetUpToDate(int upToDate) {
  if (!_container) return;
  if (upToDate)
    State().updated = _container->Tick();
  else
    MarkChanged();
}

QRVListValQRVISpecObject_var QRVSpecObjectImpl::ListExtensions() {
  QRVListValQRVISpecObject_var extensions;
  for (const QRVSpecRef& extension : _extensions) extensions.Append(QRVISpecObject_var(extension.Get()));
  return extensions;
}

QRVISpecObject_var QRVSpecObjectImpl::QueryExtension(const char* extensionType) {
  for (const QRVSpecRef& extension : _extensions)
    if (extensionType && extension->_type->Name() == std::string_view(extensionType))
      return QRVISpecObject_var(extension.Get());
  return nullptr;
}

const char* QRVSpecObjectImpl::ExtensionView() const {
  if (_type->IsAKindOf("ZLP_BaseExtensionFD")) return QRVFoldedView;
  if (_type->IsAKindOf("ZLP_BaseExtensionFP")) return QRVFlatView;
  return nullptr;
}

namespace {

// The storage attributes of an extension in its view.
struct StorageNames {
  const char* input;
  const char* shape;
  const char* result;
};

StorageNames StorageNamesOf(const char* view) {
  if (std::strcmp(view, QRVFoldedView) == 0)
    return {"ZLP_ExtensionFD_AttribShapeIn", "ZLP_ExtensionFD_AttribShapeNeutre",
            "ZLP_ExtensionFD_AttribShapeOut"};
  return {"ZLP_ExtensionFP_AttribShapeIn", "ZLP_ExtensionFP_AttribShapeNeutre",
          "ZLP_ExtensionFP_AttribShapeOut"};
}

}  // namespace

QRVSpecRef QRVSpecObjectImpl::AddExtensionOfType(QRVMetaClass* extensionType) {
  if (!extensionType) return nullptr;
  if (QRVSpecObjectImpl* present = QRVSpecOf(QueryExtension(extensionType->ClassName())))
    return QRVHold(present);
  const QRVSpecRef extension = Make(extensionType, _container);
  extension->_father = this;
  extension->_extended = this;
  _extensions.push_back(extension);
  if (const char* view = extension->ExtensionView()) {
    const StorageNames names = StorageNamesOf(view);
    for (const char* storage : {names.shape, names.result}) {
      const QRVSpecRef made = _container->Instantiate("QRVZLP_FeatForTopoStorage", nullptr);
      made->_father = this;
      extension->SetSpecObject(extension->GetAttrKey(storage), made.Get());
    }
  }
  return extension;
}

QRVSpecSlot* QRVSpecObjectImpl::FindSlot(std::string_view name) {
  for (QRVSpecSlot& slot : _slots)
    if (slot.name == name) return &slot;
  return nullptr;
}

void QRVSpecObjectImpl::Clear() {
  for (QRVSpecSlot& slot : _slots) {
    slot.valued = false;
    slot.object = nullptr;
    slot.list.clear();
    slot.linkOwner = nullptr;
  }
  const auto children = std::move(_children);
  for (const QRVSpecRef& child : children) child->_father = nullptr;
  const auto extensions = std::move(_extensions);
  for (const QRVSpecRef& extension : extensions) {
    extension->Clear();
    extension->_extended = nullptr;
    extension->_father = nullptr;
  }
  _state.records.clear();
  _state.failedRecord.reset();
  _updateError = nullptr;
  DestroyExtensions();
}
