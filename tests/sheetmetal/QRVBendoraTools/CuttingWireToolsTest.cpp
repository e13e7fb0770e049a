// Warning records, and the wire services of the cutting wires: splines with their scaled tangents, the
// piece of a wire body that leaves a point along a direction, and journal deletions and last images.
#include <gtest/gtest.h>

#include <memory>

#include "QRVCurve.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireTools.h"
#include "QRVSmErrorData.h"
#include "QRVSmExtractTools.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

// The copies are held through base pointers, so the kind checks and the cast show that Duplicate
// keeps the dynamic type: a copy cut down to the base record would lose the cell. A default-made
// cell record holds a null cell.
TEST(ErrorData, DuplicatesKeepTheirKindAndValues) {
  QRVBody* owner = nullptr;
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  owner = factory->CreateBody();
  QRVCell* cell = owner->CreateVertex({1, 2, 3});

  const QRVSmErrorData plain("QRVBendoraInputError_ERR_0425", "QRVBendoraInputError");
  const QRVSmErrorDataCell onCell("QRVBendoraInputError_ERR_0426", "QRVBendoraInputError", cell);
  std::unique_ptr<QRVSmErrorData> plainCopy(plain.Duplicate()), cellCopy(onCell.Duplicate());

  EXPECT_TRUE(plainCopy->IsATypeOf(QRVSmErrorData::Plain));
  EXPECT_FALSE(plainCopy->IsATypeOf(QRVSmErrorData::WithCell));
  EXPECT_TRUE(cellCopy->IsATypeOf(QRVSmErrorData::WithCell));
  EXPECT_FALSE(cellCopy->IsATypeOf(QRVSmErrorData::Plain));
  EXPECT_EQ(plainCopy->GetErrorId(), "QRVBendoraInputError_ERR_0425");
  EXPECT_EQ(cellCopy->GetErrorCatalog(), "QRVBendoraInputError");
  ASSERT_NE(dynamic_cast<QRVSmErrorDataCell*>(cellCopy.get()), nullptr);
  EXPECT_EQ(static_cast<QRVSmErrorDataCell*>(cellCopy.get())->GetCell(), cell);
  EXPECT_EQ(QRVSmErrorDataCell().GetCell(), nullptr);
}

// Members are built in declaration order, so journal must stand before topData, which takes its
// address, and topData before tools. What the tools record while cutting can then be read back
// from the same journal.
class CuttingWireTools : public SheetTest {
 protected:
  QRVKBWJournalList journal;
  QRVTopData topData{nullptr, &journal};
  QRVSmCuttingWireTools tools{factory, topData};

  // Sums the edges of the whole body, whatever domain they belong to, so a piece that should have
  // been dropped shows up as extra length.
  static double LengthOf(const QRVBody& body) {
    double length = 0;
    for (QRVCell* edge : body.GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
    return length;
  }
  static bool Holds(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* vertex : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(point) < 1e-6) return true;
    return false;
  }
  // A cell counts as deleted when the journal gives no last image for it.
  bool Deleted(QRVCell* cell) const {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images);
    return images.Size() == 0;
  }
};

// The same wire is cut twice, with opposite directions. From x = 30, +x leaves 100 - 30 = 70 and
// -x leaves 30 - 0 = 30; the kept far end is checked too, so that the right length on the wrong
// side cannot pass.
TEST_F(CuttingWireTools, KeepsThePieceBeyondThePointAlongTheDirection) {
  struct Case {
    QRVMathVector direction;
    QRVMathPoint kept;  // the far end that remains
    double length;
  };
  // A straight wire from (0, 10) to (100, 10), split at (30, 10).
  const Case cases[] = {{{1, 0, 0}, {100, 10, 0}, 70}, {{-1, 0, 0}, {0, 10, 0}, 30}};
  for (const auto& [direction, kept, length] : cases) {
    QRVBody* wire = Polyline(*factory, {{0, 10, 0}, {100, 10, 0}});
    QRVBody* piece = nullptr;
    QRVVertex* at = nullptr;
    ASSERT_EQ(tools.SplitWire(wire, nullptr, {30, 10, 0}, direction, piece, at), S_OK);
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(LengthOf(*piece), length, 1e-6);
    EXPECT_TRUE(Holds(*piece, kept));
    EXPECT_TRUE(Holds(*piece, {30, 10, 0}));
  }
}

