// The technological request of a plate's body. The test bends carry a cutting factory of this program
// that makes two holes, marked by the x of their axis (the bend's place, then that plus one), and a
// plain process, in that order, none with cells; the request hands each factory's processes out in
// reverse, factory after factory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSheetPart.h"

namespace {

// The features of the processes that each factory found already collected when it was asked.
std::vector<std::vector<QRVISpecObject_var>> collectedSeen;

class TestBendFactory : public QRVEStmTechnologicalCuttingFactory {
  QRV_CLASS(TestBendFactory, QRVEStmTechnologicalCuttingFactory)
 public:
  HRESULT CreateAllTechProcess(const QRVListPtrQRVIStmTechnologicalProcess& collected,
                               QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    std::vector<QRVISpecObject_var> features;
    for (const QRVIStmTechnologicalProcess_var& process : collected)
      features.push_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl())->GetFeature());
    collectedSeen.push_back(features);
    return CreateTechProcess(processes);
  }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const double at = QRVISpecAttrAccess_var(feature.Get())->GetDouble("TestBend_At");
    for (const double x : {at, at + 1}) {
      auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
      hole->SetAxis(QRVFoldedView, {x, 25, 0}, {0, 0, 1});
      processes.Append(QRVIStmTechnologicalProcess_var(hole.Get()));
    }
    processes.Append(QRVIStmTechnologicalProcess_var(QRVMake<QRVStmTechnologicalProcess>(feature).Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, TestBendFactory, "QRVTestBend");

class Requesting : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var first, second;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    part.Bend({.at = 70});
    ASSERT_EQ(part.Update(), "");
    first = part.Last();
    part.Bend({.at = 30});
    ASSERT_EQ(part.Update(), "");
    second = part.Last();
    ASSERT_NE(first, second);
  }
  QRVIStmTechnologicalRequest_var Request() const {
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    return QRVIStmTechnologicalRequest_var(body.Get());
  }
  // The x of the folded axis of each hole handed out, -1 for any other process.
  static std::vector<double> Marks(QRVStmTechnologicalIterator& iterator) {
    std::vector<double> marks;
    while (QRVIStmTechnologicalProcess* process = iterator.Next()) {
      auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process->GetImpl());
      QRVMathPoint point;
      QRVMathDirection direction;
      marks.push_back(hole && SUCCEEDED(hole->GetAxis("3D", point, direction)) ? point.GetX() : -1);
    }
    return marks;
  }
};

TEST_F(Requesting, GivesTheProcessesOfTheKindUpToTheLastFeatureInReverseOrderOfCreation) {
  const QRVIStmTechnologicalRequest_var request = Request();
  ASSERT_TRUE(request) << "a body answers the request";
  struct Case {
    const char* what;
    const QRVInterfaceId& kind;
    QRVISpecObject_var last;
    std::vector<double> marks;
  };
  const Case cases[] = {
      {"cuts up to the first bend", QRVIStmCutting::ClassId(), first, {71, 70}},
      {"every process up to the first bend", QRVIStmTechnologicalProcess::ClassId(), first, {-1, 71, 70}},
      {"cuts up to the body's end", QRVIStmCutting::ClassId(), nullptr, {71, 70, 31, 30}},
      {"bends: the cutting factories make none", QRVIStmBending::ClassId(), second, {}},
  };
  for (const Case& c : cases) {
    QRVStmTechnologicalIterator_var iterator;
    ASSERT_EQ(request->GetTechnologicalProcesses(c.kind, iterator, c.last), S_OK) << c.what;
    ASSERT_TRUE(iterator) << c.what;
    EXPECT_EQ(Marks(*iterator), c.marks) << c.what;
  }
  QRVStmTechnologicalIterator_var all;
  ASSERT_EQ(request->GetAllTechnologicalProcesses(all, first), S_OK);
  EXPECT_EQ(Marks(*all), (std::vector<double>{-1, 71, 70}));
}

