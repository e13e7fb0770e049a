// Storage of a feature's maps: each map object's holder body is the scope body of one handle feature,
// listed under the feature's transformations (associated) or deformations (aggregated); the graph has
// a handle of its own.
#include "QRVEZLPTransformation.h"

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVNaming.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// These names are the attributes through which maps are stored, read and unset, so all three must
// agree on them; a changed name would no longer reach the maps already stored under the old one.
constexpr const char* TransformationsKey = "Transformations";
constexpr const char* DeformationsKey = "Deformations";
constexpr const char* UnfoldGraphKey = "UnfoldGraph";
constexpr const char* TransformationHandleType = "ZLP_TransformationHandle";
constexpr const char* UnfoldGraphHandleType = "ZLP_UnfoldGraphHandle";
// Below this level a generative root answers only for the maps it stores itself.
constexpr short GenerativeMembersLevel = 103;
constexpr int HashTableSize = 10;

// A type outside these three gives null, which CreateTransformation answers with E_FAIL.
const char* KindName(int mapObjectType) {
  switch (mapObjectType) {
    case QRVMapRigidType:
      return "QRVMapRigid";
    case QRVMapCylindricType:
      return "QRVMapCylindric";
    case QRVMapConicType:
      return "QRVMapConic";
    default:
      return nullptr;
  }
}

// A handle under the feature, or null when the feature cannot hold one.
QRVISpecObject_var MakeHandle(QRVISpecObject* feature, const char* type) {
  // The feature must not be null; both callers test it. Descendants and container are checked
  // before anything is instantiated, so a feature that cannot hold a handle leaves no stray object
  // behind.
  const QRVINewDescendants_var descendants(feature);
  const QRVIContainer_var container = feature->GetFeatContainer();
  if (!descendants || !container) return {};
  QRVHandle<QRVZLP_ForAllFactory> factory;
  factory.Adopt(new QRVZLP_ForAllFactory());
  QRVISpecObject_var handle = factory->InstanciateZLPMiniStartUp(type, container);
  if (handle) descendants->AddChild(handle);
  return handle;
}

// The map object of a handle's holder body, or null.
QRVMapObject* HeldMap(QRVISpecObject* handle) {
  // Goes from the handle to its geometrical element, to the body, to the holder, to the map. A
  // missing link gives null, which the readers take as a handle to skip.
  const QRVIGeometricalElement_var element(handle);
  if (!element) return nullptr;
  const QRVIMapHolder_var holder(element->GetBodyResult());
  return holder ? holder->GetMapObject() : nullptr;
}

}  // namespace

// Binds the implementation to each type listed here; a further feature type gets these maps only
// by joining the list.
QRV_BOA(QRVIZLPTransformation, QRVEZLPTransformation, "ZLP_NewRoot", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate",
        "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread");

QRVISpecObject_var QRVEZLPTransformation::Feature() const { return QRVISpecObject_var(GetImpl()); }

// Needs the feature to live in a part container, whose geometric container the factory works in.
// The configuration is optional: a feature without one passes null. The output is cleared first,
// so it is null after a failure.
HRESULT QRVEZLPTransformation::GetMapFactory(QRVIMapFactory_var& factory) {
  factory = nullptr;
  const QRVISpecObject_var feature = Feature();
  const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
  if (!container) return E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  if (const QRVIZLPSoftConfiguration_var soft(feature.Get()); soft) {
    int justMade = 0;
    configuration.Adopt(soft->GetConfiguration(justMade));
  }
  factory = QRVCreateMapContainer(container->GetGeometricContainer(), configuration.Get());
  return factory ? S_OK : E_FAIL;
}

// The feature's own configuration decides when it has one; otherwise the level is worked out from
// the feature itself.
short QRVEZLPTransformation::GetConfigLevel() {
  const QRVISpecObject_var feature = Feature();
  if (const QRVIZLPSoftConfiguration_var soft(feature.Get()); soft) {
    int justMade = 0;
    QRVSoftwareConfiguration_var configuration;
    configuration.Adopt(soft->GetConfiguration(justMade));
    if (configuration) return QRVZLPSoftwareConfiguration(configuration.Get()).GetLevel();
  }
  return QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetLevel();
}

