// Holes and cut-outs made while a bend is unfolded, then folded back: the bracket (wall 100 x 50 x 2,
// flange of leg 30 on x = 100, R = 4, K = 0.4 freed from its standard) and a wall with a flat bend at
// x = 60. What is drawn on the flattened strip lands where the flat pattern has it, the fold bends it with
// the strip, and both views follow a later edit of the part's radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlatHoles.h"
#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVMathBox.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "ScopeLabels.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, K = 0.4;
// The bend zone of a quarter turn at the radius.
constexpr double Zone(double radius) { return (radius + K * t) * Pi / 2; }
// A hole of diameter 6 through the sheet.
constexpr double HoleVolume = 9 * Pi * t;

const QRVBody* Stored(const QRVISpecObject_var& feature, const char* view) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}
double VolumeOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVBody* body = Stored(feature, view);
  return body ? QRVBodyVolume(*body) : 0;
}

std::vector<QRVFace*> Faces(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(static_cast<QRVFace*>(cell));
  return faces;
}

const QRVCylinder* CylinderOf(const QRVFace& face) {
  return dynamic_cast<const QRVCylinder*>(face.GetSurface());
}

// Points along every edge of the loop, ends included.
std::vector<QRVMathPoint> PointsOf(const QRVLoop& loop) {
  std::vector<QRVMathPoint> points;
  for (QRVCell* cell : loop.GetCells()) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    const QRVCrvLimits range = edge->GetParamRange();
    for (int i = 0; i <= 16; ++i) {
      QRVCrvParam param;
      param.SetParam(i / 16.0, range);
      points.push_back(edge->GetEdgeCurve()->Eval(param));
    }
  }
  return points;
}

// The inner loops of the faces lying on cylinders of the radius.
std::vector<QRVLoop*> RimsOn(const QRVBody& body, double radius) {
  std::vector<QRVLoop*> rims;
  for (QRVFace* face : Faces(body))
    if (const QRVCylinder* cylinder = CylinderOf(*face);
        cylinder && std::fabs(cylinder->GetRadius() - radius) < 1e-6)
      for (QRVLoop* loop : face->GetLoops())
        if (loop->GetLocation() == QRVLoop::Inner) rims.push_back(loop);
  return rims;
}

// How a rim on a bend's cylinder lies: the arc it spans about the axis, its angles from the wall's side
// (measured from the direction -z, towards +x), and its extent along the axis.
struct Rim {
  double arc = 0, fromAngle = 0, toAngle = 0, lowY = 0, highY = 0;
};
Rim RimOf(const QRVLoop& loop, const QRVMathPoint& axis, double radius) {
  Rim rim{0, 1e9, -1e9, 1e9, -1e9};
  for (const QRVMathPoint& p : PointsOf(loop)) {
    EXPECT_NEAR(std::hypot(p.GetX() - axis.GetX(), p.GetZ() - axis.GetZ()), radius, 1e-6);
    const double angle = std::atan2(p.GetX() - axis.GetX(), axis.GetZ() - p.GetZ());
    rim.fromAngle = std::min(rim.fromAngle, angle);
    rim.toAngle = std::max(rim.toAngle, angle);
    rim.lowY = std::min(rim.lowY, p.GetY());
    rim.highY = std::max(rim.highY, p.GetY());
  }
  rim.arc = (rim.toAngle - rim.fromAngle) * radius;
  return rim;
}

// The box of the body's faces on cylinders of radius 3, those of a hole of diameter 6, which may come in
// several pieces; empty when there are none.
QRVMathBox HoleBox(const QRVBody& body) {
  QRVMathBox box;
  for (QRVFace* face : Faces(body))
    if (const QRVCylinder* cylinder = CylinderOf(*face);
        cylinder && std::fabs(cylinder->GetRadius() - 3) < 1e-6)
      box.AddInBox(face->GetBoundingBox());
  return box;
}
// The hole's centre in the sheet's thickness and its size, when its box is that of a round hole of
// diameter 6 through a flat sheet.
void ExpectRoundHoleAt(const QRVBody& body, const QRVMathPoint& centre) {
  const QRVMathBox box = HoleBox(body);
  ASSERT_FALSE(box.IsEmpty()) << "no hole";
  EXPECT_LT(box.GetLow().DistanceTo(centre - QRVMathVector(3, 3, t / 2)), 1e-6);
  EXPECT_LT(box.GetHigh().DistanceTo(centre + QRVMathVector(3, 3, t / 2)), 1e-6);
}

