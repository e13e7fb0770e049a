// The dual fold/unfold operator on the bracket: a wall 100 x 50 x 2 with a flange of leg 30 on its edge
// x = 100, bent up 90 degrees with R = 4 and K = 0.4. An unfold of the bend that removes its faces is
// computed in the folded view; its removed shape, carried into the flat view and laid onto the flange's
// flat pattern through the same-label cells of the two views, must give the flat pattern back unchanged:
// 13753.982, 137.539822 x 50 x 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FlatHoles.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmCXFoldUnfoldDualOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldDualOperator.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822
constexpr double flatVolume = 13753.982237;

std::string Why(HRESULT code) {
  if (SUCCEEDED(code)) return "succeeded";
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "no error";
}

// The nearest vertex of the body.
double ToVertexOf(const QRVBody* body, const QRVMathPoint& point) {
  double nearest = 1e9;
  for (QRVCell* vertex : body->GetAllCells(0))
    nearest = std::min(nearest, point.DistanceTo(vertex->GetOwnPoint()));
  return nearest;
}

QRVSmFaceType TypeOf(QRVCell* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(face), type);
  return type;
}

class Bracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVKBWJournalList dualJournal{configuration.Get()};
  QRVTopData dualData{configuration.Get(), &dualJournal};
  QRVISpecObject_var flange;
  std::unique_ptr<QRVSmFoldUnfoldParamFace> record;
  std::unique_ptr<QRVSmFoldUnfoldVolumeOperator> unfold;
  // The unfold's removed shape in the folded view: the unfolded strip's skin, with its map to the flat
  // view and its keep-side edge along the wall.
  QRVBody* shape = nullptr;
  std::unique_ptr<QRVSmSameLabelCellsManager> manager;

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    AddFeatures();
    if (HasFatalFailure()) return;

    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    const double r = R + t;
    QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
    ASSERT_TRUE(wallTop && wall && bend && leg);
    record = std::make_unique<QRVSmFoldUnfoldParamFace>(wallTop, bend, k, 0, QRVListPtrQRVCell{bend},
                                                        QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record->SetConfig(configuration.Get());
    record->SetSupportFaces1({wall});
    record->SetSupportFaces2({leg});
    record->SetNaturalAngle(90);
    record->SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
    unfold = std::make_unique<QRVSmFoldUnfoldVolumeOperator>(
        Factory(), topData, t, part.Folded(), QRVListPtrQRVSmFoldUnfoldParamFace{record.get()},
        QRVListPtrQRVCell{}, QRVListPtrQRVIMapTransformation{});
    ASSERT_EQ(unfold->Run(), 1);
    shape = unfold->GetRemoveBodyShape();
    ASSERT_TRUE(shape);

    QRVSmRetrieveSameLabelCells retrieve(QRVStorage(part.Last(), QRVFoldedView, "result"),
                                         QRVStorage(part.Last(), QRVFlatView, "result"));
    manager.reset(retrieve.CreateSameLabelManager(part.Folded()->GetAllCells(2)));
    ASSERT_TRUE(manager);
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }
  // Features placed after the flange, before the unfold.
  virtual void AddFeatures() {}

  std::unique_ptr<QRVSmFoldUnfoldDualOperator> Dual(QRVBody* masterShape) {
    double thickness = t;
    std::unique_ptr<QRVSmFoldUnfoldDualOperator> dual(
        QRVCreateFoldUnfoldDualOperator(Factory(), dualData, &thickness, part.Folded()));
    EXPECT_TRUE(dual);
    EXPECT_EQ(dual->SetDualVolumeBody(part.Flat()), 0);
    EXPECT_EQ(dual->SetMasterShapeBody(masterShape), 0);
    EXPECT_EQ(dual->SetSameLabelCellsManager(manager.get()), 0);
    return dual;
  }

  // How many intermediate bodies a run with the table keeps.
  int IntermediateBodies() {
    struct Watched : QRVSmCXFoldUnfoldDualOperator {
      using QRVSmCXFoldUnfoldDualOperator::GetGarbageBodies;
      using QRVSmCXFoldUnfoldDualOperator::QRVSmCXFoldUnfoldDualOperator;
    } op(Factory(), dualData, t, part.Folded());
    op.SetDualVolumeBody(part.Flat());
    op.SetMasterShapeBody(shape);
    op.SetSameLabelCellsManager(manager.get());
    EXPECT_EQ(op.Run(), 1);
    return op.GetGarbageBodies().Size();
  }

  // The flat pattern of the flange, to the resolution: volume, box, a sound solid, and every vertex on a
  // vertex of the flange's own flat view.
  void ExpectFlatPattern(QRVBody* body, double volume = flatVolume) const {
    ASSERT_TRUE(body);
    EXPECT_VOLUME(body, volume);
    const QRVMathBox box = body->GetBoundingBox();
    EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
    EXPECT_LT(box.GetHigh().DistanceTo({100 + zone + 30, 50, t}), 1e-6);
    EXPECT_TRUE(QRVIsValidBody(*body));
    for (QRVCell* vertex : body->GetAllCells(0))
      EXPECT_LT(ToVertexOf(part.Flat(), vertex->GetOwnPoint()), 1e-3);
    for (QRVCell* vertex : part.Flat()->GetAllCells(0))
      EXPECT_LT(ToVertexOf(body, vertex->GetOwnPoint()), 1e-3);
  }
};

