/*
 * Builds, trims and measures wires that are held in bodies. One path draws a spline between two
 * points on a support and merges it with them; another cuts a wire at two points, ranks the edges
 * around both and rebuilds a body from the edges between. The remaining methods measure or pass
 * their arguments on to the unfolded geometry and topology tools. Intermediate bodies belong to
 * QRVSmOwnedBody objects, so an early return needs no cleanup of its own.
 */
#include "QRVSm_GeomOperator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVSmCreateWire.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoToolsContext.h"
#include "QRVTopDomains.h"
#include "QRVTopMeasures.h"
#include "QRVUnFoldedAeroGeomTools.h"
#include "QRVUnFoldedAeroTopoEval.h"
#include "QRVVertex.h"
#include "QRVZLPTopDisconnect.h"

namespace {
// From this level on, two points that bound one edge of a closed wire keep that edge alone.
constexpr short SingleEdgeOfClosedWireLevel = 142;

double SignOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Domains are numbered from 1 and only the first is looked at. The result is null for a null or
// empty body, or when that domain is not a wire.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// The wire cut at the point, or null when the cut fails.
QRVBody* CutAt(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* wire, QRVBody* point) {
  std::unique_ptr<QRVZLPTopDisconnect> cut(QRVCreateZLPTopDisconnect(factory, &topData, wire, point));
  // A non-zero return of Run means failure. The body returned on success has no owner yet; both
  // callers wrap it at once.
  if (!cut || cut->Run()) return nullptr;
  return cut->GetResult();
}

// The ranks in the wire of the edges of the body around the vertex: twice the one edge of an extremity.
bool AppendRanksAround(QRVVertex& vertex, const QRVBody& body, const QRVWire& wire, std::vector<int>& ranks) {
  std::vector<int> around;
  // Cells that the wire does not contain are left out, since only ranks above 0 count.
  for (const QRVCellAbove& above : vertex.GetCellsAbove(&body))
    if (const int rank = wire.Locate(above.cell); rank > 0) around.push_back(rank);
  // A vertex on a wire is expected to touch one or two of its edges. With none or more than two
  // there is no clear before and after, so the ranks are left as they were.
  if (around.empty() || around.size() > 2) return false;
  // Doubling keeps the result at two ranks for each vertex: between edges 2 and 3 it adds 2, 3,
  // and at the end of a five-edge open wire it adds 5, 5.
  if (around.size() == 1) around.push_back(around.front());
  ranks.insert(ranks.end(), around.begin(), around.end());
  return true;
}

// The ranks of the edges to keep between the pair around the first point and the pair around the second.
std::vector<int> KeptRanks(const std::vector<int>& r, bool closed, int edgeCount, short level) {
  // Expects exactly the layout AppendRanksAround builds: the first point's pair at 0 and 1, the
  // second's at 2 and 3.
  const auto [r1, r2, r3, r4] = std::tuple{r[0], r[1], r[2], r[3]};
  std::vector<int> kept;
  auto range = [&](int from, int to) {
    for (int rank = from; rank <= to; ++rank) kept.push_back(rank);
  };
  if (!closed) {
    int s = 0, e = 0;
    // The means tell which point lies further along the wire. Pairs 1, 2 and 3, 4 have means 1.5
    // and 3.5, so s is 2 and e is 3, the edges strictly between the points.
    if ((r3 + r4) / 2.0 > (r1 + r2) / 2.0)
      s = std::max(r1, r2), e = std::min(r3, r4);
    else
      s = std::min(r1, r2), e = std::max(r3, r4);
    // With the points in reverse order, pairs 3, 4 and 1, 2 give s = 3 and e = 2. The swap
    // restores 2 to 3, as range adds nothing when it is given a higher start than end.
    if (s > e) std::swap(s, e);
    range(s, e);
    return kept;
  }
  // On a closed wire the piece runs forwards from the first point, through the closing vertex if need be.
  int s = std::max(r1, r2);
  // The closing vertex lies between the last edge and edge 1. For a pair 1, 5 on five edges the
  // maximum would start the piece on edge 5, before the point, so it starts on edge 1 instead.
  if (s == edgeCount && std::min(r1, r2) == 1) s = 1;
  int e = std::min(r3, r4);
  // The mirror case: a piece that ends at the closing vertex must include the last edge, so for a
  // pair 1, 5 the end becomes 5 and not 1.
  if (e == 1 && std::max(r3, r4) == edgeCount) e = edgeCount;
  if (s < e || (s == e && level >= SingleEdgeOfClosedWireLevel)) {
    range(s, e);
  } else {
    // The piece passes the closing vertex. On five edges, a first pair 3, 4 and a second pair 1, 2
    // give s = 4 and e = 1, so edges 1, 4 and 5 are kept, listed by rank and not in running order.
    range(1, e);
    range(s, edgeCount);
  }
  return kept;
}
}  // namespace

