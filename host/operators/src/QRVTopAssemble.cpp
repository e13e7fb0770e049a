// Assembly as cell-graph work. The steps, for shells:
//   1. Free vertices that coincide are one: the first input's vertex stands for the others.
//   2. Each free edge is cut at the other inputs' free vertices that lie inside it, and every edge that
//      ends on a vertex standing for another is rebuilt on it.
//   3. Free edges with the same two vertices and the same middle are joined into the earlier one.
//   4. Faces with a cut, rebuilt or joined edge are rebuilt over the new edges, and shells joined along an
//      edge form one domain, oriented by the first input: two faces agree across a joined edge when they
//      lie on its two sides, so a shell whose faces do not is reversed by its signs alone.
// Wires join at coincident ends, the first input's wire keeping its direction.
#include "QRVTopAssemble.h"

#include <algorithm>
#include <map>
#include <set>

#include "QRVCellBuild.h"
#include "QRVCoincidence.h"
#include "QRVFreeBorders.h"
#include "QRVOperatorSupport.h"

namespace {

const double Resolution = QRVGetDefaultTolerance().GetResolution();

// An edge of the result standing for an input edge, with the sense relative to it.
using Pieces = std::vector<QRVSignedEdge>;

struct FreeEdge {
  QRVEdge* edge;
  short sign;  // with its shell on the left
  QRVFace* face;
  std::size_t shell;
  bool listed;
};

class ShellAssembly {
 public:
  ShellAssembly(QRVBody& result, const std::vector<QRVDomain*>& shells, const QRVListPtrQRVCell& toMerge,
                const QRVJournalWriter& journal)
      : _result(result), _shells(shells), _toMerge(toMerge), _journal(journal) {}

  // The domains of the result, each with the position of its first input shell.
  std::vector<std::pair<std::size_t, QRVDomain*>> Run() {
    std::vector<std::vector<QRVBorderEdge>> border(_shells.size());
    std::vector<QRVVertex*> vertices;
    std::vector<std::size_t> owner;
    for (std::size_t s = 0; s < _shells.size(); ++s) {
      border[s] = QRVFreeBorderEdges(_result, _shells[s]);
      for (const QRVBorderEdge& free : border[s])
        for (const int side : {QRVEdge::Start, QRVEdge::End}) {
          vertices.push_back(free.edge->GetVertex(side));
          owner.push_back(s);
        }
    }
    const QRVCoincidence coincidence(vertices);
    _coincidence = &coincidence;
    std::vector<FreeEdge> free;
    for (std::size_t s = 0; s < _shells.size(); ++s)
      for (const QRVBorderEdge& edge : border[s]) {
        std::vector<QRVVertex*> others;
        for (std::size_t k = 0; k < vertices.size(); ++k)
          if (owner[k] != s && coincidence.Representative(vertices[k]) == vertices[k] &&
              std::find(others.begin(), others.end(), vertices[k]) == others.end())
            others.push_back(vertices[k]);
        for (const QRVSignedEdge& piece : Cut(*edge.edge, others))
          free.push_back({piece.edge, short(edge.sign * piece.sign), edge.face, s, Listed(edge.edge)});
      }
    for (QRVDomain* shell : _shells)
      for (QRVCell* edge : shell->GetAllCells(1)) Cut(static_cast<QRVEdge&>(*edge), {});
    Join(free);
    return Domains();
  }

 private:
  bool Listed(const QRVEdge* edge) const {
    return _toMerge.IsEmpty() || _toMerge.Contains(const_cast<QRVEdge*>(edge));
  }
  QRVVertex* Rep(QRVVertex* vertex) const { return _coincidence->Representative(vertex); }

