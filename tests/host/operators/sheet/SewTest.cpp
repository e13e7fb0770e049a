#include <gtest/gtest.h>

#include <memory>

#include "QRVKBWJournalItem.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVRelimitByVolume.h"
#include "sheet/QRVTopSewSkin.h"

namespace {
// A closed cylinder of radius 5 about (50, 30) from z = 0 to 9, in two halves, its N towards the axis.
QRVBody* Cylinder(QRVGeoFactory& factory) {
  return Sweep(factory, Circle(factory, {50, 30, 0}, {0, 0, -1}, 5, {1, 0, 0}), {50, 30, 0}, {50, 30, 9});
}

// The same faces with the opposite signs in their shells.
QRVBody* Inverted(QRVGeoFactory& factory, const QRVBody& skin) {
  QRVBody* inverted = factory.CreateBody();
  for (QRVDomain* domain : skin.GetDomains()) {
    QRVShell* shell = inverted->CreateShell();
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign;
      QRVCell* face = domain->GetCell(position, &sign);
      shell->AddCell(*face, static_cast<short>(-sign));
    }
    inverted->AddDomain(*shell);
  }
  return inverted;
}

TEST(RelimitAndSew, RelimitsACylinderToThePlateAndSewsItAsAHolesWall) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVKBWJournalList relimitJournal;
  std::unique_ptr<QRVRelimitByVolume> relimit(
      QRVCreateRelimitByVolume(&factory, nullptr, Cylinder(factory), sheet.solid));
  relimit->SetOption(1);
  relimit->Run();
  QRVBody* wall = relimit->GetResult(&relimitJournal);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*wall), 2 * QRVPI * 5 * 2, 1e-6);
  EXPECT_TRUE(OrdersOf(relimitJournal, QRVKBWJournal::Subdivision).empty());

  QRVKBWJournalList journal;
  std::unique_ptr<QRVTopSewSkin> sew(
      QRVCreateSewSkin(&factory, nullptr, sheet.solid, Inverted(factory, *wall)));
  sew->SetGlobalOrientation(1);
  sew->Run();
  QRVBody* result = sew->GetResult(&journal);

  ExpectSoundSolid(*result, 12000 - QRVPI * 25 * 2);
  EXPECT_EQ(result->GetCellCount(2), 8);
  // The two cut faces keep one piece each; the wall's faces are used as they are.
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 2u);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Keep).size(), 2u);
  for (QRVFace* face : FacesOf(*wall)) EXPECT_TRUE(result->Contains(face));
}

// With the other orientation the material is on the axis' side: the sewing keeps the disc.
TEST(RelimitAndSew, TheOtherOrientationKeepsTheDisc) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  std::unique_ptr<QRVRelimitByVolume> relimit(
      QRVCreateRelimitByVolume(&factory, nullptr, Cylinder(factory), sheet.solid));
  relimit->Run();
  std::unique_ptr<QRVTopSewSkin> sew(
      QRVCreateSewSkin(&factory, nullptr, sheet.solid, Inverted(factory, *relimit->GetResult())));
  sew->SetGlobalOrientation(-1);
  sew->Run();
  ExpectSoundSolid(*sew->GetResult(), QRVPI * 25 * 2);
}

// The dynamic form relimits the shell by the solid itself and sews what is inside.
TEST(RelimitAndSew, TheDynamicFormRelimitsAndSewsInOneRun) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* cylinder = Inverted(factory, *Cylinder(factory));
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVDynTrimSew> sew(QRVCreateDynTrimSew(&factory, &topData, sheet.solid));
  sew->SetSewData({}, sheet.solid, nullptr, cylinder, ShellOf(*cylinder), 1);
  sew->Run();
  ASSERT_NE(sew->GetResult(), nullptr);
  ExpectSoundSolid(*sew->GetResult(), 12000 - QRVPI * 25 * 2);
  EXPECT_FALSE(OrdersOf(journal, QRVKBWJournal::Modification).empty());
}
}  // namespace
