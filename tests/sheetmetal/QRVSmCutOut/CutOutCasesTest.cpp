// What cut-outs leave of the plate 100 x 60 x 2 and of the plate bent across a cut-out, in both views:
// islands, open lines and their sides, thick profiles, cuts across a bend, the advanced context, and the
// faults of a profile that end the update.
#include <algorithm>
#include <vector>

#include "CutOutFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVICkeParm.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVMsgCatalog.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

int Lumps(const QRVBody* body) { return body ? body->GetDomainCount() : 0; }

bool HasWarning(const SheetPart& part, const char* key) {
  const QRVIMfSynchroFailureReport_var report(part.Host().Container());
  if (!report) return false;
  const std::string text =
      QRVMsgCatalog::BuildMessage("QRVSmCutOutError", key, {}, QRVUnicodeString()).ConvertToChar();
  for (int i = 1; i <= report->GetFailureCount(); ++i)
    if (std::string(report->GetFailureText(i).ConvertToChar()) == text) return true;
  return false;
}

SheetPart::Drawing Line(QRVMathPoint2D from, QRVMathPoint2D to) {
  return [=](QRVI2DWFFactory& draw) { draw.CreateLine(from, to); };
}

SheetPart::Drawing Box(double x, double y, double width, double height) {
  return [=](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
  };
}

void Thicken(const QRVICutOut_var& cutOut, double first, double second) {
  ASSERT_EQ(cutOut->SetThickProfile(1), S_OK);
  QRVICkeParm_var one, two;
  ASSERT_EQ(cutOut->GetFirstThickness(one), S_OK);
  ASSERT_EQ(cutOut->GetSecondThickness(two), S_OK);
  one->Valuate(first);
  two->Valuate(second);
}

// An island inside the profile stays: the plate keeps it as a second lump, and the split is said.
TEST_F(CutOut, AnIslandInsideTheProfileStaysAsASecondLump) {
  AddCutOut(Sketch([](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{20, 15}, {60, 15}, {60, 45}, {20, 45}});
    DrawPolygon(draw, {{35, 25}, {45, 25}, {45, 35}, {35, 35}});
  }));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - (40 * 30 - 10 * 10) * 2);
  EXPECT_EQ(Lumps(part.Folded()), 2);
  EXPECT_EQ(Lumps(part.Flat()), 2);
  EXPECT_TRUE(HasWarning(part, "CutOut_WarningMessage_02_1"));
}

