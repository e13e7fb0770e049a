// The closed corner wire where two bends on neighbouring edges of a plate meet: the outer skins (radius 6)
// of bends t = 2, R = 4 on the edges y = 0 and x = 100, each prolonged 20 past the corner (100, 0, 0).
// Their inner skins meet in the mitre x - 100 = -y, so the wire on a bend's outer skin lies at angle psi
// 4 sin psi past the corner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CornerBendSkins.h"
#include "QRVSmCreateWire.h"
#include "QRVSmExtractTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMeasures.h"

namespace {

double AreaOf(QRVGeoFactory& factory, QRVGeometry* object) {
  QRVTopData quiet;
  std::unique_ptr<QRVDynMassProperties3D> measure(QRVDynCreateMassProperties3D(&factory, &quiet, object));
  measure->Run();
  return measure->GetArea();
}

class CornerWireClosed : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
};

// The skins are what the wire is made from: the faces at their places and areas, the corner shared by the
// plate's two edges, the sheet's skins one thickness apart, typed and linked, whichever way the bends turn.
TEST_F(CornerWireClosed, TheCornerSkinsHoldTwoCrossingBendsOnAPlate) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "turned up" : "turned down");
    CornerBendOptions options;
    options.up = up;
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, options);
    ASSERT_NE(skins.sheet.solid, nullptr);
    for (const CornerCells* cells : {&skins.drawn, &skins.outer}) {
      ASSERT_NE(cells->corner, nullptr);
      EXPECT_LT(cells->corner->GetMathPoint().DistanceTo({100, 0, 0}), 1e-9);
      EXPECT_NEAR(AreaOf(*factory, cells->plate), 6000, 1e-6);
      EXPECT_NEAR(AreaOf(*factory, cells->bend1), 6 * QRVPI / 2 * 120, 1e-6);
      EXPECT_NEAR(AreaOf(*factory, cells->bend2), 6 * QRVPI / 2 * 80, 1e-6);
    }
    ASSERT_NE(skins.inner.corner, nullptr);
    EXPECT_LT(skins.inner.corner->GetMathPoint().DistanceTo({100, 0, up ? 2. : -2.}), 1e-9);
    EXPECT_NEAR(AreaOf(*factory, skins.inner.bend2), 4 * QRVPI / 2 * 80, 1e-6);
    QRVFace* linked = nullptr;
    EXPECT_EQ(QRVSmExtractTools::GetLinkedFace(skins.outer.bend2, linked), S_OK);
    EXPECT_EQ(linked, skins.inner.bend2);
    QRVSmFaceType type = QRVSmNoFaceType;
    EXPECT_EQ(QRVSmExtractTools::GetFaceType(skins.outer.plate, type), S_OK);
    EXPECT_EQ(type, up ? QRVSmBottomFace : QRVSmTopFace);
    EXPECT_NEAR(skins.bendAllowance, 7.539822, 1e-6);
  }
}

}  // namespace
