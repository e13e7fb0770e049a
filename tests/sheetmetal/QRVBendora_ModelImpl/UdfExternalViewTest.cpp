// The wall as a component of user features: the template types it may join, the parents it shows, the
// features it needs, and the chaining of an instantiated wall to the results before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVBehaviours.h"
#include "QRVEnv.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVSheetPart.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPUdfExternalView.h"

namespace {

// Asks the wall for its user-feature interface. The first test checks the handle before using it,
// while the other tests dereference it directly.
QRVIUdfExternalView_var ViewOf(const SheetPart& part) { return QRVIUdfExternalView_var(part.Wall().Get()); }

// Gives the key names of the parent attributes in the order the view lists them, repeats included.
// A null list gives an empty vector, so a test that expects a name to be absent must also show
// that the list holds something.
std::vector<std::string> ParentNames(const QRVIUdfExternalView_var& view) {
  std::vector<std::string> names;
  if (const auto parents = view->GetParentsAttributes(0))
    for (const QRVBaseUnknown_var& entry : *parents)
      names.push_back(QRVUdfAttributes::GetKeyName(entry).c_str());
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(UdfExternalView, TheWallMayJoinTemplatesByTheirType) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIUdfExternalView_var view = ViewOf(part);
  ASSERT_TRUE(view);
  // One row per template type: initial is what the answer holds before the call, off and on are
  // what it must hold after it without and with the integration. Types 2 and 3 start at 1 and must
  // end at 0, so the call has to write. Type 4 starts at 7, stays 7 without the integration and
  // becomes 1 with it; type 9 keeps its 7 in both passes, a value no real answer has.
  struct Case {
    TemplateType type;
    unsigned char initial;
    unsigned char off;
    unsigned char on;
  };
  // 4 joins only with the newer integration; an unknown type keeps the caller's answer.
  for (const Case& c : std::vector<Case>{{-1, 1, 0, 0},
                                         {1, 0, 1, 1},
                                         {2, 1, 0, 0},
                                         {3, 1, 0, 0},
                                         {4, 7, 7, 1},
                                         {5, 0, 1, 1},
                                         {9, 7, 7, 7}}) {
    for (const bool integration : {false, true}) {
      QRVSheetMetal::SetActive("QRVSheetmetalUDFIntegration", integration);
      unsigned char answer = c.initial;
      QRVUnicodeString message;
      EXPECT_EQ(view->CanBeComponent(answer, message, c.type), S_OK);
      EXPECT_EQ(answer, integration ? c.on : c.off) << "type " << c.type << " integration " << integration;
    }
  }
  // The switch is set by a static call and the last pass left it on, so it is put back for the
  // tests that run later in the same process.
  QRVSheetMetal::SetActive("QRVSheetmetalUDFIntegration", false);
  // Starts at 1 so that the expected 0 must come from the call.
  unsigned char secondary = 1;
  QRVUnicodeString message;
  EXPECT_EQ(view->CanBeSecondaryOutput(secondary, message, 1), S_OK);
  EXPECT_EQ(secondary, 0);
}

TEST(UdfExternalView, TheTemplateDoesNotAskForThePartsKFactor) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const std::vector<std::string> names = ParentNames(ViewOf(part));
  // An empty list would satisfy the check on the K factor below without proving anything.
  EXPECT_FALSE(names.empty());
  EXPECT_FALSE(Has(names, "ZLP_KFacteur"));
  EXPECT_TRUE(Has(names, "Wall_Profile"));
  EXPECT_TRUE(Has(names, "ZLP_NewRoot_AttribNormalisation")) << "only the exact K-factor name goes";
}

TEST(UdfExternalView, TheWallNeedsItsExternalInputsButNotAKFactorParameter) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVICkeParm_var kFactor =
      QRVICkeParmFactory_var(part.Host().Container())->CreateReal("KFactor", 0.44);
  const QRVISpecAttrAccess_var wall(part.Wall().Get());
  // Both parameters are held by attributes of the same wall, so the only difference between them
  // is the attribute. Finding the normalisation below shows that held parameters do reach the
  // list, which gives the absence of the K factor its meaning.
  wall->SetSpecObject(wall->GetAttrKey("ZLP_KFacteur"), kFactor.Get());
  const QRVICkeParm_var normalisation =
      QRVICkeParmFactory_var(part.Host().Container())->CreateString("Normalisation", "DIN");
  wall->SetSpecObject(wall->GetAttrKey("ZLP_NewRoot_AttribNormalisation"), normalisation.Get());

  QRVListValQRVISpecObject_var necessary;
  ASSERT_EQ(ViewOf(part)->ComputeNecessaryFeatures(necessary), S_OK);
  EXPECT_TRUE(necessary.Contains(QRVISpecObject_var(normalisation.Get())));
  EXPECT_FALSE(necessary.Contains(QRVISpecObject_var(kFactor.Get())));
}

