// Start-ups, catalogues, attributes with their keys and links, children and deletion.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVZLPSpecObject.h"

namespace {

// Answers with a text that tells which binding served the query. Its two implementations are bound
// to different start-up types, so the string alone shows which one the dictionary picked for an
// instance.
class QRVITestLevel : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVITestLevel, QRVBaseUnknown)
 public:
  virtual const char* Level() = 0;
};

// The class ends without a semicolon, which each use has to supply. Name goes into the return as
// it stands, so it must be an expression that stays valid after the call, such as a string
// literal.
#define TEST_LEVEL(C, Name)                       \
  class C : public virtual QRVITestLevel {        \
    QRV_CLASS(C, QRVBaseUnknown)                  \
   public:                                        \
    const char* Level() override { return Name; } \
  }
TEST_LEVEL(TestLevelAtRoot, "root");
TEST_LEVEL(TestLevelAtFlange, "flange");
// The bindings name start-up types, not C++ classes. PredefinedFlange has no binding here and
// answers "flange" through QRVSm_Flange, while QRVSmHole finds only the one on ZLP_NewRoot and
// answers "root".
QRV_BOA(QRVITestLevel, TestLevelAtRoot, "ZLP_NewRoot");
QRV_BOA(QRVITestLevel, TestLevelAtFlange, "QRVSm_Flange");

// One type carries a list, a single reference, a reference that is no input and a number, so most
// tests here need no other. They look the attributes up by these names; a name that is not
// declared gives a null key.
const QRVStartUpDeclaration listOwner({.type = "QRVTestListOwner",
                                       .attributes = {{"Members", tk_list, sp_IN},
                                                      {"Single", tk_specobject, sp_IN},
                                                      {"Neutral", tk_specobject, sp_NEUTRAL},
                                                      {"Length", tk_double, sp_IN}}});

// GoogleTest constructs the fixture anew for each test, so each one works on a newly made part and
// has to make its own instances.
class Features : public ::testing::Test {
 protected:
  // Looks the type up through the catalogue and instantiates it in the part's container. An
  // unknown type gives a null handle, so a test that uses the result unchecked relies on the type
  // being declared.
  QRVISpecObject_var Make(const char* type, const char* name = nullptr) {
    // Asking this one catalogue is enough: the lookup also finds types of the other catalogues,
    // and QRVTestListOwner, which is declared in this file.
    QRVICatalog_var catalog =
        QRVICatalogManager_var(part.Container())->OpenCatalog("QRVSheetMetalStartUps.feat");
    QRVISpecObject_var startUp = catalog->FindStartUp("QRVISpecObject", type, type, part.Container());
    return startUp ? startUp->Instanciate(name, part.Container()) : nullptr;
  }
  QRVTestPart part;
};

}  // namespace

TEST_F(Features, TheShippedCataloguesOpenAndEveryTypeIsFoundInAnyOfThem) {
  QRVICatalogManager_var manager(part.Container());
  for (const char* name :
       {"QRVSmNewCatalogueStartUps.feat", "QRVSmNewCatalogueExtensions.feat", "QRVSheetMetalStartUps.feat"})
    EXPECT_TRUE(manager->OpenCatalog(name)) << name;
  EXPECT_FALSE(manager->OpenCatalog("Unknown.feat"));
  QRVICatalog_var extensions = manager->OpenCatalog("QRVSmNewCatalogueExtensions.feat");
  // Make reaches the same type through QRVSheetMetalStartUps.feat, so the catalogue that is asked
  // does not limit the lookup.
  EXPECT_TRUE(extensions->FindStartUp("QRVISpecObject", "QRVSm_Flange", "", part.Container()));
  EXPECT_FALSE(extensions->FindStartUp("QRVISpecObject", "NoSuchType", "", part.Container()));
}

