// The checks that decide whether two profiles and two opening points make a hopper of planes, cylinders
// and cones, each failure named by its key.
#include "HopperProfiles.h"
#include "QRVMsgCatalog.h"

namespace {

Drawing Rectangle(double a, double b) {
  return [=](QRVI2DWFFactory& draw) {
    draw.CreateLine({-a, -b}, {a, -b});
    draw.CreateLine({a, -b}, {a, b});
    draw.CreateLine({a, b}, {-a, b});
    draw.CreateLine({-a, b}, {-a, -b});
  };
}

Drawing Circle(double r, double x = 0) {
  return [=](QRVI2DWFFactory& draw) { draw.CreateCircle({x, 0}, r); };
}

// Two circles of radius 50 side by side: two wires in one profile.
Drawing TwoCircles() {
  return [](QRVI2DWFFactory& draw) {
    draw.CreateCircle({0, 0}, 50);
    draw.CreateCircle({200, 0}, 50);
  };
}

// The first profile lies on z = 0, the second at its height.
struct Case {
  const char* name;
  Drawing firstDrawing;
  double secondHeight;
  Drawing secondDrawing;
  QRVMathPoint firstAt, secondAt;
  const char* error;  // the number of the input error; null when every check passes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Checks : public HopperProfiles, public ::testing::WithParamInterface<Case> {};

TEST_P(Checks, NameTheFirstCheckThatFails) {
  const Case& c = GetParam();
  Inputs(0, c.firstDrawing, c.secondHeight, c.secondDrawing, c.firstAt, c.secondAt);
  QRVUnicodeString key;
  const HRESULT checked = Check(Turn(), key);
  if (!c.error) {
    EXPECT_EQ(checked, S_OK) << key.ConvertToChar();
    return;
  }
  const std::string expected = std::string("QRVBendoraInputError_ERR_") + c.error;
  EXPECT_EQ(checked, E_FAIL);
  EXPECT_STREQ(key.ConvertToChar(), expected.c_str());
  // The user is told why, not only given the key.
  EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVBendoraInputError", expected.c_str())) << expected;
}

// clang-format off
const Case cases[] = {
    {"HalfCylinder", HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100}, nullptr},
    {"SampleFunnel",
     RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40}, nullptr},
    {"CoaxialCirclesAtOneAngle", Circle(50), 60, Circle(30), {0, 50, 0}, {0, 30, 60}, nullptr},
    {"SharpCornerOnTheFirstProfile",
     Rectangle(50, 20), 40, RoundedRectangle(40, 10, 10), {50, 0, 0}, {50, 0, 40}, "0601"},
    {"SharpCornerOnTheSecondProfile",
     RoundedRectangle(40, 10, 10), 40, Rectangle(50, 20), {50, 0, 0}, {50, 0, 40}, "0602"},
    {"TwoWiresInTheFirstProfile", TwoCircles(), 60, Circle(30), {50, 0, 0}, {30, 0, 60}, "0601"},
    {"DifferentCountsOfLinesAndArcs",
     RoundedRectangle(60, 20, 40), 40, Circle(30), {60, 60, 0}, {30, 0, 40}, "0603"},
    // Lines of one profile facing arcs of the other: corresponding lines are not coplanar.
    {"RoundedRectangleAboveOneTurnedAQuarter",
     RoundedRectangle(60, 20, 40), 40, RoundedRectangle(20, 60, 10), {60, 60, 0}, {20, 70, 40}, "0603"},
    {"CoplanarProfiles", Circle(50), 0, Circle(30), {50, 0, 0}, {30, 0, 0}, "0603"},
    {"CirclesOnOffsetAxes", Circle(50), 60, Circle(30, 5), {50, 0, 0}, {35, 0, 60}, "0603"},
    {"ClosedAboveOpen", Circle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100}, "0603"},
    {"FirstPointInsideAnOpenProfile", HalfCircle(50), 100, HalfCircle(50), {0, 50, 0}, {50, 0, 100}, "0604"},
    {"FirstPointOnTheSecondProfileOnly",
     HalfCircle(50), 100, HalfCircle(50), {50, 0, 100}, {50, 0, 100}, "0604"},
    {"SecondPointInsideAnOpenProfile", HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {0, 50, 100}, "0605"},
    {"CoaxialCirclesWithPointsNinetyDegreesApart",
     Circle(50), 60, Circle(30), {0, 50, 0}, {30, 0, 60}, "0606"},
    // Parallel radial directions of opposite senses: no generatrix joins the two points.
    {"CoaxialCirclesWithDiametricallyOppositePoints",
     Circle(50), 60, Circle(30), {0, 50, 0}, {0, -30, 60}, "0606"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Inputs, Checks, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HopperProfiles, ChecksWithoutAnInputNameTheInternalError) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  QRVUnicodeString catalogue, key;
  EXPECT_EQ(QRVSmHopperCanonicServices::CheckCanonicInputs(nullptr, first, second, firstPoint, nullptr,
                                                           Turn(), catalogue, key),
            E_FAIL);
  EXPECT_STREQ(catalogue.ConvertToChar(), "QRVBendoraInternalError");
  EXPECT_STREQ(key.ConvertToChar(), "QRVBendoraInternalError_ERR_0004");
}

}  // namespace
