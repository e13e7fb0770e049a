// The transfo faces of the bracket's bend: a wall 100 x 50 x 2 with a flange of leg 30 on its edge
// x = 100, bent up 90 degrees with R = 4 and the standard K factor (K t = 0.801030), about the line
// x = 100, z = 6. Folded, its outer face on the bottom skin is a cylindrical bend face; flat, the strip
// 100 <= x <= 107.541440 is a face to fold. Each face is initialised on the skin as the shape operator
// does, and its maps are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVISmParameter.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldGeometricalTransfoFace.h"
#include "QRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldPlanarTransfoFace.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmOwnedBody.h"
#include "SheetFixtures.h"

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

using TransfoFace = std::unique_ptr<QRVSmFoldUnfoldTransfoFace>;

class BracketFaces : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  double k = 0;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  void SetUp() override { Build(4); }
  void Build(double radius) {
    part.WithRadius(radius);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVFace* Flat(const QRVMathPoint& point) const { return part.FaceAt(QRVFlatView, point); }
  QRVIMapFactory_var Maps(QRVBody* body) const { return QRVCreateMapContainer(body->GetFactory()); }

  // The transfo face of the bend face, made by geometry and given the record's values as the shape
  // operator gives them: the reference face, the target angle in degrees, the fold mode and the walls.
  TransfoFace Make(QRVFace* bend, QRVFace* reference, QRVFace* far, double angle, QRVSmFaceType skin,
                   QRVSmFoldUnfoldFace::FaceSide side, QRVSmFoldUnfoldFace::FaceFoldMode mode,
                   double naturalAngle) {
    QRVSmFoldUnfoldParamFace record(reference, bend, k, angle, QRVListPtrQRVCell{bend}, side, nullptr);
    record.SetConfig(configuration.Get());
    TransfoFace face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
    if (!face) return face;
    face->SetConfig(configuration.Get());
    face->SetFace(bend);
    face->SetRefFace(reference);
    face->SetKFactor(k);
    face->SetAngle(angle);
    face->SetFaceSide(side);
    face->SetFacesToTransform({bend});
    face->SetSupportFaces1({reference});
    face->SetSupportFaces2({far});
    face->SetSkinSide(skin);
    face->SetFoldMode(mode);
    face->SetNaturalAngle(naturalAngle);
    face->SetFoldKFactor(k);
    return face;
  }
  // The outer face of the folded bend on the bottom skin, the wall's face as reference.
  TransfoFace Outer(double angle, QRVSmFoldUnfoldFace::FaceFoldMode mode = QRVSmFoldUnfoldFace::NormalMode) {
    const double r = 4 + t;
    return Make(Folded({100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)}), Folded({50, 25, 0}),
                Folded({106, 25, 20}), angle, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide, mode, 90);
  }
  HRESULT Initialise(QRVSmFoldUnfoldTransfoFace& face, QRVBody* body) {
    QRVIMapFactory_var maps = Maps(body);
    return face.ComputeSkinNeighborFaces(body, maps, &t, {}, {});
  }
  // The bracket's outer bend face taken as a bend of no canonical geometry, set up as the shape operator
  // sets it up, with its remove topology found; not yet initialised on the skin.
  struct AnyGeometry {
    QRVFace *bend = nullptr, *wall = nullptr, *leg = nullptr;
  };
  void SetUpAnyGeometry(QRVSmFoldUnfoldGeometricalTransfoFace& face, AnyGeometry& faces) {
    const double r = 4 + t;
    QRVFace* bend = faces.bend = Folded({100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    QRVFace* wall = faces.wall = Folded({50, 25, 0});
    QRVFace* leg = faces.leg = Folded({106, 25, 20});
    ASSERT_TRUE(bend && wall && leg);
    face.SetConfig(configuration.Get());
    face.SetFace(bend);
    face.SetRefFace(wall);
    face.SetKFactor(k);
    face.SetFaceSide(QRVSmFoldUnfoldFace::ExternalSide);
    face.SetFacesToTransform({bend});
    face.SetSupportFaces1({wall});
    face.SetSupportFaces2({leg});
    face.SetSkinSide(QRVSmBottomFace);
    // The whole flange is unfolded, so its walls need not be coplanar.
    face.SetFullUnfoldFlangeMode(1);
    QRVListPtrQRVSmFoldUnfoldParamFace found;
    const HRESULT topology = face.ComputeTransformTopology(nullptr, {}, {wall}, part.Folded(), bend, found);
    ASSERT_FALSE(FAILED(topology))
        << (QRVError::QRVGetLastError(topology)
                ? QRVError::QRVGetLastError(topology)->GetNLSMessage().ConvertToChar()
                : "");
  }
  static QRVMathTransformation FaceMotion(const QRVSmFoldUnfoldTransfoFace& face) {
    QRVMathTransformation motion;
    EXPECT_EQ(face.GetTransformation(motion), S_OK);
    return motion;
  }
};

TEST_F(BracketFaces, TheFoldedBendIsACylindricalFaceThatUnrollsTheLegFlat) {
  TransfoFace face = Outer(0);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldCylindricalTransfoFace"));
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldRevolTransfoFace"));
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldCanonicalTransfoFace"));
  EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldParamFace"));
  EXPECT_FALSE(face->IsATypeOf("QRVSmFoldUnfoldTransfoFace"));
  EXPECT_TRUE(face->IsCylindrical());
  EXPECT_FALSE(face->IsPlanar());
  EXPECT_NEAR(face->GetTransformationAngle(), Pi / 2, 1e-9);
  ASSERT_EQ(Initialise(*face, part.Folded()), S_OK);
  ASSERT_NE(face->GetFaceMapTransformation(), nullptr);
  EXPECT_TRUE(face->GetFaceMapTransformation()->IsKindOf(QRVMapCylindricType));
  EXPECT_EQ(face->GetSecondTransformation(), nullptr);  // to 0: one map only
  EXPECT_POINT(FaceMotion(*face) * QRVMathPoint(106, 10, 36), 137.541440, 10, 0);
}

TEST_F(BracketFaces, ANewAngleInNormalModeRefoldsOnAMovedAxis) {
  struct Case {
    double angle;
    double x, z;
  } cases[] = {{45, 128.850685, 24.376752}, {-45, 127.436471, -23.790965}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TransfoFace face = Outer(c.angle);
    ASSERT_TRUE(face);
    ASSERT_EQ(Initialise(*face, part.Folded()), S_OK);
    ASSERT_NE(face->GetSecondTransformation(), nullptr);
    const QRVIMapCylindric_var second = face->GetSecondTransformation();
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->GetAngle(), Pi / 4, 1e-9);
    EXPECT_NEAR(second->GetFlatLength(), 7.541440, 1e-6);
    EXPECT_POINT(second->GetFrame().GetOrigin() - QRVMathVector(0, second->GetFrame().GetOrigin().GetY(), 0),
                 100, 0, c.angle > 0 ? 10.801030 : -8.801030);
    EXPECT_POINT(FaceMotion(*face) * QRVMathPoint(106, 10, 36), c.x, 10, c.z);
  }
}

