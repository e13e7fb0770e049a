#include "LayingFixtures.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalItem.h"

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
