// Wires added to a sheet's skin: their ends land on the skin's vertices, a repeated edge is left out, a
// wire that continues a wire of the body is joined with it, and the journal keeps the skin's cells.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRVError.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class AddWires : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});

  // The plate's bottom skin, with the given wires as further domains.
  QRVBody* SkinWith(const std::vector<QRVBody*>& wires) {
    QRVBody* skin = nullptr;
    QRVSmBody(plate, nullptr).GetMinimalSkin({bottom}, skin);
    for (QRVBody* wire : wires) skin->AddDomain(*wire->GetDomain(1));
    return skin;
  }
  static QRVBody* Together(QRVGeoFactory& factory, const std::vector<QRVBody*>& wires) {
    QRVBody* body = factory.CreateBody();
    for (QRVBody* wire : wires) body->AddDomain(*wire->GetDomain(1));
    return body;
  }
};

// A cutting wire that continues a relief already in the body and ends a hair from a corner, and a relief
// wire whose first edge repeats the skin's edge x = 0 the other way.
TEST_F(AddWires, CuttingAndReliefWiresAreImprintedAttachedAndJoined) {
  QRVBody* relief = Polyline(*factory, {{30, 10, 0}, {30, 20, 0}});
  QRVBody* skin = SkinWith({relief});
  QRVEdge* side = EdgeBetween(*skin, {0, 0, 0}, {0, 50, 0});
  const QRVMathPoint a = side->GetPointAt(QRVEdge::Start), b = side->GetPointAt(QRVEdge::End);
  const QRVMathPoint inside = a + QRVMathVector(10, a.GetY() == 0 ? 5 : -5, 0);

  QRVBody* cutting = Polyline(*factory, {{30, 20.0004, 0}, {60, 40, 0}, {100, 50.0003, 0}});
  QRVBody* repeating = Polyline(*factory, {b, a, inside});
  QRVBody* wires = Together(*factory, {cutting, repeating});
  QRVEdge* repeated = EdgesOf(*repeating)[0];

  QRVSmAddWiresToBody front(factory.Get(), topData, skin, wires, 1);
  ASSERT_EQ(front.Run(), S_OK);
  QRVBody_var result;
  front.GetResult(result);
  ASSERT_TRUE(result);
  EXPECT_NE(result.Get(), skin);

  QRVListPtrQRVCell attached, inverse;
  front.GetAttachVertices(attached);
  front.GetInverseEdges(inverse);
  for (const QRVMathPoint& at : {QRVMathPoint(30, 20, 0), QRVMathPoint(100, 50, 0), a})
    EXPECT_TRUE(attached.Contains(VertexAt(*skin, at))) << at.GetX() << " " << at.GetY();
  EXPECT_EQ(inverse, QRVListPtrQRVCell{repeated});

  // The skin's face and edges stand; the repeated edge is not there twice; the relief and the cutting wire
  // are one wire that runs as the relief did; the rest of the relief wire starts on the corner.
  EXPECT_TRUE(result->Contains(bottom));
  EXPECT_FALSE(result->Contains(repeated));
  int onSide = 0;
  for (QRVEdge* edge : EdgesOf(*result)) onSide += edge->GetOwnPoint().GetX() == 0;
  EXPECT_EQ(onSide, 1);
  const std::vector<QRVWire*> resultWires = WiresOf(*result);
  ASSERT_EQ(resultWires.size(), 2u);
  // The rest of the relief wire comes first, as the wires reduced by their repeated edges do.
  QRVWire* joined = resultWires[1];
  ASSERT_EQ(joined->GetCellCount(), 3);
  EXPECT_EQ(joined->GetVertex(0), VertexAt(*skin, {30, 10, 0}));
  EXPECT_EQ(joined->GetVertex(3), VertexAt(*skin, {100, 50, 0}));
  QRVWire* rest = resultWires[0];
  ASSERT_EQ(rest->GetCellCount(), 1);
  EXPECT_TRUE(rest->GetVertex(0) == VertexAt(*skin, a) || rest->GetVertex(1) == VertexAt(*skin, a));
  // The caller's wires are untouched.
  EXPECT_NEAR(EdgesOf(*cutting)[0]->GetPointAt(QRVEdge::Start).GetY(), 20.0004, 1e-12);

  journal.Tass();
  const auto kept = OrdersOf(journal, QRVKBWJournal::Keep);
  auto keeps = [&](QRVGeometry* cell) {
    for (const QRVKBWJournalItem* item : kept)
      if (item->GetLastObjs().Contains(cell)) return true;
    return false;
  };
  EXPECT_TRUE(keeps(bottom));
  EXPECT_TRUE(keeps(EdgesOf(*relief)[0]));
  EXPECT_FALSE(keeps(side));  // the matched edge is left out of the keeps
  QRVListPtrQRVGeometry images;
  journal.FindLasts(repeated, images);
  EXPECT_TRUE(images.Contains(side)) << "the repeated edge becomes the skin's edge";
}

TEST_F(AddWires, AWireAttachedNowhereLeavesTheBodyAsItWas) {
  QRVBody* skin = SkinWith({});
  QRVBody* wire = Polyline(*factory, {{20, 20, 0}, {40, 30, 0}});
  QRVSmAddWiresToBody front(factory.Get(), topData, skin, wire);
  ASSERT_EQ(front.Run(), S_OK);
  QRVBody_var result;
  front.GetResult(result);
  EXPECT_EQ(result.Get(), skin);

  QRVSmAddWiresToVertex none(factory.Get(), topData, skin, {}, nullptr);
  EXPECT_TRUE(FAILED(none.Run()));
}

