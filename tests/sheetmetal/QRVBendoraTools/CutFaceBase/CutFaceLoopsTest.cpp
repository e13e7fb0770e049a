// The loop and face services of the cut faces on a grid of squares of 10: the faces of a shell at a cell,
// the walk along a face's loop from an edge through a vertex, where a lying edge was shortened, and the
// chain of lying edges cut at a new vertex.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "CutFaceProbe.h"
#include "QRVEnv.h"
#include "QRVKBWOutput.h"

namespace {

class CutFaceLoops : public CutFaceBase {
 protected:
  QRVBody* grid = Grid(2, 2, 10);
  QRVShell* shell = ShellOf(*grid);
  CutFaceProbe op{factory.Get(), topData, plate, grid, {}, {}};
  QRVEdge* Edge(const QRVMathPoint& a, const QRVMathPoint& b) const { return EdgeBetween(*grid, a, b); }
  QRVLoop* LoopOf(const QRVMathPoint& inside) const { return FaceAt(*grid, inside)->GetLoop(1); }
};

TEST_F(CutFaceLoops, FacesOfTheShellAtACellAndTheEdgesTheyShareWithTheOthers) {
  struct Case {
    QRVCell* cell;
    int faces, others, borders;
    HRESULT result;
  };
  const Case cases[] = {
      {VertexAt(*grid, {10, 0, 0}), 2, 2, 2, S_OK},    // two lower squares; their tops border the upper ones
      {VertexAt(*grid, {10, 10, 0}), 4, 0, 0, S_OK},   // the centre is on every square
      {Edge({10, 0, 0}, {10, 10, 0}), 2, 2, 2, S_OK},  // an edge between the two lower squares
      {VertexAt(*plate, {0, 0, 0}), 0, 4, 0, E_FAIL},  // not on the shell
  };
  for (const Case& c : cases) {
    QRVListPtrQRVCell faces, borders, others;
    QRVRawCollint orientations, otherOrientations;
    EXPECT_EQ(op.GetFacesInShell(c.cell, shell, faces, orientations, borders, others, otherOrientations),
              c.result);
    EXPECT_EQ(faces.Size(), c.faces);
    EXPECT_EQ(others.Size(), c.others);
    EXPECT_EQ(orientations.Size(), c.faces);
    EXPECT_EQ(borders.Size(), c.borders);
    for (QRVCell* border : borders) EXPECT_NEAR(border->GetOwnPoint().GetY(), 10, 1e-9);
  }
  QRVListPtrQRVCell faces, borders, others;
  QRVRawCollint orientations, otherOrientations;
  EXPECT_EQ(
      op.GetFacesInShell(VertexAt(*grid, {0, 0, 0}), grid->GetDomain(1)->GetCell(1)->GetBoundingDomains()[1],
                         faces, orientations, borders, others, otherOrientations),
      E_FAIL);  // a loop is no shell

  // The shell split into a body of the faces at the cell and one of the others.
  QRVListPtrQRVCell border;
  QRVBody *at = nullptr, *rest = nullptr;
  ASSERT_EQ(op.ExplodeShellDomain(shell, VertexAt(*grid, {10, 0, 0}), border, at, rest), S_OK);
  ASSERT_NE(at, nullptr);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(at->GetCellCount(2), 2);
  EXPECT_EQ(rest->GetCellCount(2), 2);
  EXPECT_TRUE(at->Contains(FaceAt(*grid, {5, 5, 0})) && at->Contains(FaceAt(*grid, {15, 5, 0})));
  EXPECT_TRUE(rest->Contains(FaceAt(*grid, {5, 15, 0})) && rest->Contains(FaceAt(*grid, {15, 15, 0})));
  EXPECT_EQ(border.Size(), 2);
  ASSERT_EQ(op.ExplodeShellDomain(shell, VertexAt(*grid, {10, 10, 0}), border, at, rest), S_OK);
  EXPECT_EQ(at->GetCellCount(2), 4);
  EXPECT_EQ(rest, nullptr);  // no other face
}

// The lower left square's loop runs (0,0) -> (10,0) -> (10,10) -> (0,10) -> (0,0).
TEST_F(CutFaceLoops, TheLoopIsWalkedFromTheEdgeOnTheSideOfTheVertexUpToTheStopEdge) {
  QRVLoop* loop = LoopOf({5, 5, 0});
  QRVEdge* bottom = Edge({0, 0, 0}, {10, 0, 0});
  QRVEdge* right = Edge({10, 0, 0}, {10, 10, 0});
  QRVEdge* top = Edge({0, 10, 0}, {10, 10, 0});
  QRVEdge* left = Edge({0, 0, 0}, {0, 10, 0});
  struct Case {
    QRVVertex* vertex;
    QRVCell* walked;
    QRVListPtrQRVCell remaining;
    QRVVertex* common;
  };
  const Case cases[] = {
      // The successor touches the vertex: forwards.
      {VertexAt(*grid, {10, 0, 0}), right, {bottom, left, top}, VertexAt(*grid, {10, 10, 0})},
      // The predecessor touches it: backwards.
      {VertexAt(*grid, {0, 0, 0}), left, {bottom, right, top}, VertexAt(*grid, {0, 10, 0})},
  };
  for (const Case& c : cases) {
    QRVListPtrQRVCell walked, remaining;
    QRVRawCollint orientations;
    QRVCell *first = nullptr, *last = nullptr, *stop = nullptr;
    QRVVertex* common = nullptr;
    ASSERT_EQ(op.GetEdgesDomain(loop, c.vertex, {top}, bottom, walked, remaining, orientations, first, common,
                                last, stop),
              S_OK);
    EXPECT_EQ(walked, QRVListPtrQRVCell{c.walked});
    EXPECT_EQ(remaining, c.remaining);
    EXPECT_EQ(orientations.Size(), remaining.Size());
    EXPECT_EQ(first, c.walked);
    EXPECT_EQ(last, c.walked);
    EXPECT_EQ(stop, top);
    EXPECT_EQ(common, c.common);
  }
  // Without a stop edge the walk goes round to the edge again.
  QRVListPtrQRVCell walked, remaining;
  QRVRawCollint orientations;
  QRVCell *first = nullptr, *last = nullptr, *stop = nullptr;
  QRVVertex* common = nullptr;
  op.GetEdgesDomain(loop, VertexAt(*grid, {10, 0, 0}), {}, bottom, walked, remaining, orientations, first,
                    common, last, stop);
  EXPECT_EQ(walked, (QRVListPtrQRVCell{right, top, left}));
  EXPECT_EQ(remaining, QRVListPtrQRVCell{bottom});
  EXPECT_EQ(stop, nullptr);
  // An edge of another loop gives nothing; no loop fails.
  EXPECT_EQ(op.GetEdgesDomain(loop, nullptr, {}, Edge({10, 0, 0}, {20, 0, 0}), walked, remaining,
                              orientations, first, common, last, stop),
            S_OK);
  EXPECT_TRUE(walked.IsEmpty() && remaining.IsEmpty());
  EXPECT_EQ(op.GetEdgesDomain(nullptr, nullptr, {}, bottom, walked, remaining, orientations, first, common,
                              last, stop),
            E_FAIL);
}

TEST_F(CutFaceLoops, TheLyingNeighboursOfAnEdgeAreTheLyingEdgesNextToItInItsLoop) {
  QRVEdge* bottom = Edge({0, 0, 0}, {10, 0, 0});
  QRVEdge* right = Edge({10, 0, 0}, {10, 10, 0});
  QRVEdge* left = Edge({0, 0, 0}, {0, 10, 0});
  QRVEdge* beyond = Edge({10, 0, 0}, {20, 0, 0});  // lying, but in the next square's loop
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  ASSERT_EQ(op.GetNeighbourLyingEdges(shell, bottom, {bottom, right, left, beyond}, cells, orientations),
            S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{bottom, left, right}));
  EXPECT_EQ(orientations, (QRVRawCollint{1, -1, 1}));
  EXPECT_EQ(
      op.GetNeighbourLyingEdges(shell, EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0}), {}, cells, orientations),
      E_FAIL);
}

