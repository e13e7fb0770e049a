// Cutting wires laid on a typed plate: their support faces and edges, the records of their ends on the
// border, and which of two wires cut from the same border is kept.
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmLyingWire.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

class LyingWire : public SheetTest {
 protected:
  void SetUp() override { ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK); }

  // The wire through the points on the top face, laid on the plate.
  QRVWire* Laid(const std::vector<QRVMathPoint>& points) {
    std::unique_ptr<QRVHybProject> layDown(
        QRVCreateTopPoseSur(factory.Get(), &quiet, Polyline(*factory, points), plate));
    layDown->Run();
    EXPECT_TRUE(layDown->GetResult());
    return static_cast<QRVWire*>(layDown->GetResult()->GetDomain(1));
  }
  std::unique_ptr<QRVSmLyingWire> Tool(QRVWire* wire) {
    auto tool = std::make_unique<QRVSmLyingWire>(plate, wire, configuration.Get(), 1, 1);
    tool->InitData();
    return tool;
  }
  // A cut into the plate from its front border, between x = a and x = b, d deep.
  std::unique_ptr<QRVSmLyingWire> Notch(double a, double b, double d) {
    return Tool(Laid({{a, 0, 2}, {a, d, 2}, {b, d, 2}, {b, 0, 2}}));
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVEdge* topFront = EdgeBetween(*plate, {0, 0, 2}, {100, 0, 2});
};

TEST_F(LyingWire, AWireFromTheBorderRecordsBothEndsOnTheBorderEdge) {
  const auto notch = Notch(20, 60, 10);
  QRVListPtrQRVFace faces;
  notch->GetWireSupportFaces(faces);
  EXPECT_EQ(faces, QRVListPtrQRVFace{top});
  QRVListPtrQRVCell freeEdges, sideEdges;
  QRVRawCollint orientations;
  notch->GetWireEdges(freeEdges, orientations, sideEdges);
  EXPECT_EQ(freeEdges.Size(), 3);
  EXPECT_EQ(orientations, (QRVRawCollint{1, 1, 1}));
  EXPECT_TRUE(sideEdges.IsEmpty());

  QRVMathDirection normal;
  ASSERT_EQ(QRVSmBody(plate, nullptr).GetNormalFaceInShell(top, normal), S_OK);
  for (const QRVSmVertexLyingOnInside* end : {notch->GetFirstExtremity(), notch->GetSecondExtremity()}) {
    ASSERT_TRUE(end);
    ASSERT_TRUE(end->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnEdge));
    const auto& onEdge = static_cast<const QRVSmVertexLyingOnInsideEdge&>(*end);
    EXPECT_EQ(onEdge.GetSupportEdge(), topFront);
    EXPECT_EQ(onEdge.GetSupport(), top);
    // The cut goes on along the border, square to the end's tangent and to the skin.
    EXPECT_NEAR(std::abs(end->GetDirection() * QRVMathVector(1, 0, 0)), 1, 1e-12);
    EXPECT_NEAR(end->GetDirection() * normal, 0, 1e-12);
  }
  EXPECT_LT(notch->GetFirstExtremity()->GetDirection() * notch->GetSecondExtremity()->GetDirection(), 0)
      << "the wire enters at one end and leaves at the other";
}

TEST_F(LyingWire, EndsInsideTheSheetOrAlongASideHaveNoRecord) {
  const auto closed = Tool(Laid({{20, 20, 2}, {40, 20, 2}, {40, 30, 2}, {20, 20, 2}}));
  QRVListPtrQRVFace faces;
  closed->GetWireSupportFaces(faces);
  EXPECT_EQ(faces, QRVListPtrQRVFace{top}) << "a closed wire has its faces";
  EXPECT_FALSE(closed->GetFirstExtremity());
  EXPECT_FALSE(closed->GetSecondExtremity());

  // From inside down to the border, then along it.
  const auto along = Tool(Laid({{30, 20, 2}, {30, 0, 2}, {50, 0, 2}}));
  EXPECT_FALSE(along->GetFirstExtremity()) << "inside the top face";
  EXPECT_FALSE(along->GetSecondExtremity()) << "its last edge runs along the side";
  QRVListPtrQRVCell freeEdges, sideEdges;
  QRVRawCollint orientations;
  along->GetWireEdges(freeEdges, orientations, sideEdges);
  EXPECT_EQ(freeEdges.Size(), 1);
  EXPECT_EQ(sideEdges.Size(), 1);
}

TEST_F(LyingWire, InternalWiresBetweenTheSameVerticesEitherWay) {
  QRVWire* path = Laid({{20, 20, 2}, {30, 30, 2}, {40, 20, 2}});
  QRVVertex *a = nullptr, *b = nullptr;
  path->GetExtremities(a, b);
  QRVBody* back = factory->CreateBody();
  QRVEdge* edge = back->CreateEdge();
  edge->SetEdgeCurve(
      *factory->CreateEdgeCurve(*factory->CreateLine(b->GetMathPoint(), a->GetMathPoint()), {0, 20}), 1);
  edge->SetVertex(QRVEdge::Start, *b, 0);
  edge->SetVertex(QRVEdge::End, *a, 20);
  QRVWire* reversed = back->CreateWire();
  reversed->AddCell(*edge, 1);
  back->AddDomain(*reversed);

  const auto first = Tool(path), second = Tool(reversed);
  EXPECT_TRUE(first->IsInternalWireSameExtremities(second.get()));
  EXPECT_TRUE(first->IsCommonSupport(Tool(Laid({{60, 20, 2}, {70, 20, 2}})).get()));
  EXPECT_FALSE(first->IsInternalWireSameExtremities(Notch(20, 60, 10).get())) << "a notch touches the border";
}

// A notch inside another's cut-off stretch is useless; notches apart are both kept; notches that reach into
// each other are decided by their chains, and the minus-cut flag turns the answer round.
TEST_F(LyingWire, TheNotchThatCutsOffTheOtherIsKept) {
  const QRVListPtrQRVFace faces{top};
  const auto small = Notch(20, 60, 10), big = Notch(10, 80, 20);
  EXPECT_EQ(small->GetWireStatus(faces, big.get()), QRVSmLyingWire::OtherWireWins);
  EXPECT_EQ(big->GetWireStatus(faces, small.get()), QRVSmLyingWire::ThisWireWins);

  const auto left = Notch(10, 30, 10), right = Notch(60, 90, 10);
  EXPECT_EQ(left->GetWireStatus(faces, right.get()), QRVSmLyingWire::KeepBoth);

  const auto crossing = Notch(25, 70, 5);
  const QRVSmLyingWire::WireStatus status = small->GetWireStatus(faces, crossing.get());
  ASSERT_TRUE(status == QRVSmLyingWire::ThisWireWins || status == QRVSmLyingWire::OtherWireWins);
  small->SetMinusCut(0);
  EXPECT_NE(small->GetWireStatus(faces, crossing.get()), status);
}

}  // namespace
