// Flanges made through the feature factory on the plate 100 x 50 x 2 with R = 4: the predefined flange's
// defaults, parameters and K factor, the part's last-used values, its folded build as a flange, a hem
// and a tear drop, and the swept flange's K factor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "InAProcessOfItsOwn.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFlange.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmFlangeFactory.h"
#include "QRVSm_DefaultValues.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

// Needed for the bend's share of the folded volume, a quarter of a hollow cylinder.
constexpr double Pi = 3.14159265358979323846;

// Shared by the plain cases and, through FlangeKinds, by the parameterized ones. The plate is a
// member, so each case starts from its own part and last-used values set in one case do not reach
// another.
class FlangeFactory : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    // The radius has to be on the part before any flange is made, because a new flange takes its
    // bend radius from there. Update answers an error text, so the empty string means success, and
    // a failure here keeps the test body from running.
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }
  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }
  void UnlinkedRadiusCase();

  // Reads the range and step through the parameter's manipulator. The locals start at -1, which no
  // caller expects, so a GetRange that leaves one unwritten fails the check.
  static void ExpectRange(const QRVISpecObject_var& parameter, double low, int lowKind, double high,
                          int highKind, double step) {
    const QRVIParmManipulator_var manipulator = QRVICkeParm_var(parameter.Get())->GetManipulator();
    // Being fatal inside a helper, this leaves only ExpectRange; the calling test goes on with its
    // next line.
    ASSERT_TRUE(manipulator);
    double l = -1, h = -1;
    int lk = -1, hk = -1;
    manipulator->GetRange(l, lk, h, hk);
    EXPECT_DOUBLE_EQ(l, low);
    EXPECT_EQ(lk, lowKind);
    // The tolerance is far below the 0.00001 between 179.99999 and 180, so an angle range that
    // reached the half turn would still fail.
    EXPECT_NEAR(h, high, 1e-9);
    EXPECT_EQ(hk, highKind);
    EXPECT_DOUBLE_EQ(manipulator->GetStep(), step);
  }
};

}  // namespace

TEST_F(FlangeFactory, GivesANewPredefinedFlangeItsDefaultsParametersAndKFactor) {
  const QRVISpecObject_var feature = Factory()->CreatePredefinedFlange(part.Host().Part());
  const QRVISmPredefinedFlange_var flange(feature.Get());
  ASSERT_TRUE(flange);
  EXPECT_EQ(part.Last().Get(), feature.Get()) << "inserted behind the wall";

  double value = 0;
  flange->GetLength(value);
  EXPECT_DOUBLE_EQ(value, 10);
  flange->GetAngle(value);
  EXPECT_DOUBLE_EQ(value, 90);
  flange->GetRadius(value);
  EXPECT_DOUBLE_EQ(value, 4) << "the K factor's radius follows the part's";
  int code = -1;
  // The four getters share one signature, which lets a single loop call them through member
  // pointers. The code is reset to -1 before each call so that a zero left by the previous getter
  // cannot pass for an answer.
  for (auto get : {&QRVISmPredefinedFlange::GetAngleType, &QRVISmPredefinedFlange::GetLengthType,
                   &QRVISmPredefinedFlange::GetTrimType, &QRVISmPredefinedFlange::GetSupportType}) {
    code = -1;
    ((*flange).*get)(code);
    EXPECT_EQ(code, 0);
  }
  // No reset is needed here: the loop leaves 0 behind, so a 1 can only come from this getter.
  flange->GetOrientation(code);
  EXPECT_EQ(code, 1);

  QRVISpecObject_var length, angle;
  flange->GetLengthParm(length);
  flange->GetAngleParm(angle);
  ASSERT_TRUE(length && angle);
  // Both parameters must hang under the flange itself, not merely be referenced by it.
  EXPECT_EQ(length->GetFather().Get(), feature.Get());
  EXPECT_EQ(angle->GetFather().Get(), feature.Get());
  ExpectRange(length, 0, 1, 99999, 0, 1);
  ExpectRange(angle, 0, 1, 179.99999, 1, 1);

  const QRVISmManageKFactor_var kFactor(feature.Get());
  EXPECT_TRUE(kFactor->IsSetToStandard());
  // The K factor's radius is the flange's own radius parameter, which the manager made as "Radius".
  QRVISpecObject_var radius;
  ASSERT_EQ(kFactor->GetKFactorRadiusParm(radius), S_OK);
  const QRVISpecAttrAccess_var attributes(feature.Get());
  // Compares the objects, not their values: a second parameter that also held 4 would not do.
  EXPECT_EQ(radius.Get(),
            attributes->GetSpecObject(attributes->GetAttrKey("PredefinedFlange_Radius").Get(), 0).Get());
  // Position 0 asks only that the name starts with "Radius", so a suffix after it is accepted.
  EXPECT_EQ(std::string(radius->GetDisplayName()).find("Radius"), 0u) << radius->GetDisplayName();
  double kRadius = 0;
  EXPECT_EQ(kFactor->GetKFactorRadius(kRadius), S_OK);
  EXPECT_DOUBLE_EQ(kRadius, 4);
  // The part's bend radius drives the flange: a new part radius reaches it.
  part.WithRadius(5);
  // The test calls no Update between the new part radius and this read, so the 5 must arrive
  // through the parameter link.
  flange->GetRadius(value);
  EXPECT_DOUBLE_EQ(value, 5);

  const QRVISpecAttrAccess_var access(feature.Get());
  EXPECT_EQ(access->GetQuality(access->GetAttrKey("Flange_Profile").Get()), sp_NEUTRAL)
      << "the profile is the flange's own, no input";
}

