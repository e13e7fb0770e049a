// The flange map along a curved guide: a flange on a circle of radius 50 about the z axis, bent up by 90
// degrees on the neutral radius 2.5, unrolls onto the plane of its base by height, station and width.
#include <cmath>

#include "MapFixtures.h"
#include "QRVMapImages.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVUnFoldedAeroLaw.h"

namespace {
constexpr double kGuide = 50, kRadius = 2.5, kHalfSpan = QRVPI / 4, kWall = 20;
const QRVMathVector kUp = QRVMathK;

QRVMathVector Radial(double u) { return {std::cos(u), std::sin(u), 0}; }
QRVMathAxis About(double z) { return QRVMathAxis({0, 0, z}, QRVMathI, QRVMathJ, QRVMathK); }
// The meridian circle of the bend at the angle u, from its start on the guide up to the wall.
QRVMathAxis Meridian(double u) {
  const QRVMathVector radial = Radial(u);
  return QRVMathAxis(QRVMathO + kGuide * radial + kRadius * kUp, -kUp, radial, (-kUp) ^ radial);
}

// The folded neutral fibre, a quarter turn about the guide: the torus of the bend and the cylinder of the
// wall, and the guide's arc, which is also the reference curve.
struct FoldedFlange {
  explicit FoldedFlange(QRVGeoFactory& factory) : sketch(factory) {
    const double u0 = -kHalfSpan, u1 = kHalfSpan;
    const auto at = [&](double u, double r, double z) {
      return sketch.Vertex(QRVMathO + r * Radial(u) + z * kUp);
    };
    QRVVertex *a0 = at(u0, kGuide, 0), *a1 = at(u1, kGuide, 0);
    QRVVertex *b0 = at(u0, kGuide + kRadius, kRadius), *b1 = at(u1, kGuide + kRadius, kRadius);
    QRVVertex *c0 = at(u0, kGuide + kRadius, kRadius + kWall),
              *c1 = at(u1, kGuide + kRadius, kRadius + kWall);
    guide = sketch.Arc(About(0), a0, a1);
    QRVEdge* top = sketch.Arc(About(kRadius), b0, b1);
    // Its axis points down, so that the bend is the quarter 0 <= v <= pi/2 of the tube and needs no turn.
    QRVTorus* torus = factory.CreateTorus(QRVMathAxis({0, 0, kRadius}, QRVMathI, -QRVMathJ, -QRVMathK),
                                          kGuide, kRadius, u0, u1);
    QRVFace* bend = sketch.Face(
        torus, 1,
        {sketch.Loop(a0, {guide, sketch.Arc(Meridian(u1), a1, b1), top, sketch.Arc(Meridian(u0), a0, b0)})});
    QRVCylinder* cylinder =
        factory.CreateCylinder(QRVMathOIJK, kGuide + kRadius, kRadius, kRadius + kWall, u0, u1);
    QRVFace* wall =
        sketch.Face(cylinder, 1,
                    {sketch.Loop(b0, {top, sketch.Line(b1, c1), sketch.Arc(About(kRadius + kWall), c0, c1),
                                      sketch.Line(b0, c0)})});
    sketch.Shell({bend, wall});
    curve = factory.CreateBody();
    QRVWire* wire = curve->CreateWire();
    wire->AddCell(*guide, 1);
    curve->AddDomain(*wire);
  }
  Sketch sketch;
  QRVEdge* guide;
  QRVBody* curve;
};

// The flat base's plane, from the guide outwards, with the guide as its reference curve.
struct FlatFlange {
  explicit FlatFlange(QRVGeoFactory& factory) : sketch(factory) {
    const double u0 = -kHalfSpan, u1 = kHalfSpan, outer = kGuide + 40;
    const auto at = [&](double u, double r) { return sketch.Vertex(QRVMathO + r * Radial(u)); };
    QRVVertex *a0 = at(u0, kGuide), *a1 = at(u1, kGuide), *d0 = at(u0, outer), *d1 = at(u1, outer);
    QRVEdge* guide = sketch.Arc(About(0), a0, a1);
    sketch.Shell({sketch.Face(
        PlaneOf(factory, QRVMathO, QRVMathI, -QRVMathJ), 1,
        {sketch.Loop(a0, {guide, sketch.Line(a1, d1), sketch.Arc(About(0), d0, d1), sketch.Line(a0, d0)})})});
    curve = factory.CreateBody();
    QRVWire* wire = curve->CreateWire();
    wire->AddCell(*guide, 1);
    curve->AddDomain(*wire);
  }
  Sketch sketch;
  QRVBody* curve;
};
}  // namespace

TEST_F(MapTest, FlangeUnrollsAlongItsCurvedGuideByHeightStationAndWidth) {
  FoldedFlange folded(factory);
  FlatFlange flat(factory);
  const QRVUnFoldedAeroLaw law({folded.sketch.body, folded.curve, nullptr},
                               {flat.sketch.body, flat.curve, nullptr});
  const double unrolled = kGuide + kRadius * QRVPIBY2 + 10;
  ExpectPoint(law.Map({52.5, 0, 12.5}), {unrolled, 0, 0});
  ExpectPoint(law.Map({53, 0, 12.5}), {unrolled, 0, -0.5});
  const QRVUnFoldedAeroLaw::Coordinates coordinates = law.Describe({53, 0, 12.5});
  EXPECT_NEAR(coordinates.station, 0.5, 1e-9);
  EXPECT_NEAR(coordinates.width, 13.927, 0.001);
  EXPECT_NEAR(coordinates.height, 0.5, 1e-9);

  // Off the middle of the guide, and inside the bend on its outer skin.
  const double u = 0.3;
  ExpectPoint(law.Map(QRVMathO + 52.5 * Radial(u) + 7 * kUp),
              QRVMathO + (kGuide + kRadius * QRVPIBY2 + 4.5) * Radial(u));
  const QRVMathPoint outerSkin =
      Meridian(u).GetOrigin() + 3 * (std::cos(QRVPI / 6) * -kUp + std::sin(QRVPI / 6) * Radial(u));
  ExpectPoint(law.Map(outerSkin), QRVMathO + (kGuide + kRadius * QRVPI / 6) * Radial(u) - 0.5 * kUp);

  // The wall's top edge, an arc about the guide's axis, lands on a circle about it.
  QRVMapImages images(*factory.CreateBody(), 0.002);
  const QRVMapPointCarrier carrier([&](const QRVMathPoint& point) { return law.Map(point); });
  QRVEdge* top = nullptr;
  for (QRVCell* cell : folded.sketch.body->GetAllCells(1))
    if (cell->GetOwnPoint().GetZ() > 20) top = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(top);
  QRVEdge* image = images.Edge(*top, carrier);
  const auto* circle = dynamic_cast<const QRVCircle*>(image->GetEdgeCurve()->GetCurve());
  ASSERT_TRUE(circle) << image->GetEdgeCurve()->GetCurve()->IsA();
  EXPECT_NEAR(circle->GetRadius(), kGuide + kRadius * QRVPIBY2 + kWall, 0.001);
  ExpectPoint(circle->GetCenter(), QRVMathO);
}
