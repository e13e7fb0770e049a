// The nesting built in both views on real parts: copies of the flat pattern laid out on the sheet, the
// same copies folded, the count and ratio valued into the feature, the sheet's outline, the failures that
// leave the earlier features alone, and the preview of the three criteria.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ErrorKeys.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPNesting.h"
#include "QRVIZLPNestingBuildData.h"
#include "QRVIZLPNestingPreview.h"
#include "QRVIZLP_Factory.h"
#include "QRVMathBox.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVTestHole3D.h"
#include "QRVTestPart.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnNestingBuild.h"
#include "QRVVrnNestingFactory.h"
#include "ScopeLabels.h"
#include "StockParts.h"

namespace {

constexpr double Tolerance = 1e-3;

// A nesting of the part on a sheet of X x Y on the canonical axis, margins 10 and 10, gap 5, made by the
// installation's factory with its sheet feature.
struct Nesting {
  QRVISpecObject_var feature;
  QRVIZLPNesting_var nesting;
  QRVISpecObject_var sheet;
};

Nesting AddNesting(SheetPart& part, double x, double y) {
  QRVVrnNestingParameters parameters;
  parameters.x = x;
  parameters.y = y;
  parameters.gap = 5;
  parameters.marginX = parameters.marginY = 10;
  parameters.axisSystem = QRVIJWDFactory_var(part.Host().Container())->CreateAxisSystem(QRVMathAxis());
  QRVHandle<QRVVrnNestingFactory> factory;
  factory.Adopt(new QRVVrnNestingFactory());
  Nesting made;
  made.feature = factory->CreateNesting(part.Host().Container(), parameters);
  made.nesting = QRVIZLPNesting_var(made.feature.Get());
  if (made.nesting) made.nesting->GetNestingSheet(made.sheet);
  return made;
}

QRVBody* ResultOf(const QRVISpecObject_var& feature, const char* view) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}

// The labels of the result's cells in the view, sorted.
std::vector<std::string> ResultLabels(const QRVISpecObject_var& feature, const char* view) {
  return SortedLabels(QRVMfGetScope(QRVStorage(feature.Get(), view, "result").Get()));
}

// For each face label of the result in the view, the index of the lump that holds the face; a label that
// lies on faces of two lumps maps to -1.
std::map<std::string, int> LumpOfLabels(const QRVISpecObject_var& feature, const char* view) {
  std::map<std::string, int> lumps;
  const QRVISpecObject_var storage = QRVStorage(feature.Get(), view, "result");
  QRVBody* body = QRVStoredBody(storage.Get());
  QRVBrpScope* scope = QRVMfGetScope(storage.Get());
  if (!body || !scope) return lumps;
  const QRVList<QRVDomain*> domains = body->GetDomains();
  for (int k = 1; k <= scope->GetNbNodes(0); ++k) {
    QRVBrpObject* node = scope->GetNode(k);
    QRVCell* cell = node ? node->GetAssociatedObject() : nullptr;
    const char* label = node ? node->GetLabel() : nullptr;
    if (!cell || !label || cell->GetDimension() != 2) continue;
    int lump = 0;
    for (int d = 1; d <= domains.Size() && !lump; ++d)
      for (QRVCell* face : domains[d]->GetAllCells(2))
        if (face == cell) lump = d;
    const auto [at, added] = lumps.emplace(label, lump);
    if (!added && at->second != lump) at->second = -1;
  }
  return lumps;
}

double WireLength(QRVGeoFactory* factory, QRVBody* wire) {
  QRVTopData topData;
  std::unique_ptr<QRVDynMassProperties3D> measure(QRVPGMDynCreateMassProperties3D(factory, &topData, wire));
  measure->Run();
  return measure->GetLength();
}

