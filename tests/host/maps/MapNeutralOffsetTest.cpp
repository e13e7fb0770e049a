// The offsets that carry a bend's skins onto its neutral fibre: a thick body of a skin in sharp-border
// mode keeps planes, cylinders and cones exact, so that the bend's maps still apply to the offset faces.
#include <cmath>

#include "MapFixtures.h"
#include "QRVDomain.h"
#include "QRVKBWJournalList.h"
#include "QRVSurface.h"
#include "QRVThickenOp.h"

namespace {
constexpr double kBeta = QRVPI / 6;

QRVFace* OnlyFace(const QRVBody& body) {
  const QRVList<QRVCell*> faces = body.GetAllCells(2);
  EXPECT_EQ(faces.Size(), 1);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}

// A quarter of a surface of revolution about z between two circles at the heights z0 and z1 of radii r0
// and r1, on the given surface.
QRVBody* Quarter(QRVGeoFactory& factory, QRVSurface* surface, double r0, double z0, double r1, double z1) {
  Sketch sketch(factory);
  QRVVertex *a0 = sketch.Vertex({r0, 0, z0}), *b0 = sketch.Vertex({0, r0, z0});
  QRVVertex *a1 = sketch.Vertex({r1, 0, z1}), *b1 = sketch.Vertex({0, r1, z1});
  QRVEdge* low = sketch.Arc(QRVMathAxis({0, 0, z0}, QRVMathI, QRVMathJ, QRVMathK), a0, b0);
  QRVEdge* high = sketch.Arc(QRVMathAxis({0, 0, z1}, QRVMathI, QRVMathJ, QRVMathK), a1, b1);
  sketch.Shell(
      {sketch.Face(surface, 1, {sketch.Loop(a0, {low, sketch.Line(b0, b1), high, sketch.Line(a1, a0)})})});
  return sketch.body;
}

QRVSurface* Thick(QRVBody* skin, double offset) {
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  QRVThick thick(&topData, skin);
  thick.SetDefaultOffsetValue(offset);
  thick.SetSharpBorderMode(1);
  thick.Run();
  QRVBody* result = thick.GetResult();
  EXPECT_TRUE(result);
  const QRVFace* face = result ? OnlyFace(*result) : nullptr;
  return face ? face->GetSurface() : nullptr;
}
}  // namespace

// A plane goes to the parallel plane at the offset, a cylinder of radius 10 to the coaxial one of radius
// 10 + d, and a cone of half angle 30 degrees to the cone of the same axis and half angle whose apex has
// moved by d / sin(30 degrees) = 2 d along the axis, against the side of the offset.
TEST_F(MapTest, ThickSkinStaysOnExactOffsetSurfaces) {
  for (const double d : {0.8, -1.2}) {
    Sketch flat(factory);
    flat.Shell({Rectangle(flat, {0, 0, 0}, QRVMathI, QRVMathJ, 10, 10)});
    const auto* plane = dynamic_cast<const QRVPlane*>(Thick(flat.body, d));
    ASSERT_TRUE(plane) << d;
    EXPECT_NEAR(std::abs(plane->GetMathPlane().GetNormal().GetZ()), 1, 1e-12);
    EXPECT_NEAR(plane->GetMathPlane().GetOrigin().GetZ(), d, 1e-9);

    QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 10, 0, 20, 0, QRVPIBY2);
    const auto* coaxial =
        dynamic_cast<const QRVCylinder*>(Thick(Quarter(factory, cylinder, 10, 0, 10, 20), d));
    ASSERT_TRUE(coaxial) << d;
    EXPECT_NEAR(coaxial->GetRadius(), 10 + d, 1e-9);
    EXPECT_NEAR(std::abs(coaxial->GetAxis().GetThirdDirection() * QRVMathK), 1, 1e-12);
    EXPECT_NEAR(QRVMathVector(coaxial->GetAxis().GetOrigin() - QRVMathO).Norm() -
                    std::abs(QRVMathVector(coaxial->GetAxis().GetOrigin() - QRVMathO) * QRVMathK),
                0, 1e-9);

    const double s0 = 10, s1 = 20;
    QRVCone* cone = factory.CreateCone(QRVMathOIJK, 0, QRVPIBY2 - kBeta, 0, QRVPIBY2, s0, s1);
    QRVBody* skin = Quarter(factory, cone, s0 * std::sin(kBeta), s0 * std::cos(kBeta), s1 * std::sin(kBeta),
                            s1 * std::cos(kBeta));
    const auto* offset = dynamic_cast<const QRVCone*>(Thick(skin, d));
    ASSERT_TRUE(offset) << d;
    EXPECT_NEAR(offset->GetAngle(), QRVPIBY2 - kBeta, 1e-12);
    EXPECT_NEAR(std::abs(offset->GetAxis().GetThirdDirection() * QRVMathK), 1, 1e-12);
    const QRVMathPoint apex = offset->GetApex();
    EXPECT_NEAR(std::hypot(apex.GetX(), apex.GetY()), 0, 1e-9);
    EXPECT_NEAR(apex.GetZ(), -d / std::sin(kBeta), 1e-9) << d;
  }
}

// The cone's reference circle at its apex does not limit an inward offset; the face's own smaller circle,
// of radius 5, does: 7 inwards takes it 7 cos(30 degrees) = 6.06 towards the axis, past it.
TEST_F(MapTest, ConeOffsetPassesTheAxisOnlyWhereItsFaceDoes) {
  const double s0 = 10, s1 = 20;
  const auto skin = [&] {
    QRVCone* cone = factory.CreateCone(QRVMathOIJK, 0, QRVPIBY2 - kBeta, 0, QRVPIBY2, s0, s1);
    return Quarter(factory, cone, s0 * std::sin(kBeta), s0 * std::cos(kBeta), s1 * std::sin(kBeta),
                   s1 * std::cos(kBeta));
  };
  EXPECT_TRUE(dynamic_cast<const QRVCone*>(Thick(skin(), -5)));
  EXPECT_ANY_THROW(Thick(skin(), -7));
}
