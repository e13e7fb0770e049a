// The faces of a corner built again in the view where the feature is not defined, on the L plate
// (100 x 100 less 50 x 50, t 2): the feature is defined in the flat pattern, where its master shape is a
// face at the inner corner (50, 50); the folded view runs the feature's operator on its own edges. The
// operator here stands for the real one: it reads what it is given and answers a face at the corner.
#include <gtest/gtest.h>

#include <memory>

#include "QRVBehaviours.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerChamferOperator.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"
#include "SlaveBuilder.h"

namespace {

constexpr double Close = 1e-5;

// The face [50, 60] x [50, 60] on z = 0, whose corner (50, 50, 0) ends the inner thickness edge.
QRVBody* CornerFace(QRVGeoFactory& factory) {
  return Sweep(factory, Polyline(factory, {{50, 50, 0}, {60, 50, 0}}), {50, 50, 0}, {50, 60, 0});
}

class StandInOperator : public QRVSmCornerChamferOperator {
 public:
  StandInOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVListPtrQRVEdge* edges, QRVFace* origin,
                  bool fails)
      : QRVSmCornerChamferOperator(factory, topData, nullptr, edges, nullptr),
        _journal(topData->GetJournal()),
        _origin(origin),
        _fails(fails) {}

  int Run() override {
    given = *_edges;
    reported = _reportEdges;
    if (_fails && _diagnosisData && !_reportEdges.IsEmpty()) _diagnosisData->SetEdge(_reportEdges[1]);
    QRVBody* face = CornerFace(*_factory);
    for (QRVCell* cell : face->GetAllCells(2)) _journal->ReportCreation({_origin}, cell);
    SetResult(face);
    return 0;
  }
  HRESULT ComputeCornerShape(QRVEdge*, QRVBody*, QRVBody*, QRVBody*&) override { return E_FAIL; }

  static inline QRVListPtrQRVEdge given, reported;

 private:
  QRVKBWJournalList* _journal;
  QRVFace* _origin;
  bool _fails;
};

class SlaveFaces : public testing::Test {
 protected:
  static std::unique_ptr<SheetPart>& Part() {
    static std::unique_ptr<SheetPart> part;
    return part;
  }
  static void TearDownTestSuite() { Part().reset(); }
  static SheetPart& LPlate() {
    std::unique_ptr<SheetPart>& part = Part();
    if (!part) {
      part = std::make_unique<SheetPart>(2, [](QRVI2DWFFactory& draw) {
        DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
      });
      part->WithRadius(4);
      EXPECT_EQ(part->Update(), "");
    }
    return *part;
  }
  static QRVGeoFactory& Factory() { return *LPlate().Folded()->GetFactory(); }

  // The view's thickness edge at (x, y).
  static QRVEdge* ThicknessEdge(const char* view, double x, double y) {
    for (QRVCell* cell : LPlate().Result(view)->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (start.DistanceTo({x, y, 0}) + end.DistanceTo({x, y, 2}) < Close ||
          start.DistanceTo({x, y, 2}) + end.DistanceTo({x, y, 0}) < Close)
        return edge;
    }
    return nullptr;
  }

  void SetUp() override {
    wasOn = IsDiagnosisModeOn();
    StandInOperator::given.RemoveAll();
    StandInOperator::reported.RemoveAll();
    masterConvex = ThicknessEdge(QRVFlatView, 0, 0);
    masterConcave = ThicknessEdge(QRVFlatView, 50, 50);
    slaveConcave = ThicknessEdge(QRVFoldedView, 50, 50);
    ASSERT_TRUE(masterConvex && masterConcave && slaveConcave);
    masterShape = CornerFace(Factory());
    origin = LPlate().FaceAt(QRVFoldedView, {25, 25, 0});
    ASSERT_TRUE(origin);
  }
  void TearDown() override { SetDiagnosisModeOn(wasOn); }

