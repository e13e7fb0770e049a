// The corner relief's and its profiles' attributes as the catalogue's key set reads and writes them:
// what the interfaces write is what the keys read, and the other way round, with the lists' rules.
#include <gtest/gtest.h>

#include "CornerReliefFixture.h"
#include "QRVError.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

// Keeps one relief open by two routes, its interface and the access to its stored attributes, so
// that a test can write by one and read by the other. Both keys are taken from this access and
// serve the relief only; a profile has an access and keys of its own, fetched in the tests that
// need them.
class CornerReliefAttributes : public CornerReliefTest {
 protected:
  void SetUp() override {
    SetLastUsed({});
    relief = NewRelief();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the relief and
    // both keys without checking them again.
    ASSERT_TRUE(relief);
    access = Access(relief);
    supportsKey = Keys::GetKeyQRVSm_CornerReliefSupports(access);
    optionsKey = Keys::GetKeyQRVSm_CornerReliefSupportsOptions(access);
    ASSERT_TRUE(supportsKey);
    ASSERT_TRUE(optionsKey);
  }
  // The status is dropped here, so a test that expects the read to fail calls GetSupports itself.
  QRVListValQRVISpecObject_var Supports() const {
    QRVListValQRVISpecObject_var supports;
    relief->GetSupports(supports);
    return supports;
  }
  // Null entries are kept in the list, since several tests hand them to the setters to see them
  // refused.
  static QRVListValQRVISpecObject_var ListOf(std::initializer_list<QRVISpecObject_var> features) {
    QRVListValQRVISpecObject_var list;
    for (const QRVISpecObject_var& feature : features) list.Append(feature);
    return list;
  }

  QRVISmCornerRelief_var relief;
  QRVISpecAttrAccess_var access;
  QRVISpecAttrKey_var supportsKey, optionsKey;
};

TEST_F(CornerReliefAttributes, KeepsAtMostTwoSupportsInOrder) {
  QRVListValQRVISpecObject_var supports;
  EXPECT_EQ(relief->GetSupports(supports), E_FAIL) << "no support yet";
  EXPECT_EQ(relief->AddSupport(nullptr), E_FAIL);

  // B goes in before A, so that a list put into another order would show in the comparisons below.
  ASSERT_EQ(relief->AddSupport(FlangeB()), S_OK);
  ASSERT_EQ(relief->AddSupport(FlangeA()), S_OK);
  EXPECT_EQ(relief->AddSupport(Wall()), E_FAIL) << "two already";
  EXPECT_EQ(access->GetList(supportsKey), ListOf({FlangeB(), FlangeA()}));
  EXPECT_EQ(Supports(), ListOf({FlangeB(), FlangeA()}));

  // A support that is not there cannot be removed; there is no room to add it either.
  EXPECT_EQ(relief->RemoveSupport(Wall()), E_FAIL);
  EXPECT_EQ(relief->AddOrRemoveSupport(Wall()), E_FAIL);
  // The same call removes a support that is there and adds one that is not. Taking B out frees a
  // place, which is why the wall, refused just above, is accepted next.
  EXPECT_EQ(relief->AddOrRemoveSupport(FlangeB()), S_OK);
  EXPECT_EQ(Supports(), ListOf({FlangeA()}));
  EXPECT_EQ(relief->AddOrRemoveSupport(Wall()), S_OK);
  EXPECT_EQ(Supports(), ListOf({FlangeA(), Wall()}));

  // Removing the only support leaves an empty list, and says so.
  ASSERT_EQ(relief->RemoveSupport(Wall()), S_OK);
  EXPECT_EQ(relief->RemoveSupport(FlangeA()), E_FAIL);
  EXPECT_EQ(access->GetListSize(supportsKey), 0);

  // No test for duplicates: the same flange twice is two supports.
  ASSERT_EQ(relief->AddSupport(FlangeA()), S_OK);
  ASSERT_EQ(relief->AddSupport(FlangeA()), S_OK);
  EXPECT_EQ(Supports(), ListOf({FlangeA(), FlangeA()}));
  ASSERT_EQ(relief->RemoveSupport(FlangeA()), E_FAIL) << "every entry goes, leaving none";
  EXPECT_EQ(access->GetListSize(supportsKey), 0);
}

