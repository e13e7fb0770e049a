/*
 * Creates sheet-metal features from the start-ups of catalogues and prepares them for use in a
 * part. The basic creation finds a start-up, opens the catalogues if it is missing, and
 * instantiates it; the fuller creations then add view extensions, four topological storages and a
 * master view. Those storages come from the basic creation too, which adds no extensions, so the
 * path does not loop back on itself. Placing the feature in the part, watching its activity and
 * exposing it to knowledge are separate calls for the caller to make. A creation that fails
 * answers with null.
 */
#include "QRVZLP_ForAllFactory.h"

#include <array>

#include "QRVBendora_VisuTools.h"
#include "QRVDocument.h"
#include "QRVGlobalFunctions.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVISmViewManager.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVStartUps.h"
#include "QRVZLPSpecObject.h"

namespace {

// The three names belong together: the start-up catalogue is opened in the caller's container, the
// extension catalogue in the user container that bears the third name.
struct CataloguePair {
  const char* startUps;
  const char* extensions;
  const char* userContainer;
};
// In the order in which they are opened when a start-up is missing; the first is the default.
constexpr std::array<CataloguePair, 3> Catalogues = {{
    {"QRVSmNewCatalogueStartUps.feat", "QRVSmNewCatalogueExtensions.feat", "QRVSm_Nom_User_Container"},
    {"QRVWuqCatalogueStartUps.feat", "QRVWuqCatalogueExtensions.feat", "QRVWuq_Nom_User_Container"},
    {"QRVVrnCatalogueStartUps.feat", "QRVVrnCatalogueExtensions.feat", "QRVVrn_Nom_User_Container"},
}};
constexpr const char* ParameterCatalogue = "QRVSheetMetalStartUps.feat";
constexpr const char* TopoStorageType = "QRVZLP_FeatForTopoStorage";
constexpr const char* GenerativeToolType = "ZLP_NewGenTool";

struct StorageNames {
  const char* shape;
  const char* result;
};
// Whatever is not the folded view, null included, gets the flat pattern's names. The view is
// compared by its text, not by its pointer.
StorageNames StoragesOfView(const char* view) {
  if (view && QRVString(view) == QRVFoldedView)
    return {"ZLP_ExtensionFD_AttribShapeNeutre", "ZLP_ExtensionFD_AttribShapeOut"};
  return {"ZLP_ExtensionFP_AttribShapeNeutre", "ZLP_ExtensionFP_AttribShapeOut"};
}

// The start-up of the type in the container, whichever catalogue declares it; null when unknown.
QRVISpecObject_var FindStartUp(const char* type, const QRVIContainer_var& container) {
  const QRVICatalogManager_var catalogs = container;
  // The first catalogue is the way in to the search. If it cannot be opened the answer is null,
  // even for a type that another catalogue declares.
  const QRVICatalog_var catalog = catalogs ? catalogs->OpenCatalog(Catalogues[0].startUps) : nullptr;
  return catalog ? catalog->FindStartUp("QRVISpecObject", type, type, container.Get()) : nullptr;
}

// Passes a null start-up through as a null feature, so a lookup can be handed straight to it.
QRVISpecObject_var Instantiate(const QRVISpecObject_var& startUp, const QRVIContainer_var& container) {
  return startUp ? startUp->Instanciate("", container.Get(), 0) : nullptr;
}

// Removes the pending error that belongs to a failure already answered by a return value, so that
// it is not met again later.
void Forget(HRESULT code) {
  if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
}

// The extension comes back as an untyped pointer; the cast is right because the class id in the
// request is that of QRVISpecObject. Null means that the feature is no sheet-metal component or
// has no extension for the view.
QRVISpecObject_var ExtensionOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component = feature;
  if (!component) return nullptr;
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view))) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

HRESULT SetStorage(const QRVISpecObject_var& feature, const char* view, const QRVISpecObject_var& storage,
                   bool shape) {
  if (!QRVIZLPBaseComponent_var(feature)) return E_FAIL;
  // Brings the view down to one of the two known names before it is used twice, so the extension
  // and the attribute name are sure to belong to the same view.
  const char* viewName = view && QRVString(view) == QRVFoldedView ? QRVFoldedView : QRVFlatView;
  const QRVISpecAttrAccess_var attributes = ExtensionOf(feature, viewName);
  if (!attributes) return E_FAIL;
  const StorageNames names = StoragesOfView(viewName);
  // The extension carries two storage attributes per view: the shape and the result. An extension
  // that lacks the one requested makes the call fail with nothing written.
  const QRVISpecAttrKey_var key = attributes->GetAttrKey(shape ? names.shape : names.result);
  if (!key) return E_FAIL;
  attributes->SetSpecObject(key, storage.Get());
  return S_OK;
}

}  // namespace

