// The internal technological factory of features, as the sibling libraries reach it: on the tray (a
// square wall 80 x 80 x 2, R = 4, a flange of leg 30 on each edge, each on the result of the one before,
// then one hole feature with 16 holes of diameter 6 on a grid of pitch 20 from (10, 10)), and on a
// plate with a cut-out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "FeatureResults.h"
#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVIPrtPart.h"
#include "QRVIStmBending.h"
#include "QRVIStmHole.h"
#include "QRVIStmInternalTechnologicalFactory.h"
#include "QRVIStmInternalTechnologicalProcess.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVTestSolid.h"

namespace {

// Opens one sketch per point on the plane z = 0 with axes x and y from the origin, so the 2D
// coordinates are the part's own x and y. The point has to be created between OpenEdition and
// CloseEdition.
QRVISpecObject_var PointSketch(const SheetPart& part, const QRVMathPoint2D& at) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
  sketch->CloseEdition();
  return QRVISpecObject_var(sketch.Get());
}

// Asks the main body, not a feature. How far a request reaches is therefore set by the last
// argument of GetTechnologicalProcesses: nullptr for the whole body, or the feature to stop at.
QRVIStmTechnologicalRequest_var Request(const SheetPart& part) {
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  return QRVIStmTechnologicalRequest_var(body.Get());
}

// A list that a call must empty before it fills it.
QRVListPtrQRVIStmInternalTechnologicalProcess Stale() {
  QRVListPtrQRVIStmInternalTechnologicalProcess list;
  // The one entry is a process made without a feature. A call that appended instead of emptying
  // would show it in the count, for example 5 where four bends are expected.
  list.Append(QRVIStmInternalTechnologicalProcess_var(QRVMake<QRVStmTechnologicalProcess>().Get()));
  return list;
}

// Each test gets its own tray, since the fixture builds the part anew. The ASSERT checks in SetUp
// are fatal, and googletest then skips the test body, so the tests can index flanges[0] to
// flanges[3] without checking the size again.
class Tray : public testing::Test {
 protected:
  SheetPart part = Plate({80, 80, 2});
  std::vector<QRVISpecObject_var> flanges;
  QRVISpecObject_var holes;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    // The middles of the wall's edges on its lower face, z = 0, which pick the edge to bend. Their
    // order is the order in flanges: flanges[0] stands on x = 80 and flanges[3], the last, on y =
    // 0.
    for (const QRVMathPoint& edge :
         {QRVMathPoint(80, 40, 0), QRVMathPoint(40, 80, 0), QRVMathPoint(0, 40, 0), QRVMathPoint(40, 0, 0)}) {
      flanges.push_back(part.Flange({.edge = edge, .leg = 30, .angle = 90}));
      ASSERT_TRUE(flanges.back());
      // Updated inside the loop, because the next flange is placed on this one's result.
      ASSERT_EQ(part.Update(), "");
    }
    QRVListValQRVISpecObject_var points;
    // i steps y and j steps x, both through 10, 30, 50 and 70; i = 3, j = 2 gives (50, 70). With
    // radius 3 the outermost holes reach from 7 to 73, so all of them stay inside the 80 x 80
    // wall.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) points.Append(PointSketch(part, {10.0 + 20 * j, 10.0 + 20 * i}));
    // Taken while the last flange is still the last feature. The hole feature is created after it
    // and is given this result's face as its support.
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    // The face is picked at (10, 10, 0), the centre of the first hole to come. That works only
    // before the holes are computed, while there is still material at that point.
    const QRVISpecObject_var support =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {10, 10, 0}), result).Get())->Featurize();
    // Only creates the feature and hands it back in holes. Points, support and diameter follow,
    // and the update at the end computes the holes from them.
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), holes), S_OK);
    const QRVIZLPHole_var hole(holes.Get());
    ASSERT_TRUE(hole);
    ASSERT_EQ(hole->AddPoints(points), S_OK);
    ASSERT_EQ(hole->SetSupport(support), S_OK);
    ASSERT_EQ(hole->SetDiameter(6), S_OK);
    ASSERT_EQ(part.Update(), "");
  }

  // Compares features by their implementation pointer, so two handles on different interfaces of
  // one feature count as the same. A set hides duplicates, which is why the callers also check the
  // number of bends.
  static std::set<QRVBaseUnknown*> FeaturesOf(const std::vector<QRVStmTechnologicalBend*>& bends) {
    std::set<QRVBaseUnknown*> features;
    for (QRVStmTechnologicalBend* bend : bends) features.insert(bend->GetAssociatedFeature()->GetImpl());
    return features;
  }
  // The first count flanges in order of creation; count must not exceed the four in the vector, as
  // the indexing is unchecked.
  std::set<QRVBaseUnknown*> Flanges(std::size_t count) const {
    std::set<QRVBaseUnknown*> features;
    for (std::size_t i = 0; i < count; ++i) features.insert(flanges[i]->GetImpl());
    return features;
  }
};

