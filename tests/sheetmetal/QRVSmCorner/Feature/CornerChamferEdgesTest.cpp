// The edges of rounded corners and corner chamfers: their list, and how a chamfer tells thickness edges
// at the sheet's corners from ordinary edges of the solid. On the plate 100 x 60 x 2 and on the L plate,
// both of t 2 and R 4.
#include "CornerChamferFixture.h"
#include "QRVError.h"

namespace {

// The thickness edge at the corner (x, y) of a sheet lying on z = 0, of t 2.
QRVMathPoint Corner(double x, double y) { return {x, y, 1}; }

class CornerChamferEdges : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }
  static QRVListValQRVISpecObject_var EdgesOf(const QRVISmCorner_var& corner) {
    QRVListValQRVISpecObject_var edges;
    EXPECT_EQ(corner->GetEdges(edges), S_OK);
    return edges;
  }
};

}  // namespace

TEST_F(CornerChamferEdges, EdgesAreKeptInOrderOnceEachAndAggregatedUnderTheFeature) {
  const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmCornerFactory>(part);
  const QRVISmCorner_var corner(feature.Get());
  ASSERT_TRUE(corner);
  const QRVISpecObject_var first = part.EdgeAt(Corner(0, 0)), second = part.EdgeAt(Corner(100, 60));
  ASSERT_TRUE(first && second);
  ASSERT_EQ(CellsOf(first).Size(), 1);
  EXPECT_NEAR(dynamic_cast<QRVEdge*>(CellsOf(first)[1])->GetLength(), 2, 1e-9) << "a thickness edge";

  EXPECT_EQ(corner->AddEdge(first), S_OK);
  EXPECT_EQ(corner->AddEdge(second), S_OK);
  EXPECT_EQ(corner->AddEdge(first), S_OK) << "present already";
  EXPECT_EQ(corner->AddEdge(QRVISpecObject_var()), S_OK) << "no edge";
  QRVListValQRVISpecObject_var edges = EdgesOf(corner);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_EQ(edges[1], first);
  EXPECT_EQ(edges[2], second);
  EXPECT_TRUE(IsChildOf(feature, first));
  EXPECT_TRUE(IsChildOf(feature, second));

  // Removal compares what the selections designate: another selection of the same cell removes it.
  EXPECT_EQ(corner->RemoveEdge(part.EdgeAt(Corner(100, 0))), S_OK) << "not in the list";
  EXPECT_EQ(corner->RemoveEdge(QRVISpecObject_var()), S_OK);
  EXPECT_EQ(EdgesOf(corner).Size(), 2);
  const QRVISpecObject_var sameCell = part.EdgeAt(Corner(0, 0));
  ASSERT_FALSE(sameCell == first);
  EXPECT_EQ(corner->RemoveEdge(sameCell), S_OK);
  edges = EdgesOf(corner);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], second);
  EXPECT_FALSE(IsChildOf(feature, first)) << "taken out of the feature's aggregation";
}

TEST_F(CornerChamferEdges, AThicknessEdgeIsWithinTwoPerCentOfTheThickness) {
  // The plate 98 x 102 has edges 0.98 and 1.02 times a thickness of 100, exactly in floating point.
  SheetPart odd = Plate({98, 102, 2});
  ASSERT_EQ(odd.Update(), "");
  const QRVISmChamfer_var chamfer(CreateCornerChamfer<QRVSmChamferFactory>(odd).Get());
  ASSERT_TRUE(chamfer);
  const auto edgeNear = [&](const QRVMathPoint& point) {
    const QRVListPtrQRVCell cells = CellsOf(odd.EdgeAt(point));
    return cells.Size() == 1 ? dynamic_cast<QRVEdge*>(cells[1]) : nullptr;
  };
  QRVEdge* const short98 = edgeNear({49, 0, 0});
  QRVEdge* const long102 = edgeNear({0, 51, 0});
  QRVEdge* const thickness = edgeNear(Corner(0, 0));
  ASSERT_TRUE(short98 && long102 && thickness);
  ASSERT_DOUBLE_EQ(short98->GetLength(), 98);
  ASSERT_DOUBLE_EQ(long102->GetLength(), 102);

  const struct {
    const char* name;
    QRVEdge* edge;
    double thickness;
    unsigned char expected;
  } cases[] = {{"98 of 100, the lower bound", short98, 100, 0},
               {"102 of 100, the upper bound", long102, 100, 0},
               {"98 of 99", short98, 99, 1},
               {"102 of 101", long102, 101, 1},
               {"98 of 96, too long", short98, 96, 0},
               {"the thickness edge", thickness, 2, 1},
               {"the thickness edge of a part without thickness", thickness, 0, 0},
               {"no edge", nullptr, 2, 0}};
  for (const auto& c : cases) {
    double value = c.thickness;
    EXPECT_EQ(chamfer->IsThicknessEdge(c.edge, &value), c.expected) << c.name;
  }
  EXPECT_EQ(chamfer->IsThicknessEdge(thickness, nullptr), 0) << "no thickness";
}

