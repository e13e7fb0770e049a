// The wire builders and relimitations of the neutral fibre, on a plate 0 <= x, y <= 40 of the plane z = 0
// and on the standard sheet's inner skin: the bridging of wire pieces on a support, the trace of a strip of
// two planes, the clean-up of edges that lie down on a support, the relimitation of a body by a face's
// loop and by the straight continuations of two faces' shared edge, and the ends of reference curves on a
// boundary of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVHybDisconnect.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVTestParamNames.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {
struct Steps : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::CreateCellsBodies;
  using QRVSmCreateNeutralBodiesOperator::CreateLineInterBody;
  using QRVSmCreateNeutralBodiesOperator::CreateSingleWireBody;
  using QRVSmCreateNeutralBodiesOperator::DuplicateBodies;
  using QRVSmCreateNeutralBodiesOperator::GetCheckRefCurvesDatas;
  using QRVSmCreateNeutralBodiesOperator::ModifyFaceSurface;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
  using QRVSmCreateNeutralBodiesOperator::RelimitLateralExtrapol;
  using QRVSmCreateNeutralBodiesOperator::RemoveInterEdgesLayDownOn;
};

double WireLength(const QRVBody& body) {
  double length = 0;
  for (QRVEdge* edge : EdgesOf(body)) length += edge->GetLength();
  return length;
}

QRVBody* Plate(QRVGeoFactory& factory, double low, double high) {
  QRVTopData quiet(nullptr, nullptr);
  const QRVSurLimits limits(low, high, low, high);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(&factory, &quiet, factory.CreatePlane(QRVMathPlane()), &limits));
  skin->Run();
  return skin->GetResult();
}

// Two straight pieces, the second starting where the gap ends; their edges as one list, all along.
struct Gap {
  const char* name;
  QRVMathPoint secondStart;
  int wires;      // in the result
  double length;  // of the result
};
std::string QRVParamText(const Gap& c) { return c.name; }
QRV_PARAM_PRINTER(Gap)

const Gap gaps[] = {
    // The gap from (15, 5) to (20, 5) lies on the plate: the strip's trace bridges it.
    {"AcrossTheSupport", {20, 5, 0}, 1, 10 + 5 + std::hypot(10.0, 10.0)},
    // The second piece starts 3 above the first one's end: nothing across the normal to bridge.
    {"AlongTheNormal", {15, 5, 3}, 2, 10 + std::hypot(10.0, 10.0)},
};
}  // namespace

class WireBuilders : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
};

class Bridging : public WireBuilders, public ::testing::WithParamInterface<Gap> {};

TEST_P(Bridging, PiecesAreJoinedByTheTraceOfAStripOnTheSupport) {
  const Gap& c = GetParam();
  QRVBody* plate = Plate(*factory, 0, 40);
  ASSERT_NE(plate, nullptr);
  QRVBody* first = Polyline(*factory, {{5, 5, 0}, {15, 5, 0}});
  const QRVMathPoint end(c.secondStart.GetX() + 10, c.secondStart.GetY() + 10, c.secondStart.GetZ());
  QRVBody* second = Polyline(*factory, {c.secondStart, end});
  QRVListPtrQRVCell edges{EdgesOf(*first)[0], EdgesOf(*second)[0]};

  Steps steps(factory.Get(), topData);
  QRVBody* wire = nullptr;
  ASSERT_EQ(steps.CreateSingleWireBody(plate, edges, {1, 1}, wire), S_OK);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetDomainCount(), c.wires);
  EXPECT_NEAR(WireLength(*wire), c.length, 1e-9);
  if (c.wires != 1) return;
  auto* joined = dynamic_cast<QRVWire*>(wire->GetDomain(1));
  ASSERT_NE(joined, nullptr);
  EXPECT_FALSE(joined->IsClosed());
  EXPECT_EQ(joined->GetCellCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Gaps, Bridging, testing::ValuesIn(gaps), QRVParamName());

