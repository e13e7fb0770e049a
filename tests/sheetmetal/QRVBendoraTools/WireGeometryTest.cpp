// Wires made from points on or off a sheet, and the wire geometry services: splines between points,
// the part of a wire between two points, lengths and tangents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVSmCreateWire.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopConvert.h"
#include "QRVSm_GeomOperator.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Domains count from 1. The cast gives null when the first domain is not a wire, and callers use
// the result unchecked, so pass only bodies that start with a wire.
QRVWire* FirstWireOf(const QRVBody_var& body) { return dynamic_cast<QRVWire*>(body->GetDomain(1)); }

class WireGeometry : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVTopData* context = &topData;

  // The helpers that return a value use EXPECT, because the ASSERT macros need a function
  // returning void. A failed creation is therefore reported but does not stop the test.
  QRVBody_var Point(const QRVMathPoint& point) {
    QRVBody_var body;
    EXPECT_EQ(QRVSmTopConvert(&topData, factory.Get()).CreatePoint(point, body), S_OK);
    return body;
  }
  // Works for open wires only: the service answers E_FAIL for a closed one. The start value of -1
  // cannot be mistaken for a length if the call leaves it unwritten.
  double Length(const QRVBody_var& wire) {
    double length = -1;
    EXPECT_EQ(QRVSm_GeomOperator::LengthPtPtAlongWire(factory, wire, length, &topData), S_OK);
    return length;
  }
  // The tangent service takes a point body on the wire, so the given point is first projected and
  // the foot is passed on.
  QRVMathVector TangentAt(const QRVBody_var& wire, const QRVMathPoint& at) {
    QRVBody_var foot;
    EXPECT_EQ(QRVSm_GeomOperator::ProjectPointOnWire(factory, Point(at), wire, foot, &topData), S_OK);
    QRVMathVector tangent;
    EXPECT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, wire, foot, tangent, &topData), S_OK);
    return tangent;
  }
  // A 100 x 50 plate 2 thick with typed bottom and top faces.
  QRVBody* TypedPlate() {
    // The plate lies between z = 0 and z = 2. One point on each large face picks it out, bottom
    // first and top second, and tests rely on this when they tell the faces apart by z.
    QRVBody* plate = Plate(100, 50, 2);
    QRVSmExtractTools::SetBottomTopLinkedFaces(FaceAt(*plate, {50, 25, 0}), FaceAt(*plate, {50, 25, 2}));
    return plate;
  }
};

TEST_F(WireGeometry, ASplineBetweenTwoPointsMeetsThemAlongTheirTangents) {
  const QRVMathPoint a(0, 0, 0), b(100, 0, 0);
  // The curve leaves a upwards and comes down into b, so it has to arch over the straight line
  // between them.
  const QRVMathVector ta(1, 1, 0), tb(1, -1, 0);
  QRVBody_var spline, merged;
  ASSERT_EQ(QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
                factory, Point(a), Point(b), ta, tb, QRVBody_var(), spline, context, merged),
            S_OK);
  ASSERT_TRUE(merged);
  QRVVertex *start = nullptr, *end = nullptr;
  FirstWireOf(merged)->GetExtremities(start, end);
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo(a), 0, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo(b), 0, 1e-9);
  // The cross product vanishes for parallel vectors, whether they point the same way or opposite
  // ways, so this checks the line of the tangent and not its sense.
  EXPECT_NEAR((TangentAt(merged, a) ^ QRVMathDirection(ta)).Norm(), 0, 1e-6);
  EXPECT_NEAR((TangentAt(merged, b) ^ QRVMathDirection(tb)).Norm(), 0, 1e-6);

  // Tangents pointing back towards the first point are turned round: the same spline.
  QRVBody_var turned, turnedMerged;
  ASSERT_EQ(QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
                factory, Point(a), Point(b), -1 * ta, -1 * tb, QRVBody_var(), turned, context, turnedMerged),
            S_OK);
  EXPECT_NEAR(Length(turnedMerged), Length(merged), 1e-9);
  // The straight line from a to b measures 100, so a longer curve shows that the tangents really
  // bend it.
  EXPECT_GT(Length(merged), 100);
}

