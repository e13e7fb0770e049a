// The transform corner-relief shape operator run as a whole: the wire it hands out, the journal that
// leads to it, the bodies it keeps between runs, and its replay record.
#include <cstring>
#include <map>
#include <sstream>

#include "QRVKBWJournalItem.h"
#include "ReliefWirePart.h"

namespace {

constexpr double pi = std::numbers::pi;

// A transformation edge of a type that no reader knows.
class OddTransfoEdge : public QRVSmTransfoEdge {
 public:
  using QRVSmTransfoEdge::QRVSmTransfoEdge;
  short GetTransfoType() const override { return 7; }
};

class TransformOperator : public CornerPartSuite {
 protected:
  void SetUp() override {
    flat = FlatWireOf(FlatCircle({100, 60, 0}, 3));
    ASSERT_NE(flat.wire, nullptr);
    ASSERT_FALSE(flat.edges.IsEmpty());
  }
  std::unique_ptr<WireOperator> Transform(const QRVListPtrQRVSmRootTransfoEdge& edges) {
    return std::make_unique<WireOperator>(Factory(), data, Part().Flat(), Part().Folded(), flat.wire, edges,
                                          UnfoldToFold);
  }
  static std::vector<std::uint8_t> RecordOf(QRVTopOperator& op) {
    QRVKBWStream written;
    op.WriteInput(written);
    return written.GetBytes();
  }
  static std::unique_ptr<QRVSmTransformCornerReliefShapeOperator> Load(
      const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(Factory());
    return std::unique_ptr<QRVSmTransformCornerReliefShapeOperator>(
        QRVLoadQRVSmTransformCornerReliefShapeOperator(reader, nullptr, 2));
  }
  static std::vector<std::uint8_t> ValuesOf(QRVSmTransformCornerReliefShapeOperator& op) {
    QRVKBWStream stream;
    op.WriteInputValues(stream);
    return stream.GetBytes();
  }
  static bool InFactory(const QRVBody* body) { return body && !body->IsRemoved(); }

  // The folded relief of the circle of radius 3 about the corner.
  static double FoldedRelief() { return t * pi * 9 * (1 + 2 * growth) / 4; }

  // A shell of the panels between the breaks on the plane z = height, sharing their edges and vertices,
  // typed as top faces, added to the body.
  static QRVShell* AddPanels(QRVBody& body, const std::vector<double>& xs, const std::vector<double>& ys,
                             double height) {
    QRVGeoFactory& factory = *Factory();
    std::map<std::pair<std::size_t, std::size_t>, QRVVertex*> corners;
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (std::size_t j = 0; j < ys.size(); ++j) corners[{i, j}] = body.CreateVertex({xs[i], ys[j], height});
    std::map<std::pair<QRVVertex*, QRVVertex*>, QRVEdge*> sides;
    const auto side = [&](QRVVertex* from, QRVVertex* to) -> std::pair<QRVEdge*, short> {
      const bool forward = from < to;
      QRVVertex *start = forward ? from : to, *end = forward ? to : from;
      QRVEdge*& made = sides[{start, end}];
      if (!made) {
        const QRVMathPoint p = start->GetMathPoint(), q = end->GetMathPoint();
        made = body.CreateEdge();
        made->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
        made->SetVertex(QRVEdge::Start, *start, 0);
        made->SetVertex(QRVEdge::End, *end, p.DistanceTo(q));
      }
      return {made, static_cast<short>(forward ? 1 : -1)};
    };
    QRVShell* shell = body.CreateShell();
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        QRVVertex* round[] = {corners[{i, j}], corners[{i + 1, j}], corners[{i + 1, j + 1}],
                              corners[{i, j + 1}]};
        QRVLoop* loop = body.CreateLoop();
        for (int k = 0; k < 4; ++k) {
          const auto [edge, sign] = side(round[k], round[(k + 1) % 4]);
          loop->AddCell(*edge, sign);
        }
        QRVFace* face = body.CreateFace();
        face->SetSurface(*factory.CreatePlane(QRVMathPlane(round[0]->GetMathPoint(), QRVMathK)), 1);
        face->AddLoop(*loop);
        QRVSmExtractTools::SetFaceType(face, QRVSmTopFace);
        shell->AddCell(*face, 1);
      }
    body.AddDomain(*shell);
    return shell;
  }

  QRVKBWJournalList journal{configuration};
  QRVTopData data{configuration, &journal};
  FlatWire flat;
};

