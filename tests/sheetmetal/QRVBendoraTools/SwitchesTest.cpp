/*
 * Sheet metal switches are read here from environment variables, from switches set by name and
 * from flags kept in the process. One group takes the variable's number, one switch looks only at
 * whether the variable exists, and one keeps its first answer. As this state outlives a test, each
 * test puts back what it changed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVSmMapGraphWarning.h"
#include "QRVSmReadEnvVar.h"

namespace {

struct NumberSwitch {
  const char* name;
  unsigned char (*read)();
};

const NumberSwitch numberSwitches[] = {
    {"QRVZLPConnectedHopper", QRVSmReadEnvVar::IsZLPConnectedHopperActive},
    {"QRVZLPFFSUnfoldForAllFlange", QRVSmReadEnvVar::IsZLPFFSUnfoldForAllFlangeActive},
    {"QRVZLPFFSUnfoldForCurvedFlange", QRVSmReadEnvVar::IsZLPFFSUnfoldForCurvedFlangeActive},
    {"QRVZLPOldExtrusionExplode", QRVSmReadEnvVar::IsZLPOldExplodeofExtrusionActive},
    {"QRVZLPOrderProcessDisableAutoPreview", QRVSmReadEnvVar::IsZLPOrderProcessDisableAutoPreviewActive},
};

TEST(Switches, TheNumberReadersTakeTheValueAndANamedSwitchWinsOverIt) {
  for (const NumberSwitch& entry : numberSwitches) {
    SCOPED_TRACE(entry.name);
    EXPECT_FALSE(entry.read()) << "undefined";
    // The readers return an unsigned char, and the expected values fit a number narrowed to it:
    // 256 becomes 0, 3 stays 3, and "on" counts as 0.
    for (const auto& [value, on] :
         {std::pair{"0", false}, {"1", true}, {"on", false}, {"256", false}, {"3", true}}) {
      ::setenv(entry.name, value, 1);
      EXPECT_EQ(entry.read() != 0, on) << value;
    }
    ::setenv(entry.name, "0", 1);
    // The variable still says "0" here, so the reader can only be on through the named switch.
    QRVSheetMetal::SetActive(entry.name, true);
    EXPECT_TRUE(entry.read());
    QRVSheetMetal::SetActive(entry.name, false);
    ::unsetenv(entry.name);
  }
}

TEST(Switches, TheRollBackOfFlangedHolesIsOnForAnyValueAndSeesEachChange) {
  constexpr char name[] = "QRVSmBurringTapFlangedHole_RollBack";
  EXPECT_FALSE(QRVSmReadEnvVar::IsDisableBurringTapFlangedHole());
  ::setenv(name, "0", 1);
  EXPECT_TRUE(QRVSmReadEnvVar::IsDisableBurringTapFlangedHole());
  ::unsetenv(name);
  EXPECT_FALSE(QRVSmReadEnvVar::IsDisableBurringTapFlangedHole());
  QRVSheetMetal::SetActive(name, true);
  EXPECT_TRUE(QRVSmReadEnvVar::IsDisableBurringTapFlangedHole());
  QRVSheetMetal::SetActive(name, false);
}

TEST(Switches, TheCompatibilitySwitchKeepsItsFirstReading) {
  // This must be the first reading in the process and find the variable undefined, because the
  // answer is kept from then on.
  EXPECT_FALSE(QRVSmMapGraphWarning::IsMapGraphWarnActive());
  ::setenv("JWDD_UNFOLD_COMPATIBILITY", "1", 1);
  EXPECT_FALSE(QRVSmMapGraphWarning::IsMapGraphWarnActive()) << "defined after the first read";
  ::unsetenv("JWDD_UNFOLD_COMPATIBILITY");
}

TEST(Switches, TheWarningFlagIsRaisedAndLoweredByHand) {
  EXPECT_FALSE(QRVSmMapGraphWarning::GetWarn());
  QRVSmMapGraphWarning::SetWarn();
  EXPECT_TRUE(QRVSmMapGraphWarning::GetWarn());
  QRVSmMapGraphWarning::UnsetWarn();
  EXPECT_FALSE(QRVSmMapGraphWarning::GetWarn());
}

}  // namespace