// Whichever contour the sketch gives first and whichever way each one runs, the outer contour is cut
// and its islands stay, on either skin.
TEST_F(CutOut, IslandsStayWhateverTheOrderAndSenseOfTheContours) {
  const std::vector<QRVMathPoint2D> outer = {{20, 15}, {80, 15}, {80, 45}, {20, 45}};
  const std::vector<QRVMathPoint2D> left = {{30, 25}, {40, 25}, {40, 35}, {30, 35}};
  const std::vector<QRVMathPoint2D> right = {{60, 25}, {70, 25}, {70, 35}, {60, 35}};
  const auto reversed = [](std::vector<QRVMathPoint2D> points) {
    std::reverse(points.begin(), points.end());
    return points;
  };
  const struct {
    const char* name;
    std::vector<std::vector<QRVMathPoint2D>> contours;
    int skin;
    double height;  // of the sketch: on the skin it is laid there, on the other skin it is extruded
  } cases[] = {
      {"outer first", {outer, left, right}, 0, 0},
      {"outer first, on the top skin", {outer, left, right}, 1, 2},
      {"island first", {left, outer, right}, 0, 0},
      {"outer last, clockwise", {left, right, reversed(outer)}, 0, 0},
      {"islands clockwise", {outer, reversed(left), reversed(right)}, 1, 2},
      {"every contour clockwise, island first", {reversed(right), reversed(outer), reversed(left)}, 1, 2},
      {"outer first, extruded", {outer, left, right}, 0, 2},
      {"island first, extruded", {left, outer, right}, 0, 2},
      {"island first, clockwise, extruded", {reversed(right), reversed(outer), left}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetPart plate = Plate({100, 60, 2});
    ASSERT_EQ(plate.Update(), "");
    const QRVISketch_var sketch =
        QRVISketchFactory_var(plate.Host().Container())->CreateSketch({0, 0, c.height}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    for (const auto& contour : c.contours) {
      QRVI2DWFFactory& draw = *QRVI2DWFFactory_var(sketch.Get());
      for (size_t i = 0; i < contour.size(); ++i)
        draw.CreateLine(contour[i], contour[(i + 1) % contour.size()]);
    }
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(plate.Host().Container())->CreateCutOut(plate.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(cutOut->SetSkinType(c.skin), S_OK);
    ASSERT_EQ(plate.Update(), "");
    ExpectSoundSheet(plate);
    const double volume = PlateVolume - (60 * 30 - 2 * 10 * 10) * 2;
    EXPECT_VOLUME(plate.Folded(), volume);
    EXPECT_VOLUME(plate.Flat(), volume);
    EXPECT_EQ(Lumps(plate.Folded()), 3);
    EXPECT_EQ(Lumps(plate.Flat()), 3);
  }
}

// An island inside an island is cut again, whichever of the three contours the sketch gives first.
TEST_F(CutOut, AnIslandInAnIslandIsCutWhicheverContourComesFirst) {
  const std::vector<QRVMathPoint2D> outer = {{20, 15}, {80, 15}, {80, 45}, {20, 45}};
  const std::vector<QRVMathPoint2D> middle = {{30, 20}, {70, 20}, {70, 40}, {30, 40}};
  const std::vector<QRVMathPoint2D> inner = {{45, 25}, {55, 25}, {55, 35}, {45, 35}};
  for (const auto& contours : {std::vector{outer, middle, inner}, std::vector{middle, outer, inner},
                               std::vector{inner, middle, outer}}) {
    SheetPart plate = Plate({100, 60, 2});
    ASSERT_EQ(plate.Update(), "");
    const QRVISketch_var sketch =
        QRVISketchFactory_var(plate.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    for (const auto& contour : contours) {
      QRVI2DWFFactory& draw = *QRVI2DWFFactory_var(sketch.Get());
      for (size_t i = 0; i < contour.size(); ++i)
        draw.CreateLine(contour[i], contour[(i + 1) % contour.size()]);
    }
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(plate.Host().Container())->CreateCutOut(plate.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(plate.Update(), "");
    ExpectSoundSheet(plate);
    const double volume = PlateVolume - (60 * 30 - 40 * 20 + 10 * 10) * 2;
    EXPECT_VOLUME(plate.Folded(), volume);
    EXPECT_VOLUME(plate.Flat(), volume);
    EXPECT_EQ(Lumps(plate.Folded()), 2);
  }
}

// An open line across the plate removes what lies on the cut-out's side of it; the other side when the
// side is inverted. A thick line removes its band, the first thickness on one side and the second on the
// other.
struct OpenCase {
  const char* name;
  bool inverted;
  double first, second;  // the thicknesses of a thick line, none when 0
  QRVMathPoint2D from, to;
  double kept;
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }
class OpenProfiles : public CutOut, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenProfiles, CutTheirSideInBothViews) {
  const OpenCase& c = GetParam();
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Line(c.from, c.to)));
  if (c.inverted) {
    ASSERT_EQ(cutOut->InvertSide(), S_OK);
  }
  if (c.first > 0) Thicken(cutOut, c.first, c.second);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    CutOuts, OpenProfiles,
    testing::Values(OpenCase{"AcrossAtX30", false, 0, 0, {30, -10}, {30, 70}, 30 * 60 * 2},
                    OpenCase{"AcrossAtX30Inverted", true, 0, 0, {30, -10}, {30, 70}, 70 * 60 * 2},
                    OpenCase{"ThickLine", false, 2, 3, {30, 30}, {70, 30}, PlateVolume - 40 * 5 * 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The faults of a profile end the update on the cut-out with their key.
struct FaultCase {
  const char* name;
  SheetPart::Drawing profile;
  bool thick;
  const char* key;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
class Faults : public CutOut, public testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, FailTheUpdateWithTheirKey) {
  const FaultCase& c = GetParam();
  const QRVICutOut_var cutOut = AddCutOut(Sketch(c.profile));
  if (c.thick) Thicken(cutOut, 1, 1);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find(c.key), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), PlateVolume);
}

INSTANTIATE_TEST_SUITE_P(
    CutOuts, Faults,
    testing::Values(FaultCase{"MissesTheSheet", Box(200, 20, 20, 10), false, "QRVSmCutOutError_ERR_0100"},
                    FaultCase{"BowTie",
                              [](QRVI2DWFFactory& draw) {
                                DrawPolygon(draw, {{30, 20}, {50, 30}, {50, 20}, {30, 30}});
                              },
                              false, "QRVSmCutOutError_ERR_0230"},
                    FaultCase{"OpenLineEndingInsideTheSheet", Line({30, -10}, {30, 30}), false,
                              "QRVSmCutOutError_ERR_0310"},
                    FaultCase{"ThickClosedProfile", Box(30, 20, 20, 10), true, "QRVSmCutOutError_ERR_0540"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The plate bent up at x = 40 with the radius 4, K factor 0.4 and 90 degrees. The bottom skin is the outer
// one: the bend's outer face turns about the axis (40, y, r + t).
template <class Fixture>
class BentAtX40 : public Fixture {
 protected:
  static constexpr double r = 4, t = 2, k = 0.4;
  static constexpr double flatBend = (r + k * t) * pi / 2;
  static constexpr double foldedBend = (r + t / 2) * pi / 2;
  static constexpr double bentVolume = PlateVolume - 60 * t * (flatBend - foldedBend);
  void SetUp() override {
    this->part.WithRadius(r).WithKFactor(k).Bend({.at = 40});
    ASSERT_EQ(this->part.Update(), "");
  }
};

using AcrossTheBend = BentAtX40<CutOut>;

// A slot drawn on the flat pattern from 5 before the bend zone to 5 after it removes its rectangle there
// and, folded, its two straight ends and the quarter ring between the radii r and r + t; a cut-out after
// it on the moved leg still maps.
TEST_F(AcrossTheBend, ASlotAcrossTheBendAndACutOutAfterItMapBothWays) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddCutOut(Sketch(Rectangle(35, 20, 10 + flatBend, 10)));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double slotFolded = 2 * 5 * 10 * t + pi / 4 * ((r + t) * (r + t) - r * r) * 10;
  EXPECT_VOLUME(part.Flat(), PlateVolume - (10 + flatBend) * 10 * t);
  EXPECT_VOLUME(part.Folded(), bentVolume - slotFolded);

  AddCutOut(Sketch(Rectangle(70, 35, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), PlateVolume - (10 + flatBend) * 10 * t - 20 * 10 * t);
  EXPECT_VOLUME(part.Folded(), bentVolume - slotFolded - 20 * 10 * t);
}

// A slot whose side lies a hair off a bend line, outside the zone. Further from it than the resolution
// it is cut, though its short pieces lie within the lay-down's tolerance of the bend line over most of
// their length; within the resolution the side runs along the edge between the flat and the bend, the
// side to cut cannot be told there, and the update fails leaving the sheet whole.
struct NearTheLine {
  double gap;         // from the bend line to the slot's side, outside the zone
  bool after;         // the side by the bend line of the moved leg, else of the fixed one
  const char* error;  // empty when the slot is cut
};
std::string QRVParamText(const NearTheLine& c) {
  using ::QRVParamText;
  return "Gap" + QRVParamText(c.gap) + (c.after ? "ByTheMovedLeg" : "ByTheFixedLeg");
}
QRV_PARAM_PRINTER(NearTheLine)

class AcrossTheBendNearItsLines : public AcrossTheBend, public testing::WithParamInterface<NearTheLine> {};

// Drawn on the flat pattern from the gap before the bend zone to 5 after it, or the other way round.
TEST_P(AcrossTheBendNearItsLines, FlatSlotIsCutOrFailsAsOnTheLine) {
  const NearTheLine c = GetParam();
  const double before = c.after ? 5 : c.gap, after = c.after ? c.gap : 5;
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddCutOut(Sketch(Rectangle(40 - before, 20, before + flatBend + after, 10)));
  const std::string error = part.Host().Update();
  if (*c.error) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFlatView, "result")), PlateVolume);
    return;
  }
  ASSERT_EQ(error, "");
  ExpectSoundSheet(part);
  const double slotFolded = (before + after) * 10 * t + pi / 4 * ((r + t) * (r + t) - r * r) * 10;
  EXPECT_VOLUME(part.Flat(), PlateVolume - (before + flatBend + after) * 10 * t);
  EXPECT_VOLUME(part.Folded(), bentVolume - slotFolded);
}

INSTANTIATE_TEST_SUITE_P(CutOuts, AcrossTheBendNearItsLines,
                         testing::Values(NearTheLine{0.0025, false, ""}, NearTheLine{0.0025, true, ""},
                                         NearTheLine{0.0015, false, ""}, NearTheLine{0.0015, true, ""},
                                         NearTheLine{0.0005, false, "QRVSmCutOutError_ERR_0320"},
                                         NearTheLine{0.0005, true, "QRVSmCutOutError_ERR_0320"},
                                         NearTheLine{0, false, "QRVSmCutOutError_ERR_0320"},
                                         NearTheLine{0, true, "QRVSmCutOutError_ERR_0320"}),
                         QRVParamName());

// Sketched under the folded part on the fixed leg, from x = 30 to the gap before the bend line.
class UnderTheLegNearItsBendLine : public AcrossTheBend, public testing::WithParamInterface<NearTheLine> {};

TEST_P(UnderTheLegNearItsBendLine, FoldedSlotIsCutOrFailsAsOnTheLine) {
  const NearTheLine c = GetParam();
  AddCutOut(Sketch(Rectangle(30, 20, 10 - c.gap, 10)));
  const std::string error = part.Host().Update();
  if (*c.error) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  ASSERT_EQ(error, "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), bentVolume - (10 - c.gap) * 10 * t);
  EXPECT_VOLUME(part.Flat(), PlateVolume - (10 - c.gap) * 10 * t);
}

INSTANTIATE_TEST_SUITE_P(CutOuts, UnderTheLegNearItsBendLine,
                         testing::Values(NearTheLine{0.0025, false, ""}, NearTheLine{0.0015, false, ""},
                                         NearTheLine{0.0005, false, "QRVSmCutOutError_ERR_0320"},
                                         NearTheLine{0, false, "QRVSmCutOutError_ERR_0320"}),
                         QRVParamName());

// A notch on the flat pattern across the bend and over the border of the sheet: its mapped wire ends where
// the bend lines meet the border, at corners of the folded skin.
TEST_F(AcrossTheBend, ANotchOverTheBorderAcrossTheBendMapsBothWays) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddCutOut(Sketch(Rectangle(35, -10, 10 + flatBend, 20)));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double notchFolded = 2 * 5 * 10 * t + pi / 4 * ((r + t) * (r + t) - r * r) * 10;
  EXPECT_VOLUME(part.Flat(), PlateVolume - (10 + flatBend) * 10 * t);
  EXPECT_VOLUME(part.Folded(), bentVolume - notchFolded);
}

// A rectangle sketched under the folded part over 30 <= x <= 44 reaches up the outer face of the bend to
// the angle asin(4 / 6), and the cut goes through the thickness along the radius there. The flat pattern
// loses the image of that line on the neutral fibre, (r + k t) times the angle after the bend line.
TEST_F(AcrossTheBend, ACutOutSketchedInTheFoldedViewCrossesTheBend) {
  AddCutOut(Sketch(Rectangle(30, 20, 14, 10)));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double angle = std::asin(4 / (r + t));
  EXPECT_VOLUME(part.Folded(), bentVolume - 10 * 10 * t - angle / 2 * ((r + t) * (r + t) - r * r) * 10);
  EXPECT_VOLUME(part.Flat(), PlateVolume - (10 + (r + k * t) * angle) * 10 * t);
}

}  // namespace

namespace {

// Cut-outs of the advanced context: the profile is extruded in 3D and the solid trimmed by it.
class Advanced : public CutOut {
 protected:
  QRVICutOut_var AddAdvanced(const QRVISpecObject_var& profile, double start, double end) {
    const QRVICutOut_var cutOut = AddCutOut(profile);
    if (!cutOut) return cutOut;
    EXPECT_EQ(cutOut->SetType(1), S_OK);
    EXPECT_TRUE(cutOut->IsAdvanced());
    for (const auto& [index, value] : {std::pair{0, start}, std::pair{1, end}}) {
      EXPECT_EQ(cutOut->SetLimitType(index, 0), S_OK);
      EXPECT_EQ(cutOut->SetLimitValue(index, value), S_OK);
    }
    return cutOut;
  }
  // A circle of radius 5 on a plane tilted by the angle about y, whose normal points down through the
  // middle of the plate from 10 above it.
  QRVISpecObject_var TiltedCircleSketch(double angle) const {
    const QRVMathVector axis(std::sin(angle), 0, -std::cos(angle));
    const QRVMathPoint origin = QRVMathPoint(50, 30, 1) - 10.0 * axis;
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())
                                      ->CreateSketch(origin, {0, 1, 0}, axis ^ QRVMathVector(0, 1, 0));
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreateCircle({0, 0}, 5);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  // The middle in x of the hole's edges on the bottom (z = 0) and on the top (z = 2) of a view.
  static std::pair<double, double> OpeningCentres(const QRVBody* body) {
    QRVMathBox bottom, top;
    for (QRVCell* cell : body->GetAllCells(1)) {
      QRVMathBox box = cell->GetBoundingBox();
      QRVMathPoint low, high;
      box.GetExtremities(low, high);
      if (low.GetX() < 10 || high.GetX() > 90 || low.GetY() < 10 || high.GetY() > 50) continue;
      if (std::abs(high.GetZ()) < 1e-6) bottom.AddInBox(box);
      if (std::abs(low.GetZ() - 2) < 1e-6) top.AddInBox(box);
    }
    QRVMathPoint bl, bh, tl, th;
    bottom.GetExtremities(bl, bh);
    top.GetExtremities(tl, th);
    return {(bl.GetX() + bh.GetX()) / 2, (tl.GetX() + th.GetX()) / 2};
  }
};

// A pocket 20 x 10 drawn on the top skin and extruded 0.5 into the plate.
TEST_F(Advanced, APocketRemovesItsVolumeInBothViews) {
  // The flipped sketch on the top skin looks down into the plate; its second axis runs along -y.
  AddAdvanced(Sketch(Rectangle(40, -30, 20, 10), 2, true), 0, 0.5);
  ASSERT_EQ(part.Update(), "");
  // The floor of the pocket is a top face with no face across the thickness: no sheet check holds.
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
    EXPECT_VOLUME(body, PlateVolume - 20 * 10 * 0.5);
  }
}

// A circle tilted by 30 degrees removes the ellipse of its section times the thickness in both contexts:
// the advanced one cuts the oblique cylinder, its openings on the two skins 2 tan 30 apart; the basic one
// lays the circle on the skin and cuts straight through, its openings aligned.
class TiltedCircle : public Advanced, public testing::WithParamInterface<bool> {};

TEST_P(TiltedCircle, CutsTheEllipseOfItsSection) {
  const bool advanced = GetParam();
  const double angle = pi / 6;
  if (advanced)
    AddAdvanced(TiltedCircleSketch(angle), 0, 20);
  else
    AddCutOut(TiltedCircleSketch(angle));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - pi * 25 / std::cos(angle) * 2);
  const auto [bottom, top] = OpeningCentres(part.Folded());
  EXPECT_NEAR(bottom - top, advanced ? 2 * std::tan(angle) : 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(InBothContexts, TiltedCircle, testing::Bool(),
                         [](const auto& info) { return info.param ? "Advanced" : "Basic"; });

}  // namespace

namespace {

// The plate with a flange of leg 30 standing on each of its edges x = 0 and x = 100: a U-channel whose
// walls rise from the height r + t to 36, their outer faces at x = -6 and x = 106.
class Channel : public CutOut {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    for (const double x : {100.0, 0.0}) {
      part.Flange({.edge = {x, 30, 0}, .leg = 30});
      ASSERT_EQ(part.Update(), "");
    }
  }
  // A circle of radius 5 at the height 20 on a plane beside the channel at x = 120, looking along -x.
  QRVISpecObject_var CircleBeside() const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({120, 0, 0}, {0, 0, 1}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreateCircle({20, 30}, 5);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
};

// Aimed through both walls from its own plane, the circle cuts the first wall it meets with the end limit
// a new cut-out has (up to the next), and both walls up to the last.
TEST_F(Channel, ACircleBesideTheChannelCutsTheFirstWallOrBoth) {
  QRVBody_var channel;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Last(), QRVFoldedView, "result"), channel);
  ASSERT_TRUE(channel);
  const double full = QRVBodyVolume(*channel);
  const QRVISpecObject_var circle = CircleBeside();
  const QRVICutOut_var cutOut = AddCutOut(circle);
  ASSERT_EQ(cutOut->SetDirection(circle), S_OK);
  ASSERT_EQ(cutOut->SetLimitType(0, 0), S_OK);
  ASSERT_EQ(cutOut->SetLimitValue(0, 0), S_OK);
  int end = -1;
  ASSERT_EQ(cutOut->GetLimitType(1, end), S_OK);
  ASSERT_EQ(end, 1) << "not up to the next";
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), full - pi * 25 * 2);

  ASSERT_EQ(cutOut->SetLimitType(1, 2), S_OK);
  QRVISpecObject_var(cutOut.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), full - 2 * pi * 25 * 2);
}

}  // namespace

