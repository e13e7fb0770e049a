// The build worker of one view, run by hand on a cut-out of the plate: which view designs the cut-out,
// how an unreadable support and a failed special report end the build.
#include "CutOutFixture.h"
#include "QRVDictionary.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSelections.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVStartUps.h"

namespace {

// A selection whose cells cannot be read and that cannot name the feature it was made on.
const QRVStartUpDeclaration lostSelection({.type = "QRVTestLostSelection"});

class TestLostSelection : public virtual QRVIMfBRep {
  QRV_CLASS(TestLostSelection, QRVBaseUnknown)
 public:
  QRVListPtrQRVCell GetCells(QRVBaseUnknown*) override {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001"));
    throw QRVException(error);
  }
  int ResolutionTest(QRVISpecObject_var*) override { return 0; }
  int GetKind() override { return 1; }
  QRVISpecObject_var GetSupport() override { return {}; }
  QRVBody* GetCellsBody() override { return nullptr; }
  bool IsSameAs(QRVIMfBRep*) override { return false; }
  QRVListPtrQRVCell GetFaces(int, QRVBaseUnknown*) override { return {}; }
  QRVList<QRVHandle<QRVIBRepAccess>> GetRelimitedSurfaces(int, QRVBaseUnknown*) override { return {}; }
  const char* GetPickedView() override { return nullptr; }
};
QRV_BOA(QRVIMfBRep, TestLostSelection, "QRVTestLostSelection");

// The worker with what the tests look at.
class Worker : public QRVSmCutOutBuild {
 public:
  using QRVSmCutOutBuild::IsDesignView;
  using QRVSmCutOutBuild::QRVSmCutOutBuild;
  void AcceptTrickyCells() { _trickyAccepted = 1; }
  using QRVSmCutOutBuild::CleanLyingOnIfNecessary;
  using QRVSmCutOutBuild::FindTearingVerices;
  QRVBody* DualTarget() const { return _dualTarget.Get(); }
  QRVKBWJournalList* ShapeJournal() const { return _shapeJournal.get(); }
  // The wires of the mapped shape paired with the faces of this view they lie on.
  HRESULT PairShape(QRVListPtrQRVDomain& wires, QRVListPtrQRVDomain& shells) {
    constexpr int input = 0;
    return BuildListOfDomainFromListOfCells(_shape, _shapeJournal.get(), wires, shells,
                                            ViewFeature(OtherView(), input), ViewFeature(OwnView(), input));
  }
};

class CutOutWorker : public CutOut {
 protected:
  // A worker on the cut-out, whose profile is up to date as an update would leave it.
  Worker WorkerOf(const QRVICutOut_var& cutOut, const char* extension) const {
    QRVISpecObject_var profile;
    if (SUCCEEDED(cutOut->GetProfile(profile))) profile->Update();
    return Worker(QRVIContainer_var(part.Host().Container()), cutOut.Get(), extension);
  }
  // The plate bent up at x = 40 (R 4, K 0.4) and a slot 10 wide drawn on its flat pattern from x = from.
  QRVICutOut_var FlatSlotOverTheBend(double from, double length) {
    part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
    EXPECT_EQ(part.Update(), "");
    part.Host().Views()->SetCurrentView(QRVFlatView);
    const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(from, 20, length, 10)));
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return cutOut;
  }
  static constexpr double flatBend = (4 + 0.4 * 2) * pi / 2;
};

// The view current at the creation designs the cut-out for its whole life, whichever view is shown.
TEST_F(CutOutWorker, TheViewOfItsCreationDesignsTheCutOut) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  Worker folded = WorkerOf(cutOut, "QRVSmFoldedCutOut"), flat = WorkerOf(cutOut, "QRVSmUnfoldedCutOut");
  ASSERT_EQ(folded.Initialize(), S_OK);
  ASSERT_EQ(flat.Initialize(), S_OK);
  EXPECT_FALSE(folded.IsDesignView());
  EXPECT_TRUE(flat.IsDesignView());
}