// A later factory reads every process made before it, also those of another kind than the one asked,
// which the iterator does not hold.
TEST_F(Requesting, LaterFactoriesFindEveryProcessCollectedBeforeThemStillHeld) {
  collectedSeen.clear();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), iterator, second), S_OK);
  ASSERT_EQ(collectedSeen.size(), 2u);
  EXPECT_TRUE(collectedSeen[0].empty());
  EXPECT_EQ(collectedSeen[1], (std::vector<QRVISpecObject_var>{first, first, first}));
}

TEST_F(Requesting, EveryProcessHandedOutHasTheFlatViewActiveUnlessInPreview) {
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), iterator, first), S_OK);
  int seen = 0;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    EXPECT_TRUE(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl())->GetViewActivity(QRVFlatView));
    ++seen;
  }
  EXPECT_EQ(seen, 2);

  // In preview a factory that cannot make the kind is not asked, and the flat view is off.
  QRVZLPPreview::SetActivePreviewMode(true);
  QRVStmTechnologicalIterator_var bends, cuts;
  const HRESULT bending = Request()->GetTechnologicalProcesses(QRVIStmBending::ClassId(), bends, first);
  const HRESULT cutting = Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), cuts, first);
  QRVZLPPreview::SetActivePreviewMode(false);
  ASSERT_EQ(bending, S_OK);
  EXPECT_EQ(bends->Next(), nullptr);
  ASSERT_EQ(cutting, S_OK);
  seen = 0;
  while (QRVIStmTechnologicalProcess* process = cuts->Next()) {
    EXPECT_FALSE(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl())->GetViewActivity(QRVFlatView));
    ++seen;
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(Requesting, FailsWithoutIteratorWhenNoActiveFactoryFeatureStandsAtOrBeforeTheLastFeature) {
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), iterator, part.Wall()), E_FAIL)
      << "a last feature before every factory feature";
  EXPECT_FALSE(iterator);

  QRVIMechanicalProperties_var(first.Get())->InActivate();
  EXPECT_EQ(Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), iterator, first), E_FAIL)
      << "a deactivated factory feature makes nothing";
  EXPECT_FALSE(iterator);
  ASSERT_EQ(Request()->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), iterator, second), S_OK);
  EXPECT_EQ(Marks(*iterator), (std::vector<double>{31, 30}));
}

TEST(BareWall, HasNoProcessesToRequestButItsPlaneAndThickness) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  const QRVIStmTechnologicalRequest_var request(body.Get());
  ASSERT_TRUE(request);
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(request->GetAllTechnologicalProcesses(iterator, nullptr), E_FAIL);
  EXPECT_FALSE(iterator);

  QRVMathPlane plane;
  testing::internal::CaptureStdout();
  EXPECT_EQ(request->GetUnfoldedPlane(plane), S_OK);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("QRVSmTechnologicalDataTools - Unfolded Plane : "),
            std::string::npos);
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 0, 1e-9);
  EXPECT_NEAR(std::abs(plane.GetNormal().GetZ()), 1, 1e-9);

  // The parameter's value is in the storage unit of lengths, metres.
  QRVICkeParm_var thickness;
  ASSERT_EQ(request->GetThicknessParameter(thickness), S_OK);
  EXPECT_EQ(thickness->GetName(), "Thickness");
  EXPECT_NEAR(thickness->Value(), 0.002, 1e-12);
  part.WithThickness(1);
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(request->GetThicknessParameter(thickness), S_OK);
  EXPECT_NEAR(thickness->Value(), 0.001, 1e-12);

  // Without an active sheet feature there is no flat pattern to give a plane.
  QRVIMechanicalProperties_var(part.Wall().Get())->InActivate();
  const HRESULT none = request->GetUnfoldedPlane(plane);
  ASSERT_TRUE(FAILED(none));
  EXPECT_STREQ(QRVError::QRVGetLastError(none)->GetMsgKey(), "QRVZLPTechError_ERR_##Id");
}

}  // namespace
