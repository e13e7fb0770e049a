// The nesting feature on real parts: its attribute rules, the sheet's axis system, grain and ratio read
// from the part's flat pattern, and the standard sheets of a derived nesting.
#include <gtest/gtest.h>

#include <string>

#include "ErrorKeys.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVEZLPNesting.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVTestRaisedWall.h"
#include "QRVVrnWall.h"
#include "StockParts.h"

namespace {

constexpr double Tolerance = 1e-6;

// A nesting that answers the part's geometry: the fixed face and grain it is given, and two standard
// sheets, the first of which the tests may change.
inline constexpr const char* TestNestingType = "QRVTestNesting";

const QRVStartUpDeclaration testNesting({.type = TestNestingType,
                                         .parent = "QRVZLPNesting",
                                         .foldedExtension = "QRVTestSheet_ExtFD",
                                         .flatExtension = "QRVTestSheet_ExtFP"});

struct Hooks {
  QRVFace* fixedFace = nullptr;
  QRVMathDirection grain{1, 0, 0};
  double standardY = 2000;
};
Hooks& TestHooks() {
  static Hooks hooks;
  return hooks;
}

class QRVTestNestingExt : public QRVEZLPNesting {
  QRV_CLASS(QRVTestNestingExt, QRVEZLPNesting)
 public:
  using QRVEZLPNesting::AddSubscriptionOnCreatePattern;
  using QRVEZLPNesting::AddSubscriptionOnDimensionType;
  using QRVEZLPNesting::RemoveSubscriptionOnDimensionType;
  HRESULT GetPartBodyFixedFace(const QRVUnicodeString&, QRVFace_var& face) override {
    face = TestHooks().fixedFace;
    return face ? S_OK : E_FAIL;
  }
  HRESULT GetPartBodyGrainDirection(const QRVUnicodeString&, QRVMathDirection& direction) override {
    direction = TestHooks().grain;
    return S_OK;
  }

 protected:
  HRESULT GetDimensionsFromStandard(QRVListPtrQRVZLPNestingSheetDimensionsData& sheets) override {
    sheets.RemoveAll();
    sheets.Append(new QRVZLPNestingSheetDimensionsData("A", "mm", 1000, TestHooks().standardY));
    sheets.Append(new QRVZLPNestingSheetDimensionsData("B", "in", 40, 80));
    return S_OK;
  }
};
QRV_BOA(QRVIZLPNesting, QRVTestNestingExt, "QRVTestNesting");

void ExpectPoint(const QRVMathXYZ& actual, double x, double y, double z, const char* what) {
  EXPECT_NEAR(actual.GetX(), x, Tolerance) << what;
  EXPECT_NEAR(actual.GetY(), y, Tolerance) << what;
  EXPECT_NEAR(actual.GetZ(), z, Tolerance) << what;
}

class NestingFeature : public SuitePartTest<RoundedPlate> {
 protected:
  static SheetPart& Wall() { return SuitePart(); }
  void TearDown() override { TestHooks() = Hooks(); }

