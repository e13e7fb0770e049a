// Bodies laid on a plate's skin by the lying-on operator: wires on their support faces only, a wall merged
// by its foot, the journal of a wire clipped at the border, and inputs it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVSmLyingOnOperator.h"
#include "QRVSmProject.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopDomains.h"
#include "QRVVolume.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Runs the lying-on operator on real geometry and checks what it lays, what it records and what it
// refuses. A test builds a body of wires or a wall, pairs each cell to lay with its support face
// by position in two lists, runs the operator, then reads the result and the lying edges. The
// operators get the fixture's topData, so the links from input cells to laid cells land in its
// journal, where the tests look them up after the run. Run() answers 1 when the cells are laid and
// 0 when the input is refused.
class LyingOnOperator : public SheetTest {
 protected:
  // The check on the domains is an EXPECT because an ASSERT returns without a value, which a
  // function returning a body can't do.
  QRVBody* SkinOf(const QRVListPtrQRVCell& faces) {
    QRVBody* skin = factory->CreateBody();
    EXPECT_EQ(QRVCreateTopCreateDomains(factory.Get(), skin, faces, nullptr, nullptr, &quiet), S_OK);
    return skin;
  }
  std::unique_ptr<QRVSmLyingOnOperator> Make(QRVBody* support, QRVBody* body,
                                             const QRVListPtrQRVCell& supports,
                                             const QRVListPtrQRVCell& cells) {
    return std::make_unique<QRVSmLyingOnOperator>(factory.Get(), topData, support, body, supports, cells);
  }
  // Keeps the order of the edges, since the operator pairs cells with supports by position.
  static QRVListPtrQRVCell Cells(const std::vector<QRVEdge*>& edges) {
    QRVListPtrQRVCell cells;
    for (QRVEdge* edge : edges) cells.Append(edge);
    return cells;
  }

  // The order of these members matters: C++ initialises them as declared, and the later ones use
  // the earlier. The journal needs the configuration, topData needs both, and topSkin is built
  // from a face found on the plate.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  // The skin holds the plate's own top face, not a copy, so carriers asked for on the skin can be
  // compared with top.
  QRVBody* topSkin = SkinOf({top});
};

TEST_F(LyingOnOperator, AWireLiesOnItsFaceAndItsImagesAreTheLyingEdges) {
  QRVBody* wire = Polyline(*factory, {{20, 10, 2}, {60, 10, 2}, {60, 30, 2}});
  const QRVListPtrQRVCell cells = Cells(EdgesOf(*wire));
  // The wire has two edges, so top is given twice, once for each.
  auto op = Make(topSkin, wire, {top, top}, cells);
  ASSERT_EQ(op->Run(), 1);
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  QRVListPtrQRVCell lying;
  ASSERT_EQ(op->GetLyingEdges(lying), S_OK);
  ASSERT_EQ(lying.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(result->Contains(lying[i]));
    EXPECT_EQ(lying[i]->GetCarriers(topSkin), QRVListPtrQRVCell{top});
    // The segments, 40 and 20 long, stay inside the 100 by 50 face, so nothing is clipped and the
    // lengths must survive.
    EXPECT_NEAR(static_cast<QRVEdge*>(lying[i])->GetLength(), static_cast<QRVEdge*>(cells[i])->GetLength(),
                1e-9);
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cells[i], images);
    EXPECT_TRUE(images.Locate(lying[i])) << "the journal leads from the cell to its lying edge";
  }
}

