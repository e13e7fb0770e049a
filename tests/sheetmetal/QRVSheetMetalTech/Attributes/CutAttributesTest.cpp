// Cuts written into their cell attributes and read back: the stored record by version, the lists a
// stream cannot carry, and a solid that restores a cut-out beside the bends of the part it was made of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FeatureResults.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVStmTechnologicalCutAttr.h"
#include "QRVTestSolid.h"
#include "QRVTopMeasures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A cut-out attribute written as an older level wrote it.
class CutOutAttrOfVersion : public QRVStmTechnologicalCutOutAttr {
 public:
  explicit CutOutAttrOfVersion(short version) { SetVersion(version); }
};

struct Record {
  short version;
  int supports, lines;
  bool closed;
  std::string type;
};

Record RecordOf(const QRVStmTechnologicalCutOutAttr& attribute) {
  QRVListPtrQRVCell supports, lines;
  attribute.GetSupports("3D", supports);
  attribute.GetSupports("UnfoldedView", supports);
  attribute.GetCuttingLines(QRVFoldedView, lines);
  attribute.GetCuttingLines(QRVFlatView, lines);
  bool closed = false;
  attribute.GetClosedStatus(closed);
  QRVUnicodeString type;
  attribute.GetCutOutType(type);
  return {attribute.GetAttrVersion(), supports.Size(), lines.Size(), closed, type.Std()};
}

// Two supports per view and one cutting line per view, closed, "Basic", written at each level and read
// back into a fresh attribute: version 0 carries only the base record, version 1 the lists but not the
// closed status, later versions everything.
TEST(CutOutAttribute, ReadsBackWhatItsVersionCarries) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCell* top = factory->Make<QRVFace>();
  QRVCell* bottom = factory->Make<QRVFace>();
  QRVCell* flatTop = factory->Make<QRVFace>();
  QRVCell* flatBottom = factory->Make<QRVFace>();
  QRVCell* edge = factory->Make<QRVFace>();
  QRVCell* flatEdge = factory->Make<QRVFace>();
  struct Case {
    short version;
    int supports, lines;
    bool closed;
    const char* type;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, false, ""},
                                         {1, 4, 2, false, "Basic"},
                                         {2, 4, 2, true, "Basic"},
                                         {4, 4, 2, true, "Basic"}}) {
    CutOutAttrOfVersion written(c.version);
    ASSERT_EQ(written.SetSupports("MfDefault3DView", {top, bottom, top}), S_OK);
    ASSERT_EQ(written.SetSupports("SomeUnfoldedName", {flatTop, flatBottom}), S_OK);
    written.SetCuttingLines(QRVFoldedView, {edge});
    written.SetCuttingLines(QRVFlatView, {flatEdge});
    written.SetClosedStatus(true);
    written.SetCutOutType("Basic");
    QRVKBWStream stream;
    ASSERT_EQ(written.Stream(stream), S_OK) << c.version;

    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    QRVStmTechnologicalCutOutAttr read;
    ASSERT_EQ(read.UnStream(reader), S_OK) << c.version;
    const Record record = RecordOf(read);
    EXPECT_EQ(record.version, c.version);
    EXPECT_EQ(record.supports, c.supports) << c.version;
    EXPECT_EQ(record.lines, c.lines) << c.version;
    EXPECT_EQ(record.closed, c.closed) << c.version;
    EXPECT_EQ(record.type, c.type) << c.version;
    // Nothing is left over for the next record.
    std::int16_t more = 0;
    EXPECT_ANY_THROW(reader.ReadShort(more, "")) << c.version;
  }
}

