// Values that no sheet can bear, given to a feature's parameters as a user types them: zero, negative,
// huge and not a number. Each fails the update with an error stored on the feature whose text says what
// is wrong; the features before it keep their results in both views; and once the value is put back the
// part updates again to the sheet it had.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVIPrtHole.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVISmFlatBend.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLPNesting.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

// Runs one test for each pairing of a feature's parameter with a value it must refuse. The Cases
// table says how to build a base part, how to add the feature, how to reach the parameter and
// which error each value gives; Instances flattens it into named tests. BadValue records the
// volumes of the good part, sets the bad value, checks the failed update, then puts the value back
// and compares with what it recorded. The table holds functions rather than parts, so each test
// builds its own part and shares no state with the others.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// NameOf recognises this value by exact comparison, so the cases must use the constant itself.
constexpr double Huge = 1e12;
// The thickness and bend radius of the plates built here. Points picked on the bracket are worked
// out from them too, so those picks hold only while the bracket has the same sizes.
constexpr double T = 2, R = 4;

// The part the feature is added to, and the feature with a value it can build.
using Base = std::function<SheetPart()>;
using Make = std::function<QRVISpecObject_var(SheetPart&)>;
// The feature's parameter that the case gives a bad value.
using Parameter = std::function<QRVICkeParm_var(const QRVISpecObject_var&)>;

// The error belongs to the value, not to the parameter: a corner radius of 0 is refused with
// BadValueKey, but a huge one with NoArc.
struct Bad {
  double value;
  const char* key;
};

// The parameter is fetched from the feature that make returns, so make must return the feature
// that owns it, even when it adds others on the way.
struct Case {
  const char* name;
  Base base;
  Make make;
  Parameter parameter;
  // The values, in millimetres and degrees, that the feature refuses, each with the key of the error it
  // stores.
  std::vector<Bad> bad;
};

// The pointer leads into Cases, which lives as long as the program, so copies of an instance stay
// valid.
struct Instance {
  const Case* feature;
  Bad bad;
  std::string name;
};

// The test's name.
void PrintTo(const Instance& instance, std::ostream* out) { *out << instance.name; }

// Returned updated, because the test reads the volumes of the last feature at once and requires a
// folded volume above zero.
SheetPart PlateOnly() {
  SheetPart part = Plate({100, 50, T});
  part.WithRadius(R);
  part.Update();
  return part;
}

// A plate of 100 x 60 with a flange of leg 20 on its edges at x = 100 and y = 60: one corner between bends.
SheetPart TwoFlanges() {
  // Updated after each step, so the second flange is added to a part that already has the first
  // built, and the part returned has results to read.
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(R);
  part.Update();
  part.Flange({.edge = {100, 30, 0}, .leg = 20});
  part.Update();
  part.Flange({.edge = {50, 60, 0}, .leg = 20});
  part.Update();
  return part;
}

// Picks the wall by a point on its top face and the bend by a point halfway round its inner arc.
// That arc is centred at x = 100, z = T + R = 6, so at 45 degrees the point is x = 100 + 2.83 =
// 102.83, z = 2 + 4 - 2.83 = 3.17.
QRVISpecObject_var BendUnfolded(SheetPart& part) {
  const double half = M_PI / 4;
  return AddUnfold(part, {50, 25, T}, {{100 + R * std::sin(half), 25, T + R * (1 - std::cos(half))}});
}

// The bracket's bend laid flat in the folded view, the wall staying where it is.
SheetPart Unfolded() {
  // The update lays the bend down before the part is handed on: the fold case picks its bend at z
  // = T, where the bracket's curved bend would not be.
  SheetPart part = Bracket();
  BendUnfolded(part);
  part.Update();
  return part;
}

// Reads the first bend, counted from 1, which is the only one these cases give. The face, angle
// type and radius type are fetched just because the call returns them together with the angle.
QRVICkeParm_var FoldUnfoldAngle(const QRVISpecObject_var& feature) {
  QRVISpecObject_var face, angle;
  QRVISmFoldUnfold::AngleType angleType{};
  QRVISmFoldUnfold::RadiusType radiusType{};
  QRVISmFoldUnfold_var(feature.Get())->GetFace(1, face, angle, angleType, radiusType);
  return QRVICkeParm_var(angle.Get());
}

