// Where a hopper between two profiles opens, which edges answer each other across the wall, and the data
// that the folded build walks both profiles with.
#include "QRVSmHopperCanonicServices.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVKBWJournalList.h"
#include "QRVPoint.h"
#include "QRVSmTopoTools.h"
#include "QRVSoftwareConfiguration.h"

namespace {

// A result of -1 is still possible for exactly opposed vectors, so the start value has to lie
// below it.
constexpr double NoBestProduct = -1.1;  // below any dot product of unit vectors

// Lengths are compared against this when points are matched; without a factory 0.001 stands in, so
// callers need no branch of their own.
double ResolutionOf(const QRVGeoFactory* factory) {
  return factory ? factory->GetTolerance().GetResolution(QRVTolerance::Length) : 0.001;
}

// A missing feature and a failed lookup both answer null, so callers test only the pointer.
QRVBody* BodyOf(QRVISpecObject* feature) {
  QRVBody_var body;
  if (!feature || FAILED(QRVBendoraTools::GetBodyFromSpec(QRVISpecObject_var(feature), body))) return nullptr;
  return body.Get();
}

// The returned smart pointer keeps a newly made configuration alive, so the caller has to hold it
// in a local for as long as operators use it.
QRVSoftwareConfiguration_var ConfigurationOr(QRVSoftwareConfiguration* given) {
  QRVSoftwareConfiguration_var configuration(given);
  if (!configuration) configuration.Adopt(new QRVSoftwareConfiguration);
  return configuration;
}

// Domains are numbered from 1. Searches that start here, such as FindCorrespondingEdges and
// FindFirstArc, see the first domain alone and find nothing in a body that has none.
QRVDomain* FirstDomain(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? body->GetDomain(1) : nullptr;
}

// The lowest cell of the profile that carries the point, when the point lies on it.
QRVCell* CellUnder(QRVSoftwareConfiguration* configuration, QRVBody* point, QRVBody* profile) {
  // Both bodies must be non-null here; GetStartingEdges has tested them before the call.
  QRVGeoFactory* factory = point->GetFactory();
  // The journal and the topological data are declared outside the protected call, so both outlive
  // the distance operator that works with them.
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVCell* carrier = nullptr;
  const HRESULT located = QRVProtect(
      [&] {
        const std::unique_ptr<QRVDistanceMinTopo> distance(
            QRVCreateDistanceMinTopo(factory, &topData, point, profile));
        distance->Run();
        // The closest cell exists even for a point far away, so the gap decides. With a resolution
        // of 0.001, a gap of 0.002 is refused and a gap of 0.001 still counts as lying on the
        // profile.
        if (distance->GetDistance() > ResolutionOf(factory)) return E_FAIL;
        QRVCell* onPoint = nullptr;
        distance->GetSupportCells(onPoint, carrier);
        return S_OK;
      },
      QRV_HERE);
  // A point off the profile and an error raised by the operator both arrive here. The pending
  // error is flushed because the null result already tells the caller.
  if (FAILED(located)) {
    if (QRVError_var error = QRVError::QRVGetLastError(located)) error->Flush();
    return nullptr;
  }
  return carrier;
}

// The edges of the body that end at the vertex, in the body's order.
QRVListPtrQRVEdge EdgesAt(QRVVertex* vertex, QRVBody* body) {
  QRVListPtrQRVEdge edges;
  // The Contains test keeps an edge that is reported twice at one vertex from counting as two,
  // which matters because StartingEdgeAt decides by the size of the list.
  for (const QRVCellAbove& above : vertex->GetCellsAbove(body))
    if (auto* edge = dynamic_cast<QRVEdge*>(above.cell); edge && !edges.Contains(edge)) edges.Append(edge);
  return edges;
}

// The unit tangent of the edge at the point, in the edge's own sense.
HRESULT TangentAt(QRVEdge* edge, const QRVMathPoint& point, QRVMathVector& tangent) {
  QRVEdgeCurve* curve = edge->GetEdgeCurve();
  if (!curve || !curve->GetCurve()) return E_FAIL;
  // The tangent needs a curve parameter, and the foot of the point on the curve supplies it. A
  // point slightly off the curve therefore still gets the tangent at its nearest position.
  const QRVDistanceMin foot(point, *curve->GetCurve());
  QRVCrvParam param;
  foot.GetParam(param);
  tangent = edge->GetTangent(param);
  return S_OK;
}

QRVVertex* StartOf(const QRVEdge* edge) { return edge->GetVertex(QRVEdge::Start); }
QRVVertex* EndOf(const QRVEdge* edge) { return edge->GetVertex(QRVEdge::End); }

// Compares positions, not pointers, because an opening point and a profile are separate bodies
// with their own vertices. A null vertex matches nothing, so an opening that was not found can be
// passed in.
bool Confused(QRVVertex* a, QRVVertex* b) {
  if (!a || !b) return false;
  return a->GetMathPoint().DistanceTo(b->GetMathPoint()) <= ResolutionOf(a->GetFactory());
}

// The starting edge at the cell that carries an opening point: the cell itself for an edge; at a vertex
// between two edges, the one that leaves the vertex along the direction.
QRVEdge* StartingEdgeAt(QRVCell* carrier, QRVBody* profile, const QRVMathVector& direction) {
  if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) return edge;
  auto* vertex = dynamic_cast<QRVVertex*>(carrier);
  if (!vertex) return nullptr;
  const QRVListPtrQRVEdge edges = EdgesAt(vertex, profile);
  if (edges.IsEmpty()) return nullptr;
  // At the free end of an open profile there is no choice to make, so the direction is not
  // consulted.
  if (edges.Size() == 1) return edges[1];
  QRVEdge* first = edges[1];
  if (!StartOf(first)) return nullptr;
  QRVMathVector leaving;
  if (FAILED(TangentAt(first, vertex->GetMathPoint(), leaving))) return nullptr;
  // TangentAt follows the edge's sense, so it points into the vertex when the edge ends there and
  // has to be reversed to point away from it.
  if (!Confused(vertex, StartOf(first))) leaving = -leaving;
  // For a first edge that ends at the vertex with tangent (1,0,0), leaving becomes (-1,0,0); a
  // direction of (1,0,0) gives -1 and the second edge is taken. A product of zero also takes the
  // second edge.
  return leaving * direction > 0 ? first : edges[2];
}

}  // namespace

