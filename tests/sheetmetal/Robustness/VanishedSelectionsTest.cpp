// Selections whose cells an earlier edit took away: the window of the wall drawn as construction, or the
// flange deactivated. The feature that picked them fails the update with an error stored on it that says
// its input is gone; the features before it keep their results; and once the edit is undone the part
// updates again to the sheet it had.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double T = 2, R = 4;

// A plate of 100 x 50 with a square window of side 20 from (40, 15), whose sides can be drawn as
// construction, and a flange of leg 30 on its edge at x = 100.
struct WindowedBracket {
  WindowedBracket()
      : window(std::make_shared<std::vector<QRVI2DElement_var>>()),
        part(T, [lines = window](QRVI2DWFFactory& draw) {
          DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
          const QRVI2DElement_var corners[] = {draw.CreatePoint({40, 15}), draw.CreatePoint({60, 15}),
                                               draw.CreatePoint({60, 35}), draw.CreatePoint({40, 35})};
          for (int i = 0; i < 4; ++i) lines->push_back(draw.CreateLine(corners[i], corners[(i + 1) % 4]));
        }) {
    part.WithRadius(R);
    part.Update();
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30});
    part.Update();
  }

  void DrawWindow(bool drawn) {
    part.Redraw([&](QRVI2DWFFactory&) {
      for (const QRVI2DElement_var& line : *window) line->SetConstruction(drawn ? 0 : 1);
    });
  }

  void SetFlangeActive(bool active) { SetActive(flange, active); }

  static void SetActive(const QRVISpecObject_var& feature, bool active) {
    const QRVIMechanicalProperties_var properties(feature.Get());
    ASSERT_TRUE(properties);
    if (active)
      properties->Activate();
    else
      properties->InActivate();
  }

  std::shared_ptr<std::vector<QRVI2DElement_var>> window;
  SheetPart part;
  QRVISpecObject_var flange;
  // A feature of the case's own that its edit deactivates.
  QRVISpecObject_var other;
};

struct Case {
  const char* name;
  std::function<QRVISpecObject_var(WindowedBracket&)> make;
  // Takes the selected cells away (false) or gives them back (true).
  std::function<void(WindowedBracket&, bool)> edit;
  // The key of the error the feature stores.
  const char* key;
};

void WindowDrawn(WindowedBracket& b, bool drawn) { b.DrawWindow(drawn); }
void FlangeActive(WindowedBracket& b, bool active) { b.SetFlangeActive(active); }
void OtherActive(WindowedBracket& b, bool active) { WindowedBracket::SetActive(b.other, active); }

const Case Cases[] = {
    {"CornerOnTheWindow", [](WindowedBracket& b) { return AddCorner(b.part, {{40, 15, 1}}, 3); }, WindowDrawn,
     "QRVSystemError_ERR_4020"},
    {"ChamferOnTheWindow", [](WindowedBracket& b) { return AddChamfer(b.part, {{60, 35, 1}}, 3, 2); },
     WindowDrawn, "QRVSystemError_ERR_4020"},
    {"ChamferOnTheLeg",
     [](WindowedBracket& b) {
       return AddChamfer(b.part, {{137.5, 0, 1}, {137.5, 50, 1}}, 6, 4, QRVFlatView);
     },
     FlangeActive, "QRVSystemError_ERR_4020"},
    {"UnfoldOfTheBend",
     [](WindowedBracket& b) {
       const double half = M_PI / 4;
       return AddUnfold(b.part, {20, 25, T}, {{100 + R * std::sin(half), 25, T + R * (1 - std::cos(half))}});
     },
     FlangeActive, "QRVBendoraInputError_ERR_0710"},
    {"CornerOnTheLeg",
     [](WindowedBracket& b) { return AddCorner(b.part, {{137.5, 0, 1}, {137.5, 50, 1}}, 5, QRVFlatView); },
     FlangeActive, "QRVSystemError_ERR_4020"},
    {"HoleOnTheLeg", [](WindowedBracket& b) { return AddHole(b.part, {122, 25}, 8, QRVFlatView); },
     FlangeActive, "QRVSystemError_ERR_4020"},
    {"Hole3DInTheLeg", [](WindowedBracket& b) { return AddThreadedHole3D(b.part, {106, 25, 20}, 8); },
     FlangeActive, "QRVSystemError_ERR_4020"},
    {"PatternOfAHole",
     [](WindowedBracket& b) {
       b.other = AddHole(b.part, {20, 25}, 8);
       b.part.Update();
       return AddRowAlongX(b.part, b.other, 3, 10);
     },
     OtherActive, "QRVVrnPattern_ERR_0003"},
    {"MultiCornerReliefBesideTheBend",
     [](WindowedBracket& b) {
       b.part.Flange({.edge = {50, 50, 0}, .leg = 20});
       b.part.Update();
       return AddMultiCornerRelief(b.part, QRVFlatView);
     },
     FlangeActive, "QRVBendoraInputError_ERR_0757"},
};

class VanishedSelection : public testing::TestWithParam<Case> {};

TEST_P(VanishedSelection, FailsOnTheFeatureAndUpdatesOnceGivenBack) {
  const Case& c = GetParam();
  WindowedBracket bracket;
  SheetPart& part = bracket.part;
  const QRVISpecObject_var earlier = part.Last();
  const QRVISpecObject_var feature = c.make(bracket);
  ASSERT_TRUE(feature);
  ASSERT_EQ(part.Update(), "");
  const Volumes good = ResultsOf(feature);

  c.edit(bracket, false);
  const std::string error = part.Host().Update();
  EXPECT_NE(error, "") << "the feature was built without its cells";
  const QRVMfErrUpdate* stored = UpdateErrorOf(feature);
  ASSERT_TRUE(stored) << "no update error on the feature: " << error;
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  RecordProperty("error", text);
  EXPECT_TRUE(SaysMessageOf(text, c.key)) << text;
  // The feature before it is built from the edit alone.
  const Volumes before = ResultsOf(earlier);
  EXPECT_GT(before.folded, 0);
  EXPECT_GT(before.flat, 0);

  c.edit(bracket, true);
  ASSERT_EQ(part.Update(), "");
  EXPECT_FALSE(UpdateErrorOf(feature));
  ExpectSoundSheet(part);
  ExpectSame(ResultsOf(feature), good, "the feature given its cells back");
}

INSTANTIATE_TEST_SUITE_P(Features, VanishedSelection, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
