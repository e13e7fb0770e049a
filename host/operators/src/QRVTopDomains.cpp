// Domains over existing cells. Cells of one dimension connect through the cells they share, and each
// connected group becomes a domain whose signs spread from one given sign.
#include "QRVTopDomains.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "QRVFreeBorders.h"
#include "QRVOperatorSupport.h"

namespace {

const short NoSign = QRVDomain::Undetermined;

// Groups by union of the cells that share a boundary cell. Edges connect only through a vertex that exactly
// two of them share.
std::vector<std::vector<std::size_t>> ConnectedGroups(const std::vector<QRVCell*>& cells) {
  std::vector<std::size_t> parent(cells.size());
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // Each cell below with the places of the cells that use it, side by side once sorted.
  std::vector<std::pair<QRVCell*, std::size_t>> sharers;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int dimension = cells[i]->GetDimension();
    if (dimension == 1 || dimension == 2)
      for (QRVCell* below : cells[i]->GetAllCells(dimension - 1)) sharers.emplace_back(below, i);
  }
  std::sort(sharers.begin(), sharers.end());
  for (std::size_t first = 0, last = 0; first < sharers.size(); first = last) {
    QRVCell* below = sharers[first].first;
    while (last < sharers.size() && sharers[last].first == below) ++last;
    const bool connects = below->GetDimension() == 1 || last - first == 2;
    for (std::size_t k = first + 1; connects && k < last; ++k)
      parent[root(sharers[k].second)] = root(sharers[first].second);
  }
  std::map<std::size_t, std::size_t> groupOf;
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    auto [it, added] = groupOf.try_emplace(root(i), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  return groups;
}

// The sign of an edge in a face's loops.
short SignInFace(const QRVFace& face, const QRVEdge& edge) {
  for (QRVLoop* loop : face.GetLoops()) {
    short sign;
    if (loop->Locate(&edge, &sign)) return sign;
  }
  return 0;
}

class DomainMaker {
 public:
  DomainMaker(QRVBody& body, const std::vector<QRVCell*>& cells, const std::vector<short>& signs)
      : _body(body), _cells(cells), _signs(signs) {}

  QRVDomain* Make(const std::vector<std::size_t>& group) {
    switch (_cells[group[0]]->GetDimension()) {
      case 2:
        return Shell(group);
      case 1:
        return Wire(group);
      default: {
        QRVDomain* domain = _body.CreateDomain(_cells[group[0]]->GetDimension());
        domain->AddCell(*_cells[group[0]], 1);
        return domain;
      }
    }
  }

 private:
  // The cell whose sign orients the group: the first with a given sign, else the first listed with 1.
  std::pair<std::size_t, short> Reference(const std::vector<std::size_t>& group) const {
    for (std::size_t i : group)
      if (_signs[i] != NoSign) return {i, _signs[i]};
    return {group[0], 1};
  }

  // Two faces across an edge agree when they lie on opposite sides of it: l1 o1 = -l2 o2. The signs
  // spread from the reference face outwards; a face reached takes its sign from the first face of the
  // queue that shares an edge with it, across the first such edge of that face's own edges. Each face's
  // edges are read once, so that a face bounded by many edges, as a wall with a long outline, costs its
  // edges and not its edges times the faces of the group.
  QRVDomain* Shell(const std::vector<std::size_t>& group) {
    std::vector<std::vector<QRVCell*>> edgesOf(group.size());
    std::unordered_map<const QRVCell*, std::vector<std::size_t>> facesOn;  // places in the group
    for (std::size_t g = 0; g < group.size(); ++g) {
      const QRVList<QRVCell*> edges = _cells[group[g]]->GetAllCells(1);
      edgesOf[g].assign(edges.begin(), edges.end());
      for (QRVCell* edge : edgesOf[g]) {
        std::vector<std::size_t>& faces = facesOn[edge];
        if (faces.empty() || faces.back() != g) faces.push_back(g);
      }
    }
    constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    std::vector<short> sign(group.size(), 0);
    std::vector<bool> done(group.size(), false);
    const auto [first, firstSign] = Reference(group);
    const auto reference =
        static_cast<std::size_t>(std::find(group.begin(), group.end(), first) - group.begin());
    sign[reference] = firstSign;
    done[reference] = true;
    std::vector<std::size_t> queue{reference};
    std::vector<std::size_t> across(group.size(), None);  // the first shared edge's place in the face's edges
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const std::size_t f = queue[k];
      auto* face = static_cast<QRVFace*>(_cells[group[f]]);
      std::vector<std::size_t> reached;
      for (std::size_t e = 0; e < edgesOf[f].size(); ++e)
        for (const std::size_t g : facesOn[edgesOf[f][e]])
          if (!done[g] && across[g] == None) {
            across[g] = e;
            reached.push_back(g);
          }
      // In the order of the group, as the faces are listed.
      std::sort(reached.begin(), reached.end());
      for (const std::size_t g : reached) {
        auto* other = static_cast<QRVFace*>(_cells[group[g]]);
        auto& edge = static_cast<QRVEdge&>(*edgesOf[f][across[g]]);
        const short l1 = SignInFace(*face, edge);
        const short l2 = SignInFace(*other, edge);
        sign[g] = _signs[group[g]] != NoSign ? _signs[group[g]] : short(-l1 * l2 * sign[f]);
        done[g] = true;
        queue.push_back(g);
      }
    }
    QRVShell* shell = _body.CreateShell();
    for (std::size_t g = 0; g < group.size(); ++g) shell->AddCell(*_cells[group[g]], sign[g]);
    return shell;
  }

