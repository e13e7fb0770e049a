// The maps of the local unfolding on the folded corner: the wall stays, a bend is unrolled by its own
// map from where the wall's map leaves it, and the leg beyond moves by the bend's exit motion, so that
// the corner lies flat in the wall's plane with the flat lengths of the K-factor model; and the relief
// laid back on the folded part keeps lines along the bend and arcs about its axis.
#include <cmath>
#include <memory>

#include "QRVCircleCornerReliefAccess.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmSquareCornerReliefOperator.h"
#include "ReliefCorner.h"
#include "SheetFixtures.h"

using namespace relief;

namespace {

QRVMathPoint Unfolded(QRVIMapTransformation* map, const QRVMathPoint& folded) {
  const QRVIMapAnalytic_var analytic = map;
  EXPECT_TRUE(analytic);
  return analytic ? analytic->TransformPoint(folded, FoldToUnfold) : folded;
}

}  // namespace

TEST_F(ReliefCorner, TheBendAndTheLegBeyondItUnfoldIntoTheWallsPlaneFromTheWallsMap) {
  Context context;
  QRVBody* sheet = Part().Folded();
  const double round = 6 / std::sqrt(2.0);
  QRVFace* wall = Part().FaceAt(QRVFoldedView, {50, 30, 0});
  QRVFace* bend = Part().FaceAt(QRVFoldedView, {100 + round, 30, 6 - round});
  QRVFace* leg = Part().FaceAt(QRVFoldedView, {106, 30, 16});
  ASSERT_TRUE(wall && bend && leg);
  QRVCircleCornerReliefAccess unfolding(sheet->GetFactory(), context.topData, sheet, {bend}, {kt / t}, t);
  EXPECT_EQ(QRVCircleCornerReliefAccess::GetSurfaceKind(wall->GetSurface()), 1);
  EXPECT_EQ(QRVCircleCornerReliefAccess::GetSurfaceKind(bend->GetSurface()), 2);
  EXPECT_EQ(QRVCircleCornerReliefAccess::GetSurfaceKind(nullptr), -1);
  EXPECT_EQ(unfolding.GetBendingKFactor(bend), kt / t);
  EXPECT_EQ(unfolding.GetBendingKFactor(leg), 0.5) << "a face that is no bending cell";

  QRVIMapTransformation* wallMap = nullptr;
  ASSERT_EQ(unfolding.ComputeFaceTransformation(bend, nullptr, nullptr, wall, wallMap), S_OK);
  QRVIMapTransformation* bendMap = nullptr;
  ASSERT_EQ(unfolding.ComputeFaceTransformation(wall, wallMap, nullptr, bend, bendMap), S_OK);
  QRVIMapTransformation* legMap = nullptr;
  ASSERT_EQ(unfolding.ComputeFaceTransformation(bend, bendMap, nullptr, leg, legMap), S_OK);
  ASSERT_TRUE(wallMap && bendMap && legMap);
  EXPECT_TRUE(bendMap->IsKindOf(QRVMapCylindricType));
  EXPECT_TRUE(legMap->IsKindOf(QRVMapRigidType));

  // The outer skin unrolls along +x from the tangent line x = 100: (R + K t) pi / 2 over the bend.
  const double zone = (4 + kt) * pi / 2;
  EXPECT_LT(Unfolded(wallMap, {50, 30, 0}).DistanceTo({50, 30, 0}), 1e-9);
  EXPECT_LT(Unfolded(bendMap, {100 + round, 30, 6 - round}).DistanceTo({100 + zone / 2, 30, 0}), 1e-6);
  EXPECT_LT(Unfolded(legMap, {106, 30, 16}).DistanceTo({100 + zone + 10, 30, 0}), 1e-6);
  for (QRVIMapTransformation* map : {wallMap, bendMap, legMap}) map->Release();
}

