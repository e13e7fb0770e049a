// Hole and thread processes: their values as a factory gives them, their axes carried along the later
// features of a plate 100 x 50 x 2 by the data tools, the counterbore move of a thread's origin, and
// their clones.
#include <gtest/gtest.h>

#include "../../QRVSmHole/HoleFixture.h"
#include "FeatureResults.h"
#include "QRVDatums.h"
#include "QRVGeoFactory.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVKBWStream.h"
#include "QRVSmTechDataToolsForHoleThread.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVTestPart.h"
#include "QRVTestSolid.h"
#include "SheetFixtures.h"

namespace {

template <class P>
void ExpectAxis(const P& process, const char* view, const QRVMathPoint& point,
                const QRVMathVector& direction) {
  QRVMathPoint at;
  QRVMathDirection along;
  ASSERT_EQ(process.GetAxis(view, at, along), S_OK) << view;
  EXPECT_LT(at.DistanceTo(point), 1e-9) << view << ": " << at.GetX() << " " << at.GetY() << " " << at.GetZ();
  EXPECT_LT((QRVMathVector(along) - direction).Norm(), 1e-9) << view;
}

// The in-place transformations of a modifying feature, as a pattern of three instances along x at a
// pitch of 20 gives them; restored at the end of the test.
class ThreeInstances {
 public:
  ThreeInstances() {
    _former = QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(
        [this](int view, const QRVISpecObject_var&, const QRVISpecObject_var&, const QRVISpecObject_var&,
               const QRVListPtrQRVCell&, std::vector<QRVMathTransformation>& out) {
          views.push_back(view);
          for (int i = 1; i <= 3; ++i) out.emplace_back(QRVMathVector(20.0 * i, 0, 0));
          return S_OK;
        });
  }
  ~ThreeInstances() { QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(_former); }
  std::vector<int> views;

 private:
  QRVSmTechDataToolsForHoleThread::InPlaceTransformations _former;
};

class HoleProcesses : public Hole {
 protected:
  // The plate with a hole of 8 at (30, 25) drilled from its bottom face, and its process made as the
  // circular cut-out's factory makes it.
  QRVISpecObject_var Drilled() {
    const QRVIZLPHole_var hole = AddHole({{30, 25}}, 8);
    EXPECT_EQ(part.Update(), "");
    return QRVISpecObject_var(hole.Get());
  }
};

// The counterbored hole of 8 with a counterbore of 12 x 0.5 and a thread of 10: the hole process keeps
// what its factory gives it, and its axis is the same in both views after the update along the part.
TEST_F(HoleProcesses, ACounterboredHoleKeepsItsValuesAndItsAxisInBothViews) {
  const QRVISpecObject_var feature = Drilled();
  auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
  hole->SetHoleType("Counterbored");
  hole->SetHoleCounterDiameter(12, 0, 0);
  hole->SetHoleCounterDepth(0.5, 0, 0);
  hole->SetHoleDiameter(8, 0.1, -0.1);
  hole->SetHoleDepth(2, 0, 0);
  hole->SetHoleAnchorType(0);
  hole->SetHoleIsThreaded(1);
  ASSERT_EQ(hole->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1}), S_OK);
  ASSERT_EQ(hole->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1}), S_OK);
  ASSERT_GE(hole->GlobalUpdate(part.Last()), 0);

  QRVUnicodeString type;
  hole->GetHoleType(type);
  EXPECT_EQ(type, "Counterbored");
  double value = 0, first = 0, second = 0;
  hole->GetHoleCounterDiameter(value, first, second);
  EXPECT_EQ(value, 12);
  hole->GetHoleCounterDepth(value, first, second);
  EXPECT_EQ(value, 0.5);
  hole->GetHoleDiameter(value, first, second);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(first, 0.1);
  EXPECT_EQ(second, -0.1);
  hole->GetHoleDepth(value, first, second);
  EXPECT_EQ(value, 2);
  int anchor = -1, threaded = -1;
  hole->GetHoleAnchorType(anchor);
  hole->GetHoleIsThreaded(threaded);
  EXPECT_EQ(anchor, 0);
  EXPECT_EQ(threaded, 1);
  for (const char* view : {QRVFoldedView, QRVFlatView, "3D", "UnfoldedView"})
    ExpectAxis(*hole, view, {30, 25, 0}, {0, 0, 1});
  QRVMathPoint untouched(1, 2, 3);
  QRVMathDirection along;
  EXPECT_EQ(hole->GetAxis("Flat", untouched, along), E_FAIL);
  EXPECT_EQ(untouched.GetZ(), 3);
}

