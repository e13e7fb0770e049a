// The feature factory of a part's feature container. It creates by itself the features of the framework:
// the patterns and the mirror, the storages, the sheet-metal and generative roots and the relays between
// them. Every other feature is made by the factory of its own subsystem.
#include <iostream>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmBendExtremityFactory.h"
#include "QRVIZLP_Factory.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmChamferFactory.h"
#include "QRVSmCornerFactory.h"
#include "QRVSmCutOutFactory.h"
#include "QRVSmFlangeFactory.h"
#include "QRVSmFlatBendFactory.h"
#include "QRVSmFoldUnfoldFactory.h"
#include "QRVSmFreeFormSurfaceFactory.h"
#include "QRVSmHole3DFactory.h"
#include "QRVSmHoleFactory.h"
#include "QRVSmHopperFactory.h"
#include "QRVSmParameterFactories.h"
#include "QRVSmSMParameters.h"
#include "QRVSmSolidFactory.h"
#include "QRVSmThreadFactory.h"
#include "QRVSm_CornerReliefFactory.h"
#include "QRVZLPMappingFactory.h"
#include "QRVZLPSolidManager.h"
#include "QRVZLP_FactoryToolsForPattern.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* ActivitySwitch = "ODT_ACTIVITY_BIDOUILLE";
constexpr const char* BendExtremityComponent = "QRVVrnBendExtremityFactoryImpl";
// Read once per process by each root's creation: -99 until read.
constexpr int NotRead = -99;

