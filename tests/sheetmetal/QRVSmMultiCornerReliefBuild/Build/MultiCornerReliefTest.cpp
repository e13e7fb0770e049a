// The multi corner relief through the update, in both views, on real parts: a wall of 100 x 60 with
// flanges A on x = 100 and B on y = 60, and the box with a flange on each edge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CornerReliefPart.h"
#include "QRVBody.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVSmFailure.h"
#include "QRVSmMultiCornerReliefBuildImpl.h"
#include "QRVTopologyChecks.h"

using testing::HasSubstr;

namespace {

constexpr int UserProfile = 1;
constexpr int Circle = 2;
constexpr int Square = 3;

// The text of the error that a failed code carries.
std::string Why(HRESULT code) {
  const QRVError_var error = QRVSmCauseOf(code, nullptr, QRV_HERE);
  return FAILED(code) && error ? error->GetNLSMessage().Std() : std::string();
}

QRVListPtrQRVCell DiagnosisOf(const QRVISmMultiCornerRelief_var& relief) {
  QRVListPtrQRVCell cells;
  if (const QRVISmFeatureDiagnosisManager_var manager(relief.Get()); manager)
    manager->GetDiagnosisData(cells);
  return cells;
}

// The closed square of side 6 about the wall's corner, drawn either way round.
SheetPart::Drawing SquareAboutTheCorner(bool counterClockwise) {
  return [counterClockwise](QRVI2DWFFactory& draw) {
    if (counterClockwise)
      DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}});
    else
      DrawPolygon(draw, {{97, 57}, {97, 63}, {103, 63}, {103, 57}});
  };
}

}  // namespace

TEST(MultiCornerReliefBuilds, TheFeaturesOwnBuildDoesNothing) {
  QRVHandle<QRVSmMultiCornerReliefBuildImpl> build = QRVMake<QRVSmMultiCornerReliefBuildImpl>();
  EXPECT_EQ(build->Build(), S_OK);
}

// The figures of the issue follow from the dimensions.
TEST(CornerReliefFigures, FollowFromTheDimensionsAtTheStandardKFactor) {
  const CornerBends bends{0.400515};
  EXPECT_NEAR(bends.Zone(), 7.541440, 1e-6);
  EXPECT_NEAR(bends.F(), 1.041443, 1e-6);
  EXPECT_REMOVED(bends.SquareAtCrossing(12), (Removed{97.066, 99.853}));
  EXPECT_REMOVED(bends.SquareAtCorner(6), (Removed{54.000, 55.492}));
  EXPECT_REMOVED(bends.CircleAtCorner(3), (Removed{42.412, 43.583}));
  EXPECT_REMOVED(bends.CircleAtCrossing(6), (Removed{57.084, 59.343}));
}

// Defined in either view, the relief finds its one corner and cuts each profile the same in both.
class MultiCornerReliefOnTwoFlanges : public testing::TestWithParam<const char*> {};

TEST_P(MultiCornerReliefOnTwoFlanges, FindsItsCornerOnceAndCutsEachProfileInBothViews) {
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(GetParam());
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(relief->GetNbCorners(), 1);
  QRVISpecObject_var support1, support2, support3, center;
  EXPECT_EQ(relief->GetCorner(1, support1, support2, support3, center), S_OK);
  EXPECT_TRUE(support1 && support2) << "the bend faces of A and B";
  EXPECT_FALSE(support3);
  EXPECT_FALSE(center);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  EXPECT_EQ(relief->GetNbCorners(), 1) << "the corner is held already";

  const CornerBends bends = part.Bends();
  ASSERT_EQ(relief->ModifyProfileType(Square), S_OK);
  ASSERT_EQ(relief->ValuateDimension(12), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), bends.SquareAtCrossing(12));
  EXPECT_TRUE(DiagnosisOf(relief).IsEmpty());

  ASSERT_EQ(relief->SetCornerCenter(1, part.Point({100, 60, 0})), S_OK);
  ASSERT_EQ(relief->ValuateDimension(6), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), bends.SquareAtCorner(6));

  ASSERT_EQ(relief->ModifyProfileType(Circle), S_OK);
  ASSERT_EQ(relief->ValuateDimension(3), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), bends.CircleAtCorner(3));
}

INSTANTIATE_TEST_SUITE_P(DefinitionViews, MultiCornerReliefOnTwoFlanges,
                         testing::Values(QRVFlatView, QRVFoldedView), [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

// A user profile sketched either way round about the wall's corner, on a relief defined in the folded view.
class UserProfileRelief : public testing::TestWithParam<bool> {};

TEST_P(UserProfileRelief, CutsTheSketchedSquareInBothViews) {
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFoldedView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(relief->ModifyProfileType(UserProfile), S_OK);
  ASSERT_EQ(relief->SetUserProfileSketch(part.Sketch(SquareAboutTheCorner(GetParam()))), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), part.Bends().SquareAtCorner(6));
}

INSTANTIATE_TEST_SUITE_P(Windings, UserProfileRelief, testing::Bool(),
                         [](const auto& info) { return info.param ? "CounterClockwise" : "Clockwise"; });

// The box finds its four corners and cuts the default circle about each crossing of axes.
TEST(MultiCornerReliefOnTheBox, FindsItsFourCornersAndCutsTheDefaultCircles) {
  CornerReliefPart part({Edge::East, Edge::North, Edge::West, Edge::South});
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Folded()), 29826.548, 1e-3);
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Flat()), 29626.522, 1e-3);
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  EXPECT_EQ(relief->GetNbCorners(), 4);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  const Removed one = part.Bends().CircleAtCrossing(Thickness + Radius);
  EXPECT_REMOVED(part.Measure(), (Removed{4 * one.flat, 4 * one.folded}));
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Folded()), 29589.176, 1e-3);
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Flat()), 29398.185, 1e-3);
  EXPECT_TRUE(DiagnosisOf(relief).IsEmpty());
}

