// The sheet-metal parameters of the part given values no sheet can have: the first feature that reads the
// value fails the update with an error stored on it that says why, and once the value is put back the
// part updates again to the sheet it had.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "QRVBody.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Huge = 1e12;
// A value that no sheet can be built with, named with the flange's parameter that takes it.
constexpr const char* BadValueKey = "QRVBendoraInputError_ERR_0970";

enum class Which { Thickness, Radius, KFactor };

struct Case {
  const char* name;
  Which parameter;
  double value;
  // The feature that stores the error: the wall (0) or the flange (1).
  int failing;
  const char* key;
};

QRVICkeParm_var ParameterOf(const SheetPart& part, Which which) {
  const QRVISmParameter_var parameters(part.Host().Part().Get());
  QRVISpecObject_var found;
  if (!parameters) return {};
  if (which == Which::Thickness) parameters->GetThicknessParm(found);
  if (which == Which::Radius) parameters->GetDefaultRadiusParm(found);
  if (which == Which::KFactor) parameters->GetKFactorParm(found);
  return QRVICkeParm_var(found.Get());
}

// The flange's own parameter that takes the part's value.
QRVICkeParm_var FlangeParameterOf(const QRVISpecObject_var& flange, Which which) {
  QRVISpecObject_var found;
  if (which == Which::Radius)
    if (const QRVISmPredefinedFlange_var predefined(flange.Get()); predefined)
      predefined->GetRadiusParm(found);
  if (which == Which::KFactor)
    if (const QRVISmManageKFactor_var kFactors(flange.Get()); kFactors) kFactors->GetKFactorParm(found);
  return QRVICkeParm_var(found.Get());
}

double VolumeOf(const QRVBody* body) { return body ? QRVBodyVolume(*body) : -1; }

class BadSheetParameter : public testing::TestWithParam<Case> {};

TEST_P(BadSheetParameter, FailsOnTheFirstFeatureThatReadsItAndUpdatesOnceCorrected) {
  const Case& c = GetParam();
  SheetPart part = Bracket();
  if (c.parameter == Which::KFactor) part.WithKFactor(0.4), part.Update();
  const QRVISpecObject_var flange = part.Last();
  const double folded = VolumeOf(part.Folded()), flat = VolumeOf(part.Flat());
  const Volumes wall = ResultsOf(part.Wall());
  const QRVICkeParm_var parameter = ParameterOf(part, c.parameter);
  ASSERT_TRUE(parameter);
  const double value = parameter->Value();

  ValuateAsUser(parameter, c.value);
  const std::string error = part.Host().Update();
  EXPECT_NE(error, "") << "the bad value was built";
  const QRVMfErrUpdate* stored = UpdateErrorOf(c.failing == 0 ? part.Wall() : flange);
  ASSERT_TRUE(stored) << "no update error on the feature: " << error;
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  RecordProperty("error", text);
  EXPECT_TRUE(SaysMessageOf(text, c.key)) << text;
  if (c.key == std::string(BadValueKey)) {
    const QRVICkeParm_var own = FlangeParameterOf(flange, c.parameter);
    ASSERT_TRUE(own);
    const std::string shown = std::isnan(c.value) ? "not a number" : parameter->Show().ConvertToChar();
    EXPECT_NE(text.find(std::string(own->GetName().ConvertToChar()) + " cannot be " + shown),
              std::string::npos)
        << text;
  }
  if (c.failing == 1) ExpectSame(ResultsOf(part.Wall()), wall, "the wall");

  parameter->Valuate(value);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_NEAR(VolumeOf(part.Folded()), folded, 1e-6 * folded);
  EXPECT_NEAR(VolumeOf(part.Flat()), flat, 1e-6 * flat);
}

constexpr const char* NoThickness = "QRVVrnWall_ERR_0004";

// A radius of zero is a sharp bend, and is built. A default radius or K factor that is not a number
// reaches the flange through the relations that give it the part's values, and the flange refuses it.
const Case Cases[] = {
    {"ThicknessZero", Which::Thickness, 0, 0, NoThickness},
    {"ThicknessNegative", Which::Thickness, -2, 0, NoThickness},
    {"ThicknessHuge", Which::Thickness, Huge, 0, NoThickness},
    {"ThicknessNaN", Which::Thickness, NaN, 0, NoThickness},
    {"RadiusNegative", Which::Radius, -4, 1, BadValueKey},
    {"RadiusHuge", Which::Radius, Huge, 1, BadValueKey},
    {"RadiusNaN", Which::Radius, NaN, 1, BadValueKey},
    {"KFactorNegative", Which::KFactor, -0.5, 1, BadValueKey},
    {"KFactorHuge", Which::KFactor, Huge, 1, BadValueKey},
    {"KFactorNaN", Which::KFactor, NaN, 1, BadValueKey},
};

INSTANTIATE_TEST_SUITE_P(Part, BadSheetParameter, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A hopper alone in its part, thickened by the part's thickness.
class BadHopperThickness : public testing::TestWithParam<Case> {};

TEST_P(BadHopperThickness, FailsOnTheHopperAndUpdatesOnceCorrected) {
  const Case& c = GetParam();
  SheetPart part(2);
  part.WithRadius(4);
  const QRVISpecObject_var hopper = AddHopper(part);
  ASSERT_TRUE(hopper);
  ASSERT_EQ(part.Update(), "");
  const double folded = VolumeOf(part.Folded()), flat = VolumeOf(part.Flat());
  ASSERT_GT(folded, 0);
  const QRVICkeParm_var parameter = ParameterOf(part, c.parameter);
  ASSERT_TRUE(parameter);
  const double value = parameter->Value();

  ValuateAsUser(parameter, c.value);
  const std::string error = part.Host().Update();
  EXPECT_NE(error, "") << "the bad value was built";
  const QRVMfErrUpdate* stored = UpdateErrorOf(hopper);
  ASSERT_TRUE(stored) << "no update error on the hopper: " << error;
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  RecordProperty("error", text);
  EXPECT_TRUE(SaysMessageOf(text, c.key)) << text;
  EXPECT_NE(text.find(std::string(parameter->GetName().ConvertToChar()) + " cannot be "), std::string::npos)
      << text;

  parameter->Valuate(value);
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(VolumeOf(part.Folded()), folded, 1e-6 * folded);
  EXPECT_NEAR(VolumeOf(part.Flat()), flat, 1e-6 * flat);
}

const Case HopperCases[] = {
    {"ThicknessZero", Which::Thickness, 0, 0, BadValueKey},
    {"ThicknessNegative", Which::Thickness, -2, 0, BadValueKey},
    {"ThicknessHuge", Which::Thickness, Huge, 0, BadValueKey},
    {"ThicknessNaN", Which::Thickness, NaN, 0, BadValueKey},
};

INSTANTIATE_TEST_SUITE_P(Part, BadHopperThickness, testing::ValuesIn(HopperCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
