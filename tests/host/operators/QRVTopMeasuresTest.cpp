/*
 * Checks the measuring operators: mass properties, lengths along curves and wires, points at a
 * given length, and extremes along a direction. Expected values come from simple shapes, chiefly a
 * plate of 100 x 60 x 2, a sheet of 100 x 60 and circles of radius 10. Signs matter throughout, as
 * some measures are positive whatever the orientation while others tell forwards from backwards.
 */
#include <cmath>
#include <memory>

#include "OperatorFixtures.h"
#include "QRVError.h"
#include "QRVTopMeasures.h"

using Measures = OperatorTest;

TEST_F(Measures, LengthsAreasAndVolumesArePositive) {
  QRVBody* plate = Plate();
  struct Case {
    QRVGeometry* object;
    double length, area, volume;
  };
  QRVLine* line = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(3, 4, 0));
  QRVBody* sheet = Sheet();
  // Turning the sheet over reverses its normal, which must not make its area negative.
  static_cast<QRVShell*>(sheet->GetDomain(1))->Invert();
  // The plate has four edges in each of its three directions, 648 in all, and three pairs of
  // sides, 12640 in all. The sheet and its face must read alike, and the line is 3-4-5.
  for (const Case& c :
       {Case{plate, 4 * (100 + 60 + 2), 2 * (6000 + 200 + 120), 12000}, Case{sheet, 320, 6000, 0},
        Case{sheet->GetAllCells(2)[1], 320, 6000, 0}, Case{line, 5, 0, 0}}) {
    std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, c.object));
    ASSERT_EQ(mass->Run(), 0);
    EXPECT_NEAR(mass->GetLength(), c.length, 1e-6);
    EXPECT_NEAR(mass->GetArea(), c.area, 1e-6);
    EXPECT_NEAR(mass->GetVolume(), c.volume, 1e-6);
  }
  std::unique_ptr<QRVDynMassProperties3D> none(QRVDynCreateMassProperties3D(factory.Get(), &quiet, nullptr));
  EXPECT_THROW(none->Run(), QRVException);
}

// A run told what to measure measures that alone, and to the value it has among all three; the others
// read 0.
TEST_F(Measures, ARunMeasuresWhatItIsToldAlone) {
  QRVBody* plate = Plate();
  const struct {
    // The measures are bit flags, so they can be joined with a bitwise or.
    unsigned measures;
    double length, area, volume;
  } cases[] = {
      {QRVDynMassProperties3D::Length, 4 * (100 + 60 + 2), 0, 0},
      {QRVDynMassProperties3D::Area, 0, 2 * (6000 + 200 + 120), 0},
      {QRVDynMassProperties3D::Volume, 0, 0, 12000},
      {QRVDynMassProperties3D::Area | QRVDynMassProperties3D::Volume, 0, 2 * (6000 + 200 + 120), 12000}};
  std::unique_ptr<QRVDynMassProperties3D> all(QRVDynCreateMassProperties3D(factory.Get(), &quiet, plate));
  ASSERT_EQ(all->Run(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measures);
    std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(factory.Get(), &quiet, plate));
    mass->SetMeasures(c.measures);
    ASSERT_EQ(mass->Run(), 0);
    // The comparison is exact on purpose: leaving out the other measures must not change even the
    // last digit. The sum below then ties the numbers to the true sizes.
    EXPECT_EQ(mass->GetLength(), c.length ? all->GetLength() : 0);
    EXPECT_EQ(mass->GetArea(), c.area ? all->GetArea() : 0);
    EXPECT_EQ(mass->GetVolume(), c.volume ? all->GetVolume() : 0);
    EXPECT_NEAR(mass->GetLength() + mass->GetArea() + mass->GetVolume(), c.length + c.area + c.volume, 1e-6);
  }
}

TEST_F(Measures, LengthsAlongACurveAndTheParameterAtALength) {
  QRVCircle* circle = factory->CreateCircle(QRVMathPlane(), 10);
  std::unique_ptr<QRVDynMassProperties1D> along(QRVDynCreateMassProperties1D(factory.Get(), &quiet, circle));
  EXPECT_NEAR(along->GetLength(0, QRVPI / 2), 5 * QRVPI, 1e-9);
  // Swapping the two parameters turns the sign of the length.
  EXPECT_NEAR(along->GetLength(QRVPI / 2, 0), -5 * QRVPI, 1e-9);
  // Going back 5 pi on radius 10 is a turn of -pi/2, from pi to pi/2.
  EXPECT_NEAR(along->GetParam(QRVPI, -5 * QRVPI), QRVPI / 2, 1e-9);
}