TEST_F(CuttingWireTools, SplitsOnlyTheDomainThatSpansThePoint) {
  // Two wires: one spans x = 30 along +x, the other lies beyond it and is dropped.
  QRVSmBody both(nullptr);
  both.Append(Polyline(*factory, {{0, 10, 0}, {50, 10, 0}}));
  QRVBody* far = Polyline(*factory, {{60, 20, 0}, {90, 20, 0}});
  both.Append(far);
  QRVBody* piece = nullptr;
  QRVVertex* at = nullptr;
  ASSERT_EQ(tools.SplitWire(both.GetBody(), nullptr, {30, 10, 0}, {1, 0, 0}, piece, at), S_OK);
  // The first wire leaves 50 - 30 = 20. Had the second one stayed, its 30 would make this 50.
  EXPECT_NEAR(LengthOf(*piece), 20, 1e-6);
  EXPECT_TRUE(Deleted(far->GetAllCells(1)[1]));

  // Two domains that both span the point: nothing is split.
  QRVSmBody twice(nullptr);
  twice.Append(Polyline(*factory, {{0, 10, 0}, {50, 10, 0}}));
  twice.Append(Polyline(*factory, {{0, 20, 0}, {50, 20, 0}}));
  // On entry piece still points to the result of the call above, so the null checked next shows
  // that a failing split clears its output.
  EXPECT_LT(tools.SplitWire(twice.GetBody(), nullptr, {30, 10, 0}, {1, 0, 0}, piece, at), 0);
  EXPECT_EQ(piece, nullptr);
}

// The wire is 80 long on the bottom face plus 2 up the side. Splitting at x = 40 would leave 60 +
// 2 if the riser stayed; 60 shows that it went first, and the journal must show it as deleted.
TEST_F(CuttingWireTools, DropsEdgesOnTheSheetsSidesBeforeSplitting) {
  QRVBody* plate = Plate(100, 50, 2);
  // Only the bottom and top faces are given a type here; the side face at x = 100 gets none from
  // this test.
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(FaceAt(*plate, {50, 25, 0}), QRVSmBottomFace), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(FaceAt(*plate, {50, 25, 2}), QRVSmTopFace), S_OK);
  // Along the bottom face, then up the side face at x = 100, laid down as a feature lays its profiles.
  QRVBody* wire = Run(QRVCreateTopPoseSur(
      factory.Get(), &quiet, Polyline(*factory, {{20, 10, 0}, {100, 10, 0}, {100, 10, 2}}), plate));
  // Fetched before the split, while the wire still has this edge, so that the journal can be asked
  // about it afterwards.
  QRVEdge* up = EdgeBetween(*wire, {100, 10, 0}, {100, 10, 2});
  QRVBody* piece = nullptr;
  QRVVertex* at = nullptr;
  ASSERT_EQ(tools.SplitSingleWire(wire, plate, {40, 10, 0}, {1, 0, 0}, piece, at), S_OK);
  EXPECT_NEAR(LengthOf(*piece), 60, 1e-6);
  EXPECT_TRUE(Deleted(up));
}

TEST_F(CuttingWireTools, SplinesScaleTheirTangents) {
  QRVBody* skin = Skin(100, 50);
  QRVBody* wire = nullptr;
  // D1 = D2: the end tangent falls back to 0.75 x (1, 0, 0); the spline still joins the points.
  using P = QRVMathPoint;
  using V = QRVMathVector;
  ASSERT_EQ(
      tools.CreateSplineWire(skin, P(10, 10, 0), V(1, 0, 0), P(60, 30, 0), V(0, 1, 0), V(0, 1, 0), wire),
      S_OK);
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(Holds(*wire, {10, 10, 0}));
  EXPECT_TRUE(Holds(*wire, {60, 30, 0}));
  QRVBody* other = nullptr;
  // This overload takes two vectors at the start point and one at the end, the reverse of the call
  // above. The start and end vectors are not along the chord, so the curve must be longer than the
  // straight distance, the root of 50 x 50 + 20 x 20, about 53.9.
  ASSERT_EQ(
      tools.CreateSplineWire(skin, P(10, 10, 0), V(0, -1, 0), V(1, 0, 0), P(60, 30, 0), V(0, 1, 0), other),
      S_OK);
  EXPECT_GT(LengthOf(*other), QRVMathPoint(10, 10, 0).DistanceTo({60, 30, 0}));
}

TEST_F(CuttingWireTools, FindsLastImagesAndReportsDeletions) {
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  QRVCell* image = nullptr;
  EXPECT_LT(tools.RetrieveFinalCell(nullptr, &journal, image), 0);
  QRVCell* first = wire->GetAllCells(1)[1];
  // A cell that nothing has changed is its own last image.
  ASSERT_EQ(tools.RetrieveFinalCell(first, &journal, image), S_OK);
  EXPECT_EQ(image, first);
  ASSERT_EQ(tools.AddDeleteOrderForEdges(&journal, wire->GetDomain(1)), S_OK);
  // A deleted cell is no failure: the status is still S_OK and the image is null, so a caller has
  // to test the image as well as the status. A null cell, as in the first call, does fail.
  ASSERT_EQ(tools.RetrieveFinalCell(first, &journal, image), S_OK);
  EXPECT_EQ(image, nullptr);
  EXPECT_LT(tools.AddDeleteOrder(nullptr, {}), 0);
  QRVMathPoint point;
  EXPECT_LT(tools.GetMathPoint(nullptr, point), 0);
}

}  // namespace
