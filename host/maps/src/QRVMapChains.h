// The chains of anchor edges that the map factory prepares for a shell unfolder: each chain's object
// remembers its edge pairs with their senses and maps, and its constraint samples both sides by length.
#pragma once

#include <optional>
#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVMapFactory.h"
#include "QRVMathPlane.h"

// One edge of a chain and its image, each with its sense in the running order of its wire.
struct QRVMapChainPair {
  QRVEdge* edge = nullptr;
  short sign = 1;
  QRVEdge* image = nullptr;
  short imageSign = 1;
  QRVIMapTransformation_var map;
};

// The geometric object of a chain: an empty body of the factory that remembers the pairs, in running
// order, and whether the chain closes on itself.
class QRVMapChainBody : public QRVBody {
  QRV_CLASS(QRVMapChainBody, QRVBody)
 public:
  QRVMapChainBody(QRVGeoFactory& factory, std::vector<QRVMapChainPair> pairs, bool closed)
      : QRVBody(factory), _pairs(std::move(pairs)), _closed(closed) {}

  const std::vector<QRVMapChainPair>& GetPairs() const { return _pairs; }
  bool IsClosed() const { return _closed; }

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void Empty() override;

 private:
  std::vector<QRVMapChainPair> _pairs;
  bool _closed = false;
};

// The point of an edge at a fraction of its length, counted from its start in the sense given (1 from its
// start vertex, -1 from its end vertex).
QRVMathPoint QRVEdgePointAtFraction(const QRVEdge& edge, short sign, double fraction);

// The point of a chain, or of its image, at a fraction of the chain's length: on the edge where the
// fraction falls, at the same fraction of that edge's image for the image side.
struct QRVMapChainSample {
  QRVMathPoint point, image;
};
std::vector<QRVMapChainSample> QRVSampleChain(const std::vector<QRVMapChainPair>& pairs, int count,
                                              const std::optional<QRVMathPlane>& target);

// The plane of the first planar face of the body, if any.
std::optional<QRVMathPlane> QRVTargetPlaneOf(const QRVBody* target);

// The container's splitting of anchors into chains (QRVIMapFactory::CreateConstraintChains).
HRESULT QRVMapSplitChains(QRVGeoFactory& factory, QRVBody* wire, QRVBody* imageWire,
                          const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& imageEdges,
                          const std::vector<QRVIMapTransformation*>& maps, QRVBody* shell, QRVBody* target,
                          QRVListPtrQRVBody& wires, QRVListPtrQRVBody& images,
                          std::vector<QRVGeometry*>& wireObjects,
                          std::vector<QRVBaseUnknown_var>& constraints);
