// What the chamfer builder reads of its feature before any shape exists: the edge mode, the edge sets with
// the faces of their reference side in both views, and the kind of thickening.
#include "ChamferFixture.h"
#include "QRVIBuildTransaction.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmChamfer.h"
#include "QRVSmChamferJournalData.h"
#include "QRVSmCornerChamferOperator.h"

using namespace chamfer_test;

namespace {

class ChamferProbe : public QRVSmChamfer {
 public:
  using QRVSmChamfer::GetThickOperator;
  using QRVSmChamfer::QRVSmChamfer;

  const QRVListPtrQRVFace& MasterFaces() const { return *_masterReferenceFaces.at(0); }
  const QRVListPtrQRVEdge& MasterEdges() const { return *_masterEdgeSets.at(0); }
  const QRVListPtrQRVEdge& SlaveEdges() const { return *_slaveEdgeSets.at(0); }
  const QRVListPtrQRVFace& SlaveFaces() const { return *_slaveReferenceFaces.at(0); }
  QRVBody* BuiltInput() const { return _builtViewInputBody.Get(); }
  void AddToSlaveSet(QRVEdge* edge) { _slaveEdgeSets.at(0)->Append(edge); }
  void PutFirstInSlaveSet(QRVEdge* edge) {
    QRVListPtrQRVEdge& set = *_slaveEdgeSets.at(0);
    QRVListPtrQRVEdge reordered{edge};
    for (QRVEdge* other : set) reordered.Append(other);
    set = reordered;
  }
  // The slave's own strip on its edge sets, as the operator makes it, unchecked.
  bool BuildOwnStrip() {
    QRVTopData topData{_configuration, _shapeJournal};
    const std::unique_ptr<QRVSmCornerChamferOperator> chamferOperator(CreateOperator(&topData, _edges));
    if (!chamferOperator || chamferOperator->Run() != 0) return false;
    _shapeBody = chamferOperator->GetResult();
    return _shapeBody;
  }
  HRESULT RelimitAtMasterVertex(const QRVMathPoint& point) {
    for (QRVCell* cell : _otherViewShapeBody->GetAllCells(0))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-3)
        return RelimitShapeAtVtx(QRVVertex_var(static_cast<QRVVertex*>(cell)));
    return E_FAIL;
  }
};

ChamferProbe Probe(const QRVISpecObject_var& feature, QRVZLPVueDefinitions view) {
  return ChamferProbe(QRVIZLPBaseComponent_var(feature.Get()).Get(), view);
}

// The top edge along y = 0 lies between the top face (z = 2) and the side face (y = 0).
TEST(ChamferEdgeSets, TakeTheSkinFaceAsReferenceSideUnlessReversedInBothViews) {
  for (const bool reverse : {false, true}) {
    SheetPart part = Plate({100, 60, Thickness});
    part.Update();
    const QRVISpecObject_var feature =
        AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5, .reverse = reverse});

    for (const QRVZLPVueDefinitions view : {QRVZLPVueFolded, QRVZLPVueFlat}) {
      ChamferProbe builder = Probe(feature, view);
      ASSERT_EQ(builder.Initialize(), S_OK) << "view " << view;
      EXPECT_EQ(builder.GetEdgeMode(), 1);
      EXPECT_EQ(builder.GetEdgeSetCount(), 1);
      ASSERT_EQ(builder.MasterEdges().Size(), 1);
      ASSERT_EQ(builder.MasterFaces().Size(), 1);
      const QRVMathPoint master = builder.MasterFaces()[1]->GetOwnPoint();
      // The side face when reversed, else the top face.
      EXPECT_NEAR(reverse ? master.GetY() : master.GetZ(), reverse ? 0 : 2, 1e-6);

      QRVSmThickOperatorType kind = QRVSmThickOperatorTrimByThick;
      builder.GetThickOperator(kind);
      EXPECT_EQ(kind, QRVSmThickOperatorNone) << "no strip yet, nothing to thicken";

      if (view == QRVZLPVueFolded) {
        EXPECT_FALSE(builder.IsSlave());
        continue;
      }
      // The flat pattern is the other view: its edge and face are those of the same labels there.
      EXPECT_TRUE(builder.IsSlave());
      ASSERT_EQ(builder.SlaveEdges().Size(), 1);
      ASSERT_EQ(builder.SlaveFaces().Size(), 1);
      EXPECT_TRUE(builder.SlaveEdges()[1]->BelongsTo(builder.BuiltInput()));
      EXPECT_TRUE(builder.SlaveFaces()[1]->BelongsTo(builder.BuiltInput()));
      EXPECT_NEAR(builder.SlaveEdges()[1]->GetOwnPoint().DistanceTo(builder.MasterEdges()[1]->GetOwnPoint()),
                  0, 1e-6);
      const QRVMathPoint slave = builder.SlaveFaces()[1]->GetOwnPoint();
      EXPECT_NEAR(reverse ? slave.GetY() : slave.GetZ(), reverse ? 0 : 2, 1e-6);
    }
  }
}

