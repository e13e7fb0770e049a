// Stamp processes as the stamp factory makes them on a plate 100 x 50 x 2 stamped with a pad between
// x = 40 and x = 60: the punch's dimensions by kind, the orientation and stamping direction, the faces of
// both views, the identifier in the part's standard, the side flip along the history, the bend tangent
// lines and the stored record by version.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMapFlangeData.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalStamp.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVTestPart.h"
#include "QRVTestSolid.h"
#include "QRVTestStamp.h"
#include "QRVZLPTransformation.h"
#include "RecordReadBack.h"

namespace {

// The plate and its stamp, built in both views.
struct Stamped {
  explicit Stamped(const TestPunchSpec& punch) : part(Plate({100, 50, 2})) {
    stamp = AddTestStamp(part, punch);
    EXPECT_TRUE(stamp);
    EXPECT_EQ(part.Update(), "");
  }

  // The processes of the stamp's factory, the stamp first.
  QRVListPtrQRVIStmTechnologicalProcess Processes() const {
    QRVListPtrQRVIStmTechnologicalProcess processes;
    const QRVIStmTechnologicalFactory_var factory(stamp.Get());
    EXPECT_TRUE(factory);
    if (factory) {
      EXPECT_EQ(factory->CreateTechProcess(processes), S_OK);
    }
    return processes;
  }
  QRVHandle<QRVStmTechnologicalStamp> Process() const {
    const QRVListPtrQRVIStmTechnologicalProcess processes = Processes();
    if (processes.IsEmpty()) return nullptr;
    return QRVHandle<QRVStmTechnologicalStamp>(
        dynamic_cast<QRVStmTechnologicalStamp*>(processes[1]->GetImpl()));
  }
  QRVFace* Bottom() const { return part.FaceAt(QRVFoldedView, {80, 25, 0}); }
  QRVFace* Top() const { return part.FaceAt(QRVFoldedView, {80, 25, 2}); }

  SheetPart part;
  QRVISpecObject_var stamp;
};

QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
  return type;
}

}  // namespace

