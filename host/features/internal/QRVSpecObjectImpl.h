// The one class behind every object of the feature modeler. Its late type is its start-up type, so
// that dictionary bindings on a start-up type serve every type derived from it; the knowledge and
// sketch layers derive from it for their own objects.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVBuildRecorder.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMechanicalSets.h"

class QRVFeatureContainer;
class QRVSpecObjectImpl;
using QRVSpecRef = QRVHandle<QRVSpecObjectImpl>;

// A held reference on a feature.
QRVSpecRef QRVHold(QRVSpecObjectImpl* feature);
// Whether the object answers the interface, asked without taking a reference.
bool QRVAnswers(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId);
bool QRVAnswers(QRVBaseUnknown* object, const char* interfaceName);
// The feature behind any of its interfaces or extensions, or null.
QRVSpecObjectImpl* QRVSpecOf(QRVBaseUnknown* object);

class QRVSpecAttrKeyImpl final : public virtual QRVISpecAttrKey {
  QRV_CLASS(QRVSpecAttrKeyImpl, QRVBaseUnknown)
 public:
  // One key per name and type in the process.
  static QRVISpecAttrKey_var Intern(const std::string& name, QRVSpecAttrType type);
  QRVSpecAttrKeyImpl(std::string name, QRVSpecAttrType type) : _name(std::move(name)), _type(type) {}
  const char* GetName() const override { return _name.c_str(); }
  QRVSpecAttrType GetType() const override { return _type; }

 private:
  std::string _name;
  QRVSpecAttrType _type;
};

// One attribute of one instance.
struct QRVSpecSlot {
  QRVISpecAttrKey_var key;
  std::string name;
  QRVSpecAttrType type;
  int quality;
  bool valued = false;
  double real = 0;
  int integer = 0;
  QRVBaseUnknown_var object;
  std::vector<QRVBaseUnknown_var> list;
  // A list of integers keeps its entries here instead.
  QRVSpecAttrType elementType = tk_specobject;
  std::vector<int> integers;
  // The attribute that this one reads through to.
  QRVBaseUnknown_var linkOwner;
  std::string linkName;
  // The last write of the value or the link, whatever the quality: an attribute that links here reads it.
  std::uint64_t written = 0;
};

