// Flat joints at the corner of a plate 100 x 60 x 2 where F1, on the edge y = 0, and then F2, on the edge
// x = 100, meet: against an end that is not a flat joint, with legs of different lengths, and after the bend
// radius is changed. Folded, the walls keep once the material where their bends cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BendingFlange.h"
#include "FlatHoles.h"
#include "QRVBendoraInputError.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = std::numbers::pi;
using Kind = QRVISmBendExtremity::Type;

struct Sheet {
  double r = 4, t = 2;
  double K() const { return std::log10(std::min(100.0, 20 * r / t)) / 4; }
  double BA() const { return (r + K() * t) * Pi / 2; }
  double rho() const { return r + K() * t; }
};

// The plate with F1 (leg legs[0]) and F2 (leg legs[1]) laid without touching at the corner.
double OpenFolded(const Sheet& s, double leg1, double leg2) {
  return 100 * 60 * s.t + Pi / 4 * ((s.r + s.t) * (s.r + s.t) - s.r * s.r) * 160 +
         s.t * (100 * leg1 + 60 * leg2);
}
double OpenFlat(const Sheet& s, double leg1, double leg2) {
  return 100 * 60 * s.t + s.t * (100 * (s.BA() + leg1) + 60 * (s.BA() + leg2));
}

// What a flat joint adds to one wall past the corner, without its leg: folded, its bend cut at the angle
// psi at rho psi past the corner, up to R; flat, the rest of its prolongation beside the joint's segment.
double BendPieceFolded(const Sheet& s) {
  const double psi0 = s.r / s.rho();
  return ((s.r + s.t) * (s.r + s.t) - s.r * s.r) / 2 * (s.rho() * psi0 * psi0 / 2 + s.r * (Pi / 2 - psi0));
}
double BendPieceFlat(const Sheet& s) { return s.t * (s.r * s.r / 2 + s.r * (s.BA() - s.r)); }

// The material both cut bends hold where they cross.
double Sliver(const Sheet& s) { return FlatJointSliver(s.r, s.t, s.K()); }

// The joined corner: each wall keeps its bend piece and its leg R past the corner, the crossing once.
double JoinedFolded(const Sheet& s, double leg1, double leg2) {
  return OpenFolded(s, leg1, leg2) + 2 * BendPieceFolded(s) + s.r * s.t * (leg1 + leg2) - Sliver(s);
}
double JoinedFlat(const Sheet& s, double leg1, double leg2) {
  return OpenFlat(s, leg1, leg2) + 2 * BendPieceFlat(s) + s.r * s.t * (leg1 + leg2);
}

bool OneSolid(const QRVBody* body) {
  return body && body->GetDomainCount() == 1 && body->GetDomain(1)->GetDimension() == 3;
}

const QRVMathPoint TheCorner = {100, 0, 0};

struct Corner {
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var f1, f2;
  std::string error;

  Corner(Kind f1End, Kind f2End, double leg1 = 30, double leg2 = 30) {
    part.WithRadius(4);
    EXPECT_EQ(part.Update(), "");
    f1 = AddBendingFlange(part, {.edge = {50, 0, 0}, .leg = leg1, .ends = {{TheCorner, f1End}}});
    EXPECT_EQ(part.Update(), "");
    f2 = AddBendingFlange(part, {.edge = {100, 30, 0}, .leg = leg2, .ends = {{TheCorner, f2End}}});
    error = part.Update();
  }
};

