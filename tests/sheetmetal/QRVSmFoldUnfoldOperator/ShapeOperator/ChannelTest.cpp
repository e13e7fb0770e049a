// The shape operator on a channel (wall 100 x 50 x 2, flanges of leg 30 on x = 0 and x = 100, R = 4,
// K = 0.4), both bends unfolded from the wall: a bend whose face is to be removed gives its cutting edges to
// the removed faces' edges, and a plain bend of the same run does not, whichever of the two is done last;
// given the other skin's records of both bends, the run closes a loop across each bend, and fails when one
// of those loops fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "ShapeOperatorFixture.h"

namespace {

using namespace shape_test;

class Channel : public SheetRun<> {
 protected:
  QRVFace *wall = nullptr, *right = nullptr, *rightLeg = nullptr, *left = nullptr, *leftLeg = nullptr;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SheetRun::SetUp());
    ASSERT_NO_FATAL_FAILURE(AddFlange({100, 25, 0}));
    ASSERT_NO_FATAL_FAILURE(AddFlange({0, 25, 0}));
    const double z = Bottom() ? 0 : t;
    const double r = Bottom() ? R + t : R;
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    wall = part.FaceAt(QRVFoldedView, {50, 25, z});
    right = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
    rightLeg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
    left = part.FaceAt(QRVFoldedView, {-r * s, 25, 6 - r * c});
    leftLeg = part.FaceAt(QRVFoldedView, {-r, 25, 20});
    ASSERT_TRUE(wall && right && rightLeg && left && leftLeg);
  }
  bool Bottom() const { return GetParam() == QRVSmBottomFace; }
  QRVSmFaceType Other() const { return Bottom() ? QRVSmTopFace : QRVSmBottomFace; }
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVFace* bend, QRVFace* leg, std::uint16_t mode) const {
    return Record(GetParam(), wall, bend, leg, mode);
  }
  // The record of a bend on that skin, the wall as its reference.
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVSmFaceType side, QRVFace* reference, QRVFace* bend,
                                                   QRVFace* leg, std::uint16_t mode) const {
    auto record = BendRecord(configuration.Get(), side, reference, bend, reference, leg);
    record->SetFoldUnfoldMode(mode);
    return record;
  }
};

// One bend of the channel with a remove-face mode, the other plain, in both orders: the removed faces'
// edges are the two ends of the removed bend's strip, on the side of x that bend lies on, and no edge of
// the plain bend, even when the plain bend is the last record of the run.
TEST_P(Channel, OnlyTheRemovedBendsCuttingEdgesAreRemoveEdges) {
  const std::uint16_t mode = QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit;
  const struct {
    bool rightRemoved;
    bool rightFirst;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rightRemoved) + std::to_string(c.rightFirst));
    const auto rightRecord = Record(right, rightLeg, c.rightRemoved ? mode : 0);
    const auto leftRecord = Record(left, leftLeg, c.rightRemoved ? 0 : mode);
    const QRVListPtrQRVSmFoldUnfoldParamFace records =
        c.rightFirst ? QRVListPtrQRVSmFoldUnfoldParamFace{rightRecord.get(), leftRecord.get()}
                     : QRVListPtrQRVSmFoldUnfoldParamFace{leftRecord.get(), rightRecord.get()};
    QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(), records, {},
                                       {});
    ASSERT_EQ(shape.Run(), 1) << Why(shape);
    ASSERT_EQ(shape.GetKeptTransfoFaces().Size(), 2);

    QRVListPtrQRVSmCuttingEdge edges;
    QRVRawCollint sides;
    shape.GetResultCuttingEdges(edges, sides);
    EXPECT_EQ(edges.Size(), 4) << "both strips are cut at both ends";
    for (QRVSmCuttingEdge* edge : edges) delete edge;

    QRVListPtrQRVSmCuttingEdge removed;
    shape.GetRemoveCuttingEdges(removed);
    ASSERT_EQ(removed.Size(), 2);
    for (QRVSmCuttingEdge* edge : removed) {
      const double x = edge->GetEdge()->GetOwnPoint().GetX();
      if (c.rightRemoved)
        EXPECT_GT(x, 100 - 1e-6);
      else
        EXPECT_LT(x, 1e-6);
      EXPECT_NEAR(edge->GetEdge()->GetLength(), 50, 1e-6);
      delete edge;
    }
    // What the removed bend takes away: its moved skin and its strip.
    ASSERT_TRUE(shape.GetRemoveSkinBody());
    ASSERT_TRUE(shape.GetRemoveBodyShape());
    const QRVListPtrQRVCell strips = shape.GetRemoveBodyShape()->GetAllCells(2);
    ASSERT_EQ(strips.Size(), 1);
    const QRVMathBox box = strips[1]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), c.rightRemoved ? 100 : -zone, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.rightRemoved ? 100 + zone : 0, 1e-6);
  }
}

