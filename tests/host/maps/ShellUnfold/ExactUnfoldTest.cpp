// The exact shell unfolder on shells that a sheet's neutral fibre gives: an L bracket (planes 50 x 40 and
// 30 x 40 joined by a quarter cylinder of radius 4.8) and a frustum of radii 20 and 40, height 48 and
// slant 52, which unrolls to a ring sector of radii 52 and 104 and angle 2 pi 20 / 52.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSurface.h"
#include "QRVTopOpInError.h"
#include "QRVTopologyChecks.h"
#include "ShellFixtures.h"

namespace {
constexpr double kRadius = 4.8;
const double kBracketLength = 50 + 30 + kRadius * QRVPIBY2;  // 87.5398
const double kSectorAngle = 2 * QRVPI * 20 / 52;             // 2.416610
const double kSectorArea = QRVPI * 60 * 52;                  // 9801.769

class ExactUnfold : public testing::Test {
 protected:
  // The neutral fibre of an L bracket: the 50 plane on z = 0 from x = 0, the bend about the line
  // x = 50, z = 4.8, then the 30 plane up along x = 54.8; 40 deep along y. Normals point up from the 50
  // plane, into the inside of the bend.
  QRVBody* Bracket() {
    Profile profile(factory, {0, 0, 0});
    profile.LineTo({50, 0, 0})
        .ArcTo({50, 0, kRadius}, {50 + kRadius, 0, kRadius})
        .LineTo({50 + kRadius, 0, 34.8});
    return Extruded(factory, profile.Body(), QRVMathJ, 40);
  }
  // The frustum of radii 20 and 40 about z, 48 high: two half cones that meet along the rulings at 0
  // and pi.
  QRVBody* Frustum() { return ::Frustum(factory, 20, 40, 48); }

  std::unique_ptr<QRVTopShellUnfold> Exact(QRVBody* body) {
    return std::unique_ptr<QRVTopShellUnfold>(QRVCreateTopShellUnfold(&factory, &topData, body, nullptr));
  }

  // Runs the unfolder; its result, which must be one shell.
  QRVBody* Unfold(QRVTopShellUnfold& unfold) {
    EXPECT_EQ(unfold.Run(), 0);
    QRVBody* result = unfold.GetResult();
    if (result) OnlyShell(*result);
    return result;
  }

  QRVListPtrQRVGeometry Lasts(QRVCell* cell) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(cell, lasts);
    return lasts;
  }
  // The images that a creation from the two faces of the torn edge gives: both sides of the tear.
  QRVListPtrQRVGeometry TornImages(const QRVBody& body, QRVEdge* torn) {
    QRVListPtrQRVGeometry faces;
    for (QRVFace* face : FacesOf(body))
      if (const QRVList<QRVCell*> edges = face->GetAllCells(1); std::ranges::find(edges, torn) != edges.end())
        faces.Append(face);
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(faces[1], reports);
    for (QRVKBWJournal* report : reports)
      if (const auto* item = dynamic_cast<QRVKBWJournalItem*>(report);
          item && item->GetType() == QRVKBWJournal::Creation && item->GetFirstObjs() == faces)
        return item->GetLastObjs();
    return {};
  }
  // The point of the only image of a vertex.
  QRVMathPoint ImageOf(QRVCell* vertex) {
    const QRVListPtrQRVGeometry lasts = Lasts(vertex);
    EXPECT_EQ(lasts.Size(), 1);
    return lasts.IsEmpty() ? QRVMathPoint() : static_cast<QRVCell*>(lasts[1])->GetOwnPoint();
  }

  QRVGeoFactory factory;
  QRVKBWJournalList journal{nullptr};
  QRVTopData topData{nullptr, &journal};
};

QRVMathBox BoxOf(const QRVBody& body) { return QRVBodyKernelBox(body); }

// Whether every edge of the body runs on an exact line or circle.
bool LinesAndCircles(const QRVBody& body) {
  for (QRVEdge* edge : EdgesOf(body)) {
    const QRVCurve* curve = edge->GetEdgeCurve()->GetCurve();
    if (!curve->IsATypeOf(QRVTypeCode::Line) && !curve->IsATypeOf(QRVTypeCode::Circle)) return false;
  }
  return true;
}

// The images of the lone points under the map, in their order.
std::vector<QRVMathPoint> MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map,
                                    const std::vector<QRVMathPoint>& points,
                                    QRVMapTransformationMode mode = FoldToUnfold) {
  QRVBody* body = factory.CreateBody();
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = body->CreateDomain(0);
    lone->AddCell(*body->CreateVertex(point));
    body->AddDomain(*lone);
  }
  QRVTopData topData;
  map.SetInputBody(body);
  EXPECT_EQ(map.Run(&topData, mode, 10), S_OK);
  std::vector<QRVMathPoint> images;
  if (map.GetImage())
    for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
  return images;
}
}  // namespace

