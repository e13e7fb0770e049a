// The behaviour bases of sheet features, on the base wall: paste post-processing, drilling data read
// from technological processes, diagnosis cells, pattern defaults and the master shape; and the wall's
// bodies, neighbours and attributes answered through its shape-feature body.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVFace.h"
#include "QRVICutAndPastable.h"
#include "QRVIShapeFeatureProperties.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"
#include "QRVSmCutAndPastable.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmFeatureDiagnosisManagerAdapter.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmInitialFeatureAccessAdapter.h"
#include "QRVStartUps.h"
#include "QRVStmTechnologicalProcess.h"
#include "QRVVrnWall.h"

namespace {

// A sheet whose paste is post-processed by the sheet-metal base, counting the checks after the update.
const QRVStartUpDeclaration pastedSheet({.type = "QRVTestPastedSheet",
                                         .parent = "ZLP_NewRoot",
                                         .foldedExtension = "QRVTestPastedSheet_ExtFD",
                                         .flatExtension = "QRVTestPastedSheet_ExtFP"});
// Adds nothing to the build it derives from. It exists so that both extensions of the pasted sheet
// have a build of their own.
class PastedSheetBuild : public QRVTestExtensionBuild {
  QRV_CLASS(PastedSheetBuild, QRVTestExtensionBuild)
};
QRV_BOA(QRVIBuild, PastedSheetBuild, "QRVTestPastedSheet_ExtFD", "QRVTestPastedSheet_ExtFP");

// Shared by all objects of TestPaste, since the test never sees the one that the paste uses. SetUp
// puts it back to zero.
int checksAfterUpdate = 0;
class TestPaste : public QRVSmCutAndPastable {
  QRV_CLASS(TestPaste, QRVSmCutAndPastable)
 public:
  // Only counts and succeeds, so the answer of the base's own check plays no part in the paste
  // tests.
  HRESULT CheckAfterUpdate() override {
    ++checksAfterUpdate;
    return S_OK;
  }
};
QRV_BOA(QRVIMmiCCPPostProcess, TestPaste, "QRVTestPastedSheet");

// The wall as a hole would be: its drilling data, diagnosis, pattern and initial-shape answers are the
// bases', and its technological processes are those the test gives it.
class TestDrilling : public QRVSmDrillingDataAdapter {
  // The using declaration below makes the base's query by view name public, so that a test can ask
  // for a view that does not exist.
  QRV_CLASS(TestDrilling, QRVSmDrillingDataAdapter)
 public:
  using QRVSmDrillingDataAdapter::GetPositionInView;
};
// The pasted sheet gets the drilling data as well, but no technological factory. That gives the
// drilling test a feature whose query must fail.
QRV_BOA(QRVISmDrillingData, TestDrilling, QRVVrnWallType, "QRVTestPastedSheet");

class TestDiagnosis : public QRVSmFeatureDiagnosisManagerAdapter {
  QRV_CLASS(TestDiagnosis, QRVSmFeatureDiagnosisManagerAdapter)
};
QRV_BOA(QRVISmFeatureDiagnosisManager, TestDiagnosis, QRVVrnWallType);

class TestToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(TestToPattern, QRVSmFeatureToPatternAdapter)
};
QRV_BOA(QRVISmFeatureToPattern, TestToPattern, QRVVrnWallType);

// Brings GetMasterShape of the base into the public part, where the last test calls it on the
// adapter itself.
class TestInitialAccess : public QRVSmInitialFeatureAccessAdapter {
  QRV_CLASS(TestInitialAccess, QRVSmInitialFeatureAccessAdapter)
 public:
  using QRVSmInitialFeatureAccessAdapter::GetMasterShape;
};
QRV_BOA(QRVISmInitialFeatureAccess, TestInitialAccess, QRVVrnWallType);

// What the wall's technological factory makes: first a hole, then a process that cuts nothing, then the
// hole the drilling data must read, with the axes given.
struct GivenAxis {
  const char* view;
  QRVMathPoint point;
  QRVMathDirection direction;
};
// Read on each call of the factory, so a test can add or change axes between two queries. While it
// is empty, the last hole has no axis at all.
std::vector<GivenAxis> lastHoleAxes;

class TestTechnologicalFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(TestTechnologicalFactory, QRVEStmTechnologicalFactory)
 public:
  // The order is the point: a reader that takes the first hole, or that takes the last process
  // without checking that it cuts, gives a wrong answer or none.
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    auto first = QRVMake<QRVStmTechnologicalHole>(feature);
    // Lies at the origin and points along x, unlike the axes the tests give, so an answer taken
    // from this hole would be noticed.
    first->SetAxis(QRVFoldedView, {0, 0, 0}, {1, 0, 0});
    first->SetAxis(QRVFlatView, {0, 0, 0}, {1, 0, 0});
    processes.Append(QRVIStmTechnologicalProcess_var(first.Get()));
    processes.Append(QRVIStmTechnologicalProcess_var(QRVMake<QRVStmTechnologicalProcess>(feature).Get()));
    auto last = QRVMake<QRVStmTechnologicalHole>(feature);
    for (const GivenAxis& axis : lastHoleAxes) last->SetAxis(axis.view, axis.point, axis.direction);
    processes.Append(QRVIStmTechnologicalProcess_var(last.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, TestTechnologicalFactory, QRVVrnWallType);

std::string KeyOf(const QRVException& caught) { return caught.Error()->GetMsgKey(); }

// Wraps raw objects in a list of handlers, the form that the paste and the body methods take and
// that whole results are compared with.
QRVListValQRVBaseUnknown_var List(std::initializer_list<QRVBaseUnknown*> objects) {
  QRVListValQRVBaseUnknown_var list;
  for (QRVBaseUnknown* object : objects) list.Append(QRVBaseUnknown_var(object));
  return list;
}

class OnTheWall : public ::testing::Test {
 protected:
  void SetUp() override {
    lastHoleAxes.clear();
    checksAfterUpdate = 0;
    // The wall needs its stored shape and result before a test asks for them, so the part is
    // updated first.
    plate.Update();
  }
  QRVISpecObject_var Wall() const { return plate.Wall(); }
  QRVTestPart& Host() const { return plate.Host(); }
  QRVBody* WallResult() const { return QRVStoredBody(QRVStorage(Wall(), QRVFoldedView, "result")); }
  // A feature of the type, outside the history.
  QRVISpecObject_var Instance(const char* type, const char* name) const {
    // Looks up the start-up by its type in the catalogue and makes an instance in the part's
    // container. The caller still has to hang it under a parent.
    const QRVICatalog_var catalog =
        QRVICatalogManager_var(Host().Container())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
    return catalog->FindStartUp("QRVISpecObject", type, type, Host().Container())
        ->Instanciate(name, Host().Container());
  }

  SheetPart plate = Plate({100, 50, 2});
};

}  // namespace

TEST_F(OnTheWall, EachViewAnswersItsBodiesThroughTheShapeFeatureBody) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    // The calls below name no view. The current one decides which extension answers, so the same
    // questions are asked once for each view.
    Host().Views()->SetCurrentView(view);
    const QRVIShapeFeatureBody_var shape(Wall().Get());
    ASSERT_TRUE(shape);
    // Filled on purpose, so that the empty list below shows that the call cleared it.
    QRVListValQRVBaseUnknown_var bodies = List({Wall().Get()});
    EXPECT_EQ(shape->GetBodyIN("", bodies), S_OK) << view;
    EXPECT_TRUE(bodies.IsEmpty()) << "the first sheet has no input, and the list is emptied";
    ASSERT_EQ(shape->GetBodyOUT("", bodies), S_OK);
    ASSERT_EQ(bodies.Size(), 1);
    // The output is the stored body itself, compared by pointer, and not a copy of it.
    EXPECT_EQ(dynamic_cast<QRVBody*>(bodies[1].Get()), plate.Result(view)) << view;
    EXPECT_VOLUME(dynamic_cast<QRVBody*>(bodies[1].Get()), 100 * 50 * 2);
    ASSERT_EQ(shape->GetShape("", bodies), S_OK);
    ASSERT_EQ(bodies.Size(), 1) << view;
    EXPECT_EQ(dynamic_cast<QRVBody*>(bodies[1].Get()), QRVStoredBody(QRVStorage(Wall(), view, "shape")));
    // This call gives the storage feature that holds the result, whereas GetBodyOUT gives the body
    // inside it.
    EXPECT_EQ(shape->GetResultOUT(), QRVStorage(Wall(), view, "result"));
  }
}

