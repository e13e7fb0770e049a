// Threads on the bore of a hole through a plate 100 x 50 x 2, made through the feature factory as a host
// command makes them and built by the update engine in both views.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QRVFace.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVIPrtThread.h"
#include "QRVISketch.h"
#include "QRVISmDrillingData.h"
#include "QRVISmThread.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmThreadFactory.h"
#include "QRVSmThreadTools.h"
#include "QRVSurface.h"
#include "QRVTestHole3D.h"
#include "QRVTestPart.h"
#include "StockParts.h"

namespace {

// A hole through a sheet, and threads on its bore.
class Threaded : public testing::Test {
 protected:
  explicit Threaded(SheetPart made) : part(std::move(made)) {}

  SheetPart part;
  QRVISpecObject_var hole;

  // A face of the hole's result nearest the point, or of the last sheet feature's before it is made.
  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    return NearestFace(hole ? hole.Get() : part.Last().Get(), view, at);
  }
  // A hole on the face at the support point, centred on the point of the sketch plane (origin, h, v).
  QRVISpecObject_var AddHole(const QRVMathPoint2D& centre, double diameter,
                             const QRVMathPoint& support = {50, 40, 0},
                             const QRVMathPoint& origin = {0, 0, 0}, const QRVMathVector& h = {1, 0, 0},
                             const QRVMathVector& v = {0, 1, 0}) {
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(centre);
    sketch->CloseEdition();
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    const QRVISpecObject_var face = Select(QRVFoldedView, support);
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var made(feature.Get());
    if (!made) return nullptr;
    EXPECT_EQ(made->AddPoints(points), S_OK);
    EXPECT_EQ(made->SetSupport(face), S_OK);
    EXPECT_EQ(made->SetDiameter(diameter), S_OK);
    return feature;
  }
  // A thread on the face at the point, from the face at the limit point (by default the plate's bottom).
  QRVISpecObject_var AddThread(const QRVMathPoint& lateral, double diameter, double depth, int type,
                               const char* view = QRVFoldedView, const QRVMathPoint& limit = {50, 40, 0}) {
    const QRVISpecObject_var side = Select(view, lateral);
    const QRVISpecObject_var bottom = Select(view, limit);
    const QRVISpecObject_var thread = QRVIZLP_Factory_var(part.Host().Container())->CreateThread();
    if (!thread) return thread;
    const QRVIThread_var input(thread.Get());
    input->SetLateralFace(side.Get());
    input->SetLimitFace(bottom.Get());
    Set(input->GetDiameterParm(), diameter);
    Set(input->GetDepthParm(), depth);
    QRVIPrtThread_var(thread.Get())->SetThreadType(type);
    return thread;
  }
  static void Set(const QRVICkeParm_var& parameter, double millimetres) {
    QRVIParmAsStored_var(parameter.Get())->ValuateStored(millimetres);
  }
};

// The plate 100 x 50 x 2 with a hole of diameter 8 at (30, 25).
class Thread : public Threaded {
 protected:
  Thread() : Threaded(Plate({100, 50, 2})) {}
  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    hole = AddHole({30, 25}, 8);
    ASSERT_TRUE(hole);
    ASSERT_EQ(part.Update(), "");
  }
};

// The faces of the body that lie on a cylinder.
QRVListPtrQRVCell Cylinders(QRVBody* body) {
  QRVListPtrQRVCell found;
  if (!body) return found;
  for (QRVCell* cell : body->GetAllCells(2))
    if (QRVHandle<QRVCylinder>(static_cast<QRVFace*>(cell)->GetSurface())) found.Append(cell);
  return found;
}

// The warnings the part holds for the feature.
std::vector<std::string> WarningsOf(const SheetPart& part, const QRVISpecObject_var& feature) {
  std::vector<std::string> texts;
  const QRVIMfSynchroFailureReport_var reports(part.Host().Container());
  for (int i = 1; reports && i <= reports->GetFailureCount(); ++i)
    if (reports->GetFailureFeature(i).Get() == feature.Get())
      texts.emplace_back(reports->GetFailureText(i).c_str());
  return texts;
}

const double holed = 10000 - 16 * pi * 2;

