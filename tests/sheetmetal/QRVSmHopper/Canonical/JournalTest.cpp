// Where the cells of the folded wall come from: the faces and borders from the profile edges they span,
// the side edges of an open wall from the free ends of its profiles, and the two halves of a split face
// told apart by their numbers.
#include "HopperProfiles.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"

namespace {

class Journal : public HopperProfiles {
 protected:
  QRVListPtrQRVGeometry Origins(QRVCell* cell) {
    QRVListPtrQRVGeometry origins;
    journal.FindFirsts(cell, origins);
    return origins;
  }
  static bool AllIn(const QRVListPtrQRVGeometry& cells, const QRVBody* body) {
    if (cells.IsEmpty()) return false;
    for (QRVGeometry* cell : cells)
      if (!body->Contains(static_cast<QRVCell*>(cell))) return false;
    return true;
  }
  // Every creation item that carries a number, nested lists walked through.
  static void Numbered(const QRVKBWJournalList& list, std::vector<std::pair<QRVGeometry*, int>>& found) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        Numbered(*nested, found);
        continue;
      }
      const QRVKBWJournalItem* item = entry->CastToReportItem();
      if (item && item->GetType() == QRVKBWJournal::Creation && item->GetAssociatedInfo())
        found.emplace_back(item->GetConstructedObject(), item->GetAssociatedInfo()->GetNumber());
    }
  }
};

TEST_F(Journal, TheOpenWallComesFromItsProfileEdgesAndItsSideEdgesFromTheirFreeEnds) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  QRVBody* lower = BodyOf(first);
  QRVBody* upper = BodyOf(second);
  const QRVListPtrQRVGeometry faceOrigins = Origins(skin->GetAllCells(2)[1]);
  ASSERT_EQ(faceOrigins.Size(), 2);
  EXPECT_TRUE(lower->Contains(static_cast<QRVCell*>(faceOrigins[1])));
  EXPECT_TRUE(upper->Contains(static_cast<QRVCell*>(faceOrigins[2])));
  int sides = 0, borders = 0;
  for (QRVCell* edge : skin->GetAllCells(1)) {
    const QRVListPtrQRVGeometry origins = Origins(edge);
    const double z = edge->GetOwnPoint().GetZ();
    if (std::abs(z - 50) < 1e-6) {
      // A side edge, from the free end of each profile.
      ++sides;
      ASSERT_EQ(origins.Size(), 2) << edge->GetOwnPoint().GetX();
      EXPECT_EQ(origins[1]->GetTypeCode(), QRVTypeCode::Vertex);
      EXPECT_TRUE(lower->Contains(static_cast<QRVCell*>(origins[1])));
      EXPECT_TRUE(upper->Contains(static_cast<QRVCell*>(origins[2])));
    } else {
      ++borders;
      EXPECT_TRUE(AllIn(origins, z < 50 ? lower : upper)) << "a border comes from its own profile's arc";
    }
  }
  EXPECT_EQ(sides, 2);
  EXPECT_EQ(borders, 2);
}

TEST_F(Journal, TheHalvesOfAFaceSplitAtTheOpeningAreNumbered) {
  Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {0, 60, 0}, {0, 30, 40});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  std::vector<std::pair<QRVGeometry*, int>> numbered;
  Numbered(journal, numbered);
  ASSERT_EQ(numbered.size(), 2u);
  int numbers = 0;
  for (const auto& [face, number] : numbered) {
    ASSERT_EQ(face->GetTypeCode(), QRVTypeCode::Face);
    // Both halves lie on the top planar face, on either side of the opening at x = 0.
    const QRVMathPoint middle = static_cast<QRVFace*>(face)->GetOwnPoint();
    EXPECT_NEAR(middle.GetY(), 45, 1e-6);
    EXPECT_EQ(middle.GetX() < 0, number == 1)
        << "the first half runs from the opening along the starting edge";
    numbers += number;
  }
  EXPECT_EQ(numbers, 3);
  // Every face of the closed wall spans one edge of each profile, the two halves included.
  for (QRVCell* face : skin->GetAllCells(2)) {
    const QRVListPtrQRVGeometry origins = Origins(face);
    ASSERT_EQ(origins.Size(), 2);
    EXPECT_TRUE(BodyOf(first)->Contains(static_cast<QRVCell*>(origins[1])));
    EXPECT_TRUE(BodyOf(second)->Contains(static_cast<QRVCell*>(origins[2])));
  }
}

}  // namespace