// The removed shape of the unfold lies where the flat pattern is: carried into the flat view and laid
// onto the flange's flat pattern, it leaves the pattern as it was, and every face of the result comes,
// through the operator's journal, from a face of the pattern of the same skin.
TEST_F(Bracket, TheRemovedShapeOfAnUnfoldGivesTheFlatPatternUnchanged) {
  const auto dual = Dual(shape);
  const HRESULT code = dual->Run();
  ASSERT_EQ(code, 0) << Why(code);
  QRVBody* result = dual->GetResult();
  ExpectFlatPattern(result);
  EXPECT_NE(result, part.Flat()) << "a new body";

  int top = 0, bottom = 0;
  for (QRVCell* face : result->GetAllCells(2)) {
    SCOPED_TRACE(testing::Message() << "face at " << face->GetOwnPoint().GetX() << ", "
                                    << face->GetOwnPoint().GetY() << ", " << face->GetOwnPoint().GetZ());
    const QRVSmFaceType type = TypeOf(face);
    top += type == QRVSmTopFace;
    bottom += type == QRVSmBottomFace;
    if (face->BelongsTo(part.Flat())) continue;
    QRVListPtrQRVGeometry origins;
    dualJournal.FindFirsts(face, origins);
    bool fromPattern = false;
    for (QRVGeometry* origin : origins) {
      auto* cell = dynamic_cast<QRVCell*>(origin);
      if (cell && cell->GetDimension() == 2 && cell->BelongsTo(part.Flat()) && TypeOf(cell) == type)
        fromPattern = true;
    }
    EXPECT_TRUE(fromPattern) << origins.Size() << " origins";
  }
  EXPECT_GT(top, 0);
  EXPECT_EQ(top, bottom) << "top and bottom faces in pairs";
}

