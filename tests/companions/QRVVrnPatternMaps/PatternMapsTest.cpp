// The maps, types and links of the copies of the bracket's flange. The bracket is a wall 100 x 50 x 2 with
// a flange of leg 30 on its edge x = 100, R = 4: its bend turns about the line x = 100, z = 6 and is
// 7.541440 long flat. Mirrored about the plane x = 50, the bend turns about x = 0, z = 6, and its flat
// tangent lines lie at x = 0 and x = -7.541440.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QRVDistanceMin.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapManager.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVVrnPatternMaps.h"
#include "StockParts.h"

namespace {

constexpr double FlatBend = 7.541440;
constexpr double Tolerance = 1e-6;

QRVMathTransformation MirrorAt(double x) {
  return QRVMathTransformation(
      QRVMathPlane(QRVMathPoint(x, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)));
}
QRVMathTransformation Shift(double x, double y, double z) {
  return QRVMathTransformation(QRVMathVector(x, y, z));
}
QRVMathTransformation Turn(double angle, const QRVMathPoint& at, const QRVMathVector& direction) {
  return QRVMathTransformation(angle, QRVMathLine(at, direction));
}

std::string Text(const QRVMathPoint& p) {
  return "(" + std::to_string(p.GetX()) + ", " + std::to_string(p.GetY()) + ", " + std::to_string(p.GetZ()) +
         ")";
}
#define EXPECT_AT(point, expected) \
  EXPECT_NEAR((point).DistanceTo(expected), 0, Tolerance) << Text(point) << " instead of " << Text(expected)

class PatternMaps : public BracketSuite {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  static QRVGeoFactory* Factory() { return Bracket().Folded()->GetFactory(); }
  static QRVIZLPTransformation_var Flange() { return QRVIZLPTransformation_var(Bracket().Last().Get()); }
  // The flange's maps: the bend's cylindrical map and the leg's rigid one, at least.
  static QRVListPtrQRVIMapTransformation FlangeMaps() {
    QRVListPtrQRVIMapTransformation maps;
    if (Flange()) Flange()->GetTransformation(maps);
    return maps;
  }
  static QRVIMapCylindric* Bend() {
    for (QRVIMapTransformation* map : FlangeMaps())
      if (auto* bend = dynamic_cast<QRVIMapCylindric*>(map)) return bend;
    return nullptr;
  }
  // Folded points the map is made for: across the bend and its two skins, or on the leg.
  static std::vector<QRVMathPoint> FoldedSamples(QRVIMapTransformation* map) {
    if (auto* bend = dynamic_cast<QRVIMapCylindric*>(map)) {
      std::vector<QRVMathPoint> points;
      const double theta = bend->GetAngle();
      for (double phi : {0.0, theta / 3, theta})
        for (double rho : {4.0, 5.0, 6.0}) {
          const QRVMathAxis frame = bend->GetTurnedFrame(phi);
          points.push_back(frame.GetOrigin() + rho * QRVMathVector(frame.GetFirstDirection()) +
                           (phi * 10) * QRVMathVector(frame.GetThirdDirection()));
        }
      return points;
    }
    return {{106, 25, 21}, {104, 0, 36}, {106, 50, 6}};
  }
  static QRVMathPoint Apply(const QRVIMapTransformation* map, const QRVMathPoint& p,
                            QRVMapTransformationMode mode) {
    auto* analytic = dynamic_cast<const QRVIMapAnalytic*>(map);
    return analytic ? analytic->TransformPoint(p, mode) : p;
  }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  static QRVFace* LinkedOf(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
};

// Whatever the two motions, the copy's map takes the folded copy of a point where the flat motion takes the
// item's image of it, both ways; with one motion X in both views it is X map X^-1.
TEST_F(PatternMaps, AClonedMapComposesTheFlatMotionWithTheItemsMapAndTheFoldedMotionBack) {
  const QRVListPtrQRVIMapTransformation maps = FlangeMaps();
  ASSERT_GE(maps.Size(), 2);
  ASSERT_TRUE(Bend());
  struct Motions {
    const char* what;
    QRVMathTransformation folded, flat;
  };
  const std::vector<Motions> cases = {
      {"the same turn in both views", Turn(0.7, {10, 20, 0}, {0, 0, 1}), Turn(0.7, {10, 20, 0}, {0, 0, 1})},
      {"a shift folded, a turn flat", Shift(0, 80, 0), Turn(-1.2, {0, 0, 0}, {0, 0, 1}) * Shift(3, 0, 0)},
      {"the mirror about x = 50 in both views", MirrorAt(50), MirrorAt(50)},
      {"a mirror folded, a mirror and a shift flat", MirrorAt(50), Shift(0, -60, 0) * MirrorAt(80)},
  };
  for (const Motions& motions : cases) {
    SCOPED_TRACE(motions.what);
    QRVMathTransformation foldedBack, flatBack;
    ASSERT_EQ(motions.folded.GetInverse(foldedBack), S_OK);
    ASSERT_EQ(motions.flat.GetInverse(flatBack), S_OK);
    for (QRVIMapTransformation* map : maps) {
      SCOPED_TRACE(map->GetMapTypeName());
      const QRVMathTransformation before = map->GetPlacement();
      const QRVIMapTransformation_var clone =
          QRVVrnPatternMaps::CloneMap(Factory(), &topData, map, motions.folded, motions.flat);
      ASSERT_TRUE(clone);
      EXPECT_STREQ(clone->GetMapTypeName(), map->GetMapTypeName());
      EXPECT_TRUE(clone->GetAttachedCells().IsEmpty());
      for (const QRVMathPoint& p : FoldedSamples(map)) {
        const QRVMathPoint flat = Apply(map, p, FoldToUnfold);
        EXPECT_AT(Apply(clone.Get(), motions.folded * p, FoldToUnfold), motions.flat * flat);
        EXPECT_AT(Apply(clone.Get(), motions.flat * flat, UnfoldToFold), motions.folded * p);
      }
      // The placement composes in the same way: flat . P . folded^-1.
      const QRVMathTransformation expected = motions.flat * before * foldedBack;
      for (const QRVMathPoint& p : {QRVMathPoint(0, 0, 0), QRVMathPoint(10, -4, 7)})
        EXPECT_AT(clone->GetPlacement() * p, expected * p);
      if (const QRVIMapCylindric_var bend(clone.Get()); bend) {
        EXPECT_TRUE(bend->GetFrame().IsDirect()) << "a bend's frame stays right-handed";
        EXPECT_NEAR(bend->GetAngle(), Bend()->GetAngle(), 1e-12);
        EXPECT_NEAR(bend->GetFlatLength(), Bend()->GetFlatLength(), 1e-12);
      }
      // The item keeps its own map.
      EXPECT_AT(map->GetPlacement() * QRVMathPoint(10, -4, 7), before * QRVMathPoint(10, -4, 7));
    }
  }
}

// The mirrored bend lies where the mirrored flange lies, in both views.
TEST_F(PatternMaps, TheMirroredBendTurnsAboutTheMirroredAxisAndUnrollsTowardsTheMirroredLeg) {
  QRVIMapCylindric* bend = Bend();
  ASSERT_TRUE(bend);
  EXPECT_NEAR(bend->GetFlatLength(), FlatBend, 1e-6);
  // The item's bend: its skin z = 0 leaves the wall at x = 100 and ends at (106, y, 6), unrolled to x =
  // 107.541440.
  EXPECT_AT(bend->TransformPoint({100, 25, 0}, FoldToUnfold), QRVMathPoint(100, 25, 0));
  EXPECT_AT(bend->TransformPoint({106, 25, 6}, FoldToUnfold), QRVMathPoint(100 + FlatBend, 25, 0));

  const QRVIMapTransformation_var clone =
      QRVVrnPatternMaps::CloneMap(Factory(), &topData, bend, MirrorAt(50), MirrorAt(50));
  const QRVIMapCylindric_var mirrored(clone.Get());
  ASSERT_TRUE(mirrored);
  const QRVMathAxis frame = mirrored->GetFrame();
  EXPECT_TRUE(frame.IsDirect());
  EXPECT_NEAR(frame.GetOrigin().GetX(), 0, Tolerance);
  EXPECT_NEAR(frame.GetOrigin().GetZ(), 6, Tolerance);
  EXPECT_NEAR(std::abs(QRVMathVector(frame.GetThirdDirection()) * QRVMathVector(0, 1, 0)), 1, 1e-12);
  // The fixed tangent line stays on the wall's edge, the far one unrolls away from the wall.
  EXPECT_AT(mirrored->TransformPoint({0, 25, 0}, FoldToUnfold), QRVMathPoint(0, 25, 0));
  EXPECT_AT(mirrored->TransformPoint({-6, 25, 6}, FoldToUnfold), QRVMathPoint(-FlatBend, 25, 0));
  EXPECT_AT(mirrored->TransformPoint({-FlatBend, 10, 0}, UnfoldToFold), QRVMathPoint(-6, 10, 6));
  // The middle of the inner skin (radius 4, top of the wall at z = 2) folds and unrolls on the inner side.
  const double h = std::sqrt(0.5) * 4;
  EXPECT_AT(mirrored->TransformPoint({-h, 25, 6 - h}, FoldToUnfold),
            MirrorAt(50) * bend->TransformPoint({100 + h, 25, 6 - h}, FoldToUnfold));
}

class MirroredBracket : public PatternMaps {
 protected:
  // The copy of one view's result by the mirror, named by its instance.
  struct ViewCopy {
    std::unique_ptr<QRVKBWJournalList> journal;
    QRVBody* copy = nullptr;
  };
  // The copies of one view's result, one per motion, named by the instances "Copy.1", "Copy.2" and so on.
  ViewCopy Copy(QRVBody* body, const std::vector<QRVMathTransformation>& motions) {
    ViewCopy made;
    made.journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
    QRVTopData data(configuration.Get(), made.journal.get());
    std::vector<QRVKBWJournalInfo*> named;
    for (std::size_t k = 1; k <= motions.size(); ++k)
      named.push_back(new QRVKBWJournalInfo(int(k), QRVString("Copy.") + std::to_string(k)));
    const std::unique_ptr<QRVTopPattern> pattern(
        QRVCreateTopPattern(Factory(), &data, 0, body, nullptr, nullptr, motions, named));
    if (pattern->Run() == 0) made.copy = pattern->GetResult();
    return made;
  }
  ViewCopy Copy(QRVBody* body, const QRVMathTransformation& motion) {
    return Copy(body, std::vector<QRVMathTransformation>{motion});
  }
  std::vector<std::unique_ptr<QRVKBWJournalInfo>> names;
  QRVListPtrQRVKBWJournalInfo Infos(int count = 1) {
    QRVListPtrQRVKBWJournalInfo infos;
    for (int k = 1; k <= count; ++k) {
      names.push_back(std::make_unique<QRVKBWJournalInfo>(k, QRVString("Copy.") + std::to_string(k)));
      infos.Append(names.back().get());
    }
    return infos;
  }
};

// The mirror of the whole bracket in both views: every copied face has its source's type and the copy of
// its linked face, the material stays inside, and every map the flange finds on its faces is cloned once
// and attached to the copies of the faces it is attached to, with images where the mirror takes the item's.
TEST_F(MirroredBracket, TheMirroredFacesKeepTheirTypesLinksAndSideAndGetTheirOwnMaps) {
  ViewCopy folded = Copy(Bracket().Folded(), MirrorAt(50));
  ViewCopy flat = Copy(Bracket().Flat(), MirrorAt(50));
  ASSERT_TRUE(folded.copy);
  ASSERT_TRUE(flat.copy);
  // A reflection keeps the material inside.
  EXPECT_VOLUME(folded.copy, 13785.398163);
  EXPECT_VOLUME(flat.copy, 13754.144);

  std::vector<QRVVrnPatternCopyFaces> foldedFaces, flatFaces;
  ASSERT_EQ(QRVVrnPatternMaps::GroupCopies(folded.journal.get(), Infos(), foldedFaces), S_OK);
  ASSERT_EQ(QRVVrnPatternMaps::GroupCopies(flat.journal.get(), Infos(), flatFaces), S_OK);
  ASSERT_EQ(foldedFaces.size(), 1u);
  ASSERT_EQ(flatFaces.size(), 1u);
  EXPECT_EQ(foldedFaces[0].sources.Size(), Bracket().Folded()->GetAllCells(2).Size());
  EXPECT_EQ(foldedFaces[0].copies.Size(), folded.copy->GetAllCells(2).Size());
  EXPECT_EQ(flatFaces[0].sources.Size(), Bracket().Flat()->GetAllCells(2).Size());

  QRVVrnPatternCopy copy;
  copy.folded = foldedFaces[0];
  copy.flat = flatFaces[0];
  copy.foldedMotion = MirrorAt(50);
  copy.flatMotion = MirrorAt(50);
  QRVIMapFactory_var mapFactory = QRVCreateMapContainer(Factory(), configuration.Get());
  QRVIMapGraph_var graph = mapFactory->CreateGraph();
  QRVVrnPatternCopyMaps made;
  ASSERT_EQ(QRVVrnPatternMaps::ReportCopy(Flange(), copy, Factory(), &topData, graph.Get(), made), S_OK);

  int typed = 0, linked = 0;
  for (const QRVVrnPatternCopyFaces* faces : {&copy.folded, &copy.flat})
    for (QRVFace* source : faces->sources) {
      QRVFace* image = faces->CopyOf(source);
      ASSERT_TRUE(image);
      EXPECT_EQ(TypeOf(image), TypeOf(source));
      typed += TypeOf(source) != QRVSmNoFaceType;
      if (QRVFace* opposite = LinkedOf(source)) {
        ++linked;
        EXPECT_EQ(LinkedOf(image), faces->CopyOf(opposite));
      }
    }
  EXPECT_EQ(made.typedFaces, typed);
  EXPECT_EQ(made.linkedFaces, linked);
  EXPECT_GT(typed, 10);

  // The inner face of the mirrored bend is linked to its outer one, a thickness farther from the axis.
  QRVFace *inner = nullptr, *outer = nullptr;
  for (QRVFace* source : copy.folded.sources) {
    const QRVMathPoint p = source->GetOwnPoint();
    const double radius = std::hypot(p.GetX() - 100, p.GetZ() - 6);
    if (p.GetX() <= 100 || p.GetZ() >= 6) continue;
    if (std::abs(radius - 4) < 1e-6) inner = source;
    if (std::abs(radius - 6) < 1e-6) outer = source;
  }
  ASSERT_TRUE(inner && outer);
  ASSERT_EQ(LinkedOf(inner), outer);
  QRVFace* innerCopy = copy.folded.CopyOf(inner);
  ASSERT_TRUE(innerCopy);
  EXPECT_EQ(LinkedOf(innerCopy), copy.folded.CopyOf(outer));
  const QRVMathPoint innerPoint = innerCopy->GetOwnPoint(), outerPoint = LinkedOf(innerCopy)->GetOwnPoint();
  EXPECT_NEAR(std::hypot(innerPoint.GetX(), innerPoint.GetZ() - 6), 4, 1e-6);
  EXPECT_NEAR(std::hypot(outerPoint.GetX(), outerPoint.GetZ() - 6), 6, 1e-6);
  EXPECT_EQ(TypeOf(innerCopy), TypeOf(inner));

  // The maps: each of the flange's own, cloned once, on the copies of its cells; the wall's map, which
  // the flange finds on the wall's faces, is not the flange's to copy.
  ASSERT_EQ(made.maps.Size(), FlangeMaps().Size());
  bool bendFound = false;
  for (QRVIMapTransformation* clone : made.maps) {
    ASSERT_TRUE(clone);
    QRVIMapGraph* own = clone->GetGraph();
    EXPECT_EQ(own, graph.Get());
    if (own) own->Release();
    const QRVList<QRVCell*> cells = clone->GetAttachedCells();
    ASSERT_FALSE(cells.IsEmpty());
    for (QRVCell* cell : cells) {
      auto* face = dynamic_cast<QRVFace*>(cell);
      ASSERT_TRUE(face);
      const bool isFolded = face->BelongsTo(folded.copy);
      EXPECT_TRUE(isFolded || face->BelongsTo(flat.copy));
      // Its source face, and the item's map there.
      const QRVVrnPatternCopyFaces& faces = isFolded ? copy.folded : copy.flat;
      const int at = faces.copies.Locate(face);
      ASSERT_GE(at, 1);
      QRVIMapTransformation* map = nullptr;
      ASSERT_TRUE(Flange()->FindTransformation(faces.sources[at], map, 0));
      const QRVMathPoint p = faces.sources[at]->GetOwnPoint();
      const QRVMapTransformationMode mode = isFolded ? FoldToUnfold : UnfoldToFold;
      EXPECT_AT(Apply(clone, MirrorAt(50) * p, mode), MirrorAt(50) * Apply(map, p, mode));
    }
    bendFound = bendFound || clone->IsKindOf(QRVMapCylindricType);
  }
  EXPECT_TRUE(bendFound);
}

TEST_F(PatternMaps, WhatCannotBeClonedOrGroupedIsRefused) {
  QRVMath3x3Matrix flatten(QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 0));
  const QRVMathTransformation singular(flatten, QRVMathVector(0, 0, 0));
  EXPECT_FALSE(QRVVrnPatternMaps::CloneMap(Factory(), &topData, Bend(), singular, QRVMathTransformation()));
  EXPECT_FALSE(QRVVrnPatternMaps::CloneMap(Factory(), &topData, Bend(), QRVMathTransformation(), singular));
  EXPECT_FALSE(QRVVrnPatternMaps::CloneMap(Factory(), &topData, nullptr, MirrorAt(50), MirrorAt(50)));
  EXPECT_FALSE(QRVVrnPatternMaps::CloneMap(nullptr, &topData, Bend(), MirrorAt(50), MirrorAt(50)));

