// Holes in a plate 100 x 50 x 2, made through the feature factory as a host command makes them and built
// by the update engine in both views.
#include <string>
#include <vector>

#include "HoleFixture.h"

namespace {

struct HoleCase {
  const char* name;
  std::vector<QRVMathPoint2D> centres;
  const char* view;  // of the support
  double z;          // of the skin the support is
  const char* current;
};

void PrintTo(const HoleCase& c, std::ostream* out) { *out << c.name; }

class HoleCases : public Hole, public testing::WithParamInterface<HoleCase> {};

// Whichever skin bears it and whichever view is current at its creation, each circle goes through both
// views.
TEST_P(HoleCases, CutsItsCirclesThroughTheSheetInBothViews) {
  const HoleCase& c = GetParam();
  part.Host().Views()->SetCurrentView(c.current);
  const QRVISpecObject_var support = Select(c.view, {50, 25, c.z});
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Wall(), feature), S_OK);
  const QRVIZLPHole_var hole(feature.Get());
  QRVListValQRVISpecObject_var points;
  for (const QRVMathPoint2D& centre : c.centres) points.Append(PointAt(centre, c.z));
  ASSERT_EQ(hole->AddPoints(points), S_OK);
  ASSERT_EQ(hole->SetSupport(support), S_OK);
  ASSERT_EQ(hole->SetDiameter(10), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double volume = PlateWithHoles(static_cast<int>(c.centres.size()));
  EXPECT_VOLUME(part.Folded(), volume);
  EXPECT_VOLUME(part.Flat(), volume);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, HoleCases,
    testing::Values(HoleCase{"OneFromTheBottom", {{30, 25}}, QRVFoldedView, 0, QRVFoldedView},
                    HoleCase{"OneFromTheTop", {{30, 25}}, QRVFoldedView, 2, QRVFoldedView},
                    HoleCase{"TwoPoints", {{30, 25}, {70, 25}}, QRVFoldedView, 0, QRVFoldedView},
                    // A dozen circles of one feature, named in both views past their many inputs.
                    HoleCase{"TwelvePoints",
                             {{10, 13},
                              {26, 13},
                              {42, 13},
                              {58, 13},
                              {74, 13},
                              {90, 13},
                              {10, 37},
                              {26, 37},
                              {42, 37},
                              {58, 37},
                              {74, 37},
                              {90, 37}},
                             QRVFoldedView,
                             0,
                             QRVFoldedView},
                    HoleCase{"CreatedInTheFlatView", {{30, 25}}, QRVFlatView, 0, QRVFlatView}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hole, BothViewsFollowANewDiameterOrThickness) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(hole->SetDiameter(20), S_OK);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 20));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, 20));

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 20, 3));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, 20, 3));
}

TEST_F(Hole, ASideFaceIsNoSupport) {
  QRVISpecObject_var feature;
  const QRVISpecObject_var side = Select(QRVFoldedView, {100, 25, 1});
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Wall(), feature), S_OK);
  const HRESULT refused = QRVIZLPHole_var(feature.Get())->SetSupport(side);
  ASSERT_LT(refused, 0);
  EXPECT_STREQ(QRVError::QRVGetLastError(refused)->GetMsgKey(), "QRVBendoraInputError_ERR_0511");
  QRVListValQRVISpecObject_var supports;
  QRVIZLPHole_var(feature.Get())->GetSupports(supports);
  EXPECT_TRUE(supports.IsEmpty());
}

// A centre beyond the plate lies on no face of the sheet: the update says which hole cannot be cut and why.
TEST_F(Hole, ACentreOffTheSheetFailsWithTheHolesOwnMessage) {
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({150, 25}));
  ASSERT_TRUE(AddHoleOn(QRVFoldedView, {50, 25, 0}, points));
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSmHoleError_ERR_0003");
  EXPECT_NE(error.find("cannot be cut"), std::string::npos) << error;
}

// A failed hole leaves the wall's results as they were, and the hole updates once it is mended.
TEST_F(Hole, OverlappingCirclesFailAndAMendedHoleUpdates) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}, {36, 25}});
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmHoleError_ERR_0002"), std::string::npos) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), 10000);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFlatView, "result")), 10000);

  ASSERT_EQ(hole->SetDiameter(4), S_OK);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(2, 4));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(2, 4));
}

}  // namespace

namespace {

std::vector<std::pair<int, int>> TopReportSettings(QRVISpecObject* storage) {
  const QRVIMfProcReport_var report(storage);
  return report ? report->GetProcReport()->GetTopReport()->GetSettings() : std::vector<std::pair<int, int>>{};
}

}  // namespace

// Each view's result report asks its topological report for creations with the setting 6; the shape
// reports ask nothing.
TEST_F(Hole, ItsResultReportsPassTheirTopologicalSettings) {
  const QRVISpecObject_var hole(AddHole({{30, 25}}).Get());
  ASSERT_EQ(part.Update(), "");
  const std::vector<std::pair<int, int>> creations{{21, 6}};
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    EXPECT_EQ(TopReportSettings(QRVStorage(hole, view, "result")), creations);
    EXPECT_TRUE(TopReportSettings(QRVStorage(hole, view, "shape")).empty());
  }
}

// The diameter sizes the circles; only a diameter below the resolution gives way to the radius parameter.
TEST_F(Hole, ADiameterBelowTheResolutionGivesWayToTheRadius) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}}, 0);
  ASSERT_TRUE(hole);
  ASSERT_EQ(hole->SetRadius(3), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 6));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, 6));

  ASSERT_EQ(hole->SetDiameter(8), S_OK);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, 8));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, 8));
}

// Circles that cross are refused in words that name the kind of hole: a circular cut-out (type 4) or any
// other hole.
struct CrossingCase {
  int type;
  const char* words;
};
class CrossingCircles : public Hole, public testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingCircles, AreRefusedNamingTheKindOfHole) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}, {36, 25}});
  ASSERT_TRUE(hole);
  ASSERT_EQ(hole->SetType(GetParam().type), S_OK);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSmHoleError_ERR_0002");
  EXPECT_NE(error.find(GetParam().words), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Types, CrossingCircles,
                         testing::Values(CrossingCase{1, "A Hole whose circles cross"},
                                         CrossingCase{4, "A Circular Cutout whose circles cross"}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// A positioning sketch whose two arcs close a loop through two vertices is no set of centres: the hole is
// refused with its own message rather than cut as two circles at the ends of the arcs.
TEST_F(Hole, ASketchClosedThroughTwoVerticesIsNoCentre) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  QRVI2DWFFactory_var draw(sketch.Get());
  draw->CreateArc({25, 25}, {0, 1}, {35, 25});
  draw->CreateArc({35, 25}, {0, -1}, {25, 25});
  sketch->CloseEdition();
  QRVListValQRVISpecObject_var points;
  points.Append(QRVISpecObject_var(sketch.Get()));
  ASSERT_TRUE(AddHoleOn(QRVFoldedView, {50, 25, 0}, points, 4));
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSmHoleError_ERR_0003") << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), 10000);
}
