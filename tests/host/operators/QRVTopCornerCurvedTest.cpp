// Corners on supports that do not unroll: a patch of a torus, as a bend along an arc has, and a free-form
// patch. The arc's centre is found here independently, where the geodesic parallels of the two borders
// at the radius cross, and the radius is measured back along geodesics of the support.
#include <cmath>

#include "OperatorFixtures.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVTopCorner.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopParallel.h"

namespace {

class CurvedCorners : public OperatorTest {
 public:
  // A skin on the torus about z of radii 30 and 5, over u in [0, 1] and v in [0.5, 1.5], within the
  // surface's own limits as a bend's face is.
  QRVBody* TorusPatch() { return Skin(factory->CreateTorus(QRVMathAxis(), 30, 5), {0, 1, 0.5, 1.5}); }
  // Its corner at u = 0, v = 0.5.
  static QRVMathPoint TorusCorner() { return {30 + 5 * std::cos(0.5), 0, 5 * std::sin(0.5)}; }
  // A bicubic patch over 100 x 60 that rises to a dome, its borders bent too.
  QRVBody* FreeFormPatch() {
    const double heights[4][4] = {{0, 5, 5, 0}, {5, 15, 15, 5}, {5, 15, 15, 5}, {0, 5, 5, 0}};
    std::vector<std::vector<QRVMathPoint>> poles(4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) poles[i].push_back({100.0 * i / 3, 60.0 * j / 3, heights[i][j]});
    return Skin(factory->CreateSplineSurface(poles, {0, 1}, {4, 4}, {0, 1}, {4, 4}, 3, 3), {0, 1, 0, 1});
  }

 protected:
  // One wire for each border edge of the skin at its corner nearest the point.
  std::vector<QRVBody*> BordersAt(const QRVBody& skin, const QRVMathPoint& point) {
    QRVVertex* corner = nullptr;
    for (QRVCell* cell : skin.GetAllCells(0))
      if (!corner || static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) <
                         corner->GetMathPoint().DistanceTo(point))
        corner = static_cast<QRVVertex*>(cell);
    std::vector<QRVBody*> wires;
    for (QRVCell* cell : skin.GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (edge->GetVertex(QRVEdge::Start) != corner && edge->GetVertex(QRVEdge::End) != corner) continue;
      QRVBody* body = factory->CreateBody();
      QRVWire* wire = body->CreateWire();
      wire->AddCell(*edge, 1);
      body->AddDomain(*wire);
      wires.push_back(body);
    }
    return wires;
  }

  QRVBody* ParallelOf(QRVBody* wire, QRVBody* support, double distance, short side) {
    std::unique_ptr<QRVDistanceTool> tool(
        QRVCreateTopGeodesicDistanceTool(factory.Get(), &quiet, side, factory->CreateConstantLaw(distance)));
    std::unique_ptr<QRVTopParallel> parallel(
        QRVCreateTopParallel(factory.Get(), &quiet, wire, support, tool.get()));
    return parallel->Run() == 0 ? parallel->GetResult() : nullptr;
  }
  double Distance(QRVBody* a, QRVBody* b, QRVMathPoint* onA = nullptr) {
    std::unique_ptr<QRVDistanceMinTopo> distance(QRVCreateDistanceMinTopo(factory.Get(), &quiet, a, b));
    if (distance->Run() != 0) return QRVMathInfinite;
    QRVMathPoint first, second;
    distance->GetPoints(first, second);
    if (onA) *onA = first;
    return distance->GetDistance();
  }
  // Where the parallels of the two wires at the radius cross on the support.
  std::optional<QRVMathPoint> CentreOf(const std::vector<QRVBody*>& wires, QRVBody* support, double radius) {
    for (short a : {1, -1})
      for (short b : {1, -1}) {
        QRVBody* first = ParallelOf(wires[0], support, radius, a);
        QRVBody* second = ParallelOf(wires[1], support, radius, b);
        QRVMathPoint crossing;
        if (first && second && Distance(first, second, &crossing) < 1e-4) return crossing;
      }
    return std::nullopt;
  }
  // How far the point is from the foot on the surface of the skin's face.
  static double OffTheSurface(const QRVBody& skin, const QRVMathPoint& point) {
    const QRVSurface& surface = *static_cast<QRVFace*>(skin.GetAllCells(2)[1])->GetSurface();
    return surface.EvalPoint(surface.GetParam(point)).DistanceTo(point);
  }
  // The length of the shortest path over the support, shot from the first point.
  double GeodesicLength(const QRVMathPoint& from, const QRVMathPoint& to, QRVBody* support) {
    std::unique_ptr<QRVTopGeodesicPtPt> geodesic(
        QRVCreateTopGeodesicPtPt(factory.Get(), &quiet, Point(from), Point(to), support));
    if (geodesic->Run() != 0 || !geodesic->GetResult()) return -1;
    double length = 0;
    for (QRVCell* edge : geodesic->GetResult()->GetAllCells(1))
      length += static_cast<QRVEdge*>(edge)->GetLength();
    return length;
  }

