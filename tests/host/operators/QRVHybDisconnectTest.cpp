#include "LayingFixtures.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopologicalOperator.h"
#include "QRVZLPTopDisconnect.h"

class Disconnect : public LayingTest {
 protected:
  std::unique_ptr<QRVHybDisconnect> Shell(QRVBody* shell, QRVBody* cutter) {
    std::unique_ptr<QRVHybDisconnect> op(QRVCreateTopDisconnectShell(factory.Get(), &data, shell, cutter));
    EXPECT_EQ(op->Run(), 0);
    return op;
  }
  QRVBody* Circle(const QRVMathPoint& centre, double radius) {
    QRVBody* disc = Disc(centre, radius, {0, 0, 1});
    QRVBody* circle = factory->CreateBody();
    QRVWire* wire = circle->CreateWire();
    for (QRVCell* edge : disc->GetAllCells(1)) wire->AddCell(*edge, 1);
    circle->AddDomain(*wire);
    return circle;
  }
  static QRVFace* Face(const QRVBody& body, int position) {
    return static_cast<QRVFace*>(body.GetAllCells(2)[position]);
  }
  static const QRVKBWJournalItem* OnlyOrder(const std::vector<QRVKBWJournalItem*>& orders) {
    EXPECT_EQ(orders.size(), 1u);
    return orders.empty() ? nullptr : orders.front();
  }
};

// The line imprints the sheet: one shell of two faces, the one above the line on its left, and every new
// cell created from the cutter's cell and the cell that it splits.
TEST_F(Disconnect, LineImprintsTheSheetAndTellsTheSides) {
  QRVBody* sheet = Sheet();
  QRVFace* face = Face(*sheet, 1);
  QRVBody* line = Line();
  const auto op = Shell(sheet, line);
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetDomainCount(), 1);
  ASSERT_EQ(result->GetCellCount(2), 2);
  for (QRVCell* cell : result->GetAllCells(2)) {
    const auto* piece = static_cast<QRVFace*>(cell);
    EXPECT_EQ(piece->GetSurface(), face->GetSurface());
    EXPECT_EQ(op->GetCorrespondingSide(piece), piece->GetOwnPoint().GetY() > 20 ? 1 : -1);
  }
  // The piece that holds the start of the face's first edge comes first, and its loop starts there.
  const QRVEdge* first = static_cast<QRVEdge*>(face->GetLoop(1)->GetCell(1));
  EXPECT_EQ(static_cast<QRVEdge*>(Face(*result, 1)->GetLoop(1)->GetCell(1))->GetEdgeCurve(),
            first->GetEdgeCurve());
  const QRVKBWJournalItem* faces = OnlyOrder(OrdersOf(Face(*result, 1)));
  ASSERT_TRUE(faces);
  EXPECT_EQ(faces->GetType(), QRVKBWJournal::Subdivision);
  EXPECT_TRUE(faces->GetFirstObjs().Contains(face));

  int cuts = 0, vertices = 0;
  for (QRVCell* edge : result->GetAllCells(1))
    if (std::abs(edge->GetOwnPoint().GetY() - 20) < 1e-9) {
      ++cuts;
      const QRVKBWJournalItem* created = OnlyOrder(OrdersOf(edge));
      EXPECT_EQ(created->GetType(), QRVKBWJournal::Creation);
      EXPECT_TRUE(created->GetFirstObjs().Contains(line->GetAllCells(1)[1]));
      EXPECT_TRUE(created->GetFirstObjs().Contains(face));
    }
  for (QRVCell* vertex : result->GetAllCells(0))
    if (std::abs(static_cast<QRVVertex*>(vertex)->GetMathPoint().GetY() - 20) < 1e-9) {
      ++vertices;
      const QRVKBWJournalItem* created = OnlyOrder(OrdersOf(vertex));
      EXPECT_EQ(created->GetFirstObjs().Size(), 2);
    }
  EXPECT_EQ(cuts, 1);
  EXPECT_EQ(vertices, 2);
}

// A circle inside the face leaves the holed remainder first and the disc after it.
TEST_F(Disconnect, ClosedWireInsideAFaceListsTheRemainderFirst) {
  const auto op = Shell(Sheet(), Circle({50, 30, 0}, 5));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetCellCount(2), 2);
  EXPECT_EQ(Face(*result, 1)->GetLoopCount(), 2);
  EXPECT_NEAR(QRVBodyArea(*result), 6000, 1e-6);
  EXPECT_EQ(op->GetCorrespondingSide(Face(*result, 2)), 1);
  EXPECT_EQ(op->GetCorrespondingSide(Face(*result, 1)), -1);
}

