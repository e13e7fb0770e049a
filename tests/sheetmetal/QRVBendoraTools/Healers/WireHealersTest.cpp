// The wire healers on the top skin (z = 2) of a plate 100 x 50 x 2: the healed wire leaves out the edges
// that run along a free border of the skin, and the following-edges healer hands each cutting edge the
// healed edges that come from it, with its shell and its side.
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmHealerWireOperator.h"
#include "QRVTopAssemble.h"
#include "SheetFixtures.h"

namespace {

class WireHealers : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});

  ~WireHealers() override {
    for (QRVSmCuttingEdge* edge : owned) delete edge;
  }

  // The wire drawn on the top face, laid on it; each of its edges a cutting edge of that side.
  QRVBody* OnTop(const std::vector<QRVMathPoint>& points, int side, QRVListPtrQRVSmCuttingEdge& cutting) {
    QRVBody* wire = Polyline(factory, points);
    LayOn(*wire, *sheet.topFaces[0], *sheet.solid);
    for (QRVEdge* edge : EdgesOf(*wire))
      cutting.Append(Own(new QRVSmCuttingEdge(edge, side, ShellOf(*sheet.top))));
    return wire;
  }
  QRVSmCuttingEdge* Own(QRVSmCuttingEdge* edge) {
    owned.Append(edge);
    return edge;
  }
  static double Length(const QRVBody& body) {
    double length = 0;
    for (QRVEdge* edge : EdgesOf(body)) length += edge->GetLength();
    return length;
  }
  QRVListPtrQRVSmCuttingEdge owned;
};

// (20, 10) -> (40, 10) -> (40, 0) -> (70, 0): the last edge runs along the border y = 0 and goes.
TEST_F(WireHealers, LeavesOutTheEdgesAlongTheSupportsFreeBorderAndKeepsTheSides) {
  QRVListPtrQRVSmCuttingEdge cutting;
  QRVBody* wire = OnTop({{20, 10, 2}, {40, 10, 2}, {40, 0, 2}, {70, 0, 2}}, 1, cutting);
  QRVSmHealerWireFollowingEdgesOperator healer(&factory, topData, wire, sheet.top, cutting);
  ASSERT_TRUE(RunReporting(healer));
  QRVBody* healed = healer.GetResult();
  ASSERT_NE(healed, nullptr);
  EXPECT_EQ(EdgesOf(*healed).size(), 2u);
  EXPECT_NEAR(Length(*healed), 30, 1e-9);

  QRVListPtrQRVCell removed;
  healer.GetRemoveList(removed);
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1], cutting[3]->GetEdge());

  QRVListPtrQRVSmCuttingEdge result;
  ASSERT_EQ(healer.GetResultCuttingEdges(result), S_OK);
  ASSERT_EQ(result.Size(), 2);
  EXPECT_NEAR(result[1]->GetEdge()->GetLength(), 20, 1e-9);
  EXPECT_NEAR(result[2]->GetEdge()->GetLength(), 10, 1e-9);
  for (QRVSmCuttingEdge* edge : result) {
    EXPECT_EQ(edge->GetSide(), 1);
    EXPECT_EQ(edge->GetShell(), ShellOf(*sheet.top));
    delete edge;
  }
  // Each call makes new cutting edges.
  ASSERT_EQ(healer.GetResultCuttingEdges(result), S_OK);
  EXPECT_EQ(result.Size(), 2);
  for (QRVSmCuttingEdge* edge : result) delete edge;
}

TEST_F(WireHealers, WithoutSupportTheHealedWireKeepsEveryEdge) {
  QRVListPtrQRVSmCuttingEdge cutting;
  QRVBody* wire = OnTop({{20, 10, 2}, {40, 10, 2}, {40, 0, 2}, {70, 0, 2}}, 1, cutting);
  QRVSmHealerWireOperator healer(&factory, topData, wire, nullptr);
  ASSERT_TRUE(RunReporting(healer));
  ASSERT_NE(healer.GetResult(), nullptr);
  EXPECT_EQ(EdgesOf(*healer.GetResult()).size(), 3u);
  QRVListPtrQRVCell removed{sheet.topFaces[0]};
  healer.GetRemoveList(removed);
  EXPECT_TRUE(removed.IsEmpty());
}

// Two wires drawn apart, the second from (30, 10) back to (20, 10), are joined where they meet; each
// cutting edge is followed to its rebuilt edge and keeps its side, since each runs as it was drawn.
TEST_F(WireHealers, FollowsEachCuttingEdgeThroughTheJoin) {
  QRVListPtrQRVSmCuttingEdge cutting;
  QRVBody* both = factory.CreateBody();
  for (QRVBody* wire :
       {OnTop({{10, 10, 2}, {20, 10, 2}}, 1, cutting), OnTop({{30, 10, 2}, {20, 10, 2}}, -1, cutting)})
    both->AddDomain(*wire->GetDomain(1));
  QRVSmHealerWireFollowingEdgesOperator healer(&factory, topData, both, sheet.top, cutting);
  ASSERT_TRUE(RunReporting(healer));
  ASSERT_EQ(healer.GetResult()->GetDomainCount(), 1);
  QRVListPtrQRVSmCuttingEdge result;
  ASSERT_EQ(healer.GetResultCuttingEdges(result), S_OK);
  ASSERT_EQ(result.Size(), 2);
  EXPECT_EQ(result[1]->GetSide(), 1);
  EXPECT_EQ(result[2]->GetSide(), -1);
  for (int i = 1; i <= 2; ++i) {
    QRVMathDirection before, after;
    cutting[i]->GetEdgeDirection(before);
    result[i]->GetEdgeDirection(after);
    EXPECT_GT(before * after, 0.99);
    EXPECT_TRUE(healer.GetResult()->Contains(result[i]->GetEdge()));
  }
  for (QRVSmCuttingEdge* edge : result) delete edge;
}