  std::unique_ptr<QRVTopCorner> corner;
};

// A tenth of the resolution: what the arcs' shots are aimed to.
constexpr double Tight = 1e-4;

struct CurvedCase {
  const char* name;
  QRVBody* (CurvedCorners::*patch)();
  QRVMathPoint corner;
  double radius;
};

}  // namespace

// The arc touches both borders, lies on the support and keeps the geodesic distance R from the centre
// where the parallels at R cross, from one contact to the other.
TEST_F(CurvedCorners, TheArcKeepsTheGeodesicRadiusAboutTheCrossingOfTheParallels) {
  const CurvedCase cases[] = {
      {"torus", &CurvedCorners::TorusPatch, TorusCorner(), 2},
      {"free form", &CurvedCorners::FreeFormPatch, {100, 0, 0}, 10},
  };
  for (const CurvedCase& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* support = (this->*c.patch)();
    const std::vector<QRVBody*> wires = BordersAt(*support, c.corner);
    ASSERT_EQ(wires.size(), 2u);
    corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, c.radius));
    ASSERT_EQ(corner->Run(), 0);
    ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
    QRVBody* result = corner->GetResult();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetCellCount(1), 1);
    auto* arc = static_cast<QRVEdge*>(result->GetAllCells(1)[1]);
    EXPECT_EQ(Unreported(result, {wires[0], wires[1]}), 0);

    // Each end on one of the borders, the first wire's first.
    const QRVMathPoint ends[2] = {arc->GetPointAt(QRVEdge::Start), arc->GetPointAt(QRVEdge::End)};
    double onFirst = QRVMathInfinite, onSecond = QRVMathInfinite;
    for (const QRVMathPoint& end : ends) {
      onFirst = std::min(onFirst, Distance(Point(end), wires[0]));
      onSecond = std::min(onSecond, Distance(Point(end), wires[1]));
    }
    EXPECT_LT(onFirst, 1e-6);
    EXPECT_LT(onSecond, 1e-6);

    const auto centre = CentreOf(wires, support, c.radius);
    ASSERT_TRUE(centre);
    QRVCrvParam low, high;
    arc->GetParamRange(low, high);
    const QRVCurve* curve = arc->GetEdgeCurve()->GetCurve();
    for (int i = 0; i <= 4; ++i) {
      const QRVMathPoint point = curve->Eval(QRVCrvParam(double(low) + (double(high) - double(low)) * i / 4));
      EXPECT_LT(OffTheSurface(*support, point), 1e-6) << i;
      EXPECT_NEAR(GeodesicLength(point, *centre, support), c.radius, Tight) << i;
    }
  }
}

