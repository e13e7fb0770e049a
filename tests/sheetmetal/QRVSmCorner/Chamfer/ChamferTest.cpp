// A corner chamfer cuts L1 L2 / 2 x t off a convex corner and fills as much into a concave one, with
// L2 = L1 sin a / sin(theta + a) for a length and an angle; an edge chamfer takes L1 L2 / 2 x length off
// an edge. Every result is a sound sheet of one lump in both views.
#include <cmath>
#include <numbers>

#include "ChamferFixture.h"
#include "QRVDomain.h"
#include "QRVMfErrUpdate.h"

using namespace chamfer_test;

namespace {

constexpr double Pi = std::numbers::pi;

// `degrees` is in degrees but `corner` in radians, a right angle unless given. A length of 10 at
// 30 degrees on a square corner gives 10 x 0.5 / 0.866 = 5.7735. Once the corner and the angle add
// up to more than 180 degrees the sine turns negative, and so does the result.
double SecondFromAngle(double first, double degrees, double corner = Pi / 2) {
  const double a = degrees * Pi / 180;
  return first * std::sin(a) / std::sin(corner + a);
}

// Counts only the domains of dimension 3, so stray faces or wires do not pass for a lump. A null
// body gives 0, which fails a comparison with 1 instead of crashing.
int LumpCount(const QRVBody* body) {
  int lumps = 0;
  if (body)
    for (const QRVDomain* domain : body->GetDomains()) lumps += domain->GetDimension() == 3 ? 1 : 0;
  return lumps;
}

// A volume alone would not show a sheet that has fallen into pieces with the right total, so the
// lumps are counted in each view as well.
void ExpectOneSoundLump(const SheetPart& part) {
  ExpectSoundSheet(part);
  EXPECT_EQ(LumpCount(part.Folded()), 1);
  EXPECT_EQ(LumpCount(part.Flat()), 1);
}

// One volume serves both views, because these plates have no bend and unfolding leaves their size
// alone.
struct CornerCase {
  const char* name;
  bool lPlate;
  ChamferSpec spec;
  double volume;
};

class CornerChamfer : public testing::TestWithParam<CornerCase> {};

// Convex corner of the plate at (100, 0); concave corner of the L plate at (50, 50).
TEST_P(CornerChamfer, CutsOrFillsTheTriangleInBothViews) {
  const CornerCase& c = GetParam();
  SheetPart part = c.lPlate ? LPlate() : Plate({100, 60, Thickness});
  part.Update();
  AddChamfer(part, c.spec);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundLump(part);
  EXPECT_VOLUME(part.Folded(), c.volume);
  EXPECT_VOLUME(part.Flat(), c.volume);
}

// Both points lie at z = 1, halfway up the sheet of thickness 2, so they designate the thickness
// edge at the corner and not an edge of the top or bottom face.
const QRVMathPoint PlateCorner{100, 0, 1};
const QRVMathPoint InnerCorner{50, 50, 1};

// The plate holds 100 x 60 x 2 = 12000, and lengths 10 and 6 take 10 x 6 / 2 x 2 = 60 off it,
// leaving 11940. The L plate holds 15000 and gains the same 60 at its inner corner. Reversing
// leaves the volume unchanged, so that case cannot tell which way round the lengths lie;
// ReverseExchangesTheTwoLengthsAlongTheBoundaries does.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerChamfer,
    testing::Values(
        // The new feature: a length of 1 at 45 degrees.
        CornerCase{"Defaults", false, {.edges = {PlateCorner}}, 12000 - 1 * Thickness / 2 * 1},
        CornerCase{"TwoLengths", false, {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6}, 11940},
        CornerCase{"TwoLengthsReversed",
                   false,
                   {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6, .reverse = true},
                   11940},
        CornerCase{"LengthAndAngle",
                   false,
                   {.edges = {PlateCorner}, .type = 1, .first = 10, .second = 30},
                   12000 - 10 * SecondFromAngle(10, 30) / 2 * Thickness},
        CornerCase{
            "InnerCornerFilled", true, {.edges = {InnerCorner}, .type = 0, .first = 10, .second = 6}, 15060},
        CornerCase{"DefinedInTheFlatPattern",
                   false,
                   {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6, .view = QRVFlatView},
                   11940}),
    [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(CornerChamferGeometry, ReverseExchangesTheTwoLengthsAlongTheBoundaries) {
  EXPECT_NEAR(SecondFromAngle(10, 30), 5.773503, 1e-6);
  // The cut from (90, 0) to (100, 6) or the one from (94, 0) to (100, 10).
  const std::vector<QRVMathPoint> oneCut = {{90, 0, 0}, {100, 6, 0}};
  const std::vector<QRVMathPoint> otherCut = {{94, 0, 0}, {100, 10, 0}};
  // Filled by the unreversed run alone, folded view first and flat second. That run has to come
  // first, since the reversed one is compared with it.
  std::vector<bool> first;
  for (const bool reverse : {false, true}) {
    SheetPart part = Plate({100, 60, Thickness});
    part.Update();
    AddChamfer(part, {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6, .reverse = reverse});
    ASSERT_EQ(part.Update(), "");
    for (QRVBody* body : {part.Folded(), part.Flat()}) {
      const bool one = HasFaceThrough(body, oneCut, true);
      // Comparing the two answers as unequal fails both when neither cut is found and when both
      // are.
      EXPECT_NE(one, HasFaceThrough(body, otherCut, true))
          << "exactly one of the two cuts, reverse " << reverse;
      if (!reverse)
        first.push_back(one);
      else
        EXPECT_NE(one, first.front()) << "reverse gives the other cut";
    }
    // Guards the indexing below; the reversed run adds nothing, so the size is still 2 the second
    // time round.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], first[1]) << "both views cut the same corner alike";
  }
}

// The leg's free corners, at the top of the leg (z = 36) across its thickness, or at its end in the flat
// pattern (x = 137.541440), lose 30 x 2 each folded and flat alike, wherever the chamfer is defined.
TEST(CornerChamferThroughABend, ChamfersTheLegsFreeCornersInBothViews) {
  constexpr double flatEnd = 137.541440;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    SheetPart part = Bracket();
    // Compared as strings, because two `const char*` would compare by address.
    const bool folded = std::string(view) == QRVFoldedView;
    const std::vector<QRVMathPoint> corners =
        folded ? std::vector<QRVMathPoint>{{105, 0, 36}, {105, 50, 36}}
               : std::vector<QRVMathPoint>{{flatEnd, 0, 1}, {flatEnd, 50, 1}};
    AddChamfer(part, {.edges = corners, .type = 0, .first = 10, .second = 6, .view = view});
    ASSERT_EQ(part.Update(), "");
    ExpectOneSoundLump(part);
    // Two corners lose 10 x 6 / 2 x 2 = 60 each: 13785.398 - 120 folded and 13754.144 - 120 flat.
    // The views differ because the developed bend does not have quite the volume of the folded
    // one.
    EXPECT_VOLUME(part.Folded(), 13665.398);
    EXPECT_VOLUME(part.Flat(), 13634.144);
  }
}

// `spec` must fail with `keys`, the first naming the view and the second the fault; `corrected` is
// then applied to the same feature, which must reach `volume`.
struct BadInput {
  const char* name;
  bool lPlate;
  ChamferSpec spec;
  std::vector<std::string> keys;
  ChamferSpec corrected;
  double volume;
};

class BadChamfer : public testing::TestWithParam<BadInput> {};

TEST_P(BadChamfer, FailsTheUpdateNamingTheViewAndTheFaultThenBuildsOnceCorrected) {
  const BadInput& c = GetParam();
  SheetPart part = c.lPlate ? LPlate() : Plate({100, 60, Thickness});
  part.Update();
  const QRVISpecObject_var feature = AddChamfer(part, c.spec);
  ExpectUpdateFails(part, feature, c.keys);

  const QRVISmChamfer_var chamfer(feature.Get());
  // Edges are exchanged only when their number differs. A case that corrects an edge but keeps the
  // count would go on with its old one, and `corrected.view` would go unused. New edges are picked
  // with their own view current, then the folded view is restored.
  if (c.corrected.edges.size() != c.spec.edges.size()) {
    QRVListValQRVISpecObject_var edges;
    chamfer->GetEdges(edges);
    for (const QRVISpecObject_var& edge : edges) chamfer->RemoveEdge(edge);
    part.Host().Views()->SetCurrentView(c.corrected.view);
    for (const QRVMathPoint& point : c.corrected.edges)
      chamfer->AddEdge(EdgeIn(part, c.corrected.view, point));
    part.Host().Views()->SetCurrentView(QRVFoldedView);
  }
  // Type 0 reads the two values as lengths, type 1 as a length and an angle in degrees, so the
  // setter has to match the type.
  chamfer->SetType(c.corrected.type);
  if (c.corrected.type == 0)
    chamfer->SetLengths(c.corrected.first, c.corrected.second);
  else
    chamfer->SetLengthAndAngle(c.corrected.first, c.corrected.second);
  // Marks the feature as out of date so that the next update builds it again with the corrected
  // values.
  feature->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundLump(part);
  EXPECT_VOLUME(part.Folded(), c.volume);
}

// A length of 200 exceeds both sides of the 100 x 60 plate. For 120 degrees the formula gives 10
// sin 120 / sin 210 = -17.3. In the last case one corner would be filled and the other cut; it
// alone changes the number of edges, and so goes through the edge exchange.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadChamfer,
    testing::Values(BadInput{"LengthBeyondTheSheet",
                             false,
                             {.edges = {PlateCorner}, .type = 0, .first = 200, .second = 6},
                             {"QRVBendoraInternalError_ERR_0653", "QRVBendoraInputError_ERR_0301"},
                             {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6},
                             11940},
                    BadInput{
                        "LengthBeyondTheSheetInTheFlatPattern",
                        false,
                        {.edges = {PlateCorner}, .type = 0, .first = 200, .second = 6, .view = QRVFlatView},
                        {"QRVBendoraInternalError_ERR_0654", "QRVBendoraInputError_ERR_0301"},
                        {.edges = {PlateCorner}, .type = 0, .first = 10, .second = 6, .view = QRVFlatView},
                        11940},
                    // The chamfer line would leave the corner at 90 + 120 degrees: no second length exists.
                    BadInput{"AngleBeyondTheCorner",
                             false,
                             {.edges = {PlateCorner}, .type = 1, .first = 10, .second = 120},
                             {"QRVBendoraInternalError_ERR_0653", "QRVBendoraInputError_ERR_0301"},
                             {.edges = {PlateCorner}, .type = 1, .first = 10, .second = 30},
                             12000 - 10 * SecondFromAngle(10, 30) / 2 * Thickness},
                    BadInput{"ConcaveAndConvexCornersTogether",
                             true,
                             {.edges = {InnerCorner, {100, 0, 1}}, .type = 0, .first = 10, .second = 6},
                             {"QRVBendoraInternalError_ERR_0653", "QRVBendoraInputError_ERR_0304"},
                             {.edges = {InnerCorner}, .type = 0, .first = 10, .second = 6},
                             15060}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
