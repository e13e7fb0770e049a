// The free-form unfolder: a spherical cap (radius 200, 0.25 rad about its pole) flattened by least
// squares, and developable shells whose exact layout it keeps when one rigid motion meets its anchors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFrFTopologicalSweep.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSurface.h"
#include "QRVTopOpInError.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopologyChecks.h"
#include "ShellFixtures.h"

namespace {
constexpr double kCapRadius = 200, kCapAngle = 0.25;
const double kCapArea = 2 * QRVPI * kCapRadius * kCapRadius * (1 - std::cos(kCapAngle));  // 7813.161
const double kCapRim = 2 * QRVPI * kCapRadius * std::sin(kCapAngle);                      // 310.897
const double kMeridian = kCapRadius * kCapAngle;                                          // 50

class FreeFormUnfold : public testing::Test {
 protected:
  std::unique_ptr<QRVTopShellUnfold> FreeForm(QRVBody* body) {
    return std::unique_ptr<QRVTopShellUnfold>(QRVCreateTopFrFShellUnfold(&factory, &topData, body, nullptr));
  }
  QRVBody* Unfold(QRVTopShellUnfold& unfold) {
    EXPECT_EQ(unfold.Run(), 0);
    return unfold.GetResult();
  }
  // The only image of a cell through the journal.
  QRVCell* ImageOf(QRVCell* cell) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(cell, lasts);
    EXPECT_EQ(lasts.Size(), 1);
    return lasts.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(lasts[1]);
  }
  double ImageLength(QRVEdge* edge) {
    auto* image = dynamic_cast<QRVEdge*>(ImageOf(edge));
    return image ? image->GetLength() : 0;
  }
  // The develop map from the face onto its image.
  QRVIMapTransformation_var DevelopMap(QRVTopShellUnfold& unfold, QRVFace* face) {
    QRVMathTransformation2D uv;
    QRVFace* image = unfold.GetImage(face, uv);
    EXPECT_TRUE(image);
    QRVIMapTransformation_var map;
    if (!image) return map;
    EXPECT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                            image->GetLimits(), uv, face->GetSign() * image->GetSign(), map),
              S_OK);
    return map;
  }

  QRVGeoFactory factory;
  QRVKBWJournalList journal{nullptr};
  QRVTopData topData{nullptr, &journal};
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
};
}  // namespace

// The cap lies flat as one shell of planes that keeps its area, its rim and its meridians within a small
// part of their folded sizes, with a distortion of lengths close to 1.
TEST_F(FreeFormUnfold, FlattensASphericalCapKeepingItsSizes) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  ASSERT_NEAR(QRVBodyArea(*cap), kCapArea, 1e-3);
  auto unfold = FreeForm(cap);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->GetDomainCount(), 1);
  ASSERT_TRUE(dynamic_cast<QRVShell*>(flat->GetDomain(1)));
  for (QRVFace* face : FacesOf(*flat)) EXPECT_TRUE(dynamic_cast<const QRVPlane*>(face->GetSurface()));
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_NEAR(QRVBodyArea(*flat) / kCapArea, 1, 2e-3);
  double rim = 0;
  const std::vector<QRVEdge*> meridians = Meridians(*cap);
  ASSERT_EQ(meridians.size(), 2u);
  for (QRVEdge* edge : EdgesOf(*cap))
    if (std::ranges::find(meridians, edge) == meridians.end()) rim += ImageLength(edge);
  EXPECT_NEAR(rim / kCapRim, 1, 1e-2);
  for (QRVEdge* meridian : meridians) EXPECT_NEAR(ImageLength(meridian) / kMeridian, 1, 1e-2);
  double least = 0, greatest = 0, mean = 0;
  ASSERT_EQ(unfold->GetDistortion(nullptr, &least, &greatest, &mean), 0);
  EXPECT_GT(least, 0.99);
  EXPECT_LT(greatest, 1.01);
  EXPECT_NEAR(mean, 1, 1e-2);
}

