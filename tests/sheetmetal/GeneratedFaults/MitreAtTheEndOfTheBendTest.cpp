// Two bending flanges turned up by a quarter turn on the edges of a plate that meet at one corner, closed
// against each other there. The mitre of a closed corner ends where the bend of each wall meets its leg
// and its end: on the bend's skin it passes through that corner of the face while it touches the face's
// end, along which it runs parallel there. Cut at the touch, whose place along the curve is loose by far
// more than the resolution, the wall fell short of its leg's corner by a gap bridged by tolerance: the
// volume was short by the gap times the distance from the origin, and a later cut across the corner
// found a wire that stopped inside a face. On the outer skin of a bend of radius far below the
// thickness the mitre lies within the resolution of the end over a length, where a cut at the touch
// left a sliver of the end that no side face could join. Cut at the vertex, each wall keeps of its
// prolongation by R what lies inside the mitre, at large thickness and radius as at small.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "BendingFlange.h"
#include "QRVSheetPart.h"

namespace {

using Kind = QRVISmBendExtremity::Type;
constexpr double Pi = 3.14159265358979323846;

struct MitreCase {
  const char* name;
  double length, width, t, r, k;
  bool atOrigin;      // the corner (0, 0), else (length, width)
  bool yFirst;        // the flange on the edge along y made first
  double legX, legY;  // of the flanges on the edges along x and along y
};

// The plate, the two walls along their edges, and what the closed corner adds to each: of the bend's
// prolongation by R, R sin psi past the corner at the angle psi, and its leg's R t L.
double Folded(const MitreCase& c) {
  const double section = ((c.r + c.t) * (c.r + c.t) - c.r * c.r) / 2;
  return c.length * c.width * c.t + Pi / 2 * section * (c.length + c.width) +
         (c.legX * c.length + c.legY * c.width) * c.t + 2 * c.r * section + c.r * c.t * (c.legX + c.legY);
}
double Flat(const MitreCase& c) {
  const double rho = c.r + c.k * c.t;
  return c.length * c.width * c.t +
         (rho * Pi / 2 * (c.length + c.width) + c.legX * c.length + c.legY * c.width) * c.t +
         2 * c.t * c.r * rho + c.r * c.t * (c.legX + c.legY);
}

class MitreAtTheEndOfTheBend : public testing::TestWithParam<MitreCase> {};

TEST_P(MitreAtTheEndOfTheBend, EndsAtTheCornerOfTheLeg) {
  const MitreCase& c = GetParam();
  SheetPart part = Plate({c.length, c.width, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  const double x = c.atOrigin ? 0 : c.length, y = c.atOrigin ? 0 : c.width;
  const QRVMathPoint corner = {x, y, 0};
  const BendingFlangeSpec alongX = {
      .edge = {c.length / 2, y, 0}, .leg = c.legX, .ends = {{corner, Kind::Closed}}};
  const BendingFlangeSpec alongY = {
      .edge = {x, c.width / 2, 0}, .leg = c.legY, .ends = {{corner, Kind::Closed}}};
  for (const BendingFlangeSpec& spec : c.yFirst ? std::array{alongY, alongX} : std::array{alongX, alongY}) {
    ASSERT_TRUE(AddBendingFlange(part, spec));
    ASSERT_EQ(part.Update(), "");
  }
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), Folded(c));
  EXPECT_VOLUME(part.Flat(), Flat(c));
}

INSTANTIATE_TEST_SUITE_P(Corners, MitreAtTheEndOfTheBend,
                         testing::Values(MitreCase{"FarFromTheOrigin", 220.852, 132.092, 1.80867, 0.547468,
                                                   0.274242, false, false, 14.6444, 32.4649},
                                         MitreCase{"ThickAndWide", 140.303, 216.991, 5.76607, 8.52179, 0.4,
                                                   true, true, 27.12, 39.19},
                                         MitreCase{"RadiusFarBelowTheThickness", 141.853, 185.871, 6, 0.5,
                                                   0.499865, false, false, 38.0236, 11.8191}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