TEST_F(FlangeFactory, TakesThePartsLastUsedValues) {
  {
    // The inner scope destroys this object before the factory runs, so the values must be kept
    // outside it to reach the new flange.
    QRVSm_DefaultValues defaults(part.Wall());
    double length = 25;
    int angleType = 1;
    defaults.SetDefaultValue("PredefinedFlange_Length", length);
    defaults.SetDefaultValue("PredefinedFlange_AngleType", angleType);
  }
  const QRVISmPredefinedFlange_var flange(Factory()->CreatePredefinedFlange(part.Host().Part()).Get());
  ASSERT_TRUE(flange);
  double value = 0;
  flange->GetLength(value);
  EXPECT_DOUBLE_EQ(value, 25);
  // Only the length and the angle type were stored; the angle and the length type must keep the
  // factory's 90 and 0.
  flange->GetAngle(value);
  EXPECT_DOUBLE_EQ(value, 90);
  int code = -1;
  flange->GetAngleType(code);
  EXPECT_EQ(code, 1);
  // The variable still holds the 1 read as angle type, so the 0 expected next has to be written by
  // this call.
  flange->GetLengthType(code);
  EXPECT_EQ(code, 0);
}

// With the switch defined, even empty, a new predefined flange takes the part's bend radius as a value of
// its own: its K factor's radius no longer follows the part's. The switch is read once per process, so the
// case runs in a process of its own.
TEST_F(FlangeFactory, WithoutTheParameterLinkTheRadiusIsAValueOfItsOwn) {
  InAProcessOfItsOwn([this] {
    setenv("QRVZLPFlangeWithoutZLPParmLink", "", 1);
    // This query fixes the answer for the process, so it must stand between setenv and unsetenv.
    // The flange is made after the variable is gone, and still without the link.
    ASSERT_TRUE(QRVSmFlangeFactory::IsCreateFlangeWithoutZLPParmLink());
    unsetenv("QRVZLPFlangeWithoutZLPParmLink");
    UnlinkedRadiusCase();
  });
}

