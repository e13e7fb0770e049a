// Where a corner relief stands and what it reads of the sheet: its place in the history after its
// supports, the normal of the flat sheet, the plane of its corner and the inputs of its profile.
#include <gtest/gtest.h>

#include <cmath>

#include "CornerReliefFixture.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_CornerReliefFactory.h"
#include "QRVSurface.h"
#include "SheetFixtures.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

class CornerReliefPlaces : public CornerReliefTest {
 protected:
  void SetUp() override {
    SetLastUsed({});
    relief = NewRelief();
    ASSERT_TRUE(relief);
  }
  void WithSupports(std::initializer_list<QRVISpecObject_var> supports, std::initializer_list<int> options) {
    QRVListValQRVISpecObject_var list;
    for (const QRVISpecObject_var& support : supports) list.Append(support);
    QRVRawCollint values;
    for (int option : options) values.Append(option);
    ASSERT_EQ(relief->SetSupports(list), S_OK);
    if (!values.IsEmpty()) {
      ASSERT_EQ(relief->SetSupportsOptions(values), S_OK);
    }
  }
  QRVISpecObject_var PointSketch(const QRVMathPoint2D& at) const {
    return Part().Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint(at); });
  }
  QRVISmCornerRelief_var relief;
};

// The top skin of the flat sheet before the relief gives the normal: the opposite of the bottom skin's.
TEST_F(CornerReliefPlaces, ReadsTheNormalOfTheFlatSheetBeforeIt) {
  QRVMathDirection normal;
  ASSERT_EQ(relief->GetSheetNormal(normal), S_OK);
  EXPECT_NEAR(std::abs(normal.GetZ()), 1.0, 1e-9) << "the flat pattern lies in z = 0 to z = t";

  // The same sheet read from its bottom skin, independently of the relief.
  QRVKBWJournalList journal;
  const QRVTopData data{nullptr, &journal};
  QRVBody* bottom = nullptr;
  double first = 0, second = 0;
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(QRVStorage(FlangeB(), QRVFlatView, "result"), 1, 2.0, data,
                                             bottom, first, second),
            S_OK);
  ASSERT_TRUE(bottom);
  QRVMathDirection bottomNormal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(QRVBody_var(bottom), bottomNormal), S_OK);
  EXPECT_NEAR(normal * bottomNormal, -1.0, 1e-9) << "the top skin, not the bottom one";
  Part().Host().Factory()->Remove(bottom, 1);

  // Another relief after this one skips it and reads the same sheet.
  const QRVISmCornerRelief_var next = NewRelief();
  QRVMathDirection again;
  ASSERT_EQ(next->GetSheetNormal(again), S_OK);
  EXPECT_NEAR(again * normal, 1.0, 1e-12);
}

TEST_F(CornerReliefPlaces, MakesAPlaneSkinInThePlaneOfItsCorner) {
  QRVBody_var body = nullptr;
  const QRVISmReliefProfile_var profile(Profile(relief).Get());
  EXPECT_EQ(profile->CreateProfilePlaneBody(body), E_FAIL) << "no support";
  EXPECT_FALSE(body);
  WithSupports({FlangeA()}, {});
  EXPECT_EQ(profile->CreateProfilePlaneBody(body), E_FAIL) << "one support";
  EXPECT_FALSE(body);

  WithSupports({FlangeA(), FlangeB()}, {});
  ASSERT_EQ(profile->CreateProfilePlaneBody(body), S_OK);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetHighestDimension(), 2);
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  // A plane of the flat pattern, level with one of its skins.
  const QRVMathBox box = body->GetBoundingBox();
  const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
  EXPECT_NEAR(high.GetZ() - low.GetZ(), 0.0, 1e-9);
  EXPECT_TRUE(std::abs(low.GetZ()) < 1e-9 || std::abs(low.GetZ() - 2.0) < 1e-9) << low.GetZ();
  EXPECT_GT(high.GetX() - low.GetX(), 100.0) << "wide enough for any relief at the corner";
  Part().Host().Factory()->Remove(body.Get(), 1);
}