namespace {

using AdvancedAcrossTheBend = BentAtX40<Advanced>;

// A pocket drawn on the flat pattern's moved leg is carried onto the folded leg.
TEST_F(AdvancedAcrossTheBend, APocketOnTheMovedLegIsCarriedIntoTheFoldedView) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddAdvanced(Sketch(Rectangle(70, -30, 20, 10), 2, true), 0, 0.5);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
  }
  EXPECT_VOLUME(part.Flat(), PlateVolume - 20 * 10 * 0.5);
  EXPECT_VOLUME(part.Folded(), bentVolume - 20 * 10 * 0.5);
}

// A pocket 20 x 10 sketched in the folded view on the outer face x = 46 of the standing leg, aimed into the
// leg, is carried onto the flat pattern: 0.5 deep, or through the leg up to 3.
class AdvancedOnTheStandingLeg : public AdvancedAcrossTheBend, public testing::WithParamInterface<double> {};

TEST_P(AdvancedOnTheStandingLeg, IsCarriedIntoTheFlatPattern) {
  const double depth = GetParam(), removed = 20 * 10 * std::min(depth, t);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({46, 0, 0}, {0, 1, 0}, {0, 0, 1});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{20, 20}, {40, 20}, {40, 30}, {20, 30}});
  sketch->CloseEdition();
  const QRVICutOut_var cutOut = AddAdvanced(QRVISpecObject_var(sketch.Get()), 0, depth);
  ASSERT_EQ(cutOut->InvertDirection(true), S_OK);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
  }
  EXPECT_VOLUME(part.Folded(), bentVolume - removed);
  EXPECT_VOLUME(part.Flat(), PlateVolume - removed);
}