// A member function because it needs the fixture's part and factory, and void because the fatal
// assertions return from it.
void FlangeFactory::UnlinkedRadiusCase() {
  const QRVISpecObject_var feature = Factory()->CreatePredefinedFlange(part.Host().Part());
  const QRVISmPredefinedFlange_var flange(feature.Get());
  ASSERT_TRUE(flange);
  double value = 0;
  flange->GetRadius(value);
  EXPECT_DOUBLE_EQ(value, 4) << "valued with the part's bend radius at creation";
  double kRadius = 0;
  EXPECT_EQ(QRVISmManageKFactor_var(feature.Get())->GetKFactorRadius(kRadius), S_OK);
  EXPECT_DOUBLE_EQ(kRadius, 4);
  // The counterpart of the linked case, where the same change moves the flange from 4 to 5.
  part.WithRadius(5);
  flange->GetRadius(value);
  EXPECT_DOUBLE_EQ(value, 4) << "a new part radius does not reach it";
}

TEST_F(FlangeFactory, MakesASweptFlangeWithAStandardKFactorAndNoParameters) {
  const QRVISpecObject_var feature = Factory()->CreateFlange(part.Host().Part());
  ASSERT_TRUE(QRVISmFlange_var(feature.Get()));
  EXPECT_EQ(part.Last().Get(), feature.Get());
  const QRVISmManageKFactor_var kFactor(feature.Get());
  EXPECT_TRUE(kFactor->IsSetToStandard());
  QRVISpecObject_var parameter;
  EXPECT_EQ(kFactor->GetKFactorParm(parameter), S_OK);
  EXPECT_TRUE(parameter);
  // Children that are not parameters give a null handle and end the condition before their name is
  // read. Only a parameter whose name starts with "Length" is refused; others, such as that of the
  // K factor, may be there.
  for (const QRVISpecObject_var& child : QRVINewDescendants_var(feature.Get())->GetAllChildren())
    EXPECT_FALSE(QRVICkeParm_var(child.Get()) && std::string(child->GetDisplayName()).find("Length") == 0);

  // Without a reference the factory makes nothing, nor on a part without sheet-metal parameters.
  EXPECT_FALSE(Factory()->CreateFlange(QRVISpecObject_var()));
  QRVTestPart bare;
  // The bare part does answer the sheet-metal interface, so the refusals below cannot be put down
  // to a missing interface.
  ASSERT_TRUE(QRVISmParameter_var(bare.Part().Get()));
  const QRVIZLP_Factory_var bareFactory(bare.Container());
  ASSERT_TRUE(bareFactory);
  EXPECT_FALSE(bareFactory->CreateFlange(bare.Part()));
  EXPECT_FALSE(bareFactory->CreatePredefinedFlange(bare.Part()));
}

TEST_F(FlangeFactory, BuildsTheDefaultFlangeInTheFoldedView) {
  ASSERT_TRUE(part.Flange({}));
  ASSERT_EQ(part.Update(), "");
  // The plate gives 100 x 50 x 2 = 10000 and the leg 2 x 50 x 10 = 1000. The bend is a quarter
  // ring between radii 4 and 6 over the width of 50, about 785.4, which makes about 11785.4 in
  // all.
  EXPECT_VOLUME(part.Folded(), 10000 + 2 * 50 * 10 + 50 * Pi * (36 - 16) / 4);
}

// One flange type for the parameterized build: the code passed to the flange and the name shown
// for the case.
struct Kind {
  const char* name;
  int type;
};
QRV_PARAM_PRINTER(Kind)
class FlangeKinds : public FlangeFactory, public testing::WithParamInterface<Kind> {};

TEST_P(FlangeKinds, BuildIntoASheetLargerThanThePlate) {
  ASSERT_TRUE(part.Flange({.type = GetParam().type}));
  ASSERT_EQ(part.Update(), "");
  // Must be fatal, since the next line dereferences the body.
  ASSERT_NE(part.Folded(), nullptr);
  // A lower bound only: 11000 is the plate with a flat leg of 10 and no bend, and the exact volume
  // of these shapes is not checked.
  EXPECT_GT(QRVBodyVolume(*part.Folded()), 10000 + 2 * 50 * 10);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Types, FlangeKinds, testing::Values(Kind{"Hem", 3}, Kind{"TearDrop", 4}),
                         [](const auto& info) { return std::string(info.param.name); });
