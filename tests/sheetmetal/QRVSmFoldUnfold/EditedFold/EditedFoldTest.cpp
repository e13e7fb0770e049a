// A fold made after openings were drawn across an unfolded strip, rebuilt after an edit of the part's
// radius or thickness. The bracket: the plate 100 x 50 x t, a flange of leg 30 on the edge x = 100 bent up
// by a quarter turn, R and K = 0.4 of the part's own. Its bend unfolded about the wall lays the strip
// 100 <= x <= 100 + Z flat, Z = (R + K t) pi / 2, where the flat pattern has it; an opening is drawn on the
// strip, and the strip is folded back. The opening's sketch stays where it was drawn while the strip's width
// follows the edit, so that the opening may reach over a tangent line, or over both, only after the edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FlatHoles.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVMathBox.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double K = 0.4, Leg = 30, Width = 50;

double VolumeOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVBody* body = QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
  return body ? QRVBodyVolume(*body) : 0;
}

// The bracket's sheet at a radius and thickness, and what an opening through it, drawn on the flat
// pattern, takes from each view. Along x the flat pattern is the wall up to 100, the bend's zone up to
// 100 + Z and the leg beyond. Flat, the opening takes its area times t. Folded, what lies on the wall or
// the leg takes the same, and what lies on the zone wraps onto the bend: a length s across the zone is
// the angle s / (R + K t) of the ring between R and R + t, whose area per radian is t (R + t / 2), so that
// an area A of the zone takes A t (R + t / 2) / (R + K t).
struct Sheet {
  double r, t;

  double Zone() const { return (r + K * t) * Pi / 2; }
  double Folded() const { return Width * t * (100 + Leg + Pi / 2 * (r + t / 2)); }
  double Flat() const { return Width * t * (100 + Zone() + Leg); }

  struct Rectangle {
    double x0, y0, x1, y1;
  };
  // A round hole of the diameter about (x, y): its area between the lines x = low and x = high.
  struct Round {
    double x, y, d;
    double AreaBetween(double low, double high) const {
      const double r = d / 2;
      const auto below = [r](double u) {
        u = std::clamp(u, -r, r);
        return r * r * (Pi - std::acos(u / r)) + u * std::sqrt(r * r - u * u);
      };
      return std::max(0.0, below(high - x) - below(low - x));
    }
  };
  double FlatLoss(const Round& hole) const { return Pi * hole.d * hole.d / 4 * t; }
  double FoldedLoss(const Round& hole) const {
    const double onZone = hole.AreaBetween(100, 100 + Zone());
    return (Pi * hole.d * hole.d / 4 - onZone) * t + onZone / (r + K * t) * t * (r + t / 2);
  }

  double FlatLoss(const Rectangle& cut) const { return (cut.x1 - cut.x0) * (cut.y1 - cut.y0) * t; }
  double FoldedLoss(const Rectangle& cut) const {
    const double onZone = std::max(0.0, std::min(cut.x1, 100 + Zone()) - std::max(cut.x0, 100.0));
    const double flat = (cut.x1 - cut.x0) - onZone;
    return (cut.y1 - cut.y0) * (flat * t + onZone / (r + K * t) * t * (r + t / 2));
  }
};

