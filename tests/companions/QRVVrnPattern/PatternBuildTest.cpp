// Patterns of 3D holes built in both views: the copies cut the sheet where the instances put them, the
// shape names each copy by its instance, and a pattern drawn on the flat part places its copy beyond the
// bend on the bent leg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtHole.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMsgCatalog.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVTestHole3D.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnPatternBuild.h"
#include "QRVZLPTransformation.h"
#include "QRVZLP_ForAllFactory.h"
#include "ScopeLabels.h"
#include "StockParts.h"

namespace {

// A simple hole of diameter 8 drilled from the face at the point, made in the view.
QRVISpecObject_var AddHole(SheetPart& part, const QRVMathPoint& at, const char* view = QRVFoldedView) {
  part.Host().Views()->SetCurrentView(view);
  Hole3DMaker maker;
  const QRVISpecObject_var hole =
      maker.CreateHole(part.Host().Container(), SelectedFace(part, view, at).Get(), at);
  if (const QRVINewHole_var newHole(hole.Get()); newHole) newHole->GetDiameterParm()->Valuate(0.008);
  return hole;
}

QRVICkeParm_var Parameter(const QRVIZLP_Pattern_var& pattern, const char* key) {
  return QRVICkeParm_var(QRVISpecAttrAccess_var(pattern.Get())->GetSpecObject(key).Get());
}

QRVBrpScope* ScopeOf(const QRVISpecObject_var& pattern, const char* view, const char* role) {
  return QRVMfGetScope(QRVStorage(QRVISpecObject_var(pattern.Get()).Get(), view, role).Get());
}

// The labels that the pattern's shape gives its cells in the view, each the name of an instance, sorted.
std::vector<std::string> ShapeLabels(const QRVIZLP_Pattern_var& pattern, const char* view) {
  return SortedLabels(ScopeOf(pattern, view, "shape"));
}

// The cells of the pattern's shape all named by the one instance, alike in both views.
void ExpectEachCellNamed(const QRVIZLP_Pattern_var& pattern, const char* instance) {
  const std::vector<std::string> labels = ShapeLabels(pattern, QRVFoldedView);
  EXPECT_EQ(labels, ShapeLabels(pattern, QRVFlatView));
  ASSERT_FALSE(labels.empty());
  for (const std::string& label : labels) EXPECT_EQ(label, instance);
}

// The wall of a hole of diameter 8 through the sheet on the axis: the face nearest a point of the wall
// lies within the hole's radius of the axis, all along the thickness.
void ExpectHoleWall(const SheetPart& part, const char* view, const QRVMathPoint& origin,
                    const QRVMathVector& axis) {
  QRVMathVector across = QRVMathVector(1, 0, 0) ^ axis;
  if (across.Norm() < 0.5) across = QRVMathVector(0, 1, 0) ^ axis;
  across = across * (4 / across.Norm());
  const QRVMathPoint onWall = origin + axis * 1.0 + across;
  QRVFace* face = part.FaceAt(view, onWall);
  ASSERT_TRUE(face) << view;
  EXPECT_LT(QRVDistanceMin(onWall, *face->GetSurface()).GetDistance(), 1e-6) << view;
  QRVMathPoint low, high;
  face->GetBoundingBox().GetExtremities(low, high);
  for (const QRVMathPoint& corner : {low, high}) {
    const QRVMathVector offset = corner - origin;
    const double along = offset * axis;
    EXPECT_LT((offset - axis * along).Norm(), 4 * std::sqrt(2.0) + 1e-6)
        << view << " a face away from the hole";
    EXPECT_GT(along, -1e-6) << view;
    EXPECT_LT(along, 2 + 1e-6) << view;
  }
}

// A threaded counterbored hole at (20, 25), built, and a row of three of it at a pitch of 30; null when
// the hole was not made or did not build.
QRVIZLP_Pattern_var ThreadedCounterboredRow(SheetPart& part) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  EXPECT_TRUE(hole);
  if (!hole) return nullptr;
  Counterbore(hole);
  Thread(hole);
  const std::string error = part.Update();
  EXPECT_EQ(error, "");
  return error.empty() ? RowAlongX(part, hole, 3, 30) : nullptr;
}

// The volumes of the part in both views, its sheet sound in each, and the volumes printed under the name.
void ExpectBothViews(const SheetPart& part, double folded, double flat, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_VOLUME(part.Folded(), folded);
  EXPECT_VOLUME(part.Flat(), flat);
  ExpectSoundSheet(part);
  printf("%s: folded %.3f flat %.3f\n", name, QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));
}

class HolePattern : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }
};

}  // namespace