QRVSm_GeomOperator::~QRVSm_GeomOperator() = default;

HRESULT QRVSm_GeomOperator::CreateMergedEdgeOnSupportFromTwoPoints(
    const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
    const QRVMathVector& firstTangent, const unsigned char& firstConstraint,
    const QRVMathVector& secondTangent, const unsigned char& secondConstraint, const QRVBody_var& support,
    QRVBody_var& wire, QRVTopData*& topData, QRVBody_var& mergedWire) {
  QRVSmTopConvert convert(topData, factory.Get());
  QRVMathPoint p1, p2;
  convert.GetPoint(firstPoint, p1);
  convert.GetPoint(secondPoint, p2);

  // Both tangents run from the first point towards the second.
  const QRVMathVector chord = p2 - p1;
  // The sign of the product with the chord decides the flip: for chord (5, 0, 0) the tangent (-1,
  // 0, 0) gives -5 and is used as (1, 0, 0). Its length is not changed.
  const QRVMathVector t1 = SignOf(firstTangent * chord) * firstTangent;
  const QRVMathVector t2 = SignOf(secondTangent * chord) * secondTangent;
  // Any non-zero constraint asks for curvature as well as tangency at that end; zero asks for
  // tangency alone.
  const int type1 =
      firstConstraint ? QRVStableSplineOperator::TangentAndCurvature : QRVStableSplineOperator::Tangent;
  const int type2 =
      secondConstraint ? QRVStableSplineOperator::TangentAndCurvature : QRVStableSplineOperator::Tangent;
  const QRVMathVector none;

  // topData may be null, in which case the spline gets a default context. The spline works on this
  // copy, while the merger below receives the caller's own pointer.
  QRVTopData context = topData ? *topData : QRVTopData();
  QRVSmCreateWireSpline spline(factory.Get(), context, support.Get(), p1, t1, none, type1, p2, t2, none,
                               type2);
  QRVBody* made = nullptr;
  if (FAILED(spline.Resolve(&made)) || !made) return E_FAIL;
  // Set before the merge, so the caller holds the unmerged spline even when the merger reports a
  // failure.
  wire = made;
  return QRVUnFoldedAeroTopoEval::ExtremitiesWireMerger(factory, wire, firstPoint, secondPoint, mergedWire,
                                                        topData);
}

HRESULT QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
    const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
    const QRVMathVector& firstTangent, const QRVMathVector& secondTangent, const QRVBody_var& support,
    QRVBody_var& wire, QRVTopData*& topData, QRVBody_var& mergedWire) {
  const unsigned char constrained = 1;
  // Both ends are constrained in curvature as well as tangent, because the shared flag is
  // non-zero.
  return CreateMergedEdgeOnSupportFromTwoPoints(factory, firstPoint, secondPoint, firstTangent, constrained,
                                                secondTangent, constrained, support, wire, topData,
                                                mergedWire);
}

