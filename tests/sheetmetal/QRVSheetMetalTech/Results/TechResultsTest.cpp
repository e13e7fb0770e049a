// Technological results of holes and threads on a plate 100 x 50 x 2: what a result stores, the list
// that carries them and the modifier of the transformations; the generators' results from the hole and
// thread processes of real 3D holes, their order, axes, faces and dimensions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVESmTRGenerator.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIPrtHole.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmTRGeneratorPreconditions.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVSurface.h"
#include "QRVTerTechResBases.h"
#include "QRVTestHole3D.h"
#include "QRVTestStamp.h"
#include "QRVZLP_ForAllFactory.h"
#include "StockParts.h"

namespace {

template <class I>
QRVHandle<I> Made(const char* lateType) {
  void* made = nullptr;
  QRVHandle<I> handle;
  if (SUCCEEDED(QRVInstantiateComponent(lateType, I::ClassId(), &made)) && made)
    handle.Adopt(static_cast<I*>(made));
  return handle;
}

// An empty handle gives -1 and an existing list without results gives 0, so a test can tell "no
// list" from "an empty list".
int Count(const QRVIListQRVITerTechResToPropagate_var& list) {
  int count = -1;
  if (list) list->Count(count);
  return count;
}

// The order of the conditions matters: the result is dereferenced only after Item has succeeded. A
// missing list, a refused position and a type that can't be read all give "none", so a wrong
// position shows up as a failed text comparison.
std::string TypeAt(const QRVIListQRVITerTechResToPropagate_var& list, int position) {
  QRVITerTechResToPropagate_var result;
  QRVString type;
  if (!list || FAILED(list->Item(position, result)) || FAILED(result->GetType(type))) return "none";
  return type.ConvertToChar();
}

// The code returned by Item is not passed on. A caller finds out by testing the handle, as
// ExpectAxis does first.
QRVITerTechResToPropagateBase_var At(const QRVIListQRVITerTechResToPropagate_var& list, int position) {
  QRVITerTechResToPropagate_var result;
  if (list) list->Item(position, result);
  return QRVITerTechResToPropagateBase_var(result.Get());
}

// Being fatal, the ASSERT lines leave only this helper; the calling test goes on with its next
// line.
void ExpectAxis(const QRVITerTechResToPropagateBase_var& result, const QRVMathPoint& origin,
                const QRVMathVector& direction) {
  ASSERT_TRUE(result);
  QRVMathAxis axis;
  ASSERT_EQ(result->GetAxis(axis), S_OK);
  EXPECT_LT(axis.GetOrigin().DistanceTo(origin), 1e-9)
      << axis.GetOrigin().GetX() << " " << axis.GetOrigin().GetY() << " " << axis.GetOrigin().GetZ();
  // The norm of the difference also checks the sense of the axis: two opposite unit vectors differ
  // by 2 and fail, although they lie on the same line.
  EXPECT_LT((QRVMathVector(axis.GetThirdDirection()) - direction).Norm(), 1e-12);
  EXPECT_TRUE(axis.IsDirect());
  // The first direction only has to be perpendicular to the axis, a zero dot product; its angle
  // around the axis is left open.
  EXPECT_NEAR(QRVMathVector(axis.GetFirstDirection()) * direction, 0, 1e-12);
}

// --- What a result stores.

TEST(TechResultFramework, ResultsGiveBackWhatTheyAreGivenAndCloneIntoTheirOwnType) {
  for (const char* type : {"QRVSmTRToPropagateHole", "QRVPrtTRToPropagateHole"}) {
    SCOPED_TRACE(type);
    const auto result = Made<QRVITerTechResToPropagateBase>(type);
    ASSERT_TRUE(result);
    QRVMathAxis axis;
    // -1 is not among the values stored below, so a getter that returned S_OK without writing
    // would fail the comparison with 5.
    int value = -1;
    QRVString text;
    EXPECT_EQ(result->GetAxis(axis), E_FAIL) << "nothing given yet";
    EXPECT_EQ(result->GetPropagationOptions(value), E_FAIL);
    EXPECT_EQ(result->GetTRTPMode(value), E_FAIL);
    EXPECT_EQ(result->GetName(text), E_FAIL);
    // A handle passed in keeps what it held when nothing was given.
    QRVBaseUnknown_var held = Made<QRVITerTechResToPropagateBase>(type);
    EXPECT_EQ(result->GetParameterSetToPropagate(held), E_FAIL);
    EXPECT_TRUE(held);
    QRVISpecObject_var feature;
    EXPECT_EQ(result->GetInitialFeature(feature), E_FAIL);

    // From here on values are given. Diameter and axis are set while the depth is left out on
    // purpose, so that the clone can be checked for both kinds of member.
    result->SetAxis(QRVSmTRAxisOf({30, 25, 0}, {0, 0, 1}));
    result->SetPropagationOptions(5);
    result->SetTRTPMode(0);
    result->SetName("Hole.1");
    result->AddIdentifier("Pattern.1");
    const QRVIPrtTechResToPropagateHole_var hole(result.Get());
    ASSERT_TRUE(hole);
    QRVTerTRDimension diameter{};
    EXPECT_EQ(hole->GetDiameter(diameter), E_FAIL);
    hole->SetDiameter({8, 0.1, -0.1});
    hole->SetAnchorType(0);

    QRVITerTechResToPropagate_var clone;
    ASSERT_EQ(QRVITerTechResToPropagate_var(result.Get())->Clone(clone), S_OK);
    ASSERT_TRUE(clone);
    // Identity is compared on the implementation objects: the clone has to be a second object, and
    // the next line checks that it has the concrete type of its source, not just the same
    // interface.
    EXPECT_NE(clone->GetImpl(), result->GetImpl());
    EXPECT_STREQ(clone->GetImpl()->IsA(), type);
    const QRVITerTechResToPropagateBase_var copied(clone.Get());
    ExpectAxis(copied, {30, 25, 0}, {0, 0, 1});
    EXPECT_EQ(copied->GetPropagationOptions(value), S_OK);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(copied->GetName(text), S_OK);
    EXPECT_EQ(text, "Hole.1");
    QRVList<QRVString> identifiers;
    copied->GetIdentifiers(identifiers);
    EXPECT_EQ(identifiers, QRVList<QRVString>({"Pattern.1"}));
    ASSERT_EQ(QRVIPrtTechResToPropagateHole_var(clone.Get())->GetDiameter(diameter), S_OK);
    EXPECT_EQ(diameter, (QRVTerTRDimension{8, 0.1, -0.1}));
    // The depth was never given to the source, and the clone must say so too instead of answering
    // S_OK with zeros.
    EXPECT_EQ(QRVIPrtTechResToPropagateHole_var(clone.Get())->GetDepth(diameter), E_FAIL);
  }
}

// The platform's result finds its faces again from its nodes; a sheet-metal result keeps those its
// generator gave, since its processes already followed the history.
TEST(TechResultFramework, OnlyThePlatformsResultsLookTheirFacesUpAgain) {
  const struct {
    const char* type;
    const char* kind;
    HRESULT expected;
  } cases[] = {
      {"QRVPrtTRToPropagateHole", "Hole", E_FAIL},
      {"QRVPrtTRToPropagateThread", "Thread", E_FAIL},
      {"QRVSmTRToPropagateHole", "Hole", S_OK},
      {"QRVSmTRToPropagateThread", "Thread", S_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto result = Made<QRVITerTechResToPropagate>(c.type);
    ASSERT_TRUE(result);
    QRVString kind;
    ASSERT_EQ(result->GetType(kind), S_OK);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(result->ComputeFacesFromNodes(), c.expected) << "a result without nodes";
  }
  const auto thread = Made<QRVIPrtTechResToPropagateThread>("QRVSmTRToPropagateThread");
  QRVTerTRThreadDefinition definition;
  EXPECT_EQ(thread->GetThreadDefinition(definition), E_FAIL);
  // The definition goes in as a whole: the getter fails before this call and afterwards gives all
  // members at once. The last two arguments differ, 0 and 1, so a limitType of 1 shows that they
  // were not swapped.
  thread->SetThreadDefinition({10, 0, 0}, 10, {8, 0, 0}, {1.5, 0, 0}, {1.5, 0, 0}, "M10", "", true, 0, 1);
  ASSERT_EQ(thread->GetThreadDefinition(definition), S_OK);
  EXPECT_EQ(definition.pitch[0], 1.5);
  EXPECT_EQ(definition.description, "M10");
  EXPECT_TRUE(definition.displayInDrafting);
  EXPECT_EQ(definition.limitType, 1);
}

// Positions 0 to count - 1 hold results, and an insertion may also name the count itself. The
// pointer lists of cells and processes differ: their first element is [1].
TEST(TechResultFramework, TheListCountsFromZero) {
  QRVIListQRVITerTechResToPropagate_var list;
  ASSERT_EQ(QRVCreateQRVIListQRVITerTechResToPropagate(list), S_OK);
  const auto hole = Made<QRVITerTechResToPropagate>("QRVSmTRToPropagateHole");
  const auto thread = Made<QRVITerTechResToPropagate>("QRVSmTRToPropagateThread");
  // The rows run in order on one list, and each "after" is what has built up so far, so rows can't
  // be moved or dropped alone. A refused row repeats the text of the row before it.
  const struct {
    int position;
    QRVITerTechResToPropagate* result;
    HRESULT expected;
    const char* after;
  } inserts[] = {
      {1, hole, E_INVALIDARG, ""},     // beyond the count
      {0, nullptr, E_INVALIDARG, ""},  // nothing to hold
      {0, hole, S_OK, "Hole"},
      {1, thread, S_OK, "Hole Thread"},  // the count appends
      {0, thread, S_OK, "Thread Hole Thread"},
      {-1, hole, E_INVALIDARG, "Thread Hole Thread"},
  };
  for (const auto& insert : inserts) {
    // The same hole and thread objects go in more than once: the list accepts a result it already
    // holds, as "Thread Hole Thread" shows.
    EXPECT_EQ(list->InsertAt(insert.position, insert.result), insert.expected) << insert.position;
    std::string listed;
    for (int position = 0; position < Count(list); ++position)
      listed += (position ? " " : "") + TypeAt(list, position);
    EXPECT_EQ(listed, insert.after);
  }
  QRVITerTechResToPropagate_var item;
  // With three results held, 3 is a valid position for InsertAt but not for Item.
  EXPECT_EQ(list->Item(3, item), E_INVALIDARG);
  // Removing the leading thread moves the others down by one, so the hole is then at 0.
  EXPECT_EQ(list->RemoveAt(0), S_OK);
  EXPECT_EQ(TypeAt(list, 0), "Hole");
}

// The sheet-metal transformations only check what they are asked to modify; the framework's part of
// the modifier moves the axis and clones.
TEST(TechResultFramework, TheTransformationsModifierChecksItsArgumentsAndMovesAxes) {
  for (const char* type : {"QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis"}) {
    SCOPED_TRACE(type);
    const QRVBaseUnknown_var feature = QRVObject(type);
    const QRVITerTechResModifier_var modifier(feature.Get());
    ASSERT_TRUE(modifier);
    const auto result = Made<QRVITerTechResToPropagate>("QRVSmTRToPropagateHole");
    EXPECT_EQ(modifier->ModifyTR(nullptr, result), E_INVALIDARG);
    EXPECT_EQ(modifier->ModifyTR(feature, nullptr), E_INVALIDARG);
    // The result has no axis yet, so this success also shows that ModifyTR doesn't need one,
    // unlike ApplyMathTransfo below.
    EXPECT_EQ(modifier->ModifyTR(feature, result), S_OK);

    EXPECT_EQ(modifier->ApplyMathTransfo(QRVMathTransformation(QRVMathVector(30, 0, 0)), result), E_FAIL)
        << "no axis to move";
    QRVITerTechResToPropagateBase_var(result.Get())->SetAxis(QRVSmTRAxisOf({20, 25, 0}, {0, 0, 1}));
    // The result is moved in place: its origin goes from x = 20 to 20 + 30 = 50, and the clone
    // taken afterwards carries the moved axis. Cloning before the move would give 20.
    ASSERT_EQ(modifier->ApplyMathTransfo(QRVMathTransformation(QRVMathVector(30, 0, 0)), result), S_OK);
    QRVITerTechResToPropagate_var clone;
    ASSERT_EQ(modifier->CloneTRTP(result, clone), S_OK);
    ExpectAxis(QRVITerTechResToPropagateBase_var(clone.Get()), {50, 25, 0}, {0, 0, 1});
  }
}

TEST(TechResultFramework, TheRollbackVariableSwitchesEveryGeneratorOff) {
  using Precondition = int (*)(QRVBaseUnknown*);
  // The functions are called directly and with a null object, so the answer checked here depends
  // on the variable alone: 1 lets the generator be used, 0 switches it off.
  const Precondition preconditions[] = {QRVSmTRGeneratorFlangedHolePrecond, QRVSmTRGeneratorHolePrecond,
                                        QRVSmTRGeneratorPatternPrecond, QRVSmTRGeneratorSmSolidPrecond,
                                        QRVSmTRGeneratorThreadPrecond};
  constexpr const char* rollback = "QRVZLPThreadTapAnalysisActivate_Rollback";
  // A value inherited from the environment of the test run would otherwise decide the first
  // checks.
  unsetenv(rollback);
  for (const Precondition precondition : preconditions) EXPECT_EQ(precondition(nullptr), 1);
  const QRVBaseUnknown_var thread = QRVObject("QRVSmThread");
  EXPECT_TRUE(QRVITerTechResGenerator_var(thread.Get()));
  setenv(rollback, "", 1);
  // The same functions answered 1 a few lines above, so the variable is looked up on each call and
  // not remembered from the first one.
  for (const Precondition precondition : preconditions) EXPECT_EQ(precondition(nullptr), 0);
  // The question is put to a new feature, since the one above has already been asked for its
  // generator.
  EXPECT_FALSE(QRVITerTechResGenerator_var(QRVObject("QRVSmThread").Get()));
  // The environment belongs to the whole test process, so the variable has to go again or later
  // tests would find no generator. The checks above are EXPECT and not ASSERT, so a failing one
  // still lets this line run.
  unsetenv(rollback);
}

// --- The generators on real holes.

// A thread process that counts its final updates, those that move a counterbored thread's origin.
class CountedThread : public QRVStmTechnologicalThread {
 public:
  using QRVStmTechnologicalThread::QRVStmTechnologicalThread;
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool intermediate) override {
    // The call is counted before the base class runs, so an update that fails counts as well.
    if (!intermediate) ++finalUpdates;
    return QRVStmTechnologicalThread::Update(newFeature, oldFeature, intermediate);
  }
  int finalUpdates = 0;
};

class TechResults : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  // Select needs a computed result to pick a face from, so the plate is brought up to date before
  // a test drills into it.
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Select(const QRVMathPoint& at) const { return SelectedFace(part, QRVFoldedView, at); }
  // A simple hole of 8 drilled from the bottom face at (x, 25), up to last.
  QRVISpecObject_var Drill(double x) {
    // The hole is only created here. The caller has to update the part before it uses the hole's
    // faces or drills the next one.
    Hole3DMaker maker;
    const QRVMathPoint at(x, 25, 0);
    const QRVISpecObject_var hole = maker.CreateHole(part.Host().Container(), Select(at).Get(), at);
    // The feature's parameter is in metres, 0.008 for a diameter of 8 mm, whereas the processes
    // below take their dimensions in millimetres.
    if (const QRVINewHole_var newHole(hole.Get()); newHole) newHole->GetDiameterParm()->Valuate(0.008);
    return hole;
  }
  // The same with a counterbore of 12 x 0.5 and a right-handed thread of 10, depth 1.5, pitch 1.5.
  QRVISpecObject_var ThreadedCounterbore(double x) {
    const QRVISpecObject_var hole = Drill(x);
    // Without a hole, the counterbore and the thread have nothing to be put on; the caller gets a
    // null feature.
    if (!QRVINewHole_var(hole.Get())) return nullptr;
    Counterbore(hole);
    Thread(hole, 0);
    return hole;
  }