// When the table has no entry for the faces under the keep-side edge, the edge is laid down on the
// pattern's skin of that type to find its face, the skin is taken with its neighbours, and the pattern
// still comes back.
TEST_F(Bracket, AKeepSideEdgeWithoutSameLabelFacesIsLaidDownOnThePattern) {
  QRVListPtrQRVCell keepEdges;
  for (QRVCell* edge : shape->GetAllCells(1)) {
    int side = 0;
    if (SUCCEEDED(QRVSmKeepSideUtilities(QRVGeometry_var(edge)).GetIntegerAttribute(side)))
      keepEdges.Append(edge);
  }
  ASSERT_EQ(keepEdges.Size(), 1);
  QRVListPtrQRVFace under;
  QRVSmLyingCell(part.Folded(), keepEdges[1]).GetFacesLyingOn(under);
  ASSERT_FALSE(under.IsEmpty());
  QRVListPtrQRVCell others;
  for (QRVCell* face : part.Folded()->GetAllCells(2))
    if (!under.Contains(static_cast<QRVFace*>(face))) others.Append(face);
  QRVSmRetrieveSameLabelCells retrieve(QRVStorage(part.Last(), QRVFoldedView, "result"),
                                       QRVStorage(part.Last(), QRVFlatView, "result"));
  manager.reset(retrieve.CreateSameLabelManager(others));
  ASSERT_TRUE(manager);
  for (QRVFace* face : under) EXPECT_TRUE(manager->GetDualCells(face).IsEmpty());

  const auto dual = Dual(shape);
  const HRESULT code = dual->Run();
  ASSERT_EQ(code, 0) << Why(code);
  ExpectFlatPattern(dual->GetResult());
  // The lay-down leaves its full skin, its wire and its laid wire among the run's bodies.
  const int laidDown = IntermediateBodies();
  manager.reset(retrieve.CreateSameLabelManager(part.Folded()->GetAllCells(2)));
  EXPECT_GE(laidDown, IntermediateBodies() + 3);
}

// Without surface alignment and with the trim's simplification off, the pattern still comes back.
TEST_F(Bracket, WithoutSimplificationThePatternStillComesBack) {
  const auto dual = Dual(shape);
  EXPECT_EQ(dual->SetSimplifyMode(QRVSmNoSimplify), 0);
  const HRESULT code = dual->Run();
  ASSERT_EQ(code, 0) << Why(code);
  EXPECT_VOLUME(dual->GetResult(), flatVolume);
  EXPECT_TRUE(QRVIsValidBody(*dual->GetResult()));
}

// A run without what it needs gives no result and fails: no master shape, no table, a shape whose faces
// carry no map, and a shape whose one domain has faces with different maps.
TEST_F(Bracket, ARunWithoutShapeTableOrCommonMapFails) {
  // The wall's top and the bend's inner face of the folded part in one shell, each with a rigid map of
  // its own.
  QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
  QRVFace* bendInner = part.FaceAt(QRVFoldedView, {100 + R * std::sin(Pi / 4), 25, 6 - R * std::cos(Pi / 4)});
  QRVBody* twoMaps = nullptr;
  QRVSmBody(part.Folded(), configuration.Get()).GetMinimalSkin({wallTop, bendInner}, twoMaps);
  ASSERT_TRUE(twoMaps);
  ASSERT_EQ(twoMaps->GetDomains().Size(), 1);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(Factory());
  const QRVIMapTransformation_var first = maps->CreateMapTransformation("QRVMapRigid");
  const QRVIMapTransformation_var second = maps->CreateMapTransformation("QRVMapRigid");
  ASSERT_TRUE(first && second);
  second->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 5)));
  ASSERT_EQ(first->Attach(wallTop), 0);
  ASSERT_EQ(second->Attach(bendInner), 0);
  // A skin of the flat view, whose faces carry no map.
  QRVBody* noMap = nullptr;
  QRVSmBody(part.Flat(), configuration.Get()).GetMinimalSkin({part.FaceAt(QRVFlatView, {50, 25, t})}, noMap);
  ASSERT_TRUE(noMap);

  struct Case {
    const char* what;
    QRVBody* shape;
    bool withTable;
  };
  for (const Case& c :
       {Case{"no master shape", nullptr, true}, Case{"no table", shape, false},
        Case{"no map on the faces", noMap, true}, Case{"faces with other maps", twoMaps, true}}) {
    SCOPED_TRACE(c.what);
    const int before = dualJournal.GetEntryCount();
    const auto dual = Dual(c.shape);
    if (!c.withTable) dual->SetSameLabelCellsManager(nullptr);
    EXPECT_TRUE(FAILED(dual->Run()));
    EXPECT_EQ(dual->GetResult(), nullptr);
    EXPECT_EQ(dualJournal.GetEntryCount(), before) << "nothing reported";
  }
}

