// The shape-feature body and properties of sheet features: bodies of the current view's storages, the
// output of the nesting sheet, polarity, favourite sketches, selections and the ability to be patterned.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVIShapeFeatureProperties.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVStartUps.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

// Asks sheet features for their bodies and their shape-feature properties and compares the answers
// with what the test itself stored or set. Two types are declared for this, a plain feature and
// one derived from it that also has the pattern interface, so the same question can be put to
// both. The body tests add sheets to a part, store bodies, update, and then look at the storages
// of one view. The property tests set attributes or add child sketches and ask the feature
// directly, without an update.
const QRVStartUpDeclaration user({.type = "QRVTestShapeUser",
                                  .parent = "ZLP_NewRoot",
                                  .foldedExtension = "QRVTestShapeUser_ExtFD",
                                  .flatExtension = "QRVTestShapeUser_ExtFP",
                                  .attributes = {{"TestProfile", tk_specobject, sp_IN},
                                                 {"TestOther", tk_specobject, sp_IN}}});
// The parent is the type declared above, so a pattern takes TestProfile and TestOther as well.
// Statics of one source file are initialised in the order they are written, so the parent is
// declared before the type that names it.
const QRVStartUpDeclaration pattern({.type = "QRVTestShapePattern",
                                     .parent = "QRVTestShapeUser",
                                     .foldedExtension = "QRVTestShapePattern_ExtFD",
                                     .flatExtension = "QRVTestShapePattern_ExtFP"});

// Gives neither a patterned feature nor instances, so nothing the tests read from a pattern can
// come from a repeated feature.
class QRVTestPattern : public virtual QRVIZLP_Pattern {
  QRV_CLASS(QRVTestPattern, QRVBaseUnknown)
 public:
  // The handle is emptied before the failure is returned, so a caller does not go on with the
  // feature it held before.
  HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) override {
    feature = nullptr;
    return E_FAIL;
  }
  HRESULT GetBuildType(int& type) override {
    type = 1;
    return S_OK;
  }
  HRESULT GetInstances(QRVList<QRVString>&, QRVList<QRVMathTransformation*>&) override { return E_FAIL; }
};
// The binding names the derived type alone. Features of QRVTestShapeUser do not get the interface
// from it, which is what separates the two types in the tests of sketches and patterning.
QRV_BOA(QRVIZLP_Pattern, QRVTestPattern, "QRVTestShapePattern");

QRVBaseUnknown_var Unknown(QRVBody* body) { return QRVBaseUnknown_var(body); }

QRVListValQRVBaseUnknown_var Bodies(const QRVIShapeFeatureBody_var& shape, const char* role) {
  // The list starts with one null entry. A call that succeeds without touching it would return a
  // list of size 1, so an empty answer proves that the list was emptied.
  QRVListValQRVBaseUnknown_var bodies{QRVBaseUnknown_var()};
  const std::string which = role;
  // Any role other than "in" and "out" asks for the shape, so a misspelt role would quietly test
  // GetShape.
  const HRESULT result = which == "in"    ? shape->GetBodyIN("", bodies)
                         : which == "out" ? shape->GetBodyOUT("", bodies)
                                          : shape->GetShape("", bodies);
  EXPECT_EQ(result, S_OK) << role;
  return bodies;
}

struct ViewCase {
  const char* view;
};
std::string QRVParamText(const ViewCase& c) {
  using ::QRVParamText;
  // Without the using-declaration this function's own name would hide the global overloads, and
  // the call with a const char* would find only the one that takes a ViewCase.
  return QRVParamText(c.view);
}
QRV_PARAM_PRINTER(ViewCase)

class ShapeFeatureBody : public ::testing::TestWithParam<ViewCase> {};

}  // namespace

TEST_P(ShapeFeatureBody, AnswersFromTheStoragesOfTheCurrentView) {
  const char* view = GetParam().view;
  QRVTestPart part(view);
  const QRVISpecObject_var a = part.AddSheet("A"), b = part.AddSheet("B");
  // The bodies are set up before the update. A sheet without them has empty storages after it, and
  // the comparisons below would have no body to find.
  part.StoreBodies("A");
  part.StoreBodies("B");
  ASSERT_EQ(part.Update(), "");

  const QRVIShapeFeatureBody_var shape(b.Get());
  ASSERT_TRUE(shape);
  // B was added after A, so what B takes in is A's result, not A's shape. Its output and shape
  // come from its own two storages, all in the view of this run.
  EXPECT_EQ(Bodies(shape, "in"), QRVListValQRVBaseUnknown_var{Unknown(part.Stored("A", view, "result"))});
  EXPECT_EQ(Bodies(shape, "out"), QRVListValQRVBaseUnknown_var{Unknown(part.Stored("B", view, "result"))});
  EXPECT_EQ(Bodies(shape, "shape"), QRVListValQRVBaseUnknown_var{Unknown(part.Stored("B", view, "shape"))});
  // GetResultOUT gives the storage feature, where GetBodyOUT gives the body held in it.
  EXPECT_EQ(shape->GetResultOUT(), QRVStorage(b, view, "result"));
  EXPECT_TRUE(Bodies(QRVIShapeFeatureBody_var(a.Get()), "in").IsEmpty()) << "the first sheet has no input";

  // Neighbours follow the order of insertion: A's next is B and B's previous is A. The last sheet
  // has no next one and answers with a null handle.
  EXPECT_EQ(QRVISpecObject_var(QRVIShapeFeatureBody_var(a.Get())->GetNextShape().Get()), b);
  EXPECT_EQ(QRVISpecObject_var(shape->GetPreviousShape().Get()), a);
  EXPECT_FALSE(shape->GetNextShape());
}

