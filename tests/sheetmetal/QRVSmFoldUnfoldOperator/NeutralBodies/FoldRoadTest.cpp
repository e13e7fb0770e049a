// The fold road of the neutral-bodies operator on the standard sheet (R = 3, K = 0.4, width 50), run on
// its inner skin: support face the fixed wall, transformed faces the bend and the far wall, neutral length
// K x t. The skin is offset onto the neutral fibre and rebuilt on its own surfaces; the reference wire is
// where the bend meets the fixed wall, and the flat neutral body is the fixed wall's plane on the bend's
// side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "QRVHybDisconnect.h"
#include "QRVKBWReplay.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVTestParamNames.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"

namespace {
constexpr double kFactor = 0.4;
constexpr double kRadius = 3;

double Area(QRVGeoFactory& factory, QRVBody* body) {
  QRVTopData quiet{nullptr, nullptr};
  const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(&factory, &quiet, body));
  mass->Run();
  return mass->GetArea();
}

// A face alone, over the face itself.
double FaceArea(QRVGeoFactory& factory, QRVFace* face) {
  QRVSmBody alone;
  alone.Append(static_cast<QRVCell*>(face));
  return Area(factory, alone.GetBody());
}

struct ThicknessCase {
  const char* name;
  double thickness;
  double neutralRadius;
  double bendArea;
};
std::string QRVParamText(const ThicknessCase& c) { return c.name; }
QRV_PARAM_PRINTER(ThicknessCase)

const ThicknessCase thicknesses[] = {
    {"Two", 2, 3.8, 298.451},
    {"Three", 3, 4.2, 329.867},
};
}  // namespace

class FoldRoadBase {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};

  Sheet Standard(double thickness) {
    return MakeSheet(*factory, {.first = 40,
                                .width = 50,
                                .thickness = thickness,
                                .angle = QRVPI / 2,
                                .radius = kRadius,
                                .second = 30});
  }
  std::unique_ptr<QRVSmCreateNeutralBodiesOperator> Make(const Sheet& sheet) {
    return std::make_unique<QRVSmCreateNeutralBodiesOperator>(
        factory.Get(), topData, sheet.top, kFactor * sheet.shape.thickness,
        QRVListPtrQRVCell{sheet.topFaces[0]}, QRVListPtrQRVCell{sheet.topFaces[1], sheet.topFaces[2]},
        QRVListPtrQRVCell{});
  }
};

class FoldRoad : public FoldRoadBase, public ::testing::Test {};
class FoldRoadThickness : public FoldRoadBase, public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(FoldRoadThickness, GivesTheNeutralBendTheFarWallTheReferenceWireAndTheFlatNeutralBody) {
  const ThicknessCase& c = GetParam();
  const Sheet sheet = Standard(c.thickness);
  const double fibre = c.thickness - kFactor * c.thickness;  // the fixed wall's neutral plane, z
  const auto op = Make(sheet);
  ASSERT_TRUE(RunReporting(*op));

  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 2u);
  QRVFace* bend = RadiusOf(*faces[0]) > 0 ? faces[0] : faces[1];
  QRVFace* wall = bend == faces[0] ? faces[1] : faces[0];
  EXPECT_NEAR(RadiusOf(*bend), c.neutralRadius, 1e-9);
  EXPECT_NEAR(FaceArea(*factory, bend), c.bendArea, 1e-3);
  // About the bend's axis, at x = 0 and z = t + R, over the quarter between the two walls.
  const QRVMathBox bendBox = bend->GetBoundingBox();
  EXPECT_NEAR(bendBox.GetLow().GetX(), -c.neutralRadius, 1e-6);
  EXPECT_NEAR(bendBox.GetHigh().GetX(), 0, 1e-6);
  EXPECT_NEAR(bendBox.GetLow().GetZ(), fibre, 1e-6);
  EXPECT_NEAR(bendBox.GetHigh().GetZ(), c.thickness + kRadius, 1e-6);
  EXPECT_NEAR(bendBox.GetHigh().GetY() - bendBox.GetLow().GetY(), 50, 1e-6);
  const QRVMathBox wallBox = wall->GetBoundingBox();
  EXPECT_TRUE(wall->IsPlanar());
  EXPECT_NEAR(wallBox.GetLow().GetX(), -c.neutralRadius, 1e-9);
  EXPECT_NEAR(wallBox.GetHigh().GetX(), -c.neutralRadius, 1e-9);
  EXPECT_NEAR(Area(*factory, result), c.bendArea + 30 * 50, 1e-3);

  // The reference wire: one line of 50 along x = 0 on the fixed wall's neutral plane.
  QRVBody* reference = op->GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<QRVEdge*> edges = EdgesOf(*reference);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(edges[0]->GetLength(), 50, 1e-9);
  for (int side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathPoint p = edges[0]->GetPointAt(side);
    EXPECT_NEAR(p.GetX(), 0, 1e-9);
    EXPECT_NEAR(p.GetZ(), fibre, 1e-9);
  }

  // The flat neutral body: that plane, on the bend's side of the wire (x <= 0).
  QRVBody* flat = op->GetFlatNeutralBody();
  ASSERT_NE(flat, nullptr);
  ASSERT_FALSE(FacesOf(*flat).empty());
  for (QRVFace* face : FacesOf(*flat)) {
    EXPECT_TRUE(face->IsPlanar());
    const QRVMathBox box = face->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), fibre, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetZ(), fibre, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-9);
    EXPECT_LT(box.GetLow().GetX(), -100);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, FoldRoadThickness, testing::ValuesIn(thicknesses), QRVParamName());

