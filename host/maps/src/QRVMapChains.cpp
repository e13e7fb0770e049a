// Anchor chains: the edges to move walked in the order of their wires, broken wherever the edges or their
// images stop following each other, each run becoming a chain with its two wires, its object and its
// constraint.
#include "QRVMapChains.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <algorithm>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

void QRVMapChainBody::ForEachReference(const Visitor& visit) const {
  QRVBody::ForEachReference(visit);
  for (const QRVMapChainPair& pair : _pairs) {
    if (pair.edge) visit(pair.edge);
    if (pair.image) visit(pair.image);
  }
}

void QRVMapChainBody::Empty() {
  QRVBody::Empty();
  _pairs.clear();
}

// The fraction is a share of the arc length from where the edge starts in its wire, not of the
// parameter range; outside 0 to 1 it is clamped.
QRVMathPoint QRVEdgePointAtFraction(const QRVEdge& edge, short sign, double fraction) {
  // Running from the start vertex is running along the curve when the edge's own sign is 1.
  const bool forward = (sign < 0 ? -1 : 1) * edge.GetSign() > 0;
  const QRVCrvLimits range = edge.GetParamRange();
  const double low = range.GetLow().GetParamValue(), high = range.GetHigh().GetParamValue();
  fraction = std::clamp(fraction, 0.0, 1.0);
  // The ends are read straight from the parameter limits, so they do not depend on the length
  // computation. Fraction 1 of an edge that runs backwards is the low limit.
  if (fraction <= 0 || fraction >= 1) {
    const bool atLow = (fraction <= 0) == forward;
    return edge.GetEdgeCurve()->Eval(QRVCrvParam(atLow ? low : high));
  }
  const Handle(Geom_Curve)& curve = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
  GeomAdaptor_Curve adaptor(curve, low, high);
  const double length = GCPnts_AbscissaPoint::Length(adaptor, low, high);
  // A backward edge is measured from the high limit with a negative length: at fraction 0.25 of
  // length 10 the search starts at high and goes -2.5. Should it fail, the parameter range is
  // split in the same proportion instead.
  const GCPnts_AbscissaPoint at(adaptor, (forward ? 1 : -1) * fraction * length, forward ? low : high);
  const double t = at.IsDone() ? at.Parameter()
                               : (forward ? low + fraction * (high - low) : high - fraction * (high - low));
  return FromKernel(curve->Value(t));
}

// Spaces the points evenly along the source edges, taken as one line, and pairs each with the
// point at the same fraction of the matching image edge, so the images need not be evenly spaced.
// No pairs or a count below 2 gives an empty list, which also keeps count - 1 from being zero.
std::vector<QRVMapChainSample> QRVSampleChain(const std::vector<QRVMapChainPair>& pairs, int count,
                                              const std::optional<QRVMathPlane>& target) {
  std::vector<QRVMapChainSample> samples;
  if (pairs.empty() || count < 2) return samples;
  std::vector<double> lengths;
  double total = 0;
  for (const QRVMapChainPair& pair : pairs) total += lengths.emplace_back(pair.edge->GetLength());
  for (int i = 0; i < count; ++i) {
    double along = total * i / (count - 1);
    // Edges of length 4 and 6 with count 3 put the samples at 0, 5 and 10: 5 leaves 1 on the
    // second edge, fraction 1/6. A sample exactly on a joint stays at the end of the earlier edge,
    // and the last edge takes whatever rounding leaves over.
    std::size_t k = 0;
    while (k + 1 < pairs.size() && along > lengths[k]) along -= lengths[k++];
    const double fraction = lengths[k] > 0 ? along / lengths[k] : 0;
    const QRVMapChainPair& pair = pairs[k];
    QRVMathPoint image = QRVEdgePointAtFraction(*pair.image, pair.imageSign, fraction);
    if (target) image = target->Project(image);
    samples.push_back({QRVEdgePointAtFraction(*pair.edge, pair.sign, fraction), image});
  }
  return samples;
}

// The first flat face found decides; without a target or a flat face the image samples stay
// unprojected.
std::optional<QRVMathPlane> QRVTargetPlaneOf(const QRVBody* target) {
  if (!target) return std::nullopt;
  for (QRVCell* cell : target->GetAllCells(2))
    if (const auto* face = dynamic_cast<QRVFace*>(cell))
      if (const auto* plane = dynamic_cast<const QRVPlane*>(face->GetSurface())) return plane->GetMathPlane();
  return std::nullopt;
}

namespace {
class QRVMapChainConstraint final : public virtual QRVIMapChainConstraint {
  QRV_CLASS(QRVMapChainConstraint, QRVBaseUnknown)
 public:
  QRVMapChainConstraint(QRVGeoFactory& factory, std::vector<QRVMapChainPair> pairs,
                        std::optional<QRVMathPlane> target)
      : _factory(&factory), _pairs(std::move(pairs)), _target(std::move(target)) {}

  // Appends one single-vertex body per sample to each list, in step, so the entries added to
  // points and images pair up by order. The lists are not cleared first.
  HRESULT GetDiscretization(int count, QRVListPtrQRVBody& points, QRVListPtrQRVBody& images) const override {
    if (count < 2) return E_INVALIDARG;
    const auto point = [&](const QRVMathPoint& at) {
      QRVBody* body = _factory->CreateBody();
      QRVDomain* domain = body->CreateDomain(0);
      domain->AddCell(*body->CreateVertex(at));
      body->AddDomain(*domain);
      return body;
    };
    for (const QRVMapChainSample& sample : QRVSampleChain(_pairs, count, _target)) {
      points.Append(point(sample.point));
      images.Append(point(sample.image));
    }
    return S_OK;
  }