// Where an image of a lying edge no longer reaches an end of its edge, the cut came in there; the
// direction points on towards the part cut away.
TEST_F(CutFaceLoops, AShortenedLyingEdgeGivesItsNewEndAndTheDirectionOfTheCut) {
  QRVEdge* bottom = Edge({0, 0, 0}, {10, 0, 0});
  const std::vector<QRVEdge*> endCut = EdgesOf(*Polyline(*factory, {{0, 0, 0}, {6, 0, 0}}));
  const std::vector<QRVEdge*> startCut = EdgesOf(*Polyline(*factory, {{4, 0, 0}, {10, 0, 0}}));
  const std::vector<QRVEdge*> whole = EdgesOf(*Polyline(*factory, {{10, 0, 0}, {0, 0, 0}}));
  struct Case {
    QRVEdge* image;
    HRESULT result;
    QRVMathPoint at;
    QRVMathVector direction;
  };
  const Case cases[] = {
      {endCut[0], S_OK, {6, 0, 0}, {1, 0, 0}},
      {startCut[0], S_OK, {4, 0, 0}, {-1, 0, 0}},
      {whole[0], E_FAIL, {}, {}},  // both ends on ends of the edge, whichever way round
  };
  for (const Case& c : cases) {
    QRVVertex* vertex = nullptr;
    QRVCell* cell = nullptr;
    QRVMathVector direction;
    EXPECT_EQ(op.GetLyingEdgesToSplit({bottom}, {c.image}, vertex, cell, direction), c.result);
    if (FAILED(c.result)) {
      EXPECT_EQ(vertex, nullptr);
      continue;
    }
    EXPECT_NEAR(vertex->GetMathPoint().DistanceTo(c.at), 0, 1e-9);
    EXPECT_EQ(cell, bottom);
    EXPECT_NEAR((direction - c.direction).Norm(), 0, 1e-9);
  }
  QRVVertex* vertex = nullptr;
  QRVCell* cell = nullptr;
  QRVMathVector direction;
  EXPECT_EQ(op.GetLyingEdgesToSplit({}, {}, vertex, cell, direction), E_FAIL);
}

