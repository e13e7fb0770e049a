// Clearance and extremity wires, walks along wires, middle points, relative orientations, profile
// continuity, and the closest projection and intersection, on real wires and skins.
#include <gtest/gtest.h>

#include <functional>

#include "QRVBendoraTools.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVTestPart.h"
#include "QRVTopPrism.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// The tests here measure wires through WiresOf and count bodies through LiveBodies, which makes
// leftovers of an operation visible as a difference between two counts. The journal is built
// before topData, which points to it.
class TopoToolsWires : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  QRVBody_var Point(const QRVMathPoint& point) {
    QRVBody_var body;
    EXPECT_EQ(QRVSmTopConvert(&topData, factory.Get()).CreatePoint(point, body), S_OK);
    return body;
  }
  // The lengths of the wires of a body, in order, and where each starts.
  static std::vector<std::pair<double, QRVMathPoint>> WiresOf(const QRVBody& body) {
    std::vector<std::pair<double, QRVMathPoint>> wires;
    // Domains that are not wires are skipped, so the list can be shorter than the body's domain
    // count.
    for (QRVDomain* domain : body.GetDomains()) {
      auto* wire = dynamic_cast<QRVWire*>(domain);
      if (!wire) continue;
      double length = 0;
      // Edges are numbered from 1 to the cell count inclusive, while the vertex that starts the
      // wire has the number 0.
      for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
      wires.emplace_back(length, wire->GetVertex(0)->GetMathPoint());
    }
    return wires;
  }
  // The bodies that outlive a collection.
  int LiveBodies() const {
    // Collecting first keeps bodies that nothing holds any more out of the count. Without it the
    // number would depend on when the last collection ran.
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  }
};

TEST_F(TopoToolsWires, ClearanceWiresShortenALineAtBothEnds) {
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {100, 0, 0}});
  const struct {
    const char* what;
    double clearance, gap, length, start;
  } cases[] = {
      {"a clearance of 10", 10, 0, 80, 10},
      {"exactly four clearances long", 25, 0, 100, 0},
      {"two clearances and the gap, within the resolution", 10, 80.0005, 80, 10},
      {"too short for the gap", 10, 85, 100, 0},
  };
  // On the line of 100, a clearance of 10 leaves 100 - 2 * 10 = 80. At 4 * 25 = 100 the wire is
  // left whole. A gap of 80.0005 needs 100.0005, only 0.0005 too much, and is still trimmed,
  // whereas a gap of 85 needs 105 and leaves the line as it was.
  for (const auto& [what, clearance, gap, length, start] : cases) {
    QRVBody_var result;
    ASSERT_EQ(QRVSmTopoTools::ComputeClearanceWires(line, clearance, gap, result), S_OK) << what;
    const auto wires = WiresOf(*result);
    ASSERT_EQ(wires.size(), 1u) << what;
    EXPECT_NEAR(wires[0].first, length, 1e-6) << what;
    // The result may run in either direction, so its start is measured from the nearer end of the
    // line: x = 10 and x = 90 both give 10.
    EXPECT_NEAR(std::min(wires[0].second.GetX(), 100 - wires[0].second.GetX()), start, 1e-6) << what;
  }
  // The input keeps its one edge.
  EXPECT_EQ(line->GetCellCount(1), 1);

  QRVBody_var result;
  QRVBody* closed = Polyline(*factory, {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 0, 0}});
  // A closed wire has no ends to shorten, so its full length of about 170.71 comes back with S_OK.
  ASSERT_EQ(QRVSmTopoTools::ComputeClearanceWires(closed, 10, 0, result), S_OK);
  EXPECT_NEAR(WiresOf(*result)[0].first, 100 + std::hypot(50, 50), 1e-6);
  // A skin has no wire to trim and is refused.
  EXPECT_EQ(QRVSmTopoTools::ComputeClearanceWires(Skin(10, 10), 1, 0, result), E_FAIL);
}

