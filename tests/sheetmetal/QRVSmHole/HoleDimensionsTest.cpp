// A hole of diameter 10 at (30, 25) in the plate 100 x 50 x 2 given a diameter or a position it cannot bear:
// an update error on the hole with the wall's results as they were, or a sound sheet of the volume of the
// part of the disc that lies on the sheet; the good value cuts the hole again.
#include <algorithm>
#include <cmath>

#include "HoleFixture.h"
#include "OddDimensions.h"

namespace {

// The area of the disc of radius r centred at u = 0 where u <= a.
double DiscUpTo(double r, double a) {
  a = std::clamp(a, -r, r);
  return r * r * std::acos(-a / r) + a * std::sqrt(r * r - a * a);
}

// The plate less the part of the disc of the diameter, centred at x, that lies on it; a disc of no size, of
// a negative diameter, wider than the plate or quite off it cuts no hole and is none.
Volumes PlateWithDisc(double x, double diameter) {
  const double r = diameter / 2;
  const double cut = DiscUpTo(r, 100 - x) - DiscUpTo(r, -x);
  const double none = std::nan("");
  if (!(diameter > 0) || diameter >= 50 || !(cut > 0)) return {none, none};
  return {(5000 - cut) * 2, (5000 - cut) * 2};
}

}  // namespace

TEST_F(Hole, ADiameterOrPositionItCannotBearIsAnUpdateErrorAndTheGoodValueCutsAgain) {
  const QRVISpecObject_var point = PointAt({30, 25});
  const QRVIZLPHole_var hole = AddHoleOn(QRVFoldedView, {50, 25, 0}, {point});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var feature(hole.Get());
  const QRVISketch_var sketch(point.Get());
  const QRVI2DElement_var centre = sketch->GetElements()[1];

  const OddDimension dimensions[] = {
      {"diameter", 10,
       [&](double diameter) {
         const HRESULT set = hole->SetDiameter(diameter);
         feature->SetUpToDate(0);
         return set;
       },
       [](double diameter) { return PlateWithDisc(30, diameter); }, feature},
      {"position", 30,
       [&](double x) {
         sketch->OpenEdition();
         centre->SetPointData({x, 25});
         sketch->CloseEdition();
         feature->SetUpToDate(0);
         return S_OK;
       },
       [](double x) { return PlateWithDisc(x, 10); }, feature},
  };
  for (const OddDimension& dimension : dimensions) ExpectOddValuesHandled(part, dimension);
}
