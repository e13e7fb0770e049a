// Flanges made through the factory on the plate 100 x 50 x 2 with R = 4 and the standard K factor: one on
// each of the four bottom edges, the part's thickness, bend radius and K factor changed after them, a
// flange of radius 0, and a flange on the arc of a quarter disc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVISmFlange.h"
#include "QRVISmParameter.h"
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

// Laid flat, each flange adds its leg and the bend's length on the neutral fibre, (r + k t) pi / 2.
double Flat(double t, double r, double k, const std::vector<double>& widths) {
  double volume = 100 * 50 * t;
  for (const double width : widths) volume += width * t * (10 + (r + k * t) * Pi / 2);
  return volume;
}

// The part's K factor: its standard relation of the thickness and radius unless it was given.
double KFactorOf(const SheetPart& part) {
  double k = -1;
  QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  return k;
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

  // Both views: sound, the folded one of the volume, the flat one of the flat volume.
  void ExpectViews(double folded, double flat) const {
    ExpectSoundSheet(part);
    EXPECT_VOLUME(FoldedResult(), folded);
    EXPECT_VOLUME(part.Flat(), flat);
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
  ExpectViews(Folded(2, 4, {50, 50, 100, 100}), Flat(2, 4, KFactorOf(part), {50, 50, 100, 100}));
  QRVBody* folded = FoldedResult();
  ASSERT_NE(folded, nullptr);
  EXPECT_EQ(folded->GetDomainCount(), 1) << "one lump";
  EXPECT_EQ(part.Flat()->GetDomainCount(), 1) << "one flat lump";
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 56, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 16, 1e-6);
}

// Each change of the part's parameters rebuilds every flange on the new sheet in both views: a flange whose
// K factor follows the standard takes the part's own value once the part has one. The folded view does
// not depend on the K factor.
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

    // A K factor of 0 stands for the part's standard relation.
    struct Step {
      const char* name;
      std::function<void()> change;
      double t, r, k;
    };
    const Step steps[] = {
        {"thickness 3", [&] { part.WithThickness(3); }, 3, 4, 0},
        {"radius 6", [&] { part.WithRadius(6); }, 3, 6, 0},
        {"K 0.3", [&] { part.WithOwnKFactor(0.3); }, 3, 6, 0.3},
        {"all back", [&] { part.WithThickness(2).WithRadius(4).WithOwnKFactor(0.45); }, 2, 4, 0.45}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.change();
      ASSERT_EQ(part.Update(), "");
      const double k = step.k ? step.k : KFactorOf(part);
      ExpectViews(Folded(step.t, step.r, widths), Flat(step.t, step.r, k, widths));
    }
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

// Flat, a sharp bend has no zone: its axis is the bend line where the leg meets the plate, and its bend
// faces are the skin faces of the flange.
TEST_F(FlangesOnThePlate, TheAxisOfASharpBendIsItsBendLineInTheFlatPattern) {
  const QRVISmPredefinedFlange_var sharp(part.Flange({}).Get());
  sharp->SetRadius(0);
  ASSERT_EQ(part.Update(), "");
  QRVSmDraftingLinesTools tool(QRVISpecObject_var(sharp.Get()));
  ASSERT_EQ(tool.FindCylindricalFacesAndConstructLines(1), S_OK);
  QRVListPtrQRVMathLine axes;
  tool.GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1);
  const std::unique_ptr<QRVMathLine> axis(axes[1]);
  const QRVMathPoint from = axis->Eval(0), to = axis->Eval(1);
  EXPECT_NEAR(from.GetX(), 100, 1e-6);
  EXPECT_NEAR(to.GetX(), 100, 1e-6);
  EXPECT_NEAR(std::abs(to.GetY() - from.GetY()), 50, 1e-6);
  EXPECT_NEAR(from.GetZ(), 0, 1e-6);
  QRVListPtrQRVGeometry tangents;
  tool.GetGeometryList(tangents);
  EXPECT_TRUE(tangents.IsEmpty()) << "no bend tangent lines";
  QRVListPtrQRVCell faces;
  tool.GetFacesList(faces);
  EXPECT_EQ(faces.Size(), 2) << "a bottom and a top face";
}

// A flange on the arc of a quarter disc of radius 50: its bend is a quarter of a torus about the disc's
// axis and its leg a cylinder. By Pappus, the bend's quarter ring of area pi (6^2 - 4^2) / 4 turns about
// the axis at the radius of its centroid, 50 + 4 (6^3 - 4^3) / (3 pi (6^2 - 4^2)), and the leg's
// ring between 54 and 56 rises by 10.
TEST(FlangeOnAnArc, FoldsIntoATorusAndACylinderAndUnrollsIntoAWiderQuarterDisc) {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  ASSERT_EQ(disc.Update(), "");
  const double quarter = 2500 * Pi / 4 * 2;
  EXPECT_VOLUME(disc.Folded(), quarter);
  const QRVISpecObject_var flange = disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}});
  ASSERT_TRUE(flange);
  ASSERT_EQ(disc.Update(), "");
  const double ring = Pi * (36 - 16) / 4;
  const double centroid = 50 + 4 * (216 - 64) / (3 * Pi * (36 - 16));
  const double bend = Pi / 2 * centroid * ring;
  const double leg = Pi / 4 * (56 * 56 - 54 * 54) * 10;
  QRVBody* folded = QRVStoredBody(QRVStorage(flange, QRVFoldedView, "result"));
  EXPECT_VOLUME(folded, quarter + bend + leg);
  EXPECT_NEAR(bend + leg, 3041.164, 1e-3);
  ASSERT_NE(folded, nullptr);
  EXPECT_TRUE(QRVIsValidBody(*folded)) << "the folded part is a sound solid";
  // Flat, the flange unrolls outwards from the arc: the quarter disc grows by the bend's length on the
  // neutral fibre and the leg.
  ExpectSoundSheet(disc);
  const double unrolled = 50 + (4 + KFactorOf(disc) * 2) * Pi / 2 + 10;
  EXPECT_VOLUME(disc.Flat(), 2 * Pi / 4 * unrolled * unrolled);
}

// While the switch that accepts only canonical flanges is defined, a guide must be straight for a
// predefined flange, and for a swept flange either the guide or the profile must be of lines alone.
TEST(CanonicalFlangesOnly, RefuseAGuideAlongAnArcAndKeepStraightOnes) {
  struct Switch {
    Switch() { ::setenv("ZLP_ONLY_CANONICAL_FLANGE", "", 1); }
    ~Switch() { ::unsetenv("ZLP_ONLY_CANONICAL_FLANGE"); }
  } on;
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  ASSERT_EQ(disc.Update(), "");
  const double quarter = 2500 * Pi / 4 * 2;
  ASSERT_TRUE(disc.Flange({.edge = {25, 0, 0}}));
  ASSERT_EQ(disc.Update(), "") << "a straight guide is canonical";
  // The bend and leg of a flange along the straight edge of 50.
  EXPECT_VOLUME(disc.Folded(), quarter + 50 * Pi * (36 - 16) / 4 + 10 * 2 * 50);
  ASSERT_TRUE(disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}}));
  const std::string error = disc.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0803"), std::string::npos) << error;
}