struct Extensions {
  const char* flat;
  const char* folded;
};
constexpr Extensions MirrorExtensions = {"`QRVZLP_Mirror_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                                         "`QRVZLP_Mirror_ExtFD`@`QRVSmNewCatalogueExtensions.feat`"};
constexpr Extensions RootExtensions = {"`ZLP_BaseExtensionFP`@`QRVSmNewCatalogueExtensions.feat`",
                                       "`ZLP_BaseExtensionFD`@`QRVSmNewCatalogueExtensions.feat`"};

// A pattern type: its start-up, its extensions, how the pattern tools value it and what a failed
// valuation says.
struct PatternKind {
  const char* startUp;
  Extensions extensions;
  HRESULT (QRVZLP_FactoryToolsForPattern::*valuation)(QRVIPrtPattern_var, QRVISpecObject_var, int) const;
  const char* failure;
};
const PatternKind CircularPattern = {"QRVZLP_CircPattern",
                                     {"`QRVZLP_CircPattern_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                                      "`QRVZLP_CircPattern_ExtFD`@`QRVSmNewCatalogueExtensions.feat`"},
                                     &QRVZLP_FactoryToolsForPattern::ValuationPatternCirculaire,
                                     "Erreur a l'instanciation du pattern circulaire"};
const PatternKind RectangularPattern = {"QRVZLP_RectPattern",
                                        {"`QRVZLP_RectPattern_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                                         "`QRVZLP_RectPattern_ExtFD`@`QRVSmNewCatalogueExtensions.feat`"},
                                        &QRVZLP_FactoryToolsForPattern::ValuationPatternRectangulaire,
                                        "Erreur a l'instanciation du pattern rectangulaire"};
const PatternKind UserPattern = {"QRVZLP_UserPattern",
                                 {"`QRVZLP_UserPattern_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                                  "`QRVZLP_UserPattern_ExtFD`@`QRVSmNewCatalogueExtensions.feat`"},
                                 &QRVZLP_FactoryToolsForPattern::ValuationPatternUser,
                                 nullptr};

bool ActivitySwitchSet(int& cache) {
  if (cache == NotRead) cache = QRVGetEnv(ActivitySwitch) ? 1 : 0;
  return cache == 1;
}

void InitialiseConfiguration(const QRVISpecObject_var& feature) {
  if (const QRVIAlgorithmConfiguration_var configuration = feature) configuration->CreateConfigurationData();
}

}  // namespace

class QRVZLP_FactoryImpl : public QRVZLP_ForAllFactory, public virtual QRVIZLP_Factory {
  QRV_CLASS(QRVZLP_FactoryImpl, QRVBaseUnknown)
 public:
  QRVIZLP_Pattern_var CreateCircPattern(const QRVISpecObject_var& toPattern, int value) override {
    const QRVIZLP_Pattern_var pattern = CreatePatternOfType(CircularPattern, toPattern, value);
    // A new crown spreads its instances by the angular step.
    if (pattern) QRVICircPatt_var(pattern.Get())->SetAngularSpacingMode(0);
    return pattern;
  }
  QRVIZLP_Pattern_var CreatePattern() override { return nullptr; }
  QRVIZLP_Pattern_var CreateUserPattern(const QRVISpecObject_var& toPattern, int value) override {
    return CreatePatternOfType(UserPattern, toPattern, value);
  }
  QRVIZLP_Pattern_var CreateRectPattern(const QRVISpecObject_var& toPattern, int value) override {
    return CreatePatternOfType(RectangularPattern, toPattern, value);
  }

  HRESULT CreateMirror(QRVISpecObject_var& mirror) override {
    mirror = nullptr;
    // Errors of the instantiation reach the caller.
    const QRVISpecObject_var made = InstanciateZLPGenerativeStartUp(
        "QRVZLP_Mirror", MirrorExtensions.flat, MirrorExtensions.folded, Container(), QRVZLPVueNone);
    InitialiseConfiguration(made);
    if (!made) return E_FAIL;
    const HRESULT inserted = InsertionFeature(Container(), made);
    if (SUCCEEDED(inserted)) {
      SetActivityBidouille(made);
      mirror = made;
    }
    return inserted;
  }

  QRVIZLP_FeatForTopoStorage_var CreateFeatForTopoStorage(const QRVBody_var& body) override {
    return CreateStorage("QRVZLP_FeatForTopoStorage", body);
  }
  QRVIZLP_FeatFor2DBodyStorage_var CreateFeatFor2DBodyStorage(const QRVBody_var& body) override {
    return CreateStorage("QRVZLP_FeatFor2DBodyStorage", body);
  }
  QRVIZLP_FeatFor1DBodyStorage_var CreateFeatFor1DBodyStorage(const QRVBody_var& body) override {
    return CreateStorage("QRVZLP_FeatFor1DBodyStorage", body);
  }

  QRVISpecObject_var CreateNewRoot(double) override {
    static int activity = NotRead;
    return CreateRoot(
        [&] {
          return InstanciateZLPStartUp("ZLP_NewRoot", RootExtensions.flat, RootExtensions.folded, Container(),
                                       QRVZLPVueFolded);
        },
        activity);
  }
  QRVIZLP_NewGenerative_var CreateNewGenerative(double) override {
    static int activity = NotRead;
    return CreateRoot(
        [&] {
          return InstanciateZLPGenerativeStartUp("ZLP_NewGenerative", RootExtensions.flat,
                                                 RootExtensions.folded, Container(), QRVZLPVueNone);
        },
        activity);
  }

  QRVISpecObject_var CreateNewRelay(const QRVISpecObject_var& generative,
                                    const QRVISpecObject_var& feature) override {
    if (!generative || !feature) return nullptr;
    const QRVISpecObject_var relay = InstanciateBasicZLPStartUp("ZLP_NewRelay", Container());
    if (!relay) return relay;
    const QRVISpecAttrAccess_var attributes = relay;
    using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
    attributes->SetSpecObject(Keys::GetKeyZLP_NewRelayZLP_TowardGenerative(attributes), generative.Get());
    attributes->SetSpecObject(Keys::GetKeyZLP_NewRelayZLP_TowardFeature(attributes), feature.Get());
    const QRVISpecAttrAccess_var root = generative;
    root->SetSpecObject(Keys::GetKeyZLP_NewGenerativeZLP_RelayList(root), relay.Get(), 0);
    QRVINewDescendants_var(generative.Get())->AddChild(relay);
    return relay;
  }

  HRESULT CreateCutOut(const QRVISpecObject_var& reference, QRVISpecObject_var& cutOut) override {
    if (!Container()) return QRVError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
    QRVSmCutOutFactory factory(Container(), reference);
    if (FAILED(factory.Create(cutOut))) return QRVError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
    const HRESULT inserted = InsertionFeature(Container(), cutOut);
    SetActivityBidouille(cutOut);
    if (SUCCEEDED(inserted)) ForKnowledgeExposition(cutOut);
    return QRVError::GetReturn(SUCCEEDED(inserted) ? 1 : 0, nullptr, nullptr, __FILE__, __LINE__);
  }
  // A 3D hole that was made gets its activity hook and is exposed to knowledge.
  QRVISpecObject_var Hole3DMade(const QRVISpecObject_var& hole) {
    if (!hole) return hole;
    SetActivityBidouille(hole);
    QRVISpecObject_var exposed = hole;
    ForKnowledgeExposition(exposed);
    return hole;
  }
  HRESULT CreateHole(const QRVISpecObject_var& reference, QRVISpecObject_var& hole) override {
    if (!Container()) return QRVError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
    QRVSmHoleFactory factory(Container(), reference);
    if (FAILED(factory.Create(hole))) return QRVError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
    // The feature stays with the caller, inserted or not.
    const HRESULT inserted = InsertionFeature(Container(), hole);
    SetActivityBidouille(hole);
    if (SUCCEEDED(inserted)) ForKnowledgeExposition(hole);
    return QRVError::GetReturn(SUCCEEDED(inserted) ? 1 : 0, nullptr, nullptr, __FILE__, __LINE__);
  }
  // A flange, predefined flange or flat bend whose creation failed is not handed out, whatever its
  // factory left in the handle: a returned feature reads as made. The half-made feature stays in the
  // document, as one that cannot be inserted does.
  QRVISpecObject_var CreateFlange(const QRVISpecObject_var& reference) override {
    QRVSmFlangeFactory factory(reference, Container());
    QRVISpecObject_var flange;
    if (FAILED(factory.CreateFlange(flange)) || !Inserted(flange)) return nullptr;
    ForKnowledgeExposition(flange);
    return flange;
  }
  QRVISpecObject_var CreatePredefinedFlange(const QRVISpecObject_var& reference) override {
    QRVSmFlangeFactory factory(reference, Container());
    QRVISpecObject_var flange;
    if (FAILED(factory.CreatePredefinedFlange(flange)) || !Inserted(flange)) return nullptr;
    return flange;
  }
  // A corner relief is made like a flange: one whose creation failed is not handed out, and one that
  // cannot be inserted stays in the document. It is not exposed to knowledge.
  QRVISpecObject_var CreateCornerRelief(const QRVISpecObject_var& reference) override {
    if (!reference) return nullptr;
    QRVSm_CornerReliefFactory factory(reference, Container());
    QRVISpecObject_var relief;
    if (FAILED(factory.CreateCornerRelief(relief)) || !Inserted(relief)) return nullptr;
    return relief;
  }
  // A new profile for an existing relief, with the defaults of a factory that read no last-used values.
  HRESULT CreateUserReliefProfile(const QRVISpecObject_var& cornerRelief,
                                  const QRVISpecObject_var& reference) override {
    if (!cornerRelief || !reference) return E_FAIL;
    QRVSm_CornerReliefFactory factory(reference, Container());
    QRVISpecObject_var profile;
    if (const HRESULT created = factory.CreateUserReliefProfile(profile); FAILED(created)) return created;
    return factory.SetReliefProfile(cornerRelief, profile);
  }
  HRESULT CreatePredefinedReliefProfile(const QRVISpecObject_var& cornerRelief,
                                        const QRVISpecObject_var& reference) override {
    if (!cornerRelief || !reference) return E_FAIL;
    QRVSm_CornerReliefFactory factory(reference, Container());
    QRVISpecObject_var profile;
    if (const HRESULT created = factory.CreatePredefinedReliefProfile(profile); FAILED(created))
      return created;
    return factory.SetReliefProfile(cornerRelief, profile);
  }
  HRESULT CreateMapping(const QRVInterfaceId& interfaceId, void** mapping) override {
    return QRVZLPMappingFactory(Container()).Create(interfaceId, mapping);
  }
  // A rounded corner whose creation or insertion failed is removed again.
  QRVISpecObject_var CreateCorner(const QRVISpecObject_var& reference) override {
    QRVSmCornerFactory factory(reference, Container());
    QRVISpecObject_var corner;
    if (FAILED(factory.CreateCornerChamfer(corner)) || !Inserted(corner)) {
      if (const LifeCycleObject_var life(corner.Get()); life) life->remove(0);
      return nullptr;
    }
    ForKnowledgeExposition(corner);
    return corner;
  }
  // A chamfer that could not be made whole or inserted is removed again.
  QRVISpecObject_var CreateChamfer(const QRVISpecObject_var& reference) override {
    QRVSmChamferFactory factory(reference, Container());
    QRVISpecObject_var chamfer;
    if (FAILED(factory.CreateCornerChamfer(chamfer)) || !Inserted(chamfer)) {
      if (const LifeCycleObject_var life(chamfer.Get()); life) life->remove(0);
      return nullptr;
    }
    ForKnowledgeExposition(chamfer);
    return chamfer;
  }
  QRVISpecObject_var CreateFlatBend(const QRVISpecObject_var& reference) override {
    QRVSmFlatBendFactory factory(reference, Container());
    QRVISpecObject_var flatBend;
    if (FAILED(factory.CreateFlatBend(flatBend)) || !Inserted(flatBend)) return nullptr;
    ForKnowledgeExposition(flatBend);
    return flatBend;
  }
  // A hopper needs no earlier sheet. One whose creation or insertion failed is removed again.
  QRVISpecObject_var CreateHopper(const QRVISpecObject_var& reference) override {
    const QRVISpecObject_var root = reference ? reference : PartOfContainer();
    QRVSmHopperFactory factory(root ? QRVSmSMParameters(root).GetSheetMetalParameter() : nullptr,
                               Container());
    QRVISpecObject_var hopper;
    if (FAILED(factory.CreateHopper(hopper)) || !Inserted(hopper)) {
      if (const LifeCycleObject_var life(hopper.Get()); life) life->remove(0);
      return nullptr;
    }
    ForKnowledgeExposition(hopper);
    return hopper;
  }
  // A free-form surface is a hopper under another name, made and inserted the same way.
  QRVISpecObject_var CreateFreeFormSurface(const QRVISpecObject_var& reference) override {
    const QRVISpecObject_var root = reference ? reference : PartOfContainer();
    QRVSmFreeFormSurfaceFactory factory(root ? QRVSmSMParameters(root).GetSheetMetalParameter() : nullptr,
                                        Container());
    QRVISpecObject_var surface;
    if (FAILED(factory.CreateFreeFormSurface(surface)) || !Inserted(surface)) {
      if (const LifeCycleObject_var life(surface.Get()); life) life->remove(0);
      return nullptr;
    }
    ForKnowledgeExposition(surface);
    return surface;
  }
  HRESULT CreateUnfold(const QRVISpecObject_var& reference, QRVISpecObject_var& unfold) override {
    QRVSmUnfoldFactory factory(reference, Container());
    return CreateFoldUnfold(factory, unfold);
  }
  HRESULT CreateFold(const QRVISpecObject_var& reference, QRVISpecObject_var& fold) override {
    QRVSmFoldFactory factory(reference, Container());
    return CreateFoldUnfold(factory, fold);
  }
  // The start-up and its catalogue are the caller's.
  HRESULT CreateInternalUnfold(const QRVISpecObject_var& reference, const QRVUnicodeString& catalogue,
                               const QRVUnicodeString& startUp, QRVISpecObject_var& unfold) override {
    QRVSmInternalUnfoldFactory factory(reference, Container(), catalogue, startUp);
    return CreateFoldUnfold(factory, unfold);
  }
  // 3D holes: the part-design hole's creation on the sheet-metal hole factory, which makes the start-up;
  // the hole inserts itself unless told not to.
  QRVISpecObject_var CreateHole3D(const QRVMathPoint& point, const QRVISpecObject_var& support,
                                  const QRVISpecObject_var&, const QRVISpecObject_var&,
                                  const QRVISpecObject_var&) override {
    QRVSmHole3DFactory factory;
    return Hole3DMade(factory.CreateHole(Container(), support.Get(), point));
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& support, const QRVISpecObject_var& pointFeature,
                                  const QRVISpecObject_var&, int insert) override {
    QRVSmHole3DFactory factory;
    return Hole3DMade(factory.CreateHole(Container(), support.Get(), pointFeature.Get(), insert != 0));
  }
  QRVISpecObject_var CreateHole3D(const QRVMathPoint& point, const QRVISpecObject_var& support,
                                  const QRVISpecObject_var&, int insert) override {
    QRVSmHole3DFactory factory;
    return Hole3DMade(factory.CreateHole(Container(), support.Get(), point, insert != 0));
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& support,
                                  const QRVISpecObject_var& pointFeature) override {
    QRVSmHole3DFactory factory;
    return Hole3DMade(factory.CreateHole(Container(), support.Get(), pointFeature.Get(), true));
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var& support, const QRVISpecObject_var& pointFeature,
                                  const QRVISpecObject_var&) override {
    QRVSmHole3DFactory factory;
    return Hole3DMade(factory.CreateHole(Container(), support.Get(), pointFeature.Get(), true));
  }
  HRESULT CreateSmGeneralParameters(QRVISpecObject_var& parameters, const unsigned char& literals) override {
    if (!Container()) return E_FAIL;
    QRVSmGeneralParameterFactory factory(Container());
    return Exposed(factory.CreateSmGeneralParameters(parameters, literals), parameters);
  }
  HRESULT CreateSmGarbageParameters(QRVISpecObject_var& parameters) override {
    if (!Container()) return E_FAIL;
    QRVSmGarbageParameterFactory factory(Container());
    return Exposed(factory.CreateSmGarbageParameters(parameters), parameters);
  }
  QRVISpecObject_var CreateSmSolid() override {
    QRVISpecObject_var solid = QRVSmSolidFactory(Container()).CreateSmSolid();
    if (solid) ForKnowledgeExposition(solid);
    return solid;
  }
  // The solid takes the feature's parameters and the feature as its source, with no import link; a
  // migration that fails leaves the solid as it was made.
  QRVISpecObject_var CreateSmSolidFromFeature(const QRVISpecObject_var& feature) override {
    QRVISpecObject_var solid = CreateSmSolid();
    if (solid) QRVZLPSolidManagerWithoutLink(feature, solid).RunMigration();
    return solid;
  }
  QRVISpecObject_var CreateSolid() override { return CreateSmSolid(); }
  // The extremity feature is the platform's: its component is found by name and given both inputs as
  // they come.
  HRESULT CreateBendExtremity(const QRVISpecObject_var& first, QRVISpecObject_var& extremity,
                              const QRVISpecObject_var& second) override {
    extremity = nullptr;
    void* made = nullptr;
    if (const HRESULT found =
            QRVInstantiateComponent(BendExtremityComponent, QRVISmBendExtremityFactory::ClassId(), &made);
        FAILED(found) || !made)
      return FAILED(found) ? found : E_FAIL;
    QRVISmBendExtremityFactory_var component;
    component.Adopt(static_cast<QRVISmBendExtremityFactory*>(made));

    // The component judges its inputs: what it makes of them is the code of its creation.
    component->Init(first, Container());
    component->SetInput(second);
    const HRESULT created = component->CreateExtremity(extremity);
    component = nullptr;
    if (extremity) {
      SetActivityBidouille(extremity);
      SetActivityNotSeen(extremity);
    }
    return created;
  }
  // The part-design thread creation makes the feature through the thread factory's callbacks; it is
  // inserted there, so that only its activity and knowledge exposition remain.
  QRVISpecObject_var CreateThread() override {
    QRVSmThreadFactory factory;
    QRVISpecObject_var thread = factory.CreateThread(Container(), QRVISpecObject_var(), QRVISpecObject_var());
    if (thread) {
      SetActivityBidouille(thread);
      ForKnowledgeExposition(thread);
    }
    return thread;
  }

  // A storage that holds the body, or null.
  HRESULT CreateStorageFeature(const char* type, const QRVBody_var& body, QRVISpecObject_var& storage) {
    storage = nullptr;
    const HRESULT made = QRVProtect(
        [&] {
          storage = InstanciateBasicZLPStartUp(type, Container());
          QRVBendoraTools::CreateScopeAndNodes(storage, body);
          InitialiseConfiguration(storage);
          storage->Update();
          return S_OK;
        },
        QRV_HERE);
    if (FAILED(made))
      if (const QRVError_var error = QRVError::QRVGetLastError(made)) error->Flush();
    return FAILED(made) ? E_FAIL : S_OK;
  }

 private:
  QRVIContainer_var Container() const { return QRVIContainer_var(GetImpl()); }
  QRVISpecObject_var PartOfContainer() const {
    const QRVIPrtContainer_var container(GetImpl());
    return container ? container->GetPart() : nullptr;
  }

  // A parameter set is made only when its factory succeeds with a feature, which is then exposed.
  HRESULT Exposed(HRESULT made, QRVISpecObject_var& parameters) {
    if (FAILED(made) || !parameters) return E_FAIL;
    ForKnowledgeExposition(parameters);
    return S_OK;
  }

  // A new feature that cannot be inserted is not handed out; one that is gets its activity.
  bool Inserted(const QRVISpecObject_var& feature) {
    if (FAILED(InsertionFeature(Container(), feature))) return false;
    SetActivityBidouille(feature);
    return true;
  }

  // A fold, unfold or internal unfold that cannot be inserted, or whose configuration cannot be made, is
  // removed again: no half-made feature stays in the part.
  HRESULT CreateFoldUnfold(QRVSmFoldUnfoldFactory& factory, QRVISpecObject_var& feature) {
    feature = nullptr;
    QRVISpecObject_var made;
    if (const HRESULT instantiated = factory.Instanciate(made); FAILED(instantiated)) return instantiated;
    HRESULT code = InsertionFeature(Container(), made);
    if (SUCCEEDED(code)) code = factory.CreateFoldUnfoldSpecs();
    if (FAILED(code)) {
      if (const LifeCycleObject_var life(made.Get()); life) life->remove(0);
      return code;
    }
    SetActivityBidouille(made);
    ForKnowledgeExposition(made);
    feature = made;
    return code;
  }

  QRVISpecObject_var CreateStorage(const char* type, const QRVBody_var& body) {
    QRVISpecObject_var storage;
    return SUCCEEDED(CreateStorageFeature(type, body, storage)) ? storage : nullptr;
  }

  // A pattern is withheld, not removed, when it cannot be inserted; a failed valuation only says so.
  QRVIZLP_Pattern_var CreatePatternOfType(const PatternKind& kind, const QRVISpecObject_var& toPattern,
                                          int value) {
    QRVZLP_FactoryToolsForPattern tools(Container(), nullptr);
    if (FAILED(tools.VerificationPattern(toPattern))) return nullptr;

    // Errors of the instantiation reach the caller.
    const QRVISpecObject_var feature = InstanciateZLPGenerativeStartUp(
        kind.startUp, kind.extensions.flat, kind.extensions.folded, Container(), QRVZLPVueNone);
    InitialiseConfiguration(feature);
    const QRVIZLP_Pattern_var pattern(feature.Get());
    if (!pattern) return nullptr;
    tools.AddPattern(QRVIPrtPattern_var(feature.Get()));

    if (FAILED(InsertionFeature(Container(), feature))) return nullptr;
    SetActivityBidouille(feature);
    const HRESULT valued = (tools.*kind.valuation)(QRVIPrtPattern_var(feature.Get()), toPattern, value);
    if (FAILED(valued) && kind.failure) std::cerr << kind.failure << '\n';
    return pattern;
  }

  template <class Make>
  QRVISpecObject_var CreateRoot(Make make, int& activity) {
    QRVISpecObject_var root = make();
    InitialiseConfiguration(root);
    if (ActivitySwitchSet(activity)) SetActivityBidouille(root);
    // A root that could not be made fails the platform's check of its handle here.
    root->Update();
    return root;
  }
};

QRV_TIE(QRVIZLP_Factory, QRVZLP_FactoryImpl, "QRVFeatCont");
