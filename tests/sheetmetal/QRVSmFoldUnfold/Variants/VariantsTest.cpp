// Each variant of the fold/unfold feature on the bracket: its mode, the check of its faces with the key
// of its refusal, which param faces it counts as canonical, the angle it hands to the computation, and the
// remove-face unfold's mode type and bend cells.
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVIStmBending.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVStmTechnologicalBend.h"
#include "VariantsFixture.h"

namespace {

struct ModeCase {
  const VariantType* variant;
  bool folds;
};

TEST_F(VariantsBracket, EachVariantAnswersItsOwnModeOnly) {
  for (const ModeCase& c : {ModeCase{&FoldType, true}, ModeCase{&UnfoldType, false},
                            ModeCase{&InternalUnfoldType, false}, ModeCase{&RemoveFaceType, false}}) {
    SCOPED_TRACE(c.variant->type);
    QRVSmFoldUnfoldImpl* impl = Impl(New(*c.variant));
    ASSERT_TRUE(impl);
    EXPECT_EQ(impl->IsMode(QRVISmFoldUnfold::FoldMode), c.folds ? 1 : 0);
    EXPECT_EQ(impl->IsMode(QRVISmFoldUnfold::UnfoldMode), c.folds ? 0 : 1);
  }
}

// The fold takes flat faces and refuses the bend's cylinder with 0705; the unfold the reverse with 0704;
// the internal and remove-face unfolds take both.
struct CheckCase {
  const VariantType* variant;
  bool takesBend;
  bool takesWall;
  const char* refusal;
};

TEST_F(VariantsBracket, FaceChecksRefuseWhatTheVariantCannotTransformWithItsKey) {
  for (const CheckCase& c :
       {CheckCase{&FoldType, false, true, "QRVBendoraInputError_ERR_0705"},
        CheckCase{&UnfoldType, true, false, "QRVBendoraInputError_ERR_0704"},
        CheckCase{&InternalUnfoldType, true, true, ""}, CheckCase{&RemoveFaceType, true, true, ""}}) {
    SCOPED_TRACE(c.variant->type);
    QRVSmFoldUnfoldImpl* impl = Impl(New(*c.variant));
    ASSERT_TRUE(impl);
    for (QRVFace* bend : {inner, outer}) {
      EXPECT_EQ(impl->IsValidFoldUnfoldFace(bend), c.takesBend ? 1 : 0);
      const HRESULT code = impl->CheckFoldUnfoldFace(bend);
      if (c.takesBend) {
        EXPECT_EQ(code, S_OK);
      } else {
        EXPECT_LT(code, 0);
        EXPECT_EQ(KeyOf(code), c.refusal);
      }
    }
    for (QRVFace* wall : {wallTop, wallBottom}) {
      EXPECT_EQ(impl->IsValidFoldUnfoldFace(wall), c.takesWall ? 1 : 0);
      const HRESULT code = impl->CheckFoldUnfoldFace(wall);
      if (c.takesWall) {
        EXPECT_EQ(code, S_OK);
      } else {
        EXPECT_LT(code, 0);
        EXPECT_EQ(KeyOf(code), c.refusal);
      }
    }
    QRVError::QRVCleanLastError();
    EXPECT_EQ(impl->CheckFoldUnfoldFace(nullptr), E_FAIL);
    EXPECT_EQ(impl->IsValidFoldUnfoldFace(nullptr), 0);
  }
}

// A fold never takes, as a replacement, a face that was not a bend where it was picked: neither a wall's
// plane nor, by its own face check, the bend's cylinder.
TEST_F(VariantsBracket, FoldRefusesAReplacingWallOrBendFace) {
  const QRVISpecObject_var feature = New(FoldType);
  QRVSmFoldUnfoldImpl* impl = Impl(feature);
  ASSERT_TRUE(impl);
  QRVISpecObject_var angle;
  const QRVISpecObject_var listed = Select(wallBottom);
  for (QRVFace* face : {wallTop, inner, outer}) {
    const QRVIBRepAccess_var access = QRVBRepDecode(face, FlangeResult().Get());
    ASSERT_TRUE(access);
    EXPECT_EQ(impl->IsValidFoldUnfoldBRep(listed, access.Get()), 0);
  }
  EXPECT_EQ(impl->IsValidFoldUnfoldBRep(listed, nullptr), 0);
  // The unfold takes the bend as a replacement.
  QRVSmFoldUnfoldImpl* unfold = Impl(New(UnfoldType));
  const QRVIBRepAccess_var bend = QRVBRepDecode(inner, FlangeResult().Get());
  EXPECT_EQ(unfold->IsValidFoldUnfoldBRep(QRVISpecObject_var(), bend.Get()), 1);
}

TEST_F(VariantsBracket, TheUnfoldsCountACylindricalBendAsCanonical) {
  QRVSmFoldUnfoldImpl* unfold = Impl(New(UnfoldType));
  QRVSmFoldUnfoldImpl* fold = Impl(New(FoldType));
  ASSERT_TRUE(unfold && fold);
  const QRVSmFoldUnfoldParamFace bend(wallTop, inner, 0.4, 0.0, QRVSmFoldUnfoldFace::InternalSide, nullptr);
  const QRVSmFoldUnfoldParamFace wall(wallTop, wallBottom, 0.4, 90.0, QRVSmFoldUnfoldFace::ExternalSide,
                                      nullptr);
  EXPECT_EQ(unfold->IsCanonicalFaceToTransform(&bend), 1);
  EXPECT_EQ(unfold->IsCanonicalFaceToTransform(&wall), 0) << "a plane is neither revolved nor ruled";
  EXPECT_EQ(fold->IsCanonicalFaceToTransform(&bend), bend.IsCanonicalFaceToTransform());
  EXPECT_EQ(fold->IsCanonicalFaceToTransform(&wall), wall.IsCanonicalFaceToTransform());
  EXPECT_EQ(unfold->IsCanonicalFaceToTransform(nullptr), 0);
  EXPECT_EQ(fold->IsCanonicalFaceToTransform(nullptr), 0);
}

// The angle handed to the computation for the bend's inner face (its own angle 90 degrees), by angle
// type and angle parameter: type 0 unfolds wholly; a request equal to the bend's own angle fails the
// unfold with 0718 (type 1) or 0719 (type 2) and leaves the face out of an internal unfold (code 1).
struct AngleCase {
  const VariantType* variant;
  QRVISmFoldUnfold::AngleType angleType;
  double parameter;
  HRESULT code;
  const char* key;
  double value;
};

TEST_F(VariantsBracket, TheAngleOfABendDependsOnTheVariantAndItsAngleType) {
  using A = QRVISmFoldUnfold;
  const AngleCase cases[] = {
      {&UnfoldType, A::MeasuredAngle, 0, S_OK, "", 0.0},
      {&UnfoldType, A::ParameterAngle, 45, S_OK, "", 45.0},
      {&UnfoldType, A::ParameterAngle, 90, E_FAIL, "QRVBendoraInputError_ERR_0718", 0},
      {&UnfoldType, A::MeasuredPlusParameterAngle, -45, S_OK, "", 45.0},
      {&UnfoldType, A::MeasuredPlusParameterAngle, 0, E_FAIL, "QRVBendoraInputError_ERR_0719", 0},
      {&UnfoldType, A::ComputedAngle, 0, S_OK, "", 90.0},
      {&InternalUnfoldType, A::MeasuredAngle, 0, S_OK, "", 0.0},
      {&InternalUnfoldType, A::ParameterAngle, 90, S_FALSE, "", 90.0},
      {&InternalUnfoldType, A::MeasuredPlusParameterAngle, 0, S_FALSE, "", 90.0},
      {&InternalUnfoldType, A::ParameterAngle, 30, S_OK, "", 30.0},
      {&FoldType, A::MeasuredAngle, 0, S_OK, "", 90.0},
      {&FoldType, A::ParameterAngle, 90, S_OK, "", 90.0},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant->type << " type " << c.angleType << " at " << c.parameter);
    const QRVISpecObject_var feature = New(*c.variant, false);
    QRVSmFoldUnfoldImpl* impl = Impl(feature);
    ASSERT_TRUE(impl);
    const QRVISpecObject_var face = Select(inner);
    QRVISpecObject_var angle;
    ASSERT_EQ(impl->AddFoldUnfoldFace(face, angle), S_OK);
    ASSERT_EQ(impl->ChangeAngleType(1, c.angleType), S_OK);
    const QRVIParmAsStored_var stored(angle.Get());
    ASSERT_TRUE(stored);
    stored->ValuateStored(c.parameter);

    double value = -1, natural = -1;
    int side = 0, geometryType = -1;
    QRVListPtrQRVCell supports1, supports2;
    const HRESULT code = impl->GetInternalAngleValue(face, angle, c.angleType, value, natural, side,
                                                     supports1, supports2, geometryType);
    if (c.key[0]) {
      EXPECT_LT(code, 0);
    } else {
      EXPECT_EQ(code, c.code);
    }
    EXPECT_EQ(geometryType, 0) << "a bend face";
    EXPECT_NEAR(natural, 90.0, 1e-6);
    if (c.key[0]) {
      EXPECT_EQ(KeyOf(code), c.key);
    } else {
      EXPECT_NEAR(value, c.value, 1e-6);
    }
    QRVError::QRVCleanLastError();
  }
}