class Holes : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, t});

  void SetUp() override {
    part.WithRadius(4).WithOwnKFactor(K);
    ASSERT_EQ(part.Update(), "");
  }
  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }

  // The face of the feature's result in the view whose box is nearest the point, as a selection.
  static QRVFace* FaceOf(const QRVISpecObject_var& feature, const char* view, const QRVMathPoint& point) {
    QRVFace* nearest = nullptr;
    double best = 1e9;
    if (const QRVBody* body = Stored(feature, view))
      for (QRVFace* face : Faces(*body))
        if (const double distance = face->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
            distance < best)
          best = distance, nearest = face;
    return nearest;
  }
  static QRVISpecObject_var Select(const QRVISpecObject_var& feature, const char* view,
                                   const QRVMathPoint& point) {
    QRVFace* face = FaceOf(feature, view, point);
    EXPECT_TRUE(face) << "no face near the point";
    if (!face) return {};
    const QRVIFeaturize_var featurize(QRVBRepDecode(face, QRVStorage(feature.Get(), view, "result")).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }

  // A fold or unfold made by the factory after the last feature, keeping the face at the reference point
  // and taking the faces at the other points, all picked on the last feature's folded result.
  QRVISpecObject_var FoldUnfold(bool fold, const QRVMathPoint& reference,
                                const std::vector<QRVMathPoint>& faces) {
    const QRVISpecObject_var last = part.Last();
    QRVISpecObject_var feature;
    EXPECT_EQ(fold ? Factory()->CreateFold(last, feature) : Factory()->CreateUnfold(last, feature), S_OK);
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    EXPECT_TRUE(foldUnfold);
    if (!foldUnfold) return feature;
    EXPECT_EQ(foldUnfold->SetReference(Select(last, QRVFoldedView, reference)), S_OK);
    for (const QRVMathPoint& point : faces) {
      QRVISpecObject_var angle;
      EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(Select(last, QRVFoldedView, point), angle), S_OK);
    }
    return feature;
  }

  // A hole of diameter 6 at the centre, on the face of the last feature's result in the view at the
  // centre on the sheet's top.
  QRVISpecObject_var Hole(const QRVMathPoint2D& centre, const char* view) {
    const QRVMathPoint at(centre.GetX(), centre.GetY(), t);
    const QRVISpecObject_var support = Select(part.Last(), view, at);
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var feature = HoleAtPoint(part, support, at, 6);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return feature;
  }

  // A cut-out through the sheet on the rectangle, drawn in the view.
  QRVISpecObject_var CutOut(const QRVMathPoint2D& low, const QRVMathPoint2D& high, const char* view) {
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {low, {high.GetX(), low.GetY()}, high, {low.GetX(), high.GetY()}});
    });
    QRVISpecObject_var feature;
    EXPECT_EQ(Factory()->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    EXPECT_TRUE(cutOut);
    if (cutOut) {
      EXPECT_EQ(cutOut->SetProfile(sketch), S_OK);
      EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    }
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return feature;
  }
};

// The bracket's flange unfolded about the wall's top, its inner bend face given.
class BracketHoles : public Holes {
 protected:
  QRVISpecObject_var flange, unfold;

  void SetUp() override {
    Holes::SetUp();
    flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    unfold = FoldUnfold(false, {50, 25, t}, {{102.828427, 25, 3.171573}});
    ASSERT_EQ(part.Update(), "");
    ASSERT_NEAR(VolumeOf(unfold, QRVFoldedView), 13753.982237, 1e-3);
  }
};

