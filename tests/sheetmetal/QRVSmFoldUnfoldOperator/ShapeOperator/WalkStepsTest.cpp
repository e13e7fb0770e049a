// The steps of the shape operator's walk and assembly on the bracket (wall 100 x 50 x 2, flange of leg 30
// on x = 100, R = 4, K = 0.4), on its bottom skin: how the neighbours of a face are sorted, and how the
// cutting edges are made, each going to the removed faces' edges with the mode of the record that gave it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "ShapeOperatorFixture.h"

namespace {

using namespace shape_test;

class Exposed : public QRVSmFoldUnfoldShapeOperator {
 public:
  using QRVSmFoldUnfoldShapeOperator::ClassifyNeighbourFaces;
  using QRVSmFoldUnfoldShapeOperator::ComputeOtherSideSupportFaces;
  using QRVSmFoldUnfoldShapeOperator::CreateReferencePlane;
  using QRVSmFoldUnfoldShapeOperator::OrderNeighbourFaces;
  using QRVSmFoldUnfoldShapeOperator::QRVSmFoldUnfoldShapeOperator;
  using QRVSmFoldUnfoldShapeOperator::ReportRemovedCells;
  using QRVSmFoldUnfoldShapeOperator::RewriteJournal;
};

class WalkSteps : public SheetRun<testing::Test> {
 protected:
  QRVFace *wall = nullptr, *bend = nullptr, *leg = nullptr;           // bottom skin
  QRVFace *topWall = nullptr, *topBend = nullptr, *topLeg = nullptr;  // top skin

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SheetRun::SetUp());
    ASSERT_NO_FATAL_FAILURE(AddFlange());
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    bend = part.FaceAt(QRVFoldedView, {100 + 6 * s, 25, 6 - 6 * c});
    leg = part.FaceAt(QRVFoldedView, {106, 25, 20});
    topWall = part.FaceAt(QRVFoldedView, {50, 25, 2});
    topBend = part.FaceAt(QRVFoldedView, {100 + 4 * s, 25, 6 - 4 * c});
    topLeg = part.FaceAt(QRVFoldedView, {104, 25, 20});
    ASSERT_TRUE(wall && bend && leg && topWall && topBend && topLeg);
  }
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVFace* reference, QRVFace* face, QRVFace* support1,
                                                   QRVFace* support2, QRVSmFaceType side) const {
    return BendRecord(configuration.Get(), side, reference, face, support1, support2);
  }
};

// A param face's own face is transformed even when it supports another param face; a face that supports
// one, or any plane, is a support face to walk through; the rest are other faces.
TEST_F(WalkSteps, NeighboursAreParamFacesSupportsOrOthers) {
  const auto bendRecord = Record(wall, bend, wall, leg, QRVSmBottomFace);
  // A record of the leg whose support is the bend itself.
  const auto beyond = Record(wall, leg, bend, topLeg, QRVSmBottomFace);
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
  QRVListPtrQRVSmFoldUnfoldParamFace remaining{bendRecord.get(), beyond.get()};
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  QRVListPtrQRVFace toTransform, supports, others;
  ASSERT_EQ(shape.ClassifyNeighbourFaces({bend, wall, leg, nullptr}, remaining, found, toTransform, supports,
                                         others),
            0);
  EXPECT_EQ(found, (QRVListPtrQRVSmFoldUnfoldParamFace{bendRecord.get(), beyond.get()}))
      << "the bend matches its record though it supports the leg's";
  EXPECT_EQ(toTransform, (QRVListPtrQRVFace{bend, leg}));
  EXPECT_EQ(supports, (QRVListPtrQRVFace{wall}));
  EXPECT_TRUE(others.IsEmpty());
  EXPECT_TRUE(remaining.IsEmpty()) << "matched records leave the remaining list";

  // With no param face left, a cylinder that supports nothing is an other face and a plane a support.
  ASSERT_EQ(shape.ClassifyNeighbourFaces({bend, leg}, remaining, found, toTransform, supports, others), 0);
  EXPECT_TRUE(found.IsEmpty());
  EXPECT_EQ(supports, (QRVListPtrQRVFace{leg}));
  EXPECT_EQ(others, (QRVListPtrQRVFace{bend}));
}

// The faces that touch the supports of the other skin's faces come last, each group in its order; without
// other-side faces nothing moves.
TEST_F(WalkSteps, NeighboursTouchingTheOtherSkinsSupportsComeLast) {
  const auto other = Record(topWall, topBend, topWall, topLeg, QRVSmTopFace);
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
  QRVListPtrQRVCell faces{bend, wall};
  ASSERT_EQ(shape.OrderNeighbourFaces(faces), 0);
  EXPECT_EQ(faces, (QRVListPtrQRVCell{bend, wall}));

  shape.SetOtherSideParamFaces({other.get()});
  ASSERT_EQ(shape.ComputeOtherSideSupportFaces(), 0);
  ASSERT_EQ(shape.OrderNeighbourFaces(faces), 0);
  EXPECT_EQ(faces, (QRVListPtrQRVCell{wall, bend})) << "the bend lies between the supports on this skin";
}

