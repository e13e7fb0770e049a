// Develop maps: a surface carried onto another by a change of parameters, heights kept along the normals.
// The cylinder of radius 10 about z develops onto the plane x = 10 by (u, v) -> (10 u, v).
#include <cmath>

#include "MapFixtures.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVMapManager.h"
#include "QRVMapTopTools.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"

namespace {
constexpr double kRadius = 10;
const QRVSurLimits kQuarter(0, QRVPIBY2, 0, 20);
const QRVSurLimits kDeveloped(0, kRadius* QRVPIBY2, 0, 20);
const QRVMathTransformation2D kUnroll(kRadius, 0, 0, 1, {0, 0});

QRVMathPoint OnCylinder(double radius, double angle, double z) {
  return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// The image of loose vertices, in their order.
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

class DevelopTest : public MapTest {
 protected:
  QRVIMapDevelop_var Unroll(int sign) {
    QRVIMapTransformation_var map;
    EXPECT_EQ(maps->CreateMapTransformation(cylinder, kQuarter, plane, kDeveloped, kUnroll, sign, map), S_OK);
    return map;
  }
  // The quarter 0 <= u <= pi/2, 0 <= v <= 20 of the cylinder, its normal outwards.
  QRVBody* QuarterFace() {
    Sketch sketch(factory);
    QRVVertex *a0 = sketch.Vertex({kRadius, 0, 0}), *b0 = sketch.Vertex({0, kRadius, 0});
    QRVVertex *a1 = sketch.Vertex({kRadius, 0, 20}), *b1 = sketch.Vertex({0, kRadius, 20});
    QRVEdge* bottom = sketch.Arc(QRVMathOIJK, a0, b0);
    QRVEdge* top = sketch.Arc(QRVMathAxis({0, 0, 20}, QRVMathI, QRVMathJ, QRVMathK), a1, b1);
    QRVSurface* surface = factory.CreateCylinder(QRVMathOIJK, kRadius, 0, 20, 0, QRVPIBY2);
    QRVFace* face =
        sketch.Face(surface, 1, {sketch.Loop(a0, {bottom, sketch.Line(b0, b1), top, sketch.Line(a1, a0)})});
    sketch.Shell({face});
    return sketch.body;
  }

  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, kRadius, 0, 20, 0, QRVPIBY2);
  QRVPlane* plane = PlaneOf(factory, {kRadius, 0, 0}, QRVMathJ, QRVMathK);
};

QRVFace* OnlyFace(const QRVBody& body) {
  const QRVList<QRVCell*> faces = body.GetAllCells(2);
  EXPECT_EQ(faces.Size(), 1);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}
}  // namespace

// The factory keeps all six values, and the map answers the develop kind alone.
TEST_F(DevelopTest, KeepsItsSurfacesBoundsTransformationAndSign) {
  const QRVIMapDevelop_var map = Unroll(-1);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->GetSurface(), cylinder);
  EXPECT_EQ(map->GetLimits(), kQuarter);
  EXPECT_EQ(map->GetImageSurface(), plane);
  EXPECT_EQ(map->GetImageLimits(), kDeveloped);
  EXPECT_EQ(map->GetSign(), -1);
  const QRVMathPoint2D image = map->GetTransformation2D() * QRVMathPoint2D(0.5, 3);
  EXPECT_NEAR(image.GetX(), 5, 1e-12);
  EXPECT_NEAR(image.GetY(), 3, 1e-12);
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(map->IsKindOf(kind) != 0, kind == 6) << kind;
}

// A map without a surface, with a sign it cannot have or with a change of parameters that has no inverse
// is refused.
TEST_F(DevelopTest, RefusesWhatItCannotRun) {
  const QRVMathTransformation2D flat(1, 2, 2, 4, {0, 0});
  const struct {
    QRVSurface *surface, *image;
    QRVMathTransformation2D uv;
    int sign;
  } cases[] = {{nullptr, plane, kUnroll, 1},
               {cylinder, nullptr, kUnroll, 1},
               {cylinder, plane, kUnroll, 0},
               {cylinder, plane, kUnroll, 3},
               {cylinder, plane, flat, 1}};
  for (const auto& [surface, image, uv, sign] : cases) {
    QRVIMapTransformation_var map = Rigid();
    EXPECT_EQ(maps->CreateMapTransformation(surface, kQuarter, image, kDeveloped, uv, sign, map),
              E_INVALIDARG);
    EXPECT_FALSE(map);
  }
}

