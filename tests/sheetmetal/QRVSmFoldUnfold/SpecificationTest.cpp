// A fold/unfold feature's reference face, faces, angle parameters and angle, radius and mode types, kept
// in step in its six lists, on the bracket with its two bend faces.
#include <gtest/gtest.h>

#include <numbers>
#include <tuple>

#include "FoldUnfoldFixture.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmRSur.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVTestPart.h"

namespace {

using AngleType = QRVISmFoldUnfold::AngleType;
using RadiusType = QRVISmFoldUnfold::RadiusType;

// Drives one fold/unfold feature through its public interface and through its implementation
// object, and checks that the lists describing its faces stay aligned by position, counted from 1.
// SetUp creates the feature on the bracket and leaves feature, foldUnfold and impl as three ways
// to reach that same object, so a test can write by one and read by another. The selections top
// and bottom lie on the two sides of the single bend: they are stored as separate entries, yet a
// search treats them as one face. Two tests at the end use the bracket fixture directly, with a
// feature type that has no angles.
class FoldUnfoldSpecification : public FoldUnfoldBracket {
 protected:
  QRVISpecObject_var feature;
  QRVISmFoldUnfold_var foldUnfold;
  // A plain pointer to the object behind feature, used for list calls by key and for values the
  // interface does not hand out.
  TestFoldUnfold* impl = nullptr;
  QRVISpecObject_var top, bottom;

  // A fatal assertion in the base SetUp only returns from that function, so the failure is tested
  // here before the bracket's faces are used.
  void SetUp() override {
    FoldUnfoldBracket::SetUp();
    if (HasFatalFailure()) return;
    feature = NewFoldUnfold();
    foldUnfold = QRVISmFoldUnfold_var(feature.Get());
    impl = Impl(feature);
    ASSERT_TRUE(foldUnfold && impl);
    top = Select(inner);
    bottom = Select(outer);
  }

  // Starting from -1 keeps a call that writes nothing from passing for an empty list.
  int Count() {
    int count = -1;
    foldUnfold->GetNumberOfFoldUnfoldFaces(count);
    return count;
  }
  bool IsChild(const QRVISpecObject_var& object) const {
    return QRVINewDescendants_var(feature.Get())->IsChild(object.Get()) != 0;
  }
  // Gives the value in the parameter's own unit, degrees: a quarter bend reads 90 here, while
  // CreateNewAngle takes the same angle as pi / 2.
  static double Stored(const QRVISpecObject_var& parameter) {
    return QRVIParmAsStored_var(parameter.Get())->ValueStored();
  }
};

// IsBuilding needs both a face and a reference: it is false with neither, still false with a face
// alone, and true once the reference is set.
TEST_F(FoldUnfoldSpecification, AnAddedFaceGetsItsMeasuredAngleAndZeroTypesAtTheLastPosition) {
  EXPECT_FALSE(foldUnfold->IsBuilding());
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, angle), S_OK);
  ASSERT_TRUE(angle);
  EXPECT_NEAR(Stored(angle), 90.0, 1e-9);
  EXPECT_TRUE(IsChild(top) && IsChild(angle));
  EXPECT_FALSE(foldUnfold->IsBuilding()) << "no reference face yet";
  ASSERT_EQ(foldUnfold->SetReference(Select(wallTop)), S_OK);
  EXPECT_TRUE(foldUnfold->IsBuilding());

  QRVISpecObject_var second;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(bottom, second), S_OK);
  EXPECT_EQ(Count(), 2);
  QRVISpecObject_var face, parameter;
  // The outputs start from values other than the expected ones, so the zeros checked below must
  // have been written by GetFace.
  AngleType angleType = QRVISmFoldUnfold::ComputedAngle;
  RadiusType radiusType = QRVISmFoldUnfold::MoveRadius;
  int mode = 7;
  ASSERT_EQ(foldUnfold->GetFace(2, face, parameter, angleType, radiusType, &mode), S_OK);
  EXPECT_TRUE(face == bottom);
  EXPECT_TRUE(parameter == second);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::MeasuredAngle);
  EXPECT_EQ(radiusType, QRVISmFoldUnfold::NormalRadius);
  EXPECT_EQ(mode, 0);

  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  ASSERT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), S_OK);
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_EQ(angles.Size(), 2);
  EXPECT_EQ(angleTypes, QRVList<int>({0, 0}));
  EXPECT_EQ(radiusTypes, QRVList<int>({0, 0}));
  EXPECT_EQ(modes, QRVList<int>({0, 0})) << "no mode list yet: one 0 per face";
  // GetFaces hides a missing mode list by succeeding with zeros. GetModeTypes gives the same zeros
  // but fails, which lets a caller tell an absent list from one that really stores 0.
  QRVList<int> stored;
  EXPECT_LT(impl->GetModeTypes(stored), 0) << "the mode list itself is empty";
  EXPECT_EQ(stored, QRVList<int>({0, 0}));

  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);
  EXPECT_TRUE(foldUnfold->IsFaceInRefList(Select(wallBottom))) << "the same wall across the thickness";
  EXPECT_FALSE(foldUnfold->IsFaceInRefList(Select(inner)));
  // bottom, itself a selection of outer, is at position 2, but the search stops at the first match
  // across the thickness, which is top at position 1.
  int rank = 0;
  EXPECT_EQ(foldUnfold->GetFoldUnfoldFaceRank(Select(outer), rank), S_OK);
  EXPECT_EQ(rank, 1) << "the first face of the list is the same bend across the thickness";
  EXPECT_TRUE(foldUnfold->IsFaceInFoldUnfoldList(Select(outer)));
  EXPECT_FALSE(foldUnfold->IsFaceInFoldUnfoldList(Select(wallTop)));
  EXPECT_LT(foldUnfold->GetFoldUnfoldFaceRank(Select(wallTop), rank), 0);
  // The rank was 1 from the search before, so the failing search has to reset it to 0.
  EXPECT_EQ(rank, 0);
}

// A face whose angle cannot be measured would leave the angle list one short of the faces.
TEST_F(FoldUnfoldSpecification, AFaceWithoutMeasurableAngleIsRefusedAndNothingChanges) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, angle), S_OK);
  // A plain wall face, and the empty face feature of a cell that gives no selection.
  for (const QRVISpecObject_var& face : {Select(wallTop), QRVISpecObject_var()}) {
    SCOPED_TRACE(face ? "wall" : "empty");
    QRVISpecObject_var refused;
    EXPECT_LT(foldUnfold->AddFoldUnfoldFace(face, refused), 0);
    EXPECT_FALSE(refused);
    // The first face remains the only one, with one angle and one angle type. A face stored
    // without its angle would shift every later angle onto the wrong face.
    EXPECT_EQ(Count(), 1);
    QRVListValQRVISpecObject_var faces, angles;
    QRVList<int> angleTypes, radiusTypes;
    foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes);
    EXPECT_EQ(angles.Size(), 1);
    EXPECT_EQ(angleTypes.Size(), 1);
  }
}

// A name outside the six lists has no key, and a list holds only its own kind of entry: each refusal
// changes nothing.
TEST_F(FoldUnfoldSpecification, ListOperationsRefuseOtherNamesAndTheOtherKindOfEntry) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, angle), S_OK);
  // A mode other than 0 gives the mode list a stored entry, so that damage to it can be told from
  // the zeros handed out for a missing list.
  ASSERT_EQ(foldUnfold->ChangeModeType(1, 4), S_OK);
  // Reads the five lists that run parallel to the faces in one call and compares their contents,
  // not just their sizes, so a changed value is noticed as well as an added or dropped one.
  const auto unchanged = [&] {
    QRVListValQRVISpecObject_var faces, angles;
    QRVList<int> angleTypes, radiusTypes, modes;
    EXPECT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), S_OK);
    EXPECT_EQ(faces, QRVListValQRVISpecObject_var{top});
    EXPECT_EQ(angles, QRVListValQRVISpecObject_var{angle});
    EXPECT_EQ(angleTypes, QRVList<int>({0}));
    EXPECT_EQ(radiusTypes, QRVList<int>({0}));
    EXPECT_EQ(modes, QRVList<int>({4}));
  };
  // The cast is needed because the loop's list must have one element type: a bare nullptr would
  // not deduce as const char*.
  for (const char* name : {"FoldUnfold_Other", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "null");
    QRVListValQRVISpecObject_var entries;
    QRVList<int> values;
    QRVISpecObject_var entry;
    int value = -1;
    EXPECT_EQ(impl->GetList(name, entries), E_FAIL);
    EXPECT_EQ(impl->GetList(name, values), E_FAIL);
    EXPECT_EQ(impl->GetList(name, 1, entry), E_FAIL);
    EXPECT_EQ(impl->GetNbValues(name, value), E_FAIL);
    EXPECT_EQ(value, 0);
    // The last argument is the position, and 0 means append. If the name were accepted, the list
    // would therefore grow.
    EXPECT_EQ(impl->SetValue(name, 1, 0), E_FAIL);
    EXPECT_EQ(impl->SetValue(name, top, 0), E_FAIL);
    EXPECT_EQ(impl->ChangeValue(name, 1, 1), E_FAIL);
    EXPECT_EQ(impl->RemoveValue(name, 1), E_FAIL);
    EXPECT_EQ(impl->RemoveList(name), E_FAIL);
    unchanged();
  }
  // Integers go to the type lists only, face features and parameters to the others.
  for (const char* faceList :
       {FoldUnfoldKeys::ReferenceFaces, FoldUnfoldKeys::Faces, FoldUnfoldKeys::Angles}) {
    SCOPED_TRACE(faceList);
    QRVList<int> values;
    // The overload is chosen by the type of the output, so the kind of entry can only be checked
    // against the name at run time. The loop after this one makes the opposite mismatch.
    EXPECT_EQ(impl->GetList(faceList, values), E_FAIL);
    EXPECT_EQ(impl->SetValue(faceList, 1, 0), E_FAIL);
  }
  for (const char* integerList :
       {FoldUnfoldKeys::AngleTypes, FoldUnfoldKeys::RadiusTypes, FoldUnfoldKeys::ModeTypes}) {
    SCOPED_TRACE(integerList);
    QRVListValQRVISpecObject_var entries;
    QRVISpecObject_var entry;
    EXPECT_EQ(impl->GetList(integerList, entries), E_FAIL);
    EXPECT_EQ(impl->GetList(integerList, 1, entry), E_FAIL);
    EXPECT_EQ(impl->SetValue(integerList, top, 0), E_FAIL);
  }
  unchanged();
}

