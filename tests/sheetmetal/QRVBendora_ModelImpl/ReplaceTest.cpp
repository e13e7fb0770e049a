// Replacing the inputs of a sheet feature through the host's replace, on the faces of a built plate.
#include <gtest/gtest.h>

#include "../QRVBendoraTools/LabelledSheets.h"
#include "QRVDictionary.h"
#include "QRVFrmEditor.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"
#include "QRVZLPReplace.h"

namespace {

// The start-up declaration, the binding of TestReplace and AddSheet in SetUp all use this one
// name; if one of them differed, the feature under test would not answer with TestReplace.
constexpr const char* replacedType = "QRVTestReplaced";

// Support holds a single feature and Profiles a list, so the tests reach a replacement in both
// kinds of attribute. NoSuchRole is left undeclared on purpose: the refusal tests count on it.
const QRVStartUpDeclaration replaced({.type = replacedType,
                                      .parent = QRVTestSheetType,
                                      .foldedExtension = "QRVTestSheet_ExtFD",
                                      .flatExtension = "QRVTestSheet_ExtFP",
                                      .attributes = {{"Support", tk_specobject, 1},
                                                     {"Profiles", tk_list, 1}}});

// Opens the protected operations of the base.
class TestReplace : public QRVZLPReplace, public QRVZLPReplaceUI {
  QRV_CLASS(TestReplace, QRVZLPReplace)
 public:
  using QRVZLPReplace::FeaturizeElement;
  using QRVZLPReplace::PunchSketchReplace;
  using QRVZLPReplace::Remove_AdditionnalSolid_On_ResultOUTAttr_On_All_FeatForTopoStorage;
};
// ReplaceOf depends on this binding: it asks a feature of replacedType for QRVIReplace and expects
// a TestReplace behind it.
QRV_BOA(QRVIReplace, TestReplace, replacedType);

// The cast is to a reference, so an implementation of another class throws std::bad_cast here
// instead of giving a null that a test would have to check.
TestReplace& ReplaceOf(const QRVISpecObject_var& feature) {
  return dynamic_cast<TestReplace&>(*QRVIReplace_var(feature.Get()).Get());
}

// Each test starts from a built plate and a feature whose Support is a selection of the plate's
// top face. The feature both refers to that selection and owns it as a child, and the tests check
// the two separately.
class Replace : public LabelledSheets {
 protected:
  void SetUp() override {
    LabelledSheets::SetUp();
    // The plate has to be built before Pick, which looks for its face in the plate's folded
    // result.
    ASSERT_EQ(part.Update(), "");
    feature = part.AddSheet("Replaced", replacedType, false);
    old = Pick({50, 30, 2});
    // Ownership and reference are set apart: AddChild makes the selection a child of the feature,
    // and SetSpecObject only names it in Support.
    QRVINewDescendants_var(feature.Get())->AddChild(old.Get());
    Attributes()->SetSpecObject(Attributes()->GetAttrKey("Support"), old.Get());
  }

  // Gives a feature made from the face at the point, where Access gives the bare designation of
  // the face. The plate is 2 thick here, so z = 2 picks the top and z = 0 the bottom.
  QRVISpecObject_var Pick(const QRVMathPoint& point) {
    return QRVIFeaturize_var(Access(point).Get())->Featurize();
  }
  // The access pairs the face with the result that holds it, so it designates something only while
  // that result keeps the face.
  QRVIBRepAccess_var Access(const QRVMathPoint& point) {
    return QRVBRepDecode(FaceAt(plate, QRVFoldedView, point), Result(plate, QRVFoldedView));
  }
  QRVISpecAttrAccess_var Attributes() const { return QRVISpecAttrAccess_var(feature.Get()); }
  QRVISpecObject_var Support() const {
    return Attributes()->GetSpecObject(Attributes()->GetAttrKey("Support"));
  }
  bool OwnsChild(const QRVISpecObject_var& child) const {
    return QRVINewDescendants_var(feature.Get())->IsChild(child.Get());
  }

