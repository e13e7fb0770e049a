// The technological factories of drilled and threaded features on a plate 100 x 50 x 2: the hole and
// thread processes of a part-design hole, of a thread feature and of a circular cut-out, with their
// values, their faces and their axes in both views.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../QRVSheetMetalTech/EndToEnd/ProcessMeasures.h"
#include "FactoryProcesses.h"
#include "FeatureResults.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtThread.h"
#include "QRVISketch.h"
#include "QRVISmHole3D.h"
#include "QRVIStmThreading.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVStmTechnologicalIterator.h"
#include "QRVSurface.h"
#include "QRVTestHole3D.h"
#include "QRVTestSolid.h"
#include "QRVZLP_ForAllFactory.h"
#include "StockParts.h"

namespace {

void Stored(const QRVICkeParm_var& parameter, double value) {
  ASSERT_TRUE(parameter);
  QRVIParmAsStored_var(parameter.Get())->ValuateStored(value);
}

using Dimension = HRESULT (QRVStmTechnologicalHole::*)(double&, double&, double&) const;
double Value(const QRVStmTechnologicalHole& hole, Dimension get) {
  double value = -1, first = -1, second = -1;
  (hole.*get)(value, first, second);
  return value;
}
using ThreadDimension = HRESULT (QRVStmTechnologicalThread::*)(double&, double&, double&) const;
double Value(const QRVStmTechnologicalThread& thread, ThreadDimension get) {
  double value = -1, first = -1, second = -1;
  (thread.*get)(value, first, second);
  return value;
}

using ThreadText = HRESULT (QRVStmTechnologicalThread::*)(QRVUnicodeString&) const;

// What a face is: a cylinder of its radius, a plane at its height, or something else.
struct FaceKind {
  double radius = 0;  // 0 for a plane
  double z = 0;       // the plane's height
};
FaceKind KindOf(QRVCell* cell) {
  auto* face = static_cast<QRVFace*>(cell);
  if (const QRVHandle<QRVCylinder> cylinder(face->GetSurface()); cylinder) return {cylinder->GetRadius(), 0};
  const QRVMathBox box = cell->GetBoundingBox();
  return {0, box.GetLow().GetZ()};
}

class HoleFactory : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    return SelectedFace(part, view, at);
  }
  // A simple 3D hole of 8 drilled from the bottom face at the point, up to last.
  QRVISpecObject_var Drill(const QRVMathPoint& at, const char* view = QRVFoldedView) {
    Hole3DMaker maker;
    const QRVISpecObject_var hole = maker.CreateHole(part.Host().Container(), Select(view, at).Get(), at);
    if (const QRVINewHole_var newHole(hole.Get()); newHole) {
      newHole->GetDiameterParm()->Valuate(0.008);
      QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
    }
    return hole;
  }
  // Two faces of the folded result, the bore of 8 across the bracket's leg.
  void ExpectBoreOnTheLeg(const QRVListPtrQRVCell& cells) const {
    ASSERT_EQ(cells.Size(), 2);
    QRVBody* folded = part.Folded();
    for (QRVCell* cell : cells) {
      EXPECT_TRUE(folded->Contains(cell));
      EXPECT_NEAR(KindOf(cell).radius, 4, 1e-9);
      EXPECT_NEAR(cell->GetBoundingBox().GetCenter().GetZ(), 21, 1e-6) << "on the leg";
    }
  }
  // The same with a counterbore of 12 x 0.5 and a right-handed thread of 10, depth 1.5, pitch 1.5.
  QRVISpecObject_var ThreadedCounterbore(const QRVMathPoint& at) {
    const QRVISpecObject_var hole = Drill(at);
    if (!QRVINewHole_var(hole.Get())) return nullptr;
    Counterbore(hole);
    Thread(hole, 0);
    return hole;
  }
};