// The develop map of each half carries the points of its folded face onto the flat one, and back: its
// vertices onto their images, and points inside it there and back again; along the meridians the two
// halves' maps agree within the resolution.
TEST_F(FreeFormUnfold, DevelopMapsOfTheFlattenedCapCarryPointsBothWays) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  auto unfold = FreeForm(cap);
  ASSERT_TRUE(Unfold(*unfold));
  const std::vector<QRVEdge*> meridians = Meridians(*cap);
  std::vector<std::vector<QRVMathPoint>> alongMeridians;
  for (QRVFace* face : FacesOf(*cap)) {
    QRVIMapTransformation_var map = DevelopMap(*unfold, face);
    ASSERT_TRUE(map);
    std::vector<QRVMathPoint> vertices, expected;
    for (QRVCell* vertex : face->GetAllCells(0)) {
      vertices.push_back(vertex->GetOwnPoint());
      expected.push_back(ImageOf(vertex)->GetOwnPoint());
    }
    const std::vector<QRVMathPoint> mapped = MapPoints(factory, *map, vertices, FoldToUnfold);
    ASSERT_EQ(mapped.size(), expected.size());
    for (std::size_t i = 0; i < mapped.size(); ++i) EXPECT_LT(mapped[i].DistanceTo(expected[i]), 1e-3) << i;
    // Inside the half: points at 0.1 and 0.2 rad from the pole, at a quarter and three quarters of its
    // turn, and one 1 above the surface.
    const QRVSurface& sphere = *face->GetSurface();
    double u0, u1, v0, v1;
    face->GetLimits().GetExtremities(u0, u1, v0, v1);
    std::vector<QRVMathPoint> inside;
    for (const double polar : {0.1, 0.2})
      for (const double share : {0.25, 0.75})
        inside.push_back(sphere.EvalPoint({u0 + share * (u1 - u0), QRVPIBY2 - polar}));
    const QRVSurParam above(u0 + 0.5 * (u1 - u0), QRVPIBY2 - 0.15);
    inside.push_back(sphere.EvalPoint(above) + QRVMathVector(sphere.EvalNormal(above)));
    const std::vector<QRVMathPoint> out = MapPoints(factory, *map, inside, FoldToUnfold);
    ASSERT_EQ(out.size(), inside.size());
    const std::vector<QRVMathPoint> back = MapPoints(factory, *map, out, UnfoldToFold);
    ASSERT_EQ(back.size(), inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) EXPECT_LT(back[i].DistanceTo(inside[i]), 1e-6) << i;
    // The point above the surface stays 1 off the flat plane, on which the others lie.
    const QRVMathVector normal = (out[1] - out[0]) ^ (out[2] - out[0]);
    EXPECT_NEAR(std::abs((out.back() - out[0]) * normal) / normal.Norm(), 1, 1e-6);
    EXPECT_NEAR((out[3] - out[0]) * normal / normal.Norm(), 0, 1e-6);
    std::vector<QRVMathPoint> meridianPoints;
    for (QRVEdge* meridian : meridians)
      for (const double ratio : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        QRVCrvParam t;
        t.SetParam(ratio, meridian->GetParamRange());
        meridianPoints.push_back(meridian->GetEdgeCurve()->Eval(t));
      }
    alongMeridians.push_back(MapPoints(factory, *map, meridianPoints, FoldToUnfold));
  }
  ASSERT_EQ(alongMeridians.size(), 2u);
  ASSERT_EQ(alongMeridians[0].size(), alongMeridians[1].size());
  for (std::size_t i = 0; i < alongMeridians[0].size(); ++i)
    EXPECT_LT(alongMeridians[0][i].DistanceTo(alongMeridians[1][i]), 1e-3) << i;
}

// The exact unfolder refuses the cap, whose faces do not unroll.
TEST_F(FreeFormUnfold, TheExactUnfolderRefusesTheCap) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  std::string key;
  try {
    std::unique_ptr<QRVTopShellUnfold> exact(QRVCreateTopShellUnfold(&factory, &topData, cap, nullptr));
  } catch (const QRVException& e) {
    key = e.Error()->GetMsgKey();
  }
  EXPECT_EQ(key, "QRVSystemError_ERR_5021");
}