class EditedFold : public testing::Test {
 protected:
  // The part of the case at hand.
  std::unique_ptr<SheetPart> part;

  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part->Host().Container()); }

  static QRVISpecObject_var Select(const QRVISpecObject_var& feature, QRVFace* face) {
    EXPECT_TRUE(face);
    if (!face) return {};
    const QRVIFeaturize_var featurize(
        QRVBRepDecode(face, QRVStorage(feature.Get(), QRVFoldedView, "result")).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }

  // A fold or unfold after the last feature about the wall's top, taking the faces of its folded result
  // nearest the points.
  QRVISpecObject_var FoldUnfold(bool fold, const std::vector<QRVMathPoint>& points) {
    const QRVISpecObject_var last = part->Last();
    QRVFace* reference = part->FaceAt(QRVFoldedView, {50, 25, part->Thickness()});
    std::vector<QRVFace*> faces;
    for (const QRVMathPoint& point : points) faces.push_back(part->FaceAt(QRVFoldedView, point));
    QRVISpecObject_var feature;
    EXPECT_EQ(fold ? Factory()->CreateFold(last, feature) : Factory()->CreateUnfold(last, feature), S_OK);
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    EXPECT_TRUE(foldUnfold);
    if (!foldUnfold) return feature;
    EXPECT_EQ(foldUnfold->SetReference(Select(last, reference)), S_OK);
    for (QRVFace* face : faces) {
      QRVISpecObject_var angle;
      EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(Select(last, face), angle), S_OK);
    }
    return feature;
  }

  // A hole through the sheet, drawn on the top of the last folded result.
  QRVISpecObject_var Hole(const Sheet::Round& round) {
    const QRVMathPoint at(round.x, round.y, part->Thickness());
    return HoleAtPoint(*part, Select(part->Last(), part->FaceAt(QRVFoldedView, at)), at, round.d);
  }

  // A cut-out through the sheet on the rectangle, drawn in the view.
  QRVISpecObject_var CutOut(const Sheet::Rectangle& cut, const char* view) {
    part->Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var sketch = part->Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{cut.x0, cut.y0}, {cut.x1, cut.y0}, {cut.x1, cut.y1}, {cut.x0, cut.y1}});
    });
    QRVISpecObject_var feature;
    EXPECT_EQ(Factory()->CreateCutOut(part->Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    EXPECT_TRUE(cutOut);
    if (cutOut) {
      EXPECT_EQ(cutOut->SetProfile(sketch), S_OK);
      EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    }
    part->Host().Views()->SetCurrentView(QRVFoldedView);
    return feature;
  }
};

struct Case {
  const char* name;
  // A slot drawn in the flat pattern before the unfold, across the whole bend, that parts the strip in two
  // pieces, each picked on its own by the unfold and the fold.
  bool parted;
  // The opening drawn on the unfolded strip, and whether it parts the strip's near piece once more, so
  // that the fold picks the piece beside it, at y = 35, too.
  Sheet::Rectangle opening;
  bool parting;
  Sheet before, after;
};

// The slot 40 <= y <= 44 across the bend, from the wall to the leg whatever the edit.
constexpr Sheet::Rectangle Slot{95, 40, 112, 44};

