// A corner feature of the test sheets on a real plate, whose builds run a corner builder in each view.
// The builder's shape comes from a step given by the test, made with the host's corner operators on the
// builder's own skin, so that the thickening and the reports are those of a real corner.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVDynChamfer.h"
#include "QRVEnv.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerChamferOperator.h"
#include "QRVSmCornerChamferTools.h"
#include "QRVSmCornerOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVTopCorner.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

inline constexpr double Pi = 3.14159265358979323846;

// What the corner operator was given and did, as the builder drove it.
struct OperatorRun {
  int runs = 0;
  int selections = -1;
  bool diagnosed = false;
  int faulty = 0;
};

// An operator that rounds the corner at each thickness edge with the host's arc of the radius tangent to
// the two skin border edges there, as the rounded corner does at a convex corner. An edge whose corner
// has no such arc is recorded in the diagnosis data when there is some, and fails the run otherwise.
class ArcCornerOperator : public QRVSmCornerChamferOperator {
 public:
  ArcCornerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVListPtrQRVEdge* edges,
                    QRVBody* sheet, double radius, OperatorRun& seen)
      : QRVSmCornerChamferOperator(factory, topData, skin, edges, sheet), _radius(radius), _seen(seen) {}

  HRESULT ComputeCornerShape(QRVEdge*, QRVBody*, QRVBody*, QRVBody*&) override { return E_NOTIMPL; }

  int Run() override {
    ++_seen.runs;
    _seen.selections = _selectionObjects.Size();
    _seen.diagnosed = _diagnosisData != nullptr;
    QRVBody* result = _factory->CreateBody();
    for (QRVEdge* edge : *_edges) {
      QRVBody* arc = ArcAtCorner(edge);
      if (!arc) {
        if (!_diagnosisData) return -1;
        _diagnosisData->SetEdge(edge);
        ++_seen.faulty;
        continue;
      }
      for (QRVDomain* wire : arc->GetDomains()) result->AddDomain(*wire);
    }
    SetResult(result);
    return result->GetDomainCount() ? 0 : -1;
  }

 private:
  QRVBody* ArcAtCorner(QRVEdge* edge) {
    QRVVertex* corner = nullptr;
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (_skin->Contains(edge->GetVertex(side))) corner = edge->GetVertex(side);
    if (!corner) return nullptr;
    QRVBody* wires[2] = {nullptr, nullptr};
    int k = 0;
    for (const QRVCellAbove& above : corner->GetCellsAbove(_skin)) {
      if (k == 2) break;
      wires[k] = _factory->CreateBody();
      QRVWire* wire = wires[k]->CreateWire();
      wire->AddCell(*above.cell);
      wires[k++]->AddDomain(*wire);
    }
    if (k != 2) return nullptr;
    _cornerVertex = QRVVertex_var(corner);
    _firstEdge = QRVEdge_var(static_cast<QRVEdge*>(wires[0]->GetAllCells(1)[1]));
    _secondEdge = QRVEdge_var(static_cast<QRVEdge*>(wires[1]->GetAllCells(1)[1]));
    QRVKBWJournalList journal;
    const QRVTopData data(nullptr, &journal);
    std::unique_ptr<QRVTopCorner> arcs(
        CreateTopCornerBiTgt(_factory, &data, wires[0], wires[1], _skin, _radius));
    if (arcs->Run() != 0 || arcs->GetNumberOfSolutions() != 1) return nullptr;
    return arcs->GetResult();
  }

  double _radius;
  OperatorRun& _seen;
};

// The builder with the feature's side of the flow supplied by the test: the edges are none and the shape
// is the test's.
class TestCornerBuilder : public QRVSmCornerChamfer {
 public:
  using ShapeStep = std::function<QRVBody*(TestCornerBuilder&)>;
  TestCornerBuilder(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view, ShapeStep shape,
                    QRVSmThickOperatorType kind = QRVSmThickOperatorTrimByThick)
      : QRVSmCornerChamfer(feature, view), _shapeStep(std::move(shape)), _kind(kind) {}