// The run hands out the wire laid on the folded skin, and the journal leads each edge and end of the flat
// wire to its image there.
TEST_F(TransformOperator, ARunLaysTheWireOnTheFoldedSkinAndJournalsEveryEdgeAndEnd) {
  const auto op = Transform(flat.edges);
  ASSERT_EQ(op->Run(), 1);
  QRVBody* carried = op->GetResult();
  ASSERT_NE(carried, nullptr);
  EXPECT_NEAR(RemovedBy(Part().Folded(), carried), FoldedRelief(), 1e-3);

  const std::vector<QRVEdge*> flatEdges = EdgesOf(*flat.wire), carriedEdges = EdgesOf(*carried);
  ASSERT_EQ(carriedEdges.size(), flatEdges.size());
  journal.Tass();
  for (QRVEdge* edge : flatEdges) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images);
    bool found = false;
    for (QRVGeometry* image : images)
      found |= std::find(carriedEdges.begin(), carriedEdges.end(), image) != carriedEdges.end();
    EXPECT_TRUE(found);
  }
  QRVListPtrQRVWire flatWires, carriedWires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, flatWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(carried, carriedWires), S_OK);
  ASSERT_EQ(carriedWires.Size(), 1);
  ASSERT_FALSE(flatWires[1]->IsClosed());
  const int n = carriedWires[1]->GetCellCount();
  for (const auto& [from, to] :
       {std::pair{flatWires[1]->GetVertex(0), carriedWires[1]->GetVertex(0)},
        std::pair{flatWires[1]->GetVertex(flatWires[1]->GetCellCount()), carriedWires[1]->GetVertex(n)}}) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(from, images);
    EXPECT_TRUE(images.Contains(to));
  }
  // The wire stays on one support at each of its vertices: neither cut nor extended.
  EXPECT_EQ(op->GetBodyBeforeCut(), nullptr);
  EXPECT_EQ(op->GetBodyBeforeExtension(), nullptr);
}

// A second run removes the target and transformed bodies of the first before it maps again, and carries
// the wire to the same relief.
TEST_F(TransformOperator, ASecondRunRemovesTheBodiesOfTheFirst) {
  const auto op = Transform(flat.edges);
  ASSERT_EQ(op->Run(), 1);
  const QRVBody* target = op->GetTargetBody();
  const QRVBody* transformed = op->GetTransformedBody();
  ASSERT_TRUE(InFactory(target) && InFactory(transformed));
  ASSERT_EQ(op->Run(), 1);
  EXPECT_FALSE(InFactory(target));
  EXPECT_FALSE(InFactory(transformed));
  EXPECT_NEAR(RemovedBy(Part().Folded(), op->GetResult()), FoldedRelief(), 1e-3);
}

// Where a second sheet of four panels lies on the folded wall about the corner, the carried wire passes
// at the wall's edges from one support to two: it is parted there, and its pieces, which meet already,
// are not extended. They are the result, handed out whole: the operator keeps none of them.
TEST_F(TransformOperator, AWirePartedWhereASecondSheetLiesOnTheWallIsHandedOutInPieces) {
  auto* wall = dynamic_cast<QRVFace*>(flat.edges[2]->GetSupport());
  ASSERT_NE(wall, nullptr);
  QRVBody* foldedSkin = SkinOf(Part().Folded(), -1);
  QRVBody* dual = Factory()->CreateBody();
  for (QRVDomain* domain : foldedSkin->GetDomains()) dual->AddDomain(*domain);
  QRVShell* panels = AddPanels(*dual, {90, 100, 110}, {50, 60, 70}, wall->GetOwnPoint().GetZ());
  auto* under = static_cast<QRVFace*>(panels->GetCell(1));

  // The wall's arc goes to the panel under it, so that the target holds both sheets.
  QRVSmTransfoEdge onPanel(flat.edges[2]->GetEdge(), under, 1, nullptr, flat.edges[2]->GetTransformation(),
                           flat.edges[2]->GetTransfoFaceTag());
  QRVListPtrQRVSmRootTransfoEdge edges{flat.edges[1], &onPanel, flat.edges[3]};
  auto op =
      std::make_unique<WireOperator>(Factory(), data, Part().Flat(), dual, flat.wire, edges, UnfoldToFold);
  ASSERT_EQ(op->Run(), 1);
  EXPECT_NE(op->GetBodyBeforeCut(), nullptr);
  EXPECT_EQ(op->GetBodyBeforeExtension(), nullptr);
  QRVBody* pieces = op->GetResult();
  ASSERT_NE(pieces, nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(pieces, wires), S_OK);
  EXPECT_EQ(wires.Size(), 3);
  // The ends of the flat wire lead to the ends of the pieces only; each vertex at which it was parted
  // leads to the end of one piece and the start of the next, both where it lies.
  journal.Tass();
  QRVListPtrQRVWire flatWires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, flatWires), S_OK);
  const int n = flatWires[1]->GetCellCount();
  ASSERT_EQ(n, 3);
  QRVListPtrQRVCell pieceEnds;
  for (QRVWire* piece : wires) {
    pieceEnds.Append(piece->GetVertex(0));
    pieceEnds.Append(piece->GetVertex(piece->GetCellCount()));
  }
  for (int r = 0; r <= n; ++r) {
    SCOPED_TRACE(r);
    QRVVertex* from = flatWires[1]->GetVertex(r);
    QRVListPtrQRVGeometry images;
    journal.FindLasts(from, images);
    std::vector<QRVVertex*> vertices;
    for (QRVGeometry* image : images)
      if (auto* vertex = dynamic_cast<QRVVertex*>(image)) vertices.push_back(vertex);
    ASSERT_EQ(vertices.size(), r == 0 || r == n ? 1u : 2u);
    for (QRVVertex* vertex : vertices) {
      EXPECT_TRUE(pieceEnds.Contains(vertex));
      if (r != 0 && r != n) {
        EXPECT_LT(vertex->GetMathPoint().DistanceTo(from->GetMathPoint()), 1e-6);
      }
    }
  }
  // A second run removes the body cut apart by the first, not the pieces it handed out.
  const QRVBody* beforeCut = op->GetBodyBeforeCut();
  ASSERT_TRUE(InFactory(beforeCut));
  ASSERT_EQ(op->Run(), 1);
  EXPECT_FALSE(InFactory(beforeCut));
  EXPECT_FALSE(pieces->IsRemoved());
  op.reset();
  EXPECT_FALSE(pieces->IsRemoved());
}

