#include "LayingFixtures.h"
#include "QRVTopExtrapolWire.h"

class ExtendWire : public LayingTest {
 protected:
  QRVBody* Extended(QRVTopExtrapolWireOpe* made) { return Run(made); }

  static QRVWire* OnlyWire(QRVBody* body) {
    EXPECT_EQ(body->GetDomainCount(), 1);
    return static_cast<QRVWire*>(body->GetDomain(1));
  }
  static QRVVertex* Vertex(const QRVBody* wire, int position) {
    return static_cast<QRVWire*>(wire->GetDomain(1))->GetVertex(position);
  }
  static QRVVertex* LastVertex(const QRVBody* wire) {
    const auto* domain = static_cast<QRVWire*>(wire->GetDomain(1));
    return domain->GetVertex(domain->GetCellCount());
  }
  // The edges of the result that the input does not have.
  static std::vector<QRVEdge*> AddedEdges(const QRVBody* result, const QRVBody* input) {
    std::vector<QRVEdge*> added;
    for (QRVCell* edge : result->GetAllCells(1))
      if (!edge->BelongsTo(input)) added.push_back(static_cast<QRVEdge*>(edge));
    return added;
  }
  // The input's end vertex is the only parent of each new edge and of the new end vertex.
  void ExpectCreatedFrom(const std::vector<QRVCell*>& cells, const QRVVertex* from) {
    for (const QRVCell* cell : cells) {
      const auto orders = OrdersOf(cell);
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
      EXPECT_EQ(orders[0]->GetFirstObjs().Size(), 1);
      EXPECT_TRUE(orders[0]->GetFirstObjs().Contains(const_cast<QRVVertex*>(from)));
    }
  }
};

// The line goes on by 10 at its end and by 5 at its start: its own edge stays in the middle, each new edge is
// created from the end vertex it goes on from, and the wire still runs along +x.
TEST_F(ExtendWire, KeepsItsDirectionAndSharesItsOtherEnd) {
  QRVBody* line = Line();
  QRVVertex* start = Vertex(line, 0);
  QRVVertex* end = LastVertex(line);
  auto* atEnd = QRVCreateWireExtrapolationOp(factory.Get(), &data, line);
  atEnd->SetExtrapolation(end, 10);
  QRVBody* longer = Extended(atEnd);
  ASSERT_TRUE(longer);
  QRVWire* wire = OnlyWire(longer);
  ASSERT_EQ(wire->GetCellCount(), 2);
  EXPECT_EQ(wire->GetCell(1), line->GetDomain(1)->GetCell(1));
  EXPECT_EQ(wire->GetVertex(0), start);
  EXPECT_EQ(wire->GetVertex(1), end);
  EXPECT_NEAR(LastVertex(longer)->GetMathPoint().DistanceTo({110, 20, 0}), 0, 1e-9);
  QRVVertex *first = nullptr, *last = nullptr;
  QRVMathDirection startTangent, endTangent;
  wire->GetExtremities(first, last, &startTangent, &endTangent);
  EXPECT_NEAR(endTangent.GetX(), 1, 1e-12);
  ExpectCreatedFrom({AddedEdges(longer, line)[0], LastVertex(longer)}, end);

  auto* atStart = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, longer);
  atStart->SetExtrapolation(start, 5);
  QRVBody* both = Extended(atStart);
  ASSERT_TRUE(both);
  EXPECT_NEAR(Vertex(both, 0)->GetMathPoint().DistanceTo({-5, 20, 0}), 0, 1e-9);
  EXPECT_EQ(LastVertex(both), LastVertex(longer));
  EXPECT_NEAR(WireLength(*both->GetDomain(1)), 115, 1e-9);
  short sign = 0;
  static_cast<QRVWire*>(both->GetDomain(1))->GetEdge(1, &sign);
  EXPECT_NEAR((sign * static_cast<QRVWire*>(both->GetDomain(1))->GetEdge(1)->GetTangent(0)).GetX(), 1, 1e-12);
}

