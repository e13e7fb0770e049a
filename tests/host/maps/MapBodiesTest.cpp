// Bodies mapped by the analytic maps: images keep their topology and senses, and planes, cylinders,
// cones, lines and circles stay exact.
#include <cmath>

#include "MapFixtures.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVKBWJournalList.h"
#include "QRVMapOperator.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"

namespace {
QRVBody* Image(QRVIMapTransformation& map, QRVBody* body, QRVMapTransformationMode mode) {
  QRVTopData topData;
  map.SetInputBody(body);
  EXPECT_EQ(map.Run(&topData, mode, 10), S_OK);
  return map.GetImage();
}

QRVFace* OnlyFace(const QRVBody& body) {
  const QRVList<QRVCell*> faces = body.GetAllCells(2);
  EXPECT_EQ(faces.Size(), 1);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}

// The flat strip of the sample bend's inner skin, x = 2 over its whole flat length and 10 wide, with a
// hole of radius 1 in its middle (or at that distance from the fixed line); its own normal is +x.
QRVBody* StripWithHole(QRVGeoFactory& factory, double length = kSampleLength,
                       double holeAt = kSampleLength / 2) {
  Sketch sketch(factory);
  QRVFace* strip = Rectangle(sketch, {2, -length, 0}, QRVMathJ, QRVMathK, length, 10);
  QRVVertex* start;
  const QRVMathAxis hole({2, -holeAt, 5}, QRVMathJ, -QRVMathK, -QRVMathI);
  const std::vector<QRVEdge*> arcs = Circle(sketch, hole, 1, &start);
  strip->AddLoop(*sketch.Loop(start, arcs));
  sketch.Shell({strip});
  return sketch.body;
}

void ExpectCircle(const QRVEdge& edge, const QRVMathPoint& centre, double radius) {
  const auto* circle = dynamic_cast<const QRVCircle*>(edge.GetEdgeCurve()->GetCurve());
  ASSERT_TRUE(circle) << edge.GetEdgeCurve()->GetCurve()->IsA();
  ExpectPoint(circle->GetCenter(), centre, 1e-9);
  EXPECT_NEAR(circle->GetRadius(), radius, 1e-9);
}
}  // namespace

// The strip becomes one face on an exact cylinder; the hole's circle, an ellipse in the cylinder's
// parameters, comes back as the circle it was.
TEST_F(MapTest, StripRollsOntoAnExactCylinderAndBack) {
  QRVBody* flat = StripWithHole(factory);
  const auto bend = SampleBend();
  QRVBody* folded = Image(*bend, flat, UnfoldToFold);
  ASSERT_TRUE(folded);
  const QRVFace* face = OnlyFace(*folded);
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(face->GetSurface());
  ASSERT_TRUE(cylinder);
  EXPECT_NEAR(cylinder->GetRadius(), 2, 1e-12);
  EXPECT_EQ(face->GetLoopCount(), 2);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_NEAR(QRVBodyArea(*folded), 28.903, 0.001);

  QRVBody* back = Image(*bend, folded, FoldToUnfold);
  ASSERT_TRUE(back);
  const QRVFace* again = OnlyFace(*back);
  EXPECT_TRUE(again->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_NEAR(QRVBodyArea(*back), 36.128, 0.001);
  for (QRVCell* edge : again->GetLoop(2)->GetCells())
    ExpectCircle(static_cast<QRVEdge&>(*edge), {2, -kSampleLength / 2, 5}, 1);
  for (QRVCell* edge : again->GetLoop(1)->GetCells())
    EXPECT_TRUE(static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line));
}

