// The map factory splits the anchors of a shell unfold into chains that are connected on both sides, and
// samples each chain and its image by length.
#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMapChains.h"
#include "QRVMapFactory.h"
#include "QRVVertex.h"

namespace {
// The rectangle origin + [0, 100] x + [0, 50] y, counter-clockwise, its edges in loop order: bottom,
// right, top, left.
struct Rectangle {
  Rectangle(QRVGeoFactory& factory, const QRVMathPoint& origin) : body(factory.CreateBody()) {
    const QRVMathPoint corners[] = {origin, origin + QRVMathVector(100, 0, 0),
                                    origin + QRVMathVector(100, 50, 0), origin + QRVMathVector(0, 50, 0)};
    QRVVertex* vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = body->CreateVertex(corners[i]);
    QRVLoop* loop = body->CreateLoop();
    for (int i = 0; i < 4; ++i) {
      const QRVMathPoint a = corners[i], b = corners[(i + 1) % 4];
      QRVEdge* edge = body->CreateEdge();
      edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
      edge->SetVertex(QRVEdge::Start, *vertices[i], 0);
      edge->SetVertex(QRVEdge::End, *vertices[(i + 1) % 4], a.DistanceTo(b));
      loop->AddCell(*edge, 1);
      edges.push_back(edge);
    }
    QRVFace* face = body->CreateFace();
    face->SetSurface(
        *factory.CreatePlane(QRVMathPlane(origin, QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0))), 1);
    face->AddLoop(*loop);
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*face, 1);
    body->AddDomain(*shell);
  }
  QRVBody* body;
  std::vector<QRVEdge*> edges;
};

QRVBody* WireOf(QRVGeoFactory& factory, const std::vector<QRVEdge*>& edges) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  for (QRVEdge* edge : edges) wire->AddCell(*edge, 1);
  body->AddDomain(*wire);
  return body;
}

void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

class AnchorChainsTest : public testing::Test {
 protected:
  // The rectangle's edges at the given ranks, anchored onto the same edges of the image rectangle, or of
  // the other one for the ranks listed there, each with a rigid map of its own.
  struct Chains {
    QRVListPtrQRVBody wires, images;
    std::vector<QRVGeometry*> objects;
    std::vector<QRVBaseUnknown_var> constraints;
    HRESULT status = E_FAIL;
  };
  Chains Split(const std::vector<int>& ranks, const std::vector<int>& fromOther = {}) {
    std::vector<QRVEdge*> edges, imageEdges;
    QRVListPtrQRVCell edgeCells, imageCells;
    std::vector<QRVIMapTransformation*> mapList;
    for (const int rank : ranks) {
      edges.push_back(shell.edges[rank]);
      const bool other = std::find(fromOther.begin(), fromOther.end(), rank) != fromOther.end();
      imageEdges.push_back((other ? elsewhere : image).edges[rank]);
      edgeCells.Append(edges.back());
      imageCells.Append(imageEdges.back());
      rigid.push_back(maps->CreateMapTransformation(QRVMapRigidType));
      mapList.push_back(rigid.back());
    }
    Chains chains;
    chains.status = maps->CreateConstraintChains(
        WireOf(factory, edges), WireOf(factory, imageEdges), edgeCells, imageCells, mapList, shell.body,
        nullptr, chains.wires, chains.images, chains.objects, chains.constraints);
    return chains;
  }
  static std::vector<QRVEdge*> EdgesOf(const QRVMapChainBody& chain, bool images) {
    std::vector<QRVEdge*> edges;
    for (const QRVMapChainPair& pair : chain.GetPairs()) edges.push_back(images ? pair.image : pair.edge);
    return edges;
  }

  QRVGeoFactory factory;
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  Rectangle shell{factory, QRVMathPoint(0, 0, 0)};
  Rectangle image{factory, QRVMathPoint(200, 10, 0)};
  Rectangle elsewhere{factory, QRVMathPoint(0, 300, 0)};
  std::vector<QRVIMapTransformation_var> rigid;
};
}  // namespace

