// The motions a transfo face reads from its maps, on the bracket's bend (a wall 100 x 50 x 2 with a flange
// of leg 30 on its edge x = 100, bent up 90 degrees with R = 4). An analytic map has a placement P, an
// unbend motion B and an exit motion E = P B; while the fixed wall has never moved P is the identity and a
// wrong choice goes unseen, so every case is also run with the wall moved.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISmParameter.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The base class alone: its geometry-dependent slots are not used by the operations tried here.
class BaseTransfoFace : public QRVSmFoldUnfoldTransfoFace {
 public:
  using QRVSmFoldUnfoldTransfoFace::AttachPlanarCell;
  using QRVSmFoldUnfoldTransfoFace::IsPlanarCell;
  HRESULT CreateTransformation(QRVIMapFactory*, const double*) override { return E_NOTIMPL; }
  HRESULT CreateMoveTransformation() override { return E_NOTIMPL; }
  double GetTransformationAngle() const override { return Pi / 2; }
  HRESULT ComputeSplitTopology(const double*, QRVListPtrQRVCell&, QRVCell*, QRVBody*, QRVListPtrQRVCell&,
                               QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                               QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                               QRVListPtrQRVCell&) override {
    return E_NOTIMPL;
  }
  HRESULT ComputeLoopSplit(QRVCell*, const QRVListPtrQRVCell&, QRVLoop*, QRVCell*, QRVBody*,
                           QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                           QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                           QRVListPtrQRVCell&, QRVListPtrQRVCell&) override {
    return E_NOTIMPL;
  }
  HRESULT ComputeInnerLoopSplit(QRVCell*, QRVLoop*, QRVCell*, QRVBody*, QRVListPtrQRVCell&,
                                QRVListPtrQRVCell&, QRVListPtrQRVCell&) override {
    return E_NOTIMPL;
  }
  // The result of a transformation, as TransformShape leaves it.
  void SetResult(const QRVListPtrQRVCell& faces, const QRVListPtrQRVMathTransformation& motions) {
    _resultFaces = faces;
    DeleteMathTransformations(_cellTransformations);
    _cellTransformations = motions;
  }
  void SetMoveMath(const QRVMathTransformation& motion) { _moveMathTransformation = motion; }
  void SetDisconnectCells(const QRVListPtrQRVCell& cells) { _disconnectCells = cells; }
};

#define EXPECT_POINT(actual, x, y, z)             \
  do {                                            \
    const QRVMathPoint p_ = (actual);             \
    EXPECT_NEAR(p_.GetX(), (x), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetY(), (y), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-6) << #actual; \
  } while (0)

class BracketMotions : public testing::TestWithParam<bool> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double k = 0;
  QRVFace* wall = nullptr;
  QRVFace* bend = nullptr;
  QRVFace* leg = nullptr;
  QRVIMapFactory_var maps;
  QRVIMapTransformation_var map;
  // Where the wall went: the identity, or a turn about z with a shift.
  QRVMathTransformation moved;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
    wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    bend = part.FaceAt(QRVFoldedView, {100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)});
    leg = part.FaceAt(QRVFoldedView, {106, 25, 20});
    ASSERT_TRUE(wall && bend && leg);
    maps = QRVCreateMapContainer(part.Folded()->GetFactory());
    QRVSmFoldUnfoldParamFace record(wall, bend, k, 90, QRVListPtrQRVCell{bend},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({leg});
    ASSERT_EQ(record.CreateTransfo(maps.Get(), 2, map), S_OK);
    if (GetParam())
      moved = QRVMathTransformation(0.3, QRVMathLine(QRVMathPoint(10, 0, 0), QRVMathVector(0, 0, 1))) *
              QRVMathTransformation(QRVMathVector(5, -7, 11));
    map->SetPlacement(moved);
  }

  // A transfo face of the bend, holding the bend's map with a reference of its own.
  std::unique_ptr<BaseTransfoFace> Face() const {
    auto face = std::make_unique<BaseTransfoFace>();
    face->SetConfig(configuration.Get());
    face->SetFace(bend);
    face->SetRefFace(wall);
    face->SetKFactor(k);
    face->SetAngle(90);
    face->SetFacesToTransform({bend});
    face->SetSupportFaces1({wall});
    face->SetSupportFaces2({leg});
    map->AddRef();
    face->SetFaceMapTransformation(map.Get());
    return face;
  }
  QRVCell* LegLine() const { return QRVCell::GetCommonCells(bend, leg, 1)[1]; }
  QRVCell* WallLine() const { return QRVCell::GetCommonCells(bend, wall, 1)[1]; }
  // The leg's free edge, flat: the wall's motion after the exit of the bend.
  QRVMathPoint FlatFreeEdge(double y) const { return moved * QRVMathPoint(137.541440, y, 0); }
};

