// Parameters in two unit systems, formulas evaluated at once and read back by relative names, and
// design tables read from tab-separated text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "PLMIRepresentationReferenceFactory.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVEvents.h"
#include "QRVICkeRelation.h"
#include "QRVICutAndPastable.h"
#include "QRVIParmDictionary.h"
#include "QRVIVisualization.h"
#include "QRVPLMDocManager.h"
#include "QRVTestPart.h"

namespace {

// The K-factor of a bend from its radius and the sheet's thickness.
constexpr const char* kFactorBody = "log(min(100,max(20*a1,a2)/a2))/log(100)/2";

// Each test gets its own part and two factories working on that part's container, so parameters
// and relations made in one test are not shared with the next. The helpers cover the recurring
// steps: making a formula, reading the error of a refused call, and reading a value in the unit it
// is stored in.
class Knowledge : public ::testing::Test {
 protected:
  // Declared before the two factories because members are initialised in declaration order and
  // both factories need the part's container.
  QRVTestPart part;
  QRVICkeParmFactory_var parameters{part.Container()};
  QRVICkeRelationFactory_var relations{part.Container()};

  // The order of the inputs is the binding: the first is a1 in the body, the second a2. A null
  // entry is still appended, so it keeps its place and the inputs after it keep their numbers. A
  // refused formula comes back null, with the reason left as the pending error.
  QRVICkeRelation_var Formula(QRVICkeParm* output, std::initializer_list<QRVICkeParm*> inputs,
                              const char* body) {
    QRVListValQRVBaseUnknown_var list;
    for (QRVICkeParm* input : inputs) list.Append(QRVBaseUnknown_var(input));
    return relations->CreateFormula("Formula", "", "", output, list, body);
  }
  // The message of the pending error, which the call leaves behind.
  static std::string Pending() {
    // Without a pending error the text is empty, so a search for an error key in it finds nothing
    // and the calling test fails, as it should when a refusal gives no reason.
    QRVError_var error = QRVError::TakePendingError();
    return error ? error->GetNLSMessage().Std() : std::string();
  }
  // Reads millimetres or degrees, while Value() on the same parameter gives metres or radians: a
  // length of 0.002 is stored as 2.
  static double Stored(QRVICkeParm* parameter) { return QRVIParmAsStored_var(parameter)->ValueStored(); }
};

}  // namespace

// Creating and valuing with a number use metres and radians; the stored side uses millimetres and
// degrees. The test crosses the conversion in both directions, through numbers and through text.
TEST_F(Knowledge, LengthsAndAnglesAreStoredInMillimetresAndDegrees) {
  QRVICkeParm_var length = parameters->CreateLength("Length", 0.002);
  QRVICkeParm_var angle = parameters->CreateAngle("Angle", 0);
  angle->Valuate(std::numbers::pi);
  EXPECT_EQ(Stored(length), 2.0);
  EXPECT_EQ(Stored(angle), 180.0) << "exactly, by rounding to 15 digits";
  EXPECT_EQ(length->Value(), 0.002);
  // Writing through the stored side takes degrees, so 90 must read back as a quarter of a full
  // turn in radians, pi/2.
  QRVIParmAsStored_var(angle.Get())->ValuateStored(90);
  EXPECT_DOUBLE_EQ(angle->Value(), std::numbers::pi / 2);
  EXPECT_EQ(angle->Show(), "90deg");

  struct Case {
    const char* text;
    double stored;
  };
  // Text with a known unit is converted, so "0.5 m" stores 500, and a bare number is taken in the
  // stored unit, so "3" stores 3. The order matters for "abc": it follows "3", so the 0 shows that
  // unreadable text sets zero and does not keep the previous value. An unknown unit also gives 0,
  // not the 4 in front of it.
  for (const auto [text, stored] : {Case{"2mm", 2}, Case{"0.5 m", 500}, Case{"1in", 25.4}, Case{"3", 3},
                                    Case{"abc", 0}, Case{"4furlongs", 0}}) {
    length->Valuate(text);
    EXPECT_DOUBLE_EQ(Stored(length), stored) << text;
  }
  QRVICkeParm_var real = parameters->CreateReal("Ratio", 0.25);
  EXPECT_EQ(Stored(real), 0.25) << "reals are not scaled";
  EXPECT_TRUE(real->GetManipulator()) << "every numeric parameter has a manipulator from its creation";
  // Tolerance is an interface that only some kinds of parameter answer to: the length converts to
  // it, the real gives a null handle.
  EXPECT_TRUE(QRVIParmTolerance_var(length.Get()));
  EXPECT_FALSE(QRVIParmTolerance_var(real.Get()));
  EXPECT_EQ(length->GetUserAccess(), 3);
  EXPECT_FALSE(QRVISpecObject_var(length.Get())->GetFather()) << "a new parameter has no father";
}

