#include "LayingFixtures.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalItem.h"

class SplitWire : public LayingTest {
 protected:
  QRVBody* Cut(QRVBody* wire, QRVBody* cutter, int mode) {
    return Run(QRVCreateTopSplitWire(factory.Get(), &data, wire, cutter, mode));
  }
  // The same edges in a wire of the other direction, each with the opposite sign.
  QRVBody* Reversed(QRVBody* wire) {
    QRVBody* body = factory->CreateBody();
    QRVWire* reversed = body->CreateWire();
    const QRVWire& source = static_cast<const QRVWire&>(*wire->GetDomain(1));
    for (int position = source.GetCellCount(); position >= 1; --position) {
      short sign;
      QRVEdge* edge = source.GetEdge(position, &sign);
      reversed->AddCell(*edge, static_cast<short>(-sign));
    }
    body->AddDomain(*reversed);
    return body;
  }
  static QRVWire& OnlyWire(const QRVBody& body) {
    EXPECT_EQ(body.GetDomainCount(), 1);
    return static_cast<QRVWire&>(*body.GetDomain(1));
  }
  // One wire from one point to another, of that length or else as long as the straight distance.
  static void ExpectRun(const QRVBody* body, const QRVMathPoint& from, const QRVMathPoint& to,
                        double length = 0) {
    ASSERT_TRUE(body);
    QRVVertex *start, *end;
    QRVMathDirection tangent;
    OnlyWire(*body).GetExtremities(start, end, &tangent);
    EXPECT_LT(start->GetMathPoint().DistanceTo(from), 1e-9);
    EXPECT_LT(end->GetMathPoint().DistanceTo(to), 1e-9);
    EXPECT_NEAR(WireLength(OnlyWire(*body)), length ? length : from.DistanceTo(to), 1e-9);
  }
};

// Rule 6: mode 1 keeps what follows the first cut, up to the second; mode 2 the rest. Pieces run as the
// line does.
TEST_F(SplitWire, LineKeepsWhatFollowsTheFirstCut) {
  ExpectRun(Cut(Line(), Points({{30, 20, 0}}), 1), {30, 20, 0}, {100, 20, 0});
  ExpectRun(Cut(Line(), Points({{30, 20, 0}}), 2), {0, 20, 0}, {30, 20, 0});
  ExpectRun(Cut(Line(), Points({{30, 20, 0}, {80, 20, 0}}), 1), {30, 20, 0}, {80, 20, 0});
  ExpectRun(Cut(Line(), Points({{80, 20, 0}, {30, 20, 0}}), 3), {30, 20, 0}, {80, 20, 0});
}

// Held with the sign -1, the line runs from x = 100: mode 2 keeps 100 to 30, on an edge that still runs
// along +x and so starts at the cut.
TEST_F(SplitWire, ReversedLineKeepsItsDirectionAndTheEdgesOwn) {
  QRVBody* line = Line();
  QRVEdge* edge = static_cast<QRVEdge*>(line->GetAllCells(1)[1]);
  QRVBody* kept = Cut(Reversed(line), Points({{30, 20, 0}}), 2);
  ExpectRun(kept, {100, 20, 0}, {30, 20, 0});
  short sign;
  QRVEdge* piece = OnlyWire(*kept).GetEdge(1, &sign);
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(piece->GetEdgeCurve(), edge->GetEdgeCurve());
  EXPECT_LT(piece->GetVertex(QRVEdge::Start)->GetMathPoint().DistanceTo({30, 20, 0}), 1e-9);

  // The piece is a modification of the edge, and the new end vertex a creation from the cutter's vertex.
  ASSERT_EQ(OrdersOf(piece).size(), 1u);
  EXPECT_EQ(OrdersOf(piece)[0]->GetType(), QRVKBWJournal::Modification);
  EXPECT_TRUE(OrdersOf(piece)[0]->GetFirstObjs().Contains(edge));
  QRVVertex* cut = piece->GetVertex(QRVEdge::Start);
  ASSERT_EQ(OrdersOf(cut).size(), 1u);
  EXPECT_EQ(OrdersOf(cut)[0]->GetType(), QRVKBWJournal::Creation);
}