TEST_F(Features, AnInstanceHasNoFatherNoChildrenAndEveryInheritedAttributeUnset) {
  QRVISpecObject_var flange = Make("PredefinedFlange", "Flange.1");
  ASSERT_TRUE(flange);
  EXPECT_FALSE(flange->GetFather());
  EXPECT_EQ(QRVIDescendants_var(flange.Get())->GetDirectChildren().Size(), 0);
  EXPECT_STREQ(flange->GetType(), "PredefinedFlange");
  // The type's own name counts as well as those of its ancestors, so IsSubTypeOf also serves as a
  // test for the exact type or anything below it.
  for (const char* type : {"PredefinedFlange", "QRVSm_Flange", "ZLP_NewRoot"})
    EXPECT_TRUE(flange->IsSubTypeOf(type));
  EXPECT_FALSE(flange->IsSubTypeOf("QRVSmHole"));

  QRVISpecAttrAccess_var access(flange.Get());
  QRVISpecAttrKey_var kFactor = QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewRootZLP_KFacteur(access);
  ASSERT_TRUE(kFactor) << "the getter of the root serves a subtype";
  EXPECT_EQ(access->GetAttrState(kFactor), QRVAttrUnset);
  EXPECT_FALSE(access->GetAttrKey("NoSuchAttribute"));
  // An empty name is treated like an unknown one and gives a null key, not the first attribute.
  EXPECT_FALSE(access->GetAttrKey(""));
  const auto keys = access->ListAttrKeys();
  // The assertion ends the test on a short list, so keys[1] below is read only when it exists.
  // Lists count from one, which makes keys[1] the first entry. The bound is a minimum, so a type
  // may gain attributes without breaking this.
  ASSERT_GE(keys.Size(), 6);
  EXPECT_STREQ(keys[1]->GetName(), "ZLP_KFacteur") << "inherited attributes come first, in table order";
  EXPECT_EQ(keys[1]->GetType(), tk_specobject);
}

TEST_F(Features, BindingsOnAStartUpTypeServeItsDescendantsAndTheNearestWins) {
  struct Case {
    const char* type;
    const char* level;
  };
  // The first two cases have the flange binding on their way up and must not fall through to the
  // root. The other two have only the root's.
  for (const auto [type, level] : {Case{"PredefinedFlange", "flange"}, Case{"QRVSm_Flange", "flange"},
                                   Case{"QRVSmHole", "root"}, Case{"QRVSm_Unfold", "root"}}) {
    // Building the handle from an object of another interface queries for QRVITestLevel, and the
    // handle is null when nothing is bound for the type.
    QRVHandle<QRVITestLevel> answer = Make(type);
    ASSERT_TRUE(answer) << type;
    EXPECT_STREQ(answer->Level(), level) << type;
  }
  // Neither binding serves this type, and the query gives a null handle instead of a default
  // answer.
  EXPECT_FALSE(QRVHandle<QRVITestLevel>(Make("QRVZLP_FeatForTopoStorage")));
}

TEST_F(Features, TheStartUpHandlerFailsForAnUnknownTypeWithAPendingErrorThatNamesIt) {
  QRVISpecObject_var instance;
  QRVOsmSUHandler known("QRVSmCutOut", "", "QRVSmNewCatalogueStartUps.feat");
  // The instance comes back through the first argument, while the returned code tells only success
  // or failure.
  EXPECT_TRUE(SUCCEEDED(known.Instanciate(instance, part.Container(), "CutOut.1")));
  EXPECT_TRUE(instance && instance->IsSubTypeOf("ZLP_NewRoot"));

  QRVOsmSUHandler unknown("QRVSmNoSuchFeature", "", "QRVSmNewCatalogueStartUps.feat");
  // The code has to be kept: QRVGetLastError takes it to give back the pending error that belongs
  // to this failure.
  const HRESULT code = unknown.Instanciate(instance, part.Container());
  ASSERT_TRUE(FAILED(code));
  QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  // Looks for the type's name alone, so the rest of the message can be reworded freely.
  EXPECT_NE(error->GetNLSMessage().Std().find("QRVSmNoSuchFeature"), std::string::npos);
}

