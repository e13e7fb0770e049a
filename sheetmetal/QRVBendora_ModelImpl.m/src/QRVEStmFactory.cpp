// The factories and view access through which the technological processes create auxiliary features
// and read the results of features.
#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVIStmFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmHoleFactory.h"
#include "QRVZLPMappingFactory.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* IsometriesFactory = "QRVSmIsometriesFactory";

QRVISpecObject_var PartOf(const QRVIContainer_var& container) {
  const QRVIPrtContainer_var part(container.Get());
  return part ? part->GetPart() : nullptr;
}

// The external factory of isometries, when a library supplies one.
QRVIJWDExternalTransfoFactory_var FindIsometriesFactory() {
  // The name is looked up among the supported classes first, so nothing is instantiated when no
  // library offers it; the answer is then null, and the CreateIsometry methods return null too.
  for (const std::string& type :
       QRVMetaClass::ListOfSupportedClass(QRVIJWDExternalTransfoFactory::ClassId())) {
    if (type != IsometriesFactory) continue;
    void* made = nullptr;
    // A failed or empty instantiation moves on to the next entry of the list rather than ending
    // the search.
    if (FAILED(QRVInstantiateComponent(type.c_str(), QRVIJWDExternalTransfoFactory::ClassId(), &made)) ||
        !made)
      continue;
    QRVIJWDExternalTransfoFactory_var factory;
    // Adopt takes over the pointer from the instantiation, so factory owns it from here on.
    factory.Adopt(static_cast<QRVIJWDExternalTransfoFactory*>(made));
    return factory;
  }
  return nullptr;
}

}  // namespace

// Works on the container it is bound to, got from GetImpl() at each call. New features are handed
// to InsertionFeature, except those of CreateMapping.
class QRVEStmFactory : public QRVZLP_ForAllFactory, public virtual QRVIStmFactory {
  QRV_CLASS(QRVEStmFactory, QRVBaseUnknown)
 public:
  HRESULT CreateHoleInView(QRVISpecObject_var& hole, const QRVUnicodeString& viewName) override {
    const QRVIContainer_var container(GetImpl());
    const QRVISpecObject_var part = PartOf(container);
    if (!container || !part) return E_FAIL;
    // Each name other than the flat view's selects the folded view, so an unknown name gives a
    // folded hole.
    const char* wanted = viewName == QRVFlatView ? QRVFlatView : QRVFoldedView;
    // The view must be right before the hole is created. It is not put back afterwards, whether or
    // not the creation succeeds.
    if (FAILED(MakeCurrent(part, wanted))) return E_FAIL;
    // Up to here a failure leaves hole as the caller gave it; from here on a failure leaves it
    // null.
    hole = nullptr;
    QRVISpecObject_var made;
    if (FAILED(QRVSmHoleFactory(container, part).Create(made)) || !made) return E_FAIL;
    InsertionFeature(container, made);
    SetActivityBidouille(made);
    ForKnowledgeExposition(made);
    hole = made;
    return S_OK;
  }

  // The modes 0 to 2 set the definition view of the new feature; any other leaves it as made.
  HRESULT CreateMapping(int* mode, const QRVInterfaceId& interfaceId, void** mapping) override {
    if (!mapping) return E_FAIL;
    *mapping = nullptr;
    const QRVIContainer_var container(GetImpl());
    if (!container) return E_FAIL;
    void* made = nullptr;
    const HRESULT created = QRVZLPMappingFactory(container).Create(QRVIZLPMapping::ClassId(), &made);
    // Adopted before created is tested, so that a pointer returned along with a failure is owned
    // too.
    QRVIZLPMapping_var feature;
    feature.Adopt(static_cast<QRVIZLPMapping*>(made));
    if (FAILED(created)) return created;
    if (!feature) return E_FAIL;
    HRESULT answer = created;
    // A null mode is treated like one out of range.
    if (mode && *mode >= 0 && *mode <= 2)
      answer = feature->SetDefinitionView(static_cast<QRVIZLPMapping::DefinitionView>(*mode));
    const HRESULT asked = feature->QueryInterface(interfaceId, mapping);
    // When only SetDefinitionView failed, its code is returned although *mapping is filled, so the
    // caller holds a reference to release in that case as well.
    return FAILED(asked) ? asked : answer;
  }

  QRVIStmObject_var CreateIsometryByDirection(QRVIStmObject_var element, QRVIJWDDirection_var direction,
                                              QRVICkeParm_var parm) override {
    // The lambda runs inside Isometry, so its references to the arguments are still valid when it
    // uses them.
    return Isometry(
        element, [&](QRVIJWDExternalTransfoFactory& factory, QRVIContainer* container, QRVISpecObject* of) {
          return factory.CreateByDirection(container, of, direction, parm);
        });
  }
  QRVIStmObject_var CreateIsometryByFeatureAndParameter(QRVIStmObject_var element,
                                                        QRVIMmiMechanicalFeature_var feature,
                                                        QRVICkeParm_var parm) override {
    return Isometry(
        element, [&](QRVIJWDExternalTransfoFactory& factory, QRVIContainer* container, QRVISpecObject* of) {
          return factory.CreateByFeatureAndParameter(container, of, feature, parm);
        });
  }
  QRVIStmObject_var CreateIsometryByFeature(QRVIStmObject_var element,
                                            QRVIMmiMechanicalFeature_var feature) override {
    return Isometry(
        element, [&](QRVIJWDExternalTransfoFactory& factory, QRVIContainer* container, QRVISpecObject* of) {
          return factory.CreateByFeature(container, of, feature);
        });
  }
  QRVIStmObject_var CreateIsometryByTwoFeatures(QRVIStmObject_var element, QRVIMmiMechanicalFeature_var first,
                                                QRVIMmiMechanicalFeature_var second) override {
    return Isometry(
        element, [&](QRVIJWDExternalTransfoFactory& factory, QRVIContainer* container, QRVISpecObject* of) {
          return factory.CreateByTwoFeatures(container, of, first, second);
        });
  }

