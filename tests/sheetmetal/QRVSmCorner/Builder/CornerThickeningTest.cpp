// The corner builder's master flow on real sheets: the skin it extracts, the shape trimmed by thickness
// into the sheet, the simplified trim around a corner face and its switch, and the reports.
#include <cstdlib>

#include "CornerBuilderFixture.h"
#include "InAProcessOfItsOwn.h"
#include "QRVSelections.h"
#include "QRVTopFill.h"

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

// The strip of an edge chamfer is sewn into the solid, or cuts it as a 3D skin: the top edge along y = 0
// chamfered 1 on the top face and 0.5 on the side face loses 100 x 1 x 0.5 / 2, and the faces that the
// thickening hands over are typed.
TEST_F(CornerThickening, AnEdgeChamferStripIsSewnOrTrimmedBy3DIntoTheSheet) {
  const auto strip = [](TestCornerBuilder& builder) -> QRVBody* {
    QRVBody* solid = builder.InputBody();
    QRVListPtrQRVCell edges, faces;
    edges.Append(EdgeBetween(*solid, {0, 0, 2}, {100, 0, 2}));
    faces.Append(FaceAt(*solid, {50, 30, 2}));
    faces.Append(FaceAt(*solid, {50, 0, 1}));
    QRVDynChamferRibbon ribbon(edges, faces, QRVDynChamferRibbon::TwoLengths, 1, 0.5);
    QRVKBWJournalList journal;
    const QRVTopData data(nullptr, &journal);
    std::unique_ptr<QRVDynChamfer> chamfer(QRVCreateDynChamfer(builder.Factory(), &data, solid));
    chamfer->Append(&ribbon);
    return chamfer->Run() == 0 ? chamfer->GetResult() : nullptr;
  };
  for (const QRVSmThickOperatorType kind : {QRVSmThickOperatorTrimBy3D, QRVSmThickOperatorSewSkin}) {
    SCOPED_TRACE(int(kind));
    builds.clear();
    auto part = Plate({100, 60, 2});
    part.Update();
    AddCorner(part, strip, [kind](TestCornerBuilder& builder) { builder.SetThickOperator(kind); });
    part.Update();
    const CornerBuild& folded = builds[QRVFoldedView];
    EXPECT_EQ(folded.skinFaces, 0);
    ASSERT_EQ(folded.built, S_OK);
    ASSERT_TRUE(folded.result);
    ExpectSoundSolid(*folded.result, 12000 - 100 * 1 * 0.5 / 2);
    EXPECT_EQ(folded.result->GetCellCount(2), 7);
    QRVSmFaceType top = QRVSmNoFaceType, bottom = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(FaceAt(*folded.result, {50, 30, 2}), top);
    QRVSmExtractTools::GetFaceType(FaceAt(*folded.result, {50, 30, 0}), bottom);
    EXPECT_EQ(top, QRVSmTopFace);
    EXPECT_EQ(bottom, QRVSmBottomFace);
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
        const QRVKBWJournalList* journal = builder.ShapeJournalForTest();
        EXPECT_TRUE(journal && builder.GetSkinBody());
        // A second initialisation reads nothing again: no new shape journal, no skin extracted anew.
        EXPECT_EQ(builder.Initialize(), S_OK);
        EXPECT_EQ(builder.ShapeJournalForTest(), journal);
        slaves[view] = builder.IsSlave();
      });
    part.Update();
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[definition], 0);
    EXPECT_EQ(slaves[QRVOtherView(definition)], 1);
  }
}

// The edges are the cells that the selections designate in the definition view's input, in their order;
// a selection of anything else fails the initialisation, which then leaves no skin behind.
TEST_F(CornerThickening, TheEdgesToTreatAreTheCellsTheSelectionsDesignate) {
  auto part = Plate({100, 60, 2});
  part.Update();
  QRVListValQRVISpecObject_var edges;
  edges.Append(part.EdgeAt({100, 60, 1}));
  edges.Append(part.EdgeAt({0, 0, 1}));
  QRVBody* wallResult = part.Folded();
  QRVListValQRVISpecObject_var face;
  face.Append(QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {50, 30, 2}),
                                              QRVStorage(part.Last(), QRVFoldedView, "result"))
                                    .Get())
                  ->Featurize());
  part.Host().AddSheet("Corner");
  std::vector<QRVMathPoint> ends;
  HRESULT refused = S_OK;
  bool skinLeft = true;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    builder.specs = edges;
    ASSERT_EQ(builder.Initialize(), S_OK);
    for (QRVEdge* edge : builder.GetEdges()) {
      EXPECT_TRUE(wallResult->Contains(edge));
      EXPECT_NEAR(edge->GetLength(), 2, 1e-9);
      ends.push_back(edge->GetOwnPoint());
    }
    TestCornerBuilder onFace(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    onFace.specs = face;
    refused = onFace.Initialize();
    skinLeft = bool(onFace.GetSkinBody());
  });
  part.Update();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0].DistanceTo({100, 60, 1}), 0, 1e-9);
  EXPECT_NEAR(ends[1].DistanceTo({0, 0, 1}), 0, 1e-9);
  EXPECT_EQ(refused, E_FAIL);
  EXPECT_FALSE(skinLeft);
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

