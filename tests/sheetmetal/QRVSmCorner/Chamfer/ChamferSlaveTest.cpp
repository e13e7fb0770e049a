// The chamfer's other view: its strip mapped from the master's or computed again, and the master's journal
// handed over through the feature's build transaction.
#include <cstdlib>

#include "ChamferFixture.h"
#include "InAProcessOfItsOwn.h"
#include "QRVIBuildTransaction.h"
#include "QRVKBWJournalList.h"
#include "QRVSmChamfer.h"
#include "QRVSmChamferJournalData.h"

using namespace chamfer_test;

namespace {

constexpr const char* MappingSwitch = "QRVSmChamferSlaveShapeWithMapping";

void SetMappingSwitch(bool on) {
  if (on)
    setenv(MappingSwitch, "1", 1);
  else
    unsetenv(MappingSwitch);
}

// A data object that says when it goes.
struct Watched : QRVSmBuildTransactionData {
  explicit Watched(bool& gone) : gone(gone) {}
  ~Watched() override { gone = true; }
  bool& gone;
};

TEST(ChamferJournalData, KeepsItsOwnDuplicateOfTheJournal) {
  QRVKBWJournalList journal;
  journal.ReportKeeping(nullptr);
  QRVSmChamferJournalData data;
  QRVKBWJournalList* held = nullptr;
  EXPECT_EQ(data.GetJournal(held), S_OK);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(data.SetJournal(&journal), S_OK);
  data.GetJournal(held);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &journal);
  EXPECT_EQ(data.SetJournal(nullptr), E_FAIL) << "nothing to duplicate";
  data.GetJournal(held);
  EXPECT_EQ(held, nullptr);
}

// The master leaves its journal for the slave, which takes it out (the transaction deletes it) and
// closes the transaction; nothing is left behind after the update.
TEST(ChamferBuildTransaction, IsClosedAndEmptyAfterBothViewsAreBuilt) {
  SheetPart part = Plate({100, 60, Thickness});
  part.Update();
  const QRVISpecObject_var feature =
      AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
  const QRVIBuildTransaction_var transaction(feature.Get());
  ASSERT_TRUE(transaction) << "the chamfer has a build transaction";
  bool gone = false;
  transaction->BeginTransaction();
  EXPECT_EQ(transaction->AddData(new Watched(gone), "earlier"), 1);
  ASSERT_EQ(part.Update(), "");
  EXPECT_TRUE(gone) << "the master's build starts a new transaction, dropping what an earlier one kept";
  EXPECT_EQ(transaction->GetData(QRVSmChamferJournalData::Name), nullptr);
  EXPECT_EQ(transaction->IsTransactionOpen(), 0);
  EXPECT_VOLUME(part.Flat(), 11975);
}

// The switch is read once: what the environment says later changes nothing.
TEST(ChamferSlaveShapeWithMapping, IsReadOnceFromTheEnvironment) {
  InAProcessOfItsOwn([] {
    unsetenv(MappingSwitch);
    EXPECT_FALSE(QRVSmChamfer::SlaveShapeWithMappingSwitch());
    setenv(MappingSwitch, "", 1);
    EXPECT_FALSE(QRVSmChamfer::SlaveShapeWithMappingSwitch());
  });
  InAProcessOfItsOwn([] {
    setenv(MappingSwitch, "0", 1);
    EXPECT_TRUE(QRVSmChamfer::SlaveShapeWithMappingSwitch()) << "defined is on, whatever the value";
    unsetenv(MappingSwitch);
    EXPECT_TRUE(QRVSmChamfer::SlaveShapeWithMappingSwitch());
  });
}

// Both roads of the slave give the flat pattern the same edge chamfer: mapped from the folded strip with
// the switch on, computed on the corresponding edge with it off.
TEST(ChamferSlaveShapeWithMapping, GivesTheSameEdgeChamferInTheOtherViewEitherWay) {
  for (const bool on : {false, true}) {
    InAProcessOfItsOwn([on] {
      SetMappingSwitch(on);
      SheetPart part = Plate({100, 60, Thickness});
      part.Update();
      AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
      ASSERT_EQ(part.Update(), "");
      ExpectSoundSheet(part);
      EXPECT_VOLUME(part.Folded(), 11975);
      EXPECT_VOLUME(part.Flat(), 11975);
      EXPECT_TRUE(HasFaceThrough(part.Flat(), {{0, 1, 2}, {100, 1, 2}, {0, 0, 1.5}, {100, 0, 1.5}}, false));
    });
  }
}

// Round the bracket's bend the strip is one sheet of faces in both views: the flat pattern's chamfer runs
// straight over the developed length, its triangle the same, mapped from the folded strip or computed on
// the flat's own edges.
TEST(ChamferSlaveShapeWithMapping, GivesTheSameChamferRoundABendEitherWay) {
  for (const bool on : {false, true}) {
    InAProcessOfItsOwn([on] {
      if (on)
        setenv(MappingSwitch, "1", 1);
      else
        unsetenv(MappingSwitch);
      SheetPart part = MakeBracket();
      AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
      ASSERT_EQ(part.Update(), "");
      ExpectSoundSheet(part);
      EXPECT_VOLUME(part.Flat(), 13754.144 - 0.25 * 137.541440);
      EXPECT_TRUE(HasFaceThrough(part.Flat(), {{137.541440, 1, 2}, {137.541440, 0, 1.5}}, false));
    });
  }
}

// The switch changes the road of edge chamfers only: corner chamfers on thickness edges are carried into
// the other view as the common flow does, the bracket's leg corners the same either way.
TEST(ChamferSlaveShapeWithMapping, LeavesCornerChamfersAsTheyAre) {
  for (const bool on : {false, true}) {
    InAProcessOfItsOwn([on] {
      SetMappingSwitch(on);
      SheetPart part = MakeBracket();
      AddChamfer(part, {.edges = {{105, 0, 36}, {105, 50, 36}}, .type = 0, .first = 10, .second = 6});
      ASSERT_EQ(part.Update(), "");
      ExpectSoundSheet(part);
      EXPECT_VOLUME(part.Folded(), 13665.398);
      EXPECT_VOLUME(part.Flat(), 13634.144);
    });
  }
}

}  // namespace
