// The fold of a flat strip made in the flat view: each skin's strip of the flat length beside the fixed
// wall becomes one exact cylinder face of the skin's radius over the bend's angle, whose far edge meets
// the far wall; unfolded again it is back where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QRVSurface.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kTolerance = 1e-6;

class Fold : public TransformShapeTest {
 protected:
  // The skin's bend face unfolded by the operator: the strip of the flat view, with its two long edges.
  QRVBody* FlatStrip(QRVEdge*& fixSide, QRVEdge*& moveSide) {
    QRVTopData data(configuration.Get(), nullptr);
    auto unfold = UnfoldOperator(data);
    EXPECT_TRUE(Runs(*unfold));
    QRVListPtrQRVEdge fix, move;
    QRVRawCollint sides;
    unfold->GetFixCuttingEdges(fix, sides);
    unfold->GetMoveCuttingEdges(move, sides);
    fixSide = fix.IsEmpty() ? nullptr : fix[1];
    moveSide = move.IsEmpty() ? nullptr : move[1];
    return unfold->GetResult();
  }
};

TEST_F(Fold, EachSkinsStripBecomesOneExactCylinderFaceMeetingTheFarWall) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVEdge *fixSide = nullptr, *moveSide = nullptr;
    QRVBody* strip = FlatStrip(fixSide, moveSide);
    ASSERT_TRUE(strip && fixSide && moveSide);
    const std::vector<QRVFace*> flat = FacesOf(*strip);
    ASSERT_EQ(flat.size(), 1u);

    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto fold = FoldOperator(data, strip, fixSide, moveSide, flat[0]);
    ASSERT_TRUE(Runs(*fold));
    QRVBody* result = fold->GetResult();
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 1u);
    auto* cylinder = dynamic_cast<QRVCylinder*>(faces[0]->GetSurface());
    ASSERT_TRUE(cylinder) << "an exact cylinder, no spline";
    const double radius = skin == 0 ? 5 : 3;
    EXPECT_NEAR(cylinder->GetRadius(), radius, kTolerance);
    EXPECT_NEAR(QRVBodyArea(*result), radius * M_PI / 2 * 50, 1e-3);

    QRVListPtrQRVEdge fix, move;
    QRVRawCollint fixSides, moveSides;
    fold->GetFixCuttingEdges(fix, fixSides);
    fold->GetMoveCuttingEdges(move, moveSides);
    ASSERT_EQ(fix.Size(), 1);
    ASSERT_EQ(move.Size(), 1);
    for (const int end : {QRVEdge::Start, QRVEdge::End}) {
      const QRVMathPoint far = move[1]->GetPointAt(end);
      EXPECT_NEAR(far.GetX(), -radius, kTolerance);
      EXPECT_NEAR(far.GetZ(), 5, kTolerance);
      const QRVMathPoint near = fix[1]->GetPointAt(end);
      EXPECT_NEAR(near.GetX(), 0, kTolerance);
      EXPECT_NEAR(near.GetZ(), skin == 0 ? 0 : 2, kTolerance);
    }

    // Unfolded again, every vertex is back on the strip's.
    QRVBody* toTransform = result;
    QRVTopData again(configuration.Get(), nullptr);
    const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    QRVBody* moveSkin = const_cast<QRVMapTopTools&>(tools).SmartTransformation(
        map.Get(), Oriented({farWall}, skinBody), nullptr, FoldToUnfold);
    const int mapMode = 0, foldMode = 0;
    QRVSmFoldUnfoldTransformShapeOperator unfold(
        factory.Get(), again, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, faces[0], toTransform,
        Oriented({wall}, skinBody), moveSkin, fix, move, nullptr, nullptr, foldMode, nullptr);
    ASSERT_TRUE(Runs(unfold));
    ASSERT_TRUE(unfold.GetResult());
    std::vector<QRVMathPoint> before, after;
    for (QRVCell* vertex : strip->GetAllCells(0))
      before.push_back(static_cast<QRVVertex*>(vertex)->GetMathPoint());
    for (QRVCell* vertex : unfold.GetResult()->GetAllCells(0))
      after.push_back(static_cast<QRVVertex*>(vertex)->GetMathPoint());
    ASSERT_EQ(after.size(), before.size());
    for (const QRVMathPoint& point : after) {
      double nearest = 1e9;
      for (const QRVMathPoint& original : before) nearest = std::min(nearest, point.DistanceTo(original));
      EXPECT_LT(nearest, 0.001);
    }
  }
}

}  // namespace