// As the fold and unfold features and the corner reliefs ask: deprecated bends kept, no data computed.
TEST_F(Tray, TheBendRequestOfTheLaterConsumersGivesFourBendsWithCellsAndSupportsInBothViews) {
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(Request(part)->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr), S_OK);
  // The two settings below are called on the implementation class, hence the cast. They are made
  // before the first Next so that they hold for every process the loop receives.
  auto* implementation = dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator.Get());
  ASSERT_TRUE(implementation);
  implementation->KeepDeprecatedProcesses();
  implementation->SetIgnoreData();
  std::vector<QRVStmTechnologicalBend*> bends;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    // The process is reached through GetImpl because an interface pointer may belong to an
    // extension, which is a different object from the bend it serves.
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    bends.push_back(bend);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      QRVListPtrQRVCell cells, supports1, supports2;
      ASSERT_EQ(bend->GetCells(view, cells), S_OK) << view;
      ASSERT_EQ(bend->GetSupports(view, supports1, supports2), S_OK) << view;
      EXPECT_FALSE(cells.IsEmpty()) << view;
      EXPECT_FALSE(supports1.IsEmpty()) << view;
      EXPECT_FALSE(supports2.IsEmpty()) << view;
      // The answer 1 is S_FALSE, a success code: a caller that tests only FAILED would go on with
      // a line that was not computed. The supports and cells above still answer S_OK, so they do
      // not depend on the data.
      QRVMathLine axis(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1));
      EXPECT_EQ(QRVIStmBending_var(process)->GetAxis(view, axis), 1) << view << ": no data computed";
    }
  }
  // Four bends whose features form the set of all four flanges: together the two checks prove one
  // bend for each flange, with none missing or doubled.
  ASSERT_EQ(bends.size(), 4u);
  EXPECT_EQ(FeaturesOf(bends), Flanges(4));
}

// Follows CreateAllBendingTechProcess from the last and the first flange, then sets it against
// CreateTechProcess, which gives only the feature's own processes: four bends against one for the
// same last flange.
TEST_F(Tray, TheLastFlangeListsTheFourBendsMarkedForOrderProcessDrafting) {
  const QRVIStmInternalTechnologicalFactory_var factory(flanges[3].Get());
  ASSERT_TRUE(factory);
  // The class of the component that answers tells which factory serves the feature. A flange gets
  // the bend factory, while the hole feature in the next test gets the general one.
  EXPECT_STREQ(dynamic_cast<QRVBaseUnknown*>(factory.Get())->GetMetaObject()->ClassName(),
               "QRVEStmInternalTechnologicalBendFactory");
  QRVListPtrQRVIStmInternalTechnologicalProcess processes = Stale();
  ASSERT_EQ(factory->CreateAllBendingTechProcess(processes), S_OK);
  ASSERT_EQ(processes.Size(), 4);
  std::vector<QRVStmTechnologicalBend*> bends;
  for (const QRVIStmInternalTechnologicalProcess_var& process : processes) {
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    // The mark is set by the factory's listing; nothing in this test sets it.
    EXPECT_TRUE(bend->GetOrderProcessDraftingMode());
    bends.push_back(bend);
    // Up to the flange, its cells are in the flange's results.
    EXPECT_EQ(bend->GetContext(), flanges[3]);
    QRVListPtrQRVCell cells;
    ASSERT_EQ(process->GetCells(QRVFoldedView, cells), S_OK);
    EXPECT_FALSE(cells.IsEmpty());
  }
  EXPECT_EQ(FeaturesOf(bends), Flanges(4));

  // The first flange lists its own bend only: the request stops at it.
  processes.RemoveAll();
  ASSERT_EQ(QRVIStmInternalTechnologicalFactory_var(flanges[0].Get())->CreateAllBendingTechProcess(processes),
            S_OK);
  ASSERT_EQ(processes.Size(), 1);
  EXPECT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(processes[1]->GetImpl())->GetAssociatedFeature(),
            flanges[0]);

  // A flange's own processes: its one bend, as the internal view.
  processes = Stale();
  ASSERT_EQ(factory->CreateTechProcess(processes), S_OK);
  ASSERT_EQ(processes.Size(), 1);
  EXPECT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(processes[1]->GetImpl())->GetAssociatedFeature(),
            flanges[3]);
}

