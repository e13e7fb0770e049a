// The edge of one view that stands for an edge of the other, on the bracket: a wall 100 x 50 x 2 with a
// flange of leg 30 bent up on its edge x = 100 (R 4, t 2). The leg ends at z = 36 in the folded part
// and at x = 137.541440 in the flat pattern, so its two free thickness edges are found again far from
// where they were: the map between the views is not the identity there.
#include <gtest/gtest.h>

#include <memory>

#include "QRVEdge.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmCornerSlaveTransfoTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"
#include "StockParts.h"

namespace {

constexpr double FlatLength = 137.541440;
constexpr double Close = 1e-5;

class SlaveEdge : public BracketSuite {
 protected:
  // The edge of the body from one point to the other, either way round.
  static QRVEdge* EdgeFromTo(QRVBody* body, const QRVMathPoint& a, const QRVMathPoint& b) {
    for (QRVCell* cell : body->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if ((start.DistanceTo(a) < Close && end.DistanceTo(b) < Close) ||
          (start.DistanceTo(b) < Close && end.DistanceTo(a) < Close))
        return edge;
    }
    return nullptr;
  }

  // A tool searching from the source view's input into the target view's, built in the target view.
  struct Search {
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVTopData topData{configuration.Get(), nullptr};
    QRVSmCornerSlaveTransfoTools tools;
    Search(const char* from, const char* to) {
      const QRVISpecObject_var flange = Bracket().Last();
      tools.SetTopData(&topData);
      tools.SetView(to == std::string(QRVFoldedView) ? 2 : 1);
      tools.SetFeature(flange);
      tools.SetSourceInput(QRVStorage(flange.Get(), from, "result"));
      tools.SetTargetInput(QRVStorage(flange.Get(), to, "result"));
    }
  };

  // The folded and flat pictures of the leg's free thickness edge at y: its inner point (on the top
  // skin) first.
  struct FreeEnd {
    double y;
    QRVMathPoint folded[2] = {{104, y, 36}, {106, y, 36}};
    QRVMathPoint flat[2] = {{FlatLength, y, 2}, {FlatLength, y, 0}};
  };
};

TEST_F(SlaveEdge, EachFreeThicknessEdgeOfTheLegIsFoundInTheFlatPatternAndBack) {
  for (const double y : {0.0, 50.0}) {
    SCOPED_TRACE(y);
    const FreeEnd end{y};
    QRVEdge* folded = EdgeFromTo(Bracket().Folded(), end.folded[0], end.folded[1]);
    QRVEdge* flat = EdgeFromTo(Bracket().Flat(), end.flat[0], end.flat[1]);
    ASSERT_TRUE(folded && flat);

    Search down(QRVFoldedView, QRVFlatView);
    down.tools.SetEdge(folded);
    QRVEdge_var found;
    EXPECT_EQ(down.tools.ComputeSlaveEdge(found), S_OK);
    EXPECT_EQ(found.Get(), flat);

    Search up(QRVFlatView, QRVFoldedView);
    up.tools.SetEdge(flat);
    EXPECT_EQ(up.tools.ComputeSlaveEdge(found), S_OK);
    EXPECT_EQ(found.Get(), folded);
  }
}

TEST_F(SlaveEdge, SeveralEdgesGiveTheirCounterpartsTogether) {
  const FreeEnd near{0}, far{50};
  QRVListPtrQRVEdge folded, flat;
  for (const FreeEnd* end : {&near, &far}) {
    folded.Append(EdgeFromTo(Bracket().Folded(), end->folded[0], end->folded[1]));
    flat.Append(EdgeFromTo(Bracket().Flat(), end->flat[0], end->flat[1]));
  }
  ASSERT_FALSE(folded.Contains(nullptr) || flat.Contains(nullptr));

  Search search(QRVFoldedView, QRVFlatView);
  search.tools.SetEdges(folded);
  QRVListPtrQRVEdge found;
  EXPECT_EQ(search.tools.ComputeSlaveEdges(found), S_OK);
  EXPECT_EQ(found.Size(), 2);
  EXPECT_TRUE(found.Contains(flat[1]) && found.Contains(flat[2]));

  // One edge in the list is decided as one edge is.
  QRVListPtrQRVEdge one;
  one.Append(folded[2]);
  search.tools.SetEdges(one);
  EXPECT_EQ(search.tools.ComputeSlaveEdges(found), S_OK);
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], flat[2]);
}

