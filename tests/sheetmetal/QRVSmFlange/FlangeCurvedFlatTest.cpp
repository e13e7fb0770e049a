// Flat patterns of flanges made through the factory, with R = 4 and the standard K factor: on the arc of
// a quarter disc, with an inner radius of zero, and under a hole made in either view.
//
// Flat, a quarter bend of the standard K is B long: a point at the distance d up the folded leg of a
// flange on the plate's edge x = 100 lies at x = 100 + B + d.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVMathBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"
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

namespace {

// The centre of the hole's wall in a view: the middle of the box of the result's cylindrical faces of the
// hole's radius.
QRVMathPoint HoleCentre(const QRVBody* body, double radius) {
  QRVMathBox box;
  bool found = false;
  for (QRVCell* cell : body->GetAllCells(2))
    if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface());
        cylinder && std::abs(cylinder->GetRadius() - radius) < 1e-6) {
      const QRVMathBox own = cell->GetBoundingBox();
      box = found ? QRVMathBox(QRVMathPoint(std::min(box.GetLow().GetX(), own.GetLow().GetX()),
                                            std::min(box.GetLow().GetY(), own.GetLow().GetY()),
                                            std::min(box.GetLow().GetZ(), own.GetLow().GetZ())),
                               QRVMathPoint(std::max(box.GetHigh().GetX(), own.GetHigh().GetX()),
                                            std::max(box.GetHigh().GetY(), own.GetHigh().GetY()),
                                            std::max(box.GetHigh().GetZ(), own.GetHigh().GetZ())))
                  : own;
      found = true;
    }
  EXPECT_TRUE(found) << "no wall of the hole";
  return QRVMathPoint((box.GetLow().GetX() + box.GetHigh().GetX()) / 2,
                      (box.GetLow().GetY() + box.GetHigh().GetY()) / 2,
                      (box.GetLow().GetZ() + box.GetHigh().GetZ()) / 2);
}

// A flange of leg 10 up from the plate's edge x = 100: its leg's outer face is the plane x = 106 from the
// height 6, and that face continues the plate's bottom face flat.
class HoleInTheLeg : public testing::TestWithParam<const char*> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  static constexpr double d = 5, radius = 2;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({}));
    ASSERT_EQ(part.Update(), "");
  }

  // A hole of the radius on the face of the view at the point, positioned by a sketch point on (o, h, v).
  void AddHole(const char* view, const QRVMathPoint& at, const QRVMathPoint& origin, const QRVMathVector& h,
               const QRVMathVector& v, const QRVMathPoint2D& point) {
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    const QRVISpecObject_var face =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(point);
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    ASSERT_TRUE(hole);
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    ASSERT_EQ(hole->AddPoints(points), S_OK);
    ASSERT_EQ(hole->SetSupport(face), S_OK);
    ASSERT_EQ(hole->SetDiameter(2 * radius), S_OK);
  }
};

}  // namespace

// A point d up the folded leg lies at x = 100 + B + d flat, whichever view the hole is made in.
TEST_P(HoleInTheLeg, LiesAtTheSamePlaceOfTheLegInTheOtherView) {
  const bool flat = std::string(GetParam()) == QRVFlatView;
  if (flat)
    AddHole(QRVFlatView, {100 + B + d, 25, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {100 + B + d, 25});
  else
    AddHole(QRVFoldedView, {106, 25, 6 + d}, {106, 0, 0}, {0, 1, 0}, {0, 0, 1}, {25, 6 + d});
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double hole = Pi * radius * radius * 2;
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 + 50 * Pi * (36 - 16) / 4 + 10 * 2 * 50 - hole);
  EXPECT_VOLUME(part.Flat(), (100 + B + 10) * 50 * 2 - hole);
  ASSERT_TRUE(part.Folded() && part.Flat());
  EXPECT_LT(HoleCentre(part.Folded(), radius).DistanceTo({105, 25, 6 + d}), 1e-6);
  EXPECT_LT(HoleCentre(part.Flat(), radius).DistanceTo({100 + B + d, 25, 1}), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherView, HoleInTheLeg, testing::Values(QRVFlatView, QRVFoldedView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });
