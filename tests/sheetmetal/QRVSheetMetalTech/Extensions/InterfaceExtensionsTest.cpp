// Consumers read the processes through the interfaces of their kinds, each answered by an extension of
// the process that passes its operations on to it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVIStmBending.h"
#include "QRVIStmCurvedFlange.h"
#include "QRVIStmCutting.h"
#include "QRVIStmInternalTechnologicalFactory.h"
#include "QRVIStmInternalTechnologicalProcess.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCut.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The class of the component that answers the interface on the object, or "" when none does; the
// answer shares the object's count.
template <class I>
std::string AnswerClass(QRVBaseUnknown* object) {
  void* answer = nullptr;
  if (FAILED(object->QueryInterface(I::ClassId(), &answer)) || !answer) return "";
  QRVHandle<I> held;
  held.Adopt(static_cast<I*>(answer));
  EXPECT_EQ(held->GetImpl(), object->GetImpl()) << "an extension leads to the object it extends";
  return dynamic_cast<QRVBaseUnknown*>(held.Get())->GetMetaObject()->Name();
}

double Distance(const QRVMathLine& line, const QRVMathPoint& point) {
  return ((point - line.GetOrigin()) ^ line.GetDirection()).Norm();
}

// The bracket: a wall 100 x 50 x 2, R = 4, with a flange of leg 30 on its edge x = 100, bent up.
class OnTheBracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVStmTechnologicalIterator_var iterator;
  QRVIStmTechnologicalProcess* process = nullptr;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                  ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
              S_OK);
    process = iterator->Next();
    ASSERT_TRUE(process);
    ASSERT_EQ(iterator->Next(), nullptr);
  }
  QRVStmTechnologicalBend& Bend() const {
    return *dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
  }
};

// Both bending interfaces read what the bend measured, view by view.
template <class I>
void ExpectTheBendsReadings(QRVStmTechnologicalBend& bend, const char* expectedClass) {
  EXPECT_EQ(AnswerClass<I>(&bend), expectedClass);
  const QRVHandle<I> bending(&bend);
  ASSERT_TRUE(bending);
  double angle = 0, r1 = 0, r2 = 0, k = 0;
  short orientation = 0;
  ASSERT_EQ(bending->GetAngle(angle), S_OK);
  ASSERT_EQ(bending->GetRadius(r1, r2), S_OK);
  ASSERT_EQ(bending->GetKFactor(k), S_OK);
  ASSERT_EQ(bending->GetOrientation(orientation), S_OK);
  EXPECT_NEAR(angle, Pi / 2, 1e-6);
  EXPECT_NEAR(r1, 4, 1e-6);
  EXPECT_NEAR(r2, 4, 1e-6);
  EXPECT_NEAR(k, 0.400515, 1e-6);
  EXPECT_EQ(orientation, -1);

  // Each line is the bend's own, in both views; the folded ones pass where the bracket puts them.
  struct Line {
    const char* view;
    HRESULT (I::*read)(const QRVUnicodeString&, QRVMathLine&);
    HRESULT (QRVStmTechnologicalRevol::*own)(const QRVUnicodeString&, QRVMathLine&) const;
    QRVMathPoint on;
  };
  const Line lines[] = {
      {QRVFoldedView, &I::GetAxis, &QRVStmTechnologicalRevol::GetAxis, {100, 0, 6}},
      {QRVFoldedView, &I::GetIML, &QRVStmTechnologicalRevol::GetIML, {104, 0, 2}},
      {QRVFoldedView, &I::GetOML, &QRVStmTechnologicalRevol::GetOML, {106, 0, 0}},
      {QRVFlatView, &I::GetAxis, &QRVStmTechnologicalRevol::GetAxis, {103.770720, 0, 0}},
      {QRVFlatView, &I::GetIML, &QRVStmTechnologicalRevol::GetIML, {}},
      {QRVFlatView, &I::GetOML, &QRVStmTechnologicalRevol::GetOML, {}},
  };
  for (const Line& line : lines) {
    QRVMathLine read, own;
    ASSERT_EQ(((*bending).*line.read)(line.view, read), S_OK) << line.view;
    ASSERT_EQ((bend.*line.own)(line.view, own), S_OK) << line.view;
    EXPECT_LT(read.GetOrigin().DistanceTo(own.GetOrigin()), 1e-12) << line.view;
    EXPECT_LT((read.GetDirection() - own.GetDirection()).Norm(), 1e-12) << line.view;
    if (line.on.GetX() != 0) {
      EXPECT_NEAR(Distance(read, line.on), 0, 1e-5) << line.view << " " << line.on.GetX();
    }
  }
  // The flat mould lines lie across the strip at x = 104 and 106.
  QRVMathLine iml, oml;
  bending->GetIML(QRVFlatView, iml);
  bending->GetOML(QRVFlatView, oml);
  EXPECT_NEAR(iml.GetOrigin().GetX(), 104, 1e-5);
  EXPECT_NEAR(oml.GetOrigin().GetX(), 106, 1e-5);
  QRVMathLine untouched(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1));
  EXPECT_EQ(bending->GetAxis("3D", untouched), E_FAIL) << "the bend names its views whole";
  EXPECT_NEAR(untouched.GetOrigin().GetY(), 2, 0);
}

