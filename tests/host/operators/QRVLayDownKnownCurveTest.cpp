// Laying a wire that is known exactly on a surface: the laid edges keep the edge's p-curve there, carried
// to the face's own surface when that is another surface of the same point set, instead of a projection of
// their approximated space curve.
#include <cmath>
#include <memory>
#include <vector>

#include "LayingFixtures.h"
#include "QRVCurve.h"
#include "QRVSurface.h"
#include "sheet/QRVLayDown.h"

namespace {
constexpr int kSamples = 16;

QRVFace* OnlyFace(QRVBody& body) {
  const auto faces = body.GetAllCells(2);
  EXPECT_EQ(faces.Size(), 1);
  return static_cast<QRVFace*>(faces[1]);
}

std::vector<QRVEdge*> LaidEdges(QRVBody& laid) {
  std::vector<QRVEdge*> edges;
  for (QRVCell* cell : laid.GetAllCells(1)) edges.push_back(static_cast<QRVEdge*>(cell));
  return edges;
}

// How far the p-curve strays from the straight line between its ends, over the range.
double OffItsChord(const QRVPCurve& curve, double t0, double t1) {
  const QRVSurParam a = curve.EvalParam(t0), b = curve.EvalParam(t1);
  const double du = b.GetParamU() - a.GetParamU(), dv = b.GetParamV() - a.GetParamV();
  const double span = std::hypot(du, dv);
  double off = 0;
  for (int i = 0; i <= kSamples; ++i) {
    const QRVSurParam p = curve.EvalParam(t0 + (t1 - t0) * i / kSamples);
    off = std::max(
        off, std::abs((p.GetParamU() - a.GetParamU()) * dv - (p.GetParamV() - a.GetParamV()) * du) / span);
  }
  return off;
}
}  // namespace

class LayDownKnownCurve : public LayingTest {
 protected:
  static constexpr double kRadius = 4;

  // A cylinder of that radius about the y axis through (0, 0, 10); its reference direction turned by
  // `turn` about the axis, its origin moved along it by `shift`, and its axis reversed when asked.
  QRVCylinder* Cylinder(double radius, double turn = 0, double shift = 0, bool reversed = false) {
    const double c = std::cos(turn), s = std::sin(turn);
    const QRVMathVector reference{c, 0, -s};
    const QRVMathVector along{0, reversed ? -1.0 : 1.0, 0};
    const QRVMathVector second = along ^ reference;
    const QRVMathAxis axis({0, shift, 10}, reference, second, along);
    return factory->CreateCylinder(axis, radius, -100, 100);
  }

  // The skin of the cylinder over that range of u, and v from -60 to 60.
  QRVBody* CylinderSkin(QRVCylinder* cylinder, double u0, double u1) {
    return Skin(cylinder, {u0, u1, -60, 60});
  }

  // A wire of one edge: the straight segment between two parameter points of the surface, a helix on a
  // cylinder. Its space curve is approximated; it keeps the segment as its curve on that surface.
  QRVBody* SegmentOn(QRVSurface& surface, const QRVSurParam& a, const QRVSurParam& b) {
    QRVCurve* line = factory->CreatePCurveLine(surface, a, b);
    return Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &line));
  }

  QRVBody* LaidOn(QRVBody* wire, QRVBody* support) {
    std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(factory.Get(), &quiet, wire, support));
    layDown->Run();
    return layDown->GetResult();
  }

  // The laid edge's curve on the face, as the cells laid there ask for it.
  static QRVPCurve* CurveOnFace(QRVEdge& edge, QRVFace& face) {
    const QRVCrvLimits range = edge.GetParamRange();
    return edge.GetEdgeCurve()->GetPCurve(*face.GetSurface(), &range);
  }
};

