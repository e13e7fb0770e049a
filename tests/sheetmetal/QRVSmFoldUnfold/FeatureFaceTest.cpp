// The values a fold/unfold feature reads of each face it is given, on the bracket, in the feature's folded
// input (the flange's folded result).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FoldUnfoldFixture.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVTestPart.h"

namespace {

constexpr double Pi = std::numbers::pi;

TEST_F(FoldUnfoldBracket, EachBendFaceGivesItsQuarterTurnAndItsSideFromItsOwnGeometry) {
  const QRVISpecObject_var feature = NewFoldUnfold();
  ASSERT_TRUE(feature);
  for (const auto& [face, side] : {std::pair{inner, -1}, std::pair{outer, 1}}) {
    SCOPED_TRACE(side);
    const QRVSmFoldUnfoldFeatureFace values(feature, Select(face));
    double angle = -1;
    int measuredSide = 0, geometry = -1;
    unsigned char bendFace = 0;
    QRVListPtrQRVCell supports1, supports2;
    supports1.Append(wallTop);
    EXPECT_EQ(values.GetFaceValues(angle, measuredSide, bendFace, supports1, supports2, geometry), S_OK);
    EXPECT_NEAR(angle, Pi / 2, 1e-9);
    EXPECT_EQ(measuredSide, side);
    EXPECT_EQ(bendFace, 1);
    EXPECT_TRUE(supports1.IsEmpty() && supports2.IsEmpty()) << "a bend face reports no supports";
    EXPECT_EQ(geometry, 0);
    EXPECT_TRUE(values.IsValidFaceToUnfold());
    EXPECT_TRUE(values.IsUnfoldAngle());
    EXPECT_FALSE(values.IsValidFaceToFold());
    EXPECT_TRUE(values.IsValid());
  }
}

// A wall face that no unfold made is no face to fold: the read-values service finds no bend behind it.
TEST_F(FoldUnfoldBracket, AWallFaceIsNeitherToUnfoldNorToFoldAndHasNoAngle) {
  const QRVISpecObject_var feature = NewFoldUnfold();
  const QRVSmFoldUnfoldFeatureFace values(feature, Select(wallTop));
  double angle = -1;
  int side = 5, geometry = -1;
  unsigned char bendFace = 1;
  QRVListPtrQRVCell supports1, supports2;
  EXPECT_LT(values.GetFaceValues(angle, side, bendFace, supports1, supports2, geometry), 0);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(bendFace, 0);
  EXPECT_EQ(geometry, 0);
  EXPECT_FALSE(values.IsValidFaceToUnfold());
  EXPECT_FALSE(values.IsValidFaceToFold());
  EXPECT_FALSE(values.IsValid());
  QRVISpecObject_var parameter;
  EXPECT_LT(values.CreateNewAngle(parameter), 0);
  EXPECT_FALSE(parameter);
}

// A face feature that finds no face, as the empty one of a cell that gives no selection, counts as a bend
// whose angle cannot be measured: no angle parameter can be made for it.
TEST_F(FoldUnfoldBracket, AFaceFeatureWithoutFaceCountsAsABendWithoutAngle) {
  const QRVISpecObject_var feature = NewFoldUnfold();
  const QRVSmFoldUnfoldFeatureFace values(feature, QRVISpecObject_var());
  double angle = -1;
  int side = 5, geometry = -1;
  unsigned char bendFace = 0;
  QRVListPtrQRVCell supports1, supports2;
  supports1.Append(wallTop);
  EXPECT_LT(values.GetFaceValues(angle, side, bendFace, supports1, supports2, geometry), 0);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(bendFace, 1);
  EXPECT_TRUE(supports1.IsEmpty());
  EXPECT_TRUE(values.IsValidFaceToUnfold());
  EXPECT_FALSE(values.IsValidFaceToFold());
  EXPECT_TRUE(values.IsValid());
  QRVISpecObject_var parameter;
  EXPECT_LT(values.CreateNewAngle(parameter), 0);
  EXPECT_FALSE(parameter);
}

TEST_F(FoldUnfoldBracket, TheFoldedInputIsThePreviousFeaturesResultOnceTheFeatureIsInserted) {
  QRVISpecObject_var result;
  EXPECT_EQ(QRVSmFoldUnfoldFeatureFace(NewFoldUnfold(), Select(inner)).GetFeatureResult(result), S_OK);
  EXPECT_TRUE(result == FlangeResult());
  EXPECT_EQ(QRVSmFoldUnfoldFeatureFace(NewFoldUnfold(false), Select(inner)).GetFeatureResult(result), E_FAIL);
  EXPECT_FALSE(result);
  // Without an input the face is looked up where it was selected, and is found there.
  const QRVSmFoldUnfoldFeatureFace loose(NewFoldUnfold(false), Select(inner));
  double angle = 0;
  int side = 0, geometry = 0;
  unsigned char bendFace = 0;
  QRVListPtrQRVCell supports1, supports2;
  EXPECT_EQ(loose.GetFaceValues(angle, side, bendFace, supports1, supports2, geometry), S_OK);
  EXPECT_NEAR(angle, Pi / 2, 1e-9);
}

// The per-face angle is valued in radians and stores degrees; its manipulator spans -360 to 360 by 1.
TEST_F(FoldUnfoldBracket, TheMeasuredAngleParameterStoresDegreesUnderTheFeature) {
  const QRVISpecObject_var feature = NewFoldUnfold();
  QRVISpecObject_var made;
  ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, Select(outer)).CreateNewAngle(made), S_OK);
  const QRVICkeParm_var parameter(made.Get());
  ASSERT_TRUE(parameter);
  EXPECT_EQ(parameter->GetName(), QRVUnicodeString("FoldUnfold_Angle"));
  EXPECT_EQ(parameter->GetKind(), QRVCkeParmKind::Angle);
  EXPECT_NEAR(parameter->Value(), Pi / 2, 1e-12);
  EXPECT_NEAR(QRVIParmAsStored_var(made.Get())->ValueStored(), 90.0, 1e-12);
  double low = 0, high = 0;
  int lowKind = 0, highKind = 0;
  const QRVIParmManipulator_var manipulator = parameter->GetManipulator();
  ASSERT_TRUE(manipulator);
  manipulator->GetRange(low, lowKind, high, highKind);
  EXPECT_EQ(low, -360.0);
  EXPECT_EQ(high, 360.0);
  EXPECT_EQ(lowKind, 2);
  EXPECT_EQ(highKind, 2);
  EXPECT_EQ(manipulator->GetStep(), 1.0);
  EXPECT_TRUE(made->GetFather() == feature) << "the parameter is the feature's child";

  QRVISpecObject_var valued;
  ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, Select(outer)).CreateNewAngle(Pi / 6, valued), S_OK);
  EXPECT_NEAR(QRVIParmAsStored_var(valued.Get())->ValueStored(), 30.0, 1e-12);
  QRVISpecObject_var none;
  EXPECT_EQ(QRVSmFoldUnfoldFeatureFace(QRVISpecObject_var(), Select(outer)).CreateNewAngle(1.0, none),
            E_FAIL);
  EXPECT_FALSE(none);
}

