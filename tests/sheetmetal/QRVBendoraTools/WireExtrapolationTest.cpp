/*
 * Extends wires lying on a sheet skin, makes parallels to them, and checks the results by length,
 * bounding box and position on the surface. One fixture holds the configuration, journal and top
 * data that the operators take, a 200 by 50 skin, and helpers that lay a polyline on a support and
 * run one extension. A second fixture derives from it and adds a half cylinder, where a distance
 * along the surface differs from one through space. Calls answer with an HRESULT, S_OK on success
 * and a negative value on refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVWuq_ExtrapolWire.h"
#include "QRVWuq_TopoParallel.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

class WireExtrapolation : public SheetTest {
 protected:
  // The journal is built on the configuration, and the top data on both through raw pointers, so
  // these members must stay declared in this order.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody_var skin = Skin(200, 50);

  QRVBody_var Laid(const std::vector<QRVMathPoint>& points, QRVBody* support) {
    return Run(QRVCreateTopPoseSur(factory.Get(), &quiet, ::Polyline(*factory, points), support));
  }
  // When a mode is given, the wire itself serves as the reference curve, so modes can be tried
  // without a second curve. The default -1 skips SetRefCurve; another negative mode, such as -5,
  // does reach it.
  HRESULT Extend(const QRVBody_var& wire, double start, double end, QRVBody_var& result, int mode = -1) {
    QRVWuq_ExtrapolWire extend(factory.Get(), topData);
    extend.SetInput(wire);
    extend.SetSupport(skin);
    extend.SetExtrapolStartLimit(start);
    extend.SetExtrapolEndLimit(end);
    if (mode != -1) extend.SetRefCurve(wire, mode);
    return extend.Compute(result, 1);
  }
};

TEST_F(WireExtrapolation, ALineOfHundredExtendedByFiveAndSevenIsHundredAndTwelve) {
  QRVBody_var line = Laid({{10, 25, 0}, {110, 25, 0}}, skin);
  QRVBody_var result;
  ASSERT_EQ(Extend(line, 5, 7, result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Length(result), 112, 1e-9);
  // The length alone would not tell the two ends apart: swapped extensions also give 112, but
  // would span x = 3 to 115 instead of 5 to 117.
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 5, 1e-9) << "by 5 at the start";
  EXPECT_NEAR(box.GetHigh().GetX(), 117, 1e-9) << "by 7 at the end";
  EXPECT_EQ(result->IsLyingOn(skin), 2) << "laid down on the support";
  EXPECT_GT(journal.GetEntryCount(), 0);
}

TEST_F(WireExtrapolation, LengthsWithinTheResolutionOnlyLayTheWireDown) {
  QRVBody_var line = Laid({{10, 25, 0}, {110, 25, 0}}, skin);
  QRVBody_var result;
  // An extension of 0.0005 counts as none: a wire of 100.0005 would miss the tolerance of 1e-9
  // below.
  ASSERT_EQ(Extend(line, 0, 0.0005, result), S_OK);
  EXPECT_NEAR(Length(result), 100, 1e-9);
  EXPECT_EQ(result->IsLyingOn(skin), 2);

  // Repeating the first point as the last closes the polyline. A closed wire has no end to extend,
  // so the lengths 5 and 7 have no effect.
  QRVBody_var closed = ::Polyline(*factory, {{10, 10, 0}, {90, 10, 0}, {50, 40, 0}, {10, 10, 0}});
  ASSERT_EQ(Extend(closed, 5, 7, result), S_OK);
  EXPECT_EQ(result, closed) << "a closed wire comes back as it is";
}

TEST_F(WireExtrapolation, OnlyTwoReferenceModesExist) {
  QRVBody_var line = Laid({{10, 25, 0}, {110, 25, 0}}, skin);
  QRVBody_var result;
  // The refusal shows in the result of Compute, the one status that Extend returns.
  for (const int mode : {0, 3}) EXPECT_LT(Extend(line, 5, 7, result, mode), 0) << mode;
  ASSERT_EQ(Extend(line, 5, 7, result, -5), S_OK) << "any negative mode is no reference";
  EXPECT_NEAR(Length(result), 112, 1e-9);
  // No input wire was set, so Compute has nothing to extend and fails.
  QRVWuq_ExtrapolWire without(factory.Get(), topData);
  EXPECT_LT(without.Compute(result, 0), 0);
}

// The reference runs against the input, from x = 150 back to x = 0: its end limits the input's start.
TEST_F(WireExtrapolation, AReferenceCurveLimitsOrMeasuresTheExtensions) {
  QRVBody_var line = Laid({{10, 25, 0}, {110, 25, 0}}, skin);
  QRVBody_var reference = ::Polyline(*factory, {{150, 20, 0}, {0, 20, 0}});
  // No lengths are set: the extensions come from the reference alone. The input spans x = 10 to
  // 110, so it grows by 10 at its start and by 40 at its end, in both modes alike.
  for (const int mode : {QRVWuq_ExtrapolWire::LimitingReference, QRVWuq_ExtrapolWire::ProjectableReference}) {
    QRVWuq_ExtrapolWire extend(factory.Get(), topData);
    extend.SetInput(line);
    extend.SetSupport(skin);
    extend.SetRefCurve(reference, mode);
    QRVBody_var result;
    ASSERT_EQ(extend.Compute(result, 1), S_OK) << mode;
    const QRVMathBox box = result->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-9) << mode;
    EXPECT_NEAR(box.GetHigh().GetX(), 150, 1e-9) << mode;
  }
}

TEST_F(WireExtrapolation, TheSideOfAParallelTowardsADirection) {
  QRVBody_var line = Laid({{10, 25, 0}, {90, 25, 0}}, skin);
  // The point is passed as a body, here built by hand from one domain of dimension 0 holding one
  // vertex, halfway along the wire.
  QRVBody* point = factory->CreateBody();
  QRVDomain* domain = point->CreateDomain(0);
  domain->AddCell(*point->CreateVertex({50, 25, 0}));
  point->AddDomain(*domain);
  short side = 0;
  // Collecting before counting frees what is no longer in use, so two counts differ only by bodies
  // that stay.
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  // The wire runs along +x, so +y gives 1 and -y gives -1. A direction along the wire points to
  // neither side and still succeeds, with -1.
  for (const auto& [direction, expected] :
       {std::pair{QRVMathJ, 1}, std::pair{-QRVMathJ, -1}, std::pair{QRVMathI, -1}}) {
    ASSERT_EQ(QRVWuq_TopoParallel::ComputeOrientationFromDir(factory, &topData, line, skin, point,
                                                             QRVMathDirection(direction), side),
              S_OK);
    EXPECT_EQ(side, expected) << "left is N x T = +y";
  }
  EXPECT_EQ(bodies(), before) << "the foot on the wire goes";
  EXPECT_LT(
      QRVWuq_TopoParallel::ComputeOrientationFromDir(factory, &topData, line, skin, nullptr, QRVMathJ, side),
      0);
}

TEST_F(WireExtrapolation, TheLawOfDistanceFromOneWireToAnother) {
  QRVBody_var first = ::Polyline(*factory, {{0, 0, 0}, {100, 0, 0}});
  // Over x = 0 to 100 this wire climbs from y = 10 to y = 14, so the distance at parameter t is 10
  // + 4t: 10, 12 and 14 at the three values checked.
  QRVBody_var second = ::Polyline(*factory, {{0, 10, 0}, {100, 14, 0}});
  QRVLaw* law = nullptr;
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(QRVWuq_TopoParallel::DistanceParallelWireToWire(factory, &topData, first, second, law, 5), S_OK);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies) << "no sample's body is left";
  for (const double t : {0.0, 0.5, 1.0}) EXPECT_NEAR(law->Evaluate(t), 10 + 4 * t, 1e-9) << t;

  // Three samples fall at x = 0, 50 and 100, but this second wire covers x = 40 to 60. A single
  // distance of 7 remains, and the law is constant.
  ASSERT_EQ(QRVWuq_TopoParallel::DistanceParallelWireToWire(
                factory, &topData, first, ::Polyline(*factory, {{40, 7, 0}, {60, 7, 0}}), law, 3),
            S_OK);
  for (const double t : {0.0, 0.5, 1.0})
    EXPECT_NEAR(law->Evaluate(t), 7, 1e-9) << "only the middle sample meets";
  EXPECT_LT(QRVWuq_TopoParallel::DistanceParallelWireToWire(factory, &topData, first, first, law, 2), 0);
}

TEST_F(WireExtrapolation, AWireGoesUpToTheBoundaryOfItsReferenceShell) {
  QRVBody_var line = Laid({{50, 25, 0}, {100, 25, 0}}, skin);
  // Each row switches the two ends separately. With the start alone the wire grows from 50 to 0
  // and keeps its end at 100; with the end alone it keeps 50 and grows to 200.
  for (const auto& [fromStart, fromEnd, low, high] :
       {std::tuple{1, 1, 0.0, 200.0}, std::tuple{1, 0, 0.0, 100.0}, std::tuple{0, 1, 50.0, 200.0}}) {
    QRVWuq_ExtrapolWire extend(factory.Get(), topData);
    extend.SetInput(line);
    extend.SetRefShell(skin, static_cast<unsigned char>(fromStart), static_cast<unsigned char>(fromEnd));
    // SetSupport is not called here: the reference shell becomes the support as well.
    EXPECT_EQ(extend.GetSupport(), skin);
    QRVBody_var result;
    ASSERT_EQ(extend.Compute(result, 1), S_OK);
    const QRVMathBox box = result->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), low, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetX(), high, 1e-9);
  }
}

// A half cylinder of radius 10 about the z axis, 50 high; its generatrix at x = 0, y = 10.
class Parallels : public WireExtrapolation {
 protected:
  // The surface covers the angles 0 to pi and the generatrix sits at pi / 2, which leaves an arc
  // of about 15.7 on either side, enough for a parallel at 5. The generatrix is laid on this body,
  // so it must be declared after it.
  QRVBody_var cylinder = Run(
      QRVCreateTopSkin(factory.Get(), &quiet, factory->CreateCylinder(QRVMathAxis(), 10, 0, 50, 0, QRVPI)));
  QRVBody_var generatrix = Laid({{0, 10, 0}, {0, 10, 50}}, cylinder);

  // How far round the axis the parallel lies from the generatrix.
  static double AngleFromGeneratrix(const QRVBody& parallel) {
    // Cell lists count from 1, so this is the first edge. One point is enough, as a parallel to
    // the generatrix keeps its angle along its length. The absolute value drops the side, which
    // has to be checked separately.
    const QRVMathPoint point = parallel.GetAllCells(1)[1]->GetOwnPoint();
    return std::abs(std::atan2(point.GetY(), point.GetX()) - QRVPI / 2);
  }
};

TEST_F(Parallels, AtFiveFromAGeneratrixGeodesicallyOrInSpace) {
  QRVBody_var geodesic, euclidian;
  ASSERT_EQ(QRVWuq_TopoParallel::CreateGeodesicParallelCurve(factory, &topData, generatrix, cylinder, 5.0,
                                                             geodesic, 1),
            S_OK);
  ASSERT_EQ(QRVWuq_TopoParallel::CreateEuclidianParallelCurve(factory, &topData, generatrix, cylinder, 5.0,
                                                              euclidian, 1),
            S_OK);
  // The two expected angles differ by about 0.005, far more than the tolerance of 1e-6, so one
  // kind of parallel cannot pass for the other.
  EXPECT_NEAR(AngleFromGeneratrix(*geodesic), 0.5, 1e-6) << "an arc of 5 on the radius 10";
  EXPECT_NEAR(AngleFromGeneratrix(*euclidian), 0.505361, 1e-6) << "a chord of 5: 2 asin(1/4)";
  EXPECT_NEAR(Length(geodesic), 50, 1e-9);
  EXPECT_EQ(geodesic->IsLyingOn(cylinder), 2);

  QRVBody_var other;
  ASSERT_EQ(QRVWuq_TopoParallel::CreateGeodesicParallelCurve(factory, &topData, generatrix, cylinder, 5.0,
                                                             other, -1),
            S_OK);
  EXPECT_NEAR(AngleFromGeneratrix(*other), 0.5, 1e-6);
  // The generatrix is at x = 0 and the parallels at about x = 4.79 and x = -4.79, so the product
  // is negative only when they lie on opposite sides.
  EXPECT_LT(
      other->GetAllCells(1)[1]->GetOwnPoint().GetX() * geodesic->GetAllCells(1)[1]->GetOwnPoint().GetX(), 0)
      << "on the other side of the generatrix";
}

TEST_F(Parallels, AlongALawOfDistance) {
  // A constant law of 5 has to act like the plain number 5: the angle is again 5 / 10 = 0.5.
  QRVLaw* law = factory->CreateConstantLaw(5);
  QRVBody_var parallel;
  ASSERT_EQ(QRVWuq_TopoParallel::CreateGeodesicParallelCurve(factory, &topData, generatrix, cylinder, law,
                                                             parallel, 1),
            S_OK);
  EXPECT_NEAR(AngleFromGeneratrix(*parallel), 0.5, 1e-6);
  EXPECT_NEAR(law->Evaluate(0), 5, 0) << "the caller's law is left alone";
  // The journal is present and only the configuration is null, which is enough to make the call
  // fail.
  QRVTopData noConfiguration(nullptr, &journal);
  EXPECT_LT(QRVWuq_TopoParallel::CreateGeodesicParallelCurve(factory, &noConfiguration, generatrix, cylinder,
                                                             law, parallel, 1),
            0);
}

}  // namespace