// Four simple holes along x: the item at x = 20 and three copies at 40, 60 and 80, the same volume in
// both views, and one shape node per instance and item node, labelled by the instance, alike in both.
TEST_F(HolePattern, ARowOfSimpleHolesCutsBothViewsAndNamesEachCopyByItsInstance) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 4, 20);
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 10000 - 4 * 32 * pi, 10000 - 4 * 32 * pi, "row of four");

  // Each copy is a hole where its instance puts it: the sheet has a hole wall about x = 40, 60 and 80.
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (double x : {40.0, 60.0, 80.0}) ExpectHoleWall(part, view, {x, 25, 0}, {0, 0, 1});

  const std::vector<std::string> folded = ShapeLabels(pattern, QRVFoldedView);
  const std::vector<std::string> flat = ShapeLabels(pattern, QRVFlatView);
  ASSERT_FALSE(folded.empty());
  EXPECT_EQ(folded, flat);
  EXPECT_EQ(folded.size() % 3, 0u);
  for (const std::string& label : folded)
    EXPECT_TRUE(label == "Instance(2,1)" || label == "Instance(3,1)" || label == "Instance(4,1)") << label;

  // One node per node of the hole's shape and instance, each the child of the hole's node: the node of its
  // shape, or of its result where the result took the shape's cell as it is.
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBrpScope* copies = ScopeOf(pattern, view, "shape");
    QRVBrpScope* item = QRVMfGetScope(QRVStorage(hole.Get(), view, "shape").Get());
    QRVBrpScope* itemResult = QRVMfGetScope(QRVStorage(hole.Get(), view, "result").Get());
    ASSERT_TRUE(copies && item && itemResult);
    EXPECT_EQ(copies->GetNbNodes(0), 3 * item->GetNbNodes(0));
    for (int k = 1; k <= copies->GetNbNodes(0); ++k) {
      const std::vector<QRVBrpObject::Parent>& parents = copies->GetNode(k)->GetParents();
      ASSERT_EQ(parents.size(), 1u) << k;
      EXPECT_TRUE(item->Contains(parents[0].node.Get()) || itemResult->Contains(parents[0].node.Get())) << k;
    }
  }
}

// Three threaded counterbored holes at a pitch of 30: each copy takes the counterbore and the bore, the
// thread takes no material.
TEST_F(HolePattern, ARowOfThreadedCounterboredHolesRemovesEachHolesVolume) {
  ASSERT_TRUE(ThreadedCounterboredRow(part));
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 10000 - 3 * 42 * pi, 10000 - 3 * 42 * pi, "threaded counterbored");
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (double x : {50.0, 80.0}) ExpectHoleWall(part, view, {x, 25, 0}, {0, 0, 1});
}

class BracketPattern : public testing::Test {
 protected:
  SheetPart part = MakeBracket();
};

// A pattern drawn on the flat part whose copy lands beyond the bend: flat at x = 122.541440 on the leg,
// and in the folded view on the bent leg, placed there by the motion that the bend induces.
TEST_F(BracketPattern, APatternDrawnFlatPutsItsCopyOnTheBentLeg) {
  const QRVISpecObject_var hole = AddHole(part, {60, 25, 0}, QRVFlatView);
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 2, 62.541440);
  ASSERT_TRUE(pattern);
  EXPECT_EQ(QRVIZLPBaseComponent_var(pattern.Get())->GetCreationView(), QRVString(QRVFlatView));
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 13785.398 - 64 * pi, 13754.144 - 64 * pi, "flat-drawn on the bracket");
  ExpectHoleWall(part, QRVFlatView, {122.541440, 25, 0}, {0, 0, 1});
  ExpectHoleWall(part, QRVFoldedView, {106, 25, 21}, {-1, 0, 0});
  EXPECT_EQ(ShapeLabels(pattern, QRVFoldedView), ShapeLabels(pattern, QRVFlatView));
}

// The mirror of a hole about the plane x = 50: one reflected copy at x = 80, in both views.
TEST_F(HolePattern, AMirrorOfAHoleCutsItsReflectionInBothViews) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var mirror = MirrorAboutX50(part, hole);
  ASSERT_TRUE(mirror);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 10000 - 2 * 32 * pi, 10000 - 2 * 32 * pi, "mirror");
  for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectHoleWall(part, view, {80, 25, 0}, {0, 0, 1});
  ExpectEachCellNamed(QRVIZLP_Pattern_var(mirror.Get()), "Mirrored");
}

