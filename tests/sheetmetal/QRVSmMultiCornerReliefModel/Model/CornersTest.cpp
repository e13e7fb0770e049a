// The corners of a multi corner relief on Part P: each an internal feature holding the selections of the
// bend faces of flanges A and B, checked against each other across the thickness, and an optional centre.
#include <gtest/gtest.h>

#include "CornerPartFixture.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVSmProfile.h"
#include "QRVSmRSur.h"

namespace {

// The key of the error that the code names, empty for a plain code.
std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

// The faces a selection designates in the relief's input.
QRVListPtrQRVCell FacesOf(const QRVISpecObject_var& selection, const QRVISpecObject_var& input) {
  QRVListPtrQRVCell faces;
  QRVSmRSur(selection).GetFacesOnBRep(input, faces);
  return faces;
}

}  // namespace

class Corners : public CornerPart {
 protected:
  void SetUp() override {
    CornerPart::SetUp();
    ASSERT_TRUE(NewRelief());
  }
  // One corner of the inner faces of both bends.
  void AddInnerCorner(const QRVISpecObject_var& center = nullptr) {
    supportA = Select(InnerA());
    supportB = Select(InnerB());
    ASSERT_EQ(multi->AddCorner(supportA, supportB, nullptr, center), S_OK);
  }
  QRVISpecObject_var supportA, supportB;
};

TEST_F(Corners, ACornerHoldsItsSupportsUnderTheRelief) {
  AddInnerCorner();
  ASSERT_EQ(multi->GetNbCorners(), 1);
  QRVISpecObject_var s1, s2, s3, center;
  EXPECT_EQ(multi->GetCorner(1, s1, s2, s3, center), S_OK);
  EXPECT_EQ(s1.Get(), supportA.Get());
  EXPECT_EQ(s2.Get(), supportB.Get());
  EXPECT_FALSE(s3);
  EXPECT_FALSE(center);
  EXPECT_TRUE(Corner(1)->HasTwoSupports());
  EXPECT_TRUE(multi->IsComplete());

  // The corner is the relief's child, and each support the corner's.
  const QRVISpecObject_var corner(Corner(1).Get());
  EXPECT_EQ(corner->GetFather().Get(), relief.Get());
  EXPECT_STREQ(corner->GetType(), "QRVSmMultiCornerReliefInternalFeature");
  EXPECT_EQ(supportA->GetFather().Get(), corner.Get());
  EXPECT_EQ(supportB->GetFather().Get(), corner.Get());

  QRVListValQRVISpecObject_var firsts, thirds, centers;
  multi->GetAllSupports1(firsts);
  multi->GetAllSupports3(thirds);
  multi->GetAllCenters(centers);
  ASSERT_EQ(firsts.Size(), 1);
  EXPECT_EQ(firsts[1].Get(), supportA.Get());
  ASSERT_EQ(thirds.Size(), 1);
  EXPECT_FALSE(thirds[1]);
  ASSERT_EQ(centers.Size(), 1);

  EXPECT_EQ(multi->GetCorner(2, s1, s2, s3, center), E_FAIL);
  EXPECT_FALSE(s1);
}

// A second support on the same bend, by the very face or the face across the thickness, is refused; the
// corner is left as it was, and a refused new corner leaves nothing behind.
TEST_F(Corners, TheSameBendCannotBeTwoSupports) {
  AddInnerCorner();
  for (QRVFace* face : {InnerA(), OuterA()}) {
    const QRVISpecObject_var candidate = Select(face);
    EXPECT_FALSE(multi->CheckCornerSupport2(1, candidate));
    EXPECT_FALSE(multi->CheckCornerSupport3(1, candidate));
    EXPECT_EQ(multi->SetCornerSupport2(1, candidate), E_FAIL);
    QRVISpecObject_var held;
    Corner(1)->GetSupport2(held);
    EXPECT_EQ(held.Get(), supportB.Get());
  }
  EXPECT_TRUE(multi->CheckCornerSupport2(1, Select(OuterB())));
  EXPECT_TRUE(multi->CheckCornerSupport1(1, Select(OuterA())));
  EXPECT_FALSE(multi->CheckCornerSupport1(1, Select(OuterB())));
  EXPECT_FALSE(multi->CheckCornerSupport2(2, Select(OuterB()))) << "no second corner";

  // The refused corner is deleted with the support it had taken, not left in the document.
  const QRVISpecObject_var taken = Select(InnerA());
  EXPECT_EQ(multi->AddCorner(taken, Select(OuterA()), nullptr, nullptr), E_FAIL);
  EXPECT_EQ(multi->GetNbCorners(), 1);
  EXPECT_TRUE(LifeCycleObject_var(taken.Get())->IsDeleted());
}

