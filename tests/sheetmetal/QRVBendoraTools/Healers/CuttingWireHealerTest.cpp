// The cutting-wire healer on the top face (z = 2) of a plate 100 x 50 x 2 whose skins are typed and linked:
// internal wires between the same two ends are merged or refused, and internal wires that meet end to end are
// chained head to tail.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmHealerCuttingWireOperator.h"
#include "SheetFixtures.h"

namespace {

class CuttingWireHealer : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = TypedPlate();

  Sheet TypedPlate() {
    Sheet plate = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plate.bottomFaces[0], plate.topFaces[0]), S_OK);
    return plate;
  }

  // A body of one wire per group of edges, each edge with its sign in its wire, laid on the top face.
  QRVBody* Wires(const std::vector<std::vector<std::pair<QRVEdge*, short>>>& groups) {
    QRVBody* body = factory.CreateBody();
    for (const auto& group : groups) {
      QRVWire* wire = body->CreateWire();
      for (const auto& [edge, sign] : group) wire->AddCell(*edge, sign);
      body->AddDomain(*wire);
    }
    LayOn(*body, *sheet.topFaces[0], *sheet.solid);
    return body;
  }
  // A straight edge from a new vertex at the point to the vertex.
  QRVEdge* LineTo(const QRVMathPoint& from, QRVVertex& to) {
    QRVBody* holder = factory.CreateBody();
    const double length = (to.GetMathPoint() - from).Norm();
    QRVEdge* edge = holder->CreateEdge();
    edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(from, to.GetMathPoint()), {0, length}),
                       1);
    edge->SetVertex(QRVEdge::Start, *holder->CreateVertex(from), 0);
    edge->SetVertex(QRVEdge::End, to, length);
    return edge;
  }
  std::unique_ptr<QRVSmHealerCuttingWireOperator> Healer(QRVBody* wires) {
    return std::make_unique<QRVSmHealerCuttingWireOperator>(&factory, topData, wires, sheet.solid, 1, 1);
  }
  static double Length(const QRVBody& body) {
    double length = 0;
    for (QRVEdge* edge : EdgesOf(body)) length += edge->GetLength();
    return length;
  }
};

