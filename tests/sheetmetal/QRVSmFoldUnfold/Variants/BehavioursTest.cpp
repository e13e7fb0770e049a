// The fold/unfold features as mechanical features of the host: which inputs may be replaced and by what,
// the check and the replacement of a listed face, the search of a selection, and the values of their
// faces for later features.
#include <gtest/gtest.h>

#include "QRVBehaviours.h"
#include "QRVICkeRelation.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmRSur.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVTestPart.h"
#include "VariantsFixture.h"

namespace {

void Delete(QRVListPtrQRVListPV* lists) {
  if (!lists) return;
  for (void* list : *lists) delete static_cast<QRVListPtrQRVListPV*>(list);
  delete lists;
}

class Behaviours : public VariantsBracket {
 protected:
  QRVISpecObject_var feature;
  QRVISmFoldUnfold_var foldUnfold;

  void SetUp() override {
    VariantsBracket::SetUp();
    if (HasFatalFailure()) return;
    feature = New(UnfoldType);
    foldUnfold = QRVISmFoldUnfold_var(feature.Get());
    ASSERT_TRUE(foldUnfold);
  }
  QRVIBRepAccess_var Access(QRVFace* face) const { return QRVBRepDecode(face, FlangeResult().Get()); }
  QRVFace* ListedFace(int position) const {
    QRVISpecObject_var face, angle;
    QRVISmFoldUnfold::AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
    QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
    foldUnfold->GetFace(position, face, angle, angleType, radiusType);
    QRVFace* cell = nullptr;
    QRVSmRSur(face).GetFace(FlangeResult(), cell);
    return cell;
  }
};

TEST_F(Behaviours, OnlyTheTwoFaceListsAreReplacedAndBothTakeBRepSelections) {
  const QRVIReplacable_var ability(feature.Get());
  const QRVIAttrBehavior_var behaviour(feature.Get());
  ASSERT_TRUE(ability && behaviour);
  struct Case {
    const char* attribute;
    int replaceable;
  };
  for (const Case& c : {Case{FoldUnfoldKeys::ReferenceFaces, 1}, Case{FoldUnfoldKeys::Faces, 1},
                        Case{FoldUnfoldKeys::Angles, 0}, Case{"SomethingElse", 0}}) {
    SCOPED_TRACE(c.attribute);
    int replaceable = -1;
    EXPECT_EQ(ability->IsRoleReplaceable(c.attribute, nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, c.replaceable);

    QRVUnicodeString attribute(c.attribute);
    QRVListPtrQRVListPV* lists = nullptr;
    const HRESULT code = behaviour->GetRequestedBehavior(&attribute, &lists);
    if (c.replaceable) {
      EXPECT_EQ(code, S_OK);
      ASSERT_TRUE(lists);
      ASSERT_EQ(lists->Size(), 1);
      const auto* alternative = static_cast<QRVListPtrQRVListPV*>((*lists)[1]);
      ASSERT_EQ(alternative->Size(), 1);
      EXPECT_EQ(static_cast<const QRVInterfaceId*>((*alternative)[1]), &QRVIMfBRep::ClassId());
    } else {
      EXPECT_EQ(code, E_FAIL);
      EXPECT_FALSE(lists);
    }
    Delete(lists);
  }
}

// The host's verdict is narrowed by the feature's: a reference face already listed, or a wall as a face
// to unfold, is refused with code 0.
TEST_F(Behaviours, TheReplacingSelectionMustPassTheFeaturesOwnTest) {
  const QRVIReplace_var replace(feature.Get());
  ASSERT_TRUE(replace);
  const QRVISpecObject_var listed = Select(inner);
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(listed, angle), S_OK);
  struct Case {
    const char* attribute;
    QRVFace* face;
    int valid;
  };
  for (const Case& c :
       {Case{FoldUnfoldKeys::ReferenceFaces, inner, 0}, Case{FoldUnfoldKeys::ReferenceFaces, wallBottom, 1},
        Case{FoldUnfoldKeys::Faces, wallBottom, 0}, Case{FoldUnfoldKeys::Faces, outer, 1}}) {
    SCOPED_TRACE(testing::Message() << c.attribute << " " << c.valid);
    QRVUnicodeString message;
    int validity = -1;
    const QRVIBRepAccess_var access = Access(c.face);
    ASSERT_TRUE(access);
    EXPECT_EQ(replace->IsElementValidForReplace(c.attribute, QRVBaseUnknown_var(access.Get()), message,
                                                validity, QRVBaseUnknown_var(listed.Get())),
              S_OK);
    EXPECT_EQ(validity, c.valid);
  }
}

// The listed bend face is exchanged for its other side in place; another attribute is refused.
TEST_F(Behaviours, ReplaceGoesThroughTheFeatureForEachFaceList) {
  const QRVIReplace_var replace(feature.Get());
  const QRVISpecObject_var listed = Select(inner);
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(listed, angle), S_OK);
  ASSERT_EQ(ListedFace(1), inner);

