/*
 * Runs the checking operators on small shapes whose answer is plain from their coordinates:
 * crossing wires and faces, continuity at junctions, gaps, coincident curves, the turn of a loop,
 * planar faces and canonic surfaces. The intersection tests share one scheme, in which a lambda
 * gathers the first domain of each given body into a fresh body, runs the checker on it and
 * returns the verdict. Cases come in near pairs, one just inside and one just outside the
 * condition, so that a checker that gives the same answer to everything fails. The return values
 * differ in meaning: Run and IsPlanar give 0 for success, while SearchCylinder and SearchCone give
 * 1 when they find something.
 */
#include <cmath>
#include <memory>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopAssemble.h"
#include "QRVTopCheckers.h"
#include "QRVTopSplines.h"
#include "SheetFixtures.h"

using Checkers = OperatorTest;

// Arcs of the circle of radius 5 about the origin, each its own wire, drawn from an angle through a turn
// counter-clockwise (clockwise when negative).
TEST_F(Checkers, ArcsOfOneCircleCrossWhereTheyOverlapButNotWhereTheyMeetEndToEnd) {
  constexpr double Quarter = 1.5707963267948966;
  const auto arc = [&](double from, double turn) {
    // A negative turn is drawn by flipping the normal and turning by the absolute value, so
    // arc(1.5 * Quarter, -Quarter) starts at 135 degrees and runs clockwise to 45.
    const QRVMathVector normal(0, 0, turn > 0 ? 1 : -1);
    return WireDrawing(*factory, At(5 * std::cos(from), 5 * std::sin(from)))
        .ArcAbout(At(0, 0), normal, std::abs(turn))
        .Body();
  };
  // Hides, within this test, the `quiet` that the other tests use; it has no journal either.
  QRVTopData quiet(nullptr, nullptr);
  const auto crosses = [&](std::vector<QRVBody*> wires) {
    QRVBody* body = factory->CreateBody();
    for (QRVBody* wire : wires) body->AddDomain(*wire->GetDomain(1));
    std::unique_ptr<QRVWireIntersectionChecker> check(
        QRVCreateWireIntersectionChecker(factory.Get(), &quiet, body));
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // stand in a lambda that returns a bool.
    EXPECT_EQ(check->Run(), 0);
    return check->GetLogicalResult();
  };
  struct Case {
    const char* what;
    std::vector<QRVBody*> wires;
    bool crossing;
  };
  // In degrees, the first overlapping pair covers 0 to 180 and 90 to 270, so 90 to 180 is common.
  // The pair 0 to 90 and 90 to 180 shares a single end point and must not count. The arc from -45
  // to 45 runs over angle 0, where a plain comparison of start and end angles would go wrong.
  const Case cases[] = {
      {"the two halves of one closed wire", {Circle(*factory, At(0, 0), {0, 0, 1}, 5, {1, 0, 0})}, false},
      {"two quarters apart", {arc(0, Quarter), arc(2 * Quarter, Quarter)}, false},
      {"two quarters apart across the start angle",
       {arc(-Quarter / 2, Quarter), arc(2 * Quarter, Quarter)},
       false},
      {"two halves overlapping by a quarter", {arc(0, 2 * Quarter), arc(Quarter, 2 * Quarter)}, true},
      {"a quarter ending where the next one starts", {arc(0, Quarter), arc(Quarter, Quarter)}, false},
      {"a clockwise quarter inside a half", {arc(0, 2 * Quarter), arc(1.5 * Quarter, -Quarter)}, true},
      {"a clockwise quarter apart from a quarter",
       {arc(0, Quarter), arc(3 * Quarter, -0.5 * Quarter)},
       false},
      {"an arc on a closed circle", {Circle(*factory, At(0, 0), {0, 0, 1}, 5, {1, 0, 0}), arc(3, 0.1)}, true},
      {"a quarter on a circle of another radius",
       {arc(0, Quarter), Circle(*factory, At(0, 0), {0, 0, 1}, 4, {1, 0, 0})},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(crosses(c.wires), c.crossing);
  }
}

TEST_F(Checkers, WiresCrossOrTouchButNotAtTheVertexOfConsecutiveEdges) {
  const auto crosses = [&](std::vector<QRVBody*> wires) {
    QRVBody* body = factory->CreateBody();
    for (QRVBody* wire : wires) body->AddDomain(*wire->GetDomain(1));
    std::unique_ptr<QRVWireIntersectionChecker> check(
        QRVCreateWireIntersectionChecker(factory.Get(), &quiet, body));
    EXPECT_EQ(check->Run(), 0);
    return check->GetLogicalResult();
  };
  EXPECT_FALSE(crosses({Polyline({At(0, 0), At(10, 0), At(10, 10), At(0, 10), At(0, 0)})}));
  // The last edge runs down x = 5 and meets the first one at (5, 0), so a single wire can cross
  // itself.
  EXPECT_TRUE(crosses({Polyline({At(0, 0), At(10, 0), At(5, 5), At(5, -5)})}));
  // The second wire merely starts on the middle of the first. Unlike arcs that meet end to end,
  // this touch counts as a crossing.
  EXPECT_TRUE(crosses({Polyline({At(0, 0), At(10, 0)}), Polyline({At(5, 0), At(5, 5)})}));
  // Both lie on y = 0 and share the stretch from x = 5 to 10, so there is no single crossing point
  // to find.
  EXPECT_TRUE(crosses({Polyline({At(0, 0), At(10, 0)}), Polyline({At(5, 0), At(20, 0)})}));
  EXPECT_FALSE(crosses({Polyline({At(0, 0), At(10, 0)}), Polyline({At(0, 1), At(10, 1)})}));

  // A pattern of 144 squares of side 2 at a pitch of 5, as the profiles of a pattern of holes, with one
  // more wire: far from all, across the pattern between two rows, through one square, along the whole
  // pattern onto the edge of a square, or a small one crossing the last square only.
  const auto pattern = [&](QRVBody* more) {
    std::vector<QRVBody*> wires;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        // Square i, j covers 5i to 5i + 2 by 5j to 5j + 2, so the gaps are 3 wide and the last
        // square covers 55 to 57 both ways.
        const double x = 5.0 * i, y = 5.0 * j;
        wires.push_back(Polyline({At(x, y), At(x + 2, y), At(x + 2, y + 2), At(x, y + 2), At(x, y)}));
      }
    if (more) wires.push_back(more);
    return crosses(wires);
  };
  EXPECT_FALSE(pattern(nullptr));
  EXPECT_FALSE(pattern(Polyline({At(100, 100), At(110, 100)})));
  // The row below ends at y = 22 and the next begins at 25. The line passes right through the
  // pattern's bounding box without meeting a square, so a test of the overall box would not be
  // enough.
  EXPECT_FALSE(pattern(Polyline({At(-10, 23.5), At(70, 23.5)})));
  // This time y = 26 lies inside the row from 25 to 27.
  EXPECT_TRUE(pattern(Polyline({At(-10, 26), At(70, 26)})));
  // Slightly flatter than the diagonal: it meets y = 0 at about x = 0.15 and so enters the very
  // first square.
  EXPECT_TRUE(pattern(Polyline({At(-10, -10), At(58, 57)})));
  // Runs along the lower sides, y = 55, of the top row and ends at a corner of the last square.
  EXPECT_TRUE(pattern(Polyline({At(-10, 55), At(57, 55)})));
  EXPECT_TRUE(pattern(Polyline({At(56, 54), At(56, 58)})));
  // Column 11 begins at x = 55 and column 10 ends at 52, so this line passes the last square at a
  // distance of 0.5.
  EXPECT_FALSE(pattern(Polyline({At(54.5, 54), At(54.5, 58)})));
}

