// The builds of a generative root and of a topological storage on a real part: the root lets go of the
// relays whose feature is gone, and turns an error of that into its update error; a storage keeps the
// body that its user wrote.
#include <gtest/gtest.h>

#include <string>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Counts the entries of the root's relay list through its attribute, whether or not the feature
// behind an entry still exists.
int Relays(const QRVISpecObject_var& root) {
  const QRVISpecAttrAccess_var attributes(root);
  return attributes->GetListSize(attributes->GetAttrKey("ZLP_RelayList"));
}

// A generative root whose relays cannot be cleaned.
constexpr char stuckType[] = "QRVTestStuckGenerative";
const QRVStartUpDeclaration stuck({.type = stuckType,
                                   .parent = "ZLP_NewGenerative",
                                   .foldedExtension = "ZLP_BaseExtensionFD",
                                   .flatExtension = "ZLP_BaseExtensionFP"});

// A stand-alone implementation whose editing methods refuse and whose listing methods succeed
// without touching the list. RemoveUselessRelays is the one that throws, and that is the case
// under test.
class StuckRelays : public virtual QRVIZLP_NewGenerative {
  QRV_CLASS(StuckRelays, QRVBaseUnknown)
 public:
  HRESULT InsertInGeneratedFeatures(const QRVIZLPBaseComponent_var&, const QRVISpecObject_var&) override {
    return E_FAIL;
  }
  HRESULT UpdateInsertedFeature(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT ExtractFromGeneratedFeatures(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetAllGeneratedFeatures(QRVListValQRVISpecObject_var&) override { return S_OK; }
  HRESULT GetGeneratedFeatures(const char*, QRVListValQRVISpecObject_var&) override { return S_OK; }
  HRESULT InsertBRepSpecification(const QRVIMfBRep_var&) override { return E_FAIL; }
  HRESULT ExtractBRepSpecification(const QRVIMfBRep_var&) override { return E_FAIL; }
  HRESULT GetAllBRepSpecifications(QRVListValQRVISpecObject_var&) override { return S_OK; }
  // Throws instead of returning a code, so the build has to catch the error to make it its own.
  // The key is the text that the test looks for later.
  HRESULT RemoveUselessRelays() override {
    QRVThrow<QRVInputError>("QRVBendoraInputError_ERR_0512", QRV_HERE);
  }
  // S_FALSE is a success code in COM terms: the answer is "not relayed", not a failed query.
  HRESULT IsFeatureRelayed(const QRVISpecObject_var&) override { return S_FALSE; }
  HRESULT AppendInTool(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT RemoveFromTool(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT CreateFeatureRelay(const QRVISpecObject_var&) override { return E_FAIL; }
};
QRV_BOA(QRVIZLP_NewGenerative, StuckRelays, stuckType);

}  // namespace

TEST(GenerativeBuild, LetsGoOfTheRelaysWhoseFeatureIsGone) {
  SheetPart part = Plate({100, 50, 2});
  const QRVIZLP_Factory_var factory(part.Host().Container());
  const QRVISpecObject_var root = factory->CreateNewGenerative(0);
  ASSERT_EQ(QRVIPrtProceduralView_var(root.Get())->InsertAfter(nullptr), S_OK);
  const QRVIZLP_NewGenerative_var generative(root);
  // The wall becomes the first relay and the sheet "Gone" the second, hence the 2 checked before
  // the removal.
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(part.Wall()), nullptr), S_OK);
  const QRVISpecObject_var gone = part.Host().AddSheet("Gone", QRVTestSheetType, false);
  ASSERT_EQ(generative->CreateFeatureRelay(gone), S_OK);
  ASSERT_EQ(Relays(root), 2);

  LifeCycleObject_var(gone)->remove();
  // Marks the root as due, so that the update builds it and the relay without a feature can go.
  root->SetUpToDate(0);
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(Relays(root), 1);
  // With one relay left of two, this tells which one it is: the wall must still be relayed.
  EXPECT_EQ(generative->IsFeatureRelayed(part.Wall()), S_OK);
  // The folded body keeps its 100 * 50 * 2 = 10000, so dropping a relay leaves the wall's geometry
  // as it was.
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2);
}

TEST(GenerativeBuild, TurnsAnErrorWhileCleaningTheRelaysIntoItsUpdateError) {
  QRVTestPart part;
  const QRVISpecObject_var root = part.AddSheet("Stuck", stuckType);
  // The failure comes back as text, not as an exception, so the test can go on and compare it with
  // the error stored on the root.
  const std::string message = part.Update();
  EXPECT_NE(message.find("QRVBendoraInputError_ERR_0512"), std::string::npos) << message;
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(root)->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_NE(std::string(stored->GetNLSMessage().c_str()).find("QRVBendoraInputError_ERR_0512"),
            std::string::npos);
}

TEST(StorageBuild, KeepsTheBodyThatItsUserWrote) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_FeatForTopoStorage_var storage =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFeatForTopoStorage(part.Folded());
  ASSERT_TRUE(storage);
  ASSERT_EQ(QRVIBuild_var(storage)->Build(), S_OK);
  // Building by hand came first. Marking the storage as due makes the update go through it as
  // well, and neither way may replace the body.
  QRVISpecObject_var(storage)->SetUpToDate(0);
  EXPECT_EQ(QRVISpecObject_var(storage)->Update(), S_OK);
  QRVBody_var body;
  ASSERT_EQ(storage->GetBody(body), S_OK);
  // Compares pointers: the storage must give back the very body it was made with, not an equal
  // one.
  EXPECT_EQ(body.Get(), part.Folded());
}
