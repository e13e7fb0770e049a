// Knowledge wrappers: formulas made on parameters of the part, recognised in a form that does not
// depend on the names of their inputs, evaluated, modified and removed.
#include <gtest/gtest.h>

#include "QRVBendoraTools.h"
#include "QRVSmCkeParm.h"
#include "QRVTestPart.h"

namespace {

// Supplies a part, a sheet feature to hang parameters and formulas on, and a factory for the
// parameters. Real and Length place each parameter under the feature.
class KnowledgeWrappers : public ::testing::Test {
 protected:
  // A length parameter under a sheet feature, so that formulas name it by its path.
  QRVICkeParm_var Length(const char* name, double metres) {
    QRVICkeParm_var parameter = factory->CreateLength(name, metres);
    QRVIDescendants_var(holder.Get())->AddChild(parameter.Get());
    return parameter;
  }
  QRVICkeParm_var Real(const char* name, double value) {
    QRVICkeParm_var parameter = factory->CreateReal(name, value);
    QRVIDescendants_var(holder.Get())->AddChild(parameter.Get());
    return parameter;
  }
  static QRVListValQRVBaseUnknown_var List(std::initializer_list<QRVICkeParm*> parameters) {
    QRVListValQRVBaseUnknown_var list;
    for (QRVICkeParm* parameter : parameters) list.Append(QRVBaseUnknown_var(parameter));
    return list;
  }
  // The order of the inputs matters: the first is a1 in the body, the second a2. The new relation
  // is created under holder, where a later test looks for it after removal.
  QRVSmCkeRelation Formula(const QRVICkeParm_var& output, std::initializer_list<QRVICkeParm*> inputs,
                           const char* body) {
    QRVSmCkeRelation relation(part.Part(), nullptr);
    EXPECT_EQ(relation.CreateFormula(output, "Formula", "", body, List(inputs), holder, 0), S_OK);
    return relation;
  }

  // Must be declared before holder and factory, whose initialisers use it; members are initialised
  // in declaration order.
  QRVTestPart part;
  QRVISpecObject_var holder = part.AddSheet("Flange");
  QRVICkeParmFactory_var factory{part.Container()};
};

}  // namespace

// The inputs are a1 = thickness and a2 = radius. For 0.004 and 0.002 the ratio is max(20*0.004,
// 0.002)/0.002 = 40, and log(40)/log(100)/2 gives 0.400515. The limits on the ratio, 1 and 100,
// keep the result between 0 and 0.5.
TEST_F(KnowledgeWrappers, TheDINFormulaIsRecognisedWhateverItsInputsAreCalledButNotWithThemSwapped) {
  const char* din = QRVSmCkeRoot::GetDINFormulaBody();
  struct Names {
    const char* thickness;
    const char* radius;
  };
  // The second pair of names has an underscore and a "#", so recognition is also tried on names
  // that are not plain words.
  for (const Names names : {Names{"Thickness", "Radius"}, Names{"Sheet_Thickness", "Bend#Radius"}}) {
    QRVICkeParm_var thickness = Length(names.thickness, 0.004);
    QRVICkeParm_var radius = Length(names.radius, 0.002);
    QRVICkeParm_var kFactor = Real("KFactor", 0.5);

    const QRVSmCkeRelation relation = Formula(kFactor, {thickness, radius}, din);
    EXPECT_NEAR(kFactor->Value(), 0.400515, 5e-7) << names.thickness;
    QRVUnicodeString body, generic;
    relation.GetFormulaBody(body);
    relation.GetGenericFormulaBody(generic);
    EXPECT_TRUE(body.Contains(names.thickness)) << "the body names its inputs";
    EXPECT_EQ(generic, din);
    EXPECT_TRUE(relation.IsDINRelation()) << names.thickness;
    EXPECT_FALSE(relation.IsLinkRelation());

    // The same text on the same parameters, with the inputs listed the other way round.
    QRVICkeParm_var other = Real("Other", 0.5);
    const QRVSmCkeRelation swapped =
        Formula(other, {radius, thickness}, "log(min(100,max(20*a2,a1)/a1))/log(100)/2");
    QRVUnicodeString swappedBody;
    swapped.GetFormulaBody(swappedBody);
    EXPECT_EQ(swappedBody, body);
    EXPECT_FALSE(swapped.IsDINRelation()) << names.thickness;
    EXPECT_FALSE(swapped.IsEqual(relation));
    EXPECT_TRUE(relation.IsEqualToCkeRelation(relation.GetCkeRelation()));
  }
}

