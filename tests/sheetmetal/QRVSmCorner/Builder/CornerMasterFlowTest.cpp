// The corner builder in the feature's definition view: it drives the feature's operator on the edges,
// with their selections and the build diagnosis, and thickens what the operator computed.
#include "CornerBuilderFixture.h"

namespace {

double CornerArea(double radius) { return radius * radius * (1 - Pi / 4); }

SheetPart LPlate() {
  return SheetPart(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
}

// What a build of the corner feature by the arc operator saw, with the diagnosis the feature kept.
struct MasterBuild {
  HRESULT built = E_FAIL;
  OperatorRun run;
  QRVBody* result = nullptr;
  std::vector<QRVMathPoint> faulty, all;
  bool hasDiagnosis = false;
};

class CornerMasterFlow : public CornerBuilderTest {
 protected:
  void TearDown() override { SetDiagnosisModeOn(false); }

  // The feature on the thickness edges nearest the points, rounded by the arc operator in the folded view;
  // the flat view, when given a shape, builds it as the slave.
  MasterBuild BuildCorners(SheetPart& part, std::initializer_list<QRVMathPoint> at, double radius,
                           short level = 0, const TestCornerBuilder::ShapeStep& slaveShape = {}) {
    QRVListValQRVISpecObject_var edges;
    for (const QRVMathPoint& point : at) edges.Append(part.EdgeAt(point));
    const QRVISpecObject_var corner = part.Host().AddSheet("Corner");
    if (level) StoreAtLevel(corner, level);
    MasterBuild seen;
    QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
      TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
      builder.specs = edges;
      builder.radius = radius;
      ASSERT_EQ(builder.Initialize(), S_OK);
      seen.built = builder.Build();
      seen.run = builder.operatorRun;
      seen.result = builder.GetResultBody().Get();
      const QRVIJWDBuildDiagnosis_var diagnosis(feature);
      QRVGmoBuildDiagnosisData* held = nullptr;
      if (diagnosis && SUCCEEDED(diagnosis->GetDiagnosisData(held)) && held) {
        auto* data = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(held);
        ASSERT_TRUE(data);
        seen.hasDiagnosis = true;
        QRVListPtrQRVEdge list;
        data->GetFaultyEdgeList(list);
        for (QRVEdge* edge : list) seen.faulty.push_back(edge->GetOwnPoint());
        data->GetAllEdges(list);
        for (QRVEdge* edge : list) seen.all.push_back(edge->GetOwnPoint());
      }
    });
    if (slaveShape)
      QRVTestPart::On("Corner", QRVFlatView, [&](QRVISpecObject* feature, const char*) {
        TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFlat, {});
        builder.slaveShape = slaveShape;
        ASSERT_EQ(builder.Initialize(), S_OK);
        ASSERT_TRUE(builder.IsSlave());
        slaveBuilt = builder.Build();
      });
    part.Update();
    return seen;
  }

  HRESULT slaveBuilt = E_FAIL;
};

}  // namespace

TEST_F(CornerMasterFlow, TheOperatorRoundsEveryEdgeAndTheSheetLosesEachCorner) {
  auto part = Plate({100, 60, 2});
  part.Update();
  const MasterBuild seen = BuildCorners(part, {{100, 60, 1}, {0, 0, 1}}, 10);
  ASSERT_EQ(seen.built, S_OK);
  EXPECT_EQ(seen.run.runs, 1);
  EXPECT_FALSE(seen.run.diagnosed);
  ASSERT_TRUE(seen.result);
  EXPECT_EQ(seen.result, part.Folded());
  ExpectSoundSolid(*seen.result, 12000 - 2 * CornerArea(10) * 2);
  EXPECT_EQ(seen.result->GetCellCount(2), 8);
}

// The operator hears of the edges' selections from level 79.
TEST_F(CornerMasterFlow, TheSelectionsReachTheOperatorFromTheirLevel) {
  for (const auto& [level, selections] : {std::pair<short, int>{78, 0}, {79, 2}}) {
    SCOPED_TRACE(level);
    auto part = Plate({100, 60, 2});
    part.Update();
    const MasterBuild seen = BuildCorners(part, {{100, 60, 1}, {0, 0, 1}}, 10, level);
    EXPECT_EQ(seen.built, S_OK);
    EXPECT_EQ(seen.run.selections, selections);
  }
}