// An edge that is not in the source body bounds no face there, and nothing stands for it.
TEST_F(SlaveEdge, AnEdgeOfTheOtherViewHasNoCounterpart) {
  const FreeEnd end{0};
  QRVEdge* flat = EdgeFromTo(Bracket().Flat(), end.flat[0], end.flat[1]);
  ASSERT_TRUE(flat);
  Search search(QRVFoldedView, QRVFlatView);
  search.tools.SetEdge(flat);
  QRVEdge_var found;
  EXPECT_EQ(search.tools.ComputeSlaveEdge(found), E_FAIL);
  EXPECT_FALSE(found);

  QRVListPtrQRVEdge edges;
  edges.Append(flat);
  edges.Append(flat);
  search.tools.SetEdges(edges);
  QRVListPtrQRVEdge many;
  EXPECT_EQ(search.tools.ComputeSlaveEdges(many), E_FAIL);
  EXPECT_TRUE(many.IsEmpty());
}

}  // namespace

namespace {

// Where the faces' counterparts share several edges, the edge's end points are carried across the bend
// and the candidate under them is kept.
class Deciding : public QRVSmCornerSlaveTransfoTools {
 public:
  HRESULT Decide(QRVEdge* edge, const QRVListPtrQRVEdge& candidates, QRVEdge_var& answer) {
    SetEdge(edge);
    Candidates() = candidates;
    return DecideByEndVertices(answer);
  }
};

TEST_F(SlaveEdge, AmongSeveralCandidatesTheCarriedEndPointsDecide) {
  const FreeEnd near{0}, far{50};
  QRVEdge* folded[] = {EdgeFromTo(Bracket().Folded(), near.folded[0], near.folded[1]),
                       EdgeFromTo(Bracket().Folded(), far.folded[0], far.folded[1])};
  QRVEdge* flat[] = {EdgeFromTo(Bracket().Flat(), near.flat[0], near.flat[1]),
                     EdgeFromTo(Bracket().Flat(), far.flat[0], far.flat[1])};
  ASSERT_TRUE(folded[0] && folded[1] && flat[0] && flat[1]);
  const QRVISpecObject_var flange = Bracket().Last();
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "folded to flat" : "flat to folded");
    QRVEdge** from = down ? folded : flat;
    QRVEdge** to = down ? flat : folded;
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVTopData topData(configuration.Get(), nullptr);
    Deciding tools;
    tools.SetTopData(&topData);
    tools.SetView(down ? 1 : 2);
    tools.SetFeature(flange);
    tools.SetSourceInput(QRVStorage(flange.Get(), down ? QRVFoldedView : QRVFlatView, "result"));
    tools.SetTargetInput(QRVStorage(flange.Get(), down ? QRVFlatView : QRVFoldedView, "result"));

    for (int end = 0; end < 2; ++end) {
      QRVListPtrQRVEdge both;
      both.Append(to[1 - end]);
      both.Append(to[end]);
      QRVEdge_var answer;
      EXPECT_EQ(tools.Decide(from[end], both, answer), S_OK);
      EXPECT_EQ(answer.Get(), to[end]);
    }
    // Candidates away from the carried points decide nothing.
    QRVListPtrQRVEdge wrong;
    wrong.Append(to[1]);
    QRVEdge_var answer;
    EXPECT_EQ(tools.Decide(from[0], wrong, answer), E_FAIL);
    EXPECT_FALSE(answer);
  }
}

}  // namespace
