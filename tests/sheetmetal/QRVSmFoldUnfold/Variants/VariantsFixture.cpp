/*
 * Builds the bracket and makes the variant features that the tests work on. SetUp models the
 * flange and looks up its faces; Select turns such a face into a face feature by way of
 * FlangeResult, and New uses it to give each new feature its reference. Impl and FlangeBend then
 * reach the implementation objects behind the interfaces. All of them need the flange from SetUp.
 */
#include "VariantsFixture.h"

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIStmBending.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// A namespace-scope object, so the type is declared before any test runs. Its extension names come
// from RemoveFaceType, the same constants that New passes on, so the two cannot drift apart.
const QRVStartUpDeclaration removeFace({.type = RemoveFaceUnfoldType,
                                        .parent = "QRVSm_FoldUnfold",
                                        .foldedExtension = RemoveFaceType.foldedExtension,
                                        .flatExtension = RemoveFaceType.flatExtension});

// For example QRVSm_Fold_ExtFD becomes `QRVSm_Fold_ExtFD`@`QRVSmNewCatalogueExtensions.feat`.
std::string Extension(const char* name) {
  return std::string("`") + name + "`@`QRVSmNewCatalogueExtensions.feat`";
}

}  // namespace

QRV_BOA(QRVISmFoldUnfold, QRVSmUnfoldRemoveFaceAdptImpl, RemoveFaceUnfoldType);

std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

void VariantsBracket::SetUp() {
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  flange = part.Flange({.leg = 30});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  // Points halfway round the bend, whose axis runs at x = 100, z = 2 + 4 = 6. At 45 degrees the
  // inner radius 4 gives 100 + 2.828427 and 6 - 2.828427; the outer radius 4 + 2 = 6 gives
  // 104.242641 and 1.757359.
  inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
  outer = part.FaceAt(QRVFoldedView, {104.242641, 25, 1.757359});
  wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
  wallBottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  ASSERT_TRUE(inner && outer && wallTop && wallBottom);
}

QRVISpecObject_var VariantsBracket::FlangeResult(const char* view) const {
  return QRVStorage(flange.Get(), view, "result");
}

QRVISpecObject_var VariantsBracket::Select(QRVFace* face) const {
  const QRVIFeaturize_var featurize(QRVBRepDecode(face, FlangeResult().Get()).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

QRVISpecObject_var VariantsBracket::New(const VariantType& variant, bool insert) const {
  QRVZLP_ForAllFactory factory;
  // The flat extension goes before the folded one, the reverse of their order in VariantType.
  QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
      variant.type, Extension(variant.flatExtension).c_str(), Extension(variant.foldedExtension).c_str(),
      part.Host().Container(), QRVZLPVueFolded);
  if (!feature) return feature;
  if (insert) {
    EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
  }
  // EXPECT is used because ASSERT cannot return from a function with a result; the feature is
  // handed back even when a check has failed.
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  EXPECT_TRUE(foldUnfold) << variant.type;
  if (foldUnfold) {
    EXPECT_EQ(foldUnfold->SetReference(Select(wallTop)), S_OK);
  }
  return feature;
}

// The plain pointer does not keep the feature alive: one that was not inserted must be held by the
// caller while the pointer is used.
QRVSmFoldUnfoldImpl* VariantsBracket::Impl(const QRVISpecObject_var& feature) {
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  return dynamic_cast<QRVSmFoldUnfoldImpl*>(foldUnfold.Get());
}

QRVStmTechnologicalBend* VariantsBracket::FlangeBend(const QRVISpecObject_var& after) {
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  const QRVIStmTechnologicalRequest_var request(body.Get());
  if (!request || FAILED(request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), processes,
                                                            after ? after : flange)))
    return nullptr;
  // Only the first bend process is taken, which is enough for a bracket with a single flange.
  QRVIStmTechnologicalProcess* process = processes ? processes->Next() : nullptr;
  return process ? dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl()) : nullptr;
}
