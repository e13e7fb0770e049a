// Step 8: merges on request. Mode 1 merges a near face of the sheet with a near face of a thickened shell
// across the splitting edge they share, when both are on the same surface object, and then their far
// faces; being coplanar is not enough, since callers clone a plane to prevent a merge. Modes 2 and 3 also
// merge the side faces at the ends of a removed edge when they lie on the same geometry, and drop the
// vertices left inside one line or arc. No mode closes a full turn.
#include <numeric>

#include "QRVFaceMerge.h"
#include "QRVTrimRun.h"

namespace {
// Groups of faces to merge, as a union of pairs.
class FaceGroups {
 public:
  void Join(QRVFace* a, QRVFace* b) { _parent[Root(a)] = Root(b); }
  bool Has(QRVFace* face) const { return _parent.count(face) != 0; }
  // The groups in the order of their first member in the faces.
  std::vector<std::vector<QRVFace*>> In(const std::vector<QRVSignedFace>& faces) {
    std::map<QRVFace*, std::vector<QRVFace*>> groups;
    std::vector<QRVFace*> order;
    for (const auto [face, sign] : faces) {
      if (!Has(face)) continue;
      auto& group = groups[Root(face)];
      if (group.empty()) order.push_back(Root(face));
      group.push_back(face);
    }
    std::vector<std::vector<QRVFace*>> result;
    for (QRVFace* root : order) result.push_back(groups[root]);
    return result;
  }

 private:
  QRVFace* Root(QRVFace* face) {
    if (!_parent.count(face)) _parent[face] = face;
    while (_parent[face] != face) face = _parent[face] = _parent[_parent[face]];
    return face;
  }
  std::map<QRVFace*, QRVFace*> _parent;
};
}  // namespace

void QRVTrimRun::Simplify() {
  if (_settings.simplify <= 0) return;
  const QRVEdgeUses uses(_kept);
  std::map<const QRVFace*, short> signs;
  for (const auto [face, sign] : _kept) signs[face] = sign;
  const auto isShellFace = [&](const QRVFace* face) {
    const auto origin = _origins.find(face);
    return origin != _origins.end() && origin->second.kind == QRVTrimOrigin::Thickened;
  };
  // The sheet's face and the shell's face on either side of an edge, when there are exactly those.
  const auto pairAcross = [&](const QRVEdge* edge, QRVFace*& sheet, QRVFace*& shell) {
    const std::span<const QRVEdgeUses::Use> around = uses.Of(edge);
    if (around.size() != 2) return false;
    sheet = around[0].face, shell = around[1].face;
    if (isShellFace(sheet)) std::swap(sheet, shell);
    return !isShellFace(sheet) && isShellFace(shell);
  };

  FaceGroups skins, sides;
  std::vector<const QRVVertex*> freed;
  for (const QRVTrimCut& cut : _cuts) {
    if (cut.role != QRVTrimCut::Sewn) continue;
    const EdgeImages& images = _edges.at(cut.shapeEdge);
    QRVFace *sheet, *shell;
    if (!pairAcross(images.nearEdge, sheet, shell) || sheet->GetSurface() != shell->GetSurface()) continue;
    skins.Join(sheet, shell);
    if (pairAcross(images.farEdge, sheet, shell) && QRVCanMerge(*sheet, signs[sheet], *shell, signs[shell]))
      skins.Join(sheet, shell);
    if (_settings.simplify < 2) continue;
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      const QRVTrimVertex& record = *_vertices.at(cut.shapeEdge->GetVertex(side));
      freed.push_back(record.nearVertex);
      freed.push_back(record.farVertex);
      if (!record.thickness) continue;
      const std::span<const QRVEdgeUses::Use> around = uses.Of(record.thickness);
      if (around.size() == 2 &&
          QRVCanMerge(*around[0].face, signs[around[0].face], *around[1].face, signs[around[1].face]))
        sides.Join(around[0].face, around[1].face);
    }
  }
  MergeGroups(skins.In(_kept), true);
  MergeGroups(sides.In(_kept), false);
  if (_settings.simplify < 2 || freed.empty()) return;

  std::vector<std::pair<QRVFace*, QRVFace*>> replaced;
  QRVJoinEdges(*_result, _kept, replaced, &freed);
  for (const auto& [old, made] : replaced) {
    _keptLump[made] = _keptLump.at(old);
    if (const auto piece = _solidFaceOfPiece.find(old); piece != _solidFaceOfPiece.end()) {
      // A face of the solid whose edges changed is now a piece of it.
      _solidFaceOfPiece[made] = piece->second;
    }
    if (const auto origin = _origins.find(old); origin != _origins.end()) _origins[made] = origin->second;
  }
}

// Each group becomes one face on the surface object of its first face of the sheet. A skin merge reports
// a 25 from the shape's face and the sheet's faces, with the info of the shape's face; a side merge a 23
// from the old side face, or a 25 from several.
void QRVTrimRun::MergeGroups(const std::vector<std::vector<QRVFace*>>& groups, bool skin) {
  for (const std::vector<QRVFace*>& group : groups) {
    QRVFace* lead = group.front();
    for (QRVFace* face : group)
      if (_solidFaceOfPiece.count(face)) {
        lead = face;
        break;
      }
    short sign = 1;
    for (const auto [face, s] : _kept)
      if (face == lead) sign = s;
    QRVFace* merged = QRVMergeFaces(*_result, group, *lead->GetSurface(), lead->GetSign());
    if (!merged) continue;
    QRVTrimOrigin origin{.kind = skin ? QRVTrimOrigin::Merged : QRVTrimOrigin::MergedSide};
    for (QRVFace* face : group) {
      const auto from = _origins.find(face);
      if (from != _origins.end() && from->second.kind == QRVTrimOrigin::Thickened) {
        origin.parents.insert(origin.parents.begin(), from->second.shapeCell);
        origin.info = from->second.info;
      }
      if (const auto piece = _solidFaceOfPiece.find(face); piece != _solidFaceOfPiece.end()) {
        if (std::find(origin.parents.begin(), origin.parents.end(), piece->second) == origin.parents.end())
          origin.parents.push_back(piece->second);
      } else if (from != _origins.end()) {
        for (QRVGeometry* parent : from->second.parents)
          if (std::find(origin.parents.begin(), origin.parents.end(), parent) == origin.parents.end())
            origin.parents.push_back(parent);
      }
    }
    _origins[merged] = origin;
    QRVDomain* lump = nullptr;
    for (QRVFace* face : group)
      if (!lump) lump = _keptLump.at(face);
    _keptLump[merged] = lump;
    // The merged face takes the place of the group's first face.
    bool placed = false;
    std::vector<QRVSignedFace> kept;
    for (const QRVSignedFace& entry : _kept) {
      if (std::find(group.begin(), group.end(), entry.face) == group.end()) {
        kept.push_back(entry);
      } else if (!placed) {
        kept.push_back({merged, sign});
        placed = true;
      }
    }
    _kept = std::move(kept);
  }
}