TEST_F(FoldUnfoldSpecification, TypesChangeOnlyAtTheirFacesPositions) {
  QRVISpecObject_var angle;
  // The third selection is on the same face as top and is still accepted: adding does not reject
  // duplicates, so a test can have three positions on a part with one bend.
  for (const QRVISpecObject_var& face : {top, bottom, Select(inner)})
    ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(face, angle), S_OK);
  ASSERT_EQ(Count(), 3);
  // A radius list shorter than the faces is filled with zeros first.
  impl->SetValue(FoldUnfoldKeys::RadiusTypes, 0, 0);
  QRVList<int> radii;
  impl->GetRadiusTypes(radii);
  // Writing at position 0 appended an entry, 3 + 1 = 4, so the radius list is now longer than the
  // list of faces.
  ASSERT_EQ(radii.Size(), 4) << "one entry too many, as a stale list could hold";
  // The valid range comes from the three faces and not from the longer radius list: 1 and 3 are
  // accepted, while 0, 4 and -1 are refused.
  for (const auto& [position, accepted] : {std::pair{0, false}, std::pair{1, true}, std::pair{3, true},
                                           std::pair{4, false}, std::pair{-1, false}}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(SUCCEEDED(foldUnfold->ChangeAngleType(position, QRVISmFoldUnfold::MeasuredPlusParameterAngle)),
              accepted && position <= 3);
    EXPECT_EQ(SUCCEEDED(foldUnfold->ChangeModeType(position, 4)), accepted);
  }
  QRVList<int> modes;
  impl->GetAttrModeTypes(modes);
  // Only positions 1 and 3 were written, so the 0 between them is the filler that keeps the second
  // mode in its place.
  EXPECT_EQ(modes, QRVList<int>({4, 0, 4}));
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes;
  foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes);
  EXPECT_EQ(angleTypes, QRVList<int>({2, 0, 2})) << "position 0 appended nothing";
  int mode = -1;
  // Reading past the end, here position 9 of 3, succeeds with mode 0, whereas ChangeModeType
  // refuses such a position.
  EXPECT_EQ(foldUnfold->GetModeType(9, mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(foldUnfold->ChangeRadiusType(0, QRVISmFoldUnfold::FixRadius), E_FAIL);
  EXPECT_EQ(foldUnfold->ChangeRadiusType(2, QRVISmFoldUnfold::FixRadius), S_OK);
  impl->GetRadiusTypes(radii);
  // FixRadius is stored as 1 at position 2. The surplus fourth entry stays, since changing a type
  // does not trim the list.
  EXPECT_EQ(radii, QRVList<int>({0, 1, 0, 0}));
}

TEST_F(FoldUnfoldSpecification, AnEmptyRadiusListIsFilledWithZerosBeforeItIsWritten) {
  QRVISpecObject_var angle;
  // SetFace is called on the implementation with an empty angle handle, which leaves three faces
  // stored and no radius types.
  for (const QRVISpecObject_var& face : {top, bottom, Select(inner)}) impl->SetFace(face, angle, {}, {}, 0);
  QRVList<int> radii;
  EXPECT_LT(impl->GetRadiusTypes(radii), 0);
  EXPECT_EQ(foldUnfold->ChangeRadiusType(3, QRVISmFoldUnfold::MoveRadius), S_OK);
  impl->GetRadiusTypes(radii);
  // Two zeros are put in for the first two faces, and MoveRadius, stored as 2, follows at position
  // 3. Without the zeros it would land at position 1 and belong to top.
  EXPECT_EQ(radii, QRVList<int>({0, 0, 2}));
  EXPECT_EQ(foldUnfold->ChangeRadiusType(4, QRVISmFoldUnfold::MoveRadius), E_FAIL);
}

// A face stored after faces that have no radius or mode type yet gives them the normal radius and mode 0,
// and keeps its own types at its own position.
TEST_F(FoldUnfoldSpecification, AFaceStoredAfterFacesWithoutTypesFillsThemWithZeros) {
  // The empty handle stands for a missing angle parameter, which SetFace accepts where
  // AddFoldUnfoldFace would measure and create one.
  const QRVISpecObject_var none;
  for (const QRVISpecObject_var& face : {top, bottom})
    ASSERT_EQ(impl->SetFace(face, none, QRVISmFoldUnfold::MeasuredAngle, QRVISmFoldUnfold::NormalRadius, 0),
              S_OK);
  const QRVISpecObject_var third = Select(inner);
  QRVISpecObject_var angle;
  ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, third).CreateNewAngle(std::numbers::pi / 2, angle), S_OK);
  ASSERT_EQ(impl->SetFace(third, angle, QRVISmFoldUnfold::MeasuredAngle, QRVISmFoldUnfold::FixRadius, 16),
            S_OK);
  ASSERT_EQ(Count(), 3);
  QRVList<int> radii, modes;
  impl->GetRadiusTypes(radii);
  // FixRadius is 1 and belongs to the third face. Appended to an empty list without filling, it
  // would be read as the radius type of the first face; the same holds for mode 16 below.
  EXPECT_EQ(radii, QRVList<int>({0, 0, 1}));
  impl->GetAttrModeTypes(modes);
  EXPECT_EQ(modes, QRVList<int>({0, 0, 16}));
  int mode = 0;
  EXPECT_EQ(foldUnfold->GetModeType(3, mode), S_OK);
  EXPECT_EQ(mode, 16);
}

