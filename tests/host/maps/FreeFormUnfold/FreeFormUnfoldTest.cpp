// The free-form unfolder: a spherical cap (radius 200, 0.25 rad about its pole) flattened by least
// squares, and developable shells whose exact layout it keeps when one rigid motion meets its anchors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSurface.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopologyChecks.h"
#include "ShellFixtures.h"

namespace {
constexpr double kCapRadius = 200, kCapAngle = 0.25;
const double kCapArea = 2 * QRVPI * kCapRadius * kCapRadius * (1 - std::cos(kCapAngle));  // 7813.161
const double kCapRim = 2 * QRVPI * kCapRadius * std::sin(kCapAngle);                      // 310.897
const double kMeridian = kCapRadius * kCapAngle;                                          // 50

class FreeFormUnfold : public testing::Test {
 protected:
  std::unique_ptr<QRVTopShellUnfold> FreeForm(QRVBody* body) {
    return std::unique_ptr<QRVTopShellUnfold>(QRVCreateTopFrFShellUnfold(&factory, &topData, body, nullptr));
  }
  QRVBody* Unfold(QRVTopShellUnfold& unfold) {
    EXPECT_EQ(unfold.Run(), 0);
    return unfold.GetResult();
  }
  // The only image of a cell through the journal.
  QRVCell* ImageOf(QRVCell* cell) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(cell, lasts);
    EXPECT_EQ(lasts.Size(), 1);
    return lasts.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(lasts[1]);
  }
  double ImageLength(QRVEdge* edge) {
    auto* image = dynamic_cast<QRVEdge*>(ImageOf(edge));
    return image ? image->GetLength() : 0;
  }
  // The develop map from the face onto its image.
  QRVIMapTransformation_var DevelopMap(QRVTopShellUnfold& unfold, QRVFace* face) {
    QRVMathTransformation2D uv;
    QRVFace* image = unfold.GetImage(face, uv);
    EXPECT_TRUE(image);
    QRVIMapTransformation_var map;
    if (!image) return map;
    EXPECT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                            image->GetLimits(), uv, face->GetSign() * image->GetSign(), map),
              S_OK);
    return map;
  }

  QRVGeoFactory factory;
  QRVKBWJournalList journal{nullptr};
  QRVTopData topData{nullptr, &journal};
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
};
}  // namespace

// The cap lies flat as one shell of planes that keeps its area, its rim and its meridians within a small
// part of their folded sizes, with a distortion of lengths close to 1.
TEST_F(FreeFormUnfold, FlattensASphericalCapKeepingItsSizes) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  ASSERT_NEAR(QRVBodyArea(*cap), kCapArea, 1e-3);
  auto unfold = FreeForm(cap);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->GetDomainCount(), 1);
  ASSERT_TRUE(dynamic_cast<QRVShell*>(flat->GetDomain(1)));
  for (QRVFace* face : FacesOf(*flat)) EXPECT_TRUE(dynamic_cast<const QRVPlane*>(face->GetSurface()));
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_NEAR(QRVBodyArea(*flat) / kCapArea, 1, 2e-3);
  double rim = 0;
  const std::vector<QRVEdge*> meridians = Meridians(*cap);
  ASSERT_EQ(meridians.size(), 2u);
  for (QRVEdge* edge : EdgesOf(*cap))
    if (std::ranges::find(meridians, edge) == meridians.end()) rim += ImageLength(edge);
  EXPECT_NEAR(rim / kCapRim, 1, 1e-2);
  for (QRVEdge* meridian : meridians) EXPECT_NEAR(ImageLength(meridian) / kMeridian, 1, 1e-2);
  double least = 0, greatest = 0, mean = 0;
  ASSERT_EQ(unfold->GetDistortion(nullptr, &least, &greatest, &mean), 0);
  EXPECT_GT(least, 0.99);
  EXPECT_LT(greatest, 1.01);
  EXPECT_NEAR(mean, 1, 1e-2);
}

