// The conical unfold-body operator on a cone made by hand: the outer or inner face of a conical bend of
// half apex angle 30 degrees turning 90 degrees, slant distances 40 to 100 from the apex at the origin
// with the axis +z, t = 2 and K = 0.4. The fixed wall is the plane tangent to the cone along its ruling in
// the plane y = 0, its flat face a square of z = 0, and the transfo edge that ruling with the wall's rigid
// map. The bend's map sweeps the sector theta sin(beta) = pi/4 about the neutral apex.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "QRVMapFactory.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmUnfoldBodyVariants.h"
#include "QRVTopMakers.h"

namespace {

using std::numbers::pi;

constexpr double halfAngle = pi / 6, t = 2, k = 0.4;

class Conical : public QRVSmConicalUnfoldBodyOperator {
 public:
  using QRVSmConicalUnfoldBodyOperator::QRVSmConicalUnfoldBodyOperator;
  using QRVSmUnfoldBodyOperator::CreateTransfo;
  using QRVSmUnfoldBodyOperator::GetTransformation;
};

class ConicalUnfoldBody : public testing::Test {
 protected:
  QRVBody* Skin(QRVSurface* surface, const QRVSurLimits& limits) {
    QRVTopData quiet(configuration, nullptr);
    const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory.Get(), &quiet, surface, &limits));
    skin->Run();
    return skin->GetResult();
  }
  static QRVFace* OnlyFace(QRVBody* body) {
    return body && body->GetCellCount(2) == 1 ? static_cast<QRVFace*>(body->GetAllCells(2)[1]) : nullptr;
  }
  // The ruling edge of the cone face in the plane y = 0.
  static QRVEdge* FixedRuling(QRVBody* cone) {
    for (QRVCell* cell : cone->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint a = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint b = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (std::abs(a.GetY()) < 1e-9 && std::abs(b.GetY()) < 1e-9 && a.DistanceTo(b) > 1) return edge;
    }
    return nullptr;
  }

  // The map that the operator makes when the fixed wall faces the axis (outer) or away from it (inner).
  QRVIMapConic_var Run(bool outer) {
    const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    QRVBody* cone = Skin(factory->CreateCone(axis, 0, pi / 2 - halfAngle, 0, pi / 2, 40, 100),
                         QRVSurLimits(0, pi / 2, 40, 100));
    const QRVMathVector ruling(std::sin(halfAngle), 0, std::cos(halfAngle));
    QRVBody* wall = Skin(factory->CreatePlane(QRVMathPlane({0, 0, 0}, ruling, {0, outer ? 1.0 : -1.0, 0})),
                         outer ? QRVSurLimits(40, 100, -50, 0) : QRVSurLimits(40, 100, 0, 50));
    QRVBody* flat = Skin(factory->CreatePlane(QRVMathPlane()), QRVSurLimits(0, 60, 0, 50));
    EXPECT_TRUE(OnlyFace(cone) && OnlyFace(wall) && OnlyFace(flat));
    QRVEdge* edge = FixedRuling(cone);
    EXPECT_TRUE(edge);
    if (!edge || !OnlyFace(wall) || !OnlyFace(flat)) return nullptr;

    QRVIMapTransformation_var rigid = maps->CreateMapTransformation("QRVMapRigid");
    QRVSmTransfoEdge onWall(edge, OnlyFace(flat), 1, nullptr, rigid, OnlyFace(flat)->GetPersistentTag());
    QRVTopData topData(configuration, nullptr);
    Conical op(factory.Get(), topData);
    op.SetBodies(cone, wall, flat);
    op.SetEdges({&onWall});
    op.SetFixFacesFD({OnlyFace(wall)});
    op.SetFixFacesFP({OnlyFace(flat)});
    op.SetThickness(t);
    op.SetKFactor(k);
    EXPECT_EQ(op.CreateTransfo(), S_OK);
    QRVIMapConic_var made(dynamic_cast<QRVIMapConic*>(op.GetTransformation()));
    return made;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
};

TEST_F(ConicalUnfoldBody, TheOuterFaceGivesTheSectorAboutTheApexMovedTowardsTheOpening) {
  const QRVIMapConic_var map = Run(true);
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetAngle(), pi / 2, 1e-9);
  EXPECT_NEAR(map->GetHalfAngle(), halfAngle, 1e-9);
  EXPECT_NEAR(map->GetSectorAngle(), pi / 4, 1e-9);
  // (1 - K) t / sin(beta) = 2.4 from the apex along the axis.
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.DistanceTo({0, 0, (1 - k) * t / std::sin(halfAngle)}), 0, 1e-9);
}

// A shape on the inner face, which the wall's skin shows by facing away from the axis, has the neutral apex
// K t / sin(beta) = 1.6 from its own apex against the opening.
TEST_F(ConicalUnfoldBody, TheInnerFaceTakesTheOtherSideOfTheNeutralFibre) {
  const QRVIMapConic_var map = Run(false);
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetSectorAngle(), pi / 4, 1e-9);
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.DistanceTo({0, 0, -k * t / std::sin(halfAngle)}), 0, 1e-9);
}

}  // namespace
