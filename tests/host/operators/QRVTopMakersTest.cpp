/*
 * Checks the operators that make vertices, lines, wires, skins and splines, and the curve tools
 * beside them. Most tests make one body, take its wire or face, and compare points, lengths and
 * signs with values worked out by hand. They also follow the journal, where a new cell must name
 * the points, curves, surfaces or vertices it was created from. Some makers return their body at
 * once, whereas the others hand back an operator that has to be run first.
 */
#include <cmath>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVPoint.h"
#include "QRVTopSplines.h"

using Makers = OperatorTest;

namespace {
// An EXPECT is used because the fatal ASSERT macros need a function returning void. A wrong count
// is therefore recorded, and the function still goes on to read domain 1.
QRVWire* OnlyWire(QRVBody* body) {
  EXPECT_EQ(body->GetDomainCount(), 1);
  return static_cast<QRVWire*>(body->GetDomain(1));
}
// Holds when the cell has exactly one order, a creation, whose parents equal the given list. The
// size is tested first, so an empty list of orders gives false and orders[0] is not read.
bool CreatedFrom(const std::vector<QRVKBWJournalItem*>& orders, std::initializer_list<QRVGeometry*> parents) {
  return orders.size() == 1 && orders[0]->GetType() == QRVKBWJournal::Creation &&
         orders[0]->GetFirstObjs() == QRVListPtrQRVGeometry(parents);
}
}  // namespace

TEST_F(Makers, AVertexIsALoneDomainCreatedFromItsPoint) {
  QRVCartesianPoint* point = factory->CreateCartesianPoint({1, 2, 3});
  QRVBody* body = Run(QRVCreateTopVertex(factory.Get(), &data, point));
  ASSERT_EQ(body->GetDomainCount(), 1);
  EXPECT_EQ(body->GetDomain(1)->GetDimension(), 0);
  auto* vertex = static_cast<QRVVertex*>(body->GetAllCells(0)[1]);
  EXPECT_EQ(vertex->GetMathPoint(), QRVMathPoint(1, 2, 3));
  EXPECT_TRUE(CreatedFrom(OrdersOf(vertex), {point}));
  // The result is already frozen when the operator hands it over.
  EXPECT_TRUE(body->IsFrozen());
}

TEST_F(Makers, ALineRunsFromTheFirstPointAndIsCreatedFromBothVertices) {
  QRVBody* a = Point({0, 20, 0});
  QRVBody* b = Point({100, 20, 0});
  // This maker returns the finished body itself, so there is no operator to run or delete.
  QRVBody* line = QRVCreateTopLineFromPoints(factory.Get(), &data, a, b);
  QRVWire* wire = OnlyWire(line);
  ASSERT_EQ(wire->GetCellCount(), 1);
  QRVVertex *start, *end;
  wire->GetExtremities(start, end);
  EXPECT_EQ(start->GetMathPoint(), QRVMathPoint(0, 20, 0));
  EXPECT_EQ(end->GetMathPoint(), QRVMathPoint(100, 20, 0));
  EXPECT_DOUBLE_EQ(wire->GetEdge(1)->GetLength(), 100);
  EXPECT_TRUE(CreatedFrom(OrdersOf(wire->GetEdge(1)), {a->GetAllCells(0)[1], b->GetAllCells(0)[1]}));
  // The end of the line is a new vertex with its own order, made from the vertex of the input body
  // and not that vertex itself.
  EXPECT_TRUE(CreatedFrom(OrdersOf(start), {a->GetAllCells(0)[1]}));
  EXPECT_EQ(Unreported(line, {a, b}), 0);

  // The vector gives the direction alone: its norm of 2 does not stretch the length, so the line
  // ends at z = 5, not 10.
  QRVBody* along = QRVCreateTopLineFromDirection(factory.Get(), &quiet, a, {0, 0, 2}, 5);
  // Vertices of a wire count from 0, so vertex 1 is the end of its first edge.
  EXPECT_EQ(OnlyWire(along)->GetVertex(1)->GetMathPoint(), QRVMathPoint(0, 20, 5));
}

