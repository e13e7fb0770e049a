// A conical bend on a test-made sheet: its outer skin drawn as the cone about the z axis with its apex at
// the origin and a half apex angle of 30 degrees, turning 90 degrees between the slant distances 40 and
// 100, and the fixed wall tangent to it along its ruling in the plane y = 0, running towards -y; thickened
// by t = 2 into the cone into a sheet of two typed and linked skins, each pair of faces with its map.
// K = 0.4.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVMathBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"
#include "TwoSkinSheet.h"

namespace {

constexpr double t = 2;
constexpr double beta = QRVPI / 6;

class ConicalBend : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  TwoSkinSheet sheet;
  QRVFace *wall = nullptr, *cone = nullptr;            // on the outer skin, the bottom
  QRVFace *innerWall = nullptr, *innerCone = nullptr;  // on the inner one, the top

  void SetUp() override {
    QRVTopData quiet;
    // The cone's angle is measured from its base plane; its slant runs from the apex.
    const QRVSurLimits slant(0, QRVPI / 2, 40, 100);
    std::unique_ptr<QRVFaceOperator> conical(QRVCreateTopSkin(
        factory.Get(), &quiet, factory->CreateCone(QRVMathAxis(), 0, QRVPI / 2 - beta, 0, QRVPI / 2, 40, 100),
        &slant));
    conical->Run();
    const QRVMathVector ruling(std::sin(beta), 0, std::cos(beta));
    const QRVSurLimits across(40, 100, 0, 30);
    std::unique_ptr<QRVFaceOperator> flat(QRVCreateTopSkin(
        factory.Get(), &quiet,
        factory->CreatePlane(QRVMathPlane(QRVMathPoint(), ruling, QRVMathVector(0, -1, 0))), &across));
    flat->Run();
    ASSERT_TRUE(conical->GetResult() && flat->GetResult());
    std::unique_ptr<QRVHybAssemble> assemble(
        QRVCreateTopAssemble(factory.Get(), &quiet, {conical->GetResult(), flat->GetResult()}));
    assemble->Run();
    QRVBody* skin = assemble->GetResult();
    ASSERT_NE(skin, nullptr);
    QRVFace *drawnWall = nullptr, *drawnCone = nullptr;
    for (QRVCell* cell : skin->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      (face->GetOwnPoint().GetY() < 0 ? drawnWall : drawnCone) = face;
    }
    ASSERT_TRUE(drawnWall && drawnCone);
    // As a feature leaves it: the wall carried rigidly, the bend by the cone's map about the neutral apex.
    QRVIMapTransformation_var wallMap = maps->CreateMapTransformation(QRVMapRigidType);
    QRVIMapTransformation_var bendMap = maps->CreateMapTransformation(QRVMapConicType);
    const QRVIMapConic_var conic = bendMap;
    ASSERT_TRUE(conic);
    conic->SetFrame(QRVMathAxis(QRVMathPoint(0, 0, 2.4), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0),
                                QRVMathVector(0, 0, 1)));
    conic->SetAngle(QRVPI / 2);
    conic->SetHalfAngle(beta);
    // The sheet lies inside the cone, against the drawn skin's normals: that skin is its outer one.
    sheet = ThickenSkin(*factory, *skin, {drawnWall, drawnCone}, -t, QRVSmBottomFace, {wallMap, bendMap});
    ASSERT_NE(sheet.solid, nullptr);
    wall = sheet.near[0], cone = sheet.near[1];
    innerWall = sheet.far[0], innerCone = sheet.far[1];
    ASSERT_LT(innerCone->GetBoundingBox().GetHigh().GetX(), cone->GetBoundingBox().GetHigh().GetX())
        << "the sheet lies inside the cone";
  }

  // The transfo face of the bend on the outer skin, or on the inner one.
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> Face(double angle, bool inner = false) const {
    QRVFace* bend = inner ? innerCone : cone;
    QRVFace* reference = inner ? innerWall : wall;
    const auto side = inner ? QRVSmFoldUnfoldFace::InternalSide : QRVSmFoldUnfoldFace::ExternalSide;
    QRVSmFoldUnfoldParamFace record(reference, bend, 0.4, angle, QRVListPtrQRVCell{bend}, side, nullptr);
    record.SetConfig(configuration.Get());
    std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    if (!face) return face;
    face->SetConfig(configuration.Get());
    face->SetFace(bend);
    face->SetRefFace(reference);
    face->SetKFactor(0.4);
    face->SetAngle(angle);
    face->SetFaceSide(side);
    face->SetFacesToTransform({bend});
    face->SetSupportFaces1({reference});
    face->SetSkinSide(inner ? QRVSmTopFace : QRVSmBottomFace);
    return face;
  }
};

// Both skins' cones unroll about one neutral apex: the outer face's apex moved (1 - K) t / sin(beta) = 2.4
// along the axis towards the opening, the inner face's, 2 / sin(beta) = 4 up the axis, moved back by
// K t / sin(beta) = 1.6.
TEST_F(ConicalBend, TheConeUnrollsIntoItsSectorAboutTheNeutralApex) {
  for (const bool inner : {false, true}) {
    SCOPED_TRACE(inner ? "inner skin" : "outer skin");
    auto face = Face(0, inner);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldConicalTransfoFace"));
    EXPECT_TRUE(face->IsConical());
    EXPECT_NEAR(face->GetTransformationAngle(), QRVPI / 2, 1e-9);
    ASSERT_EQ(face->CreateTransformation(maps, &t), S_OK);
    const QRVIMapConic_var map = face->GetFaceMapTransformation();
    ASSERT_TRUE(map);
    EXPECT_NEAR(map->GetHalfAngle(), beta, 1e-9);
    EXPECT_NEAR(map->GetAngle(), QRVPI / 2, 1e-9);
    EXPECT_NEAR(map->GetSectorAngle(), QRVPI / 4, 1e-9);
    const QRVMathPoint origin = map->GetFrame().GetOrigin();
    EXPECT_LT(origin.DistanceTo(QRVMathPoint(0, 0, 2.4)), 1e-6)
        << origin.GetX() << " " << origin.GetY() << " " << origin.GetZ();
  }
}

// Refolding a cone to another angle would change its half angle: no map carries it, and the case is
// refused at once rather than left without a map.
TEST_F(ConicalBend, AConeIsNotRefoldedToAnotherAngle) {
  for (const double angle : {45.0, -45.0}) {
    auto face = Face(angle);
    ASSERT_TRUE(face);
    const HRESULT code = face->CreateTransformation(maps, &t);
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error) << angle;
    EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0725");
    EXPECT_EQ(face->GetFaceMapTransformation(), nullptr);
  }
}

}  // namespace