  // The pieces of the edge between its vertices and the given ones that lie inside it, in the edge's own
  // direction. An edge neither cut nor moved to other vertices stands for itself.
  const Pieces& Cut(QRVEdge& edge, const std::vector<QRVVertex*>& cuts) {
    if (const auto done = _pieces.find(&edge); done != _pieces.end()) return done->second;
    short sign;
    QRVEdgeCurve* curve = edge.GetEdgeCurve(&sign);
    const QRVCrvParam from = edge.GetParam(QRVEdge::Start), to = edge.GetParam(QRVEdge::End);
    std::vector<std::pair<double, QRVVertex*>> stops{{0, Rep(edge.GetVertex(QRVEdge::Start))}};
    QRVMathBox reach = edge.GetBoundingBox();
    for (QRVVertex* cut : cuts) {
      if (cut == stops.front().second || cut == Rep(edge.GetVertex(QRVEdge::End)) ||
          !reach.IsContaining(cut->GetMathPoint(), Resolution))
        continue;
      const QRVCrvParam t = curve->GetCurve()->GetParam(cut->GetMathPoint());
      const double ratio = (t - from) / (to - from);
      if (ratio > 0 && ratio < 1 && curve->Eval(t).DistanceTo(cut->GetMathPoint()) <= Resolution &&
          curve->Eval(t).DistanceTo(edge.GetPointAt(QRVEdge::Start)) > Resolution &&
          curve->Eval(t).DistanceTo(edge.GetPointAt(QRVEdge::End)) > Resolution)
        stops.emplace_back(ratio, cut);
    }
    stops.emplace_back(1, Rep(edge.GetVertex(QRVEdge::End)));
    std::sort(stops.begin() + 1, stops.end() - 1);
    Pieces& pieces = _pieces[&edge];
    if (stops.size() == 2 && stops[0].second == edge.GetVertex(QRVEdge::Start) &&
        stops[1].second == edge.GetVertex(QRVEdge::End)) {
      pieces.push_back({&edge, 1});
      return pieces;
    }
    QRVListPtrQRVGeometry made;
    for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
      QRVEdge* piece = _result.CreateEdge();
      piece->SetEdgeCurve(*PieceCurve(*curve), sign);
      piece->SetVertex(QRVEdge::Start, *stops[k].second,
                       k ? QRVCrvParam(from + stops[k].first * (to - from)) : from);
      piece->SetVertex(QRVEdge::End, *stops[k + 1].second,
                       k + 2 < stops.size() ? QRVCrvParam(from + stops[k + 1].first * (to - from)) : to);
      pieces.push_back({piece, 1});
      made.Append(piece);
    }
    _journal.Subdivided(&edge, made);
    return pieces;
  }

  // A piece's own edge curve, over the same curve and p-curve objects.
  QRVEdgeCurve* PieceCurve(QRVEdgeCurve& source) {
    QRVEdgeCurve* curve = _result.GetFactory()->CreateEdgeCurve(
        *source.GetCurve(), source.GetCurve()->GetLimits(), source.GetTolerance());
    QRVEdgeCurveIterator pcurves(source, QRVTypeCode::PCurve);
    while (QRVCurve* pcurve = pcurves.Next()) curve->AddPCurve(static_cast<QRVPCurve&>(*pcurve));
    return curve;
  }

  // Pairs free edges of the same two vertices and middle; the later one gives way.
  void Join(const std::vector<FreeEdge>& free) {
    std::vector<bool> joined(free.size(), false);
    for (std::size_t i = 0; i < free.size(); ++i)
      for (std::size_t j = i + 1; j < free.size() && !joined[i]; ++j) {
        if (joined[j] || !(free[i].listed || free[j].listed)) continue;
        if (free[i].edge == free[j].edge) {
          // Two shells that already share the edge: it joins them as it is, and nothing is merged.
          if (free[i].shell == free[j].shell) continue;
          joined[i] = joined[j] = true;
          _links.push_back({free[i].shell, free[j].shell, free[i].sign == -free[j].sign});
          continue;
        }
        QRVEdge* a = free[i].edge;
        QRVEdge* b = free[j].edge;
        const bool same = a->GetVertex(QRVEdge::Start) == b->GetVertex(QRVEdge::Start) &&
                          a->GetVertex(QRVEdge::End) == b->GetVertex(QRVEdge::End);
        const bool opposite = a->GetVertex(QRVEdge::Start) == b->GetVertex(QRVEdge::End) &&
                              a->GetVertex(QRVEdge::End) == b->GetVertex(QRVEdge::Start);
        if (!(same || opposite) || a->GetOwnPoint().DistanceTo(b->GetOwnPoint()) > Resolution) continue;
        const short relative = same ? 1 : -1;
        joined[i] = joined[j] = true;
        _joined[b] = {a, relative};
        _journal.Merged({a, b}, a);
        // The faces agree when they lie on the two sides of the joined edge.
        _links.push_back({free[i].shell, free[j].shell, free[i].sign == -free[j].sign * relative});
      }
  }

