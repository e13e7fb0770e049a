// Step 1: what each edge of the shape becomes. The carrier of an edge is the cell of the solid on which
// it lies; a wire edge on a near face, or on an edge between two near faces, is a cut closed by a wall,
// and a shell edge there is a cut sewn to the thickened shell. On a border, only a shell edge that leaves
// the kept sheet is sewn; every other shell edge gets a side face, and every other wire edge is ignored. A
// wire edge that lies on no cell of the solid at all is a cut that cannot be made, and fails the trim.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "QRVGeoFactory.h"
#include "QRVSheetErrors.h"
#include "QRVTrimRun.h"

void QRVTrimRun::Classify() {
  ClassifyShellEdges();
  ClassifyWireEdges();
  JoinCoincidentCuts();
  // A cut along an edge of the solid whose two ends both fall within the resolution of one vertex of
  // that edge has no extent in the result: the shape's edges on either side of it meet at that vertex.
  // A shape holds one where a curve of it crosses a border of the solid a hair past its end, as up the
  // leg of a thick sheet closed on the mitre of its inner skins.
  const double resolution = _factory.GetTolerance().GetResolution();
  std::erase_if(_cuts, [resolution](const QRVTrimCut& cut) {
    if (cut.carrier->GetDimension() != 1) return false;
    const auto& edge = static_cast<const QRVEdge&>(*cut.carrier);
    const QRVMathPoint start = cut.shapeEdge->GetVertex(QRVEdge::Start)->GetMathPoint();
    const QRVMathPoint end = cut.shapeEdge->GetVertex(QRVEdge::End)->GetMathPoint();
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      const QRVMathPoint at = edge.GetVertex(side)->GetMathPoint();
      if (at.DistanceTo(start) <= resolution && at.DistanceTo(end) <= resolution) return true;
    }
    return false;
  });
  for (const QRVTrimCut& cut : _cuts) _touchedLumps.insert(cut.lump);
}

// Two coincident wire edges on different lumps, with opposite kept sides, are joined like one edge
// declared twice: the second cut runs along the first edge, with its side turned to that edge's
// direction, and the second edge's vertices are the first's. The pairs go in the order of the cuts; only
// the walls whose edge has its middle within the resolution can pair, so each wall is filed under the
// cell of a grid of the resolution that holds its middle, and a joined cut moves with its new edge.
// On one lump the two cancel: each discards the side the other keeps, as where two contours laid side by
// side share an edge, and what either discards goes. Neither makes a wall; the two contours' other cuts
// bound one opening.
void QRVTrimRun::JoinCoincidentCuts() {
  const double resolution = _factory.GetTolerance().GetResolution();
  const double size = std::max(resolution, 1e-9);
  const auto cellOf = [size](const QRVMathPoint& point) {
    return GridCell{static_cast<long long>(std::floor(point.GetX() / size)),
                    static_cast<long long>(std::floor(point.GetY() / size)),
                    static_cast<long long>(std::floor(point.GetZ() / size))};
  };
  std::vector<QRVMathPoint> middles(_cuts.size());
  std::unordered_map<GridCell, std::vector<std::size_t>, GridCellHash> walls;
  for (std::size_t i = 0; i < _cuts.size(); ++i)
    if (_cuts[i].role == QRVTrimCut::Wall) {
      middles[i] = QRVMidPoint(*_cuts[i].shapeEdge);
      walls[cellOf(middles[i])].push_back(i);
    }
  const auto move = [&](std::size_t cut, const QRVMathPoint& middle) {
    std::erase(walls[cellOf(middles[cut])], cut);
    middles[cut] = middle;
    walls[cellOf(middle)].push_back(cut);
  };
  std::vector<std::size_t> near;
  std::vector<bool> cancelled(_cuts.size(), false);
  for (std::size_t i = 0; i < _cuts.size(); ++i) {
    if (_cuts[i].role != QRVTrimCut::Wall || cancelled[i]) continue;
    const GridCell around = cellOf(middles[i]);
    near.clear();
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        for (long long dz = -1; dz <= 1; ++dz)
          if (const auto filed = walls.find({around.x + dx, around.y + dy, around.z + dz});
              filed != walls.end())
            for (const std::size_t j : filed->second)
              if (j > i) near.push_back(j);
    std::sort(near.begin(), near.end());
    for (const std::size_t j : near) {
      if (cancelled[i] || cancelled[j]) continue;
      QRVTrimCut &first = _cuts[i], &second = _cuts[j];
      if (first.shapeEdge == second.shapeEdge) continue;
      const QRVEdge &a = *first.shapeEdge, &b = *second.shapeEdge;
      if (middles[i].DistanceTo(middles[j]) > resolution) continue;
      const bool same = a.GetPointAt(QRVEdge::Start).DistanceTo(b.GetPointAt(QRVEdge::Start)) <= resolution &&
                        a.GetPointAt(QRVEdge::End).DistanceTo(b.GetPointAt(QRVEdge::End)) <= resolution;
      const bool reversed =
          a.GetPointAt(QRVEdge::Start).DistanceTo(b.GetPointAt(QRVEdge::End)) <= resolution &&
          a.GetPointAt(QRVEdge::End).DistanceTo(b.GetPointAt(QRVEdge::Start)) <= resolution;
      if (!same && !reversed) continue;
      const QRVMathPoint& middle = middles[i];
      if (KeptDirection(first, middle) * KeptDirection(second, middle) >= 0) continue;
      if (first.lump == second.lump) {
        cancelled[i] = cancelled[j] = true;
        continue;
      }
      _joinedVertices.emplace_back(b.GetVertex(QRVEdge::Start),
                                   a.GetVertex(same ? QRVEdge::Start : QRVEdge::End));
      _joinedVertices.emplace_back(b.GetVertex(QRVEdge::End),
                                   a.GetVertex(same ? QRVEdge::End : QRVEdge::Start));
      if (reversed) second.side = static_cast<short>(-second.side);
      second.shapeEdge = first.shapeEdge;
      move(j, middles[i]);
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _cuts.size(); ++i)
    if (!cancelled[i]) _cuts[kept++] = _cuts[i];
  _cuts.resize(kept);
}

void QRVTrimRun::AddCut(QRVEdge& edge, QRVCell& carrier, short side, QRVTrimCut::Role role, QRVShell*,
                        int disconnection) {
  QRVTrimCut cut{&edge, &carrier, nullptr, LumpOf(carrier), side, role};
  cut.disconnection = disconnection;
  if (carrier.GetDimension() == 2) {
    cut.nearFace = static_cast<QRVFace*>(&carrier);
  } else {
    for (QRVFace* face : FacesAround(carrier))
      if (IsNear(face)) {
        if (!cut.nearFace) cut.nearFace = face;
      } else {
        cut.border = true;
      }
  }
  if (!cut.nearFace || !cut.lump) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &edge);
  // Between two near faces, N is read from the face on the kept side.
  if (!cut.border && carrier.GetDimension() == 1 && side != 0) {
    const QRVMathPoint middle = QRVMidPoint(*cut.shapeEdge);
    const QRVMathDirection kept = KeptDirection(cut, middle);
    for (QRVFace* face : FacesAround(carrier)) {
      const QRVHalfEdge half = QRVHalfEdgeIn(*face, static_cast<QRVEdge&>(carrier));
      if (half.edge && QRVInwards(*face, half) * kept > 0) cut.nearFace = face;
    }
  }
  _cuts.push_back(cut);
}