TEST_F(OnTheWall, ASecondFeatureTakesTheWallsResultAndTheyListEachOther) {
  const QRVISpecObject_var second = Host().AddSheet("Second");
  const QRVIShapeFeatureBody_var wall(Wall().Get()), shape(second.Get());
  QRVList<QRVIMmiMechanicalFeature_var> features;
  ASSERT_EQ(shape->ListPreviousShapeFeatures(features), S_OK);
  ASSERT_EQ(features.Size(), 1);
  EXPECT_EQ(QRVISpecObject_var(features[1].Get()), Wall());
  ASSERT_EQ(wall->ListNextShapeFeatures(features), S_OK);
  ASSERT_EQ(features.Size(), 1);
  EXPECT_EQ(QRVISpecObject_var(features[1].Get()), second);
  // The end of the chain is no failure: the call succeeds and empties the list, which still held
  // the second sheet.
  EXPECT_EQ(shape->ListNextShapeFeatures(features), S_OK);
  EXPECT_TRUE(features.IsEmpty());

  QRVListValQRVBaseUnknown_var bodies;
  ASSERT_EQ(shape->GetBodyIN("", bodies), S_OK);
  ASSERT_EQ(bodies.Size(), 1);
  // The second sheet's input is the very body that the wall stored as its folded result.
  EXPECT_EQ(dynamic_cast<QRVBody*>(bodies[1].Get()), WallResult());

  const QRVISpecAttrKey_var in = shape->GetResultInKey(), out = shape->GetResultOutKey();
  ASSERT_TRUE(in && out);
  // The names carry FD because the folded view is current here; the keys belong to that view's
  // extension.
  EXPECT_STREQ(in->GetName(), "ZLP_ExtensionFD_AttribShapeIn");
  EXPECT_STREQ(out->GetName(), "ZLP_ExtensionFD_AttribShapeOut");
  QRVList<QRVISpecAttrKey_var> keys;
  ASSERT_EQ(shape->GetBodyINAttributes(keys), S_OK);
  EXPECT_EQ(keys, QRVList<QRVISpecAttrKey_var>{in});
  const QRVIShapeFeatureBodyPro_var pro(second.Get());
  ASSERT_TRUE(pro);
  ASSERT_EQ(pro->GetBodyOUTAttributes(keys), S_OK);
  EXPECT_EQ(keys, QRVList<QRVISpecAttrKey_var>{out});
}

TEST_F(OnTheWall, AFeatureTakesNewBodiesAndInputsThroughTheShapeFeatureBody) {
  const QRVISpecObject_var second = Host().AddSheet("Second");
  const QRVIShapeFeatureBody_var shape(second.Get());
  const QRVIShapeFeatureBodyPro_var pro(second.Get());
  // Both bodies exist already and differ, so each check can tell by pointer which one was taken.
  QRVBody* result = WallResult();
  QRVBody* wallShape = QRVStoredBody(QRVStorage(Wall(), QRVFoldedView, "shape"));

  EXPECT_EQ(pro->SetBodyOUT(result), S_OK);
  const QRVListValQRVBaseUnknown_var one = List({wallShape});
  // A list with one body is as good as the body itself, which was passed directly just before.
  EXPECT_EQ(pro->SetShape(&one), S_OK);
  QRVListValQRVBaseUnknown_var bodies;
  shape->GetBodyOUT("", bodies);
  EXPECT_EQ(bodies, List({result}));
  shape->GetShape("", bodies);
  EXPECT_EQ(bodies, List({wallShape}));
  // With two bodies the call must fail, because there is no place for the second one.
  const QRVListValQRVBaseUnknown_var two = List({result, wallShape});
  EXPECT_LT(pro->SetBodyOUT(&two), 0) << "a storage holds one body";
  EXPECT_LT(pro->SetShape(second.Get()), 0) << "a feature is no body";

  EXPECT_EQ(pro->SetBodyIN(QRVStorage(Wall(), QRVFoldedView, "shape")), S_OK);
  shape->GetBodyIN("", bodies);
  EXPECT_EQ(bodies, List({wallShape})) << "the input is now the wall's shape";
  QRVISpecObject_var extension;
  void* found = nullptr;
  QRVIZLPBaseComponent_var(Wall().Get())->GetViewExtension(QRVISpecObject::ClassId(), &found, QRVFoldedView);
  // Takes over the pointer that came back through the untyped argument, so the handler releases it
  // and the test does not have to.
  extension.Adopt(static_cast<QRVISpecObject*>(found));
  const QRVISpecAttrAccess_var access(extension.Get());
  // Here the input is given as an attribute of another feature, by its access and key, instead of
  // as a storage. The output attribute of the wall's folded extension leads back to the wall's
  // result.
  EXPECT_EQ(pro->SetBodyIN(access, access->GetAttrKey("ZLP_ExtensionFD_AttribShapeOut")), S_OK);
  shape->GetBodyIN("", bodies);
  EXPECT_EQ(bodies, List({result})) << "the input reads the wall's result again";
}

