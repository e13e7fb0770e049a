// Bend faces of real sheets answer their axis, angle, radii, cone apex, mapping axis and support cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"
#include "QRVSmRevolSurf.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"
#include "sheet/QRVThickenOp.h"
#include "sheet/QRVTrimByThick.h"

namespace {
constexpr double kTight = 1e-9;

// The eight lists of the support cells.
struct Support {
  HRESULT code = E_FAIL;
  std::array<QRVListPtrQRVCell, 8> lists;
  const QRVListPtrQRVCell& operator[](int list) const { return lists[list - 1]; }
};

Support SupportOf(QRVSmRevolFace& tool, QRVBody* body) {
  Support s;
  auto& l = s.lists;
  s.code = tool.GetSupportCells(body, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]);
  return s;
}

// The skin 20 wide of a wall of 40, a bend of inner radius 5 through the angle and a wall of 30, thickened
// by 2 towards the outside of the bend.
Sheet BentSheet(QRVGeoFactory& factory, double angle, double second = 30) {
  return MakeSheet(factory,
                   {.first = 40, .width = 20, .thickness = 2, .angle = angle, .radius = 5, .second = second});
}

// The near and far faces of a thickened face, in a solid of its own.
struct Thick {
  QRVBody* solid;
  QRVFace* near;
  QRVFace* far;
};
Thick Thicken(QRVGeoFactory& factory, QRVSurface* surface, const QRVSurLimits& limits, double thickness) {
  QRVTopData quiet;
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(&factory, &quiet, surface, &limits));
  EXPECT_EQ(skin->Run(), 0);
  std::unique_ptr<QRVThickenOperator> thicken(
      QRVCreateThickenOp(&factory, nullptr, skin->GetResult(), 0, thickness));
  EXPECT_EQ(thicken->Run(), 0);
  Thick thick{thicken->GetResult(), nullptr, nullptr};
  thicken->GetThickFaces(FacesOf(*skin->GetResult()).front(), thick.near, thick.far);
  return thick;
}

// A quarter of the cone about +z whose radius is 10 at z = 0 and grows by `slope` per unit of height, up
// to z = 20.
QRVCone* QuarterCone(QRVGeoFactory& factory, double slope) {
  const double halfApex = std::atan(slope), slant = 20 / std::cos(halfApex);
  return factory.CreateCone(QRVMathOIJK, 10, QRVPIBY2 - halfApex, 0, QRVPIBY2, 0, slant);
}
}  // namespace

class RevolFace : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
};

// Both skins of the bend: the outer face of radius 7 and the inner face of radius 5.
TEST_F(RevolFace, BendFacesOfAThickenedSkinAnswerTheirAngleRadiiAndSupports) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  ExpectSoundSolid(*sheet.solid, 3176.991);
  ASSERT_NEAR(sheet.Volume(), 3176.991, 1e-3);
  for (const auto& [faces, radius] : {std::pair{sheet.bottomFaces, 7.0}, std::pair{sheet.topFaces, 5.0}}) {
    QRVSmRevolFace bend(faces[1], nullptr);
    EXPECT_TRUE(bend.IsCylinder());
    EXPECT_NEAR(bend.GetAngle(), QRVPIBY2, kTight);
    EXPECT_NEAR(bend.GetMinusRadius(), radius, kTight);
    QRVMathAxis axis;
    ASSERT_EQ(bend.GetRevolAxis(axis), S_OK);
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(QRVMathJ));
    double atCenter = -1;
    EXPECT_EQ(bend.GetRadiusAtPoint({0, 3, 7}, atCenter), S_OK);
    EXPECT_NEAR(atCenter, 0, kTight);

    const Support support = SupportOf(bend, sheet.solid);
    ASSERT_EQ(support.code, S_OK);
    ASSERT_EQ(support[1].Size(), 1);
    ASSERT_EQ(support[3].Size(), 1);
    ASSERT_EQ(support[2].Size(), 1);
    ASSERT_EQ(support[4].Size(), 1);
    // The walls beyond the two side edges, and the edges are the ones the bend shares with them.
    EXPECT_TRUE((support[2][1] == faces[0] && support[4][1] == faces[2]) ||
                (support[2][1] == faces[2] && support[4][1] == faces[0]));
    EXPECT_EQ(QRVCell::GetCommonCells(faces[1], support[2][1], 1), QRVListPtrQRVCell{support[1][1]});
    EXPECT_EQ(QRVCell::GetCommonCells(faces[1], support[4][1], 1), QRVListPtrQRVCell{support[3][1]});
    EXPECT_TRUE(support[5].IsEmpty() && support[6].IsEmpty() && support[7].IsEmpty());
    // Across the two arcs: the end faces of the bend, which belong to neither skin.
    ASSERT_EQ(support[8].Size(), 2);
    EXPECT_NE(support[8][1], support[8][2]);
    for (QRVCell* end : support[8]) EXPECT_EQ(std::count(faces.begin(), faces.end(), end), 0);
  }
}

