// The searches for the features that a feature uses: inputs through its attributes and sub-features,
// aggregated children, and the inputs that are not aggregated.
#include <gtest/gtest.h>

#include "QRVBendora_InterfacesTools.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

// Builds small graphs of sketches around a purpose-made feature type and checks which sketches
// three searches return, in what order and how often. The type has two single inputs, one output
// and one list input, so a test can tell the attribute kinds apart. For every test the fixture
// makes a new part with one such feature; sketches and sub-features are then hung under it or
// referenced from its attributes. The input search runs through one helper, while the aggregated
// and non-aggregated searches are called directly and compared with its result.
const QRVStartUpDeclaration user({.type = "QRVTestSearchUser",
                                  .parent = "ZLP_NewRoot",
                                  .foldedExtension = "QRVTestSearchUser_ExtFD",
                                  .flatExtension = "QRVTestSearchUser_ExtFP",
                                  .attributes = {{"TestFirst", tk_specobject, sp_IN},
                                                 {"TestSecond", tk_specobject, sp_IN},
                                                 {"TestMade", tk_specobject, sp_OUT},
                                                 {"TestProfiles", tk_list, sp_IN}}});

class FeatureSearch : public ::testing::Test {
 protected:
  // With a holder the sketch becomes its child and so counts as aggregated; without one it stays
  // where the factory puts it, and a feature can reach it through an attribute alone.
  QRVISpecObject_var Sketch(const QRVISpecObject_var& holder = nullptr) {
    const QRVISpecObject_var sketch(
        QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}).Get());
    if (holder) QRVIDescendants_var(holder)->AddChild(sketch.Get());
    return sketch;
  }
  QRVISpecObject_var Sub(const char* name, const QRVISpecObject_var& holder) {
    const QRVISpecObject_var feature = part.AddSheet(name, "QRVTestSearchUser", false);
    QRVIDescendants_var(holder)->AddChild(feature.Get());
    return feature;
  }
  // Position 0 on the list attribute adds an element: after b and then the thickness are set on
  // TestProfiles, the searches find both.
  static void Set(const QRVISpecObject_var& feature, const char* attribute, const QRVISpecObject_var& value,
                  int position = 0) {
    const QRVISpecAttrAccess_var access(feature);
    access->SetSpecObject(access->GetAttrKey(attribute), value.Get(), position);
  }
  // The list starts with one null entry, so an empty result proves that the search clears what it
  // is given. The status is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  static QRVListValQRVISpecObject_var In(const QRVISpecObject_var& feature) {
    QRVListValQRVISpecObject_var found{QRVISpecObject_var()};
    EXPECT_EQ(QRVBendora_InterfacesTools::Recherche_Objet_IN(feature, QRVISketch::ClassId(), found), S_OK);
    return found;
  }

  QRVTestPart part;
  // Must stay below the part: members are initialised in the order of declaration, and this one is
  // made by the part.
  const QRVISpecObject_var feature = part.AddSheet("User", "QRVTestSearchUser");
};

}  // namespace

TEST_F(FeatureSearch, InputsAreListedAsReferencedAndSubFeaturesAddOnlyNewOnes) {
  const QRVISpecObject_var a = Sketch(), b = Sketch(), c = Sketch(), made = Sketch();
  Set(feature, "TestFirst", a);
  Set(feature, "TestSecond", a);
  Set(feature, "TestMade", made);
  Set(feature, "TestProfiles", b);
  const QRVISpecObject_var thickness(part.SheetThickness().Get());
  Set(feature, "TestProfiles", thickness);
  const QRVISpecObject_var sub = Sub("Sub", feature);
  // The sub-feature repeats a and brings c as new. The feature's own attributes give a, a, b with
  // the repeat kept; from the sub-feature a is dropped and c added, which makes a, a, b, c.
  Set(sub, "TestFirst", a);
  Set(sub, "TestSecond", c);

  // The output attribute and the parameter in the list are not sketches or not inputs.
  EXPECT_EQ(In(feature), (QRVListValQRVISpecObject_var{a, a, b, c}));
  EXPECT_EQ(In(sub), (QRVListValQRVISpecObject_var{a, c}));
  EXPECT_TRUE(In(nullptr).IsEmpty()) << "the caller's list is emptied";

  // Searching for the general object interface lets the thickness parameter match too, so the
  // sketch filter is what kept it out above. The made sketch would match as well, and its absence
  // comes from the output attribute.
  QRVListValQRVISpecObject_var anything;
  QRVBendora_InterfacesTools::Recherche_Objet_IN(feature, QRVISpecObject::ClassId(), anything);
  EXPECT_TRUE(anything.Contains(thickness));
  EXPECT_FALSE(anything.Contains(made)) << "output attributes are not followed";
}

