// Questions about the feature tree of a sheet part: its bodies, its bending and aerospace features,
// and values in the current units.
#include <gtest/gtest.h>

#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {
// Features of sibling libraries that the tree queries recognise by their late type.
const QRVStartUpDeclaration bend({.type = "QRVVrn_Bend",
                                  .parent = "ZLP_NewRoot",
                                  .foldedExtension = "QRVTestSheet_ExtFD",
                                  .flatExtension = "QRVTestSheet_ExtFP"});
// Declared at namespace scope, so that the type is there before a test adds a feature by its name.
const QRVStartUpDeclaration web({.type = "QRVWuq_Web",
                                 .parent = "ZLP_NewRoot",
                                 .foldedExtension = "QRVTestSheet_ExtFD",
                                 .flatExtension = "QRVTestSheet_ExtFP"});

// The count is both input and output of the query: start goes in as the number already found, and
// the updated total is returned.
int BendingSpecs(QRVTestPart& part, int start = 0) {
  QRVBendoraTools::GetNBBendingSpecs(QRVIMechanicalTool_var(part.MainBody().Get()), start);
  return start;
}
}  // namespace

TEST(FeatureTree, BendingShapesAreCountedUpToTwo) {
  QRVTestPart part;
  part.AddSheet("Wall");
  const QRVISpecObject_var first = part.AddSheet("Bend.1", "QRVVrn_Bend");
  EXPECT_TRUE(QRVBendoraTools::IsBendingShape(first));
  EXPECT_FALSE(QRVBendoraTools::IsBendingShape(part.AddSheet("Cut")));
  EXPECT_FALSE(QRVBendoraTools::IsBendingShape(nullptr));
  EXPECT_EQ(BendingSpecs(part), 1);
  EXPECT_EQ(BendingSpecs(part, 1), 2) << "the count adds to what it is given";

  // Starting from 1 makes it visible that the failing call resets the flag. One bend is not
  // enough, because the query asks for two.
  unsigned char found = 1;
  EXPECT_LT(QRVBendoraTools::FindTwoUnfoldableFeatures(part.Part(), found), 0);
  EXPECT_EQ(found, 0);
  part.AddSheet("Bend.2", "QRVVrn_Bend");
  part.AddSheet("Bend.3", "QRVVrn_Bend");
  // Three bends are in the body by now, so a plain count would give 3.
  EXPECT_EQ(BendingSpecs(part), 2) << "never past two";
  EXPECT_EQ(QRVBendoraTools::FindTwoUnfoldableFeatures(part.Part(), found), S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_LT(QRVBendoraTools::FindTwoUnfoldableFeatures(first, found), 0) << "not a part";
}

TEST(FeatureTree, TheBendingShapesOfAGenerativeFeatureAreCountedToo) {
  QRVTestPart part;
  part.AddSheet("Wall");
  const QRVIZLP_NewGenerative_var generative = QRVIZLP_Factory_var(part.Container())->CreateNewGenerative(0);
  ASSERT_TRUE(generative);
  // The generative feature has to be in the body's procedural view, since the count starts from
  // the main body.
  ASSERT_EQ(QRVIPrtProceduralView_var(QRVISpecObject_var(generative).Get())->InsertAfter(nullptr), S_OK);
  const QRVISpecObject_var first = part.AddSheet("Bend.1", "QRVVrn_Bend", false);
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(first), nullptr), S_OK);
  // The count of 1 shows that the bend is reached through the generative feature and is not
  // counted twice.
  EXPECT_EQ(BendingSpecs(part), 1);
  unsigned char found = 1;
  EXPECT_LT(QRVBendoraTools::FindTwoUnfoldableFeatures(part.Part(), found), 0);

  const QRVISpecObject_var second = part.AddSheet("Bend.2", "QRVVrn_Bend", false);
  // Each new bend is inserted after the previous one, which is why the earlier feature is passed
  // along.
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(second), first), S_OK);
  const QRVISpecObject_var third = part.AddSheet("Bend.3", "QRVVrn_Bend", false);
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(third), second), S_OK);
  EXPECT_EQ(BendingSpecs(part), 2) << "never past two";
  // Starting from 1 with three bends would make 4, but the limit of two covers what was passed in
  // as well.
  EXPECT_EQ(BendingSpecs(part, 1), 2);
}

