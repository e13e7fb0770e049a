// The corner builder driving the rounded corner's own operator: convex corners of a plate cut away, the
// inner corner of an L plate filled, each thickened into a sound sheet.
#include "CornerBuilderFixture.h"
#include "QRVSelections.h"

namespace {

double CornerArea(double radius) { return radius * radius * (1 - Pi / 4); }

SheetPart LPlate() {
  return SheetPart(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
}

struct RoundedCase {
  const char* name;
  bool lPlate;
  std::vector<QRVMathPoint> edges;
  double radius;
  double volume;
  int faces;
};

class RoundedCorners : public CornerBuilderTest, public ::testing::WithParamInterface<RoundedCase> {};

}  // namespace

TEST_P(RoundedCorners, TheOperatorsShapeIsThickenedIntoTheSheet) {
  const RoundedCase& c = GetParam();
  auto part = c.lPlate ? LPlate() : Plate({100, 60, 2});
  part.Update();
  QRVListValQRVISpecObject_var edges;
  for (const QRVMathPoint& point : c.edges) edges.Append(part.EdgeAt(point));
  part.Host().AddSheet("Corner");
  HRESULT built = E_FAIL;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    builder.specs = edges;
    builder.radius = c.radius;
    builder.roundedCornerOperator = true;
    ASSERT_EQ(builder.Initialize(), S_OK);
    built = builder.Build();
  });
  part.Update();
  ASSERT_EQ(built, S_OK);
  ASSERT_TRUE(part.Folded());
  ExpectSoundSolid(*part.Folded(), c.volume);
  EXPECT_EQ(part.Folded()->GetCellCount(2), c.faces);
}

INSTANTIATE_TEST_SUITE_P(
    OnPlates, RoundedCorners,
    ::testing::Values(
        // 11957.080: one convex corner of radius 10 off the 100 x 60 x 2 plate.
        RoundedCase{"OneCorner", false, {{100, 60, 1}}, 10, 12000 - CornerArea(10) * 2, 7},
        // 11828.319: all four.
        RoundedCase{"FourCorners",
                    false,
                    {{0, 0, 1}, {100, 0, 1}, {100, 60, 1}, {0, 60, 1}},
                    10,
                    12000 - 4 * CornerArea(10) * 2,
                    10},
        // 15042.920: the L plate's inner corner filled.
        RoundedCase{"InnerCorner", true, {{50, 50, 1}}, 10, 15000 + CornerArea(10) * 2, 9}),
    [](const ::testing::TestParamInfo<RoundedCase>& info) { return std::string(info.param.name); });

// The L plate's corner at (100, 0) has a side of 50, too short for 60: without diagnosis the build fails
// with the operator's input error; in diagnosis the one corner that fits is made (15000 - 7200 (1 - pi/4)
// = 13454.867) and the feature keeps the faulty edge.
TEST_F(CornerBuilderTest, TheRoundedCornersDiagnosisKeepsTheCornerThatFits) {
  for (const bool diagnosis : {false, true}) {
    SCOPED_TRACE(diagnosis);
    SetDiagnosisModeOn(diagnosis);
    auto part = LPlate();
    part.Update();
    QRVListValQRVISpecObject_var edges;
    edges.Append(part.EdgeAt({0, 0, 1}));
    edges.Append(part.EdgeAt({100, 0, 1}));
    part.Host().AddSheet("Corner");
    HRESULT built = S_OK;
    std::string key;
    QRVBody* result = nullptr;
    std::vector<QRVMathPoint> faulty;
    QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
      TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
      builder.specs = edges;
      builder.radius = 60;
      builder.roundedCornerOperator = true;
      ASSERT_EQ(builder.Initialize(), S_OK);
      built = builder.Build();
      result = builder.GetResultBody().Get();
      if (QRVError_var error = QRVError::QRVGetLastError(built)) key = error->GetMsgKey();
      QRVGmoBuildDiagnosisData* held = nullptr;
      QRVIJWDBuildDiagnosis_var(feature)->GetDiagnosisData(held);
      if (auto* data = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(held)) {
        QRVListPtrQRVEdge list;
        data->GetFaultyEdgeList(list);
        for (QRVEdge* edge : list) faulty.push_back(edge->GetOwnPoint());
      }
    });
    part.Update();
    SetDiagnosisModeOn(false);
    if (!diagnosis) {
      EXPECT_TRUE(FAILED(built));
      EXPECT_EQ(key, "QRVBendoraInputError_ERR_0300");
      EXPECT_FALSE(result);
      continue;
    }
    ASSERT_EQ(built, S_OK);
    ASSERT_TRUE(result);
    ExpectSoundSolid(*result, 15000 - CornerArea(60) * 2);
    ASSERT_EQ(faulty.size(), 1u);
    EXPECT_NEAR(faulty[0].DistanceTo({100, 0, 1}), 0, 1e-9);
  }
}