// A slot drawn on the flat pattern across the bend, mapped into the folded view: one wire whose vertices
// join two edges each, so nothing is parted, lying on the plate, the bend and the moved leg, and no corner
// of the skin where it would tear.
TEST_F(CutOutWorker, ASlotMappedAcrossTheBendStaysOneWireOverThreeFaces) {
  const QRVICutOut_var cutOut = FlatSlotOverTheBend(35, 10 + flatBend);
  ASSERT_EQ(part.Update(), "");
  Worker worker = WorkerOf(cutOut, "QRVSmFoldedCutOut");
  ASSERT_EQ(worker.Initialize(), S_OK);
  ASSERT_FALSE(worker.IsDesignView());
  ASSERT_TRUE(SUCCEEDED(worker.BuildShape()));
  QRVBody* shape = worker.GetShapeBody();
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetDomainCount(), 1);
  EXPECT_EQ(shape->GetDomain(1)->GetDimension(), 1);
  for (QRVCell* vertex : shape->GetAllCells(0)) EXPECT_EQ(vertex->GetCellsAboveCount(shape), 2);

  QRVListPtrQRVDomain wires, shells;
  ASSERT_EQ(worker.PairShape(wires, shells), S_OK);
  ASSERT_EQ(wires.Size(), 1);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_EQ(shells[1]->GetAllCells(2).Size(), 3);

  QRVListPtrQRVCell tearing;
  worker.FindTearingVerices(QRVBody_var(shape), tearing);
  EXPECT_TRUE(tearing.IsEmpty());

  // Edges that lie on no face of this view cannot be paired with any.
  for (QRVCell* edge : shape->GetAllCells(1))
    for (QRVCell* carrier : edge->GetAllCarriers()) edge->RemoveCarrier(*carrier);
  QRVListPtrQRVDomain looseWires, looseShells;
  EXPECT_EQ(worker.PairShape(looseWires, looseShells), E_FAIL);
  EXPECT_TRUE(looseShells.IsEmpty());
}

// A slot drawn on the flat pattern from a little more than a thousandth inside the bend zone, mapped into
// the folded view: the disassembly of the mapped shape reports each edge that it makes again once, as a
// modification of the edge it comes from, so the shape is made and each of its edges leads back to the
// flat shape.
TEST_F(CutOutWorker, ASlotMappedJustInsideTheZoneIsDisassembledWithOneReportPerEdge) {
  const QRVICutOut_var cutOut = FlatSlotOverTheBend(40.0013, 5 + flatBend);
  // The flat view, which designs the cut-out, is built and stores its shape.
  part.Host().Update();
  Worker worker = WorkerOf(cutOut, "QRVSmFoldedCutOut");
  ASSERT_EQ(worker.Initialize(), S_OK);
  ASSERT_TRUE(SUCCEEDED(worker.BuildShape()));
  QRVBody* shape = worker.GetShapeBody();
  ASSERT_NE(shape, nullptr);
  QRVKBWJournalList* journal = worker.ShapeJournal();
  ASSERT_NE(journal, nullptr);
  for (QRVCell* edge : shape->GetAllCells(1)) {
    QRVListPtrQRVGeometry firsts;
    journal->FindFirsts(edge, firsts, QRVKBWAllOrders);
    EXPECT_FALSE(firsts.IsEmpty());
  }
}

