// Two bending flanges turned up by a quarter turn on the edges x = 0 and y = 0 of a plate, their ends at
// (0, 0) closed against each other. The first made reaches past the corner by R. Folded, the mitre cuts
// its bend from the corner to where the bend meets the leg at the end of that reach, and comes there
// tangent to the end. Laid flat, the mitre runs within the resolution of the end's side for a stretch
// before it reaches it; it must still end where the end meets the border between the bend zone and the
// leg, so that no piece of the end's side face is left in the zone: the folded part has no such face.
//
// The values are those of generated parts reached by an edit of the thickness and the radius. At the first,
// the kernel's crossings of the mitre with the end's side include the point where the stretch begins; at
// the second, the side of the leg, straight on past the end of the zone, is met by the stretch end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BendingFlange.h"
#include "CornerWalls.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSheetPart.h"

namespace {

constexpr double Resolution = 0.001;

struct MitreCase {
  const char* name;
  double length, width, k;
  bool firstOnX;  // the flange on x = 0 made first, else the one on y = 0
  double firstLeg, secondLeg;
  double t, r;        // when the flanges are made
  double newT, newR;  // after the edit

  ClosedCornerWalls Walls() const {
    return {length, width, firstOnX ? firstLeg : secondLeg, firstOnX ? secondLeg : firstLeg, k};
  }
};

class ClosedCornerMitreEnd : public testing::TestWithParam<MitreCase> {};

TEST_P(ClosedCornerMitreEnd, LeavesNoPieceOfTheEndInTheZoneFlat) {
  const MitreCase& c = GetParam();
  SheetPart part = Plate({c.length, c.width, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = {0, 0, 0};
  const QRVMathPoint onX = {0, c.width / 2, 0}, onY = {c.length / 2, 0, 0};
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = c.firstOnX ? onX : onY, .leg = c.firstLeg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = c.firstOnX ? onY : onX, .leg = c.secondLeg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  part.WithThickness(c.newT).WithRadius(c.newR);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), c.Walls().Folded(c.newT, c.newR));
  EXPECT_VOLUME(part.Flat(), c.Walls().Flat(c.newT, c.newR));

  // Flat, the first wall's reach ends on the line y = -R (x = -R when it stands on y = 0), across its bend
  // zone from the corner to -B and along its leg beyond.
  const double zone = (c.newR + c.k * c.newT) * Pi / 2;
  const auto across = [&](const QRVMathPoint& p) { return c.firstOnX ? p.GetY() : p.GetX(); };
  const auto along = [&](const QRVMathPoint& p) { return c.firstOnX ? p.GetX() : p.GetY(); };
  for (QRVCell* cell : part.Flat()->GetAllCells(2)) {
    bool onTheEnd = true;
    for (QRVCell* vertex : cell->GetAllCells(0))
      onTheEnd = onTheEnd && std::fabs(across(vertex->GetOwnPoint()) + c.newR) <= Resolution;
    const double at = along(static_cast<QRVFace*>(cell)->GetOwnPoint());
    EXPECT_FALSE(onTheEnd && at > -zone && at < 0) << "a piece of the end's side in the zone at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedValues, ClosedCornerMitreEnd,
    testing::Values(MitreCase{"CrossingWhereTheStretchBegins", 210.23125276868939, 176.71327355224054,
                              0.33642244387244474, true, 35.823196280904185, 3.3316910953000449,
                              5.232581817389339, 8.2773534175562542, 5.4959380083663039, 6.9776612010371952},
                    MitreCase{"LegSideMetEndToEnd", 161.82054966493055, 186.40219248567192,
                              0.47394448064877642, false, 38.796978361871638, 3.0453183098875085,
                              2.6999143524437637, 9.6469805926013983, 3.154481317979791, 2.8766401964697108}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
