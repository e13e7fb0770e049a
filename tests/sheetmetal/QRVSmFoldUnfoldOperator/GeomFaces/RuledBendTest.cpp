// The ruled bend on a test-made sheet: its inner skin drawn as a wall y = 0 for -30 <= x <= 0, the
// extruded parabola y = x^2 / 20 for 0 <= x <= 10 and a wall leaving (10, 5) at 45 degrees for 20, swept
// over 0 <= z <= 50, and thickened by t = 2 away from the parabola's centre of curvature into a sheet of
// two typed and linked skins, each pair of faces with its map; K = 0.4. The transfo face of either skin
// lays the far wall in the plane of the fixed one at the width the bend develops on the one neutral
// fibre, and keeps a map of the bend's surface onto itself. The other geometries' face answers no
// canonical geometry and splits through its remove topology only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldGeometricalTransfoFace.h"
#include "QRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnfoldRuledSurfaceTransfoFace.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"
#include "QRVTopTools.h"
#include "SheetFixtures.h"
#include "TwoSkinSheet.h"

namespace {

constexpr double t = 2;
const double s = 20 / std::sqrt(2.0);

#define EXPECT_POINT(actual, x, y, z)             \
  do {                                            \
    const QRVMathPoint p_ = (actual);             \
    EXPECT_NEAR(p_.GetX(), (x), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetY(), (y), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-6) << #actual; \
  } while (0)

class RuledBend : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  // The drawn skin, and the sheet made from it: the faces and edges below are the sheet's, on the drawn
  // skin's place unless told.
  QRVBody* drawn = nullptr;
  TwoSkinSheet sheet;
  QRVBody* skin = nullptr;
  QRVFace *wall = nullptr, *bend = nullptr, *far = nullptr;
  QRVEdge *fixEdge = nullptr, *moveEdge = nullptr;
  bool concave = false;  // the sheet lies on the parabola's concave side

  // The profile drawn from the fixed wall's free end, or backwards from the far wall's, which turns the
  // skin's faces over: the sheet, thickened along their normals, then lies on the concave side, and the
  // drawn skin is its outer one.
  void MakeSkin(bool backwards) {
    concave = backwards;
    QRVCurve* curves[] = {
        factory->CreateLine(QRVMathPoint(-30, 0, 0), QRVMathPoint(0, 0, 0)),
        factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2),
        factory->CreateLine(QRVMathPoint(10, 5, 0), QRVMathPoint(10 + s, 5 + s, 0)),
    };
    QRVTopData quiet;
    QRVCurve* ordered[] = {curves[2], curves[1], curves[0]};
    const short signs[] = {-1, -1, -1};
    std::unique_ptr<QRVWireOperator> wire(
        backwards ? QRVCreateTopWire(factory.Get(), &quiet, 3, ordered, nullptr, signs)
                  : QRVCreateTopWire(factory.Get(), &quiet, 3, curves));
    ASSERT_EQ(wire->Run(), 0);
    drawn = Sweep(*factory, wire->GetResult(), {0, 0, 0}, {0, 0, 50});
    ASSERT_NE(drawn, nullptr);
    QRVFace *drawnWall = nullptr, *drawnBend = nullptr, *drawnFar = nullptr;
    for (QRVCell* cell : drawn->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      const QRVMathPoint middle = face->GetOwnPoint();
      (middle.GetX() < -1e-6 ? drawnWall : middle.GetX() < 10 - 1e-6 ? drawnBend : drawnFar) = face;
    }
    ASSERT_TRUE(drawnWall && drawnBend && drawnFar);
    // As a feature leaves it: the walls carried rigidly, the bend by a map of its own surface.
    QRVIMapTransformation_var wallMap = maps->CreateMapTransformation(QRVMapRigidType);
    QRVIMapTransformation_var farMap = maps->CreateMapTransformation(QRVMapRigidType);
    QRVIMapTransformation_var bendMap;
    const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(drawnBend);
    ASSERT_EQ(maps->CreateMapTransformation(drawnBend->GetSurface(), box, drawnBend->GetSurface(), box,
                                            QRVMathTransformation2D(), 2, bendMap),
              S_OK);
    // The inner skin is the sheet's top.
    sheet = ThickenSkin(*factory, *drawn, {drawnWall, drawnBend, drawnFar}, t,
                        backwards ? QRVSmBottomFace : QRVSmTopFace, {wallMap, bendMap, farMap});
    ASSERT_NE(sheet.solid, nullptr);
    skin = sheet.solid;
    wall = sheet.Near(drawnWall), bend = sheet.Near(drawnBend), far = sheet.Near(drawnFar);
    fixEdge = EdgeBetween(*skin, {0, 0, 0}, {0, 0, 50});
    moveEdge = EdgeBetween(*skin, {10, 5, 0}, {10, 5, 50});
    ASSERT_TRUE(fixEdge && moveEdge);
  }

  // The ruled face of the bend on the drawn skin, or on the other one.
  std::unique_ptr<QRVSmFoldUnfoldRuledSurfaceTransfoFace> Face(bool otherSkin = false) const {
    const bool inner = concave == otherSkin;
    QRVFace* const* faces = otherSkin ? sheet.far.data() : sheet.near.data();
    auto face = std::make_unique<QRVSmFoldUnfoldRuledSurfaceTransfoFace>();
    face->SetConfig(configuration.Get());
    face->SetFace(faces[1]);
    face->SetRefFace(faces[0]);
    face->SetKFactor(0.4);
    face->SetFaceSide(inner ? QRVSmFoldUnfoldFace::InternalSide : QRVSmFoldUnfoldFace::ExternalSide);
    face->SetFacesToTransform({faces[1]});
    face->SetSupportFaces1({faces[0]});
    face->SetSupportFaces2({faces[2]});
    face->SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RuledSurfaceBit);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(faces[1], type);
    face->SetSkinSide(type);
    return face;
  }
};