// Which runs the anchors make: a closed wire is one closed chain; a run that ends where the first starts
// joins it; opposite edges are two chains; an image that leaves its neighbour breaks the chain there.
TEST_F(AnchorChainsTest, TheEdgesBreakIntoRunsConnectedOnBothSides) {
  struct Case {
    const char* name;
    std::vector<int> ranks, fromOther;
    std::vector<std::vector<int>> chains;
    bool closed;
  };
  const Case cases[] = {
      {"the whole loop", {0, 1, 2, 3}, {}, {{0, 1, 2, 3}}, true},
      {"round the start", {0, 1, 3}, {}, {{3, 0, 1}}, false},
      {"opposite edges", {0, 2}, {}, {{0}, {2}}, false},
      {"an image elsewhere", {0, 1, 2}, {2}, {{0, 1}, {2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Chains chains = Split(c.ranks, c.fromOther);
    ASSERT_EQ(chains.status, S_OK);
    ASSERT_EQ(chains.wires.Size(), static_cast<int>(c.chains.size()));
    ASSERT_EQ(chains.images.Size(), chains.wires.Size());
    ASSERT_EQ(chains.objects.size(), c.chains.size());
    ASSERT_EQ(chains.constraints.size(), c.chains.size());
    for (std::size_t k = 0; k < c.chains.size(); ++k) {
      const auto* chain = dynamic_cast<const QRVMapChainBody*>(chains.objects[k]);
      ASSERT_NE(chain, nullptr);
      EXPECT_EQ(chain->IsClosed(), c.closed);
      std::vector<QRVEdge*> expected, expectedImages;
      for (const int rank : c.chains[k]) {
        expected.push_back(shell.edges[rank]);
        const bool other = std::find(c.fromOther.begin(), c.fromOther.end(), rank) != c.fromOther.end();
        expectedImages.push_back((other ? elsewhere : image).edges[rank]);
      }
      EXPECT_EQ(EdgesOf(*chain, false), expected);
      EXPECT_EQ(EdgesOf(*chain, true), expectedImages);
      // The wire bodies share the cells, in running order.
      const QRVList<QRVCell*> wireEdges = chains.wires[static_cast<int>(k) + 1]->GetAllCells(1);
      const QRVList<QRVCell*> imageWireEdges = chains.images[static_cast<int>(k) + 1]->GetAllCells(1);
      ASSERT_EQ(wireEdges.Size(), static_cast<int>(expected.size()));
      for (std::size_t e = 0; e < expected.size(); ++e) {
        EXPECT_EQ(wireEdges[static_cast<int>(e) + 1], expected[e]);
        EXPECT_EQ(imageWireEdges[static_cast<int>(e) + 1], expectedImages[e]);
      }
      for (const QRVMapChainPair& pair : chain->GetPairs()) EXPECT_NE(pair.map.Get(), nullptr);
    }
  }
}

// The constraint samples the chain by length and each image at the same fraction of the same edge's
// image: the run of the bottom (100) and right (50) edges at five points, every 37.5.
TEST_F(AnchorChainsTest, TheConstraintSamplesBothSidesByLength) {
  const Chains chains = Split({0, 1});
  ASSERT_EQ(chains.constraints.size(), 1u);
  QRVIMapChainConstraint_var constraint = chains.constraints[0];
  ASSERT_NE(constraint.Get(), nullptr);
  QRVListPtrQRVBody points, images;
  EXPECT_EQ(constraint->GetDiscretization(1, points, images), E_INVALIDARG);
  EXPECT_TRUE(points.IsEmpty());
  ASSERT_EQ(constraint->GetDiscretization(5, points, images), S_OK);
  ASSERT_EQ(points.Size(), 5);
  ASSERT_EQ(images.Size(), 5);
  const QRVMathPoint expected[] = {{0, 0, 0}, {37.5, 0, 0}, {75, 0, 0}, {100, 12.5, 0}, {100, 50, 0}};
  for (int i = 0; i < 5; ++i) {
    const QRVList<QRVCell*> vertex = points[i + 1]->GetAllCells(0),
                            imageVertex = images[i + 1]->GetAllCells(0);
    ASSERT_EQ(vertex.Size(), 1);
    ASSERT_EQ(imageVertex.Size(), 1);
    ExpectPoint(static_cast<QRVVertex*>(vertex[1])->GetMathPoint(), expected[i]);
    ExpectPoint(static_cast<QRVVertex*>(imageVertex[1])->GetMathPoint(),
                expected[i] + QRVMathVector(200, 10, 0));
  }
}

TEST_F(AnchorChainsTest, MismatchedListsAndForeignEdgesAreRefused) {
  QRVListPtrQRVCell one, two;
  one.Append(shell.edges[0]);
  two.Append(image.edges[0]);
  two.Append(image.edges[1]);
  QRVListPtrQRVBody wires, images;
  std::vector<QRVGeometry*> objects;
  std::vector<QRVBaseUnknown_var> constraints;
  QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapRigidType);
  QRVBody* wire = WireOf(factory, {shell.edges[0]});
  QRVBody* imageWire = WireOf(factory, {image.edges[0]});
  EXPECT_EQ(maps->CreateConstraintChains(wire, imageWire, one, two, {map}, shell.body, nullptr, wires, images,
                                         objects, constraints),
            E_INVALIDARG);
  EXPECT_EQ(maps->CreateConstraintChains(nullptr, imageWire, one, one, {map}, shell.body, nullptr, wires,
                                         images, objects, constraints),
            E_INVALIDARG);
  // An edge of the image rectangle is none of the shell's.
  QRVListPtrQRVCell foreign;
  foreign.Append(image.edges[0]);
  EXPECT_EQ(maps->CreateConstraintChains(imageWire, imageWire, foreign, foreign, {map}, shell.body, nullptr,
                                         wires, images, objects, constraints),
            E_INVALIDARG);
  EXPECT_TRUE(wires.IsEmpty());
  EXPECT_TRUE(objects.empty());
  EXPECT_TRUE(constraints.empty());
}