  QRVISpecObject_var feature, old;
};

TEST_F(Replace, APickedFaceIsFeaturizedAndTakesTheOwnedInputsPlace) {
  // An access is passed, not a feature, so Replace has to featurize it before Support can take it.
  QRVBaseUnknown_var picked(Access({50, 30, 0}).Get());
  ASSERT_TRUE(picked);
  QRVIReplace_var replace(feature.Get());
  ASSERT_EQ(replace->Replace(QRVUnicodeString("Support"), picked, QRVBaseUnknown_var(old.Get())), S_OK);

  const QRVISpecObject_var support = Support();
  const QRVIMfBRep_var selection(support.Get());
  ASSERT_TRUE(selection) << "the face became a selection";
  EXPECT_EQ(selection->ResolutionTest(), 1);
  // The list counts from 1, so this is the first cell of the selection.
  EXPECT_EQ(selection->GetCells()[1], FaceAt(plate, QRVFoldedView, {50, 30, 0})) << "the bottom face";
  EXPECT_TRUE(OwnsChild(support));
  EXPECT_FALSE(OwnsChild(old)) << "the feature gives up the input it replaced";
}

TEST_F(Replace, ARefusedReplacementOrAMissingOwnerLeavesEveryInputInPlace) {
  QRVBaseUnknown_var picked(Pick({50, 30, 0}).Get());
  TestReplace& replace = ReplaceOf(feature);
  const QRVBaseUnknown_var oldElement(old.Get());

  // Each call spoils one thing: first the role, then the owner, which is a null handle, then the
  // new element, which is null, and last the old element, which Profiles does not hold.
  EXPECT_LT(replace.Replace(QRVUnicodeString("NoSuchRole"), picked, oldElement), 0);
  QRVISpecObject_var owner;
  EXPECT_EQ(replace.PunchSketchReplace(QRVUnicodeString("Support"), picked, oldElement, owner), E_INVALIDARG);
  QRVBaseUnknown_var none;
  EXPECT_EQ(replace.Replace(QRVUnicodeString("Support"), none, oldElement), E_INVALIDARG);
  // A list refuses an old element that it does not hold.
  EXPECT_LT(replace.Replace(QRVUnicodeString("Profiles"), picked, oldElement), 0);

  EXPECT_TRUE(Support() == old);
  EXPECT_TRUE(OwnsChild(old));
  // The refused candidate must not be left behind as a child of the feature either.
  EXPECT_FALSE(OwnsChild(QRVISpecObject_var(picked.Get())));
}

TEST_F(Replace, ASketchLikeInputOfAListIsReplacedAtItsPlaceUnderTheOwner) {
  const QRVISpecObject_var first = part.AddSheet("First", QRVTestSheetType, false);
  const QRVISpecObject_var second = part.AddSheet("Second", QRVTestSheetType, false);
  const QRVISpecObject_var third = part.AddSheet("Third", QRVTestSheetType, false);
  const QRVISpecAttrKey_var profiles = Attributes()->GetAttrKey("Profiles");
  // Setting a list attribute appends to it: after the two calls Profiles holds First at 1 and
  // Second at 2.
  Attributes()->SetSpecObject(profiles, first.Get());
  Attributes()->SetSpecObject(profiles, second.Get());
  QRVBaseUnknown_var next(third.Get());
  // The owner has to be a real feature, since a null one is refused with E_INVALIDARG.
  QRVISpecObject_var owner = plate;
  ASSERT_EQ(ReplaceOf(feature).PunchSketchReplace(QRVUnicodeString("Profiles"), next,
                                                  QRVBaseUnknown_var(second.Get()), owner),
            S_OK);
  const QRVListValQRVISpecObject_var now = Attributes()->GetList(profiles);
  // Still two entries, with Third at place 2 where Second stood: the element was exchanged, not
  // appended.
  ASSERT_EQ(now.Size(), 2);
  EXPECT_TRUE(now[1] == first);
  EXPECT_TRUE(now[2] == third);
}

TEST_F(Replace, CandidatesAreCheckedAndAFailedFeaturizationGivesNoFeature) {
  TestReplace& replace = ReplaceOf(feature);
  QRVUnicodeString message;
  // Starting from -1, a value that no case expects, shows that the first call really writes its
  // answer.
  int validity = -1;
  const QRVBaseUnknown_var context(feature.Get());
  struct Case {
    const char* role;
    QRVBaseUnknown_var candidate;
    int validity;
  } cases[] = {{"Support", QRVBaseUnknown_var(Pick({50, 30, 0}).Get()), 1},
               {"Support", QRVBaseUnknown_var(Access({50, 30, 0}).Get()), 1},
               {"Support", QRVBaseUnknown_var(feature.Get()), 0},
               {"Support", QRVBaseUnknown_var(), 0}};
  // A refused candidate is no failure of the call: the return stays non-negative for the feature
  // itself and for null, and validity carries the verdict. Only an unknown role makes the call
  // itself fail.
  for (const Case& c : cases) {
    EXPECT_GE(
        replace.IsElementValidForReplace(QRVUnicodeString(c.role), c.candidate, message, validity, context),
        0);
    EXPECT_EQ(validity, c.validity);
  }
  EXPECT_LT(replace.IsElementValidForReplace(QRVUnicodeString("NoSuchRole"), cases[0].candidate, message,
                                             validity, context),
            0);
  EXPECT_EQ(validity, 0);

  EXPECT_TRUE(replace.FeaturizeElement(old.Get()) == old) << "a feature stays itself";
  const QRVHandle<QRVFrmEditor> notAFeature = QRVMake<QRVFrmEditor>();
  EXPECT_FALSE(replace.FeaturizeElement(notAFeature.Get())) << "nothing to featurize";
  // A face that the plate's result no longer holds designates nothing.
  const QRVIBRepAccess_var access = Access({50, 30, 0});
  // Deleting the body comes last, and after the access is taken, because Access and Pick both look
  // up their face in this very body.
  QRVIBodyStorage_var(Result(plate, QRVFoldedView).Get())->DeleteBodyAndScope();
  EXPECT_FALSE(replace.FeaturizeElement(access.Get()));
}

TEST_F(Replace, TheSelectionGivesItsFirstAnsweringElementOnly) {
  TestReplace& replace = ReplaceOf(feature);
  const QRVISpecObject_var other = part.AddSheet("Other", QRVTestSheetType, false);
  // An element that is found comes back with a reference for the caller, hence the Release after
  // each successful search.
  QRVBaseUnknown* found = nullptr;
  // Towards a feature context the nearest feature from the leaf is tested, and only that one.
  QRVPathElement path({QRVBaseUnknown_var(part.Part().Get()), QRVBaseUnknown_var(other.Get())});
  ASSERT_GE(replace.FindValidElementForReplace(QRVUnicodeString("Support"), &path, plate.Get(), found), 0);
  ASSERT_TRUE(found);
  EXPECT_EQ(found, other.Get());
  found->Release();
  // The path runs from root to leaf, so the feature is now the leaf and hides Other, which was
  // accepted a moment ago. The search does not climb back to it.
  path.AddChildElement(feature.Get());
  replace.FindValidElementForReplace(QRVUnicodeString("Support"), &path, plate.Get(), found);
  EXPECT_FALSE(found) << "the feature itself is invalid, and the search stops there";

  // Towards a selection context a picked cell is looked for.
  path.AddChildElement(Access({50, 30, 0}).Get());
  // The context alone changes the kind of search: plate asks for a feature, while old, a
  // selection, asks for a cell, and the access just added as leaf answers.
  ASSERT_GE(replace.FindValidElementForReplace(QRVUnicodeString("Support"), &path, old.Get(), found), 0);
  ASSERT_TRUE(found);
  EXPECT_TRUE(QRVIBRepAccess_var(found));
  found->Release();
  EXPECT_LT(replace.FindValidElementForReplace(QRVUnicodeString("Support"), nullptr, old.Get(), found), 0);
}

TEST_F(Replace, StoredAdditionalSolidsAreDeletedAndEmptyStoragesLeftAlone) {
  QRVICatalog_var catalog =
      QRVICatalogManager_var(part.Container())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
  // Makes a storage of the given type as a child of the feature. ResultOUT is added to each
  // instance and starts without a value, which is the state the empty storage keeps.
  auto storage = [&](const char* type = "QRVZLP_FeatForTopoStorage") {
    QRVISpecObject_var made = catalog->FindStartUp("QRVISpecObject", type, "", part.Container())
                                  ->Instanciate("Storage", part.Container());
    QRVISpecAttrAccess_var(made.Get())->AddAttribute("ResultOUT", tk_specobject, 0);
    QRVINewDescendants_var(feature.Get())->AddChild(made.Get());
    return made;
  };
  const QRVISpecObject_var holding = storage(), empty = storage();
  const QRVISpecObject_var solid = part.AddSheet("Solid", QRVTestSheetType, false);
  // The solid is a child of its storage and also the value of ResultOUT. The removal has to deal
  // with both: the attribute ends up unset and the solid deleted.
  QRVINewDescendants_var(holding.Get())->AddChild(solid.Get());
  QRVISpecAttrAccess_var access(holding.Get());
  access->SetSpecObject(access->GetAttrKey("ResultOUT"), solid.Get());

  // A surface storage is a storage under a late type of its own.
  const QRVISpecObject_var surface = storage("QRVZLP_FeatFor2DBodyStorage");
  const QRVISpecObject_var surfaceSolid = part.AddSheet("SurfaceSolid", QRVTestSheetType, false);
  QRVINewDescendants_var(surface.Get())->AddChild(surfaceSolid.Get());
  QRVISpecAttrAccess_var(surface.Get())
      ->SetSpecObject(QRVISpecAttrAccess_var(surface.Get())->GetAttrKey("ResultOUT"), surfaceSolid.Get());

  // The answer is 0 although two solids are removed, so it is not a count of them.
  EXPECT_EQ(ReplaceOf(feature).Remove_AdditionnalSolid_On_ResultOUTAttr_On_All_FeatForTopoStorage(), 0);
  EXPECT_EQ(access->GetAttrState(access->GetAttrKey("ResultOUT")), QRVAttrUnset);
  EXPECT_TRUE(LifeCycleObject_var(solid.Get())->IsDeleted());
  EXPECT_TRUE(LifeCycleObject_var(surfaceSolid.Get())->IsDeleted());
  EXPECT_FALSE(LifeCycleObject_var(empty.Get())->IsDeleted());
  EXPECT_TRUE(OwnsChild(empty));
}

TEST(ReplaceAttrBehavior, RequestsNothingAndAnswersWhetherAListWasGiven) {
  QRVZLPReplaceAttrBehavior behaviour;
  QRVListPtrQRVListPV list;
  // The argument is a pointer to a list pointer, so there are two ways to give no list: a pointer
  // to a null list, or no pointer at all. Both are refused, and a given list stays empty.
  QRVListPtrQRVListPV* given = &list;
  QRVListPtrQRVListPV* missing = nullptr;
  EXPECT_EQ(behaviour.GetRequestedBehavior(nullptr, &given), S_OK);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_LT(behaviour.GetRequestedBehavior(nullptr, &missing), 0);
  EXPECT_LT(behaviour.GetRequestedBehavior(nullptr, nullptr), 0);
}

}  // namespace