TEST_F(FoldUnfoldSpecification, TheAngleGivenToTheComputationFollowsTheAngleType) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, angle), S_OK);
  // With 10 in the parameter and 90 measured on the bend, the types can be told apart: the
  // parameter alone gives 10 and the sum 100. The measured and the computed type both give 90.
  QRVIParmAsStored_var(angle.Get())->ValuateStored(10.0);
  for (const auto& [type, expected] :
       {std::pair{QRVISmFoldUnfold::MeasuredAngle, 90.0}, std::pair{QRVISmFoldUnfold::ParameterAngle, 10.0},
        std::pair{QRVISmFoldUnfold::MeasuredPlusParameterAngle, 100.0},
        std::pair{QRVISmFoldUnfold::ComputedAngle, 90.0}}) {
    double value = -1;
    EXPECT_EQ(foldUnfold->GetAngleValue(top, angle, type, value), S_OK);
    EXPECT_NEAR(value, expected, 1e-9) << type;
  }
  double value = -1;
  // Each refusal has its own cause: a parameter type without a parameter, a type number beyond
  // ComputedAngle, which is 3, and a flat wall with no angle to measure.
  EXPECT_EQ(foldUnfold->GetAngleValue(top, QRVISpecObject_var(), QRVISmFoldUnfold::ParameterAngle, value),
            E_FAIL);
  EXPECT_EQ(foldUnfold->GetAngleValue(top, angle, static_cast<AngleType>(5), value), E_FAIL);
  EXPECT_LT(foldUnfold->GetAngleValue(Select(wallTop), angle, QRVISmFoldUnfold::MeasuredAngle, value), 0);
  double natural = 0;
  int side = 0, geometry = 0;
  QRVListPtrQRVCell supports1, supports2;
  EXPECT_EQ(impl->GetInternalAngleValue(bottom, angle, QRVISmFoldUnfold::MeasuredPlusParameterAngle, value,
                                        natural, side, supports1, supports2, geometry),
            S_OK);
  EXPECT_NEAR(value, 100.0, 1e-9);
  // The natural angle stays at the measured 90 although the value handed to the computation is 90
  // + 10 = 100.
  EXPECT_NEAR(natural, 90.0, 1e-9);
  EXPECT_EQ(side, 1);

  AngleType angleType = QRVISmFoldUnfold::ComputedAngle;
  // An integer outside the type's range fails and also sets the output to the zero type, so a
  // caller who ignores the code goes on with the measured angle. Radius types end at 2, so 3 is
  // already outside.
  EXPECT_EQ(foldUnfold->GetAngleTypeFromInt(4, angleType), E_FAIL);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::MeasuredAngle);
  EXPECT_EQ(foldUnfold->GetAngleTypeFromInt(3, angleType), S_OK);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::ComputedAngle);
  RadiusType radiusType = QRVISmFoldUnfold::MoveRadius;
  EXPECT_EQ(foldUnfold->GetRadiusTypeFromInt(3, radiusType), E_FAIL);
  EXPECT_EQ(radiusType, QRVISmFoldUnfold::NormalRadius);
}