// With the other skin's records of both bends, each closes a loop with this skin's run and is done in
// this pass, laid on the lump its own bend moved: both records are handed back as done, and the other
// skin's result holds both strips, each between its own two cutting edges at the other skin's height.
TEST_P(Channel, BothOtherSkinBendsAreDoneAsCycles) {
  const double z = Bottom() ? t : 0;  // the other skin
  const double r = Bottom() ? R : R + t;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* otherWall = part.FaceAt(QRVFoldedView, {50, 25, z});
  QRVFace* otherRight = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
  QRVFace* otherRightLeg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  QRVFace* otherLeft = part.FaceAt(QRVFoldedView, {-r * s, 25, 6 - r * c});
  QRVFace* otherLeftLeg = part.FaceAt(QRVFoldedView, {-r, 25, 20});
  ASSERT_TRUE(otherWall && otherRight && otherRightLeg && otherLeft && otherLeftLeg);
  const auto rightRecord = Record(right, rightLeg, 0);
  const auto leftRecord = Record(left, leftLeg, 0);
  const auto otherRightRecord = Record(Other(), otherWall, otherRight, otherRightLeg, 0);
  const auto otherLeftRecord = Record(Other(), otherWall, otherLeft, otherLeftLeg, 0);
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     {rightRecord.get(), leftRecord.get()}, {}, {});
  ASSERT_EQ(shape.SetOtherSideParamFaces({otherRightRecord.get(), otherLeftRecord.get()}), 0);
  ASSERT_EQ(shape.Run(), 1) << Why(shape);

  QRVListPtrQRVSmFoldUnfoldParamFace cycles;
  shape.GetOtherSideCycleParamFaces(cycles);
  ASSERT_EQ(cycles.Size(), 2);
  EXPECT_TRUE(cycles.Contains(otherRightRecord.get()));
  EXPECT_TRUE(cycles.Contains(otherLeftRecord.get()));

  // One body of both strips, not two.
  ASSERT_TRUE(shape.GetOtherSkinCycleResultBody());
  const QRVListPtrQRVCell strips = shape.GetOtherSkinCycleResultBody()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 2);
  double lows[2], highs[2];
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(static_cast<QRVFace*>(strips[i + 1])->IsPlanar());
    const QRVMathBox box = strips[i + 1]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-9);
    lows[i] = box.GetLow().GetX();
    highs[i] = box.GetHigh().GetX();
  }
  if (lows[0] > lows[1]) {
    std::swap(lows[0], lows[1]);
    std::swap(highs[0], highs[1]);
  }
  EXPECT_NEAR(lows[0], -zone, 1e-6);
  EXPECT_NEAR(highs[0], 0, 1e-6);
  EXPECT_NEAR(lows[1], 100, 1e-6);
  EXPECT_NEAR(highs[1], 100 + zone, 1e-6);

  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetOtherSkinCycleCuttingEdges(edges, sides);
  ASSERT_EQ(edges.Size(), 4);
  EXPECT_EQ(sides.Size(), 4);
  QRVRawCollint ends;  // the x of each edge, to the micrometre
  for (QRVSmCuttingEdge* edge : edges) {
    EXPECT_NEAR(edge->GetEdge()->GetOwnPoint().GetZ(), z, 1e-9);
    EXPECT_NEAR(edge->GetEdge()->GetLength(), 50, 1e-6);
    ends.Append(int(std::lround(edge->GetEdge()->GetOwnPoint().GetX() * 1e3)));
    delete edge;
  }
  for (const double x : {-zone, 0.0, 100.0, 100 + zone})
    EXPECT_TRUE(ends.Contains(int(std::lround(x * 1e3)))) << x;
}

// One of the other skin's two records fails its cycle (it asks for its skin reversed, which cannot be cut
// along its strip), the other succeeds, whichever of them is tried first: the run fails with the failed
// cycle's key, since its bend would otherwise be left as it was.
TEST_P(Channel, AFailedCycleIsNotHiddenByTheOtherOnesSuccess) {
  const double z = Bottom() ? t : 0;  // the other skin
  const double r = Bottom() ? R : R + t;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* otherWall = part.FaceAt(QRVFoldedView, {50, 25, z});
  QRVFace* otherRight = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
  QRVFace* otherRightLeg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  QRVFace* otherLeft = part.FaceAt(QRVFoldedView, {-r * s, 25, 6 - r * c});
  QRVFace* otherLeftLeg = part.FaceAt(QRVFoldedView, {-r, 25, 20});
  ASSERT_TRUE(otherWall && otherRight && otherRightLeg && otherLeft && otherLeftLeg);
  for (const bool rightFails : {true, false}) {
    SCOPED_TRACE(rightFails ? "the right bend's cycle fails" : "the left bend's cycle fails");
    const auto rightRecord = Record(right, rightLeg, 0);
    const auto leftRecord = Record(left, leftLeg, 0);
    const auto otherRightRecord = Record(Other(), otherWall, otherRight, otherRightLeg, 0);
    const auto otherLeftRecord = Record(Other(), otherWall, otherLeft, otherLeftLeg, 0);
    (rightFails ? otherRightRecord : otherLeftRecord)->SetReverseSkinInBuild(1);
    QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                       {rightRecord.get(), leftRecord.get()}, {}, {});
    ASSERT_EQ(shape.SetOtherSideParamFaces({otherRightRecord.get(), otherLeftRecord.get()}), 0);
    EXPECT_NE(shape.Run(), 1);
    EXPECT_EQ(Why(shape), "QRVBendoraInputError_ERR_0724");
  }
}

INSTANTIATE_TEST_SUITE_P(Skin, Channel, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace
