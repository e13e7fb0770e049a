#include <algorithm>
#include <chrono>
#include <cmath>

#include "LayingFixtures.h"
#include "QRVHybDisconnect.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopBooleanOperator.h"

class Split : public LayingTest {
 protected:
  QRVBody* SplitShell(QRVBody* shell, QRVBody* cutter, int mode = 1, int extrapolation = 0) {
    return Run(QRVCreateTopSplitShell(factory.Get(), &data, shell, cutter, mode, extrapolation));
  }
  QRVBody* KeepRemove(QRVBody* shell, QRVBody* cutter, const QRVListPtrQRVCell& drop,
                      const QRVListPtrQRVCell& keep) {
    std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitShellWithKeepRemove(factory.Get(), &data, shell, cutter));
    split->SetSelectedCells(drop, keep);
    EXPECT_EQ(split->Run(), 0);
    return split->GetResult();
  }
  // A plane skin through the point with that normal, larger than every fixture.
  QRVBody* Plane(const QRVMathPoint& point, const QRVMathVector& normal) {
    return Skin(factory->CreatePlane(QRVMathPlane(point, normal)), {-500, 500, -500, 500});
  }
  // One body that shares the domains of all the bodies.
  QRVBody* Together(const std::vector<QRVBody*>& bodies) {
    QRVBody* together = factory->CreateBody();
    for (QRVBody* body : bodies)
      for (QRVDomain* domain : body->GetDomains()) together->AddDomain(*domain);
    return together;
  }
  QRVBody* Inverted(QRVBody* sheet) {
    QRVBody* inverted = factory->CreateBody();
    QRVShell* shell = inverted->CreateShell();
    for (QRVCell* face : sheet->GetAllCells(2)) shell->AddCell(*face, -1);
    inverted->AddDomain(*shell);
    return inverted;
  }
  // A wire of the sheet's outer loop, with its edges and signs.
  QRVBody* BorderOf(const QRVBody& sheet) {
    QRVBody* border = factory->CreateBody();
    QRVWire* wire = border->CreateWire();
    const QRVDomain& loop = *sheet.GetAllCells(2)[1]->GetBoundingDomains()[1];
    for (int position = 1; position <= loop.GetCellCount(); ++position) {
      short sign;
      QRVCell* edge = loop.GetCell(position, &sign);
      wire->AddCell(*edge, sign);
    }
    border->AddDomain(*wire);
    return border;
  }
  QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-9)
        return static_cast<QRVVertex*>(cell);
    return nullptr;
  }
  QRVEdge* EdgeThrough(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(1))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-9) return static_cast<QRVEdge*>(cell);
    return nullptr;
  }
  // The edges of the result whose orders name a face among their first objects.
  std::vector<QRVEdge*> EdgesMadeFromFaces(const QRVBody& result) const {
    std::vector<QRVEdge*> edges;
    for (QRVCell* edge : result.GetAllCells(1))
      for (const QRVKBWJournalItem* item : OrdersOf(edge)) {
        const auto& firsts = item->GetFirstObjs();
        if (std::any_of(firsts.begin(), firsts.end(),
                        [](QRVGeometry* g) { return g->IsATypeOf(QRVTypeCode::Face); }))
          edges.push_back(static_cast<QRVEdge*>(edge));
      }
    return edges;
  }
};

// Rule 5: the left of the line about +z is y >= 20; reversing the line or the sheet keeps the other side.
TEST_F(Split, SheetByTheLineKeepsItsLeft) {
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Sheet(), Line())), 4000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Sheet(), Polyline({{100, 20, 0}, {0, 20, 0}}))), 2000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Inverted(Sheet()), Line())), 2000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Sheet(), Line(), 2)), 2000, 1e-3);
}

// Two planes whose normals face each other keep the strip between them; the only edges made from faces are
// the two cut edges, and the shortened edges are modifications.
TEST_F(Split, FacingPlanesKeepTheStripBetweenThem) {
  QRVBody* sheet = Sheet();
  QRVBody* planes = Together({Plane({30, 0, 0}, {1, 0, 0}), Plane({40, 0, 0}, {-1, 0, 0})});
  QRVBody* strip = SplitShell(sheet, planes);
  ASSERT_TRUE(strip);
  EXPECT_NEAR(QRVBodyArea(*strip), 600, 1e-3);
  const std::vector<QRVEdge*> cuts = EdgesMadeFromFaces(*strip);
  ASSERT_EQ(cuts.size(), 2u);
  for (QRVEdge* cut : cuts) EXPECT_NEAR(cut->GetLength(), 60, 1e-9);
  for (QRVCell* edge : strip->GetAllCells(1)) {
    if (std::find(cuts.begin(), cuts.end(), edge) != cuts.end()) continue;
    ASSERT_EQ(OrdersOf(edge).size(), 1u);
    EXPECT_EQ(OrdersOf(edge)[0]->GetType(), QRVKBWJournal::Modification);
  }
}

// A cut along an existing free edge makes a new edge there, from the plane's face and the old edge.
TEST_F(Split, CutAlongAFreeEdgeRenewsThatEdge) {
  QRVBody* sheet = Sheet();
  QRVEdge* old = EdgeThrough(*sheet, {100, 30, 0});
  QRVBody* plane = Plane({100, 0, 0}, {1, 0, 0});
  QRVBody* result = KeepRemove(sheet, plane, {}, {VertexAt(*sheet, {0, 0, 0})});
  ASSERT_TRUE(result);
  EXPECT_NEAR(QRVBodyArea(*result), 6000, 1e-3);
  QRVEdge* renewed = EdgeThrough(*result, {100, 30, 0});
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed, old);
  ASSERT_EQ(OrdersOf(renewed).size(), 1u);
  const QRVKBWJournalItem& creation = *OrdersOf(renewed)[0];
  EXPECT_EQ(creation.GetType(), QRVKBWJournal::Creation);
  EXPECT_TRUE(creation.GetFirstObjs().Contains(plane->GetAllCells(2)[1]));
  EXPECT_TRUE(creation.GetFirstObjs().Contains(old));
}

// The plane's face cut by the sheet's own border keeps what lies on the left of that border: the sheet.
TEST_F(Split, PlaneByTheSheetsBorderKeepsTheSheet) {
  QRVBody* sheet = Sheet();
  QRVBody* border = BorderOf(*sheet);
  QRVBody* plane = Plane({0, 0, 0}, {0, 0, 1});
  QRVBody* inner = SplitShell(plane, border);
  ASSERT_TRUE(inner);
  EXPECT_NEAR(QRVBodyArea(*inner), 6000, 1e-3);
}

// The journal of a split: the kept piece of the face and the shortened edges are modifications, the cut
// edge is created from the cutter's edge and the face it crosses, and what is dropped is deleted.
TEST_F(Split, JournalFollowsRuleThirteen) {
  QRVBody* sheet = Sheet();
  QRVCell* face = sheet->GetAllCells(2)[1];
  QRVBody* line = Line();
  QRVBody* upper = SplitShell(sheet, line);
  ASSERT_TRUE(upper);
  QRVCell* piece = upper->GetAllCells(2)[1];
  ASSERT_EQ(OrdersOf(piece).size(), 1u);
  EXPECT_EQ(OrdersOf(piece)[0]->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(OrdersOf(piece)[0]->GetFirstObjs()[1], face);
  QRVEdge* cut = EdgeThrough(*upper, {50, 20, 0});
  ASSERT_TRUE(cut);
  ASSERT_EQ(OrdersOf(cut).size(), 1u);
  EXPECT_EQ(OrdersOf(cut)[0]->GetType(), QRVKBWJournal::Creation);
  EXPECT_TRUE(OrdersOf(cut)[0]->GetFirstObjs().Contains(line->GetAllCells(1)[1]));
  EXPECT_TRUE(OrdersOf(cut)[0]->GetFirstObjs().Contains(face));
  EXPECT_EQ(cut->GetEdgeCurve()->GetCurve(),
            static_cast<QRVEdge*>(line->GetAllCells(1)[1])->GetEdgeCurve()->GetCurve());
  QRVEdge* bottom = EdgeThrough(*sheet, {50, 0, 0});
  QRVListPtrQRVKBWJournal deleted;
  journal.SearchReportsAbout(bottom, deleted);
  ASSERT_EQ(deleted.Size(), 1);
  EXPECT_EQ(deleted[1]->GetType(), QRVKBWJournal::Deletion);
  // The top edge is untouched and shared; the side edges are shortened on their own edge curves.
  EXPECT_TRUE(upper->Contains(EdgeThrough(*sheet, {50, 60, 0})));
  QRVEdge* side = EdgeThrough(*sheet, {0, 30, 0});
  QRVEdge* shortened = EdgeThrough(*upper, {0, 40, 0});
  ASSERT_TRUE(shortened);
  EXPECT_EQ(shortened->GetEdgeCurve(), side->GetEdgeCurve());
  EXPECT_EQ(shortened->GetSign(), side->GetSign());
}

// On an L-shaped skin, a cut inside one face shares the other face; a cut that stops at the inner edge is
// an error unless it may be extended, and then it runs on up the wall.
TEST_F(Split, CutsStopShortUnlessExtended) {
  QRVBody* skin = Prism(Polyline({{0, 0, 0}, {100, 0, 0}, {100, 0, 40}}), {0, 1, 0}, 0, 60);
  QRVCell* wall = skin->GetAllCells(2)[2];
  QRVBody* inside = SplitShell(skin, Polyline({{20, 70, 0}, {20, -10, 0}}));
  ASSERT_TRUE(inside);
  EXPECT_TRUE(inside->Contains(wall));
  EXPECT_NEAR(QRVBodyArea(*inside), 80 * 60 + 40 * 60, 1e-3);

  auto toTheWall = [&] { return Polyline({{0, 20, 0}, {100, 20, 0}}); };
  std::unique_ptr<QRVHybSplit> strict(QRVCreateTopSplitShell(factory.Get(), &data, skin, toTheWall(), 1, 0));
  EXPECT_THROW(strict->Run(), QRVException);
  QRVBody* extended = SplitShell(skin, toTheWall(), 1, 1);
  ASSERT_TRUE(extended);
  EXPECT_NEAR(QRVBodyArea(*extended), 100 * 40 + 40 * 40, 1e-3);
  EXPECT_FALSE(extended->Contains(wall));
}

// Extended inside a face, a cut runs on to the border or to the first other cut that it meets.
TEST_F(Split, ExtendedCutsMeetTheBorderOrAnotherCut) {
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Sheet(), Polyline({{0, 20, 0}, {50, 20, 0}}), 1, 1)), 4000, 1e-3);
  QRVBody* cuts = Together({Line(), Polyline({{50, 60, 0}, {50, 30, 0}})});
  QRVBody* corner = SplitShell(Sheet(), cuts, 1, 1);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(QRVBodyArea(*corner), 2000, 1e-3);
  EXPECT_EQ(corner->GetCellCount(2), 1);

  // A cutting face that covers only 10 <= y <= 30 of the plane x = 50 is extended at both ends of its trace.
  const QRVMathPlane across(QRVMathPoint{50, 0, 0}, QRVMathVector{0, 1, 0}, QRVMathVector{0, 0, 1});
  QRVBody* small = Skin(factory->CreatePlane(across), {10, 30, -5, 5});
  EXPECT_NEAR(QRVBodyArea(*SplitShell(Sheet(), small, 1, 1)), 3000, 1e-3);
}

// A cut that ends on the border within rounding, or within the resolution of it, ends there, whether or
// not cuts may be extended: it is no open end, and leaves neither a second vertex beside its end nor a
// sliver face, and a cut that overhangs the border by less than the resolution crosses it at its end.
// The oblique line cuts the corner x >= 70, y <= x - 70 off the sheet; its left is the rest.
TEST_F(Split, CutEndingOnTheBorderWithinRoundingEndsThere) {
  for (const double offset : {0.0, 1e-12, -1e-12, 9e-4, -9e-4})
    for (const bool reversed : {false, true})
      for (const int extend : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << offset << (reversed ? ", reversed" : "") << ", extension " << extend);
        const QRVMathPoint bottom{70, offset, 0}, side{100, 30 + offset, 0};
        QRVBody* result =
            SplitShell(Sheet(), reversed ? Polyline({side, bottom}) : Polyline({bottom, side}), 1, extend);
        ASSERT_TRUE(result);
        EXPECT_NEAR(SoundArea(*result), reversed ? 450 : 6000 - 450, 0.1);
        EXPECT_EQ(result->GetCellCount(2), 1);
        EXPECT_EQ(result->GetCellCount(0), reversed ? 3 : 5);
        // Every vertex, the cut's ends among them, lies on the sheet's border.
        for (QRVCell* vertex : result->GetAllCells(0)) {
          const QRVMathPoint point = vertex->GetOwnPoint();
          EXPECT_NEAR(std::min({std::abs(point.GetX()), std::abs(point.GetX() - 100), std::abs(point.GetY()),
                                std::abs(point.GetY() - 60)}),
                      0, 1e-9)
              << point.GetX() << ", " << point.GetY();
        }
      }
}

