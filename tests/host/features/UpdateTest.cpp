// The part, its views and the update engine: insertion wires the chain of storages, the master is
// built first, only what is out of date is rebuilt, and failures leave earlier results alone.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVBuildRecorder.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"

namespace {

using Log = std::vector<std::string>;

// Gives the entry that the build of one view writes to the log. An entry with nothing after the
// slash, such as "A/", stands for the build of the feature itself.
std::string Folded(const std::string& name) { return name + "/" + QRVFoldedView; }
std::string Flat(const std::string& name) { return name + "/" + QRVFlatView; }

// Edits an input, which puts the feature out of date. The value has to differ from the present
// one, since writing the same value changes nothing.
void SetValue(QRVISpecObject* feature, double value) {
  QRVISpecAttrAccess_var access(feature);
  access->SetDouble(access->GetAttrKey("TestValue"), value);
}

// Counts the records that builds open and the collections that follow an update.
struct Records {
  int opened = 0;
  int collected = 0;
};
class CountingRecorder : public QRVIBuildRecorder {
 public:
  // The container takes ownership of the recorder, so the counts are kept outside it, where the
  // test can read them.
  explicit CountingRecorder(Records& records) : _records(records) {}
  std::shared_ptr<QRVBuildRecord> Open(const QRVBuildRecords&) override {
    ++_records.opened;
    // A build runs without a record too, so the recorder can count and hand out nothing.
    return nullptr;
  }
  void Close(const std::shared_ptr<QRVBuildRecord>&) override {}
  void Collect() override { ++_records.collected; }

 private:
  Records& _records;
};

// Adds nothing to its base. It is needed so that the extension types listed below have a binding,
// and their builds appear in the log.
class TestLoggedBuild : public QRVTestExtensionBuild {
  QRV_CLASS(TestLoggedBuild, QRVTestExtensionBuild)
};
QRV_BOA(QRVIBuild, TestLoggedBuild, "QRVSmFoldedCutOut", "QRVSmUnfoldedCutOut", "QRVSm_Unfold_ExtFD",
        "QRVSm_Unfold_ExtFP");

}  // namespace

TEST(Part, ANewPartHasOneEmptyMainBodyWhichIsCurrent) {
  QRVTestPart part;
  QRVIPrtPart_var prt(part.Part().Get());
  QRVISpecObject_var body = prt->GetMainBody();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->IsSubTypeOf("MechanicalTool"));
  EXPECT_TRUE(prt->GetCurrentFeature() == body);
  // The body exists from the start but holds no shape feature, so the first insertion finds
  // nothing before it.
  EXPECT_FALSE(QRVIMechanicalTool_var(body.Get())->GetLastShapeFeature());
  QRVISpecObject_var loose = part.AddSheet("Loose", QRVTestSheetType, false);
  EXPECT_TRUE(QRVIMechanicalFeature_var(loose.Get())->GetPart() == part.Part()) << "even before insertion";
  EXPECT_FALSE(QRVIMechanicalFeature_var(loose.Get())->GetHolder());
  EXPECT_TRUE(QRVIMechanicalFeature_var(part.Part().Get())->GetPart() == part.Part());
}