// Each opening lies partly in the strip before the edit and reaches over the far tangent line after it:
// within the strip's near piece 0 <= y <= 40 when the strip is parted, so that the edit parts that piece
// again. Both pieces of it must fold, with the wall and the leg on either side.
TEST_F(EditedFold, AStripWhoseOpeningCrossesItsTangentLinesOnlyAfterAnEditFoldsWhole) {
  const Case cases[] = {
      // At R = 2 the zone is 4.398: the opening, within the strip at R = 4, reaches the leg.
      {"within the strip, then over its far line at a smaller radius",
       false,
       {101, 20, 107, 30},
       false,
       {4, 2},
       {2, 2}},
      // At t = 0.5 the zone is 6.597.
      {"within the strip, then over its far line at a smaller thickness",
       false,
       {101, 20, 107, 30},
       false,
       {4, 2},
       {4, 0.5}},
      // Over the wall's line at R = 4, over both lines at R = 2: the near piece of the strip is parted again.
      {"over the near line, then over both at a smaller radius",
       true,
       {95, 20, 106, 30},
       false,
       {4, 2},
       {2, 2}},
      {"over the near line, then over both at a smaller thickness",
       true,
       {95, 20, 107, 30},
       false,
       {4, 2},
       {4, 0.5}},
      // At R = 6 the zone is 10.681: an opening over both lines at R = 4 lies partly in the strip again.
      {"over both lines, then over the near one at a larger radius",
       true,
       {95, 20, 109, 30},
       true,
       {4, 2},
       {6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    part = std::make_unique<SheetPart>(Plate({100, Width, c.before.t}));
    part->WithRadius(c.before.r).WithOwnKFactor(K);
    ASSERT_EQ(part->Update(), "");
    ASSERT_TRUE(part->Flange({.leg = Leg}));
    ASSERT_EQ(part->Update(), "");
    const double t = c.before.t, r = c.before.r, zone = c.before.Zone();
    // The inner bend face's ruling at 45 degrees, about the axis (100, y, R + t); the strip's middle.
    const double inner = r * (1 - 1 / std::sqrt(2.0));
    const std::vector<double> pieces = c.parted ? std::vector<double>{2, 48} : std::vector<double>{2};
    if (c.parted) {
      ASSERT_TRUE(CutOut(Slot, QRVFlatView));
      ASSERT_EQ(part->Update(), "");
    }
    std::vector<QRVMathPoint> bend, strip;
    for (const double y : pieces) {
      bend.push_back({100 + r / std::sqrt(2.0), y, t + inner});
      strip.push_back({100 + zone / 2, y, t});
    }
    ASSERT_TRUE(FoldUnfold(false, bend));
    ASSERT_EQ(part->Update(), "");
    const double slotFlat = c.parted ? c.before.FlatLoss(Slot) : 0;
    EXPECT_NEAR(VolumeOf(part->Last(), QRVFoldedView), c.before.Flat() - slotFlat, 1e-3);
    ASSERT_TRUE(CutOut(c.opening, QRVFoldedView));
    ASSERT_EQ(part->Update(), "");
    if (c.parting) strip.push_back({100 + zone / 2, 35, t});
    const QRVISpecObject_var fold = FoldUnfold(true, strip);
    ASSERT_EQ(part->Update(), "");
    for (const bool edited : {false, true}) {
      const Sheet& sheet = edited ? c.after : c.before;
      SCOPED_TRACE(testing::Message() << "R = " << sheet.r << ", t = " << sheet.t);
      if (edited) {
        part->WithRadius(sheet.r).WithThickness(sheet.t);
        ASSERT_EQ(part->Update(), "");
      }
      const double slot[2] = {c.parted ? sheet.FoldedLoss(Slot) : 0, c.parted ? sheet.FlatLoss(Slot) : 0};
      EXPECT_NEAR(VolumeOf(fold, QRVFoldedView), sheet.Folded() - slot[0] - sheet.FoldedLoss(c.opening),
                  1e-3);
      EXPECT_NEAR(VolumeOf(fold, QRVFlatView), sheet.Flat() - slot[1] - sheet.FlatLoss(c.opening), 1e-3);
      ExpectSoundSheet(*part, fold);
      // Folded whole: the leg stands up to R + t + 30 and no piece of the strip lies flat beyond the bend.
      const QRVMathBox box = part->Result(QRVFoldedView)->GetBoundingBox();
      EXPECT_LT(box.GetHigh().DistanceTo({100 + sheet.r + sheet.t, Width, sheet.r + sheet.t + Leg}), 1e-3);
    }
  }
}

// Two round holes drawn on the unfolded strip of a bracket whose thickness is then edited, as a designer
// does: the one that lies within the strip reaches over its far tangent line once the strip is narrower,
// the one over the wall's line reaches further into the strip. Folded, each is the round hole wrapped
// onto the bend's cylinders where it lies on the zone and carried onto the wall and the leg beyond.
TEST_F(EditedFold, RoundHolesOverATangentLineFoldAsTheFlatPatternHasThem) {
  const Sheet before{6.1677, 4.634}, after{6.1677, 1.5};
  part = std::make_unique<SheetPart>(Plate({100, Width, before.t}));
  part->WithRadius(before.r).WithOwnKFactor(K);
  ASSERT_EQ(part->Update(), "");
  ASSERT_TRUE(part->Flange({.leg = Leg}));
  ASSERT_EQ(part->Update(), "");
  // Z = 12.599 at t = 4.634 and 10.631 at t = 1.5.
  const double zone = before.Zone();
  ASSERT_TRUE(FoldUnfold(
      false, {{100 + before.r / std::sqrt(2.0), 25, before.t + before.r * (1 - 1 / std::sqrt(2.0))}}));
  ASSERT_EQ(part->Update(), "");
  const Sheet::Round holes[] = {{107, 12, 8}, {101, 37, 10}};
  for (const Sheet::Round& hole : holes) {
    ASSERT_TRUE(Hole(hole));
    ASSERT_EQ(part->Update(), "");
  }
  const QRVISpecObject_var fold = FoldUnfold(true, {{100 + zone / 2, 25, before.t}});
  ASSERT_EQ(part->Update(), "");
  for (const bool edited : {false, true}) {
    const Sheet& sheet = edited ? after : before;
    SCOPED_TRACE(testing::Message() << "t = " << sheet.t);
    if (edited) {
      part->WithThickness(sheet.t);
      ASSERT_EQ(part->Update(), "");
    }
    double folded = sheet.Folded(), flat = sheet.Flat();
    for (const Sheet::Round& hole : holes) folded -= sheet.FoldedLoss(hole), flat -= sheet.FlatLoss(hole);
    EXPECT_NEAR(VolumeOf(fold, QRVFoldedView), folded, 1e-3);
    EXPECT_NEAR(VolumeOf(fold, QRVFlatView), flat, 1e-3);
    ExpectSoundSheet(*part, fold);
  }
}

}  // namespace
