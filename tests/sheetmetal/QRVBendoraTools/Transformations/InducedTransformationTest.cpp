// The rigid motion that the bracket's map induces on cells of its flat leg. The bracket is a wall
// 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, t = 2, R = 4, K = 0.400515: its bend is
// 7.541440 long flat, so the flat leg starts at x = 107.541440 and its outer skin z = 0 folds onto the
// plane x = 106, a flat point (x, y, 0) going to (106, y, 6 + x - 107.541440).
#include <gtest/gtest.h>

#include <memory>

#include "QRVEdge.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmComputeInduceAnalyticTransformation.h"
#include "QRVTopMakers.h"
#include "StockParts.h"

namespace {

constexpr double FlatBend = 7.541440;
constexpr double LegStart = 100 + FlatBend;
constexpr double LegEnd = LegStart + 30;

// Where the folding takes a point of the flat leg.
QRVMathPoint Folded(const QRVMathPoint& flat) {
  return {106 - flat.GetZ(), flat.GetY(), 6 + flat.GetX() - LegStart};
}

class InducedTransformation : public BracketSuite {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVISpecObject_var context = Bracket().Last();

  static QRVFace* FlatLeg() { return Bracket().FaceAt(QRVFlatView, {LegStart + 15, 25, 0}); }
  // The map of the leg, which carries its flat cells to the folded view.
  static QRVIMapTransformation* LegMap() {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(Bracket().Folded()->GetFactory())
        ->GetMapObjects(Bracket().FaceAt(QRVFoldedView, {106, 25, 21}), maps);
    return maps.IsEmpty() ? nullptr : maps[1];
  }
  std::unique_ptr<QRVSmComputeInduceAnalyticTransformation> Made(const QRVListPtrQRVCell& cells,
                                                                 QRVBody* target) {
    std::unique_ptr<QRVSmComputeInduceAnalyticTransformation> induce(
        QRVSmCreateComputeInduceAnalyticTransformation(&topData, cells, LegMap()));
    induce->SetContext(context);
    induce->SetContainerOfSuportingCell(Bracket().Flat());
    induce->SetTargetOfPoseSur(target);
    induce->SetApplyMode(UnfoldToFold);
    return induce;
  }
  // The edge of the flat leg's outer skin at its free end.
  static QRVEdge* FreeEdge() {
    for (QRVCell* cell : FlatLeg()->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (std::abs(edge->GetVertex(QRVEdge::Start)->GetMathPoint().GetX() - LegEnd) < 1e-4 &&
          std::abs(edge->GetVertex(QRVEdge::End)->GetMathPoint().GetX() - LegEnd) < 1e-4)
        return edge;
    }
    return nullptr;
  }
  static void ExpectFolding(const QRVMathTransformation& motion) {
    for (const QRVMathPoint& flat : {QRVMathPoint(LegStart + 15, 25, 0), QRVMathPoint(LegStart, 0, 0),
                                     QRVMathPoint(LegEnd, 50, 0), QRVMathPoint(LegStart + 3, 10, 2)}) {
      const QRVMathPoint moved = motion * flat, expected = Folded(flat);
      EXPECT_NEAR(moved.DistanceTo(expected), 0, 1e-5)
          << "(" << flat.GetX() << ", " << flat.GetY() << ", " << flat.GetZ() << ") went to (" << moved.GetX()
          << ", " << moved.GetY() << ", " << moved.GetZ() << ")";
    }
    const QRVMathVector up = motion * QRVMathVector(0, 0, 1);
    EXPECT_NEAR((up - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-6);
  }
};

TEST_F(InducedTransformation, TheBendsMapInducesOnTheFlatLegTheMotionThatFoldsIt) {
  ASSERT_TRUE(FlatLeg());
  ASSERT_TRUE(LegMap());
  EXPECT_NEAR(Folded({LegStart + 15, 25, 0}).DistanceTo({106, 25, 21}), 0, 1e-9);
  auto induce = Made({FlatLeg()}, Bracket().Folded());
  std::unique_ptr<QRVMathTransformation> before(induce->GetInduceMathTransfo());
  EXPECT_TRUE(before->IsIdentity());
  ASSERT_EQ(induce->Run(), 0);
  std::unique_ptr<QRVMathTransformation> motion(induce->GetInduceMathTransfo());
  std::unique_ptr<QRVMathTransformation> again(induce->GetInduceMathTransfo());
  EXPECT_NE(motion.get(), again.get());
  ExpectFolding(*motion);
  // The image frame is the origin frame moved.
  const QRVMathAxis origin = induce->GetOriginMathAxis(), image = induce->GetImageOriginMathAxis();
  EXPECT_NEAR((*motion * origin.GetOrigin()).DistanceTo(image.GetOrigin()), 0, 1e-6);
}

// Two vertices only: the normals of the faces the first vertex and its image lie on give the third
// direction, and both faces are needed.
TEST_F(InducedTransformation, AnEdgeFoldsThroughTheNormalsOfItsFacesAndFailsWithoutTheImagesFace) {
  QRVEdge* edge = FreeEdge();
  ASSERT_TRUE(edge);
  auto induce = Made({edge}, Bracket().Folded());
  ASSERT_EQ(induce->Run(), 0);
  std::unique_ptr<QRVMathTransformation> motion(induce->GetInduceMathTransfo());
  ExpectFolding(*motion);

  // The same with the features' results given, each with the faces that cover its lay-down.
  auto onResults = Made({edge}, Bracket().Folded());
  QRVBody_var flat(Bracket().Flat()), folded(Bracket().Folded());
  QRVListPtrQRVFace flatFaces{FlatLeg()}, foldedFaces{Bracket().FaceAt(QRVFoldedView, {106, 25, 21})};
  onResults->SetBodyResultINMasterFeature(flat, flatFaces);
  onResults->SetBodyResultINSlaveFeature(folded, foldedFaces);
  ASSERT_EQ(onResults->Run(), 0);
  std::unique_ptr<QRVMathTransformation> again(onResults->GetInduceMathTransfo());
  ExpectFolding(*again);

  // The images lie nowhere on the flat body: no face carries the first image.
  auto lost = Made({edge}, Bracket().Flat());
  EXPECT_EQ(lost->Run(), E_FAIL);
  std::unique_ptr<QRVMathTransformation> kept(lost->GetInduceMathTransfo());
  EXPECT_TRUE(kept->IsIdentity());
}

TEST_F(InducedTransformation, MissingInputsFailAndAVertexGivenTwiceCountsOnce) {
  QRVEdge* edge = FreeEdge();
  ASSERT_TRUE(edge);
  // Without a context, a target, a map or cells.
  auto noContext = std::unique_ptr<QRVSmComputeInduceAnalyticTransformation>(
      QRVSmCreateComputeInduceAnalyticTransformation(&topData, {FlatLeg()}, LegMap()));
  noContext->SetTargetOfPoseSur(Bracket().Folded());
  EXPECT_EQ(noContext->Run(), E_FAIL);
  EXPECT_EQ(Made({FlatLeg()}, nullptr)->Run(), E_FAIL);
  EXPECT_EQ(Made({}, Bracket().Folded())->Run(), E_FAIL);
  auto noMap = std::unique_ptr<QRVSmComputeInduceAnalyticTransformation>(
      QRVSmCreateComputeInduceAnalyticTransformation(&topData, {FlatLeg()}, nullptr));
  noMap->SetContext(context);
  noMap->SetTargetOfPoseSur(Bracket().Folded());
  EXPECT_EQ(noMap->Run(), E_FAIL);
  // Two vertices without a container to find their face in.
  auto noContainer = Made({edge}, Bracket().Folded());
  noContainer->SetContainerOfSuportingCell(nullptr);
  EXPECT_EQ(noContainer->Run(), E_FAIL);
  // The edge given with its own vertices still has two: the same vertices counted once.
  QRVListPtrQRVCell twice{edge, edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)};
  auto repeated = Made(twice, Bracket().Folded());
  ASSERT_EQ(repeated->Run(), 0);
  std::unique_ptr<QRVMathTransformation> motion(repeated->GetInduceMathTransfo());
  ExpectFolding(*motion);
}

}  // namespace