// The cut-out of 20 x 10 from (30, 20) on a wall of 100 x 60, and a second one 40 further along x: each
// copy is laid on the sheet and cut across its thickness.
TEST(CutOutPattern, ARowOfTwoCutOutsCutsBothViews) {
  SheetPart part = Plate({100, 60, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var sketch =
      part.Sketch([](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{30, 20}, {50, 20}, {50, 30}, {30, 30}}); });
  QRVISpecObject_var cutOut;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Wall(), cutOut), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetProfile(sketch), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 11600);

  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 2, 40);
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 11200, 11200, "two cut-outs");
  // The copy's sides stand at x = 70 and 90.
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (double x : {70.0, 90.0}) {
      QRVFace* side = part.FaceAt(view, {x, 25, 1});
      ASSERT_TRUE(side) << view;
      QRVMathPoint low, high;
      side->GetBoundingBox().GetExtremities(low, high);
      EXPECT_NEAR(low.GetX(), x, 1e-6) << view;
      EXPECT_NEAR(high.GetX(), x, 1e-6) << view;
      EXPECT_NEAR(high.GetY() - low.GetY(), 10, 1e-6) << view;
      // The side face comes from the copy's edge, named by its instance, in the pattern's shape.
      QRVBrpObject* node = nullptr;
      ASSERT_EQ(ScopeOf(pattern, view, "result")->FindNodesAssociatedToObject(side, node), 1) << view;
      QRVListPtrQRVBrpObject ancestors;
      QRVMfGNServices::GetAncestors({node}, ScopeOf(pattern, view, "shape"), 1, ancestors);
      ASSERT_FALSE(ancestors.IsEmpty()) << view;
      for (QRVBrpObject* ancestor : ancestors) EXPECT_STREQ(ancestor->GetLabel(), "Instance(2,1)") << view;
    }
  EXPECT_EQ(ShapeLabels(pattern, QRVFoldedView), ShapeLabels(pattern, QRVFlatView));
  // Each cell of the cut-out's shape leads to its copy in the pattern's shape.
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* item = QRVMfGetScope(QRVStorage(cutOut.Get(), view, "shape").Get());
    ASSERT_TRUE(item) << view;
    for (int k = 1; k <= item->GetNbNodes(0); ++k) {
      QRVListPtrQRVBrpObject copies;
      QRVMfGNServices::UnGroup(item->GetNode(k), ScopeOf(pattern, view, "shape"), 1, copies);
      EXPECT_EQ(copies.Size(), 1) << view << " " << k;
    }
  }
}

// A crown of three holes about the vertical axis through (50, 25), a quarter turn apart: the item at
// (70, 25) and copies at (50, 45) and (30, 25).
TEST_F(HolePattern, ACircularPatternTurnsItsCopiesAboutItsAxis) {
  const QRVISpecObject_var hole = AddHole(part, {70, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = CrownAbout5025(part, hole);
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 10000 - 3 * 32 * pi, 10000 - 3 * 32 * pi, "crown of three");
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const QRVMathPoint& at : {QRVMathPoint(50, 45, 0), QRVMathPoint(30, 25, 0)})
      ExpectHoleWall(part, view, at, {0, 0, 1});
}

// A feature that cannot be repeated is refused with its reason, and the sheet before the pattern stays
// as it was.
TEST_F(HolePattern, APatternOfTheWallSaysWhyItCannotBeBuilt) {
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, part.Wall(), 2, 40);
  ASSERT_TRUE(pattern);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVVrnPattern_ERR_0002"), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall().Get(), QRVFoldedView, "result")), 10000);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall().Get(), QRVFlatView, "result")), 10000);
}

// The mirror of the bracket's flange about the plane x = 50: a second flange on the edge x = 0, bent up
// the same way, in both views.
TEST_F(BracketPattern, AMirrorOfTheFlangeBendsASecondLegAtTheOtherEnd) {
  const QRVISpecObject_var flange = part.Last();
  const QRVISpecObject_var mirror = MirrorAboutX(part, 50, flange);
  ASSERT_TRUE(mirror);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 16000 + 500 * pi, 17508.288, "mirrored flange");

  // Folded, the second leg stands at x = -6 to -4 up to z = 36; flat, it unrolls 37.541440 to x < 0.
  QRVMathPoint low, high;
  part.Folded()->GetBoundingBox().GetExtremities(low, high);
  EXPECT_NEAR(low.GetX(), -6, 1e-6);
  EXPECT_NEAR(high.GetX() - low.GetX(), 112, 1e-6);
  EXPECT_NEAR(high.GetY() - low.GetY(), 50, 1e-6);
  EXPECT_NEAR(high.GetZ() - low.GetZ(), 36, 1e-6);
  part.Flat()->GetBoundingBox().GetExtremities(low, high);
  EXPECT_NEAR(low.GetX(), -37.541440, 1e-6);
  EXPECT_NEAR(high.GetX() - low.GetX(), 175.082880, 1e-6);
  EXPECT_NEAR(high.GetZ() - low.GetZ(), 2, 1e-6);

  ExpectEachCellNamed(QRVIZLP_Pattern_var(mirror.Get()), "Mirrored");
}