TEST_F(OnTheBracket, TheBendsPublicAndInternalBendingInterfacesReadItsMeasures) {
  ExpectTheBendsReadings<QRVIStmBending>(Bend(), "QRVEStmBending");
  ExpectTheBendsReadings<QRVIStmInternalTechnologicalBend>(Bend(), "QRVEStmInternalTechnologicalBend");
}

TEST_F(OnTheBracket, ABendIsNeitherACutNorACurvedFlangeAndItsProcessInterfaceIsItself) {
  EXPECT_EQ(AnswerClass<QRVIStmCutting>(&Bend()), "");
  EXPECT_EQ(AnswerClass<QRVIStmCurvedFlange>(&Bend()), "");
  EXPECT_EQ(AnswerClass<QRVIStmTechnologicalProcess>(&Bend()), "QRVStmTechnologicalBend");
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalProcess>(&Bend()), "QRVEStmInternalTechnologicalProcess");
}

// Once the data are ignored, the lines are not given.
TEST_F(OnTheBracket, TheAxisOfABendThatIgnoresItsDataAnswersOne) {
  Bend().SetIgnoreData();
  QRVMathLine axis(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1));
  EXPECT_EQ(QRVIStmBending_var(process)->GetAxis(QRVFoldedView, axis), 1);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 1, 0);
}