// A new handle answers the defaults; deleting it leaves the caller's table alive.
TEST_F(Bracket, ANewOperatorAnswersItsDefaults) {
  double thickness = t;
  std::unique_ptr<QRVSmFoldUnfoldDualOperator> dual(
      QRVCreateFoldUnfoldDualOperator(Factory(), dualData, &thickness, part.Folded()));
  ASSERT_TRUE(dual);
  EXPECT_EQ(dual->GetSimplifyMode(), QRVSmSimplifyAllSkinFaces);
  EXPECT_EQ(dual->GetDualVolumeBody(), nullptr);
  EXPECT_EQ(dual->GetMasterShapeBody(), nullptr);
  EXPECT_EQ(dual->GetSameLabelCellsManager(), nullptr);
  EXPECT_EQ(dual->GetMasterVolumeBody(), part.Folded());
  EXPECT_DOUBLE_EQ(dual->GetThickness(), t);
  EXPECT_EQ(dual->GetResult(), nullptr);
  EXPECT_EQ(dual->GetPreviewMode(), 0);
  dual->SetPreviewMode(1);
  EXPECT_EQ(dual->GetPreviewMode(), 1);

  const int entries = manager->GetEntryCount();
  dual->SetSameLabelCellsManager(manager.get());
  EXPECT_EQ(dual->GetSameLabelCellsManager(), manager.get());
  dual.reset();
  EXPECT_EQ(manager->GetEntryCount(), entries);
}

// The record of the operator reloads through the exported loader to an operator with the same inputs,
// which owns the table it read and computes the same pattern; a record cut short is refused, and a
// simplify mode outside the known ones comes back as none.
TEST_F(Bracket, ARecordedOperatorReloadsToTheSameBody) {
  QRVSmCXFoldUnfoldDualOperator op(Factory(), dualData, t, part.Folded());
  op.SetDualVolumeBody(part.Flat());
  op.SetMasterShapeBody(shape);
  op.SetSameLabelCellsManager(manager.get());
  QRVKBWStream written;
  op.WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Factory());
  std::unique_ptr<QRVSmCXFoldUnfoldDualOperator> loaded(
      QRVLoadQRVSmCXFoldUnfoldDualOperator(reader, nullptr, 8));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetMasterVolumeBody(), part.Folded());
  EXPECT_DOUBLE_EQ(loaded->GetThickness(), t);
  EXPECT_EQ(loaded->GetDualVolumeBody(), part.Flat());
  EXPECT_EQ(loaded->GetMasterShapeBody(), shape);
  EXPECT_EQ(loaded->GetSimplifyMode(), QRVSmSimplifyAllSkinFaces);
  ASSERT_TRUE(loaded->GetSameLabelCellsManager());
  EXPECT_NE(loaded->GetSameLabelCellsManager(), manager.get()) << "the loaded operator owns what it read";
  EXPECT_EQ(loaded->GetSameLabelCellsManager()->GetEntryCount(), manager->GetEntryCount());
  ASSERT_EQ(loaded->Run(), 1);
  ExpectFlatPattern(loaded->GetResult());

  const std::vector<std::uint8_t> bytes = written.GetBytes();
  for (const std::size_t cut : {std::size_t(1), std::size_t(9), bytes.size() / 2}) {
    QRVKBWStream shortened(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - cut));
    shortened.SetAssociatedContainer(Factory());
    EXPECT_THROW(QRVLoadQRVSmCXFoldUnfoldDualOperator(shortened, nullptr, 8), QRVException) << cut;
  }

  QRVSmCXFoldUnfoldDualOperator odd(Factory(), dualData, t, part.Folded());
  odd.SetSimplifyMode(static_cast<QRVSmTrimByThickSimplifyMode>(5));
  QRVKBWStream oddWritten;
  odd.WriteInput(oddWritten);
  QRVKBWStream oddReader(oddWritten.GetBytes());
  oddReader.SetAssociatedContainer(Factory());
  const std::unique_ptr<QRVSmCXFoldUnfoldDualOperator> oddLoaded(
      QRVLoadQRVSmCXFoldUnfoldDualOperator(oddReader, nullptr, 8));
  ASSERT_TRUE(oddLoaded);
  EXPECT_EQ(oddLoaded->GetSimplifyMode(), QRVSmNoSimplify);
  EXPECT_EQ(oddLoaded->GetMasterShapeBody(), nullptr);
}

