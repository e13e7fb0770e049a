// A corner relief stored at older sheet-metal levels: without border management in the flat pattern
// (level 5), with the cut-out's offset limits (below 89) and without the disassembly of the mapped shape
// in the folded view (below 89), with the bend results' axes (below 128). Each cuts the same relief.
#include "ReliefFixture.h"

namespace {

class ReliefAtLevel : public ReliefOnPartP, public testing::WithParamInterface<short> {};

TEST_P(ReliefAtLevel, DefaultReliefCutsTheSameFigures) {
  p.k = 0.400515;
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  StoreAtLevel(QRVISpecObject_var(relief.Get()), GetParam());
  QRVISpecObject_var profile;
  relief->GetReliefProfile(profile);
  StoreAtLevel(profile, GetParam());
  ASSERT_EQ(part.Update(), "");
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w), p.Folded() - p.RemovedFolded(c.w, c.z, c.w));
}

INSTANTIATE_TEST_SUITE_P(Levels, ReliefAtLevel, testing::Values(5, 6, 88, 89, 127, 128));

}  // namespace