// When the map of the wall's arc moves it 0.5 off the maps of its neighbours, the carried wire tears at
// both ends of that arc: the pieces are extended to meet again, each closing edge created from the ends it
// joins, whose images then go.
TEST_F(TransformOperator, TornPiecesAreExtendedToMeetAgain) {
  QRVIMapRigid_var shift = QRVCreateMapContainer(Factory())->CreateMapTransformation(QRVMapRigidType);
  ASSERT_TRUE(shift);
  shift->SetPlacement(QRVMathTransformation(QRVMathVector(0.5, 0.5, 0)));
  QRVSmTransfoEdge shifted(flat.edges[2]->GetEdge(), flat.edges[2]->GetSupport(), 1, nullptr, shift.Get(), 0);
  QRVListPtrQRVSmRootTransfoEdge edges{flat.edges[1], &shifted, flat.edges[3]};
  const auto op = Transform(edges);
  ASSERT_EQ(op->Run(), 1);
  EXPECT_NE(op->GetBodyBeforeExtension(), nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(op->GetResult(), wires), S_OK);
  ASSERT_EQ(wires.Size(), 1);
  EXPECT_EQ(wires[1]->GetCellCount(), 5);

  // Each carried edge leads back to its own edge of the flat wire; each closing edge to the ends it joins,
  // which go back to the edges they bounded, and to the face under it.
  const std::vector<QRVEdge*> flatEdges = EdgesOf(*flat.wire);
  int closing = 0;
  journal.Tass();
  for (QRVEdge* edge : EdgesOf(*op->GetResult())) {
    QRVListPtrQRVGeometry origins;
    journal.FindFirsts(edge, origins);
    bool onFace = false;
    for (QRVGeometry* origin : origins) onFace |= dynamic_cast<QRVFace*>(origin) != nullptr;
    if (onFace) {
      ++closing;
      EXPECT_GE(origins.Size(), 3);
    } else {
      ASSERT_EQ(origins.Size(), 1);
      EXPECT_NE(std::find(flatEdges.begin(), flatEdges.end(), origins[1]), flatEdges.end());
    }
  }
  EXPECT_EQ(closing, 2);
  // The ends of the flat wire end the extended one.
  QRVListPtrQRVWire flatWires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, flatWires), S_OK);
  for (const auto& [from, to] : {std::pair{flatWires[1]->GetVertex(0), wires[1]->GetVertex(0)},
                                 std::pair{flatWires[1]->GetVertex(flatWires[1]->GetCellCount()),
                                           wires[1]->GetVertex(wires[1]->GetCellCount())}}) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(from, images);
    EXPECT_TRUE(images.Contains(to));
  }
  // A second run removes the body the first one extended.
  const QRVBody* beforeExtension = op->GetBodyBeforeExtension();
  ASSERT_TRUE(InFactory(beforeExtension));
  ASSERT_EQ(op->Run(), 1);
  EXPECT_FALSE(InFactory(beforeExtension));
  EXPECT_TRUE(InFactory(op->GetBodyBeforeExtension()));
}