HRESULT QRVSmHopperCanonicServices::GetStartingEdges(
    QRVSoftwareConfiguration* configuration, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
    const QRVBody_var& firstProfile, const QRVBody_var& secondProfile, const QRVMathVector& direction,
    QRVEdge*& firstEdge, QRVEdge*& secondEdge) {
  // Both outputs are cleared before any test, so a failure leaves them null and never holding a
  // previous answer.
  firstEdge = secondEdge = nullptr;
  if (!firstPoint || !secondPoint || !firstProfile || !secondProfile) return E_FAIL;
  if (!firstPoint->GetFactory()) return E_FAIL;
  const QRVSoftwareConfiguration_var own = ConfigurationOr(configuration);
  const std::pair<QRVBody*, QRVBody*> pairs[] = {{firstPoint.Get(), firstProfile.Get()},
                                                 {secondPoint.Get(), secondProfile.Get()}};
  QRVEdge* found[2] = {nullptr, nullptr};
  // Results are gathered in found and handed over only when both exist, so a failure on the second
  // profile does not return the first edge alone.
  for (int i = 0; i < 2; ++i) {
    QRVCell* carrier = CellUnder(own.Get(), pairs[i].first, pairs[i].second);
    if (!carrier) return E_FAIL;
    found[i] = StartingEdgeAt(carrier, pairs[i].second, direction);
    if (!found[i]) return E_FAIL;
  }
  firstEdge = found[0];
  secondEdge = found[1];
  return S_OK;
}

