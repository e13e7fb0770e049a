// Where a wall that goes on from the sheet unrolls, made as a connected hopper or as a joined free-form
// surface: it goes on from a skin of the plate 100 x 60 x 2 past x = 100 by a quarter turn of radius 20
// (t 2, R 4, K 0.4, neutral fibre off, so the surface is a skin of the wall).
// Like every bend of the sheet, the turn unrolls K thicknesses off its inner face, whichever skin of the
// plate it continues and whichever way it turns.
#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <tuple>

#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEnv.h"
#include "QRVFace.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapObject.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPTransformation.h"
#include "SheetFixtures.h"

namespace {

constexpr const char* ConnectedSwitch = "QRVZLPConnectedHopper";
constexpr double Pi = std::numbers::pi;

// A quarter turn from the skin z = skinZ at x = 100 round the axis through (100, y, axisZ).
struct Turn {
  const char* name;
  double skinZ;
  double axisZ;
  int hopperType;
  // Inner and outer radius of the wall, and the radius it unrolls at.
  double inner, outer, neutral;
};
void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

// Which feature makes the wall.
enum class Wall { Hopper, FreeForm };
void PrintTo(Wall wall, std::ostream* out) { *out << (wall == Wall::Hopper ? "Hopper" : "FreeForm"); }

class WallAfterAPlate : public testing::Test {
 public:
  void Make(Wall wall) {
    QRVSheetMetal::SetActive(ConnectedSwitch, true);
    part.WithRadius(4).WithKFactor(0.4);
    part.Update();
    const QRVIZLP_Factory_var factory(part.Host().Container());
    if (wall == Wall::Hopper) {
      hopper = QRVISmHopper_var(factory->CreateHopper(part.Host().Part()).Get());
      ASSERT_TRUE(hopper);
      ASSERT_EQ(hopper->SetSurfacicHopperType(1), S_OK);
    } else {
      hopper = QRVISmHopper_var(factory->CreateFreeFormSurface(part.Host().Part()).Get());
      ASSERT_TRUE(hopper);
      ASSERT_EQ(hopper->GetSurfacicHopperType(), 1) << "joined to the sheet by default";
    }
    ASSERT_EQ(hopper->SetNeutralFiber(0), S_OK);
  }
  void TearDown() override { QRVSheetMetal::SetActive(ConnectedSwitch, false); }

  void Surface(const Turn& turn) {
    const double r = turn.axisZ - turn.skinZ;  // signed: up or down
    Profile arc(*part.Host().Factory(), {100, 0, turn.skinZ});
    arc.ArcTo({100, 0, turn.axisZ}, {100 + std::abs(r), 0, turn.axisZ});
    const QRVISpecObject_var datum =
        QRVIJWDFactory_var(part.Host().Container())
            ->CreateDatum(Sweep(*part.Host().Factory(), arc.Body(), {0, 0, 0}, {0, 60, 0}));
    datum->Update();
    ASSERT_EQ(hopper->SetSurface(datum), S_OK);
    ASSERT_EQ(hopper->SetHopperType(turn.hopperType), S_OK);
  }

  SheetPart part = Plate({100, 60, 2});
  QRVISmHopper_var hopper;
};

class ConnectedFibre : public WallAfterAPlate, public testing::WithParamInterface<std::tuple<Wall, Turn>> {
 public:
  void SetUp() override { Make(std::get<Wall>(GetParam())); }
};

TEST_P(ConnectedFibre, TheTurnUnrollsKThicknessesOffItsInnerFace) {
  const Turn& turn = std::get<Turn>(GetParam());
  Surface(turn);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + Pi / 4 * (turn.outer * turn.outer - turn.inner * turn.inner) * 60);
  const double length = 100 + Pi / 2 * turn.neutral;
  EXPECT_VOLUME(flat, length * 60 * 2);
  // The flat wall goes on in the plate's own plane.
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), length, 1e-3);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ(), 2, 1e-3);
  ExpectSoundSheet(part, QRVISpecObject_var(hopper.Get()));
}

// A default flange on the outer edge of the end of the turn up from the top skin (x = 122, z = 22, guide
// 60) reads the wall's edge in both views, where the turn's length laid it: it gains 60 x 2 (5 pi / 2 + 10)
// = 2142.478 folded and 60 x 2 (4.8 pi / 2 + 10) = 2104.779 flat, one lump in each view.
class EitherWall : public WallAfterAPlate, public testing::WithParamInterface<Wall> {
 public:
  void SetUp() override { Make(GetParam()); }
};

TEST_P(EitherWall, AFlangeOnTheEndOfTheTurnFollowsItInBothViews) {
  Surface({"UpFromTheTopSkin", 2, 22, 1, 20, 22, 20.8});
  EXPECT_EQ(part.Host().Update(), "");
  ASSERT_TRUE(part.Flange({{122, 30, 22}, 2, 10, 90, 1}));
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + Pi / 4 * (22 * 22 - 20 * 20) * 60 + 60 * 2 * (5 * Pi / 2 + 10));
  EXPECT_VOLUME(flat, (100 + Pi / 2 * 20.8) * 60 * 2 + 60 * 2 * (4.8 * Pi / 2 + 10));
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + Pi / 2 * 20.8 + 4.8 * Pi / 2 + 10, 1e-3) << "flat in line";
  ExpectSoundSheet(part);
}

