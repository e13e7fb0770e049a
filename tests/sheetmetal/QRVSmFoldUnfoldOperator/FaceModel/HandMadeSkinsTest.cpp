// Bend records on bottom skins made by hand, edge by edge, where no feature makes the shape: a flat strip
// between walls that are or are not parallel, and a ruled bend with a hole whose rim is another face.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4;

// A skin built cell by cell, every face typed as the bottom skin.
class HandMadeSkin {
 public:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* skin = factory->CreateBody();
  QRVShell* shell = nullptr;

  QRVVertex* Vertex(double x, double y, double z) { return skin->CreateVertex(QRVMathPoint(x, y, z)); }
  QRVEdge* Edge(QRVCurve* curve, QRVVertex* start, double low, QRVVertex* end, double high) {
    QRVEdge* edge = skin->CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*curve, {low, high}), 1);
    edge->SetVertex(QRVEdge::Start, *start, low);
    edge->SetVertex(QRVEdge::End, *end, high);
    return edge;
  }
  QRVEdge* Line(QRVVertex* start, QRVVertex* end) {
    const QRVMathPoint a = start->GetMathPoint(), b = end->GetMathPoint();
    return Edge(factory->CreateLine(a, b), start, 0, end, a.DistanceTo(b));
  }
  QRVLoop* Loop(std::initializer_list<std::pair<QRVEdge*, short>> edges, int location = QRVLoop::Outer) {
    QRVLoop* loop = skin->CreateLoop();
    for (const auto& [edge, sign] : edges) loop->AddCell(*edge, sign);
    loop->SetLocation(location);
    return loop;
  }
  QRVFace* Face(QRVSurface* surface, std::initializer_list<QRVLoop*> loops) {
    QRVFace* face = skin->CreateFace();
    face->SetSurface(*surface, 1);
    for (QRVLoop* loop : loops) face->AddLoop(*loop);
    if (!shell) {
      shell = skin->CreateShell();
      skin->AddDomain(*shell);
    }
    shell->AddCell(*face, 1);
    EXPECT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace), S_OK);
    return face;
  }
  QRVPlane* Plane(const QRVMathPoint& origin, const QRVMathVector& u, const QRVMathVector& v) {
    return factory->CreatePlane(QRVMathPlane(origin, u, v));
  }
};

// On the plane z = 0: the fixed wall below the line y = 0 and a strip from that line over 0 <= x <= 50 to
// a far line, from (0, w0) to (50, w1), with the far wall beyond it.
struct FlatStrip : HandMadeSkin {
  QRVFace *wall = nullptr, *strip = nullptr, *far = nullptr;

  FlatStrip(double w0, double w1) {
    QRVVertex *a = Vertex(0, 0, 0), *b = Vertex(50, 0, 0), *c = Vertex(50, w1, 0), *d = Vertex(0, w0, 0);
    QRVVertex *e = Vertex(50, -30, 0), *f = Vertex(0, -30, 0), *g = Vertex(50, w1 + 30, 0),
              *h = Vertex(0, w0 + 30, 0);
    QRVEdge *ab = Line(a, b), *bc = Line(b, c), *cd = Line(c, d), *da = Line(d, a);
    QRVPlane* plane = Plane(QRVMathPoint(), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0));
    wall = Face(plane, {Loop({{Line(f, e), 1}, {Line(e, b), 1}, {ab, -1}, {Line(a, f), 1}})});
    strip = Face(plane, {Loop({{ab, 1}, {bc, 1}, {cd, 1}, {da, 1}})});
    far = Face(plane, {Loop({{cd, -1}, {Line(c, g), 1}, {Line(g, h), 1}, {Line(h, d), 1}})});
  }

  // The strip to fold by 90 degrees, external, with its two walls as supports.
  QRVSmFoldUnfoldParamFace Record() const {
    QRVSmFoldUnfoldParamFace record(wall, strip, k, 90, QRVListPtrQRVCell{strip},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({far});
    return record;
  }
};