  HRESULT RetrieveInputAttributes() override { return RetrieveEdges(); }
  HRESULT GetListOfEdges(QRVListValQRVISpecObject_var& edges) override {
    edges = specs;
    return S_OK;
  }
  HRESULT GetThickOperator(QRVSmThickOperatorType& kind) const override {
    kind = _kind;
    return S_OK;
  }
  HRESULT IsExtractSkinJournalNeeded(unsigned char& needed) override {
    needed = 1;
    return S_OK;
  }
  HRESULT IsRemoveExtractSkinJournalNeeded(unsigned char& needed) override {
    needed = 1;
    return S_OK;
  }
  HRESULT IsMapDomainByDomain(unsigned char& byDomain) override {
    byDomain = 0;
    return S_OK;
  }
  // The arc operator of the radius, when the test gives one, or the rounded corner's own operator.
  QRVSmCornerChamferOperator* CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) override {
    if (radius <= 0) return nullptr;
    if (roundedCornerOperator)
      return new QRVSmCornerOperator(_factory.Get(), topData, _skinBody.Get(), &edges,
                                     _builtViewInputBody.Get(), radius);
    return new ArcCornerOperator(_factory.Get(), topData, _skinBody.Get(), &edges, _builtViewInputBody.Get(),
                                 radius, operatorRun);
  }

  HRESULT BuildShape() override {
    const ShapeStep& step = IsSlave() ? slaveShape : _shapeStep;
    if (!step) return QRVSmCornerChamfer::BuildShape();
    RemoveBody(_shapeBody);
    _shapeBody = step(*this);
    return _shapeBody ? S_OK : E_FAIL;
  }
  // Called just before the reports, while the result journal is still the builder's: a test may take
  // the result's storage away here.
  HRESULT ManageLiveBodyAttribute() override {
    CountShapeFaceOrders();
    if (_loseResultStorage) _resultSpec = nullptr;
    return S_OK;
  }
  HRESULT StoreConfiguration() override {
    ++storedConfigurations;
    return QRVSmCornerChamfer::StoreConfiguration();
  }

  using QRVSmCornerChamfer::ChangeCreationToModification;
  using QRVSmCornerChamfer::GetEdgesSides;
  using QRVSmCornerChamfer::ModifyJournalForSimplifyCornerFace;
  QRVGeoFactory* Factory() const { return _factory.Get(); }
  QRVBody* InputBody() const { return _builtViewInputBody.Get(); }
  QRVKBWJournalList* ShapeJournalForTest() const { return _shapeJournal; }
  unsigned char Simplify() const { return _simplify; }
  void LoseResultStorage() { _loseResultStorage = true; }
  void SetShapeForTest(QRVBody* shape) { _shapeBody = shape; }
  void SetThickOperator(QRVSmThickOperatorType kind) { _kind = kind; }
  // The builder takes the journal and deletes it with itself.
  void SetResultJournalForTest(QRVKBWJournalList* journal) { _resultJournal = journal; }

  // The feature's edge selections.
  QRVListValQRVISpecObject_var specs;
  double radius = 0;
  bool roundedCornerOperator = false;
  OperatorRun operatorRun;
  // The shape a slave takes, in place of the one carried from the master.
  ShapeStep slaveShape;
  int storedConfigurations = 0;
  // Live orders of the result journal that merge a face of the shape into a face of the result, and
  // modifications of an input face into a result face.
  int shapeFaceMerges = 0;
  int inputFaceModifications = 0;

 private:
  void CountShapeFaceOrders() {
    if (!_resultJournal || !_shapeBody || !_resultBody) return;
    const QRVListPtrQRVCell shapeFaces = _shapeBody->GetAllCells(2);
    for (QRVCell* face : _resultBody->GetAllCells(2)) {
      QRVListPtrQRVKBWJournal reports;
      _resultJournal->SearchReportsAbout(face, reports);
      for (QRVKBWJournal* report : reports) {
        QRVKBWJournalItem* order = report->CastToReportItem();
        if (!order || !order->GetActiveMode() || !order->GetLastObjs().Contains(face)) continue;
        const auto& firsts = order->GetFirstObjs();
        const bool fromShape = std::any_of(firsts.begin(), firsts.end(), [&](QRVGeometry* first) {
          return shapeFaces.Contains(dynamic_cast<QRVCell*>(first));
        });
        if (order->GetType() == QRVKBWJournal::Merge && fromShape) ++shapeFaceMerges;
        if (order->GetType() == QRVKBWJournal::Modification && !fromShape && firsts.Size() == 1 &&
            _builtViewInputBody->Contains(dynamic_cast<QRVCell*>(firsts[1])))
          ++inputFaceModifications;
      }
    }
  }

  ShapeStep _shapeStep;
  QRVSmThickOperatorType _kind;
  bool _loseResultStorage = false;
};

// What one build of the corner feature saw.
struct CornerBuild {
  HRESULT initialized = E_FAIL;
  HRESULT built = E_FAIL;
  bool slave = false;
  bool simplified = false;
  int skinFaces = 0;
  int skinFacesLeft = -1;
  int storedConfigurations = 0;
  QRVBody* shape = nullptr;
  QRVBody* result = nullptr;
  int shapeFaceMerges = 0;
  int inputFaceModifications = 0;
};

