// The topology services that sibling libraries call on a part's skin, on the bottom skin of a wall of
// 100 x 50 x 2: it lies on z = 0 with the normal +z and an area of 5000. Corners are rounded and regions
// cut out of it, a wire on it is split where another crosses it, and a wire on it is oriented.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <tuple>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRecognizeSharpEdgeAnalyzer.h"
#include "QRVSmTopoTools.h"
#include "QRVSmWireOrientation.h"
#include "QRVSm_GeomOperator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "StockParts.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double Close = 1e-3;

SheetPart MakeWall() {
  SheetPart part = Plate({100, 50, 2});
  EXPECT_EQ(part.Update(), "");
  return part;
}

double Length(const QRVBody* body) {
  double length = 0;
  if (body)
    for (QRVCell* edge : body->GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}

class WallSkin : public SuitePartTest<MakeWall> {
 protected:
  static QRVGeoFactory_var Factory() { return SuitePart().Flat()->GetFactory(); }

  // The skin of one side of the flat sheet (1 bottom, -1 top), made of the sheet's own faces.
  static QRVBody* SkinOf(SheetPart& part, int side) {
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    QRVBody* skin = nullptr;
    double first = 0, second = 0;
    EXPECT_EQ(QRVSmExtractTools::Extract2DBody(part.Flat(), part.Flat()->GetFactory(), side, part.Thickness(),
                                               data, skin, first, second),
              S_OK);
    return skin;
  }
  // Made once for the suite, and let go before the part.
  static QRVBody_var Bottom() {
    if (!HeldSkin()) HeldSkin() = SkinOf(SuitePart(), 1);
    return HeldSkin();
  }
  static void TearDownTestSuite() {
    HeldSkin() = nullptr;
    SuitePartTest<MakeWall>::TearDownTestSuite();
  }
  static QRVBody_var& HeldSkin() {
    static QRVBody_var skin;
    return skin;
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  QRVBody_var Line(const QRVMathPoint& from, const QRVMathPoint& to) {
    return Polyline(*Factory(), {from, to});
  }
};

TEST_F(WallSkin, TheBottomSkinFacesUpOnTheFlatPlane) {
  const QRVBody_var skin = Bottom();
  ASSERT_TRUE(skin);
  EXPECT_NEAR(QRVBodyArea(*skin), 5000, Close);
  QRVMathDirection normal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(skin, normal), S_OK);
  EXPECT_NEAR(normal * QRVMathK, 1, 1e-9);
  EXPECT_NEAR(skin->GetBoundingBox().GetHigh().GetZ(), 0, 1e-9);
}

// A corner of radius 10 between two edges of the skin cuts off 100 (1 - pi / 4) each.
TEST_F(WallSkin, CornersOfRadiusTenAreRoundedOffTheSkin) {
  const QRVBody_var skin = Bottom();
  ASSERT_TRUE(skin);
  QRVBody_var alongX0 = Line({0, 0, 0}, {0, 50, 0});
  QRVBody_var alongY0 = Line({0, 0, 0}, {100, 0, 0});
  QRVBody_var alongY50 = Line({0, 50, 0}, {100, 50, 0});
  const double sliver = 100 * (1 - pi / 4);
  struct Case {
    const char* what;
    std::vector<QRVBody*> firsts, seconds;
    double area;
  };
  const Case cases[] = {
      {"the corner at the origin", {alongX0.Get()}, {alongY0.Get()}, 5000 - sliver},
      {"both corners of the edge x = 0",
       {alongX0.Get(), alongX0.Get()},
       {alongY0.Get(), alongY50.Get()},
       5000 - 2 * sliver},
  };
  for (const Case& c : cases) {
    QRVListPtrQRVBody firsts, seconds;
    QRVRawColldouble radii;
    for (QRVBody* body : c.firsts) firsts.Append(body), radii.Append(10);
    for (QRVBody* body : c.seconds) seconds.Append(body);
    QRVBody_var rounded;
    short failing = -1;
    ASSERT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                  Factory(), skin, firsts, seconds, radii, rounded, failing, &topData, 0, nullptr),
              S_OK)
        << c.what;
    EXPECT_EQ(failing, 0) << c.what;
    ASSERT_TRUE(rounded) << c.what;
    EXPECT_NEAR(QRVBodyArea(*rounded), c.area, Close) << c.what;
  }
  EXPECT_NEAR(5000 - sliver, 4978.540, 5e-4);
  EXPECT_NEAR(5000 - 2 * sliver, 4957.080, 5e-4);
  EXPECT_NEAR(QRVBodyArea(*skin), 5000, Close) << "the skin itself is not cut";
}