// A wall face that no unfold made has no angle to read. Under an angle of its own the internal unfold
// leaves it out (code 1) instead of failing, whatever the parameter; measured, the failed reading stands.
TEST_F(VariantsBracket, InternalUnfoldLeavesOutAWallWithoutAngleUnlessMeasured) {
  const QRVISpecObject_var feature = New(InternalUnfoldType, false);
  QRVSmFoldUnfoldImpl* impl = Impl(feature);
  ASSERT_TRUE(impl);
  struct Case {
    QRVISmFoldUnfold::AngleType angleType;
    double parameter;
  };
  for (const Case& c :
       {Case{QRVISmFoldUnfold::ParameterAngle, 0.0}, Case{QRVISmFoldUnfold::ParameterAngle, 30.0},
        Case{QRVISmFoldUnfold::MeasuredAngle, 30.0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.angleType << " at " << c.parameter);
    const QRVISpecObject_var face = Select(wallBottom);
    QRVISpecObject_var angle;
    ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, face).CreateNewAngle(c.parameter, angle), S_OK);
    double value = -1, natural = -1;
    int side = 0, geometryType = -1;
    QRVListPtrQRVCell supports1, supports2;
    const HRESULT code = impl->GetInternalAngleValue(face, angle, c.angleType, value, natural, side,
                                                     supports1, supports2, geometryType);
    if (c.angleType == QRVISmFoldUnfold::MeasuredAngle) {
      EXPECT_LT(code, 0);
    } else {
      EXPECT_EQ(code, S_FALSE);
      EXPECT_FALSE(QRVError::QRVGetLastError(E_FAIL)) << "the failed reading is not left pending";
    }
    QRVError::QRVCleanLastError();
  }
}

