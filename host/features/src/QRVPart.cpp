// The part, its bodies and the view manager that they share. Their state lives in the container, so
// that every body answers for the same views.
#include <algorithm>
#include <cstring>

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVIMfViewManager.h"

namespace {

// Goes from an extension to the object it extends and on to that object's container. The result is
// null when either is absent, so callers need a fallback.
QRVFeatureContainer* ContainerOf(QRVBaseUnknown* extension) {
  QRVSpecObjectImpl* object = QRVSpecOf(extension);
  return object ? object->Container() : nullptr;
}

// Answers four interfaces of the part. It has no fields, so an instance made for one interface
// gives the same answers as an instance made for another.
class QRVPrtPartImpl : public virtual QRVIPrtPart,
                       public virtual QRVIPrtManagement,
                       public virtual QRVIMfSynchroFailureReportMng,
                       public virtual QRVIMfSynchroFailureReport {
  QRV_CLASS(QRVPrtPartImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetMainBody() override { return QRVISpecObject_var(Container().MainBody()); }
  QRVISpecObject_var GetCurrentFeature() override { return QRVISpecObject_var(Container().CurrentFeature()); }
  // The part is its own view manager: QRVViewManagerImpl is bound to its type below, so asking the
  // part for that interface finds it.
  QRVIMfViewManager_var GetViewManager() override { return QRVIMfViewManager_var(GetImpl()); }
  QRVISpecObject_var GetParameterPublisher() override { return QRVISpecObject_var(GetImpl()); }
  QRVISpecObject_var GetDefaultValues() override { return QRVISpecObject_var(Container().DefaultValues()); }
  void SetCurrentFeature(QRVISpecObject* feature) override {
    Container().SetCurrentFeature(QRVSpecOf(feature));
  }

  void AddFailure(QRVBaseUnknown* feature, const QRVUnicodeString& text) override {
    Container().AddFailure(feature, text);
  }
  void RemoveFailures(QRVBaseUnknown* feature) override { Container().RemoveFailures(feature); }
  int GetFailureCount() override { return Container().GetFailureCount(); }
  QRVISpecObject_var GetFailureFeature(int position) override {
    return Container().GetFailureFeature(position);
  }
  QRVUnicodeString GetFailureText(int position) override { return Container().GetFailureText(position); }

 private:
  // A part without a container works on the shared volatile one, which spares the methods above a
  // null check.
  QRVFeatureContainer& Container() {
    QRVFeatureContainer* container = ContainerOf(this);
    return container ? *container : QRVFeatureContainer::Volatile();
  }
};

QRV_BOA(QRVIPrtPart, QRVPrtPartImpl, "MechanicalPart");

// The answer "no" of the aggregation services.
constexpr HRESULT answerNo = -1;

// The state and flag are only stored for the contextual manager. No aggregation answer depends on
// them, and they belong to the instance, not to the container.
class QRVPrtAggregationServicesImpl : public virtual QRVIPrtAggregationServices,
                                      public virtual QRVIMmiContextualManager {
  QRV_CLASS(QRVPrtAggregationServicesImpl, QRVBaseUnknown)
 public:
  HRESULT IsAggregatedInHybridBody(QRVBaseUnknown* feature) override {
    QRVSpecObjectImpl* object = QRVSpecOf(feature);
    QRVSpecObjectImpl* body = object ? QRVSpecOf(object->GetBody()) : nullptr;
    // The answer "no" is negative, so FAILED is true of it; a feature without a body gets the same
    // answer.
    return body && body->IsSubTypeOf("HybridBody") ? S_OK : answerNo;
  }
  HRESULT AggregateSketch(QRVBaseUnknown* sketch, QRVBaseUnknown* feature, int position) override {
    QRVSpecObjectImpl* placed = QRVSpecOf(sketch);
    QRVSpecObjectImpl* owner = QRVSpecOf(feature);
    if (!placed || !owner) return E_INVALIDARG;
    QRVSpecObjectImpl* body = QRVSpecOf(owner->GetBody());
    // Only a negative position puts the sketch under the feature itself, and only if it is not
    // there yet. Other cases go on to the feature's body, where the number given is not used as a
    // place.
    if (position < 0 && placed->Father() != owner) {
      owner->AddChild(placed);
      return S_OK;
    }
    if (!body) return E_FAIL;
    // The old father may hold the last reference, so this handle keeps the sketch alive between
    // leaving it and joining the body.
    const QRVSpecRef held = QRVHold(placed);
    if (placed->Father()) placed->Father()->RemoveChild(placed);
    // The feature's place is read after the removal, because taking the sketch out of the same
    // body can shift it. With the sketch at 2 and the feature at 5, the feature is then at 4, and
    // the sketch is added with 4.
    body->AddChild(placed, body->GetPosition(owner));
    return S_OK;
  }
  HRESULT IsSketchAggregated(QRVBaseUnknown* sketch) override {
    QRVSpecObjectImpl* placed = QRVSpecOf(sketch);
    QRVSpecObjectImpl* father = placed ? placed->Father() : nullptr;
    // Bodies and sets answer QRVIBasicTool, and a sketch directly under one of them stands on its
    // own. Any other father is a feature that has taken the sketch in.
    return father && !QRVIBasicTool_var(father) ? S_OK : answerNo;
  }
  HRESULT IsSketchAggregatedUnder(QRVBaseUnknown* sketch, QRVBaseUnknown* feature) override {
    QRVSpecObjectImpl* placed = QRVSpecOf(sketch);
    // The father is tested first, because a sketch without one would otherwise match a feature
    // argument that leads to no object, null being equal to null.
    return placed && placed->Father() && placed->Father() == QRVSpecOf(feature) ? S_OK : answerNo;
  }
  int GetState() override { return _state; }
  void SetState(int state) override { _state = state; }
  int GetFlag() override { return _flag; }
  void SetFlag(int flag) override { _flag = flag; }

 private:
  int _state = 0;
  int _flag = 0;
};

QRV_BOA(QRVIPrtAggregationServices, QRVPrtAggregationServicesImpl, "MechanicalPart");
QRV_BOA(QRVIMmiContextualManager, QRVPrtAggregationServicesImpl, "MechanicalPart");

// The kind of component that is the part's sheet-metal parameters.
constexpr int sheetMetalParametersKind = 2;

class QRVZLPPartRequestImpl : public virtual QRVIZLPPartRequest {
  QRV_CLASS(QRVZLPPartRequestImpl, QRVBaseUnknown)
 public:
  HRESULT SetSheetMetalParameters(QRVISpecObject* parameters) override {
    QRVSpecObjectImpl* feature = QRVSpecOf(parameters);
    // SheetMetalParameters recognises the set by this type among the part's children, so another
    // type would be added but not found again.
    if (!feature || !feature->IsSubTypeOf("QRVSheetMetalRootParameters")) return E_INVALIDARG;
    QRVSpecOf(this)->AddChild(feature);
    return S_OK;
  }
  QRVISpecObject_var GetSheetMetalParameters() override {
    QRVFeatureContainer* container = ContainerOf(this);
    return QRVISpecObject_var(container ? container->SheetMetalParameters() : nullptr);
  }
  HRESULT AppendUnderParameters(QRVISpecObject* feature) override {
    // The part must already have its parameters; none are created here.
    QRVSpecObjectImpl* parameters = QRVSpecOf(GetSheetMetalParameters());
    if (!parameters || !feature) return E_FAIL;
    parameters->AddChild(feature);
    return S_OK;
  }
};

QRV_BOA(QRVIZLPPartRequest, QRVZLPPartRequestImpl, "MechanicalPart");

class QRVZLPComponentFactoryImpl : public virtual QRVIZLPComponentFactory {
  QRV_CLASS(QRVZLPComponentFactoryImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var CreateComponent(int kind) override {
    // This extension is bound to the container's own type, so From gets back to the container
    // through the implementation.
    QRVFeatureContainer* container = QRVFeatureContainer::From(this);
    if (!container || kind != sheetMetalParametersKind) return nullptr;
    const QRVSpecRef made = container->Instantiate("QRVSheetMetalRootParameters", "SheetMetalParameters");
    // The component is not yet under the part. The returned handle carries it until the caller
    // attaches it, as with SetSheetMetalParameters.
    return QRVISpecObject_var(made.Get());
  }
};

QRV_BOA(QRVIZLPComponentFactory, QRVZLPComponentFactoryImpl, "QRVFeatCont");
QRV_BOA(QRVIPrtManagement, QRVPrtPartImpl, "MechanicalPart");
QRV_BOA(QRVIMfSynchroFailureReportMng, QRVPrtPartImpl, "MechanicalPart");
QRV_BOA(QRVIMfSynchroFailureReport, QRVPrtPartImpl, "MechanicalPart");

// A body's shape features are worked out from its children at each call, in child order, so
// nothing here needs updating when features are added, moved or removed.
class QRVMechanicalToolImpl : public virtual QRVIMechanicalTool, public virtual QRVIBasicTool {
  QRV_CLASS(QRVMechanicalToolImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetFirstShapeFeature() override {
    const auto features = ShapeFeatures();
    return features.empty() ? nullptr : QRVISpecObject_var(features.front());
  }
  QRVISpecObject_var GetLastShapeFeature() override {
    const auto features = ShapeFeatures();
    return features.empty() ? nullptr : QRVISpecObject_var(features.back());
  }
  QRVISpecObject_var GetCurrentShapeFeature() override {
    QRVFeatureContainer* container = ContainerOf(this);
    QRVSpecObjectImpl* current = container ? container->CurrentFeature() : nullptr;
    const auto features = ShapeFeatures();
    // The container has one current feature for all its bodies, so it counts here only if it is a
    // shape feature of this body. After MakePart the current feature is the main body itself,
    // which is not among its own children, and the last shape feature is returned, or null in an
    // empty body.
    if (std::find(features.begin(), features.end(), current) != features.end())
      return QRVISpecObject_var(current);
    return GetLastShapeFeature();
  }
  QRVISpecObject_var GetOwner() override {
    QRVSpecObjectImpl* body = QRVSpecOf(this);
    return body ? body->GetFather() : QRVISpecObject_var();
  }

 private:
  std::vector<QRVSpecObjectImpl*> ShapeFeatures() {
    std::vector<QRVSpecObjectImpl*> features;
    if (QRVSpecObjectImpl* body = QRVSpecOf(this))
      for (const QRVSpecRef& child : body->Children())
        if (QRVIsSheetFeature(child.Get())) features.push_back(child.Get());
    return features;
  }
};

QRV_BOA(QRVIMechanicalTool, QRVMechanicalToolImpl, "MechanicalTool", "ZLP_NewGenTool");
QRV_BOA(QRVIBasicTool, QRVMechanicalToolImpl, "MechanicalTool", "ZLP_NewGenTool");

// Changing which views are active puts every sheet feature out of date; changing the current view
// does not.
class QRVViewManagerImpl : public virtual QRVIMfViewManager {
  QRV_CLASS(QRVViewManagerImpl, QRVBaseUnknown)
 public:
  void RegisterView(const char* viewName) override {
    if (!viewName || !*viewName) return;
    auto& registered = Views().registered;
    // A view registered twice is listed once, so SetCurrentView can register without checking.
    if (std::find(registered.begin(), registered.end(), viewName) != registered.end()) return;
    registered.emplace_back(viewName);
    // The first view registered becomes the current one; later ones leave it alone.
    if (Views().current.empty()) Views().current = viewName;
  }
  QRVList<QRVString> ListViews() override {
    QRVList<QRVString> views;
    for (const std::string& view : Views().registered) views.Append(QRVString(view));
    return views;
  }
  void SetViewActive(const char* viewName, int active) override {
    // Both sides are compared as yes or no, so a call that changes nothing returns before any
    // feature is marked. For an active view, 1 and 2 have the same effect: none.
    if (!viewName || (IsViewActive(viewName) != 0) == (active != 0)) return;
    // Only views switched off are listed, so a newly registered view is active from the start.
    auto& inactive = Views().inactive;
    if (active)
      std::erase(inactive, viewName);
    else
      inactive.emplace_back(viewName);
    // The walk covers the whole container, not just this body, because its bodies share the views.
    // AllObjects returns held handles, which keep the objects alive while they are marked. Objects
    // that have an ExtendedFeature are passed over.
    if (QRVFeatureContainer* container = ContainerOf(this))
      for (const QRVSpecRef& object : container->AllObjects())
        if (!object->ExtendedFeature() && QRVIsSheetFeature(object.Get())) object->MarkChanged();
  }
  int IsViewActive(const char* viewName) override {
    if (!viewName) return 0;
    const auto& registered = Views().registered;
    const auto& inactive = Views().inactive;
    // A view must be registered and not switched off; an unknown name is therefore inactive.
    return std::find(registered.begin(), registered.end(), viewName) != registered.end() &&
           std::find(inactive.begin(), inactive.end(), viewName) == inactive.end();
  }
  void SetCurrentView(const char* viewName) override {
    if (!viewName) return;
    // Registering first keeps a named current view among the registered ones. An empty name is not
    // registered but does clear the current view, after which CreationViewFor falls back to the
    // folded one.
    RegisterView(viewName);
    Views().current = viewName;
  }
  QRVString GetCurrentView() override { return QRVString(Views().current); }

 private:
  QRVViewState& Views() {
    QRVFeatureContainer* container = ContainerOf(this);
    return (container ? *container : QRVFeatureContainer::Volatile()).Views();
  }
};

QRV_BOA(QRVIMfViewManager, QRVViewManagerImpl, "MechanicalPart", "MechanicalTool", "ZLP_NewGenTool");

}  // namespace

// The new object is handed over with its first reference, which the caller has to release. It is
// attached to no part, which suits the aggregation methods, as they work from their arguments
// alone.
HRESULT QRVCreateQRVIPrtAggregationServices(QRVIPrtAggregationServices** services) {
  if (!services) return E_INVALIDARG;
  *services = new QRVPrtAggregationServicesImpl;
  return S_OK;
}

// Folded and flat are each other's opposite. Any other name has none, so callers must expect null.
const char* QRVOtherView(const char* viewName) {
  if (!viewName) return nullptr;
  if (std::strcmp(viewName, QRVFoldedView) == 0) return QRVFlatView;
  if (std::strcmp(viewName, QRVFlatView) == 0) return QRVFoldedView;
  return nullptr;
}

// Names are compared exactly, and null or a view other than the two fixed ones gives
// QRVZLPVueNone.
QRVZLPVueDefinitions QRVViewDefinition(const char* viewName) {
  if (viewName && std::strcmp(viewName, QRVFoldedView) == 0) return QRVZLPVueFolded;
  if (viewName && std::strcmp(viewName, QRVFlatView) == 0) return QRVZLPVueFlat;
  return QRVZLPVueNone;
}