// The same factory interface on a feature that does not bend: its bend list is empty although four
// flanges precede it, while its own processes are the 16 holes.
TEST_F(Tray, TheHolesListNoBendsAndTheirDrillingDataStillGiveTheirAxesInBothViews) {
  const QRVIStmInternalTechnologicalFactory_var factory(holes.Get());
  ASSERT_TRUE(factory);
  EXPECT_STREQ(dynamic_cast<QRVBaseUnknown*>(factory.Get())->GetMetaObject()->ClassName(),
               "QRVEStmInternalTechnologicalFactory");
  QRVListPtrQRVIStmInternalTechnologicalProcess processes = Stale();
  // Having no bends to list is a success with an empty list, not an error, so callers must look at
  // the size as well as the code.
  EXPECT_EQ(factory->CreateAllBendingTechProcess(processes), S_OK);
  EXPECT_EQ(processes.Size(), 0);
  ASSERT_EQ(factory->CreateTechProcess(processes), S_OK);
  EXPECT_EQ(processes.Size(), 16) << "one hole per point";
  // Each hole is an internal cut and gives its axis in both views.
  for (int i = 1; i <= processes.Size(); ++i) {
    EXPECT_TRUE(QRVIStmInternalTechnologicalCut_var(processes[i])) << i;
    const QRVIStmInternalTechnologicalHole_var axis(processes[i]);
    ASSERT_TRUE(axis) << i;
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      QRVMathPoint at;
      QRVMathDirection along;
      ASSERT_EQ(axis->GetAxis(view, at, along), S_OK) << i << view;
      // The absolute value accepts either sense of the axis; only its being square to the sheet
      // matters.
      EXPECT_NEAR(std::abs(along.GetZ()), 1, 1e-9) << i << view;
      // Checks that the distance from the first column is a whole number of pitches: x = 50 gives
      // fmod(40, 20) = 0, while x = 45 would give 15.
      EXPECT_NEAR(std::fmod(at.GetX() - 10, 20), 0, 1e-6) << i << view << ": on the grid";
      EXPECT_NEAR(std::fmod(at.GetY() - 10, 20), 0, 1e-6) << i << view << ": on the grid";
    }
  }

  // Here the feature itself is read, not one of its processes, so a single position stands for all
  // 16 holes.
  const QRVIStmHole_var hole(holes.Get());
  ASSERT_TRUE(hole);
  for (const bool creation : {true, false}) {
    QRVMathPoint at;
    // Starts with Z = 0, so the check of the direction below can pass only if the call has written
    // it.
    QRVMathDirection along(1, 0, 0);
    ASSERT_EQ(creation ? hole->GetPositionInCreationView(at, along) : hole->GetPositionInDualView(at, along),
              S_OK)
        << creation;
    EXPECT_NEAR(std::abs(along.GetZ()), 1, 1e-9) << creation;
    EXPECT_NEAR(std::fmod(at.GetX() - 10, 20), 0, 1e-6) << creation << ": on the grid";
    EXPECT_NEAR(std::fmod(at.GetY() - 10, 20), 0, 1e-6) << creation << ": on the grid";
  }
}