// The linked form takes the source's value and follows it through its formula.
TEST_F(FoldUnfoldBracket, ALinkedAngleParameterKeepsTheSourcesStoredValueAndFollowsIt) {
  const QRVISpecObject_var feature = NewFoldUnfold();
  const QRVSmFoldUnfoldFeatureFace values(feature, Select(inner));
  QRVISpecObject_var source, linked;
  ASSERT_EQ(values.CreateNewAngle(Pi / 4, source), S_OK);
  ASSERT_EQ(values.CreateNewAngle(source, linked), S_OK);
  const QRVICkeParm_var parameter(linked.Get());
  ASSERT_TRUE(parameter);
  EXPECT_NEAR(QRVIParmAsStored_var(linked.Get())->ValueStored(), 45.0, 1e-12);
  const QRVICkeRelation_var formula = parameter->GetDrivingRelation();
  ASSERT_TRUE(formula) << "a formula drives the linked parameter";
  QRVIParmAsStored_var(source.Get())->ValuateStored(20.0);
  EXPECT_NEAR(QRVIParmAsStored_var(linked.Get())->ValueStored(), 20.0, 1e-9);
  QRVISpecObject_var refused;
  EXPECT_EQ(values.CreateNewAngle(feature, refused), E_FAIL) << "the source must be a parameter";
  EXPECT_FALSE(refused);
}

// A slot across the bend, drawn on the flat pattern, parts each bend face in two. The selection made before
// it designates both pieces in the later input; each piece stands alone between its wall and its leg, so
// the angle is a piece's own and not their sum.
TEST_F(FoldUnfoldBracket, TheTwoPiecesOfABendPartedByASlotGiveTheBendsAngleOnce) {
  const QRVISpecObject_var selection = Select(inner);
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{95, 20}, {115, 20}, {115, 30}, {95, 30}});
  sketch->CloseEdition();
  QRVISpecObject_var made;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);

  const QRVISpecObject_var feature = NewFoldUnfold();
  const QRVSmFoldUnfoldFeatureFace values(feature, selection);
  QRVISpecObject_var input;
  ASSERT_EQ(values.GetFeatureResult(input), S_OK);
  QRVListPtrQRVCell pieces;
  ASSERT_EQ(values.GetFaces(input, pieces), S_OK);
  ASSERT_EQ(pieces.Size(), 2);
  double angle = 0;
  int side = 0, geometry = -1;
  unsigned char bendFace = 0;
  QRVListPtrQRVCell supports1, supports2;
  EXPECT_EQ(values.GetFaceValues(angle, side, bendFace, supports1, supports2, geometry), S_OK);
  EXPECT_NEAR(angle, Pi / 2, 1e-9);
  EXPECT_EQ(side, -1);
  EXPECT_EQ(bendFace, 1);
  double folded = 0;
  EXPECT_EQ(values.GetFoldFacesValues(pieces, folded, side), S_OK);
  EXPECT_NEAR(folded, Pi / 2, 1e-9);
  EXPECT_EQ(values.GetFoldFacesValues(QRVListPtrQRVCell(), folded, side), E_FAIL);
  EXPECT_EQ(folded, 0.0);
}

}  // namespace
