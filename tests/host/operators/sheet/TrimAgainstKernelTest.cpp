// An independent check of the trim: cutting the plate by random polygons and circles, laid on its bottom
// skin, removes the volume that the kernel's boolean removes with the same prisms. The polygons lie
// inside, over the border, across an earlier cut or across the whole plate.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVSheetKernelChecks.h"

namespace {
constexpr double kThickness = 2;

// A simple polygon, star-shaped about its centre, running counter-clockwise about +z.
QRVBody* RandomPolygon(QRVGeoFactory& factory, std::mt19937& random, const QRVMathPoint& centre, double low,
                       double high) {
  std::uniform_int_distribution<int> corners(4, 9);
  std::uniform_real_distribution<double> radius(low, high), jitter(0, 0.8);
  // One corner in each sector, so that no edge turns through more than a half turn about the centre.
  std::vector<double> angles(corners(random));
  for (std::size_t i = 0; i < angles.size(); ++i)
    angles[i] = (i + jitter(random)) * 2 * QRVPI / angles.size();
  std::vector<QRVMathPoint> points;
  for (double angle : angles) {
    const double r = radius(random);
    points.push_back(centre + QRVMathVector(r * std::cos(angle), r * std::sin(angle), 0));
  }
  points.push_back(points.front());
  return Polyline(factory, points);
}

// The bottom skin of a solid cut from the plate: its faces on z = 0.
QRVBody* BottomSkin(QRVGeoFactory& factory, const QRVBody& solid) {
  QRVBody* skin = factory.CreateBody();
  QRVShell* shell = skin->CreateShell();
  for (QRVFace* face : FacesOf(solid)) {
    const QRVMathPoint inside = face->GetOwnPoint();
    const QRVMathVector normal = face->GetOwnNormal(face->GetSurface()->GetParam(inside));
    if (face->IsPlanar() && std::abs(inside.GetZ()) < 1e-9 && std::abs(std::abs(normal.GetZ()) - 1) < 1e-12)
      shell->AddCell(*face, 1);
  }
  skin->AddDomain(*shell);
  return skin;
}

// Lays the closed profile on the solid's bottom skin and cuts out its inside; answers the result, and
// checks its volume against the kernel's cut of the same solid.
QRVBody* CutAndCompare(QRVGeoFactory& factory, QRVBody& solid, QRVBody& profile, const char* step) {
  SCOPED_TRACE(step);
  QRVBody* result = LayAndTrim(factory, solid, *BottomSkin(factory, solid), profile, -1, kThickness);
  if (!result || result == &solid) return result;
  const double expected = QRVKernelVolumeAfterCut(solid, profile, {0, 0, -1}, {0, 0, kThickness + 2});
  EXPECT_TRUE(QRVIsValidBody(*result));
  EXPECT_NEAR(QRVBodyVolume(*result), expected, 1e-6 * expected);
  return result;
}

class AgainstKernel : public testing::TestWithParam<int> {};

TEST_P(AgainstKernel, PolygonsAndCirclesRemoveWhatTheBooleanRemoves) {
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  std::uniform_real_distribution<double> x(10, 90), y(10, 50), r(2, 8), edge(-3, 3);
  QRVGeoFactory factory;
  QRVBody* solid = MakeSheet(factory, {100, 60, kThickness}).solid;
  SCOPED_TRACE(testing::Message() << "seed " << GetParam());

  // Inside, then over a border, then across the first cut.
  const double firstX = x(random), firstY = y(random);
  const QRVMathPoint first(firstX, firstY, 0);
  solid = CutAndCompare(factory, *solid, *RandomPolygon(factory, random, first, 3, 10), "inside");
  ASSERT_NE(solid, nullptr);
  const double side = edge(random), height = y(random);
  const QRVMathPoint border(GetParam() % 2 ? 100 + side : side, height, 0);
  solid = CutAndCompare(factory, *solid, *RandomPolygon(factory, random, border, 4, 12), "over a border");
  ASSERT_NE(solid, nullptr);
  const double dx = edge(random) * 2, dy = edge(random) * 2;
  const QRVMathPoint across = first + QRVMathVector(dx, dy, 0);
  solid =
      CutAndCompare(factory, *solid, *RandomPolygon(factory, random, across, 4, 9), "across the first cut");
  ASSERT_NE(solid, nullptr);

  // Circles, inside and over a border.
  const QRVMathPoint centre(x(random), y(random), 0);
  const double radius = r(random);
  solid = CutAndCompare(factory, *solid, *Circle(factory, centre, {0, 0, 1}, radius, {1, 0, 0}), "circle");
  ASSERT_NE(solid, nullptr);
  const double along = x(random), off = edge(random), large = r(random) + 3;
  const QRVMathPoint edgeCentre(along, GetParam() % 2 ? 60 + off : off, 0);
  solid = CutAndCompare(factory, *solid, *Circle(factory, edgeCentre, {0, 0, 1}, large, {1, 0, 0}),
                        "circle over a border");
  ASSERT_NE(solid, nullptr);
}

// A band across the whole plate parts it in two lumps.
TEST_P(AgainstKernel, ABandAcrossThePlatePartsItInTwo) {
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  std::uniform_real_distribution<double> x(20, 80), wobble(-4, 4);
  QRVGeoFactory factory;
  QRVBody* solid = MakeSheet(factory, {100, 60, kThickness}).solid;
  const double middle = x(random);
  const QRVMathPoint start(middle - 5 + wobble(random), -5, 0);
  QRVBody* band = Polyline(factory, {start,
                                     {middle + 5 + wobble(random), -5, 0},
                                     {middle + 5 + wobble(random), 65, 0},
                                     {middle - 5 + wobble(random), 65, 0},
                                     start});
  QRVBody* result = CutAndCompare(factory, *solid, *band, "band");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetDomainCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AgainstKernel, testing::Range(1, 25),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
// A circle over the border passes within the resolution of a corner of an earlier cut, and the wall
// reuses the thickness edge there, which stands off the wall's surface by less than the resolution.
INSTANTIATE_TEST_SUITE_P(NearAVertex, AgainstKernel, testing::Values(168),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
}  // namespace