TEST_F(Makers, DegenerateLinesAreErrors) {
  QRVBody* a = Point({0, 20, 0});
  // A distance of 0.0001 is too short to make a line, although the two points are not equal.
  EXPECT_THROW(QRVCreateTopLineFromPoints(factory.Get(), &data, a, Point({0, 20, 0.0001})), QRVException);
  // A zero vector has no direction, whatever the length asked for.
  EXPECT_THROW(QRVCreateTopLineFromDirection(factory.Get(), &data, a, {0, 0, 0}, 5), QRVException);
  EXPECT_THROW(QRVCreateTopLineFromPoints(factory.Get(), &data, nullptr, a), QRVException);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

TEST_F(Makers, TheBasicFactoryJoinsTwoExistingVertices) {
  QRVVertex* a = static_cast<QRVVertex*>(Point({0, 0, 0})->GetAllCells(0)[1]);
  QRVVertex* b = static_cast<QRVVertex*>(Point({3, 4, 0})->GetAllCells(0)[1]);
  QRVBody* line = QRVIBasicBodyFactory(factory.Get(), &data).CreateLine(a, b);
  QRVEdge* edge = OnlyWire(line)->GetEdge(1);
  // Here the edge is bounded by the given vertices themselves, hence the comparison of pointers;
  // the line made from two bodies gets new vertices instead.
  EXPECT_EQ(edge->GetVertex(QRVEdge::Start), a);
  EXPECT_EQ(edge->GetVertex(QRVEdge::End), b);
  EXPECT_DOUBLE_EQ(edge->GetLength(), 5);
}

TEST_F(Makers, AWireFollowsItsCurvesWithTheirSignsAndClosesWhenItsEndsMeet) {
  // The second line is drawn from (10, 5, 0) down to (10, 0, 0), so it has to be taken backwards,
  // with sign -1, to follow on from the first. The third then returns to the origin and closes the
  // triangle.
  QRVCurve* curves[] = {factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0)),
                        factory->CreateLine(QRVMathPoint(10, 5, 0), QRVMathPoint(10, 0, 0)),
                        factory->CreateLine(QRVMathPoint(10, 5, 0), QRVMathPoint(0, 0, 0))};
  const short signs[] = {1, -1, 1};
  QRVBody* body = Run(QRVCreateTopWire(factory.Get(), &data, 3, curves, nullptr, signs));
  QRVWire* wire = OnlyWire(body);
  ASSERT_EQ(wire->GetCellCount(), 3);
  EXPECT_TRUE(wire->IsClosed());
  // Neighbours share their vertices and the last edge ends on the first vertex, so three edges
  // need just three.
  EXPECT_EQ(body->GetCellCount(0), 3);
  short sign;
  QRVEdge* second = wire->GetEdge(2, &sign);
  // The reversal belongs to the wire: the edge keeps the sense of its curve, with sign 1, and the
  // wire records that it passes along it backwards.
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(second->GetSign(), 1);
  EXPECT_EQ(second->GetEdgeCurve()->GetCurve(), curves[1]);
  EXPECT_TRUE(CreatedFrom(OrdersOf(second), {curves[1]}));

  // Open: the wire's ends are created from the end curves.
  QRVBody* open = Run(QRVCreateTopWire(factory.Get(), &data, 2, curves, nullptr, signs));
  QRVVertex *start, *end;
  OnlyWire(open)->GetExtremities(start, end);
  // Taken backwards, the second line finishes at its own first point.
  EXPECT_EQ(end->GetMathPoint(), QRVMathPoint(10, 5, 0));
  EXPECT_TRUE(CreatedFrom(OrdersOf(end), {curves[1]}));
  EXPECT_EQ(Unreported(open, {}), 0);
  EXPECT_EQ(Unreported(body, {}), 0);
}

