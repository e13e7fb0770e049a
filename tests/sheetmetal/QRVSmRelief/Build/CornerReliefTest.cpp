// The corner relief between the flanges A and B of the part P, cut in both views.
#include <cmath>
#include <numbers>

#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIStmCornerRelief.h"
#include "QRVIZLPHole.h"
#include "QRVSelections.h"
#include "ReliefFixture.h"

TEST_F(ReliefOnPartP, DefaultReliefIsTheCircleOfRadiusTPlusRWhereTheBendAxesCross) {
  p.k = 0.400515;
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  EXPECT_NEAR(c.w, 0.430121, 1e-6);
  EXPECT_NEAR(c.z, 13.625882, 1e-6);
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_EQ(part.Update(), "");
  const QRVIStmCornerRelief_var technological(relief.Get());
  ASSERT_TRUE(technological);
  int type = 0;
  EXPECT_EQ(technological->GetReliefType(type), S_OK);
  EXPECT_EQ(type, 2);
  QRVPoint_var centre;
  ASSERT_EQ(technological->GetCenterPoint(centre), S_OK);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->GetMathPoint().GetX(), 100 + p.HalfZone(), 1e-6);
  EXPECT_NEAR(centre->GetMathPoint().GetY(), 60 + p.HalfZone(), 1e-6);
  EXPECT_NEAR(100 + p.HalfZone(), 103.770720, 1e-6);
  EXPECT_NEAR(p.RemovedFlat(c.w, c.z, c.w), 57.084, 5e-4);
  EXPECT_NEAR(p.RemovedFolded(c.w, c.z, c.w), 59.343, 5e-4);
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w), p.Folded() - p.RemovedFolded(c.w, c.z, c.w));
}

namespace {

// A circle of radius rho about the wall's corner, inside both zones: a quarter of it on the wall and one
// on each zone; the quarter beyond the corner lies where the sheet is not.
double AboutTheCornerFlat(const PartP& p, double rho) { return p.t * 0.75 * std::numbers::pi * rho * rho; }
double AboutTheCornerFolded(const PartP& p, double rho) {
  return p.t * 0.25 * std::numbers::pi * rho * rho * (1 + 2 * p.F());
}

}  // namespace

TEST_F(ReliefOnPartP, ReliefAboutAGivenCentreFollowsItsRadius) {
  p.k = 0.400515;
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  CentreAt(relief, PointAt({100, 60}));
  SetRadius(relief, 3);
  ASSERT_EQ(part.Update(), "");
  const QRVIStmCornerRelief_var technological(relief.Get());
  ASSERT_TRUE(technological);
  int type = 0;
  EXPECT_EQ(technological->GetReliefType(type), S_OK);
  EXPECT_EQ(type, 3);
  QRVPoint_var position;
  ASSERT_EQ(technological->GetPositionPoint(position), S_OK);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->GetMathPoint().GetX(), 100, 1e-6);
  EXPECT_NEAR(position->GetMathPoint().GetY(), 60, 1e-6);
  EXPECT_NEAR(AboutTheCornerFlat(p, 3), 42.412, 5e-4);
  EXPECT_NEAR(AboutTheCornerFolded(p, 3), 43.583, 5e-4);
  ExpectVolumes(p.Flat() - AboutTheCornerFlat(p, 3), p.Folded() - AboutTheCornerFolded(p, 3), "radius3_");

  SetRadius(relief, 5);
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(AboutTheCornerFlat(p, 5), 117.810, 5e-4);
  EXPECT_NEAR(AboutTheCornerFolded(p, 5), 121.065, 5e-4);
  ExpectVolumes(p.Flat() - AboutTheCornerFlat(p, 5), p.Folded() - AboutTheCornerFolded(p, 5));
}

namespace {

// The area of the disc of radius rho beyond a chord at the distance h from its centre.
double Segment(double rho, double h) {
  return rho * rho * std::acos(h / rho) - h * std::sqrt(rho * rho - h * h);
}

}  // namespace