TEST_F(Features, ASingleAttributeIsAtPositionZeroAndItsThreeStatesDiffer) {
  QRVISpecAttrAccess_var owner(Make("QRVTestListOwner").Get());
  QRVISpecObject_var member = Make("QRVTestListOwner");
  QRVISpecAttrKey_var single = owner->GetAttrKey("Single");
  // The state can be asked by name or by key. By name it also covers an attribute that does not
  // exist, which is absent and not merely unset.
  EXPECT_EQ(owner->GetAttrState("NoSuchAttribute"), QRVAttrAbsent);
  EXPECT_EQ(owner->GetAttrState(single), QRVAttrUnset);
  EXPECT_FALSE(owner->GetSpecObject(single));

  // Reading gives null both before and after this write, so a caller that must tell "never set"
  // from "set to nothing" has to ask for the state.
  owner->SetSpecObject(single, nullptr);
  EXPECT_EQ(owner->GetAttrState(single), QRVAttrValued) << "null is a value";
  EXPECT_FALSE(owner->GetSpecObject(single));
  owner->SetSpecObject(single, member);
  EXPECT_TRUE(owner->GetSpecObject(single) == member);
  EXPECT_EQ(owner->GetListSize(single), 1);
  // Removal goes back to unset, unlike the write of null above, which leaves the attribute valued.
  owner->RemoveValue(single, member);
  EXPECT_EQ(owner->GetAttrState(single), QRVAttrUnset) << "removal by value works on a single attribute";
}

TEST_F(Features, AListCountsFromOneAndWritingAtZeroAppends) {
  QRVISpecAttrAccess_var owner(Make("QRVTestListOwner").Get());
  QRVISpecAttrKey_var members = owner->GetAttrKey("Members");
  QRVISpecObject_var a = Make("QRVTestListOwner", "A"), b = Make("QRVTestListOwner", "B");
  QRVISpecObject_var c = Make("QRVTestListOwner", "C"), d = Make("QRVTestListOwner", "D");
  // Reads the list again at each call, so the same lambda shows the state after each edit. A null
  // entry prints as "-", which keeps its place visible in the text.
  auto names = [&] {
    std::string text;
    for (const QRVISpecObject_var& entry : owner->GetList(members))
      text += entry ? entry->GetDisplayName() : "-";
    return text;
  };
  EXPECT_EQ(owner->GetListSize(members), 0);
  // Zero appends, a position in use is overwritten, and the one just past the end appends too. The
  // list goes A, then AB, then C replaces A to give CB, then D at 3 gives CBD.
  owner->SetSpecObject(members, a, 0);
  owner->SetSpecObject(members, b, 0);
  owner->SetSpecObject(members, c, 1);
  owner->SetSpecObject(members, d, 3);
  EXPECT_EQ(names(), "CBD");
  // Zero means "append" only when writing. Reading accepts 1 to 3 here, and both neighbours of
  // that range give null.
  EXPECT_FALSE(owner->GetSpecObject(members, 0));
  EXPECT_FALSE(owner->GetSpecObject(members, 4));

  // With three entries, position 4 would still append, but 7 would leave a gap and is ignored.
  // Removal at 9 finds no entry and is ignored too.
  owner->SetSpecObject(members, a, 7);
  owner->RemoveAt(members, 9);
  EXPECT_EQ(names(), "CBD") << "bad positions change nothing";
  LifeCycleObject_var(b.Get())->remove();
  EXPECT_EQ(names(), "CD") << "deleting an object drops it from every list";
  // The appended null takes a place of its own: CD becomes CD-, and removing position 1 moves the
  // others down to D-.
  owner->SetSpecObject(members, nullptr, 0);
  owner->RemoveAt(members, 1);
  EXPECT_EQ(names(), "D-");
  owner->UnsetAttributeValue(members);
  EXPECT_EQ(owner->GetListSize(members), 0);
}