TEST_F(BracketHoles, AHoleOnTheUnfoldedStripIsBentWithItAndStaysRoundInTheFlatView) {
  const double middle = 100 + Zone(4) / 2;  // 103.769911
  const QRVISpecObject_var hole = Hole({middle, 25}, QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const double drilled = 13753.982237 - HoleVolume;  // 13697.433
  EXPECT_NEAR(VolumeOf(hole, QRVFoldedView), drilled, 1e-3);
  EXPECT_NEAR(VolumeOf(hole, QRVFlatView), drilled, 1e-3);
  ExpectSoundSheet(part, hole);
  // Drawn on the unfolded sheet, the hole lies where the flat pattern has it.
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    ExpectRoundHoleAt(*Stored(hole, view), {middle, 25, t / 2});
  }

  // The strip, a single face with the hole through it, folded back about the wall with the defaults.
  const QRVISpecObject_var fold = FoldUnfold(true, {50, 25, t}, {{middle, 5, t}});
  ASSERT_EQ(part.Update(), "");
  const QRVBody* folded = Stored(fold, QRVFoldedView);
  ASSERT_TRUE(folded);
  // The hole through the bend takes a slice of the ring between R and R + t over the angle 6 / (R + K t)
  // of the zone: 9 pi t (R + t / 2) / (R + K t) = 58.905.
  const double loss = 9 * Pi * t * (4 + t / 2) / (4 + K * t);
  EXPECT_NEAR(loss, 58.904862, 1e-6);
  EXPECT_NEAR(QRVBodyVolume(*folded), 13785.398163 - loss, 1e-3);  // 13726.493
  EXPECT_NEAR(VolumeOf(fold, QRVFlatView), drilled, 1e-3);
  ExpectSoundSheet(part, fold);
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_LT(box.GetHigh().DistanceTo({106, 50, 36}), 1e-3);

  // Its rim lies on both cylinders, centred on the ruling at 45 degrees: arcs of 6 R / (R + K t) = 5
  // inside and 6 (R + t) / (R + K t) = 7.5 outside, and 6 along the bend's axis.
  struct Side {
    double radius, arc;
  };
  for (const Side side : {Side{4, 5}, Side{6, 7.5}}) {
    SCOPED_TRACE(side.radius);
    const std::vector<QRVLoop*> rims = RimsOn(*folded, side.radius);
    ASSERT_EQ(rims.size(), 1u);
    const Rim rim = RimOf(*rims[0], {100, 0, 6}, side.radius);
    EXPECT_NEAR(rim.arc, side.arc, 1e-6);
    EXPECT_NEAR((rim.fromAngle + rim.toAngle) / 2, Pi / 4, 1e-6);
    EXPECT_NEAR(rim.lowY, 22, 1e-6);
    EXPECT_NEAR(rim.highY, 28, 1e-6);
  }
  const std::vector<QRVLoop*> inner = RimsOn(*folded, 4);
  ASSERT_EQ(inner.size(), 1u);
  const Rim rim = RimOf(*inner[0], {100, 0, 6}, 4);
  const double centre = (rim.fromAngle + rim.toAngle) / 2;
  EXPECT_LT(QRVMathPoint(100 + 4 * std::sin(centre), (rim.lowY + rim.highY) / 2, 6 - 4 * std::cos(centre))
                .DistanceTo({102.828427, 25, 3.171573}),
            1e-6);
  // The flat view keeps the hole round where it was drawn.
  ExpectRoundHoleAt(*Stored(fold, QRVFlatView), {middle, 25, t / 2});
}

