#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVKBWJournalItem.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {
// The trim of a sheet by a shape laid on one of its skins, run with a journal.
struct Trim {
  QRVKBWJournalList journal;
  QRVTopData topData{nullptr, &journal};
  std::unique_ptr<QRVTrimByThick> op;
  QRVBody* result = nullptr;

  Trim(QRVBody* shape, const Sheet& sheet, bool fromTop = false) {
    const double t = sheet.shape.thickness;
    op.reset(QRVCreateTrimByThick(&topData, shape, sheet.solid, fromTop ? sheet.top : sheet.bottom, fromTop ? t : 0,
                                  fromTop ? 0 : t));
  }
  Trim& Keep(QRVBody* wires, short side, QRVShell* shell = nullptr) {
    for (QRVEdge* edge : EdgesOf(*wires)) op->SetSideForSplittingEdge(edge, shell, side);
    return *this;
  }
  QRVBody* Run() {
    op->Run();
    return result = op->GetResult();
  }
  std::size_t Count(QRVKBWJournal::Type type) const { return OrdersOf(journal, type).size(); }
};

constexpr double kHoleVolume = 12000 - QRVPI * 25 * 2;

TEST(TrimByThick, CutsAHoleWithTwoHalfCylindersAndKeepsTheSideFaces) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* hole = Circle(factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(hole, sheet);
  QRVBody* result = trim.Keep(hole, -1).Run();

  ExpectSoundSolid(*result, kHoleVolume);
  EXPECT_EQ(result->GetCellCount(2), 8);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Modification), 2u);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Creation), 2u);
  int shared = 0;
  for (QRVFace* face : FacesOf(*sheet.solid)) shared += result->Contains(face);
  EXPECT_EQ(shared, 4);
}

TEST(TrimByThick, KeepsTheDiscWithSideOne) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* hole = Circle(factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(hole, sheet);
  QRVBody* result = trim.Keep(hole, 1).Run();

  ExpectSoundSolid(*result, QRVPI * 25 * 2);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Deletion), 4u);
}
}  // namespace