// Every copy in the sheet's box [10, X - 10] x [10, Y - 10] x [0, t].
void ExpectCopiesInBox(const QRVBody* body, double x, double y, double t) {
  for (QRVDomain* lump : body->GetDomains()) {
    QRVMathBox box;
    lump->GetBoundingBox(box);
    QRVMathPoint low, high;
    box.GetExtremities(low, high);
    EXPECT_GT(low.GetX(), 10 - Tolerance);
    EXPECT_GT(low.GetY(), 10 - Tolerance);
    EXPECT_LT(high.GetX(), x - 10 + Tolerance);
    EXPECT_LT(high.GetY(), y - 10 + Tolerance);
    EXPECT_GT(low.GetZ(), -Tolerance);
    EXPECT_LT(high.GetZ(), t + Tolerance);
  }
}

int CountOf(const QRVIZLPNesting_var& nesting) {
  int count = -1;
  nesting->GetNumberOfResultingParts(count);
  return count;
}

double RatioOf(const QRVIZLPNesting_var& nesting) {
  double ratio = -1;
  nesting->GetNestingRatio(ratio);
  return ratio;
}

class NestingBuild : public BracketSuite {};

}  // namespace

// The bracket on a sheet of 1000 x 70: one row of six copies in both views (a copy turned a quarter turn
// would need 137.5 of height), the count and ratio in the feature, the sheet's outline its rectangle, and
// each copy typed, linked and labelled alike in both views.
TEST_F(NestingBuild, TheBracketLaysOutSixCopiesInOneRowInBothViews) {
  SheetPart& part = Bracket();
  const Nesting made = AddNesting(part, 1000, 70);
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(CountOf(made.nesting), 6);
  EXPECT_NEAR(RatioOf(made.nesting), 0.589463, 1e-6);

  QRVBody* flat = ResultOf(made.feature, QRVFlatView);
  QRVBody* folded = ResultOf(made.feature, QRVFoldedView);
  ASSERT_TRUE(flat && folded);
  EXPECT_VOLUME(flat, 82524.864);
  EXPECT_VOLUME(folded, 82712.389);
  EXPECT_EQ(flat->GetDomainCount(), 6);
  EXPECT_EQ(folded->GetDomainCount(), 6);
  ExpectCopiesInBox(flat, 1000, 70, 2);
  ExpectSoundSheet(part, made.feature);

  const std::vector<std::string> flatLabels = ResultLabels(made.feature, QRVFlatView);
  EXPECT_FALSE(flatLabels.empty());
  EXPECT_EQ(flatLabels, ResultLabels(made.feature, QRVFoldedView));

  // Each face label names one copy, and the copy that carries it in the folded view stands on the same
  // placement as the flat one: its wall lies on the flat copy's, so their extents along X overlap, while
  // copies of two placements are at least the gap apart.
  const std::map<std::string, int> flatLumps = LumpOfLabels(made.feature, QRVFlatView);
  const std::map<std::string, int> foldedLumps = LumpOfLabels(made.feature, QRVFoldedView);
  ASSERT_FALSE(flatLumps.empty());
  std::set<int> placed;
  for (const auto& [label, lump] : flatLumps) {
    ASSERT_GT(lump, 0) << label;
    placed.insert(lump);
    const auto twin = foldedLumps.find(label);
    ASSERT_NE(twin, foldedLumps.end()) << label;
    ASSERT_GT(twin->second, 0) << label;
    QRVMathBox flatBox, foldedBox;
    flat->GetDomain(lump)->GetBoundingBox(flatBox);
    folded->GetDomain(twin->second)->GetBoundingBox(foldedBox);
    QRVMathPoint flatLow, flatHigh, foldedLow, foldedHigh;
    flatBox.GetExtremities(flatLow, flatHigh);
    foldedBox.GetExtremities(foldedLow, foldedHigh);
    EXPECT_LT(flatLow.GetX(), foldedHigh.GetX()) << label;
    EXPECT_LT(foldedLow.GetX(), flatHigh.GetX()) << label;
  }
  EXPECT_EQ(placed.size(), 6u) << "every copy carries labels of its own";

  QRVBody* outline = QRVIGeometricalElement_var(made.sheet.Get())->GetBodyResult();
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->GetDomainCount(), 1);
  EXPECT_EQ(outline->GetCellCount(1), 4);
  EXPECT_NEAR(WireLength(part.Host().Factory(), outline), 2140, Tolerance);
  QRVMathPoint low, high;
  outline->GetBoundingBox().GetExtremities(low, high);
  EXPECT_NEAR(low.DistanceTo({0, 0, 0}), 0, Tolerance);
  EXPECT_NEAR(high.DistanceTo({1000, 70, 0}), 0, Tolerance);
  printf("bracket on 1000 x 70: %d copies, ratio %.6f, flat %.3f, folded %.3f\n", CountOf(made.nesting),
         RatioOf(made.nesting), QRVBodyVolume(*flat), QRVBodyVolume(*folded));
  QRVIPrtProceduralView_var(made.feature.Get())->Extract();
  ASSERT_EQ(part.Update(), "");
}