// The fix and move radius modes keep the radius: the first map rolls the whole bend out and the second
// refolds the length the bend needs at 45 degrees, leaving the rest flat.
TEST_F(BracketFaces, FixAndMoveRadiusKeepTheWholeFlatLengthInTheFirstMap) {
  struct Case {
    QRVSmFoldUnfoldFace::FaceFoldMode mode;
    double x;
  } cases[] = {{QRVSmFoldUnfoldFace::FixRadiusMode, 100}, {QRVSmFoldUnfoldFace::MoveRadiusMode, 103.770720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TransfoFace face = Outer(45, c.mode);
    ASSERT_TRUE(face);
    ASSERT_EQ(Initialise(*face, part.Folded()), S_OK);
    const QRVIMapCylindric_var first = face->GetFaceMapTransformation();
    const QRVIMapCylindric_var second = face->GetSecondTransformation();
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->GetFlatLength(), 7.541440, 1e-6);
    EXPECT_NEAR(second->GetFlatLength(), 3.770720, 1e-6);
    EXPECT_NEAR(second->GetFrame().GetOrigin().GetX(), c.x, 1e-6);
    EXPECT_NEAR(second->GetFrame().GetOrigin().GetZ(), 6, 1e-6);
  }
}

TEST_F(BracketFaces, AFoldModeTheBendHasNoRoomForSaysWhy) {
  struct Case {
    double angle;
    QRVSmFoldUnfoldFace::FaceFoldMode mode;
    const char* key;
  } cases[] = {
      {90, QRVSmFoldUnfoldFace::FixRadiusMode, "QRVBendoraInputError_ERR_0721"},
      {120, QRVSmFoldUnfoldFace::FixRadiusMode, "QRVBendoraInputError_ERR_0721"},
      {120, QRVSmFoldUnfoldFace::MoveRadiusMode, "QRVBendoraInputError_ERR_0723"},
      {-45, QRVSmFoldUnfoldFace::FixRadiusMode, "QRVBendoraInputError_ERR_0720"},
      {-45, QRVSmFoldUnfoldFace::MoveRadiusMode, "QRVBendoraInputError_ERR_0722"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TransfoFace face = Outer(c.angle, c.mode);
    ASSERT_TRUE(face);
    const HRESULT code = Initialise(*face, part.Folded());
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), c.key);
    if (c.angle == 90) {
      // The bend angle in degrees names the bend.
      EXPECT_NE(std::string(error->GetNLSMessage().ConvertToChar()).find("90"), std::string::npos);
    }
    EXPECT_EQ(face->GetFaceMapTransformation(), nullptr);
  }
}

