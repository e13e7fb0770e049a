// A flat strip between two lines that meet at 45 degrees, on a test-made bottom skin z = 0: the fixed
// wall below the line y = 0, the strip between it and the line y = x for slant distances 40 to 100 from
// their meeting point, and the far wall beyond. t = 2, K = 0.4. Folded by 90 degrees it becomes a cone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVVertex.h"

namespace {

constexpr double t = 2;

class ConicalStrip : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* skin = factory->CreateBody();
  QRVFace *wall = nullptr, *strip = nullptr, *far = nullptr;

  QRVEdge* Line(QRVVertex* start, QRVVertex* end) {
    const QRVMathPoint a = start->GetMathPoint(), b = end->GetMathPoint();
    QRVEdge* edge = skin->CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
    edge->SetVertex(QRVEdge::Start, *start, 0);
    edge->SetVertex(QRVEdge::End, *end, a.DistanceTo(b));
    return edge;
  }
  QRVFace* Face(QRVPlane* plane, std::initializer_list<std::pair<QRVEdge*, short>> edges) {
    QRVFace* face = skin->CreateFace();
    face->SetSurface(*plane, 1);
    QRVLoop* loop = skin->CreateLoop();
    for (const auto& [edge, sign] : edges) loop->AddCell(*edge, sign);
    face->AddLoop(*loop);
    return face;
  }

  void SetUp() override {
    const double r = 1 / std::sqrt(2.0);
    auto vertex = [&](double x, double y) { return skin->CreateVertex(QRVMathPoint(x, y, 0)); };
    QRVVertex *a = vertex(40, 0), *b = vertex(100, 0), *c = vertex(100 * r, 100 * r),
              *d = vertex(40 * r, 40 * r);
    QRVVertex *e = vertex(100, -30), *f = vertex(40, -30);
    QRVVertex *g = vertex(100 * r - 30 * r, 100 * r + 30 * r), *h = vertex(40 * r - 30 * r, 40 * r + 30 * r);
    QRVEdge *ab = Line(a, b), *bc = Line(b, c), *cd = Line(c, d), *da = Line(d, a);
    QRVEdge *fe = Line(f, e), *eb = Line(e, b), *af = Line(a, f);
    QRVEdge *cg = Line(c, g), *gh = Line(g, h), *hd = Line(h, d);
    QRVPlane* plane =
        factory->CreatePlane(QRVMathPlane(QRVMathPoint(), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)));
    wall = Face(plane, {{fe, 1}, {eb, 1}, {ab, -1}, {af, 1}});
    strip = Face(plane, {{ab, 1}, {bc, 1}, {cd, 1}, {da, 1}});
    far = Face(plane, {{cd, -1}, {cg, 1}, {gh, 1}, {hd, 1}});
    QRVShell* shell = skin->CreateShell();
    for (QRVFace* face : {wall, strip, far}) {
      shell->AddCell(*face, 1);
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace), S_OK);
    }
    skin->AddDomain(*shell);
  }

  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> Fold(double angle) const {
    QRVSmFoldUnfoldParamFace record(wall, strip, 0.4, angle, QRVListPtrQRVCell{strip},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    if (!face) return face;
    face->SetConfig(configuration.Get());
    face->SetFace(strip);
    face->SetRefFace(wall);
    face->SetKFactor(0.4);
    face->SetAngle(angle);
    face->SetNaturalAngle(angle);
    face->SetFaceSide(QRVSmFoldUnfoldFace::ExternalSide);
    face->SetFacesToTransform({strip});
    face->SetSupportFaces1({wall});
    face->SetSupportFaces2({far});
    face->SetSkinSide(QRVSmBottomFace);
    return face;
  }
  HRESULT Initialise(QRVSmFoldUnfoldTransfoFace& face) const {
    QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
    return face.ComputeSkinNeighborFaces(skin, maps, &t, {}, {});
  }
};

TEST_F(ConicalStrip, FoldsIntoOneConeAboutTheLinesMeetingPoint) {
  auto face = Fold(90);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldPlanarTransfoFace"));
  ASSERT_EQ(Initialise(*face), S_OK);
  const QRVIMapConic_var cone = face->GetFaceMapTransformation();
  ASSERT_TRUE(cone);
  EXPECT_NEAR(cone->GetHalfAngle(), QRVPI / 6, 1e-9);  // asin((pi / 4) / (pi / 2))
  EXPECT_NEAR(cone->GetSectorAngle(), QRVPI / 4, 1e-9);
  EXPECT_NEAR(cone->GetAngle(), QRVPI / 2, 1e-9);
  // The apex where the lines meet, moved (1 - K) t = 1.2 onto the neutral plane.
  const QRVMathPoint origin = cone->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.GetX(), 0, 1e-6);
  EXPECT_NEAR(origin.GetY(), 0, 1e-6);
  EXPECT_NEAR(std::fabs(origin.GetZ()), 1.2, 1e-6);
}

TEST_F(ConicalStrip, ASectorNotBelowTheAngleIsLeftWithoutAMap) {
  auto face = Fold(45);
  ASSERT_TRUE(face);
  EXPECT_FALSE(FAILED(Initialise(*face)));
  EXPECT_EQ(face->GetFaceMapTransformation(), nullptr);
}

// The switch is read once per process, so the case runs in a process of its own.
TEST_F(ConicalStrip, WithConicalBendsSwitchedOffTheStripIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QRVSmFoldNoConicalBendMode", "", 1);
        auto face = Fold(90);
        const QRVError_var error = QRVError::QRVGetLastError(face ? Initialise(*face) : S_OK);
        const bool refused = error && std::string(error->GetMsgKey()) == "QRVBendoraInputError_ERR_0725" &&
                             !face->GetFaceMapTransformation();
        std::exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