// The dump names the dual operator's own inputs after the base's; the inputs declared for replay are the
// dual volume body consumed, the master shape and the master volume only referred to.
TEST_F(Bracket, TheDumpAndTheDeclaredInputs) {
  QRVSmCXFoldUnfoldDualOperator op(Factory(), dualData, t, part.Folded());
  op.SetDualVolumeBody(part.Flat());
  op.SetMasterShapeBody(shape);
  op.SetSameLabelCellsManager(manager.get());
  std::ostringstream text;
  QRVKBWOutput out(text);
  op.Dump(out);
  for (const char* label : {"Master Volume Body", "Thickness", "Dual Volume Body", "Master Shape Body",
                            "TBT Simplify Mode", "Same Label Cells Manager"})
    EXPECT_NE(text.str().find(label), std::string::npos) << label << "\n" << text.str();
  EXPECT_LT(text.str().find("Thickness"), text.str().find("Dual Volume Body"));

  op.RequireDefinitionOfInputAndOutputObjects();
  int flat = 0, master = 0, shapes = 0;
  for (const QRVTopOperator::Input& input : op.GetInputObjects()) {
    if (input.object == part.Flat()) flat = input.kind;
    if (input.object == part.Folded()) master = input.kind;
    if (input.object == shape) shapes = input.kind;
  }
  EXPECT_EQ(flat, QRVTopOperator::Consumed);
  EXPECT_EQ(master, QRVTopOperator::Referred);
  EXPECT_EQ(shapes, QRVTopOperator::Referred);
}

// A hole of diameter 6 drawn on the flat pattern at the middle of the bend zone, (103.769911, 25): the
// removed shape of the unfold is the strip with the hole round in it, and in the flat view the hole stays
// where the pattern has it, 13753.982 - 18 pi = 13697.433.
class BracketWithBendHole : public Bracket {
 protected:
  void AddFeatures() override {
    // The hole, drawn on the flat pattern's top face.
    ASSERT_NO_FATAL_FAILURE(DrillFlatHole(part, {100 + zone / 2, 25, t}, 6));
  }
};

TEST_F(BracketWithBendHole, TheHoleStaysWhereTheFlatPatternHasIt) {
  ASSERT_EQ(shape->GetDomains().Size(), 1);
  const auto dual = Dual(shape);
  const HRESULT code = dual->Run();
  ASSERT_EQ(code, 0) << Why(code);
  QRVBody* result = dual->GetResult();
  ExpectFlatPattern(result, flatVolume - 18 * Pi);
  // The rim: the only faces that are not planar, round about (103.769911, 25) through the thickness.
  int rims = 0;
  QRVMathBox rim;
  for (QRVCell* face : result->GetAllCells(2)) {
    if (static_cast<QRVFace*>(face)->IsPlanar()) continue;
    ++rims;
    rim.AddInBox(face->GetBoundingBox());
  }
  ASSERT_GT(rims, 0) << "the hole's rim";
  EXPECT_LT(rim.GetLow().DistanceTo({100 + zone / 2 - 3, 22, 0}), 1e-6);
  EXPECT_LT(rim.GetHigh().DistanceTo({100 + zone / 2 + 3, 28, t}), 1e-6);
}

// The flange's own flat pattern has no hole: the hole, which only the folded part and its removed strip
// have, is carried in and cut where the pattern of the holed part has it.
TEST_F(BracketWithBendHole, AHoleOnlyTheMasterHasIsCutAtItsPlaceInTheFlatView) {
  QRVBody* plain =
      QRVIGeometricalElement_var(QRVStorage(flange.Get(), QRVFlatView, "result").Get())->GetBodyResult();
  ASSERT_TRUE(plain);
  EXPECT_VOLUME(plain, flatVolume);
  ASSERT_NE(plain, part.Flat());
  QRVSmRetrieveSameLabelCells retrieve(QRVStorage(part.Last(), QRVFoldedView, "result"),
                                       QRVStorage(flange.Get(), QRVFlatView, "result"));
  manager.reset(retrieve.CreateSameLabelManager(part.Folded()->GetAllCells(2)));
  ASSERT_TRUE(manager);
  const auto dual = Dual(shape);
  dual->SetDualVolumeBody(plain);
  const HRESULT code = dual->Run();
  ASSERT_EQ(code, 0) << Why(code);
  ExpectFlatPattern(dual->GetResult(), flatVolume - 18 * Pi);
}