// Each kind reads its own punch interface: the louver's angles are measured from the sheet, the fillet
// value r (1 here) goes where the kind puts it, and a punch that is no extruded hole keeps height type 1.
TEST(StampFactory, RecordsThePunchDimensionsOfEachKind) {
  struct Case {
    const char* what;
    int kind;
    bool user;
    std::map<std::string, double> values;
    int heightType;
    // angle, fillet, radius 1, radius 2, louver 1, louver 2, bridge length, bridge width, diameter
    std::vector<double> expected;
    int expectedHeightType;
  };
  const std::vector<Case> cases = {
      {"louver",
       25,
       false,
       {{"firstAngle", 30}, {"secondAngle", 45}, {"punchRadius", 2}},
       1,
       {0, 0, 1, 2, 60, 45, 0, 0, 0},
       1},
      {"bead", 16, false, {{"endRadius", 3}, {"sectionRadius", 1.5}}, 1, {0, 1, 3, 1.5, 0, 0, 0, 0, 0}, 1},
      {"bridge",
       24,
       false,
       {{"angle", 10}, {"punchRadius", 0.5}, {"length", 20}, {"width", 5}},
       1,
       {10, 0, 1, 0.5, 0, 0, 20, 5, 0},
       1},
      {"point",
       17,
       false,
       {{"angle", 90}, {"punchRadius", 2}, {"diameter", 6}},
       2,
       {90, 0, 1, 2, 0, 0, 0, 0, 6},
       2},
      {"extruded hole", 15, false, {{"angle", 5}, {"diameter", 8}}, 3, {5, 1, 0, 0, 0, 0, 0, 0, 8}, 3},
      {"surface", 19, false, {{"angle", 20}, {"punchRadius", 2}}, 1, {20, 0, 1, 2, 0, 0, 0, 0, 0}, 1},
      {"curve", 22, false, {{"angle", 15}, {"punchRadius", 3}}, 1, {15, 0, 1, 3, 0, 0, 0, 0, 0}, 1},
      {"dowel", 26, false, {{"diameter", 4}}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 4}, 1},
      {"user punch", 21, true, {{"angle", 7}}, 1, {0, 1, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"other kind, no user punch", 21, false, {{"angle", 7}}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPunchSpec punch;
    punch.kind = c.kind;
    punch.user = c.user;
    punch.values = c.values;
    punch.heightType = c.heightType;
    punch.filleted = true;
    punch.filletRadius = 1;
    punch.height = 2.5;
    const Stamped stamped(punch);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    const std::vector<double> got = {
        process->GetAngle(),        process->GetFilletRadius(), process->GetRadius1(),
        process->GetRadius2(),      process->GetLouverAngle1(), process->GetLouverAngle2(),
        process->GetBridgeLength(), process->GetBridgeWidth(),  process->GetDiameter()};
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(process->GetHeight(), 2.5);
    EXPECT_EQ(process->GetHeightType(), c.expectedHeightType);
    EXPECT_EQ(process->GetPunchType(), c.kind);
    EXPECT_FALSE(process->GetNullRadius());
  }
}

// A fillet asked with a radius of 0 is a null radius; without the fillet flag the radius is not read.
TEST(StampFactory, RecordsANullRadiusOnlyForAFilletOfZero) {
  for (const auto& [filleted, radius, nullRadius, radius1] :
       std::vector<std::tuple<bool, double, bool, double>>{
           {true, 0, true, 0}, {false, 3, false, 0}, {true, 3, false, 3}}) {
    SCOPED_TRACE(::testing::Message() << filleted << " " << radius);
    TestPunchSpec punch;
    punch.kind = 19;
    punch.filleted = filleted;
    punch.filletRadius = radius;
    const Stamped stamped(punch);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    EXPECT_EQ(process->GetNullRadius(), nullRadius);
    EXPECT_EQ(process->GetRadius1(), radius1);
  }
}

// The orientation is -1 when the punch presses the bottom face along its direction or the top face
// against it; the stamping direction is the punch's, times its sign, made unit.
TEST(StampFactory, OrientsTheStampBySideAndSign) {
  struct Case {
    const char* reference;  // "bottom", "top" or "none"
    int sign;
    QRVMathVector direction;
    short orientation;
    QRVMathVector stamping;
  };
  for (const Case& c : std::vector<Case>{{"bottom", 1, {0, 0, 1}, -1, {0, 0, 1}},
                                         {"top", 1, {0, 0, 1}, 1, {0, 0, 1}},
                                         {"bottom", -1, {0, 0, 2}, 1, {0, 0, -1}},
                                         {"top", -1, {3, 0, 4}, -1, {-0.6, 0, -0.8}},
                                         {"none", -1, {0, 0, 1}, -1, {0, 0, -1}},
                                         {"none", 1, {0, 0, 0}, 1, {1, 0, 0}}}) {
    SCOPED_TRACE(::testing::Message() << c.reference << " " << c.sign);
    TestPunchSpec punch;
    punch.kind = 16;
    punch.sign = c.sign;
    punch.direction = c.direction;
    Stamped stamped(punch);
    const std::string reference = c.reference;
    PunchOf(stamped.stamp).reference = reference == "bottom" ? stamped.Bottom()
                                       : reference == "top"  ? stamped.Top()
                                                             : nullptr;
    if (reference != "none") {
      ASSERT_TRUE(PunchOf(stamped.stamp).reference);
    }
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    EXPECT_EQ(process->GetOrientation(), c.orientation);
    QRVMathDirection direction;
    process->GetStampingDirection(direction);
    EXPECT_LT((QRVMathVector(direction) - c.stamping).Norm(), 1e-12);
  }
}

// A bead takes the top and bottom faces of its pad: the bottom face only, since the pad's upper face is
// the punch's. A user punch of kind 20 takes the other faces too; one of kind 21 does not. In the flat
// view the top and bottom faces are the cells.
TEST(StampFactory, TakesTheStampFacesOfBothViews) {
  for (const auto& [kind, user, withOthers] :
       std::vector<std::tuple<int, bool, bool>>{{16, false, false}, {20, true, true}, {21, true, false}}) {
    SCOPED_TRACE(kind);
    TestPunchSpec punch;
    punch.kind = kind;
    punch.user = user;
    const Stamped stamped(punch);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    QRVListPtrQRVCell folded, flat;
    ASSERT_EQ(process->GetCells(QRVFoldedView, folded), S_OK);
    ASSERT_EQ(process->GetCells(QRVFlatView, flat), S_OK);
    ASSERT_FALSE(folded.IsEmpty());
    EXPECT_EQ(folded[1], stamped.part.FaceAt(QRVFoldedView, {50, 25, 0}))
        << "the pad's bottom face comes first";
    EXPECT_EQ(TypeOf(folded[1]), QRVSmBottomFace);
    int others = 0;
    for (QRVCell* cell : folded) others += TypeOf(cell) == QRVSmNoFaceType ? 1 : 0;
    if (withOthers) {
      EXPECT_GT(others, 0);
    } else {
      EXPECT_EQ(folded.Size(), 1);
    }
    ASSERT_EQ(flat.Size(), 1);
    EXPECT_EQ(flat[1], stamped.part.FaceAt(QRVFlatView, {50, 25, 0}));
  }
}

// The identifier is the current standard's; a part without one selects the text of "no standard" first,
// and a stamp whose standard gives nothing has no identifier.
TEST(StampFactory, GivesTheIdentifierOfTheCurrentStandard) {
  struct Case {
    std::string current;
    std::map<std::string, std::string> identifiers;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"Std-A", {{"Std-A", "BEAD-12"}}, "BEAD-12"},
                                         {"", {{"No standard", "NONE-0"}}, "NONE-0"},
                                         {"", {}, ""}}) {
    SCOPED_TRACE(c.expected);
    TestPunchSpec punch;
    punch.standard = c.current;
    punch.identifiers = c.identifiers;
    const Stamped stamped(punch);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    QRVUnicodeString identifier;
    EXPECT_EQ(process->GetProcessId(identifier), c.expected.empty() ? E_FAIL : S_OK);
    EXPECT_EQ(std::string(identifier.View()), c.expected);
  }
}