TEST_F(Checkers, FacesThatCrossOrOverlapAreDiagnosedAndFacesThatTouchAreNot) {
  const auto diagnoses = [&](std::vector<QRVBody*> skins) {
    QRVBody* body = factory->CreateBody();
    for (QRVBody* skin : skins) body->AddDomain(*skin->GetDomain(1));
    std::unique_ptr<QRVShellIntersectionChecker> check(
        QRVCreateShellIntersectionChecker(factory.Get(), &quiet, body));
    EXPECT_EQ(check->Run(), 0);
    for (int k = 0; k < check->GetDiagnosisCount(); ++k) {
      // Diagnoses count from 0, unlike the cell lists.
      EXPECT_EQ(check->GetDiagnosis(k).kind, 4);
      EXPECT_EQ(check->GetDiagnosis(k).type, 7);
    }
    return check->GetDiagnosisCount();
  };
  EXPECT_EQ(diagnoses({Rectangle(0, 50, 0, 60), Rectangle(50, 100, 0, 60)}), 0);
  // The faces lie in one plane and overlap from x = 50 to 60, giving one diagnosis for the pair.
  EXPECT_EQ(diagnoses({Rectangle(0, 60, 0, 60), Rectangle(50, 100, 0, 60)}), 1);
  // The wall reaches from z = -5 to 5 and beyond the sheet at both ends, so it cuts through the
  // face. The standing wall below starts at z = 0 on the rectangle's side x = 50 and merely
  // touches it.
  QRVBody* wall = Prism(Polyline({At(50, -10), At(50, 70)}), {0, 0, 1}, -5, 5);
  EXPECT_EQ(diagnoses({Sheet(), wall}), 1);
  QRVBody* standing = Prism(Polyline({At(50, 0), At(50, 60)}), {0, 0, 1}, 0, 5);
  EXPECT_EQ(diagnoses({Rectangle(0, 50, 0, 60), standing}), 0);
  // Neighbouring faces of a solid meet along their common edges, which must not be reported.
  EXPECT_EQ(diagnoses({Plate()}), 0);
}