// The L plate's corner at (100, 0) has a side of 50, too short for a radius of 60. Without diagnosis the
// build fails and leaves no result; in diagnosis mode the feature keeps the edges asked and the faulty
// one, and the sheet has the one corner that could be made; before level 63 the mode changes nothing.
TEST_F(CornerMasterFlow, InDiagnosisAFaultyEdgeIsRecordedAndTheOthersBuilt) {
  struct Case {
    bool diagnosis;
    short level;
    bool built;
  };
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 62, false}}) {
    SCOPED_TRACE(testing::Message() << "diagnosis " << c.diagnosis << ", level " << c.level);
    SetDiagnosisModeOn(c.diagnosis);
    auto part = LPlate();
    part.Update();
    const MasterBuild seen = BuildCorners(part, {{0, 0, 1}, {100, 0, 1}}, 60, c.level);
    EXPECT_EQ(seen.run.diagnosed, c.diagnosis && !c.level);
    if (!c.built) {
      EXPECT_TRUE(FAILED(seen.built));
      EXPECT_FALSE(seen.result);
      EXPECT_FALSE(seen.hasDiagnosis);
      continue;
    }
    ASSERT_EQ(seen.built, S_OK);
    ASSERT_TRUE(seen.result);
    ExpectSoundSolid(*seen.result, 15000 - CornerArea(60) * 2);
    EXPECT_NEAR(QRVBodyVolume(*seen.result), 13454.867, 5e-4);
    ASSERT_TRUE(seen.hasDiagnosis);
    ASSERT_EQ(seen.faulty.size(), 1u);
    EXPECT_NEAR(seen.faulty[0].DistanceTo({100, 0, 1}), 0, 1e-9);
    ASSERT_EQ(seen.all.size(), 2u);
    EXPECT_NEAR(seen.all[0].DistanceTo({0, 0, 1}), 0, 1e-9);
    EXPECT_NEAR(seen.all[1].DistanceTo({100, 0, 1}), 0, 1e-9);
  }
}

// The library's previews set the preview after the initialisation and show every edge; a preview set up
// before it shows its one edge. Either way the shape stays in the definition view, with the cells of the
// last corner, and nothing is reported.
TEST_F(CornerMasterFlow, APreviewShowsTheShapeOfItsEdges) {
  auto part = Plate({100, 60, 2});
  part.Update();
  QRVListValQRVISpecObject_var edges;
  edges.Append(part.EdgeAt({100, 60, 1}));
  edges.Append(part.EdgeAt({0, 0, 1}));
  part.Host().AddSheet("Corner");
  struct Preview {
    bool beforeInitialisation;
    int arcs;
    int selections;
    QRVMathPoint corner;
  };
  std::vector<Preview> previews = {{false, 0, 0, {}}, {true, 0, 0, {}}};
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    for (Preview& preview : previews) {
      TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
      builder.specs = edges;
      builder.radius = 10;
      if (preview.beforeInitialisation) {
        builder.ActivePreviewContext();
        builder.SetEdgeForPreview(edges[1]);
      }
      ASSERT_EQ(builder.Initialize(), S_OK);
      builder.ActivePreviewContext();
      ASSERT_EQ(builder.BuildShape(), S_OK);
      ASSERT_TRUE(builder.GetShapeBody());
      preview.arcs = builder.GetShapeBody()->GetDomainCount();
      preview.selections = builder.operatorRun.selections;
      QRVVertex_var vertex;
      QRVEdge_var first, second;
      builder.GetEgdesAndVertexForPreview(vertex, first, second);
      ASSERT_TRUE(vertex && first && second);
      preview.corner = vertex->GetMathPoint();
    }
  });
  part.Update();
  EXPECT_EQ(previews[0].arcs, 2);
  EXPECT_EQ(previews[0].selections, 0);
  EXPECT_NEAR(previews[0].corner.DistanceTo({0, 0, 0}), 0, 1e-9);
  EXPECT_EQ(previews[1].arcs, 1);
  EXPECT_EQ(previews[1].selections, 1);
  EXPECT_NEAR(previews[1].corner.DistanceTo({100, 60, 0}), 0, 1e-9);
}

// In diagnosis the other view has nothing to carry from a master that met a faulty edge: its build fails
// whatever its own shape, and succeeds once every edge could be made.
TEST_F(CornerMasterFlow, InDiagnosisTheSlaveFailsWhenTheMasterMetAFaultyEdge) {
  SetDiagnosisModeOn(true);
  for (const auto& [radius, slaveBuilds] : {std::pair<double, bool>{60, false}, {10, true}}) {
    SCOPED_TRACE(radius);
    auto part = LPlate();
    part.Update();
    const MasterBuild seen = BuildCorners(part, {{0, 0, 1}, {100, 0, 1}}, radius, 0,
                                          ArcAt({0, 0, 0}, {100, 0, 0}, {0, 100, 0}, radius));
    ASSERT_EQ(seen.built, S_OK);
    EXPECT_EQ(seen.faulty.size(), slaveBuilds ? 0u : 1u);
    EXPECT_EQ(SUCCEEDED(slaveBuilt), slaveBuilds);
  }
}