  // The chain runs through the vertices that two edges of the group share, oriented by the reference edge; a
  // closed one starts at the first listed edge.
  QRVDomain* Wire(const std::vector<std::size_t>& group) {
    std::map<const QRVVertex*, std::vector<QRVEdge*>> at;
    for (std::size_t i : group) {
      auto* edge = static_cast<QRVEdge*>(_cells[i]);
      for (const int side : {QRVEdge::Start, QRVEdge::End}) at[edge->GetVertex(side)].push_back(edge);
    }
    const auto next = [&](const QRVSignedEdge& from) -> QRVSignedEdge {
      const QRVVertex* end = QRVCellBuild::LastVertex(from);
      const auto& edges = at[end];
      if (edges.size() != 2) return {nullptr, 0};
      QRVEdge* edge = edges[0] == from.edge ? edges[1] : edges[0];
      return {edge, short(edge->GetVertex(QRVEdge::Start) == end ? 1 : -1)};
    };
    const auto [reference, referenceSign] = Reference(group);
    const QRVSignedEdge start{static_cast<QRVEdge*>(_cells[reference]), referenceSign};
    std::vector<QRVSignedEdge> chain{start};
    bool closed = false;
    for (QRVSignedEdge edge = next(start); edge.edge; edge = next(edge)) {
      if (edge.edge == start.edge) {
        closed = true;
        break;
      }
      chain.push_back(edge);
    }
    if (!closed) {
      std::vector<QRVSignedEdge> before;
      for (QRVSignedEdge edge = next({start.edge, short(-start.sign)}); edge.edge; edge = next(edge))
        before.push_back(edge);
      // Found walking backwards: they join the chain in the other order and sense.
      std::vector<QRVSignedEdge> forward;
      for (auto it = before.rbegin(); it != before.rend(); ++it)
        forward.push_back({it->edge, short(-it->sign)});
      chain.insert(chain.begin(), forward.begin(), forward.end());
    } else {
      const auto first = std::find_if(chain.begin(), chain.end(),
                                      [&](const QRVSignedEdge& e) { return e.edge == _cells[group[0]]; });
      std::rotate(chain.begin(), first, chain.end());
    }
    for (QRVSignedEdge& edge : chain)
      if (const std::size_t i = PlaceOf(edge.edge); _signs[i] != NoSign) edge.sign = _signs[i];
    return QRVCellBuild::Wire(_body, chain);
  }

  // Where a listed cell stands in the list, which holds each cell once.
  std::size_t PlaceOf(const QRVCell* cell) {
    if (_places.empty())
      for (std::size_t i = 0; i < _cells.size(); ++i) _places.emplace(_cells[i], i);
    return _places.at(cell);
  }

  QRVBody& _body;
  const std::vector<QRVCell*>& _cells;
  const std::vector<short>& _signs;
  std::unordered_map<const QRVCell*, std::size_t> _places;
};

}  // namespace

HRESULT QRVCreateTopCreateDomains(QRVGeoFactory*, QRVBody* body, const QRVListPtrQRVCell& cells,
                                  const QRVList<short>* signs, QRVListPtrQRVDomain* domains, QRVTopData*) {
  if (!body) QRV_OPERATOR_FAIL(NullInput);
  std::vector<QRVCell*> listed;
  std::vector<short> given;
  std::unordered_set<const QRVCell*> seen;
  listed.reserve(cells.Size());
  given.reserve(cells.Size());
  seen.reserve(cells.Size());
  for (int position = 1; position <= cells.Size(); ++position) {
    if (!cells[position] || !seen.insert(cells[position]).second) continue;
    listed.push_back(cells[position]);
    const short sign = signs && position <= signs->Size() ? (*signs)[position] : NoSign;
    given.push_back(sign == 1 || sign == -1 ? sign : NoSign);
  }
  // Groups of one dimension only: the union never joins cells of two dimensions.
  DomainMaker maker(*body, listed, given);
  for (const auto& group : ConnectedGroups(listed)) {
    QRVDomain* domain = maker.Make(group);
    body->AddDomain(*domain);
    if (domains) domains->Append(domain);
  }
  return S_OK;
}

