// The transfo face on the bracket's skin: a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100,
// bent up 90 degrees with R = 4 and the standard K factor (K t = 0.801030), about the line x = 100, z = 6.
// The bottom skin holds the bend's outer face (radius 6); flat, the bend is 7.541440 long. The faces are
// made and initialised on the folded sheet, whose side faces bound the bend's arcs, by the test caller, as
// the shape operator of a fold or unfold does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVFoldUnfoldCaller.h"
#include "QRVGeoFactory.h"
#include "QRVISmParameter.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldParamFace.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2;

#define EXPECT_POINT(actual, x, y, z)             \
  do {                                            \
    const QRVMathPoint p_ = (actual);             \
    EXPECT_NEAR(p_.GetX(), (x), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetY(), (y), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-6) << #actual; \
  } while (0)

class BracketSkin : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double k = 0;
  QRVFace* wall = nullptr;
  QRVFace* bend = nullptr;
  QRVFace* leg = nullptr;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
    wall = Folded({50, 25, 0});
    bend = Folded({100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)});
    leg = Folded({106, 25, 20});
    ASSERT_TRUE(wall && bend && leg);
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The record of the bend's outer face, unfolded flat, with that reference.
  QRVSmFoldUnfoldParamFace Record(QRVFace* reference) const {
    QRVSmFoldUnfoldParamFace record(reference, bend, k, 0, QRVListPtrQRVCell{bend},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSkinSide(QRVSmBottomFace);
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({leg});
    record.SetNaturalAngle(90);
    return record;
  }
};

TEST_F(BracketSkin, TheBendSplitsTheSkinIntoTheWallThatStaysAndTheLegThatMoves) {
  QRVFoldUnfoldCaller caller(part.Folded());
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(wall), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldCylindricalTransfoFace"));
  EXPECT_EQ(caller.Attempts(), 1);

  ASSERT_EQ(face->GetFixEdges().Size(), 1);
  ASSERT_EQ(face->GetMoveEdges().Size(), 1);
  EXPECT_EQ(face->GetFixEdges()[1], QRVCell::GetCommonCells(bend, wall, 1)[1])
      << "the bend's line on the wall";
  EXPECT_EQ(face->GetMoveEdges()[1], QRVCell::GetCommonCells(bend, leg, 1)[1]) << "its line on the leg";
  EXPECT_EQ(face->GetFixCells(), (QRVListPtrQRVCell{wall}));
  EXPECT_EQ(face->GetMoveCells(), (QRVListPtrQRVCell{leg}));
  // The skin faces around the ends of each line: the wall or the leg, and the bend itself.
  EXPECT_TRUE(face->GetFixSideFaces().Contains(wall) && !face->GetFixSideFaces().Contains(leg));
  EXPECT_TRUE(face->GetMoveSideFaces().Contains(leg) && !face->GetMoveSideFaces().Contains(wall));
  EXPECT_TRUE(face->GetExtraFaces1().IsEmpty());
  EXPECT_TRUE(face->GetExtraFaces2().IsEmpty());
  EXPECT_TRUE(face->GetExtraFaces3().IsEmpty());

  // The side planes, square to the bend at its two lines: x = 100 and z = 6.
  const QRVMathPlane& fixPlane = face->GetFixSidePlane();
  EXPECT_NEAR(std::abs(fixPlane.GetNormal().GetX()), 1, 1e-9);
  EXPECT_NEAR(fixPlane.GetOrigin().GetX(), 100, 1e-6);
  const QRVMathPlane& movePlane = face->GetMoveSidePlane();
  EXPECT_NEAR(std::abs(movePlane.GetNormal().GetZ()), 1, 1e-9);
  EXPECT_NEAR(movePlane.GetOrigin().GetZ(), 6, 1e-6);

  // Every orientation is the face's own in the skin's shell.
  const QRVSmBody tool(part.Folded(), configuration.Get());
  const auto orientationOf = [&](QRVCell* cell) {
    short orientation = 2;
    tool.GetCellOrientation(cell, orientation);
    return static_cast<int>(orientation);
  };
  for (const auto* side : {&face->GetFixSideFaces(), &face->GetMoveSideFaces()}) {
    const QRVRawCollint& orientations =
        side == &face->GetFixSideFaces() ? face->GetFixSideOrientations() : face->GetMoveSideOrientations();
    ASSERT_EQ(orientations.Size(), side->Size());
    for (int i = 1; i <= side->Size(); ++i) EXPECT_EQ(orientations[i], orientationOf((*side)[i]));
  }
  EXPECT_EQ(face->GetFacesToTransformOrientations(), (QRVRawCollint{orientationOf(bend)}));
  EXPECT_EQ(face->GetShellOrientation(), orientationOf(bend));

  // Its global transformation is the exit motion of the bend's map: the leg's free edge goes flat.
  QRVMathTransformation global;
  face->GetMathTransformation(global);
  EXPECT_POINT(global * QRVMathPoint(106, 10, 36), 137.541440, 10, 0);
}