// The record reloads through the exported loader into an operator of the same values, which owns the
// edges it read and carries the wire to the same relief, from the flat view to the folded one.
TEST_F(TransformOperator, ARecordReloadsIntoAnOperatorThatCarriesTheSameRelief) {
  const auto op = Transform(flat.edges);
  const auto loaded = Load(RecordOf(*op));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetOperatorId(), QRVString("QRVSmTransformCornerReliefShapeOperator"));
  EXPECT_EQ(ValuesOf(*loaded), ValuesOf(*op));
  EXPECT_EQ(loaded->GetTransformationMode(), UnfoldToFold);
  EXPECT_EQ(loaded->GetDualBody(), Part().Folded());
  EXPECT_EQ(loaded->GetWireBody(), flat.wire);
  QRVListPtrQRVSmRootTransfoEdge read;
  loaded->GetTransfoEdges(read);
  ASSERT_EQ(read.Size(), flat.edges.Size());
  for (int i = 1; i <= read.Size(); ++i) {
    EXPECT_NE(read[i], flat.edges[i]);
    EXPECT_EQ(read[i]->GetEdge(), flat.edges[i]->GetEdge());
    EXPECT_EQ(read[i]->GetSupport(), flat.edges[i]->GetSupport());
    EXPECT_EQ(read[i]->GetTransformation(), flat.edges[i]->GetTransformation());
  }
  ASSERT_EQ(loaded->Run(), 1);
  EXPECT_NEAR(RemovedBy(Part().Folded(), loaded->GetResult()), FoldedRelief(), 1e-3);
}

// A record cut short, one whose edge count its bytes cannot hold and one with an edge of an unknown type
// fail the load.
TEST_F(TransformOperator, CorruptRecordsFailTheLoad) {
  const auto op = Transform(flat.edges);
  const std::vector<std::uint8_t> bytes = RecordOf(*op);
  for (const std::size_t cut : {std::size_t(1), std::size_t(3), std::size_t(17), bytes.size() / 2}) {
    const std::vector<std::uint8_t> shortened(bytes.begin(), bytes.end() - cut);
    EXPECT_THROW(Load(shortened), QRVException) << cut;
  }

  // Without edges the record ends with their count and the mode.
  const auto bare = Transform({});
  std::vector<std::uint8_t> overCounted = RecordOf(*bare);
  ASSERT_GE(overCounted.size(), 6u);
  EXPECT_NE(Load(overCounted), nullptr);
  const std::uint32_t huge = 0xFFFFFFFFu;
  std::memcpy(overCounted.data() + overCounted.size() - 6, &huge, sizeof huge);
  EXPECT_THROW(Load(overCounted), QRVException);

  OddTransfoEdge odd(flat.edges[1]->GetEdge(), flat.edges[1]->GetSupport(), 1, nullptr,
                     flat.edges[1]->GetTransformation(), flat.edges[1]->GetTransfoFaceTag());
  const auto withOdd = Transform({&odd});
  EXPECT_THROW(Load(RecordOf(*withOdd)), QRVException);
}

// The dump shows each transformation edge, then the direction of the view change.
TEST_F(TransformOperator, TheDumpShowsTheEdgesThenTheMapMode) {
  const auto op = Transform(flat.edges);
  std::ostringstream text;
  QRVKBWOutput output(text);
  op->Dump(output);
  const std::string dump = text.str();
  std::size_t edges = 0;
  for (std::size_t at = dump.find("---- Dump Transfo Edge ---- "); at != std::string::npos;
       at = dump.find("---- Dump Transfo Edge ---- ", at + 1))
    ++edges;
  EXPECT_EQ(edges, static_cast<std::size_t>(flat.edges.Size()));
  const std::size_t mode = dump.find("Map Mode : UnfoldToFold ");
  ASSERT_NE(mode, std::string::npos);
  EXPECT_GT(mode, dump.rfind("---- Dump Transfo Edge ---- "));
}

// The exported factory makes an empty operator on a copy of the top data, and none without it.
TEST_F(TransformOperator, TheFactoryMakesAnEmptyOperator) {
  const std::unique_ptr<QRVSmTransformCornerReliefShapeOperator> made(
      QRVCreateQRVSmTransformCornerReliefShapeOperator(Factory(), &data));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOperatorId(), QRVString("QRVSmTransformCornerReliefShapeOperator"));
  EXPECT_EQ(made->GetDualBody(), nullptr);
  EXPECT_EQ(made->GetWireBody(), nullptr);
  EXPECT_EQ(made->GetTransformationMode(), FoldToUnfold);
  EXPECT_EQ(QRVCreateQRVSmTransformCornerReliefShapeOperator(Factory(), nullptr), nullptr);
  // Without a wire there is nothing to carry.
  EXPECT_EQ(made->Run(), 0);
  EXPECT_EQ(made->GetResult(), nullptr);
}

}  // namespace
