// Flat bends as a designer uses them on the plate 100 x 50 x 2 (R 4, standard K, fixed point at the
// origin), drawn in either view: every result is a sound sheet, each bend adds 50 theta t^2 (0.5 - K) to
// the folded volume and the flat pattern stays 10000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "FlatBendFixture.h"
#include "QRVBehaviours.h"
#include "QRVFace.h"
#include "QRVICkeRelation.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmSMParameters.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "QRVVrnBendingParameters.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";

// The standard K of R 4 on 2 mm, and what a fold of 90 degrees adds per mm of bend line.
const double K = std::log(40) / std::log(100) / 2;
const double AddedPerLength = std::numbers::pi / 2 * 4 * (0.5 - K);
// A face of the zone grows from flat to folded by the mean radius over the neutral one.
const double ZoneGrowth = 5 / (4 + 2 * K);
const double OneBendFolded = 10000 + 50 * AddedPerLength;

// The area of the disc of radius r within |x| <= a of its centre.
double DiscWithin(double r, double a) {
  return a >= r ? std::numbers::pi * r * r : 2 * (a * std::sqrt(r * r - a * a) + r * r * std::asin(a / r));
}

class EverydayPart : public flatbend::FlatBendPart {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    FlatBendPart::SetUp();
  }

  // A flat bend made in the view, behind the last feature.
  QRVISmFlatBend_var Insert(const char* view) const {
    return Instantiate(std::string(view) == FoldedView ? 2 : 1);
  }
  // A hole of the diameter at the centre, on the bottom face of the last result in the view.
  QRVIZLPHole_var Hole(const char* view, QRVMathPoint2D centre, double diameter) {
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    const QRVISpecObject_var face =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, {centre.GetX(), centre.GetY(), 0}), result).Get())
            ->Featurize();
    part.Host().Views()->SetCurrentView(view);
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    if (!hole) return hole;
    QRVListValQRVISpecObject_var points;
    points.Append(Point(centre.GetX(), centre.GetY()));
    EXPECT_EQ(hole->AddPoints(points), S_OK);
    EXPECT_EQ(hole->SetSupport(face), S_OK);
    EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
    return hole;
  }
  // A flat bend drawn in the view on the line, with the side of the point fixed.
  QRVISmFlatBend_var BendIn(const char* view, QRVMathPoint2D from, QRVMathPoint2D to,
                            QRVMathPoint2D fixed = {0, 0}) {
    QRVISmFlatBend_var bend = Insert(view);
    if (!bend) return bend;
    EXPECT_EQ(bend->SetAxis(Line(from, to), 0), S_OK);
    EXPECT_EQ(bend->SetFixedPoint(Point(fixed.GetX(), fixed.GetY())), S_OK);
    return bend;
  }
  // The part's parameters of the bend's only line.
  struct LineParameters {
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  };
  static LineParameters ParametersOf(const QRVISmFlatBend_var& bend) {
    LineParameters p;
    bend->GetLinesAndParameters(p.lines, p.radii, p.angles, p.kFactors, p.orientations, p.axisTypes);
    return p;
  }
};

// The cases drawn in either view.
class EverydayFlatBend : public EverydayPart, public testing::WithParamInterface<const char*> {
 protected:
  QRVISmFlatBend_var Bend(QRVMathPoint2D from, QRVMathPoint2D to) { return BendIn(GetParam(), from, to); }
};

TEST_P(EverydayFlatBend, ALineAcrossThePlateGivesASoundSheet) {
  ASSERT_TRUE(Bend({60, 0}, {60, 50}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), OneBendFolded);
  ExpectSoundSheet(part);
}

// An earlier hole of diameter 10 on the line: the trim goes through the hole's wall.
TEST_P(EverydayFlatBend, ALineAcrossAHoleGivesASoundSheet) {
  ASSERT_TRUE(Hole(GetParam(), {60, 25}, 10));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(Bend({60, 0}, {60, 50}));
  ASSERT_EQ(part.Update(), "");
  const double inZone = DiscWithin(5, std::numbers::pi / 4 * (4 + 2 * K));
  EXPECT_VOLUME(part.Flat(), 10000 - 2 * std::numbers::pi * 25);
  EXPECT_VOLUME(part.Folded(),
                OneBendFolded - 2 * (std::numbers::pi * 25 - inZone) - 2 * inZone * ZoneGrowth);
  ExpectSoundSheet(part);
}