// A slave's cells come from the master's: every creation, at any depth of nesting, becomes a
// modification, and the other orders stay as they are.
TEST(CornerBuilderJournal, CreationsBecomeModificationsAtAnyDepth) {
  auto part = Plate({100, 60, 2});
  part.Update();
  QRVBody* plate = part.Folded();
  QRVCell* face = plate->GetAllCells(2)[1];
  QRVCell* edge = plate->GetAllCells(1)[1];
  QRVKBWJournalList journal;
  journal.ReportCreation({}, face);
  auto* nested = new QRVKBWJournalList(nullptr, &journal);
  auto* deeper = new QRVKBWJournalList(nullptr, nested);
  deeper->ReportCreation({face}, edge);
  nested->ReportDeletion(edge);
  TestCornerBuilder(nullptr, QRVZLPVueFolded, {}).ChangeCreationToModification(&journal);

  std::vector<QRVKBWJournal::Type> types;
  const std::function<void(const QRVKBWJournalList&)> walk = [&](const QRVKBWJournalList& list) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (QRVKBWJournalList* inner = entry->CastToReportList())
        walk(*inner);
      else
        types.push_back(entry->GetType());
    }
  };
  walk(journal);
  EXPECT_EQ(types, (std::vector<QRVKBWJournal::Type>{QRVKBWJournal::Modification, QRVKBWJournal::Modification,
                                                     QRVKBWJournal::Deletion}));
}

// A corner with no sheet before it has no skin to extract: the initialisation fails with the input error
// that the update shows, and leaves nothing behind.
TEST_F(CornerThickening, WithoutASheetBeforeItTheCornerHasNoSkin) {
  SheetPart part(2);
  part.Host().AddSheet("Corner");
  std::string key;
  bool skinLeft = true;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    const HRESULT initialized = builder.Initialize();
    EXPECT_TRUE(FAILED(initialized));
    if (QRVError_var error = QRVError::QRVGetLastError(initialized)) key = error->GetMsgKey();
    skinLeft = bool(builder.GetSkinBody());
  });
  part.Host().Update();
  EXPECT_EQ(key, "QRVBendoraInputError_ERR_0004");
  EXPECT_FALSE(skinLeft);
}

// The simplified trim stays possible while the shape's edges lie on skin edges of one skin face: a shell
// whose edges lie on border edges of the bracket's plate and of its leg rules it out; the same edges as a
// cutting wire never do. Each edge splits the skin shell under it, on the side its sense gives, turned
// for a shell.
TEST_F(CornerThickening, AShellAcrossTwoSkinFacesRulesOutTheSimplifiedTrim) {
  auto part = Plate({100, 50, 2});
  part.WithRadius(4);
  part.Update();
  ASSERT_TRUE(part.Flange({.leg = 30}));
  part.Update();
  part.Host().AddSheet("Corner");
  struct Case {
    bool shell;
    bool sameFace;
    unsigned char keep;
  };
  std::vector<Case> cases = {{true, false, 0}, {true, true, 1}, {false, false, 1}};
  bool ran = false;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    ASSERT_EQ(builder.Initialize(), S_OK);
    QRVBody* skin = builder.GetSkinBody().Get();
    ASSERT_TRUE(skin);
    // Border edges of the skin with the face each bounds.
    std::vector<std::pair<QRVCell*, QRVCell*>> borders;
    for (QRVCell* edge : skin->GetAllCells(1))
      if (edge->IsBorder(skin)) borders.emplace_back(edge, edge->GetCellsAbove(skin)[1].cell);
    ASSERT_GE(borders.size(), 3u);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "shell " << c.shell << ", same face " << c.sameFace);
      const auto second = std::find_if(borders.begin() + 1, borders.end(), [&](const auto& border) {
        return (border.second == borders[0].second) == c.sameFace;
      });
      ASSERT_NE(second, borders.end());
      QRVGeoFactory* factory = builder.Factory();
      QRVBody* outline = Polyline(*factory, {{200, 0, 0}, {210, 0, 0}, {210, 10, 0}, {200, 0, 0}});
      QRVBody* shape = outline;
      if (c.shell) {
        QRVListPtrQRVBody wires;
        wires.Append(outline);
        QRVKBWJournalList journal;
        QRVTopData data(nullptr, &journal);
        std::unique_ptr<QRVShellFromClosedWire> fill(
            QRVCreateShellFromClosedWire(factory, &data, wires, factory->CreatePlane(QRVMathPlane())));
        ASSERT_EQ(fill->Run(), 0);
        shape = fill->GetResult();
      }
      QRVListPtrQRVCell shapeEdges = shape->GetAllCells(1);
      ASSERT_EQ(shapeEdges.Size(), 3);
      shapeEdges[1]->AddCarrier(*borders[0].first);
      shapeEdges[2]->AddCarrier(*second->first);
      builder.SetShapeForTest(shape);

      QRVListPtrQRVEdge edges;
      QRVRawCollint sides;
      QRVListPtrQRVShell shells;
      unsigned char keep = 1;
      ASSERT_EQ(builder.GetEdgesSides(edges, sides, shells, keep), S_OK);
      EXPECT_EQ(keep, c.keep);
      ASSERT_EQ(edges.Size(), 2);
      for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(edges[i], shapeEdges[i]);
        EXPECT_EQ(shells[i], skin->GetDomain(1));
        short sense = 0, faceSense = 1;
        QRVDomain* loop = c.shell ? shapeEdges[i]->GetCellsAbove(shape)[1].domain : shape->GetDomain(1);
        loop->Locate(shapeEdges[i], &sense);
        if (c.shell)
          static_cast<QRVDomain*>(shape->GetDomain(1))->Locate(shape->GetAllCells(2)[1], &faceSense);
        EXPECT_EQ(sides[i], c.shell ? -sense * faceSense : sense);
      }
    }
    ran = true;
  });
  part.Update();
  EXPECT_TRUE(ran);
}