namespace {

// A plate of 100 x 50 x 2 with bends of radius 4, updated.
class NestingBuildPlate : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // A flat pattern of two pieces that no nesting made: a nesting of it fails and says why.
  void ExpectTwoPiecesNotNested() {
    ASSERT_EQ(part.Flat()->GetDomainCount(), 2);
    const Nesting made = AddNesting(part, 1000, 500);
    ASSERT_TRUE(made.feature);
    const std::string error = part.Host().Update();
    EXPECT_NE(error.find("QRVZLPNestingError_ERR_0018"), std::string::npos) << error;
  }
};

}  // namespace

// The plate on the same sheet: nine copies of 10000 in both views; thicker, the same layout of 15000.
TEST_F(NestingBuildPlate, NineCopiesOfThePlateFollowItsThickness) {
  const Nesting made = AddNesting(part, 1000, 70);
  ASSERT_EQ(part.Update(), "");
  for (const double t : {2.0, 3.0}) {
    if (t != 2.0) {
      part.WithThickness(t);
      ASSERT_EQ(part.Update(), "");
    }
    EXPECT_EQ(CountOf(made.nesting), 9) << t;
    EXPECT_NEAR(RatioOf(made.nesting), 0.642857, 1e-6) << t;
    for (const char* view : {QRVFlatView, QRVFoldedView}) {
      QRVBody* result = ResultOf(made.feature, view);
      ASSERT_TRUE(result) << view;
      EXPECT_NEAR(QRVBodyVolume(*result), 9 * 5000 * t, Tolerance) << view << " " << t;
      EXPECT_EQ(result->GetDomainCount(), 9) << view;
      ExpectCopiesInBox(result, 1000, 70, t);
    }
  }
}

// What the flat build keeps for the folded one to pair the copies: the creation of each copy's faces from
// the flat pattern's, one order per face of each copy, and nothing of the copies' edges and vertices.
TEST_F(NestingBuildPlate, TheFlatBuildKeepsTheCreationOfEachCopysFacesAlone) {
  const QRVListPtrQRVCell sources = part.Flat()->GetAllCells(2);
  const Nesting made = AddNesting(part, 1000, 70);
  ASSERT_EQ(part.Update(), "");
  QRVKBWJournalList* kept = nullptr;
  ASSERT_EQ(QRVIZLPNestingBuildData_var(made.feature.Get())->GetJournal(kept), S_OK);
  ASSERT_TRUE(kept);
  const QRVListPtrQRVCell copies = ResultOf(made.feature, QRVFlatView)->GetAllCells(2);
  ASSERT_EQ(copies.Size(), 9 * sources.Size());
  std::set<const QRVGeometry*> created;
  for (QRVKBWJournal* entry = kept->Next(); entry; entry = kept->Next(entry)) {
    const QRVKBWJournalItem* order = entry->CastToReportItem();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->GetType(), QRVKBWJournal::Creation);
    ASSERT_EQ(order->GetFirstObjs().Size(), 1);
    ASSERT_EQ(order->GetLastObjs().Size(), 1);
    EXPECT_TRUE(sources.Contains(static_cast<QRVCell*>(order->GetFirstObjs()[1])));
    const auto* copy = static_cast<QRVCell*>(order->GetLastObjs()[1]);
    EXPECT_TRUE(copies.Contains(const_cast<QRVCell*>(copy)));
    EXPECT_TRUE(created.insert(copy).second);
  }
  EXPECT_EQ(created.size(), std::size_t(copies.Size()));
  ExpectSoundSheet(part, made.feature);
}

