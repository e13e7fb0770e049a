// The operations on relief wire bodies one by one, on the flat sheet of the corner part: which bodies are
// wires, where a wire is parted, how its pieces are extended, and the cut from either skin.
#include "QRVKBWJournalItem.h"
#include "QRVMapForeignData.h"
#include "QRVMapOperator.h"
#include "ReliefWirePart.h"

namespace {

constexpr double pi = std::numbers::pi;

// A map of another library that maps nothing, and remembers the bodies it was given to map between.
struct Seen {
  QRVBody* source = nullptr;
  QRVBody* target = nullptr;
};
class RefusingOperator : public QRVMapOperator {
 public:
  RefusingOperator(QRVGeoFactory* factory, QRVTopData* topData, Seen& seen)
      : QRVMapOperator(factory, topData, nullptr), _seen(seen) {}

 protected:
  int RunOperator() override {
    _seen.source = GetContainerOfSuportingCell();
    _seen.target = GetTargetOfPoseSur();
    return 0;
  }

 private:
  Seen& _seen;
};
class RefusingData final : public QRVMapForeignData {
 public:
  const QRVKBWAttrId& GetKBWAttrId() const override { return Id(); }
  QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                    QRVMapTransformationMode) override {
    return new RefusingOperator(factory, topData, seen);
  }
  QRVMapForeignData* CloneAndMove3D(QRVMapManager&) override { return new RefusingData; }
  HRESULT StreamForeignData(QRVKBWStream&) const override { return E_NOTIMPL; }
  HRESULT UnStreamForeignData(QRVKBWStream&) override { return E_NOTIMPL; }
  static const QRVKBWAttrId& Id() {
    static QRVKBWAttrId id;
    id.SecureInit(
        "ReliefWireRefusingData", "ReliefWireTest", &QRVMapForeignData::GetId(), 1,
        []() -> QRVKBWAttribute* { return new RefusingData; }, 0, nullptr);
    return id;
  }
  Seen seen;
};

class WireOperations : public CornerPartSuite {
 protected:
  void SetUp() override {
    op = std::make_unique<WireOperator>(Factory(), data);
    op->SetBody(Part().Flat());
  }
  QRVKBWJournalList journal{configuration};
  QRVTopData data{configuration, &journal};
  std::unique_ptr<WireOperator> op;
};

// From the bottom skin the sheet lies above the wire, and the skin faces the other way: a wire that turns
// the same way about the skin's normal, clockwise seen from above, cuts the same relief.
TEST_F(WireOperations, AWireOnTheBottomSkinCutsTheSameRelief) {
  QRVBody* bottom = SkinOf(Part().Flat(), 1);
  ASSERT_NE(bottom, nullptr);
  QRVMathBox box;
  Part().Flat()->GetBoundingBox(box);
  QRVBody* circle = Circle(*Factory(), {100, 60, box.GetLow().GetZ()}, {0, 0, -1}, 3, {1, 0, 0});
  QRVBody* wire = FlatReliefWire(*op, circle, bottom, data);
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(RemovedBy(Part().Flat(), wire), t * 0.75 * pi * 9, 1e-3);
}

// A body without wires, or none, has no wires; an extension needs as many targets as ends.
TEST_F(WireOperations, BodiesWithoutWiresAndUnpairedEndsAreRefused) {
  QRVListPtrQRVWire wires;
  wires.Append(nullptr);
  EXPECT_EQ(op->GetBodyWires(SkinOf(Part().Flat(), -1), wires), E_FAIL);
  EXPECT_TRUE(wires.IsEmpty());
  EXPECT_EQ(op->GetBodyWires(nullptr, wires), E_FAIL);

  QRVBody* line = Polyline(*Factory(), {{10, 10, 2}, {20, 10, 2}, {30, 10, 2}});
  const std::vector<QRVEdge*> edges = EdgesOf(*line);
  QRVBody* extended = nullptr;
  EXPECT_EQ(op->Extrapol(data, line, Part().Flat(),
                         {edges[0]->GetVertex(QRVEdge::Start), edges[1]->GetVertex(QRVEdge::End)},
                         {edges[1]->GetVertex(QRVEdge::End)}, extended),
            E_FAIL);
  EXPECT_EQ(extended, nullptr);
  EXPECT_EQ(op->Extrapol(data, line, Part().Flat(), {}, {}, extended), E_FAIL);
  EXPECT_EQ(op->HealWire(data, nullptr, Part().Flat(), nullptr, extended), E_FAIL);
  EXPECT_EQ(extended, nullptr);
}