// Bad inputs fail through the update with their keys, and leave the relief's earlier results as they were.
class BadCornerRelief : public testing::Test {
 protected:
  // The square of side 12 about the crossing, built once.
  void BuildSquare(const char* view = QRVFlatView) {
    relief = part.AddRelief(view);
    ASSERT_TRUE(relief);
    ASSERT_EQ(relief->DetectCorners(), S_OK);
    ASSERT_EQ(relief->ModifyProfileType(Square), S_OK);
    ASSERT_EQ(relief->ValuateDimension(12), S_OK);
    ASSERT_EQ(part.Update(), "");
  }
  // The flanges' results, on which the relief is cut, are the sheet as it was.
  void ExpectEarlierResults() {
    const Removed now = part.MeasureBefore(relief);
    EXPECT_NEAR(now.flat, 0, 1e-9);
    EXPECT_NEAR(now.folded, 0, 1e-9);
  }

  CornerReliefPart part{{Edge::East, Edge::North}};
  QRVISmMultiCornerRelief_var relief;
};

TEST_F(BadCornerRelief, AProfileWhollyInTheEmptyCornerNamesBothBendFaces) {
  BuildSquare();
  for (const auto& [type, dimension] : {std::pair{Circle, 3.0}, std::pair{Square, 6.0}}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(relief->ModifyProfileType(type), S_OK);
    ASSERT_EQ(relief->ValuateDimension(dimension), S_OK);
    EXPECT_THAT(part.Update(), HasSubstr("QRVBendoraInputError_ERR_0761"));
    EXPECT_EQ(DiagnosisOf(relief).Size(), 2);
    ExpectEarlierResults();
  }
}

TEST_F(BadCornerRelief, ADeactivatedFlangeNamesTheReliefAndItsSickSupportUntilItIsBack) {
  BuildSquare();
  const QRVISpecObject_var flange = part.FlangeOn(Edge::East);
  QRVIMechanicalProperties_var(flange.Get())->InActivate();
  const std::string message = part.Update();
  EXPECT_THAT(message, HasSubstr("QRVBendoraInputError_ERR_0757"));
  const QRVIAlias_var alias(relief.Get());
  EXPECT_THAT(message, HasSubstr(alias->GetAlias().Std()));
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(relief.Get())->GetUpdateError();
  ASSERT_TRUE(error);
  QRVISpecObject_var support1, support2, support3, center;
  relief->GetCorner(1, support1, support2, support3, center);
  EXPECT_TRUE(error->SearchSickFeature(support1.Get()) || error->SearchSickFeature(support2.Get()));
  QRVIMechanicalProperties_var(flange.Get())->Activate();
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), part.Bends().SquareAtCrossing(12));
}

TEST_F(BadCornerRelief, ACentreSketchOfTwoPointsIsRefusedAndTheOldCentreKept) {
  BuildSquare();
  const QRVISpecObject_var twoPoints = part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreatePoint({100, 60});
    draw.CreatePoint({90, 50});
  });
  EXPECT_THAT(Why(relief->SetCornerCenter(1, twoPoints)), HasSubstr("QRVBendoraInputError_ERR_0756"));
  QRVISpecObject_var support1, support2, support3, center;
  relief->GetCorner(1, support1, support2, support3, center);
  EXPECT_FALSE(center) << "the corner had no centre";
  EXPECT_FALSE(relief->CheckCornerSupport2(1, support1));
  ASSERT_EQ(part.Update(), "");
  ExpectEarlierResults();
}

TEST_F(BadCornerRelief, AUserSketchThatCrossesItselfIsRefused) {
  BuildSquare(QRVFoldedView);
  ASSERT_EQ(relief->ModifyProfileType(UserProfile), S_OK);
  const QRVISpecObject_var bowTie = part.Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 63}, {103, 57}, {97, 63}}); });
  ASSERT_EQ(relief->SetUserProfileSketch(bowTie), S_OK);
  EXPECT_THAT(part.Update(), HasSubstr("QRVBendoraInputError_ERR_0752"));
  ExpectEarlierResults();
}

TEST(BadCornerOnTheBox, TwoOppositeFlangesNeverMeetAndBothFacesAreShown) {
  CornerReliefPart part({Edge::East, Edge::North, Edge::West, Edge::South});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->AddCorner(part.BendFace(Edge::East, QRVFoldedView),
                              part.BendFace(Edge::West, QRVFoldedView), nullptr, nullptr),
            S_OK);
  EXPECT_THAT(part.Update(), HasSubstr("QRVBendoraInputError_ERR_0759"));
  EXPECT_EQ(DiagnosisOf(relief).Size(), 2);
}