TEST_F(Features, ALinkReadsThroughAChainUntilAValueIsWritten) {
  QRVISpecAttrAccess_var first(Make("QRVTestListOwner").Get());
  QRVISpecAttrAccess_var second(Make("QRVTestListOwner").Get());
  QRVISpecAttrAccess_var third(Make("QRVTestListOwner").Get());
  // A key taken from one instance serves the other two, since all three have the same type.
  QRVISpecAttrKey_var length = first->GetAttrKey("Length");
  third->SetDouble(length, 4.5);
  // The links form a chain from first through second to third, where the 4.5 is stored. The first
  // instance holds no value itself, yet its state is valued because the state follows the links as
  // the value does.
  first->SetLink(length, second, length);
  second->SetLink(length, third, length);
  EXPECT_EQ(first->GetDouble(length), 4.5);
  EXPECT_EQ(first->GetAttrState(length), QRVAttrValued);
  third->SetDouble(length, 6.0);
  EXPECT_EQ(first->GetDouble(length), 6.0);
  // From here first holds its own 1.0, so the later 7.0 in third no longer reaches it. Before this
  // write, the 6.0 did.
  first->SetDouble(length, 1.0);
  third->SetDouble(length, 7.0);
  EXPECT_EQ(first->GetDouble(length), 1.0) << "writing a value breaks the link";
}

TEST_F(Features, WritingAnInputPutsTheFeatureOutOfDateAndOtherQualitiesDoNot) {
  QRVISpecObject_var feature = Make("QRVTestListOwner");
  QRVISpecAttrAccess_var access(feature.Get());
  QRVISpecAttrKey_var length = access->GetAttrKey("Length");
  QRVISpecAttrKey_var neutral = access->GetAttrKey("Neutral");
  // Gives Length the value 0 before the stamp, so that the later write of 0 repeats a value. On an
  // unset attribute that write would be a change.
  access->SetDouble(length, 0);
  feature->SetUpToDate(1);
  access->SetSpecObject(neutral, feature);
  access->SetDouble(length, 0);
  EXPECT_TRUE(feature->IsUpToDate()) << "a neutral write, and an input that did not change";
  access->SetDouble(length, 2);
  EXPECT_FALSE(feature->IsUpToDate());

  // The write of 2 left the feature out of date, so it is stamped again to give the next check a
  // known start.
  feature->SetUpToDate(1);
  access->SetQuality(length, sp_OUT);
  EXPECT_EQ(QRVISpecAttrAccess_var(Make("QRVTestListOwner").Get())->GetQuality(length), sp_IN)
      << "the quality changes on one instance only";
  // The value does change from 2 to 3, but Length is an output on this instance now, so the
  // feature stays up to date.
  access->SetDouble(length, 3);
  EXPECT_TRUE(feature->IsUpToDate());

  QRVISpecAttrKey_var added = access->AddAttribute("Extra", tk_integer, sp_IN);
  access->SetInteger(added, 5);
  EXPECT_EQ(access->GetInteger(added), 5);
  access->RemoveAttribute(added);
  // The name is asked, not the key: the key was taken before the removal, while a name is looked
  // up afresh.
  EXPECT_EQ(access->GetAttrState("Extra"), QRVAttrAbsent);
}