class QRV_EXPORT QRVSpecObjectImpl : public virtual QRVISpecObject,
                                     public virtual QRVISpecAttrAccess,
                                     public virtual QRVIDescendants,
                                     public virtual QRVINewDescendants,
                                     public virtual LifeCycleObject,
                                     public virtual QRVIAlias,
                                     public virtual QRVIUpdateError,
                                     public virtual QRVIOsmExtendable,
                                     public virtual QRVIMmiMechanicalFeature,
                                     public virtual QRVFeatureVisualization,
                                     public virtual QRVIZLPMechanicalFeature,
                                     public virtual QRVIPrtProceduralView,
                                     public virtual QRVINavigateFilter {
  QRV_CLASS(QRVSpecObjectImpl, QRVBaseUnknown)
 public:
  // What a layer above does when a feature is deleted, before the references to it are dropped.
  using DeletionHook = std::function<void(QRVSpecObjectImpl& doomed)>;
  static void AddDeletionHook(DeletionHook hook);

  // Makes the object of a start-up type: the class registered for the nearest type along its chain.
  using Maker = std::function<QRVSpecObjectImpl*(QRVMetaClass* type, QRVFeatureContainer* container)>;
  static void RegisterMaker(const char* type, Maker maker);
  static QRVSpecRef Make(QRVMetaClass* type, QRVFeatureContainer* container);

  QRVSpecObjectImpl(QRVMetaClass* type, QRVFeatureContainer* container);
  ~QRVSpecObjectImpl() override;
  QRVMetaClass* GetLateType() const override { return _type; }

  // QRVISpecObject
  QRVISpecObject_var GetFather() override;
  QRVIContainer_var GetFeatContainer() override;
  const char* GetType() override { return _type->ClassName(); }
  int IsSubTypeOf(const char* typeName) override { return typeName && _type->IsAKindOf(typeName); }
  const char* GetDisplayName() override { return _alias.c_str(); }
  QRVISpecObject_var Instanciate(const char* name, QRVIContainer* container, int = 0) override;
  HRESULT Update() override;
  int IsUpToDate() override;
  void SetUpToDate(int upToDate) override;
  void Remove(QRVBaseUnknown* child, int = 0) override;

  // QRVISpecAttrAccess
  QRVISpecAttrKey_var GetAttrKey(const char* name) override;
  QRVList<QRVISpecAttrKey_var> ListAttrKeys() override;
  QRVSpecAttrState GetAttrState(const QRVISpecAttrKey* key) override;
  int GetQuality(const QRVISpecAttrKey* key) override;
  void SetQuality(const QRVISpecAttrKey* key, int quality) override;
  QRVISpecAttrKey_var AddAttribute(const char* name, QRVSpecAttrType type, int quality) override;
  QRVISpecAttrKey_var AddListAttribute(const char* name, QRVSpecAttrType elementType, int quality) override;
  void RemoveAttribute(const QRVISpecAttrKey* key) override;
  double GetDouble(const QRVISpecAttrKey* key, int position = 0) override;
  int GetInteger(const QRVISpecAttrKey* key, int position = 0) override;
  int GetBoolean(const QRVISpecAttrKey* key, int position = 0) override;
  QRVISpecObject_var GetSpecObject(const QRVISpecAttrKey* key, int position = 0) override;
  QRVListValQRVISpecObject_var GetList(const QRVISpecAttrKey* key) override;
  int GetListSize(const QRVISpecAttrKey* key) override;
  int GetListElementType(const QRVISpecAttrKey* key) override;
  QRVRawCollint GetIntegerList(const QRVISpecAttrKey* key) override;
  void SetIntegerList(const QRVISpecAttrKey* key, const QRVRawCollint& values) override;
  void SetDouble(const QRVISpecAttrKey* key, double value, int position = 0) override;
  void SetInteger(const QRVISpecAttrKey* key, int value, int position = 0) override;
  void SetBoolean(const QRVISpecAttrKey* key, int value, int position = 0) override;
  void SetSpecObject(const QRVISpecAttrKey* key, QRVBaseUnknown* value, int position = 0) override;
  void RemoveAt(const QRVISpecAttrKey* key, int position) override;
  void RemoveValue(const QRVISpecAttrKey* key, QRVBaseUnknown* value) override;
  void UnsetAttributeValue(const QRVISpecAttrKey* key) override;
  void SetLink(const QRVISpecAttrKey* key, QRVISpecAttrAccess* other, const QRVISpecAttrKey* otherKey,
               int = 0) override;
  QRVISpecAttrAccess* ResolveLink(const QRVISpecAttrKey* key, QRVISpecAttrKey_var* finalKey) override;
  using QRVISpecAttrAccess::GetAttrState;
  using QRVISpecAttrAccess::GetDouble;
  using QRVISpecAttrAccess::GetInteger;
  using QRVISpecAttrAccess::GetSpecObject;

  // QRVIDescendantsCommon
  void AddChild(QRVBaseUnknown* child) override;
  void AddChild(QRVBaseUnknown* child, int position) override;
  void RemoveChild(QRVBaseUnknown* child) override;
  int IsChild(QRVBaseUnknown* object) override;
  int GetPosition(QRVBaseUnknown* child) override;
  QRVListValQRVISpecObject_var GetDirectChildren(const char* interfaceName = nullptr) override;
  QRVListValQRVISpecObject_var GetAllChildren(const char* interfaceName = nullptr) override;

  // LifeCycleObject
  void remove(int = 0) override;
  int IsDeleted() override { return _deleted; }

  // QRVIAlias
  QRVUnicodeString GetAlias() override { return _alias; }
  void SetAlias(const QRVUnicodeString& name) override { _alias = name.Std(); }

  // QRVIUpdateError
  void SetUpdateError(QRVMfErrUpdate* error) override { _updateError = error; }
  QRVMfErrUpdate_var GetUpdateError() override { return _updateError; }
  void UnsetUpdateError() override { _updateError = nullptr; }

  // QRVIOsmExtendable
  QRVListValQRVISpecObject_var ListExtensions() override;
  QRVISpecObject_var QueryExtension(const char* extensionType) override;

  // QRVIMechanicalFeature, QRVIZLPMechanicalFeature
  QRVISpecObject_var GetPart() override;
  QRVISpecObject_var GetHolder() override { return GetFather(); }
  QRVISpecObject_var GetNextSibling() override;
  QRVISpecObject_var GetPreviousSibling() override;
  void MoveTo(QRVISpecObject* holder) override;
  QRVISpecObject_var GetBody() override;
  // QRVIMmiMechanicalFeature
  QRVISpecObject_var GetMechanicalPart() override { return GetPart(); }
  QRVISpecObject_var GetMechanicalFather() override { return GetHolder(); }
  HRESULT ChangeMechanicalFather(QRVIMmiMechanicalFeature* father) override;
  QRVIPrtContainer_var GetPrtContainer() override;

  // Deactivation; QRVIMechanicalProperties answers for it on sheet features.
  void SetInactive(bool inactive);
  int IsInactive() const { return _inactive; }
  // Whether it is marked as a datum (QRVGmoDatumServices).
  void SetDatum(bool datum) { _datum = datum; }
  bool IsDatum() const { return _datum; }

  // QRVIPrtProceduralView
  HRESULT InsertAfter(QRVISpecObject* place) override;
  HRESULT Extract() override;

  // For the host's own sources.
  QRVFeatureContainer* Container() const { return _container; }
  void ForgetContainer() { _container = nullptr; }
  QRVSpecObjectImpl* Father() const { return _father; }
  const std::vector<QRVSpecRef>& Children() const { return _children; }
  const std::vector<QRVSpecRef>& Extensions() const { return _extensions; }
  // An extension's feature; null for any other object.
  QRVSpecObjectImpl* ExtendedFeature() const { return _extended; }
  // The node of the update: an extension counts as its feature.
  QRVSpecObjectImpl* Node() { return _extended ? _extended : this; }
  int Number() const { return _number; }
  bool IsBody() const;
  std::vector<QRVSpecSlot>& Slots() { return _slots; }
  QRVSpecSlot* FindSlot(std::string_view name);
  // The slot at the end of the chain of links, or null.
  QRVSpecSlot* ResolvedSlot(std::string_view name);
  // The last write of a slot that the attribute's chain of links reaches beyond its own; 0 for none.
  std::uint64_t LinkedWrite(std::string_view name);
  // Links the attribute to another feature's attribute; nothing when it is linked there already.
  void LinkAttribute(std::string_view name, QRVSpecObjectImpl* other, std::string_view otherName);
  // Adds an extension of that type, with its two storages.
  QRVSpecRef AddExtensionOfType(QRVMetaClass* extensionType);
  // The view of an extension, from its type; null for any other object.
  const char* ExtensionView() const;
  const std::string& CreationView() const { return _creationView; }
  // Drops every reference this object holds on another one, in attributes and links.
  void DropReference(QRVSpecObjectImpl* doomed);
  // Unsets everything, empties the children and drops the extensions.
  void Clear();

  // The update's bookkeeping, on the node.
  struct UpdateState {
    std::uint64_t changed = 1;  // last edit of an input
    std::uint64_t updated = 0;  // end of the last successful update; 0 for never
    bool building = false;
    bool updatingInputs = false;
    QRVBuildRecords records;
    std::shared_ptr<QRVBuildRecord> failedRecord;
  };
  UpdateState& State() { return Node()->_state; }
  // Records an edit of an input: the node is out of date, and so is everything that depends on it.
  void MarkChanged();
  // Records a write of the slot: an edit when it is an input, and in any case a change of what the
  // attributes linked to it read.
  void MarkWritten(QRVSpecSlot& slot);
  // Records a change of the children, which puts nothing out of date but the subtree's stamp.
  void TouchSubtree();
  // Changes of the subtree, for the dependency of sheet features on the part's parameters.
  std::uint64_t SubtreeChanged() const { return _subtreeChanged; }

  // Hooks for derived classes.
  // Further features that this one depends on, besides its input attributes.
  virtual void AddDependencies(std::vector<QRVSpecObjectImpl*>&) {}
  // Takes over the state that a derived class keeps outside attributes, when it is pasted as a copy.
  virtual void CopyStateFrom(const QRVSpecObjectImpl& original) {
    _creationView = original._creationView;
    _inactive = original._inactive;
  }
  // After a paste has made every copy and copied their attributes and children, on each copy: the copy of
  // an object of the pasted set, or null for an object outside it.
  using CopyOf = std::function<QRVSpecObjectImpl*(const QRVSpecObjectImpl*)>;
  virtual void OnPasted(const QRVSpecObjectImpl& /*original*/, const CopyOf& /*copyOf*/) {}
  // Called when the object loses its father by a removal, and just before it is deleted.
  virtual void OnDetached() {}
  virtual void OnDeleted() {}

 private:
  void WriteSlot(const QRVISpecAttrKey* key, const std::function<bool(QRVSpecSlot&)>& write);
  QRVSpecSlot* ReadSlot(const QRVISpecAttrKey* key);
  void DetachChild(QRVSpecObjectImpl* child);

  QRVMetaClass* _type;
  QRVFeatureContainer* _container;
  int _number = 0;
  std::string _alias;
  std::string _creationView;
  bool _deleted = false;
  bool _inactive = false;
  bool _datum = false;
  QRVSpecObjectImpl* _father = nullptr;
  QRVSpecObjectImpl* _extended = nullptr;
  std::vector<QRVSpecRef> _children;
  std::vector<QRVSpecRef> _extensions;
  std::vector<QRVSpecSlot> _slots;
  QRVMfErrUpdate_var _updateError;
  UpdateState _state;
  std::uint64_t _subtreeChanged = 0;
};