// Null inputs and unknown modes are errors that leave the journal alone; a cutter that misses gives null.
TEST_F(Split, RefusesMissingInputsAndFindsNothingQuietly) {
  auto fails = [&](QRVBody* shell, QRVBody* cutter, int mode) {
    std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShell(factory.Get(), &data, shell, cutter, mode));
    EXPECT_THROW(split->Run(), QRVException);
  };
  fails(nullptr, Line(), 1);
  fails(Sheet(), nullptr, 1);
  fails(Sheet(), Line(), 0);
  fails(Sheet(), Line(), 7);
  EXPECT_EQ(journal.Next(), nullptr);
  EXPECT_EQ(SplitShell(Sheet(), Polyline({{0, 80, 0}, {100, 80, 0}})), nullptr);
  EXPECT_EQ(SplitShell(Sheet(), factory->CreateBody()), nullptr);
  EXPECT_EQ(SplitShell(Sheet(), Plane({0, 0, 10}, {0, 0, 1})), nullptr);
}

// Keep and remove: the keep list wins over the drop list; a cell on the cut selects nothing, and an edge
// that the cut crosses selects the part of its middle.
TEST_F(Split, KeepAndRemoveSelectByCells) {
  QRVBody* sheet = Sheet();
  QRVCell* origin = VertexAt(*sheet, {0, 0, 0});
  QRVCell* top = VertexAt(*sheet, {0, 60, 0});
  QRVCell* side = EdgeThrough(*sheet, {0, 30, 0});
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, Line(), {}, {origin})), 2000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, Line(), {origin}, {top})), 4000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, Line(), {origin}, {})), 4000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, Line(), {}, {side})), 4000, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, Line(), {}, {})), 6000, 1e-3);
  QRVBody* onCut = Polyline({{0, 20, 0}, {50, 20, 0}, {100, 20, 0}});
  QRVCell* middle = static_cast<QRVWire*>(onCut->GetDomain(1))->GetVertex(1);
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(sheet, onCut, {}, {middle})), 6000, 1e-3);
}

// The section of the plate by the plane x = 50 is its relimit by the plate's volume.
TEST_F(Split, RelimitByVolumeKeepsTheSectionInside) {
  QRVBody* plate = Plate();
  QRVTopBooleanOperator boolean(factory.Get(), &data);
  QRVBody* section = boolean.RelimitBody(plate, Plane({50, 0, 0}, {1, 0, 0}), 1);
  ASSERT_TRUE(section);
  EXPECT_NEAR(QRVBodyArea(*section), 120, 1e-3);
  QRVBody* inside =
      Skin(factory->CreatePlane(QRVMathPlane({0, 0, 1}, QRVMathVector{0, 0, 1})), {10, 20, 10, 20});
  EXPECT_EQ(boolean.RelimitBody(plate, inside, 1)->GetDomain(1), inside->GetDomain(1));
  EXPECT_EQ(boolean.RelimitBody(plate, Plane({200, 0, 0}, {1, 0, 0}), 1), nullptr);
  EXPECT_THROW(boolean.RelimitBody(Sheet(), inside, 1), QRVException);
}