namespace {
constexpr double kBendRadius = 4.8;
const double kBracketLength = 50 + 30 + kBendRadius * QRVPIBY2;  // 87.5398

// The neutral fibre of an L bracket: the 50 plane on z = 0 from x = 0, the bend about the line x = 50,
// z = 4.8, then the 30 plane up along x = 54.8; 40 deep along y.
QRVBody* Bracket(QRVGeoFactory& factory) {
  Profile profile(factory, {0, 0, 0});
  profile.LineTo({50, 0, 0})
      .ArcTo({50, 0, kBendRadius}, {50 + kBendRadius, 0, kBendRadius})
      .LineTo({50 + kBendRadius, 0, 34.8});
  return Extruded(factory, profile.Body(), QRVMathJ, 40);
}

// The quarter cylinder of radius 10 about z from the first axis to the second, 20 high.
QRVBody* QuarterCylinder(QRVGeoFactory& factory) {
  Profile profile(factory, {10, 0, 0});
  profile.ArcTo({0, 0, 0}, {0, 10, 0});
  return Extruded(factory, profile.Body(), QRVMathK, 20);
}

void ExpectAt(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}
}  // namespace

// With the 50 plane as target and its outer edge fixed, the bracket keeps its exact layout: the
// 87.5398 x 40 rectangle on z = 0, that edge unmoved, and a develop map of each face that carries its
// vertices exactly onto their images.
TEST_F(FreeFormUnfold, KeepsTheExactLayoutOfTheBracketWithAFixedEdge) {
  QRVBody* bracket = Bracket(factory);
  QRVEdge* outer = EdgeNear(*bracket, {0, 20, 0});
  auto unfold = FreeForm(bracket);
  unfold->SetTargetPlane(QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ));
  unfold->SetEdgesToFix({outer}, {0.0, 0.0});
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(QRVBodyArea(*flat), kBracketLength * 40, 1e-3);
  const QRVMathBox box = QRVBodyKernelBox(*flat);
  ExpectAt(box.GetLow(), {0, 0, 0}, 1e-6);
  ExpectAt(box.GetHigh(), {kBracketLength, 40, 0}, 1e-6);
  auto* image = dynamic_cast<QRVEdge*>(ImageOf(outer));
  ASSERT_TRUE(image);
  ExpectAt(image->GetPointAt(QRVEdge::Start), outer->GetPointAt(QRVEdge::Start), 1e-9);
  ExpectAt(image->GetPointAt(QRVEdge::End), outer->GetPointAt(QRVEdge::End), 1e-9);
  for (QRVFace* face : FacesOf(*bracket)) {
    QRVIMapTransformation_var map = DevelopMap(*unfold, face);
    ASSERT_TRUE(map);
    std::vector<QRVMathPoint> vertices, expected;
    for (QRVCell* vertex : face->GetAllCells(0)) {
      vertices.push_back(vertex->GetOwnPoint());
      expected.push_back(ImageOf(vertex)->GetOwnPoint());
    }
    const std::vector<QRVMathPoint> mapped = MapPoints(factory, *map, vertices, FoldToUnfold);
    ASSERT_EQ(mapped.size(), expected.size());
    for (std::size_t i = 0; i < mapped.size(); ++i) EXPECT_LT(mapped[i].DistanceTo(expected[i]), 1e-9);
  }
}

// A quarter cylinder with one ruling fixed on its tangent plane unrolls to the rectangle 15.708 wide with
// that ruling unmoved.
TEST_F(FreeFormUnfold, UnrollsAQuarterCylinderAboutAFixedRuling) {
  QRVBody* cylinder = QuarterCylinder(factory);
  QRVEdge* ruling = EdgeNear(*cylinder, {10, 0, 10});
  auto unfold = FreeForm(cylinder);
  unfold->SetTargetPlane(QRVMathPlane({10, 0, 0}, QRVMathJ, QRVMathK));
  unfold->SetEdgesToFix({ruling}, {0.0, 0.0});
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  const QRVMathBox box = QRVBodyKernelBox(*flat);
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 5 * QRVPI, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 20, 1e-6);
  auto* image = dynamic_cast<QRVEdge*>(ImageOf(ruling));
  ASSERT_TRUE(image);
  ExpectAt(image->GetPointAt(QRVEdge::Start), ruling->GetPointAt(QRVEdge::Start), 1e-3);
  ExpectAt(image->GetPointAt(QRVEdge::End), ruling->GetPointAt(QRVEdge::End), 1e-3);
}

