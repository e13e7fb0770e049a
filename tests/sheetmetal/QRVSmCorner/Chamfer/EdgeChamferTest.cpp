// An edge chamfer takes L1 L2 / 2 x length off an ordinary edge of the solid, the same in both views, as a
// strip of chamfer faces sewn or trimmed into the sheet.
#include "ChamferFixture.h"
#include "QRVDomain.h"

using namespace chamfer_test;

namespace {

// The top edge along y = 0: lengths 1 and 0.5 take 1 x 0.5 / 2 x 100 off; the first length lies on the
// reference face, the top face unless reversed.
TEST(EdgeChamfer, TakesTheStripOffAlongTheEdgeWithTheFirstLengthOnTheReferenceFace) {
  for (const bool reverse : {false, true}) {
    SheetPart part = Plate({100, 60, Thickness});
    part.Update();
    const QRVISpecObject_var feature =
        AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5, .reverse = reverse});
    int mode = 0;
    QRVISmChamfer_var(feature.Get())->GetEdgeMode(mode);
    EXPECT_EQ(mode, 1);
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    EXPECT_EQ(part.Folded()->GetDomains().Size(), 1);
    EXPECT_EQ(part.Flat()->GetDomains().Size(), 1);
    EXPECT_VOLUME(part.Folded(), 11975);
    EXPECT_VOLUME(part.Flat(), 11975);
    const double onTop = reverse ? 0.5 : 1;
    const double down = reverse ? 1 : 0.5;
    for (QRVBody* body : {part.Folded(), part.Flat()})
      EXPECT_TRUE(
          HasFaceThrough(body, {{0, onTop, 2}, {100, onTop, 2}, {0, 0, 2 - down}, {100, 0, 2 - down}}, false))
          << "reverse " << reverse;
  }
}

}  // namespace
