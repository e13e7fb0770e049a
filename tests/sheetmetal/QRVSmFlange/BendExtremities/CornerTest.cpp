// Bending flanges that meet at the corners of a plate 100 x 60 with bends of inner radius 4: F1 of leg 30
// turned up on the edge y = 0, then F2 of leg 30 on the edge x = 100, each on the result of the one
// before. The K factor is the standard one, log10(min(100, 20 R / t)) / 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "BendingFlange.h"
#include "FlatHoles.h"
#include "QRVBendoraInputError.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVSheetPart.h"
#include "QRVVertex.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double R = 4;
constexpr double Leg = 30;
constexpr double Resolution = 1e-3;
using Kind = QRVISmBendExtremity::Type;

double StandardK(double t) { return std::log10(std::min(100.0, 20 * R / t)) / 4; }
double BendAllowance(double t) { return (R + StandardK(t) * t) * Pi / 2; }

// Plain flanges along edges of that total length, the corners left open: each adds its quarter bend and
// its leg.
double OpenFolded(double t, double length) {
  return 100 * 60 * t + Pi / 4 * ((R + t) * (R + t) - R * R) * length + Leg * t * length;
}
double OpenFlat(double t, double length) { return 100 * 60 * t + length * (BendAllowance(t) + Leg) * t; }

// What a closed corner adds to each of its two walls: of the bend's prolongation, what lies inside the
// mitre of the two inner skins (4 sin psi past the corner on every radius at the angle psi of the bend),
// and its leg up to 4 past the corner.
double ClosedPieceFolded(double t) { return R * ((R + t) * (R + t) - R * R) / 2 + R * t * Leg; }
double ClosedPieceFlat(double t) { return t * R * (R + StandardK(t) * t) + R * t * Leg; }

// The edges of the body that lie on the line through the point along the direction.
int EdgesOnLine(const QRVBody* body, const QRVMathPoint& point, const QRVMathVector& direction) {
  if (!body) return 0;
  const auto onLine = [&](const QRVMathPoint& at) {
    return ((at - point) ^ direction).Norm() <= Resolution * direction.Norm();
  };
  int count = 0;
  for (QRVCell* cell : body->GetAllCells(1)) {
    const QRVList<QRVCell*> ends = cell->GetAllCells(0);
    bool all = !ends.IsEmpty() && onLine(cell->GetOwnPoint());
    for (QRVCell* end : ends) all = all && onLine(static_cast<QRVVertex*>(end)->GetMathPoint());
    count += all ? 1 : 0;
  }
  return count;
}

// The plate with F1 built, then F2 added and the part updated; each flange's extremities as given.
struct Corner {
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var f1, f2;
  std::string error;

  Corner(const std::vector<BendEnd>& f1Ends, const std::vector<BendEnd>& f2Ends, int side = 1) {
    part.WithRadius(R);
    EXPECT_EQ(part.Update(), "");
    f1 = AddBendingFlange(part, {.edge = {50, 0, 0}, .side = side, .ends = f1Ends});
    EXPECT_EQ(part.Update(), "");
    f2 = AddBendingFlange(part, {.edge = {100, 30, 0}, .side = side, .ends = f2Ends});
    error = part.Update();
  }
};

const QRVMathPoint TheCorner = {100, 0, 0};

Corner ClosedCorner() { return Corner({{TheCorner, Kind::Closed}}, {{TheCorner, Kind::Closed}}); }

// The plate's four edges each given a flange, in turn from the one on y = 0 counter-clockwise, each made
// on the result of the one before with ends of the kind at both its corners, or none without a kind; the
// check runs on the part after each flange's update.
void FlangeAllAround(SheetPart& part, std::optional<Kind> ends,
                     const std::function<void(const SheetPart&)>& check = nullptr) {
  part.WithRadius(R);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}};
  const QRVMathPoint middles[] = {{50, 0, 0}, {100, 30, 0}, {50, 60, 0}, {0, 30, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("the flange on the edge through " + std::to_string(middles[i].GetX()) + ", " +
                 std::to_string(middles[i].GetY()));
    std::vector<BendEnd> atCorners;
    if (ends) atCorners = {{corners[i], *ends}, {corners[(i + 1) % 4], *ends}};
    ASSERT_TRUE(AddBendingFlange(part, {.edge = middles[i], .ends = atCorners}));
    ASSERT_EQ(part.Update(), "");
    if (check) check(part);
  }
}