// Moved onto a straight image 2 % longer than its bottom arc, which no rigid motion can meet, the quarter
// cylinder is flattened with the arc's nodes on the image: the image is met within the resolution, and the
// flat lies on the target plane.
TEST_F(FreeFormUnfold, LaysAWireToMoveOnItsImage) {
  QRVBody* cylinder = QuarterCylinder(factory);
  QRVEdge* bottom = EdgeNear(*cylinder, {7.07, 7.07, 0});
  const double length = 1.02 * 5 * QRVPI;
  const QRVMathPoint from(20, 0, 0), to(20, length, 0);
  QRVBody* imageBody = factory.CreateBody();
  QRVEdge* image = imageBody->CreateEdge();
  image->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(from, to), {0, length}), 1);
  image->SetVertex(QRVEdge::Start, *imageBody->CreateVertex(from), 0);
  image->SetVertex(QRVEdge::End, *imageBody->CreateVertex(to), length);
  const auto wireOf = [&](QRVEdge* edge) {
    QRVBody* body = factory.CreateBody();
    QRVWire* wire = body->CreateWire();
    wire->AddCell(*edge, 1);
    body->AddDomain(*wire);
    return body;
  };
  QRVIMapTransformation_var identity = maps->CreateMapTransformation(QRVMapRigidType);
  QRVListPtrQRVCell edges, images;
  edges.Append(bottom);
  images.Append(image);
  QRVListPtrQRVBody wires, imageWires;
  std::vector<QRVGeometry*> objects;
  std::vector<QRVBaseUnknown_var> constraints;
  ASSERT_EQ(maps->CreateConstraintChains(wireOf(bottom), wireOf(image), edges, images, {identity}, cylinder,
                                         nullptr, wires, imageWires, objects, constraints),
            S_OK);
  ASSERT_EQ(objects.size(), 1u);
  auto unfold = FreeForm(cylinder);
  unfold->SetTargetPlane(QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ));
  unfold->SetWiresToMove(wires, imageWires, {0.0, 0.0}, objects.data(), static_cast<int>(objects.size()));
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  const QRVMathBox box = QRVBodyKernelBox(*flat);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, 1e-6);
  auto* laid = dynamic_cast<QRVEdge*>(ImageOf(bottom));
  ASSERT_TRUE(laid);
  for (const double ratio : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    QRVCrvParam t;
    t.SetParam(ratio, laid->GetParamRange());
    const QRVMathPoint point = laid->GetEdgeCurve()->Eval(t);
    EXPECT_NEAR(point.GetX(), 20, 1e-3) << ratio;
    EXPECT_NEAR(point.GetZ(), 0, 1e-6) << ratio;
  }
  const QRVMathPoint ends[] = {laid->GetPointAt(QRVEdge::Start), laid->GetPointAt(QRVEdge::End)};
  EXPECT_NEAR(std::min(ends[0].DistanceTo(from), ends[1].DistanceTo(from)), 0, 1e-3);
  EXPECT_NEAR(std::min(ends[0].DistanceTo(to), ends[1].DistanceTo(to)), 0, 1e-3);
  EXPECT_NEAR(laid->GetLength(), length, 1e-3);
  double least = 0, greatest = 0, mean = 0;
  ASSERT_EQ(unfold->GetDistortion(nullptr, &least, &greatest, &mean), 0);
  EXPECT_GT(greatest, 1.01);
}