// Every view runs with a part of its own, so an answer taken from the other view's storage shows
// up as a wrong body.
INSTANTIATE_TEST_SUITE_P(Views, ShapeFeatureBody,
                         ::testing::Values(ViewCase{QRVFoldedView}, ViewCase{QRVFlatView}), QRVParamName());

TEST(ShapeFeatureBodyStorage, AnEmptyStorageGivesAnEmptyAnswerWithSuccess) {
  QRVTestPart part;
  const QRVISpecObject_var a = part.AddSheet("A");
  ASSERT_EQ(part.Update(), "");
  // Bodies also expects S_OK, so these two lines check the success code together with the removal
  // of the null entry it puts in the list.
  EXPECT_TRUE(Bodies(QRVIShapeFeatureBody_var(a.Get()), "out").IsEmpty());
  EXPECT_TRUE(Bodies(QRVIShapeFeatureBody_var(a.Get()), "shape").IsEmpty());
}

TEST(ShapeFeatureBodyStorage, ACurveStorageGivesItsBody) {
  QRVTestPart part;
  const QRVISpecObject_var a = part.AddSheet("A");
  ASSERT_EQ(part.Update(), "");
  const Sheet sheet = MakeSheet(*part.Factory(), {});
  const QRVISpecObject_var curve(
      QRVIZLP_Factory_var(part.Container())->CreateFeatFor1DBodyStorage(sheet.bottom).Get());
  ASSERT_TRUE(curve);
  void* out = nullptr;
  // The interface comes back as an untyped pointer, so the cast further down must name the same
  // interface as the ClassId asked for here.
  ASSERT_EQ(QRVIZLPBaseComponent_var(a)->GetViewExtension(QRVISpecAttrAccess::ClassId(), &out, QRVFoldedView),
            S_OK);
  QRVISpecAttrAccess_var extension;
  extension.Adopt(static_cast<QRVISpecAttrAccess*>(out));
  // The shape attribute belongs to the folded view extension, not to the sheet. It is redirected
  // after the update and no other update follows, so the answer below comes from the curve storage
  // as it was set here.
  extension->SetSpecObject(extension->GetAttrKey("ZLP_ExtensionFD_AttribShapeNeutre"), curve.Get());

  const QRVIShapeFeatureBody_var shape(a.Get());
  EXPECT_EQ(Bodies(shape, "shape"), QRVListValQRVBaseUnknown_var{Unknown(QRVStoredBody(curve))});
  EXPECT_FALSE(Bodies(shape, "shape").IsEmpty());
}

TEST(NestingSheetBody, ItsOutputIsTheSheetItself) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Nesting", "QRVZLPNestingSheet", false);
  const QRVIShapeFeatureBody_var shape(sheet.Get());
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->GetResultOUT(), sheet);
  // This list starts empty, unlike the one in Bodies, so the check below shows that a nesting
  // sheet adds nothing while still reporting success.
  QRVListValQRVBaseUnknown_var bodies;
  EXPECT_EQ(shape->GetShape("", bodies), S_OK);
  EXPECT_TRUE(bodies.IsEmpty());
}

class ShapeFeatureProperties : public ::testing::Test {
 protected:
  // With a holder the sketch also becomes a child of that feature; without one it only lies in the
  // container. The tests use this to tell aggregated sketches from referenced ones.
  QRVISpecObject_var Sketch(const QRVISpecObject_var& holder = nullptr) {
    const QRVISpecObject_var sketch(
        QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}).Get());
    if (holder) QRVIDescendants_var(holder)->AddChild(sketch.Get());
    return sketch;
  }
  // The key is looked up by name, so the attribute must already exist on the feature, here through
  // its type's declaration.
  static void Set(const QRVISpecObject_var& feature, const char* attribute, const QRVISpecObject_var& value) {
    const QRVISpecAttrAccess_var access(feature);
    access->SetSpecObject(access->GetAttrKey(attribute), value.Get());
  }
  static QRVList<QRVIMmiMechanicalFeature_var> Favourites(const QRVISpecObject_var& feature,
                                                          HRESULT expected) {
    // The null entry shows whether the list is emptied on failure too: callers that expect E_FAIL
    // also expect an empty list.
    QRVList<QRVIMmiMechanicalFeature_var> sketches{QRVIMmiMechanicalFeature_var()};
    EXPECT_EQ(QRVIShapeFeatureProperties_var(feature.Get())->GiveMeYourFavoriteSketches(sketches), expected);
    return sketches;
  }

  QRVTestPart part;
};