  static QRVIZLPNesting_var AddNesting(SheetPart& part, const char* type = TestNestingType) {
    static int count = 0;
    const std::string name = "Nesting" + std::to_string(++count);
    const QRVISpecObject_var feature = part.Host().AddSheet(name.c_str(), type);
    return QRVIZLPNesting_var(feature.Get());
  }
};

TEST_F(NestingFeature, FreshNestingReadsTheDefaultsAndItsRulesTieTheAttributes) {
  const QRVIZLPNesting_var nesting = AddNesting(Wall(), "QRVZLPNesting");
  ASSERT_TRUE(nesting);
  QRVIZLPNesting::QRVZLPNestingCriterion criterion = QRVIZLPNesting::Criterion3;
  QRVIZLPNesting::QRVZLPNestingDimensionType dimensionType = QRVIZLPNesting::StandardDimensions;
  QRVIZLPNesting::QRVZLPNestingOrientationCstType orientation = QRVIZLPNesting::GrainDirectionCst;
  unsigned char upsideDown = 1, pattern = 1;
  int inPattern = -1, resulting = -1;
  EXPECT_EQ(nesting->GetCriterion(criterion), S_OK);
  EXPECT_EQ(nesting->GetDimensionType(dimensionType), S_OK);
  EXPECT_EQ(nesting->GetOrientationCstType(orientation), S_OK);
  EXPECT_EQ(nesting->GetUpsideDown(upsideDown), S_OK);
  EXPECT_EQ(nesting->GetCreatePattern(pattern), S_OK);
  nesting->GetNumberOfPartsInsidePattern(inPattern);
  nesting->GetNumberOfResultingParts(resulting);
  EXPECT_EQ(criterion, QRVIZLPNesting::AutomaticCriterion);
  EXPECT_EQ(dimensionType, QRVIZLPNesting::UserDimensions);
  EXPECT_EQ(orientation, QRVIZLPNesting::NoOrientationCst);
  EXPECT_EQ(upsideDown, 0);
  EXPECT_EQ(pattern, 0);
  EXPECT_EQ(inPattern, 0);
  EXPECT_EQ(resulting, 0);
  QRVUnicodeString name;
  EXPECT_EQ(KeyOf(nesting->GetDimensionsStandardName(name)), "QRVZLPNestingError_ERR_0015");

  // The criterion: out of range is ignored, 0 removes the value.
  EXPECT_EQ(nesting->SetCriterion(QRVIZLPNesting::Criterion3), S_OK);
  EXPECT_EQ(nesting->SetCriterion(static_cast<QRVIZLPNesting::QRVZLPNestingCriterion>(5)), S_OK);
  nesting->GetCriterion(criterion);
  EXPECT_EQ(criterion, QRVIZLPNesting::Criterion3);
  EXPECT_EQ(nesting->SetCriterion(QRVIZLPNesting::AutomaticCriterion), S_OK);
  const QRVISpecAttrAccess_var access(nesting.Get());
  EXPECT_EQ(access->GetAttrState(access->GetAttrKey("ZLPNestingCriterion")), QRVAttrUnset);

  // The pattern flag drives the number of parts of a pattern and its lock.
  QRVICkeParm_var inPatternParm;
  EXPECT_EQ(nesting->SetCreatePattern(0), S_OK);
  nesting->GetNumberOfPartsInsidePattern(inPattern);
  nesting->GetNumberOfPartsInsidePatternParm(inPatternParm);
  EXPECT_EQ(inPattern, 1);
  ASSERT_TRUE(inPatternParm);
  EXPECT_EQ(inPatternParm->GetUserAccess(), 1);
  EXPECT_EQ(nesting->SetCreatePattern(1), S_OK);
  nesting->GetNumberOfPartsInsidePattern(inPattern);
  EXPECT_EQ(inPattern, 2);
  EXPECT_EQ(inPatternParm->GetUserAccess(), 3);
  nesting->GetCreatePattern(pattern);
  EXPECT_EQ(pattern, 1);

  // Lengths go in and out as stored values (millimetres), the ratio and count through the light
  // preview's parameters.
  EXPECT_EQ(nesting->SetDimensions(1000, 500), S_OK);
  EXPECT_EQ(nesting->SetMinDistanceBetweenParts(5), S_OK);
  EXPECT_EQ(nesting->SetMinDistanceFromBoundaries(10, 12), S_OK);
  EXPECT_EQ(nesting->SetNumberOfResultingParts(6), S_OK);
  EXPECT_EQ(nesting->SetNestingRatio(0.589463), S_OK);
  double x = 0, y = 0, gap = 0, ratio = 0;
  nesting->GetDimensions(x, y);
  nesting->GetMinDistanceBetweenParts(gap);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 500);
  EXPECT_DOUBLE_EQ(gap, 5);
  nesting->GetMinDistanceFromBoundaries(x, y);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 12);
  nesting->GetNumberOfResultingParts(resulting);
  nesting->GetNestingRatio(ratio);
  EXPECT_EQ(resulting, 6);
  EXPECT_DOUBLE_EQ(ratio, 0.589463);
  QRVICkeParm_var countParm, ratioParm;
  const QRVIZLPNestingForLightPreview_var preview(nesting.Get());
  ASSERT_TRUE(preview);
  preview->GetNumberOfResultingPartsParm(countParm);
  preview->GetNestingRatioParm(ratioParm);
  ASSERT_TRUE(countParm && ratioParm);
  EXPECT_EQ(countParm->ValueInteger(), 6);
  EXPECT_DOUBLE_EQ(ratioParm->Value(), 0.589463);
}

