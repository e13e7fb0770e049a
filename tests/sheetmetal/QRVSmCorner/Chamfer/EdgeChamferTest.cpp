// An edge chamfer takes L1 L2 / 2 x length off an ordinary edge of the solid, the same in both views, as a
// strip of chamfer faces sewn or trimmed into the sheet.
#include <utility>

#include "ChamferFixture.h"
#include "QRVDomain.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"

using namespace chamfer_test;

namespace {

// The top edge along y = 0: lengths 1 and 0.5 take 1 x 0.5 / 2 x 100 off; the first length lies on the
// reference face, the top face unless reversed, in whichever view the chamfer is defined.
TEST(EdgeChamfer, TakesTheStripOffAlongTheEdgeWithTheFirstLengthOnTheReferenceFace) {
  for (const auto& [reverse, view] : {std::pair{false, QRVFoldedView}, std::pair{true, QRVFoldedView},
                                      std::pair{false, QRVFlatView}, std::pair{true, QRVFlatView}}) {
    SCOPED_TRACE(view);
    SheetPart part = Plate({100, 60, Thickness});
    part.Update();
    const QRVISpecObject_var feature = AddChamfer(
        part,
        {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5, .reverse = reverse, .view = view});
    int mode = 0;
    QRVISmChamfer_var(feature.Get())->GetEdgeMode(mode);
    EXPECT_EQ(mode, 1);
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    EXPECT_EQ(part.Folded()->GetDomains().Size(), 1);
    EXPECT_EQ(part.Flat()->GetDomains().Size(), 1);
    EXPECT_VOLUME(part.Folded(), 11975);
    EXPECT_VOLUME(part.Flat(), 11975);
    const double onTop = reverse ? 0.5 : 1;
    const double down = reverse ? 1 : 0.5;
    for (QRVBody* body : {part.Folded(), part.Flat()})
      EXPECT_TRUE(
          HasFaceThrough(body, {{0, onTop, 2}, {100, onTop, 2}, {0, 0, 2 - down}, {100, 0, 2 - down}}, false))
          << "reverse " << reverse;
  }
}

// Without propagation the strip stops at the bend line; the flat pattern's own strip lies on the faces of
// the folded one's labels and is accepted as it is.
TEST(EdgeChamferThroughABend, WithoutPropagationStopsAtTheBendInBothViews) {
  SheetPart part = MakeBracket();
  const QRVISpecObject_var feature =
      AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
  ASSERT_EQ(QRVISmChamfer_var(feature.Get())->SetPropagation(2), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 13785.398 - 25);
  EXPECT_VOLUME(part.Flat(), 13754.144 - 25);
}

// With propagation the chamfer runs on round the bend and up the leg's edge, its first length on the
// top (the bend's inner side) or, reversed, on the side face, all along. Folded, the triangle sweeps the
// straights 100 + 30 and a quarter turn about the bend's axis at its centroid's radius (4 + 4 + 4 + the
// radial length) / 3; flat, it runs straight over the developed length 137.541440.
TEST(EdgeChamferThroughABend, WithPropagationRunsRoundTheBendInBothViews) {
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "first length on the side" : "first length on the top");
    SheetPart part = MakeBracket();
    const QRVISpecObject_var feature =
        AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5, .reverse = reverse});
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    EXPECT_EQ(part.Folded()->GetDomains().Size(), 1);
    EXPECT_EQ(part.Flat()->GetDomains().Size(), 1);
    const double onTop = reverse ? 0.5 : 1, down = reverse ? 1 : 0.5;
    const double triangle = onTop * down / 2;
    const double sweptInBend = triangle * (4 + down / 3) * M_PI / 2;
    EXPECT_VOLUME(part.Folded(), 13785.398 - triangle * (100 + 30) - sweptInBend);
    EXPECT_VOLUME(part.Flat(), 13754.144 - triangle * 137.541440);
    // The chamfer face keeps its sides up to the far end of the leg in both views.
    EXPECT_TRUE(HasFaceThrough(part.Folded(), {{104, onTop, 36}, {104 + down, 0, 36}}, false));
    EXPECT_TRUE(HasFaceThrough(part.Flat(), {{137.541440, onTop, 2}, {137.541440, 0, 2 - down}}, false));
  }
}

// A chamfer stored by an older release keeps its road: one ribbon per edge on the base's edge list before
// edge sets, trim by 3D before sewing, the slave's journal as modifications before it is rewritten from
// the master's. Each road gives a strip of the same volume; before the reference side is chosen by face
// type, it is the selection's first side, here the side face.
struct StoredLevels {
  short chamfer;
  short sheetMetal;
  bool firstLengthOnTop;
};

class StoredEdgeChamfer : public testing::TestWithParam<StoredLevels> {};

TEST_P(StoredEdgeChamfer, KeepsTheStripOfItsLevelInBothViews) {
  const StoredLevels levels = GetParam();
  SheetPart part = Plate({100, 60, Thickness});
  part.Update();
  const QRVISpecObject_var feature =
      AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
  ASSERT_EQ(part.Update(), "");

  StoreAtLevel(feature, levels.sheetMetal);
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  ASSERT_TRUE(configuration);
  configuration->SetModificationLevel(QRVSmModifChamfer1.GetGuid(), levels.chamfer);
  feature->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(configuration->GetModificationLevel(QRVSmModifChamfer1), levels.chamfer)
      << "the stored level stays";
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 11975);
  EXPECT_VOLUME(part.Flat(), 11975);
  const double onTop = levels.firstLengthOnTop ? 1 : 0.5;
  const double down = levels.firstLengthOnTop ? 0.5 : 1;
  for (QRVBody* body : {part.Folded(), part.Flat()})
    EXPECT_TRUE(
        HasFaceThrough(body, {{0, onTop, 2}, {100, onTop, 2}, {0, 0, 2 - down}, {100, 0, 2 - down}}, false));
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredEdgeChamfer,
                         testing::Values(StoredLevels{0, 331, true}, StoredLevels{1, 331, false},
                                         StoredLevels{2, 331, false}, StoredLevels{23, 367, true},
                                         StoredLevels{24, 368, true}));

}  // namespace