 private:
  // The wanted view becomes current when the part has views; a current view that is neither view, or
  // is not active, stops the creation.
  static HRESULT MakeCurrent(const QRVISpecObject_var& part, const char* wanted) {
    const QRVIMfViewManager_var views(part.Get());
    // A part without views has nothing to switch and does not stop the creation.
    if (!views || views->ListViews().Size() == 0) return S_OK;
    const QRVString current = views->GetCurrentView();
    if (current != QRVFoldedView && current != QRVFlatView) return E_FAIL;
    if (!views->IsViewActive(current.c_str())) return E_FAIL;
    if (current != wanted) views->SetCurrentView(wanted);
    return S_OK;
  }

  // The four operations differ only in make; finding the factory, setting the type and inserting
  // the result are shared here. Null comes back when the container, the factory or the result is
  // lacking.
  template <class Make>
  QRVIStmObject_var Isometry(const QRVIStmObject_var& element, Make make) {
    const QRVIContainer_var container(GetImpl());
    if (!container) return nullptr;
    const QRVIJWDExternalTransfoFactory_var factory = FindIsometriesFactory();
    if (!factory) return nullptr;
    // The temporary around element lives until make has returned, so the bare pointer taken from
    // it holds for the whole call.
    const QRVISpecObject_var feature =
        make(*factory, container.Get(), QRVISpecObject_var(element.Get()).Get());
    if (!feature) return nullptr;
    // The operations of this factory report by their output and throw nothing of their own.
    if (const QRVIJWDFeatureType_var type(feature.Get()); type) type->SetType(2);
    InsertionFeature(container, feature);
    return QRVIStmObject_var(feature.Get());
  }
};
// Bound to the container type, which is why GetImpl() is read as a QRVIContainer above.
QRV_TIE(QRVIStmFactory, QRVEStmFactory, "QRVFeatCont");

// The part comes from the container itself, and the container must also offer QRVIZLP_Factory,
// which does the work; without it the methods give E_FAIL or null.
class QRVEStmInternalFactory : public virtual QRVIStmInternalFactory {
  QRV_CLASS(QRVEStmInternalFactory, QRVBaseUnknown)
 public:
  HRESULT CreateCutOut(const QRVISpecObject_var&, QRVISpecObject_var& cutOut) override {
    cutOut = nullptr;
    const QRVIZLP_Factory_var factory(GetImpl());
    if (!PartOf(QRVIContainer_var(GetImpl())) || !factory) return E_FAIL;
    return factory->CreateCutOut(PartOf(QRVIContainer_var(GetImpl())), cutOut);
  }
  QRVISpecObject_var CreatePartDesignHole(const QRVISpecObject_var& first, const QRVISpecObject_var& second,
                                          const QRVISpecObject_var& third, int value) override {
    const QRVIZLP_Factory_var factory(GetImpl());
    return factory ? factory->CreateHole3D(first, second, third, value) : nullptr;
  }
  // An internal unfold of the part, whose catalogue and start-up the two inputs name as string
  // parameters, in that order.
  HRESULT CreateFoldUnfold(const QRVISpecObject_var& catalogue, const QRVISpecObject_var& startUp,
                           QRVISpecObject_var& foldUnfold) override {
    foldUnfold = nullptr;
    const QRVISpecObject_var part = PartOf(QRVIContainer_var(GetImpl()));
    const QRVIZLP_Factory_var factory(GetImpl());
    if (!part || !factory) return E_FAIL;
    const QRVICkeParm_var catalogueName(catalogue.Get());
    const QRVICkeParm_var startUpName(startUp.Get());
    // Both must be string parameters, for their Show() text is passed on as a name; a parameter of
    // another kind would pass its printed value instead.
    if (!catalogueName || catalogueName->GetKind() != QRVCkeParmKind::String || !startUpName ||
        startUpName->GetKind() != QRVCkeParmKind::String)
      return E_FAIL;
    return factory->CreateInternalUnfold(part, catalogueName->Show(), startUpName->Show(), foldUnfold);
  }
};
QRV_BOA(QRVIStmInternalFactory, QRVEStmInternalFactory, "QRVFeatCont");

// Passes each request on to the component interface of the same object. out is not touched when
// that interface is lacking, so the HRESULT must be read before it.
class QRVEStmInternalBaseComponent : public virtual QRVIStmInternalBaseComponent {
  QRV_CLASS(QRVEStmInternalBaseComponent, QRVBaseUnknown)
 public:
  HRESULT GetInputResultOfView(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    return component ? component->GetInput(interfaceId, out, viewName) : E_FAIL;
  }
  HRESULT GetResultOfView(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    return component ? component->GetResult(interfaceId, out, viewName) : E_FAIL;
  }
};
// The types listed here get the interface by this line; a further type that needs it must be
// added.
QRV_BOA(QRVIStmInternalBaseComponent, QRVEStmInternalBaseComponent, "ZLP_NewRoot", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate",
        "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread");