TEST_F(TopoToolsWires, ExtremityWiresAreTheEndPiecesStartFirst) {
  // The vertex at x = 40 splits the line into edges of 40 and 60, so both end pieces of 20 are cut
  // from inside an edge.
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {40, 0, 0}, {100, 0, 0}});
  QRVBody_var result;
  ASSERT_EQ(QRVSmTopoTools::ComputeExtremityWires(line, 20, result), S_OK);
  const auto pieces = WiresOf(*result);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].first, 20, 1e-6);
  EXPECT_NEAR(pieces[1].first, 20, 1e-6);
  // The first piece covers x = 0 to 20 and may start at either of these, and both give 0 here.
  EXPECT_NEAR(std::min(pieces[0].second.GetX(), 20 - pieces[0].second.GetX()), 0, 1e-6);
  // The second piece covers x = 80 to 100, so its start is above 79 whichever way it runs.
  EXPECT_GT(pieces[1].second.GetX(), 79);

  // Two pieces of 50 would use up the whole length of 100, so a single wire comes back instead of
  // two that touch.
  ASSERT_EQ(QRVSmTopoTools::ComputeExtremityWires(line, 50, result), S_OK);
  ASSERT_EQ(WiresOf(*result).size(), 1u);
  EXPECT_NEAR(WiresOf(*result)[0].first, 100, 1e-6);
}

// Every point, clone and piece made on the way is removed: only the gathered result stays, besides what a
// clone leaves in the factory by itself, measured here on a clone of the same wire.
TEST_F(TopoToolsWires, TrimmingWiresLeavesOnlyTheResult) {
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {40, 0, 0}, {100, 0, 0}});
  // This holds the count before the clone until the subtraction below turns it into the number of
  // bodies one clone leaves behind.
  int perClone = LiveBodies();
  {
    QRVKBWJournalList cloned(configuration.Get());
    QRVTopData cloning(configuration.Get(), &cloned);
    QRVBody_var clone;
    ASSERT_EQ(QRVBendoraTools::CloneBody(factory, line, clone, &cloning, 0, 1), S_OK);
    // The clone itself is removed, so the difference counts just what stays in the factory besides
    // it.
    factory->Remove(clone.Get());
  }
  perClone = LiveBodies() - perClone;
  // The clones column says how many copies of the wire each operation makes: two for the two end
  // pieces, one for a clearance, and none when the wire is too short to be cut.
  const struct {
    const char* what;
    std::function<HRESULT(QRVBody_var&)> trim;
    size_t wires;
    int clones;
  } cases[] = {
      {"extremity pieces",
       [&](QRVBody_var& out) { return QRVSmTopoTools::ComputeExtremityWires(line, 20, out); }, 2, 2},
      {"a wire too short for its pieces",
       [&](QRVBody_var& out) { return QRVSmTopoTools::ComputeExtremityWires(line, 50, out); }, 1, 0},
      {"clearance", [&](QRVBody_var& out) { return QRVSmTopoTools::ComputeClearanceWires(line, 10, 0, out); },
       1, 1},
  };
  for (const auto& [what, trim, wires, clones] : cases) {
    // The count is taken anew for each case, so the result of one case does not weigh on the next.
    const int before = LiveBodies();
    QRVBody_var result;
    ASSERT_EQ(trim(result), S_OK) << what;
    EXPECT_EQ(WiresOf(*result).size(), wires) << what;
    // One body is the result itself, and the rest is what the clones leave by themselves. A higher
    // count means that a point, clone or piece was not removed.
    EXPECT_EQ(LiveBodies(), before + 1 + clones * perClone) << what;
  }
}