TEST(ChamferEdgeSets, ThicknessEdgesGoToTheCommonFlowAndAreTrimmedByThickness) {
  SheetPart part = Plate({100, 60, Thickness});
  part.Update();
  const QRVISpecObject_var feature = AddChamfer(part, {.edges = {{100, 0, 1}}});
  ChamferProbe builder = Probe(feature, QRVZLPVueFolded);
  ASSERT_EQ(builder.Initialize(), S_OK);
  EXPECT_EQ(builder.GetEdgeMode(), 2);
  EXPECT_EQ(builder.GetEdgeSetCount(), 1);
  EXPECT_EQ(builder.GetEdges().Size(), 1);
  QRVSmThickOperatorType kind = QRVSmThickOperatorNone;
  builder.GetThickOperator(kind);
  EXPECT_EQ(kind, QRVSmThickOperatorTrimByThick);
}

// Concave thickness edges cannot be chamfered with convex ones: the builder's initialisation says so.
TEST(ChamferEdgeSets, MixedThicknessEdgesFailTheInitialisation) {
  SheetPart part = LPlate();
  part.Update();
  const QRVISpecObject_var feature = AddChamfer(part, {.edges = {{50, 50, 1}, {100, 0, 1}}});
  ChamferProbe builder = Probe(feature, QRVZLPVueFolded);
  const HRESULT code = builder.Initialize();
  ASSERT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0304");
}

// A preview set up before the initialisation treats its one edge, or none, and leaves nothing for the
// other view in the build transaction.
TEST(ChamferPreview, TreatsOnlyTheEdgeGivenBeforeInitialisation) {
  SheetPart part = Plate({100, 60, Thickness});
  part.Update();
  const QRVISpecObject_var feature =
      AddChamfer(part, {.edges = {{50, 0, 2}, {50, 60, 2}}, .type = 0, .first = 1, .second = 0.5});
  QRVListValQRVISpecObject_var edges;
  QRVISmChamfer_var(feature.Get())->GetEdges(edges);
  ASSERT_EQ(edges.Size(), 2);

  ChamferProbe one = Probe(feature, QRVZLPVueFolded);
  one.ActivePreviewContext();
  one.SetEdgeForPreview(edges[2]);
  ASSERT_EQ(one.Initialize(), S_OK);
  EXPECT_EQ(one.GetEdgeSetCount(), 1);
  ASSERT_EQ(one.BuildShape(), S_OK);
  ASSERT_TRUE(one.GetShapeBody());
  const QRVMathBox box = one.GetShapeBody()->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetY(), 59, 1e-6) << "the strip along y = 60 alone";
  EXPECT_EQ(QRVIBuildTransaction_var(feature.Get())->GetData(QRVSmChamferJournalData::Name), nullptr);

  ChamferProbe none = Probe(feature, QRVZLPVueFolded);
  none.ActivePreviewContext();
  ASSERT_EQ(none.Initialize(), S_OK);
  EXPECT_EQ(none.GetEdgeSetCount(), 0);
  EXPECT_EQ(none.BuildShape(), S_OK) << "nothing to preview is no failure";
  EXPECT_FALSE(none.GetShapeBody());
}