// The flat neutral journal relates the skin's cells to the flat neutral body: its face comes from the
// fixed wall, which it carries across the bend.
TEST_F(FoldRoad, FlatNeutralJournalRelatesTheSkinToTheFlatNeutralBody) {
  const Sheet sheet = Standard(2);
  const auto op = Make(sheet);
  EXPECT_EQ(op->GetFlatNeutralJournal(), nullptr);  // before any run
  ASSERT_TRUE(RunReporting(*op));
  const std::unique_ptr<QRVKBWJournalList> flatJournal(op->GetFlatNeutralJournal());
  ASSERT_NE(flatJournal, nullptr);
  QRVBody* flat = op->GetFlatNeutralBody();
  ASSERT_NE(flat, nullptr);
  const std::vector<QRVFace*> flatFaces = FacesOf(*flat);
  ASSERT_EQ(flatFaces.size(), 1u);
  QRVListPtrQRVGeometry origins;
  for (QRVKBWJournal::Type type : {QRVKBWJournal::Creation, QRVKBWJournal::Modification})
    for (const QRVKBWJournalItem* item : OrdersOf(*flatJournal, type))
      if (item->GetLastObjs().Contains(flatFaces[0])) origins.Append(item->GetFirstObjs());
  EXPECT_EQ(origins, (QRVListPtrQRVGeometry{sheet.topFaces[0]}));
  // A second run keeps only its own journal.
  ASSERT_TRUE(RunReporting(*op));
  const std::unique_ptr<QRVKBWJournalList> again(op->GetFlatNeutralJournal());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetEntryCount(), flatJournal->GetEntryCount());
}

// Support faces alone: the transformed faces are every other face and the border edges those the two
// lists share.
TEST_F(FoldRoad, ShortFormFindsTheTransformedFacesAndTheBorderEdges) {
  const Sheet sheet = Standard(2);
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, sheet.top, kFactor * 2,
                                      QRVListPtrQRVCell{sheet.topFaces[0]});
  ASSERT_TRUE(RunReporting(op));
  QRVListPtrQRVCell transfo, border;
  op.GetTransfoFaces(transfo);
  op.GetBorderEdges(border);
  EXPECT_EQ(transfo, (QRVListPtrQRVCell{sheet.topFaces[1], sheet.topFaces[2]}));
  ASSERT_EQ(border.Size(), 1);
  EXPECT_TRUE(sheet.topFaces[0]->GetAllCells(1).Contains(border[1]));
  EXPECT_TRUE(sheet.topFaces[1]->GetAllCells(1).Contains(border[1]));
  ASSERT_NE(op.GetResult(), nullptr);
  EXPECT_NEAR(Area(*factory, op.GetResult()), 298.451 + 30 * 50, 1e-3);
}

