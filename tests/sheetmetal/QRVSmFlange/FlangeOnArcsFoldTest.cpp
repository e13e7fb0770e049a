// Folding flanges on the arcs of discs 2 thick, with R = 4 and the standard K factor (B = (R + K t) pi / 2
// for a quarter turn): a half disc whose bend turns through half a circle about the disc's axis, and a
// quarter disc whose bend has no inner radius.
#include <gtest/gtest.h>

#include <cmath>

#include "FlangeFixture.h"
#include "QRVBody.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double B = 7.541440;

void ExpectSize(const QRVBody* body, double x, double y, double z) {
  ASSERT_NE(body, nullptr);
  const QRVMathBox box = QRVBodyKernelBox(*body);
  const QRVMathVector size = box.GetHigh() - box.GetLow();
  EXPECT_NEAR(size.GetX(), x, 1e-3);
  EXPECT_NEAR(size.GetY(), y, 1e-3);
  EXPECT_NEAR(size.GetZ(), z, 1e-3);
}

}  // namespace

// The half disc of radius 50 with the default flange on its arc. Folded, the bend is half a torus about
// the disc's axis over the quarter ring of radii 4 and 6 (by Pappus, its area 5 pi turned at the centroid's
// distance 50 + 152 / (15 pi)) and the leg half a tube of radii 54 and 56 by 10, pi 1936.065 in all. Flat,
// every radius of the disc runs on through the bend developed to B and the leg: the half ring of radii 50
// and 60 + B.
TEST(CurvedFlangeFold, OnTheArcOfAHalfDiscTheBendTurnsHalfACircle) {
  const double disc = Pi * 2500 / 2 * 2;
  const double bend = Pi * 5 * Pi * (50 + 152 / (15 * Pi));
  const double leg = Pi / 2 * (56 * 56 - 54 * 54) * 10;
  ASSERT_NEAR(disc, 7853.982, 1e-3);
  ASSERT_NEAR((bend + leg) / Pi, 1936.065, 1e-3);
  const double outer = 60 + B;
  const double flat = Pi / 2 * (outer * outer - 2500) * 2;
  ASSERT_NEAR(disc + flat, 14331.462, 1e-3);

  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({-50, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
  });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {0, 50, 0}}));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 13936.309);
  EXPECT_VOLUME(part.Folded(), disc + bend + leg);
  ExpectSize(part.Folded(), 112, 56, 16);
  EXPECT_VOLUME(part.Flat(), disc + flat);
  ExpectSize(part.Flat(), 2 * outer, outer, 2);
}

// The quarter disc with the default flange on its arc at radius 0. Folded, the bend is the quarter disc of
// radius t = 2 about the sharp inner corner on the rim (area pi, its centroid at 50 + 8 / (3 pi)) turned a
// quarter circle, and the leg a quarter tube of radii 50 and 52 by 10 above it: (pi / 2)(50 pi + 8 / 3 +
// 51 * 20). Flat, the leg alone, laid from the rim: the quarter ring of radii 50 and 60.
TEST(CurvedFlangeFold, ASharpBendFoldsOnTheArcOfAQuarterDisc) {
  const double disc = Pi * 2500 / 4 * 2;
  const double foldedGain = Pi / 2 * (50 * Pi + 8.0 / 3 + 51 * 20);
  const double flatGain = Pi / 2 * (60 * 60 - 50 * 50);
  ASSERT_NEAR(foldedGain, 1853.141, 1e-3);
  ASSERT_NEAR(flatGain, 1727.876, 1e-3);

  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange(
      part.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}}).Get());
  ASSERT_TRUE(flange);
  ASSERT_EQ(flange->SetRadius(0), S_OK);
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), disc + foldedGain);
  ExpectSize(part.Folded(), 52, 52, 12);
  EXPECT_VOLUME(part.Flat(), disc + flatGain);
  ExpectSize(part.Flat(), 60, 60, 2);
}
