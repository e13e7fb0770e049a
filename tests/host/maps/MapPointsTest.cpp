// The formulas of the analytic maps, their three motions and their kinds, point by point.
#include <cmath>

#include "MapFixtures.h"

namespace {
// Maps a single point through the formula alone, with no body, operator or run. The mode names the
// direction, so Flat and Folded undo each other on the same map.
QRVMathPoint Flat(const QRVIMapAnalytic& map, const QRVMathPoint& folded) {
  return map.TransformPoint(folded, FoldToUnfold);
}
QRVMathPoint Folded(const QRVIMapAnalytic& map, const QRVMathPoint& flat) {
  return map.TransformPoint(flat, UnfoldToFold);
}
}  // namespace

TEST_F(MapTest, SampleBendUnrollsEachLayerToTheSameFlatLength) {
  const auto bend = SampleBend();
  QRVMathPoint flat;
  // This point lies on the radius 2 layer, 45 degrees into a 90 degree bend, so it lands halfway
  // along the flat length: 3.927 / 2 = 1.963. The radius becomes X.
  bend->MapPoint({std::sqrt(2.0), -std::sqrt(2.0), 0}, flat);
  ExpectPoint(flat, {2, -1.963, 0});
  // Radii 2 and 3 at the end of the bend both unroll to -3.927. Z, along the axis, is left alone.
  ExpectPoint(Flat(*bend, {0, -2, 7}), {2, -3.927, 7});
  ExpectPoint(Flat(*bend, {0, -3, 7}), {3, -3.927, 7});
  // The point lies 10 beyond the end of the bend at (0, -2), so it lands 10 beyond the flat end:
  // -3.927 - 10 = -13.927. Without a placement the exit motion equals the unbend motion.
  ExpectPoint(bend->GetUnbendMotion() * QRVMathPoint(-10, -2, 0), {2, -13.927, 0});
  ExpectPoint(bend->GetExitMotion() * QRVMathPoint(-10, -2, 0), {2, -13.927, 0});
}

TEST_F(MapTest, PlacementMovesTheFlatSideAndLeavesTheUnbendMotion) {
  const auto bend = SampleBend();
  // Taken before the placement is set, as the value to compare with afterwards.
  const QRVMathTransformation unbend = bend->GetUnbendMotion();
  bend->SetPlacement(QRVMathTransformation(QRVMathVector(100, 0, 0)));
  ExpectPoint(bend->GetExitMotion() * QRVMathPoint(-10, -2, 0), {102, -13.927, 0});
  ExpectPoint(bend->GetUnbendMotion() * QRVMathPoint(-10, -2, 0), unbend * QRVMathPoint(-10, -2, 0), 1e-12);
  // Folding takes the placement off first: 103 - 100 leaves radius 3, and -1.963 is 45 degrees,
  // giving 3 * cos 45 = 2.121.
  ExpectPoint(Folded(*bend, {103, -1.963, 0}), {2.121, -2.121, 0});
}

// The point (0, 2, 0) can be read as a turn of 270 or of -90 degrees. The middle of this bend is
// at 135, and only 270 lies within 180 of it, so the point lands at the far end, -11.781, and not
// on the side before the bend.
TEST_F(MapTest, BranchIsTakenWithinHalfATurnOfTheMiddleOfTheBend) {
  const auto wide = Cylindric(QRVMathOIJK, 3 * QRVPIBY2, 11.781);
  ExpectPoint(Flat(*wide, {0, 2, 0}), {2, -11.781, 0});
}

// The flat length stays 0 until it is set and is not worked out from the angle, so the unbend
// motion has no shift along the flat.
TEST_F(MapTest, UnbendWithoutFlatLengthIsAPureRotation) {
  QRVIMapCylindric_var bend = maps->CreateMapTransformation("QRVMapCylindric");
  bend->SetAngle(QRVPIBY2);
  EXPECT_EQ(bend->GetFlatLength(), 0);
  ExpectPoint(bend->GetUnbendMotion() * QRVMathPoint(-10, 0, 0), {0, -10, 0}, 1e-12);
}