// A vertex splits the edge it is on; the face is rebuilt around the two pieces.
TEST_F(Disconnect, VertexSplitsTheEdgeItIsOn) {
  QRVBody* sheet = Sheet();
  QRVBody* point = Points({{50, 0, 0}});
  const auto op = Shell(sheet, point);
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetCellCount(2), 1);
  EXPECT_EQ(result->GetCellCount(1), 5);
  EXPECT_EQ(OnlyOrder(OrdersOf(Face(*result, 1)))->GetType(), QRVKBWJournal::Modification);
  for (QRVCell* cell : result->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({50, 0, 0}) < 1e-9) {
      const QRVKBWJournalItem* created = OnlyOrder(OrdersOf(cell));
      EXPECT_TRUE(created->GetFirstObjs().Contains(point->GetAllCells(0)[1]));
    }
}

// A wire gets more edges and stays one domain; a closed one keeps its closing vertex.
TEST_F(Disconnect, WiresGetMoreEdgesAndStayWhole) {
  std::unique_ptr<QRVHybDisconnect> open(
      QRVCreateTopDisconnectWire(factory.Get(), &data, Line(), Points({{30, 20, 0}, {80, 20, 0}})));
  ASSERT_EQ(open->Run(), 0);
  ASSERT_TRUE(open->GetResult());
  ASSERT_EQ(open->GetResult()->GetDomainCount(), 1);
  EXPECT_EQ(open->GetResult()->GetDomain(1)->GetCellCount(), 3);

  QRVBody* border = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}});
  QRVVertex* closing = static_cast<QRVWire*>(border->GetDomain(1))->GetVertex(0);
  QRVBody* target = factory->CreateBody();
  std::unique_ptr<QRVHybDisconnect> closed(
      QRVCreateTopDisconnect(factory.Get(), &data, border, target, Points({{10, 0, 0}})));
  ASSERT_EQ(closed->Run(), 0);
  EXPECT_EQ(closed->GetResult(), target);
  const auto& wire = static_cast<const QRVWire&>(*target->GetDomain(1));
  EXPECT_TRUE(wire.IsClosed());
  EXPECT_EQ(wire.GetCellCount(), 5);
  EXPECT_EQ(wire.GetVertex(0), closing);
}

TEST_F(Disconnect, ShellSplitByWiresGivesOneBodyPerRegion) {
  QRVBody* sheet = Sheet();
  std::unique_ptr<QRVHybSplitByWires> halves(QRVCreateSplitShellByWires(factory.Get(), &data, sheet, Line()));
  ASSERT_EQ(halves->Run(), 0);
  ASSERT_EQ(halves->GetResultBodies().Size(), 2);
  EXPECT_NEAR(QRVBodyArea(*halves->GetResultBodies()[1]), 2000, 1e-6);
  EXPECT_NEAR(QRVBodyArea(*halves->GetResultBodies()[2]), 4000, 1e-6);

  std::unique_ptr<QRVHybSplitByWires> whole(
      QRVCreateSplitShellByWires(factory.Get(), &data, sheet, Polyline({{0, 90, 0}, {100, 90, 0}})));
  ASSERT_EQ(whole->Run(), 0);
  ASSERT_EQ(whole->GetResultBodies().Size(), 1);
  EXPECT_EQ(whole->GetResult()->GetDomain(1), sheet->GetDomain(1));
}

// Only wires that run from border to border divide the sheet; one that stops short does not, and nothing
// is left of the attempt.
TEST_F(Disconnect, BodyIsDisconnectableByWiresThatCrossIt) {
  QRVBody* sheet = Sheet();
  EXPECT_EQ(QRVTopologicalOperator::BodyDisconnectable(Line(), sheet), 1);
  EXPECT_EQ(QRVTopologicalOperator::BodyDisconnectable(Circle({50, 30, 0}, 5), sheet), 1);
  EXPECT_EQ(QRVTopologicalOperator::BodyDisconnectable(Polyline({{0, 20, 0}, {50, 20, 0}}), sheet), 0);
  EXPECT_EQ(QRVTopologicalOperator::BodyDisconnectable(Polyline({{0, 90, 0}, {100, 90, 0}}), sheet), 0);
  EXPECT_EQ(QRVTopologicalOperator::BodyDisconnectable(nullptr, sheet), 0);
}