void QRVSmHopperCanonicServices::GetStartingEdges(QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                                                  const QRVMathVector&, QRVEdge*& firstEdge,
                                                  QRVEdge*& secondEdge) {
  firstEdge = secondEdge = nullptr;
}

// FindCorrespondingEdges first narrows the second profile to the edges that fit geometrically. If
// more than one remains, the winner is the one whose direction from its sketch centre is closest
// to that of the given edge from its own centre.
unsigned char QRVSmHopperCanonicServices::FindCorrespondingEdge(QRVSoftwareConfiguration* configuration,
                                                                const QRVISpecObject_var& firstProfile,
                                                                const QRVISpecObject_var& secondProfile,
                                                                QRVEdge* edge, QRVEdge*& corresponding) {
  corresponding = nullptr;
  if (!firstProfile || !secondProfile || !edge) return 0;
  double distance = 0;
  if (FAILED(GetDistanceBetweenSketches(firstProfile.Get(), secondProfile.Get(), distance))) return 0;
  QRVListPtrQRVEdge candidates;
  if (!FindCorrespondingEdges(configuration, edge, BodyOf(secondProfile.Get()), distance, candidates))
    return 0;
  // A single candidate is accepted without a clock vector, so it is found even when a sketch
  // cannot give its centre.
  if (candidates.Size() == 1) {
    corresponding = candidates[1];
    return 1;
  }
  QRVMathVector clock;
  if (FAILED(GetClockVector(firstProfile, edge, clock))) return 0;
  double best = NoBestProduct;
  // With a clock vector of (1,0,0), candidates at (0,1,0) and (0.6,0.8,0) score 0 and 0.6, so the
  // second wins. On equal scores the earlier candidate stays, and one without a clock vector is
  // passed over.
  for (QRVEdge* candidate : candidates) {
    QRVMathVector other;
    if (FAILED(GetClockVector(secondProfile, candidate, other))) continue;
    if (const double product = other * clock; product > best) {
      best = product;
      corresponding = candidate;
    }
  }
  // Still null when no candidate could give a clock vector, which counts as not found.
  return corresponding ? 1 : 0;
}

// The kind of curve picks the test: a circle must be concentric with the edge at the given
// distance, a line must be coplanar with it. An edge on another kind of curve is not a candidate.
unsigned char QRVSmHopperCanonicServices::FindCorrespondingEdges(QRVSoftwareConfiguration* configuration,
                                                                 QRVEdge* edge, QRVBody* otherProfile,
                                                                 double distance,
                                                                 QRVListPtrQRVEdge& candidates) {
  candidates.RemoveAll();
  const QRVDomain* domain = FirstDomain(otherProfile);
  if (!edge || !domain) return 0;
  for (QRVCell* cell : domain->GetCells()) {
    auto* other = dynamic_cast<QRVEdge*>(cell);
    if (!other) continue;
    QRVCurve* curve = nullptr;
    GetCanonicCurve(configuration, other, curve);
    if (dynamic_cast<QRVCircle*>(curve)) {
      if (AreConcentric(configuration, edge, other, distance)) candidates.Append(other);
    } else if (dynamic_cast<QRVLine*>(curve)) {
      if (AreCoplanar(edge, other)) candidates.Append(other);
    }
    // The canonic curve serves only these tests and is removed from its factory on every pass.
    // This must come after the casts and comparisons, since the casts read the curve itself.
    if (curve) curve->GetFactory()->Remove(curve);
  }
  return candidates.IsEmpty() ? 0 : 1;
}

