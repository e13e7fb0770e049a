#include "LayingFixtures.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalItem.h"
#include "QRVZLPTopDisassemble.h"

class Disassemble : public LayingTest {
 protected:
  std::unique_ptr<QRVZLPTopDisassemble> Operator(QRVBody* body) {
    return std::unique_ptr<QRVZLPTopDisassemble>(QRVCreateZLPTopDisassemble(factory.Get(), &data, body));
  }
  static QRVBody* Result(QRVZLPTopDisassemble& op) {
    EXPECT_FALSE(op.Run());
    return op.GetResult();
  }
  // The sheet imprinted by the line: two faces that share the cut edge.
  QRVBody* ImprintedSheet() {
    std::unique_ptr<QRVHybDisconnect> imprint(
        QRVCreateTopDisconnectShell(factory.Get(), &quiet, Sheet(), Line()));
    imprint->Run();
    return imprint->GetResult();
  }
  static QRVEdge* CutEdge(const QRVBody& body) {
    for (QRVCell* edge : body.GetAllCells(1))
      if (edge->GetCellsAboveCount(&body) == 2) return static_cast<QRVEdge*>(edge);
    return nullptr;
  }
  static std::vector<QRVKBWJournalItem*> Only(std::vector<QRVKBWJournalItem*> orders,
                                              QRVKBWJournal::Type type) {
    std::erase_if(orders, [&](const QRVKBWJournalItem* item) { return item->GetType() != type; });
    return orders;
  }
};

// Parting the faces along the cut edge gives two shells; each side has its own copy of the edge, created
// from it, and its own vertices where the cut meets the border.
TEST_F(Disassemble, ShellPartsAlongItsEdges) {
  QRVBody* sheet = ImprintedSheet();
  QRVEdge* cut = CutEdge(*sheet);
  ASSERT_TRUE(cut);
  const auto op = Operator(sheet);
  op->SetCells({cut});
  QRVBody* parted = Result(*op);
  ASSERT_TRUE(parted);
  ASSERT_EQ(parted->GetDomainCount(), 2);
  EXPECT_EQ(parted->GetCellCount(1), 8);
  EXPECT_EQ(parted->GetCellCount(0), 8);
  EXPECT_EQ(CutEdge(*parted), nullptr);
  int copies = 0;
  for (QRVCell* edge : parted->GetAllCells(1))
    for (const QRVKBWJournalItem* item : Only(OrdersOf(edge), QRVKBWJournal::Creation)) {
      EXPECT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetFirstObjs()[1], cut);
      ++copies;
    }
  EXPECT_EQ(copies, 2);
  for (QRVCell* face : parted->GetAllCells(2))
    EXPECT_EQ(Only(OrdersOf(face), QRVKBWJournal::Modification).size(), 1u);
}

// A wire parted at its inner vertex gives two wires; each rebuilt edge and each copy of the vertex is
// created from the old edge alone.
TEST_F(Disassemble, WirePartsAtItsVertices) {
  QRVBody* bent = Polyline({{0, 0, 0}, {50, 0, 0}, {50, 40, 0}});
  const auto op = Operator(bent);
  QRVVertex* corner = static_cast<QRVWire*>(bent->GetDomain(1))->GetVertex(1);
  op->SetCells({corner});
  QRVBody* parted = Result(*op);
  ASSERT_TRUE(parted);
  ASSERT_EQ(parted->GetDomainCount(), 2);
  QRVVertex *a, *b, *c, *d;
  static_cast<QRVWire*>(parted->GetDomain(1))->GetExtremities(a, b);
  static_cast<QRVWire*>(parted->GetDomain(2))->GetExtremities(c, d);
  EXPECT_NE(b, c);
  EXPECT_NE(b, corner);
  EXPECT_LT(b->GetMathPoint().DistanceTo(c->GetMathPoint()), 1e-12);
  for (QRVVertex* copy : {b, c}) {
    const auto created = Only(OrdersOf(copy), QRVKBWJournal::Creation);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->GetFirstObjs()[1]->GetTypeCode(), QRVTypeCode::Edge);
  }
  for (QRVCell* edge : parted->GetAllCells(1))
    EXPECT_EQ(Only(OrdersOf(edge), QRVKBWJournal::Creation).size(), 1u);
}

