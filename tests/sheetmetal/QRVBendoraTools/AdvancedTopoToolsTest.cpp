/*
 * Drives the static services of QRVSmAdvancedTopoTools on small sheets and wires whose lengths,
 * areas and boxes can be worked out by hand. The fixture owns one journal and one top data that
 * points to it, so what a service reports can be read back from that journal after the call.
 * Results come back through QRVBody_var references beside an HRESULT, and the tests check what
 * such a reference holds after a success, a refusal and a throw. Several tests also count the
 * factory's bodies before and after a call, with Collect() run before each count, to show that
 * intermediate bodies go. A second fixture adds two perpendicular supports for the face-to-face
 * fillets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class AdvancedTopoTools : public SheetTest {
 protected:
  // Members are built in the order of their declaration: the journal takes the configuration, and
  // the top data takes the configuration and the journal's address. Moving topData above the
  // journal would make it use members that are not built yet.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  QRVBody_var Line(const QRVMathPoint& from, const QRVMathPoint& to) {
    return ::Polyline(*factory, {from, to});
  }
  static QRVMathBox Box(const QRVBody_var& body) { return body->GetBoundingBox(); }
  // A plane through the point with the normal, as a skin far wider than the wires.
  QRVBody_var Plane(const QRVMathPoint& origin, const QRVMathVector& normal) {
    // The skin is 1000 by 1000 about the origin, so it crosses the test wires, which stay within
    // about 150 of it.
    const QRVSurLimits limits(-500, 500, -500, 500);
    return Run(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane(origin, normal)), &limits));
  }
  // Measures along x only, which is enough to tell where a piece starts because the cut wires run
  // along the x axis.
  static double Low(const QRVBody_var& body) { return body->GetBoundingBox().GetLow().GetX(); }
  static double High(const QRVBody_var& body) { return body->GetBoundingBox().GetHigh().GetX(); }
  // Next() without an argument gives the first entry and null ends the walk, so an empty journal
  // counts 0.
  static int Entries(const QRVKBWJournalList& list) {
    int count = 0;
    for (const QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) ++count;
    return count;
  }
};

TEST_F(AdvancedTopoTools, AWireCutOnBothSidesGivesComplementaryPiecesAndStaysWhole) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0});
  QRVListPtrQRVCell first, second;
  // Cell lists count from 1, so this is the wire's second vertex. Only the second list names a
  // cell; the first stays empty.
  second.Append(wire->GetAllCells(0)[2]);
  QRVBody_var before, after;
  QRVTopData* secondTopData = nullptr;
  // The cutter is made and held before the bodies are counted. Made inside the call, it could turn
  // up in the difference of 2 that is meant for the two pieces.
  QRVBody_var cutter = Point({30, 0, 0});
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireBothSides(factory, &topData, wire, cutter, first, second, before,
                                                       after, secondTopData),
            S_OK);
  ASSERT_TRUE(before && after && secondTopData);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies + 2) << "the copy goes after its cut";
  EXPECT_NEAR(Length(before), 30, 1e-9);
  EXPECT_NEAR(Box(after).GetLow().GetX(), 30, 1e-9);
  EXPECT_NEAR(Length(after), 70, 1e-9);
  EXPECT_NEAR(Length(wire), 100, 1e-9) << "the wire itself is not cut";
  // The far piece shares no edge with the input wire, which together with the unchanged length of
  // 100 shows that the cut worked on other cells.
  for (QRVCell* edge : after->GetAllCells(1)) EXPECT_FALSE(wire->Contains(edge)) << "cut on a copy";
  EXPECT_GT(Entries(*secondTopData->GetJournal()), 0);
  // The second top data is the caller's to delete. Its journal is put into the main one first,
  // while the object it is reached through still exists.
  journal.InsertJournal(secondTopData->GetJournal());
  delete secondTopData;

  // Without a top data the split is refused with a failing HRESULT. The tests on failure compare
  // with 0 where the exact code does not matter.
  EXPECT_LT(QRVSmAdvancedTopoTools::SplitWireBothSides(factory, nullptr, wire, Point({30, 0, 0}), first,
                                                       second, before, after, secondTopData),
            0);
}

TEST_F(AdvancedTopoTools, ALineOfHundredCutByPlanesAtTwentyAndSeventy) {
  QRVBody_var line = Line({0, 0, 0}, {100, 0, 0});
  QRVBody_var first, middle, second;
  int side = 0;
  // The planes x = 20 and x = 70 cut the wire 0..100 into 0..20, 20..70 and 70..100, that is 20,
  // 50 and 30 long. The three references take the pieces in the order of the planes.
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, line, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  ASSERT_TRUE(first && middle && second);
  EXPECT_NEAR(Length(first), 20, 1e-9);
  EXPECT_NEAR(Length(middle), 50, 1e-9);
  EXPECT_NEAR(Length(second), 30, 1e-9);
  EXPECT_NEAR(Low(middle), 20, 1e-9);
  EXPECT_NEAR(Low(second), 70, 1e-9);
  EXPECT_EQ(side, 1) << "the wire starts beyond the first plane";

  // The same line drawn from 100 to 0. The first piece is still the one of length 20 next to the
  // first plane, so the planes and not the wire's direction decide which piece is which; only the
  // side changes its sign.
  QRVBody_var backwards = Line({100, 0, 0}, {0, 0, 0});
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, backwards, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  EXPECT_EQ(side, -1) << "it ends beyond the first plane";
  EXPECT_NEAR(Length(first), 20, 1e-9);
  EXPECT_NEAR(Length(second), 30, 1e-9);

  // A value that neither of the cuts above gave, so that finding it again shows the call did not
  // write the side.
  side = 7;
  QRVBody_var beyond = Line({-50, 0, 0}, {-10, 0, 0});
  // The wire -50..-10 meets neither plane and comes back whole as the first piece. The other two
  // references still held pieces of the cut before, so finding them null shows that the call
  // empties them.
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, beyond, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  EXPECT_EQ(first, beyond);
  EXPECT_TRUE(!middle && !second);
  EXPECT_EQ(side, 7) << "left as it was";
}

TEST_F(AdvancedTopoTools, AWireIsKeptBetweenTheEndPlanesOfItsReference) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0}), result;
  // Both references run beside the wire at y = -5. The planes at the ends of the first one cross
  // the wire at x = 20 and x = 70; of the second one only x = 20 falls within the wire 0..100,
  // since 150 lies past its end.
  QRVBody_var reference = Line({20, -5, 0}, {70, -5, 0}), oneEnd = Line({20, -5, 0}, {150, -5, 0});
  // Collecting first removes bodies that are no longer in use, so the count covers those that are
  // still kept.
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  ASSERT_EQ(QRVSmAdvancedTopoTools::LimitWire(factory, reference, wire, result, &topData), S_OK);
  EXPECT_NEAR(Length(result), 50, 1e-9);
  EXPECT_NEAR(Low(result), 20, 1e-9);
  EXPECT_EQ(bodies(), before + 1) << "the end planes, their crossings and projections go";

  ASSERT_EQ(QRVSmAdvancedTopoTools::LimitWire(factory, oneEnd, wire, result, &topData), S_OK);
  EXPECT_EQ(bodies(), before + 2) << "beside both results, not the wire's end that stands in for a limit";
  EXPECT_NEAR(Length(result), 80, 1e-9) << "one end plane only: the wire on the side the reference runs to";
  EXPECT_NEAR(Low(result), 20, 1e-9);
  // The reference now starts at 150 and ends at 20, so the plane that cuts belongs to its end
  // instead of its start. The kept part is still 20..100, which is 80 long.
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({150, -5, 0}, {20, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_NEAR(Length(result), 80, 1e-9) << "a reference running back still lies beyond its end plane";
  EXPECT_NEAR(Low(result), 20, 1e-9);

  // The reference reaches from -20 to 150, past both ends of the wire, so there is nothing to cut
  // and the wire itself is handed back instead of a copy.
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({-20, -5, 0}, {150, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_EQ(result, wire) << "no end plane crosses it inside";

  QRVBody_var kept = result;
  // The last point repeats the first and closes the triangle. The refusal leaves the result as it
  // was, unlike services such as the named surface offset, which empty it when they fail.
  QRVBody_var ring = ::Polyline(*factory, {{20, -5, 0}, {70, -5, 0}, {40, -20, 0}, {20, -5, 0}});
  EXPECT_LT(QRVSmAdvancedTopoTools::LimitWire(factory, ring, wire, result, &topData), 0);
  EXPECT_EQ(result, kept) << "a closed reference has no ends";
}

// Each service leaves the factory the bodies it hands out and nothing of what it made on the way: points,
// planes, crossings, pieces of a wire cut twice, extensions on the way, offset skins.
TEST_F(AdvancedTopoTools, TheWireAndOffsetServicesLeaveOnlyTheirResults) {
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  // The inputs are made before the first count and held to the end of the test, so they stand on
  // both sides of each difference.
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0}), shorter = Line({10, 0, 0}, {90, 0, 0});
  QRVBody_var kinked = ::Polyline(*factory, {{10, 5, 0}, {40, 5, 0}, {70, 8, 0}});
  QRVBody_var far = Line({100, -5, 0}, {100, 5, 0}), near = Line({0, -5, 0}, {0, 5, 0});
  QRVBody_var skin = Skin(100, 50), curve = Line({10, 10, 0}, {90, 10, 0});
  QRVBody_var first = Plane({20, 0, 0}, QRVMathI), second = Plane({70, 0, 0}, QRVMathI);
  QRVBody_var result, parts[3];
  int side = 0;
  // The lambdas capture by reference and write to the same result, which lets one loop run
  // services with different signatures. A service that hands out a single body can be added here
  // as one more row.
  const std::pair<const char*, std::function<HRESULT()>> services[] = {
      {"sharp vertices",
       [&] { return QRVSmAdvancedTopoTools::TransferVertices(factory, kinked, wire, result, &topData); }},
      {"extension",
       [&] {
         return QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, shorter, far, near, 0,
                                                             nullptr, result);
       }},
      {"curve offset",
       [&] { return QRVSmAdvancedTopoTools::ComputeCurveOffset(factory, skin, curve, 5.0, result); }},
  };
  for (const auto& [name, run] : services) {
    // Emptied so that the check below cannot pass on the body of the service before.
    result = nullptr;
    const int before = bodies();
    ASSERT_EQ(run(), S_OK) << name;
    ASSERT_TRUE(result) << name;
    EXPECT_EQ(bodies(), before + 1) << name;
  }
  // The cut by planes hands out three bodies, so it is measured apart from the loop, which expects
  // one.
  const int before = bodies();
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, wire, first, second, parts[0], parts[1],
                                                        parts[2], &topData, side),
            S_OK);
  EXPECT_EQ(bodies(), before + 3) << "the three pieces";
}

TEST_F(AdvancedTopoTools, AWireTakesTheSharpVerticesOfACurve) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0}), result;
  // The middle point lies on the straight line between its neighbours, so the tangent does not
  // turn there. Cuts at x = 10 and x = 70 leave edges of 10, 60 and 30, which add up to the whole
  // 100.
  QRVBody_var straight = ::Polyline(*factory, {{10, 5, 0}, {40, 5, 0}, {70, 5, 0}});
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, straight, wire, result, &topData), S_OK);
  EXPECT_EQ(result->GetCellCount(1), 3) << "the ends only: the middle is a smooth joint";
  EXPECT_NEAR(Length(result), 100, 1e-9);

  // Raising the last point to y = 8 turns the middle vertex into a corner. It now cuts as well,
  // and the three cuts leave four edges.
  QRVBody_var kinked = ::Polyline(*factory, {{10, 5, 0}, {40, 5, 0}, {70, 8, 0}});
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, kinked, wire, result, &topData), S_OK);
  EXPECT_EQ(result->GetCellCount(1), 4);

  QRVBody_var circle = ::Circle(*factory, {50, 30, 0}, QRVMathK, 10, QRVMathI);
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, circle, wire, result, &topData), S_OK);
  EXPECT_EQ(result, wire) << "a closed curve of smooth joints has nothing to give";

  // This wire starts at x = 20, while the curve starts at x = 10. The result is emptied first, so
  // that null afterwards shows the failed call handed nothing out.
  QRVBody_var shorter = Line({20, 0, 0}, {100, 0, 0});
  result = nullptr;
  EXPECT_LT(QRVSmAdvancedTopoTools::TransferVertices(factory, straight, shorter, result, &topData), 0)
      << "the plane at the curve's start misses the wire";
  EXPECT_EQ(result, nullptr);
}

TEST_F(AdvancedTopoTools, AWireGoesOnTowardsTheLimitThatMakesTheShorterWay) {
  QRVBody_var wire = Line({10, 0, 0}, {90, 0, 0});
  // The wire's end at 90 is 10 from the limit at x = 100 and 90 from the one at x = 0; for its
  // start at 10 it is the other way round. Each end is expected to go to the limit nearer to it.
  QRVBody_var far = Line({100, -5, 0}, {100, 5, 0}), near = Line({0, -5, 0}, {0, 5, 0});
  QRVBody_var result;
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, far, near, 0, nullptr, result),
      S_OK);
  // Each end goes 10 to the limit's centre and 5 beyond, half the limit's diagonal.
  EXPECT_NEAR(Length(result), 80 + 2 * 15, 1e-9);
  EXPECT_NEAR(Box(result).GetLow().GetX(), -5, 1e-9);
  EXPECT_NEAR(Box(result).GetHigh().GetX(), 105, 1e-9);
  // The extension is made on another body: the input keeps its length of 80, and the caller's
  // journal has entries for the change.
  EXPECT_NEAR(Length(wire), 80, 1e-9);
  EXPECT_GT(Entries(journal), 0);
}

TEST_F(AdvancedTopoTools, AWireWithinItsLimitIsOnlyLaidDown) {
  QRVBody_var skin = Skin(100, 50);
  // The wire lies wholly inside the skin, which serves as both limits and as the support, so
  // neither end needs an extension. The two calls that follow differ only in the argument before
  // the support, 0 and then 1, which turns on laying the wire on the skin.
  QRVBody_var wire = Line({10, 10, 0}, {90, 10, 0});
  QRVBody_var result;
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, skin, skin, 0, skin, result),
      S_OK);
  EXPECT_EQ(result, wire) << "without lay-down the wire itself";
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, skin, skin, 1, skin, result),
      S_OK);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result == wire);
  EXPECT_EQ(result->IsLyingOn(skin), 2);
  EXPECT_NEAR(Length(result), 80, 1e-9);

  QRVBody_var closed = ::Polyline(*factory, {{10, 10, 0}, {90, 10, 0}, {50, 40, 0}, {10, 10, 0}});
  EXPECT_LT(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, closed, skin, skin, 0, skin, result), 0)
      << "a closed wire has no ends to extend";
  // A top data without a journal is refused here even though this wire would need no extension.
  QRVTopData noJournal(configuration.Get(), nullptr);
  EXPECT_LT(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &noJournal, wire, skin, skin, 0, skin, result),
      0);
}

TEST_F(AdvancedTopoTools, ASkinOffsetWithItsJournalAsCreations) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var result;
  // An offset of 0.0005 counts as none. This overload succeeds and gives the skin itself, while
  // the one that takes a name refuses the same distance and empties the result, which held the
  // skin from this call.
  ASSERT_EQ(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, 0.0005, skin, result, &topData, 0), S_OK);
  EXPECT_EQ(result, skin) << "within the resolution";
  EXPECT_LT(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, "offset", 0.0005, skin, result, &topData, 0),
            0);
  EXPECT_EQ(result, nullptr);

  ASSERT_EQ(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, "offset", 3, skin, result, &topData, 1),
            S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Box(result).GetLow().GetZ(), 3, 1e-12);
  // The skin has one face, so its offset has one too, found at rank 1 because the lists count from
  // 1.
  const QRVCell* offsetFace = result->GetAllCells(2)[1];
  bool created = false, sourceDeleted = false;
  // The walk looks for two orders: a creation that lists the offset face among its last objects
  // and a deletion that lists the source face. A modification from one to the other would fail the
  // test, because the offset skin is to be reported as new.
  for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    const QRVKBWJournalItem* order = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    // Entries that are not report items cast to null and say nothing about single cells, so they
    // are passed over.
    if (!order) continue;
    EXPECT_NE(order->GetType(), QRVKBWJournal::Modification);
    created |= order->GetType() == QRVKBWJournal::Creation &&
               order->GetLastObjs().Contains(const_cast<QRVCell*>(offsetFace));
    sourceDeleted |= order->GetType() == QRVKBWJournal::Deletion &&
                     order->GetDeletedObjects().Contains(skin->GetAllCells(2)[1]);
  }
  EXPECT_TRUE(created && sourceDeleted);
}

TEST_F(AdvancedTopoTools, ACurveOffsetAlongItsSkin) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var curve = Line({10, 10, 0}, {90, 10, 0});
  QRVBody_var result;
  // The curve moves along the skin's normal and not within the skin: its length stays 80 and its z
  // becomes 3.
  ASSERT_EQ(QRVSmAdvancedTopoTools::ComputeCurveOffset(factory, skin, curve, 3, result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Length(result), 80, 1e-9);
  EXPECT_NEAR(Box(result).GetLow().GetZ(), 3, 1e-12);
  // A zero distance is an error here, not a copy of the curve, and it empties the result that held
  // the offset just made.
  EXPECT_LT(QRVSmAdvancedTopoTools::ComputeCurveOffset(factory, skin, curve, 0.0, result), 0);
  EXPECT_EQ(result, nullptr);
}

TEST_F(AdvancedTopoTools, FaceFaceFilletChecksItsInputsFirst) {
  QRVBody_var a = Skin(100, 50), b = Skin(10, 10), result;
  QRVListPtrQRVGeometry cells;
  QRVRawCollint numbers;
  struct Case {
    int mode;
    double radius;
    int orientation;
  };
  // Each row spoils one input and keeps the others usable: modes 0 and 9 lie outside the 1 to 8 in
  // use, the third row has no radius, and the last has an orientation of 2 where 1 or -1 is
  // expected.
  for (const Case c : {Case{0, 2, 1}, Case{9, 2, 1}, Case{3, 0, 1}, Case{3, 2, 2}})
    EXPECT_EQ(
        QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, c.mode, c.radius, a, c.orientation, b, 1,
                                                     &topData, result, nullptr, &cells, &numbers, nullptr),
        E_FAIL)
        << c.mode;
  EXPECT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 1, 2, a, 1, b, -1, &topData, result,
                                                         nullptr, nullptr, nullptr, nullptr),
            E_FAIL)
      << "mode 1 hands back its output cells";
}

namespace {
// The cast is unchecked, so the argument must be an edge. Taking QRVGeometry lets the same helper
// serve the cells handed back by a fillet and the edges of a body.
QRVMathPoint Start(const QRVGeometry* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::Start)->GetMathPoint();
}
QRVMathPoint End(const QRVGeometry* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::End)->GetMathPoint();
}
}  // namespace

class FaceFaceFillets : public AdvancedTopoTools {
 protected:
  // The sheet z = 0 over 0 <= x <= 100, 0 <= y <= 60 (normal +z), and the wall x = 0 (normal +x) over
  // 10 <= y <= 40, -50 <= z <= 50: the wall is the shorter support.
  QRVBody_var sheet = Skin(100, 60);
  // Wall() runs while the fixture is being built. It may do so because it uses only what the base
  // class has already set up, the factory and the quiet data, and none of the members declared
  // below.
  QRVBody_var wall = Wall();
  QRVListPtrQRVGeometry cells;
  QRVRawCollint numbers;

  // Passes the fixture's own lists on each call. A test that reads them after more than one fillet
  // must empty them between the calls.
  HRESULT Fillet(int mode, QRVBody_var& result, double radius = 2) {
    return QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, mode, radius, sheet, 1, wall, 1, &topData,
                                                        result, nullptr, &cells, &numbers, nullptr);
  }
  QRVBody* Wall() {
    const QRVSurLimits limits(10, 40, -50, 50);
    // The plane's directions are y and z, in that order, which gives the normal +x, and the limits
    // are read along them: 10..40 is y and -50..50 is z.
    const QRVMathPlane plane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1));
    return Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(plane), &limits));
  }
  // The ribbon: the one cylindrical face of the result.
  static const QRVCylinder* Ribbon(const QRVBody& result) {
    // The surface belongs to the result, so the body must outlive the returned pointer. Without a
    // cylindrical face the answer is null, which callers assert on before use; a second one
    // records a failure but does not stop the walk.
    const QRVCylinder* found = nullptr;
    for (QRVCell* face : result.GetAllCells(2))
      if (const QRVSurface* surface = static_cast<QRVFace*>(face)->GetSurface();
          surface->IsATypeOf(QRVTypeCode::Cylinder)) {
        EXPECT_FALSE(found) << "one ribbon";
        found = static_cast<const QRVCylinder*>(surface);
      }
    return found;
  }
};

// Each option set: whether each support comes back trimmed with the ribbon, whether the ribbon stops at the
// shorter wall or runs the length of the sheet, and whether the contact edges lie on their supports.
TEST_F(FaceFaceFillets, EachModeTrimsRelimitsAndLinksAsItsOptionsSay) {
  struct Case {
    int mode;
    bool trimsSheet, trimsWall, shorter, linked;
  };
  // Modes 3 and 7 share one set of expectations, and so do 4 and 8. Modes 2 and 5 trim nothing and
  // link nothing, and differ only in how far the ribbon runs.
  for (const Case& c : {Case{1, false, true, false, true}, Case{2, false, false, false, false},
                        Case{3, true, true, false, true}, Case{4, false, true, true, true},
                        Case{5, false, false, true, false}, Case{6, true, true, true, true},
                        Case{7, true, true, false, true}, Case{8, false, true, true, true}}) {
    SCOPED_TRACE(c.mode);
    // A new, empty reference for each mode, because mode 2 stops at a different support when the
    // result already holds a body.
    QRVBody_var result;
    ASSERT_EQ(Fillet(c.mode, result), S_OK);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_TRUE(QRVIsValidBody(*result));
    const QRVCylinder* ribbon = Ribbon(*result);
    ASSERT_TRUE(ribbon);
    EXPECT_NEAR(ribbon->GetRadius(), 2, 1e-12);
    const QRVMathAxis axis = ribbon->GetAxis();
    // The cross product with the axis direction gives the distance of (2, 0, 2) from the axis
    // line, wherever along that line its origin was placed.
    EXPECT_NEAR(((axis.GetOrigin() - QRVMathPoint(2, 0, 2)) ^ axis.GetThirdDirection()).Norm(), 0, 1e-9)
        << "the axis runs along y through the centre (2, 2) tangent to both";
    const double from = c.shorter ? 10 : 0, to = c.shorter ? 40 : 60;
    // The supports are perpendicular, so the ribbon is a quarter cylinder: pi / 2 * 2 * 60 = 188.5
    // over the sheet's length, or 94.2 over the wall's 30.
    double area = QRVPIBY2 * 2 * (to - from);
    // A trimmed sheet loses the strip x < 2 over its full 60, even when the ribbon covers only
    // 10..40, and a trimmed wall keeps z from 2 to 50. Mode 6 therefore expects 94.2 + 5880 + 1440
    // = 7414.2.
    if (c.trimsSheet) area += 98 * 60;
    if (c.trimsWall) area += 48 * 30;
    EXPECT_NEAR(QRVBodyArea(*result), area, 1e-6);
    EXPECT_EQ(result->GetCellCount(2), 1 + c.trimsSheet + c.trimsWall);

    // The contact edges on the sheet: handed back by the modes that give output cells, found on the
    // ribbon otherwise.
    QRVListPtrQRVCell contacts;
    for (QRVCell* edge : result->GetAllCells(1)) {
      const QRVMathPoint a = Start(edge), b = End(edge);
      // The ribbon of radius 2 touches the sheet along x = 2, z = 0, so an edge with both ends on
      // that line is a contact edge.
      if (std::abs(a.GetZ()) < 1e-9 && std::abs(b.GetZ()) < 1e-9 && std::abs(a.GetX() - 2) < 1e-9 &&
          std::abs(b.GetX() - 2) < 1e-9)
        contacts.Append(edge);
    }
    ASSERT_GE(contacts.Size(), 1);
    // The edge may run either way along y, so its ends are sorted before they are compared with
    // the expected range.
    const double low = std::min(Start(contacts[1]).GetY(), End(contacts[1]).GetY());
    const double high = std::max(Start(contacts[1]).GetY(), End(contacts[1]).GetY());
    EXPECT_NEAR(low, from, 1e-9);
    EXPECT_NEAR(high, to, 1e-9);
    if (c.mode == 1 || c.mode == 4 || c.mode == 8) {
      ASSERT_EQ(cells.Size(), 1);
      ASSERT_EQ(numbers.Size(), 1);
      EXPECT_TRUE(result->Contains(static_cast<QRVCell*>(cells[1])));
      const QRVMathVector along = End(cells[1]) - Start(cells[1]);
      EXPECT_NEAR(std::abs(along.GetY()), to - from, 1e-9);
      // The ribbon lies towards the wall, at -x: left of the edge about +z when it runs along +y.
      EXPECT_EQ(numbers[1], along.GetY() > 0 ? 1 : -1);
    }
    // An edge laid on its support has carriers. Modes 2 and 5 leave the contact edge without any.
    const QRVListPtrQRVCell carriers = contacts[1]->GetAllCarriers();
    EXPECT_EQ(carriers.Size() > 0, c.linked);
    cells.RemoveAll();
    numbers.RemoveAll();
  }
}

// Mode 2 runs to the longer support for a fresh result and stops at the shorter one when the result
// already holds a body; a centre below the sheet puts the ribbon under it.
TEST_F(FaceFaceFillets, ModeTwoStopsAtTheShorterSupportOnceTheResultHoldsABody) {
  QRVBody_var result;
  ASSERT_EQ(Fillet(2, result), S_OK);
  EXPECT_NEAR(QRVBodyArea(*result), QRVPIBY2 * 2 * 60, 1e-6);
  // The result still holds the first ribbon, which is what makes this run stop at the wall's 30.
  // The radius of 3 keeps the areas apart: 141.4 here, where the full length of 60 would give
  // 282.7.
  ASSERT_EQ(Fillet(2, result, 3), S_OK);
  EXPECT_NEAR(QRVBodyArea(*result), QRVPIBY2 * 3 * 30, 1e-6);

  QRVBody_var below;
  // Orientation -1 puts the centre on the sheet's lower side, at z = -2. The wall reaches down to
  // z = -50, so the ribbon finds its second support there too.
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 6, 2, sheet, -1, wall, 1, &topData, below,
                                                         nullptr, nullptr, nullptr, nullptr),
            S_OK);
  const QRVCylinder* ribbon = Ribbon(*below);
  ASSERT_TRUE(ribbon);
  const QRVMathAxis axis = ribbon->GetAxis();
  EXPECT_NEAR(((axis.GetOrigin() - QRVMathPoint(2, 0, -2)) ^ axis.GetThirdDirection()).Norm(), 0, 1e-9);
}

// Of two shells each meeting the wall, the fillet of the last pair is the result and the first one goes.
TEST_F(FaceFaceFillets, OfSeveralPairsTheLastFilletIsTheResultAndTheOthersGo) {
  const QRVSurLimits limits(0, 100, 0, 60);
  QRVBody_var upper = Run(QRVCreateTopSkin(
      factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane({0, 0, 20}, QRVMathK)), &limits));
  QRVBody_var both = factory->CreateBody();
  // The order matters: the lower sheet is added first and the upper one last, so the upper sheet
  // gives the last pair with the wall.
  both->AddDomain(*sheet->GetDomain(1));
  both->AddDomain(*upper->GetDomain(1));
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  // What one pair leaves, measured on the upper sheet alone.
  int before = bodies();
  QRVBody_var alone;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 5, 2, upper, 1, wall, 1, &topData, alone,
                                                         nullptr, nullptr, nullptr, nullptr),
            S_OK);
  // What one pair leaves is measured instead of written as a number, so the check depends only on
  // the lower fillet going and not on how many other bodies a fillet keeps.
  const int perPair = bodies() - before;
  before = bodies();
  QRVBody_var result;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 5, 2, both, 1, wall, 1, &topData, result,
                                                         nullptr, nullptr, nullptr, nullptr),
            S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(QRVBodyArea(*result), QRVPIBY2 * 2 * 30, 1e-6);
  // The lower ribbon would lie between z = 0 and 2 and the upper one between 20 and 22, so 10
  // tells them apart; their areas are equal.
  EXPECT_GT(result->GetBoundingBox().GetLow().GetZ(), 10) << "the upper sheet's fillet";
  // Two pairs leave twice what one pair does, less the one fillet that was replaced.
  EXPECT_EQ(bodies() - before, 2 * perPair - 1) << "the lower sheet's fillet does not stay";
}

// A given face is the whole support: the ribbon, stopped at the shorter support, covers only that face.
TEST_F(FaceFaceFillets, AGivenFaceIsTheWholeSupport) {
  QRVBody_var grid = Grid(2, 2, 30);  // four faces over 0..60 along x and y; the wall spans 10..40 in y
  QRVBody_var whole, near;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 5, 2, grid, 1, wall, 1, &topData, whole,
                                                         nullptr, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_NEAR(QRVBodyArea(*whole), QRVPIBY2 * 2 * 30, 1e-6);
  // The face under (15, 15) covers 0..30 in y and the wall covers 10..40, so they share 10..30.
  // The ribbon is 20 long where the whole grid gives 30.
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 5, 2, grid, 1, wall, 1, &topData, near,
                                                   FaceAt(*grid, {15, 15, 0}), nullptr, nullptr, nullptr),
      S_OK);
  EXPECT_NEAR(QRVBodyArea(*near), QRVPIBY2 * 2 * 20, 1e-6) << "from y = 10 to the face's end at 30";
  EXPECT_NEAR(near->GetBoundingBox().GetHigh().GetY(), 30, 1e-9);
}

// Parallel skins have no fillet: the host's error comes back as thrown, and no half-made result stays.
TEST_F(FaceFaceFillets, AFilletThatCannotBeBuiltThrowsAndLeavesNoResult) {
  QRVBody_var raised = Plane({0, 0, 10}, {0, 0, 1});
  QRVBody_var result;
  // Refused inputs come back as E_FAIL, but an error met while the fillet is being built leaves
  // the service as an exception, so callers must be ready for both.
  EXPECT_THROW(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 3, 2, sheet, 1, raised, 1, &topData,
                                                            result, nullptr, nullptr, nullptr, nullptr),
               QRVException);
  EXPECT_FALSE(result);
}

TEST_F(AdvancedTopoTools, LooseCellsGatherIntoOneBody) {
  QRVBody* plate = Plate(100, 50, 2);
  QRVListPtrQRVCell faces;
  faces.Append(FaceAt(*plate, {50, 25, 0}));
  QRVBody_var shell;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, faces, shell), S_OK);
  EXPECT_EQ(shell->GetCellCount(2), 1);
  // This side face shares an edge with the bottom one, which is what lets the two faces form a
  // single domain. The shell still holds the body of the first call, and the count of 2 afterwards
  // shows that it is replaced and not added to.
  faces.Append(FaceAt(*plate, {100, 25, 1}));
  faces.Append(plate->GetAllCells(1)[1]);
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, faces, shell), S_OK);
  ASSERT_EQ(shell->GetDomainCount(), 1) << "joined along their common edge";
  EXPECT_EQ(shell->GetCellCount(2), 2) << "the edge is skipped";

  QRVBody* polyline = ::Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  const QRVListPtrQRVCell edges = polyline->GetAllCells(1);
  QRVBody_var wire;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(factory, edges, wire), S_OK);
  EXPECT_EQ(wire->GetCellCount(1), 3);
  EXPECT_EQ(wire->GetDomainCount(), 1) << "chained at their common vertices";
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(factory, edges, wire), S_OK);
  ASSERT_EQ(wire->GetDomainCount(), 1);
  EXPECT_EQ(wire->GetDomain(1)->GetCellCount(), 3);

  // The two wire services treat a cell that is not an edge differently: the common-vertex one
  // passes over it and succeeds with an empty wire, while the other one fails.
  QRVListPtrQRVCell notAnEdge;
  notAnEdge.Append(FaceAt(*plate, {50, 25, 0}));
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(factory, notAnEdge, wire),
            S_OK);
  EXPECT_EQ(wire->GetDomain(1)->GetCellCount(), 0);
  EXPECT_LT(QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(factory, notAnEdge, wire), 0);
  EXPECT_LT(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, QRVListPtrQRVCell(), wire), 0);
}

// A closed wire cuts a skin: the enclosed region, or the side that a direction points to at one of its
// edges, which the direction across that edge chooses.
TEST_F(AdvancedTopoTools, AClosedWireCutsOutTheRegionItEnclosesOrTheSideADirectionNames) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var square =
      ::Polyline(*factory, {{30, 10, 0}, {70, 10, 0}, {70, 40, 0}, {30, 40, 0}, {30, 10, 0}});
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  QRVBody_var region;
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, square, region, &topData, 0),
            S_OK);
  ASSERT_TRUE(region);
  EXPECT_NEAR(QRVBodyArea(*region), 40 * 30, 1e-6);
  QRVMathPoint point;
  QRVMathDirection normal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(region, point, normal), S_OK);
  // The region is flat and parallel to the skin, so the product is near 1 or -1 and the threshold
  // only has to tell the two apart.
  EXPECT_GT(normal * QRVMathK, 0.5) << "the region faces the skin's way";
  EXPECT_EQ(bodies(), before + 1) << "only the region stays";
  EXPECT_GT(Entries(journal), 0) << "the cut's journal is nested in the caller's";

  // The first edge runs along +x: +y points into the square, -y out of it.
  for (const auto& [direction, area] :
       {std::pair{QRVMathJ, 40.0 * 30}, std::pair{-QRVMathJ, 5000.0 - 40 * 30}}) {
    QRVMathDirection towards(direction);
    QRVBody_var side;
    // The 1 after the wire is the rank of the edge at which the direction is judged. Pointing
    // inwards keeps 40 * 30 = 1200, and pointing outwards keeps the remaining 5000 - 1200 = 3800.
    ASSERT_EQ(QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, square, 1, towards, side,
                                                               &topData, 1),
              S_OK);
    ASSERT_TRUE(side);
    EXPECT_NEAR(QRVBodyArea(*side), area, 1e-6);
  }
  QRVMathDirection towards(QRVMathJ);
  QRVBody_var none;
  // Ranks count from 1, so 0 names no edge either.
  EXPECT_EQ(
      QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, square, 0, towards, none, &topData, 0),
      E_FAIL);
  EXPECT_EQ(
      QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, square, 9, towards, none, &topData, 0),
      E_FAIL)
      << "a rank past the wire's edges names no edge";
  QRVTopData noJournal(configuration.Get(), nullptr);
  EXPECT_EQ(QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, square, none, &noJournal, 0),
            E_FAIL);
}

// The corner of the skin between its edges x = 0 and y = 0 is rounded by an arc of radius 10 about
// (10, 10): the skin keeps all but the corner's sliver, 100 - 25 pi.
TEST_F(AdvancedTopoTools, ACornerArcCutsTheSliverOffTheSkinsCorner) {
  QRVBody_var skin = Skin(100, 50);
  QRVListPtrQRVBody firsts, seconds;
  QRVBody_var alongY = Line({0, 0, 0}, {0, 50, 0}), alongX = Line({0, 0, 0}, {100, 0, 0});
  // One entry in each of the three lists describes the one corner: the limit along y, the limit
  // along x and the radius between them.
  firsts.Append(alongY.Get());
  seconds.Append(alongX.Get());
  QRVRawColldouble radii;
  radii.Append(10);
  QRVBody_var rounded;
  // Starts at -1, so that 0 after the call shows the service wrote it.
  short failing = -1;
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                factory, skin, firsts, seconds, radii, rounded, failing, &topData, 0, nullptr),
            S_OK);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies + 1)
      << "neither the arcs nor their operator's bodies stay";
  EXPECT_EQ(failing, 0);
  ASSERT_TRUE(rounded);
  // The arc cuts the 10 by 10 square at the corner down to a quarter disc of 78.54, so 21.46 is
  // lost and 4978.54 is left.
  EXPECT_NEAR(QRVBodyArea(*rounded), 5000 - (100 - 25 * QRVPI), 1e-6);

  // With a corner cell, the arc is reported as its modification.
  QRVListPtrQRVCell cells;
  cells.Append(VertexAt(*skin, {0, 0, 0}));
  // A journal of its own, so that the search below finds orders of this call and none from the cut
  // before.
  QRVKBWJournalList named(configuration.Get());
  QRVTopData namedData(configuration.Get(), &named);
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                factory, skin, firsts, seconds, radii, rounded, failing, &namedData, 1, &cells),
            S_OK);
  QRVListPtrQRVKBWJournal orders;
  named.SearchReportsAbout(cells[1], orders);
  // The compacted journal leads from the corner to the arc's edge in the result.
  const auto onArc = [](const QRVGeometry* object) {
    // Faces and vertices cast to null and are refused. An edge counts as the arc when its own
    // point lies 10 from the centre (10, 10).
    const auto* edge = dynamic_cast<const QRVEdge*>(object);
    return edge && std::abs(edge->GetOwnPoint().DistanceTo({10, 10, 0}) - 10) < 1e-6;
  };
  EXPECT_TRUE(std::ranges::any_of(orders, [&](QRVKBWJournal* order) {
    const auto* item = dynamic_cast<const QRVKBWJournalItem*>(order);
    return item && item->GetFirstObjs().Contains(cells[1]) && std::ranges::any_of(item->GetLastObjs(), onArc);
  }));

  QRVRawColldouble none;
  // One corner without a radius is refused before any corner fails, so the failing number is 0
  // just as after a success, and only the HRESULT tells the two apart. The rounded skin of the
  // call before is let go.
  EXPECT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                factory, skin, firsts, seconds, none, rounded, failing, &topData, 0, nullptr),
            E_FAIL);
  EXPECT_EQ(failing, 0);
  EXPECT_FALSE(rounded);
}

}  // namespace