TEST_F(TopoToolsWires, TheClosestProjectionAndIntersectionPickTheNearerSolution) {
  // Two parallel skins 10 apart; the point is 3 above the lower one.
  QRVBody* two = Skin(100, 50);
  const QRVSurLimits limits(0, 100, 0, 50);
  QRVBody* upper =
      Run(QRVCreateTopSkin(factory.Get(), &quiet,
                           factory->CreatePlane(QRVMathPlane({0, 0, 10}, QRVMathVector(0, 0, 1))), &limits));
  // Both skins now sit in one body as two domains, so a projection has two solutions to choose
  // from: the lower at distance 3 and the upper at distance 7.
  two->AddDomain(*upper->GetDomain(1));
  QRVBody_var foot;
  ASSERT_EQ(QRVSmTopoTools::GetClosestProjection(factory, Point({30, 20, 3}), two, foot, &topData, -1.0),
            S_OK);
  // The foot is a single vertex, so the farther solution is not in the result.
  ASSERT_EQ(foot->GetCellCount(0), 1);
  EXPECT_NEAR(foot->GetAllCells(0)[1]->GetOwnPoint().DistanceTo({30, 20, 0}), 0, 1e-9);

  // A wire crossing the plane z = 0 at x = -50 and x = 20: the crossing nearer the plane's origin wins.
  QRVBody_var plane;
  ASSERT_EQ(QRVSmTopConvert(&topData, factory.Get()).CreatePlane({0, 0, 0}, QRVMathDirection(0, 0, 1), plane),
            S_OK);
  QRVBody* zigzag = Polyline(*factory, {{-50, 0, -10}, {-50, 0, 10}, {20, 0, 10}, {20, 0, -10}});
  QRVBody_var nearest;
  // The intersection of two pieces goes once the nearer is in a body of its own.
  int bodies = LiveBodies();
  ASSERT_EQ(QRVSmTopoTools::GetClosestIntersection(factory, plane, zigzag, nearest, &topData), S_OK);
  EXPECT_EQ(LiveBodies(), bodies + 1);
  ASSERT_EQ(nearest->GetCellCount(0), 1);
  EXPECT_NEAR(nearest->GetAllCells(0)[1]->GetOwnPoint().DistanceTo({20, 0, 0}), 0, 1e-9);
  // This variant also works with a null last argument.
  EXPECT_EQ(
      QRVSmTopoTools::GetClosestIntersectionBetweenPlaneAndWire(factory, plane, zigzag, nearest, nullptr),
      S_OK);

  // One crossing: the intersection itself.
  QRVBody* once = Polyline(*factory, {{5, 5, -1}, {5, 5, 1}});
  ASSERT_EQ(QRVSmTopoTools::GetClosestIntersection(factory, plane, once, nearest, &topData), S_OK);
  // With a single solution there is nothing to choose, and the result has just the one domain.
  EXPECT_EQ(nearest->GetDomainCount(), 1);
  // No crossing.
  QRVBody* apart = Polyline(*factory, {{0, 0, 1}, {1, 0, 1}});
  // The earlier result is let go before the count. If it were released during the call instead,
  // the drop could hide a body that the failing call leaves behind.
  nearest = nullptr;
  bodies = LiveBodies();
  EXPECT_EQ(QRVSmTopoTools::GetClosestIntersection(factory, plane, apart, nearest, &topData), E_FAIL);
  EXPECT_EQ(LiveBodies(), bodies);
}