// Translates the type into a name and leaves the rest to the overload below. An unknown type fails
// there, after the factory has been obtained, so a factory failure is the code reported first.
HRESULT QRVEZLPTransformation::CreateTransformation(int mapObjectType,
                                                    QRVIMapTransformation_var& transformation) {
  return CreateTransformation(KindName(mapObjectType), transformation);
}

// The caller receives the map only once it is stored under the feature. If storing fails, the new
// map is removed from the factory again, so that no map remains without an owner, and the output
// stays null.
HRESULT QRVEZLPTransformation::CreateTransformation(const char* kindName,
                                                    QRVIMapTransformation_var& transformation) {
  transformation = nullptr;
  QRVIMapFactory_var factory;
  if (const HRESULT code = GetMapFactory(factory); FAILED(code)) return code;
  QRVIMapTransformation_var made = kindName ? factory->CreateMapTransformation(kindName) : nullptr;
  if (!made) return E_FAIL;
  const HRESULT code = StoreAssociated(made);
  if (FAILED(code)) {
    factory->Remove(made);
    return code;
  }
  transformation = made;
  return code;
}

// Works as CreateTransformation does: the graph is handed out only after it is stored, and removed
// from the factory if that fails.
HRESULT QRVEZLPTransformation::CreateGraph(QRVIMapGraph_var& graph) {
  graph = nullptr;
  QRVIMapFactory_var factory;
  if (const HRESULT code = GetMapFactory(factory); FAILED(code)) return code;
  QRVIMapGraph_var made = factory->CreateGraph();
  if (!made) return E_FAIL;
  const HRESULT code = StoreMapGraph(made);
  if (FAILED(code)) {
    factory->Remove(made);
    return code;
  }
  graph = made;
  return code;
}

// Stores a map that already exists, so unlike CreateTransformation it removes nothing on failure.
HRESULT QRVEZLPTransformation::AppendTransformation(QRVIMapTransformation* transformation) {
  return StoreAssociated(transformation);
}

// Stops at the first failure without undoing the earlier ones: if the second of three maps fails,
// the first stays stored and the third is not tried. An empty list succeeds.
HRESULT QRVEZLPTransformation::AppendTransformation(const QRVListPtrQRVIMapTransformation& transformations) {
  for (QRVIMapTransformation* transformation : transformations)
    if (const HRESULT code = StoreAssociated(transformation); FAILED(code)) return code;
  return S_OK;
}

HRESULT QRVEZLPTransformation::AppendGraph(QRVIMapGraph* graph) { return StoreMapGraph(graph); }

HRESULT QRVEZLPTransformation::StoreAssociated(QRVIMapTransformation* transformation) {
  return StoreInList(TransformationsKey, transformation);
}

HRESULT QRVEZLPTransformation::StoreAggregated(QRVIMapTransformation* transformation) {
  return StoreInList(DeformationsKey, transformation);
}

// Without a handle the list stays as it was and storing the body fails, so that the caller removes the
// new map again.
HRESULT QRVEZLPTransformation::StoreInList(const char* key, QRVIMapTransformation* transformation) {
  // A null feature is caught by CreateTransformationHandle, so the attribute access below works on
  // an existing one.
  if (!transformation) return E_FAIL;
  const QRVISpecObject_var feature = Feature();
  QRVISpecObject_var handle;
  if (const HRESULT code = CreateTransformationHandle(feature, handle); FAILED(code)) return code;
  if (handle) {
    const QRVISpecAttrAccess_var access(feature.Get());
    access->SetSpecObject(access->GetAttrKey(key), handle, 0);
  }
  return StoreOneTransformationBody(transformation, handle);
}

