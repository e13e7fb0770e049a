// The three motions of an analytic map behind a fixed wall that has moved (a placement that is not the
// identity), where a wrong choice among them shows; and the cylindrical frame turned to an angle.
#include <cmath>

#include "MapFixtures.h"
#include "QRVDomain.h"
#include "QRVMapManager.h"
#include "QRVMapTopTools.h"

namespace {
// A turn about a tilted axis and a shift: the fixed wall's flat place after an earlier bend.
const QRVMathTransformation kMoved =
    QRVMathTransformation(QRVMathVector(40, -7, 2)) *
    QRVMathTransformation(0.7, QRVMathLine(QRVMathO, QRVMathVector(1, 1, 3)));

bool Same(const QRVMathTransformation& a, const QRVMathTransformation& b) {
  for (const QRVMathPoint& probe :
       {QRVMathPoint(0, 0, 0), QRVMathPoint(1, 0, 0), QRVMathPoint(0, 1, 0), QRVMathPoint(0, 0, 1)})
    if ((a * probe).DistanceTo(b * probe) > 1e-9) return false;
  return true;
}

// Vertices as loose domains of one body.
QRVBody* Points(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points) {
  QRVBody* body = factory.CreateBody();
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = body->CreateDomain(0);
    lone->AddCell(*body->CreateVertex(point));
    body->AddDomain(*lone);
  }
  return body;
}
}  // namespace

// On the fixed line of the bend the run moves by P, on the far line by E = P B; B itself stays what it is
// without a placement, the rigid map's B is the identity and its E is P. Each of the three differs from the
// others.
TEST_F(MapTest, MotionsAreToldApartBehindAMovedWall) {
  const QRVIMapAnalytic_var reference = SampleBend();
  const QRVMathTransformation unbend = reference->GetUnbendMotion();
  const struct {
    QRVIMapAnalytic_var map;
    QRVMathTransformation b;
    QRVMathPoint fixed, far;
  } cases[] = {{SampleBend(), unbend, {2, 0, 1}, {0, -2, 4}},
               {Conic(QRVMathOIJK, QRVPIBY2, QRVPI / 6),
                Conic(QRVMathOIJK, QRVPIBY2, QRVPI / 6)->GetUnbendMotion(),
                {5, 0, 10 * std::cos(QRVPI / 6)},
                {0, 5, 10 * std::cos(QRVPI / 6)}},
               {Rigid(), {}, {2.5, 3, 1}, {-10, -2.5, 4}}};
  for (const auto& [map, b, fixed, far] : cases) {
    map->SetPlacement(kMoved);
    const char* name = map->GetMapTypeName();
    EXPECT_TRUE(Same(map->GetPlacement(), kMoved)) << name;
    EXPECT_TRUE(Same(map->GetUnbendMotion(), b)) << name;
    EXPECT_TRUE(Same(map->GetExitMotion(), kMoved * b)) << name;
    if (!map->IsKindOf(QRVMapRigidType)) {
      EXPECT_FALSE(Same(map->GetExitMotion(), map->GetPlacement())) << name;
      EXPECT_FALSE(Same(map->GetExitMotion(), map->GetUnbendMotion())) << name;
    }
    QRVTopData topData;
    map->SetInputBody(Points(factory, {fixed, far}));
    ASSERT_EQ(map->Run(&topData, FoldToUnfold, 10), S_OK) << name;
    const QRVList<QRVCell*> images = map->GetImage()->GetAllCells(0);
    ASSERT_EQ(images.Size(), 2) << name;
    ExpectPoint(images[1]->GetOwnPoint(), kMoved * fixed, 1e-9);
    ExpectPoint(images[2]->GetOwnPoint(), kMoved * b * far, 1e-9);
  }
}

// The induced motion is P on the fixed tangent line and E on the far one; the smart move of a wall behind
// the bend goes by E, and a clone with 0x218 takes X P as its placement and keeps B.
TEST_F(MapTest, CallersOfEachMotionGetItBehindAMovedWall) {
  const auto bend = SampleBend();
  bend->SetPlacement(kMoved);
  const QRVMathTransformation b = bend->GetUnbendMotion(), e = bend->GetExitMotion();
  QRVMapTopTools tools(&factory, static_cast<QRVSoftwareConfiguration*>(nullptr));
  Sketch sketch(factory);
  QRVEdge* fixedLine = sketch.Line(sketch.Vertex({2, 0, 0}), sketch.Vertex({2, 0, 5}));
  QRVEdge* farLine = sketch.Line(sketch.Vertex({0, -2, 0}), sketch.Vertex({0, -2, 5}));
  QRVMathTransformation induced;
  ASSERT_EQ(tools.GetInducedMathTransformation(bend, fixedLine, nullptr, FoldToUnfold, induced), S_OK);
  EXPECT_TRUE(Same(induced, kMoved));
  ASSERT_EQ(tools.GetInducedMathTransformation(bend, farLine, nullptr, FoldToUnfold, induced), S_OK);
  EXPECT_TRUE(Same(induced, e));

  Sketch wallSketch(factory);
  QRVFace* wall = Rectangle(wallSketch, {0, -2, 0}, -QRVMathI, QRVMathK, 5, 5);
  wallSketch.Shell({wall});
  Rigid()->Attach(wall);
  QRVBody* moved = tools.SmartTransformation(bend, wallSketch.body, nullptr, FoldToUnfold);
  ASSERT_TRUE(moved);
  const QRVList<QRVCell*> before = wallSketch.body->GetAllCells(0), after = moved->GetAllCells(0);
  ASSERT_EQ(before.Size(), after.Size());
  for (int i = 1; i <= before.Size(); ++i)
    ExpectPoint(after[i]->GetOwnPoint(), e * before[i]->GetOwnPoint(), 1e-9);

  const QRVMathTransformation x(QRVMathVector(0, 9, -3));
  QRVMapManager manager(&factory, nullptr);
  manager.SetOptions(0x218);
  const QRVIMapAnalytic_var clone = manager.CreateClone(bend, x);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(Same(clone->GetPlacement(), x * kMoved));
  EXPECT_TRUE(Same(clone->GetUnbendMotion(), b));
  EXPECT_TRUE(Same(clone->GetExitMotion(), x * e));
}