// A bend table with a deduction of -4 for R 4 on 2 mm at 90 degrees: the zone is 2 (R + T) - 4 = 8 wide,
// and the folded bend of radii 4 and 6 replaces the 8 x 50 x 2 of the zone.
TEST_P(EverydayFlatBend, ABendTableGivesTheZoneItsDeduction) {
  const QRVICkeRelation_var table = part.Host().DesignTableFile(
      "Bends", "Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\tDeduction (mm)\n2\t4\t90\t-4\n");
  ASSERT_TRUE(table);
  ASSERT_EQ(QRVVrnAddBendingParameters(part.Host().Part()), S_OK);
  QRVISpecObject_var owner;
  QRVISpecAttrKey_var key;
  ASSERT_EQ(QRVSmSMParameters(part.Host().Part()).GetAttrToSMPBendTableKey(owner, key), S_OK);
  QRVISpecAttrAccess_var(owner.Get())->SetSpecObject(key.Get(), table.Get());

  ASSERT_TRUE(Bend({60, 0}, {60, 50}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 - 800 + std::numbers::pi / 2 * (36 - 16) / 2 * 50);
  const QRVMathBox box = part.Folded()->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 56 + 6, 1e-6);
  ExpectSoundSheet(part);
}

// Radius 0 and K 0: the sheet folds about a quarter cylinder of the thickness and the flat pattern keeps
// its 100 x 50.
TEST_P(EverydayFlatBend, AZeroWidthBendGivesASoundSheet) {
  const QRVISmFlatBend_var bend = Bend({60, 0}, {60, 50});
  ASSERT_TRUE(bend);
  const LineParameters line = ParametersOf(bend);
  ASSERT_EQ(line.radii.Size(), 1);
  QRVIParmAsStored_var(line.radii[1].Get())->ValuateStored(0);
  QRVIParmAsStored_var(line.kFactors[1].Get())->ValuateStored(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 + std::numbers::pi / 4 * 4 * 50);
  ExpectSoundSheet(part);
}

// Radius 0 and K 0 at an opening of 0 degrees would fold the sheet flat onto itself about no radius: the
// update error says that the bend has no angle the sheet can take.
TEST_P(EverydayFlatBend, AZeroWidthBendFoldedBackOnItselfSaysWhy) {
  const QRVISmFlatBend_var bend = Bend({60, 0}, {60, 50});
  ASSERT_TRUE(bend);
  const LineParameters line = ParametersOf(bend);
  ASSERT_EQ(line.radii.Size(), 1);
  QRVIParmAsStored_var(line.radii[1].Get())->ValuateStored(0);
  QRVIParmAsStored_var(line.kFactors[1].Get())->ValuateStored(0);
  QRVIParmAsStored_var(line.angles[1].Get())->ValuateStored(0);
  EXPECT_EQ(part.Host().Update().rfind("QRVBendoraInternalError_ERR_0217:", 0), 0u);
  EXPECT_TRUE(QRVIUpdateError_var(bend.Get())->GetUpdateError());

  QRVIParmAsStored_var(line.angles[1].Get())->ValuateStored(90);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 + std::numbers::pi / 4 * 4 * 50);
  ExpectSoundSheet(part);
}

// The axis replaced by a line at x = 70: the zone moves with it and the sheet folds as before, the leg
// 10 shorter.
TEST_P(EverydayFlatBend, ReplacingTheAxisMovesTheBend) {
  const QRVISmFlatBend_var bend = Bend({60, 0}, {60, 50});
  ASSERT_TRUE(bend);
  ASSERT_EQ(part.Update(), "");
  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1);
  QRVBaseUnknown_var next(Line({70, 0}, {70, 50}).Get());
  ASSERT_EQ(QRVIReplace_var(bend.Get())
                ->Replace(QRVUnicodeString("FlatBend_AxisList"), next, QRVBaseUnknown_var(axes[1].Get())),
            S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), OneBendFolded);
  const QRVFace* zone = FaceAt(*part.Flat(), {70, 25, 0});
  ASSERT_NE(zone, nullptr);
  const QRVMathBox box = zone->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 66.229280, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetX(), 73.770720, 1e-5);
  ExpectSoundSheet(part);
}