// The bend of a fold or unfold goes to the angle of its parameter, in degrees, rather than the one it
// measures: an unfold's starts at 0, flat.
QRVISpecObject_var ToParameterAngle(const QRVISpecObject_var& foldUnfold, double angle = 0) {
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(
      QRVISmFoldUnfold_var(foldUnfold.Get())->SetAngleTypeAsDefault(1, QRVISmFoldUnfold::ParameterAngle),
      S_OK);
  // An angle of 0 leaves the parameter as it was made. The fold case passes 90, so it starts from
  // a bend that can be built.
  if (angle != 0) ValuateAsUser(FoldUnfoldAngle(foldUnfold), angle);
  return foldUnfold;
}

// Adapts getters that hand the parameter back as a plain object through their argument. A feature
// without the interface, or a getter that sets nothing, gives a null handle, which the test's
// ASSERT_TRUE on the parameter reports.
template <class I>
QRVICkeParm_var Through(const QRVISpecObject_var& feature, HRESULT (I::*get)(QRVISpecObject_var&)) {
  QRVISpecObject_var parameter;
  const QRVHandle<I> typed(feature.Get());
  if (typed) ((*typed).*get)(parameter);
  return QRVICkeParm_var(parameter.Get());
}

// The lists count from 1, so the first bend line's radius is radii[1]. An empty list gives a null
// handle, which stops the test before the parameter is used.
QRVICkeParm_var FlatBendRadius(const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  QRVISmFlatBend_var(feature.Get())
      ->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  return radii.IsEmpty() ? QRVICkeParm_var() : QRVICkeParm_var(radii[1].Get());
}

QRVICkeParm_var FlatBendAngle(const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  QRVISmFlatBend_var(feature.Get())
      ->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  return angles.IsEmpty() ? QRVICkeParm_var() : QRVICkeParm_var(angles[1].Get());
}

// Passed to the chamfer's SetType before its length and angle are set, as AddChamfer makes it from
// two lengths.
constexpr int LengthAndAngle = 1;
// A value that no sheet can be built with, named with the parameter that holds it.
constexpr const char* BadValueKey = "QRVBendoraInputError_ERR_0970";
// Keys of the messages expected from the updates. SaysMessageOf matches them with the stored text;
// for BadValueKey alone the test also looks for the parameter's name and value in it.
constexpr const char* NoLeg = "QRVBendoraInternalError_ERR_0561";
constexpr const char* FlangeAngleRange = "QRVBendoraInternalError_ERR_0580";
constexpr const char* HoleNotCut = "QRVSmHoleError_ERR_0003";
constexpr const char* NoArc = "QRVBendoraInputError_ERR_0300";
constexpr const char* NoChamfer = "QRVBendoraInputError_ERR_0301";
constexpr const char* NoRelief = "QRVBendoraInputError_ERR_0761";
constexpr const char* FewerThanOne = "QRVSystemError_ERR_6101";
constexpr const char* NotPlaced = "QRVVrnPattern_ERR_0004";
constexpr const char* CopiesOffTheSheet = "QRVVrnPattern_ERR_0007";
// Expected both for Billion, which fits a 32-bit integer, and for Huge, which does not: the count
// must be refused in the same way on either side of that limit.
constexpr const char* TooManyCopies = "QRVVrnPattern_ERR_0008";
// A count that an integer holds, but whose copies no build can place.
constexpr double Billion = 1e9;

// Returns the pattern, not the hole, as the count and pitch are the pattern's. The copies stand at
// x = 20, 50 and 80 on the wall; with a pitch of -30 the second would be at x = -10, off the
// sheet.
QRVISpecObject_var HoleInARow(SheetPart& part) {
  const QRVISpecObject_var hole = AddHole(part, {20, 25}, 8);
  part.Update();
  return AddRowAlongX(part, hole, 3, 30);
}

// The nesting's sheet lengths and distances; which = 0 for the first of a pair, 1 for the second.
Parameter NestingSheet(int which) {
  // Captures which by value, because the function is kept in Cases long after this call has
  // returned.
  return [which](const QRVISpecObject_var& f) {
    QRVICkeParm_var x, y;
    QRVIZLPNesting_var(f.Get())->GetDimensionsParm(x, y);
    return which == 0 ? x : y;
  };
}
Parameter NestingMargin(int which) {
  return [which](const QRVISpecObject_var& f) {
    QRVICkeParm_var x, y;
    QRVIZLPNesting_var(f.Get())->GetMinDistanceFromBoundariesParm(x, y);
    return which == 0 ? x : y;
  };
}
// The nesting's getters fill a parameter handle directly, so they do not fit Through, which
// expects a plain object.
QRVICkeParm_var NestingGap(const QRVISpecObject_var& f) {
  QRVICkeParm_var gap;
  QRVIZLPNesting_var(f.Get())->GetMinDistanceBetweenPartsParm(gap);
  return gap;
}
QRVISpecObject_var BracketNested(SheetPart& part) { return AddNesting(part, 400, 300); }
QRVISpecObject_var BracketNestedByPairs(SheetPart& part) { return AddNesting(part, 400, 300, 2); }
QRVICkeParm_var NestingPartsInsidePattern(const QRVISpecObject_var& f) {
  QRVICkeParm_var count;
  QRVIZLPNesting_var(f.Get())->GetNumberOfPartsInsidePatternParm(count);
  return count;
}

