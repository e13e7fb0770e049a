// The face maps of a shell unfolded onto a target plane away from the shell: the start face is moved onto
// the plane, so every map, the start face's rigid one and those composed from it, must carry its folded
// face onto its flat image there, the edges of a hole in the face included. Three shells, each with a hole
// of radius 5: a plate, the neutral fibre of an L bracket (the hole in its start wall) and two walls
// meeting at a sharp crease (the hole in the wall beyond the crease); and the bracket moved so that an
// edge to move lands on its image in a target plane tilted about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVCurve.h"
#include "QRVHybSplit.h"
#include "QRVMapFactory.h"
#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVVertex.h"
#include "ShellUnfoldFixtures.h"

namespace {

constexpr double Tolerance = 1e-6;

class TargetPlaneMaps : public ShellUnfoldTest {
 protected:
  // The shell with a hole of radius 5 about the centre, in the face there; null with a failure when the
  // split keeps no face with two loops.
  QRVBody* Drilled(QRVBody* shell, const QRVMathPoint& centre, const QRVMathVector& normal,
                   const QRVMathVector& start) {
    QRVBody* circle = Circle(*factory, centre, normal, 5, start);
    for (const int mode : {1, 2}) {
      QRVTopData plain;
      std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShell(factory.Get(), &plain, shell, circle, mode));
      if (split->Run() != 0 || !split->GetResult()) continue;
      QRVBody* holed = split->GetResult();
      const std::vector<QRVFace*> faces = FacesOf(*holed);
      if (faces.size() == FacesOf(*shell).size() &&
          std::ranges::any_of(faces, [](QRVFace* face) { return face->GetLoopCount() == 2; }))
        return holed;
    }
    ADD_FAILURE() << "no hole";
    return nullptr;
  }

  // The images of loose points by the map's own run, in their order.
  std::vector<QRVMathPoint> Mapped(QRVIMapTransformation& map, const std::vector<QRVMathPoint>& points) {
    QRVBody* loose = factory->CreateBody();
    for (const QRVMathPoint& point : points) {
      QRVDomain* lone = loose->CreateDomain(0);
      lone->AddCell(*loose->CreateVertex(point));
      loose->AddDomain(*lone);
    }
    QRVTopData plain;
    map.SetInputBody(loose);
    EXPECT_EQ(map.Run(&plain, FoldToUnfold, 10), S_OK);
    std::vector<QRVMathPoint> images;
    if (map.GetImage())
      for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
    return images;
  }

  // The distance from the point to the nearest edge of the face, within the edge's range.
  static double ToBoundary(const QRVFace& face, const QRVMathPoint& point) {
    double nearest = 1e300;
    for (QRVCell* cell : face.GetAllCells(1)) {
      const auto* edge = static_cast<QRVEdge*>(cell);
      const QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
      QRVCrvParam low, high;
      edge->GetParamRange(low, high);
      const double at = curve.GetParam(point);
      const QRVCrvParam foot(std::clamp(at, std::min<double>(low, high), std::max<double>(low, high)));
      nearest = std::min(nearest, curve.Eval(foot).DistanceTo(point));
    }
    return nearest;
  }

  // Every map carries its folded face onto its flat image on the target plane: the face's vertices onto
  // the image's vertices, and three points of each of its edges, those of the hole too, onto the image's
  // edges.
  void ExpectMapsCarryFacesOntoImages(QRVZLPTopShellUnfold& op, const QRVMathPlane& target, int faces) {
    QRVListPtrQRVIMapTransformation maps;
    op.GetTransformations(maps);
    EXPECT_EQ(maps.Size(), faces);
    int holes = 0;
    for (QRVIMapTransformation* map : maps) {
      const QRVList<QRVCell*> attached = map->GetAttachedCells();
      // The folded face, its image, and the image's flattened copy in the result.
      ASSERT_GE(attached.Size(), 2);
      const auto* folded = dynamic_cast<QRVFace*>(attached[1]);
      const auto* image = dynamic_cast<QRVFace*>(attached[attached.Size()]);
      ASSERT_TRUE(folded && image);
      SCOPED_TRACE(std::string(map->GetMapTypeName()) + " map of the face at " +
                   std::to_string(folded->GetOwnPoint().GetX()) + ", " +
                   std::to_string(folded->GetOwnPoint().GetY()) + ", " +
                   std::to_string(folded->GetOwnPoint().GetZ()));
      holes += folded->GetLoopCount() - 1;
      EXPECT_EQ(image->GetLoopCount(), folded->GetLoopCount());
      for (QRVCell* vertex : image->GetAllCells(0))
        EXPECT_NEAR(target.GetSignedDistance(vertex->GetOwnPoint()), 0, Tolerance) << "on the target plane";

      std::vector<QRVMathPoint> corners, along;
      for (QRVCell* vertex : folded->GetAllCells(0)) corners.push_back(vertex->GetOwnPoint());
      for (QRVCell* cell : folded->GetAllCells(1)) {
        const auto* edge = static_cast<QRVEdge*>(cell);
        for (const double fraction : {0.25, 0.5, 0.75}) {
          QRVCrvParam t;
          t.SetParam(fraction, edge->GetParamRange());
          along.push_back(edge->GetEdgeCurve()->Eval(t));
        }
      }
      const std::vector<QRVMathPoint> mappedCorners = Mapped(*map, corners);
      ASSERT_EQ(mappedCorners.size(), corners.size());
      for (const QRVMathPoint& point : mappedCorners) {
        double nearest = 1e300;
        for (QRVCell* vertex : image->GetAllCells(0))
          nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(point));
        EXPECT_LT(nearest, Tolerance) << "a vertex off the image's vertices";
      }
      const std::vector<QRVMathPoint> mappedAlong = Mapped(*map, along);
      ASSERT_EQ(mappedAlong.size(), along.size());
      for (const QRVMathPoint& point : mappedAlong) EXPECT_LT(ToBoundary(*image, point), Tolerance);
      map->Release();
    }
    EXPECT_EQ(holes, 1) << "one face carries the hole";
  }
};