TEST_F(VariantsBracket, RemoveFaceUnfoldCarriesNoAngleAndRemovesUntilAModeIsStored) {
  QRVSmFoldUnfoldImpl* impl = Impl(New(RemoveFaceType));
  QRVSmFoldUnfoldImpl* unfold = Impl(New(UnfoldType));
  ASSERT_TRUE(impl && unfold);
  EXPECT_EQ(impl->IsAngleActivated(), 0);
  EXPECT_EQ(impl->GetFeatureModeType(), QRVSmFoldUnfoldFace::RemoveFaceBit);
  EXPECT_EQ(unfold->GetFeatureModeType(), 0);

  QRVISpecObject_var angle;
  ASSERT_EQ(impl->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  EXPECT_FALSE(angle) << "no angle parameter";
  int count = 0;
  impl->GetNumberOfFoldUnfoldFaces(count);
  EXPECT_EQ(count, 1);
  int mode = -1;
  impl->GetModeType(1, mode);
  ASSERT_EQ(impl->ChangeModeType(1, QRVSmFoldUnfoldFace::BothDirectionBit), S_OK);
  EXPECT_EQ(impl->GetFeatureModeType(), 0) << "a stored mode ends the default";
}

// The bracket's bend process holds one cell, its bend face: the remove-face unfold adds nothing, where the
// others add it.
TEST_F(VariantsBracket, RemoveFaceUnfoldAddsNoCellOfABendOfTwoCells) {
  QRVSmFoldUnfoldImpl* impl = Impl(New(RemoveFaceType));
  QRVSmFoldUnfoldImpl* unfold = Impl(New(UnfoldType));
  ASSERT_TRUE(impl && unfold);
  QRVStmTechnologicalBend* bend = FlangeBend();
  ASSERT_TRUE(bend);
  QRVListPtrQRVCell all;
  ASSERT_EQ(bend->GetCells(QRVFoldedView, all), S_OK);
  ASSERT_EQ(all.Size(), 1);

  QRVListPtrQRVCell cells;
  EXPECT_EQ(unfold->AddBendCells(bend, cells), S_OK);
  EXPECT_EQ(cells, all);
  QRVListPtrQRVCell removed{wallTop};
  EXPECT_EQ(impl->AddBendCells(bend, removed), S_OK);
  EXPECT_EQ(removed, QRVListPtrQRVCell{wallTop}) << "the list is left as it was";
  EXPECT_EQ(impl->AddBendCells(nullptr, removed), E_FAIL);
}

}  // namespace