TEST(InternalFactory, ACutOutListsNoBendsAndGivesItsCutOutAsInternalProcess) {
  SheetPart part = Plate({100, 60, 2});
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  // A window 20 x 10 that touches no edge of the 100 x 60 plate, so each of its four sides leaves
  // a face in the sheet.
  ASSERT_EQ(cutOut->SetProfile(part.Sketch(
                [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{30, 20}, {50, 20}, {50, 30}, {30, 30}}); })),
            S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");

  const QRVIStmInternalTechnologicalFactory_var factory(feature.Get());
  ASSERT_TRUE(factory);
  QRVListPtrQRVIStmInternalTechnologicalProcess processes = Stale();
  EXPECT_EQ(factory->CreateAllBendingTechProcess(processes), S_OK);
  EXPECT_EQ(processes.Size(), 0);
  // Filled again because the call above has just emptied the list; otherwise this call would not
  // be seen to empty it.
  processes = Stale();
  ASSERT_EQ(factory->CreateTechProcess(processes), S_OK);
  ASSERT_EQ(processes.Size(), 1);
  QRVListPtrQRVCell cells;
  ASSERT_EQ(processes[1]->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells.Size(), 4) << "the four side faces of the window";
}

// A cut-out drawn on the flat pattern over the whole flange leaves its bend without cells; a later flange
// still lists it, beside its own.
TEST(InternalFactory, ALaterFlangeListsTheBendThatACutOutRemovedBesideItsOwn) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var removed = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_EQ(part.Update(), "");
  // The flat view is made current before the cut-out is created, so that it is drawn on the flat
  // pattern. The folded view is restored before the update and the later flange.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(part.Sketch([](QRVI2DWFFactory& draw) {
    // The unfolded flange runs from x = 100 to about 137.5: a bend strip of (pi / 2)(4 + 0.4005 x
    // 2) = 7.54, then the leg of 30. The window from 99 to 145, and 5 beyond the wall on both
    // sides, takes all of it.
    DrawPolygon(draw, {{99, -5}, {145, -5}, {145, 55}, {99, 55}});
  })),
            S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  // Placed on the opposite edge, x = 0, which the window does not reach.
  const QRVISpecObject_var later = part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_EQ(part.Update(), "");

  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(Request(part)->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, later), S_OK);
  // Counted without KeepDeprecatedProcesses, so only the later flange's own bend remains. The
  // factory's list further down has two for the same stopping feature.
  int requested = 0;
  while (iterator->Next()) ++requested;
  EXPECT_EQ(requested, 1) << "the request drops the bend without cells";

  QRVListPtrQRVIStmInternalTechnologicalProcess processes;
  ASSERT_EQ(QRVIStmInternalTechnologicalFactory_var(later.Get())->CreateAllBendingTechProcess(processes),
            S_OK);
  ASSERT_EQ(processes.Size(), 2);
  for (const QRVIStmInternalTechnologicalProcess_var& process : processes) {
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    EXPECT_TRUE(bend->GetOrderProcessDraftingMode());
    QRVListPtrQRVCell folded;
    ASSERT_EQ(process->GetCells(QRVFoldedView, folded), S_OK);
    // The removed bend answers S_OK with no cells, so an empty list is a valid reading here and
    // must not be taken for a failure.
    EXPECT_EQ(folded.Size(), bend->GetAssociatedFeature() == removed ? 0 : 1);
  }
}

