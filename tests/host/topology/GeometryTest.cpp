#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVPoint.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "TopologyFixtures.h"

TEST(Cone, IsMeasuredFromItsBasePlaneWhenMadeAndRead) {
  QRVGeoFactory factory;
  const double angle = std::atan2(80, 60);
  EXPECT_NEAR(angle, 0.927295, 1e-6);
  QRVCone* cone = factory.CreateCone(QRVMathOIJK, 40, angle, 0, 2 * QRVPI, 0, 100);
  ASSERT_TRUE(cone);
  ExpectNear(cone->EvalPoint({0, 100}), {100, 0, 80}, 1e-9);
  ExpectNear(cone->GetApex(), {0, 0, -40 * 4.0 / 3}, 1e-9);
  EXPECT_NEAR(cone->GetAngle(), angle, 1e-12);
  EXPECT_DOUBLE_EQ(cone->GetRadius(), 40);
  // The offset keeps the angle and the parametrisation: one step along the normal at every point.
  QRVSurface* offset = factory.CreateOffsetSurface(*cone, 3);
  ASSERT_TRUE(offset->IsATypeOf(QRVTypeCode::Cone));
  EXPECT_TRUE(offset->IsATypeOf(QRVTypeCode::OffsetSurface));
  EXPECT_EQ(offset->GetReferenceSurface(), cone);
  EXPECT_NEAR(static_cast<QRVCone*>(offset)->GetAngle(), angle, 1e-12);
  for (const QRVSurParam uv : {QRVSurParam(0, 0), QRVSurParam(1, 50), QRVSurParam(4, 90)})
    ExpectNear(offset->EvalPoint(uv), cone->EvalPoint(uv) + 3 * cone->EvalNormal(uv), 1e-9);
}

// Half apex angles below the angular resolution: still a cone while its radius changes by more than the
// length resolution over its slant and its apex lies within the model (not at 1e-4 rad, 215 m off),
// otherwise no surface.
TEST(Cone, NearlyUprightIsOneWhileItsRadiusChangesOverItsSlant) {
  QRVGeoFactory factory;
  struct Case {
    double radius, semiAngle, slant;
    bool made;
  };
  for (const Case c :
       {Case{21.3, 0.0045, 55, true}, Case{21.5, 0.0005, 55, true}, Case{21.5, 0.004, 0.2, false},
        Case{21.5, 1e-4, 55, false}, Case{21.5, 0, 55, false}, Case{21.5, -0.002, 55, false}}) {
    QRVCone* cone =
        factory.CreateCone(QRVMathOIJK, c.radius, QRVPIBY2 - c.semiAngle, 0, 2 * QRVPI, 0, c.slant);
    EXPECT_EQ(cone != nullptr, c.made) << "half angle " << c.semiAngle << ", slant " << c.slant;
    if (!cone) continue;
    ExpectNear(cone->GetApex(), {0, 0, -c.radius / std::tan(c.semiAngle)}, 1e-6 * c.radius / c.semiAngle);
    ExpectNear(cone->EvalPoint({0, c.slant}),
               {c.radius + c.slant * std::sin(c.semiAngle), 0, c.slant * std::cos(c.semiAngle)}, 1e-9);
  }
}

TEST(Cylinder, AnglesAreItsULimitsAndItsNormalFollowsTheHandOfItsFrame) {
  QRVGeoFactory factory;
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 10, 0, 5, QRVPI, 2 * QRVPI);
  const QRVSurLimits limits = cylinder->GetLimits();
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(), QRVPI);
  ExpectNear(cylinder->EvalNormal({0, 1}), {1, 0, 0});
  const QRVMathAxis leftHanded(QRVMathO, QRVMathI, QRVMathJ, -QRVMathK);
  QRVCylinder* mirrored = factory.CreateCylinder(leftHanded, 10, 0, 5);
  ExpectNear(mirrored->EvalNormal({0, 1}), {-1, 0, 0});
  // The turn of u nearest the limits: the point at angle 0 is u = 2 pi on [pi, 2 pi].
  EXPECT_NEAR(cylinder->GetParam({10, 0, 2}).GetParamU(), 2 * QRVPI, 1e-12);
  EXPECT_NEAR(cylinder->GetParam({10, 0, 2}).GetParamV(), 2, 1e-12);
  // The offset of a cylinder is a cylinder; an offset of 0 is the surface itself.
  EXPECT_DOUBLE_EQ(static_cast<QRVCylinder*>(factory.CreateOffsetSurface(*cylinder, 2))->GetRadius(), 12);
  EXPECT_DOUBLE_EQ(static_cast<QRVCylinder*>(factory.CreateOffsetSurface(*mirrored, 2))->GetRadius(), 8);
  EXPECT_EQ(factory.CreateOffsetSurface(*cylinder, 0), cylinder);
  EXPECT_EQ(cylinder->GetBasicSurface(), cylinder);
}