// The thread cuts nothing: each view's result is the holed plate, whose bore is the thread's own copy.
TEST_F(Thread, OwnsTheBoreFacesInBothViewsAndKeepsTheVolume) {
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), holed);
  EXPECT_VOLUME(part.Flat(), holed);
  EXPECT_TRUE(WarningsOf(part, thread).empty());
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    QRVBody* before = QRVStoredBody(QRVStorage(hole.Get(), view, "result"));
    ASSERT_TRUE(result && before);
    EXPECT_VOLUME(result, holed);
    const QRVListPtrQRVCell bore = Cylinders(result);
    ASSERT_EQ(bore.Size(), 2);
    for (QRVCell* face : bore) {
      EXPECT_FALSE(before->Contains(face));
      EXPECT_NEAR(QRVHandle<QRVCylinder>(static_cast<QRVFace*>(face)->GetSurface())->GetRadius(), 4, 1e-9);
    }
  }
}

class ThreadViews : public Thread, public testing::WithParamInterface<const char*> {};

// Made in either view, the thread is drilled on the hole's axis, from the plate's bottom face into the
// material, in both views, and owns the bore in both.
TEST_P(ThreadViews, IsDrilledOnTheHolesAxisInBothViews) {
  const char* made = GetParam();
  part.Host().Views()->SetCurrentView(made);
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0, made);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const QRVISmDrillingData_var drilling(thread.Get());
  ASSERT_TRUE(drilling);
  QRVUnicodeString view;
  ASSERT_EQ(drilling->GetViewCreation(view), S_OK);
  EXPECT_EQ(std::string(view.c_str()), made);
  QRVMathPoint point, dualPoint;
  QRVMathDirection direction, dualDirection;
  ASSERT_EQ(drilling->GetPositionInCreationView(point, direction), S_OK);
  ASSERT_EQ(drilling->GetPositionInDualView(dualPoint, dualDirection), S_OK);
  for (const auto& [p, d] : {std::pair{point, direction}, std::pair{dualPoint, dualDirection}}) {
    EXPECT_LT((p - QRVMathPoint(30, 25, 0)).Norm(), 1e-6);
    EXPECT_LT((d - QRVMathVector(0, 0, 1)).Norm(), 1e-9);
  }
  // The thread's own interface tells the same.
  const QRVISmThread_var own(thread.Get());
  ASSERT_TRUE(own);
  QRVUnicodeString ownView;
  QRVMathPoint ownPoint;
  QRVMathDirection ownDirection;
  ASSERT_EQ(own->GetViewCreation(ownView), S_OK);
  EXPECT_EQ(std::string(ownView.c_str()), made);
  ASSERT_EQ(own->GetPositionInDualView(ownPoint, ownDirection), S_OK);
  EXPECT_LT((ownPoint - dualPoint).Norm(), 1e-9);
  for (const char* shown : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(shown);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), shown, "result"));
    QRVBody* before = QRVStoredBody(QRVStorage(hole.Get(), shown, "result"));
    EXPECT_VOLUME(result, holed);
    const QRVListPtrQRVCell bore = Cylinders(result);
    EXPECT_EQ(bore.Size(), 2);
    for (QRVCell* face : bore) EXPECT_FALSE(before->Contains(face));
  }
}

INSTANTIATE_TEST_SUITE_P(Views, ThreadViews, testing::Values(QRVFoldedView, QRVFlatView));

// What the technological thread process reads: the axis along the thread direction, and the thread's own
// bore faces in each view's result.
TEST_F(Thread, ToolsGiveItsAxisAndItsOwnFacesInBothViews) {
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  QRVMathPoint point;
  QRVMathDirection direction;
  int orientation = 0;
  ASSERT_EQ(QRVSmThreadTools::GetThreadDirection(thread, point, direction, orientation), S_OK);
  EXPECT_EQ(orientation, 1);
  EXPECT_LT((point - QRVMathPoint(30, 25, 0)).Norm(), 1e-6);
  EXPECT_LT((direction - QRVMathVector(0, 0, 1)).Norm(), 1e-9);
  QRVMathPoint dualPoint;
  QRVMathDirection dualDirection;
  ASSERT_EQ(QRVSmThreadTools::ComputeAxisInDualView(thread, point, direction, orientation, dualPoint,
                                                    dualDirection),
            S_OK);
  EXPECT_LT((dualPoint - QRVMathPoint(30, 25, 0)).Norm(), 1e-6);
  EXPECT_LT((dualDirection - QRVMathVector(0, 0, 1)).Norm(), 1e-9);

  QRVListPtrQRVCell folded, flat;
  ASSERT_EQ(QRVSmThreadTools::GetThreadFaces(thread, folded), S_OK);
  ASSERT_EQ(QRVSmThreadTools::GetThreadFacesInDualView(thread, flat), S_OK);
  for (const auto& [faces, view] : {std::pair{folded, QRVFoldedView}, std::pair{flat, QRVFlatView}}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    EXPECT_EQ(faces.Size(), 2);
    for (QRVCell* face : faces) {
      EXPECT_TRUE(result->Contains(face));
      EXPECT_TRUE(Cylinders(result).Contains(face));
    }
  }
}