// Started on the 50 plane at its outer corner, the bracket lies flat on z = 0 with the 50 plane where it
// was: one shell of three faces on one plane, 87.5398 by 40, each face with its image, the lengths kept.
TEST_F(ExactUnfold, LaysTheBracketFlatOnTheFirstPlane) {
  QRVBody* bracket = Bracket();
  QRVFace* base = FacesOfType(*bracket, QRVTypeCode::Plane).front();
  QRVEdge* outer = EdgeNear(*bracket, {25, 0, 0});
  QRVVertex* corner = outer->GetVertex(QRVEdge::Start);
  ASSERT_EQ(corner->GetMathPoint().DistanceTo({0, 0, 0}), 0);
  auto unfold = Exact(bracket);
  unfold->SetInitialLocation(corner, outer, base);
  QRVListPtrQRVEdge candidates, others;
  EXPECT_EQ(unfold->SetTearEdges({}, candidates, others), 0);
  EXPECT_TRUE(candidates.IsEmpty());
  EXPECT_TRUE(others.IsEmpty());
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);

  EXPECT_EQ(FacesOf(*flat).size(), 3u);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(std::abs(plane.GetNormal().GetZ()), 1, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*flat), kBracketLength * 40, 1e-3);
  EXPECT_NEAR(QRVBodyArea(*flat), 3501.593, 1e-3);
  const QRVMathBox box = BoxOf(*flat);
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), kBracketLength, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 40, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_TRUE(LinesAndCircles(*flat));

  // Planes and cylinders change their parameters affinely: a rigid motion for the planes, (R u, v) for
  // the bend, up to that motion.
  for (QRVFace* face : FacesOf(*bracket)) {
    QRVMathTransformation2D uv;
    QRVFace* image = unfold->GetImage(face, uv);
    ASSERT_TRUE(image);
    const QRVMathVector2D du = uv * QRVMathVector2D(1, 0), dv = uv * QRVMathVector2D(0, 1);
    const double scale = face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder) ? kRadius : 1;
    EXPECT_NEAR(std::hypot(du.GetX(), du.GetY()), scale, 1e-9);
    EXPECT_NEAR(std::hypot(dv.GetX(), dv.GetY()), 1, 1e-9);
    EXPECT_NEAR(du.GetX() * dv.GetX() + du.GetY() * dv.GetY(), 0, 1e-9);
    // Each vertex of the face lands at the image of its parameters.
    for (QRVCell* vertex : face->GetAllCells(0)) {
      const QRVSurParam param = face->GetSurface()->GetParam(vertex->GetOwnPoint());
      const QRVMathPoint2D mapped = uv * param.GetPoint2D();
      const QRVMathPoint expected = ImageOf(vertex);
      EXPECT_NEAR(image->GetSurface()->EvalPoint({mapped.GetX(), mapped.GetY()}).DistanceTo(expected), 0,
                  1e-9);
    }
  }
  double least, greatest, mean;
  int type = 0;
  ASSERT_EQ(unfold->GetDistortion(&type, &least, &greatest, &mean), 0);
  EXPECT_NEAR(least, 1, 1e-9);
  EXPECT_NEAR(greatest, 1, 1e-9);
  EXPECT_NEAR(mean, 1, 1e-9);
  // The 50 plane has not moved.
  for (QRVCell* vertex : base->GetAllCells(0))
    EXPECT_NEAR(ImageOf(vertex).DistanceTo(vertex->GetOwnPoint()), 0, 1e-9);
}

// Every cell keeps its label across the views: one modification to one image each.
TEST_F(ExactUnfold, ReportsEachCellOfTheShellOnItsImage) {
  QRVBody* bracket = Bracket();
  auto unfold = Exact(bracket);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  for (const int dimension : {2, 1, 0})
    for (QRVCell* cell : bracket->GetAllCells(dimension)) {
      const QRVListPtrQRVGeometry lasts = Lasts(cell);
      ASSERT_EQ(lasts.Size(), 1);
      const QRVList<QRVCell*> images = flat->GetAllCells(dimension);
      EXPECT_NE(std::ranges::find(images, static_cast<QRVCell*>(lasts[1])), images.end());
    }
  EXPECT_EQ(flat->GetAllCells(1).Size(), bracket->GetAllCells(1).Size());
  EXPECT_EQ(flat->GetAllCells(0).Size(), bracket->GetAllCells(0).Size());
}

// A develop map made by the host's factory from a face, its image and the 2D transformation carries the
// points of the folded face exactly onto the flat result: the face's own point onto the image's, and the
// vertices onto theirs.
TEST_F(ExactUnfold, DevelopMapsFromTheImagesCarryPointsExactly) {
  QRVBody* bracket = Bracket();
  auto unfold = Exact(bracket);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  for (QRVFace* face : FacesOf(*bracket)) {
    QRVMathTransformation2D uv;
    QRVFace* image = unfold->GetImage(face, uv);
    ASSERT_TRUE(image);
    QRVIMapTransformation_var map;
    ASSERT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                            image->GetLimits(), uv, face->GetSign() * image->GetSign(), map),
              S_OK);
    std::vector<QRVMathPoint> points, expected;
    for (QRVCell* vertex : face->GetAllCells(0)) {
      points.push_back(vertex->GetOwnPoint());
      expected.push_back(ImageOf(vertex));
    }
    const std::vector<QRVMathPoint> mapped = MapPoints(factory, *map, points);
    ASSERT_EQ(mapped.size(), expected.size());
    for (size_t i = 0; i < mapped.size(); ++i) EXPECT_NEAR(mapped[i].DistanceTo(expected[i]), 0, 1e-9);
  }
}