TEST_F(ShapeFeatureProperties, AFeatureFavoursTheSketchesItReferencesAndAPatternThoseItAggregates) {
  const QRVISpecObject_var feature = part.AddSheet("User", "QRVTestShapeUser");
  const QRVISpecObject_var own = Sketch(feature), outside = Sketch();
  Set(feature, "TestProfile", outside);
  // Both sketches are now referenced by an attribute, but own is a child of the feature as well.
  // Only outside is expected back, so a reference to a sketch the feature aggregates does not
  // count.
  Set(feature, "TestOther", own);
  const QRVIShapeFeatureProperties_var properties(feature.Get());
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->GiveMeYourFavoriteSketches(), QRVListValQRVISpecObject_var{outside});
  const auto favourites = Favourites(feature, S_OK);
  ASSERT_EQ(favourites.Size(), 1);
  // These lists are indexed from 1.
  EXPECT_EQ(QRVISpecObject_var(favourites[1].Get()), outside);

  const QRVISpecObject_var repeat = part.AddSheet("Pattern", "QRVTestShapePattern");
  const QRVISpecObject_var aggregated = Sketch(repeat);
  // For a pattern the choice turns round: outside is referenced yet left out, and the child sketch
  // is the answer although no attribute names it.
  Set(repeat, "TestProfile", outside);
  EXPECT_EQ(QRVIShapeFeatureProperties_var(repeat.Get())->GiveMeYourFavoriteSketches(),
            QRVListValQRVISpecObject_var{aggregated});

  const QRVISpecObject_var bare = part.AddSheet("Bare", "QRVTestShapeUser");
  EXPECT_TRUE(Favourites(bare, E_FAIL).IsEmpty()) << "the status form fails when nothing is found";
  EXPECT_TRUE(QRVIShapeFeatureProperties_var(bare.Get())->GiveMeYourFavoriteSketches().IsEmpty());
  QRVList<QRVIMmiUseMfBRep_var> selections;
  // With no selection to give, the call fails instead of succeeding with an empty list.
  EXPECT_EQ(QRVIShapeFeatureProperties_var(bare.Get())->GiveMeYourBRepSpecifications(selections), E_FAIL);
}

TEST_F(ShapeFeatureProperties, PolarityPatterningAndTheFixedAnswers) {
  const QRVISpecObject_var feature = part.AddSheet("User", "QRVTestShapeUser");
  const QRVISpecObject_var repeat = part.AddSheet("Pattern", "QRVTestShapePattern");
  const QRVIShapeFeatureProperties_var properties(feature.Get());
  // "Add" is the answer while the feature has no Polarity attribute.
  EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "Add");
  const QRVISpecAttrAccess_var access(feature);
  const QRVICkeParm_var polarity =
      QRVICkeParmFactory_var(part.Container())->CreateString("Polarity", "Remove");
  // The attribute is added to this one feature and holds a string parameter, not a plain string.
  // The same properties pointer then answers "Remove", so the earlier answer was not kept.
  access->SetSpecObject(access->AddAttribute("Polarity", tk_specobject, sp_NEUTRAL), polarity.Get());
  EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "Remove");

  EXPECT_EQ(properties->CanBePatterned(), 0);
  EXPECT_EQ(QRVIShapeFeatureProperties_var(repeat.Get())->CanBePatterned(), 1)
      << "a pattern can be patterned";
  // One check covers three answers: a single 1 among them makes the sum differ from 0.
  EXPECT_EQ(properties->IsAContextualFeature() + properties->IsAFreeFormFeature() + properties->HasAnAxis(),
            0);
  // The text given in shows that the name is left as it was, while the plane still comes back with
  // its normal along +Z. The sign counts, since -1 would fail.
  QRVUnicodeString name = "kept";
  const QRVMathPlane plane = properties->GetBoundingPlane(name);
  EXPECT_EQ(std::string(name.ConvertToChar()), "kept");
  EXPECT_NEAR(plane.GetNormal().GetZ(), 1, 1e-12);
}

TEST_F(ShapeFeatureProperties, ACutOutFavoursItsProfileOnlyWhenItIsASketchAndCanBePatterned) {
  const QRVISpecObject_var cutOut = part.AddSheet("CutOut", "QRVSmCutOut");
  const QRVIShapeFeatureProperties_var properties(cutOut.Get());
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->CanBePatterned(), 1);
  EXPECT_TRUE(Favourites(cutOut, E_FAIL).IsEmpty()) << "no profile";
  const QRVISpecObject_var sketch = Sketch();
  Set(cutOut, "QRVSmCutOutProfile", sketch);
  const auto favourites = Favourites(cutOut, S_OK);
  ASSERT_EQ(favourites.Size(), 1);
  EXPECT_EQ(QRVISpecObject_var(favourites[1].Get()), sketch);
  // The new value replaces the sketch in the same attribute. The favourites go from one back to
  // none, so the kind of the profile is looked at on each call.
  Set(cutOut, "QRVSmCutOutProfile", part.AddSheet("NoSketch", "QRVTestShapeUser", false));
  EXPECT_TRUE(Favourites(cutOut, E_FAIL).IsEmpty()) << "a profile that is no sketch";
}