// The bend of each skin lays the far wall flat at the width of the one neutral fibre: K t from the inner
// skin, (1 - K) t from the outer one, on the side of the material.
TEST_F(RuledBend, TheFarWallIsLaidFlatAtTheWidthTheBendDevelopsOnItsNeutralFibre) {
  // 5 (sqrt 2 + asinh 1) = 11.477936 of parabola, and its parallel on the neutral fibre: K t pi / 4 longer
  // on the convex side, (1 - K) t pi / 4 shorter on the concave one.
  const double parabola = 11.477936;
  struct Case {
    bool backwards, otherSkin;
    double neutral, width, y;  // the fixed wall's face of that skin lies on the plane y
  } cases[] = {
      {false, false, 0.8, parabola + 0.8 * QRVPI / 4, 0},
      {false, true, 1.2, parabola + 0.8 * QRVPI / 4, -t},
      {true, false, 1.2, parabola - 1.2 * QRVPI / 4, 0},
      {true, true, 0.8, parabola - 1.2 * QRVPI / 4, t},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.backwards ? "drawn backwards" : "drawn forwards") +
                 (c.otherSkin ? ", the other skin" : ", the drawn skin"));
    MakeSkin(c.backwards);
    if (HasFatalFailure()) return;
    auto face = Face(c.otherSkin);
    EXPECT_TRUE(face->IsRuled());
    EXPECT_TRUE(face->IsATypeOf("QRVSmFoldUnfoldBaseGeometricalTransfoFace"));
    EXPECT_EQ(face->GetTransformationAngle(), 0.0);
    ASSERT_NEAR(face->GetNeutralLength(t), c.neutral, 1e-12);
    QRVFace* onSkin = c.otherSkin ? sheet.far[1] : bend;
    // The rulings that bound the bend on that skin.
    QRVListPtrQRVCell rulings[2];
    for (QRVCell* cell : onSkin->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathVector along = edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start);
      if (std::fabs(along.GetZ()) < 49) continue;
      rulings[edge->GetOwnPoint().GetX() < 5 ? 0 : 1].Append(edge);
    }
    ASSERT_EQ(rulings[0].Size(), 1);
    ASSERT_EQ(rulings[1].Size(), 1);
    ASSERT_EQ(face->ComputeRuledTransformation(t, onSkin, skin, rulings[0], rulings[1]), S_OK);
    QRVMathTransformation motion;
    ASSERT_EQ(face->GetTransformation(motion), S_OK);
    const QRVMathPoint start = static_cast<QRVEdge*>(rulings[1][1])->GetPointAt(QRVEdge::Start);
    const QRVMathPoint moved = motion * QRVMathPoint(start.GetX(), start.GetY(), 7);
    EXPECT_NEAR(moved.GetX(), c.width, 1e-6);
    EXPECT_NEAR(moved.GetY(), c.y, 1e-6);
    EXPECT_NEAR(moved.GetZ(), 7, 1e-6);
    // The far wall's free end, 20 further.
    const QRVMathVector away = QRVMathVector(s, s, 0) / 20;
    EXPECT_POINT(motion * (QRVMathPoint(start.GetX(), start.GetY(), 7) + 20 * away), c.width + 20, c.y, 7);
  }
}

