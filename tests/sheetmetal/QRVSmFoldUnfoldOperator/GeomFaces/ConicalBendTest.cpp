// A conical bend on a test-made outer skin: the cone about the z axis with its apex at the origin and a
// half apex angle of 30 degrees, turning 90 degrees between the slant distances 40 and 100, and the fixed
// wall tangent to it along its ruling in the plane y = 0, running towards -y. t = 2, K = 0.4.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"

namespace {

constexpr double t = 2;
constexpr double beta = QRVPI / 6;

class ConicalBend : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* skin = nullptr;
  QRVFace *wall = nullptr, *cone = nullptr;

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
    skin = assemble->GetResult();
    ASSERT_NE(skin, nullptr);
    for (QRVCell* cell : skin->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      (face->GetOwnPoint().GetY() < 0 ? wall : cone) = face;
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace), S_OK);
    }
    ASSERT_TRUE(wall && cone);
  }

  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> Face(double angle) const {
    QRVSmFoldUnfoldParamFace record(wall, cone, 0.4, angle, QRVListPtrQRVCell{cone},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    if (!face) return face;
    face->SetConfig(configuration.Get());
    face->SetFace(cone);
    face->SetRefFace(wall);
    face->SetKFactor(0.4);
    face->SetAngle(angle);
    face->SetFaceSide(QRVSmFoldUnfoldFace::ExternalSide);
    face->SetFacesToTransform({cone});
    face->SetSupportFaces1({wall});
    face->SetSkinSide(QRVSmBottomFace);
    return face;
  }
};

TEST_F(ConicalBend, TheConeUnrollsIntoItsSectorAboutTheNeutralApex) {
  auto face = Face(0);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldConicalTransfoFace"));
  EXPECT_TRUE(face->IsConical());
  EXPECT_NEAR(face->GetTransformationAngle(), QRVPI / 2, 1e-9);
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  ASSERT_EQ(face->CreateTransformation(maps, &t), S_OK);
  const QRVIMapConic_var map = face->GetFaceMapTransformation();
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetHalfAngle(), beta, 1e-9);
  EXPECT_NEAR(map->GetAngle(), QRVPI / 2, 1e-9);
  EXPECT_NEAR(map->GetSectorAngle(), QRVPI / 4, 1e-9);
  // The outer face's apex moved (1 - K) t / sin(beta) = 2.4 along the axis, towards the opening.
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  EXPECT_LT(origin.DistanceTo(QRVMathPoint(0, 0, 2.4)), 1e-6);
}

// Refolding a cone to another angle would change its half angle: no map carries it, and the case is
// refused at once rather than left without a map.
TEST_F(ConicalBend, AConeIsNotRefoldedToAnotherAngle) {
  for (const double angle : {45.0, -45.0}) {
    auto face = Face(angle);
    ASSERT_TRUE(face);
    QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
    const HRESULT code = face->CreateTransformation(maps, &t);
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error) << angle;
    EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0725");
    EXPECT_EQ(face->GetFaceMapTransformation(), nullptr);
  }
}

}  // namespace
