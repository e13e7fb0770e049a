// The split restored over faces that unfold themselves, the face sets grown around cells, the maps that
// carry a body cell by cell, and the journals of the unfold of a ruled support, on the standard sheet.
#include <gtest/gtest.h>

#include <memory>

#include "QRVDomain.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVVertex.h"
#include "TransformShapeFixture.h"

namespace {

class RestoreProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::AssembleRestoredCells;
  using QRVSmFoldUnfoldTransformShapeOperator::ChangeJournalIntoModification;
  using QRVSmFoldUnfoldTransformShapeOperator::CollectCreationEdges;
  using QRVSmFoldUnfoldTransformShapeOperator::CollectFirstEdges;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateBoundary;
  using QRVSmFoldUnfoldTransformShapeOperator::FindNewCell;
  using QRVSmFoldUnfoldTransformShapeOperator::GetDomainCellsAndFaces;
  using QRVSmFoldUnfoldTransformShapeOperator::GetNeighbourFaces;
  using QRVSmFoldUnfoldTransformShapeOperator::GrowFaceSet;
  using QRVSmFoldUnfoldTransformShapeOperator::MapBodyByTransformation;
  using QRVSmFoldUnfoldTransformShapeOperator::MapBodyCells;
  using QRVSmFoldUnfoldTransformShapeOperator::MatchBoundaryEdges;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::ReportUnfoldFaces;
  using QRVSmFoldUnfoldTransformShapeOperator::SplitSurf;
};

class Restore : public TransformShapeTest {
 protected:
  std::unique_ptr<RestoreProbe> Probe(QRVTopData& data, QRVBody* bodyToTransform = nullptr) {
    const int mapMode = 0, foldMode = 0;
    auto probe = std::make_unique<RestoreProbe>(factory.Get(), data, map.Get(), nullptr, mapMode,
                                                neutralLength, sheet.solid, bendFace, bodyToTransform,
                                                nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{},
                                                nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }
  static QRVListPtrQRVCell Cells(const std::vector<QRVFace*>& faces) {
    QRVListPtrQRVCell cells;
    for (QRVFace* face : faces) cells.Append(face);
    return cells;
  }
};

// Faces around faces: the bend's neighbours are the two walls; grown from the wall the set reaches the
// bend and then the far wall, each once.
TEST_F(Restore, FaceSetsGrowFromNeighbourToNeighbour) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVListPtrQRVCell faces;
  ASSERT_EQ(probe->GetNeighbourFaces(skinBody, {bendFace}, faces), S_OK);
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Contains(wall) && faces.Contains(farWall));
  ASSERT_EQ(probe->GetNeighbourFaces(skinBody, {wall, bendFace}, faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell{farWall}) << "the given faces are never their own neighbours";

  QRVListPtrQRVCell visited{wall}, grown;
  ASSERT_EQ(probe->GrowFaceSet(skinBody, {wall}, visited, grown), S_OK);
  EXPECT_EQ(grown, (QRVListPtrQRVCell{bendFace, farWall}));
  EXPECT_EQ(visited.Size(), 3);
  QRVListPtrQRVCell again;
  ASSERT_EQ(probe->GrowFaceSet(skinBody, {wall}, visited, again), S_OK);
  EXPECT_TRUE(again.IsEmpty()) << "visited faces are not taken twice";

  QRVListPtrQRVCell cells, among;
  ASSERT_EQ(probe->GetDomainCellsAndFaces(skinBody, skinBody->GetDomain(1), {bendFace}, cells, among), S_OK);
  EXPECT_EQ(cells.Size(), 3);
  EXPECT_EQ(among, QRVListPtrQRVCell{bendFace});
  EXPECT_EQ(probe->GetDomainCellsAndFaces(skinBody, nullptr, {}, cells, among), E_FAIL);
}

