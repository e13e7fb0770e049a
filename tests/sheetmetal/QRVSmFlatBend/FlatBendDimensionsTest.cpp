// A flat bend on the line x = 60 of the plate 100 x 50 x 2, its fixed point at the origin, given an angle,
// radius, K factor or line position it cannot bear: an update error on the flat bend with the wall's results
// as they were, or a sound sheet whose flat pattern stays 10000 and whose fold adds theta t^2 (0.5 - K) per
// mm of line; the good value folds it again.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "FlatBendFixture.h"
#include "OddDimensions.h"
#include "QRVICkeRelation.h"

namespace flatbend {
namespace {

using std::numbers::pi;

class FlatBendDimensions : public FlatBendPart {
 protected:
  QRVISmFlatBend_var bend;
  QRVISpecObject_var line;

  void SetUp() override {
    FlatBendPart::SetUp();
    line = Line(60);
    bend = Instantiate();
    ASSERT_TRUE(bend);
    ASSERT_EQ(bend->SetAxis(line, 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
    ASSERT_EQ(part.Update(), "");
  }

  // The bend line's parameter of the list, set as the designer's edition sets it.
  static HRESULT Valuate(const QRVListValQRVISpecObject_var& parameters, double value) {
    if (parameters.Size() != 1) return E_FAIL;
    QRVIParmAsStored_var(parameters[1].Get())->ValuateStored(value);
    return S_OK;
  }
  struct Lists {
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  };
  Lists Parameters() const {
    Lists p;
    bend->GetLinesAndParameters(p.lines, p.radii, p.angles, p.kFactors, p.orientations, p.axisTypes);
    return p;
  }
  struct Values {
    double radius = 0, angle = 0, k = 0;
  };
  Values Current() const {
    Values v;
    int orientation = 0, axisType = 0;
    const Lists p = Parameters();
    if (p.lines.Size() == 1) bend->GetLineValues(p.lines[1], v.radius, v.angle, v.k, orientation, axisType);
    return v;
  }
  // The folded volume of a bend of opening angle a (degrees) and K factor k on the line x, whose zone of
  // flat width (R + K t) theta lies on the plate beyond the fixed side; any other bend is none.
  static Volumes Folded(double x, double radius, double angle, double k) {
    const double theta = pi - angle * pi / 180, zone = (radius + k * 2) * theta;
    const double none = std::nan("");
    if (!(theta > 0 && theta < 2 * pi) || !(radius >= 0) || !(zone >= 0) || !(x > 0.001) || !(x + zone < 100))
      return {none, none};
    return {10000 + 50 * theta * 4 * (0.5 - k), 10000};
  }
  QRVISpecObject_var Bend() const { return QRVISpecObject_var(bend.Get()); }
};

TEST_F(FlatBendDimensions, AValueItCannotBearIsAnUpdateErrorAndTheGoodValueFoldsAgain) {
  const Values good = Current();
  const QRVISketch_var sketch(line.Get());
  const auto bent = [&](double x) {
    const Values now = Current();
    return Folded(x, now.radius, now.angle, now.k);
  };
  const OddDimension dimensions[] = {
      {"angle", good.angle, [&](double a) { return Valuate(Parameters().angles, a); },
       [&](double) { return bent(60); }, Bend()},
      {"radius", good.radius, [&](double r) { return Valuate(Parameters().radii, r); },
       [&](double) { return bent(60); }, Bend()},
      {"K factor", good.k, [&](double k) { return Valuate(Parameters().kFactors, k); },
       [&](double) { return bent(60); }, Bend()},
      {"line position", 60,
       [&](double x) {
         sketch->OpenEdition();
         sketch->SetAbsoluteAxis({x - 60, 0, 0}, {1, 0, 0}, {0, 1, 0});
         sketch->CloseEdition();
         return S_OK;
       },
       bent, Bend()},
  };
  for (const OddDimension& dimension : dimensions) ExpectOddValuesHandled(part, dimension);
}

// The bend line's K factor given a value of its own, so that its standard relation does not follow the
// radius: a radius of 0 or below the resolution then folds sharp inside with a flat zone K t theta wide,
// and a negative one, which leaves the zone no width, is raised to the least radius the model resolves.
TEST_F(FlatBendDimensions, ARadiusOfNothingWithAKFactorOfItsOwnFoldsSharpInside) {
  const QRVListValQRVISpecObject_var kFactors = Parameters().kFactors;
  ASSERT_EQ(kFactors.Size(), 1);
  if (const QRVICkeRelation_var relation = QRVICkeParm_var(kFactors[1].Get())->GetDrivingRelation())
    relation->Deactivate();
  ASSERT_EQ(Valuate(kFactors, 0.4), S_OK);
  ASSERT_EQ(part.Update(), "");
  const Values good = Current();
  ASSERT_EQ(good.k, 0.4);
  ExpectOddValuesHandled(part,
                         {"radius", good.radius, [&](double r) { return Valuate(Parameters().radii, r); },
                          [&](double) {
                            const Values now = Current();
                            return Folded(60, std::max(now.radius, 0.0), now.angle, now.k);
                          },
                          Bend()});
}

}  // namespace
}  // namespace flatbend