TEST(KnowledgeDictionary, MagnitudesResolveTheirUnitsAndConvertThroughTheBaseUnit) {
  const QRVIParmDictionary_var dictionary = QRVCkeGlobalFunctions::GetParmDictionary();
  ASSERT_TRUE(dictionary);
  const QRVICkeMagnitude_var length = dictionary->FindMagnitude("LENGTH");
  const QRVICkeMagnitude_var angle = dictionary->FindMagnitude("ANGLE");
  ASSERT_TRUE(length && angle);
  // Pointers are compared, not contents, so a second lookup has to return the very same object.
  EXPECT_EQ(dictionary->FindMagnitude("LENGTH").Get(), length.Get()) << "one object per magnitude";
  EXPECT_FALSE(dictionary->FindMagnitude("MASS"));
  EXPECT_FALSE(dictionary->FindMagnitude(nullptr));
  EXPECT_STREQ(length->GetCurrentUnit().GetSymbol(), "mm");
  EXPECT_STREQ(angle->GetCurrentUnit().GetSymbol(), "deg");
  // Each magnitude knows only its own units; the dictionary finds them among all.
  EXPECT_FALSE(length->FindUnit("deg"));
  EXPECT_FALSE(angle->FindUnit("mm"));
  EXPECT_FALSE(length->FindUnit(nullptr));
  // These two compare addresses: the dictionary hands out the unit object that the magnitude
  // itself holds, not an equal one.
  EXPECT_EQ(dictionary->FindUnit("in"), length->FindUnit("in"));
  EXPECT_EQ(dictionary->FindUnit("deg"), &angle->GetCurrentUnit());
  EXPECT_FALSE(dictionary->FindUnit("furlong"));

  struct Case {
    const char* from;
    const char* to;
    double value;
    double expected;
  };
  // The expected values follow from 25.4 mm to the inch: 40 in is 40 * 25.4 = 1016 mm, and 2032 mm
  // is 2032 / 25.4 = 80 in. Both directions are tried because each unit has to work as source and
  // as target.
  for (const Case& c : {Case{"in", "mm", 40, 1016}, Case{"mm", "in", 2032, 80}, Case{"m", "mm", 1.25, 1250},
                        Case{"mm", "m", 3, 0.003}}) {
    const QRVCkeUnit* from = length->FindUnit(c.from);
    const QRVCkeUnit* to = length->FindUnit(c.to);
    ASSERT_TRUE(from && to) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(length->Convert(c.value, *from, *to), c.expected) << c.from << " to " << c.to;
  }
  // The same unit converts nothing, not even the rounding to 15 digits.
  const double exact = 0.1 + 0.2;
  // In doubles 0.1 + 0.2 is slightly more than 0.3, and rounding to 15 digits would turn it into
  // 0.3. The exact comparison therefore fails if the value takes the rounding path.
  EXPECT_EQ(length->Convert(exact, length->GetCurrentUnit(), length->GetCurrentUnit()), exact);
}

TEST_F(Knowledge, EnumeratedValuesCountFromOneAndReadAsTheirNames) {
  // The type is chosen by its name and the last argument is the initial value, 2, which reads as
  // the second name. Valuating with a name below goes the other way and gives 1.
  QRVICkeParm_var hole = parameters->CreateEnum("Deformation", "QRVSmHole3DNoDeformationValue", 2);
  ASSERT_TRUE(hole);
  EXPECT_EQ(hole->ValueInteger(), 2);
  EXPECT_EQ(hole->Show(), "QRVSmHole3DWithoutDeformation");
  hole->Valuate("QRVSmHole3DWithDeformation");
  EXPECT_EQ(hole->ValueInteger(), 1);
  QRVIEnumere_var mapping(QRVObject("QRVZLPMappingEnumTypeValue").Get());
  EXPECT_GE(mapping->GetValueCount(), 5);
}

// The body uses only the ratio of radius to thickness and a ratio of logarithms, so neither the
// length unit nor the base of the logarithm changes the result. That lets the test state plain
// expected numbers.
TEST_F(Knowledge, TheKFactorFormulaIsEvaluatedAtOnceAndTheEvaluatorLeavesTheOutputAlone) {
  QRVICkeParm_var radius = parameters->CreateLength("Radius", 0.004);
  QRVICkeParm_var thickness = parameters->CreateLength("Thickness", 0.002);
  QRVICkeParm_var kFactor = parameters->CreateReal("KFactor", 0);
  QRVICkeRelation_var formula = Formula(kFactor, {radius, thickness}, kFactorBody);
  ASSERT_TRUE(formula) << Pending();
  // Radius 4 and thickness 2 give max(80, 2) / 2 = 40, and log(40) / log(100) / 2 = 0.400515. The
  // value is there without any update call, since creating the formula evaluates it.
  EXPECT_NEAR(kFactor->Value(), 0.400515, 5e-7);
  EXPECT_TRUE(kFactor->GetDrivingRelation() == formula);
  thickness->Valuate(0.001);
  // Halving the thickness doubles the ratio to 80, giving 0.475772. Valuating an input is enough
  // to evaluate the formula again.
  EXPECT_NEAR(kFactor->Value(), 0.475772, 5e-7);

  // The evaluator is another interface of the formula: it computes the same body from substituted
  // inputs and keeps the result to itself.
  QRVICkeEvaluator_var evaluator(formula.Get());
  QRVICkeParm_var one = parameters->CreateLength("One", 0.001);
  // Input positions count from 0 here, so 0 is a1 and 1 is a2, unlike the lists in these tests,
  // which count from 1. Equal inputs give a ratio of 20 and the result 0.325257.
  evaluator->SetInput(0, one);
  evaluator->SetInput(1, one);
  ASSERT_TRUE(SUCCEEDED(evaluator->Evaluate()));
  EXPECT_NEAR(evaluator->GetResult()->Value(), 0.325257, 5e-7);
  EXPECT_NEAR(kFactor->Value(), 0.475772, 5e-7) << "the output is left alone";
}

