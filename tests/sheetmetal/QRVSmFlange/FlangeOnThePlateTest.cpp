// Flanges made through the factory on the plate 100 x 50 x 2 with R = 4 and the standard K factor, in
// the folded view: one on each of the four bottom edges, and the part's thickness, bend radius and K
// factor changed after them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QRVBody.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVSheetPart.h"
#include "QRVSmDraftingLinesTools.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The folded volume of the plate with a flange of leg 10 at 90 degrees on each listed edge, of sheet t
// and inner radius r: each bend is a quarter of the ring between r and r + t.
double Folded(double t, double r, const std::vector<double>& widths) {
  double volume = 100 * 50 * t;
  for (const double width : widths) volume += width * t * (10 + Pi / 4 * (2 * r + t));
  return volume;
}

// The bottom edges of the plate: x = 100, x = 0, y = 0 and y = 50, with their lengths.
const struct {
  QRVMathPoint middle;
  double width;
} edges[] = {{{100, 25, 0}, 50}, {{0, 25, 0}, 50}, {{50, 0, 0}, 100}, {{50, 50, 0}, 100}};

class FlangesOnThePlate : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // The part's folded result, which must be one sound solid.
  QRVBody* FoldedResult() const {
    QRVBody* body = part.Folded();
    if (body) {
      EXPECT_TRUE(QRVIsValidBody(*body)) << "the folded part is a sound solid";
    }
    return body;
  }

  void AddFlanges(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(part.Flange({.edge = edges[i].middle}));
      ASSERT_EQ(part.Update(), "");
    }
  }
};

}  // namespace

TEST_F(FlangesOnThePlate, FourFlangesOnTheFourEdgesMakeOneSoundSolid) {
  AddFlanges(4);
  QRVBody* folded = FoldedResult();
  ASSERT_NE(folded, nullptr);
  EXPECT_VOLUME(folded, Folded(2, 4, {50, 50, 100, 100}));
  EXPECT_EQ(folded->GetDomainCount(), 1) << "one lump";
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 56, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 16, 1e-6);
}

// Each change of the part's parameters rebuilds every flange on the new sheet; the folded view does not
// depend on the K factor.
TEST_F(FlangesOnThePlate, AChangedThicknessRadiusOrKFactorRebuildsEveryFlange) {
  for (const int count : {1, 4}) {
    SCOPED_TRACE(count);
    if (count == 4) {
      part = Plate({100, 50, 2});
      SetUp();
    }
    AddFlanges(count);
    std::vector<double> widths;
    for (int i = 0; i < count; ++i) widths.push_back(edges[i].width);

    part.WithThickness(3);
    ASSERT_EQ(part.Update(), "");
    EXPECT_VOLUME(FoldedResult(), Folded(3, 4, widths));
    part.WithRadius(6);
    ASSERT_EQ(part.Update(), "");
    EXPECT_VOLUME(FoldedResult(), Folded(3, 6, widths));
    part.WithKFactor(0.3);
    ASSERT_EQ(part.Update(), "");
    EXPECT_VOLUME(FoldedResult(), Folded(3, 6, widths));
    part.WithThickness(2).WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    EXPECT_VOLUME(FoldedResult(), Folded(2, 4, widths));
  }
}

// Without inner radius, the bend is a quarter of the disc of radius t about the inner corner.
TEST_F(FlangesOnThePlate, AFlangeOfRadiusZeroFoldsAboutASharpInnerCorner) {
  const QRVISmPredefinedFlange_var flange(part.Flange({}).Get());
  ASSERT_TRUE(flange);
  ASSERT_EQ(flange->SetRadius(0), S_OK);
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
  double radius = -1;
  ASSERT_EQ(flange->GetRadius(radius), S_OK);
  EXPECT_EQ(radius, 0);
  QRVBody* folded = FoldedResult();
  EXPECT_VOLUME(folded, Folded(2, 0, {50}));
  ASSERT_NE(folded, nullptr);
  EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetX(), 102, 1e-6);
  EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetZ(), 12, 1e-6);
}

// The drafting lines take the sharp-bend road for a predefined flange of radius exactly 0 only; without
// a flat shape of the flange there is no bend line to take. The flanges need no build for it.
TEST_F(FlangesOnThePlate, OnlyAFlangeOfRadiusZeroHasASharpBendLine) {
  const QRVISmPredefinedFlange_var sharp(part.Flange({}).Get());
  sharp->SetRadius(0);
  const QRVISmPredefinedFlange_var almost(part.Flange({.edge = {0, 25, 0}}).Get());
  almost->SetRadius(0.001);
  const struct {
    const char* name;
    QRVISpecObject_var feature;
    bool sharp;
  } cases[] = {{"radius 0", QRVISpecObject_var(sharp.Get()), true},
               {"radius 0.001", QRVISpecObject_var(almost.Get()), false},
               {"wall", part.Wall(), false}};
  for (const auto& c : cases) {
    QRVSmDraftingLinesTools tool(c.feature);
    EXPECT_EQ(tool.CheckAndTreatNullRadiusFlanges(nullptr, nullptr, {}, {}), c.sharp) << c.name;
    QRVListPtrQRVMathLine axes;
    tool.GetAxisList(axes);
    EXPECT_TRUE(axes.IsEmpty()) << c.name;
  }
}

// A flange on the arc of a quarter disc of radius 50: its bend is a quarter of a torus about the disc's
// axis and its leg a cylinder. By Pappus, the bend's quarter ring of area pi (6^2 - 4^2) / 4 turns about
// the axis at the radius of its centroid, 50 + 4 (6^3 - 4^3) / (3 pi (6^2 - 4^2)), and the leg's
// ring between 54 and 56 rises by 10.
TEST(FlangeOnAnArc, FoldsIntoASoundTorusAndCylinder) {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  ASSERT_EQ(disc.Update(), "");
  const double quarter = 2500 * Pi / 4 * 2;
  EXPECT_VOLUME(disc.Folded(), quarter);
  ASSERT_TRUE(disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}}));
  ASSERT_EQ(disc.Update(), "");
  const double ring = Pi * (36 - 16) / 4;
  const double centroid = 50 + 4 * (216 - 64) / (3 * Pi * (36 - 16));
  const double bend = Pi / 2 * centroid * ring;
  const double leg = Pi / 4 * (56 * 56 - 54 * 54) * 10;
  QRVBody* folded = disc.Folded();
  EXPECT_VOLUME(folded, quarter + bend + leg);
  EXPECT_NEAR(bend + leg, 3041.164, 1e-3);
  ASSERT_NE(folded, nullptr);
  EXPECT_TRUE(QRVIsValidBody(*folded)) << "the folded part is a sound solid";
}
