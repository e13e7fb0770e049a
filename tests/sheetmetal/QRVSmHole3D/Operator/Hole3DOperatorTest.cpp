// The cutting shape of a 3D hole on the plate 100 x 50 x 2: the half section revolved between its limits,
// kept inside the sheet and reversed, cuts by the trim by 3D exactly the hole's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QRVSmExtractTools.h"
#include "QRVSmHole3DOperator.h"
#include "QRVSmTrimBy3D.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {

constexpr double Thickness = 2;
const QRVMathPoint Centre(30, 25, 0);

class Hole3DOperator : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = MakeSheet(*factory, {.first = 100, .width = 50, .thickness = Thickness});

  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
  }

  // The half section in the plane y = 25, from the entry at the support face down the bore: each point
  // is (radius, depth) from the centre.
  QRVBody* HalfSection(const std::vector<std::pair<double, double>>& points) const {
    std::vector<QRVMathPoint> placed;
    for (const auto& [radius, depth] : points)
      placed.emplace_back(Centre.GetX() + radius, Centre.GetY(), Centre.GetZ() + depth);
    return Polyline(*factory, placed);
  }

  std::unique_ptr<QRVSmHole3DOperator> Make(QRVBody* profile, QRVTopLimitType bottom) {
    QRVBody_var support(sheet.solid), section(profile);
    std::unique_ptr<QRVSmHole3DOperator> op(
        QRVSmCreateHole3DOperator(factory.Get(), topData, support, section));
    op->SetDepthOnlyMode(false);
    op->SetThreadInformation(0, false, 0, 0, false, false, 0, 0);
    op->SetAxis(Centre, QRVMathDirection(0, 0, 1));
    QRVGeometry_var none;
    QRVBody_var noBody;
    op->SetEndLimit(QrvLimOffsetFromProfile, QrvPropagSingle, none, noBody);
    QRVListPtrQRVCell cells;
    op->SetStartLimit(bottom, QrvPropagSingle, cells, 0, false, none);
    op->SetMaxProjectionDistance(Thickness);
    return op;
  }

  // The volume the cutting shape takes from the sheet, through the trim by 3D.
  double Removed(QRVBody* shape) {
    const std::unique_ptr<QRVSmTrimBy3D> trim(QRVSmCreateTrimBy3D(&topData, factory, sheet.solid, shape, 1));
    EXPECT_NE(trim, nullptr);
    if (!trim) return -1;
    for (QRVDomain* domain : shape->GetDomains())
      if (auto* shell = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(shell, 1);
    trim->Run();
    QRVBody* result = trim->GetResult();
    EXPECT_NE(result, nullptr);
    if (!result) return -1;
    const double volume = sheet.Volume() - QRVBodyVolume(*result);
    ExpectSoundSolid(*result, sheet.Volume() - volume);
    return volume;
  }
};

struct ProfileCase {
  const char* name;
  std::vector<std::pair<double, double>> section;
  QRVTopLimitType bottom;
  double removed;
  double depth;
};

TEST_F(Hole3DOperator, CutsExactlyTheHolesVolume) {
  const std::vector<ProfileCase> cases = {
      {"simple up to last", {{4, 0}, {4, 10}}, QrvLimLastAlongAxis, 16 * QRVPI * 2, 2},
      {"counterbore 12 x 0.5", {{6, 0}, {6, 0.5}, {4, 0.5}, {4, 10}}, QrvLimLastAlongAxis, 42 * QRVPI, 2},
      {"countersink 90 to 10", {{5, 0}, {4, 1}, {4, 10}}, QrvLimLastAlongAxis, 109 * QRVPI / 3, 2},
      {"blind flat bottom of 1", {{4, 0}, {4, 1}}, QrvLimOffsetFromProfile, 16 * QRVPI, 1},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection(c.section), c.bottom);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_GE(op->GetStatus(), 0);
    QRVBody* shape = op->GetResult();
    ASSERT_NE(shape, nullptr);
    double depth = -1;
    op->GetDepth(depth);
    EXPECT_NEAR(depth, c.depth, 1e-6);
    EXPECT_NEAR(Removed(shape), c.removed, 1e-3);
  }
}

}  // namespace