// A point of the cylinder lands on the plane at (10 u, v); a point 1 outside it lands 1 along the plane's
// normal, on the side the sign gives. Mode 1 takes every image back.
TEST_F(DevelopTest, PointsKeepTheirHeightsOnTheSideOfTheSign) {
  const std::vector<QRVMathPoint> folded = {OnCylinder(kRadius, 0.5, 3), OnCylinder(kRadius + 1, 0.5, 3),
                                            OnCylinder(kRadius - 2, 2.5, -4)};
  ExpectPoint(folded[0], {8.775826, 4.794255, 3}, 1e-6);
  ExpectPoint(folded[1], {9.653408, 5.273681, 3}, 1e-6);
  const struct {
    int sign;
    double height;
  } cases[] = {{1, 1}, {-1, -1}, {2, 1}};
  for (const auto& [sign, height] : cases) {
    const QRVIMapDevelop_var map = Unroll(sign);
    const std::vector<QRVMathPoint> flat = MapPoints(factory, *map, folded, FoldToUnfold);
    ASSERT_EQ(flat.size(), 3u) << sign;
    ExpectPoint(flat[0], {10, 5, 3}, 1e-6);
    ExpectPoint(flat[1], {10 + height, 5, 3}, 1e-6);
    // Beyond the bounds, on the turn nearest them: 2.5 rad and z = -4, 2 inside the cylinder.
    ExpectPoint(flat[2], {10 - 2 * height, 25, -4}, 1e-6);
    const std::vector<QRVMathPoint> back = MapPoints(factory, *map, flat, UnfoldToFold);
    ASSERT_EQ(back.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectPoint(back[i], folded[i], 1e-6);
  }
}

// The quarter face unrolls onto one true plane face of 15.708 x 20 whose edges are lines, and rolls back
// onto the cylinder with arcs, the same area both ways.
TEST_F(DevelopTest, QuarterCylinderUnrollsToAnExactPlaneFaceAndBack) {
  const QRVIMapDevelop_var map = Unroll(1);
  QRVBody* quarter = QuarterFace();
  map->SetInputBody(quarter);
  QRVTopData topData;
  ASSERT_EQ(map->Run(&topData, FoldToUnfold, 10), S_OK);
  QRVBody* flat = map->GetImage();
  ASSERT_TRUE(flat);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  QRVFace* face = OnlyFace(*flat);
  ASSERT_TRUE(face);
  const auto* image = dynamic_cast<const QRVPlane*>(face->GetSurface());
  ASSERT_TRUE(image);
  EXPECT_NEAR(image->GetMathPlane().GetOrigin().GetX(), kRadius, 1e-12);
  EXPECT_NEAR(face->GetOwnNormal(face->GetOwnParam()).GetX(), 1, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*flat), 314.159265, 1e-5);
  for (QRVCell* cell : flat->GetAllCells(1)) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    EXPECT_TRUE(edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line));
  }
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const QRVMathPoint point = vertex->GetOwnPoint();
    EXPECT_NEAR(point.GetX(), kRadius, 1e-9);
    EXPECT_TRUE(std::abs(point.GetY()) < 1e-9 || std::abs(point.GetY() - 15.707963) < 1e-6);
    EXPECT_TRUE(std::abs(point.GetZ()) < 1e-9 || std::abs(point.GetZ() - 20) < 1e-9);
  }

  map->SetInputBody(flat);
  ASSERT_EQ(map->Run(&topData, UnfoldToFold, 10), S_OK);
  QRVBody* back = map->GetImage();
  ASSERT_TRUE(back);
  EXPECT_TRUE(QRVIsValidBody(*back));
  QRVFace* rolled = OnlyFace(*back);
  ASSERT_TRUE(rolled);
  const auto* onCylinder = dynamic_cast<const QRVCylinder*>(rolled->GetSurface());
  ASSERT_TRUE(onCylinder);
  EXPECT_NEAR(onCylinder->GetRadius(), kRadius, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*back), 314.159265, 1e-5);
  int arcs = 0;
  for (QRVCell* cell : back->GetAllCells(1))
    arcs += static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle);
  EXPECT_EQ(arcs, 2);
}

