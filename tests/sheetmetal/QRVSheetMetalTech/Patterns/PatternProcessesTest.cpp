// The technological processes of patterns: every instance of a patterned hole or cut-out has a process
// of its own, with the cells of its own copy in the pattern's result and, for a hole, its axis moved to
// the copy, as the part's request hands them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../EndToEnd/ProcessMeasures.h"
#include "PatternProcessChecks.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmPatternTechTools.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVTestHole3D.h"

namespace {

QRVISpecObject_var SpecOf(const QRVIZLP_Pattern_var& pattern) { return QRVISpecObject_var(pattern.Get()); }

QRVListPtrQRVCell CellsOf(QRVStmTechnologicalProcess& process, const char* view) {
  QRVListPtrQRVCell cells;
  process.GetCells(view, cells);
  return cells;
}

// A plate 100 x width x 2.
template <int Width>
class PlateWith : public testing::Test {
 protected:
  SheetPart part = Plate({100, Width, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
  }
  QRVISpecObject_var PointAt(const QRVMathPoint2D& at) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  // A hole of the diameter on the bottom face at the centre.
  QRVISpecObject_var AddHole(const QRVMathPoint2D& centre, double diameter) {
    const QRVISpecObject_var support = Select(QRVFoldedView, {50, 25, 0});
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    if (!hole) return feature;
    QRVListValQRVISpecObject_var points;
    points.Append(PointAt(centre));
    EXPECT_EQ(hole->AddPoints(points), S_OK);
    EXPECT_EQ(hole->SetSupport(support), S_OK);
    EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
    EXPECT_EQ(part.Update(), "");
    return feature;
  }
  // A cut-out of the rectangles, through the sheet.
  QRVISpecObject_var AddCutOut(std::initializer_list<std::array<double, 4>> rectangles) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    for (const auto& [x, y, w, h] : rectangles)
      DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    if (!cutOut) return feature;
    EXPECT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
    EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    EXPECT_EQ(part.Update(), "");
    return feature;
  }
};

// The plate of the holes, and that of the cut-outs.
using PatternProcesses = PlateWith<50>;
using CutOutPatternProcesses = PlateWith<60>;

}  // namespace

// Four holes of 8 along x at a pitch of 20 from (20, 25): the item's process and one for each of the
// pattern's three copies, each on its own walls and with its axis moved onto them in both views.
TEST_F(PatternProcesses, EveryCopyOfAPatternedHoleHasItsOwnProcess) {
  const QRVISpecObject_var hole = AddHole({20, 25}, 8);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 4, 20);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 4 * 16 * pi * 2);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto holes = OfKind<QRVStmTechnologicalHole>(processes);
  ASSERT_EQ(holes.size(), 4u);
  std::vector<double> xs;
  std::vector<int> numbers;
  QRVListPtrQRVCell seen;
  for (QRVStmTechnologicalHole* process : holes) {
    QRVMathPoint at, flatAt;
    QRVMathDirection along, flatAlong;
    ASSERT_EQ(process->GetAxis(QRVFoldedView, at, along), S_OK);
    ASSERT_EQ(process->GetAxis(QRVFlatView, flatAt, flatAlong), S_OK);
    xs.push_back(at.GetX());
    EXPECT_NEAR(at.GetY(), 25, 1e-6);
    EXPECT_NEAR(at.GetZ(), 0, 1e-6);
    EXPECT_NEAR(std::abs(along.GetZ()), 1, 1e-9);
    EXPECT_LT(flatAt.DistanceTo(at), 1e-6) << "the plate is flat in both views";

    const QRVListPtrQRVCell cells = CellsOf(*process, QRVFoldedView);
    ASSERT_FALSE(cells.IsEmpty()) << at.GetX();
    EXPECT_NEAR(MiddleX(cells), at.GetX(), 1e-6) << "the process holds the walls of its own copy";
    EXPECT_NEAR(Measure(cells, true), 8 * pi * 2, 1e-6);
    for (QRVCell* cell : cells) {
      EXPECT_FALSE(seen.Contains(cell)) << "a wall held by two processes";
      seen.Append(cell);
    }
    if (process->GetAssociatedFeature() == SpecOf(pattern)) {
      int number = 0;
      process->GetTransfoNumber(number);
      numbers.push_back(number);
    }
  }
  std::sort(xs.begin(), xs.end());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], 20 + 20 * i, 1e-6);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// A pattern is no modifier of earlier processes unless it copies the whole body.
TEST_F(PatternProcesses, APatternOfAnItemModifiesNoEarlierProcess) {
  const QRVISpecObject_var hole = AddHole({20, 25}, 8);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, hole, 2, 40);
  ASSERT_EQ(part.Update(), "");
  const QRVIStmTechnologicalModify_var modify(pattern.Get());
  ASSERT_TRUE(modify);
  bool impacts = true;
  EXPECT_EQ(modify->ImpactsOn(nullptr, impacts), S_OK);
  EXPECT_FALSE(impacts);
  QRVListPtrQRVIStmTechnologicalProcess none;
  void* handled = nullptr;
  EXPECT_EQ(modify->Modify(nullptr, handled, none), E_FAIL);

  // A mirror without an item copies the whole body, and so every earlier process.
  QRVISpecObject_var mirror;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateMirror(mirror), S_OK);
  impacts = false;
  EXPECT_EQ(QRVIStmTechnologicalModify_var(mirror.Get())->ImpactsOn(nullptr, impacts), S_OK);
  EXPECT_TRUE(impacts);
}