// A foreign map maps between the bodies of the run, and gets its own back when the mapping fails.
TEST_F(WireOperations, AFailedTransformationGivesEachForeignMapItsBodiesBack) {
  auto* refusing = new RefusingData;
  QRVIMapForeign_var map = QRVCreateMapContainer(Factory())->CreateForeignMap(refusing);
  ASSERT_TRUE(map);
  QRVBody* ownSource = Factory()->CreateBody();
  QRVBody* ownTarget = Factory()->CreateBody();
  map->SetContainerOfSuportingCell(ownSource, 1);
  map->SetTargetOfPoseSur(ownTarget, 0);

  QRVBody* line = Polyline(*Factory(), {{10, 10, FlatTop()}, {20, 10, FlatTop()}});
  QRVBody* carried = nullptr;
  EXPECT_LT(op->TransformBody(data, line, Part().Flat(), Part().Folded(), {EdgesOf(*line)[0]}, {map.Get()},
                              UnfoldToFold, 0, carried),
            0);
  EXPECT_EQ(carried, nullptr);
  EXPECT_EQ(refusing->seen.source, Part().Flat());
  EXPECT_EQ(refusing->seen.target, Part().Folded());
  int flag = -1;
  EXPECT_EQ(map->GetContainerOfSuportingCell(&flag), ownSource);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(map->GetTargetOfPoseSur(&flag), ownTarget);
  EXPECT_EQ(flag, 0);
}

// Three wires inside the wall between the same two points cross there, and no healing can keep them
// apart: the healer refuses them with the key that says so.
TEST_F(WireOperations, WiresThatMeetInsideTheSheetAreRefusedByTheHealing) {
  const double z = FlatTop();
  QRVBody* wires = Factory()->CreateBody();
  QRVVertex* p = wires->CreateVertex({40, 30, z});
  QRVVertex* q = wires->CreateVertex({60, 30, z});
  const auto line = [&](QRVVertex* from, QRVVertex* to) {
    const QRVMathPoint a = from->GetMathPoint(), b = to->GetMathPoint();
    QRVEdge* edge = wires->CreateEdge();
    edge->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, a.DistanceTo(b));
    return edge;
  };
  for (const double y : {30.0, 35.0, 25.0}) {
    QRVWire* wire = wires->CreateWire();
    if (y == 30.0) {
      wire->AddCell(*line(p, q), 1);
    } else {
      QRVVertex* middle = wires->CreateVertex({50, y, z});
      wire->AddCell(*line(p, middle), 1);
      wire->AddCell(*line(middle, q), 1);
    }
    wires->AddDomain(*wire);
  }
  QRVFace* wall = Part().FaceAt(QRVFlatView, {50, 30, z});
  ASSERT_NE(wall, nullptr);
  LayOn(*wires, *wall, *Part().Flat());

  QRVBody* healed = nullptr;
  const HRESULT code = op->HealWire(data, wires, Part().Flat(), SkinOf(Part().Flat(), -1), healed);
  EXPECT_LT(code, 0);
  EXPECT_EQ(healed, nullptr);
  QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0758");
}

