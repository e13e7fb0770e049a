// The multi corner relief through the update, in both views, on real parts: a wall of 100 x 60 with
// flanges A on x = 100 and B on y = 60, and the box with a flange on each edge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "CornerReliefPart.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalList.h"
#include "QRVSmFailure.h"
#include "QRVSmMultiCornerReliefBuild.h"
#include "QRVSmMultiCornerReliefBuildImpl.h"
#include "QRVSmRSur.h"
#include "QRVSmVolumeCornerReliefOperator.h"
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

// The removed volumes worked out by hand at the standard K factor, to a thousandth.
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
  QRVISpecObject_var bend1, bend2;
  QRVSmRSur(support1).GetInitialFeature(bend1);
  QRVSmRSur(support2).GetInitialFeature(bend2);
  EXPECT_TRUE((bend1 == part.FlangeOn(Edge::East) && bend2 == part.FlangeOn(Edge::North)) ||
              (bend1 == part.FlangeOn(Edge::North) && bend2 == part.FlangeOn(Edge::East)))
      << "the bend faces of A and B";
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

// A circle about the wall's corner whose radius passes the zones' width by 6.1e-4, less than the
// resolution: it crosses the far line of each zone at 0.7 degrees and runs on 0.096 over the leg to the
// leg's side. Both views cut it alike, each face with one of its label in the other view, and take what
// the disc takes from the wall and the zones (the slivers on the legs weigh less than a thousandth).
TEST_P(MultiCornerReliefOnTwoFlanges, CutsACircleThatReachesPastTheFarBendLinesByLessThanTheResolution) {
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(GetParam());
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(relief->SetCornerCenter(1, part.Point({100, 60, 0})), S_OK);
  const CornerBends bends = part.Bends();
  const double r = bends.Zone() + 6.1e-4;
  ASSERT_EQ(relief->ModifyProfileType(Circle), S_OK);
  ASSERT_EQ(relief->ValuateDimension(r), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  EXPECT_REMOVED(part.Measure(), bends.CircleAtCorner(r));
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

// A square about the wall's corner whose half side is the zone's width and a hair more: two of its sides
// end on the legs that hair past the bends' ends, and the other two run along the legs there. Folded, each
// side across a bend comes back from the unfolded sheet as a line on the wall, an arc on the bend and that
// hair of a line on the leg, each a piece of the wire that the other view must name alike. Of its area
// the wall holds s^2, each zone s B and each leg s times the hair.
class UserSquareBesideTheLegs : public testing::TestWithParam<double> {};

TEST_P(UserSquareBesideTheLegs, CutsTheHairOnTheLegsInBothViews) {
  CornerReliefPart part({Edge::East, Edge::North});
  const CornerBends bends = part.Bends();
  const double hair = GetParam(), s = bends.Zone() + hair;
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFoldedView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(relief->ModifyProfileType(UserProfile), S_OK);
  ASSERT_EQ(relief->SetUserProfileSketch(part.Sketch([s](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{100 - s, 60 - s}, {100 + s, 60 - s}, {100 + s, 60 + s}, {100 - s, 60 + s}});
  })),
            S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundSheet(part);
  const double flat = s * s + 2 * s * bends.Zone() + 2 * s * hair;
  const double folded = s * s + 2 * s * bends.F() * bends.Zone() + 2 * s * hair;
  EXPECT_REMOVED(part.Measure(), (Removed{Thickness * flat, Thickness * folded}));
}

// Longer than the resolution and shorter than twice it, and longer than twice it.
INSTANTIATE_TEST_SUITE_P(Hairs, UserSquareBesideTheLegs, testing::Values(0.0015, 0.0025),
                         [](const auto& info) {
                           return info.param < 0.002 ? "UnderTwiceTheResolution" : "OverTwiceTheResolution";
                         });

// The box finds its four corners and cuts the default circle about each crossing of axes.
TEST(MultiCornerReliefOnTheBox, FindsItsFourCornersAndCutsTheDefaultCircles) {
  CornerReliefPart part({Edge::East, Edge::North, Edge::West, Edge::South});
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Folded()), 29826.548, 1e-3);
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Flat()), 29626.522, 1e-3);
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  EXPECT_EQ(relief->GetNbCorners(), 4);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  EXPECT_EQ(relief->GetNbCorners(), 4) << "every corner is held already";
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
  // Good again, the relief shows no cell at fault.
  ASSERT_EQ(relief->ModifyProfileType(Square), S_OK);
  ASSERT_EQ(relief->ValuateDimension(12), S_OK);
  ASSERT_EQ(part.Update(), "");
  EXPECT_TRUE(DiagnosisOf(relief).IsEmpty());
  EXPECT_REMOVED(part.Measure(), part.Bends().SquareAtCrossing(12));
}

