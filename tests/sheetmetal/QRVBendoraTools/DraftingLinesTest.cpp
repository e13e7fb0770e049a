// The drafting lines of a bend in the flat pattern: the two bend tangent lines are the edges of the
// developed bend zone that run along the bend, and the axis line lies halfway between them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVMapTransformation.h"
#include "QRVNaming.h"
#include "QRVSmDraftingLinesTools.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVTopPrism.h"
#include "SheetFixtures.h"

namespace {

constexpr double kFactor = 0.5;

// A plate whose bend of inner radius 3 turns up through 90 degrees behind x = 0, and that bend's map:
// the axis at (0, y, 5), X towards the fixed tangent line below it, Y along the fixed wall.
class DraftingLines : public ::testing::Test {
 protected:
  void SetUp() override {
    feature = part.AddSheet("Flange");
    QRVMfAlgoConfigServices::CreateConfigurationData(feature.Get());
    sheet = MakeSheet(*part.Factory(), {.angle = M_PI / 2, .second = 20});
    maps = QRVCreateMapContainer(part.Factory());
    bend = maps->CreateMapTransformation(QRVMapCylindricType);
    bend->SetFrame(QRVMathAxis({0, 0, 5}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
    bend->SetAngle(M_PI / 2);
    bend->SetFlatLength(flatLength);
  }

  // The bend face of a skin developed into the flat pattern.
  QRVFace* Developed(QRVFace* folded) {
    const QRVMapTopTools tools(part.Factory(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    bend->SetInputBody(tools.CreateBody({folded}, {1}));
    QRVTopData topData;
    EXPECT_EQ(bend->Run(&topData, FoldToUnfold), S_OK);
    const QRVList<QRVCell*> faces = bend->GetImage()->GetAllCells(2);
    EXPECT_EQ(faces.Size(), 1);
    return static_cast<QRVFace*>(faces[1]);
  }

  // The tool, with the factory of the feature's part; the feature's flat view holds nothing yet.
  std::unique_ptr<QRVSmDraftingLinesTools> Tool() {
    auto tool = std::make_unique<QRVSmDraftingLinesTools>(feature);
    EXPECT_EQ(tool->FindCylindricalFacesAndConstructLines(1), S_OK);
    QRVListPtrQRVCell faces;
    tool->GetFacesList(faces);
    EXPECT_TRUE(faces.IsEmpty());
    return tool;
  }

  // The flat build of a bend alone: its shape is the developed outer bend face, made from nothing, and
  // its result that face thickened by 2, typed, linked, and carrying the bend's map on both skins.
  void BuildFlatBend(QRVISpecObject* built, const char* view) {
    QRVFace* zone = Developed(sheet.bottomFaces[1]);
    QRVBody* skin = bend->GetImage();
    auto created = std::make_unique<QRVKBWJournalList>();
    created->ReportCreation({}, zone);
    Report(QRVStorage(built, view, "shape"), skin, std::move(created), {});

    auto thick = std::make_unique<QRVKBWJournalList>();
    QRVTopData thickData(nullptr, thick.get());
    const std::unique_ptr<QRVTopOperator> prism(
        QRVCreateTopPrism(part.Factory(), &thickData, skin, {0, 0, 1}, 0, sheet.shape.thickness));
    prism->Run();
    QRVBody* solid = prism->GetResult();
    for (QRVCell* cell : solid->GetAllCells(2)) {
      const QRVMathBox box = cell->GetBoundingBox();
      if (box.GetHigh().GetZ() - box.GetLow().GetZ() > 1e-9) continue;
      (box.GetLow().GetZ() < 1 ? bottom : top) = static_cast<QRVFace*>(cell);
    }
    QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top);
    bend->Attach(bottom);
    bend->Attach(top);
    Report(QRVStorage(built, view, "result"), solid, std::move(thick),
           {QRVBaseUnknown_var(QRVStorage(built, view, "shape").Get())});
  }
  static void Report(const QRVISpecObject_var& storage, QRVBody* body,
                     std::unique_ptr<QRVKBWJournalList> journal, QRVList<QRVBaseUnknown_var> inputs) {
    QRVIMfProcReport_var report(storage.Get());
    report->CreateProcReport(nullptr, inputs);
    report->AddJournal(journal.release());
    report->StoreProcReport(body);
    report->EndProcReport();
  }
  QRVFace *bottom = nullptr, *top = nullptr;

  QRVTestPart part;
  QRVISpecObject_var feature;
  Sheet sheet;
  QRVIMapFactory_var maps;
  QRVIMapCylindric_var bend;
  const double flatLength = (3 + kFactor * 2) * M_PI / 2;
};

double DistanceToLineAtX(const QRVMathPoint& point, double x, double z) {
  return std::hypot(point.GetX() - x, point.GetZ() - z);
}

QRVMathPoint EndOf(QRVGeometry* edge, int side) { return static_cast<QRVEdge*>(edge)->GetPointAt(side); }

}  // namespace

TEST_F(DraftingLines, TheBottomBendZoneGivesBothTangentLinesAndTheAxisHalfwayBetween) {
  QRVFace* zone = Developed(sheet.bottomFaces[1]);
  const auto tool = Tool();
  ASSERT_EQ(tool->ConstructFaceLines(QRVFace_var(zone), bend.Get()), S_OK);

  QRVListPtrQRVGeometry first, second, all;
  tool->GetBTL1List(first);
  tool->GetBTL2List(second);
  tool->GetGeometryList(all);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(all.Size(), 2);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    EXPECT_NEAR(DistanceToLineAtX(EndOf(first[1], side), 0, 0), 0, 1e-9) << "the fixed tangent line";
    EXPECT_NEAR(DistanceToLineAtX(EndOf(second[1], side), -flatLength, 0), 0, 1e-9);
  }
  QRVListPtrQRVCell faces;
  tool->GetFacesList(faces);
  EXPECT_EQ(faces, QRVListPtrQRVCell{zone});

  QRVListPtrQRVMathLine axes;
  tool->GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1);
  const std::unique_ptr<QRVMathLine> axis(axes[1]);
  for (const double t : {0.0, 1.0})
    EXPECT_NEAR(DistanceToLineAtX(axis->Eval(t), -flatLength / 2, 0), 0, 1e-9);
  EXPECT_NEAR((axis->Eval(1) - axis->Eval(0)).Norm(), sheet.shape.width, 1e-9) << "across the whole bend";

