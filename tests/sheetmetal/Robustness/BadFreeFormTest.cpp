// A free-form surface standing alone, given part values that no sheet can have: the thickness it is
// thickened by and the K factor it is unrolled with. Each fails the surface's update with an error that
// names the parameter and its value, instead of a sheet unrolled to the wrong size; once the value is put
// back the surface is built again as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVTestPart.h"
#include "RobustParts.h"
#include "SheetFixtures.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Huge = 1e12;
constexpr const char* BadValueKey = "QRVBendoraInputError_ERR_0970";

// The quarter cylinder of radius 50 from (50, 0, z) to (0, 50, z), 0 <= z <= 100.
QRVBody* QuarterCylinder(QRVGeoFactory& factory) {
  Profile arc(factory, {50, 0, 0});
  arc.ArcTo({0, 0, 0}, {0, 50, 0});
  return Sweep(factory, arc.Body(), {0, 0, 0}, {0, 0, 100});
}

// A separate sheet on the quarter cylinder, fixed along its straight border at x = 50, y = 0.
QRVISpecObject_var SeparateFreeForm(SheetPart& part) {
  const QRVISpecObject_var feature =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFreeFormSurface(part.Host().Part());
  const QRVISmFreeFormSurface_var surface(feature.Get());
  EXPECT_TRUE(surface);
  if (!surface) return {};
  const QRVISpecObject_var datum =
      QRVIJWDFactory_var(part.Host().Container())->CreateDatum(QuarterCylinder(*part.Host().Factory()));
  datum->Update();
  EXPECT_EQ(surface->SetSurface(datum), S_OK);
  EXPECT_EQ(surface->SetSurfacicHopperType(2), S_OK);
  for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint a = edge->GetPointAt(1), b = edge->GetPointAt(-1);
    if (a.DistanceTo({50, 0, a.GetZ()}) < 1e-6 && b.DistanceTo({50, 0, b.GetZ()}) < 1e-6) {
      EXPECT_EQ(surface->AddFixedEdge(QRVIFeaturize_var(QRVBRepDecode(edge, datum.Get()).Get())
                                          ->Featurize(MfSelectingFeatureSupport)),
                S_OK);
    }
  }
  return feature;
}

enum class Which { Thickness, KFactor };

struct Case {
  const char* name;
  Which parameter;
  double value;
};

class BadFreeFormValue : public testing::TestWithParam<Case> {};

TEST_P(BadFreeFormValue, FailsOnTheSurfaceAndBuildsOnceCorrected) {
  const Case& c = GetParam();
  SheetPart part(2);
  part.WithRadius(4).WithKFactor(0.4);
  const QRVISpecObject_var surface = SeparateFreeForm(part);
  ASSERT_TRUE(surface);
  ASSERT_EQ(part.Update(), "");
  const Volumes good = ResultsOf(surface);
  ASSERT_GT(good.flat, 0);

  const QRVISmParameter_var parameters(part.Host().Part().Get());
  QRVISpecObject_var found;
  if (c.parameter == Which::Thickness) parameters->GetThicknessParm(found);
  if (c.parameter == Which::KFactor) parameters->GetKFactorParm(found);
  const QRVICkeParm_var parameter(found.Get());
  ASSERT_TRUE(parameter);
  const double value = parameter->Value();

  ValuateAsUser(parameter, c.value);
  EXPECT_NE(part.Host().Update(), "") << "the bad value was built";
  const QRVMfErrUpdate* stored = UpdateErrorOf(surface);
  ASSERT_TRUE(stored) << "no update error on the surface";
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  RecordProperty("error", text);
  EXPECT_TRUE(SaysMessageOf(text, BadValueKey)) << text;
  const std::string shown = std::isnan(c.value) ? "not a number" : parameter->Show().ConvertToChar();
  EXPECT_NE(text.find(" cannot be " + shown), std::string::npos) << text;

  parameter->Valuate(value);
  ASSERT_EQ(part.Update(), "");
  EXPECT_FALSE(UpdateErrorOf(surface));
  ExpectSame(ResultsOf(surface), good, "the corrected surface");
}

// A K factor of zero lays the neutral fibre on the inner face, and is built. One that is not a number
// reaches no surface: the relation that gives the surface the part's value keeps its last number.
const Case Cases[] = {
    {"ThicknessZero", Which::Thickness, 0},    {"ThicknessNegative", Which::Thickness, -2},
    {"ThicknessHuge", Which::Thickness, Huge}, {"ThicknessNaN", Which::Thickness, NaN},
    {"KFactorNegative", Which::KFactor, -0.5}, {"KFactorHuge", Which::KFactor, Huge},
};

INSTANTIATE_TEST_SUITE_P(Part, BadFreeFormValue, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
