// A corner of a plate 100 x 60 x 2 where two walls of inner radius 4 and leg 30 meet with ends of two
// different kinds, F1 on the edge y = 0 and then F2 on the edge x = 100; and the same plate with two
// plain predefined flanges, which build as they always have. The K factor is the standard one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "BendingFlange.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISmBendingFeature.h"
#include "QRVISmFlange.h"
#include "QRVSheetPart.h"
#include "QRVVertex.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double R = 4, T = 2, Leg = 30;
using Kind = QRVISmBendExtremity::Type;
const QRVMathPoint TheCorner = {100, 0, 0};

double K() { return std::log10(std::min(100.0, 20 * R / T)) / 4; }
double Rho() { return R + K() * T; }
double BendAllowance() { return Rho() * Pi / 2; }
// The plate with two walls along 160 of its border, the corner open.
double OpenFolded() { return 100 * 60 * T + Pi / 4 * ((R + T) * (R + T) - R * R) * 160 + Leg * T * 160; }
double OpenFlat() { return 100 * 60 * T + 160 * (BendAllowance() + Leg) * T; }
// Of a bend's section, the area per radian.
double SectionPerRadian() { return ((R + T) * (R + T) - R * R) / 2; }

std::vector<std::string> Warnings(const SheetPart& part) {
  std::vector<std::string> texts;
  const QRVIMfSynchroFailureReport_var report(part.Host().Container());
  if (!report) return texts;
  for (int i = 1; i <= report->GetFailureCount(); ++i)
    texts.push_back(report->GetFailureText(i).ConvertToChar());
  return texts;
}

void ExpectOneLump(const SheetPart& part) {
  ASSERT_TRUE(part.Folded());
  ASSERT_TRUE(part.Flat());
  for (const auto& [body, view] : {std::pair{part.Folded(), "folded"}, std::pair{part.Flat(), "flat"}}) {
    EXPECT_EQ(body->GetDomainCount(), 1) << view;
    // A closed shell is no lump: the features after it would take it for a skin.
    if (body->GetDomainCount() >= 1) {
      EXPECT_EQ(body->GetDomain(1)->GetDimension(), 3) << view;
    }
  }
}

// The edges of the body from one point to the other, either way round.
int EdgesBetween(const QRVBody* body, const QRVMathPoint& a, const QRVMathPoint& b) {
  int count = 0;
  for (QRVCell* cell : body->GetAllCells(1)) {
    const QRVList<QRVCell*> ends = cell->GetAllCells(0);
    if (ends.Size() != 2) continue;
    const QRVMathPoint p = static_cast<QRVVertex*>(ends[1])->GetMathPoint();
    const QRVMathPoint q = static_cast<QRVVertex*>(ends[2])->GetMathPoint();
    const auto at = [](const QRVMathPoint& x, const QRVMathPoint& y) { return x.DistanceTo(y) <= 1e-3; };
    count += (at(p, a) && at(q, b)) || (at(p, b) && at(q, a)) ? 1 : 0;
  }
  return count;
}

// Where F2's closed side, y = -R sin((x - 100) / rho) in the flat pattern, reaches the end of F1's
// prolongation, x = 104.
double ClosedSideAtF1sEnd() { return -R * std::sin(R / Rho()); }

struct MixedCase {
  const char* name;
  int f1End, f2End;
  double folded, flat;
};

// F1 closed, F2 a flat joint: F2's joint cuts both walls, as at a corner where both ends are flat joints.
// In the flat pattern each bend zone keeps of its prolongation all but the triangle past the segment from
// (100, 0) to (104, -4), t (R^2 / 2 + R (BA - R)), and its leg R t 30: 24581.924. Folded, each wall is cut
// through its thickness along that segment folded back, and the two cut bends cross inside the neutral
// fibre. Those are the cuts of a corner where both ends are flat joints, so the walls cross in the same
// sliver, 2.617, and the solid keeps it once as there: 24682.995, not the 24685.612 of the two walls
// counted apart.
//
// F1 a flat joint, F2 closed: F2 is cut as at a closed corner, its side on y = -R sin((x - 100) / rho),
// keeping R ((R + t)^2 - R^2) / 2 folded and t R rho flat of its bend. F1 keeps its prolongation to x = 104
// but loses, in the flat pattern, the triangle above the straight line from (100, 0) to (104, -2.960),
// where F2's side reaches x = 104: folded that line is a helix of F1's bend, up to the angle
// phi1 = 2.960 / rho. Each keeps its leg R t 30. F1's straight side does not follow F2's sine, so the lens
// between them, 0.368 mm^2 flat, lies in both walls and counts twice in the figures.
double ClosedAgainstJointFolded() {
  const double phi1 = -ClosedSideAtF1sEnd() / Rho();
  const double f2 = R * SectionPerRadian() + R * T * Leg;
  const double f1 = SectionPerRadian() * (R * Pi / 2 - R * phi1 / 2) + R * T * Leg;
  return OpenFolded() + f1 + f2;
}
double ClosedAgainstJointFlat() {
  const double f2 = T * R * Rho() + R * T * Leg;
  const double f1 = T * (R * BendAllowance() + R * ClosedSideAtF1sEnd() / 2) + R * T * Leg;
  return OpenFlat() + f1 + f2;
}