namespace {
// The closed forms of surfaces of revolution about z: a point at longitude u and latitude v of the circle of
// radius rho whose centre turns at major about z (0 for a sphere).
QRVMathPoint OnRevolution(double major, double rho, double u, double v) {
  const double r = major + rho * std::cos(v);
  return {r * std::cos(u), r * std::sin(u), rho * std::sin(v)};
}
// The latitude of a point of such a surface, and its great-circle distance on a sphere about the origin.
double LatitudeOf(double major, const QRVMathPoint& p) {
  return std::atan2(p.GetZ(), std::hypot(p.GetX(), p.GetY()) - major);
}
double OnGreatCircle(double rho, const QRVMathPoint& a, const QRVMathPoint& b) {
  const double cosine = (a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ()) / (rho * rho);
  return rho * std::acos(std::clamp(cosine, -1.0, 1.0));
}
// Points spread over an edge's curve, its ends included.
std::vector<QRVMathPoint> SpreadOver(const QRVEdge& edge, int count = 6) {
  QRVCrvParam low, high;
  edge.GetParamRange(low, high);
  std::vector<QRVMathPoint> points;
  for (int i = 0; i <= count; ++i)
    points.push_back(edge.GetEdgeCurve()->GetCurve()->Eval(
        QRVCrvParam(double(low) + (double(high) - double(low)) * i / count)));
  return points;
}
}  // namespace

// A geodesic parallel of a latitude border on a sphere or a torus runs along the meridians, so it is the
// latitude v0 + d / rho; the shortest path between two points of a sphere is their great circle's arc.
TEST_F(CurvedCorners, ParallelsAndShortestPathsMatchTheirClosedForms) {
  struct Case {
    const char* name;
    double major, rho, latitude;  // the border's latitude
    QRVSurLimits limits;
  } cases[] = {
      {"sphere", 0, 5, 0, {0, 1.5, 0, 1.2}},
      {"torus", 30, 5, 0.5, {0, 1, 0.5, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVSurface* surface = c.major > 0
                              ? static_cast<QRVSurface*>(factory->CreateTorus(QRVMathAxis(), c.major, c.rho))
                              : factory->CreateSphere(QRVMathAxis(), c.rho);
    QRVBody* support = Skin(surface, c.limits);
    QRVBody* border = nullptr;
    for (QRVBody* wire : BordersAt(*support, OnRevolution(c.major, c.rho, 0, c.latitude))) {
      auto* edge = static_cast<QRVEdge*>(wire->GetAllCells(1)[1]);
      if (std::abs(LatitudeOf(c.major, edge->GetOwnPoint()) - c.latitude) < 1e-9) border = wire;
    }
    ASSERT_TRUE(border);
    for (const double distance : {1.0, 2.0, 4.5}) {
      QRVBody* parallel = nullptr;
      for (short side : {1, -1})
        if (QRVBody* found = ParallelOf(border, support, distance, side))
          if (LatitudeOf(c.major, static_cast<QRVEdge*>(found->GetAllCells(1)[1])->GetOwnPoint()) >
              c.latitude)
            parallel = found;
      ASSERT_TRUE(parallel) << distance;
      for (QRVCell* cell : parallel->GetAllCells(1))
        for (const QRVMathPoint& point : SpreadOver(*static_cast<QRVEdge*>(cell))) {
          EXPECT_NEAR(LatitudeOf(c.major, point), c.latitude + distance / c.rho, 1e-7) << distance;
          const QRVMathPoint expected = OnRevolution(c.major, c.rho, std::atan2(point.GetY(), point.GetX()),
                                                     c.latitude + distance / c.rho);
          EXPECT_LT(expected.DistanceTo(point), 1e-6) << distance;
        }
    }
    if (c.major > 0) continue;
    // Pairs of (longitude, latitude).
    const double pairs[][4] = {{0.2, 0.1, 1.3, 1.0}, {1.2, 0.1, 0.1, 1.1}};
    for (const auto& pair : pairs) {
      const QRVMathPoint pa = OnRevolution(0, c.rho, pair[0], pair[1]),
                         pb = OnRevolution(0, c.rho, pair[2], pair[3]);
      EXPECT_NEAR(GeodesicLength(pa, pb, support), OnGreatCircle(c.rho, pa, pb), Tight);
    }
  }
}

// On a sphere the corner between the equator and a meridian has its centre at latitude R / rho and at the
// longitude whose great circle distance to the meridian is R, sin(lon) = tan(R / rho); the arc is the small
// circle of great-circle radius R about it.
TEST_F(CurvedCorners, OnASphereTheArcIsTheSmallCircleAboutTheClosedFormCentre) {
  const double rho = 5;
  QRVBody* support = Skin(factory->CreateSphere(QRVMathAxis(), rho), {0, 1.5, 0, 1.2});
  const std::vector<QRVBody*> wires = BordersAt(*support, {rho, 0, 0});
  ASSERT_EQ(wires.size(), 2u);
  for (const double radius : {1.0, 2.0, 3.5}) {
    SCOPED_TRACE(radius);
    const double longitude = std::asin(std::tan(radius / rho));
    const QRVMathPoint centre = OnRevolution(0, rho, longitude, radius / rho);
    const QRVMathPoint onEquator(rho * std::cos(longitude), rho * std::sin(longitude), 0);
    const double meridianLatitude = std::atan2(centre.GetZ(), centre.GetX());
    const QRVMathPoint onMeridian(rho * std::cos(meridianLatitude), 0, rho * std::sin(meridianLatitude));

    corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, radius));
    ASSERT_EQ(corner->Run(), 0);
    ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
    ASSERT_TRUE(corner->GetResult());
    auto* arc = static_cast<QRVEdge*>(corner->GetResult()->GetAllCells(1)[1]);
    const QRVMathPoint ends[2] = {arc->GetPointAt(QRVEdge::Start), arc->GetPointAt(QRVEdge::End)};
    EXPECT_LT(std::min(ends[0].DistanceTo(onEquator), ends[1].DistanceTo(onEquator)), Tight);
    EXPECT_LT(std::min(ends[0].DistanceTo(onMeridian), ends[1].DistanceTo(onMeridian)), Tight);
    for (const QRVMathPoint& point : SpreadOver(*arc, 8)) {
      EXPECT_NEAR(
          std::sqrt(point.GetX() * point.GetX() + point.GetY() * point.GetY() + point.GetZ() * point.GetZ()),
          rho, 1e-6);
      EXPECT_NEAR(OnGreatCircle(rho, point, centre), radius, Tight);
    }
  }
}

