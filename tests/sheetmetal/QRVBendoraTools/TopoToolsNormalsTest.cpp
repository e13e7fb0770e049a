// Orientations, the faces around a cell, normals of skins and thick bodies, sides of planes, tangents
// and smoothness, on real skins and on a skin thickened into a sheet.
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmTopoTools.h"
#include "QRVThickenOp.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class TopoToolsNormals : public SheetTest {
 protected:
  // The 100 x 50 skin on z = 0, with the normal +z, thickened by 2 along it; the solid's normals point
  // into the material. The bottom face is typed 1 and the top face 2.
  struct Thick {
    QRVBody* skin;
    QRVBody* solid;
    QRVFace* bottom;
    QRVFace* top;
  };
  Thick MakeThick() {
    Thick made{Skin(100, 50), nullptr, nullptr, nullptr};
    // Offsets 0 and 2 along +z put one face on the skin's plane and the other at z = 2, where the
    // two searches below find them.
    made.solid = Run(QRVCreateThickenOp(factory.Get(), &quiet, made.skin, 0, 2));
    made.bottom = FaceAt(*made.solid, {50, 25, 0});
    made.top = FaceAt(*made.solid, {50, 25, 2});
    // Without these types the search for typed faces around a corner would find none.
    QRVSmExtractTools::SetBottomTopLinkedFaces(made.bottom, made.top);
    return made;
  }
  // Gives null when no vertex lies within 1e-9 of the point, so callers that go on to use the
  // vertex check it first.
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(0))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-9) return static_cast<QRVVertex*>(cell);
    return nullptr;
  }
  // A lone vertex still needs a domain of dimension 0 to hold it, and the domain is added once the
  // vertex is in it.
  QRVBody* PointBody(const QRVMathPoint& point) {
    QRVBody* body = factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*body->CreateVertex(point));
    body->AddDomain(*domain);
    return body;
  }
  // The normal of the face as the solid orients it: its own normal times its sign in its shell.
  static QRVMathVector OrientedNormal(QRVFace* face, const QRVBody& body) {
    // Starts at 2, the value that stands for an undetermined orientation; a determined one is used
    // as a sign.
    short sign = 2;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), const_cast<QRVBody*>(&body), sign);
    return double(sign) * face->GetOwnNormal(face->GetOwnParam());
  }
};

TEST_F(TopoToolsNormals, NormalsAtVerticesAndPointsFollowTheFaceAsTheBodyOrientsIt) {
  const Thick sheet = MakeThick();
  // Both normals point into the material: down from the top face, up from the bottom one. The
  // cases below expect the same signs.
  EXPECT_NEAR(OrientedNormal(sheet.top, *sheet.solid).GetZ(), -1, 1e-12);
  EXPECT_NEAR(OrientedNormal(sheet.bottom, *sheet.solid).GetZ(), 1, 1e-12);

  const struct {
    const char* what;
    QRVBody* body;
    QRVMathPoint at;
    double z;
  } cases[] = {
      {"a corner of the skin", sheet.skin, {100, 50, 0}, 1},
      {"a top corner of the sheet", sheet.solid, {100, 50, 2}, -1},
      {"a bottom corner of the sheet", sheet.solid, {0, 0, 0}, 1},
  };
  for (const auto& [what, body, at, z] : cases) {
    QRVMathDirection normal;
    // The vertex is looked up in the body of the case, so it is one of the body's own corners.
    QRVVertex* vertex = VertexAt(*body, at);
    ASSERT_NE(vertex, nullptr) << what;
    ASSERT_EQ(QRVSmTopoTools::GetShellMathNormalAtVertex(factory, body, vertex, normal), S_OK) << what;
    EXPECT_NEAR(normal.GetZ(), z, 1e-9) << what;
  }

  // A vertex of another body is laid on the sheet first: on its top face inside, on its bottom face.
  const struct {
    QRVMathPoint at;
    double z;
  } laid[] = {{{40, 20, 2}, -1}, {{40, 20, 0}, 1}};
  // The points lie inside the faces, where the sheet has no vertex, so the answer must come from
  // the face under the point: -1 at z = 2 and 1 at z = 0.
  for (const auto& [at, z] : laid) {
    QRVBody* point = PointBody(at);
    QRVMathDirection normal;
    ASSERT_EQ(QRVSmTopoTools::GetShellMathNormalAtVertex(
                  factory, sheet.solid, static_cast<QRVVertex*>(point->GetAllCells(0)[1]), normal),
              S_OK);
    EXPECT_NEAR(normal.GetZ(), z, 1e-9);
  }

  // The direction away from the material is the opposite.
  QRVMathDirection away;
  // The top face has its material below, so its oriented normal has z = -1 and the way out has z =
  // 1.
  ASSERT_EQ(QRVSmTopoTools::GetVectorInverseMatter(sheet.top, {30, 30, 2}, sheet.solid, away), S_OK);
  EXPECT_NEAR(away.GetZ(), 1, 1e-12);
  ASSERT_EQ(QRVSmTopoTools::GetVectorInverseMatter(sheet.top, {30, 30, 2}, sheet.skin, away), S_OK);

  // A vertex that bounds no face.
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVMathDirection none;
  // The vertex does belong to the wire, but no face meets there to give a normal.
  EXPECT_EQ(QRVSmTopoTools::GetShellMathNormalAtVertex(factory, wire, VertexAt(*wire, {0, 0, 0}), none),
            E_FAIL);
}