// The hole's instance picks its transformation from the end of the list: 1 the last, 3 the first; an
// instance outside the list keeps the axis where it was. Each view is carried, the creation view first.
TEST_F(HoleProcesses, ThePatternInstanceSelectsItsTransformation) {
  const QRVISpecObject_var feature = Drilled();
  const struct {
    int instance;
    double x;
  } cases[] = {{1, 90}, {2, 70}, {3, 50}, {0, 30}, {-1, 30}, {4, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instance);
    ThreeInstances pattern;
    QRVSmTechDataToolsForHoleThread tools(feature.Get(), part.Last().Get(), part.Last().Get());
    tools.SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
    tools.SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
    tools.SetTransfoNumber(c.instance);
    ASSERT_EQ(tools.GenerateAxis(), S_OK);
    EXPECT_EQ(pattern.views, (std::vector<int>{2, 1}));
    QRVMathPoint at;
    QRVMathDirection along;
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      ASSERT_EQ(tools.GetAxis(view, at, along), S_OK);
      EXPECT_NEAR(at.GetX(), c.x, 1e-12) << view;
      EXPECT_NEAR(along.GetZ(), 1, 1e-12) << view;
    }
    EXPECT_EQ(tools.GetAxis("3D", at, along), E_FAIL) << "the tools name their views whole";
  }
}

// The creation view is carried first; a failed transformation leaves the axis and stops
// before the other view; a null image of the direction gives (1, 0, 0).
TEST_F(HoleProcesses, TheToolsFollowTheCreationViewAndStopOnAFailure) {
  const QRVISpecObject_var feature = Drilled();
  std::vector<int> views;
  HRESULT answer = S_OK;
  QRVMathTransformation image;
  auto former = QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(
      [&](int view, const QRVISpecObject_var&, const QRVISpecObject_var&, const QRVISpecObject_var&,
          const QRVListPtrQRVCell&, std::vector<QRVMathTransformation>& out) {
        views.push_back(view);
        out.push_back(image);
        return answer;
      });
  QRVSmTechDataToolsForHoleThread tools(feature.Get(), part.Last().Get(), part.Last().Get());
  tools.SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  answer = -1;
  EXPECT_EQ(tools.GenerateAxis(), E_FAIL);
  EXPECT_EQ(views, (std::vector<int>{2})) << "the other view is not carried after a failed one";
  QRVMathPoint at;
  QRVMathDirection along;
  tools.GetAxis(QRVFoldedView, at, along);
  EXPECT_LT(at.DistanceTo({30, 25, 0}), 1e-12);

  answer = S_OK;
  image = QRVMathTransformation(QRVMath3x3Matrix(), QRVMathVector(1, 0, 0));
  image.SetMatrix(QRVMath3x3Matrix({0, 0, 0}, {0, 0, 0}, {0, 0, 0}));
  EXPECT_EQ(tools.GenerateAxis(), S_OK);
  tools.GetAxis(QRVFoldedView, at, along);
  EXPECT_NEAR(along.GetX(), 1, 0);
  EXPECT_NEAR(along.GetZ(), 0, 0);

  QRVSmTechDataToolsForHoleThread none(nullptr, part.Last().Get(), part.Last().Get());
  EXPECT_EQ(none.GenerateAxis(), E_FAIL);
  QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(former);
}