// On a support of several faces the corner is drawn on the face that holds both edges: here the bend of a
// plate (a flat run to x = 40, then a quarter turn of radius 10 down to (50, 0, -10)), its corner at the
// end of the bend. In the bend's developed plane the corner is square, so the contacts are R along each
// edge from it.
TEST_F(CurvedCorners, OnASupportOfSeveralFacesTheCornerIsDrawnOnTheFaceOfItsEdges) {
  std::vector<QRVCurve*> curves{
      factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(40, 0, 0)),
      factory->CreateCircle(QRVMathPlane({40, 0, -10}, QRVMathVector{0, 0, 1}, QRVMathVector{1, 0, 0}), 10, 0,
                            QRVPI / 2)};
  QRVBody* profile =
      Run(QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
  QRVBody* support = Prism(profile, {0, 1, 0}, 0, 60);
  ASSERT_TRUE(support);
  ASSERT_EQ(support->GetCellCount(2), 2);
  const std::vector<QRVBody*> wires = BordersAt(*support, {50, 0, -10});
  ASSERT_EQ(wires.size(), 2u);
  const double radius = 3, turn = radius / 10;
  const QRVMathPoint onArc(40 + 10 * std::cos(turn), 0, -10 + 10 * std::sin(turn)), onLine(50, radius, -10);
  corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, radius));
  ASSERT_EQ(corner->Run(), 0);
  ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
  auto* arc = static_cast<QRVEdge*>(corner->GetResult()->GetAllCells(1)[1]);
  const QRVMathPoint ends[2] = {arc->GetPointAt(QRVEdge::Start), arc->GetPointAt(QRVEdge::End)};
  EXPECT_LT(std::min(ends[0].DistanceTo(onArc), ends[1].DistanceTo(onArc)), 1e-6);
  EXPECT_LT(std::min(ends[0].DistanceTo(onLine), ends[1].DistanceTo(onLine)), 1e-6);
  for (const QRVMathPoint& point : SpreadOver(*arc))
    EXPECT_NEAR(std::hypot(point.GetX() - 40, point.GetZ() + 10), 10, 1e-6);
}

