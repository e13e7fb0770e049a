/*
 * Sweeps flat profiles along a direction and checks the resulting bodies by cell counts, volume or
 * area, and the side to which face normals point. The tests build a profile, sweep it through the
 * fixture's Prism helper or an explicitly created operator, then measure the result. Passing the
 * fixture's data to the operator lets a test read from the journal which profile cell each new
 * cell came from. Operators made by hand take their limits before Run, and GetResult is read after
 * it.
 */
#include <cmath>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopFill.h"
#include "QRVVolume.h"

using Prisms = OperatorTest;

namespace {
// Finds a face by its own point, within 1e-6, and gives null when none matches, so a caller has to
// test the result before dereferencing it.
QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point) {
  for (QRVCell* face : body.GetAllCells(2))
    if (face->GetOwnPoint().DistanceTo(point) < 1e-6) return static_cast<QRVFace*>(face);
  return nullptr;
}
}  // namespace

TEST_F(Prisms, ThePlateIsValidWithInwardNormalsAndItsVolume) {
  QRVBody* sheet = Sheet();
  QRVBody* plate = Prism(sheet, {0, 0, 1}, 0, 2, &data);
  EXPECT_EQ(plate->GetCellCount(3), 1);
  // Two caps and four walls make 6 faces; four edges on each cap and four upright ones make 12.
  EXPECT_EQ(plate->GetCellCount(2), 6);
  EXPECT_EQ(plate->GetCellCount(1), 12);
  EXPECT_EQ(plate->GetCellCount(0), 8);
  EXPECT_TRUE(QRVIsValidBody(*plate));
  EXPECT_NEAR(QRVBodyVolume(*plate), 12000, 1e-6);
  ExpectInwardNormals(*plate);
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  ASSERT_TRUE(bottom);
  // Inward at the bottom cap means up into the plate, hence +1 along z.
  EXPECT_NEAR(OrientedNormal(*bottom, *plate).GetZ(), 1, 1e-12);
}

TEST_F(Prisms, WallsComeFromOneProfileEdgeAndCapsFromTheFaceWithTheirInfos) {
  QRVBody* sheet = Sheet();
  QRVCell* profile = sheet->GetAllCells(2)[1];
  QRVBody* plate = Prism(sheet, {0, 0, 1}, 0, 2, &data);
  for (QRVCell* cell : plate->GetAllCells(2)) {
    const auto orders = OrdersOf(cell);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
    ASSERT_EQ(orders[0]->GetFirstObjs().Size(), 1);
    // Cell lists count from 1 while orders counts from 0; both sizes are asserted first so that
    // neither index can miss.
    QRVGeometry* parent = orders[0]->GetFirstObjs()[1];
    const double z = cell->GetOwnPoint().GetZ();
    if (parent == profile) {
      ASSERT_TRUE(orders[0]->GetAssociatedInfo());
      // The caps share one parent face, so the info number tells them apart: 1 at z = 0, 2 at z =
      // 2.
      EXPECT_EQ(orders[0]->GetAssociatedInfo()->GetNumber(), z < 1 ? 1 : 2);
    } else {
      EXPECT_TRUE(sheet->Contains(static_cast<QRVCell*>(parent)));
      EXPECT_EQ(static_cast<QRVCell*>(parent)->GetDimension(), 1);
      EXPECT_FALSE(orders[0]->GetAssociatedInfo());
      // A wall's middle lies at z = 1, half the height, so moving it down by 1 must land on the
      // middle of its profile edge.
      EXPECT_NEAR(static_cast<QRVCell*>(parent)->GetOwnPoint().DistanceTo(cell->GetOwnPoint() -
                                                                          QRVMathVector(0, 0, 1)),
                  0, 1e-9);
    }
  }
  for (QRVCell* edge : plate->GetAllCells(1)) EXPECT_EQ(OrdersOf(edge).size(), 1u);
  EXPECT_EQ(Unreported(plate, {sheet}), 0);
}

