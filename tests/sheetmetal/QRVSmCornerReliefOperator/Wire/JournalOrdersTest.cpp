// The journal orders of relief wires: a new wire's cells created from the faces under them, the ends of a
// run of edges carried into a new wire, and cuts of edges that read as their modification.
#include <map>

#include "QRVKBWJournalItem.h"
#include "ReliefWirePart.h"

namespace {

std::vector<const QRVKBWJournalItem*> Items(QRVKBWJournalList& journal) {
  std::vector<const QRVKBWJournalItem*> items;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      for (const QRVKBWJournalItem* item : Items(*nested)) items.push_back(item);
    else if (QRVKBWJournalItem* item = entry->CastToReportItem())
      items.push_back(item);
  }
  return items;
}

int InfoOf(const QRVKBWJournalItem& item) {
  return item.GetAssociatedInfo() ? item.GetAssociatedInfo()->GetNumber() : 0;
}

class JournalOrders : public CornerPartSuite {
 protected:
  std::unique_ptr<WireOperator> Op(QRVSoftwareConfiguration* at) {
    topData = std::make_unique<QRVTopData>(at, &journal);
    auto op = std::make_unique<WireOperator>(Factory(), *topData);
    op->SetBody(Part().Flat());
    return op;
  }
  QRVKBWJournalList journal{configuration};
  std::unique_ptr<QRVTopData> topData;
};

// The relief wire about the corner crosses the zone of one flange, the wall and the zone of the other:
// from the newest levels each edge is created from the face it lies on, numbered by its place, and each
// end from the faces around it, numbered 1 and 2; up to level 192 nothing is searched under the wire.
TEST_F(JournalOrders, ANewReliefWireIsCreatedFromTheFacesItLiesOnAboveLevel192) {
  const FlatWire flat = FlatWireOf(FlatCircle({100, 60, 0}, 3));
  ASSERT_NE(flat.wire, nullptr);
  const std::vector<QRVEdge*> edges = EdgesOf(*flat.wire);
  ASSERT_EQ(edges.size(), 3u);

  for (const short level : {short(400), short(193), short(192)}) {
    SCOPED_TRACE(level);
    QRVSoftwareConfiguration_var at = QRVMake<QRVSoftwareConfiguration>();
    at->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    QRVKBWJournalList orders(at);
    const auto op = Op(at);
    op->AddWiresOrders(&orders, flat.wire, Part().Flat());
    const std::vector<const QRVKBWJournalItem*> items = Items(orders);
    ASSERT_EQ(items.size(), 5u);
    const bool searched = level > 192;
    QRVListPtrQRVGeometry parents;
    for (const QRVKBWJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), QRVKBWJournal::Creation);
      EXPECT_EQ(item->GetFirstObjs().IsEmpty(), !searched);
    }
    // The two ends first, then the edges in order.
    EXPECT_EQ(InfoOf(*items[0]), searched ? 1 : 0);
    EXPECT_EQ(InfoOf(*items[1]), searched ? 2 : 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(items[2 + i]->GetConstructedObject(), edges[i]);
      EXPECT_EQ(InfoOf(*items[2 + i]), searched ? i + 1 : 0);
      if (searched) parents.Append(items[2 + i]->GetFirstObjs()[1]);
    }
    if (searched) {
      EXPECT_EQ(parents.RemoveDuplicates(), 0) << "each edge on a face of its own";
    }
  }
}