// The master shape is carried as a whole when it has one domain; with several, each domain by the map
// its own faces share, and a domain whose faces disagree stops the carrying.
class Carrying : public QRVSmCXFoldUnfoldDualOperator {
 public:
  using QRVSmCXFoldUnfoldDualOperator::CloneSurface;
  using QRVSmCXFoldUnfoldDualOperator::QRVSmCXFoldUnfoldDualOperator;
  using QRVSmCXFoldUnfoldDualOperator::TransformMasterShape;
  using QRVSmCXFoldUnfoldDualOperator::TranslateCreatedEdge;
  using QRVSmCXFoldUnfoldDualOperator::TranslateCreatedFace;
  using QRVSmCXFoldUnfoldDualOperator::TranslateJournal;
};

// The edge of the body whose midpoint is nearest the point.
QRVEdge* EdgeNear(QRVBody* body, const QRVMathPoint& point) {
  QRVEdge* nearest = nullptr;
  double best = 1e9;
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double d = point.DistanceTo(cell->GetOwnPoint()); d < best)
      best = d, nearest = static_cast<QRVEdge*>(cell);
  return nearest;
}

TEST_F(Bracket, EachDomainIsCarriedByItsOwnMap) {
  QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
  QRVFace* legInner = part.FaceAt(QRVFoldedView, {100 + R, 25, 20});
  QRVFace* bendInner = part.FaceAt(QRVFoldedView, {100 + R * std::sin(Pi / 4), 25, 6 - R * std::cos(Pi / 4)});
  const QRVIMapFactory_var maps = QRVCreateMapContainer(Factory());
  const QRVIMapTransformation_var still = maps->CreateMapTransformation("QRVMapRigid");
  const QRVIMapTransformation_var lift = maps->CreateMapTransformation("QRVMapRigid");
  lift->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 5)));
  ASSERT_EQ(still->Attach(wallTop), 0);
  ASSERT_EQ(lift->Attach(legInner), 0);
  ASSERT_EQ(lift->Attach(bendInner), 0);

  QRVKBWJournalList local{configuration.Get()};
  QRVTopData data{configuration.Get(), &local};
  Carrying op(Factory(), dualData, t, part.Folded());
  QRVListPtrQRVBody domains, images;
  QRVBody* carried = nullptr;

  // One domain: the leg and the bend together, lifted by 5, with no domain list.
  QRVBody* single = nullptr;
  QRVSmBody(part.Folded(), configuration.Get()).GetMinimalSkin({legInner, bendInner}, single);
  ASSERT_TRUE(single);
  ASSERT_EQ(single->GetDomains().Size(), 1);
  op.SetMasterShapeBody(single);
  ASSERT_EQ(op.TransformMasterShape(data, domains, images, carried), S_OK);
  ASSERT_TRUE(carried);
  EXPECT_TRUE(domains.IsEmpty());
  EXPECT_NEAR(carried->GetBoundingBox().GetHigh().GetZ(), single->GetBoundingBox().GetHigh().GetZ() + 5,
              1e-9);

  // Two domains: the wall stays, the leg is lifted.
  QRVBody* two = nullptr;
  QRVSmBody(nullptr, configuration.Get()).CreateBody(Factory(), {wallTop, legInner}, {1, 1}, two);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->GetDomains().Size(), 2);
  op.SetMasterShapeBody(two);
  ASSERT_EQ(op.TransformMasterShape(data, domains, images, carried), S_OK);
  ASSERT_TRUE(carried);
  ASSERT_EQ(domains.Size(), 2);
  ASSERT_EQ(images.Size(), 2);
  EXPECT_EQ(carried->GetDomains().Size(), 2);
  EXPECT_NEAR(images[1]->GetBoundingBox().GetLow().GetZ(), t, 1e-9);
  EXPECT_NEAR(images[2]->GetBoundingBox().GetHigh().GetZ(), legInner->GetBoundingBox().GetHigh().GetZ() + 5,
              1e-9);

  // A domain whose two faces carry different maps.
  QRVBody* mixed = nullptr;
  QRVSmBody(part.Folded(), configuration.Get()).GetMinimalSkin({wallTop, bendInner}, mixed);
  ASSERT_TRUE(mixed);
  op.SetMasterShapeBody(mixed);
  EXPECT_TRUE(FAILED(op.TransformMasterShape(data, domains, images, carried)));
  EXPECT_EQ(carried, nullptr);
}