// The three lists go corner by corner: a second-limit or radius list shorter than the first names no
// limit or radius for the last corners, and nothing is cut.
TEST_F(WallSkin, ACornerListShorterThanTheFirstLimitsIsRefused) {
  const QRVBody_var skin = Bottom();
  QRVBody_var alongX0 = Line({0, 0, 0}, {0, 50, 0});
  QRVBody_var alongY0 = Line({0, 0, 0}, {100, 0, 0});
  QRVListPtrQRVBody two, one;
  two.Append(alongX0.Get()), two.Append(alongX0.Get());
  one.Append(alongY0.Get());
  QRVRawColldouble twoRadii, oneRadius;
  twoRadii.Append(10), twoRadii.Append(10);
  oneRadius.Append(10);
  QRVListPtrQRVBody twoSeconds = one;
  twoSeconds.Append(alongY0.Get());
  struct Case {
    const char* what;
    const QRVListPtrQRVBody& seconds;
    const QRVRawColldouble& radii;
  };
  for (const Case& c :
       {Case{"short second limits", one, twoRadii}, Case{"short radii", twoSeconds, oneRadius}}) {
    QRVBody_var rounded = skin;
    short failing = -1;
    EXPECT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                  Factory(), skin, two, c.seconds, c.radii, rounded, failing, &topData, 0, nullptr),
              E_FAIL)
        << c.what;
    EXPECT_FALSE(rounded) << c.what;
    EXPECT_EQ(failing, 0) << c.what;
  }
}

// A corner whose arc cannot be used (two crossing lines give an arc in each of their four angles, two
// parallel lines none) stops the service at that corner; one whose computation fails (a null radius) is
// left out and the skin is cut by the others.
TEST_F(WallSkin, AnUnusableCornerFailsAtItsRankAndAFailingOneIsLeftOut) {
  const QRVBody_var skin = Bottom();
  QRVBody_var alongX0 = Line({0, 0, 0}, {0, 50, 0});
  QRVBody_var alongY0 = Line({0, 0, 0}, {100, 0, 0});
  QRVBody_var rising = Line({30, 5, 0}, {70, 45, 0});
  QRVBody_var falling = Line({30, 45, 0}, {70, 5, 0});
  QRVBody_var lower = Line({20, 10, 0}, {80, 10, 0});
  QRVBody_var upper = Line({20, 40, 0}, {80, 40, 0});
  struct Corner {
    QRVBody* first;
    QRVBody* second;
    double radius;
  };
  struct Case {
    const char* what;
    std::vector<Corner> corners;
    HRESULT code;
    short failing;
    double area;
  };
  const double sliver = 100 * (1 - pi / 4);
  const Case cases[] = {
      {"crossing lines", {{rising.Get(), falling.Get(), 5}}, E_FAIL, 1, 0},
      {"the origin, then parallel lines",
       {{alongX0.Get(), alongY0.Get(), 10}, {lower.Get(), upper.Get(), 5}},
       E_FAIL,
       2,
       0},
      {"a null radius, then the origin",
       {{alongX0.Get(), alongY0.Get(), 0}, {alongX0.Get(), alongY0.Get(), 10}},
       S_OK,
       0,
       5000 - sliver},
  };
  for (const Case& c : cases) {
    QRVListPtrQRVBody firsts, seconds;
    QRVRawColldouble radii;
    for (const Corner& corner : c.corners)
      firsts.Append(corner.first), seconds.Append(corner.second), radii.Append(corner.radius);
    QRVBody_var rounded = skin;
    short failing = -1;
    EXPECT_EQ(QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
                  Factory(), skin, firsts, seconds, radii, rounded, failing, &topData, 0, nullptr),
              c.code)
        << c.what;
    EXPECT_EQ(failing, c.failing) << c.what;
    if (FAILED(c.code)) {
      EXPECT_FALSE(rounded) << c.what;
      continue;
    }
    ASSERT_TRUE(rounded) << c.what;
    EXPECT_NEAR(QRVBodyArea(*rounded), c.area, Close) << c.what;
  }
}