TEST(CutAttribute, KeepsItsViewRulesAndRefusesListsAStreamCannotCount) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCell* face = factory->Make<QRVFace>();
  QRVStmTechnologicalChamferAttr attribute;
  EXPECT_EQ(attribute.SetSupports("Side", {face}), E_FAIL);
  QRVListPtrQRVCell lines;
  attribute.SetCuttingLines("UnfoldedView", {face});
  EXPECT_EQ(attribute.GetCuttingLines("UnfoldedView", lines), E_FAIL) << "cutting lines take the exact names";
  EXPECT_EQ(attribute.GetCuttingLines(QRVFlatView, lines), S_OK);
  EXPECT_TRUE(lines.IsEmpty());

  for (const auto& [size, result] : std::vector<std::pair<int, HRESULT>>{{32767, S_OK}, {32768, E_FAIL}}) {
    QRVListPtrQRVCell many;
    for (int i = 0; i < size; ++i) many.Append(face);
    attribute.SetCuttingLines(QRVFlatView, many);
    QRVKBWStream stream;
    EXPECT_EQ(attribute.Stream(stream), result) << size;
    if (FAILED(result)) {
      EXPECT_TRUE(stream.GetBytes().empty()) << "nothing is written";
    }
  }
}

// The total area of the faces, or length of the edges.
double Measure(const QRVListPtrQRVCell& cells, bool area) {
  double total = 0;
  for (QRVCell* cell : cells) {
    QRVTopData data(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
    mass->Run();
    total += area ? mass->GetArea() : mass->GetLength();
  }
  return total;
}

// The bracket (wall 100 x 50 x 2, R 4, flange of leg 30 on its edge x = 100), a flat bend of the wall
// at x = 60 with the side x = 0 fixed and a window of 20 x 10 from (20, 20); then a solid whose results
// are the part's, carrying on its folded result the processes that the request gave, each stored on
// its first folded cell.
class SolidOfTheProcessesPart : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var solid;
  QRVIStmTechnologicalRequest_var request;
  // The side of each stored bend, by the tag of its first folded cell.
  std::map<unsigned int, short> orientations;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.FlatBend({.at = 60}));
    ASSERT_EQ(part.Update(), "");
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    ASSERT_TRUE(cutOut);
    ASSERT_EQ(cutOut->SetProfile(part.Sketch([](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{20, 20}, {40, 20}, {40, 30}, {20, 30}});
    })),
              S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(part.Update(), "");

    const QRVISpecObject_var last = part.Last();
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    request = QRVIStmTechnologicalRequest_var(body.Get());
    ASSERT_TRUE(request);
    QRVStmTechnologicalIterator_var all;
    ASSERT_EQ(request->GetAllTechnologicalProcesses(all, last), S_OK);
    int stored = 0;
    while (QRVIStmTechnologicalProcess* process = all->Next()) {
      auto* kind = dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl());
      ASSERT_TRUE(kind);
      QRVStmTechnologicalAttr* attribute = nullptr;
      if (dynamic_cast<QRVStmTechnologicalBend*>(kind))
        attribute = new QRVStmTechnologicalBendAttr;
      else if (dynamic_cast<QRVStmTechnologicalCutOut*>(kind))
        attribute = new QRVStmTechnologicalCutOutAttr;
      ASSERT_TRUE(attribute) << "a bend or a cut-out";
      ASSERT_EQ(kind->StreamProcessInKBWAttribute(attribute), S_OK);
      QRVListPtrQRVCell cells;
      kind->GetCells(QRVFoldedView, cells);
      ASSERT_FALSE(cells.IsEmpty());
      ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);
      if (auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(kind))
        orientations[cells[1]->GetPersistentTag()] = bend->GetOrientation();
      ++stored;
    }
    ASSERT_EQ(stored, 3) << "the flange's bend, the flat bend's and the cut-out";

    solid = MakeTestSolid(part, ResultBody(last, QRVFoldedView), ResultBody(last, QRVFlatView));
    ASSERT_TRUE(solid);
    ASSERT_EQ(part.Update(), "");
  }
};

