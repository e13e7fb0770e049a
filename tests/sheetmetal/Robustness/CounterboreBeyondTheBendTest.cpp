// A hole drilled in the bracket, on its leg beyond the bend or on its wall, and the bend unfolded about
// the wall: the unfold lays the leg flat with its hole, in both views, as the flat pattern has it. An
// unfold that removes the bend carries the leg onto the wall's plane with the hole as it was drilled, a
// counterbore's step and a hole slanted through the leg included, and leaves the wall and the carried leg
// one face each on either skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVIPrtHole.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double T = 2, R = 4;

const QRVMathPoint OnTheLeg{R + 100 + T, 25, 20}, OnTheWall{30, 25, T};

// The bottom and the top faces of a result. Laid flat, the wall, the strip and the leg have one of each;
// once the bend is removed, the wall and the leg carried onto its plane have.
struct Skins {
  int bottoms = 0, tops = 0;
  bool operator==(const Skins&) const = default;
};

void PrintTo(const Skins& skins, std::ostream* out) {
  *out << skins.bottoms << " bottom and " << skins.tops << " top faces";
}

Skins SkinsOf(const QRVISpecObject_var& unfold, const char* view) {
  Skins skins;
  if (const QRVBody* body = QRVStoredBody(QRVStorage(unfold, view, "result")))
    for (QRVCell* cell : body->GetAllCells(2)) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
      skins.bottoms += type == QRVSmBottomFace;
      skins.tops += type == QRVSmTopFace;
    }
  return skins;
}

constexpr Skins LaidFlat{3, 3}, Removed{2, 2};

// The bracket's flat volume with the hole, and the unfold of its bend: its volumes in both views, or the
// text of the error it stopped on. The unfold removes its bend when asked.
struct Unfolded {
  double flat = 0;
  Volumes unfold;
  std::string error;
  // The most that a normal of a face between the skins of the unfold's folded result leans off the
  // plane of the wall: the sine of the slant of a hole drilled slanted, 0 for one drilled square.
  double lean = 0;
  // The skins of the unfold's results, folded and flat.
  Skins folded, unfolded;
};

// Read on a grid over the parameters of each curved face between the skins, the wall lying on z = 0: a
// degree apart round a hole's wall, whose lean then comes within 1e-4 of its greatest.
double LeanOffTheSheet(const QRVISpecObject_var& unfold) {
  constexpr int round = 361, along = 3;
  const QRVBody* body = QRVStoredBody(QRVStorage(unfold, QRVFoldedView, "result"));
  double lean = 0;
  if (body)
    for (QRVCell* cell : body->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      if (type != QRVSmNoFaceType || face->IsPlanar()) continue;
      double lowU = 0, highU = 0, lowV = 0, highV = 0;
      face->GetLimits().GetExtremities(lowU, highU, lowV, highV);
      for (int i = 0; i < round; ++i)
        for (int j = 0; j < along; ++j) {
          const QRVSurParam at(lowU + (highU - lowU) * i / (round - 1),
                               lowV + (highV - lowV) * j / (along - 1));
          lean = std::max(lean, std::fabs(face->GetOwnNormal(at).GetZ()));
        }
    }
  return lean;
}

Unfolded UnfoldAfter(const std::function<void(SheetPart&)>& drill, bool removingTheBend) {
  Unfolded out;
  SheetPart part = Bracket();
  drill(part);
  EXPECT_EQ(part.Update(), "");
  out.flat = QRVBodyVolume(*part.Flat());
  const double half = M_PI / 4;
  const QRVISpecObject_var unfold =
      AddUnfold(part, {50, 25, T}, {{100 + R * std::sin(half), 25, T + R * (1 - std::cos(half))}});
  if (removingTheBend) {
    EXPECT_EQ(QRVISmFoldUnfold_var(unfold.Get())->ChangeModeType(1, QRVSmFoldUnfoldFace::RemoveFaceBit),
              S_OK);
  }
  if (part.Host().Update().empty()) {
    out.unfold = ResultsOf(unfold);
    ExpectSoundSheet(part, unfold);
    out.folded = SkinsOf(unfold, QRVFoldedView);
    out.unfolded = SkinsOf(unfold, QRVFlatView);
  } else if (const QRVMfErrUpdate* stored = UpdateErrorOf(unfold)) {
    out.error = stored->GetNLSMessage().ConvertToChar();
  } else {
    out.error = "no update error on the unfold";
  }
  out.lean = LeanOffTheSheet(unfold);
  return out;
}