TEST_F(CornerReliefPlaces, GivesTheInputsOfItsProfile) {
  const QRVISmReliefProfile_Predefined_var predefined(Profile(relief).Get());
  QRVListValQRVISpecObject_var inputs;
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  EXPECT_TRUE(inputs.IsEmpty()) << "a computed centre";

  const QRVISpecObject_var corner = PointSketch({100, 60}), other = PointSketch({0, 0});
  QRVListValQRVISpecObject_var positions;
  positions.Append(corner);
  ASSERT_EQ(predefined->SetPositionsSpecs(positions), S_OK);
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1], corner);
  positions.Append(other);
  ASSERT_EQ(predefined->SetPositionsSpecs(positions), S_OK);
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  EXPECT_TRUE(inputs.IsEmpty()) << "two centres give no input";
  ASSERT_EQ(predefined->SetType(2), S_OK);
  positions.RemovePosition(2);
  ASSERT_EQ(predefined->SetPositionsSpecs(positions), S_OK);
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  EXPECT_TRUE(inputs.IsEmpty()) << "only a circle has a centre input";

  // A user profile gives its sketch, and a new sketch replaces it.
  ASSERT_EQ(Factory()->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), Reference()), S_OK);
  const QRVISmReliefProfile_User_var user(Profile(relief).Get());
  ASSERT_TRUE(user);
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  EXPECT_TRUE(inputs.IsEmpty());
  QRVISpecObject_var sketch;
  EXPECT_EQ(user->GetSketch(sketch), E_FAIL);
  ASSERT_EQ(user->SetSketch(corner), S_OK);
  ASSERT_EQ(user->SetSketch(corner), S_OK) << "the current sketch again";
  EXPECT_EQ(user->GetSketch(sketch), S_OK);
  EXPECT_EQ(sketch, corner);
  ASSERT_EQ(user->SetSketch(other), S_OK);
  EXPECT_EQ(relief->GetProfileInputs(inputs), S_OK);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1], other);
  ASSERT_EQ(user->SetSketch(nullptr), S_OK);
  EXPECT_EQ(user->GetSketch(sketch), E_FAIL);

  // A profile that belongs to no relief has nowhere to put a sketch.
  QRVSm_CornerReliefFactory factory(Reference(), QRVIContainer_var(Part().Host().Container()));
  QRVISpecObject_var loose;
  ASSERT_EQ(factory.CreateUserReliefProfile(loose), S_OK);
  EXPECT_EQ(QRVISmReliefProfile_User_var(loose.Get())->SetSketch(corner), E_FAIL);
}

TEST_F(CornerReliefPlaces, HasNoFlatShapeBeforeItsFirstFlatBuild) {
  QRVBody_var body;
  EXPECT_EQ(QRVISmReliefProfile_var(Profile(relief).Get())->GetFlatPatternStorageBody(body), E_FAIL);
  EXPECT_FALSE(body);
  QRVSm_CornerReliefFactory factory(Reference(), QRVIContainer_var(Part().Host().Container()));
  QRVISpecObject_var loose;
  ASSERT_EQ(factory.CreatePredefinedReliefProfile(loose), S_OK);
  EXPECT_EQ(QRVISmReliefProfile_var(loose.Get())->GetFlatPatternStorageBody(body), E_FAIL);
  bool hybrid = true;
  EXPECT_EQ(relief->IsAggregatedInAnHybridTool(hybrid), S_OK);
  EXPECT_FALSE(hybrid) << "the part's main body is no hybrid body";
}

// A part of its own, since the reliefs move in its history.
class CornerReliefPosition : public testing::Test {
 protected:
  SheetPart part = MakeCornerPart();
  QRVListValQRVISpecObject_var flanges =
      QRVIDescendants_var(part.Host().MainBody().Get())->GetDirectChildren("QRVISmPredefinedFlange");
  QRVISmCornerRelief_var relief{
      QRVIZLP_Factory_var(part.Host().Container())->CreateCornerRelief(part.Host().Part()).Get()};

  QRVISpecObject_var Previous() const {
    return QRVIShapeFeatureBody_var(relief.Get())->GetPreviousShapeFeature();
  }
  void Set(const QRVListValQRVISpecObject_var& supports, int option) {
    QRVRawCollint options;
    options.Append(option);
    ASSERT_EQ(relief->SetSupports(supports), S_OK);
    ASSERT_EQ(relief->SetSupportsOptions(options), S_OK);
  }
};

TEST_F(CornerReliefPosition, GoesBeforeTheSupportThatComesFirst) {
  ASSERT_TRUE(relief);
  ASSERT_EQ(flanges.Size(), 2);
  const QRVISpecObject_var a = flanges[1], b = flanges[2];
  EXPECT_EQ(relief->UpdatePositionInBody(), E_FAIL) << "no supports";
  ASSERT_EQ(Previous(), b) << "made after the part's current feature";

  QRVListValQRVISpecObject_var supports;
  supports.Append(b);
  supports.Append(a);
  Set(supports, 1);
  ASSERT_EQ(relief->UpdatePositionInBody(), S_OK);
  EXPECT_EQ(Previous(), part.Wall()) << "after what comes before A, the first support in the history";
  // Now the relief itself comes before A: it stays where it is.
  ASSERT_EQ(QRVIShapeFeatureBody_var(a.Get())->GetPreviousShapeFeature(), QRVISpecObject_var(relief.Get()));
  ASSERT_EQ(relief->UpdatePositionInBody(), S_OK);
  EXPECT_EQ(Previous(), part.Wall());
  EXPECT_EQ(QRVIShapeFeatureBody_var(a.Get())->GetPreviousShapeFeature(), QRVISpecObject_var(relief.Get()));

  // Option 0: after the body's current feature, which the relief became by its move; nothing moves.
  Set(supports, 0);
  ASSERT_EQ(relief->UpdatePositionInBody(), S_OK);
  EXPECT_EQ(Previous(), part.Wall());
  // Once B is current again, the relief follows it.
  QRVIPrtManagement_var(part.Host().Part().Get())->SetCurrentFeature(b.Get());
  ASSERT_EQ(relief->UpdatePositionInBody(), S_OK);
  EXPECT_EQ(Previous(), b);
}

