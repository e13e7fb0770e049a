// What a rounded corner that cannot be built says: one update error naming the corner and the view it is
// defined in, the reason on the next line, and its edges as sick features; in build diagnosis mode the
// corners that can be built are, and the diagnosis lists the edges that failed.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVISpecObject.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmCornerChamferDiagnosisData.h"

namespace {

constexpr double T = 2;

// The update error stored on the feature after a failed update, or null.
QRVMfErrUpdate_var UpdateErrorOf(const QRVISmCorner_var& corner) {
  const QRVIUpdateError_var slot(corner.Get());
  return slot ? slot->GetUpdateError() : nullptr;
}

void ExpectEdgesSick(const QRVMfErrUpdate_var& error, const QRVISmCorner_var& corner) {
  ASSERT_TRUE(error);
  QRVListValQRVISpecObject_var edges;
  ASSERT_EQ(corner->GetEdges(edges), S_OK);
  // Beside the edges, the update names the node whose build failed.
  EXPECT_EQ(error->GetSickFeatures().Size(), edges.Size() + 1);
  for (const QRVISpecObject_var& edge : edges) EXPECT_GT(error->SearchSickFeature(edge.Get()), 0);
}

std::string Expected(const char* buildKey, const char* causeKey) {
  return MessageOf(buildKey) + "\n" + MessageOf(causeKey);
}

struct BadRadius {
  const char* name;
  const char* view;
  const char* key;
};

class TooLargeRadius : public testing::TestWithParam<BadRadius> {};

// No arc of radius 200 fits the plate's corner; once the radius is put right the part updates again.
TEST_P(TooLargeRadius, FailsWithTheViewsKeyAndUpdatesOnceCorrected) {
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmCorner_var corner = AddCorner(part, {{100, 0, 1}}, 200, GetParam().view);
  ASSERT_TRUE(corner);

  EXPECT_EQ(part.Host().Update(), Expected(GetParam().key, "QRVBendoraInputError_ERR_0300"));
  ExpectEdgesSick(UpdateErrorOf(corner), corner);

  ASSERT_EQ(corner->SetRadius(10), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 12000 - CornerArea(10) * T);
}

INSTANTIATE_TEST_SUITE_P(Views, TooLargeRadius,
                         testing::Values(BadRadius{"Folded", QRVFoldedView,
                                                   "QRVBendoraInternalError_ERR_0651"},
                                         BadRadius{"Flat", QRVFlatView, "QRVBendoraInternalError_ERR_0652"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The L plate with R 60 at (0, 0) and (100, 0): the second corner's side is only 50 long.
class TwoCornersOneTooShort : public testing::Test {
 protected:
  void SetUp() override {
    wasOn = IsDiagnosisModeOn();
    ASSERT_EQ(part.Update(), "");
    corner = AddCorner(part, {{0, 0, 1}, {100, 0, 1}}, 60);
    ASSERT_TRUE(corner);
  }
  void TearDown() override { SetDiagnosisModeOn(wasOn); }

  QRVSmCornerChamferDiagnosisData* Diagnosis() const {
    QRVGmoBuildDiagnosisData* data = nullptr;
    if (const QRVIJWDBuildDiagnosis_var diagnosis(corner.Get()); diagnosis) diagnosis->GetDiagnosisData(data);
    return dynamic_cast<QRVSmCornerChamferDiagnosisData*>(data);
  }

  bool wasOn = false;
  SheetPart part = LPlate();
  QRVISmCorner_var corner;
};

TEST_F(TwoCornersOneTooShort, FailsWithoutDiagnosis) {
  SetDiagnosisModeOn(false);
  EXPECT_EQ(part.Host().Update(),
            Expected("QRVBendoraInternalError_ERR_0651", "QRVBendoraInputError_ERR_0300"));
  ExpectEdgesSick(UpdateErrorOf(corner), corner);
}

// The corner that fits is built; the one that does not is listed as faulty among the two asked.
TEST_F(TwoCornersOneTooShort, KeepsTheCornerThatFitsInDiagnosisMode) {
  SetDiagnosisModeOn(true);
  ASSERT_EQ(part.Host().Update(), "");
  EXPECT_FALSE(UpdateErrorOf(corner));
  EXPECT_VOLUME(part.Folded(), 15000 - CornerArea(60) * T);

  QRVSmCornerChamferDiagnosisData* data = Diagnosis();
  ASSERT_TRUE(data);
  QRVListPtrQRVEdge faulty, asked;
  data->GetFaultyEdgeList(faulty);
  data->GetAllEdges(asked);
  EXPECT_EQ(asked.Size(), 2);
  ASSERT_EQ(faulty.Size(), 1);
  const QRVMathPoint middle = faulty[1]->GetPointAt(QRVEdge::Start);
  EXPECT_NEAR(middle.GetX(), 100, 1e-6);
  EXPECT_NEAR(middle.GetY(), 0, 1e-6);
}

// The flat view, which carries the corners over, has no result for a corner left with faulty edges: a
// later feature built there does not take the view's older sheet but says that its input has no body.
TEST_F(TwoCornersOneTooShort, LeavesTheFlatViewWithoutResultForLaterFeaturesToSee) {
  SetDiagnosisModeOn(true);
  ASSERT_EQ(part.Host().Update(), "");
  EXPECT_FALSE(part.Flat());

  ASSERT_TRUE(AddCorner(part, {{0, 100, 1}}, 10));
  const std::string error = part.Host().Update();
  EXPECT_TRUE(error.starts_with(MessageOf("QRVBendoraInternalError_ERR_0652") + "\n")) << error;
  // The input without a body is named as the user knows it: the corner that left the view empty.
  const std::string noBody = MessageOf("QRVBendoraInputError_ERR_0005");
  const std::string name = QRVIAlias_var(corner.Get())->GetAlias().ConvertToChar();
  ASSERT_FALSE(name.empty());
  const std::string expectedReason =
      noBody.substr(0, noBody.find("/p1")) + name + noBody.substr(noBody.find("/p1") + 3);
  EXPECT_NE(error.find(expectedReason), std::string::npos) << error;
  EXPECT_EQ(error.find("Storage"), std::string::npos) << error;
  EXPECT_FALSE(part.Flat());
  EXPECT_VOLUME(part.Folded(), 15000 - CornerArea(60) * T - CornerArea(10) * T);
}

// The faulty edges of an earlier update excuse nothing: a corner that then loses its edges fails as a
// corner without edges does.
TEST_F(TwoCornersOneTooShort, FailsOnceItsEdgesAreGoneAfterADiagnosis) {
  SetDiagnosisModeOn(true);
  ASSERT_EQ(part.Host().Update(), "");
  QRVListValQRVISpecObject_var edges;
  ASSERT_EQ(corner->GetEdges(edges), S_OK);
  for (const QRVISpecObject_var& edge : edges) ASSERT_EQ(corner->RemoveEdge(edge), S_OK);
  const std::string error = part.Host().Update();
  EXPECT_TRUE(error.starts_with(MessageOf("QRVBendoraInternalError_ERR_0651") + "\n")) << error;
}

// A corner stored before diagnosis existed fails as without it.
TEST_F(TwoCornersOneTooShort, FailsAtAnOlderLevelEvenInDiagnosisMode) {
  SetDiagnosisModeOn(true);
  StoreAtLevel(QRVISpecObject_var(corner.Get()), 62);
  EXPECT_EQ(part.Host().Update(),
            Expected("QRVBendoraInternalError_ERR_0651", "QRVBendoraInputError_ERR_0300"));
  ExpectEdgesSick(UpdateErrorOf(corner), corner);
}

}  // namespace
