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

struct Case {
  const char* name;
  double firstHeight;
  Drawing firstDrawing;
  double secondHeight;
  Drawing secondDrawing;
  QRVMathPoint firstAt, secondAt;
  const char* key;  // null when every check passes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Checks : public HopperProfiles, public ::testing::WithParamInterface<Case> {};

TEST_P(Checks, NameTheFirstCheckThatFails) {
  const Case& c = GetParam();
  Inputs(c.firstHeight, c.firstDrawing, c.secondHeight, c.secondDrawing, c.firstAt, c.secondAt);
  QRVUnicodeString key;
  const HRESULT checked = Check(Turn(), key);
  if (!c.key) {
    EXPECT_EQ(checked, S_OK) << key.ConvertToChar();
    return;
  }
  EXPECT_EQ(checked, E_FAIL);
  EXPECT_STREQ(key.ConvertToChar(), c.key);
  // The user is told why, not only given the key.
  EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVBendoraInputError", c.key)) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Checks,
    ::testing::Values(
        Case{"HalfCylinder", 0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100}, nullptr},
        Case{"SampleFunnel",
             0,
             RoundedRectangle(60, 20, 40),
             40,
             RoundedRectangle(60, 20, 10),
             {60, 60, 0},
             {60, 30, 40},
             nullptr},
        Case{"CoaxialCirclesAtOneAngle", 0, Circle(50), 60, Circle(30), {0, 50, 0}, {0, 30, 60}, nullptr},
        Case{"SharpCornerOnTheFirstProfile",
             0,
             Rectangle(50, 20),
             40,
             RoundedRectangle(40, 10, 10),
             {50, 0, 0},
             {50, 0, 40},
             "QRVBendoraInputError_ERR_0601"},
        Case{"SharpCornerOnTheSecondProfile",
             0,
             RoundedRectangle(40, 10, 10),
             40,
             Rectangle(50, 20),
             {50, 0, 0},
             {50, 0, 40},
             "QRVBendoraInputError_ERR_0602"},
        Case{"TwoWiresInTheFirstProfile",
             0,
             [](QRVI2DWFFactory& draw) {
               draw.CreateCircle({0, 0}, 50);
               draw.CreateCircle({200, 0}, 50);
             },
             60,
             Circle(30),
             {50, 0, 0},
             {30, 0, 60},
             "QRVBendoraInputError_ERR_0601"},
        Case{"DifferentCountsOfLinesAndArcs",
             0,
             RoundedRectangle(60, 20, 40),
             40,
             Circle(30),
             {60, 60, 0},
             {30, 0, 40},
             "QRVBendoraInputError_ERR_0603"},
        // Lines of one profile facing arcs of the other: corresponding lines are not coplanar.
        Case{"RoundedRectangleAboveOneTurnedAQuarter",
             0,
             RoundedRectangle(60, 20, 40),
             40,
             RoundedRectangle(20, 60, 10),
             {60, 60, 0},
             {20, 70, 40},
             "QRVBendoraInputError_ERR_0603"},
        Case{"CoplanarProfiles",
             0,
             Circle(50),
             0,
             Circle(30),
             {50, 0, 0},
             {30, 0, 0},
             "QRVBendoraInputError_ERR_0603"},
        Case{"CirclesOnOffsetAxes",
             0,
             Circle(50),
             60,
             Circle(30, 5),
             {50, 0, 0},
             {35, 0, 60},
             "QRVBendoraInputError_ERR_0603"},
        Case{"ClosedAboveOpen",
             0,
             Circle(50),
             100,
             HalfCircle(50),
             {50, 0, 0},
             {50, 0, 100},
             "QRVBendoraInputError_ERR_0603"},
        Case{"FirstPointInsideAnOpenProfile",
             0,
             HalfCircle(50),
             100,
             HalfCircle(50),
             {0, 50, 0},
             {50, 0, 100},
             "QRVBendoraInputError_ERR_0604"},
        Case{"FirstPointOnTheSecondProfileOnly",
             0,
             HalfCircle(50),
             100,
             HalfCircle(50),
             {50, 0, 100},
             {50, 0, 100},
             "QRVBendoraInputError_ERR_0604"},
        Case{"SecondPointInsideAnOpenProfile",
             0,
             HalfCircle(50),
             100,
             HalfCircle(50),
             {50, 0, 0},
             {0, 50, 100},
             "QRVBendoraInputError_ERR_0605"},
        Case{"CoaxialCirclesWithPointsNinetyDegreesApart",
             0,
             Circle(50),
             60,
             Circle(30),
             {0, 50, 0},
             {30, 0, 60},
             "QRVBendoraInputError_ERR_0606"},
        // Parallel radial directions of opposite senses: no generatrix joins the two points.
        Case{"CoaxialCirclesWithDiametricallyOppositePoints",
             0,
             Circle(50),
             60,
             Circle(30),
             {0, 50, 0},
             {0, -30, 60},
             "QRVBendoraInputError_ERR_0606"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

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
