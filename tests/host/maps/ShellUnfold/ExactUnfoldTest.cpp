// The exact shell unfolder on shells that a sheet's neutral fibre gives: an L bracket (planes 50 x 40 and
// 30 x 40 joined by a quarter cylinder of radius 4.8) and a frustum of radii 20 and 40, height 48 and
// slant 52, which unrolls to a ring sector of radii 52 and 104 and angle 2 pi 20 / 52.
#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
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
  // The frustum turned about z from the ruling (20, 0, 0) - (40, 0, 48): two half cones that meet along
  // the rulings at 0 and pi.
  QRVBody* Frustum() {
    Profile profile(factory, {20, 0, 0});
    profile.LineTo({40, 0, 48});
    return Revolved(factory, profile.Body(), QRVMathOIJK, 2 * QRVPI);
  }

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

// The images of the lone points under the map, in their order.
std::vector<QRVMathPoint> MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map,
                                    const std::vector<QRVMathPoint>& points) {
  QRVBody* body = factory.CreateBody();
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = body->CreateDomain(0);
    lone->AddCell(*body->CreateVertex(point));
    body->AddDomain(*lone);
  }
  QRVTopData topData;
  map.SetInputBody(body);
  EXPECT_EQ(map.Run(&topData, FoldToUnfold, 10), S_OK);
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