// Without a thread, or on a feature that is none, the tools answer E_FAIL and never throw.
TEST_F(Thread, ToolsFailOnWhatIsNoThread) {
  QRVMathPoint point;
  QRVMathDirection direction;
  int orientation = 0;
  QRVListPtrQRVCell faces;
  for (const QRVISpecObject_var& feature : {QRVISpecObject_var(), hole}) {
    EXPECT_EQ(QRVSmThreadTools::GetThreadDirection(feature, point, direction, orientation), E_FAIL);
    EXPECT_EQ(QRVSmThreadTools::GetThreadFaces(feature, faces), E_FAIL);
    EXPECT_EQ(QRVSmThreadTools::GetThreadFacesInDualView(feature, faces), E_FAIL);
    EXPECT_TRUE(faces.IsEmpty());
  }
}

// Deeper than its support, the thread still builds, with the part-design warning on one line.
TEST_F(Thread, DeeperThanItsSupportBuildsWithAWarning) {
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 3, 0);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), holed);
  std::string expected = QRVMsgCatalog::BuildMessage("QRVPrtErrorMsg", "PrtThreadInp4").c_str();
  ASSERT_NE(expected.find('\n'), std::string::npos);
  for (char& c : expected)
    if (c == '\n') c = ' ';
  const std::vector<std::string> warnings = WarningsOf(part, thread);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), expected);
}

// The thread follows its bore: widened to 10, the bore no longer fits a thread of 8 on it, and a thread of
// 10 does.
TEST_F(Thread, FollowsItsBoreWhenTheHoleIsEdited) {
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(QRVIZLPHole_var(hole.Get())->SetDiameter(10), S_OK);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmThreadInpError_ERR_008"), std::string::npos) << error;
  Set(QRVIThread_var(thread.Get())->GetDiameterParm(), 10);
  ASSERT_EQ(part.Update(), "");
  const double widened = 10000 - 25 * pi * 2;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    EXPECT_VOLUME(result, widened);
    const QRVListPtrQRVCell bore = Cylinders(result);
    ASSERT_EQ(bore.Size(), 2);
    for (QRVCell* face : bore)
      EXPECT_NEAR(QRVHandle<QRVCylinder>(static_cast<QRVFace*>(face)->GetSurface())->GetRadius(), 5, 1e-9);
  }
}

// A thread needs both its faces; each missing one is named.
TEST_F(Thread, NamesTheFaceItLacks) {
  for (const bool lateral : {false, true}) {
    SCOPED_TRACE(lateral ? "no limit face" : "no lateral face");
    const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
    ASSERT_TRUE(thread);
    const QRVIThread_var input(thread.Get());
    if (lateral)
      input->SetLimitFace(nullptr);
    else
      input->SetLateralFace(nullptr);
    const std::string error = part.Host().Update();
    EXPECT_NE(error.find(lateral ? "QRVSmThreadInpError_ERR_001" : "QRVSmThreadInpError_ERR_002"),
              std::string::npos)
        << error;
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), QRVFoldedView, "result")), holed);
    QRVIPrtProceduralView_var(thread.Get())->Extract();
  }
}

// A lateral face that is no face selected on a result of the thread's body or of its ancestors, here the
// hole feature itself, is refused; the earlier results stay, and the bore selected instead builds.
TEST_F(Thread, RefusesALateralFaceThatIsNoFaceOfItsBody) {
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
  ASSERT_TRUE(thread);
  QRVIThread_var(thread.Get())->SetLateralFace(hole.Get());
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmThreadInpError_ERR_003"), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), QRVFoldedView, "result")), holed);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), QRVFlatView, "result")), holed);
  QRVIThread_var(thread.Get())->SetLateralFace(Select(QRVFoldedView, {34, 25, 1}).Get());
  EXPECT_EQ(part.Update(), "");
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(thread.Get(), QRVFlatView, "result")), holed);
}