// The chain of lying edges bottom, right of the lower left square, cut at (6, 0) towards +x: the part
// beyond the cut, 4 of the bottom and the right edge, carries on lying on the support with the side and
// shell of its lying-on edges.
TEST_F(CutFaceLoops, TheChainOfLyingEdgesIsCutAtTheNewVertex) {
  QRVEdge* bottom = Edge({0, 0, 0}, {10, 0, 0});
  QRVEdge* right = Edge({10, 0, 0}, {10, 10, 0});
  QRVSmLyingOnEdge onBottom(bottom, support, 1, shell), onRight(right, support, -1, shell);
  CutFaceProbe cutter(factory.Get(), topData, plate, grid, {&onBottom, &onRight}, {});
  QRVBody* point = Polyline(*factory, {{6, 0, 0}, {6, 1, 0}});
  QRVVertex* at = VertexAt(*point, {6, 0, 0});
  QRVBody* wire = nullptr;
  QRVListPtrQRVSmLyingOnEdge lying;
  ASSERT_EQ(cutter.CreateCuttingWire(shell, grid, at, bottom, {1, 0, 0}, {bottom, right}, wire, lying), S_OK);
  ASSERT_NE(wire, nullptr);
  Owned owned(lying, {});
  EXPECT_NEAR(Length(wire), 14, 1e-9);
  ASSERT_EQ(lying.Size(), 2);
  EXPECT_EQ(wire->GetCellCount(1), 2);
  for (QRVSmLyingOnEdge* edge : lying) {
    EXPECT_TRUE(wire->Contains(edge->GetEdge()));
    EXPECT_EQ(edge->GetSupport(), support);
    EXPECT_EQ(edge->GetShell(), shell);
  }
  EXPECT_NEAR(lying[1]->GetEdge()->GetLength(), 4, 1e-9);
  EXPECT_EQ(lying[1]->GetSide(), 1);
  EXPECT_EQ(lying[2]->GetEdge(), right);
  EXPECT_EQ(lying[2]->GetSide(), -1);
  // From the right edge the bottom one comes before it in the loop: the chain is the same.
  QRVBody* again = nullptr;
  QRVListPtrQRVSmLyingOnEdge lyingAgain;
  ASSERT_EQ(cutter.CreateCuttingWire(shell, grid, at, right, {1, 0, 0}, {bottom, right}, again, lyingAgain),
            S_OK);
  Owned ownedAgain(lyingAgain, {});
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(Length(again), 14, 1e-9);
  EXPECT_EQ(lyingAgain.Size(), 2);
  // No vertex, no wire.
  EXPECT_EQ(cutter.CreateCuttingWire(shell, grid, nullptr, bottom, {1, 0, 0}, {bottom}, wire, lying), S_OK);
  EXPECT_EQ(wire, nullptr);
}