// With a reference on neither side of the bend, a side that is itself to be transformed tells the other
// one as the side that moves, with no fix side; a reference that tells nothing is refused.
TEST_F(BracketFaces, AReferenceOnNeitherSideLetsTheSideToTransformTellTheOther) {
  TransfoFace face = Outer(0);
  ASSERT_TRUE(face);
  const double r = 4 + t;
  QRVFace* bend = Folded({100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
  QRVFace* wall = Folded({50, 25, 0});
  QRVFace* leg = Folded({106, 25, 20});
  QRVFace* end = Folded({0, 25, 1});
  ASSERT_TRUE(bend && wall && leg && end);
  ASSERT_NE(end, wall);
  QRVLoop* loop = bend->GetLoops()[1];
  struct Case {
    QRVFace* toTransform;  // besides the bend
    QRVFace* moving;
  } cases[] = {{wall, leg}, {leg, wall}};
  for (const Case& c : cases) {
    QRVListPtrQRVCell fixEdges, fixCells, moveEdges, moveCells, firsts, seconds, sides, fixSupports,
        moveSupports, impacted;
    ASSERT_EQ(face->ComputeLoopSplit(bend, {bend, c.toTransform}, loop, end, part.Folded(), fixEdges,
                                     fixCells, moveEdges, moveCells, firsts, seconds, sides, fixSupports,
                                     moveSupports, impacted),
              S_OK);
    EXPECT_TRUE(fixEdges.IsEmpty() && fixCells.IsEmpty());
    EXPECT_EQ(moveCells, (QRVListPtrQRVCell{c.moving}));
    ASSERT_EQ(moveEdges.Size(), 1);
    EXPECT_TRUE(fixSupports.IsEmpty());
    EXPECT_EQ(moveSupports, (QRVListPtrQRVCell{c.toTransform}));
  }
  QRVListPtrQRVCell lists[10];
  const HRESULT refused =
      face->ComputeLoopSplit(bend, {bend}, loop, end, part.Folded(), lists[0], lists[1], lists[2], lists[3],
                             lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]);
  const QRVError_var error = QRVError::QRVGetLastError(refused);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0706");
}

TEST_F(BracketFaces, AMapOfNoAngleIsRefusedAndOnlyRevolutionFacesShareAnAngle) {
  TransfoFace outer = Outer(0);
  ASSERT_TRUE(outer);
  QRVIMapFactory_var maps = Maps(part.Folded());
  QRVIMapTransformation_var map;
  const HRESULT code = outer->CreateCylindricalTransfo(maps, QRVMathAxis(), 0, 7.541440, map);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0702");
  EXPECT_FALSE(map);

  // Two faces of the bend with equal angles share them; a planar face of the same target angle does not.
  TransfoFace other = Outer(0);
  EXPECT_TRUE(outer->IsSameAngle(other.get()));
  EXPECT_FALSE(outer->IsSameAngle(nullptr));
  TransfoFace strip =
      Make(Flat({103.770720, 25, 0}), Flat({50, 25, 0}), Flat({120, 25, 0}), 0, QRVSmBottomFace,
           QRVSmFoldUnfoldFace::ExternalSide, QRVSmFoldUnfoldFace::NormalMode, 90);
  ASSERT_TRUE(strip);
  EXPECT_FALSE(outer->IsSameAngle(strip.get()));
  TransfoFace refolded = Outer(45);
  EXPECT_FALSE(outer->IsSameAngle(refolded.get()));
}

TEST_F(BracketFaces, TheFlatStripFoldsBackOntoTheBendFromEitherSkin) {
  struct Case {
    double z;
    QRVSmFaceType skin;
    QRVSmFoldUnfoldFace::FaceSide side;
  } cases[] = {{0, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide},
               {2, QRVSmTopFace, QRVSmFoldUnfoldFace::InternalSide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    TransfoFace face = Make(Flat({103.770720, 25, c.z}), Flat({50, 25, c.z}), Flat({120, 25, c.z}), 90,
                            c.skin, c.side, QRVSmFoldUnfoldFace::NormalMode, 90);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldPlanarTransfoFace"));
    EXPECT_EQ(face->GetTransformationAngle(), 90);
    ASSERT_EQ(Initialise(*face, part.Flat()), S_OK);
    const QRVIMapCylindric_var map = face->GetFaceMapTransformation();
    ASSERT_TRUE(map);
    const QRVMathAxis frame = map->GetFrame();
    EXPECT_NEAR(frame.GetOrigin().GetX(), 100, 1e-6);
    EXPECT_NEAR(frame.GetOrigin().GetZ(), 6, 1e-6);  // R' = 4
    EXPECT_POINT(QRVMathPoint() + frame.GetFirstDirection(), 0, 0, -1);
    EXPECT_POINT(QRVMathPoint() + frame.GetSecondDirection(), -1, 0, 0);
    EXPECT_POINT(QRVMathPoint() + frame.GetThirdDirection(), 0, 1, 0);
    // A face to fold takes the inverse of its face's motion.
    QRVMathTransformation global;
    face->GetMathTransformation(global);
    EXPECT_POINT(global * QRVMathPoint(137.541440, 10, c.z), 106 - c.z, 10, 36);
  }

  // In remove-face mode the map is a rigid one.
  TransfoFace removed =
      Make(Flat({103.770720, 25, 0}), Flat({50, 25, 0}), Flat({120, 25, 0}), 90, QRVSmBottomFace,
           QRVSmFoldUnfoldFace::ExternalSide, QRVSmFoldUnfoldFace::NormalMode, 90);
  ASSERT_TRUE(removed);
  removed->SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
  QRVIMapFactory_var maps = Maps(part.Flat());
  ASSERT_EQ(removed->CreateTransformation(maps, &t), S_OK);
  ASSERT_NE(removed->GetFaceMapTransformation(), nullptr);
  EXPECT_TRUE(removed->GetFaceMapTransformation()->IsKindOf(QRVMapRigidType));
}

// The flat pattern of a channel, a second flange of leg 30 on the wall's edge x = 0: leg, strip, wall,
// strip, leg. On the strip of the bend at x = 100, folded at a level that looks for the faces hanging
// on a strip, the edges along the bend's axis lie on its two lines, so no face hangs beside them; and
// each side of the strip hangs on it by its line alone: what lies beyond the fix edge (the wall, the
// other bend's strip and its leg) never reaches the strip again, nor does the leg beyond the move edge.
TEST_F(BracketFaces, OnAChannelsFlatStripEachSideHangsByItsOwnLine) {
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  QRVFace* strip = Flat({103.770720, 25, 0});
  QRVFace* wall = Flat({50, 25, 0});
  QRVFace* leg = Flat({120, 25, 0});
  QRVFace* otherStrip = Flat({-3.770720, 25, 0});
  QRVFace* otherLeg = Flat({-20, 25, 0});
  ASSERT_TRUE(strip && wall && leg && otherStrip && otherLeg);
  QRVListPtrQRVCell distinct{strip, wall, leg, otherStrip, otherLeg};
  distinct.RemoveDuplicates();
  ASSERT_EQ(distinct.Size(), 5);
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 184);
  TransfoFace face = Make(strip, wall, leg, 90, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide,
                          QRVSmFoldUnfoldFace::NormalMode, 90);
  ASSERT_TRUE(face);
  auto* planar = dynamic_cast<QRVSmFoldUnfoldPlanarTransfoFace*>(face.get());
  ASSERT_NE(planar, nullptr);
  ASSERT_EQ(Initialise(*face, part.Flat()), S_OK);
  EXPECT_EQ(face->GetAdditionalTransformationCount(), 0);
  ASSERT_EQ(face->GetFixEdges().Size(), 1);
  ASSERT_EQ(face->GetMoveEdges().Size(), 1);
  QRVEdge* fixEdge = face->GetFixEdges()[1];
  QRVEdge* moveEdge = face->GetMoveEdges()[1];
  const QRVIMapCylindric_var map = face->GetFaceMapTransformation();
  ASSERT_TRUE(map);
  const QRVMathVector axis = map->GetFrame().GetThirdDirection();
  QRVMathPoint fixPoint, movePoint;
  QRVMathDirection fixDirection, moveDirection;
  face->GetFixEdgesLine(fixPoint, fixDirection);
  face->GetMoveEdgesLine(movePoint, moveDirection);

  QRVLoop* outer = nullptr;
  for (QRVLoop* loop : strip->GetLoops())
    if (loop->GetLocation() == QRVLoop::Outer) outer = loop;
  ASSERT_NE(outer, nullptr);
  QRVListPtrQRVCell onFix, onMove, aligned, alignedFaces, islands, others;
  ASSERT_EQ(planar->ClassifyLoopEdges(part.Flat(), strip, {strip}, outer, axis, 0, fixPoint, fixDirection,
                                      movePoint, moveDirection, onFix, onMove, aligned, alignedFaces, islands,
                                      others),
            S_OK);
  EXPECT_EQ(onFix, (QRVListPtrQRVCell{fixEdge}));
  EXPECT_EQ(onMove, (QRVListPtrQRVCell{moveEdge}));
  EXPECT_TRUE(aligned.IsEmpty() && alignedFaces.IsEmpty() && islands.IsEmpty());
  EXPECT_TRUE(others.IsEmpty()) << "the strip's sides border no skin face";

  // Each line's edge, with the face beyond it, is a group of its own round the loop.
  QRVListPtrQRVCell edges{moveEdge, fixEdge}, faces{leg, wall};
  ASSERT_EQ(planar->ComputeIslandFaces(part.Flat(), strip, outer, edges, faces, islands), S_OK);
  EXPECT_EQ(islands, (QRVListPtrQRVCell{leg, wall, otherStrip, otherLeg}));
  EXPECT_EQ(edges, (QRVListPtrQRVCell{moveEdge, fixEdge}));
  EXPECT_EQ(faces, (QRVListPtrQRVCell{leg, wall}));
  QRVListPtrQRVCell unpaired{moveEdge};
  EXPECT_EQ(planar->ComputeIslandFaces(part.Flat(), strip, outer, unpaired, faces, islands), E_FAIL);
  EXPECT_TRUE(islands.IsEmpty());

  // With nothing hanging beside its lines, the strip adds no pair and keeps its extra faces, at this level
  // as below it.
  for (const short level : {184, 183}) {
    SCOPED_TRACE(level);
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    QRVListPtrQRVCell firsts{fixEdge}, seconds{wall}, extra1{otherStrip}, extra2{otherLeg};
    ASSERT_EQ(planar->ComputeExtraFaces(part.Flat(), {strip}, firsts, seconds, extra1, extra2), S_OK);
    EXPECT_EQ(firsts, (QRVListPtrQRVCell{fixEdge}));
    EXPECT_EQ(seconds, (QRVListPtrQRVCell{wall}));
    EXPECT_EQ(extra1, (QRVListPtrQRVCell{otherStrip}));
    EXPECT_EQ(extra2, (QRVListPtrQRVCell{otherLeg}));
  }
}

// The flat strip's loop splits by the record's supports: the reference's side stays, whichever side it
// is on, whatever the lists handed in held; a reference on neither side splits nothing, and says why when
// no side is to be transformed.
TEST_F(BracketFaces, TheFlatStripSplitsAtTheSideOfItsReference) {
  QRVFace* strip = Flat({103.770720, 25, 0});
  QRVFace* wall = Flat({50, 25, 0});
  QRVFace* leg = Flat({120, 25, 0});
  QRVFace* end = Flat({0, 25, 1});
  ASSERT_TRUE(strip && wall && leg && end);
  TransfoFace face = Make(strip, wall, leg, 90, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide,
                          QRVSmFoldUnfoldFace::NormalMode, 90);
  ASSERT_TRUE(face);
  ASSERT_EQ(Initialise(*face, part.Flat()), S_OK);
  QRVLoop* loop = strip->GetLoops()[1];
  QRVEdge* onWall = EdgeBetween(*part.Flat(), {100, 0, 0}, {100, 50, 0});
  QRVEdge* onLeg = EdgeBetween(*part.Flat(), {107.541440, 0, 0}, {107.541440, 50, 0});
  ASSERT_TRUE(onWall && onLeg);
  struct Case {
    QRVFace* reference;
    QRVEdge *fixEdge, *moveEdge;
    QRVFace *fixed, *moving;
  } cases[] = {{wall, onWall, onLeg, wall, leg}, {leg, onLeg, onWall, leg, wall}};
  for (const Case& c : cases) {
    QRVListPtrQRVCell lists[10];
    for (QRVListPtrQRVCell& list : lists) list.Append(end);
    ASSERT_EQ(
        face->ComputeLoopSplit(strip, {strip}, loop, c.reference, part.Flat(), lists[0], lists[1], lists[2],
                               lists[3], lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]),
        S_OK);
    EXPECT_EQ(lists[0], (QRVListPtrQRVCell{c.fixEdge}));
    EXPECT_EQ(lists[1], (QRVListPtrQRVCell{c.fixed}));
    EXPECT_EQ(lists[2], (QRVListPtrQRVCell{c.moveEdge}));
    EXPECT_EQ(lists[3], (QRVListPtrQRVCell{c.moving}));
    EXPECT_TRUE(lists[6].IsEmpty()) << "the strip's sides border no skin face";
    for (int i : {7, 8, 9}) EXPECT_TRUE(lists[i].IsEmpty()) << i;
  }
  QRVListPtrQRVCell lists[10];
  auto split = [&](const QRVListPtrQRVCell& toTransform, QRVLoop* along) {
    return face->ComputeLoopSplit(strip, toTransform, along, end, part.Flat(), lists[0], lists[1], lists[2],
                                  lists[3], lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]);
  };
  const QRVError_var error = QRVError::QRVGetLastError(split({strip}, loop));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0706");
  EXPECT_EQ(split({strip, leg}, loop), E_FAIL);
  EXPECT_TRUE(lists[0].IsEmpty() && lists[2].IsEmpty());
  EXPECT_EQ(split({strip}, nullptr), E_FAIL);
}