TEST(Plane, IsLimitedAboutItsOwnOriginAndRestoresThoseLimits) {
  QRVGeoFactory factory;
  QRVPlane* plane = factory.CreatePlane(QRVMathPlane(QRVMathPoint(500, 0, 0), QRVMathVector(0, 0, 1)));
  const double size = factory.GetTolerance().GetModelSize();
  EXPECT_EQ(plane->GetLimits(), QRVSurLimits(-size, size, -size, size));
  plane->SetLimits(QRVSurLimits(0, 1, 0, 1));
  plane->SetLimits(QRVSurface::RestoreCreationLimits);
  EXPECT_EQ(plane->GetLimits(), QRVSurLimits(-size, size, -size, size));
  ExpectNear(plane->EvalPoint({1, 2}), {501, 2, 0});
  EXPECT_EQ(plane->GetParam({503, 4, 7}), QRVSurParam(3, 4));
  QRVSurface* lifted = factory.CreateOffsetSurface(*plane, 2);
  ExpectNear(lifted->EvalPoint({1, 2}), {501, 2, 2});
  EXPECT_TRUE(plane->IsCoincident(*lifted, QRVMathTransformation(QRVMathVector(0, 0, 2))));
  EXPECT_FALSE(lifted->IsCoincident(*plane));
  // A moved surface is a new object with the same parametrisation.
  QRVSurface* moved = factory.CreateTransformedSurface(*plane, QRVMathTransformation(QRVMathVector(0, 0, 2)));
  EXPECT_NE(moved, plane);
  ExpectNear(moved->EvalPoint({1, 2}), {501, 2, 2});
}

TEST(TypeCodes, FollowTheTableNotTheBits) {
  QRVGeoFactory factory;
  QRVPlane* plane = factory.CreatePlane(QRVMathPlane());
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 1, 0, 1);
  EXPECT_TRUE(plane->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_FALSE(plane->IsATypeOf(QRVTypeCode::ElementarySurface));
  EXPECT_TRUE(cylinder->IsATypeOf(QRVTypeCode::ElementarySurface));
  EXPECT_TRUE(cylinder->IsATypeOf(QRVTypeCode::Surface));
  EXPECT_FALSE(cylinder->IsATypeOf(QRVTypeCode::Cone));
  QRVBody* body = factory.CreateBody();
  EXPECT_TRUE(body->CreateLoop()->IsATypeOf(QRVTypeCode::Loop));
  EXPECT_FALSE(body->CreateLoop()->IsATypeOf(QRVTypeCode::Wire));
  EXPECT_TRUE(body->CreateFace()->IsATypeOf(QRVTypeCode::Cell));
  EXPECT_TRUE(factory.CreateCircle(QRVMathPlane(), 1)->IsATypeOf(QRVTypeCode::AnyCurve));
}

