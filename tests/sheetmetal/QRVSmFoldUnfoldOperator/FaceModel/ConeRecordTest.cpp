// A conical bend on a sheet made by hand, as a feature would make it: two cone faces one thickness
// apart, typed as the bottom and the top skin and linked to each other. The cones have a half apex angle
// of 30 degrees and turn 90 degrees about the z axis; t = 2, K = 0.4. The outer face's apex is at the
// origin, the inner face's t / sin 30 = 4 higher.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVTopMakers.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Half = Pi / 6, t = 2, k = 0.4;

class ConicalBend : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVFace* outer = nullptr;
  QRVFace* inner = nullptr;

  // The face of the cone of apex (0, 0, apex) over the quarter turn and the slant range.
  QRVFace* ConeFace(double apex, double fromSlant, double toSlant) {
    QRVMathAxis axis = QRVMathOIJK;
    axis.SetOrigin({0, 0, apex});
    QRVCone* cone = factory->CreateCone(axis, 0, Pi / 2 - Half, 0, Pi / 2, fromSlant, toSlant);
    const QRVSurLimits limits(0, Pi / 2, fromSlant, toSlant);
    QRVTopData topData(configuration.Get(), nullptr);
    std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory.Get(), &topData, cone, &limits));
    if (!skin) return nullptr;
    skin->Run();
    if (!skin->GetResult()) return nullptr;
    const QRVListPtrQRVCell faces = skin->GetResult()->GetAllCells(2);
    return faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
  }

  void SetUp() override {
    // The inner face is the outer one moved t into the material: its slant from its own apex is t / tan 30
    // shorter.
    const double shorter = t / std::tan(Half);
    outer = ConeFace(0, 40, 100);
    inner = ConeFace(t / std::sin(Half), 40 - shorter, 100 - shorter);
    ASSERT_TRUE(outer && inner);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(outer, QRVSmBottomFace), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(inner, QRVSmTopFace), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(outer, inner), S_OK);
  }

  // The straight edge of the face at its start angle u = 0, in the plane y = 0.
  static QRVEdge* StartRuling(QRVFace* face) {
    for (QRVCell* cell : face->GetAllCells(1))
      if (auto* edge = dynamic_cast<QRVEdge*>(cell);
          edge && std::abs(edge->GetOwnPoint().GetY()) < 1e-9 && edge->GetOwnPoint().GetX() > 1)
        return edge;
    return nullptr;
  }

  QRVIMapConic_var MapOf(QRVFace* face, QRVSmFaceType skin, QRVSmFoldUnfoldFace::FaceSide side) const {
    QRVSmFoldUnfoldParamFace record(nullptr, face, k, 90, QRVListPtrQRVCell{face}, side, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSkinSide(skin);
    EXPECT_TRUE(record.IsConical());
    EXPECT_EQ(record.GetSide(), side);
    QRVIMapTransformation_var map;
    EXPECT_EQ(record.CreateTransfo(QRVCreateMapContainer(factory.Get()), t, StartRuling(face), map), S_OK);
    return map;
  }
};

TEST_F(ConicalBend, BothFacesOfTheBendGetOneConicalMapAboutOneNeutralApex) {
  const struct {
    const char* what;
    QRVFace* face;
    QRVSmFaceType skin;
    QRVSmFoldUnfoldFace::FaceSide side;
  } cases[] = {
      {"the outer face, its apex moved (1 - K) t / sin 30 = 2.4 towards the opening", outer, QRVSmBottomFace,
       QRVSmFoldUnfoldFace::ExternalSide},
      {"the inner face, its apex moved -K t / sin 30 = -1.6", inner, QRVSmTopFace,
       QRVSmFoldUnfoldFace::InternalSide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartRuling(c.face));
    const QRVIMapConic_var cone = MapOf(c.face, c.skin, c.side);
    ASSERT_TRUE(cone) << "a conical bend gets a conical map";
    EXPECT_NEAR(cone->GetHalfAngle(), Half, 1e-9);
    EXPECT_NEAR(cone->GetAngle(), Pi / 2, 1e-9);
    EXPECT_NEAR(cone->GetSectorAngle(), Pi / 4, 1e-9);
    const QRVMathAxis frame = cone->GetFrame();
    EXPECT_NEAR(frame.GetOrigin().GetX(), 0, 1e-9);
    EXPECT_NEAR(frame.GetOrigin().GetY(), 0, 1e-9);
    EXPECT_NEAR(frame.GetOrigin().GetZ(), 2.4, 1e-9) << "one neutral apex for both skins";
    EXPECT_NEAR(frame.GetThirdDirection().GetZ(), 1, 1e-9) << "the axis points towards the opening";
  }
}

TEST_F(ConicalBend, AConeWithoutALinkedFaceIsTakenAsTheOuterFace) {
  ASSERT_EQ(QRVSmExtractTools::UnLinkedFace(outer), S_OK);
  QRVSmFoldUnfoldParamFace record(nullptr, outer, k, 90, QRVListPtrQRVCell{outer},
                                  QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record.SetConfig(configuration.Get());
  QRVIMapTransformation_var map;
  ASSERT_EQ(record.CreateTransfo(QRVCreateMapContainer(factory.Get()), t, StartRuling(outer), map), S_OK);
  const QRVIMapConic_var cone = map;
  ASSERT_TRUE(cone);
  EXPECT_NEAR(cone->GetFrame().GetOrigin().GetZ(), (1 - k) * t / std::sin(Half), 1e-9);
}

}  // namespace
