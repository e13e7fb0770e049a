// The hole and thread processes of patterned and mirrored 3D holes: one per copy, on the copy's own
// faces, with the item's axis moved onto the copy in both views (by the pattern's motion in its own
// view, by the motion the bends induce in the other one), or reflected by the mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../EndToEnd/ProcessMeasures.h"
#include "PatternProcessChecks.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIPrtHole.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmPatternTechTools.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVTestHole3D.h"
#include "QRVZLP_ForAllFactory.h"
#include "StockParts.h"

namespace {

// A simple hole of diameter 8 drilled from the face at the point, made in the view.
QRVISpecObject_var AddHole(SheetPart& part, const QRVMathPoint& at, const char* view = QRVFoldedView) {
  part.Host().Views()->SetCurrentView(view);
  const QRVISpecObject_var face = SelectedFace(part, view, at);
  Hole3DMaker maker;
  const QRVISpecObject_var hole = maker.CreateHole(part.Host().Container(), face.Get(), at);
  if (const QRVINewHole_var newHole(hole.Get()); newHole) newHole->GetDiameterParm()->Valuate(0.008);
  return hole;
}

struct Axis {
  QRVMathPoint at;
  QRVMathDirection along;
};

template <class Kind>
Axis AxisOf(const Kind& process, const char* view) {
  Axis axis;
  EXPECT_EQ(process.GetAxis(view, axis.at, axis.along), S_OK) << view;
  return axis;
}

void ExpectAxis(const Axis& axis, const QRVMathPoint& at, const QRVMathVector& along, const char* view) {
  EXPECT_LT(axis.at.DistanceTo(at), 1e-6)
      << view << ": (" << axis.at.GetX() << ", " << axis.at.GetY() << ", " << axis.at.GetZ() << ")";
  EXPECT_LT((QRVMathVector(axis.along) - along).Norm(), 1e-6)
      << view << ": (" << axis.along.GetX() << ", " << axis.along.GetY() << ", " << axis.along.GetZ() << ")";
}

// The processes of the kind, the item's first, then the copies by their axis along x.
template <class Kind>
std::vector<Kind*> ByX(std::vector<Kind*> processes) {
  std::sort(processes.begin(), processes.end(), [](Kind* a, Kind* b) {
    return AxisOf(*a, QRVFoldedView).at.GetX() < AxisOf(*b, QRVFoldedView).at.GetX();
  });
  return processes;
}

class PatternedHoles : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }
};

}  // namespace

// Four simple holes of 8 along x at a pitch of 20 from (20, 25): the item's process and three of the
// pattern's, numbered 1 to 3, each on the walls of its own copy (no wall held twice) and with its
// axis on the copy in both views.
TEST_F(PatternedHoles, EveryCopyOfARowHasItsHoleProcess) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 4, 20);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 4 * 32 * pi);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = ByX(OfKind<QRVStmTechnologicalHole>(processes));
  ASSERT_EQ(holes.size(), 4u);
  QRVListPtrQRVCell seen;
  std::vector<int> numbers;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QRVStmTechnologicalHole& process = *holes[i];
    const double x = 20 + 20 * i;
    for (const char* view : {QRVFoldedView, QRVFlatView})
      ExpectAxis(AxisOf(process, view), {x, 25, 0}, {0, 0, 1}, view);
    QRVListPtrQRVCell cells;
    process.GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty());
    EXPECT_NEAR(MiddleX(cells), x, 1e-6) << "the process holds the faces of its own copy";
    for (QRVCell* cell : cells) {
      EXPECT_FALSE(seen.Contains(cell)) << "a face held by two processes";
      seen.Append(cell);
    }
    if (i > 0) {
      EXPECT_EQ(process.GetAssociatedFeature(), QRVISpecObject_var(pattern.Get()));
      int number = 0;
      process.GetTransfoNumber(number);
      numbers.push_back(number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

  // A later cut-out elsewhere on the plate leaves every copy where it was, on its own walls.
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{40, 38}, {60, 38}, {60, 45}, {40, 45}});
  sketch->CloseEdition();
  QRVISpecObject_var later;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), later), S_OK);
  ASSERT_EQ(QRVICutOut_var(later.Get())->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  ASSERT_EQ(QRVICutOut_var(later.Get())->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  const auto after = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto moved = ByX(OfKind<QRVStmTechnologicalHole>(after));
  ASSERT_EQ(moved.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    for (const char* view : {QRVFoldedView, QRVFlatView})
      ExpectAxis(AxisOf(*moved[i], view), {20.0 + 20 * i, 25, 0}, {0, 0, 1}, view);
    QRVListPtrQRVCell cells;
    moved[i]->GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty());
    EXPECT_NEAR(MiddleX(cells), 20 + 20 * i, 1e-6);
  }
}