// The split of a face shortened the bottom edge of the lower left square to x <= 6: the wire runs from
// there along the lying edges of the shell (the plate's edge is on no face of it), unless the variant
// refuses the vertex.
TEST_F(CutFaceLoops, AWireOnASplitFaceRunsOnFromWhereALyingEdgeOfTheShellWasShortened) {
  QRVEdge* bottom = Edge({0, 0, 0}, {10, 0, 0});
  QRVEdge* right = Edge({10, 0, 0}, {10, 10, 0});
  QRVEdge* elsewhere = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVSmLyingOnEdge onBottom(bottom, support, 1, shell), onRight(right, support, -1, shell);
  CutFaceProbe cutter(factory.Get(), topData, plate, grid, {&onBottom, &onRight}, {});
  QRVEdge* shortened = EdgesOf(*Polyline(*factory, {{0, 0, 0}, {6, 0, 0}}))[0];
  QRVKBWJournalList split(configuration.Get());
  split.Report(QRVKBWJournal::Modification, bottom, shortened);
  QRVListPtrQRVCell seen;
  cutter.allowed = [&](const QRVListPtrQRVCell& images) {
    seen = images;
    return S_OK;
  };
  QRVBody* wire = nullptr;
  QRVListPtrQRVSmLyingOnEdge lying;
  ASSERT_EQ(cutter.CreateWireOnSplitFace(&split, shell, grid, grid, bottom, {elsewhere, bottom, right}, wire,
                                         lying),
            S_OK);
  Owned owned(lying, {});
  EXPECT_EQ(seen, (QRVListPtrQRVCell{shortened, right}));
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(Length(wire), 14, 1e-9);
  ASSERT_EQ(lying.Size(), 2);
  EXPECT_NEAR(lying[1]->GetEdge()->GetLength(), 4, 1e-9);
  EXPECT_EQ(lying[2]->GetEdge(), right);

  // Refused: the variant's code, and no wire.
  cutter.allowed = [](const QRVListPtrQRVCell&) -> HRESULT { return E_INVALIDARG; };
  QRVListPtrQRVSmLyingOnEdge none;
  EXPECT_EQ(cutter.CreateWireOnSplitFace(&split, shell, grid, grid, bottom, {bottom, right}, wire, none),
            E_INVALIDARG);
  EXPECT_EQ(wire, nullptr);
  EXPECT_TRUE(none.IsEmpty());
  // Nothing shortened: nothing to run on.
  cutter.allowed = nullptr;
  QRVKBWJournalList untouched(configuration.Get());
  EXPECT_EQ(cutter.CreateWireOnSplitFace(&untouched, shell, grid, grid, bottom, {bottom, right}, wire, none),
            S_OK);
  EXPECT_EQ(wire, nullptr);
  EXPECT_EQ(cutter.CreateWireOnSplitFace(&split, nullptr, grid, grid, bottom, {bottom}, wire, none), E_FAIL);
}