// What a feature reads changes also when an attribute becomes an input or goes, and when an attribute
// that one of its inputs links to is written, whatever the quality of that one: each is asked again after
// a first answer.
TEST_F(Features, AnAnswerFollowsTheQualitiesTheAttributesAndTheLinksOfTheInputs) {
  QRVISpecObject_var feature = Make("QRVTestListOwner");
  // This one is never stamped, so it stays out of date and can act as an input that is not ready.
  QRVISpecObject_var stale = Make("QRVTestListOwner");
  QRVISpecAttrAccess_var access(feature.Get());
  QRVISpecAttrKey_var neutral = access->GetAttrKey("Neutral");
  access->SetSpecObject(neutral, stale);
  feature->SetUpToDate(1);
  ASSERT_FALSE(stale->IsUpToDate());
  EXPECT_TRUE(feature->IsUpToDate()) << "a neutral attribute is no input";
  access->SetQuality(neutral, sp_IN);
  EXPECT_FALSE(feature->IsUpToDate()) << "the attribute became an input that is out of date";
  // No new stamp is given after the removal. The feature is up to date again because the answer is
  // worked out from the inputs it has now.
  access->RemoveAttribute(neutral);
  EXPECT_TRUE(feature->IsUpToDate()) << "the input went";

  QRVISpecObject_var holder = Make("QRVTestListOwner");
  QRVISpecAttrAccess_var held(holder.Get());
  QRVISpecAttrKey_var length = access->GetAttrKey("Length");
  held->SetDouble(length, 1.0);
  access->SetLink(length, held, length);
  // Stamping the holder after the feature leaves the feature up to date, so a link makes it depend
  // on the linked value and not on the holder's stamp.
  feature->SetUpToDate(1);
  holder->SetUpToDate(1);
  EXPECT_TRUE(feature->IsUpToDate());
  held->SetDouble(length, 2.0);
  EXPECT_EQ(access->GetDouble(length), 2.0);
  EXPECT_FALSE(feature->IsUpToDate()) << "the value read through the link changed";
  feature->SetUpToDate(1);
  holder->SetUpToDate(1);
  // Changing the quality on the holder's side writes no value, so the feature that reads through
  // the link is not disturbed.
  held->SetQuality(length, sp_OUT);
  EXPECT_TRUE(feature->IsUpToDate());
  // Length is now an output of the holder, so this write leaves the holder up to date. The
  // feature's own Length is still an input and reads the new 3.0, which puts only the feature out
  // of date.
  held->SetDouble(length, 3.0);
  EXPECT_FALSE(feature->IsUpToDate()) << "a write that is no edit of its own attribute's feature";
  EXPECT_TRUE(holder->IsUpToDate());
  feature->SetUpToDate(1);
  held->SetDouble(length, 3.0);
  EXPECT_TRUE(feature->IsUpToDate()) << "writing the same value changes nothing";
}

TEST_F(Features, ChildrenFormOneOrderedListAndAppendingMovesAChild) {
  QRVISpecObject_var holder = Make("QRVTestListOwner", "Holder");
  QRVISpecObject_var other = Make("QRVTestListOwner", "Other");
  QRVISpecObject_var first = Make("QRVTestListOwner", "First");
  QRVISpecObject_var second = Make("QRVSmHole", "Second");
  QRVIDescendants_var children(holder.Get());
  // Both interfaces work on the same list: a child added through one is counted and placed by the
  // other.
  QRVINewDescendants_var same(holder.Get());
  children->AddChild(first);
  same->AddChild(second);
  children->AddChild(first);
  children->AddChild(nullptr);
  EXPECT_EQ(children->GetDirectChildren().Size(), 2) << "appending null or a present child does nothing";
  // Positions count from one. Adding first again did not move it to the end, or second would now
  // be at 1. Zero, as below, means "not a child".
  EXPECT_EQ(same->GetPosition(second), 2);
  EXPECT_TRUE(first->GetFather() == holder);

  QRVIDescendants_var(second.Get())->AddChild(Make("QRVTestListOwner", "Grandchild"));
  // The holder has two children, but only the QRVSmHole answers this interface. The grandchild is
  // left out because the call looks one level down.
  EXPECT_EQ(children->GetDirectChildren("QRVIZLPBaseComponent").Size(), 1) << "by interface name";
  // First, second and the grandchild below second: this call goes down through all levels.
  EXPECT_EQ(children->GetAllChildren().Size(), 3);

  QRVIDescendants_var(other.Get())->AddChild(first);
  EXPECT_EQ(children->GetPosition(first), 0) << "appending another feature's child moves it";
  EXPECT_TRUE(first->GetFather() == other);
  QRVIDescendants_var(other.Get())->RemoveChild(first);
  EXPECT_FALSE(first->GetFather()) << "removal only clears the father";
  EXPECT_FALSE(LifeCycleObject_var(first.Get())->IsDeleted());
}

