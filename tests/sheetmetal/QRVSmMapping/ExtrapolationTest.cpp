// Gaps between paired wire ends on the bottom skin of a plate 100 x 60 x 2 are closed: by a segment, by a
// half circle across a turn of the expected radius, not at all where both ends lie on the free border.
// The operator replays from its record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmStreamFactory.h"
#include "QRVVertex.h"
#include "QRVZLPTopExtrapol.h"
#include "SheetFixtures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class Extrapolation : public testing::Test {
 protected:
  // One body of the wires, each laid on the plate's bottom face.
  QRVBody* Wires(const std::vector<std::vector<QRVMathPoint>>& polylines) {
    QRVBody* body = factory->CreateBody();
    for (const auto& points : polylines)
      for (QRVDomain* wire : Polyline(*factory, points)->GetDomains()) body->AddDomain(*wire);
    LayOn(*body, *plate.bottomFaces[0], *plate.bottom);
    return body;
  }
  QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-9)
        return static_cast<QRVVertex*>(cell);
    return nullptr;
  }
  std::unique_ptr<QRVZLPTopExtrapol> Closing(
      QRVBody* wires, const std::vector<std::pair<QRVMathPoint, QRVMathPoint>>& pairs) {
    std::unique_ptr<QRVZLPTopExtrapol> op(
        QRVCreateZLPTopExtrapol(factory.Get(), &topData, wires, plate.bottom));
    for (const auto& [start, end] : pairs) op->AddVertexPair(VertexAt(*wires, start), VertexAt(*wires, end));
    return op;
  }
  static double Length(const QRVBody& body) {
    double length = 0;
    for (QRVEdge* edge : EdgesOf(body)) length += edge->GetLength();
    return length;
  }
  static std::vector<QRVEdge*> ClosingEdges(QRVZLPTopExtrapol& op) {
    std::vector<QRVEdge*> edges;
    for (QRVCell* edge = op.NextClosingEdge(nullptr); edge; edge = op.NextClosingEdge(edge))
      edges.push_back(static_cast<QRVEdge*>(edge));
    return edges;
  }

  // The bodies that outlive a collection.
  int LiveBodies() const {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet plate = MakeSheet(*factory, {.first = 100, .width = 60, .thickness = 2});
};

TEST_F(Extrapolation, ASegmentClosesTheGapBetweenCollinearWiresOnTheSkin) {
  QRVBody* wires = Wires({{{10, 30, 0}, {40, 30, 0}}, {{43, 30, 0}, {80, 30, 0}}});
  const auto op = Closing(wires, {{{40, 30, 0}, {43, 30, 0}}});
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->IsInputKept(), 0);

  const std::vector<QRVEdge*> closing = ClosingEdges(*op);
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_NEAR(closing[0]->GetLength(), 3, 1e-9);
  EXPECT_NEAR(closing[0]->GetPointAt(QRVEdge::Start).DistanceTo({40, 30, 0}), 0, 1e-9);

  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetDomainCount(), 1);  // one wire now
  EXPECT_NEAR(Length(*result), 70, 1e-9);
  EXPECT_EQ(result->IsLyingOn(plate.bottom), 2);
  for (QRVCell* cell : result->GetAllCells(-1))
    EXPECT_FALSE(cell->BelongsTo(wires)) << "the input is not reused";
  // The run's journal ends in the caller's and leads from each input edge to its image.
  for (QRVEdge* edge : EdgesOf(*wires)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_TRUE(static_cast<QRVCell*>(images[1])->BelongsTo(result));
  }
}

// Two gaps closed on two separate lines give a result of two wires, each laid back on its own: the closed
// wires, each wire apart and each projection go with the run, and the result alone stays.
TEST_F(Extrapolation, TwoClosedWiresLeaveOnlyTheResult) {
  QRVBody* wires = Wires({{{10, 20, 0}, {40, 20, 0}},
                          {{43, 20, 0}, {80, 20, 0}},
                          {{10, 40, 0}, {40, 40, 0}},
                          {{43, 40, 0}, {80, 40, 0}}});
  const int before = LiveBodies();
  QRVBody_var result;
  {
    const auto op = Closing(wires, {{{40, 20, 0}, {43, 20, 0}}, {{40, 40, 0}, {43, 40, 0}}});
    ASSERT_EQ(op->Run(), 0);
    result = op->GetResult();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetDomainCount(), 2);
    EXPECT_NEAR(Length(*result), 140, 1e-9);
    EXPECT_EQ(result->IsLyingOn(plate.bottom), 2);
  }
  EXPECT_EQ(LiveBodies(), before + 1);
}

TEST_F(Extrapolation, AHalfCircleOfTheExpectedRadiusClosesATurn) {
  QRVBody* wires = Wires({{{10, 20, 0}, {40, 20, 0}}, {{40, 26, 0}, {10, 26, 0}}});
  struct Case {
    double maxDistance;
    double length;
    double farthestX;
  };
  // Left at its default, the distance gives a segment; at the radius, a half circle that leaves the
  // start vertex along +x, the way its edge arrives there.
  for (const Case& c : {Case{QRVMathInfinite, 66, 40}, Case{3, 60 + 3 * Pi, 43}, Case{3.1, 66, 40}}) {
    const auto op = Closing(wires, {{{40, 20, 0}, {40, 26, 0}}});
    op->SetMaxDistance(c.maxDistance);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_NE(op->GetResult(), nullptr);
    EXPECT_NEAR(Length(*op->GetResult()), c.length, 1e-6) << c.maxDistance;
    EXPECT_NEAR(op->GetResult()->GetBoundingBox().GetHigh().GetX(), c.farthestX, 1e-6) << c.maxDistance;
    EXPECT_EQ(op->GetResult()->IsLyingOn(plate.bottom), 2);
  }
}