TEST_F(BracketSkin, WithTheLegAsReferenceTheLegStaysAndTheWallMoves) {
  QRVSmFoldUnfoldParamFace record = Record(leg);
  record.SetSupportFaces1({leg});
  record.SetSupportFaces2({wall});
  QRVFoldUnfoldCaller caller(part.Folded());
  HRESULT code = E_FAIL;
  const auto face = caller.Make(record, t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->GetFixCells(), (QRVListPtrQRVCell{leg}));
  EXPECT_EQ(face->GetMoveCells(), (QRVListPtrQRVCell{wall}));
  QRVMathTransformation global;
  face->GetMathTransformation(global);
  EXPECT_POINT(global * QRVMathPoint(0, 10, 0), 106, 10, -101.541440);
}

TEST_F(BracketSkin, AReferenceThatIsNoWallOfTheBendIsReplacedByTheOneAmongTheFacesThatStay) {
  QRVFace* end = Folded({0, 25, 1});  // the wall's end face x = 0
  ASSERT_TRUE(end);
  {
    // Without faces to fall back on, the caller gives up with the reason.
    QRVFoldUnfoldCaller caller(part.Folded());
    HRESULT code = S_OK;
    EXPECT_FALSE(caller.Make(Record(end), t, code));
    EXPECT_TRUE(FAILED(code));
    QRVSmFoldUnfoldParamFace record = Record(end);
    auto face =
        std::unique_ptr<QRVSmFoldUnfoldTransfoFace>(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    ASSERT_TRUE(face);
    face->SetConfig(configuration.Get());
    face->SetFace(bend);
    face->SetRefFace(end);
    face->SetKFactor(k);
    face->SetFacesToTransform({bend});
    face->SetSupportFaces1({wall});
    face->SetSupportFaces2({leg});
    face->SetSkinSide(QRVSmBottomFace);
    const double thickness = t;
    const HRESULT first = face->ComputeSkinNeighborFaces(part.Folded(), caller.Maps(), &thickness, {}, {});
    ASSERT_TRUE(FAILED(first));
    const QRVError_var error = QRVError::QRVGetLastError(first);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0706");
  }
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {end, wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(end), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  EXPECT_EQ(caller.Attempts(), 2) << "a second initialisation with the wall";
  EXPECT_EQ(face->GetRefFace(), wall);
  EXPECT_EQ(face->GetFixCells(), (QRVListPtrQRVCell{wall}));
  QRVMathTransformation global;
  face->GetMathTransformation(global);
  EXPECT_POINT(global * QRVMathPoint(106, 10, 36), 137.541440, 10, 0);
}

}  // namespace
namespace {

// Removing the bend's faces keeps everything where it is: the whole region is fixed to the wall, along the
// lines where the faces to remove meet it.
TEST_F(BracketSkin, InRemoveFaceModeTheRegionIsFixedToTheWallAlongItsCommonEdges) {
  QRVSmFoldUnfoldParamFace record = Record(wall);
  record.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.others = {&record};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(record, t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsRemoveFaceTransfo());
  EXPECT_TRUE(face->GetMoveEdges().IsEmpty());
  EXPECT_TRUE(face->GetMoveCells().IsEmpty());
  EXPECT_EQ(face->GetFixCells(), (QRVListPtrQRVCell{wall}));
  QRVListPtrQRVCell removed{bend};
  removed.Append(face->GetExtraFaces3());
  QRVListPtrQRVCell common;
  for (QRVCell* cell : removed)
    for (QRVCell* edge : QRVCell::GetCommonCells(cell, wall, 1))
      if (!common.Contains(edge)) common.Append(edge);
  QRVListPtrQRVCell fixEdges;
  for (QRVEdge* edge : face->GetFixEdges()) fixEdges.Append(edge);
  EXPECT_EQ(fixEdges, common);
  EXPECT_EQ(fixEdges.Size(), 1);
}

}  // namespace
