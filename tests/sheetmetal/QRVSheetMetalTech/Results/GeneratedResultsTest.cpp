// The technological results that drilled features and their patterns give through the generator
// interface, from the processes of their own technological factories, on a plate 100 x 50 x 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../EndToEnd/ProcessMeasures.h"
#include "FeatureResults.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtThread.h"
#include "QRVITerTechResults.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVTestHole3D.h"
#include "QRVTestSolid.h"
#include "QRVTestStamp.h"
#include "QRVZLP_ForAllFactory.h"
#include "StockParts.h"

namespace {

struct Result {
  std::string type;
  QRVMathAxis axis;
  QRVListPtrQRVCell faces;
  QRVITerTechResToPropagateBase_var base;
};

// The feature's results, in the order of the list.
std::vector<Result> Generated(const QRVISpecObject_var& feature, HRESULT expected = S_OK) {
  const QRVITerTechResGenerator_var generator(feature.Get());
  EXPECT_TRUE(generator);
  if (!generator) return {};
  QRVIListQRVITerTechResToPropagate_var list;
  EXPECT_EQ(generator->GenerateTechResults(list), expected);
  std::vector<Result> results;
  int count = 0;
  if (list) list->Count(count);
  for (int position = 0; position < count; ++position) {
    QRVITerTechResToPropagate_var item;
    list->Item(position, item);
    Result result;
    QRVString type;
    item->GetType(type);
    result.type = type.ConvertToChar();
    result.base = QRVITerTechResToPropagateBase_var(item.Get());
    EXPECT_EQ(result.base->GetAxis(result.axis), S_OK) << position;
    result.base->GetFaces(result.faces);
    results.push_back(result);
  }
  return results;
}

void ExpectOn(const Result& result, const QRVMathPoint& origin, const QRVMathVector& direction) {
  const QRVMathPoint& at = result.axis.GetOrigin();
  EXPECT_LT(at.DistanceTo(origin), 1e-6)
      << result.type << " at " << at.GetX() << " " << at.GetY() << " " << at.GetZ();
  EXPECT_LT((QRVMathVector(result.axis.GetThirdDirection()) - direction).Norm(), 1e-9) << result.type;
}

class GeneratedResults : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // The face of the last feature's folded result nearest the point.
  QRVISpecObject_var Select(const QRVMathPoint& at) const { return SelectedFace(part, QRVFoldedView, at); }
  // A hole of 8 drilled from the bottom face at (x, 25), up to last.
  QRVISpecObject_var Drill(double x) {
    const QRVMathPoint at(x, 25, 0);
    Hole3DMaker maker;
    const QRVISpecObject_var hole = maker.CreateHole(part.Host().Container(), Select(at).Get(), at);
    if (const QRVINewHole_var newHole(hole.Get()); newHole) newHole->GetDiameterParm()->Valuate(0.008);
    return hole;
  }
  // The same with a counterbore of 12 x 0.5 and a right-handed thread of 10, depth 1.5, pitch 1.5.
  QRVISpecObject_var ThreadedCounterbore(double x) {
    const QRVISpecObject_var hole = Drill(x);
    Counterbore(hole);
    Thread(hole, 0);
    return hole;
  }
  // A row of copies along x.
  QRVISpecObject_var RowAlongX(const QRVISpecObject_var& item, int count, double pitch) {
    return QRVISpecObject_var(::RowAlongX(part, item, count, pitch).Get());
  }
  QRVISpecObject_var MirrorAboutX50(const QRVISpecObject_var& item) { return ::MirrorAboutX50(part, item); }
};

}  // namespace