// On a typed sheet only top and bottom faces count around an edge: the walls stay and the arcs have none.
TEST_F(RevolFace, TypedSheetsKeepOnlyTheirSkinsAsSupports) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  for (std::size_t i = 0; i < sheet.bottomFaces.size(); ++i)
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[i], sheet.topFaces[i]), S_OK);
  QRVSmRevolFace bend(sheet.bottomFaces[1], nullptr);
  const Support support = SupportOf(bend, sheet.solid);
  ASSERT_EQ(support.code, S_OK);
  EXPECT_EQ(support[2].Size() + support[4].Size(), 2);
  EXPECT_TRUE(support[8].IsEmpty());

  const Support withoutBody = SupportOf(bend, nullptr);
  EXPECT_LT(withoutBody.code, 0);
  for (const auto& list : withoutBody.lists) EXPECT_TRUE(list.IsEmpty());
}

namespace {
// A bend whose face on this side has no radius to speak of.
class SharpBend : public QRVSmRevolFace {
 public:
  using QRVSmRevolFace::QRVSmRevolFace;
  double GetMinusRadius() override { return 0; }
};
}  // namespace

// Without a radius the bend is searched on its face across the thickness, and the walls found there are
// brought back with the edges this face shares with them.
TEST_F(RevolFace, SharpBendsAreSearchedOnTheirLinkedFace) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  SharpBend unlinked(sheet.topFaces[1], nullptr);
  EXPECT_LT(SupportOf(unlinked, sheet.solid).code, 0);

  for (std::size_t i = 0; i < sheet.bottomFaces.size(); ++i)
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[i], sheet.topFaces[i]), S_OK);
  SharpBend inner(sheet.topFaces[1], nullptr);
  const Support support = SupportOf(inner, sheet.solid);
  ASSERT_EQ(support.code, S_OK);
  ASSERT_EQ(support[2].Size(), 1);
  ASSERT_EQ(support[4].Size(), 1);
  const QRVListPtrQRVCell walls{support[2][1], support[4][1]};
  EXPECT_TRUE(walls == (QRVListPtrQRVCell{sheet.topFaces[0], sheet.topFaces[2]}) ||
              walls == (QRVListPtrQRVCell{sheet.topFaces[2], sheet.topFaces[0]}));
  EXPECT_EQ(support[1], QRVCell::GetCommonCells(sheet.topFaces[1], support[2][1], 1));
  EXPECT_EQ(support[3], QRVCell::GetCommonCells(sheet.topFaces[1], support[4][1], 1));
  EXPECT_EQ(support[1].Size(), 1);
}

TEST_F(RevolFace, AngleIsMeasuredBetweenTheSideEdgesBeyondHalfATurn) {
  for (const double angle : {QRVPI / 3, QRVPIBY2, 3 * QRVPIBY2}) {
    const Sheet sheet = BentSheet(*factory, angle, 4);
    QRVSmRevolFace bend(sheet.bottomFaces[1], nullptr);
    EXPECT_NEAR(bend.GetAngle(), angle, kTight) << angle;
    // The configuration's level changes how edge centres are found, not the angle.
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVSmRevolFace configured(sheet.topFaces[1], configuration.Get());
    EXPECT_NEAR(configured.GetAngle(), angle, kTight) << angle;
  }
}

