// The base wall: a sound sheet in both views on any planar profile, with the storages, types, links,
// labels, map and configuration that every later feature builds on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapFactory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVZLPManageUnfoldData.h"
#include "QRVZLPTransformation.h"

namespace {

using std::numbers::pi;

struct Profile {
  const char* name;
  SheetPart::Drawing draw;
  double area;
};

// A stadium end of radius 25 on a 80 x 50 rectangle, with a hole of radius 10.
void DrawRoundedWithHole(QRVI2DWFFactory& draw) {
  draw.CreateLine({0, 0}, {80, 0});
  draw.CreateArc({80, 0}, {1, 0}, {80, 50});
  draw.CreateLine({80, 50}, {0, 50});
  draw.CreateLine({0, 50}, {0, 0});
  draw.CreateCircle({40, 25}, 10);
}

const Profile profiles[] = {
    {"Rectangle", [](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}); }, 5000},
    {"LShape", [](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {100, 0}, {100, 20}, {30, 20}, {30, 50}, {0, 50}}); },
     2900},
    {"ArcAndHole", DrawRoundedWithHole, 80 * 50 + pi * 25 * 25 / 2 - pi * 10 * 10},
};

class BaseWallProfiles : public ::testing::TestWithParam<std::tuple<Profile, double>> {};

TEST_P(BaseWallProfiles, IsASoundSheetOfItsAreaTimesItsThicknessInBothViews) {
  const auto& [profile, t] = GetParam();
  SheetPart part(t, profile.draw);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), profile.area * t);
  EXPECT_VOLUME(part.Flat(), profile.area * t);
}

INSTANTIATE_TEST_SUITE_P(Walls, BaseWallProfiles,
                         ::testing::Combine(::testing::ValuesIn(profiles), ::testing::Values(2.0, 0.8)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) < 1 ? "Thin" : "Thick");
                         });

}  // namespace
