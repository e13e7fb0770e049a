// The corner builder's master flow on real sheets: the skin it extracts, the shape trimmed by thickness
// into the sheet, the simplified trim around a corner face and its switch, and the reports.
#include <cstdlib>

#include "CornerBuilderFixture.h"
#include "InAProcessOfItsOwn.h"

namespace {

// A convex corner of radius R loses R^2 (1 - pi/4) of the plate's area; a concave one gains as much.
double CornerArea(double radius) { return radius * radius * (1 - Pi / 4); }

SheetPart LPlate() {
  return SheetPart(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
}

class CornerThickening : public CornerBuilderTest {
 protected:
  void TearDown() override { QRVSheetMetal::SetActive(QRVSmNoSimplifyCornerSwitch, false); }
};

}  // namespace

TEST_F(CornerThickening, AnArcAtThePlatesCornerCutsTheCornerAwayAcrossTheThickness) {
  auto part = Plate({100, 60, 2});
  part.Update();
  AddCorner(part, ArcAt({100, 60, 0}, {100, 0, 0}, {0, 60, 0}, 10));
  part.Update();

  const CornerBuild& folded = builds[QRVFoldedView];
  ASSERT_EQ(folded.initialized, S_OK);
  EXPECT_FALSE(folded.slave);
  // The skin is the plate's bottom face, and it is gone once the sheet is cut.
  EXPECT_EQ(folded.skinFaces, 1);
  EXPECT_EQ(folded.skinFacesLeft, 0);
  ASSERT_EQ(folded.built, S_OK);
  ASSERT_TRUE(folded.result);
  EXPECT_EQ(folded.result, part.Folded());
  ExpectSoundSolid(*folded.result, 100 * 60 * 2 - CornerArea(10) * 2);
  EXPECT_NEAR(QRVBodyVolume(*folded.result), 11957.080, 5e-4);
  // Top, bottom, the four sides and the rounded corner.
  EXPECT_EQ(folded.result->GetCellCount(2), 7);
  EXPECT_EQ(folded.storedConfigurations, 1);
}

// The round face of the L plate's inner corner joins the sheet's top and bottom faces when the trim is
// simplified; the merged face is then the sheet's face modified, not a merge of the shape's face. Exact,
// the corner keeps faces of its own on both skins. The volume is the same.
TEST_F(CornerThickening, TheInnerCornerFaceIsThickenedIntoTheSheetSimplifiedOrExact) {
  struct Case {
    bool switchedOff;
    short level;  // 0: the newest
    bool simplified;
  };
  for (const Case& c :
       {Case{false, 0, true}, Case{true, 0, false}, Case{false, 335, false}, Case{false, 336, true}}) {
    SCOPED_TRACE(testing::Message() << "switched off " << c.switchedOff << ", level " << c.level);
    builds.clear();
    QRVSheetMetal::SetActive(QRVSmNoSimplifyCornerSwitch, c.switchedOff);
    auto part = LPlate();
    part.Update();
    const QRVISpecObject_var corner = AddCorner(part, CornerFaceAt({50, 50, 0}, 10));
    if (c.level) StoreAtLevel(corner, c.level);
    part.Update();

    const CornerBuild& folded = builds[QRVFoldedView];
    ASSERT_EQ(folded.built, S_OK);
    ASSERT_TRUE(folded.result);
    ExpectSoundSolid(*folded.result, 15000 + CornerArea(10) * 2);
    EXPECT_NEAR(QRVBodyVolume(*folded.result), 15042.920, 5e-4);
    EXPECT_EQ(folded.simplified, c.simplified);
    // Six sides of the L and the round, the top and the bottom; exact, the round's own top and bottom.
    EXPECT_EQ(folded.result->GetCellCount(2), c.simplified ? 9 : 11);
    EXPECT_EQ(folded.shapeFaceMerges, 0);
    if (c.simplified) {
      EXPECT_GE(folded.inputFaceModifications, 2);
    }
  }
}

// The first failure of the two reports is the build's: a result that was not stored is no success, and
// the build leaves no shape or result behind.
TEST_F(CornerThickening, AResultThatCannotBeReportedFailsTheBuild) {
  auto part = Plate({100, 60, 2});
  part.Update();
  AddCorner(part, ArcAt({100, 60, 0}, {100, 0, 0}, {0, 60, 0}, 10),
            [](TestCornerBuilder& builder) { builder.LoseResultStorage(); });
  part.Update();

  const CornerBuild& folded = builds[QRVFoldedView];
  ASSERT_EQ(folded.initialized, S_OK);
  EXPECT_TRUE(FAILED(folded.built));
  EXPECT_FALSE(folded.result);
  EXPECT_FALSE(folded.shape);
}

// A feature is computed in the view where it was defined: there its builder is the master, in the other
// view the slave.
TEST_F(CornerThickening, TheDefinitionViewsBuilderIsTheMaster) {
  for (const char* definition : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(definition);
    auto part = Plate({100, 60, 2});
    part.Update();
    part.Host().Views()->SetCurrentView(definition);
    part.Host().AddSheet("Corner");
    std::map<std::string, int> slaves;
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On("Corner", view, [&slaves, view](QRVISpecObject* feature, const char*) {
        TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(),
                                  std::string(view) == QRVFoldedView ? QRVZLPVueFolded : QRVZLPVueFlat, {});
        EXPECT_EQ(builder.Initialize(), S_OK);
        // A second initialisation reads nothing again.
        EXPECT_EQ(builder.Initialize(), S_OK);
        slaves[view] = builder.IsSlave();
      });
    part.Update();
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[definition], 0);
    EXPECT_EQ(slaves[QRVOtherView(definition)], 1);
  }
}