// On a bend of inner radius 40 turning 45 degrees about the axis x = 0, z = 42, two arcs of its section at
// y = 25, from 0 to 5 degrees and from 40 to 45: over the gap the bend falls 7.2 below its tangent plane
// at the first arc's end, and the strip reaches that far across it, so its trace is the arc between and
// the wire is the whole section, 40 x pi / 4 long.
TEST_F(WireBuilders, APieceAcrossACurvedSupportFollowsItOverTheWholeGap) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 4, .radius = 40, .second = 30});
  QRVSmBody tool(sheet.top, configuration.Get());
  QRVBody* bend = nullptr;
  ASSERT_EQ(tool.CreateOrientedBody({sheet.topFaces[1]}, bend), S_OK);
  const QRVMathPoint centre(0, 25, 42);
  const auto at = [&](double degrees) {
    const double a = degrees * QRVPI / 180;
    return QRVMathPoint(-40 * std::sin(a), 25, 42 - 40 * std::cos(a));
  };
  WireDrawing first(*factory, at(0)), second(*factory, at(40));
  first.ArcAbout(centre, {0, 1, 0}, 5 * QRVPI / 180);
  second.ArcAbout(centre, {0, 1, 0}, 5 * QRVPI / 180);
  Steps steps(factory.Get(), topData);
  QRVBody* wire = nullptr;
  ASSERT_EQ(
      steps.CreateSingleWireBody(bend, {EdgesOf(*first.Body())[0], EdgesOf(*second.Body())[0]}, {1, 1}, wire),
      S_OK);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetDomainCount(), 1);
  EXPECT_NEAR(WireLength(*wire), 40 * QRVPI / 4, 1e-6);
}

// One edge alone merges with nothing; the wire is made of the edge itself.
TEST_F(WireBuilders, ASingleEdgeMakesItsOwnWire) {
  QRVBody* plate = Plate(*factory, 0, 40);
  QRVBody* line = Polyline(*factory, {{5, 5, 0}, {15, 5, 0}});
  Steps steps(factory.Get(), topData);
  QRVBody* wire = nullptr;
  ASSERT_EQ(steps.CreateSingleWireBody(plate, {EdgesOf(*line)[0]}, {-1}, wire), S_OK);
  ASSERT_NE(wire, nullptr);
  ASSERT_EQ(EdgesOf(*wire).size(), 1u);
  EXPECT_EQ(EdgesOf(*wire)[0], EdgesOf(*line)[0]);
}

// The strip runs from P1 = (10, 10) along x up to P2 = (20, 10), then on along y from P2 to the plate's
// border: its trace is one wire of 10 + 30 that starts at P1. Parallel directions give the strip no
// extent, and no trace.
TEST_F(WireBuilders, TheStripOfTwoPlanesLeavesItsTraceFromTheFirstPoint) {
  QRVBody* plate = Plate(*factory, 0, 40);
  ASSERT_NE(plate, nullptr);
  Steps steps(factory.Get(), topData);
  const QRVMathPoint p1(10, 10, 0), p2(20, 10, 0);
  for (const QRVMathVector& d1 : {QRVMathVector(1, 0, 0), QRVMathVector(-1, 0, 0)}) {
    QRVBody* trace = nullptr;
    // Along -x the first plane still runs from P1, away from P2, over the distance between them.
    ASSERT_EQ(steps.CreateLineInterBody(plate, nullptr, p1, d1, p2, {0, 1, 0}, trace), S_OK);
    ASSERT_NE(trace, nullptr);
    EXPECT_NEAR(WireLength(*trace), 40, 1e-9);
    bool startsAtP1 = false;
    for (QRVDomain* domain : trace->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
        QRVVertex *start = nullptr, *end = nullptr;
        wire->GetExtremities(start, end);
        startsAtP1 = startsAtP1 || (start && start->GetMathPoint().DistanceTo(p1) < 1e-9);
      }
    EXPECT_TRUE(startsAtP1);
  }
  QRVBody* none = nullptr;
  EXPECT_EQ(steps.CreateLineInterBody(plate, nullptr, p1, {1, 0, 0}, p2, {1, 0, 0}, none), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

// Of a wire running along the plate and then straight up from it, the edge on the plate lies down and
// goes; a wire wholly off the plate keeps all its edges, and no body is made.
TEST_F(WireBuilders, EdgesLyingDownOnTheSupportAreRemoved) {
  QRVBody* plate = Plate(*factory, 0, 40);
  ASSERT_NE(plate, nullptr);
  Steps steps(factory.Get(), topData);
  QRVBody* wire = Polyline(*factory, {{10, 10, 0}, {30, 10, 0}, {30, 10, 10}});
  QRVBody* kept = nullptr;
  ASSERT_EQ(steps.RemoveInterEdgesLayDownOn(wire, plate, kept), S_OK);
  ASSERT_NE(kept, nullptr);
  const std::vector<QRVEdge*> left = EdgesOf(*kept);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], EdgesOf(*wire)[1]);

  QRVBody* above = Polyline(*factory, {{10, 10, 5}, {30, 10, 5}});
  QRVBody* none = nullptr;
  EXPECT_EQ(steps.RemoveInterEdgesLayDownOn(above, plate, none), S_OK);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(steps.RemoveInterEdgesLayDownOn(nullptr, plate, none), E_FAIL);
}