// A flat joint against a minimum end is not made: the later wall warns, naming both features, and ends
// at the plate's border in both views, the corner left open; nothing is left for the join to cut.
TEST(FlatJointCorner, AgainstAMinimumEndWarnsAndEndsAtTheBorder) {
  Corner corner(Kind::Minimum, Kind::FlatJoint);
  ASSERT_EQ(corner.error, "");
  const QRVBendoraInputError_var warning =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0426", "QRVBendoraInputError");
  warning->SetNLSDiagnosticParams(
      {QRVUnicodeString(FeatureAlias(corner.f2).c_str()), QRVUnicodeString(FeatureAlias(corner.f1).c_str())});
  EXPECT_EQ(FeatureWarnings(corner.part, corner.f2),
            std::vector<std::string>{warning->GetNLSMessage().ConvertToChar()});
  ExpectSoundSheet(corner.part);
  EXPECT_VOLUME(corner.part.Folded(), OpenFolded({}, 30, 30));
  EXPECT_VOLUME(corner.part.Flat(), OpenFlat({}, 30, 30));
}

// Legs of 30 and 20: the legs' inner faces meet on x = 104, y = -4 up to the shorter one, and each leg
// reaches R past the corner. The crossing of the bends is the same and is kept once.
TEST(FlatJointCorner, LegsOfDifferentLengthsKeepTheCrossingOnce) {
  for (const auto& [leg1, leg2] : {std::pair{30.0, 20.0}, std::pair{20.0, 30.0}}) {
    SCOPED_TRACE("legs " + std::to_string(leg1) + " and " + std::to_string(leg2));
    Corner corner(Kind::FlatJoint, Kind::FlatJoint, leg1, leg2);
    ASSERT_EQ(corner.error, "");
    ExpectSoundSheet(corner.part);
    EXPECT_TRUE(OneSolid(corner.part.Folded()));
    EXPECT_VOLUME(corner.part.Folded(), JoinedFolded({}, leg1, leg2));
    EXPECT_VOLUME(corner.part.Flat(), JoinedFlat({}, leg1, leg2));
  }
}

// The bend radius changed after the corner was made: both walls rebuild with the new radius, their
// prolongations with it, and the join keeps the new crossing once.
TEST(FlatJointCorner, ARadiusEditRebuildsTheJoin) {
  Corner corner(Kind::FlatJoint, Kind::FlatJoint);
  ASSERT_EQ(corner.error, "");
  for (const double r : {5.0, 3.0}) {
    SCOPED_TRACE("radius " + std::to_string(r));
    corner.part.WithRadius(r);
    ASSERT_EQ(corner.part.Update(), "");
    const Sheet sheet{.r = r};
    ExpectSoundSheet(corner.part);
    EXPECT_TRUE(OneSolid(corner.part.Folded()));
    EXPECT_VOLUME(corner.part.Folded(), JoinedFolded(sheet, 30, 30));
    EXPECT_VOLUME(corner.part.Flat(), JoinedFlat(sheet, 30, 30));
  }
}

// A plate only 8 wide, with F3 (leg 20) on its far edge y = 8, before or after F1: the axis of F3's bend
// runs beside F1's, 8 apart, within the reach of the corner, and F2's join is made with F1's bend alone.
// The corner is the one of the wide plate, the plate and F2 lacking the width 52, and F3 adds its bend and
// its leg.
TEST(FlatJointCorner, ABendBesideTheOtherWallsIsNoPartOfTheJoin) {
  const Sheet s;
  const double lacking = 60 - 8, leg3 = 20;
  const double quarterRing = Pi / 4 * ((s.r + s.t) * (s.r + s.t) - s.r * s.r);
  const double folded = JoinedFolded(s, 30, 30) - lacking * s.t * (100 + 30) - lacking * quarterRing +
                        100 * (quarterRing + s.t * leg3);
  const double flat =
      JoinedFlat(s, 30, 30) - lacking * s.t * (100 + s.BA() + 30) + 100 * s.t * (s.BA() + leg3);
  for (const bool f3First : {false, true}) {
    SCOPED_TRACE(f3First ? "F3 before F1" : "F3 after F1");
    SheetPart part = Plate({100, 8, 2});
    part.WithRadius(s.r);
    ASSERT_EQ(part.Update(), "");
    const auto addF3 = [&] {
      ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 8, 0}, .leg = leg3}));
      ASSERT_EQ(part.Update(), "");
    };
    if (f3First) {
      ASSERT_NO_FATAL_FAILURE(addF3());
    }
    ASSERT_TRUE(
        AddBendingFlange(part, {.edge = {50, 0, 0}, .leg = 30, .ends = {{TheCorner, Kind::FlatJoint}}}));
    ASSERT_EQ(part.Update(), "");
    if (!f3First) {
      ASSERT_NO_FATAL_FAILURE(addF3());
    }
    ASSERT_TRUE(
        AddBendingFlange(part, {.edge = {100, 4, 0}, .leg = 30, .ends = {{TheCorner, Kind::FlatJoint}}}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    EXPECT_TRUE(OneSolid(part.Folded()));
    EXPECT_VOLUME(part.Folded(), folded);
    EXPECT_VOLUME(part.Flat(), flat);
  }
}