// A wire is parted only where a vertex has several supports: the start of a closed wire and its inner
// vertices are the candidates, in order.
TEST_F(WireOperations, AWireIsPartedWhereAVertexLiesOnSeveralSupports) {
  QRVFace* wall = Part().FaceAt(QRVFlatView, {50, 30, FlatTop()});
  QRVFace* under = Part().FaceAt(QRVFlatView, {50, 30, FlatTop() - t});
  ASSERT_TRUE(wall && under && wall != under);
  QRVBody* square = Polyline(*Factory(), {{40, 20, FlatTop()},
                                          {60, 20, FlatTop()},
                                          {60, 40, FlatTop()},
                                          {40, 40, FlatTop()},
                                          {40, 20, FlatTop()}});
  LayOn(*square, *wall, *Part().Flat());
  QRVListPtrQRVCell vertices;
  ASSERT_EQ(op->GetDisassembleVertices(square, Part().Flat(), vertices), S_OK);
  EXPECT_TRUE(vertices.IsEmpty());

  // Both skins of the wall as supports of every vertex, as where two sheets meet.
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(square, wires), S_OK);
  ASSERT_TRUE(wires[1]->IsClosed());
  for (int r = 0; r < 4; ++r) wires[1]->GetVertex(r)->AddCarrier(*under);
  ASSERT_EQ(op->GetDisassembleVertices(square, Part().Flat(), vertices), S_OK);
  ASSERT_EQ(vertices.Size(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(vertices[r + 1], wires[1]->GetVertex(r)) << r;
  for (int r = 0; r < 4; ++r) wires[1]->GetVertex(r)->RemoveCarrier(*under);
}

// The relief wire parted at its two inner vertices gives three pieces, each edge the modification of the
// one it was cut from; the pieces' ends meet again where they were parted, so extending each piece to the
// next one's start draws nothing.
TEST_F(WireOperations, TheReliefWirePartedAtItsInnerVerticesGivesThreePieces) {
  const FlatWire flat = FlatWireOf(FlatCircle({100, 60, 0}, 3));
  ASSERT_NE(flat.wire, nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, wires), S_OK);
  ASSERT_EQ(wires[1]->GetCellCount(), 3);
  QRVListPtrQRVCell inner{wires[1]->GetVertex(1), wires[1]->GetVertex(2)};
  QRVKBWJournalList cutJournal(configuration);
  QRVTopData cutData(configuration, &cutJournal);
  QRVBody* parted = nullptr;
  ASSERT_EQ(op->DisassembleWire(cutData, flat.wire, SkinOf(Part().Flat(), -1), inner, parted), S_OK);
  ASSERT_NE(parted, nullptr);
  QRVListPtrQRVWire pieces;
  ASSERT_EQ(op->GetBodyWires(parted, pieces), S_OK);
  EXPECT_EQ(pieces.Size(), 3);
  for (const QRVKBWJournalItem* item : OrdersOf(cutJournal, QRVKBWJournal::Creation))
    EXPECT_FALSE(dynamic_cast<QRVEdge*>(item->GetConstructedObject()) &&
                 dynamic_cast<QRVEdge*>(item->GetFirstObjs()[1]));

  // Each piece after the first starts where the one before ended.
  QRVListPtrQRVCell ends, targets;
  ASSERT_EQ(op->GetExtrapolVertices(flat.wire, parted, Part().Flat(), &cutJournal, ends, targets), S_OK);
  ASSERT_EQ(ends.Size(), 2);
  ASSERT_EQ(targets.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    auto* end = static_cast<QRVVertex*>(ends[i]);
    auto* start = static_cast<QRVVertex*>(targets[i]);
    EXPECT_NE(end, start);
    EXPECT_LT(end->GetMathPoint().DistanceTo(start->GetMathPoint()), 1e-3);
  }
  // They meet already: the extension has nothing to draw and makes no body.
  QRVKBWJournalList extensionJournal(configuration);
  QRVTopData extensionData(configuration, &extensionJournal);
  QRVBody* extended = nullptr;
  EXPECT_EQ(op->Extrapol(extensionData, parted, SkinOf(Part().Flat(), -1), ends, targets, extended), S_OK);
  EXPECT_EQ(extended, nullptr);
}

}  // namespace

