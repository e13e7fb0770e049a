// Generated parts laid flat in place and bent again: an unfold that lists every cylindrical bend of the
// part, with the wall's top face beside the origin as reference, gives the flat pattern's volume and size
// in the folded view, and a fold of the strips it made gives the part's own volume back, both views sound;
// a part without a wall refuses an unfold of its curved skin.
// The operators of such an unfold, recorded and rebuilt by their loaders, make the same bodies again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BendingFlange.h"
#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeneratedPart.h"
#include "QRVICkeParm.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmCXFoldUnfoldDualOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmRevolFace.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

QRVBody* FoldedResult(const QRVISpecObject_var& feature, const char* view = QRVFoldedView) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}

// A face feature on a face of the feature's folded result.
QRVISpecObject_var Select(QRVFace* face, const QRVISpecObject_var& feature) {
  const QRVIFeaturize_var featurize(
      QRVBRepDecode(face, QRVStorage(feature.Get(), QRVFoldedView, "result").Get()).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

// The top skin's faces of the bends: one per piece of each cylinder.
QRVListPtrQRVFace CylindricalBends(const QRVBody& body) {
  QRVListPtrQRVFace bends;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type != QRVSmTopFace || face->IsPlanar()) continue;
    if (QRVSmRevolFace(face, nullptr).IsCylindrical()) bends.Append(face);
  }
  return bends;
}

// The cylinders the faces lie on: one per bend, whose skin a cut may part into several faces.
int CylindersOf(const QRVListPtrQRVFace& faces) {
  std::vector<const QRVSurface*> cylinders;
  for (const QRVFace* face : faces)
    if (std::find(cylinders.begin(), cylinders.end(), face->GetSurface()) == cylinders.end())
      cylinders.push_back(face->GetSurface());
  return static_cast<int>(cylinders.size());
}

// The level top face whose box holds the point.
QRVFace* TopFaceAt(const QRVBody& body, const QRVMathPoint& point) {
  constexpr double near = 1e-6;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    const QRVMathBox box = face->GetBoundingBox();
    const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
    if (type == QRVSmTopFace && face->IsPlanar() && std::fabs(low.GetZ() - point.GetZ()) < near &&
        std::fabs(high.GetZ() - point.GetZ()) < near && low.GetX() < point.GetX() &&
        point.GetX() < high.GetX() && low.GetY() < point.GetY() && point.GetY() < high.GetY())
      return face;
  }
  return nullptr;
}

void ExpectSameSize(const QRVBody* body, const QRVBody* other) {
  ASSERT_TRUE(body && other);
  const QRVMathBox box = body->GetBoundingBox(), expected = other->GetBoundingBox();
  const QRVMathVector size = box.GetHigh() - box.GetLow(),
                      expectedSize = expected.GetHigh() - expected.GetLow();
  EXPECT_LT((size - expectedSize).Norm(), 1e-3)
      << size.GetX() << " x " << size.GetY() << " x " << size.GetZ() << " for " << expectedSize.GetX()
      << " x " << expectedSize.GetY() << " x " << expectedSize.GetZ();
}

// Whether the point lies on an edge of the body, within the tolerance.
bool OnAnEdgeOf(const QRVBody* body, const QRVMathPoint& point, double tolerance) {
  for (QRVCell* face : body->GetAllCells(2))
    for (QRVCell* cell : face->GetAllCells(1)) {
      QRVCrvLimits range;
      const QRVPCurve* curve = static_cast<QRVEdge*>(cell)->GetPCurve(*static_cast<QRVFace*>(face), &range);
      if (!curve) continue;
      const double at =
          std::clamp(double(curve->GetParam(point)), double(range.GetLow()), double(range.GetHigh()));
      if (curve->Eval(at).DistanceTo(point) <= tolerance) return true;
    }
  return false;
}

// Every vertex of the body lies on a vertex of the other within the resolution, or, where only one of
// them splits an edge, on that edge of the other.
void ExpectOnVerticesOf(const QRVBody* body, const QRVBody* other) {
  constexpr double resolution = 1e-3;
  int off = 0;
  std::string where;
  for (QRVCell* vertex : body->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    double nearest = 1e9;
    for (QRVCell* candidate : other->GetAllCells(0))
      nearest = std::min(nearest, p.DistanceTo(candidate->GetOwnPoint()));
    if (nearest <= resolution || OnAnEdgeOf(other, p, resolution)) continue;
    ++off;
    where += " (" + std::to_string(p.GetX()) + ", " + std::to_string(p.GetY()) + ", " +
             std::to_string(p.GetZ()) + ") by " + std::to_string(nearest);
  }
  EXPECT_EQ(off, 0) << "vertices off the other body, of " << body->GetAllCells(0).Size() << ":" << where;
}