// The setter empties the list and then stores entry by entry, so a failure does not mean that
// nothing changed: {A, null, B} fails and still leaves {A, B}.
TEST_F(CornerReliefAttributes, WritesTheSupportsItCanAndSaysWhenOneWasRefused) {
  EXPECT_EQ(relief->SetSupports(ListOf({FlangeA(), nullptr, FlangeB()})), E_FAIL);
  EXPECT_EQ(access->GetList(supportsKey), ListOf({FlangeA(), FlangeB()}));
  EXPECT_EQ(relief->SetSupports(ListOf({})), E_FAIL);
  EXPECT_EQ(access->GetListSize(supportsKey), 0) << "emptied in every case";

  // Written through the key, read through the interface: null entries are skipped.
  access->SetSpecObject(supportsKey, FlangeB().Get(), 0);
  access->SetSpecObject(supportsKey, nullptr, 0);
  access->SetSpecObject(supportsKey, FlangeA().Get(), 0);
  EXPECT_EQ(Supports(), ListOf({FlangeB(), FlangeA()}));
}

TEST_F(CornerReliefAttributes, KeepsOnlyOptionsThatAreZeroOrOne) {
  QRVRawCollint options;
  EXPECT_EQ(relief->GetSupportsOptions(options), E_FAIL) << "no option yet";
  // The list has its element type even while it holds no option.
  EXPECT_EQ(access->GetListElementType(optionsKey), tk_integer);

  struct Case {
    std::vector<int> written;
    HRESULT status;
    std::vector<int> stored;
  };
  // The cases run one after another on the same relief, so each also shows that the former list is
  // replaced: after {1, 0}, writing {1, 2} leaves {1}. A refused value does not stop the rest: of
  // {-1, 0, 3, 1} both 0 and 1 are stored, in that order. An empty list fails too, but still
  // clears what was there.
  const Case cases[] = {
      {{1, 0}, S_OK, {1, 0}},
      {{1, 2}, E_FAIL, {1}},
      {{-1, 0, 3, 1}, E_FAIL, {0, 1}},
      {{}, E_FAIL, {}},
  };
  for (const Case& c : cases) {
    QRVRawCollint written;
    for (int value : c.written) written.Append(value);
    EXPECT_EQ(relief->SetSupportsOptions(written), c.status);
    QRVRawCollint expected;
    for (int value : c.stored) expected.Append(value);
    EXPECT_EQ(access->GetIntegerList(optionsKey), expected);
  }

  // Values that the interface never writes are skipped when read.
  QRVRawCollint raw;
  // Of 5, 0, 1, -1 the reader gives 0, 1 and succeeds, whereas the setter reports a failure when
  // it drops a value.
  for (int value : {5, 0, 1, -1}) raw.Append(value);
  access->SetIntegerList(optionsKey, raw);
  ASSERT_EQ(relief->GetSupportsOptions(options), S_OK);
  QRVRawCollint expected;
  expected.Append(0);
  expected.Append(1);
  EXPECT_EQ(options, expected);
}

