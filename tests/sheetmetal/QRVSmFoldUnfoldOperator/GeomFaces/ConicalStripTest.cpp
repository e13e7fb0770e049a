// A flat strip between two lines that meet at 45 degrees, on a test-made sheet: its bottom skin z = 0
// drawn as the fixed wall below the line y = 0, the strip between it and the line y = x for slant
// distances 40 to 100 from their meeting point, and the far wall beyond, thickened by t = 2 into a sheet
// of two typed and linked skins, each pair of faces with its map; K = 0.4. Folded by 90 degrees it becomes
// a cone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVVertex.h"
#include "TwoSkinSheet.h"

namespace {

constexpr double t = 2;

class ConicalStrip : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  QRVBody* skin = factory->CreateBody();  // the drawn skin
  TwoSkinSheet sheet;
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
    for (QRVFace* face : {wall, strip, far}) shell->AddCell(*face, 1);
    skin->AddDomain(*shell);
    // As a feature leaves its flat pattern: the walls carried rigidly, the strip by the cone's map about
    // the neutral apex.
    QRVIMapTransformation_var wallMap = maps->CreateMapTransformation(QRVMapRigidType);
    QRVIMapTransformation_var farMap = maps->CreateMapTransformation(QRVMapRigidType);
    QRVIMapTransformation_var stripMap = maps->CreateMapTransformation(QRVMapConicType);
    const QRVIMapConic_var conic = stripMap;
    ASSERT_TRUE(conic);
    conic->SetFrame(QRVMathAxis(QRVMathPoint(0, 0, 1.2), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0),
                                QRVMathVector(0, 0, 1)));
    conic->SetAngle(QRVPI / 2);
    conic->SetHalfAngle(QRVPI / 6);
    // The sheet lies above the drawn skin, its bottom.
    sheet = ThickenSkin(*factory, *skin, {wall, strip, far}, t, QRVSmBottomFace, {wallMap, stripMap, farMap});
    ASSERT_NE(sheet.solid, nullptr);
  }

  // The strip's transfo face on the bottom skin, or on the top one.
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> Fold(double angle, bool top = false) const {
    const std::vector<QRVFace*>& faces = top ? sheet.far : sheet.near;
    const auto side = top ? QRVSmFoldUnfoldFace::InternalSide : QRVSmFoldUnfoldFace::ExternalSide;
    QRVSmFoldUnfoldParamFace record(faces[0], faces[1], 0.4, angle, QRVListPtrQRVCell{faces[1]}, side,
                                    nullptr);
    record.SetConfig(configuration.Get());
    std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    if (!face) return face;
    face->SetConfig(configuration.Get());
    face->SetFace(faces[1]);
    face->SetRefFace(faces[0]);
    face->SetKFactor(0.4);
    face->SetAngle(angle);
    face->SetNaturalAngle(angle);
    face->SetFaceSide(side);
    face->SetFacesToTransform({faces[1]});
    face->SetSupportFaces1({faces[0]});
    face->SetSupportFaces2({faces[2]});
    face->SetSkinSide(top ? QRVSmTopFace : QRVSmBottomFace);
    return face;
  }
  HRESULT Initialise(QRVSmFoldUnfoldTransfoFace& face) const {
    return face.ComputeSkinNeighborFaces(sheet.solid, maps, &t, {}, {});
  }
};

// Folded from either skin, the strip becomes the one cone of the neutral fibre: its apex where the lines
// meet, on the neutral plane (1 - K) t = 1.2 above the bottom skin and K t = 0.8 below the top one.
void ExpectTheNeutralCone(const QRVIMapConic_var& cone) {
  ASSERT_TRUE(cone);
  EXPECT_NEAR(cone->GetHalfAngle(), QRVPI / 6, 1e-9);  // asin((pi / 4) / (pi / 2))
  EXPECT_NEAR(cone->GetSectorAngle(), QRVPI / 4, 1e-9);
  EXPECT_NEAR(cone->GetAngle(), QRVPI / 2, 1e-9);
  const QRVMathPoint origin = cone->GetFrame().GetOrigin();
  EXPECT_NEAR(origin.GetX(), 0, 1e-6);
  EXPECT_NEAR(origin.GetY(), 0, 1e-6);
  EXPECT_NEAR(origin.GetZ(), 1.2, 1e-6);
}

TEST_F(ConicalStrip, FoldsIntoOneConeAboutTheLinesMeetingPoint) {
  auto face = Fold(90);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldPlanarTransfoFace"));
  ASSERT_EQ(Initialise(*face), S_OK);
  ExpectTheNeutralCone(face->GetFaceMapTransformation());
}

// On the top skin the strip's loop runs its edges backwards. The tangent beside its fix edges, which
// tells the side of the strip, reads the edge that follows them forwards, so the sector is measured the
// other way round (2 pi - pi / 4) and the strip is left without a map. Disabled until that tangent
// reads each edge in the sense it runs in the loop.
TEST_F(ConicalStrip, FromTheTopSkinTheStripFoldsIntoTheSameCone) {
  auto face = Fold(90, true);
  ASSERT_TRUE(face);
  ASSERT_EQ(Initialise(*face), S_OK);
  ExpectTheNeutralCone(face->GetFaceMapTransformation());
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
