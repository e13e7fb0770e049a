// The projection onto a bent sheet gives one edge per run of the image that lies on one cell: a line along
// a bend's border comes back as one edge on the border edge, not in pieces, whichever face gives it.
#include <cmath>

#include "LayingFixtures.h"
#include "QRVHybProject.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"

namespace {
// The sheet of the fault: a wall of 40, a bend of 90 degrees with R = 3 and t = 2, a wall of 30, 50 wide.
// Its bend turns about the line x = 0, z = 5: radius 5 on the bottom skin, 3 on the top.
class ProjectOntoABend : public LayingTest {
 protected:
  void SetUp() override {
    SheetShape shape;
    shape.first = 40;
    shape.width = 50;
    shape.thickness = 2;
    shape.angle = QRVPIBY2;
    shape.radius = 3;
    shape.second = 30;
    sheet = MakeSheet(*factory, shape);
  }
  QRVBody* Projection(QRVBody* wire, QRVBody* skin, double maxDistance) {
    std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(factory.Get(), &data, wire, skin));
    project->SetMaxDistanceValue(maxDistance);
    EXPECT_EQ(project->Run(), 0);
    return project->GetResult();
  }
  QRVBody* SplineLine(const QRVMathPoint& from, const QRVMathPoint& to) {
    std::vector<QRVMathPoint> poles;
    for (int i = 0; i <= 3; ++i) poles.push_back(from + (to - from) * (i / 3.0));
    QRVCurve* curve = factory->CreateSplineCurve(poles, {}, {0, 1}, {4, 4}, 3);
    return Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &curve));
  }
  // The edges that two faces share.
  static QRVCell* CommonEdge(const QRVFace& a, const QRVFace& b) {
    for (QRVCell* edge : a.GetAllCells(1))
      if (b.GetAllCells(1).Contains(edge)) return edge;
    return nullptr;
  }
  static QRVMathPoint Start(const QRVEdge& edge) {
    QRVVertex *a = nullptr, *b = nullptr;
    edge.GetVertices(a, b);
    return a->GetMathPoint();
  }
  static QRVMathPoint End(const QRVEdge& edge) {
    QRVVertex *a = nullptr, *b = nullptr;
    edge.GetVertices(a, b);
    return b->GetMathPoint();
  }
  ::Sheet sheet;
};
}  // namespace