// The sheet-metal form gives back no error, and images for cells of either input: the first piece of a
// split face, the cut edge for the cutter's edge, and the cell itself where nothing changed.
TEST_F(Disconnect, SheetMetalFormGivesImagesOfBothInputs) {
  QRVBody* sheet = Sheet();
  QRVBody* line = Line();
  std::unique_ptr<QRVZLPTopDisconnect> op(QRVCreateZLPTopDisconnect(factory.Get(), &data, sheet, line));
  op->SetMode(1);
  EXPECT_FALSE(op->Run());
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(op->GetImage(Face(*sheet, 1)), Face(*result, 1));
  QRVCell* cut = op->GetImage(line->GetAllCells(1)[1]);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(result->Contains(cut));
  EXPECT_NEAR(cut->GetOwnPoint().GetY(), 20, 1e-9);
  for (QRVCell* edge : sheet->GetAllCells(1)) {
    if (std::abs(edge->GetOwnPoint().GetY() - 60) < 1e-9) {
      EXPECT_EQ(op->GetImage(edge), edge);
    }
  }
  EXPECT_EQ(op->GetImage(nullptr), nullptr);
  QRVListPtrQRVCell images;
  op->GetImages(sheet, images);
  EXPECT_EQ(images.Size(), result->GetAllCells().Size() - 3);  // all but the cut edge and its ends

  std::unique_ptr<QRVZLPTopDisconnect> broken(QRVCreateZLPTopDisconnect(factory.Get(), &data, nullptr, line));
  EXPECT_TRUE(broken->Run());
}

// A vertex of the cutter between two of its edges, inside the face, has the result's vertex there as its
// image, so that a point carried on the cutter follows it onto the cut sheet.
TEST_F(Disconnect, InnerVertexOfTheCutterHasAnImage) {
  QRVBody* sheet = Sheet();
  QRVBody* cutter = Polyline({{0, 20, 0}, {50, 20, 0}, {100, 20, 0}});
  QRVCell* inner = nullptr;
  for (QRVCell* cell : cutter->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({50, 20, 0}) < 1e-9) inner = cell;
  ASSERT_TRUE(inner);
  std::unique_ptr<QRVZLPTopDisconnect> op(QRVCreateZLPTopDisconnect(factory.Get(), &data, sheet, cutter));
  EXPECT_FALSE(op->Run());
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  auto* image = dynamic_cast<QRVVertex*>(op->GetImage(inner));
  ASSERT_TRUE(image);
  EXPECT_TRUE(result->Contains(image));
  EXPECT_LT(image->GetMathPoint().DistanceTo({50, 20, 0}), 1e-9);
}

// On a sheet of two faces, the cutter's edge from the right border to its inner vertex crosses the faces'
// common edge and makes two cut edges; only the one that reaches the vertex gives its image, whichever of
// the two comes first.
TEST_F(Disconnect, InnerVertexImageIsTheCutEndAtItsPlace) {
  std::unique_ptr<QRVZLPTopDisconnect> halves(
      QRVCreateZLPTopDisconnect(factory.Get(), &data, Sheet(), Polyline({{60, 0, 0}, {60, 60, 0}})));
  ASSERT_FALSE(halves->Run());
  QRVBody* sheet = halves->GetResult();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetCellCount(2), 2);
  const QRVMathPoint place{30, 20, 0};
  for (const bool leftwards : {true, false}) {
    SCOPED_TRACE(leftwards ? "leftwards" : "rightwards");
    QRVBody* cutter =
        leftwards ? Polyline({{100, 20, 0}, place, {0, 20, 0}}) : Polyline({{0, 20, 0}, place, {100, 20, 0}});
    QRVCell* inner = nullptr;
    for (QRVCell* cell : cutter->GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(place) < 1e-9) inner = cell;
    ASSERT_TRUE(inner);
    std::unique_ptr<QRVZLPTopDisconnect> op(QRVCreateZLPTopDisconnect(factory.Get(), &data, sheet, cutter));
    ASSERT_FALSE(op->Run());
    QRVBody* result = op->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetCellCount(2), 4);
    auto* image = dynamic_cast<QRVVertex*>(op->GetImage(inner));
    ASSERT_TRUE(image);
    EXPECT_TRUE(result->Contains(image));
    EXPECT_LT(image->GetMathPoint().DistanceTo(place), 1e-9);
    // Every vertex of the cutter, inner or on the border, has its image where it is.
    for (QRVCell* cell : cutter->GetAllCells(0)) {
      const QRVMathPoint& at = static_cast<QRVVertex*>(cell)->GetMathPoint();
      auto* found = dynamic_cast<QRVVertex*>(op->GetImage(cell));
      ASSERT_TRUE(found);
      EXPECT_LT(found->GetMathPoint().DistanceTo(at), 1e-9);
    }
  }
}