// A strip as wide as K t times the angle folds into a bend of no inner radius: it is a null result, on the
// face's own skin. Walls that are not parallel give no width and no radius: neither a flat length nor a
// null result.
TEST(HandMadeStrip, OnlyAStripBetweenParallelWallsMeasuresItsWidthAndItsNullRadius) {
  const double width = k * t * Pi / 2;
  const struct {
    double w0, w1;
    HRESULT lengthCode;
    double length;
    bool null;
  } cases[] = {
      {width, width, S_OK, width, true},
      {10, 10, S_OK, 10, false},
      {10, 20, E_FAIL, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "far line from " << c.w0 << " to " << c.w1);
    FlatStrip sheet(c.w0, c.w1);
    const QRVSmFoldUnfoldParamFace record = sheet.Record();
    ASSERT_TRUE(record.IsFaceToFold());
    double length = -5;
    EXPECT_EQ(record.GetFlatLength(t, length), c.lengthCode);
    EXPECT_NEAR(length, c.length, 1e-9);
    QRVSmFaceType type = QRVSmNoFaceType;
    EXPECT_EQ(record.IsNullResultFace(t, type) != 0, c.null);
    EXPECT_EQ(type, c.null ? QRVSmBottomFace : QRVSmNoFaceType);
  }
}

// A record without walls takes them from plain adjacency when its face is neither of revolution nor ruled:
// the strip's two walls touch each other nowhere, so one goes to each list, the first met to the first.
TEST(HandMadeStrip, AStripWithoutWallsTakesTheFacesBesideItOneOnEachSide) {
  FlatStrip sheet(10, 10);
  QRVSmFoldUnfoldParamFace record = sheet.Record();
  record.SetSupportFaces1({});
  record.SetSupportFaces2({});
  QRVListPtrQRVCell first, second;
  ASSERT_EQ(record.GetSupportsOnSkin(sheet.skin, first, second), S_OK);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_TRUE((first[1] == sheet.wall && second[1] == sheet.far) ||
              (first[1] == sheet.far && second[1] == sheet.wall));
  QRVListPtrQRVCell geometric1, geometric2;
  ASSERT_EQ(record.GetGeometricSupportsOnSkin(sheet.skin, geometric1, geometric2), S_OK);
  EXPECT_EQ(geometric1, first);
  EXPECT_EQ(geometric2, second);
}

// A ruled bend: the quarter of the circle of radius 10 about the z axis, from (10, 0) to (0, 10), swept
// along z over 0 <= z <= 50, between a wall on the plane x = 10 below y = 0 and a wall on the plane
// y = 10 beyond x = 0. A hole cut in it over pi/6 <= phi <= pi/3 and 20 <= z <= 30 is filled by a patch
// of a cylinder that the bend's rulings run along.
struct HoledRuledBend : HandMadeSkin {
  QRVFace *first = nullptr, *bend = nullptr, *second = nullptr, *patch = nullptr;
  QRVEdge *lowRuling = nullptr, *highRuling = nullptr;

  QRVCircle* Arc(double z) {
    return factory->CreateCircle(
        QRVMathPlane(QRVMathPoint(0, 0, z), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)), 10, 0, Pi / 2);
  }
  QRVVertex* OnBend(double phi, double z) { return Vertex(10 * std::cos(phi), 10 * std::sin(phi), z); }

  HoledRuledBend() {
    QRVVertex *a = OnBend(0, 0), *b = OnBend(Pi / 2, 0), *c = OnBend(Pi / 2, 50), *d = OnBend(0, 50);
    QRVEdge *bottom = Edge(Arc(0), a, 0, b, Pi / 2), *top = Edge(Arc(50), d, 0, c, Pi / 2);
    QRVEdge *atSecond = Line(b, c), *atFirst = Line(a, d);
    QRVVertex *p = OnBend(Pi / 6, 20), *q = OnBend(Pi / 3, 20), *r = OnBend(Pi / 3, 30),
              *s = OnBend(Pi / 6, 30);
    QRVEdge *rimLow = Edge(Arc(20), p, Pi / 6, q, Pi / 3), *rimHigh = Edge(Arc(30), s, Pi / 6, r, Pi / 3);
    lowRuling = Line(p, s), highRuling = Line(q, r);
    QRVExtrusion* swept = factory->CreateExtrusion(*Arc(0), QRVMathVector(0, 0, 1), 0, 50);
    bend =
        Face(swept, {Loop({{bottom, 1}, {atSecond, 1}, {top, -1}, {atFirst, -1}}),
                     Loop({{rimLow, -1}, {lowRuling, 1}, {rimHigh, 1}, {highRuling, -1}}, QRVLoop::Inner)});
    patch = Face(factory->CreateCylinder(QRVMathAxis(), 10, 20, 30, Pi / 6, Pi / 3),
                 {Loop({{rimLow, 1}, {highRuling, 1}, {rimHigh, -1}, {lowRuling, -1}})});
    QRVVertex *e = Vertex(10, -30, 0), *f = Vertex(10, -30, 50);
    first = Face(Plane(QRVMathPoint(10, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)),
                 {Loop({{atFirst, 1}, {Line(d, f), 1}, {Line(f, e), 1}, {Line(e, a), 1}})});
    QRVVertex *g = Vertex(-30, 10, 0), *h = Vertex(-30, 10, 50);
    second = Face(Plane(QRVMathPoint(0, 10, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 0, 1)),
                  {Loop({{atSecond, -1}, {Line(b, g), 1}, {Line(g, h), 1}, {Line(h, c), 1}})});
  }
};

