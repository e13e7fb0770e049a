// A null bend is one of no flat length (R = 0 with K = 0), whatever its angle: its far side stays on
// the fixed line, and only the bend's two limit wires are carried.
#include <gtest/gtest.h>

#include <memory>

#include "QRVKBWJournalList.h"
#include "TransformShapeFixture.h"

namespace {

TEST_F(TransformShapeTest, ANullBendIsOneOfNoFlatLengthWhateverItsAngle) {
  Make({.radius = 0, .kFactor = 0}, 0);
  QRVTopData data(configuration.Get(), nullptr);
  const struct {
    double angle, length;
    bool null;
  } cases[] = {{M_PI / 2, 0, true},
               {M_PI / 2, shape.FlatLength() + 1e-4, true},
               {M_PI / 2, 0.01, false},
               {1e-6, 0.5, false},
               {1e-6, 0, true}};
  for (const auto& c : cases) {
    map->SetAngle(c.angle);
    map->SetFlatLength(c.length);
    auto op = UnfoldOperator(data);
    EXPECT_EQ(op->IsNullBend() != 0, c.null) << "angle " << c.angle << ", flat length " << c.length;
  }
  // Only a cylindrical map can be a null bend.
  const QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(factory.Get(), data, rigid.Get(), nullptr, mapMode, 0, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr, nullptr,
                                           foldMode, nullptr);
  EXPECT_EQ(op.IsNullBend(), 0);
}

// The outer skin of a sharp bend (R = 0, K = 0): its two limit wires land on the line x = 0, z = 0, where
// the fixed wall and the far wall laid flat meet. That line is the junction of the two skins, not a border
// of the sheet, so healing keeps a cutting edge of each side there.
TEST_F(TransformShapeTest, ANullBendLaysBothCuttingEdgesOnTheFixedLine) {
  Make({.radius = 0, .kFactor = 0}, 0);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = UnfoldOperator(data);
  ASSERT_EQ(op->IsNullBend(), 1);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->GetAllCells(2).IsEmpty());
  QRVListPtrQRVEdge fix, move;
  QRVRawCollint fixSides, moveSides;
  op->GetFixCuttingEdges(fix, fixSides);
  op->GetMoveCuttingEdges(move, moveSides);
  ASSERT_FALSE(fix.IsEmpty());
  ASSERT_FALSE(move.IsEmpty());
  EXPECT_EQ(fixSides.Size(), fix.Size());
  EXPECT_EQ(moveSides.Size(), move.Size());
  for (const QRVListPtrQRVEdge* list : {&fix, &move}) {
    double length = 0;
    for (QRVEdge* edge : *list) {
      length += edge->GetLength();
      EXPECT_TRUE(edge->BelongsTo(result));
      for (const int end : {QRVEdge::Start, QRVEdge::End}) {
        EXPECT_NEAR(edge->GetPointAt(end).GetX(), 0, 1e-6);
        EXPECT_NEAR(edge->GetPointAt(end).GetZ(), 0, 1e-6);
      }
    }
    EXPECT_NEAR(length, 50, 1e-6);
  }
}

}  // namespace
