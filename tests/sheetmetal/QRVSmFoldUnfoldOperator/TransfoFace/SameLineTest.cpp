// Bends on one line: a wall 100 x 50 x 2 with two flanges of leg 30 on its edge x = 100, limited to
// 0 <= y <= 20 and 30 <= y <= 50, both bent up with R = 4. Their transfo faces carry one transformation
// (one axis, one angle, one K factor) and are grouped; a second flange at another angle, or the bends of
// a U-channel on x = 0 and x = 100, are not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVFoldUnfoldCaller.h"
#include "QRVISmFlange.h"
#include "QRVISmParameter.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTopTools.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmOwnedBody.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2;

class SameLine : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double k = 0;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }
  QRVISpecObject_var Point(const QRVMathPoint& point) const {
    return QRVIJWDFactory_var(part.Host().Container())->CreatePoint(point);
  }
  // A flange of leg 30 on the wall's edge x = 100 between y = from and y = to, at that angle to the wall.
  void LimitedFlange(double from, double to, double angle) {
    const QRVISmFlange_var flange =
        part.Flange({.edge = {100, (from + to) / 2, 0}, .leg = 30, .angle = angle});
    ASSERT_TRUE(flange);
    ASSERT_EQ(flange->SetLimit1(Point({100, from, 0})), S_OK);
    ASSERT_EQ(flange->SetLimit2(Point({100, to, 0})), S_OK);
    ASSERT_EQ(part.Update(), "");
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }

  // The transfo face of the bend's outer face whose middle is at y, on the edge x = edgeX, the bend
  // leaving the wall towards dx (+1 or -1) and turning by the angle.
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> BendFace(QRVFoldUnfoldCaller& caller, double edgeX, double dx,
                                                       double y, double angleDegrees) {
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
    const double half = angleDegrees * Pi / 360;
    QRVFace* wall = Folded({50, y, 0});
    QRVFace* bend = Folded({edgeX + dx * 6 * std::sin(half), y, 6 - 6 * std::cos(half)});
    const double turn = angleDegrees * Pi / 180;
    QRVFace* leg = Folded({edgeX + dx * (6 * std::sin(turn) + 15 * std::cos(turn)), y,
                           6 - 6 * std::cos(turn) + 15 * std::sin(turn)});
    EXPECT_TRUE(wall && bend && leg);
    QRVSmFoldUnfoldParamFace record(wall, bend, k, 0, QRVListPtrQRVCell{bend},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSkinSide(QRVSmBottomFace);
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({leg});
    record.SetNaturalAngle(angleDegrees);
    HRESULT code = E_FAIL;
    auto face = caller.Make(record, t, code);
    EXPECT_EQ(code, S_OK);
    return face;
  }
};

TEST_F(SameLine, TwoFlangesOnOneEdgeAreOneTransformationAndOneGroup) {
  LimitedFlange(0, 20, 90);
  LimitedFlange(30, 50, 90);
  QRVFoldUnfoldCaller caller(part.Folded());
  auto first = BendFace(caller, 100, 1, 10, 90);
  auto second = BendFace(caller, 100, 1, 40, 90);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->IsCylindrical() && second->IsCylindrical());
  ASSERT_NE(first->GetFaceMapTransformation(), second->GetFaceMapTransformation());
  EXPECT_TRUE(first->IsSameTransformation(second.get()));
  EXPECT_TRUE(second->IsSameTransformation(first.get()));

  QRVListPtrQRVSmFoldUnfoldTransfoFace group;
  QRVListPtrQRVShell shells;
  QRVListPtrQRVLump lumps;
  ASSERT_EQ(
      first->GetSameLineTransfoFaces({first.get(), second.get()}, part.Folded(), group, &shells, &lumps),
      S_OK);
  EXPECT_EQ(group, (QRVListPtrQRVSmFoldUnfoldTransfoFace{first.get(), second.get()}));
  EXPECT_EQ(shells.Size(), 2);
  EXPECT_EQ(lumps.Size(), 2);
  EXPECT_EQ(first->GetSameLineTransfoFace({second.get()}), second.get());

  // The same bends in two fold modes are not the same transformation.
  second->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
  EXPECT_FALSE(first->IsSameTransformation(second.get()));
  EXPECT_FALSE(first->IsSameTransformation(nullptr));
}

