/*
 * Registers two test start-up types with their implementations, then builds the bracket the tests
 * share. SetUp must have stored the flange and its faces before FlangeResult and Select can serve,
 * since both read the flange's stored result. NewFoldUnfold makes the feature under test, and Impl
 * reaches the C++ object behind it.
 */
#include "FoldUnfoldFixture.h"

#include "QRVDictionary.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

const QRVStartUpDeclaration declaration({.type = TestFoldUnfoldType,
                                         .parent = "QRVSm_FoldUnfold",
                                         .foldedExtension = "QRVTestFoldUnfold_ExtFD",
                                         .flatExtension = "QRVTestFoldUnfold_ExtFP"});
// Stands after its parent's declaration because objects in one source file are initialised in
// order.
const QRVStartUpDeclaration withoutAngles({.type = TestWithoutAnglesType, .parent = TestFoldUnfoldType});

}  // namespace

QRV_BOA(QRVISmFoldUnfold, TestFoldUnfold, TestFoldUnfoldType);
QRV_BOA(QRVISmFoldUnfold, TestFoldUnfoldWithoutAngles, TestWithoutAnglesType);

void FoldUnfoldBracket::SetUp() {
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  flange = part.Flange({.leg = 30});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  // Both bend points lie at 45 degrees about the axis x = 100, z = 6: radius 4 gives 100 +
  // 2.828427 and 6 - 2.828427, radius 6 gives 104.242641 and 1.757359.
  inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
  outer = part.FaceAt(QRVFoldedView, {104.242641, 25, 1.757359});
  wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
  wallBottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  ASSERT_TRUE(inner && outer && wallTop && wallBottom);
  ASSERT_NE(inner, outer);
}

QRVISpecObject_var FoldUnfoldBracket::FlangeResult(const char* view) const {
  return QRVStorage(flange.Get(), view, "result");
}

QRVISpecObject_var FoldUnfoldBracket::Select(QRVFace* face) const {
  const QRVIFeaturize_var featurize(QRVBRepDecode(face, FlangeResult().Get()).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

QRVISpecObject_var NewFoldUnfold(const SheetPart& part, bool insert, const char* type) {
  QRVZLP_ForAllFactory factory;
  QRVISpecObject_var feature =
      factory.InstanciateZLPStartUp(type, "`QRVTestFoldUnfold_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                                    "`QRVTestFoldUnfold_ExtFD`@`QRVSmNewCatalogueExtensions.feat`",
                                    part.Host().Container(), QRVZLPVueFolded);
  if (feature && insert) {
    // A failed insertion is reported, yet the feature is still returned.
    EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
  }
  return feature;
}

TestFoldUnfold* FoldUnfoldBracket::Impl(const QRVISpecObject_var& feature) {
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  // Null when another class implements the feature; a type derived from TestFoldUnfold passes.
  return dynamic_cast<TestFoldUnfold*>(foldUnfold.Get());
}