// The parameter's user access goes with the type: 1 while the angle is measured, 3 once the
// parameter itself supplies it. The type is stored in the list by the same call.
TEST_F(FoldUnfoldSpecification, SettingTheAngleTypeAsDefaultLocksOrFreesTheParameter) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, angle), S_OK);
  const QRVICkeParm_var parameter(angle.Get());
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(1, QRVISmFoldUnfold::MeasuredAngle), S_OK);
  EXPECT_EQ(parameter->GetUserAccess(), 1);
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
  EXPECT_EQ(parameter->GetUserAccess(), 3);
  QRVISpecObject_var face;
  AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
  RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
  foldUnfold->GetFace(1, face, angle, angleType, radiusType);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::ParameterAngle);
  // Only one face is listed, so position 2 has neither a type to set nor a parameter to free.
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(2, QRVISmFoldUnfold::ParameterAngle), E_FAIL);
}

// An angle given outright starts from 0 on a bend face to unfold; a flat face to fold, or an angle added to
// the measured one, keeps its value.
TEST_F(FoldUnfoldSpecification, AnAngleGivenOutrightStartsFromZeroOnABendToUnfold) {
  QRVISpecObject_var bend;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, bend), S_OK);
  const QRVISpecObject_var wall = Select(wallTop);
  QRVISpecObject_var flat;
  // The wall has no measurable angle, so AddFoldUnfoldFace would refuse it. Its parameter is made
  // by hand, pi / 6 being 30 degrees, and stored with SetFace.
  ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, wall).CreateNewAngle(std::numbers::pi / 6, flat), S_OK);
  ASSERT_EQ(impl->SetFace(wall, flat, QRVISmFoldUnfold::MeasuredAngle, QRVISmFoldUnfold::NormalRadius, 0),
            S_OK);
  ASSERT_EQ(Count(), 2);
  // Both parameters start from 30, so a value that was reset to 0 differs from one that was kept.
  for (const QRVISpecObject_var& angle : {bend, flat}) QRVIParmAsStored_var(angle.Get())->ValuateStored(30.0);

  // Going through the sum type first shows that a change of type alone does not reset the value;
  // only the next call, which lets the parameter stand alone on a bend, does.
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(1, QRVISmFoldUnfold::MeasuredPlusParameterAngle), S_OK);
  EXPECT_NEAR(Stored(bend), 30.0, 1e-9);
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
  EXPECT_EQ(Stored(bend), 0.0);
  double value = -1;
  // The computation reads the parameter as it now stands, so it gets 0 and not the 30 set before.
  EXPECT_EQ(foldUnfold->GetAngleValue(top, bend, QRVISmFoldUnfold::ParameterAngle, value), S_OK);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(foldUnfold->SetAngleTypeAsDefault(2, QRVISmFoldUnfold::ParameterAngle), S_OK);
  EXPECT_NEAR(Stored(flat), 30.0, 1e-9) << "a planar face is no face to unfold";
  EXPECT_EQ(QRVICkeParm_var(flat.Get())->GetUserAccess(), 3);
}