// The quarter cylinder's bottom and top arcs moved onto two parallel lines 20 apart: on one side of the
// bottom line the strip lies as it unrolls, and its exact layout is kept; on the other it would have to be
// turned over, and the flattening says so, naming the face.
TEST_F(FreeFormUnfold, RefusesToTurnTheShellOver) {
  const double length = 5 * QRVPI;
  int kept = 0, refused = 0;
  for (const double x : {40.0, 0.0}) {
    SCOPED_TRACE(x);
    QRVBody* cylinder = QuarterCylinder(factory);
    QRVEdge* arcs[] = {EdgeNear(*cylinder, {7.07, 7.07, 0}), EdgeNear(*cylinder, {7.07, 7.07, 20})};
    QRVBody* imageBody = factory.CreateBody();
    QRVWire* imageWire = imageBody->CreateWire();
    QRVBody* wireBody = factory.CreateBody();
    QRVWire* wire = wireBody->CreateWire();
    QRVListPtrQRVCell edges, images;
    std::vector<QRVIMapTransformation_var> held;
    std::vector<QRVIMapTransformation*> edgeMaps;
    for (int k = 0; k < 2; ++k) {
      const QRVMathPoint from(k ? x : 20, 0, 0), to(k ? x : 20, length, 0);
      QRVEdge* image = imageBody->CreateEdge();
      image->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(from, to), {0, length}), 1);
      image->SetVertex(QRVEdge::Start, *imageBody->CreateVertex(from), 0);
      image->SetVertex(QRVEdge::End, *imageBody->CreateVertex(to), length);
      imageWire->AddCell(*image, 1);
      wire->AddCell(*arcs[k], 1);
      edges.Append(arcs[k]);
      images.Append(image);
      held.push_back(maps->CreateMapTransformation(QRVMapRigidType));
      edgeMaps.push_back(held.back());
    }
    imageBody->AddDomain(*imageWire);
    wireBody->AddDomain(*wire);
    QRVListPtrQRVBody wires, imageWires;
    std::vector<QRVGeometry*> objects;
    std::vector<QRVBaseUnknown_var> constraints;
    ASSERT_EQ(maps->CreateConstraintChains(wireBody, imageBody, edges, images, edgeMaps, cylinder, nullptr,
                                           wires, imageWires, objects, constraints),
              S_OK);
    ASSERT_EQ(objects.size(), 2u);
    auto unfold = FreeForm(cylinder);
    unfold->SetTargetPlane(QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ));
    unfold->SetWiresToMove(wires, imageWires, {0.0, 0.0, 0.0, 0.0}, objects.data(), 2);
    const int code = unfold->Run();
    if (code == 0) {
      ++kept;
      ASSERT_TRUE(unfold->GetResult());
      EXPECT_NEAR(QRVBodyArea(*unfold->GetResult()), 20 * length, 1e-3);
      continue;
    }
    ++refused;
    EXPECT_FALSE(unfold->GetResult());
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), "TopOpInFreeFormFlattening_ERR_7661");
    const auto* input = dynamic_cast<const QRVTopOpInError*>(error.Get());
    ASSERT_TRUE(input);
    QRVList<const QRVTopDiagnosis*> diagnoses;
    input->GetDiagnosisList(diagnoses);
    ASSERT_EQ(diagnoses.Size(), 1);
    const QRVListOfBodies& located = diagnoses[1]->GetLocationBodies();
    ASSERT_EQ(located.Size(), 1);
    const auto* body = dynamic_cast<const QRVBody*>(located[1].Get());
    ASSERT_TRUE(body);
    const QRVList<QRVCell*> faces = body->GetAllCells(2);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces[1], FacesOf(*cylinder).front());
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(refused, 1);
}

namespace {
// The neutral shell of a flange bent up along a quarter circle: a ring sector of the plane z = 0 between
// the radii 30 and 50, a quarter torus of minor radius 4.8 about the circle of radius 50 at z = 4.8, and a
// wall of the cylinder of radius 54.8 up to z = 14.8, a quarter turn about z.
QRVBody* CurvedFlange(QRVGeoFactory& factory) {
  Profile profile(factory, {30, 0, 0});
  profile.LineTo({50, 0, 0})
      .ArcTo({50, 0, kBendRadius}, {50 + kBendRadius, 0, kBendRadius})
      .LineTo({54.8, 0, 14.8});
  Profile guide(factory, {30, 0, 0});
  guide.ArcTo({0, 0, 0}, {0, 30, 0});
  QRVTopData none(nullptr, nullptr);
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, &none, guide.Body(), profile.Body()));
  sweep->Run();
  return sweep->GetResult();
}
}  // namespace