// Each cutting edge goes to the removed faces' edges with the mode of the record that gave it, not that
// of the last record; unequal edge data make no edge.
TEST_F(WalkSteps, EachCuttingEdgeKeepsTheRemoveModeOfItsRecord) {
  const auto record = Record(wall, bend, wall, leg, QRVSmBottomFace);
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1);
  QRVListPtrQRVSmCuttingEdge made;
  QRVRawCollint madeSides;
  shape.GetResultCuttingEdges(made, madeSides);
  ASSERT_EQ(made.Size(), 2);
  QRVListPtrQRVCell edges{made[1]->GetEdge(), made[2]->GetEdge()};
  // A face of the shell each edge cuts.
  QRVListPtrQRVCell supports{made[1]->GetShell()->GetCell(1), made[2]->GetShell()->GetCell(1)};
  for (QRVSmCuttingEdge* edge : made) delete edge;

  QRVListPtrQRVSmCuttingEdge cutting;
  QRVRawCollint sides;
  QRVListPtrQRVSmCuttingEdge before;
  shape.GetRemoveCuttingEdges(before);
  for (QRVSmCuttingEdge* edge : before) delete edge;
  // The first edge from a remove-face record, the second from a plain one, the plain one last.
  ASSERT_EQ(shape.ReportRemovedCells(shape.GetSkinResultBody(), false, edges, {1, -1}, {0, 3}, supports,
                                     {1, 0}, cutting, sides),
            0);
  ASSERT_EQ(cutting.Size(), 2);
  EXPECT_EQ(cutting[1]->GetSide(), 1);
  EXPECT_EQ(cutting[2]->GetSide(), -1);
  EXPECT_EQ(sides, (QRVRawCollint{0, 3}));
  QRVListPtrQRVSmCuttingEdge removed;
  shape.GetRemoveCuttingEdges(removed);
  ASSERT_EQ(removed.Size() - before.Size(), 1);
  EXPECT_EQ(removed[removed.Size()]->GetEdge(), edges[1]);
  for (QRVSmCuttingEdge* edge : removed) delete edge;

  EXPECT_LT(shape.ReportRemovedCells(shape.GetSkinResultBody(), true, edges, {1}, {0, 3}, supports, {1, 0},
                                     cutting, sides),
            0);
  EXPECT_EQ(cutting.Size(), 2) << "left as they were";
  for (QRVSmCuttingEdge* edge : cutting) delete edge;
}

// The faces of replaced lumps are reported from the faces that replace them: a chain x -> y -> z that enters
// the replaced faces {y, z} and leaves them into g becomes x -> g twice; the order that leaves into g goes;
// a deletion keeps only replaced faces; other orders are copied. Nothing enters: nothing is written.
TEST_F(WalkSteps, TheShapeJournalReportsReplacedFacesFromTheirReplacements) {
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
  QRVFace *x = leg, *y = wall, *z = topWall, *g = bend, *w = topLeg, *u = topBend;
  auto name = [&](const QRVGeometry* cell) -> std::string {
    const std::pair<QRVFace*, const char*> names[] = {{x, "x"}, {y, "y"}, {z, "z"}, {g, "g"}, {u, "u"}};
    for (const auto& [face, text] : names)
      if (face == cell) return text;
    return cell == w ? "w" : "?";
  };
  auto orders = [&](const QRVKBWJournalList& list) {
    std::string text;
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      const QRVKBWJournalItem* item = entry->CastToReportItem();
      if (!item) continue;
      text += text.empty() ? "" : " ";
      if (item->GetType() == QRVKBWJournal::Deletion) {
        text += "-";
        for (QRVGeometry* cell : item->GetDeletedObjects()) text += name(cell);
        continue;
      }
      for (QRVGeometry* cell : item->GetFirstObjs()) text += name(cell);
      text += ">";
      for (QRVGeometry* cell : item->GetLastObjs()) text += name(cell);
    }
    return text;
  };
  QRVKBWJournalList source(configuration.Get());
  source.Report(QRVKBWJournal::Modification, x, y);
  auto* nested = new QRVKBWJournalList(configuration.Get());
  nested->Report(QRVKBWJournal::Modification, y, z);
  source.InsertJournal(nested);
  source.Report(QRVKBWJournal::Modification, z, g);
  source.ReportDeletion(QRVListPtrQRVGeometry{y, w});
  source.Report(QRVKBWJournal::Modification, u, w);

  QRVKBWJournalList target(configuration.Get());
  ASSERT_EQ(shape.RewriteJournal(&source, {g}, {y, z}, {}, &target), 1);
  EXPECT_EQ(orders(target), "x>g x>g -y u>w");

  QRVKBWJournalList untouched(configuration.Get());
  EXPECT_EQ(shape.RewriteJournal(&source, {g}, {x}, {}, &untouched), 0) << "no order enters x";
  EXPECT_EQ(untouched.GetEntryCount(), 0);
  EXPECT_LT(shape.RewriteJournal(nullptr, {g}, {y, z}, {}, &untouched), 0);
  EXPECT_LT(shape.RewriteJournal(&source, {g}, {y, z}, {}, nullptr), 0);
}