// The strip keeps, from the bend it was, which of its faces lies inside: folded back from either face, the
// bracket comes back with its leg up, R = 4 inside and R + t outside about the axis (100, y, 6).
TEST_F(BracketHoles, TheStripFoldsBackTheWayItWasBentFromEitherOfItsFaces) {
  struct Case {
    const char* face;
    double z;
  };
  for (const Case c : {Case{"top, the bend's inside", t}, Case{"bottom, the bend's outside", 0}}) {
    SCOPED_TRACE(c.face);
    const QRVISpecObject_var fold = FoldUnfold(true, {50, 25, t}, {{100 + Zone(4) / 2, 25, c.z}});
    ASSERT_EQ(part.Update(), "");
    const QRVBody* folded = Stored(fold, QRVFoldedView);
    ASSERT_TRUE(folded);
    EXPECT_NEAR(QRVBodyVolume(*folded), 13785.398163, 1e-3);
    const QRVMathBox box = folded->GetBoundingBox();
    EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-3);
    EXPECT_LT(box.GetHigh().DistanceTo({106, 50, 36}), 1e-3);
    int cylinders = 0;
    for (QRVFace* face : Faces(*folded))
      if (const QRVCylinder* cylinder = CylinderOf(*face)) {
        ++cylinders;
        const QRVMathAxis axis = cylinder->GetAxis();
        EXPECT_NEAR(std::fabs(axis.GetThirdDirection().GetY()), 1, 1e-9);
        EXPECT_NEAR(axis.GetOrigin().GetX(), 100, 1e-6);
        EXPECT_NEAR(axis.GetOrigin().GetZ(), 6, 1e-6);
        const double radius = cylinder->GetRadius();
        EXPECT_TRUE(std::fabs(radius - 4) < 1e-9 || std::fabs(radius - 6) < 1e-9) << radius;
      }
    EXPECT_EQ(cylinders, 2);
    EXPECT_NEAR(VolumeOf(fold, QRVFlatView), 13753.982237, 1e-3);
    ExpectSoundSheet(part, fold);
    if (const LifeCycleObject_var life(fold.Get()); life) life->remove(0);
    ASSERT_EQ(part.Update(), "");
  }
}

// The highest point of the slot 20 <= y <= 30 cut through the leg: the face of the folded body that closes it
// there, flat across the leg.
double SlotTop(const QRVBody& body) {
  double top = -1;
  for (QRVFace* face : Faces(body)) {
    const QRVMathBox box = face->GetBoundingBox();
    if (face->IsPlanar() && std::fabs(box.GetHigh().GetZ() - box.GetLow().GetZ()) < 1e-9 &&
        box.GetLow().GetZ() > t && std::fabs(box.GetLow().GetY() - 20) < 1e-6 &&
        std::fabs(box.GetHigh().GetY() - 30) < 1e-6)
      top = std::max(top, box.GetLow().GetZ());
  }
  return top;
}