INSTANTIATE_TEST_SUITE_P(Wall, BracketMotions, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Moved" : "InPlace"; });

TEST_P(BracketMotions, TheFacesTransformationIsTheExitMotionOfItsMap) {
  BaseTransfoFace bare;
  QRVMathTransformation transformation(QRVMathVector(1, 2, 3));
  EXPECT_EQ(bare.GetTransformation(transformation), E_FAIL) << "no map";
  EXPECT_TRUE(transformation.IsIdentity());

  auto face = Face();
  ASSERT_EQ(face->GetTransformation(transformation), S_OK);
  const QRVMathPoint free = transformation * QRVMathPoint(106, 10, 36);
  const QRVMathPoint expected = FlatFreeEdge(10);
  EXPECT_POINT(free, expected.GetX(), expected.GetY(), expected.GetZ());

  // The motion of the leg's line from the bend's map: the same exit motion.
  QRVMathTransformation onLegLine;
  ASSERT_EQ(face->ComputeCellMathTransformation(LegLine(), bend, 1, map.Get(), onLegLine), S_OK);
  EXPECT_TRUE(face->IsSameMathTransformation(onLegLine, transformation));
  // A cell of the bend's face moves as what lies beyond the bend, also on the wall's line.
  QRVMathTransformation onWallLine;
  ASSERT_EQ(face->ComputeCellMathTransformation(WallLine(), bend, 1, map.Get(), onWallLine), S_OK);
  EXPECT_TRUE(face->IsSameMathTransformation(onWallLine, transformation));
  EXPECT_EQ(face->ComputeCellMathTransformation(LegLine(), bend, 1, nullptr, onLegLine), E_FAIL);
}

TEST_P(BracketMotions, TheLeadersMoveIsTheExitMotionOfItsMoveMap) {
  auto face = Face();
  QRVMathTransformation leader;
  EXPECT_EQ(face->GetLeaderMoveMathTransformation(leader), E_FAIL) << "no move map yet";
  face->SetMoveTransformation(map.Get());
  ASSERT_EQ(face->GetLeaderMoveMathTransformation(leader), S_OK);
  const QRVMathPoint expected = FlatFreeEdge(40);
  EXPECT_POINT(leader * QRVMathPoint(106, 40, 36), expected.GetX(), expected.GetY(), expected.GetZ());
}

// The part's own maps: the bend's face carries the flange's cylindrical map, the leg's face a rigid one.
TEST_P(BracketMotions, AResultFaceUnderAnAnalyticMapHandsOnItsExitMotionAndARigidOneKeepsItsOwn) {
  auto face = Face();
  QRVListPtrQRVIMapTransformation onBend, onLeg;
  maps->GetMapObjects(bend, onBend);
  maps->GetMapObjects(leg, onLeg);
  ASSERT_FALSE(onBend.IsEmpty());
  ASSERT_FALSE(onLeg.IsEmpty());
  ASSERT_TRUE(onBend[1]->IsKindOf(QRVMapCylindricType));
  ASSERT_TRUE(onLeg[1]->IsKindOf(QRVMapRigidType));
  // The wall's end face carries no map of the part's: it gets the bend's map, placed where the wall went.
  QRVFace* end = part.FaceAt(QRVFoldedView, {0, 25, 1});
  QRVListPtrQRVIMapTransformation onEnd;
  maps->GetMapObjects(end, onEnd);
  ASSERT_TRUE(onEnd.IsEmpty());
  ASSERT_EQ(map->Attach(end), S_OK);
  const QRVMathTransformation own(QRVMathVector(3, 0, 0));
  face->SetResult({bend, leg, end}, {new QRVMathTransformation(own), new QRVMathTransformation(own),
                                     new QRVMathTransformation(own)});
  QRVListPtrQRVCell cells;
  QRVListPtrQRVMathTransformation motions;
  face->ComputeCellTransformationsWithMap(cells, motions);
  ASSERT_EQ(cells, (QRVListPtrQRVCell{bend, leg, end}));
  ASSERT_EQ(motions.Size(), 3);
  const QRVMathPoint expected = FlatFreeEdge(10);
  EXPECT_POINT(*motions[3] * QRVMathPoint(106, 10, 36), expected.GetX(), expected.GetY(), expected.GetZ());
  // The bend's exit motion.
  EXPECT_POINT(*motions[1] * QRVMathPoint(106, 10, 36), 137.541440, 10, 0);
  EXPECT_TRUE(face->IsSameMathTransformation(*motions[2], own)) << "a rigid map keeps the face's own motion";
  QRVSmFoldUnfoldTransfoFace::DeleteMathTransformations(motions);
}

TEST_P(BracketMotions, APlanarCellGetsARigidMapOfThePlacementOrInFixRadiusOfThePlacementAfterTheUnbend) {
  auto face = Face();
  const QRVIMapAnalytic_var analytic = map;
  for (const auto mode : {QRVSmFoldUnfoldFace::NormalMode, QRVSmFoldUnfoldFace::FixRadiusMode}) {
    SCOPED_TRACE(mode);
    face->SetFoldMode(mode);
    QRVListPtrQRVIMapTransformation before;
    maps->GetMapObjects(leg, before);
    ASSERT_EQ(face->AttachPlanarCell(leg, map.Get()), S_OK);
    QRVListPtrQRVIMapTransformation after;
    maps->GetMapObjects(leg, after);
    ASSERT_EQ(after.Size(), before.Size() + 1);
    QRVIMapTransformation* attached = after[after.Size()];
    EXPECT_TRUE(attached->IsKindOf(QRVMapRigidType));
    const QRVMathTransformation expected = mode == QRVSmFoldUnfoldFace::FixRadiusMode
                                               ? analytic->GetPlacement() * analytic->GetUnbendMotion()
                                               : analytic->GetPlacement();
    EXPECT_TRUE(face->IsSameMathTransformation(attached->GetPlacement(), expected));
    maps->Remove(attached);
  }
  EXPECT_EQ(face->AttachPlanarCell(leg, nullptr), E_FAIL);
}

// Each result face rides on the move map when it moves as the part beyond the bend, else on a clone of
// it whose placement is the face's own motion; a planar disconnect cell gets a rigid map of its own.
TEST_P(BracketMotions, ResultFacesRideOnTheMoveMapOrOnClonesPlacedByTheirOwnMotion) {
  auto face = Face();
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  const QRVMathTransformation beyond = moved * QRVMathTransformation(QRVMathVector(0, 0, 7));
  rigid->SetPlacement(beyond);
  face->SetMoveTransformation(rigid.Get());
  face->SetMoveMath(beyond);
  const QRVMathTransformation other = moved * QRVMathTransformation(QRVMathVector(0, 9, 0));
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  face->SetResult({wall, leg, top, bend},
                  {new QRVMathTransformation(beyond), new QRVMathTransformation(other),
                   new QRVMathTransformation(other), nullptr});
  face->SetDisconnectCells({top});
  QRVListPtrQRVIMapTransformation before[2];
  maps->GetMapObjects(leg, before[0]);
  maps->GetMapObjects(top, before[1]);
  ASSERT_EQ(face->AssignCellsToMoveTransformation(), S_OK);

  EXPECT_TRUE(rigid->GetAttachedCells().Contains(wall)) << "moved as the part beyond the bend";
  QRVListPtrQRVIMapTransformation onLeg, onTop;
  maps->GetMapObjects(leg, onLeg);
  ASSERT_EQ(onLeg.Size(), before[0].Size() + 1);
  QRVIMapTransformation* clone = onLeg[onLeg.Size()];
  EXPECT_NE(clone, rigid.Get());
  EXPECT_TRUE(face->IsSameMathTransformation(clone->GetPlacement(), other))
      << "a clone placed by the leg's motion";
  maps->GetMapObjects(top, onTop);
  ASSERT_EQ(onTop.Size(), before[1].Size() + 1) << "the planar disconnect cell gets its own rigid map";
  EXPECT_NE(onTop[onTop.Size()], clone);
  EXPECT_TRUE(face->IsSameMathTransformation(onTop[onTop.Size()]->GetPlacement(), other));
  EXPECT_FALSE(rigid->GetAttachedCells().Contains(bend)) << "a rigid map does not carry the bend";
}

TEST_P(BracketMotions, ACylindricalMapFitsTheBendFaceOnItsAxisAndNotTheWall) {
  auto face = Face();
  EXPECT_TRUE(face->IsCompatibleTransformation(map.Get(), bend));
  EXPECT_FALSE(face->IsCompatibleTransformation(map.Get(), wall));
  EXPECT_FALSE(face->IsCompatibleTransformation(map.Get(), LegLine())) << "an edge is no face";
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  EXPECT_TRUE(face->IsCompatibleTransformation(rigid.Get(), wall));
  EXPECT_FALSE(face->IsCompatibleTransformation(rigid.Get(), bend));
}

TEST_P(BracketMotions, TheFaceHoldsOneReferenceOnEachOfItsMaps) {
  const ULONG held = map->AddRef() - 1;
  map->Release();
  {
    auto face = Face();
    EXPECT_EQ(map->AddRef() - 1, held + 1);
    map->Release();
    map->AddRef();
    face->SetFaceMapTransformation(map.Get());  // the same map again: the reference given is taken over
    face->SetMoveTransformation(map.Get());
    face->SetMoveTransformation(map.Get());
    EXPECT_EQ(map->AddRef() - 1, held + 2) << "one for the face map, one for the move map";
    map->Release();
    QRVIMapTransformation* move = face->GetMapTransformation();
    EXPECT_EQ(move, map.Get());
    move->Release();
  }
  EXPECT_EQ(map->AddRef() - 1, held) << "the face released both";
  map->Release();
}

TEST_P(BracketMotions, MotionsDifferingByTheResolutionAreNotTheSame) {
  auto face = Face();
  const QRVMathTransformation a(QRVMathVector(1, 2, 0));
  EXPECT_TRUE(face->IsSameMathTransformation(a, QRVMathTransformation(QRVMathVector(1, 2, 0.0009))));
  EXPECT_FALSE(face->IsSameMathTransformation(a, QRVMathTransformation(QRVMathVector(1, 2, 0.001))))
      << "exactly the resolution apart";
  EXPECT_FALSE(face->IsSameMathTransformation(
      a, QRVMathTransformation(0.01, QRVMathLine(QRVMathPoint(1, 2, 3), QRVMathVector(0, 0, 1)))));
  EXPECT_FALSE(face->IsSameAngle(nullptr));
  EXPECT_FALSE(face->IsTransfoFaces({}));
  EXPECT_TRUE(face->IsTransfoFaces({wall, bend}));
  EXPECT_FALSE(face->IsFaceToTransform(LegLine(), nullptr)) << "an edge";
  EXPECT_TRUE(face->IsFaceToTransform(bend, nullptr));
}

}  // namespace