TEST_F(TopoToolsNormals, TheNormalOfAShellAtAPointAndItsFoot) {
  const Thick sheet = MakeThick();
  QRVMathDirection normal;
  QRVPoint_var foot;
  const QRVPoint_var above = factory->CreateCartesianPoint({30, 20, 7});
  // The shell's body, the point's vertex body and its projection are the service's own.
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormalAtVertex(factory, QRVShell_var(ShellOf(*sheet.skin)), above,
                                                       normal, foot),
            S_OK);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies);
  EXPECT_NEAR(normal.GetZ(), 1, 1e-12);
  ASSERT_TRUE(foot);
  // The point at z = 7 drops straight down onto the skin, so x and y stay and z becomes 0.
  EXPECT_NEAR(foot->GetMathPoint().DistanceTo({30, 20, 0}), 0, 1e-9);

  QRVMathPoint centre;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(sheet.skin, centre, normal), S_OK);
  EXPECT_NEAR(normal.GetZ(), 1, 1e-12);
  EXPECT_NEAR(centre.GetZ(), 0, 1e-12);
  // A closed sheet has no single normal and a wire has no shell, so both are refused.
  EXPECT_EQ(QRVSmTopoTools::GetShellMathNormal(sheet.solid, normal), E_FAIL);
  EXPECT_EQ(QRVSmTopoTools::GetShellMathNormal(Polyline(*factory, {{0, 0, 0}, {1, 0, 0}}), normal), E_FAIL);

  QRVMathPoint point;
  // Here the face is named, so even the solid has one answer, signed as the solid orients that
  // face.
  ASSERT_EQ(QRVSmTopoTools::GetFaceCenterAndNormal(sheet.solid, sheet.solid->GetDomain(1), sheet.top, point,
                                                   normal),
            S_OK);
  EXPECT_NEAR(normal.GetZ(), -1, 1e-12);
}

TEST_F(TopoToolsNormals, AnEdgeOfTwoFacesHasNoSingleOrientationInASkin) {
  QRVBody* grid = Grid(2, 1, 10);
  // The grid has two squares of side 10, so the edge at x = 10 bounds both and the one along y = 0
  // bounds only the first.
  QRVEdge* shared = EdgeBetween(*grid, {10, 0, 0}, {10, 10, 0});
  QRVEdge* border = EdgeBetween(*grid, {0, 0, 0}, {10, 0, 0});
  QRVBody* other = Polyline(*factory, {{0, 0, 5}, {1, 0, 5}});
  const struct {
    const char* what;
    QRVCell* cell;
    int answer;
    bool determined;
  } cases[] = {
      {"shared", shared, 0, true},
      {"border", border, 1, true},
      {"elsewhere", EdgesOf(*other)[0], 1, false},
  };
  for (const auto& [what, cell, answer, determined] : cases) {
    short orientation = 0;
    // The returned value alone is not enough: the border edge and the foreign edge both answer 1,
    // and only the orientation, left at 2 for the foreign one, tells them apart.
    EXPECT_EQ(QRVSmTopoTools::GetOrientation(QRVCell_var(cell), grid, orientation), answer) << what;
    EXPECT_EQ(orientation != 2, determined) << what;
  }
}

TEST_F(TopoToolsNormals, TheFacesAroundAVertexComeOncePerEdge) {
  const Thick sheet = MakeThick();
  QRVVertex* corner = VertexAt(*sheet.solid, {100, 50, 2});
  QRVListPtrQRVCell faces;
  ASSERT_EQ(QRVSmTopoTools::GetBoundedFaces(sheet.solid, QRVCell_var(corner), faces, 0), S_OK);
  // Three edges meet at the corner and each bounds two faces, so the three faces come twice each:
  // 3 x 2 = 6. Callers that want distinct faces must remove the repeats.
  EXPECT_EQ(faces.Size(), 6);
  QRVListPtrQRVCell typed;
  ASSERT_EQ(QRVSmTopoTools::GetBoundedFaces(sheet.solid, QRVCell_var(corner), typed, 1), S_OK);
  // The last argument keeps typed faces only. Of the three faces here just the top one has a type,
  // and it comes twice.
  EXPECT_EQ(typed.Size(), 2);
  EXPECT_EQ(typed[1], sheet.top);
}