TEST_F(ReliefCorner, AFoldedSquareKeepsLinesAlongTheBendsAndArcsAboutTheirAxesAndAFlatCircleItsCircle) {
  Context context;
  QRVBody* sheet = Part().Folded();
  QRVSmSquareCornerReliefOperator square(sheet->GetFactory(), context.topData, sheet,
                                         BendFaces(Part(), FoldToUnfold), KFactors(), 12, t, FoldToUnfold);
  ASSERT_EQ(square.Run(), 1);
  int lines = 0, arcs = 0, others = 0;
  for (QRVCell* cell : square.GetResult()->GetAllCells(1)) {
    const QRVCurve* curve = static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve();
    if (curve->IsATypeOf(QRVTypeCode::Line))
      ++lines;
    else if (curve->IsATypeOf(QRVTypeCode::Circle))
      ++arcs;
    else
      ++others;
  }
  EXPECT_EQ(others, 0);
  EXPECT_EQ(arcs, 2) << "one side across each bend";
  EXPECT_GT(lines, 0);

  // Flat, a circle stays a circle wherever it lies.
  QRVSmCircleCornerReliefOperator circle(Part().Flat()->GetFactory(), context.topData, Part().Flat(),
                                         BendFaces(Part(), UnfoldToFold), KFactors(), 6, t, UnfoldToFold);
  ASSERT_EQ(circle.Run(), 1);
  for (QRVCell* cell : circle.GetResult()->GetAllCells(1))
    EXPECT_TRUE(static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle));
}

// A bend of null radius, given by its inner edge: the far wall turns about the edge by the angle between
// the two walls' oriented normals, θ, and lies flat beyond the edge, K t θ further out. Away from a right
// angle θ is not π − θ.
TEST(SharpCornerUnfolding, TheFarWallTurnsAboutTheEdgeByTheAngleOfTheNormalsAndMovesOnByKtTheta) {
  for (const double angle : {pi / 2, pi / 3, 2 * pi / 3}) {
    QRVGeoFactory factory;
    const ::Sheet sheet = MakeSheet(
        factory, {.first = 40, .width = 50, .thickness = t, .angle = angle, .radius = 0, .second = 30});
    QRVFace* wall = sheet.topFaces[0];
    QRVFace* far = sheet.topFaces[2];
    ASSERT_TRUE(wall && far && !sheet.topFaces[1]);
    const QRVList<QRVCell*> common = QRVCell::GetCommonCells(wall, far, 1);
    ASSERT_EQ(common.Size(), 1);
    QRVCell* edge = common[1];
    const double k = 0.4;
    Context context;
    QRVCircleCornerReliefAccess unfolding(&factory, context.topData, sheet.solid, {edge}, {k}, t);
    QRVIMapTransformation* wallMap = nullptr;
    ASSERT_EQ(unfolding.ComputeFaceTransformation(edge, nullptr, nullptr, wall, wallMap), S_OK);
    QRVIMapTransformation* farMap = nullptr;
    ASSERT_EQ(unfolding.ComputeFaceTransformation(wall, wallMap, edge, far, farMap), S_OK);
    ASSERT_TRUE(farMap);
    const QRVMathPoint edgePoint = edge->GetOwnPoint();
    const QRVMathPoint farPoint = far->GetOwnPoint();
    const QRVMathPoint flat = Unfolded(farMap, farPoint);
    // Flat, the far wall continues the fixed wall's plane on the other side of the edge.
    EXPECT_NEAR(flat.GetZ(), edgePoint.GetZ(), 1e-9) << angle;
    EXPECT_NEAR(flat.GetY(), farPoint.GetY(), 1e-9) << angle;
    EXPECT_NEAR(edgePoint.GetX() - flat.GetX(),
                farPoint.DistanceTo({edgePoint.GetX(), farPoint.GetY(), edgePoint.GetZ()}) + k * t * angle,
                1e-9)
        << angle;
    wallMap->Release();
    farMap->Release();
  }
}