// Without propagation the flat pattern checks its own strip against the folded one: a strip that runs on
// over the bend zone, where the folded strip stops at the bend line, lies on faces the folded one misses.
TEST(ChamferValidation, RefusesASlaveStripOnFacesTheMastersMisses) {
  for (const bool runsOn : {false, true}) {
    SheetPart part = Bracket();
    const QRVISpecObject_var feature =
        AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
    QRVISmChamfer_var(feature.Get())->SetPropagation(2);
    ASSERT_EQ(part.Update(), "");

    ChamferProbe flat = Probe(feature, QRVZLPVueFlat);
    ASSERT_EQ(flat.Initialize(), S_OK);
    ASSERT_TRUE(flat.IsSlave());
    if (runsOn) {
      // The top edge of the flat bend zone along y = 0, between x = 100 and 100 + 7.541440.
      QRVEdge* zone = nullptr;
      for (QRVCell* cell : flat.BuiltInput()->GetAllCells(1))
        if (cell->GetOwnPoint().DistanceTo({103.770720, 0, 2}) < 1e-3) zone = static_cast<QRVEdge*>(cell);
      ASSERT_TRUE(zone);
      flat.AddToSlaveSet(zone);
    }
    const HRESULT code = flat.BuildShape();
    if (!runsOn) {
      EXPECT_EQ(code, S_OK);
      EXPECT_TRUE(flat.GetShapeBody());
      continue;
    }
    ASSERT_TRUE(FAILED(code));
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0303");
    EXPECT_FALSE(flat.GetShapeBody()) << "a refused strip is not left behind";
  }
}

// The flat strip runs on over the bend zone past the folded strip's end at the bend line; cut across the
// sheet at that end, it keeps the part on its reference faces, whichever side its reference point is on.
TEST(ChamferRelimitation, CutsTheSlaveStripWhereTheMastersEndsAndKeepsItsReferenceSide) {
  for (const bool zoneFirst : {false, true}) {
    SCOPED_TRACE(zoneFirst ? "reference point on the bend zone" : "reference point on the plate");
    SheetPart part = Bracket();
    const QRVISpecObject_var feature =
        AddChamfer(part, {.edges = {{50, 0, 2}}, .type = 0, .first = 1, .second = 0.5});
    QRVISmChamfer_var(feature.Get())->SetPropagation(2);
    ASSERT_EQ(part.Update(), "");

    ChamferProbe flat = Probe(feature, QRVZLPVueFlat);
    ASSERT_EQ(flat.Initialize(), S_OK);
    QRVEdge* zone = nullptr;
    for (QRVCell* cell : flat.BuiltInput()->GetAllCells(1))
      if (cell->GetOwnPoint().DistanceTo({103.770720, 0, 2}) < 1e-3) zone = static_cast<QRVEdge*>(cell);
    ASSERT_TRUE(zone);
    if (zoneFirst)
      flat.PutFirstInSlaveSet(zone);
    else
      flat.AddToSlaveSet(zone);
    ASSERT_TRUE(flat.BuildOwnStrip());
    EXPECT_NEAR(flat.GetShapeBody()->GetBoundingBox().GetHigh().GetX(), 107.541440, 1e-3);

    // The folded strip ends at the bend line, its corner on the sheet's corner (100, 0, 2).
    ASSERT_EQ(flat.RelimitAtMasterVertex({100, 0, 2}), S_OK);
    const QRVMathBox box = flat.GetShapeBody()->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetX(), 100, 1e-3);
  }
}

}  // namespace