// A chamfer's edge mode: 2 on thickness edges alone, 1 along an ordinary edge, 0 and a failure when
// the concave thickness edge of the L is mixed with an ordinary edge or a convex thickness edge.
TEST_F(CornerChamferEdges, AChamferTellsItsEdgeModeFromItsEdges) {
  SheetPart l = LPlate();
  l.WithRadius(4);
  ASSERT_EQ(l.Update(), "");
  const QRVMathPoint concave = Corner(50, 50), convex = Corner(0, 0), ordinary = {25, 0, 2};
  const QRVMathPoint secondConvex = Corner(100, 0);
  const struct {
    const char* name;
    std::vector<QRVMathPoint> edges;
    int mode;
    HRESULT code;
  } cases[] = {{"no edge", {}, 2, S_OK},
               {"convex thickness edges", {convex, secondConvex}, 2, S_OK},
               {"the concave thickness edge", {concave}, 2, S_OK},
               {"an ordinary edge", {ordinary}, 1, S_OK},
               {"a convex thickness edge and an ordinary edge", {convex, ordinary}, 1, S_OK},
               {"the concave and a convex thickness edge", {concave, convex}, 0, E_FAIL},
               {"an ordinary edge and the concave thickness edge", {ordinary, concave}, 0, E_FAIL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmChamferFactory>(l);
    const QRVISmChamfer_var chamfer(feature.Get());
    ASSERT_TRUE(chamfer);
    for (const QRVMathPoint& at : c.edges) {
      const QRVISpecObject_var edge = l.EdgeAt(at);
      ASSERT_EQ(CellsOf(edge).Size(), 1);
      chamfer->AddEdge(edge);
    }
    int mode = -1;
    EXPECT_EQ(chamfer->GetEdgeMode(mode), c.code);
    EXPECT_EQ(mode, c.mode);
    int kind = -1;
    EXPECT_EQ(chamfer->GetChamferKind(kind), c.code) << "the same under the technological name";
    EXPECT_EQ(kind, c.mode);
    LifeCycleObject_var(feature.Get())->remove();
  }
}

// A selection that no longer designates a cell stops the classification with its error: the chamfer
// does not take the edges after it for its whole selection. The end of the round of a rounded corner
// (R 10 at (0, 0)) is picked, and the corner then given another edge.
TEST_F(CornerChamferEdges, ASelectionThatIsLostStopsTheEdgeModeWithItsError) {
  const QRVISpecObject_var ordinary = part.EdgeAt({50, 0, 2});
  const QRVISpecObject_var rounded = CreateCornerChamfer<QRVSmCornerFactory>(part);
  const QRVISmCorner_var corner(rounded.Get());
  ASSERT_TRUE(corner);
  const QRVISpecObject_var picked = part.EdgeAt(Corner(0, 0));
  corner->AddEdge(picked);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var roundEnd = part.EdgeAt(Corner(10, 0));
  ASSERT_EQ(CellsOf(roundEnd).Size(), 1);
  ASSERT_EQ(CellsOf(ordinary).Size(), 1);

  const auto modeOf = [&](HRESULT& code) {
    const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmChamferFactory>(part);
    const QRVISmChamfer_var chamfer(feature.Get());
    EXPECT_TRUE(chamfer);
    int mode = -1;
    if (!chamfer) return mode;
    chamfer->AddEdge(roundEnd);
    chamfer->AddEdge(ordinary);
    code = chamfer->GetEdgeMode(mode);
    LifeCycleObject_var(feature.Get())->remove();
    return mode;
  };
  HRESULT code = E_FAIL;
  EXPECT_EQ(modeOf(code), CornerChamferValues::SolidEdges) << "the round's end and an ordinary edge";
  EXPECT_EQ(code, S_OK);

  corner->RemoveEdge(picked);
  corner->AddEdge(part.EdgeAt(Corner(100, 60)));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(CellsOf(roundEnd).IsEmpty()) << "the round at (0, 0) is gone";
  EXPECT_EQ(modeOf(code), CornerChamferValues::ThicknessEdges)
      << "the ordinary edge after the lost one is not classified";
  EXPECT_TRUE(FAILED(code));
  EXPECT_TRUE(QRVError::QRVGetLastError(code)) << "the error of the lost selection";
  QRVError::QRVCleanLastError();
}