TEST(Curves, GiveExactMathFormsAndUnitSpeedLines) {
  QRVGeoFactory factory;
  QRVLine* segment = factory.CreateLine(QRVMathPoint(1, 1, 0), QRVMathPoint(4, 5, 0));
  EXPECT_EQ(segment->GetLimits(), QRVCrvLimits(0, 5));
  ExpectNear(segment->Eval(5), {4, 5, 0});
  EXPECT_NEAR(segment->EvalFirstDeriv(2).Norm(), 1, 1e-12);
  EXPECT_STREQ(segment->GetMathForm()->IsA(), "QRVMathLine");
  QRVLine* unlimited = factory.CreateLine(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 3));
  EXPECT_EQ(unlimited->GetLimits().GetHigh().GetParamValue(), factory.GetTolerance().GetModelSize());

  // Counter-clockwise about the plane's normal, from its first direction.
  QRVCircle* circle = factory.CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 1), QRVMathVector(0, 0, -1)), 2);
  const std::unique_ptr<QRVMathCurve> form = circle->GetMathForm();
  ASSERT_STREQ(form->IsA(), "QRVMathCircle");
  ExpectNear(form->Eval(1.3), circle->Eval(1.3), 1e-12);
  const QRVMathVector start = circle->Eval(0) - QRVMathPoint(0, 0, 1);
  EXPECT_NEAR((start ^ circle->EvalFirstDeriv(0)) * QRVMathVector(0, 0, -1), 4, 1e-12);
  EXPECT_STREQ(factory.CreateSplineCurve({{0, 0, 0}, {1, 2, 0}, {3, 0, 1}}, {}, {0, 1}, {3, 3}, 2)
                   ->GetMathForm()
                   ->IsA(),
               "QRVMathFreeCurve");

  QRVCrvParam t;
  t.SetParam(1.5, QRVCrvLimits(2, 4));
  EXPECT_DOUBLE_EQ(t, 5);
}

// Arcs of a circle of radius 10 that start at its seam, end there or cross it, and points about them,
// each given by its angle and lying a little off the circle. The foot within the range is the arc's nearest
// point: a point beyond an end has its foot at that end, however the curve's own parameter runs there.
TEST(Edge, TheFootOfAPointOnAnArcIsItsNearestPointOnEitherSideOfTheSeam) {
  struct Case {
    const char* arc;
    double curveLow, curveHigh, low, high, angle, foot;
  };
  constexpr double pi = QRVPI;
  const Case cases[] = {
      {"from the seam, a point within", 0, 2 * pi, 0, pi / 2, pi / 3, pi / 3},
      {"from the seam, a point before its start", 0, 2 * pi, 0, pi / 2, -0.1, 0},
      {"from the seam, a point opposite, nearer its start", 0, 2 * pi, 0, pi / 2, 5 * pi / 4 + 0.3, 0},
      {"to the seam, a point past its end", 0, 2 * pi, 3 * pi / 2, 2 * pi, 0.1, 2 * pi},
      {"across the seam on the next turn, a point past the seam", 0, 2 * pi, 7 * pi / 4, 9 * pi / 4, 0.2,
       2 * pi + 0.2},
      {"across the seam on the next turn, a point before the seam", 0, 2 * pi, 7 * pi / 4, 9 * pi / 4, -0.2,
       2 * pi - 0.2},
      {"across the seam on the next turn, a point past its end", 0, 2 * pi, 7 * pi / 4, 9 * pi / 4,
       pi / 4 + 0.1, 9 * pi / 4},
      {"across the seam on the next turn, a point before its start", 0, 2 * pi, 7 * pi / 4, 9 * pi / 4,
       -pi / 4 - 0.1, 7 * pi / 4},
      {"across the seam of a circle made so, a point before the seam", -pi / 4, pi / 4, -pi / 4, pi / 4, -0.2,
       -0.2},
      {"across the seam of a circle made so, a point past its end", -pi / 4, pi / 4, -pi / 4, pi / 4,
       pi / 4 + 0.1, pi / 4},
  };
  for (const Case& c : cases) {
    QRVGeoFactory factory;
    QRVBody* body = factory.CreateBody();
    const QRVMathPlane plane(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1));
    QRVCircle* circle = factory.CreateCircle(plane, 10, c.curveLow, c.curveHigh);
    QRVEdge* arc = MakeEdge(*body, *circle, c.low, c.high, *body->CreateVertex(circle->Eval(c.low)),
                            *body->CreateVertex(circle->Eval(c.high)));
    const QRVMathPoint centre = plane.GetOrigin();
    const QRVMathPoint point = centre + 1.2 * (circle->Eval(c.angle) - centre) + QRVMathVector(0, 0, 0.5);

    const double foot = QRVFootOnEdge(*arc, point);
    EXPECT_NEAR(foot, c.foot, 1e-9) << c.arc;
    // No point of the arc is nearer.
    double nearest = point.DistanceTo(circle->Eval(c.low));
    for (int i = 1; i <= 64; ++i)
      nearest = std::min(nearest, point.DistanceTo(circle->Eval(c.low + (c.high - c.low) * i / 64)));
    EXPECT_LE(circle->Eval(foot).DistanceTo(point), nearest + 1e-9) << c.arc;
  }
}