// A piece that ends on a side of the sheet is where the wire leaves it: it is not joined to the next
// piece. The same wire parted inside the wall is.
TEST_F(WireOperations, APieceEndingOnASideOfTheSheetIsNotJoinedToTheNext) {
  QRVFace* wall = Part().FaceAt(QRVFlatView, {50, 30, FlatTop()});
  ASSERT_NE(wall, nullptr);
  for (const auto& [turn, joined] : {std::pair{5.0, 1}, std::pair{0.0, 0}}) {
    SCOPED_TRACE(turn);
    QRVBody* wire = Polyline(*Factory(), {{40, 10, FlatTop()}, {50, turn, FlatTop()}, {60, 10, FlatTop()}});
    LayOn(*wire, *wall, *Part().Flat());
    QRVListPtrQRVWire wires;
    ASSERT_EQ(op->GetBodyWires(wire, wires), S_OK);
    QRVKBWJournalList cutJournal(configuration);
    QRVTopData cutData(configuration, &cutJournal);
    QRVBody* parted = nullptr;
    ASSERT_EQ(op->DisassembleWire(cutData, wire, nullptr, {wires[1]->GetVertex(1)}, parted), S_OK);
    ASSERT_NE(parted, nullptr);
    QRVListPtrQRVWire pieces;
    ASSERT_EQ(op->GetBodyWires(parted, pieces), S_OK);
    ASSERT_EQ(pieces.Size(), 2);
    QRVListPtrQRVCell ends, targets;
    ASSERT_EQ(op->GetExtrapolVertices(wire, parted, Part().Flat(), &cutJournal, ends, targets), S_OK);
    ASSERT_EQ(ends.Size(), joined);
    ASSERT_EQ(targets.Size(), joined);
    if (joined) {
      EXPECT_NEAR(static_cast<QRVVertex*>(ends[1])->GetMathPoint().DistanceTo({50, turn, FlatTop()}), 0,
                  1e-6);
      EXPECT_NEAR(static_cast<QRVVertex*>(targets[1])->GetMathPoint().DistanceTo({50, turn, FlatTop()}), 0,
                  1e-6);
      EXPECT_NE(ends[1], targets[1]);
    }
  }
}