// A surface mapped onto itself by the identity with the sign 2, as a ruled bend's map is, leaves every
// point where it is, on the surface or off it, either way.
TEST_F(DevelopTest, SurfaceOntoItselfLeavesEveryPointInPlace) {
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(cylinder, kQuarter, cylinder, kQuarter, {}, 2, map), S_OK);
  const std::vector<QRVMathPoint> points = {OnCylinder(kRadius, 0.3, 5), OnCylinder(kRadius + 1, 1.2, 7),
                                            OnCylinder(kRadius - 1, -0.4, 25)};
  for (const QRVMapTransformationMode mode : {FoldToUnfold, UnfoldToFold}) {
    const std::vector<QRVMathPoint> images = MapPoints(factory, *map, points, mode);
    ASSERT_EQ(images.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) ExpectPoint(images[i], points[i], 1e-9);
  }
}

// Written inline and read back, the map names its surfaces by their tags and equals the one it was; so
// does a clone. A map of another sign, or of another surface, is not equal.
TEST_F(DevelopTest, StreamRoundTripAndCloneAreEqual) {
  const QRVIMapDevelop_var map = Unroll(-1);
  map->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 4)));
  QRVKBWStream stream;
  ASSERT_EQ(QRVMapTopTools::Stream(stream, map), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(&factory);
  const QRVIMapDevelop_var read = QRVMapTopTools::Unstream(reader, maps);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->IsEqual(map));
  EXPECT_EQ(read->GetSurface(), cylinder);
  EXPECT_EQ(read->GetImageSurface(), plane);
  EXPECT_EQ(read->GetSign(), -1);
  const QRVIMapTransformation_var clone = maps->Clone(map);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->IsEqual(map));
  EXPECT_NE(clone->GetMapId(), map->GetMapId());
  EXPECT_FALSE(Unroll(1)->IsEqual(map));
  QRVIMapTransformation_var other;
  ASSERT_EQ(maps->CreateMapTransformation(cylinder, kQuarter, cylinder, kQuarter, {}, -1, other), S_OK);
  EXPECT_FALSE(other->IsEqual(map));
}

// A record whose surface tag finds no surface in the geometry fails the load.
TEST_F(DevelopTest, RecordOfAMissingSurfaceFailsTheLoad) {
  const QRVIMapDevelop_var map = Unroll(1);
  QRVKBWStream stream;
  ASSERT_EQ(QRVMapTopTools::Stream(stream, map), S_OK);
  QRVGeoFactory other;
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(&other);
  EXPECT_THROW(QRVMapTopTools::Unstream(reader, QRVCreateMapContainer(&other)), QRVException);
}

// Read without a map factory, the record is read through to its end and gives no map, so that what follows
// it is read in step.
TEST_F(DevelopTest, RecordReadWithoutAFactoryIsReadThrough) {
  QRVKBWStream stream;
  ASSERT_EQ(QRVMapTopTools::Stream(stream, Unroll(1)), S_OK);
  stream.WriteLong(4711);
  QRVKBWStream reader(stream.GetBytes());
  EXPECT_FALSE(QRVMapTopTools::Unstream(reader, nullptr));
  std::int32_t next = 0;
  reader.ReadLong(next);
  EXPECT_EQ(next, 4711);
}

// A map attached to a face is saved with the geometry and comes back on the loaded surfaces.
TEST_F(DevelopTest, AttachedMapIsSavedWithTheGeometry) {
  const QRVIMapDevelop_var map = Unroll(1);
  QRVFace* face = OnlyFace(*QuarterFace());
  ASSERT_EQ(map->Attach(face), S_OK);
  QRVKBWStream stream;
  ASSERT_EQ(factory.Save(stream), S_OK);
  QRVGeoFactory loaded;
  QRVKBWStream reader(stream.GetBytes());
  ASSERT_EQ(loaded.Load(reader), S_OK);
  const auto* loadedFace = dynamic_cast<QRVCell*>(loaded.FindObjectFromTag(face->GetPersistentTag()));
  ASSERT_TRUE(loadedFace);
  QRVListPtrQRVIMapTransformation onFace;
  QRVCreateMapContainer(&loaded)->GetMapObjects(loadedFace, onFace);
  ASSERT_EQ(onFace.Size(), 1);
  const QRVIMapDevelop_var back = onFace[1];
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetSurface(), loaded.FindObjectFromTag(cylinder->GetPersistentTag()));
  EXPECT_EQ(back->GetImageSurface(), loaded.FindObjectFromTag(plane->GetPersistentTag()));
  const std::vector<QRVMathPoint> flat =
      MapPoints(loaded, *back, {OnCylinder(kRadius + 1, 0.5, 3)}, FoldToUnfold);
  ASSERT_EQ(flat.size(), 1u);
  ExpectPoint(flat[0], {11, 5, 3}, 1e-6);
}