// The unit vector from the sketch centre to the edge's own point, like the hand of a clock. With
// the centre at (0,0,0) and the own point at (3,4,0) it is (0.6,0.8,0).
HRESULT QRVSmHopperCanonicServices::GetClockVector(const QRVISpecObject_var& sketch, const QRVEdge* edge,
                                                   QRVMathVector& vector) {
  if (!sketch || !edge) return E_FAIL;
  const QRVISmSketchAnalysis_var analysis(sketch.Get());
  QRVMathPoint centre;
  if (!analysis || FAILED(analysis->GetCenter(centre))) return E_FAIL;
  vector = edge->GetOwnPoint() - centre;
  vector.Normalize();
  return S_OK;
}

// The first vertex within the resolution wins. The output is written only on a match, so callers
// set it to null beforehand, as FindFixedFDShapeFace does.
void QRVSmHopperCanonicServices::FindCorrespondingVertex(QRVGeoFactory* factory, QRVListPtrQRVCell& cells,
                                                         QRVVertex* vertex, QRVVertex*& found) {
  if (!factory || !vertex) return;
  const QRVMathPoint point = vertex->GetMathPoint();
  const double resolution = ResolutionOf(factory);
  for (QRVCell* cell : cells)
    if (auto* candidate = dynamic_cast<QRVVertex*>(cell);
        candidate && candidate->GetMathPoint().DistanceTo(point) <= resolution) {
      found = candidate;
      return;
    }
}

// Gathers the edges whose curve passes within the resolution of the vertex. Cells that are not
// edges, or that have no curve, are skipped without failing the search.
HRESULT QRVSmHopperCanonicServices::FindEdgesUnderPoint(QRVListPtrQRVCell& cells, QRVVertex* vertex,
                                                        QRVListPtrQRVEdge& edges, QRVCrvParam& parameter) {
  if (!vertex) return E_FAIL;
  edges.RemoveAll();
  if (cells.IsEmpty() || !cells[1]->GetFactory()) return E_FAIL;
  const double resolution = ResolutionOf(cells[1]->GetFactory());
  const QRVMathPoint point = vertex->GetMathPoint();
  for (QRVCell* cell : cells) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    QRVEdgeCurve* curve = edge ? edge->GetEdgeCurve() : nullptr;
    if (!curve || !curve->GetCurve()) continue;
    const QRVDistanceMin distance(point, *curve->GetCurve());
    if (distance.GetDistance() > resolution) continue;
    // The parameter belongs to the first edge kept; it says nothing about the position on the
    // later ones.
    if (edges.IsEmpty()) distance.GetParam(parameter);
    edges.Append(edge);
  }
  // S_OK covers an empty list too, and the parameter is then unchanged, so callers look at the
  // list before they use it.
  return S_OK;
}

// Picks the end of the edge that lies ahead of the vertex along the direction. For an edge from A
// to B with tangent (1,0,0), the direction (1,0,0) gives B and (-1,0,0) gives A; a perpendicular
// direction gives the start.
void QRVSmHopperCanonicServices::GetSecondVertex(QRVGeoFactory* factory, QRVSoftwareConfiguration*,
                                                 QRVVertex* vertex, QRVEdge* edge,
                                                 const QRVMathVector& direction, QRVVertex*& second) {
  second = nullptr;
  if (!vertex || !edge || !factory) return;
  QRVMathVector tangent;
  if (FAILED(TangentAt(edge, vertex->GetMathPoint(), tangent))) return;
  // The tangent runs in the edge's sense, so the end ahead along the direction is its end vertex.
  second = tangent * direction > 0 ? EndOf(edge) : StartOf(edge);
}