// With nothing to part the result is a new body on the same cells, every one reported kept.
TEST_F(Disassemble, NothingToPartKeepsEveryCell) {
  QRVBody* line = Line();
  const auto op = Operator(line);
  op->SetCells({});
  QRVBody* same = Result(*op);
  ASSERT_TRUE(same);
  EXPECT_NE(same, line);
  EXPECT_EQ(same->GetDomain(1), line->GetDomain(1));
  for (QRVCell* cell : same->GetAllCells()) {
    ASSERT_EQ(OrdersOf(cell).size(), 1u);
    EXPECT_EQ(OrdersOf(cell)[0]->GetType(), QRVKBWJournal::Keep);
  }
}

// Wires of two groups that meet at a vertex stop sharing it; each copy keeps only the links to its group's
// faces.
TEST_F(Disassemble, GroupsStopSharingVertices) {
  QRVBody* sheet = ImprintedSheet();
  QRVBody* wires = factory->CreateBody();
  QRVVertex* meeting = wires->CreateVertex({50, 20, 0});
  QRVVertex* low = wires->CreateVertex({50, 10, 0});
  QRVVertex* high = wires->CreateVertex({50, 30, 0});
  QRVEdge* down = QRVCellBuild::Segment(*wires, *meeting, *low);
  QRVEdge* up = QRVCellBuild::Segment(*wires, *meeting, *high);
  QRVWire* first = QRVCellBuild::Wire(*wires, {{down, 1}});
  QRVWire* second = QRVCellBuild::Wire(*wires, {{up, 1}});
  wires->AddDomain(*first);
  wires->AddDomain(*second);
  QRVCell* below = sheet->GetAllCells(2)[1];
  QRVCell* above = sheet->GetAllCells(2)[2];
  if (below->GetOwnPoint().GetY() > 20) std::swap(below, above);
  meeting->AddCarrier(*CutEdge(*sheet));
  meeting->AddCarrier(*below);

  const auto op = Operator(wires);
  op->SetSupport(sheet);
  op->AddGroup({first}, {below});
  op->AddGroup({second}, {above});
  QRVBody* parted = Result(*op);
  ASSERT_TRUE(parted);
  ASSERT_EQ(parted->GetDomainCount(), 2);
  const QRVList<QRVCell*> ends = parted->GetAllCells(0);
  EXPECT_EQ(ends.Size(), 4);
  for (QRVCell* cell : ends) {
    if (cell->GetOwnPoint().DistanceTo({50, 20, 0}) > 1e-9) continue;
    const bool onBelow = cell->GetAllCarriers().Contains(below);
    EXPECT_EQ(onBelow, parted->GetDomain(1)->GetAllCells(0).Contains(cell));
    EXPECT_TRUE(cell->GetAllCarriers().Contains(CutEdge(*sheet)));
  }
}

// With a support alone, a wire parts where its vertex lies on two cells of the support: across a rip.
TEST_F(Disassemble, SupportAlonePartsWiresAcrossRips) {
  QRVBody* imprinted = ImprintedSheet();
  const auto tear = Operator(imprinted);
  tear->SetCells({CutEdge(*imprinted)});
  QRVBody* ripped = Result(*tear);
  std::vector<QRVCell*> rip;
  for (QRVCell* edge : ripped->GetAllCells(1))
    if (std::abs(edge->GetOwnPoint().GetY() - 20) < 1e-9) rip.push_back(edge);
  ASSERT_EQ(rip.size(), 2u);

  QRVBody* wire = Polyline({{50, 10, 0}, {50, 20, 0}, {50, 30, 0}});
  QRVVertex* crossing = static_cast<QRVWire*>(wire->GetDomain(1))->GetVertex(1);
  for (QRVCell* edge : rip) crossing->AddCarrier(*edge);
  QRVBody* across = Polyline({{60, 10, 0}, {60, 50, 0}});
  for (QRVCell* face : ripped->GetAllCells(2))
    static_cast<QRVWire*>(across->GetDomain(1))->GetVertex(1)->AddCarrier(*face);

  const auto op = Operator(wire);
  op->SetSupport(ripped);
  EXPECT_EQ(Result(*op)->GetDomainCount(), 2);
  const auto still = Operator(across);
  still->SetSupport(ripped);
  EXPECT_EQ(Result(*still)->GetDomain(1), across->GetDomain(1));
}

TEST_F(Disassemble, RefusesCellsOfAnotherBody) {
  const auto op = Operator(Line());
  op->SetCells({Line()->GetAllCells(1)[1]});
  EXPECT_TRUE(op->Run());
  EXPECT_TRUE(Operator(nullptr)->Run());
}