TEST_F(Features, DeletingRemovesTheChildrenAndEveryReferenceButTheObjectStaysValid) {
  QRVISpecObject_var holder = Make("QRVTestListOwner", "Holder");
  QRVISpecObject_var doomed = Make("QRVTestListOwner", "Doomed");
  QRVISpecObject_var child = Make("QRVTestListOwner", "Child");
  // Builds the chain holder, doomed, child. The holder then refers to both of the lower two, so
  // one removal has to clear a single attribute and a list.
  QRVIDescendants_var(holder.Get())->AddChild(doomed);
  QRVIDescendants_var(doomed.Get())->AddChild(child);
  QRVISpecAttrAccess_var access(holder.Get());
  access->SetSpecObject(access->GetAttrKey("Single"), doomed);
  access->SetSpecObject(access->GetAttrKey("Members"), child, 0);
  // The number is taken before the removal, because it is used afterwards to show that the part no
  // longer finds the object.
  const int number = QRVMfGetDiezele(doomed);
  EXPECT_GT(number, 0);
  EXPECT_TRUE(QRVMfFindSpecObject(part.Container(), number) == doomed);

  holder->Remove(doomed);
  // The reference goes back to unset. It is not left as a null value, which would count as valued.
  EXPECT_EQ(access->GetAttrState("Single"), QRVAttrUnset);
  EXPECT_EQ(access->GetListSize(access->GetAttrKey("Members")), 0) << "the child went too";
  EXPECT_FALSE(doomed->GetFather());
  EXPECT_TRUE(LifeCycleObject_var(child.Get())->IsDeleted());
  EXPECT_FALSE(QRVMfFindSpecObject(part.Container(), number));
  EXPECT_STREQ(doomed->GetDisplayName(), "Doomed") << "a held object stays valid";
}

TEST_F(Features, TheWrapperAddsExtensionsByQuotedNameAndAnswersForThem) {
  QRVISpecObject_var cutOut = Make("QRVSmCutOut", "CutOut.1");
  QRVZLPSpecObject wrapper(cutOut);
  // The type and its catalogue are each put in backquotes and joined by "@". A null name is
  // accepted as well and adds nothing, as the count of one below shows.
  EXPECT_TRUE(SUCCEEDED(wrapper.AddExtension("`QRVSmFoldedCutOut`@`QRVSmNewCatalogueExtensions.feat`")));
  EXPECT_TRUE(SUCCEEDED(wrapper.AddExtension(nullptr)));
  const auto extensions = QRVIOsmExtendable_var(cutOut.Get())->ListExtensions();
  ASSERT_EQ(extensions.Size(), 1);
  QRVZLPSpecObject extension(extensions[1]);
  EXPECT_EQ(extension.GetExtensionID(), "QRVSmFoldedCutOut");
  EXPECT_EQ(extension.GetExtensionView(), QRVFoldedView);
  // An extension has the extended feature as its father and still does not appear among its
  // children, so code that walks the children must ask for extensions separately.
  EXPECT_TRUE(extensions[1]->GetFather() == cutOut);
  EXPECT_EQ(QRVIDescendants_var(cutOut.Get())->GetDirectChildren().Size(), 0) << "extensions are no children";
  void* feature = nullptr;
  ASSERT_TRUE(SUCCEEDED(extension.QueryExtendedFeature(QRVIZLPBaseComponent::ClassId(), &feature)));
  // The query hands out a counted reference through a raw pointer, so it has to be released by
  // hand or the feature would never be freed.
  static_cast<QRVIZLPBaseComponent*>(feature)->Release();
  EXPECT_FALSE(extension.GetSpecObject("NoSuchAttribute"));
  EXPECT_TRUE(extension.GetSpecObject("ZLP_ExtensionFD_AttribShapeOut")) << "the result storage";
}