TEST(Part, InsertionLinksEachInputToThePreviousResultAndExtractionClosesTheChain) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVISpecObject_var c = part.AddSheet("C");
  QRVISpecObject_var b = part.AddSheet("B", QRVTestSheetType, false);
  // A and C are already chained when B goes between them, so both B's input and C's input have to
  // be set. The order is now A, B, C.
  QRVIPrtProceduralView_var(b.Get())->InsertAfter(a);
  EXPECT_TRUE(QRVIPrtPart_var(part.Part().Get())->GetCurrentFeature() == b)
      << "the new feature becomes current";
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    EXPECT_FALSE(QRVStorage(a, view, "input")) << "the first feature has no input";
    EXPECT_TRUE(QRVStorage(b, view, "input") == QRVStorage(a, view, "result")) << view;
    EXPECT_TRUE(QRVStorage(c, view, "input") == QRVStorage(b, view, "result")) << view;
    // The input is no copy: its father is B, so C reads the very storage that B's build fills.
    EXPECT_TRUE(QRVStorage(c, view, "input")->GetFather() == b) << "the input is the previous result itself";
  }
  QRVIShapeFeatureBody_var around(b.Get());
  EXPECT_TRUE(around->GetPreviousShapeFeature() == a);
  EXPECT_TRUE(around->GetNextShapeFeature() == c);
  EXPECT_EQ(QRVIShapeFeatureBody_var(c.Get())->GetAllPreviousShapeFeatures().Size(), 2);

  // Taking B out has to link C back to A's result, or C would go on reading a feature that is no
  // longer in the body.
  QRVIPrtProceduralView_var(b.Get())->Extract();
  EXPECT_TRUE(QRVStorage(c, QRVFoldedView, "input") == QRVStorage(a, QRVFoldedView, "result"));
  // The walk starts after the feature it is given, so A itself is not returned, and null marks the
  // end.
  QRVZLPComponentIterator all(a, nullptr, QRVIZLPBaseComponent::ClassId());
  EXPECT_TRUE(all.Next() == c) << "the features after the first";
  EXPECT_FALSE(all.Next());
}

TEST(Views, TheCreationViewStaysAndItsExtensionIsTheMaster) {
  QRVTestPart part(QRVFlatView);
  QRVISpecObject_var cutOut = part.AddSheet("CutOut", "QRVSmCutOut");
  QRVISpecObject_var unfold = part.AddSheet("Unfold", "QRVSm_Unfold");
  // Both features are made while the flat view is current. Switching afterwards shows that the
  // creation view was fixed when each was made.
  part.Views()->SetCurrentView(QRVFoldedView);
  QRVIZLPBaseComponent_var cut(cutOut.Get());
  EXPECT_EQ(cut->GetCreationView(), QRVFlatView);
  EXPECT_EQ(cut->GetPartView(), QRVFoldedView);
  // The master is the first entry of the list, so position 1 tells which view is built first.
  EXPECT_TRUE(cut->ListExtensions()[1]->IsSubTypeOf("QRVSmUnfoldedCutOut"))
      << "the flat extension is the master";
  EXPECT_EQ(cut->TestViewIsSlave(QRVFoldedView), 1);
  EXPECT_EQ(cut->TestViewIsSlave(QRVFlatView), 0);
  EXPECT_EQ(QRVIZLPBaseComponent_var(unfold.Get())->GetCreationView(), QRVFoldedView)
      << "an unfold is built folded first whichever view is current";

  EXPECT_EQ(part.Update(), "");
  // The cut-out was made in the flat view and is built flat first, the unfold the other way round.
  // For these types only the extensions are logged, so there is no "CutOut/" entry.
  EXPECT_EQ(QRVTestPart::Log(), Log({Flat("CutOut"), Folded("CutOut"), Folded("Unfold"), Flat("Unfold")}));
  QRVTestPart::Log().clear();
  QRVISpecObject_var sheet = part.AddSheet("S");
  QRVIZLPBaseComponent_var component(sheet.Get());
  EXPECT_EQ(component->GetCreationView(), QRVFoldedView);
  // For a sheet made in the folded view the flat extension comes second, as the slave. The
  // attribute added to it below turns the order round.
  QRVISpecObject_var flatMaster = component->ListExtensions()[2];
  QRVISpecAttrAccess_var(flatMaster.Get())->AddAttribute("AttrFP_FX_EnInDe_FY", tk_integer, sp_OUT);
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(), Log({"S/", Flat("S"), Folded("S")}))
      << "the attribute of quality 2 makes the flat extension the master";
}

