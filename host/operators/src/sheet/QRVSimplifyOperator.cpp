/*
 * Merges neighbouring faces of a body in place and rebuilds its domains around the outcome.
 * Requested faces and edges first only collect; RunOperator then joins faces across each edge that
 * allows it, makes one face per group, and lets QRVJoinEdges tidy the edges around the merged
 * faces. Two maps, from part to merged face and from replaced face to its successor, then guide
 * the rebuilding of shells, lumps and volumes.
 */
#include "sheet/QRVSimplifyOperator.h"

#include <algorithm>
#include <map>

#include "QRVFaceMerge.h"
#include "QRVGeoFactory.h"

QRVSimplifyOperator::QRVSimplifyOperator(QRVGeoFactory* factory, const QRVTopData* topData)
    : QRVTopOperator(factory, topData) {}

void QRVSimplifyOperator::SimplifyCells(const QRVListPtrQRVCell& faces) {
  for (QRVCell* cell : faces)
    if (cell && cell->GetDimension() == 2) _faces.Append(cell);
}

// Both calls fill one list, from which RunOperator takes only the edges.
void QRVSimplifyOperator::SetReferenceCells(const QRVListPtrQRVCell& cells) { _pooled.Append(cells); }
void QRVSimplifyOperator::SimplifyByCells(const QRVListPtrQRVCell& cells) { _pooled.Append(cells); }

namespace {
// The faces of every shell of the body, with their signs, in the body's order.
std::vector<QRVSignedFace> FacesOf(const QRVBody& body) {
  std::vector<QRVSignedFace> faces;
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetDimension() == 3) {
      const std::vector<QRVSignedFace> lump = QRVFacesOfLump(*domain);
      faces.insert(faces.end(), lump.begin(), lump.end());
    } else if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      for (int position = 1; position <= shell->GetCellCount(); ++position) {
        short sign;
        // The braces evaluate left to right, so GetCell has filled the sign before it is copied.
        faces.push_back({static_cast<QRVFace*>(shell->GetCell(position, &sign)), sign});
      }
    }
  }
  return faces;
}

// Disjoint sets of faces, each named by its root. After Join(A, B) and Join(B, C), A points to B
// and B to C; Root(A) returns C and shortens the path so that A points to C directly.
class Groups {
 public:
  void Join(QRVFace* a, QRVFace* b) { _parent[Root(a)] = Root(b); }
  QRVFace* Root(QRVFace* face) {
    if (!_parent.count(face)) _parent[face] = face;
    while (_parent[face] != face) face = _parent[face] = _parent[_parent[face]];
    return face;
  }
  // Unlike Root, this enters nothing in the map, so asking about a face that was never joined
  // doesn't make it a group.
  bool Has(const QRVFace* face) const { return _parent.count(const_cast<QRVFace*>(face)) != 0; }

 private:
  std::map<QRVFace*, QRVFace*> _parent;
};
}  // namespace