// The pattern follows its own edit and the part's: fewer copies, then a thicker sheet.
TEST_F(HolePattern, ARowFollowsANewCountAndANewThickness) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 4, 20);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  Parameter(pattern, "Nb1")->Valuate(2);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 2 * 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 2 * 32 * pi);
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 15000 - 2 * 48 * pi);
  EXPECT_VOLUME(part.Flat(), 15000 - 2 * 48 * pi);
  ExpectSoundSheet(part);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    EXPECT_FALSE(ShapeLabels(pattern, view).empty()) << view;
    for (const std::string& label : ShapeLabels(pattern, view)) EXPECT_EQ(label, "Instance(2,1)") << view;
  }
}

// A user pattern moves the hole from the first point of its sketch onto each other point.
TEST_F(HolePattern, AUserPatternPutsACopyOnEachPointOfItsSketch) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern =
      QRVIZLP_Factory_var(part.Host().Container())->CreateUserPattern(hole, 0);
  ASSERT_TRUE(pattern);
  const QRVISpecObject_var points = part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreatePoint({20, 25});
    draw.CreatePoint({40, 12});
    draw.CreatePoint({70, 30});
  });
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("StepElt"), points.Get());
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 10000 - 3 * 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 3 * 32 * pi);
  ExpectSoundSheet(part);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const QRVMathPoint& at : {QRVMathPoint(40, 12, 0), QRVMathPoint(70, 30, 0)})
      ExpectHoleWall(part, view, at, {0, 0, 1});
}

// A copy that would lie off the sheet, or across its edge, is refused with its reason; the hole before it
// keeps its result, and a step that puts the copy back on the sheet builds again.
TEST_F(HolePattern, ACopyOffTheSheetIsRefusedAndACorrectedStepBuilds) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 2, 100);
  ASSERT_TRUE(pattern);
  for (const double step : {100.0, 78.0}) {
    SCOPED_TRACE(step);
    Parameter(pattern, "Step1")->Valuate(step / 1000);
    const std::string error = part.Host().Update();
    EXPECT_NE(error.find("QRVVrnPattern_ERR_0007"), std::string::npos) << error;
    for (const char* view : {QRVFoldedView, QRVFlatView})
      EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), view, "result")), 10000 - 32 * pi);
  }
  Parameter(pattern, "Step1")->Valuate(0.040);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 64 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 64 * pi);
  ExpectSoundSheet(part);
}

// A hole drawn by its centre on the plate's face, diameter 10 at (20, 25), from the bottom and from the
// top, and a row of three at a pitch of 30: each copy is a circle laid on the sheet and cut across it.
TEST(HoleOnAFacePattern, ARowOfCirclesCutsBothViewsFromEitherSkin) {
  for (const double z : {0.0, 2.0}) {
    SCOPED_TRACE(z);
    SheetPart part = Plate({100, 50, 2});
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var support = SelectedFace(part, QRVFoldedView, {20, 25, z});
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, z}, QRVMathI, QRVMathJ);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint({20, 25});
    sketch->CloseEdition();
    QRVISpecObject_var hole;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Wall(), hole), S_OK);
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    ASSERT_EQ(QRVIZLPHole_var(hole.Get())->AddPoints(points), S_OK);
    ASSERT_EQ(QRVIZLPHole_var(hole.Get())->SetSupport(support), S_OK);
    ASSERT_EQ(QRVIZLPHole_var(hole.Get())->SetDiameter(10), S_OK);
    ASSERT_EQ(part.Update(), "");

    const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 3, 30);
    ASSERT_TRUE(pattern);
    const std::string error = part.Update();
    ASSERT_EQ(error, "");
    EXPECT_VOLUME(part.Folded(), 10000 - 3 * 50 * pi);
    EXPECT_VOLUME(part.Flat(), 10000 - 3 * 50 * pi);
    ExpectSoundSheet(part);
    printf("circles from z = %g: folded %.3f flat %.3f\n", z, QRVBodyVolume(*part.Folded()),
           QRVBodyVolume(*part.Flat()));
  }
}

