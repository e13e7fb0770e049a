// The part that the corner reliefs are cut in, before any relief.
#include "QRVICkeParm.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"
#include "ReliefFixture.h"

TEST_F(ReliefOnPartP, WithoutReliefHasTheVolumesOfItsWallZonesAndLegs) {
  p.k = 0.400515;
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), p.Flat());
  EXPECT_VOLUME(part.Folded(), p.Folded());
  EXPECT_NEAR(QRVBodyVolume(*part.Flat()), 20813.261, 5e-4);
  EXPECT_NEAR(QRVBodyVolume(*part.Folded()), 20913.274, 5e-4);
}