TEST_F(TopoToolsNormals, TheSideOfAPlane) {
  QRVBody* plane = Skin(10, 10);  // z = 0, normal +z
  // The resolution is the limit for lying on the plane: half of it above still gives 0, twice of
  // it gives 1.
  const double resolution = factory->GetTolerance().GetResolution(0);
  // It runs from z = -1 to z = 3. Taken whole it lies on both sides and gives 0; taken by its
  // centre at z = 1 it gives 1.
  QRVBody* crossing = Polyline(*factory, {{0, 0, -1}, {0, 0, 3}});
  QRVBody* twoSides = Polyline(*factory, {{0, 0, 1}, {1, 0, 1}});
  // Each domain lies clearly on one side, at z = 1 and z = -1, so only looking at both gives 0.
  twoSides->AddDomain(*Polyline(*factory, {{0, 0, -1}, {1, 0, -1}})->GetDomain(1));
  const struct {
    const char* what;
    QRVBody* body;
    unsigned char cut;
    int side;
  } cases[] = {
      {"a point on it", PointBody({3, 3, resolution / 2}), 0, 0},
      {"a point just above", PointBody({3, 3, 2 * resolution}), 0, 1},
      {"a wire below", Polyline(*factory, {{0, 0, -1}, {5, 0, -2}}), 0, -1},
      {"a wire across", crossing, 0, 0},
      {"a wire across, by its centre", crossing, 1, 1},
  };
  for (const auto& [what, body, cut, expected] : cases) {
    // No valid side is 99, so a call that leaves the result unset is caught.
    int side = 99;
    ASSERT_EQ(QRVSmTopoTools::FindSideFromPlane(body->GetDomain(1), plane, side, cut), S_OK) << what;
    EXPECT_EQ(side, expected) << what;
  }
  int side = 99;
  ASSERT_EQ(QRVSmTopoTools::FindSideFromPlane(twoSides, plane, side), S_OK);
  EXPECT_EQ(side, 0);
  EXPECT_EQ(QRVSmTopoTools::FindSideFromPlane(twoSides, Grid(2, 1, 1), side), E_FAIL);  // two surfaces
}

TEST_F(TopoToolsNormals, TangentsOfEdgesAndSmoothness) {
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVEdge_var edge = EdgesOf(*wire)[0];
  // The point lies 3 beside the edge: it only has to be near it.
  QRVMathPoint near(4, 3, 0);
  QRVMathVector tangent;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  ASSERT_EQ(QRVSmTopoTools::GetTangent(configuration.Get(), factory, near, edge, tangent), S_OK);
  // Only the direction along the edge is checked here, while the tangent at the vertex must also
  // have length 1.
  EXPECT_GT(tangent.GetX(), 0);
  QRVMathVector atVertex;
  ASSERT_EQ(QRVSmTopoTools::GetTangentToEdgeAtVertex(edge->GetVertex(QRVEdge::End), edge.Get(), atVertex),
            S_OK);
  // Even at the end vertex the tangent points along the edge, from start to end, and not back into
  // it.
  EXPECT_NEAR(atVertex.GetX(), 1, 1e-12);
  EXPECT_EQ(QRVSmTopoTools::GetTangent(nullptr, factory, near, edge, tangent), E_FAIL);

  const Thick sheet = MakeThick();
  QRVBody* grid = Grid(2, 1, 10);
  // An edge is smooth only between two faces that continue each other; a border edge has one face,
  // and at the sheet's corner the faces meet at a right angle.
  const struct {
    const char* what;
    QRVBody* body;
    QRVEdge* edge;
    unsigned char smooth;
  } cases[] = {
      {"between coplanar faces", grid, EdgeBetween(*grid, {10, 0, 0}, {10, 10, 0}), 1},
      {"on the border of a skin", grid, EdgeBetween(*grid, {0, 0, 0}, {10, 0, 0}), 0},
      {"a corner of the sheet", sheet.solid, EdgeBetween(*sheet.solid, {0, 0, 2}, {100, 0, 2}), 0},
  };
  for (const auto& [what, body, cell, expected] : cases) {
    ASSERT_NE(cell, nullptr) << what;
    // The service takes handles, so the plain pointers of the table are wrapped first.
    QRVBody_var held = body;
    QRVCell_var asCell = cell;
    // Starts at 9, neither of the two answers. A border edge is a plain 0 with S_OK and not a
    // failure.
    unsigned char smooth = 9;
    EXPECT_EQ(QRVSmTopoTools::IsEdgeSmooth(held, asCell, smooth), S_OK) << what;
    EXPECT_EQ(smooth, expected) << what;
  }
}

}  // namespace
