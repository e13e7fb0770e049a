// A surface hopper that continues the sheet it follows: a plate 100 x 60 x 2 whose bottom skin goes on past
// x = 100 round a quarter cylinder of radius 20, turning away from the material down to (120, y, -20).
// t 2, R 4, K 0.4; the neutral fibre is off, so the surface is the wall's inner skin.
//
// Folded, the wall lies between the radii 20 and 22: 12000 + (pi / 4)(22^2 - 20^2) 60 = 15958.407.
// Flat, the turn is unrolled at its neutral radius 20 + 0.4 x 2 = 20.8 and goes on from the plate's edge:
// 100 + (pi / 2) 20.8 = 132.673 long, 60 wide and 2 thick, 15920.708.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "HopperWalls.h"
#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {

constexpr const char* ConnectedSwitch = "QRVZLPConnectedHopper";
const double FoldedVolume = 12000 + std::numbers::pi / 4 * (22 * 22 - 20 * 20) * 60;  // 15958.407
const double FlatLength = 100 + std::numbers::pi / 2 * 20.8;                          // 132.673
const double FlatVolume = FlatLength * 60 * 2;                                        // 15920.708

class ConnectedHopper : public testing::Test {
 public:
  void SetUp() override {
    QRVSheetMetal::SetActive(ConnectedSwitch, true);
    part.WithRadius(4).WithKFactor(0.4);
    part.Update();
    hopper = NewHopper(part);
    ASSERT_TRUE(hopper);
    ASSERT_EQ(hopper->SetSurfacicHopperType(1), S_OK);
    ASSERT_EQ(hopper->SetNeutralFiber(0), S_OK);
  }
  void TearDown() override { QRVSheetMetal::SetActive(ConnectedSwitch, false); }

  // The quarter turn from (from, y, 0) round the axis through (from, y, -20), 0 <= y <= 60.
  void Surface(double from = 100) {
    ASSERT_EQ(hopper->SetSurface(ArcAlongY(part, {from, 0, 0}, {from, 0, -20}, {from + 20, 0, -20})), S_OK);
  }
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(hopper.Get()); }
  // The plate before the hopper keeps its 100 x 60 x 2 in both views.
  void ExpectPlateIntact() const { ExpectWallIntact(part, 12000); }

  SheetPart part = Plate({100, 60, 2});
  QRVISmHopper_var hopper;
};

// Trimmed into the sheet from the newest levels, thickened and united by the sheet-metal boolean below
// release-20 level 263: the same sheet by either road.
// The trim keeps the line of the skin it continues; the boolean gives where the outer skins meet.
struct Road {
  const char* name;
  short level;
  double junctionAt;
};
class ConnectedRoad : public ConnectedHopper, public testing::WithParamInterface<Road> {};