TEST_F(NestingFeature, LinksRefuseWhatTheyCannotHoldAndTheSheetIsNamed) {
  const QRVIZLPNesting_var nesting = AddNesting(Wall());
  const QRVIJWDFactory_var factory(Wall().Host().Container());
  const QRVISpecObject_var point = factory->CreatePoint({0, 0, 0});
  const QRVISpecObject_var axis = factory->CreateAxisSystem(QRVMathAxis());
  const QRVISpecObject_var direction = factory->CreateDirection();

  EXPECT_EQ(nesting->SetAxisSystem(axis), S_OK);
  EXPECT_EQ(KeyOf(nesting->SetAxisSystem(point)), "QRVZLPNestingError_ERR_0006");
  QRVISpecObject_var linked;
  nesting->GetAxisSystem(linked);
  EXPECT_TRUE(linked == axis) << "a refused axis system keeps the previous one";
  EXPECT_EQ(nesting->SetAxisSystem(nullptr), S_OK);
  nesting->GetAxisSystem(linked);
  EXPECT_FALSE(linked);

  EXPECT_EQ(KeyOf(nesting->SetSheetGrainDirection(point)), "QRVZLPNestingError_ERR_0012");
  nesting->GetSheetGrainDirection(linked);
  EXPECT_FALSE(linked);

  // The orientation constraint makes a grain direction of its own, and drops the link without it.
  EXPECT_EQ(nesting->SetOrientationCstType(QRVIZLPNesting::GrainDirectionCst), S_OK);
  nesting->GetSheetGrainDirection(linked);
  EXPECT_TRUE(QRVIJWDDirection_var(linked.Get()));
  EXPECT_EQ(nesting->SetOrientationCstType(QRVIZLPNesting::NoOrientationCst), S_OK);
  nesting->GetSheetGrainDirection(linked);
  EXPECT_FALSE(linked);
  EXPECT_EQ(nesting->SetSheetGrainDirection(direction), S_OK);
  nesting->GetSheetGrainDirection(linked);
  EXPECT_TRUE(linked == direction);

  const QRVISpecObject_var sheet = Wall().Host().AddSheet("Sheet", "QRVZLPNestingSheet", false);
  const std::string before = QRVIAlias_var(sheet.Get())->GetAlias().Std();
  EXPECT_EQ(nesting->SetNestingSheet(sheet), S_OK);
  QRVISpecObject_var held;
  nesting->GetNestingSheet(held);
  EXPECT_TRUE(held == sheet);
  EXPECT_NE(QRVIAlias_var(sheet.Get())->GetAlias().Std(), before) << "the sheet takes a new automatic name";
}

// The part's flat pattern is the nesting's input: one copy, whatever the nesting's own result holds.
TEST_F(NestingFeature, RatioReadsThePartsFlatPattern) {
  SheetPart wall = RoundedPlate();
  const QRVIZLPNesting_var nesting = AddNesting(wall);
  nesting->SetDimensions(1000, 500);
  nesting->SetNumberOfResultingParts(72);
  double ratio = -1;
  EXPECT_EQ(nesting->ComputeNestingRatio(nullptr, ratio), S_OK);
  EXPECT_NEAR(ratio, 0.72, 1e-9) << "72 x 10000 / (2 x 1000 x 500)";

  struct Case {
    double x, y;
    int count;
    double ratio;
  };
  for (const Case& c : {Case{1000, 500, 0, 0}, Case{1000, 0.0005, 72, 0}, Case{1000, 500, 1, 0.01}}) {
    nesting->SetDimensions(c.x, c.y);
    nesting->SetNumberOfResultingParts(c.count);
    EXPECT_EQ(nesting->ComputeNestingRatio(nullptr, ratio), S_OK);
    EXPECT_NEAR(ratio, c.ratio, 1e-9) << c.x << " x " << c.y << ", " << c.count;
  }
}