// The other end of a wire of three edges from either of its ends, with the edge there; an edge of a list
// at a vertex taken out of it.
TEST_F(CutFaceLoops, TheFarEndOfAWireAndTheEdgeOfAListAtAVertex) {
  QRVBody* body = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  QRVDomain* wire = body->GetDomain(1);
  const std::vector<QRVEdge*> edges = EdgesOf(*body);
  QRVVertex* start = VertexAt(*body, {0, 0, 0});
  QRVVertex* end = VertexAt(*body, {0, 10, 0});
  struct Case {
    QRVVertex* from;
    HRESULT result;
    QRVVertex* other;
    QRVEdge* edge;
  };
  const Case cases[] = {
      {start, S_OK, end, edges[2]},
      {end, S_OK, start, edges[0]},
      {VertexAt(*body, {10, 0, 0}), E_FAIL, nullptr, nullptr},  // inside the wire
  };
  for (const Case& c : cases) {
    QRVEdge* edge = nullptr;
    QRVVertex* other = nullptr;
    EXPECT_EQ(op.GetEndWireVertex(wire, c.from, edge, other), c.result);
    EXPECT_EQ(other, c.other);
    EXPECT_EQ(edge, c.edge);
  }
  QRVEdge* edge = nullptr;
  QRVVertex* other = nullptr;
  EXPECT_EQ(op.GetEndWireVertex(ShellOf(*grid), start, edge, other), E_FAIL);  // no wire

  QRVListPtrQRVCell cells{start, edges[0], edges[1], edges[2]};
  op.ExtractEdgeFromList(cells, VertexAt(*body, {10, 10, 0}), edge, other);
  EXPECT_EQ(edge, edges[1]);
  EXPECT_EQ(other, VertexAt(*body, {10, 0, 0}));
  EXPECT_EQ(cells, (QRVListPtrQRVCell{start, edges[0], edges[2]}));
  op.ExtractEdgeFromList(cells, VertexAt(*body, {10, 10, 0}), edge, other);
  EXPECT_EQ(edge, edges[2]);
  EXPECT_EQ(other, end);
  op.ExtractEdgeFromList(cells, VertexAt(*body, {10, 10, 0}), edge, other);
  EXPECT_EQ(edge, nullptr);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(cells.Size(), 2);
}

// Two cells along the loop from a lying edge, on the side of the vertex: a new lying edge there forbids
// the wire of a flat joint.
TEST_F(CutFaceLoops, AVertexCheckRefusesANewLyingEdgeTwoCellsAlongTheLoop) {
  QRVKBWJournalList empty(configuration.Get());
  QRVBody* square = Grid(1, 1, 10);
  QRVEdge* bottom = EdgeBetween(*square, {0, 0, 0}, {10, 0, 0});
  QRVEdge* right = EdgeBetween(*square, {10, 0, 0}, {10, 10, 0});
  QRVEdge* top = EdgeBetween(*square, {0, 10, 0}, {10, 10, 0});
  QRVVertex* end = VertexAt(*square, {10, 0, 0});
  EXPECT_EQ(op.CheckVertexOnLyingEdges(square, bottom, end, &empty, {top}), E_FAIL);
  EXPECT_EQ(op.CheckVertexOnLyingEdges(square, bottom, end, &empty, {right}), S_OK);
  EXPECT_EQ(op.CheckVertexOnLyingEdges(nullptr, bottom, end, &empty, {top}), S_OK);

  // On a pentagon two cells after the edge and two before it differ: the side of the vertex decides.
  QRVBody* pentagon = SkinOnSurfaceOf(
      *factory, *support,
      *Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {15, 10, 0}, {5, 15, 0}, {-5, 10, 0}, {0, 0, 0}}));
  QRVLoop* loop = FacesOf(*pentagon)[0]->GetLoop(1);
  auto* first = static_cast<QRVEdge*>(loop->GetCell(1));
  QRVCell* twoAfter = loop->GetCell(3);
  QRVCell* twoBefore = loop->GetCell(4);
  struct Case {
    QRVVertex* vertex;
    QRVCell* refused;
    QRVCell* allowed;
  };
  const Case cases[] = {
      {VertexAt(*pentagon, {10, 0, 0}), twoAfter, twoBefore},  // the next edge touches it
      {VertexAt(*pentagon, {0, 0, 0}), twoBefore, twoAfter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(op.CheckVertexOnLyingEdges(pentagon, first, c.vertex, &empty, {c.refused}), E_FAIL);
    EXPECT_EQ(op.CheckVertexOnLyingEdges(pentagon, first, c.vertex, &empty, {c.allowed}), S_OK);
  }
}