TEST_F(OnTheWall, NeighboursRunThroughUserFeatureInstances) {
  const QRVISpecObject_var instance = Instance("UdfFeature", "Instance");
  // The main body now holds the wall, then this instance; "After" follows once the two inner
  // sheets are in place. The neighbours expected below come from that order.
  QRVIDescendants_var(Host().MainBody().Get())->AddChild(instance.Get());
  const QRVISpecObject_var first = Host().AddSheet("First", QRVTestSheetType, false);
  const QRVISpecObject_var last = Host().AddSheet("Last", QRVTestSheetType, false);
  for (const QRVISpecObject_var& inside : {first, last})
    QRVIDescendants_var(instance.Get())->AddChild(inside.Get());
  const QRVISpecObject_var after = Host().AddSheet("After");

  // Both helpers turn the neighbour into a specification object, so that it can be compared with
  // the sheets directly.
  auto next = [](const QRVISpecObject_var& feature) {
    return QRVISpecObject_var(QRVIShapeFeatureBody_var(feature.Get())->GetNextShape().Get());
  };
  auto previous = [](const QRVISpecObject_var& feature) {
    return QRVISpecObject_var(QRVIShapeFeatureBody_var(feature.Get())->GetPreviousShape().Get());
  };
  EXPECT_EQ(next(first), last);
  EXPECT_EQ(next(last), after) << "the last internal feature is followed by what follows the instance";
  EXPECT_EQ(previous(first), Wall()) << "the first is preceded by what precedes the instance";
  EXPECT_EQ(previous(last), first);

  // A component of a sheet-metal user feature is preceded by what precedes that user feature, before
  // any sibling of its own.
  const QRVISpecObject_var userFeature = Instance("QRVSmUserFeature", "User");
  QRVIDescendants_var(Host().MainBody().Get())->AddChild(userFeature.Get());
  const QRVISpecObject_var sibling = Host().AddSheet("Sibling", QRVTestSheetType, false);
  const QRVISpecObject_var component = Host().AddSheet("Component", QRVTestSheetType, false);
  for (const QRVISpecObject_var& inside : {sibling, component})
    QRVIDescendants_var(userFeature.Get())->AddChild(inside.Get());
  // The sibling stands directly before the component under the same user feature, yet it is passed
  // over in favour of the sheet in front of that user feature.
  EXPECT_EQ(previous(component), after);
}

TEST_F(OnTheWall, APasteIntoAPartWithoutSheetMetalParametersFailsWithItsMessage) {
  const QRVISpecObject_var sheet = Host().AddSheet("Pasted", "QRVTestPastedSheet");
  const QRVICutAndPastable_var ccp(Host().Container());
  // The first paste runs while the part still has its parameters. It shows that the paste itself
  // works, so the later failure comes from their removal.
  ASSERT_EQ(ccp->Paste(List({sheet.Get()}), Host().MainBody().Get()).Size(), 1);
  EXPECT_EQ(checksAfterUpdate, 1) << "the check after the update runs once";

  const QRVISpecObject_var parameters =
      QRVIZLPPartRequest_var(Host().Part().Get())->GetSheetMetalParameters();
  Host().Part()->Remove(parameters.Get());
  try {
    ccp->Paste(List({sheet.Get()}), Host().MainBody().Get());
    // Reached only if nothing was thrown. Without it a paste that succeeds would pass the test
    // unnoticed.
    ADD_FAILURE() << "the paste went through";
  } catch (const QRVException& caught) {
    EXPECT_EQ(KeyOf(caught), "QRVBendoraInputError_ERR_0050");
  }
  // The parameters are still missing at this point. An undone paste and a move succeed all the
  // same, so they never get as far as asking for them.
  const QRVIMmiCCPPostProcess_var process(sheet.Get());
  for (const auto context : {QRVIMmiCCPPostProcess::UndoPaste, QRVIMmiCCPPostProcess::Move})
    EXPECT_EQ(process->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::BeforeUpdate, context),
              S_OK)
        << "an undone paste and a move do nothing";
}