void ExpectTheWindow(QRVStmTechnologicalCutOut& cut) {
  bool closed = false;
  cut.GetClosedStatus(closed);
  EXPECT_TRUE(closed);
  QRVUnicodeString type;
  cut.GetCutOutType(type);
  EXPECT_EQ(type, QRVUnicodeString("Basic"));
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell cells, supports, lines;
    cut.GetCells(view, cells);
    EXPECT_NEAR(Measure(cells, true), 120, 1e-6) << view;
    ASSERT_EQ(cut.GetSupports(view, supports), S_OK);
    EXPECT_EQ(supports.Size(), 2) << view;
    ASSERT_EQ(cut.GetCuttingLines(view, lines), S_OK);
    EXPECT_NEAR(Measure(lines, false), 120, 1e-6) << view;
  }
}

TEST_F(SolidOfTheProcessesPart, ItsFactoryRestoresTheBendsThenTheCutOut) {
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechProcess(made), S_OK);
  ASSERT_EQ(made.Size(), 3);
  for (int i : {1, 2}) {
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(made[i]->GetImpl());
    ASSERT_TRUE(bend) << i;
    EXPECT_NEAR(bend->GetAngle(), Pi / 2, 1e-6);
    EXPECT_NEAR(bend->GetKFactor(), 0.400515, 1e-6);
    QRVListPtrQRVCell cells;
    bend->GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty());
    ASSERT_TRUE(orientations.contains(cells[1]->GetPersistentTag()));
    EXPECT_EQ(bend->GetOrientation(), orientations[cells[1]->GetPersistentTag()]);
    EXPECT_EQ(bend->GetFeature(), solid);
  }
  auto* cut = dynamic_cast<QRVStmTechnologicalCutOut*>(made[3]->GetImpl());
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GetFeature(), solid);
  ExpectTheWindow(*cut);
}

// Up to the solid, the solid's own processes come last, from its last: the cut-out, then the bends.
TEST_F(SolidOfTheProcessesPart, TheRequestHandsTheSolidsProcessesOutInReverse) {
  QRVStmTechnologicalIterator_var all;
  ASSERT_EQ(request->GetAllTechnologicalProcesses(all, solid), S_OK);
  std::vector<QRVStmTechnologicalProcess*> ofSolid;
  while (QRVIStmTechnologicalProcess* process = all->Next()) {
    auto* kind = dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl());
    if (kind && kind->GetFeature() == solid) ofSolid.push_back(kind);
  }
  ASSERT_EQ(ofSolid.size(), 3u);
  ASSERT_TRUE(dynamic_cast<QRVStmTechnologicalCutOut*>(ofSolid[0]));
  EXPECT_TRUE(dynamic_cast<QRVStmTechnologicalBend*>(ofSolid[1]));
  EXPECT_TRUE(dynamic_cast<QRVStmTechnologicalBend*>(ofSolid[2]));
  ExpectTheWindow(*dynamic_cast<QRVStmTechnologicalCutOut*>(ofSolid[0]));
}

