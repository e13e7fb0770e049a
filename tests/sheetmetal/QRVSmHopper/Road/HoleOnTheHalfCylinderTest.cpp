// A hole drawn on the flat half cylinder: a true circle in the flat sheet, carried onto the top of the
// folded wall, where it cuts the same angle from the outer and the inner skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"

namespace {

QRVISpecObject_var Profile(const SheetPart& part, double height) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
  QRVI2DWFFactory_var(sketch.Get())->CreateArc({50, 0}, {0, 1}, {-50, 0});
  QRVISpecObject_var spec(sketch.Get());
  spec->Update();
  return spec;
}

QRVISpecObject_var Point(const SheetPart& part, const QRVMathPoint& at) {
  QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(at);
  point->Update();
  return point;
}

class HoleOnTheHalfCylinder : public ::testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = QRVISmHopper_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
    ASSERT_TRUE(hopper);
    hopper->SetHopperClass(0, 0);
    hopper->SetFirstProfile(Profile(part, 0));
    hopper->SetSecondProfile(Profile(part, 100));
    hopper->SetFirstPoint(Point(part, {50, 0, 0}), 1);
    hopper->SetSecondPoint(Point(part, {50, 0, 100}), 1);
    ASSERT_EQ(part.Update(), "");
  }

  // A hole of diameter 10 made in the view on its face at the given point, centred on that point drawn in
  // a sketch on the plane through the origin spanned by (h, v).
  QRVIZLPHole_var AddHole(const char* view, const QRVMathPoint& at, const QRVMathPoint& origin,
                          const QRVMathVector& h, const QRVMathVector& v) {
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    const QRVISpecObject_var face =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint({(at - origin) * h, (at - origin) * v});
    sketch->CloseEdition();
    part.Host().Views()->SetCurrentView(view);
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    const QRVIZLPHole_var hole(feature.Get());
    if (!hole) return hole;
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    EXPECT_EQ(hole->AddPoints(points), S_OK);
    EXPECT_EQ(hole->SetSupport(face), S_OK);
    EXPECT_EQ(hole->SetDiameter(10), S_OK);
    return hole;
  }

  SheetPart part{2};
  QRVISmHopper_var hopper;
};

TEST_F(HoleOnTheHalfCylinder, FlatCircleAtTheMiddleCutsTheTopOfTheFoldedWall) {
  const double folded = QRVBodyVolume(*part.Result(QRVFoldedView));
  const double flat = QRVBodyVolume(*part.Result(QRVFlatView));
  const QRVMathBox box = part.Result(QRVFlatView)->GetBoundingBox();
  const double middle = (box.GetLow().GetY() + box.GetHigh().GetY()) / 2;
  // Half way along the unrolled wall from its fixed edge at y = 0.
  EXPECT_NEAR(std::fabs(middle), std::numbers::pi * 50.8 / 2, 1e-3);  // 79.796
  const QRVIZLPHole_var hole = AddHole(QRVFlatView, {52, middle, 50}, {52, 0, 0}, QRVMathJ, QRVMathK);
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");

  QRVBody* flatBody = part.Result(QRVFlatView);
  EXPECT_VOLUME(flatBody, flat - 25 * std::numbers::pi * 2);  // 157.080 less
  // Flat: a cylinder of radius 5 through the sheet, its rims true circles about the drawn centre, each
  // whole on its sheet face.
  double rims = 0;
  for (QRVCell* cell : flatBody->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const auto* circle = dynamic_cast<const QRVCircle*>(edge->GetEdgeCurve()->GetCurve());
    if (!circle || std::fabs(circle->GetRadius() - 5) > 1e-6) continue;
    rims += edge->GetLength();
    EXPECT_NEAR(circle->GetCenter().GetY(), middle, 1e-6);
    EXPECT_NEAR(circle->GetCenter().GetZ(), 50, 1e-6);
    EXPECT_NEAR(std::fabs(circle->GetAxis().GetThirdDirection().GetX()), 1, 1e-9);
  }
  EXPECT_NEAR(rims, 2 * 2 * std::numbers::pi * 5, 1e-6);

  // Folded: the circle of radius 5 on the neutral fibre at 50.8 is the angle 10 / 50.8 across the top of
  // the wall, cut from the whole thickness between 50 and 52.
  QRVBody* foldedBody = part.Result(QRVFoldedView);
  EXPECT_VOLUME(foldedBody, folded - 25 * std::numbers::pi * (52 * 52 - 50 * 50) / (2 * 50.8));  // 157.698
  // Its rims lie on the two skins, across the top of the wall: within the angle 5 / 50.8 of the y axis and
  // 5 of z = 50, with the rim's extreme points on the neutral circle's image.
  double widest = 0, lowest = 100, highest = 0;
  int rimVertices = 0;
  for (QRVCell* cell : foldedBody->GetAllCells(0)) {
    const QRVMathPoint p = static_cast<QRVVertex*>(cell)->GetMathPoint();
    const double radius = std::hypot(p.GetX(), p.GetY());
    if (p.GetZ() <= 1e-6 || p.GetZ() >= 100 - 1e-6) continue;
    ++rimVertices;
    EXPECT_TRUE(std::fabs(radius - 50) < 1e-6 || std::fabs(radius - 52) < 1e-6) << radius;
    widest = std::max(widest, std::fabs(std::atan2(p.GetX(), p.GetY())));
    lowest = std::min(lowest, p.GetZ());
    highest = std::max(highest, p.GetZ());
  }
  EXPECT_GT(rimVertices, 0);
  EXPECT_LE(widest, 5 / 50.8 + 1e-6);
  EXPECT_GE(lowest, 45 - 1e-6);
  EXPECT_LE(highest, 55 + 1e-6);
  ExpectSoundSheet(part, QRVISpecObject_var(hole.Get()));
}