// The bend's boundary carried edge by edge by its cylindrical map lies flat beside the wall: the outline
// of the strip of the flat length. Lists of cells and maps must match.
TEST_F(Restore, ABodyMappedCellByCellByTheBendsMapLiesFlat) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVBody* bend = nullptr;
  ASSERT_EQ(probe->CreateBoundary(Oriented({bendFace}, skinBody), nullptr, nullptr, data, &bend), S_OK);
  ASSERT_TRUE(bend);
  QRVBody* flat = nullptr;
  ASSERT_EQ(probe->MapBodyByTransformation(data, bend, map.Get(), flat), S_OK);
  ASSERT_TRUE(flat);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -shape.FlatLength(), 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 50, 1e-3);
  double length = 0;
  for (QRVEdge* edge : EdgesOf(*flat)) length += edge->GetLength();
  EXPECT_NEAR(length, 2 * (50 + shape.FlatLength()), 1e-3);

  QRVBody* none = nullptr;
  EXPECT_EQ(probe->MapBodyCells(data, bend, bend->GetAllCells(1), {}, none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(probe->MapBodyByTransformation(data, nullptr, map.Get(), none), E_FAIL);
}

// The first edges of cells are their ancestors in the journal, or else the body's edges with the same
// ends; each once.
TEST_F(Restore, TheFirstEdgesOfCellsAreTheirAncestorsOrTheirLookAlikes) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVKBWJournalList journal(configuration.Get());
  QRVEdge* fix = CommonEdge(wall, bendFace);
  QRVEdge* move = CommonEdge(bendFace, farWall);
  QRVEdge* otherFix = CommonEdge(sheet.topFaces[0], sheet.topFaces[1]);
  journal.Report(QRVKBWJournal::Modification, move, otherFix);
  QRVListPtrQRVCell edges;
  ASSERT_EQ(probe->CollectFirstEdges(&journal, skinBody, {otherFix, fix, otherFix}, edges), S_OK);
  EXPECT_EQ(edges, (QRVListPtrQRVCell{move, fix}));
  EXPECT_EQ(probe->CollectFirstEdges(nullptr, skinBody, {fix}, edges), E_FAIL);
}

// The split cut the wall in two; its piece beside the bend is put back whole, assembled with the bend,
// and the journal leads the piece to the whole wall.
TEST_F(Restore, TheRestoredSplitPutsTheCutFaceBackWhole) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  // The wall is cut at x = 20; the body beyond the split holds the bend and the wall's piece beside it.
  QRVBody* skinCopy = Oriented({wall, bendFace}, skinBody);
  auto probe = Probe(data, skinCopy);
  QRVBody* cut = Polyline(*factory, {{20, -1, 0}, {20, 51, 0}});
  QRVBody* split = nullptr;
  ASSERT_EQ(probe->SplitSurf(skinCopy, cut, {}, 0, QRVBodyFreezeOff, data, &split), S_OK);
  ASSERT_TRUE(split);
  QRVFace* piece = FaceAt(*split, {10, 25, 0});
  QRVFace* splitBend = FaceAt(*split, bendFace->GetOwnPoint());
  ASSERT_TRUE(piece && splitBend);
  QRVBody* beyond = Oriented({piece, splitBend}, split);
  QRVListPtrQRVCell unfoldedImages, impactedImages;
  QRVBody* restored = nullptr;
  ASSERT_EQ(probe->AssembleRestoredCells(&journal, beyond, {splitBend}, {piece}, unfoldedImages,
                                         impactedImages, restored),
            S_OK);
  ASSERT_TRUE(restored);
  EXPECT_TRUE(QRVIsValidBody(*restored));
  ASSERT_EQ(impactedImages.Size(), 1);
  ASSERT_EQ(unfoldedImages.Size(), 1);
  EXPECT_NEAR(QRVBodyArea(*restored), 40 * 50 + QRVBodyArea(*Oriented({bendFace}, skinBody)), 1e-3);
  EXPECT_TRUE(restored->GetAllCells(2).Contains(impactedImages[1]));
  EXPECT_NEAR(impactedImages[1]->GetBoundingBox().GetHigh().GetX(), 40, 1e-6) << "the whole wall";
  EXPECT_EQ(FacesOf(*restored).size(), 2u);
}