// A line along y projected onto the border between a wall and the bend, from the skin itself, from the
// middle of the thickness and from the other skin (as the neutral fibre's boundary is projected): one
// exact line of 50 lying on that border edge, however the wall's plane and the bend's cylinder each give
// it. A source edge that is a straight spline gives the same single edge, on the same border.
TEST_F(ProjectOntoABend, ALineAlongTheBendsBorderIsOneEdgeOnIt) {
  const struct {
    const char* what;
    bool bottom;
    int wall;  // 0 the first wall, 2 the second
    QRVMathPoint from, to;
    bool spline;
    QRVMathPoint image;  // the image of the start; the end is 50 further along y
  } cases[] = {
      {"bottom, fixed line, on it", true, 0, {0, 0, 0}, {0, 50, 0}, false, {0, 0, 0}},
      {"bottom, fixed line, neutral", true, 0, {0, 0, 1.2}, {0, 50, 1.2}, false, {0, 0, 0}},
      {"bottom, fixed line, other skin", true, 0, {0, 0, 2}, {0, 50, 2}, false, {0, 0, 0}},
      {"top, fixed line, other skin", false, 0, {0, 0, 0}, {0, 50, 0}, false, {0, 0, 2}},
      {"top, fixed line, reversed", false, 0, {0, 50, 1.2}, {0, 0, 1.2}, false, {0, 50, 2}},
      {"bottom, far line", true, 2, {-3.8, 0, 5}, {-3.8, 50, 5}, false, {-5, 0, 5}},
      {"top, far line", false, 2, {-5, 0, 5}, {-5, 50, 5}, false, {-3, 0, 5}},
      {"bottom, fixed line, spline", true, 0, {0, 0, 1.2}, {0, 50, 1.2}, true, {0, 0, 0}},
      {"top, far line, spline", false, 2, {-3.8, 0, 5}, {-3.8, 50, 5}, true, {-3, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QRVBody* skin = c.bottom ? sheet.bottom : sheet.top;
    const std::vector<QRVFace*>& faces = c.bottom ? sheet.bottomFaces : sheet.topFaces;
    QRVBody* wire = c.spline ? SplineLine(c.from, c.to) : Polyline({c.from, c.to});
    QRVBody* image = Projection(wire, skin, 2.1);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetDomainCount(), 1);
    ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 1) << "one edge for one run on one border";
    auto* edge = static_cast<QRVEdge*>(image->GetDomain(1)->GetCell(1));
    EXPECT_NEAR(edge->GetLength(), 50, 1e-6);
    if (!c.spline) {
      EXPECT_STREQ(edge->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
    }
    const QRVMathPoint end = c.image + QRVMathVector(0, c.from.GetY() < c.to.GetY() ? 50 : -50, 0);
    EXPECT_NEAR(Start(*edge).DistanceTo(c.image), 0, 1e-6);
    EXPECT_NEAR(End(*edge).DistanceTo(end), 0, 1e-6);
    const QRVCell* border = CommonEdge(*faces[c.wall], *faces[1]);
    ASSERT_TRUE(border);
    const QRVList<QRVCell*> carriers = edge->GetCarriers(skin);
    ASSERT_EQ(carriers.Size(), 1);
    EXPECT_EQ(carriers[1], border);
  }
}

// Inside the bend and along its sides, the cylinder's own curves come back exact and whole: a line
// parallel to the axis goes to the ruling beneath it, on the bend's face alone, and the arc of the
// bend's side, drawn a little off the skin, goes to the side edge of radius 5 (length 5 pi / 2), on it.
TEST_F(ProjectOntoABend, RulingsAndArcsOfTheBendStayExactAndWhole) {
  const double c = std::cos(QRVPI / 6), s = std::sin(QRVPI / 6);
  QRVBody* ruling = Polyline({{-4 * s, 5, 5 - 4 * c}, {-4 * s, 45, 5 - 4 * c}});
  QRVBody* image = Projection(ruling, sheet.bottom, 2);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 1);
  auto* edge = static_cast<QRVEdge*>(image->GetDomain(1)->GetCell(1));
  EXPECT_STREQ(edge->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
  EXPECT_NEAR(Start(*edge).DistanceTo({-5 * s, 5, 5 - 5 * c}), 0, 1e-9);
  EXPECT_NEAR(edge->GetLength(), 40, 1e-9);
  ASSERT_EQ(edge->GetCarriers(sheet.bottom).Size(), 1);
  EXPECT_EQ(edge->GetCarriers(sheet.bottom)[1], sheet.bottomFaces[1]);

  // The arc of radius 4.5 in the side plane y = 0, from the fixed line to the far one.
  QRVCurve* arc = factory->CreateCircle(
      QRVMathPlane({0, 0, 5}, QRVMathVector{0, 0, -1}, QRVMathVector{-1, 0, 0}), 4.5, 0, QRVPIBY2);
  QRVBody* side = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &arc));
  QRVBody* onSide = Projection(side, sheet.bottom, 1);
  ASSERT_TRUE(onSide);
  ASSERT_EQ(onSide->GetDomainCount(), 1);
  ASSERT_EQ(onSide->GetDomain(1)->GetCellCount(), 1);
  auto* sideEdge = static_cast<QRVEdge*>(onSide->GetDomain(1)->GetCell(1));
  EXPECT_STREQ(sideEdge->GetEdgeCurve()->GetCurve()->IsA(), "QRVCircle");
  EXPECT_NEAR(sideEdge->GetLength(), 5 * QRVPIBY2, 1e-9);
  ASSERT_EQ(sideEdge->GetCarriers(sheet.bottom).Size(), 1);
  EXPECT_EQ(sideEdge->GetCarriers(sheet.bottom)[1]->GetDimension(), 1);
}

// An ellipse that is a plane section of a cylinder coaxial with the bend, of radius 4 between the skins,
// goes along the radii to the section of the bend's skin of radius 5 by another plane through its centre:
// an exact ellipse that keeps the parameter, the point at t being (-5 sin t, 25 + 3 cos t, 5 - 5 cos t).
TEST_F(ProjectOntoABend, ASectionOfACoaxialCylinderGoesToASectionOfTheBend) {
  QRVCurve* section = factory->CreateEllipse(
      QRVMathPlane({0, 25, 5}, QRVMathVector{0, 3, -4}, QRVMathVector{-1, 0, 0}), 5, 4, 0, QRVPIBY2);
  QRVBody* wire = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &section));
  QRVBody* image = Projection(wire, sheet.bottom, 1.5);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 1);
  auto* edge = static_cast<QRVEdge*>(image->GetDomain(1)->GetCell(1));
  EXPECT_STREQ(edge->GetEdgeCurve()->GetCurve()->IsA(), "QRVEllipse");
  for (int i = 0; i <= 8; ++i) {
    const double t = QRVPIBY2 * i / 8;
    const QRVMathPoint p = edge->GetEdgeCurve()->Eval(t);
    EXPECT_NEAR(p.DistanceTo({-5 * std::sin(t), 25 + 3 * std::cos(t), 5 - 5 * std::cos(t)}), 0, 1e-12) << t;
  }
  ASSERT_EQ(edge->GetCarriers(sheet.bottom).Size(), 1);
  EXPECT_EQ(edge->GetCarriers(sheet.bottom)[1], sheet.bottomFaces[1]);
}