// A conical bend of a right half angle has no cone: its layers are the planes square to the axis, and the
// flat sector, on the plane z = 0 itself, folds by samples onto that plane, turned about the apex, with its
// radii and its area.
TEST_F(MapTest, ARightHalfAngleFoldsTheSectorOntoAPlane) {
  const double sigma = QRVPIBY2;
  const auto cone = Conic(QRVMathOIJK, QRVPIBY2, QRVPIBY2);
  const QRVMathAxis sector(QRVMathO, QRVMathI, QRVMathJ, QRVMathK);
  const auto at = [&](double s, double psi) {
    return QRVMathO + s * (std::cos(psi) * QRVMathI + std::sin(psi) * QRVMathJ);
  };
  Sketch sketch(factory);
  QRVVertex *a = sketch.Vertex(at(5, 0)), *b = sketch.Vertex(at(10, 0)), *c = sketch.Vertex(at(10, sigma)),
            *d = sketch.Vertex(at(5, sigma));
  sketch.Shell({sketch.Face(PlaneOf(factory, QRVMathO, QRVMathI, QRVMathJ), 1,
                            {sketch.Loop(a, {sketch.Line(a, b), sketch.Arc(sector, b, c), sketch.Line(c, d),
                                             sketch.Arc(sector, a, d)})})});
  QRVBody* folded = Image(*cone, sketch.body, UnfoldToFold);
  ASSERT_TRUE(folded);
  const QRVFace* face = OnlyFace(*folded);
  EXPECT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Plane)) << face->GetSurface()->IsA();
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_NEAR(QRVBodyArea(*folded), sigma / 2 * (100 - 25), 1e-6);
  for (QRVCell* vertex : folded->GetAllCells(0)) {
    const QRVMathPoint p = static_cast<QRVVertex*>(vertex)->GetMathPoint();
    EXPECT_NEAR(p.GetZ(), 0, 1e-9);
    EXPECT_NEAR(std::abs(p.DistanceTo(QRVMathO) - 7.5), 2.5, 1e-9);
  }
}

// A bend of more than a half turn: the strip of its inner skin, with the hole a little before the middle,
// rolls into a face whose centroid falls in the hole, so that its own point lies past the half turn.
// Unrolled again, the face keeps every angle of the bend and lies on its strip from the fixed line on, not
// a turn away.
TEST_F(MapTest, FaceOfABendOfMoreThanAHalfTurnUnrollsOntoItsStripWhereverItsOwnPointLies) {
  constexpr double theta = 4.4, length = 2.5 * theta;
  QRVBody* flat = StripWithHole(factory, length, length / 2 - 0.3);
  const auto bend = Cylindric(QRVMathOIJK, theta, length);
  QRVBody* folded = Image(*bend, flat, UnfoldToFold);
  ASSERT_TRUE(folded);
  const QRVFace* face = OnlyFace(*folded);
  ASSERT_TRUE(face);
  const QRVMathPoint own = face->GetOwnPoint();
  const double ownAngle = std::atan2(-own.GetY(), own.GetX());
  ASSERT_GT(ownAngle < 0 ? ownAngle + 2 * QRVPI : ownAngle, QRVPI) << "the own point lies past the half turn";

  QRVBody* back = Image(*bend, folded, FoldToUnfold);
  ASSERT_TRUE(back);
  const QRVFace* again = OnlyFace(*back);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_NEAR(QRVBodyArea(*back), 10 * length - QRVPI, 0.001);
  const QRVMathBox box = back->GetBoundingBox();
  ExpectPoint(box.GetLow(), {2, -length, 0});
  ExpectPoint(box.GetHigh(), {2, 0, 10});
  for (QRVCell* edge : again->GetLoop(2)->GetCells())
    ExpectCircle(static_cast<QRVEdge&>(*edge), {2, -(length / 2 - 0.3), 5}, 1);
}

namespace {
// The inner skin of a sheet bent by the sample bend, 5 wide: the fixed wall at x = 2 up to y = 5, the
// bend of radius 2 and the far wall at y = -2 out to x = -5. Every own normal points towards the axis.
struct BentSkin {
  explicit BentSkin(QRVGeoFactory& factory) : sketch(factory) {
    QRVVertex *a0 = V(2, 5, 0), *a1 = V(2, 5, 5), *b0 = V(2, 0, 0), *b1 = V(2, 0, 5);
    QRVVertex *c0 = V(0, -2, 0), *c1 = V(0, -2, 5), *d0 = V(-5, -2, 0), *d1 = V(-5, -2, 5);
    QRVEdge* fixedLine = sketch.Line(b0, b1);
    QRVEdge* farLine = sketch.Line(c0, c1);
    const auto arc = [&](double z, QRVVertex* from, QRVVertex* to) {
      return sketch.Arc(QRVMathAxis({0, 0, z}, QRVMathI, -QRVMathJ, -QRVMathK), from, to);
    };
    fixed = sketch.Face(
        PlaneOf(factory, {2, 5, 0}, -QRVMathJ, QRVMathK), 1,
        {sketch.Loop(a0, {sketch.Line(a0, b0), fixedLine, sketch.Line(b1, a1), sketch.Line(a1, a0)})});
    QRVCylinder* cylinder =
        factory.CreateCylinder(QRVMathAxis(QRVMathO, QRVMathI, -QRVMathJ, -QRVMathK), 2, -5, 0, 0, QRVPIBY2);
    bend = sketch.Face(cylinder, -1, {sketch.Loop(b1, {fixedLine, arc(0, b0, c0), farLine, arc(5, b1, c1)})});
    far = sketch.Face(
        PlaneOf(factory, {0, -2, 0}, -QRVMathI, QRVMathK), 1,
        {sketch.Loop(c1, {farLine, sketch.Line(c0, d0), sketch.Line(d0, d1), sketch.Line(d1, c1)})});
    sketch.Shell({fixed, bend, far});
  }
  QRVVertex* V(double x, double y, double z) { return sketch.Vertex({x, y, z}); }