class MixedCorner : public testing::TestWithParam<MixedCase> {};

TEST_P(MixedCorner, OneKindCutsTheCorner) {
  const MixedCase& c = GetParam();
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(R);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{TheCorner, c.f1End}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {100, 30, 0}, .ends = {{TheCorner, c.f2End}}}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(Warnings(part), std::vector<std::string>{});
  ExpectSoundSheet(part);
  ExpectOneLump(part);
  EXPECT_VOLUME(part.Folded(), c.folded);
  EXPECT_VOLUME(part.Flat(), c.flat);

  // Which side is cut, read off the flat pattern's bottom skin.
  const QRVBody* flat = part.Flat();
  if (c.f2End == Kind::FlatJoint) {
    EXPECT_EQ(EdgesBetween(flat, TheCorner, {104, -4, 0}), 2) << "both zones end on the joint, kept apart";
  } else {
    EXPECT_EQ(EdgesBetween(flat, TheCorner, {100 + BendAllowance(), -4, 0}), 1) << "F2's closed side";
    EXPECT_EQ(EdgesBetween(flat, TheCorner, {104, ClosedSideAtF1sEnd(), 0}), 1) << "F1's cut side";
  }
}

INSTANTIATE_TEST_SUITE_P(
    BendingFlangeCorner, MixedCorner,
    testing::Values(MixedCase{"F1ClosedF2FlatJoint", Kind::Closed, Kind::FlatJoint, 24682.995, 24581.924},
                    MixedCase{"F1FlatJointF2Closed", Kind::FlatJoint, Kind::Closed, 24683.774, 24580.160}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BendingFlangeCorner, ClosedAgainstAFlatJointFiguresComeFromTheCuts) {
  EXPECT_NEAR(ClosedSideAtF1sEnd(), -2.960, 1e-3);
  EXPECT_NEAR(ClosedAgainstJointFolded(), 24683.774, 1e-3);
  EXPECT_NEAR(ClosedAgainstJointFlat(), 24580.160, 1e-3);
  const double piece = T * (R * R / 2 + R * (BendAllowance() - R)) + R * T * Leg;
  EXPECT_NEAR(OpenFlat() + 2 * piece, 24581.924, 1e-3);
}

// Two predefined flanges of the library at the same corner: neither is a bend-making feature nor reaches
// past its guide, so the corner stays open as it always was.
TEST(PlainFlangeCorner, TwoPredefinedFlangesBuildAsBefore) {
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(R);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var f1 = part.Flange({.edge = {50, 0, 0}, .leg = Leg});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var f2 = part.Flange({.edge = {100, 30, 0}, .leg = Leg});
  ASSERT_EQ(part.Update(), "");
  for (const QRVISpecObject_var& flange : {f1, f2}) {
    EXPECT_FALSE(QRVISmBendingFeature_var(flange.Get()));
    double atStart = -1, atEnd = -1;
    ASSERT_EQ(QRVISmFlange_var(flange.Get())->GetGuideProlongations(atStart, atEnd), S_OK);
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(atEnd, 0);
  }
  EXPECT_EQ(Warnings(part), std::vector<std::string>{});
  ExpectSoundSheet(part);
  ExpectOneLump(part);
  EXPECT_NEAR(OpenFolded(), 24113.274, 1e-3);
  EXPECT_NEAR(OpenFlat(), 24013.261, 1e-3);
  EXPECT_VOLUME(part.Folded(), 24113.274);
  EXPECT_VOLUME(part.Flat(), 24013.261);
}

}  // namespace
