// The cutting-wire operator on a plate whose skin carries a wall standing on its bottom face, and the
// replay records of the operator and of the bound-support wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVSmCuttingWireOperator.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class CuttingWireOperator : public QualifiedPlateTest {
 protected:
  // A wall 10 high on the bottom along x = 80 from y = 10 to 40; its foot keeps material on side 1.
  QRVBody* wall = Sweep(*factory, Polyline(*factory, {{80, 10, 0}, {80, 40, 0}}), {0, 0, 0}, {0, 0, 10});
  std::unique_ptr<QRVSmLyingOnEdge> foot;
  QRVVertex* corner = nullptr;
  QRVEdge* riser = nullptr;

  void SetUp() override {
    LayOn(*wall, *bottom, *plate);
    foot =
        std::make_unique<QRVSmLyingOnEdge>(EdgeBetween(*wall, {80, 10, 0}, {80, 40, 0}), bottom, 1, nullptr);
    riser = EdgeBetween(*wall, {80, 10, 0}, {80, 10, 10});
    for (QRVCell* cell : wall->GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({80, 10, 0}) < 1e-6)
        corner = static_cast<QRVVertex*>(cell);
  }

  using Outcome = CuttingOutcome;
  Outcome Resolve(QRVBody* surface, const QRVListPtrQRVSmVertexLyingOnInside& vertices) {
    QRVSmCuttingWireOperator op(factory.Get(), topData, plate, surface, vertices, {foot.get()}, 2);
    return Resolved(op);
  }
};

TEST_F(CuttingWireOperator, NothingToCutSucceedsWithoutABody) {
  const Outcome outcome = Resolve(wall, {});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.body);
  EXPECT_TRUE(outcome.edges.empty());
}

// Without a skin there is nothing to prepare: the run fails rather than pass for a cut.
TEST_F(CuttingWireOperator, NoSkinFailsTheRun) {
  QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom);
  const Outcome outcome = Resolve(nullptr, {&vertex});
  EXPECT_TRUE(FAILED(outcome.status));
  EXPECT_FALSE(outcome.body);
  EXPECT_TRUE(outcome.edges.empty());
  // The failure names what is missing rather than nothing.
  const QRVError_var error = QRVError::QRVGetLastError(outcome.status);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInternalError_ERR_0004");
}

// A corner inside the bottom face gets the line wire whatever its compute mode: the cut skin carries a
// wire of 10 from the corner to the border y = 0, laid on the support with the wall's foot.
TEST_F(CuttingWireOperator, VertexInsideAFaceIsCutByTheLine) {
  QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom,
                                      QRVSmVertexLyingOnInside::Closed, QRVSmVertexLyingOnInside::NoRelimit,
                                      0, 0, 0);
  const Outcome outcome = Resolve(wall, {&vertex});
  ASSERT_EQ(outcome.status, S_OK);
  ASSERT_TRUE(outcome.body);
  double length = 0;
  for (QRVDomain* domain : outcome.body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
  EXPECT_NEAR(length, 10, 1e-6);
  EXPECT_FALSE(outcome.edges.empty());
  for (const auto& edge : outcome.edges) EXPECT_NE(edge->GetSide(), 0);
  EXPECT_TRUE(outcome.warnings.empty());
}

// A frozen skin cannot be cut where it is: the operator cuts a copy of it, made with the corner, and the
// skin stays as it was, without the wire.
TEST_F(CuttingWireOperator, AFrozenSkinIsCutOnACopy) {
  QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom,
                                      QRVSmVertexLyingOnInside::Default, QRVSmVertexLyingOnInside::NoRelimit,
                                      0, 0, 0);
  const int edgesBefore = wall->GetAllCells(1).Size();
  wall->Freeze();
  const Outcome outcome = Resolve(wall, {&vertex});
  wall->Freeze(0);
  ASSERT_EQ(outcome.status, S_OK);
  ASSERT_TRUE(outcome.body);
  EXPECT_NE(outcome.body.Get(), wall);
  EXPECT_EQ(wall->GetAllCells(1).Size(), edgesBefore);
  double length = 0;
  for (QRVDomain* domain : outcome.body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
  EXPECT_NEAR(length, 10, 1e-6);
  ASSERT_EQ(outcome.edges.size(), 2u);
  for (const auto& edge : outcome.edges) {
    EXPECT_TRUE(outcome.body->Contains(edge->GetEdge()));
    EXPECT_NE(edge->GetSide(), 0);
  }
}

// A cut skin that cannot be laid back on the support fails the cut, saying what could not be built,
// hands over no body and copies no warning: the wall's top edge is given as lying on the bottom face,
// ten above it.
TEST_F(CuttingWireOperator, ACutSkinThatCannotBeLaidBackFailsSayingWhy) {
  QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom);
  QRVSmLyingOnEdge head(EdgeBetween(*wall, {80, 10, 10}, {80, 40, 10}), bottom, 1, nullptr);
  ASSERT_TRUE(head.GetEdge());
  QRVError::QRVCleanLastError();
  QRVSmCuttingWireOperator op(factory.Get(), topData, plate, wall, {&vertex}, {foot.get(), &head}, 2);
  const Outcome outcome = Resolved(op);
  ExpectFailedSaying(outcome, "QRVBendoraInternalError_ERR_0004");
  EXPECT_FALSE(QRVError::TakePendingError());
}