TEST(EdgeCurve, ItsPCurvesShareTheParameterOfItsCurve) {
  QRVGeoFactory factory;
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 5, 0, 2, QRVPI, 2 * QRVPI);
  QRVCircle* circle = factory.CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 2), QRVMathVector(0, 0, 1)), 5);
  QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*circle, {QRVPI, 2 * QRVPI});
  const QRVCrvLimits range(QRVPI, 2 * QRVPI);
  QRVPCurve* pcurve = edgeCurve->GetPCurve(*cylinder, &range);
  ASSERT_TRUE(pcurve);
  EXPECT_EQ(edgeCurve->GetPCurve(*cylinder), pcurve);  // kept once made
  for (const double t : {QRVPI, 4.0, 2 * QRVPI}) {
    ExpectNear(pcurve->Eval(t), circle->Eval(t), 1e-9);
    EXPECT_TRUE(cylinder->GetLimits().IsContaining(pcurve->EvalParam(t), 1e-9));
  }
  QRVEdgeCurveIterator pcurves(*edgeCurve, QRVTypeCode::PCurve);
  EXPECT_EQ(pcurves.Next(), pcurve);
  EXPECT_EQ(pcurves.Next(), nullptr);
  EXPECT_EQ(edgeCurve->GetComponents()[1], circle);
}

// Lines and circles on planes and cylinders, lying on them or projected onto a plane parallel to them, in
// either sense and off the surface's own axes: each p-curve runs with the parameter of its curve onto the
// foot of its point.
TEST(EdgeCurve, LinesAndCirclesHaveTheirProjectionsOnPlanesAndCylinders) {
  QRVGeoFactory factory;
  const QRVMathPlane ground(QRVMathPoint(3, 4, 0), QRVMathVector(0.6, 0.8, 0), QRVMathVector(-0.8, 0.6, 0));
  QRVSurface* plane = factory.CreatePlane(ground);
  QRVSurface* cylinder = factory.CreateCylinder(QRVMathOIJK, 5, -10, 10);
  const auto onGround = [](const QRVMathPoint& p) { return QRVMathPoint(p.GetX(), p.GetY(), 0); };
  const auto same = [](const QRVMathPoint& p) { return p; };
  struct Case {
    const char* name;
    QRVCurve* curve;
    QRVCrvLimits range;
    QRVSurface* surface;
    std::function<QRVMathPoint(const QRVMathPoint&)> foot;
  };
  const Case cases[] = {
      {"circle on the plane",
       factory.CreateCircle(QRVMathPlane(QRVMathPoint(7, 1, 0), QRVMathVector(0, 0, 1)), 3),
       {0, 2 * QRVPI},
       plane,
       same},
      {"circle turning the other way",
       factory.CreateCircle(QRVMathPlane(QRVMathPoint(7, 1, 0), QRVMathVector(0, 0, -1)), 3),
       {1, 4},
       plane,
       same},
      {"circle above the plane",
       factory.CreateCircle(QRVMathPlane(QRVMathPoint(-2, 5, 2), QRVMathVector(0, 0, 1)), 1.5),
       {0, QRVPI},
       plane,
       onGround},
      {"line on the plane",
       factory.CreateLine(QRVMathPoint(1, 2, 0), QRVMathPoint(9, -3, 0)),
       {0, 5},
       plane,
       same},
      {"line above the plane",
       factory.CreateLine(QRVMathPoint(1, 2, 3), QRVMathPoint(9, -3, 3)),
       {0, 5},
       plane,
       onGround},
      {"line along the cylinder",
       factory.CreateLine(QRVMathPoint(3, -4, -2), QRVMathPoint(3, -4, 6)),
       {0, 8},
       cylinder,
       same},
      {"circle round the cylinder",
       factory.CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 1.5), QRVMathVector(0, 0, 1)), 5),
       {0.5, 5.5},
       cylinder,
       same},
      {"circle round the cylinder the other way",
       factory.CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, -1), QRVMathVector(0, 0, -1)), 5),
       {0, 2 * QRVPI},
       cylinder,
       same},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.curve) << c.name;
    QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*c.curve, c.range);
    QRVPCurve* pcurve = edgeCurve->GetPCurve(*c.surface, &c.range);
    ASSERT_TRUE(pcurve) << c.name;
    const double low = c.range.GetLow().GetParamValue(), high = c.range.GetHigh().GetParamValue();
    for (int i = 0; i <= 4; ++i) {
      const double t = low + (high - low) * i / 4;
      SCOPED_TRACE(c.name);
      ExpectNear(pcurve->Eval(t), c.foot(c.curve->Eval(t)), 1e-6);
    }
  }
}