TEST_F(WireGeometry, ASplineOperatorNumbersItsEdgeFromTheStartPoint) {
  // The null support is accepted here: the spline is then made freely in space.
  QRVSmCreateWireSpline op(factory.Get(), topData, nullptr, {0, 0, 0}, {1, 0, 0}, {50, 20, 0}, {1, 0, 0});
  EXPECT_EQ(op.GetOperatorId(), "QRVSmCreateWireSpline");
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.Resolve(&wire), S_OK);
  ASSERT_NE(wire, nullptr);
  journal.Tass();
  const auto created = OrdersOf(journal, QRVKBWJournal::Creation);
  ASSERT_EQ(created.size(), 3u);  // two vertices, one edge
  // The edge's order comes after those of the two vertices, so the last one carries the number.
  const QRVKBWJournalInfo* number = created.back()->GetAssociatedInfo();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetNumber(), 1);
}

TEST_F(WireGeometry, APolylineJoinsTwoPointsOfOneFaceAndRefusesTwoFaces) {
  QRVBody* plate = TypedPlate();
  QRVSmCreateWirePLine onTop(factory.Get(), topData, plate, {10, 10, 2}, {90, 40, 2});
  QRVBody* wire = nullptr;
  ASSERT_EQ(onTop.Resolve(&wire), S_OK);
  EXPECT_EQ(wire->GetCellCount(1), 1);
  EXPECT_NEAR(Length(wire), std::hypot(80, 30), 1e-6);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Creation).size(), 0u);  // nested under the operator's own

  // The second point is on the bottom face, z = 0, while the first is on the top, z = 2. The
  // variable still holds the wire made above, so the null check also shows that a failed Resolve
  // clears its output.
  QRVSmCreateWirePLine across(factory.Get(), topData, plate, {10, 10, 2}, {90, 40, 0});
  EXPECT_TRUE(FAILED(across.Resolve(&wire)));
  EXPECT_EQ(wire, nullptr);
  // Unlike the spline, the polyline needs a support and fails without one.
  QRVSmCreateWirePLine unsupported(factory.Get(), topData, nullptr, {0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(FAILED(unsupported.Resolve(&wire)));
}

// A flat-joint corner wire given no corner (no vertex, no edges) has no face to unroll: resolving it fails
// and makes no wire.
TEST_F(WireGeometry, AFlatJointWireWithoutItsCornerMakesNoWire) {
  QRVBody* plate = TypedPlate();
  QRVSmCreateWireIntersectionFlatJoint flat(factory.Get(), topData, plate, plate, plate, plate, nullptr,
                                            nullptr, nullptr, 2, 0.5, 0.5, {});
  QRVBody* wire = nullptr;
  EXPECT_TRUE(FAILED(flat.Resolve(&wire)));
  EXPECT_EQ(wire, nullptr);
  EXPECT_EQ(flat.GetResult(), nullptr);
}

TEST_F(WireGeometry, ALineCutsTheSheetAcrossAndDropsItsSideEdges) {
  QRVBody* plate = TypedPlate();
  QRVSmCreateWireLine op(factory.Get(), topData, plate, {20, 25, 2}, QRVMathDirection(1, 0, 0));
  // The tangent is stored as a unit vector: (3, 0, 0) is read back with length 1.
  op.SetStartTangent({3, 0, 0});
  EXPECT_NEAR(op.GetStartTangent().Norm(), 1, 1e-12);
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.Resolve(&wire), S_OK);
  // The plane y = 25 meets the plate along its top and bottom lines; the bits on the side faces go.
  double total = 0;
  for (QRVEdge* edge : EdgesOf(*wire)) {
    EXPECT_NEAR(edge->GetOwnPoint().GetY(), 25, 1e-9);
    total += edge->GetLength();
  }
  // The two kept lines measure 100 each. With the bits across the two side faces, 2 each, the sum
  // would be 204.
  EXPECT_NEAR(total, 200, 1e-6);
}