TEST_F(CornerReliefAttributes, ReadsAndWritesItsFeatureAttributesThroughTheKeys) {
  const QRVISpecAttrKey_var profileKey = Keys::GetKeyQRVSm_CornerReliefReliefProfile(access);
  const QRVISpecAttrKey_var thicknessKey = Keys::GetKeyQRVSm_CornerReliefThickness(access);
  const QRVISpecAttrKey_var orientationKey = Keys::GetKeyQRVSm_CornerReliefOrientation(access);
  const QRVISpecObject_var profile = Profile(relief);
  EXPECT_EQ(access->GetSpecObject(profileKey), profile);

  // Unset through the interface, the readers fail and leave their defaults.
  ASSERT_EQ(relief->SetReliefProfile(nullptr), S_OK);
  ASSERT_EQ(relief->SetThicknessParameter(nullptr), S_OK);
  EXPECT_EQ(access->GetAttrState(profileKey), QRVAttrUnset);
  // Starts as a feature that is there, so the check below proves that the failed read clears it.
  // The 9 given to the thickness serves the same end.
  QRVISpecObject_var read = Wall();
  EXPECT_EQ(relief->GetReliefProfile(read), E_FAIL);
  EXPECT_FALSE(read);
  double thickness = 9;
  EXPECT_EQ(relief->GetThickness(thickness), E_FAIL);
  EXPECT_EQ(thickness, 0.0);
  // A thickness that is no stored parameter cannot be read either.
  access->SetSpecObject(thicknessKey, Wall().Get());
  EXPECT_EQ(relief->GetThickness(thickness), E_FAIL);

  // Written through the keys, read through the interface.
  access->SetSpecObject(profileKey, profile.Get());
  // The factory takes the length in metres, and the relief gives it back in millimetres: 0.003
  // reads as 3.0.
  const QRVICkeParm_var three = QRVICkeParmFactory_var(Part().Host().Container())->CreateLength("T3", 0.003);
  access->SetSpecObject(thicknessKey, three.Get());
  EXPECT_EQ(relief->GetReliefProfile(read), S_OK);
  EXPECT_EQ(read, profile);
  EXPECT_EQ(relief->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 3.0) << "the stored value, in millimetres";

  // The orientation is stored as a boolean and read as a sign: false gives -1, true gives 1.
  const QRVICkeParm_var flag = QRVICkeParmFactory_var(Part().Host().Container())->CreateBoolean("Flag", 0);
  ASSERT_EQ(relief->SetOrientationParameter(QRVISpecObject_var(flag.Get())), S_OK);
  EXPECT_EQ(access->GetSpecObject(orientationKey), QRVISpecObject_var(flag.Get()));
  // 0 is neither of the two orientations, so a value that was not written would show.
  int orientation = 0;
  EXPECT_EQ(relief->GetOrientation(orientation), S_OK) << "a parameter that is there is read";
  EXPECT_EQ(orientation, -1);
}

TEST_F(CornerReliefAttributes, GivesAUserReliefItsOrientationOnFirstDemand) {
  ASSERT_EQ(Factory()->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), Reference()), S_OK);
  const QRVISpecAttrKey_var orientationKey = Keys::GetKeyQRVSm_CornerReliefOrientation(access);
  // Making the user profile does not yet make the parameter; the first SetOrientation below does.
  EXPECT_EQ(access->GetAttrState(orientationKey), QRVAttrUnset);
  struct Case {
    int set;
    int read;
  };
  // Only 1 is stored as true. The values 0, -1 and 2 are all accepted, stored as false and read as
  // -1. Going from 1 to 0 and back shows that the parameter changes both ways.
  for (const Case c : {Case{1, 1}, Case{0, -1}, Case{1, 1}, Case{-1, -1}, Case{2, -1}}) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(relief->SetOrientation(c.set), S_OK);
    int orientation = 0;
    EXPECT_EQ(relief->GetOrientation(orientation), S_OK);
    EXPECT_EQ(orientation, c.read);
    EXPECT_EQ(QRVICkeParm_var(access->GetSpecObject(orientationKey).Get())->ValueInteger(), c.read == 1);
  }
  // The parameter is a direct child of the relief. Five calls were made above, and a setter that
  // made a new one each time would leave five of that name.
  int made = 0;
  for (const QRVISpecObject_var& child :
       QRVINewDescendants_var(relief.Get())->GetDirectChildren("QRVICkeParm"))
    made += QRVICkeParm_var(child.Get())->GetName() == QRVUnicodeString("Orientation");
  EXPECT_EQ(made, 1) << "one orientation parameter, made on the first call";
}

