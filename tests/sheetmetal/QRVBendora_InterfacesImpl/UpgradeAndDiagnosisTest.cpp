// The upgrade of internal features, their design-table properties and the diagnosis data of failed builds.
#include <gtest/gtest.h>

#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVSmInternalFeatureUpgradeAdaptor.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Runs the upgrade of internal sheet features, then checks their design-table answers and how long
// their diagnosis data live. Two types share parent and view extensions and differ in the upgrade
// bound to them, the adaptor itself or a subclass that records its hooks. The record and the count
// of live diagnosis data are shared by the whole file, so each test that uses one resets it first.
constexpr const char* internalType = "QRVTestInternal";
const QRVStartUpDeclaration internal({.type = internalType,
                                      .parent = QRVTestSheetType,
                                      .foldedExtension = "QRVTestSheet_ExtFD",
                                      .flatExtension = "QRVTestSheet_ExtFP"});

constexpr const char* renewedType = "QRVTestRenewed";
// The adaptor is bound to this type without a subclass, so its own renewal of the configuration
// runs, which TestUpgrade replaces.
const QRVStartUpDeclaration renewed({.type = renewedType,
                                     .parent = QRVTestSheetType,
                                     .foldedExtension = "QRVTestSheet_ExtFD",
                                     .flatExtension = "QRVTestSheet_ExtFP"});
QRV_BOA(QRVIUpgrade, QRVSmInternalFeatureUpgradeAdaptor, renewedType);

// The test reaches the upgrade object only through its interface, so the hooks report here. The
// list is cleared just before each upgrade and then holds the calls of that upgrade alone, in
// order.
std::vector<std::string> hooks;

// A missing context gives -1, so it would show up in the record as "at open -1".
int KindOf(const QRVUpgradeContext* context) {
  int kind = -1;
  if (context) context->GetUpgradeKind(kind);
  return kind;
}

// Records its hooks; keeps the stored configuration, so that the level check is seen on it.
class TestUpgrade : public QRVSmInternalFeatureUpgradeAdaptor {
  QRV_CLASS(TestUpgrade, QRVSmInternalFeatureUpgradeAdaptor)
 public:
  HRESULT UpgradeAlgorithmConfiguration(QRVBaseUnknown*) override {
    hooks.push_back("configuration");
    return S_OK;
  }

 protected:
  void UpgradeAtOpen(const QRVUpgradeContext* context) override {
    hooks.push_back("at open " + std::to_string(KindOf(context)));
  }
  void UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration* configuration) override {
    // A null configuration gets an entry of its own, so it fails the comparison of hooks instead
    // of passing unseen.
    hooks.push_back(configuration ? "specific" : "specific without configuration");
  }
};
QRV_BOA(QRVIUpgrade, TestUpgrade, internalType);

// -1 means that the feature has no configuration, which keeps it apart from a stored level of 0.
short SheetMetalLevel(const QRVISpecObject_var& feature) {
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  return configuration ? configuration->GetModificationLevel(QRVZLPSoftwareModification()) : -1;
}

TEST(InternalFeatureUpgrade, OnlyTheFullUpgradeRenewsTheConfigurationAndPutsTheFeatureOutOfDate) {
  QRVTestPart part;
  // Kind 1 calls only the hook at open and leaves level and update state alone. Kind 2 calls the
  // configuration hook, then the specific one, and puts the feature out of date. A stored level 0
  // is then raised to the current one, while a stored 5 stays 5.
  struct Case {
    short storedLevel;
    int kind;
    std::vector<std::string> hooks;
    short level;
    int upToDate;
  } cases[] = {
      {0, 1, {"at open 1"}, 0, 1},
      {0, 2, {"configuration", "specific"}, QRVZLPSoftwareModification().GetLevel(), 0},
      {5, 2, {"configuration", "specific"}, 5, 0},
  };
  for (const Case& c : cases) {
    const QRVISpecObject_var feature = part.AddSheet("Internal", internalType);
    ASSERT_EQ(part.Update(), "");
    QRVSoftwareConfiguration_var stored = QRVMake<QRVSoftwareConfiguration>();
    stored->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.storedLevel);
    QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), stored.Get());
    // Set by hand after the configuration is stored, so that a 0 read later comes from the upgrade
    // and not from this preparation.
    feature->SetUpToDate(1);
    hooks.clear();

    const QRVUpgradeContext context(c.kind);
    EXPECT_EQ(QRVIUpgrade_var(feature.Get())->Upgrade(&context), S_OK);
    EXPECT_EQ(hooks, c.hooks) << c.kind;
    EXPECT_EQ(SheetMetalLevel(feature), c.level) << c.storedLevel;
    EXPECT_EQ(feature->IsUpToDate(), c.upToDate) << c.kind;
  }
}