// The default service follows the hole's own faces from the state before a feature to the one after
// it: on the plate that nothing moved, it answers motions in both views and the axes stay in place.
// From the wall, which has no hole yet, the faces cannot be followed: its failure stops the tools and
// leaves the axis where it was.
TEST_F(HoleProcesses, TheDefaultServiceFollowsTheHolesFaces) {
  const QRVISpecObject_var feature = Drilled();
  std::vector<int> views;
  std::vector<size_t> counts;
  std::vector<HRESULT> answers;
  QRVSmTechDataToolsForHoleThread::InPlaceTransformations real =
      QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations({});
  ASSERT_TRUE(real) << "there is a default service";
  QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(
      [&](int view, const QRVISpecObject_var& previous, const QRVISpecObject_var& hole,
          const QRVISpecObject_var& current, const QRVListPtrQRVCell& faces,
          std::vector<QRVMathTransformation>& out) {
        views.push_back(view);
        answers.push_back(real(view, previous, hole, current, faces, out));
        counts.push_back(out.size());
        return answers.back();
      });
  QRVSmTechDataToolsForHoleThread tools(feature.Get(), part.Last().Get(), part.Last().Get());
  tools.SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  tools.SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
  const HRESULT generated = tools.GenerateAxis();
  const std::vector<int> carried = views;
  const std::vector<HRESULT> ran = answers;
  const std::vector<size_t> found = counts;

  views.clear();
  answers.clear();
  QRVSmTechDataToolsForHoleThread before(feature.Get(), part.Last().Get(), part.Wall().Get());
  before.SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  const HRESULT refused = before.GenerateAxis();
  QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations({});

  ASSERT_EQ(generated, S_OK);
  EXPECT_EQ(carried, (std::vector<int>{2, 1}));
  for (size_t i = 0; i < ran.size(); ++i) {
    EXPECT_GE(ran[i], 0) << carried[i];
    EXPECT_GE(found[i], 1u) << carried[i];
  }
  for (const char* view : {QRVFoldedView, QRVFlatView}) ExpectAxis(tools, view, {30, 25, 0}, {0, 0, 1});

  EXPECT_EQ(refused, E_FAIL);
  EXPECT_EQ(views, (std::vector<int>{2})) << "the other view is not carried after a failed one";
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_LT(answers[0], 0) << "the failure is the service's own";
  ExpectAxis(before, QRVFoldedView, {30, 25, 0}, {0, 0, 1});
}

// A hole restored on a sheet-metal solid starts the in-place transformation from its own faces in each
// view; a hole of a drilling feature starts it from the feature's results, with no face.
TEST_F(HoleProcesses, OnASolidTheMotionStartsFromTheHolesFaces) {
  const QRVISpecObject_var feature = Drilled();
  QRVBody* folded = ResultBody(part.Last(), QRVFoldedView);
  QRVBody* flat = ResultBody(part.Last(), QRVFlatView);
  ASSERT_TRUE(folded && flat);
  const QRVISpecObject_var solid = MakeTestSolid(part, folded, flat);
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");
  // The bore's faces: those of the solid's results off the top, bottom and outer side planes.
  const auto bore = [](QRVBody* body) {
    QRVListPtrQRVCell faces;
    for (QRVCell* cell : body->GetAllCells(2))
      if (!dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(cell)->GetSurface())) faces.Append(cell);
    return faces;
  };
  const QRVListPtrQRVCell foldedBore = bore(ResultBody(solid, QRVFoldedView));
  const QRVListPtrQRVCell flatBore = bore(ResultBody(solid, QRVFlatView));
  ASSERT_GE(foldedBore.Size(), 1);
  ASSERT_GE(flatBore.Size(), 1);

  for (const bool onSolid : {true, false}) {
    SCOPED_TRACE(onSolid);
    std::vector<std::pair<int, QRVListPtrQRVCell>> given;
    auto former = QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(
        [&](int view, const QRVISpecObject_var&, const QRVISpecObject_var&, const QRVISpecObject_var&,
            const QRVListPtrQRVCell& faces, std::vector<QRVMathTransformation>& out) {
          given.emplace_back(view, faces);
          out.emplace_back();
          return S_OK;
        });
    auto hole = QRVMake<QRVStmTechnologicalHole>(onSolid ? solid : feature);
    hole->SetCell(QRVFoldedView, foldedBore);
    hole->SetCell(QRVFlatView, flatBore);
    hole->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
    hole->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
    const HRESULT updated = hole->Update(solid, solid, false);
    QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(former);
    ASSERT_EQ(updated, S_OK);
    ASSERT_EQ(given.size(), 2u);
    for (const auto& [view, faces] : given) {
      const QRVListPtrQRVCell& own = view == 2 ? foldedBore : flatBore;
      if (!onSolid) {
        EXPECT_TRUE(faces.IsEmpty()) << view;
        continue;
      }
      EXPECT_EQ(faces.Size(), own.Size()) << view;
      for (QRVCell* cell : own) EXPECT_TRUE(faces.Contains(cell)) << view;
    }
  }
}