// The cut-out of 20 x 10 from (30, 20) on a plate 100 x 60, twice along x at a pitch of 40: two
// cut-outs, each basic and closed like its source, with its side faces and cutting lines.
TEST_F(CutOutPatternProcesses, EveryCopyOfAPatternedCutOutIsClosedAndHasItsOwnFaces) {
  const QRVISpecObject_var cutOut = AddCutOut({{30, 20, 20, 10}});
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 2, 40);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 11200);
  EXPECT_VOLUME(part.Flat(), 11200);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto cuts = OfKind<QRVStmTechnologicalCutOut>(processes);
  ASSERT_EQ(cuts.size(), 2u);
  std::vector<double> middles;
  for (QRVStmTechnologicalCutOut* cut : cuts) {
    QRVUnicodeString type;
    cut->GetCutOutType(type);
    EXPECT_EQ(type, "Basic");
    bool closed = false;
    cut->GetClosedStatus(closed);
    EXPECT_TRUE(closed);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const QRVListPtrQRVCell faces = CellsOf(*cut, view);
      EXPECT_NEAR(Measure(faces, true), 120, 1e-6) << view;
      QRVListPtrQRVCell lines;
      cut->GetCuttingLines(view, lines);
      EXPECT_NEAR(Measure(lines, false), 120, 1e-6) << view;
      middles.push_back(MiddleX(faces));
    }
  }
  // Each process in each view on the faces of its own cut-out, the item's about x = 40, the copy's 80.
  std::sort(middles.begin(), middles.end());
  EXPECT_EQ(middles, (std::vector<double>{40, 40, 80, 80}));
}

// The tool's lists per instance: a cut-out's cells and supports go to the copy whose shape carries
// them, and emptying the lists empties the supports too, so that the next process starts afresh.
TEST_F(CutOutPatternProcesses, TheToolSortsCellsByInstanceAndEmptiesEveryList) {
  const QRVISpecObject_var cutOut = AddCutOut({{30, 20, 20, 10}});
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 3, 22);
  ASSERT_EQ(part.Update(), "");
  QRVSmPatternTechTools tools(SpecOf(pattern), cutOut);
  EXPECT_EQ(tools.GetPatternView(), 2);
  ASSERT_EQ(tools.GetInstanceCount(), 2);

  QRVListPtrQRVIStmTechnologicalProcess processes;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(cutOut.Get())->CreateTechProcess(processes), S_OK);
  ASSERT_EQ(processes.Size(), 1);
  auto* source = dynamic_cast<QRVStmTechnologicalCutOut*>(processes[1].Get());
  ASSERT_TRUE(source);
  QRVListPtrQRVCell cells, supports;
  source->GetCells(QRVFoldedView, cells);
  source->GetSupports(QRVFoldedView, supports);
  ASSERT_EQ(tools.DispatchCutOutCells(cells, supports), S_OK);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tools.MainCells(k).Size(), cells.Size());
    EXPECT_NEAR(MiddleX(tools.MainCells(k)), 40 + 22 * k, 1e-6);
    EXPECT_FALSE(tools.CutSupports(k).IsEmpty());
  }
  // The copies stand apart from the cut-out: none is joined to it; a test without images fails.
  bool joined = true;
  EXPECT_EQ(tools.IsFirstCopyJoined(cells, tools.MainCells(1), joined), S_OK);
  EXPECT_FALSE(joined);
  joined = true;
  EXPECT_EQ(tools.IsFirstCopyJoined(cells, {}, joined), E_FAIL);
  EXPECT_FALSE(joined);
  QRVListPtrQRVCell a = cells, b, c, d;
  EXPECT_EQ(tools.ClearCellLists(a, b, c, d), S_OK);
  EXPECT_TRUE(a.IsEmpty());
  for (int k = 1; k <= 2; ++k) {
    EXPECT_TRUE(tools.MainCells(k).IsEmpty());
    EXPECT_TRUE(tools.CutSupports(k).IsEmpty()) << "the supports of the last cut-out stay behind";
  }
}

// The same pattern computed in the flat view: the copy's folded faces and cut supports are the images
// of its flat ones, so the copy is cut as the item is in both views.
TEST_F(CutOutPatternProcesses, ACopyOfAPatternComputedFlatHasItsOwnFacesInBothViews) {
  const QRVISpecObject_var cutOut = AddCutOut({{30, 20, 20, 10}});
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, cutOut, 2, 40);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(QRVSmPatternTechTools(SpecOf(pattern), cutOut).GetPatternView(), 1);
  EXPECT_VOLUME(part.Folded(), 11200);
  EXPECT_VOLUME(part.Flat(), 11200);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  const auto cuts = OfKind<QRVStmTechnologicalCutOut>(processes);
  ASSERT_EQ(cuts.size(), 2u);
  for (QRVStmTechnologicalCutOut* cut : cuts) {
    const double x = cut->GetAssociatedFeature() == SpecOf(pattern) ? 80 : 40;
    SCOPED_TRACE(x);
    bool closed = false;
    cut->GetClosedStatus(closed);
    EXPECT_TRUE(closed);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const QRVListPtrQRVCell faces = CellsOf(*cut, view);
      EXPECT_NEAR(Measure(faces, true), 120, 1e-6) << view;
      EXPECT_NEAR(MiddleX(faces), x, 1e-6) << view;
      QRVListPtrQRVCell lines;
      cut->GetCuttingLines(view, lines);
      EXPECT_NEAR(Measure(lines, false), 120, 1e-6) << view;
    }
  }
}
