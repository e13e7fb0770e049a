// The fold, unfold and internal unfold as the feature factory makes them, and the builds of their views
// on the bracket: what each view reports, where the feature's update error comes from, and a creation
// that fails leaving nothing in the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEZLPTransformation.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIStmFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldBuild.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVStartUps.h"
#include "QRVTopologyChecks.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr char StandInType[] = "QRVTestViewsUnfold";
constexpr const char* StartUps = "QRVSmNewCatalogueStartUps.feat";

// The unfold's extensions, so that the stand-in feature is built by the unfold's view builds.
const QRVStartUpDeclaration standInFolded({.type = "QRVTestViewsUnfold_ExtFD",
                                           .parent = "QRVSm_Unfold_ExtFD"});
const QRVStartUpDeclaration standInFlat({.type = "QRVTestViewsUnfold_ExtFP", .parent = "QRVSm_Unfold_ExtFP"});
const QRVStartUpDeclaration standIn({.type = StandInType,
                                     .parent = "QRVSm_Unfold",
                                     .foldedExtension = "QRVTestViewsUnfold_ExtFD",
                                     .flatExtension = "QRVTestViewsUnfold_ExtFP"});

// What the stand-in computation of both views gives.
enum class Computation {
  Shared,                      // the feature's own computation
  CopyOfInput,                 // each view gives a copy of its input
  RemovedFaces,                // the folded view also hands out a removed-faces shape and its journal
  RemovedFacesWithoutJournal,  // the same shape without its journal
  ForeignMap                   // a copy of the input, with one foreign map
};

struct Calls {
  Computation computation = Computation::Shared;
  // An update error that the folded computation fails with instead, when set.
  QRVMfErrUpdate* failure = nullptr;
  std::vector<std::string> calls;
  // What the builds asked of the feature's maps, in order.
  std::vector<std::string> maps;
  QRVIMapTransformation* handedOut = nullptr;
};
Calls& Current() {
  static Calls run;
  return run;
}

// An unfold whose computation the test chooses; its face rules are the shared ones at their loosest.
class StandInUnfold : public QRVSmFoldUnfoldImpl {
  QRV_CLASS(StandInUnfold, QRVSmFoldUnfoldImpl)
 public:
  unsigned char IsMode(QRVISmFoldUnfold::Mode mode) override { return mode == UnfoldMode; }
  HRESULT CheckFoldUnfoldFace(QRVFace*) override { return S_OK; }
  unsigned char IsValidFoldUnfoldFace(QRVFace*) override { return 1; }
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace*) override { return 1; }

  HRESULT CreateFoldUnfold(const QRVTopData& topData, QRVBody*& result,
                           QRVListPtrQRVIMapTransformation& foreign, QRVBody*& removeBodyShape,
                           QRVKBWJournal*& removeFaceJournal) override {
    Calls& run = Current();
    run.calls.push_back("folded");
    if (run.failure) return QRVError::GetReturn(2, run.failure, nullptr, QRV_HERE);
    if (run.computation == Computation::Shared)
      return QRVSmFoldUnfoldImpl::CreateFoldUnfold(topData, result, foreign, removeBodyShape,
                                                   removeFaceJournal);
    result = CopyOfInput(QRVFoldedView, topData);
    if (run.computation == Computation::ForeignMap) {
      QRVIMapFactory_var factory;
      if (const QRVIZLPTransformation_var maps(GetImpl()); maps) maps->GetMapFactory(factory);
      const QRVIMapTransformation_var map =
          factory ? factory->CreateMapTransformation("QRVMapRigid") : nullptr;
      if (map) {
        map->AddRef();
        foreign.Append(map.Get());
        run.handedOut = map.Get();
      }
    } else if (run.computation != Computation::CopyOfInput) {
      removeBodyShape = CopyOfInput(QRVFoldedView, topData);
      if (run.computation == Computation::RemovedFaces)
        removeFaceJournal = new QRVKBWJournalList(topData.GetSoftwareConfiguration());
    }
    return result ? S_OK : E_FAIL;
  }
  HRESULT CreateDualResultBody(const QRVTopData& topData, QRVBody*& body) override {
    Current().calls.push_back("flat");
    if (Current().computation == Computation::Shared)
      return QRVSmFoldUnfoldImpl::CreateDualResultBody(topData, body);
    body = CopyOfInput(QRVFlatView, topData);
    return body ? S_OK : E_FAIL;
  }
  HRESULT SetForeignTransformation(QRVListPtrQRVIMapTransformation& transformations) override {
    Current().calls.push_back("foreign maps");
    if (Current().computation == Computation::Shared)
      return QRVSmFoldUnfoldImpl::SetForeignTransformation(transformations);
    return S_OK;
  }

 private:
  QRVBody* CopyOfInput(const char* view, const QRVTopData& topData) {
    const QRVISpecObject_var feature(GetImpl());
    QRVBody_var input;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature.Get(), view, "input"), input);
    const QRVIContainer_var container = feature->GetFeatContainer();
    const QRVGeoFactory_var factory(QRVIPrtContainer_var(container.Get())->GetGeometricContainer());
    QRVBody_var copy;
    if (!input ||
        FAILED(QRVBendoraTools::CloneBody(factory, input, copy, const_cast<QRVTopData*>(&topData), 1)))
      return nullptr;
    return copy.Get();
  }
};
QRV_BOA(QRVISmFoldUnfold, StandInUnfold, StandInType);