// The angle of a point counts from the first side edge with the outward radial direction and the way out of
// the face there, and from the second side edge with any other pair.
TEST_F(RevolFace, AngleOfAPointCountsFromTheSideTheDirectionsName) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  QRVSmRevolFace bend(sheet.bottomFaces[1], nullptr);
  const Support support = SupportOf(bend, sheet.solid);
  ASSERT_EQ(support[1].Size(), 1);
  const auto* first = static_cast<QRVEdge*>(support[1][1]);
  const QRVMathPoint onFirst = first->GetOwnPoint();
  // A point a third of the way round from the first side edge, about the axis (0, y, 7).
  const QRVMathPoint centre(0, onFirst.GetY(), 7);
  const QRVMathVector out = onFirst - centre;
  QRVMathAxis axis;
  bend.GetRevolAxis(axis);
  const QRVMathVector y = axis.GetThirdDirection();
  QRVMathVector along = y ^ out;
  if ((along * (sheet.bottomFaces[1]->GetOwnPoint() - onFirst)) < 0) along = -along;
  const QRVMathPoint third = centre + std::cos(QRVPI / 6) * out + std::sin(QRVPI / 6) * along;
  const QRVMathDirection outward(out), awayFromFace(-along);
  EXPECT_NEAR(bend.GetAngle(third, outward, awayFromFace), QRVPI / 6, 1e-9);
  EXPECT_NEAR(bend.GetAngle(third, -outward, awayFromFace), QRVPIBY2 - QRVPI / 6, 1e-9);
}

TEST_F(RevolFace, MappingAxisRunsAwayFromTheAxisAndFromTheBend) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  QRVSmRevolFace bend(sheet.bottomFaces[1], nullptr);
  const Support support = SupportOf(bend, sheet.solid);
  ASSERT_EQ(support[1].Size(), 1);
  QRVMathAxis axis;
  ASSERT_EQ(bend.GetMappingAxis(support[1][1], axis), S_OK);
  const QRVMathPoint edge = support[1][1]->GetOwnPoint();
  const QRVMathPoint onAxis(0, edge.GetY(), 7);
  EXPECT_NEAR(axis.GetFirstDirection() * QRVMathDirection(edge - onAxis), 1, kTight);
  // The second direction points towards the wall beyond the edge, away from the bend.
  EXPECT_GT(axis.GetSecondDirection() * (support[2][1]->GetOwnPoint() - edge), 0);
  EXPECT_TRUE(axis.IsDirect());
  QRVMathDirection cutting;
  ASSERT_EQ(bend.GetCuttingDirection(support[1][1], cutting), S_OK);
  EXPECT_NEAR(cutting * axis.GetSecondDirection(), -1, kTight);
}

// The cone's angle is measured from its base plane. Both cones have their side edges, the steep one too,
// whose half apex angle is over 45 degrees.
TEST_F(RevolFace, ConicalBendsAnswerTheirApexAngleAndSideEdges) {
  for (const double slope : {0.5, 2.0}) {
    const Thick thick =
        Thicken(*factory, QuarterCone(*factory, slope), {0, QRVPIBY2, 0, 20 / std::cos(std::atan(slope))}, 1);
    QRVSmRevolFace bend(thick.near, nullptr);
    ASSERT_TRUE(bend.IsCone());
    double angle = 0;
    ASSERT_EQ(bend.GetConeAngle(angle), S_OK);
    EXPECT_NEAR(angle, std::atan(1 / slope), kTight);
    QRVMathPoint apex;
    ASSERT_EQ(bend.GetConeOrigin(apex), S_OK);
    EXPECT_NEAR(apex.DistanceTo({0, 0, -10 / slope}), 0, 1e-9);
    EXPECT_NEAR(bend.GetAngle(), QRVPIBY2, 1e-9);
    EXPECT_NEAR(bend.GetMinusRadius(), 10, 1e-9);

    const Support support = SupportOf(bend, thick.solid);
    ASSERT_EQ(support.code, S_OK);
    EXPECT_EQ(support[1].Size(), 1) << slope;
    EXPECT_EQ(support[3].Size(), 1) << slope;
    EXPECT_EQ(support[8].Size(), 2) << slope;

    QRVMathAxis mapping;
    ASSERT_EQ(bend.GetMappingAxis(thick.near, mapping), S_OK);
    EXPECT_NEAR(mapping.GetOrigin().DistanceTo(apex), 0, 1e-9);
  }
}