  // The edges that stand for an input edge in a rebuilt loop, in its running order.
  std::vector<QRVSignedEdge> Images(const QRVSignedEdge& entry) const {
    std::vector<QRVSignedEdge> images;
    for (const QRVSignedEdge& piece : _pieces.at(entry.edge)) {
      QRVSignedEdge image{piece.edge, short(entry.sign * piece.sign)};
      if (const auto joined = _joined.find(piece.edge); joined != _joined.end())
        image = {joined->second.edge, short(image.sign * joined->second.sign)};
      images.push_back(image);
    }
    if (entry.sign < 0) std::reverse(images.begin(), images.end());
    return images;
  }

  QRVFace* Rebuilt(QRVFace& face) {
    bool changed = false;
    std::vector<std::vector<QRVSignedEdge>> loops;
    for (QRVLoop* loop : face.GetLoops()) {
      std::vector<QRVSignedEdge> edges;
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign;
        QRVEdge* edge = loop->GetEdge(position, &sign);
        for (const QRVSignedEdge& image : Images({edge, sign})) {
          changed |= image.edge != edge;
          edges.push_back(image);
        }
      }
      loops.push_back(std::move(edges));
    }
    if (!changed) return &face;
    std::vector<QRVLoop*> made;
    for (std::size_t k = 0; k < loops.size(); ++k)
      made.push_back(QRVCellBuild::Loop(_result, loops[k], face.GetLoop(int(k) + 1)->GetLocation()));
    short sign;
    QRVSurface* surface = face.GetSurface(&sign);
    QRVFace* rebuilt = QRVCellBuild::Face(_result, *surface, sign, made);
    _journal.Modified(&face, rebuilt);
    return rebuilt;
  }

  // Shells joined along an edge form one domain, whose orientation spreads from its first shell.
  std::vector<std::pair<std::size_t, QRVDomain*>> Domains() {
    const std::size_t n = _shells.size();
    std::vector<int> component(n, -1);
    std::vector<bool> flipped(n, false);
    std::vector<std::pair<std::size_t, QRVDomain*>> domains;
    for (std::size_t first = 0; first < n; ++first) {
      if (component[first] >= 0) continue;
      component[first] = int(first);
      std::vector<std::size_t> members{first};
      for (std::size_t k = 0; k < members.size(); ++k)
        for (const Link& link : _links)
          for (const auto& [from, to] : {std::pair{link.a, link.b}, std::pair{link.b, link.a}})
            if (from == members[k] && component[to] < 0) {
              component[to] = int(first);
              flipped[to] = flipped[from] != !link.agree;
              members.push_back(to);
            }
      std::sort(members.begin(), members.end());
      domains.emplace_back(first, Shell(members, flipped));
    }
    return domains;
  }

  QRVDomain* Shell(const std::vector<std::size_t>& members, const std::vector<bool>& flipped) {
    std::vector<QRVFace*> faces;
    std::vector<short> signs;
    bool changed = members.size() > 1;
    for (std::size_t s : members)
      for (int position = 1; position <= _shells[s]->GetCellCount(); ++position) {
        short sign;
        auto* face = static_cast<QRVFace*>(_shells[s]->GetCell(position, &sign));
        faces.push_back(Rebuilt(*face));
        signs.push_back(flipped[s] ? short(-sign) : sign);
        changed |= faces.back() != face;
      }
    if (!changed) return _shells[members[0]];
    return QRVCellBuild::Shell(_result, faces, signs);
  }

  struct Link {
    std::size_t a, b;
    bool agree;
  };

  QRVBody& _result;
  const std::vector<QRVDomain*>& _shells;
  const QRVListPtrQRVCell& _toMerge;
  const QRVJournalWriter& _journal;
  const QRVCoincidence* _coincidence = nullptr;
  std::map<const QRVEdge*, Pieces> _pieces;
  std::map<const QRVEdge*, QRVSignedEdge> _joined;
  std::vector<Link> _links;
};