// Initialised on the skin, the ruled face splits its loop at its two rulings, the fixed wall's side
// staying, and measures the bend between them.
TEST_F(RuledBend, TheSplitOfTheSkinFindsBothRulingsAndLaysTheFarWallFlat) {
  MakeSkin(false);
  auto face = Face();
  QRVListPtrQRVCell faces{bend}, fixEdges, fixCells, moveEdges, moveCells, extra1, sides, firsts, seconds,
      extra3;
  ASSERT_EQ(face->ComputeSplitTopology(&t, faces, wall, skin, fixEdges, fixCells, moveEdges, moveCells,
                                       extra1, sides, firsts, seconds, extra3),
            S_OK);
  EXPECT_EQ(fixEdges, (QRVListPtrQRVCell{fixEdge}));
  EXPECT_EQ(fixCells, (QRVListPtrQRVCell{wall}));
  EXPECT_EQ(moveEdges, (QRVListPtrQRVCell{moveEdge}));
  EXPECT_EQ(moveCells, (QRVListPtrQRVCell{far}));
  QRVMathTransformation motion;
  ASSERT_EQ(face->GetTransformation(motion), S_OK);
  EXPECT_POINT(motion * QRVMathPoint(10 + s, 5 + s, 7), 32.106254, 0, 7);
}