// A threaded extruded hole gives a thread process beside its stamp; without a thread object its texts
// are the defaults and its dimensions zero.
TEST(StampFactory, GivesTheThreadOfAThreadedExtrudedHole) {
  TestPunchSpec punch;
  punch.kind = 15;
  punch.threaded = true;
  const Stamped stamped(punch);
  PunchOf(stamped.stamp).reference = stamped.Bottom();
  const QRVListPtrQRVIStmTechnologicalProcess processes = stamped.Processes();
  ASSERT_EQ(processes.Size(), 2);
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(processes[2]->GetImpl());
  ASSERT_NE(thread, nullptr);
  QRVUnicodeString description, key, display, side, type;
  thread->GetThreadDescription(description);
  thread->GetKeyOfThread(key);
  thread->GetDisplayInDrafting(display);
  thread->GetThreadSide(side);
  thread->GetThreadType(type);
  EXPECT_EQ(std::vector<std::string>({std::string(description.View()), std::string(key.View()),
                                      std::string(display.View()), std::string(side.View()),
                                      std::string(type.View())}),
            std::vector<std::string>({"None", "None", "No", "Left", "No Standard"}));
  double value = 1, first = 1, second = 1;
  thread->GetThreadDiameter(value, first, second);
  EXPECT_EQ(value + first + second, 0);
  QRVListPtrQRVCell cells;
  thread->GetCells(QRVFoldedView, cells);
  EXPECT_EQ(cells.Size(), 1) << "the bottom faces of the stamp, on the punch's side";

  TestPunchSpec plain;
  plain.kind = 15;
  EXPECT_EQ(Stamped(plain).Processes().Size(), 1);
}