// Two half circles of radius 5 between the same two ends: each end joins these two wires alone.
TEST_F(CuttingWireHealer, MergesTwoInternalWiresWithTheSameEndsIntoOneClosedWire) {
  const std::vector<QRVEdge*> halves = EdgesOf(*Circle(factory, {50, 25, 2}, {0, 0, 1}, 5, {1, 0, 0}));
  ASSERT_EQ(halves.size(), 2u);
  QRVBody* wires = Wires({{{halves[0], 1}}, {{halves[1], 1}}});
  const auto healer = Healer(wires);
  EXPECT_TRUE(healer->IsNeedToHeal());
  ASSERT_TRUE(RunReporting(*healer));
  QRVBody* healed = healer->GetResult();
  ASSERT_NE(healed, nullptr);
  ASSERT_EQ(healed->GetDomainCount(), 1);
  auto* wire = dynamic_cast<QRVWire*>(healed->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_NEAR(Length(*healed), 2 * QRVPI * 5, 1e-6);
}

// A third wire that ends at one of those ends: that end joins three wires, and the pair is refused.
TEST_F(CuttingWireHealer, RefusesThePairWhenAThirdWireEndsAtOneOfItsEnds) {
  const std::vector<QRVEdge*> halves = EdgesOf(*Circle(factory, {50, 25, 2}, {0, 0, 1}, 5, {1, 0, 0}));
  QRVVertex* east = halves[0]->GetVertex(QRVEdge::Start);
  QRVVertex* west = halves[0]->GetVertex(QRVEdge::End);
  QRVBody* wires = Wires({{{halves[0], 1}}, {{halves[1], 1}}, {{LineTo({70, 25, 2}, *east), 1}}});
  const auto healer = Healer(wires);
  EXPECT_EQ(healer->Run(), 0);
  EXPECT_EQ(healer->GetResult(), nullptr);
  EXPECT_EQ(healer->GetError(), nullptr);
  QRVListPtrQRVVertex ends;
  healer->GetWireIntersectionNoBorder(ends);
  ASSERT_EQ(ends.Size(), 2);
  EXPECT_TRUE(ends.Contains(east));
  EXPECT_TRUE(ends.Contains(west));
}

// A (10, 10) -> (20, 10), B drawn from (30, 10) to (20, 10), C (30, 10) -> (40, 10): B runs against A,
// and C runs with A, so the chain is one wire whose edges all run from (10, 10) towards (40, 10).
TEST_F(CuttingWireHealer, ChainsInternalWiresHeadToTailWhateverWayTheyWereDrawn) {
  const std::vector<QRVEdge*> edges =
      EdgesOf(*Polyline(factory, {{10, 10, 2}, {20, 10, 2}, {30, 10, 2}, {40, 10, 2}}));
  ASSERT_EQ(edges.size(), 3u);
  QRVBody* wires = Wires({{{edges[0], 1}}, {{edges[1], -1}}, {{edges[2], 1}}});
  const auto healer = Healer(wires);
  ASSERT_TRUE(RunReporting(*healer));
  QRVBody* healed = healer->GetResult();
  ASSERT_NE(healed, nullptr);
  ASSERT_EQ(healed->GetDomainCount(), 1);
  auto* wire = dynamic_cast<QRVWire*>(healed->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_FALSE(wire->IsClosed());
  EXPECT_NEAR(Length(*healed), 30, 1e-9);
  ASSERT_EQ(wire->GetCellCount(), 3);
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  const bool forward = start->GetMathPoint().GetX() < end->GetMathPoint().GetX();
  EXPECT_NEAR(std::min(start->GetMathPoint().GetX(), end->GetMathPoint().GetX()), 10, 1e-9);
  EXPECT_NEAR(std::max(start->GetMathPoint().GetX(), end->GetMathPoint().GetX()), 40, 1e-9);
  for (int position = 1; position <= 3; ++position) {
    short sign = 1;
    QRVEdge* edge = wire->GetEdge(position, &sign);
    const QRVMathPoint from = edge->GetPointAt(sign > 0 ? QRVEdge::Start : QRVEdge::End);
    const QRVMathPoint to = edge->GetPointAt(sign > 0 ? QRVEdge::End : QRVEdge::Start);
    EXPECT_EQ(to.GetX() > from.GetX(), forward) << "edge " << position << " runs against the chain";
    EXPECT_EQ(from, wire->GetVertex(position - 1)->GetMathPoint());
  }
}

TEST_F(CuttingWireHealer, WithoutAWireBodyTheRunFailsWithNoError) {
  const auto healer = Healer(nullptr);
  EXPECT_EQ(healer->Run(), 0);
  EXPECT_EQ(healer->GetError(), nullptr);
  EXPECT_EQ(healer->GetResult(), nullptr);
}

// Recorded and loaded by its exported loader, the healer merges the same circle; an orientation other
// than 1 is recorded as -1, and a record cut short fails to load.
TEST_F(CuttingWireHealer, ARecordedHealerReplaysToTheSameResult) {
  const std::vector<QRVEdge*> halves = EdgesOf(*Circle(factory, {50, 25, 2}, {0, 0, 1}, 5, {1, 0, 0}));
  QRVBody* wires = Wires({{{halves[0], 1}}, {{halves[1], 1}}});
  const auto healer = Healer(wires);
  healer->RequireDefinitionOfInputAndOutputObjects();
  QRVKBWStream written;
  healer->WriteInput(written);
  const std::vector<std::uint8_t> bytes = written.GetBytes();
  {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(&factory);
    const std::unique_ptr<QRVSmHealerCuttingWireOperator> loaded(
        QRVLoadQRVSmHealerCuttingWireOperator(reader, nullptr, 2));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWire(), wires);
    EXPECT_EQ(loaded->GetSupport(), sheet.solid);
    EXPECT_EQ(loaded->GetWireOrientation(), 1);
    EXPECT_EQ(loaded->GetMinusCut(), 1);
    ASSERT_TRUE(RunReporting(*loaded));
    EXPECT_NEAR(Length(*loaded->GetResult()), 2 * QRVPI * 5, 1e-6);
  }
  healer->SetWireOrientation(3);
  healer->SetMinusCut(0);
  QRVKBWStream values;
  healer->WriteInputValues(values);
  QRVKBWStream reader(values.GetBytes());
  QRVSmHealerCuttingWireOperator read(&factory, topData);
  short version = 2;
  read.ReadInput(reader, version);
  EXPECT_EQ(read.GetWireOrientation(), -1);
  EXPECT_EQ(read.GetMinusCut(), 0);
  QRVKBWStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
  cut.SetAssociatedContainer(&factory);
  EXPECT_THROW(QRVLoadQRVSmHealerCuttingWireOperator(cut, nullptr, 2), QRVException);
}

}  // namespace
