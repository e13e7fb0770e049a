// The variants through the update of the bracket (R = 4, K = 0.4 freed from its standard): an unfold
// with the defaults lays the flange flat, a request that changes nothing fails with its key, the internal
// unfold leaves such a face out and gives the bracket back, and a fold refuses a bend face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "VariantsFixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double FoldedVolume = 13785.398163;
constexpr double FlatVolume = 13753.982237;

double FoldedVolumeOf(const QRVISpecObject_var& feature) {
  const QRVBody* body = QRVStoredBody(QRVStorage(feature.Get(), QRVFoldedView, "result").Get());
  return body ? QRVBodyVolume(*body) : 0;
}

class VariantUpdates : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;
  QRVFace* inner = nullptr;
  QRVFace* wallTop = nullptr;

  void SetUp() override {
    part.WithRadius(4).WithOwnKFactor(0.4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
    wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(inner && wallTop);
  }
  QRVISpecObject_var Select(QRVFace* face) const {
    const QRVIFeaturize_var featurize(
        QRVBRepDecode(face, QRVStorage(flange.Get(), QRVFoldedView, "result").Get()).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }
  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }
  // The feature with the wall's top as reference and the inner bend face at the angle type and parameter.
  void List(const QRVISpecObject_var& feature, QRVISmFoldUnfold::AngleType angleType, double parameter) {
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    ASSERT_TRUE(foldUnfold);
    ASSERT_EQ(foldUnfold->SetReference(Select(wallTop)), S_OK);
    QRVISpecObject_var angle;
    ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
    ASSERT_EQ(foldUnfold->ChangeAngleType(1, angleType), S_OK);
    if (const QRVIParmAsStored_var stored(angle.Get()); stored) stored->ValuateStored(parameter);
  }
};

TEST_F(VariantUpdates, AnUnfoldWithTheDefaultsLaysTheFlangeFlatInPlace) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
  List(unfold, QRVISmFoldUnfold::MeasuredAngle, 0);
  const std::string error = part.Host().Update();
  const QRVBody* folded = QRVStoredBody(QRVStorage(unfold.Get(), QRVFoldedView, "result").Get());
  ASSERT_TRUE(folded) << error;
  EXPECT_NEAR(QRVBodyVolume(*folded), FlatVolume, 1e-3);
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_LT(box.GetHigh().DistanceTo({100 + (4 + 0.4 * 2) * Pi / 2 + 30, 50, 2}), 1e-6);
}

// An unfold to the bend's own angle given outright would change nothing: 0718, the flange's result stays,
// and the corrected unfold updates.
TEST_F(VariantUpdates, AnUnfoldToTheBendsOwnAngleFailsWith0718UntilCorrected) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
  List(unfold, QRVISmFoldUnfold::ParameterAngle, 90);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInputError_ERR_0718"), std::string::npos) << error;
  EXPECT_NEAR(FoldedVolumeOf(flange), FoldedVolume, 1e-3) << "the flange's result stays";

  ASSERT_EQ(QRVISmFoldUnfold_var(unfold.Get())->ChangeAngleType(1, QRVISmFoldUnfold::MeasuredAngle), S_OK);
  unfold->SetUpToDate(0);
  const std::string corrected = part.Host().Update();
  EXPECT_NEAR(FoldedVolumeOf(unfold), FlatVolume, 1e-3) << corrected;
}

// Nought added to the bend's angle: 0719.
TEST_F(VariantUpdates, AnUnfoldAddingNoughtFailsWithItsKey) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
  List(unfold, QRVISmFoldUnfold::MeasuredPlusParameterAngle, 0);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInputError_ERR_0719"), std::string::npos) << error;
}

// The internal unfold asked for the bend's own angle leaves the face out without error: the bracket.
TEST_F(VariantUpdates, AnInternalUnfoldToTheBendsOwnAngleLeavesTheFaceOut) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateInternalUnfold(flange, "QRVSmNewCatalogueStartUps.feat", "QRVSmInternalUnfold",
                                            unfold),
            S_OK);
  List(unfold, QRVISmFoldUnfold::ParameterAngle, 90);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.find("QRVBendoraInputError"), std::string::npos) << error;
  EXPECT_NEAR(FoldedVolumeOf(unfold), FoldedVolume, 1e-3) << error;
}

TEST_F(VariantUpdates, AFoldGivenTheFlangesCylinderFailsWith0705) {
  QRVISpecObject_var fold;
  ASSERT_EQ(Factory()->CreateFold(flange, fold), S_OK);
  List(fold, QRVISmFoldUnfold::MeasuredAngle, 0);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInputError_ERR_0705"), std::string::npos) << error;
  EXPECT_NEAR(FoldedVolumeOf(flange), FoldedVolume, 1e-3);
}

// Once the flange is unfolded, the fold takes as a replacement the strip that was the bend, and refuses
// the wall, which was flat before the unfold too.
TEST_F(VariantUpdates, AFoldTakesAsReplacementOnlyAFaceThatWasABend) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
  List(unfold, QRVISmFoldUnfold::MeasuredAngle, 0);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var unfolded = QRVStorage(unfold.Get(), QRVFoldedView, "result");
  struct Case {
    QRVMathPoint at;
    unsigned char valid;
  };
  // The strip's top and bottom, then the wall's top and the leg's bottom, now flat beyond the strip.
  const Case cases[] = {
      {{103.769911, 25, 2}, 1}, {{103.769911, 25, 0}, 1}, {{50, 25, 2}, 0}, {{120, 25, 0}, 0}};
  std::vector<QRVIBRepAccess_var> accesses;
  for (const Case& c : cases) {
    QRVFace* face = part.FaceAt(QRVFoldedView, c.at);
    ASSERT_TRUE(face);
    accesses.push_back(QRVBRepDecode(face, unfolded.Get()));
    ASSERT_TRUE(accesses.back());
  }
  QRVISpecObject_var fold;
  ASSERT_EQ(Factory()->CreateFold(unfold, fold), S_OK);
  const QRVISmFoldUnfold_var foldUnfold(fold.Get());
  auto* impl = dynamic_cast<QRVSmFoldUnfoldImpl*>(foldUnfold.Get());
  ASSERT_TRUE(impl);
  for (std::size_t i = 0; i < accesses.size(); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].at.GetX() << " " << cases[i].at.GetZ());
    EXPECT_EQ(impl->IsValidFoldUnfoldBRep(QRVISpecObject_var(), accesses[i].Get()), cases[i].valid);
    QRVError::QRVCleanLastError();
  }
}

}  // namespace
