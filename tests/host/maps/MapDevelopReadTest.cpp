// Develop maps on the surfaces a sheet gives them: the other skin, a layer of the developed surface, stays
// exact both ways; a ruled bend's own map leaves every point where it is, beyond its bounds too; bounds
// across the seam of a cylinder choose the turn, and the placement moves nothing, also under a turn.
#include <cmath>

#include "MapFixtures.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVMapManager.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"

namespace {
constexpr double kRadius = 10;

QRVMathPoint OnCylinder(double radius, double angle, double z) {
  return {radius * std::cos(angle), radius * std::sin(angle), z};
}

std::vector<QRVMathPoint> MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map,
                                    const std::vector<QRVMathPoint>& points, QRVMapTransformationMode mode) {
  Sketch sketch(factory);
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = sketch.body->CreateDomain(0);
    lone->AddCell(*sketch.Vertex(point));
    sketch.body->AddDomain(*lone);
  }
  QRVTopData topData;
  map.SetInputBody(sketch.body);
  EXPECT_EQ(map.Run(&topData, mode, 10), S_OK);
  std::vector<QRVMathPoint> images;
  if (!map.GetImage()) return images;
  for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
  return images;
}

QRVFace* OnlyFace(const QRVBody& body) {
  const QRVList<QRVCell*> faces = body.GetAllCells(2);
  EXPECT_EQ(faces.Size(), 1);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}

int CountEdges(const QRVBody& body, unsigned int type) {
  int count = 0;
  for (QRVCell* cell : body.GetAllCells(1))
    count += static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve()->IsATypeOf(type);
  return count;
}

class DevelopOnASheet : public MapTest {
 protected:
  QRVIMapTransformation_var Unroll(int sign) {
    QRVIMapTransformation_var map;
    EXPECT_EQ(
        maps->CreateMapTransformation(cylinder, {0, QRVPIBY2, 0, 20}, plane, {0, kRadius * QRVPIBY2, 0, 20},
                                      QRVMathTransformation2D(kRadius, 0, 0, 1, {0, 0}), sign, map),
        S_OK);
    return map;
  }
  // The quarter 0 <= u <= pi/2, 0 <= v <= 20 of the cylinder of that radius about z, normal outwards.
  QRVBody* QuarterOfRadius(double radius) {
    Sketch sketch(factory);
    QRVVertex *a0 = sketch.Vertex(OnCylinder(radius, 0, 0)),
              *b0 = sketch.Vertex(OnCylinder(radius, QRVPIBY2, 0));
    QRVVertex *a1 = sketch.Vertex(OnCylinder(radius, 0, 20)),
              *b1 = sketch.Vertex(OnCylinder(radius, QRVPIBY2, 20));
    QRVEdge* bottom = sketch.Arc(QRVMathOIJK, a0, b0);
    QRVEdge* top = sketch.Arc(QRVMathAxis({0, 0, 20}, QRVMathI, QRVMathJ, QRVMathK), a1, b1);
    QRVSurface* surface = factory.CreateCylinder(QRVMathOIJK, radius, 0, 20, 0, QRVPIBY2);
    QRVFace* face =
        sketch.Face(surface, 1, {sketch.Loop(a0, {bottom, sketch.Line(b0, b1), top, sketch.Line(a1, a0)})});
    sketch.Shell({face});
    return sketch.body;
  }

  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, kRadius, 0, 20, 0, QRVPIBY2);
  QRVPlane* plane = PlaneOf(factory, {kRadius, 0, 0}, QRVMathJ, QRVMathK);
};
}  // namespace