// The threaded counterbored hole: the hole process with its kind, dimensions, faces, supports and axis,
// and the thread process on the bore below the counterbore.
TEST_F(HoleFactory, AThreadedCounterboredHoleGivesItsHoleAndItsThread) {
  const QRVISpecObject_var feature = ThreadedCounterbore({30, 25, 0});
  ASSERT_TRUE(feature);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 42 * pi);

  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 2u);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(made[1].Get());
  ASSERT_TRUE(hole);
  ASSERT_TRUE(thread);

  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Counterbored");
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleCounterDiameter), 12, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleCounterDepth), 0.5, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleDiameter), 8, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleDepth), 2, 1e-9);
  EXPECT_EQ(Value(*hole, &QRVStmTechnologicalHole::GetHoleAngle), 0) << "a counterbore has no angle";
  int anchor = -1, threaded = -1;
  hole->GetHoleAnchorType(anchor);
  hole->GetHoleIsThreaded(threaded);
  EXPECT_EQ(anchor, 0);
  EXPECT_EQ(threaded, 1);

  // Its cells: the counterbore's and the bore's cylinders and the shoulder between them; its supports
  // the bottom and top faces.
  QRVListPtrQRVCell cells, supports;
  hole->GetCells(QRVFoldedView, cells);
  hole->GetSupports(QRVFoldedView, supports);
  double counterbore = 0, bore = 0, shoulder = 0;
  for (QRVCell* cell : cells) {
    const FaceKind kind = KindOf(cell);
    const double area = Measure(QRVListPtrQRVCell{cell}, true);
    if (std::abs(kind.radius - 6) < 1e-9)
      counterbore += area;
    else if (std::abs(kind.radius - 4) < 1e-9)
      bore += area;
    else if (kind.radius == 0 && std::abs(kind.z - 0.5) < 1e-9)
      shoulder += area;
    else
      ADD_FAILURE() << "a cell of radius " << kind.radius << " at z " << kind.z;
  }
  EXPECT_NEAR(counterbore, 6 * pi, 1e-6);
  EXPECT_NEAR(shoulder, 20 * pi, 1e-6);
  EXPECT_NEAR(bore, 12 * pi, 1e-6);
  std::vector<double> heights;
  for (QRVCell* support : supports) {
    const FaceKind kind = KindOf(support);
    EXPECT_EQ(kind.radius, 0);
    heights.push_back(kind.z);
  }
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<double>{0, 2}));
  for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectAxis(*hole, view, {30, 25, 0}, {0, 0, 1});

  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetThreadDiameter), 10, 1e-9);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetSuppportDiameter), 8, 1e-9);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetThreadDepth), 1.5, 1e-9);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetThreadPitch), 1.5, 1e-9);
  thread->GetThreadSide(text);
  EXPECT_EQ(Text(text), "Right");
  thread->GetThreadType(text);
  EXPECT_EQ(Text(text), "No Standard") << "the hole has no standard";
  QRVListPtrQRVCell threadCells;
  thread->GetCells(QRVFoldedView, threadCells);
  EXPECT_EQ(threadCells.Size(), 2) << "the two halves of the bore";
  for (QRVCell* cell : threadCells) EXPECT_NEAR(KindOf(cell).radius, 4, 1e-9);
  EXPECT_NEAR(Measure(threadCells, true), 12 * pi, 1e-6);
  bool counterbored = false;
  thread->IsThreadedHoleTypeCBExtPt(counterbored);
  EXPECT_TRUE(counterbored) << "anchored at the counterbore's extremity";
  // As given, before any update: the hole's own axis.
  for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectAxis(*thread, view, {30, 25, 0}, {0, 0, 1});
  printf("counterbore %.6f shoulder %.6f bore %.6f thread %.6f\n", counterbore, shoulder, bore,
         Measure(threadCells, true));
}

// Through the part's request the thread is brought up to date: its origin moves once by the counterbore
// depth, and a second request finds it there again.
TEST_F(HoleFactory, TheRequestedThreadLiesBelowTheCounterboreEveryTime) {
  const QRVISpecObject_var feature = ThreadedCounterbore({30, 25, 0});
  ASSERT_TRUE(feature);
  ASSERT_EQ(part.Update(), "");
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE(request);
    const auto threads = Requested(part, QRVIStmThreading::ClassId());
    ASSERT_EQ(threads.size(), 1u);
    auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(threads[0].Get());
    ASSERT_TRUE(thread);
    for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectAxis(*thread, view, {30, 25, 0.5}, {0, 0, 1});
    QRVListPtrQRVCell cells;
    thread->GetCells(QRVFoldedView, cells);
    EXPECT_NEAR(Measure(cells, true), 12 * pi, 1e-6);
    // The threading interface reads the same cells.
    const QRVIStmThreading_var threading(static_cast<QRVBaseUnknown*>(threads[0].Get()));
    ASSERT_TRUE(threading);
    QRVListPtrQRVCell read;
    EXPECT_EQ(threading->GetCells(QRVFoldedView, read), S_OK);
    EXPECT_EQ(read.Size(), cells.Size());
  }
  const auto cuts = Requested(part, QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 1u) << "the request for cuts gives the hole alone";
  EXPECT_TRUE(dynamic_cast<QRVStmTechnologicalHole*>(cuts[0].Get()));
}