// The half apex angle of radius 10 at z = 0 and 20 at z = 20 is atan 1/2: the apex is at z = -20.
TEST_F(RevolFace, QuarterConeOfRadiusTenToTwenty) {
  const Thick thick = Thicken(*factory, QuarterCone(*factory, 0.5), {0, QRVPIBY2, 0, std::hypot(10, 20)}, 1);
  QRVSmRevolFace bend(thick.near, nullptr);
  double angle = 0;
  bend.GetConeAngle(angle);
  EXPECT_NEAR(angle, std::atan(2), kTight);
  QRVMathPoint apex;
  bend.GetConeOrigin(apex);
  EXPECT_NEAR(apex.GetZ(), -20, 1e-9);
}

// A face on a swept arc is no elementary surface: the cylinder recognised for it answers instead.
TEST_F(RevolFace, SweptArcAnswersFromItsRecognisedCylinder) {
  QRVCircle* arc = factory->CreateCircle(QRVMathPlane(), 6, 0, QRVPIBY2);
  QRVSurface* swept = factory->CreateExtrusion(*arc, QRVMathK, 0, 20);
  QRVTopData quiet;
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory.Get(), &quiet, swept, nullptr));
  ASSERT_EQ(skin->Run(), 0);
  QRVFace* face = FacesOf(*skin->GetResult()).front();
  QRVSmRevolFace bend(face, nullptr);
  EXPECT_FALSE(bend.IsCylinder());
  EXPECT_TRUE(bend.IsCylindrical());
  EXPECT_NEAR(bend.GetMinusRadius(), 6, 1e-6);
  EXPECT_NEAR(bend.GetAngle(), QRVPIBY2, 1e-6);
  QRVMathAxis axis;
  ASSERT_EQ(bend.GetRevolAxis(axis), S_OK);
  EXPECT_TRUE(axis.GetThirdDirection().IsParallel(QRVMathK));
  EXPECT_NEAR(axis.GetOrigin().GetX(), 0, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetY(), 0, 1e-6);
  QRVFace* canonic = nullptr;
  ASSERT_EQ(bend.FaceToCanonic(quiet, canonic), S_OK);
  ASSERT_NE(canonic, nullptr);
  EXPECT_TRUE(canonic->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
}

