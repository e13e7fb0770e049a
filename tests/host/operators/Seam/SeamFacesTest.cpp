// Faces on periodic surfaces whose domain straddles the surface's own seam: a torus patch across v = 0 and
// a cylinder patch across u = 0. Their loops must lie on one turn of (u, v) for the face to be valid.
#include <cmath>

#include "../OperatorFixtures.h"
#include "QRVCellBuild.h"
#include "QRVTopCorner.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double kMajor = 30, kMinor = 5, kRadius = 10, kHeight = 20;

// The area of the torus patch over [u0, u1] x [v0, v1], where the element of area is r (R + r cos v).
double TorusArea(double u0, double u1, double v0, double v1) {
  return kMinor * (u1 - u0) * (kMajor * (v1 - v0) + kMinor * (std::sin(v1) - std::sin(v0)));
}

class SeamFaces : public OperatorTest {
 protected:
  QRVBody* TorusPatch(double u0, double u1, double v0, double v1) {
    return Skin(factory->CreateTorus(QRVMathAxis(), kMajor, kMinor), {u0, u1, v0, v1});
  }
  QRVBody* CylinderPatch(double u0, double u1) {
    return Skin(factory->CreateCylinder(QRVMathAxis(), kRadius, 0, kHeight), {u0, u1, 0, kHeight});
  }
  // The face over [u0, u1] x [v0, v1] of the surface bounded by bare edges on its iso-curves, which carry
  // no p-curve of their own: the p-curves are found when the face's twin is made.
  QRVBody* BareFace(QRVSurface& surface, double u0, double u1, double v0, double v1) {
    QRVBody* body = factory->CreateBody();
    const QRVSurParam corners[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    QRVVertex* vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = body->CreateVertex(surface.EvalPoint(corners[i]));
    const bool torus = dynamic_cast<QRVTorus*>(&surface) != nullptr;
    // Along u at height v: a circle about the axis.
    const auto alongU = [&](double v, QRVVertex& from, QRVVertex& to) {
      const double height = torus ? kMinor * std::sin(v) : v;
      const double radius = torus ? kMajor + kMinor * std::cos(v) : kRadius;
      QRVCircle* circle = factory->CreateCircle(QRVMathPlane({0, 0, height}, QRVMathI, QRVMathJ), radius);
      return QRVCellBuild::Edge(*body, *circle, {u0, u1}, from, to);
    };
    // Along v at angle u: the torus's meridian circle, or the cylinder's ruling.
    const auto alongV = [&](double u, QRVVertex& from, QRVVertex& to) {
      const QRVMathVector out{std::cos(u), std::sin(u), 0};
      if (!torus) return QRVCellBuild::Segment(*body, from, to);
      QRVCircle* circle = factory->CreateCircle(QRVMathPlane(QRVMathO + kMajor * out, out, QRVMathK), kMinor);
      return QRVCellBuild::Edge(*body, *circle, {v0, v1}, from, to);
    };
    QRVEdge* bottom = alongU(v0, *vertices[0], *vertices[1]);
    QRVEdge* right = alongV(u1, *vertices[1], *vertices[2]);
    QRVEdge* top = alongU(v1, *vertices[3], *vertices[2]);
    QRVEdge* left = alongV(u0, *vertices[0], *vertices[3]);
    QRVLoop* loop = QRVCellBuild::Loop(*body, {{bottom, 1}, {right, 1}, {top, -1}, {left, -1}});
    body->AddDomain(*QRVCellBuild::Shell(*body, {QRVCellBuild::Face(*body, surface, 1, {loop})}));
    return body;
  }
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-6)
        return static_cast<QRVVertex*>(cell);
    return nullptr;
  }
};

struct PatchCase {
  const char* name;
  bool torus;
  double u0, u1, v0, v1;
  double area;
};

}  // namespace

// Across the seam in v (and in u too), and on the cylinder across u = 0, the skin and the face bounded by
// bare edges are each one valid face with the area of the domain; a patch inside the limits is the
// reference.
TEST_F(SeamFaces, APatchAcrossTheSeamIsValidWithItsArea) {
  const PatchCase cases[] = {
      {"torus inside the limits", true, 0, 1, 0.5, 1.5, TorusArea(0, 1, 0.5, 1.5)},
      {"torus across v = 0", true, 0, 1, -1, 1, TorusArea(0, 1, -1, 1)},
      {"torus across u = 0 and v = 0", true, -0.5, 0.5, -1, 1, TorusArea(-0.5, 0.5, -1, 1)},
      {"torus across v = 2 pi", true, 0, 1, 5, 7, TorusArea(0, 1, 5, 7)},
      {"cylinder across u = 0", false, -0.5, 0.5, 0, kHeight, kRadius * 1.0 * kHeight},
  };
  for (const PatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* skin = c.torus ? TorusPatch(c.u0, c.u1, c.v0, c.v1) : CylinderPatch(c.u0, c.u1);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->GetCellCount(2), 1);
    EXPECT_TRUE(QRVIsValidBody(*skin));
    EXPECT_NEAR(QRVBodyArea(*skin), c.area, 1e-6 * c.area);

    QRVSurface* surface = c.torus
                              ? static_cast<QRVSurface*>(factory->CreateTorus(QRVMathAxis(), kMajor, kMinor))
                              : factory->CreateCylinder(QRVMathAxis(), kRadius, 0, kHeight);
    QRVBody* bare = BareFace(*surface, c.u0, c.u1, c.v0, c.v1);
    EXPECT_TRUE(QRVIsValidBody(*bare));
    EXPECT_NEAR(std::abs(QRVBodyArea(*bare)), c.area, 1e-6 * c.area);
  }
}

// The corner face at a corner whose round or chamfer reaches across v = 0 of the torus is valid, on the
// skin's surface, and as large as the same corner on a flat sheet to within the torus's curvature there.
TEST_F(SeamFaces, ACornerFaceAcrossTheSeamIsValid) {
  const double v0 = -0.2, radius = 2;  // the round reaches v = 0.2
  QRVBody* skin = TorusPatch(0, 1, v0, 1.5);
  ASSERT_TRUE(skin);
  QRVVertex* vertex = VertexAt(*skin, {kMajor + kMinor * std::cos(v0), 0, kMinor * std::sin(v0)});
  ASSERT_TRUE(vertex);
  struct {
    const char* name;
    QRVTopCornerFace* made;
    double flatArea;
  } cases[] = {
      {"round", QRVCreateCornerFace(factory.Get(), &data, nullptr, skin, vertex, radius, {}),
       radius * radius * (1 - QRVPI / 4)},
      {"chamfer",
       QRVPGMCreateCornerChamferFace(factory.Get(), &data, nullptr, skin, vertex, 0, radius, radius, {}, {}),
       radius * radius / 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QRVTopCornerFace> face(c.made);
    ASSERT_EQ(face->Run(), 1);
    QRVBody* result = face->GetResult();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetCellCount(2), 1);
    EXPECT_TRUE(QRVIsValidBody(*result));
    auto* made = static_cast<QRVFace*>(result->GetAllCells(2)[1]);
    EXPECT_EQ(made->GetSurface(), static_cast<QRVFace*>(skin->GetAllCells(2)[1])->GetSurface());
    EXPECT_NEAR(QRVBodyArea(*result), c.flatArea, 0.1 * c.flatArea);
  }
}