// An unfold of the bends about the wall's top face after the part's last feature, updated.
void MakeUnfold(const SheetPart& part, const QRVListPtrQRVFace& bends, QRVFace* wallTop,
                QRVISpecObject_var& unfold) {
  const QRVISpecObject_var last = part.Last();
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateUnfold(last, unfold), S_OK);
  const QRVISmFoldUnfold_var unfolding(unfold.Get());
  ASSERT_TRUE(unfolding);
  ASSERT_EQ(unfolding->SetReference(Select(wallTop, last)), S_OK);
  for (QRVFace* bend : bends) {
    QRVISpecObject_var angle;
    ASSERT_EQ(unfolding->AddFoldUnfoldFace(Select(bend, last), angle), S_OK);
  }
  ASSERT_EQ(part.Host().Update(), "");
}

// The strips a fold finds on the flat pattern, when the part gives no count of its own.
constexpr int OnePerBendFace = -1;  // each face of a bend's skin lies flat as a strip of its own
constexpr int Unknown = -2;         // a fresh part's: at least one per bend, at most one per face

// An unfold of every cylindrical bend of the part, then a fold of its strips, about the wall's top skin
// at the point, which finds the strips given. Needs at least the bends given; a part with fewer is skipped.
void RefoldPart(const SheetPart& part, int leastBends, QRVMathPoint2D at = {1, 1},
                int expectedStrips = OnePerBendFace) {
  const double t = part.Thickness();
  const QRVISpecObject_var last = part.Last();
  const QRVBody* folded = part.Folded();
  const QRVBody* flat = part.Flat();
  ASSERT_TRUE(folded && flat);
  const double foldedVolume = QRVBodyVolume(*folded), flatVolume = QRVBodyVolume(*flat);
  const QRVListPtrQRVFace bends = CylindricalBends(*folded);
  if (bends.Size() < leastBends) GTEST_SKIP() << bends.Size() << " bends";
  QRVFace* wallTop = TopFaceAt(*folded, {at.GetX(), at.GetY(), t});
  ASSERT_TRUE(wallTop);

  QRVISpecObject_var unfold;
  MakeUnfold(part, bends, wallTop, unfold);
  if (testing::Test::HasFatalFailure()) return;
  const QRVBody* unfolded = FoldedResult(unfold);
  ASSERT_TRUE(unfolded);
  EXPECT_VOLUME(unfolded, flatVolume);
  ExpectSameSize(unfolded, flat);
  ExpectOnVerticesOf(unfolded, flat);
  EXPECT_VOLUME(FoldedResult(unfold, QRVFlatView), flatVolume);
  EXPECT_TRUE(CylindricalBends(*unfolded).IsEmpty()) << "every bend lies flat";
  ExpectSoundSheet(part, unfold);

  QRVISpecObject_var fold;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateFold(unfold, fold), S_OK);
  const QRVISmFoldUnfold_var folding(fold.Get());
  ASSERT_TRUE(folding);
  QRVFace* flatWallTop = TopFaceAt(*unfolded, {at.GetX(), at.GetY(), t});
  ASSERT_TRUE(flatWallTop);
  ASSERT_EQ(folding->SetReference(Select(flatWallTop, unfold)), S_OK);
  ASSERT_EQ(folding->SelectAllFaces(), S_OK);
  int strips = 0;
  folding->GetNumberOfFoldUnfoldFaces(strips);
  // A bend parted by a cut has a strip for each of its faces; a bend's skin parted only by the other
  // strip of a flat joint, which crosses it, lies flat as one face, and the pieces make one strip.
  if (expectedStrips == Unknown) {
    EXPECT_LE(strips, bends.Size()) << "at most a strip for each face of the bends";
    EXPECT_GE(strips, CylindersOf(bends)) << "a strip for each bend, found through the bend processes";
  } else {
    EXPECT_EQ(strips, expectedStrips == OnePerBendFace ? bends.Size() : expectedStrips)
        << "the strips of the bends, found through the bend processes, of " << bends.Size() << " faces";
  }
  const std::string foldError = part.Host().Update();
  ASSERT_EQ(foldError, "");
  const QRVBody* refolded = FoldedResult(fold);
  ASSERT_TRUE(refolded);
  EXPECT_VOLUME(refolded, foldedVolume);
  ExpectSameSize(refolded, folded);
  ExpectOnVerticesOf(refolded, folded);
  EXPECT_VOLUME(FoldedResult(fold, QRVFlatView), flatVolume);
  EXPECT_EQ(CylindricalBends(*refolded).Size(), bends.Size());
  ExpectSoundSheet(part, fold);
}

