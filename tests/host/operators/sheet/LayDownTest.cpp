#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVKBWJournalItem.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {
TEST(LayDown, CutsALineAcrossAHoleIntoTwoWiresOnTheBottomFace) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* line = Polyline(factory, {{-10, 30, 0}, {110, 30, 0}});
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, &topData, line, plate));
  layDown->Run();
  QRVBody* laid = layDown->GetResult();

  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(layDown->GetAnalysis(), QRVLayDownOperator::PartlyLaid);
  ASSERT_EQ(laid->GetDomainCount(), 2);
  const double ends[2][2] = {{0, 45}, {55, 100}};
  for (int k = 0; k < 2; ++k) {
    auto* wire = static_cast<QRVWire*>(laid->GetDomain(k + 1));
    QRVVertex *start, *end;
    QRVMathDirection tangent;
    wire->GetExtremities(start, end, &tangent);
    EXPECT_NEAR(start->GetMathPoint().GetX(), ends[k][0], 1e-9);
    EXPECT_NEAR(end->GetMathPoint().GetX(), ends[k][1], 1e-9);
    EXPECT_NEAR(tangent.GetX(), 1, 1e-12);
    // The edge lies on the bottom face, its ends on the border and on the hole's arcs.
    const QRVEdge* edge = wire->GetEdge(1);
    ASSERT_EQ(edge->GetCarriers(plate).Size(), 1);
    EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), 2);
    for (QRVVertex* vertex : {start, end}) {
      ASSERT_EQ(vertex->GetCarriers(plate).Size(), 1);
      EXPECT_EQ(vertex->GetCarriers(plate)[1]->GetDimension(), 1);
    }
    EXPECT_EQ(QRVLaidSourceOf(*edge), EdgesOf(*line).front());
  }
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Creation).size(), 6u);
}

TEST(LayDown, GivesNullForAWireOffTheSupportAndWholeForOneOnIt) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* below = Polyline(factory, {{-10, 30, -0.01}, {110, 30, -0.01}});
  std::unique_ptr<QRVLayDownOperator> off(QRVCreateTopLayDown(&factory, nullptr, below, plate));
  off->Run();
  EXPECT_EQ(off->GetResult(), nullptr);

  // A closed wire that fits stays closed.
  QRVBody* square = Polyline(factory, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
  std::unique_ptr<QRVLayDownOperator> on(QRVCreateTopLayDown(&factory, nullptr, square, plate));
  on->Run();
  ASSERT_NE(on->GetResult(), nullptr);
  EXPECT_EQ(on->GetAnalysis(), QRVLayDownOperator::WhollyLaid);
  ASSERT_EQ(on->GetResult()->GetDomainCount(), 1);
  EXPECT_TRUE(static_cast<QRVWire*>(on->GetResult()->GetDomain(1))->IsClosed());
}

// A circle over the border comes back open, as one wire that starts and ends on the border.
TEST(LayDown, OpensACircleThatOverhangsTheBorder) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* circle = Circle(factory, {98, 30, 0}, {0, 0, 1}, 5, {0, 1, 0});
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, circle, plate));
  layDown->Run();
  ASSERT_NE(layDown->GetResult(), nullptr);
  ASSERT_EQ(layDown->GetResult()->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(layDown->GetResult()->GetDomain(1));
  EXPECT_FALSE(wire->IsClosed());
  QRVVertex *start, *end;
  wire->GetExtremities(start, end);
  EXPECT_NEAR(start->GetMathPoint().GetX(), 100, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().GetX(), 100, 1e-9);
}
}  // namespace

namespace {
// The projection form lays only on its covered faces: the line on z = 0 finds nothing on the top face.
TEST(LayDown, ThePoseOperatorLaysOnItsCoveredFacesOnly) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVFace *bottom = nullptr, *top = nullptr;
  for (QRVFace* face : FacesOf(*plate)) {
    const double z = face->GetOwnPoint().GetZ();
    if (face->IsPlanar() && std::abs(z) < 1e-9) bottom = face;
    if (face->IsPlanar() && std::abs(z - 2) < 1e-9) top = face;
  }
  for (QRVFace* covered : {top, bottom}) {
    std::unique_ptr<QRVHybProject> pose(
        QRVCreateTopPoseSur(&factory, nullptr, Polyline(factory, {{-10, 30, 0}, {110, 30, 0}}), plate));
    pose->SetCoveredFaces({covered});
    pose->Run();
    if (covered == top) {
      EXPECT_EQ(pose->GetResult(), nullptr);
    } else {
      ASSERT_NE(pose->GetResult(), nullptr);
      EXPECT_EQ(pose->GetResult()->GetDomainCount(), 2);
    }
  }
}

// A line a few thousandths long that ends on the border across it lies within the tolerance of the border
// over most of its length: it is laid on the bottom face, and only its end on the border edge. A line as
// short along the border is laid on the border edge.
TEST(LayDown, AShortLineThatMeetsTheBorderAcrossItLiesOnTheFace) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  const double tolerance = std::sqrt(3.0) * 0.001;
  const auto lay = [&](const QRVMathPoint& from, const QRVMathPoint& to) {
    std::unique_ptr<QRVHybProject> pose(
        QRVCreateTopPoseSur(&factory, nullptr, Polyline(factory, {from, to}), plate, tolerance));
    pose->Run();
    return pose->GetResult();
  };
  for (const double length : {0.0025, 0.003}) {
    QRVBody* laid = lay({100 - length, 10, 0}, {100, 10, 0});
    ASSERT_NE(laid, nullptr) << length;
    ASSERT_EQ(laid->GetCellCount(1), 1) << length;
    auto* edge = static_cast<QRVEdge*>(EdgesOf(*laid).front());
    ASSERT_EQ(edge->GetCarriers(plate).Size(), 1) << length;
    EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), 2) << length;
    const QRVList<QRVCell*> onEnd = edge->GetVertex(QRVEdge::End)->GetCarriers(plate);
    ASSERT_EQ(onEnd.Size(), 1) << length;
    EXPECT_EQ(onEnd[1]->GetDimension(), 1) << length;
  }
  QRVBody* along = lay({100, 10, 0}, {100, 10.003, 0});
  ASSERT_NE(along, nullptr);
  ASSERT_EQ(along->GetCellCount(1), 1);
  ASSERT_EQ(EdgesOf(*along).front()->GetCarriers(plate).Size(), 1);
  EXPECT_EQ(EdgesOf(*along).front()->GetCarriers(plate)[1]->GetDimension(), 1);
}
}  // namespace