TEST_F(BracketFaces, AnEditedRadiusIsFoundAgainFromTheStrip) {
  Build(6);
  TransfoFace face = Make(Flat({105, 25, 0}), Flat({50, 25, 0}), Flat({125, 25, 0}), 90, QRVSmBottomFace,
                          QRVSmFoldUnfoldFace::ExternalSide, QRVSmFoldUnfoldFace::NormalMode, 90);
  ASSERT_TRUE(face);
  ASSERT_EQ(Initialise(*face, part.Flat()), S_OK);
  const QRVIMapCylindric_var map = face->GetFaceMapTransformation();
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetFrame().GetOrigin().GetZ(), 8, 1e-6);  // R' = 6
  EXPECT_NEAR(map->GetFlatLength(), 10.821335, 1e-6);
  EXPECT_POINT(map->GetExitMotion() * QRVMathPoint(108, 10, 38), 140.821335, 10, 0);
}

// Taken as a bend of no canonical geometry, the bracket's outer face is carried by a foreign map on its
// neutral fibre, folded and flat, and its fixed side is the wall its remove topology keeps.
TEST_F(BracketFaces, ABendOfAnyGeometryIsCarriedOnItsNeutralFibre) {
  QRVSmFoldUnfoldGeometricalTransfoFace face;
  AnyGeometry faces;
  SetUpAnyGeometry(face, faces);
  ASSERT_TRUE(faces.bend);
  const HRESULT initialised = Initialise(face, part.Folded());
  ASSERT_EQ(initialised, S_OK)
      << (QRVError::QRVGetLastError(initialised)
              ? QRVError::QRVGetLastError(initialised)->GetNLSMessage().ConvertToChar()
              : "");
  ASSERT_NE(face.GetFlatNeutralBody(), nullptr);
  ASSERT_NE(face.GetRefWireBody(), nullptr);
  const QRVIMapForeign_var map = face.GetFaceMapTransformation();
  ASSERT_TRUE(map);
  // The neutral fibre lies (1 - K) t inside the outer skin; the map carries a little more than that.
  EXPECT_NEAR(map->GetMaxDistance(), std::max(k * t, (1 - k) * t) + 0.001, 1e-9);
  auto* data = dynamic_cast<QRVSmMapFlangeData*>(map->GetForeignData());
  ASSERT_NE(data, nullptr);
  QRVBody *folded = nullptr, *flat = nullptr;
  data->GetRefCurves(folded, flat);
  EXPECT_EQ(folded, face.GetRefWireBody());
  data->GetRefSurfaces(folded, flat);
  EXPECT_EQ(folded, face.GetNeutralResultBody());
  EXPECT_EQ(flat, face.GetFlatNeutralBody());

  // Its record refers to the flat neutral body and the reference wire, copies of the face's own.
  QRVSmFoldUnfoldMapForeign* record = nullptr;
  EXPECT_EQ(face.CreateMapForeign(nullptr, record), S_OK);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetRefSurfaceBody(), nullptr);
  EXPECT_NE(record->GetRefSurfaceBody(), face.GetFlatNeutralBody());
  EXPECT_EQ(record->GetRefSurfaceBody()->GetDomains(), face.GetFlatNeutralBody()->GetDomains());
  EXPECT_NEAR(record->GetLength(), map->GetMaxDistance(), 1e-12);
  delete record;
}