TEST(HandMadeRuledBend, TheRulingsOfAHoleGiveNoWallButTheirRimIsAGeometricSupport) {
  HoledRuledBend sheet;
  QRVSmFoldUnfoldParamFace record(sheet.first, sheet.bend, k, 90, QRVListPtrQRVCell{sheet.bend},
                                  QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record.SetConfig(sheet.configuration.Get());
  record.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RuledSurfaceBit);
  ASSERT_TRUE(record.IsRuled());
  QRVLoop* inner = nullptr;
  for (QRVLoop* loop : sheet.bend->GetLoops())
    if (loop->GetLocation() != QRVLoop::Outer) inner = loop;
  ASSERT_TRUE(inner);

  QRVListPtrQRVCell e1, f1, e2, f2, oe, of, geometric, same, nre, nrf;
  ASSERT_EQ(record.GetRuledFaceSupportsCells(sheet.bend, inner, sheet.skin, e1, f1, e2, f2, oe, of, geometric,
                                             same, nre, nrf),
            S_OK);
  EXPECT_TRUE(e1.IsEmpty() && f1.IsEmpty() && e2.IsEmpty() && f2.IsEmpty())
      << "a hole's rulings are no walls";
  EXPECT_EQ(oe, (QRVListPtrQRVCell{sheet.lowRuling, sheet.highRuling}));
  EXPECT_EQ(of, (QRVListPtrQRVCell{sheet.patch, sheet.patch}));
  EXPECT_EQ(geometric, QRVListPtrQRVCell{sheet.patch}) << "a cylinder along the rulings, once";
  // The rim's arcs are no rulings; the patch beside them is ruled along the same direction.
  EXPECT_EQ(same, (QRVListPtrQRVCell{sheet.patch, sheet.patch}));
  EXPECT_TRUE(nre.IsEmpty() && nrf.IsEmpty());

  // Over every loop the walls are those of the outer loop alone, one on each line.
  QRVListPtrQRVCell side1, side2, sameRuling, others;
  ASSERT_EQ(record.GetRuledFaceAllSupportsOnSkin(sheet.skin, 0, side1, side2, sameRuling, others), S_OK);
  ASSERT_EQ(side1.Size(), 1);
  ASSERT_EQ(side2.Size(), 1);
  EXPECT_TRUE((side1[1] == sheet.first && side2[1] == sheet.second) ||
              (side1[1] == sheet.second && side2[1] == sheet.first));
  EXPECT_EQ(sameRuling, (QRVListPtrQRVCell{sheet.patch, sheet.patch}));
  EXPECT_TRUE(others.IsEmpty());
  EXPECT_TRUE(record.IsRuledSurfaceModeCanBeDone(sheet.skin));
}

// A plane skin of 5 x 4 unit squares, cell (i, j) over i <= x <= i + 1, j <= y <= j + 1; edges along x run
// towards +x and edges along y towards +y, so that each loop runs counter-clockwise: its bottom +1, its
// right +1, its top -1 and its left -1.
struct Grid : HandMadeSkin {
  static constexpr int Columns = 5, Rows = 4;
  QRVVertex* vertices[Columns + 1][Rows + 1] = {};
  QRVEdge* alongX[Columns][Rows + 1] = {};
  QRVEdge* alongY[Columns + 1][Rows] = {};
  QRVFace* cells[Columns][Rows] = {};