Unfolded UnfoldWithAHole(const QRVMathPoint& at, QRVPrtHoleType type, bool removingTheBend) {
  return UnfoldAfter(
      [&](SheetPart& part) {
        const QRVISpecObject_var hole = AddThreadedHole3D(part, at, 8);
        EXPECT_TRUE(hole);
        if (type != QRVPrtHoleCounterbored) QRVINewHole_var(hole.Get())->SetHoleType(type);
      },
      removingTheBend);
}

// A plain hole of diameter 8 from the leg's outer face through the leg, its axis turned by the angle from
// the leg's normal about the z axis: its support is a datum plane through the point whose own normal, the
// way into the material, is the axis.
constexpr double Slant = 30 * M_PI / 180;

void DrillSlantedThroughTheLeg(SheetPart& part) {
  const QRVIContainer_var container(part.Host().Container());
  const QRVISpecObject_var plane = QRVIJWDFactory_var(container)->CreatePlane(
      QRVMathPlane(OnTheLeg, QRVMathVector(0, 0, 1), QRVMathVector(std::sin(Slant), std::cos(Slant), 0)));
  ASSERT_TRUE(plane);
  plane->Update();
  const QRVISpecObject_var hole = QRVIZLP_Factory_var(container)->CreateHole3D(OnTheLeg, plane, nullptr, 1);
  const QRVINewHole_var newHole(hole.Get());
  ASSERT_TRUE(newHole) << "the 3D hole was not made";
  newHole->GetDiameterParm()->Valuate(8.0 / 1000);
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  newHole->SetHoleType(QRVPrtHoleSimple);
}

struct Built {
  const char* name;
  QRVMathPoint at;
  QRVPrtHoleType type;
  bool removingTheBend;
};

class HoleAndUnfold : public testing::TestWithParam<Built> {};

TEST_P(HoleAndUnfold, LaysItFlatAsThePatternHasIt) {
  const Built& c = GetParam();
  const Unfolded made = UnfoldWithAHole(c.at, c.type, c.removingTheBend);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, c.name);
  const Skins expected = c.removingTheBend ? Removed : LaidFlat;
  EXPECT_EQ(made.folded, expected) << c.name << ", folded";
  EXPECT_EQ(made.unfolded, expected) << c.name << ", flat";
}

// A counterbore anywhere for a plain unfold; for one that removes the bend, a hole through the leg, and a
// counterbore on the wall, which stays as it was.
INSTANTIATE_TEST_SUITE_P(
    CounterboreBeyondTheBend, HoleAndUnfold,
    testing::Values(Built{"CounterboreOnTheLeg", OnTheLeg, QRVPrtHoleCounterbored, false},
                    Built{"CounterboreOnTheWall", OnTheWall, QRVPrtHoleCounterbored, false},
                    Built{"HoleThroughTheLegRemovingTheBend", OnTheLeg, QRVPrtHoleSimple, true},
                    Built{"CounterboreOnTheWallRemovingTheBend", OnTheWall, QRVPrtHoleCounterbored, true}),
    [](const testing::TestParamInfo<Built>& info) { return std::string(info.param.name); });

// The counterbore's step and wall beyond the bend come with the leg onto the wall's plane, as they were
// drilled: only the strip of the bend is rebuilt, and it goes into the leg's faces.
TEST(CounterboreBeyondTheBend, AnUnfoldThatRemovesTheBendKeepsIt) {
  const Unfolded made = UnfoldWithAHole(OnTheLeg, QRVPrtHoleCounterbored, true);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold that removes the bend");
  EXPECT_EQ(made.folded, Removed) << "folded";
  EXPECT_EQ(made.unfolded, Removed) << "flat";
}

