// The profile type and dimension of a multi corner relief: the enumerated type parameter, its values
// named as the relief draws them, the dimension taken in millimetres and held in metres, and what a
// change of type does to the corners, the sketch and the dimension's name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CornerPartFixture.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"

namespace {

using namespace MultiCornerReliefKeys;

QRVICkeParm_var Parameter(const QRVISpecObject_var& feature) { return QRVICkeParm_var(feature.Get()); }

void Unset(const QRVISpecObject_var& feature, const char* attribute) {
  const QRVISpecAttrAccess_var access(feature.Get());
  access->UnsetAttributeValue(access->GetAttrKey(attribute));
}

}  // namespace

class ProfileType : public CornerPart {
 protected:
  void SetUp() override {
    CornerPart::SetUp();
    ASSERT_TRUE(NewRelief());
  }
  QRVICkeParm_var TypeParameter() const {
    QRVISpecObject_var parameter;
    multi->GetProfileTypeParameter(parameter);
    return Parameter(parameter);
  }
  QRVICkeParm_var DimensionParameter() const {
    QRVISpecObject_var parameter;
    multi->GetDimensionParameter(parameter);
    return Parameter(parameter);
  }
};

// The enumeration numbers its values as the relief reads them: 1 user profile, 2 circle, 3 square.
TEST_F(ProfileType, TheTypeValuesAreNamedAsTheReliefReadsThem) {
  const QRVICkeParm_var type = TypeParameter();
  ASSERT_TRUE(type);
  EXPECT_EQ(type->GetName(), QRVUnicodeString(ProfileTypeParameter));
  for (const auto& [value, name] :
       {std::pair{1, "UserProfile"}, std::pair{2, "Round"}, std::pair{3, "Square"}}) {
    ASSERT_EQ(multi->SetProfileType(value), S_OK);
    int read = 0;
    EXPECT_EQ(multi->GetProfileType(read), S_OK);
    EXPECT_EQ(read, value);
    EXPECT_EQ(type->Show(), QRVUnicodeString(name)) << value;
  }
}

// Without its parameter the relief reads as a circle and a modification fails without making one;
// setting the type makes it.
TEST_F(ProfileType, AMissingTypeParameterIsMadeOnlyBySettingTheType) {
  Unset(relief, MultiCornerReliefKeys::ProfileType);
  int type = 0;
  EXPECT_EQ(multi->GetProfileType(type), E_FAIL);
  EXPECT_EQ(type, MultiCornerReliefProfile::Circle);
  EXPECT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::Square), E_FAIL);
  EXPECT_FALSE(TypeParameter());
  EXPECT_EQ(multi->SetProfileType(MultiCornerReliefProfile::Square), S_OK);
  ASSERT_TRUE(TypeParameter());
  EXPECT_EQ(multi->GetProfileType(type), S_OK);
  EXPECT_EQ(type, MultiCornerReliefProfile::Square);
}

// The dimension is given in millimetres; the parameter holds metres, and the first value of a relief
// without parameter is taken in metres, as the factory passes it.
TEST_F(ProfileType, TheDimensionIsInMillimetresOnceItExists) {
  ASSERT_EQ(multi->ValuateDimension(3), S_OK);
  double dimension = 0;
  EXPECT_EQ(multi->GetDimension(dimension), S_OK);
  EXPECT_NEAR(dimension, 3, 1e-12);
  EXPECT_NEAR(DimensionParameter()->Value(), 0.003, 1e-15);
  ASSERT_EQ(multi->SetDimension(12), S_OK);
  multi->GetDimension(dimension);
  EXPECT_NEAR(dimension, 12, 1e-12);

  Unset(relief, Radii);
  EXPECT_EQ(multi->GetDimension(dimension), E_FAIL);
  EXPECT_EQ(dimension, 0.0);
  EXPECT_EQ(multi->ValuateDimension(3), E_FAIL);
  ASSERT_EQ(multi->SetProfileType(MultiCornerReliefProfile::Square), S_OK);
  ASSERT_EQ(multi->SetDimension(0.005), S_OK);
  multi->GetDimension(dimension);
  EXPECT_NEAR(dimension, 5, 1e-12);
  EXPECT_EQ(DimensionParameter()->GetName(), QRVUnicodeString(LengthParameter));
  ASSERT_EQ(multi->SetDimension(5), S_OK);
  multi->GetDimension(dimension);
  EXPECT_NEAR(dimension, 5, 1e-12);
}

