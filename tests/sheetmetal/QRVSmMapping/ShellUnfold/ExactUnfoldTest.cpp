// Shells of ruled faces laid flat by the exact unfolder: the neutral fibre of an L bracket becomes one
// rectangle of true planes 50 + 30 + 4.8 pi / 2 = 87.5398 by 40 with one map per face, also when recorded
// and replayed; a frustum of radii 20 and 40 and slant 52 becomes the ring sector of radii 52 and 104 and
// angle 2 pi 20 / 52, torn along a ruling or opening one itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapObject.h"
#include "QRVSmStreamFactory.h"
#include "ShellUnfoldFixtures.h"

namespace {

constexpr double BracketLength = 50 + 30 + 4.8 * Pi / 2, BracketArea = BracketLength * 40;
constexpr double SectorAngle = 2 * Pi * 20 / 52, SectorArea = Pi * 60 * 52;

class ExactUnfold : public ShellUnfoldTest {
 protected:
  // The bracket with its initial location on the 50 wall: the outer edge x = 50, its vertex at y = 0.
  std::unique_ptr<QRVZLPTopShellUnfold> BracketUnfold() {
    bracket = LBracket();
    wall = FaceAt(*bracket, {25, 20, 0});
    outer = EdgeBetween(*bracket, {50, 0, 0}, {50, 40, 0});
    auto op = Unfold(bracket);
    QRVVertex* corner = outer->GetVertex(QRVEdge::Start);
    if (corner->GetMathPoint().DistanceTo({50, 0, 0}) > 1e-9) corner = outer->GetVertex(QRVEdge::End);
    op->SetInitialLocation(corner, outer, wall);
    return op;
  }
  void ExpectFlatBracket(QRVBody* flat) {
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetDomainCount(), 1);
    EXPECT_TRUE(AllPlanar(*flat));
    EXPECT_NEAR(Area(flat), BracketArea, 1e-3);
    EXPECT_NEAR(Extent(*flat, {1, 0, 0}), BracketLength, 1e-4);
    EXPECT_NEAR(Extent(*flat, {0, 1, 0}), 40, 1e-6);
    EXPECT_NEAR(Extent(*flat, {0, 0, 1}), 0, 1e-6) << "the 50 wall keeps its place";
  }

  QRVBody* bracket = nullptr;
  QRVFace* wall = nullptr;
  QRVEdge* outer = nullptr;
};

TEST_F(ExactUnfold, TheNeutralFibreOfABracketBecomesOneRectangleOfTruePlanes) {
  setenv("ZLPTopShellUnfoldCheckResult", "", 1);
  const auto op = BracketUnfold();
  op->SetDistortionComputation(0);
  ASSERT_EQ(Ran(*op), "");
  ExpectFlatBracket(op->GetResult());
  EXPECT_NE(op->GetResult(), bracket);
  EXPECT_EQ(op->GetNbCandidatesToTear(), 0);
  double least = 0, greatest = 0, mean = 0;
  EXPECT_EQ(op->GetDistortion(least, greatest, mean), 1) << "the exact unfolder measures no distortion";

  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  ASSERT_EQ(maps.Size(), 3);
  int rigid = 0, develop = 0;
  for (QRVIMapTransformation* map : maps) {
    rigid += map->IsKindOf(QRVMapRigidType);
    develop += map->IsKindOf(QRVMapDevelopType);
  }
  EXPECT_EQ(rigid, 2);
  EXPECT_EQ(develop, 1);
  QRVListPtrQRVIMapTransformation again;
  op->GetTransformations(again);
  EXPECT_TRUE(again.IsEmpty()) << "the maps are handed over once";
  for (QRVIMapTransformation* map : maps) map->Release();
}

// The far wall's map carries its folded corner to where the flat pattern has it.
TEST_F(ExactUnfold, EachFaceMapCarriesItsFaceOntoItsImage) {
  const auto op = BracketUnfold();
  ASSERT_EQ(Ran(*op), "");
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  ASSERT_EQ(maps.Size(), 3);
  const QRVMathPoint farCorner(-4.8, 0, 34.8), flatCorner(50 - BracketLength, 0, 0);
  bool found = false;
  for (QRVIMapTransformation* map : maps) {
    if (const QRVIMapRigid_var rigid = map; rigid && !map->GetPlacement().IsIdentity(1e-9)) {
      EXPECT_LT((map->GetPlacement() * farCorner).DistanceTo(flatCorner), 1e-4);
      found = true;
    }
    map->Release();
  }
  EXPECT_TRUE(found);
}