// Torn along one ruling, the frustum unrolls about its apex into the ring sector of radii 52 and 104: its
// two half cones on one plane, the torn ruling twice, once on each straight side of the sector, both
// images created from the two half cones.
TEST_F(ExactUnfold, UnrollsATornFrustumIntoARingSector) {
  QRVBody* frustum = Frustum();
  ASSERT_EQ(FacesOf(*frustum).size(), 2u);
  const std::vector<QRVEdge*> rulings = SharedEdges(*frustum);
  ASSERT_EQ(rulings.size(), 2u);
  QRVEdge* torn = EdgeNear(*frustum, {30, 0, 24});
  auto unfold = Exact(frustum);
  QRVListPtrQRVEdge candidates, others;
  EXPECT_EQ(unfold->SetTearEdges({torn}, candidates, others), 0);
  EXPECT_TRUE(candidates.IsEmpty());
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(QRVBodyArea(*flat), kSectorArea, 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  // The rims unroll to arcs about the flat apex, the rulings to lines.
  EXPECT_TRUE(LinesAndCircles(*flat));

  // The apex lies where the two images of the torn ruling meet, 52 from the small rim and 104 from the
  // large one; the rims are arcs of the sector's angle.
  const QRVListPtrQRVGeometry images = TornImages(*frustum, torn);
  ASSERT_EQ(images.Size(), 2);
  const auto* first = static_cast<QRVEdge*>(images[1]);
  const auto* second = static_cast<QRVEdge*>(images[2]);
  EXPECT_NEAR(first->GetLength(), 52, 1e-9);
  EXPECT_NEAR(second->GetLength(), 52, 1e-9);
  const QRVMathPoint a0 = first->GetPointAt(QRVEdge::Start), a1 = first->GetPointAt(QRVEdge::End);
  const QRVMathPoint b0 = second->GetPointAt(QRVEdge::Start), b1 = second->GetPointAt(QRVEdge::End);
  // Both run from the small rim to the large one, so the apex is 52 behind each start.
  const QRVMathPoint apexA = a0 - (a1 - a0), apexB = b0 - (b1 - b0);
  EXPECT_NEAR(apexA.DistanceTo(apexB), 0, 1e-9);
  const QRVMathVector da = a1 - a0, db = b1 - b0;
  EXPECT_NEAR(std::acos(da * db / (da.Norm() * db.Norm())), kSectorAngle, 1e-9);
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const double radius = vertex->GetOwnPoint().DistanceTo(apexA);
    EXPECT_TRUE(std::abs(radius - 52) < 1e-9 || std::abs(radius - 104) < 1e-9) << radius;
  }
}

// Without a tear, the layout opens one ruling by itself and names it as the one candidate: a tube needs
// one line. A disc needs none, with or without a hole.
TEST_F(ExactUnfold, NamesTheLineATubeMustOpen) {
  QRVBody* frustum = Frustum();
  auto unfold = Exact(frustum);
  QRVListPtrQRVEdge candidates, others;
  EXPECT_EQ(unfold->SetTearEdges({}, candidates, others), 0);
  ASSERT_EQ(candidates.Size(), 1);
  EXPECT_TRUE(others.IsEmpty());
  const std::vector<QRVEdge*> rulings = SharedEdges(*frustum);
  EXPECT_NE(std::ranges::find(rulings, candidates[1]), rulings.end());
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(QRVBodyArea(*flat), kSectorArea, 1e-3);
  EXPECT_EQ(TornImages(*frustum, candidates[1]).Size(), 2);

  QRVBody* disc = Disc(factory, 50);
  auto flatDisc = Exact(disc);
  QRVListPtrQRVEdge none;
  EXPECT_EQ(flatDisc->SetTearEdges({}, none, others), 0);
  EXPECT_TRUE(none.IsEmpty());
  QRVBody* laid = Unfold(*flatDisc);
  ASSERT_TRUE(laid);
  EXPECT_NEAR(QRVBodyArea(*laid), QRVPI * 2500, 1e-3);

  // Nor does a disc with a hole.
  Sketch ring(factory);
  QRVVertex *a = ring.Vertex({50, 0, 0}), *b = ring.Vertex({-50, 0, 0});
  QRVVertex *c = ring.Vertex({20, 0, 0}), *d = ring.Vertex({-20, 0, 0});
  QRVEdge *outerFront = ring.Arc(QRVMathOIJK, 50, 0, QRVPI, a, b),
          *outerBack = ring.Arc(QRVMathOIJK, 50, QRVPI, 2 * QRVPI, b, a);
  QRVEdge *innerFront = ring.Arc(QRVMathOIJK, 20, 0, QRVPI, c, d),
          *innerBack = ring.Arc(QRVMathOIJK, 20, QRVPI, 2 * QRVPI, d, c);
  ring.Shell({ring.Face(factory.CreatePlane(QRVMathPlane()), 1,
                        {ring.Loop(a, {outerFront, outerBack}), ring.Loop(c, {innerBack, innerFront})})});
  ASSERT_TRUE(QRVIsValidBody(*ring.body));
  auto flatRing = Exact(ring.body);
  QRVListPtrQRVEdge noLine;
  EXPECT_EQ(flatRing->SetTearEdges({}, noLine, others), 0);
  EXPECT_TRUE(noLine.IsEmpty());
  QRVBody* laidRing = Unfold(*flatRing);
  ASSERT_TRUE(laidRing);
  EXPECT_NEAR(QRVBodyArea(*laidRing), QRVPI * (2500 - 400), 1e-3);
}