// With continuity 2 a quarter of a circle of radius 10 goes on round the same circle; with continuity 1 it
// goes on along its tangent.
TEST_F(ExtendWire, ContinuityTwoKeepsTheCurvature) {
  QRVCurve* circle = factory->CreateCircle(QRVMathPlane({50, 30, 0}, QRVMathVector{0, 0, 1}), 10);
  const QRVCrvLimits quarter(0, QRVPI / 2);
  for (const int continuity : {1, 2}) {
    QRVBody* arc = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle, &quarter));
    auto* extend = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, arc);
    extend->SetContinuityType(continuity);
    extend->SetExtrapolation(LastVertex(arc), 5 * QRVPI);
    QRVBody* longer = Extended(extend);
    ASSERT_TRUE(longer);
    const std::vector<QRVEdge*> added = AddedEdges(longer, arc);
    ASSERT_EQ(added.size(), 1u);
    const QRVMathPoint expected =
        continuity == 2 ? QRVMathPoint(40, 30, 0) : QRVMathPoint(50 - 5 * QRVPI, 40, 0);
    EXPECT_NEAR(LastVertex(longer)->GetMathPoint().DistanceTo(expected), 0, 1e-9);
    EXPECT_STREQ(added[0]->GetEdgeCurve()->GetCurve()->IsA(), continuity == 2 ? "QRVCircle" : "QRVLine");
  }
}

// Up to a limit: the plane x = 130 stops the line there; a limit never met is an error, and an end already on
// the limit is left alone.
TEST_F(ExtendWire, UpToALimitThatMustBeMet) {
  QRVBody* wall =
      Skin(factory->CreatePlane(QRVMathPlane({130, 0, 0}, QRVMathVector{1, 0, 0})), {-50, 50, -50, 50});
  QRVBody* line = Line();
  auto* extend = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, line);
  extend->SetExtrapolation(LastVertex(line), wall);
  QRVBody* longer = Extended(extend);
  ASSERT_TRUE(longer);
  EXPECT_NEAR(LastVertex(longer)->GetMathPoint().DistanceTo({130, 20, 0}), 0, 1e-9);

  std::unique_ptr<QRVTopExtrapolWireOpe> backwards(QRVCreateTopExtrapolWireOpe(factory.Get(), &data, line));
  backwards->SetExtrapolation(Vertex(line, 0), wall);
  EXPECT_THROW(backwards->Run(), QRVException);

  auto* again = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, longer);
  again->SetExtrapolation(LastVertex(longer), wall);
  QRVBody* same = Extended(again);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->GetDomain(1), longer->GetDomain(1));
}

// On the plate the line of the top face goes on over the edge x = 100, down the side and back under the
// plate; each piece lies on its face and the whole added length is the one asked for.
TEST_F(ExtendWire, OnASupportItCrossesFacesAndLiesOnThem) {
  QRVBody* plate = Plate();
  QRVBody* line = Polyline({{50, 30, 2}, {90, 30, 2}});
  auto* extend = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, line, plate);
  extend->SetExtrapolation(LastVertex(line), 20);
  QRVBody* longer = Extended(extend);
  ASSERT_TRUE(longer);
  const std::vector<QRVEdge*> added = AddedEdges(longer, line);
  ASSERT_EQ(added.size(), 3u);
  double length = 0;
  for (QRVEdge* edge : added) {
    length += edge->GetLength();
    EXPECT_EQ(CarrierCount(*edge, *plate, 2), 1);
  }
  EXPECT_NEAR(length, 20, 1e-9);
  EXPECT_NEAR(LastVertex(longer)->GetMathPoint().DistanceTo({92, 30, 0}), 0, 1e-9);
  EXPECT_EQ(CarrierCount(*OnlyWire(longer)->GetVertex(2), *plate, 1), 1);

  // On the sheet the end at its border stays.
  QRVBody* sheet = Sheet();
  QRVBody* toBorder = Line();
  auto* stays = QRVCreateTopExtrapolWireOpe(factory.Get(), &data, toBorder, sheet);
  stays->SetExtrapolation(LastVertex(toBorder), 10);
  QRVBody* same = Extended(stays);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->GetDomain(1), toBorder->GetDomain(1));
}