TEST_F(ExactUnfold, ABracketReplayedFromItsRecordUnfoldsTheSame) {
  const auto op = BracketUnfold();
  l_QRVZLPTopShellUnfold& letter = Letter(*op);
  letter.RequireDefinitionOfInputAndOutputObjects();
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(letter.IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVZLPTopShellUnfold", version,
                        [&](QRVKBWStream& record) { letter.WriteInput(record); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt =
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  ASSERT_NE(rebuilt, nullptr);
  rebuilt->Run();
  ExpectFlatBracket(rebuilt->GetResult());
  ASSERT_EQ(Ran(*op), "");
  EXPECT_NE(rebuilt->GetResult(), op->GetResult());
  EXPECT_NEAR(Area(rebuilt->GetResult()), Area(op->GetResult()), 1e-9);
}

TEST_F(ExactUnfold, AFrustumTornAlongARulingBecomesARingSector) {
  for (const bool torn : {true, false}) {
    QRVBody* frustum = Frustum();
    const auto op = Unfold(frustum);
    QRVEdge* ruling = NearestEdge(*frustum, {30, 0, 24});
    if (torn) op->AddTearEdge(ruling);
    ASSERT_EQ(Ran(*op), "") << torn;
    QRVBody* flat = op->GetResult();
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetDomainCount(), 1);
    EXPECT_TRUE(AllPlanar(*flat));
    EXPECT_NEAR(Area(flat), SectorArea, 1e-2) << torn;
    EXPECT_EQ(op->GetNbCandidatesToTear(), torn ? 0 : 1);
    // The sector's two straight sides run from radius 52 to 104 about the apex of the unrolled cone.
    double longest = 0;
    for (QRVEdge* edge : EdgesOf(*flat)) longest = std::max(longest, edge->GetLength());
    EXPECT_NEAR(longest, 104 * SectorAngle / 2, 1e-2) << "each half of the outer arc";
    // Both halves are reached across the ruling that stays whole, and a cone needs a develop map.
    QRVListPtrQRVIMapTransformation maps;
    op->GetTransformations(maps);
    EXPECT_EQ(maps.Size(), 2) << torn;
    for (QRVIMapTransformation* map : maps) {
      EXPECT_TRUE(map->IsKindOf(QRVMapDevelopType));
      map->Release();
    }
  }
}

}  // namespace

namespace {

// The frustum cut along a tear wire on one ruling lays flat opened there; with a reference wire on the
// opposite ruling and an invariant point at its foot, that ruling keeps its place in the flat pattern.
TEST_F(ExactUnfold, AFrustumOpensAlongItsTearWireAndKeepsItsReferenceRuling) {
  for (const bool referenced : {false, true}) {
    SCOPED_TRACE(referenced);
    QRVBody* frustum = Frustum();
    const auto op = Unfold(frustum);
    op->SetTearWires({Polyline(*factory, {{0, 20, 0}, {0, 40, 48}})});
    if (referenced) {
      // The point is the foot of the reference ruling, a body of its own on the wire's vertex.
      QRVBody* reference = Polyline(*factory, {{0, -20, 0}, {0, -40, 48}});
      QRVBody* point = factory->CreateBody();
      QRVDomain* domain = point->CreateDomain(0);
      domain->AddCell(*EdgesOf(*reference)[0]->GetVertex(QRVEdge::Start));
      point->AddDomain(*domain);
      op->SetInvariantPoint(point, reference, 1, 0, 0);
    }
    ASSERT_EQ(Ran(*op), "");
    QRVBody* flat = op->GetResult();
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetDomainCount(), 1);
    EXPECT_NEAR(Area(flat), SectorArea, 1e-2);
    EXPECT_EQ(op->GetNbCandidatesToTear(), 0) << "the tear wire opens it";
    std::ostringstream dumped;
    QRVKBWOutput output(dumped);
    Letter(*op).DumpOutput(output);
    EXPECT_NE(dumped.str().find("The border edges continuity are keep"), std::string::npos) << dumped.str();
    if (referenced) {
      EXPECT_NE(EdgeBetween(*flat, {0, -20, 0}, {0, -40, 48}), nullptr) << "the reference ruling stays";
    }
  }
}