// A tapered hole of -2 degrees, blind 10 deep through the sheet: the thread's diameters follow the taper
// over the hole's depth.
TEST_F(HoleFactory, ATaperedHoleNarrowsItsThreadOverItsDepth) {
  const QRVISpecObject_var feature = ThreadedCounterbore({30, 25, 0});
  ASSERT_TRUE(feature);
  const QRVINewHole_var newHole(feature.Get());
  newHole->SetHoleType(QRVPrtHoleTapered);
  Stored(QRVITaperedHole_var(feature.Get())->GetTaperAngleParm(), -2);
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitLength, 10, nullptr);
  ASSERT_EQ(part.Update(), "");

  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 2u);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(made[1].Get());
  ASSERT_TRUE(hole && thread);
  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Tapered");
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleAngle), -2, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleDepth), 10, 1e-9);
  EXPECT_EQ(Value(*hole, &QRVStmTechnologicalHole::GetHoleCounterDiameter), 0) << "no counterbore now";
  const double change = -2 * 10 * std::tan(pi / 180);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetThreadDiameter), 10 + change, 1e-9);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetSuppportDiameter), 8 + change, 1e-9);
  bool counterbored = false;
  thread->IsThreadedHoleTypeCBExtPt(counterbored);
  EXPECT_FALSE(counterbored);
  printf("tapered thread %.6f support %.6f\n", Value(*thread, &QRVStmTechnologicalThread::GetThreadDiameter),
         Value(*thread, &QRVStmTechnologicalThread::GetSuppportDiameter));
}

// A simple hole without thread gives one hole process with no kind values; a hole made in the flat view
// takes its own axis there and the mapped one in the folded view.
class SimpleHoleFactory : public HoleFactory, public testing::WithParamInterface<const char*> {};

TEST_P(SimpleHoleFactory, GivesOneHoleWithItsAxisInBothViews) {
  const char* view = GetParam();
  part.Host().Views()->SetCurrentView(view);
  const QRVISpecObject_var feature = Drill({30, 25, 0}, view);
  ASSERT_TRUE(feature);
  ASSERT_EQ(part.Update(), "");
  // The factory reads the hole's creation view, whatever view the part shows.
  part.Host().Views()->SetCurrentView(view == std::string(QRVFoldedView) ? QRVFlatView : QRVFoldedView);
  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 1u);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  ASSERT_TRUE(hole);
  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Simple");
  for (Dimension get :
       {&QRVStmTechnologicalHole::GetHoleAngle, &QRVStmTechnologicalHole::GetHoleCounterDiameter,
        &QRVStmTechnologicalHole::GetHoleCounterDepth})
    EXPECT_EQ(Value(*hole, get), 0);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleDiameter), 8, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleDepth), 2, 1e-9);
  QRVListPtrQRVCell cells;
  hole->GetCells(QRVFoldedView, cells);
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6);
  for (const char* axisView : {QRVFoldedView, QRVFlatView})
    ExpectAxis(*hole, axisView, {30, 25, 0}, {0, 0, 1});
}

INSTANTIATE_TEST_SUITE_P(Holes, SimpleHoleFactory, testing::Values(QRVFoldedView, QRVFlatView),
                         [](const auto& info) {
                           return std::string(info.param == std::string(QRVFoldedView) ? "MadeFolded"
                                                                                       : "MadeFlat");
                         });

// What each factory says it makes.
TEST_F(HoleFactory, EachFactoryMakesItsOwnKinds) {
  const QRVISpecObject_var hole3D = Drill({30, 25, 0});
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var circular;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), circular), S_OK);
  const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
  const struct {
    const char* name;
    QRVISpecObject_var feature;
    bool cutting, threading, stamping;
  } cases[] = {
      {"3D hole", hole3D, true, true, false},
      {"circular cut-out", circular, true, false, false},
      {"thread", thread, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRVIStmTechnologicalFactory_var factory(c.feature.Get());
    ASSERT_TRUE(factory);
    const std::pair<const QRVInterfaceId*, bool> kinds[] = {{&QRVIStmCutting::ClassId(), c.cutting},
                                                            {&QRVIStmThreading::ClassId(), c.threading},
                                                            {&QRVIStmBending::ClassId(), c.stamping},
                                                            {&QRVIStmTechnologicalProcess::ClassId(), true}};
    for (const auto& [kind, expected] : kinds) {
      bool valid = !expected;
      EXPECT_EQ(factory->ValidForRequiredTechProcess(*kind, valid), S_OK);
      EXPECT_EQ(valid, expected);
    }
  }
}