TEST_F(BadCornerRelief, ADeactivatedFlangeNamesTheReliefAndItsSickSupportUntilItIsBack) {
  BuildSquare();
  const QRVISpecObject_var flange = part.FlangeOn(Edge::East);
  QRVISpecObject_var support1, support2, support3, center, bend1;
  relief->GetCorner(1, support1, support2, support3, center);
  QRVSmRSur(support1).GetInitialFeature(bend1);
  const QRVISpecObject_var onA = bend1 == flange ? support1 : support2;
  QRVIMechanicalProperties_var(flange.Get())->InActivate();
  const std::string message = part.Update();
  EXPECT_THAT(message, HasSubstr("QRVBendoraInputError_ERR_0757"));
  const QRVIAlias_var alias(relief.Get());
  EXPECT_THAT(message, HasSubstr(alias->GetAlias().Std()));
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(relief.Get())->GetUpdateError();
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->SearchSickFeature(onA.Get())) << "the support on A";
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
  // A corner's second support is never its first one's face, nor the face across the thickness from it.
  EXPECT_FALSE(relief->CheckCornerSupport2(1, support1));
  QRVISpecObject_var bendOfSupport1;
  QRVSmRSur(support1).GetInitialFeature(bendOfSupport1);
  const Edge first = bendOfSupport1 == part.FlangeOn(Edge::East) ? Edge::East : Edge::North;
  EXPECT_FALSE(relief->CheckCornerSupport2(1, part.BendFace(first, true)));
  EXPECT_FALSE(relief->CheckCornerSupport2(1, part.BendFace(first, false)));
  EXPECT_TRUE(relief->CheckCornerSupport2(1, part.BendFace(first == Edge::East ? Edge::North : Edge::East)));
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
  ASSERT_EQ(relief->AddCorner(part.BendFace(Edge::East), part.BendFace(Edge::West), nullptr, nullptr), S_OK);
  EXPECT_THAT(part.Update(), HasSubstr("QRVBendoraInputError_ERR_0759"));
  EXPECT_EQ(DiagnosisOf(relief).Size(), 2);
}

// The shapes a host previews: one corner, all corners, or the volume all of them take out of the sheet.
class CornerShapes : public BadCornerRelief {
 protected:
  HRESULT Compute(int index, int mode, QRVBody*& body, QRVListPtrQRVCell& cells) {
    QRVSoftwareConfiguration_var configuration;
    QRVBendoraTools::GetClosedConfigIfPossible(QRVISpecObject_var(relief.Get()), 0, configuration);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData context(configuration.Get(), &journal);
    return relief->ComputeCornerShape(index, context, mode, cells, body);
  }
};

TEST_F(CornerShapes, AreTheCornersWiresOrTheVolumeTheyTakeOut) {
  BuildSquare();
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  ASSERT_EQ(Compute(1, 0, body, cells), S_OK);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetAllCells(1).Size(), 8)
      << "the square's four sides, parted where they cross the bend lines";
  ASSERT_EQ(Compute(0, 2, body, cells), S_OK);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetAllCells(2).Size(), 0) << "wires";
  ASSERT_EQ(Compute(0, 3, body, cells), S_OK);
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->GetAllCells(2).Size(), 0) << "the faces of the cut";
  EXPECT_TRUE(cells.IsEmpty());
}

// The volume of all corners is the one body it leaves: the shape and the cut sheet it came from are gone.
TEST_F(CornerShapes, TheVolumeLeavesNoWorkingBodyBehind) {
  BuildSquare();
  QRVGeoFactory* factory = part.Sheet().Flat()->GetFactory();
  factory->Collect();
  const int before = factory->GetObjectCount(QRVTypeCode::Body);
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  ASSERT_EQ(Compute(0, 3, body, cells), S_OK);
  ASSERT_NE(body, nullptr);
  factory->Collect();
  EXPECT_TRUE(factory->IsKnown(body));
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), before + 1);
}