// The circle of radius 10 about (50, 25) encloses 100 pi; at its first edge, which starts at (60, 25)
// running +y, the direction +x points out of it.
TEST_F(WallSkin, AClosedCircleCutsOutItsDiscOrTheSkinAroundIt) {
  const QRVBody_var skin = Bottom();
  QRVBody_var circle = Circle(*Factory(), {50, 25, 0}, QRVMathK, 10, QRVMathI);
  QRVBody_var disc;
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitShellWithClosedWire(Factory(), skin, circle, disc, &topData, 0),
            S_OK);
  ASSERT_TRUE(disc);
  EXPECT_NEAR(QRVBodyArea(*disc), 100 * pi, Close);
  EXPECT_NEAR(QRVBodyArea(*disc), 314.159, 5e-4);
  QRVMathDirection normal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(disc, normal), S_OK);
  EXPECT_GT(normal * QRVMathK, 0.5) << "the disc faces the skin's way";

  for (const auto& [direction, area] :
       {std::pair{QRVMathI, 5000 - 100 * pi}, std::pair{-QRVMathI, 100 * pi}}) {
    QRVMathDirection towards(direction);
    QRVBody_var side;
    ASSERT_EQ(QRVSmAdvancedTopoTools::SplitShellWithClosedWire(Factory(), skin, circle, 1, towards, side,
                                                               &topData, 1),
              S_OK);
    ASSERT_TRUE(side);
    EXPECT_NEAR(QRVBodyArea(*side), area, Close);
  }
  EXPECT_NEAR(5000 - 100 * pi, 4685.841, 5e-4);
}

// The wire from (10, 25) to (90, 25) on the skin, cut by a line across it: the pieces go to the side of
// the direction they lie on; a line that misses the wire sends it whole to the side it lies on.
TEST_F(WallSkin, AWireCrossedByALineIsSplitBySide) {
  const QRVBody_var skin = Bottom();
  QRVBody_var wire = Line({10, 25, 0}, {90, 25, 0});
  const auto split = [&](const QRVBody_var& cutting, QRVBody_var& plus, QRVBody_var& minus) {
    QRVKBWJournalList own(configuration.Get());
    QRVTopData data(configuration.Get(), &own);
    return QRVSm_GeomOperator::DisconnectAndStoreWire(Factory(), wire, cutting, QRVMathI, skin, plus, minus,
                                                      &data);
  };
  QRVBody_var positive, negative;
  ASSERT_EQ(split(Line({60, 0, 0}, {60, 50, 0}), positive, negative), S_OK);
  ASSERT_TRUE(positive && negative);
  EXPECT_NEAR(Length(positive), 30, Close);
  EXPECT_NEAR(Length(negative), 50, Close);
  EXPECT_NEAR(positive->GetBoundingBox().GetLow().GetX(), 60, Close);
  EXPECT_NEAR(negative->GetBoundingBox().GetHigh().GetX(), 60, Close);

  QRVBody_var beyond, whole;
  ASSERT_EQ(split(Line({95, 0, 0}, {95, 50, 0}), beyond, whole), S_OK);
  EXPECT_FALSE(beyond);
  ASSERT_TRUE(whole);
  EXPECT_NEAR(Length(whole), 80, Close);
}