// Each wire is laid only where its own cells belong: the first, which crosses onto the second face, stops at
// the edge between them.
TEST_F(LyingOnOperator, WiresOfDifferentSupportsAreLaidOnTheirOwnFaces) {
  QRVBody* grid = Grid(2, 1, 10);
  QRVFace* left = FaceAt(*grid, {5, 5, 0});
  QRVFace* right = FaceAt(*grid, {15, 5, 0});
  QRVBody* crossing = Polyline(*factory, {{5, 5, 0}, {15, 5, 0}});
  QRVBody* inside = Polyline(*factory, {{12, 2, 0}, {18, 2, 0}});
  QRVBody* wires = factory->CreateBody();
  wires->AddDomain(*crossing->GetDomain(1));
  wires->AddDomain(*inside->GetDomain(1));
  // The crossing wire is paired with left and the inside one with right, and the lying edges come
  // back in that order.
  auto op = Make(grid, wires, {left, right}, Cells({EdgesOf(*crossing)[0], EdgesOf(*inside)[0]}));
  ASSERT_EQ(op->Run(), 1);
  QRVListPtrQRVCell lying;
  ASSERT_EQ(op->GetLyingEdges(lying), S_OK);
  ASSERT_EQ(lying.Size(), 2);
  // The wire runs from x = 5 to 15 and the faces meet at x = 10, which leaves 5 on the left face.
  EXPECT_NEAR(static_cast<QRVEdge*>(lying[1])->GetLength(), 5, 1e-9);
  EXPECT_EQ(lying[1]->GetCarriers(grid), QRVListPtrQRVCell{left});
  EXPECT_EQ(lying[2]->GetCarriers(grid), QRVListPtrQRVCell{right});
}

TEST_F(LyingOnOperator, AWallIsMergedByItsFoot) {
  QRVBody* wall = Run(QRVCreateTopPrism(factory.Get(), &quiet, Polyline(*factory, {{20, 10, 2}, {80, 10, 2}}),
                                        {0, 0, 1}, 0, 10));
  QRVEdge* foot = EdgeBetween(*wall, {20, 10, 2}, {80, 10, 2});
  // Only the foot is named as a cell to lay; the other edges of the wall stand off the skin.
  auto op = Make(topSkin, wall, {top}, {foot});
  ASSERT_EQ(op->Run(), 1);
  QRVListPtrQRVCell lying;
  ASSERT_EQ(op->GetLyingEdges(lying), S_OK);
  ASSERT_EQ(lying.Size(), 1);
  EXPECT_EQ(lying[1]->GetCarriers(topSkin), QRVListPtrQRVCell{top});
  // Dimension 2 counts faces: the wall comes through as its one face, not just as the foot.
  EXPECT_EQ(op->GetResult()->GetCellCount(2), 1);
}

// The lay-down clips the wire at the skin's border, and the new end comes from the input wire's far end.
TEST_F(LyingOnOperator, AClippedEndComesFromTheWiresOtherEnd) {
  QRVBody* wire = Polyline(*factory, {{50, 25, 2}, {120, 25, 2}});
  QRVVertex *start = nullptr, *end = nullptr;
  static_cast<QRVWire*>(wire->GetDomain(1))->GetExtremities(start, end);
  auto op = Make(topSkin, wire, {top}, Cells(EdgesOf(*wire)));
  ASSERT_EQ(op->Run(), 1);
  QRVListPtrQRVCell lying;
  ASSERT_EQ(op->GetLyingEdges(lying), S_OK);
  auto* laid = static_cast<QRVEdge*>(lying[1]);
  EXPECT_NEAR(laid->GetLength(), 50, 1e-9);
  // Which way the laid edge runs is not assumed: if its start is not at the border point (100, 25,
  // 2), the clipped vertex is its end.
  QRVVertex* clipped = laid->GetPointAt(QRVEdge::Start).DistanceTo({100, 25, 2}) < 1e-9
                           ? laid->GetVertex(QRVEdge::Start)
                           : laid->GetVertex(QRVEdge::End);
  QRVListPtrQRVGeometry origins;
  // FindFirsts goes back from a result cell to the input, the opposite way to FindLasts.
  journal.FindFirsts(clipped, origins);
  EXPECT_TRUE(origins.Locate(end)) << "the far end of the input";
}

