/*
 * Keeps the features of one container: it makes them from declared start-up types, numbers them,
 * remembers the part, main body and current feature, and collects build failures. The number table
 * holds plain pointers, so it does not keep a feature alive; handles elsewhere do that. Close
 * therefore clears objects through a held snapshot, and the destructor then tells those still
 * listed that their container is gone. The free functions at the end reach the same container from
 * an interface pointer.
 */
#include "QRVFeatureContainer.h"

#include <cstring>

#include "QRVDictionary.h"
#include "QRVIMfViewManager.h"

namespace {

// The catalogues that this system ships. Every type is found whichever is opened.
constexpr const char* shippedCatalogues[] = {
    "QRVSmNewCatalogueStartUps.feat", "QRVSmNewCatalogueExtensions.feat", "QRVSheetMetalStartUps.feat"};

class QRVCatalog : public virtual QRVICatalog, public virtual QRVIAlias {
  QRV_CLASS(QRVCatalog, QRVBaseUnknown)
 public:
  explicit QRVCatalog(std::string name) : _name(std::move(name)) {}
  const char* GetCatalogName() override { return _name.c_str(); }
  QRVUnicodeString GetAlias() override { return QRVUnicodeString(_name); }
  void SetAlias(const QRVUnicodeString& name) override { _name = name.Std(); }
  // Every type is found whichever is opened.
  HRESULT GetContentCount(int& count) override {
    count = QRVStartUpTable::Count();
    return S_OK;
  }
  QRVISpecObject_var FindStartUp(const char*, const char* type, const char*,
                                 QRVIContainer* container) override {
    // Start-ups are made in the caller's container if it is a feature container, and otherwise in
    // the shared volatile one. The two unnamed strings play no part in the search.
    QRVFeatureContainer* target = QRVFeatureContainer::From(container);
    if (!target) target = &QRVFeatureContainer::Volatile();
    return QRVISpecObject_var(target->StartUp(type));
  }

 private:
  std::string _name;
};

}  // namespace

// Installing a geometry factory here also creates the build recorder tied to it, so a new
// container has both.
QRVFeatureContainer::QRVFeatureContainer() { SetGeometricContainer(QRVMake<QRVGeoFactory>()); }

QRVFeatureContainer::~QRVFeatureContainer() {
  Close();
  // Objects held from outside can outlive the container, so those still in the table must drop
  // their link to it.
  for (const auto& [number, object] : _objects) object->ForgetContainer();
}

QRVMetaClass* QRVFeatureContainer::GetLateType() const {
  static QRVMetaClass* const type = QRVMetaClass::Declare("QRVFeatCont", MetaObject());
  return type;
}

QRVFeatureContainer& QRVFeatureContainer::Volatile() {
  // Allocated once and not deleted, so it stays usable while other static objects are destroyed at
  // exit.
  static QRVFeatureContainer& container = *new QRVFeatureContainer;
  return container;
}

QRVFeatureContainer* QRVFeatureContainer::From(QRVBaseUnknown* object) {
  // The cast is made on the implementation, so an interface or an extension of a container leads
  // back to it. Null and other objects give null.
  return object ? dynamic_cast<QRVFeatureContainer*>(object->GetImpl()) : nullptr;
}

QRVIContainer_var QRVCreateFeatureContainer(int withPart) {
  QRVHandle<QRVFeatureContainer> container;
  container.Adopt(new QRVFeatureContainer);
  if (withPart) container->MakePart();
  container->MakeDocument();
  return QRVIContainer_var(container.Get());
}

void QRVFeatureContainer::MakeDocument() {
  _ownDocument = QRVMake<QRVDocument>(this);
  _document = _ownDocument.Get();
}

void QRVFeatureContainer::Close() {
  // Clearing one object can release others, and Unregister then changes the table. The snapshot
  // holds a reference to each object so that the walk stays valid.
  const auto objects = AllObjects();
  for (const QRVSpecRef& object : objects) object->Clear();
  _startUps.clear();
  _current = nullptr;
  _mainBody = nullptr;
  _defaultValues = nullptr;
  _part = nullptr;
  _failures.clear();
  if (_ownDocument) _ownDocument->Close();
}

void QRVFeatureContainer::MakePart() {
  _part = Instantiate("MechanicalPart", "Part");
  _mainBody = Instantiate("MechanicalTool", "PartBody");
  _part->AddChild(_mainBody.Get());
  _current = _mainBody;
}

QRVISpecObject_var QRVFeatureContainer::GetPart() { return QRVISpecObject_var(_part.Get()); }

QRVSpecObjectImpl* QRVFeatureContainer::DefaultValues() {
  // Made on first request and kept until Close. If the type is not declared, the result is null
  // and the next call tries again.
  if (!_defaultValues) _defaultValues = Instantiate("QRVSm_DefaultValues", "DefaultValues");
  return _defaultValues.Get();
}

QRVSpecObjectImpl* QRVFeatureContainer::SheetMetalParameters() const {
  if (!_part) return nullptr;
  // Only direct children of the part are searched, and the first match is returned.
  for (const QRVSpecRef& child : _part->Children())
    if (child->IsSubTypeOf("QRVSheetMetalRootParameters")) return child.Get();
  return nullptr;
}

