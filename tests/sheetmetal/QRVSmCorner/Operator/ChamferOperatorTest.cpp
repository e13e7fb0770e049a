// Corner chamfers on real sheets: the cutting wire between the two chamfer distances at a convex corner,
// the chamfer face at a concave one, the second length from the angle, and the chamfer strip of an
// ordinary edge.
#include <cmath>
#include <memory>

#include "CornerSheets.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVMapFactory.h"
#include "QRVSmChamferOperator.h"
#include "QRVSmEdgeChamferOperator.h"
#include "QRVSmEdgeSetChamferOperator.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"

namespace {

// The type decides what the second number means: a length for TwoLengths, an angle in degrees for
// LengthAngle. The operator is given the address of the caller's list, so callers declare the list
// before the operator and keep both in one scope.
std::unique_ptr<QRVSmChamferOperator> ChamferOn(CornerSheet& sheet, QRVListPtrQRVEdge& edges, int type,
                                                double first, double second, bool reverse = false) {
  return std::make_unique<QRVSmChamferOperator>(sheet.factory, &sheet.topData, sheet.skin, &edges,
                                                sheet.solid, type, first, second, reverse);
}

// The cutting wire of one corner, as its two ends.
void CutOf(CornerSheet& sheet, double x, double y, int type, double first, double second, bool reverse,
           QRVMathPoint& start, QRVMathPoint& end) {
  QRVListPtrQRVEdge edges;
  edges.Append(sheet.EdgeAt(x, y));
  auto chamfer = ChamferOn(sheet, edges, type, first, second, reverse);
  // A failed ASSERT returns from this helper alone, and the two ends then keep what the caller put
  // in them.
  ASSERT_EQ(chamfer->Run(), 0);
  QRVBody* wire = chamfer->GetResult();
  // One wire of one edge holds as long as the cut stays on one flat face of the skin. A cut that
  // goes on into a bend has more edges and cannot be checked with this helper.
  ASSERT_EQ(wire->GetDomainCount(), 1);
  const QRVListPtrQRVEdge cut = EdgesOfBody(*wire);
  ASSERT_EQ(cut.Size(), 1);
  EXPECT_TRUE(cut[1]->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line));
  // Checked before the loop because a loop over no carriers would pass without testing anything.
  EXPECT_GT(cut[1]->GetAllCarriers().Size(), 0) << "laid on the skin";
  for (QRVCell* carrier : cut[1]->GetAllCarriers()) EXPECT_TRUE(carrier->BelongsTo(sheet.skin));
  EndsOfFirstWire(*wire, start, end);
}

}  // namespace

TEST(ConvexChamfer, TheCutJoinsTheTwoDistancesAndReverseExchangesThem) {
  auto plate = MakePlate();
  QRVMathPoint start, end;
  CutOf(*plate, 100, 0, QRVSmChamferOperator::TwoLengths, 10, 6, false, start, end);
  // Which boundary comes first is left open here, so both cuts are accepted: 10 along x = 100 with
  // 6 along y = 0, which ends at 100 - 6 = 94, or the other way round. The flag remembers which
  // one it was, because the reversed cut must be the opposite one.
  const bool alongY = SamePair(start, end, {94, 0, 0}, {100, 10, 0});
  EXPECT_TRUE(alongY || SamePair(start, end, {90, 0, 0}, {100, 6, 0}));
  QRVMathPoint reversedStart, reversedEnd;
  CutOf(*plate, 100, 0, QRVSmChamferOperator::TwoLengths, 10, 6, true, reversedStart, reversedEnd);
  EXPECT_TRUE(alongY ? SamePair(reversedStart, reversedEnd, {90, 0, 0}, {100, 6, 0})
                     : SamePair(reversedStart, reversedEnd, {94, 0, 0}, {100, 10, 0}))
      << "reverse gives the other cut";
}