// The develop map of each half carries the points of its folded face onto the flat one, and back: its
// vertices onto their images, and points inside it there and back again; along the meridians the two
// halves' maps agree within the resolution.
TEST_F(FreeFormUnfold, DevelopMapsOfTheFlattenedCapCarryPointsBothWays) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  auto unfold = FreeForm(cap);
  ASSERT_TRUE(Unfold(*unfold));
  const std::vector<QRVEdge*> meridians = Meridians(*cap);
  std::vector<std::vector<QRVMathPoint>> alongMeridians;
  for (QRVFace* face : FacesOf(*cap)) {
    QRVIMapTransformation_var map = DevelopMap(*unfold, face);
    ASSERT_TRUE(map);
    std::vector<QRVMathPoint> vertices, expected;
    for (QRVCell* vertex : face->GetAllCells(0)) {
      vertices.push_back(vertex->GetOwnPoint());
      expected.push_back(ImageOf(vertex)->GetOwnPoint());
    }
    const std::vector<QRVMathPoint> mapped = MapPoints(factory, *map, vertices, FoldToUnfold);
    ASSERT_EQ(mapped.size(), expected.size());
    for (std::size_t i = 0; i < mapped.size(); ++i) EXPECT_LT(mapped[i].DistanceTo(expected[i]), 1e-3) << i;
    // Inside the half: points at 0.1 and 0.2 rad from the pole, at a quarter and three quarters of its
    // turn, and one 1 above the surface.
    const QRVSurface& sphere = *face->GetSurface();
    double u0, u1, v0, v1;
    face->GetLimits().GetExtremities(u0, u1, v0, v1);
    std::vector<QRVMathPoint> inside;
    for (const double polar : {0.1, 0.2})
      for (const double share : {0.25, 0.75})
        inside.push_back(sphere.EvalPoint({u0 + share * (u1 - u0), QRVPIBY2 - polar}));
    const QRVSurParam above(u0 + 0.5 * (u1 - u0), QRVPIBY2 - 0.15);
    inside.push_back(sphere.EvalPoint(above) + QRVMathVector(sphere.EvalNormal(above)));
    const std::vector<QRVMathPoint> out = MapPoints(factory, *map, inside, FoldToUnfold);
    ASSERT_EQ(out.size(), inside.size());
    const std::vector<QRVMathPoint> back = MapPoints(factory, *map, out, UnfoldToFold);
    ASSERT_EQ(back.size(), inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) EXPECT_LT(back[i].DistanceTo(inside[i]), 1e-6) << i;
    // The point above the surface stays 1 off the flat plane, on which the others lie.
    const QRVMathVector normal = (out[1] - out[0]) ^ (out[2] - out[0]);
    EXPECT_NEAR(std::abs((out.back() - out[0]) * normal) / normal.Norm(), 1, 1e-6);
    EXPECT_NEAR((out[3] - out[0]) * normal / normal.Norm(), 0, 1e-6);
    std::vector<QRVMathPoint> meridianPoints;
    for (QRVEdge* meridian : meridians)
      for (const double ratio : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        QRVCrvParam t;
        t.SetParam(ratio, meridian->GetParamRange());
        meridianPoints.push_back(meridian->GetEdgeCurve()->Eval(t));
      }
    alongMeridians.push_back(MapPoints(factory, *map, meridianPoints, FoldToUnfold));
  }
  ASSERT_EQ(alongMeridians.size(), 2u);
  ASSERT_EQ(alongMeridians[0].size(), alongMeridians[1].size());
  for (std::size_t i = 0; i < alongMeridians[0].size(); ++i)
    EXPECT_LT(alongMeridians[0][i].DistanceTo(alongMeridians[1][i]), 1e-3) << i;
}

// The exact unfolder refuses the cap, whose faces do not unroll.
TEST_F(FreeFormUnfold, TheExactUnfolderRefusesTheCap) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  std::unique_ptr<QRVTopShellUnfold> exact;
  try {
    exact.reset(QRVCreateTopShellUnfold(&factory, &topData, cap, nullptr));
  } catch (const QRVException&) {
    return;
  }
  EXPECT_NE(exact->Run(), 0);
  EXPECT_FALSE(exact->GetResult());
}