INSTANTIATE_TEST_SUITE_P(Depths, AdvancedOnTheStandingLeg, testing::Values(0.5, 3.0),
                         [](const auto& info) { return info.param < 1 ? "Pocket" : "Through"; });

}  // namespace

namespace {

// Advanced cut-outs that cannot be made: the update names why and the wall keeps the whole plate.
struct AdvancedFault {
  const char* name;
  SheetPart::Drawing profile;
  double start, end;
  const char* key;
};
void PrintTo(const AdvancedFault& c, std::ostream* out) { *out << c.name; }
class AdvancedFaults : public Advanced, public testing::WithParamInterface<AdvancedFault> {};

TEST_P(AdvancedFaults, FailTheUpdateWithTheirKey) {
  const AdvancedFault& c = GetParam();
  AddAdvanced(Sketch(c.profile, 2, true), c.start, c.end);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find(c.key), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), PlateVolume);
}

INSTANTIATE_TEST_SUITE_P(
    CutOuts, AdvancedFaults,
    testing::Values(
        // The pocket takes the whole plate through its thickness: the trim leaves no sheet.
        AdvancedFault{"CoversThePlate", Box(-10, -80, 120, 100), 0, 3, "QRVSmCutOutError_ERR_0100"},
        AdvancedFault{"OpenSketch", Line({30, -70}, {30, 10}), 0, 3, "QRVSmCutOutError_ERR_0370"},
        // From 3 to 5 above the top skin: the extrusion meets nothing of the solid.
        AdvancedFault{"AboveThePlate", Box(40, -30, 20, 10), 5, -3, "QRVSmCutOutError_ERR_0530"}),
    [](const auto& info) { return std::string(info.param.name); });