namespace {
// A curved crease: the quarter disc of radius 10 on z = 0 and the quarter cylinder that rises 20 from
// its rim. Flat, the rim is an arc on the disc and a line on the cylinder, so the two cannot stay joined.
// The wall runs along its surface and against the shell where asked, the shell's normal the same.
QRVBody* Crease(QRVGeoFactory& factory, QRVEdge*& rim, bool wallAgainstShell = false) {
  Sketch sketch(factory);
  QRVVertex *o = sketch.Vertex({0, 0, 0}), *a = sketch.Vertex({10, 0, 0}), *b = sketch.Vertex({0, 10, 0});
  QRVVertex *a1 = sketch.Vertex({10, 0, 20}), *b1 = sketch.Vertex({0, 10, 20});
  rim = sketch.Arc(QRVMathOIJK, 10, 0, QRVPIBY2, a, b);
  QRVEdge* top = sketch.Arc(QRVMathAxis({0, 0, 20}, QRVMathI, QRVMathJ, QRVMathK), 10, 0, QRVPIBY2, a1, b1);
  QRVFace* disc = sketch.Face(factory.CreatePlane(QRVMathPlane()), 1,
                              {sketch.Loop(o, {sketch.Line(o, a), rim, sketch.Line(b, o)})});
  QRVSurface* cylinder = factory.CreateCylinder(QRVMathOIJK, 10, 0, 20, 0, QRVPIBY2);
  QRVEdge *rising = sketch.Line(a, a1), *falling = sketch.Line(b1, b);
  QRVFace* wall = wallAgainstShell ? sketch.Face(cylinder, 1, {sketch.Loop(b, {falling, top, rising, rim})})
                                   : sketch.Face(cylinder, -1, {sketch.Loop(b, {rim, rising, top, falling})});
  sketch.Shell({disc, wall}, {1, static_cast<short>(wallAgainstShell ? -1 : 1)});
  return sketch.body;
}

// A quarter of a torus of radii 30 and 5, which no plane unrolls.
QRVBody* TorusPatch(QRVGeoFactory& factory) {
  Sketch sketch(factory);
  constexpr double R = 30, r = 5;
  QRVVertex *p00 = sketch.Vertex({R + r, 0, 0}), *p10 = sketch.Vertex({0, R + r, 0});
  QRVVertex *p11 = sketch.Vertex({0, R, r}), *p01 = sketch.Vertex({R, 0, r});
  QRVEdge* outer = sketch.Arc(QRVMathOIJK, R + r, 0, QRVPIBY2, p00, p10);
  QRVEdge* side1 =
      sketch.Arc(QRVMathAxis({0, R, 0}, QRVMathJ, QRVMathK, QRVMathI * -1), r, 0, QRVPIBY2, p10, p11);
  QRVEdge* inner = sketch.Arc(QRVMathAxis({0, 0, r}, QRVMathI, QRVMathJ, QRVMathK), R, 0, QRVPIBY2, p01, p11);
  QRVEdge* side0 =
      sketch.Arc(QRVMathAxis({R, 0, 0}, QRVMathI, QRVMathK, QRVMathJ * -1), r, 0, QRVPIBY2, p00, p01);
  QRVSurface* torus = factory.CreateTorus(QRVMathOIJK, R, r, 0, QRVPIBY2);
  sketch.Shell({sketch.Face(torus, 1, {sketch.Loop(p00, {outer, side1, inner, side0})})});
  return sketch.body;
}

// The inside of a quarter cylinder of radius 10 about z, 20 high, and the plane wall on x = 10 that goes
// on from it 15 towards -y, both facing the axis. The wall runs against its surface, or, where asked,
// along its surface and against the shell. The seam is the edge the two share, the side the wall's free
// edge at y = -15.
struct CornerWall {
  QRVBody* body;
  QRVEdge* seam;
  QRVEdge* side;
};
CornerWall CylinderAndWall(QRVGeoFactory& factory, bool wallAgainstShell) {
  Sketch sketch(factory);
  QRVVertex *a = sketch.Vertex({10, 0, 0}), *b = sketch.Vertex({0, 10, 0});
  QRVVertex *a1 = sketch.Vertex({10, 0, 20}), *b1 = sketch.Vertex({0, 10, 20});
  QRVVertex *p = sketch.Vertex({10, -15, 0}), *p1 = sketch.Vertex({10, -15, 20});
  QRVEdge* bottom = sketch.Arc(QRVMathOIJK, 10, 0, QRVPIBY2, a, b);
  QRVEdge* top = sketch.Arc(QRVMathAxis({0, 0, 20}, QRVMathI, QRVMathJ, QRVMathK), 10, 0, QRVPIBY2, a1, b1);
  QRVEdge *seam = sketch.Line(a, a1), *far = sketch.Line(b, b1);
  QRVEdge *low = sketch.Line(p, a), *high = sketch.Line(p1, a1), *side = sketch.Line(p, p1);
  QRVSurface* cylinder = factory.CreateCylinder(QRVMathOIJK, 10, 0, 20, 0, QRVPIBY2);
  QRVSurface* plane = factory.CreatePlane(QRVMathPlane({10, 0, 0}, QRVMathJ, QRVMathK));
  // Against its surface, a face runs the other way round its loops.
  QRVFace* inside = sketch.Face(cylinder, -1, {sketch.Loop(a, {seam, top, far, bottom})});
  QRVFace* wall = wallAgainstShell ? sketch.Face(plane, 1, {sketch.Loop(p, {low, seam, high, side})})
                                   : sketch.Face(plane, -1, {sketch.Loop(p, {side, high, seam, low})});
  sketch.Shell({inside, wall}, {1, static_cast<short>(wallAgainstShell ? -1 : 1)});
  return {sketch.body, seam, side};
}

// The keys of the diagnoses of an input error, and the edges of their location bodies.
struct Refusal {
  std::vector<std::string> keys;
  std::vector<QRVCell*> edges;
};
template <class Make>
Refusal RefusalOf(Make&& make) {
  Refusal refusal;
  try {
    make();
  } catch (const QRVException& e) {
    const auto* error = dynamic_cast<const QRVTopOpInError*>(e.Error());
    if (!error) return refusal;
    QRVList<const QRVTopDiagnosis*> diagnoses;
    error->GetDiagnosisList(diagnoses);
    for (const QRVTopDiagnosis* diagnosis : diagnoses) {
      refusal.keys.push_back(diagnosis->GetKey().c_str());
      for (const QRVBaseUnknown_var& located : diagnosis->GetLocationBodies())
        if (const auto* body = dynamic_cast<const QRVBody*>(located.Get()))
          for (QRVCell* edge : body->GetAllCells(1)) refusal.edges.push_back(edge);
    }
  }
  return refusal;
}

// The key of the error that the call throws, or nothing.
template <class Make>
std::string KeyThrownBy(Make&& make) {
  try {
    make();
  } catch (const QRVException& e) {
    return e.Error()->GetMsgKey();
  }
  return {};
}
}  // namespace