TEST(ConvexChamfer, TheCutRunsCounterClockwiseAboutTheSkinNormalSeenFromTheCorner) {
  // The bottom skin's normal points into the material, +z: N . ((V - Q1) x (Q2 - Q1)) >= 0.
  auto plate = MakePlate();
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 60.0}, {0.0, 60.0}})
    for (const bool reverse : {false, true}) {
      QRVMathPoint q1, q2;
      CutOf(*plate, x, y, QRVSmChamferOperator::TwoLengths, 10, 6, reverse, q1, q2);
      const QRVMathPoint v(x, y, 0);
      // Here * is the dot product and ^ the cross product. At the corner (100, 0), a cut from (94,
      // 0) to (100, 10) gives (6, 0) x (6, 10) = 60, which is positive; with its ends exchanged it
      // would give -60. The value is strict, as zero would mean that the corner lies on the line
      // of the cut.
      EXPECT_GT(QRVMathVector(0, 0, 1) * ((v - q1) ^ (q2 - q1)), 0) << x << ", " << y << ", " << reverse;
    }
}

TEST(ConvexChamfer, TheSecondLengthFollowsFromTheAngle) {
  auto plate = MakePlate();
  struct Case {
    double angle, second;
  };
  // The plate's corner is a right angle, so the second length is 10 tan a: 10 at 45 degrees,
  // 5.773503 at 30 and 17.320508 at 60.
  for (const Case& c : {Case{45, 10}, Case{30, 5.773503}, Case{60, 17.320508}}) {
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(100, 0));
    auto chamfer = ChamferOn(*plate, edges, QRVSmChamferOperator::LengthAngle, 10, c.angle);
    ASSERT_EQ(chamfer->Run(), 0) << c.angle;
    // The computed length is asked for after Run. The distance between the wire's ends then checks
    // it independently, as the hypotenuse: at 30 degrees hypot(10, 5.773503) is about 11.547.
    EXPECT_NEAR(chamfer->GetSecondLength(), c.second, 1e-6) << c.angle;
    QRVMathPoint start, end;
    EndsOfFirstWire(*chamfer->GetResult(), start, end);
    EXPECT_NEAR(start.DistanceTo(end), std::hypot(10, c.second), 1e-6);
  }
}

TEST(ConvexChamfer, ReverseExchangesTheLengthWithTheOneComputedFromTheAngle) {
  // At (100, 0) the first boundary runs along x = 100, the second along y = 0.
  auto plate = MakePlate();
  QRVMathPoint start, end;
  // The given length of 10 goes on the first boundary and ends at (100, 10), the computed 5.773503
  // on the second.
  CutOf(*plate, 100, 0, QRVSmChamferOperator::LengthAngle, 10, 30, false, start, end);
  EXPECT_TRUE(SamePair(start, end, {100, 10, 0}, {100 - 5.773503, 0, 0}))
      << start.GetX() << " " << end.GetX();
  CutOf(*plate, 100, 0, QRVSmChamferOperator::LengthAngle, 10, 30, true, start, end);
  // The second length is still computed from 10 and 30 degrees, and the sides are exchanged
  // afterwards. The 10 now ends at 100 - 10 = 90 on y = 0 and the 5.773503 on x = 100.
  EXPECT_TRUE(SamePair(start, end, {100, 5.773503, 0}, {90, 0, 0})) << start.GetX() << " " << end.GetX();
}

TEST(ConvexChamfer, ADistanceLongerThanItsBoundaryEdgeGoesOnAlongTheEdgeThatContinuesIt) {
  auto plate = MakeSplitPlate();
  // A precondition of the test: without a division at x = 50 the 70 would fit on a single edge and
  // nothing would have to continue it.
  ASSERT_TRUE(plate->EdgeAt(50, 0)) << "the border along y = 0 is two edges";
  QRVMathPoint start, end;
  // The first boundary at (100, 0) runs along x = 100, the second along y = 0, whose edge is 50 long.
  CutOf(*plate, 100, 0, QRVSmChamferOperator::TwoLengths, 6, 70, false, start, end);
  // The first 50 of the 70 use up the edge from x = 100 to x = 50, and the remaining 20 end at x =
  // 30 on the next one.
  EXPECT_TRUE(SamePair(start, end, {30, 0, 0}, {100, 6, 0})) << start.GetX() << ", " << end.GetX();
}