// The frame turned to phi keeps O and Z, and its first direction points from the axis to where the bend
// rolls the flat line at the length phi L / theta: the fixed tangent line at 0, the far one at theta.
TEST_F(MapTest, TurnedFrameLeadsToTheBendLineAtItsAngle) {
  const QRVMathAxis skew({1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  const QRVMathAxis mirrored(QRVMathO, QRVMathI, QRVMathJ, -QRVMathK);
  for (const QRVMathAxis& frame : {QRVMathOIJK, skew, mirrored}) {
    const auto bend = Cylindric(frame, QRVPIBY2, kSampleLength);
    bend->SetPlacement(kMoved);
    for (const double phi : {0.0, 0.4, QRVPIBY2}) {
      const QRVMathAxis turned = bend->GetTurnedFrame(phi);
      ExpectPoint(turned.GetOrigin(), frame.GetOrigin(), 1e-12);
      EXPECT_NEAR(turned.GetFirstDirection() * turned.GetSecondDirection(), 0, 1e-12);
      const QRVMathVector x = frame.GetFirstDirection(), y = frame.GetSecondDirection();
      ExpectPoint(QRVMathO + QRVMathVector(turned.GetFirstDirection()),
                  QRVMathO + (std::cos(phi) * x - std::sin(phi) * y), 1e-12);
      const double s = phi * kSampleLength / QRVPIBY2;
      const QRVMathPoint flat = kMoved * (frame.GetOrigin() + 3 * x - s * y);
      ExpectPoint(bend->TransformPoint(flat, UnfoldToFold),
                  frame.GetOrigin() + 3 * QRVMathVector(turned.GetFirstDirection()), 1e-9);
    }
    EXPECT_NEAR(
        std::abs(bend->GetTurnedFrame(1.1).GetThirdDirection() * bend->GetFrame().GetThirdDirection()), 1,
        1e-12);
  }
}

// What the unfold of a body across one bend gives its local maps: the bend's surfaces, each with the plane
// of the flat support, come back in order and change no image, also on a clone; the option set after the
// values changes nothing.
TEST_F(MapTest, BendSurfacesAndOptionChangeNoImage) {
  const auto cylindric = SampleBend();
  const auto conic = Conic(QRVMathOIJK, QRVPIBY2, QRVPI / 6);
  QRVSurface* inner = factory.CreateCylinder(QRVMathOIJK, 2, 0, 5, 0, QRVPIBY2);
  QRVSurface* outer = factory.CreateCylinder(QRVMathOIJK, 3, 0, 5, 0, QRVPIBY2);
  QRVPlane* support = PlaneOf(factory, {2, 0, 0}, QRVMathJ, QRVMathK);
  const QRVMathPoint probe(0.3, -2.4, 1.5);
  const std::vector<QRVIMapAnalytic_var> bends = {QRVIMapAnalytic_var(cylindric), QRVIMapAnalytic_var(conic)};
  const QRVMathPoint before[] = {cylindric->TransformPoint(probe, FoldToUnfold),
                                 conic->TransformPoint(probe, FoldToUnfold)};
  cylindric->AddSurface(inner, support);
  cylindric->AddSurface(outer, support);
  conic->AddSurface(inner, support);
  for (const QRVIMapAnalytic_var& bend : bends) bend->SetOption(1);
  ExpectPoint(cylindric->TransformPoint(probe, FoldToUnfold), before[0], 0);
  ExpectPoint(conic->TransformPoint(probe, FoldToUnfold), before[1], 0);

  const QRVIMapCylindric_var clone = maps->Clone(cylindric);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->IsEqual(cylindric));
  for (const QRVIMapCylindric_var& map : {cylindric, clone}) {
    ASSERT_EQ(map->GetSurfaceCount(), 2);
    QRVSurface* surface = nullptr;
    QRVPlane* plane = nullptr;
    ASSERT_EQ(map->GetSurface(2, surface, plane), S_OK);
    EXPECT_EQ(surface, outer);
    EXPECT_EQ(plane, support);
    EXPECT_EQ(map->GetSurface(0, surface, plane), E_INVALIDARG);
    EXPECT_EQ(map->GetSurface(3, surface, plane), E_INVALIDARG);
  }
  EXPECT_EQ(conic->GetSurfaceCount(), 1);
}

// The object associated with a support map is its graph: a local map given to it joins that graph. A map
// without a graph has none.
TEST_F(MapTest, LocalMapJoinsTheGraphOfItsSupportMap) {
  const auto support = Rigid();
  EXPECT_EQ(support->GetAssociatedMapObject(), nullptr);
  const QRVIMapGraph_var graph = maps->CreateGraph();
  ASSERT_EQ(graph->AddMap(support), S_OK);
  const auto local = SampleBend();
  {
    QRVIMapGraph* associated = support->GetAssociatedMapObject();
    ASSERT_EQ(associated, graph.Get());
    ASSERT_EQ(associated->AddMap(local), S_OK);
    associated->Release();
  }
  QRVIMapGraph* joined = local->GetGraph();
  EXPECT_EQ(joined, graph.Get());
  if (joined) joined->Release();
}