TEST(BendingFlangeCorner, WithoutExtremitiesBuildsAsTwoPlainFlangesWithTheCornerOpen) {
  Corner corner({}, {});
  ASSERT_EQ(corner.error, "");
  ExpectSoundSheet(corner.part);
  EXPECT_NEAR(OpenFolded(2, 160), 24113.274, 1e-3);
  EXPECT_NEAR(OpenFlat(2, 160), 24013.261, 1e-3);
  EXPECT_VOLUME(corner.part.Folded(), OpenFolded(2, 160));
  EXPECT_VOLUME(corner.part.Flat(), OpenFlat(2, 160));
}

// Each wall keeps of its prolongation what lies inside the mitre; the two legs' inner faces meet on the
// line x = 104, y = -4, each wall with its own edge there.
TEST(BendingFlangeCorner, AClosedCornerClosesBothWallsOnTheMitreInBothViews) {
  Corner corner = ClosedCorner();
  ASSERT_EQ(corner.error, "");
  EXPECT_EQ(FeatureWarnings(corner.part, corner.f2), std::vector<std::string>{});
  ExpectSoundSheet(corner.part);
  EXPECT_NEAR(OpenFolded(2, 160) + 2 * ClosedPieceFolded(2), 24673.274, 1e-3);
  EXPECT_NEAR(OpenFlat(2, 160) + 2 * ClosedPieceFlat(2), 24570.077, 1e-3);
  EXPECT_VOLUME(corner.part.Folded(), 24673.274);
  EXPECT_VOLUME(corner.part.Flat(), 24570.077);
  EXPECT_EQ(EdgesOnLine(corner.part.Folded(), {104, -4, 0}, {0, 0, 1}), 2)
      << "the legs touch along x = 104, y = -4, kept apart";
}

TEST(BendingFlangeCorner, AClosedCornerFollowsTheThickness) {
  Corner corner = ClosedCorner();
  ASSERT_EQ(corner.error, "");
  corner.part.WithThickness(3);
  ASSERT_EQ(corner.part.Update(), "");
  ExpectSoundSheet(corner.part);
  EXPECT_NEAR(StandardK(3), 0.356492, 1e-6);
  EXPECT_NEAR(OpenFolded(3, 160) + 2 * ClosedPieceFolded(3), 37398.902, 1e-3);
  EXPECT_NEAR(OpenFlat(3, 160) + 2 * ClosedPieceFlat(3), 37063.963, 1e-3);
  EXPECT_VOLUME(corner.part.Folded(), 37398.902);
  EXPECT_VOLUME(corner.part.Flat(), 37063.963);
}

// The hole lies on F2's leg where the corner prolonged it, past the plate's edge y = 0.
TEST(BendingFlangeCorner, AHoleDrawnFlatOnTheProlongedLegGoesThroughBothViews) {
  Corner corner = ClosedCorner();
  ASSERT_EQ(corner.error, "");
  DrillFlatHole(corner.part, {100 + BendAllowance(2) + 15, -2, 0}, 2);
  ExpectSoundSheet(corner.part);
  EXPECT_VOLUME(corner.part.Folded(), 24673.274 - 2 * Pi);
  EXPECT_VOLUME(corner.part.Flat(), 24570.077 - 2 * Pi);
  EXPECT_NEAR(24673.274 - 2 * Pi, 24666.991, 1e-3);
}

// In the flat pattern the two bend zones meet on the segment from (100, 0) to (104, -4); each keeps the
// rest of its prolongation, t (R^2 / 2 + R (BA - R)), and its leg.
double FlatJointPieceFlat(double t) { return t * (R * R / 2 + R * (BendAllowance(t) - R)) + R * t * Leg; }

// A sheet is one solid: a lump, not a closed shell that a later feature would take for a skin.
bool OneSolid(const QRVBody* body) {
  return body && body->GetDomainCount() == 1 && body->GetDomain(1)->GetDimension() == 3;
}