// On the bracket's leg the side of 30 continues through the bend, where the point then lies: 3 along
// the bend's outer face of radius 6 from its line at z = 6.
TEST(ConvexChamfer, PastTheLegOfABracketThePointGoesOnIntoTheBend) {
  auto bracket = MakeBracket();
  QRVEdge* corner = LegFreeCorner(*bracket);
  ASSERT_TRUE(corner) << "the leg's free corner on y = 0";
  QRVListPtrQRVEdge edges;
  edges.Append(corner);
  // The first boundary runs along the leg's free end (y), the second down the leg's side (z).
  auto chamfer = ChamferOn(*bracket, edges, QRVSmChamferOperator::TwoLengths, 6, 33);
  ASSERT_EQ(chamfer->Run(), 0);
  QRVMathPoint start, end;
  EndsOfFirstWire(*chamfer->GetResult(), start, end);
  // The distance is measured along the arc: 33 - 30 = 3 on a radius of 6 turns by 3 / 6 = 0.5
  // radians about the axis at x = 100, z = 6. The point is therefore near (105.27, 0, 3.12).
  const QRVMathPoint onBend(100 + 6 * std::cos(0.5), 0, 6 - 6 * std::sin(0.5));
  EXPECT_TRUE(SamePair(start, end, {106, 6, 36}, onBend))
      << start.GetX() << ", " << start.GetZ() << " / " << end.GetX() << ", " << end.GetZ();
  const QRVListPtrQRVEdge cut = EdgesOfBody(*chamfer->GetResult());
  // The cut has an edge on the flat leg and another on the bend, which is why this test reads the
  // wire itself and does not go through CutOf.
  EXPECT_EQ(cut.Size(), 2) << "across the leg and the bend";
  for (QRVEdge* edge : cut)
    for (QRVCell* carrier : edge->GetAllCarriers()) EXPECT_TRUE(carrier->BelongsTo(bracket->skin));
}

// The continuing chain follows the border of its skin. On the top skin that border runs against the
// boundary edge, so a distance measured from the corner into the edge points out of the chain unless
// its sign follows the chain, which features stored before that rule did not do.
TEST(ConvexChamfer, PastItsBoundaryEdgeTheDistanceFollowsTheChainWhicheverWayItRuns) {
  struct Case {
    bool topSkin;
    short level;
    bool placed;
  };
  // On the bottom skin the chain runs with the boundary edge, so both levels place the point. On
  // the top skin level 271 must keep failing as it did, and 272 is the first of these levels to
  // place it; the newest level must do so too.
  for (const Case& c : {Case{false, 271, true}, Case{false, 272, true}, Case{true, 271, false},
                        Case{true, 272, true}, Case{true, QRVZLPSoftwareModification::NewestLevel, true}}) {
    SCOPED_TRACE(testing::Message() << (c.topSkin ? "top skin" : "bottom skin") << ", level " << c.level);
    auto plate = MakeSplitPlate();
    if (c.topSkin) plate->OnTopSkin();
    plate->AtLevel(c.level);
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(100, 0));
    // The 70 goes along y = 0, whose edge at (100, 0) is 50 long, whichever boundary comes first.
    auto probe = ChamferOn(*plate, edges, QRVSmChamferOperator::TwoLengths, 6, 6);
    ASSERT_EQ(probe->Run(), 0);
    QRVVertex_var vertex;
    QRVEdge_var first, second;
    // Asked for after the trial's Run. The edge whose own point lies on y = 0 is the one that
    // needs the long distance.
    probe->GetCornerVertexAndEdges(vertex, first, second);
    ASSERT_TRUE(first);
    const bool firstAlongY0 = std::abs(first->GetOwnPoint().GetY()) < 1e-6;
    auto chamfer = ChamferOn(*plate, edges, QRVSmChamferOperator::TwoLengths, firstAlongY0 ? 70 : 6,
                             firstAlongY0 ? 6 : 70);
    if (!c.placed) {
      // The key checked is the same input error that a distance too long for the plate gives, so
      // the caller cannot tell the two cases apart by it.
      EXPECT_EQ(KeyThrownBy([&] { chamfer->Run(); }), "QRVBendoraInputError_ERR_0301");
      continue;
    }
    ASSERT_EQ(chamfer->Run(), 0);
    QRVMathPoint start, end;
    EndsOfFirstWire(*chamfer->GetResult(), start, end);
    // The cut lies on whichever skin was chosen, so its height is taken from the result and both
    // ends must share it.
    const double z = start.GetZ();
    EXPECT_NEAR(end.GetZ(), z, 1e-6);
    EXPECT_TRUE(SamePair(start, end, {30, 0, z}, {100, 6, z})) << start.GetX() << ", " << end.GetX();
  }
}