// An open line of the flipped sketch thickened into a band and extruded into the plate: the first
// thickness on one side and the second on the other, or the first on both sides from the middle.
struct AdvancedBand {
  const char* name;
  SheetPart::Drawing profile;
  double depth;
  bool middle;
  double removed;
  int pieces;
};
void PrintTo(const AdvancedBand& c, std::ostream* out) { *out << c.name; }
class AdvancedBands : public Advanced, public testing::WithParamInterface<AdvancedBand> {};

TEST_P(AdvancedBands, RemoveTheirBandInBothViews) {
  const AdvancedBand& c = GetParam();
  const QRVICutOut_var cutOut = AddAdvanced(Sketch(c.profile, 2, true), 0, c.depth);
  Thicken(cutOut, 1, 1.5);
  ASSERT_EQ(cutOut->SetMiddlePosition(c.middle ? 1 : 0), S_OK);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
    EXPECT_EQ(body->GetDomainCount(), c.pieces);
    EXPECT_VOLUME(body, PlateVolume - c.removed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CutOuts, AdvancedBands,
    testing::Values(AdvancedBand{"AcrossThePlate", Line({30, -70}, {30, 10}), 3, false, 2.5 * 60 * 2, 2},
                    AdvancedBand{"AcrossThePlateFromTheMiddle", Line({30, -70}, {30, 10}), 3, true,
                                 2 * 60 * 2, 2},
                    // The line enters at y = 60 and stops at y = 30, the band 0.5 deep.
                    AdvancedBand{"IntoThePlate", Line({30, -70}, {30, -30}), 0.5, false, 30 * 2.5 * 0.5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With the side turned, the advanced pocket keeps what lies inside it and the rest of the plate goes.
TEST_F(Advanced, ATurnedSideKeepsThePocketAlone) {
  const QRVICutOut_var cutOut = AddAdvanced(Sketch(Rectangle(40, -30, 20, 10), 2, true), 0, 0.5);
  ASSERT_EQ(cutOut->InvertSide(), S_OK);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
    EXPECT_VOLUME(body, 20 * 10 * 0.5);
  }
}

}  // namespace

namespace {

// A part stored at the level 200 takes the older shape operator for its advanced cut-outs. A pocket from
// the top skin with its end up to the next or the last face goes through the plate; up to a plane at the
// height 1.5 it stops at the plane.
struct EndLimitCase {
  const char* name;
  int mode;
  double removed;
};
void PrintTo(const EndLimitCase& c, std::ostream* out) { *out << c.name; }
class OlderAdvancedLimits : public Advanced, public testing::WithParamInterface<EndLimitCase> {};

TEST_P(OlderAdvancedLimits, EndThePocketWhereTheySay) {
  const EndLimitCase& c = GetParam();
  const QRVICutOut_var cutOut = AddAdvanced(Sketch(Rectangle(40, -30, 20, 10), 2, true), 0, 0.5);
  QRVZLPSoftwareConfiguration(cutOut.Get(), nullptr)
      .GetConfiguration()
      ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 200);
  const QRVISpecObject_var plane =
      QRVIJWDFactory_var(part.Host().Container())
          ->CreatePlane(
              QRVMathPlane(QRVMathPoint(0, 0, 1.5), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)));
  plane->Update();
  QRVISpecObject_var end;
  ASSERT_EQ(cutOut->GetLimit(1, end), S_OK);
  QRVIPrismLimit_var(end.Get())->SetLimit(c.mode, 0, c.mode == QRVLimitUpToElement ? plane.Get() : nullptr);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
    EXPECT_VOLUME(body, PlateVolume - c.removed);
  }
}