// The threaded counterbored hole: a hole result at position 0 on the counterbore, the shoulder and the
// bore, and a thread result at 1 on the two halves of the bore below the counterbore, both on the
// hole's axis; the thread's dimensions as drawn. A second request gives the same.
TEST_F(GeneratedResults, AThreadedCounterboredHoleGivesItsHoleThenItsThreadOnTheHolesAxis) {
  const QRVISpecObject_var hole = ThreadedCounterbore(30);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 42 * pi);
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE(request);
    const auto results = Generated(hole);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].type, "Hole");
    EXPECT_EQ(results[1].type, "Thread");
    ExpectOn(results[0], {30, 25, 0}, {0, 0, 1});
    ExpectOn(results[1], {30, 25, 0}, {0, 0, 1});
    // Counterbore 12 x 0.5, shoulder ring from 8 to 12, bore 8 x 1.5.
    EXPECT_NEAR(Measure(results[0].faces, true), 12 * pi * 0.5 + pi * (36 - 16) + 8 * pi * 1.5, 1e-6);
    EXPECT_NEAR(Measure(results[1].faces, true), 8 * pi * 1.5, 1e-6);

    const QRVIPrtTechResToPropagateHole_var holeDimensions(results[0].base.Get());
    int value = -1;
    ASSERT_EQ(holeDimensions->GetThreaded(value), S_OK);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(holeDimensions->GetAnchorType(value), S_OK);
    EXPECT_EQ(value, 0);
    QRVTerTRDimension diameter{};
    EXPECT_EQ(holeDimensions->GetDiameter(diameter), E_FAIL) << "a diameter without tolerances";

    QRVTerTRThreadDefinition thread;
    ASSERT_EQ(QRVIPrtTechResToPropagateThread_var(results[1].base.Get())->GetThreadDefinition(thread), S_OK);
    EXPECT_NEAR(thread.diameter[0], 10, 1e-9);
    EXPECT_NEAR(thread.supportDiameter[0], 8, 1e-9);
    EXPECT_NEAR(thread.depth[0], 1.5, 1e-9);
    EXPECT_NEAR(thread.pitch[0], 1.5, 1e-9);
    EXPECT_EQ(thread.side, 0);
    int options = -1;
    results[1].base->GetPropagationOptions(options);
    EXPECT_EQ(options, 5);
  }
}

TEST_F(GeneratedResults, AHoleWithoutThreadGivesItsHoleOnly) {
  const QRVISpecObject_var hole = Drill(30);
  ASSERT_EQ(part.Update(), "");
  const auto results = Generated(hole);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, "Hole");
  ExpectOn(results[0], {30, 25, 0}, {0, 0, 1});
  EXPECT_NEAR(Measure(results[0].faces, true), 8 * pi * 2, 1e-6);
}

// A hole drawn with both tolerances on its diameter reaches the results with its diameter and them;
// its depth, drawn without tolerances, does not.
TEST_F(GeneratedResults, AHolesDiameterReachesTheResultsWithItsTolerances) {
  const QRVISpecObject_var hole = Drill(30);
  QRVIParmTolerance_var(QRVINewHole_var(hole.Get())->GetDiameterParm().Get())->SetTolerances(-0.05, 0.1);
  ASSERT_EQ(part.Update(), "");
  const auto results = Generated(hole);
  ASSERT_EQ(results.size(), 1u);
  const QRVIPrtTechResToPropagateHole_var dimensions(results[0].base.Get());
  QRVTerTRDimension diameter{};
  ASSERT_EQ(dimensions->GetDiameter(diameter), S_OK);
  EXPECT_NEAR(diameter[0], 8, 1e-9);
  EXPECT_EQ(diameter[1], 0.1);
  EXPECT_EQ(diameter[2], -0.05);
  QRVTerTRDimension depth{};
  EXPECT_EQ(dimensions->GetDepth(depth), E_FAIL);
}