TEST_F(RevolFace, ToolsWithoutFaceOrSurfaceAnswerNothing) {
  QRVSmRevolFace none;
  QRVMathAxis axis;
  double value = 1;
  EXPECT_LT(none.GetRevolAxis(axis), 0);
  EXPECT_LT(none.GetConeAngle(value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(none.GetMinusRadius(), -1);
  EXPECT_EQ(none.GetAngle(), 0);
  Support support = SupportOf(none, nullptr);
  EXPECT_LT(support.code, 0);
  for (const auto& list : support.lists) EXPECT_TRUE(list.IsEmpty());

  // A wall is no surface of revolution.
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  QRVSmRevolFace wall(sheet.bottomFaces[0], nullptr);
  EXPECT_FALSE(wall.IsRevolSurface());
  EXPECT_LT(wall.GetRevolAxis(axis), 0);
  EXPECT_EQ(wall.GetMinusRadius(), -1);
}

// A bend split in two faces of 45 degrees each answers as one surface: the carrier is the first cylinder,
// the angle is the larger single-face angle, and an edge names the face that holds it.
TEST_F(RevolFace, SplitBendAnswersAsOneSurface) {
  WireDrawing profile(*factory, {40, 0, 0});
  profile.LineTo({0, 0, 0})
      .ArcAbout({0, 0, 7}, {0, -1, 0}, QRVPI / 4)
      .ArcAbout({0, 0, 7}, {0, -1, 0}, QRVPI / 4);
  QRVBody* skin = Sweep(*factory, profile.Body(), {0, 0, 0}, {0, 20, 0});
  const std::vector<QRVFace*> faces = FacesOf(*skin);
  ASSERT_EQ(faces.size(), 3u);
  QRVSmRevolSurf surface(skin, nullptr);
  EXPECT_TRUE(surface.IsCylinder());
  EXPECT_NEAR(surface.GetAngle(), QRVPI / 4, kTight);
  EXPECT_NEAR(surface.GetMinusRadius(), -1, kTight);  // the wall cannot tell
  QRVListPtrQRVSurface cylinders;
  ASSERT_EQ(surface.GetAllElementarySurface(cylinders), S_OK);
  EXPECT_EQ(cylinders.Size(), 2);

  QRVBody* bend = factory->CreateBody();
  QRVShell* shell = bend->CreateShell();
  for (QRVFace* face : faces)
    if (face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) shell->AddCell(*face, 1);
  bend->AddDomain(*shell);
  surface.SetSurfBody(bend);
  EXPECT_NEAR(surface.GetMinusRadius(), 7, kTight);
  // The mapping axis at an edge of the second face is found through that face.
  QRVFace* second = static_cast<QRVFace*>(bend->GetAllCells(2)[2]);
  QRVEdge* edge = nullptr;
  for (QRVCell* cell : second->GetAllCells(1))
    if (!bend->GetAllCells(2)[1]->GetAllCells(1).Contains(cell) && cell->GetOwnPoint().GetY() == 0)
      edge = static_cast<QRVEdge*>(cell);
  ASSERT_NE(edge, nullptr);
  QRVMathAxis axis;
  EXPECT_EQ(surface.GetMappingAxis(edge, axis), S_OK);

  QRVSmRevolSurf empty(factory->CreateBody(), nullptr);
  double angle = 1;
  EXPECT_LT(empty.GetAngle(angle), 0);
  EXPECT_EQ(empty.GetMinusRadius(), -1);
  EXPECT_EQ(empty.GetAllElementarySurface(cylinders), S_OK);
  EXPECT_TRUE(cylinders.IsEmpty());
}

namespace {
// The point of the outer skin of the bend at the angle from its start on the first wall, at y.
QRVMathPoint OnBend(double angle, double y) { return {-7 * std::sin(angle), y, 7 - 7 * std::cos(angle)}; }

// The sheet less what the closed or bordering wire, laid on the bend's outer face, holds around the centre:
// each edge keeps the side away from the centre about the normal that points into the material, at the
// bend's axis. Null, with a failure, when the trim fails.
QRVBody* CutAround(const Sheet& sheet, QRVBody* wire, const QRVMathPoint& centre) {
  LayOn(*wire, *sheet.bottomFaces[1], *sheet.solid);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, wire, sheet.solid, sheet.bottom, 0, 2));
  for (QRVEdge* edge : EdgesOf(*wire)) {
    const QRVMathPoint middle = edge->GetOwnPoint();
    const QRVMathVector normal = QRVMathPoint(0, middle.GetY(), 7) - middle;
    trim->SetSideForSplittingEdge(edge, nullptr,
                                  SideKeeping(*edge, normal, middle + 2 * QRVMathDirection(middle - centre)));
  }
  const int status = trim->Run();
  EXPECT_EQ(status, 0);
  return status == 0 ? trim->GetResult() : nullptr;
}
}  // namespace

