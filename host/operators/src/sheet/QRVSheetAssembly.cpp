/*
 * Works on faces through the edges they share, in three separate steps: a flood that spreads from
 * seed faces until fences stop it, a check that signed faces close up, and a grouping of faces
 * into lumps of a result body. No state passes between the steps; the flood reads a QRVEdgeUses
 * and the other two walk the faces' loops themselves. Edges are matched by pointer, so two
 * distinct edges in the same place join nothing. QRVAssembleLumps does not test closure, so a
 * caller that needs it runs QRVCheckClosed on the same faces.
 */
#include "QRVSheetAssembly.h"

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "QRVSheetErrors.h"

std::unordered_set<const QRVFace*> QRVFlood(const QRVEdgeUses& uses,
                                            const std::unordered_set<const QRVEdge*>& fences,
                                            const std::vector<QRVFloodSeed>& seeds,
                                            const std::unordered_map<const QRVFace*, QRVCell*>& kept) {
  std::unordered_set<const QRVFace*> discarded;
  std::deque<QRVFace*> front;
  for (const auto& [face, cause] : seeds) {
    // Seeds are tested before they enter the set, while their cause is still at hand, so the
    // failure can name both sides.
    if (const auto clash = kept.find(face); clash != kept.end())
      QRV_SHEET_FAIL(QRVSheetKey::InconsistentSides, cause, clash->second);
    // A face is marked when it is queued, not when it is taken out, so it enters the front once
    // and the flood ends even around closed rings of faces.
    if (discarded.insert(face).second) front.push_back(face);
  }
  while (!front.empty()) {
    QRVFace* face = front.front();
    front.pop_front();
    for (QRVLoop* loop : face->GetLoops())
      QRVForEachHalfEdge(*loop, [&](const QRVHalfEdge& half) {
        // A fence only stops the step across this edge. The face behind it can still be reached
        // another way round, and the test against the kept faces catches that.
        if (fences.count(half.edge)) return;
        for (const QRVEdgeUses::Use& use : uses.Of(half.edge)) {
          if (discarded.count(use.face)) continue;
          if (const auto clash = kept.find(use.face); clash != kept.end())
            QRV_SHEET_FAIL(QRVSheetKey::InconsistentSides, clash->second);
          discarded.insert(use.face);
          front.push_back(use.face);
        }
      });
  }
  return discarded;
}

void QRVCheckClosed(const std::vector<QRVSignedFace>& faces) {
  // Each edge's first two signed uses and the count of them.
  struct Uses {
    int count = 0;
    int signs[2] = {0, 0};
  };
  std::unordered_map<const QRVEdge*, Uses> uses;
  // Edges in the order they are first met, so that the edge reported does not depend on the hash
  // order of pointers.
  std::vector<const QRVEdge*> order;
  for (const QRVSignedFace& signedFace : faces)
    for (QRVLoop* loop : signedFace.face->GetLoops())
      QRVForEachHalfEdge(*loop, [&](const QRVHalfEdge& half) {
        Uses& found = uses[half.edge];
        if (found.count == 0) order.push_back(half.edge);
        // Loop sign times shell sign is the direction in which the shell runs through the edge.
        // Loop signs 1 and -1 in two faces of shell sign 1 give 1 and -1 and pass; with the second
        // face at shell sign -1 both give 1 and fail.
        if (found.count < 2) found.signs[found.count] = half.sign * signedFace.sign;
        ++found.count;
      });
  for (const QRVEdge* edge : order) {
    const Uses& found = uses.at(edge);
    // One use is an open border, and three or more are a branching. A seam that one face runs
    // through both ways counts as two opposite uses and passes.
    if (found.count != 2 || found.signs[0] != -found.signs[1])
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(edge));
  }
}

namespace {
// Components of faces joined through shared edges.
class FaceComponents {
 public:
  // A union-find over positions in the face list: each position starts as its own root, and
  // sharing an edge merges two sets.
  explicit FaceComponents(const std::vector<QRVSignedFace>& faces) : _parent(faces.size()) {
    std::iota(_parent.begin(), _parent.end(), 0);
    // The faces of each edge, side by side once sorted; faces that share an edge are joined.
    std::vector<std::pair<const QRVEdge*, std::size_t>> uses;
    std::size_t count = 0;
    for (const QRVSignedFace& face : faces)
      for (QRVLoop* loop : face.face->GetLoops()) count += loop->GetCellCount();
    uses.reserve(count);
    for (std::size_t index = 0; index < faces.size(); ++index)
      for (QRVLoop* loop : faces[index].face->GetLoops())
        QRVForEachHalfEdge(*loop, [&](const QRVHalfEdge& half) { uses.emplace_back(half.edge, index); });
    std::sort(uses.begin(), uses.end());
    // Sorting puts the uses of one edge next to each other, so joining neighbours is enough: an
    // edge of faces 0, 3 and 5 joins 0 with 3, then 3 with 5.
    for (std::size_t k = 1; k < uses.size(); ++k)
      if (uses[k].first == uses[k - 1].first) Join(uses[k - 1].second, uses[k].second);
  }
  // Each step also points the index at its grandparent, which shortens later walks. The root is
  // some member of the set, not necessarily its lowest index.
  std::size_t Root(std::size_t index) {
    while (_parent[index] != index) index = _parent[index] = _parent[_parent[index]];
    return index;
  }

 private:
  void Join(std::size_t a, std::size_t b) { _parent[Root(a)] = Root(b); }
  std::vector<std::size_t> _parent;
};

}  // namespace

QRVLump* QRVLumpOf(QRVBody& maker, const std::vector<QRVSignedFace>& faces) {
  QRVShell* shell = maker.CreateShell();
  for (const auto [face, sign] : faces) shell->AddCell(*face, sign);
  QRVVolume* volume = maker.CreateVolume();
  volume->AddShell(*shell);
  QRVLump* lump = maker.CreateLump();
  lump->AddCell(*volume, 1);
  return lump;
}

void QRVAssembleLumps(QRVBody& result, const QRVBody& solid, const std::unordered_set<QRVDomain*>& touched,
                      const std::vector<QRVSignedFace>& faces, const std::vector<QRVDomain*>& origin) {
  FaceComponents components(faces);
  std::map<std::size_t, std::vector<QRVSignedFace>> members;
  std::vector<std::size_t> order;
  std::map<std::size_t, QRVDomain*> firstLump;
  for (std::size_t index = 0; index < faces.size(); ++index) {
    const std::size_t root = components.Root(index);
    auto& list = members[root];
    // Roots depend on the order of the joins, so the sets are listed by their first face instead.
    if (list.empty()) order.push_back(root);
    list.push_back(faces[index]);
    // The first face with an origin decides the position. A set that merges faces of two lumps
    // therefore takes the place of just one of them.
    if (origin[index] && !firstLump.count(root)) firstLump[root] = origin[index];
  }
  std::set<std::size_t> placed;
  for (QRVDomain* domain : solid.GetDomains()) {
    if (domain->GetDimension() != 3 || !touched.count(domain)) {
      result.AddDomain(*domain);
      continue;
    }
    // A touched lump that was split gives several new lumps here, and one that no set claims gives
    // none.
    for (std::size_t root : order)
      if (!placed.count(root) && firstLump.count(root) && firstLump[root] == domain) {
        result.AddDomain(*QRVLumpOf(result, members[root]));
        placed.insert(root);
      }
  }
  // What is left has only new faces, or an origin that is not among the touched lumps of the
  // solid.
  for (std::size_t root : order)
    if (!placed.count(root)) result.AddDomain(*QRVLumpOf(result, members[root]));
}
