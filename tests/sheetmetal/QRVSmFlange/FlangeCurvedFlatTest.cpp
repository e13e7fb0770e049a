// Flat patterns of flanges made through the factory, with R = 4 and the standard K factor: on the arc of
// a quarter disc, with an inner radius of zero, and under a hole made in either view.
//
// Flat, a quarter bend of the standard K is B long: a point at the distance d up the folded leg of a
// flange on the plate's edge x = 100 lies at x = 100 + B + d.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVFace.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double B = 7.541440;

// The quarter disc of radius 50 about the origin, 2 thick.
SheetPart QuarterDisc() {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  return disc;
}

// Turns a named switch on for the life of the object.
class Switch {
 public:
  explicit Switch(const char* name) : _name(name) { QRVSheetMetal::SetActive(_name, true); }
  ~Switch() { QRVSheetMetal::SetActive(_name, false); }
  Switch(const Switch&) = delete;
  Switch& operator=(const Switch&) = delete;

 private:
  const char* _name;
};

}  // namespace

// The folded bend is a quarter torus about the disc's axis and its leg a cylinder (by Pappus, see the
// folded test); flat, each radius of the disc goes on through the bend developed on the neutral fibre, B
// long, and the leg of 10, so the flat flange is the quarter ring between 50 and 50 + B + 10.
TEST(CurvedFlangeFlat, OnTheArcOfAQuarterDiscTheLegDevelopsRadially) {
  const double ring = Pi * (36 - 16) / 4;
  const double centroid = 50 + 4 * (216 - 64) / (3 * Pi * (36 - 16));
  const double folded = Pi / 2 * centroid * ring + Pi / 4 * (56 * 56 - 54 * 54) * 10;
  const double outer = 50 + B + 10;
  const double flat = Pi / 4 * (outer * outer - 50 * 50) * 2;
  ASSERT_NEAR(folded, 3041.164, 1e-3);
  ASSERT_NEAR(flat, 3238.740, 1e-3);

  SheetPart disc = QuarterDisc();
  ASSERT_EQ(disc.Update(), "");
  const double quarter = 2500 * Pi / 4 * 2;
  ASSERT_TRUE(disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}}));
  ASSERT_EQ(disc.Update(), "");
  ExpectSoundSheet(disc);
  EXPECT_VOLUME(disc.Folded(), quarter + folded);
  EXPECT_VOLUME(disc.Flat(), quarter + flat);
  ASSERT_NE(disc.Flat(), nullptr);
  const QRVMathBox box = disc.Flat()->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX(), outer, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), outer, 1e-6);
}

// Without inner radius the bend folds about a sharp inner corner and develops to nothing flat: the flat
// flange is its leg alone, laid from the plate's edge. The bend's outer face has no linked face and no
// flat face, which the sheet check allows for a bend of radius zero only.
TEST(SharpFlangeFlat, LaysItsLegFromThePlatesEdge) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange(part.Flange({}).Get());
  ASSERT_TRUE(flange);
  ASSERT_EQ(flange->SetRadius(0), S_OK);
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 + 50 * 2 * (10 + Pi / 4 * 2));
  EXPECT_VOLUME(part.Flat(), 110 * 50 * 2);
  ASSERT_NE(part.Flat(), nullptr);
  EXPECT_NEAR(part.Flat()->GetBoundingBox().GetHigh().GetX(), 110, 1e-6);
}