TEST_F(Prisms, AnySenseAndOrderGivesTheSameSolid) {
  struct Case {
    QRVMathVector direction;
    double start, end;
    bool invert;
  };
  // All three cases fill z = 0 to 2: ends swapped, direction and offset both negated, and a
  // direction of length 3. The last shows that lengths don't scale with the vector, which would
  // give 36000 instead of 12000.
  for (const Case& c :
       {Case{{0, 0, 1}, 2, 0, false}, Case{{0, 0, -1}, -2, 0, false}, Case{{0, 0, 3}, 0, 2, true}}) {
    // Each case needs a fresh sheet because Invert changes the shell in place.
    QRVBody* sheet = Sheet();
    if (c.invert) static_cast<QRVShell*>(sheet->GetDomain(1))->Invert();
    QRVBody* plate = Prism(sheet, c.direction, c.start, c.end);
    EXPECT_NEAR(QRVBodyVolume(*plate), 12000, 1e-6);
    EXPECT_TRUE(QRVIsValidBody(*plate));
    ExpectInwardNormals(*plate);
  }
}

TEST_F(Prisms, TheLineExtrudedAlongZHasTheNormalMinusY) {
  QRVBody* line = Polyline({{0, 20, 0}, {100, 20, 0}});
  QRVBody* wall = Prism(line, {0, 0, 1}, 0, 10);
  ASSERT_EQ(wall->GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(wall->GetAllCells(2)[1]);
  // The line runs along +x and the sweep along +z, and x cross z is -y.
  EXPECT_NEAR(OrientedNormal(*face, *wall).GetY(), -1, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*wall), 1000, 1e-9);
  EXPECT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
}

TEST_F(Prisms, ACircleGivesTwoHalfCylindersLimitedToTheirSpan) {
  QRVCurve* circle[] = {
      factory->CreateCircle(QRVMathPlane(QRVMathPoint(50, 30, 0), QRVMathVector(0, 0, 1)), 5)};
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle));
  QRVBody* tube = Prism(ring, {0, 0, 1}, -1, 1);
  ASSERT_EQ(tube->GetCellCount(2), 2);
  for (QRVCell* cell : tube->GetAllCells(2)) {
    QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface();
    ASSERT_TRUE(surface->IsATypeOf(QRVTypeCode::Cylinder));
    const QRVSurLimits limits = surface->GetLimits();
    // Each half covers an angle of pi, so the surface limits must follow the face and not the full
    // turn.
    EXPECT_NEAR(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(), QRVPI, 1e-12);
    // Counter-clockwise about +z, T x D points away from the axis.
    const QRVMathPoint p = cell->GetOwnPoint();
    // Taking the axis point at p's own height leaves a purely radial vector, so a positive product
    // means outward.
    EXPECT_GT(OrientedNormal(*static_cast<QRVFace*>(cell), *tube) * (p - QRVMathPoint(50, 30, p.GetZ())), 0);
  }
  EXPECT_NEAR(QRVBodyArea(*tube), 2 * QRVPI * 5 * 2, 1e-6);
}