// A geodesic of length R may curve until its chord is far shorter than R. On the tube of radius 5 about
// a circle of radius 30, the corner between the meridian at u = 0 and the latitude -3.9 has its centre on
// the outer equator at u = R / 35, for R = 19.5: R along the equator from the meridian, and R along its own
// meridian (3.9 rad, past the inner equator, a chord of 9.3) from the latitude.
TEST_F(CurvedCorners, AGeodesicRadiusFarLongerThanItsChordStillGivesTheArc) {
  const double radius = 19.5, latitude = -radius / 5;
  QRVBody* support = Skin(factory->CreateTorus(QRVMathAxis(), 30, 5), {0, 1, latitude, 0.3});
  ASSERT_TRUE(support);
  const std::vector<QRVBody*> wires = BordersAt(*support, OnRevolution(30, 5, 0, latitude));
  ASSERT_EQ(wires.size(), 2u);
  corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, radius));
  ASSERT_EQ(corner->Run(), 0);
  // Other crossings of the parallels give other arcs so long a radius allows; this one is among them.
  ASSERT_GE(corner->GetNumberOfSolutions(), 1);
  const QRVMathPoint onMeridian(35, 0, 0), onLatitude = OnRevolution(30, 5, radius / 35, latitude);
  QRVEdge* arc = nullptr;
  for (QRVCell* cell : corner->GetResult()->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint ends[2] = {edge->GetPointAt(QRVEdge::Start), edge->GetPointAt(QRVEdge::End)};
    if (std::min(ends[0].DistanceTo(onMeridian), ends[1].DistanceTo(onMeridian)) < Tight &&
        std::min(ends[0].DistanceTo(onLatitude), ends[1].DistanceTo(onLatitude)) < Tight)
      arc = edge;
  }
  ASSERT_TRUE(arc);
  for (const QRVMathPoint& point : SpreadOver(*arc)) EXPECT_LT(OffTheSurface(*support, point), 1e-6);
}

// Past the length of the borders no arc exists: no solution, and no error, so that a caller can report it.
TEST_F(CurvedCorners, TooLargeARadiusGivesNoSolution) {
  QRVBody* support = TorusPatch();
  const std::vector<QRVBody*> wires = BordersAt(*support, TorusCorner());
  ASSERT_EQ(wires.size(), 2u);
  corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, 12));
  EXPECT_EQ(corner->Run(), 0);
  EXPECT_EQ(corner->GetNumberOfSolutions(), 0);
  EXPECT_FALSE(corner->GetResult());
}

// Cut at both wires, the arc on the torus closes on the stretches of the two borders up to the corner.
TEST_F(CurvedCorners, CutAtBothWiresTheArcClosesOnTheBordersStretches) {
  QRVBody* support = TorusPatch();
  const QRVMathPoint at = TorusCorner();
  const std::vector<QRVBody*> wires = BordersAt(*support, at);
  ASSERT_EQ(wires.size(), 2u);
  corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, wires[0], wires[1], support, 2));
  corner->SetWireRelimitation(1, -1);
  corner->SetWireRelimitation(2, -1);
  ASSERT_EQ(corner->Run(), 0);
  ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
  ASSERT_TRUE(corner->GetResult());
  auto* wire = static_cast<QRVWire*>(corner->GetResult()->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 3);
  EXPECT_TRUE(wire->IsClosed());
  // The two stretches run on their borders' curves from the contacts to the corner.
  for (int position : {2, 3}) {
    QRVEdge* stretch = wire->GetEdge(position);
    const bool atCorner = stretch->GetPointAt(QRVEdge::Start).DistanceTo(at) < 1e-9 ||
                          stretch->GetPointAt(QRVEdge::End).DistanceTo(at) < 1e-9;
    EXPECT_TRUE(atCorner) << position;
    EXPECT_LT(std::min(Distance(Point(stretch->GetOwnPoint()), wires[0]),
                       Distance(Point(stretch->GetOwnPoint()), wires[1])),
              1e-6);
  }
}