// Creations are switched off and give their edges; orders become modifications from their edges, else
// their faces, and deletions stay deletions, through nested journals.
TEST_F(Restore, JournalsAreRewrittenForTheOperatorsJournal) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVEdge* fix = CommonEdge(wall, bendFace);
  QRVEdge* move = CommonEdge(bendFace, farWall);
  QRVVertex* vertex = fix->GetVertex(QRVEdge::Start);

  QRVKBWJournalList journal(configuration.Get());
  QRVKBWJournalItem* made = journal.ReportCreation(QRVListPtrQRVGeometry{wall}, fix);
  QRVKBWJournalItem* kept = journal.Report(QRVKBWJournal::Modification, wall, farWall);
  auto* nested = new QRVKBWJournalList(configuration.Get());
  QRVKBWJournalItem* deep = nested->ReportCreation(QRVListPtrQRVGeometry{bendFace}, move);
  journal.InsertJournal(nested);
  QRVListPtrQRVCell edges;
  ASSERT_EQ(probe->CollectCreationEdges(&journal, edges), S_OK);
  EXPECT_EQ(edges, (QRVListPtrQRVCell{fix, move}));
  EXPECT_EQ(made->GetActiveMode(), 0);
  EXPECT_EQ(deep->GetActiveMode(), 0);
  EXPECT_NE(kept->GetActiveMode(), 0);

  struct Case {
    const char* what;
    QRVKBWJournal::Type type;
    QRVListPtrQRVGeometry first;
    QRVListPtrQRVGeometry last;
    int orders;
    QRVKBWJournal::Type written;
    QRVListPtrQRVGeometry writtenFirst;
  };
  const Case cases[] = {
      {"a deletion", QRVKBWJournal::Deletion, {wall}, {}, 1, QRVKBWJournal::Deletion, {wall}},
      {"from an edge and a face",
       QRVKBWJournal::Creation,
       {fix, wall},
       {bendFace},
       1,
       QRVKBWJournal::Modification,
       {fix}},
      {"from faces",
       QRVKBWJournal::Merge,
       {wall, farWall},
       {bendFace},
       1,
       QRVKBWJournal::Modification,
       {wall, farWall}},
      {"from a vertex", QRVKBWJournal::Creation, {vertex}, {move}, 0, QRVKBWJournal::Modification, {}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    QRVKBWJournalList from(configuration.Get()), into(configuration.Get());
    if (one.type == QRVKBWJournal::Deletion)
      from.ReportDeletion(one.first);
    else
      from.Report(one.type, one.first, one.last);
    ASSERT_EQ(probe->ChangeJournalIntoModification(&from, &into), S_OK);
    const QRVKBWJournal* entry = into.Next();
    if (one.orders == 0) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_TRUE(entry);
    auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetType(), one.written);
    if (one.written == QRVKBWJournal::Deletion)
      EXPECT_EQ(item->GetDeletedObjects(), one.writtenFirst);
    else
      EXPECT_EQ(item->GetFirstObjs(), one.writtenFirst);
  }
}

// The walls and the bend matched one by one with the faces of the other skin, turned to run as this one
// and standing for the unfolded support: a face with several images goes to the one no other face took.
// The boundary edges follow, and an edge without image takes the place before its next edge's image.
TEST_F(Restore, TheFacesAndBoundaryEdgesOfAnUnfoldedSupportAreMatchedOneByOne) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  const std::vector<QRVFace*>& top = sheet.topFaces;
  QRVKBWJournalList unfold(configuration.Get());
  unfold.Report(QRVKBWJournal::Modification, wall, top[0]);
  unfold.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{bendFace}, {top[0], top[1]});
  unfold.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{farWall}, {top[0], top[1], top[2]});
  QRVBody* body = Oriented(Cells(sheet.bottomFaces), skinBody);
  QRVBody* unfolded = Oriented(Cells(top), sheet.top);
  QRVSmBody turn(unfolded, configuration.Get());
  ASSERT_EQ(turn.CreateInverseOrientationBody(unfolded), S_OK);
  // Each border edge of the bottom skin leads to the border edge of the top skin above it, but one.
  QRVListPtrQRVCell border, topBorder;
  for (QRVEdge* edge : EdgesOf(*body))
    if (QRVListPtrQRVCell around;
        QRVSmBody(body, nullptr).GetBoundingCell(edge, around) == S_OK && around.Size() == 1)
      border.Append(edge);
  QRVEdge *skipped = nullptr, *skippedAbove = nullptr;
  for (QRVCell* cell : border) {
    auto* edge = static_cast<QRVEdge*>(cell);
    QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
    QRVEdge* above = nullptr;
    for (QRVEdge* candidate : EdgesOf(*unfolded)) {
      const QRVMathPoint c = candidate->GetPointAt(QRVEdge::Start), d = candidate->GetPointAt(QRVEdge::End);
      const auto near = [&](const QRVMathPoint& p, const QRVMathPoint& q) {
        return std::hypot(p.GetX() - q.GetX(), p.GetY() - q.GetY()) < 1.5 * shape.thickness + 1e-6;
      };
      if ((near(a, c) && near(b, d)) || (near(a, d) && near(b, c))) above = candidate;
    }
    if (!above) continue;
    if (!skipped) {
      skipped = edge;
      skippedAbove = above;
      continue;
    }
    unfold.Report(QRVKBWJournal::Modification, edge, above);
  }
  ASSERT_TRUE(skipped);
  QRVKBWJournalList output(configuration.Get());
  ASSERT_EQ(probe->ReportUnfoldFaces(&output, &unfold, body, unfolded), S_OK);
  for (int i = 0; i < 3; ++i) {
    QRVListPtrQRVCell images;
    probe->FindNewCell(&output, QRVTypeCode::Face, sheet.bottomFaces[i], images);
    EXPECT_EQ(images, QRVListPtrQRVCell{top[i]}) << "face " << i;
  }
  QRVListPtrQRVCell images;
  probe->FindNewCell(&output, QRVTypeCode::Edge, skipped, images);
  EXPECT_EQ(images, QRVListPtrQRVCell{skippedAbove}) << "the edge without image gets its own from its loop";
  EXPECT_EQ(probe->ReportUnfoldFaces(&output, &unfold, nullptr, unfolded), E_FAIL);
}

