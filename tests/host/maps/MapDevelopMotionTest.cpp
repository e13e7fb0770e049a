// The induced motion of a develop map: the cylinder of radius 10 about z developed onto the plane x = 10
// by (u, v) -> (10 u, v), so that the point at angle phi and height z lands at (10, 10 phi, z) and the
// outward normal turns onto the plane's normal x on the side of the sign.
#include <cmath>

#include "MapFixtures.h"
#include "QRVDomain.h"
#include "QRVMapTopTools.h"
#include "QRVSurface.h"

namespace {
constexpr double kRadius = 10;
const QRVSurLimits kQuarter(0, QRVPIBY2, 0, 20);
const QRVSurLimits kDeveloped(0, kRadius* QRVPIBY2, 0, 20);
const QRVMathTransformation2D kUnroll(kRadius, 0, 0, 1, {0, 0});

QRVMathVector Radial(double phi) { return {std::cos(phi), std::sin(phi), 0}; }
QRVMathVector Around(double phi) { return {-std::sin(phi), std::cos(phi), 0}; }
QRVMathPoint OnCylinder(double phi, double z) { return QRVMathPoint(0, 0, z) + kRadius * Radial(phi); }

class DevelopMotionTest : public MapTest {
 protected:
  QRVIMapTransformation_var Unroll(int sign) {
    QRVIMapTransformation_var map;
    EXPECT_EQ(maps->CreateMapTransformation(cylinder, kQuarter, plane, kDeveloped, kUnroll, sign, map), S_OK);
    return map;
  }
  // Where the map itself takes a point, run on a lone vertex.
  QRVMathPoint Image(QRVIMapTransformation& map, const QRVMathPoint& point, QRVMapTransformationMode mode) {
    Sketch sketch(factory);
    QRVDomain* lone = sketch.body->CreateDomain(0);
    lone->AddCell(*sketch.Vertex(point));
    sketch.body->AddDomain(*lone);
    QRVTopData topData;
    map.SetInputBody(sketch.body);
    EXPECT_EQ(map.Run(&topData, mode, 10), S_OK);
    const QRVBody* image = map.GetImage();
    map.SetInputBody(nullptr);
    if (!image || image->GetAllCells(0).IsEmpty()) return {1e9, 1e9, 1e9};
    return image->GetAllCells(0)[1]->GetOwnPoint();
  }

  QRVMapTopTools tools{&factory, static_cast<QRVSoftwareConfiguration*>(nullptr)};
  Sketch sketch{factory};
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, kRadius, 0, 20, 0, QRVPIBY2);
  QRVPlane* plane = PlaneOf(factory, {kRadius, 0, 0}, QRVMathJ, QRVMathK);
};
}  // namespace

// On a ruling and on an arc of the cylinder the motion puts the edge's middle where the map puts it, its
// tangent onto the tangent of the image edge and the outward normal onto x times the sign (2 counts as
// 1). The heights above the middle follow the map exactly. A sign of -1 turns space inside out, so the
// two edges meet different motions: each keeps its own tangent and lets the other direction turn over.
TEST_F(DevelopMotionTest, AgreesWithTheMapAtTheMiddleOfAnEdgeInPositionTangentAndNormal) {
  const double phi = QRVPI / 5;
  QRVEdge* ruling = sketch.Line(sketch.Vertex(OnCylinder(phi, 0)), sketch.Vertex(OnCylinder(phi, 20)));
  QRVEdge* arc =
      sketch.Arc(QRVMathOIJK, sketch.Vertex(OnCylinder(0, 0)), sketch.Vertex(OnCylinder(QRVPIBY2, 0)));
  const struct {
    const char* what;
    QRVEdge* edge;
    int sign;
    double angle, z;
    QRVMathVector around, up;
  } cases[] = {
      {"ruling, sign 1", ruling, 1, phi, 10, QRVMathJ, QRVMathK},
      {"ruling, sign 2", ruling, 2, phi, 10, QRVMathJ, QRVMathK},
      {"ruling, sign -1", ruling, -1, phi, 10, -QRVMathJ, QRVMathK},
      {"arc, sign 1", arc, 1, QRVPI / 4, 0, QRVMathJ, QRVMathK},
      {"arc, sign -1", arc, -1, QRVPI / 4, 0, QRVMathJ, -QRVMathK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRVIMapTransformation_var map = Unroll(c.sign);
    ASSERT_TRUE(map);
    QRVMathTransformation motion;
    ASSERT_EQ(tools.GetInducedMathTransformation(map, c.edge, nullptr, FoldToUnfold, motion), S_OK);
    const QRVMathPoint middle = OnCylinder(c.angle, c.z);
    const double side = c.sign < 0 ? -1 : 1;
    const QRVMathPoint flat(kRadius, kRadius * c.angle, c.z);
    ExpectPoint(motion * middle, flat, 1e-9);
    ExpectPoint(motion * middle, Image(*map, middle, FoldToUnfold), 1e-9);
    ExpectPoint(motion * (middle + 3 * Radial(c.angle)), flat + 3 * side * QRVMathI, 1e-9);
    ExpectPoint(motion * (middle + 3 * Radial(c.angle)),
                Image(*map, middle + 3 * Radial(c.angle), FoldToUnfold), 1e-9);
    ExpectPoint(motion * (middle + Around(c.angle)), flat + c.around, 1e-9);
    ExpectPoint(motion * (middle + QRVMathK), flat + c.up, 1e-9);
  }
}

// Back from the plane, the motion at a flat ruling undoes the one at its folded ruling; the placement a
// develop map stores moves nothing, as its surfaces already fix both sides.
TEST_F(DevelopMotionTest, LeadsBackFromTheFlatViewAndIgnoresThePlacement) {
  const double phi = 1.1;
  QRVEdge* folded = sketch.Line(sketch.Vertex(OnCylinder(phi, 0)), sketch.Vertex(OnCylinder(phi, 20)));
  QRVEdge* flat =
      sketch.Line(sketch.Vertex({kRadius, kRadius * phi, 0}), sketch.Vertex({kRadius, kRadius * phi, 20}));
  const std::vector<QRVMathPoint> probes = {OnCylinder(phi, 5), {1, 2, 3}, {-4, 7, 30}};
  for (const int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    const QRVIMapTransformation_var map = Unroll(sign);
    QRVMathTransformation forward, back, placed;
    ASSERT_EQ(tools.GetInducedMathTransformation(map, folded, nullptr, FoldToUnfold, forward), S_OK);
    ASSERT_EQ(tools.GetInducedMathTransformation(map, flat, nullptr, UnfoldToFold, back), S_OK);
    ExpectPoint(back * QRVMathPoint(kRadius, kRadius * phi, 10), OnCylinder(phi, 10), 1e-9);
    for (const QRVMathPoint& probe : probes) ExpectPoint(back * (forward * probe), probe, 1e-9);
    map->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 4)));
    ASSERT_EQ(tools.GetInducedMathTransformation(map, folded, nullptr, FoldToUnfold, placed), S_OK);
    for (const QRVMathPoint& probe : probes) ExpectPoint(placed * probe, forward * probe, 1e-12);
  }
}