// A volume asked of a shape that fails says why the shape failed, not only that the volume did.
TEST_F(CornerShapes, AVolumeOfAFailedShapeGivesTheShapesError) {
  BuildSquare();
  ASSERT_EQ(relief->ModifyProfileType(Circle), S_OK);
  ASSERT_EQ(relief->ValuateDimension(3), S_OK);
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  const HRESULT code = Compute(0, 3, body, cells);
  EXPECT_THAT(Why(code), HasSubstr("QRVBendoraInputError_ERR_0761"));
  EXPECT_EQ(body, nullptr);
  EXPECT_EQ(cells.Size(), 2) << "both bend faces";
}

// Corners that the feature holds but cannot compute any more stop a detection before it adds anything.
TEST_F(BadCornerRelief, ADetectionOverCornersThatCannotBeComputedAddsNothing) {
  BuildSquare();
  QRVIMechanicalProperties_var(part.FlangeOn(Edge::East).Get())->InActivate();
  EXPECT_THAT(part.Update(), HasSubstr("QRVBendoraInputError_ERR_0757"));
  EXPECT_THAT(Why(relief->DetectCorners()), HasSubstr("QRVBendoraInputError_ERR_0757"));
  EXPECT_EQ(relief->GetNbCorners(), 1);
}

// A relief given no corner has nothing to cut: its update says so and names it.
TEST(MultiCornerReliefWithoutCorners, FailsNamingItselfAndLeavesTheSheetAsItWas) {
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  const std::string message = part.Update();
  EXPECT_THAT(message, HasSubstr("QRVBendoraInputError_ERR_0751"));
  EXPECT_THAT(message, HasSubstr(QRVIAlias_var(relief.Get())->GetAlias().Std()));
  const Removed before = part.MeasureBefore(relief);
  EXPECT_NEAR(before.flat, 0, 1e-9);
  EXPECT_NEAR(before.folded, 0, 1e-9);
}

// Bends that never meet make no corner; a user profile does not keep the detection from finding them all.
struct Detection {
  const char* name;
  std::vector<Edge> flanged;
  int type;
  int corners;
};

class CornerDetection : public testing::TestWithParam<Detection> {};

TEST_P(CornerDetection, FindsTheCornersWhereBendsMeet) {
  const Detection& c = GetParam();
  CornerReliefPart part(c.flanged);
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->ModifyProfileType(c.type), S_OK);
  EXPECT_EQ(relief->DetectCorners(), S_OK);
  EXPECT_EQ(relief->GetNbCorners(), c.corners);
}