// A face made from a closed loop on the surface of a skin 30 x 20: the face of 20 x 10 lies on that
// surface; the orders of laying the loop down no longer speak of the skin's face, and with the trace on
// each journal is dumped under its label before it joins the given one.
TEST_F(CutFaceLoops, AFaceIsMadeFromALoopOnTheSurfaceOfTheSurfaceBody) {
  QRVBody* skin = SkinOver(50, 80, 0, 20);
  QRVFace* skinFace = FacesOf(*skin)[0];
  QRVBody* loop = Polyline(*factory, {{55, 5, 0}, {75, 5, 0}, {75, 15, 0}, {55, 15, 0}, {55, 5, 0}});
  QRVKBWJournalList into(configuration.Get());
  std::ostringstream trace;
  QRVKBWOutput::SetOut(&trace);
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(true);
  QRVBody* face = nullptr;
  const HRESULT made = op.CreateFace(loop, skin, &into, face);
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(false);
  QRVKBWOutput::SetOut(nullptr);
  ASSERT_EQ(made, S_OK);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->GetCellCount(2), 1);
  EXPECT_EQ(FacesOf(*face)[0]->GetSurface(), skinFace->GetSurface());
  EXPECT_NEAR(Area(face), 200, 1e-6);
  QRVListPtrQRVGeometry images;
  into.FindLasts(skinFace, images);
  for (QRVGeometry* image : images) EXPECT_EQ(image, skinFace);
  const std::string text = trace.str();
  const size_t laid = text.find("\nJournal posage: \n"), closed = text.find("\nJournal CloseWire: \n");
  ASSERT_NE(laid, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_LT(laid, closed);

  EXPECT_EQ(op.CreateFace(nullptr, skin, &into, face), E_FAIL);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(op.CreateFace(loop, nullptr, &into, face), E_FAIL);
}

// With the trace on, a face rebuilt with a new loop dumps the journals of its new face, then the cutting
// journal once its orders are written.
TEST_F(CutFaceLoops, ARebuiltFaceDumpsTheCuttingJournalAfterTheJournalsOfItsNewFace) {
  QRVBody* skin = SkinOver(50, 80, 0, 20);
  QRVFace* face = FacesOf(*skin)[0];
  QRVEdge* right = EdgeBetween(*skin, {80, 0, 0}, {80, 20, 0});
  QRVListPtrQRVCell kept;
  QRVRawCollint orientations;
  QRVLoop* loop = face->GetLoop(1);
  for (int k = 1; k <= loop->GetCellCount(); ++k) {
    short sign = 1;
    QRVCell* edge = loop->GetCell(k, &sign);
    if (edge == right) continue;
    kept.Append(edge);
    orientations.Append(sign);
  }
  QRVBody* notch = Polyline(*factory, {{80, 0, 0}, {75, 10, 0}, {80, 20, 0}});
  QRVKBWJournalList cutting(configuration.Get());
  std::ostringstream trace;
  QRVKBWOutput::SetOut(&trace);
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(true);
  QRVBody* result = nullptr;
  const HRESULT code =
      op.ReplaceFaceLoop(&cutting, skin, face, notch, 1, {right}, kept, orientations, {}, {}, result);
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(false);
  QRVKBWOutput::SetOut(nullptr);
  ASSERT_EQ(code, S_OK);
  const std::string text = trace.str();
  const size_t laid = text.find("\nJournal posage: \n"), closed = text.find("\nJournal CloseWire: \n"),
               global = text.find("\nGlobal Journal \n");
  ASSERT_NE(global, std::string::npos);
  EXPECT_LT(laid, closed);
  EXPECT_LT(closed, global);
}

TEST_F(CutFaceLoops, TheAssembleSwitchIsReadOncePerProcess) {
  setenv("SmCuttingShapeAssemble", "0", 1);
  EXPECT_EQ(op.IsAssembleShape(), 1);  // defined, whatever its value
  unsetenv("SmCuttingShapeAssemble");
  EXPECT_EQ(op.IsAssembleShape(), 1);
}

}  // namespace