TEST(BendingFlangeCorner, AFlatJointJoinsTheBendZonesAsTheyLieFlat) {
  Corner corner({{TheCorner, Kind::FlatJoint}}, {{TheCorner, Kind::FlatJoint}});
  ASSERT_EQ(corner.error, "");
  EXPECT_EQ(FeatureWarnings(corner.part, corner.f2), std::vector<std::string>{});
  ExpectSoundSheet(corner.part);
  EXPECT_NEAR(OpenFlat(2, 160) + 2 * FlatJointPieceFlat(2), 24581.924, 1e-3);
  EXPECT_VOLUME(corner.part.Flat(), 24581.924);
  EXPECT_EQ(EdgesOnLine(corner.part.Folded(), {104, -4, 0}, {0, 0, 1}), 3)
      << "the legs touch along x = 104, y = -4, kept apart, and below them the ends of the two bends meet "
         "on one edge";
}

// Folded, each wall is cut through its thickness along the joint folded back, at the angle psi of its bend
// at rho psi past the corner on every radius (rho = R + K t), up to R at psi0 = R / rho, and its leg up to R.
double FlatJointPieceFolded(double t) {
  const double rho = R + StandardK(t) * t, psi0 = R / rho;
  return ((R + t) * (R + t) - R * R) / 2 * (rho * psi0 * psi0 / 2 + R * (Pi / 2 - psi0)) + R * t * Leg;
}

// Where the two cut bends cross, inside the neutral fibre: what both hold, kept once.
double FlatJointSliver(double t) { return ::FlatJointSliver(R, t, StandardK(t)); }

// The sliver where the bends cross is material of the sheet once: each wall keeps its side of the plane
// that halves the corner, and the two are one solid along the section. The flat pattern has no sliver and
// keeps its figure; both views stay sound sheets, with the flanges turned up or down, at either thickness.
TEST(BendingFlangeCorner, AFlatJointKeepsOnceFoldedWhereItsBendsCross) {
  EXPECT_NEAR(FlatJointSliver(2), 2.617, 2e-3);
  EXPECT_NEAR(OpenFolded(2, 160) + 2 * FlatJointPieceFolded(2) - FlatJointSliver(2), 24682.995, 2e-3);
  for (const int side : {1, -1})
    for (const double t : {2.0, 3.0}) {
      SCOPED_TRACE(std::string(side == 1 ? "turned up" : "turned down") + ", thickness " + std::to_string(t));
      Corner corner({{TheCorner, Kind::FlatJoint}}, {{TheCorner, Kind::FlatJoint}}, side);
      ASSERT_EQ(corner.error, "");
      corner.part.WithThickness(t);
      ASSERT_EQ(corner.part.Update(), "");
      EXPECT_EQ(FeatureWarnings(corner.part, corner.f2), std::vector<std::string>{});
      ExpectSoundSheet(corner.part);
      EXPECT_TRUE(OneSolid(corner.part.Folded()));
      EXPECT_VOLUME(corner.part.Folded(),
                    OpenFolded(t, 160) + 2 * FlatJointPieceFolded(t) - FlatJointSliver(t));
      EXPECT_VOLUME(corner.part.Flat(), OpenFlat(t, 160) + 2 * FlatJointPieceFlat(t));
    }
}

// The faces that the join changes keep their maps: a hole drawn flat on F2's leg where the corner prolonged
// it, past the plate's edge y = 0, goes through the leg's inner face, which the join rebuilt.
TEST(BendingFlangeCorner, AHoleDrawnFlatOnAFlatJointsProlongedLegGoesThroughBothViews) {
  Corner corner({{TheCorner, Kind::FlatJoint}}, {{TheCorner, Kind::FlatJoint}});
  ASSERT_EQ(corner.error, "");
  DrillFlatHole(corner.part, {100 + BendAllowance(2) + 15, -2, 0}, 2);
  ExpectSoundSheet(corner.part);
  EXPECT_TRUE(OneSolid(corner.part.Folded()));
  EXPECT_VOLUME(corner.part.Folded(), 24682.995 - 2 * Pi);
  EXPECT_VOLUME(corner.part.Flat(), 24581.924 - 2 * Pi);
}