  Sketch sketch;
  QRVFace *fixed, *bend, *far;
};

int CountOrders(QRVKBWJournalList& journal, QRVKBWJournal::Type type) {
  journal.Tass();
  int count = 0;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    count += entry->GetType() == type;
  return count;
}
}  // namespace

// Each face goes by its own map, and the images of the tangent lines join: the skin lies flat in one
// shell, the far wall moved by the exit motion.
TEST_F(MapTest, BentSkinLiesFlatInOneShell) {
  BentSkin skin(factory);
  const SampleMaps attached = AttachSampleMaps(skin.fixed, skin.bend, skin.far);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  const auto op = QRVCreateMapOperator(&factory, &topData, skin.sketch.body);
  ASSERT_EQ(op->Run(), 0);
  QRVBody* flat = op->GetResult();
  ASSERT_EQ(flat->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetCellCount(2), 3);
  EXPECT_EQ(flat->GetCellCount(1), 10);
  EXPECT_EQ(flat->GetCellCount(0), 8);
  EXPECT_FALSE(op->IsRipped());
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_NEAR(QRVBodyArea(*flat), 25 + 5 * kSampleLength + 25, 1e-6);
  for (QRVCell* cell : flat->GetAllCells(2)) {
    const auto* face = static_cast<QRVFace*>(cell);
    const auto* plane = dynamic_cast<const QRVPlane*>(face->GetSurface());
    ASSERT_TRUE(plane);
    EXPECT_NEAR(plane->GetMathPlane().GetOrigin().GetX(), 2, 1e-12);
    EXPECT_NEAR(face->GetOwnNormal(face->GetOwnParam()).GetX(), -1, 1e-12);
    QRVListPtrQRVIMapTransformation onFace;
    maps->GetMapObjects(face, onFace);
    EXPECT_EQ(onFace.Size(), 1);
  }
  for (QRVCell* cell : flat->GetAllCells(0))
    EXPECT_NEAR(static_cast<QRVVertex*>(cell)->GetMathPoint().GetX(), 2, 1e-12);
  EXPECT_EQ(CountOrders(journal, QRVKBWJournal::Modification), 21);
  EXPECT_EQ(CountOrders(journal, QRVKBWJournal::Subdivision), 0);
}

