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

// The outer list holds its inner lists as void pointers, so each is cast back to its own type
// before it is deleted; deleting through void* would be undefined. The interface ids inside the
// inner lists are not freed, since they are addresses of class ids that the lists merely point to.
// Null is accepted because a refused attribute leaves no lists behind.
void Delete(QRVListPtrQRVListPV* lists) {
  if (!lists) return;
  for (void* list : *lists) delete static_cast<QRVListPtrQRVListPV*>(list);
  delete lists;
}

// Every test starts from the bracket of the base fixture plus a new unfold, held both as a feature
// and through its fold/unfold interface. The tests list their own faces on it, and the helpers
// translate between a face of the flange's result and the selection that stands for it.
class Behaviours : public VariantsBracket {
 protected:
  QRVISpecObject_var feature;
  QRVISmFoldUnfold_var foldUnfold;

  void SetUp() override {
    VariantsBracket::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the unfold would be created on a bracket that was not finished.
    if (HasFatalFailure()) return;
    feature = New(UnfoldType);
    foldUnfold = QRVISmFoldUnfold_var(feature.Get());
    ASSERT_TRUE(foldUnfold);
  }
  QRVIBRepAccess_var Access(QRVFace* face) const { return QRVBRepDecode(face, FlangeResult().Get()); }
  // Positions count from 1. The listed selection is resolved against the flange's folded result,
  // so the answer can be compared by pointer with the fixture's faces. The cell starts as null, so
  // a search that writes nothing cannot pass for one of them.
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
    // Starting at -1 shows that the 0 expected for the angles and the unknown name was really
    // written by the call.
    int replaceable = -1;
    // An attribute that may not be replaced is still a successful query: the answer is in the
    // output. GetRequestedBehavior below reports the same refusal through its return code instead.
    EXPECT_EQ(ability->IsRoleReplaceable(c.attribute, nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, c.replaceable);

    QRVUnicodeString attribute(c.attribute);
    QRVListPtrQRVListPV* lists = nullptr;
    const HRESULT code = behaviour->GetRequestedBehavior(&attribute, &lists);
    if (c.replaceable) {
      EXPECT_EQ(code, S_OK);
      ASSERT_TRUE(lists);
      ASSERT_EQ(lists->Size(), 1);
      // These lists are indexed from 1. The outer list holds the alternatives and each alternative
      // its interfaces, so one list with one entry means that a BRep selection is the sole choice.
      // The id is compared by address, not by value.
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
  // Listing the inner bend face first is what makes it unacceptable as a reference in the first
  // case below.
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(listed, angle), S_OK);
  struct Case {
    const char* attribute;
    QRVFace* face;
    int valid;
  };
  // The wall's bottom face gives opposite answers depending on the attribute: 1 as a reference, 0
  // as a face to unfold. The outer side of the bend is accepted as a face although the inner side
  // is already listed, because it would take that one's place.
  for (const Case& c :
       {Case{FoldUnfoldKeys::ReferenceFaces, inner, 0}, Case{FoldUnfoldKeys::ReferenceFaces, wallBottom, 1},
        Case{FoldUnfoldKeys::Faces, wallBottom, 0}, Case{FoldUnfoldKeys::Faces, outer, 1}}) {
    SCOPED_TRACE(testing::Message() << c.attribute << " " << c.valid);
    QRVUnicodeString message;
    int validity = -1;
    const QRVIBRepAccess_var access = Access(c.face);
    ASSERT_TRUE(access);
    // A refusal is not a failure of the call: S_OK comes back in all four cases and the verdict is
    // in validity alone.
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
  // The new side is found at position 1 and the count stays at 1, so the face was exchanged and
  // not appended behind the old one.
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
    // The output starts as a non-null pointer so that the test can see it being cleared on
    // failure. The two face lists fail here just as the angles do, since there is no path to
    // search.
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

  // The expected factor is read from the flange that made the bend, not written as a number, so
  // the test holds for whatever K factor the fixture gives it.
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

// A link is found by its address or its name and removed by either, or by its position; the name is the
// address until one is set.
TEST_F(Behaviours, TheFeatureKeepsNamedLinks) {
  const QRVIAllowUserInfo_var info(feature.Get());
  ASSERT_TRUE(info);
  info->AddURL("file:///bend.pdf");
  // Setting a name on an address not yet listed adds it, so the order becomes bend, flat. Naming
  // the bend afterwards keeps its place, and adding the flat pattern again neither duplicates it
  // nor resets its name.
  info->SetURL("file:///flat.dxf", "Flat pattern");
  info->SetURL("file:///bend.pdf", "Bend sheet");
  info->AddURL("file:///flat.dxf");
  ASSERT_EQ(info->GetURLs(), (QRVList<QRVUnicodeString>{"file:///bend.pdf", "file:///flat.dxf"}));
  EXPECT_EQ(info->GetNameOfURLs(), (QRVList<QRVUnicodeString>{"Bend sheet", "Flat pattern"}));
  QRVUnicodeString text = "stale";
  EXPECT_EQ(info->GetNameOfURL("file:///flat.dxf", text), S_OK);
  EXPECT_EQ(text, QRVUnicodeString("Flat pattern"));
  EXPECT_EQ(info->GetURL("Bend sheet", text), S_OK);
  EXPECT_EQ(text, QRVUnicodeString("file:///bend.pdf"));
  EXPECT_EQ(info->GetURL("file:///bend.pdf", text), E_FAIL) << "an address is no name once one is set";
  EXPECT_EQ(text, QRVUnicodeString());
  EXPECT_EQ(info->GetNameOfURL("file:///none", text), E_FAIL);

  EXPECT_EQ(info->RemoveURLByName("Flat pattern"), S_OK);
  EXPECT_EQ(info->RemoveURLByName("Flat pattern"), E_FAIL);
  info->AddURL("file:///notes.txt");
  EXPECT_EQ(info->GetNameOfURLs(), (QRVList<QRVUnicodeString>{"Bend sheet", "file:///notes.txt"}));
  // Two links are left, the bend sheet and the notes, so positions 3 and 0 are both out of range.
  // Removing position 1 takes the bend sheet's name along with its address.
  EXPECT_EQ(info->RemoveURL(3), E_FAIL);
  EXPECT_EQ(info->RemoveURL(0), E_FAIL);
  EXPECT_EQ(info->RemoveURL(1), S_OK);
  EXPECT_EQ(info->GetURLs(), (QRVList<QRVUnicodeString>{"file:///notes.txt"}));
  EXPECT_EQ(info->GetNameOfURLs(), (QRVList<QRVUnicodeString>{"file:///notes.txt"}));
}

// What the visitor is handed is what the feature publishes, in order; a visitor can end the walk.
TEST_F(Behaviours, AVisitorWalksThePublishedChildren) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  const QRVIParmPublisher_var publisher(feature.Get());
  ASSERT_TRUE(publisher);
  QRVListValQRVBaseUnknown_var published;
  publisher->GetDirectChildren(nullptr, published);
  ASSERT_FALSE(published.IsEmpty());

  // Records the children in the order visited. With stopAfter at 0 it never ends the walk; at 1
  // the first child makes the size 1 and the visit returns S_FALSE, which VisitChildren passes on
  // to its caller.
  struct Collector : QRVIParmVisitor {
    QRVListValQRVBaseUnknown_var seen;
    int stopAfter = 0;
    HRESULT Visit(QRVBaseUnknown* child) override {
      seen.Append(QRVBaseUnknown_var(child));
      return stopAfter && seen.Size() >= stopAfter ? S_FALSE : S_OK;
    }
  };
  Collector all;
  EXPECT_EQ(publisher->VisitChildren(&all, 0), S_OK);
  EXPECT_EQ(all.seen, published);
  for (const QRVBaseUnknown_var& child : all.seen)
    EXPECT_NE(QRVIAlias_var(child.Get()) ? QRVIAlias_var(child.Get())->GetAlias() : QRVUnicodeString(),
              QRVUnicodeString("Activity"));

  Collector first;
  first.stopAfter = 1;
  EXPECT_EQ(publisher->VisitChildren(&first, 1), S_FALSE);
  EXPECT_EQ(first.seen.Size(), 1);
  EXPECT_EQ(publisher->VisitChildren(nullptr, 0), E_FAIL);

  // Walked recursively from a publisher above it, the feature's children follow the feature, and a child
  // that publishes nothing is visited alone.
  struct Above : QRVIParmPublisher {
    // Supplies just a fixed list of direct children, so the walk under test is the inherited
    // VisitChildren.
    QRVListValQRVBaseUnknown_var children;
    void GetDirectChildren(const char*, QRVListValQRVBaseUnknown_var& out) override { out.Append(children); }
    QRVUnicodeString GetRelativeName(QRVBaseUnknown*) override { return {}; }
  };
  QRVHandle<Above> above;
  above.Adopt(new Above);
  above->children.Append(QRVBaseUnknown_var(feature.Get()));
  above->children.Append(QRVBaseUnknown_var(flange.Get()));
  above->children.Append(QRVBaseUnknown_var(angle.Get()));
  Collector tree;
  EXPECT_EQ(above->VisitChildren(&tree, 1), S_OK);
  // The expected order is depth first: each child is followed at once by what it publishes, before
  // its next sibling. With a depth of 0 only the three direct children are seen.
  QRVListValQRVBaseUnknown_var expected;
  expected.Append(QRVBaseUnknown_var(feature.Get()));
  expected.Append(published);
  expected.Append(QRVBaseUnknown_var(flange.Get()));
  QRVListValQRVBaseUnknown_var flangeChildren;
  QRVIParmPublisher_var(flange.Get())->GetDirectChildren(nullptr, flangeChildren);
  expected.Append(flangeChildren);
  expected.Append(QRVBaseUnknown_var(angle.Get()));
  EXPECT_EQ(tree.seen, expected);
  Collector flat;
  EXPECT_EQ(above->VisitChildren(&flat, 0), S_OK);
  EXPECT_EQ(flat.seen, above->children);
}

}  // namespace