  QRVBody_var wires;
  ASSERT_EQ(tool->GetAxisBody(wires), S_OK);
  ASSERT_EQ(wires->GetDomainCount(), 1);
  const auto* wire = dynamic_cast<QRVEdgeDomain*>(wires->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR((wire->GetEdge(1)->GetPointAt(QRVEdge::Start) - axis->Eval(0)).Norm(), 0, 1e-12);
  EXPECT_NEAR((wire->GetEdge(1)->GetPointAt(QRVEdge::End) - axis->Eval(1)).Norm(), 0, 1e-12);
}

// Through the feature: its own bend faces are found in its flat result, and each carries the bend's map.
TEST_F(DraftingLines, AFeatureDrawsTheLinesOfTheBendFacesOfItsFlatResult) {
  QRVTestPart::On("Flange", QRVFlatView,
                  [this](QRVISpecObject* built, const char* view) { BuildFlatBend(built, view); });
  ASSERT_EQ(part.Update(), "");
  QRVSmDraftingLinesTools tool(feature);
  ASSERT_EQ(tool.FindCylindricalFacesAndConstructLines(1), S_OK);
  QRVListPtrQRVCell faces;
  tool.GetFacesList(faces);
  EXPECT_EQ(faces, (QRVListPtrQRVCell{bottom, top})) << "bottom faces first";
  QRVListPtrQRVGeometry first, second;
  tool.GetBTL1List(first);
  tool.GetBTL2List(second);
  EXPECT_EQ(first.Size(), 2);
  EXPECT_EQ(second.Size(), 2);
  QRVListPtrQRVMathLine axes;
  tool.GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1) << "the top face has none";
  const std::unique_ptr<QRVMathLine> axis(axes[1]);
  EXPECT_NEAR(DistanceToLineAtX(axis->Eval(0.5), -flatLength / 2, 0), 0, 1e-9);
  QRVISpecObject_var reference;
  tool.GetLastFPResultOutBody(reference);
  EXPECT_EQ(reference, QRVStorage(feature.Get(), QRVFlatView, "result"));
}

TEST_F(DraftingLines, ATopBendZoneGetsTangentLinesButNoAxis) {
  QRVFace* zone = Developed(sheet.topFaces[1]);
  QRVSmExtractTools::SetFaceType(zone, QRVSmTopFace);
  const auto tool = Tool();
  EXPECT_EQ(tool->ConstructFaceLines(QRVFace_var(zone), bend.Get()), S_OK);
  QRVListPtrQRVGeometry first, second;
  tool->GetBTL1List(first);
  tool->GetBTL2List(second);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_NEAR(DistanceToLineAtX(EndOf(first[1], QRVEdge::Start), 0, 2), 0, 1e-9) << "the inner layer";
  QRVListPtrQRVCell faces;
  tool->GetFacesList(faces);
  EXPECT_EQ(faces.Size(), 1);
  QRVListPtrQRVMathLine axes;
  tool->GetAxisList(axes);
  EXPECT_TRUE(axes.IsEmpty());
  QRVBody_var wires;
  EXPECT_EQ(tool->GetAxisBody(wires), E_FAIL);
  EXPECT_FALSE(wires);
}

TEST_F(DraftingLines, AFaceWithoutTwoTangentWiresGivesNoAxisAndAWallNoLineAtAll) {
  // The far wall of the folded part lies nowhere near the flat bend's lines.
  const auto tool = Tool();
  EXPECT_EQ(tool->ConstructFaceLines(QRVFace_var(sheet.bottomFaces[2]), bend.Get()), E_FAIL);
  QRVListPtrQRVGeometry all;
  tool->GetGeometryList(all);
  EXPECT_TRUE(all.IsEmpty());
  EXPECT_EQ(tool->ConstructFaceLines(QRVFace_var(), bend.Get()), E_FAIL);
  EXPECT_EQ(tool->ConstructFaceLines(QRVFace_var(sheet.bottomFaces[1]), nullptr), E_FAIL);

  // Searching the part's current feature: the body of a part whose feature was never inserted has none.
  QRVTestPart empty;
  QRVSmDraftingLinesTools loose(empty.AddSheet("Loose", QRVTestSheetType, false));
  EXPECT_EQ(loose.FindCylindricalFacesAndConstructLines(0), E_FAIL);
}
