// The generative root on a real part: it updates what it generates, is up to date only with it, and
// shows the host its tool, whose one shape is the root; and the upgrade of a stored sheet feature.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeRelation.h"
#include "QRVIPrtPart.h"
#include "QRVISpecVisibleChild.h"
#include "QRVIVisualization.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVSheetPart.h"
#include "QRVSmUpgradeAdaptor.h"
#include "QRVZLPSpecObject.h"

namespace {

// Checks a generative root against a real 100 by 50 by 2 plate, then the upgrade hooks of a stored
// wall. The fixture creates the root, fetches its tool and inserts the root in the procedural
// view; the wall is generated by a separate step, so a test can also look at the root while it
// generates nothing. The later upgrade test does without the fixture: an adaptor bound to the wall
// type writes the name of each hook it receives to a shared list, which the test compares with the
// expected order.
class GenerativeRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    root = QRVIZLP_Factory_var(part.Host().Container())->CreateNewGenerative(0);
    tool = QRVZLPSpecObject(root.Get()).GetSpecObject("ZLP_GenTool");
    // A fatal failure here keeps the test body from running, so the tests can rely on a root that
    // is already in the procedural view.
    ASSERT_EQ(QRVIPrtProceduralView_var(root.Get())->InsertAfter(nullptr), S_OK);
  }
  void Generate() {
    ASSERT_EQ(QRVIZLP_NewGenerative_var(root)->InsertInGeneratedFeatures(
                  QRVIZLPBaseComponent_var(part.Wall()), nullptr),
              S_OK);
  }

  // Declared first and therefore destroyed last: the root and tool handles are released while the
  // part that contains them still exists.
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var root;
  QRVISpecObject_var tool;
};

}  // namespace

TEST_F(GenerativeRoot, IsUpToDateOnlyWithWhatItGenerates) {
  Generate();
  // Nothing has updated the part yet, so the wall and its folded volume of 10000 come from
  // updating the root alone.
  EXPECT_EQ(root->Update(), S_OK);
  EXPECT_TRUE(part.Wall()->IsUpToDate());
  EXPECT_TRUE(root->IsUpToDate());
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2);

  part.Redraw([](QRVI2DWFFactory& draw) { draw.CreateCircle({50, 25}, 10); });
  EXPECT_FALSE(part.Wall()->IsUpToDate());
  EXPECT_FALSE(root->IsUpToDate()) << "a generated feature is out of date";
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(root->IsUpToDate());
  // The circle of radius 10 cuts away 100 pi, about 314.16, of the 5000 area; times the thickness
  // 2 that leaves about 9371.68. The plate has no bends, so the flat view has the same volume.
  EXPECT_VOLUME(part.Folded(), (5000 - std::numbers::pi * 100) * 2);
  EXPECT_VOLUME(part.Flat(), (5000 - std::numbers::pi * 100) * 2);
}

TEST_F(GenerativeRoot, IsAMechanicalFeatureThatNoMasterDrives) {
  const QRVISlaveGeometry_var slave(root.Get());
  ASSERT_TRUE(slave);
  EXPECT_FALSE(slave->IsSlave());
  EXPECT_FALSE(slave->IsSlaveTo(part.Wall()));
  EXPECT_EQ(slave->CheckSlaveGeometry(), S_OK);
  EXPECT_EQ(root->CanRemove(), 1);
  EXPECT_STREQ(root->GetType(), "ZLP_NewGenerative") << "the feature's own answer through the binding";
}

TEST_F(GenerativeRoot, AggregatesItsToolWhoseOneShapeIsTheRoot) {
  const QRVIMfAgregatedTool_var aggregated(root);
  ASSERT_TRUE(aggregated);
  QRVListValQRVISpecObject_var* features = nullptr;
  // The failing call must leave the pointer null, so there is no list to free on this path.
  EXPECT_LT(aggregated->GetAgregatedFeatures(&features), 0) << "nothing generated yet";
  EXPECT_EQ(features, nullptr);

  Generate();
  ASSERT_EQ(aggregated->GetAgregatedFeatures(&features), S_OK);
  // On success the caller owns the list, and the unique_ptr frees it even if an ASSERT below ends
  // the test early. These lists count from 1.
  const std::unique_ptr<QRVListValQRVISpecObject_var> owned(features);
  ASSERT_EQ(owned->Size(), 1);
  EXPECT_EQ((*owned)[1], part.Wall());
  QRVBaseUnknown* given = nullptr;
  ASSERT_EQ(aggregated->GetAgregatedTool(&given), S_OK);
  QRVBaseUnknown_var held;
  held.Adopt(given);
  EXPECT_EQ(QRVISpecObject_var(held), tool);
  EXPECT_EQ(aggregated->ResetAgregation(), S_OK);

  QRVListValQRVISpecObject_var shapes;
  // The wall is put in beforehand so that a size of 1 with the root in it proves the old content
  // was replaced, not added to.
  shapes.Append(part.Wall());
  ASSERT_EQ(QRVIMfShapeAccess_var(tool)->GetShapes(shapes), S_OK);
  ASSERT_EQ(shapes.Size(), 1);
  EXPECT_EQ(shapes[1], root);
  EXPECT_TRUE(QRVIPrivateTool_var(tool));
  EXPECT_EQ(QRVIPrivateTool::ClassId().Guid(), QRVGuid::Parse("{32CD438A-30A9-11D4-947C-0004AC961C60}"));

  // The tree shows the tool's children that are no sheet features; the tool takes no name of its own.
  int visible = -1;
  // The flag starts at -1, which is neither answer, so the 0 for the wall must have been written
  // by the call.
  ASSERT_EQ(QRVISpecVisibleChild_var(tool)->IsVisibleChild(nullptr, part.Wall(), visible), S_OK);
  EXPECT_EQ(visible, 0);
  ASSERT_EQ(QRVISpecVisibleChild_var(tool)->IsVisibleChild(nullptr, part.Profile(), visible), S_OK);
  EXPECT_EQ(visible, 1);
  EXPECT_LT(QRVISpecVisibleChild_var(tool)->IsVisibleChild(nullptr, nullptr, visible), 0);
  const QRVIKweCustomNaming_var naming(tool);
  ASSERT_TRUE(naming);
  EXPECT_TRUE(naming->IsHiddenFromNaming());
  EXPECT_EQ(naming->GetCustomName(), QRVUnicodeString("None"));
  EXPECT_FALSE(naming->GetNamingDelegate());
}