// A solid over the holed plate restores the hole and the thread stored on its folded cells, the hole
// first, whichever cell carries which.
TEST_F(HoleFactory, ASolidRestoresTheHoleThenTheThread) {
  const QRVISpecObject_var feature = ThreadedCounterbore({30, 25, 0});
  ASSERT_TRUE(feature);
  ASSERT_EQ(part.Update(), "");
  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 2u);
  QRVBody* folded = ResultBody(part.Last(), QRVFoldedView);
  ASSERT_TRUE(folded);
  // The thread's attribute goes on the first face, the hole's on a later one.
  auto* threadAttr = new QRVStmTechnologicalThreadAttr;
  auto* holeAttr = new QRVStmTechnologicalHoleAttr;
  ASSERT_EQ(made[1]->StreamProcessInKBWAttribute(threadAttr), S_OK);
  ASSERT_EQ(made[0]->StreamProcessInKBWAttribute(holeAttr), S_OK);
  const QRVListPtrQRVCell faces = folded->GetAllCells(2);
  ASSERT_GE(faces.Size(), 2);
  ASSERT_EQ(faces[1]->PutAttribute(threadAttr), S_OK);
  ASSERT_EQ(faces[faces.Size()]->PutAttribute(holeAttr), S_OK);

  const QRVISpecObject_var solid = MakeTestSolid(part, folded, ResultBody(part.Last(), QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");
  const auto restored = Made(solid);
  ASSERT_EQ(restored.size(), 2u);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(restored[0].Get());
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(restored[1].Get());
  ASSERT_TRUE(hole && thread);
  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Counterbored");
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleCounterDiameter), 12, 1e-9);
  EXPECT_NEAR(Value(*thread, &QRVStmTechnologicalThread::GetThreadPitch), 1.5, 1e-9);
  thread->GetThreadSide(text);
  EXPECT_EQ(Text(text), "Right");
  ExpectAxis(*hole, QRVFlatView, {30, 25, 0}, {0, 0, 1});
}

// A countersink records its angle and its diameter with the hole; a counterbored thread anchored at the
// counterbore's bottom is not moved by it.
TEST_F(HoleFactory, ACountersinkRecordsItsAngleAndAnAnchoredThreadStays) {
  const QRVISpecObject_var sunk = Drill({30, 25, 0});
  ASSERT_TRUE(sunk);
  QRVINewHole_var(sunk.Get())->SetHoleType(QRVPrtHoleCountersunk);
  const QRVICounterSunkHole_var sink(sunk.Get());
  sink->SetSinkMode(0);
  sink->GetSinkAngleParm()->Valuate(pi / 2);
  sink->GetSinkDiameterParm()->Valuate(0.010);
  ASSERT_EQ(part.Update(), "");
  auto made = Made(sunk);
  ASSERT_EQ(made.size(), 1u) << "not threaded";
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  ASSERT_TRUE(hole);
  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Countersunk");
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleAngle), 90, 1e-9);
  EXPECT_NEAR(Value(*hole, &QRVStmTechnologicalHole::GetHoleCounterDiameter), 10, 1e-9);

  const QRVISpecObject_var anchored = ThreadedCounterbore({70, 25, 0});
  ASSERT_TRUE(anchored);
  QRVINewHole_var(anchored.Get())->SetAnchorType(1);
  ASSERT_EQ(part.Update(), "");
  made = Made(anchored);
  ASSERT_EQ(made.size(), 2u);
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(made[1].Get());
  ASSERT_TRUE(thread);
  bool counterbored = false;
  thread->IsThreadedHoleTypeCBExtPt(counterbored);
  EXPECT_FALSE(counterbored);
  int anchor = -1;
  dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get())->GetHoleAnchorType(anchor);
  EXPECT_EQ(anchor, 1);
}

// The value and the two tolerances of a dimension, as the process keeps them.
using Triple = std::array<double, 3>;
Triple Read(HRESULT (QRVStmTechnologicalHole::*get)(double&, double&, double&) const,
            const QRVStmTechnologicalHole& hole) {
  Triple t{-1, -1, -1};
  (hole.*get)(t[0], t[1], t[2]);
  return t;
}
Triple Read(HRESULT (QRVStmTechnologicalThread::*get)(double&, double&, double&) const,
            const QRVStmTechnologicalThread& thread) {
  Triple t{-1, -1, -1};
  (thread.*get)(t[0], t[1], t[2]);
  return t;
}
void ExpectTriple(const Triple& got, const Triple& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << what << " [" << i << "]";
}

