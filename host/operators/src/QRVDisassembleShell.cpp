// A shell parted along some of its inner edges: each face beside a parted edge gets its own copy of it,
// and a vertex of such an edge gets a copy for each fan of faces that still meet around it through edges
// that are not parted. The faces then form new shells by what they still share.
#include <map>
#include <unordered_set>

#include "QRVDisassembly.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVPartition.h"
#include "QRVVertex.h"

namespace {
class ShellParting {
 public:
  ShellParting(const QRVDisassembly& disassembly, const QRVShell& shell,
               const std::unordered_set<const QRVEdge*>& parting)
      : _disassembly(disassembly), _shell(shell) {
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      short sign;
      auto* face = static_cast<QRVFace*>(shell.GetCell(position, &sign));
      _faces.push_back({face, sign});
      for (QRVCell* cell : face->GetAllCells(1)) {
        auto* edge = static_cast<QRVEdge*>(cell);
        _facesOf[edge].push_back(position - 1);
        for (const int end : {QRVEdge::Start, QRVEdge::End}) {
          const auto [at, added] = _edgesAt.try_emplace(edge->GetVertex(end));
          if (added) _vertices.push_back(edge->GetVertex(end));
          if (std::find(at->second.begin(), at->second.end(), edge) == at->second.end())
            at->second.push_back(edge);
        }
      }
    }
    for (const QRVEdge* edge : parting)
      if (const auto faces = _facesOf.find(edge); faces != _facesOf.end() && faces->second.size() == 2)
        _parted.insert(edge);
  }

  bool PartsAnything() const { return !_parted.empty(); }

  void Part() {
    CopyVertices();
    std::vector<QRVFace*> rebuilt(_faces.size());
    for (size_t i = 0; i < _faces.size(); ++i) rebuilt[i] = RebuildFace(static_cast<int>(i));
    for (const std::vector<int>& group : Groups()) {
      QRVShell* shell = _disassembly.result.CreateShell();
      for (const int i : group) shell->AddCell(*rebuilt[i], _faces[i].second);
      _disassembly.result.AddDomain(*shell);
    }
  }

 private:
  // The fans around each vertex of a parted edge: faces joined through its edges that are not parted.
  void CopyVertices() {
    std::unordered_set<const QRVVertex*> ends;
    for (const QRVEdge* edge : _parted)
      for (const int end : {QRVEdge::Start, QRVEdge::End}) ends.insert(edge->GetVertex(end));
    for (const QRVVertex* vertex : _vertices) {
      if (!ends.contains(vertex)) continue;
      const std::vector<QRVEdge*>& edges = _edgesAt.at(vertex);
      QRVPartition fans(static_cast<int>(_faces.size()));
      std::vector<int> around;
      for (const QRVEdge* edge : edges) {
        const std::vector<int>& faces = _facesOf.at(edge);
        around.insert(around.end(), faces.begin(), faces.end());
        if (!_parted.contains(edge))
          for (const int face : faces) fans.Join(faces.front(), face);
      }
      std::map<int, std::vector<int>> byFan;
      for (const int face : around) byFan[fans.Find(face)].push_back(face);
      if (byFan.size() < 2) continue;
      for (const auto& [root, faces] : byFan) {
        std::vector<QRVCell*> side;
        for (const int face : faces)
          for (QRVCell* carrier : _faces[face].first->GetAllCarriers()) side.push_back(carrier);
        QRVVertex* copy = _disassembly.CopyVertex(*vertex, side);
        for (const int face : faces) _vertexFor[{vertex, face}] = copy;
      }
    }
  }

  std::unordered_map<const QRVVertex*, QRVVertex*> VerticesOf(const QRVEdge& edge, int face) const {
    std::unordered_map<const QRVVertex*, QRVVertex*> vertices;
    for (const int end : {QRVEdge::Start, QRVEdge::End})
      if (const auto copy = _vertexFor.find({edge.GetVertex(end), face}); copy != _vertexFor.end())
        vertices[edge.GetVertex(end)] = copy->second;
    return vertices;
  }

  // Each side of a parted edge gets its own copy; an edge that only lost a vertex is rebuilt once for the
  // fan that holds it.
  QRVFace* RebuildFace(int index) {
    QRVFace* face = _faces[index].first;
    std::unordered_map<const QRVEdge*, QRVEdge*> edges;
    for (QRVCell* cell : face->GetAllCells(1)) {
      const auto* edge = static_cast<const QRVEdge*>(cell);
      const auto vertices = VerticesOf(*edge, index);
      if (_parted.contains(edge)) {
        const QRVList<QRVCell*> side = face->GetAllCarriers();
        QRVEdge* copy =
            _disassembly.RebuildEdge(*edge, vertices, std::vector<QRVCell*>(side.begin(), side.end()));
        _disassembly.journal.Created({const_cast<QRVEdge*>(edge)}, copy);
        edges[edge] = copy;
      } else if (!vertices.empty()) {
        auto [rebuilt, added] = _rebuiltEdges.emplace(edge, nullptr);
        if (added) {
          rebuilt->second = _disassembly.RebuildEdge(*edge, vertices);
          _disassembly.journal.Modified(const_cast<QRVEdge*>(edge), rebuilt->second);
        }
        edges[edge] = rebuilt->second;
      }
    }
    if (edges.empty()) return face;
    QRVFace* rebuilt = _disassembly.RebuildFace(*face, edges);
    _disassembly.journal.Modified(face, rebuilt);
    return rebuilt;
  }

  // The faces that still share an edge, in the order of the shell.
  std::vector<std::vector<int>> Groups() const {
    QRVPartition parts(static_cast<int>(_faces.size()));
    for (const auto& [edge, faces] : _facesOf)
      if (!_parted.contains(edge))
        for (const int face : faces) parts.Join(faces.front(), face);
    return parts.Parts();
  }

  const QRVDisassembly& _disassembly;
  const QRVShell& _shell;
  std::vector<std::pair<QRVFace*, short>> _faces;
  std::unordered_map<const QRVEdge*, std::vector<int>> _facesOf;
  std::unordered_map<const QRVVertex*, std::vector<QRVEdge*>> _edgesAt;
  std::vector<const QRVVertex*> _vertices;  // in the order of the shell
  std::unordered_set<const QRVEdge*> _parted;
  std::map<std::pair<const QRVVertex*, int>, QRVVertex*> _vertexFor;
  std::unordered_map<const QRVEdge*, QRVEdge*> _rebuiltEdges;
};
}  // namespace

bool QRVDisassembly::PartShells(const std::vector<const QRVEdge*>& edges) {
  const std::unordered_set<const QRVEdge*> parting(edges.begin(), edges.end());
  bool parted = false;
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetDimension() == 2)
      if (ShellParting shell(*this, static_cast<QRVShell&>(*domain), parting); shell.PartsAnything()) {
        shell.Part();
        parted = true;
        continue;
      }
    result.AddDomain(*domain);
  }
  return parted;
}