// The map develops the cylinder of radius 10; the faces of radius 11 and 8 are the skins of a sheet about
// it. Each unrolls to one plane face of 15.708 x 20 at the height the sign gives (x = 10 + sign h) with
// straight edges, and rolls back onto one exact cylinder of its own radius with two arcs, of area
// 20 r pi / 2: the same parameters carry over at a constant height, as they do at height 0.
TEST_F(DevelopOnASheet, AFaceOnALayerOfTheSurfaceStaysExactBothWays) {
  const struct {
    double radius;
    int sign;
    double flatX;
  } cases[] = {{11, 1, 11}, {8, 1, 8}, {11, -1, 9}, {8, -1, 12}, {11, 2, 11}};
  for (const auto& [radius, sign, flatX] : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << radius << ", sign " << sign);
    const QRVIMapTransformation_var map = Unroll(sign);
    map->SetInputBody(QuarterOfRadius(radius));
    QRVTopData topData;
    ASSERT_EQ(map->Run(&topData, FoldToUnfold, 10), S_OK);
    QRVBody* flat = map->GetImage();
    ASSERT_TRUE(flat);
    EXPECT_TRUE(QRVIsValidBody(*flat));
    QRVFace* face = OnlyFace(*flat);
    ASSERT_TRUE(face);
    EXPECT_TRUE(dynamic_cast<const QRVPlane*>(face->GetSurface()));
    EXPECT_NEAR(QRVBodyArea(*flat), kRadius * QRVPIBY2 * 20, 1e-6);
    EXPECT_EQ(CountEdges(*flat, QRVTypeCode::Line), 4);
    for (QRVCell* vertex : flat->GetAllCells(0)) EXPECT_NEAR(vertex->GetOwnPoint().GetX(), flatX, 1e-9);

    map->SetInputBody(flat);
    ASSERT_EQ(map->Run(&topData, UnfoldToFold, 10), S_OK);
    QRVBody* back = map->GetImage();
    ASSERT_TRUE(back);
    EXPECT_TRUE(QRVIsValidBody(*back));
    QRVFace* rolled = OnlyFace(*back);
    ASSERT_TRUE(rolled);
    const auto* onCylinder = dynamic_cast<const QRVCylinder*>(rolled->GetSurface());
    ASSERT_TRUE(onCylinder) << rolled->GetSurface()->IsA();
    EXPECT_NEAR(onCylinder->GetRadius(), radius, 1e-9);
    EXPECT_NEAR(QRVBodyArea(*back), radius * QRVPIBY2 * 20, 1e-6);
    EXPECT_EQ(CountEdges(*back, QRVTypeCode::Circle), 2);
    for (QRVCell* vertex : back->GetAllCells(0)) {
      const QRVMathPoint point = vertex->GetOwnPoint();
      EXPECT_NEAR(std::hypot(point.GetX(), point.GetY()), radius, 1e-9);
    }
  }
}

// A ruled bend's map: the extruded parabola y = x^2 / 20 (0 <= x <= 10, 0 <= z <= 50) onto itself by the
// identity with the sign 2. Points on it, 1 off it on either side, and beyond its bounds in both
// parameters stay where they are, either way.
TEST_F(DevelopOnASheet, ARuledSurfaceOntoItselfLeavesEveryPointWhereItIs) {
  QRVCurve* parabola = factory.CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2);
  QRVExtrusion* ruled = factory.CreateExtrusion(*parabola, {0, 0, 1}, 0, 50);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(ruled, ruled->GetLimits(), ruled, ruled->GetLimits(), {}, 2, map),
            S_OK);
  EXPECT_TRUE(map->IsKindOf(QRVMapDevelopType));
  EXPECT_FALSE(map->IsKindOf(QRVMapAnalyticType));
  std::vector<QRVMathPoint> points;
  for (const double x : {2.0, 6.0, 12.0, -3.0}) {
    const QRVMathVector normal = QRVMathVector(x / 10, -1, 0) / std::hypot(x / 10, 1.0);
    for (const double h : {0.0, 1.0, -1.0})
      for (const double z : {3.0, 60.0, -5.0}) points.push_back(QRVMathPoint(x, x * x / 20, z) + h * normal);
  }
  for (const QRVMapTransformationMode mode : {FoldToUnfold, UnfoldToFold}) {
    const std::vector<QRVMathPoint> images = MapPoints(factory, *map, points, mode);
    ASSERT_EQ(images.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) ExpectPoint(images[i], points[i], 1e-7);
  }
}