TEST(ChamferFailures, ADistanceThatCannotBePlacedOrNoTriangleThrowTheChamfersInputError) {
  auto plate = MakePlate();
  struct Case {
    const char* what;
    int type;
    double first, second;
  };
  for (const Case& c :
       {Case{"a length of 200", QRVSmChamferOperator::TwoLengths, 200, 6},
        Case{"10 at 120 degrees, theta + a = 210", QRVSmChamferOperator::LengthAngle, 10, 120},
        Case{"10 at 90 degrees, theta + a = 180", QRVSmChamferOperator::LengthAngle, 10, 90}}) {
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(100, 0));
    auto chamfer = ChamferOn(*plate, edges, c.type, c.first, c.second);
    // A corner chamfer that fails throws from Run, while the edge chamfers further down answer 1.
    EXPECT_EQ(KeyThrownBy([&] { chamfer->Run(); }), "QRVBendoraInputError_ERR_0301") << c.what;
  }
}

// The inner corner's boundaries run along x and y from (50, 50), so θ = 90°: at 30° the second length
// is 10 sin 30° / sin 120°.
TEST(ConcaveChamfer, TheChamferFaceFillsTheInnerCornerAndReverseExchangesItsSides) {
  auto plate = MakeLPlate();
  struct Case {
    int type;
    double first, second, secondLength;
  };
  // The second case is 10 x 0.5 / 0.866025 = 5.773503, the same as 10 tan 30 because the corner is
  // a right angle.
  for (const Case& c : {Case{QRVSmChamferOperator::TwoLengths, 10, 6, 6},
                        Case{QRVSmChamferOperator::LengthAngle, 10, 30, 5.773503}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    // Indexed by the reverse flag, so that the two runs can be compared after the loop.
    double alongX[2] = {0, 0};
    for (const bool reverse : {false, true}) {
      QRVListPtrQRVEdge edges;
      edges.Append(plate->EdgeAt(50, 50));
      auto chamfer = ChamferOn(*plate, edges, c.type, c.first, c.second, reverse);
      ASSERT_EQ(chamfer->Run(), 0);
      QRVBody* face = chamfer->GetResult();
      ASSERT_EQ(face->GetCellCount(2), 1);
      // The face is the right triangle between the two distances: 10 x 6 / 2 = 30 in the first
      // case.
      EXPECT_NEAR(QRVBodyArea(*face), 10 * c.secondLength / 2, 1e-5);
      const QRVMathBox box = face->GetBoundingBox();
      // The face starts at the inner corner (50, 50) and grows towards larger x and y, so the high
      // end of its box less 50 is the distance used on that side.
      alongX[reverse] = box.GetHigh().GetX() - 50;
      const double alongY = box.GetHigh().GetY() - 50;
      EXPECT_TRUE((std::abs(alongX[reverse] - 10) < 1e-5 && std::abs(alongY - c.secondLength) < 1e-5) ||
                  (std::abs(alongX[reverse] - c.secondLength) < 1e-5 && std::abs(alongY - 10) < 1e-5))
          << alongX[reverse] << ", " << alongY;
    }
    // With 10 and 6 the two runs must add up to 16 along x. If reverse did nothing the sum would
    // be 20 or 12, and the check of a single run would still pass.
    EXPECT_NEAR(alongX[0] + alongX[1], 10 + c.secondLength, 1e-5)
        << "reverse puts each length on the other side";
  }
  // The journal gathers the entries of all four runs, so this shows that something was recorded
  // and not which run did it.
  EXPECT_GT(plate->journal.GetEntryCount(), 0);
}

namespace {

// The plate's top edge along y = 0, its top face and its side face.
struct TopEdge {
  // These point into the plate's solid and own nothing, so the plate must outlive them. A member
  // stays null when no cell matches.
  QRVEdge* edge = nullptr;
  QRVFace* top = nullptr;
  QRVFace* side = nullptr;
};

TopEdge TopEdgeOf(const CornerSheet& plate) {
  TopEdge found;
  // (50, 0, 2) is the middle of the top edge along y = 0, and cells are recognised by their own
  // point. The faces are told apart in the same way, the top by z = 2 and the side by y = 0.
  for (QRVCell* cell : plate.solid->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo({50, 0, 2}) < 1e-6) found.edge = static_cast<QRVEdge*>(cell);
  for (QRVCell* cell : plate.solid->GetAllCells(2)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    if (std::abs(p.GetZ() - 2) < 1e-9) found.top = static_cast<QRVFace*>(cell);
    if (std::abs(p.GetY()) < 1e-9) found.side = static_cast<QRVFace*>(cell);
  }
  return found;
}

// The chamfer's width on the top face: how far from the edge its strip's free edge on z = 2 runs.
double WidthOnTop(const QRVBody& strip) {
  for (QRVCell* cell : strip.GetAllCells(1)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    // Asking for x = 50 leaves out the strip's short ends at x = 0 and x = 100, and asking for z =
    // 2 leaves out its free edge on the side face. What remains is the free edge on the top, whose
    // y is the width.
    if (std::abs(p.GetZ() - 2) < 1e-9 && std::abs(p.GetX() - 50) < 1e-6) return p.GetY();
  }
  // No width is negative, so -1 makes the callers' comparisons fail when no such edge is found.
  return -1;
}

}  // namespace

TEST(EdgeChamfer, TheStripOfAnOrdinaryEdgeIsACopyOfItsOwn) {
  auto plate = MakePlate();
  const TopEdge top = TopEdgeOf(*plate);
  ASSERT_TRUE(top.edge && top.top && top.side);
  QRVListPtrQRVEdge edges;
  edges.Append(top.edge);
  double widths[2] = {0, 0};
  for (const bool reverse : {false, true}) {
    QRVSmEdgeChamferOperator chamfer(plate->factory, &plate->topData, plate->solid, edges,
                                     QRVSmChamferOperator::TwoLengths, 1, 0.5, reverse);
    ASSERT_EQ(chamfer.Run(), 0);
    QRVBody* strip = chamfer.GetResult();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->GetCellCount(2), 1);
    // The strip is a rectangle as long as the edge and as wide as the slope between the two
    // distances: 100 x hypot(1, 0.5), about 111.8. The area is the same with the lengths
    // exchanged, so the widths are compared separately.
    EXPECT_NEAR(QRVBodyArea(*strip), 100 * std::hypot(1, 0.5), 1e-6);
    for (QRVCell* cell : strip->GetAllCells(-1))
      EXPECT_FALSE(cell->BelongsTo(plate->solid)) << "no shared cell";
    widths[reverse] = WidthOnTop(*strip);
  }
  EXPECT_TRUE((std::abs(widths[0] - 1) < 1e-6 && std::abs(widths[1] - 0.5) < 1e-6) ||
              (std::abs(widths[0] - 0.5) < 1e-6 && std::abs(widths[1] - 1) < 1e-6))
      << "reverse exchanges the faces of the two lengths: " << widths[0] << ", " << widths[1];
  // Unreversed, the face along which the edge runs forwards in its loop takes the second length.
  bool topForwards = false;
  for (QRVLoop* loop : top.top->GetLoops()) {
    short sign = 0;
    // An edge between two faces of a solid runs forwards in the loop of one and backwards in that
    // of the other, so the sign in the top's loop settles which face takes which length. If it
    // runs forwards there, the top gets the second length, 0.5.
    if (loop->Locate(top.edge, &sign)) topForwards = sign > 0;
  }
  EXPECT_NEAR(widths[0], topForwards ? 0.5 : 1, 1e-6);
}