// The flat point (2, -3.927, 0) is 4.5 from the other axis at X = -2.5, and its Y uses up the
// whole flat length, hence the full 45 degrees: -2.5 + 4.5 * cos 45 = 0.682 and -4.5 * sin 45 =
// -3.182.
TEST_F(MapTest, UnrolledPointRollsOntoAnotherBendAtItsRadius) {
  const QRVMathPoint flat = Flat(*SampleBend(), {0, -2, 0});
  const auto other =
      Cylindric(QRVMathAxis({-2.5, 0, 0}, QRVMathI, QRVMathJ, QRVMathK), QRVPI / 4, kSampleLength);
  const QRVMathPoint folded = Folded(*other, flat);
  ExpectPoint(folded, {0.682, -3.182, 0});
  EXPECT_NEAR(folded.DistanceTo({-2.5, 0, 0}), 4.5, 1e-9);
}

TEST_F(MapTest, ConicalBendUnrollsRulingsAndLayersOntoTheFlatSector) {
  const double beta = 30 * QRVDegreeToRadian;
  const auto cone = Conic(QRVMathOIJK, QRVPIBY2, beta);
  // The sector angle is the bend angle times the sine of the half angle: 90 * sin 30 = 45 degrees.
  EXPECT_NEAR(cone->GetSectorAngle(), QRVPI / 4, 1e-12);
  // The point is 10 from the apex, a distance unrolling keeps. Turned by 45 degrees in the flat,
  // it has Y = 10 * sin 45 = 7.071, and the other 7.071 runs along the starting ruling, split into
  // X and Z by the 30 degree half angle.
  ExpectPoint(Flat(*cone, {0, 5, 8.660}), {3.536, 7.071, 6.124});
  // The same place 0.5 further out along the skin's normal; the flat image moves by 0.5 along the
  // flat's normal.
  ExpectPoint(Flat(*cone, {0, 5.433, 8.410}), {3.969, 7.071, 5.874});
  // A left-handed frame with Y reversed bends the other way.
  const auto mirrored = Conic(QRVMathAxis(QRVMathO, QRVMathI, -QRVMathJ, QRVMathK), QRVPIBY2, beta);
  EXPECT_FALSE(mirrored->GetFrame().IsDirect());
  ExpectPoint(Flat(*mirrored, {0, -5, 8.660}), {3.536, -7.071, 6.124});
  ExpectPoint(Flat(*mirrored, {0, -5.433, 8.410}), {3.969, -7.071, 5.874});
}

// Mode 1 undoes mode 0 to rounding, inside the bend, beyond both of its ends and on both skins; on a cone,
// in front of its apex.
TEST_F(MapTest, UnfoldToFoldIsTheExactInverse) {
  std::vector<QRVIMapAnalytic_var> maps_;
  // The second direction is skew to the first, and the frame is left-handed, so the inverse is
  // tried on both.
  auto bend = Cylindric(QRVMathAxis({5, -3, 1}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}), 2.1, 4.2);
  bend->SetPlacement(QRVMathTransformation(0.7, QRVMathLine(QRVMathPoint(1, 2, 3), QRVMathVector(1, 1, 1))));
  maps_.emplace_back(bend);
  auto cone = Conic(QRVMathAxis({1, 2, 3}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}), 1.2, 0.6);
  cone->SetPlacement(QRVMathTransformation(QRVMathVector(-4, 9, 2)));
  maps_.emplace_back(cone);
  for (const auto& map : maps_)
    for (const QRVMathPoint point : {QRVMathPoint(7, -2, 4), QRVMathPoint(3.5, -6, 0), QRVMathPoint(5, 1, 8),
                                     QRVMathPoint(-1, 8, 9), QRVMathPoint(0.2, 2.5, 4.1)})
      ExpectPoint(Folded(*map, Flat(*map, point)), point, 1e-10);
}

