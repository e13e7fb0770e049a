// The trim by thickness on a plate 100 x 50 x 2 whose bottom (z = 0) and top (z = 2) faces are typed and
// linked, through the facade as the features call it: holes, cuts and flanges give sound solids of the
// right volume whose new skin faces are typed and linked across the thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVSmTrimByThickOperator.h"
#include "QRVTestParamNames.h"
#include "SheetFixtures.h"

namespace {

constexpr double kDisc = QRVPI * 25 * 2;

class TrimByThick : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = TypedPlate();

  Sheet TypedPlate() {
    Sheet plate = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plate.bottomFaces[0], plate.topFaces[0]), S_OK);
    return plate;
  }

  // The facade on the shape laid on one skin, with the offsets of that skin.
  std::unique_ptr<QRVSmTrimByThick> Trim(
      QRVBody* shape, bool fromTop = false,
      QRVSmTrimByThickOrient orientation = QRVSmTrimByThickOrientPositive) {
    QRVBody* skin = fromTop ? sheet.top : sheet.bottom;
    LayOn(*shape, *(fromTop ? sheet.topFaces[0] : sheet.bottomFaces[0]), *sheet.solid);
    QRVRawCollint orientations{1};
    QRVListPtrQRVShell shells{ShellOf(*skin)};
    const double t = sheet.shape.thickness, offset1 = fromTop ? t : 0, offset2 = fromTop ? 0 : t;
    return std::unique_ptr<QRVSmTrimByThick>(QRVSmCreateTrimByThick(
        sheet.solid, &topData, shape, orientation, skin, orientations, shells, offset1, offset2, 0));
  }
  // Each edge of the wires keeps the side of the point about the normal.
  static void Keep(QRVSmTrimByThick& trim, QRVBody* wires, const QRVMathVector& normal,
                   const QRVMathPoint& kept, QRVShell* shell = nullptr) {
    for (QRVEdge* edge : EdgesOf(*wires))
      trim.SetSideForSplittingEdge(edge, shell, SideKeeping(*edge, normal, kept), 0);
  }
  // A circle that runs anticlockwise about N keeps its outside with side -1 and its disc with side 1.
  static void KeepSide(QRVSmTrimByThick& trim, QRVBody* wires, short side) {
    for (QRVEdge* edge : EdgesOf(*wires)) trim.SetSideForSplittingEdge(edge, nullptr, side, 0);
  }
  static QRVBody* Run(QRVSmTrimByThick& trim) {
    EXPECT_EQ(trim.Run(), 1);
    return trim.GetResult();
  }

  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  static QRVFace* LinkOf(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
  // The bottom faces of the result whose linked face is a top face of the result.
  static int LinkedPairs(const QRVBody& body) {
    int pairs = 0;
    for (QRVFace* face : FacesOf(body))
      if (QRVFace* linked = LinkOf(face); TypeOf(face) == QRVSmBottomFace && linked && body.Contains(linked))
        pairs += TypeOf(linked) == QRVSmTopFace;
    return pairs;
  }
  int SharedSideFaces(const QRVBody& result) const {
    int shared = 0;
    for (QRVFace* face : FacesOf(*sheet.solid))
      shared += TypeOf(face) == QRVSmNoFaceType && result.Contains(face);
    return shared;
  }
};