// A window through the bend, between 30 and 60 degrees and 5 <= y <= 15: its straight edges are inner
// generatrices with the window's walls beyond them, which hang on no top or bottom face and so stay free.
TEST_F(RevolFace, WindowInTheBendGivesInnerGeneratrices) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  const double from = QRVPI / 6, to = QRVPI / 3;
  const QRVMathVector alongY(0, 1, 0);
  WireDrawing window(*factory, OnBend(from, 5));
  window.LineTo(OnBend(from, 15)).ArcAbout({0, 15, 7}, alongY, to - from).LineTo(OnBend(to, 5));
  window.ArcAbout({0, 5, 7}, -alongY, to - from);
  QRVBody* cut = CutAround(sheet, window.Body(), OnBend((from + to) / 2, 10));
  ASSERT_NE(cut, nullptr);
  ExpectSoundSolid(*cut, sheet.Volume() - 10 * (to - from) * (49 - 25) / 2);

  QRVFace* bend = FaceAt(*cut, OnBend(QRVPI / 4, 2));
  ASSERT_NE(bend, nullptr);
  ASSERT_EQ(bend->GetLoopCount(), 2);
  QRVSmRevolFace tool(bend, nullptr);
  EXPECT_NEAR(tool.GetAngle(), QRVPIBY2, kTight);
  const Support support = SupportOf(tool, cut);
  ASSERT_EQ(support.code, S_OK);
  EXPECT_EQ(support[1].Size(), 1);
  EXPECT_EQ(support[3].Size(), 1);
  ASSERT_EQ(support[5].Size(), 2);
  ASSERT_EQ(support[6].Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(bend->GetLoop(2)->Contains(support[5][i]));
    EXPECT_EQ(QRVCell::GetCommonCells(bend, support[6][i], 1), QRVListPtrQRVCell{support[5][i]});
  }
  EXPECT_EQ(support[7], support[6]);
  EXPECT_EQ(support[8].Size(), 4);  // the two end faces and the window's two curved walls
}

// A notch in the border of the bend, between 30 and 60 degrees and up to y = 5: its two straight edges lie
// between the side edges in the outer loop, on either side, and become inner generatrices.
TEST_F(RevolFace, NotchInTheBorderGivesInnerGeneratricesOfTheOuterLoop) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  const double from = QRVPI / 6, to = QRVPI / 3;
  WireDrawing notch(*factory, OnBend(from, 0));
  notch.LineTo(OnBend(from, 5)).ArcAbout({0, 5, 7}, {0, 1, 0}, to - from).LineTo(OnBend(to, 0));
  QRVBody* cut = CutAround(sheet, notch.Body(), OnBend((from + to) / 2, 0));
  ASSERT_NE(cut, nullptr);
  ExpectSoundSolid(*cut, sheet.Volume() - 5 * (to - from) * (49 - 25) / 2);

  QRVFace* bend = FaceAt(*cut, OnBend(QRVPI / 4, 12));
  ASSERT_NE(bend, nullptr);
  ASSERT_EQ(bend->GetLoopCount(), 1);
  QRVSmRevolFace tool(bend, nullptr);
  EXPECT_NEAR(tool.GetAngle(), QRVPIBY2, kTight);
  const Support support = SupportOf(tool, cut);
  ASSERT_EQ(support.code, S_OK);
  ASSERT_EQ(support[1].Size(), 1);
  ASSERT_EQ(support[3].Size(), 1);
  EXPECT_EQ(support[1][1]->GetOwnPoint().GetY(), 10);  // the whole side edges, not the notch's
  EXPECT_EQ(support[3][1]->GetOwnPoint().GetY(), 10);
  ASSERT_EQ(support[5].Size(), 2);
  for (QRVCell* edge : support[5]) EXPECT_NEAR(edge->GetOwnPoint().GetY(), 2.5, 1e-9);
  EXPECT_EQ(support[7].Size(), 2);
}