// Among several carriers: those in the given shell, then those whose kept side is material. A carrier
// that is a border keeps material on one side only.
QRVCell* QRVTrimRun::ChooseCarrier(QRVEdge& edge, QRVShell* shell, short side, QRVTrimCut::Role role) const {
  std::vector<QRVCell*> eligible;
  for (QRVCell* carrier : edge.GetCarriers(_settings.solid)) {
    if (carrier->GetDimension() == 2) {
      if (IsNear(static_cast<QRVFace*>(carrier))) eligible.push_back(carrier);
      continue;
    }
    if (carrier->GetDimension() != 1) continue;
    bool nearFace = false, sideFace = false;
    for (QRVFace* face : FacesAround(*carrier)) (IsNear(face) ? nearFace : sideFace) = true;
    if (nearFace && (!sideFace || role != QRVTrimCut::Wall)) eligible.push_back(carrier);
  }
  if (eligible.size() <= 1) return eligible.empty() ? nullptr : eligible.front();

  const auto inShell = [&](QRVCell* carrier) {
    if (!shell) return false;
    for (QRVFace* face : FacesAround(*carrier))
      if (shell->Contains(face)) return true;
    return false;
  };
  const auto keepsMaterial = [&](QRVCell* carrier) {
    if (carrier->GetDimension() == 2 || side == 0) return true;
    QRVTrimCut probe{&edge, carrier, nullptr, nullptr, side, role};
    for (QRVFace* face : FacesAround(*carrier))
      if (IsNear(face)) {
        probe.nearFace = face;
        const QRVHalfEdge half = QRVHalfEdgeIn(*face, static_cast<QRVEdge&>(*carrier));
        if (half.edge && QRVInwards(*face, half) * KeptDirection(probe, QRVMidPoint(edge)) > 0) return true;
      }
    return false;
  };
  for (QRVCell* carrier : eligible)
    if (inShell(carrier) && keepsMaterial(carrier)) return carrier;
  for (QRVCell* carrier : eligible)
    if (inShell(carrier)) return carrier;
  for (QRVCell* carrier : eligible)
    if (keepsMaterial(carrier)) return carrier;
  return eligible.front();
}