// The profile's attributes, common and predefined.
TEST_F(CornerReliefAttributes, ReadsTheProfileAttributesTheWayTheyAreStored) {
  const QRVISpecObject_var profile = Profile(relief);
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  ASSERT_TRUE(predefined);
  const QRVISpecAttrAccess_var attributes = Access(profile);
  const QRVISpecAttrKey_var viewKey = Keys::GetKeyQRVSm_ReliefProfileDefinitionView(attributes);
  const QRVISpecAttrKey_var modeKey = Keys::GetKeyQRVSm_ReliefProfilePositionMode(attributes);
  const QRVISpecAttrKey_var typeKey = Keys::GetKeyQRVSm_ReliefProfile_PredefinedType(attributes);
  ASSERT_TRUE(viewKey && modeKey && typeKey);

  int view = 0, mode = -1, type = 0;
  // Both attributes are unset first, so that the reads give the getters' own defaults. The
  // starting values 0 and -1 differ from these, which shows that the outputs are written.
  attributes->UnsetAttributeValue(viewKey);
  attributes->UnsetAttributeValue(modeKey);
  EXPECT_EQ(predefined->GetDefinitionView(view), S_OK);
  EXPECT_EQ(view, 2) << "unset: the folded view";
  EXPECT_EQ(predefined->GetPositionMode(mode), S_OK);
  EXPECT_EQ(mode, 0);
  // The view is a boolean that is true for view 1 alone: 5 is accepted, stored as false and read
  // as 2.
  for (const int written : {2, 5, 1}) {
    ASSERT_EQ(predefined->SetDefinitionView(written), S_OK);
    EXPECT_EQ(attributes->GetBoolean(viewKey), written == 1);
    predefined->GetDefinitionView(view);
    EXPECT_EQ(view, written == 1 ? 1 : 2);
  }
  ASSERT_EQ(predefined->SetPositionMode(1), S_OK);
  EXPECT_EQ(attributes->GetBoolean(modeKey), 1);

  // Types 1 to 3 are stored from 0; any other value stores type 1.
  struct Case {
    int set;
    int stored;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{7, 0}, Case{0, 0}, Case{-2, 0}}) {
    ASSERT_EQ(predefined->SetType(c.set), S_OK);
    EXPECT_EQ(attributes->GetInteger(typeKey), c.stored);
    EXPECT_EQ(predefined->GetType(type), S_OK);
    EXPECT_EQ(type, c.stored + 1);
    // The getter common to all profiles must agree with the predefined profile's own.
    int asProfile = -1;
    EXPECT_EQ(predefined->GetPredefinedType(asProfile), S_OK);
    EXPECT_EQ(asProfile, type);
  }
  attributes->SetInteger(typeKey, 3);
  // A failed GetType leaves its output as it was, unlike GetReliefProfile, which clears it.
  type = 9;
  EXPECT_EQ(predefined->GetType(type), E_FAIL) << "a stored 3 is no type";
  EXPECT_EQ(type, 9);
  attributes->UnsetAttributeValue(typeKey);
  EXPECT_EQ(predefined->GetType(type), E_FAIL);
  // With no type stored, GetPredefinedType succeeds and gives 0 where GetType fails, so a caller
  // has to look at the value and not only at the status.
  int asProfile = -1;
  EXPECT_EQ(predefined->GetPredefinedType(asProfile), S_OK);
  EXPECT_EQ(asProfile, 0);
}