// Wires chain at coincident ends. A wire that joins another before it runs on from it, reversed when need be,
// and the edges at a joint are rebuilt on the earlier wire's vertex.
class WireAssembly {
 public:
  WireAssembly(QRVBody& result, const std::vector<QRVDomain*>& wires, const QRVJournalWriter& journal)
      : _result(result), _wires(wires), _journal(journal) {}

  std::vector<std::pair<std::size_t, QRVDomain*>> Run() {
    std::vector<QRVVertex*> ends;
    for (QRVDomain* domain : _wires) {
      auto* wire = static_cast<QRVWire*>(domain);
      if (wire->IsClosed()) continue;
      ends.push_back(wire->GetVertex(0));
      ends.push_back(wire->GetVertex(wire->GetCellCount()));
    }
    const QRVCoincidence coincidence(ends);
    _coincidence = &coincidence;
    std::vector<bool> used(_wires.size(), false);
    std::vector<std::pair<std::size_t, QRVDomain*>> domains;
    for (std::size_t first = 0; first < _wires.size(); ++first) {
      if (used[first]) continue;
      used[first] = true;
      auto* wire = static_cast<QRVWire*>(_wires[first]);
      Chain chain = Edges(*wire, first, false);
      for (bool forward : {true, false})
        while (!wire->IsClosed() && Grow(chain, used, forward)) {
        }
      const bool ring = !wire->IsClosed() && Rep(Last(chain)) == Rep(First(chain));
      domains.emplace_back(
          first, chain.size() == Edges(*wire, first, false).size() && !ring ? wire : Joined(chain, ring));
    }
    return domains;
  }

 private:
  struct Link {
    QRVSignedEdge edge;
    std::size_t wire;
  };
  using Chain = std::vector<Link>;

  QRVVertex* Rep(QRVVertex* vertex) const { return _coincidence->Representative(vertex); }
  static QRVVertex* First(const Chain& chain) { return QRVCellBuild::FirstVertex(chain.front().edge); }
  static QRVVertex* Last(const Chain& chain) { return QRVCellBuild::LastVertex(chain.back().edge); }

  Chain Edges(const QRVWire& wire, std::size_t index, bool reversed) const {
    std::vector<QRVSignedEdge> edges;
    for (int position = 1; position <= wire.GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = wire.GetEdge(position, &sign);
      edges.push_back({edge, sign});
    }
    if (reversed) edges = QRVCellBuild::Reversed(edges);
    Chain chain;
    for (const QRVSignedEdge& edge : edges) chain.push_back({edge, index});
    return chain;
  }

  // Adds the first unused open wire that has an end where the chain ends (or starts).
  bool Grow(Chain& chain, std::vector<bool>& used, bool forward) {
    QRVVertex* end = Rep(forward ? Last(chain) : First(chain));
    for (std::size_t other = 0; other < _wires.size(); ++other) {
      auto* next = static_cast<QRVWire*>(_wires[other]);
      if (used[other] || next->IsClosed()) continue;
      const bool startsThere = Rep(next->GetVertex(0)) == end;
      if (!startsThere && Rep(next->GetVertex(next->GetCellCount())) != end) continue;
      const Chain edges = Edges(*next, other, forward != startsThere);
      chain.insert(forward ? chain.end() : chain.begin(), edges.begin(), edges.end());
      used[other] = true;
      return true;
    }
    return false;
  }

  // The chain on the representative vertices. The vertices where two wires meet, and those where a ring
  // closes, were wire ends and are inner vertices now.
  QRVWire* Joined(Chain chain, bool ring) {
    std::vector<QRVVertex*> inner;
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
      if (chain[k].wire != chain[k + 1].wire) {
        inner.push_back(QRVCellBuild::LastVertex(chain[k].edge));
        inner.push_back(QRVCellBuild::FirstVertex(chain[k + 1].edge));
      }
    if (ring) {
      inner.push_back(Last(chain));
      inner.push_back(First(chain));
    }
    std::vector<QRVSignedEdge> edges;
    for (Link& link : chain) {
      QRVEdge* edge = link.edge.edge;
      QRVVertex* start = Rep(edge->GetVertex(QRVEdge::Start));
      QRVVertex* end = Rep(edge->GetVertex(QRVEdge::End));
      if (start != edge->GetVertex(QRVEdge::Start) || end != edge->GetVertex(QRVEdge::End)) {
        short sign;
        QRVEdge* rebuilt = _result.CreateEdge();
        QRVEdgeCurve* curve = edge->GetEdgeCurve(&sign);
        rebuilt->SetEdgeCurve(*curve, sign);
        rebuilt->SetVertex(QRVEdge::Start, *start, edge->GetParam(QRVEdge::Start));
        rebuilt->SetVertex(QRVEdge::End, *end, edge->GetParam(QRVEdge::End));
        _journal.Modified(edge, rebuilt);
        edge = rebuilt;
      }
      edges.push_back({edge, link.edge.sign});
    }
    QRVListPtrQRVGeometry deleted;
    for (QRVVertex* vertex : inner)
      if (!deleted.Contains(vertex)) deleted.Append(vertex);
    for (QRVGeometry* vertex : deleted) _journal.Deleted(vertex);
    return QRVCellBuild::Wire(_result, edges);
  }