// Three threaded counterbored holes at a pitch of 30: three hole and three thread processes, each
// thread's origin moved once by the counterbore depth, to z = 0.5, on its own copy.
TEST_F(PatternedHoles, EveryCopyOfAThreadedHoleHasItsThreadProcess) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  Counterbore(hole);
  Thread(hole);
  ASSERT_EQ(part.Update(), "");
  RowAlongX(part, hole, 3, 30);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 3 * 42 * pi);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = ByX(OfKind<QRVStmTechnologicalHole>(processes));
  const auto threads = ByX(OfKind<QRVStmTechnologicalThread>(processes));
  ASSERT_EQ(holes.size(), 3u);
  ASSERT_EQ(threads.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double x = 20 + 30 * i;
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      ExpectAxis(AxisOf(*holes[i], view), {x, 25, 0}, {0, 0, 1}, view);
      ExpectAxis(AxisOf(*threads[i], view), {x, 25, 0.5}, {0, 0, 1}, view);
    }
    QRVListPtrQRVCell faces;
    threads[i]->GetCells(QRVFoldedView, faces);
    ASSERT_FALSE(faces.IsEmpty());
    EXPECT_NEAR(MiddleX(faces), x, 1e-6);
    EXPECT_NEAR(Measure(faces, true), 8 * pi * 1.5, 1e-6)
        << "the two halves of the bore below the counterbore";
    QRVListPtrQRVCell flat;
    threads[i]->GetCells(QRVFlatView, flat);
    ASSERT_FALSE(flat.IsEmpty());
    EXPECT_NEAR(MiddleX(flat), x, 1e-6) << "the flat faces of its own copy";
    EXPECT_NEAR(Measure(flat, true), 8 * pi * 1.5, 1e-6);
  }
}

// A crown of three holes about the vertical axis through (50, 25), a quarter turn apart: the copies'
// processes lie on the holes at (50, 45) and (30, 25), with their axes turned there in both views.
TEST_F(PatternedHoles, TheCopiesOfACrownHaveTheirAxesTurnedAboutThePatternsAxis) {
  const QRVISpecObject_var hole = AddHole(part, {70, 25, 0});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Pattern_var pattern = CrownAbout5025(part, hole);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = OfKind<QRVStmTechnologicalHole>(processes);
  ASSERT_EQ(holes.size(), 3u);
  std::vector<QRVStmTechnologicalHole*> copies;
  for (QRVStmTechnologicalHole* process : holes)
    if (process->GetAssociatedFeature() == QRVISpecObject_var(pattern.Get())) copies.push_back(process);
  ASSERT_EQ(copies.size(), 2u);
  std::vector<QRVMathPoint> wanted = {{50, 45, 0}, {30, 25, 0}};
  for (QRVStmTechnologicalHole* copy : copies) {
    const QRVMathPoint at = AxisOf(*copy, QRVFoldedView).at;
    const auto match = std::find_if(wanted.begin(), wanted.end(),
                                    [&](const QRVMathPoint& p) { return p.DistanceTo(at) < 1e-6; });
    ASSERT_NE(match, wanted.end()) << at.GetX() << " " << at.GetY() << " " << at.GetZ();
    for (const char* view : {QRVFoldedView, QRVFlatView})
      ExpectAxis(AxisOf(*copy, view), *match, {0, 0, 1}, view);
    QRVListPtrQRVCell cells;
    copy->GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty());
    EXPECT_NEAR(MiddleX(cells), match->GetX(), 1e-6);
    wanted.erase(match);
  }
}