// Pieces of one curve on one surface, as a circle's image parted on a bend: each takes the p-curve of its
// own stretch, since the kernel makes no edge over a range that its p-curve does not span.
TEST(EdgeCurve, GivesEachPieceOnOneSurfaceThePCurveOfItsOwnStretch) {
  QRVGeoFactory factory;
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 5, 0, 2, QRVPI, 2 * QRVPI);
  QRVCircle* circle = factory.CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 2), QRVMathVector(0, 0, 1)), 5);
  QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*circle, {QRVPI, 2 * QRVPI});
  const QRVCrvLimits first(QRVPI, 1.5 * QRVPI), second(1.5 * QRVPI, 2 * QRVPI);
  QRVPCurve* one = edgeCurve->GetPCurve(*cylinder, &first);
  QRVPCurve* other = edgeCurve->GetPCurve(*cylinder, &second);
  ASSERT_TRUE(one && other);
  EXPECT_NE(one, other);
  EXPECT_EQ(other->GetLimits(), second);
  EXPECT_EQ(edgeCurve->GetPCurve(*cylinder, &first), one);
  // A stretch over both goes to the one that spans most of it.
  const QRVCrvLimits across(1.4 * QRVPI, 1.9 * QRVPI);
  EXPECT_EQ(edgeCurve->GetPCurve(*cylinder, &across), other);
}

// An ellipse that an oblique plane cuts from a cylinder has a p-curve on it approximated over the range
// asked for, which ends there: an edge on another stretch of the curve gets a p-curve of its own.
TEST(EdgeCurve, EachStretchOfTheCurveGetsAPCurveThatSpansIt) {
  QRVGeoFactory factory;
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 5, -10, 10, 0, 2 * QRVPI);
  const double tilt = QRVPI / 6;
  const QRVMathVector up(0, std::cos(tilt), std::sin(tilt));
  QRVEllipse* ellipse = factory.CreateEllipse(QRVMathPlane(QRVMathPoint(0, 0, 0), up, QRVMathVector(1, 0, 0)),
                                              5 / std::cos(tilt), 5);
  ASSERT_TRUE(ellipse);
  QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*ellipse, {0, 2 * QRVPI});
  for (const QRVCrvLimits& range : {QRVCrvLimits(0, QRVPI / 2), QRVCrvLimits(QRVPI / 2, 3 * QRVPI / 2)}) {
    QRVPCurve* pcurve = edgeCurve->GetPCurve(*cylinder, &range);
    ASSERT_TRUE(pcurve);
    for (const double t : {range.GetLow().GetParamValue(), range.GetHigh().GetParamValue()})
      ExpectNear(pcurve->Eval(t), ellipse->Eval(t), 1e-6);
  }
  EXPECT_EQ(edgeCurve->GetPCurveCount(), 2);
}

