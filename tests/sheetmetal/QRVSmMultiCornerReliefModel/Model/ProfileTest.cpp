// The relief profile record of a corner of Part P in each view: the bend faces of both flanges taken on
// one side of the sheet, each bend's K-factor, and the relief's shape.
#include <gtest/gtest.h>

#include <memory>

#include "CornerPartFixture.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"
#include "QRVTestPart.h"

namespace {

struct Made {
  HRESULT status = E_FAIL;
  std::unique_ptr<QRVSmProfile> profile;
};

}  // namespace

class Profile : public CornerPart {
 protected:
  void SetUp() override {
    CornerPart::SetUp();
    ASSERT_TRUE(NewRelief());
  }
  void AddCorner(QRVFace* a, QRVFace* b, const QRVISpecObject_var& center = nullptr,
                 const QRVISpecObject_var& third = nullptr) {
    ASSERT_EQ(multi->AddCorner(Select(a), Select(b), third, center), S_OK);
  }
  Made Compute(const char* view, int type, const QRVISpecObject_var& sketch = nullptr, double radius = 6) {
    QRVISpecObject_var input, other;
    multi->GetInputFeatures(QRVString(view), input, other);
    QRVSmProfile* profile = nullptr;
    Made made;
    made.status = Corner(1)->ComputeReliefProfile(input, other, type, sketch, radius, profile);
    made.profile.reset(profile);
    return made;
  }
  // The K-factor that flange A's bend gives its face in the folded view.
  static double FlangeKFactor() {
    double kFactor = -1;
    const QRVISmFeatureReadValues_var values(FlangeA().Get());
    if (values) values->GetKFactor(kFactor, Input(), InnerA());
    return kFactor;
  }
  static QRVISpecObject_var Square6() {
    return Part().Sketch(
        [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}}); });
  }
};

// A corner of two bends with faces on both sides takes the bottom faces (the outer cylinders); the
// folded view reads each bend's own K-factor, and the missing third bend has none of its faces and 0.5.
TEST_F(Profile, ACircleOnTheAxesTakesTheBottomFacesAndTheBendsKFactors) {
  AddCorner(InnerA(), InnerB());
  const Made made = Compute(QRVFoldedView, MultiCornerReliefProfile::Circle);
  EXPECT_EQ(made.status, 1) << "no centre point";
  const auto* circle = dynamic_cast<const QRVSmInterCircleProfile*>(made.profile.get());
  ASSERT_TRUE(circle);
  EXPECT_TRUE(circle->IsATypeOf(QRVSmProfile::InterCircle));
  EXPECT_EQ(circle->GetRadius(), 6);
  QRVListPtrQRVCell faces1, faces2, faces3;
  circle->GetBendingFaces(faces1, faces2, faces3);
  ASSERT_EQ(faces1.Size(), 1);
  ASSERT_EQ(faces2.Size(), 1);
  EXPECT_EQ(faces1[1], OuterA());
  EXPECT_EQ(faces2[1], OuterB());
  EXPECT_EQ(faces3.Size(), 0);
  double k1 = 0, k2 = 0, k3 = 0;
  circle->GetKFactors(k1, k2, k3);
  const double kFactor = FlangeKFactor();
  ASSERT_GT(kFactor, 0.3);
  EXPECT_LT(kFactor, 0.5);
  EXPECT_DOUBLE_EQ(k1, kFactor);
  EXPECT_DOUBLE_EQ(k2, kFactor);
  EXPECT_EQ(k3, 0.5);
}

// In the flat pattern no bend gives its K-factor: 0.5 is kept, and the profile is made all the same,
// for a circle or square as for a user sketch.
TEST_F(Profile, InTheFlatPatternTheKFactorsStayAtOneHalf) {
  AddCorner(InnerA(), InnerB());
  for (const int type : {MultiCornerReliefProfile::Square, MultiCornerReliefProfile::User}) {
    const Made made = Compute(QRVFlatView, type, Square6());
    ASSERT_TRUE(SUCCEEDED(made.status)) << type;
    const auto* cells = dynamic_cast<const QRVSmCellsProfile*>(made.profile.get());
    ASSERT_TRUE(cells) << type;
    double k1 = 0, k2 = 0, k3 = 0;
    cells->GetKFactors(k1, k2, k3);
    EXPECT_EQ(k1, 0.5) << type;
    EXPECT_EQ(k2, 0.5) << type;
    QRVListPtrQRVCell faces1, faces2, faces3;
    cells->GetBendingFaces(faces1, faces2, faces3);
    EXPECT_EQ(faces1.Size(), 1) << type;
    EXPECT_EQ(faces2.Size(), 1) << type;
  }
}

