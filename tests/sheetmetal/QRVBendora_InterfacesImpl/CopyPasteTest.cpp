// Copy, paste, deletion and deactivation of sheet features through the container's own calls, under the
// sheet-metal rules and with their messages.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVICutAndPastable.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVMsgCatalog.h"
#include "QRVSmMechanicalCCPAdapter.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVZLPUdfExternalView.h"

namespace {

// The definitions differ in their type name alone. Profile is the attribute that SetProfile writes
// on features that are no cut-outs.
QRVStartUpDefinition Sheet(const char* type) {
  return {.type = type,
          .parent = "ZLP_NewRoot",
          .foldedExtension = "QRVTestSheet_ExtFD",
          .flatExtension = "QRVTestSheet_ExtFP",
          .attributes = {{"Profile", tk_specobject, 1}}};
}
// These objects are built during static initialisation, before a test runs, so the types are
// declared by the time AddSheet asks for them by name.
const QRVStartUpDeclaration types[] = {
    QRVStartUpDeclaration(Sheet("QRVWuq_Web")),       QRVStartUpDeclaration(Sheet("QRVWuq_FlangeSurf")),
    QRVStartUpDeclaration(Sheet("QRVWuq_Joggle")),    QRVStartUpDeclaration(Sheet("QRVWuq_TwinJoggle")),
    QRVStartUpDeclaration(Sheet("QRVTestGenerated")), QRVStartUpDeclaration(Sheet("QRVTestGenerCopy")),
};

// The cut-outs here stand for their profile alone: their views build as the test sheets do.
class TestCutOutBuild : public QRVTestExtensionBuild {
  QRV_CLASS(TestCutOutBuild, QRVTestExtensionBuild)
};
// One build class serves both views of a cut-out, the folded and the unfolded type.
QRV_BOA(QRVIBuild, TestCutOutBuild, "QRVSmFoldedCutOut", "QRVSmUnfoldedCutOut");

// A feature made by the generative root.
class TestGenerated : public virtual QRVIZLP_InsideGenerative {
  QRV_CLASS(TestGenerated, QRVBaseUnknown)
 public:
  // Each method answers E_NOTIMPL, so the refusal to delete such a feature, tested below, cannot
  // depend on a component or a generative obtained from here.
  HRESULT GetComponentSpec(QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetComponentSpecFD(QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetComponentSpecFP(QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetGenerative(QRVIZLP_NewGenerative_var&) override { return E_NOTIMPL; }
  HRESULT InvalidateGenerative() override { return E_NOTIMPL; }
};
QRV_BOA(QRVIZLP_InsideGenerative, TestGenerated, "QRVTestGenerated");

// A feature whose generative copy reports on the result storage of its folded view, with the behaviour 7.
class TestGraphicProperties : public QRVZLPGraphicPropBehaviorAdapter {
  QRV_CLASS(TestGraphicProperties, QRVZLPGraphicPropBehaviorAdapter)
 protected:
  bool IsFeatureTopoStorageForReport(QRVISpecObject_var storage) override {
    // Only the result storage of the folded view matches. The result storage of the flat view
    // belongs to the same feature but compares unequal, and the last test uses it as a failing
    // case.
    return storage == QRVStorage(QRVISpecObject_var(GetImpl()).Get(), QRVFoldedView, "result");
  }
  bool IsGenerCopyBehaviorActive() override { return true; }
};
QRV_BOA(QRVIZLPGraphicPropBehavior, TestGraphicProperties, "QRVTestGenerCopy");

class TestGenerCopy : public QRVMmrGenerCopyBehaviorAdapter {
  QRV_CLASS(TestGenerCopy, QRVMmrGenerCopyBehaviorAdapter)
 public:
  HRESULT GetBehavior(const QRVISpecObject_var&, int& behavior) override {
    // The value 7 differs from the -1 that the test starts with, so an answer that came through
    // here can be told from one that was never written.
    behavior = 7;
    return S_OK;
  }
};
QRV_BOA(QRVIMmiGenerCopyBehavior, TestGenerCopy, "QRVTestGenerCopy");

class CopyPaste : public ::testing::Test {
 protected:
  QRVICutAndPastable_var Container() const { return QRVICutAndPastable_var(part.Container()); }
  // Null handles are appended like others; the test of the deletion's selection needs one in its
  // list.
  static QRVListValQRVBaseUnknown_var List(std::initializer_list<QRVISpecObject_var> features) {
    QRVListValQRVBaseUnknown_var list;
    for (const QRVISpecObject_var& feature : features) list.Append(QRVBaseUnknown_var(feature.Get()));
    return list;
  }
  // Each call makes a new sketch in the plane of the x and y axes through the origin and hangs it
  // under the main body.
  QRVISpecObject_var Sketch() {
    QRVISpecObject_var sketch(
        QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}).Get());
    QRVIDescendants_var(part.MainBody().Get())->AddChild(sketch.Get());
    return sketch;
  }
  static void SetProfile(const QRVISpecObject_var& feature, const QRVISpecObject_var& profile) {
    const QRVISpecAttrAccess_var access(feature.Get());
    // Cut-outs keep their profile under an attribute name of their own, so the name is chosen by
    // type, subtypes included.
    const char* name = feature->IsSubTypeOf("QRVSmCutOut") ? "QRVSmCutOutProfile" : "Profile";
    access->SetSpecObject(access->GetAttrKey(name), profile.Get());
  }
  // The copy check's answer and message.
  static std::pair<int, std::string> CopyCheck(const QRVISpecObject_var& feature) {
    int answer = -1;
    QRVUnicodeString message;
    EXPECT_EQ(QRVICCPable_var(feature.Get())->IsCopyable(nullptr, answer, message), S_OK);
    return {answer, message.ConvertToChar()};
  }
  // Expected texts are read from the catalogue, so rewording a message does not break the tests.
  // The first test checks that a key does not merely come back as its own text.
  static std::string Text(const char* key) {
    return QRVMsgCatalog::BuildMessage("QRVSmCopyPasteError", key).ConvertToChar();
  }

  // The framework builds a new fixture for each test, so a web added in one test is not there in
  // the next.
  QRVTestPart part;
};

TEST_F(CopyPaste, JogglesAndProfilesThatAreNoSketchesStopACopyWithTheirMessage) {
  const QRVISpecObject_var web = part.AddSheet("Web", "QRVWuq_Web");
  // This web differs from the one above only in having no joggle under it. It is copyable, so the
  // joggle is what stops the other.
  const QRVISpecObject_var bareWeb = part.AddSheet("BareWeb", "QRVWuq_Web");
  const QRVISpecObject_var flange = part.AddSheet("Flange", "QRVWuq_FlangeSurf");
  const QRVISpecObject_var joggle = part.AddSheet("Joggle", "QRVWuq_Joggle", false);
  const QRVISpecObject_var twin = part.AddSheet("Twin", "QRVWuq_TwinJoggle", false);
  QRVINewDescendants_var(web.Get())->AddChild(joggle.Get());
  QRVINewDescendants_var(flange.Get())->AddChild(twin.Get());
  const QRVISpecObject_var sketched = part.AddSheet("Sketched", "QRVSmCutOut");
  const QRVISpecObject_var unsketched = part.AddSheet("Unsketched", "QRVSmCutOut");
  const QRVISpecObject_var unprofiled = part.AddSheet("Unprofiled", "QRVSmCutOut");
  const QRVISpecObject_var hole = part.AddSheet("Hole", "QRVSmHole", false);
  SetProfile(sketched, Sketch());
  // The profile is set, but to a web, which is no sketch. The cut-out left without a profile stays
  // copyable: only a profile of the wrong kind is refused.
  SetProfile(unsketched, bareWeb);

  const struct {
    QRVISpecObject_var feature;
    int answer;
    const char* key;
  } cases[] = {{web, 0, "WebCCPError"},
               {bareWeb, 1, nullptr},
               {flange, 0, "FlangeCCPError"},
               {joggle, 0, "JoggleCCPError"},
               {twin, 0, "TwinJoggleCCPError"},
               {sketched, 1, nullptr},
               {unsketched, 0, "ProfileBasedCCPError"},
               {unprofiled, 1, nullptr},
               {hole, 1, nullptr}};
  for (const auto& c : cases) {
    const auto [answer, message] = CopyCheck(c.feature);
    EXPECT_EQ(answer, c.answer) << c.feature->GetDisplayName();
    // A null key stands for a copy that is allowed, and then the message must be empty as well.
    EXPECT_EQ(message, c.key ? Text(c.key) : "") << c.feature->GetDisplayName();
  }
  EXPECT_NE(Text("WebCCPError"), "WebCCPError") << "the catalogue holds the text";

  // The container pastes nothing when one of the features may not be copied.
  EXPECT_EQ(Container()->Paste(List({sketched, unsketched}), part.MainBody()).Size(), 0);
  // The same cut-out that was held back above passes alone, so the refusal came from its
  // companion.
  const QRVListValQRVBaseUnknown_var pasted = Container()->Paste(List({sketched}), part.MainBody());
  // The lists count from one, so pasted[1] is the first element; the assertion keeps it from being
  // read in an empty list.
  ASSERT_EQ(pasted.Size(), 1);
  EXPECT_STREQ(QRVISpecObject_var(pasted[1].Get())->GetType(), "QRVSmCutOut");
}

TEST_F(CopyPaste, AWebGoesOnlyWhereThereIsNoneAndASurfacicFlangeOnlyWhereThereIsOne) {
  QRVTestPart other;
  const QRVISpecObject_var flange = part.AddSheet("Flange", "QRVWuq_FlangeSurf");
  // This has to run before the web is added, as the flange is judged by what the part holds at the
  // moment of pasting.
  EXPECT_EQ(Container()->Paste(List({flange}), part.MainBody()).Size(), 0) << "no web in the part";

  // Adding the web turns both rules round: the flange that was refused now goes in, and a further
  // web is refused.
  const QRVISpecObject_var web = part.AddSheet("Web", "QRVWuq_Web");
  EXPECT_EQ(Container()->Paste(List({flange}), part.MainBody()).Size(), 1);
  EXPECT_EQ(Container()->Paste(List({web}), part.MainBody()).Size(), 0) << "the part has its web";
  EXPECT_EQ(QRVIMechanicalCCP_var(web.Get())->IsElementValidForPaste(nullptr), 0);
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  EXPECT_EQ(Container()->Paste(List({sheet}), part.MainBody()).Size(), 1) << "any other feature anywhere";

  const QRVIMechanicalCCP_var ccp(sheet.Get());
  // A plain sheet reports the origin as its anchor point and a reference normal with an x
  // component of 1.
  EXPECT_EQ(ccp->GetAnchorPoint().DistanceTo({0, 0, 0}), 0);
  EXPECT_EQ(ccp->GetReferenceNormal().GetX(), 1);
}

TEST_F(CopyPaste, TheFirstFeatureOfTheMainBodyGoesOnlyWithTheWholeBody) {
  const QRVISpecObject_var first = part.AddSheet("First");
  const QRVISpecObject_var second = part.AddSheet("Second");
  // The generated feature is the third in the body. It is what keeps the first two from being the
  // whole body further down.
  const QRVISpecObject_var generated = part.AddSheet("Generated", "QRVTestGenerated");

  int answer = -1;
  QRVUnicodeString message;
  QRVICCPable_var(generated.Get())->IsDeletable({}, answer, message);
  EXPECT_EQ(answer, 0);
  EXPECT_STREQ(message.ConvertToChar(), "This feature is automatically generated. It can not be deleted.");
  EXPECT_EQ(QRVIMechanicalCCP_var(generated.Get())->CanBeDeleted({}), 0);

  // The message still holds the text of the generated feature. Without the reset, the check for an
  // empty message could fail on that old text.
  message = "";
  QRVICCPable_var(first.Get())->IsDeletable(List({first}), answer, message);
  EXPECT_EQ(answer, 0);
  EXPECT_STREQ(message.ConvertToChar(), "") << "refused without a message";

  // Remove reports through the sign of its result: negative for a refusal, zero or more for
  // success.
  EXPECT_LT(Container()->Remove(List({first})), 0);
  // Two of the three features are selected, so the first one would go while the generated one
  // remains, and the whole call is refused.
  EXPECT_LT(Container()->Remove(List({first, second})), 0) << "the generated feature stays";
  // A refused removal must leave the feature in place, not only return a negative code.
  EXPECT_FALSE(LifeCycleObject_var(first.Get())->IsDeleted());
  EXPECT_GE(Container()->Remove(List({second})), 0) << "a later feature goes alone";
  EXPECT_TRUE(LifeCycleObject_var(second.Get())->IsDeleted());
}

TEST_F(CopyPaste, AWholeBodyIsDeletedAndADeactivatedFeaturePassesItsInputOn) {
  const QRVISpecObject_var first = part.AddSheet("First");
  const QRVISpecObject_var second = part.AddSheet("Second");
  const QRVISpecObject_var third = part.AddSheet("Third");
  part.StoreBodies("First");
  part.StoreBodies("Second");
  // The second feature is deactivated before the update, because the update is what hands the
  // bodies from one feature to the next.
  QRVIMechanicalProperties_var(second.Get())->InActivate();
  ASSERT_EQ(part.Update(), "");
  // With the second feature inactive, the third takes as input the result of the first, passed on
  // unchanged, and the second has no shape of its own in the folded view.
  EXPECT_EQ(QRVStoredBody(QRVStorage(third, QRVFoldedView, "input")),
            part.Stored("First", QRVFoldedView, "result"));
  EXPECT_FALSE(QRVStoredBody(QRVStorage(second, QRVFoldedView, "shape")));

  // All three features of the body are selected, so the first may go too, unlike in the previous
  // test, where one feature would have stayed behind.
  EXPECT_GE(Container()->Remove(List({first, second, third})), 0);
  for (const QRVISpecObject_var& feature : {first, second, third})
    EXPECT_TRUE(LifeCycleObject_var(feature.Get())->IsDeleted());
}

// A shape feature's cut-and-paste: a pasted element becomes the first sketch that travels with it.
class TestShapeCnP : public QRVSmCutAndPastableAdapter {
  // The class adds nothing to the adapter; it exists to bind the adapter's behaviour to a type.
  QRV_CLASS(TestShapeCnP, QRVSmCutAndPastableAdapter)
};
QRV_BOA(QRVIPrtShapeCnP, TestShapeCnP, "ZLP_NewRoot");

TEST_F(CopyPaste, APastedElementBecomesTheFirstSketchThatTravelsWithTheFeature) {
  const QRVISpecObject_var cutOut = part.AddSheet("CutOut", "QRVSmCutOut");
  const QRVISpecObject_var plain = part.AddSheet("Plain", "QRVSmCutOut");
  const QRVISpecObject_var sketch = Sketch();
  SetProfile(cutOut, sketch);
  // The favourite specifications are the ones that travel with the feature. For this cut-out that
  // is the sketch set as its profile, and nothing else.
  const QRVListValQRVISpecObject_var favourites =
      QRVIMechanicalCCP_var(cutOut.Get())->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(favourites.Size(), 1);
  EXPECT_TRUE(favourites[1] == sketch);

  const QRVPathElement path({QRVBaseUnknown_var(sketch.Get())});
  // The same path, holding just the sketch, is offered to both cut-outs, so a difference in the
  // results comes from the features themselves.
  auto shape = [&path](const QRVISpecObject_var& feature) {
    return QRVIPrtShapeCnP_var(feature.Get())->FromQRVPathElementToShapeSpecification(&path);
  };
  EXPECT_TRUE(shape(cutOut) == sketch);
  // The path does contain a sketch, yet the result is null: the sketch is taken from the feature's
  // favourites, and this cut-out has no profile to offer.
  EXPECT_FALSE(shape(plain)) << "no favourite specification";
}

}  // namespace

TEST_F(CopyPaste, TheSelectionOfADeletionIsReadAsFeatures) {
  const QRVISpecObject_var first = part.AddSheet("First");
  const QRVISpecObject_var second = part.AddSheet("Second");
  const QRVListValQRVISpecObject_var extensions = QRVIZLPBaseComponent_var(second.Get())->ListExtensions();
  // Both extensions are used below, at positions 1 and 2, so the test stops here if there are not
  // exactly two.
  ASSERT_EQ(extensions.Size(), 2);

  QRVListValQRVISpecObject_var features;
  // Traced through: the first extension gives the second feature, then comes the first feature
  // itself; the other extension and the last entry repeat what is there, and the null handle is
  // dropped. Five entries become {second, first}, in order of first appearance.
  const QRVListValQRVBaseUnknown_var selection =
      List({extensions[1], first, extensions[2], QRVISpecObject_var(), first});
  ASSERT_EQ(QRVMfCCPServices::ConvertListToFeatures(selection, features), S_OK);
  EXPECT_EQ(features, (QRVListValQRVISpecObject_var{second, first})) << "each feature once, in order";

  int answer = -1;
  QRVUnicodeString message;
  // The first feature alone would be refused. The extension counts as the second feature, so the
  // selection covers the whole body and the answer is 1.
  QRVICCPable_var(first.Get())->IsDeletable(List({first, extensions[1]}), answer, message);
  EXPECT_EQ(answer, 1) << "the second feature is selected through its extension";
}

TEST_F(CopyPaste, ATopologicalStorageCopiesAsItsOwnerWhenTheOwnerReportsOnIt) {
  const QRVISpecObject_var reporting = part.AddSheet("Reporting", "QRVTestGenerCopy");
  const QRVISpecObject_var plain = part.AddSheet("Plain");
  // This storage is made straight from the catalogue and belongs to no feature, which gives the
  // case of a missing owner.
  const QRVISpecObject_var alone = QRVICatalogManager_var(part.Container())
                                       ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                       ->FindStartUp("QRVISpecObject", "QRVZLP_FeatForTopoStorage",
                                                     "QRVZLP_FeatForTopoStorage", part.Container())
                                       ->Instanciate("Alone", part.Container());
  struct Case {
    QRVISpecObject_var storage;
    HRESULT code;
    int behavior;
  };
  // Only the folded result of the reporting feature passes the owner's test and yields 7. The
  // other three fail for different reasons: the wrong view, an owner that does not report, and no
  // owner at all.
  for (const Case& c :
       {Case{QRVStorage(reporting.Get(), QRVFoldedView, "result"), S_OK, 7},
        Case{QRVStorage(reporting.Get(), QRVFlatView, "result"), E_FAIL, -1},
        Case{QRVStorage(plain.Get(), QRVFoldedView, "result"), E_FAIL, -1}, Case{alone, E_FAIL, -1}}) {
    // The interface is requested from the storage, not from its owner, and must be there even when
    // the storage stands alone.
    const QRVIMmiGenerCopyBehavior_var behaviour(c.storage.Get());
    ASSERT_TRUE(behaviour);
    int answer = -1;
    EXPECT_EQ(behaviour->GetBehavior(c.storage, answer), c.code);
    // On failure the answer must still be the -1 it started with, so a caller's value is left
    // untouched.
    EXPECT_EQ(answer, c.behavior);
    // A change of behaviour is accepted for each storage, including those whose behaviour could
    // not be read.
    EXPECT_EQ(behaviour->OnChangeBehavior(c.storage), S_OK);
  }
}
