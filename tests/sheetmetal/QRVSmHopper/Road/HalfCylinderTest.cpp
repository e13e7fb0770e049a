// A canonical hopper through both views of a part: the folded wall spanned between its profiles and
// thickened, the flat wall laid out by the maps of its faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVICkeRelation.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVISmManageDesignTable.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "QRVVrnBendingParameters.h"

namespace {

using Drawing = std::function<void(QRVI2DWFFactory& draw)>;

Drawing HalfCircle(double r) {
  return [=](QRVI2DWFFactory& draw) { draw.CreateArc({r, 0}, {0, 1}, {-r, 0}); };
}

QRVISpecObject_var Sketch(const SheetPart& part, double height, const Drawing& drawing) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
  drawing(*QRVI2DWFFactory_var(sketch.Get()));
  QRVISpecObject_var spec(sketch.Get());
  spec->Update();
  return spec;
}

QRVISpecObject_var Point(const SheetPart& part, const QRVMathPoint& at) {
  QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(at);
  point->Update();
  return point;
}

// A hopper between two profiles after the part's last feature, made by the feature factory.
QRVISmHopper_var NewHopper(const SheetPart& part) {
  QRVISmHopper_var hopper(
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
  if (hopper) hopper->SetHopperClass(0, 0);
  return hopper;
}

void SetInputs(const SheetPart& part, QRVISmHopper& hopper, double firstHeight, const Drawing& firstDrawing,
               double secondHeight, const Drawing& secondDrawing, const QRVMathPoint& firstAt,
               const QRVMathPoint& secondAt) {
  hopper.SetFirstProfile(Sketch(part, firstHeight, firstDrawing));
  hopper.SetSecondProfile(Sketch(part, secondHeight, secondDrawing));
  hopper.SetFirstPoint(Point(part, firstAt), 1);
  hopper.SetSecondPoint(Point(part, secondAt), 1);
}

// The half cylinder of radius 50 from z = base to base + 100, opened on its border at x = 50.
void HalfCylinderInputs(const SheetPart& part, QRVISmHopper& hopper, double base = 0) {
  SetInputs(part, hopper, base, HalfCircle(50), base + 100, HalfCircle(50), {50, 0, base},
            {50, 0, base + 100});
}

class CanonicalHopper : public ::testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = NewHopper(part);
    ASSERT_TRUE(hopper);
  }
  void Inputs(double firstHeight, const Drawing& firstDrawing, double secondHeight,
              const Drawing& secondDrawing, const QRVMathPoint& firstAt, const QRVMathPoint& secondAt) {
    SetInputs(part, *hopper, firstHeight, firstDrawing, secondHeight, secondDrawing, firstAt, secondAt);
  }
  void HalfCylinder() { HalfCylinderInputs(part, *hopper); }
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(hopper.Get()); }

  SheetPart part{2};
  QRVISmHopper_var hopper;
};

TEST_F(CanonicalHopper, HalfCylinderIsThickenedOutwardsAndUnrolledAtItsNeutralRadius) {
  HalfCylinder();
  part.Update();
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(folded, std::numbers::pi / 2 * (52 * 52 - 50 * 50) * 100);  // 32044.245
  EXPECT_VOLUME(flat, std::numbers::pi * 50.8 * 100 * 2);                   // 31918.581
  const QRVMathBox foldedBox = folded->GetBoundingBox();
  EXPECT_NEAR(foldedBox.GetHigh().GetX(), 52, 1e-3);
  EXPECT_NEAR(foldedBox.GetLow().GetX(), -52, 1e-3);
  EXPECT_NEAR(foldedBox.GetHigh().GetY(), 52, 1e-3);
  // The fixed generatrix stays where it was folded: the flat sheet stands on it.
  const QRVMathBox flatBox = flat->GetBoundingBox();
  EXPECT_NEAR(flatBox.GetLow().GetX(), 50, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetX(), 52, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetY() - flatBox.GetLow().GetY(), std::numbers::pi * 50.8, 1e-3);  // 159.593
  EXPECT_NEAR(flatBox.GetHigh().GetZ() - flatBox.GetLow().GetZ(), 100, 1e-3);
  ExpectSoundSheet(part, Feature());
}