// A user profile draws the sketch's body; one with a third bend or without a sketch makes none.
TEST_F(Profile, AUserProfileCarriesTheSketchBody) {
  AddCorner(InnerA(), InnerB());
  const QRVISpecObject_var sketch = Square6();
  const Made made = Compute(QRVFoldedView, MultiCornerReliefProfile::User, sketch);
  EXPECT_EQ(made.status, S_OK);
  const auto* defined = dynamic_cast<const QRVSmDefinedProfile*>(made.profile.get());
  ASSERT_TRUE(defined);
  ASSERT_TRUE(defined->GetWireBody());
  EXPECT_EQ(defined->GetWireBody()->GetAllCells(1).Size(), 4);
  double k1 = 0, k2 = 0, k3 = -1;
  defined->GetKFactors(k1, k2, k3);
  EXPECT_DOUBLE_EQ(k1, FlangeKFactor());
  EXPECT_EQ(k3, 0.0);

  EXPECT_EQ(Compute(QRVFoldedView, MultiCornerReliefProfile::User).status, E_FAIL);
  ASSERT_EQ(Corner(1)->SetSupport3(Select(WallTop())), S_OK);
  const Made third = Compute(QRVFoldedView, MultiCornerReliefProfile::User, sketch);
  EXPECT_EQ(third.status, E_FAIL);
  EXPECT_FALSE(third.profile);
}

// A given centre makes the centred records; a type outside the three makes none.
TEST_F(Profile, AGivenCentreCentresTheRelief) {
  AddCorner(InnerA(), InnerB(), Point({100, 60, 0}));
  const Made circle = Compute(QRVFoldedView, MultiCornerReliefProfile::Circle, nullptr, 3);
  EXPECT_EQ(circle.status, S_OK);
  const auto* centred = dynamic_cast<const QRVSmCenterCircleProfile*>(circle.profile.get());
  ASSERT_TRUE(centred);
  EXPECT_EQ(centred->GetRadius(), 3);
  EXPECT_LT(centred->GetCenter().DistanceTo({100, 60, 0}), 1e-9);

  const Made square = Compute(QRVFoldedView, MultiCornerReliefProfile::Square, nullptr, 12);
  const auto* centredSquare = dynamic_cast<const QRVSmCenterSquareProfile*>(square.profile.get());
  ASSERT_TRUE(centredSquare);
  EXPECT_EQ(centredSquare->GetLength(), 12);

  const Made none = Compute(QRVFoldedView, 7);
  EXPECT_EQ(none.status, E_FAIL);
  EXPECT_FALSE(none.profile);
}

// A support that designates no face of the input fails the corner, whatever the type: no profile.
TEST_F(Profile, ASupportWithoutFaceFailsTheCorner) {
  // The wall's side face at y = 60 is gone under flange B.
  QRVFace* side = nullptr;
  if (QRVBody* wall = QRVStoredBody(QRVStorage(Part().Wall().Get(), QRVFoldedView, "result").Get()))
    for (QRVCell* cell : wall->GetAllCells(2))
      if (cell->GetBoundingBox().DistanceTo(QRVMathBox({50, 60, 1}, {50, 60, 1})) < 1e-6)
        side = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(side);
  const QRVIFeaturize_var featurize(
      QRVBRepDecode(side, QRVStorage(Part().Wall().Get(), QRVFoldedView, "result").Get()).Get());
  ASSERT_TRUE(featurize);
  ASSERT_EQ(multi->AddCorner(Select(InnerA()), featurize->Featurize(), nullptr, nullptr), S_OK);
  for (const int type :
       {MultiCornerReliefProfile::User, MultiCornerReliefProfile::Circle, MultiCornerReliefProfile::Square}) {
    const Made made = Compute(QRVFoldedView, type, Square6());
    EXPECT_TRUE(FAILED(made.status)) << type;
    EXPECT_FALSE(made.profile) << type;
  }
}

// A first support on the bottom skin and a second one on the top: the second takes the edges across from
// its faces only when it has no face on the bottom; one that has faces there fails the combination and
// keeps its lists.
TEST_F(Profile, ASecondSupportWithFacesOnBothSidesDoesNotCombineWithTheBottom) {
  AddCorner(InnerA(), InnerB());
  auto* corner = dynamic_cast<QRVSmMultiCornerReliefInternalFeatureImpl*>(Corner(1).Get());
  ASSERT_TRUE(corner);
  QRVSmMultiCornerReliefInternalFeatureImpl::SupportFaces first, second;
  first.used.Append(OuterA());
  first.side = 1;
  second.used.Append(InnerB());
  second.other.Append(OuterB());
  second.side = 2;
  int side = -1;
  EXPECT_EQ(corner->CombineSides(first, second, side, Input()), E_FAIL);
  EXPECT_EQ(side, 0);
  ASSERT_EQ(second.used.Size(), 1);
  EXPECT_EQ(second.used[1], InnerB());
  ASSERT_EQ(second.other.Size(), 1);
  EXPECT_EQ(second.other[1], OuterB());

  second.other.RemoveAll();
  EXPECT_EQ(corner->CombineSides(first, second, side, Input()), S_OK);
  EXPECT_EQ(side, 1);
  ASSERT_EQ(second.other.Size(), 1);
  EXPECT_EQ(second.other[1], InnerB()) << "the top faces go to the other side";
}
