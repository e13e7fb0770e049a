/*
 * Turns an imprint into lookup tables once, at construction. The faces beside each edge and the
 * edges at each vertex are recorded first; faces are then joined into regions across uncut edges,
 * and the cuts around each region settle its side. The lookups only read those tables, while the
 * open ends are worked out afresh from the cuts at each call. The imprint is held by reference and
 * must outlive the graph.
 */
#include "QRVShellGraph.h"

#include <unordered_set>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVPartition.h"

namespace {
// The lookups return references, so a miss needs an empty list that outlives the call.
const std::vector<QRVShellGraph::Side> kNoSide;
const std::vector<QRVEdge*> kNoEdge;

}  // namespace

QRVShellGraph::QRVShellGraph(const QRVImprint& imprint) : _imprint(imprint) {
  for (const QRVShellImage& image : imprint.GetShells()) {
    if (!image.touched) continue;
    for (const auto& [face, shellSign] : image.faces)
      for (QRVLoop* loop : face->GetLoops())
        for (int position = 1; position <= loop->GetCellCount(); ++position) {
          short loopSign;
          QRVEdge* edge = loop->GetEdge(position, &loopSign);
          std::vector<Side>& sides = _beside[edge];
          // An empty list means that the edge is met for the first time, so it is entered at its
          // vertices once, however many faces use it.
          if (sides.empty())
            for (const int end : {QRVEdge::Start, QRVEdge::End})
              _edgesAt[edge->GetVertex(end)].push_back(edge);
          sides.push_back({face, loopSign, shellSign});
        }
  }
  // Classify indexes the regions through RegionOf, so they must exist first.
  Flood(imprint);
  Classify(imprint);
}

const std::vector<QRVShellGraph::Side>& QRVShellGraph::FacesBeside(const QRVEdge& edge) const {
  const auto found = _beside.find(&edge);
  return found == _beside.end() ? kNoSide : found->second;
}

const std::vector<QRVEdge*>& QRVShellGraph::EdgesAt(const QRVVertex& vertex) const {
  const auto found = _edgesAt.find(&vertex);
  return found == _edgesAt.end() ? kNoEdge : found->second;
}

int QRVShellGraph::RegionOf(const QRVFace& face) const {
  const auto found = _regionOf.find(&face);
  return found == _regionOf.end() ? -1 : found->second;
}

// Faces that share an edge which is not a cut belong to one region.
void QRVShellGraph::Flood(const QRVImprint& imprint) {
  std::vector<QRVSignedFace> faces;
  // A face met twice keeps its first rank and its first sign.
  std::unordered_map<const QRVFace*, int> rank;
  for (const QRVShellImage& image : imprint.GetShells())
    if (image.touched)
      for (const QRVSignedFace& face : image.faces)
        if (rank.emplace(face.face, static_cast<int>(faces.size())).second) faces.push_back(face);

  QRVPartition partition(static_cast<int>(faces.size()));
  for (const auto& [edge, sides] : _beside) {
    if (imprint.FindCut(*edge)) continue;
    // The lookup by at() cannot miss, because _beside was filled from the same touched shells as
    // the ranks.
    for (const Side& side : sides) partition.Join(rank.at(sides.front().face), rank.at(side.face));
  }
  for (const std::vector<int>& part : partition.Parts()) {
    Region& region = _regions.emplace_back();
    for (const int i : part) {
      region.faces.push_back(faces[i]);
      _regionOf[faces[i].face] = static_cast<int>(_regions.size()) - 1;
    }
  }
}

void QRVShellGraph::Classify(const QRVImprint& imprint) {
  for (const QRVCutEdge& cut : imprint.GetCutEdges())
    for (const Side& side : FacesBeside(*cut.edge)) {
      int& regionSide = _regions[RegionOf(*side.face)].side;
      const short here = SideOf(cut, side);
      // The first cut sets the side. A later one that differs sets 0, which no product of signs
      // equals, so 0 stays: sides 1, -1, 1 end as 0. A region that lies on both sides of one cut
      // also ends as 0.
      if (regionSide == 2)
        regionSide = here;
      else if (regionSide != here)
        regionSide = 0;
    }
}

// A cut that ends inside a face lies in no loop, and still counts at its ends.
std::vector<QRVVertex*> QRVShellGraph::OpenEnds() const {
  std::unordered_set<const QRVVertex*> border;
  for (const auto& [edge, sides] : _beside)
    if (sides.size() == 1)
      for (const int end : {QRVEdge::Start, QRVEdge::End}) border.insert(edge->GetVertex(end));

  std::vector<QRVVertex*> ends;
  std::unordered_map<const QRVVertex*, int> cutsAt;
  auto count = [&](const QRVEdge& edge) {
    // A closed cut, with one vertex at both ends, counts it twice and so leaves no open end there.
    for (const int end : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* vertex = edge.GetVertex(end); ++cutsAt[vertex] == 1) ends.push_back(vertex);
  };
  for (const QRVCutEdge& cut : _imprint.GetCutEdges()) count(*cut.edge);
  std::erase_if(ends,
                [&](const QRVVertex* vertex) { return cutsAt[vertex] != 1 || border.contains(vertex); });
  return ends;
}
