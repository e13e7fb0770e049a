// Corners of the bracket's leg (a wall 100 x 50 x 2 with a flange of leg 30 on x = 100, bend radius 4)
// whose arc or cut reaches past the leg's wall into the bend.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "../Chamfer/ChamferFixture.h"
#include "../Slave/RoundedCorners.h"
#include "QRVTopologyChecks.h"

namespace {

SheetPart Bracket() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.leg = 30}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

}  // namespace

// The arc of R 35 runs 30 up the leg's side and on round the bend, where it meets the side tangentially:
// in the developed skin (the outer skin, radius 6) the corner loses 35^2 (1 - pi / 4), of which the part
// past the leg's side, m = 5 deep, lies on the bend. Through the thickness that part takes (6^2 - 4^2) / 2
// per unit of angle where the skin has 6, and in the flat pattern the bend zone is the neutral fibre's,
// rho = R + K t in place of 6. Carried flat, the arc touches the side in the bend zone; it is cut there
// whole, not stopped short of the touch.
TEST(AcrossBend, ARoundedCornerPastTheLegsSideRunsOnRoundTheBendInBothViews) {
  SheetPart part = Bracket();
  const QRVISmCorner_var corner = RoundCorners(part, QRVFoldedView, {{105, 0, 36}});
  ASSERT_TRUE(corner);
  ASSERT_EQ(corner->SetRadius(35), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  constexpr double radius = 35, m = 5, skin = 6, t = 2;
  const double onBend =
      radius * m - (m / 2 * std::sqrt(radius * radius - m * m) + radius * radius / 2 * std::asin(m / radius));
  const double rho = 4 + std::log10(20 * 4 / t) / 4 * t;
  const double onLeg = CornerVolume(radius) - t * onBend;
  EXPECT_VOLUME(part.Folded(), 13785.398 - onLeg - onBend * (skin * skin - 16) / 2 / skin);
  EXPECT_VOLUME(part.Flat(), 13754.144 - onLeg - onBend * t * rho / skin);
  // Back within the leg's side the corner is built in both views.
  ASSERT_EQ(corner->SetRadius(10), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 13785.398 - CornerVolume(10));
  EXPECT_VOLUME(part.Flat(), 13754.144 - CornerVolume(10));
}

// The cut runs straight on the leg's outer skin developed (the wall, the bend of radius 6, the plate
// beyond): from 6 along the leg's free edge to 40 along the side, which is 30 on the wall, 3 pi on the bend
// and the rest on the plate. The trim by thickness cuts normal to the skin: on the wall and the plate it
// takes the skin's area times t, on the bend (R6^2 - R4^2) / 2 per unit of angle, (36 - 16) / 12 per unit
// of outer area. The flat pattern has the bend (R + K t) pi / 2 long instead of 3 pi: its cut area on the
// bend shrinks by (R + K t) / (R + t), and the flat loses its whole cut area times t.
TEST(AcrossBend, AChamferWhoseSecondLengthReachesPastTheBendCutsStraightOnTheDevelopedSkin) {
  SheetPart part = Bracket();
  chamfer_test::AddChamfer(part, {.edges = {{105, 0, 36}}, .type = 0, .first = 6, .second = 40});
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_EQ(part.Folded()->GetDomainCount(), 1);
  EXPECT_EQ(part.Flat()->GetDomainCount(), 1);

  // The width of the cut at u along the side from the corner is 6 (1 - u / 40).
  const auto area = [](double a, double b) { return 6 * ((b - a) - (b * b - a * a) / 80); };
  const double bendEnd = 30 + 3 * std::numbers::pi;
  const double wall = area(0, 30), bend = area(30, bendEnd), plate = area(bendEnd, 40);
  const double shrink = (4 + 0.400515 * 2) / 6;
  EXPECT_VOLUME(part.Folded(), 13785.398 - 2 * (wall + plate) - (36.0 - 16.0) / 12 * bend);
  EXPECT_VOLUME(part.Flat(), 13754.144 - 2 * (wall + shrink * bend + plate));
}