// The neutral fibre lies K thicknesses from the inner sheet face: turned to the other side, the skin is
// the outer face and the flat wall is shorter.
TEST_F(CanonicalHopper, ThickenedTowardsItsAxisTheWallUnrollsAtTheSmallerNeutralRadius) {
  HalfCylinder();
  hopper->SetHopperType(1);
  part.Update();
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(folded, std::numbers::pi / 2 * (50 * 50 - 48 * 48) * 100);  // 30787.608
  EXPECT_VOLUME(flat, std::numbers::pi * 48.8 * 100 * 2);                   // 30662.830
  const QRVMathBox flatBox = flat->GetBoundingBox();
  EXPECT_NEAR(flatBox.GetLow().GetX(), 48, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetX(), 50, 1e-3);
  ExpectSoundSheet(part, Feature());
}

// The part's bend table gives the K factor of a cylindrical face by its open angle, the supplement of the
// angle the wall turns through: 0 degrees for the half cylinder, whose 180 degrees row must not be read.
// The table serves the part's standard radius, here the half cylinder's own.
TEST_F(CanonicalHopper, BendTableKFactorIsReadAtTheOpenAngle) {
  part.WithRadius(50);
  const QRVICkeRelation_var relation = part.Host().DesignTableFile(
      "Bends",
      "Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\tDeduction (mm)\n2\t50\t0\t55\n2\t50\t180\t-1\n");
  ASSERT_TRUE(relation);
  ASSERT_EQ(QRVVrnAddBendingParameters(part.Host().Part()), S_OK);
  QRVISpecObject_var owner;
  QRVISpecAttrKey_var key;
  ASSERT_EQ(QRVSmSMParameters(part.Host().Part()).GetAttrToSMPBendTableKey(owner, key), S_OK);
  QRVISpecAttrAccess_var(owner.Get())->SetSpecObject(key.Get(), relation.Get());
  ASSERT_EQ(QRVISmManageDesignTable_var(hopper.Get())->CreateBendTableAttr(), S_OK);
  HalfCylinder();
  part.Update();
  // Unrolled through 180 degrees, the wall is 2 (R + T) + D = 159 long.
  EXPECT_VOLUME(part.Result(QRVFlatView), 159 * 100 * 2);
  EXPECT_VOLUME(part.Result(QRVFoldedView), std::numbers::pi / 2 * (52 * 52 - 50 * 50) * 100);
  ExpectSoundSheet(part, Feature());
}

// A hopper stored before the flat cells were journalled by the mapping journals its flat wall face by
// face beside the folded one: the same wall, and each flat face has the label of its folded face.
TEST_F(CanonicalHopper, StoredAtAnOlderLevelItsFlatWallIsJournalledFaceByFace) {
  HalfCylinder();
  StoreAtLevel(Feature(), 125);
  part.Update();
  EXPECT_VOLUME(part.Result(QRVFoldedView), std::numbers::pi / 2 * (52 * 52 - 50 * 50) * 100);
  EXPECT_VOLUME(part.Result(QRVFlatView), std::numbers::pi * 50.8 * 100 * 2);
  ExpectSoundSheet(part, Feature());
}

// The hopper is the part's first sheet: a flange stands on its straight border at x = -50 in both views.
TEST_F(CanonicalHopper, DefaultFlangeStandsOnTheStraightBorder) {
  HalfCylinder();
  part.Update();
  const double folded = QRVBodyVolume(*part.Result(QRVFoldedView));
  const double flat = QRVBodyVolume(*part.Result(QRVFlatView));
  const QRVISpecObject_var flange = part.Flange({.edge = {-51, 0, 50}});
  ASSERT_TRUE(flange);
  part.Update();
  EXPECT_VOLUME(part.Result(QRVFoldedView), folded + 100 * 2 * (5 * std::numbers::pi / 2 + 10));  // 3570.796
  EXPECT_VOLUME(part.Result(QRVFlatView), flat + 100 * 2 * (4.8 * std::numbers::pi / 2 + 10));    // 3507.964
  ExpectSoundSheet(part, flange);
}