TEST(FeatureTree, TheLastActiveSheetFeatureSkipsDeactivatedOnesAndTheToolIsTheBody) {
  QRVTestPart part;
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  const QRVISpecObject_var flange = part.AddSheet("Flange");
  const QRVISpecObject_var last = part.AddSheet("Last");
  QRVISpecObject_var found;
  ASSERT_EQ(QRVBendoraTools::GetZLPLastActiveShapeFeature(part.MainBody(), found), S_OK);
  EXPECT_TRUE(found == last);
  // Features are deactivated from the end backwards, so the answer moves from the last sheet to
  // the flange before it.
  QRVIMechanicalProperties_var(last.Get())->InActivate();
  ASSERT_EQ(QRVBendoraTools::GetZLPLastActiveShapeFeature(part.MainBody(), found), S_OK);
  EXPECT_TRUE(found == flange);
  QRVIMechanicalProperties_var(flange.Get())->InActivate();
  QRVIMechanicalProperties_var(wall.Get())->InActivate();
  // With all three sheets inactive there is no answer. The variable still holds the flange from
  // the call before, so the next check shows that a failure empties it.
  EXPECT_LT(QRVBendoraTools::GetZLPLastActiveShapeFeature(part.MainBody(), found), 0);
  EXPECT_FALSE(found);
  EXPECT_LT(QRVBendoraTools::GetZLPLastActiveShapeFeature(wall, found), 0) << "not a body";

  QRVISpecObject_var tool;
  // The flange is inactive by now and still leads to its body, so this lookup does not depend on
  // activation.
  EXPECT_EQ(QRVBendoraTools::GetFeatureTool(flange, tool), S_OK);
  EXPECT_TRUE(tool == part.MainBody());
  EXPECT_LT(QRVBendoraTools::GetFeatureTool(QRVISpecObject_var(), tool), 0);
  EXPECT_FALSE(tool);
}

TEST(FeatureTree, TheAerospaceWebIsFoundAnywhereInThePart) {
  QRVTestPart part;
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  QRVISpecObject_var found;
  EXPECT_FALSE(QRVBendoraTools::IsPartContainsWUQFeatures(wall));
  // Without a web in the part the search fails; the same call succeeds once one is added.
  EXPECT_LT(QRVBendoraTools::FindWuqWeb(wall, found), 0);
  const QRVISpecObject_var theWeb = part.AddSheet("Web", "QRVWuq_Web");
  EXPECT_TRUE(QRVBendoraTools::IsPartContainsWUQFeatures(wall));
  // The search starts from the wall, although the web is a separate feature added after it: the
  // argument only tells which part to look in.
  EXPECT_EQ(QRVBendoraTools::FindWuqWeb(wall, found), S_OK);
  EXPECT_TRUE(found == theWeb);
  EXPECT_FALSE(QRVBendoraTools::IsCartonPart(wall));
}

TEST(FeatureTree, ValuesInTheCurrentUnitKeepLengthsInTheStoredScale) {
  const QRVCkeMagnitude& length = QRVParmDictionary::LengthType();
  const QRVCkeMagnitude& angle = QRVParmDictionary::AngleType();
  QRVUnicodeString symbol;
  EXPECT_EQ(QRVBendoraTools::GetSymbolOfCurrentLengthUnit(&length, symbol), S_OK);
  EXPECT_EQ(symbol, "mm");
  EXPECT_LT(QRVBendoraTools::GetSymbolOfCurrentLengthUnit(nullptr, symbol), 0);

  double result = 7;
  // The stored length is in metres: 0.004 becomes 4 in the current unit, millimetres, and dividing
  // by 1000 gives 0.004 again. Angles have no such step, so pi comes out as 180 degrees.
  EXPECT_EQ(QRVBendoraTools::ValueInCurrentUnit(0.004, &length, result), S_OK);
  EXPECT_DOUBLE_EQ(result, 0.004) << "millimetres, then back by a thousand";
  EXPECT_EQ(QRVBendoraTools::ValueInCurrentUnit(std::numbers::pi, &angle, result), S_OK);
  EXPECT_DOUBLE_EQ(result, 180.0);
  EXPECT_LT(QRVBendoraTools::ValueInCurrentUnit(1.0, nullptr, result), 0);
  // The result held 180 from the angle, so 0 shows that a failing call writes its output.
  EXPECT_EQ(result, 0);

  QRVTestPart part;
  QRVICkeParmFactory_var factory(part.Container());
  // This form takes the magnitude from the parameter itself: pi / 2 radians come out as 90
  // degrees. A plain real has none to offer and is refused below.
  EXPECT_EQ(QRVBendoraTools::ValueInCurrentUnit(factory->CreateAngle("Angle", std::numbers::pi / 2), result),
            S_OK);
  EXPECT_DOUBLE_EQ(result, 90.0);
  EXPECT_LT(QRVBendoraTools::ValueInCurrentUnit(factory->CreateReal("Ratio", 0.5), result), 0)
      << "no magnitude";
  EXPECT_LT(QRVBendoraTools::ValueInCurrentUnit(QRVICkeParm_var(), result), 0);
}