// The sheet trimmed by a wall at x = 60 whose normal points to -x: mode 3 keeps x <= 60 and mode 4 the
// rest, and either way the piece of the wall below the sheet closes it, in one consistently oriented shell.
TEST_F(Split, TrimJoinsTheCapBehindTheShell) {
  // Its first direction is z and its second y, so its normal is z x y = -x.
  const QRVMathPlane plane(QRVMathPoint{60, 0, 0}, QRVMathVector{0, 0, 1}, QRVMathVector{0, 1, 0});
  auto wall = [&] { return Skin(factory->CreatePlane(plane), {-5, 5, 0, 60}); };
  for (const auto& [mode, area] : {std::pair{3, 3600.0}, std::pair{4, 2400.0}}) {
    QRVBody* trimmed = Run(QRVCreateTopTrimShell(factory.Get(), &data, Sheet(), wall(), mode));
    ASSERT_TRUE(trimmed);
    ASSERT_EQ(trimmed->GetDomainCount(), 1);
    EXPECT_NEAR(QRVBodyArea(*trimmed), area + 300, 1e-3) << "mode " << mode;
    EXPECT_TRUE(QRVIsValidBody(*trimmed));
    // The cap is a piece of the wall, and each cut edge comes from the wall and the sheet's face.
    int caps = 0;
    for (QRVCell* face : trimmed->GetAllCells(2))
      caps += std::abs(face->GetOwnPoint().GetX() - 60) < 1e-9 && face->GetOwnPoint().GetZ() < 0;
    EXPECT_EQ(caps, 1);
    const QRVEdge* cut = EdgeThrough(*trimmed, {60, 30, 0});
    ASSERT_TRUE(cut);
    ASSERT_EQ(OrdersOf(cut).size(), 1u);
    EXPECT_EQ(OrdersOf(cut)[0]->GetFirstObjs().Size(), 2);
    for (QRVCell* cell : trimmed->GetAllCells(1)) {
      const QRVList<QRVCellAbove> above = cell->GetCellsAbove(trimmed);
      if (above.Size() != 2) continue;
      short first = 0, second = 0;
      trimmed->GetDomain(1)->Locate(above[1].cell, &first);
      trimmed->GetDomain(1)->Locate(above[2].cell, &second);
      EXPECT_EQ(above[1].sign * first, -above[2].sign * second) << "mode " << mode;
    }
  }
  std::unique_ptr<QRVHybTrim> missing(QRVCreateTopTrimShell(factory.Get(), &data, Sheet(), nullptr, 3));
  EXPECT_THROW(missing->Run(), QRVException);
}

class SplitCost : public Split {
 protected:
  // Circles of radius 1 on the plane z = 2, counter-clockwise about +z, one in each cell of a grid.
  QRVBody* Circles(int columns, int rows, double radius = 1) {
    QRVBody* body = factory->CreateBody();
    for (int i = 0; i < columns; ++i)
      for (int j = 0; j < rows; ++j) AddCircle(*body, {2.5 + 5 * i, 1.5 + 3 * j, 2}, radius);
    return body;
  }
  void AddCircle(QRVBody& body, const QRVMathPoint& centre, double radius) {
    QRVCurve* circle = factory->CreateCircle(QRVMathPlane(centre, QRVMathVector{0, 0, 1}), radius);
    QRVVertex* first = body.CreateVertex(circle->Eval(0));
    QRVVertex* second = body.CreateVertex(circle->Eval(QRVPI));
    QRVEdge* a = QRVCellBuild::Edge(body, *circle, {0, QRVPI}, *first, *second);
    QRVEdge* b = QRVCellBuild::Edge(body, *circle, {QRVPI, 2 * QRVPI}, *second, *first);
    body.AddDomain(*QRVCellBuild::Wire(body, {{a, 1}, {b, 1}}));
  }
  // The split, and the number of faces that it handed to the kernel.
  std::pair<QRVBody*, int> SplitCounting(QRVBody* shells, QRVBody* cutter, int mode) {
    std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShell(factory.Get(), &data, shells, cutter, mode));
    EXPECT_EQ(split->Run(), 0);
    return {split->GetResult(), split->GetKernelFaceCount()};
  }
};

// The bound on the time of 400 holes; the sanitizers make every allocation of the kernel several times
// slower, so an instrumented build is given more. The kernel face count is what shows the algorithm.
#if defined(__SANITIZE_ADDRESS__)
constexpr double SecondsFor400Holes = 20;
#else
constexpr double SecondsFor400Holes = 5;
#endif

// 400 holes in the plate: only its top face goes to the kernel, once for all the circles, and the other
// faces stay the same objects. The top face's normal points down into the plate, so the left of a circle
// that runs counter-clockwise about +z is outside it. A further cut costs the one face it falls in.
TEST_F(SplitCost, CirclesVisitOnlyTheFacesNearThem) {
  QRVBody* plate = Plate();
  QRVBody* circles = Circles(20, 20);
  const auto start = std::chrono::steady_clock::now();
  const auto [holed, seen] = SplitCounting(plate, circles, 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds for 400 holes", std::to_string(seconds));
  ASSERT_TRUE(holed);
  EXPECT_EQ(seen, 1);
  EXPECT_LT(seconds, SecondsFor400Holes);
  EXPECT_EQ(holed->GetCellCount(2), 6);
  EXPECT_EQ(holed->GetCellCount(1), 12 + 800);
  for (QRVCell* face : plate->GetAllCells(2)) {
    if (face->GetOwnPoint().GetZ() < 2 - 1e-9) {
      EXPECT_TRUE(holed->Contains(face));
    }
  }
  EXPECT_NEAR(QRVBodyArea(*holed), 2 * 6000 + 2 * 320 - 400 * QRVPI, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*holed));

  QRVBody* discs = SplitShell(plate, circles, 2);
  ASSERT_TRUE(discs);
  EXPECT_EQ(discs->GetCellCount(2), 400);
  QRVBody* one = factory->CreateBody();
  AddCircle(*one, {2.5, 1.5, 2}, 0.5);
  const auto [smaller, again] = SplitCounting(discs, one, 2);
  ASSERT_TRUE(smaller);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(smaller->GetCellCount(2), 400);
}

