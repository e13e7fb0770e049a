// A multi corner relief made through its factory: a circle of radius t + R unless the part's last-used
// values say otherwise, defined in the view that is current at its creation.
#include <gtest/gtest.h>

#include "CornerPartFixture.h"
#include "QRVICkeParm.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVSm_DefaultValues.h"
#include "QRVTestPart.h"

namespace {

using namespace MultiCornerReliefKeys;

QRVUnicodeString ParameterName(const QRVISpecObject_var& parameter) {
  const QRVICkeParm_var knowledge(parameter.Get());
  return knowledge ? knowledge->GetName() : QRVUnicodeString();
}

}  // namespace

class Creation : public CornerPart {};

TEST_F(Creation, TheFactoryMakesACircleOfThicknessPlusBendRadius) {
  ASSERT_TRUE(NewRelief());
  EXPECT_STREQ(relief->GetType(), "QRVSmMultiCornerRelief");
  int type = 0;
  EXPECT_EQ(multi->GetProfileType(type), S_OK);
  EXPECT_EQ(type, MultiCornerReliefProfile::Circle);
  double dimension = 0;
  EXPECT_EQ(multi->GetDimension(dimension), S_OK);
  EXPECT_NEAR(dimension, 6.0, 1e-9);
  QRVISpecObject_var parameter;
  ASSERT_EQ(multi->GetDimensionParameter(parameter), S_OK);
  EXPECT_EQ(ParameterName(parameter), QRVUnicodeString(RadiusParameter));
  EXPECT_EQ(multi->GetNbCorners(), 0);
  EXPECT_FALSE(multi->IsComplete()) << "a relief without corner";

  // The feature stands after flange B, and its input in each view is flange B's result.
  QRVISpecObject_var input, other;
  ASSERT_EQ(multi->GetInputFeatures(QRVString(QRVFlatView), input, other), S_OK);
  EXPECT_EQ(input.Get(), Input(QRVFlatView).Get());
  EXPECT_EQ(other.Get(), Input(QRVFoldedView).Get());
}

// The view of the part when the relief is made is the one it is defined in.
TEST_F(Creation, TheDefinitionViewIsTheViewCurrentAtCreation) {
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    Part().Host().Views()->SetCurrentView(view);
    ASSERT_TRUE(NewRelief());
    QRVString defined;
    EXPECT_EQ(multi->GetDefinitionView(defined), S_OK);
    EXPECT_EQ(defined, QRVString(view));
    QRVISpecObject_var input, other;
    ASSERT_EQ(multi->GetDefinitionInputFeatures(input, other), S_OK);
    EXPECT_EQ(input.Get(), Input(view).Get()) << view;
    TearDown();
  }
  Part().Host().Views()->SetCurrentView(QRVFoldedView);
}

// The part's last-used values: a user profile or a square is kept, anything else is a circle; a
// dimension below a micrometre is none.
TEST_F(Creation, TheLastUsedValuesGiveTypeAndDimension) {
  struct Case {
    int lastType;
    double lastDimension;
    int type;
    double dimension;
    const char* name;
  };
  for (const Case& c : {Case{3, 0.0, 3, 6.0, LengthParameter}, Case{7, 0.0, 2, 6.0, RadiusParameter},
                        Case{1, 4.5, 1, 4.5, RadiusParameter}, Case{2, 5e-7, 2, 6.0, RadiusParameter},
                        Case{2, 1e-6, 2, 1e-6, RadiusParameter}}) {
    {
      QRVSm_DefaultValues defaults(Part().Host().Part());
      int lastType = c.lastType;
      double lastDimension = c.lastDimension;
      defaults.SetDefaultValue(DefaultType, lastType);
      defaults.SetDefaultValue(DefaultDimension, lastDimension);
    }
    ASSERT_TRUE(NewRelief());
    int type = 0;
    multi->GetProfileType(type);
    EXPECT_EQ(type, c.type) << c.lastType;
    double dimension = 0;
    multi->GetDimension(dimension);
    EXPECT_NEAR(dimension, c.dimension, 1e-12) << c.lastDimension;
    QRVISpecObject_var parameter;
    multi->GetDimensionParameter(parameter);
    EXPECT_EQ(ParameterName(parameter), QRVUnicodeString(c.name)) << c.lastType;
    TearDown();
  }
  QRVSm_DefaultValues defaults(Part().Host().Part());
  int none = 0;
  double zero = 0;
  defaults.SetDefaultValue(DefaultType, none);
  defaults.SetDefaultValue(DefaultDimension, zero);
}

TEST_F(Creation, WithoutReferenceNothingIsMade) {
  QRVSmMultiCornerReliefFactory factory(QRVIContainer_var(Part().Host().Container()));
  QRVISpecObject_var made = Part().Wall();
  EXPECT_EQ(factory.CreateMultiCornerRelief(made), E_FAIL);
  EXPECT_FALSE(made);
  double thickness = -1, radius = -1;
  factory.GetSMPValues(thickness, radius);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(radius, 0.0);
}