// The trim's orders become the operator's: a created edge is led back to the side faces of the nearest
// kept edge of the pattern (the first of two at the same distance), a creation that finds nothing stays a
// creation, excluded first cells are dropped (a merge left with one becomes a modification), infos keep
// their numbers, and deletions are gathered.
TEST_F(Bracket, TheTrimOrdersAreLedBackToThePatternsCells) {
  QRVBody* flat = part.Flat();
  QRVEdge* acrossEnd = EdgeNear(flat, {0, 25, t});
  QRVEdge* front = EdgeNear(flat, {50, 0, t});
  QRVEdge* back = EdgeNear(flat, {50, 50, t});
  QRVFace* frontSide = part.FaceAt(QRVFlatView, {50, 0, 1});
  QRVFace* backSide = part.FaceAt(QRVFlatView, {50, 50, 1});
  QRVFace* top = part.FaceAt(QRVFlatView, {50, 25, t});
  ASSERT_TRUE(acrossEnd && front && back && frontSide && backSide && top);

  Carrying op(Factory(), dualData, t, part.Folded());
  op.SetDualVolumeBody(flat);
  QRVListPtrQRVGeometry faces;
  op.TranslateCreatedEdge(acrossEnd, {front, back}, faces);
  EXPECT_EQ(faces, QRVListPtrQRVGeometry{frontSide});
  op.TranslateCreatedEdge(acrossEnd, {back, front}, faces);
  EXPECT_EQ(faces, QRVListPtrQRVGeometry{backSide});
  op.TranslateCreatedEdge(acrossEnd, {}, faces);
  EXPECT_TRUE(faces.IsEmpty());

  QRVKBWJournalList trim{configuration.Get()};
  QRVKBWJournalList target{configuration.Get()};
  const QRVKBWJournalInfo four(4);
  trim.Report(QRVKBWJournal::Creation, QRVListPtrQRVGeometry{acrossEnd}, QRVListPtrQRVGeometry{top}, &four);
  trim.Report(QRVKBWJournal::Creation, QRVListPtrQRVGeometry{}, QRVListPtrQRVGeometry{backSide});
  trim.Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{frontSide, backSide}, QRVListPtrQRVGeometry{top});
  trim.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{backSide}, QRVListPtrQRVGeometry{top});
  trim.ReportDeletion(frontSide);
  QRVListPtrQRVGeometry deleted, created;
  ASSERT_EQ(
      op.TranslateJournal(&target, &trim, &trim, nullptr, 0, {backSide}, {front, back}, deleted, created),
      S_OK);
  EXPECT_EQ(deleted, QRVListPtrQRVGeometry{frontSide});
  EXPECT_EQ(created, QRVListPtrQRVGeometry{frontSide}) << "the edge's translation counts as created";

  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = target.Next(); entry; entry = target.Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem()) orders.push_back(item);
  ASSERT_EQ(orders.size(), 3u) << "the modification of an excluded cell is dropped";
  EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(orders[0]->GetFirstObjs(), QRVListPtrQRVGeometry{frontSide});
  EXPECT_EQ(orders[0]->GetLastObjs(), QRVListPtrQRVGeometry{top});
  ASSERT_TRUE(orders[0]->GetAssociatedInfo());
  EXPECT_EQ(orders[0]->GetAssociatedInfo()->GetNumber(), 4);
  EXPECT_EQ(orders[1]->GetType(), QRVKBWJournal::Creation);
  EXPECT_EQ(orders[1]->GetLastObjs(), QRVListPtrQRVGeometry{backSide});
  EXPECT_EQ(orders[1]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(orders[2]->GetType(), QRVKBWJournal::Modification) << "a merge left with one first cell";
  EXPECT_EQ(orders[2]->GetFirstObjs(), QRVListPtrQRVGeometry{frontSide});
}

