// The conical unfold-body operator on a conical bend made by hand, as a feature would make it: a sheet of
// t = 2 whose bend turns 90 degrees with a half apex angle of 30 degrees. The bottom skin is the outer cone,
// apex at the origin, axis +z, slant distances 40 to 100, and the fixed wall tangent to it along its ruling
// in the plane y = 0; the top skin is the same one thickness into the material: the inner cone, whose apex
// is t / sin 30 = 4 higher, and the wall's parallel plane. Each face is typed as its skin and linked to its
// face across the thickness. The wall's flat faces are the planes z = 0 and z = 2, typed and linked too,
// each carrying the wall's rigid map; the transfo edge is the shape's ruling on the fixed wall with that
// map. K = 0.4. The bend's map sweeps the sector theta sin(beta) = pi/4 about one neutral apex, 2.4 above
// the outer apex.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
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
  QRVFace* Face(QRVSurface* surface, const QRVSurLimits& limits) {
    QRVTopData quiet(configuration, nullptr);
    const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory.Get(), &quiet, surface, &limits));
    skin->Run();
    QRVBody* body = skin->GetResult();
    return body && body->GetCellCount(2) == 1 ? static_cast<QRVFace*>(body->GetAllCells(2)[1]) : nullptr;
  }
  // One body of the faces, each a shell of its own.
  QRVBody* BodyOf(std::initializer_list<QRVFace*> faces) {
    QRVBody* body = factory->CreateBody();
    for (QRVFace* face : faces) {
      QRVShell* shell = body->CreateShell();
      shell->AddCell(*face, 1);
      body->AddDomain(*shell);
    }
    return body;
  }
  QRVBody* BodyOf(QRVFace* face) { return BodyOf({face}); }
  // The ruling edge of the cone face in the plane y = 0.
  static QRVEdge* FixedRuling(QRVFace* cone) {
    for (QRVCell* cell : cone->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint a = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint b = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (std::abs(a.GetY()) < 1e-9 && std::abs(b.GetY()) < 1e-9 && a.DistanceTo(b) > 1) return edge;
    }
    return nullptr;
  }

  void SetUp() override {
    const QRVMathVector ruling(std::sin(halfAngle), 0, std::cos(halfAngle));
    // Into the material from the outer cone's ruling: towards the axis and up.
    const QRVMathVector inwards(-std::cos(halfAngle), 0, std::sin(halfAngle));
    const double shorter = t / std::tan(halfAngle);
    outerCone = Face(factory->CreateCone(QRVMathAxis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0,
                                         pi / 2 - halfAngle, 0, pi / 2, 40, 100),
                     QRVSurLimits(0, pi / 2, 40, 100));
    innerCone = Face(
        factory->CreateCone(QRVMathAxis({0, 0, t / std::sin(halfAngle)}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0,
                            pi / 2 - halfAngle, 0, pi / 2, 40 - shorter, 100 - shorter),
        QRVSurLimits(0, pi / 2, 40 - shorter, 100 - shorter));
    // Each skin's normal points into the material.
    outerWall =
        Face(factory->CreatePlane(QRVMathPlane({0, 0, 0}, ruling, {0, 1, 0})), QRVSurLimits(40, 100, -50, 0));
    innerWall =
        Face(factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 0) + t * inwards, ruling, {0, -1, 0})),
             QRVSurLimits(40, 100, 0, 50));
    flatBottom = Face(factory->CreatePlane(QRVMathPlane()), QRVSurLimits(0, 60, 0, 50));
    flatTop = Face(factory->CreatePlane(
                       QRVMathPlane(QRVMathPoint(0, 0, t), QRVMathVector(1, 0, 0), QRVMathVector(0, -1, 0))),
                   QRVSurLimits(0, 60, -50, 0));
    ASSERT_TRUE(outerCone && innerCone && outerWall && innerWall && flatBottom && flatTop);
    for (QRVFace* face : {outerCone, outerWall, flatBottom})
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace), S_OK);
    for (QRVFace* face : {innerCone, innerWall, flatTop})
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmTopFace), S_OK);
    for (auto [bottom, top] :
         {std::pair{outerCone, innerCone}, std::pair{outerWall, innerWall}, std::pair{flatBottom, flatTop}})
      ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
    wallMap = maps->CreateMapTransformation("QRVMapRigid");
    ASSERT_TRUE(wallMap);
    wallMap->Attach(flatBottom);
    wallMap->Attach(flatTop);
  }

  // The map that the operator makes on the bend's face of one skin, its wall fixed.
  QRVIMapConic_var Run(bool outer) {
    QRVFace* shape = outer ? outerCone : innerCone;
    QRVFace* wall = outer ? outerWall : innerWall;
    QRVFace* flat = outer ? flatBottom : flatTop;
    QRVEdge* edge = FixedRuling(shape);
    EXPECT_TRUE(edge);
    if (!edge) return nullptr;
    QRVSmTransfoEdge onWall(edge, flat, 1, nullptr, wallMap, flat->GetPersistentTag());
    QRVTopData topData(configuration, nullptr);
    Conical op(factory.Get(), topData);
    op.SetBodies(BodyOf(shape), BodyOf({outerWall, outerCone, innerWall, innerCone}),
                 BodyOf({flatBottom, flatTop}));
    op.SetEdges({&onWall});
    op.SetFixFacesFD({wall});
    op.SetFixFacesFP({flat});
    op.SetThickness(t);
    op.SetKFactor(k);
    EXPECT_EQ(op.CreateTransfo(), S_OK);
    QRVIMapConic_var made(dynamic_cast<QRVIMapConic*>(op.GetTransformation()));
    return made;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  QRVFace *outerCone = nullptr, *innerCone = nullptr, *outerWall = nullptr, *innerWall = nullptr;
  QRVFace *flatBottom = nullptr, *flatTop = nullptr;
  QRVIMapTransformation_var wallMap;
};

// The outer face: the neutral apex is (1 - K) t / sin(beta) = 2.4 from its apex towards the opening.
TEST_F(ConicalUnfoldBody, TheOuterFaceGivesTheSectorAboutTheApexMovedTowardsTheOpening) {
  const QRVIMapConic_var map = Run(true);
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetAngle(), pi / 2, 1e-9);
  EXPECT_NEAR(map->GetHalfAngle(), halfAngle, 1e-9);
  EXPECT_NEAR(map->GetSectorAngle(), pi / 4, 1e-9);
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.DistanceTo({0, 0, (1 - k) * t / std::sin(halfAngle)}), 0, 1e-9);
  ASSERT_EQ(map->GetSurfaceCount(), 1);
  QRVSurface* kept = nullptr;
  QRVPlane* plane = nullptr;
  ASSERT_EQ(map->GetSurface(1, kept, plane), S_OK);
  EXPECT_EQ(kept, outerCone->GetSurface());
  EXPECT_TRUE(plane);
}

// The inner face, which the top skin shows by facing away from the axis: its apex is 4 up, and the neutral
// apex K t / sin(beta) = 1.6 below it, the outer face's own.
TEST_F(ConicalUnfoldBody, TheInnerFaceFindsTheSameNeutralApexFromTheOtherSide) {
  const QRVIMapConic_var map = Run(false);
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetSectorAngle(), pi / 4, 1e-9);
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.DistanceTo({0, 0, t / std::sin(halfAngle) - k * t / std::sin(halfAngle)}), 0, 1e-9);
  EXPECT_NEAR(origin.DistanceTo({0, 0, (1 - k) * t / std::sin(halfAngle)}), 0, 1e-9);
}

}  // namespace