// A shell of a plane, a torus and a cylinder that cannot unroll together lies flat in one piece: the
// torus does not unroll, so the whole shell is flattened. It keeps its area within 1 %, though the wall's
// rim must stretch (flat about the ring's centre it would be 17.54 farther out than the plane's edge), and
// the develop maps of two faces agree along the edge they share.
TEST_F(FreeFormUnfold, FlattensTheShellOfAFlangeOnACurve) {
  QRVBody* flange = CurvedFlange(factory);
  ASSERT_TRUE(flange);
  ASSERT_EQ(FacesOf(*flange).size(), 3u);
  auto unfold = FreeForm(flange);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  for (QRVFace* face : FacesOf(*flat)) EXPECT_TRUE(dynamic_cast<const QRVPlane*>(face->GetSurface()));
  const double folded = QRVBodyArea(*flange);
  EXPECT_NEAR(QRVBodyArea(*flat) / folded, 1, 0.01);
  double least = 0, greatest = 0, mean = 0;
  ASSERT_EQ(unfold->GetDistortion(nullptr, &least, &greatest, &mean), 0);
  EXPECT_GT(least, 0.95);
  EXPECT_GT(greatest, 1.05);
  EXPECT_LT(greatest, 1.2);
  // Along each edge between two faces, both faces' develop maps give the same flat points.
  const std::vector<QRVFace*> faces = FacesOf(*flange);
  for (std::size_t a = 0; a < faces.size(); ++a)
    for (std::size_t b = a + 1; b < faces.size(); ++b)
      for (QRVCell* cell : faces[a]->GetAllCells(1)) {
        const QRVList<QRVCell*> other = faces[b]->GetAllCells(1);
        if (!other.Contains(cell)) continue;
        auto* edge = dynamic_cast<QRVEdge*>(cell);
        std::vector<QRVMathPoint> points;
        for (int i = 0; i <= 40; ++i) {
          QRVCrvParam t;
          t.SetParam(i / 40.0, edge->GetParamRange());
          points.push_back(edge->GetEdgeCurve()->Eval(t));
        }
        QRVIMapTransformation_var first = DevelopMap(*unfold, faces[a]),
                                  second = DevelopMap(*unfold, faces[b]);
        ASSERT_TRUE(first && second);
        const std::vector<QRVMathPoint> p = MapPoints(factory, *first, points, FoldToUnfold);
        const std::vector<QRVMathPoint> q = MapPoints(factory, *second, points, FoldToUnfold);
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_LT(p[i].DistanceTo(q[i]), 1e-3) << a << b << i;
      }
}

// Torn along one meridian, the cap opens from its rim to its pole: the slit's two sides lie apart in the
// flat, as two edges with a vertex each at the rim, and the cap stretches less than whole.
TEST_F(FreeFormUnfold, OpensTheCapAlongATornMeridian) {
  QRVBody* whole = SphericalCap(factory, kCapRadius, kCapAngle);
  auto closed = FreeForm(whole);
  ASSERT_TRUE(Unfold(*closed));
  double least = 0, greatestWhole = 0, greatest = 0, mean = 0;
  ASSERT_EQ(closed->GetDistortion(nullptr, &least, &greatestWhole, &mean), 0);

  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  QRVEdge* meridian = Meridians(*cap).front();
  auto unfold = FreeForm(cap);
  QRVListPtrQRVEdge candidates, others;
  EXPECT_EQ(unfold->SetTearEdges({meridian}, candidates, others), 0);
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->GetDomainCount(), 1);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_NEAR(QRVBodyArea(*flat) / kCapArea, 1, 2e-3);
  EXPECT_EQ(flat->GetAllCells(1).Size(), cap->GetAllCells(1).Size() + 1);
  EXPECT_EQ(flat->GetAllCells(0).Size(), cap->GetAllCells(0).Size() + 1);
  ASSERT_EQ(unfold->GetDistortion(nullptr, &least, &greatest, &mean), 0);
  EXPECT_LT(greatest, greatestWhole);
}