// Both parameters are placed under a sheet feature so that their relative names carry a path. The
// names are chosen so that one, Radius, is the beginning of the other, Radius2, which is where
// replacement by plain text could go wrong.
TEST_F(Knowledge, TheBodyReadsBackWithRelativeNamesThatRestoreItByReplacement) {
  QRVISpecObject_var holder = part.AddSheet("Flange");
  QRVICkeParm_var radius = parameters->CreateLength("Radius", 0.003);
  QRVICkeParm_var radius2 = parameters->CreateLength("Radius2", 0.004);
  QRVICkeParm_var sum = parameters->CreateLength("Sum", 0);
  for (QRVICkeParm* parameter : {radius.Get(), radius2.Get()})
    QRVIDescendants_var(holder.Get())->AddChild(parameter);
  QRVICkeRelation_var formula = Formula(sum, {radius, radius2}, "a1+a2");
  ASSERT_TRUE(formula);
  EXPECT_DOUBLE_EQ(Stored(sum), 7.0);
  std::string body = QRVICkeRelationExp_var(formula.Get())->GetFormulaBody().Std();
  EXPECT_EQ(body, "`PartBody\\Flange\\Radius`+`PartBody\\Flange\\Radius2`");
  // The relative name includes its backquotes, and the closing one keeps Radius from matching
  // inside Radius2. Only the first occurrence is replaced, which is enough as each input appears
  // once. If a name were not in the body, replace would throw, because find would give npos.
  for (const auto& [parameter, name] : {std::pair{radius.Get(), "a1"}, std::pair{radius2.Get(), "a2"}}) {
    const std::string relative = QRVCkeRelativeName(parameter).Std();
    body.replace(body.find(relative), relative.size(), name);
  }
  EXPECT_EQ(body, "a1+a2");
  radius->SetName("`PartBody\\Other\\Bend`");
  EXPECT_EQ(radius->GetName(), "Bend") << "a path given as a name keeps its last component";
}

TEST_F(Knowledge, AMalformedFormulaGivesAClearErrorAndChangesNothing) {
  QRVICkeParm_var input = parameters->CreateReal("Input", 2);
  QRVICkeParm_var output = parameters->CreateReal("Output", 5);
  // The bodies cover different failures: a missing operand, an unclosed parenthesis, a function
  // name that is not accepted, a stray character, too few arguments, too many arguments and an
  // empty body. All must end in the same error key.
  for (const char* body : {"a1+", "2*(a1", "sqrt(a1)", "a1 $ 2", "min()", "sin(a1, a1)", ""}) {
    EXPECT_FALSE(Formula(output, {input}, body)) << body;
    // The message is kept in a variable because it is needed both for the check and for the
    // failure text, and taking the error a second time would not give it again.
    const std::string message = Pending();
    EXPECT_NE(message.find("QRVSystemError_ERR_4010"), std::string::npos) << body << ": " << message;
  }
  // The output keeps its starting value of 5 and has no relation attached, so a refused formula
  // leaves nothing half made behind.
  EXPECT_EQ(output->Value(), 5);
  EXPECT_EQ(output->ListRelations(2).Size(), 0);

  QRVICkeRelation_var good = Formula(output, {input}, "a1*3");
  EXPECT_EQ(output->Value(), 6);
  // Modifying an existing formula follows the same rule as creating one: the new body has to be
  // accepted before it replaces the old. The stored body stays "a1*3", and an input of 3 then
  // gives 9.
  EXPECT_FALSE(QRVICkeRelationExp_var(good.Get())->Modify(good->GetInputs(), "a1*"));
  EXPECT_NE(Pending().find("QRVSystemError_ERR_4010"), std::string::npos);
  EXPECT_EQ(QRVICkeRelationExp_var(good.Get())->GetGenericFormulaBody(), "a1*3");
  input->Valuate(3.0);
  EXPECT_EQ(output->Value(), 9) << "the old body still drives";
}