// Finds the opening vertices and starting edges, pairs the edge ends across the wall, then picks
// the second vertex on each profile. The pairing has to precede the choice for open profiles,
// which takes matching ends by name.
HRESULT QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(
    QRVSoftwareConfiguration* configuration, QRVBody* firstProfile, QRVBody* secondProfile,
    QRVBody* firstPoint, QRVBody* secondPoint, const QRVMathVector& direction, unsigned char closed,
    QRVSmHopperCanonicData& data) {
  data = QRVSmHopperCanonicData();
  if (!firstProfile || !secondProfile || !firstPoint || !secondPoint) return E_FAIL;
  data.firstProfile = firstProfile;
  data.secondProfile = secondProfile;
  // Cells of dimension 1 are edges, so this counts the edges of the first profile.
  data.edgeCount = static_cast<unsigned int>(firstProfile->GetCellCount(1));
  data.closed = closed;
  QRVVertex *firstOpening = nullptr, *secondOpening = nullptr;
  GetVertexFromBody(firstPoint, firstOpening);
  GetVertexFromBody(secondPoint, secondOpening);
  if (FAILED(GetStartingEdges(configuration, firstPoint, secondPoint, firstProfile, secondProfile, direction,
                              data.firstEdge, data.secondEdge)))
    return E_FAIL;
  QRVVertex *a1 = StartOf(data.firstEdge), *a2 = EndOf(data.firstEdge);
  QRVVertex *b1 = StartOf(data.secondEdge), *b2 = EndOf(data.secondEdge);
  // May swap b1 and b2 so that b1 answers a1 and b2 answers a2; the open case below relies on
  // that.
  GetCorrespondingVertices(a1, a2, b1, b2);
  // The openings are stored as a pair or not at all, because one without the other cannot be
  // matched across the wall.
  if (firstOpening && secondOpening) {
    data.firstOpening = firstOpening;
    data.secondOpening = secondOpening;
  }
  // On an open profile the second vertex is the other end of the starting edge: an opening at a1
  // gives a2 and b2, otherwise a1 and b1. A closed profile can be walked both ways from its
  // opening, so there the direction decides.
  if (!closed) {
    const bool atStart = Confused(firstOpening, a1);
    data.firstSecond = atStart ? a2 : a1;
    data.secondSecond = atStart ? b2 : b1;
  } else {
    GetSecondVertex(firstPoint->GetFactory(), configuration, data.firstOpening, data.firstEdge, direction,
                    data.firstSecond);
    GetSecondVertex(firstPoint->GetFactory(), configuration, data.secondOpening, data.secondEdge, direction,
                    data.secondSecond);
  }
  // The four vertices span the first piece of wall, so neighbours must differ. Pointers are
  // compared, which makes two nulls equal as well and turns a missing pair into a failure.
  if (data.firstOpening == data.firstSecond || data.secondOpening == data.secondSecond ||
      data.firstOpening == data.secondOpening || data.firstSecond == data.secondSecond)
    return E_FAIL;
  return S_OK;
}

// The faces are reached through the edges at each vertex: adjacency goes up one dimension at a time.
void QRVSmHopperCanonicServices::FindShapeFaceFD(QRVBody* body, QRVVertex* first, QRVVertex* second,
                                                 QRVFace*& face) {
  face = nullptr;
  if (!body || !first || !second) return;
  // Collects the faces around a vertex without repeats; two edges at the vertex usually lead to
  // the same face.
  const auto facesAt = [body](QRVVertex* vertex) {
    QRVListPtrQRVCell faces;
    for (const QRVCellAbove& edge : vertex->GetCellsAbove(body))
      for (const QRVCellAbove& above : edge.cell->GetCellsAbove(body))
        if (!faces.Contains(above.cell)) faces.Append(above.cell);
    return faces;
  };
  const QRVListPtrQRVCell atFirst = facesAt(first);
  for (QRVCell* candidate : facesAt(second))
    if (atFirst.Contains(candidate)) {
      // Two vertices may share several faces; the first one met around the second vertex is
      // returned.
      face = dynamic_cast<QRVFace*>(candidate);
      if (face) return;
    }
}

