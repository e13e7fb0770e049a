// The disassembly's cell-graph work: copies of the cells at which a body is parted, and the edges and
// faces rebuilt around them. A rebuilt cell keeps its direction, signs, geometry objects and links; a
// parted cell keeps only the links on its own side.
#pragma once

#include <unordered_map>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVOperatorSupport.h"

class QRVEdge;
class QRVFace;
class QRVVertex;

struct QRVDisassembly {
  QRVBody& body;
  QRVBody* support;
  const QRVJournalWriter& journal;
  QRVBody& result;

  // A new vertex at the same point, with those links of the vertex that lie on this side: on one of the
  // side's carriers, or on their borders. With no carriers to tell the side, it keeps them all.
  QRVVertex* CopyVertex(const QRVVertex& vertex, const std::vector<QRVCell*>& side) const;
  // The links of the cell to the carriers of this side only.
  static void KeepLinksOnSide(QRVCell& copy, const QRVCell& of, const std::vector<QRVCell*>& side);
  // The edge again on its edge curve and sign, with vertices replaced where the map has them, and the links
  // of the edge on that side.
  QRVEdge* RebuildEdge(const QRVEdge& edge, const std::unordered_map<const QRVVertex*, QRVVertex*>& vertices,
                       const std::vector<QRVCell*>& side = {}) const;
  // Adds the edge to the wire, or its rebuilt form, created from it, on the copies of its vertices; true
  // when it had to be rebuilt.
  bool AddToWire(QRVWire& wire, QRVEdge& edge, short sign,
                 const std::unordered_map<const QRVVertex*, QRVVertex*>& copies) const;
  // The face again on its surface and sign, with edges replaced where the map has them.
  QRVFace* RebuildFace(const QRVFace& face, const std::unordered_map<const QRVEdge*, QRVEdge*>& edges) const;

  // The faces of the shells parted along the edges; false when no edge parts anything.
  bool PartShells(const std::vector<const QRVEdge*>& edges);
  // The wires parted at the vertices; false when no vertex parts anything.
  bool PartWires(const std::vector<const QRVVertex*>& vertices);
  // The wires of each group rebuilt apart from the other groups'.
  struct Group {
    std::vector<QRVWire*> wires;
    std::vector<QRVCell*> faces;
  };
  bool PartGroups(const std::vector<Group>& groups);
  // The vertices of the wires that lie on several cells of the support.
  std::vector<const QRVVertex*> VerticesOnRips() const;
};