  // With a reversed cell, that cell's loop runs clockwise: left +1, top +1, right -1, bottom -1.
  explicit Grid(int reversedColumn = -1, int reversedRow = -1) {
    for (int i = 0; i <= Columns; ++i)
      for (int j = 0; j <= Rows; ++j) vertices[i][j] = Vertex(i, j, 0);
    for (int i = 0; i < Columns; ++i)
      for (int j = 0; j <= Rows; ++j) alongX[i][j] = Line(vertices[i][j], vertices[i + 1][j]);
    for (int i = 0; i <= Columns; ++i)
      for (int j = 0; j < Rows; ++j) alongY[i][j] = Line(vertices[i][j], vertices[i][j + 1]);
    QRVPlane* plane = Plane(QRVMathPoint(), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0));
    for (int i = 0; i < Columns; ++i)
      for (int j = 0; j < Rows; ++j)
        cells[i][j] = i == reversedColumn && j == reversedRow ? Face(plane, {Loop({{alongY[i][j], 1},
                                                                                   {alongX[i][j + 1], 1},
                                                                                   {alongY[i + 1][j], -1},
                                                                                   {alongX[i][j], -1}})})
                                                              : Face(plane, {Loop({{alongX[i][j], 1},
                                                                                   {alongY[i + 1][j], 1},
                                                                                   {alongX[i][j + 1], -1},
                                                                                   {alongY[i][j], -1}})});
  }
};

// The search for the wall that holds a bend goes on past a face beside the bend that is no wall of it. With
// the cell (2, 1) as the bend, (3, 1) as its only wall and (0, 1) as the reference, the first faces met
// beside the bend are not its wall; the wall is found round them.
TEST(HandMadeGrid, TheLocalReferenceIsSoughtPastFacesBesideTheBendThatAreNoWallOfIt) {
  Grid grid;
  QRVFace *reference = grid.cells[0][1], *bend = grid.cells[2][1], *wall = grid.cells[3][1];
  QRVSmFoldUnfoldParamFace record(reference, bend, k, 90, QRVListPtrQRVCell{bend},
                                  QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record.SetConfig(grid.configuration.Get());
  record.SetSupportFaces1({wall});
  QRVFace* local = nullptr;
  ASSERT_EQ(record.GetLocalRef(grid.skin, local), S_OK);
  EXPECT_EQ(local, wall);
  // A wall no path reaches without passing beside the bend: the failure met there is the answer.
  record.SetSupportFaces1({grid.cells[4][3]});
  const HRESULT code = record.GetLocalRef(grid.skin, local);
  ASSERT_TRUE(FAILED(code));
  EXPECT_FALSE(local);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0706");
}

// The region of the two middle cells (1, 1) and (2, 1), held by the cell (0, 1) on its left: its border
// is walked round from the edge it shares with the holding cell, across from one cell of the region into
// the other and back, and ends where it began. The orientations are those of the walk's sense, also when
// the second cell's loop runs the other way round: crossing into it turns the walk back.
TEST(HandMadeGrid, TheBorderOfARegionIsWalkedRoundAcrossItsCellsWhicheverWayTheirLoopsRun) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "second cell clockwise" : "both cells counter-clockwise");
    Grid grid(reversed ? 2 : -1, reversed ? 1 : -1);
    QRVFace *left = grid.cells[0][1], *first = grid.cells[1][1], *second = grid.cells[2][1];
    QRVSmFoldUnfoldParamFace record(left, first, k, 90, QRVListPtrQRVCell{first, second},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(grid.configuration.Get());
    QRVListPtrQRVCell edges, faces, visited;
    QRVList<short> orientations;
    ASSERT_EQ(record.GetRefEdges(grid.skin, left, {first, second}, edges, orientations, faces, visited),
              S_OK);
    EXPECT_EQ(edges, (QRVListPtrQRVCell{grid.alongY[1][1], grid.alongX[1][1], grid.alongX[2][1],
                                        grid.alongY[3][1], grid.alongX[2][2], grid.alongX[1][2]}));
    EXPECT_EQ(orientations, (QRVList<short>{-1, 1, 1, 1, -1, -1}));
    EXPECT_EQ(faces, (QRVListPtrQRVCell{left, grid.cells[1][0], grid.cells[2][0], grid.cells[3][1],
                                        grid.cells[2][2], grid.cells[1][2]}));
    EXPECT_EQ(visited, (QRVListPtrQRVCell{first, second}));

    // The whole topology: the faces around the region lie in one plane, and the region is what moves.
    QRVListPtrQRVSmFoldUnfoldParamFace found;
    QRVListPtrQRVCell reached;
    ASSERT_EQ(record.GetTransformTopology(grid.skin, left, {}, {first, second}, edges, orientations, faces,
                                          reached, found),
              S_OK);
    EXPECT_EQ(edges.Size(), 6);
    EXPECT_TRUE(reached.Contains(first) && reached.Contains(second));
    EXPECT_FALSE(reached.Contains(left));
    EXPECT_TRUE(found.IsEmpty());
  }
}

}  // namespace