// No edges to treat give no shape, and the shape step succeeds; each thickening then has nothing to cut
// the sheet with and fails, leaving no shape, skin or result behind, and a corner that thickens nothing
// builds with no result. With edges to treat, an operator that cannot be made leaves no shape and fails.
TEST_F(CornerMasterFlow, AShapeStepWithoutAShapeFailsOnlyWithEdgesToTreat) {
  struct Case {
    bool edges;
    double radius;  // 0: no operator
    QRVSmThickOperatorType kind;
    HRESULT shaped;
    bool built;
  };
  for (const Case& c : {Case{false, 10, QRVSmThickOperatorTrimByThick, S_OK, false},
                        Case{false, 10, QRVSmThickOperatorTrimBy3D, S_OK, false},
                        Case{false, 10, QRVSmThickOperatorSewSkin, S_OK, false},
                        Case{false, 10, QRVSmThickOperatorNone, S_OK, true},
                        Case{true, 0, QRVSmThickOperatorTrimByThick, E_FAIL, false}}) {
    SCOPED_TRACE(testing::Message() << "edges " << c.edges << ", radius " << c.radius << ", kind "
                                    << int(c.kind));
    auto part = Plate({100, 60, 2});
    part.Update();
    QRVListValQRVISpecObject_var edges;
    if (c.edges) edges.Append(part.EdgeAt({100, 60, 1}));
    part.Host().AddSheet("Corner");
    HRESULT shaped = E_UNEXPECTED, built = E_UNEXPECTED;
    bool shape = true, skin = true, result = true;
    int runs = -1;
    QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
      TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {}, c.kind);
      builder.specs = edges;
      builder.radius = c.radius;
      ASSERT_EQ(builder.Initialize(), S_OK);
      ASSERT_EQ(bool(builder.GetSkinBody()), c.kind == QRVSmThickOperatorTrimByThick);
      shaped = builder.BuildShape();
      built = builder.Build();
      shape = bool(builder.GetShapeBody());
      skin = bool(builder.GetSkinBody());
      result = bool(builder.GetResultBody());
      runs = builder.operatorRun.runs;
    });
    part.Update();
    EXPECT_EQ(shaped, c.shaped);
    EXPECT_EQ(SUCCEEDED(built), c.built);
    EXPECT_EQ(runs, c.radius > 0 ? 2 : 0);
    EXPECT_FALSE(shape);
    EXPECT_FALSE(skin);
    EXPECT_FALSE(result);
  }
}

// In diagnosis the other view reports nothing for a corner whose master met a faulty edge, so the next
// feature of that view finds no sheet before it: it does not build on a stale or missing input unseen,
// its skin extraction fails with the input error that says the input has no body.
TEST_F(CornerMasterFlow, InDiagnosisTheNextFeatureOfTheOtherViewFindsNoSheetAndSaysSo) {
  SetDiagnosisModeOn(true);
  auto part = LPlate();
  part.Update();
  QRVListValQRVISpecObject_var edges;
  edges.Append(part.EdgeAt({0, 0, 1}));
  edges.Append(part.EdgeAt({100, 0, 1}));
  const QRVISpecObject_var first = part.Host().AddSheet("Corner");
  const QRVISpecObject_var next = part.Host().AddSheet("Corner");
  HRESULT master = E_UNEXPECTED, slave = S_OK, nextFolded = E_UNEXPECTED, nextFlat = S_OK;
  std::string key;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    if (feature == first.Get()) {
      builder.specs = edges;
      builder.radius = 60;
      ASSERT_EQ(builder.Initialize(), S_OK);
      master = builder.Build();
    } else {
      nextFolded = builder.Initialize();
    }
  });
  QRVTestPart::On("Corner", QRVFlatView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFlat, {});
    if (feature == first.Get()) {
      builder.slaveShape = ArcAt({0, 0, 0}, {100, 0, 0}, {0, 100, 0}, 60);
      ASSERT_EQ(builder.Initialize(), S_OK);
      slave = builder.Build();
      return;
    }
    nextFlat = builder.Initialize();
    if (QRVError_var error = QRVError::QRVGetLastError(nextFlat)) key = error->GetMsgKey();
  });
  part.Update();
  EXPECT_EQ(master, S_OK);
  EXPECT_TRUE(FAILED(slave));
  EXPECT_FALSE(part.Flat());
  EXPECT_EQ(nextFolded, S_OK);
  EXPECT_TRUE(FAILED(nextFlat));
  EXPECT_EQ(key, "QRVBendoraInputError_ERR_0005");
}
