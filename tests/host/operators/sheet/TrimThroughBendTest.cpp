// A hole through a bend: a circle of the flat pattern, rolled onto the bend's outer cylinder by the bend's
// map, is cut through the thickness along the normals. Its wall is ruled between the circle's image on the
// outer cylinder and its image on the inner one, so the hole takes out the part of the bend that unrolls
// onto the disc.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVTestParamNames.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVTrimByThick.h"

namespace {
constexpr double kRadius = 10, kThickness = 2, kAngle = QRVPIBY2;
// The bend's flat length with K = 0.5.
constexpr double kFlatLength = kAngle * (kRadius + kThickness / 2);

struct HoleCase {
  const char* name;
  bool fromTop;  // the circle lies on the inner skin and is rolled onto the inner cylinder
  short side;
};
QRV_PARAM_PRINTER(HoleCase)

// The map of a sheet's bend, which turns about the line x = 0, z = R + t along y, from the first wall
// towards -x: its frame points from the axis to the first wall's tangent line, then away from the bend
// along the first wall.
QRVIMapCylindric_var BendMap(QRVIMapFactory& maps, double radius, double thickness, double flatLength) {
  QRVIMapCylindric_var bend = maps.CreateMapTransformation(QRVMapCylindricType);
  bend->SetFrame(QRVMathAxis({0, 0, radius + thickness}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
  bend->SetAngle(kAngle);
  bend->SetFlatLength(flatLength);
  return bend;
}

class TrimThroughBend : public testing::TestWithParam<HoleCase> {};

TEST_P(TrimThroughBend, AHoleFollowsTheNormalsAcrossTheThickness) {
  const HoleCase& c = GetParam();
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThickness, kAngle, kRadius, 20});
  const QRVMathPoint axis(0, 0, kRadius + kThickness);
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapCylindric_var bend = BendMap(*maps, kRadius, kThickness, kFlatLength);

  // In the flat pattern the bend lies over -L <= x <= 0 of the skin's plane.
  constexpr double r = 3;
  const double z = c.fromTop ? kThickness : 0;
  QRVTopData topData;
  bend->SetInputBody(Circle(factory, {-kFlatLength / 2, 30, z}, {0, 0, 1}, r, {1, 0, 0}));
  ASSERT_EQ(bend->Run(&topData, UnfoldToFold, 10), S_OK);
  QRVBody* hole = bend->GetImage();
  ASSERT_NE(hole, nullptr);
  QRVBody* skin = c.fromTop ? sheet.top : sheet.bottom;
  QRVFace* cylinder = (c.fromTop ? sheet.topFaces : sheet.bottomFaces)[1];
  LayOn(*hole, *cylinder, *sheet.solid);

  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(
      nullptr, hole, sheet.solid, skin, c.fromTop ? kThickness : 0, c.fromTop ? 0 : kThickness));
  // Side -1 keeps the side away from the circle's centre, rolled onto the bend.
  const double phi = kAngle / 2, rho = kRadius + kThickness - z;
  const QRVMathPoint middle = axis + QRVMathVector(-rho * std::sin(phi), 30, -rho * std::cos(phi));
  for (QRVEdge* edge : EdgesOf(*hole)) {
    const QRVMathPoint point = edge->GetOwnPoint();
    const QRVMathVector normal = cylinder->GetOwnNormal(cylinder->GetSurface()->GetParam(point));
    const short outside = SideKeeping(*edge, normal, point + (point - middle));
    trim->SetSideForSplittingEdge(edge, nullptr, static_cast<short>(-c.side * outside));
  }
  ASSERT_TRUE(RunReporting(*trim));
  QRVBody* result = trim->GetResult();
  // Between radii R and R + t the hole spans the angles that unroll onto the disc: theta / L per unit of
  // flat length, over an annulus sector of area ((R + t)^2 - R^2) / 2 per radian.
  const double removed = ((kRadius + kThickness) * (kRadius + kThickness) - kRadius * kRadius) / 2 *
                         (kAngle / kFlatLength) * QRVPI * r * r;
  ExpectSoundSolid(*result, c.side < 0 ? sheet.Volume() - removed : removed);
  if (c.side < 0) {
    EXPECT_EQ(result->GetCellCount(2), 14 + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimThroughBend,
                         testing::Values(HoleCase{"FromTheOuterSkin", false, -1},
                                         HoleCase{"TheDiscFromTheOuterSkin", false, 1},
                                         HoleCase{"FromTheInnerSkin", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle on the first wall that reaches over the bend's limit line x = 0 by no more than the resolution:
// within the resolution it meets the line at the apex of the sliver it cuts off, but it crosses the line
// twice, the sliver between the crossings runs along the line, and the sheet keeps the outside of the
// whole circle.
class TrimAtTheBendLimit : public testing::TestWithParam<double> {};

TEST_P(TrimAtTheBendLimit, AHoleThatReachesOverTheLimitByAHairIsCutWhole) {
  const double across = GetParam(), r = 5;
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThickness, kAngle, kRadius, 20});
  QRVBody* hole = Circle(factory, {r - across, 30, 0}, {0, 0, 1}, r, {1, 0, 0});
  // The circle runs counter-clockwise about N: its outside is on the right.
  QRVBody* result = LayAndTrim(factory, *sheet.solid, *sheet.bottom, *hole, -1, kThickness);
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result, sheet.solid);
  ExpectSoundSolid(*result, sheet.Volume() - QRVPI * r * r * kThickness);
}

INSTANTIATE_TEST_SUITE_P(Hairs, TrimAtTheBendLimit, testing::Values(0.001, 0.0005), [](const auto& info) {
  return std::string("Across") + std::to_string(int(info.param * 10000)) + "TenThousandths";
});
// A thick sheet whose bend has a small radius, so that its outer skin is eleven times as long round the
// bend as its inner one: a cut drawn in the flat pattern, rolled onto the inner skin (or the outer one)
// and laid there, is cut from that skin through the thickness, keeping the outside of the flat point
// `inside`.
constexpr double kSmallRadius = 0.5, kThick = 5;
const double kThickFlatLength = kAngle * (kSmallRadius + kThick / 2);

// How far short of the limit line x = 0 a cut stops in the flat pattern when it stops `gap` short of it on
// the inner skin, or on the outer one.
double FlatGap(double gap) { return gap * (kSmallRadius + kThick / 2) / kSmallRadius; }
double FlatGapOutside(double gap) { return gap * (kSmallRadius + kThick / 2) / (kSmallRadius + kThick); }

QRVBody* CutFromASkin(QRVGeoFactory& factory, const Sheet& sheet, QRVBody& flat, const QRVMathPoint& inside,
                      bool inner = true) {
  const QRVMathPoint axis(0, 0, kSmallRadius + kThick);
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapCylindric_var bend = BendMap(*maps, kSmallRadius, kThick, kThickFlatLength);
  QRVTopData topData;
  bend->SetInputBody(&flat);
  if (bend->Run(&topData, UnfoldToFold, 10) != S_OK || !bend->GetImage()) {
    ADD_FAILURE() << "the cut does not roll onto the bend";
    return nullptr;
  }
  QRVBody* skin = inner ? sheet.top : sheet.bottom;
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, bend->GetImage(), skin));
  layDown->Run();
  QRVBody* laid = layDown->GetResult();
  if (!laid) {
    ADD_FAILURE() << "the cut does not lie on the skin";
    return nullptr;
  }
  std::unique_ptr<QRVTrimByThick> trim(
      QRVCreateTrimByThick(nullptr, laid, sheet.solid, skin, inner ? kThick : 0, inner ? 0 : kThick));
  const double phi = -kAngle * inside.GetX() / kThickFlatLength;
  const double rho = inner ? kSmallRadius : kSmallRadius + kThick;
  const QRVMathPoint middle = axis + QRVMathVector(-rho * std::sin(phi), inside.GetY(), -rho * std::cos(phi));
  const QRVFace& cylinder = *(inner ? sheet.topFaces : sheet.bottomFaces)[1];
  for (QRVEdge* edge : EdgesOf(*laid)) {
    const QRVMathPoint point = edge->GetOwnPoint();
    const QRVMathVector normal = cylinder.GetOwnNormal(cylinder.GetSurface()->GetParam(point));
    trim->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, normal, point + (point - middle)));
  }
  return RunReporting(*trim) ? trim->GetResult() : nullptr;
}