  std::vector<QRVVrnPatternCopyFaces> faces;
  QRVListPtrQRVKBWJournalInfo infos;
  EXPECT_EQ(QRVVrnPatternMaps::GroupCopies(nullptr, infos, faces), E_INVALIDARG);
  QRVVrnPatternCopyMaps made;
  EXPECT_EQ(QRVVrnPatternMaps::ReportCopy(QRVIZLPTransformation_var(), QRVVrnPatternCopy(), Factory(),
                                          &topData, nullptr, made),
            E_INVALIDARG);
  EXPECT_EQ(QRVVrnPatternMaps::ReportCopy(Flange(), QRVVrnPatternCopy(), nullptr, &topData, nullptr, made),
            E_INVALIDARG);
  EXPECT_TRUE(made.maps.IsEmpty());
  EXPECT_TRUE(QRVVrnPatternMaps::IsReflection(MirrorAt(50)));
  EXPECT_TRUE(QRVVrnPatternMaps::IsReflection(Shift(5, 0, 0) * MirrorAt(50)));
  EXPECT_FALSE(QRVVrnPatternMaps::IsReflection(MirrorAt(50) * MirrorAt(20)));
}

// Two copies along y, the flat ones placed otherwise than the folded ones, as beyond a bend: each copy's
// maps are its own, attached to its own faces only and composed with its own two motions.
TEST_F(MirroredBracket, EachInstanceOfARowGetsMapsOfItsOwnFromItsTwoMotions) {
  const std::vector<QRVMathTransformation> foldedMotions = {Shift(0, 60, 0), Shift(0, 120, 0)};
  const std::vector<QRVMathTransformation> flatMotions = {Shift(0, 60, 0),
                                                          Turn(0.5, {0, 0, 0}, {0, 0, 1}) * Shift(0, 120, 0)};
  ViewCopy folded = Copy(Bracket().Folded(), foldedMotions);
  ViewCopy flat = Copy(Bracket().Flat(), flatMotions);
  ASSERT_TRUE(folded.copy && flat.copy);
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(QRVVrnPatternMaps::ReportCopies(Flange(), folded.journal.get(), flat.journal.get(), Infos(2),
                                            foldedMotions, flatMotions, Factory(), &topData, nullptr, maps),
            S_OK);
  std::vector<QRVVrnPatternCopyFaces> foldedFaces, flatFaces;
  QRVVrnPatternMaps::GroupCopies(folded.journal.get(), Infos(2), foldedFaces);
  QRVVrnPatternMaps::GroupCopies(flat.journal.get(), Infos(2), flatFaces);
  ASSERT_EQ(foldedFaces.size(), 2u);
  ASSERT_EQ(maps.Size() % 2, 0);
  ASSERT_GE(maps.Size(), 4);
  const int perCopy = maps.Size() / 2;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(foldedFaces[k].copies.Size(), Bracket().Folded()->GetAllCells(2).Size());
    for (int m = 1 + k * perCopy; m <= (k + 1) * perCopy; ++m) {
      QRVIMapTransformation* clone = maps[m];
      ASSERT_FALSE(clone->GetAttachedCells().IsEmpty());
      for (QRVCell* cell : clone->GetAttachedCells()) {
        auto* face = static_cast<QRVFace*>(cell);
        const bool isFolded = foldedFaces[k].copies.Locate(face) >= 1;
        const QRVVrnPatternCopyFaces& faces = isFolded ? foldedFaces[k] : flatFaces[k];
        const int at = faces.copies.Locate(face);
        ASSERT_GE(at, 1) << "a map of copy " << k + 1 << " is on another copy's face";
        QRVIMapTransformation* map = nullptr;
        ASSERT_TRUE(Flange()->FindTransformation(faces.sources[at], map, 0));
        const QRVMathPoint p = faces.sources[at]->GetOwnPoint();
        if (isFolded)
          EXPECT_AT(Apply(clone, foldedMotions[k] * p, FoldToUnfold),
                    flatMotions[k] * Apply(map, p, FoldToUnfold));
        else
          EXPECT_AT(Apply(clone, flatMotions[k] * p, UnfoldToFold),
                    foldedMotions[k] * Apply(map, p, UnfoldToFold));
      }
    }
  }
  for (QRVIMapTransformation* map : maps) map->Release();
}