// With the shell unfold switched on, the bend of no canonical geometry is left to the shell unfolder: its
// split through the remove topology is the same, no neutral fibre is built, and its foreign map is made
// all the same, with no reference surfaces.
TEST_F(BracketFaces, UnderTheShellUnfoldABendOfAnyGeometryBuildsNoNeutralFibre) {
  QRVSmFoldUnfoldGeometricalTransfoFace usual;
  AnyGeometry faces;
  SetUpAnyGeometry(usual, faces);
  ASSERT_TRUE(faces.bend);
  ASSERT_EQ(Initialise(usual, part.Folded()), S_OK);
  ASSERT_NE(usual.GetFlatNeutralBody(), nullptr);

  struct Switch {
    Switch() { QRVSheetMetal::SetActive("QRVSmUnfoldWithShellUnfold", true); }
    ~Switch() { QRVSheetMetal::SetActive("QRVSmUnfoldWithShellUnfold", false); }
  } on;
  QRVSmFoldUnfoldGeometricalTransfoFace face;
  SetUpAnyGeometry(face, faces);
  ASSERT_TRUE(face.IsUnfoldShellMode());
  ASSERT_EQ(Initialise(face, part.Folded()), S_OK);
  EXPECT_EQ(face.GetNeutralResultBody(), nullptr);
  EXPECT_EQ(face.GetFlatNeutralBody(), nullptr);
  EXPECT_EQ(face.GetRefWireBody(), nullptr);
  EXPECT_FALSE(face.GetFixCells().IsEmpty());
  EXPECT_EQ(face.GetFixCells(), usual.GetFixCells());
  EXPECT_EQ(face.GetFixEdges(), usual.GetFixEdges());
  const QRVIMapForeign_var map = face.GetFaceMapTransformation();
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetMaxDistance(), std::max(k * t, (1 - k) * t) + 0.001, 1e-9);
  auto* data = dynamic_cast<QRVSmMapFlangeData*>(map->GetForeignData());
  ASSERT_NE(data, nullptr);
  QRVBody *folded = nullptr, *flat = nullptr;
  data->GetRefSurfaces(folded, flat);
  EXPECT_EQ(folded, nullptr);
  EXPECT_EQ(flat, nullptr);
}

