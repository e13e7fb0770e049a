// Wires parted at vertices: each side of a parted vertex gets its own copy, created from the old edge that
// it bounds, and each edge that ends there is rebuilt on that copy, created from the old edge alone. A
// closed wire parted at one vertex opens there; groups of wires stop sharing vertices with each other.
#include <algorithm>
#include <unordered_set>

#include "QRVDisassembly.h"
#include "QRVEdge.h"
#include "QRVVertex.h"

namespace {
std::vector<QRVCell*> CarriersOf(const QRVCell& cell) {
  std::vector<QRVCell*> carriers;
  for (QRVCell* carrier : cell.GetAllCarriers()) carriers.push_back(carrier);
  return carriers;
}

// The vertex at which a signed edge starts or ends in its wire's running order.
int RunningEnd(short sign, bool atStart) { return (sign > 0) == atStart ? QRVEdge::Start : QRVEdge::End; }
}  // namespace

bool QRVDisassembly::AddToWire(QRVWire& wire, QRVEdge& edge, short sign,
                               const std::unordered_map<const QRVVertex*, QRVVertex*>& copies) const {
  if (copies.empty()) {
    wire.AddCell(edge, sign);
    return false;
  }
  QRVEdge* rebuilt = RebuildEdge(edge, copies);
  journal.Created({&edge}, rebuilt);
  wire.AddCell(*rebuilt, sign);
  return true;
}

bool QRVDisassembly::PartWires(const std::vector<const QRVVertex*>& vertices) {
  const std::unordered_set<const QRVVertex*> parting(vertices.begin(), vertices.end());
  bool parted = false;
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetTypeCode() != QRVTypeCode::Wire) {
      result.AddDomain(*domain);
      continue;
    }
    const auto& wire = static_cast<const QRVWire&>(*domain);
    const int count = wire.GetCellCount();
    const bool closed = wire.IsClosed() != 0;
    // Vertex r lies between edges r and r + 1; only inner vertices, and the closing one, have two sides.
    std::vector<int> cuts;
    for (int r = closed ? 0 : 1; r < count; ++r)
      if (parting.contains(wire.GetVertex(r))) cuts.push_back(r);
    if (cuts.empty()) {
      result.AddDomain(*domain);
      continue;
    }
    parted = true;
    // Runs of edge positions between cuts, the run that holds the first edge first.
    std::vector<std::vector<int>> runs;
    if (closed) {
      for (size_t i = 0; i < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[(i + 1) % cuts.size()];
        std::vector<int> run;
        for (int position = from + 1;; ++position) {
          const int edge = (position - 1) % count + 1;
          run.push_back(edge);
          if (edge % count == to % count) break;
        }
        runs.push_back(run);
      }
      std::rotate(runs.begin(), runs.end() - 1, runs.end());
      if (cuts.front() == 0) std::rotate(runs.begin(), runs.begin() + 1, runs.end());
    } else {
      int from = 0;
      for (const int cut : cuts) {
        std::vector<int> run;
        for (int position = from + 1; position <= cut; ++position) run.push_back(position);
        runs.push_back(run);
        from = cut;
      }
      std::vector<int> last;
      for (int position = from + 1; position <= count; ++position) last.push_back(position);
      runs.push_back(last);
    }
    for (const std::vector<int>& run : runs) {
      QRVWire* rebuilt = result.CreateWire();
      for (size_t k = 0; k < run.size(); ++k) {
        short sign;
        QRVEdge* edge = wire.GetEdge(run[k], &sign);
        std::unordered_map<const QRVVertex*, QRVVertex*> copies;
        for (const bool atStart : {true, false}) {
          const bool runEnd = atStart ? k == 0 : k + 1 == run.size();
          QRVVertex* vertex = edge->GetVertex(RunningEnd(sign, atStart));
          if (!runEnd || !parting.contains(vertex) ||
              (!closed && wire.GetVertexPosition(vertex) % count == 0))
            continue;
          QRVVertex* copy = CopyVertex(*vertex, CarriersOf(*edge));
          journal.Created({edge}, copy);
          copies[vertex] = copy;
        }
        AddToWire(*rebuilt, *edge, sign, copies);
      }
      result.AddDomain(*rebuilt);
    }
  }
  return parted;
}

bool QRVDisassembly::PartGroups(const std::vector<Group>& groups) {
  // The groups whose wires meet at each vertex, and each group's copy of a vertex that several share.
  std::unordered_map<const QRVVertex*, std::vector<int>> groupsAt;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g)
    for (const QRVWire* wire : groups[g].wires)
      for (int r = 0; r <= wire->GetCellCount(); ++r) {
        std::vector<int>& at = groupsAt[wire->GetVertex(r)];
        if (std::find(at.begin(), at.end(), g) == at.end()) at.push_back(g);
      }
  std::unordered_map<const QRVWire*, QRVWire*> rebuiltWires;
  bool parted = false;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    std::unordered_map<const QRVVertex*, QRVVertex*> copies;
    for (const QRVWire* wire : groups[g].wires) {
      QRVWire* rebuilt = result.CreateWire();
      for (int position = 1; position <= wire->GetCellCount(); ++position) {
        short sign;
        QRVEdge* edge = wire->GetEdge(position, &sign);
        std::unordered_map<const QRVVertex*, QRVVertex*> own;
        for (const int end : {QRVEdge::Start, QRVEdge::End}) {
          const QRVVertex* vertex = edge->GetVertex(end);
          if (groupsAt.at(vertex).size() < 2) continue;
          auto [copy, added] = copies.emplace(vertex, nullptr);
          if (added) {
            copy->second = CopyVertex(*vertex, groups[g].faces);
            journal.Created({edge}, copy->second);
          }
          own[vertex] = copy->second;
        }
        parted = AddToWire(*rebuilt, *edge, sign, own) || parted;
      }
      rebuiltWires[wire] = rebuilt;
    }
  }
  for (QRVDomain* domain : body.GetDomains()) {
    const auto rebuilt = rebuiltWires.find(static_cast<const QRVWire*>(domain));
    result.AddDomain(rebuilt == rebuiltWires.end() || !parted ? *domain : *rebuilt->second);
  }
  return parted;
}

std::vector<const QRVVertex*> QRVDisassembly::VerticesOnRips() const {
  std::vector<const QRVVertex*> vertices;
  if (!support) return vertices;
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetTypeCode() == QRVTypeCode::Wire)
      for (QRVCell* vertex : domain->GetAllCells(0))
        if (vertex->GetCarriers(support).Size() > 1) vertices.push_back(static_cast<QRVVertex*>(vertex));
  return vertices;
}