// Two pieces 0.5 apart on the wall are joined by a closing edge created from their ends, and a closed
// wire beside them, which has nothing to join, keeps its vertex through the extension.
TEST_F(WireOperations, AnExtensionJoinsPiecesAndKeepsTheVertexOfAClosedWireBeside) {
  const double z = FlatTop();
  QRVBody* body = Factory()->CreateBody();
  const auto wireOf = [&](const std::vector<QRVMathPoint>& points, bool closed) {
    QRVWire* wire = body->CreateWire();
    std::vector<QRVVertex*> vertices;
    for (const QRVMathPoint& point : points) vertices.push_back(body->CreateVertex(point));
    if (closed) vertices.push_back(vertices.front());
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
      const QRVMathPoint a = vertices[i]->GetMathPoint(), b = vertices[i + 1]->GetMathPoint();
      QRVEdge* edge = body->CreateEdge();
      edge->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
      edge->SetVertex(QRVEdge::Start, *vertices[i], 0);
      edge->SetVertex(QRVEdge::End, *vertices[i + 1], a.DistanceTo(b));
      wire->AddCell(*edge, 1);
    }
    body->AddDomain(*wire);
    return wire;
  };
  QRVWire* first = wireOf({{40, 10, z}, {50, 10, z}}, false);
  QRVWire* second = wireOf({{50.5, 10, z}, {60, 10, z}}, false);
  QRVWire* square = wireOf({{20, 20, z}, {30, 20, z}, {30, 30, z}, {20, 30, z}}, true);
  ASSERT_TRUE(square->IsClosed());
  QRVFace* wall = Part().FaceAt(QRVFlatView, {50, 30, z});
  ASSERT_NE(wall, nullptr);
  LayOn(*body, *wall, *Part().Flat());

  QRVKBWJournalList extension(configuration);
  QRVTopData extensionData(configuration, &extension);
  QRVBody* extended = nullptr;
  ASSERT_EQ(op->Extrapol(extensionData, body, SkinOf(Part().Flat(), -1), {first->GetVertex(1)},
                         {second->GetVertex(0)}, extended),
            S_OK);
  ASSERT_NE(extended, nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(extended, wires), S_OK);
  ASSERT_EQ(wires.Size(), 2);
  extension.Tass();
  const auto vertexImages = [&](QRVVertex* from) {
    std::vector<QRVVertex*> vertices;
    QRVListPtrQRVGeometry images;
    extension.FindLasts(from, images);
    for (QRVGeometry* image : images)
      if (auto* vertex = dynamic_cast<QRVVertex*>(image); vertex && extended->Contains(vertex))
        vertices.push_back(vertex);
    return vertices;
  };
  // The joined wire runs from the first piece's start to the second's end.
  for (QRVVertex* end : {first->GetVertex(0), second->GetVertex(1), square->GetVertex(0)}) {
    SCOPED_TRACE(end == square->GetVertex(0) ? "square" : "piece");
    const std::vector<QRVVertex*> images = vertexImages(end);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_LT(images[0]->GetMathPoint().DistanceTo(end->GetMathPoint()), 1e-6);
  }
}

// The edges at which a bend of no radius leaves its walls meeting, read from the faces on either side of
// the bend face as the transformation left them: each side's face among the initial cells is replaced by
// the new cell at its place. A bend between two walls keeps them apart; once the first wall's image is
// the bend face itself, it meets the second wall along the bend's far edge.
TEST_F(WireOperations, TheWallsOnEitherSideOfABendMeetAtTheNullRadiusEdges) {
  const Sheet sheet = MakeSheet(
      *Factory(), {.first = 40, .width = 20, .thickness = 2, .angle = pi / 2, .radius = 5, .second = 30});
  QRVFace* wall1 = sheet.bottomFaces[0];
  QRVFace* bend = sheet.bottomFaces[1];
  QRVFace* wall2 = sheet.bottomFaces[2];
  const QRVListPtrQRVCell farEdge = QRVCell::GetCommonCells(bend, wall2, 1);
  ASSERT_EQ(farEdge.Size(), 1);

  QRVListPtrQRVCell sides1, sides2, edges;
  EXPECT_EQ(op->GetNullRadiusEdges(sheet.solid, bend, {}, {}, sides1, sides2, edges), E_FAIL);
  EXPECT_TRUE(edges.IsEmpty());
  // The generatrices where the bend starts and ends, one on each wall.
  ASSERT_EQ(sides1.Size(), 1);
  ASSERT_EQ(sides2.Size(), 1);
  QRVListPtrQRVCell both = sides1;
  both.Append(sides2);
  EXPECT_TRUE(both.Contains(farEdge[1]));
  EXPECT_TRUE(both.Contains(QRVCell::GetCommonCells(bend, wall1, 1)[1]));

  // The second wall given as its own image keeps its place; the first wall's image is at the second.
  ASSERT_EQ(op->GetNullRadiusEdges(sheet.solid, bend, {wall2, wall1}, {wall2, bend}, sides1, sides2, edges),
            S_OK);
  EXPECT_EQ(edges, farEdge);

  // Only a face has sides.
  EXPECT_EQ(op->GetNullRadiusEdges(sheet.solid, farEdge[1], {}, {}, sides1, sides2, edges), E_FAIL);
  EXPECT_TRUE(sides1.IsEmpty() && sides2.IsEmpty() && edges.IsEmpty());
}
