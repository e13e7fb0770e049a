// The corner relief as the feature factory makes it: its profile, radius, thickness and orientation from
// the part's last-used values, its place in the part, and the exchange of its profile.
#include <gtest/gtest.h>

#include "CornerReliefFixture.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVIStmCornerRelief.h"
#include "QRVSm_CornerReliefFactory.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

class CornerReliefFactory : public CornerReliefTest {
 protected:
  void SetUp() override { SetLastUsed({}); }
};

TEST_F(CornerReliefFactory, MakesAPredefinedCircleOfThicknessPlusRadiusDefinedInTheFlatPattern) {
  const QRVISmCornerRelief_var relief = NewRelief();
  ASSERT_TRUE(relief);
  const QRVISpecObject_var profile = Profile(relief);
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  ASSERT_TRUE(predefined) << "the default profile is the predefined one";
  EXPECT_TRUE(IsChildOf(profile, relief)) << "the profile stands under its relief";

  int kind = 0, type = 0, view = 0, mode = -1;
  EXPECT_EQ(predefined->GetProfileType(kind), S_OK);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(predefined->GetType(type), S_OK);
  EXPECT_EQ(type, 1) << "a circle";
  EXPECT_EQ(predefined->GetDefinitionView(view), S_OK);
  EXPECT_EQ(view, 1) << "defined in the flat pattern";
  EXPECT_EQ(predefined->GetPositionMode(mode), S_OK);
  EXPECT_EQ(mode, 0) << "the centre is computed";

  // The radius t + R, a plain value under the profile, with the range the factory gives it.
  QRVListValQRVISpecObject_var dimensions;
  ASSERT_EQ(predefined->GetDimensions(dimensions), S_OK);
  ASSERT_EQ(dimensions.Size(), 1);
  const QRVICkeParm_var radius(dimensions[1].Get());
  ASSERT_TRUE(radius);
  EXPECT_EQ(radius->GetName(), QRVUnicodeString("ReliefProfileRadius"));
  EXPECT_DOUBLE_EQ(QRVIParmAsStored_var(radius.Get())->ValueStored(), 6.0);
  EXPECT_DOUBLE_EQ(radius->Value(), 0.006);
  EXPECT_FALSE(radius->GetDrivingRelation()) << "no relation ties it to the part's parameters";
  EXPECT_TRUE(IsChildOf(radius, profile));
  double low = 0, high = 0;
  int lowKind = -1, highKind = -1;
  radius->GetManipulator()->GetRange(low, lowKind, high, highKind);
  EXPECT_EQ(lowKind, 2);
  EXPECT_EQ(highKind, 0);
  EXPECT_GT(low, 0);

  // The thickness is the part's own parameter, shared.
  QRVISpecObject_var partThickness;
  ASSERT_EQ(QRVISmParameter_var(Reference().Get())->GetThicknessParm(partThickness), S_OK);
  const QRVISpecAttrAccess_var access = Access(relief);
  EXPECT_EQ(access->GetSpecObject(Keys::GetKeyQRVSm_CornerReliefThickness(access)), partThickness);
  double thickness = 0;
  EXPECT_EQ(relief->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2.0);

  int orientation = 7;
  EXPECT_EQ(relief->GetOrientation(orientation), E_FAIL) << "a predefined relief has no orientation";
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(access->GetAttrState(Keys::GetKeyQRVSm_CornerReliefOrientation(access)), QRVAttrUnset);

  // Inserted behind the part's current feature: it is the last sheet feature of the body.
  EXPECT_EQ(Part().Last(), QRVISpecObject_var(relief.Get()));
}

TEST_F(CornerReliefFactory, TakesTheFlatPatternAsMasterWhenItsDefinitionViewIsApplied) {
  const QRVISmCornerRelief_var relief = NewRelief();
  ASSERT_TRUE(relief);
  const QRVIZLPBaseComponent_var component(relief.Get());
  ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
  EXPECT_EQ(component->TestViewIsSlave(QRVFlatView), 0);
  EXPECT_EQ(component->TestViewIsSlave(QRVFoldedView), 1);
  // A profile defined in the folded view (definition view 2) makes the folded extension master.
  ASSERT_EQ(QRVISmReliefProfile_var(Profile(relief).Get())->SetDefinitionView(2), S_OK);
  ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
  EXPECT_EQ(component->TestViewIsSlave(QRVFoldedView), 0);
  EXPECT_EQ(component->TestViewIsSlave(QRVFlatView), 1);
}

