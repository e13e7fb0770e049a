// The cut-out processes of a plate 100 x 60 x 2: what the cut-out factory records and what the request
// hands out, brought up to date in both views.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRVEStmTechnologicalFactory.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPCutOut.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVTopMeasures.h"

namespace {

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

class CutOutProcesses : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Sketch(const SheetPart::Drawing& drawing) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  static SheetPart::Drawing Rectangle(double x, double y, double width, double height) {
    return [=](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    };
  }
  QRVICutOut_var AddCutOut(const SheetPart::Drawing& drawing, bool advanced = false) {
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    if (!cutOut) return cutOut;
    EXPECT_EQ(cutOut->SetProfile(Sketch(drawing)), S_OK);
    EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    if (advanced) {
      EXPECT_EQ(cutOut->SetType(1), S_OK);
    }
    EXPECT_EQ(part.Update(), "");
    return cutOut;
  }
  QRVIStmTechnologicalRequest_var Request() const {
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    return QRVIStmTechnologicalRequest_var(body.Get());
  }
  std::vector<QRVIStmTechnologicalProcess_var> Requested(const QRVInterfaceId& kind) const {
    std::vector<QRVIStmTechnologicalProcess_var> found;
    QRVStmTechnologicalIterator_var iterator;
    EXPECT_EQ(Request()->GetTechnologicalProcesses(kind, iterator, nullptr), S_OK);
    if (!iterator) return found;
    while (QRVIStmTechnologicalProcess* process = iterator->Next()) found.emplace_back(process);
    return found;
  }
  static QRVStmTechnologicalCutOut* AsCutOut(const QRVIStmTechnologicalProcess_var& process) {
    return dynamic_cast<QRVStmTechnologicalCutOut*>(process->GetImpl());
  }
};

struct Expected {
  bool closed;
  int faces;
  double sideArea;
  double cuttingLines;
};

// The cut as the request hands it out, brought up to the last feature: cells, supports and cutting
// lines in both views.
void ExpectCut(QRVStmTechnologicalCutOut& cut, const Expected& expected) {
  bool closed = !expected.closed;
  cut.GetClosedStatus(closed);
  EXPECT_EQ(closed, expected.closed);
  EXPECT_TRUE(cut.IsConsistant()) << "only side faces are cut";
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell cells, supports, lines;
    ASSERT_EQ(cut.GetCells(view, cells), S_OK) << view;
    EXPECT_EQ(cells.Size(), expected.faces) << view;
    EXPECT_NEAR(Measure(cells, true), expected.sideArea, 1e-6) << view;
    ASSERT_EQ(cut.GetSupports(view, supports), S_OK) << view;
    EXPECT_EQ(supports.Size(), 2) << view << ": the bottom and the top face";
    ASSERT_EQ(cut.GetCuttingLines(view, lines), S_OK) << view;
    EXPECT_NEAR(Measure(lines, false), expected.cuttingLines, 1e-6) << view;
  }
}

TEST_F(CutOutProcesses, AWindowInsideThePlateIsOneClosedBasicCut) {
  AddCutOut(Rectangle(30, 20, 20, 10));
  const auto cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 1u);
  QRVStmTechnologicalCutOut* cut = AsCutOut(cuts[0]);
  ASSERT_TRUE(cut);
  QRVUnicodeString type;
  cut->GetCutOutType(type);
  EXPECT_EQ(type, QRVUnicodeString("Basic"));
  ExpectCut(*cut, {true, 4, 120, 120});
  EXPECT_TRUE(cut->IsConsistant());
}

TEST_F(CutOutProcesses, ANotchFromTheEdgeIsNotClosed) {
  AddCutOut(Rectangle(40, -5, 10, 10));
  const auto cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 1u);
  ASSERT_TRUE(AsCutOut(cuts[0]));
  ExpectCut(*AsCutOut(cuts[0]), {false, 3, 40, 40});
}