// Bounds across the seam (-pi/4 <= u <= pi/4) choose the turn: the angle -0.2 unrolls to y = -2, and 3.5,
// beyond the bounds, to its turn nearest them, -2.783; both come back. A placement is kept and moves
// nothing. Moved by a turn about a tilted axis, a clone with 0x138 keeps the flat place of a turned
// folded point, and one with 0x218 or 0x40 turns the flat place too.
TEST_F(DevelopOnASheet, BoundsChooseTheTurnAndTheManagerTurnsTheSurfaces) {
  QRVCylinder* wide = factory.CreateCylinder(QRVMathOIJK, kRadius, 0, 20, -QRVPI / 4, QRVPI / 4);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(wide, {-QRVPI / 4, QRVPI / 4, 0, 20}, plane, {-10, 10, 0, 20},
                                          QRVMathTransformation2D(kRadius, 0, 0, 1, {0, 0}), 1, map),
            S_OK);
  map->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  const std::vector<QRVMathPoint> folded = {OnCylinder(kRadius, -0.2, 3), OnCylinder(kRadius + 1, 3.5, 3)};
  const std::vector<QRVMathPoint> flat = MapPoints(factory, *map, folded, FoldToUnfold);
  ASSERT_EQ(flat.size(), 2u);
  ExpectPoint(flat[0], {kRadius, -2, 3}, 1e-9);
  ExpectPoint(flat[1], {kRadius + 1, kRadius * (3.5 - 2 * QRVPI), 3}, 1e-9);
  const std::vector<QRVMathPoint> back = MapPoints(factory, *map, flat, UnfoldToFold);
  ASSERT_EQ(back.size(), 2u);
  for (int i = 0; i < 2; ++i) ExpectPoint(back[i], folded[i], 1e-9);

  const QRVMathTransformation turn(0.7, QRVMathLine(QRVMathPoint(1, 2, 3), QRVMathVector(1, 1, 0)));
  QRVMapManager manager(&factory, nullptr);
  const struct {
    int options;
    QRVMathPoint from, to;
  } cases[] = {{0x138, turn * folded[0], flat[0]},
               {0x218, folded[0], turn * flat[0]},
               {0x40, turn * folded[0], turn * flat[0]}};
  for (const auto& [options, from, to] : cases) {
    manager.SetOptions(options);
    const QRVIMapTransformation_var clone = manager.CreateClone(map, turn);
    ASSERT_TRUE(clone) << options;
    const std::vector<QRVMathPoint> moved = MapPoints(factory, *clone, {from}, FoldToUnfold);
    ASSERT_EQ(moved.size(), 1u);
    ExpectPoint(moved[0], to, 1e-9);
  }
}

// A flat face drawn on a plane of its own, framed otherwise than the map's image plane: the rectangle
// 15.708 x 20 on x = 11, with its origin at (11, 0, 20) and its directions -z and +y (normal -x), 1 from
// the plane x = 10 along its normal. It rolls onto one exact cylinder of radius 11 (with the sign 1) or 9
// (with -1), of area 20 r pi / 2, and unrolls back to the same rectangle.
TEST_F(DevelopOnASheet, AFaceOnAPlaneOfItsOwnRollsOntoAnExactCylinder) {
  for (const auto& [sign, radius] : {std::pair{1, 11.0}, std::pair{-1, 9.0}}) {
    SCOPED_TRACE(testing::Message() << "sign " << sign);
    Sketch sketch(factory);
    QRVFace* face = Rectangle(sketch, {11, 0, 20}, -QRVMathK, QRVMathJ, 20, kRadius * QRVPIBY2);
    sketch.Shell({face});
    const QRVIMapTransformation_var map = Unroll(sign);
    map->SetInputBody(sketch.body);
    QRVTopData topData;
    ASSERT_EQ(map->Run(&topData, UnfoldToFold, 10), S_OK);
    QRVBody* folded = map->GetImage();
    ASSERT_TRUE(folded);
    EXPECT_TRUE(QRVIsValidBody(*folded));
    QRVFace* rolled = OnlyFace(*folded);
    ASSERT_TRUE(rolled);
    const auto* onCylinder = dynamic_cast<const QRVCylinder*>(rolled->GetSurface());
    ASSERT_TRUE(onCylinder) << rolled->GetSurface()->IsA();
    EXPECT_NEAR(onCylinder->GetRadius(), radius, 1e-9);
    EXPECT_NEAR(QRVBodyArea(*folded), radius * QRVPIBY2 * 20, 1e-6);
    EXPECT_EQ(CountEdges(*folded, QRVTypeCode::Circle), 2);
    EXPECT_EQ(CountEdges(*folded, QRVTypeCode::Line), 2);

    map->SetInputBody(folded);
    ASSERT_EQ(map->Run(&topData, FoldToUnfold, 10), S_OK);
    QRVBody* flat = map->GetImage();
    ASSERT_TRUE(flat);
    EXPECT_TRUE(QRVIsValidBody(*flat));
    EXPECT_NEAR(QRVBodyArea(*flat), kRadius * QRVPIBY2 * 20, 1e-6);
    for (QRVCell* vertex : flat->GetAllCells(0)) {
      const QRVMathPoint point = vertex->GetOwnPoint();
      EXPECT_NEAR(point.GetX(), 11, 1e-9);
      EXPECT_TRUE(std::abs(point.GetY()) < 1e-9 || std::abs(point.GetY() - kRadius * QRVPIBY2) < 1e-9);
      EXPECT_TRUE(std::abs(point.GetZ()) < 1e-9 || std::abs(point.GetZ() - 20) < 1e-9);
    }
  }
}