// The technological view tells a computed centre from a given one by what the factory left.
TEST_F(CornerReliefFactory, MakesAReliefWhoseCentreIsComputedUntilOneIsGiven) {
  const QRVISmCornerRelief_var relief = NewRelief();
  ASSERT_TRUE(relief);
  const QRVIStmCornerRelief_var technological(relief.Get());
  ASSERT_TRUE(technological);
  int type = 0;
  EXPECT_EQ(technological->GetReliefType(type), S_OK);
  EXPECT_EQ(type, 2) << "a circle about the computed centre";
  // Where the flat bend axes of A and B cross, half a zone beyond the wall's corner.
  QRVListValQRVISpecObject_var supports;
  supports.Append(FlangeA());
  supports.Append(FlangeB());
  ASSERT_EQ(relief->SetSupports(supports), S_OK);
  ASSERT_EQ(QRVISmReliefProfile_Predefined_var(Profile(relief).Get())->SetSupports(supports), S_OK);
  QRVPoint_var centre;
  ASSERT_EQ(technological->GetCenterPoint(centre), S_OK);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->GetMathPoint().DistanceTo(QRVMathPoint(103.770720, 63.770720, 0)), 0.0, 1e-6);

  const QRVISpecObject_var corner = Part().Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({100, 60}); });
  QRVListValQRVISpecObject_var positions;
  positions.Append(corner);
  ASSERT_EQ(QRVISmReliefProfile_Predefined_var(Profile(relief).Get())->SetPositionsSpecs(positions), S_OK);
  EXPECT_EQ(technological->GetReliefType(type), S_OK);
  EXPECT_EQ(type, 3) << "a circle about a given centre";
  QRVPoint_var position;
  ASSERT_EQ(technological->GetPositionPoint(position), S_OK);
  ASSERT_TRUE(position);
  const QRVMathPoint at = position->GetMathPoint();
  EXPECT_NEAR(at.DistanceTo(QRVMathPoint(100, 60, 0)), 0.0, 1e-9);
}