// A counterdrilled hole records the counterdrill's angle, diameter and depth, and a blind hole with a
// drilled bottom the bottom's angle, each dimension with its upper and then its lower tolerance.
TEST_F(HoleFactory, ACounterdrillAndADrilledBottomRecordTheirAnglesWithTheirTolerances) {
  const QRVISpecObject_var counterdrilled = Drill({30, 25, 0});
  ASSERT_TRUE(counterdrilled);
  const QRVINewHole_var newHole(counterdrilled.Get());
  newHole->SetHoleType(QRVPrtHoleCounterdrilled);
  const QRVICounterDrilledHole_var drilled(counterdrilled.Get());
  ASSERT_TRUE(drilled);
  drilled->GetCounterDiameterParm()->Valuate(0.012);
  drilled->GetCounterDepthParm()->Valuate(0.0005);
  Stored(drilled->GetCounterAngleParm(), 120);
  QRVIParmTolerance_var(newHole->GetDiameterParm().Get())->SetTolerances(-0.1, 0.2);
  QRVIParmTolerance_var(drilled->GetCounterAngleParm().Get())->SetTolerances(-1, 0.5);
  ASSERT_EQ(part.Update(), "");

  auto made = Made(counterdrilled);
  ASSERT_EQ(made.size(), 1u) << "not threaded";
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  ASSERT_TRUE(hole);
  QRVUnicodeString text;
  hole->GetHoleType(text);
  EXPECT_EQ(Text(text), "Counterdrilled");
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleDiameter, *hole), {8, 0.2, -0.1}, "diameter");
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleAngle, *hole), {120, 0.5, -1}, "counter angle");
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleCounterDiameter, *hole), {12, 0, 0}, "counter diameter");
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleCounterDepth, *hole), {0.5, 0, 0}, "counter depth");
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleBottomAngle, *hole), {0, 0, 0}, "a flat bottom");

  const QRVISpecObject_var pointed = Drill({70, 25, 0});
  ASSERT_TRUE(pointed);
  QRVINewHole_var(pointed.Get())->SetBottomType(1);
  // Blind through the sheet: the drilled point lies beyond it.
  QRVIPrismLimit_var(QRVINewHole_var(pointed.Get())->GetBottomLimit().Get())
      ->SetLimit(QRVLimitLength, 10, nullptr);
  const QRVIHoleLimit_var limit(QRVINewHole_var(pointed.Get())->GetBottomLimit().Get());
  ASSERT_TRUE(limit);
  QRVIParmTolerance_var(limit->GetBottomAngleParm().Get())->SetTolerances(-2, 3);
  ASSERT_EQ(part.Update(), "");
  made = Made(pointed);
  ASSERT_EQ(made.size(), 1u);
  hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  ASSERT_TRUE(hole);
  int bottom = -1;
  hole->GetHoleBottomType(bottom);
  EXPECT_EQ(bottom, 1);
  ExpectTriple(Read(&QRVStmTechnologicalHole::GetHoleBottomAngle, *hole), {118, 3, -2}, "bottom angle");
}

// A left-handed thread of a hole is shown in drawings as its standard says and carries the tolerances of
// its diameter and of the hole's; the standard's key and description are not the thread's while the hole
// was taken from no standard.
TEST_F(HoleFactory, AThreadTakesItsStandardsTextsOnlyFromAStandardHole) {
  const QRVISpecObject_var feature = ThreadedCounterbore({30, 25, 0});
  ASSERT_TRUE(feature);
  const QRVINewHole_var newHole(feature.Get());
  newHole->SetThreadSide(1);
  QRVIParmTolerance_var(newHole->GetDiameterParm().Get())->SetTolerances(-0.1, 0.2);
  QRVIParmTolerance_var(newHole->GetThreadDiameterParm().Get())->SetTolerances(-0.05, 0.15);
  const QRVIPrtThreadStandard_var standard(feature.Get());
  ASSERT_TRUE(standard);
  standard->SetThreadKey("M10");
  standard->SetThreadDescription("Metric coarse");
  standard->SetDisplayMode(0);
  ASSERT_EQ(part.Update(), "");

  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 2u);
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(made[1].Get());
  ASSERT_TRUE(thread);
  ExpectTriple(Read(&QRVStmTechnologicalThread::GetThreadDiameter, *thread), {10, 0.15, -0.05},
               "thread diameter");
  ExpectTriple(Read(&QRVStmTechnologicalThread::GetSuppportDiameter, *thread), {8, 0.2, -0.1},
               "support diameter: the hole's");
  QRVUnicodeString text;
  thread->GetThreadSide(text);
  EXPECT_EQ(Text(text), "Left");
  thread->GetDisplayInDrafting(text);
  EXPECT_EQ(Text(text), "Yes");
  const std::pair<ThreadText, const char*> texts[] = {
      {&QRVStmTechnologicalThread::GetThreadType, "No Standard"},
      {&QRVStmTechnologicalThread::GetKeyOfThread, "None"},
      {&QRVStmTechnologicalThread::GetThreadDescription, "None"}};
  for (const auto& [get, expected] : texts) {
    (thread->*get)(text);
    EXPECT_EQ(Text(text), expected) << "no standard object";
  }
}

