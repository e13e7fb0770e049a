// A bend refolded to a smaller angle keeping its radius, or moving it: the first map lays the whole bend
// flat over its own length, the radius plane parts the strip, and the second map refolds the length the
// target angle needs. What stays flat goes back on the surface of the wall it continues: the far wall in
// fix radius, the fixed wall in move radius.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVTopMakers.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kTarget = M_PI / 3;

struct RadiusCase {
  const char* name;
  int foldMode;
  int skin;
};
std::string QRVParamText(const RadiusCase& c) { return c.name; }
QRV_PARAM_PRINTER(RadiusCase)

class RadiusFold : public TransformShapeTest, public ::testing::WithParamInterface<RadiusCase> {
 protected:
  // The flat length at the target angle, and what is left flat of the bend's own length.
  double TargetLength() const { return (shape.radius + shape.kFactor * shape.thickness) * kTarget; }
  double Rest() const { return shape.FlatLength() - TargetLength(); }

  // The second map: fix radius refolds about the bend's own axis; move radius about the axis moved by
  // the rest along the flat strip. The radius plane is the plane square to the strip there.
  void MakeSecondMap(int foldMode) {
    const double shift = foldMode == QRVSmFoldUnfoldTransformShapeOperator::FixRadiusFoldMode ? 0 : Rest();
    const double z = shape.radius + shape.thickness;
    second = maps->CreateMapTransformation(QRVMapCylindricType);
    second->SetFrame(QRVMathAxis({-shift, 0, z}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
    second->SetAngle(kTarget);
    second->SetFlatLength(TargetLength());
    const double plane =
        foldMode == QRVSmFoldUnfoldTransformShapeOperator::FixRadiusFoldMode ? TargetLength() : Rest();
    QRVTopData quiet;
    const std::unique_ptr<QRVTopOperator> skin(QRVCreateTopSkin(
        factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane({-plane, 0, 0}, {-1, 0, 0}))));
    skin->Run();
    disconnect = skin->GetResult();
  }

  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> RadiusOperator(QRVTopData& data, int foldMode) {
    MakeSecondMap(foldMode);
    EXPECT_TRUE(disconnect) << "the radius plane's body";
    const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    auto& mover = const_cast<QRVMapTopTools&>(tools);
    QRVBody* flatFar =
        mover.SmartTransformation(map.Get(), Oriented({farWall}, skinBody), nullptr, FoldToUnfold);
    moveSkin = mover.SmartTransformation(second.Get(), flatFar, nullptr, UnfoldToFold);
    fixSkin = Oriented({wall}, skinBody);
    fixEdge = CommonEdge(wall, bendFace);
    moveEdge = CommonEdge(bendFace, farWall);
    const int mapMode = 0;
    auto op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map.Get(), second.Get(), mapMode, neutralLength, sheet.solid, bendFace,
        Oriented({bendFace}, skinBody), fixSkin, moveSkin, QRVListPtrQRVEdge{fixEdge},
        QRVListPtrQRVEdge{moveEdge}, nullptr, nullptr, foldMode, disconnect);
    op->SetThickness(shape.thickness);
    return op;
  }

  QRVIMapCylindric_var second;
  QRVBody* disconnect = nullptr;
  QRVBody* fixSkin = nullptr;
  QRVBody* moveSkin = nullptr;
};

// The refolded arc has the skin's radius over the target angle and the flat rest lies on the wall it
// continues; the move cutting edge meets the far wall where the second map puts it.
TEST_P(RadiusFold, TheArcTakesTheTargetLengthAndTheRestLiesOnTheWallItContinues) {
  const RadiusCase& c = GetParam();
  Make({}, c.skin);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = RadiusOperator(data, c.foldMode);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));

  const bool fixRadius = c.foldMode == QRVSmFoldUnfoldTransformShapeOperator::FixRadiusFoldMode;
  const double radius = c.skin == 0 ? shape.radius + shape.thickness : shape.radius;
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 2u);
  QRVFace* arc = nullptr;
  QRVFace* flat = nullptr;
  for (QRVFace* face : faces) (dynamic_cast<QRVCylinder*>(face->GetSurface()) ? arc : flat) = face;
  ASSERT_TRUE(arc && flat) << "one exact cylinder and one plane";
  EXPECT_TRUE(flat->IsPlanar());
  auto* cylinder = static_cast<QRVCylinder*>(arc->GetSurface());
  EXPECT_NEAR(cylinder->GetRadius(), radius, kTolerance);
  const QRVMathPoint axis = cylinder->GetAxis().GetOrigin();
  EXPECT_NEAR(axis.GetX(), fixRadius ? 0 : -Rest(), kTolerance);
  EXPECT_NEAR(axis.GetZ(), shape.radius + shape.thickness, kTolerance);
  EXPECT_NEAR(QRVBodyArea(*result), (radius * kTarget + Rest()) * 50, 1e-3);

  // The rest shares the surface of the wall it continues.
  QRVFace* continued = FacesOf(fixRadius ? *moveSkin : *fixSkin)[0];
  EXPECT_EQ(flat->GetSurface(), continued->GetSurface());

  QRVListPtrQRVEdge fix, move;
  QRVRawCollint fixSides, moveSides;
  op->GetFixCuttingEdges(fix, fixSides);
  op->GetMoveCuttingEdges(move, moveSides);
  ASSERT_EQ(fix.Size(), 1);
  ASSERT_EQ(move.Size(), 1);
  const double z = c.skin == 0 ? 0 : shape.thickness;
  const double centre = shape.radius + shape.thickness;
  // The far line: the end of the arc, and in fix radius the rest beyond it along the arc's tangent.
  double x = (fixRadius ? 0 : -Rest()) - radius * std::sin(kTarget);
  double height = centre - radius * std::cos(kTarget);
  if (fixRadius) {
    x -= Rest() * std::cos(kTarget);
    height += Rest() * std::sin(kTarget);
  }
  for (const int end : {QRVEdge::Start, QRVEdge::End}) {
    EXPECT_NEAR(fix[1]->GetPointAt(end).GetX(), 0, kTolerance);
    EXPECT_NEAR(fix[1]->GetPointAt(end).GetZ(), z, kTolerance);
    EXPECT_NEAR(move[1]->GetPointAt(end).GetX(), x, kTolerance);
    EXPECT_NEAR(move[1]->GetPointAt(end).GetZ(), height, kTolerance);
  }
  QRVListPtrQRVCell keep, disconnected;
  op->GetIntersectKeepAndDisconnectCells(keep, disconnected);
  ASSERT_EQ(disconnected.Size(), 1);
  EXPECT_EQ(disconnected[1], flat);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RadiusFold,
    ::testing::Values(
        RadiusCase{"FixRadiusOuter", QRVSmFoldUnfoldTransformShapeOperator::FixRadiusFoldMode, 0},
        RadiusCase{"FixRadiusInner", QRVSmFoldUnfoldTransformShapeOperator::FixRadiusFoldMode, 1},
        RadiusCase{"MoveRadiusOuter", QRVSmFoldUnfoldTransformShapeOperator::MoveRadiusFoldMode, 0},
        RadiusCase{"MoveRadiusInner", QRVSmFoldUnfoldTransformShapeOperator::MoveRadiusFoldMode, 1}),
    QRVParamName());

}  // namespace
