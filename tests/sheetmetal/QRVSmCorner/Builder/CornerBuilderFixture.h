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
#include "QRVEnv.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferTools.h"
#include "QRVTestPart.h"
#include "QRVTopCorner.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

inline constexpr double Pi = 3.14159265358979323846;

// The builder with the feature's side of the flow supplied by the test: the edges are none and the shape
// is the test's.
class TestCornerBuilder : public QRVSmCornerChamfer {
 public:
  using ShapeStep = std::function<QRVBody*(TestCornerBuilder&)>;
  TestCornerBuilder(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view, ShapeStep shape,
                    QRVSmThickOperatorType kind = QRVSmThickOperatorTrimByThick)
      : QRVSmCornerChamfer(feature, view), _shapeStep(std::move(shape)), _kind(kind) {}

  HRESULT RetrieveInputAttributes() override { return RetrieveEdges(); }
  HRESULT GetListOfEdges(QRVListValQRVISpecObject_var&) override { return S_OK; }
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
  QRVSmCornerChamferOperator* CreateOperator(QRVTopData*, QRVListPtrQRVEdge&) override { return nullptr; }

  HRESULT BuildShape() override {
    if (!_shapeStep || IsSlave()) return QRVSmCornerChamfer::BuildShape();
    RemoveBody(_shapeBody);
    _shapeBody = _shapeStep(*this);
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

  using QRVSmCornerChamfer::GetEdgesSides;
  QRVGeoFactory* Factory() const { return _factory.Get(); }
  QRVBody* InputBody() const { return _builtViewInputBody.Get(); }
  QRVKBWJournalList* ShapeJournalForTest() const { return _shapeJournal; }
  unsigned char Simplify() const { return _simplify; }
  void LoseResultStorage() { _loseResultStorage = true; }
  void SetShapeForTest(QRVBody* shape) { _shapeBody = shape; }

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