// With its thread object, the thread takes its texts and its dimensions with their tolerances from it,
// the support diameter from the punch, and its folded axis from the punch's point and direction.
TEST(StampFactory, TakesTheThreadOfAnExtrudedHoleFromItsThreadObject) {
  for (const auto& [handedness, side] : std::vector<std::pair<int, std::string>>{{0, "Right"}, {1, "Left"}}) {
    SCOPED_TRACE(side);
    TestPunchSpec punch;
    punch.kind = 15;
    punch.threaded = true;
    punch.thread.emplace();
    punch.thread->side = handedness;
    punch.point = {50, 25, 0};
    punch.direction = {0, 0, 1};
    const Stamped stamped(punch);
    const QRVListPtrQRVIStmTechnologicalProcess processes = stamped.Processes();
    ASSERT_EQ(processes.Size(), 2);
    auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(processes[2]->GetImpl());
    ASSERT_NE(thread, nullptr);
    QRVUnicodeString description, threadSide, type;
    thread->GetThreadDescription(description);
    thread->GetThreadSide(threadSide);
    thread->GetThreadType(type);
    EXPECT_EQ(std::string(description.View()), "M10");
    EXPECT_EQ(std::string(threadSide.View()), side);
    EXPECT_EQ(std::string(type.View()), "Metric");
    using Getter = HRESULT (QRVStmTechnologicalThread::*)(double&, double&, double&) const;
    for (const auto& [get, nominal] :
         std::vector<std::pair<Getter, double>>{{&QRVStmTechnologicalThread::GetThreadDiameter, 10},
                                                {&QRVStmTechnologicalThread::GetThreadDepth, 1.5},
                                                {&QRVStmTechnologicalThread::GetThreadPitch, 1.5},
                                                {&QRVStmTechnologicalThread::GetSuppportDiameter, 8}}) {
      double value = 0, first = 0, second = 0;
      (thread->*get)(value, first, second);
      EXPECT_NEAR(value, nominal, 1e-9);
      EXPECT_EQ(first, 0.1);
      EXPECT_EQ(second, -0.05);
    }
    QRVMathPoint origin;
    QRVMathDirection direction;
    ASSERT_EQ(thread->GetAxis(QRVFoldedView, origin, direction), S_OK);
    EXPECT_LT(origin.DistanceTo({50, 25, 0}), 1e-12);
    EXPECT_LT((QRVMathVector(direction) - QRVMathVector(0, 0, 1)).Norm(), 1e-12);
    // The flat axis is the folded one carried by the stamp's mapping: on the plate, the same place.
    ASSERT_EQ(thread->GetAxis(QRVFlatView, origin, direction), S_OK);
    EXPECT_LT(origin.DistanceTo({50, 25, 0}), 1e-9);
    EXPECT_LT((QRVMathVector(direction) - QRVMathVector(0, 0, 1)).Norm(), 1e-9);
  }
}

// A stamp that another element stands for in drawings is not shown there.
TEST(StampProcess, IsShownInDraftingUnlessAnotherElementStandsForIt) {
  for (const bool drawnByAnother : {false, true}) {
    TestPunchSpec punch;
    punch.drawnByAnother = drawnByAnother;
    const Stamped stamped(punch);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    EXPECT_EQ(process->ShowInDrafting(), !drawnByAnother);
  }
  EXPECT_TRUE(QRVStmTechnologicalStamp(nullptr).ShowInDrafting()) << "no stamp feature";
}

// The stamp stands on the bottom face beside its pad. A later feature that turns the sheet over makes
// that face a top face, and the final update turns the orientation over; an intermediate update, or a
// feature that keeps the sides, leaves it.
TEST(StampProcess, TurnsItsOrientationOverWithItsStampingFace) {
  TestPunchSpec punch;
  punch.kind = 16;
  punch.sign = 1;
  Stamped stamped(punch);
  PunchOf(stamped.stamp).reference = stamped.Bottom();
  const QRVISpecObject_var turned = AddTestReshape(stamped.part, true);
  const QRVISpecObject_var kept = AddTestReshape(stamped.part, false);
  ASSERT_EQ(stamped.part.Update(), "");

  struct Case {
    const char* what;
    QRVISpecObject_var feature;
    bool intermediate;
    short orientation;
  };
  for (const Case& c : std::vector<Case>{{"turned over, final", turned, false, 1},
                                         {"turned over, intermediate", turned, true, -1},
                                         {"sides kept", kept, false, -1}}) {
    SCOPED_TRACE(c.what);
    const auto process = stamped.Process();
    ASSERT_TRUE(process);
    ASSERT_EQ(process->GetOrientation(), -1);
    const QRVISpecObject_var previous = c.feature == kept ? turned : stamped.stamp;
    if (c.feature == kept) {
      // Carried to the turned sheet first, in an intermediate step.
      ASSERT_EQ(process->Update(turned, stamped.stamp, true), S_OK);
    }
    EXPECT_EQ(process->Update(c.feature, previous, c.intermediate), S_OK);
    EXPECT_EQ(process->GetOrientation(), c.orientation);
    QRVListPtrQRVCell folded;
    process->GetCells(QRVFoldedView, folded);
    ASSERT_EQ(folded.Size(), 1);
    EXPECT_EQ(TypeOf(folded[1]), c.feature == turned || c.feature == kept ? QRVSmTopFace : QRVSmBottomFace);
  }
}