  // The folded view's builder of a corner defined flat on both thickness edges. Its journal of slave
  // faces follows the older rule, which needs no naming of the master's shape.
  std::unique_ptr<SlaveBuilder> Builder(bool fails = false) {
    auto builder = std::make_unique<SlaveBuilder>(LPlate(), QRVZLPVueFolded, configuration.Get());
    builder->SetLevels(331, 20);
    builder->SetMasterShape(masterShape);
    QRVListPtrQRVEdge edges;
    edges.Append(masterConvex);
    edges.Append(masterConcave);
    builder->SetEdges(edges);
    builder->makeOperator = [this, fails](QRVTopData* topData, QRVListPtrQRVEdge& slaveEdges) {
      return new StandInOperator(&Factory(), topData, &slaveEdges, origin, fails);
    };
    return builder;
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  bool wasOn = false;
  QRVEdge* masterConvex = nullptr;
  QRVEdge* masterConcave = nullptr;
  QRVEdge* slaveConcave = nullptr;
  QRVBody* masterShape = nullptr;
  QRVFace* origin = nullptr;
};

// Only a concave corner has a face to build: the operator gets this view's edge at (50, 50) alone, and
// the face it makes is the shape, said in the shape journal to come from the master's face.
TEST_F(SlaveFaces, TheOperatorRebuildsTheConcaveCornerOnThisViewsEdge) {
  SetDiagnosisModeOn(false);
  const std::unique_ptr<SlaveBuilder> builder = Builder();
  ASSERT_EQ(builder->BuildSlaveShapeFace(QRVBody_var(masterShape)), S_OK);
  ASSERT_EQ(StandInOperator::given.Size(), 1);
  EXPECT_EQ(StandInOperator::given[1], slaveConcave);
  EXPECT_TRUE(StandInOperator::reported.IsEmpty());

  const QRVBody_var shape = builder->GetShapeBody();
  ASSERT_TRUE(shape);
  const QRVListPtrQRVCell faces = shape->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_FALSE(masterShape->Contains(faces[1]));
  ASSERT_TRUE(builder->ShapeJournal());
  QRVListPtrQRVGeometry origins;
  builder->ShapeJournal()->FindFirsts(faces[1], origins);
  EXPECT_TRUE(origins.Contains(masterShape->GetAllCells(2)[1]));
}

// In diagnosis the operator reports on the master's edges, and an edge it records as faulty fails the
// faces of this view; the diagnosis is the feature's, made when it had none.
TEST_F(SlaveFaces, InDiagnosisAFaultyEdgeFailsTheFaces) {
  SetDiagnosisModeOn(true);
  const QRVIJWDBuildDiagnosis_var diagnosis(LPlate().Last().Get());
  ASSERT_TRUE(diagnosis);
  diagnosis->ClearDiagnosisData();
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    const std::unique_ptr<SlaveBuilder> builder = Builder(fails);
    const HRESULT code = builder->BuildSlaveShapeFace(QRVBody_var(masterShape));
    EXPECT_EQ(SUCCEEDED(code), !fails);
    EXPECT_EQ(bool(builder->GetShapeBody()), !fails);
    ASSERT_EQ(StandInOperator::reported.Size(), 1);
    EXPECT_EQ(StandInOperator::reported[1], masterConcave);

    QRVGmoBuildDiagnosisData* held = nullptr;
    diagnosis->GetDiagnosisData(held);
    auto* data = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(held);
    ASSERT_TRUE(data);
    QRVListPtrQRVEdge all, faulty;
    data->GetAllEdges(all);
    data->GetFaultyEdgeList(faulty);
    EXPECT_EQ(all.Size(), 2);
    EXPECT_EQ(faulty.Size(), fails ? 1 : 0);
  }
  diagnosis->ClearDiagnosisData();
}

// Below the level 63 the operator of this view takes no part in the diagnosis: it gets no data and no
// report edges, and what it would record cannot fail the faces.
TEST_F(SlaveFaces, BeforeItsLevelTheDiagnosisLeavesTheFacesAlone) {
  SetDiagnosisModeOn(true);
  const QRVIJWDBuildDiagnosis_var diagnosis(LPlate().Last().Get());
  ASSERT_TRUE(diagnosis);
  diagnosis->ClearDiagnosisData();
  const std::unique_ptr<SlaveBuilder> builder = Builder(true);
  builder->SetLevels(62, 20);
  EXPECT_EQ(builder->BuildSlaveShapeFace(QRVBody_var(masterShape)), S_OK);
  EXPECT_TRUE(builder->GetShapeBody());
  EXPECT_TRUE(StandInOperator::reported.IsEmpty());
  QRVGmoBuildDiagnosisData* held = nullptr;
  diagnosis->GetDiagnosisData(held);
  EXPECT_FALSE(held);
}

}  // namespace
