// A hopper between two rounded rectangles whose corner radii differ by a little: its four quarter cones
// stand nearly upright, with their apex far off yet within the model. Each is still a cone, and the
// hopper builds in both views with the volumes of its planes and frustums. Radii closer still put the
// apex beyond the model, and the hopper is refused with a key that says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double T = 2.7, R = 9.27, K = 0.378;

struct Funnel {
  const char* name;
  double a, b;    // the half sides of the rectangle the profiles round off
  double r1, r2;  // the corner radii of the lower and of the upper profile
  double h;       // the height between them
};

// Makes the hopper between the two profiles; gives the update's error, if any.
std::string MakeHopper(SheetPart& part, const Funnel& f) {
  QRVIContainer* container = part.Host().Container();
  const QRVISmHopper_var hopper(QRVIZLP_Factory_var(container)->CreateHopper(part.Host().Part()).Get());
  if (!hopper) return "no hopper made";
  // The rectangle 2a x 2b offset by r, at the height z.
  const auto profile = [&](double z, double r) {
    QRVISpecObject_var sketch = part.Sketch(RoundedRectangle(f.a, f.b, r));
    QRVISketch_var(sketch.Get())->SetAbsoluteAxis({0, 0, z}, {1, 0, 0}, {0, 1, 0});
    sketch->Update();
    return sketch;
  };
  const auto point = [&](const QRVMathPoint& at) {
    QRVISpecObject_var made = QRVIJWDFactory_var(container)->CreatePoint(at);
    if (made) made->Update();
    return made;
  };
  hopper->SetHopperClass(0, 0);
  hopper->SetFirstProfile(profile(0, f.r1));
  hopper->SetSecondProfile(profile(f.h, f.r2));
  hopper->SetFirstPoint(point({f.a, f.b + f.r1, 0}), 1);
  hopper->SetSecondPoint(point({f.a, f.b + f.r2, f.h}), 1);
  return part.Host().Update();
}

class NearlyUprightHopper : public testing::TestWithParam<Funnel> {};

TEST_P(NearlyUprightHopper, BuildsItsConesAndTheirVolumes) {
  const Funnel f = GetParam();
  SheetPart part(T);
  part.WithRadius(R).WithOwnKFactor(K);
  ASSERT_EQ(MakeHopper(part, f), "");
  ExpectSoundSheet(part);

  // Four planes, 2 (a + b) wide each way and L long up their slope, and four quarter frustums of slant L
  // between the radii r1 and r2: laid flat at the neutral fibre, K t out from the profiles, where each
  // radius is K t h / L longer; folded, the shell grows outwards through the thickness, its radii by
  // s h / L at the depth s.
  const double L = std::hypot(f.h, f.r1 - f.r2);
  EXPECT_VOLUME(part.Flat(), T * (4 * (f.a + f.b) * L + Pi * L * (f.r1 + f.r2 + 2 * K * T * f.h / L)));
  EXPECT_VOLUME(part.Folded(), T * (4 * (f.a + f.b) * L + Pi * L * (f.r1 + f.r2 + T * f.h / L)));
}

// Radii 0.25 apart over 55: cones of half angle 0.0045 rad, their apex 4.8 m off; 0.03 apart: 0.0005 rad
// and 39 m.
INSTANTIATE_TEST_SUITE_P(Hoppers, NearlyUprightHopper,
                         testing::Values(Funnel{"Narrowing", 41.27, 16.9, 21.58, 21.33, 55.35},
                                         Funnel{"Widening", 41.27, 16.9, 21.55, 21.58, 55.35}),
                         [](const auto& info) { return std::string(info.param.name); });

// Radii 0.0083 apart over 53: the cones' apex would lie 170 m off, beyond the model, and a cone laid flat
// is arcs about its apex. The hopper says so rather than fail on its surface.
TEST(NearlyUprightHopper, WhoseConesMeetBeyondTheModelIsRefused) {
  SheetPart part(T);
  part.WithRadius(R).WithOwnKFactor(K);
  const std::string error = MakeHopper(part, {"Beyond", 25.2126, 28.7571, 26.6881, 26.6964, 52.9849});
  EXPECT_NE(error.find("QRVBendoraInputError_ERR_Hopper_FD_0611"), std::string::npos) << error;
}

}  // namespace