// The mirror flag, an intermediate update and ignored data all keep the axes where they are.
TEST_F(HoleProcesses, AMirroredHoleOrAnIntermediateUpdateKeepsTheAxes) {
  const QRVISpecObject_var feature = Drilled();
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    ThreeInstances pattern;
    auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
    hole->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
    hole->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
    if (c == 0) hole->SetAxisOfHoleForMirrorBody({30, 25, 0}, {0, 0, 1}, {30, 25, 0}, {0, 0, 1}, true);
    if (c == 2) hole->SetIgnoreData();
    hole->Update(part.Last(), part.Last(), c == 1);
    ExpectAxis(*hole, QRVFoldedView, {30, 25, 0}, {0, 0, 1});
    ExpectAxis(*hole, QRVFlatView, {30, 25, 0}, {0, 0, 1});
  }
  ThreeInstances pattern;
  auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
  hole->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  hole->SetTransfoNumber(2);
  ASSERT_EQ(hole->Update(part.Last(), part.Last(), false), S_OK);
  ExpectAxis(*hole, QRVFoldedView, {70, 25, 0}, {0, 0, 1});
  QRVMathPoint at;
  QRVMathDirection along;
  EXPECT_EQ(hole->GetAxis(QRVFlatView, at, along), E_FAIL) << "an axis never given is not made up";
}

// Clones keep their values, their instance and (for the thread) the counterbore move; never the mirror.
TEST_F(HoleProcesses, ClonesKeepTheirValuesButNotTheMirror) {
  const QRVISpecObject_var feature = Drilled();
  auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
  hole->SetHoleType("Simple");
  hole->SetHoleDiameter(8, 0, 0);
  hole->SetTransfoNumber(3);
  hole->SetAxisOfHoleForMirrorBody({80, 25, 0}, {0, 0, 1}, {80, 25, 0}, {0, 0, 1}, true);
  QRVStmTechnologicalProcess* copy = nullptr;
  ASSERT_EQ(hole->Clone(feature, hole.Get(), copy), S_OK);
  QRVHandle<QRVStmTechnologicalProcess> held;
  held.Adopt(copy);
  auto* cloned = dynamic_cast<QRVStmTechnologicalHole*>(copy);
  ASSERT_TRUE(cloned);
  int instance = 0;
  cloned->GetTransfoNumber(instance);
  EXPECT_EQ(instance, 3);
  double value = 0, a = 0, b = 0;
  cloned->GetHoleDiameter(value, a, b);
  EXPECT_EQ(value, 8);
  EXPECT_FALSE(cloned->IsMirrored());
  ExpectAxis(*cloned, QRVFlatView, {80, 25, 0}, {0, 0, 1});

  auto thread = QRVMake<QRVStmTechnologicalThread>(feature);
  thread->HoleIsCBTypeAndExtPt();
  thread->SetTransfoInstance(2);
  QRVStmTechnologicalProcess* threadCopy = nullptr;
  EXPECT_EQ(thread->Clone(feature, hole.Get(), threadCopy), E_FAIL) << "a hole is no thread";
  ASSERT_EQ(thread->Clone(feature, thread.Get(), threadCopy), S_OK);
  QRVHandle<QRVStmTechnologicalProcess> heldThread;
  heldThread.Adopt(threadCopy);
  auto* clonedThread = dynamic_cast<QRVStmTechnologicalThread*>(threadCopy);
  ASSERT_TRUE(clonedThread);
  bool counterbored = false;
  clonedThread->IsThreadedHoleTypeCBExtPt(counterbored);
  EXPECT_TRUE(counterbored);
  clonedThread->GetTransfoInstance(instance);
  EXPECT_EQ(instance, 2);
  EXPECT_TRUE(hole->IsAKindOf("QRVStmTechnologicalProcess"));
  EXPECT_FALSE(hole->IsAKindOf("QRVStmTechnologicalCut")) << "a hole is a process kind of its own";
}

// The part design's creation callbacks: a 3D hole start-up inserted in the part.
class TestHoleFactory : public QRVPrtFHole {
 public:
  explicit TestHoleFactory(QRVTestPart& part) : _part(part) {}
  QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var) override {
    feature = _part.AddSheet("Hole.1", "QRVSm_Hole3D", false);
    return feature;
  }
  QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container) override {
    return InstanciateHole(feature, container);
  }

 private:
  QRVTestPart& _part;
};

void Valuate(const QRVICkeParm_var& parameter, double stored) {
  ASSERT_TRUE(parameter);
  QRVIParmAsStored_var(parameter.Get())->ValuateStored(stored);
}

// A counterbored hole of 8 with a counterbore of 12 x 0.5, drilled at (30, 25) from the bottom face of a
// plate 100 x 50 x 2 through the part design.
class CounterboredHole : public HoleProcesses {
 protected:
  QRVTestPart design;
  QRVIJWDFactory_var datums{design.Container()};
  QRVISpecObject_var plate = datums->CreateDatum(MakeQualifiedPlate(*design.Factory(), 100, 50));
  TestHoleFactory holes{design};