// Where a formula would divide by zero, a point moves by P on the fixed side and by E beyond it.
TEST_F(MapTest, FlatBendWithoutAngleMovesRigidly) {
  // With angle and length both 0, the ratio that gives the neutral radius is undefined.
  const auto flatBend = Cylindric(QRVMathOIJK, 0, 0);
  flatBend->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 5)));
  ExpectPoint(Flat(*flatBend, {2, 3, 0}), {2, 3, 5}, 1e-12);
  ExpectPoint(Flat(*flatBend, {2, -3, 0}), flatBend->GetExitMotion() * QRVMathPoint(2, -3, 0), 1e-12);
  ExpectPoint(Folded(*flatBend, {2, 3, 5}), {2, 3, 0}, 1e-12);
}

// Kind 1 is shared by the three transformations but not by the graph. The loop also asks for the
// kinds a map must deny.
TEST_F(MapTest, KindTestIsAnIsATest) {
  const QRVIMapTransformation_var rigid = Rigid(), cylindric = SampleBend(),
                                  conic = Conic(QRVMathOIJK, 1, 0.5);
  const QRVIMapGraph_var graph = maps->CreateGraph();
  const struct {
    const QRVIMapObject* map;
    std::vector<int> kinds;
    const char* name;
  } cases[] = {{rigid, {1, 2}, "QRVMapRigid"},
               {cylindric, {1, 3}, "QRVMapCylindric"},
               {conic, {1, 4}, "QRVMapConic"},
               {graph, {8}, "QRVMapGraph"}};
  for (const auto& [map, kinds, name] : cases) {
    EXPECT_STREQ(map->GetMapTypeName(), name);
    for (int kind = 0; kind <= 8; ++kind)
      EXPECT_EQ(map->IsKindOf(kind) != 0, std::count(kinds.begin(), kinds.end(), kind) == 1)
          << name << " " << kind;
  }
}

TEST_F(MapTest, FactoryMakesMapsByKindAndNameAndRefusesOthers) {
  for (const int kind : {2, 3, 4}) {
    const QRVIMapTransformation_var map = maps->CreateMapTransformation(kind);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->GetPlacement().IsIdentity());
    EXPECT_NE(map->GetMapId(), 0);
  }
  // Kind 1 is only the shared base, and 8 is the graph, which CreateGraph makes.
  for (const int kind : {0, 1, 5, 6, 7, 8}) EXPECT_FALSE(maps->CreateMapTransformation(kind)) << kind;
  EXPECT_FALSE(maps->CreateMapTransformation(static_cast<const char*>(nullptr)));
  // A develop map is made from two surfaces with their limits, so its name alone is not enough.
  EXPECT_FALSE(maps->CreateMapTransformation("QRVMapDevelop"));
  EXPECT_FALSE(maps->CreateForeignMap(nullptr));
  EXPECT_FALSE(QRVCreateMapContainer(nullptr));
}

// The flange passes a skew second direction: the getter gives it back, and the formulas use the one made
// orthogonal to the first.
TEST_F(MapTest, ValuesComeBackAsGivenInAnyOrder) {
  QRVIMapCylindric_var bend = maps->CreateMapTransformation(QRVMapCylindricType);
  bend->SetFlatLength(kSampleLength);
  bend->SetAngle(QRVPIBY2);
  // Made orthogonal to X, the direction (1, 1, 0) becomes Y, so the last check expects the sample
  // bend's own result.
  const QRVMathAxis skew(QRVMathO, QRVMathI, QRVMathVector(1, 1, 0), QRVMathK);
  bend->SetFrame(skew);
  // Compared exactly: a length rebuilt from a radius and the angle could differ in its last digit.
  EXPECT_EQ(bend->GetFlatLength(), kSampleLength);
  EXPECT_EQ(bend->GetAngle(), QRVPIBY2);
  ExpectPoint(bend->GetFrame().GetOrigin(), skew.GetOrigin(), 0);
  ExpectPoint(Flat(*bend, {0, -2, 7}), {2, -3.927, 7});
}