TEST_F(Prisms, TheLimitSetterOverridesEitherLength) {
  std::unique_ptr<QRVTopPrism> prism(QRVCreateTopPrism(factory.Get(), &quiet, Sheet(), {0, 0, 1}, 0, 2));
  // The start offset counts against the direction: 1 puts the start at z = -1, while the end
  // offset of 5 lies at z = 5.
  prism->SetLimit(QRVTopExtrude::StartLimit, QRVTopExtrude::AtOffset, 1, 1);
  prism->SetLimit(QRVTopExtrude::EndLimit, QRVTopExtrude::AtOffset, 0, 5);
  ASSERT_EQ(prism->Run(), 0);
  QRVMathPoint low, high;
  prism->GetResult()->GetBoundingBox().GetExtremities(low, high);
  EXPECT_NEAR(low.GetZ(), -1, 1e-12);
  EXPECT_NEAR(high.GetZ(), 5, 1e-12);

  // Up to the next face of a body above: the block from z = 10 to 12.
  QRVBody* block = Prism(Sheet(), {0, 0, 1}, 10, 12);
  std::unique_ptr<QRVTopPrism> upTo(QRVCreateTopPrism(factory.Get(), &quiet, Sheet(), {0, 0, 1}, 0, 2));
  // The limit replaces the drawn end of 2: the sweep stops at z = 10, and 6000 * 10 gives 60000.
  upTo->SetLimit(QRVTopExtrude::EndLimit, QRVTopExtrude::UpToNext, 0, 0, nullptr, block);
  ASSERT_EQ(upTo->Run(), 0);
  EXPECT_NEAR(QRVBodyVolume(*upTo->GetResult()), 60000, 1e-6);
  std::unique_ptr<QRVTopPrism> last(QRVCreateTopPrism(factory.Get(), &quiet, Sheet(), {0, 0, 1}, 0, 2));
  // The last face is at z = 12 and the offset of 1 carries the end beyond it to 13.
  last->SetLimit(QRVTopExtrude::EndLimit, QRVTopExtrude::UpToLast, 0, 1, nullptr, block);
  ASSERT_EQ(last->Run(), 0);
  EXPECT_NEAR(QRVBodyVolume(*last->GetResult()), 6000 * 13, 1e-6);
}

TEST_F(Prisms, DegenerateInputIsAnErrorAndWritesNothing) {
  QRVBody* sheet = Sheet();
  const auto fails = [&](QRVBody* profile, const QRVMathVector& direction, double start, double end) {
    std::unique_ptr<QRVTopPrism> prism(
        QRVCreateTopPrism(factory.Get(), &data, profile, direction, start, end));
    // Only Run is expected to throw; creating the operator from the same bad input must succeed.
    EXPECT_THROW(prism->Run(), QRVException);
  };
  // In order: no height, no direction, no profile, an empty profile, and a direction lying in the
  // sheet's own plane, which sweeps no volume.
  fails(sheet, {0, 0, 1}, 1, 1);
  fails(sheet, {0, 0, 0}, 0, 2);
  fails(nullptr, {0, 0, 1}, 0, 2);
  fails(factory->CreateBody(), {0, 0, 1}, 0, 2);
  fails(sheet, {1, 0, 0}, 0, 2);
  EXPECT_EQ(journal.GetEntryCount(), 0);
  // One face, four edges and four vertices: the profile is left as it was.
  EXPECT_EQ(sheet->GetAllCells(-1).Size(), 9);
}

TEST_F(Prisms, AHoledSheetGivesAPlateWithABore) {
  QRVBody* border = Polyline({At(0, 0), At(100, 0), At(100, 60), At(0, 60), At(0, 0)});
  QRVCurve* circle[] = {factory->CreateCircle(QRVMathPlane(At(50, 30), QRVMathVector(0, 0, 1)), 5)};
  QRVBody* hole = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle));
  QRVBody* sheet = Run(QRVCreateShellFromClosedWire(factory.Get(), &quiet, {border, hole},
                                                    factory->CreatePlane(QRVMathPlane())));
  QRVBody* plate = Prism(sheet, {0, 0, 1}, 0, 2);
  // The circle adds two edges and two vertices to the border's four, so there are 2 caps + 6
  // walls, 3 * 6 edges and 2 * 6 vertices.
  EXPECT_EQ(plate->GetCellCount(2), 8);
  EXPECT_EQ(plate->GetCellCount(1), 18);
  EXPECT_EQ(plate->GetCellCount(0), 12);
  EXPECT_NEAR(QRVBodyVolume(*plate), 12000 - 2 * 25 * QRVPI, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*plate));
  // The bore's normal points away from its axis, into the material.
  for (QRVCell* cell : plate->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    // Only the two bore halves are cylinders; the caps and outer walls are skipped.
    if (!face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) continue;
    const QRVMathPoint p = face->GetOwnPoint();
    EXPECT_GT(OrientedNormal(*face, *plate) * (p - At(50, 30, p.GetZ())), 0);
  }
}