// A stamp whose cells the next feature does not carry says so (1) and keeps its orientation, even when
// that feature turns the sheet over.
TEST(StampProcess, KeepsItsOrientationWhenItsCellsAreLost) {
  TestPunchSpec punch;
  punch.kind = 16;
  Stamped stamped(punch);
  PunchOf(stamped.stamp).reference = stamped.Bottom();
  const QRVISpecObject_var rebuilt = AddTestReshape(stamped.part, true, true);
  ASSERT_EQ(stamped.part.Update(), "");
  const auto process = stamped.Process();
  ASSERT_TRUE(process);
  ASSERT_EQ(process->GetOrientation(), -1);
  EXPECT_EQ(process->Update(rebuilt, stamped.stamp, false), S_FALSE);
  EXPECT_EQ(process->GetOrientation(), -1);
  EXPECT_TRUE(process->IsConsistant());
}

// A stamp without cells has no stamping face: its update fails before anything is carried.
TEST(StampProcess, RefusesAnUpdateWithoutItsStampingFace) {
  Stamped stamped(TestPunchSpec{});
  const QRVISpecObject_var kept = AddTestReshape(stamped.part, false);
  ASSERT_EQ(stamped.part.Update(), "");
  QRVStmTechnologicalStamp empty(stamped.stamp);
  empty.SetOrientation(-1);
  EXPECT_EQ(empty.Update(kept, stamped.stamp, false), E_FAIL);
  EXPECT_EQ(empty.GetOrientation(), -1);
}

// The bend tangent lines are the edges where the pad's faces meet the sheet around: the two lines across
// the pad, not its edges on the sides. The folded view answers only in the order-process drafting mode.
TEST(StampProcess, GivesTheEdgesAroundItsPadAsBendTangentLines) {
  Stamped stamped(TestPunchSpec{});
  const auto process = stamped.Process();
  ASSERT_TRUE(process);
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    SCOPED_TRACE(view);
    QRVListPtrQRVCell lines;
    const bool folded = std::string(view) == QRVFoldedView;
    EXPECT_EQ(process->GetBTL(view, lines), folded ? E_FAIL : S_OK);
    if (folded) {
      EXPECT_TRUE(lines.IsEmpty());
      process->SetOrderProcessDraftingMode(true);
      ASSERT_EQ(process->GetBTL(view, lines), S_OK);
    }
    ASSERT_EQ(lines.Size(), 2);
    std::vector<double> xs;
    for (QRVCell* edge : lines) {
      const QRVMathBox box = edge->GetBoundingBox();
      EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, 1e-9);
      EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 50, 1e-9);
      xs.push_back(std::round(box.GetLow().GetX()));
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, std::vector<double>({40, 60}));
  }
}

// A stamp whose faces no map carries says nothing; one whose first face a rigid map carries is not held
// by a stamp's map any more, and its data say so.
TEST(StampProcess, IsNotConsistentOnAMapThatIsNoStampsMap) {
  Stamped stamped(TestPunchSpec{});
  const auto process = stamped.Process();
  ASSERT_TRUE(process);
  EXPECT_EQ(process->ComputeData(stamped.stamp, nullptr), S_OK);
  EXPECT_TRUE(process->IsConsistant());
  QRVListPtrQRVCell folded;
  process->GetCells(QRVFoldedView, folded);
  ASSERT_FALSE(folded.IsEmpty());
  const QRVIZLPTransformation_var maps(stamped.stamp.Get());
  ASSERT_TRUE(maps);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, map), S_OK);
  ASSERT_EQ(map->Attach(folded[1]), S_OK);
  EXPECT_EQ(process->ComputeData(stamped.stamp, nullptr), S_FALSE);
  EXPECT_FALSE(process->IsConsistant());
}