// Setting the support or centre a corner already holds changes nothing: the held selection is not
// disposed of as an old one and stays in the model, designating its face.
TEST_F(Corners, SettingTheHeldElementAgainKeepsIt) {
  const QRVISpecObject_var point = Point({100, 60, 0});
  AddInnerCorner(point);
  const auto corner = Corner(1);
  EXPECT_EQ(corner->SetSupport1(supportA), S_OK);
  EXPECT_EQ(corner->SetSupport2(supportB), S_OK);
  EXPECT_EQ(corner->SetCenter(point), S_OK);

  QRVISpecObject_var s1, s2, center;
  corner->GetSupport1(s1);
  corner->GetSupport2(s2);
  corner->GetCenter(center);
  EXPECT_EQ(s1.Get(), supportA.Get());
  EXPECT_EQ(s2.Get(), supportB.Get());
  EXPECT_EQ(center.Get(), point.Get());
  EXPECT_FALSE(LifeCycleObject_var(point.Get())->IsDeleted()) << "the centre held was deleted";
  EXPECT_EQ(supportA->GetFather().Get(), QRVISpecObject_var(corner.Get()).Get());
  const QRVListPtrQRVCell faces = FacesOf(supportA, Input());
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], InnerA());
}

// A support replaced by another is disposed of: taken out of the model.
TEST_F(Corners, AReplacedSupportLeavesTheModel) {
  AddInnerCorner();
  const QRVISpecObject_var outer = Select(OuterB());
  ASSERT_EQ(multi->SetCornerSupport2(1, outer), S_OK);
  QRVISpecObject_var held;
  Corner(1)->GetSupport2(held);
  EXPECT_EQ(held.Get(), outer.Get());
  EXPECT_FALSE(supportB->GetFather());
  EXPECT_TRUE(LifeCycleObject_var(supportB.Get())->IsDeleted());
  EXPECT_EQ(outer->GetFather().Get(), QRVISpecObject_var(Corner(1).Get()).Get());
}

// A centre sketch must hold one point: two are refused with their key and the old centre stays.
TEST_F(Corners, ACentreSketchOfTwoPointsIsRefused) {
  const QRVISpecObject_var point = Point({100, 60, 0});
  AddInnerCorner(point);
  const QRVISpecObject_var two = PointsSketch({{100, 60}, {90, 50}});
  const HRESULT code = multi->SetCornerCenter(1, two);
  EXPECT_TRUE(FAILED(code));
  EXPECT_EQ(KeyOf(code), "QRVBendoraInputError_ERR_0756");
  QRVISpecObject_var center;
  Corner(1)->GetCenter(center);
  EXPECT_EQ(center.Get(), point.Get());

  const QRVISpecObject_var one = PointsSketch({{95, 55}});
  EXPECT_EQ(multi->SetCornerCenter(1, one), S_OK);
  Corner(1)->GetCenter(center);
  EXPECT_EQ(center.Get(), one.Get());

  EXPECT_EQ(multi->SetCornerCenter(1, nullptr), S_OK);
  Corner(1)->GetCenter(center);
  EXPECT_FALSE(center);
  EXPECT_EQ(multi->SetCornerCenter(2, point), E_FAIL) << "no second corner";
}