TEST_F(CornerReliefAttributes, KeepsTheProfileListsWithTheirOwnRules) {
  const QRVISpecObject_var profile = Profile(relief);
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  const QRVISpecAttrAccess_var attributes = Access(profile);
  const QRVISpecAttrKey_var dimensionsKey = Keys::GetKeyQRVSm_ReliefProfile_PredefinedDimensions(attributes);
  const QRVISpecAttrKey_var positionsKey =
      Keys::GetKeyQRVSm_ReliefProfile_PredefinedPositionsSpecs(attributes);
  const QRVISpecAttrKey_var supportsOfProfile =
      Keys::GetKeyQRVSm_ReliefProfile_PredefinedSupports(attributes);
  ASSERT_TRUE(dimensionsKey && positionsKey && supportsOfProfile);
  // The same three features fill every list: the setters accept a flange as a dimension without
  // asking for a parameter.
  const QRVISpecObject_var a = FlangeA(), b = FlangeB(), w = Wall();

  // Dimensions: a null entry unsets the list where it stands, the later entries follow.
  ASSERT_EQ(predefined->SetDimensions(ListOf({a, nullptr, b})), S_OK);
  EXPECT_EQ(attributes->GetList(dimensionsKey), ListOf({b}));
  EXPECT_EQ(predefined->SetDimensions(ListOf({})), E_FAIL);
  // A list of null entries only reads as no dimension; as positions, as an empty success.
  attributes->SetSpecObject(dimensionsKey, nullptr, 0);
  attributes->SetSpecObject(positionsKey, nullptr, 0);
  QRVListValQRVISpecObject_var read;
  EXPECT_EQ(predefined->GetDimensions(read), E_FAIL);
  EXPECT_EQ(predefined->GetPositionsSpecs(read), S_OK);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(predefined->ClearDimensions(), S_OK);
  EXPECT_EQ(attributes->GetListSize(dimensionsKey), 0);

  // Positions and supports: the non-null entries, success only without a null one.
  EXPECT_EQ(predefined->SetPositionsSpecs(ListOf({w, nullptr})), E_FAIL);
  EXPECT_EQ(attributes->GetList(positionsKey), ListOf({w}));
  ASSERT_EQ(predefined->SetPositionsSpecs(ListOf({b})), S_OK);
  EXPECT_EQ(predefined->GetPositionsSpecs(read), S_OK);
  EXPECT_EQ(read, ListOf({b}));
  EXPECT_EQ(predefined->ClearPositionsSpecs(), S_OK);
  // A cleared list fails to read, while the list holding just a null entry read with success
  // above.
  EXPECT_EQ(predefined->GetPositionsSpecs(read), E_FAIL);

  EXPECT_EQ(predefined->GetSupports(read), E_FAIL);
  ASSERT_EQ(predefined->SetSupports(ListOf({a, b})), S_OK);
  EXPECT_EQ(attributes->GetList(supportsOfProfile), ListOf({a, b}));
  EXPECT_EQ(predefined->GetSupports(read), S_OK);
  EXPECT_EQ(read, ListOf({a, b}));
  // The former a and b go before the null entry is refused, so nothing is left.
  EXPECT_EQ(predefined->SetSupports(ListOf({nullptr})), E_FAIL);
  EXPECT_EQ(attributes->GetListSize(supportsOfProfile), 0);
  // The two lists are separate, so supports meant for both have to be given to each, as AddRelief
  // does in ReliefFixture.h.
  EXPECT_EQ(access->GetListSize(supportsKey), 0) << "the profile's supports are not the relief's";
}

TEST_F(CornerReliefAttributes, TellsTheProfileKinds) {
  QRVISmReliefProfile_var profile(Profile(relief).Get());
  int kind = 0;
  EXPECT_EQ(profile->GetProfileType(kind), S_OK);
  EXPECT_EQ(kind, 2);
  // The user profile takes the place of the predefined one on the relief. The variable still holds
  // the former profile, so it is read again before the kind is checked.
  ASSERT_EQ(Factory()->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), Reference()), S_OK);
  profile = QRVISmReliefProfile_var(Profile(relief).Get());
  EXPECT_EQ(profile->GetProfileType(kind), S_OK);
  EXPECT_EQ(kind, 1);
  int type = 5;
  EXPECT_EQ(profile->GetPredefinedType(type), S_OK);
  EXPECT_EQ(type, 0) << "a user profile has no predefined type";
  // Asking for an interface that the object does not have gives null, which is how callers tell
  // the two kinds apart before using their own methods.
  EXPECT_FALSE(QRVISmReliefProfile_Predefined_var(profile.Get()));
  EXPECT_FALSE(QRVISmReliefProfile_User_var(Wall().Get()));
}

}  // namespace