TEST_F(FoldUnfoldSpecification, RemovingAFaceShiftsEveryListAndTakesItsFeaturesOutOfTheTree) {
  QRVISpecObject_var first, second;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, first), S_OK);
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(bottom, second), S_OK);
  // The second face gets a value other than 0 in each type list. After the first face is removed,
  // finding these values at position 1 proves that all the lists moved together.
  foldUnfold->ChangeAngleType(2, QRVISmFoldUnfold::ParameterAngle);
  foldUnfold->ChangeRadiusType(2, QRVISmFoldUnfold::MoveRadius);
  foldUnfold->ChangeModeType(2, 16);
  ASSERT_EQ(foldUnfold->RemoveFoldUnfoldFacePosition(1), S_OK);
  EXPECT_FALSE(IsChild(top) || IsChild(first));
  ASSERT_EQ(Count(), 1);
  QRVISpecObject_var face, angle;
  AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
  RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
  int mode = 0;
  ASSERT_EQ(foldUnfold->GetFace(1, face, angle, angleType, radiusType, &mode), S_OK);
  EXPECT_TRUE(face == bottom && angle == second);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::ParameterAngle);
  EXPECT_EQ(radiusType, QRVISmFoldUnfold::MoveRadius);
  EXPECT_EQ(mode, 16);
  // One face is left, so position 2 is out of range and the call must not touch the remaining
  // entry.
  EXPECT_LT(foldUnfold->RemoveFoldUnfoldFacePosition(2), 0);
  EXPECT_EQ(Count(), 1);

  // A cell of the folded input finds its face feature, also by the face across the thickness.
  int rank = -1;
  // A face that is not listed is no error: the call returns S_OK with rank 0, so a caller has to
  // read the rank to know whether something was removed.
  EXPECT_EQ(foldUnfold->RemoveFoldUnfoldFace(wallTop, rank), S_OK);
  EXPECT_EQ(rank, 0);
  EXPECT_EQ(Count(), 1);
  // The remaining entry is bottom, a selection of outer; passing inner still reaches it, at
  // position 1.
  EXPECT_EQ(foldUnfold->RemoveFoldUnfoldFace(inner, rank), S_OK);
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(IsChild(bottom) || IsChild(second));
  EXPECT_EQ(foldUnfold->RemoveFoldUnfoldFace(nullptr, rank), E_FAIL);
}

// Removing a face by its value takes it out of the lists only: its face feature and its angle parameter
// stay under the feature, for the caller to dispose of.
TEST_F(FoldUnfoldSpecification, RemovingAFaceByValueLeavesItsFeaturesInTheTree) {
  QRVISpecObject_var first, second;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(top, first), S_OK);
  const QRVISpecObject_var wall = Select(wallTop);
  // As a flat face the wall gets its angle parameter made by hand and is stored through SetFace,
  // with types that differ from those of top.
  ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, wall).CreateNewAngle(std::numbers::pi / 6, second), S_OK);
  ASSERT_EQ(impl->SetFace(wall, second, QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::FixRadius, 0),
            S_OK);
  ASSERT_EQ(foldUnfold->ChangeModeType(2, 16), S_OK);

  EXPECT_EQ(foldUnfold->FoldUnfoldFaceRemoveValue(Select(wallBottom)), S_OK) << "found across the thickness";
  ASSERT_EQ(Count(), 1);
  // This is the difference from RemoveFoldUnfoldFacePosition, which takes the face feature and its
  // parameter out of the tree as well. A caller of the removal by value still has both to deal
  // with.
  EXPECT_TRUE(IsChild(wall) && IsChild(second));
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  ASSERT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), S_OK);
  EXPECT_EQ(faces, QRVListValQRVISpecObject_var{top});
  EXPECT_EQ(angles, QRVListValQRVISpecObject_var{first});
  EXPECT_EQ(angleTypes, QRVList<int>({0}));
  EXPECT_EQ(radiusTypes, QRVList<int>({0}));
  // Mode 16 went with the wall; a mode list left unshortened would hold two entries here.
  EXPECT_EQ(modes, QRVList<int>({0}));

  EXPECT_LT(foldUnfold->FoldUnfoldFaceRemoveValue(wall), 0) << "no longer listed";
  EXPECT_EQ(Count(), 1);
}

TEST_F(FoldUnfoldSpecification, AReferenceListWithAnEmptyEntryKeepsTheOthersAndFails) {
  const QRVISpecObject_var wall = Select(wallTop);
  QRVListValQRVISpecObject_var references;
  references.Append(wall);
  references.Append(QRVISpecObject_var());
  // The call fails because of the empty entry but still stores the valid one, so E_FAIL does not
  // mean that the references are unchanged.
  EXPECT_EQ(impl->SetReferencesFaces(references), E_FAIL);
  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);
  EXPECT_TRUE(reference == wall);
  EXPECT_FALSE(IsChild(wall)) << "not aggregated";
  const QRVISpecObject_var other = Select(wallBottom);
  // SetReference, unlike the failed list call above, also makes the new reference a child of the
  // feature and detaches the one it replaces.
  EXPECT_EQ(foldUnfold->SetReference(other), S_OK);
  EXPECT_TRUE(IsChild(other));
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);
  EXPECT_TRUE(reference == other);
  EXPECT_TRUE(wall->GetFather() == nullptr) << "the former reference leaves the tree";
}