// The nesting's own flat result is no measure of the part: here it is an empty body, yet the ratio and
// the sheet's axis still come from the part's flat pattern, the nesting's input in that view.
TEST_F(NestingFeature, RatioAndAxisIgnoreTheNestingsOwnResult) {
  SheetPart wall = RoundedPlate();
  TestHooks().fixedFace = wall.FaceAt("MfUnfoldedView", {50, 25, 0});
  ASSERT_TRUE(TestHooks().fixedFace);
  const QRVISpecObject_var feature = wall.Host().AddSheet("OwnResultNesting", TestNestingType);
  wall.Host().StoreBodies("OwnResultNesting");
  ASSERT_EQ(wall.Update(), "");
  QRVBody* own = wall.Host().Stored("OwnResultNesting", "MfUnfoldedView", "result");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetDomainCount(), 0) << "the nesting's own result holds nothing";
  const QRVIZLPNesting_var nesting(feature.Get());
  nesting->SetDimensions(1000, 500);
  nesting->SetNumberOfResultingParts(72);
  double ratio = -1;
  EXPECT_EQ(nesting->ComputeNestingRatio(nullptr, ratio), S_OK);
  EXPECT_NEAR(ratio, 0.72, 1e-9) << "72 x 10000 / (2 x 1000 x 500)";
  QRVMathAxis axis;
  ASSERT_EQ(nesting->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetThirdDirection(), 0, 0, 1, "the fixed face's normal, found in the flat pattern");
}