// The material that two walls turned by the angle `turn`, legs `leg` long, both hold: the points of the
// second wall, at (rho, psi) in its bend or (d, l) across and along its leg, and u along its guide from
// its far end to where its joint cuts it, that the first holds too. With the corner at the origin, the
// first bends towards -y about the axis y = 0, z = t + R, and the second is its image in the mitre
// x = -y. Along u the first holds a union of intervals, whose ends are where the line crosses its skins,
// its bend's limits, its joint and its leg's faces: those are found exactly, the rest by the midpoint rule.
bool InFirstWall(const Sheet& s, double turn, double leg, double x, double y, double z) {
  const double across = -y, down = s.t + s.r - z;  // from the bend's axis, at the angle 0 straight down
  const double radius = std::hypot(across, down), angle = std::atan2(across, down);
  if (radius >= s.r && radius <= s.r + s.t && angle >= 0 && angle <= turn)
    return x <= std::min(s.rho() * angle, s.r);
  const double d = across * std::sin(turn) + down * std::cos(turn);
  const double l = across * std::cos(turn) - down * std::sin(turn);
  return d >= s.r && d <= s.r + s.t && l >= 0 && l <= leg && x <= s.r;
}

double OverlapAlong(const Sheet& s, double turn, double leg, double x, double z, double reach) {
  const double down = s.t + s.r - z;
  std::vector<double> ends = {-reach, 60};  // y from the second wall's joint to its far end
  const auto add = [&](double across) { ends.push_back(-across); };
  for (const double r : {s.r, s.r + s.t})
    if (r * r >= down * down) add(std::sqrt(r * r - down * down)), add(-std::sqrt(r * r - down * down));
  for (const double angle : {0.0, turn, x / s.rho()})
    if (std::fabs(std::cos(angle)) > 1e-12) add(down * std::tan(angle));
  for (const double d : {s.r, s.r + s.t}) add((d - down * std::cos(turn)) / std::sin(turn));
  for (const double l : {0.0, leg}) add((l + down * std::sin(turn)) / std::cos(turn));
  std::sort(ends.begin(), ends.end());
  double length = 0;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double low = std::max(ends[i], -reach), high = std::min(ends[i + 1], 60.0);
    if (high > low && InFirstWall(s, turn, leg, x, (low + high) / 2, z)) length += high - low;
  }
  return length;
}

double WallsOverlap(const Sheet& s, double turn, double leg) {
  constexpr int Across = 200, Angles = 800, Along = 2000;
  const double c = s.t + s.r;
  double volume = 0;
  for (int i = 0; i < Across; ++i) {
    const double r = s.r + s.t * (i + 0.5) / Across;
    for (int j = 0; j < Angles; ++j) {
      const double psi = turn * (j + 0.5) / Angles;
      const double reach = std::min(s.rho() * psi, s.r);
      volume += r * OverlapAlong(s, turn, leg, r * std::sin(psi), c - r * std::cos(psi), reach) *
                (s.t / Across) * (turn / Angles);
    }
    for (int j = 0; j < Along; ++j) {
      const double l = leg * (j + 0.5) / Along;
      const double x = r * std::sin(turn) + l * std::cos(turn),
                   z = c - r * std::cos(turn) + l * std::sin(turn);
      volume += OverlapAlong(s, turn, leg, x, z, s.r) * (s.t / Across) * (leg / Along);
    }
  }
  return volume;
}