// On the one-face skin, a circle of radius 5 laid on it turns about the skin's normal +z one way or the
// other: counter-clockwise it is reversed into a copy, clockwise it is kept.
TEST_F(WallSkin, ACircleOnTheSkinIsReversedWhenItTurnsAboutTheNormal) {
  QRVBody_var skin = Bottom();
  ASSERT_EQ(skin->GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  for (const auto& [axis, reversed] : {std::pair{QRVMathK, 1}, std::pair{-QRVMathK, 0}}) {
    QRVBody_var circle = Circle(*Factory(), {50, 25, 0}, axis, 5, QRVMathI);
    LayOn(*circle, *face, *skin);
    auto* wire = static_cast<QRVWire*>(circle->GetDomain(1));
    const QRVEdge* firstEdge = wire->GetEdge(1);
    const std::unique_ptr<QRVSmWireOrientation> orientation(
        QRVSmCreateWireOrientation(Factory().Get(), &topData, circle, skin));
    ASSERT_EQ(orientation->Run(), 0) << reversed;
    EXPECT_EQ(orientation->GetInversionDone(), reversed);
    const QRVBody_var result = orientation->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(wire->GetEdge(1), firstEdge) << "the given wire stays as it was";
    if (!reversed) {
      EXPECT_EQ(result, circle);
      continue;
    }
    ASSERT_NE(result, circle);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_TRUE(result->IsFrozen()) << "frozen by default";
    auto* copy = dynamic_cast<QRVWire*>(result->GetDomain(1));
    ASSERT_TRUE(copy);
    // The copy runs the other way: clockwise about +z, its last edge is the circle's first, backwards.
    short sign = 0;
    EXPECT_EQ(copy->GetEdge(copy->GetCellCount(), &sign), firstEdge);
    EXPECT_EQ(sign, -1);
    const std::unique_ptr<QRVSmWireOrientation> again(
        QRVSmCreateWireOrientation(Factory().Get(), &topData, const_cast<QRVBody_var&>(result), skin));
    ASSERT_EQ(again->Run(), 0);
    EXPECT_EQ(again->GetInversionDone(), 0) << "the reversed copy turns the kept way";
  }
}

// Unfrozen on demand, the reversed copy is still a finished body.
TEST_F(WallSkin, AReversedCopyIsLeftUnfrozenWhenAsked) {
  QRVBody_var skin = Bottom();
  auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  QRVBody_var circle = Circle(*Factory(), {50, 25, 0}, QRVMathK, 5, QRVMathI);
  LayOn(*circle, *face, *skin);
  QRVSmWireOrientation orientation(Factory().Get(), &topData, circle, skin);
  orientation.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(orientation.Run(), 0);
  ASSERT_EQ(orientation.GetInversionDone(), 1);
  const QRVBody_var copy = orientation.GetResult();
  ASSERT_TRUE(copy);
  ASSERT_NE(copy, circle);
  EXPECT_TRUE(copy->IsCompleted());
  EXPECT_FALSE(copy->IsFrozen());
  EXPECT_FALSE(circle->IsFrozen()) << "the given wire is left as it was";
}

TEST_F(WallSkin, AWireOrientationRefusesSupportsOfTwoDomainsAndMissingInputs) {
  QRVBody_var skin = Bottom();
  auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  QRVBody_var circle = Circle(*Factory(), {50, 25, 0}, QRVMathK, 5, QRVMathI);
  LayOn(*circle, *face, *skin);
  // Both skins of the sheet in one body.
  QRVBody_var both = Factory()->CreateBody();
  both->AddDomain(*skin->GetDomain(1));
  QRVBody* top = SkinOf(SuitePart(), -1);
  ASSERT_TRUE(top);
  both->AddDomain(*top->GetDomain(1));
  QRVSmWireOrientation twoDomains(Factory().Get(), &topData, circle, both);
  EXPECT_EQ(twoDomains.Run(), E_FAIL);
  EXPECT_FALSE(twoDomains.GetResult());

  QRVSmWireOrientation noTopData(Factory().Get(), nullptr, circle, skin);
  EXPECT_EQ(noTopData.Run(), 1);
  QRVBody_var none;
  QRVSmWireOrientation noWire(Factory().Get(), &topData, none, skin);
  EXPECT_EQ(noWire.Run(), 1);

  // A wire without edges makes no loop.
  QRVBody_var empty = Factory()->CreateBody();
  empty->AddDomain(*empty->CreateWire());
  QRVSmWireOrientation noEdge(Factory().Get(), &topData, empty, skin);
  EXPECT_EQ(noEdge.Run(), E_FAIL);

  // A wire not laid on the skin has no p-curve on its face.
  QRVBody_var loose = Circle(*Factory(), {50, 25, 0}, QRVMathK, 5, QRVMathI);
  QRVSmWireOrientation notLaid(Factory().Get(), &topData, loose, skin);
  EXPECT_EQ(notLaid.Run(), E_FAIL);
}

// The sharp edges of a skin sorted so that the faces its bending edges join form a tree.
class SharpEdges : public WallSkin {
 protected:
  struct Sorted {
    HRESULT code = E_FAIL;
    QRVListPtrQRVCell bending, splitting;
  };
  Sorted Analyse(QRVCell* start, const QRVListPtrQRVCell& faces, QRVBody* body) {
    Sorted sorted;
    QRVTopData data(configuration.Get(), nullptr);
    QRVSmRecognizeSharpEdgeAnalyzer analyzer(Factory().Get(), data);
    analyzer.Initialize(start, faces, body);
    sorted.code = analyzer.RunSharpEdgeAnalyzer();
    analyzer.GetBendingEdges(sorted.bending);
    analyzer.GetSplittingEdges(sorted.splitting);
    return sorted;
  }
  static double Length(const QRVListPtrQRVCell& edges) {
    double length = 0;
    for (QRVCell* edge : edges) length += static_cast<QRVEdge*>(edge)->GetLength();
    return length;
  }
  // The prism of the closed polyline along +z, from 0 to the height.
  QRVBody* Prism(const std::vector<QRVMathPoint>& outline, double height) {
    QRVTopData quiet(nullptr, nullptr);
    QRVBody* profile = Polyline(*Factory(), outline);
    const std::unique_ptr<QRVTopPrism> prism(
        QRVCreateTopPrism(Factory().Get(), &quiet, profile, {0, 0, 1}, 0, height));
    EXPECT_EQ(prism->Run(), 0);
    return prism->GetResult();
  }
};

// A tray: a bottom of 100 x 60 and four walls 20 high, the faces of a box less its top. From the bottom,
// the walk reaches every wall across the bottom's edges; the wall corners would close loops.
TEST_F(SharpEdges, ATraysBottomEdgesBendAndItsWallCornersSplit) {
  QRVTopData quiet(nullptr, nullptr);
  const QRVSurLimits limits(0, 100, 0, 60);
  const std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(Factory().Get(), &quiet, Factory()->CreatePlane(QRVMathPlane()), &limits));
  ASSERT_EQ(skin->Run(), 0);
  const std::unique_ptr<QRVTopPrism> prism(
      QRVCreateTopPrism(Factory().Get(), &quiet, skin->GetResult(), {0, 0, 1}, 0, 20));
  ASSERT_EQ(prism->Run(), 0);
  QRVBody* box = prism->GetResult();
  QRVCell* bottom = FaceAt(*box, {50, 30, 0});
  ASSERT_TRUE(bottom);
  QRVListPtrQRVCell tray;
  for (QRVCell* face : box->GetAllCells(2))
    if (face != FaceAt(*box, {50, 30, 20})) tray.Append(face);
  ASSERT_EQ(tray.Size(), 5);
  const Sorted sorted = Analyse(bottom, tray, box);
  ASSERT_EQ(sorted.code, S_OK);
  ASSERT_EQ(sorted.bending.Size(), 4);
  EXPECT_NEAR(Length(sorted.bending), 320, Close);
  for (QRVCell* edge : sorted.bending) EXPECT_TRUE(bottom->GetAllCells(1).Contains(edge));
  ASSERT_EQ(sorted.splitting.Size(), 4);
  EXPECT_NEAR(Length(sorted.splitting), 80, Close);
  for (QRVCell* edge : sorted.splitting)
    EXPECT_NEAR(std::abs(static_cast<QRVEdge*>(edge)->GetTangent({}) * QRVMathK), 1, 1e-9) << "a wall corner";
}