// --- borders

QRVTopBoundary::QRVTopBoundary(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, QRVDomain* domain,
                               QRVCell* cell)
    : QRVTopOperator(factory, topData), _body(body), _domain(domain), _cell(cell) {}

int QRVTopBoundary::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  QRVBody* result = GetFactory()->CreateBody();
  for (const auto& chain : QRVChainBorders(QRVFreeBorderEdges(*_body, _domain))) {
    if (_cell &&
        std::none_of(chain.begin(), chain.end(), [&](const QRVBorderEdge& e) { return e.edge == _cell; }))
      continue;
    std::vector<QRVSignedEdge> edges;
    for (const QRVBorderEdge& edge : chain) edges.push_back({edge.edge, edge.sign});
    result->AddDomain(*QRVCellBuild::Wire(*result, edges));
  }
  SetResult(result->GetDomainCount() ? result : nullptr);
  return 0;
}

QRVTopBoundary* QRVCreateTopBoundary(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                     QRVDomain* domain, QRVCell* cell, int) {
  return new QRVTopBoundary(factory, topData, body, domain, cell);
}

// --- tangent chains

QRVTopEdgePropagation::QRVTopEdgePropagation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                             QRVEdge* edge)
    : QRVTopOperator(factory, topData), _skin(skin), _edge(edge) {}

namespace {
// The running tangent at the end (or start) of a signed edge.
QRVMathDirection TangentAt(const QRVBorderEdge& edge, bool atEnd) {
  const int side = (edge.sign > 0) == atEnd ? QRVEdge::End : QRVEdge::Start;
  const QRVMathVector tangent = edge.edge->GetTangent(edge.edge->GetParam(side));
  return edge.sign > 0 ? tangent : -tangent;
}
bool Smooth(const QRVBorderEdge& before, const QRVBorderEdge& after) {
  return TangentAt(before, true).GetAngleTo(TangentAt(after, false)) <= QRVEdge::SharpnessTolerance;
}
}  // namespace

// The chain of the whole border through the edge is cut at its corners, and the stretch through the edge is
// kept; a border with no corner is kept whole.
int QRVTopEdgePropagation::RunOperator() {
  QRV_REQUIRE_BODY(_skin);
  if (!_edge) QRV_OPERATOR_FAIL(NullInput);
  SetResult(nullptr);
  for (const auto& chain : QRVChainBorders(QRVFreeBorderEdges(*_skin))) {
    const auto found =
        std::find_if(chain.begin(), chain.end(), [&](const QRVBorderEdge& e) { return e.edge == _edge; });
    if (found == chain.end()) continue;
    const std::size_t n = chain.size(), at = found - chain.begin();
    const bool closed = QRVCellBuild::LastVertex({chain.back().edge, chain.back().sign}) ==
                        QRVCellBuild::FirstVertex({chain.front().edge, chain.front().sign});
    const auto junction = [&](std::size_t k) {  // between k and k + 1
      return (closed || k + 1 < n) && Smooth(chain[k % n], chain[(k + 1) % n]);
    };
    std::size_t first = at, count = 1;
    while (count < n && (closed || first > 0) && junction((first + n - 1) % n))
      first = (first + n - 1) % n, ++count;
    while (count < n && junction((first + count - 1) % n)) ++count;
    std::vector<QRVSignedEdge> edges;
    for (std::size_t k = 0; k < count; ++k)
      edges.push_back({chain[(first + k) % n].edge, chain[(first + k) % n].sign});
    QRVBody* result = GetFactory()->CreateBody();
    result->AddDomain(*QRVCellBuild::Wire(*result, edges));
    SetResult(result);
  }
  return 0;
}

QRVTopEdgePropagation* QRVCreateTopEdgePropagation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                                   QRVEdge* edge) {
  return new QRVTopEdgePropagation(factory, topData, skin, edge);
}

// --- new domains over the same cells

QRVBody* QRVCreateTopToolsDuplicateDomains(QRVGeoFactory* factory, QRVTopData*, QRVBody* body,
                                           int dimension) {
  QRV_REQUIRE_BODY(body);
  QRVBody* result = factory->CreateBody();
  for (QRVDomain* domain : body->GetDomains()) {
    if (dimension >= 0 && domain->GetDimension() != dimension) continue;
    QRVDomain* copy = result->CreateDomain(domain->GetDimension());
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign;
      QRVCell* cell = domain->GetCell(position, &sign);
      copy->AddCell(*cell, sign);
    }
    result->AddDomain(*copy);
  }
  return QRVFinishResult(result, 1);
}