namespace {

// A part of its own, which holds only the flat view and its sheet-metal parameters.
void PasteIntoAPartWithTheFlatViewOnly(const QRVIContainer_var& container) {
  // The steps sit in a function of their own because a failing ASSERT returns from it. The test
  // then still closes the container, and the handlers held here are gone by that time.
  const QRVISpecObject_var part = QRVIPrtContainer_var(container.Get())->GetPart();
  ASSERT_TRUE(part);
  const QRVISpecObject_var parameters = QRVIZLPComponentFactory_var(container.Get())->CreateComponent(2);
  ASSERT_TRUE(parameters);
  QRVIZLPPartRequest_var(part.Get())->SetSheetMetalParameters(parameters.Get());
  const QRVIMfViewManager_var views(part.Get());
  // Only the flat view is registered, so the folded one found at the end must have been added by
  // the post-processing.
  views->RegisterView(QRVFlatView);
  const QRVICatalog_var catalog =
      QRVICatalogManager_var(container.Get())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
  const QRVISpecObject_var startUp =
      catalog->FindStartUp("QRVISpecObject", "QRVTestPastedSheet", "QRVTestPastedSheet", container);
  ASSERT_TRUE(startUp);
  const QRVISpecObject_var sheet = startUp->Instanciate("Pasted", container);
  QRVIDescendants_var(QRVIPrtPart_var(part.Get())->GetMainBody().Get())->AddChild(sheet.Get());
  const QRVIMmiCCPPostProcess_var process(sheet.Get());
  ASSERT_TRUE(process);

  // Called directly, without the paste around it, for the stage before the update; no update has
  // to run for the views to be completed.
  EXPECT_EQ(process->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::BeforeUpdate,
                                      QRVIMmiCCPPostProcess::Paste),
            S_OK);
  // Two views are expected: the flat one registered above and the folded one.
  const QRVList<QRVString> listed = views->ListViews();
  EXPECT_EQ(listed.Size(), 2);
  EXPECT_TRUE(listed.Contains(QRVString(QRVFoldedView)));
  EXPECT_EQ(views->GetCurrentView(), QRVFoldedView);
}

}  // namespace

TEST(PastedSheet, APartWithOneViewGetsBothWithTheFoldedOneCurrent) {
  QRVIContainer_var container(QRVCreateFeatureContainer());
  PasteIntoAPartWithTheFlatViewOnly(container);
  container->Close();
}

TEST_F(OnTheWall, DrillingDataReadTheLastCuttingProcessInTheAskedView) {
  const QRVISmDrillingData_var drilling(Wall().Get());
  ASSERT_TRUE(drilling);
  // Starts with a text that is no view name, so the check below proves that the call wrote its
  // answer.
  QRVUnicodeString view = "untouched";
  ASSERT_EQ(drilling->GetViewCreation(view), S_OK);
  EXPECT_EQ(view, QRVFoldedView);

  // Only the folded axis is given at first, which lets the query in the dual view fail while the
  // one in the creation view succeeds.
  lastHoleAxes = {{QRVFoldedView, {30, 25, 0}, {0, 0, 1}}};
  QRVMathPoint point;
  QRVMathDirection direction;
  ASSERT_EQ(drilling->GetPositionInCreationView(point, direction), S_OK);
  EXPECT_EQ(point, QRVMathPoint(30, 25, 0)) << "the last hole, not the first";
  EXPECT_EQ(direction, QRVMathDirection(0, 0, 1));
  EXPECT_LT(drilling->GetPositionInDualView(point, direction), 0)
      << "the hole has no axis in the flat view, and the axis query's failure is the answer";
  // A view name that the hole does not know fails as well, instead of falling back to the folded
  // axis.
  EXPECT_LT(dynamic_cast<TestDrilling*>(drilling.Get())->GetPositionInView("Other", point, direction), 0);

  // The next query asks the factory again and finds the new axis. It points down, opposite to the
  // folded one, so the two answers cannot be mixed up.
  lastHoleAxes.push_back({QRVFlatView, {30, 25, 0}, {0, 0, -1}});
  ASSERT_EQ(drilling->GetPositionInDualView(point, direction), S_OK);
  EXPECT_EQ(direction, QRVMathDirection(0, 0, -1)) << "the dual view of a folded hole is the flat one";

  const QRVISpecObject_var later = Host().AddSheet("Later", "QRVTestPastedSheet");
  // Followed through the later feature, the hole keeps the axis it was made with.
  ASSERT_EQ(drilling->GetPositionInCreationView(point, direction), S_OK);
  EXPECT_EQ(point, QRVMathPoint(30, 25, 0));
  EXPECT_EQ(direction, QRVMathDirection(0, 0, 1));
  // The type is bound to the drilling data, so the interface is there, but no factory supplies any
  // process to read.
  EXPECT_LT(QRVISmDrillingData_var(later.Get())->GetPositionInCreationView(point, direction), 0)
      << "a feature without technological factory";
}