// A plate 100 x 50 x 2 with a window of 20 x 10 from (20, 20), whose cut is stored twice on the folded
// result, as a chamfer on its second face and as a cut-out on its first: a solid after it restores the
// cut-out first, then the chamfer, each over the same cells and supports.
TEST(SolidOfAWindow, RestoresTheCutOutBeforeTheChamfer) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(part.Sketch(
                [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{20, 20}, {40, 20}, {40, 30}, {20, 30}}); })),
            S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var cuts;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmCutting::ClassId(), cuts, part.Last()),
            S_OK);
  QRVIStmTechnologicalProcess* handed = cuts->Next();
  ASSERT_TRUE(handed);
  auto* cut = dynamic_cast<QRVStmTechnologicalCutOut*>(handed->GetImpl());
  ASSERT_TRUE(cut);
  QRVListPtrQRVCell cells, supports;
  cut->GetCells(QRVFoldedView, cells);
  cut->GetSupports(QRVFoldedView, supports);
  ASSERT_EQ(cells.Size(), 4);

  auto* asCutOut = new QRVStmTechnologicalCutOutAttr;
  ASSERT_EQ(cut->StreamProcessInKBWAttribute(asCutOut), S_OK);
  ASSERT_EQ(cells[1]->PutAttribute(asCutOut), S_OK);
  auto chamfer = QRVMake<QRVStmTechnologicalChamfer>(part.Last());
  chamfer->SetCell(QRVFoldedView, cells);
  chamfer->SetSupports(QRVFoldedView, supports);
  auto* asChamfer = new QRVStmTechnologicalChamferAttr;
  ASSERT_EQ(chamfer->StreamProcessInKBWAttribute(asChamfer), S_OK);
  ASSERT_EQ(cells[2]->PutAttribute(asChamfer), S_OK);

  const QRVISpecObject_var last = part.Last();
  const QRVISpecObject_var solid =
      MakeTestSolid(part, ResultBody(last, QRVFoldedView), ResultBody(last, QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechProcess(made), S_OK);
  ASSERT_EQ(made.Size(), 2);
  auto* first = dynamic_cast<QRVStmTechnologicalCutOut*>(made[1]->GetImpl());
  auto* second = dynamic_cast<QRVStmTechnologicalChamfer*>(made[2]->GetImpl());
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  for (QRVStmTechnologicalCut* restored :
       {static_cast<QRVStmTechnologicalCut*>(first), static_cast<QRVStmTechnologicalCut*>(second)}) {
    QRVListPtrQRVCell restoredCells, restoredSupports;
    restored->GetCells(QRVFoldedView, restoredCells);
    restored->GetSupports(QRVFoldedView, restoredSupports);
    EXPECT_EQ(restoredCells.Size(), 4);
    EXPECT_EQ(restoredSupports.Size(), 2);
    for (QRVCell* restoredCell : restoredCells) EXPECT_TRUE(cells.Contains(restoredCell));
    for (QRVCell* support : restoredSupports) EXPECT_TRUE(supports.Contains(support));
  }
}

// A cut goes only into an attribute of its family, and a cut-out only into a cut-out's.
TEST(CutProcess, StreamsOnlyWithAnAttributeOfItsKind) {
  auto cutOut = QRVMake<QRVStmTechnologicalCutOut>(nullptr);
  auto chamfer = QRVMake<QRVStmTechnologicalChamfer>(nullptr);
  QRVStmTechnologicalBendAttr bend;
  QRVStmTechnologicalChamferAttr chamferAttr;
  QRVStmTechnologicalCutOutAttr cutOutAttr;
  EXPECT_EQ(cutOut->StreamProcessInKBWAttribute(nullptr), E_FAIL);
  EXPECT_EQ(cutOut->StreamKBWAttributeInProcess(&bend), E_FAIL);
  EXPECT_EQ(cutOut->StreamProcessInKBWAttribute(&chamferAttr), E_FAIL);
  EXPECT_EQ(chamfer->StreamProcessInKBWAttribute(&bend), E_FAIL);
  EXPECT_EQ(chamfer->StreamProcessInKBWAttribute(&chamferAttr), S_OK);
  cutOut->SetCutOutType("Advanced");
  cutOut->SetClosedStatus(true);
  ASSERT_EQ(cutOut->StreamProcessInKBWAttribute(&cutOutAttr), S_OK);
  auto restored = QRVMake<QRVStmTechnologicalCutOut>(nullptr);
  ASSERT_EQ(restored->StreamKBWAttributeInProcess(&cutOutAttr), S_OK);
  QRVUnicodeString type;
  restored->GetCutOutType(type);
  EXPECT_EQ(type, QRVUnicodeString("Advanced"));
  bool closed = false;
  restored->GetClosedStatus(closed);
  EXPECT_TRUE(closed);
}

}  // namespace