TEST_F(SameLine, AFlangeAtAnotherAngleIsNotOnTheLine) {
  LimitedFlange(0, 20, 90);
  LimitedFlange(30, 50, 120);  // the angle between wall and flange: the bend turns by 60 degrees
  QRVFoldUnfoldCaller caller(part.Folded());
  auto first = BendFace(caller, 100, 1, 10, 90);
  auto second = BendFace(caller, 100, 1, 40, 60);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(second->IsCylindrical());
  EXPECT_NEAR(second->GetTransformationAngle(), Pi / 3, 1e-6);
  EXPECT_FALSE(first->IsSameAngle(second.get()));
  EXPECT_FALSE(first->IsSameTransformation(second.get()));
  QRVListPtrQRVSmFoldUnfoldTransfoFace group;
  first->GetSameLineTransfoFaces({first.get(), second.get()}, part.Folded(), group);
  EXPECT_EQ(group, (QRVListPtrQRVSmFoldUnfoldTransfoFace{first.get()}));
}

TEST_F(SameLine, TheBendsOfAChannelDoNotShareAnAxis) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  QRVFoldUnfoldCaller caller(part.Folded());
  auto right = BendFace(caller, 100, 1, 25, 90);
  auto left = BendFace(caller, 0, -1, 25, 90);
  ASSERT_TRUE(right && left);
  EXPECT_TRUE(right->IsSameAngle(left.get()));
  EXPECT_FALSE(right->IsSameTransformation(left.get()));
  QRVListPtrQRVSmFoldUnfoldTransfoFace group;
  right->GetSameLineTransfoFaces({right.get(), left.get()}, part.Folded(), group);
  EXPECT_EQ(group, (QRVListPtrQRVSmFoldUnfoldTransfoFace{right.get()}));
}

}  // namespace
namespace {

// The bend's move side goes flat by its exit motion, as a shape operator moves it, and the face then
// transforms the shape, with the face of the same line already transformed when there is one.
HRESULT Shape(QRVBody* sheet, QRVSmFoldUnfoldTransfoFace& face, QRVSmFoldUnfoldTransfoFace* other,
              unsigned char& sameLine, QRVSoftwareConfiguration* configuration) {
  QRVGeoFactory* factory = sheet->GetFactory();
  const QRVSmBody tool(sheet, configuration);
  QRVRawCollint orientations;
  tool.GetCellsOrientation(face.GetMoveSideFaces(), orientations);
  QRVBody* moveSide = nullptr;
  QRVSmBody maker(nullptr, configuration);
  if (FAILED(maker.CreateBody(factory, face.GetMoveSideFaces(), orientations, moveSide))) return E_FAIL;
  QRVSmOwnedBody moveSideBody(*factory, moveSide);
  QRVMapTopTools tools(factory, configuration);
  QRVSmOwnedBody flat(
      *factory, tools.SmartTransformation(face.GetFaceMapTransformation(), moveSide, nullptr, FoldToUnfold));
  const std::unique_ptr<QRVKBWJournalList> moved = tools.TakeJournal();
  const double thickness = t;
  unsigned char axisIntersection = 0;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  return face.TransformShape(factory, moved.get(), nullptr, sheet, &thickness, {}, {}, other, nullptr,
                             axisIntersection, sameLine, additional);
}

TEST_F(SameLine, ABendOnTheLineOfOneAlreadyTransformedGoesWithIt) {
  LimitedFlange(0, 20, 90);
  LimitedFlange(30, 50, 90);
  QRVFoldUnfoldCaller caller(part.Folded());
  auto first = BendFace(caller, 100, 1, 10, 90);
  auto second = BendFace(caller, 100, 1, 40, 90);
  ASSERT_TRUE(first && second);
  unsigned char sameLine = 9;
  ASSERT_EQ(Shape(part.Folded(), *first, nullptr, sameLine, configuration.Get()), S_OK);
  EXPECT_EQ(sameLine, 0);
  ASSERT_EQ(Shape(part.Folded(), *second, first.get(), sameLine, configuration.Get()), S_OK);
  EXPECT_EQ(sameLine, 1);
  ASSERT_EQ(second->GetResultFaces().Size(), 1);
  const QRVMathBox box = second->GetResultFaces()[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetX(), 107.541440, 1e-4);
  EXPECT_NEAR(box.GetLow().GetY(), 30, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-4);
  // Its motion is seeded from the first bend's strip, which its own does not touch (the flanges stand
  // 10 apart): it keeps none, and no map is given to it.
  ASSERT_EQ(second->GetResultTransformations().Size(), 1);
  EXPECT_EQ(second->GetResultTransformations()[1], nullptr);
  EXPECT_TRUE(second->GetFixSideFaces().IsEmpty()) << "assembled with the first bend's skin";
}

}  // namespace