TEST_P(ConnectedRoad, TheTurnContinuesThePlateAsOneLumpInBothViews) {
  Surface();
  if (GetParam().level > 0) StoreAtLevel(Feature(), GetParam().level);
  EXPECT_EQ(part.Host().Update(), "");
  const auto [folded, flat] = ExpectOneLumpEach(part, FoldedVolume, FlatVolume);
  ASSERT_TRUE(folded && flat);
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX(), 122, 1e-3);
  EXPECT_NEAR(box.GetLow().GetZ(), -20, 1e-3);
  // Laid down where the flat plate goes on, in the plate's own plane.
  const QRVMathBox flatBox = flat->GetBoundingBox();
  EXPECT_NEAR(flatBox.GetLow().GetX(), 0, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetX(), FlatLength, 1e-3);
  EXPECT_NEAR(flatBox.GetLow().GetZ(), 0, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetZ(), 2, 1e-3);
  ExpectSoundSheet(part, Feature());

  // The folded shape is reported with the line where the wall meets the plate: 60 long on x = 100.
  QRVBody* shape = QRVStoredBody(QRVStorage(Feature().Get(), QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  double junction = 0;
  for (int i = 1; i <= shape->GetDomainCount(); ++i)
    if (QRVDomain* domain = shape->GetDomain(i); domain->GetDimension() == 1)
      for (QRVCell* cell : domain->GetAllCells(1)) {
        auto* edge = static_cast<QRVEdge*>(cell);
        EXPECT_NEAR(edge->GetPointAt(1).GetX(), 100, 1e-6);
        EXPECT_NEAR(edge->GetPointAt(1).GetZ(), GetParam().junctionAt, 1e-6);
        EXPECT_NEAR(edge->GetPointAt(-1).GetZ(), GetParam().junctionAt, 1e-6);
        junction += edge->GetPointAt(1).DistanceTo(edge->GetPointAt(-1));
      }
  EXPECT_NEAR(junction, 60, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ConnectedRoad,
                         testing::Values(Road{"Trimmed", 0, 0}, Road{"UnitedByTheBoolean", 262, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A turn 1 mm off the plate's edge meets no skin. The trim says so; the boolean of the older level unites
// the two solids as lumps of their own, and no junction is left to lay the flat wall down from. Either
// way the plate stays as it was, and the turn moved back onto the edge updates.
TEST_F(ConnectedHopper, ATurnOffTheSheetSaysWhyAndUpdatesOnceMovedBack) {
  for (const short level : {short{0}, short{262}}) {
    SCOPED_TRACE(level);
    Surface(101);
    if (level > 0) StoreAtLevel(Feature(), level);
    const std::string message = part.Host().Update();
    if (level == 0) {
      EXPECT_NE(message.find("QRVBendoraInputError_ERR_Hopper_FD_0609"), std::string::npos) << message;
      EXPECT_NE(message.find("cannot be joined to the sheet it continues"), std::string::npos) << message;
      EXPECT_FALSE(part.Result(QRVFoldedView));
    } else {
      EXPECT_NE(message.find("QRVBendoraInputError_ERR_Hopper_FP_0604"), std::string::npos) << message;
      QRVBody* folded = part.Result(QRVFoldedView);
      ASSERT_TRUE(folded);
      EXPECT_EQ(folded->GetDomainCount(), 2);
      EXPECT_VOLUME(folded, FoldedVolume);
    }
    ExpectPlateIntact();

    Surface(100);
    EXPECT_EQ(part.Host().Update(), "");
    ASSERT_TRUE(part.Result(QRVFlatView));
    EXPECT_EQ(part.Result(QRVFoldedView)->GetDomainCount(), 1);
    EXPECT_VOLUME(part.Result(QRVFlatView), FlatVolume);
  }
}

// Without the switch the build reads no view inputs, so a new build finds no sheet to join.
TEST_F(ConnectedHopper, WithoutTheSwitchThereIsNoSheetToJoin) {
  QRVSheetMetal::SetActive(ConnectedSwitch, false);
  Surface();
  const std::string message = part.Host().Update();
  EXPECT_NE(message, "");
  EXPECT_EQ(message.find("ERR_Hopper_FD_0609"), std::string::npos) << "the surface is where it should be";
  EXPECT_FALSE(part.Result(QRVFoldedView));
  ExpectPlateIntact();

  // Read at each build: once on, the same hopper joins its sheet.
  QRVSheetMetal::SetActive(ConnectedSwitch, true);
  Surface();
  EXPECT_EQ(part.Host().Update(), "");
  EXPECT_VOLUME(part.Result(QRVFoldedView), FoldedVolume);
}

// In the build diagnosis mode the flat build leaves the wall it unfolded without its junction line, the edge
// it anchored at the plate with the plate's map, and the plane of the skin it continues, z = 0.
// Given on its neutral fibre, K thicknesses inside the material, the turn is moved onto the skin first: the
// same sheet as from the skin.
TEST_F(ConnectedHopper, ATurnOnTheNeutralFibreIsMovedToTheSkinFirst) {
  ASSERT_EQ(hopper->SetNeutralFiber(1), S_OK);
  ASSERT_EQ(hopper->SetSurface(ArcAlongY(part, {100, 0, 0.8}, {100, 0, -20}, {120.8, 0, -20})), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  const auto [folded, flat] = ExpectOneLumpEach(part, FoldedVolume, FlatVolume);
  ASSERT_TRUE(folded && flat);
  EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetX(), 122, 1e-3);
  EXPECT_NEAR(flat->GetBoundingBox().GetHigh().GetZ(), 2, 1e-3);
}

// A default flange on the outer edge of the turn's end (x = 122, z = -20, guide 60) reads the hopper's edge
// in both views: it gains 60 x 2 (5 pi / 2 + 10) = 2142.478 folded and 60 x 2 (4.8 pi / 2 + 10) = 2104.779
// flat.
TEST_F(ConnectedHopper, AFlangeOnTheEndOfTheTurnFollowsItInBothViews) {
  Surface();
  EXPECT_EQ(part.Host().Update(), "");
  ASSERT_TRUE(part.Flange({{122, 30, -20}, 2, 10, 90, 1}));
  EXPECT_EQ(part.Host().Update(), "");
  ASSERT_TRUE(ExpectOneLumpEach(part, FoldedVolume + 60 * 2 * (5 * std::numbers::pi / 2 + 10),
                                FlatVolume + 60 * 2 * (4.8 * std::numbers::pi / 2 + 10))
                  .Both());
  ExpectSoundSheet(part);
}

TEST_F(ConnectedHopper, TheDiagnosisModeKeepsTheUnfoldedWallItsAnchorAndTheSkinsPlane) {
  const bool was = IsDiagnosisModeOn();
  SetDiagnosisModeOn(true);
  Surface();
  EXPECT_EQ(part.Host().Update(), "");
  SetDiagnosisModeOn(was);
  QRVGmoBuildDiagnosisData* data = nullptr;
  ASSERT_EQ(QRVIJWDBuildDiagnosis_var(hopper.Get())->GetDiagnosisData(data), S_OK);
  auto* record = dynamic_cast<QRVSmHopperDiagnosisData*>(data);
  ASSERT_TRUE(record);
  QRVBody_var unfolded;
  record->GetBodyToUnfold(unfolded);
  ASSERT_TRUE(unfolded);
  ASSERT_EQ(unfolded->GetDomainCount(), 1);
  EXPECT_EQ(unfolded->GetDomain(1)->GetDimension(), 2) << "the shell, without the junction wire";
  QRVListPtrQRVCell anchors;
  QRVListPtrQRVIMapTransformation maps;
  record->GetCellsImages(anchors, maps);
  ASSERT_EQ(anchors.Size(), 1);
  EXPECT_EQ(maps.Size(), 1);
  auto* anchor = static_cast<QRVEdge*>(anchors[1]);
  EXPECT_NEAR(anchor->GetPointAt(1).GetX(), 100, 1e-6);
  EXPECT_NEAR(anchor->GetPointAt(-1).GetZ(), 0, 1e-6);
  QRVMathPlane plane;
  record->GetTargetPlane(plane);
  EXPECT_NEAR(std::abs(plane.GetNormal().GetZ()), 1, 1e-9);
  EXPECT_NEAR(plane.DistanceTo({50, 30, 0}), 0, 1e-9);
}

// Going on from the top skin and turning up, away from the material, the turn needs its material on the
// side away from its axis (hopper type 1): the other side would stand on the plate, which says so.
TEST_F(ConnectedHopper, ATurnFromTheTopSkinJoinsWithItsMaterialOnTheSheetsSide) {
  ASSERT_EQ(hopper->SetSurface(ArcAlongY(part, {100, 0, 2}, {100, 0, 22}, {120, 0, 22})), S_OK);
  ASSERT_EQ(hopper->SetHopperType(0), S_OK);
  const std::string message = part.Host().Update();
  EXPECT_NE(message.find("QRVBendoraInputError_ERR_Hopper_FD_0609"), std::string::npos) << message;
  EXPECT_NE(message.find("turn the side of its material over"), std::string::npos) << message;
  ExpectPlateIntact();

  ASSERT_EQ(hopper->SetHopperType(1), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  const auto [folded, flat] = ExpectOneLumpEach(part, FoldedVolume);
  ASSERT_TRUE(folded && flat);
  EXPECT_NEAR(flat->GetBoundingBox().GetHigh().GetZ() - flat->GetBoundingBox().GetLow().GetZ(), 2, 1e-3);
  ExpectSoundSheet(part, Feature());
}

// The part's edits reach the connected hopper in both views: at t 3 the turn lies between the radii 20 and
// 23 and unrolls at 20 + 0.4 x 3 = 21.2; with K 0.3 then at 20.9.
TEST_F(ConnectedHopper, ThicknessAndKFactorEditsRebuildBothViews) {
  Surface();
  EXPECT_EQ(part.Host().Update(), "");
  part.WithThickness(3);
  EXPECT_EQ(part.Host().Update(), "");
  EXPECT_VOLUME(part.Result(QRVFoldedView), 18000 + std::numbers::pi / 4 * (23 * 23 - 20 * 20) * 60);
  EXPECT_VOLUME(part.Result(QRVFlatView), (100 + std::numbers::pi / 2 * 21.2) * 60 * 3);
  ExpectSoundSheet(part, Feature());
  part.WithKFactor(0.3);
  EXPECT_EQ(part.Host().Update(), "");
  EXPECT_VOLUME(part.Result(QRVFoldedView), 18000 + std::numbers::pi / 4 * (23 * 23 - 20 * 20) * 60);
  EXPECT_VOLUME(part.Result(QRVFlatView), (100 + std::numbers::pi / 2 * 20.9) * 60 * 3);
  EXPECT_EQ(part.Result(QRVFlatView)->GetDomainCount(), 1);
}

}  // namespace