TEST_F(OnTheBracket, TheInternalProcessGivesTheCellsOfAViewInPlaceOfTheListsContents) {
  const QRVIStmInternalTechnologicalProcess_var internal(process);
  ASSERT_TRUE(internal);
  QRVCell* stale = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVListPtrQRVCell cells;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell own;
    ASSERT_EQ(process->GetCells(view, own), S_OK);
    cells.RemoveAll();
    cells.Append(stale);
    ASSERT_EQ(internal->GetCells(view, cells), S_OK) << view;
    ASSERT_EQ(cells.Size(), 1) << view;
    EXPECT_EQ(cells[1], own[1]) << view;
  }
  // A view the process refuses leaves the list empty, not as it was.
  Bend().SetViewActivity(QRVFlatView, false);
  cells.Append(stale);
  EXPECT_EQ(internal->GetCells(QRVFlatView, cells), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
  cells.Append(stale);
  EXPECT_EQ(internal->GetCells("Section", cells), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
}

TEST_F(OnTheBracket, TheInternalGlobalUpdateBringsTheBendToTheFeatureOrOnlyResetsItsContext) {
  const QRVIStmInternalTechnologicalProcess_var internal(process);
  QRVStmTechnologicalBend& bend = Bend();
  EXPECT_EQ(internal->GlobalUpdate(nullptr), E_FAIL);

  // Something that is no feature: the context goes back to the bend's own feature.
  bend.SetContext(part.Wall());
  const QRVBaseUnknown_var stranger = QRVObject("QRVTestNoFeature");
  EXPECT_EQ(internal->GlobalUpdate(stranger.Get()), S_OK);
  EXPECT_EQ(bend.GetContext(), bend.GetAssociatedFeature());

  // The last feature: the bend keeps its one folded cell there.
  const QRVISpecObject_var last = part.Last();
  EXPECT_EQ(internal->GlobalUpdate(last.Get()), S_OK);
  EXPECT_EQ(bend.GetContext(), last);
  QRVListPtrQRVCell folded;
  ASSERT_EQ(internal->GetCells(QRVFoldedView, folded), S_OK);
  ASSERT_EQ(folded.Size(), 1);
  EXPECT_NEAR(folded[1]->GetBoundingBox().GetHigh().GetX(), 106, 1e-6) << "the bottom cylinder";
}

// The kinds that cut answer the cutting interface with the identifier and cells of the process itself.
TEST(CuttingExtension, EveryKindThatCutsReadsItsOwnIdentifierAndCells) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var wall = part.Wall();
  QRVUnicodeString alias;
  ASSERT_EQ(QRVMake<QRVStmTechnologicalCut>(wall)->GetProcessId(alias), S_OK);
  QRVCell* bottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVCell* top = part.FaceAt(QRVFlatView, {50, 25, 2});

  struct Case {
    const char* kind;
    QRVHandle<QRVStmTechnologicalProcess> process;
    const char* answer;  // "" when the kind does not cut
  };
  const Case cases[] = {
      {"cut", QRVMake<QRVStmTechnologicalCut>(wall).Get(), "QRVEStmCutting"},
      {"cut-out", QRVMake<QRVStmTechnologicalCutOut>(wall).Get(), "QRVEStmCutting"},
      {"chamfer", QRVMake<QRVStmTechnologicalChamfer>(wall).Get(), "QRVEStmCutting"},
      {"hole", QRVMake<QRVStmTechnologicalHole>(wall).Get(), "QRVEStmCutting"},
      {"bend", QRVMake<QRVStmTechnologicalBend>(wall).Get(), ""},
      {"plain process", QRVMake<QRVStmTechnologicalProcess>(wall).Get(), ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.process) << c.kind;
    ASSERT_EQ(c.process->SetCell(QRVFoldedView, bottom), S_OK);
    ASSERT_EQ(c.process->SetCell(QRVFlatView, top), S_OK);
    EXPECT_EQ(AnswerClass<QRVIStmCutting>(c.process.Get()), c.answer) << c.kind;
    const QRVIStmCutting_var cutting(c.process.Get());
    if (!cutting) continue;
    QRVUnicodeString identifier;
    EXPECT_EQ(cutting->GetProcessId(identifier), S_OK) << c.kind;
    EXPECT_EQ(identifier, alias) << c.kind;
    QRVListPtrQRVCell cells;
    cells.Append(top);
    ASSERT_EQ(cutting->GetCells(QRVFoldedView, cells), S_OK) << c.kind;
    ASSERT_EQ(cells.Size(), 2) << c.kind << ": appended, as the process does";
    EXPECT_EQ(cells[2], bottom) << c.kind;
    c.process->SetViewActivity(QRVFlatView, false);
    cells.RemoveAll();
    EXPECT_EQ(cutting->GetCells(QRVFlatView, cells), E_FAIL) << c.kind;
    EXPECT_EQ(cells.Size(), 0) << c.kind;
  }
}

