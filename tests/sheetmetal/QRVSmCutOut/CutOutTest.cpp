// The cut-out's attributes, as the feature factory values them and as its operations turn them.
#include "CutOutFixture.h"

namespace {

// A new cut-out in a part that stores no defaults: a basic, through cut-out on the bottom skin.
TEST_F(CutOut, ANewCutOutIsABasicThroughCutOnTheBottomSkin) {
  // The factory is called directly, with no profile and no update, so the values read below are
  // the ones that the creation itself leaves.
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  EXPECT_FALSE(cutOut->IsAdvanced());
  EXPECT_EQ(cutOut->GetSkinType(), 1);
  EXPECT_EQ(cutOut->GetInContext(), 0);
  EXPECT_EQ(cutOut->GetThickProfile(), 0);
  EXPECT_EQ(cutOut->GetMiddlePosition(), 0);
  // Each out parameter starts at a value other than the expected one, here 0 against 1, so a
  // getter that writes nothing fails its check.
  short side = 0;
  cutOut->GetSide(side);
  EXPECT_EQ(side, 1);
  for (int index : {0, 1}) {
    int type = -1;
    EXPECT_EQ(cutOut->GetLimitType(index, type), S_OK);
    EXPECT_EQ(type, 1) << index;
  }
  double start = -1, end = -1;
  cutOut->GetLimitValue(0, start);
  cutOut->GetLimitValue(1, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2) << "the sheet's thickness";
  double first = 0, second = 0, tolerance = -1;
  EXPECT_EQ(cutOut->GetFirstThicknessValue(first), S_OK);
  EXPECT_EQ(cutOut->GetSecondThicknessValue(second), S_OK);
  EXPECT_EQ(cutOut->GetSplitToleranceValue(tolerance), S_OK);
  EXPECT_DOUBLE_EQ(first, 0.002);
  EXPECT_DOUBLE_EQ(second, 0.002);
  EXPECT_EQ(tolerance, 0);
  EXPECT_FALSE(cutOut->IsDirectionInverted());
  QRVISpecObject_var profile, limit;
  // A negative HRESULT is a failure. Only the sign is checked, so the test does not depend on
  // which error code is answered.
  EXPECT_LT(cutOut->GetProfile(profile), 0);
  EXPECT_LT(cutOut->GetLimit(2, limit), 0) << "no third limit";
  QRVListValQRVISpecObject_var supports;
  cutOut->GetSupports(supports);
  EXPECT_TRUE(supports.IsEmpty());
}

TEST_F(CutOut, ItsTypeSideAndDirectionTurnAsTold) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  // Set first so that SetType has something to clear: without this line the 0 read below would
  // hold for a new cut-out as well.
  ASSERT_EQ(cutOut->SetInContext(1), S_OK);
  ASSERT_EQ(cutOut->SetType(1), S_OK);
  EXPECT_TRUE(cutOut->IsAdvanced());
  EXPECT_EQ(cutOut->GetInContext(), 0);
  int type = -1;
  cutOut->GetLimitType(0, type);
  EXPECT_EQ(type, 0);
  // The knowledge parameter wins over the attribute.
  QRVICkeParm_var parameter;
  ASSERT_EQ(cutOut->GetTypeParameter(parameter), S_OK);
  parameter->Valuate(0.0);
  EXPECT_FALSE(cutOut->IsAdvanced());

  short side = 0;
  // The side is a sign: from the initial 1, one inversion gives -1.
  cutOut->InvertSide();
  cutOut->GetSide(side);
  EXPECT_EQ(side, -1);

  QRVMathVector direction;
  ASSERT_EQ(cutOut->GetDirection(&direction), S_OK);
  EXPECT_NEAR(direction.GetZ(), 1, 1e-12) << "the sketch's normal";
  // The first call turns the direction from z = 1 to z = -1, and the second finds it inverted and
  // leaves it. A plain toggle would end upright again, so two calls are needed to tell the
  // difference.
  cutOut->InvertDirection(false);
  cutOut->InvertDirection(false);
  EXPECT_TRUE(cutOut->IsDirectionInverted()) << "without force only an upright direction turns";
  cutOut->GetDirection(&direction);
  EXPECT_NEAR(direction.GetZ(), -1, 1e-12);
  cutOut->InvertDirection(true);
  EXPECT_FALSE(cutOut->IsDirectionInverted());
}

// A cut-out stored before its thickness parameters existed gets them on first request.
TEST_F(CutOut, AMissingThicknessIsCreatedOnFirstRequest) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  const QRVISpecAttrAccess_var access(cutOut.Get());
  access->UnsetAttributeValue(access->GetAttrKey("QRVSmCutOutThickness1"));
  double first = 0;
  // The value is asked for before the parameter, so it is this getter that has to create what was
  // unset, with the same default as a new cut-out.
  ASSERT_EQ(cutOut->GetFirstThicknessValue(first), S_OK);
  EXPECT_DOUBLE_EQ(first, 0.002);
  QRVICkeParm_var parameter;
  ASSERT_EQ(cutOut->GetFirstThickness(parameter), S_OK);
  EXPECT_EQ(std::string(parameter->GetName().ConvertToChar()), "FirstThickness");
  EXPECT_TRUE(QRVIDescendants_var(cutOut.Get())->IsChild(parameter.Get()));
}

}  // namespace

namespace {

// Through the sheet-metal commands' interface, the new profile is hidden, the released one shown again,
// and the direction follows the new sketch.
TEST_F(CutOut, ANewProfileHidesItselfAndShowsTheOldOne) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  // Fetched before the exchange, because afterwards the cut-out answers with the new profile.
  QRVISpecObject_var old;
  ASSERT_EQ(cutOut->GetProfile(old), S_OK);
  // The rectangle is the same and only the sketch's normal is reversed. InvertDirection is not
  // called, so the z = -1 read at the end can come only from following the new sketch.
  const QRVISpecObject_var flipped = Sketch(Rectangle(30, 20, 20, 10), 0, true);
  ASSERT_EQ(QRVIZLPCutOut_var(cutOut.Get())->SetProfile(flipped, true), S_OK);
  EXPECT_EQ(QRVIGraphicProperties_var(old.Get())->GetShowMode(), QRVShow);
  EXPECT_EQ(QRVIGraphicProperties_var(flipped.Get())->GetShowMode(), QRVNoShow);
  QRVMathVector direction;
  ASSERT_EQ(cutOut->GetDirection(&direction), S_OK);
  EXPECT_NEAR(direction.GetZ(), -1, 1e-12);
}

}  // namespace