TEST_F(NestingFeature, RatioOfALargerFlatPattern) {
  SheetPart part = Plate({100, 500, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLPNesting_var nesting = AddNesting(part);
  nesting->SetDimensions(1000, 500);
  nesting->SetNumberOfResultingParts(4);
  double ratio = -1;
  EXPECT_EQ(nesting->ComputeNestingRatio(nullptr, ratio), S_OK);
  EXPECT_NEAR(ratio, 0.4, 1e-9) << "(100000 / 2) x 4 / (1000 x 500)";
}

TEST_F(NestingFeature, DefaultSheetAxisLiesOnTheFixedFace) {
  SheetPart part = Plate({100, 50, 5});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  QRVFace* top = part.FaceAt("MfUnfoldedView", {50, 25, 5});
  QRVFace* bottom = part.FaceAt("MfUnfoldedView", {50, 25, 0});
  ASSERT_TRUE(top && bottom);
  const QRVIZLPNesting_var nesting = AddNesting(part);

  // The top face lies on z = 5; the face's own normal there is (0, 0, -1) with the in-plane direction
  // (1, 0, 0), and the face is positively oriented in its shell, so the normal is kept: X is D x N.
  TestHooks().fixedFace = top;
  QRVMathAxis axis;
  ASSERT_EQ(nesting->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetOrigin(), 0, 0, 5, "origin: the model's origin projected on the top face");
  ExpectPoint(axis.GetFirstDirection(), 0, 1, 0, "X of the top face");
  ExpectPoint(axis.GetSecondDirection(), 1, 0, 0, "Y of the top face: its in-plane direction");
  ExpectPoint(axis.GetThirdDirection(), 0, 0, -1, "normal of the top face");

  // The bottom face, on z = 0, has the own normal (0, 0, 1).
  TestHooks().fixedFace = bottom;
  ASSERT_EQ(nesting->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetOrigin(), 0, 0, 0, "origin on the bottom face");
  ExpectPoint(axis.GetFirstDirection(), 0, -1, 0, "X of the bottom face");
  ExpectPoint(axis.GetThirdDirection(), 0, 0, 1, "normal of the bottom face");

  // With the grain constraint the sheet's X is the part's grain and Y the normal times the grain.
  TestHooks().fixedFace = top;
  TestHooks().grain = QRVMathDirection(0, 1, 0);
  nesting->SetOrientationCstType(QRVIZLPNesting::GrainDirectionCst);
  ASSERT_EQ(nesting->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetFirstDirection(), 0, 1, 0, "X along the grain");
  ExpectPoint(axis.GetSecondDirection(), 1, 0, 0, "Y the normal times the grain");
  ExpectPoint(axis.GetThirdDirection(), 0, 0, -1, "normal");
  // The sheet's grain direction made by the constraint is empty, so not valid: the grain stays X.
  QRVMathDirection sheetGrain;
  EXPECT_EQ(nesting->GetSheetGrainDirection(nullptr, sheetGrain), S_OK);
  ExpectPoint(sheetGrain, 0, 1, 0, "an empty grain direction leaves the sheet's X");
  QRVISpecObject_var made;
  nesting->GetSheetGrainDirection(made);
  ASSERT_TRUE(QRVIJWDDirection_var(made.Get()));
  QRVIJWDDirection_var(made.Get())->SetVector({3, 0, 0});
  EXPECT_EQ(nesting->GetSheetGrainDirection(nullptr, sheetGrain), S_OK);
  ExpectPoint(sheetGrain, 1, 0, 0, "a valid grain direction, unit");

  // A linked axis system wins over the default; the grain is its first direction without constraint.
  nesting->SetOrientationCstType(QRVIZLPNesting::NoOrientationCst);
  const QRVISpecObject_var linked =
      QRVIJWDFactory_var(part.Host().Container())
          ->CreateAxisSystem(QRVMathAxis({1, 2, 3}, {0, 0, 2}, {1, 0, 0}, {0, 1, 0}));
  nesting->SetAxisSystem(linked);
  QRVMathDirection grain;
  EXPECT_EQ(nesting->GetSheetGrainDirection(nullptr, grain), S_OK);
  ExpectPoint(grain, 0, 0, 1, "the linked system's first direction, unit");
}

// A wall drawn on a sketch at z = 5 whose first direction is Y: the face on the sketch's plane has the
// own normal (0, 0, 1) and the in-plane direction (0, 1, 0), positively oriented in its shell.
TEST_F(NestingFeature, DefaultSheetAxisFollowsTheFixedFacesOwnPlane) {
  SheetPart part(2);
  part.WithRadius(4);
  ASSERT_TRUE(AddRaisedWall(part, QRVWallAlongNormal));
  ASSERT_EQ(part.Update(), "");
  QRVFace* face = part.FaceAt("MfUnfoldedView", {-50, 25, 5});
  ASSERT_TRUE(face);
  const QRVIZLPNesting_var nesting = AddNesting(part);
  TestHooks().fixedFace = face;
  QRVMathAxis axis;
  ASSERT_EQ(nesting->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetOrigin(), 0, 0, 5, "origin: the model's origin projected on z = 5");
  ExpectPoint(axis.GetFirstDirection(), 1, 0, 0, "X: the in-plane direction times the normal");
  ExpectPoint(axis.GetSecondDirection(), 0, 1, 0, "Y: the face plane's own direction");
  ExpectPoint(axis.GetThirdDirection(), 0, 0, 1, "the face's normal");
  // Without a linked axis system the sheet's axis is this default one.
  QRVMathAxis sheet;
  EXPECT_EQ(nesting->GetSheetAxisSystem(nullptr, sheet), S_OK);
  ExpectPoint(sheet.GetOrigin(), 0, 0, 5, "the sheet's origin");
  ExpectPoint(sheet.GetFirstDirection(), 1, 0, 0, "the sheet's X");
}

TEST_F(NestingFeature, TheLibrarysOwnNestingHasNoPartGeometry) {
  const QRVIZLPNesting_var nesting = AddNesting(Wall(), "QRVZLPNesting");
  QRVMathAxis axis({1, 1, 1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(KeyOf(nesting->GetSheetAxisSystem(nullptr, axis)), "QRVZLPNestingError_ERR_0004");
  ExpectPoint(axis.GetOrigin(), 0, 0, 0, "the default axis");
  QRVMathDirection grain(0, 1, 0);
  EXPECT_EQ(KeyOf(nesting->GetSheetGrainDirection(nullptr, grain)), "QRVZLPNestingError_ERR_0004");
  ExpectPoint(grain, 1, 0, 0, "the default grain");
  QRVFace_var face;
  EXPECT_EQ(KeyOf(nesting->GetPartBodyFixedFace("MfDefault3DView", face)), "QRVZLPNestingError_ERR_0004");
  EXPECT_EQ(KeyOf(nesting->GetPartBodyGrainDirection("MfUnfoldedView", grain)),
            "QRVZLPNestingError_ERR_0003");
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  EXPECT_EQ(nesting->ReadDimensionsFromStandard(names, units, xs, ys), S_OK);
  EXPECT_EQ(names.Size(), 0);
  EXPECT_EQ(KeyOf(nesting->SetDimensionType(QRVIZLPNesting::StandardDimensions)),
            "QRVZLPNestingError_ERR_0014");
}

TEST_F(NestingFeature, StandardSheetsConvertLockAndKeepTheFeaturesOwn) {
  const QRVIZLPNesting_var nesting = AddNesting(Wall());
  QRVICkeParm_var xParm, yParm;
  nesting->GetDimensionsParm(xParm, yParm);
  ASSERT_TRUE(xParm && yParm);

  // Type 2 takes the first sheet of the list.
  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::StandardDimensions), S_OK);
  double x = 0, y = 0;
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 2000);

  // B is in inches.
  ASSERT_EQ(nesting->SetDimensionsStandardName("B"), S_OK);
  nesting->GetDimensions(x, y);
  EXPECT_NEAR(x, 1016, 1e-9);
  EXPECT_NEAR(y, 2032, 1e-9);
  EXPECT_EQ(xParm->GetUserAccess(), 1);
  EXPECT_EQ(yParm->GetUserAccess(), 1);
  QRVUnicodeString name;
  EXPECT_EQ(nesting->GetDimensionsStandardName(name), S_OK);
  EXPECT_EQ(name.Std(), "B");

  EXPECT_EQ(KeyOf(nesting->SetDimensionsStandardName("C")), "QRVZLPNestingError_ERR_0013");
  nesting->GetDimensionsStandardName(name);
  EXPECT_EQ(name.Std(), "B") << "an unknown name changes nothing";

  // A stored A of 1000 x 2000 while the standard now says 1000 x 2500.
  ASSERT_EQ(nesting->SetDimensionsStandardName("A"), S_OK);
  TestHooks().standardY = 2500;
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  EXPECT_EQ(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys), S_OK);
  ASSERT_EQ(names.Size(), 3);
  EXPECT_EQ(names[1].Std(), "A");
  EXPECT_EQ(names[3].Std(), "A");
  EXPECT_DOUBLE_EQ(xs[3], 1000);
  EXPECT_DOUBLE_EQ(ys[3], 2000);
  EXPECT_EQ(units[3].Std(), "mm");
  // The same name again leaves the dimensions as they were.
  EXPECT_EQ(nesting->SetDimensionsStandardName("A"), S_OK);
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(y, 2000);

  // Back to the standard's values: the feature's sheet is among them, within the resolution.
  TestHooks().standardY = 2000.0004;
  EXPECT_EQ(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys), S_OK);
  EXPECT_EQ(names.Size(), 2);

  // User dimensions free X and Y, keep their values and drop the name.
  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::UserDimensions), S_OK);
  EXPECT_EQ(xParm->GetUserAccess(), 3);
  EXPECT_EQ(yParm->GetUserAccess(), 3);
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(y, 2000);
  EXPECT_EQ(KeyOf(nesting->GetDimensionsStandardName(name)), "QRVZLPNestingError_ERR_0015");
}