// The pattern of the threaded counterbored hole, three along x at a pitch of 30: its copies' hole and
// thread, in turn, each thread on its hole's axis.
TEST_F(GeneratedResults, APatternOfAThreadedHoleGivesEachCopysHoleAndThread) {
  const QRVISpecObject_var hole = ThreadedCounterbore(20);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var pattern = RowAlongX(hole, 3, 30);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 3 * 42 * pi);

  const auto results = Generated(pattern);
  ASSERT_EQ(results.size(), 4u);
  std::vector<double> holeXs;
  for (std::size_t i = 0; i < results.size(); i += 2) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].type, "Hole");
    EXPECT_EQ(results[i + 1].type, "Thread");
    const QRVMathPoint& at = results[i].axis.GetOrigin();
    ExpectOn(results[i + 1], at, {0, 0, 1});
    ExpectOn(results[i], {at.GetX(), 25, 0}, {0, 0, 1});
    EXPECT_NEAR(Measure(results[i + 1].faces, true), 8 * pi * 1.5, 1e-6);
    holeXs.push_back(at.GetX());
  }
  std::sort(holeXs.begin(), holeXs.end());
  ASSERT_EQ(holeXs.size(), 2u);
  EXPECT_NEAR(holeXs[0], 50, 1e-6);
  EXPECT_NEAR(holeXs[1], 80, 1e-6);
}

// A crown of three holes of 8 about the vertical axis through (50, 25), a quarter turn apart: the
// circular pattern gives its two copies' holes, at (50, 45) and (30, 25).
TEST_F(GeneratedResults, ACircularPatternGivesItsCopiesHoles) {
  const QRVISpecObject_var hole = Drill(70);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var pattern(CrownAbout5025(part, hole).Get());
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 3 * 32 * pi);

  const auto results = Generated(pattern);
  ASSERT_EQ(results.size(), 2u);
  std::vector<QRVMathPoint> wanted = {{50, 45, 0}, {30, 25, 0}};
  for (const Result& result : results) {
    EXPECT_EQ(result.type, "Hole");
    const auto match = std::find_if(wanted.begin(), wanted.end(), [&](const QRVMathPoint& p) {
      return p.DistanceTo(result.axis.GetOrigin()) < 1e-6;
    });
    ASSERT_NE(match, wanted.end());
    ExpectOn(result, *match, {0, 0, 1});
    EXPECT_NEAR(Measure(result.faces, true), 16 * pi, 1e-6);
    wanted.erase(match);
  }
}

// The mirror of a hole of 8 at (20, 25) about the plane x = 50: the reflected copy's hole.
TEST_F(GeneratedResults, AMirrorGivesItsCopysHole) {
  const QRVISpecObject_var hole = Drill(20);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var mirror = MirrorAboutX50(hole);
  ASSERT_TRUE(mirror);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 2 * 32 * pi);
  const auto results = Generated(mirror);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, "Hole");
  ExpectOn(results[0], {80, 25, 0}, {0, 0, 1});
  EXPECT_NEAR(Measure(results[0].faces, true), 16 * pi, 1e-6);
}

// A sheet-metal solid over the holed plate restores the hole and its thread from the attributes on its
// cells, and gives their results, the hole first.
TEST_F(GeneratedResults, ASolidGivesTheResultsOfTheProcessesItRestores) {
  const QRVISpecObject_var feature = ThreadedCounterbore(30);
  ASSERT_EQ(part.Update(), "");
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(feature.Get())->CreateTechProcess(made), S_OK);
  ASSERT_EQ(made.Size(), 2);
  QRVBody* folded = ResultBody(part.Last(), QRVFoldedView);
  auto* holeAttr = new QRVStmTechnologicalHoleAttr;
  auto* threadAttr = new QRVStmTechnologicalThreadAttr;
  ASSERT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(made[1].Get())->StreamProcessInKBWAttribute(holeAttr),
            S_OK);
  ASSERT_EQ(dynamic_cast<QRVStmTechnologicalProcess*>(made[2].Get())->StreamProcessInKBWAttribute(threadAttr),
            S_OK);
  const QRVListPtrQRVCell faces = folded->GetAllCells(2);
  ASSERT_EQ(faces[1]->PutAttribute(holeAttr), S_OK);
  ASSERT_EQ(faces[faces.Size()]->PutAttribute(threadAttr), S_OK);

  const QRVISpecObject_var solid = MakeTestSolid(part, folded, ResultBody(part.Last(), QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");
  const auto results = Generated(solid);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].type, "Hole");
  EXPECT_EQ(results[1].type, "Thread");
  ExpectOn(results[0], {30, 25, 0}, {0, 0, 1});
}

