// The upward-compatibility switch of the folded build: when it is defined, whatever its value, the
// corner relief's configuration records the corner-relief modification it lacked; otherwise the
// configuration stays as it was. The relief is cut the same either way.
#include <cstdlib>

#include "QRVIAlgorithmConfiguration.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"
#include "ReliefFixture.h"

namespace {

short ReliefModificationLevel(const QRVISmCornerRelief_var& relief) {
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(relief.Get(), configuration);
  return configuration ? configuration->GetModificationLevel(QRVSmOrlanisR18SP2CornerRelief1) : -1;
}

class CompatibilitySwitch : public ReliefOnPartP {
 protected:
  void TearDown() override { unsetenv("DRQ_UPWARD_COMPATIBILITY_TO_R16SP4"); }
};

TEST_F(CompatibilitySwitch, WithoutItTheConfigurationStaysAsItWas) {
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  const short before = ReliefModificationLevel(relief);
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(ReliefModificationLevel(relief), before);
}

TEST_F(CompatibilitySwitch, DefinedEmptyItRecordsTheModification) {
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_LT(ReliefModificationLevel(relief), 1);
  setenv("DRQ_UPWARD_COMPATIBILITY_TO_R16SP4", "", 1);
  ASSERT_EQ(part.Update(), "");
  EXPECT_GE(ReliefModificationLevel(relief), 1);
  p.k = 0.400515;
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w), p.Folded() - p.RemovedFolded(c.w, c.z, c.w));
}

}  // namespace
