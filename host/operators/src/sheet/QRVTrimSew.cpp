// Step 7: sew. The faces already share their edges, so nothing is searched for: each connected set of
// kept and new faces becomes a lump, in the position of the first lump it comes from, and a shell that
// is attached to nothing comes last. Untouched lumps are shared. Every edge of a new lump must bound two
// of its faces, which run through it in opposite directions.
#include <numeric>

#include "QRVSheetErrors.h"
#include "QRVTrimRun.h"

namespace {
// Components of faces joined through shared edges.
class FaceComponents {
 public:
  explicit FaceComponents(const std::vector<QRVSignedFace>& faces) : _parent(faces.size()) {
    std::iota(_parent.begin(), _parent.end(), 0);
    std::unordered_map<const QRVEdge*, std::size_t> firstUse;
    for (std::size_t index = 0; index < faces.size(); ++index)
      for (QRVLoop* loop : faces[index].face->GetLoops())
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
          const auto [found, inserted] = firstUse.emplace(half.edge, index);
          if (!inserted) Join(found->second, index);
        }
  }
  std::size_t Root(std::size_t index) {
    while (_parent[index] != index) index = _parent[index] = _parent[_parent[index]];
    return index;
  }

 private:
  void Join(std::size_t a, std::size_t b) { _parent[Root(a)] = Root(b); }
  std::vector<std::size_t> _parent;
};

QRVDomain* LumpOfFaces(QRVBody& maker, const std::vector<QRVSignedFace>& faces) {
  QRVShell* shell = maker.CreateShell();
  for (const auto [face, sign] : faces) shell->AddCell(*face, sign);
  QRVVolume* volume = maker.CreateVolume();
  volume->AddShell(*shell);
  QRVLump* lump = maker.CreateLump();
  lump->AddCell(*volume, 1);
  return lump;
}
}  // namespace

void QRVTrimRun::CollectKept() {
  for (const QRVSignedFace& piece : _pieces)
    if (!_discarded.count(piece.face)) {
      _kept.push_back(piece);
      _keptLump[piece.face] = _lumpOf.at(_solidFaceOfPiece.at(piece.face));
    }
  for (QRVFace* face : _newFaces) {
    _kept.push_back({face, 1});
    _keptLump[face] = nullptr;
  }
}

QRVBody* QRVTrimRun::Sew() {
  const std::vector<QRVSignedFace>& faces = _kept;
  std::vector<QRVDomain*> origin;  // the solid's lump of each face, null for new faces
  for (const QRVSignedFace& face : faces) origin.push_back(_keptLump.at(face.face));
  CheckEdges(faces);

  FaceComponents components(faces);
  std::map<std::size_t, std::vector<QRVSignedFace>> members;
  std::vector<std::size_t> order;
  std::map<std::size_t, QRVDomain*> firstLump;
  for (std::size_t index = 0; index < faces.size(); ++index) {
    const std::size_t root = components.Root(index);
    auto& list = members[root];
    if (list.empty()) order.push_back(root);
    list.push_back(faces[index]);
    if (origin[index] && !firstLump.count(root)) firstLump[root] = origin[index];
  }

  std::set<std::size_t> placed;
  for (QRVDomain* domain : _settings.solid->GetDomains()) {
    if (domain->GetDimension() != 3 || !_touchedLumps.count(domain)) {
      _result->AddDomain(*domain);
      continue;
    }
    for (std::size_t root : order)
      if (!placed.count(root) && firstLump.count(root) && firstLump[root] == domain) {
        _result->AddDomain(*LumpOfFaces(*_result, members[root]));
        placed.insert(root);
      }
  }
  for (std::size_t root : order)
    if (!placed.count(root)) _result->AddDomain(*LumpOfFaces(*_result, members[root]));
  return _result;
}

// With l an edge's sign in a loop and o the face's sign in its shell, the two uses have opposite l o.
void QRVTrimRun::CheckEdges(const std::vector<QRVSignedFace>& faces) const {
  std::unordered_map<const QRVEdge*, std::vector<int>> uses;
  std::vector<const QRVEdge*> order;
  for (const auto [face, sign] : faces)
    for (QRVLoop* loop : face->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        auto& list = uses[half.edge];
        if (list.empty()) order.push_back(half.edge);
        list.push_back(half.sign * sign);
      }
  for (const QRVEdge* edge : order) {
    const std::vector<int>& list = uses.at(edge);
    if (list.size() != 2 || list[0] != -list[1])
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(edge));
  }
}