TEST_F(Makers, AFullCircleGivesTwoHalvesOnOneCurve) {
  QRVCircle* circle = factory->CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 1)), 5);
  QRVCurve* curves[] = {circle};
  QRVBody* body = Run(QRVCreateTopWire(factory.Get(), &data, 1, curves));
  QRVWire* wire = OnlyWire(body);
  // An edge round the whole circle would start and end on one vertex, so the circle is cut into
  // two halves with two vertices. Both halves stay on one curve object and measure 5 pi each.
  ASSERT_EQ(wire->GetCellCount(), 2);
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_EQ(body->GetCellCount(0), 2);
  EXPECT_EQ(wire->GetEdge(1)->GetEdgeCurve()->GetCurve(), wire->GetEdge(2)->GetEdgeCurve()->GetCurve());
  EXPECT_NEAR(wire->GetEdge(1)->GetLength(), 5 * QRVPI, 1e-9);
  QRVVertex *start, *end;
  wire->GetExtremities(start, end);
  // A closed wire has no ends, so its extremities come back null and must be tested before use.
  EXPECT_EQ(start, nullptr);
}

TEST_F(Makers, AnEdgeRunsByRisingParameterWhateverTheOrderOfItsLimits) {
  QRVLine* line = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  // The limits are given from 8 down to 2, yet the edge must start at x = 2 and end at x = 8:
  // limits choose a piece of the curve and cannot reverse it.
  const QRVCrvLimits reversed(8, 2);
  QRVBody* body = Run(QRVCreateEdgeOperator(factory.Get(), &data, line, &reversed));
  QRVEdge* edge = OnlyWire(body)->GetEdge(1);
  EXPECT_EQ(edge->GetPointAt(QRVEdge::Start), QRVMathPoint(2, 0, 0));
  EXPECT_EQ(edge->GetPointAt(QRVEdge::End), QRVMathPoint(8, 0, 0));
}

TEST_F(Makers, WiresOfDisconnectedOrEmptyCurvesAreErrors) {
  QRVCurve* curves[] = {factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0)),
                        factory->CreateLine(QRVMathPoint(10, 1, 0), QRVMathPoint(20, 0, 0))};
  std::unique_ptr<QRVWireOperator> apart(QRVCreateTopWire(factory.Get(), &data, 2, curves));
  EXPECT_THROW(apart->Run(), QRVException);
  // Creating the operator with no curves and a null array is allowed; the error comes when it
  // runs.
  std::unique_ptr<QRVWireOperator> none(QRVCreateTopWire(factory.Get(), &data, 0, nullptr));
  EXPECT_THROW(none->Run(), QRVException);
  // Limits with equal ends leave a piece of no length.
  const QRVCrvLimits point(3, 3);
  std::unique_ptr<QRVEdgeOperator> empty(QRVCreateEdgeOperator(factory.Get(), &data, curves[0], &point));
  EXPECT_THROW(empty->Run(), QRVException);
}

TEST_F(Makers, APolylineClosesOnItsFirstPoint) {
  QRVBody* body = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}});
  QRVWire* wire = OnlyWire(body);
  EXPECT_EQ(wire->GetCellCount(), 4);
  EXPECT_TRUE(wire->IsClosed());
  // Five points give four vertices, because the last point falls on the first and takes its
  // vertex.
  EXPECT_EQ(body->GetCellCount(0), 4);
}

TEST_F(Makers, TheSheetIsOneFaceOnItsPlaneWithTheNormalOfThePlane) {
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  // The limits read as u from 0 to 100, then v from 0 to 60, which gives the area of 6000.
  QRVBody* sheet = Skin(plane, {0, 100, 0, 60}, &data);
  ASSERT_EQ(sheet->GetCellCount(2), 1);
  EXPECT_EQ(sheet->GetCellCount(1), 4);
  EXPECT_EQ(sheet->GetCellCount(0), 4);
  auto* face = static_cast<QRVFace*>(sheet->GetAllCells(2)[1]);
  short sign;
  EXPECT_EQ(face->GetSurface(&sign), plane);
  EXPECT_EQ(sign, 1);
  EXPECT_NEAR(OrientedNormal(*face, *sheet).GetZ(), 1, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*sheet), 6000, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*sheet));
  EXPECT_TRUE(CreatedFrom(OrdersOf(face), {plane}));
  // No edges were given, so the plane is the parent of the border edges as well as of the face.
  for (QRVCell* edge : sheet->GetAllCells(1)) EXPECT_TRUE(CreatedFrom(OrdersOf(edge), {plane}));
  EXPECT_EQ(Unreported(sheet, {}), 0);
  // The edge from (0, 0, 0) to (100, 0, 0) has the face on its left.
  for (QRVCell* cell : sheet->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    // The bottom edge is recognised by its own point, which lies at mid-length, since its place in
    // the cell list is not assumed.
    if (edge->GetOwnPoint().DistanceTo({50, 0, 0}) > 1e-9) continue;
    short inLoop;
    face->GetLoop(1)->Locate(edge, &inLoop);
    // The sign in the loop times the edge's run along x must be positive, so the loop passes along
    // the bottom towards +X. An edge drawn from 100 to 0 would need sign -1: -1 x -100 is above 0.
    // With the normal along +Z, the left is then +Y, where the face lies.
    EXPECT_EQ(inLoop * (edge->GetPointAt(QRVEdge::End).GetX() - edge->GetPointAt(QRVEdge::Start).GetX()) > 0,
              true);
  }
}