  // The faces of the view's result around the axis at (x, 25): all of them, or the cylinders of the
  // radius.
  QRVListPtrQRVCell FacesAround(const char* view, double x, double radius = 0) const {
    QRVListPtrQRVCell faces;
    for (QRVCell* cell : part.Result(view)->GetAllCells(2)) {
      // A face is placed by the middle of its bounding box with z set to 0, so faces at different
      // depths of one hole count alike.
      const QRVMathBox box = cell->GetBoundingBox();
      const QRVMathPoint centre((box.GetLow().GetX() + box.GetHigh().GetX()) / 2,
                                (box.GetLow().GetY() + box.GetHigh().GetY()) / 2, 0);
      const double size = box.GetHigh().GetX() - box.GetLow().GetX();
      // The limits fit the largest hole, the counterbore of 12: a full face is 12 wide and centred
      // on the axis, and half a cylinder is centred 3 away. The plate's own faces are 100 wide or
      // too far off, and holes 20 apart don't mix.
      if (centre.DistanceTo({x, 25, 0}) > 6.01 || size > 12.01) continue;
      const QRVHandle<QRVCylinder> cylinder(static_cast<QRVFace*>(cell)->GetSurface());
      // A radius of 0 takes faces of any surface, including the flat shoulder. A radius of 4 takes
      // the bore of 8 and leaves out the counterbore, whose radius is 6.
      if (!radius || (cylinder && std::abs(cylinder->GetRadius() - radius) < 1e-9)) faces.Append(cell);
    }
    return faces;
  }