TEST_F(WireGeometry, APieceOfAWireIsKeptBetweenTwoPoints) {
  // The inner vertices at x = 30 and 60 make a piece span several edges: from 10 to 80 it takes 20
  // + 30 + 20 = 70.
  QRVBody_var open = Polyline(*factory, {{0, 0, 0}, {30, 0, 0}, {60, 0, 0}, {100, 0, 0}});
  // The square runs (0,0), (10,0), (10,10), (0,10) and closes at (0,0). On it the order of the two
  // points chooses the piece: from (10,5) forwards to (5,0) is 5 + 10 + 10 + 5 = 30, although the
  // other way round is only 10.
  QRVBody_var square = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
  const struct {
    const char* what;
    QRVBody_var wire;
    QRVMathPoint first, second;
    double length;
  } cases[] = {
      {"inside an open wire", open, {10, 0, 0}, {80, 0, 0}, 70},
      {"the same in reverse", open, {80, 0, 0}, {10, 0, 0}, 70},
      {"at its extremities", open, {0, 0, 0}, {100, 0, 0}, 100},
      {"from a vertex", open, {30, 0, 0}, {45, 0, 0}, 15},
      {"forwards round a closed wire", square, {10, 5, 0}, {5, 0, 0}, 30},
      {"through its closing vertex", square, {0, 5, 0}, {5, 0, 0}, 10},
  };
  for (const auto& [what, wire, first, second, length] : cases) {
    QRVBody_var piece;
    ASSERT_EQ(QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, Point(first), Point(second), wire, piece,
                                                           &topData),
              S_OK)
        << what;
    double measured = 0;
    // The edges are summed directly, so the measure does not depend on the length service under
    // test elsewhere.
    for (QRVEdge* edge : EdgesOf(*piece)) measured += edge->GetLength();
    EXPECT_NEAR(measured, length, 1e-6) << what;
  }
  QRVBody_var piece;
  // Both points lie on the wire; the null top data is what makes the call fail.
  EXPECT_EQ(QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, Point({1, 0, 0}), Point({2, 0, 0}), open,
                                                         piece, nullptr),
            E_FAIL);
}

TEST_F(WireGeometry, WireLengthsAndTangentsComeFromTheFirstWireThroughThePoint) {
  QRVBody_var wire = Polyline(*factory, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}});
  EXPECT_NEAR(Length(wire), 70, 1e-6);
  // Reversing the wire swaps its ends but must leave the length at 30 + 40 = 70, without a change
  // of sign.
  FirstWireOf(wire)->Reverse();
  EXPECT_NEAR(Length(wire), 70, 1e-6);
  QRVBody_var closed = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
  double length = 0;
  EXPECT_EQ(QRVSm_GeomOperator::LengthPtPtAlongWire(factory, closed, length, &topData), E_FAIL);

  // Two wires: the tangent is that of the one through the point, and a point on neither fails cleanly.
  QRVBody_var two = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVBody* second = Polyline(*factory, {{0, 5, 0}, {0, 15, 0}});
  // The second wire itself is added to the body, not a copy built from its points, so its vertices
  // can be used below to name a place on it.
  two->AddDomain(*second->GetDomain(1));
  QRVBody_var onSecond = factory->CreateBody();
  QRVDomain* domain = onSecond->CreateDomain(0);
  // The point is the wire's own vertex, not a new one at the same place as Point would make.
  // Vertices of a wire are numbered from 0, while its edges are numbered from 1.
  domain->AddCell(*FirstWireOf(second)->GetVertex(0));
  onSecond->AddDomain(*domain);
  QRVMathVector tangent;
  ASSERT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, two, onSecond, tangent, &topData), S_OK);
  // The first wire runs along x and would give y = 0, so a value of 1 shows that the second wire
  // was chosen.
  EXPECT_NEAR(tangent.GetY(), 1, 1e-9);

  EXPECT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, two, Point({50, 50, 0}), tangent, &topData),
            E_FAIL);
}