// A square tube of four faces 40 long: three edges bend and the one that closes the ring splits, whatever
// the start face.
TEST_F(SharpEdges, ASquareTubeBendsAlongThreeEdgesAndSplitsAlongOne) {
  QRVBody* tube = Prism({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0, 0}}, 40);
  const QRVListPtrQRVCell walls = tube->GetAllCells(2);
  ASSERT_EQ(walls.Size(), 4);
  for (QRVCell* start : walls) {
    const Sorted sorted = Analyse(start, walls, tube);
    ASSERT_EQ(sorted.code, S_OK);
    EXPECT_EQ(sorted.bending.Size(), 3);
    ASSERT_EQ(sorted.splitting.Size(), 1);
    EXPECT_NEAR(Length(sorted.splitting), 40, Close);
    EXPECT_FALSE(start->GetAllCells(1).Contains(sorted.splitting[1]))
        << "the ring closes away from the start";
  }
}

// The same tube with the corner at (20, 20) rounded off by a radius of 5: three sharp edges and two smooth
// ones join the five faces in a ring. Whichever face the walk starts from, one edge opens the ring, even a
// smooth one, and the four other joins hold the faces together as a tree.
TEST_F(SharpEdges, ARingJoinedByASmoothEdgeIsOpenedOnceWhateverTheStartFace) {
  WireDrawing outline(*Factory(), {0, 0, 0});
  outline.LineTo({20, 0, 0}).LineTo({20, 15, 0}).ArcAbout({15, 15, 0}, QRVMathK, pi / 2).LineTo({0, 20, 0});
  outline.Close();
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVTopPrism> prism(
      QRVCreateTopPrism(Factory().Get(), &quiet, outline.Body(), {0, 0, 1}, 0, 40));
  ASSERT_EQ(prism->Run(), 0);
  QRVBody* tube = prism->GetResult();
  const QRVListPtrQRVCell faces = tube->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 5);
  QRVCell* smoothRight = EdgeBetween(*tube, {20, 15, 0}, {20, 15, 40});
  QRVCell* smoothTop = EdgeBetween(*tube, {15, 20, 0}, {15, 20, 40});
  ASSERT_TRUE(smoothRight && smoothTop);
  bool smoothOpened = false;
  for (QRVCell* start : faces) {
    const Sorted sorted = Analyse(start, faces, tube);
    ASSERT_EQ(sorted.code, S_OK);
    ASSERT_EQ(sorted.splitting.Size(), 1);
    const bool smooth = sorted.splitting[1] == smoothRight || sorted.splitting[1] == smoothTop;
    smoothOpened = smoothOpened || smooth;
    EXPECT_EQ(sorted.bending.Size(), smooth ? 3 : 2) << "the sharp edges that do not open the ring bend";
    EXPECT_NEAR(Length(sorted.splitting), 40, Close);
  }
  EXPECT_TRUE(smoothOpened) << "from the face y = 0 the ring closes on the rounded corner";
}