TEST(Views, ActiveViewsAreSharedAndChangingThemPutsSheetFeaturesOutOfDate) {
  QRVTestPart part;
  QRVISpecObject_var sheet = part.AddSheet("S");
  EXPECT_EQ(part.Update(), "");
  QRVIMfViewManager_var views = part.Views();
  views->RegisterView(QRVFoldedView);
  EXPECT_EQ(views->ListViews().Size(), 2) << "registering twice is harmless";
  QRVIMfViewManager_var ofBody(part.MainBody().Get());
  ofBody->SetCurrentView(QRVFlatView);
  EXPECT_EQ(views->GetCurrentView(), QRVFlatView) << "the part and its bodies share one state";
  EXPECT_TRUE(sheet->IsUpToDate()) << "changing the current view puts nothing out of date";
  views->SetViewActive(QRVFlatView, 0);
  EXPECT_FALSE(sheet->IsUpToDate());
  // The component answers from the shared state at once; no update is needed in between.
  EXPECT_EQ(QRVIZLPBaseComponent_var(sheet.Get())->TestViewActive(QRVFlatView), 1);
  EXPECT_EQ(QRVIZLPBaseComponent_var(sheet.Get())->TestViewActive(QRVFoldedView), 0);
}

TEST(Update, EveryViewOfEarlierFeaturesIsBuiltFirstAndTheMasterBeforeTheSlave) {
  QRVTestPart part;
  part.AddSheet("A");
  part.AddSheet("B");
  EXPECT_EQ(part.Update(), "");
  // Each feature gives three entries, its own build and one for each view. A is complete before B
  // starts, since B's inputs are A's results.
  EXPECT_EQ(QRVTestPart::Log(), Log({"A/", Folded("A"), Flat("A"), "B/", Folded("B"), Flat("B")}));
  QRVTestPart::Log().clear();
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(QRVTestPart::Log().empty()) << "nothing is out of date";
}

TEST(Update, EditingTheLastOfFiftyFeaturesRebuildsThatOneOnly) {
  QRVTestPart part;
  std::vector<QRVISpecObject_var> features;
  for (int i = 1; i <= 50; ++i) features.push_back(part.AddSheet(("F" + std::to_string(i)).c_str()));
  EXPECT_EQ(part.Update(), "");
  // Fifty features with three builds each make 150 entries.
  EXPECT_EQ(QRVTestPart::Log().size(), 150u);
  QRVTestPart::Log().clear();
  SetValue(features.back(), 3.0);
  EXPECT_FALSE(features.back()->IsUpToDate());
  // Index 48 is F49, the feature just before the edited one: an edit reaches the followers and
  // never goes back.
  EXPECT_TRUE(features[48]->IsUpToDate());
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(), Log({"F50/", Folded("F50"), Flat("F50")}));

  QRVTestPart::Log().clear();
  // Index 47 is F48. It is rebuilt together with F49 and F50, which makes three features with
  // three builds each, 9 entries.
  SetValue(features[47], 1.0);
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log().size(), 9u) << "an edit rebuilds the feature and its followers";
}

// Rebuilding the last feature leaves the earlier ones up to date, asked before and after it; a feature
// stamped up to date by hand is an edit to those that follow it, which are found out of date and rebuilt.
TEST(Update, FeaturesFoundUpToDateStayUpToDateWhileLaterOnesAreBuiltButNotAfterAStampByHand) {
  QRVTestPart part;
  const QRVISpecObject_var a = part.AddSheet("A"), b = part.AddSheet("B"), c = part.AddSheet("C");
  EXPECT_EQ(part.Update(), "");
  SetValue(c, 3.0);
  // Asks all three anew at each call. Asking must not change the answer, since the same question
  // comes before and after the update.
  const auto upToDate = [&] { return std::vector<int>{a->IsUpToDate(), b->IsUpToDate(), c->IsUpToDate()}; };
  EXPECT_EQ(upToDate(), std::vector<int>({1, 1, 0}));
  QRVTestPart::Log().clear();
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(), Log({"C/", Folded("C"), Flat("C")}));
  EXPECT_EQ(upToDate(), std::vector<int>({1, 1, 1}));

  // A was up to date already, yet the stamp counts as new to those behind it: B is older than its
  // input now, and C follows B.
  a->SetUpToDate(1);
  EXPECT_EQ(upToDate(), std::vector<int>({1, 0, 0}));
  QRVTestPart::Log().clear();
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(), Log({"B/", Folded("B"), Flat("B"), "C/", Folded("C"), Flat("C")}));
  EXPECT_EQ(upToDate(), std::vector<int>({1, 1, 1}));
}