// Numbers grow from the end of the wire at the reference vertex; elsewhere the orders carry none. A
// creation also creates the wire's ends, a modification from the support face does not.
TEST_F(WireGeometry, WireOrdersAreNumberedFromTheReferenceEnd) {
  QRVBody* plate = TypedPlate();
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVBody* wire = Polyline(*factory, {{10, 10, 2}, {40, 10, 2}, {40, 30, 2}, {80, 30, 2}});
  QRVVertex *start = nullptr, *end = nullptr;
  FirstWireOf(wire)->GetExtremities(start, end);
  QRVBody* elsewhere = nullptr;
  // The empty points are placeholders: this operator is not resolved and only lends its helper
  // methods.
  QRVSmCreateWirePLine tool(factory.Get(), topData, plate, {}, {});
  // This vertex is off the wire, whose last edge runs at y = 30, so it matches neither end.
  ASSERT_EQ(tool.CreateBodyVertex({60, 40, 2}, elsewhere), S_OK);
  QRVVertex* away = static_cast<QRVVertex*>(elsewhere->GetAllCells(0)[1]);

  const struct {
    const char* what;
    QRVVertex* reference;
    bool creation;
    std::vector<int> numbers;  // of the edges in running order; 0 for none
  } cases[] = {
      {"created from its start", start, true, {1, 2, 3}},
      {"created from its end", end, true, {3, 2, 1}},
      {"created from neither end", away, true, {0, 0, 0}},
      {"modified from its start", start, false, {1, 2, 3}},
  };
  for (const auto& [what, reference, creation, numbers] : cases) {
    // A fresh journal for each case keeps the orders of one from being counted in the next.
    QRVKBWJournalList orders(configuration.Get());
    ASSERT_EQ(creation ? tool.InsertCreateOrderInJournalForWire(&orders, wire, reference)
                       : tool.InsertModifOrderInJournalFromSupport(&orders, wire, top, reference),
              S_OK)
        << what;
    const auto type = creation ? QRVKBWJournal::Creation : QRVKBWJournal::Modification;
    const auto items = OrdersOf(orders, type);
    // A creation gives two orders for the ends and three for the edges; a modification gives the
    // three for the edges.
    ASSERT_EQ(items.size(), creation ? 5u : 3u) << what;
    for (std::size_t i = 0; i < 3; ++i) {
      // The edges come last, so counting back from the end skips the vertices: indices 2 to 4 of
      // five orders, or 0 to 2 of three.
      const QRVKBWJournalItem* item = items[items.size() - 3 + i];
      EXPECT_EQ(item->GetLastObjs(),
                QRVListPtrQRVGeometry{FirstWireOf(wire)->GetEdge(static_cast<int>(i) + 1)});
      // A created edge has no source, while a modified one names the support face it comes from.
      EXPECT_EQ(item->GetFirstObjs(), creation ? QRVListPtrQRVGeometry{} : QRVListPtrQRVGeometry{top})
          << what;
      const QRVKBWJournalInfo* number = item->GetAssociatedInfo();
      // An order without number information reads as 0, matching the table.
      EXPECT_EQ(number ? number->GetNumber() : 0, numbers[i]) << what << " edge " << i + 1;
    }
  }
}