TEST_F(OnTheWall, DiagnosisCellsComeBackInTheirOrderUntilCleaned) {
  const QRVISmFeatureDiagnosisManager_var diagnosis(Wall().Get());
  ASSERT_TRUE(diagnosis);
  // The sheet is 2 thick, so at the same spot z = 0 lies on one face and z = 2 on the other.
  QRVFace* bottom = plate.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* top = plate.FaceAt(QRVFoldedView, {50, 25, 2});
  ASSERT_NE(bottom, top);
  EXPECT_EQ(diagnosis->SetDiagnosisData(QRVListPtrQRVCell{top, bottom}), S_OK);
  // Holds one cell beforehand. The expected list has two cells and not three, so the call replaces
  // the content instead of adding to it.
  QRVListPtrQRVCell cells{bottom};
  EXPECT_EQ(diagnosis->GetDiagnosisData(cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{top, bottom}));
  EXPECT_EQ(diagnosis->CleanDiagnosisData(), S_OK);
  // The list still holds both cells from before, so finding it empty shows that the cleaned data
  // overwrote them.
  diagnosis->GetDiagnosisData(cells);
  EXPECT_TRUE(cells.IsEmpty());
}

TEST_F(OnTheWall, APatternedFeatureIsTrimmedByThicknessAndLaidOnItsInput) {
  const QRVISmFeatureToPattern_var pattern(Wall().Get());
  ASSERT_TRUE(pattern);
  for (const QRVZLPVueDefinitions view : {QRVZLPVueFolded, QRVZLPVueFlat}) {
    QRVSmThickOperatorType type = QRVSmThickOperatorNone;
    // Each flag starts with the opposite of the expected answer, so a method that succeeds without
    // writing would be caught.
    unsigned char duplicate = 1, remove = 1, laidOn = 0;
    EXPECT_EQ(pattern->GetThickOperator(view, type), S_OK);
    EXPECT_EQ(type, QRVSmThickOperatorTrimByThick);
    EXPECT_EQ(pattern->GetDuplication(view, duplicate), S_OK);
    EXPECT_EQ(pattern->GetRemoveUselessEdges(view, remove), S_OK);
    EXPECT_EQ(pattern->IsShapeLaidOnBodyIN(view, 0, laidOn), S_OK);
    // Neither flag can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(duplicate + remove, 0);
    EXPECT_EQ(laidOn, 1);
  }
  unsigned char manage = 1;
  EXPECT_EQ(pattern->GetZlpTransfoManagement(manage), S_OK);
  EXPECT_EQ(manage, 0);
  EXPECT_EQ(pattern->IsNullRadius() + pattern->IsSpecificPatternCase(), 0);
  EXPECT_LT(pattern->GetBuildType(), 0);
}

TEST_F(OnTheWall, TheMasterShapeIsTheFoldedShapeOfAnActiveFeature) {
  const QRVISmInitialFeatureAccess_var access(Wall().Get());
  ASSERT_TRUE(access);
  // GetMasterShape is not reached through the interface here; the cast leads to the test class,
  // which makes it public.
  auto* adapter = dynamic_cast<TestInitialAccess*>(access.Get());
  QRVISpecObject_var shape;
  ASSERT_EQ(adapter->GetMasterShape(shape), S_OK);
  EXPECT_EQ(shape, QRVStorage(Wall(), QRVFoldedView, "shape"));
  // Starts with a real face. The call has to fail and also clear the handler, so no caller goes on
  // with an old face.
  QRVFace_var face(plate.FaceAt(QRVFoldedView, {50, 25, 0}));
  EXPECT_LT(access->GetFixedFaceInShape(face), 0);
  EXPECT_FALSE(face);

  // The stored shape alone is not enough: once the feature is inactive the query fails, and it
  // clears the handler that held the shape from the first call.
  QRVIMechanicalProperties_var(Wall().Get())->InActivate();
  EXPECT_LT(adapter->GetMasterShape(shape), 0);
  EXPECT_FALSE(shape);
}