// Across a curved crease the faces cannot lie in one flat shell: creating the exact unfolder throws the
// input error whose diagnosis holds the crease.
TEST_F(ExactUnfold, RefusesToSplitTheShellAtACurvedCrease) {
  QRVEdge* rim = nullptr;
  QRVBody* crease = Crease(factory, rim);
  const Refusal refusal = RefusalOf([&] { Exact(crease); });
  ASSERT_EQ(refusal.keys.size(), 1u);
  EXPECT_EQ(refusal.keys[0], "TopOpInTearingLeadsToNonConnexResult_ERR_7660");
  ASSERT_EQ(refusal.edges.size(), 1u);
  EXPECT_EQ(refusal.edges[0], rim);
  // Tearing a frustum along both rulings would part it in two as well.
  QRVBody* frustum = Frustum();
  const std::vector<QRVEdge*> rulings = SharedEdges(*frustum);
  const QRVListPtrQRVEdge both{rulings[0], rulings[1]};
  const Refusal torn =
      RefusalOf([&] { QRVCreateTopShellUnfold(&factory, &topData, frustum, nullptr, &both); });
  ASSERT_EQ(torn.keys.size(), 1u);
  EXPECT_EQ(torn.edges.size(), 2u);
}

// Inputs the unfolder cannot take say why: no body, two shells, a face that does not unroll, a tear or
// an initial face of another body.
TEST_F(ExactUnfold, SaysWhichInputItCannotTake) {
  EXPECT_EQ(KeyThrownBy([&] { Exact(nullptr); }), "QRVSystemError_ERR_5020");
  Sketch two(factory);
  for (const double z : {0.0, 5.0}) {
    QRVVertex *a = two.Vertex({10, 0, z}), *b = two.Vertex({-10, 0, z});
    const QRVMathAxis axis({0, 0, z}, QRVMathI, QRVMathJ, QRVMathK);
    QRVEdge *front = two.Arc(axis, 10, 0, QRVPI, a, b), *back = two.Arc(axis, 10, QRVPI, 2 * QRVPI, b, a);
    two.Shell(
        {two.Face(factory.CreatePlane(QRVMathPlane({0, 0, z}, QRVMathK)), 1, {two.Loop(a, {front, back})})});
  }
  EXPECT_EQ(KeyThrownBy([&] { Exact(two.body); }), "QRVSystemError_ERR_5020");
  QRVBody* bracket = Bracket();
  QRVBody* other = Bracket();
  EXPECT_EQ(KeyThrownBy([&] { Exact(TorusPatch(factory)); }), "QRVSystemError_ERR_5021");

  auto unfold = Exact(bracket);
  QRVListPtrQRVEdge candidates, others;
  EXPECT_EQ(KeyThrownBy([&] { unfold->SetTearEdges({EdgesOf(*other).front()}, candidates, others); }),
            "QRVSystemError_ERR_5023");
  QRVFace* foreign = FacesOf(*other).front();
  unfold->SetInitialLocation(nullptr, nullptr, foreign);
  EXPECT_NE(unfold->Run(), 0);
  EXPECT_FALSE(unfold->GetResult());
  int type = 0;
  double least, greatest, mean;
  EXPECT_EQ(unfold->GetDistortion(&type, &least, &greatest, &mean), 1);
}

// The initial location stays where it is: started at the top corner of the 30 plane, the bracket lies
// flat in that plane, x = 54.8, with the 30 plane unmoved.
TEST_F(ExactUnfold, KeepsTheInitialLocationInPlace) {
  QRVBody* bracket = Bracket();
  QRVFace* leg = FaceNear(*bracket, {54.8, 20, 20});
  QRVEdge* top = EdgeNear(*bracket, {54.8, 20, 34.8});
  QRVVertex* corner = top->GetVertex(QRVEdge::End);
  auto unfold = Exact(bracket);
  unfold->SetInitialLocation(corner, top, leg);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(plane.DistanceTo({54.8, 0, 0}), 0, 1e-9);
  EXPECT_NEAR(std::abs(plane.GetNormal().GetX()), 1, 1e-12);
  for (QRVCell* vertex : leg->GetAllCells(0))
    EXPECT_NEAR(ImageOf(vertex).DistanceTo(vertex->GetOwnPoint()), 0, 1e-9);
  const QRVMathBox box = BoxOf(*flat);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), kBracketLength, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 34.8, 1e-6);
}