TEST(Update, ADeactivatedFeaturePassesItsInputThroughAndHasEmptyShapes) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  QRVISpecObject_var c = part.AddSheet("C");
  part.StoreBodies("A");
  part.StoreBodies("B");
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVStoredBody(QRVStorage(c, QRVFoldedView, "input")), part.Stored("B", QRVFoldedView, "result"));

  // B stays in the chain and C goes on reading B's result storage. The update puts A's body into
  // that storage, so C's input needs no new link.
  QRVIMechanicalProperties_var(b.Get())->InActivate();
  EXPECT_EQ(QRVIMechanicalProperties_var(b.Get())->IsInactive(), 1);
  QRVTestPart::Log().clear();
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(), Log({"C/", Folded("C"), Flat("C")})) << "B is not built";
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    EXPECT_TRUE(QRVStorage(c, view, "input") == QRVStorage(b, view, "result"));
    EXPECT_EQ(QRVStoredBody(QRVStorage(c, view, "input")), part.Stored("A", view, "result"))
        << "B's result holds A's body";
    // The shape is what B itself adds, and it is emptied. The result, which passes A's body on, is
    // not.
    EXPECT_EQ(QRVStoredBody(QRVStorage(b, view, "shape")), nullptr);
    EXPECT_EQ(QRVStoredBody(QRVStorage(a, view, "shape")), part.Stored("A", view, "shape"))
        << "earlier storages stay";
  }
}

TEST(Update, ABuildThatEditsItsOwnFeatureIsBuiltOnceAndThicknessRebuildsEverything) {
  QRVTestPart part;
  part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  part.AddSheet("C");
  QRVICkeParm_var thickness = part.SheetThickness();
  // Runs inside B's own build, where it writes one of B's inputs and adds a child. If that counted
  // as a later edit, B would never come out up to date and would be built again.
  QRVTestPart::On("B", "", [&part](QRVISpecObject* feature, const char*) {
    SetValue(feature, 5.0);
    QRVIDescendants_var(feature)->AddChild(part.AddSheet("Child", "QRVSm_ReliefProfile", false));
  });
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(std::count(QRVTestPart::Log().begin(), QRVTestPart::Log().end(), "B/"), 1);
  EXPECT_TRUE(b->IsUpToDate());
  EXPECT_EQ(QRVIDescendants_var(b.Get())->GetDirectChildren().Size(), 1);

  // Taken off before the second update, which builds B again and would otherwise add another
  // child.
  QRVTestPart::On("B", "", nullptr);
  QRVTestPart::Log().clear();
  // No feature is edited here. The thickness alone puts all three out of date, so the full log of
  // nine entries returns in body order.
  thickness->Valuate(0.003);
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log(),
            Log({"A/", Folded("A"), Flat("A"), "B/", Folded("B"), Flat("B"), "C/", Folded("C"), Flat("C")}));
}