// Two lines, at x = 30 and x = 70, the second opened to 120 degrees: with individual values it folds
// by 60 and adds two thirds of a right fold; with common values it takes the first line's 90 degrees.
TEST_P(EverydayFlatBend, CommonValuesFoldEveryLineAsTheFirst) {
  QRVISmFlatBend_var bend = Insert(GetParam());
  ASSERT_TRUE(bend);
  ASSERT_EQ(bend->SetAxis(Lines({30, 70}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  const LineParameters values = ParametersOf(bend);
  ASSERT_EQ(values.angles.Size(), 2);
  QRVIParmAsStored_var(values.angles[2].Get())->ValuateStored(120);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * AddedPerLength * (1 + 2.0 / 3));
  ExpectSoundSheet(part);

  int common = 0;
  ASSERT_EQ(bend->SetParmValueType(common), S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 + 2 * 50 * AddedPerLength);
  ExpectSoundSheet(part);

  // Back to individual values the copy keeps the first line's angle, now free to change.
  int individual = 1;
  ASSERT_EQ(bend->SetParmValueType(individual), S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(QRVICkeParm_var(values.angles[2].Get())->GetUserAccess(), 3);
  QRVIParmAsStored_var(values.angles[2].Get())->ValuateStored(120);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * AddedPerLength * (1 + 2.0 / 3));
  ExpectSoundSheet(part);
}

INSTANTIATE_TEST_SUITE_P(Views, EverydayFlatBend, testing::Values(FoldedView, FlatView),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == FoldedView ? "Folded" : "Flat";
                         });

// A line at 45 degrees across a corner folds the corner, in either view and whichever way the line is
// drawn. The bend line runs 30 sqrt 2 = 42.426 across the sheet, so the fold adds 42.426 theta t^2
// (0.5 - K) = 42.426 * pi/2 * 4 * (0.5 - 0.4005) = 26.52 where a line across the plate adds 50 of it:
// the folded sheet holds 10026.52. Drawn from (100, 30), the line's ends meet the border only within
// rounding once it is laid on the sheet.
class ObliqueFlatBend : public EverydayPart,
                        public testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(ObliqueFlatBend, GivesASoundSheet) {
  const auto [view, reversed] = GetParam();
  const QRVMathPoint2D corner[] = {{70, 0}, {100, 30}};
  ASSERT_TRUE(BendIn(view, corner[reversed ? 1 : 0], corner[reversed ? 0 : 1]));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  const double folded = 10000 + 30 * std::sqrt(2) * AddedPerLength;
  EXPECT_NEAR(folded, 10026.52, 0.01);
  EXPECT_VOLUME(part.Folded(), folded);
  ExpectSoundSheet(part);
}

INSTANTIATE_TEST_SUITE_P(ViewsAndDirections, ObliqueFlatBend,
                         testing::Combine(testing::Values(FoldedView, FlatView), testing::Bool()),
                         [](const auto& info) {
                           return QRVParamText(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Reversed" : "Drawn");
                         });

// A part stored before the folded bend faces were mapped whole carries the folded limit lines onto the flat
// skin one by one: edge by edge from level 219, below it as the segment between their mapped ends. The flat
// pattern keeps its volume and is parted along both limit lines, half the developed length off the axis;
// the side of each limit line towards the other is the bend's new zone, the other a piece of the plate.
// The zone and its ends carry the names of the folded bend faces and their ends, as in a part stored
// later, and the moved leg is named alike in both views: the whole sheet is sound.
struct StoredCase {
  const char* name;
  short level;
  QRVMathPoint2D from, to;
  double folded;
  int flatFaces;
  // A point of the plate beyond the zone, on the side away from the fixed point.
  QRVMathPoint2D beyond;
};
QRV_PARAM_PRINTER(StoredCase)
class StoredFoldedBend : public EverydayPart, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredFoldedBend, PartsTheFlatPatternAlongItsLimitLines) {
  const StoredCase& c = GetParam();
  const QRVISpecObject_var plate = part.Last();
  const QRVISmFlatBend_var bend = BendIn(FoldedView, c.from, c.to);
  ASSERT_TRUE(bend);
  QRVZLPSoftwareConfiguration(bend.Get(), nullptr)
      .GetConfiguration()
      ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), c.folded);
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_EQ(part.Flat()->GetCellCount(2), c.flatFaces);

  const QRVMathPoint from(c.from.GetX(), c.from.GetY(), 0), to(c.to.GetX(), c.to.GetY(), 0);
  const QRVMathLine axis(from, to - from);
  const QRVFace* zone = FaceAt(*part.Flat(), from + 0.5 * (to - from));
  ASSERT_NE(zone, nullptr);
  double widest = 0;
  for (QRVCell* vertex : zone->GetAllCells(0))
    widest = std::max(widest, axis.DistanceTo(static_cast<QRVVertex*>(vertex)->GetMathPoint()));
  EXPECT_NEAR(widest, std::numbers::pi / 4 * (4 + 2 * K), 1e-6);

  const QRVISpecObject_var before = QRVStorage(plate, FlatView, "result");
  const QRVISpecObject_var after = QRVStorage(QRVISpecObject_var(bend.Get()), FlatView, "result");
  const auto ofThePlate = [&](const QRVFace* face) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(const_cast<QRVFace*>(face), after, before, twins);
    return !twins.IsEmpty();
  };
  // Stored before the moved cells descended from the axis element, the piece beyond the zone is known by
  // the axis tag alone: a new face of the bend in both views, no longer one of the plate.
  const bool movedOfThePlate = c.level >= 82;
  for (const auto& [kept, ofPlate] :
       {std::pair(QRVMathPoint2D(10, 25), true), std::pair(c.beyond, movedOfThePlate)}) {
    const QRVFace* piece = FaceAt(*part.Flat(), {kept.GetX(), kept.GetY(), 0});
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(ofThePlate(piece), ofPlate) << kept.GetX() << ", " << kept.GetY();
  }
  EXPECT_FALSE(ofThePlate(zone));

  QRVListPtrQRVCell folded;
  QRVMfBRepServices::GetCellsOfSameLabel(const_cast<QRVFace*>(zone), after,
                                         QRVStorage(QRVISpecObject_var(bend.Get()), FoldedView, "result"),
                                         folded);
  ASSERT_EQ(folded.Size(), 1);
  EXPECT_EQ(static_cast<QRVFace*>(folded[1])->GetSurface()->GetTypeCode(), QRVTypeCode::Cylinder);
  ExpectSoundSheet(part);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StoredFoldedBend,
    testing::Values(StoredCase{"ByEdge", 264, {60, 0}, {60, 50}, OneBendFolded, 14, {90, 25}},
                    StoredCase{"ByEdgeOblique",
                               264,
                               {70, 0},
                               {100, 30},
                               10000 + 30 * std::sqrt(2) * AddedPerLength,
                               14,
                               {99, 1}},
                    StoredCase{"ByEndPoints", 218, {60, 0}, {60, 50}, OneBendFolded, 14, {90, 25}},
                    StoredCase{"ByEndPointsOblique",
                               218,
                               {70, 0},
                               {100, 30},
                               10000 + 30 * std::sqrt(2) * AddedPerLength,
                               14,
                               {99, 1}},
                    StoredCase{"Level48", 48, {60, 0}, {60, 50}, OneBendFolded, 14, {90, 25}},
                    StoredCase{"Level81", 81, {60, 0}, {60, 50}, OneBendFolded, 14, {90, 25}}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// Drawn on the flat pattern and stored before the moved cells descended from the axis element, the bend
// knows its axis by the tag alone, in the flat pattern as in the folded view: the inner skin of the moved
// leg is one new face of the bend in both views, and the fixed side stays the plate's.
TEST_F(EverydayPart, AFlatDrawnBendStoredBeforeAxisOriginsNamesItsMovedLegAlike) {
  const QRVISpecObject_var plate = part.Last();
  const QRVISmFlatBend_var bend = BendIn(FlatView, {60, 0}, {60, 50});
  ASSERT_TRUE(bend);
  QRVZLPSoftwareConfiguration(bend.Get(), nullptr)
      .GetConfiguration()
      ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 48);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), OneBendFolded);

  const QRVISpecObject_var flat = QRVStorage(QRVISpecObject_var(bend.Get()), FlatView, "result");
  const QRVFace* leg = FaceAt(*part.Flat(), {90, 25, 0});
  const QRVFace* fixed = FaceAt(*part.Flat(), {10, 25, 0});
  const QRVFace* folded = FaceAt(*part.Folded(), {64 - std::numbers::pi / 4 * (4 + 2 * K), 25, -22});
  ASSERT_NE(leg, nullptr);
  ASSERT_NE(fixed, nullptr);
  ASSERT_NE(folded, nullptr);
  const auto sameLabel = [&](const QRVFace* face, QRVBaseUnknown* to) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(const_cast<QRVFace*>(face), flat, to, twins);
    return twins;
  };
  const QRVListPtrQRVCell inFolded =
      sameLabel(leg, QRVStorage(QRVISpecObject_var(bend.Get()), FoldedView, "result"));
  EXPECT_TRUE(inFolded.Contains(const_cast<QRVFace*>(folded)));
  const QRVISpecObject_var before = QRVStorage(plate, FlatView, "result");
  EXPECT_TRUE(sameLabel(leg, before).IsEmpty());
  EXPECT_FALSE(sameLabel(fixed, before).IsEmpty());
  ExpectSoundSheet(part);
}