namespace {

// The ends of an edge, or the point of a vertex, in either order, in the sheet's plane and on the bottom
// (0) or the top (1).
std::set<std::array<long, 3>> EndsOf(const QRVCell* cell) {
  std::set<std::array<long, 3>> ends;
  const auto add = [&](const QRVMathPoint& p) {
    ends.insert({std::lround(p.GetX() * 1e3), std::lround(p.GetY() * 1e3), p.GetZ() > Tolerance ? 1 : 0});
  };
  if (cell->GetDimension() == 0) {
    add(cell->GetOwnPoint());
  } else {
    const auto* edge = static_cast<const QRVEdge*>(cell);
    add(edge->GetPointAt(QRVEdge::Start));
    add(edge->GetPointAt(QRVEdge::End));
  }
  return ends;
}

}  // namespace

// Only the copies' faces are created from the part's: their edges and vertices are named through them.
// In either view each edge and vertex of the result has a label that answers the cell itself first and no
// cell of another copy; a flat cell's label answers first, in the folded result, the cell of the copy on
// the same placement, which for the plate lies where the flat one does. Picked before the plate grows
// thicker, each answers the same cell of the thicker copy.
TEST_F(NestingBuildPlate, TheCopiesEdgesAndVerticesAreNamedThroughTheirFaces) {
  const Nesting made = AddNesting(part, 1000, 70);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flat = QRVStorage(made.feature.Get(), QRVFlatView, "result");
  const QRVISpecObject_var folded = QRVStorage(made.feature.Get(), QRVFoldedView, "result");
  for (const QRVISpecObject_var& storage : {flat, folded}) {
    QRVBody* body = QRVStoredBody(storage.Get());
    QRVBrpScope* scope = QRVMfGetScope(storage.Get());
    ASSERT_TRUE(body && scope);
    ASSERT_EQ(body->GetDomainCount(), 9);
    std::map<const QRVCell*, int> lumpOf;
    for (int d = 1; d <= body->GetDomainCount(); ++d)
      for (QRVCell* cell : body->GetDomain(d)->GetAllCells(-1)) lumpOf[cell] = d;
    for (const int dimension : {0, 1})
      for (QRVCell* cell : body->GetAllCells(dimension)) {
        QRVBrpObject* node = nullptr;
        ASSERT_EQ(scope->FindNodesAssociatedToObject(cell, node), 1) << dimension;
        const QRVListPtrQRVCell same = scope->GetCellsOfSameLabel(*node, scope);
        ASSERT_FALSE(same.IsEmpty()) << node->GetLabel();
        EXPECT_EQ(same[1], cell) << node->GetLabel();
        for (QRVCell* other : same) EXPECT_EQ(lumpOf[other], lumpOf[cell]) << node->GetLabel();
        if (storage.Get() != flat.Get()) continue;
        QRVListPtrQRVCell twins;
        QRVMfBRepServices::GetCellsOfSameLabel(cell, flat.Get(), folded.Get(), twins);
        ASSERT_FALSE(twins.IsEmpty()) << node->GetLabel();
        EXPECT_EQ(EndsOf(twins[1]), EndsOf(cell)) << node->GetLabel();
      }
  }
  // What picks an edge or a vertex of a copy: its node, kept over the update.
  std::vector<std::pair<QRVBrpObject_var, std::set<std::array<long, 3>>>> picks;
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    const QRVISpecObject_var storage = QRVStorage(made.feature.Get(), view, "result");
    for (const int dimension : {0, 1})
      for (QRVCell* cell : QRVStoredBody(storage.Get())->GetAllCells(dimension)) {
        QRVBrpObject* node = nullptr;
        QRVMfGetScope(storage.Get())->FindNodesAssociatedToObject(cell, node);
        picks.emplace_back(QRVBrpObject_var(node), EndsOf(cell));
      }
  }
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  // Each pick answers, first, the cell at the same place on the thicker copy, in its own view.
  const std::size_t perView = picks.size() / 2;
  for (std::size_t k = 0; k < picks.size(); ++k) {
    const char* view = k < perView ? QRVFlatView : QRVFoldedView;
    QRVBrpScope* scope = QRVMfGetScope(QRVStorage(made.feature.Get(), view, "result").Get());
    ASSERT_TRUE(scope);
    const QRVListPtrQRVCell now = scope->GetCellsOfSameLabel(*picks[k].first);
    ASSERT_FALSE(now.IsEmpty()) << view << " " << k;
    EXPECT_EQ(EndsOf(now[1]), picks[k].second) << view << " " << k;
  }
}