// Walked from the last, the body's wire that ends at (20, 0) is met first: the joined wire runs its way.
TEST_F(AddWires, AWireBetweenTwoWiresOfTheBodyJoinsThemInTheWayOfTheFirstMet) {
  QRVBody* left = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVBody* right = Polyline(*factory, {{30, 0, 0}, {20, 0, 0}});
  QRVBody* body = Together(*factory, {left, right});
  // The middle wire is drawn on the body's own vertices.
  QRVBody* bridge = Polyline(*factory, {{10, 0, 0}, {20, 0, 0}});
  QRVEdge* span = EdgesOf(*bridge)[0];
  span->SetVertex(QRVEdge::Start, *VertexAt(*body, {10, 0, 0}), span->GetParam(QRVEdge::Start));
  span->SetVertex(QRVEdge::End, *VertexAt(*body, {20, 0, 0}), span->GetParam(QRVEdge::End));
  {
    QRVSmAddWiresOperator op(factory.Get(), topData);
    QRVBody* result = nullptr;
    ASSERT_EQ(op.AssembleResultBody(bridge, body, result), S_OK);
    ASSERT_EQ(result->GetDomainCount(), 1);
    auto* joined = dynamic_cast<QRVWire*>(result->GetDomain(1));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetCellCount(), 3);
    EXPECT_EQ(joined->GetVertex(0), VertexAt(*body, {30, 0, 0}));
    EXPECT_EQ(joined->GetVertex(3), VertexAt(*body, {0, 0, 0}));
  }
}

// A third wire of the body at an end of the added wire is not joined, but stays in the result as it was:
// walked from the last, the right wire and the branch meet the bridge at (20, 0) and the left wire at
// (10, 0); the left and right wires are joined through the bridge, and the branch is kept whole.
TEST_F(AddWires, AWireOfTheBodyLeftOutOfAJoinStaysInTheResult) {
  QRVBody* left = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVBody* right = Polyline(*factory, {{30, 0, 0}, {20, 0, 0}});
  QRVBody* branch = Polyline(*factory, {{20, 0, 0}, {20, 10, 0}});
  QRVEdge* stem = EdgesOf(*branch)[0];
  stem->SetVertex(QRVEdge::Start, *VertexAt(*right, {20, 0, 0}), stem->GetParam(QRVEdge::Start));
  QRVBody* body = Together(*factory, {left, branch, right});
  QRVBody* bridge = Polyline(*factory, {{10, 0, 0}, {20, 0, 0}});
  QRVEdge* span = EdgesOf(*bridge)[0];
  span->SetVertex(QRVEdge::Start, *VertexAt(*body, {10, 0, 0}), span->GetParam(QRVEdge::Start));
  span->SetVertex(QRVEdge::End, *VertexAt(*body, {20, 0, 0}), span->GetParam(QRVEdge::End));
  QRVSmAddWiresOperator op(factory.Get(), topData);
  QRVBody* result = nullptr;
  ASSERT_EQ(op.AssembleResultBody(bridge, body, result), S_OK);
  ASSERT_EQ(result->GetDomainCount(), 2);
  std::vector<int> counts;
  for (QRVDomain* domain : result->GetDomains())
    counts.push_back(static_cast<QRVWire*>(domain)->GetCellCount());
  EXPECT_EQ(counts, (std::vector<int>{3, 1}));
  EXPECT_TRUE(result->Contains(stem));
}

// Two wires of the body meet where the added wire starts: three edges at one vertex make no single wire,
// and the run fails instead of answering a body it did not make.
TEST_F(AddWires, AJoinThatCannotBeMadeFailsTheRun) {
  QRVBody* first = Polyline(*factory, {{10, 10, 0}, {20, 20, 0}});
  QRVBody* second = Polyline(*factory, {{20, 20, 0}, {30, 10, 0}});
  QRVEdge* secondEdge = EdgesOf(*second)[0];
  QRVVertex* shared = VertexAt(*first, {20, 20, 0});
  secondEdge->SetVertex(QRVEdge::Start, *shared, secondEdge->GetParam(QRVEdge::Start));
  QRVBody* skin = SkinWith({first, second});
  QRVBody* wire = Polyline(*factory, {{20, 20, 0}, {20, 40, 0}});
  QRVSmAddWiresOperator op(factory.Get(), topData, skin, wire, {shared}, 0);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);

  // With one of the two, the same wire joins it.
  QRVSmAddWiresOperator alone(factory.Get(), topData, SkinWith({first}), wire, {shared}, 0);
  ASSERT_EQ(alone.Run(), 1);
  EXPECT_EQ(WiresOf(*alone.GetResult())[0]->GetCellCount(), 2);
}

// A record whose body tag names a face fails to load; the same record naming the plate loads.
TEST_F(AddWires, ARecordNamingAFaceForTheBodyFailsToLoad) {
  QRVBody* wire = Polyline(*factory, {{10, 10, 0}, {20, 20, 0}});
  for (QRVGeometry* body : std::vector<QRVGeometry*>{plate, bottom}) {
    QRVKBWStream stream;
    stream.WriteULong(body->GetPersistentTag());
    stream.WriteULong(wire->GetPersistentTag());
    stream.WriteULong(0);  // connection vertices
    stream.WriteBoolean(false);
    QRVKBWStream reader(stream.GetBytes());
    QRVSmAddWiresOperator op(factory.Get(), topData);
    if (body == plate)
      EXPECT_NO_THROW(op.ReadInputValues(reader, 2));
    else
      EXPECT_THROW(op.ReadInputValues(reader, 2), QRVException);
  }
}

}  // namespace