// A part without a wall, a hopper or a free-form surface, has no bend that a wall beside it holds in
// place: an unfold of its curved skin about that skin itself is refused with an error key, and the part
// stays as it was. A part with no cylindrical skin is skipped.
void ExpectNoUnfoldWithoutAWall(const SheetPart& part) {
  const QRVISpecObject_var last = part.Last();
  const QRVBody* folded = part.Folded();
  ASSERT_TRUE(folded);
  const double foldedVolume = QRVBodyVolume(*folded);
  const QRVListPtrQRVFace skins = CylindricalBends(*folded);
  if (skins.IsEmpty()) GTEST_SKIP() << "no cylindrical skin";
  QRVISpecObject_var unfold;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateUnfold(last, unfold), S_OK);
  const QRVISmFoldUnfold_var unfolding(unfold.Get());
  ASSERT_TRUE(unfolding);
  ASSERT_EQ(unfolding->SetReference(Select(skins[1], last)), S_OK);
  QRVISpecObject_var angle;
  ASSERT_EQ(unfolding->AddFoldUnfoldFace(Select(skins[1], last), angle), S_OK);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("_ERR_"), std::string::npos) << "the unfold is refused with a key: " << error;
  EXPECT_VOLUME(FoldedResult(last), foldedVolume);
}

void Refold(std::uint64_t seed, int leastBends, int strips = OnePerBendFace) {
  GeneratedPart generated(seed);
  const GeneratedOutcome outcome = generated.Build();
  ASSERT_TRUE(outcome.Built()) << outcome.cause;
  std::string steps;
  for (const std::string& step : outcome.steps) steps += "\n  " + step;
  SCOPED_TRACE("the part:" + steps);
  const std::optional<QRVMathPoint> at = generated.WallTop();
  if (!at) return ExpectNoUnfoldWithoutAWall(generated.Sheet());
  RefoldPart(generated.Sheet(), leastBends, {at->GetX(), at->GetY()}, strips);
}

class GeneratedRefold : public testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratedRefold, AnUnfoldOfEveryBendGivesTheFlatPatternAndAFoldGivesThePartBack) {
  Refold(GetParam(), 2);
}

// Between them: bends of flanges, hems and tear drops on the wall, flanges on flanges and on the legs of
// flat bends, and openings across bends and zones; bends refolded with openings made across their strips
// while they lay flat, rounded corners, 3D holes and mirrors, multi corner reliefs (1, 21, 23), and a flat
// joint against a closed end (154).
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRefold,
                         testing::Values(1, 2, 5, 6, 8, 10, 16, 17, 21, 22, 23, 24, 25, 154),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// Closed corners with a flat joint, whose thickness and radius are edited to a radius of five to ten times
// the thickness, so that each bend reaches past the other wall's outer skin. The other strip bites into
// each bend's skin, with a piece of that skin beyond the bite (3470103, 3470122, 3470170, 3470221); where
// the two strips' skins cross, the other bend's skin meets this bend's face along its arc (3039, 3600077,
// 3600089), and goes flat with its own bend. The crossing parts each bend's skin into faces that lie flat
// as one strip: 3039 has five faces on three bends, 3600077 six on four and 3600089 eight on four.
struct LargeRadiusFlatJoint {
  std::uint64_t seed;
  int strips;
};

constexpr LargeRadiusFlatJoint largeRadiusFlatJoints[] = {
    {3039, 3}, {3470103, 3}, {3470122, 4}, {3470170, 4}, {3470221, 4}, {3600077, 4}, {3600089, 4},
};

std::string SeedName(const testing::TestParamInfo<LargeRadiusFlatJoint>& info) {
  return "Seed" + std::to_string(info.param.seed);
}

class GeneratedRefoldAtALargeRadius : public testing::TestWithParam<LargeRadiusFlatJoint> {};

TEST_P(GeneratedRefoldAtALargeRadius, AnUnfoldOfEveryBendGivesTheFlatPatternAndAFoldGivesThePartBack) {
  Refold(GetParam().seed, 2, GetParam().strips);
}

