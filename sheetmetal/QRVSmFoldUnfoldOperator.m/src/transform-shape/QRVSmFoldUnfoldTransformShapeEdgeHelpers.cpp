// Small answers about the edges and vertices at the limits of a bend: which edges end a chain on one
// curve, which edges of a loop lie beyond a limit, which edge has the same ends, and at what offset from
// a bend face its neutral fibre lies.
#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPManageUnfoldData.h"

double QRVSmFoldUnfoldTransformShapeOperator::GetNeutralOffset(const QRVListPtrQRVCell& faces) const {
  QRVSmFoldUnfoldFace record;
  record.SetConfig(GetSoftwareConfiguration());
  const double t = GetThickness();
  const double resolution = GetResolution();
  // A face and its linked face of the same area (a plane) tell no side; a bent face does, and the side
  // of a plane does not change its development. So the first bent face with data tells it, else the
  // first face with data.
  bool found = false;
  double offset = 0.0;
  for (QRVCell* cell : faces) {
    const std::unique_ptr<QRVZLPUnfoldData> data(QRVSmFoldUnfoldFace::GetCellUnfoldData(cell));
    auto* face = data ? dynamic_cast<QRVFace*>(cell) : nullptr;
    if (!face) continue;
    const double k = data->GetKFactor();
    record.SetFace(face);
    const double own = record.GetFaceArea();
    QRVFace* linked = record.GiveFavoriteLinkedFace();
    if (!linked) {
      if (!found) return 0.0;
      continue;
    }
    record.SetFace(linked);
    const double other = record.GetFaceArea();
    // The larger face of a bend is its outer one, (1 - K) t from the neutral fibre.
    const bool linkedLarger = other - own > resolution;
    const bool positive = k > -resolution;
    const double value = linkedLarger == positive ? k * t : (1 - k) * t;
    if (std::fabs(other - own) > resolution) return value;
    if (!found) offset = value, found = true;
  }
  return found ? offset : _neutralLength;
}

unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsSamePoint(QRVVertex* a, QRVVertex* b) const {
  if (!a || !b) return 0;
  const double resolution = GetResolution();
  return (a->GetMathPoint() - b->GetMathPoint()).SquareNorm() < resolution * resolution ? 1 : 0;
}

QRVEdge* QRVSmFoldUnfoldTransformShapeOperator::FindEdgeWithSameEnds(
    QRVCell* cell, const QRVListPtrQRVCell& candidates) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return nullptr;
  QRVVertex* p1 = edge->GetVertex(QRVEdge::Start);
  QRVVertex* p2 = edge->GetVertex(QRVEdge::End);
  for (QRVCell* candidate : candidates) {
    auto* other = dynamic_cast<QRVEdge*>(candidate);
    if (!other) continue;
    QRVVertex* q1 = other->GetVertex(QRVEdge::Start);
    QRVVertex* q2 = other->GetVertex(QRVEdge::End);
    if ((IsSamePoint(p1, q1) && IsSamePoint(p2, q2)) || (IsSamePoint(p1, q2) && IsSamePoint(p2, q1)))
      return other;
  }
  return nullptr;
}

unsigned char QRVSmFoldUnfoldTransformShapeOperator::ShareBothVertices(QRVEdge* a, QRVEdge* b) const {
  if (!a || !b) return 0;
  QRVVertex *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  a->GetVertices(a1, a2);
  b->GetVertices(b1, b2);
  if (a1 == b1) return a2 == b2 ? 1 : 0;
  if (a1 == b2) return a2 == b1 ? 1 : 0;
  return 0;
}

QRVVertex* QRVSmFoldUnfoldTransformShapeOperator::GetCommonVertex(QRVEdge* a, QRVEdge* b) const {
  if (!a || !b) return nullptr;
  for (const int sideA : {QRVEdge::Start, QRVEdge::End})
    for (const int sideB : {QRVEdge::Start, QRVEdge::End})
      if (a->GetVertex(sideA) && a->GetVertex(sideA) == b->GetVertex(sideB)) return a->GetVertex(sideA);
  return nullptr;
}

QRVDomain* QRVSmFoldUnfoldTransformShapeOperator::GetCellDomain(QRVCell* cell, QRVCell* subCell,
                                                                int& position) const {
  position = 0;
  if (!cell || !subCell) return nullptr;
  QRVList<QRVDomain*> domains;
  if (auto* face = dynamic_cast<QRVFace*>(cell))
    for (QRVLoop* loop : face->GetLoops()) domains.Append(loop);
  else
    domains = cell->GetBoundingDomains();
  for (QRVDomain* domain : domains)
    if (domain && (position = domain->Locate(subCell)) > 0) return domain;
  position = 0;
  return nullptr;
}