// With half its rim fixed on the rim's plane, the cap is flattened about that half, which stays where it
// is point for point. That half keeps its folded radius, 49.48, where the cap laid flat freely would
// reach about 50, so the flat is a little smaller than the cap.
TEST_F(FreeFormUnfold, FlattensTheCapAboutAFixedHalfOfItsRim) {
  QRVBody* cap = SphericalCap(factory, kCapRadius, kCapAngle);
  const double height = kCapRadius * std::cos(kCapAngle), radius = kCapRadius * std::sin(kCapAngle);
  QRVEdge* rim = EdgeNear(*cap, {0, radius, height});
  ASSERT_NEAR(rim->GetLength(), QRVPI * radius, 1e-6);
  auto unfold = FreeForm(cap);
  unfold->SetTargetPlane(QRVMathPlane({0, 0, height}, QRVMathI, QRVMathJ));
  unfold->SetEdgesToFix({rim}, {0.0, 0.0});
  QRVBody* flat = Unfold(*unfold);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  const QRVMathBox box = QRVBodyKernelBox(*flat);
  EXPECT_NEAR(box.GetLow().GetZ(), height, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), height, 1e-6);
  EXPECT_NEAR(QRVBodyArea(*flat) / kCapArea, 1, 1e-2);
  auto* image = dynamic_cast<QRVEdge*>(ImageOf(rim));
  ASSERT_TRUE(image);
  EXPECT_NEAR(image->GetLength(), rim->GetLength(), 1e-3);
  for (int i = 0; i <= 10; ++i) {
    QRVCrvParam t;
    t.SetParam(i / 10.0, rim->GetParamRange());
    const QRVMathPoint point = rim->GetEdgeCurve()->Eval(t);
    QRVCrvParam s;
    double nearest = 1e300;
    for (int j = 0; j <= 200; ++j) {
      s.SetParam(j / 200.0, image->GetParamRange());
      nearest = std::min(nearest, image->GetEdgeCurve()->Eval(s).DistanceTo(point));
    }
    EXPECT_LT(nearest, 2e-3) << i;
  }
}

// The flat side is that of the shell's own normal at the anchor, whichever way the target plane faces:
// the 50 plane of the bracket, fixed by its outer edge, lies the same on z = 0 given either way up, and
// on the plane z = 7 the bracket lies as on z = 0, 7 higher.
TEST_F(FreeFormUnfold, TheFlatSideFollowsTheShellWhicheverWayTheTargetFaces) {
  struct Case {
    const char* name;
    QRVMathPlane plane;
    double height;
  };
  const Case cases[] = {{"up", QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ), 0},
                        {"down", QRVMathPlane(QRVMathO, QRVMathJ, QRVMathI), 0},
                        {"down, 7 higher", QRVMathPlane({0, 0, 7}, QRVMathJ, QRVMathI), 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* bracket = Bracket(factory);
    // The 50 plane's outer edge: fixed on z = 0, or moved 7 up by a rigid map.
    QRVEdge* outer = EdgeNear(*bracket, {0, 20, 0});
    auto unfold = FreeForm(bracket);
    unfold->SetTargetPlane(c.plane);
    if (c.height == 0) {
      unfold->SetEdgesToFix({outer}, {0.0, 0.0});
    } else {
      const QRVMathPoint from = outer->GetPointAt(QRVEdge::Start) + QRVMathVector(0, 0, c.height);
      const QRVMathPoint to = outer->GetPointAt(QRVEdge::End) + QRVMathVector(0, 0, c.height);
      QRVBody* imageBody = factory.CreateBody();
      QRVEdge* image = imageBody->CreateEdge();
      image->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(from, to), {0, 40}), 1);
      image->SetVertex(QRVEdge::Start, *imageBody->CreateVertex(from), 0);
      image->SetVertex(QRVEdge::End, *imageBody->CreateVertex(to), 40);
      QRVBody* wire = factory.CreateBody();
      QRVWire* domain = wire->CreateWire();
      domain->AddCell(*outer, 1);
      wire->AddDomain(*domain);
      QRVWire* imageDomain = imageBody->CreateWire();
      imageDomain->AddCell(*image, 1);
      imageBody->AddDomain(*imageDomain);
      QRVIMapTransformation_var lift = maps->CreateMapTransformation(QRVMapRigidType);
      lift->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, c.height)));
      QRVListPtrQRVCell edges, images;
      edges.Append(outer);
      images.Append(image);
      QRVListPtrQRVBody wires, imageWires;
      std::vector<QRVGeometry*> objects;
      std::vector<QRVBaseUnknown_var> constraints;
      ASSERT_EQ(maps->CreateConstraintChains(wire, imageBody, edges, images, {lift}, bracket, nullptr, wires,
                                             imageWires, objects, constraints),
                S_OK);
      unfold->SetWiresToMove(wires, imageWires, {0.0, 0.0}, objects.data(), static_cast<int>(objects.size()));
    }
    QRVBody* flat = Unfold(*unfold);
    ASSERT_TRUE(flat);
    const QRVMathBox box = QRVBodyKernelBox(*flat);
    ExpectAt(box.GetLow(), {0, 0, c.height}, 1e-6);
    ExpectAt(box.GetHigh(), {kBracketLength, 40, c.height}, 1e-6);
  }
}