TEST(InternalFeatureUpgrade, TheBaseRenewsTheWholeConfiguration) {
  QRVTestPart part;
  const QRVISpecObject_var feature = part.AddSheet("Internal", renewedType);
  QRVSoftwareConfiguration_var stored = QRVMake<QRVSoftwareConfiguration>();
  stored->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 3);
  QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), stored.Get());
  const QRVUpgradeContext full(2);
  EXPECT_EQ(QRVIUpgrade_var(feature.Get())->Upgrade(&full), S_OK);
  // The stored 3 gives way to the current level. The recording type keeps its 5 only because its
  // configuration hook renews nothing.
  EXPECT_EQ(SheetMetalLevel(feature), QRVZLPSoftwareModification().GetLevel());
  int justMade = -1;
  QRVIAlgorithmConfiguration_var(feature.Get())->GetConfiguration(&justMade);
  EXPECT_EQ(justMade, 0) << "the renewed configuration is stored";
}

TEST(DesignTableProperties, SheetFeaturesOfferNoParameterAndKeepTheOtherDefaults) {
  QRVTestPart part;
  const QRVIGiveDTProperties_var properties(part.AddSheet("Sheet").Get());
  ASSERT_TRUE(properties);
  QRVListValQRVBaseUnknown_var parameters;
  EXPECT_LT(properties->GetDTParameters(parameters), 0);
  // Both start at -1, so the zeros below must have been written by the calls.
  int mode = -1, shown = -1;
  EXPECT_EQ(properties->GetIntegrationMode(mode), S_OK);
  EXPECT_EQ(properties->ViewDTInEditLinks(shown), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(shown, 0);
}

int alive = 0;
// Constructor and destructor keep the count of live objects, which lets the test see a deletion
// without touching the deleted object.
struct CountedData : QRVGmoBuildDiagnosisData {
  CountedData() { ++alive; }
  ~CountedData() override { --alive; }
};

TEST(BuildDiagnosis, DataAreKeptUntilReplacedClearedOrTheFeatureGoes) {
  alive = 0;
  {
    // The inner block ends the life of the part, and of the sheet in it, before the last check of
    // the count.
    QRVTestPart part;
    const QRVISpecObject_var sheet = part.AddSheet("Sheet");
    const QRVIJWDBuildDiagnosis_var diagnosis(sheet.Get());
    ASSERT_TRUE(diagnosis);
    // A value that is not null and is never dereferenced; it shows that null is written when
    // nothing is stored.
    QRVGmoBuildDiagnosisData* read = reinterpret_cast<QRVGmoBuildDiagnosisData*>(1);
    EXPECT_EQ(diagnosis->GetDiagnosisData(read), S_OK);
    EXPECT_EQ(read, nullptr);

    auto* first = new CountedData;
    diagnosis->SetDiagnosisData(first);
    // The feature owns the data from the first call on. Deleting the old pointer without comparing
    // it with the new one would leave the count at 0 and a dangling pointer in the feature.
    diagnosis->SetDiagnosisData(first);
    EXPECT_EQ(alive, 1) << "storing the same data again keeps them";
    EXPECT_TRUE(QRVIJWDBuildDiagnosis_var(sheet.Get())->GetDiagnosisData(read) == S_OK && read == first)
        << "the feature keeps one holder";
    auto* second = new CountedData;
    // With second made, two objects are alive; storing it deletes first and brings the count back
    // to 1.
    diagnosis->SetDiagnosisData(second);
    EXPECT_EQ(alive, 1) << "new data delete the previous ones";
    EXPECT_EQ(diagnosis->HighlightDiagnosis(), 0);
    EXPECT_EQ(diagnosis->ClearDiagnosisData(), S_OK);
    EXPECT_EQ(alive, 0);
    diagnosis->GetDiagnosisData(read);
    EXPECT_EQ(read, nullptr);
    // Neither cleared nor replaced, so only the end of the feature can bring the count back to 0.
    diagnosis->SetDiagnosisData(new CountedData);
  }
  EXPECT_EQ(alive, 0) << "the feature's end deletes what it held";
}

}  // namespace