// A class that no road answers fails the update; back to the wall between profiles, it builds again.
TEST_F(CanonicalHopper, UnknownClassFailsTheUpdate) {
  HalfCylinder();
  part.Update();
  hopper->SetHopperClass(2, 0);
  EXPECT_NE(part.Host().Update(), "");
  hopper->SetHopperClass(0, 0);
  part.Update();
  EXPECT_VOLUME(part.Result(QRVFlatView), std::numbers::pi * 50.8 * 100 * 2);
}

// Beside an earlier sheet the hopper stays a lump of its own in both views.
TEST(CanonicalHopperAfterAPlate, JoinsThePlateAsASecondLump) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4).WithKFactor(0.4);
  part.Update();
  const QRVISmHopper_var hopper = NewHopper(part);
  ASSERT_TRUE(hopper);
  HalfCylinderInputs(part, *hopper, 200);
  part.Update();
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 2);
  EXPECT_EQ(flat->GetDomainCount(), 2);
  EXPECT_VOLUME(folded, 10000 + std::numbers::pi / 2 * (52 * 52 - 50 * 50) * 100);
  EXPECT_VOLUME(flat, 10000 + std::numbers::pi * 50.8 * 100 * 2);
  // The two lumps lie flat on planes of their own, so the solids alone are checked.
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_TRUE(QRVIsValidBody(*flat));
}

TEST_F(CanonicalHopper, ThickerSheetFollowsInBothViews) {
  HalfCylinder();
  part.Update();
  part.WithThickness(3);
  part.Update();
  EXPECT_VOLUME(part.Result(QRVFoldedView), std::numbers::pi / 2 * (53 * 53 - 50 * 50) * 100);  // 48537.606
  EXPECT_VOLUME(part.Result(QRVFlatView), std::numbers::pi * 51.2 * 100 * 3);                   // 48254.863
  ExpectSoundSheet(part, Feature());
}

// The funnel between two rounded rectangles: four planes and four quarter cones whose rulings make
// asin 0.6 with the axis, each cone unrolled into a sector and each plane placed after the cone before.
class Funnel : public CanonicalHopper {
 public:
  void SetUp() override {
    hopper = NewHopper(part);
    ASSERT_TRUE(hopper);
    Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  }
};

TEST_F(Funnel, LiesFlatAsOnePlanarLumpAtTheStandardKFactor) {
  part.WithRadius(4);
  part.Update();
  const double k = 0.400515;
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(folded, 32000 + 2 * std::numbers::pi * 25.8 * 100);  // 48210.618
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 203.2, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 123.2, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 41.2, 1e-3);
  EXPECT_VOLUME(flat, 2 * (16000 + 50 * std::numbers::pi * (50 + 3.2 * k)));  // 48110.605
  EXPECT_EQ(flat->GetDomainCount(), 1);
  // The fixed face, the plane through the opening ruling, stays where it is folded: the whole flat sheet
  // lies on it, one thickness deep.
  const QRVMathVector normal(0, 0.8, 0.6);
  double nearest = 1e9, farthest = -1e9;
  for (QRVCell* cell : flat->GetAllCells(0)) {
    const double height = (static_cast<QRVVertex*>(cell)->GetMathPoint() - QRVMathPoint(60, 60, 0)) * normal;
    nearest = std::min(nearest, height);
    farthest = std::max(farthest, height);
  }
  EXPECT_NEAR(farthest - nearest, 2, 1e-3);
  EXPECT_NEAR(std::min(std::fabs(nearest), std::fabs(farthest)), 0, 1e-3);
  // Folded the wall is closed at its opening; flat it is torn open there, and the two side faces of the
  // tear, which have no face of their label folded, face each other across it.
  ExpectSoundSheet(part, Feature());
}