// Removing corners: a position out of range removes none; the list keeps its order. A removed corner is
// deleted from the document with the supports it holds.
TEST_F(Corners, CornersAreRemovedByPositionOrAll) {
  AddInnerCorner();
  const QRVISpecObject_var outerA = Select(OuterA()), outerB = Select(OuterB());
  ASSERT_EQ(multi->AddCorner(outerA, outerB, nullptr, nullptr), S_OK);
  ASSERT_EQ(multi->GetNbCorners(), 2);
  const QRVISpecObject_var first(Corner(1).Get()), second(Corner(2).Get());
  EXPECT_EQ(multi->RemoveCorner(0), E_FAIL);
  EXPECT_EQ(multi->RemoveCorner(3), E_FAIL);
  EXPECT_EQ(multi->GetNbCorners(), 2);
  EXPECT_EQ(multi->RemoveCorner(1), S_OK);
  ASSERT_EQ(multi->GetNbCorners(), 1);
  EXPECT_EQ(QRVISpecObject_var(Corner(1).Get()).Get(), second.Get());
  const auto deleted = [](const QRVISpecObject_var& object) {
    return LifeCycleObject_var(object.Get())->IsDeleted() != 0;
  };
  EXPECT_TRUE(deleted(first));
  EXPECT_TRUE(deleted(supportA) && deleted(supportB));
  EXPECT_FALSE(deleted(second) || deleted(outerA) || deleted(outerB));
  EXPECT_EQ(multi->RemoveAllCorners(), S_OK);
  EXPECT_EQ(multi->GetNbCorners(), 0);
  EXPECT_FALSE(second->GetFather());
  EXPECT_TRUE(deleted(second) && deleted(outerA) && deleted(outerB));
  EXPECT_EQ(multi->RemoveAllCorners(), E_FAIL) << "an empty list reads as a failure";
}

// Defined in the flat pattern, a corner's supports are picked and checked there: the bend zone's faces
// of one flange, on either skin, make one bend.
TEST_F(Corners, AReliefDefinedFlatChecksItsSupportsFlat) {
  TearDown();
  Part().Host().Views()->SetCurrentView(QRVFlatView);
  ASSERT_TRUE(NewRelief());
  Part().Host().Views()->SetCurrentView(QRVFoldedView);
  // Bend zone A of the flat pattern spans 100 <= x <= 100 + B, B = 7.541440; B's likewise in y.
  QRVFace* topA = Face({103.770720, 30, 2}, QRVFlatView);
  QRVFace* bottomA = Face({103.770720, 30, 0}, QRVFlatView);
  QRVFace* topB = Face({50, 63.770720, 2}, QRVFlatView);
  ASSERT_TRUE(topA && bottomA && topB);
  ASSERT_NE(topA, bottomA);
  ASSERT_EQ(multi->AddCorner(Select(topA, QRVFlatView), Select(topB, QRVFlatView), nullptr, nullptr), S_OK);
  EXPECT_FALSE(multi->CheckCornerSupport2(1, Select(bottomA, QRVFlatView)));
  EXPECT_FALSE(multi->CheckCornerSupport2(1, Select(topA, QRVFlatView)));
  EXPECT_TRUE(multi->CheckCornerSupport2(1, Select(Face({50, 63.770720, 0}, QRVFlatView), QRVFlatView)));
}

// A centre that is neither a point nor a sketch is taken; the relief then has no given centre.
TEST_F(Corners, ACentreOfAnotherKindIsTakenWithoutPoint) {
  AddInnerCorner();
  const QRVISpecObject_var face = Select(WallTop());
  EXPECT_EQ(multi->SetCornerCenter(1, face), S_OK);
  QRVISpecObject_var center;
  Corner(1)->GetCenter(center);
  EXPECT_EQ(center.Get(), face.Get());
  QRVISpecObject_var input, other;
  multi->GetInputFeatures(QRVString(QRVFoldedView), input, other);
  QRVSmProfile* profile = nullptr;
  EXPECT_EQ(
      Corner(1)->ComputeReliefProfile(input, other, MultiCornerReliefProfile::Circle, nullptr, 6, profile),
      1);
  EXPECT_TRUE(profile && profile->IsATypeOf(QRVSmProfile::InterCircle));
  delete profile;
}

// A new corner's supports are compared in the relief's definition view, wherever they were picked: the
// faces of bend A picked in the flat pattern are the bend that the folded inner face already stands for,
// so the corner is refused and none is left.
TEST_F(Corners, SupportsPickedInTheOtherViewAreComparedInTheDefinitionView) {
  for (const QRVMathPoint& onBendA : {QRVMathPoint(103.770720, 30, 2), QRVMathPoint(103.770720, 30, 0)}) {
    const QRVISpecObject_var flat = Select(Face(onBendA, QRVFlatView), QRVFlatView);
    const QRVListPtrQRVCell faces = FacesOf(flat, Input());
    ASSERT_EQ(faces.Size(), 1) << "the flat pick is found in the folded input";
    EXPECT_TRUE(faces[1] == InnerA() || faces[1] == OuterA());
    EXPECT_EQ(multi->AddCorner(Select(InnerA()), flat, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(multi->GetNbCorners(), 0);
  }
}