HRESULT QRVSm_GeomOperator::KeepWireBetweenTwoPoints(const QRVGeoFactory_var& factory,
                                                     const QRVBody_var& firstPoint,
                                                     const QRVBody_var& secondPoint, const QRVBody_var& wire,
                                                     QRVBody_var& result, QRVTopData* topData) {
  if (!factory || !firstPoint || !secondPoint || !wire || !topData || !topData->GetSoftwareConfiguration())
    return E_FAIL;
  QRVSoftwareConfiguration* configuration = topData->GetSoftwareConfiguration();
  // Each cut records into a journal of its own that ends with this call. The caller's topData is
  // used only for the creation of the final domains.
  QRVKBWJournalList firstJournal(configuration), secondJournal(configuration);
  QRVTopData firstCut(configuration, &firstJournal), secondCut(configuration, &secondJournal);
  const short level = QRVZLPSoftwareModificationR18().GetLevel(configuration);

  QRVSmTopConvert convert(&firstCut, factory.Get());
  QRVMathPoint p1, p2;
  convert.GetPoint(firstPoint, p1);
  convert.GetPoint(secondPoint, p2);
  const double resolution = factory->GetTolerance().GetResolution(0);
  auto coincide = [&](const QRVMathPoint& a, const QRVMathPoint& b) { return !factory->AreDistinct(a, b); };

  // No cut where a point already sits on an extremity of an open wire, and none at all for two points in
  // one place.
  bool cutAtFirst = true, cutAtSecond = true;
  // A closed wire skips this block, so both cuts are made on it even when a point already lies on
  // a vertex.
  const QRVWire* w = FirstWire(wire.Get());
  if (w && !w->IsClosed()) {
    // A wire of n edges has its vertices numbered from 0 to n, so these two are its ends.
    const QRVMathPoint start = w->GetVertex(0)->GetMathPoint();
    const QRVMathPoint end = w->GetVertex(w->GetCellCount())->GetMathPoint();
    if (p1.SquareDistanceTo(p2) > resolution * resolution) {
      cutAtFirst = !coincide(p1, start) && !coincide(p1, end);
      cutAtSecond = !coincide(p2, start) && !coincide(p2, end);
    } else {
      cutAtFirst = cutAtSecond = false;
    }
  }

  // These owners last to the end of the method because the edges collected later belong to the cut
  // pieces. The result body is declared after them and so is destroyed first.
  QRVSmOwnedBody firstPiece, secondPiece;
  if (cutAtFirst)
    firstPiece = QRVSmOwnedBody(*factory, CutAt(factory.Get(), firstCut, wire.Get(), firstPoint.Get()));
  // r1 and r2 only borrow. The second cut is applied to the outcome of the first, so r2 carries
  // both points as vertices; without cuts it is the input wire itself.
  QRVBody* r1 = cutAtFirst ? firstPiece.Get() : wire.Get();
  if (r1 && cutAtSecond)
    secondPiece = QRVSmOwnedBody(*factory, CutAt(factory.Get(), secondCut, r1, secondPoint.Get()));
  QRVBody* r2 = !r1 ? nullptr : cutAtSecond ? secondPiece.Get() : r1;
  if (!r2) return E_FAIL;

  const QRVWire* w2 = FirstWire(r2);
  if (!w2) return E_FAIL;
  QRVVertex *v1 = nullptr, *v2 = nullptr;
  // The cut gives no vertices back, so they are found by position. The loop includes the last
  // vertex and may match one vertex to both points.
  for (int r = 0; r <= w2->GetCellCount() && !(v1 && v2); ++r) {
    QRVVertex* vertex = w2->GetVertex(r);
    if (!v1 && coincide(vertex->GetMathPoint(), p1)) v1 = vertex;
    if (!v2 && coincide(vertex->GetMathPoint(), p2)) v2 = vertex;
  }
  if (!v1 || !v2) return E_FAIL;
  std::vector<int> ranks;
  if (!AppendRanksAround(*v1, *r2, *w2, ranks) || !AppendRanksAround(*v2, *r2, *w2, ranks) ||
      ranks.size() < 4)
    return E_FAIL;

  QRVListPtrQRVCell edges;
  QRVList<short> signs;
  // Works on the ranks of w2, the wire after the cuts, so its edge count and closure are used and
  // not those of the input.
  for (const int rank : KeptRanks(ranks, w2->IsClosed(), w2->GetCellCount(), level)) {
    // GetEdge reports the edge's orientation through sign. The two lists are filled in step, as
    // the creation of the domains takes one sign for each edge.
    short sign = 1;
    edges.Append(w2->GetEdge(rank, &sign));
    signs.Append(sign);
  }
  QRVSmOwnedBody kept = QRVSmOwnedBody::Create(*factory);
  QRVListPtrQRVDomain domains;
  if (FAILED(QRVCreateTopCreateDomains(factory.Get(), kept.Get(), edges, &signs, &domains, topData)) ||
      kept->GetDomainCount() == 0)
    return E_FAIL;
  // The body is completed while still owned, then released into result. On the failures above
  // result is not touched.
  kept->Completed(1);
  result = kept.Release();
  return S_OK;
}