// A null name takes its value from the first row of Catalogues. Calling again for the same
// document is allowed: the user container is then found instead of made.
HRESULT QRVZLP_ForAllFactory::OpenCatalogue(const QRVIContainer_var& container, const char* startUpCatalogue,
                                            const char* extensionCatalogue, const char* userContainer) {
  if (!container) return E_FAIL;
  const QRVICatalogManager_var catalogs = container;
  if (!catalogs || !catalogs->OpenCatalog(startUpCatalogue ? startUpCatalogue : Catalogues[0].startUps))
    return E_FAIL;
  const char* name = userContainer ? userContainer : Catalogues[0].userContainer;
  const QRVILinkableObject_var linkable = container;
  QRVDocument* document = linkable ? linkable->GetDocument() : nullptr;
  if (!document) return E_FAIL;

  // The user container is made once per document, and found by its name afterwards.
  QRVBaseUnknown_var made;
  HRESULT created =
      QRVCreateApplicativeContainer(made, document, QRVIContainer::ClassId(), "QRVFeatCont", name, "");
  // The outcome replaces that of the creation. If the transactions cannot be added, the new
  // container is not taken directly but looked up by its name, like one that existed before.
  if (SUCCEEDED(created) && made) created = document->AddTransactionsOnNewContainers();
  QRVIContainer_var user;
  if (SUCCEEDED(created) && made) {
    user = made.Get();
  } else if (QRVICompoundContainer* compound = document->GetCompoundContainer()) {
    user = compound->GetApplicativeContainer(name);
  }
  if (!user) return E_FAIL;
  if (const QRVIUserId_var id = user) id->SetId(QRVUnicodeString(name));
  // The extension catalogue goes into the user container, not the caller's. Its opening has no
  // part in the result: success says that the start-up catalogue is open and the user container is
  // there.
  if (const QRVICatalogManager_var userCatalogs = user)
    userCatalogs->OpenCatalog(extensionCatalogue ? extensionCatalogue : Catalogues[0].extensions);
  return S_OK;
}