// Faces made afresh where the motion puts the item's, as a trim by thickness makes them, are told by
// where they lie: the pairs are those the copy operator reports, and faces moved otherwise pair with none.
TEST_F(MirroredBracket, FacesMadeAfreshPairWithTheItemFacesTheMotionPutsThere) {
  for (QRVBody* body : {Bracket().Folded(), Bracket().Flat()}) {
    ViewCopy mirrored = Copy(body, MirrorAt(50));
    ASSERT_TRUE(mirrored.copy);
    std::vector<QRVVrnPatternCopyFaces> reported;
    QRVVrnPatternMaps::GroupCopies(mirrored.journal.get(), Infos(), reported);
    ASSERT_EQ(reported.size(), 1u);
    QRVListPtrQRVFace itemFaces, candidates;
    for (QRVCell* cell : body->GetAllCells(2)) itemFaces.Append(static_cast<QRVFace*>(cell));
    for (QRVCell* cell : mirrored.copy->GetAllCells(2)) candidates.Append(static_cast<QRVFace*>(cell));
    const QRVVrnPatternCopyFaces paired =
        QRVVrnPatternMaps::PairByMotion(itemFaces, candidates, MirrorAt(50));
    ASSERT_EQ(paired.copies.Size(), 14);
    for (QRVFace* source : itemFaces) EXPECT_EQ(paired.CopyOf(source), reported[0].CopyOf(source));
    EXPECT_TRUE(QRVVrnPatternMaps::PairByMotion(itemFaces, candidates, MirrorAt(50.5)).copies.IsEmpty());
  }
}