// Only an edge that lies on the skin splits it; a cutting wire never rules out the simplified trim.
TEST_F(CornerThickening, AShapeEdgeOnNoCellOfTheSkinGetsNoSide) {
  auto part = Plate({100, 60, 2});
  part.Update();
  part.Host().AddSheet("Corner");
  bool ran = false;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    const auto arc = ArcAt({100, 60, 0}, {100, 0, 0}, {0, 60, 0}, 10);
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    ASSERT_EQ(builder.Initialize(), S_OK);
    QRVBody* shape = arc(builder);
    ASSERT_TRUE(shape);
    QRVBody* floating = Polyline(*builder.Factory(), {{10, 10, 5}, {20, 10, 5}});
    for (QRVDomain* wire : floating->GetDomains()) shape->AddDomain(*wire);
    builder.SetShapeForTest(shape);

    QRVListPtrQRVEdge edges;
    QRVRawCollint sides;
    QRVListPtrQRVShell shells;
    unsigned char keep = 1;
    ASSERT_EQ(builder.GetEdgesSides(edges, sides, shells, keep), S_OK);
    ASSERT_EQ(edges.Size(), 1);
    auto* arcWire = static_cast<QRVWire*>(shape->GetDomain(1));
    short sense = 0;
    arcWire->GetCell(1, &sense);
    EXPECT_EQ(edges[1], arcWire->GetCell(1));
    EXPECT_EQ(sides[1], sense);
    EXPECT_EQ(shells[1], builder.GetSkinBody()->GetDomain(1));
    EXPECT_EQ(keep, 1);
    ran = true;
  });
  part.Update();
  EXPECT_TRUE(ran);
}

TEST(CornerChamferTools, RemovingABodyReportsItsBorderThenItsCells) {
  auto part = Plate({100, 60, 2});
  part.Update();
  QRVGeoFactory_var factory(part.Host().Factory());
  for (const unsigned char report : {1, 0}) {
    SCOPED_TRACE(int(report));
    const Sheet sheet = MakeSheet(*factory, {});
    QRVBody_var skin(sheet.bottom);
    const QRVListPtrQRVCell edges = skin->GetAllCells(1);
    const QRVListPtrQRVCell faces = skin->GetAllCells(2);
    QRVKBWJournalList journal;
    QRVTopData data(nullptr, &journal);
    EXPECT_EQ(QRVSmCornerChamferTools().RemoveBodyAndReportDeletion(factory, data, report, skin), S_OK);
    EXPECT_FALSE(skin);
    const auto deletions = OrdersOf(journal, QRVKBWJournal::Deletion);
    if (!report) {
      EXPECT_TRUE(deletions.empty());
      continue;
    }
    ASSERT_EQ(deletions.size(), 1u);
    QRVListPtrQRVGeometry expected;
    for (QRVCell* edge : edges) expected.Append(edge);
    for (QRVCell* face : faces) expected.Append(face);
    EXPECT_EQ(deletions[0]->GetFirstObjs(), expected);
  }
}

TEST(CornerChamferTools, TheExactCornerTrimIsAskedByTheNamedSwitchOrTheEnvironment) {
  QRVSheetMetal::SetActive(QRVSmNoSimplifyCornerSwitch, true);
  EXPECT_TRUE(QRVSmCornerChamferTools::IsSimplifyCornerDisabled());
  QRVSheetMetal::SetActive(QRVSmNoSimplifyCornerSwitch, false);
  InAProcessOfItsOwn([] {
    unsetenv(QRVSmNoSimplifyCornerSwitch);
    EXPECT_FALSE(QRVSmCornerChamferTools::IsSimplifyCornerDisabled());
  });
  InAProcessOfItsOwn([] {
    setenv(QRVSmNoSimplifyCornerSwitch, "", 1);
    EXPECT_TRUE(QRVSmCornerChamferTools::IsSimplifyCornerDisabled());
    // Read once: later changes of the environment are not seen.
    unsetenv(QRVSmNoSimplifyCornerSwitch);
    EXPECT_TRUE(QRVSmCornerChamferTools::IsSimplifyCornerDisabled());
  });
}