// A circle of radius 5 above the plate comes down on the nearer top face, 10 pi long, and lies there whole.
TEST_F(LyingOnOperator, AProjectedCircleLiesOnTheTopFaceWhole) {
  QRVBody_var circle = Circle(*factory, {50, 25, 10}, {0, 0, 1}, 5, {1, 0, 0});
  QRVBody_var support = plate;
  std::unique_ptr<QRVSmProject> project(
      QRVSmCreateProject(factory.Get(), &topData, circle, support, nullptr));
  // The circle at z = 10 is 8 above the top face and 10 above the bottom one, so keeping the least
  // distance leaves only the image on top.
  project->KeepMinDistance(1);
  // The projection answers 0 here, unlike the lying-on operator, whose 0 is a refusal.
  ASSERT_EQ(project->Run(), 0);
  QRVBody* projected = project->GetResult();
  ASSERT_TRUE(projected);
  ASSERT_EQ(projected->GetDomainCount(), 1);

  const QRVListPtrQRVCell arcs = Cells(EdgesOf(*projected));
  QRVListPtrQRVCell supports;
  // The projected circle may be split into several arcs, so the supports are filled to match
  // however many there are.
  for (int i = 1; i <= arcs.Size(); ++i) supports.Append(top);
  auto op = Make(topSkin, projected, supports, arcs);
  ASSERT_EQ(op->Run(), 1);
  QRVListPtrQRVCell lying;
  ASSERT_EQ(op->GetLyingEdges(lying), S_OK);
  double length = 0;
  for (QRVCell* edge : lying) {
    EXPECT_EQ(edge->GetCarriers(topSkin), QRVListPtrQRVCell{top});
    EXPECT_NEAR(edge->GetOwnPoint().GetZ(), 2, 1e-12);
    length += static_cast<QRVEdge*>(edge)->GetLength();
  }
  EXPECT_NEAR(length, 31.416, 5e-4);
  EXPECT_NEAR(length, 10 * M_PI, 1e-9);
}

TEST_F(LyingOnOperator, ListsThatDoNotMatchOrASupportOutsideTheSkinFail) {
  QRVBody* wire = Polyline(*factory, {{20, 10, 2}, {60, 10, 2}});
  // The wire has one edge but two supports are given.
  auto unmatched = Make(topSkin, wire, {top, top}, Cells(EdgesOf(*wire)));
  EXPECT_EQ(unmatched->Run(), 0);
  QRVListPtrQRVCell lying;
  EXPECT_LT(unmatched->GetLyingEdges(lying), 0);
  EXPECT_TRUE(lying.IsEmpty());

  // A new topology whose lists do not pair lays nothing, not even the cells of the one before.
  auto replaced = Make(topSkin, wire, {top}, Cells(EdgesOf(*wire)));
  replaced->SetTopology(topSkin, wire, {top, top}, Cells(EdgesOf(*wire)));
  EXPECT_EQ(replaced->Run(), 0);
  EXPECT_FALSE(replaced->GetResult());

  // The lists pair up here, so the support alone is the reason for the refusal.
  auto elsewhere = Make(topSkin, wire, {FaceAt(*plate, {50, 25, 0})}, Cells(EdgesOf(*wire)));
  EXPECT_EQ(elsewhere->Run(), 0) << "the bottom face is in no domain of the top skin";
  EXPECT_FALSE(elsewhere->GetResult());
}

TEST_F(LyingOnOperator, AnUnknownFreezeModeIsDumpedAndRecordedAsSuch) {
  QRVBody* wire = Polyline(*factory, {{20, 10, 2}, {60, 10, 2}});
  auto op = Make(topSkin, wire, {top}, Cells(EdgesOf(*wire)));
  op->SetFreezeMode(static_cast<QRVBodyFreezeMode>(5));
  std::ostringstream text;
  QRVKBWOutput output(text);
  op->Dump(output);
  EXPECT_NE(text.str().find("Freeze Mode is unavailable\n"), std::string::npos) << text.str();

  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  // IsRecordable also fills in the version that WriteOperator needs, so it must come first.
  replay.Adopt(op->IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmLyingOnOperator", version, [&](QRVKBWStream& s) { op->WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const auto rebuilt = replay->ReadOperator<QRVSmLyingOnOperator>(reader);
  ASSERT_TRUE(rebuilt);
  // The unknown mode 5 does not survive the record: it is read back as 2, and the rebuilt operator
  // still runs.
  EXPECT_EQ(rebuilt->GetLyingFreezeMode(), 2);
  EXPECT_EQ(rebuilt->Run(), 1);
}

}  // namespace
