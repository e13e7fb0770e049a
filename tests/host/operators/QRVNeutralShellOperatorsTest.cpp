// Tangent faces meet along their exact line of contact, clipped to both faces: a plane on a cone's ruling
// and a cone on a cylinder's ruling, as the faces of a neutral fibre rebuilt on their own surfaces meet
// where a bend runs into a wall or into another bend.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LayingFixtures.h"
#include "QRVHybIntersect.h"
#include "QRVTestParamNames.h"
#include "QRVTopFill.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"

class NeutralShell;

namespace {
struct Tangency {
  const char* name;
  // The two faces, made on the test's factory.
  std::function<QRVBody*(NeutralShell&, bool first)> face;
  QRVMathPoint from, to;  // the line of contact within both faces
};
std::string QRVParamText(const Tangency& c) { return c.name; }
QRV_PARAM_PRINTER(Tangency)
}  // namespace

class NeutralShell : public LayingTest, public testing::WithParamInterface<Tangency> {
 public:
  QRVBody* Face(QRVSurface* surface, const QRVSurLimits& limits) { return Skin(surface, limits); }
  QRVGeoFactory& Factory() { return *factory; }
};

namespace {
constexpr double kTilt = 0.1;           // half apex angle of the cone on the cylinder
constexpr double kUpright = QRVPI / 3;  // angle from the base plane of the cone under the plane

const Tangency tangencies[] = {
    // The cone's ruling at u = 0 runs up x = 10, y = 0 from its apex at z = -100, over z = 0 ... 30; the
    // cylinder of radius 10 about z spans z = -10 ... 20.
    {"ConeOnCylinder",
     [](NeutralShell& self, bool first) -> QRVBody* {
       QRVGeoFactory& factory = self.Factory();
       if (first) {
         const QRVMathAxis axis({10, 0, -100}, {std::cos(kTilt), 0, std::sin(kTilt)}, {0, 1, 0},
                                {-std::sin(kTilt), 0, std::cos(kTilt)});
         return self.Face(factory.CreateCone(axis, 0, QRVPI / 2 - kTilt, -0.5, 0.5, 100, 130),
                          {-0.5, 0.5, 100, 130});
       }
       const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
       return self.Face(factory.CreateCylinder(axis, 10, -10, 20), {0, 2 * QRVPI, -10, 20});
     },
     {10, 0, 0},
     {10, 0, 20}},
    // The plane holds the cone's ruling at u = 0, from the base circle of radius 10 up a slant of 20.
    {"PlaneOnCone",
     [](NeutralShell& self, bool first) -> QRVBody* {
       QRVGeoFactory& factory = self.Factory();
       if (first) {
         const QRVMathPlane plane({10, 0, 0}, QRVMathVector{0, 1, 0},
                                  QRVMathVector{std::cos(kUpright), 0, std::sin(kUpright)});
         return self.Face(factory.CreatePlane(plane), {-30, 30, -5, 40});
       }
       const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
       return self.Face(factory.CreateCone(axis, 10, kUpright, -1, 1, 0, 20), {-1, 1, 0, 20});
     },
     {10, 0, 0},
     {10 + 20 * std::cos(kUpright), 0, 20 * std::sin(kUpright)}},
};
}  // namespace

TEST_P(NeutralShell, TangentFacesMeetAlongTheirExactLineOfContact) {
  const Tangency& c = GetParam();
  QRVBody* first = c.face(*this, true);
  QRVBody* second = c.face(*this, false);
  ASSERT_TRUE(first && second);
  for (const bool swapped : {false, true}) {
    QRVBody* cut =
        Run(QRVCreateTopIntersect(factory.Get(), &data, swapped ? second : first, swapped ? first : second));
    ASSERT_TRUE(cut) << swapped;
    ASSERT_EQ(cut->GetDomainCount(), 1);
    const QRVDomain& wire = *cut->GetDomain(1);
    ASSERT_EQ(wire.GetCellCount(), 1);
    auto* edge = static_cast<QRVEdge*>(wire.GetCell(1));
    EXPECT_STREQ(edge->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
    EXPECT_NEAR(WireLength(wire), c.from.DistanceTo(c.to), 1e-9);
    const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
    EXPECT_NEAR(
        std::min(a.DistanceTo(c.from) + b.DistanceTo(c.to), a.DistanceTo(c.to) + b.DistanceTo(c.from)), 0,
        1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, NeutralShell, testing::ValuesIn(tangencies), QRVParamName());

// A hole of a rebuilt cylindrical face is filled on the cylinder itself, as an exact cylindrical face.
TEST_F(NeutralShell, AHoleOnACylinderIsFilledOnTheCylinder) {
  QRVBody* cylinder = CylinderAlongY(50, 5, 5);
  // A quarter arc about the axis at y, from the first direction to the second.
  const auto arc = [&](double y, const QRVMathVector& from, const QRVMathVector& to) {
    return factory->CreateCircle(QRVMathPlane({50, y, 5}, from, to), 5, 0, QRVPI / 2);
  };
  const QRVMathVector x(1, 0, 0), down(0, 0, -1);
  std::vector<QRVCurve*> curves{
      factory->CreateLine(QRVMathPoint(55, 10, 5), QRVMathPoint(55, 20, 5)), arc(20, x, down),
      factory->CreateLine(QRVMathPoint(50, 20, 0), QRVMathPoint(50, 10, 0)), arc(10, down, x)};
  QRVBody* contour =
      Run(QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
  ASSERT_TRUE(contour);
  QRVBody* fill = Run(QRVCreateTopologicalAutomaticFill(factory.Get(), &quiet, {contour}, {cylinder}, 6));
  ASSERT_TRUE(fill);
  ASSERT_EQ(fill->GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(fill->GetAllCells(2)[1]);
  EXPECT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
  EXPECT_NEAR(QRVBodyArea(*fill), 5 * QRVPI / 2 * 10, 1e-6);
}