// The extrusion of a closed spline meets itself along the line through the spline's end point, which lies
// at both ends of its u range. The p-curve of an edge along that line lies at the end on the side of the
// surface's limits, as the wall of a hole's edge that ends there needs it.
TEST(EdgeCurve, AlongTheSeamOfAClosedExtrusionLiesAtTheEndOfItsLimits) {
  QRVGeoFactory factory;
  QRVSplineCurve* closed = factory.CreateSplineCurve({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}},
                                                     {}, {0, 1, 2, 3}, {3, 1, 1, 3}, 2);
  QRVLine* seam = factory.CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(0, 0, 2));
  for (const auto& [low, high, expected] : {std::tuple{2.0, 3.0, 3.0}, std::tuple{0.0, 1.0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << "limits " << low << " to " << high);
    QRVExtrusion* wall = factory.CreateExtrusion(*closed, {0, 0, 1}, 0, 2);
    wall->SetLimits(QRVSurLimits(low, high, 0, 2));
    QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*seam, {0, 2});
    const QRVCrvLimits range(0, 2);
    QRVPCurve* pcurve = edgeCurve->GetPCurve(*wall, &range);
    ASSERT_TRUE(pcurve);
    for (const double t : {0.0, 1.0, 2.0}) {
      EXPECT_NEAR(pcurve->EvalParam(t).GetParamU(), expected, 1e-9);
      ExpectNear(pcurve->Eval(t), seam->Eval(t), 1e-9);
    }
  }
}

// A line along the extrusion of an open spline through one of its points, either way up, is the line of
// that point's u, with v running as the line does: the thickness edge at the end of a flattened edge.
TEST(EdgeCurve, AlongTheExtrusionOfASplineLiesOnTheLineOfItsPoint) {
  QRVGeoFactory factory;
  // A flattened edge: a cubic of many pieces over the parameters of the folded quarter turn it came from.
  constexpr int pieces = 40;
  const double first = 3 * QRVPI / 2, last = 2 * QRVPI;
  std::vector<QRVMathPoint> points;
  std::vector<double> knots;
  std::vector<int> multiplicities;
  for (int i = 0; i < pieces + 3; ++i) {
    const double s = static_cast<double>(i) / (pieces + 2);
    points.emplace_back(50 + 8.7 * s, 1.75 * s * s, 0);
  }
  for (int i = 0; i <= pieces; ++i) {
    knots.push_back(first + (last - first) * i / pieces);
    multiplicities.push_back(i == 0 || i == pieces ? 4 : 1);
  }
  QRVSplineCurve* open = factory.CreateSplineCurve(points, {}, knots, multiplicities, 3);
  for (const double height : {2.0, -2.0}) {
    QRVExtrusion* wall = factory.CreateExtrusion(*open, {0, 0, height > 0 ? 1.0 : -1.0}, 0, 2);
    for (const double u : {first, first + 0.3, last})
      for (const double up : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message() << "height " << height << ", u " << u << ", up " << up);
        const QRVMathPoint foot = open->Eval(u);
        const QRVMathPoint start = up * height > 0 ? foot : QRVMathPoint(foot.GetX(), foot.GetY(), height);
        QRVLine* ruling =
            factory.CreateLine(start, QRVMathPoint(start.GetX(), start.GetY(), start.GetZ() + 2 * up));
        QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*ruling, {0, 2});
        const QRVCrvLimits range(0, 2);
        QRVPCurve* pcurve = edgeCurve->GetPCurve(*wall, &range);
        ASSERT_TRUE(pcurve);
        for (const double t : {0.0, 1.0, 2.0}) {
          EXPECT_NEAR(pcurve->EvalParam(t).GetParamU(), u, 1e-9);
          ExpectNear(pcurve->Eval(t), ruling->Eval(t), 1e-9);
        }
      }
  }
}

TEST(Laws, AreConstantOverTheInfiniteRangeOrSampled) {
  QRVGeoFactory factory;
  QRVConstantLaw* constant = factory.CreateConstantLaw(2);
  double low, high;
  constant->GetLimits(low, high);
  EXPECT_EQ(high, QRVMathInfinite);
  constant->SetValue(3);
  EXPECT_EQ(constant->Evaluate(-1e9), 3);
  QRVSampledLaw* sampled = factory.CreateSampledLaw({0, 10}, {1, 3});
  EXPECT_DOUBLE_EQ(sampled->Evaluate(5), 2);
  EXPECT_DOUBLE_EQ(sampled->Evaluate(20), 3);
  EXPECT_EQ(factory.CreateSampledLaw({10, 0}, {1, 3}), nullptr);
}