TEST_F(CutOutProcesses, TwoSeparateWindowsAreTwoClosedCuts) {
  AddCutOut([](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    DrawPolygon(draw, {{60, 30}, {80, 30}, {80, 40}, {60, 40}});
  });
  const auto cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 2u);
  for (const auto& process : cuts) {
    ASSERT_TRUE(AsCutOut(process));
    ExpectCut(*AsCutOut(process), {true, 4, 120, 120});
  }
}

TEST_F(CutOutProcesses, AnAdvancedCutOutSaysSo) {
  AddCutOut(Rectangle(30, 20, 20, 10), true);
  const auto cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 1u);
  QRVUnicodeString type;
  AsCutOut(cuts[0])->GetCutOutType(type);
  EXPECT_EQ(type, QRVUnicodeString("Advanced"));
}

TEST_F(CutOutProcesses, ABendingRequestFindsNone) {
  AddCutOut(Rectangle(30, 20, 20, 10));
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(Request()->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr), S_OK);
  ASSERT_TRUE(iterator);
  EXPECT_EQ(iterator->Next(), nullptr);
}

// The factory asked directly records the folded view only.
TEST_F(CutOutProcesses, TheFactoryRecordsTheFoldedViewOnly) {
  const QRVICutOut_var cutOut = AddCutOut(Rectangle(30, 20, 20, 10));
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(cutOut.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  QRVStmTechnologicalCutOut* cut = AsCutOut(made[1]);
  QRVListPtrQRVCell folded, flat, flatSupports;
  cut->GetCells(QRVFoldedView, folded);
  cut->GetCells(QRVFlatView, flat);
  cut->GetSupports("SomeUnfoldedName", flatSupports);
  EXPECT_EQ(folded.Size(), 4);
  EXPECT_TRUE(flat.IsEmpty());
  EXPECT_TRUE(flatSupports.IsEmpty());
  QRVListPtrQRVCell lines;
  EXPECT_EQ(cut->GetCuttingLines("SomeUnfoldedName", lines), E_FAIL) << "cutting lines need the exact name";
}

}  // namespace

namespace {

// The cut's own bookkeeping on the cells of a real cut-out.
TEST_F(CutOutProcesses, SupportsCuttingLinesAndClonesKeepTheirRules) {
  const QRVICutOut_var cutOut = AddCutOut(Rectangle(30, 20, 20, 10));
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(cutOut.Get())->CreateTechnologicalProcesses(made), S_OK);
  QRVStmTechnologicalCutOut* cut = AsCutOut(made[1]);
  ASSERT_TRUE(cut);
  QRVListPtrQRVCell supports;
  cut->GetSupports(QRVFoldedView, supports);
  ASSERT_EQ(supports.Size(), 2);

  // Held and repeated cells are added once; an unknown view changes nothing.
  QRVListPtrQRVCell again = supports;
  again.Append(supports[1]);
  EXPECT_EQ(cut->SetSupports("3D", again), S_OK);
  EXPECT_EQ(cut->SetSupports("Side", again), E_FAIL);
  QRVListPtrQRVCell held;
  cut->GetSupports(QRVFoldedView, held);
  EXPECT_EQ(held.Size(), 2);

  // A cut whose cells hold a skin face is not consistent.
  auto skinCut = QRVMake<QRVStmTechnologicalCutOut>(cut->GetFeature());
  skinCut->SetCell(QRVFoldedView, supports[1]);
  EXPECT_EQ(skinCut->ComputeData(nullptr, nullptr), S_FALSE);
  EXPECT_FALSE(skinCut->IsConsistant());

  // Unequal lists: E_FAIL, the cutting lines dropped all the same.
  ASSERT_EQ(cut->ComputeData(nullptr, nullptr), S_OK);
  QRVListPtrQRVCell lines, one;
  one.Append(supports[1]);
  EXPECT_EQ(cut->UpdateCells(one, {}, {}, {}), E_FAIL);
  EXPECT_EQ(cut->GetCuttingLines(QRVFoldedView, lines), S_OK);
  EXPECT_TRUE(lines.IsEmpty());