INSTANTIATE_TEST_SUITE_P(FlatJoints, GeneratedRefoldAtALargeRadius, testing::ValuesIn(largeRadiusFlatJoints),
                         SeedName);

class GeneratedWithoutWall : public testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratedWithoutWall, AnUnfoldOfTheCurvedSkinIsRefused) {
  GeneratedPart generated(GetParam());
  const GeneratedOutcome outcome = generated.Build();
  ASSERT_TRUE(outcome.Built()) << outcome.cause;
  ASSERT_FALSE(generated.WallTop()) << "a part without a wall";
  ExpectNoUnfoldWithoutAWall(generated.Sheet());
}

// Free-form surfaces standing alone, outwards from the surface and fixed at the start of its turn (15),
// inwards about the fibre and fixed at its end (80).
INSTANTIATE_TEST_SUITE_P(FreeFormSurfaces, GeneratedWithoutWall, testing::Values(15, 80),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A tear drop bent down turns by more than a half turn. With a hole at the middle of its bend, drawn in
// the flat pattern, no point of the bend face lies at the middle of its arc: a point inside the face may
// lie beyond the half turn from the wall, and the bend must still unroll from the wall's edge, away from
// the wall, onto its flat pattern, and fold back.
TEST(TearDropRefold, ABendOfMoreThanAHalfTurnWithAHoleAtItsMiddleUnfoldsAndFoldsBack) {
  constexpr double t = 2, R = 4, K = 0.4, leg = 10, Pi = 3.14159265358979323846;
  SheetPart part = Plate({100, 50, t});
  part.WithRadius(R).WithOwnKFactor(K);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({{50, 0, 0}, 4, leg, 90, -1}));
  ASSERT_EQ(part.Update(), "");
  const double turn = Pi + 2 * std::atan(R / leg), zone = (R + K * t) * turn;
  ASSERT_EQ(CylindricalBends(*part.Folded()).Size(), 1);

  // The hole, of diameter 6, at the middle of the bend zone, which the flat pattern lays along y < 0.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVMathPoint centre(50, -zone / 2, 0);
  const QRVISpecObject_var support =
      QRVIFeaturize_var(
          QRVBRepDecode(part.FaceAt(QRVFlatView, centre), QRVStorage(part.Last(), QRVFlatView, "result"))
              .Get())
          ->Featurize();
  const QRVISpecObject_var sketch =
      part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({centre.GetX(), centre.GetY()}); });
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
  const QRVIZLPHole_var hole(feature.Get());
  ASSERT_TRUE(hole);
  QRVListValQRVISpecObject_var points;
  points.Append(sketch);
  ASSERT_EQ(hole->AddPoints(points), S_OK);
  ASSERT_EQ(hole->SetSupport(support), S_OK);
  ASSERT_EQ(hole->SetDiameter(6), S_OK);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const QRVListPtrQRVFace bends = CylindricalBends(*part.Folded());
  ASSERT_EQ(bends.Size(), 1);
  ASSERT_EQ(bends[1]->GetLoops().Size(), 2) << "the hole lies inside the bend";

  RefoldPart(part, 1);
}

// Two bending flanges turned up on the edges y = 0 and x = 100 of a plate 100 x 60, meeting at the corner
// in a flat joint, against another flat joint or a closed end. Folded, the bends cross inside the neutral
// fibre near the corner and the part keeps that sliver once; laid flat, each strip holds its own share.
// Folded back, the two strips overlap there again, and the fold must keep the sliver once too: each bend
// comes back whole around its own skin, and left so the refolded body would hold the sliver twice, its
// volume larger than the part's by the sliver (2.6135 for t 2, R 4) and its boundary crossing itself.
//
// With a radius of about three times the thickness and more, the bend reaches past the other wall's outer
// skin. For t 1, R 5 (corner at (100, 0)) each strip's cut, laid flat by its own bend, runs on the flat
// diagonal to the inner corner (105, -5) and down the straight end x = 105 (the outer skins cross at
// (104.248, -4.248, 1.763), 4.248 along both bends; the end's corner (105, -5, 2.683) lies 5.3196 along
// the bend). Folded, a piece of the other wall's end face y = -5 and of its cut show beyond this bend's
// outer skin, between z 2.393 and 2.683, and bite into it; beyond the bite a piece of this bend's skin
// reaches the corner. The unfold lays that piece flat with the bend's face and the bite between them, so
// that each strip keeps its own outline, as in the flat pattern and at larger ratios of radius to
// thickness too. Laid flat by this bend, the bite's border would trim this strip along (104.248, -4.248),
// (104.410, -5.320) and y = -5.320 to x = 105, and the unfold would fall 0.752 short of the flat
// pattern's 12516.991: the sliver the two strips share. That border is the other strip's: laid by its own
// bend, it falls on that strip's diagonal and on its end between x 105 and 105.320.
struct FlatJointRefoldCase {
  const char* name;
  double t, r;
  QRVISmBendExtremity::Type first = QRVISmBendExtremity::FlatJoint;
  double k = 0.4;
};