TEST_F(Makers, AFullCylinderGivesTwoHalfFacesOnSurfacesOfTheirOwn) {
  QRVCylinder* cylinder = factory->CreateCylinder(QRVMathAxis(), 5, 0, 10);
  QRVBody* skin = Skin(cylinder, {0, 2 * QRVPI, 0, 10});
  // A full turn is split into two faces. The six edges are two arcs at the bottom, two at the top
  // and the two straight lines where the halves meet; the four vertices are the ends of those
  // lines.
  ASSERT_EQ(skin->GetCellCount(2), 2);
  EXPECT_EQ(skin->GetCellCount(1), 6);
  EXPECT_EQ(skin->GetCellCount(0), 4);
  auto* second = static_cast<QRVFace*>(skin->GetAllCells(2)[2]);
  // The second half does not reuse the given cylinder but has a surface of its own, whose u range
  // is just half a turn wide.
  EXPECT_NE(second->GetSurface(), cylinder);
  EXPECT_NEAR(second->GetSurface()->GetLimits().GetHigh().GetParamU() -
                  second->GetSurface()->GetLimits().GetLow().GetParamU(),
              QRVPI, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*skin), 2 * QRVPI * 5 * 10, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

TEST_F(Makers, AConeUpToItsApexHasNoEdgeThere) {
  // Radius 5 at v = 0 and an angle of pi/4 from the base: the apex is at slant 5 sqrt 2 inwards.
  const double apex = -5 * std::sqrt(2.0);
  QRVCone* cone = factory->CreateCone(QRVMathAxis(), 5, QRVPI / 4, 0, QRVPI, apex, 0);
  QRVBody* skin = Skin(cone, {0, QRVPI, apex, 0});
  ASSERT_EQ(skin->GetCellCount(2), 1);
  // A patch has four sides, but the one at v = apex shrinks to a point, where the radius is 5 - 5
  // sqrt 2 x cos(pi/4) = 0. What remains is the base arc and two straight sides that meet in a
  // single vertex at the apex.
  EXPECT_EQ(skin->GetCellCount(1), 3);
  EXPECT_EQ(skin->GetCellCount(0), 3);
}

TEST_F(Makers, TheOldSkinCoversTheProjectionOfTheBoxWithAMargin) {
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  // Projected along Z, the box covers x from -1 to 3 and y from -2 to 4; its height plays no part.
  // The margin is about 0.0721, so the skin measures about 4.144 x 6.144.
  QRVBody* skin = Run(QRVCreateTopOldSkin(factory.Get(), &data, plane, QRVMathBox({-1, -2, -5}, {3, 4, 5})));
  // One hundredth of the diagonal of the projected 4 x 6 rectangle on each side.
  const double margin = 0.01 * std::hypot(4, 6);
  EXPECT_NEAR(QRVBodyArea(*skin), (4 + 2 * margin) * (6 + 2 * margin), 1e-9);
  std::unique_ptr<QRVFaceOperator> none(QRVCreateTopSkin(factory.Get(), &data, nullptr));
  EXPECT_THROW(none->Run(), QRVException);
}

TEST_F(Makers, ASplineMeetsItsEndTangentsAndCurvatures) {
  QRVBody* ends[] = {Point({0, 0, 0}), Point({10, 0, 0})};
  // The second tangent points down and onwards, since tangents follow the run of the curve from
  // the first point to the last.
  const QRVMathVector tangents[] = {{1, 1, 0}, {1, -1, 0}};
  const QRVMathVector curvatures[] = {{0, -0.1, 0}, {0, -0.1, 0}};
  // Both types must meet the tangents; only type 2 goes on to the curvature check below.
  for (const int type : {0, 2}) {
    const int types[] = {type, type};
    QRVBody* body =
        Run(QRVCreateTopStableSplineOperator(factory.Get(), &data, 2, ends, tangents, curvatures, types));
    QRVEdge* edge = OnlyWire(body)->GetEdge(1);
    QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
    EXPECT_EQ(edge->GetPointAt(QRVEdge::Start), QRVMathPoint(0, 0, 0));
    EXPECT_NEAR(edge->GetPointAt(QRVEdge::End).DistanceTo({10, 0, 0}), 0, 1e-12);
    // The product of two unit directions is the cosine of the angle between them, so 1 means the
    // same sense as well as the same line. The length of the derivative is left free.
    EXPECT_NEAR(QRVMathDirection(curve.EvalFirstDeriv(0)) * QRVMathDirection(1, 1, 0), 1, 1e-12);
    EXPECT_NEAR(QRVMathDirection(curve.EvalFirstDeriv(1)) * QRVMathDirection(1, -1, 0), 1, 1e-12);
    EXPECT_TRUE(CreatedFrom(OrdersOf(edge), {ends[0]->GetAllCells(0)[1], ends[1]->GetAllCells(0)[1]}));
    if (type != 2) continue;
    // Curvature vector (r'' - (r'' . t) t) / |r'|^2.
    const QRVMathVector d1 = curve.EvalFirstDeriv(0), d2 = curve.EvalSecondDeriv(0);
    const QRVMathVector k = (d2 - (d2 * d1 / d1.SquareNorm()) * d1) / d1.SquareNorm();
    // The curvature asked for, (0, -0.1, 0), is not square to the tangent (1, 1, 0). Its part
    // along the tangent is (-0.05, -0.05, 0), and taking that away leaves (0.05, -0.05, 0), the
    // part a curve can have there.
    EXPECT_NEAR((k - QRVMathVector(0.05, -0.05, 0)).Norm(), 0, 1e-12);
  }
}

TEST_F(Makers, ASplineOnASupportLiesOnIt) {
  QRVBody* tube = Skin(factory->CreateCylinder(QRVMathAxis(), 10, 0, 20, 0, QRVPI), {0, QRVPI, 0, 20});
  // Both points lie on the cylinder of radius 10, half a turn apart, and the tangents touch it, so
  // a curve on the surface can meet them.
  QRVBody* ends[] = {Point({10, 0, 2}), Point({-10, 0, 18})};
  const QRVMathVector tangents[] = {{0, 1, 0}, {0, -1, 0}};
  std::unique_ptr<QRVStableSplineOperator> spline(
      QRVCreateTopStableSplineOperator(factory.Get(), &data, 2, ends, tangents, nullptr, nullptr));
  // The support has to be set before Run, which computes the curve.
  spline->SetSupport(tube);
  ASSERT_EQ(spline->Run(), 0);
  QRVEdge* edge = OnlyWire(spline->GetResult())->GetEdge(1);
  // The step of 0.125 is exact in binary, so t reaches 1 without rounding and both ends are among
  // the nine points tested.
  for (double t = 0; t <= 1; t += 0.125) {
    const QRVMathPoint p = edge->GetEdgeCurve()->Eval(t);
    EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 10, 1e-5);
  }
  // Beyond lying close to the tube, the edge must be linked to it by one carrier.
  EXPECT_EQ(edge->GetCarriers(tube).Size(), 1);
}

