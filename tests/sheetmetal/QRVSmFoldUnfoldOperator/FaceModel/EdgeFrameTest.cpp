// The frame a parameter face builds on two vertices and a direction, on the bracket: a wall 100 x 50 x 2
// with a flange of leg 30 on its edge x = 100, bent up 90 degrees with R = 4. Folded, the leg's outer
// face is the plane x = 106 above z = 6; flat, the bottom skin runs on from the bend's strip
// 100 <= x <= 100 + L with L = 7.541440.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVVertex.h"

namespace {

constexpr double kFlatBend = 7.541440;

#define EXPECT_VECTOR(actual, x, y, z)              \
  do {                                              \
    const QRVMathVector v_ = QRVMathVector(actual); \
    EXPECT_NEAR(v_.GetX(), (x), 1e-9) << #actual;   \
    EXPECT_NEAR(v_.GetY(), (y), 1e-9) << #actual;   \
    EXPECT_NEAR(v_.GetZ(), (z), 1e-9) << #actual;   \
  } while (0)

QRVVertex* VertexAt(QRVBody* body, const QRVMathPoint& point) {
  for (QRVCell* cell : body->GetAllCells(0))
    if ((cell->GetOwnPoint() - point).Norm() < 1e-6) return static_cast<QRVVertex*>(cell);
  return nullptr;
}

// The vertex of the body at the given y that lies farthest along the direction among those on the plane
// through the point normal to the other direction.
QRVVertex* Extreme(QRVBody* body, double y, const QRVMathVector& along, const QRVMathPoint& onPlane,
                   const QRVMathVector& normal) {
  QRVVertex* best = nullptr;
  for (QRVCell* cell : body->GetAllCells(0)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    if (std::abs(p.GetY() - y) > 1e-6 || std::abs((p - onPlane) * normal) > 1e-6) continue;
    if (!best || (p - best->GetOwnPoint()) * along > 0) best = static_cast<QRVVertex*>(cell);
  }
  return best;
}

class EdgeFrame : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVSmFoldUnfoldParamFace record;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    record.SetConfig(configuration.Get());
  }
};

}  // namespace

// On the wall's bend line: the origin at the first vertex, the line first, the direction made orthogonal
// to it second, and a direct frame whichever way the direction leans.
TEST_F(EdgeFrame, StandsOnTheFirstVertexAlongTheLineWithTheDirectionMadeOrthogonal) {
  QRVVertex* start = VertexAt(part.Folded(), {100, 0, 0});
  QRVVertex* end = VertexAt(part.Folded(), {100, 50, 0});
  ASSERT_TRUE(start && end);
  const struct {
    QRVMathVector direction;
    double secondY, secondZ;
  } cases[] = {{{0, 0, 1}, 0, 1}, {{0, 3, 3}, 0, 1}, {{0, -1, -0.5}, 0, -1}};
  for (const auto& c : cases) {
    QRVMathAxis axis;
    ASSERT_EQ(record.CreateAxis(start, end, c.direction, axis), S_OK);
    EXPECT_NEAR((axis.GetOrigin() - QRVMathPoint(100, 0, 0)).Norm(), 0, 1e-9);
    EXPECT_VECTOR(axis.GetFirstDirection(), 0, 1, 0);
    EXPECT_VECTOR(axis.GetSecondDirection(), 0, c.secondY, c.secondZ);
    EXPECT_VECTOR(axis.GetThirdDirection(), c.secondZ, 0, 0);
    EXPECT_TRUE(axis.IsDirect());
  }
  QRVMathAxis reversed;
  ASSERT_EQ(record.CreateAxis(end, start, {0, 0, 1}, reversed), S_OK);
  EXPECT_NEAR((reversed.GetOrigin() - QRVMathPoint(100, 50, 0)).Norm(), 0, 1e-9);
  EXPECT_VECTOR(reversed.GetFirstDirection(), 0, -1, 0);
  EXPECT_VECTOR(reversed.GetThirdDirection(), -1, 0, 0);
}

// No frame, and the axis left as it was, when the two points or the direction cannot span one.
TEST_F(EdgeFrame, FailsAndLeavesTheAxisWhenNoFrameIsSpanned) {
  QRVVertex* start = VertexAt(part.Folded(), {100, 0, 0});
  QRVVertex* end = VertexAt(part.Folded(), {100, 50, 0});
  ASSERT_TRUE(start && end);
  const QRVMathAxis before({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  const struct {
    const char* what;
    QRVVertex* first;
    QRVVertex* second;
    QRVMathVector direction;
  } cases[] = {
      {"no first vertex", nullptr, end, {0, 0, 1}},
      {"no second vertex", start, nullptr, {0, 0, 1}},
      {"one point twice", start, start, {0, 0, 1}},
      {"a null direction", start, end, {0, 0, 0}},
      {"a direction along the line", start, end, {0, -2, 0}},
      {"a direction within the resolution of the line", start, end, {0, 1, 1e-12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QRVMathAxis axis = before;
    EXPECT_TRUE(FAILED(record.CreateAxis(c.first, c.second, c.direction, axis)));
    EXPECT_NEAR((axis.GetOrigin() - before.GetOrigin()).Norm(), 0, 0);
    EXPECT_VECTOR(axis.GetFirstDirection(), 0, 0, 1);
  }
}

// The frames of the leg's far edge, on the outer face with its normal folded and on the bottom skin with
// its normal flat, give the rigid move of the leg: it lays the leg's foot on the bend's strip end.
TEST_F(EdgeFrame, TwoFramesOfOneEdgeGiveTheMoveOfTheLegIntoTheFlatView) {
  QRVVertex* foldedStart = Extreme(part.Folded(), 0, {0, 0, 1}, {106, 0, 0}, {1, 0, 0});
  QRVVertex* foldedEnd = Extreme(part.Folded(), 50, {0, 0, 1}, {106, 0, 0}, {1, 0, 0});
  QRVVertex* flatStart = Extreme(part.Flat(), 0, {1, 0, 0}, {0, 0, 0}, {0, 0, 1});
  QRVVertex* flatEnd = Extreme(part.Flat(), 50, {1, 0, 0}, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(foldedStart && foldedEnd && flatStart && flatEnd);
  const double height = foldedStart->GetOwnPoint().GetZ() - 6;
  EXPECT_NEAR(flatStart->GetOwnPoint().GetX(), 100 + kFlatBend + height, 1e-6);

  QRVMathAxis folded, flat;
  ASSERT_EQ(record.CreateAxis(foldedStart, foldedEnd, {1, 0, 0}, folded), S_OK);
  ASSERT_EQ(record.CreateAxis(flatStart, flatEnd, {0, 0, -1}, flat), S_OK);
  const QRVMathTransformation move =
      QRVMathTransformation(QRVMathOIJK, flat) * QRVMathTransformation(folded, QRVMathOIJK);
  const struct {
    QRVMathPoint folded, flat;
  } cases[] = {
      {{106, 25, 6}, {100 + kFlatBend, 25, 0}},
      {{106, 50, 6 + height}, {100 + kFlatBend + height, 50, 0}},
      {{104, 10, 6 + height / 2}, {100 + kFlatBend + height / 2, 10, 2}},
  };
  for (const auto& c : cases) EXPECT_NEAR((move * c.folded - c.flat).Norm(), 0, 1e-6);
}
