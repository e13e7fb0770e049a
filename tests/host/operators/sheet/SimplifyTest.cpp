#include <gtest/gtest.h>

#include <memory>

#include "QRVKBWJournalItem.h"
#include "SheetFixtures.h"
#include "sheet/QRVSimplifyOperator.h"
#include "sheet/QRVTrimByThick.h"

namespace {
// The plate disconnected along x = 50: both skins and two side faces in two pieces each, left modifiable.
QRVBody* SplitPlate(QRVGeoFactory& factory) {
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* wire = Polyline(factory, {{50, 0, 0}, {50, 60, 0}});
  LayOn(*wire, *sheet.bottomFaces[0], *sheet.solid);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, wire, sheet.solid, sheet.bottom, 0, 2));
  trim->SetDisconnectingEdge(EdgesOf(*wire).front(), nullptr, QRVKBWJournal::Modification, nullptr,
                             QRVKBWJournal::Modification, nullptr);
  trim->SetFreezeMode(QRVBodyFreezeOff);
  trim->Run();
  return trim->GetResult();
}

QRVListPtrQRVCell CellsOf(const std::vector<QRVFace*>& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

TEST(Simplify, MergesNamedFacesWithTheirNeighboursOnTheSameGeometryInPlace) {
  QRVGeoFactory factory;
  QRVBody* body = SplitPlate(factory);
  ASSERT_EQ(body->GetCellCount(2), 10);
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  QRVSimplifyOperator simplify(&factory, &topData);
  simplify.SetBody(body);
  simplify.SimplifyCells(CellsOf(FacesOf(*body)));
  simplify.Run();

  EXPECT_EQ(body->GetCellCount(2), 6);
  EXPECT_EQ(body->GetCellCount(1), 12);
  ExpectSoundSolid(*body, 12000);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Merge).size(), 4u);
}

// Only the named edges go: naming one thickness edge merges the side faces across it and nothing else.
TEST(Simplify, RemovesExactlyTheNamedEdgesWhoseFacesCanMerge) {
  QRVGeoFactory factory;
  QRVBody* body = SplitPlate(factory);
  QRVEdge* thickness = EdgeBetween(*body, {50, 0, 0}, {50, 0, 2});
  ASSERT_NE(thickness, nullptr);
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  QRVSimplifyOperator simplify(&factory, &topData);
  simplify.SetBody(body);
  simplify.SetReferenceCells({thickness});
  simplify.SimplifyByCells({});
  simplify.Run();

  EXPECT_EQ(body->GetCellCount(2), 9);
  ExpectSoundSolid(*body, 12000);
  ASSERT_EQ(OrdersOf(journal, QRVKBWJournal::Merge).size(), 1u);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Merge).front()->GetFirstObjs().Size(), 2);
}
}  // namespace

namespace {
// The two halves of a hole's wall lie on one cylinder, but merging them would close a full turn.
TEST(Simplify, NeverClosesAFullTurn) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVSimplifyOperator simplify(&factory, nullptr);
  simplify.SetBody(plate);
  simplify.SimplifyCells(CellsOf(FacesOf(*plate)));
  simplify.Run();
  EXPECT_EQ(plate->GetCellCount(2), 8);
  ExpectSoundSolid(*plate, 12000 - QRVPI * 25 * 2);
}
}  // namespace