// A rim along the top of the drawn skin, swept from its top edges along (0, -4, 10): over the bend an
// extrusion that is not ruled along z, over the walls two planes. The bend's top edge borders the rim
// over it; the walls' top edges continue that edge smoothly at both its ends, so the split follows them
// to the rim over each wall, and the walls themselves stay out of the faces beside the bend. A far wall
// turned by one degree more than the bend's end no longer continues it (the junction is smooth within
// half a degree): the rim is then reached across the faces from the bend's own border, and the far wall
// with it.
TEST_F(RuledBend, TheRimOverTheBendIsFollowedAlongTheEdgesThatContinueItsBorder) {
  for (const double turn : {0.0, 1.0}) {
    SCOPED_TRACE(turn);
    QRVTopData quiet;
    const double a = (45 + turn) * QRVPI / 180;
    auto profile = [&](double z) {
      QRVCurve* curves[] = {
          factory->CreateLine(QRVMathPoint(-30, 0, z), QRVMathPoint(0, 0, z)),
          factory->CreateSplineCurve({{0, 0, z}, {5, 0, z}, {10, 5, z}}, {}, {0, 1}, {3, 3}, 2),
          factory->CreateLine(QRVMathPoint(10, 5, z),
                              QRVMathPoint(10 + 20 * std::cos(a), 5 + 20 * std::sin(a), z)),
      };
      std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(factory.Get(), &quiet, 3, curves));
      EXPECT_EQ(wire->Run(), 0);
      return wire->GetResult();
    };
    QRVBody* lower = Sweep(*factory, profile(0), {0, 0, 0}, {0, 0, 50});
    QRVBody* rim = Sweep(*factory, profile(50), {0, 0, 50}, {0, -4, 60});
    ASSERT_TRUE(lower && rim);
    std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(factory.Get(), &quiet, {lower, rim}));
    assemble->Run();
    QRVBody* rimmed = assemble->GetResult();
    ASSERT_NE(rimmed, nullptr);
    QRVFace *wall = nullptr, *bend = nullptr, *far = nullptr, *overWall = nullptr, *overBend = nullptr,
            *overFar = nullptr;
    for (QRVCell* cell : rimmed->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      const QRVMathPoint middle = face->GetOwnPoint();
      const bool above = middle.GetZ() > 50 + 1e-6;
      const double x = middle.GetX();
      QRVFace*& slot = x < -1e-6       ? (above ? overWall : wall)
                       : x < 10 - 1e-6 ? (above ? overBend : bend)
                                       : (above ? overFar : far);
      slot = face;
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmTopFace), S_OK);
    }
    ASSERT_TRUE(wall && bend && far && overWall && overBend && overFar);
    QRVEdge* fix = EdgeBetween(*rimmed, {0, 0, 0}, {0, 0, 50});
    QRVEdge* move = EdgeBetween(*rimmed, {10, 5, 0}, {10, 5, 50});
    ASSERT_TRUE(fix && move);

    QRVSmFoldUnfoldRuledSurfaceTransfoFace face;
    face.SetConfig(configuration.Get());
    face.SetFace(bend);
    face.SetRefFace(wall);
    face.SetKFactor(0.4);
    face.SetFaceSide(QRVSmFoldUnfoldFace::InternalSide);
    face.SetFacesToTransform({bend});
    face.SetSupportFaces1({wall});
    face.SetSupportFaces2({far});
    face.SetSkinSide(QRVSmTopFace);
    QRVListPtrQRVCell fixEdges, fixCells, moveEdges, moveCells, firsts, seconds, sides, fixSupports,
        moveSupports, impacted;
    ASSERT_EQ(
        face.ComputeLoopSplit(bend, {bend}, bend->GetLoops()[1], wall, rimmed, fixEdges, fixCells, moveEdges,
                              moveCells, firsts, seconds, sides, fixSupports, moveSupports, impacted),
        S_OK);
    EXPECT_EQ(fixEdges, (QRVListPtrQRVCell{fix}));
    EXPECT_EQ(fixCells, (QRVListPtrQRVCell{wall}));
    EXPECT_EQ(moveEdges, (QRVListPtrQRVCell{move}));
    EXPECT_EQ(moveCells, (QRVListPtrQRVCell{far}));
    // The rim beside the bend, and as the faces the bend deforms; the walls only where no edge stops the
    // search at them.
    for (QRVFace* over : {overWall, overBend, overFar}) EXPECT_TRUE(sides.Contains(over));
    EXPECT_FALSE(sides.Contains(wall));
    EXPECT_EQ(sides.Contains(far), turn > 0);
    EXPECT_EQ(sides.Size(), turn > 0 ? 4 : 3);
    EXPECT_EQ(impacted, sides);
    EXPECT_EQ(sides[1], overBend) << "the face across the bend's own border comes first";

    // The walls' top edges continue the bend's from its two ends, its free extremities.
    QRVEdge* top = EdgeBetween(*rimmed, {0, 0, 50}, {10, 5, 50});
    ASSERT_NE(top, nullptr);
    QRVListPtrQRVCell vertices, vertexEdges;
    ASSERT_EQ(QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetFreeExtremities({top}, vertices, vertexEdges), S_OK);
    EXPECT_EQ(vertices.Size(), 2);
    EXPECT_EQ(vertexEdges, (QRVListPtrQRVCell{top, top}));
  }
}

TEST_F(RuledBend, ABendWithoutAFixEdgeOrAWidthLaysNothing) {
  MakeSkin(false);
  auto face = Face();
  EXPECT_EQ(face->ComputeRuledTransformation(t, bend, skin, {}, {moveEdge}), E_FAIL);
  QRVMathTransformation motion(QRVMathVector(1, 1, 1));
  EXPECT_EQ(face->GetTransformation(motion), S_OK);
  EXPECT_TRUE(motion.IsIdentity());
  // Both edges on one line: no width to lay the far side at, and the split of such a bend fails.
  EXPECT_TRUE(FAILED(face->ComputeRuledTransformation(t, bend, skin, {fixEdge}, {fixEdge})));
  EXPECT_TRUE(face->GetTransformation(motion) == S_OK && motion.IsIdentity());
}