TEST(Cone, AFaceReachingTheApexGetsItsDegenerateEdgeInTheKernel) {
  QRVGeoFactory factory;
  const double angle = QRVPI / 4, slant = 10;
  QRVCone* cone = factory.CreateCone(QRVMathOIJK, 0, angle, 0, QRVPI, 0, slant);
  QRVBody* skin = factory.CreateBody();
  QRVVertex* apex = skin->CreateVertex(cone->GetApex());
  QRVVertex* first = skin->CreateVertex(cone->EvalPoint({0, slant}));
  QRVVertex* last = skin->CreateVertex(cone->EvalPoint({QRVPI, slant}));
  const double radius = slant * std::cos(angle);
  QRVCircle* rim = factory.CreateCircle(
      QRVMathPlane(QRVMathPoint(0, 0, slant * std::sin(angle)), QRVMathVector(0, 0, 1)), radius);
  QRVEdge* up =
      MakeEdge(*skin, *factory.CreateLine(cone->GetApex(), last->GetMathPoint()), 0, slant, *apex, *last);
  QRVEdge* arc = MakeEdge(*skin, *rim, 0, QRVPI, *first, *last);
  QRVEdge* down =
      MakeEdge(*skin, *factory.CreateLine(cone->GetApex(), first->GetMathPoint()), 0, slant, *apex, *first);
  // Counter-clockwise in (u, v): up u = pi, back along the rim, down u = 0.
  QRVLoop* loop = skin->CreateLoop();
  loop->AddCell(*up, 1);
  loop->AddCell(*arc, -1);
  loop->AddCell(*down, -1);
  QRVFace* face = skin->CreateFace();
  face->SetSurface(*cone, 1);
  face->AddLoop(*loop);
  QRVShell* shell = skin->CreateShell();
  shell->AddCell(*face, 1);
  skin->AddDomain(*shell);

  EXPECT_TRUE(QRVIsValidBody(*skin));
  EXPECT_NEAR(QRVBodyArea(*skin), QRVPI * radius * slant / 2, 1e-6);
  EXPECT_EQ(skin->GetCellCount(1), 3);  // the degenerate edge stays in the kernel
}

TEST(Vertex, GivesItsGeometryOnEachKindOfCarrier) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  QRVVertex* point = factory.CreateBody()->CreateVertex({20, 0, 0});
  QRVPoint* onFace = point->GetPointOnCarrier(*bottom);
  ASSERT_TRUE(onFace && onFace->IsATypeOf(QRVTypeCode::PointOnSurface));
  ExpectNear(onFace->GetMathPoint(), {20, 0, 0}, 1e-9);
  QRVEdge* front = nullptr;
  for (QRVCell* edge : bottom->GetAllCells(1))
    if (std::abs(edge->GetOwnPoint().GetY()) < 1e-9) front = static_cast<QRVEdge*>(edge);
  QRVPoint* onEdge = point->GetPointOnCarrier(*front);
  ASSERT_TRUE(onEdge && onEdge->IsATypeOf(QRVTypeCode::PointOnEdgeCurve));
  ExpectNear(onEdge->GetMathPoint(), {20, 0, 0}, 1e-9);
  QRVPoint* onVertex = point->GetPointOnCarrier(*front->GetVertex(QRVEdge::Start), plate);
  ASSERT_TRUE(onVertex);
  ExpectNear(onVertex->GetMathPoint(), front->GetVertex(QRVEdge::Start)->GetMathPoint(), 1e-9);
  // The macro point lists them and keeps its coordinates.
  EXPECT_EQ(point->GetPoint()->GetPoints().Size(), 3);
  ExpectNear(point->GetMathPoint(), {20, 0, 0});
}

namespace {
// A plate z = 0 of 100 x 10 with a notch cut from its side y = 0, x from 20 to 80, that leaves a strip of
// the given width along y = 10: a U whose centroid lies in the notch, nearest the strip's lower border.
QRVBody* NotchedPlate(QRVGeoFactory& factory, double strip) {
  const double h = 10 - strip;
  const std::vector<QRVMathPoint> corners = {{0, 0, 0},  {20, 0, 0},  {20, h, 0},   {80, h, 0},
                                             {80, 0, 0}, {100, 0, 0}, {100, 10, 0}, {0, 10, 0}};
  QRVBody* skin = factory.CreateBody();
  std::vector<QRVVertex*> vertices;
  for (const QRVMathPoint& corner : corners) vertices.push_back(skin->CreateVertex(corner));
  QRVLoop* loop = skin->CreateLoop();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::size_t next = (i + 1) % corners.size();
    const double length = corners[i].DistanceTo(corners[next]);
    loop->AddCell(*MakeEdge(*skin, *factory.CreateLine(corners[i], corners[next]), 0, length, *vertices[i],
                            *vertices[next]),
                  1);
  }
  QRVFace* face = skin->CreateFace();
  face->SetSurface(*factory.CreatePlane(QRVMathPlane(QRVMathO, QRVMathK)), 1);
  face->AddLoop(*loop);
  QRVShell* shell = skin->CreateShell();
  shell->AddCell(*face, 1);
  skin->AddDomain(*shell);
  return skin;
}
}  // namespace

