// A surface hopper unrolled about a fixed edge of its own: the quarter cylinder of radius 50 from
// (50, 0, z) to (0, 50, z), 0 <= z <= 100, its normal outwards, fixed along its straight border at x = 50.
// t 2, R 4, K 0.4; the neutral fibre is off, so the surface is the inner skin. Folded, radii 50 to 52:
// (pi / 4)(52^2 - 50^2) 100 = 16022.123. Flat, laid on the plane tangent at the fixed edge, which stays:
// (pi / 2) 50.8 = 79.796 by 100, from 50 to 52 in x, 15959.291.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "HopperWalls.h"
#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSmHopperDiagnosisData.h"
#include "SheetFixtures.h"

namespace {

QRVBody* QuarterCylinder(QRVGeoFactory& factory) {
  Profile arc(factory, {50, 0, 0});
  arc.ArcTo({0, 0, 0}, {0, 50, 0});
  return Sweep(factory, arc.Body(), {0, 0, 0}, {0, 0, 100});
}

// The border of the surface along z at (x, y), as a feature of its own.
QRVISpecObject_var Border(const QRVISpecObject_var& surface, double x, double y) {
  for (QRVCell* cell : QRVIGeometricalElement_var(surface.Get())->GetBodyResult()->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint a = edge->GetPointAt(1), b = edge->GetPointAt(-1);
    if (std::abs(a.GetX() - x) < 1e-6 && std::abs(a.GetY() - y) < 1e-6 && std::abs(b.GetX() - x) < 1e-6 &&
        std::abs(b.GetY() - y) < 1e-6) {
      const QRVIFeaturize_var featurize(QRVBRepDecode(edge, surface.Get()).Get());
      return featurize ? featurize->Featurize(MfSelectingFeatureSupport) : QRVISpecObject_var();
    }
  }
  return {};
}

class FixedEdgesHopper : public testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = NewHopper(part);
    ASSERT_TRUE(hopper);
    surface = SurfaceDatum(part, QuarterCylinder(*part.Host().Factory()));
    ASSERT_EQ(hopper->SetSurface(surface), S_OK);
    ASSERT_EQ(hopper->SetSurfacicHopperType(2), S_OK);
    ASSERT_EQ(hopper->SetNeutralFiber(0), S_OK);
    const QRVISpecObject_var fixed = Border(surface, 50, 0);
    ASSERT_TRUE(fixed);
    ASSERT_EQ(hopper->AddFixedEdge(fixed), S_OK);
  }
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(hopper.Get()); }

  SheetPart part{2};
  QRVISmHopper_var hopper;
  QRVISpecObject_var surface;
};

// From release-20 level 263 the plane comes from the unfold data at the fixed edge, below it from a planar
// skin made there: the same plane either way.
class FixedEdgesAtLevel : public FixedEdgesHopper, public testing::WithParamInterface<short> {};

TEST_P(FixedEdgesAtLevel, TheWallIsUnrolledOnThePlaneTangentAtItsFixedEdge) {
  if (GetParam() > 0) StoreAtLevel(Feature(), GetParam());
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, std::numbers::pi / 4 * (52 * 52 - 50 * 50) * 100);
  EXPECT_VOLUME(flat, std::numbers::pi / 2 * 50.8 * 100 * 2);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 50, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 52, 1e-3);
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-3) << "the fixed edge stays where it is";
  EXPECT_NEAR(box.GetHigh().GetY(), std::numbers::pi / 2 * 50.8, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 100, 1e-3);
  ExpectSoundSheet(part, Feature());
}

INSTANTIATE_TEST_SUITE_P(Levels, FixedEdgesAtLevel, testing::Values(short{0}, short{262}),
                         [](const auto& info) { return info.param ? "Below263" : "Newest"; });

// The fixed edge moved to the other straight border lays the wall down on the plane y = 50 instead.
TEST_F(FixedEdgesHopper, AnotherFixedEdgeLaysTheWallDownThere) {
  ASSERT_EQ(hopper->RemoveFixedEdge(1), S_OK);
  ASSERT_EQ(hopper->AddFixedEdge(Border(surface, 0, 50)), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, std::numbers::pi / 2 * 50.8 * 100 * 2);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetY(), 50, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY(), 52, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), std::numbers::pi / 2 * 50.8, 1e-3);
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-3);
}

// In the build diagnosis mode the flat build leaves the plane it laid the skin on; otherwise nothing.
TEST_F(FixedEdgesHopper, TheDiagnosisModeKeepsTheTargetPlaneOfTheSkin) {
  const QRVIJWDBuildDiagnosis_var diagnosis(hopper.Get());
  ASSERT_TRUE(diagnosis);
  const bool was = IsDiagnosisModeOn();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    SetDiagnosisModeOn(on);
    diagnosis->ClearDiagnosisData();
    // The same edge given again, so that the hopper is built again.
    ASSERT_EQ(hopper->RemoveFixedEdge(1), S_OK);
    ASSERT_EQ(hopper->AddFixedEdge(Border(surface, 50, 0)), S_OK);
    EXPECT_EQ(part.Host().Update(), "");
    QRVGmoBuildDiagnosisData* data = nullptr;
    ASSERT_EQ(diagnosis->GetDiagnosisData(data), S_OK);
    if (!on) {
      EXPECT_FALSE(data);
      continue;
    }
    auto* record = dynamic_cast<QRVSmHopperDiagnosisData*>(data);
    ASSERT_TRUE(record);
    QRVMathPlane plane;
    record->GetTargetPlane(plane);
    EXPECT_NEAR(std::abs(plane.GetNormal().GetX()), 1, 1e-9);
    EXPECT_NEAR(plane.DistanceTo({50, 10, 30}), 0, 1e-9) << "the skin's plane, x = 50";
    QRVBody_var body;
    record->GetBodyToUnfold(body);
    EXPECT_FALSE(body) << "unfolded from its own folded shape";
  }
  SetDiagnosisModeOn(was);
}

}  // namespace