TEST_F(NestingFeature, SubscribedReactionsFollowTheTypeAndPatternParameters) {
  const QRVIZLPNesting_var nesting = AddNesting(Wall());
  auto* extension = dynamic_cast<QRVTestNestingExt*>(nesting.Get());
  ASSERT_TRUE(extension);
  QRVICkeParm_var type, pattern, xParm, yParm, inPattern;
  nesting->GetDimensionTypeParm(type);
  nesting->GetCreatePatternParm(pattern);
  nesting->GetDimensionsParm(xParm, yParm);
  nesting->GetNumberOfPartsInsidePatternParm(inPattern);
  ASSERT_TRUE(type && pattern && xParm && yParm && inPattern);
  EXPECT_EQ(extension->AddSubscriptionOnDimensionType(), S_OK);
  EXPECT_EQ(extension->AddSubscriptionOnCreatePattern(), S_OK);

  // Valuing the parameters directly, as a user would, runs the reactions.
  type->Valuate(2.0);
  EXPECT_EQ(xParm->GetUserAccess(), 1);
  EXPECT_EQ(yParm->GetUserAccess(), 1);
  type->Valuate(1.0);
  EXPECT_EQ(xParm->GetUserAccess(), 3);
  pattern->Valuate(static_cast<double>(QRVCke::True));
  EXPECT_EQ(inPattern->GetUserAccess(), 3);
  pattern->Valuate(static_cast<double>(QRVCke::False));
  EXPECT_EQ(inPattern->GetUserAccess(), 1);

  // Without the subscription the type no longer locks the dimensions.
  EXPECT_EQ(extension->RemoveSubscriptionOnDimensionType(), S_OK);
  type->Valuate(2.0);
  EXPECT_EQ(xParm->GetUserAccess(), 3);
}

}  // namespace