TEST(EdgeChamfer, EdgeSetsPutTheFirstLengthOnTheFirstFaceOfTheirSet) {
  auto plate = MakePlate();
  const TopEdge top = TopEdgeOf(*plate);
  ASSERT_TRUE(top.edge && top.top && top.side);
  // The order of the faces in the set alone decides here, whatever way the edge runs in their
  // loops: with the top first its width is 1, with the side first 0.5.
  for (const bool topFirst : {true, false}) {
    QRVListPtrQRVEdge edges;
    edges.Append(top.edge);
    QRVListPtrQRVFace faces;
    faces.Append(topFirst ? top.top : top.side);
    faces.Append(topFirst ? top.side : top.top);
    // Edges and faces are passed as parallel arrays with one list per set, and the count of 1
    // covers both. The lists stay in the caller's scope while the operator runs.
    QRVListPtrQRVEdge* edgeSets[] = {&edges};
    QRVListPtrQRVFace* faceSets[] = {&faces};
    // No edge continues this one past the corners of the plate, so both settings must give the
    // same strip.
    for (const int propagation : {1, 2}) {
      QRVSmEdgeSetChamferOperator chamfer(plate->factory, &plate->topData, plate->solid, 1, edgeSets,
                                          faceSets, QRVSmChamferOperator::TwoLengths, 1, 0.5);
      chamfer.SetPropagation(propagation);
      ASSERT_EQ(chamfer.Run(), 0);
      ASSERT_TRUE(chamfer.GetResult());
      EXPECT_NEAR(QRVBodyArea(*chamfer.GetResult()), 100 * std::hypot(1, 0.5), 1e-6);
      EXPECT_NEAR(WidthOnTop(*chamfer.GetResult()), topFirst ? 1 : 0.5, 1e-6);
    }
  }
}