  // A clone keeps the supports, type and cutting lines, not the closed status.
  ASSERT_EQ(cut->ComputeData(nullptr, nullptr), S_OK);
  QRVStmTechnologicalProcess* clone = nullptr;
  EXPECT_EQ(cut->Clone(cut->GetFeature(), nullptr, clone), E_FAIL);
  ASSERT_EQ(cut->Clone(cut->GetFeature(), cut, clone), S_OK);
  QRVHandle<QRVStmTechnologicalCutOut> copy(dynamic_cast<QRVStmTechnologicalCutOut*>(clone));
  clone->Release();
  ASSERT_TRUE(copy);
  bool closed = true;
  copy->GetClosedStatus(closed);
  EXPECT_FALSE(closed);
  QRVUnicodeString type;
  copy->GetCutOutType(type);
  EXPECT_EQ(type, QRVUnicodeString("Basic"));
  QRVListPtrQRVCell copiedLines, copiedSupports, copiedCells;
  copy->GetCuttingLines(QRVFoldedView, copiedLines);
  copy->GetSupports(QRVFoldedView, copiedSupports);
  copy->GetCells(QRVFoldedView, copiedCells);
  EXPECT_NEAR(Measure(copiedLines, false), 120, 1e-6);
  EXPECT_EQ(copiedSupports.Size(), 2);
  EXPECT_EQ(copiedCells.Size(), 4);

  // Told to ignore its data, the cut answers 1 and gives no line.
  cut->SetIgnoreData();
  QRVListPtrQRVCell ignored;
  EXPECT_EQ(cut->GetCuttingLines(QRVFoldedView, ignored), S_FALSE);
  EXPECT_TRUE(ignored.IsEmpty());
}

}  // namespace

namespace {

// A cut whose faces are skin faces once it reaches the last feature is not a cut any more: its update
// says so with 1, as for a cut whose faces are gone.
TEST_F(CutOutProcesses, ACutOfSkinFacesIsReportedLostByItsUpdate) {
  const QRVICutOut_var cutOut = AddCutOut(Rectangle(30, 20, 20, 10));
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(cutOut.Get())->CreateTechnologicalProcesses(made), S_OK);
  QRVStmTechnologicalCutOut* cut = AsCutOut(made[1]);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GlobalUpdate(part.Last()), S_OK);
  EXPECT_TRUE(cut->IsConsistant());

  QRVListPtrQRVCell supports;
  cut->GetSupports(QRVFoldedView, supports);
  ASSERT_EQ(supports.Size(), 2);
  auto skinCut = QRVMake<QRVStmTechnologicalCutOut>(cut->GetFeature());
  skinCut->SetCell(QRVFoldedView, supports[1]);
  skinCut->SetSupports(QRVFoldedView, {supports[2]});
  EXPECT_EQ(skinCut->GlobalUpdate(part.Last()), S_FALSE);
  EXPECT_FALSE(skinCut->IsConsistant());
}

// Later features carry the cut along: another cut-out elsewhere keeps it whole in both views; a larger
// cut-out over it takes its faces, and the request passes the lost cut over.
// The request hands the factories' processes out in the order of the features.
TEST_F(CutOutProcesses, LaterFeaturesCarryTheCutOrTakeItAway) {
  AddCutOut(Rectangle(30, 20, 20, 10));
  AddCutOut(Rectangle(70, 20, 10, 10));
  auto cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 2u);
  for (const auto& cut : cuts) ASSERT_TRUE(AsCutOut(cut));
  ExpectCut(*AsCutOut(cuts[0]), {true, 4, 120, 120});
  ExpectCut(*AsCutOut(cuts[1]), {true, 4, 80, 80});

  AddCutOut(Rectangle(20, 10, 40, 30));
  cuts = Requested(QRVIStmCutting::ClassId());
  ASSERT_EQ(cuts.size(), 2u) << "the first cut lost its faces";
  ExpectCut(*AsCutOut(cuts[0]), {true, 4, 80, 80});
  ExpectCut(*AsCutOut(cuts[1]), {true, 4, 280, 280});
}

}  // namespace