// A thread feature of 8, depth 2, on the bore of a hole of 8 at (30, 25), from the bottom face: a
// thread result on the two halves of the bore, with the axis of its own process.
TEST_F(GeneratedResults, AThreadFeatureGivesItsThreadOnItsOwnAxis) {
  Drill(30);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var bore = Select({34, 25, 1}), bottom = Select({50, 40, 0});
  const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
  ASSERT_TRUE(thread);
  const QRVIThread_var input(thread.Get());
  input->SetLateralFace(bore.Get());
  input->SetLimitFace(bottom.Get());
  QRVIParmAsStored_var(input->GetDiameterParm().Get())->ValuateStored(8);
  QRVIParmAsStored_var(input->GetDepthParm().Get())->ValuateStored(2);
  QRVIPrtThread_var(thread.Get())->SetThreadType(0);
  ASSERT_EQ(part.Update(), "");

  const auto results = Generated(thread);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, "Thread");
  ExpectOn(results[0], {30, 25, 0}, {0, 0, 1});
  EXPECT_NEAR(Measure(results[0].faces, true), 8 * pi * 2, 1e-6);
  QRVTerTRThreadDefinition definition;
  ASSERT_EQ(QRVIPrtTechResToPropagateThread_var(results[0].base.Get())->GetThreadDefinition(definition),
            S_OK);
  EXPECT_NEAR(definition.diameter[0], 8, 1e-9);
  EXPECT_NEAR(definition.depth[0], 2, 1e-9);
}

// A threaded extruded hole's stamp gives the result of its thread only, on the thread's own axis, with
// its dimensions and their tolerances. Without a thread it gives none and fails, and the list it made
// stays with the caller.
TEST_F(GeneratedResults, AFlangedHoleGivesTheResultOfItsThreadOnly) {
  TestPunchSpec punch;
  punch.kind = 15;
  punch.threaded = true;
  punch.thread.emplace();
  punch.point = {50, 25, 0};
  const QRVISpecObject_var stamp = AddTestStamp(part, punch);
  ASSERT_TRUE(stamp);
  ASSERT_EQ(part.Update(), "");
  PunchOf(stamp).reference = part.FaceAt(QRVFoldedView, {80, 25, 0});

  const auto results = Generated(stamp);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, "Thread");
  ExpectOn(results[0], {50, 25, 0}, {0, 0, 1});
  EXPECT_EQ(results[0].faces.Size(), 1) << "the stamp's bottom face on the punch's side";
  QRVTerTRThreadDefinition thread;
  ASSERT_EQ(QRVIPrtTechResToPropagateThread_var(results[0].base.Get())->GetThreadDefinition(thread), S_OK);
  EXPECT_NEAR(thread.diameter[0], 10, 1e-9);
  EXPECT_EQ(thread.diameter[1], 0.1);
  EXPECT_EQ(thread.diameter[2], -0.05);
  EXPECT_NEAR(thread.nominalDiameter, 10, 1e-9);
  EXPECT_NEAR(thread.supportDiameter[0], 8, 1e-9);
  EXPECT_NEAR(thread.depth[0], 1.5, 1e-9);
  EXPECT_NEAR(thread.pitch[0], 1.5, 1e-9);
  EXPECT_EQ(thread.description, "M10");
  int mode = -1;
  ASSERT_EQ(results[0].base->GetTRTPMode(mode), S_OK);
  EXPECT_EQ(mode, 0);

  PunchOf(stamp).threaded = false;
  QRVIListQRVITerTechResToPropagate_var list;
  EXPECT_EQ(QRVITerTechResGenerator_var(stamp.Get())->GenerateTechResults(list), E_FAIL);
  ASSERT_TRUE(list);
  int count = -1;
  list->Count(count);
  EXPECT_EQ(count, 0);
}