// A hole drilled slanted through the leg: a plain unfold keeps the leg as it was, its hole slanted and
// the sheet's volume that of the flat pattern.
TEST(SlantedHoleBeyondTheBend, AnUnfoldLaysItFlatStillSlanted) {
  const Unfolded made = UnfoldAfter(DrillSlantedThroughTheLeg, false);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold");
  EXPECT_NEAR(made.lean, std::sin(Slant), 1e-3) << "the hole's wall leans as it was drilled";
}

// The hole's wall comes with the leg still slanted, where a leg rebuilt from one skin would have it square
// to the sheet at the size of its ellipse on that skin.
TEST(SlantedHoleBeyondTheBend, AnUnfoldThatRemovesTheBendKeepsItSlanted) {
  const Unfolded made = UnfoldAfter(DrillSlantedThroughTheLeg, true);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold that removes the bend");
  EXPECT_NEAR(made.lean, std::sin(Slant), 1e-3) << "the hole's wall leans as it was drilled";
  EXPECT_EQ(made.folded, Removed) << "folded";
  EXPECT_EQ(made.unfolded, Removed) << "flat";
}

// The two bends of the part, each a face of its own, removed by one unfold from the wall: the part keeps the
// flat pattern's volume in both views, and no skin of a bend is left in either.
void ExpectTwoBendsRemoved(SheetPart& part, const char* what) {
  const double flat = QRVBodyVolume(*part.Flat());
  // A point on the inner face of each bend.
  std::vector<QRVMathPoint> bends;
  for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmTopFace && !face->IsPlanar()) bends.push_back(face->GetOwnPoint());
  }
  ASSERT_EQ(bends.size(), 2u);
  const QRVISpecObject_var unfold = AddUnfold(part, {50, 25, T}, {bends[0], bends[1]});
  for (const int position : {1, 2})
    EXPECT_EQ(
        QRVISmFoldUnfold_var(unfold.Get())->ChangeModeType(position, QRVSmFoldUnfoldFace::RemoveFaceBit),
        S_OK);
  ASSERT_EQ(part.Host().Update(), "");
  ExpectSoundSheet(part, unfold);
  ExpectSame(ResultsOf(unfold), {flat, flat}, what);
  EXPECT_EQ(SkinsOf(unfold, QRVFoldedView), Removed) << "folded";
  EXPECT_EQ(SkinsOf(unfold, QRVFlatView), Removed) << "flat";
}

// A second flange on the top of the leg, turned back over the wall, with a counterbore on it: both bends
// removed, the second met beyond the first, the counterbore comes with the second leg onto the wall's
// plane, and both strips go into the faces of the legs.
TEST(CounterboreBeyondTheBend, AnUnfoldThatRemovesTwoBendsInARowKeepsIt) {
  SheetPart part = Bracket();
  part.Flange({.edge = {R + 100 + T / 2, 25, part.Folded()->GetBoundingBox().GetHigh().GetZ()}, .leg = 20});
  ASSERT_EQ(part.Update(), "");
  // The outer face of the second leg, which runs back over the wall.
  const QRVMathPoint onTheSecondLeg{90, 25, 42};
  ASSERT_TRUE(AddThreadedHole3D(part, onTheSecondLeg, 8));
  ASSERT_EQ(part.Update(), "");
  ExpectTwoBendsRemoved(part, "the unfold that removes both bends");
}

// A slot cut across the bend in the flat pattern parts it in two pieces, each a bend of its own, the leg
// beyond both: the counterbore on the leg comes with it onto the wall's plane when both are removed, though
// the leg is reached from the wall through either piece.
TEST(CounterboreBeyondTheBend, AnUnfoldThatRemovesABendPartedByASlotKeepsIt) {
  SheetPart part = Bracket();
  part.Host().Views()->SetCurrentView(QRVFlatView);
  ASSERT_TRUE(AddCutOut(part, {{98, 8}, {112, 8}, {112, 14}, {98, 14}}));
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddThreadedHole3D(part, OnTheLeg, 8));
  ASSERT_EQ(part.Update(), "");
  ExpectTwoBendsRemoved(part, "the unfold that removes both pieces of the bend");
}

}  // namespace