struct Case {
  const char* name;
  QRVMathPoint lateral;
  double diameter;
  int type;
  const char* key;  // empty when the thread builds
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
class ThreadInputs : public Thread, public testing::WithParamInterface<Case> {};

// A failed thread leaves the earlier results as they were, and a corrected input builds.
TEST_P(ThreadInputs, AreCheckedAgainstTheSupport) {
  const Case& c = GetParam();
  const QRVISpecObject_var thread = AddThread(c.lateral, c.diameter, 2, c.type);
  ASSERT_TRUE(thread);
  const std::string error = part.Host().Update();
  if (!*c.key) {
    EXPECT_EQ(error, "");
    EXPECT_VOLUME(part.Folded(), holed);
    EXPECT_VOLUME(part.Flat(), holed);
    return;
  }
  EXPECT_NE(error.find(c.key), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), QRVFoldedView, "result")), holed);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(hole.Get(), QRVFlatView, "result")), holed);
  // Corrected: the bore and the support's diameter.
  QRVIThread_var(thread.Get())->SetLateralFace(Select(QRVFoldedView, {34, 25, 1}).Get());
  QRVIPrtThread_var(thread.Get())->SetThreadType(0);
  Set(QRVIThread_var(thread.Get())->GetDiameterParm(), 8);
  EXPECT_EQ(part.Update(), "");
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(thread.Get(), QRVFoldedView, "result")), holed);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(thread.Get(), QRVFlatView, "result")), holed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadInputs,
    testing::Values(Case{"TappedAtTheSupportDiameter", {34, 25, 1}, 8, 1, "QRVSmThreadInpError_ERR_009"},
                    Case{"TappedLarger", {34, 25, 1}, 9, 1, ""},
                    Case{"TappedLargerByTwiceTheTolerance", {34, 25, 1}, 8.002, 1, ""},
                    Case{"OnTheSupportDiameterWithinTheTolerance", {34, 25, 1}, 8.0005, 0, ""},
                    Case{"OnTheSupportDiameterOffByMore", {34, 25, 1}, 8.5, 0, "QRVSmThreadInpError_ERR_008"},
                    Case{"OnAPlanarFace", {50, 40, 2}, 8, 0, "QRVSmThreadInpError_ERR_006"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

// The bracket, with a hole of diameter 8 drilled in the folded view through its leg at height 21 (15 above
// the bend), whose flat axis lies at x = 100 + 7.541440 + 15.
class ThreadOnTheLeg : public Threaded {
 protected:
  ThreadOnTheLeg() : Threaded(MakeBracket()) {}
  void SetUp() override {
    hole = AddHole({25, 21}, 8, {106, 40, 21}, {106, 0, 0}, {0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hole);
    ASSERT_EQ(part.Update(), "");
  }
};

// The thread's axis in the flat view is mapped from the folded leg onto the flat one.
TEST_F(ThreadOnTheLeg, IsDrilledWhereItsHoleLiesInEachView) {
  const QRVISpecObject_var thread = AddThread({106 - 1, 29, 21}, 8, 2, 0, QRVFoldedView, {106, 40, 21});
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const QRVISmDrillingData_var drilling(thread.Get());
  QRVMathPoint point, dualPoint;
  QRVMathDirection direction, dualDirection;
  ASSERT_EQ(drilling->GetPositionInCreationView(point, direction), S_OK);
  ASSERT_EQ(drilling->GetPositionInDualView(dualPoint, dualDirection), S_OK);
  EXPECT_LT((point - QRVMathPoint(106, 25, 21)).Norm(), 1e-6);
  EXPECT_LT((direction - QRVMathVector(-1, 0, 0)).Norm(), 1e-9);
  EXPECT_NEAR(dualPoint.GetX(), 122.541440, 1e-5);
  EXPECT_NEAR(dualPoint.GetY(), 25, 1e-6);
  EXPECT_NEAR(std::abs(dualDirection.GetZ()), 1, 1e-9);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    QRVBody* before = QRVStoredBody(QRVStorage(hole.Get(), view, "result"));
    int made = 0;
    for (QRVCell* face : result->GetAllCells(2))
      if (!before->Contains(face)) {
        ++made;
        EXPECT_TRUE(Cylinders(result).Contains(face));
      }
    EXPECT_EQ(made, 2);
  }
}

// The factory makes nothing outside a part.
TEST(ThreadFactory, MakesNoThreadWithoutContainer) {
  QRVSmThreadFactory factory;
  QRVISpecObject_var feature;
  EXPECT_FALSE(factory.InstantiateThread(feature, QRVIContainer_var()));
  EXPECT_FALSE(feature);
}

namespace {

// The plate with a simple 3D hole of diameter 8, up to last, drilled from the bottom face at (30, 25).
class ThreadOn3DHole : public Threaded {
 protected:
  ThreadOn3DHole() : Threaded(Plate({100, 50, 2})) {}
  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var face = Select(QRVFoldedView, {30, 25, 0});
    hole = QRVIZLP_Factory_var(part.Host().Container())
               ->CreateHole3D(QRVMathPoint(30, 25, 0), face, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hole);
    QRVINewHole_var(hole.Get())->GetDiameterParm()->Valuate(8.0 / 1000);
    ASSERT_EQ(part.Update(), "");
  }
};

// On the bore of a part-design hole the thread keeps the volume, owns the bore and lies on the hole's axis
// in both views; tapped, it must be wider than the bore.
TEST_F(ThreadOn3DHole, KeepsTheHoledVolumeAndOwnsTheBore) {
  EXPECT_VOLUME(part.Folded(), holed);
  const QRVISpecObject_var thread = AddThread({34, 25, 1}, 8, 2, 0);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  QRVMathPoint point, dualPoint;
  QRVMathDirection direction, dualDirection;
  const QRVISmDrillingData_var drilling(thread.Get());
  ASSERT_EQ(drilling->GetPositionInCreationView(point, direction), S_OK);
  ASSERT_EQ(drilling->GetPositionInDualView(dualPoint, dualDirection), S_OK);
  for (const auto& [p, d] : {std::pair{point, direction}, std::pair{dualPoint, dualDirection}}) {
    EXPECT_LT((p - QRVMathPoint(30, 25, 0)).Norm(), 1e-6);
    EXPECT_LT((d - QRVMathVector(0, 0, 1)).Norm(), 1e-9);
  }
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    QRVBody* before = QRVStoredBody(QRVStorage(hole.Get(), view, "result"));
    EXPECT_VOLUME(result, holed);
    const QRVListPtrQRVCell bore = Cylinders(result);
    EXPECT_EQ(bore.Size(), 2);
    for (QRVCell* face : bore) EXPECT_FALSE(before->Contains(face));
  }
  // Type 1 at the bore's diameter is refused, larger builds.
  QRVIPrtThread_var(thread.Get())->SetThreadType(1);
  EXPECT_NE(part.Host().Update().find("QRVSmThreadInpError_ERR_009"), std::string::npos);
  Set(QRVIThread_var(thread.Get())->GetDiameterParm(), 9);
  EXPECT_EQ(part.Update(), "");
}

// A thread goes on a cone too: on the countersink (90 degrees, to 10 on 8) of a 3D hole, whatever its
// diameter when its type checks none, it owns both halves of the cone in both views.
TEST_F(ThreadOn3DHole, GoesOnTheConeOfACountersink) {
  QRVINewHole_var(hole.Get())->SetHoleType(QRVPrtHoleCountersunk);
  const QRVICounterSunkHole_var sink(hole.Get());
  sink->SetSinkMode(0);
  sink->GetSinkAngleParm()->Valuate(pi / 2);
  sink->GetSinkDiameterParm()->Valuate(0.010);
  hole->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  const double sunk = 10000 - 109 * pi / 3;
  EXPECT_VOLUME(part.Folded(), sunk);
  const QRVISpecObject_var thread = AddThread({34.5, 25, 0.5}, 10, 1, 2);
  ASSERT_TRUE(thread);
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVBody* result = QRVStoredBody(QRVStorage(thread.Get(), view, "result"));
    QRVBody* before = QRVStoredBody(QRVStorage(hole.Get(), view, "result"));
    EXPECT_VOLUME(result, sunk);
    int made = 0;
    for (QRVCell* face : result->GetAllCells(2))
      if (!before->Contains(face)) {
        ++made;
        EXPECT_TRUE(QRVHandle<QRVCone>(static_cast<QRVFace*>(face)->GetSurface()));
      }
    EXPECT_EQ(made, 2);
  }
}

}  // namespace
