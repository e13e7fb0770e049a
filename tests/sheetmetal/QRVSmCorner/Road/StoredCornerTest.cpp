// A rounded corner keeps the journals of the corner level stored with it, unless the sheet-metal level
// is recent enough to give every corner the current ones; either way it builds the same corners in both
// views, here on the bracket's leg, whose flat view carries the corners through the bend.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmCorner.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"

namespace {

// The builder's journal options, as its view builds ask them.
class CornerOptions : public QRVSmCorner {
 public:
  using QRVSmCorner::QRVSmCorner;
  bool ExtractionJournal() {
    unsigned char needed = 2;
    EXPECT_EQ(IsExtractSkinJournalNeeded(needed), S_OK);
    return needed == 1;
  }
  bool RemovalReport() {
    unsigned char needed = 2;
    EXPECT_EQ(IsRemoveExtractSkinJournalNeeded(needed), S_OK);
    return needed == 1;
  }
  bool WiresByDomain() {
    unsigned char byDomain = 2;
    EXPECT_EQ(IsMapDomainByDomain(byDomain), S_OK);
    return byDomain == 1;
  }
};

struct StoredCase {
  const char* name;
  short cornerLevel;
  short level;
  bool extraction, removal, byDomain;
};

class StoredCorner : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredCorner, KeepsItsJournalsAndBuildsTheSameCorners) {
  const StoredCase& c = GetParam();
  SheetPart part = Bracket();
  ASSERT_EQ(part.Update(), "");
  const QRVISmCorner_var corner = AddCorner(part, {{105, 0, 36}, {105, 50, 36}}, 10);
  ASSERT_TRUE(corner);
  const QRVISpecObject_var feature(corner.Get());
  StoreAtLevel(feature, c.level);
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  ASSERT_TRUE(configuration);
  configuration->SetModificationLevel(QRVSmModifCorner1.GetGuid(), c.cornerLevel);
  // As read back from a stored part: the build keeps the levels it finds.
  ASSERT_EQ(QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), configuration.Get()), S_OK);

  CornerOptions builder(QRVIZLPBaseComponent_var(feature.Get()).Get(), QRVZLPVueFlat);
  ASSERT_EQ(builder.Initialize(), S_OK);
  EXPECT_EQ(builder.GetCornerLevel(), c.cornerLevel);
  EXPECT_EQ(builder.GetRadius(), 10);
  EXPECT_EQ(builder.ExtractionJournal(), c.extraction);
  EXPECT_EQ(builder.RemovalReport(), c.removal);
  EXPECT_EQ(builder.WiresByDomain(), c.byDomain);

  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 13699.557);
  EXPECT_VOLUME(part.Flat(), 13668.303);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredCorner,
                         testing::Values(StoredCase{"FirstCornerLevel", 1, 200, true, false, false},
                                         StoredCase{"BeforeTheRemovalReport", 5, 200, false, false, false},
                                         StoredCase{"BeforeWiresByDomain", 21, 200, true, true, false},
                                         StoredCase{"CurrentSheetMetalLevel", 1, 332, true, true, true},
                                         StoredCase{"CurrentCornerLevel", 22, 200, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