INSTANTIATE_TEST_SUITE_P(CutOuts, OlderAdvancedLimits,
                         testing::Values(EndLimitCase{"UpToTheNext", QRVLimitUpToNext, 20 * 10 * 2},
                                         EndLimitCase{"UpToTheLast", QRVLimitUpToLast, 20 * 10 * 2},
                                         EndLimitCase{"UpToAPlane", QRVLimitUpToElement, 20 * 10 * 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class BandAcrossTheBend : public BentAtX40<Advanced>, public testing::WithParamInterface<bool> {};

// A line along the flat pattern at y = 30, thickened by 1 on each side, cuts a band 2 wide over the whole
// length of the part and across the bend, in either context: both views fall in two, each losing the
// band's share of its width.
TEST_P(BandAcrossTheBend, SplitsBothViewsFromTheFlatPattern) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVICutOut_var cutOut = GetParam() ? AddAdvanced(Sketch(Line({-10, -30}, {120, -30}), 2, true), 0, 3)
                                           : AddCutOut(Sketch(Line({-10, 30}, {120, 30})));
  Thicken(cutOut, 1, 1);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  for (const QRVBody* body : {part.Folded(), part.Flat()}) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(QRVIsValidBody(*body));
    EXPECT_EQ(body->GetDomainCount(), 2);
  }
  EXPECT_VOLUME(part.Flat(), PlateVolume * 58 / 60);
  EXPECT_VOLUME(part.Folded(), bentVolume * 58 / 60);
}

INSTANTIATE_TEST_SUITE_P(InBothContexts, BandAcrossTheBend, testing::Bool(),
                         [](const auto& info) { return info.param ? "Advanced" : "Basic"; });

}  // namespace