// The relief shape computed on request, outside any build, from what the relief holds: the default
// circle of radius t + R about the crossing of the flat bend axes, cut to the sheet.
TEST_F(CornerReliefPosition, ComputesItsFlatShapeAtTheCrossingOfTheBendAxes) {
  ASSERT_TRUE(relief);
  QRVBody_var shape;
  EXPECT_TRUE(FAILED(relief->ComputeFlatReliefShape(shape))) << "no supports";
  EXPECT_FALSE(shape);
  QRVListValQRVISpecObject_var supports;
  supports.Append(flanges[1]);
  supports.Append(flanges[2]);
  ASSERT_EQ(relief->SetSupports(supports), S_OK);
  QRVISpecObject_var profile;
  ASSERT_EQ(relief->GetReliefProfile(profile), S_OK);
  ASSERT_EQ(QRVISmReliefProfile_Predefined_var(profile.Get())->SetSupports(supports), S_OK);
  ASSERT_EQ(relief->ComputeFlatReliefShape(shape), S_OK);
  ASSERT_TRUE(shape);

  // One arc across leg, zone, wall, zone and leg, from the edge x = 100 of B's side to the edge
  // y = 60 of A's side of the empty corner.
  const double a = 3.770720;
  const QRVMathPoint centre(100 + a, 60 + a, 0);
  EXPECT_EQ(shape->GetHighestDimension(), 1);
  ASSERT_EQ(shape->GetDomainCount(), 1);
  const QRVList<QRVCell*> vertices = shape->GetAllCells(0);
  ASSERT_GE(vertices.Size(), 2);
  int onB = 0, onA = 0;
  for (QRVCell* vertex : vertices) {
    const QRVMathPoint at = vertex->GetOwnPoint();
    EXPECT_NEAR(std::hypot(at.GetX() - centre.GetX(), at.GetY() - centre.GetY()), 6.0, 1e-6);
    EXPECT_NEAR(at.GetZ(), 0.0, 1e-9);
    onB += std::abs(at.GetX() - 100) < 1e-6 && at.GetY() > 60 + a;
    onA += std::abs(at.GetY() - 60) < 1e-6 && at.GetX() > 100 + a;
  }
  EXPECT_EQ(onB, 1);
  EXPECT_EQ(onA, 1);
}

// A sheet whose flat result is a solid without skin faces, or with them.
class SheetNormalOfABareSolid : public testing::Test {
 protected:
  void TearDown() override { QRVTestPart::Reset(); }
  QRVISmCornerRelief_var ReliefAfter(bool typedSkins) {
    Sheet sheet = MakeSheet(*part.Host().Factory(), {.first = 100, .width = 60, .thickness = 2});
    if (typedSkins) {
      EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
    }
    QRVBody* solid = sheet.solid;
    QRVTestPart::On("Bare", QRVFlatView, [solid](QRVISpecObject* built, const char* view) {
      QRVIBodyStorage_var(QRVStorage(built, view, "result").Get())->SetBodyResult(solid);
    });
    part.Host().AddSheet("Bare");
    EXPECT_EQ(part.Host().Update(), "");
    return QRVISmCornerRelief_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateCornerRelief(part.Host().Part()).Get());
  }
  SheetPart part{2.0};
};

TEST_F(SheetNormalOfABareSolid, FailsWhenTheTopSkinHasNoShell) {
  const QRVISmCornerRelief_var relief = ReliefAfter(false);
  ASSERT_TRUE(relief);
  QRVMathDirection normal(0, 1, 0);
  EXPECT_EQ(relief->GetSheetNormal(normal), E_FAIL);
  EXPECT_NEAR(normal.GetY(), 1.0, 0) << "left as it was";
}

TEST_F(SheetNormalOfABareSolid, ReadsTheTopSkinOfTypedFaces) {
  const QRVISmCornerRelief_var relief = ReliefAfter(true);
  ASSERT_TRUE(relief);
  QRVMathDirection normal(0, 1, 0);
  ASSERT_EQ(relief->GetSheetNormal(normal), S_OK);
  EXPECT_NEAR(std::abs(normal.GetZ()), 1.0, 1e-9);
}

}  // namespace