// The working bodies die with the operator; the bodies it handed out stay in the factory.
TEST_F(FoldRoad, WorkingBodiesGoWithTheOperatorAndHandedOutBodiesStay) {
  const Sheet sheet = Standard(2);
  QRVBody *result = nullptr, *flat = nullptr, *reference = nullptr;
  factory->Collect();
  const int before = factory->GetObjectCount(QRVTypeCode::Body);
  int during = 0;
  {
    const auto op = Make(sheet);
    ASSERT_TRUE(RunReporting(*op));
    result = op->GetResult();
    flat = op->GetFlatNeutralBody();
    reference = op->GetRefWireBody();
    factory->Collect();
    during = factory->GetObjectCount(QRVTypeCode::Body);
  }
  factory->Collect();
  EXPECT_GT(during, before + 3);
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), before + 3);
  for (QRVBody* body : {result, flat, reference}) {
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->GetCellCount(1), 0);
  }
  EXPECT_NEAR(Area(*factory, result), 298.451 + 30 * 50, 1e-3);
}

// Recorded before its run and loaded by its exported loader, the operator runs to the same bodies; a
// record cut short fails to load.
TEST_F(FoldRoad, ReplayRunsTheSameAndACutRecordFailsToLoad) {
  const Sheet sheet = Standard(2);
  const auto op = Make(sheet);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  ASSERT_TRUE(replay);
  QRVKBWStream stream;
  replay->WriteOperator(stream, op->GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& record) { op->WriteInput(record); });
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  ASSERT_TRUE(RunReporting(*op));

  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt(
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader));
  auto* loaded = dynamic_cast<QRVSmCreateNeutralBodiesOperator*>(rebuilt.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetBody(), sheet.top);
  EXPECT_EQ(loaded->GetRefCurveBody(), nullptr);
  EXPECT_DOUBLE_EQ(loaded->GetNeutralLength(), 0.8);
  QRVListPtrQRVCell supports, transfo, border;
  loaded->GetSupportFaces(supports);
  loaded->GetTransfoFaces(transfo);
  loaded->GetBorderEdges(border);
  EXPECT_EQ(supports, (QRVListPtrQRVCell{sheet.topFaces[0]}));
  EXPECT_EQ(transfo, (QRVListPtrQRVCell{sheet.topFaces[1], sheet.topFaces[2]}));
  EXPECT_TRUE(border.IsEmpty());
  ASSERT_TRUE(RunReporting(*loaded));
  ASSERT_NE(loaded->GetResult(), nullptr);
  EXPECT_NE(loaded->GetResult(), op->GetResult());
  EXPECT_NEAR(Area(*factory, loaded->GetResult()), Area(*factory, op->GetResult()), 1e-9);
  EXPECT_EQ(loaded->GetResult()->GetCellCount(1), op->GetResult()->GetCellCount(1));

  for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 40) {
    QRVKBWStream cut(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept)));
    cut.SetAssociatedContainer(factory.Get());
    EXPECT_THROW(QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(cut), QRVException)
        << kept << " of " << bytes.size() << " bytes";
  }
}

// The boundary of the bend projected onto the neutral bend reaches no border of it: the check writes its
// three empty lists and passes; the dumps name the inputs and the outputs.
TEST_F(FoldRoad, OutputCheckFindsNoProjectionOnTheBorderAndDumpsNameTheBodies) {
  const Sheet sheet = Standard(2);
  const auto op = Make(sheet);
  ASSERT_TRUE(RunReporting(*op));
  std::ostringstream check;
  QRVKBWOutput checkOut(check);
  EXPECT_EQ(op->CheckOutput(checkOut), 0);
  const std::string text = check.str();
  for (const char* line :
       {"Begin Dump List of Support Cells ", "End Dump List of Support Cells",
        "Begin Dump List of Internal Support Cells 1", "End Dump List of Internal Support Cells 2"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("Error : "), std::string::npos);

  std::ostringstream dump;
  QRVKBWOutput dumpOut(dump);
  op->Dump(dumpOut);
  op->DumpOutput(dumpOut);
  for (const char* line :
       {"Support faces : ", "Transfo faces : ", "Border edges : ", "Neutral Length : 0.8",
        "Flat neutral Result ", "Ref Body Result ", "Begin Dump Flat Journal ", "End Dump Flat Journal "})
    EXPECT_NE(dump.str().find(line), std::string::npos) << line;
}

// A run that cannot offset its skin fails with a failure that names the neutral fibre, and hands out
// nothing.
TEST_F(FoldRoad, ARunWithoutBodyFailsWithAReasonAndNoBodies) {
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, nullptr, 0.8, {});
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  EXPECT_EQ(op.GetFlatNeutralBody(), nullptr);
  EXPECT_EQ(op.GetRefWireBody(), nullptr);
  EXPECT_EQ(op.GetFlatNeutralJournal(), nullptr);
  ASSERT_NE(op.GetError(), nullptr);
  EXPECT_NE(std::string(op.GetError()->GetNLSMessage().ConvertToChar()).find("neutral fibre"),
            std::string::npos);
}

