// Tears, gaps, journals and errors of the map operator, on wires whose edges go by different maps.
#include <string>

#include "MapFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVMapOperator.h"

namespace {
// The line from the origin to (20, 0, 0) in two edges, split at (10, 0, 0).
struct TwoEdgeWire {
  explicit TwoEdgeWire(QRVGeoFactory& factory) : sketch(factory) {
    start = sketch.Vertex({0, 0, 0}), middle = sketch.Vertex({10, 0, 0});
    QRVVertex* end = sketch.Vertex({20, 0, 0});
    first = sketch.Line(start, middle), second = sketch.Line(middle, end);
    sketch.Wire(start, {first, second});
  }
  Sketch sketch;
  QRVVertex *start, *middle;
  QRVEdge *first, *second;
};

std::vector<QRVKBWJournalItem*> OrdersAbout(QRVKBWJournalList& journal, QRVGeometry* cell) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(cell, reports);
  std::vector<QRVKBWJournalItem*> items;
  for (QRVKBWJournal* report : reports) items.push_back(report->CastToReportItem());
  return items;
}
}  // namespace

// The second edge's map is off by the offset: at 1 mm the wire tears in two at its middle vertex, at the
// resolution it stays whole.
TEST_F(MapTest, WireTearsWhereTheImagesOfAVertexDisagree) {
  const struct {
    double offset;
    int wires;
  } cases[] = {{1.0, 2}, {0.001, 1}};
  for (const auto& [offset, wires] : cases) {
    TwoEdgeWire wire(factory);
    QRVKBWJournalList journal;
    QRVTopData topData(nullptr, &journal);
    const auto op = QRVCreateMapOperator(&factory, &topData, wire.sketch.body);
    op->SetObjectTransformation(wire.first, Rigid());
    op->SetObjectTransformation(wire.second, Rigid(QRVMathTransformation(QRVMathVector(0, offset, 0))));
    ASSERT_EQ(op->Run(), 0) << offset;
    QRVBody* image = op->GetResult();
    EXPECT_EQ(image->GetDomainCount(), wires) << offset;
    EXPECT_EQ(op->IsRipped() != 0, wires == 2) << offset;
    QRVList<QRVVertex*> before, after;
    op->GetRipLocation(before, after);
    ASSERT_EQ(before.Size(), wires - 1);
    ASSERT_EQ(after.Size(), wires - 1);
    const std::vector<QRVKBWJournalItem*> orders = OrdersAbout(journal, wire.middle);
    ASSERT_EQ(orders.size(), 1u);
    if (wires == 2) {
      ExpectPoint(before[1]->GetMathPoint(), {10, 0, 0}, 1e-12);
      ExpectPoint(after[1]->GetMathPoint(), {10, 1, 0}, 1e-12);
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Subdivision);
      EXPECT_EQ(orders[0]->GetLastObjs().Size(), 2);
    } else {
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
    }
  }
}

// An edge without a map has no image and leaves a gap: the result is ripped, but the gap is the caller's
// to close and is not listed.
TEST_F(MapTest, EdgeWithoutAMapLeavesAGapThatIsNotListed) {
  TwoEdgeWire wire(factory);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  const auto op = QRVCreateMapOperator(&factory, &topData, wire.sketch.body);
  op->SetObjectTransformation(wire.second, Rigid());
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult()->GetCellCount(1), 1);
  EXPECT_TRUE(op->IsRipped());
  QRVList<QRVVertex*> before, after;
  op->GetRipLocation(before, after);
  EXPECT_TRUE(before.IsEmpty());
  const std::vector<QRVKBWJournalItem*> orders = OrdersAbout(journal, wire.first);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Deletion);
}

// A direct run maps every cell by its one map, whatever is attached, and attaches nothing to the image;
// the operator attaches to each image face the map that made it.
TEST_F(MapTest, DirectRunIgnoresAttachmentsAndAttachesNothing) {
  Sketch sketch(factory);
  QRVFace* face = Rectangle(sketch, {0, 0, 0}, QRVMathI, QRVMathJ, 4, 3);
  sketch.Shell({face});
  Rigid(QRVMathTransformation(QRVMathVector(0, 0, 50)))->Attach(face);
  const auto up = Rigid(QRVMathTransformation(QRVMathVector(0, 0, 1)));
  QRVTopData topData;
  up->SetInputBody(sketch.body);
  ASSERT_EQ(up->Run(&topData, FoldToUnfold, 90), S_OK);
  const QRVList<QRVCell*> images = up->GetImage()->GetAllCells(2);
  ASSERT_EQ(images.Size(), 1);
  ExpectPoint(images[1]->GetOwnPoint(), {2, 1.5, 1}, 1e-12);
  QRVListPtrQRVIMapTransformation onImage;
  maps->GetMapObjects(images[1], onImage);
  EXPECT_TRUE(onImage.IsEmpty());
  up->Clean();
  EXPECT_FALSE(up->GetImage());

  const auto op = QRVCreateMapOperator(&factory, &topData, sketch.body);
  ASSERT_EQ(op->Run(), 0);
  maps->GetMapObjects(op->GetResult()->GetAllCells(2)[1], onImage);
  ASSERT_EQ(onImage.Size(), 1);
  ExpectPoint(op->GetResult()->GetAllCells(2)[1]->GetOwnPoint(), {2, 1.5, 50}, 1e-12);
}

TEST_F(MapTest, RunWithoutABodyFailsWithAnErrorOfItsOwn) {
  QRVTopData topData;
  const auto op = QRVCreateMapOperator(&factory, &topData, nullptr);
  const int code = op->Run();
  EXPECT_LT(code, 0);
  EXPECT_EQ(op->GetDiagnostic(), code);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSystemError_ERR_5000");
  EXPECT_LT(SampleBend()->Run(&topData, FoldToUnfold), 0);
}

// A run whose geometry cannot be made fails with a reason and no image, and throws nothing: a flat face
// 0.5 beyond the sample bend's axis would fold onto a cylinder of negative radius, which the bend refuses
// by name; a bend of no angle rolls a line of the flat onto one point of its ruling, which the kernel
// cannot interpolate, and the kernel's exception becomes the run's failure.
TEST_F(MapTest, GeometryThatCannotBeMadeFailsTheRunWithAReason) {
  Sketch strip(factory);
  strip.Shell({Rectangle(strip, {-0.5, -kSampleLength, 0}, QRVMathJ, QRVMathK, kSampleLength, 10)});
  Sketch line(factory);
  QRVVertex *start = line.Vertex({2, 0, 0}), *end = line.Vertex({2, -3, 0});
  line.Wire(start, {line.Line(start, end)});
  const struct {
    const char* what;
    QRVIMapCylindric_var map;
    QRVBody* body;
    const char* key;
    const char* names;  // in the error's text
  } cases[] = {
      {"past the axis", SampleBend(), strip.body, "QRVSystemError_ERR_1002", "at -0.5 from its axis"},
      {"no angle", Cylindric(QRVMathOIJK, 0, kSampleLength), line.body, "QRVSystemError_ERR_1001",
       "Standard_ConstructionError"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QRVTopData topData;
    c.map->SetInputBody(c.body);
    HRESULT code = S_OK;
    ASSERT_NO_THROW(code = c.map->Run(&topData, UnfoldToFold, 10));
    EXPECT_LT(code, 0);
    EXPECT_FALSE(c.map->GetImage());
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), c.key);
    EXPECT_NE(std::string(error->GetNLSMessage().ConvertToChar()).find(c.names), std::string::npos)
        << error->GetNLSMessage().ConvertToChar();
  }
}