// A stamp whose first face a map of the stamp's kind carries (a foreign map, named after its data)
// stays consistent, however often its data are computed.
TEST(StampProcess, StaysConsistentOnAStampsMap) {
  Stamped stamped(TestPunchSpec{});
  const auto process = stamped.Process();
  ASSERT_TRUE(process);
  QRVListPtrQRVCell folded;
  process->GetCells(QRVFoldedView, folded);
  ASSERT_FALSE(folded.IsEmpty());
  const QRVIZLPTransformation_var maps(stamped.stamp.Get());
  ASSERT_TRUE(maps);
  QRVIMapFactory_var factory;
  ASSERT_EQ(maps->GetMapFactory(factory), S_OK);
  const QRVIMapForeign_var map = factory->CreateForeignMap(new QRVSmMapFlangeData(factory->GetGeoFactory()));
  ASSERT_TRUE(map);
  ASSERT_EQ(maps->AppendTransformation(map.Get()), S_OK);
  ASSERT_EQ(map->Attach(folded[1]), S_OK);
  auto* face = dynamic_cast<QRVFace*>(folded[1]);
  ASSERT_TRUE(face);
  ASSERT_EQ(maps->GetMapObject(face), static_cast<QRVIMapObject*>(map.Get())) << "the face is the map's";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(process->ComputeData(stamped.stamp, nullptr), S_OK);
    EXPECT_TRUE(process->IsConsistant());
  }
}

// Each kind is made by its name, empty as its constructor leaves it, and a stored record read into it
// gives it back its values.
TEST(StampProcess, EachKindIsMadeByItsName) {
  for (const char* kind :
       {"QRVStmTechnologicalStamp", "QRVStmTechnologicalFreeForm", "QRVStmHydroFormingProcess"}) {
    SCOPED_TRACE(kind);
    void* out = nullptr;
    ASSERT_EQ(QRVInstantiateComponent(kind, QRVIStmTechnologicalProcess::ClassId(), &out), S_OK);
    ASSERT_TRUE(out);
    QRVIStmTechnologicalProcess_var made;
    made.Adopt(static_cast<QRVIStmTechnologicalProcess*>(out));
    EXPECT_TRUE(made->IsAKindOf(kind));
    EXPECT_TRUE(made->IsAKindOf("QRVStmTechnologicalProcess"));
  }

  Stamped stamped(TestPunchSpec{});
  void* out = nullptr;
  ASSERT_EQ(QRVInstantiateComponent("QRVStmTechnologicalStamp", QRVIStmTechnologicalProcess::ClassId(), &out),
            S_OK);
  QRVIStmTechnologicalProcess_var made;
  made.Adopt(static_cast<QRVIStmTechnologicalProcess*>(out));
  auto* stamp = dynamic_cast<QRVStmTechnologicalStamp*>(made->GetImpl());
  ASSERT_TRUE(stamp);
  QRVMathDirection direction;
  stamp->GetStampingDirection(direction);
  EXPECT_EQ(stamp->GetOrientation(), 2);
  EXPECT_EQ(direction.GetX(), 1);
  EXPECT_EQ(stamp->GetPunchType(), 19);
  EXPECT_EQ(stamp->GetHeightType(), 1);
  QRVListPtrQRVCell cells;
  stamp->GetCells(QRVFoldedView, cells);
  EXPECT_TRUE(cells.IsEmpty());

  QRVStmTechnologicalStamp source(stamped.stamp);
  source.SetCell(QRVFoldedView, stamped.Bottom());
  source.SetOrientation(-1);
  source.SetPunchType(QRVSmPunchBead);
  source.SetRadius1(3);
  source.SetProcessId("BD-3");
  QRVStmTechnologicalStampAttr attribute;
  ASSERT_EQ(source.StreamProcessInKBWAttribute(&attribute), S_OK);
  ASSERT_EQ(stamp->StreamKBWAttributeInProcess(&attribute), S_OK);
  EXPECT_EQ(stamp->GetOrientation(), -1);
  EXPECT_EQ(stamp->GetPunchType(), QRVSmPunchBead);
  EXPECT_EQ(stamp->GetRadius1(), 3);
  QRVUnicodeString identifier;
  EXPECT_EQ(stamp->GetProcessId(identifier), S_OK);
  EXPECT_EQ(std::string(identifier.View()), "BD-3");
  stamp->GetCells(QRVFoldedView, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], stamped.Bottom());
}