// The record of a transformed bend of no canonical geometry holds each first cell of its result faces,
// found through the shape operator's journal, with the motion of the face it comes from. The neutral-fibre
// road of such a bend stops before the shell unfolder exists, so the bend's results are those of its
// cylindrical face, handed over as to a face of the same line.
TEST_F(BracketFaces, TheRecordOfABendOfAnyGeometryFollowsItsResultToItsFirstCells) {
  TransfoFace leader = Outer(0);
  ASSERT_TRUE(leader);
  ASSERT_EQ(Initialise(*leader, part.Folded()), S_OK);
  QRVGeoFactory* factory = part.Folded()->GetFactory();
  const QRVSmBody tool(part.Folded(), configuration.Get());
  QRVRawCollint orientations;
  tool.GetCellsOrientation(leader->GetMoveSideFaces(), orientations);
  QRVBody* moveSide = nullptr;
  ASSERT_EQ(QRVSmBody(nullptr, configuration.Get())
                .CreateBody(factory, leader->GetMoveSideFaces(), orientations, moveSide),
            S_OK);
  QRVSmOwnedBody moveSideBody(*factory, moveSide);
  QRVMapTopTools tools(factory, configuration.Get());
  QRVSmOwnedBody flatSide(*factory, tools.SmartTransformation(leader->GetFaceMapTransformation(), moveSide,
                                                              nullptr, FoldToUnfold));
  ASSERT_TRUE(flatSide);
  const std::unique_ptr<QRVKBWJournalList> moved = tools.TakeJournal();
  QRVKBWJournalList received(configuration.Get());
  QRVTopData callerData(configuration.Get(), &received);
  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  ASSERT_EQ(leader->TransformShape(factory, moved.get(), &callerData, part.Folded(), &thickness, {}, {},
                                   nullptr, nullptr, axisIntersection, sameLine, additional),
            S_OK);
  ASSERT_EQ(leader->GetResultFaces().Size(), 1);
  QRVCell* strip = leader->GetResultFaces()[1];

  QRVSmFoldUnfoldGeometricalTransfoFace face;
  AnyGeometry faces;
  SetUpAnyGeometry(face, faces);
  ASSERT_TRUE(faces.bend);
  ASSERT_EQ(Initialise(face, part.Folded()), S_OK);
  face.CopyTransformData(*leader);
  QRVListPtrQRVCell results;
  QRVListPtrQRVMathTransformation motions;
  face.GetResultCellsAndTransformations(results, motions);
  ASSERT_EQ(results, (QRVListPtrQRVCell{strip}));
  ASSERT_EQ(motions.Size(), 1);
  ASSERT_NE(motions[1], nullptr);
  const QRVMathTransformation motion = *motions[1];
  QRVSmFoldUnfoldTransfoFace::DeleteMathTransformations(motions);

  // Through the journal the strip leads back to the folded bend face it was made from.
  QRVSmFoldUnfoldMapForeign* record = nullptr;
  EXPECT_EQ(face.CreateMapForeign(&received, record), S_OK);
  ASSERT_NE(record, nullptr);
  QRVListPtrQRVCell transformed, reference;
  record->GetTransformedCells(transformed);
  EXPECT_EQ(transformed, (QRVListPtrQRVCell{faces.bend}));
  QRVListPtrQRVMathTransformation kept;
  record->GetMathTransformations(kept);
  ASSERT_EQ(kept.Size(), 1);
  const QRVMathPoint leg = motion * QRVMathPoint(106, 10, 36);
  EXPECT_POINT(*kept[1] * QRVMathPoint(106, 10, 36), leg.GetX(), leg.GetY(), leg.GetZ());
  QRVSmFoldUnfoldTransfoFace::DeleteMathTransformations(kept);
  record->GetReferenceCells(reference);
  QRVListPtrQRVCell removeTopology;
  face.GetRemoveTopologyCells(removeTopology);
  EXPECT_EQ(reference, removeTopology);
  delete record;

  // A result face made from two cells brings both, each with the face's motion.
  QRVKBWJournalList merged(configuration.Get());
  merged.Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{faces.bend, faces.leg},
                QRVListPtrQRVGeometry{strip});
  record = nullptr;
  EXPECT_EQ(face.CreateMapForeign(&merged, record), S_OK);
  ASSERT_NE(record, nullptr);
  record->GetTransformedCells(transformed);
  ASSERT_EQ(transformed.Size(), 2);
  EXPECT_TRUE(transformed.Contains(faces.bend) && transformed.Contains(faces.leg));
  record->GetMathTransformations(kept);
  ASSERT_EQ(kept.Size(), 2);
  for (QRVMathTransformation* each : kept)
    EXPECT_POINT(*each * QRVMathPoint(106, 10, 36), leg.GetX(), leg.GetY(), leg.GetZ());
  QRVSmFoldUnfoldTransfoFace::DeleteMathTransformations(kept);
  delete record;
}

