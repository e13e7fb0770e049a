// A chamfer shape stopped on the flat pattern of the bracket, as a caller of another library does it: the
// bracket is a plate 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, bent up about the line
// x = 100, z = 6 with R = 4. Its flat bend zone runs from x = 100 to 100 + (R + K t) pi / 2 at the top z = 2.
// A vertex on the bend's inner edge at y = 0, turned by 4 / (R + K t) rad from the bend line, unfolds to
// (104, 0, 2): that is where the shape is cut across the thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalItem.h"
#include "QRVSheetPart.h"
#include "QRVSmChamferRelimitShape.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"

namespace {

// The standard K factor at R 4, t 2.
const double K = std::log10(std::min(100.0, 20 * 4 / 2.0)) / 4;
const double Turn = 4 / (4 + K * 2);
const QRVMathPoint OnInnerBendEdge{100 + 4 * std::sin(Turn), 0, 6 - 4 * std::cos(Turn)};
const QRVMathPoint Unfolded{104, 0, 2};

class ChamferRelimit : public testing::Test {
 protected:
  static std::unique_ptr<SheetPart>& Part() {
    static std::unique_ptr<SheetPart> part;
    return part;
  }
  static void TearDownTestSuite() { Part().reset(); }
  static SheetPart& Bracket() {
    std::unique_ptr<SheetPart>& part = Part();
    if (!part) {
      part = std::make_unique<SheetPart>(Plate({100, 50, 2}));
      part->WithRadius(4);
      EXPECT_EQ(part->Update(), "");
      EXPECT_TRUE(part->Flange({.leg = 30}));
      EXPECT_EQ(part->Update(), "");
    }
    return *part;
  }
  QRVGeoFactory* Factory() const { return Bracket().Folded()->GetFactory(); }

  QRVBody* Vertex(const QRVMathPoint& point) {
    const std::unique_ptr<QRVVertexOperator> maker(QRVCreateTopVertex(Factory(), &quiet, point));
    maker->Run();
    return maker->GetResult();
  }
  QRVVertex* VertexOf(QRVBody* body) { return static_cast<QRVVertex*>(body->GetAllCells(0)[1]); }
  QRVEdge* Edge(const QRVMathPoint& from, const QRVMathPoint& to) {
    const std::unique_ptr<QRVWireOperator> maker(QRVPGMCreateWirePolyline(Factory(), &quiet, {from, to}));
    maker->Run();
    return static_cast<QRVEdge*>(maker->GetResult()->GetAllCells(1)[1]);
  }
  // A rectangle of the plane z = 2 over the flat bend zone, linked to the zone's top face as lying on it.
  QRVBody* Strip(double x0, double x1) {
    QRVPlane* top =
        Factory()->CreatePlane(QRVMathPlane({0, 0, 2}, QRVMathVector{1, 0, 0}, QRVMathVector{0, 1, 0}));
    const QRVSurLimits limits(x0, x1, 0, 5);
    const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(Factory(), &quiet, top, &limits));
    skin->Run();
    QRVBody* strip = skin->GetResult();
    EXPECT_TRUE(strip);
    for (QRVCell* face : strip->GetAllCells(2)) face->AddCarrier(*BendZoneTop());
    return strip;
  }
  static QRVFace* BendZoneTop() { return Bracket().FaceAt(QRVFlatView, {103, 25, 2}); }
  static double Area(QRVBody* body) {
    QRVTopData none(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(body->GetFactory(), &none, body));
    mass->Run();
    return mass->GetArea();
  }

  struct Outcome {
    HRESULT code = E_FAIL;
    QRVBody_var output;
  };
  // The tool on the flange, from the folded view to the flat pattern.
  Outcome Relimit(QRVBody* strip, QRVEdge* sideEdge, const QRVListPtrQRVCell& vertices,
                  const QRVListPtrQRVCell& skipped = {}, QRVFace* kept = nullptr, double length = 10,
                  double thickness = 2) {
    QRVSmChamferRelimitShape tool(Bracket().Last());
    QRVListPtrQRVCell sideEdges, keptFaces;
    sideEdges.Append(sideEdge);
    keptFaces.Append(kept ? kept : BendZoneTop());
    tool.SetChamferInputs(Bracket().Folded(), Bracket().Flat(), sideEdges, keptFaces);
    tool.SetLengthAndThickness(length, thickness);
    Outcome outcome;
    QRVBody_var shape(strip);
    outcome.code = tool.RunRelimitShape(&data, shape, vertices, skipped, outcome.output);
    return outcome;
  }
  QRVListPtrQRVCell TheBendVertex() {
    QRVListPtrQRVCell vertices;
    vertices.Append(VertexOf(Vertex(OnInnerBendEdge)));
    return vertices;
  }

  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};
  QRVTopData quiet{nullptr, nullptr};
};