TEST(EdgeChamfer, ForTheOtherViewByMappingTheStripFollowsTheSheetFacesAlongItsFreeEdges) {
  auto plate = MakePlate();
  const TopEdge top = TopEdgeOf(*plate);
  ASSERT_TRUE(top.edge && top.top && top.side);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(plate->factory);
  QRVListPtrQRVIMapTransformation onSheet;
  for (QRVCell* face : plate->solid->GetAllCells(2)) maps->GetMapObjects(face, onSheet);
  // Without maps on the sheet there would be nothing for the strip to follow, and a missing map on
  // the strip would prove nothing.
  ASSERT_GT(onSheet.Size(), 0) << "the sheet's faces carry their maps";
  for (const bool withMapping : {false, true}) {
    QRVListPtrQRVEdge edges;
    edges.Append(top.edge);
    QRVListPtrQRVFace faces;
    faces.Append(top.top);
    faces.Append(top.side);
    QRVListPtrQRVEdge* edgeSets[] = {&edges};
    QRVListPtrQRVFace* faceSets[] = {&faces};
    QRVSmEdgeSetChamferOperator chamfer(plate->factory, &plate->topData, plate->solid, 1, edgeSets, faceSets,
                                        QRVSmChamferOperator::TwoLengths, 1, 0.5);
    // Set before Run, which makes the strip and puts the maps on its faces.
    chamfer.SetSlaveShapeWithMapping(withMapping);
    ASSERT_EQ(chamfer.Run(), 0);
    for (QRVCell* face : chamfer.GetResult()->GetAllCells(2)) {
      QRVListPtrQRVIMapTransformation found;
      maps->GetMapObjects(face, found);
      // Tests both directions: a face of the strip has a map when mapping was asked for, and has
      // none when it was not.
      EXPECT_EQ(found.Size() > 0, withMapping);
    }
  }
}