namespace {
// Runs the edges of one side, given by their u, through the group rule and the upkeep of its lists, and
// answers which edges end at the first u, between, and at the second u, by their rank in the input.
class SideGroupProbe : public QRVSmRevolFace {
 public:
  using QRVSmRevolFace::QRVSmRevolFace;
  std::array<std::vector<int>, 3> Sort(const std::vector<double>& us,
                                       const std::vector<QRVCell*>& edges) const {
    QRVCell *first = nullptr, *second = nullptr;
    double firstU = 0, secondU = 0;
    QRVListPtrQRVCell lists[6];
    for (std::size_t i = 0; i < us.size(); ++i) {
      QRVCell* displaced = nullptr;
      SetEdgeMinMaxU(edges[i], us[i], firstU, secondU, first, second, displaced);
      UpdateMinMaxList(edges[i], first, displaced, second, edges[i], lists[0], lists[1], lists[2], lists[3],
                       lists[4], lists[5]);
    }
    std::array<std::vector<int>, 3> ranks;
    for (int list = 0; list < 3; ++list) {
      EXPECT_EQ(lists[2 * list], lists[2 * list + 1]);  // the faces follow their edges
      for (QRVCell* edge : lists[2 * list])
        ranks[list].push_back(static_cast<int>(std::find(edges.begin(), edges.end(), edge) - edges.begin()));
    }
    return ranks;
  }
};
}  // namespace

TEST_F(RevolFace, SideEdgesSortByTheirUWithinTheResolution) {
  const Sheet sheet = BentSheet(*factory, QRVPIBY2);
  const SideGroupProbe probe(sheet.bottomFaces[1], nullptr);
  const QRVListPtrQRVCell all = sheet.solid->GetAllCells(1);
  const std::vector<QRVCell*> edges(all.begin(), all.begin() + 3);
  using Ranks = std::array<std::vector<int>, 3>;
  const struct {
    std::vector<double> us;
    Ranks expected;  // first, between, second
  } cases[] = {
      {{1, 3, 2}, {{{0}, {2}, {1}}}},         // one between the two
      {{1, 3, 4}, {{{0}, {1}, {2}}}},         // a new last pushes the old one between
      {{1, 3, 0}, {{{2}, {0}, {1}}}},         // a new first pushes the old one between
      {{2, 1, 0.5}, {{{2}, {1}, {0}}}},       // the first becomes second, then is pushed between
      {{1, 1.0005, 2}, {{{0, 1}, {}, {2}}}},  // pieces of one line stay together at the first u
      {{1, 2, 2.0005}, {{{0}, {}, {1, 2}}}},  // and at the second u
  };
  for (const auto& c : cases)
    EXPECT_EQ(probe.Sort(c.us, edges), c.expected) << c.us[0] << " " << c.us[1] << " " << c.us[2];
}

// Nothing depends on where the sheet lies: the same bend turned about an oblique axis and moved far away.
TEST_F(RevolFace, ObliqueBendsAnswerAsTheyDoInPlace) {
  const Placement place = Placement::Oblique();
  const Sheet sheet = MakeSheet(
      *factory,
      {.first = 40, .width = 20, .thickness = 2, .angle = 3 * QRVPIBY2 / 2, .radius = 5, .second = 30},
      place);
  for (const auto& [face, radius] :
       {std::pair{sheet.bottomFaces[1], 7.0}, std::pair{sheet.topFaces[1], 5.0}}) {
    QRVSmRevolFace bend(face, nullptr);
    EXPECT_NEAR(bend.GetAngle(), 3 * QRVPIBY2 / 2, 1e-9);
    EXPECT_NEAR(bend.GetMinusRadius(), radius, 1e-9);
    double atCenter = -1;
    bend.GetRadiusAtPoint(place(0, 3, 7), atCenter);
    EXPECT_NEAR(atCenter, 0, 1e-9);
    const Support support = SupportOf(bend, sheet.solid);
    EXPECT_EQ(support[1].Size() + support[3].Size() + support[8].Size(), 4);
  }
}