class FlatJointRefold : public testing::TestWithParam<FlatJointRefoldCase> {};

// The two flanges of the case on the plate, the first one's end at the corner as the case says; the
// corner at (100, 0), or at the origin beside the reference face when asked.
void AddFlatJoint(SheetPart& part, const FlatJointRefoldCase& c, bool atOrigin = false) {
  const QRVMathPoint corner(atOrigin ? 0 : 100, 0, 0);
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{corner, c.first}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = {corner.GetX(), 30, 0}, .ends = {{corner, QRVISmBendExtremity::FlatJoint}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(CylindricalBends(*part.Folded()).Size(), 2);
}

TEST_P(FlatJointRefold, KeepsTheSliverOnce) {
  const FlatJointRefoldCase& c = GetParam();
  SheetPart part = Plate({100, 60, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  AddFlatJoint(part, c);
  if (HasFatalFailure()) return;
  RefoldPart(part, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, FlatJointRefold,
    testing::Values(FlatJointRefoldCase{"AgainstAFlatJoint", 2, 4},
                    FlatJointRefoldCase{"AgainstAClosedEnd", 2, 4, QRVISmBendExtremity::Closed},
                    FlatJointRefoldCase{"LargerRadius", 2, 5},
                    FlatJointRefoldCase{"ThinSheet", 1, 2.5, QRVISmBendExtremity::Closed, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(
    LargeRadius, FlatJointRefold,
    testing::Values(FlatJointRefoldCase{"AgainstAClosedEnd", 1, 5, QRVISmBendExtremity::Closed},
                    FlatJointRefoldCase{"FourTimesTheThickness", 2, 8},
                    FlatJointRefoldCase{"SixTimesTheThickness", 1.5, 9, QRVISmBendExtremity::Closed, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

// One strip between two others, at a flat joint at each end of its bend past the other walls' outer
// skins: its bend's skin has a bite at each end, with a piece beyond each, and each piece is laid flat with
// the bend's face so that the strip keeps its own outline at both ends. The plate's bends are of radius 8
// with a K factor of 0.4.
void AddStripBetweenTwoOthers(SheetPart& part) {
  part.WithRadius(8).WithOwnKFactor(0.4);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint left(0, 0, 0), right(100, 0, 0);
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = {50, 0, 0},
             .ends = {{left, QRVISmBendExtremity::FlatJoint}, {right, QRVISmBendExtremity::FlatJoint}}}));
  ASSERT_EQ(part.Update(), "");
  for (const QRVMathPoint& corner : {right, left}) {
    ASSERT_TRUE(AddBendingFlange(
        part, {.edge = {corner.GetX(), 30, 0}, .ends = {{corner, QRVISmBendExtremity::FlatJoint}}}));
    ASSERT_EQ(part.Update(), "");
  }
  ASSERT_EQ(CylindricalBends(*part.Folded()).Size(), 3);
}

TEST(FlatJointRefold, AStripBetweenTwoOthersKeepsItsOutlineAtBothEnds) {
  SheetPart part = Plate({100, 60, 2});
  AddStripBetweenTwoOthers(part);
  if (HasFatalFailure()) return;
  RefoldPart(part, 3, {50, 30});
}

// Folded back 60 degrees further than it was, one strip's wall leans back across the other's bend, and the
// two cross where no flat joint can join them: the fold fails with a key of its own that names it and
// asks for another angle, rather than give a solid that holds their shared material twice, and the unfold
// before it stays.
TEST(FlatJointFold, AStripFoldedFarPastItsJointFailsNamingTheFold) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4).WithOwnKFactor(0.4);
  ASSERT_EQ(part.Update(), "");
  AddFlatJoint(part, {"AgainstAFlatJoint", 2, 4});
  if (HasFatalFailure()) return;
  QRVISpecObject_var unfold;
  MakeUnfold(part, CylindricalBends(*part.Folded()), TopFaceAt(*part.Folded(), {1, 1, 2}), unfold);
  if (HasFatalFailure()) return;
  const QRVBody* unfolded = FoldedResult(unfold);
  ASSERT_TRUE(unfolded);
  const double flatVolume = QRVBodyVolume(*unfolded);

  QRVISpecObject_var fold;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateFold(unfold, fold), S_OK);
  const QRVISmFoldUnfold_var folding(fold.Get());
  ASSERT_TRUE(folding);
  ASSERT_EQ(folding->SetReference(Select(TopFaceAt(*unfolded, {1, 1, 2}), unfold)), S_OK);
  ASSERT_EQ(folding->SelectAllFaces(), S_OK);
  ASSERT_EQ(folding->ChangeAngleType(1, QRVISmFoldUnfold::MeasuredPlusParameterAngle), S_OK);
  QRVISpecObject_var face, angle;
  QRVISmFoldUnfold::AngleType type = QRVISmFoldUnfold::MeasuredPlusParameterAngle;
  QRVISmFoldUnfold::RadiusType radius = QRVISmFoldUnfold::NormalRadius;
  ASSERT_EQ(folding->GetFace(1, face, angle, type, radius), S_OK);
  const QRVIParmAsStored_var value(angle.Get());
  ASSERT_TRUE(value);
  value->ValuateStored(60);
  fold->SetUpToDate(0);

  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInputError_ERR_0413"), std::string::npos) << error;
  EXPECT_NE(error.find(FeatureAlias(fold) + " brings a wall back across"), std::string::npos) << error;
  EXPECT_VOLUME(FoldedResult(unfold), flatVolume);
}

// What the unfold feature gives its operators: one param face per listed bend, found on the feature's
// folded input, with the cells that earlier features moved and their maps.
struct FeatureParamFaces {
  explicit FeatureParamFaces(const QRVISpecObject_var& feature);
  ~FeatureParamFaces() {
    QRVSmFoldUnfoldParamFace::RemoveList(faces);
    for (QRVIMapTransformation* map : maps)
      if (map) map->Release();
  }
  HRESULT code = E_FAIL;
  QRVList<QRVSmFoldUnfoldParamFace*> faces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
};

// The feature's own operations, reached through a class of its family that is never made.
struct FeatureOperations : QRVSmFoldUnfoldImpl {
  static HRESULT ParamFaces(QRVSmFoldUnfoldImpl& impl, FeatureParamFaces& out) {
    QRVISpecObject_var input;
    (impl.*&FeatureOperations::GetViewResultIN)(QRVFoldedView, input);
    return (impl.*&FeatureOperations::GetParamFaces)(input, out.faces, out.cells, out.maps);
  }
};

FeatureParamFaces::FeatureParamFaces(const QRVISpecObject_var& feature) {
  if (auto* impl = dynamic_cast<QRVSmFoldUnfoldImpl*>(QRVISmFoldUnfold_var(feature.Get()).Get()))
    code = FeatureOperations::ParamFaces(*impl, *this);
}

// Copies of param faces, each changed by the given step, deleted with the holder.
struct ParamFaceCopies {
  template <class Change>
  ParamFaceCopies(const QRVList<QRVSmFoldUnfoldParamFace*>& faces, Change change) {
    for (const QRVSmFoldUnfoldParamFace* face : faces) {
      auto* copy = new QRVSmFoldUnfoldParamFace(*face);
      change(*copy);
      copies.Append(copy);
    }
  }
  ~ParamFaceCopies() { QRVSmFoldUnfoldParamFace::RemoveList(copies); }
  QRVList<QRVSmFoldUnfoldParamFace*> copies;
};

std::string Why(const QRVSmInternalTopoOperator& op) {
  const QRVError_var error = op.GetError();
  return error ? error->GetMsgKey() : "no error";
}

// The operator rebuilt from its record by the loader, on the factory.
template <class Operator>
std::unique_ptr<Operator> Reloaded(Operator& op, Operator* (*load)(QRVKBWStream&, void*, short),
                                   QRVGeoFactory* factory) {
  QRVKBWStream written;
  op.WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(factory);
  std::unique_ptr<Operator> loaded(load(reader, nullptr, 8));
  EXPECT_TRUE(loaded);
  if (loaded) {
    QRVKBWStream again, values;
    loaded->WriteInputValues(again);
    op.WriteInputValues(values);
    EXPECT_EQ(again.GetBytes(), values.GetBytes()) << "every value reads back as it was written";
  }
  return loaded;
}

// Two runs that made the same body: its area, box and vertices.
void ExpectSameBody(const QRVBody* body, const QRVBody* again) {
  ASSERT_TRUE(body && again);
  EXPECT_NE(body, again);
  EXPECT_NEAR(QRVBodyArea(*again), QRVBodyArea(*body), 1e-6 * QRVBodyArea(*body));
  EXPECT_EQ(again->GetAllCells(2).Size(), body->GetAllCells(2).Size());
  ExpectSameSize(again, body);
  ExpectOnVerticesOf(again, body);
}

// The unfold of every cylindrical bend about the wall's top face at the point, through its operators.
// Needs two bends at least: a part with fewer fails, or is skipped when asked.
void RecordAndReloadPart(const SheetPart& part, QRVMathPoint2D at, bool skipFewer = false) {
  const double t = part.Thickness();
  const QRVISpecObject_var last = part.Last();
  QRVBody* folded = part.Folded();
  QRVBody* flat = part.Flat();
  ASSERT_TRUE(folded && flat);
  const double flatVolume = QRVBodyVolume(*flat);
  const QRVListPtrQRVFace bends = CylindricalBends(*folded);
  if (skipFewer && bends.Size() < 2) GTEST_SKIP() << bends.Size() << " bends";
  ASSERT_GE(bends.Size(), 2);
  QRVFace* wallTop = TopFaceAt(*folded, {at.GetX(), at.GetY(), t});
  ASSERT_TRUE(wallTop);
  QRVISpecObject_var unfold;
  MakeUnfold(part, bends, wallTop, unfold);
  if (testing::Test::HasFatalFailure()) return;
  const FeatureParamFaces params(unfold);
  ASSERT_EQ(params.code, S_OK);
  ASSERT_EQ(params.faces.Size(), bends.Size());
  QRVGeoFactory* factory = folded->GetFactory();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get()), again(configuration.Get());
  QRVTopData data(configuration.Get(), &journal), againData(configuration.Get(), &again);

  // The volume operator: the flat pattern, twice.
  {
    SCOPED_TRACE("volume operator");
    QRVSmFoldUnfoldVolumeOperator op(factory, data, t, folded, params.faces, params.cells, params.maps);
    const auto loaded = Reloaded(op, &QRVLoadQRVSmFoldUnfoldVolumeOperator, factory);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(op.Run(), 1) << Why(op);
    ASSERT_EQ(loaded->Run(), 1) << Why(*loaded);
    EXPECT_VOLUME(loaded->GetResult(), flatVolume);
    ExpectSameBody(op.GetResult(), loaded->GetResult());
  }

  // The shape operator of the first pass: the bottom skin moved flat, twice.
  {
    SCOPED_TRACE("shape operator");
    const ParamFaceCopies bottom(params.faces,
                                 [](QRVSmFoldUnfoldParamFace& face) { face.SetSkinSide(QRVSmBottomFace); });
    QRVSmFoldUnfoldShapeOperator op(factory, data, t, folded, bottom.copies, params.cells, params.maps);
    const auto loaded = Reloaded(op, &QRVLoadQRVSmFoldUnfoldShapeOperator, factory);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(op.Run(), 1) << Why(op);
    ASSERT_EQ(loaded->Run(), 1) << Why(*loaded);
    ExpectSameBody(op.GetResult(), loaded->GetResult());
    ExpectSameBody(op.GetSkinResultBody(), loaded->GetSkinResultBody());
  }

  // The dual operator: the removed shape of the unfold made to remove its bends, carried onto the flat
  // pattern, leaves the pattern as it was, twice.
  {
    SCOPED_TRACE("dual operator");
    const QRVISmFoldUnfold_var unfolding(unfold.Get());
    for (int position = 1; position <= bends.Size(); ++position)
      ASSERT_EQ(unfolding->ChangeModeType(position, QRVSmFoldUnfoldFace::RemoveFaceBit), S_OK);
    const FeatureParamFaces removing(unfold);
    ASSERT_EQ(removing.code, S_OK);
    ASSERT_EQ(removing.faces.Size(), bends.Size());
    for (const QRVSmFoldUnfoldParamFace* face : removing.faces)
      ASSERT_TRUE(face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit));
    QRVSmFoldUnfoldVolumeOperator remover(factory, data, t, folded, removing.faces, removing.cells,
                                          removing.maps);
    ASSERT_EQ(remover.Run(), 1) << Why(remover);
    EXPECT_VOLUME(remover.GetResult(), flatVolume);
    QRVBody* shape = remover.GetRemoveBodyShape();
    ASSERT_TRUE(shape);
    QRVSmRetrieveSameLabelCells retrieve(QRVStorage(last.Get(), QRVFoldedView, "result"),
                                         QRVStorage(last.Get(), QRVFlatView, "result"));
    const std::unique_ptr<QRVSmSameLabelCellsManager> manager(
        retrieve.CreateSameLabelManager(folded->GetAllCells(2)));
    ASSERT_TRUE(manager);
    QRVSmCXFoldUnfoldDualOperator op(factory, againData, t, folded);
    op.SetDualVolumeBody(flat);
    op.SetMasterShapeBody(shape);
    op.SetSameLabelCellsManager(manager.get());
    const auto loaded = Reloaded(op, &QRVLoadQRVSmCXFoldUnfoldDualOperator, factory);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(op.Run(), 1) << Why(op);
    ASSERT_EQ(loaded->Run(), 1) << Why(*loaded);
    EXPECT_VOLUME(op.GetResult(), flatVolume);
    EXPECT_TRUE(QRVIsValidBody(*op.GetResult())) << "the flat pattern carried back is a sound solid";
    ExpectSameBody(op.GetResult(), loaded->GetResult());
    ExpectOnVerticesOf(op.GetResult(), flat);
  }
}

// A fresh seed may draw a part with no flat wall, a hopper or a free-form sheet: with nothing to unfold
// about, it is skipped, as it is with fewer than two bends.
void RecordAndReload(std::uint64_t seed, bool fresh = false) {
  GeneratedPart generated(seed);
  const GeneratedOutcome outcome = generated.Build();
  ASSERT_TRUE(outcome.Built()) << outcome.cause;
  const std::optional<QRVMathPoint> at = generated.WallTop();
  if (fresh && !at) GTEST_SKIP() << "no flat wall to unfold about";
  ASSERT_TRUE(at) << "no wall to unfold about";
  RecordAndReloadPart(generated.Sheet(), {at->GetX(), at->GetY()}, fresh);
}

class GeneratedRecords : public testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratedRecords, TheUnfoldsOperatorsReloadToTheSameBodies) { RecordAndReload(GetParam()); }

// Two flanges meeting at a flat joint at the plate's corner: each bend removed has a record of its own
// although the skins of the two bends are joined along the joint, so the trim cuts along both.
TEST_P(FlatJointRefold, ItsBendsRemovedEachWithARecordOfItsOwn) {
  const FlatJointRefoldCase& c = GetParam();
  SheetPart part = Plate({100, 60, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  AddFlatJoint(part, c, true);
  if (HasFatalFailure()) return;
  RecordAndReloadPart(part, {1, 1});
}

TEST(FlatJointRefold, TheBendsOfAStripBetweenTwoOthersRemovedEachWithARecordOfItsOwn) {
  SheetPart part = Plate({100, 60, 2});
  AddStripBetweenTwoOthers(part);
  if (HasFatalFailure()) return;
  RecordAndReloadPart(part, {50, 30});
}

// Flat bends with flanges on their legs and openings across the zones, flanges, hems and tear drops round
// the wall with openings across their bends, bends refolded with openings across their strips, 3D holes
// and multi corner reliefs, counterbores on the legs beyond the bends removed (22, 25, 35), and flat
// joints at both ends (100) and against a closed end (154).
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRecords,
                         testing::Values(1, 2, 4, 5, 6, 10, 16, 20, 21, 22, 23, 24, 25, 26, 35, 100, 154),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

class GeneratedRecordsAtALargeRadius : public testing::TestWithParam<LargeRadiusFlatJoint> {};

TEST_P(GeneratedRecordsAtALargeRadius, TheUnfoldsOperatorsReloadToTheSameBodies) {
  RecordAndReload(GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(FlatJoints, GeneratedRecordsAtALargeRadius, testing::ValuesIn(largeRadiusFlatJoints),
                         SeedName);

}  // namespace

// The seed in QRV_GENERATOR_SEED, as FreshSeed.Builds takes it.
TEST(FreshSeedRefold, UnfoldsAndFoldsBack) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  Refold(std::strtoull(seed, nullptr, 10), 1, Unknown);
}

// The seed in QRV_GENERATOR_SEED, through the operators and their records.
TEST(FreshSeedRecords, ReloadToTheSameBodies) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  RecordAndReload(std::strtoull(seed, nullptr, 10), true);
}