// A face created by the trim is led back to the skin faces under its edges: with simplification only
// those the trim gives an image count, without it only those it deleted; a counted face stands for itself or,
// by the info number n and the skin's face type t, for its linked face across the thickness (n of 2 or more
// with t 1, n of 1 or less with another t).
TEST_F(Bracket, ACreatedFaceIsLedBackToTheSkinFacesUnderIt) {
  QRVBody* flat = part.Flat();
  QRVFace* top = part.FaceAt(QRVFlatView, {50, 25, t});
  QRVFace* bottom = part.FaceAt(QRVFlatView, {50, 25, 0});
  QRVFace* side = part.FaceAt(QRVFlatView, {50, 0, 1});
  ASSERT_TRUE(top && bottom && side);
  QRVBody* skin = nullptr;
  QRVSmBody(flat, configuration.Get()).GetMinimalSkin({top}, skin);
  ASSERT_TRUE(skin);

  QRVKBWJournalList changed{configuration.Get()};
  changed.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{top}, QRVListPtrQRVGeometry{side});
  QRVKBWJournalList deleted{configuration.Get()};
  deleted.ReportDeletion(top);
  struct Case {
    QRVSmTrimByThickSimplifyMode mode;
    bool trimmed;
    int info;
    int type;
    QRVFace* expected;
  };
  for (const Case& c :
       {Case{QRVSmSimplifyAllSkinFaces, true, 0, 1, top}, Case{QRVSmSimplifyAllSkinFaces, true, 2, 1, bottom},
        Case{QRVSmSimplifyAllSkinFaces, true, 1, 2, bottom}, Case{QRVSmSimplifyAllSkinFaces, true, 3, 2, top},
        Case{QRVSmSimplifyAllSkinFaces, false, 0, 1, nullptr}, Case{QRVSmNoSimplify, false, 3, 2, top},
        Case{QRVSmNoSimplify, true, 3, 2, nullptr}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode)
                                    << (c.trimmed ? ", changed" : ", deleted") << ", info " << c.info
                                    << ", type " << c.type);
    Carrying op(Factory(), dualData, t, part.Folded());
    op.SetDualVolumeBody(flat);
    op.SetSimplifyMode(c.mode);
    QRVListPtrQRVGeometry faces;
    op.TranslateCreatedFace(c.trimmed ? &changed : &deleted, top, skin, c.type, c.info, faces);
    EXPECT_EQ(faces, c.expected ? QRVListPtrQRVGeometry{c.expected} : QRVListPtrQRVGeometry{});
  }
}

// The copy that a neighbour on the dual surface takes is a surface of its own on the same geometry: the
// flat wall's top plane and the bend's inner cylinder coincide with their copies; no surface, no copy.
TEST_F(Bracket, ACopiedSurfaceIsANewSurfaceOnTheSameGeometry) {
  Carrying op(Factory(), dualData, t, part.Folded());
  const double r = R;
  QRVFace* top = part.FaceAt(QRVFlatView, {50, 25, t});
  QRVFace* inner = part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
  ASSERT_TRUE(top && inner);
  for (QRVFace* face : {top, inner}) {
    QRVSurface* surface = face->GetSurface();
    ASSERT_TRUE(surface);
    QRVSurface* copy = op.CloneSurface(surface);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, surface);
    EXPECT_EQ(copy->GetTypeCode(), surface->GetTypeCode());
    EXPECT_TRUE(copy->IsCoincident(*surface));
  }
  EXPECT_EQ(op.CloneSurface(nullptr), nullptr);
}

}  // namespace