// Parsing, evaluating and freeing a formula all recurse as deep as it nests, so a body nested past the
// limit is refused, however it nests, instead of overflowing the stack.
TEST_F(Knowledge, AFormulaNestedTooDeeplyOrNamingAnInputBeyondAnyNumberIsRefused) {
  QRVICkeParm_var input = parameters->CreateReal("Input", 2);
  QRVICkeParm_var output = parameters->CreateReal("Output", 5);
  const auto repeated = [](const char* piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  // The chain has no parentheses, but each + takes the sum so far as its left operand, so it nests
  // as deeply as the other three. Signs, parentheses and calls each reach the depth by a different
  // route through the grammar.
  const std::string chain = "a1" + repeated("+a1", 100000);
  const std::string signs = repeated("-", 100000) + "a1";
  const std::string parentheses = repeated("(", 100000) + "a1" + repeated(")", 100000);
  const std::string calls = repeated("abs(", 100000) + "a1" + repeated(")", 100000);
  // The last body is short and flat; its input number is far above the largest 32-bit integer, so
  // it must be refused rather than wrap round to some other input.
  for (const std::string& body : {chain, signs, parentheses, calls, std::string("a99999999999")}) {
    // Only the first 20 characters are printed, since the nested bodies run to hundreds of
    // thousands.
    EXPECT_FALSE(Formula(output, {input}, body.c_str())) << body.substr(0, 20);
    EXPECT_NE(Pending().find("QRVSystemError_ERR_4010"), std::string::npos) << body.substr(0, 20);
  }
  EXPECT_EQ(output->Value(), 5);

  // A deep formula within the limit still computes.
  QRVICkeRelation_var deep =
      Formula(output, {input}, (repeated("(", 100) + "a1" + repeated("+a1)", 100)).c_str());
  ASSERT_TRUE(deep) << Pending();
  // The body holds one a1 and a hundred more added to it, 101 in all, and the input is 2, so the
  // sum is 202.
  EXPECT_EQ(output->Value(), 202);
}

// The formulas form the chain a to b to c, so driving a from c would make a depend on itself
// through two steps. The second attempt is the shortest cycle, a parameter that is its own input.
TEST_F(Knowledge, AFormulaThatWouldCloseACycleIsRefusedAndChangesNothing) {
  QRVICkeParm_var a = parameters->CreateReal("A", 1);
  QRVICkeParm_var b = parameters->CreateReal("B", 0);
  QRVICkeParm_var c = parameters->CreateReal("C", 0);
  QRVICkeRelation_var first = Formula(b, {a}, "a1+1");
  QRVICkeRelation_var second = Formula(c, {b}, "a1*2");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(Formula(a, {c}, "a1"));
  EXPECT_NE(Pending().find("QRVSystemError_ERR_4011"), std::string::npos);
  EXPECT_FALSE(Formula(a, {a}, "a1+1")) << "a parameter computed from itself";
  // Takes the error of the refused self-reference so that it is not left pending.
  Pending();
  EXPECT_EQ(a->Value(), 1);
  EXPECT_FALSE(a->GetDrivingRelation());
  a->Valuate(2.0);
  // With a at 2, b becomes 3 and c becomes 6. Evaluating c before b would use the old b of 2 and
  // leave c at 4.
  EXPECT_EQ(c->Value(), 6) << "propagation runs in dependency order";
}

// Several relations may have the same output, but only the active one drives it. The two bodies
// give different results for every input used here, so the output's value tells which one was
// evaluated.
TEST_F(Knowledge, OneRelationIsActiveAtATimeAndDeactivationKeepsTheValue) {
  QRVICkeParm_var input = parameters->CreateReal("Input", 2);
  QRVICkeParm_var output = parameters->CreateReal("Output", 0);
  QRVICkeRelation_var first = Formula(output, {input}, "a1*10");
  QRVICkeRelation_var second = Formula(output, {input}, "a1+1");
  // Creating the second formula deactivates the first. Both stay listed on the output, and the
  // value is now 2 + 1 = 3.
  EXPECT_FALSE(first->IsActivated()) << "a new formula is active and takes over";
  EXPECT_EQ(output->Value(), 3);
  EXPECT_EQ(output->ListRelations(2).Size(), 2);
  EXPECT_TRUE(output->ListRelations(2)[1] == first) << "in creation order";
  // Activating the first again evaluates it at once, giving 2 * 10 = 20 without any change of
  // input.
  EXPECT_TRUE(first->Activate());
  EXPECT_EQ(output->Value(), 20);
  output->Valuate(7.0);
  EXPECT_EQ(output->Value(), 7) << "a driven parameter may be valued directly";
  // The new input of 1 makes the active relation compute 1 * 10, which overwrites the 7 set by
  // hand.
  input->Valuate(1.0);
  EXPECT_EQ(output->Value(), 10) << "until its relation is next evaluated";
  first->Deactivate();
  // With the first deactivated nothing drives the output: the first would have given 50 and the
  // second 6, but the value stays at 10. Deactivating one relation does not bring another back.
  input->Valuate(5.0);
  EXPECT_EQ(output->Value(), 10);
  EXPECT_FALSE(output->GetDrivingRelation());

  QRVISpecObject_var holder = part.AddSheet("Holder");
  // The relation is made a child of a feature so that it can be removed from one; removal then has
  // to deactivate it.
  QRVIDescendants_var(holder.Get())->AddChild(QRVISpecObject_var(second.Get()));
  EXPECT_TRUE(second->Activate());
  QRVIDescendants_var(holder.Get())->RemoveChild(QRVISpecObject_var(second.Get()));
  EXPECT_FALSE(second->IsActivated()) << "a removed relation stops driving";
}

TEST_F(Knowledge, ANullInputThatTheBodyUsesLeavesTheOutputUnchanged) {
  QRVICkeParm_var input = parameters->CreateReal("Input", 2);
  QRVICkeParm_var output = parameters->CreateReal("Output", 0);
  // The null takes the place of a2, which the body never reads, so the formula is evaluated as
  // usual.
  QRVICkeRelation_var twice = Formula(output, {input, nullptr}, "a1*2");
  ASSERT_TRUE(twice);
  EXPECT_EQ(output->Value(), 4) << "a null input that the body does not use is accepted";
  QRVICkeParm_var other = parameters->CreateReal("Other", 9);
  // Here the null is a1 itself. The formula is still created, not refused, but it cannot be
  // evaluated, so the output keeps its 9.
  QRVICkeRelation_var unused = Formula(other, {nullptr}, "a1+1");
  ASSERT_TRUE(unused);
  EXPECT_EQ(other->Value(), 9);
  QRVICkeRelation_var infinite = Formula(other, {input}, "a1/0");
  ASSERT_TRUE(infinite);
  EXPECT_EQ(other->Value(), 9) << "a result that is not finite changes nothing";
}

// A value that is not a number reaches the outputs it drives, so that what reads them refuses it, and the
// outputs follow again once it is put back; a body that gives no number from numbers drives nothing.
TEST_F(Knowledge, AnInputThatIsNotANumberReachesTheOutputAndAFiniteOneBringsItBack) {
  QRVICkeParm_var radius = parameters->CreateReal("Radius", 4);
  QRVICkeParm_var thickness = parameters->CreateReal("Thickness", 2);
  QRVICkeParm_var linked = parameters->CreateReal("Linked", 0);
  QRVICkeParm_var ratio = parameters->CreateReal("Ratio", 0);
  const QRVICkeRelation_var link = Formula(linked, {radius}, "a1");
  const QRVICkeRelation_var kFactor = Formula(ratio, {radius, thickness}, "0.65+log(a1/a2)/2");
  ASSERT_TRUE(link && kFactor);
  // Saved rather than written out, so the test does not depend on the base of the logarithm. It
  // serves twice: as the value to return to, and as the value that must survive the division by
  // zero.
  const double ratioBefore = ratio->Value();

  radius->Valuate(std::numeric_limits<double>::quiet_NaN());
  // NaN compares unequal even to itself, so the check has to use isnan and not an equality.
  EXPECT_TRUE(std::isnan(linked->Value())) << linked->Value();
  EXPECT_TRUE(std::isnan(ratio->Value())) << ratio->Value();

  radius->Valuate(4.0);
  EXPECT_EQ(linked->Value(), 4);
  EXPECT_DOUBLE_EQ(ratio->Value(), ratioBefore);

  // Both inputs are ordinary numbers here, yet a1/a2 divides by zero. This is the other half of
  // the rule: the output keeps its last value, whereas an input that is itself NaN is passed on.
  thickness->Valuate(0.0);
  EXPECT_DOUBLE_EQ(ratio->Value(), ratioBefore) << "a division by zero drives nothing";
}

TEST_F(Knowledge, ValueEventsFollowPropagationAndOnlyRealChanges) {
  QRVICkeParm_var input = parameters->CreateReal("Input", 1);
  QRVICkeParm_var output = parameters->CreateReal("Output", 0);
  QRVICkeRelation_var square = Formula(output, {input}, "a1*a1");
  std::vector<std::string> seen;
  for (QRVICkeParm* parameter : {input.Get(), output.Get()})
    GetDefaultCallbackManager(parameter)->AddCallback(
        nullptr, parameter, QRVIParmEvents_var(parameter)->GetValueChangeEvent(),
        [&seen, &output](const QRVCallbackInfo& info) {
          // Each entry joins the sender's name with the output's value at the time of the call,
          // not the sender's value. That is how the order becomes visible: an event sent before
          // propagation would record "Input=1", but the expected entry is "Input=9".
          seen.push_back(QRVICkeParm_var(info.source)->GetName().Std() + "=" +
                         std::to_string(output->ValueInteger()));
        });
  input->Valuate(3.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Input=9", "Output=9"})) << "sent after propagation has finished";
  seen.clear();
  // The input really changes from 3 to -3, but its square is 9 both times, so the formula's result
  // raises no event for the output.
  input->Valuate(-3.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Input=9"})) << "the output did not really change";
}

// One table is followed from text to driven parameters: the titles give column names and units,
// associations tie columns to parameters, and the configuration parameter selects the row that
// supplies the values.
TEST_F(Knowledge, ADesignTableReadsTitlesWithUnitsAndDrivesItsAssociatedParameters) {
  QRVICkeRelation_var relation = relations->CreateDesignTableFromText("Bends", "",
                                                                      "Name\tThickness (mm)\tAngle (deg)\n"
                                                                      "Thin\t1\t90\n"
                                                                      "Thick\t3\t45\n");
  ASSERT_TRUE(relation) << Pending();
  QRVIDesignTable_var table(relation.Get());
  QRVICkeSheet_var sheet = table->GetSheet();
  EXPECT_EQ(sheet->GetRowCount(), 3) << "the title row counts";
  EXPECT_EQ(sheet->GetColumnCount(), 3);
  // The column name drops the unit, while the title cell keeps its full text. Rows and columns
  // both count from 1.
  EXPECT_EQ(sheet->GetColumnNames()[2], "Thickness");
  EXPECT_EQ(sheet->GetCell(1, 2), "Thickness (mm)");
  double value = 0;
  // Row 3, column 2 holds the text "3" under a title in mm, so the number comes back converted to
  // metres, 0.003.
  ASSERT_TRUE(sheet->GetNumber(3, 2, value));
  EXPECT_EQ(value, 0.003);
  EXPECT_EQ(sheet->FindColumn("Angle (deg)"), 3);

  QRVICkeParm_var thickness = parameters->CreateLength("Thickness", 0.002);
  QRVICkeParm_var angle = parameters->CreateAngle("Angle", 0);
  QRVICkeParm_var other = parameters->CreateLength("Other", 0);
  // A column is found by its full title as well as by its bare name, as the next calls show.
  // Associating applies the current configuration at once, changing the thickness from 2 mm to 1
  // mm.
  EXPECT_EQ(table->AddAssociation("Thickness (mm)", thickness), S_OK);
  EXPECT_EQ(table->AddAssociation("Thickness", other), 8) << "the column already has another parameter";
  EXPECT_EQ(table->AddAssociation("Thickness", thickness), S_OK) << "twice is harmless";
  // An unknown column is reported by S_FALSE, distinct from the 8 for a column already taken; in
  // both cases the other parameter is left alone.
  EXPECT_EQ(table->AddAssociation("Missing", other), S_FALSE);
  EXPECT_EQ(other->Value(), 0);
  EXPECT_EQ(Stored(thickness), 1.0) << "configuration 1 is row 2";
  EXPECT_TRUE(thickness->GetDrivingRelation() == relation);

  QRVISpecObject_var publisher = part.AddSheet("Publisher");
  // Association by name looks among the children of the objects it is given, so the angle has to
  // be placed under the publisher first. Its name matches the column "Angle". The call is repeated
  // to show that a second pass does no harm.
  QRVIDescendants_var(publisher.Get())->AddChild(angle);
  QRVListValQRVBaseUnknown_var publishers;
  publishers.Append(QRVBaseUnknown_var(publisher.Get()));
  table->AssociateByName(publishers);
  table->AssociateByName(publishers);
  EXPECT_EQ(Stored(angle), 90.0);
  // Configuration 2 is row 3 because the title row is not a configuration. Both associated
  // parameters follow the change together, to 3 mm and 45 degrees.
  table->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_EQ(Stored(thickness), 3.0);
  EXPECT_EQ(Stored(angle), 45.0);
}

TEST_F(Knowledge, ARaggedOrUnreadableTableGivesAClearErrorAndMakesNothing) {
  struct Case {
    const char* text;
    const char* key;
  };
  // A row is ragged when it has fewer cells than the title row or more, and both give the same
  // key. An empty text has its own key, since it has no title row at all.
  for (const auto [text, key] :
       {Case{"A\tB\n1\t2\n3\n", "QRVSystemError_ERR_4013"},
        Case{"A\tB\n1\t2\t3\n", "QRVSystemError_ERR_4013"}, Case{"", "QRVSystemError_ERR_4014"}}) {
    EXPECT_FALSE(relations->CreateDesignTableFromText("Table", "", text));
    EXPECT_NE(Pending().find(key), std::string::npos) << text;
  }
  EXPECT_FALSE(relations->CreateDesignTable("Table", "", "no/such/table.txt"));
  const std::string message = Pending();
  EXPECT_NE(message.find("QRVSystemError_ERR_4012"), std::string::npos);
  EXPECT_NE(message.find("no/such/table.txt"), std::string::npos);

  // The process id in the name keeps test processes running at the same time from using one
  // another's file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qrv-table-" + std::to_string(::getpid()) + ".txt");
  {
    // The inner block ends the stream's life, which flushes and closes the file before the table
    // is read from it.
    std::ofstream file(path);
    // The lines end in a carriage return and a line feed. The return must not become part of the
    // last cell, or neither the unit in the title nor the number would read properly.
    file << "Radius (mm)\r\n2\r\n";
  }
  QRVICkeRelation_var fromFile = relations->CreateDesignTable("Table", "", path.c_str());
  double value = 0;
  // The check of fromFile comes first so that a table that was not made fails the test instead of
  // being dereferenced. EXPECT rather than ASSERT lets the test go on to remove its file.
  EXPECT_TRUE(fromFile && QRVIDesignTable_var(fromFile.Get())->GetSheet()->GetNumber(2, 1, value));
  EXPECT_EQ(value, 0.002);
  std::filesystem::remove(path);
}

TEST_F(Knowledge, AnUnsetAttributeGetsAParameterOfItsDeclaredTypeAsAChild) {
  QRVISpecObject_var sheet = part.AddSheet("S");
  QRVISpecAttrAccess_var access(sheet.Get());
  // The attribute has no value yet, so asking for its parameter creates one. Its kind comes from
  // the attribute's declaration, and the sheet becomes its father.
  QRVICkeParm_var value = QRVCke_GetParm(access, access->GetAttrKey("TestValue"));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetKind(), QRVCkeParmKind::Real);
  EXPECT_TRUE(QRVISpecObject_var(value.Get())->GetFather() == sheet);
  EXPECT_TRUE(QRVCke_GetParm(access, access->GetAttrKey("TestValue")) == value) << "made once";
  // A null key gives a null parameter, with nothing created.
  EXPECT_FALSE(QRVCke_GetParm(access, nullptr));
}

TEST_F(Knowledge, TheActivityParameterAndTheFeatureStayInStep) {
  QRVISpecObject_var sheet = part.AddSheet("S");
  QRVICkeParm_var activity = QRVGetActivityParameter(sheet);
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->ValueInteger(), 1) << "true at first";
  QRVIMechanicalProperties_var properties(sheet.Get());
  // The feature updates its activity parameter by itself; the opposite direction, from parameter
  // to feature, works only after the subscription made below.
  properties->InActivate();
  EXPECT_EQ(activity->ValueInteger(), 0);
  activity->Valuate(1.0);
  EXPECT_EQ(properties->IsInactive(), 1) << "the feature has not subscribed yet";
  QRVISpecEvents_var(sheet.Get())
      ->AddSubscription(activity.Get(), QRVIParmEvents_var(activity.Get())->GetValueChangeEvent(),
                        "QRVISpecObject", &QRVMfSolidGeom::RespondingToChangeActivity, sheet->GetImpl());
  // The parameter already stands at 1, and setting the same value again sends no event. It
  // therefore goes to 0 first, so that the step back to 1 is a real change that reaches the
  // feature.
  activity->Valuate(0.0);
  activity->Valuate(1.0);
  EXPECT_EQ(properties->IsInactive(), 0);
}

TEST_F(Knowledge, AChangeOfTheSheetThicknessRebuildsEverySheetFeature) {
  part.AddSheet("A");
  part.AddSheet("B");
  QRVICkeParm_var thickness = part.SheetThickness();
  EXPECT_EQ(part.Update(), "");
  // The log is shared by the class and already holds the entries of the first update, so it is
  // emptied to leave only what the thickness changes cause.
  QRVTestPart::Log().clear();
  thickness->Valuate(0.002);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(QRVTestPart::Log().empty()) << "the same value is no change";
  thickness->Valuate(0.003);
  EXPECT_EQ(part.Update(), "");
  EXPECT_EQ(QRVTestPart::Log().size(), 6u);
}

namespace {

// A store of stored objects of its own, below a directory of the test.
class StoredTables : public Knowledge {
 protected:
  // The directory is named after the process and emptied first, so nothing left from an earlier
  // run is read. The part of the base fixture is already constructed when this runs; only the test
  // body after it works with the variable set.
  void SetUp() override {
    _work = std::filesystem::temp_directory_path() / ("qrv-tables-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_work);
    std::filesystem::create_directories(_work);
    ::setenv("QRV_PLM_DIR", (_work / "store").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QRV_PLM_DIR");
    std::filesystem::remove_all(_work);
  }
  // The stream is a temporary destroyed at the end of its statement, so the file is closed and
  // complete before the path is returned. Writing the same name again replaces the content.
  std::string Write(const char* name, const char* text) {
    const auto path = _work / name;
    std::ofstream(path) << text;
    return path.string();
  }
  // A failed creation is recorded by EXPECT and the handle is still returned, possibly null,
  // because ASSERT cannot be used in a function that returns a value.
  QRVIPLMDmtDocument_var Document(const char* name, const char* text) {
    QRVIPLMDmtDocument_var created;
    EXPECT_EQ(QRVPLMDocManager::CreatePLMDmtDocumentFromFile({}, {}, "PLMDmtDocument",
                                                             Write(name, text).c_str(), ".txt", 1, created),
              S_OK);
    return created;
  }
  // The extension is given without a dot here, while the document call above takes it with one.
  QRVIPsiRepresentationReference_var Representation(const char* name, const char* text) {
    QRVIPsiRepresentationReference_var created;
    EXPECT_EQ(QRVGetRepresentationReferenceFactory()->CreateRepresentation(
                  "Session", "ZeqRepReference", nullptr, "txt", Write(name, text).c_str(), 0, created),
              S_OK);
    return created;
  }

  std::filesystem::path _work;
};

}  // namespace

// The same text is stored once as a document and once as a representation, and each is read
// through a different factory. Everything after creation must behave alike, apart from where the
// sheet reports its source.
TEST_F(StoredTables, ADesignTableReadsAStoredDocumentOrRepresentationAndKeepsItAsItsSource) {
  constexpr char text[] = "Thickness (mm)\tRadius (mm)\n1\t2\n2\t4\n";
  QRVIKweInternalFactory_var internal(part.Container());
  ASSERT_TRUE(internal);
  const QRVBaseUnknown_var sources[] = {QRVBaseUnknown_var(Document("Bends", text).Get()),
                                        QRVBaseUnknown_var(Representation("Radii", text).Get())};
  for (const QRVBaseUnknown_var& source : sources) {
    QRVIDesignTable_var table;
    // The document goes through the internal factory and the representation through the ordinary
    // one; comparing with the first element selects the route.
    const HRESULT code = source == sources[0]
                             ? internal->CreateDesignTable(table, "Bends", "", source, 1, 0)
                             : relations->CreateDesignTable(table, "Bends", "", source, 1, 0);
    ASSERT_EQ(code, S_OK) << Pending();
    ASSERT_TRUE(table);
    // A representation is the sheet's source; a document is kept only internally.
    const QRVICkeSheet_var read = table->GetSheet();
    EXPECT_TRUE((source == sources[0] ? QRVICkeSheetInternal_var(read)->GetInternalSourceDocument()
                                      : read->GetSourceDocument()) == source);
    QRVICkeParm_var radius = parameters->CreateLength("Radius", 0);
    EXPECT_EQ(table->AddAssociation("Radius", radius), S_OK);
    table->GetConfigurationParameter()->Valuate(2.0);
    // Configuration 2 is the third line of the text, whose radius is 4 mm.
    EXPECT_EQ(Stored(radius), 4.0);
    QRVICkeSheet_var sheet;
    // The internal factory also reads a bare sheet from the same source, without a design table
    // around it. The title row counts, so two rows of values make three.
    ASSERT_EQ(internal->CreateSheet(source, sheet), S_OK);
    EXPECT_EQ(sheet->GetRowCount(), 3);
  }
  EXPECT_FALSE(QRVIDesignTable_var(relations->CreateDesignTableFromText("Text", "", text).Get())
                   ->GetSheet()
                   ->GetSourceDocument())
      << "a text has no source";
}

TEST_F(StoredTables, AnObjectThatIsNotStoredOrHoldsNoTableGivesAClearErrorAndMakesNothing) {
  struct Case {
    QRVBaseUnknown_var source;
    const char* key;
  };
  // The cases are an object that is not stored, no object at all, and a stored document whose
  // second row is one cell short. The first two fail on reaching a source and share a key; the
  // last is found but does not hold a proper table.
  const Case cases[] = {
      {QRVBaseUnknown_var(parameters->CreateLength("L", 0).Get()), "QRVSystemError_ERR_4012"},
      {nullptr, "QRVSystemError_ERR_4012"},
      {QRVBaseUnknown_var(Document("Ragged", "A\tB\n1\n").Get()), "QRVSystemError_ERR_4013"}};
  for (const Case& wrong : cases) {
    QRVIDesignTable_var table;
    EXPECT_EQ(relations->CreateDesignTable(table, "T", "", wrong.source, 1, 0), E_FAIL);
    EXPECT_FALSE(table);
    EXPECT_NE(Pending().find(wrong.key), std::string::npos) << wrong.key;
    QRVICkeSheet_var sheet;
    EXPECT_EQ(QRVIKweInternalFactory_var(part.Container())->CreateSheet(wrong.source, sheet), E_FAIL);
    EXPECT_FALSE(sheet);
    // Takes the error of the failed sheet so that the next case reads its own error and not this
    // one.
    Pending();
  }
}

// A feature pasted with its parameters and the relations among them gets relations of its own, which
// read the copies and the parameters outside alike and leave the original's relations driving.
TEST_F(Knowledge, APastedFeaturesRelationsDriveItsOwnParametersFromTheCopiesAndFromOutside) {
  QRVICkeParm_var thickness = parameters->CreateLength("Thickness", 0.002);
  QRVISpecObject_var flange = part.AddSheet("Flange");
  QRVIDescendants_var children(flange.Get());
  QRVICkeParm_var radius = parameters->CreateLength("Radius", 0.003);
  QRVICkeParm_var length = parameters->CreateLength("Length", 0);
  QRVICkeParm_var width = parameters->CreateLength("Width", 0);
  QRVICkeParm_var row = parameters->CreateLength("Row", 0);
  // The order in which the children are added fixes the positions at which their copies are looked
  // up after the paste: radius, length, width, row.
  for (QRVICkeParm* child : {radius.Get(), length.Get(), width.Get(), row.Get()}) children->AddChild(child);
  QRVICkeRelation_var lengthFormula = Formula(length, {radius}, "2*a1");
  QRVICkeRelation_var widthFormula = Formula(width, {radius, thickness}, "a1+a2");
  QRVIDesignTable_var table(relations->CreateDesignTableFromText("Rows", "", "Row (mm)\n7\n9\n").Get());
  ASSERT_TRUE(table);
  table->AddAssociation("Row", row);
  table->GetConfigurationParameter()->Valuate(2.0);
  // Only relations below the feature are copied with it, so the two formulas and the table join
  // the parameters as children. The thickness stays outside on purpose. The list's type is spelled
  // out because the handles are of different classes.
  for (QRVBaseUnknown* relation : std::initializer_list<QRVBaseUnknown*>{lengthFormula, widthFormula, table})
    children->AddChild(relation);

  QRVListValQRVBaseUnknown_var objects;
  objects.Append(QRVBaseUnknown_var(flange.Get()));
  const auto pasted = QRVICutAndPastable_var(part.Container())->Paste(objects, part.MainBody());
  ASSERT_EQ(pasted.Size(), 1);
  // The copies of the children, in the same order.
  const auto copies = QRVIDescendants_var(pasted[1].Get())->GetDirectChildren("QRVICkeParm");
  // The children that are relations do not count here, since the query asks for parameters; four
  // went in and four must come out.
  ASSERT_EQ(copies.Size(), 4);
  QRVICkeParm_var copiedRadius(copies[1].Get()), copiedLength(copies[2].Get()), copiedWidth(copies[3].Get()),
      copiedRow(copies[4].Get());
  ASSERT_TRUE(copiedRadius && copiedLength && copiedWidth && copiedRow);
  for (const auto& [copy, original] :
       {std::pair{copiedLength, length}, {copiedWidth, width}, {copiedRow, row}}) {
    QRVICkeRelation_var driver = copy->GetDrivingRelation();
    ASSERT_TRUE(driver) << copy->GetName();
    EXPECT_TRUE(driver->IsActivated());
    EXPECT_FALSE(driver == original->GetDrivingRelation()) << "a relation of its own";
    EXPECT_TRUE(original->GetDrivingRelation()) << "the original keeps its driver";
  }
  // This list counts from 1, so [2] is a2, the thickness, which the copied formula shares with the
  // original.
  EXPECT_TRUE(copiedWidth->GetDrivingRelation()->GetInputs()[2] == thickness) << "an input outside stays";
  // The copied table keeps configuration 2, so its row is 9 mm without being set again.
  EXPECT_EQ(Stored(copiedRow), 9.0);

  // The copy's length becomes 2 * 5 = 10, while the original still has 2 * 3 = 6 from its own
  // radius.
  copiedRadius->Valuate(0.005);
  EXPECT_EQ(Stored(copiedLength), 10.0);
  EXPECT_EQ(Stored(length), 6.0) << "the original follows its own radius";
  // The shared thickness drives both widths: 5 + 1 = 6 for the copy and 3 + 1 = 4 for the
  // original.
  thickness->Valuate(0.001);
  EXPECT_EQ(Stored(copiedWidth), 6.0);
  EXPECT_EQ(Stored(width), 4.0);
}