// The flange's shape is a bare skin: its faces carry neither types nor maps, but lie on faces of the
// flange's result that do. Each copied skin face gets the clone of the map of the face it lies on.
TEST_F(MirroredBracket, ACopiedSkinOfTheFlangeCarriesTheMapsOfTheFacesItLiesOn) {
  QRVBody* foldedShape = QRVStoredBody(QRVStorage(Bracket().Last().Get(), QRVFoldedView, "shape"));
  QRVBody* flatShape = QRVStoredBody(QRVStorage(Bracket().Last().Get(), QRVFlatView, "shape"));
  ASSERT_TRUE(foldedShape && flatShape);
  ViewCopy folded = Copy(foldedShape, MirrorAt(50));
  ViewCopy flat = Copy(flatShape, MirrorAt(50));
  std::vector<QRVVrnPatternCopyFaces> foldedFaces, flatFaces;
  QRVVrnPatternMaps::GroupCopies(folded.journal.get(), Infos(), foldedFaces);
  QRVVrnPatternMaps::GroupCopies(flat.journal.get(), Infos(), flatFaces);
  ASSERT_EQ(foldedFaces.size(), 1u);
  ASSERT_EQ(foldedFaces[0].copies.Size(), 2);
  ASSERT_EQ(flatFaces[0].copies.Size(), 2);
  QRVVrnPatternCopy copy;
  copy.folded = foldedFaces[0];
  copy.flat = flatFaces[0];
  copy.foldedMotion = copy.flatMotion = MirrorAt(50);
  QRVVrnPatternCopyMaps made;
  ASSERT_EQ(QRVVrnPatternMaps::ReportCopy(Flange(), copy, Factory(), &topData, nullptr, made), S_OK);
  EXPECT_EQ(made.typedFaces, 0);
  ASSERT_EQ(made.maps.Size(), FlangeMaps().Size());
  for (const QRVVrnPatternCopyFaces* faces : {&copy.folded, &copy.flat})
    for (int p = 1; p <= 2; ++p) {
      QRVFace* image = faces->copies[p];
      const bool isFolded = faces == &copy.folded;
      int carried = 0;
      for (QRVIMapTransformation* clone : made.maps) {
        if (!clone->GetAttachedCells().Contains(image)) continue;
        ++carried;
        const QRVMathPoint q = image->GetOwnPoint();
        // The folded skin face of the bend unrolls onto the mirrored flat skin, and back.
        const QRVMathPoint other = Apply(clone, q, isFolded ? FoldToUnfold : UnfoldToFold);
        const QRVVrnPatternCopyFaces& opposite = isFolded ? copy.flat : copy.folded;
        double nearest = 1e9;
        for (QRVFace* face : opposite.copies)
          if (QRVSurface* surface = face->GetSurface())
            nearest = std::min(nearest, QRVDistanceMin(other, *surface).GetDistance());
        EXPECT_NEAR(nearest, 0, Tolerance) << Text(q) << " went to " << Text(other);
      }
      EXPECT_EQ(carried, 1) << "each skin face carries one map";
    }
}

}  // namespace