// A cut-out of 10 x 10 drawn flat on the bracket's wall, and its copy beyond the bend on the leg: flat at
// x = 112.541440 to 122.541440, folded on the bent leg 11 to 21 above the sheet.
TEST_F(BracketPattern, ACutOutPatternDrawnFlatCutsItsCopyOnTheBentLeg) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var sketch =
      part.Sketch([](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{50, 20}, {60, 20}, {60, 30}, {50, 30}}); });
  QRVISpecObject_var cutOut;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), cutOut), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetProfile(sketch), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 2, 62.541440);
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 13785.398163 - 400, 13754.144 - 400, "cut-outs on the bracket");
  // The copy's lower and upper sides on the folded leg.
  for (const double z : {11.0, 21.0}) {
    QRVFace* side = part.FaceAt(QRVFoldedView, {105, 25, z});
    ASSERT_TRUE(side);
    QRVMathPoint low, high;
    side->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR(low.GetZ(), z, 1e-6);
    EXPECT_NEAR(high.GetZ(), z, 1e-6);
    EXPECT_NEAR(high.GetX() - low.GetX(), 2, 1e-6);
  }
}

// The bracket with a threaded counterbored hole at (20, 25) and two copies at a pitch of 30, on the wall.
TEST_F(BracketPattern, ARowOfThreadedCounterboredHolesOnTheWall) {
  ASSERT_TRUE(ThreadedCounterboredRow(part));
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ExpectBothViews(part, 13785.398163 - 3 * 42 * pi, 13754.144 - 3 * 42 * pi,
                  "threaded counterbored on the bracket");
}

// Copies of a cut-out of 20 x 10 that touch one another, or the sheet's border, along an edge: the
// cut-outs open into one another or into the border, as a single cut-out drawn so would.
TEST(CutOutPattern, CopiesTouchingOneAnotherOrTheBorderCutBothViews) {
  struct Case {
    double from, pitch;
    int count;
    double volume;
    int rows = 1;
    double rise = 0;
  };
  // Two copies sharing the side x = 50; the last copy's side on the border x = 100; three in a row; two
  // rows of two, 10 apart, four meeting at (50, 30); two copies 5 apart across the row, whose sides on
  // x = 50 meet along half their length only; the same from x = 60, the copy's far side on part of the
  // border; three so staggered, the two copies sharing part of the side x = 70.
  for (const Case& c :
       {Case{30, 20, 2, 11200}, Case{30, 50, 2, 11200}, Case{40, 20, 3, 10800}, Case{30, 20, 2, 10400, 2},
        Case{30, 20, 2, 11200, 1, 5}, Case{60, 20, 2, 11200, 1, 5}, Case{30, 20, 3, 10800, 1, 5}}) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.pitch << " " << c.count << " " << c.rise);
    SheetPart part = Plate({100, 60, 2});
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{c.from, 20}, {c.from + 20, 20}, {c.from + 20, 30}, {c.from, 30}});
    });
    QRVISpecObject_var cutOut;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Wall(), cutOut), S_OK);
    ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetProfile(sketch), S_OK);
    ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(part.Update(), "");
    const QRVMathVector step(c.pitch, c.rise, 0);
    const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, c.count, step.Norm(), step / step.Norm());
    ASSERT_TRUE(pattern);
    if (c.rows > 1) {
      Parameter(pattern, "Nb2")->Valuate(c.rows);
      Parameter(pattern, "Step2")->Valuate(0.010);
      const QRVISpecObject_var across = QRVIJWDFactory_var(part.Host().Container())->CreateDirection();
      QRVIJWDDirection_var(across.Get())->SetVector(QRVMathVector(0, 1, 0));
      const QRVISpecAttrAccess_var attributes(pattern.Get());
      attributes->SetSpecObject(attributes->GetAttrKey("Line2"), across.Get());
    }
    const std::string error = part.Update();
    ASSERT_EQ(error, "");
    EXPECT_VOLUME(part.Folded(), c.volume);
    EXPECT_VOLUME(part.Flat(), c.volume);
    ExpectSoundSheet(part);
    // Across the row, the part of a side that two neighbours share opens: no wall stands in its middle.
    if (c.rise > 0)
      for (const char* view : {QRVFoldedView, QRVFlatView})
        for (int k = 1; k < c.count; ++k) {
          const QRVMathPoint shared(c.from + k * c.pitch, 20 + k * c.rise + (10 - c.rise) / 2, 1);
          const QRVFace* nearest = part.FaceAt(view, shared);
          ASSERT_TRUE(nearest) << view;
          EXPECT_GT(QRVDistanceMin(shared, *nearest->GetSurface()).GetDistance() +
                        nearest->GetBoundingBox().DistanceTo(QRVMathBox(shared, shared)),
                    1)
              << view << " " << k;
        }
    printf("touching cut-outs: folded %.3f flat %.3f\n", QRVBodyVolume(*part.Folded()),
           QRVBodyVolume(*part.Flat()));
  }
}