// Beside the initial edge, the initial face is the one the reference direction points to, whichever way
// the edge runs on its curve.
TEST_F(ExactUnfold, TheReferenceDirectionChoosesTheFaceBesideTheInitialEdge) {
  for (const bool reversed : {false, true})
    for (const double x : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << "reversed " << reversed << ", direction " << x);
      QRVBody* plate =
          Sweep(*factory, Polyline(*factory, {{0, 0, 0}, {25, 0, 0}, {50, 0, 0}}), {0, 0, 0}, {0, 40, 0});
      QRVEdge* middle = EdgeBetween(*plate, {25, 0, 0}, {25, 40, 0});
      QRVVertex* foot = middle->GetVertex(QRVEdge::Start);
      QRVVertex* head = middle->GetVertex(QRVEdge::End);
      if (reversed) {
        // The same edge on a curve that runs from its end to its start.
        const double length = middle->GetLength();
        QRVLine* line = factory->CreateLine(head->GetMathPoint(), foot->GetMathPoint());
        middle->SetEdgeCurve(*factory->CreateEdgeCurve(*line, {0, length}), -1);
        middle->SetVertex(QRVEdge::Start, *foot, length);
        middle->SetVertex(QRVEdge::End, *head, 0);
        ASSERT_EQ(middle->GetSign(), -1);
      }
      QRVBody* point = factory->CreateBody();
      QRVDomain* domain = point->CreateDomain(0);
      domain->AddCell(
          *EdgesOf(*Polyline(*factory, {{25, 0, 0}, {25, -10, 0}}))[0]->GetVertex(QRVEdge::Start));
      point->AddDomain(*domain);
      const auto op = Unfold(plate);
      op->SetInitialLocation(foot, middle, nullptr);
      op->SetInvariantPoint(point, nullptr, x, 0, 0);
      op->AddTearEdge(EdgeBetween(*plate, {0, 0, 0}, {0, 40, 0}));
      ASSERT_EQ(Ran(*op), "");
      std::ostringstream dumped;
      QRVKBWOutput output(dumped);
      Letter(*op).DumpOutput(output);
      const QRVFace* beside = FaceAt(*plate, {25 + 12.5 * x, 20, 0});
      EXPECT_NE(dumped.str().find("Initial Face : Face_" + std::to_string(beside->GetPersistentTag()) + "\n"),
                std::string::npos)
          << dumped.str();
    }
}

}  // namespace

namespace {

// The edges that creations make, at any depth of the journal.
int CreatedEdges(const QRVKBWJournalList& journal) {
  int count = 0;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (const QRVKBWJournalList* nested = entry->CastToReportList()) count += CreatedEdges(*nested);
    if (const QRVKBWJournalItem* item = entry->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Creation)
      for (QRVGeometry* last : item->GetLastObjs()) count += last->IsATypeOf(QRVTypeCode::Edge);
  }
  return count;
}

// The ruling the unfolder opens comes as a creation of its two images; when the free-form unfolder is
// allowed, the journal makes it a modification, so that both images keep the ruling's label.
TEST_F(ExactUnfold, AllowingTheFreeFormUnfolderMakesTheOpenedRulingAModification) {
  for (const unsigned char freeForm : {0, 1}) {
    SCOPED_TRACE(int(freeForm));
    QRVKBWJournalList own(configuration);
    QRVTopData data(configuration, &own);
    QRVBody* frustum = Frustum();
    std::unique_ptr<QRVZLPTopShellUnfold> op(QRVCreateZLPTopShellUnfold(factory.Get(), data, frustum));
    op->SetFreeFormComputation(freeForm);
    ASSERT_EQ(Ran(*op), "");
    EXPECT_EQ(op->GetNbCandidatesToTear(), 1);
    EXPECT_EQ(CreatedEdges(own), freeForm ? 0 : 2);
    QRVListPtrQRVIMapTransformation maps;
    op->GetTransformations(maps);
    EXPECT_EQ(maps.Size(), 2) << "the tear is found before the journal is rewritten";
    for (QRVIMapTransformation* map : maps) map->Release();
  }
}

}  // namespace

namespace {

// The given inputs do not change, so a second run unfolds the same, with maps of its own.
TEST_F(ExactUnfold, ASecondRunUnfoldsTheSameAgain) {
  const auto op = BracketUnfold();
  ASSERT_EQ(Ran(*op), "");
  QRVBody* first = op->GetResult();
  ASSERT_EQ(Ran(*op), "");
  EXPECT_NE(op->GetResult(), first);
  ExpectFlatBracket(op->GetResult());
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 3);
  for (QRVIMapTransformation* map : maps) map->Release();
}

}  // namespace