// The standard sheet's inner skin cut across at y = 10 and y = 40, with the middle of the fixed wall as
// the support: the bend and the far wall reach 10 beyond each end of the reference curves.
QRVBody* NarrowSupport(QRVGeoFactory& factory, const Sheet& sheet, QRVSoftwareConfiguration* configuration,
                       QRVCell*& support, QRVListPtrQRVCell& transfo) {
  QRVTopData quiet{nullptr, nullptr};
  QRVBody* skin = sheet.top;
  for (const double y : {10.0, 40.0}) {
    WireDrawing across(factory, {40, y, 2});
    across.LineTo({0, y, 2}).ArcAbout({0, y, 5}, {0, 1, 0}, QRVPI / 2).LineTo({-3, y, 35});
    std::unique_ptr<QRVHybDisconnect> cut(QRVCreateTopDisconnectShell(&factory, &quiet, skin, across.Body()));
    cut->Run();
    if (!cut->GetResult()) return nullptr;
    skin = cut->GetResult();
  }
  support = FaceAt(*skin, {20, 25, 2});
  transfo.RemoveAll();
  for (QRVFace* face : FacesOf(*skin))
    if (face->GetBoundingBox().GetHigh().GetX() < 1e-6) transfo.Append(face);
  QRVSmBody tool(skin, configuration);
  QRVListPtrQRVCell faces{support};
  faces.Append(transfo);
  QRVBody* body = nullptr;
  tool.CreateOrientedBody(faces, body);
  return body;
}

// On the offset skin the reference curves stop 10 short of each side of the bend, so the reference planes
// are pushed out past the bend's sides, 10 resolutions beyond them, and the curves are extended: the
// neutral bend and the reference wire reach those planes, and the flat neutral body still lies on the
// bend's side of the wire.
TEST_F(FoldRoad, ReferenceCurvesShorterThanTheBendAreExtendedToTheirPlanes) {
  const Sheet sheet = Standard(2);
  QRVCell* support = nullptr;
  QRVListPtrQRVCell transfo;
  QRVBody* body = NarrowSupport(*factory, sheet, configuration.Get(), support, transfo);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(transfo.Size(), 6);
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, body, 0.8, {support}, transfo, {});
  ASSERT_TRUE(RunReporting(op));
  constexpr double beyond = 10 * 0.001;  // ten resolutions

  QRVBody* reference = op.GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<QRVEdge*> edges = EdgesOf(*reference);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(edges[0]->GetLength(), 50 + 2 * beyond, 1e-9);
  for (int side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathPoint p = edges[0]->GetPointAt(side);
    EXPECT_NEAR(p.GetX(), 0, 1e-9);
    EXPECT_NEAR(p.GetZ(), 1.2, 1e-9);
  }

  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  double radius = 0;
  for (QRVFace* face : FacesOf(*result)) {
    radius = std::max(radius, RadiusOf(*face));
    const QRVMathBox box = face->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetY(), -beyond, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetY(), 50 + beyond, 1e-9);
  }
  EXPECT_NEAR(radius, 3.8, 1e-9);
  EXPECT_NEAR(Area(*factory, result), (298.451 + 30 * 50) * (50 + 2 * beyond) / 50, 1e-3);

  QRVBody* flat = op.GetFlatNeutralBody();
  ASSERT_NE(flat, nullptr);
  for (QRVFace* face : FacesOf(*flat)) {
    const QRVMathBox box = face->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), 1.2, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-9);
  }
}
