// What the cut face on a shape drops of the skin's wires: a wire attached where the cuts of both sides end
// goes with the old shells, and the operator's journal reports its edges deleted once.
#include <gtest/gtest.h>

#include <utility>

#include "../SheetFixture.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

class WireDroppedOnce : public QualifiedPlateTest {
 protected:
  // The panel [x0, x1] x [y0, y1] on z = 0 as a shell of its own in the body, with cells of its own; its
  // edges run with rising x, then rising y.
  QRVFace* AddPanel(QRVBody& body, double x0, double x1, double y0, double y1) {
    QRVVertex* corners[] = {body.CreateVertex({x0, y0, 0}), body.CreateVertex({x1, y0, 0}),
                            body.CreateVertex({x1, y1, 0}), body.CreateVertex({x0, y1, 0})};
    QRVLoop* loop = body.CreateLoop();
    for (int k = 0; k < 4; ++k) {
      QRVVertex *from = corners[k], *to = corners[(k + 1) % 4];
      const bool forward = k < 2;
      loop->AddCell(*Line(body, forward ? from : to, forward ? to : from), forward ? 1 : -1);
    }
    QRVFace* face = body.CreateFace();
    face->SetSurface(*factory->CreatePlane(QRVMathPlane(QRVMathPoint(x0, y0, 0), QRVMathK)), 1);
    face->AddLoop(*loop);
    QRVShell* shell = body.CreateShell();
    shell->AddCell(*face, 1);
    body.AddDomain(*shell);
    return face;
  }
  QRVEdge* Line(QRVBody& body, QRVVertex* from, QRVVertex* to) {
    const QRVMathPoint a = from->GetMathPoint(), b = to->GetMathPoint();
    QRVEdge* edge = body.CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, a.DistanceTo(b));
    return edge;
  }
  static QRVEdge* EdgeOf(QRVFace* face, const QRVMathPoint& a, const QRVMathPoint& b) {
    for (QRVCell* cell : face->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint p = edge->GetPointAt(QRVEdge::Start), q = edge->GetPointAt(QRVEdge::End);
      if ((p.DistanceTo(a) < 1e-9 && q.DistanceTo(b) < 1e-9) ||
          (p.DistanceTo(b) < 1e-9 && q.DistanceTo(a) < 1e-9))
        return edge;
    }
    return nullptr;
  }
  // How many times the journal and those nested in it report the object deleted.
  static int Deletions(const QRVKBWJournalList& list, const QRVGeometry* object) {
    int count = 0;
    for (QRVKBWJournal* step = list.Next(); step; step = list.Next(step)) {
      if (QRVKBWJournalList* nested = step->CastToReportList())
        count += Deletions(*nested, object);
      else if (QRVKBWJournalItem* item = step->CastToReportItem())
        for (QRVGeometry* deleted : item->GetDeletedObjects()) count += deleted == object;
    }
    return count;
  }
};

// The 50 x 20 panel cut square at (30, 0), where the corner of the 30 x 20 panel below it lies; the cut of
// the first ends at (50, 0), that of the second at (30, -20), and a wire joins those two vertices.
TEST_F(WireDroppedOnce, AWireBetweenBothCutEndsIsDeletedOnce) {
  QRVBody* surface = factory->CreateBody();
  QRVFace* face = AddPanel(*surface, 0, 50, 0, 20);
  QRVFace* interFace = AddPanel(*surface, 30, 60, -20, 0);
  QRVEdge* lyingEdge = EdgeOf(face, {0, 0, 0}, {50, 0, 0});
  QRVEdge* interEdge = EdgeOf(interFace, {30, -20, 0}, {30, 0, 0});
  ASSERT_NE(lyingEdge, nullptr);
  ASSERT_NE(interEdge, nullptr);
  QRVVertex* corner = interEdge->GetVertex(QRVEdge::End);
  QRVEdge* joining = Line(*surface, lyingEdge->GetVertex(QRVEdge::End), interEdge->GetVertex(QRVEdge::Start));
  QRVWire* wire = surface->CreateWire();
  wire->AddCell(*joining, 1);
  surface->AddDomain(*wire);

  QRVSmVertexInterShape vertex(corner, lyingEdge, face, interEdge, interFace, QRVMathDirection(0, -1, 0),
                               QRVSmVertexLyingOnInside::Default, QRVSmVertexLyingOnInside::RelimitMini, 0, 0,
                               0);
  QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
  QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {&onPlate}, {}, &vertex, 2.0);
  op.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(op.Run(), 1);
  ASSERT_NE(op.GetResult(), nullptr);
  EXPECT_FALSE(op.GetResult()->Contains(joining));
  EXPECT_TRUE(WiresOf(*op.GetResult()).empty());
  EXPECT_EQ(Deletions(journal, joining), 1);
}

}  // namespace
