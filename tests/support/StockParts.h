// The parts the sheet-metal tests are built on again and again, and a fixture that keeps one part for a
// whole suite.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVSheetPart.h"

// An L of side 100 less a square of 50: convex corners at (0, 0), (100, 0), (100, 50), (50, 100) and
// (0, 100), the concave one at (50, 50). Not updated yet.
inline SheetPart LPlate(double thickness = 2) {
  return SheetPart(thickness, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
}

// The L plate with R 4, updated.
inline SheetPart UpdatedLPlate() {
  SheetPart part = LPlate();
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  return part;
}

// A plate 100 x 50 x 2 with R 4, updated.
inline SheetPart RoundedPlate() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  return part;
}

// The bracket: the rounded plate with a flange of leg 30 bent up 90 degrees on its edge x = 100, updated.
// Its bend turns about the line x = 100, z = 6.
inline SheetPart MakeBracket() {
  SheetPart part = RoundedPlate();
  EXPECT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

// One part for the suite, made by `make` on first need. It goes with the suite, and with it its factory
// and everything the tests left in it.
template <SheetPart (*make)()>
class SuitePartTest : public testing::Test {
 protected:
  static SheetPart& SuitePart() {
    std::unique_ptr<SheetPart>& part = Held();
    if (!part) part = std::make_unique<SheetPart>(make());
    return *part;
  }
  static void TearDownTestSuite() { Held().reset(); }

 private:
  static std::unique_ptr<SheetPart>& Held() {
    static std::unique_ptr<SheetPart> part;
    return part;
  }
};

// One bracket for the suite.
class BracketSuite : public SuitePartTest<MakeBracket> {
 protected:
  static SheetPart& Bracket() { return SuitePart(); }
};