// The cut is square to the sheet edge under the image, through the whole thickness, and keeps the part on
// the side from which the first side edge starts.
TEST_F(ChamferRelimit, TheShapeEndsAcrossTheThicknessAtTheUnfoldedVertexOnTheSideEdgesStart) {
  struct Case {
    QRVMathPoint from, to;
    double low, high;
  };
  // The cells of every strip given, the caller's journal running on from one case to the next.
  QRVList<QRVCell*> stripCells;
  for (const Case& c : {Case{{100, 0, 2}, {106, 0, 2}, 101, 104}, Case{{106, 0, 2}, {100, 0, 2}, 104, 106}}) {
    SCOPED_TRACE(c.low);
    QRVBody* strip = Strip(101, 106);
    stripCells.Append(strip->GetAllCells());
    const Outcome outcome = Relimit(strip, Edge(c.from, c.to), TheBendVertex());
    ASSERT_EQ(outcome.code, S_OK);
    ASSERT_TRUE(outcome.output);
    const QRVMathBox box = outcome.output->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), c.low, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.high, 1e-6);
    // The strip's face keeps its width and ends at x = 104; the cap stands on x = 104 from z = 0 to 2.
    bool top = false, cap = false;
    for (QRVCell* face : outcome.output->GetAllCells(2)) {
      QRVMathBox faceBox;
      face->GetBoundingBox(faceBox);
      if (std::abs(faceBox.GetLow().GetZ() - 2) < 1e-6 && std::abs(faceBox.GetHigh().GetZ() - 2) < 1e-6) {
        top = true;
        EXPECT_NEAR(faceBox.GetHigh().GetX() - faceBox.GetLow().GetX(), c.high - c.low, 1e-6);
        EXPECT_NEAR(faceBox.GetHigh().GetY() - faceBox.GetLow().GetY(), 5, 1e-6);
      }
      if (std::abs(faceBox.GetLow().GetX() - 104) < 1e-6 && std::abs(faceBox.GetHigh().GetX() - 104) < 1e-6) {
        cap = true;
        EXPECT_NEAR(faceBox.GetLow().GetZ(), 0, 1e-6);
        EXPECT_NEAR(faceBox.GetHigh().GetZ(), 2, 1e-6);
      }
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(cap);
    // The caller's journal now follows the trimmed faces, each as a creation.
    for (QRVCell* face : outcome.output->GetAllCells(2)) {
      QRVListPtrQRVKBWJournal reports;
      journal.SearchReportsAbout(face, reports);
      int created = 0, other = 0;
      for (QRVKBWJournal* report : reports)
        if (QRVKBWJournalItem* item = report->CastToReportItem(); item && item->GetLastObjs().Contains(face))
          ++(item->GetType() == QRVKBWJournal::Creation ? created : other);
      EXPECT_GE(created, 1);
      EXPECT_EQ(other, 0);
    }
    // The section that made the cut is forgotten: the orders start from the strip or the flat pattern.
    const QRVList<QRVCell*> sheetCells = Bracket().Flat()->GetAllCells();
    for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
      if (QRVKBWJournalItem* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem())
        for (QRVGeometry* first : item->GetFirstObjs()) {
          auto* cell = dynamic_cast<QRVCell*>(first);
          EXPECT_TRUE(cell && (stripCells.Contains(cell) || sheetCells.Contains(cell)));
        }
  }
}