// Unlike a transformation, a graph without a handle fails at once, so the attribute is set only to
// a handle that exists.
HRESULT QRVEZLPTransformation::StoreMapGraph(QRVIMapGraph* graph) {
  const QRVISpecObject_var feature = Feature();
  if (!feature || !graph) return E_FAIL;
  QRVISpecObject_var handle;
  if (const HRESULT code = CreateUnfoldGraphHandle(feature, handle); FAILED(code)) return code;
  const QRVISpecAttrAccess_var access(feature.Get());
  access->SetSpecObject(access->GetAttrKey(UnfoldGraphKey), handle, 0);
  return StoreOneTransformationBody(graph, handle);
}

// Makes the map's body the scope body of the handle, which is how HeldMap finds the map again
// later. The sub-objects of a transformation are then stored in turn, each with its own handle,
// and always in the transformations list, even when the parent was stored as a deformation.
HRESULT QRVEZLPTransformation::StoreOneTransformationBody(QRVIMapObject* map, QRVISpecObject* handle) {
  if (!map || !handle) return E_FAIL;
  QRVBody* body = map->GetGeometricObject();
  const QRVIMfScopeAccess_var scope(handle);
  if (!body || !scope || FAILED(scope->SetScopeBody(body))) return E_FAIL;
  // Marked only after the scope has accepted the body, so a map that could not be stored is not
  // flagged as stored.
  QRVIMapHolder_var(body)->SetStoredByFeature(1);

  // A map object that is no transformation, such as a graph, has no sub-objects to store.
  const QRVIMapTransformation_var transformation(map);
  QRVListPtrQRVIMapTransformation subObjects =
      transformation ? GetSubObjects(transformation) : QRVListPtrQRVIMapTransformation();
  // A sub-object listed twice would otherwise get two handles.
  subObjects.RemoveDuplicates();
  // StoreAssociated comes back to this method for each sub-object, so the nesting has to end: a
  // map returned among its own sub-objects would recurse without limit.
  for (QRVIMapTransformation* sub : subObjects)
    if (const HRESULT code = StoreAssociated(sub); FAILED(code)) return code;
  return S_OK;
}

// This implementation names no sub-objects, so storing a map here stores that map alone.
QRVListPtrQRVIMapTransformation QRVEZLPTransformation::GetSubObjects(QRVIMapTransformation*) { return {}; }

// Gathers the handles in the order of the keys. An attribute without a value adds nothing: two
// transformations and no deformations give two handles. Without attribute access the list is
// empty.
QRVListValQRVISpecObject_var QRVEZLPTransformation::Handles(std::initializer_list<const char*> keys) {
  QRVListValQRVISpecObject_var handles;
  const QRVISpecAttrAccess_var access(Feature().Get());
  if (!access) return handles;
  for (const char* key : keys) {
    const QRVISpecAttrKey_var attribute = access->GetAttrKey(key);
    if (attribute && access->GetAttrState(attribute) == QRVAttrValued)
      handles.Append(access->GetList(attribute));
  }
  return handles;
}

// Reads only the transformations, not the deformations. The maps are appended to what the list
// already holds and the code judges the whole list, so S_OK means that the list is not empty, not
// that this feature added to it.
HRESULT QRVEZLPTransformation::GetTransformation(QRVListPtrQRVIMapTransformation& transformations) {
  if (!Feature()) return E_FAIL;
  for (const QRVISpecObject_var& handle : Handles({TransformationsKey}))
    if (QRVMapObject* map = HeldMap(handle))
      if (QRVIMapTransformation* transformation = map->GetInterface(0))
        transformations.Append(transformation);
  return transformations.IsEmpty() ? E_FAIL : S_OK;
}

// Handles without a map are passed over, so the table can be smaller than the list. The caller
// owns the table.
std::unique_ptr<QRVMapHashTable> QRVEZLPTransformation::GetTransformationFromSpec(
    const QRVListValQRVISpecObject_var& handles) {
  auto table = std::make_unique<QRVMapHashTable>(HashTableSize);
  for (const QRVISpecObject_var& handle : handles)
    if (QRVIMapObject* map = HeldMap(handle)) table->Insert(map);
  return table;
}