// Makes C the class of the start-up type and of the types derived from it.
template <std::derived_from<QRVSpecObjectImpl> C>
void QRVRegisterFeatureClass(const char* type) {
  QRVSpecObjectImpl::RegisterMaker(type, [](QRVMetaClass* lateType, QRVFeatureContainer* container) {
    return static_cast<QRVSpecObjectImpl*>(new C(lateType, container));
  });
}

// Wires the chain of a body's sheet features: in each view, the input of each is the previous one's
// result; the first one of a generative tool takes the input of the generative feature.
void QRVWireChain(QRVSpecObjectImpl* body);

// The storages of one view of a sheet feature, from its extension of that view.
struct QRVViewStorages {
  QRVSpecObjectImpl* input = nullptr;
  QRVSpecObjectImpl* shape = nullptr;
  QRVSpecObjectImpl* result = nullptr;
};
QRVViewStorages QRVStoragesOf(QRVSpecObjectImpl* extension);
QRVSpecObjectImpl* QRVExtensionIn(QRVSpecObjectImpl* feature, const char* viewName);
// The extension built first: the one whose view attribute has quality 2, else that of the creation view.
QRVSpecObjectImpl* QRVMasterExtension(QRVSpecObjectImpl* feature);

// The bare type name of a start-up name such as "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`".
std::string QRVStartUpTypeName(std::string_view name);