  template <class Process>
  void Place(Process& process, double x, double radius, double z = 0) {
    // The plate has no bends, so the same coordinates find the hole in the folded and in the flat
    // view.
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      process.SetCell(view, FacesAround(view, x, radius));
      process.SetAxisInCreationContext(view, {x, 25, z}, {0, 0, 1});
    }
  }
  // The hole process of the hole at (x, 25), as its factory makes it.
  QRVHandle<QRVStmTechnologicalHole> HoleProcess(const QRVISpecObject_var& feature, double x,
                                                 QRVStmDimension diameter = {8, 0, 0}) {
    auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
    // A dimension is a triple of the value and its two tolerances; the default {8, 0, 0} has no
    // tolerances.
    hole->SetHoleDiameter(diameter[0], diameter[1], diameter[2]);
    hole->SetHoleDepth(2, 0, 0);
    // Radius 0 gives the hole process the whole hole, with counterbore and shoulder where there
    // are any.
    Place(*hole, x, 0);
    return hole;
  }
  // The thread on the bore of 8 of the counterbored hole at (x, 25).
  QRVHandle<CountedThread> ThreadProcess(const QRVISpecObject_var& feature, double x, double pitch = 1.5) {
    auto thread = QRVMake<CountedThread>(feature);
    thread->SetThreadDiameter(10, 0, 0);
    thread->SetSuppportDiameter(8, 0, 0);
    thread->SetThreadDepth(1.5, 0, 0);
    thread->SetThreadPitch(pitch, 0, 0);
    // These three texts stand for "not given": the result then has an empty description, an empty
    // key and no display in drafting.
    thread->SetThreadDescription("None");
    thread->SetKeyOfThread("None");
    thread->SetDisplayInDrafting("No");
    // Radius 4 limits the thread to the bore. These faces are also among those of the hole process
    // at the same x, which is what ties the thread to its hole.
    Place(*thread, x, 4);
    // This comes after Place, when the process has its faces and its axis at z = 0.
    thread->HoleIsCBTypeAndExtPt();
    return thread;
  }

  static QRVESmTRGenerator& GeneratorOf(const QRVISpecObject_var& feature) {
    const QRVITerTechResGenerator_var generator(feature.Get());
    // GenerateFromProcesses is called on the generator class, so the interface pointer has to be
    // cast down to it.
    auto* base = dynamic_cast<QRVESmTRGenerator*>(generator.Get());
    // A fatal ASSERT can't be used in a function that returns a value; the exception ends the test
    // and is reported as its failure.
    if (!base) throw std::runtime_error("no generator");
    return *base;
  }
};