// A reference given again is kept, not deleted and stored again: one that never joined the tree would
// otherwise leave the feature with a deleted reference.
TEST_F(FoldUnfoldSpecification, AReferenceGivenAgainStaysALiveReference) {
  const QRVISpecObject_var wall = Select(wallTop);
  QRVListValQRVISpecObject_var references;
  references.Append(wall);
  references.Append(QRVISpecObject_var());
  // The failing call is used on purpose: it leaves wall listed as the reference without a father,
  // which is the state the next call has to cope with.
  ASSERT_EQ(impl->SetReferencesFaces(references), E_FAIL);
  ASSERT_FALSE(wall->GetFather());
  EXPECT_EQ(foldUnfold->SetReference(wall), S_OK);
  // Being the old and the new reference at once, wall must not be cleaned up as the replaced one.
  EXPECT_FALSE(LifeCycleObject_var(wall.Get())->IsDeleted());
  EXPECT_TRUE(IsChild(wall));
  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);
  EXPECT_TRUE(reference == wall);
  EXPECT_TRUE(foldUnfold->IsFaceInRefList(Select(wallBottom)));
}

TEST_F(FoldUnfoldSpecification, TheFeatureReadsThePartsThicknessAndItsDefaultMode) {
  EXPECT_EQ(impl->GetThickness(), 2.0);
  EXPECT_EQ(impl->GetDefaultModeType(), 0);
  EXPECT_TRUE(impl->IsAngleActivated());
}

// The flange's bend process gives the bend's cells of the folded view, the bend face of its skin.
TEST_F(FoldUnfoldSpecification, ABendProcessHandsItsFoldedCellsOn) {
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, flange),
            S_OK);
  QRVIStmTechnologicalProcess* process = iterator->Next();
  ASSERT_TRUE(process);
  // The iterator hands out the process interface, while AddBendCells takes the implementing bend
  // class, so the object behind it is cast and checked.
  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
  ASSERT_TRUE(bend);
  QRVListPtrQRVCell cells;
  // A cell already in the list shows that AddBendCells appends: wallTop stays at position 1 and
  // the bend's cells are checked from position 2.
  cells.Append(wallTop);
  EXPECT_EQ(impl->AddBendCells(bend, cells), S_OK);
  ASSERT_GE(cells.Size(), 2);
  EXPECT_EQ(cells[1], wallTop) << "appended after what the list held";
  for (int position = 2; position <= cells.Size(); ++position)
    EXPECT_TRUE(cells[position] == inner || cells[position] == outer) << position;
  EXPECT_EQ(impl->AddBendCells(nullptr, cells), E_FAIL);
  EXPECT_EQ(iterator->Next(), nullptr) << "the bracket has one bend";
}

// The cells of the flange's result, as the feature's builds take them: the feature that made them, a face
// feature on them, their common edge, their images in the flat view by label and the K factor.
TEST_F(FoldUnfoldSpecification, CellsOfAResultAreTracedToFeaturesSelectionsAndTheFlatView) {
  const QRVISpecObject_var folded = FlangeResult(), flat = FlangeResult(QRVFlatView);
  QRVISpecObject_var maker;
  EXPECT_EQ(impl->GetFeature(inner, folded, maker), S_OK);
  EXPECT_TRUE(maker == flange);
  EXPECT_EQ(impl->GetFeature(nullptr, folded, maker), E_FAIL);
  QRVISpecObject_var selection;
  ASSERT_EQ(impl->FeaturizeR(outer, folded, selection), S_OK);
  QRVFace* face = nullptr;
  EXPECT_EQ(QRVSmRSur(selection).GetFace(folded, face), S_OK);
  EXPECT_EQ(face, outer);

  QRVListPtrQRVCell edges;
  // The dimension 1 asks for edges. Each face of the first list is tried against the second, and
  // the single edge found comes from inner.
  EXPECT_EQ(TestFoldUnfold::GetCommonCells({inner, outer}, {wallTop}, 1, edges), S_OK);
  ASSERT_EQ(edges.Size(), 1)
      << "the inner face meets the wall's top along one edge, the outer face not at all";
  EXPECT_EQ(edges[1]->GetDimension(), 1);

  QRVListPtrQRVCell flatFaces;
  // The folded face has no pointer in common with the flat body, so each face handed back is
  // checked to belong to that body and to be planar.
  ASSERT_EQ(TestFoldUnfold::GetFlatFaces(folded, flat, {inner, inner}, flatFaces), S_OK);
  QRVBody_var flatBody;
  QRVBendoraTools::GetBodyFromSpec(flat, flatBody);
  for (QRVCell* cell : flatFaces) {
    EXPECT_TRUE(cell->BelongsTo(flatBody.Get()));
    EXPECT_TRUE(static_cast<QRVFace*>(cell)->IsPlanar()) << "the bend lies flat in the flat view";
  }
  EXPECT_EQ(TestFoldUnfold::GetFlatFaces(folded, flat, {}, flatFaces), E_FAIL);

  double k = 0;
  EXPECT_EQ(TestFoldUnfold::GetFeatureKFactor(inner, flange, folded, k), S_OK);
  // With R / t = 4 / 2 = 2 the value is (0.65 + 0.5 * log10(2)) / 2 = 0.800515 / 2, about
  // 0.400515.
  EXPECT_NEAR(k, 0.400515, 1e-6) << "the standard's K factor for R = 4 and t = 2";
  EXPECT_EQ(TestFoldUnfold::GetFeatureKFactor(inner, QRVISpecObject_var(), folded, k), E_FAIL);
  // Without a feature the call fails but still writes 0.5, so the output holds a usable number
  // even when the code is ignored.
  EXPECT_EQ(k, 0.5);
  EXPECT_EQ(TestFoldUnfold::GetGeoFactory(inner), inner->GetFactory());
  EXPECT_EQ(TestFoldUnfold::GetGeoFactory(nullptr), nullptr);
}

