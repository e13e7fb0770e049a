#include <gtest/gtest.h>

#include <memory>

#include "QRVKBWJournalItem.h"
#include "SheetFixtures.h"
#include "sheet/QRVThickenOp.h"

namespace {
TEST(Thicken, MakesSoundSheetsOfEveryBend) {
  for (const double t : {0.5, 2.0, 6.0})
    for (const double angle : {0.0, 30.0, 90.0, 135.0, 180.0})
      for (const bool oblique : {false, true}) {
        SCOPED_TRACE(testing::Message() << "t " << t << " angle " << angle << " oblique " << oblique);
        QRVGeoFactory factory;
        const Sheet sheet = MakeSheet(factory, {100, 60, t, angle * QRVDegreeToRadian, 3, 20},
                                      oblique ? Placement::Oblique() : Placement{});
        ExpectSoundSolid(*sheet.solid, sheet.Volume());
      }
}
}  // namespace