// What the part last used decides the profile, the centre and the radius of the next relief.
TEST_F(CornerReliefFactory, FollowsTheLastUsedValuesOfThePart) {
  struct Case {
    const char* what;
    LastUsed values;
    int kind;  // 1 user, 2 predefined
    int positionMode;
    double radius;  // stored, for a predefined profile
  };
  const Case cases[] = {
      {"none", {}, 2, 0, 6.0},
      {"a radius of 3", {.radius = 3.0}, 2, 0, 3.0},
      {"a radius of 0", {.radius = 0.0}, 2, 0, 6.0},
      {"a circle with a given centre", {.predefinedType = 1, .autoCenter = 0}, 2, 1, 6.0},
      {"a circle with a computed centre", {.predefinedType = 1, .autoCenter = 1}, 2, 0, 6.0},
      {"another predefined type", {.predefinedType = 2, .autoCenter = 0}, 2, 0, 6.0},
      {"another main type", {.mainType = 2, .radius = 5.0}, 2, 0, 5.0},
      {"a user profile", {.mainType = 1, .predefinedType = 1}, 1, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastUsed(c.values);
    const QRVISmCornerRelief_var relief = NewRelief();
    ASSERT_TRUE(relief);
    const QRVISmReliefProfile_var profile(Profile(relief).Get());
    ASSERT_TRUE(profile);
    int kind = 0, mode = -1, view = 0;
    profile->GetProfileType(kind);
    profile->GetPositionMode(mode);
    profile->GetDefinitionView(view);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(mode, c.positionMode);
    EXPECT_EQ(view, 1);
    int orientation = 0;
    if (c.kind == 2) {
      EXPECT_DOUBLE_EQ(StoredRadius(QRVISpecObject_var(profile.Get())), c.radius);
      EXPECT_EQ(relief->GetOrientation(orientation), E_FAIL);
    } else {
      // The user relief gets its orientation parameter, true, at creation.
      const QRVISpecAttrAccess_var access = Access(relief);
      const QRVISpecObject_var parameter =
          access->GetSpecObject(Keys::GetKeyQRVSm_CornerReliefOrientation(access));
      ASSERT_TRUE(parameter);
      EXPECT_TRUE(IsChildOf(parameter, relief));
      EXPECT_EQ(relief->GetOrientation(orientation), S_OK);
      EXPECT_EQ(orientation, 1);
      EXPECT_EQ(QRVINewDescendants_var(profile.Get())->GetDirectChildren("QRVICkeParm").Size(), 0);
    }
  }
}

// The feature factory exchanges the profile with the defaults of a factory that read no last-used
// values; the old profile leaves the relief.
TEST_F(CornerReliefFactory, ExchangesTheProfileOfARelief) {
  const QRVISmCornerRelief_var relief = NewRelief();
  ASSERT_TRUE(relief);
  const QRVISpecObject_var circle = Profile(relief);
  const QRVISpecObject_var reliefFeature(relief.Get());

  SetLastUsed({.mainType = 1, .predefinedType = 1, .radius = 3.0});
  ASSERT_EQ(Factory()->CreateUserReliefProfile(reliefFeature, Reference()), S_OK);
  const QRVISpecObject_var sketched = Profile(relief);
  ASSERT_TRUE(QRVISmReliefProfile_User_var(sketched.Get()));
  EXPECT_FALSE(IsChildOf(circle, relief)) << "the old profile left the relief";
  EXPECT_TRUE(IsChildOf(sketched, relief));
  int mode = -1;
  QRVISmReliefProfile_var(sketched.Get())->GetPositionMode(mode);
  EXPECT_EQ(mode, 0) << "zeros, not the part's last-used values";

  // No orientation parameter until the first query, which makes it true.
  const QRVISpecAttrAccess_var access = Access(relief);
  const QRVISpecAttrKey_var orientationKey = Keys::GetKeyQRVSm_CornerReliefOrientation(access);
  EXPECT_EQ(access->GetAttrState(orientationKey), QRVAttrUnset);
  int orientation = 0;
  EXPECT_EQ(relief->GetOrientation(orientation), S_OK);
  EXPECT_EQ(orientation, 1);
  const QRVISpecObject_var parameter = access->GetSpecObject(orientationKey);
  ASSERT_TRUE(parameter);
  EXPECT_TRUE(IsChildOf(parameter, relief));
  QRVISpecObject_var again;
  EXPECT_EQ(relief->GetOrientationParameter(again), S_OK);
  EXPECT_EQ(again, parameter) << "made once";

  ASSERT_EQ(Factory()->CreatePredefinedReliefProfile(reliefFeature, Reference()), S_OK);
  const QRVISpecObject_var circleAgain = Profile(relief);
  ASSERT_TRUE(QRVISmReliefProfile_Predefined_var(circleAgain.Get()));
  EXPECT_FALSE(IsChildOf(sketched, relief));
  EXPECT_DOUBLE_EQ(StoredRadius(circleAgain), 6.0) << "t + R, not the last-used radius";
  QRVISmReliefProfile_var(circleAgain.Get())->GetPositionMode(mode);
  EXPECT_EQ(mode, 0) << "a computed centre, though the part last used a given one";

  EXPECT_EQ(Factory()->CreatePredefinedReliefProfile(nullptr, Reference()), E_FAIL);
  EXPECT_EQ(Factory()->CreateUserReliefProfile(reliefFeature, nullptr), E_FAIL);
  EXPECT_EQ(Profile(relief), circleAgain) << "a refused exchange changes nothing";
}

// The old profile leaves the relief's children only when it is the relief's one profile child.
TEST_F(CornerReliefFactory, GivesAReliefAProfileOnce) {
  const QRVISmCornerRelief_var relief = NewRelief();
  ASSERT_TRUE(relief);
  const QRVISpecObject_var reliefFeature(relief.Get());
  const QRVISpecObject_var first = Profile(relief);
  QRVSm_CornerReliefFactory factory(Reference(), QRVIContainer_var(Part().Host().Container()));

  EXPECT_EQ(factory.SetReliefProfile(reliefFeature, first), S_OK);
  EXPECT_EQ(Profile(relief), first);
  EXPECT_TRUE(IsChildOf(first, relief));

  QRVISpecObject_var second, third;
  ASSERT_EQ(factory.CreatePredefinedReliefProfile(second), S_OK);
  ASSERT_EQ(factory.CreateUserReliefProfile(third), S_OK);
  QRVINewDescendants_var(relief.Get())->AddChild(second.Get());
  ASSERT_EQ(factory.SetReliefProfile(reliefFeature, third), S_OK);
  EXPECT_EQ(Profile(relief), third);
  EXPECT_TRUE(IsChildOf(first, relief)) << "two profile children: neither is taken out";
  EXPECT_TRUE(IsChildOf(third, relief));

  EXPECT_EQ(factory.SetReliefProfile(reliefFeature, nullptr), E_FAIL);
  EXPECT_EQ(factory.SetReliefProfile(Wall(), third), E_FAIL) << "a wall is no corner relief";
}

TEST_F(CornerReliefFactory, RefusesAReferenceThatIsNotTheSheetMetalParameters) {
  const QRVIContainer_var container(Part().Host().Container());
  const int before = QRVIDescendants_var(Part().Host().MainBody().Get())->GetDirectChildren().Size();
  QRVSm_CornerReliefFactory onAFlange(FlangeA(), container);
  QRVISpecObject_var made = Wall();
  EXPECT_EQ(onAFlange.CreateCornerRelief(made), E_FAIL);
  EXPECT_FALSE(made);
  EXPECT_EQ(onAFlange.CreatePredefinedReliefProfile(made), E_FAIL);
  EXPECT_EQ(onAFlange.CreateUserReliefProfile(made), E_FAIL);
  EXPECT_FALSE(made);
  QRVSm_CornerReliefFactory withoutContainer(Reference(), nullptr);
  EXPECT_EQ(withoutContainer.CreateCornerRelief(made), E_FAIL);
  EXPECT_FALSE(Factory()->CreateCornerRelief(nullptr)) << "a null reference creates nothing";
  EXPECT_FALSE(Factory()->CreateCornerRelief(FlangeA()));
  EXPECT_EQ(QRVIDescendants_var(Part().Host().MainBody().Get())->GetDirectChildren().Size(), before);
}

// An algorithm configuration that throws a platform error when the factory stores it on a new relief, as
// long as a test wants it to.
bool throwOnConfiguration = false;
int WhileThrowing(QRVBaseUnknown*) { return throwOnConfiguration ? 1 : 0; }

class ThrowingConfiguration : public virtual QRVIAlgorithmConfiguration {
  QRV_CLASS(ThrowingConfiguration, QRVBaseUnknown)
 public:
  HRESULT CreateConfigurationData() override {
    QRVThrow<QRVInternalError>("QRVSm_Relief_ERR_0200", __FILE__, __LINE__);
  }
  QRVSoftwareConfiguration_var GetConfiguration(int* justMade) override {
    if (justMade) *justMade = 0;
    return nullptr;
  }
  HRESULT StoreConfiguration(QRVSoftwareConfiguration*) override { return E_FAIL; }
  HRESULT ForceNewConfiguration(QRVSoftwareConfiguration*) override { return E_FAIL; }
};
QRV_BOA_IF(QRVIAlgorithmConfiguration, ThrowingConfiguration, WhileThrowing, "QRVSm_CornerRelief");

// A platform error caught after the relief's inputs were given fails the creation, and the feature
// factory hands out nothing.
TEST_F(CornerReliefFactory, FailsWhenAPlatformErrorIsCaughtOnTheWay) {
  QRVSm_CornerReliefFactory factory(Reference(), QRVIContainer_var(Part().Host().Container()));
  QRVISpecObject_var made;
  throwOnConfiguration = true;
  const HRESULT created = factory.CreateCornerRelief(made);
  const QRVISpecObject_var handedOut = Factory()->CreateCornerRelief(Reference());
  throwOnConfiguration = false;
  QRVError::QRVCleanLastError();
  EXPECT_EQ(created, E_FAIL);
  EXPECT_TRUE(made) << "the relief stays in the output for the caller";
  EXPECT_FALSE(handedOut);
}

}  // namespace