// A tangent end whose face has no stop edge to join (the wall's face is alone and carries no other lying
// edge) cannot be relimited: the face's error is released and the corner, inside the bottom face, is
// still cut by the line, without a warning.
TEST_F(CuttingWireOperator, ATangentEndThatCannotBeRelimitedIsLeftToTheWires) {
  QRVSmVertexLyingOnInsideFace tangent(corner, riser, QRVMathDirection(0, -1, 0), bottom,
                                       QRVSmVertexLyingOnInside::Tangent,
                                       QRVSmVertexLyingOnInside::RelimitTangent, 0, 0, 0);
  QRVError::QRVCleanLastError();
  const Outcome outcome = Resolve(wall, {&tangent});
  ASSERT_EQ(outcome.status, S_OK);
  ASSERT_TRUE(outcome.body);
  double length = 0;
  for (QRVDomain* domain : outcome.body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
  EXPECT_NEAR(length, 10, 1e-6);
  EXPECT_TRUE(outcome.warnings.empty());
  EXPECT_FALSE(QRVError::TakePendingError());
}

// A closed or flat-joint relimit falls back to the cut it would have had without the face, with the
// warning that says so on the vertex's bounding face; the run itself succeeds and leaves no error
// pending. A vertex inside a face gives no compute mode of its own, so its closed end stands against an
// end that is not closed and its flat joint is refused. A corner inside a face is still cut by the line.
TEST_F(CuttingWireOperator, ClosedAndFlatJointRelimitsFallBackWithTheirWarning) {
  struct Case {
    QRVSmVertexLyingOnInside::ComputeMode mode;
    QRVSmVertexLyingOnInside::RelimitMode relimit;
    const char* warning;
  };
  for (const Case& c : {Case{QRVSmVertexLyingOnInside::Closed, QRVSmVertexLyingOnInside::RelimitClosed,
                             "QRVBendoraInputError_ERR_0425"},
                        Case{QRVSmVertexLyingOnInside::FlatJoint, QRVSmVertexLyingOnInside::RelimitFlatJoint,
                             "QRVBendoraInputError_ERR_0426"}}) {
    QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom, c.mode, c.relimit,
                                        0, 0, 0);
    QRVError::QRVCleanLastError();
    const Outcome outcome = Resolve(wall, {&vertex});
    ASSERT_EQ(outcome.status, S_OK) << c.warning;
    ASSERT_TRUE(outcome.body);
    EXPECT_FALSE(outcome.edges.empty());
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(std::string(outcome.warnings[0]->GetErrorId().c_str()), c.warning);
    EXPECT_FALSE(QRVError::TakePendingError());
  }
}

// A second resolve of the same operator hands over its own warnings only: those of the first are gone.
TEST_F(CuttingWireOperator, ResolvingAgainKeepsOnlyTheNewWarnings) {
  QRVSmVertexLyingOnInsideFace vertex(corner, riser, QRVMathDirection(0, -1, 0), bottom,
                                      QRVSmVertexLyingOnInside::Closed,
                                      QRVSmVertexLyingOnInside::RelimitClosed, 0, 0, 0);
  QRVSmCuttingWireOperator op(factory.Get(), topData, plate, wall, {&vertex}, {foot.get()}, 2);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const Outcome outcome = Resolved(op);
    ASSERT_EQ(outcome.status, S_OK);
    ASSERT_TRUE(outcome.body);
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(std::string(outcome.warnings[0]->GetErrorId().c_str()), "QRVBendoraInputError_ERR_0425");
  }
}

// Replay readers: a vertex record of a type they do not know fails the load, as its length is unknown.
TEST_F(CuttingWireOperator, ReplayOfAnUnknownVertexTypeFailsToLoad) {
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "bound-support wire" : "operator");
    QRVKBWStream stream;
    stream.WriteULong(plate->GetPersistentTag());
    stream.WriteULong(wall->GetPersistentTag());
    if (!bound) stream.WriteDouble(2);
    stream.WriteULong(0);             // lying-on edges
    if (bound) stream.WriteULong(0);  // impacted faces
    stream.WriteULong(1);
    stream.WriteShort(5);
    stream.WriteULong(0);
    QRVKBWStream reader(stream.GetBytes());
    if (bound) {
      QRVSmCuttingWireBoundSupport op(factory.Get(), topData);
      EXPECT_THROW(op.ReadInputValues(reader, 2), QRVException);
    } else {
      QRVSmInternalCuttingWireOperator op(factory.Get(), topData);
      EXPECT_THROW(op.ReadInputValues(reader, 2), QRVException);
    }
  }
}

// The bound-support wire reads a vertex between two shapes whole, so the record after it stays in step.
TEST_F(CuttingWireOperator, BoundSupportReadsEveryVertexKind) {
  QRVSmVertexInterShape inter(corner, riser, bottom, riser, bottom, QRVMathDirection(0, 1, 0), 1);
  QRVSmVertexLyingOnInsideFace face(corner, riser, QRVMathDirection(0, -1, 0), bottom);
  QRVSmCuttingWireBoundSupport written(factory.Get(), topData, plate, wall, {foot.get()}, {&inter, &face},
                                       {});
  QRVKBWStream stream;
  written.WriteInputValues(stream);
  QRVKBWStream reader(stream.GetBytes());
  QRVSmCuttingWireBoundSupport read(factory.Get(), topData);
  short version = 2;
  read.ReadInput(reader, version);  // the replayed operator owns what it read
  QRVKBWStream again;
  read.WriteInputValues(again);
  EXPECT_EQ(again.GetBytes(), stream.GetBytes());
}

}  // namespace