// The stand-in's maps, which say what the builds ask of them.
class LoggedMaps : public QRVEZLPTransformation {
  QRV_CLASS(LoggedMaps, QRVEZLPTransformation)
 public:
  HRESULT UnsetTransformations() override {
    Current().maps.push_back("unset");
    return QRVEZLPTransformation::UnsetTransformations();
  }
  HRESULT AppendTransformation(const QRVListPtrQRVIMapTransformation& transformations) override {
    Current().maps.push_back("append " + std::to_string(transformations.Size()));
    return QRVEZLPTransformation::AppendTransformation(transformations);
  }
  HRESULT ReportTransformation(unsigned char direction, int process) override {
    Current().maps.push_back("report " + std::to_string(direction) + " " + std::to_string(process));
    return QRVEZLPTransformation::ReportTransformation(direction, process);
  }
  using QRVEZLPTransformation::ReportTransformation;
};
QRV_BOA(QRVIZLPTransformation, LoggedMaps, StandInType);

// An internal unfold that flattens its bends completely, made by the feature factory from its start-up.
constexpr char RoadType[] = "QRVTestRoadUnfold";
const QRVStartUpDeclaration road({.type = RoadType, .parent = "QRVSmInternalUnfold"});

class RoadUnfold : public QRVSmFoldUnfoldImpl {
  QRV_CLASS(RoadUnfold, QRVSmFoldUnfoldImpl)
 public:
  unsigned char IsMode(QRVISmFoldUnfold::Mode mode) override { return mode == UnfoldMode; }
  HRESULT CheckFoldUnfoldFace(QRVFace*) override { return S_OK; }
  unsigned char IsValidFoldUnfoldFace(QRVFace*) override { return 1; }
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace*) override { return 1; }
  HRESULT GetInternalAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                AngleType angleType, double& value, double& naturalAngle, int& side,
                                QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                int& geometryType) override {
    const HRESULT code = QRVSmFoldUnfoldImpl::GetInternalAngleValue(
        face, angle, angleType, value, naturalAngle, side, supports1, supports2, geometryType);
    if (code == S_OK && angleType == MeasuredAngle) value = 0.0;
    return code;
  }
};
QRV_BOA(QRVISmFoldUnfold, RoadUnfold, RoadType);

double VolumeOf(const QRVBody* body) { return body ? QRVBodyVolume(*body) : 0; }