TEST_F(SharpEdges, TheWallsSkinHasNoSharpEdge) {
  QRVBody_var skin = Bottom();
  const QRVListPtrQRVCell faces = skin->GetAllCells(2);
  const Sorted none = Analyse(faces[1], faces, skin.Get());
  EXPECT_EQ(none.code, E_FAIL);
  EXPECT_TRUE(none.bending.IsEmpty());
  EXPECT_TRUE(none.splitting.IsEmpty());
}

}  // namespace

namespace {

// On the bracket's flat bottom skin, of several faces, the wire's turn is told by splitting the skin: a
// circle of radius 3 about (100, 25), whose two vertices lie on the edge x = 100 between the wall and the
// bend's zone, keeps the skin's border on its left when it turns clockwise about +z, and encloses its
// left when it turns the other way.
class FlatBracketSkin : public BracketSuite {};

// The types of the live orders at every depth of the journal.
void CollectTypes(const QRVKBWJournalList& list, std::vector<QRVKBWJournal::Type>& types) {
  for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry))
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      CollectTypes(*nested, types);
    else
      types.push_back(entry->GetType());
}
std::vector<QRVKBWJournal::Type> OrderTypes(const QRVKBWJournalList& list) {
  std::vector<QRVKBWJournal::Type> types;
  CollectTypes(list, types);
  return types;
}