// On a border, a shell that runs into the near face lies over the sheet instead of leaving it.
bool QRVTrimRun::OverlapsTheSheet(QRVEdge& edge, QRVCell& carrier) const {
  const QRVCellAbove above = edge.GetCellsAbove(_settings.shape)[1];
  const QRVMathDirection along = QRVInwards(static_cast<QRVFace&>(*above.cell), {&edge, above.sign});
  bool border = false, overlaps = false;
  for (QRVFace* face : FacesAround(carrier)) {
    if (!IsNear(face)) {
      border = true;
      continue;
    }
    const QRVHalfEdge half = QRVHalfEdgeIn(*face, static_cast<QRVEdge&>(carrier));
    if (half.edge && QRVInwards(*face, half) * along > 0) overlaps = true;
  }
  return border && overlaps;
}

// A free edge of a shell is sewn when it is declared and lies on the sheet; on a border only when the
// shell leaves the sheet there, as a flange does, rather than lying over it, as a strip's end does.
void QRVTrimRun::ClassifyShellEdges() {
  const QRVBody& shape = *_settings.shape;
  // The declarations of each edge, in the order they came.
  std::unordered_map<const QRVEdge*, std::vector<const QRVTrimSettings::Splitting*>> declarations;
  for (const QRVTrimSettings::Splitting& declared : _settings.splitting)
    declarations[declared.edge].push_back(&declared);
  for (QRVDomain* domain : shape.GetDomains()) {
    auto* shell = dynamic_cast<QRVShell*>(domain);
    if (!shell) continue;
    for (QRVCell* cell : shell->GetAllCells(1)) {
      auto& edge = static_cast<QRVEdge&>(*cell);
      if (edge.GetCellsAboveCount(&shape) != 1) continue;
      const auto found = declarations.find(&edge);
      if (found == declarations.end()) continue;
      for (const QRVTrimSettings::Splitting* each : found->second) {
        const QRVTrimSettings::Splitting& declared = *each;
        QRVCell* carrier = ChooseCarrier(edge, declared.shell, declared.side, QRVTrimCut::Sewn);
        if (!carrier) continue;
        if (carrier->GetDimension() == 1 && OverlapsTheSheet(edge, *carrier)) continue;
        AddCut(edge, *carrier, declared.side, QRVTrimCut::Sewn, declared.shell, -1);
      }
    }
  }
}

// Each declaration of a wire edge makes one cut. An edge declared twice, with two carriers, gives one
// cut on each, and the two are sewn to each other without a wall.
void QRVTrimRun::ClassifyWireEdges() {
  const QRVBody& shape = *_settings.shape;
  const auto isWireEdge = [&](QRVEdge& edge) {
    return dynamic_cast<QRVWire*>(edge.GetDomain(&shape)) != nullptr;
  };
  std::map<const QRVEdge*, std::vector<QRVCell*>> used;
  for (const QRVTrimSettings::Splitting& declared : _settings.splitting) {
    if (!isWireEdge(*declared.edge)) continue;
    QRVCell* carrier = ChooseCarrier(*declared.edge, declared.shell, declared.side, QRVTrimCut::Wall);
    std::vector<QRVCell*>& taken = used[declared.edge];
    if (carrier && std::find(taken.begin(), taken.end(), carrier) != taken.end()) {
      // A second declaration takes the carrier that the first left.
      carrier = nullptr;
      for (QRVCell* other : declared.edge->GetCarriers(_settings.solid))
        if (std::find(taken.begin(), taken.end(), other) == taken.end() &&
            (other->GetDimension() != 2 || IsNear(static_cast<QRVFace*>(other))))
          carrier = other;
    }
    if (!carrier) {
      // A wire edge on a border is no cut; one that lies on no cell of the solid is a cut that cannot be
      // made, and leaving it out would keep material that the shape removes.
      if (declared.edge->GetCarriers(_settings.solid).IsEmpty())
        QRV_SHEET_FAIL(QRVSheetKey::WireEdgeOffSolid, declared.edge);
      continue;
    }
    taken.push_back(carrier);
    AddCut(*declared.edge, *carrier, declared.side, QRVTrimCut::Wall, declared.shell, -1);
  }
  for (std::size_t index = 0; index < _settings.disconnecting.size(); ++index) {
    const QRVTrimSettings::Disconnecting& declared = _settings.disconnecting[index];
    QRVCell* carrier = ChooseCarrier(*declared.edge, declared.shell, 0, QRVTrimCut::Disconnect);
    if (carrier)
      AddCut(*declared.edge, *carrier, 0, QRVTrimCut::Disconnect, declared.shell, static_cast<int>(index));
  }
}