  QRVISpecObject_var Counterbored() {
    plate->Update();
    QRVBody* body = QRVIGeometricalElement_var(plate.Get())->GetBodyResult();
    QRVISpecObject_var bottom;
    for (QRVCell* cell : body->GetAllCells(2)) {
      QRVMathBox box;
      cell->GetBoundingBox(box);
      if (box.IsContaining({50, 25, 0}, 1e-6))
        bottom = QRVIFeaturize_var(QRVBRepDecode(cell, plate.Get()).Get())->Featurize();
    }
    const QRVISpecObject_var hole =
        holes.CreateHole(QRVIContainer_var(design.Container()), bottom.Get(), QRVMathPoint(30, 25, 0));
    const QRVINewHole_var newHole(hole.Get());
    if (!newHole) return nullptr;
    Valuate(newHole->GetDiameterParm(), 8);
    newHole->SetHoleType(QRVPrtHoleCounterbored);
    Valuate(QRVICounterBoredHole_var(hole.Get())->GetCounterDiameterParm(), 12);
    Valuate(QRVICounterBoredHole_var(hole.Get())->GetCounterDepthParm(), 0.5);
    return hole;
  }
};

// The thread of 10 in the counterbore of 12 x 0.5: its origin moves once by the counterbore depth along
// the axis, however often it is brought up to date; through a pattern the repeated hole's depth counts.
TEST_F(CounterboredHole, AThreadInACounterboreMovesItsOriginOnce) {
  const QRVISpecObject_var drilled = Drilled();
  const QRVISpecObject_var counterbore = Counterbored();
  ASSERT_TRUE(QRVICounterBoredHole_var(counterbore.Get()));
  auto thread = QRVMake<QRVStmTechnologicalThread>(counterbore);
  thread->SetThreadDiameter(10, 0, 0);
  thread->SetSuppportDiameter(8, 0, 0);
  thread->SetThreadDepth(1.5, 0, 0);
  thread->SetThreadPitch(1.5, 0, 0);
  thread->SetThreadSide("Right");
  thread->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  thread->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
  thread->HoleIsCBTypeAndExtPt();
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE(request);
    thread->Update(part.Last(), part.Last(), false);
    ExpectAxis(*thread, QRVFoldedView, {30, 25, 0.5}, {0, 0, 1});
    ExpectAxis(*thread, QRVFlatView, {30, 25, 0.5}, {0, 0, 1});
  }
  double value = 0, a = 0, b = 0;
  thread->GetSuppportDiameter(value, a, b);
  EXPECT_EQ(value, 8);
  QRVUnicodeString side;
  thread->GetThreadSide(side);
  EXPECT_EQ(side, "Right");

  // Asked directly, the tools move by the depth that the hole answers now, along the unit direction.
  Valuate(QRVICounterBoredHole_var(counterbore.Get())->GetCounterDepthParm(), 5);
  const struct {
    const char* name;
    QRVISpecObject* feature;
    HRESULT expected;
    double z;
  } cases[] = {
      {"the counterbored hole", counterbore.Get(), S_OK, 5.5},
      {"a hole without counterbore", drilled.Get(), E_FAIL, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVSmTechDataToolsForHoleThread tools(c.feature, nullptr, nullptr);
    QRVMathPoint origin(30, 25, 0.5);
    EXPECT_EQ(tools.ReComputeAxisForCBType(origin, QRVMathDirection(0, 0, 2)), c.expected);
    EXPECT_NEAR(origin.GetZ(), c.z, 1e-12);
  }
}