// A nesting that cannot be built says why, and the features before it keep their results.
TEST_F(NestingBuildPlate, AFailedNestingNamesItsErrorAndLeavesTheEarlierResults) {
  const QRVISpecObject_var wall = part.Last();
  const QRVIJWDFactory_var factory(part.Host().Container());
  const QRVISpecObject_var point = factory->CreatePoint({0, 0, 0});
  struct Case {
    const char* what;
    std::function<void(const Nesting&)> spoil;
    const char* key;
  };
  const auto set = [](const Nesting& made, const char* name, QRVBaseUnknown* value) {
    const QRVISpecAttrAccess_var access(made.feature.Get());
    access->SetSpecObject(access->GetAttrKey(name), value);
  };
  const Case cases[] = {
      {"no copy fits", [](const Nesting& made) { made.nesting->SetDimensions(1000, 40); },
       "QRVZLPNestingError_ERR_0005"},
      {"a point as axis system", [&](const Nesting& made) { set(made, "ZLPNestingAxisSystem", point.Get()); },
       "QRVZLPNestingError_ERR_0006"},
      {"a point as grain",
       [&](const Nesting& made) {
         made.nesting->SetOrientationCstType(QRVIZLPNesting::GrainDirectionCst);
         set(made, "ZLPNestingSheetGrainDirection", point.Get());
       },
       "QRVZLPNestingError_ERR_0012"},
      {"a standard without name",
       [](const Nesting& made) {
         QRVICkeParm_var type;
         made.nesting->GetDimensionTypeParm(type);
         type->Valuate(double(QRVIZLPNesting::StandardDimensions));
       },
       "QRVZLPNestingError_ERR_0015"},
  };
  for (const Case& c : cases) {
    const Nesting made = AddNesting(part, 1000, 500);
    c.spoil(made);
    const std::string error = part.Host().Update();
    EXPECT_NE(error.find(c.key), std::string::npos) << c.what << ": " << error;
    for (const char* view : {QRVFlatView, QRVFoldedView}) {
      QRVBody* before = ResultOf(wall, view);
      ASSERT_TRUE(before) << c.what;
      EXPECT_NEAR(QRVBodyVolume(*before), 10000, Tolerance) << c.what << " " << view;
    }
    QRVIPrtProceduralView_var(made.feature.Get())->Extract();
  }
}