// The list names the faces that cut each other, and only them: what it held before is dropped.
TEST_F(TopoToolsWires, FacesThatCutEachOtherAreListedOnce) {
  QRVBody* skin = Skin(100, 50);
  QRVCell* sheet = skin->GetAllCells(2)[1];
  const struct {
    const char* what;
    double x;
    int listed;
  } cases[] = {{"a wall across the sheet", 50, 2}, {"a wall beside it", 150, 0}};
  for (const auto& [what, x, listed] : cases) {
    // The wall runs from y = -10 to 70 and from z = -5 to 5, so at x = 50 it passes right through
    // the sheet at z = 0, and at x = 150 it misses the sheet, which ends at x = 100.
    QRVBody* wall = Run(QRVCreateTopPrism(factory.Get(), &quiet,
                                          Polyline(*factory, {{x, -10, 0}, {x, 70, 0}}), {0, 0, 1}, -5, 5));
    QRVCell* standing = wall->GetAllCells(2)[1];
    // The list starts with an edge that is not among the inputs, so a search that only appended
    // would give 3 or 1 instead of 2 or 0.
    QRVListPtrQRVCell crossing{skin->GetAllCells(1)[1]};
    ASSERT_EQ(QRVSmTopoTools::SearchFaceFaceIntersection(factory, &topData,
                                                         QRVListPtrQRVCell{sheet, standing}, crossing),
              S_OK)
        << what;
    ASSERT_EQ(crossing.Size(), listed) << what;
    if (listed) {
      EXPECT_TRUE(crossing.Contains(sheet) && crossing.Contains(standing)) << what;
    }
  }
  QRVListPtrQRVCell none{sheet};
  EXPECT_EQ(QRVSmTopoTools::SearchFaceFaceIntersection(factory, &topData, QRVListPtrQRVCell(), none), E_FAIL);
  // The list is emptied even when the search fails for want of input.
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(TopoToolsWires, WalksAndExtremitiesAlongAWire) {
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const std::vector<QRVEdge*> edges = EdgesOf(*wire);
  QRVEdge* edge = edges[0];
  QRVVertex* vertex = edge->GetVertex(QRVEdge::End);
  // Edge and vertex are both input and output: from the first edge and its end at (10, 0, 0) the
  // walk steps to the second edge and that edge's far vertex.
  ASSERT_EQ(GetNextEdgeAndVertex(edge, vertex, wire), S_OK);
  EXPECT_EQ(edge, edges[1]);
  EXPECT_EQ(vertex->GetMathPoint(), QRVMathPoint(10, 10, 0));
  EXPECT_TRUE(IsAnExtremityVertex(vertex, wire));
  // At the end of an open wire the step fails and leaves the edge where it was, so a loop over the
  // wire can stop on the return code and keep its last edge.
  EXPECT_EQ(GetNextEdgeAndVertex(edge, vertex, wire), E_FAIL);
  EXPECT_EQ(edge, edges[1]);
  EXPECT_TRUE(IsEgdeALine(configuration.Get(), edge));

  QRVBody* reversed = Polyline(*factory, {{10, 0, 0}, {0, 0, 0}});
  QRVBody* other = Polyline(*factory, {{0, 0, 0}, {10, 1, 0}});
  QRVEdge_var first = edges[0], back = EdgesOf(*reversed)[0], apart = EdgesOf(*other)[0];
  // 9 is neither of the two answers, so the checks show that the call writes the flag.
  unsigned char same = 9;
  ASSERT_EQ(QRVSmTopoTools::CompareExtremities(factory, first, back, same), S_OK);
  // The order of the ends does not matter: the second edge runs from (10, 0, 0) back to the origin
  // and still counts as the same.
  EXPECT_EQ(same, 1);
  // These edges share the origin but differ by 1 at the other end. That is an answer of 0 with
  // S_OK, not a failure.
  ASSERT_EQ(QRVSmTopoTools::CompareExtremities(factory, first, apart, same), S_OK);
  EXPECT_EQ(same, 0);
}

TEST_F(TopoToolsWires, MiddlesOrientationsAndLines) {
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {100, 0, 0}});
  QRVMathPoint middle;
  QRVMathDirection tangent, normal;
  ASSERT_EQ(QRVSmTopoTools::MiddleNormaleOnPlanarWire(line, QRVMathDirection(0, 0, 1), factory, middle,
                                                      tangent, normal),
            S_OK);
  EXPECT_NEAR(middle.DistanceTo({50, 0, 0}), 0, 1e-9);
  // The normal lies in the plane and across the wire: for the plane normal z and a wire along x,
  // the cross product z by x is y.
  EXPECT_NEAR(normal.GetY(), 1, 1e-12);
  // The start and middle vertex bodies are the service's own.
  const int bodies = LiveBodies();
  ASSERT_EQ(QRVSmTopoTools::MiddleNormaleOnPlanarWire(line, QRVMathDirection(0, 0, 1), factory, middle,
                                                      tangent, normal),
            S_OK);
  EXPECT_EQ(LiveBodies(), bodies);
  // A closed wire starts from its vertex 0, half along its first edge.
  QRVBody* square = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
  ASSERT_EQ(QRVSmTopoTools::MiddleNormaleOnPlanarWire(square, QRVMathDirection(0, 0, 1), factory, middle,
                                                      tangent, normal),
            S_OK);
  // Half of the whole perimeter of 40 would be the corner (10, 10, 0), so this result shows that
  // only the first edge is halved.
  EXPECT_NEAR(middle.DistanceTo({5, 0, 0}), 0, 1e-9);

  const struct {
    const char* what;
    QRVBody* shortWire;
    short orientation;
    bool succeeds;
  } cases[] = {
      {"along", Polyline(*factory, {{20, 1, 0}, {30, 1, 0}}), 1, true},
      {"against", Polyline(*factory, {{30, 1, 0}, {20, 1, 0}}), -1, true},
      {"across", Polyline(*factory, {{20, 1, 0}, {20, 9, 0}}), 0, false},
  };
  // The short wires lie beside the line at y = 1, so their orientation is found without any
  // contact. The one at right angles has none, and the call fails but still replaces the 9 by 0.
  for (const auto& [what, shortWire, expected, succeeds] : cases) {
    short orientation = 9;
    const HRESULT code =
        QRVSmTopoTools::RelativeWireOrientation_ShortVsLong(factory, &topData, shortWire, line, orientation);
    EXPECT_EQ(SUCCEEDED(code), succeeds) << what;
    EXPECT_EQ(orientation, expected) << what;
  }

  QRVBody_var made;
  ASSERT_EQ(
      QRVSmTopoTools::CreateBodyLineFromVertex(factory, Point({0, 0, 0}), Point({3, 4, 0}), made, nullptr),
      S_OK);
  // The ends (0, 0, 0) and (3, 4, 0) are 5 apart.
  EXPECT_NEAR(EdgesOf(*made)[0]->GetLength(), 5, 1e-9);
}

