// The lists carried over to the new body when the cut face leaves a new wire beside the shells: the wire's
// lying-on edges take the side of the skin where the wire is attached, its edges are created numbered from
// that end, and a record at the attach vertex moves to the wire's far end, or is dropped when that end
// lies on a side face of the sheet.
#include <gtest/gtest.h>

#include "CutFaceProbe.h"

namespace {

struct FarEnd {
  const char* name;
  QRVMathPoint end;
  bool dropped;
};

class NewWire : public CutFaceBase, public ::testing::WithParamInterface<FarEnd> {};

TEST_P(NewWire, ItsLyingOnEdgesTakeTheSideAtItsAttachVertexAndTheRecordThereMovesToItsFarEnd) {
  Surface two = TwoShells();
  QRVEdge* bottom = EdgeBetween(*two.body, {50, 0, 0}, {80, 0, 0});
  QRVSmLyingOnEdge onBottom(bottom, support, 1, nullptr);
  QRVVertex* corner = VertexAt(*two.body, {50, 0, 0});
  QRVSmVertexLyingOnInsideFace atCorner(corner, bottom, {0, 1, 0}, support, QRVSmVertexLyingOnInside::Closed,
                                        QRVSmVertexLyingOnInside::RelimitClosed, 0, 0, 0);
  CutFaceProbe op(factory.Get(), topData, plate, two.body, {&onBottom}, {&atCorner});
  const QRVMathPoint farEnd = GetParam().end;
  op.rebuild = [&](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                   QRVListPtrQRVDomain& unchanged) -> HRESULT {
    const HRESULT code = CopySecondShell()(self, shells, newShells, unchanged);
    // The bottom edge of the new skin stands for the old one.
    QRVBody* fresh = factory->CreateBody();
    fresh->AddDomain(*newShells[1]);
    self.AppendLyingCells(bottom, EdgeBetween(*fresh, {50, 0, 0}, {80, 0, 0}));
    // A wire of two edges from the corner, lying on the plate's bottom face.
    QRVBody* wire = Polyline(*factory, {{50, 0, 0}, {60, 10, 0}, farEnd});
    const std::vector<QRVEdge*> edges = EdgesOf(*wire);
    self.SetNewWire(wire, {new QRVSmLyingOnEdge(edges[0], support, 0, nullptr),
                           new QRVSmLyingOnEdge(edges[1], support, 0, nullptr)});
    return code;
  };
  ASSERT_EQ(op.Run(), 1);
  QRVBody* result = op.GetResult();

  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(edges, vertices);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 3);
  // The skin's edge starts at the attach vertex: the wire takes minus its side there.
  EXPECT_EQ(edges[1]->GetSide(), 1);
  for (int k : {2, 3}) {
    EXPECT_TRUE(result->Contains(edges[k]->GetEdge()));
    EXPECT_EQ(edges[k]->GetSide(), -1);
    EXPECT_EQ(edges[k]->GetSupport(), support);
  }
  // Its edges are created numbered from the attached start, its far end unnumbered.
  std::vector<int> numbers;
  for (const QRVKBWJournalItem* order : OrdersOf(*op.GetCuttingJournal(), QRVKBWJournal::Creation))
    numbers.push_back(order->GetAssociatedInfo() ? order->GetAssociatedInfo()->GetNumber() : 0);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 0}));

  ASSERT_EQ(vertices.Size(), 1);
  if (GetParam().dropped) {
    EXPECT_EQ(vertices[1], nullptr);
    return;
  }
  ASSERT_NE(vertices[1], nullptr);
  EXPECT_TRUE(vertices[1]->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnFace));
  EXPECT_NEAR(vertices[1]->GetVertex()->GetMathPoint().DistanceTo(farEnd), 0, 1e-9);
  EXPECT_EQ(vertices[1]->GetEdge(), edges[3]->GetEdge());
  EXPECT_EQ(vertices[1]->GetRelimitMode(), QRVSmVertexLyingOnInside::NoRelimit);
  EXPECT_EQ(static_cast<QRVSmVertexLyingOnInsideFace*>(vertices[1])->GetSupport(), support);
}