// Sorting by address makes the comparison independent of the order of the faces, while a missing,
// extra or repeated face still makes it fail.
std::vector<QRVCell*> Sorted(const QRVListPtrQRVCell& cells) {
  std::vector<QRVCell*> sorted = cells.Std();
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Each generation empties the list it is given, so a test builds a new one for each call, even
// from the same processes.
QRVListPtrQRVIStmTechnologicalProcess Processes(std::initializer_list<QRVIStmTechnologicalProcess*> list) {
  QRVListPtrQRVIStmTechnologicalProcess processes;
  for (auto* process : list) processes.Append(QRVIStmTechnologicalProcess_var(process));
  return processes;
}

// The counterbored hole with its thread: a hole result at 0 holding the counterbore, the shoulder and
// the bore, then the thread on the bore, on the hole's own axis.
TEST_F(TechResults, AThreadOnItsHolesFacesFollowsItOnTheHolesAxis) {
  const QRVISpecObject_var feature = ThreadedCounterbore(30);
  ASSERT_EQ(part.Update(), "");
  const auto hole = HoleProcess(feature, 30, {8, 0.1, -0.1});
  const auto thread = ThreadProcess(feature, 30);

  QRVIListQRVITerTechResToPropagate_var results;
  auto processes = Processes({hole, thread});
  ASSERT_EQ(GeneratorOf(feature).GenerateFromProcesses(processes, results), S_OK);
  EXPECT_TRUE(processes.IsEmpty()) << "taken over";
  ASSERT_EQ(Count(results), 2);
  EXPECT_EQ(TypeAt(results, 0), "Hole");
  EXPECT_EQ(TypeAt(results, 1), "Thread");

  const auto holeResult = At(results, 0), threadResult = At(results, 1);
  ExpectAxis(holeResult, {30, 25, 0}, {0, 0, 1});
  // Z stays 0 here. The thread takes the axis of its hole, not that of its own process, which the
  // counterbore would have moved to 0.5.
  ExpectAxis(threadResult, {30, 25, 0}, {0, 0, 1});
  QRVListPtrQRVCell faces;
  holeResult->GetFaces(faces);
  EXPECT_EQ(Sorted(faces), Sorted(FacesAround(QRVFoldedView, 30)));
  EXPECT_GE(faces.Size(), 3) << "counterbore, shoulder and bore";
  // The list is emptied so that the hole's faces can't count towards the thread's.
  faces.RemoveAll();
  threadResult->GetFaces(faces);
  EXPECT_EQ(Sorted(faces), Sorted(FacesAround(QRVFoldedView, 30, 4)));
  EXPECT_FALSE(faces.IsEmpty());
  QRVISpecObject_var initial;
  ASSERT_EQ(holeResult->GetInitialFeature(initial), S_OK);
  EXPECT_EQ(initial, part.Last());
  int value = -1;
  threadResult->GetTRTPMode(value);
  EXPECT_EQ(value, 0);
  // The options depend on the pitch, 1.5 here; with a pitch of 0 the same getter fails.
  threadResult->GetPropagationOptions(value);
  EXPECT_EQ(value, 5);

  QRVTerTRThreadDefinition definition;
  ASSERT_EQ(QRVIPrtTechResToPropagateThread_var(threadResult.Get())->GetThreadDefinition(definition), S_OK);
  EXPECT_EQ(definition.diameter, (QRVTerTRDimension{10, 0, 0}));
  EXPECT_EQ(definition.nominalDiameter, 10);
  EXPECT_EQ(definition.supportDiameter[0], 8);
  EXPECT_EQ(definition.depth[0], 1.5);
  EXPECT_EQ(definition.pitch[0], 1.5);
  EXPECT_EQ(definition.description, "") << "\"None\" is no description";
  EXPECT_EQ(definition.key, "");
  EXPECT_FALSE(definition.displayInDrafting);
}

// A thread that lies on no hole of the list is compared with each hole and then generated on its own,
// with the axis of its process: moved once by the counterbore depth, however many generations, since
// each generation brings it up to date once.
TEST_F(TechResults, AThreadOnNoHoleHasItsOwnAxisMovedOnceByTheCounterbore) {
  const QRVISpecObject_var counterbored = ThreadedCounterbore(30);
  // Each hole is drilled into the result left by the one before, so the part is updated before the
  // next Drill picks its face.
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var second = Drill(70);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var third = Drill(50);
  ASSERT_EQ(part.Update(), "");
  const auto thread = ThreadProcess(counterbored, 30);
  const auto holeAt70 = HoleProcess(second, 70);
  const auto holeAt50 = HoleProcess(third, 50);

  // The process objects are kept for both rounds while the lists are new, so anything a generation
  // left behind in the thread process would show in the second round.
  for (int generation = 1; generation <= 2; ++generation) {
    SCOPED_TRACE(generation);
    QRVIListQRVITerTechResToPropagate_var results;
    // The thread stands between the holes and shares no face with either. Both holes come out
    // first, in their given order, 70 and then 50, and the thread comes last.
    auto processes = Processes({holeAt70, thread, holeAt50});
    ASSERT_EQ(GeneratorOf(third).GenerateFromProcesses(processes, results), S_OK);
    ASSERT_EQ(Count(results), 3);
    EXPECT_EQ(TypeAt(results, 0), "Hole");
    EXPECT_EQ(TypeAt(results, 1), "Hole");
    EXPECT_EQ(TypeAt(results, 2), "Thread");
    ExpectAxis(At(results, 0), {70, 25, 0}, {0, 0, 1});
    ExpectAxis(At(results, 1), {50, 25, 0}, {0, 0, 1});
    // The process was placed at z = 0 and the counterbore is 0.5 deep, which gives 0.5 in both
    // rounds. A move that added up would give 1.0 in the second.
    ExpectAxis(At(results, 2), {30, 25, 0.5}, {0, 0, 1});
    EXPECT_EQ(thread->finalUpdates, generation);
  }
}

// A hole's carried process that gives no result fails its own generation, and the list the outer
// generation shares with it stays.
TEST_F(TechResults, ANestedGenerationThatFailsLeavesTheSharedListToTheOuterOne) {
  const QRVISpecObject_var feature = Drill(30);
  ASSERT_EQ(part.Update(), "");
  const auto hole = HoleProcess(feature, 30);
  // The cut is carried inside the hole process and is not an entry of the list given to the
  // generator, so it is generated in a nested run.
  hole->AppendAdditionalProcess(
      QRVIStmTechnologicalProcess_var(QRVMake<QRVStmTechnologicalCut>(feature).Get()));

  QRVIListQRVITerTechResToPropagate_var results;
  auto processes = Processes({hole});
  // The nested failure doesn't reach the caller: the outer run still succeeds with the hole's own
  // result.
  ASSERT_EQ(GeneratorOf(feature).GenerateFromProcesses(processes, results), S_OK);
  ASSERT_EQ(Count(results), 1);
  EXPECT_EQ(TypeAt(results, 0), "Hole");

  QRVIListQRVITerTechResToPropagate_var none;
  // Given directly, the same kind of process makes the outermost run itself come out empty, and
  // now the failure is reported.
  auto cuts = Processes({QRVMake<QRVStmTechnologicalCut>(feature).Get()});
  EXPECT_EQ(GeneratorOf(feature).GenerateFromProcesses(cuts, none), E_FAIL);
  EXPECT_FALSE(none) << "the outermost generation releases its list on failure";
}

// Which hole dimensions reach the result: the diameter with both its tolerances, any other triple only
// when all three values are non-zero. A hole without tolerances reaches it without its diameter.
TEST_F(TechResults, AHoleDimensionReachesTheResultOnlyWithItsTolerances) {
  const QRVISpecObject_var feature = Drill(30);
  ASSERT_EQ(part.Update(), "");
  // The third row shows that one missing tolerance is enough to drop the diameter. The fourth
  // shows that the diameter's own value is not looked at: 0 passes because both tolerances are
  // there.
  const struct {
    QRVStmDimension diameter;
    bool given;
  } cases[] = {
      {{8, 0.1, -0.1}, true},
      {{8, 0, 0}, false},
      {{8, 0.1, 0}, false},
      {{0, 0.1, -0.1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diameter[1]);
    const auto hole = HoleProcess(feature, 30, c.diameter);
    hole->SetHoleCounterDiameter(12, 0.2, 0.1);
    // The middle value is 0, so this triple is dropped, while the counter diameter {12, 0.2, 0.1}
    // above has no zero and arrives.
    hole->SetHoleCounterDepth(0.5, 0, 0.1);
    QRVIListQRVITerTechResToPropagate_var results;
    auto processes = Processes({hole});
    ASSERT_EQ(GeneratorOf(feature).GenerateFromProcesses(processes, results), S_OK);
    const QRVIPrtTechResToPropagateHole_var dimensions(At(results, 0).Get());
    ASSERT_TRUE(dimensions);
    QRVTerTRDimension got{};
    EXPECT_EQ(SUCCEEDED(dimensions->GetDiameter(got)), c.given);
    if (c.given) {
      EXPECT_EQ(got, c.diameter);
    }
    EXPECT_EQ(dimensions->GetCounterDiameter(got), S_OK);
    EXPECT_EQ(got, (QRVTerTRDimension{12, 0.2, 0.1}));
    EXPECT_EQ(dimensions->GetCounterDepth(got), E_FAIL);
    EXPECT_EQ(dimensions->GetDepth(got), E_FAIL) << "depth 2 has no tolerances";
    int value = -1;
    // The hole type is given in each of the cases, whether or not the diameter is.
    EXPECT_EQ(dimensions->GetHoleType(value), S_OK);
    EXPECT_EQ(value, 0);
  }
}

// A thread without a pitch gets neither thread dimensions nor propagation options, and still its
// result.
TEST_F(TechResults, AThreadWithoutPitchHasNoDimensions) {
  const QRVISpecObject_var feature = ThreadedCounterbore(30);
  ASSERT_EQ(part.Update(), "");
  QRVIListQRVITerTechResToPropagate_var results;
  // The thread is alone in the list, so there is no hole to follow and it keeps the axis of its
  // own process.
  auto processes = Processes({ThreadProcess(feature, 30, 0)});
  ASSERT_EQ(GeneratorOf(feature).GenerateFromProcesses(processes, results), S_OK);
  ASSERT_EQ(Count(results), 1);
  const auto result = At(results, 0);
  QRVTerTRThreadDefinition definition;
  EXPECT_EQ(QRVIPrtTechResToPropagateThread_var(result.Get())->GetThreadDefinition(definition), E_FAIL);
  int options = -1;
  EXPECT_EQ(result->GetPropagationOptions(options), E_FAIL);
  // The missing pitch doesn't affect the axis: it is still moved by the counterbore depth, from 0
  // to 0.5.
  ExpectAxis(result, {30, 25, 0.5}, {0, 0, 1});
}

// A deactivated hole gives no result and no list, and succeeds.
TEST_F(TechResults, ADeactivatedHoleGivesNoList) {
  const QRVISpecObject_var feature = Drill(30);
  ASSERT_EQ(part.Update(), "");
  QRVIMechanicalProperties_var(feature.Get())->InActivate();
  QRVIListQRVITerTechResToPropagate_var results;
  // Success doesn't imply a list here, so a caller has to test the handle before using it.
  EXPECT_EQ(QRVITerTechResGenerator_var(feature.Get())->GenerateTechResults(results), S_OK);
  EXPECT_FALSE(results);
}

// A hole's results go ahead of those the caller's list already holds: the hole at 0, its thread at 1.
TEST_F(TechResults, AHolesResultsGoAheadOfThoseTheCallersListHolds) {
  const QRVISpecObject_var plain = Drill(20);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var threaded = ThreadedCounterbore(70);
  ASSERT_EQ(part.Update(), "");
  QRVIListQRVITerTechResToPropagate_var results;
  ASSERT_EQ(QRVITerTechResGenerator_var(plain.Get())->GenerateTechResults(results), S_OK);
  ASSERT_EQ(Count(results), 1);
  // A second handle on the list lets the test check below that the generator added to this very
  // list and didn't put a new one in its place.
  const QRVIListQRVITerTechResToPropagate_var held = results;

  ASSERT_EQ(QRVITerTechResGenerator_var(threaded.Get())->GenerateTechResults(results), S_OK);
  EXPECT_EQ(results.Get(), held.Get());
  ASSERT_EQ(Count(results), 3);
  EXPECT_EQ(TypeAt(results, 0), "Hole");
  EXPECT_EQ(TypeAt(results, 1), "Thread");
  EXPECT_EQ(TypeAt(results, 2), "Hole");
  // The new hole and its thread take 0 and 1 in that order, and the earlier result at x = 20 moves
  // from 0 to 2.
  ExpectAxis(At(results, 0), {70, 25, 0}, {0, 0, 1});
  ExpectAxis(At(results, 1), {70, 25, 0}, {0, 0, 1});
  ExpectAxis(At(results, 2), {20, 25, 0}, {0, 0, 1});
}

// A flanged hole's stamp gives the results of threads only. Without a thread it fails, and its list
// stays with the caller, made when the caller had none: from its own factory's processes and from
// given ones alike.
TEST_F(TechResults, AFlangedHoleWithoutThreadFailsAndLeavesTheListToTheCaller) {
  // This plain hole only supplies the process without a thread that is handed to the stamp's
  // generator further down.
  const QRVISpecObject_var feature = Drill(30);
  ASSERT_EQ(part.Update(), "");
  TestPunchSpec punch;
  punch.kind = 15;
  const QRVISpecObject_var stamp = AddTestStamp(part, punch, 60, 80);
  ASSERT_TRUE(stamp);
  ASSERT_EQ(part.Update(), "");
  const QRVITerTechResGenerator_var generator(stamp.Get());
  ASSERT_TRUE(generator);
  auto* flanged = dynamic_cast<QRVESmTRGenerator*>(generator.Get());
  ASSERT_TRUE(flanged);

  QRVIListQRVITerTechResToPropagate_var results;
  EXPECT_EQ(generator->GenerateTechResults(results), E_FAIL);
  // 0 and not -1: the list exists although the generation failed, and it can be used for the
  // insertion below.
  ASSERT_EQ(Count(results), 0);

  // With one result in it, an untouched list can be told from one that was emptied or made anew.
  QRVITerTechResToPropagateBase_var earlier;
  ASSERT_EQ(QRVSmTRMakeResult("QRVSmTRToPropagateHole", earlier), S_OK);
  ASSERT_EQ(results->InsertAt(0, QRVITerTechResToPropagate_var(earlier.Get())), S_OK);
  const QRVIListQRVITerTechResToPropagate_var held = results;
  auto hole = HoleProcess(feature, 30);
  QRVListPtrQRVIStmTechnologicalProcess processes = Processes({hole.Get()});
  EXPECT_EQ(flanged->GenerateFromProcesses(processes, results), E_FAIL);
  EXPECT_EQ(results.Get(), held.Get());
  EXPECT_EQ(Count(results), 1);
  EXPECT_TRUE(processes.IsEmpty()) << "the processes are taken over";

  // Having no process at all is not a failure, unlike having processes but no thread among them.
  // The caller's list stays as it is in both cases.
  QRVListPtrQRVIStmTechnologicalProcess none;
  EXPECT_EQ(flanged->GenerateFromProcesses(none, results), S_OK);
  EXPECT_EQ(Count(results), 1);
}

}  // namespace