class CornerBuilderTest : public ::testing::Test {
 protected:
  using Prepare = std::function<void(TestCornerBuilder&)>;

  // Adds the corner feature after the part's wall, built in the view by a builder with the shape step.
  QRVISpecObject_var AddCorner(SheetPart& part, TestCornerBuilder::ShapeStep shape,
                               const Prepare& prepare = {}, const char* view = QRVFoldedView) {
    QRVISpecObject_var corner = part.Host().AddSheet("Corner");
    for (const char* built : {QRVFoldedView, QRVFlatView}) {
      if (std::string(built) != view) continue;
      QRVTestPart::On("Corner", built, [this, shape, prepare, built](QRVISpecObject* feature, const char*) {
        Run(feature, built, shape, prepare);
      });
    }
    return corner;
  }

  void Run(QRVISpecObject* feature, const char* view, const TestCornerBuilder::ShapeStep& shape,
           const Prepare& prepare) {
    const QRVIZLPBaseComponent_var component(feature);
    TestCornerBuilder builder(component.Get(),
                              std::string(view) == QRVFoldedView ? QRVZLPVueFolded : QRVZLPVueFlat, shape);
    if (prepare) prepare(builder);
    CornerBuild& seen = builds[view];
    seen.initialized = builder.Initialize();
    seen.slave = builder.IsSlave();
    if (QRVBody* skin = builder.GetSkinBody().Get()) seen.skinFaces = skin->GetCellCount(2);
    if (FAILED(seen.initialized)) return;
    seen.built = builder.Build();
    seen.simplified = builder.Simplify();
    seen.storedConfigurations = builder.storedConfigurations;
    seen.shape = builder.GetShapeBody().Get();
    seen.result = builder.GetResultBody().Get();
    seen.skinFacesLeft = builder.GetSkinBody() ? builder.GetSkinBody()->GetCellCount(2) : 0;
    seen.shapeFaceMerges = builder.shapeFaceMerges;
    seen.inputFaceModifications = builder.inputFaceModifications;
  }

  // The arc of radius R tangent to the plate's two skin border edges that meet at the corner.
  static TestCornerBuilder::ShapeStep ArcAt(QRVMathPoint corner, QRVMathPoint alongFirst,
                                            QRVMathPoint alongSecond, double radius) {
    return [=](TestCornerBuilder& builder) -> QRVBody* {
      QRVBody* skin = builder.GetSkinBody().Get();
      if (!skin) return nullptr;
      QRVGeoFactory* factory = builder.Factory();
      QRVBody* wires[2];
      int k = 0;
      for (const QRVMathPoint& end : {alongFirst, alongSecond}) {
        QRVEdge* edge = EdgeBetween(*skin, corner, end);
        EXPECT_TRUE(edge);
        if (!edge) return nullptr;
        wires[k] = factory->CreateBody();
        QRVWire* wire = wires[k]->CreateWire();
        wire->AddCell(*edge);
        wires[k++]->AddDomain(*wire);
      }
      QRVKBWJournalList journal;
      const QRVTopData data(nullptr, &journal);
      std::unique_ptr<QRVTopCorner> arcs(
          CreateTopCornerBiTgt(factory, &data, wires[0], wires[1], skin, radius));
      if (arcs->Run() != 0 || arcs->GetNumberOfSolutions() != 1) return nullptr;
      return arcs->GetResult();
    };
  }

  // The round face of radius R that fills the skin's concave corner at the vertex.
  static TestCornerBuilder::ShapeStep CornerFaceAt(QRVMathPoint corner, double radius) {
    return [=](TestCornerBuilder& builder) -> QRVBody* {
      QRVBody* skin = builder.GetSkinBody().Get();
      if (!skin) return nullptr;
      QRVVertex* vertex = nullptr;
      for (QRVCell* cell : skin->GetAllCells(0))
        if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(corner) < 1e-9)
          vertex = static_cast<QRVVertex*>(cell);
      EXPECT_TRUE(vertex);
      if (!vertex) return nullptr;
      QRVTopData data(nullptr, builder.ShapeJournalForTest());
      std::unique_ptr<QRVTopCornerFace> face(
          QRVCreateCornerFace(builder.Factory(), &data, builder.InputBody(), skin, vertex, radius, {}));
      if (face->Run() != 1) return nullptr;
      return face->GetResult();
    };
  }

  std::map<std::string, CornerBuild> builds;
};
