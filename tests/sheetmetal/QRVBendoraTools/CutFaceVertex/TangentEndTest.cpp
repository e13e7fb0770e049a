// The tangent end of a cut inside one face. The face runs (0, 0) (10, 0) (20, 0) (20, 10) (10, 10) (0, 10);
// the cut comes along its border from (0, 0) to the vertex (10, 0) and goes on from (10, 10) to (0, 10).
// The loop from the vertex to (10, 10) gives way to one new edge that leaves the vertex and meets the
// edge (10, 10) (0, 10) on its line, so that the face stays one face of four edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../SheetFixture.h"
#include "PolygonSkin.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmCuttingFaceChangeExtremityTgt.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "Replayed.h"

namespace {

class TangentEnd : public QualifiedPlateTest {
 protected:
  PolygonSkin skin{*factory, {{{{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}}}}};
  QRVFace* original = FacesOf(*skin.Body())[0];
  QRVVertex* vertex = skin.Vertex(10, 0);
  QRVVertex* common = skin.Vertex(10, 10);
  QRVEdge* lyingEdge = skin.Edge({0, 0}, {10, 0});
  QRVEdge* stopEdge = skin.Edge({0, 10}, {10, 10});
  QRVSmLyingOnEdge first{lyingEdge, nullptr, 1, nullptr};
  QRVSmLyingOnEdge stop{stopEdge, nullptr, 1, nullptr};

  void SetUp() override {
    first = QRVSmLyingOnEdge(lyingEdge, bottom, 1, nullptr);
    stop = QRVSmLyingOnEdge(stopEdge, bottom, 1, nullptr);
  }

  // The edge of the result's face that joins the two points, with its unit tangents there, each pointing
  // along the edge from the vertex at that end.
  struct Joint {
    QRVEdge* edge = nullptr;
    QRVMathVector atVertex, atCommon;
  };
  static Joint NewEdge(const QRVFace& face) {
    Joint joint;
    for (QRVCell* cell : face.GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint s = edge->GetPointAt(QRVEdge::Start), e = edge->GetPointAt(QRVEdge::End);
      const QRVMathPoint v(10, 0, 0), c(10, 10, 0);
      const bool forward = s.DistanceTo(v) < 1e-6 && e.DistanceTo(c) < 1e-6;
      const bool backward = s.DistanceTo(c) < 1e-6 && e.DistanceTo(v) < 1e-6;
      if (!forward && !backward) continue;
      const QRVMathVector ts = QRVMathDirection(edge->GetTangent(edge->GetParam(QRVEdge::Start)));
      const QRVMathVector te =
          -1 * QRVMathVector(QRVMathDirection(edge->GetTangent(edge->GetParam(QRVEdge::End))));
      joint.edge = edge;
      joint.atVertex = forward ? ts : te;
      joint.atCommon = forward ? te : ts;
    }
    return joint;
  }
  static double Angle(const QRVMathVector& a, const QRVMathVector& b) {
    return std::atan2((a ^ b).Norm(), a * b);
  }