// The catalogues are opened just when the first lookup fails, so later creations in the same
// container skip that cost once the start-up is known.
QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateBasicZLPStartUp(const QRVUnicodeString& startUpName,
                                                                    const QRVIContainer_var& container) {
  QRVISpecObject_var startUp = FindStartUp(startUpName.c_str(), container);
  if (!startUp) {
    // Only the sheet-metal catalogues decide whether the search is worth a second try.
    bool opened = false;
    // All three rows are opened even if one fails, which makes the start-ups of the other
    // catalogues available to the second lookup as well.
    for (const CataloguePair& pair : Catalogues) {
      const bool done =
          SUCCEEDED(OpenCatalogue(container, pair.startUps, pair.extensions, pair.userContainer));
      // The comparison of addresses works because pair refers to the array's own element;
      // iterating by value would make it false for every row.
      if (&pair == &Catalogues[0]) opened = done;
    }
    if (opened) startUp = FindStartUp(startUpName.c_str(), container);
  }
  QRVISpecObject_var feature = Instantiate(startUp, container);
  if (feature) {
    // A stamp and a user relief profile leave the solids of their start-up behind.
    for (const char* kind : {"QRVISmPunch", "QRVISmReliefProfile_User"}) {
      void* answer = nullptr;
      // The query's answer carries a reference of its own, which has to be given back. The feature
      // variable keeps its own reference, so the feature is still alive when its solids are
      // deleted.
      if (SUCCEEDED(feature->QueryInterface(kind, &answer)) && answer) {
        // The answer points into the interface, not at the feature's root: the feature gives back the
        // reference.
        feature->Release();
        DeleteSolid(feature);
      }
    }
  }
  return feature;
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateBasicZLPStartUpByOsm(const QRVUnicodeString& name,
                                                                         const QRVUnicodeString& secondName,
                                                                         const QRVIContainer_var& container) {
  // The handler takes the two names in the reverse of this method's order: the second name first,
  // the first name last. Swapping them would ask for another start-up.
  QRVOsmSUHandler handler(secondName.c_str(), "", name.c_str());
  QRVISpecObject_var instance;
  if (FAILED(handler.Instanciate(instance, container.Get(), ""))) {
    // Takes the error out of the pending state, as null already tells the caller of the failure.
    QRVError::TakePendingError();
    return nullptr;
  }
  return instance;
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPStartUp(const QRVUnicodeString& startUpName,
                                                               const char* flatExtension,
                                                               const char* foldedExtension,
                                                               const QRVIContainer_var& container,
                                                               const QRVZLPVueDefinitions& view) {
  QRVISpecObject_var feature = InstanciateBasicZLPStartUp(startUpName, container);
  // The outcome of this step is not passed on: the caller gets the feature even if its extensions
  // or storages are incomplete. A null feature makes the step return at once, so it needs no test
  // here.
  AddExtensionZLPStartUp(feature, flatExtension, foldedExtension, container, view);
  return feature;
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPStartUpByOsm(
    const QRVUnicodeString& name, const QRVUnicodeString& secondName, const char* flatExtension,
    const char* foldedExtension, const QRVIContainer_var& container, const QRVZLPVueDefinitions& view) {
  QRVISpecObject_var feature = InstanciateBasicZLPStartUpByOsm(name, secondName, container);
  AddExtensionZLPStartUp(feature, flatExtension, foldedExtension, container, view);
  return feature;
}

// Stops after the basic creation: the feature gets no view extensions, no storages and no master
// view.
QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPMiniStartUp(const QRVUnicodeString& startUpName,
                                                                   const QRVIContainer_var& container) {
  return InstanciateBasicZLPStartUp(startUpName, container);
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPParameterStartUp(const QRVUnicodeString& startUpName,
                                                                        const QRVIContainer_var& container) {
  if (!container) return nullptr;
  QRVISpecObject_var startUp = FindStartUp(startUpName.c_str(), container);
  if (!startUp) {
    const QRVICatalogManager_var catalogs = container;
    // The default catalogue is opened here only after the parameter catalogue could be. The second
    // lookup runs in either case, and a start-up that is still missing ends as a null feature.
    if (catalogs && catalogs->OpenCatalog(ParameterCatalogue)) catalogs->OpenCatalog(Catalogues[0].startUps);
    startUp = FindStartUp(startUpName.c_str(), container);
  }
  QRVISpecObject_var feature;
  const HRESULT made = QRVProtect(
      [&] {
        feature = Instantiate(startUp, container);
        return S_OK;
      },
      QRV_HERE);
  // A failure reported by the protected call is cleared and answered with null. A start-up that
  // was not found does not come this way: the protected step then succeeds with a null feature.
  if (FAILED(made)) {
    Forget(made);
    return nullptr;
  }
  return feature;
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPGenerativeStartUp(const QRVUnicodeString& startUpName,
                                                                         const char* flatExtension,
                                                                         const char* foldedExtension,
                                                                         const QRVIContainer_var& container,
                                                                         const QRVZLPVueDefinitions& view) {
  QRVISpecObject_var feature =
      InstanciateZLPStartUp(startUpName, flatExtension, foldedExtension, container, view);
  if (!feature) return feature;
  const QRVISpecObject_var tool = Instantiate(FindStartUp(GenerativeToolType, container), container);
  // The feature is returned without its tool when the tool's start-up is unknown or cannot be
  // instantiated; null is kept for a feature that could not be made at all.
  if (!tool) return feature;
  const QRVISpecAttrAccess_var attributes = feature;
  if (const QRVISpecAttrKey_var key =
          QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewGenerativeZLP_GenTool(attributes))
    attributes->SetSpecObject(key, tool.Get());
  // The tool is tied to the feature twice: the attribute lets it be found by key, and this makes
  // it a child. A feature without the attribute still receives the child.
  if (const QRVINewDescendants_var children = feature) children->AddChild(tool);
  return feature;
}

HRESULT QRVZLP_ForAllFactory::AddExtensionZLPStartUp(const QRVISpecObject_var& feature,
                                                     const char* flatExtension, const char* foldedExtension,
                                                     const QRVIContainer_var& container,
                                                     const QRVZLPVueDefinitions& view) {
  // Nothing to extend counts as success, so the creations can call this without testing their
  // feature. One extension name is enough to go on, and all four storages are then made.
  if (!feature || (!flatExtension && !foldedExtension)) return S_OK;
  QRVZLPSpecObject wrapper(feature.Get());
  // The extensions have to come before the storages: SetStorage writes into an attribute of the
  // view's extension and fails when there is none.
  wrapper.AddExtension(flatExtension);
  wrapper.AddExtension(foldedExtension);

  // An incomplete feature is left as it is: the caller finds out when it is built.
  using Setter = HRESULT (QRVZLP_ForAllFactory::*)(const QRVISpecObject_var&, const char*,
                                                   const QRVISpecObject_var&) const;
  // A shape and a result for each of the two views. Each storage becomes a child when it is made,
  // so this order is also the order in which the children are added.
  const std::array<std::pair<Setter, const char*>, 4> storages = {
      {{&QRVZLP_ForAllFactory::SetShape, QRVFlatView},
       {&QRVZLP_ForAllFactory::SetShape, QRVFoldedView},
       {&QRVZLP_ForAllFactory::SetResultOut, QRVFoldedView},
       {&QRVZLP_ForAllFactory::SetResultOut, QRVFlatView}}};
  for (const auto& [set, storageView] : storages) {
    // Declared inside the loop so that each pass starts from null; otherwise a failed creation
    // would store the previous pass's storage under a second attribute.
    QRVISpecObject_var storage;
    AddNewTopoStorageOnFeature(feature, container, storage);
    (this->*set)(feature, storageView, storage);
  }

  if (const QRVISmViewManager_var views = feature) {
    // The folded or flat view becomes master when it is named; other values leave the choice to
    // the component through ApplyComponentView.
    if (view == QRVZLPVueFolded)
      views->SetFoldedViewMaster();
    else if (view == QRVZLPVueFlat)
      views->SetFlatViewMaster();
    else
      views->ApplyComponentView();
  }
  return S_OK;
}

HRESULT QRVZLP_ForAllFactory::AddNewTopoStorageOnFeature(const QRVISpecObject_var& feature,
                                                         const QRVIContainer_var& container,
                                                         QRVISpecObject_var& storage) {
  // Two results are kept apart: this one says whether the storage was made and attached, while the
  // protected call's says whether the step broke off. A storage that could not be instantiated is
  // an E_FAIL here but no error to clear.
  HRESULT result = E_FAIL;
  const HRESULT framed = QRVProtect(
      [&] {
        storage = InstanciateBasicZLPStartUp(TopoStorageType, container);
        if (!storage) return S_OK;
        // The update comes before the deletion, so a solid that the update brings into the storage
        // is removed too. The storage joins the feature after that, already emptied.
        storage->Update();
        DeleteSolid(storage);
        QRVINewDescendants_var(feature.Get())->AddChild(storage);
        result = S_OK;
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(framed)) Forget(framed);
  return result;
}

HRESULT QRVZLP_ForAllFactory::SetShape(const QRVISpecObject_var& feature, const char* view,
                                       const QRVISpecObject_var& storage) const {
  return SetStorage(feature, view, storage, true);
}

HRESULT QRVZLP_ForAllFactory::SetResultOut(const QRVISpecObject_var& feature, const char* view,
                                           const QRVISpecObject_var& storage) const {
  return SetStorage(feature, view, storage, false);
}

// Looks at the direct children only; a solid deeper down stays. A child has to be of both types to
// be removed, so other 3D elements are kept.
void QRVZLP_ForAllFactory::DeleteSolid(const QRVISpecObject_var& feature) {
  const QRVIDescendants_var children = feature;
  if (!children) return;
  for (const QRVISpecObject_var& child : children->GetDirectChildren())
    if (child->IsSubTypeOf("GeometricalElement3D") && child->IsSubTypeOf("Solid")) feature->Remove(child);
}

HRESULT QRVZLP_ForAllFactory::InsertionFeature(QRVIContainer_var container, QRVISpecObject_var feature) {
  const QRVIPrtContainer_var partContainer = container;
  const QRVIPrtPart_var part = partContainer ? partContainer->GetPart() : nullptr;
  if (!part) return E_FAIL;
  // A current body receives the feature at its end; otherwise it follows the current feature.
  const QRVISpecObject_var current = part->GetCurrentFeature();
  // With a body current, the tool is that body and the place stays empty, so the insertion is made
  // after the body itself. With a feature current, the tool is its holder and the place is the
  // feature. With neither, both are null and the insertion call decides.
  QRVISpecObject_var tool;
  QRVISpecObject_var place;
  if (QRVIMechanicalTool_var(current)) {
    tool = current;
  } else if (const QRVIMechanicalFeature_var mechanical = current) {
    tool = mechanical->GetHolder();
    place = current;
  }
  // A feature that the part refuses to place (its current feature stands in no body) stays out of the
  // part: that is a failed insertion, whatever the receiving tool's views say.
  const HRESULT placed =
      QRVIPrtProceduralView_var(feature.Get())->InsertAfter(place ? place.Get() : tool.Get());
  if (FAILED(placed)) return placed;
  // The views are updated after a successful placing, so a failure returned from here concerns the
  // update: the feature is already in the part.
  return QRVBendora_VisuTools::MiseAJour_Du_MechanicalTool(tool);
}

void QRVZLP_ForAllFactory::SetActivityBidouille(const QRVISpecObject_var& feature) {
  const QRVISpecAttrAccess_var attributes = feature;
  if (const QRVISpecAttrKey_var key = attributes->GetAttrKey("NewActivity"))
    if (!attributes->GetBoolean(key)) attributes->SetBoolean(key, 1);
  // Changing the activity parameter activates or deactivates the feature.
  const QRVICkeParm_var activity = QRVGetActivityParameter(feature.Get());
  const QRVISpecEvents_var events(feature->GetImpl());
  const QRVIParmEvents_var names(activity.Get());
  // The subscription calls RespondingToChangeActivity when the value of the feature's activity
  // parameter changes. If the parameter or one of the two event interfaces is missing none is
  // made, and the caller is not told.
  if (activity && events && names)
    events->AddSubscription(activity.Get(), names->GetValueChangeEvent(), "QRVISpecObject",
                            &QRVMfSolidGeom::RespondingToChangeActivity, feature->GetImpl());
}

void QRVZLP_ForAllFactory::SetActivityNotSeen(const QRVISpecObject_var& feature) {
  if (!feature) return;
  // Clears the visible flag of the activity parameter and leaves its value alone, so the feature's
  // activity does not change. A flag already cleared is not written again.
  if (const QRVICkeParm_var activity = QRVGetActivityParameter(feature.Get());
      activity && activity->GetFlag(QRVCkeVisibleFlag))
    activity->SetFlag(QRVCkeVisibleFlag, 0);
}

// The host's knowledge type dictionary keeps nothing, so a feature is exposed as it is made.
void QRVZLP_ForAllFactory::ForKnowledgeExposition(QRVISpecObject_var& feature) {
  // A feature that is no knowledge instance, or whose type name is empty, is passed over silently,
  // as there would be no type to register it under.
  const QRVIInstance_var instance(feature.Get());
  if (!instance) return;
  const QRVUnicodeString type = instance->GetKnowledgeType();
  if (type.IsEmpty()) return;
  QRVGlobalFunctions::GetTypeDictionary()->AddInstance(instance, type);
}

// Goes from the part to its document and activates the extensions of the user containers there.
// They are found by the names that OpenCatalogue is given from the same table, so a name changed
// in one place alone would no longer be found. An E_FAIL means that the document or its compound
// container could not be reached.
HRESULT QRVZLP_ForAllFactory::ActivationExtension(const QRVISpecObject_var& part) {
  const QRVILinkableObject_var container = part ? part->GetFeatContainer() : nullptr;
  QRVDocument* document = container ? container->GetDocument() : nullptr;
  QRVICompoundContainer* compound = document ? document->GetCompoundContainer() : nullptr;
  if (!compound) return E_FAIL;
  for (const CataloguePair& pair : Catalogues)
    QRVZLPSpecObject(compound->GetApplicativeContainer(pair.userContainer).Get()).ActivateExtensions();
  return S_OK;
}