TEST(EdgeChamfer, AChamferThatCannotBeMadeAnswersOneAndNoResult) {
  auto plate = MakePlate();
  const TopEdge top = TopEdgeOf(*plate);
  QRVListPtrQRVEdge edges;
  edges.Append(top.edge);
  // A length of zero makes no strip.
  QRVSmEdgeChamferOperator chamfer(plate->factory, &plate->topData, plate->solid, edges,
                                   QRVSmChamferOperator::TwoLengths, 0, 0.5, false);
  // Failure is a return code here and not an exception, and the result stays null, so callers must
  // look at the code before they use the strip.
  EXPECT_EQ(chamfer.Run(), 1);
  EXPECT_FALSE(chamfer.GetResult());
  // With a count of zero the two arrays may be null; the answer is the same 1 as for a strip that
  // cannot be made.
  QRVSmEdgeSetChamferOperator withoutSets(plate->factory, &plate->topData, plate->solid, 0, nullptr, nullptr,
                                          QRVSmChamferOperator::TwoLengths, 1, 0.5);
  EXPECT_EQ(withoutSets.Run(), 1);
}

// The border along y = 0 of the split plate is two edges, one continuing the other: a set of the first
// one chamfers both unless its propagation is off.
TEST(EdgeChamfer, EdgeSetsGoOnAlongTheEdgesThatContinueThemUnlessPropagationIsTwo) {
  auto plate = MakeSplitPlate();
  QRVEdge* edge = nullptr;
  QRVFace *top = nullptr, *side = nullptr;
  for (QRVCell* cell : plate->solid->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo({25, 0, 2}) < 1e-6) edge = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(edge) << "the top edge from (0, 0) to (50, 0)";
  // The cells above the edge within the solid can include more than faces, so other dimensions are
  // skipped. Of the two faces that meet at this edge, the one at z = 2 is the top and the other
  // must be the side.
  for (const QRVCellAbove& above : edge->GetCellsAbove(plate->solid)) {
    if (above.cell->GetDimension() != 2) continue;
    if (std::abs(above.cell->GetOwnPoint().GetZ() - 2) < 1e-9)
      top = static_cast<QRVFace*>(above.cell);
    else
      side = static_cast<QRVFace*>(above.cell);
  }
  ASSERT_TRUE(top && side);
  struct Case {
    int propagation;
    double length;
  };
  // Only 2 keeps the strip on the given edge, with a length of 50. The value 0 goes on to 100 just
  // as 1 does, so it does not turn propagation off.
  for (const Case& c : {Case{1, 100}, Case{2, 50}, Case{0, 100}}) {
    SCOPED_TRACE(testing::Message() << "propagation " << c.propagation);
    QRVListPtrQRVEdge edges;
    edges.Append(edge);
    QRVListPtrQRVFace faces;
    faces.Append(top);
    faces.Append(side);
    QRVListPtrQRVEdge* edgeSets[] = {&edges};
    QRVListPtrQRVFace* faceSets[] = {&faces};
    QRVSmEdgeSetChamferOperator chamfer(plate->factory, &plate->topData, plate->solid, 1, edgeSets, faceSets,
                                        QRVSmChamferOperator::TwoLengths, 1, 0.5);
    chamfer.SetPropagation(c.propagation);
    ASSERT_EQ(chamfer.Run(), 0);
    ASSERT_TRUE(chamfer.GetResult());
    const QRVMathBox box = chamfer.GetResult()->GetBoundingBox();
    // The strip starts at x = 0 in all three cases, so the high end of the box alone tells whether
    // it went past x = 50.
    EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.length, 1e-6);
  }
}