// A creation of edges from an edge, nested or not, reads as the edge's modification; a vertex made from
// an edge, or an edge made from a face, stays a creation.
TEST_F(JournalOrders, ACutOfAnEdgeIntoEdgesReadsAsItsModification) {
  QRVBody* wire = Polyline(*Factory(), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  const std::vector<QRVEdge*> edges = EdgesOf(*wire);
  ASSERT_EQ(edges.size(), 2u);
  QRVVertex* vertex = edges[0]->GetVertex(QRVEdge::End);
  QRVFace* face = Part().FaceAt(QRVFlatView, {50, 30, 0});
  auto* nested = new QRVKBWJournalList(configuration, &journal);
  nested->Report(QRVKBWJournal::Creation, {edges[0]}, {edges[0], edges[1]});
  journal.Report(QRVKBWJournal::Creation, edges[0], vertex);
  journal.Report(QRVKBWJournal::Creation, face, edges[1]);

  const auto op = Op(configuration);
  EXPECT_EQ(op->ChangeEdgesItemModification(nullptr), E_FAIL);
  ASSERT_EQ(op->ChangeEdgesItemModification(&journal), S_OK);
  const std::vector<const QRVKBWJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(items[1]->GetType(), QRVKBWJournal::Creation);
  EXPECT_EQ(items[2]->GetType(), QRVKBWJournal::Creation);
}

// The ends of a run of old edges that became a new wire: an end of the old wire is modified into the
// new one's, an end inside the old wire is created from the edge it cut, and a closed new wire has none.
TEST_F(JournalOrders, TheEndsOfARunOfEdgesFollowItIntoTheNewWire) {
  QRVBody* oldBody = Polyline(*Factory(), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  QRVBody* openBody = Polyline(*Factory(), {{10, 1, 0}, {20, 1, 0}, {30, 1, 0}});
  QRVBody* closedBody = Polyline(*Factory(), {{0, 2, 0}, {10, 2, 0}, {10, 3, 0}, {0, 2, 0}});
  const auto op = Op(configuration);
  QRVListPtrQRVWire oldWires, openWires, closedWires;
  ASSERT_EQ(op->GetBodyWires(oldBody, oldWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(openBody, openWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(closedBody, closedWires), S_OK);
  QRVWire *oldWire = oldWires[1], *openWire = openWires[1], *closedWire = closedWires[1];
  ASSERT_TRUE(closedWire->IsClosed());

  // Old edges 2..3 became the new edges 1..2.
  ASSERT_EQ(op->AddExtremitiesOrder(&journal, oldWire, 2, 3, 1, 2, openWire), S_OK);
  std::vector<const QRVKBWJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetType(), QRVKBWJournal::Creation);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], oldWire->GetEdge(2));
  EXPECT_EQ(items[0]->GetConstructedObject(), openWire->GetVertex(0));
  EXPECT_EQ(items[1]->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(items[1]->GetFirstObjs()[1], oldWire->GetVertex(3));
  EXPECT_EQ(items[1]->GetConstructedObject(), openWire->GetVertex(2));

  // Into a closed wire nothing ends: a closed old wire brings no order, and the end of an open one goes.
  QRVKBWJournalList closedJournal(configuration);
  ASSERT_EQ(op->AddExtremitiesOrder(&closedJournal, closedWire, 1, 3, 1, 3, closedWire), S_OK);
  EXPECT_TRUE(Items(closedJournal).empty());
  ASSERT_EQ(op->AddExtremitiesOrder(&closedJournal, oldWire, 2, 3, 1, 3, closedWire), S_OK);
  ASSERT_EQ(Items(closedJournal).size(), 1u);
  EXPECT_EQ(Items(closedJournal)[0]->GetType(), QRVKBWJournal::Deletion);
  EXPECT_EQ(Items(closedJournal)[0]->GetDeletedObjects()[1], oldWire->GetVertex(3));
  // A whole open wire closed: both its ends go, and nothing is made from its edges.
  QRVKBWJournalList wholeJournal(configuration);
  ASSERT_EQ(op->AddExtremitiesOrder(&wholeJournal, oldWire, 1, 3, 1, 3, closedWire), S_OK);
  const std::vector<const QRVKBWJournalItem*> whole = Items(wholeJournal);
  ASSERT_EQ(whole.size(), 2u);
  for (const QRVKBWJournalItem* item : whole) EXPECT_EQ(item->GetType(), QRVKBWJournal::Deletion);
  EXPECT_EQ(whole[0]->GetDeletedObjects()[1], oldWire->GetVertex(0));
  EXPECT_EQ(whole[1]->GetDeletedObjects()[1], oldWire->GetVertex(3));

  EXPECT_EQ(op->AddExtremitiesOrder(nullptr, oldWire, 1, 3, 1, 2, openWire), E_FAIL);
  EXPECT_EQ(op->AddWireExtremityOrder(nullptr, oldWire->GetVertex(0), nullptr, 0), E_FAIL);
  // Without a new cell the old one goes.
  QRVKBWJournalList deletion(configuration);
  ASSERT_EQ(op->AddWireExtremityOrder(&deletion, oldWire->GetVertex(0), nullptr, 0), S_OK);
  ASSERT_EQ(Items(deletion).size(), 1u);
  EXPECT_EQ(Items(deletion)[0]->GetType(), QRVKBWJournal::Deletion);
}

// Cells carried one to one: each gets a modification, and so do the ends of the wires they make up.
TEST_F(JournalOrders, CellsCarriedOneToOneBringTheEndsOfTheirWires) {
  QRVBody* oldBody = Polyline(*Factory(), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  QRVBody* newBody = Polyline(*Factory(), {{0, 5, 0}, {10, 5, 0}, {20, 5, 0}});
  const auto op = Op(configuration);
  QRVListPtrQRVWire oldWires, newWires;
  ASSERT_EQ(op->GetBodyWires(oldBody, oldWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(newBody, newWires), S_OK);
  QRVListPtrQRVCell olds, news;
  for (int i = 1; i <= 2; ++i) {
    olds.Append(oldWires[1]->GetEdge(i));
    news.Append(newWires[1]->GetEdge(i));
  }
  ASSERT_EQ(op->AddOrderForWireJournal(olds, news, oldWires, newWires, &journal), S_OK);
  journal.Tass();
  for (int r : {0, 2}) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(oldWires[1]->GetVertex(r), images);
    EXPECT_TRUE(images.Contains(newWires[1]->GetVertex(r))) << r;
  }
  for (int i = 1; i <= 2; ++i) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(olds[i], images);
    EXPECT_TRUE(images.Contains(news[i])) << i;
  }
}

// Two wires joined into one by a new edge between them: each old wire's run is found in the joined wire,
// so the start of the first and the end of the second become its ends, and the ends at the join go.
TEST_F(JournalOrders, TwoWiresJoinedIntoOneBothLeadToItsEnds) {
  QRVBody* firstBody = Polyline(*Factory(), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  QRVBody* secondBody = Polyline(*Factory(), {{30, 0, 0}, {40, 0, 0}, {50, 0, 0}});
  QRVBody* joinedBody =
      Polyline(*Factory(), {{0, 5, 0}, {10, 5, 0}, {20, 5, 0}, {30, 5, 0}, {40, 5, 0}, {50, 5, 0}});
  const auto op = Op(configuration);
  QRVListPtrQRVWire oldWires, firstWires, secondWires, newWires;
  ASSERT_EQ(op->GetBodyWires(firstBody, firstWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(secondBody, secondWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(joinedBody, newWires), S_OK);
  oldWires.Append(firstWires[1]);
  oldWires.Append(secondWires[1]);
  QRVWire* first = firstWires[1];
  QRVWire* second = secondWires[1];
  QRVWire* joined = newWires[1];
  ASSERT_EQ(joined->GetCellCount(), 5);
  // Edge 3 of the joined wire is the new one between them.
  QRVListPtrQRVCell olds, news;
  for (const auto& [old, image] :
       {std::pair{first->GetEdge(1), joined->GetEdge(1)}, std::pair{first->GetEdge(2), joined->GetEdge(2)},
        std::pair{second->GetEdge(1), joined->GetEdge(4)},
        std::pair{second->GetEdge(2), joined->GetEdge(5)}}) {
    olds.Append(old);
    news.Append(image);
  }
  ASSERT_EQ(op->AddOrderForWireJournal(olds, news, oldWires, newWires, &journal), S_OK);
  journal.Tass();
  const auto imagesOf = [&](QRVCell* cell) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images);
    return images;
  };
  EXPECT_TRUE(imagesOf(first->GetVertex(0)).Contains(joined->GetVertex(0)));
  EXPECT_TRUE(imagesOf(second->GetVertex(2)).Contains(joined->GetVertex(5)));
  EXPECT_TRUE(imagesOf(first->GetVertex(2)).IsEmpty());
  EXPECT_TRUE(imagesOf(second->GetVertex(0)).IsEmpty());
}

// Plane faces on z = 0 made of polygons whose corners, and the sides between the same two corners, are
// shared: one shell per body.
class Polygons {
 public:
  explicit Polygons(QRVGeoFactory& factory) : _factory(factory), _body(factory.CreateBody()) {
    _shell = _body->CreateShell();
    _body->AddDomain(*_shell);
  }
  QRVFace* Add(const std::vector<QRVMathPoint2D>& corners) {
    QRVLoop* loop = _body->CreateLoop();
    for (std::size_t k = 0; k < corners.size(); ++k) {
      QRVVertex* from = Corner(corners[k]);
      QRVVertex* to = Corner(corners[(k + 1) % corners.size()]);
      const bool forward = from < to;
      QRVEdge*& side = _sides[forward ? std::pair{from, to} : std::pair{to, from}];
      if (!side) {
        QRVVertex *start = forward ? from : to, *end = forward ? to : from;
        const QRVMathPoint a = start->GetMathPoint(), b = end->GetMathPoint();
        side = _body->CreateEdge();
        side->SetEdgeCurve(*_factory.CreateEdgeCurve(*_factory.CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
        side->SetVertex(QRVEdge::Start, *start, 0);
        side->SetVertex(QRVEdge::End, *end, a.DistanceTo(b));
      }
      loop->AddCell(*side, forward ? 1 : -1);
    }
    QRVFace* face = _body->CreateFace();
    face->SetSurface(*_factory.CreatePlane(QRVMathPlane()), 1);
    face->AddLoop(*loop);
    _shell->AddCell(*face, 1);
    return face;
  }
  QRVBody* Body() const { return _body; }
  QRVEdge* Side(const QRVMathPoint2D& a, const QRVMathPoint2D& b) {
    QRVVertex *from = Corner(a), *to = Corner(b);
    return _sides[from < to ? std::pair{from, to} : std::pair{to, from}];
  }

 private:
  QRVVertex* Corner(const QRVMathPoint2D& at) {
    QRVVertex*& corner = _corners[{at.GetX(), at.GetY()}];
    if (!corner) corner = _body->CreateVertex({at.GetX(), at.GetY(), 0});
    return corner;
  }
  QRVGeoFactory& _factory;
  QRVBody* _body;
  QRVShell* _shell;
  std::map<std::pair<double, double>, QRVVertex*> _corners;
  std::map<std::pair<QRVVertex*, QRVVertex*>, QRVEdge*> _sides;
};

// Two squares that a transformation brings side by side, along half a side of the first: the side they
// now share is an edge the transformation added. Squares that shared a side before have none.
TEST_F(JournalOrders, AnEdgeThatTheTransformationMadeBetweenFacesIsAnAssembleEdge) {
  const auto op = Op(configuration);
  for (const bool apart : {true, false}) {
    SCOPED_TRACE(apart);
    Polygons initial(*Factory());
    initial.Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const double x = apart ? 12 : 10;
    initial.Add({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}});
    Polygons moved(*Factory());
    QRVFace* first = moved.Add({{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}});
    QRVFace* second = moved.Add({{10, 0}, {20, 0}, {20, 5}, {10, 5}});
    QRVKBWJournalList transformation(configuration);
    const QRVListPtrQRVCell faces = initial.Body()->GetAllCells(2);
    transformation.Report(QRVKBWJournal::Modification, faces[1], first);
    transformation.Report(QRVKBWJournal::Modification, faces[2], second);

    QRVListPtrQRVCell added;
    ASSERT_EQ(op->GetAssembleEdges(initial.Body(), moved.Body(), &transformation, {}, {}, added), S_OK);
    if (apart) {
      ASSERT_EQ(added.Size(), 1);
      EXPECT_EQ(added[1], moved.Side({10, 0}, {10, 5}));
    } else {
      EXPECT_TRUE(added.IsEmpty());
    }
  }
  QRVListPtrQRVCell added;
  EXPECT_EQ(op->GetAssembleEdges(nullptr, nullptr, &journal, {}, {}, added), E_FAIL);
}

}  // namespace