// A rectangle sketched in the folded view across the bend, mapped into the flat view. The faces of this
// view's skin all carry the label of the source face, so an edge laid on a second one of them keeps cutting
// both: only faces that stand for another source face lose the relation.
TEST_F(CutOutWorker, AMappedEdgeKeepsCuttingEveryFaceThatStandsForItsSource) {
  part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
  ASSERT_EQ(part.Update(), "");
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 14, 10)));
  ASSERT_EQ(part.Update(), "");
  Worker worker = WorkerOf(cutOut, "QRVSmUnfoldedCutOut");
  ASSERT_EQ(worker.Initialize(), S_OK);
  ASSERT_FALSE(worker.IsDesignView());
  ASSERT_TRUE(SUCCEEDED(worker.BuildShape()));
  QRVBody* shape = worker.GetShapeBody();
  ASSERT_NE(shape, nullptr);

  QRVBody* target = worker.DualTarget();
  ASSERT_NE(target, nullptr);
  QRVCell *edge = nullptr, *face = nullptr, *other = nullptr;
  for (QRVCell* candidate : shape->GetAllCells(1)) {
    const QRVList<QRVCell*> on = candidate->GetCarriers(target);
    if (on.Size() == 1 && on[1]->GetDimension() == 2) {
      edge = candidate;
      face = on[1];
      break;
    }
  }
  ASSERT_NE(edge, nullptr);
  for (QRVCell* candidate : target->GetAllCells(2))
    if (candidate != face) other = candidate;
  ASSERT_NE(other, nullptr);
  edge->AddCarrier(*other);
  ASSERT_EQ(edge->GetCarriers(target).Size(), 2);
  worker.CleanLyingOnIfNecessary();
  const QRVList<QRVCell*> kept = edge->GetCarriers(target);
  EXPECT_EQ(kept.Size(), 2);
  EXPECT_TRUE(kept.Contains(face));
  EXPECT_TRUE(kept.Contains(other));
}

// The extraction fails: no skin is left to cut, and nothing names the selection.
TEST_F(CutOutWorker, ASupportThatCannotBeReadNorNameItsFeatureFailsTheSkin) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  const QRVISpecObject_var lost = part.Host().AddSheet("Lost", "QRVTestLostSelection", false);
  ASSERT_TRUE(QRVIMfBRep_var(lost.Get()));
  ASSERT_EQ(cutOut->AddSupport(lost), S_OK);
  Worker worker = WorkerOf(cutOut, "QRVSmFoldedCutOut");
  const HRESULT initialized = worker.Initialize();
  EXPECT_EQ(initialized, E_FAIL);
  EXPECT_FALSE(worker.GetExtractBody());
}

// With nothing to duplicate, the special report leaves the view without result: the view has failed,
// and says that its cut could not be thickened.
TEST_F(CutOutWorker, ASpecialReportThatFindsNothingFailsTheView) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  Worker worker = WorkerOf(cutOut, "QRVSmUnfoldedCutOut");
  const HRESULT initialized = worker.Initialize();
  ASSERT_EQ(initialized, S_OK) << (QRVError::QRVGetLastError(initialized)
                                       ? QRVError::QRVGetLastError(initialized)->GetMsgKey()
                                       : "");
  worker.AcceptTrickyCells();
  const HRESULT reported = worker.SetProcReport();
  EXPECT_LT(reported, 0);
  EXPECT_EQ(KeyOf(reported), "QRVSmCutOutError_ERR_0400");
}

}  // namespace

namespace {

// Whether the profile lies on the skin opposite to the one the cut-out works on.
TEST_F(CutOutWorker, AProfileOnTheOtherSkinIsToldApart) {
  const struct {
    double height;
    int skin;
    bool opposite;
  } cases[] = {{0, 0, true}, {0, 1, false}, {2, 0, false}, {2, 1, true}};
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", skin " << c.skin);
    cutOut->SetProfile(Sketch(Rectangle(30, 20, 20, 10), c.height));
    cutOut->SetSkinType(c.skin);
    Worker worker = WorkerOf(cutOut, "QRVSmFoldedCutOut");
    ASSERT_EQ(worker.Initialize(), S_OK);
    QRVFace_var face;
    EXPECT_EQ(worker.AdaptImpactedSkinWithProfile(face), c.opposite);
    EXPECT_TRUE(face);
  }
}

}  // namespace