  QRVBody& _result;
  const std::vector<QRVDomain*>& _wires;
  const QRVJournalWriter& _journal;
  const QRVCoincidence* _coincidence = nullptr;
};

}  // namespace

QRVHybAssemble::QRVHybAssemble(QRVGeoFactory* factory, QRVTopData* topData, const QRVListPtrQRVBody& bodies)
    : QRVTopOperator(factory, topData), _bodies(bodies) {}

int QRVHybAssemble::RunOperator() {
  std::vector<QRVDomain*> shells, wires;
  std::vector<std::pair<std::size_t, QRVDomain*>> domains;
  std::map<QRVDomain*, std::size_t> order;
  for (QRVBody* body : _bodies) {
    if (!body) continue;
    for (QRVDomain* domain : body->GetDomains()) {
      order.emplace(domain, order.size());
      if (domain->GetDimension() == 2)
        shells.push_back(domain);
      else if (domain->GetDimension() == 1)
        wires.push_back(domain);
      else
        domains.emplace_back(order[domain], domain);
    }
  }
  if (order.empty()) QRV_OPERATOR_FAIL(NullInput);
  QRVBody* result = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  for (const auto& [first, domain] : ShellAssembly(*result, shells, _toMerge, journal).Run())
    domains.emplace_back(order[shells[first]], domain);
  for (const auto& [first, domain] : WireAssembly(*result, wires, journal).Run())
    domains.emplace_back(order[wires[first]], domain);
  std::stable_sort(domains.begin(), domains.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, domain] : domains) result->AddDomain(*domain);
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVHybAssemble* QRVCreateTopAssemble(QRVGeoFactory* factory, QRVTopData* topData,
                                     const QRVListPtrQRVBody& bodies) {
  return new QRVHybAssemble(factory, topData, bodies);
}

QRVHybAssemble* QRVCreateNewTopAssemble(QRVGeoFactory* factory, QRVTopData* topData,
                                        const QRVListPtrQRVBody& bodies) {
  return new QRVHybAssemble(factory, topData, bodies);
}

// --- related operators

QRVBodyHealerOperator::QRVBodyHealerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

int QRVBodyHealerOperator::RunOperator() {
  _results.RemoveAll();
  if (!_body) QRV_OPERATOR_FAIL(NullInput);
  QRVBody* healed = nullptr;
  if (_keepSeparate) {
    healed = GetFactory()->CreateBody();
    for (QRVDomain* domain : _body->GetDomains()) healed->AddDomain(*domain);
  } else {
    QRVBody* once = WithoutRepeatedWires();
    QRVHybAssemble assemble(GetFactory(), GetTopData(), {once ? once : _body});
    assemble.SetFreezeMode(GetFreezeMode());
    assemble.Run();
    healed = assemble.GetResult();
    if (once) GetFactory()->Remove(once, 0);
  }
  if (!healed) QRV_OPERATOR_FAIL(NullInput);
  if (_single || healed->GetDomainCount() < 2) {
    _results = {healed};
  } else {
    for (QRVDomain* domain : QRVList<QRVDomain*>(healed->GetDomains())) {
      QRVBody* piece = GetFactory()->CreateBody();
      piece->AddDomain(*domain);
      _results.Append(piece);
    }
    GetFactory()->Remove(healed, 0);
  }
  SetResult(_results[1]);
  return 0;
}