namespace {

// Shared by the hooks and the test. It has to be cleared before an upgrade whose steps are
// compared, or earlier entries would be counted too.
std::vector<std::string> steps;

// Gives -1 when there is no context, so a hook called without one would show up in the recorded
// text.
int KindOf(const QRVUpgradeContext* context) {
  int kind = -1;
  if (context) context->GetUpgradeKind(kind);
  return kind;
}

// Records the hooks of the upgrade of stored walls.
class RecordedWallUpgrade : public QRVSmUpgradeAdaptor {
  QRV_CLASS(RecordedWallUpgrade, QRVSmUpgradeAdaptor)
 protected:
  void UpgradeAtOpen(const QRVUpgradeContext* context) override {
    steps.push_back("at open " + std::to_string(KindOf(context)));
  }
  void PreUpgradeProcess(const QRVUpgradeContext* context) override {
    steps.push_back("before " + std::to_string(KindOf(context)));
  }
  void UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration_var& configuration) override {
    steps.push_back(configuration ? "configuration" : "no configuration");
  }
  void UpgradeInternalFeatures(const QRVUpgradeContext*) override { steps.push_back("internal features"); }
};
// Binds the recorder as the upgrade interface of the wall type; this is how the calls on the wall
// in the test reach the hooks above.
QRV_BOA(QRVIUpgrade, RecordedWallUpgrade, "QRVVrn_Wall");

// A missing configuration gives -1, so the test's demand for at least 1 also fails when no
// configuration was stored.
short SheetMetalLevel(const QRVISpecObject_var& feature) {
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  return configuration ? configuration->GetModificationLevel(QRVZLPSoftwareModification()) : -1;
}

}  // namespace

TEST(SheetMetalUpgrade, RunsEachStepOnceOnAFullUpgradeAndOnlyItsHookOtherwise) {
  SheetPart part = Plate({100, 50, 2});
  // The wall must be up to date before the upgrades, otherwise its state afterwards would say
  // nothing about them.
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var wall = part.Wall();
  int removals = 0;
  QRVISpecEvents_var(wall)->AddCallback(wall.Get(), QRVModelEventName, [&](const QRVCallbackInfo& info) {
    // The cast gives null for other events, so the comparison adds 1 for a constraint removal and
    // 0 for the rest.
    removals += dynamic_cast<QRVMuiRemoveConstraint*>(info.event) != nullptr;
  });

  steps.clear();
  ASSERT_EQ(QRVIUpgrade_var(wall)->Upgrade(nullptr), S_OK);
  EXPECT_TRUE(steps.empty()) << "no context, no upgrade";
  const QRVUpgradeContext atOpen(1);
  ASSERT_EQ(QRVIUpgrade_var(wall)->Upgrade(&atOpen), S_OK);
  EXPECT_EQ(steps, std::vector<std::string>{"at open 1"});
  EXPECT_TRUE(wall->IsUpToDate()) << "an upgrade at open leaves the state alone";
  EXPECT_EQ(removals, 0);

  steps.clear();
  const QRVUpgradeContext full(2);
  ASSERT_EQ(QRVIUpgrade_var(wall)->Upgrade(&full), S_OK);
  // Kind 2 runs three hooks in this order and leaves out the one for opening, whereas kind 1 above
  // ran that one alone.
  EXPECT_EQ(steps, (std::vector<std::string>{"before 2", "configuration", "internal features"}));
  EXPECT_GE(SheetMetalLevel(wall), 1) << "the renewed configuration holds the sheet-metal level";
  EXPECT_FALSE(wall->IsUpToDate());
  EXPECT_EQ(removals, 1);
  // The full upgrade left the wall out of date; a normal update must rebuild it to the same 10000.
  EXPECT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2);
}