int QRVSimplifyOperator::RunOperator() {
  if (!_body || !GetFactory()) return 0;
  std::vector<QRVSignedFace> faces = FacesOf(*_body);
  std::map<const QRVFace*, short> signs;
  for (const auto [face, sign] : faces) signs[face] = sign;
  const QRVEdgeUses uses(faces);
  const auto mergeable = [&](const QRVEdge* edge, QRVFace*& a, QRVFace*& b) {
    const std::span<const QRVEdgeUses::Use> around = uses.Of(edge);
    // The edge must lie between exactly two different faces: a border has one use, a branching
    // edge three or more, and a seam meets the same face twice.
    if (around.size() != 2 || around[0].face == around[1].face) return false;
    a = around[0].face, b = around[1].face;
    return QRVCanMerge(*a, signs[a], *b, signs[b]);
  };

  Groups groups;
  for (QRVCell* cell : _faces)
    for (QRVLoop* loop : static_cast<QRVFace*>(cell)->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        QRVFace *a, *b;
        // One requested face is enough: its neighbour across the edge joins the group even when it
        // was not requested itself.
        if (mergeable(half.edge, a, b)) groups.Join(a, b);
      }
  for (QRVCell* cell : _pooled) {
    QRVFace *a, *b;
    if (cell && cell->GetDimension() == 1 && mergeable(static_cast<QRVEdge*>(cell), a, b)) groups.Join(a, b);
  }

  // Each group becomes one face in the place of its first part, unless it would close a full turn.
  QRVBody& maker = *_body;
  QRVKBWJournalList* journal = GetJournal();
  std::map<QRVFace*, std::vector<QRVFace*>> members;
  // Walking the faces in body order makes group.front() the earliest part, whose surface and sign
  // the merged face takes.
  for (const auto [face, sign] : faces)
    if (groups.Has(face)) members[groups.Root(face)].push_back(face);
  std::map<const QRVFace*, QRVFace*> mergedOf;
  std::vector<const QRVVertex*> around;
  for (const auto& [root, group] : members) {
    if (group.size() < 2) continue;
    QRVFace* merged = QRVMergeFaces(maker, group, *group.front()->GetSurface(), group.front()->GetSign());
    // Without an entry in mergedOf the parts of this group stay in the body as they are.
    if (!merged) continue;
    QRVListPtrQRVGeometry parts;
    for (QRVFace* face : group) {
      mergedOf[face] = merged;
      parts.Append(face);
    }
    for (QRVCell* vertex : merged->GetAllCells(0)) around.push_back(static_cast<QRVVertex*>(vertex));
    if (journal) journal->Report(QRVKBWJournal::Merge, parts, {merged});
  }
  // Up to here the body's domains are untouched, so a run that merges nothing leaves them alone.
  if (mergedOf.empty()) return 0;
  std::vector<QRVSignedFace> result;
  // A merged face stands once, where its first part stood and with that part's sign: from 1, 2, 3,
  // 4 with 2 and 4 merged into M comes 1, M, 3.
  for (const auto [face, sign] : faces) {
    const auto merged = mergedOf.find(face);
    if (merged == mergedOf.end()) {
      result.push_back({face, sign});
    } else if (std::none_of(result.begin(), result.end(),
                            [&](const QRVSignedFace& f) { return f.face == merged->second; })) {
      result.push_back({merged->second, sign});
    }
  }
  std::vector<std::pair<QRVFace*, QRVFace*>> replaced;
  QRVJoinEdges(maker, result, replaced, &around);
  if (journal)
    for (const auto& [old, made] : replaced) journal->Report(QRVKBWJournal::Modification, old, made);

  // New shells in the places of the old, lumps with new volumes around them.
  std::map<const QRVFace*, const QRVFace*> latest;
  for (const auto& [old, made] : replaced) latest[old] = made;
  // Follows a source face to its final form: a part leads to its merged face M, and if M was
  // replaced by M2 and that by M3, the result is M3. The replacements must not form a cycle, or
  // the loop would not end.
  const auto image = [&](QRVFace* face) {
    QRVFace* current = mergedOf.count(face) ? mergedOf[face] : face;
    while (latest.count(current)) current = const_cast<QRVFace*>(latest[current]);
    return current;
  };
  const auto rebuilt = [&](const QRVDomain& shell) {
    QRVShell* made = maker.CreateShell();
    std::vector<QRVFace*> placed;
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      short sign;
      QRVFace* face = image(static_cast<QRVFace*>(shell.GetCell(position, &sign)));
      // All parts of a group have the same image, which may enter the shell only once.
      if (std::find(placed.begin(), placed.end(), face) != placed.end()) continue;
      placed.push_back(face);
      made->AddCell(*face, sign);
    }
    return made;
  };
  // A copy of the list, because the body's own is emptied next while the old domains are still
  // read to build the new ones.
  const QRVList<QRVDomain*> domains = _body->GetDomains();
  for (QRVDomain* domain : domains) _body->RemoveDomain(*domain);
  for (QRVDomain* domain : domains) {
    if (domain->GetDimension() == 3) {
      QRVLump* lump = maker.CreateLump();
      for (QRVCell* cell : domain->GetCells()) {
        QRVVolume* volume = maker.CreateVolume();
        for (QRVShell* shell : static_cast<QRVVolume*>(cell)->GetShells()) volume->AddShell(*rebuilt(*shell));
        lump->AddCell(*volume, 1);
      }
      _body->AddDomain(*lump);
    } else if (dynamic_cast<QRVShell*>(domain)) {
      _body->AddDomain(*rebuilt(*domain));
    } else {
      // Domains without faces, such as wires, return unchanged, which keeps the order of the
      // domains.
      _body->AddDomain(*domain);
    }
  }
  return 0;
}