// A mirror without item copies the whole body: the plate reflected about x = 100 stands beside it, a
// lump of its own touching the plate's end, alike in both views.
TEST_F(HolePattern, AMirrorOfTheWholePlateDoublesItInBothViews) {
  const QRVISpecObject_var mirror = MirrorAboutX(part, 100);
  ASSERT_TRUE(mirror);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBody* body = view == QRVFoldedView ? part.Folded() : part.Flat();
    ASSERT_TRUE(body) << view;
    EXPECT_VOLUME(body, 20000);
    EXPECT_EQ(body->GetDomainCount(), 2) << view;
    QRVMathPoint low, high;
    body->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR(low.GetX(), 0, 1e-6) << view;
    EXPECT_NEAR(high.GetX(), 200, 1e-6) << view;
    EXPECT_NEAR(high.GetY() - low.GetY(), 50, 1e-6) << view;
    EXPECT_NEAR(high.GetZ() - low.GetZ(), 2, 1e-6) << view;
  }
  // The copy's cells are named by the mirror's one instance, alike in both views.
  ExpectEachCellNamed(QRVIZLP_Pattern_var(mirror.Get()), "Mirrored");
  printf("mirrored plate: folded %.3f flat %.3f\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()));
}

// The bracket's whole body mirrored about x = 150, beyond its bent leg: a second bracket in each view,
// reaching x = 300 folded and flat.
TEST_F(BracketPattern, AMirrorOfTheWholeBracketStandsBesideIt) {
  const QRVISpecObject_var mirror = MirrorAboutX(part, 150);
  ASSERT_TRUE(mirror);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 2 * 13785.398163);
  EXPECT_VOLUME(part.Flat(), 2 * 13754.144);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBody* body = view == QRVFoldedView ? part.Folded() : part.Flat();
    EXPECT_EQ(body->GetDomainCount(), 2) << view;
    QRVMathPoint low, high;
    body->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR(low.GetX(), 0, 1e-6) << view;
    EXPECT_NEAR(high.GetX(), 300, 1e-6) << view;
  }
  printf("mirrored bracket: folded %.3f flat %.3f\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()));
}

// A notch of 10 x 30 from the plate's lower border, and its copy 30 above it, which reaches the upper
// border: the plate falls in two pieces in both views, and the pattern warns of it; a copy that leaves the
// plate whole gives no warning.
TEST(CutOutPattern, ACopyThatPartsTheSheetIsWarnedOf) {
  SheetPart part = Plate({100, 60, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var sketch =
      part.Sketch([](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{30, 0}, {40, 0}, {40, 30}, {30, 30}}); });
  QRVISpecObject_var cutOut;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Wall(), cutOut), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetProfile(sketch), S_OK);
  ASSERT_EQ(QRVICutOut_var(cutOut.Get())->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 2, 30, {0, 1, 0});
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  const QRVIMfSynchroFailureReport_var reports(part.Host().Container());
  ASSERT_TRUE(reports);
  const auto warnings = [&] {
    int count = 0;
    for (int i = 1; i <= reports->GetFailureCount(); ++i)
      if (reports->GetFailureFeature(i) == QRVISpecObject_var(pattern.Get())) {
        ++count;
        EXPECT_EQ(reports->GetFailureText(i),
                  QRVMsgCatalog::BuildMessage("QRVVrnPattern", "QRVVrnPattern_WARN_0001"));
      }
    return count;
  };
  for (QRVBody* body : {part.Folded(), part.Flat()}) {
    EXPECT_VOLUME(body, 12000 - 1200);
    EXPECT_EQ(body->GetDomainCount(), 2);
  }
  EXPECT_EQ(warnings(), 1);
  printf("parted sheet: folded %.3f flat %.3f, %d lumps\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()), part.Folded()->GetDomainCount());

  // The copy 20 above overlaps the notch and stops 10 short of the upper border.
  Parameter(pattern, "Step1")->Valuate(0.020);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 12000 - 1000);
  EXPECT_VOLUME(part.Flat(), 12000 - 1000);
  EXPECT_EQ(part.Folded()->GetDomainCount(), 1);
  EXPECT_EQ(warnings(), 0);
}

