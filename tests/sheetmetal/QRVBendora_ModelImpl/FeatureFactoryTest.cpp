// Creating sheet features: the master view of their extensions, the factory base that instantiates,
// completes and inserts them, the feature factory of the container, and the storages it makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "QRVDictionary.h"
#include "QRVDocument.h"
#include "QRVError.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtThread.h"
#include "QRVISmStamp.h"
#include "QRVISmViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVSettings.h"
#include "QRVSmSettingsTools.h"
#include "QRVStartUps.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

// The name consists of the extension type and the catalogue file that holds it, each in backquotes
// and joined by @.
constexpr const char* flatExtension = "`QRVTestSheet_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* foldedExtension = "`QRVTestSheet_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// The interface comes back as an untyped pointer, so the cast has to name the same interface as
// the class id passed in. The pointer starts null, and the handle adopts whatever the call has put
// there.
QRVISpecObject_var Extension(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature)->GetViewExtension(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// The quality of the view attribute of the extension, -1 without one.
int ViewQuality(const QRVISpecObject_var& feature, const char* view) {
  // Expects the feature to have an extension for the view. The tests read the result as sp_OUT for
  // the master view and sp_IN for the one that follows it.
  const QRVISpecAttrAccess_var attributes = Extension(feature, view);
  // One side is wrapped in QRVString so that the texts are compared; two plain character pointers
  // would compare by address.
  const char* name = QRVString(view) == QRVFoldedView ? QRVSmFoldedViewAttribute : QRVSmFlatViewAttribute;
  const QRVISpecAttrKey_var key = attributes->GetAttrKey(name);
  // A key alone is not enough: an attribute can be known by its key and still be absent, which
  // also counts as -1.
  return key && attributes->GetAttrState(key) != QRVAttrAbsent ? attributes->GetQuality(key) : -1;
}

QRVIZLP_Factory_var FactoryOf(const QRVTestPart& part) { return QRVIZLP_Factory_var(part.Container()); }

std::string PendingMessage() {
  const QRVError_var pending = QRVError::TakePendingError();
  // The message is copied into the returned string before the temporary behind c_str() ends.
  // Taking the error also removes it from the pending state.
  return pending ? pending->GetNLSMessage().c_str() : "";
}

}  // namespace

TEST(ViewManager, SwitchingTheMasterReplacesThePairOfViewAttributes) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  const QRVISmViewManager_var views = sheet;
  // The folded master is set first so that the second call has a pair of attributes to replace.
  ASSERT_EQ(views->SetFoldedViewMaster(), S_OK);
  ASSERT_EQ(views->SetFlatViewMaster(), S_OK);
  EXPECT_EQ(ViewQuality(sheet, QRVFlatView), sp_OUT);
  EXPECT_EQ(ViewQuality(sheet, QRVFoldedView), sp_IN);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    int count = 0;
    // Each match adds 1. An attribute left over from the folded master would bring the count of
    // its view to 2.
    for (const QRVISpecAttrKey_var& key : QRVISpecAttrAccess_var(Extension(sheet, view))->ListAttrKeys())
      count += std::string(key->GetName()).starts_with("Attr");
    EXPECT_EQ(count, 1) << view;
  }
  // The slave's attribute reads through to the master's.
  const QRVISpecAttrAccess_var folded = Extension(sheet, QRVFoldedView);
  QRVISpecAttrKey_var end;
  // The link starts at the folded extension's attribute and must end on the flat extension. Only
  // that object is compared; the key it reports in end is not used.
  EXPECT_EQ(folded->ResolveLink(folded->GetAttrKey(QRVSmFoldedViewAttribute), &end),
            QRVISpecAttrAccess_var(Extension(sheet, QRVFlatView)).Get());
  EXPECT_EQ(QRVZLPSpecObject(QRVIZLPBaseComponent_var(sheet)->ListExtensions()[1].Get()).GetExtensionView(),
            QRVFlatView);
}

TEST(ViewManager, TheOppositeOfTheCreationViewBecomesTheMaster) {
  // The creation view is folded, so its opposite makes flat the master, and ApplyComponentView()
  // then turns the pair round to folded again.
  QRVTestPart part(QRVFoldedView);
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  ASSERT_EQ(QRVISmViewManager_var(sheet)->ApplyOppositeOfCreationView(), S_OK);
  EXPECT_EQ(ViewQuality(sheet, QRVFlatView), sp_OUT);
  ASSERT_EQ(QRVISmViewManager_var(sheet)->ApplyComponentView(), S_OK);
  EXPECT_EQ(ViewQuality(sheet, QRVFoldedView), sp_OUT);
}

TEST(FactoryBase, CompletesAFeatureWithItsExtensionsStoragesAndMasterView) {
  struct Case {
    QRVZLPVueDefinitions view;
    const char* master;
  };
  // A definition other than folded or flat lets the feature's own view decide.
  const Case cases[] = {{QRVZLPVueFolded, QRVFoldedView},
                        {QRVZLPVueFlat, QRVFlatView},
                        {QRVZLPVueNone, QRVFlatView},
                        {QRVZLPVueDefinitions(3), QRVFlatView}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // The part's own view is flat, so the folded case can only pass if the explicit definition
    // overrides it. The last two cases pass through that same flat view as the fallback.
    QRVTestPart part(QRVFlatView);
    QRVZLP_ForAllFactory factory;
    // The flat extension name comes before the folded one, although the views are elsewhere listed
    // folded first.
    const QRVISpecObject_var sheet = factory.InstanciateZLPStartUp(QRVTestSheetType, flatExtension,
                                                                   foldedExtension, part.Container(), c.view);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(ViewQuality(sheet, c.master), sp_OUT);
    const QRVListValQRVISpecObject_var children = QRVIDescendants_var(sheet)->GetDirectChildren();
    // Two views with two storages each make four direct children.
    EXPECT_EQ(children.Size(), 4);
    // Each view's shape and result attributes name a storage of their own among the four.
    QRVListValQRVISpecObject_var named;
    for (const char* view : {QRVFoldedView, QRVFlatView})
      for (const char* role : {"ShapeNeutre", "ShapeOut"}) {
        // For the folded view and the first role this builds ZLP_ExtensionFD_AttribShapeNeutre.
        const std::string attribute = std::string("ZLP_Extension") +
                                      (QRVString(view) == QRVFoldedView ? "FD" : "FP") + "_Attrib" + role;
        const QRVISpecObject_var storage =
            QRVZLPSpecObject(Extension(sheet, view).Get()).GetSpecObject(attribute.c_str());
        EXPECT_TRUE(storage && storage->IsSubTypeOf("QRVZLP_FeatForTopoStorage")) << attribute;
        EXPECT_TRUE(children.Contains(storage)) << attribute;
        // The storages seen so far are collected in named, so two attributes that share one
        // storage fail here even though each storage on its own is a valid child.
        EXPECT_FALSE(named.Contains(storage)) << attribute;
        named.Append(storage);
      }
  }
}

TEST(FactoryBase, AFeatureWithoutExtensionNamesGetsNothing) {
  QRVTestPart part;
  QRVZLP_ForAllFactory factory;
  const QRVISpecObject_var sheet = factory.InstanciateZLPMiniStartUp(QRVTestSheetType, part.Container());
  ASSERT_TRUE(sheet);
  // Null extension names are accepted: the call returns S_OK and adds neither extensions nor
  // storages.
  EXPECT_EQ(factory.AddExtensionZLPStartUp(sheet, nullptr, nullptr, part.Container(), QRVZLPVueFolded), S_OK);
  EXPECT_EQ(QRVIOsmExtendable_var(sheet)->ListExtensions().Size(), 0);
  EXPECT_EQ(QRVIDescendants_var(sheet)->GetDirectChildren().Size(), 0);
  // An unknown type yields a null handle, which the caller has to test before use.
  EXPECT_FALSE(factory.InstanciateZLPMiniStartUp("QRVTestNoSuchType", part.Container()));
}

TEST(FactoryBase, OpensTheUserContainerOnceAndFindsItAgain) {
  QRVTestPart part;
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Container());
  ASSERT_EQ(factory.OpenCatalogue(container), S_OK);
  ASSERT_EQ(factory.OpenCatalogue(container), S_OK);
  QRVDocument* document = QRVILinkableObject_var(container)->GetDocument();
  // The second call has to find the container that the first one made; a count of 2 would mean
  // that it opened another.
  EXPECT_EQ(document->GetApplicativeContainerCount(), 1);
  EXPECT_EQ(QRVIUserId_var(document->GetApplicativeContainer("QRVSm_Nom_User_Container"))->GetId(),
            "QRVSm_Nom_User_Container");
  EXPECT_LT(factory.OpenCatalogue(container, "QRVWuqCatalogueStartUps.feat"), 0) << "not shipped";
  EXPECT_LT(factory.OpenCatalogue(nullptr), 0);
}

TEST(FactoryBase, InsertsBehindTheCurrentFeatureOrAtTheEndOfTheCurrentBody) {
  QRVTestPart part;
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Container());
  // Features made this way have no father until InsertionFeature() places them, so each step below
  // decides the position by itself.
  const auto make = [&] { return factory.InstanciateZLPMiniStartUp(QRVTestSheetType, container); };
  const QRVISpecObject_var first = make();
  ASSERT_EQ(factory.InsertionFeature(container, first), S_OK) << "the main body is current";
  const QRVISpecObject_var second = make();
  ASSERT_EQ(factory.InsertionFeature(container, second), S_OK);
  const QRVIDescendants_var body = part.MainBody();
  EXPECT_EQ(body->GetPosition(first), 1);
  EXPECT_EQ(body->GetPosition(second), 2);

  // Moving the current feature back to first makes the next insertion land between first and
  // second: third takes position 2 and pushes second back.
  QRVIPrtManagement_var(part.Part())->SetCurrentFeature(first);
  const QRVISpecObject_var third = make();
  ASSERT_EQ(factory.InsertionFeature(container, third), S_OK);
  EXPECT_EQ(body->GetPosition(third), 2) << "right behind the current feature";
  EXPECT_LT(factory.InsertionFeature(nullptr, make()), 0);

  // A current feature held by the part itself stands in no body: nothing can follow it, and the
  // insertion says so instead of handing out a feature that the part does not hold.
  const QRVISpecObject_var outside = make();
  QRVINewDescendants_var(part.Part())->AddChild(outside);
  QRVIPrtManagement_var(part.Part())->SetCurrentFeature(outside);
  const QRVISpecObject_var fourth = make();
  EXPECT_LT(factory.InsertionFeature(container, fourth), 0);
  // The refused feature must stay without a father. Positions count from 1, so 0 means that the
  // body does not contain it.
  EXPECT_FALSE(fourth->GetFather());
  EXPECT_EQ(body->GetPosition(fourth), 0);
}

TEST(FeatureFactory, MakesStoragesThatGiveTheirBodyBack) {
  QRVTestPart part;
  const QRVIZLP_Factory_var factory = FactoryOf(part);
  ASSERT_TRUE(factory);
  const Sheet sheet = MakeSheet(*part.Factory(), {});
  // The three calls make storages for a body, a 2D body and a 1D body; the last two are queried
  // for the common interface so that one loop can check them. The expected bodies stand in the
  // same order.
  const QRVIZLP_FeatForTopoStorage_var storages[] = {
      factory->CreateFeatForTopoStorage(sheet.solid),
      QRVIZLP_FeatForTopoStorage_var(factory->CreateFeatFor2DBodyStorage(sheet.bottom).Get()),
      QRVIZLP_FeatForTopoStorage_var(factory->CreateFeatFor1DBodyStorage(sheet.solid).Get())};
  const QRVBody* expected[] = {sheet.solid, sheet.bottom, sheet.solid};
  for (int position = 0; position < 3; ++position) {
    ASSERT_TRUE(storages[position]) << position;
    QRVBody_var body;
    EXPECT_EQ(storages[position]->GetBody(body), S_OK);
    // Compares addresses: the storage gives back the very body it was made from, not an equal one.
    EXPECT_EQ(body.Get(), expected[position]);
    EXPECT_FALSE(QRVISpecObject_var(storages[position])->GetFather()) << "storages are not inserted";
  }
}

TEST(FeatureFactory, MakesRootsRelaysAndMirrorsByItself) {
  QRVTestPart part;
  const QRVIZLP_Factory_var factory = FactoryOf(part);
  const QRVISpecObject_var root = factory->CreateNewRoot(0);
  ASSERT_TRUE(root);
  // No view is passed by name here; a root made with 0 has the folded view as its master.
  EXPECT_EQ(ViewQuality(root, QRVFoldedView), sp_OUT);
  EXPECT_FALSE(QRVIMechanicalFeature_var(root)->GetHolder()) << "a root is not inserted";

  QRVZLP_ForAllFactory base;
  // Even with null extension names a generative feature receives its tool, which is created as its
  // child and referenced by ZLP_GenTool.
  const QRVISpecObject_var generative = base.InstanciateZLPGenerativeStartUp(
      "ZLP_NewGenerative", nullptr, nullptr, QRVIContainer_var(part.Container()), QRVZLPVueNone);
  ASSERT_TRUE(generative);
  const QRVISpecObject_var tool = QRVZLPSpecObject(generative.Get()).GetSpecObject("ZLP_GenTool");
  ASSERT_TRUE(tool);
  EXPECT_TRUE(tool->IsSubTypeOf("ZLP_NewGenTool"));
  EXPECT_EQ(tool->GetFather(), generative);

  // A relay needs both ends. These refused calls run before the good one, so the list size of 1
  // checked below also shows that they added nothing to the generative feature.
  EXPECT_FALSE(factory->CreateNewRelay(nullptr, root));
  EXPECT_FALSE(factory->CreateNewRelay(generative, nullptr));
  const QRVISpecObject_var relay = factory->CreateNewRelay(generative, root);
  ASSERT_TRUE(relay);
  // The relay is tied in both directions: it refers to the root and the generative feature, and
  // the latter lists it and is its father.
  EXPECT_EQ(QRVZLPSpecObject(relay.Get()).GetSpecObject("ZLP_TowardFeature"), root);
  EXPECT_EQ(QRVZLPSpecObject(relay.Get()).GetSpecObject("ZLP_TowardGenerative"), generative);
  const QRVISpecAttrAccess_var list = generative;
  EXPECT_EQ(list->GetListSize(list->GetAttrKey("ZLP_RelayList")), 1);
  EXPECT_EQ(relay->GetFather(), generative);

  QRVISpecObject_var mirror;
  ASSERT_EQ(factory->CreateMirror(mirror), S_OK);
  ASSERT_TRUE(mirror);
  // Unlike a root, a mirror is inserted into the main body as part of its creation, and it arrives
  // with a tool and both extensions.
  EXPECT_EQ(QRVIMechanicalFeature_var(mirror)->GetHolder(), part.MainBody());
  EXPECT_TRUE(QRVZLPSpecObject(mirror.Get()).GetSpecObject("ZLP_GenTool"));
  EXPECT_EQ(QRVIOsmExtendable_var(mirror)->ListExtensions().Size(), 2);
}

TEST(FeatureFactory, MakesTheGeneralParametersOfAPart) {
  QRVTestPart part;
  QRVISpecObject_var parameters;
  ASSERT_EQ(FactoryOf(part)->CreateSmGeneralParameters(parameters, 1), S_OK);
  ASSERT_TRUE(parameters);
  EXPECT_TRUE(parameters->IsSubTypeOf("QRVSm_GeneralParameters"));
}

TEST(FeatureFactory, MakesNoPatternWithoutAFeatureToPattern) {
  QRVTestPart part;
  EXPECT_FALSE(FactoryOf(part)->CreatePattern());
}

// The part-design thread creation calls back the thread factory: a sheet-metal thread with its part-design
// inputs and both view extensions.
TEST(FeatureFactory, MakesAThreadThroughThePartDesignThreadCreation) {
  QRVTestPart part;
  const QRVISpecObject_var thread = FactoryOf(part)->CreateThread();
  ASSERT_TRUE(thread);
  EXPECT_TRUE(thread->IsSubTypeOf("QRVSmThread"));
  // The result has to answer to the sheet-metal and the part-design thread interface at once.
  EXPECT_TRUE(QRVIThread_var(thread.Get()) && QRVIPrtThread_var(thread.Get()));
  const QRVIZLPBaseComponent_var component(thread.Get());
  ASSERT_TRUE(component);
  EXPECT_EQ(component->ListExtensions().Size(), 2);
  // A creation that returns a thread but leaves an error pending would otherwise go unnoticed.
  EXPECT_EQ(PendingMessage(), "");
}

// A curve storage under a sheet, referenced or not by the sheet's flat extension as its centre line of
// bend.
class CurveStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = part.AddSheet("Owner");
    storage = QRVISpecObject_var(
        FactoryOf(part)->CreateFeatFor1DBodyStorage(MakeSheet(*part.Factory(), {}).bottom).Get());
    // The factory does not insert storages, so the test hangs the curve under its owner itself.
    // The owner decides how the curve is identified and whether it is shown.
    QRVINewDescendants_var(owner)->AddChild(storage);
  }
  // The attribute is put on the flat extension whatever the key says. A curve referenced here as
  // FD_OML is still reported in view 1, so the view follows from the key and not from the
  // extension that holds it.
  void Reference(const char* key) {
    const QRVISpecAttrAccess_var flat = Extension(owner, QRVFlatView);
    flat->SetSpecObject(flat->AddAttribute(key, tk_specobject, sp_NEUTRAL), storage);
  }
  // The owner's manufacturing process, which makes its curves those of a flange variant.
  void SetProcess(int process) {
    const QRVISpecAttrAccess_var attributes = owner;
    // The attribute holds an integer parameter and not a plain integer, and it sits on the owner
    // itself, not on one of its extensions.
    attributes->SetSpecObject(
        attributes->AddAttribute("F_MPType", tk_specobject, sp_NEUTRAL),
        QRVCkeGlobalFunctions::GetVolatileFactory()->CreateInteger("F_MPType", process));
  }
  std::vector<int> Info() {
    // The outputs start at -1, a value none of the expected rows contains, so an output the call
    // leaves unset shows up in the comparison.
    int view = -1, family = -1, variant = -1, curve = -1, visible = -1;
    const HRESULT read = Curve()->GetStandardInfo(view, family, variant, curve, visible);
    return {read, view, family, variant, curve, visible};
  }
  // Line type, thickness, red, green, blue, trimmed, broken display, clearance, and the status.
  std::vector<int> Graphics(double* breaking = nullptr) {
    int values[8] = {};
    double lengths[2] = {};
    const HRESULT read =
        Curve()->GetGraphicProperties(values[0], values[1], values[2], values[3], values[4], values[5],
                                      values[6], lengths[0], values[7], lengths[1]);
    if (breaking) *breaking = lengths[0];
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], read};
  }
  int Shown() {
    QRVVisPropertiesValues values;
    // Starts at -1 so that a show value left untouched differs from both hidden (0) and shown (1).
    values.SetShow(-1);
    Curve()->FillShow(values);
    return values.GetShow();
  }
  QRVIZLP_FeatFor1DBodyStorage_var Curve() { return QRVIZLP_FeatFor1DBodyStorage_var(storage.Get()); }

  QRVTestPart part;
  QRVISpecObject_var owner;
  QRVISpecObject_var storage;
};

TEST_F(CurveStorage, AnUnidentifiedCurveIsHiddenAndDrawnWithTheBuiltInProperties) {
  QRVVisPropertiesValues values;
  Curve()->FillShow(values);
  EXPECT_EQ(values.GetShow(), 0);
  // The status tells the caller that a built-in property was used, which S_OK would hide. Below,
  // these properties read as line type 1, width 1 and pure green.
  EXPECT_EQ(Curve()->FillLineType(values), QRVZLPDefaultGraphicProperty);
  EXPECT_EQ(Curve()->FillWidth(values), QRVZLPDefaultGraphicProperty);
  EXPECT_EQ(Curve()->FillColor(values), QRVZLPDefaultGraphicProperty);
  int red = 0, green = 0, blue = 0;
  values.GetColor(red, green, blue);
  EXPECT_EQ(std::vector<int>({values.GetLineType(), values.GetWidth(), red, green, blue}),
            std::vector<int>({1, 1, 0, 255, 0}));
  int view = -1, family = -1, variant = -1, curve = -1, visible = -1;
  EXPECT_LT(Curve()->GetStandardInfo(view, family, variant, curve, visible), 0);
  // A failed identification resets view and curve to 0 from the -1 they held.
  EXPECT_EQ(std::vector<int>({view, curve}), std::vector<int>({0, 0}));
  // Discards any error the failed identification left pending, so that it does not turn up in a
  // later check such as PendingMessage().
  QRVError::TakePendingError();
}

TEST_F(CurveStorage, IsIdentifiedByTheAttributeThatReferencesIt) {
  Reference("FP_CLB");
  int view = 0, family = 0, variant = -1, curve = 0, visible = -1;
  // The status is left unchecked: the curve is known by its key FP_CLB, but without a process
  // there is no variant. View, family and curve are filled in all the same.
  Curve()->GetStandardInfo(view, family, variant, curve, visible);
  QRVError::TakePendingError();
  EXPECT_EQ(std::vector<int>({view, family, variant, curve}), std::vector<int>({2, 1, 0, 6}))
      << "a sheet without a manufacturing process has no variant";
}

TEST_F(CurveStorage, TheCurveOfADeactivatedOwnerIsHiddenWithoutReadingAnySetting) {
  Reference("FP_OML");
  // No process is set, so the curve has no variant. S_OK instead of the default-property status
  // shows that the inactive owner settles the question first.
  QRVIMechanicalProperties_var(owner)->InActivate();
  QRVVisPropertiesValues values;
  EXPECT_EQ(Curve()->FillShow(values), S_OK);
  EXPECT_EQ(values.GetShow(), 0);
}

// The curve follows its owner out of sight: behind the part's current sheet feature, or hidden.
TEST_F(CurveStorage, TheCurveOfAnOwnerOutOfSightIsHidden) {
  // A process gives the curve a variant and makes it visible at the start; without that first
  // check the later zeros would prove nothing about the owner.
  SetProcess(0);
  Reference("FP_OML");
  ASSERT_EQ(Shown(), 1);
  const QRVISpecObject_var earlier = part.AddSheet("Earlier");
  // The new sheet was added after the owner, so the owner is moved behind it to get the order the
  // test needs.
  ASSERT_EQ(QRVIPrtProceduralView_var(owner)->InsertAfter(earlier), S_OK);
  EXPECT_EQ(Shown(), 1) << "the owner is the current feature";
  QRVIPrtManagement_var(part.Part())->SetCurrentFeature(earlier);
  EXPECT_EQ(Shown(), 0) << "the owner lies after the current feature";
  // Brings the curve back into sight first, so that hiding the owner is the only possible reason
  // for the last 0.
  QRVIPrtManagement_var(part.Part())->SetCurrentFeature(owner);
  ASSERT_EQ(Shown(), 1);
  QRVIGraphicProperties_var(owner)->SetShowMode(0);
  EXPECT_EQ(Shown(), 0) << "the owner is hidden";
}

// One row of expectations. Both vectors begin or end with the status and must keep the order in
// which Info() and Graphics() return their values.
struct FlangeCurveCase {
  int process;
  const char* key;
  std::vector<int> info;      // status, view, family, variant, curve, visible
  std::vector<int> graphics;  // line type, thickness, colour, trimmed, broken, clearance, status
};
std::string QRVParamText(const FlangeCurveCase& c) {
  using ::QRVParamText;
  // Names of test instances must be unique within a suite; with the process included, one key can
  // be listed under several processes.
  return QRVTestName(c.key) + "InProcess" + std::to_string(c.process);
}
QRV_PARAM_PRINTER(FlangeCurveCase)

class FlangeCurve : public CurveStorage, public ::testing::WithParamInterface<FlangeCurveCase> {};

TEST_P(FlangeCurve, TakesTheRowsOfItsProcessInTheStandardAndTheSettings) {
  const FlangeCurveCase& c = GetParam();
  SetProcess(c.process);
  Reference(c.key);
  EXPECT_EQ(Info(), c.info);
  double breaking = 0;
  // The broken length is compared apart from the vector because it is a floating-point value.
  EXPECT_EQ(Graphics(&breaking), c.graphics);
  EXPECT_DOUBLE_EQ(breaking, 5.0) << "the standard's 5mm, in millimetres";
  EXPECT_EQ(Shown(), 1);
}

// Processes 1, 0 and 7 lead to variants 2, 1 and 1, so the variant is looked up and is not simply
// the process plus one. The prefix of the key gives the view: FD is 1 and FP is 2.
INSTANTIATE_TEST_SUITE_P(
    ShippedStandard, FlangeCurve,
    ::testing::Values(
        FlangeCurveCase{1, "FP_CLB", {S_OK, 2, 1, 2, 6, 1}, {4, 2, 100, 100, 100, 0, 0, 0, S_OK}},
        FlangeCurveCase{0, "FD_OML", {S_OK, 1, 1, 1, 1, 1}, {1, 2, 0, 0, 255, 0, 0, 0, S_OK}},
        FlangeCurveCase{7, "FP_BTLF", {S_OK, 2, 1, 1, 3, 1}, {2, 1, 0, 128, 0, 0, 0, 0, S_OK}}),
    QRVParamName());

TEST_F(CurveStorage, ADisplaySettingOfZeroHidesTheCurve) {
  SetProcess(0);
  Reference("FP_OML");
  // Written through the display settings' own controller, as a user edits them.
  QRVSmSettingsTools settings;
  // Names and values are parallel lists: the value at a position belongs to the name at the same
  // position.
  QRVListValQRVUnicodeString names;
  names.Append(QRVUnicodeString("ZLPViewFPSurfFlgOMLBF"));
  QRVRawCollint values;
  values.Append(0);
  ASSERT_EQ(settings.WriteViewCharacteristicCurvesSettings(1, names, values), S_OK);
  EXPECT_EQ(Shown(), 0);
  // Writing 1 again shows that the curve follows each change of the setting, and it keeps the 0
  // from staying behind in settings that do not belong to this test's part.
  values.Replace(1, 1);
  ASSERT_EQ(settings.WriteViewCharacteristicCurvesSettings(1, names, values), S_OK);
  EXPECT_EQ(Shown(), 1);
}

namespace {

// A stamp whose punch has the type held by its attribute "PunchType".
class QRVTestPunch : public virtual QRVISmPunch {
  QRV_CLASS(QRVTestPunch, QRVBaseUnknown)
 public:
  explicit QRVTestPunch(int type) : _type(type) {}
  int GetType() override { return _type; }

 private:
  int _type;
};

class QRVTestStamp : public virtual QRVISmStamp {
  QRV_CLASS(QRVTestStamp, QRVBaseUnknown)
 public:
  QRVISmPunch_var GetPunch() override {
    // The attribute is read from the feature on each call and a new punch is built from it, so a
    // type set after the stamp was created still counts.
    const QRVISpecAttrAccess_var attributes(GetImpl());
    return QRVMake<QRVTestPunch>(attributes->GetInteger(attributes->GetAttrKey("PunchType")));
  }
};

constexpr const char* stampType = "QRVTestStampFeature";
// Deriving from the test sheet type lets AddSheet() create the stamp like any other sheet.
// PunchType is declared here so that its key exists when the test sets it.
const QRVStartUpDeclaration stampDeclaration({.type = stampType,
                                              .parent = QRVTestSheetType,
                                              .attributes = {{"PunchType", tk_integer, sp_IN}}});
QRV_BOA(QRVISmStamp, QRVTestStamp, stampType);

}  // namespace

// The mapping is not a plain offset: 18 and 19 change places, 22 and 23 as well, and two pairs of
// types, 20 with 21 and 14 with 24, share a variant.
TEST_F(CurveStorage, AStampCurveTakesTheVariantOfItsPunch) {
  // Punch type to variant; the curve is the stamp's bend tangent line, the one row stamps all have.
  for (const auto& [punch, variant] : {std::pair{15, 1},
                                       {16, 2},
                                       {17, 3},
                                       {19, 4},
                                       {18, 5},
                                       {23, 6},
                                       {22, 7},
                                       {20, 8},
                                       {21, 8},
                                       {14, 9},
                                       {24, 9}}) {
    SCOPED_TRACE(punch);
    // Each punch type gets a part of its own, so no stamp or curve of an earlier pass can affect
    // the result.
    QRVTestPart stampPart;
    const QRVISpecObject_var stamp = stampPart.AddSheet("Stamp", stampType);
    const QRVISpecAttrAccess_var attributes = stamp;
    attributes->SetInteger(attributes->GetAttrKey("PunchType"), punch);
    const QRVISpecObject_var curve(
        FactoryOf(stampPart)->CreateFeatFor1DBodyStorage(MakeSheet(*stampPart.Factory(), {}).bottom).Get());
    QRVINewDescendants_var(stamp)->AddChild(curve);
    // For a stamp the referencing attribute sits on the feature itself and not on an extension.
    // Its name leads to view 1, family 3 and curve 4.
    attributes->SetSpecObject(attributes->AddAttribute("Stamp_BTLSupport_FD", tk_specobject, sp_NEUTRAL),
                              curve);
    int view = 0, family = 0, found = 0, kind = 0, visible = 0;
    EXPECT_EQ(QRVIZLP_FeatFor1DBodyStorage_var(curve)->GetStandardInfo(view, family, found, kind, visible),
              S_OK);
    EXPECT_EQ(std::vector<int>({view, family, found, kind, visible}),
              std::vector<int>({1, 3, variant, 4, 1}));
  }
}

namespace {

// The shipped resources with an older standard: the surfacic flanges one level deeper, and no node of
// the centre line of bend.
class OlderStandard : public CurveStorage {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const char* shipped = std::getenv("QRV_RESOURCES");
    ASSERT_TRUE(shipped);
    // Copied into a string before the variable is overwritten further down, because the pointer
    // from getenv() may no longer be valid after setenv(). TearDown() restores this value.
    _shipped = shipped;
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal below clears what an earlier run with the same id may have left.
    _resources = fs::temp_directory_path() / ("older-standard-" + std::to_string(::getpid()));
    fs::remove_all(_resources);
    fs::copy(_shipped, _resources, fs::copy_options::recursive);
    std::ifstream in(_resources / "standards" / "Fenwardis.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The class [^] matches line breaks too, and the lazy repeat stops at the first closing tag,
    // so each CLB node goes separately and the text between two of them stays.
    std::string older = std::regex_replace(text.str(), std::regex("<CLB>[^]*?</CLB>"), "");
    older = std::regex_replace(older, std::regex("<Flanges>"), "<Flanges><SurfacicFlange>");
    older = std::regex_replace(older, std::regex("</Flanges>"), "</SurfacicFlange></Flanges>");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(_resources / "standards" / "Fenwardis.xml") << older;
    ::setenv("QRV_RESOURCES", _resources.c_str(), 1);
    // Runs last so that the part and its sheet are made with the resource path already pointing to
    // the changed copy.
    CurveStorage::SetUp();
  }
  // The path is set back before the folder is deleted, so the variable does not name a missing
  // folder. The shipped resources are left unchanged, since only the copy was edited.
  void TearDown() override {
    ::setenv("QRV_RESOURCES", _shipped.c_str(), 1);
    std::filesystem::remove_all(_resources);
  }
  int Warnings() {
    const QRVIMfSynchroFailureReport_var report(
        QRVIPrtContainer_var(owner->GetFeatContainer())->GetPart().Get());
    int count = 0;
    for (int entry = 1; entry <= report->GetFailureCount(); ++entry)
      count += report->GetFailureFeature(entry) == owner &&
               report->GetFailureText(entry).Std().find("centre line") != std::string::npos;
    return count;
  }

  std::filesystem::path _resources;
  std::string _shipped;
};

}  // namespace

TEST_F(OlderStandard, AShownCentreLineTakesTheBuiltInPropertiesAndWarnsItsOwnerOnce) {
  SetProcess(0);
  Reference("FP_CLB");
  EXPECT_EQ(Info(), (std::vector<int>{S_OK, 2, 1, 1, 6, 1})) << "the older table decides";
  // With the centre line's node removed these values must come from the program. They equal the
  // shipped standard's row for this curve and differ from the green given to an unidentified
  // curve.
  EXPECT_EQ(Graphics(), (std::vector<int>{4, 2, 100, 100, 100, 0, 0, 0, S_OK}));
  EXPECT_EQ(Warnings(), 1);
  // Asks again only for the effect on the report: a curve is drawn many times, and its owner must
  // not collect a warning for each drawing.
  Graphics();
  EXPECT_EQ(Warnings(), 1);

  QRVVisPropertiesValues values;
  // The status is S_OK here and not the default-property one, because the curve is identified even
  // though its node is missing from the standard.
  EXPECT_EQ(Curve()->FillColor(values), S_OK);
  int red = 0, green = 0, blue = 0;
  values.GetColor(red, green, blue);
  EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({100, 100, 100}));
}