// The closed border from (0, 0, 0), cut at (10, 0, 0) and then (100, 10, 0): modes 1 and 3 keep the arc from
// the first point to the second, and modes 2 and 4 the other one.
TEST_F(SplitWire, ClosedBorderKeepsTheArcFromTheCuttersFirstPoint) {
  auto border = [&] { return Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}}); };
  QRVBody* first = Cut(border(), Points({{10, 0, 0}, {100, 10, 0}}), 1);
  ExpectRun(first, {10, 0, 0}, {100, 10, 0}, 100);
  ExpectRun(Cut(border(), Points({{10, 0, 0}, {100, 10, 0}}), 4), {100, 10, 0}, {10, 0, 0}, 220);
}

// A cut at the start keeps the whole wire in mode 1 and nothing in mode 2; a cut at an existing vertex
// counts; a cutter that misses gives null.
TEST_F(SplitWire, CutsAtEndsAndVerticesCount) {
  QRVBody* line = Line();
  QRVBody* whole = Cut(line, Points({{0, 20, 0}}), 1);
  ASSERT_TRUE(whole);
  EXPECT_EQ(OnlyWire(*whole).GetEdge(1), line->GetAllCells(1)[1]);
  EXPECT_EQ(Cut(Line(), Points({{0, 20, 0}}), 2), nullptr);
  EXPECT_EQ(Cut(Line(), Points({{50, 25, 0}}), 1), nullptr);

  QRVBody* bent = Polyline({{0, 0, 0}, {50, 0, 0}, {50, 40, 0}});
  QRVBody* after = Cut(bent, Points({{50, 0, 0}}), 1);
  ASSERT_TRUE(after);
  EXPECT_EQ(OnlyWire(*after).GetCellCount(), 1);
  EXPECT_EQ(OnlyWire(*after).GetEdge(1), bent->GetAllCells(1)[2]);
}

// A cutting wire and a cutting shell cut where they meet the wire, whatever their direction.
TEST_F(SplitWire, WiresAndShellsCutWhereTheyMeet) {
  QRVBody* across = Polyline({{40, 60, 0}, {40, -10, 0}});
  ExpectRun(Cut(Line(), across, 1), {40, 20, 0}, {100, 20, 0});
  QRVBody* plane =
      Skin(factory->CreatePlane(QRVMathPlane({60, 0, 0}, QRVMathVector{-1, 0, 0})), {-90, 90, -90, 90});
  ExpectRun(Cut(Line(), plane, 2), {0, 20, 0}, {60, 20, 0});
}

// Keep and remove: the piece that holds a kept cell, or all but those that hold a dropped one; an edge
// that a cut crosses selects the piece of its middle, and a cell at a cut selects nothing.
TEST_F(SplitWire, KeepAndRemoveSelectByCells) {
  auto keepRemove = [&](QRVBody* wire, QRVBody* cutter, const QRVListPtrQRVCell& drop,
                        const QRVListPtrQRVCell& keep) {
    std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitWireWithKeepRemove(factory.Get(), &data, wire, cutter));
    split->SetSelectedCells(drop, keep);
    EXPECT_EQ(split->Run(), 0);
    return split->GetResult();
  };
  QRVBody* line = Line();
  QRVVertex* end = static_cast<QRVWire*>(line->GetDomain(1))->GetVertex(1);
  QRVVertex* start = static_cast<QRVWire*>(line->GetDomain(1))->GetVertex(0);
  ExpectRun(keepRemove(line, Points({{30, 20, 0}}), {}, {end}), {30, 20, 0}, {100, 20, 0});
  ExpectRun(keepRemove(line, Points({{30, 20, 0}}), {end}, {}), {0, 20, 0}, {30, 20, 0});
  ExpectRun(keepRemove(line, Points({{30, 20, 0}, {80, 20, 0}}), {start, end}, {}), {30, 20, 0}, {80, 20, 0});
  ExpectRun(keepRemove(line, Points({{70, 20, 0}}), {}, {line->GetAllCells(1)[1]}), {0, 20, 0}, {70, 20, 0});
  QRVBody* both = keepRemove(line, Points({{50, 20, 0}}), {}, {line->GetAllCells(1)[1]});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->GetDomainCount(), 2);
}

TEST_F(SplitWire, RefusesMissingInputsAndUnknownModes) {
  auto fails = [&](QRVBody* wire, QRVBody* cutter, int mode) {
    std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitWire(factory.Get(), &data, wire, cutter, mode));
    EXPECT_THROW(split->Run(), QRVException);
  };
  fails(nullptr, Points({{30, 20, 0}}), 1);
  fails(Line(), nullptr, 1);
  fails(Line(), Points({{30, 20, 0}}), 5);
  EXPECT_EQ(journal.Next(), nullptr);
}