namespace {

class InducedOnPoints : public InducedTransformation {
 protected:
  static QRVCell* PointAt(const QRVMathPoint& point) {
    QRVTopData none(nullptr, nullptr);
    const std::unique_ptr<QRVVertexOperator> maker(
        QRVCreateTopVertex(Bracket().Flat()->GetFactory(), &none, point));
    maker->Run();
    return maker->GetResult()->GetAllCells(0)[1];
  }
};

// Three points of the flat leg on one line give no frame; a fourth off the line does, and is taken as the
// third point.
TEST_F(InducedOnPoints, PointsOnOneLineFailUntilOneOffTheLineIsGiven) {
  QRVListPtrQRVCell points{PointAt({LegStart + 2, 10, 0}), PointAt({LegStart + 12, 10, 0}),
                           PointAt({LegStart + 22, 10, 0})};
  EXPECT_EQ(Made(points, Bracket().Folded())->Run(), E_FAIL);
  points.Append(PointAt({LegStart + 12, 40, 0}));
  auto induce = Made(points, Bracket().Folded());
  ASSERT_EQ(induce->Run(), 0);
  std::unique_ptr<QRVMathTransformation> motion(induce->GetInduceMathTransfo());
  ExpectFolding(*motion);
  EXPECT_NEAR(induce->GetOriginMathAxis().GetOrigin().DistanceTo({LegStart + 2, 10, 0}), 0, 1e-9);
}

// A map that moves nothing induces the identity.
TEST_F(InducedOnPoints, AMapThatMovesNothingInducesTheIdentity) {
  QRVIMapFactory_var maps = QRVCreateMapContainer(Bracket().Flat()->GetFactory(), configuration.Get());
  QRVIMapTransformation_var still = maps->CreateMapTransformation(2);
  still->SetPlacement(QRVMathTransformation());
  std::unique_ptr<QRVSmComputeInduceAnalyticTransformation> induce(
      QRVSmCreateComputeInduceAnalyticTransformation(&topData, {FlatLeg()}, still.Get()));
  induce->SetContext(context);
  induce->SetContainerOfSuportingCell(Bracket().Flat());
  induce->SetTargetOfPoseSur(Bracket().Flat());
  ASSERT_EQ(induce->Run(), 0);
  std::unique_ptr<QRVMathTransformation> motion(induce->GetInduceMathTransfo());
  EXPECT_TRUE(motion->IsIdentity(1e-9));
}

}  // namespace