// This overload measures the whole wire from one extremity to the other, and fails if either is
// missing. The length is 0 on failure.
HRESULT QRVSm_GeomOperator::LengthPtPtAlongWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                double& length, QRVTopData* topData) {
  length = 0;
  if (!wire || wire->GetDomainCount() == 0 || !factory) return E_FAIL;
  const QRVWire* w = FirstWire(wire.Get());
  QRVVertex *start = nullptr, *end = nullptr;
  if (w) w->GetExtremities(start, end);
  if (!start || !end) return E_FAIL;

  // Each over a vertex of the wire: they go alone.
  const QRVSmOwnedBody ownedFrom(*factory, QRVSmOperatorContext::VertexBody(*factory, *start),
                                 QRVSmRemoval::Alone);
  const QRVSmOwnedBody ownedTo(*factory, QRVSmOperatorContext::VertexBody(*factory, *end),
                               QRVSmRemoval::Alone);
  QRVBody* from = ownedFrom.Get();
  QRVBody* to = ownedTo.Get();
  // Declared after the two point bodies, so the measuring operator is destroyed before the bodies
  // it refers to.
  std::unique_ptr<QRVLengthFromBodyOnWire> measure;
  try {
    measure.reset(QRVCreateLengthFromBodyOnWire(factory.Get(), topData, from, to, wire.Get()));
    measure->Run();
    // The sign of the distance is dropped, so a measured -12.5 is returned as 12.5.
    length = std::abs(measure->GetDistance());
  } catch (const QRVException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSm_GeomOperator::TangentFromWirePt(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                              const QRVBody_var& point, QRVMathVector& tangent,
                                              QRVTopData* topData) {
  if (!factory || !wire || !point || !topData || wire->GetDomainCount() == 0) return E_FAIL;
  // Declared at this level because used may refer to its body until the tangent has been computed.
  QRVSmOwnedBody single;
  QRVBody_var used = wire;
  if (wire->GetDomainCount() > 1) {
    // Of several wires, the first that passes through the point's one vertex.
    const QRVList<QRVCell*> vertices = point->GetAllCells(0);
    // Only a point body with exactly one vertex can choose among several wires; with a single wire
    // this is not checked here.
    if (vertices.Size() != 1) return E_FAIL;
    // The match is by the vertex cell itself, not by position: a point that merely coincides with
    // the wire but has its own vertex finds nothing.
    const auto holds = [&](QRVDomain* domain) { return domain->GetAllCells(0).Contains(vertices[1]); };
    const auto found = std::ranges::find_if(wire->GetDomains(), holds);
    if (found == wire->GetDomains().end()) return E_FAIL;
    // Over one of the wire's own domains: it goes alone.
    single = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
    single->AddDomain(**found);
    used = single.Get();
  }
  return QRVProtect(
      [&] { return QRVUnFoldedAeroTopoEval::TangentFromWirePt(factory, used, point, tangent, topData); },
      QRV_HERE);
}

HRESULT QRVSm_GeomOperator::CreatePlaneNrmlToCrvPnt(const QRVGeoFactory_var& factory,
                                                    const QRVBody_var& curve, const QRVBody_var& point,
                                                    QRVBody_var& plane, QRVTopData* topData) {
  return QRVUnFoldedAeroGeomTools::CreatePlaneNrmlToCrvPnt(factory, curve, point, plane, topData);
}

HRESULT QRVSm_GeomOperator::CreatePointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                              const QRVBody_var& point, QRVBody_var& result,
                                              const double& length, QRVTopData* topData) {
  // Wire, point and result are all bodies of one type, so the compiler won't catch two of them
  // being swapped.
  return QRVUnFoldedAeroGeomTools::CreatePointOnWire(factory, wire, point, result, length, topData);
}

// Unlike the overload without points, this one measures between two given points and leaves the
// checks of its arguments to the tool it calls.
HRESULT QRVSm_GeomOperator::LengthPtPtAlongWire(const QRVGeoFactory_var& factory, const QRVBody_var& first,
                                                const QRVBody_var& second, const QRVBody_var& wire,
                                                double& length, QRVTopData* topData) {
  return QRVUnFoldedAeroGeomTools::LengthPtPtAlongWire(factory, first, second, wire, length, topData);
}

HRESULT QRVSm_GeomOperator::IntersectPlaneShell(const QRVGeoFactory_var& factory, const QRVBody_var& plane,
                                                const QRVBody_var& shell, QRVBody_var& result,
                                                QRVTopData* topData) {
  return QRVUnFoldedAeroGeomTools::IntersectPlaneShell(factory, plane, shell, result, topData, QRVBody_var(),
                                                       false);
}

HRESULT QRVSm_GeomOperator::DistanceTo(const QRVBody_var& first, const QRVBody_var& second,
                                       QRVMathVector& vector) {
  return QRVUnFoldedAeroTopoEval::DistanceTo(first, second, vector);
}

// The same merger finishes CreateMergedEdgeOnSupportFromTwoPoints, so a change in how it is called
// concerns both places.
HRESULT QRVSm_GeomOperator::ExtremitiesWireMerger(const QRVGeoFactory_var& factory, QRVBody_var& wire,
                                                  const QRVBody_var& firstPoint,
                                                  const QRVBody_var& secondPoint, QRVBody_var& merged,
                                                  QRVTopData* topData) {
  return QRVUnFoldedAeroTopoEval::ExtremitiesWireMerger(factory, wire, firstPoint, secondPoint, merged,
                                                        topData);
}

HRESULT QRVSm_GeomOperator::ProjectPointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& point,
                                               const QRVBody_var& wire, QRVBody_var& result,
                                               QRVTopData* topData) {
  // The point comes before the wire here, the reverse of CreatePointOnWire.
  return QRVUnFoldedAeroTopoEval::ProjectPointOnWire(factory, point, wire, result, topData);
}

HRESULT QRVSm_GeomOperator::WireDuplication(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                            QRVBody_var& duplicated, QRVTopData*& topData) {
  return QRVUnFoldedAeroTopoEval::WireDuplication(factory, wire, duplicated, topData);
}