// Without angles a face is stored without parameter, and a removal takes the face and its mode out of the
// lists, the face out of the tree, and succeeds.
TEST_F(FoldUnfoldBracket, WithoutAnglesAFaceIsStoredAndRemovedWithoutParameter) {
  // The leading :: selects the free function, which takes the part and the feature type; inside a
  // fixture test the plain name finds the fixture's own NewFoldUnfold first.
  const QRVISpecObject_var feature = ::NewFoldUnfold(part, true, TestWithoutAnglesType);
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  ASSERT_TRUE(foldUnfold);
  const QRVISpecObject_var wall = Select(wallTop);
  QRVISpecObject_var angle;
  // With angles this flat wall is refused because nothing can be measured on it. Here no
  // measurement takes place, so any refusal for that reason falls away.
  EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(wall, angle), S_OK) << "no angle to measure";
  EXPECT_FALSE(angle);
  EXPECT_EQ(foldUnfold->ChangeModeType(1, 2), S_OK);
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  EXPECT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), S_OK);
  EXPECT_EQ(faces.Size(), 1);
  // Only the faces and the modes have entries for this type, so code walking the lists must not
  // index the angle, angle type or radius type lists by face position.
  EXPECT_TRUE(angles.IsEmpty() && angleTypes.IsEmpty() && radiusTypes.IsEmpty());
  EXPECT_EQ(modes, QRVList<int>({2}));
  EXPECT_EQ(foldUnfold->RemoveFoldUnfoldFacePosition(1), S_OK);
  int count = -1;
  foldUnfold->GetNumberOfFoldUnfoldFaces(count);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(QRVINewDescendants_var(feature.Get())->IsChild(wall.Get()));
  // The list still holds the 2 read above; emptying it first means that the check below sees only
  // what GetAttrModeTypes puts in.
  modes.RemoveAll();
  EXPECT_LT(Impl(feature)->GetAttrModeTypes(modes), 0);
  EXPECT_TRUE(modes.IsEmpty());
}

// Without angles a removal succeeds, so a position outside the faces must fail rather than report a
// removal that took nothing out.
TEST_F(FoldUnfoldBracket, WithoutAnglesARemovalOutsideTheFacesFailsAndKeepsTheLists) {
  const QRVISpecObject_var feature = ::NewFoldUnfold(part, true, TestWithoutAnglesType);
  TestFoldUnfold* impl = Impl(feature);
  ASSERT_TRUE(impl);
  QRVISpecObject_var angle;
  ASSERT_EQ(impl->AddFoldUnfoldFace(Select(wallTop), angle), S_OK);
  ASSERT_EQ(impl->ChangeModeType(1, 2), S_OK);
  // With one face stored, the positions lie on both sides of the only valid one, 1. Its mode 2
  // must survive each refused call.
  for (const int position : {0, 2, -1}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(impl->RemoveFaceInList(position), E_FAIL);
    int count = -1;
    impl->GetNumberOfFoldUnfoldFaces(count);
    EXPECT_EQ(count, 1);
    QRVList<int> modes;
    impl->GetAttrModeTypes(modes);
    EXPECT_EQ(modes, QRVList<int>({2}));
  }
  // The same call at the valid position succeeds, so the refusals above are due to the position
  // alone.
  EXPECT_EQ(impl->RemoveFaceInList(1), S_OK);
}

}  // namespace
