// Two bending flanges turned up by a quarter turn on the edges x = 0 and y = 0 of a plate, legs 30, their
// ends at (0, 0) closed against each other. The mitre, where the two skins moved across the sheet meet, is
// carried on past the top of the bends, up the line where the legs' inner skins meet, and then projected
// onto each wall's skin. On the bend, the part of that line beyond the bend projects within the resolution
// of one point of the bend's top edge: such an image is no edge. Kept, its two ends were one vertex, the
// cut could not be made, and the corner fell back to the cut along the plate's border, which leaves the
// first wall's reach past the corner whole and the second wall with none.
//
// The values are those of a generated part, at which the direction of the line carried on leaves the end
// of the reach by a few millionths over the plate's diagonal. Made so or reached by an edit, the corner is
// closed on the mitre.
#include <gtest/gtest.h>

#include <string>

#include "BendingFlange.h"
#include "CornerWalls.h"
#include "QRVSheetPart.h"

namespace {

constexpr double K = 0.4, Leg = 30;
constexpr double Length = 129.0170753719847, Width = 217.05881789269554;
constexpr ClosedCornerWalls Walls = {Length, Width, Leg, Leg, K};

class ClosedCornerWireUpTheLeg : public testing::TestWithParam<CornerEdit> {};

TEST_P(ClosedCornerWireUpTheLeg, ClosesTheCornerOnTheMitre) {
  const CornerEdit& c = GetParam();
  SheetPart part = Plate({Length, Width, c.t});
  part.WithRadius(c.r).WithOwnKFactor(K);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = {0, 0, 0};
  ASSERT_TRUE(
      AddBendingFlange(part, {.edge = {0, Width / 2, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(
      AddBendingFlange(part, {.edge = {Length / 2, 0, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  double t = c.t, r = c.r;
  if (c.newT > 0) part.WithThickness(t = c.newT).WithRadius(r = c.newR);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), Walls.Folded(t, r));
  EXPECT_VOLUME(part.Flat(), Walls.Flat(t, r));
}

INSTANTIATE_TEST_SUITE_P(GeneratedValues, ClosedCornerWireUpTheLeg,
                         testing::Values(CornerEdit{"Made", 0.70911703339630205, 4.9155310674266737, 0, 0},
                                         CornerEdit{"ReachedByAnEdit", 4.7085339440127409, 8.7010831083067455,
                                                    0.70911703339630205, 4.9155310674266737}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
