// A bending flange that closes two corners in one cut: on a plate 100 x 60 with bends of inner radius 4
// and legs of 30, flanges on the edges y = 0 and y = 60, each closed at its end x = 0, then a flange on the
// edge x = 0 closed at both its ends against them. Its skin is cut at (0, 0) and at (0, 60) by two closed
// cut faces in a row; each corner must be cut once, by its own face.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "BendingFlange.h"
#include "QRVBody.h"
#include "QRVSheetPart.h"
#include "QRVVertex.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double R = 4;
constexpr double Leg = 30;
constexpr double T = 2;
using Kind = QRVISmBendExtremity::Type;

// Three plain flanges along 260 of edges with their quarter bends and legs, and the four closed walls,
// each with what lies inside the mitre of its bend's prolongation and its leg up to 4 past the corner.
constexpr double Folded = 100 * 60 * T + Pi / 4 * ((R + T) * (R + T) - R * R) * 260 + Leg * T * 260 +
                          4 * (R * ((R + T) * (R + T) - R * R) / 2 + R * T * Leg);

// The edges of the body that lie on the vertical line through the point.
int EdgesOnVertical(const QRVBody* body, const QRVMathPoint& point) {
  const auto onLine = [&](const QRVMathPoint& at) {
    return std::hypot(at.GetX() - point.GetX(), at.GetY() - point.GetY()) <= 1e-3;
  };
  int count = 0;
  for (QRVCell* cell : body->GetAllCells(1)) {
    const QRVList<QRVCell*> ends = cell->GetAllCells(0);
    bool all = !ends.IsEmpty() && onLine(cell->GetOwnPoint());
    for (QRVCell* end : ends) all = all && onLine(static_cast<QRVVertex*>(end)->GetMathPoint());
    count += all ? 1 : 0;
  }
  return count;
}

TEST(TwoCornersInOneCut, EachCornerIsClosedOnceAndTheFoldedPartBuilds) {
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(R);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{{0, 0, 0}, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 60, 0}, .ends = {{{0, 60, 0}, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = {0, 30, 0}, .ends = {{{0, 0, 0}, Kind::Closed}, {{0, 60, 0}, Kind::Closed}}}));
  // A corner cut twice leaves two wires from the corner along the mitre, and the trim of the folded part
  // finds a region both kept and discarded.
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), Folded);
  // At each corner the two legs' inner faces meet on a vertical line, each wall with its own edge there.
  ASSERT_NE(part.Folded(), nullptr);
  for (const double y : {-4.0, 64.0}) {
    SCOPED_TRACE("the corner toward y = " + std::to_string(y));
    EXPECT_EQ(EdgesOnVertical(part.Folded(), {-4, y, 0}), 2);
  }
}

}  // namespace