// The bracket, and a solid after it whose folded result carries the bracket's bend: the solid gives the
// bend it restores, and lists it after the flange's.
TEST(InternalFactory, ASolidGivesTheBendItRestoresAndListsItBesideTheFlangesBend) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_EQ(part.Update(), "");
  QRVListPtrQRVIStmInternalTechnologicalProcess own;
  ASSERT_EQ(QRVIStmInternalTechnologicalFactory_var(flange.Get())->CreateTechProcess(own), S_OK);
  ASSERT_EQ(own.Size(), 1);
  // Brings the bend to the flange's results first, so that the cell read next is the one in the
  // flange's folded body, which the solid is built from.
  ASSERT_EQ(own[1]->GlobalUpdate(flange.Get()), S_OK);
  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(own[1]->GetImpl());
  ASSERT_TRUE(bend);
  QRVListPtrQRVCell cells;
  ASSERT_EQ(own[1]->GetCells(QRVFoldedView, cells), S_OK);
  ASSERT_EQ(cells.Size(), 1);
  auto* attribute = new QRVStmTechnologicalBendAttr;
  // The measures are written into the attribute and the attribute is put on the bend's folded cell
  // before the solid is made. The order matters: the solid can restore the bend only from what the
  // body it receives already carries.
  ASSERT_EQ(bend->StreamProcessInKBWAttribute(attribute), S_OK);
  ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);
  const QRVISpecObject_var solid =
      MakeTestSolid(part, ResultBody(flange, QRVFoldedView), ResultBody(flange, QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");

  const QRVIStmInternalTechnologicalFactory_var factory(solid.Get());
  ASSERT_TRUE(factory);
  // A solid is served by the same bend factory as a flange, which is why it can both give and list
  // bends.
  EXPECT_STREQ(dynamic_cast<QRVBaseUnknown*>(factory.Get())->GetMetaObject()->ClassName(),
               "QRVEStmInternalTechnologicalBendFactory");
  QRVListPtrQRVIStmInternalTechnologicalProcess restored = Stale();
  ASSERT_EQ(factory->CreateTechProcess(restored), S_OK);
  ASSERT_EQ(restored.Size(), 1);
  // Read through the bend interface to show that the measures survive the trip through the
  // attribute: a quarter turn, pi / 2 = 1.570796, and orientation -1.
  const QRVIStmInternalTechnologicalBend_var reading(restored[1].Get());
  ASSERT_TRUE(reading);
  double angle = 0;
  short orientation = 0;
  ASSERT_EQ(reading->GetAngle(angle), S_OK);
  ASSERT_EQ(reading->GetOrientation(orientation), S_OK);
  EXPECT_NEAR(angle, 1.570796, 1e-6);
  EXPECT_EQ(orientation, -1);

  QRVListPtrQRVIStmInternalTechnologicalProcess listed;
  ASSERT_EQ(factory->CreateAllBendingTechProcess(listed), S_OK);
  ASSERT_EQ(listed.Size(), 2);
  std::set<QRVBaseUnknown*> features;
  for (const QRVIStmInternalTechnologicalProcess_var& process : listed) {
    auto* listedBend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(listedBend);
    EXPECT_TRUE(listedBend->GetOrderProcessDraftingMode());
    features.insert(listedBend->GetAssociatedFeature()->GetImpl());
  }
  // The two bends describe the same cylinder but belong to different features: the original to the
  // flange, the restored one to the solid. If the restored bend kept the flange as its feature,
  // the set would have one member.
  EXPECT_EQ(features, (std::set<QRVBaseUnknown*>{flange->GetImpl(), solid->GetImpl()}));
}

// Features of bare objects, out of any body: the bending features list nothing; a feature without a
// technological factory gives nothing; a hopper's factory makes nothing, and says it did its work.
TEST(InternalFactory, BareFeaturesListNoBendAndGiveWhatTheirFactoryMakes) {
  struct Case {
    const char* lateType;
    bool bending;  // the call made
    HRESULT code;
  };
  // The thread mirrors the hopper. Listing bends fails for the flange and the hopper but succeeds,
  // empty, for the thread, which does not bend; making its own processes fails for the thread and
  // succeeds for the hopper.
  for (const Case& c : {Case{"QRVSm_Flange", true, E_FAIL}, Case{"QRVSmHopper", true, E_FAIL},
                        Case{"QRVSmHopper", false, S_OK}, Case{"QRVSmThread", false, E_FAIL},
                        Case{"QRVSmThread", true, S_OK}}) {
    const QRVBaseUnknown_var feature = QRVObject(c.lateType);
    const QRVIStmInternalTechnologicalFactory_var factory(feature.Get());
    ASSERT_TRUE(factory) << c.lateType;
    QRVListPtrQRVIStmInternalTechnologicalProcess processes = Stale();
    EXPECT_EQ(
        c.bending ? factory->CreateAllBendingTechProcess(processes) : factory->CreateTechProcess(processes),
        c.code)
        << c.lateType << " " << c.bending;
    // Holds for the failing calls too: the stale entry is gone even when the code is E_FAIL, so a
    // caller never keeps old processes after an error.
    EXPECT_EQ(processes.Size(), 0) << c.lateType << " " << c.bending;
  }
}

}  // namespace