// Between two corners of the plate's bottom face: one straight edge on the face's plane.
TEST_F(WireGeometry, ALineBetweenTwoVerticesOfTheSkinLiesOnIt) {
  QRVBody* plate = TypedPlate();
  QRVVertex *a = nullptr, *b = nullptr;
  // The corners are found by position, so the test does not depend on the order in which the plate
  // lists its vertices.
  for (QRVCell* cell : plate->GetAllCells(0)) {
    const QRVMathPoint p = static_cast<QRVVertex*>(cell)->GetMathPoint();
    if (p.DistanceTo({0, 0, 0}) < 1e-9) a = static_cast<QRVVertex*>(cell);
    if (p.DistanceTo({100, 50, 0}) < 1e-9) b = static_cast<QRVVertex*>(cell);
  }
  ASSERT_TRUE(a && b);
  QRVSmCreateWirePLine tool(factory.Get(), topData, plate, {}, {});
  QRVBody* line = nullptr;
  ASSERT_EQ(tool.CreateLineFromVertices(topData, a, b, line), S_OK);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GetCellCount(1), 1);
  EXPECT_NEAR(Length(line), std::hypot(100, 50), 1e-9);
  EXPECT_NEAR(EdgesOf(*line)[0]->GetOwnPoint().GetZ(), 0, 1e-12);
  // The list counts from 1 and keeps the running order of the wire: the end at a first, then the
  // one at b.
  QRVListValQRVMathPoint ends;
  ASSERT_EQ(tool.GetWiresExtremities(line, ends), S_OK);
  ASSERT_EQ(ends.Size(), 2);
  EXPECT_NEAR(ends[1].DistanceTo({0, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(ends[2].DistanceTo({100, 50, 0}), 0, 1e-12);
  // The variable still holds the line made above, so this also checks that a failure resets it to
  // null.
  EXPECT_EQ(tool.CreateLineFromVertices(topData, a, nullptr, line), E_FAIL);
  EXPECT_EQ(line, nullptr);
}

// The bottom skin of a bend of a quarter turn is the cylinder of radius 5 about the axis x = 0, z = 5.
TEST_F(WireGeometry, APolylineAndASplineThroughPointsOfTheBendLieOnItsCylinder) {
  const Sheet sheet = MakeSheet(*factory, {.angle = M_PI / 2, .second = 20});
  QRVFace* bend = sheet.bottomFaces[1];
  ASSERT_NEAR(RadiusOf(*bend), 5, 1e-12);
  // The angle is measured about the bend axis from the point (0, y, 0), where the bend begins. For
  // 0.3 this gives about x = -1.478, z = 0.223. Angles must stay between 0 and pi / 2 to fall on
  // the bend; 0.3 and 1.2 both do.
  auto onBend = [](double angle, double y) {
    return QRVMathPoint(-5 * std::sin(angle), y, 5 - 5 * std::cos(angle));
  };
  // Signed distance from the cylinder: negative on the side of the axis, zero on the surface. A
  // straight chord from 0.3 to 1.2 would have its middle at 5 cos(0.45) - 5, about -0.5, so a wire
  // that cuts through the bend is far outside the tolerance.
  auto offCylinder = [](const QRVMathPoint& p) { return std::hypot(p.GetX(), p.GetZ() - 5) - 5; };

  QRVSmCreateWirePLine polyline(factory.Get(), topData, sheet.bottom, onBend(0.3, 10), onBend(1.2, 40));
  QRVBody* helix = nullptr;
  ASSERT_EQ(polyline.Resolve(&helix), S_OK);
  ASSERT_EQ(helix->GetCellCount(1), 1);
  // Both tangents run along the bend axis, so they are tangent to the cylinder at the two points.
  QRVSmCreateWireSpline spline(factory.Get(), topData, sheet.bottom, onBend(0.3, 10), {0, 1, 0},
                               onBend(1.2, 40), {0, 1, 0});
  QRVBody* curve = nullptr;
  ASSERT_EQ(spline.Resolve(&curve), S_OK);
  for (QRVBody* wire : {helix, curve}) {
    QRVVertex *start = nullptr, *end = nullptr;
    FirstWireOf(wire)->GetExtremities(start, end);
    EXPECT_NEAR(start->GetMathPoint().DistanceTo(onBend(0.3, 10)), 0, 1e-6);
    EXPECT_NEAR(end->GetMathPoint().DistanceTo(onBend(1.2, 40)), 0, 1e-6);
    for (QRVEdge* edge : EdgesOf(*wire))
      EXPECT_NEAR(offCylinder(edge->GetOwnPoint()), 0, 1e-6) << (wire == helix ? "polyline" : "spline");
  }
}

TEST_F(WireGeometry, AWireIsProlongedAgainstItsStartOrAlongItsEnd) {
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  QRVVertex *start = nullptr, *end = nullptr;
  FirstWireOf(wire)->GetExtremities(start, end);
  QRVSmCreateWirePLine tool(factory.Get(), topData);
  // At the start the wire grows against its first edge, from x = 0 to -5; at the end it follows
  // its last edge, from y = 10 to 15. The box corners show which end moved, since the length is 20
  // + 5 = 25 in both cases.
  const struct {
    QRVVertex* at;
    QRVMathPoint low, high;
  } cases[] = {{start, {-5, 0, 0}, {10, 10, 0}}, {end, {0, 0, 0}, {10, 15, 0}}};
  for (const auto& [at, low, high] : cases) {
    QRVBody* longer = nullptr;
    ASSERT_EQ(tool.ExtrapolWire(wire, topData, at, 5, longer), S_OK);
    ASSERT_NE(longer, nullptr);
    EXPECT_NEAR(Length(longer), 25, 1e-9);
    const QRVMathBox box = longer->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().DistanceTo(low), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().DistanceTo(high), 0, 1e-6);
  }
  // Without a vertex there is no end to prolong.
  QRVBody* none = nullptr;
  EXPECT_EQ(tool.ExtrapolWire(wire, topData, nullptr, 5, none), E_FAIL);
}

// The wire across the skin is cut where the cutting wire crosses it: each piece goes to the side of the
// cutting wire it lies on, as the direction names them; a wire not crossed goes whole to one side.
TEST_F(WireGeometry, AWireCrossedByAnotherIsSplitAndSortedBySide) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var wire = ::Polyline(*factory, {{10, 25, 0}, {90, 25, 0}});
  QRVBody_var cutting = ::Polyline(*factory, {{50, 0, 0}, {50, 50, 0}});
  // The collection comes first so that only bodies still in use are counted.
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  // Each split reports into a journal of its own, as a build step does: the collections between the splits
  // free the cells that an earlier split's journal still names.
  const auto split = [&](const QRVBody_var& by, const QRVMathDirection& direction, QRVBody_var& plus,
                         QRVBody_var& minus) {
    QRVKBWJournalList own(configuration.Get());
    QRVTopData data(configuration.Get(), &own);
    return QRVSm_GeomOperator::DisconnectAndStoreWire(factory, wire, by, direction, skin, plus, minus, &data);
  };
  QRVBody_var positive, negative;
  ASSERT_EQ(split(cutting, QRVMathI, positive, negative), S_OK);
  ASSERT_TRUE(positive && negative);
  // The wire spans x = 10 to 90 and is cut at x = 50, leaving 40 on each side.
  EXPECT_NEAR(Length(positive), 40, 1e-9);
  EXPECT_NEAR(Length(negative), 40, 1e-9);
  EXPECT_NEAR(positive->GetBoundingBox().GetLow().GetX(), 50, 1e-9) << "+x lies beyond the cut";
  EXPECT_NEAR(negative->GetBoundingBox().GetHigh().GetX(), 50, 1e-9);
  EXPECT_EQ(bodies(), before + 2) << "only the two pieces stay";

  QRVBody_var swapped, other;
  ASSERT_EQ(split(cutting, -QRVMathI, swapped, other), S_OK);
  EXPECT_NEAR(swapped->GetBoundingBox().GetHigh().GetX(), 50, 1e-9) << "the other direction swaps them";

  // Past the wire's end nothing is cut: the side of the gap between the wires decides, and a direction
  // across the gap gives the negative side.
  QRVBody_var apart = ::Polyline(*factory, {{95, 0, 0}, {95, 50, 0}});
  // The wire stops at x = 90 and the other stands at x = 95, so the wire lies towards -x: it is on
  // the positive side for -x, and on the negative side for +x. The direction +y runs across the
  // gap.
  for (const auto& [direction, onPositive] :
       {std::pair{QRVMathI, false}, std::pair{-QRVMathI, true}, std::pair{QRVMathJ, false}}) {
    QRVBody_var plus, minus;
    ASSERT_EQ(split(apart, QRVMathDirection(direction), plus, minus), S_OK);
    // The uncut wire comes back as the same body, and the output for the other side stays empty.
    EXPECT_EQ(plus == wire, onPositive);
    EXPECT_EQ(minus == wire, !onPositive);
    EXPECT_FALSE(onPositive ? minus : plus);
  }

  QRVTopData noJournal(configuration.Get(), nullptr);
  QRVBody_var untouched;
  // One variable serves as both outputs, so a single check below shows that the refused call
  // filled neither.
  EXPECT_EQ(QRVSm_GeomOperator::DisconnectAndStoreWire(factory, wire, cutting, QRVMathI, skin, untouched,
                                                       untouched, &noJournal),
            E_FAIL);
  EXPECT_FALSE(untouched);
}

}  // namespace
