// Lumps that meet at a border are joined before the cuts: the two side faces that cover each other go,
// and every face of the joined lumps is made again, on the cells of the first lump where they meet.
#include "QRVTrimJoin.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetAssembly.h"
#include "QRVSheetCells.h"
#include "QRVSheetErrors.h"

namespace {

struct Border {
  QRVCell* edge;
  QRVFace* side;
  QRVDomain* lump;
};

class Joiner {
 public:
  Joiner(const QRVTrimSettings& settings, QRVGeoFactory& factory)
      : _settings(settings), _resolution(factory.GetTolerance().GetResolution()) {
    for (QRVDomain* lump : QRVLumpsOf(*settings.solid))
      for (const auto [face, sign] : QRVFacesOfLump(*lump)) _lumpOf[face] = lump;
    if (settings.skin)
      for (QRVCell* cell : settings.skin->GetAllCells(2))
        if (_lumpOf.count(static_cast<QRVFace*>(cell))) _near.insert(static_cast<QRVFace*>(cell));
  }

  // The borders of two lumps that the wire edge lies on, the earlier lump first; none for an edge that is
  // no junction.
  std::vector<Border> JunctionOf(QRVEdge& edge) const {
    if (!dynamic_cast<QRVWire*>(edge.GetDomain(_settings.shape))) return {};
    std::vector<Border> borders;
    for (QRVCell* carrier : edge.GetCarriers(_settings.solid)) {
      if (carrier->GetDimension() != 1) continue;
      QRVFace *nearFace = nullptr, *side = nullptr;
      for (const QRVCellAbove& above : carrier->GetCellsAbove(_settings.solid)) {
        auto* face = static_cast<QRVFace*>(above.cell);
        (_near.count(face) ? nearFace : side) = face;
      }
      if (!nearFace || !side || !_lumpOf.count(side)) continue;
      const bool again = std::any_of(borders.begin(), borders.end(),
                                     [&](const Border& b) { return b.lump == _lumpOf.at(side); });
      if (!again) borders.push_back({carrier, side, _lumpOf.at(side)});
    }
    if (borders.size() < 2) return {};
    borders.resize(2);
    const auto& lumps = _settings.solid->GetDomains();
    if (lumps.Locate(borders[1].lump) < lumps.Locate(borders[0].lump)) std::swap(borders[0], borders[1]);
    return borders;
  }