// A half disc of radius 50 with a flange of leg 10 on its arc, a curved flange, and then a flange on its
// straight edge, a bend.
class OnTheHalfDisc : public testing::Test {
 protected:
  SheetPart part{2, [](QRVI2DWFFactory& draw) {
                   draw.CreateLine({-50, 0}, {50, 0});
                   draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
                 }};
  QRVISpecObject_var curved, straight;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    curved = part.Flange({.edge = {0, 50, 0}, .leg = 10, .angle = 90});
    ASSERT_TRUE(curved);
    ASSERT_EQ(part.Update(), "");
    straight = part.Flange({.edge = {0, 0, 0}, .leg = 10, .angle = 90});
    ASSERT_TRUE(straight);
    ASSERT_EQ(part.Update(), "");
  }
  std::vector<QRVStmTechnologicalProcess_var> Requested(const QRVInterfaceId& kind) const {
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    QRVStmTechnologicalIterator_var iterator;
    EXPECT_EQ(QRVIStmTechnologicalRequest_var(body.Get())->GetTechnologicalProcesses(kind, iterator, nullptr),
              S_OK);
    std::vector<QRVStmTechnologicalProcess_var> found;
    while (QRVIStmTechnologicalProcess* process = iterator ? iterator->Next() : nullptr)
      found.emplace_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl()));
    return found;
  }
};

TEST_F(OnTheHalfDisc, TheCurvedFlangeReadsItsKFactorAndSideAndOnlyTheBendAnswersTheBendingInterface) {
  const auto flanges = Requested(QRVIStmCurvedFlange::ClassId());
  ASSERT_EQ(flanges.size(), 1u);
  auto* flange = dynamic_cast<QRVStmTechnologicalRevol*>(flanges[0].Get());
  ASSERT_TRUE(flange);
  EXPECT_EQ(flange->GetAssociatedFeature(), curved);
  EXPECT_EQ(AnswerClass<QRVIStmCurvedFlange>(flange), "QRVEStmCurvedFlange");
  const QRVIStmCurvedFlange_var reading(flange);
  double k = 0;
  short orientation = 0;
  ASSERT_EQ(reading->GetKFactor(k), S_OK);
  ASSERT_EQ(reading->GetOrientation(orientation), S_OK);
  EXPECT_EQ(k, flange->GetKFactor());
  EXPECT_NEAR(k, 0.400515, 1e-6);
  EXPECT_EQ(orientation, flange->GetOrientation());
  EXPECT_EQ(AnswerClass<QRVIStmBending>(flange), "");
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalBend>(flange), "");
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalProcess>(flange), "QRVEStmInternalTechnologicalProcess");

  const auto bends = Requested(QRVIStmBending::ClassId());
  ASSERT_EQ(bends.size(), 1u);
  EXPECT_EQ(bends[0]->GetAssociatedFeature(), straight);
  EXPECT_EQ(Requested(QRVIStmTechnologicalProcess::ClassId()).size(), 2u);

  // The later flange lists the bends of the body up to it: its own, not the curved flange.
  QRVListPtrQRVIStmInternalTechnologicalProcess listed;
  ASSERT_EQ(QRVIStmInternalTechnologicalFactory_var(straight.Get())->CreateAllBendingTechProcess(listed),
            S_OK);
  ASSERT_EQ(listed.Size(), 1);
  EXPECT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(listed[1]->GetImpl())->GetAssociatedFeature(),
            straight);
}