TEST_F(Measures, TheLengthBetweenTwoPointsOfAWireIsSignedAndForwardsOnAClosedOne) {
  QRVBody* open = Polyline({{0, 20, 0}, {100, 20, 0}});
  const auto length = [&](QRVBody* wire, const QRVMathPoint& a, const QRVMathPoint& b) {
    std::unique_ptr<QRVLengthFromBodyOnWire> op(
        QRVCreateLengthFromBodyOnWire(factory.Get(), &quiet, Point(a), Point(b), wire));
    EXPECT_EQ(op->Run(), 0);
    return op->GetDistance();
  };
  EXPECT_NEAR(length(open, {30, 20, 0}, {80, 20, 0}), 50, 1e-9);
  EXPECT_NEAR(length(open, {80, 20, 0}, {30, 20, 0}), -50, 1e-9);
  QRVBody* border = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}});
  // From (10, 0) it is 90 to the corner and 10 up the side. The way back does not return as -100
  // but goes on round the border for 220, so the two add up to its full length of 320.
  const double there = length(border, {10, 0, 0}, {100, 10, 0});
  const double back = length(border, {100, 10, 0}, {10, 0, 0});
  EXPECT_NEAR(there, 100, 1e-9);
  EXPECT_NEAR(there + back, 320, 1e-9);
  // The first point lies 1 above the border, so no length can be measured from it.
  std::unique_ptr<QRVLengthFromBodyOnWire> off(
      QRVCreateLengthFromBodyOnWire(factory.Get(), &quiet, Point({0, 0, 1}), Point({10, 0, 0}), border));
  EXPECT_THROW(off->Run(), QRVException);
}

TEST_F(Measures, ThePointAtALengthWrapsRoundAClosedWireAndGoesOnPastAnOpenEnd) {
  QRVBody* open = Polyline({{0, 20, 0}, {100, 20, 0}});
  QRVBody* border = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}});
  QRVCurve* circle[] = {factory->CreateCircle(QRVMathPlane(), 10)};
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle));
  struct Case {
    QRVBody* wire;
    QRVMathPoint from;
    double length;
    int mode;
    QRVMathPoint expected;
  };
  // On the open wire, 90 from x = 30 runs 20 past the end, straight on. Mode 1 reads the length as
  // a share of the whole: 0.25 of 100. On the border, 330 is one round of 320 and 10 more, while
  // -20 passes back over the origin and up to (0, 10). On the ring, 15 pi is three quarters of the
  // round of 20 pi.
  for (const Case& c :
       {Case{open, {30, 20, 0}, 20, 0, {50, 20, 0}}, Case{open, {30, 20, 0}, 90, 0, {120, 20, 0}},
        Case{open, {30, 20, 0}, -40, 0, {-10, 20, 0}}, Case{open, {0, 20, 0}, 0.25, 1, {25, 20, 0}},
        Case{border, {10, 0, 0}, 330, 0, {20, 0, 0}}, Case{border, {10, 0, 0}, -20, 0, {0, 10, 0}},
        Case{ring, {10, 0, 0}, 15 * QRVPI, 0, {0, -10, 0}}}) {
    // The vertex is there without Run.
    std::unique_ptr<QRVBodyFromLengthOnWire> op(
        QRVCreateBodyFromLengthOnWire(factory.Get(), &quiet, c.wire, Point(c.from), c.length, c.mode));
    EXPECT_NEAR(op->GetVertex()->GetMathPoint().DistanceTo(c.expected), 0, 1e-9) << c.length;
  }
}

TEST_F(Measures, ExtremeCoordinatesAlongADirectionFromAnOrigin) {
  QRVBody* plate = Plate();
  const auto extreme = [&](int which, const QRVMathVector& direction, const QRVMathPoint& origin) {
    std::unique_ptr<QRVDirBodyExtremum> op(
        QRVCreateDirBodyExtremumCoord(factory.Get(), &quiet, plate, which, direction, origin));
    EXPECT_EQ(op->Run(), 0);
    // The answer is a number, so there is no body to fetch.
    EXPECT_EQ(op->GetResult(), nullptr);
    return op->GetValue();
  };
  EXPECT_NEAR(extreme(1, {0, 0, 1}, {0, 0, 0}), 2, 1e-9);
  // Selector 0 takes the lowest value and 1 the highest, counted from the origin given: the
  // plate's bottom at z = 0 reads -5 from z = 5.
  EXPECT_NEAR(extreme(0, {0, 0, 1}, {0, 0, 5}), -5, 1e-9);
  // The direction is brought to unit length: the far corner (100, 60) gives 160 / sqrt 2, not 160.
  EXPECT_NEAR(extreme(1, {1, 1, 0}, {0, 0, 0}), 160 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(extreme(0, {-1, 0, 0}, {50, 0, 0}), -50, 1e-9);
}