// Side is 1 unless the shell's normal at the opening point clearly opposes the oriented normal.
// Missing input leaves it at 1.
void QRVSmHopperCanonicServices::ComputeMaterialSide(QRVSoftwareConfiguration*, QRVBody* shell,
                                                     QRVVertex* firstPoint,
                                                     const QRVMathVector& orientedNormal, int& side) {
  side = 1;
  const QRVDomain* domain = FirstDomain(shell);
  if (!domain || domain->GetCellCount() == 0 || !firstPoint || !shell->GetFactory()) return;
  short sign = 1;
  // The sign tells how the first cell is oriented in its domain; at -1 the normal is reversed
  // before it is compared.
  domain->GetCell(1, &sign);
  QRVMathDirection found(1, 0, 0);
  QRVMathVector normal = found;
  if (SUCCEEDED(
          QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(shell), firstPoint->GetMathPoint(), found)))
    normal = sign == -1 ? -found : found;
  else
    normal = found;
  // With a normal of (0,0,-1) against (0,0,1) the product is -1 and the side turns. The margin
  // keeps nearly perpendicular normals, whose product is only noise around zero, on side 1.
  if (normal * orientedNormal < -ResolutionOf(shell->GetFactory())) side = -1;
}

void QRVSmHopperCanonicServices::ComputeMaterialSideOld(QRVBody* shell, const QRVMathVector& orientedNormal,
                                                        int& side) {
  side = 1;
  const QRVDomain* domain = FirstDomain(shell);
  if (!domain || domain->GetCellCount() == 0) return;
  short sign = 1;
  // Takes the normal at the first face's own point, where ComputeMaterialSide takes it at the
  // opening vertex. It also has no margin: a product of -0.0001 turns the side here, but not there
  // at a resolution of 0.001.
  auto* face = dynamic_cast<QRVFace*>(domain->GetCell(1, &sign));
  if (!face) return;
  QRVMathVector normal = face->GetOwnNormal(face->GetOwnParam());
  if (sign == -1) normal = -normal;
  if (normal * orientedNormal < 0) side = -1;
}

HRESULT QRVSmHopperCanonicServices::DistanceTo(QRVVertex* first, QRVVertex* second, double& distance) {
  distance = 0;
  if (!first || !second || !first->GetPoint() || !second->GetPoint()) return E_FAIL;
  distance = first->GetMathPoint().DistanceTo(second->GetMathPoint());
  return S_OK;
}

// Each sign is 1 when its edge starts at the common vertex and -1 when it ends there, so a tangent
// multiplied by its sign points away from the vertex. The edges must share the vertex object
// itself; equal positions are not enough.
HRESULT QRVSmHopperCanonicServices::GetCommonVertex(QRVEdge* first, QRVEdge* second, QRVVertex** common,
                                                    double& firstSign, double& secondSign) {
  if (common) *common = nullptr;
  firstSign = secondSign = 1.0;
  if (!first || !second || !common) return E_FAIL;
  QRVVertex *a1 = StartOf(first), *a2 = EndOf(first), *b1 = StartOf(second), *b2 = EndOf(second);
  if (!a1 || !a2 || !b1 || !b2) return E_FAIL;
  // If the first edge ends where the second starts, the row a2, b1 matches and gives -1 and 1.
  // Edges that share both ends are settled by the first matching row.
  const struct {
    QRVVertex* a;
    QRVVertex* b;
    double signA, signB;
  } meetings[] = {{a1, b1, 1, 1}, {a1, b2, 1, -1}, {a2, b1, -1, 1}, {a2, b2, -1, -1}};
  for (const auto& meeting : meetings)
    if (meeting.a == meeting.b) {
      *common = meeting.a;
      firstSign = meeting.signA;
      secondSign = meeting.signB;
      return S_OK;
    }
  return E_FAIL;
}