// The volume a cut removes from the bend, between radii R and R + t, over the flat area it unrolls onto.
double RemovedFromTheBend(double flatArea) {
  const double outer = kSmallRadius + kThick;
  return (outer * outer - kSmallRadius * kSmallRadius) / 2 * (kAngle / kThickFlatLength) * flatArea;
}

// Short of the limit line on the inner skin by less than the resolution, and by eleven times as much on the
// outer one.
class ShortOfTheLimit : public testing::TestWithParam<double> {};

// A slot across the bend: its ends are on the limit line, and its far edges run round the outer cylinder
// to the images of those ends.
TEST_P(ShortOfTheLimit, ASlotIsCutToTheLimitLineOnBothSkins) {
  constexpr double y0 = 20, y1 = 40;
  const double x0 = -kThickFlatLength / 2, x1 = -FlatGap(GetParam());
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThick, kAngle, kSmallRadius, 20});
  QRVBody* slot = Polyline(
      factory, {{x0, y0, kThick}, {x1, y0, kThick}, {x1, y1, kThick}, {x0, y1, kThick}, {x0, y0, kThick}});
  QRVBody* result = CutFromASkin(factory, sheet, *slot, {(x0 + x1) / 2, (y0 + y1) / 2, kThick});
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, sheet.Volume() - RemovedFromTheBend(-x0 * (y1 - y0)));
}

