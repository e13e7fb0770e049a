// The factories of the thread feature and of the circular cut-out on a plate 100 x 50 x 2: the thread on
// the bore of a hole of 8 at (30, 25), made in either view, and a cut-out placed at three points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../QRVSheetMetalTech/EndToEnd/ProcessMeasures.h"
#include "FactoryProcesses.h"
#include "QRVFace.h"
#include "QRVIPrtThread.h"
#include "QRVISketch.h"
#include "QRVIStmThreading.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVSurface.h"
#include "QRVTestHole3D.h"
#include "StockParts.h"

namespace {

// The radius of a cylindrical face, 0 for any other.
double RadiusOf(QRVCell* cell) {
  const QRVHandle<QRVCylinder> cylinder(static_cast<QRVFace*>(cell)->GetSurface());
  return cylinder ? cylinder->GetRadius() : 0;
}

class Drilled : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var hole;

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // A face nearest the point of the hole's result, or of the last one before the hole is made.
  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    return NearestFace(hole ? hole.Get() : part.Last().Get(), view, at);
  }
  // A sketch on the plate's bottom plane holding the points.
  QRVISpecObject_var Points(std::initializer_list<QRVMathPoint2D> points) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    for (const QRVMathPoint2D& point : points) QRVI2DWFFactory_var(sketch.Get())->CreatePoint(point);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  // A circular cut-out on the bottom face, placed by the sketches.
  QRVISpecObject_var CutOut(const QRVListValQRVISpecObject_var& sketches, double diameter) {
    const QRVISpecObject_var face = Select(QRVFoldedView, {50, 40, 0});
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var made(feature.Get());
    if (!made) return nullptr;
    EXPECT_EQ(made->AddPoints(sketches), S_OK);
    EXPECT_EQ(made->SetSupport(face), S_OK);
    EXPECT_EQ(made->SetDiameter(diameter), S_OK);
    return feature;
  }
  // The hole of 8 at (30, 25), cut out of the plate.
  void DrillTheBore() {
    QRVListValQRVISpecObject_var sketches;
    sketches.Append(Points({{30, 25}}));
    hole = CutOut(sketches, 8);
    ASSERT_TRUE(hole);
    ASSERT_EQ(part.Update(), "");
  }
  // A thread of no standard on the whole bore, made in the view: diameter 8, depth 2, pitch 1.25.
  QRVISpecObject_var ThreadTheBore(const char* view) {
    const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
    if (!thread) return thread;
    const QRVIThread_var input(thread.Get());
    input->SetLateralFace(Select(view, {34, 25, 1}).Get());
    input->SetLimitFace(Select(view, {50, 40, 0}).Get());
    QRVIParmAsStored_var(input->GetDiameterParm().Get())->ValuateStored(8);
    QRVIParmAsStored_var(input->GetDepthParm().Get())->ValuateStored(2);
    QRVIParmAsStored_var(input->GetPitchParm().Get())->ValuateStored(1.25);
    QRVIPrtThread_var(thread.Get())->SetThreadType(0);
    return thread;
  }
};

class ThreadFactory : public Drilled, public testing::WithParamInterface<const char*> {};

// The thread on the whole bore of the hole of 8: its faces are the bore's two halves in the folded
// view, its axis the hole's in both views, whichever view it was made in.
TEST_P(ThreadFactory, GivesTheBoreItsThread) {
  ASSERT_NO_FATAL_FAILURE(DrillTheBore());
  const char* made = GetParam();
  part.Host().Views()->SetCurrentView(made);
  const QRVISpecObject_var thread = ThreadTheBore(made);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);

  const auto processes = Made(thread, S_OK);
  ASSERT_EQ(processes.size(), 1u);
  auto* process = dynamic_cast<QRVStmTechnologicalThread*>(processes[0].Get());
  ASSERT_TRUE(process);
  double value = 0, first = 0, second = 0;
  process->GetThreadDiameter(value, first, second);
  EXPECT_NEAR(value, 8, 1e-9);
  process->GetSuppportDiameter(value, first, second);
  EXPECT_NEAR(value, 8, 1e-9) << "measured on the bore";
  process->GetThreadDepth(value, first, second);
  EXPECT_NEAR(value, 2, 1e-9);
  process->GetThreadPitch(value, first, second);
  EXPECT_NEAR(value, 1.25, 1e-9);
  QRVUnicodeString text;
  process->GetThreadSide(text);
  EXPECT_EQ(Text(text), "Right");
  process->GetThreadType(text);
  EXPECT_EQ(Text(text), "No Standard");
  process->GetDisplayInDrafting(text);
  EXPECT_EQ(Text(text), "No");
  QRVListPtrQRVCell cells;
  process->GetCells(QRVFoldedView, cells);
  ASSERT_EQ(cells.Size(), 2);
  QRVBody* folded = QRVStoredBody(QRVStorage(thread.Get(), QRVFoldedView, "result"));
  for (QRVCell* cell : cells) {
    EXPECT_TRUE(folded->Contains(cell)) << "a face of the folded result";
    EXPECT_NEAR(RadiusOf(cell), 4, 1e-9);
  }
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6);
  for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectAxis(*process, view, {30, 25, 0}, {0, 0, 1});
  EXPECT_TRUE(QRVIStmThreading_var(static_cast<QRVBaseUnknown*>(process)));
  EXPECT_FALSE(QRVIStmCutting_var(static_cast<QRVBaseUnknown*>(process))) << "a thread cuts nothing";
}

INSTANTIATE_TEST_SUITE_P(Views, ThreadFactory, testing::Values(QRVFoldedView, QRVFlatView),
                         [](const auto& info) {
                           return std::string(info.param == std::string(QRVFoldedView) ? "MadeFolded"
                                                                                       : "MadeFlat");
                         });