namespace {

// A surface standing across the plate at x = 30 splits the sheet along its plane: the cut-out keeps the
// side x > 30 in both views, in either context and from either view. On both skins (skin type 2) the
// basic cut-out also warns of a cut by a surface through a face that may not be planar.
struct SplitCase {
  const char* name;
  bool advanced, fromTheFlat;
  int skinType;  // -1 leaves the new cut-out's own
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }
class SplittingSurfaces : public Advanced, public testing::WithParamInterface<SplitCase> {};

TEST_P(SplittingSurfaces, KeepTheirSideInBothViews) {
  const SplitCase& c = GetParam();
  QRVGeoFactory& factory = *part.Host().Factory();
  QRVBody* wall =
      Sweep(factory, Polyline(factory, {{30, -10, -5}, {30, -10, 7}}), {30, -10, -5}, {30, 70, -5});
  const QRVISpecObject_var surface = QRVIJWDFactory_var(part.Host().Container())->CreateDatum(wall);
  surface->Update();
  if (c.fromTheFlat) part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVICutOut_var cutOut = c.advanced ? AddAdvanced(surface, 0, 3) : AddCutOut(surface);
  if (c.skinType >= 0) {
    ASSERT_EQ(cutOut->SetSkinType(c.skinType), S_OK);
  }
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_EQ(cutOut->IsProfileSurfaceOrVolume(), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(70 * 60 * 2);
  EXPECT_EQ(HasWarning(part, "CutOut_WarningMessage_04_1"), c.skinType == 2);
}

INSTANTIATE_TEST_SUITE_P(CutOuts, SplittingSurfaces,
                         testing::Values(SplitCase{"Basic", false, false, -1},
                                         SplitCase{"BasicOnBothSkins", false, false, 2},
                                         SplitCase{"BasicFromTheFlat", false, true, -1},
                                         SplitCase{"Advanced", true, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A part stored at the level 30 cuts its basic cut-outs with the older shape operator, and the sides of
// the shape along the skin tell what is kept. A slot drawn anticlockwise on the flat pattern across the
// bend, or sketched under the folded part over the bend, lies over several faces and is cut out; a line
// thickened by 1 on each side across the fixed leg, whichever way it is drawn, loses its band of 2 x 60.
struct OlderCase {
  const char* name;
  bool fromTheFlat, thick;
  SheetPart::Drawing profile;
};
void PrintTo(const OlderCase& c, std::ostream* out) { *out << c.name; }
class OlderAcrossTheBend : public BentAtX40<CutOut>, public testing::WithParamInterface<OlderCase> {};

TEST_P(OlderAcrossTheBend, KeepsTheSheetAroundTheCut) {
  const OlderCase& c = GetParam();
  if (c.fromTheFlat) part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVICutOut_var cutOut = AddCutOut(Sketch(c.profile));
  QRVZLPSoftwareConfiguration(cutOut.Get(), nullptr)
      .GetConfiguration()
      ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 30);
  if (c.thick) Thicken(cutOut, 1, 1);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  ASSERT_LT(QRVZLPSoftwareConfiguration(cutOut.Get(), nullptr).GetLevel(), 39) << "the older operator";
  ExpectSoundSheet(part);
  const double ring = pi / 4 * ((r + t) * (r + t) - r * r) * 10;
  const double angle = std::asin(4 / (r + t));
  const std::string name = c.name;
  double flat = 0, folded = 0;
  if (name == "FlatSlot") {
    flat = (10 + flatBend) * 10 * t;
    folded = 2 * 5 * 10 * t + ring;
  } else if (name == "FoldedSlot") {
    flat = (10 + (r + k * t) * angle) * 10 * t;
    folded = 10 * 10 * t + angle / 2 * ((r + t) * (r + t) - r * r) * 10;
  } else {
    flat = folded = 2 * 60 * t;
  }
  EXPECT_VOLUME(part.Flat(), PlateVolume - flat);
  EXPECT_VOLUME(part.Folded(), bentVolume - folded);
}

INSTANTIATE_TEST_SUITE_P(CutOuts, OlderAcrossTheBend,
                         testing::Values(OlderCase{"FlatSlot", true, false,
                                                   Box(35, 20, 10 + (4 + 0.4 * 2) * pi / 2, 10)},
                                         OlderCase{"FoldedSlot", false, false, Box(30, 20, 14, 10)},
                                         OlderCase{"ThickLineUp", false, true, Line({30, -10}, {30, 70})},
                                         OlderCase{"ThickLineDown", false, true, Line({30, 70}, {30, -10})}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