// With the plate's top face as the one to keep, the side the side edge asks for leaves the strip off the
// kept faces, and the trim the other way is taken instead, whichever way the first one went.
TEST_F(ChamferRelimit, ATrimOffTheKeptFacesIsTakenOnTheOtherSide) {
  QRVFace* plateTop = Bracket().FaceAt(QRVFlatView, {50, 25, 2});
  struct Case {
    QRVMathPoint from, to;
    double low, high;
  };
  for (const Case& c : {Case{{100, 0, 2}, {106, 0, 2}, 104, 106}, Case{{106, 0, 2}, {100, 0, 2}, 101, 104}}) {
    SCOPED_TRACE(c.low);
    const Outcome outcome = Relimit(Strip(101, 106), Edge(c.from, c.to), TheBendVertex(), {}, plateTop);
    ASSERT_EQ(outcome.code, S_OK);
    ASSERT_TRUE(outcome.output);
    const QRVMathBox box = outcome.output->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), c.low, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.high, 1e-6);
  }
}

// A vertex is skipped when its image in the flat pattern is one of the skipped vertices: the vertex at
// (104, 0, 2) leaves the shape whole, a copy of it. The folded vertex itself lies away from its image, so
// given as skipped it is not matched and the shape is still cut at x = 104.
TEST_F(ChamferRelimit, AVertexIsSkippedWhenItsUnfoldedImageIsASkippedVertex) {
  struct Case {
    const char* skipped;
    bool folded;
    double high;
  };
  for (const Case& c :
       {Case{"a vertex at the unfolded image", false, 106}, Case{"the folded vertex", true, 104}}) {
    SCOPED_TRACE(c.skipped);
    QRVBody* strip = Strip(101, 106);
    QRVListPtrQRVCell vertices = TheBendVertex(), skipped;
    skipped.Append(c.folded ? vertices[1] : VertexOf(Vertex(Unfolded)));
    const Outcome outcome = Relimit(strip, Edge({100, 0, 2}, {106, 0, 2}), vertices, skipped);
    ASSERT_EQ(outcome.code, S_OK);
    ASSERT_TRUE(outcome.output);
    EXPECT_NE(outcome.output.Get(), strip);
    const QRVMathBox box = outcome.output->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 101, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.high, 1e-6);
    if (!c.folded) {
      EXPECT_NEAR(Area(outcome.output.Get()), 25, 1e-9);
    }
  }
}

// A failure at any vertex ends the run with no output, even after an earlier vertex was relimited, and
// the caller's journal gets nothing of it. The plate's corner (0, 0, 2) unfolds onto a vertex of the flat
// pattern, where no sheet edge gives a section.
TEST_F(ChamferRelimit, AnImageOnAVertexOfTheFlatPatternFailsTheWholeRun) {
  const QRVMathPoint corner{0, 0, 2};
  struct Case {
    const char* order;
    bool bendFirst;
  };
  for (const Case& c : {Case{"alone", false}, Case{"after the bend vertex", true}}) {
    SCOPED_TRACE(c.order);
    QRVListPtrQRVCell vertices;
    if (c.bendFirst) vertices.Append(VertexOf(Vertex(OnInnerBendEdge)));
    vertices.Append(VertexOf(Vertex(corner)));
    QRVBody* strip = Strip(101, 106);
    const int entries = journal.GetEntryCount();
    const Outcome outcome = Relimit(strip, Edge({100, 0, 2}, {106, 0, 2}), vertices);
    EXPECT_EQ(outcome.code, E_FAIL);
    EXPECT_FALSE(outcome.output);
    EXPECT_EQ(journal.GetEntryCount(), entries);
    EXPECT_NEAR(Area(strip), 25, 1e-9);
  }
}

// No vertex to relimit at, or no size to the section: E_FAIL and no output.
TEST_F(ChamferRelimit, WithoutAVertexOrASectionThereIsNoOutput) {
  QRVEdge* side = Edge({100, 0, 2}, {106, 0, 2});
  QRVListPtrQRVCell edgesOnly;
  edgesOnly.Append(side);
  const Outcome noVertex = Relimit(Strip(101, 106), side, edgesOnly);
  EXPECT_EQ(noVertex.code, E_FAIL);
  EXPECT_FALSE(noVertex.output);

  const Outcome flat = Relimit(Strip(101, 106), side, TheBendVertex(), {}, nullptr, 0, 0);
  EXPECT_EQ(flat.code, E_FAIL);
  EXPECT_FALSE(flat.output);
}

}  // namespace