INSTANTIATE_TEST_SUITE_P(Parts, CornerDetection,
                         testing::Values(Detection{"OneBend", {Edge::East}, Circle, 0},
                                         Detection{"OppositeBends", {Edge::East, Edge::West}, Circle, 0},
                                         Detection{"TwoBendsThatMeet", {Edge::East, Edge::North}, Square, 1},
                                         Detection{"TheBoxWithAUserProfile",
                                                   {Edge::East, Edge::North, Edge::West, Edge::South},
                                                   UserProfile,
                                                   4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flat view's build of a relief defined there, with a volume operation that cannot succeed: it cuts the
// flat input with the folded shape, which does not lie on the flat skin, or with the flat shape through a
// thickness that is not the sheet's.
class FlatBuildWithAFailingCut : public QRVSmMultiCornerReliefFPBuildAdaptor {
 public:
  FlatBuildWithAFailingCut(const QRVISpecObject_var& feature, bool foldedShape, double thickness)
      : QRVSmMultiCornerReliefFPBuildAdaptor(feature), _foldedShape(foldedShape), _thickness(thickness) {}
  // Whether the cut failed, and the text of its own error (empty without one).
  bool failed = false;
  std::string why;

 protected:
  HRESULT BuildResult(QRVTopData* context, QRVBody*& body) override {
    body = nullptr;
    QRVBody* input = QRVStoredBody(GetInputFeature().Get());
    QRVBody* shape = QRVStoredBody((_foldedShape ? GetOtherShapeFeature() : GetShapeFeature()).Get());
    if (!input || !shape) return E_FAIL;
    QRVSmVolumeCornerReliefOperator cut(input->GetFactory(), *context, input, shape, _thickness);
    if (cut.Run() == 1) {
      body = cut.GetResult();
      return S_OK;
    }
    failed = true;
    if (!cut.GetError()) return E_FAIL;
    why = cut.GetError()->GetNLSMessage().Std();
    return QRVError::GetReturn(2, cut.GetError(), nullptr, QRV_HERE);
  }

 private:
  bool _foldedShape;
  double _thickness;
};

struct FailingCut {
  const char* name;
  bool foldedShape;
  double thickness;
  // Whether the cut fails with an error of its own.
  bool withError;
};

class FailedFlatVolume : public testing::TestWithParam<FailingCut> {};

// The flat view's update error shows the cut's own error, or, when the cut gives none, the flat view's text
// naming the relief; neither view's results change.
TEST_P(FailedFlatVolume, LeavesBothViewsAsTheyWereAndSaysWhy) {
  const FailingCut& c = GetParam();
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var feature(relief.Get());
  const QRVBody* foldedBefore = part.Sheet().Result(QRVFoldedView);
  const QRVBody* flatBefore = part.Sheet().Result(QRVFlatView);
  ASSERT_TRUE(foldedBefore && flatBefore);
  const double folded = QRVBodyVolume(*foldedBefore), flat = QRVBodyVolume(*flatBefore);

  FlatBuildWithAFailingCut build(feature, c.foldedShape, c.thickness);
  EXPECT_TRUE(FAILED(build.Run()));
  ASSERT_TRUE(build.failed);
  ASSERT_EQ(!build.why.empty(), c.withError);
  const QRVMfErrUpdate_var error = build.GetError();
  ASSERT_TRUE(error);
  const std::string shown = error->GetNLSMessage().Std();
  if (c.withError) {
    EXPECT_EQ(shown, build.why);
  } else {
    EXPECT_THAT(shown, HasSubstr("QRVBendoraInputError_ERR_0751"));
    EXPECT_THAT(shown, HasSubstr(QRVIAlias_var(feature.Get())->GetAlias().Std()));
  }
  EXPECT_EQ(QRVIUpdateError_var(feature.Get())->GetUpdateError().Get(), error.Get()) << "set on the feature";

  EXPECT_EQ(part.Sheet().Result(QRVFoldedView), foldedBefore);
  EXPECT_EQ(part.Sheet().Result(QRVFlatView), flatBefore);
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Result(QRVFoldedView)), folded, 1e-9);
  EXPECT_NEAR(QRVBodyVolume(*part.Sheet().Result(QRVFlatView)), flat, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FailedFlatVolume,
                         testing::Values(FailingCut{"FoldedShapeOffTheFlatSkin", true, Thickness, false},
                                         FailingCut{"ThroughTwiceTheThickness", false, 2 * Thickness, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each edit of a flange makes its faces anew on new surfaces, while edges of the wall live on: what those
// edges keep of the faces gone would grow with the edits, and an edited part holds no more memory for
// them after two hundred edits than after twenty.
TEST(MultiCornerReliefOnTheBox, EditsOfAFlangeLeaveNoMemoryBehind) {
  CornerReliefPart part({Edge::East, Edge::North});
  const QRVISmMultiCornerRelief_var relief = part.AddRelief(QRVFlatView);
  ASSERT_TRUE(relief);
  ASSERT_EQ(relief->DetectCorners(), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange(part.FlangeOn(Edge::East).Get());
  ASSERT_TRUE(flange);
  const auto inUse = [] { return double(mallinfo2().uordblks); };
  double after20 = 0;
  for (int edit = 1; edit <= 200; ++edit) {
    ASSERT_EQ(flange->SetLength(edit % 2 ? 25 : 20), S_OK);
    ASSERT_EQ(part.Update(), "") << "edit " << edit;
    if (edit == 20) after20 = inUse();
  }
  EXPECT_LT(inUse() - after20, 100e3) << "bytes held by 180 more edits";
}
