// Where the cutting edges of two shapes cross on one domain of the support: the vertices of the
// intersection of their edges, each with the edge and the shape face of both shapes there.
#include <vector>

#include "QRVError.h"
#include "QRVHybIntersect.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVTopDomains.h"

// One entry is added per lying edge, null included, so that a position means the same edge in both
// lists.
HRESULT QRVSmLyingOnEdgeChecker::GetSupportDomains(const QRVListPtrQRVSmLyingOnEdge& lyingEdges,
                                                   QRVListPtrQRVDomain& domains) const {
  domains.RemoveAll();
  for (QRVSmLyingOnEdge* lyingEdge : lyingEdges) {
    QRVDomain* domain = nullptr;
    GetDomainCell(lyingEdge ? lyingEdge->GetSupport() : nullptr, domain);
    domains.Append(domain);
  }
  return S_OK;
}

HRESULT QRVSmLyingOnEdgeChecker::GetInterShapeVertices(const QRVListPtrQRVSmLyingOnEdge& lyingEdges,
                                                       QRVListPtrQRVSmVertexLyingOnInside& vertices) const {
  vertices.RemoveAll();
  QRVListPtrQRVDomain domains;
  GetSupportDomains(lyingEdges, domains);
  QRVRawCollint pending;
  for (int i = 1; i <= lyingEdges.Size(); ++i) pending.Append(i);
  // Each pass takes the domain of the first pending position and all positions that share it, so
  // pending shrinks until it is empty. For domains A, B, A the first pass takes 1 and 3, the
  // second 2.
  while (!pending.IsEmpty()) {
    QRVBody* group = nullptr;
    GetBodyEdgesSameDomainSupport(lyingEdges, domains, pending, group);
    if (!group) continue;
    const QRVSmOwnedBody owned(*group->GetFactory(), group);
    QRVListPtrQRVSmVertexLyingOnInside crossings;
    CreateInterShapeVertices(group, crossings);
    vertices.Append(crossings);
  }
  return S_OK;
}

// The edges at the pending positions whose support lies in the first pending position's domain; the other
// positions stay pending.
HRESULT QRVSmLyingOnEdgeChecker::GetBodyEdgesSameDomainSupport(const QRVListPtrQRVSmLyingOnEdge& lyingEdges,
                                                               const QRVListPtrQRVDomain& domains,
                                                               QRVRawCollint& positions,
                                                               QRVBody*& body) const {
  body = nullptr;
  if (positions.IsEmpty()) return E_FAIL;
  QRVDomain* domain = domains[positions[1]];
  QRVListPtrQRVCell edges;
  QRVRawCollint rest;
  for (const int position : positions) {
    if (domains[position] != domain) {
      rest.Append(position);
      continue;
    }
    if (QRVEdge* edge = lyingEdges[position] ? lyingEdges[position]->GetEdge() : nullptr) edges.Append(edge);
  }
  // Must come before the returns below: a failing group would otherwise leave its positions
  // pending, and the loop of GetInterShapeVertices would not end.
  positions = rest;
  if (edges.IsEmpty() || !edges[1]->GetFactory()) return E_FAIL;
  QRVGeoFactory* factory = edges[1]->GetFactory();
  body = factory->CreateBody();
  QRVTopData withoutJournal(GetConfig(), nullptr);
  return QRVCreateTopCreateDomains(factory, body, edges, nullptr, nullptr, &withoutJournal);
}

// Makes one body per domain so that the domains can be intersected pair by pair. The bodies go to
// the caller, who has to remove them without the domain they share with the given body.
HRESULT QRVSmLyingOnEdgeChecker::CreateSingleDomainBodies(QRVBody* body, QRVListPtrQRVBody& bodies) const {
  bodies.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    QRVBody* single = body->GetFactory()->CreateBody();
    single->AddDomain(*domain);
    bodies.Append(single);
  }
  return S_OK;
}