TEST(UdfExternalView, TheExternalParentsAttributesAreThoseThatHoldAnExternalParent) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIUdfExternalView_var view = ViewOf(part);
  const QRVICkeParm_var normalisation =
      QRVICkeParmFactory_var(part.Host().Container())->CreateString("Normalisation", "DIN");
  const QRVISpecAttrAccess_var wall(part.Wall().Get());
  wall->SetSpecObject(wall->GetAttrKey("ZLP_NewRoot_AttribNormalisation"), normalisation.Get());

  std::vector<std::string> external;
  if (const auto attributes = view->GetExternalParentsAttributes(0))
    for (const QRVBaseUnknown_var& entry : *attributes)
      external.push_back(QRVUdfAttributes::GetKeyName(entry).c_str());
  EXPECT_TRUE(Has(external, "ZLP_NewRoot_AttribNormalisation"));
  EXPECT_FALSE(Has(external, "ZLP_KFacteur"));
  // Each external attribute must also be a parent attribute. This alone would accept a name listed
  // several times, which the comparison of sizes below limits.
  for (const std::string& name : external) EXPECT_TRUE(Has(ParentNames(view), name)) << name;
  EXPECT_LE(external.size(), ParentNames(view).size());

  // Exclusions leave the necessary features; the components are the wall's children.
  QRVListValQRVISpecObject_var necessary;
  ASSERT_EQ(view->ComputeNecessaryFeatures(necessary, {QRVISpecObject_var(normalisation.Get())}), S_OK);
  EXPECT_FALSE(necessary.Contains(QRVISpecObject_var(normalisation.Get())));
  QRVListValQRVISpecObject_var all;
  view->ComputeNecessaryFeatures(all);
  // Comparing with an unrestricted call shows that the exclusion took exactly one entry and did
  // not empty the list.
  EXPECT_EQ(necessary.Size() + 1, all.Size()) << "only the excluded feature goes";
  QRVListValQRVISpecObject_var components, parents;
  ASSERT_EQ(view->GetDuplicateComponentsAndExtParent(components, parents), S_OK);
  EXPECT_EQ(components, QRVIDescendants_var(part.Wall().Get())->GetDirectChildren());
  EXPECT_TRUE(parents.Contains(QRVISpecObject_var(normalisation.Get())));

  // Starts as the wall, so a null handle afterwards shows that the call cleared it.
  QRVISpecObject_var substitute = part.Wall();
  unsigned char valid = 0;
  EXPECT_EQ(view->GetSubstituteFeature(substitute), S_OK);
  EXPECT_FALSE(substitute) << "the wall stands for itself";
  EXPECT_EQ(view->IsDestValid(part.Host().MainBody().Get(), valid), S_OK);
  EXPECT_EQ(valid, 1);
}

namespace {
// The using-declaration makes AddExclusion callable from the test. The view is created on its own,
// so the wall to look at is passed as an argument.
class ExcludingView : public QRVZLPUdfExternalView {
 public:
  using QRVZLPUdfExternalView::AddExclusion;
};
}  // namespace

// A parameter held by an attribute is excluded with the relations that drive it, and all of them leave
// the inputs; an attribute that holds nothing excludes nothing and makes no list.
TEST(UdfExternalView, AnExcludedParameterTakesItsRelationsOutOfTheInputs) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVICkeParm_var kFactor =
      QRVICkeParmFactory_var(part.Host().Container())->CreateReal("KFactor", 0.44);
  const QRVICkeParm_var source = QRVICkeParmFactory_var(part.Host().Container())->CreateReal("Source", 0.4);
  // The formula drives KFactor from Source. Source is only an input of the relation, so excluding
  // KFactor must take the formula along but leave Source in the list.
  const QRVICkeRelation_var formula =
      QRVICkeRelationFactory_var(part.Host().Container())
          ->CreateFormula("Link", "", "", kFactor.Get(), {QRVBaseUnknown_var(source.Get())}, "a1");
  ASSERT_TRUE(formula);
  const QRVISpecAttrAccess_var wall(part.Wall().Get());
  wall->SetSpecObject(wall->GetAttrKey("ZLP_KFacteur"), kFactor.Get());

  const QRVISpecObject_var parameter(kFactor.Get()), relation(QRVBaseUnknown_var(formula.Get()).Get()),
      other(source.Get());
  ASSERT_TRUE(relation);
  // The parameter stands twice to show that one exclusion removes one occurrence: without one
  // parameter and the relation, {other, parameter, relation, parameter} becomes {other,
  // parameter}, whichever of the two occurrences goes.
  QRVListValQRVISpecObject_var inputs{other, parameter, relation, parameter};
  std::unique_ptr<QRVListValQRVISpecObject_var> exclusions;
  ExcludingView view;
  // The attribute that holds nothing has to come first: the list is made on the first real
  // exclusion, and after that the pointer could no longer show that this call made none.
  view.AddExclusion(part.Wall(), "ZLP_NewRoot_AttribNormalisation", exclusions, &inputs, 0);
  EXPECT_FALSE(exclusions) << "nothing held, nothing excluded";
  view.AddExclusion(part.Wall(), "ZLP_KFacteur", exclusions, &inputs, 0);
  ASSERT_TRUE(exclusions);
  EXPECT_EQ(*exclusions, (QRVListValQRVISpecObject_var{parameter, relation}));
  EXPECT_EQ(inputs, (QRVListValQRVISpecObject_var{other, parameter})) << "one occurrence of each goes";
}