class ViewBuilds : public testing::Test {
 protected:
  void SetUp() override {
    Current() = Calls{};
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
  }

  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }

  // A stand-in unfold inserted after the flange.
  QRVISpecObject_var NewStandIn() const {
    QRVZLP_ForAllFactory factory;
    QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
        StandInType, "`QRVTestViewsUnfold_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
        "`QRVTestViewsUnfold_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", part.Host().Container(),
        QRVZLPVueNone);
    EXPECT_TRUE(feature);
    if (feature) {
      EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
    }
    return feature;
  }

  static QRVBody* Stored(const QRVISpecObject_var& feature, const char* view, const char* role) {
    return QRVStoredBody(QRVStorage(feature.Get(), view, role).Get());
  }

  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;
};

// The class of the build that the dictionary binds to the object, or none.
std::string BuildClassOf(QRVBaseUnknown* object) {
  QRVBaseUnknown* build = object ? QRVDictionary::Answer(object, QRVIBuild::ClassId()) : nullptr;
  return build ? build->GetMetaObject()->Name() : "";
}

// The build classes of the start-up and of its extensions, in the order in which they were added.
std::vector<std::string> BuildClasses(const QRVISpecObject_var& feature) {
  std::vector<std::string> classes{BuildClassOf(feature.Get())};
  if (const QRVIOsmExtendable_var extendable(feature.Get()); extendable)
    for (const QRVISpecObject_var& extension : extendable->ListExtensions())
      classes.push_back(BuildClassOf(extension.Get()));
  return classes;
}

// In the order in which they were added.
std::vector<std::string> ExtensionTypes(const QRVISpecObject_var& feature) {
  std::vector<std::string> types;
  if (const QRVIOsmExtendable_var extendable(feature.Get()); extendable)
    for (const QRVISpecObject_var& extension : extendable->ListExtensions())
      types.emplace_back(extension ? extension->GetType() : "");
  return types;
}

}  // namespace