// The plate 100 x 50 x 2 with a flat bend at x = 60 drawn in the flat pattern: its zone, the strip
// 56.229280 <= x <= 63.770720 of the flat view, folds back on a bend of the part's radius.
TEST(FlatBendZone, FoldsBackOnTheBendOfThePartsRadius) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.FlatBend({.at = 60, .drawnFlat = true}));
  ASSERT_EQ(part.Update(), "");
  double k = 0;
  QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  QRVFace* zone = part.FaceAt(QRVFlatView, {60, 25, 0});
  QRVFace* fixed = part.FaceAt(QRVFlatView, {20, 25, 0});
  QRVFace* moving = part.FaceAt(QRVFlatView, {90, 25, 0});
  ASSERT_TRUE(zone && fixed && moving);
  ASSERT_NE(zone, fixed);
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVSmFoldUnfoldParamFace record(fixed, zone, k, 90, QRVListPtrQRVCell{zone},
                                  QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record.SetConfig(configuration.Get());
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
  ASSERT_TRUE(face);
  face->SetConfig(configuration.Get());
  face->SetFace(zone);
  face->SetRefFace(fixed);
  face->SetKFactor(k);
  face->SetAngle(90);
  face->SetNaturalAngle(90);
  face->SetFaceSide(QRVSmFoldUnfoldFace::ExternalSide);
  face->SetFacesToTransform({zone});
  face->SetSupportFaces1({fixed});
  face->SetSupportFaces2({moving});
  face->SetSkinSide(QRVSmBottomFace);
  QRVIMapFactory_var maps = QRVCreateMapContainer(part.Flat()->GetFactory());
  ASSERT_EQ(face->ComputeSkinNeighborFaces(part.Flat(), maps, &t, {}, {}), S_OK);
  const QRVIMapCylindric_var map = face->GetFaceMapTransformation();
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetFlatLength(), 7.541440, 1e-6);
  EXPECT_NEAR(map->GetAngle(), Pi / 2, 1e-9);
  // R' = 7.541440 / (pi / 2) - K t = 4: the axis stands over the fixed edge line, 4 beyond the inner skin.
  const QRVMathPoint origin = map->GetFrame().GetOrigin();
  const double fixLine = 60 - 7.541440 / 2;
  EXPECT_NEAR(origin.GetX(), fixLine, 1e-6);
  EXPECT_NEAR(std::fabs(origin.GetZ() - 1), 4 + 1, 1e-6);
}

}  // namespace