HRESULT QRVSmLyingOnEdgeChecker::CreateInterShapeVertices(
    QRVBody* body, QRVListPtrQRVSmVertexLyingOnInside& vertices) const {
  vertices.RemoveAll();
  if (!body) return E_FAIL;
  if (body->GetDomainCount() < 2) return S_OK;
  QRVListPtrQRVBody singles;
  CreateSingleDomainBodies(body, singles);
  // Each holds one domain of the body, which lives on: they go alone.
  std::vector<QRVSmOwnedBody> owned;
  for (QRVBody* single : singles) owned.emplace_back(*single->GetFactory(), single, QRVSmRemoval::Alone);
  // Each pair is met once and no body meets itself: three bodies give 1-2, 1-3 and 2-3.
  for (int i = 1; i <= singles.Size(); ++i)
    for (int j = i + 1; j <= singles.Size(); ++j) {
      QRVListPtrQRVSmVertexLyingOnInside crossings;
      CreateInterShapeVertex(singles[i], singles[j], crossings);
      vertices.Append(crossings);
    }
  return S_OK;
}

// The intersection stays null until Run has finished, so the caller can tell from the pointer
// alone that there is nothing to work on.
HRESULT QRVSmLyingOnEdgeChecker::CreateIntersection(QRVBody* first, QRVBody* second,
                                                    QRVBody*& intersection) const {
  intersection = nullptr;
  QRVTopData withoutJournal(GetConfig(), nullptr);
  return QRVProtect(
      [&] {
        std::unique_ptr<QRVHybIntersect> intersect(
            QRVCreateTopIntersect(first->GetFactory(), &withoutJournal, first, second));
        intersect->SetFreezeMode(QRVBodyFreezeOff);
        intersect->Run();
        intersection = intersect->GetResult();
        return S_OK;
      },
      QRV_HERE);
}

// Crossings of two shapes: at a lone crossing vertex both edges are enough; the end of a stretch they share
// must have a shape face on both sides, else its two ends are tried as lone vertices.
HRESULT QRVSmLyingOnEdgeChecker::CreateInterShapeVertex(QRVBody* first, QRVBody* second,
                                                        QRVListPtrQRVSmVertexLyingOnInside& vertices) const {
  vertices.RemoveAll();
  QRVBody* intersection = nullptr;
  CreateIntersection(first, second, intersection);
  // The intersection is not removed: the crossings found keep its vertices.
  if (!intersection) return S_OK;
  // The domains of both shapes, which live on: it goes alone.
  const QRVSmOwnedBody owned(*first->GetFactory(), first->GetFactory()->CreateBody(), QRVSmRemoval::Alone);
  // A body with the domains of both shapes lets one carrier lookup find what lies under a crossing
  // on either side; BelongsTo then tells the shapes apart.
  QRVBody* both = owned.Get();
  for (QRVBody* body : {first, second})
    for (QRVDomain* domain : body->GetDomains()) both->AddDomain(*domain);

  QRVListPtrQRVCell candidates;
  for (QRVDomain* domain : intersection->GetDomains()) {
    if (domain->GetDimension() == 0) {
      candidates.Append(domain->GetCells());
      continue;
    }
    auto* wire = dynamic_cast<QRVWire*>(domain);
    // A closed stretch has no ends to stand for the crossing and gives no record.
    if (!wire || wire->IsClosed()) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    QRVSmVertexLyingOnInside* record = nullptr;
    // The strict search gives one record per stretch, from its start if possible, else from its
    // end. When both fail, the two ends join the lone vertices, so the stretch can still give up
    // to two records, for which faces are not required.
    CreateInterShapeVertex(start, first, second, both, 1, record);
    if (!record) CreateInterShapeVertex(end, first, second, both, 1, record);
    if (record) {
      vertices.Append(record);
    } else {
      candidates.Append(start);
      candidates.Append(end);
    }
  }
  for (QRVCell* candidate : candidates) {
    QRVSmVertexLyingOnInside* record = nullptr;
    CreateInterShapeVertex(candidate, first, second, both, 0, record);
    if (record) vertices.Append(record);
  }
  return S_OK;
}