// The plate of 100 is split by the loop of a square face of 20 on its plane: one side or the other by the
// orientation, one face each time, reported as a modification of the square face.
TEST_F(WireBuilders, ABodyIsRelimitedByTheLoopOfAFace) {
  QRVBody* big = Plate(*factory, 0, 100);
  QRVBody* square = Plate(*factory, 10, 30);
  ASSERT_TRUE(big && square);
  QRVCell* face = FacesOf(*square)[0];
  Steps steps(factory.Get(), topData);
  double total = 0;
  for (int orientation : {1, -1}) {
    QRVKBWJournalList orders(configuration);
    QRVTopData data(configuration, &orders);
    QRVBody* relimited = nullptr;
    ASSERT_EQ(steps.ModifyFaceSurface(face, orientation, nullptr, big, data, relimited), S_OK);
    ASSERT_NE(relimited, nullptr);
    ASSERT_EQ(FacesOf(*relimited).size(), 1u);
    const double area = QRVBodyArea(*relimited);
    EXPECT_TRUE(std::abs(area - 400) < 1e-6 || std::abs(area - 9600) < 1e-6) << area;
    total += area;
    EXPECT_EQ(OrdersOf(orders, QRVKBWJournal::Modification).size(), 1u);
  }
  EXPECT_NEAR(total, 10000, 1e-6);
  QRVBody* none = nullptr;
  EXPECT_EQ(steps.ModifyFaceSurface(nullptr, 1, nullptr, big, topData, none), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

// On the standard sheet's inner skin the fixed wall and the bend share the line x = 0, z = 2. Each face,
// extended 10 beyond its side y = 0 on its own surface, is cut by the straight continuation of that line
// beyond the side: 10 long, along -y.
TEST_F(WireBuilders, TwoNeighboursAreCutAlongTheContinuationOfTheirSharedEdge) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 2, .radius = 3, .second = 30});
  QRVFace* wall = sheet.topFaces[0];
  QRVFace* bend = sheet.topFaces[1];
  QRVTopData quiet(nullptr, nullptr);
  const auto extended = [&](QRVFace* face, double du, double dv) -> QRVBody* {
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    face->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    const QRVSurLimits limits(lowU - du, highU + du, lowV - dv, highV + dv);
    std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(factory.Get(), &quiet, const_cast<QRVSurface*>(face->GetSurface()), &limits));
    skin->Run();
    return skin->GetResult();
  };
  QRVBody* wallBody = extended(wall, 10, 10);
  QRVBody* bendBody = extended(bend, 0.1, 10);
  ASSERT_TRUE(wallBody && bendBody);
  // The sides at y = 0 of both faces.
  QRVListPtrQRVCell sides;
  for (QRVFace* face : {wall, bend})
    for (QRVCell* cell : face->GetAllCells(1)) {
      const QRVMathBox box = static_cast<QRVEdge*>(cell)->GetBoundingBox();
      if (std::abs(box.GetLow().GetY()) < 1e-9 && std::abs(box.GetHigh().GetY()) < 1e-9) sides.Append(cell);
    }
  ASSERT_EQ(sides.Size(), 2);

  Steps steps(factory.Get(), topData);
  steps.SetBody(sheet.top);
  QRVBody *first = nullptr, *second = nullptr;
  ASSERT_EQ(steps.RelimitLateralExtrapol(nullptr, sides, wall, 1, wallBody, bend, 1, bendBody, topData, first,
                                         second),
            S_OK);
  for (QRVBody* line : {first, second}) {
    ASSERT_NE(line, nullptr);
    const std::vector<QRVEdge*> edges = EdgesOf(*line);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges[0]->GetLength(), 10, 1e-6);
    const QRVMathBox box = edges[0]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetY(), -10, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 0, 1e-6);
    EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), 2, 1e-6);
  }
}