 private:
  // Only the address is kept, so the factory has to outlive the constraint.
  QRVGeoFactory* _factory;
  std::vector<QRVMapChainPair> _pairs;
  std::optional<QRVMathPlane> _target;
};

QRVVertex* StartOf(const QRVEdge& edge, short sign) {
  return edge.GetVertex(sign < 0 ? QRVEdge::End : QRVEdge::Start);
}
QRVVertex* EndOf(const QRVEdge& edge, short sign) {
  return edge.GetVertex(sign < 0 ? QRVEdge::Start : QRVEdge::End);
}

// Vertices are compared by identity, so two distinct ones at the same place count as a break. The
// edges and their images both have to meet.
bool Follows(const QRVMapChainPair& before, const QRVMapChainPair& after) {
  return EndOf(*before.edge, before.sign) == StartOf(*after.edge, after.sign) &&
         EndOf(*before.image, before.imageSign) == StartOf(*after.image, after.imageSign);
}

// The sense of the edge in the first wire of the body that holds it; 0 when none does.
short SignIn(const QRVBody& body, const QRVEdge& edge) {
  for (QRVDomain* domain : body.GetDomains()) {
    short sign = 0;
    // A sense of 0 from Locate is turned into 1, since 0 is the answer for an edge that no wire
    // holds.
    if (domain->GetDimension() == 1 && domain->Locate(&edge, &sign)) return sign ? sign : 1;
  }
  return 0;
}

QRVBody* WireOf(QRVGeoFactory& factory, const std::vector<QRVMapChainPair>& pairs, bool images) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  for (const QRVMapChainPair& pair : pairs)
    wire->AddCell(images ? *pair.image : *pair.edge, images ? pair.imageSign : pair.sign);
  body->AddDomain(*wire);
  return body;
}
}  // namespace

// The container's splitting of anchors; see QRVMapFactory.h.
HRESULT QRVMapSplitChains(QRVGeoFactory& factory, QRVBody* wire, QRVBody* imageWire,
                          const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& imageEdges,
                          const std::vector<QRVIMapTransformation*>& maps, QRVBody* shell, QRVBody* target,
                          QRVListPtrQRVBody& wires, QRVListPtrQRVBody& images,
                          std::vector<QRVGeometry*>& wireObjects,
                          std::vector<QRVBaseUnknown_var>& constraints) {
  if (!wire || !imageWire || !shell || edges.Size() != imageEdges.Size() ||
      static_cast<std::size_t>(edges.Size()) != maps.size())
    return E_INVALIDARG;
  // Each wire of the body, walked in running order, gives its runs.
  std::vector<std::vector<QRVMapChainPair>> chains;
  std::vector<bool> closed;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* edgeDomain = dynamic_cast<QRVEdgeDomain*>(domain);
    if (!edgeDomain) continue;
    // One empty run stands ready so that runs.back() is valid from the start.
    std::vector<std::vector<QRVMapChainPair>> runs(1);
    bool broken = false;
    for (int position = 1; position <= edgeDomain->GetCellCount(); ++position) {
      short sign = 1;
      QRVEdge* edge = edgeDomain->GetEdge(position, &sign);
      if (!edge) continue;
      // The output lists are filled only after all wires are walked, so this failure leaves them
      // as they were.
      if (!shell->Contains(edge)) return E_INVALIDARG;
      sign = sign < 0 ? -1 : 1;
      int index = 0;
      // The search counts from 1, so index 0 means not found, and the first match wins for an edge
      // listed twice. The maps count from 0, hence index - 1 below.
      for (int i = 1; i <= edges.Size() && !index; ++i)
        if (edges[i] == edge) index = i;
      auto* image = index ? dynamic_cast<QRVEdge*>(imageEdges[index]) : nullptr;
      if (!image) {
        // An edge without image is no anchor: the chain breaks there.
        if (!runs.back().empty()) runs.emplace_back();
        broken = true;
        continue;
      }
      const short imageSign = SignIn(*imageWire, *image);
      // An image that lies in no wire of imageWire takes the sense of its source edge.
      QRVMapChainPair pair{edge, sign, image, imageSign ? imageSign : sign, maps[index - 1]};
      if (!runs.back().empty() && !Follows(runs.back().back(), pair)) {
        runs.emplace_back();
        broken = true;
      }
      runs.back().push_back(std::move(pair));
    }
    if (runs.back().empty()) runs.pop_back();
    if (runs.empty()) continue;
    // A run that ends where the wire's first one starts goes before it; a wire without a break that closes
    // is one closed chain.
    bool closes = Follows(runs.back().back(), runs.front().front());
    if (closes && runs.size() > 1) {
      // With edges A, B, C, D broken after B, the runs are {A, B} and {C, D}. When D leads back
      // into A they become {C, D, A, B}, which is open because the break after B remains.
      runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
      runs.front() = std::move(runs.back());
      runs.pop_back();
      closes = false;
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
      chains.push_back(std::move(runs[r]));
      // A single run can close on itself although an edge without image was left out of the wire;
      // broken keeps such a run from being marked closed.
      closed.push_back(closes && !broken);
    }
  }
  const std::optional<QRVMathPlane> plane = QRVTargetPlaneOf(target);
  for (std::size_t c = 0; c < chains.size(); ++c) {
    // The four outputs each gain one entry per chain, in the same order, so the entries added here
    // line up.
    wires.Append(WireOf(factory, chains[c], false));
    images.Append(WireOf(factory, chains[c], true));
    wireObjects.push_back(factory.Make<QRVMapChainBody>(chains[c], closed[c]));
    constraints.emplace_back(QRVMake<QRVMapChainConstraint>(factory, chains[c], plane));
  }
  return S_OK;
}