TEST(Update, AFailedFlatBuildStoresItsErrorLeavesEarlierResultsAndIsRetriedAfterARepair) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  QRVISpecObject_var c = part.AddSheet("C");
  part.StoreBodies("A");
  // Captured by reference, so the repair below is only a change of this flag. No feature is
  // edited, which shows that the failed one stays out of date by itself.
  bool broken = true;
  QRVTestPart::On("B", QRVFlatView, [&broken](QRVISpecObject*, const char*) {
    if (broken) QRVThrow<QRVInputError>("QRVInputError_ERR_0001", QRV_HERE);
  });
  // The update does not throw. It returns the message of the error, or an empty text when all went
  // well.
  const std::string message = part.Update();
  EXPECT_NE(message.find("QRVInputError_ERR_0001"), std::string::npos) << message;
  QRVMfErrUpdate_var stored = QRVIUpdateError_var(b.Get())->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetNLSMessage().Std(), message) << "the caller gets the stored error";
  EXPECT_EQ(std::count(QRVTestPart::Log().begin(), QRVTestPart::Log().end(), Folded("C")), 0)
      << "C is not built";
  EXPECT_FALSE(b->IsUpToDate());
  EXPECT_FALSE(c->IsUpToDate());
  EXPECT_TRUE(a->IsUpToDate());
  EXPECT_EQ(QRVStoredBody(QRVStorage(a, QRVFlatView, "result")), part.Stored("A", QRVFlatView, "result"))
      << "earlier results stay";

  QRVTestPart::Log().clear();
  EXPECT_NE(part.Update(), "") << "the next update tries again";
  broken = false;
  QRVTestPart::Log().clear();
  EXPECT_EQ(part.Update(), "");
  // The folded build of B had succeeded before the flat one failed, yet it runs again: a retry
  // starts the whole feature over. A is not touched.
  EXPECT_EQ(QRVTestPart::Log(), Log({"B/", Folded("B"), Flat("B"), "C/", Folded("C"), Flat("C")}));
  EXPECT_FALSE(QRVIUpdateError_var(b.Get())->GetUpdateError());
}

TEST(Update, ANegativeCodeFailsTheBuildWithTheErrorItNames) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVTestPart::On("A", QRVFoldedView, [](QRVISpecObject*, const char*) {
    QRVError_var error;
    // The new object belongs to the handle from here on and must not be deleted by hand.
    error.Adopt(new QRVInputError("QRVInputError_ERR_0002", "QRVInputError"));
    // A build that returns the code rather than throwing: the step throws it back through a frame.
    const HRESULT code = QRVError::GetReturn(2, error);
    // The code is exchanged for the pending error it stands for, and that error is thrown on, so
    // the update sees the same failure as from a build that throws directly.
    QRVError::QRVGetLastError(code)->Throw(QRV_HERE);
  });
  EXPECT_NE(part.Update().find("QRVInputError_ERR_0002"), std::string::npos);
  EXPECT_TRUE(QRVIUpdateError_var(a.Get())->GetUpdateError());
}

// An update error that its build left without a text says which inputs are lost, by their names, or,
// naming none, that the build failed without saying why.
TEST(Update, AnUpdateErrorWithoutATextSaysWhatIsLost) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  // Decides at each build whether the error names an input, so one hook covers both messages.
  bool named = true;
  QRVTestPart::On("B", QRVFoldedView, [&](QRVISpecObject*, const char*) {
    QRVMfErrUpdate_var error;
    error.Adopt(new QRVMfErrUpdate);
    if (named) error->AddSickFeature(a.Get());
    // The qualified name calls the Throw of this class directly, not an override.
    error->QRVMfErrUpdate::Throw(QRV_HERE);
  });
  std::string message = part.Update();
  EXPECT_NE(message.find("QRVSystemError_ERR_4021: "), std::string::npos) << message;
  EXPECT_NE(message.find(a->GetDisplayName()), std::string::npos) << message;
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(b.Get())->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetNLSMessage().Std(), message);

  named = false;
  // B failed before and is still out of date, so it is built again without an edit. With no input
  // named, the error code changes from 4021 to 4003.
  message = part.Update();
  EXPECT_NE(message.find("QRVSystemError_ERR_4003: "), std::string::npos) << message;
}

TEST(Update, ACyclicDependencyIsRefusedBeforeAnythingIsBuilt) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  QRVISpecAttrAccess_var access(a.Get());
  // B already reads A's result through the chain, so an input of A that leads back to B closes the
  // loop.
  QRVISpecAttrKey_var back = access->AddAttribute("Back", tk_specobject, sp_IN);
  access->SetSpecObject(back, b);
  const std::string message = part.Update();
  EXPECT_NE(message.find("QRVSystemError_ERR_4002"), std::string::npos) << message;
  EXPECT_NE(message.find("A"), std::string::npos);
  EXPECT_TRUE(QRVTestPart::Log().empty()) << "nothing was built";
  EXPECT_FALSE(QRVIUpdateError_var(a.Get())->GetUpdateError()) << "nothing was stored";
  // Unsetting the value is enough to open the loop. The attribute may stay, and the refused update
  // has left nothing behind that blocks the next one.
  access->UnsetAttributeValue(back);
  EXPECT_EQ(part.Update(), "");
}