// After the simplified trim, a merge of a sheet face with the corner's face into one result face becomes
// the sheet face's modification. A merge that still joins two sheet faces, or that gives two faces, is
// left as it is.
TEST_F(CornerThickening, OnlyAMergeOfOneSheetFaceWithTheCornersFacesBecomesItsModification) {
  auto part = LPlate();
  part.Update();
  part.Host().AddSheet("Corner");
  bool ran = false;
  QRVTestPart::On("Corner", QRVFoldedView, [&](QRVISpecObject* feature, const char*) {
    TestCornerBuilder builder(QRVIZLPBaseComponent_var(feature).Get(), QRVZLPVueFolded, {});
    ASSERT_EQ(builder.Initialize(), S_OK);
    QRVBody* shape = CornerFaceAt({50, 50, 0}, 10)(builder);
    ASSERT_TRUE(shape);
    builder.SetShapeForTest(shape);
    QRVFace* round = static_cast<QRVFace*>(shape->GetAllCells(2)[1]);
    QRVBody* input = builder.InputBody();
    QRVFace* top = FaceAt(*input, {25, 25, 2});
    QRVFace* bottom = FaceAt(*input, {25, 25, 0});
    QRVFace* side = FaceAt(*input, {50, 0, 1});
    ASSERT_TRUE(top && bottom && side);
    const Sheet made = MakeSheet(*builder.Factory(), {});
    const QRVListPtrQRVCell faces = made.solid->GetAllCells(2);
    ASSERT_GE(faces.Size(), 4);
    auto* journal = new QRVKBWJournalList();
    journal->Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{top, round}, QRVListPtrQRVGeometry{faces[1]});
    journal->Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{bottom, side, round},
                    QRVListPtrQRVGeometry{faces[2]});
    journal->Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{bottom, round},
                    QRVListPtrQRVGeometry{faces[3], faces[4]});
    builder.SetResultJournalForTest(journal);
    builder.ModifyJournalForSimplifyCornerFace();

    std::vector<const QRVKBWJournalItem*> merges;
    for (const QRVKBWJournalItem* merge : OrdersOf(*journal, QRVKBWJournal::Merge))
      if (merge->GetActiveMode()) merges.push_back(merge);
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0]->GetLastObjs(), QRVListPtrQRVGeometry{faces[2]});
    EXPECT_EQ(merges[1]->GetLastObjs(), (QRVListPtrQRVGeometry{faces[3], faces[4]}));
    std::vector<const QRVKBWJournalItem*> modifications;
    for (const QRVKBWJournalItem* order : OrdersOf(*journal, QRVKBWJournal::Modification))
      if (order->GetActiveMode()) modifications.push_back(order);
    ASSERT_EQ(modifications.size(), 1u);
    EXPECT_EQ(modifications[0]->GetFirstObjs(), QRVListPtrQRVGeometry{top});
    EXPECT_EQ(modifications[0]->GetLastObjs(), QRVListPtrQRVGeometry{faces[1]});
    ran = true;
  });
  part.Update();
  EXPECT_TRUE(ran);
}