INSTANTIATE_TEST_SUITE_P(CutFaceBase, NewWire,
                         ::testing::Values(FarEnd{"InsideTheBottomFace", {70, 25, 0}, false},
                                           FarEnd{"OnTheSheetsBorder", {70, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Lying-on edges of a square followed onto a copy of it through a journal written here: the side turns
// when exactly one of the edge and its image runs against its loop.
TEST_F(CutFaceBase, ALyingOnEdgeKeepsItsSideUnlessItsImageRunsTheOtherWayInItsLoop) {
  QRVBody* before = Grid(1, 1, 10);
  QRVBody* after = Grid(1, 1, 10);
  auto edgeOf = [](QRVBody* body, const QRVMathPoint& a, const QRVMathPoint& b) {
    return EdgeBetween(*body, a, b);
  };
  QRVEdge* bottom = edgeOf(before, {0, 0, 0}, {10, 0, 0});  // along its loop
  QRVEdge* top = edgeOf(before, {0, 10, 0}, {10, 10, 0});   // against it
  QRVEdge* right = edgeOf(before, {10, 0, 0}, {10, 10, 0});
  QRVEdge* left = edgeOf(before, {0, 0, 0}, {0, 10, 0});
  QRVKBWJournalList cut(configuration.Get());
  cut.Report(QRVKBWJournal::Modification, bottom, edgeOf(after, {0, 0, 0}, {10, 0, 0}));
  cut.Report(QRVKBWJournal::Modification, top, edgeOf(after, {10, 0, 0}, {10, 10, 0}));
  cut.Report(QRVKBWJournal::Modification, right, edgeOf(after, {0, 10, 0}, {10, 10, 0}));
  cut.ReportDeletion(left);
  QRVSmLyingOnEdge onBottom(bottom, support, 1, nullptr), onTop(top, support, 1, nullptr),
      onRight(right, support, -1, nullptr), onLeft(left, support, 1, nullptr);
  QRVVertex* dropped = VertexAt(*before, {0, 10, 0});
  QRVSmVertexLyingOnInsideFace atDropped(dropped, left, {1, 0, 0}, support);
  QRVSmVertexLyingOnInsideFace atBottomEnd(VertexAt(*before, {10, 0, 0}), bottom, {1, 0, 0}, support);
  CutFaceProbe op(factory.Get(), topData, plate, before, {&onBottom, &onTop, &onRight, &onLeft},
                  {&atDropped, &atBottomEnd});
  op.AppendNotLyingVertex(dropped);

  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  ASSERT_EQ(op.UpdateList(&cut, after, edges, vertices), S_OK);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 3);  // the deleted edge has no image
  const int sides[] = {1, -1, 1};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(after->Contains(edges[k]->GetEdge()));
    EXPECT_EQ(edges[k]->GetSide(), sides[k - 1]) << k;
  }
  ASSERT_EQ(vertices.Size(), 2);
  EXPECT_EQ(vertices[1], nullptr);
  ASSERT_NE(vertices[2], nullptr);
  EXPECT_EQ(vertices[2]->GetVertex(), VertexAt(*after, {10, 0, 0}));
  EXPECT_EQ(vertices[2]->GetEdge(), edges[1]->GetEdge());

  EXPECT_EQ(op.UpdateList(nullptr, after, edges, vertices), E_FAIL);
  QRVSmLyingOnEdge empty;
  CutFaceProbe withEmpty(factory.Get(), topData, plate, before, {&onBottom, &empty}, {});
  QRVListPtrQRVSmLyingOnEdge none;
  QRVListPtrQRVSmVertexLyingOnInside noVertices;
  EXPECT_EQ(withEmpty.UpdateList(&cut, after, none, noVertices), E_FAIL);
}

}  // namespace

namespace {

// The new wire of two edges from the corner of the rebuilt skin, run the other way round: attached at its
// end, it takes the side of the skin there turned, and the record at the corner moves to its start with
// its first edge.
TEST_F(CutFaceBase, AWireAttachedAtItsEndTurnsTheSideAndTheRecordMovesToItsStart) {
  Surface two = TwoShells();
  QRVEdge* bottom = EdgeBetween(*two.body, {50, 0, 0}, {80, 0, 0});
  QRVSmLyingOnEdge onBottom(bottom, support, 1, nullptr);
  QRVVertex* corner = VertexAt(*two.body, {50, 0, 0});
  QRVSmVertexLyingOnInsideFace atCorner(corner, bottom, {0, 1, 0}, support);
  CutFaceProbe op(factory.Get(), topData, plate, two.body, {&onBottom}, {&atCorner});
  op.rebuild = [&](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                   QRVListPtrQRVDomain& unchanged) -> HRESULT {
    const HRESULT code = CopySecondShell()(self, shells, newShells, unchanged);
    QRVBody* fresh = factory->CreateBody();
    fresh->AddDomain(*newShells[1]);
    self.AppendLyingCells(bottom, EdgeBetween(*fresh, {50, 0, 0}, {80, 0, 0}));
    QRVBody* wire = Polyline(*factory, {{70, 25, 0}, {60, 10, 0}, {50, 0, 0}});
    const std::vector<QRVEdge*> edges = EdgesOf(*wire);
    self.SetNewWire(wire, {new QRVSmLyingOnEdge(edges[0], support, -1, nullptr),
                           new QRVSmLyingOnEdge(edges[1], support, -1, nullptr)});
    return code;
  };
  ASSERT_EQ(op.Run(), 1);
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(edges, vertices);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 3);
  EXPECT_EQ(edges[1]->GetSide(), 1);
  // The skin's edge starts at the attach vertex (-1), which ends the wire (-1).
  EXPECT_EQ(edges[2]->GetSide(), 1);
  EXPECT_EQ(edges[3]->GetSide(), 1);
  ASSERT_EQ(vertices.Size(), 1);
  ASSERT_NE(vertices[1], nullptr);
  EXPECT_NEAR(vertices[1]->GetVertex()->GetMathPoint().DistanceTo({70, 25, 0}), 0, 1e-9);
  EXPECT_EQ(vertices[1]->GetEdge(), edges[2]->GetEdge());
}

// Two new wires beside a square that no lying-on edge bounds: one from its corner, one clear of it. With
// no side to take at an attach vertex, their lying-on edges keep their own.
TEST_F(CutFaceBase, AWireWithNoSideAtItsAttachVertexKeepsTheSidesOfItsLyingOnEdges) {
  QRVBody* square = Grid(1, 1, 10);
  QRVWire* fromCorner = AddWire(*square, VertexAt(*square, {10, 10, 0}), {{20, 20, 0}, {30, 20, 0}});
  QRVWire* clear = AddWire(*square, square->CreateVertex({50, 50, 0}), {{60, 50, 0}});
  QRVListPtrQRVSmLyingOnEdge given;
  for (QRVWire* wire : {fromCorner, clear})
    for (int k = 1; k <= wire->GetCellCount(); ++k)
      given.Append(new QRVSmLyingOnEdge(wire->GetEdge(k), support, -1, nullptr));
  CutFaceProbe op(factory.Get(), topData, plate, Grid(1, 1, 10), {}, {});
  op.SetNewWire(nullptr, given);

  QRVListPtrQRVWire wires;
  QRVListPtrQRVVertex attached;
  QRVRawCollint orientations;
  ASSERT_EQ(op.GetNewWiresBody(square, {}, wires, attached, orientations), S_OK);
  EXPECT_EQ(attached, (QRVListPtrQRVVertex{VertexAt(*square, {10, 10, 0}), nullptr}));
  EXPECT_EQ(orientations, (QRVRawCollint{0, 0}));

  QRVKBWJournalList cut(configuration.Get());
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  ASSERT_EQ(op.UpdateList(&cut, square, edges, vertices), S_OK);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 3);
  for (const QRVSmLyingOnEdge* edge : edges) EXPECT_EQ(edge->GetSide(), -1);
}

}  // namespace