// The switch of the newer algorithm is read at the first flat-bend build of the process, so the case runs in
// a process of its own. With it, a bend of a part stored before single-face shapes took the newer maps
// gets them too, and reliefs are looked for after the folded shape: drawn in either view, before and after
// the switch is taken away again, the bends fold into their exact volume.
TEST_F(EverydayPart, WithTheNewerAlgorithmSwitchStoredBendsFoldExactly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto folds = [&](const char* view, double x) {
    const QRVISmFlatBend_var bend = BendIn(view, {x, 0}, {x, 50});
    if (!bend) return false;
    QRVZLPSoftwareConfiguration(bend.Get(), nullptr)
        .GetConfiguration()
        ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 48);
    return part.Update().empty();
  };
  const double twoBends = 10000 + 2 * 50 * AddedPerLength;
  EXPECT_EXIT(
      {
        setenv("FLAT_BEND_NEW_ALGO", "", 1);
        const bool first = folds(FoldedView, 70);
        unsetenv("FLAT_BEND_NEW_ALGO");
        const bool second = folds(FlatView, 30);
        const bool exact = std::abs(QRVBodyVolume(*part.Folded()) - twoBends) < 1e-6 * twoBends &&
                           std::abs(QRVBodyVolume(*part.Flat()) - 10000) < 1e-2;
        std::fprintf(stderr, "built %d %d, exact %d\n", first, second, exact);
        std::exit(first && second && exact ? 0 : 1);
      },
      testing::ExitedWithCode(0), "built 1 1, exact 1");
}