TEST_F(Checkers, ContinuityHasALevelPerJunctionAndMinusOneBeforeEachFurtherWire) {
  // The arc about (0, 5) starts at the origin in the direction of the x axis. Direction therefore
  // agrees at the junction but curvature jumps from 0 to 1/5, hence level 1 and no higher.
  QRVCurve* arcs[] = {factory->CreateLine(At(-10, 0), At(0, 0)),
                      factory->CreateCircle(QRVMathPlane(At(0, 5), QRVMathVector(0, 0, 1)), 5, -QRVPIBY2, 0)};
  QRVBody* tangent = Run(QRVCreateTopWire(factory.Get(), &quiet, 2, arcs));
  QRVBody* corner = Polyline({At(0, 0), At(10, 0), At(10, 10), At(0, 0)});
  QRVBody* body = factory->CreateBody();
  body->AddDomain(*tangent->GetDomain(1));
  body->AddDomain(*corner->GetDomain(1));
  std::unique_ptr<QRVTopWireContinuity> check(QRVCreateTopWireContinuity(factory.Get(), &quiet, body));
  ASSERT_EQ(check->Run(), 0);
  // One junction in the open wire, one separating entry of -1, and three in the closed triangle,
  // whose last edge also meets its first.
  ASSERT_EQ(check->GetJunctionCount(), 1 + 1 + 3);
  EXPECT_EQ(check->GetLevel(1), 1);
  EXPECT_EQ(check->GetLevel(2), -1);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(check->GetLevel(k), 0);
}

TEST_F(Checkers, ACleanBodyHasNoGap) {
  for (QRVBody* body : {Plate(), Sheet()}) {
    std::unique_ptr<QRVTopComputeGap> gap(QRVCreateComputeGap(factory.Get(), &quiet, body));
    ASSERT_EQ(gap->Run(), 0);
    EXPECT_LT(gap->GetGap(), 1e-9);
  }
}