// A cut along an existing inner edge divides the faces there, and the edge along it is new, created from
// the cutter's edge and the old edge.
TEST_F(Split, CutAlongAnInnerEdgeRenewsIt) {
  std::unique_ptr<QRVHybDisconnect> imprint(
      QRVCreateTopDisconnectShell(factory.Get(), &quiet, Sheet(), Line()));
  imprint->Run();
  QRVBody* halves = imprint->GetResult();
  QRVEdge* inner = EdgeThrough(*halves, {50, 20, 0});
  ASSERT_TRUE(inner);
  QRVBody* line = Line();
  QRVBody* upper = SplitShell(halves, line);
  ASSERT_TRUE(upper);
  EXPECT_NEAR(QRVBodyArea(*upper), 4000, 1e-3);
  QRVEdge* renewed = EdgeThrough(*upper, {50, 20, 0});
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed, inner);
  EXPECT_EQ(renewed->GetEdgeCurve(), inner->GetEdgeCurve());
  ASSERT_EQ(OrdersOf(renewed).size(), 1u);
  EXPECT_TRUE(OrdersOf(renewed)[0]->GetFirstObjs().Contains(inner));
  EXPECT_TRUE(OrdersOf(renewed)[0]->GetFirstObjs().Contains(line->GetAllCells(1)[1]));
  EXPECT_NEAR(QRVBodyArea(*KeepRemove(halves, Line(), {}, {VertexAt(*halves, {0, 0, 0})})), 2000, 1e-3);
}

// A face's own loop keeps that face, every border edge renewed; a cut through two corners meets the
// existing vertices and splits no edge.
TEST_F(Split, OwnLoopKeepsTheFaceAndCornersAreMet) {
  QRVBody* sheet = Sheet();
  QRVBody* same = SplitShell(sheet, BorderOf(*sheet));
  ASSERT_TRUE(same);
  EXPECT_NEAR(QRVBodyArea(*same), 6000, 1e-3);
  EXPECT_EQ(same->GetCellCount(1), 4);
  for (QRVCell* edge : same->GetAllCells(1)) EXPECT_FALSE(sheet->Contains(edge));
  for (QRVCell* vertex : same->GetAllCells(0)) EXPECT_TRUE(sheet->Contains(vertex));

  QRVBody* diagonal = SplitShell(sheet, Polyline({{0, 0, 0}, {100, 60, 0}}));
  ASSERT_TRUE(diagonal);
  EXPECT_NEAR(QRVBodyArea(*diagonal), 3000, 1e-3);
  EXPECT_EQ(diagonal->GetCellCount(1), 3);
  EXPECT_EQ(diagonal->GetCellCount(0), 3);
  for (QRVCell* vertex : diagonal->GetAllCells(0)) EXPECT_TRUE(sheet->Contains(vertex));
}

// Both halves of a full cylinder are cut by a plane across its axis; each piece stays on its half's own
// surface object.
TEST_F(Split, CylinderHalvesAreCutAcrossTheAxis) {
  QRVBody* cylinder = CylinderAlongY(50, 5, 5);
  ASSERT_EQ(cylinder->GetCellCount(2), 2);
  QRVBody* kept = SplitShell(cylinder, Plane({0, 30, 0}, {0, 1, 0}));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*kept), 2 * QRVPI * 5 * 40, 1e-6);
  for (QRVCell* piece : kept->GetAllCells(2)) {
    bool onAHalf = false;
    for (QRVCell* half : cylinder->GetAllCells(2))
      onAHalf =
          onAHalf || static_cast<QRVFace*>(half)->GetSurface() == static_cast<QRVFace*>(piece)->GetSurface();
    EXPECT_TRUE(onAHalf);
  }
  EXPECT_TRUE(QRVIsValidBody(*kept));
}