// The manager moves the surface of the side concerned: with 0x138 the folded cylinder moves by X, so a
// point moved by X lands where it did; with 0x218 the plane moves, and the image with it; with neither
// both move. With 0x80 nothing moves.
TEST_F(DevelopTest, ManagerMovesTheSurfaceOfTheSideConcerned) {
  const QRVIMapDevelop_var map = Unroll(1);
  const QRVMathTransformation motion(QRVMathVector(3, -2, 5));
  const QRVMathPoint folded = OnCylinder(kRadius + 1, 0.5, 3), flat(11, 5, 3);
  QRVMapManager manager(&factory, nullptr);
  const struct {
    int options;
    QRVMathPoint from, to;
    bool movesSurface, movesImage;
  } cases[] = {{0x180, folded, flat, false, false},
               {0x138, motion * folded, flat, true, false},
               {0x218, folded, motion * flat, false, true},
               {0x40, motion * folded, motion * flat, true, true}};
  for (const auto& [options, from, to, movesSurface, movesImage] : cases) {
    manager.SetOptions(options);
    const QRVIMapDevelop_var clone = manager.CreateClone(map, motion);
    ASSERT_TRUE(clone) << options;
    EXPECT_EQ(clone->GetSurface() != cylinder, movesSurface) << options;
    EXPECT_EQ(clone->GetImageSurface() != plane, movesImage) << options;
    const std::vector<QRVMathPoint> images = MapPoints(factory, *clone, {from}, FoldToUnfold);
    ASSERT_EQ(images.size(), 1u);
    ExpectPoint(images[0], to, 1e-6);
    EXPECT_EQ(clone->IsEqual(map) != 0, !movesSurface && !movesImage) << options;
  }
}

// A change of parameters that turns as well: a plate of 4 x 3 with a hole of radius 1 on z = 0 goes onto
// the plane x = 10 turned by 30 degrees and shifted by (2, 1) in its parameters. Its lines stay lines, its
// hole a circle, and its area is 12 - pi both ways.
TEST_F(DevelopTest, TurningChangeOfParametersKeepsLinesAndCircles) {
  const double c = std::cos(QRVPI / 6), s = std::sin(QRVPI / 6);
  QRVPlane* floor = PlaneOf(factory, QRVMathO, QRVMathI, QRVMathJ);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(floor, {0, 4, 0, 3}, plane, {-10, 10, -10, 10},
                                          QRVMathTransformation2D(c, -s, s, c, {2, 1}), 1, map),
            S_OK);
  Sketch sketch(factory);
  QRVFace* plate = Rectangle(sketch, QRVMathO, QRVMathI, QRVMathJ, 4, 3);
  QRVVertex* start;
  const std::vector<QRVEdge*> hole =
      Circle(sketch, QRVMathAxis({2, 1.5, 0}, QRVMathI, -QRVMathJ, -QRVMathK), 1, &start);
  plate->AddLoop(*sketch.Loop(start, hole));
  sketch.Shell({plate});
  map->SetInputBody(sketch.body);
  QRVTopData topData;
  ASSERT_EQ(map->Run(&topData, FoldToUnfold, 10), S_OK);
  QRVBody* image = map->GetImage();
  ASSERT_TRUE(image);
  EXPECT_TRUE(QRVIsValidBody(*image));
  EXPECT_NEAR(QRVBodyArea(*image), 12 - QRVPI, 1e-6);
  EXPECT_TRUE(dynamic_cast<const QRVPlane*>(OnlyFace(*image)->GetSurface()));
  int lines = 0, circles = 0;
  for (QRVCell* cell : image->GetAllCells(1)) {
    const QRVCurve* curve = static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve();
    lines += curve->IsATypeOf(QRVTypeCode::Line), circles += curve->IsATypeOf(QRVTypeCode::Circle);
  }
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(circles, 2);
  // The corner (4, 3) lands at the parameters (4 c - 3 s + 2, 4 s + 3 c + 1) of the plane x = 10.
  bool found = false;
  for (QRVCell* vertex : image->GetAllCells(0))
    found = found || vertex->GetOwnPoint().DistanceTo({kRadius, 4 * c - 3 * s + 2, 4 * s + 3 * c + 1}) < 1e-9;
  EXPECT_TRUE(found);
  map->SetInputBody(image);
  ASSERT_EQ(map->Run(&topData, UnfoldToFold, 10), S_OK);
  ASSERT_TRUE(map->GetImage());
  EXPECT_NEAR(QRVBodyArea(*map->GetImage()), 12 - QRVPI, 1e-6);
}