// The mirror of a hole of 8 at (20, 25) about the plane x = 50: the copy's process lies on the
// reflected hole, with its axis (80, 25, 0), (0, 0, 1) in both views.
TEST_F(PatternedHoles, TheMirroredCopyHasTheReflectedAxis) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var mirror = MirrorAboutX50(part, hole);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 2 * 32 * pi);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = ByX(OfKind<QRVStmTechnologicalHole>(processes));
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[1]->GetAssociatedFeature(), mirror);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    ExpectAxis(AxisOf(*holes[0], view), {20, 25, 0}, {0, 0, 1}, view);
    ExpectAxis(AxisOf(*holes[1], view), {80, 25, 0}, {0, 0, 1}, view);
  }
  QRVListPtrQRVCell cells;
  holes[1]->GetCells(QRVFoldedView, cells);
  ASSERT_FALSE(cells.IsEmpty());
  EXPECT_NEAR(MiddleX(cells), 80, 1e-6);
}

// A pattern drawn on the flat bracket whose copy lands beyond the bend: in the flat view the copy's
// axis is the pattern's motion of the item's, in the folded view it is the one the bend induces, on
// the bent leg.
TEST(PatternedHolesOnABracket, TheCopyBeyondTheBendHasItsAxisOnTheBentLeg) {
  SheetPart part = MakeBracket();
  const QRVISpecObject_var hole = AddHole(part, {60, 25, 0}, QRVFlatView);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 2, 62.541440);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 13754.144 - 64 * pi);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = OfKind<QRVStmTechnologicalHole>(processes);
  ASSERT_EQ(holes.size(), 2u);
  QRVStmTechnologicalHole* copy =
      holes[0]->GetAssociatedFeature() == QRVISpecObject_var(pattern.Get()) ? holes[0] : holes[1];
  ASSERT_EQ(copy->GetAssociatedFeature(), QRVISpecObject_var(pattern.Get()));
  ExpectAxis(AxisOf(*copy, QRVFlatView), {122.541440, 25, 0}, {0, 0, 1}, QRVFlatView);
  ExpectAxis(AxisOf(*copy, QRVFoldedView), {106, 25, 21}, {-1, 0, 0}, QRVFoldedView);

  // The copy's folded faces are the walls of the hole on the bent leg, mapped from the flat copy.
  QRVListPtrQRVCell cells;
  copy->GetCells(QRVFoldedView, cells);
  ASSERT_FALSE(cells.IsEmpty());
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6);
  for (QRVCell* cell : cells) {
    QRVMathPoint low, high;
    cell->GetBoundingBox().GetExtremities(low, high);
    EXPECT_NEAR((low.GetZ() + high.GetZ()) / 2, 21, 1e-6);
    EXPECT_GT(low.GetX(), 104 - 1e-6);
    EXPECT_LT(high.GetX(), 106 + 1e-6);
  }
}