// The bend and the far wall of the inner skin, with the line they share with the fixed wall as the
// reference curve: on their own boundary its two ends, (0, 0, 2) and (0, 50, 2), each with the tangent
// pointing out of the curve.
TEST_F(WireBuilders, TheEndsOfTheReferenceCurvesAreFoundOnABoundaryOfTheirOwn) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 2, .radius = 3, .second = 30});
  QRVSmBody tool(sheet.top, configuration.Get());
  QRVBody* transformed = nullptr;
  ASSERT_EQ(tool.CreateOrientedBody({sheet.topFaces[1], sheet.topFaces[2]}, transformed), S_OK);
  QRVEdge* shared = EdgeBetween(*sheet.top, {0, 0, 2}, {0, 50, 2});
  ASSERT_NE(shared, nullptr);

  Steps steps(factory.Get(), topData);
  QRVMathPoint p1, p2;
  QRVMathVector t1, t2;
  QRVBody* boundary = nullptr;
  QRVCell *e1 = nullptr, *v1 = nullptr, *e2 = nullptr, *v2 = nullptr;
  ASSERT_EQ(
      steps.GetCheckRefCurvesDatas(transformed, {nullptr, shared}, p1, t1, p2, t2, boundary, e1, v1, e2, v2),
      S_OK);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(e1, shared);
  EXPECT_EQ(e2, shared);
  ASSERT_TRUE(v1 && v2);
  EXPECT_NE(v1, v2);
  EXPECT_NEAR(p1.DistanceTo(p2), 50, 1e-9);
  for (const QRVMathPoint& p : {p1, p2}) {
    EXPECT_NEAR(p.GetX(), 0, 1e-9);
    EXPECT_NEAR(p.GetZ(), 2, 1e-9);
  }
  EXPECT_GT(t1 * (p1 - p2), 0) << "the tangents point out of the curve";
  EXPECT_GT(t2 * (p2 - p1), 0) << "the tangents point out of the curve";

  EXPECT_EQ(steps.GetCheckRefCurvesDatas(nullptr, {shared}, p1, t1, p2, t2, boundary, e1, v1, e2, v2),
            E_FAIL);
  EXPECT_EQ(boundary, nullptr);
  EXPECT_EQ(e1, nullptr);
}

// One body per cell and one copy per body, the null entries left out; a copy shares the domains.
TEST_F(WireBuilders, CellBodiesAndCopiesLeaveOutTheNullEntries) {
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const std::vector<QRVEdge*> edges = EdgesOf(*line);
  Steps steps(factory.Get(), topData);
  QRVListPtrQRVBody bodies, copies;
  steps.CreateCellsBodies({edges[0], nullptr, edges[1]}, bodies);
  ASSERT_EQ(bodies.Size(), 2);
  EXPECT_TRUE(bodies[1]->GetAllCells(1).Contains(edges[0]));
  EXPECT_TRUE(bodies[2]->GetAllCells(1).Contains(edges[1]));
  steps.DuplicateBodies({line, nullptr}, copies);
  ASSERT_EQ(copies.Size(), 1);
  EXPECT_NE(copies[1], line);
  EXPECT_EQ(copies[1]->GetDomain(1), line->GetDomain(1));
}

namespace {
struct Journals : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::AddBorderEdgesOrder;
  using QRVSmCreateNeutralBodiesOperator::AddOrderInFoldJournal;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
};

// The old cells of every order of the type whose new cells hold the cell; the new ones when old.
QRVListPtrQRVGeometry Related(const QRVKBWJournalList& journal, const std::vector<QRVKBWJournal::Type>& types,
                              QRVGeometry* cell, bool old = false) {
  QRVListPtrQRVGeometry related;
  for (QRVKBWJournal::Type type : types)
    for (const QRVKBWJournalItem* item : OrdersOf(journal, type))
      if ((old ? item->GetFirstObjs() : item->GetLastObjs()).Contains(cell))
        related.Append(old ? item->GetLastObjs() : item->GetFirstObjs());
  return related;
}
}  // namespace