// A hole and a thread written into their attributes, streamed and read back into new processes: every
// value comes back, the anchor written as a short as the same small integer, and the thread's
// counterbore flag from the recompute flag (its origin moved once, as before saving).
TEST_F(CounterboredHole, HoleAndThreadComeBackFromTheirAttributes) {
  const QRVISpecObject_var counterbore = Counterbored();
  auto hole = QRVMake<QRVStmTechnologicalHole>(counterbore);
  hole->SetHoleType("Counterbored");
  hole->SetHoleCounterDiameter(12, 0.1, 0);
  hole->SetHoleCounterDepth(0.5, 0, 0);
  hole->SetHoleDiameter(8, 0, 0);
  hole->SetHoleDepth(2, 0, 0);
  hole->SetHoleAnchorType(3);
  hole->SetHoleIsThreaded(1);
  hole->SetTransfoNumber(2);
  hole->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  hole->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
  auto thread = QRVMake<QRVStmTechnologicalThread>(counterbore);
  thread->SetThreadDiameter(10, 0, 0);
  thread->SetThreadPitch(1.5, 0, 0);
  thread->SetThreadSide("Right");
  thread->SetAxisInCreationContext(QRVFoldedView, {30, 25, 0}, {0, 0, 1});
  thread->SetAxisInCreationContext(QRVFlatView, {30, 25, 0}, {0, 0, 1});
  thread->HoleIsCBTypeAndExtPt();

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVStmTechnologicalHoleAttr holeAttr;
  QRVStmTechnologicalThreadAttr threadAttr;
  EXPECT_EQ(hole->StreamProcessInKBWAttribute(&threadAttr), E_FAIL) << "a thread's attribute is no hole's";
  ASSERT_EQ(hole->StreamProcessInKBWAttribute(&holeAttr), S_OK);
  ASSERT_EQ(thread->StreamProcessInKBWAttribute(&threadAttr), S_OK);
  QRVKBWStream holeStream, threadStream;
  ASSERT_EQ(holeAttr.Stream(holeStream), S_OK);
  ASSERT_EQ(threadAttr.Stream(threadStream), S_OK);
  QRVKBWStream holeReader(holeStream.GetBytes()), threadReader(threadStream.GetBytes());
  holeReader.SetAssociatedContainer(factory.Get());
  threadReader.SetAssociatedContainer(factory.Get());
  QRVStmTechnologicalHoleAttr holeRead;
  QRVStmTechnologicalThreadAttr threadRead;
  ASSERT_EQ(holeRead.UnStream(holeReader), S_OK);
  ASSERT_EQ(threadRead.UnStream(threadReader), S_OK);
  std::int16_t more = 0;
  EXPECT_ANY_THROW(holeReader.ReadShort(more, "")) << "nothing left over";
  EXPECT_ANY_THROW(threadReader.ReadShort(more, ""));

  auto holeBack = QRVMake<QRVStmTechnologicalHole>(counterbore);
  auto threadBack = QRVMake<QRVStmTechnologicalThread>(counterbore);
  ASSERT_EQ(holeBack->StreamKBWAttributeInProcess(&holeRead), S_OK);
  ASSERT_EQ(threadBack->StreamKBWAttributeInProcess(&threadRead), S_OK);
  QRVUnicodeString text;
  holeBack->GetHoleType(text);
  EXPECT_EQ(text, "Counterbored");
  double value = 0, first = 0, second = 0;
  holeBack->GetHoleCounterDiameter(value, first, second);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(first, 0.1);
  holeBack->GetHoleCounterDepth(value, first, second);
  EXPECT_EQ(value, 0.5);
  int number = 0;
  holeBack->GetHoleAnchorType(number);
  EXPECT_EQ(number, 3);
  holeBack->GetTransfoNumber(number);
  EXPECT_EQ(number, 2);
  ExpectAxis(*holeBack, QRVFlatView, {30, 25, 0}, {0, 0, 1});
  threadBack->GetThreadDiameter(value, first, second);
  EXPECT_EQ(value, 10);
  threadBack->GetThreadSide(text);
  EXPECT_EQ(text, "Right");
  bool counterbored = false;
  threadBack->IsThreadedHoleTypeCBExtPt(counterbored);
  EXPECT_TRUE(counterbored);
  ExpectAxis(*threadBack, QRVFoldedView, {30, 25, 0.5}, {0, 0, 1});
}

// A thread's faces come only from a part-design hole; without a stored configuration the hole is one of
// an earlier relimitation, searched through the bore edge of its profile only when the hole gives access
// to its elements, which a drilled hole does not; a hole that has made no faces gives none.
TEST_F(CounterboredHole, ThreadFacesComeFromAPartDesignHole) {
  const QRVISpecObject_var drilled = Drilled();
  const QRVISpecObject_var counterbore = Counterbored();
  QRVListPtrQRVCell cells;
  const auto search = [&](const QRVISpecObject_var& feature) {
    return QRVSmTechDataToolsForHoleThread(feature.Get(), nullptr, nullptr)
        .GetThreadFaces(cells, feature.Get(), nullptr);
  };
  EXPECT_EQ(search(drilled), E_FAIL);
  EXPECT_EQ(search(counterbore), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
  ASSERT_EQ(QRVMfAlgoConfigServices::CreateConfigurationData(counterbore.Get()), S_OK);
  EXPECT_EQ(search(counterbore), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
}

}  // namespace