// The slot drawn across the unfolded strip and both pieces of the strip folded back; then the part's radius
// changes, the slot's sketch staying where it was drawn on the unfolded sheet: both views follow, the slot
// still spanning the bend, so that the two views lose what they lost at R = 4.
TEST_F(BracketHoles, BothViewsFollowTheRadiusOfAPartSlottedWhileUnfolded) {
  const double end = 105 + Zone(4);  // 112.539822
  const QRVISpecObject_var slot = CutOut({95, 20}, {end, 30}, QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const double flatLoss = 10 * (end - 95) * t;  // 350.796
  EXPECT_NEAR(VolumeOf(slot, QRVFoldedView), 13753.982237 - flatLoss, 1e-3);
  EXPECT_NEAR(VolumeOf(slot, QRVFlatView), 13753.982237 - flatLoss, 1e-3);

  const double middle = 100 + Zone(4) / 2;
  const QRVISpecObject_var fold = FoldUnfold(true, {50, 25, t}, {{middle, 10, t}, {middle, 40, t}});
  ASSERT_EQ(part.Update(), "");
  // Folded, the slot takes 5 of the wall, the quarter ring between R and R + t, and 5 of the leg:
  // 10 t (L + theta t (0.5 - K)) = 357.080 with L = 17.539822.
  const double foldedLoss = 10 * t * ((end - 95) + Pi / 2 * t * (0.5 - K));
  EXPECT_NEAR(foldedLoss, 357.079633, 1e-6);
  EXPECT_NEAR(VolumeOf(fold, QRVFoldedView), 13785.398163 - foldedLoss, 1e-3);  // 13428.319
  EXPECT_NEAR(VolumeOf(fold, QRVFlatView), 13753.982237 - flatLoss, 1e-3);      // 13403.186
  EXPECT_NEAR(SlotTop(*Stored(fold, QRVFoldedView)), 11, 1e-6);
  ExpectSoundSheet(part, fold);

  // At R = 6 the bracket is 14099.557 folded and 14068.142 flat; its zone, 10.681415 long, still lies
  // within the slot, which now reaches 1.858407 up the leg from z = R + t.
  part.WithRadius(6);
  ASSERT_EQ(part.Update(), "");
  const QRVBody* folded = Stored(fold, QRVFoldedView);
  ASSERT_TRUE(folded);
  EXPECT_NEAR(QRVBodyVolume(*folded), 14099.557429 - foldedLoss, 1e-3);     // 13742.478
  EXPECT_NEAR(VolumeOf(fold, QRVFlatView), 14068.141502 - flatLoss, 1e-3);  // 13717.345
  EXPECT_NEAR(SlotTop(*folded), 6 + t + (end - 100 - Zone(6)), 1e-6);       // 9.858407
  EXPECT_NEAR(6 + t + (end - 100 - Zone(6)), 9.858407, 1e-6);
  ExpectSoundSheet(part, fold);
}

// The read values' own reading of the view of a result.
struct ResultView : QRVSmRootFeatureReadValues {
  using QRVSmRootFeatureReadValues::GetView;
};

// The faces of the feature's result that the naming finds in the earlier result, along the links that
// the feature's read values follow.
std::vector<QRVFace*> AncestorsInNaming(QRVSmRootFeatureReadValues& values, QRVFace* face,
                                        const QRVISpecObject_var& result, const QRVISpecObject_var& earlier) {
  QRVSmRetrieveFeatureFaces retrieve(earlier, result);
  retrieve.SetNodeSearchMode(values.GetNodeSearchMode());
  QRVListPtrQRVCell cells;
  retrieve.GetAncestorsCell(face, cells);
  cells.RemoveDuplicates();
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : cells)
    if (auto* found = dynamic_cast<QRVFace*>(cell)) faces.push_back(found);
  return faces;
}