// The inner skin as fold neutral body, the fixed wall as support image and the bend and the far wall as
// transformed images, as the operator was given them: the wall is deleted with its three edges on the
// free border, and the line it shares with the bend is traced back to the bend. With the far wall listed
// beyond the input's transformed faces, its edge shared with a support is created.
TEST_F(WireBuilders, TheFoldJournalDropsTheSupportsAndTracesTheirSharedEdgesToTheTransformedFaces) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 2, .radius = 3, .second = 30});
  QRVFace *wall = sheet.topFaces[0], *bend = sheet.topFaces[1], *far = sheet.topFaces[2];
  QRVEdge* shared = EdgeBetween(*sheet.top, {0, 0, 2}, {0, 50, 2});
  ASSERT_NE(shared, nullptr);
  const std::vector<QRVKBWJournal::Type> made{QRVKBWJournal::Creation, QRVKBWJournal::Modification};

  Journals op(factory.Get(), topData, sheet.top, 0.8, {wall}, {bend, far}, {});
  QRVKBWJournalList fold(configuration);
  op.AddOrderInFoldJournal(sheet.top, &fold, {bend, far}, {wall});
  const std::vector<const QRVKBWJournalItem*> deleted = OrdersOf(fold, QRVKBWJournal::Deletion);
  QRVListPtrQRVGeometry gone;
  for (const QRVKBWJournalItem* item : deleted) gone.Append(item->GetFirstObjs());
  EXPECT_EQ(gone.Size(), 4);
  EXPECT_TRUE(gone.Contains(wall));
  EXPECT_FALSE(gone.Contains(shared));
  EXPECT_EQ(Related(fold, made, shared), QRVListPtrQRVGeometry{bend});

  // The bend alone was the input; the far wall came after it in the images: the line of the bend and the
  // wall is still the bend's, and no order comes from the far wall.
  Journals one(factory.Get(), topData, sheet.top, 0.8, {wall}, {bend}, {});
  QRVKBWJournalList again(configuration);
  one.AddOrderInFoldJournal(sheet.top, &again, {far, bend}, {wall});
  int fromNothing = 0;
  for (const QRVKBWJournalItem* item : OrdersOf(again, QRVKBWJournal::Creation))
    if (item->GetLastObjs().Contains(shared) && item->GetFirstObjs().IsEmpty()) ++fromNothing;
  EXPECT_EQ(fromNothing, 1) << "a position beyond the input's transformed faces gives a creation";
  EXPECT_TRUE(Related(again, made, shared).IsEmpty());
}

// Between two face bodies made alike on one plane, each border edge of the first is the origin of the
// edge of the second that it lies on: the edge at the same place.
TEST_F(WireBuilders, BorderEdgesOfAReplacedBodyAreFollowedOntoTheEdgesTheyLieOn) {
  QRVBody* first = Plate(*factory, 0, 40);
  QRVBody* second = Plate(*factory, 0, 40);
  ASSERT_TRUE(first && second);
  Journals op(factory.Get(), topData);
  QRVKBWJournalList orders(configuration);
  EXPECT_EQ(op.AddBorderEdgesOrder(&orders, first, second), S_OK);
  const std::vector<QRVKBWJournal::Type> made{QRVKBWJournal::Creation, QRVKBWJournal::Modification};
  const std::vector<QRVEdge*> sources = EdgesOf(*first), targets = EdgesOf(*second);
  ASSERT_EQ(targets.size(), 4u);
  for (QRVEdge* target : targets) {
    const QRVListPtrQRVGeometry origins = Related(orders, made, target);
    ASSERT_EQ(origins.Size(), 1);
    auto* origin = dynamic_cast<QRVEdge*>(origins[1]);
    ASSERT_NE(origin, nullptr);
    EXPECT_NE(std::find(sources.begin(), sources.end(), origin), sources.end());
    EXPECT_LT(origin->GetOwnPoint().DistanceTo(target->GetOwnPoint()), 1e-9);
    EXPECT_NE(origin, target);
  }
}