// The bracket's flange mirrored about the plane x = 50: the bend request gives the flange's bend and
// the mirrored one, which turns about x = 0, z = 6 and holds the mirrored copy's bend faces.
TEST(MirroredFlange, TheBendRequestGivesBothBends) {
  SheetPart part = MakeBracket();
  const QRVISpecObject_var flange = part.Last();
  const QRVISpecObject_var mirror = MirrorAboutX50(part, flange);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 16000 + 500 * pi);

  const auto processes = Requested(part, QRVIStmBending::ClassId());
  const auto bends = OfKind<QRVStmTechnologicalBend>(processes);
  ASSERT_EQ(bends.size(), 2u);
  QRVStmTechnologicalBend* copy = bends[0]->GetAssociatedFeature() == mirror ? bends[0] : bends[1];
  ASSERT_EQ(copy->GetAssociatedFeature(), mirror);
  QRVListPtrQRVCell faces;
  copy->GetCells(QRVFoldedView, faces);
  ASSERT_FALSE(faces.IsEmpty());
  for (QRVCell* face : faces) {
    QRVMathPoint low, high;
    face->GetBoundingBox().GetExtremities(low, high);
    EXPECT_LT(high.GetX(), 1e-6) << "a bend face of the copy lies left of x = 0";
    EXPECT_GT(low.GetX(), -6 - 1e-6);
  }

  // Its data: the folded axis on x = 0, z = 6 along y, the flat tangent lines at x = 0 and -7.541440.
  QRVMathLine axis;
  ASSERT_EQ(copy->GetAxis(QRVFoldedView, axis), S_OK);
  EXPECT_LT(Offset(axis, {0, 25, 6}).Norm(), 1e-6);
  EXPECT_NEAR(std::abs(QRVMathVector(axis.GetDirection()).GetY()), 1, 1e-9);
  std::vector<double> xs = FlatTangentLinesX(*copy);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], -7.541440, 1e-5);
  EXPECT_NEAR(xs[1], 0, 1e-6);
  QRVListPtrQRVCell supports1, supports2;
  ASSERT_EQ(copy->GetSupports(QRVFoldedView, supports1, supports2), S_OK);
  EXPECT_FALSE(supports1.IsEmpty());
  EXPECT_FALSE(supports2.IsEmpty());
  for (QRVCell* cell : supports1) EXPECT_FALSE(supports2.Contains(cell)) << "supports are disjoint";
}

// The hole's process carried through the mirror as an earlier process is: a mirror that copies its
// item makes a separate copy (the merge target comes back empty) on the reflected walls, whose axis is
// the reflection of the hole's, (80, 25, 0), (0, 0, 1) in both views, kept through later updates.
TEST_F(PatternedHoles, AHoleProcessCarriedThroughTheMirrorGetsAReflectedCopy) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var mirror = MirrorAboutX50(part, hole);
  ASSERT_EQ(part.Update(), "");

  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(hole.Get())->CreateTechProcess(made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  auto* source = dynamic_cast<QRVStmTechnologicalHole*>(made[1].Get());
  ASSERT_TRUE(source);
  ASSERT_GE(source->GlobalUpdate(hole), 0);

  QRVSmPatternTechTools tools(mirror, hole);
  ASSERT_EQ(tools.GetInstanceCount(), 1);
  QRVStmTechnologicalProcess* target = source;
  QRVListPtrQRVIStmTechnologicalProcess copies;
  ASSERT_EQ(tools.PropagateProcessThroughPattern(source, target, copies, false), S_OK);
  EXPECT_EQ(target, nullptr) << "a copy of the item is never joined to its source";
  ASSERT_EQ(copies.Size(), 1);
  auto* copy = dynamic_cast<QRVStmTechnologicalHole*>(copies[1].Get());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsMirrored());
  EXPECT_EQ(copy->GetAssociatedFeature(), mirror);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*copy, view), {80, 25, 0}, {0, 0, 1}, view);
  QRVListPtrQRVCell cells;
  copy->GetCells(QRVFoldedView, cells);
  ASSERT_FALSE(cells.IsEmpty());
  EXPECT_NEAR(MiddleX(cells), 80, 1e-6);
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6);
  EXPECT_TRUE(tools.MainCells(1).IsEmpty()) << "the instance lists are emptied for the next process";

  ASSERT_GE(copy->GlobalUpdate(part.Last()), 0);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*copy, view), {80, 25, 0}, {0, 0, 1}, view);

  // The same through the mirror's modification, which clones the process for the mirror first.
  const QRVIStmTechnologicalModify_var modify(mirror.Get());
  ASSERT_TRUE(modify);
  void* handled = nullptr;
  QRVListPtrQRVIStmTechnologicalProcess modified;
  ASSERT_EQ(modify->Modify(made[1].Get(), handled, modified), S_OK);
  EXPECT_EQ(handled, nullptr) << "separate copies leave the marker empty";
  ASSERT_EQ(modified.Size(), 1);
  auto* again = dynamic_cast<QRVStmTechnologicalHole*>(modified[1].Get());
  ASSERT_TRUE(again);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*again, view), {80, 25, 0}, {0, 0, 1}, view);
}

