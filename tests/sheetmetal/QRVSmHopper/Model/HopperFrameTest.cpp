// The opening frame that the hopper gives at its first point, on two half circles of radius 50 on z = 0
// and z = 100 opened at (50, 0, 0) and (50, 0, 100): the wall starts along +y, its side normal is +x, and
// the two orientation parameters reverse them.
#include <gtest/gtest.h>

#include "QRVDatums.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"

namespace {

// Builds a canonical hopper between two half circles and checks the frame read at its first point.
// SetUp gives a test a complete hopper, so the test changes just the settings it is about before
// it calls a getter. The getters return a plain vector and an oriented one, and the reversing
// parameters act on the oriented one alone.
class HopperFrame : public testing::Test {
 public:
  SheetPart part{2};
  QRVISmHopper_var hopper;

  void SetUp() override {
    hopper = QRVISmHopper_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
    ASSERT_TRUE(hopper);
    hopper->SetHopperClass(HopperValues::CanonicalClass, 0);
    hopper->SetFirstProfile(HalfCircle(0));
    hopper->SetSecondProfile(HalfCircle(100));
    // The 1 makes the point a child of the hopper, so that its life is tied to the hopper's.
    hopper->SetFirstPoint(Point({50, 0, 0}), 1);
    hopper->SetSecondPoint(Point({50, 0, 100}), 1);
  }

  QRVISpecObject_var HalfCircle(double height) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
    // The middle argument is the start direction, not a point on the arc: a curve through (0, 1)
    // would not be a half circle of radius 50.
    QRVI2DWFFactory_var(sketch.Get())->CreateArc({50, 0}, {0, 1}, {-50, 0});
    QRVISpecObject_var spec(sketch.Get());
    spec->Update();
    return spec;
  }
  QRVISpecObject_var Point(const QRVMathPoint& at) const {
    QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(at);
    point->Update();
    return point;
  }
};

// Compares by the length of the difference, so one tolerance covers the three components.
void ExpectVector(const QRVMathVector& actual, const QRVMathVector& expected) {
  EXPECT_LT((actual - expected).Norm(), 1e-9) << actual[0] << " " << actual[1] << " " << actual[2];
}

TEST_F(HopperFrame, TheWallStartsAlongTheProfileWithItsSideNormalOutwards) {
  const QRVMathVector plusX{1, 0, 0}, plusY{0, 1, 0};
  for (const int reversed : {0, 1}) {
    SCOPED_TRACE(reversed);
    // Both parameters are reversed together, so a failure here does not tell which of them drives
    // which vector.
    hopper->SetHopperType(reversed);
    hopper->SetFixedSideType(reversed);
    QRVMathPoint origin;
    QRVMathVector normal, orientedNormal, tangent, orientedTangent;
    ASSERT_EQ(hopper->GetNormalAtFirstPoint(origin, normal, orientedNormal), S_OK);
    EXPECT_LT(origin.DistanceTo({50, 0, 0}), 1e-9);
    ExpectVector(normal, plusX);
    ExpectVector(orientedNormal, reversed ? -plusX : plusX);
    // Cleared so that the next distance check proves that the tangent getter fills the origin
    // itself.
    origin = {};
    ASSERT_EQ(hopper->GetTangentAtFirstPoint(origin, tangent, orientedTangent), S_OK);
    EXPECT_LT(origin.DistanceTo({50, 0, 0}), 1e-9);
    ExpectVector(tangent, plusY);
    ExpectVector(orientedTangent, reversed ? -plusY : plusY);
  }
}

TEST_F(HopperFrame, AMissingPointGivesNoFrame) {
  // The first point stays set, yet the call fails: the frame at the first point needs the second
  // one as well.
  hopper->SetSecondPoint(nullptr, 0);
  QRVMathPoint origin;
  QRVMathVector normal, orientedNormal;
  EXPECT_EQ(hopper->GetNormalAtFirstPoint(origin, normal, orientedNormal), E_FAIL);
  EXPECT_TRUE(normal.IsNull());
}

}  // namespace