// A line across the border still meets it: its images on the wall and on the bend are two edges, joined
// at a vertex on the border edge.
TEST_F(ProjectOntoABend, ALineAcrossTheBorderIsCutThere) {
  QRVBody* across = Polyline({{10, 25, -1}, {-2, 25, -1}});
  QRVBody* image = Projection(across, sheet.bottom, 3);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 2);
  const QRVCell* border = CommonEdge(*sheet.bottomFaces[0], *sheet.bottomFaces[1]);
  int onBorder = 0;
  for (QRVCell* vertex : image->GetDomain(1)->GetAllCells(0))
    for (QRVCell* carrier : vertex->GetCarriers(sheet.bottom)) onBorder += carrier == border;
  EXPECT_EQ(onBorder, 1);
}

// A line that ends a hair past the border, longer than the resolution yet within it of its middle, keeps
// that hair: its image on the bend is an edge of its own from the border to the image of the line's end,
// so that the next edge of its wire, laid from that end, still meets it.
TEST_F(ProjectOntoABend, ALineEndingAHairPastTheBorderKeepsTheHair) {
  constexpr double hair = 0.0015;
  QRVBody* image = Projection(Polyline({{10, 25, 0}, {-hair, 25, 0}}), sheet.bottom, 1);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 2) << "the wall's edge and the hair on the bend";
  const auto* wall = static_cast<QRVEdge*>(image->GetDomain(1)->GetCell(1));
  const auto* onBend = static_cast<QRVEdge*>(image->GetDomain(1)->GetCell(2));
  EXPECT_NEAR(wall->GetLength(), 10, 1e-6);
  EXPECT_NEAR(onBend->GetLength(), hair, 1e-6);
  EXPECT_NEAR(End(*onBend).DistanceTo({-hair, 25, 0}), 0, 1e-6);
  ASSERT_EQ(onBend->GetCarriers(sheet.bottom).Size(), 1);
  EXPECT_EQ(onBend->GetCarriers(sheet.bottom)[1], sheet.bottomFaces[1]);
}

// The boundary of the bend and the far wall on the inner skin (R = 3), projected by the neutral length
// 0.8 onto the neutral fibre (R = 3.8, walls at z = 1.2 and x = -3.8) as the fold road does: each of its
// six edges comes back as one edge, on the fibre's border or its inner edge, so no joint between two
// images of one edge can be read as the boundary reaching the border.
TEST_F(ProjectOntoABend, TheBoundaryOfTheBendProjectsOntoTheNeutralFibreEdgeForEdge) {
  SheetShape fibre;
  fibre.first = 40;
  fibre.width = 50;
  fibre.thickness = 0.8;
  fibre.angle = QRVPIBY2;
  fibre.radius = 3;
  fibre.second = 30;
  Placement raised;
  raised.motion = QRVMathTransformation(QRVMathVector(0, 0, 1.2));
  const ::Sheet neutral = MakeSheet(*factory, fibre, raised);
  WireDrawing boundary(*factory, {0, 0, 2});
  boundary.LineTo({0, 50, 2})
      .ArcAbout({0, 50, 5}, {0, 1, 0}, QRVPIBY2)
      .LineTo({-3, 50, 35})
      .LineTo({-3, 0, 35})
      .LineTo({-3, 0, 5})
      .ArcAbout({0, 0, 5}, {0, -1, 0}, QRVPIBY2);
  QRVBody* image = Projection(boundary.Body(), neutral.bottom, 0.8 + 0.002);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(image->GetDomain(1));
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_EQ(wire->GetCellCount(), 6);
  EXPECT_NEAR(WireLength(*wire), 2 * 50 + 2 * 30 + 2 * 3.8 * QRVPIBY2, 1e-6);
  for (QRVCell* edge : wire->GetCells()) {
    const QRVList<QRVCell*> carriers = edge->GetCarriers(neutral.bottom);
    ASSERT_EQ(carriers.Size(), 1);
    EXPECT_EQ(carriers[1]->GetDimension(), 1);
  }
}