  // The face of the result, run by the operator or by the one its loader rebuilds from its record.
  QRVFace* RunOn(const QRVListPtrQRVSmVertexLyingOnInside& records, bool replay = false) {
    auto op = std::make_unique<QRVSmCuttingFaceChangeExtremityTgt>(factory.Get(), topData, plate, skin.Body(),
                                                                   QRVListPtrQRVSmLyingOnEdge{&first, &stop},
                                                                   records, vertex);
    if (replay) {
      op = Replayed<QRVSmCuttingFaceChangeExtremityTgt>(*factory, *op);
      if (!op) return nullptr;
      EXPECT_STREQ(op->GetOperatorId().ConvertToChar(), "QRVSmCuttingFaceTangent");
    }
    op->SetFreezeMode(QRVBodyFreezeOff);
    EXPECT_EQ(op->Run(), 1);
    QRVBody* result = op->GetResult();
    if (!result) return nullptr;
    const std::vector<QRVFace*> faces = FacesOf(*result);
    EXPECT_EQ(faces.size(), 1u);
    return faces.empty() ? nullptr : faces[0];
  }
};

// With the record on the support edge at the vertex, the spline goes straight on from the lying edge (+x)
// and comes back onto the stop edge (-x) with no corner at either end. The operator its loader rebuilds
// answers its identifier and cuts the same way.
TEST_F(TangentEnd, GoesOnAlongTheLyingEdgeAndBackOntoTheStopEdge) {
  QRVEdge* supportEdge = EdgeBetween(*plate, {0, 0, 0}, {0, 50, 0});
  ASSERT_NE(supportEdge, nullptr);
  QRVSmVertexLyingOnInsideEdge record(vertex, lyingEdge, QRVMathDirection(1, 0.1, 0), bottom, supportEdge,
                                      bottom);
  for (const bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replayed" : "as built");
    QRVFace* face = RunOn({&record}, replay);
    ASSERT_NE(face, nullptr);
    // The rebuilt face is the old one modified, as the operator's journal says (a replayed operator writes
    // to a journal of its own).
    bool modified = replay;
    for (const QRVKBWJournalItem* order : OrdersOf(journal, QRVKBWJournal::Modification))
      modified = modified || (order->GetOldObjects().Locate(original) && order->GetNewObjects().Locate(face));
    EXPECT_TRUE(modified);
    EXPECT_EQ(face->GetAllCells(1).Size(), 4);
    const Joint joint = NewEdge(*face);
    ASSERT_NE(joint.edge, nullptr);

    // Both tangents point into the new edge: +x at the vertex, and +x at the common vertex, the stop
    // edge running on towards -x.
    const QRVMathVector onward(1, 0, 0);
    EXPECT_LT(Angle(joint.atVertex, onward), 1e-6);
    EXPECT_LT(Angle(joint.atCommon, onward), 1e-6);
  }
}

// The older spline is taken without a record at the vertex, and for a part stored at level 161 even with
// one: it too goes on along the lying edge, never back over it, and comes back onto the stop edge.
TEST_F(TangentEnd, OlderSplineLeavesAlongTheLyingEdge) {
  QRVSmVertexLyingOnInsideEdge record(vertex, lyingEdge, QRVMathDirection(1, 0.1, 0), bottom,
                                      EdgeBetween(*plate, {0, 0, 0}, {0, 50, 0}), bottom);
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored at level 161" : "no record");
    if (stored) configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 161);
    QRVFace* face = stored ? RunOn({&record}) : RunOn({});
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetAllCells(1).Size(), 4);
    const Joint joint = NewEdge(*face);
    ASSERT_NE(joint.edge, nullptr);
    const QRVMathVector onward(1, 0, 0);
    EXPECT_LT(Angle(joint.atVertex, onward), 1e-6);
    EXPECT_LT(Angle(joint.atCommon, onward), 1e-6);
  }
}

// A lying edge between two faces ends no cut inside one face: the shell is given no replacement, and that
// is no failure.
TEST_F(TangentEnd, ALyingEdgeBetweenTwoFacesLeavesTheShellAsItWas) {
  struct Probe : QRVSmCuttingFaceChangeExtremityTgt {
    using QRVSmCuttingFaceChangeExtremityTgt::CreateNewDomain;
    using QRVSmCuttingFaceChangeExtremityTgt::QRVSmCuttingFaceChangeExtremityTgt;
  };
  PolygonSkin two(*factory, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}}});
  QRVSmLyingOnEdge shared(two.Edge({10, 0}, {10, 10}), bottom, 1, nullptr);
  Probe op(factory.Get(), topData, plate, two.Body(), {&shared}, {}, two.Vertex(10, 0));
  QRVDomain* replacement = two.Body()->GetDomain(1);
  EXPECT_EQ(op.CreateNewDomain(two.Body()->GetDomain(1), replacement), S_OK);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_EQ(op.CreateNewDomain(nullptr, replacement), E_FAIL);
}

}  // namespace