// Unlike the list overload, this one takes transformations and deformations together. Only a
// generative root with no maps of its own goes on to its members, and only above the level: at 103
// the empty table is returned, at 104 the members are searched.
std::unique_ptr<QRVMapHashTable> QRVEZLPTransformation::GetTransformation() {
  auto table = GetTransformationFromSpec(Handles({TransformationsKey, DeformationsKey}));
  const QRVISpecObject_var feature = Feature();
  if (table->Size() > 0 || !feature->IsSubTypeOf("ZLP_NewGenerative") ||
      GetConfigLevel() <= GenerativeMembersLevel)
    return table;
  // The members of a generative root hang under its tool body.
  const QRVIDescendants_var tool(QRVISpecAttrAccess_var(feature.Get())->GetSpecObject("ZLP_GenTool").Get());
  if (!tool) return table;
  const QRVListValQRVISpecObject_var members = tool->GetDirectChildren("QRVISpecObject");
  // These lists count from 1, so the walk runs from Size() down to 1.
  for (int position = members.Size(); position >= 1; --position) {
    const QRVIZLPTransformation_var member(members[position].Get());
    // The overload that returns a table is called on the implementation class, so a member whose
    // transformation interface is implemented otherwise is skipped.
    auto* implementation = member ? dynamic_cast<QRVEZLPTransformation*>(member.Get()) : nullptr;
    if (!implementation) continue;
    // The member applies the same rules to itself, including the search of its own members if it
    // is an empty generative root. Its table is temporary; the maps are entered again in the one
    // returned.
    const auto own = implementation->GetTransformation();
    for (QRVIMapObject* map = own->Next(nullptr); map; map = own->Next(map)) table->Insert(map);
  }
  return table;
}

// The handles are collected before the attributes are unset, because Handles reads only attributes
// that have a value. The attributes are then cleared before the objects are removed, so that the
// feature no longer refers to them. A feature without handles succeeds with nothing done.
HRESULT QRVEZLPTransformation::UnsetTransformations() {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access(feature.Get());
  if (!access) return E_FAIL;
  QRVListValQRVBaseUnknown_var handles;
  for (const QRVISpecObject_var& handle : Handles({TransformationsKey, DeformationsKey, UnfoldGraphKey}))
    if (handle) handles.Append(QRVBaseUnknown_var(handle.Get()));
  if (handles.IsEmpty()) return S_OK;
  for (const char* key : {TransformationsKey, DeformationsKey, UnfoldGraphKey})
    access->UnsetAttributeValue(access->GetAttrKey(key));
  return RemoveTransformationObjects(handles);
}

// The container first extends the handles to the set that has to go with them, and that whole set
// is removed. If the extraction fails, nothing is removed.
HRESULT QRVEZLPTransformation::RemoveTransformationObjects(const QRVListValQRVBaseUnknown_var& handles) {
  const QRVICutAndPastable_var container(Feature()->GetFeatContainer().Get());
  if (!container) return E_FAIL;
  QRVListValQRVBaseUnknown_var boundary;
  if (const HRESULT code = container->BoundaryExtract(boundary, handles); FAILED(code)) return code;
  return container->Remove(boundary);
}

// Only a null feature is an error here. When no handle can be made the code is still S_OK with a
// null handle, which StoreInList tests for.
HRESULT QRVEZLPTransformation::CreateTransformationHandle(QRVISpecObject* feature,
                                                          QRVISpecObject_var& handle) {
  handle = nullptr;
  if (!feature) return E_FAIL;
  handle = MakeHandle(feature, TransformationHandleType);
  return S_OK;
}

// Here a missing handle is an error in itself, so on S_OK the caller can use the handle without a
// test.
HRESULT QRVEZLPTransformation::CreateUnfoldGraphHandle(QRVISpecObject* feature, QRVISpecObject_var& handle) {
  handle = feature ? MakeHandle(feature, UnfoldGraphHandleType) : QRVISpecObject_var();
  return handle ? S_OK : E_FAIL;
}