// Flat joints at the four corners of the plate: each flange joins the one before at its start, the last
// also the first at its end, and each builds on the solid that the one before left, so every corner keeps
// its sliver once.
TEST(BendingFlangeCorner, FlatJointsAtEveryCornerEachKeepTheirSliverOnce) {
  SheetPart part = Plate({100, 60, 2});
  ASSERT_NO_FATAL_FAILURE(FlangeAllAround(
      part, Kind::FlatJoint, [](const SheetPart& flanged) { EXPECT_TRUE(OneSolid(flanged.Folded())); }));
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), OpenFolded(2, 320) + 8 * FlatJointPieceFolded(2) - 4 * FlatJointSliver(2));
  EXPECT_VOLUME(part.Flat(), OpenFlat(2, 320) + 8 * FlatJointPieceFlat(2));
}

// F2's end is closed against F1's minimum end: F2 is cut along the plate's border there and says why.
TEST(BendingFlangeCorner, AClosedEndAgainstAnEndThatIsNotClosedWarnsAndCutsAtTheBorder) {
  Corner corner({{TheCorner, Kind::Minimum}}, {{TheCorner, Kind::Closed}});
  ASSERT_EQ(corner.error, "");
  // The platform's text of the warning: its key and its message with the two names.
  const QRVBendoraInputError_var warning =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0425", "QRVBendoraInputError");
  warning->SetNLSDiagnosticParams(
      {QRVUnicodeString(FeatureAlias(corner.f2).c_str()), QRVUnicodeString(FeatureAlias(corner.f1).c_str())});
  const std::string expected = warning->GetNLSMessage().ConvertToChar();
  EXPECT_NE(expected.find(FeatureAlias(corner.f2)), std::string::npos);
  EXPECT_NE(expected.find(FeatureAlias(corner.f1)), std::string::npos);
  const std::vector<std::string> warnings = FeatureWarnings(corner.part, corner.f2);
  EXPECT_EQ(warnings, std::vector<std::string>{expected});
  ExpectSoundSheet(corner.part);
  EXPECT_VOLUME(corner.part.Folded(), OpenFolded(2, 160));
  EXPECT_VOLUME(corner.part.Flat(), OpenFlat(2, 160));
}

// Four flanges around the plate, each closed at both ends: four closed corners, against the open tray.
class FourEdges : public testing::TestWithParam<bool> {};

TEST_P(FourEdges, ClosedAtBothEndsCloseEveryCorner) {
  const bool closed = GetParam();
  SheetPart part = Plate({100, 60, 2});
  ASSERT_NO_FATAL_FAILURE(FlangeAllAround(part, closed ? std::optional<Kind>(Kind::Closed) : std::nullopt));
  const double folded = closed ? 38466.548 : 36226.548, flat = closed ? 38253.788 : 36026.522;
  EXPECT_NEAR(OpenFolded(2, 320) + (closed ? 8 * ClosedPieceFolded(2) : 0), folded, 1e-3);
  EXPECT_NEAR(OpenFlat(2, 320) + (closed ? 8 * ClosedPieceFlat(2) : 0), flat, 1e-3);
  EXPECT_VOLUME(part.Folded(), folded);
  // Flat, the neighbour's cut carried onto a wall touches the wall's straight end tangentially at the end
  // of the bend: it must be laid whole up to that end, not stopped where the touch comes within the
  // tolerance and closed by a stray side face (0.058 over, each corner a little).
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), flat);
  if (!closed) return;

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_NEAR(OpenFolded(3, 320) + 8 * ClosedPieceFolded(3), 58501.805, 1e-3);
  EXPECT_NEAR(OpenFlat(3, 320) + 8 * ClosedPieceFlat(3), 57811.260, 1e-3);
  EXPECT_VOLUME(part.Folded(), 58501.805);
  EXPECT_VOLUME(part.Flat(), 57811.260);
}

INSTANTIATE_TEST_SUITE_P(BendingFlangeCorner, FourEdges, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Closed" : "Open"; });

}  // namespace