// A hole whose rim comes nearest the limit line at a vertex: it touches the line on neither skin, and the
// sheet keeps the outside of the whole disc.
TEST_P(ShortOfTheLimit, AHoleStaysInsideTheBendOnBothSkins) {
  constexpr double r = 1.5;
  const QRVMathPoint centre(-r - FlatGap(GetParam()), 30, kThick);
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThick, kAngle, kSmallRadius, 20});
  QRVBody* result = CutFromASkin(factory, sheet, *Circle(factory, centre, {0, 0, 1}, r, {1, 0, 0}), centre);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, sheet.Volume() - RemovedFromTheBend(QRVPI * r * r));
}

INSTANTIATE_TEST_SUITE_P(Gaps, ShortOfTheLimit, testing::Values(0.0004, 0.0009), [](const auto& info) {
  return std::string("By") + std::to_string(int(info.param * 10000)) + "TenThousandths";
});

// Cut from the outer skin, short of the limit line there by more than the resolution and on the inner
// skin, eleven times nearer, by less: the cut stays inside the bend on both skins.
class ShortOfTheLimitOutside : public testing::TestWithParam<double> {};

// The slot's far side runs along the inner skin's limit line within the resolution, all the way.
TEST_P(ShortOfTheLimitOutside, ASlotRunsAlongTheInnerLimitLineWithoutTouchingIt) {
  constexpr double y0 = 20, y1 = 40;
  const double x0 = -kThickFlatLength / 2, x1 = -FlatGapOutside(GetParam());
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThick, kAngle, kSmallRadius, 20});
  QRVBody* slot = Polyline(factory, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}});
  QRVBody* result = CutFromASkin(factory, sheet, *slot, {(x0 + x1) / 2, (y0 + y1) / 2, 0}, false);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, sheet.Volume() - RemovedFromTheBend((x1 - x0) * (y1 - y0)));
}

// The hole's rim comes nearest the limit line inside one of its arcs, which on the inner skin passes
// within the resolution of the line without crossing it.
TEST_P(ShortOfTheLimitOutside, AHoleWhoseArcPassesByTheInnerLimitLineStaysWhole) {
  constexpr double r = 1.5;
  const QRVMathPoint centre(-r - FlatGapOutside(GetParam()), 30, 0);
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThick, kAngle, kSmallRadius, 20});
  QRVBody* result =
      CutFromASkin(factory, sheet, *Circle(factory, centre, {0, 0, 1}, r, {0, 1, 0}), centre, false);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, sheet.Volume() - RemovedFromTheBend(QRVPI * r * r));
  // The inner skin's limit line x = 0, z = t keeps its two ends alone: the far rim does not touch it.
  for (QRVCell* cell : result->GetAllCells(0)) {
    const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetMathPoint();
    EXPECT_FALSE(std::hypot(at.GetX(), at.GetZ() - kThick) < 0.01 && at.GetY() > 0.01 && at.GetY() < 59.99)
        << "a vertex at " << at.GetX() << ", " << at.GetY() << ", " << at.GetZ();
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, ShortOfTheLimitOutside, testing::Values(0.0015, 0.003), [](const auto& info) {
  return std::string("By") + std::to_string(int(info.param * 10000)) + "TenThousandths";
});
}  // namespace