// Walking back over a part unfolded, drilled on its wall and on its strip and folded back, each face of
// each result goes back to the face that the naming finds in the result before it, and a face that a
// feature passed on unchanged goes back to itself, which the naming finds alone. Every feature passes
// some faces on. Each result, in and out, tells its view.
TEST_F(BracketHoles, EachFaceGoesBackToTheFaceTheNamingFindsInTheResultBefore) {
  const double middle = 100 + Zone(4) / 2;
  const QRVISpecObject_var onWall = Hole({50, 25}, QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var onStrip = Hole({middle, 25}, QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var fold = FoldUnfold(true, {50, 25, t}, {{middle, 5, t}});
  ASSERT_EQ(part.Update(), "");

  const std::pair<const char*, QRVISpecObject_var> features[] = {{"the flange", flange},
                                                                 {"the unfold", unfold},
                                                                 {"the hole on the wall", onWall},
                                                                 {"the hole on the strip", onStrip},
                                                                 {"the fold", fold}};
  for (const auto& [what, feature] : features)
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const std::string at = std::string(what) + ", " + view;
      const QRVISmFeatureReadValues_var read(feature.Get());
      auto* values = dynamic_cast<QRVSmRootFeatureReadValues*>(read.Get());
      ASSERT_TRUE(values) << at;
      const QRVISpecObject_var result = QRVStorage(feature.Get(), view, "result");
      for (const char* storage : {"input", "result"}) {
        QRVUnicodeString told;
        EXPECT_EQ(ResultView::GetView(QRVStorage(feature.Get(), view, storage), told), S_OK) << at;
        EXPECT_EQ(std::string(told.c_str()), view) << at << ", " << storage;
      }

      int passedOn = 0;
      for (QRVFace* face : Faces(*Stored(feature, view))) {
        QRVISpecObject_var earlier;
        QRVFace* previous = nullptr;
        read->GetPreviousFace(face, result, earlier, &previous);
        ASSERT_TRUE(earlier) << at;
        const std::vector<QRVFace*> found = AncestorsInNaming(*values, face, result, earlier);
        if (previous == face) {
          ++passedOn;
          EXPECT_EQ(found, std::vector<QRVFace*>{face}) << at;
        }
        if (found.size() == 1) {
          EXPECT_EQ(previous, found.front()) << at;
        }
        if (found.empty()) {
          EXPECT_EQ(previous, nullptr) << at;
        }
      }
      EXPECT_GT(passedOn, 0) << at << ": each keeps some faces of the result before it";
    }
}

// What a fold's result is in each view, to compare two builds of it: its volume, its faces and the
// labels its scope gives them.
struct Refolded {
  double volume = 0;
  int faces = 0;
  std::vector<std::string> labels;
};
Refolded RefoldedIn(const QRVISpecObject_var& fold, const char* view) {
  const QRVBody* body = Stored(fold, view);
  if (!body) return {};
  return {QRVBodyVolume(*body), static_cast<int>(Faces(*body).size()),
          SortedLabels(QRVMfGetScope(QRVStorage(fold.Get(), view, "result").Get()))};
}

// Holes on the wall, across the bend's zone and on the leg, made while the strip is unfolded, and the
// strip folded back. The edit of one hole's diameter rebuilds that hole and what follows it, and the fold
// that it rebuilds gives in both views the solid that rebuilding every feature gives.
TEST_F(BracketHoles, AnEditedHoleFoldsBackAsARebuildOfThePartWould) {
  const double middle = 100 + Zone(4) / 2;
  const QRVMathPoint2D centres[] = {{50, 25}, {middle, 25}, {100 + Zone(4) + 15, 25}};
  std::vector<QRVISpecObject_var> holes;
  for (const QRVMathPoint2D& centre : centres) {
    holes.push_back(Hole(centre, QRVFoldedView));
    ASSERT_EQ(part.Update(), "");
  }
  const QRVISpecObject_var fold = FoldUnfold(true, {50, 25, t}, {{middle, 5, t}});
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part, fold);

  const std::pair<const char*, double> edits[] = {
      {"the hole on the leg", 8}, {"the hole across the bend", 5}, {"the hole on the wall", 7}};
  for (std::size_t edited = 0; edited < holes.size(); ++edited) {
    const auto& [what, diameter] = edits[edited];
    SCOPED_TRACE(what);
    const QRVIZLPHole_var hole(holes[holes.size() - 1 - edited].Get());
    ASSERT_TRUE(hole);
    const double before = RefoldedIn(fold, QRVFoldedView).volume;
    ASSERT_EQ(hole->SetDiameter(diameter), S_OK);
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part, fold);
    const Refolded edit[] = {RefoldedIn(fold, QRVFoldedView), RefoldedIn(fold, QRVFlatView)};
    EXPECT_GT(std::fabs(edit[0].volume - before), 1) << "the fold follows the edit";

    part.WithThickness(2.5);
    ASSERT_EQ(part.Update(), "");
    part.WithThickness(t);
    ASSERT_EQ(part.Update(), "");
    for (int view = 0; view < 2; ++view) {
      const char* name = view == 0 ? QRVFoldedView : QRVFlatView;
      SCOPED_TRACE(name);
      const Refolded rebuilt = RefoldedIn(fold, name);
      EXPECT_FALSE(rebuilt.labels.empty());
      EXPECT_NEAR(edit[view].volume, rebuilt.volume, 1e-6 * rebuilt.volume);
      EXPECT_EQ(edit[view].faces, rebuilt.faces);
      EXPECT_EQ(edit[view].labels, rebuilt.labels);
    }
  }
}

// Which face of the bend the unfold is given, and which face of the strip the fold.
struct BendFaces {
  const char* name;
  double radius;  // of the bend face given to the unfold
  double stripZ;  // of the strip face given to the fold
};

