// Generated parts laid flat in place and bent again: an unfold that lists every cylindrical bend of the
// part, with the wall's top face beside the origin as reference, gives the flat pattern's volume and size
// in the folded view, and a fold of the strips it made gives the part's own volume back, both views sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeneratedPart.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

QRVBody* FoldedResult(const QRVISpecObject_var& feature, const char* view = QRVFoldedView) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}

// A face feature on a face of the feature's folded result.
QRVISpecObject_var Select(QRVFace* face, const QRVISpecObject_var& feature) {
  const QRVIFeaturize_var featurize(
      QRVBRepDecode(face, QRVStorage(feature.Get(), QRVFoldedView, "result").Get()).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

// The top skin's faces of the bends: one per piece of each cylinder.
QRVListPtrQRVFace CylindricalBends(const QRVBody& body) {
  QRVListPtrQRVFace bends;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type != QRVSmTopFace || face->IsPlanar()) continue;
    if (QRVSmRevolFace(face, nullptr).IsCylindrical()) bends.Append(face);
  }
  return bends;
}

// The level top face whose box holds the point.
QRVFace* TopFaceAt(const QRVBody& body, const QRVMathPoint& point) {
  constexpr double near = 1e-6;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    const QRVMathBox box = face->GetBoundingBox();
    const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
    if (type == QRVSmTopFace && face->IsPlanar() && std::fabs(low.GetZ() - point.GetZ()) < near &&
        std::fabs(high.GetZ() - point.GetZ()) < near && low.GetX() < point.GetX() &&
        point.GetX() < high.GetX() && low.GetY() < point.GetY() && point.GetY() < high.GetY())
      return face;
  }
  return nullptr;
}

void ExpectSameSize(const QRVBody* body, const QRVBody* other) {
  ASSERT_TRUE(body && other);
  const QRVMathBox box = body->GetBoundingBox(), expected = other->GetBoundingBox();
  const QRVMathVector size = box.GetHigh() - box.GetLow(),
                      expectedSize = expected.GetHigh() - expected.GetLow();
  EXPECT_LT((size - expectedSize).Norm(), 1e-3)
      << size.GetX() << " x " << size.GetY() << " x " << size.GetZ() << " for " << expectedSize.GetX()
      << " x " << expectedSize.GetY() << " x " << expectedSize.GetZ();
}

// Every vertex of the body lies on a vertex of the other, within the resolution.
void ExpectOnVerticesOf(const QRVBody* body, const QRVBody* other) {
  int off = 0;
  for (QRVCell* vertex : body->GetAllCells(0)) {
    double nearest = 1e9;
    for (QRVCell* candidate : other->GetAllCells(0))
      nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(candidate->GetOwnPoint()));
    if (nearest > 1e-3) ++off;
  }
  EXPECT_EQ(off, 0) << "vertices off the other body's, of " << body->GetAllCells(0).Size();
}

// Needs at least the bends given; a part with fewer is skipped.
void Refold(std::uint64_t seed, int leastBends) {
  GeneratedPart generated(seed);
  const GeneratedOutcome outcome = generated.Build();
  ASSERT_TRUE(outcome.Built()) << outcome.cause;
  std::string steps;
  for (const std::string& step : outcome.steps) steps += "\n  " + step;
  SCOPED_TRACE("the part:" + steps);
  const SheetPart& part = generated.Sheet();
  const double t = part.Thickness();
  const QRVISpecObject_var last = part.Last();
  const QRVBody* folded = part.Folded();
  const QRVBody* flat = part.Flat();
  ASSERT_TRUE(folded && flat);
  const double foldedVolume = QRVBodyVolume(*folded), flatVolume = QRVBodyVolume(*flat);
  const QRVListPtrQRVFace bends = CylindricalBends(*folded);
  if (bends.Size() < leastBends) GTEST_SKIP() << bends.Size() << " bends";
  QRVFace* wallTop = TopFaceAt(*folded, {1, 1, t});
  ASSERT_TRUE(wallTop);

  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var unfold;
  ASSERT_EQ(factory->CreateUnfold(last, unfold), S_OK);
  const QRVISmFoldUnfold_var unfolding(unfold.Get());
  ASSERT_TRUE(unfolding);
  ASSERT_EQ(unfolding->SetReference(Select(wallTop, last)), S_OK);
  for (QRVFace* bend : bends) {
    QRVISpecObject_var angle;
    ASSERT_EQ(unfolding->AddFoldUnfoldFace(Select(bend, last), angle), S_OK);
  }
  const std::string unfoldError = part.Host().Update();
  ASSERT_EQ(unfoldError, "");
  const QRVBody* unfolded = FoldedResult(unfold);
  ASSERT_TRUE(unfolded);
  EXPECT_VOLUME(unfolded, flatVolume);
  ExpectSameSize(unfolded, flat);
  ExpectOnVerticesOf(unfolded, flat);
  EXPECT_VOLUME(FoldedResult(unfold, QRVFlatView), flatVolume);
  EXPECT_TRUE(CylindricalBends(*unfolded).IsEmpty()) << "every bend lies flat";
  ExpectSoundSheet(part, unfold);

  QRVISpecObject_var fold;
  ASSERT_EQ(factory->CreateFold(unfold, fold), S_OK);
  const QRVISmFoldUnfold_var folding(fold.Get());
  ASSERT_TRUE(folding);
  QRVFace* flatWallTop = TopFaceAt(*unfolded, {1, 1, t});
  ASSERT_TRUE(flatWallTop);
  ASSERT_EQ(folding->SetReference(Select(flatWallTop, unfold)), S_OK);
  ASSERT_EQ(folding->SelectAllFaces(), S_OK);
  int strips = 0;
  folding->GetNumberOfFoldUnfoldFaces(strips);
  EXPECT_EQ(strips, bends.Size()) << "the strips of the bends, found through the bend processes";
  const std::string foldError = part.Host().Update();
  ASSERT_EQ(foldError, "");
  const QRVBody* refolded = FoldedResult(fold);
  ASSERT_TRUE(refolded);
  EXPECT_VOLUME(refolded, foldedVolume);
  ExpectSameSize(refolded, folded);
  ExpectOnVerticesOf(refolded, folded);
  EXPECT_VOLUME(FoldedResult(fold, QRVFlatView), flatVolume);
  EXPECT_EQ(CylindricalBends(*refolded).Size(), bends.Size());
  ExpectSoundSheet(part, fold);
}

class GeneratedRefold : public testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratedRefold, AnUnfoldOfEveryBendGivesTheFlatPatternAndAFoldGivesThePartBack) {
  Refold(GetParam(), 2);
}

// Between them: bends of flanges, hems and tear drops on the wall, flanges on flanges and on the legs of
// flat bends, flat bends of one line and of several in a chain, and openings across bends and zones.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRefold,
                         testing::Values(7, 10, 12, 20, 62, 136, 175, 176, 255, 350, 414, 557, 905, 1129,
                                         1180, 1335, 1438, 5043),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace

// The seed in QRV_GENERATOR_SEED, as FreshSeed.Builds takes it.
TEST(FreshSeedRefold, UnfoldsAndFoldsBack) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  Refold(std::strtoull(seed, nullptr, 10), 1);
}
