// The technological data tools on the bracket: a wall 100 x 50 x 2 on the XY plane with a flange of leg
// 30 on its edge x = 100, bent up 90 degrees with R = 4. The bend turns about the line x = 100, z = 6;
// its outer face (radius 6) lies on the bottom skin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVSheetPart.h"
#include "QRVSmTechnologicalDataTools.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Tol = 1e-6;

void ExpectNear(const QRVMathVector& got, const QRVMathVector& expected, const char* what) {
  EXPECT_NEAR(got.GetX(), expected.GetX(), Tol) << what;
  EXPECT_NEAR(got.GetY(), expected.GetY(), Tol) << what;
  EXPECT_NEAR(got.GetZ(), expected.GetZ(), Tol) << what;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class BracketTools : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
  }
  // The folded bend's face on the skin: the bottom one is the outer face.
  QRVFace* BendFace(bool outer) const {
    const double r = outer ? 6 : 4;
    const double s = std::sqrt(0.5);
    return part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * s});
  }
};

// The plane's normal is that of the flat bottom face as it lies in its shell, which points into the
// material (+z): the projected world axes x and y already turn that way, and are kept.
TEST_F(BracketTools, TheUnfoldedPlaneLiesOnTheBottomSkinWithTheProjectedWorldAxesAndIsPrintedOnce) {
  for (const QRVISpecObject_var& feature : {part.Wall(), flange}) {
    QRVMathPlane plane({9, 9, 9}, QRVMathVector(0, 0, 1));
    testing::internal::CaptureStdout();
    const HRESULT code = QRVSmTechnologicalDataTools(feature).GetUnfoldedPlane(plane);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, S_OK);
    ExpectNear(plane.GetOrigin() - QRVMathPoint(0, 0, 0), {0, 0, 0}, "origin");
    ExpectNear(plane.GetFirstDirection(), {1, 0, 0}, "first direction");
    ExpectNear(plane.GetSecondDirection(), {0, 1, 0}, "second direction");
    EXPECT_EQ(CountOf(out, "QRVSmTechnologicalDataTools - Unfolded Plane : "), 1) << out;
    EXPECT_EQ(CountOf(out, "\n"), 1) << out;
  }
}

TEST_F(BracketTools, TheBodyAndItsLastSheetFeatureAreFoundFromAnyOfItsFeatures) {
  for (const QRVISpecObject_var& feature : {part.Wall(), flange}) {
    const QRVSmTechnologicalDataTools tools(feature);
    QRVISpecObject_var tool, active, last;
    EXPECT_EQ(tools.GetFeatureTool(tool), S_OK);
    EXPECT_TRUE(QRVIMechanicalTool_var(tool.Get()));
    EXPECT_EQ(tools.GetActiveLastZLPFeature(active), S_OK);
    EXPECT_EQ(active, flange);
    EXPECT_EQ(tools.GetLastZLPFeature(last), S_OK);
    EXPECT_EQ(last, flange);
  }
  QRVIMechanicalProperties_var(flange.Get())->InActivate();
  QRVISpecObject_var active, last;
  EXPECT_EQ(QRVSmTechnologicalDataTools(flange).GetActiveLastZLPFeature(active), S_OK);
  EXPECT_EQ(active, part.Wall()) << "a deactivated feature is passed over";
  EXPECT_EQ(QRVSmTechnologicalDataTools(flange).GetLastZLPFeature(last), S_OK);
  EXPECT_EQ(last, flange) << "active or not";
}

TEST_F(BracketTools, TheBendGoesDownFromEitherOfItsFacesSinceItsOuterFaceIsABottomFace) {
  for (const bool outer : {true, false}) {
    QRVFace* face = BendFace(outer);
    ASSERT_TRUE(face);
    short status = 0;
    EXPECT_EQ(QRVSmTechnologicalDataTools(flange).GiveBendUpDownStatus(face, status), S_OK);
    EXPECT_EQ(status, -1) << (outer ? "outer" : "inner");
  }
  short status = 0;
  EXPECT_EQ(QRVSmTechnologicalDataTools(flange).GiveBendUpDownStatus(nullptr, status), E_FAIL);
}

TEST_F(BracketTools, ABendFaceGivesItsAngleItsInnerRadiusAndItsAxis) {
  for (const bool outer : {true, false}) {
    double angle = 0, radius = 0;
    QRVMathPoint origin;
    QRVMathVector direction;
    unsigned char revolution = 0;
    EXPECT_EQ(QRVSmTechnologicalDataTools(flange).RetrieveFaceNumericalData(BendFace(outer), angle, radius,
                                                                            origin, direction, revolution),
              S_OK);
    EXPECT_EQ(revolution, 1);
    EXPECT_NEAR(angle, Pi / 2, Tol);
    EXPECT_NEAR(radius, 4, Tol) << "the smaller of the face's and its linked face's";
    EXPECT_NEAR(origin.GetX(), 100, Tol);
    EXPECT_NEAR(origin.GetZ(), 6, Tol);
    EXPECT_NEAR(std::abs(direction.GetY()), 1, Tol);
  }
}

// Without a sheet feature, or without its flat pattern, there is no plane: the call fails with the
// technological data's input error and leaves the plane as it was.
TEST(UnfoldedPlane, FailsWithItsMessageWhenThereIsNoSheetFeatureOrNoFlatPattern) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVMathPlane before({9, 9, 9}, QRVMathVector(0, 0, 1));

  QRVIMechanicalProperties_var(part.Wall().Get())->InActivate();
  QRVMathPlane plane = before;
  const HRESULT inactive = QRVSmTechnologicalDataTools(part.Wall()).GetUnfoldedPlane(plane);
  ASSERT_TRUE(FAILED(inactive));
  const QRVError_var error = QRVError::QRVGetLastError(inactive);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVZLPTechError_ERR_##Id");
  EXPECT_TRUE(error->GetNLSMessage().Contains("no flat pattern")) << "the catalogue's text is found";
  ExpectNear(plane.GetOrigin() - QRVMathPoint(0, 0, 0), {9, 9, 9}, "untouched");

  const HRESULT notSheet = QRVSmTechnologicalDataTools(part.Profile().Get()).GetUnfoldedPlane(plane);
  ASSERT_TRUE(FAILED(notSheet)) << "a sketch is held by no sheet body";
  EXPECT_STREQ(QRVError::QRVGetLastError(notSheet)->GetMsgKey(), "QRVZLPTechError_ERR_##Id");
  EXPECT_EQ(QRVSmTechnologicalDataTools(nullptr).GetUnfoldedPlane(plane), E_FAIL);
}

}  // namespace