// An edge between two replaced faces is reported from the edge between the faces that replace them: with
// the bottom wall and bend replaced by the top ones, their common edge becomes the top wall's and bend's.
TEST_F(WalkSteps, AnEdgeBetweenReplacedFacesComesFromTheEdgeBetweenTheirReplacements) {
  auto common = [](QRVFace* a, QRVFace* b) -> QRVCell* {
    const QRVListPtrQRVCell edges = b->GetAllCells(1);
    for (QRVCell* edge : a->GetAllCells(1))
      if (edges.Contains(edge)) return edge;
    return nullptr;
  };
  QRVCell* replacedEdge = common(wall, bend);
  QRVCell* replacingEdge = common(topWall, topBend);
  QRVCell* legEdge = common(bend, leg);
  ASSERT_TRUE(replacedEdge && replacingEdge && legEdge);
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
  QRVKBWJournalList source(configuration.Get());
  source.Report(QRVKBWJournal::Modification, topWall, wall);
  source.Report(QRVKBWJournal::Modification, topBend, bend);
  source.Report(QRVKBWJournal::Modification, replacedEdge, legEdge);
  source.Report(QRVKBWJournal::Modification, wall, leg);
  source.Report(QRVKBWJournal::Modification, bend, topLeg);

  QRVKBWJournalList target(configuration.Get());
  ASSERT_EQ(shape.RewriteJournal(&source, {leg, topLeg}, {wall, bend}, {replacedEdge}, &target), 1);
  QRVListPtrQRVGeometry firsts, lasts;
  int orders = 0;
  for (QRVKBWJournal* entry = target.Next(); entry; entry = target.Next(entry))
    if (const QRVKBWJournalItem* item = entry->CastToReportItem()) {
      ++orders;
      firsts.Append(item->GetFirstObjs());
      lasts.Append(item->GetLastObjs());
    }
  EXPECT_EQ(orders, 3) << "the orders leaving the replaced faces go";
  EXPECT_EQ(firsts, (QRVListPtrQRVGeometry{topWall, topBend, replacingEdge}));
  EXPECT_EQ(lasts, (QRVListPtrQRVGeometry{leg, topLeg, legEdge}));
}

// The reference plane is the infinite plane of the reference flat body's first planar face, turned round
// when that face is reversed in its shell; without a plane there is none.
TEST_F(WalkSteps, TheReferencePlaneFollowsTheOrientationOfItsFace) {
  for (const short orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    QRVBody* flat = nullptr;
    QRVSmBody maker(nullptr, configuration.Get());
    ASSERT_EQ(maker.CreateBody(part.Folded()->GetFactory(), {wall}, {orientation}, flat), S_OK);
    Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
    ASSERT_EQ(shape.CreateReferencePlane(flat), 0);
    QRVBody* plane = shape.GetReferencePlaneBody();
    ASSERT_TRUE(plane);
    ASSERT_EQ(plane->GetDomains().Size(), 1);
    short sign = 0;
    QRVCell* face = plane->GetDomains()[1]->GetCell(1, &sign);
    ASSERT_TRUE(face);
    EXPECT_EQ(sign, orientation) << "the plane body is turned round with its face";
    EXPECT_TRUE(static_cast<QRVFace*>(face)->IsPlanar());
    EXPECT_NEAR(face->GetOwnPoint().GetZ(), 0, 1e-9);
  }
  Exposed shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {}, {}, {});
  QRVBody* cylinder = nullptr;
  QRVSmBody maker(nullptr, configuration.Get());
  ASSERT_EQ(maker.CreateBody(part.Folded()->GetFactory(), {bend}, {1}, cylinder), S_OK);
  EXPECT_LT(shape.CreateReferencePlane(cylinder), 0);
  EXPECT_LT(shape.CreateReferencePlane(nullptr), 0);
  EXPECT_EQ(shape.GetReferencePlaneBody(), nullptr);
}

}  // namespace