// A left-handed thread feature whose standard would be shown in drawings: its process says "Left" and
// is not shown, keeps the standard's key and description out while the thread was taken from no
// standard, and carries its diameter's tolerances, upper first.
TEST_F(Drilled, ALeftHandedThreadIsRecordedAsGivenAndNotShown) {
  ASSERT_NO_FATAL_FAILURE(DrillTheBore());
  const QRVISpecObject_var thread = ThreadTheBore(QRVFoldedView);
  ASSERT_TRUE(thread);
  const QRVIThread_var input(thread.Get());
  QRVIParmTolerance_var(input->GetDiameterParm().Get())->SetTolerances(-0.05, 0.1);
  input->SetSide(1);
  const QRVIPrtThreadStandard_var standard(thread.Get());
  ASSERT_TRUE(standard);
  standard->SetThreadKey("M8");
  standard->SetThreadDescription("Metric coarse");
  standard->SetDisplayMode(0);
  ASSERT_EQ(part.Update(), "");

  const auto processes = Made(thread, S_OK);
  ASSERT_EQ(processes.size(), 1u);
  auto* process = dynamic_cast<QRVStmTechnologicalThread*>(processes[0].Get());
  ASSERT_TRUE(process);
  double value = 0, first = 0, second = 0;
  process->GetThreadDiameter(value, first, second);
  EXPECT_NEAR(value, 8, 1e-9);
  EXPECT_NEAR(first, 0.1, 1e-12);
  EXPECT_NEAR(second, -0.05, 1e-12);
  const std::pair<HRESULT (QRVStmTechnologicalThread::*)(QRVUnicodeString&) const, const char*> texts[] = {
      {&QRVStmTechnologicalThread::GetThreadSide, "Left"},
      {&QRVStmTechnologicalThread::GetDisplayInDrafting, "No"},
      {&QRVStmTechnologicalThread::GetThreadType, "No Standard"},
      {&QRVStmTechnologicalThread::GetKeyOfThread, "None"},
      {&QRVStmTechnologicalThread::GetThreadDescription, "None"}};
  for (const auto& [get, expected] : texts) {
    QRVUnicodeString text;
    (process->*get)(text);
    EXPECT_EQ(Text(text), expected);
  }
}

// A thread whose lateral face is lost has no faces and no process.
TEST_F(Drilled, AThreadWithoutFacesGivesNothing) {
  const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
  ASSERT_TRUE(thread);
  const auto processes = Made(thread, E_FAIL);
  EXPECT_TRUE(processes.empty());
}

// A cut-out placed by two points of one sketch and one of another: three holes numbered 1, 2 and 3,
// each with the faces, the supports and the axis of its own point, its type from the usage kind.
TEST_F(Drilled, ACutOutAtThreePointsGivesThreeNumberedHoles) {
  QRVListValQRVISpecObject_var sketches;
  sketches.Append(Points({{20, 25}, {50, 25}}));
  sketches.Append(Points({{80, 25}}));
  hole = CutOut(sketches, 10);
  ASSERT_TRUE(hole);
  ASSERT_EQ(QRVIZLPHole_var(hole.Get())->SetType(3), S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 3 * 25 * pi * 2);

  const auto processes = Made(hole, S_OK);
  ASSERT_EQ(processes.size(), 3u);
  const double xs[] = {20, 50, 80};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* process = dynamic_cast<QRVStmTechnologicalHole*>(processes[i].Get());
    ASSERT_TRUE(process);
    int number = 0;
    process->GetTransfoNumber(number);
    EXPECT_EQ(number, i + 1);
    QRVUnicodeString type;
    process->GetHoleType(type);
    EXPECT_EQ(Text(type), "Fastener");
    double value = 0, first = 0, second = 0;
    process->GetHoleDiameter(value, first, second);
    EXPECT_NEAR(value, 10, 1e-9);
    process->GetHoleDepth(value, first, second);
    EXPECT_NEAR(value, 2, 1e-9) << "the sheet's thickness";
    for (const char* view : {QRVFoldedView, QRVFlatView})
      ExpectAxis(*process, view, {xs[i], 25, 0}, {0, 0, 1});
    // The faces made at this point only.
    QRVListPtrQRVCell cells, supports;
    process->GetCells(QRVFoldedView, cells);
    ASSERT_GE(cells.Size(), 1);
    for (QRVCell* cell : cells) {
      EXPECT_NEAR(RadiusOf(cell), 5, 1e-9);
      EXPECT_NEAR(cell->GetBoundingBox().GetCenter().GetX(), xs[i], 1e-6);
    }
    EXPECT_NEAR(Measure(cells, true), 20 * pi, 1e-6);
    process->GetSupports(QRVFoldedView, supports);
    std::vector<double> heights;
    for (QRVCell* support : supports) heights.push_back(support->GetBoundingBox().GetCenter().GetZ());
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<double>{0, 2})) << "the bottom and top faces";
  }
}

// The usage kinds by their texts; one the cut-out does not know has none.
TEST_F(Drilled, TheUsageKindNamesTheHoleType) {
  ASSERT_NO_FATAL_FAILURE(DrillTheBore());
  const struct {
    int kind;
    const char* text;
  } cases[] = {{0, "Clearance"}, {1, "Index"},          {2, "Manufacturing"},
               {3, "Fastener"},  {4, "CircularCutout"}, {9, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(QRVIZLPHole_var(hole.Get())->SetType(c.kind), S_OK);
    const auto processes = Made(hole, S_OK);
    ASSERT_EQ(processes.size(), 1u);
    QRVUnicodeString type;
    dynamic_cast<QRVStmTechnologicalHole*>(processes[0].Get())->GetHoleType(type);
    EXPECT_EQ(Text(type), c.text);
  }
}

}  // namespace