unsigned char QRVSmHopperCanonicServices::FindFirstArc(QRVSoftwareConfiguration* configuration, QRVBody* body,
                                                       QRVEdge*& arc) {
  arc = nullptr;
  const QRVDomain* domain = FirstDomain(body);
  if (!domain) return 0;
  for (QRVCell* cell : domain->GetCells()) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVCurve* curve = nullptr;
    GetCanonicCurve(configuration, edge, curve);
    // The kind is noted before the curve is removed, since the cast cannot be made afterwards.
    const bool circle = dynamic_cast<QRVCircle*>(curve) != nullptr;
    if (curve) curve->GetFactory()->Remove(curve);
    if (circle) {
      arc = edge;
      return 1;
    }
  }
  return 0;
}

// Takes the edges of the whole body, not of its first domain alone. The list ends up empty when
// the profile has no body.
void QRVSmHopperCanonicServices::DecodeProfileEdges(QRVISpecObject* profile, QRVListPtrQRVEdge& edges) {
  edges.RemoveAll();
  if (QRVBody* body = BodyOf(profile))
    for (QRVCell* cell : body->GetAllCells(1))
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.Append(edge);
}

// Answers 1 when the vertex lies on a free end of either edge. Both edges must have a free end
// first; if one of them has none, the answer is 0 wherever the vertex is.
unsigned char QRVSmHopperCanonicServices::SitsAtExtremityOfWire(QRVVertex* vertex, QRVEdge* first,
                                                                QRVEdge* second, QRVBody* body) {
  if (!vertex || !first || !second || !body) return 0;
  const auto freeEnd = [body](QRVEdge* edge) -> QRVVertex* {
    if (IsAnExtremityVertex(StartOf(edge), body)) return StartOf(edge);
    if (IsAnExtremityVertex(EndOf(edge), body)) return EndOf(edge);
    return nullptr;
  };
  QRVVertex *a = freeEnd(first), *b = freeEnd(second);
  if (!a || !b) return 0;
  return Confused(vertex, a) || Confused(vertex, b) ? 1 : 0;
}

// Cell lists are numbered from 1 and the first vertex is taken, which suits a body made of a
// single point. No body or no vertex gives null.
void QRVSmHopperCanonicServices::GetVertexFromBody(const QRVBody_var& body, QRVVertex*& vertex) {
  vertex = nullptr;
  if (!body) return;
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  if (!vertices.IsEmpty()) vertex = dynamic_cast<QRVVertex*>(vertices[1]);
}

void QRVSmHopperCanonicServices::GetVertexFromSpec(QRVISpecObject* feature, QRVVertex*& vertex) {
  GetVertexFromBody(QRVBody_var(BodyOf(feature)), vertex);
}

void QRVSmHopperCanonicServices::GetPointFromSpec(QRVISpecObject* feature, QRVPoint*& point) {
  QRVVertex* vertex = nullptr;
  GetVertexFromSpec(feature, vertex);
  point = vertex ? vertex->GetPoint() : nullptr;
}

// The point keeps its value when the body has no vertex, so callers that must tell the difference
// set it beforehand.
void QRVSmHopperCanonicServices::GetMathPointFromBody(const QRVBody_var& body, QRVMathPoint& point) {
  QRVVertex* vertex = nullptr;
  GetVertexFromBody(body, vertex);
  if (vertex) point = vertex->GetMathPoint();
}

// Only the b pair can be swapped; the a pair is the reference. With a running from (0,0,0) to
// (1,0,0) and b from (5,0,1) to (2,0,1), the product is -3 and b is swapped. Perpendicular edges
// and missing points leave the order as given.
void QRVSmHopperCanonicServices::GetCorrespondingVertices(QRVVertex* a1, QRVVertex* a2, QRVVertex*& b1,
                                                          QRVVertex*& b2) {
  if (!a1 || !a2 || !b1 || !b2 || !a1->GetPoint() || !a2->GetPoint() || !b1->GetPoint() || !b2->GetPoint())
    return;
  if ((a2->GetMathPoint() - a1->GetMathPoint()) * (b2->GetMathPoint() - b1->GetMathPoint()) < 0)
    std::swap(b1, b2);
}