// Stored before the mapping journal, the funnel's flat wall is journalled face by face round the whole
// wall: every sheet face of the flat view has its face folded.
TEST_F(Funnel, StoredAtAnOlderLevelEveryFlatSheetFaceHasItsFoldedFace) {
  part.WithRadius(4);
  StoreAtLevel(Feature(), 125);
  part.Update();
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, 2 * (16000 + 50 * std::numbers::pi * (50 + 3.2 * 0.400515)));
  const QRVISpecObject_var from = QRVStorage(Feature().Get(), QRVFlatView, "result");
  const QRVISpecObject_var to = QRVStorage(Feature().Get(), QRVFoldedView, "result");
  int sheetFaces = 0;
  for (QRVCell* cell : flat->GetAllCells(2)) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
    if (type == QRVSmNoFaceType) continue;
    ++sheetFaces;
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(cell, from, to, twins);
    EXPECT_FALSE(twins.IsEmpty()) << "face at " << cell->GetOwnPoint().GetX() << ", "
                                  << cell->GetOwnPoint().GetY() << ", " << cell->GetOwnPoint().GetZ();
  }
  // Both sheet faces of the eight walls: the wall opens at a vertex of its profiles.
  EXPECT_EQ(sheetFaces, 16);
}

// Inputs that make no hopper: the update names why, and once the inputs are put right the hopper builds
// again as it was.
struct WrongInputs {
  const char* name;
  std::function<void(CanonicalHopper&)> inputs;
  const char* key;
};

void PrintTo(const WrongInputs& c, std::ostream* os) { *os << c.name; }

class RefusedHopper : public CanonicalHopper, public ::testing::WithParamInterface<WrongInputs> {};

TEST_P(RefusedHopper, FailsTheUpdateWithItsKeyAndBuildsOnceCorrected) {
  HalfCylinder();
  part.Update();
  const double folded = QRVBodyVolume(*part.Result(QRVFoldedView));
  const double flat = QRVBodyVolume(*part.Result(QRVFlatView));

  GetParam().inputs(*this);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find(GetParam().key), std::string::npos) << error;

  HalfCylinder();
  part.Update();
  EXPECT_VOLUME(part.Result(QRVFoldedView), folded);
  EXPECT_VOLUME(part.Result(QRVFlatView), flat);
  ExpectSoundSheet(part, Feature());
}

const Drawing Corner = [](QRVI2DWFFactory& draw) {
  draw.CreateLine({50, 0}, {0, 50});
  draw.CreateLine({0, 50}, {-50, 0});
};
const Drawing Circle50 = [](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, 50); };
const Drawing Circle30 = [](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, 30); };

INSTANTIATE_TEST_SUITE_P(
    Canonical, RefusedHopper,
    ::testing::Values(
        WrongInputs{
            "SharpCorner",
            [](CanonicalHopper& h) { h.Inputs(0, Corner, 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100}); },
            "QRVBendoraInputError_ERR_0601"},
        WrongInputs{"CoplanarProfiles",
                    [](CanonicalHopper& h) {
                      h.Inputs(0, HalfCircle(50), 0, HalfCircle(30), {50, 0, 0}, {30, 0, 0});
                    },
                    "QRVBendoraInputError_ERR_0603"},
        WrongInputs{"PointInsideAnOpenProfile",
                    [](CanonicalHopper& h) {
                      h.Inputs(0, HalfCircle(50), 100, HalfCircle(50), {0, 50, 0}, {50, 0, 100});
                    },
                    "QRVBendoraInputError_ERR_0604"},
        WrongInputs{"CoaxialCirclesOpenedAQuarterApart",
                    [](CanonicalHopper& h) { h.Inputs(0, Circle50, 60, Circle30, {0, 50, 0}, {30, 0, 60}); },
                    "QRVBendoraInputError_ERR_0606"}),
    [](const ::testing::TestParamInfo<WrongInputs>& info) { return info.param.name; });

}  // namespace