  // The second side face goes onto the first: each of its vertices and edges has its counterpart there.
  void Pair(QRVFace& kept, QRVFace& dropped, QRVEdge& junction) {
    if (_dropped.count(&dropped)) return;
    const QRVList<QRVCell*> keptVertices = kept.GetAllCells(0), droppedVertices = dropped.GetAllCells(0);
    if (keptVertices.Size() != droppedVertices.Size())
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &junction);
    for (QRVCell* cell : droppedVertices) {
      auto* vertex = static_cast<QRVVertex*>(cell);
      QRVVertex* twin = nullptr;
      for (QRVCell* other : keptVertices)
        if (static_cast<QRVVertex*>(other)->GetMathPoint().DistanceTo(vertex->GetMathPoint()) <= _resolution)
          twin = static_cast<QRVVertex*>(other);
      if (!twin) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &junction);
      _vertexMap[vertex] = twin;
    }
    // Covering each other, the two faces face opposite ways.
    const QRVMathPoint middle = dropped.GetOwnPoint();
    const QRVMathDirection droppedNormal =
        QRVOrientedNormal(dropped, QRVShellSign(dropped, *_settings.solid), middle);
    const QRVMathDirection keptNormal = QRVOrientedNormal(kept, QRVShellSign(kept, *_settings.solid), middle);
    if (droppedNormal * keptNormal > -1 + 1e-6) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &junction);
    for (QRVCell* cell : dropped.GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      QRVVertex* start = Mapped(edge->GetVertex(QRVEdge::Start));
      QRVVertex* end = Mapped(edge->GetVertex(QRVEdge::End));
      QRVEdge* twin = nullptr;
      for (QRVCell* other : kept.GetAllCells(1)) {
        auto* candidate = static_cast<QRVEdge*>(other);
        const bool ends =
            (candidate->GetVertex(QRVEdge::Start) == start && candidate->GetVertex(QRVEdge::End) == end) ||
            (candidate->GetVertex(QRVEdge::Start) == end && candidate->GetVertex(QRVEdge::End) == start);
        if (ends && QRVMidPoint(*candidate).DistanceTo(QRVMidPoint(*edge)) <= _resolution) twin = candidate;
      }
      if (!twin) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &junction);
      _edgeMap[edge] = twin;
    }
    _dropped.insert(&kept);
    _dropped.insert(&dropped);
    _touched.insert(_lumpOf.at(&kept));
    _touched.insert(_lumpOf.at(&dropped));
  }

  bool Empty() const { return _dropped.empty(); }

  QRVBody* Join(QRVGeoFactory& factory, QRVKBWJournalList* journal) {
    QRVBody* result = factory.CreateBody();
    std::vector<QRVSignedFace> faces;
    std::vector<QRVDomain*> origin;
    for (QRVDomain* lump : QRVLumpsOf(*_settings.solid)) {
      if (!_touched.count(lump)) continue;
      for (const auto [face, sign] : QRVFacesOfLump(*lump)) {
        if (_dropped.count(face)) continue;
        std::vector<QRVHalfEdgeLoop> loops;
        for (QRVLoop* loop : face->GetLoops()) {
          QRVHalfEdgeLoop& halves = loops.emplace_back();
          QRVForEachHalfEdge(*loop, [&](const QRVHalfEdge& half) { halves.push_back(Moved(*result, half)); });
        }
        QRVFace* made = QRVNewFace(*result, *face->GetSurface(), face->GetSign(), loops);
        faces.push_back({made, sign});
        origin.push_back(lump);
        if (journal) journal->Report(QRVKBWJournal::Modification, face, made);
      }
    }
    QRVCheckClosed(faces);
    QRVAssembleLumps(*result, *_settings.solid, _touched, faces, origin);
    if (journal)
      for (QRVFace* face : _dropped) journal->ReportDeletion(face);
    return result;
  }

 private:
  QRVVertex* Mapped(QRVVertex* vertex) const {
    for (auto found = _vertexMap.find(vertex); found != _vertexMap.end(); found = _vertexMap.find(vertex))
      vertex = found->second;
    return vertex;
  }

  // The half-edge on the first lump's cells: the counterpart of an edge of a dropped face, or the edge
  // made again between the counterparts of its vertices.
  QRVHalfEdge Moved(QRVBody& maker, const QRVHalfEdge& half) {
    QRVEdge* edge = half.edge;
    while (_edgeMap.count(edge)) edge = _edgeMap.at(edge);
    if (edge != half.edge) {
      const bool same = edge->GetVertex(QRVEdge::Start) == Mapped(half.edge->GetVertex(QRVEdge::Start));
      return {edge, static_cast<short>(same ? half.sign : -half.sign)};
    }
    QRVVertex* start = Mapped(edge->GetVertex(QRVEdge::Start));
    QRVVertex* end = Mapped(edge->GetVertex(QRVEdge::End));
    if (start == edge->GetVertex(QRVEdge::Start) && end == edge->GetVertex(QRVEdge::End)) return half;
    QRVEdge*& remade = _remade[edge];
    if (!remade) {
      short sign = 1;
      QRVEdgeCurve* curve = edge->GetEdgeCurve(&sign);
      remade = QRVNewEdge(maker, *curve, sign, *start, QRVParamAt(*edge, *edge->GetVertex(QRVEdge::Start)),
                          *end, QRVParamAt(*edge, *edge->GetVertex(QRVEdge::End)));
    }
    return {remade, half.sign};
  }

  const QRVTrimSettings& _settings;
  double _resolution;
  std::unordered_map<const QRVFace*, QRVDomain*> _lumpOf;
  std::unordered_set<const QRVFace*> _near;
  std::unordered_map<QRVVertex*, QRVVertex*> _vertexMap;
  std::unordered_map<QRVEdge*, QRVEdge*> _edgeMap;
  std::unordered_map<QRVEdge*, QRVEdge*> _remade;
  std::unordered_set<QRVFace*> _dropped;
  std::unordered_set<QRVDomain*> _touched;
};

}  // namespace

QRVBody* QRVJoinAtBorders(const QRVTrimSettings& settings, QRVGeoFactory& factory, QRVKBWJournalList* journal,
                          std::vector<QRVTrimSettings::Splitting>& others) {
  others.clear();
  // A junction edge lies on two edges of the solid; most cuts have none, and skip the tables below.
  const auto onTwoEdges = [&](const QRVTrimSettings::Splitting& declared) {
    int edges = 0;
    for (QRVCell* carrier : declared.edge->GetCarriers(settings.solid)) edges += carrier->GetDimension() == 1;
    return edges >= 2;
  };
  if (std::none_of(settings.splitting.begin(), settings.splitting.end(), onTwoEdges)) {
    others = settings.splitting;
    return nullptr;
  }
  Joiner joiner(settings, factory);
  for (const QRVTrimSettings::Splitting& declared : settings.splitting) {
    const std::vector<Border> borders = joiner.JunctionOf(*declared.edge);
    if (borders.empty()) {
      others.push_back(declared);
      continue;
    }
    joiner.Pair(*borders[0].side, *borders[1].side, *declared.edge);
  }
  if (joiner.Empty()) return nullptr;
  // The joined lumps are made of new faces, on which neither the skin nor the wires of other cuts lie:
  // such cuts would be lost, so a join is only made alone.
  const bool alone = others.empty() && settings.disconnecting.empty() && settings.shape->GetCellCount(2) == 0;
  if (!alone) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, settings.splitting.front().edge);
  return joiner.Join(factory, journal);
}
