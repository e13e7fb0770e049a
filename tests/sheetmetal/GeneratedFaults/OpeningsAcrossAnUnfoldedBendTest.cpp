// A flange turned up by 16 degrees on the edge y = 0 of a wall, unfolded, then a hole and a cut-out drawn
// across its flat bend zone, each reaching into the wall and the leg, and the bend folded back. The two
// openings part the zone's skins into three pieces; the middle one, between the hole and the cut-out, is
// bounded on one side by the arcs of the hole, which bite into its box. Across the sheet the trim pairs
// each new piece of a skin with the piece of the other skin from a point inside it, taken on a diagonal of
// its box: there the diagonal grazes the piece at a corner of the hole's arc before it crosses it. The
// middle pieces must keep their types and links in the flat pattern too, whether the sheet was that thin
// when the openings were made or reached it by an edit of the thickness, and the flat pattern loses
// what the openings take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FlatHoles.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double L = 123.648, W = 124.479, R = 6.19175, K = 0.377987, Turn = 16.2336, Leg = 28.9257;
// The hole's diameter, the cut-out's sides along and across the edge, where each is centred along the
// edge and at what fraction of the zone's width from the wall's bend line.
constexpr double Diameter = 5.75484, HoleAt = 51.832, HoleFraction = 0.498685;
constexpr double CutAlong = 8.28099, CutAcross = 6.6442, CutAt = 63.6107, CutFraction = 0.830528;

double Zone(double t) { return (R + K * t) * Turn * Pi / 180; }

// A flange of the leg's length from the end of its bend, turned by the angle given.
void AddFlange(SheetPart& part) {
  const QRVISmPredefinedFlange_var made(
      QRVIZLP_Factory_var(part.Host().Container())->CreatePredefinedFlange(part.Host().Part()).Get());
  ASSERT_TRUE(made);
  made->SetType(2);
  made->AddGuide(part.EdgeAt({L / 2, 0, 0}));
  made->SetLengthType(0);
  made->SetLength(Leg);
  made->SetAngleType(1);
  made->SetAngle(Turn);
  made->SetOrientation(1);
  made->SetTrimType(0);
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(made->CreatePredefinedProfile(profile, edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
}

// The bend unfolded about the wall, its inner face picked in the middle of its arc.
void Unfold(SheetPart& part, double t) {
  const QRVISpecObject_var input = part.Last();
  QRVISpecObject_var unfold, angle;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateUnfold(input, unfold), S_OK);
  const QRVISmFoldUnfold_var unfolding(unfold.Get());
  ASSERT_EQ(unfolding->SetReference(FaceFeatureNear(input, QRVFoldedView, {L / 2, W / 2, t})), S_OK);
  const double half = Turn * Pi / 360;
  const QRVMathPoint inner(L / 2, -R * std::sin(half), R + t - R * std::cos(half));
  ASSERT_EQ(unfolding->AddFoldUnfoldFace(FaceFeatureNear(input, QRVFoldedView, inner), angle), S_OK);
  ASSERT_EQ(part.Update(), "");
}

void Fold(SheetPart& part, double t) {
  const QRVISpecObject_var input = part.Last();
  QRVISpecObject_var fold;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateFold(input, fold), S_OK);
  const QRVISmFoldUnfold_var folding(fold.Get());
  ASSERT_EQ(folding->SetReference(FaceFeatureNear(input, QRVFoldedView, {L / 2, W / 2, t})), S_OK);
  ASSERT_EQ(folding->SelectAllFaces(), S_OK);
  ASSERT_EQ(part.Update(), "");
}

// Both openings are drawn on the bottom skin of the unfolded part; their sketches are returned so that
// an edit of the thickness can move them with the zone.
QRVISketch_var DrillHole(SheetPart& part, double t) {
  const QRVMathPoint centre(HoleAt, -HoleFraction * Zone(t), 0);
  const QRVISketch_var sketch(
      part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({centre.GetX(), centre.GetY()}); }).Get());
  const QRVISpecObject_var support = FaceFeatureNear(part.Last(), QRVFoldedView, centre);
  HoleOnSketch(part, support, QRVISpecObject_var(sketch.Get()), Diameter);
  EXPECT_EQ(part.Update(), "");
  return sketch;
}

QRVISketch_var CutOut(SheetPart& part, double t) {
  const double x = CutAt - CutAlong / 2, y = -CutFraction * Zone(t) - CutAcross / 2;
  const QRVISketch_var sketch(
      part.Sketch([&](QRVI2DWFFactory& draw) {
            DrawPolygon(draw, {{x, y}, {x + CutAlong, y}, {x + CutAlong, y + CutAcross}, {x, y + CutAcross}});
          })
          .Get());
  QRVISpecObject_var feature;
  EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  EXPECT_TRUE(cutOut);
  if (!cutOut) return sketch;
  cutOut->SetProfile(QRVISpecObject_var(sketch.Get()));
  cutOut->SetDirection(QRVISpecObject_var());
  EXPECT_EQ(part.Update(), "");
  return sketch;
}

// The sketch moved across the edge by the change of its opening's place in the zone.
void MoveAcross(const QRVISketch_var& sketch, double by) {
  QRVMathPoint origin;
  QRVMathVector h, v;
  sketch->GetAbsoluteAxis(origin, h, v);
  sketch->SetAbsoluteAxis(origin + QRVMathVector(0, by, 0), h, v);
}

struct Case {
  const char* name;
  double t;      // the sheet at the end
  double madeT;  // the thickness when the openings are made, the end thickness when zero
};

class OpeningsAcrossAnUnfoldedBend : public testing::TestWithParam<Case> {};

TEST_P(OpeningsAcrossAnUnfoldedBend, KeepTheSkinsBetweenThemTypedInBothViews) {
  const Case c = GetParam();
  const double made = c.madeT > 0 ? c.madeT : c.t;
  SheetPart part = Plate({L, W, made});
  part.WithRadius(R).WithOwnKFactor(K);
  ASSERT_EQ(part.Update(), "");
  AddFlange(part);
  if (HasFatalFailure()) return;
  Unfold(part, made);
  if (HasFatalFailure()) return;
  const QRVISketch_var hole = DrillHole(part, made);
  const QRVISketch_var cut = CutOut(part, made);
  const QRVISpecObject_var cutOut = part.Last();
  Fold(part, made);
  if (HasFailure()) return;
  if (c.madeT > 0) {
    part.WithThickness(c.t);
    const double wider = Zone(c.t) - Zone(made);
    MoveAcross(hole, -HoleFraction * wider);
    MoveAcross(cut, -CutFraction * wider);
    ASSERT_EQ(part.Update(), "");
  }
  ExpectSoundSheet(part, cutOut);
  ExpectSoundSheet(part);
  // Flat, the wall, the zone and the leg lie in one plane, and each opening goes through it whole.
  const double area = L * (W + Zone(c.t) + Leg) - Pi * Diameter * Diameter / 4 - CutAlong * CutAcross;
  EXPECT_VOLUME(part.Flat(), area * c.t);
}

INSTANTIATE_TEST_SUITE_P(Sheets, OpeningsAcrossAnUnfoldedBend,
                         testing::Values(Case{"MadeThin", 1.46619, 0},
                                         Case{"ThinnedByAnEdit", 1.46619, 5.17595},
                                         Case{"MadeThick", 5.17595, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
