// A corner relief whose support is a wall closed at its other corner. A plate 100 x 60 x 2 with bends of
// inner radius 4 and the standard K: bending flanges F1 on the edge y = 0 and F2 on the edge x = 100, both
// closed at (100, 0), and a plain flange F3 on the edge x = 0, each of leg 30 turned up. A wall closed at
// a corner reaches past its guide there, so its flat pattern is the folded wall developed at the neutral
// fibre; its bend must still be read as a bend in the flat pattern, with its plane, tangent lines and axis,
// for a relief at the open corner (0, 0) between F1 and F3 to find its plane and its centre.
//
// In the flat pattern F1 lies below y = 0 and F3 left of x = 0, each bend zone B = (R + K t) pi / 2 wide,
// the quadrant x < 0, y < 0 empty; a strip of a zone weighs f = (R + t / 2) / (R + K t) times as much
// folded as flat. What the relief removes is measured against the part just before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "BendingFlange.h"
#include "QRVICkeParm.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double T = 2, R = 4, Leg = 30;
using Kind = QRVISmBendExtremity::Type;

const double K = std::log10(std::min(100.0, 20 * R / T)) / 4;
const double Zone = (R + K * T) * Pi / 2;
const double F = (R + T / 2) / (R + K * T);

// The areas of a circle of radius rho about (-a, -a) that lie on the wall (x > 0, y > 0), on each zone
// and on each leg: the leg's share is the wall's.
struct Shares {
  double wall, zone, leg;
};
Shares AtTheCrossing(double rho, double a) {
  const double h = std::sqrt(rho * rho - a * a);
  const double wall = rho * rho * (Pi / 4 - std::asin(a / rho)) - a * (h - a);
  const double zone = a * h + rho * rho * std::asin(a / rho) - 2 * a * a;
  return {wall, zone, wall};
}
// A circle of radius rho within the zones about the wall's corner: a quarter on the wall, one on each zone.
Shares AtTheCorner(double rho) { return {Pi * rho * rho / 4, Pi * rho * rho / 4, 0}; }

struct Case {
  const char* name;
  bool onTheCorner;  // the centre given at (0, 0), else found where the bend axes cross
  double rho;
  Shares shares;
};

class ReliefOnAClosedWall : public testing::TestWithParam<Case> {
 protected:
  SheetPart part = Plate({100, 60, T});
  QRVISpecObject_var f1, f3;

  void SetUp() override {
    part.WithRadius(R);
    ASSERT_EQ(part.Update(), "");
    const QRVMathPoint corner = {100, 0, 0};
    f1 = AddBendingFlange(part, {.edge = {50, 0, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}});
    ASSERT_EQ(part.Update(), "");
    AddBendingFlange(part, {.edge = {100, 30, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}});
    ASSERT_EQ(part.Update(), "");
    f3 = part.Flange({.edge = {0, 30, 0}, .leg = Leg});
    ASSERT_TRUE(f1 && f3);
    ASSERT_EQ(part.Update(), "");
  }

  // A circle relief of the radius on F1 and F3, centred at the wall's corner or where their axes cross.
  void AddRelief(bool onTheCorner, double rho) {
    const QRVISmCornerRelief_var relief(
        QRVIZLP_Factory_var(part.Host().Container())->CreateCornerRelief(part.Host().Part()).Get());
    ASSERT_TRUE(relief);
    ASSERT_EQ(relief->AddSupport(f1), S_OK);
    ASSERT_EQ(relief->AddSupport(f3), S_OK);
    QRVISpecObject_var profile;
    ASSERT_EQ(relief->GetReliefProfile(profile), S_OK);
    const QRVISmReliefProfile_Predefined_var circle(profile.Get());
    ASSERT_TRUE(circle);
    QRVListValQRVISpecObject_var supports;
    supports.Append(f1);
    supports.Append(f3);
    ASSERT_EQ(circle->SetSupports(supports), S_OK);
    if (onTheCorner) {
      const QRVISketch_var sketch =
          QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
      sketch->OpenEdition();
      QRVI2DWFFactory_var(sketch.Get())->CreatePoint({0, 0});
      sketch->CloseEdition();
      QRVListValQRVISpecObject_var positions;
      positions.Append(QRVISpecObject_var(sketch.Get()));
      ASSERT_EQ(circle->SetPositionsSpecs(positions), S_OK);
      circle->SetPositionMode(1);
    }
    QRVListValQRVISpecObject_var dimensions;
    ASSERT_EQ(circle->GetDimensions(dimensions), S_OK);
    ASSERT_EQ(dimensions.Size(), 1);
    const QRVIParmAsStored_var radius(dimensions[1].Get());
    ASSERT_TRUE(radius);
    radius->ValuateStored(rho);
    ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
  }
};

TEST_P(ReliefOnAClosedWall, FindsTheBendOfTheClosedWallAndCutsBothViews) {
  const Case c = GetParam();
  const double flat = QRVBodyVolume(*part.Flat()), folded = QRVBodyVolume(*part.Folded());
  AddRelief(c.onTheCorner, c.rho);
  if (HasFatalFailure()) return;
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const Shares s = c.shares;
  EXPECT_NEAR(flat - QRVBodyVolume(*part.Flat()), T * (s.wall + 2 * s.zone + 2 * s.leg), 1e-6 * flat);
  EXPECT_NEAR(folded - QRVBodyVolume(*part.Folded()), T * (s.wall + 2 * F * s.zone + 2 * s.leg),
              1e-6 * folded);
}

// The crossing lies half a zone, about 3.77, from each edge; the default radius t + R reaches the legs.
INSTANTIATE_TEST_SUITE_P(Circles, ReliefOnAClosedWall,
                         testing::Values(Case{"OnTheCorner", true, 5, AtTheCorner(5)},
                                         Case{"WhereTheAxesCross", false, T + R,
                                              AtTheCrossing(T + R, Zone / 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
