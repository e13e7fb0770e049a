// The feature factory of a part's feature container. It creates by itself the features of the framework:
// the mirror, the storages, the sheet-metal and generative roots and the relays between them. Every
// other feature is made by the factory of its own subsystem.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIZLP_Factory.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmParameterFactories.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* ActivitySwitch = "ODT_ACTIVITY_BIDOUILLE";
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

bool ActivitySwitchSet(int& cache) {
  if (cache == NotRead) cache = QRVGetEnv(ActivitySwitch) ? 1 : 0;
  return cache == 1;
}

void InitialiseConfiguration(const QRVISpecObject_var& feature) {
  if (const QRVIAlgorithmConfiguration_var configuration = feature) configuration->CreateConfigurationData();
}

// A creation whose feature's own factory is not built yet.
QRVISpecObject_var NotYet(const char* what) {
  QRV_NOT_YET(what);
  return nullptr;
}

}  // namespace

class QRVZLP_FactoryImpl : public QRVZLP_ForAllFactory, public virtual QRVIZLP_Factory {
  QRV_CLASS(QRVZLP_FactoryImpl, QRVBaseUnknown)
 public:
  QRVIZLP_Pattern_var CreateCircPattern(const QRVISpecObject_var&, int) override {
    QRV_NOT_YET("the circular pattern's valuation");
    return nullptr;
  }
  QRVIZLP_Pattern_var CreatePattern() override { return nullptr; }
  QRVIZLP_Pattern_var CreateUserPattern(const QRVISpecObject_var&, int) override {
    QRV_NOT_YET("the user pattern's valuation");
    return nullptr;
  }
  QRVIZLP_Pattern_var CreateRectPattern(const QRVISpecObject_var&, int) override {
    QRV_NOT_YET("the rectangular pattern's valuation");
    return nullptr;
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

  HRESULT CreateCutOut(const QRVISpecObject_var&, QRVISpecObject_var&) override {
    return QRV_NOT_YET("the cut-out's creation");
  }
  HRESULT CreateHole(const QRVISpecObject_var&, QRVISpecObject_var&) override {
    return QRV_NOT_YET("the hole's creation");
  }
  QRVISpecObject_var CreateFlange(const QRVISpecObject_var&) override {
    return NotYet("the flange's creation");
  }
  QRVISpecObject_var CreatePredefinedFlange(const QRVISpecObject_var&) override {
    return NotYet("the predefined flange's creation");
  }
  QRVISpecObject_var CreateCornerRelief(const QRVISpecObject_var& reference) override {
    return reference ? NotYet("the corner relief's creation") : nullptr;
  }
  HRESULT CreateUserReliefProfile(const QRVISpecObject_var& cornerRelief,
                                  const QRVISpecObject_var& reference) override {
    if (!cornerRelief || !reference) return E_FAIL;
    return QRV_NOT_YET("the user relief profile's creation");
  }
  HRESULT CreatePredefinedReliefProfile(const QRVISpecObject_var& cornerRelief,
                                        const QRVISpecObject_var& reference) override {
    if (!cornerRelief || !reference) return E_FAIL;
    return QRV_NOT_YET("the predefined relief profile's creation");
  }
  HRESULT CreateMapping(const QRVInterfaceId&, void** mapping) override {
    if (mapping) *mapping = nullptr;
    return QRV_NOT_YET("the mapping feature's creation");
  }
  QRVISpecObject_var CreateCorner(const QRVISpecObject_var&) override {
    return NotYet("the corner's creation");
  }
  QRVISpecObject_var CreateChamfer(const QRVISpecObject_var&) override {
    return NotYet("the chamfer's creation");
  }
  QRVISpecObject_var CreateFlatBend(const QRVISpecObject_var&) override {
    return NotYet("the flat bend's creation");
  }
  QRVISpecObject_var CreateHopper(const QRVISpecObject_var&) override {
    return NotYet("the hopper's creation");
  }
  QRVISpecObject_var CreateFreeFormSurface(const QRVISpecObject_var&) override {
    return NotYet("the free-form surface's creation");
  }
  HRESULT CreateUnfold(const QRVISpecObject_var&, QRVISpecObject_var& unfold) override {
    unfold = nullptr;
    return QRV_NOT_YET("the unfold's creation");
  }
  HRESULT CreateFold(const QRVISpecObject_var&, QRVISpecObject_var& fold) override {
    fold = nullptr;
    return QRV_NOT_YET("the fold's creation");
  }
  HRESULT CreateInternalUnfold(const QRVISpecObject_var&, const QRVUnicodeString&, const QRVUnicodeString&,
                               QRVISpecObject_var& unfold) override {
    unfold = nullptr;
    return QRV_NOT_YET("the internal unfold's creation");
  }
  QRVISpecObject_var CreateHole3D(const QRVMathPoint&, const QRVISpecObject_var&, const QRVISpecObject_var&,
                                  const QRVISpecObject_var&, const QRVISpecObject_var&) override {
    return NotYet("the 3D hole's creation");
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var&, const QRVISpecObject_var&,
                                  const QRVISpecObject_var&, int) override {
    return NotYet("the 3D hole's creation");
  }
  QRVISpecObject_var CreateHole3D(const QRVMathPoint&, const QRVISpecObject_var&, const QRVISpecObject_var&,
                                  int) override {
    return NotYet("the 3D hole's creation");
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var&, const QRVISpecObject_var&) override {
    return NotYet("the 3D hole's creation");
  }
  QRVISpecObject_var CreateHole3D(const QRVISpecObject_var&, const QRVISpecObject_var&,
                                  const QRVISpecObject_var&) override {
    return NotYet("the 3D hole's creation");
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
  QRVISpecObject_var CreateSmSolid() override { return NotYet("the sheet-metal solid's creation"); }
  QRVISpecObject_var CreateSmSolidFromFeature(const QRVISpecObject_var&) override {
    return NotYet("the sheet-metal solid's creation");
  }
  QRVISpecObject_var CreateSolid() override { return CreateSmSolid(); }
  HRESULT CreateBendExtremity(const QRVISpecObject_var&, QRVISpecObject_var& extremity,
                              const QRVISpecObject_var&) override {
    extremity = nullptr;
    return QRV_NOT_YET("the bend extremity's creation");
  }
  QRVISpecObject_var CreateThread() override { return NotYet("the thread's creation"); }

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

  // A parameter set is made only when its factory succeeds with a feature, which is then exposed.
  HRESULT Exposed(HRESULT made, QRVISpecObject_var& parameters) {
    if (FAILED(made) || !parameters) return E_FAIL;
    ForKnowledgeExposition(parameters);
    return S_OK;
  }

  QRVISpecObject_var CreateStorage(const char* type, const QRVBody_var& body) {
    QRVISpecObject_var storage;
    return SUCCEEDED(CreateStorageFeature(type, body, storage)) ? storage : nullptr;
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
