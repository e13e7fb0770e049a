#include <gtest/gtest.h>

#include <cmath>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelSamples.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "TopologyFixtures.h"

namespace {
constexpr double kHoleRadius = 5;
const QRVMathPoint kHoleCentre(50, 30, 0);
const double kHoleVolume = 12000 - QRVPI * kHoleRadius * kHoleRadius * 2;

QRVBody* Drill(QRVGeoFactory& factory, const QRVBody& plate) {
  const QRVMathAxis axis(kHoleCentre - QRVMathVector(0, 0, 1), QRVMathI, QRVMathJ, QRVMathK);
  return QRVKernelDrill(factory, plate, axis, kHoleRadius, 4);
}
}  // namespace

class PlateTwin : public testing::TestWithParam<std::pair<short, short>> {};

TEST_P(PlateTwin, IsValidWithPositiveVolumeWhateverTheSigns) {
  const auto [s, o] = GetParam();
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory, s, o);
  EXPECT_TRUE(QRVIsValidBody(*plate));
  EXPECT_NEAR(QRVBodyVolume(*plate), 12000, 1e-6);
  // N is +z on the face z = 0 and -z on the face z = 2.
  for (const auto& [point, normal] : {std::pair{QRVMathPoint(50, 30, 0), QRVMathK},
                                      std::pair{QRVMathPoint(50, 30, 2), -QRVMathK}}) {
    QRVFace* face = FaceAt(*plate, point);
    short inShell = 2;
    plate->GetDomain(1)->GetCell(1);
    for (const QRVCellAbove& above : face->GetCellsAbove(plate)) inShell = above.sign;
    ExpectNear(inShell * face->GetOwnNormal(face->GetOwnParam()), normal);
  }
}

INSTANTIATE_TEST_SUITE_P(FourChoices, PlateTwin,
                         testing::Values(std::pair<short, short>{1, 1}, std::pair<short, short>{1, -1},
                                         std::pair<short, short>{-1, 1}, std::pair<short, short>{-1, -1}));

TEST(KernelImport, ThroughHoleKeepsTheUntouchedCellsAndHalvesTheWall) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  const QRVList<QRVCell*> oldEdges = plate->GetAllCells(1);
  const QRVList<QRVCell*> oldVertices = plate->GetAllCells(0);
  QRVBody* drilled = Drill(factory, *plate);
  ASSERT_TRUE(drilled);

  EXPECT_EQ(drilled->GetCellCount(2), 8);
  EXPECT_EQ(drilled->GetCellCount(1), 18);
  EXPECT_EQ(drilled->GetCellCount(0), 12);
  EXPECT_TRUE(QRVIsValidBody(*drilled));
  EXPECT_NEAR(QRVBodyVolume(*drilled), kHoleVolume, 1e-6);
  EXPECT_NEAR(kHoleVolume, 11842.920, 5e-4);

  for (QRVCell* edge : oldEdges) EXPECT_TRUE(drilled->Contains(edge));
  for (QRVCell* vertex : oldVertices) EXPECT_TRUE(drilled->Contains(vertex));
  int sharedFaces = 0, wallFaces = 0;
  for (QRVCell* cell : drilled->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    sharedFaces += plate->Contains(face);
    if (!face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) continue;
    ++wallFaces;
    // N points into the material: away from the hole's axis.
    const QRVSurParam uv = face->GetOwnParam();
    const QRVMathPoint p = face->GetSurface()->EvalPoint(uv);
    short o = 2;
    drilled->GetDomain(1)->GetCell(1);
    for (const QRVCellAbove& above : face->GetCellsAbove(drilled)) o = above.sign;
    const QRVMathVector radial(p.GetX() - kHoleCentre.GetX(), p.GetY() - kHoleCentre.GetY(), 0);
    EXPECT_GT((o * face->GetOwnNormal(uv)) * radial, 0.99 * kHoleRadius);
  }
  EXPECT_EQ(sharedFaces, 4);
  EXPECT_EQ(wallFaces, 2);
}
