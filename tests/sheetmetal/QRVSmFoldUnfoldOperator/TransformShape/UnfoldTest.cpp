// The unfold of a cylindrical bend in the normal fold mode, without split bodies: the bend face of either
// skin becomes one plane strip of the flat length, with one cutting edge on each side and a journal that
// leads every cell to its image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kTolerance = 1e-6;

struct UnfoldCase {
  const char* name;
  StandardBend bend;
  int skin;
};
std::string QRVParamText(const UnfoldCase& c) { return c.name; }
QRV_PARAM_PRINTER(UnfoldCase)

class Unfold : public TransformShapeTest, public ::testing::WithParamInterface<UnfoldCase> {};

// A map gives every layer the same flat length, so both skins of each edit unfold to one strip.
TEST_P(Unfold, TheBendFaceBecomesAPlaneStripOfTheFlatLength) {
  const UnfoldCase& c = GetParam();
  Make(c.bend, c.skin);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));

  const double length = c.bend.FlatLength();
  const double z = c.skin == 0 ? 0 : c.bend.thickness;
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0]->IsPlanar());
  EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-4);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -length, kTolerance);
  EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
  EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
  EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);

  QRVListPtrQRVEdge fix, move;
  QRVRawCollint fixSides, moveSides;
  op->GetFixCuttingEdges(fix, fixSides);
  op->GetMoveCuttingEdges(move, moveSides);
  ASSERT_EQ(fix.Size(), 1);
  ASSERT_EQ(move.Size(), 1);
  ASSERT_EQ(fixSides.Size(), 1);
  ASSERT_EQ(moveSides.Size(), 1);
  EXPECT_NEAR(fix[1]->GetLength(), 50, kTolerance);
  EXPECT_NEAR(move[1]->GetLength(), 50, kTolerance);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    EXPECT_NEAR(fix[1]->GetPointAt(side).GetX(), 0, kTolerance);
    EXPECT_NEAR(move[1]->GetPointAt(side).GetX(), -length, kTolerance);
  }
  EXPECT_TRUE(fix[1]->BelongsTo(result));
  EXPECT_TRUE(move[1]->BelongsTo(result));
  EXPECT_EQ(op->HasAxisIntersection(), 0);
  EXPECT_EQ(op->GetCurrentBendFace(), bendFace);
}

INSTANTIATE_TEST_SUITE_P(Edits, Unfold,
                         ::testing::Values(UnfoldCase{"OuterSkin", {}, 0}, UnfoldCase{"InnerSkin", {}, 1},
                                           UnfoldCase{"Thickness3Outer", {.thickness = 3}, 0},
                                           UnfoldCase{"Thickness3Inner", {.thickness = 3}, 1},
                                           UnfoldCase{"Radius5Outer", {.radius = 5}, 0},
                                           UnfoldCase{"Radius5Inner", {.radius = 5}, 1}),
                         QRVParamName());

// The standard sheet's flat lengths, against the formula (R + K t) pi / 2.
TEST(StandardBendLengths, AreThoseOfTheEdits) {
  EXPECT_NEAR(StandardBend{}.FlatLength(), 5.969026, 1e-6);
  EXPECT_NEAR(StandardBend{.thickness = 3}.FlatLength(), 6.597345, 1e-6);
  EXPECT_NEAR(StandardBend{.radius = 5}.FlatLength(), 9.110619, 1e-6);
}

TEST_F(TransformShapeTest, TheResultJournalLeadsTheBendFaceAndEachBorderEdgeToItsImage) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  const std::unique_ptr<QRVKBWJournalList> shape(op->GetResultJournal());
  ASSERT_TRUE(shape);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);

  QRVListPtrQRVGeometry images;
  shape->FindLasts(bendFace, images);
  EXPECT_EQ(images, QRVListPtrQRVGeometry{faces[0]});
  const std::vector<QRVEdge*> before = EdgesOf(*Oriented({bendFace}, skinBody));
  ASSERT_EQ(before.size(), 4u);
  const std::vector<QRVEdge*> after = EdgesOf(*result);
  for (QRVEdge* edge : before) {
    images.RemoveAll();
    shape->FindLasts(edge, images);
    ASSERT_EQ(images.Size(), 1) << "one image per border edge";
    auto* image = dynamic_cast<QRVEdge*>(images[1]);
    ASSERT_TRUE(image);
    EXPECT_NE(std::find(after.begin(), after.end(), image), after.end());
    EXPECT_NEAR(image->GetLength(), edge == fixEdge || edge == moveEdge ? 50 : StandardBend{}.FlatLength(),
                kTolerance);
  }
  EXPECT_FALSE(OrdersOf(*shape, QRVKBWJournal::Modification).empty());
}

TEST_F(TransformShapeTest, WithoutAnOperatorJournalThereIsNoResultJournal) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto op = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*op));
  EXPECT_TRUE(op->GetResult());
  EXPECT_EQ(op->GetResultJournal(), nullptr);
}

// A move skin left at its folded place gives the strip no move cutting edge: the bend cannot be laid into
// the sheet, and the run says so instead of failing without a word.
TEST_F(TransformShapeTest, AMoveSkinThatTheStripDoesNotMeetFailsTheRunWithItsKey) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  QRVBody* toTransform = Oriented({bendFace}, skinBody);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, toTransform,
      Oriented({wall}, skinBody), Oriented({farWall}, skinBody),
      QRVListPtrQRVEdge{CommonEdge(wall, bendFace)}, QRVListPtrQRVEdge{CommonEdge(bendFace, farWall)},
      nullptr, nullptr, foldMode, nullptr);
  op.SetThickness(shape.thickness);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  ASSERT_TRUE(op.GetError());
  EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
}

// A run that stops before any transformation, here for want of the bend's map, says so with the same key.
TEST_F(TransformShapeTest, ARunWithoutTheBendsMapFailsWithItsKey) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, nullptr, nullptr, mapMode, neutralLength, sheet.solid, bendFace,
      Oriented({bendFace}, skinBody), Oriented({wall}, skinBody), nullptr,
      QRVListPtrQRVEdge{CommonEdge(wall, bendFace)}, QRVListPtrQRVEdge{CommonEdge(bendFace, farWall)},
      nullptr, nullptr, foldMode, nullptr);
  op.SetThickness(shape.thickness);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  ASSERT_TRUE(op.GetError());
  EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
}

}  // namespace