// Started on a rim of the frustum, the flat lies in the cone's tangent plane at the vertex, with the rim
// leaving the vertex along its own tangent.
TEST_F(ExactUnfold, KeepsTheTangentOfACurvedInitialEdge) {
  QRVBody* frustum = Frustum();
  QRVEdge* rim = EdgeNear(*frustum, {0, 20, 0});
  QRVVertex* vertex = rim->GetVertex(QRVEdge::Start);
  ASSERT_NEAR(vertex->GetMathPoint().DistanceTo({20, 0, 0}), 0, 1e-12);
  auto unfold = Exact(frustum);
  unfold->SetInitialLocation(vertex, rim, FaceNear(*frustum, {0, 30, 24}));
  // Torn at pi, so that the vertex at 0 keeps one image.
  QRVListPtrQRVEdge candidates, others;
  unfold->SetTearEdges({EdgeNear(*frustum, {-30, 0, 24})}, candidates, others);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(ImageOf(vertex).DistanceTo(vertex->GetMathPoint()), 0, 1e-9);
  // The own normal of the cone at (20, 0, 0) points out and down its ruling's square.
  EXPECT_NEAR((QRVMathVector(plane.GetNormal()) - QRVMathVector(48, 0, -20) / 52).Norm(), 0, 1e-9);
  QRVListPtrQRVGeometry images;
  journal.FindLasts(rim, images);
  ASSERT_EQ(images.Size(), 1);
  const auto* image = static_cast<QRVEdge*>(images[1]);
  EXPECT_NEAR(image->GetPointAt(QRVEdge::Start).DistanceTo(vertex->GetMathPoint()), 0, 1e-9);
  const QRVMathVector tangent = image->GetTangent(image->GetParam(QRVEdge::Start));
  EXPECT_NEAR((tangent - QRVMathVector(0, 1, 0)).Norm(), 0, 1e-9);
}

// A target plane that differs takes the result by the shortest motion: turned about the line through
// the initial vertex square to both normals, then moved along the target's normal.
TEST_F(ExactUnfold, LaysTheResultOnTheTargetPlane) {
  QRVBody* bracket = Bracket();
  QRVFace* base = FaceNear(*bracket, {25, 20, 0});
  QRVEdge* outer = EdgeNear(*bracket, {25, 0, 0});
  auto unfold = Exact(bracket);
  unfold->SetInitialLocation(outer->GetVertex(QRVEdge::Start), outer, base);
  const QRVMathVector normal = QRVMathDirection(QRVMathVector(0, -1, 1));
  const QRVMathPlane target({0, 0, 7}, normal);
  unfold->SetTargetPlane(target);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR((QRVMathVector(plane.GetNormal()) - normal).Norm(), 0, 1e-12);
  EXPECT_NEAR(plane.DistanceTo(target.GetOrigin()), 0, 1e-9);
  EXPECT_NEAR(QRVBodyArea(*flat), kBracketLength * 40, 1e-3);
  // The turn is about the x axis through the origin, which then rises along the normal by 7 cos 45.
  const QRVMathPoint origin = ImageOf(outer->GetVertex(QRVEdge::Start));
  EXPECT_NEAR(origin.DistanceTo(QRVMathPoint() + (7 / std::sqrt(2.0)) * normal), 0, 1e-9);
  EXPECT_NEAR(ImageOf(outer->GetVertex(QRVEdge::End)).DistanceTo(origin + 50 * QRVMathVector(1, 0, 0)), 0,
              1e-9);
  // The tangent plane itself moves nothing.
  QRVBody* still = Bracket();
  QRVFace* stillBase = FaceNear(*still, {25, 20, 0});
  QRVEdge* stillOuter = EdgeNear(*still, {25, 0, 0});
  auto again = Exact(still);
  again->SetInitialLocation(stillOuter->GetVertex(QRVEdge::Start), stillOuter, stillBase);
  again->SetTargetPlane(QRVMathPlane({3, 4, 0}, QRVMathVector(0, 0, 1)));
  ASSERT_TRUE(Unfold(*again));
  for (QRVCell* vertex : stillBase->GetAllCells(0))
    EXPECT_NEAR(ImageOf(vertex).DistanceTo(vertex->GetOwnPoint()), 0, 1e-9);
}

// The free-form unfolder keeps the exact layout of a shell that unrolls and has no anchors.
TEST_F(ExactUnfold, FreeFormKeepsTheExactLayoutOfADevelopableShell) {
  QRVBody* bracket = Bracket();
  std::unique_ptr<QRVTopShellUnfold> unfold(QRVCreateTopFrFShellUnfold(&factory, &topData, bracket));
  EXPECT_TRUE(unfold->IsFreeForm());
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  EXPECT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(QRVBodyArea(*flat), kBracketLength * 40, 1e-3);
}