// Drawn in the folded view on the outer skin, the hole is a circle of radius 5 in the plane touching the
// skin at its centre, laid on the skin point by point at the least distance: the point at a across the
// wall goes to the angle atan(a / 52). The skin's hole spans the angles and heights of
//   W = integral over -5 < a < 5 of 2 sqrt(25 - a^2) 52 / (52^2 + a^2) da,
// so the folded wall loses W (52^2 - 50^2) / 2 and the flat wall, unrolled at 50.8, 2 * 50.8 W.
TEST_F(HoleOnTheHalfCylinder, FoldedCircleOnTheOuterSkinUnrollsNarrowerAcrossTheWall) {
  const double folded = QRVBodyVolume(*part.Result(QRVFoldedView));
  const double flat = QRVBodyVolume(*part.Result(QRVFlatView));
  double w = 0;
  constexpr int steps = 200000;
  for (int i = 0; i < steps; ++i) {
    const double a = -5 + 10 * (i + 0.5) / steps;
    w += 2 * std::sqrt(25 - a * a) * 52 / (52 * 52 + a * a) * 10 / steps;
  }
  const QRVIZLPHole_var hole = AddHole(QRVFoldedView, {0, 52, 50}, {0, 52, 0}, QRVMathI, QRVMathK);
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Result(QRVFoldedView), folded - w * (52 * 52 - 50 * 50) / 2);  // 153.704 less
  EXPECT_VOLUME(part.Result(QRVFlatView), flat - 2 * 50.8 * w);                     // 153.102 less
  // Flat, the hole is centred half way along the wall, narrower across it than along it.
  QRVMathBox rim;
  for (QRVCell* cell : part.Result(QRVFlatView)->GetAllCells(1)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    if (p.GetZ() > 1e-6 && p.GetZ() < 100 - 1e-6 && p.GetY() > 1 && p.GetY() < 150)
      rim.AddInBox(cell->GetBoundingBox());
  }
  EXPECT_NEAR((rim.GetLow().GetY() + rim.GetHigh().GetY()) / 2, std::numbers::pi * 50.8 / 2, 1e-3);
  EXPECT_NEAR(rim.GetHigh().GetY() - rim.GetLow().GetY(), 2 * 50.8 * std::atan(5.0 / 52), 1e-3);  // 9.754
  ExpectSoundSheet(part, QRVISpecObject_var(hole.Get()));
}

}  // namespace
