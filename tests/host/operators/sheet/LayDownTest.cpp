#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVGeoFactoryState.h"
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

// A laid edge's source is noted in its factory while the edge lives: laying the line again and again
// leaves nothing behind once each result is freed.
TEST(LayDown, ForgetsTheSourceOfALaidEdgeWhenTheEdgeIsFreed) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* line = Polyline(factory, {{-10, 30, 0}, {110, 30, 0}});
  for (int run = 0; run < 3; ++run) {
    QRVBody* laid = nullptr;
    {
      std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, line, plate));
      layDown->Run();
      laid = layDown->GetResult();
    }
    ASSERT_NE(laid, nullptr);
    for (const QRVEdge* edge : EdgesOf(*laid)) EXPECT_EQ(QRVLaidSourceOf(*edge), EdgesOf(*line).front());
    EXPECT_EQ(factory.State().laidSources.size(), 2u);
    factory.Remove(laid);
    factory.Collect();
    EXPECT_TRUE(factory.State().laidSources.empty()) << "run " << run;
  }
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
}  // namespace