// A flange of leg 30 on the plate's edge x = 100 between y = 5 and y = 15, and a row of three along the
// edge at a pitch of 15: each copy adds what the flange added, in both views, and bends its own leg.
TEST(FlangePattern, ARowAlongTheEdgeBendsALegAtEachInstance) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_TRUE(flange);
  const QRVISmFlange_var limited(flange.Get());
  ASSERT_TRUE(limited);
  const QRVIJWDFactory_var elements(part.Host().Container());
  limited->SetLimit1(elements->CreatePoint({100, 5, 0}));
  limited->SetLimit2(elements->CreatePoint({100, 15, 0}));
  ASSERT_EQ(part.Update(), "");
  const double folded = QRVBodyVolume(*part.Folded()), flat = QRVBodyVolume(*part.Flat());
  EXPECT_GT(folded, 10000);

  const QRVIZLP_Pattern_var pattern = RowAlongX(part, flange, 3, 15, {0, 1, 0});
  ASSERT_TRUE(pattern);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 10000 + 3 * (folded - 10000));
  EXPECT_VOLUME(part.Flat(), 10000 + 3 * (flat - 10000));
  ExpectSoundSheet(part);
  printf("row of flanges: folded %.3f flat %.3f (one flange: %.3f %.3f)\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()), folded, flat);
  // Each leg stands folded at x = 104 to 106 up to z = 36 between its limits, and lies flat beyond x = 100.
  for (const double y : {10.0, 25.0, 40.0}) {
    SCOPED_TRACE(y);
    QRVFace* outer = part.FaceAt(QRVFoldedView, {106, y, 30});
    ASSERT_TRUE(outer);
    QRVMathPoint low, high;
    outer->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR(low.GetX(), 106, 1e-6);
    EXPECT_NEAR(high.GetY() - low.GetY(), 10, 1e-6);
    EXPECT_NEAR(high.GetZ(), 36, 1e-6);
    EXPECT_TRUE(part.FaceAt(QRVFlatView, {120, y, 0}));
  }
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const std::string& label : ShapeLabels(pattern, view))
      EXPECT_TRUE(label == "Instance(2,1)" || label == "Instance(3,1)") << view << " " << label;

  // Each copy's leg has a map of its own, the flange's moved along the edge: a point of the leg unfolds
  // where the flange's point 15 or 30 before it unfolds, moved as far, onto the flat leg.
  const auto unfold = [&](const QRVIZLPTransformation_var& maps, const QRVMathPoint& at) {
    QRVIMapTransformation* map = nullptr;
    QRVFace* face = part.FaceAt(QRVFoldedView, at);
    EXPECT_TRUE(face && maps->FindTransformation(face, map, 0)) << at.GetY();
    const auto* analytic = dynamic_cast<const QRVIMapAnalytic*>(map);
    EXPECT_TRUE(analytic) << at.GetY();
    return analytic ? analytic->TransformPoint(at, FoldToUnfold) : at;
  };
  const QRVMathPoint item = unfold(QRVIZLPTransformation_var(flange.Get()), {106, 10, 30});
  EXPECT_GT(item.GetX(), 100);
  for (const double shift : {15.0, 30.0}) {
    SCOPED_TRACE(shift);
    const QRVMathPoint copy = unfold(QRVIZLPTransformation_var(pattern.Get()), {106, 10 + shift, 30});
    EXPECT_NEAR(copy.GetX(), item.GetX(), 1e-6);
    EXPECT_NEAR(copy.GetY(), item.GetY() + shift, 1e-6);
    EXPECT_NEAR(copy.GetZ(), item.GetZ(), 1e-6);
    QRVFace* onFlat = part.FaceAt(QRVFlatView, copy);
    ASSERT_TRUE(onFlat);
    EXPECT_LT(QRVDistanceMin(copy, *onFlat->GetSurface()).GetDistance(), 1e-6);
  }
}

namespace {

// The sewing road of the pattern build, run on its own: items that give it are sewn domain by domain.
class SewingRoad : public QRVVrnPatternBuild {
 public:
  HRESULT Sew(const QRVISpecObject_var& pattern, QRVBody* input, QRVBody* copies, QRVBody_var& result) {
    int status = 0;
    QRVBendoraTools::GetConfiguration(pattern, _configuration, status);
    _factory = QRVGeoFactory_var(input->GetFactory());
    return SewSkin(input, copies, result);
  }
};

}  // namespace