TEST_F(TrimByThick, CutsAHoleWhoseNewSkinFacesAreTypedAndLinked) {
  QRVBody* hole = Circle(factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0});
  const auto trim = Trim(hole);
  ASSERT_NE(trim, nullptr);
  KeepSide(*trim, hole, -1);
  QRVBody* result = Run(*trim);

  ExpectSoundSolid(*result, 10000 - kDisc);
  EXPECT_EQ(SharedSideFaces(*result), 4);
  QRVFace* bottom = FaceAt(*result, {10, 10, 0});
  QRVFace* top = FaceAt(*result, {10, 10, 2});
  EXPECT_NE(bottom, sheet.bottomFaces[0]);
  EXPECT_EQ(TypeOf(bottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  EXPECT_EQ(LinkOf(bottom), top);
  EXPECT_EQ(LinkedPairs(*result), 1);
  // The run's journal reached the caller: the old bottom face leads to the new one.
  QRVListPtrQRVGeometry images;
  journal.FindLasts(sheet.bottomFaces[0], images);
  EXPECT_TRUE(images.Contains(bottom));
}

struct KeptSide {
  const char* name;
  bool fromTop;
  bool keepDisc;
  double volume;
};
QRV_PARAM_PRINTER(KeptSide)

class TrimByThickHole : public TrimByThick, public testing::WithParamInterface<KeptSide> {};

// From the top skin, N is -z: the circle runs anticlockwise about N and the offsets are (t, 0).
TEST_P(TrimByThickHole, KeepsTheSideAskedFromEitherSkin) {
  const KeptSide& c = GetParam();
  const double z = c.fromTop ? 2 : 0;
  const QRVMathVector normal(0, 0, c.fromTop ? -1 : 1);
  QRVBody* hole = Circle(factory, {50, 25, z}, normal, 5, {1, 0, 0});
  const auto trim = Trim(hole, c.fromTop);
  ASSERT_NE(trim, nullptr);
  KeepSide(*trim, hole, c.keepDisc ? 1 : -1);
  QRVBody* result = Run(*trim);

  ExpectSoundSolid(*result, c.volume);
  EXPECT_EQ(LinkedPairs(*result), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, TrimByThickHole,
                         testing::Values(KeptSide{"Outside", false, false, 10000 - kDisc},
                                         KeptSide{"Disc", false, true, kDisc},
                                         KeptSide{"OutsideFromTheTop", true, false, 10000 - kDisc},
                                         KeptSide{"DiscFromTheTop", true, true, kDisc}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrimByThick, CutsAcrossAlongALineAndKeepsEitherPart) {
  for (const auto& [kept, volume] : {std::pair{0.0, 6000.0}, std::pair{100.0, 4000.0}}) {
    sheet = TypedPlate();
    QRVBody* line = Polyline(factory, {{60, 0, 0}, {60, 50, 0}});
    const auto trim = Trim(line);
    Keep(*trim, line, {0, 0, 1}, {kept, 25, 0});
    QRVBody* result = Run(*trim);
    ExpectSoundSolid(*result, volume);
    EXPECT_EQ(LinkedPairs(*result), 1) << kept;
  }
}

// The post-treatment finishes modes 12 and 13 and the host the others: where nothing continues across the
// cut, every mode gives the same solid with its skin faces linked, and the journal still leads the old
// bottom face to the kept one.
class TrimByThickModes : public TrimByThick,
                         public testing::WithParamInterface<QRVSmTrimByThickSimplifyMode> {};

TEST_P(TrimByThickModes, LeaveACutWithNothingToMergeAsItIs) {
  QRVBody* line = Polyline(factory, {{60, 0, 0}, {60, 50, 0}});
  const auto trim = Trim(line);
  Keep(*trim, line, {0, 0, 1}, {0, 25, 0});
  trim->SetSimplifyAroundBorderLyingOn(GetParam());
  QRVBody* result = Run(*trim);
  ExpectSoundSolid(*result, 6000);
  EXPECT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(LinkedPairs(*result), 1);
  QRVListPtrQRVGeometry images;
  journal.FindLasts(sheet.bottomFaces[0], images);
  EXPECT_TRUE(images.Contains(FaceAt(*result, {30, 25, 0})));
}

std::string ModeName(const testing::TestParamInfo<QRVSmTrimByThickSimplifyMode>& info) {
  const char* names[] = {"NoSimplify",          "SkinFaces", "AllFaces",
                         "AllFacesAndVertices", "JoinMode",  "AllSkinFaces"};
  return names[info.index];
}
INSTANTIATE_TEST_SUITE_P(All, TrimByThickModes,
                         testing::Values(QRVSmNoSimplify, QRVSmSimplifySkinFaces, QRVSmSimplifyAllFaces,
                                         QRVSmSimplifyAllFacesAndVertices, QRVSmSimplifyJoinMode,
                                         QRVSmSimplifyAllSkinFaces),
                         ModeName);

// A flange on the short edge x = 100: a quarter bend of that outer radius and a leg of 20, swept along y.
struct FlangeCase {
  const char* name;
  double outer;
  double volume;
  int pairs;
  bool bendLinked;
};
QRV_PARAM_PRINTER(FlangeCase)

class TrimByThickFlange : public TrimByThick, public testing::WithParamInterface<FlangeCase> {};

TEST_P(TrimByThickFlange, LinksTheBendAndTheLegUnlessTheBendIsSharp) {
  const FlangeCase& c = GetParam();
  WireDrawing profile(factory, {100, 0, 0});
  profile.ArcAbout({100, 0, c.outer}, {0, -1, 0}, QRVPIBY2).LineTo({100 + c.outer, 0, c.outer + 20});
  QRVBody* shell = Sweep(factory, profile.Body(), {100, 0, 0}, {100, 50, 0});
  QRVEdge* root = EdgeBetween(*shell, {100, 0, 0}, {100, 50, 0});
  const auto trim = Trim(shell);
  ASSERT_NE(trim, nullptr);
  trim->SetSideForSplittingEdge(root, ShellOf(*sheet.bottom), SideKeeping(*root, {0, 0, 1}, {50, 25, 0}), 0);
  QRVBody* result = Run(*trim);

  ExpectSoundSolid(*result, c.volume);
  EXPECT_EQ(LinkedPairs(*result), c.pairs);
  const double half = std::sqrt(0.5);
  QRVFace* bend = FaceAt(*result, {100 + c.outer * half, 25, c.outer * (1 - half)});
  ASSERT_NE(bend, nullptr);
  EXPECT_DOUBLE_EQ(RadiusOf(*bend), c.outer);
  EXPECT_EQ(TypeOf(bend), QRVSmBottomFace);
  EXPECT_EQ(LinkOf(bend) != nullptr, c.bendLinked);
}

INSTANTIATE_TEST_SUITE_P(Radii, TrimByThickFlange,
                         testing::Values(FlangeCase{"Round", 6, 10000 + QRVPI / 4 * (36 - 16) * 50 + 2000, 3,
                                                    true},
                                         FlangeCase{"Sharp", 2, 10000 + QRVPI / 4 * 4 * 50 + 2000, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrimByThick, FactoriesRefuseWhatCannotBeTrimmed) {
  QRVBody* hole = Circle(factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0});
  EXPECT_EQ(Trim(hole, false, QRVSmTrimByThickOrientNone), nullptr);
  QRVListPtrQRVShell shells{ShellOf(*sheet.bottom), ShellOf(*sheet.bottom)};
  for (QRVRawCollint orientations : {QRVRawCollint{}, QRVRawCollint{1, 0}}) {
    EXPECT_EQ(QRVSmCreateTrimByThick(sheet.solid, &topData, hole, QRVSmTrimByThickOrientPositive,
                                     sheet.bottom, orientations, shells, 0, 2, 0),
              nullptr);
  }
  // The feature form needs the support's one shell when none is given.
  QRVBody* twoShells = factory.CreateBody();
  twoShells->AddDomain(*ShellOf(*sheet.bottom));
  twoShells->AddDomain(*ShellOf(*sheet.top));
  EXPECT_EQ(QRVSmCreateTrimByThick(QRVISpecObject_var(), &topData, hole, QRVSmTrimByThickOrientPositive,
                                   twoShells, QRVSmTrimByThickOrientPositive, nullptr, 0, 2, 0),
            nullptr);
}

// An open wire that stops inside the face: the host's trim throws, and the facade throws its error after
// keeping the faulty edge; the caller's journal gets nothing.
TEST_F(TrimByThick, FailedRunThrowsItsErrorAndKeepsTheTrickyCells) {
  QRVBody* wire = Polyline(factory, {{50, 0, 0}, {50, 25, 0}});
  const auto trim = Trim(wire);
  Keep(*trim, wire, {0, 0, 1}, {0, 25, 0});
  try {
    trim->Run();
    ADD_FAILURE() << "no throw";
  } catch (const QRVException& failure) {
    EXPECT_STREQ(failure.Error()->GetMsgKey(), "TopOpInShellInconsistentLyingOnSides_ERR_6577");
  }
  EXPECT_EQ(trim->GetResult(), nullptr);
  QRVListPtrQRVCell cells;
  QRVRawCollint codes;
  trim->GetTrickyCellsToThick(cells, codes);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], EdgesOf(*wire).front());
  EXPECT_EQ(codes[1], 1);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

// A wire that lies on nothing of the sheet has no vertex on it: nothing to offset, and the run fails with
// the side-face collection's E_FAIL, which carries no error.
TEST_F(TrimByThick, ShapeOffTheSheetFailsWithoutError) {
  QRVBody* wire = Polyline(factory, {{10, 10, 30}, {20, 10, 30}});
  QRVRawCollint orientations{1};
  QRVListPtrQRVShell shells{ShellOf(*sheet.bottom)};
  const std::unique_ptr<QRVSmTrimByThick> trim(
      QRVSmCreateTrimByThick(sheet.solid, &topData, wire, QRVSmTrimByThickOrientPositive, sheet.bottom,
                             orientations, shells, 0, 2, 0));
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetResult(), nullptr);
  EXPECT_EQ(trim->GetError(), nullptr);
}

// Removing useless edges keeps the splitting edges that lie on the skin: a hole still comes out.
TEST_F(TrimByThick, RemovingUselessEdgesKeepsTheEdgesOnTheSkin) {
  QRVBody* hole = Circle(factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  QRVRawCollint orientations{1};
  QRVListPtrQRVShell shells{ShellOf(*sheet.bottom)};
  const std::unique_ptr<QRVSmTrimByThick> trim(
      QRVSmCreateTrimByThick(sheet.solid, &topData, hole, QRVSmTrimByThickOrientPositive, sheet.bottom,
                             orientations, shells, 0, 2, 1));
  KeepSide(*trim, hole, -1);
  QRVBody* result = Run(*trim);
  ExpectSoundSolid(*result, 10000 - kDisc);
  EXPECT_EQ(trim->GetBodyToThick(), hole);
}

}  // namespace

namespace {

// Plates 0 <= x <= 40 and 50 <= x <= 100, bridged by a strip of the skin from x = 35 to 55; the strip and
// the two bottom faces lie on one surface object, so that the skin faces may merge across the strip's
// splitting edges.
struct BridgeCase {
  const char* name;
  QRVSmTrimByThickSimplifyMode mode;
  int bottomFaces;
};
QRV_PARAM_PRINTER(BridgeCase)

class TrimByThickBridge : public testing::TestWithParam<BridgeCase> {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
};

QRVBody* StripOn(QRVGeoFactory& factory, QRVFace& support, double x0, double x1, double width) {
  QRVBody* shape = factory.CreateBody();
  QRVBody* outline = Polyline(factory, {{x0, 0, 0}, {x1, 0, 0}, {x1, width, 0}, {x0, width, 0}, {x0, 0, 0}});
  QRVFace* face = shape->CreateFace();
  face->SetSurface(*support.GetSurface(), support.GetSign());
  QRVLoop* loop = shape->CreateLoop();
  for (QRVEdge* edge : EdgesOf(*outline)) loop->AddCell(*edge, 1);
  face->AddLoop(*loop);
  QRVShell* shell = shape->CreateShell();
  shell->AddCell(*face, 1);
  shape->AddDomain(*shell);
  return shape;
}

TEST_P(TrimByThickBridge, JoinsTwoPlatesIntoOneLump) {
  const BridgeCase& c = GetParam();
  const Sheet left = MakeSheet(factory, {.first = 40, .width = 50, .thickness = 2});
  const Sheet right = MakeSheet(factory, {.first = 50, .width = 50, .thickness = 2},
                                {QRVMathTransformation(QRVMathVector(50, 0, 0))});
  QRVFace* plane = left.bottomFaces[0];
  right.bottomFaces[0]->SetSurface(*plane->GetSurface(), plane->GetSign());
  for (const Sheet* sheet : {&left, &right})
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet->bottomFaces[0], sheet->topFaces[0]), S_OK);
  const auto [solid, skin] = Together(factory, left, right);
  QRVBody* strip = StripOn(factory, *plane, 35, 55, 50);
  LayOn(*strip, *left.bottomFaces[0], *solid);
  LayOn(*strip, *right.bottomFaces[0], *solid);

  QRVRawCollint orientations{1, 1};
  QRVListPtrQRVShell shells{ShellOf(*left.bottom), ShellOf(*right.bottom)};
  const std::unique_ptr<QRVSmTrimByThick> trim(QRVSmCreateTrimByThick(
      solid, &topData, strip, QRVSmTrimByThickOrientPositive, skin, orientations, shells, 0, 2, 0));
  ASSERT_NE(trim, nullptr);
  for (const auto& [x, kept] : {std::pair{35.0, 0.0}, std::pair{55.0, 100.0}}) {
    QRVEdge* edge = EdgeBetween(*strip, {x, 0, 0}, {x, 50, 0});
    trim->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, {0, 0, 1}, {kept, 25, 0}), 0);
  }
  trim->SetSimplifyAroundBorderLyingOn(c.mode);
  ASSERT_EQ(trim->Run(), 1);
  QRVBody* result = trim->GetResult();

  ASSERT_EQ(result->GetDomainCount(), 1);
  ExpectSoundSolid(*result, 10000);
  int bottoms = 0;
  for (QRVFace* face : FacesOf(*result)) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    bottoms += type == QRVSmBottomFace;
  }
  EXPECT_EQ(bottoms, c.bottomFaces);
}

INSTANTIATE_TEST_SUITE_P(Modes, TrimByThickBridge,
                         testing::Values(BridgeCase{"None", QRVSmNoSimplify, 3},
                                         BridgeCase{"SkinFaces", QRVSmSimplifySkinFaces, 1},
                                         BridgeCase{"AllSkinFaces", QRVSmSimplifyAllSkinFaces, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