// On a cone no affine change of parameters unrolls the face, yet a develop map made from a half cone and
// its image carries points by the true development the image plane remembers: the vertices onto their
// images, a point of the cone at slant s from the apex onto the flat point s from the flat apex, and
// back again.
TEST_F(ExactUnfold, DevelopMapsOfAConeKeepItsTrueDevelopment) {
  QRVBody* frustum = Frustum();
  QRVEdge* torn = EdgeNear(*frustum, {30, 0, 24});
  auto unfold = Exact(frustum);
  QRVListPtrQRVEdge candidates, others;
  unfold->SetTearEdges({torn}, candidates, others);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  const QRVListPtrQRVGeometry sides = TornImages(*frustum, torn);
  ASSERT_EQ(sides.Size(), 2);
  const auto* side = static_cast<QRVEdge*>(sides[1]);
  const QRVMathPoint start = side->GetPointAt(QRVEdge::Start), end = side->GetPointAt(QRVEdge::End);
  const QRVMathPoint flatApex = start - (end - start);
  const QRVMathPoint apex(0, 0, -48);  // 52 back along the ruling from the small rim
  const QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  for (QRVFace* face : FacesOf(*frustum)) {
    QRVMathTransformation2D uv;
    QRVFace* image = unfold->GetImage(face, uv);
    ASSERT_TRUE(image);
    QRVIMapTransformation_var map;
    ASSERT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                            image->GetLimits(), uv, 1, map),
              S_OK);
    // A vertex of the torn ruling has an image on each side of the tear.
    std::vector<QRVMathPoint> points;
    std::vector<QRVListPtrQRVGeometry> expected;
    for (QRVCell* vertex : face->GetAllCells(0)) {
      points.push_back(vertex->GetOwnPoint());
      expected.push_back(Lasts(vertex));
    }
    std::vector<QRVMathPoint> inside;
    for (const double s : {60.0, 75.0, 90.0})
      for (const double turn : {0.3, 0.5, 0.7}) {
        const QRVSurLimits limits = face->GetLimits();
        const double u =
            limits.GetLow().GetParamU() + turn * (limits.GetHigh().GetParamU() - limits.GetLow().GetParamU());
        const QRVMathVector ruling = QRVMathVector(20 * std::cos(u), 20 * std::sin(u), 48) / 52;
        inside.push_back(apex + s * ruling);
      }
    points.insert(points.end(), inside.begin(), inside.end());
    const std::vector<QRVMathPoint> mapped = MapPoints(factory, *map, points);
    ASSERT_EQ(mapped.size(), points.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      double nearest = 1e9;
      for (QRVGeometry* image : expected[i])
        nearest = std::min(nearest, mapped[i].DistanceTo(static_cast<QRVCell*>(image)->GetOwnPoint()));
      EXPECT_NEAR(nearest, 0, 1e-9);
    }
    std::vector<QRVMathPoint> flatInside(mapped.begin() + static_cast<long>(expected.size()), mapped.end());
    for (size_t i = 0; i < inside.size(); ++i)
      EXPECT_NEAR(flatInside[i].DistanceTo(flatApex), inside[i].DistanceTo(apex), 1e-9);
    const std::vector<QRVMathPoint> back = MapPoints(factory, *map, flatInside, UnfoldToFold);
    ASSERT_EQ(back.size(), inside.size());
    for (size_t i = 0; i < inside.size(); ++i) EXPECT_NEAR(back[i].DistanceTo(inside[i]), 0, 1e-9);
  }
}

// Faces whose normal in the shell runs against their surfaces are mirrored in the flat, so that the
// shell's normal goes the same way everywhere: the inside of a quarter cylinder of radius 10 with the
// plane that goes on from it, both facing the axis, unroll to one valid rectangle 15 + 5 pi by 20,
// whether the plane runs against its surface or the shell runs against the plane.
TEST_F(ExactUnfold, MirrorsFacesThatRunAgainstTheirSurfaces) {
  for (const bool byShell : {false, true}) {
    const CornerWall corner = CylinderAndWall(factory, byShell);
    ASSERT_TRUE(QRVIsValidBody(*corner.body));
    auto unfold = Exact(corner.body);
    QRVBody* flat = Unfold(*unfold);
    ASSERT_TRUE(flat);
    QRVMathPlane flatPlane;
    ASSERT_TRUE(IsOneFlatPlane(*flat, flatPlane));
    EXPECT_NEAR(QRVBodyArea(*flat), 20 * (15 + 5 * QRVPI), 1e-3);
    EXPECT_TRUE(QRVIsValidBody(*flat));
    EXPECT_TRUE(LinesAndCircles(*flat));
    // The flat shell lies on x = 10 and faces the axis as the folded one does at its start, (10, 0, 0).
    EXPECT_NEAR(flatPlane.DistanceTo({10, 0, 0}), 0, 1e-9);
    QRVShell* shell = OnlyShell(*flat);
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short orientation = 1;
      auto* face = static_cast<QRVFace*>(shell->GetCell(position, &orientation));
      const QRVMathVector normal = orientation * QRVMathVector(face->GetOwnNormal(face->GetOwnParam()));
      EXPECT_NEAR((normal - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-9);
    }
  }
}

// The exact unfolder takes the anchors' calls and places no anchor: its caller moves the result.
TEST_F(ExactUnfold, TakesAnchorsWithoutPlacingThem) {
  QRVBody* bracket = Bracket();
  QRVEdge* outer = EdgeNear(*bracket, {25, 0, 0});
  auto unfold = Exact(bracket);
  unfold->SetOption(15);
  unfold->SetOption(true, 23);
  unfold->SetExtraOption();
  unfold->SetEdgesToFix({outer}, {0.0, QRVPIBY2});
  QRVBody* image = factory.CreateBody();
  unfold->SetWiresToMove({bracket}, {image}, {0.0, 0.0}, nullptr, 0);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(QRVBodyArea(*flat), kBracketLength * 40, 1e-3);
  double value = 0, other = 0;
  int count = 0;
  EXPECT_EQ(unfold->GetResultQueryA(0, value), 1);
  EXPECT_EQ(unfold->GetResultQueryB(0, value, other, nullptr), 1);
  EXPECT_EQ(unfold->GetResultQueryC(0, count, value, nullptr), 1);
}

