// The fold of a flat conical sector: its face comes back on one exact cone rebuilt about the map's axis,
// whose apex lies from the neutral apex by the skin's distance to the neutral fibre over the sine of the
// half angle, towards the opening for the inner skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kHalfAngle = M_PI / 6, kAngle = M_PI / 2, kThickness = 2, kFactor = 0.4;

class ConicalFold : public ::testing::Test {
 protected:
  void SetUp() override {
    maps = QRVCreateMapContainer(factory.Get());
    cone = maps->CreateMapTransformation(QRVMapConicType);
    cone->SetFrame(QRVMathAxis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    cone->SetAngle(kAngle);
    cone->SetHalfAngle(kHalfAngle);
  }
  // The flat sector of the inner skin at the height h below the neutral fibre, slant distances 40 to
  // 100, facing out of the material (away from the flat neutral plane), with its fixed ruling and its
  // far ruling.
  QRVBody* Sector(double h, QRVEdge*& fixed, QRVEdge*& far) {
    const double sigma = kAngle * std::sin(kHalfAngle);
    const QRVMathVector g0(std::sin(kHalfAngle), 0, std::cos(kHalfAngle)), y(0, 1, 0);
    const QRVMathVector n0(std::cos(kHalfAngle), 0, -std::sin(kHalfAngle));
    const QRVMathPoint centre = QRVMathPoint(0, 0, 0) + n0 * h;
    const QRVMathVector out = n0 * -1.0;
    const QRVMathVector ruling = g0 * std::cos(sigma) + y * std::sin(sigma);
    WireDrawing outline(*factory, centre + g0 * 40);
    outline.LineTo(centre + g0 * 100).ArcAbout(centre, out, sigma).LineTo(centre + ruling * 40);
    outline.ArcAbout(centre, n0, sigma).Close();
    QRVTopData quiet;
    const std::unique_ptr<QRVTopOperator> plane(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane(centre, out))));
    plane->Run();
    QRVBody* skin = SkinOnSurfaceOf(*factory, *FacesOf(*plane->GetResult())[0], *outline.Body());
    fixed = EdgeBetween(*skin, centre + g0 * 40, centre + g0 * 100);
    far = EdgeBetween(*skin, centre + ruling * 40, centre + ruling * 100);
    return skin;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps;
  QRVIMapConic_var cone;
};

TEST_F(ConicalFold, TheSectorComesBackOnOneExactConeWithItsApexMovedTowardsTheOpening) {
  const double h = -kFactor * kThickness;
  QRVEdge *fixed = nullptr, *far = nullptr;
  QRVBody* sector = Sector(h, fixed, far);
  ASSERT_TRUE(fixed && far);
  const std::vector<QRVFace*> flat = FacesOf(*sector);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_NEAR(QRVBodyArea(*sector), 3298.672, 1e-3);

  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 1, foldMode = 0;
  const double neutralLength = kFactor * kThickness;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, cone.Get(), nullptr, mapMode, neutralLength, nullptr, flat[0], sector, nullptr,
      nullptr, QRVListPtrQRVEdge{fixed}, QRVListPtrQRVEdge{far}, nullptr, nullptr, foldMode, nullptr);
  op.SetThickness(kThickness);
  ASSERT_TRUE(Runs(op));
  EXPECT_EQ(op.HasAxisIntersection(), 0);
  QRVBody* result = op.GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  auto* surface = dynamic_cast<QRVCone*>(faces[0]->GetSurface());
  ASSERT_TRUE(surface) << "a cone surface, no spline";
  EXPECT_NEAR(surface->GetAngle(), M_PI / 2 - kHalfAngle, 1e-9)
      << "the cone reports pi/2 less the half angle";
  const QRVMathPoint apex = surface->GetApex();
  EXPECT_NEAR(apex.DistanceTo({0, 0, 1.6}), 0, 1e-9) << "d / sin a = 0.8 / 0.5 from the neutral apex";
  EXPECT_NEAR(QRVBodyArea(*result), 3233.376, 1e-2);

  // Its arcs are circles about the axis of radii s sin a + h cos a.
  std::vector<double> radii;
  for (QRVEdge* edge : EdgesOf(*result)) {
    const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
    if (std::fabs(a.GetZ() - b.GetZ()) > 1e-6) continue;
    radii.push_back(std::hypot(a.GetX(), a.GetY()));
    EXPECT_NEAR(std::hypot(a.GetX(), a.GetY()), std::hypot(b.GetX(), b.GetY()), 1e-6);
  }
  ASSERT_EQ(radii.size(), 2u);
  std::sort(radii.begin(), radii.end());
  const double lift = h * std::cos(kHalfAngle);
  EXPECT_NEAR(radii[0], 40 * std::sin(kHalfAngle) + lift, 1e-6);
  EXPECT_NEAR(radii[1], 100 * std::sin(kHalfAngle) + lift, 1e-6);
  EXPECT_NEAR(radii[0], 19.307, 1e-3);
  EXPECT_NEAR(radii[1], 49.307, 1e-3);
}

}  // namespace