namespace {

// A preview shows the shape and the part of the skin it touches, in the design view only.
TEST_F(CutOutWorker, APreviewIsMadeInTheDesignViewAlone) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  Worker design = WorkerOf(cutOut, "QRVSmFoldedCutOut");
  design.ActivePreviewContext();
  ASSERT_EQ(design.Initialize(), S_OK);
  ASSERT_EQ(design.BuildShape(), S_OK);
  EXPECT_TRUE(design.GetShapeBody());
  ASSERT_TRUE(design.GetMinimalExtractBody());
  EXPECT_EQ(design.GetMinimalExtractBody()->GetAllCells(2).Size(), 1) << "the bottom face alone";

  Worker other = WorkerOf(cutOut, "QRVSmUnfoldedCutOut");
  other.ActivePreviewContext();
  ASSERT_EQ(other.Initialize(), S_OK);
  EXPECT_EQ(other.BuildShape(), E_FAIL);
}

// The older shape operator, of the levels before the newer one, gives its preview the same way.
TEST_F(CutOutWorker, ThePreviewOfTheOlderOperatorShowsTheSkinItTouches) {
  const QRVICutOut_var older = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  StoreAtLevel(QRVISpecObject_var(older.Get()), 38);
  ASSERT_TRUE(FAILED(older->CanUseNewOperator()));
  Worker previewed = WorkerOf(older, "QRVSmFoldedCutOut");
  previewed.ActivePreviewContext();
  const HRESULT initialized = previewed.Initialize();
  ASSERT_EQ(initialized, S_OK) << KeyOf(initialized);
  const HRESULT shaped = previewed.BuildShape();
  ASSERT_EQ(shaped, S_OK) << KeyOf(shaped);
  EXPECT_TRUE(previewed.GetShapeBody());
  ASSERT_TRUE(previewed.GetMinimalExtractBody());
  EXPECT_EQ(previewed.GetMinimalExtractBody()->GetAllCells(2).Size(), 1) << "the bottom face alone";
}

}  // namespace

namespace {

// The skin type picks the side of the sheet the cut-out works on; only two skins make a second one,
// across the thickness.
TEST_F(CutOutWorker, TheSkinTypeChoosesTheSkins) {
  const struct {
    int skin;
    double height;  // of the skin's faces
    bool second;
  } cases[] = {{0, 2, false}, {1, 0, false}, {2, 0, true}};
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skin " << c.skin);
    cutOut->SetSkinType(c.skin);
    Worker worker = WorkerOf(cutOut, "QRVSmFoldedCutOut");
    ASSERT_EQ(worker.Initialize(), S_OK);
    ASSERT_TRUE(worker.GetExtractBody());
    const QRVList<QRVCell*> faces = worker.GetExtractBody()->GetAllCells(2);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_NEAR(dynamic_cast<QRVFace*>(faces[1])->GetBoundingBox().GetCenter().GetZ(), c.height, 1e-9);
    EXPECT_EQ(worker.GetSecondExtractBody() != nullptr, c.second);
  }
  cutOut->SetSkinType(-1);
  EXPECT_EQ(WorkerOf(cutOut, "QRVSmFoldedCutOut").Initialize(), E_FAIL) << "an unset skin";
}

}  // namespace

namespace {

// A configuration made for the first build carries the cut-out's own modifications from then on.
TEST_F(CutOutWorker, ItsFirstBuildGivesItsConfigurationTheCutOutModifications) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  const QRVIZLPSoftConfiguration_var service(cutOut.Get());
  int made = 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(service->GetConfiguration(made));
  ASSERT_TRUE(configuration);
  EXPECT_EQ(made, 0) << "stored";
  EXPECT_EQ(configuration->GetModificationLevel(QRVSmModifCutOut1), QRVSmModifCutOut1.GetLevel());
  EXPECT_EQ(configuration->GetModificationLevel(QRVSmModifCutOut2), QRVSmModifCutOut2.GetLevel());
}

}  // namespace