// A channel of three walls and two bends of different radii, bent up on both sides, unrolls to one
// rectangle as long as its neutral fibre: 30 + 40 + 30 + (2 + 6) pi / 2, by 25.
TEST_F(ExactUnfold, UnrollsAChannelOfTwoBends) {
  Profile profile(factory, {-2, 0, 32});
  profile.LineTo({-2, 0, 2})
      .ArcTo({0, 0, 2}, {0, 0, 0})
      .LineTo({40, 0, 0})
      .ArcTo({40, 0, 6}, {46, 0, 6})
      .LineTo({46, 0, 36});
  QRVBody* channel = Extruded(factory, profile.Body(), QRVMathJ, 25);
  ASSERT_EQ(FacesOf(*channel).size(), 5u);
  auto unfold = Exact(channel);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  const double length = 30 + 40 + 30 + 8 * QRVPIBY2;
  EXPECT_NEAR(QRVBodyArea(*flat), 25 * length, 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_TRUE(LinesAndCircles(*flat));
  // The two free ends of the fibre lie the whole length apart.
  const auto vertexAt = [&](const QRVMathPoint& point) -> QRVCell* {
    for (QRVCell* vertex : channel->GetAllCells(0))
      if (vertex->GetOwnPoint().DistanceTo(point) < 1e-9) return vertex;
    return nullptr;
  };
  QRVCell *first = vertexAt({-2, 0, 32}), *last = vertexAt({46, 0, 36});
  ASSERT_TRUE(first && last);
  const QRVMathPoint start = ImageOf(first), end = ImageOf(last);
  EXPECT_NEAR(start.DistanceTo(end), length, 1e-9);
}

// The free-form unfolder with one edge of a plane wall fixed, and no target plane: the wall stays where it
// is, whether it runs against its surface or against the shell, and the quarter cylinder unrolls beyond
// it. The flat side is that of the shell, so the flat shell faces the axis as the folded one does. The
// edge the wall shares with the cylinder, which comes first in the shell, holds the wall on its plane too.
TEST_F(ExactUnfold, FreeFormKeepsAFixedWallInPlaceWhicheverWayTheShellRunsOnIt) {
  for (const auto& [byShell, shared] :
       {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(std::string(byShell ? "against the shell" : "against its surface") +
                 (shared ? ", the shared edge fixed" : ", the free side fixed"));
    const CornerWall corner = CylinderAndWall(factory, byShell);
    ASSERT_TRUE(QRVIsValidBody(*corner.body));
    std::unique_ptr<QRVTopShellUnfold> unfold(QRVCreateTopFrFShellUnfold(&factory, &topData, corner.body));
    unfold->SetEdgesToFix({shared ? corner.seam : corner.side}, {0.0, 0.0});
    QRVBody* flat = Unfold(*unfold);
    ASSERT_TRUE(flat);
    EXPECT_NEAR(QRVBodyArea(*flat), 20 * (15 + 5 * QRVPI), 1e-3);
    const QRVMathBox box = BoxOf(*flat);
    EXPECT_NEAR(box.GetLow().GetX(), 10, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 10, 1e-6);
    EXPECT_NEAR(box.GetLow().GetY(), -15, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 5 * QRVPI, 1e-6);
    QRVShell* shell = OnlyShell(*flat);
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short orientation = 1;
      auto* face = static_cast<QRVFace*>(shell->GetCell(position, &orientation));
      const QRVMathVector normal = orientation * QRVMathVector(face->GetOwnNormal(face->GetOwnParam()));
      EXPECT_NEAR((normal - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-9);
    }
  }
}

// Across a curved crease the exact layout cannot join the faces, which the free-form unfolder does not
// refuse: it flattens the shell by least squares, the crease kept as one edge.
// The mesh follows the shell's normal, so the shell flattens the same when a face runs against it.
TEST_F(ExactUnfold, FreeFormFlattensTheShellThatTheExactLayoutCannotJoin) {
  std::vector<QRVMathBox> boxes;
  for (const bool wallAgainstShell : {false, true}) {
    SCOPED_TRACE(wallAgainstShell ? "wall against the shell" : "wall along the shell");
    QRVEdge* rim = nullptr;
    QRVBody* crease = Crease(factory, rim, wallAgainstShell);
    ASSERT_TRUE(QRVIsValidBody(*crease));
    std::unique_ptr<QRVTopShellUnfold> unfold(QRVCreateTopFrFShellUnfold(&factory, &topData, crease));
    QRVBody* flat = Unfold(*unfold);
    ASSERT_TRUE(flat);
    QRVMathPlane plane;
    EXPECT_TRUE(IsOneFlatPlane(*flat, plane));
    EXPECT_TRUE(QRVIsValidBody(*flat));
    const double folded = 25 * QRVPI + 20 * 5 * QRVPI;  // 392.699
    EXPECT_NEAR(QRVBodyArea(*flat), folded, 0.05 * folded);
    EXPECT_EQ(Lasts(rim).Size(), 1);
    // Both lie the same way from the disc's corner, the wall beyond the disc's rim.
    const QRVMathBox box = BoxOf(*flat);
    boxes.push_back(box);
    EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
    EXPECT_GT(box.GetHigh().GetX() - box.GetLow().GetX(), 20);
  }
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_LT(boxes[0].GetHigh().DistanceTo(boxes[1].GetHigh()), 1e-3);
}
