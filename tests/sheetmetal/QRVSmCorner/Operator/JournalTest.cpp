// What the operators report: every cell of a corner shape comes, through the build's journal, from cells
// of the sheet, so that the report of the feature can name it; the chamfer's cells come from the faces
// around the selected thickness edge.
#include <memory>

#include "CornerSheets.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmChamferOperator.h"
#include "QRVSmCornerOperator.h"

namespace {

// The cells of the shape that journals follow, each with its origins in the compacted journal.
void ExpectEveryCellComesFromTheSheet(const QRVBody& shape, QRVKBWJournalList& journal,
                                      const QRVBody& sheet) {
  journal.Tass();
  QRVListPtrQRVCell followed;
  ASSERT_EQ(QRVMfJournalToolsBox::GetFollowedCells(&shape, followed), S_OK);
  ASSERT_GT(followed.Size(), 0);
  for (QRVCell* cell : followed) {
    QRVListPtrQRVCell origins;
    QRVMfJournalToolsBox::FindParents(&journal, cell, origins);
    EXPECT_GT(origins.Size(), 0) << "a cell of dimension " << cell->GetDimension() << " that no order makes";
    for (QRVCell* origin : origins)
      EXPECT_TRUE(origin->BelongsTo(&sheet))
          << "an origin outside the sheet, of dimension " << origin->GetDimension();
  }
}

QRVListPtrQRVCell FacesAroundEdge(const CornerSheet& sheet, QRVEdge* edge) {
  QRVListPtrQRVFace faces;
  QRVSmBody(sheet.solid, nullptr).GetBoundingFaces(edge, faces);
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

}  // namespace

TEST(Journal, TheCellsOfARoundedCornerComeFromTheSheet) {
  struct Case {
    bool concave;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.concave ? "concave" : "convex");
    auto sheet = c.concave ? MakeLPlate() : MakePlate();
    QRVListPtrQRVEdge edges;
    edges.Append(c.concave ? sheet->EdgeAt(50, 50) : sheet->EdgeAt(100, 0));
    QRVSmCornerOperator corner(sheet->factory, &sheet->topData, sheet->skin, &edges, sheet->solid, 10);
    ASSERT_EQ(corner.Run(), 0);
    ExpectEveryCellComesFromTheSheet(*corner.GetResult(), sheet->journal, *sheet->solid);
  }
}

TEST(Journal, TheCellsOfAChamferComeFromTheFacesAroundTheSelectedEdge) {
  for (const bool concave : {false, true}) {
    SCOPED_TRACE(concave ? "concave" : "convex");
    auto sheet = concave ? MakeLPlate() : MakePlate();
    QRVEdge* edge = concave ? sheet->EdgeAt(50, 50) : sheet->EdgeAt(100, 0);
    QRVListPtrQRVEdge edges;
    edges.Append(edge);
    QRVSmChamferOperator chamfer(sheet->factory, &sheet->topData, sheet->skin, &edges, sheet->solid,
                                 QRVSmChamferOperator::TwoLengths, 10, 6, 0);
    ASSERT_EQ(chamfer.Run(), 0);
    ExpectEveryCellComesFromTheSheet(*chamfer.GetResult(), sheet->journal, *sheet->solid);
    // The cut or the chamfer face itself names the faces around the edge.
    const QRVListPtrQRVCell around = FacesAroundEdge(*sheet, edge);
    ASSERT_EQ(around.Size(), 2);
    const int dimension = concave ? 2 : 1;
    for (QRVCell* made : chamfer.GetResult()->GetAllCells(dimension)) {
      QRVListPtrQRVCell origins;
      QRVMfJournalToolsBox::FindParents(&sheet->journal, made, origins);
      for (QRVCell* face : around) EXPECT_TRUE(origins.Contains(face));
    }
  }
}

// Features stored before the cut named the faces around the edge keep the geodesic's own sources, the
// skin it runs on; the chamfer face names them at every level.
TEST(Journal, BelowItsLevelTheCutDoesNotNameTheSideFaceOfTheEdge) {
  for (const bool concave : {false, true}) {
    SCOPED_TRACE(concave ? "concave" : "convex");
    auto sheet = concave ? MakeLPlate() : MakePlate();
    sheet->AtLevel(78);
    QRVEdge* edge = concave ? sheet->EdgeAt(50, 50) : sheet->EdgeAt(100, 0);
    QRVListPtrQRVEdge edges;
    edges.Append(edge);
    QRVSmChamferOperator chamfer(sheet->factory, &sheet->topData, sheet->skin, &edges, sheet->solid,
                                 QRVSmChamferOperator::TwoLengths, 10, 6, 0);
    ASSERT_EQ(chamfer.Run(), 0);
    sheet->journal.Tass();
    QRVCell* sideFace = nullptr;
    for (QRVCell* face : FacesAroundEdge(*sheet, edge))
      if (!face->BelongsTo(sheet->skin)) sideFace = face;
    ASSERT_TRUE(sideFace);
    bool named = false;
    for (QRVCell* made : chamfer.GetResult()->GetAllCells(concave ? 2 : 1)) {
      QRVListPtrQRVCell origins;
      QRVMfJournalToolsBox::FindParents(&sheet->journal, made, origins);
      named = named || origins.Contains(sideFace);
    }
    EXPECT_EQ(named, concave);
  }
}