// Through points of a quarter of a helix: the curve starts and ends at the end points, passes through each
// one, and between them stays on the helix far within the resolution.
TEST_F(Makers, ACurveThroughPointsPassesThroughEachAndFollowsThemBetween) {
  const auto helix = [](double a) { return QRVMathPoint(10 * std::cos(a), 10 * std::sin(a), 2 * a); };
  std::vector<QRVMathPoint> points;
  // Sixteen steps give seventeen points, both ends of the quarter turn included.
  for (int k = 0; k <= 16; ++k) points.push_back(helix(QRVPI / 2 * k / 16));
  QRVCurve* curve = QRVCreateCurveThroughPoints(*factory, points);
  ASSERT_NE(curve, nullptr);
  const QRVCrvLimits limits = curve->GetLimits();
  EXPECT_LT(curve->Eval(limits.GetLow()).DistanceTo(points.front()), 1e-9);
  EXPECT_LT(curve->Eval(limits.GetHigh()).DistanceTo(points.back()), 1e-9);
  for (const QRVMathPoint& point : points)
    EXPECT_LT(curve->Eval(curve->GetParam(point)).DistanceTo(point), 1e-7);
  for (int k = 0; k < 16; ++k) {
    // These parameters belong to points halfway between the given ones, where nothing forces the
    // curve onto the helix; hence the looser tolerance.
    const QRVMathPoint between = curve->Eval(curve->GetParam(helix(QRVPI / 2 * (k + 0.5) / 16)));
    EXPECT_LT(between.DistanceTo(helix(QRVPI / 2 * (k + 0.5) / 16)), 1e-4);
  }
  // Too few points, or the same point twice in a row, give a null curve and not an exception, so
  // callers have to test the result.
  EXPECT_EQ(QRVCreateCurveThroughPoints(*factory, {points[0]}), nullptr);
  EXPECT_EQ(QRVCreateCurveThroughPoints(*factory, {points[0], points[0], points[1]}), nullptr);
}