TEST_F(RuledBend, TheBendKeepsAMapOfItsSurfaceOntoItselfThatMovesNothing) {
  MakeSkin(false);
  auto face = Face();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  ASSERT_EQ(face->CreateTransformation(maps, &t), S_OK);
  QRVIMapTransformation* map = face->GetFaceMapTransformation();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->IsKindOf(QRVMapDevelopType));
  EXPECT_FALSE(map->IsKindOf(QRVMapAnalyticType));
  const QRVIMapDevelop_var develop = map;
  ASSERT_TRUE(develop);
  EXPECT_EQ(develop->GetSurface(), bend->GetSurface());
  EXPECT_EQ(develop->GetImageSurface(), bend->GetSurface());
  EXPECT_EQ(develop->GetSign(), 2);

  // Points on the bend and 1 off it, either way.
  const QRVMathPoint points[] = {{5, 1.25, 10}, {5 + 1 / std::sqrt(1.25), 1.25 - 0.5 / std::sqrt(1.25), 30}};
  for (const QRVMapTransformationMode mode : {FoldToUnfold, UnfoldToFold}) {
    QRVBody* loose = factory->CreateBody();
    for (const QRVMathPoint& point : points) {
      QRVDomain* lone = loose->CreateDomain(0);
      lone->AddCell(*loose->CreateVertex(point));
      loose->AddDomain(*lone);
    }
    QRVTopData topData;
    map->SetInputBody(loose);
    ASSERT_EQ(map->Run(&topData, mode, 10), S_OK);
    ASSERT_NE(map->GetImage(), nullptr);
    const QRVListPtrQRVCell images = map->GetImage()->GetAllCells(0);
    ASSERT_EQ(images.Size(), 2);
    for (int i = 1; i <= 2; ++i) EXPECT_LT(images[i]->GetOwnPoint().DistanceTo(points[i - 1]), 1e-6) << i;
    map->Clean();
  }

  // The part beyond moves rigidly, by the move motion.
  ASSERT_EQ(face->CreateMoveTransformation(), S_OK);
  QRVIMapTransformation* move = face->GetMapTransformation();
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->IsKindOf(QRVMapRigidType));
  move->Release();
}

TEST_F(RuledBend, AFaceOfAnyOtherGeometrySplitsThroughItsRemoveTopologyOnly) {
  MakeSkin(false);
  QRVSmFoldUnfoldGeometricalTransfoFace face;
  face.SetConfig(configuration.Get());
  EXPECT_TRUE(face.IsRemoveFaceTransfo());
  EXPECT_FALSE(face.IsCylindrical() || face.IsConical() || face.IsPlanar() || face.IsRuled());
  EXPECT_TRUE(face.IsATypeOf("QRVSmFoldUnfoldGeometricalTransfoFace"));
  EXPECT_TRUE(face.IsATypeOf("QRVSmFoldUnfoldBaseGeometricalTransfoFace"));
  EXPECT_FALSE(face.IsATypeOf("QRVSmFoldUnfoldCanonicalTransfoFace"));
  QRVListPtrQRVCell lists[10];
  for (QRVListPtrQRVCell& list : lists) list.Append(bend);
  EXPECT_EQ(face.ComputeLoopSplit(bend, {bend}, bend->GetLoops()[1], wall, skin, lists[0], lists[1], lists[2],
                                  lists[3], lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]),
            E_FAIL);
  for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) EXPECT_TRUE(lists[i].IsEmpty()) << i;
  EXPECT_EQ(face.ComputeInnerLoopSplit(bend, bend->GetLoops()[1], wall, skin, lists[0], lists[1], lists[2]),
            E_FAIL);

  // Without a result, its record holds the remove topology and no moved cell.
  QRVSmFoldUnfoldMapForeign* record = nullptr;
  EXPECT_EQ(face.CreateMapForeign(nullptr, record), S_OK);
  ASSERT_NE(record, nullptr);
  QRVListPtrQRVCell cells;
  record->GetTransformedCells(cells);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_EQ(record->GetConfig(), configuration.Get());
  delete record;
}

}  // namespace