TEST_F(KnowledgeWrappers, EveryOccurrenceOfAnInputIsReplacedAndTheBodyCanBeRewrittenOnAnotherParameter) {
  QRVICkeParm_var a = Length("A", 0.003);
  QRVICkeParm_var b = Length("B", 0.004);
  QRVICkeParm_var c = Length("C", 0.005);
  QRVICkeParm_var output = Length("Output", 0);
  // The first input occurs twice, so replacing only its first occurrence would leave a parameter
  // name in the generic body.
  QRVSmCkeRelation relation = Formula(output, {a, b}, "a1*a1+a2");
  QRVUnicodeString generic, rewritten, expected;
  relation.GetGenericFormulaBody(generic);
  EXPECT_EQ(generic, "a1*a1+a2");
  relation.GetFormulaBodyWithParm(a, c, rewritten);
  // The expected text comes from a real formula on c and b, so the test does not have to know how
  // parameter paths are spelled.
  Formula(Length("Check", 0), {c, b}, "a1*a1+a2").GetFormulaBody(expected);
  EXPECT_EQ(rewritten, expected);

  EXPECT_EQ(relation.ModifyFormula("a1+a2", List({a, b})), S_OK);
  // 0.003 + 0.004; the output follows the new body at once.
  EXPECT_NEAR(output->Value(), 0.007, 1e-12);
  // Failure codes are negative, hence the comparison with 0 and not with one particular code.
  EXPECT_LT(relation.ModifyFormula("a1+", List({a, b})), 0) << "a malformed body";
  EXPECT_NEAR(output->Value(), 0.007, 1e-12) << "and nothing changed";

  QRVListValQRVICkeParm_var inputs;
  EXPECT_EQ(relation.GetInParameters(inputs), S_OK);
  ASSERT_EQ(inputs.Size(), 2);
  // These lists count from 1, and the inputs come back in the order in which they were given.
  EXPECT_TRUE(inputs[1] == a && inputs[2] == b);
  EXPECT_TRUE(relation.IsRelationINParm(b));
  EXPECT_FALSE(relation.IsRelationINParm(c));
  EXPECT_TRUE(relation.IsInternalRelation());
}