// On the bracket, a threaded hole drawn in the flat pattern on the leg, beyond the bend: its thread's
// faces are the bore's in the folded result, on the leg, and both processes have their axis in both
// views: (122.541440, 25, 0) flat and (106, 25, 21) folded, across the leg.
TEST_F(HoleFactory, AThreadDrawnFlatOnTheLegFindsItsFacesFolded) {
  part = MakeBracket();
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVMathPoint at(122.541440, 25, 0);
  const QRVISpecObject_var feature = Drill(at, QRVFlatView);
  ASSERT_TRUE(QRVINewHole_var(feature.Get()));
  Thread(feature);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);

  const auto made = Made(feature);
  ASSERT_EQ(made.size(), 2u);
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(made[0].Get());
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(made[1].Get());
  ASSERT_TRUE(hole && thread);
  ExpectAxis(*hole, QRVFlatView, at, {0, 0, 1});
  ExpectAxis(*hole, QRVFoldedView, {106, 25, 21}, {-1, 0, 0});
  ExpectAxis(*thread, QRVFlatView, at, {0, 0, 1});
  ExpectAxis(*thread, QRVFoldedView, {106, 25, 21}, {-1, 0, 0});
  QRVListPtrQRVCell cells;
  thread->GetCells(QRVFoldedView, cells);
  ASSERT_NO_FATAL_FAILURE(ExpectBoreOnTheLeg(cells));
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6) << "the whole bore of an unbored hole";
}

// On the bracket, a thread made in the flat pattern on the bore of a hole of 8 drilled flat on the leg:
// its cells are the bore's faces carried into the folded result, on the leg; its axis in the flat view
// is the thread's own, and the folded one crosses the leg.
TEST_F(HoleFactory, AThreadMadeFlatTakesItsFoldedCellsAndItsOwnAxisFlat) {
  part = MakeBracket();
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVMathPoint at(122.541440, 25, 0);
  const QRVISpecObject_var hole = Drill(at, QRVFlatView);
  ASSERT_TRUE(QRVINewHole_var(hole.Get()));
  ASSERT_EQ(part.Update(), "");

  // The faces are picked on the hole's flat result before the thread follows it.
  const QRVISpecObject_var lateral = Select(QRVFlatView, {126.541440, 25, 1});
  const QRVISpecObject_var limit = Select(QRVFlatView, {130, 40, 0});
  const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
  ASSERT_TRUE(thread);
  const QRVIThread_var input(thread.Get());
  input->SetLateralFace(lateral.Get());
  input->SetLimitFace(limit.Get());
  QRVIParmAsStored_var(input->GetDiameterParm().Get())->ValuateStored(8);
  QRVIParmAsStored_var(input->GetDepthParm().Get())->ValuateStored(2);
  QRVIParmAsStored_var(input->GetPitchParm().Get())->ValuateStored(1.25);
  QRVIPrtThread_var(thread.Get())->SetThreadType(0);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);

  const auto made = Made(thread);
  ASSERT_EQ(made.size(), 1u);
  auto* process = dynamic_cast<QRVStmTechnologicalThread*>(made[0].Get());
  ASSERT_TRUE(process);
  ExpectAxis(*process, QRVFlatView, at, {0, 0, 1});
  ExpectAxis(*process, QRVFoldedView, {106, 25, 21}, {-1, 0, 0});
  QRVListPtrQRVCell cells;
  process->GetCells(QRVFoldedView, cells);
  ASSERT_NO_FATAL_FAILURE(ExpectBoreOnTheLeg(cells));
  EXPECT_NEAR(Measure(cells, true), 16 * pi, 1e-6);
}

}  // namespace