TEST_F(TargetPlaneMaps, EachFaceMapCarriesItsFaceOntoItsImageOnATargetPlaneElsewhere) {
  struct Case {
    std::string name;
    std::function<QRVBody*()> shell;
    QRVMathPoint corner, along;  // the initial vertex and the far end of the initial edge
    QRVMathPoint inFace;         // a point of the initial face
    int faces;
  };
  const Case cases[] = {
      {"a plate",
       [&] { return Drilled(Plate(60, 40), {30, 20, 0}, {0, 0, 1}, {1, 0, 0}); },
       {0, 0, 0},
       {60, 0, 0},
       {10, 10, 0},
       1},
      {"an L bracket, the hole in its start wall",
       [&] { return Drilled(LBracket(), {25, 20, 0}, {0, 0, 1}, {1, 0, 0}); },
       {50, 0, 0},
       {50, 40, 0},
       {45, 5, 0},
       3},
      {"two walls at a crease, the hole beyond it",
       [&] {
         return Drilled(
             Sweep(*factory, Polyline(*factory, {{0, 0, 30}, {0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, {0, 40, 0}),
             {0, 20, 15}, {1, 0, 0}, {0, 1, 0});
       },
       {50, 0, 0},
       {50, 40, 0},
       {45, 5, 0},
       2},
  };
  // Turned away from every wall and well off the shells.
  const QRVMathVector normal = QRVMathVector(1, -2, 3) / std::sqrt(14.0);
  const QRVMathPlane target(QRVMathPoint(7, -11, 40), normal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* shell = c.shell();
    ASSERT_NE(shell, nullptr);
    QRVEdge* edge = EdgeBetween(*shell, c.corner, c.along);
    ASSERT_NE(edge, nullptr);
    QRVVertex* corner = edge->GetVertex(QRVEdge::Start);
    if (corner->GetMathPoint().DistanceTo(c.corner) > 1e-9) corner = edge->GetVertex(QRVEdge::End);
    QRVFace* face = FaceAt(*shell, c.inFace);
    ASSERT_NE(face, nullptr);
    const auto op = Unfold(shell);
    op->SetInitialLocation(corner, edge, face);
    op->SetTargetPlane(target);
    ASSERT_EQ(Ran(*op), "");
    QRVBody* flat = op->GetResult();
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(AllPlanar(*flat));
    for (QRVCell* vertex : flat->GetAllCells(0))
      EXPECT_NEAR(target.GetSignedDistance(vertex->GetOwnPoint()), 0, Tolerance);
    ExpectMapsCarryFacesOntoImages(*op, target, c.faces);
  }
}

// The exact unfolder's result moved so that an edge to move lands on its image: the outer edge of the
// bracket's start wall lifted 7 by a pure translation, onto a target plane through the lifted edge but
// tilted about it by 30 degrees. The wall turns about the edge as well as it rises, so its map is not the
// edge's lift.
TEST_F(TargetPlaneMaps, AWallMovedOntoATiltedTargetThroughItsEdgeToMoveIsCarriedByItsOwnMotion) {
  QRVBody* bracket = Drilled(LBracket(), {25, 20, 0}, {0, 0, 1}, {1, 0, 0});
  ASSERT_NE(bracket, nullptr);
  QRVEdge* outer = EdgeBetween(*bracket, {50, 0, 0}, {50, 40, 0});
  ASSERT_NE(outer, nullptr);
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var lift = container->CreateMapTransformation(QRVMapRigidType);
  lift->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  const QRVMathPlane target(QRVMathPoint(50, 0, 7), QRVMathVector(std::sin(Pi / 6), 0, std::cos(Pi / 6)));
  const auto op = Unfold(bracket);
  op->SetFreeFormComputation(0);
  op->SetTargetPlane(target);
  op->SetEdgesToMove({outer}, {lift.Get()});
  ASSERT_EQ(Ran(*op), "");
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_NE(EdgeBetween(*flat, {50, 0, 7}, {50, 40, 7}), nullptr) << "the edge lands on its image";
  for (QRVCell* vertex : flat->GetAllCells(0))
    EXPECT_NEAR(target.GetSignedDistance(vertex->GetOwnPoint()), 0, Tolerance);
  ExpectMapsCarryFacesOntoImages(*op, target, 3);
}

}  // namespace