// Walls at 60 degrees turn their bends by 120 degrees and lean over the plate, so that their legs cross
// above the corner as well as their bends past it: the join keeps what both hold once, in one valid
// solid. Flat, each bend develops over rho 2 pi / 3.
TEST(FlatJointCorner, WallsAtSixtyDegreesAreJoined) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  AddBendingFlange(part, {.edge = {50, 0, 0}, .angle = 60, .ends = {{TheCorner, Kind::FlatJoint}}});
  ASSERT_EQ(part.Update(), "");
  AddBendingFlange(part, {.edge = {100, 30, 0}, .angle = 60, .ends = {{TheCorner, Kind::FlatJoint}}});
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(OneSolid(part.Folded()));
  ExpectSoundSheet(part);
  EXPECT_TRUE(QRVIsValidBody(*part.Folded()));
  const Sheet s;
  const double turn = 2 * Pi / 3, ba = s.rho() * turn, psi0 = s.r / s.rho();
  const double section = ((s.r + s.t) * (s.r + s.t) - s.r * s.r) / 2;
  const double open = 100 * 60 * s.t + section * turn * 160 + s.t * 30 * 160;
  const double piece = section * (s.rho() * psi0 * psi0 / 2 + s.r * (turn - psi0)) + s.r * s.t * 30;
  EXPECT_VOLUME(part.Folded(), open + 2 * piece - WallsOverlap(s, turn, 30));
  EXPECT_VOLUME(part.Flat(), 100 * 60 * s.t + s.t * 160 * (ba + 30) +
                                 2 * s.t * (s.r * s.r / 2 + s.r * (ba - s.r) + 30 * s.r));
}

// Flanges stored at a level from before bends were cut at corners keep their whole reach past the corner,
// each wall R longer, as that level built them: the join does not run there, nor fail.
TEST(FlatJointCorner, FlangesOfALevelThatDoesNotCutCornersKeepTheirReach) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var f1 =
      AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{TheCorner, Kind::FlatJoint}}});
  StoreAtLevel(f1, 92);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var f2 =
      AddBendingFlange(part, {.edge = {100, 30, 0}, .ends = {{TheCorner, Kind::FlatJoint}}});
  StoreAtLevel(f2, 92);
  ASSERT_EQ(part.Update(), "");
  const Sheet sheet;
  const double reach = Pi / 4 * ((sheet.r + sheet.t) * (sheet.r + sheet.t) - sheet.r * sheet.r) * sheet.r +
                       30 * sheet.t * sheet.r;
  EXPECT_VOLUME(part.Folded(), OpenFolded(sheet, 30, 30) + 2 * reach);
}

// A hole drawn flat on F2's bend zone where the corner prolonged it, beside the joint: it goes through the
// bend faces that the join rebuilt. Folded, a region of the bend of flat area A holds A t (R + t/2) / rho.
TEST(FlatJointCorner, AHoleDrawnFlatOnTheProlongedBendGoesThroughTheRebuiltFaces) {
  Corner corner(Kind::FlatJoint, Kind::FlatJoint);
  ASSERT_EQ(corner.error, "");
  const Sheet sheet;
  DrillFlatHole(corner.part, {100 + sheet.BA() / 2, -2, 0}, 1);
  ExpectSoundSheet(corner.part);
  EXPECT_TRUE(OneSolid(corner.part.Folded()));
  const double area = Pi / 4;
  EXPECT_VOLUME(corner.part.Flat(), JoinedFlat(sheet, 30, 30) - area * sheet.t);
  EXPECT_VOLUME(corner.part.Folded(),
                JoinedFolded(sheet, 30, 30) - area * sheet.t * (sheet.r + sheet.t / 2) / sheet.rho());
}

}  // namespace