// The thread of a threaded counterbored hole at (20, 25) carried through the mirror about x = 50: a
// separate copy on the reflected bore below the counterbore, whose axis origin is corrected once by
// the counterbore depth and then reflected, (80, 25, 0.5), (0, 0, 1) in both views.
TEST_F(PatternedHoles, AThreadCarriedThroughTheMirrorGetsAReflectedCopyBelowTheCounterbore) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25, 0});
  Counterbore(hole);
  Thread(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var mirror = MirrorAboutX50(part, hole);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 2 * 42 * pi);

  // The mirror's own processes: the thread's copy lies below the reflected counterbore.
  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto requested = ByX(OfKind<QRVStmTechnologicalThread>(processes));
  ASSERT_EQ(requested.size(), 2u);
  EXPECT_EQ(requested[1]->GetAssociatedFeature(), mirror);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    ExpectAxis(AxisOf(*requested[0], view), {20, 25, 0.5}, {0, 0, 1}, view);
    ExpectAxis(AxisOf(*requested[1], view), {80, 25, 0.5}, {0, 0, 1}, view);
  }

  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(hole.Get())->CreateTechProcess(made), S_OK);
  QRVStmTechnologicalThread* source = nullptr;
  for (const auto& process : made)
    if (auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(process.Get())) source = thread;
  ASSERT_TRUE(source);
  ASSERT_GE(source->GlobalUpdate(hole), 0);
  QRVListPtrQRVCell flat;
  source->GetCells(QRVFlatView, flat);

  QRVSmPatternTechTools tools(mirror, hole);
  QRVStmTechnologicalProcess* target = source;
  QRVListPtrQRVIStmTechnologicalProcess copies;
  ASSERT_EQ(tools.PropagateProcessThroughPattern(source, target, copies, !flat.IsEmpty()), S_OK);
  EXPECT_EQ(target, nullptr);
  ASSERT_EQ(copies.Size(), 1);
  auto* copy = dynamic_cast<QRVStmTechnologicalThread*>(copies[1].Get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetAssociatedFeature(), mirror);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*copy, view), {80, 25, 0.5}, {0, 0, 1}, view);
  QRVListPtrQRVCell faces;
  copy->GetCells(QRVFoldedView, faces);
  ASSERT_FALSE(faces.IsEmpty());
  EXPECT_NEAR(MiddleX(faces), 80, 1e-6);
  EXPECT_NEAR(Measure(faces, true), 8 * pi * 1.5, 1e-6) << "the two halves of the bore below the counterbore";
  EXPECT_TRUE(tools.MainCells(1).IsEmpty()) << "the instance lists are emptied for the next process";

  // Later updates keep the reflected origin where it is, and so does the mirror's modification.
  ASSERT_GE(copy->GlobalUpdate(part.Last()), 0);
  ASSERT_GE(copy->GlobalUpdate(part.Last()), 0);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*copy, view), {80, 25, 0.5}, {0, 0, 1}, view);
  void* handled = nullptr;
  QRVListPtrQRVIStmTechnologicalProcess modified;
  ASSERT_EQ(QRVIStmTechnologicalModify_var(mirror.Get())->Modify(source, handled, modified), S_OK);
  EXPECT_EQ(handled, nullptr);
  ASSERT_EQ(modified.Size(), 1);
  auto* again = dynamic_cast<QRVStmTechnologicalThread*>(modified[1].Get());
  ASSERT_TRUE(again);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    ExpectAxis(AxisOf(*again, view), {80, 25, 0.5}, {0, 0, 1}, view);
}