// The copies of a hole's wall sewn each on the faces of the plate that its rims lie on: three more holes
// through the plate, in one sound lump.
TEST_F(HolePattern, EachCopiedSkinIsSewnOnTheFacesItsEdgesLieOn) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 4, 20);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  std::vector<QRVVrnPatternInstance> instances;
  ASSERT_EQ(QRVVrnPatternInstances(QRVISpecObject_var(pattern.Get()), QRVFoldedView, instances), S_OK);
  QRVBody* input = QRVStoredBody(QRVStorage(hole.Get(), QRVFoldedView, "result"));
  QRVBody* shape = QRVStoredBody(QRVStorage(hole.Get(), QRVFoldedView, "shape"));
  ASSERT_TRUE(input && shape);
  const QRVGeoFactory_var factory(input->GetFactory());
  QRVTopData topData(nullptr, nullptr);
  QRVBody* copies = QRVVrnCopyShape(factory, topData, shape, instances);
  ASSERT_TRUE(copies);
  SewingRoad road;
  QRVBody_var result;
  ASSERT_EQ(road.Sew(QRVISpecObject_var(pattern.Get()), input, copies, result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_VOLUME(result.Get(), 10000 - 4 * 32 * pi);
  EXPECT_TRUE(QRVIsValidBody(*result));
  EXPECT_EQ(result->GetDomainCount(), 1);
  // A hole 20 further on cuts the copy's wall into the result, through the whole thickness.
  for (const double x : {40.0, 60.0, 80.0}) {
    QRVFace* wall = nullptr;
    for (QRVCell* cell : result->GetAllCells(2)) {
      const QRVMathPoint at(x + 4, 25, 1);
      auto* face = static_cast<QRVFace*>(cell);
      if (QRVDistanceMin(at, *face->GetSurface()).GetDistance() < 1e-6 &&
          face->GetBoundingBox().IsContaining(at))
        wall = face;
    }
    ASSERT_TRUE(wall) << x;
    QRVMathPoint low, high;
    wall->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR(high.GetZ() - low.GetZ(), 2, 1e-6) << x;
  }
}

namespace {

// Where a map found on the folded face takes a folded point in the flat view.
std::optional<QRVMathPoint> Unfolded(const QRVIMapTransformation* map, const QRVMathPoint& at) {
  const auto* analytic = dynamic_cast<const QRVIMapAnalytic*>(map);
  if (!analytic) return std::nullopt;
  return analytic->TransformPoint(at, FoldToUnfold);
}

QRVMathPoint ReflectedAtX(const QRVMathPoint& point, double x) {
  return {2 * x - point.GetX(), point.GetY(), point.GetZ()};
}

}  // namespace

// The whole bracket mirrored about x = 150: each face of the copy keeps the type of the face it copies
// and has a map of its own, the reflection of that face's map, in both the wall and the bent leg.
TEST_F(BracketPattern, TheCopiesOfAWholeBodyTakeTheTypesAndMapsOfTheirFaces) {
  const QRVISpecObject_var mirror = MirrorAboutX(part, 150);
  ASSERT_TRUE(mirror);
  ASSERT_EQ(part.Update(), "");
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(mirror, configuration, status);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(part.Folded()->GetFactory(), configuration.Get());
  ASSERT_TRUE(maps);
  const QRVIZLPTransformation_var own(mirror.Get());
  ASSERT_TRUE(own);
  // A point of the wall's bottom, of its top, and of the leg's outer face, each in the copy.
  for (const QRVMathPoint& at :
       {QRVMathPoint(250, 25, 0), QRVMathPoint(250, 25, 2), QRVMathPoint(194, 25, 30)}) {
    SCOPED_TRACE(at.GetX() + at.GetZ());
    const QRVMathPoint source = ReflectedAtX(at, 150);
    QRVFace* original = part.FaceAt(QRVFoldedView, source);
    QRVFace* copy = part.FaceAt(QRVFoldedView, at);
    ASSERT_TRUE(original && copy);
    ASSERT_NE(original, copy);
    QRVSmFaceType sourceType = QRVSmNoFaceType, copyType = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(original, sourceType);
    QRVSmExtractTools::GetFaceType(copy, copyType);
    EXPECT_NE(sourceType, QRVSmNoFaceType);
    EXPECT_EQ(copyType, sourceType);

    // A face without a map of its own lies alike in both views, and so does its copy here.
    QRVListPtrQRVIMapTransformation found;
    const bool mapped = SUCCEEDED(maps->GetMapObjects(original, found, 0)) && !found.IsEmpty();
    const std::optional<QRVMathPoint> sourceFlat = mapped ? Unfolded(found[1], source) : source;
    ASSERT_TRUE(sourceFlat);
    QRVIMapTransformation* map = nullptr;
    const bool copyMapped = own->FindTransformation(copy, map, 0) && map;
    EXPECT_TRUE(copyMapped || !mapped);
    const std::optional<QRVMathPoint> copyFlat = copyMapped ? Unfolded(map, at) : at;
    ASSERT_TRUE(copyFlat);
    const QRVMathPoint expected = ReflectedAtX(*sourceFlat, 150);
    EXPECT_LT((*copyFlat - expected).Norm(), 1e-6);
    QRVFace* onFlat = part.FaceAt(QRVFlatView, expected);
    ASSERT_TRUE(onFlat);
    EXPECT_LT(QRVDistanceMin(expected, *onFlat->GetSurface()).GetDistance(), 1e-6);
  }
}