// Sorts the carriers of the crossing by shape and needs an edge from each. The faces are required
// only when strict is set and may otherwise be null in the record, which the caller owns.
HRESULT QRVSmLyingOnEdgeChecker::CreateInterShapeVertex(QRVCell* cell, QRVBody* first, QRVBody* second,
                                                        QRVBody* both, unsigned char strict,
                                                        QRVSmVertexLyingOnInside*& vertex) const {
  vertex = nullptr;
  auto* crossing = dynamic_cast<QRVVertex*>(cell);
  if (!crossing) return E_FAIL;
  QRVEdge *firstEdge = nullptr, *secondEdge = nullptr;
  QRVCell *firstFace = nullptr, *secondFace = nullptr;
  for (QRVCell* under : crossing->GetCarriers(both)) {
    const bool inFirst = under->BelongsTo(first);
    // The references write straight to the edge and face of the shape that the carrier belongs to.
    // GetGoodLyingEdge clears them before it searches, so with several vertex or edge carriers in
    // one shape the last one decides.
    QRVEdge*& edge = inFirst ? firstEdge : secondEdge;
    QRVCell*& face = inFirst ? firstFace : secondFace;
    if (under->GetDimension() == 0) {
      GetGoodLyingEdge(under, inFirst ? first : second, strict, edge, face);
    } else if (auto* onEdge = dynamic_cast<QRVEdge*>(under)) {
      edge = onEdge;
      face = GetFaceOnShape(onEdge);
    }
  }
  if (!firstEdge || !secondEdge || (strict && (!firstFace || !secondFace))) return E_FAIL;
  vertex = new QRVSmVertexInterShape(crossing, firstEdge, firstFace, secondEdge, secondFace,
                                     QRVMathDirection(), 1);
  return S_OK;
}

// A vertex with one edge above it, as at the end of a wire, gives that edge. Where more edges
// meet, one is taken only if it alone bounds a face of the shape: of two edges with one on a face
// that one is chosen, while two edges both on faces are ambiguous and fail.
HRESULT QRVSmLyingOnEdgeChecker::GetGoodLyingEdge(QRVCell* vertex, QRVBody* body, unsigned char strict,
                                                  QRVEdge*& edge, QRVCell*& face) const {
  edge = nullptr;
  face = nullptr;
  const QRVList<QRVCellAbove> above = vertex->GetCellsAbove(body);
  if (above.Size() == 1) {
    auto* only = dynamic_cast<QRVEdge*>(above[1].cell);
    if (!only) return E_FAIL;
    QRVCell* onShape = GetFaceOnShape(only);
    // Only the strict search turns down a lone edge without a shape face.
    if (!onShape && strict) return E_FAIL;
    edge = only;
    face = onShape;
    return S_OK;
  }
  QRVEdge* found = nullptr;
  QRVCell* foundFace = nullptr;
  int count = 0;
  for (const QRVCellAbove& cell : above) {
    auto* candidate = dynamic_cast<QRVEdge*>(cell.cell);
    QRVCell* onShape = candidate ? GetFaceOnShape(candidate) : nullptr;
    if (!onShape) continue;
    found = candidate;
    foundFace = onShape;
    ++count;
  }
  // Zero is refused along with two or more, so a vertex with no edge above it also ends here.
  if (count != 1) return E_FAIL;
  edge = found;
  face = foundFace;
  return S_OK;
}

// Goes through the loops of each shape face and returns the first face with a loop that contains
// the edge. Null means that there is no shape or that the edge bounds none of its faces; strict
// searches take both as a failure.
QRVCell* QRVSmLyingOnEdgeChecker::GetFaceOnShape(QRVCell* edge) const {
  if (!_shape || !edge) return nullptr;
  for (QRVCell* face : _shape->GetAllCells(2))
    for (QRVDomain* loop : face->GetBoundingDomains())
      if (loop->Contains(edge)) return face;
  return nullptr;
}
