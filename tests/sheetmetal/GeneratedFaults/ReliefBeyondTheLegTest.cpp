// A multi corner relief large enough to run over a leg of its corner onto the bend of a flange standing
// on that leg. Defined on the folded part, the relief is laid on a locally unfolded copy of the corner,
// and that further bend, which is none of the corner's, must unroll by the flat length the sheet gave it:
// the relief then removes from the flat pattern the three quarters of its disc that lie on the sheet, and
// the same from the folded part as a relief defined on the flat pattern, whose wire the maps carry.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double L = 120, W = 80, T = 2, K = 0.4;

// A flange of the given leg and turn (degrees) on the edge nearest the point.
void AddFlange(SheetPart& part, const QRVMathPoint& edge, double leg, double turn, int side) {
  const QRVISpecObject_var guide = part.EdgeAt(edge);
  ASSERT_TRUE(guide);
  const QRVISmPredefinedFlange_var flange(
      QRVIZLP_Factory_var(part.Host().Container())->CreatePredefinedFlange(part.Host().Part()).Get());
  ASSERT_TRUE(flange);
  flange->SetType(2);
  flange->AddGuide(guide);
  flange->SetLengthType(0);
  flange->SetLength(leg);
  flange->SetAngleType(1);
  flange->SetAngle(turn);
  flange->SetOrientation(side);
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->CreatePredefinedProfile(profile, edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
}

// The wall with a flange bent down on its edge y = 0, and one bent up on its edge x = 0 (leg 6, 50
// degrees) that carries a second flange on its tip (leg 8.5, 54 degrees).
SheetPart ChainedCorner(double radius) {
  SheetPart part = Plate({L, W, T});
  part.WithRadius(radius).WithOwnKFactor(K);
  EXPECT_EQ(part.Update(), "");
  AddFlange(part, {L / 2, 0, 0}, 30, 60, -1);
  AddFlange(part, {0, W / 2, 0}, 6, 50, 1);
  // The tip of the first leg's bottom skin, about an axis R + t above it.
  const double a = 50 * Pi / 180, swing = radius + T;
  AddFlange(part,
            {-(swing * std::sin(a) + 6 * std::cos(a)), W / 2, swing - swing * std::cos(a) + 6 * std::sin(a)},
            8.5, 54, 1);
  return part;
}

// A circle of its own radius about the wall's corner (0, 0), defined in the view.
void AddRelief(SheetPart& part, const char* view, double rho) {
  part.Host().Views()->SetCurrentView(view);
  QRVSmMultiCornerReliefFactory factory(part.Last(), QRVIContainer_var(part.Host().Container()));
  QRVISpecObject_var made;
  const HRESULT created = factory.CreateMultiCornerRelief(made);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(created, S_OK);
  ASSERT_EQ(factory.InsertionFeature(QRVIContainer_var(part.Host().Container()), made), S_OK);
  factory.SetActivityBidouille(made);
  const QRVISmMultiCornerRelief_var relief(made.Get());
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(relief->GetNbCorners(), 1) << "the corner of the two flanges of the wall";
  relief->ModifyProfileType(2);
  relief->ValuateDimension(rho);
  QRVISpecObject_var corner = QRVIJWDFactory_var(part.Host().Container())->CreatePoint({0, 0, 0});
  ASSERT_TRUE(corner);
  corner->Update();
  relief->SetCornerCenter(1, corner);
  ASSERT_EQ(part.Update(), "");
}

struct Volumes {
  double flat = 0, folded = 0;
};

Volumes Measure(const SheetPart& part) {
  return {QRVBodyVolume(*part.Flat()), QRVBodyVolume(*part.Folded())};
}

struct Case {
  const char* name;
  double radius;  // when the relief is made
  double edited;  // the part's radius afterwards, none when zero
  double rho;     // the relief's circle
};

class ReliefBeyondTheLeg : public testing::TestWithParam<Case> {};

TEST_P(ReliefBeyondTheLeg, UnrollsTheFurtherBendAsTheSheetLaidItFlat) {
  const Case c = GetParam();
  Volumes views[2];
  const char* defined[2] = {QRVFoldedView, QRVFlatView};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(defined[i]);
    SheetPart part = ChainedCorner(c.radius);
    if (testing::Test::HasFatalFailure()) return;
    if (c.edited > 0) {
      // The flanges before the relief, at the radius they end with.
      part.WithRadius(c.edited);
      ASSERT_EQ(part.Update(), "");
    }
    const Volumes before = Measure(part);
    if (c.edited > 0) {
      part.WithRadius(c.radius);
      ASSERT_EQ(part.Update(), "");
    }
    AddRelief(part, defined[i], c.rho);
    if (testing::Test::HasFatalFailure()) return;
    if (c.edited > 0) {
      part.WithRadius(c.edited);
      ASSERT_EQ(part.Update(), "");
    }
    ExpectSoundSheet(part);
    views[i] = Measure(part);
    // The quarter of the disc beyond both bends lies in the empty corner.
    EXPECT_NEAR(before.flat - views[i].flat, T * 0.75 * Pi * c.rho * c.rho, 1e-6 * before.flat);
  }
  EXPECT_NEAR(views[0].folded, views[1].folded, 1e-6 * views[1].folded)
      << "defined folded, the relief removes what the one defined flat does";
  EXPECT_NEAR(views[0].flat, views[1].flat, 1e-6 * views[1].flat);
}

// The first leg's flat end lies about 6.3 from the wall at radius 1: a circle of 10 runs over the whole
// second zone onto the second leg. Made at radius 5, when it ends on the first leg, it reaches the
// second zone only once the radius is edited down.
INSTANTIATE_TEST_SUITE_P(Corners, ReliefBeyondTheLeg,
                         testing::Values(Case{"OntoTheSecondLeg", 1, 0, 10},
                                         Case{"AfterARadiusEdit", 5, 1.2, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