QRVCell* QRVSmFoldUnfoldTransformShapeOperator::GetCommonBoundingCell(QRVBody* body,
                                                                      const QRVListPtrQRVCell& cells) const {
  if (!body) return nullptr;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell bounding;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(cell, around);
    for (QRVCell* other : around)
      if (!bounding.Contains(other)) bounding.Append(other);
  }
  return bounding.Size() == 1 ? bounding[1] : nullptr;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetChainExtremities(
    const QRVListPtrQRVCell& edges, double& lowParameter, QRVVertex*& lowVertex, QRVEdge*& lowEdge,
    double& highParameter, QRVVertex*& highVertex, QRVEdge*& highEdge, QRVCurve*& curve,
    QRVListPtrQRVCell& innerVertices) const {
  lowParameter = highParameter = 0.0;
  lowVertex = highVertex = nullptr;
  lowEdge = highEdge = nullptr;
  curve = nullptr;
  innerVertices.RemoveAll();
  if (edges.Size() < 2) return S_FALSE;
  bool first = true;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve();
    QRVCurve* own = edgeCurve ? edgeCurve->GetCurve() : nullptr;
    if (!own) continue;
    // The vertex at the low parameter is the start one when the edge runs with the curve.
    const bool along = edge->GetSign() >= 0;
    QRVVertex* low = edge->GetVertex(along ? QRVEdge::Start : QRVEdge::End);
    QRVVertex* high = edge->GetVertex(along ? QRVEdge::End : QRVEdge::Start);
    QRVCrvParam lowParam, highParam;
    edge->GetParamRange(lowParam, highParam);
    const double lowAt = lowParam.GetParamValue(), highAt = highParam.GetParamValue();
    if (first) {
      first = false;
      curve = own;
      lowParameter = lowAt, lowVertex = low, lowEdge = edge;
      highParameter = highAt, highVertex = high, highEdge = edge;
      continue;
    }
    if (own != curve) {
      curve = nullptr;
      return E_FAIL;
    }
    if (lowAt < lowParameter) {
      innerVertices.Append(lowVertex);
      lowParameter = lowAt, lowVertex = low, lowEdge = edge;
    } else {
      innerVertices.Append(low);
    }
    if (highAt > highParameter) {
      innerVertices.Append(highVertex);
      highParameter = highAt, highVertex = high, highEdge = edge;
    } else {
      innerVertices.Append(high);
    }
  }
  innerVertices.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::CollectLoopEdges(
    QRVBody* /*body*/, QRVFace* face, const QRVListPtrQRVCell& stopCells, QRVVertex* vertex, QRVEdge* edge,
    QRVEdge* stopEdge, QRVListPtrQRVCell& edges, QRVRawCollint& senses, QRVListPtrQRVCell& walked) const {
  edges.RemoveAll();
  senses.RemoveAll();
  walked.RemoveAll();
  if (!face) return E_FAIL;
  int position = 0;
  QRVDomain* loop = GetCellDomain(face, edge, position);
  if (!loop) return S_OK;
  const int count = loop->GetCellCount();
  const int previous = position == 1 ? count : position - 1;
  auto* before = dynamic_cast<QRVEdge*>(loop->GetCell(previous));
  const bool backwards = before && before != edge && before->GetVertex(QRVEdge::Start) != vertex &&
                         before->GetVertex(QRVEdge::End) != vertex;
  const int step = backwards ? -1 : 1;
  auto next = [&](int at) { return (at + step - 1 + count) % count + 1; };
  int at = backwards ? previous : next(position);
  bool ended = false;
  // A walk back to where it started has met neither the stop edge nor a stop cell: the loop does not
  // hold the limit it was asked to walk to.
  for (int steps = 0; steps < count && !ended; ++steps, at = next(at)) {
    QRVCell* current = loop->GetCell(at);
    if (current == edge) return E_FAIL;
    const bool stop = stopCells.Contains(current);
    if (!stop) walked.Append(current);
    ended = stopEdge ? current == stopEdge : stop;
  }
  if (!ended) return E_FAIL;
  for (int i = 1; i <= count; ++i) {
    short sense = 1;
    QRVCell* current = loop->GetCell(i, &sense);
    if (walked.Contains(current)) continue;
    edges.Append(current);
    senses.Append(sense);
  }
  return S_OK;
}

// The straight direction of an extrusion is its v: widening the surface across a bend's width widens v,
// in the surface's range and in the limits given with it.
QRVSurface* QRVSmFoldUnfoldTransformShapeOperator::ExtendSurfaceU(QRVSurface* surface, QRVSurLimits& limits,
                                                                  double length) const {
  if (!surface) return surface;
  QRVSurface* base = surface->GetReferenceSurface();
  if (!base) base = surface->GetBasicSurface();
  if (!base) return surface;
  QRVSurface* extrusion = surface->IsATypeOf(QRVTypeCode::Extrusion) ? surface
                          : base->IsATypeOf(QRVTypeCode::Extrusion)  ? base
                                                                     : nullptr;
  if (!extrusion) return surface;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  extrusion->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  double givenLowU = 0, givenHighU = 0, givenLowV = 0, givenHighV = 0;
  limits.GetExtremities(givenLowU, givenHighU, givenLowV, givenHighV);
  limits.SetExtremities(givenLowU, givenHighU, givenLowV - length, givenHighV + length);
  // The range and the limits are one on this host: the surface covers both, widened.
  QRVSurLimits range;
  range.SetExtremities(std::min(lowU, givenLowU), std::max(highU, givenHighU),
                       std::min(lowV, givenLowV) - length, std::max(highV, givenHighV) + length);
  extrusion->SetLimits(range);
  return surface;
}