TEST(TopoToolsProfiles, AProfilePassesWhenOneOfItsWiresIsTangentContinuous) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Profile");
  part.StoreBodies("Profile");
  ASSERT_EQ(part.Update(), "");
  QRVBody* body = part.Stored("Profile", QRVFoldedView, "result");
  // The added wires are made in the part's own factory, the one that holds the stored body.
  QRVGeoFactory& factory = *part.Factory();
  const QRVISpecObject_var stored = QRVStorage(sheet.Get(), QRVFoldedView, "result");
  // A corner alone fails; a smooth wire beside it passes.
  body->AddDomain(*Polyline(factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})->GetDomain(1));
  EXPECT_EQ(QRVSmTopoTools::IsProfileTangentContinuous(stored), E_FAIL);
  body->AddDomain(*Circle(factory, {50, 0, 0}, {0, 0, 1}, 5, {1, 0, 0})->GetDomain(1));
  EXPECT_EQ(QRVSmTopoTools::IsProfileTangentContinuous(stored), S_OK);
  EXPECT_EQ(QRVSmTopoTools::IsProfileTangentContinuous(QRVISpecObject_var()), E_FAIL);
}

// The projection hands back a result body even when nothing projects; a body is laid down only when
// something of it does, and on the empty support of the check nothing can.
TEST(TopoToolsLayDown, ABodyThatProjectsNowhereIsNotLaidDown) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Plate");
  part.StoreBodies("Plate");
  ASSERT_EQ(part.Update(), "");
  QRVGeoFactory& factory = *part.Factory();
  const QRVISpecObject_var stored = QRVStorage(sheet.Get(), QRVFoldedView, "result");
  ASSERT_TRUE(part.Stored("Plate", QRVFoldedView, "result"));
  factory.Collect();
  const int bodies = factory.GetObjectCount(QRVTypeCode::Body);
  // The 9 makes sure that the 0 below is written by the failing call and was not there before.
  unsigned char laidDown = 9;
  EXPECT_EQ(QRVSmTopoTools::CheckLayDown(stored, laidDown), E_FAIL);
  EXPECT_EQ(laidDown, 0);
  factory.Collect();
  // The body that the projection hands back without any content must be gone as well, so the count
  // returns to where it was.
  EXPECT_EQ(factory.GetObjectCount(QRVTypeCode::Body), bodies);

  laidDown = 9;
  EXPECT_EQ(QRVSmTopoTools::CheckLayDown(QRVISpecObject_var(), laidDown), E_FAIL);
  EXPECT_EQ(laidDown, 0);
}

}  // namespace