// A helix known on a cylinder and laid on a skin of that cylinder, or of another cylinder of the same
// point set, whatever its reference direction, origin and sense: the laid edge's curve on the face is the
// straight segment again, to rounding, and each of its points lies on the radius and on the edge.
TEST_F(LayDownKnownCurve, HelixKnownOnACylinderStaysAStraightSegmentOnTheFace) {
  struct Case {
    const char* name;
    double turn, shift;
    bool reversed, sameSurface;
  };
  const Case cases[] = {
      {"its own surface", 0, 0, false, true},
      {"a twin surface", 0, 0, false, false},
      {"turned and moved along the axis", 0.7, 5, false, false},
      {"reversed", 0.3, -2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVCylinder* known = Cylinder(kRadius);
    QRVCylinder* skinSurface = c.sameSurface ? known : Cylinder(kRadius, c.turn, c.shift, c.reversed);
    // The face spans 2.4 of its own u about the middle of the helix.
    const double middle = skinSurface->GetParam(known->EvalPoint({2.0 + QRVPI / 4, 20})).GetParamU();
    QRVBody* skin = CylinderSkin(skinSurface, middle - 1.2, middle + 1.2);
    QRVFace* face = OnlyFace(*skin);
    // A quarter turn rising by 20 from y = 10.
    QRVBody* wire = SegmentOn(*known, {2.0, 10}, {2.0 + QRVPI / 2, 30});
    QRVBody* laid = LaidOn(wire, skin);
    ASSERT_NE(laid, nullptr);
    const std::vector<QRVEdge*> edges = LaidEdges(*laid);
    ASSERT_EQ(edges.size(), 1u);
    QRVEdge& edge = *edges.front();
    ASSERT_EQ(CarrierCount(edge, *skin, 2), 1);
    const QRVCrvLimits range = edge.GetParamRange();
    // The lay-down has left the curve on the face's surface on the edge's curve.
    EXPECT_NE(edge.GetEdgeCurve()->FindPCurve(*face->GetSurface(), range), nullptr);
    const QRVPCurve* onFace = CurveOnFace(edge, *face);
    ASSERT_NE(onFace, nullptr);
    EXPECT_LT(OffItsChord(*onFace, range.GetLow(), range.GetHigh()), 1e-12);
    for (int i = 0; i <= kSamples; ++i) {
      const double t = range.GetLow() + range.GetLength() * i / kSamples;
      const QRVMathPoint point = face->GetSurface()->EvalPoint(onFace->EvalParam(t));
      EXPECT_NEAR(std::hypot(point.GetX(), point.GetZ() - 10), kRadius, 1e-9);
      // The segment's point at t on the cylinder the wire was drawn on.
      const QRVMathPoint drawn =
          known->EvalPoint({2.0 + (QRVPI / 2) * t / range.GetHigh(), 10 + 20 * t / range.GetHigh()});
      EXPECT_NEAR(point.DistanceTo(drawn), 0, 1e-9) << "t = " << t;
    }
  }
}

// Where the helix leaves the face across its border u = 0 of the face's surface, the laid edge ends at
// the crossing of the two straight lines of the parameter plane, found exactly: its parameter is the one
// of the segment's point on that border, and the rest of the edge is not laid.
TEST_F(LayDownKnownCurve, HelixLeavingTheFaceEndsExactlyOnItsBorder) {
  QRVCylinder* known = Cylinder(kRadius);
  // The same point set turned by 0.5: u = 0 of the face's surface is u = 0.5 of the known one.
  QRVCylinder* skinSurface = Cylinder(kRadius, 0.5);
  QRVBody* skin = CylinderSkin(skinSurface, 0, QRVPI);
  QRVFace* face = OnlyFace(*skin);
  // From u = -0.5 to 1.5 of the known cylinder, rising by 8 from y = 0: it crosses u = 0.5 half way.
  const QRVSurParam a(-0.5, 0), b(1.5, 8);
  QRVBody* wire = SegmentOn(*known, a, b);
  const double length = std::hypot(2.0, 8.0);
  QRVBody* laid = LaidOn(wire, skin);
  ASSERT_NE(laid, nullptr);
  const std::vector<QRVEdge*> edges = LaidEdges(*laid);
  ASSERT_EQ(edges.size(), 1u);
  const QRVCrvLimits range = edges.front()->GetParamRange();
  EXPECT_NEAR(range.GetLow(), length / 2, 1e-9);
  EXPECT_NEAR(range.GetHigh(), length, 1e-12);
  const QRVPCurve* onFace = CurveOnFace(*edges.front(), *face);
  ASSERT_NE(onFace, nullptr);
  EXPECT_NEAR(onFace->EvalParam(range.GetLow()).GetParamU(), 0, 1e-12);
  EXPECT_NEAR(onFace->EvalParam(range.GetHigh()).GetParamU(), 1.0, 1e-12);
  EXPECT_LT(OffItsChord(*onFace, range.GetLow(), range.GetHigh()), 1e-12);
}

// A segment known on a plane, laid on a skin of the same plane framed otherwise: turned, moved in the
// plane, and with its normal reversed, which mirrors the parameters. The laid edge's curve on the face is
// the same segment of the plane. A plain line with no curve on any surface is laid as before.
TEST_F(LayDownKnownCurve, SegmentKnownOnAPlaneIsCarriedToAnotherFrameOfIt) {
  QRVPlane* known =
      factory->CreatePlane(QRVMathPlane({0, 0, 0}, QRVMathVector{1, 0, 0}, QRVMathVector{0, 1, 0}));
  const double c = std::cos(0.4), s = std::sin(0.4);
  // The frame (x', y') turned by 0.4 about -z, about (3, -2, 0): its normal is -z.
  QRVPlane* framed =
      factory->CreatePlane(QRVMathPlane({3, -2, 0}, QRVMathVector{c, s, 0}, QRVMathVector{s, -c, 0}));
  QRVBody* sheet = Skin(framed, {-50, 50, -50, 50});
  QRVFace* face = OnlyFace(*sheet);
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "a plain line" : "a segment known on the plane");
    QRVBody* wire = plain ? Polyline({{1, 2, 0}, {9, 7, 0}}) : SegmentOn(*known, {1, 2}, {9, 7});
    QRVBody* laid = LaidOn(wire, sheet);
    ASSERT_NE(laid, nullptr);
    const std::vector<QRVEdge*> edges = LaidEdges(*laid);
    ASSERT_EQ(edges.size(), 1u);
    const QRVCrvLimits range = edges.front()->GetParamRange();
    // The known segment is carried onto the face's surface; the plain line gets its curve there only
    // when asked, by projection, as before.
    EXPECT_EQ(edges.front()->GetEdgeCurve()->FindPCurve(*face->GetSurface(), range) != nullptr, !plain);
    const QRVPCurve* onFace = CurveOnFace(*edges.front(), *face);
    ASSERT_NE(onFace, nullptr);
    EXPECT_LT(OffItsChord(*onFace, range.GetLow(), range.GetHigh()), 1e-12);
    const QRVSurface& surface = *face->GetSurface();
    EXPECT_NEAR(surface.EvalPoint(onFace->EvalParam(range.GetLow())).DistanceTo({1, 2, 0}), 0, 1e-9);
    EXPECT_NEAR(surface.EvalPoint(onFace->EvalParam(range.GetHigh())).DistanceTo({9, 7, 0}), 0, 1e-9);
  }
}