// The flat sector of the conical bend of rule 5, between the radii 5 and 10 about its apex, becomes one
// face on an exact cone whose rulings are lines and whose arcs about the axis are circles; both views
// have the same area.
TEST_F(MapTest, FlatSectorRollsOntoAnExactCone) {
  const double beta = 30 * QRVDegreeToRadian, sigma = QRVPIBY2 * std::sin(beta);
  const auto cone = Conic(QRVMathOIJK, QRVPIBY2, beta);
  const QRVMathVector along(std::sin(beta), 0, std::cos(beta));
  const QRVMathAxis sector(QRVMathO, along, QRVMathJ, along ^ QRVMathJ);
  const auto at = [&](double s, double psi) {
    return QRVMathO + s * (std::cos(psi) * along + std::sin(psi) * QRVMathJ);
  };
  Sketch sketch(factory);
  QRVVertex *a = sketch.Vertex(at(5, 0)), *b = sketch.Vertex(at(10, 0)), *c = sketch.Vertex(at(10, sigma)),
            *d = sketch.Vertex(at(5, sigma));
  QRVFace* flatSector = sketch.Face(PlaneOf(factory, QRVMathO, along, QRVMathJ), 1,
                                    {sketch.Loop(a, {sketch.Line(a, b), sketch.Arc(sector, b, c),
                                                     sketch.Line(c, d), sketch.Arc(sector, a, d)})});
  sketch.Shell({flatSector});
  const double area = sigma / 2 * (100 - 25);
  EXPECT_NEAR(QRVBodyArea(*sketch.body), area, 1e-9);

  QRVBody* folded = Image(*cone, sketch.body, UnfoldToFold);
  ASSERT_TRUE(folded);
  const QRVFace* face = OnlyFace(*folded);
  const auto* surface = dynamic_cast<const QRVCone*>(face->GetSurface());
  ASSERT_TRUE(surface);
  EXPECT_NEAR(surface->GetAngle(), QRVPIBY2 - beta, 1e-12);
  ExpectPoint(surface->GetApex(), QRVMathO, 1e-9);
  unsigned lines = 0, circles = 0;
  for (QRVCell* edge : folded->GetAllCells(1)) {
    const QRVCurve* curve = static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve();
    lines += curve->IsATypeOf(QRVTypeCode::Line);
    circles += curve->IsATypeOf(QRVTypeCode::Circle);
  }
  EXPECT_EQ(lines, 2u);
  EXPECT_EQ(circles, 2u);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_NEAR(QRVBodyArea(*folded), area, 1e-6);

  QRVBody* back = Image(*cone, folded, FoldToUnfold);
  EXPECT_TRUE(OnlyFace(*back)->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_NEAR(QRVBodyArea(*back), area, 1e-6);
  for (QRVCell* vertex : back->GetAllCells(0))
    EXPECT_NEAR(static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(QRVMathO), 7.5, 2.5 + 1e-9);
}

// A wire circle at mid-thickness goes onto the bend and comes back within the resolution, a circle again.
TEST_F(MapTest, CircleOnTheBendComesBackWhereItWas) {
  Sketch sketch(factory);
  QRVVertex* start;
  const QRVMathPoint centre(2.5, -kSampleLength / 2, 3);
  const std::vector<QRVEdge*> arcs =
      Circle(sketch, QRVMathAxis(centre, QRVMathJ, QRVMathK, QRVMathI), 1.2, &start);
  sketch.Wire(start, arcs);
  const auto bend = SampleBend();
  QRVBody* folded = Image(*bend, sketch.body, UnfoldToFold);
  ASSERT_TRUE(folded);
  EXPECT_EQ(folded->GetCellCount(1), 2);
  for (QRVCell* vertex : folded->GetAllCells(0))
    EXPECT_NEAR(std::hypot(vertex->GetOwnPoint().GetX(), vertex->GetOwnPoint().GetY()), 2.5, 1e-9);
  QRVBody* back = Image(*bend, folded, FoldToUnfold);
  ASSERT_EQ(back->GetDomainCount(), 1);
  for (QRVCell* edge : back->GetAllCells(1)) {
    ExpectCircle(static_cast<QRVEdge&>(*edge), centre, 1.2);
    for (const double ratio : {0.1, 0.5, 0.9}) {
      QRVCrvParam t;
      t.SetParam(ratio, static_cast<QRVEdge*>(edge)->GetParamRange());
      EXPECT_NEAR(static_cast<QRVEdge*>(edge)->GetEdgeCurve()->Eval(t).DistanceTo(centre), 1.2, 0.001);
    }
  }
}

// The flattened skin folds back: its faces' own normals are -x while the flat layer's normal is +x, and
// each face must still take the turn its own loops span on the cylinder and nothing more.
TEST_F(MapTest, FlattenedSkinFoldsBackOntoTheBend) {
  BentSkin skin(factory);
  const SampleMaps attached = AttachSampleMaps(skin.fixed, skin.bend, skin.far);
  QRVTopData flatData;
  const auto flatten = QRVCreateMapOperator(&factory, &flatData, skin.sketch.body);
  ASSERT_EQ(flatten->Run(), 0);
  QRVBody* flat = flatten->GetResult();

  QRVTopData foldData;
  const auto fold = QRVCreateMapOperator(&factory, &foldData, flat);
  fold->SetApplyMode(UnfoldToFold);
  ASSERT_EQ(fold->Run(), 0);
  QRVBody* folded = fold->GetResult();
  ASSERT_TRUE(folded);
  EXPECT_FALSE(fold->IsRipped());
  EXPECT_EQ(folded->GetCellCount(2), 3);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_NEAR(QRVBodyArea(*folded), 25 + 5 * 2 * QRVPIBY2 + 25, 1e-6);
  for (QRVCell* cell : folded->GetAllCells(2)) {
    const auto* face = static_cast<QRVFace*>(cell);
    if (!face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) continue;
    const QRVMathPoint own = face->GetOwnPoint();
    EXPECT_NEAR(std::hypot(own.GetX(), own.GetY()), 2, 1e-9);
    EXPECT_LT(own.GetX(), 2);
    EXPECT_GT(own.GetY(), -2);
    // Towards the axis, as the bent skin's own normals were.
    EXPECT_LT(face->GetOwnNormal(face->GetOwnParam()) * (own - QRVMathPoint(0, 0, own.GetZ())), 0);
  }
}