// Each direction has its own key, so a sheet too short along X that is reported as short along Y
// fails the test.
constexpr const char* SheetTooShortAlongX = "QRVZLPNestingOperatorError_ERR_0005";
constexpr const char* SheetTooShortAlongY = "QRVZLPNestingOperatorError_ERR_0006";
constexpr const char* PatternBeyondTheLayout = "QRVZLPNestingError_ERR_0020";

// A leg of length zero is a bend alone, and a flat bend that opens to zero folds the sheet onto itself
// round its radius: both are parts, not faults; so is a nesting whose copies touch each other or the
// sheet's edges.
const Case Cases[] = {
    {"FlangeLength",
     PlateOnly,
     [](SheetPart& p) { return p.Flange({.edge = {100, 25, 0}, .leg = 30}); },
     [](const QRVISpecObject_var& f) { return Through(f, &QRVISmPredefinedFlange::GetLengthParm); },
     {{-5, NoLeg}, {Huge, NoLeg}, {NaN, NoLeg}}},
    {"FlangeAngle",
     PlateOnly,
     [](SheetPart& p) { return p.Flange({.edge = {100, 25, 0}, .leg = 30}); },
     [](const QRVISpecObject_var& f) { return Through(f, &QRVISmPredefinedFlange::GetAngleParm); },
     {{-90, FlangeAngleRange}, {Huge, FlangeAngleRange}, {NaN, FlangeAngleRange}}},
    {"FlatBendAngle",
     PlateOnly,
     [](SheetPart& p) { return p.FlatBend({.at = 60}); },
     FlatBendAngle,
     {{-90, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"FlatBendAngleDrawnFlat",
     PlateOnly,
     [](SheetPart& p) { return p.FlatBend({.at = 60, .drawnFlat = true}); },
     FlatBendAngle,
     {{-90, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"FlatBendRadius",
     PlateOnly,
     [](SheetPart& p) { return p.FlatBend({.at = 60}); },
     FlatBendRadius,
     {{-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"HoleDiameter",
     Bracket,
     [](SheetPart& p) { return AddHole(p, {30, 25}, 10); },
     [](const QRVISpecObject_var& f) { return Through(f, &QRVIZLPHole::GetDiameterParm); },
     {{0, HoleNotCut}, {-5, HoleNotCut}, {Huge, HoleNotCut}, {NaN, HoleNotCut}}},
    {"CornerRadius",
     Bracket,
     [](SheetPart& p) { return AddCorner(p, {{0, 0, 1}, {0, 50, 1}}, 10); },
     [](const QRVISpecObject_var& f) {
       QRVICkeParm_var radius;
       QRVISmCorner_var(f.Get())->GetRadiusParm(radius);
       return radius;
     },
     {{0, BadValueKey}, {-5, BadValueKey}, {Huge, NoArc}, {NaN, BadValueKey}}},
    {"ChamferLength",
     Bracket,
     [](SheetPart& p) { return AddChamfer(p, {{0, 0, 1}, {0, 50, 1}}, 10, 6); },
     [](const QRVISpecObject_var& f) {
       // Both lengths come back from one call; the case spoils the first and leaves the second at
       // its good value.
       QRVICkeParm_var first, second;
       QRVISmChamfer_var(f.Get())->GetLengthsParms(first, second);
       return first;
     },
     {{0, NoChamfer}, {-5, NoChamfer}, {Huge, NoChamfer}, {NaN, NoChamfer}}},
    {"ChamferAngle",
     Bracket,
     [](SheetPart& p) {
       // The type is changed before the values are given, so that the angle read by this case is
       // one the chamfer is built from.
       const QRVISpecObject_var made = AddChamfer(p, {{0, 0, 1}, {0, 50, 1}}, 10, 6);
       const QRVISmChamfer_var chamfer(made.Get());
       EXPECT_EQ(chamfer->SetType(LengthAndAngle), S_OK);
       EXPECT_EQ(chamfer->SetLengthAndAngle(10, 30), S_OK);
       return made;
     },
     [](const QRVISpecObject_var& f) {
       QRVICkeParm_var length, angle;
       QRVISmChamfer_var(f.Get())->GetLengthAndAngleParms(length, angle);
       return angle;
     },
     {{0, NoChamfer}, {-30, NoChamfer}, {Huge, NoChamfer}, {NaN, NoChamfer}}},
    {"MultiCornerReliefRadius",
     TwoFlanges,
     [](SheetPart& p) { return AddMultiCornerRelief(p, QRVFlatView); },
     [](const QRVISpecObject_var& f) {
       QRVISpecObject_var dimension;
       QRVISmMultiCornerRelief_var(f.Get())->GetDimensionParameter(dimension);
       return QRVICkeParm_var(dimension.Get());
     },
     {{0, NoRelief}, {-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"Hole3DDiameter",
     Bracket,
     [](SheetPart& p) { return AddThreadedHole3D(p, {20, 25, 0}, 8); },
     [](const QRVISpecObject_var& f) { return QRVINewHole_var(f.Get())->GetDiameterParm(); },
     {{0, BadValueKey}, {-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"ThreadPitch",
     Bracket,
     [](SheetPart& p) { return AddThreadedHole3D(p, {20, 25, 0}, 8); },
     [](const QRVISpecObject_var& f) { return QRVINewHole_var(f.Get())->GetThreadPitchParm(); },
     {{0, BadValueKey}, {-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"UnfoldAngle",
     Bracket,
     [](SheetPart& p) { return ToParameterAngle(BendUnfolded(p)); },
     FoldUnfoldAngle,
     {{Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"FoldAngle",
     Unfolded,
     [](SheetPart& p) { return ToParameterAngle(AddFold(p, {50, 25, T}, {{103, 25, T}}), 90); },
     FoldUnfoldAngle,
     {{Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"CounterboreDiameter",
     Bracket,
     [](SheetPart& p) { return AddThreadedHole3D(p, {20, 25, 0}, 8); },
     [](const QRVISpecObject_var& f) { return QRVICounterBoredHole_var(f.Get())->GetCounterDiameterParm(); },
     {{0, BadValueKey}, {-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"CounterboreDepth",
     Bracket,
     [](SheetPart& p) { return AddThreadedHole3D(p, {20, 25, 0}, 8); },
     [](const QRVISpecObject_var& f) { return QRVICounterBoredHole_var(f.Get())->GetCounterDepthParm(); },
     {{-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"ThreadDepth",
     Bracket,
     [](SheetPart& p) { return AddThreadedHole3D(p, {20, 25, 0}, 8); },
     [](const QRVISpecObject_var& f) { return QRVINewHole_var(f.Get())->GetThreadDepthParm(); },
     {{0, BadValueKey}, {-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"PatternCount",
     Bracket,
     HoleInARow,
     [](const QRVISpecObject_var& f) { return ParameterOf(f, "Nb1"); },
     {{0, FewerThanOne},
      {-5, FewerThanOne},
      {Billion, TooManyCopies},
      {Huge, TooManyCopies},
      {NaN, FewerThanOne}}},
    {"PatternPitch",
     Bracket,
     HoleInARow,
     [](const QRVISpecObject_var& f) { return ParameterOf(f, "Step1"); },
     {{0, NotPlaced}, {-30, CopiesOffTheSheet}, {Huge, CopiesOffTheSheet}, {NaN, CopiesOffTheSheet}}},
    {"NestingSheetX",
     Bracket,
     BracketNested,
     NestingSheet(0),
     {{0, SheetTooShortAlongX}, {-5, SheetTooShortAlongX}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"NestingSheetY",
     Bracket,
     BracketNested,
     NestingSheet(1),
     {{0, SheetTooShortAlongY}, {-5, SheetTooShortAlongY}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"NestingGap",
     Bracket,
     BracketNested,
     NestingGap,
     {{-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"NestingMarginX",
     Bracket,
     BracketNested,
     NestingMargin(0),
     {{-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"NestingMarginY",
     Bracket,
     BracketNested,
     NestingMargin(1),
     {{-5, BadValueKey}, {Huge, BadValueKey}, {NaN, BadValueKey}}},
    {"NestingPartsInsidePattern",
     Bracket,
     BracketNestedByPairs,
     NestingPartsInsidePattern,
     {{0, BadValueKey},
      {-5, BadValueKey},
      {Billion, PatternBeyondTheLayout},
      {Huge, PatternBeyondTheLayout},
      {NaN, BadValueKey}}},
};

// Test names may hold only letters, digits and underscores, so the value is named in words rather
// than printed.
std::string NameOf(double value) {
  // Tested first because NaN equals nothing: it would fall through the comparisons and be named
  // Negative.
  if (std::isnan(value)) return "NaN";
  if (value == Huge) return "Huge";
  if (value == Billion) return "Billion";
  if (value == 0) return "Zero";
  // Whatever is left is taken as negative, which holds for the values in Cases. A second negative
  // value for one feature would repeat a test name, which GoogleTest rejects.
  return "Negative";
}

std::vector<Instance> Instances() {
  std::vector<Instance> all;
  // Taken by reference so that the stored address is that of the table's entry, not of a loop
  // copy. FlangeLength, with three values, becomes FlangeLength_Negative, FlangeLength_Huge and
  // FlangeLength_NaN.
  for (const Case& c : Cases)
    for (const Bad& bad : c.bad) all.push_back({&c, bad, std::string(c.name) + "_" + NameOf(bad.value)});
  return all;
}

// The text names the parameter as the feature shows it, and the value it was given.
void ExpectNamesTheValue(const std::string& text, const QRVICkeParm_var& parameter) {
  // Reads the parameter's present value, so it must be called while the bad value is still set.
  EXPECT_NE(text.find(parameter->GetName().ConvertToChar()), std::string::npos) << text;
  const std::string value =
      std::isnan(parameter->Value()) ? "not a number" : parameter->Show().ConvertToChar();
  EXPECT_NE(text.find(value), std::string::npos) << value << " is not in: " << text;
}

class BadValue : public testing::TestWithParam<Instance> {};

TEST_P(BadValue, FailsOnTheFeatureAndUpdatesOnceCorrected) {
  const Case& c = *GetParam().feature;
  SheetPart part = c.base();
  // Taken before the feature is added, since Last moves on with each feature. A helper feature
  // that make adds, such as the hole of a pattern, is therefore not the one compared.
  const QRVISpecObject_var earlier = part.Last();
  const Volumes before = ResultsOf(earlier);
  // Without a built base, the later check that the earlier feature kept its results would prove
  // nothing.
  ASSERT_GT(before.folded, 0);

  const QRVISpecObject_var feature = c.make(part);
  ASSERT_TRUE(feature);
  // The feature must build with its good value first; otherwise the failure below could not be put
  // down to the bad one.
  ASSERT_EQ(part.Update(), "");
  const Volumes good = ResultsOf(part.Last());
  const QRVICkeParm_var parameter = c.parameter(feature);
  ASSERT_TRUE(parameter);
  // Kept in the parameter's own units, to be given back unchanged through Valuate. The bad values
  // are in millimetres and degrees and go through ValuateAsUser instead.
  const double value = parameter->Value();

  ValuateAsUser(parameter, GetParam().bad.value);
  const std::string error = part.Host().Update();
  EXPECT_NE(error, "") << "the bad value was built";
  // The error must be on the feature that owns the value; a failed update with the error stored
  // elsewhere does not pass.
  const QRVMfErrUpdate* stored = UpdateErrorOf(feature);
  ASSERT_TRUE(stored) << "no update error on the feature: " << error;
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  RecordProperty("error", text);
  EXPECT_TRUE(SaysMessageOf(text, GetParam().bad.key)) << text;
  // Converted to a string so that the characters are compared, not the addresses of two literals.
  if (GetParam().bad.key == std::string(BadValueKey)) ExpectNamesTheValue(text, parameter);
  // Checked while the update is still failed, as the later correction could rebuild the earlier
  // feature and hide a loss.
  ExpectSame(ResultsOf(earlier), before, "the feature before");

  parameter->Valuate(value);
  ASSERT_EQ(part.Update(), "");
  // A good update must also clear the error stored by the failed one.
  EXPECT_FALSE(UpdateErrorOf(feature));
  ExpectSoundSheet(part);
  // Compared with the volumes recorded before the bad value, so a part that updates without error
  // but to another shape is caught.
  ExpectSame(ResultsOf(part.Last()), good, "the corrected feature");
}

// ValuesIn copies the instances, so the temporary vector may go once the call is done.
INSTANTIATE_TEST_SUITE_P(Features, BadValue, testing::ValuesIn(Instances()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