TEST_F(FeatureSearch, TopologicalStoragesAreNotSearched) {
  const QRVISpecObject_var hidden = Sketch();
  const QRVISpecObject_var storage = QRVStorage(feature, QRVFoldedView, "result");
  ASSERT_TRUE(storage);
  // The storage has to be a real child of the feature. Otherwise the empty result below would show
  // merely that the search never came near it.
  ASSERT_EQ(storage->GetFather(), feature);
  const QRVISpecAttrAccess_var access(storage);
  access->SetSpecObject(access->AddAttribute("TestHidden", tk_specobject, sp_IN), hidden.Get());
  EXPECT_TRUE(In(feature).IsEmpty());

  // A curve storage has a late type of its own and is a storage all the same.
  const QRVISpecObject_var curve(QRVIZLP_Factory_var(part.Container())
                                     ->CreateFeatFor1DBodyStorage(MakeSheet(*part.Factory(), {}).bottom)
                                     .Get());
  ASSERT_TRUE(curve);
  // This makes the second half a separate case: a test for the topological storage type alone
  // would not recognise the curve storage.
  ASSERT_FALSE(curve->IsSubTypeOf("QRVZLP_FeatForTopoStorage"));
  QRVINewDescendants_var(feature)->AddChild(curve.Get());
  const QRVISpecAttrAccess_var curveAccess(curve);
  curveAccess->SetSpecObject(curveAccess->AddAttribute("TestHidden", tk_specobject, sp_IN), hidden.Get());
  EXPECT_TRUE(In(feature).IsEmpty()) << "the curve storage's input is not the feature's";
}

TEST_F(FeatureSearch, AggregatedInputsAreLeftOutOfTheNonAggregatedOnes) {
  // Two children and one outsider: own is both a child and referenced, loose is a child that no
  // attribute names, and outside is referenced without being a child.
  const QRVISpecObject_var own = Sketch(feature), outside = Sketch(), loose = Sketch(feature);
  Set(feature, "TestFirst", own);
  Set(feature, "TestSecond", outside);
  Set(feature, "TestProfiles", own);

  QRVListValQRVISpecObject_var aggregated, notAggregated;
  EXPECT_EQ(QRVBendora_InterfacesTools::Recherche_Objet_Agrege(feature, QRVISketch::ClassId(), aggregated),
            S_OK);
  EXPECT_EQ(aggregated, (QRVListValQRVISpecObject_var{own, loose}));
  // From own, outside, own the aggregated own and loose are taken away: own removes the first
  // entry, loose matches nothing, and outside, own remain.
  EXPECT_EQ(In(feature), (QRVListValQRVISpecObject_var{own, outside, own}));
  EXPECT_EQ(
      QRVBendora_InterfacesTools::Recherche_Objet_IN_NonAgrege(feature, QRVISketch::ClassId(), notAggregated),
      S_OK);
  // One occurrence of each aggregated sketch goes: the second reference to the own sketch stays.
  EXPECT_EQ(notAggregated, (QRVListValQRVISpecObject_var{outside, own}));

  // The list still holds two sketches from the search above, so the null feature must empty it and
  // not just report success.
  EXPECT_EQ(QRVBendora_InterfacesTools::Recherche_Objet_Agrege(nullptr, QRVISketch::ClassId(), aggregated),
            S_OK);
  EXPECT_TRUE(aggregated.IsEmpty());
}
