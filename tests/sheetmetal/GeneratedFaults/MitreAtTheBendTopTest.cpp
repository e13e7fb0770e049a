// Two bending flanges turned up by a quarter turn on the edges x = 0 and y = 0 of a plate, closed against
// each other at the origin, the first of leg 9.99 on x = 0, the second of leg 25.2 on y = 0. With these
// lengths, thickness and radius the mitre of the second meets the top of the first's outer bend so near
// the end of the border between that bend and its leg that the cut leaves a closed edge there, shorter
// than the resolution. It cuts nothing: the wall is laid on the sheet without it, and the corner builds
// with the volumes of its walls.
#include <gtest/gtest.h>

#include <cmath>

#include "BendingFlange.h"
#include "QRVSheetPart.h"

namespace {

using Kind = QRVISmBendExtremity::Type;
constexpr double Pi = 3.14159265358979323846;

TEST(MitreAtTheBendTop, AClosedEdgeShorterThanTheResolutionLeftByTheCutIsNoEdgeOfTheWall) {
  constexpr double L = 159.93108951975958, W = 138.78051378134143;
  constexpr double t = 2.1223940396830434, r = 4.322900018314968, k = 0.40578733151995261;
  constexpr double first = 9.9917388701341032, second = 25.212502903642122;
  SheetPart part = Plate({L, W, t});
  part.WithRadius(r).WithOwnKFactor(k);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = {0, 0, 0};
  ASSERT_TRUE(
      AddBendingFlange(part, {.edge = {0, W / 2, 0}, .leg = first, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(
      AddBendingFlange(part, {.edge = {L / 2, 0, 0}, .leg = second, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);

  // Each wall runs along its edge, and past the corner by R: of that prolongation its bend's part inside
  // the mitre, and its leg, R by t by the leg.
  const double section = ((r + t) * (r + t) - r * r) / 2, rho = r + k * t;
  const double folded = L * W * t + Pi / 2 * section * (L + W) + t * (first * W + second * L) +
                        2 * r * section + r * t * (first + second);
  const double flat = L * W * t + t * (W * (rho * Pi / 2 + first) + L * (rho * Pi / 2 + second)) +
                      2 * t * r * rho + r * t * (first + second);
  EXPECT_VOLUME(part.Folded(), folded);
  EXPECT_VOLUME(part.Flat(), flat);
}

}  // namespace
