// The boundary wires of a corner as the corner operators hold them: bodies of one wire, usually of one
// edge.
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"

// The edge of a body that holds exactly one, else null.
inline QRVEdge* QRVSmOnlyEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  const QRVListPtrQRVCell edges = body->GetAllCells(1);
  return edges.Size() == 1 ? static_cast<QRVEdge*>(edges[1]) : nullptr;
}

// The first domain of a body when it is a wire, else null.
inline QRVWire* QRVSmFirstWireOf(const QRVBody* body) {
  if (!body || !body->GetDomainCount()) return nullptr;
  return dynamic_cast<QRVWire*>(body->GetDomain(1));
}

// A vertex that both edges bound, the first edge's start first; null when they share none.
inline QRVVertex* QRVSmCommonVertex(const QRVEdge& a, const QRVEdge* b) {
  if (!b) return nullptr;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = a.GetVertex(side);
    if (vertex == b->GetVertex(QRVEdge::Start) || vertex == b->GetVertex(QRVEdge::End)) return vertex;
  }
  return nullptr;
}
