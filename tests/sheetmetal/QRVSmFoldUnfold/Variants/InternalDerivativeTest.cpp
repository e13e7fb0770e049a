// The internal unfold edited through the interface that other libraries use: faces added or selected
// take their angle from their angle parameter, and the readers hand out mechanical features and
// parameters.
#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVIStmInternalDerivativeUnfolding.h"
#include "VariantsFixture.h"

namespace {

// Holds one internal unfold through two interfaces on the same feature, so that an edit made
// through unfolding can be read back through foldUnfold. New has already set the wall's top as its
// reference, and its list of faces starts empty.
class InternalDerivative : public VariantsBracket {
 protected:
  QRVISpecObject_var feature;
  QRVIStmInternalDerivativeUnfolding_var unfolding;
  QRVISmFoldUnfold_var foldUnfold;

  void SetUp() override {
    VariantsBracket::SetUp();
    // A fatal failure in the base SetUp returns from that function only. Without this check New
    // would go on to select faces that may still be null.
    if (HasFatalFailure()) return;
    feature = New(InternalUnfoldType);
    unfolding = QRVIStmInternalDerivativeUnfolding_var(feature.Get());
    foldUnfold = QRVISmFoldUnfold_var(feature.Get());
    ASSERT_TRUE(unfolding && foldUnfold);
  }
  // Positions count from 1. The result of GetFace is not checked: if it leaves angleType alone,
  // ComputedAngle comes back, a type that no test here expects, so the comparison fails.
  QRVISmFoldUnfold::AngleType AngleTypeAt(int position) const {
    QRVISpecObject_var face, angle;
    QRVISmFoldUnfold::AngleType angleType = QRVISmFoldUnfold::ComputedAngle;
    QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
    foldUnfold->GetFace(position, face, angle, angleType, radiusType);
    return angleType;
  }
};

TEST_F(InternalDerivative, AnAddedFaceComesLastWithItsAngleFromItsParameter) {
  int count = -1;
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  EXPECT_EQ(count, 0);
  const QRVISpecObject_var first = Select(inner);
  ASSERT_EQ(unfolding->AddFace(first.Get()), S_OK);
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(AngleTypeAt(1), QRVISmFoldUnfold::ParameterAngle);

  // A face added through the feature itself keeps the measured type; the next one through the interface
  // comes after it.
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(outer), angle), S_OK);
  EXPECT_EQ(AngleTypeAt(2), QRVISmFoldUnfold::MeasuredAngle);
  // The inner face is selected a second time while first is still listed. The count of 3 below
  // shows that the repeat is added as an entry of its own.
  const QRVISpecObject_var third = Select(inner);
  ASSERT_EQ(unfolding->AddFace(third.Get()), S_OK);
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(AngleTypeAt(3), QRVISmFoldUnfold::ParameterAngle);
  EXPECT_EQ(AngleTypeAt(2), QRVISmFoldUnfold::MeasuredAngle) << "the others keep theirs";

  // The rank follows the face feature passed in: first is found at 1, although position 3 was
  // selected on the same bend face.
  int rank = 0;
  EXPECT_EQ(unfolding->GetFaceRank(first.Get(), rank), S_OK);
  EXPECT_EQ(rank, 1);
  QRVICkeParm_var parameter;
  EXPECT_EQ(unfolding->GetAngleParameter(1, &parameter), S_OK);
  EXPECT_TRUE(parameter);
  EXPECT_EQ(unfolding->RemoveFacePosition(1), S_OK);
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(unfolding->UnsetAllFaces(), S_OK);
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(InternalDerivative, SelectAllFacesGivesEverySelectedFaceTheParameterType) {
  ASSERT_EQ(unfolding->SelectAllFaces(), S_OK);
  int count = 0;
  ASSERT_EQ(unfolding->GetNumberOfFaces(count), S_OK);
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_GE(count, 1);
  for (int position = 1; position <= count; ++position)
    EXPECT_EQ(AngleTypeAt(position), QRVISmFoldUnfold::ParameterAngle) << position;
}

TEST_F(InternalDerivative, MissingOutputsFailWithoutReachingTheFeature) {
  EXPECT_EQ(unfolding->GetReference(nullptr), E_FAIL);
  EXPECT_EQ(unfolding->GetFace(1, nullptr), E_FAIL);
  EXPECT_EQ(unfolding->GetAngleParameter(1, nullptr), E_FAIL);
  EXPECT_EQ(unfolding->CreatePreview(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(unfolding->SetReference(nullptr), E_FAIL);
  EXPECT_EQ(unfolding->AddFace(nullptr), E_FAIL);
  int rank = 7;
  EXPECT_EQ(unfolding->GetFaceRank(nullptr, rank), E_FAIL);

  // Read after the refused SetReference(nullptr), so this also shows that the refusal left the
  // earlier reference in place.
  QRVIMmiMechanicalFeature_var reference;
  EXPECT_EQ(unfolding->GetReference(&reference), S_OK) << "the wall's top face set by the fixture";
  EXPECT_TRUE(reference);
  double minimum = -1, maximum = -1;
  // The list is empty, so position 9 names no face. The outcome is not compared; the call only has
  // to return, and the last error is then cleared so that it does not outlive the test.
  unfolding->GetLimitsAngle(9, minimum, maximum);
  QRVError::QRVCleanLastError();
}

}  // namespace