// The maps that unroll the wall join the graph of the flat plate it goes on from, so that what folds or
// unfolds the part later takes them as one sheet with it.
TEST_P(EitherWall, TheUnrollingMapsJoinTheGraphOfTheSheet) {
  Surface({"DownFromTheBottomSkin", 0, -20, 0, 20, 22, 20.8});
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* plate = QRVStoredBody(QRVStorage(part.Wall().Get(), QRVFlatView, "result"));
  ASSERT_TRUE(plate);
  QRVIMapTransformation* plateMap = nullptr;
  for (QRVCell* face : plate->GetAllCells(2))
    if (!plateMap)
      QRVIZLPTransformation_var(part.Wall().Get())
          ->FindTransformation(static_cast<QRVFace*>(face), plateMap, 0);
  ASSERT_TRUE(plateMap);
  QRVIMapGraph_var sheetGraph;
  sheetGraph.Adopt(plateMap->GetGraph());
  ASSERT_TRUE(sheetGraph) << "the plate's maps form a graph";
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(QRVIZLPTransformation_var(hopper.Get())->GetTransformation(maps), S_OK);
  for (QRVIMapTransformation* map : maps) {
    QRVIMapGraph_var graph;
    graph.Adopt(map->GetGraph());
    EXPECT_EQ(graph.Get(), sheetGraph.Get());
  }
}

// Given on its neutral fibre, K thicknesses under the top skin, the turn up from it is moved onto the skin
// first, towards the side its material is not on: the same sheet as from the skin.
TEST_P(EitherWall, ATurnUpGivenOnItsNeutralFibreIsMovedOntoTheTopSkinFirst) {
  ASSERT_EQ(hopper->SetNeutralFiber(1), S_OK);
  Profile arc(*part.Host().Factory(), {100, 0, 1.2});
  arc.ArcTo({100, 0, 22}, {120.8, 0, 22});
  const QRVISpecObject_var datum =
      QRVIJWDFactory_var(part.Host().Container())
          ->CreateDatum(Sweep(*part.Host().Factory(), arc.Body(), {0, 0, 0}, {0, 60, 0}));
  datum->Update();
  ASSERT_EQ(hopper->SetSurface(datum), S_OK);
  ASSERT_EQ(hopper->SetHopperType(1), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + Pi / 4 * (22 * 22 - 20 * 20) * 60);
  EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetX(), 122, 1e-3);
  EXPECT_VOLUME(flat, (100 + Pi / 2 * 20.8) * 60 * 2);
  EXPECT_NEAR(flat->GetBoundingBox().GetHigh().GetZ(), 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Walls, EitherWall, testing::Values(Wall::Hopper, Wall::FreeForm),
                         [](const auto& info) {
                           return std::string(info.param == Wall::Hopper ? "Hopper" : "FreeForm");
                         });

// A connected hopper of an older level (release-20 below 263), thickened and joined by the sheet-metal
// boolean, unrolls its turn up from the top skin at 20.8 as well.
class OlderConnectedHopper : public WallAfterAPlate {
 public:
  void SetUp() override { Make(Wall::Hopper); }
};

TEST_F(OlderConnectedHopper, TheTurnUpFromTheTopSkinUnrollsAtItsNeutralRadius) {
  Surface({"UpFromTheTopSkin", 2, 22, 1, 20, 22, 20.8});
  StoreAtLevel(QRVISpecObject_var(hopper.Get()), 262);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + Pi / 4 * (22 * 22 - 20 * 20) * 60);
  EXPECT_VOLUME(flat, (100 + Pi / 2 * 20.8) * 60 * 2);
}

// Turning away from the material, the skin the turn continues is its inner face: 20 + 0.4 x 2 = 20.8
// (132.673 long) from the bottom skin as from the top one. Turning into the material, the skin is the
// outer face of radius 20 and the inner one is 18: 18 + 0.8 = 18.8 (129.531 long).
INSTANTIATE_TEST_SUITE_P(
    Skins, ConnectedFibre,
    testing::Combine(testing::Values(Wall::Hopper, Wall::FreeForm),
                     testing::Values(Turn{"DownFromTheBottomSkin", 0, -20, 0, 20, 22, 20.8},
                                     Turn{"UpFromTheTopSkin", 2, 22, 1, 20, 22, 20.8},
                                     Turn{"UpFromTheBottomSkinIntoTheMaterial", 0, 20, 0, 18, 20, 18.8})),
    [](const auto& info) {
      return std::string(std::get<Wall>(info.param) == Wall::Hopper ? "Hopper" : "FreeForm") +
             std::get<Turn>(info.param).name;
    });

}  // namespace