TEST_F(ExtendWire, BadInputIsAnError) {
  QRVBody* polyline = Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const auto fails = [&](QRVBody* wire, QRVVertex* vertex, double length) {
    std::unique_ptr<QRVTopExtrapolWireOpe> extend(QRVCreateTopExtrapolWireOpe(factory.Get(), &data, wire));
    extend->SetExtrapolation(vertex, length);
    EXPECT_THROW(extend->Run(), QRVException);
  };
  fails(polyline, Vertex(polyline, 1), 5);  // an inner vertex
  fails(polyline, LastVertex(polyline), -5);
  fails(nullptr, LastVertex(polyline), 5);
  fails(Sheet(), LastVertex(polyline), 5);
  QRVCurve* circle = factory->CreateCircle(QRVMathPlane(), 10);
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle));
  fails(ring, Vertex(ring, 0), 5);  // a closed wire has no free end
}

// The free ends go straight on to the border: forwards to x = 100 and backwards to x = 0; an end on the
// border already stays, and so does a wire that runs from border to border.
TEST_F(ExtendWire, OnAShellEveryFreeEndReachesTheBorder) {
  QRVBody* sheet = Sheet();
  QRVBody* inside = Polyline({{20, 20, 0}, {40, 25, 0}});
  QRVBody* extended = Run(QRVCreateExtrapolOpWireOnShell(factory.Get(), &data, inside, sheet));
  ASSERT_TRUE(extended);
  EXPECT_NEAR(Vertex(extended, 0)->GetMathPoint().DistanceTo({0, 15, 0}), 0, 1e-9);
  for (QRVVertex* end : {Vertex(extended, 0), LastVertex(extended)})
    EXPECT_EQ(CarrierCount(*end, *sheet, 1), 1);
  for (QRVVertex* end : {Vertex(extended, 0), LastVertex(extended)})
    EXPECT_EQ(CarrierCount(*end, *sheet, 1), 1);
  ExpectCreatedFrom({Vertex(extended, 0)}, Vertex(inside, 0));

  QRVBody* half = Polyline({{0, 30, 0}, {50, 30, 0}});
  QRVBody* across = Run(QRVCreateExtrapolOpWireOnShell(factory.Get(), &data, half, sheet));
  ASSERT_TRUE(across);
  EXPECT_EQ(Vertex(across, 0), Vertex(half, 0));
  EXPECT_NEAR(LastVertex(across)->GetMathPoint().DistanceTo({100, 30, 0}), 0, 1e-9);
  QRVBody* same = Run(QRVCreateExtrapolOpWireOnShell(factory.Get(), &data, across, sheet));
  ASSERT_TRUE(same);
  EXPECT_EQ(same->GetDomain(1), across->GetDomain(1));

  std::unique_ptr<QRVExtrapolOpWireOnShell> closed(
      QRVCreateExtrapolOpWireOnShell(factory.Get(), &data, Polyline({{50, 30, 2}, {60, 30, 2}}), Plate()));
  EXPECT_THROW(closed->Run(), QRVException);
}