// An object of a process kind's late type that is no process: every extension answers, and every
// operation fails without writing.
TEST(ExtensionWithoutProcess, EveryOperationFailsAndWritesNothing) {
  const QRVBaseUnknown_var bend = QRVObject("QRVStmTechnologicalBend");
  EXPECT_EQ(AnswerClass<QRVIStmBending>(bend.Get()), "QRVEStmBending");
  const QRVIStmBending_var bending(bend.Get());
  double value = 7, other = 8;
  short orientation = 9;
  QRVMathLine line(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1));
  EXPECT_EQ(bending->GetAngle(value), E_FAIL);
  EXPECT_EQ(bending->GetRadius(value, other), E_FAIL);
  EXPECT_EQ(bending->GetKFactor(value), E_FAIL);
  EXPECT_EQ(bending->GetOrientation(orientation), E_FAIL);
  EXPECT_EQ(bending->GetOML(QRVFoldedView, line), E_FAIL);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(other, 8);
  EXPECT_EQ(orientation, 9);
  EXPECT_NEAR(line.GetOrigin().GetZ(), 3, 0);

  const QRVBaseUnknown_var curved = QRVObject("QRVStmTechnologicalCurvedFlange");
  EXPECT_EQ(QRVIStmCurvedFlange_var(curved.Get())->GetKFactor(value), E_FAIL);

  // The revolution metaclass, which no revolution process answers with, has its process extension.
  const QRVBaseUnknown_var revol = QRVObject("QRVStmTechnologicalRevol");
  EXPECT_EQ(AnswerClass<QRVIStmTechnologicalProcess>(revol.Get()), "QRVEStmRevolTechnologicalProcess");
  QRVUnicodeString identifier("kept");
  QRVListPtrQRVCell cells;
  const QRVIStmTechnologicalProcess_var process(revol.Get());
  EXPECT_EQ(process->GetProcessId(identifier), E_FAIL);
  EXPECT_EQ(identifier, QRVUnicodeString("kept"));
  EXPECT_EQ(process->GetCells(QRVFoldedView, cells), E_FAIL);

  const QRVBaseUnknown_var cut = QRVObject("QRVStmTechnologicalChamfer");
  EXPECT_EQ(QRVIStmCutting_var(cut.Get())->GetProcessId(identifier), E_FAIL);
}

// A hole that answers no process interface: its internal axis fails with the query's own code and still
// hands back the direction (1, 0, 0); a hole process without axes in a view fails the same way. A hole
// remains an internal cut either way.
TEST(InternalHoleExtension, AnAxisThatCannotBeReadFailsAndGivesTheDefaultDirection) {
  const QRVBaseUnknown_var bare = QRVObject("QRVStmTechnologicalHole");
  ASSERT_TRUE(bare);
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalCut>(bare.Get()), "QRVEStmInternalTechnologicalCut");
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalHole>(bare.Get()), "QRVEStmInternalTechnologicalHole");
  void* unused = nullptr;
  const HRESULT refused = bare->QueryInterface(QRVIStmTechnologicalProcess::ClassId(), &unused);
  ASSERT_TRUE(FAILED(refused));

  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVHandle<QRVStmTechnologicalProcess> hole = QRVMake<QRVStmTechnologicalHole>(part.Wall()).Get();
  ASSERT_TRUE(hole);
  EXPECT_EQ(AnswerClass<QRVIStmInternalTechnologicalCut>(hole.Get()), "QRVEStmInternalTechnologicalCut");

  const struct {
    const char* name;
    QRVBaseUnknown* object;
    const char* view;
    HRESULT expected;
  } cases[] = {
      {"no process behind the extension", bare.Get(), QRVFoldedView, refused},
      {"a hole without its folded axis", hole.Get(), QRVFoldedView, E_FAIL},
      {"a hole asked for a view it has not", hole.Get(), "Flat", E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRVIStmInternalTechnologicalHole_var axis(c.object);
    ASSERT_TRUE(axis);
    QRVMathPoint point(1, 2, 3);
    QRVMathDirection direction(0, 0, 1);
    EXPECT_EQ(axis->GetAxis(c.view, point, direction), c.expected);
    EXPECT_NEAR(direction.GetX(), 1, 0);
    EXPECT_NEAR(direction.GetZ(), 0, 0);
    EXPECT_NEAR(point.GetZ(), 3, 0) << "the point is written only with an axis";
  }
}

}  // namespace