TEST_F(FlatBracketSkin, AWireAcrossFacesIsOrientedBySplittingTheSkin) {
  QRVBody* flat = Bracket().Flat();
  QRVGeoFactory_var factory = flat->GetFactory();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody* made = nullptr;
  double first = 0, second = 0;
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(flat, factory.Get(), 1, 2, topData, made, first, second), S_OK);
  QRVBody_var skin = made;
  ASSERT_GE(skin->GetCellCount(2), 2);
  ASSERT_TRUE(EdgeBetween(*skin, {100, 0, 0}, {100, 50, 0})) << "the wall meets the bend's zone at x = 100";

  for (const auto& [axis, reversed] : {std::pair{QRVMathK, 1}, std::pair{-QRVMathK, 0}}) {
    QRVBody_var circle = Circle(*factory, {100, 25, 0}, axis, 3, QRVMathJ);
    for (QRVCell* face : skin->GetAllCells(2)) LayOn(*circle, *static_cast<QRVFace*>(face), *skin);
    QRVSmWireOrientation orientation(factory.Get(), &topData, circle, skin);
    ASSERT_EQ(orientation.Run(), 0) << reversed;
    EXPECT_EQ(orientation.GetInversionDone(), reversed);
    ASSERT_TRUE(orientation.GetResult());
    EXPECT_EQ(orientation.GetResult() == circle, !reversed);
  }

  // With a hole of radius 1 about the same centre, the hole's border lies inside the circle's box and is
  // set aside: the outer border alone tells.
  // The cut's journal, in mode 0, holds no creation, and the faces the hole leaves as they were are kept.
  QRVBody_var hole = Circle(*factory, {100, 25, 0}, QRVMathK, 1, QRVMathJ);
  QRVMathDirection outwards(QRVMathJ);
  QRVBody_var holed;
  QRVKBWJournalList cutJournal(configuration.Get());
  QRVTopData cutData(configuration.Get(), &cutJournal);
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::SplitShellWithClosedWire(factory, skin, hole, 1, outwards, holed, &cutData, 0),
      S_OK);
  ASSERT_TRUE(holed);
  EXPECT_NEAR(QRVBodyArea(*holed), QRVBodyArea(*skin) - pi, Close);
  const std::vector<QRVKBWJournal::Type> types = OrderTypes(cutJournal);
  EXPECT_FALSE(types.empty());
  EXPECT_EQ(std::ranges::count(types, QRVKBWJournal::Creation), 0);
  const QRVListPtrQRVCell untouched =
      QRVListPtrQRVCell::Intersection(skin->GetAllCells(2), holed->GetAllCells(2));
  ASSERT_FALSE(untouched.IsEmpty()) << "the flange's faces are not cut";
  EXPECT_LT(untouched.Size(), skin->GetCellCount(2)) << "the faces around the hole are";
  for (QRVCell* face : untouched) {
    QRVListPtrQRVKBWJournal orders;
    cutJournal.SearchReportsAbout(face, orders);
    EXPECT_TRUE(std::ranges::any_of(
        orders, [](QRVKBWJournal* order) { return order->GetType() == QRVKBWJournal::Keep; }));
  }
  for (const auto& [axis, reversed] : {std::pair{QRVMathK, 1}, std::pair{-QRVMathK, 0}}) {
    QRVBody_var circle = Circle(*factory, {100, 25, 0}, axis, 3, QRVMathJ);
    for (QRVCell* face : holed->GetAllCells(2)) LayOn(*circle, *static_cast<QRVFace*>(face), *holed);
    QRVSmWireOrientation orientation(factory.Get(), &topData, circle, holed);
    ASSERT_EQ(orientation.Run(), 0) << reversed;
    EXPECT_EQ(orientation.GetInversionDone(), reversed);
  }

  // An open wire across the wall's corner at the origin, from the edge x = 0 to the edge y = 0: the rest
  // of the border is one chain, which lies on the wire's left (N x T) when it runs from (0, 10) to (10, 0)
  // and on its right the other way.
  for (const auto& [from, to, reversed] : {std::tuple{QRVMathPoint(0, 10, 0), QRVMathPoint(10, 0, 0), 0},
                                           std::tuple{QRVMathPoint(10, 0, 0), QRVMathPoint(0, 10, 0), 1}}) {
    QRVBody_var cut = Polyline(*factory, {from, to});
    for (QRVCell* face : skin->GetAllCells(2)) LayOn(*cut, *static_cast<QRVFace*>(face), *skin);
    QRVSmWireOrientation orientation(factory.Get(), &topData, cut, skin);
    ASSERT_EQ(orientation.Run(), 0) << reversed;
    EXPECT_EQ(orientation.GetInversionDone(), reversed);
    ASSERT_TRUE(orientation.GetResult());
    EXPECT_EQ(orientation.GetResult() == cut, !reversed);
  }
  // From the edge y = 0 to the edge y = 50, the border left on either side reaches beyond the wire's box:
  // nothing tells which side is outside.
  QRVBody_var across = Polyline(*factory, {{50, 0, 0}, {50, 50, 0}});
  for (QRVCell* face : skin->GetAllCells(2)) LayOn(*across, *static_cast<QRVFace*>(face), *skin);
  QRVSmWireOrientation twoSided(factory.Get(), &topData, across, skin);
  EXPECT_EQ(twoSided.Run(), 1);
  EXPECT_FALSE(twoSided.GetResult());

  // A wire whose vertex lies inside a face tells nothing by the split.
  QRVBody_var inside = Circle(*factory, {50, 25, 0}, QRVMathK, 3, QRVMathJ);
  for (QRVCell* face : skin->GetAllCells(2)) LayOn(*inside, *static_cast<QRVFace*>(face), *skin);
  QRVSmWireOrientation untold(factory.Get(), &topData, inside, skin);
  EXPECT_EQ(untold.Run(), 1);
  EXPECT_FALSE(untold.GetResult());
}

}  // namespace
