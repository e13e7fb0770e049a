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

class TrimThroughBend : public testing::TestWithParam<HoleCase> {};

TEST_P(TrimThroughBend, AHoleFollowsTheNormalsAcrossTheThickness) {
  const HoleCase& c = GetParam();
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, kThickness, kAngle, kRadius, 20});
  // The bend turns about the line x = 0, z = R + t along y, from the first wall towards -x: its frame
  // points from the axis to the first wall's tangent line, then away from the bend along the first wall.
  const QRVMathPoint axis(0, 0, kRadius + kThickness);
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapCylindric_var bend = maps->CreateMapTransformation(QRVMapCylindricType);
  bend->SetFrame(QRVMathAxis(axis, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
  bend->SetAngle(kAngle);
  bend->SetFlatLength(kFlatLength);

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
}  // namespace

// A slot across the inner skin of a bend of small radius in a thick sheet that stops short of the bend's
// limit line by less than the resolution there, though by eleven times as much on the outer skin: its ends
// are on the limit line, and its far edges run round the outer cylinder to the images of those ends.
class SlotShortOfTheLimit : public testing::TestWithParam<double> {};

TEST_P(SlotShortOfTheLimit, IsCutToTheLimitLineOnBothSkins) {
  constexpr double radius = 0.5, thickness = 5, y0 = 20, y1 = 40;
  const double flatLength = kAngle * (radius + thickness / 2);
  // How far short of the line x = 0 the slot stops in the flat pattern, for the gap on the inner skin.
  const double gap = GetParam() * (radius + thickness / 2) / radius, x0 = -flatLength / 2, x1 = -gap;
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {100, 60, thickness, kAngle, radius, 20});
  const QRVMathPoint axis(0, 0, radius + thickness);
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapCylindric_var bend = maps->CreateMapTransformation(QRVMapCylindricType);
  bend->SetFrame(QRVMathAxis(axis, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
  bend->SetAngle(kAngle);
  bend->SetFlatLength(flatLength);
  QRVTopData topData;
  bend->SetInputBody(Polyline(factory, {{x0, y0, thickness},
                                        {x1, y0, thickness},
                                        {x1, y1, thickness},
                                        {x0, y1, thickness},
                                        {x0, y0, thickness}}));
  ASSERT_EQ(bend->Run(&topData, UnfoldToFold, 10), S_OK);
  ASSERT_NE(bend->GetImage(), nullptr);

  std::unique_ptr<QRVLayDownOperator> layDown(
      QRVCreateTopLayDown(&factory, nullptr, bend->GetImage(), sheet.top));
  layDown->Run();
  QRVBody* slot = layDown->GetResult();
  ASSERT_NE(slot, nullptr);
  std::unique_ptr<QRVTrimByThick> trim(
      QRVCreateTrimByThick(nullptr, slot, sheet.solid, sheet.top, thickness, 0));
  const double phi = kAngle * (x0 + x1) / (-2 * flatLength);
  const QRVMathPoint middle =
      axis + QRVMathVector(-radius * std::sin(phi), (y0 + y1) / 2, -radius * std::cos(phi));
  const QRVFace& cylinder = *sheet.topFaces[1];
  for (QRVEdge* edge : EdgesOf(*slot)) {
    const QRVMathPoint point = edge->GetOwnPoint();
    const QRVMathVector normal = cylinder.GetOwnNormal(cylinder.GetSurface()->GetParam(point));
    trim->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, normal, point + (point - middle)));
  }
  ASSERT_TRUE(RunReporting(*trim));
  // Between radii R and R + t, over the angles that unroll onto the slot carried on to the limit line.
  const double outer = radius + thickness;
  const double removed = (outer * outer - radius * radius) / 2 * (kAngle / flatLength) * -x0 * (y1 - y0);
  ExpectSoundSolid(*trim->GetResult(), sheet.Volume() - removed);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SlotShortOfTheLimit, testing::Values(0.0004, 0.0009), [](const auto& info) {
  return std::string("Short") + std::to_string(int(info.param * 10000)) + "TenThousandths";
});