// The criteria preview: one slot per criterion with its layout, count and ratio, and nothing written into
// the feature.
TEST_F(NestingBuild, TheCriteriaPreviewFillsThreeSlotsAndLeavesTheFeature) {
  SheetPart& part = Bracket();
  const Nesting made = AddNesting(part, 1000, 70);
  ASSERT_EQ(part.Update(), "");
  // Asked of the feature, which passes the call to its flat view's build.
  const QRVIZLPNestingPreview_var preview(made.feature.Get());
  ASSERT_TRUE(preview);
  made.nesting->SetDimensions(1000, 500);
  QRVRawCollint criteria, counts, codes;
  QRVListPtrQRVBody bodies;
  QRVRawColldouble ratios;
  EXPECT_EQ(KeyOf(preview->ComputeCriteriaPreview(criteria, bodies, counts, ratios, codes)), "");
  ASSERT_EQ(criteria.Size(), 3);
  ASSERT_EQ(bodies.Size(), 3);
  ASSERT_EQ(counts.Size(), 3);
  ASSERT_EQ(ratios.Size(), 3);
  ASSERT_EQ(codes.Size(), 3);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(criteria[slot], slot);
    EXPECT_EQ(codes[slot], S_OK) << slot;
    ASSERT_TRUE(bodies[slot]) << slot;
    EXPECT_EQ(bodies[slot]->GetDomainCount(), counts[slot]) << slot;
    EXPECT_GT(counts[slot], 6) << slot;
    EXPECT_NEAR(ratios[slot], counts[slot] * 13754.144 / (2 * 1000 * 500), 1e-6) << slot;
    EXPECT_NEAR(QRVBodyVolume(*bodies[slot]), counts[slot] * 13754.144, 0.01) << slot;
  }
  EXPECT_EQ(CountOf(made.nesting), 6);
  EXPECT_NEAR(RatioOf(made.nesting), 0.589463, 1e-6);
  EXPECT_EQ(ResultOf(made.feature, QRVFlatView)->GetDomainCount(), 6);

  // The preview of a view that is neither gives nothing.
  QRVBody_var body;
  EXPECT_EQ(QRVISmPreview_var(made.feature.Get())->BuildPreview(static_cast<QRVZLPVueDefinitions>(3), body),
            E_FAIL);
  EXPECT_FALSE(body);
  QRVIPrtProceduralView_var(made.feature.Get())->Extract();
  ASSERT_EQ(part.Update(), "");
}

// The plate cut in two by a cut-out across it: a body of two pieces that no isometry made.
TEST_F(NestingBuildPlate, APlateCutInTwoIsNotNested) {
  const QRVISketch_var sketch =
      QRVISketch_var(part.Sketch([](QRVI2DWFFactory& draw) {
                           DrawPolygon(draw, {{40, -10}, {60, -10}, {60, 60}, {40, 60}});
                         })
                         .Get());
  QRVISpecObject_var cut;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), cut), S_OK);
  ASSERT_EQ(QRVICutOut_var(cut.Get())->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  QRVICutOut_var(cut.Get())->SetDirection(QRVISpecObject_var());
  ASSERT_EQ(part.Update(), "");
  ASSERT_NO_FATAL_FAILURE(ExpectTwoPiecesNotNested());
  EXPECT_NEAR(QRVBodyVolume(*ResultOf(cut, QRVFlatView)), 8000, Tolerance);
}

// The plate mirrored whole about x = 100: two pieces, but no nesting made them, so they are not laid
// out, and the mirror keeps its two plates in both views.
TEST_F(NestingBuildPlate, APlateMirroredWholeIsNotNested) {
  const QRVISpecObject_var mirror = MirrorAboutX(part, 100);
  ASSERT_TRUE(mirror);
  ASSERT_EQ(part.Update(), "");
  ASSERT_NO_FATAL_FAILURE(ExpectTwoPiecesNotNested());
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    QRVBody* before = ResultOf(mirror, view);
    ASSERT_TRUE(before) << view;
    EXPECT_EQ(before->GetDomainCount(), 2) << view;
    EXPECT_NEAR(QRVBodyVolume(*before), 20000, Tolerance) << view;
  }
}