// A circle centred beyond the wall's corner that passes 0.00098 outside it, crossing the side of B's zone
// at 36 degrees: it leaves that zone 0.0017 from the corner, runs within the resolution of the side down to
// the corner, and enters A's zone 0.0012 beyond it. Each zone loses the segment beyond its line through
// the corner and the wall nothing, in both views.
TEST_F(ReliefOnPartP, CircleAHairOutsideTheWallsCornerCutsEachZoneAlone) {
  p.k = 0.400515;
  const double a = 3.2, b = 2.3, rho = std::hypot(a, b) - 0.00098;
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  CentreAt(relief, PointAt({100 + a, 60 + b}));
  SetRadius(relief, rho);
  ASSERT_EQ(part.Update(), "");
  const double zones = Segment(rho, a) + Segment(rho, b);
  EXPECT_NEAR(p.t * zones, 19.325, 5e-4);
  EXPECT_NEAR(p.t * p.F() * zones, 20.126, 5e-4);
  ExpectVolumes(p.Flat() - p.t * zones, p.Folded() - p.t * p.F() * zones);
}

// The radius of the relief is a plain value, which stays when the thickness changes; K follows the
// thickness by its relation, and with it the zone and the automatic centre.
TEST_F(ReliefOnPartP, ReliefsFollowTheThicknessOfThePart) {
  const QRVISmCornerRelief_var given = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(given);
  CentreAt(given, PointAt({100, 60}));
  SetRadius(given, 3);
  ASSERT_EQ(part.Update(), "");
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  p.t = 3, p.k = 0.356492;
  EXPECT_NEAR(AboutTheCornerFlat(p, 3), 63.617, 5e-4);
  EXPECT_NEAR(AboutTheCornerFolded(p, 3), 67.219, 5e-4);
  ExpectVolumes(p.Flat() - AboutTheCornerFlat(p, 3), p.Folded() - AboutTheCornerFolded(p, 3), "thick_");

  part.WithThickness(2);
  ASSERT_EQ(part.Update(), "");
  p.t = 2, p.k = 0.400515;
  ExpectVolumes(p.Flat() - AboutTheCornerFlat(p, 3), p.Folded() - AboutTheCornerFolded(p, 3));
}

TEST_F(ReliefOnPartP, AutomaticCentreMovesWithTheThicknessAndDeletingTheReliefGivesThePartBack) {
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_EQ(part.Update(), "");
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  p.t = 3, p.k = 0.356492;
  EXPECT_NEAR(p.HalfZone(), 3.981558, 1e-6);
  const CrossingCircle thick = AtTheCrossing(6, p.HalfZone());
  EXPECT_NEAR(p.RemovedFlat(thick.w, thick.z, thick.w), 74.930, 5e-4);
  EXPECT_NEAR(p.RemovedFolded(thick.w, thick.z, thick.w), 81.191, 5e-4);
  ExpectVolumes(p.Flat() - p.RemovedFlat(thick.w, thick.z, thick.w),
                p.Folded() - p.RemovedFolded(thick.w, thick.z, thick.w), "thick_");

  part.WithThickness(2);
  ASSERT_EQ(part.Update(), "");
  p.t = 2, p.k = 0.400515;
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w), p.Folded() - p.RemovedFolded(c.w, c.z, c.w));

  LifeCycleObject_var(relief.Get())->remove();
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(QRVBodyVolume(*part.Flat()), 20813.261, 5e-4);
  EXPECT_NEAR(QRVBodyVolume(*part.Folded()), 20913.274, 5e-4);
  ExpectSoundSheet(part);
}

// A hole made in the folded view after the relief goes through the wall in both views.
TEST_F(ReliefOnPartP, HoleAfterTheReliefGoesThroughBothViews) {
  p.k = 0.400515;
  ASSERT_TRUE(AddRelief(flangeA, flangeB));
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
  const QRVISpecObject_var face =
      QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {50, 30, 0}), result).Get())->Featurize();
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
  const QRVIZLPHole_var hole(feature.Get());
  ASSERT_TRUE(hole);
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({50, 30}));
  ASSERT_EQ(hole->AddPoints(points), S_OK);
  ASSERT_EQ(hole->SetSupport(face), S_OK);
  ASSERT_EQ(hole->SetDiameter(10), S_OK);
  ASSERT_EQ(part.Update(), "");
  const double disc = p.t * std::numbers::pi * 25;
  EXPECT_NEAR(disc, 157.080, 5e-4);
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w) - disc,
                p.Folded() - p.RemovedFolded(c.w, c.z, c.w) - disc);
}