// A clone, and a record written and read back, keep every value; an empty identifier stays a failure.
TEST(StampProcess, KeepsItsValuesThroughCloneAndRecord) {
  Stamped stamped(TestPunchSpec{});
  QRVHandle<QRVStmTechnologicalStamp> source = QRVMake<QRVStmTechnologicalStamp>(stamped.stamp);
  source->SetCell(QRVFoldedView, stamped.Bottom());
  source->SetOrientation(-1);
  source->SetStampingDirection(QRVMathDirection(0, 0, -1));
  source->SetHeight(2.5);
  source->SetLouverAngle2(45);
  source->SetNullRadius(true);
  source->SetPunchType(QRVSmPunchLouver);
  source->SetHeightType(static_cast<QRVSmHeightType>(2));
  source->SetAngle(10);
  source->SetFilletRadius(1);
  source->SetRadius1(2);
  source->SetRadius2(3);
  source->SetLouverAngle1(60);
  source->SetBridgeLength(20);
  source->SetBridgeWidth(5);
  source->SetDiameter(8);
  source->SetProcessId("LV-30");
  auto values = [](QRVStmTechnologicalStamp& p) {
    QRVMathDirection direction;
    p.GetStampingDirection(direction);
    QRVUnicodeString identifier;
    p.GetProcessId(identifier);
    return std::vector<double>{double(p.GetOrientation()),
                               direction.GetZ(),
                               p.GetHeight(),
                               p.GetLouverAngle2(),
                               double(p.GetNullRadius()),
                               double(p.GetPunchType()),
                               double(p.GetHeightType()),
                               p.GetAngle(),
                               p.GetFilletRadius(),
                               p.GetRadius1(),
                               p.GetRadius2(),
                               p.GetLouverAngle1(),
                               p.GetBridgeLength(),
                               p.GetBridgeWidth(),
                               p.GetDiameter(),
                               double(identifier.GetLength())};
  };
  QRVStmTechnologicalProcess* clone = nullptr;
  ASSERT_EQ(source->Clone(stamped.stamp, source.Get(), clone), S_OK);
  QRVHandle<QRVStmTechnologicalStamp> cloned;
  cloned.Adopt(dynamic_cast<QRVStmTechnologicalStamp*>(clone));
  ASSERT_TRUE(cloned);
  EXPECT_EQ(values(*cloned), values(*source));

  QRVStmTechnologicalStamp restored(stamped.stamp);
  ASSERT_NO_FATAL_FAILURE(
      ReadBackInto<QRVStmTechnologicalStampAttr>(*source, stamped.part.Host().Factory(), restored));
  EXPECT_EQ(values(restored), values(*source));
  QRVListPtrQRVCell cells;
  restored.GetCells(QRVFoldedView, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], stamped.Bottom());

  QRVStmTechnologicalHole hole(stamped.stamp);
  EXPECT_EQ(source->Clone(stamped.stamp, &hole, clone), E_FAIL);
  EXPECT_EQ(source->StreamProcessInKBWAttribute(nullptr), E_FAIL);
  QRVStmTechnologicalStamp blank(stamped.stamp);
  QRVUnicodeString identifier("left over");
  EXPECT_EQ(blank.GetProcessId(identifier), E_FAIL);
  EXPECT_TRUE(identifier.View().empty());
}