// Over a bend the path goes straight on: a line to the bend, the quarter circle round it and a line down the
// wall to its border, each exact.
TEST_F(ExtendWire, StraightOnOverABend) {
  QRVBody* bent = BentSkin(true);
  QRVBody* flat = Polyline({{10, 20, 0}, {20, 20, 0}});
  QRVBody* extended = Run(QRVCreateExtrapolOpWireOnShell(factory.Get(), &data, flat, bent));
  ASSERT_TRUE(extended);
  EXPECT_NEAR(LastVertex(extended)->GetMathPoint().DistanceTo({50, 20, -40}), 0, 1e-9);
  const std::vector<QRVEdge*> added = AddedEdges(extended, flat);
  ASSERT_EQ(added.size(), 4u);  // one back to x = 0 at the start and three at the end
  double length = 0;
  for (QRVEdge* edge : added) length += edge->GetLength();
  EXPECT_NEAR(length, 10 + 20 + 5 * QRVPI + 30, 1e-6);
  std::vector<std::string> kinds;
  for (QRVEdge* edge : added) kinds.push_back(edge->GetEdgeCurve()->GetCurve()->IsA());
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "QRVCircle"), 1);
}

class Geodesic : public ExtendWire {
 protected:
  QRVBody* Between(const QRVMathPoint& a, const QRVMathPoint& b, QRVBody* support) {
    return Run(QRVCreateTopGeodesicPtPt(factory.Get(), &data, Point(a), Point(b), support));
  }
};

// On the sheet the shortest wire is the segment; on the cylinder of radius 10 it is the helix whose flat is
// the hypotenuse of 10 x 0.5 and 30; over the plate's edge it unfolds into one straight line of the top and
// the side. It runs from the first point to the second, and each cell comes from both.
TEST_F(Geodesic, ShortestWireFromTheFirstPointToTheSecond) {
  QRVBody* sheet = Sheet();
  QRVBody* segment = Between({10, 10, 0}, {60, 40, 0}, sheet);
  ASSERT_TRUE(segment);
  QRVWire* wire = OnlyWire(segment);
  ASSERT_EQ(wire->GetCellCount(), 1);
  EXPECT_STREQ(static_cast<QRVEdge*>(wire->GetCell(1))->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
  EXPECT_NEAR(wire->GetVertex(0)->GetMathPoint().DistanceTo({10, 10, 0}), 0, 1e-9);
  EXPECT_NEAR(WireLength(*wire), std::hypot(50, 30), 1e-9);
  for (QRVCell* cell : wire->GetAllCells(-1)) {
    const auto orders = OrdersOf(cell);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetFirstObjs().Size(), 2);
    EXPECT_EQ(cell->GetCarriers(sheet).Size(), 1);
  }

  QRVBody* cylinder = CylinderAlongY(50, 10, 10);
  QRVBody* helix = Between({50, 10, 0}, {50 + 10 * std::sin(0.5), 40, 10 - 10 * std::cos(0.5)}, cylinder);
  ASSERT_TRUE(helix);
  EXPECT_NEAR(WireLength(*helix->GetDomain(1)), std::hypot(5, 30), 1e-5);
  for (QRVCell* edge : helix->GetAllCells(1)) {
    const QRVMathPoint middle = edge->GetOwnPoint();
    EXPECT_NEAR(std::hypot(middle.GetX() - 50, middle.GetZ() - 10), 10, 1e-6);
  }

  QRVBody* plate = Plate();
  QRVBody* over = Between({90, 30, 2}, {100, 40, 1}, plate);
  ASSERT_TRUE(over);
  EXPECT_EQ(over->GetDomain(1)->GetCellCount(), 2);
  EXPECT_NEAR(WireLength(*over->GetDomain(1)), std::hypot(11, 10), 1e-6);
}

TEST_F(Geodesic, NoneOffTheSupport) {
  EXPECT_EQ(Between({10, 10, 5}, {60, 40, 0}, Sheet()), nullptr);
  EXPECT_EQ(Between({10, 10, 0}, {10, 10, 0}, Sheet()), nullptr);
  std::unique_ptr<QRVTopGeodesicPtPt> noPoint(
      QRVCreateTopGeodesicPtPt(factory.Get(), &data, nullptr, Point({0, 0, 0}), Sheet()));
  EXPECT_THROW(noPoint->Run(), QRVException);
}