constexpr double TopZ = t;

class FlatBendHoles : public Holes, public testing::WithParamInterface<BendFaces> {};

// The wall of 100 x 50 folded by a quarter turn about x = 60, the side x = 0 fixed, with a hole of diameter 6
// made in the flat pattern at (60, 25), on the bend's zone. Its bend unfolded about the wall at x < 56 lays
// the hole round where the flat pattern has it; folded back, the part is the one before the unfold. Either
// face of the bend, and of the strip, will do.
TEST_P(FlatBendHoles, AHoleMadeOnTheBendsZoneLiesRoundOnTheUnfoldedSheetAndFoldsBack) {
  const BendFaces& faces = GetParam();
  ASSERT_TRUE(part.FlatBend({.at = 60, .length = 50}));
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var hole = Hole({60, 25}, QRVFlatView);
  ASSERT_EQ(part.Update(), "");
  // The bend of a quarter turn adds 50 theta t^2 (0.5 - K) = 31.416 to the flat wall; the hole takes away
  // 9 pi t (R + t / 2) / (R + K t) = 58.905 folded and 9 pi t flat.
  const double bendGain = 50 * Pi / 2 * t * t * (0.5 - K);
  const double foldedLoss = 9 * Pi * t * (4 + t / 2) / (4 + K * t);
  const double folded = 10000 + bendGain - foldedLoss;  // 9972.511
  const double flat = 10000 - HoleVolume;               // 9943.451
  ASSERT_NEAR(VolumeOf(hole, QRVFoldedView), folded, 1e-3);
  ASSERT_NEAR(VolumeOf(hole, QRVFlatView), flat, 1e-3);

  // The bend folds the far side towards the bottom: its faces lie about the axis (60 - zone / 2, y, -R), the
  // inner one below the sheet.
  const double start = 60 - Zone(4) / 2;
  const double r = faces.radius;
  const QRVMathPoint onBend(start + r * std::sin(Pi / 4), 5, -4 + r * std::cos(Pi / 4));
  const QRVFace* given = FaceOf(part.Last(), QRVFoldedView, onBend);
  ASSERT_TRUE(given && CylinderOf(*given));
  ASSERT_NEAR(CylinderOf(*given)->GetRadius(), r, 1e-9);
  const QRVISpecObject_var unfold = FoldUnfold(false, {30, 25, t}, {onBend});
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(VolumeOf(unfold, QRVFoldedView), flat, 1e-3);
  EXPECT_NEAR(VolumeOf(unfold, QRVFlatView), flat, 1e-3);
  const QRVMathBox box = Stored(unfold, QRVFoldedView)->GetBoundingBox();
  EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
  EXPECT_LT(box.GetHigh().DistanceTo({100, 50, t}), 1e-6);
  ExpectRoundHoleAt(*Stored(unfold, QRVFoldedView), {60, 25, t / 2});
  ExpectSoundSheet(part, unfold);

  const QRVISpecObject_var fold = FoldUnfold(true, {30, 25, t}, {{60, 5, faces.stripZ}});
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(VolumeOf(fold, QRVFoldedView), folded, 1e-3);
  EXPECT_NEAR(VolumeOf(fold, QRVFlatView), flat, 1e-3);
  // Vertex for vertex, the part before the unfold.
  const QRVBody* before = Stored(hole, QRVFoldedView);
  const QRVBody* after = Stored(fold, QRVFoldedView);
  ASSERT_TRUE(before && after);
  for (QRVCell* vertex : after->GetAllCells(0)) {
    double nearest = 1e9;
    for (QRVCell* other : before->GetAllCells(0))
      nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(other->GetOwnPoint()));
    EXPECT_LT(nearest, 1e-3);
  }
  ExpectSoundSheet(part, fold);
}

INSTANTIATE_TEST_SUITE_P(Faces, FlatBendHoles,
                         testing::Values(BendFaces{"Inner", 4, 0}, BendFaces{"Outer", 6, TopZ},
                                         BendFaces{"InnerThenTop", 4, TopZ}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