  QRVBaseUnknown_var replacing(Access(outer).Get());
  EXPECT_EQ(
      replace->Replace(QRVUnicodeString(FoldUnfoldKeys::Faces), replacing, QRVBaseUnknown_var(listed.Get())),
      S_OK);
  EXPECT_EQ(ListedFace(1), outer);
  int count = 0;
  foldUnfold->GetNumberOfFoldUnfoldFaces(count);
  EXPECT_EQ(count, 1);

  QRVBaseUnknown_var other(Access(wallBottom).Get());
  EXPECT_EQ(
      replace->Replace(QRVUnicodeString(FoldUnfoldKeys::Angles), other, QRVBaseUnknown_var(listed.Get())),
      E_FAIL);
}

TEST_F(Behaviours, ASelectionWithoutPathGivesNoElement) {
  const QRVIReplaceUI_var search(feature.Get());
  ASSERT_TRUE(search);
  for (const char* attribute :
       {FoldUnfoldKeys::ReferenceFaces, FoldUnfoldKeys::Faces, FoldUnfoldKeys::Angles}) {
    QRVBaseUnknown* output = feature.Get();
    EXPECT_EQ(search->FindValidElementForReplace(attribute, nullptr, nullptr, output), E_FAIL) << attribute;
    EXPECT_EQ(output, nullptr);
  }
}

// A face of a later result takes the K factor that the bend behind it gives; ancestors are looked for by
// shape links.
TEST_F(Behaviours, TheReadValuesGiveTheKFactorOfTheFacesOwnBend) {
  const QRVISmFeatureReadValues_var values(feature.Get());
  ASSERT_TRUE(values);
  const auto* root = dynamic_cast<QRVSmRootFeatureReadValues*>(values.Get());
  ASSERT_TRUE(root);
  EXPECT_EQ(const_cast<QRVSmRootFeatureReadValues*>(root)->GetNodeSearchMode(), QRVMfShapeLinks);

  double expected = -1;
  const QRVISmFeatureReadValues_var flangeValues(flange.Get());
  ASSERT_TRUE(flangeValues);
  ASSERT_EQ(flangeValues->GetKFactor(expected, FlangeResult(), inner), S_OK);
  double kFactor = -1;
  EXPECT_EQ(values->GetKFactor(kFactor, FlangeResult(), inner), S_OK);
  EXPECT_DOUBLE_EQ(kFactor, expected);
}

TEST_F(Behaviours, TheFeaturePublishesItsParametersAndTakesUserInformation) {
  EXPECT_TRUE(QRVIParmPublisher_var(feature.Get()));
  EXPECT_TRUE(QRVIAllowUserInfo_var(feature.Get()));
  EXPECT_TRUE(QRVIUdfExternalView_var(feature.Get()));
}

}  // namespace