// A square's dimension is named for its side, a circle's for its radius.
TEST_F(ProfileType, AChangeOfTypeRenamesTheDimension) {
  QRVString length, radius;
  multi->GetNLSText(length, QRVString(LengthParameter));
  multi->GetNLSText(radius, QRVString(RadiusParameter));
  ASSERT_FALSE(length.IsEmpty());
  ASSERT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::Square), S_OK);
  EXPECT_TRUE(DimensionParameter()->GetName().EndsWith(length.View()));
  ASSERT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::Circle), S_OK);
  EXPECT_TRUE(DimensionParameter()->GetName().EndsWith(radius.View()));
}

// A user profile is one sketch at one corner of two bends: the other corners go, the one left loses its
// third bend and centre, and the relief is complete once it has its sketch. Back to a circle, the sketch
// goes.
TEST_F(ProfileType, AUserProfileKeepsOneCornerOfTwoBends) {
  const QRVISpecObject_var third = Select(WallTop());
  ASSERT_EQ(multi->AddCorner(Select(InnerA()), Select(InnerB()), third, Point({100, 60, 0})), S_OK);
  ASSERT_EQ(multi->AddCorner(Select(OuterA()), Select(OuterB()), nullptr, nullptr), S_OK);
  const QRVISpecObject_var dropped(Corner(2).Get());
  ASSERT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::User), S_OK);
  ASSERT_EQ(multi->GetNbCorners(), 1);
  EXPECT_TRUE(LifeCycleObject_var(dropped.Get())->IsDeleted()) << "the dropped corner stays in the document";
  EXPECT_TRUE(LifeCycleObject_var(third.Get())->IsDeleted()) << "the cleared third support";
  QRVISpecObject_var s1, s2, s3, center;
  EXPECT_EQ(multi->GetCorner(1, s1, s2, s3, center), S_OK);
  EXPECT_TRUE(s1 && s2);
  EXPECT_FALSE(s3);
  EXPECT_FALSE(center);
  EXPECT_FALSE(multi->IsComplete()) << "no sketch yet";

  const QRVISpecObject_var sketch = Part().Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}}); });
  ASSERT_EQ(multi->SetUserProfileSketch(sketch), S_OK);
  QRVISpecObject_var held;
  multi->GetUserProfileSketch(held);
  EXPECT_EQ(held.Get(), sketch.Get());
  EXPECT_TRUE(multi->IsDefinitionViewAllowed());
  EXPECT_TRUE(multi->IsComplete());

  ASSERT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::Circle), S_OK);
  multi->GetUserProfileSketch(held);
  EXPECT_FALSE(held);
  EXPECT_EQ(multi->GetNbCorners(), 1);
  EXPECT_TRUE(multi->IsComplete());
}

// A user profile defined in the folded view is refused for the life of the process once the switch
// "SmNoDefinedCornerReliefFoldView" is defined, whatever its value; other profiles and the flat view are
// not concerned. The switch is read once, so the check runs in a process of its own.
TEST_F(ProfileType, TheFoldViewSwitchRefusesAFoldedUserProfile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SmNoDefinedCornerReliefFoldView", "", 1);
        const bool circleAllowed = multi->IsDefinitionViewAllowed();
        multi->SetProfileType(MultiCornerReliefProfile::User);
        const bool userAllowed = multi->IsDefinitionViewAllowed();
        unsetenv("SmNoDefinedCornerReliefFoldView");
        const bool stillRefused = !multi->IsDefinitionViewAllowed();
        std::exit(circleAllowed && !userAllowed && stillRefused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
