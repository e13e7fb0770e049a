// A curve that crosses from one face of the target onto the next, where the maps of its two edges part:
// the skin of a plate 100 x 60 is cut in two faces along x = 50, the first edge (30, 0) -> (50, 30) keeps
// its place and the second (50, 30) -> (70, 70) is moved 4 back along y, so that the curve tears on the
// edge between the faces. Without leave to tear, the gap is closed on the target; with it, the curve
// stays in two pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSmMappingOperator.h"
#include "QRVVertex.h"
#include "QRVZLPMappingHashTable.h"
#include "SheetFixtures.h"

namespace {

class RipClosing : public testing::Test {
 protected:
  void SetUp() override {
    QRVKBWJournalList cut(configuration);
    QRVTopData cutData(configuration, &cut);
    const std::unique_ptr<QRVHybDisconnect> split(QRVCreateTopDisconnectShell(
        factory.Get(), &cutData, plate.bottom, Polyline(*factory, {{50, 0, 0}, {50, 60, 0}})));
    split->Run();
    target = split->GetResult();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->GetCellCount(2), 2);

    kept = maps->CreateMapTransformation(QRVMapRigidType);
    moved = maps->CreateMapTransformation(QRVMapRigidType);
    moved->SetPlacement(QRVMathTransformation(QRVMathVector(0, -4, 0)));
    const QRVListPtrQRVCell edges = curve->GetAllCells(1);
    table.Insert(kept.Get(), edges[1], 1);
    table.Insert(moved.Get(), edges[2], 1);
  }

  // The curve carried by the table and laid on the target, with or without leave to tear.
  std::unique_ptr<QRVSmMappingOperator> Map(short rip) {
    std::unique_ptr<QRVSmMappingOperator> op(QRVSmCreateMappingOperator(factory.Get(), &topData));
    op->SetDimension(1);
    op->SetBodyToTransform(curve);
    op->SetMappingTable(&table);
    op->SetTarget(target, 1);
    op->SetRipMode(rip);
    op->Run();
    EXPECT_EQ(op->GetStatus(), S_OK);
    return op;
  }

  static double Length(const QRVBody& body) {
    double length = 0;
    for (QRVEdge* edge : EdgesOf(body)) length += edge->GetLength();
    return length;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet plate = MakeSheet(*factory, {.first = 100, .width = 60, .thickness = 2});
  QRVBody* target = nullptr;
  QRVBody* curve = Polyline(*factory, {{30, 0, 0}, {50, 30, 0}, {70, 70, 0}});
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get(), nullptr);
  QRVIMapTransformation_var kept, moved;
  QRVZLPMappingHashTable table;
};

// The first piece is 36.056 long, the second runs from (50, 26) to the border y = 60 at x = 67, 38.013
// long; the closing edge runs 4 along the edge between the faces.
constexpr double FirstPiece = 36.05551275463989, SecondPiece = 38.01315561749642;

TEST_F(RipClosing, ATornCurveIsClosedOnTheTargetWhenItMayNotTear) {
  const auto op = Map(0);
  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(op->IsRippedResult(), 1);
  ASSERT_EQ(result->GetDomainCount(), 1) << "one wire across the skin";
  EXPECT_FALSE(static_cast<QRVWire*>(result->GetDomain(1))->IsClosed());
  EXPECT_NEAR(Length(*result), FirstPiece + 4 + SecondPiece, 1e-6);
  EXPECT_EQ(result->IsLyingOn(target), 2);

  // The torn result stays at hand, and its ends on the edge between the faces make it unusable as it is.
  unsigned char usable = 1;
  QRVBody* torn = op->GetRippedResult(usable);
  ASSERT_NE(torn, nullptr);
  EXPECT_NE(torn, result);
  EXPECT_EQ(torn->GetDomainCount(), 2);
  EXPECT_EQ(usable, 0);

  // The caller's journal leads from each edge of the curve into the closed result.
  for (QRVEdge* edge : EdgesOf(*curve)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images);
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](QRVGeometry* image) {
      const auto* imageEdge = dynamic_cast<QRVEdge*>(image);
      return imageEdge && imageEdge->BelongsTo(result);
    }));
  }
}

TEST_F(RipClosing, ATornCurveStaysTornWhenItMayTear) {
  const auto op = Map(1);
  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(op->IsRippedResult(), 1);
  ASSERT_EQ(result->GetDomainCount(), 2);
  EXPECT_NEAR(Length(*result), FirstPiece + SecondPiece, 1e-6);
  ASSERT_EQ(op->GetRipStartLimits().Size(), 1);
  ASSERT_EQ(op->GetRipEndLimits().Size(), 1);
  EXPECT_NEAR(op->GetRipStartLimits()[1]->GetMathPoint().DistanceTo({50, 30, 0}), 0, 1e-9);
  EXPECT_NEAR(op->GetRipEndLimits()[1]->GetMathPoint().DistanceTo({50, 26, 0}), 0, 1e-9);
  for (QRVVertex* limit : {op->GetRipStartLimits()[1], op->GetRipEndLimits()[1]})
    EXPECT_TRUE(limit->BelongsTo(result));
}

// A curve torn inside one face may stay as it is: nothing is closed even without leave to tear.
TEST_F(RipClosing, ATearInsideAFaceIsLeftOpen) {
  QRVBody* inside = Polyline(*factory, {{10, 0, 0}, {30, 30, 0}, {40, 70, 0}});
  QRVZLPMappingHashTable own;
  own.Insert(kept.Get(), inside->GetAllCells(1)[1], 1);
  own.Insert(moved.Get(), inside->GetAllCells(1)[2], 1);
  std::unique_ptr<QRVSmMappingOperator> op(QRVSmCreateMappingOperator(factory.Get(), &topData));
  op->SetDimension(1);
  op->SetBodyToTransform(inside);
  op->SetMappingTable(&own);
  op->SetTarget(target, 1);
  op->SetRipMode(0);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_EQ(op->IsRippedResult(), 1);
  EXPECT_EQ(op->GetResult()->GetDomainCount(), 2);
}

}  // namespace