// However narrow the stretch of the face along the ray from its centroid, its own point lies in it: a
// bend's skin beside a cut-out that nearly crosses the bend is such a strip, and a point in the notch
// found no face across the thickness.
class NotchedFace : public testing::TestWithParam<double> {};

TEST_P(NotchedFace, HasItsOwnPointInsideItself) {
  const double strip = GetParam();
  QRVGeoFactory factory;
  const QRVBody* skin = NotchedPlate(factory, strip);
  EXPECT_TRUE(QRVIsValidBody(*skin));
  const QRVMathPoint own = static_cast<QRVFace*>(skin->GetAllCells(2)[1])->GetOwnPoint();
  const double x = own.GetX(), y = own.GetY();
  EXPECT_NEAR(own.GetZ(), 0, 1e-12);
  const bool inLeg = (x > 0 && x < 20) || (x > 80 && x < 100);
  const bool inStrip = x > 20 && x < 80 && y > 10 - strip && y < 10;
  EXPECT_TRUE((inLeg && y > 0 && y < 10) || inStrip) << "own point " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Strips, NotchedFace, testing::Values(2.0, 0.2, 0.05, 0.01));

namespace {
// A closed loop of lines through the corners, in their order.
QRVLoop* PolygonLoop(QRVGeoFactory& factory, QRVBody& body, const std::vector<QRVMathPoint>& corners) {
  std::vector<QRVVertex*> vertices;
  for (const QRVMathPoint& corner : corners) vertices.push_back(body.CreateVertex(corner));
  QRVLoop* loop = body.CreateLoop();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::size_t next = (i + 1) % corners.size();
    loop->AddCell(*MakeEdge(body, *factory.CreateLine(corners[i], corners[next]), 0,
                            corners[i].DistanceTo(corners[next]), *vertices[i], *vertices[next]),
                  1);
  }
  return loop;
}
}  // namespace

// The own point is found once for a face as it stands: a face that gains a hole over the point it gave
// finds another, outside the hole.
TEST(OwnPoint, FollowsItsFaceThroughEdits) {
  QRVGeoFactory factory;
  QRVBody* skin = factory.CreateBody();
  QRVFace* face = skin->CreateFace();
  face->SetSurface(*factory.CreatePlane(QRVMathPlane(QRVMathO, QRVMathK)), 1);
  face->AddLoop(*PolygonLoop(factory, *skin, {{0, 0, 0}, {100, 0, 0}, {100, 10, 0}, {0, 10, 0}}));
  QRVShell* shell = skin->CreateShell();
  shell->AddCell(*face, 1);
  skin->AddDomain(*shell);
  ExpectNear(face->GetOwnPoint(), {50, 5, 0}, 1e-9);

  QRVLoop* hole = PolygonLoop(factory, *skin, {{40, 2, 0}, {40, 8, 0}, {60, 8, 0}, {60, 2, 0}});
  face->AddLoop(*hole);
  ASSERT_TRUE(QRVIsValidBody(*skin));
  const QRVMathPoint drilled = face->GetOwnPoint();
  const bool inHole = drilled.GetX() > 40 && drilled.GetX() < 60 && drilled.GetY() > 2 && drilled.GetY() < 8;
  EXPECT_FALSE(inHole) << "own point " << drilled.GetX() << ", " << drilled.GetY();
  EXPECT_TRUE(QRVMathBox({0, 0, 0}, {100, 10, 0}).IsContaining(drilled, 1e-9));
}
