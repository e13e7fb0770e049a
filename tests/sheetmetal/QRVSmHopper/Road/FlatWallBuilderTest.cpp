// The flat wall builder run on its own after the folded view: which sheet face the skin is, and so where
// the neutral fibre lies, is read from the thick faces the folded result made of each skin face.
#include <gtest/gtest.h>

#include <numbers>

#include "HalfCylinderHopper.h"
#include "QRVDatums.h"
#include "QRVIMfViewManager.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVSmHopperExtFP.h"

namespace {

class FlatWallBuilder : public ::testing::TestWithParam<int> {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = CreateHalfCylinderHopper(part);
    ASSERT_TRUE(hopper);
    // Type 1 thickens the wall towards its axis: the skin is then the outer sheet face.
    hopper->SetHopperType(GetParam());
    part.Update();
    container = QRVISpecObject_var(hopper.Get())->GetFeatContainer();
  }
  // The flat skin's length across the wall, or a negative figure when no flat skin was made.
  double FlatLength() {
    QRVSmHopperExtFP builder(container, hopper.Get(), nullptr);
    if (FAILED(builder.Initialize()) || FAILED(builder.BuildShape()) || !builder.GetShapeBody()) return -1;
    const QRVMathBox box = builder.GetShapeBody()->GetBoundingBox();
    return box.GetHigh().GetY() - box.GetLow().GetY();
  }

  SheetPart part{2};
  QRVISmHopper_var hopper;
  QRVIContainer_var container;
};

TEST_P(FlatWallBuilder, UnrollsAtTheNeutralRadiusAndFailsWithoutTheFoldedSheetFaces) {
  // Inner skin at radius 50: 50 + 0.4 t; outer skin at radius 50: 50 - 0.6 t.
  const double neutral = GetParam() == 1 ? 48.8 : 50.8;
  EXPECT_NEAR(FlatLength(), std::numbers::pi * neutral, 1e-3);  // 159.593 or 153.310

  // Without the names of the folded result the skin face's sheet faces are unknown.
  void* out = nullptr;
  ASSERT_EQ(QRVIZLPBaseComponent_var(hopper.Get())->GetResult(QRVISpecObject::ClassId(), &out, QRVFoldedView),
            S_OK);
  QRVISpecObject_var result;
  result.Adopt(static_cast<QRVISpecObject*>(out));
  QRVMfDeleteScope(container.Get(), result.Get());
  ASSERT_EQ(QRVMfGNServices::GetScope(result.Get()), nullptr);
  EXPECT_LT(FlatLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(SkinSide, FlatWallBuilder, ::testing::Values(0, 1));

}  // namespace