namespace {

// A record at the corner of a rebuilt skin moves to the far end of the new wire attached there, and
// takes the kind of what that end lies on in a sheet of four squares of 10 (all skin faces): inside the
// lower left square, on its edge with the lower right one, or on the vertex at the centre. A record of
// the right kind is updated, one of another kind replaced.
TEST_F(CutFaceBase, ARecordMovedToTheFarEndOfANewWireTakesTheKindOfWhatThatEndLiesOn) {
  using Kind = QRVSmVertexLyingOnInside::Type;
  QRVBody* sheet = Grid(2, 2, 10);
  for (QRVFace* face : FacesOf(*sheet)) QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace);
  QRVFace* lowerLeft = FaceAt(*sheet, {5, 5, 0});
  QRVFace* lowerRight = FaceAt(*sheet, {15, 5, 0});
  QRVEdge* between = EdgeBetween(*sheet, {10, 0, 0}, {10, 10, 0});
  QRVVertex* centre = VertexAt(*sheet, {10, 10, 0});
  struct Case {
    const char* name;
    QRVMathPoint far;
    Kind given, kind;
  };
  const Case cases[] = {
      {"InsideAFace", {5, 5, 0}, Kind::LyingOnEdge, Kind::LyingOnFace},
      {"OnAnEdge", {10, 5, 0}, Kind::LyingOnFace, Kind::LyingOnEdge},
      {"OnAnEdgeAlready", {10, 5, 0}, Kind::LyingOnEdge, Kind::LyingOnEdge},
      {"OnAVertex", {10, 10, 0}, Kind::LyingOnFace, Kind::LyingOnVertex},
      {"OnAVertexAlready", {10, 10, 0}, Kind::LyingOnVertex, Kind::LyingOnVertex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* surface = SkinOver(50, 80, 0, 20);
    QRVEdge* bottom = EdgeBetween(*surface, {50, 0, 0}, {80, 0, 0});
    QRVVertex* corner = VertexAt(*surface, {50, 0, 0});
    const QRVMathDirection along(0, 1, 0);
    std::unique_ptr<QRVSmVertexLyingOnInside> given;
    if (c.given == Kind::LyingOnFace)
      given = std::make_unique<QRVSmVertexLyingOnInsideFace>(corner, bottom, along, lowerRight);
    else if (c.given == Kind::LyingOnEdge)
      given =
          std::make_unique<QRVSmVertexLyingOnInsideEdge>(corner, bottom, along, lowerRight, bottom, nullptr);
    else
      given = std::make_unique<QRVSmVertexLyingOnInsideVertex>(
          corner, bottom, along, corner, QRVListPtrQRVCell{}, lowerRight, QRVListPtrQRVCell{});
    given->SetMode(QRVSmVertexLyingOnInside::Closed);
    given->SetRelimitMode(QRVSmVertexLyingOnInside::RelimitClosed);
    QRVSmLyingOnEdge onBottom(bottom, lowerLeft, 1, nullptr);
    CutFaceProbe op(factory.Get(), topData, sheet, surface, {&onBottom}, {given.get()});
    op.rebuild = [&](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                     QRVListPtrQRVDomain&) -> HRESULT {
      QRVBody* again = SkinOver(50, 80, 0, 20);
      self.AddModifOrderInJournal(self.GetCuttingJournal(), shells[1]->GetCell(1), again->GetAllCells(2));
      self.AppendLyingCells(bottom, EdgeBetween(*again, {50, 0, 0}, {80, 0, 0}));
      newShells.Append(again->GetDomain(1));
      QRVBody* wire = Polyline(*factory, {{50, 0, 0}, {30, 5, 0}, c.far});
      const std::vector<QRVEdge*> edges = EdgesOf(*wire);
      self.SetNewWire(wire, {new QRVSmLyingOnEdge(edges[0], lowerLeft, 0, nullptr),
                             new QRVSmLyingOnEdge(edges[1], lowerLeft, 0, nullptr)});
      return S_OK;
    };
    ASSERT_EQ(op.Run(), 1);
    QRVListPtrQRVSmLyingOnEdge edges;
    QRVListPtrQRVSmVertexLyingOnInside vertices;
    op.GetCuttingEdges(edges, vertices);
    Owned owned(edges, vertices);
    ASSERT_EQ(edges.Size(), 3);
    ASSERT_EQ(vertices.Size(), 1);
    QRVSmVertexLyingOnInside* moved = vertices[1];
    ASSERT_NE(moved, nullptr);
    ASSERT_TRUE(moved->IsATypeOf(c.kind));
    EXPECT_NEAR(moved->GetVertex()->GetMathPoint().DistanceTo(c.far), 0, 1e-9);
    EXPECT_EQ(moved->GetEdge(), edges[3]->GetEdge());
    EXPECT_EQ(moved->GetMode(), QRVSmVertexLyingOnInside::Default);
    EXPECT_EQ(moved->GetRelimitMode(), QRVSmVertexLyingOnInside::NoRelimit);
    EXPECT_EQ(static_cast<QRVSmVertexLyingOnInsideSupport*>(moved)->GetSupport(), lowerLeft);
    if (c.kind == Kind::LyingOnEdge) {
      auto* onEdge = static_cast<QRVSmVertexLyingOnInsideEdge*>(moved);
      EXPECT_EQ(onEdge->GetSupportEdge(), between);
      EXPECT_EQ(onEdge->GetBoundingFace(), lowerRight);
    } else if (c.kind == Kind::LyingOnVertex) {
      auto* onVertex = static_cast<QRVSmVertexLyingOnInsideVertex*>(moved);
      EXPECT_EQ(onVertex->GetSupportVertex(), centre);
      QRVListPtrQRVCell around, bounding;
      onVertex->GetSupportEdges(around);
      onVertex->GetBoundingFaces(bounding);
      EXPECT_EQ(around.Size(), 4);
      for (QRVCell* cell : around) {
        auto* edge = static_cast<QRVEdge*>(cell);
        EXPECT_TRUE(edge->GetVertex(QRVEdge::Start) == centre || edge->GetVertex(QRVEdge::End) == centre);
      }
      EXPECT_EQ(bounding.Size(), 3);
      EXPECT_FALSE(bounding.Contains(lowerLeft));
    }
  }
}

}  // namespace