TEST_F(Makers, ChainedCurvesMapEachParameterToTheChains) {
  QRVLine* line = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  // The arc runs from (10, 0, 0), where the line ends, to (15, 5, 0), and leaves in the line's
  // direction.
  QRVCircle* arc =
      factory->CreateCircle(QRVMathPlane(QRVMathPoint(10, 5, 0), QRVMathVector(0, 0, 1)), 5, -QRVPIBY2, 0);
  std::unique_ptr<QRVCompositeCurve> chain(CreateCompositeCurve(factory.Get(), {line, arc}));
  QRVCurve* curve = chain->GetCurve();
  ASSERT_TRUE(curve);
  // Each pair is the place of a curve in the chain, counted from 0, and a parameter on that curve.
  // The mapped parameter must give the same point on the joined curve: (4, 0, 0) for the first
  // pair.
  for (const auto& [index, t] : {std::pair{0, 4.0}, std::pair{1, -QRVPI / 4}, std::pair{1, 0.0}}) {
    const QRVCrvParam s = QRVPGMCreatePreciseCompositeCurveMapping(chain.get(), index, t);
    // The cast gives both branches a common type, as a circle pointer and a line pointer have none
    // by themselves.
    EXPECT_NEAR(curve->Eval(s).DistanceTo((index ? static_cast<QRVCurve*>(arc) : line)->Eval(t)), 0, 1e-7);
  }
  std::unique_ptr<QRVCompositeCurve> apart(CreateCompositeCurve(
      factory.Get(), {line, factory->CreateLine(QRVMathPoint(20, 0, 0), QRVMathPoint(30, 0, 0))}));
  // A gap of 10 between the lines passes at creation and raises the error when the curve is asked
  // for.
  EXPECT_THROW(apart->GetCurve(), QRVException);
}

TEST_F(Makers, ApproximationsAndNurbsForms) {
  QRVCircle* circle = factory->CreateCircle(QRVMathPlane(), 5);
  std::unique_ptr<QRVFrFApproxCurve> approximation(
      QRVCreateFrFApproxCurve(factory.Get(), circle, {0, QRVPI}, 1e-6));
  ASSERT_EQ(approximation->Run(), 0);
  EXPECT_LE(approximation->GetMaxError(), 1e-6);
  EXPECT_TRUE(approximation->GetCurve()->IsATypeOf(QRVTypeCode::SplineCurve));
  const QRVFrFNurbsMultiForm form(circle);
  // A circle has no exact polynomial form, so its exact form needs weights, one for each pole.
  EXPECT_TRUE(form.IsRational());
  EXPECT_EQ(form.GetPoles().size(), form.GetWeights().size());
  EXPECT_EQ(form.GetKnots().size(), form.GetMultiplicities().size());
}