TEST_F(Checkers, StretchesOfCurvesAreConfusedWhenTheyCoincide) {
  QRVLine* a = factory->CreateLine(At(0, 0), At(10, 0));
  QRVLine* b = factory->CreateLine(At(20, 0), At(-5, 0));
  const auto confused = [&](QRVCurve* c, const QRVCrvLimits& r, double tolerance) {
    std::unique_ptr<QRVConfusion> check(
        QRVCreateConfusion(factory.Get(), &quiet, a, {2, 8}, c, r, tolerance));
    check->Run();
    return check->IsConfused();
  };
  // `b` runs from x = 20 towards -5, so its stretch 12 to 18 covers x = 8 down to 2, the same
  // piece as 2 to 8 on `a`. Direction does not matter, but 12 to 20 reaches x = 0 and sticks out
  // by 2.
  EXPECT_TRUE(confused(b, {12, 18}, 1e-3));
  EXPECT_FALSE(confused(b, {12, 20}, 1e-3));
  // The lines are 0.01 apart, beyond the tolerance 1e-3 but within 0.1 on the next line.
  EXPECT_FALSE(confused(factory->CreateLine(At(0, 0.01), At(10, 0.01)), {2, 8}, 1e-3));
  EXPECT_TRUE(confused(factory->CreateLine(At(0, 0.01), At(10, 0.01)), {2, 8}, 0.1));
}

TEST_F(Checkers, ALoopOfPCurvesKnowsItsTurn) {
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  std::vector<QRVPCurve*> sides{factory->CreatePCurveLine(*plane, {0, 0}, {1, 0}),
                                factory->CreatePCurveLine(*plane, {1, 0}, {1, 1}),
                                factory->CreatePCurveLine(*plane, {1, 1}, {0, 0})};
  std::vector<double> starts, ends;
  for (QRVPCurve* side : sides) {
    starts.push_back(side->GetLimits().GetLow());
    ends.push_back(side->GetLimits().GetHigh());
  }
  std::unique_ptr<QRVOrientationLoop> forward(
      QRVCreateOrientationLoop(factory.Get(), &quiet, sides, starts, ends));
  forward->Run();
  // The corners (0, 0), (1, 0), (1, 1) follow each other counter-clockwise.
  EXPECT_EQ(forward->GetOrientation(), 1);
  // The three lists are turned round together so that one index still means one side. Swapping
  // starts and ends in the call then runs each side backwards; without that swap the sides would
  // no longer join end to end.
  std::reverse(sides.begin(), sides.end());
  std::reverse(starts.begin(), starts.end());
  std::reverse(ends.begin(), ends.end());
  std::unique_ptr<QRVOrientationLoop> backward(
      QRVCreateOrientationLoop(factory.Get(), &quiet, sides, ends, starts));
  backward->Run();
  EXPECT_EQ(backward->GetOrientation(), -1);
}

TEST_F(Checkers, APlanarFaceGivesItsOwnNormal) {
  QRVBody* plate = Plate();
  int planar = 0;
  for (QRVCell* cell : plate->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    std::unique_ptr<QRVFaceAnalyzer> analyzer(QRVCreateFaceAnalyzer(factory.Get(), &quiet, face));
    QRVMathPoint point;
    QRVMathDirection normal, direction;
    ASSERT_EQ(analyzer->IsPlanar(point, normal, direction), 0);
    // Compared with the face's own normal, without the sign that the face has in its shell.
    EXPECT_NEAR(normal * face->GetOwnNormal(face->GetOwnParam()), 1, 1e-12);
    EXPECT_NEAR(normal * direction, 0, 1e-12);
    ++planar;
  }
  EXPECT_EQ(planar, 6);
  QRVBody* tube = Skin(factory->CreateCylinder(QRVMathAxis(), 5, 0, 10), {0, QRVPI, 0, 10});
  QRVMathPoint point;
  QRVMathDirection normal, direction;
  // A curved face is answered with 1, not with an exception.
  EXPECT_EQ(
      QRVFaceAnalyzer(static_cast<QRVFace*>(tube->GetAllCells(2)[1])).IsPlanar(point, normal, direction), 1);
}