QRVICatalog_var QRVFeatureContainer::OpenCatalog(const char* fileName) {
  if (!fileName) return nullptr;
  for (const char* shipped : shippedCatalogues)
    if (std::strcmp(fileName, shipped) == 0) return QRVMake<QRVCatalog>(std::string(shipped));
  return nullptr;
}

QRVSpecRef QRVFeatureContainer::Instantiate(const char* type, const char* name) {
  if (!type || !QRVStartUpTable::Find(type)) return nullptr;
  const QRVSpecRef made = QRVSpecObjectImpl::Make(QRVMetaClass::Find(type), this);
  if (name && *name) made->SetAlias(name);
  return made;
}

QRVSpecObjectImpl* QRVFeatureContainer::StartUp(const char* type) {
  if (!type || !QRVStartUpTable::Find(type)) return nullptr;
  // One start-up is made for a type on first request, with the type as its alias, and later calls
  // share it.
  auto& startUp = _startUps[type];
  if (!startUp) startUp = Instantiate(type, type);
  return startUp.Get();
}

int QRVFeatureContainer::Register(QRVSpecObjectImpl* object) {
  // The counter only goes up here, so a number freed by Unregister is not handed out again.
  _objects.emplace(++_lastNumber, object);
  return _lastNumber;
}

void QRVFeatureContainer::Unregister(QRVSpecObjectImpl* object) { _objects.erase(object->Number()); }

QRVSpecObjectImpl* QRVFeatureContainer::Find(int number) const {
  const auto found = _objects.find(number);
  return found == _objects.end() ? nullptr : found->second;
}

std::vector<QRVSpecRef> QRVFeatureContainer::AllObjects() const {
  std::vector<QRVSpecRef> objects;
  objects.reserve(_objects.size());
  // An object listed without references is still being made or already being destroyed. Taking and
  // dropping a handle on it could destroy it at the wrong moment, so it is left out.
  for (const auto& [number, object] : _objects)
    if (object->ReferenceCount() > 0) objects.push_back(QRVHold(object));
  return objects;
}

std::string QRVFeatureContainer::NewAlias(const char* type) {
  // Each type has its own count, starting at 1: two calls for "Wall" give "Wall.1" and "Wall.2",
  // and a first call for another type starts again at ".1".
  return std::string(type) + "." + std::to_string(++_aliasCounts[type]);
}

// A type can fix its creation view as folded or flat. Otherwise the current view decides, with the
// folded view as fallback when none is set.
std::string QRVFeatureContainer::CreationViewFor(const char* type) const {
  switch (QRVStartUpTable::CreationViewOf(type)) {
    case QRVCreationView::Folded:
      return QRVFoldedView;
    case QRVCreationView::Flat:
      return QRVFlatView;
    case QRVCreationView::FromPart:
      break;
  }
  return _views.current.empty() ? QRVFoldedView : _views.current;
}

void QRVFeatureContainer::AddFailure(QRVBaseUnknown* feature, const QRVUnicodeString& text) {
  // Without a feature, the failure is put down to the object being built. It is stored against
  // that object's Node, and RemoveFailures makes the same reduction, so both sides compare the
  // same object.
  QRVSpecObjectImpl* owner = feature ? QRVSpecOf(feature) : BeingBuilt();
  _failures.push_back({QRVHold(owner ? owner->Node() : nullptr), text});
}

void QRVFeatureContainer::RemoveFailures(QRVBaseUnknown* feature) {
  QRVSpecObjectImpl* owner = QRVSpecOf(feature);
  if (owner) owner = owner->Node();
  std::erase_if(_failures, [&](const Failure& failure) { return failure.feature.Get() == owner; });
}

QRVISpecObject_var QRVFeatureContainer::GetFailureFeature(int position) {
  // Positions count from 1. With two failures, position 2 reads index 1, while 0 and 3 give null.
  if (position < 1 || position > GetFailureCount()) return nullptr;
  return QRVISpecObject_var(_failures[position - 1].feature.Get());
}

QRVUnicodeString QRVFeatureContainer::GetFailureText(int position) {
  if (position < 1 || position > GetFailureCount()) return {};
  return _failures[position - 1].text;
}

void QRVSetBuildRecorder(QRVIContainer* container, std::unique_ptr<QRVIBuildRecorder> recorder) {
  if (QRVFeatureContainer* target = QRVFeatureContainer::From(container))
    target->SetRecorder(std::move(recorder));
}

int QRVMfGetDiezele(QRVBaseUnknown* feature) {
  const QRVSpecObjectImpl* object = QRVSpecOf(feature);
  return object ? object->Number() : 0;
}

// Numbers are counted separately in each container, so one from QRVMfGetDiezele is meaningful only
// with the container it came from.
QRVISpecObject_var QRVMfFindSpecObject(QRVIContainer* container, int number) {
  QRVFeatureContainer* target = QRVFeatureContainer::From(container);
  return target ? QRVISpecObject_var(target->Find(number)) : QRVISpecObject_var();
}