// A wire whose every edge runs over an edge of an earlier wire, from end to end within the resolution, is
// that wire laid twice, as two pieces of one sheet's border laid from either side give: its edges are merged
// onto the earlier ones, which lie where both lay and so take their carriers, and it is not joined again.
// Null when no wire repeats another; otherwise a body over the other domains, which the run removes alone.
QRVBody* QRVBodyHealerOperator::WithoutRepeatedWires() const {
  std::vector<QRVEdge*> earlier;
  std::vector<std::pair<QRVEdge*, QRVEdge*>> merges;
  std::vector<QRVDomain*> kept;
  const auto near = [](const QRVMathPoint& a, const QRVMathPoint& b) {
    return a.DistanceTo(b) <= Resolution;
  };
  for (QRVDomain* domain : _body->GetDomains()) {
    if (domain->GetDimension() != 1) {
      kept.push_back(domain);
      continue;
    }
    std::vector<std::pair<QRVEdge*, QRVEdge*>> over;
    for (QRVCell* cell : domain->GetCells()) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      for (QRVEdge* other : earlier) {
        const QRVMathPoint a = other->GetVertex(QRVEdge::Start)->GetMathPoint();
        const QRVMathPoint b = other->GetVertex(QRVEdge::End)->GetMathPoint();
        if (((near(a, start) && near(b, end)) || (near(a, end) && near(b, start))) &&
            near(other->GetOwnPoint(), edge->GetOwnPoint())) {
          over.emplace_back(other, edge);
          break;
        }
      }
      if (over.empty() || over.back().second != edge) break;
    }
    if (!over.empty() && over.size() == static_cast<std::size_t>(domain->GetCellCount())) {
      merges.insert(merges.end(), over.begin(), over.end());
      continue;
    }
    kept.push_back(domain);
    for (QRVCell* cell : domain->GetCells()) earlier.push_back(static_cast<QRVEdge*>(cell));
  }
  if (merges.empty()) return nullptr;
  const QRVJournalWriter journal(GetJournal());
  for (const auto& [survivor, repeated] : merges) {
    for (QRVCell* carrier : repeated->GetAllCarriers()) survivor->AddCarrier(*carrier);
    journal.Merged({survivor, repeated}, survivor);
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = repeated->GetVertex(side);
      for (const int other : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* end = survivor->GetVertex(other);
            end != vertex && near(end->GetMathPoint(), vertex->GetMathPoint())) {
          journal.Merged({end, vertex}, end);
          break;
        }
    }
  }
  journal.Commit();
  QRVBody* once = GetFactory()->CreateBody();
  for (QRVDomain* domain : kept) once->AddDomain(*domain);
  return once;
}

QRVBodyHealerOperator* QRVCreateBodyHealerOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                   QRVBody* body) {
  return new QRVBodyHealerOperator(factory, topData, body);
}

QRVTopGeometricalMapping::QRVTopGeometricalMapping(QRVGeoFactory* factory, QRVTopData* topData,
                                                   QRVBody* first, QRVBody* second)
    : QRVTopOperator(factory, topData), _first(first), _second(second) {}

int QRVTopGeometricalMapping::RunOperator() {
  QRV_REQUIRE_BODY(_first);
  QRV_REQUIRE_BODY(_second);
  std::vector<QRVVertex*> vertices;
  for (QRVBody* body : {_first, _second})
    for (QRVCell* vertex : body->GetAllCells(0)) vertices.push_back(static_cast<QRVVertex*>(vertex));
  const QRVCoincidence coincidence(vertices);
  std::map<QRVVertex*, std::size_t> group;
  std::vector<QRVListPtrQRVCell> groups;
  for (QRVVertex* vertex : vertices) {
    QRVVertex* rep = coincidence.Representative(vertex);
    auto [it, added] = group.try_emplace(rep, groups.size());
    if (added) groups.emplace_back();
    if (!groups[it->second].Contains(vertex)) groups[it->second].Append(vertex);
  }
  _groups.clear();
  for (auto& members : groups)
    if (members.Size() > 1) _groups.push_back(std::move(members));
  return 0;
}

QRVTopGeometricalMapping* QRVCreateTopGeometricalMapping(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* first, QRVBody* second) {
  return new QRVTopGeometricalMapping(factory, topData, first, second);
}