// A stamp written on its first folded cell comes back, from the attribute alone, as a process of the
// sheet-metal solid made of the stamped part.
TEST(StampProcess, IsRestoredByASolidFromItsAttribute) {
  TestPunchSpec punch;
  punch.kind = 25;
  punch.values = {{"firstAngle", 30}, {"secondAngle", 45}};
  punch.standard = "Std-A";
  punch.identifiers = {{"Std-A", "LV-30"}};
  Stamped stamped(punch);
  PunchOf(stamped.stamp).reference = stamped.Bottom();
  const auto process = stamped.Process();
  ASSERT_TRUE(process);
  QRVListPtrQRVCell cells;
  process->GetCells(QRVFoldedView, cells);
  ASSERT_FALSE(cells.IsEmpty());
  auto* attribute = new QRVStmTechnologicalStampAttr;
  ASSERT_EQ(process->StreamProcessInKBWAttribute(attribute), S_OK);
  ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);

  const QRVISpecObject_var solid = MakeTestSolid(stamped.part, stamped.part.Folded(), stamped.part.Flat());
  ASSERT_TRUE(solid);
  ASSERT_EQ(stamped.part.Update(), "");
  QRVListPtrQRVIStmTechnologicalProcess restored;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechProcess(restored), S_OK);
  ASSERT_EQ(restored.Size(), 1);
  auto* stamp = dynamic_cast<QRVStmTechnologicalStamp*>(restored[1]->GetImpl());
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->GetOrientation(), -1);
  EXPECT_EQ(stamp->GetLouverAngle1(), 60);
  EXPECT_EQ(stamp->GetLouverAngle2(), 45);
  EXPECT_EQ(stamp->GetPunchType(), QRVSmPunchLouver);
  QRVUnicodeString identifier;
  EXPECT_EQ(stamp->GetProcessId(identifier), S_OK);
  EXPECT_EQ(std::string(identifier.View()), "LV-30");
  QRVListPtrQRVCell restoredCells;
  stamp->GetCells(QRVFoldedView, restoredCells);
  EXPECT_EQ(restoredCells, cells);
}

namespace {

class StampAttrOfVersion : public QRVStmTechnologicalStampAttr {
 public:
  explicit StampAttrOfVersion(short version) { SetVersion(version); }
};

}  // namespace

// Version 0 stores the orientation and the identifier; 1 adds the direction, height, second louver
// angle, null radius and punch type; 2 the height type; 3 the other dimensions. What a version leaves
// out reads back as the defaults.
TEST(StampAttribute, ReadsBackWhatItsVersionCarries) {
  QRVTestPart host;
  for (short version = 0; version <= 4; ++version) {
    SCOPED_TRACE(version);
    StampAttrOfVersion written(version);
    written.SetOrientation(-1);
    written.SetProcessId("BEAD-12");
    QRVMathVector direction(0, 0, -1);
    written.SetStampingDirection(direction);
    double height = 2.5, louver2 = 45;
    written.SetHeight(height);
    written.SetLouverAngle2(louver2);
    written.SetNullRadius(true);
    written.SetPunchType(25);
    written.SetHeightType(3);
    written.SetAngle(10);
    written.SetRadius1(2);
    written.SetLouverAngle1(60);
    written.SetBridgeWidth(5);
    written.SetDiameter(8);
    QRVKBWStream stream;
    ASSERT_EQ(written.Stream(stream), S_OK);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(host.Factory());
    QRVStmTechnologicalStampAttr read;
    ASSERT_EQ(read.UnStream(reader), S_OK);

    QRVUnicodeString identifier;
    EXPECT_EQ(read.GetProcessId(identifier), S_OK);
    EXPECT_EQ(std::string(identifier.View()), "BEAD-12");
    EXPECT_EQ(read.GetOrientation(), -1);
    QRVMathVector readDirection;
    read.GetStampingDirection(readDirection);
    EXPECT_EQ(readDirection.GetZ(), version >= 1 ? -1 : 0);
    EXPECT_EQ(readDirection.GetX(), version >= 1 ? 0 : 1);
    EXPECT_EQ(read.GetHeight(), version >= 1 ? 2.5 : 0);
    EXPECT_EQ(read.GetLouverAngle2(), version >= 1 ? 45 : 0);
    EXPECT_EQ(read.GetNullRadius(), version >= 1);
    EXPECT_EQ(read.GetPunchType(), version >= 1 ? 25 : 19);
    EXPECT_EQ(read.GetHeightType(), version >= 2 ? 3 : 1);
    const std::vector<double> rest = {read.GetAngle(),       read.GetFilletRadius(), read.GetRadius1(),
                                      read.GetRadius2(),     read.GetLouverAngle1(), read.GetBridgeLength(),
                                      read.GetBridgeWidth(), read.GetDiameter()};
    EXPECT_EQ(rest,
              version >= 3 ? std::vector<double>({10, 0, 2, 0, 60, 0, 5, 8}) : std::vector<double>(8, 0));
    std::int16_t more = 0;
    EXPECT_ANY_THROW(reader.ReadShort(more, "")) << "nothing is left over";
  }
}