TEST_F(Checkers, CylindersAndConesAreRecognisedAsNewSurfaces) {
  // A half cylinder and a half cone of radius 5 about the line x = 1, y = 2 along z.
  const QRVMathAxis axis(QRVMathPoint(1, 2, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  // The ranges stand in a different order in the two calls: the cylinder takes its length 0 to 10
  // before the angles, the cone its angles first.
  QRVCylinder* cylinder = factory->CreateCylinder(axis, 5, 0, 10, 0, QRVPI);
  QRVCone* cone = factory->CreateCone(axis, 5, QRVPI / 3, 0, QRVPI, 0, 10);
  for (QRVSurface* surface : {static_cast<QRVSurface*>(cylinder), static_cast<QRVSurface*>(cone)}) {
    const bool isCone = surface == cone;
    std::unique_ptr<QRVSurfaceToCanonicOperator> tool(
        QRVCreateSurfaceToCanonic(factory.Get(), surface, 1e-6));
    ASSERT_EQ(isCone ? tool->SearchCone() : tool->SearchCylinder(), 1);
    QRVSurface* found = tool->GetSurface();
    ASSERT_TRUE(found);
    // The input is a canonic surface already, yet the tool must hand out another object that
    // coincides with it.
    EXPECT_NE(found, surface);
    EXPECT_TRUE(found->IsATypeOf(isCone ? QRVTypeCode::Cone : QRVTypeCode::Cylinder));
    EXPECT_TRUE(found->IsCoincident(*surface));
    if (isCone)
      EXPECT_NEAR(static_cast<QRVCone*>(found)->GetAngle(), QRVPI / 3, 1e-9);
    else
      EXPECT_NEAR(static_cast<QRVCylinder*>(found)->GetRadius(), 5, 1e-9);
    tool->SearchRuleDirection();
    // The straight lines of both surfaces run along the second parameter.
    EXPECT_EQ(tool->GetRuleDirection(), QRVSurfaceToCanonicOperator::AlongV);
  }
  // A spline half circle swept along z is a cylinder too.
  QRVCircle* circle = factory->CreateCircle(QRVMathPlane(QRVMathPoint(1, 2, 0), QRVMathVector(0, 0, 1)), 5);
  // The spline follows the circle to 1e-8, well within the 1e-6 allowed to the search, so the
  // sweep can still be recognised.
  std::unique_ptr<QRVFrFApproxCurve> spline(QRVCreateFrFApproxCurve(factory.Get(), circle, {0, QRVPI}, 1e-8));
  ASSERT_EQ(spline->Run(), 0);
  QRVSurface* swept = factory->CreateExtrusion(*spline->GetCurve(), {0, 0, 1}, 0, 10);
  std::unique_ptr<QRVSurfaceToCanonicOperator> sweep(QRVCreateSurfaceToCanonic(factory.Get(), swept, 1e-6));
  ASSERT_EQ(sweep->SearchCylinder(), 1);
  EXPECT_NEAR(static_cast<QRVCylinder*>(sweep->GetSurface())->GetRadius(), 5, 1e-6);
  // A cylinder must not pass for a cone. The found cylinder is read before this second search on
  // the same tool.
  EXPECT_EQ(sweep->SearchCone(), 0);
  std::unique_ptr<QRVSurfaceToCanonicOperator> plane(
      QRVCreateSurfaceToCanonic(factory.Get(), factory->CreatePlane(QRVMathPlane()), 1e-6));
  // The plane is created without limits, so the search is given a patch of 10 by 10 to work on.
  plane->SetLimits({0, 10, 0, 10});
  EXPECT_EQ(plane->SearchCylinder(), 0);
  EXPECT_EQ(plane->GetSurface(), nullptr);
  plane->SearchRuleDirection();
  // A plane is straight in both parameters, which needs an answer of its own.
  EXPECT_EQ(plane->GetRuleDirection(), QRVSurfaceToCanonicOperator::AlongBoth);
}