TEST_F(WireHealers, AnEmptyListKeepsTheCuttingEdgesAndNoJournalGivesNoResult) {
  QRVListPtrQRVSmCuttingEdge cutting;
  QRVBody* wire = OnTop({{20, 10, 2}, {40, 10, 2}}, 1, cutting);
  QRVSmHealerWireFollowingEdgesOperator healer(&factory, topData, wire, sheet.top, cutting);
  healer.SetCuttingEdges({});
  EXPECT_EQ(healer.InitList({}), E_FAIL);
  ASSERT_TRUE(RunReporting(healer));
  QRVListPtrQRVSmCuttingEdge result;
  ASSERT_EQ(healer.GetResultCuttingEdges(result), S_OK);
  ASSERT_EQ(result.Size(), 1);
  delete result[1];

  QRVTopData withoutJournal{configuration, nullptr};
  QRVSmHealerWireFollowingEdgesOperator alone(&factory, withoutJournal, wire, sheet.top, cutting);
  ASSERT_TRUE(RunReporting(alone));
  result.Append(Own(new QRVSmCuttingEdge()));
  EXPECT_EQ(alone.GetResultCuttingEdges(result), E_FAIL);
  EXPECT_TRUE(result.IsEmpty());
}

TEST_F(WireHealers, WithoutABodyToHealTheRunFailsWithNoResult) {
  QRVSmHealerWireOperator healer(&factory, topData, nullptr, sheet.top);
  EXPECT_EQ(healer.Run(), 0);
  EXPECT_EQ(healer.GetResult(), nullptr);
}

// Recorded and loaded by its exported loader, the following-edges healer runs to the same wire; a record
// cut short fails to load, and so does one whose body tag names a face.
TEST_F(WireHealers, ARecordedHealerReplaysToTheSameResult) {
  QRVListPtrQRVSmCuttingEdge cutting;
  QRVBody* wire = OnTop({{20, 10, 2}, {40, 10, 2}, {40, 0, 2}, {70, 0, 2}}, 1, cutting);
  QRVSmHealerWireFollowingEdgesOperator healer(&factory, topData, wire, sheet.top, cutting);
  healer.RequireDefinitionOfInputAndOutputObjects();
  QRVKBWStream written;
  healer.WriteInput(written);
  const std::vector<std::uint8_t> bytes = written.GetBytes();
  {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(&factory);
    const std::unique_ptr<QRVSmHealerWireFollowingEdgesOperator> loaded(
        QRVLoadQRVSmHealerWireFollowingEdgesOperator(reader, nullptr, 2));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(RunReporting(*loaded));
    EXPECT_EQ(EdgesOf(*loaded->GetResult()).size(), 2u);
    QRVListPtrQRVSmCuttingEdge result;
    ASSERT_EQ(loaded->GetResultCuttingEdges(result), S_OK);
    ASSERT_EQ(result.Size(), 2);
    for (QRVSmCuttingEdge* edge : result) {
      EXPECT_EQ(edge->GetSide(), 1);
      delete edge;
    }
  }
  for (const std::size_t cut : {bytes.size() - 1, bytes.size() - 9}) {
    QRVKBWStream reader(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    reader.SetAssociatedContainer(&factory);
    EXPECT_THROW(QRVLoadQRVSmHealerWireFollowingEdgesOperator(reader, nullptr, 2), QRVException) << cut;
  }
  QRVKBWStream values;
  QRVSmHealerWireOperator plain(&factory, topData, wire, sheet.top);
  plain.WriteInputValues(values);
  QRVKBWStream wrong;
  wrong.WriteULong(sheet.topFaces[0]->GetPersistentTag());
  wrong.WriteULong(wire->GetPersistentTag());
  QRVKBWStream reader(wrong.GetBytes());
  QRVSmHealerWireOperator read(&factory, topData);
  short version = 2;
  EXPECT_THROW(read.ReadInput(reader, version), QRVException);
}

// The host's body healer that the healers run: its two settings, as the healers give them (0, 1) and
// otherwise, on two wires that meet at (20, 10) and a third apart.
TEST_F(WireHealers, TheBodyHealerJoinsWiresIntoOneBodyAsItsSettingsSay) {
  const struct {
    const char* name;
    int keepSeparate, single;
    int bodies, domains;
  } cases[] = {
      {"joined, one body", 0, 1, 1, 2}, {"apart, one body", 1, 1, 1, 3}, {"joined, a body each", 0, 0, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* wires = factory.CreateBody();
    for (QRVBody* wire :
         {Polyline(factory, {{10, 10, 2}, {20, 10, 2}}), Polyline(factory, {{30, 10, 2}, {20, 10, 2}}),
          Polyline(factory, {{10, 30, 2}, {20, 30, 2}})})
      wires->AddDomain(*wire->GetDomain(1));
    const std::unique_ptr<QRVBodyHealerOperator> healer(
        QRVCreateBodyHealerOperator(&factory, &topData, wires));
    healer->SetKeepSeparateWires(c.keepSeparate);
    healer->SetSingleResult(c.single);
    healer->Run();
    ASSERT_EQ(healer->GetResultList().Size(), c.bodies);
    EXPECT_EQ(healer->GetResult(), healer->GetResultList()[1]);
    EXPECT_EQ(healer->GetResult()->GetDomainCount(), c.domains);
  }
}

}  // namespace