// Evaluation puts other values in place of the inputs: with 0.001 for both, the ratio is 20 and
// log(20)/log(100)/2 gives 0.325257. The K factor keeps 0.400515, the value for its own inputs.
TEST_F(KnowledgeWrappers, TheEvaluatorGivesAResultOfItsOwnAndLeavesTheOutputAlone) {
  QRVICkeParm_var thickness = Length("Thickness", 0.004);
  QRVICkeParm_var radius = Length("Radius", 0.002);
  QRVICkeParm_var kFactor = Real("KFactor", 0.5);
  QRVSmCkeRelation relation = Formula(kFactor, {thickness, radius}, QRVSmCkeRoot::GetDINFormulaBody());
  QRVICkeParm_var one = Length("One", 0.001), alsoOne = Length("AlsoOne", 0.001);
  QRVICkeParm_var result;
  ASSERT_EQ(relation.EvaluateFormula(List({one, alsoOne}), result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(result->Value(), 0.325257, 5e-7);
  EXPECT_NEAR(kFactor->Value(), 0.400515, 5e-7);

  QRVSmCkeRelation none(part.Part(), nullptr);
  EXPECT_LT(none.EvaluateFormula(List({one, alsoOne}), result), 0);
  // The result still held the value of the earlier evaluation, so this shows that a failed call
  // clears it.
  EXPECT_FALSE(result);
}

TEST_F(KnowledgeWrappers, TheRelationsOfAParameterAreFilteredByBodyInputAndLink) {
  QRVICkeParm_var source = Real("Source", 0.3);
  QRVICkeParm_var other = Real("Second", 0.1);
  QRVICkeParm_var kFactor = Real("KFactor", 0.5);
  QRVSmCkeParm parameter(part.Part(), kFactor);

  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  EXPECT_EQ(parameter.GetRelationsWithParm(source, relations, active), S_OK);
  EXPECT_EQ(relations.Size(), 0);
  EXPECT_FALSE(active);

  // The second input is not used in the body but still counts as an input, which is enough to rule
  // out a link.
  const QRVSmCkeRelation twoInputs = Formula(kFactor, {source, other}, "a1");
  EXPECT_FALSE(twoInputs.IsRelationLinkToParm(source)) << "a link has one input";
  const QRVSmCkeRelation link = Formula(kFactor, {source}, QRVSmCkeRoot::GetLinkFormulaBody());
  EXPECT_TRUE(link.IsRelationLinkToParm(source));
  EXPECT_NEAR(kFactor->Value(), 0.3, 1e-12);

  // Creating link has deactivated twoInputs without removing it, so both are listed and one is
  // active.
  EXPECT_EQ(parameter.GetRelationsOnParm(relations, active), S_OK);
  ASSERT_EQ(relations.Size(), 2);
  EXPECT_TRUE(active == link.GetCkeRelation()) << "the new formula drives the parameter";
  EXPECT_FALSE(twoInputs.GetCkeRelation()->IsActivated());

  // Each query replaces the contents of the list: it held two relations and now holds one. The
  // active relation is reported separately, so callers cannot assume it is in the list.
  parameter.GetRelationsWithParm(other, relations, active);
  ASSERT_EQ(relations.Size(), 1);
  EXPECT_TRUE(relations[1] == twoInputs.GetCkeRelation());
  EXPECT_TRUE(active == link.GetCkeRelation()) << "the active relation is kept even when filtered away";
  parameter.GetRelationsLinkToParm(source, relations, active);
  ASSERT_EQ(relations.Size(), 1);
  EXPECT_TRUE(relations[1] == link.GetCkeRelation());
  EXPECT_TRUE(parameter.IsLinkToParm(source));
  EXPECT_FALSE(parameter.IsLinkToParm(other));
  QRVListValQRVICkeParm_var inputs;
  inputs.Append(source);
  inputs.Append(other);
  // Both the generic body and the inputs have to match; of the two formulas on kFactor, one does.
  parameter.GetGenericSameRelations("a1", inputs, relations, active);
  EXPECT_EQ(relations.Size(), 1);

  // A second wrapper on the same relation. Remove clears the handle of this wrapper, while link
  // keeps its own, which the next check uses to ask the feature about its former child.
  QRVSmCkeRelation removed(part.Part(), link.GetCkeRelation());
  removed.Remove();
  EXPECT_FALSE(removed.GetCkeRelation());
  EXPECT_FALSE(QRVIDescendants_var(holder.Get())->IsChild(link.GetCkeRelation().Get()));
  parameter.GetRelationsOnParm(relations, active);
  // Removing the driving formula does not make the older twoInputs active again.
  EXPECT_FALSE(active) << "a removed relation drives nothing";
}

TEST_F(KnowledgeWrappers, AKFactorGetsItsStepAndARangeOnlyWhenItHasNone) {
  // A missing parameter counts as having a range, so code that adds a range only where none is
  // defined leaves it alone.
  EXPECT_TRUE(QRVSmCkeParm(part.Part(), nullptr).IsRangeDefined()) << "no parameter";
  QRVICkeParm_var fresh = Real("KFactor", 0.5);
  EXPECT_FALSE(QRVSmCkeParm(part.Part(), fresh).IsRangeDefined());
  ASSERT_EQ(QRVBendoraTools::UpdateRangeAndStepForKFactor(fresh), S_OK);
  EXPECT_TRUE(QRVSmCkeParm(part.Part(), fresh).IsRangeDefined());
  double low, high;
  int lowKind, highKind;
  fresh->GetManipulator()->GetRange(low, lowKind, high, highKind);
  EXPECT_EQ(std::tuple(low, lowKind, high, highKind), std::tuple(0.0, 1, 1.0, 1));
  EXPECT_DOUBLE_EQ(fresh->GetManipulator()->GetStep(), 0.01);

  QRVICkeParm_var bounded = Real("Bounded", 0.5);
  // The four values must come back exactly as set, while the step is still brought to 0.01: an
  // existing range blocks only the range update.
  bounded->GetManipulator()->SetRange(0.2, 2, 0.0, 0);
  ASSERT_EQ(QRVBendoraTools::UpdateRangeAndStepForKFactor(bounded), S_OK);
  bounded->GetManipulator()->GetRange(low, lowKind, high, highKind);
  EXPECT_EQ(std::tuple(low, lowKind, high, highKind), std::tuple(0.2, 2, 0.0, 0)) << "left untouched";
  EXPECT_DOUBLE_EQ(bounded->GetManipulator()->GetStep(), 0.01);
  QRVICkeParm_var none;
  EXPECT_LT(QRVBendoraTools::UpdateRangeAndStepForKFactor(none), 0);
}

TEST_F(KnowledgeWrappers, ARemovedParameterLeavesItsFather) {
  QRVICkeParm_var gone = Length("Gone", 0.001);
  QRVSmCkeParm parameter(part.Part(), gone);
  QRVUnicodeString name;
  // The name is read before Remove, because the wrapper has no parameter afterwards.
  parameter.GetRelativeName(name);
  EXPECT_FALSE(name.IsEmpty());
  parameter.Remove();
  EXPECT_FALSE(parameter.GetCkeParm());
  // The handle gone belongs to the test and is not cleared by the wrapper, so the feature can
  // still be asked about it.
  EXPECT_FALSE(QRVIDescendants_var(holder.Get())->IsChild(gone.Get()));
}
