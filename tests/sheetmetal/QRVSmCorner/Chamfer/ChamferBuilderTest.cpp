// What the chamfer builder reads of its feature before any shape exists: the edge mode, the edge sets with
// the faces of their reference side in both views, and the kind of thickening.
#include "ChamferFixture.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmChamfer.h"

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

}  // namespace