// A face whose unfolded images the faces before it all took goes to the face that the images of its
// edges bound: the far wall, whose free edge leads to the far wall's free edge on the other skin.
TEST_F(Restore, AFaceWhoseImagesWereAllTakenGoesToTheFaceItsEdgesLeadTo) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  const std::vector<QRVFace*>& top = sheet.topFaces;
  const double t = shape.thickness, height = shape.radius + t + 30;
  QRVEdge* freeEdge = EdgeBetween(*skinBody, {-shape.radius - t, 0, height}, {-shape.radius - t, 50, height});
  QRVEdge* freeAbove = EdgeBetween(*sheet.top, {-shape.radius, 0, height}, {-shape.radius, 50, height});
  ASSERT_TRUE(freeEdge && freeAbove);
  QRVKBWJournalList unfold(configuration.Get());
  unfold.Report(QRVKBWJournal::Modification, wall, top[0]);
  unfold.Report(QRVKBWJournal::Modification, bendFace, top[1]);
  unfold.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{farWall}, {top[0], top[1]});
  unfold.Report(QRVKBWJournal::Modification, freeEdge, freeAbove);
  QRVBody* body = Oriented(Cells(sheet.bottomFaces), skinBody);
  QRVBody* unfolded = Oriented(Cells(top), sheet.top);
  QRVKBWJournalList output(configuration.Get());
  ASSERT_EQ(probe->ReportUnfoldFaces(&output, &unfold, body, unfolded), S_OK);
  for (int i = 0; i < 3; ++i) {
    QRVListPtrQRVCell images;
    probe->FindNewCell(&output, QRVTypeCode::Face, sheet.bottomFaces[i], images);
    EXPECT_EQ(images, QRVListPtrQRVCell{top[i]}) << "face " << i;
  }
}

}  // namespace

namespace {

// The cells of a disconnect found again: each cell's last images through the journal, those of the given
// body only, each once, in the order of the cells; a cell the journal does not know has none of its own.
TEST_F(TransformShapeTest, TheNewCellsOfADisconnectAreTheLastImagesInTheBodyEachOnce) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVBody* far = Oriented({farWall}, skinBody);
  // The wall and the bend both went into the far wall, the bend also into the other skin's far wall.
  QRVFace* otherFar = (skinBody == sheet.bottom ? sheet.topFaces : sheet.bottomFaces)[2];
  journal.Report(QRVKBWJournal::Modification, wall, farWall);
  journal.Report(QRVKBWJournal::Modification, bendFace, farWall);
  journal.Report(QRVKBWJournal::Modification, bendFace, otherFar);
  QRVListPtrQRVCell found;
  ASSERT_EQ(QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(far, &journal, {wall, bendFace}, found),
            S_OK);
  EXPECT_EQ(found, QRVListPtrQRVCell{farWall});
  ASSERT_EQ(QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(nullptr, &journal, {bendFace}, found), S_OK);
  EXPECT_EQ(found.Size(), 2);
  EXPECT_TRUE(found.Contains(farWall) && found.Contains(otherFar));
  EXPECT_EQ(QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(far, nullptr, {wall}, found), E_FAIL);
  EXPECT_TRUE(found.IsEmpty());
}

}  // namespace