namespace {
class CurvedCornerFaces : public CurvedCorners {
 protected:
  QRVVertex* CornerVertex(const QRVBody& skin, const QRVMathPoint& point) {
    for (QRVCell* vertex : skin.GetAllCells(0))
      if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(point) < 1e-6)
        return static_cast<QRVVertex*>(vertex);
    return nullptr;
  }
  QRVBody* RunFace(QRVTopCornerFace* made) {
    face.reset(made);
    EXPECT_EQ(face->Run(), 1);
    return face->GetResult();
  }
  // The face on the skin face's own surface, its closing edge (the one without links) returned.
  QRVEdge* ExpectFaceOnTheSkin(const QRVBody& result, const QRVBody& skin) {
    EXPECT_TRUE(QRVIsValidBody(result));
    EXPECT_EQ(result.GetCellCount(2), 1);
    EXPECT_EQ(static_cast<QRVFace*>(result.GetAllCells(2)[1])->GetSurface(),
              static_cast<QRVFace*>(skin.GetAllCells(2)[1])->GetSurface());
    QRVEdge* closing = nullptr;
    for (QRVCell* edge : result.GetAllCells(1))
      if (edge->GetAllCarriers().Size() == 0) closing = static_cast<QRVEdge*>(edge);
    EXPECT_TRUE(closing);
    return closing;
  }
  std::unique_ptr<QRVTopCornerFace> face;
};
}  // namespace

// On either support the round closes on the arc about the crossing of the parallels, and the chamfer on
// the shortest path between the two lengths measured along the border edges.
TEST_F(CurvedCornerFaces, RoundAndChamferCloseOnTheSurfaceItself) {
  const CurvedCase cases[] = {
      {"torus", &CurvedCorners::TorusPatch, TorusCorner(), 2},
      {"free form", &CurvedCorners::FreeFormPatch, {100, 0, 0}, 10},
  };
  for (const CurvedCase& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* skin = (this->*c.patch)();
    QRVVertex* vertex = CornerVertex(*skin, c.corner);
    ASSERT_TRUE(vertex);
    const std::vector<QRVBody*> borders = BordersAt(*skin, c.corner);

    QRVBody* round = RunFace(QRVCreateCornerFace(factory.Get(), &data, nullptr, skin, vertex, c.radius, {}));
    ASSERT_TRUE(round);
    QRVEdge* arc = ExpectFaceOnTheSkin(*round, *skin);
    ASSERT_TRUE(arc);
    const auto centre = CentreOf(borders, skin, c.radius);
    ASSERT_TRUE(centre);
    for (const QRVMathPoint& point :
         {arc->GetPointAt(QRVEdge::Start), arc->GetOwnPoint(), arc->GetPointAt(QRVEdge::End)}) {
      EXPECT_LT(OffTheSurface(*skin, point), 1e-6);
      EXPECT_NEAR(GeodesicLength(point, *centre, skin), c.radius, Tight);
    }

    const double d1 = c.radius, d2 = 1.5 * c.radius;
    QRVBody* chamfer = RunFace(
        QRVPGMCreateCornerChamferFace(factory.Get(), &data, nullptr, skin, vertex, 0, d1, d2, {}, {}));
    ASSERT_TRUE(chamfer);
    QRVEdge* cut = ExpectFaceOnTheSkin(*chamfer, *skin);
    ASSERT_TRUE(cut);
    std::vector<double> sides;
    for (QRVCell* edge : chamfer->GetAllCells(1))
      if (edge != cut) sides.push_back(static_cast<QRVEdge*>(edge)->GetLength());
    std::sort(sides.begin(), sides.end());
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NEAR(sides[0], d1, 1e-6);
    EXPECT_NEAR(sides[1], d2, 1e-6);
    EXPECT_LT(OffTheSurface(*skin, cut->GetOwnPoint()), 1e-6);
    // Any stretch of a shortest path is the shortest path between its ends: here its middle half.
    QRVCrvParam low, high;
    cut->GetParamRange(low, high);
    const QRVCurve* curve = cut->GetEdgeCurve()->GetCurve();
    const QRVCrvLimits middleHalf(0.75 * double(low) + 0.25 * double(high),
                                  0.25 * double(low) + 0.75 * double(high));
    EXPECT_NEAR(curve->GetLength(middleHalf),
                GeodesicLength(curve->Eval(QRVCrvParam(middleHalf.GetLow())),
                               curve->Eval(QRVCrvParam(middleHalf.GetHigh())), skin),
                Tight);
  }
}