TEST_F(Extrapolation, EndsOnTheFreeBorderKeepTheInput) {
  QRVBody* wires = Wires({{{20, 10, 0}, {0, 10, 0}}, {{0, 13, 0}, {20, 13, 0}}});
  const auto op = Closing(wires, {{{0, 10, 0}, {0, 13, 0}}});
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), wires);
  EXPECT_EQ(op->IsInputKept(), 1);
  EXPECT_EQ(op->NextClosingEdge(nullptr), nullptr);
  EXPECT_EQ(journal.Next(), nullptr) << "no order";

  const auto none = Closing(wires, {});
  ASSERT_EQ(none->Run(), 0);
  EXPECT_EQ(none->IsInputKept(), 1);
}

TEST_F(Extrapolation, PairsThatCannotBeClosedAreIgnored) {
  QRVBody* wires = Wires({{{10, 30, 0}, {40, 30, 0}}, {{43, 30, 0}, {80, 30, 0}}});
  QRVBody* other = Wires({{{10, 50, 0}, {40, 50, 0}}});
  const auto op = Closing(wires, {{{40, 30, 0}, {43, 30, 0}}});
  QRVVertex* start = VertexAt(*wires, {40, 30, 0});
  QRVVertex* end = VertexAt(*wires, {43, 30, 0});
  op->AddVertexPair(start, VertexAt(*wires, {80, 30, 0}));  // the start is paired already
  op->AddVertexPair(VertexAt(*wires, {10, 30, 0}), start);  // the end is the start of a pair
  op->AddVertexPair(VertexAt(*other, {40, 50, 0}), end);    // not a vertex of the input
  op->AddVertexPair(nullptr, end);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(ClosingEdges(*op).size(), 1u);
  EXPECT_NEAR(Length(*op->GetResult()), 70, 1e-9);
}

TEST_F(Extrapolation, OnlyACurveBodyIsClosed) {
  const auto op = std::unique_ptr<QRVZLPTopExtrapol>(
      QRVCreateZLPTopExtrapol(factory.Get(), &topData, plate.bottom, plate.bottom));
  EXPECT_EQ(op->Run(), 1);
  EXPECT_EQ(op->GetResult(), nullptr);

  QRVTopData bare(nullptr, nullptr);
  QRVBody* wires = Wires({{{10, 30, 0}, {40, 30, 0}}});
  const auto unconfigured =
      std::unique_ptr<QRVZLPTopExtrapol>(QRVCreateZLPTopExtrapol(factory.Get(), &bare, wires, plate.bottom));
  try {
    unconfigured->Run();
    ADD_FAILURE() << "a run without configuration throws";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVZLPMapping_ERR_0001");
  }
}

TEST_F(Extrapolation, ReplaysFromItsRecord) {
  QRVBody* wires = Wires({{{10, 20, 0}, {40, 20, 0}}, {{40, 26, 0}, {10, 26, 0}}});
  const auto op = Closing(wires, {{{40, 20, 0}, {40, 26, 0}}});
  op->SetMaxDistance(3);
  op->RequireDefinitionOfInputAndOutputObjects();
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  ASSERT_TRUE(replay);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(version, 1);
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVZLPTopExtrapol", version,
                        [&](QRVKBWStream& record) { op->WriteInput(record); });
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  ASSERT_EQ(op->Run(), 0);

  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt =
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_EQ(rebuilt->Run(), 0);
  ASSERT_NE(rebuilt->GetResult(), nullptr);
  EXPECT_NE(rebuilt->GetResult(), op->GetResult());
  EXPECT_NEAR(Length(*rebuilt->GetResult()), Length(*op->GetResult()), 1e-9);
  EXPECT_NEAR(Length(*rebuilt->GetResult()), 60 + 3 * Pi, 1e-6);

  for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 20) {
    QRVKBWStream cut(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept)));
    cut.SetAssociatedContainer(factory.Get());
    EXPECT_THROW(QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(cut), QRVException) << kept;
  }
}

// A record whose pair objects are edges rather than vertices is of something else: no operator comes of
// it, and the stream goes on after it.
TEST_F(Extrapolation, ARecordWhosePairsAreNotVerticesGivesNoOperator) {
  QRVBody* wires = Wires({{{10, 20, 0}, {40, 20, 0}}, {{40, 26, 0}, {10, 26, 0}}});
  const auto op = Closing(wires, {});
  op->RequireDefinitionOfInputAndOutputObjects();
  for (QRVCell* edge : wires->GetAllCells(1)) op->AddInputObject(edge, QRVTopOperator::Referred);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVZLPTopExtrapol", version,
                        [&](QRVKBWStream& record) { op->WriteInput(record); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  EXPECT_EQ(QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader), nullptr);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
}

}  // namespace