// The bracket's leg (plate 100 x 50, a flange of leg 30 on x = 100) rounded at its two free corners, the
// feature defined in either view: the definition view computes the arcs, the other carries them across the
// bend, and both views lose the two corners (13699.557 folded, 13668.303 flat) as one sound sheet.
TEST_F(CornerBuilderTest, TheLegsCornersAreRoundedInBothViewsWhereverTheyAreDefined) {
  for (const char* definition : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(definition);
    auto part = Plate({100, 50, 2});
    part.WithRadius(4);
    part.Update();
    ASSERT_TRUE(part.Flange({.leg = 30}));
    part.Update();
    const double folded = QRVBodyVolume(*part.Folded()), flat = QRVBodyVolume(*part.Flat());
    EXPECT_NEAR(folded, 13785.398, 5e-4);
    EXPECT_NEAR(flat, 13754.144, 5e-4);
    QRVListValQRVISpecObject_var edges;
    if (std::string(definition) == QRVFoldedView) {
      edges.Append(part.EdgeAt({105, 0, 36}));
      edges.Append(part.EdgeAt({105, 50, 36}));
    } else {
      // The leg's free end lies flat at x = 100 + B + 30 - 4, B the bend zone's length.
      const double end = part.Flat()->GetBoundingBox().GetHigh().GetX();
      for (const double y : {0.0, 50.0}) {
        QRVCell* nearest = nullptr;
        for (QRVCell* cell : part.Flat()->GetAllCells(1))
          if (cell->GetOwnPoint().DistanceTo({end, y, 1}) < 1e-6) nearest = cell;
        ASSERT_TRUE(nearest);
        edges.Append(
            QRVIFeaturize_var(QRVBRepDecode(nearest, QRVStorage(part.Last(), QRVFlatView, "result")).Get())
                ->Featurize());
      }
    }
    part.Host().Views()->SetCurrentView(definition);
    part.Host().AddSheet("Corner");
    std::map<std::string, HRESULT> built;
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On("Corner", view, [&, view](QRVISpecObject* feature, const char*) {
        TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(),
                                  std::string(view) == QRVFoldedView ? QRVZLPVueFolded : QRVZLPVueFlat, {});
        builder.specs = edges;
        builder.radius = 10;
        builder.roundedCornerOperator = true;
        built[view] = builder.Initialize();
        if (SUCCEEDED(built[view])) built[view] = builder.Build();
      });
    part.Update();
    EXPECT_EQ(built[QRVFoldedView], S_OK);
    EXPECT_EQ(built[QRVFlatView], S_OK);
    ASSERT_TRUE(part.Folded() && part.Flat());
    ExpectSoundSheet(part);
    EXPECT_NEAR(QRVBodyVolume(*part.Folded()), folded - 2 * CornerArea(10) * 2, 5e-4);
    EXPECT_NEAR(QRVBodyVolume(*part.Flat()), flat - 2 * CornerArea(10) * 2, 5e-4);
    EXPECT_NEAR(QRVBodyVolume(*part.Folded()), 13699.557, 5e-4);
    EXPECT_NEAR(QRVBodyVolume(*part.Flat()), 13668.303, 5e-4);
  }
}

// The library's previews turn the preview on after the initialisation, so the operator hears of no
// selection: it keeps the edges in their order and previews the arc of every convex corner, as it does
// the round face of the inner corner.
TEST_F(CornerBuilderTest, ThePreviewOfTheRoundedCornersOperatorShowsEveryCorner) {
  struct Case {
    bool lPlate;
    std::vector<QRVMathPoint> edges;
    int domains;
    int faces;
  };
  for (const Case& c : {Case{false, {{100, 60, 1}, {0, 0, 1}}, 2, 0}, Case{true, {{50, 50, 1}}, 1, 1}}) {
    SCOPED_TRACE(c.lPlate ? "inner corner" : "two convex corners");
    auto part = c.lPlate ? LPlate() : Plate({100, 60, 2});
    part.Update();
    QRVListValQRVISpecObject_var edges;
    for (const QRVMathPoint& point : c.edges) edges.Append(part.EdgeAt(point));
    part.Host().AddSheet("Corner");
    HRESULT shaped = E_UNEXPECTED;
    int domains = -1, faces = -1;
    QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
      TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
      builder.specs = edges;
      builder.radius = 10;
      builder.roundedCornerOperator = true;
      ASSERT_EQ(builder.Initialize(), S_OK);
      builder.ActivePreviewContext();
      shaped = builder.BuildShape();
      if (QRVBody* shape = builder.GetShapeBody().Get()) {
        domains = shape->GetDomainCount();
        faces = shape->GetCellCount(2);
      }
    });
    part.Update();
    EXPECT_EQ(shaped, S_OK);
    EXPECT_EQ(domains, c.domains);
    EXPECT_EQ(faces, c.faces);
  }
}