TEST(Update, EveryBuildRunsInARecordAndThePartUpdateCollectsAlsoAfterAFailure) {
  QRVTestPart part;
  Records records;
  // The container owns the recorder from here on. It is set before the first update so that no
  // build is missed.
  QRVSetBuildRecorder(part.Container(), std::make_unique<CountingRecorder>(records));
  part.AddSheet("A");
  QRVISpecObject_var b = part.AddSheet("B");
  EXPECT_EQ(part.Update(), "");
  // Two features with three builds each, the feature itself and its two views, open six records.
  // The collection comes once for the whole part update.
  EXPECT_EQ(records.opened, 6);
  EXPECT_EQ(records.collected, 1);
  QRVTestPart::On("B", QRVFoldedView, [](QRVISpecObject*, const char*) {
    QRVThrow<QRVInputError>("QRVInputError_ERR_0001", QRV_HERE);
  });
  SetValue(b, 2);
  EXPECT_NE(part.Update(), "");
  EXPECT_EQ(records.collected, 2);
}

TEST(Update, TheGeometryOfEarlierBuildsIsReclaimedAndTheLatestResultsStay) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  part.AddSheet("B");
  part.StoreBodies("A");
  part.StoreBodies("B");
  EXPECT_EQ(part.Update(), "");
  // Kept only to ask the factory about it later. After the second update the body may be gone, so
  // the pointer must not be followed.
  QRVBody* first = part.Stored("A", QRVFoldedView, "result");
  // An edit to A builds B again too, so both features leave bodies of an earlier build to reclaim,
  // and all four latest results have to remain.
  SetValue(a, 1);
  EXPECT_EQ(part.Update(), "");
  QRVGeoFactory* factory = part.Factory();
  EXPECT_FALSE(factory->IsKnown(first)) << "the first build's body went with its record";
  for (const char* feature : {"A", "B"})
    for (const char* view : {QRVFoldedView, QRVFlatView})
      EXPECT_TRUE(factory->IsKnown(part.Stored(feature, view, "result")));
  QRVISpecObject_var result = QRVStorage(a, QRVFlatView, "result");
  void* body = nullptr;
  ASSERT_TRUE(
      SUCCEEDED(QRVIZLPBaseComponent_var(a.Get())->GetResult(QRVBody::ClassId(), &body, QRVFlatView)));
  EXPECT_EQ(static_cast<QRVBody*>(body), part.Stored("A", QRVFlatView, "result"));
  // The result comes as a counted reference in a raw pointer, so it has to be given back here.
  static_cast<QRVBody*>(body)->Release();
}

TEST(Update, WarningsBelongToTheFeatureBeingBuiltAndNeverFailTheUpdate) {
  QRVTestPart part;
  QRVISpecObject_var a = part.AddSheet("A");
  QRVTestPart::On("A", QRVFoldedView, [&part](QRVISpecObject*, const char*) {
    // Passes null for the feature. The warning is then put down to the one being built, which is
    // how A appears in the report below.
    QRVIMfSynchroFailureReportMng_var(part.Part().Get())->AddFailure(nullptr, "thin corner");
  });
  EXPECT_EQ(part.Update(), "");
  // The warning was added through the part and is read through the container, and both lead to the
  // same report. Entries count from one.
  QRVIMfSynchroFailureReport_var report(part.Container());
  ASSERT_EQ(report->GetFailureCount(), 1);
  EXPECT_TRUE(report->GetFailureFeature(1) == a);
  EXPECT_EQ(report->GetFailureText(1), "thin corner");
}