// A bracket: the flange of leg 30 on the edge x = 100, whose flat pattern runs to 100 + B + 30 with
// B = (R + K t) pi / 2.
const double FlangeFolded = 3000 + std::numbers::pi / 4 * (36 - 16) * 50;
const double FlangeFlat = (std::numbers::pi / 2 * (4 + 2 * K) + 30) * 50 * 2;

// A flat bend across the middle of the flange's leg, drawn on the flat pattern with its fixed point on
// the leg: the leg folds and the plate turns about it.
TEST_F(EverydayPart, AFlatBendOnAFlangesLegGivesASoundSheet) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30}));
  ASSERT_EQ(part.Update(), "");
  const double legMiddle = 100 + std::numbers::pi / 2 * (4 + 2 * K) + 15;
  ASSERT_TRUE(BendIn(FlatView, {legMiddle, 0}, {legMiddle, 50}, {legMiddle + 14, 25}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000 + FlangeFlat);
  EXPECT_VOLUME(part.Folded(), 10000 + FlangeFolded + 50 * AddedPerLength);
  ExpectSoundSheet(part);
}

// A flange on the far edge of the leg that a flat bend folded goes with the leg when the line moves or
// the angle changes.
TEST_P(EverydayFlatBend, AFlangeOnTheBentLegFollowsTheBend) {
  const QRVISpecObject_var line = Line({60, 0}, {60, 50});
  const QRVISmFlatBend_var bend = Insert(GetParam());
  ASSERT_TRUE(bend);
  ASSERT_EQ(bend->SetAxis(line, 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  ASSERT_EQ(part.Update(), "");
  // The far edge of the leg, folded down to z = -40.229 on the inner skin x = 60.229; the flange is made
  // in the folded view.
  part.Host().Views()->SetCurrentView(FoldedView);
  ASSERT_TRUE(part.Flange({.edge = {60.229, 25, -40.229}, .leg = 30}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000 + FlangeFlat);
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * AddedPerLength + FlangeFolded);
  ExpectSoundSheet(part);
  const QRVMathBox before = part.Folded()->GetBoundingBox();

  // The line's sketch moved by 10: the leg, 10 shorter, and its flange shift by 10 along x and rise by 10.
  const QRVISketch_var sketch(line.Get());
  sketch->OpenEdition();
  sketch->SetAbsoluteAxis({10, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->CloseEdition();
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * AddedPerLength + FlangeFolded);
  ExpectSoundSheet(part);
  const QRVMathBox moved = part.Folded()->GetBoundingBox();
  EXPECT_NEAR(moved.GetHigh().GetX() - before.GetHigh().GetX(), 10, 1e-6);
  EXPECT_NEAR(moved.GetLow().GetZ() - before.GetLow().GetZ(), 10, 1e-6);

  // Opened to 120 degrees the bend folds by 60 and adds a third less.
  const LineParameters values = ParametersOf(bend);
  ASSERT_EQ(values.angles.Size(), 1);
  QRVIParmAsStored_var(values.angles[1].Get())->ValuateStored(120);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * AddedPerLength * 2 / 3 + FlangeFolded);
  ExpectSoundSheet(part);
}

}  // namespace