TEST_F(ViewBuilds, TheFactoryMakesEachFeatureAfterThePartsLastWithItsTwoExtensionsInOrder) {
  struct Case {
    const char* what;
    std::function<HRESULT(QRVIZLP_Factory&, QRVISpecObject_var&)> create;
    const char* type;
    std::vector<std::string> extensions;
    // The builds of the start-up and of its extensions, each bound to its own late type.
    std::vector<std::string> builds;
  };
  const std::vector<Case> cases = {
      {"fold",
       [&](QRVIZLP_Factory& f, QRVISpecObject_var& made) { return f.CreateFold(flange, made); },
       "QRVSm_Fold",
       {"QRVSm_Fold_ExtFP", "QRVSm_Fold_ExtFD"},
       {"QRVSmFoldBuildImpl", "QRVSmFoldExtensionFPBuildImpl", "QRVSmFoldExtensionFDBuildImpl"}},
      {"unfold",
       [&](QRVIZLP_Factory& f, QRVISpecObject_var& made) { return f.CreateUnfold(flange, made); },
       "QRVSm_Unfold",
       {"QRVSm_Unfold_ExtFP", "QRVSm_Unfold_ExtFD"},
       {"QRVSmUnfoldBuildImpl", "QRVSmUnfoldExtensionFPBuildImpl", "QRVSmUnfoldExtensionFDBuildImpl"}},
      {"internal unfold",
       [&](QRVIZLP_Factory& f, QRVISpecObject_var& made) {
         return f.CreateInternalUnfold(flange, StartUps, "QRVSmInternalUnfold", made);
       },
       "QRVSmInternalUnfold",
       {"QRVSmInternalUnfoldExtFD", "QRVSmInternalUnfoldExtFP"},
       {"QRVSmUnfoldInternalBuildImpl", "QRVSmUnfoldInternalExtensionFDBuildImpl",
        "QRVSmUnfoldInternalExtensionFPBuildImpl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QRVISpecObject_var feature;
    ASSERT_EQ(c.create(*Factory(), feature), S_OK);
    ASSERT_TRUE(feature);
    EXPECT_STREQ(feature->GetType(), c.type);
    EXPECT_TRUE(feature->IsSubTypeOf("QRVSm_FoldUnfold"));
    EXPECT_EQ(ExtensionTypes(feature), c.extensions);
    EXPECT_EQ(BuildClasses(feature), c.builds);
    EXPECT_EQ(part.Last(), feature);
    // Its faces start empty.
    int count = -1;
    if (const QRVISmFoldUnfold_var foldUnfold(feature.Get()); foldUnfold) {
      EXPECT_EQ(foldUnfold->GetNumberOfFoldUnfoldFaces(count), S_OK);
      EXPECT_EQ(count, 0);
    }
  }
}

// A start-up build with nothing to build on throws the update error that says so; each of the nine
// builds is the one of its view.
TEST(ViewBuildClasses, TheStartUpBuildWithoutFeatureThrowsAndEachExtensionBuildNamesItsView) {
  for (QRVSmFoldUnfoldBuildImpl* build : std::initializer_list<QRVSmFoldUnfoldBuildImpl*>{
           new QRVSmFoldBuildImpl, new QRVSmUnfoldBuildImpl, new QRVSmUnfoldInternalBuildImpl}) {
    SCOPED_TRACE(build->GetMetaObject()->Name());
    std::string thrown;
    try {
      build->Build();
    } catch (const QRVException& e) {
      thrown = e.Error() ? e.Error()->GetNLSMessage().c_str() : "";
      EXPECT_TRUE(dynamic_cast<QRVMfErrUpdate*>(e.Error()));
    }
    EXPECT_EQ(thrown, " Error in Build of Bend");
    build->Release();
  }
  struct Case {
    QRVSmFoldUnfoldExtensionBuildAdaptor* build;
    const char* view;
  };
  for (const Case& c : {Case{new QRVSmFoldExtensionFDBuildImpl, QRVFoldedView},
                        Case{new QRVSmUnfoldExtensionFDBuildImpl, QRVFoldedView},
                        Case{new QRVSmUnfoldInternalExtensionFDBuildImpl, QRVFoldedView},
                        Case{new QRVSmFoldExtensionFPBuildImpl, QRVFlatView},
                        Case{new QRVSmUnfoldExtensionFPBuildImpl, QRVFlatView},
                        Case{new QRVSmUnfoldInternalExtensionFPBuildImpl, QRVFlatView}}) {
    EXPECT_STREQ(c.build->GetExtensionView(), c.view) << c.build->GetMetaObject()->Name();
    // Unattached, an extension build has nothing to build: a plain failure, and no update error.
    EXPECT_EQ(c.build->BuildFoldUnfold(), E_FAIL);
    c.build->Release();
  }
}

TEST_F(ViewBuilds, AnInternalUnfoldThatCannotBeMadeLeavesNoFeatureInThePart) {
  struct Case {
    const char* startUp;
    const char* why;
  };
  // A start-up that the catalogue does not hold, and one that it holds but which is no sheet feature and
  // cannot be placed in the part.
  for (const Case& c :
       {Case{"QRVSmNoSuchUnfold", "unknown"}, Case{"ZLP_BaseObjectHandle", "not a sheet feature"}}) {
    SCOPED_TRACE(c.why);
    QRVISpecObject_var feature = flange;
    EXPECT_TRUE(FAILED(Factory()->CreateInternalUnfold(flange, StartUps, c.startUp, feature)));
    EXPECT_FALSE(feature);
    EXPECT_EQ(part.Last(), flange);
  }
  EXPECT_EQ(part.Update(), "");
}

TEST_F(ViewBuilds, TheTechnologicalFactoryMakesAnInternalUnfoldNamedByTwoStrings) {
  const QRVIStmInternalFactory_var internal(part.Host().Container());
  const QRVICkeParmFactory_var parameters(part.Host().Container());
  ASSERT_TRUE(internal && parameters);
  const QRVICkeParm_var catalogue = parameters->CreateString("Catalogue", StartUps);
  const QRVICkeParm_var startUp = parameters->CreateString("StartUp", "QRVSmInternalUnfold");
  QRVISpecObject_var feature;
  ASSERT_EQ(internal->CreateFoldUnfold(QRVISpecObject_var(catalogue.Get()), QRVISpecObject_var(startUp.Get()),
                                       feature),
            S_OK);
  ASSERT_TRUE(feature);
  EXPECT_STREQ(feature->GetType(), "QRVSmInternalUnfold");
  EXPECT_EQ(part.Last(), feature);

  // Names that are not strings name nothing.
  const QRVICkeParm_var number = parameters->CreateInteger("Number", 1);
  QRVISpecObject_var none = feature;
  EXPECT_EQ(
      internal->CreateFoldUnfold(QRVISpecObject_var(number.Get()), QRVISpecObject_var(startUp.Get()), none),
      E_FAIL);
  EXPECT_FALSE(none);
}

TEST_F(ViewBuilds, BothViewsReportTheirResultsOnTheFeatureAndStoreItsConfiguration) {
  Current().computation = Computation::CopyOfInput;
  const QRVISpecObject_var feature = NewStandIn();
  ASSERT_EQ(part.Update(), "");
  // The folded view computes first, as the feature is created there; the flat view then carries the
  // change and hands out its foreign maps.
  EXPECT_EQ(Current().calls, (std::vector<std::string>{"folded", "flat", "foreign maps"}));
  EXPECT_NEAR(VolumeOf(Stored(feature, QRVFoldedView, "result")),
              VolumeOf(Stored(flange, QRVFoldedView, "result")), 1e-3);
  EXPECT_NEAR(VolumeOf(Stored(feature, QRVFlatView, "result")),
              VolumeOf(Stored(flange, QRVFlatView, "result")), 1e-3);
  EXPECT_NE(Stored(feature, QRVFoldedView, "result"), Stored(flange, QRVFoldedView, "result"));
  // Without removed faces nothing is reported on the folded shape.
  EXPECT_FALSE(Stored(feature, QRVFoldedView, "shape"));
  QRVSoftwareConfiguration_var configuration;
  int justMade = 1;
  EXPECT_EQ(QRVBendoraTools::GetConfiguration(feature, configuration, justMade), S_OK);
  EXPECT_EQ(justMade, 0);
}

TEST_F(ViewBuilds, TheFeatureKeepsTheFoldedViewsForeignMapsAndTheFlatViewAlwaysReportsItsMaps) {
  struct Case {
    Computation computation;
    std::vector<std::string> maps;
  };
  // The folded view lets go of the feature's maps before it computes and keeps those handed out; the
  // flat view has no foreign maps here, and still carries the feature's maps onto the folded result.
  for (const Case& c : {Case{Computation::ForeignMap, {"unset", "append 1", "report 1 0"}},
                        Case{Computation::CopyOfInput, {"unset", "append 0", "report 1 0"}}}) {
    SCOPED_TRACE(c.maps[1]);
    Current() = Calls{};
    Current().computation = c.computation;
    const QRVISpecObject_var feature = NewStandIn();
    ASSERT_EQ(part.Update(), "");
    EXPECT_EQ(Current().maps, c.maps);
    QRVListPtrQRVIMapTransformation kept;
    QRVIZLPTransformation_var(feature.Get())->GetTransformation(kept);
    EXPECT_EQ(Current().handedOut != nullptr && kept.Contains(Current().handedOut),
              c.computation == Computation::ForeignMap);
    if (const LifeCycleObject_var life(feature.Get()); life) life->remove(0);
  }
}

TEST_F(ViewBuilds, RemovedFacesAreReportedOnTheFoldedShapeOnlyWithTheirJournal) {
  Current().computation = Computation::RemovedFaces;
  const QRVISpecObject_var feature = NewStandIn();
  ASSERT_EQ(part.Update(), "");
  EXPECT_TRUE(Stored(feature, QRVFoldedView, "shape"));
  EXPECT_TRUE(Stored(feature, QRVFoldedView, "result"));

  Current().computation = Computation::RemovedFacesWithoutJournal;
  Current().calls.clear();
  feature->SetUpToDate(0);
  EXPECT_NE(part.Host().Update(), "");
  EXPECT_EQ(Current().calls, std::vector<std::string>{"folded"});
}

// A view without input result: the folded view's report refuses a result that comes from nothing, while
// the flat view's report stores it with no input.
TEST_F(ViewBuilds, WithoutInputOnlyTheFlatReportStoresTheResult) {
  Current().computation = Computation::CopyOfInput;
  const QRVISpecObject_var feature = NewStandIn();
  ASSERT_EQ(part.Update(), "");
  QRVSoftwareConfiguration_var configuration;
  int justMade = 0;
  ASSERT_EQ(QRVBendoraTools::GetConfiguration(feature, configuration, justMade), S_OK);
  const QRVIContainer_var container = feature->GetFeatContainer();
  const QRVGeoFactory_var factory(QRVIPrtContainer_var(container.Get())->GetGeometricContainer());
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var copy;
  ASSERT_EQ(QRVBendoraTools::CloneBody(factory, QRVBody_var(Stored(flange, QRVFlatView, "result")), copy,
                                       &topData, 1),
            S_OK);
  const QRVISpecObject_var output = QRVStorage(feature.Get(), QRVFlatView, "result");
  QRVBody* before = Stored(feature, QRVFlatView, "result");
  EXPECT_EQ(QRVSmFoldUnfoldExtensionBuildAdaptor::CreateMasterExtensionProcReport(
                &topData, container, nullptr, nullptr, output, copy.Get()),
            E_FAIL);
  EXPECT_EQ(Stored(feature, QRVFlatView, "result"), before);
  EXPECT_EQ(QRVSmFoldUnfoldExtensionBuildAdaptor::CreateDualExtensionProcReport(&topData, container, nullptr,
                                                                                nullptr, output, copy.Get()),
            S_OK);
  EXPECT_EQ(Stored(feature, QRVFlatView, "result"), copy.Get());
  // Without top data the flat report has no journal to give: it refuses.
  EXPECT_EQ(QRVSmFoldUnfoldExtensionBuildAdaptor::CreateDualExtensionProcReport(nullptr, container, nullptr,
                                                                                nullptr, output, copy.Get()),
            E_FAIL);
}

TEST_F(ViewBuilds, AFailureBecomesTheFeaturesUpdateErrorAndTheEarlierResultsStay) {
  const QRVISpecObject_var feature = NewStandIn();
  const double flangeVolume = VolumeOf(Stored(flange, QRVFoldedView, "result"));

  // Without faces the shared computation has nothing to do: the failure names the feature.
  const std::string empty = part.Host().Update();
  EXPECT_NE(empty.find("QRVBendoraInputError_ERR_0700"), std::string::npos) << empty;
  EXPECT_NE(empty.find(QRVIAlias_var(feature.Get())->GetAlias().c_str()), std::string::npos) << empty;
  EXPECT_EQ(Current().calls, std::vector<std::string>{"folded"});
  EXPECT_NEAR(VolumeOf(Stored(flange, QRVFoldedView, "result")), flangeVolume, 1e-6);

  // An update error that the computation names is the one stored and thrown, not a copy.
  const QRVMfErrUpdate_var named = QRVMake<QRVMfErrUpdate>();
  named->SetDiagnostic(1, "the bend cannot be unfolded");
  Current().failure = named.Get();
  feature->SetUpToDate(0);
  EXPECT_EQ(part.Host().Update(), "the bend cannot be unfolded");
  const QRVIUpdateError_var slot(feature.Get());
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->GetUpdateError().Get(), named.Get());

  // Corrected, the feature updates and its error is gone.
  Current().failure = nullptr;
  Current().computation = Computation::CopyOfInput;
  feature->SetUpToDate(0);
  EXPECT_EQ(part.Update(), "");
  EXPECT_FALSE(slot->GetUpdateError());
}

TEST_F(ViewBuilds, AnUnfoldWithoutFacesFailsWithItsName) {
  QRVISpecObject_var feature;
  ASSERT_EQ(Factory()->CreateUnfold(flange, feature), S_OK);
  const std::string failure = part.Host().Update();
  const QRVIAlias_var alias(feature.Get());
  ASSERT_TRUE(alias);
  EXPECT_NE(failure.find("QRVBendoraInputError_ERR_0700"), std::string::npos) << failure;
  EXPECT_NE(failure.find(alias->GetAlias().c_str()), std::string::npos) << failure;
}

// The bracket with K = 0.4 freed from its standard and R = 4, its flange unfolded about the wall's top
// face: the folded view lays the flange flat in place, the wall where it was.
TEST(ViewBuildsRoad, AnUnfoldOfTheBracketsFlangeMadeByTheFactoryIsBuiltInBothViews) {
  constexpr double pi = 3.14159265358979323846;
  const double zone = (4 + 0.4 * 2) * pi / 2;  // 7.539822
  for (const char* current : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(current);
    SheetPart part = Plate({100, 50, 2});
    part.WithRadius(4).WithOwnKFactor(0.4);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    QRVFace* inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(inner && wallTop);
    const QRVISpecObject_var flangeResult = QRVStorage(flange.Get(), QRVFoldedView, "result");
    const auto select = [&](QRVFace* face) {
      const QRVIFeaturize_var featurize(QRVBRepDecode(face, flangeResult.Get()).Get());
      return featurize ? featurize->Featurize() : QRVISpecObject_var();
    };
    const double flangeFlat = VolumeOf(QRVStoredBody(QRVStorage(flange.Get(), QRVFlatView, "result").Get()));
    EXPECT_NEAR(flangeFlat, 13753.982237, 1e-3);

    part.Host().Views()->SetCurrentView(current);
    QRVISpecObject_var unfold;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())
                  ->CreateInternalUnfold(flange, StartUps, RoadType, unfold),
              S_OK);
    const QRVISmFoldUnfold_var foldUnfold(unfold.Get());
    ASSERT_TRUE(foldUnfold);
    ASSERT_EQ(foldUnfold->SetReference(select(wallTop)), S_OK);
    QRVISpecObject_var angle;
    ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(select(inner), angle), S_OK);
    const std::string error = part.Host().Update();

    const QRVBody* folded = QRVStoredBody(QRVStorage(unfold.Get(), QRVFoldedView, "result").Get());
    ASSERT_TRUE(folded) << error;
    EXPECT_NEAR(VolumeOf(folded), 13753.982237, 1e-3);
    const QRVMathBox box = folded->GetBoundingBox();
    EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
    EXPECT_LT(box.GetHigh().DistanceTo({100 + zone + 30, 50, 2}), 1e-6);
    ASSERT_EQ(error, "");
    ExpectSoundSheet(part, unfold);
    // The flat view is the flange's, unchanged, and the unfolded sheet lies on it vertex for vertex.
    const QRVBody* flat = QRVStoredBody(QRVStorage(unfold.Get(), QRVFlatView, "result").Get());
    ASSERT_TRUE(flat);
    EXPECT_NEAR(VolumeOf(flat), flangeFlat, 1e-3);
    for (QRVCell* vertex : folded->GetAllCells(0)) {
      double nearest = 1e9;
      for (QRVCell* other : flat->GetAllCells(0))
        nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(other->GetOwnPoint()));
      EXPECT_LT(nearest, 1e-3);
    }
  }
}
