// The corners of a part where two or three bends meet, found from its bend processes in the view the
// multi corner relief is defined in, and added to the feature when it does not hold them yet.
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVIPrtPart.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVIStmBending.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSelections.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCellsProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmMultiCornerReliefGeometry.h"
#include "QRVStmTechnologicalBend.h"

namespace {

using Bends = std::vector<std::unique_ptr<QRVSmBendingProfile>>;

// A corner found in this run: the bending faces where its bends meet, the third null at two bends.
struct Corner {
  QRVCell* a = nullptr;
  QRVCell* b = nullptr;
  QRVCell* c = nullptr;
};

// Each bend process of the part up to the feature before the relief, with its cells and supports in the
// view.
Bends BendsOf(const QRVISpecObject_var& feature, const char* view) {
  Bends bends;
  QRVISpecObject_var tool;
  QRVBendoraTools::GetFeatureTool(feature, tool);
  const QRVIStmTechnologicalRequest_var request(tool.Get());
  if (!request) return bends;
  const QRVIShapeFeatureBody_var shape(feature.Get());
  const QRVIShapeFeatureBody_var previous = shape ? shape->GetPreviousShape() : QRVIShapeFeatureBody_var();
  QRVStmTechnologicalIterator_var iterator;
  if (FAILED(request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator,
                                                QRVISpecObject_var(previous.Get()))) ||
      !iterator)
    return bends;
  if (auto* all = dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator.Get())) {
    all->KeepDeprecatedProcesses();
    all->SetIgnoreData();
  }
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    const auto* bend = dynamic_cast<const QRVStmTechnologicalBend*>(process->GetImpl());
    if (!bend) continue;
    QRVListPtrQRVCell cells, supports1, supports2;
    process->GetCells(view, cells);
    bend->GetSupports(view, supports1, supports2);
    bends.push_back(std::make_unique<QRVSmBendingProfile>(cells, supports1, supports2));
  }
  return bends;
}

bool Holds(const Corner& corner, QRVCell* cell) {
  return cell && (corner.a == cell || corner.b == cell || corner.c == cell);
}

// The same corner in any order of its cells; without a third cell any corner on both cells is it, so
// that a corner of three bends hides the corners of two of them.
bool IsSameCorner(const Corner& known, const Corner& corner) {
  if (!Holds(known, corner.a) || !Holds(known, corner.b)) return false;
  if (!corner.c) return true;
  QRVCell* rest = nullptr;
  for (QRVCell* cell : {known.a, known.b, known.c})
    if (cell != corner.a && cell != corner.b) rest = cell;
  return rest == corner.c;
}

// The corners found so far, reached through each pair of their cells: a corner can only be one found
// already when that corner holds both of its first two cells.
class FoundCorners {
 public:
  bool Has(const Corner& corner) const {
    const auto at = _byPair.find(Key(corner.a, corner.b));
    if (at == _byPair.end()) return false;
    for (const std::size_t k : at->second)
      if (IsSameCorner(_corners[k], corner)) return true;
    return false;
  }
  void Add(const Corner& corner) {
    const std::size_t k = _corners.size();
    _corners.push_back(corner);
    QRVCell* cells[] = {corner.a, corner.b, corner.c};
    std::vector<std::pair<QRVCell*, QRVCell*>> keys;
    for (int i = 0; i < 3; ++i)
      for (int j = i; j < 3; ++j)
        if (cells[i] && cells[j]) keys.push_back(Key(cells[i], cells[j]));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto& key : keys) _byPair[key].push_back(k);
  }
  std::vector<Corner> Take() { return std::move(_corners); }

 private:
  static std::pair<QRVCell*, QRVCell*> Key(QRVCell* u, QRVCell* v) {
    return std::less<QRVCell*>()(v, u) ? std::pair(v, u) : std::pair(u, v);
  }
  struct PairHash {
    std::size_t operator()(const std::pair<QRVCell*, QRVCell*>& key) const {
      const std::size_t h = std::hash<QRVCell*>()(key.first);
      return h ^ (std::hash<QRVCell*>()(key.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
  };
  std::vector<Corner> _corners;
  std::unordered_map<std::pair<QRVCell*, QRVCell*>, std::vector<std::size_t>, PairHash> _byPair;
};

// The pairs of bends that meet, in step: first[i] meets second[i].
struct Pairs {
  std::vector<QRVSmBendingProfile*> first, second;

  void Remove(std::size_t position) {
    first.erase(first.begin() + std::ptrdiff_t(position));
    second.erase(second.begin() + std::ptrdiff_t(position));
  }
  // The last pair (p, q), else the last pair (q, p), removed.
  void RemoveOne(QRVSmBendingProfile* p, QRVSmBendingProfile* q) {
    for (std::size_t i = first.size(); i-- > 0;)
      if (first[i] == p && second[i] == q) return Remove(i);
    for (std::size_t i = first.size(); i-- > 0;)
      if (first[i] == q && second[i] == p) return Remove(i);
  }
};

// The third bend of the corner of p and q: one of p's later partners that shares the corner's centre,
// else one of q's partners still paired.
QRVSmBendingProfile* ThirdBend(QRVSmBendingProfile* p, QRVSmBendingProfile* q,
                               const std::vector<QRVSmBendingProfile*>& partners, std::size_t at,
                               const Pairs& pairs) {
  for (std::size_t k = at + 1; k < partners.size(); ++k)
    if (QRVSmBendingProfile* r = partners[k]; r && p->IsSupportsCommonCenter(*r, *q)) return r;
  for (std::size_t i = 0; i < pairs.first.size(); ++i) {
    QRVSmBendingProfile* r = pairs.first[i] == q    ? pairs.second[i]
                             : pairs.second[i] == q ? pairs.first[i]
                                                    : nullptr;
    if (r && q->IsSupportsCommonCenter(*r, *p)) return r;
  }
  return nullptr;
}

std::vector<Corner> FindCorners(const Bends& bends) {
  // Two bends meet only at a vertex of their cells or of the faces linked to them: each bend is tried
  // with the later bends that share one, in the order of all pairs.
  std::vector<std::vector<QRVCell*>> meeting(bends.size());
  std::unordered_map<QRVCell*, std::vector<std::size_t>> bendsAt;
  for (std::size_t i = 0; i < bends.size(); ++i) {
    bends[i]->GetMeetingVertices(meeting[i]);
    for (QRVCell* vertex : meeting[i]) bendsAt[vertex].push_back(i);
  }
  Pairs pairs;
  for (std::size_t i = 0; i + 1 < bends.size(); ++i) {
    std::vector<std::size_t> later;
    for (QRVCell* vertex : meeting[i])
      for (const std::size_t j : bendsAt[vertex])
        if (j > i) later.push_back(j);
    std::sort(later.begin(), later.end());
    later.erase(std::unique(later.begin(), later.end()), later.end());
    for (const std::size_t j : later)
      if (bends[i]->IsIntersection(*bends[j])) {
        pairs.first.push_back(bends[i].get());
        pairs.second.push_back(bends[j].get());
      }
  }
  FoundCorners corners;
  for (const auto& bend : bends) {
    QRVSmBendingProfile* p = bend.get();
    // Each pair is used from its first bend only, its partners from the latest to the earliest.
    std::vector<QRVSmBendingProfile*> partners;
    for (std::size_t i = pairs.first.size(); i-- > 0;)
      if (pairs.first[i] == p) {
        partners.push_back(pairs.second[i]);
        pairs.Remove(i);
      }
    for (std::size_t k = 0; k < partners.size(); ++k) {
      QRVSmBendingProfile* q = partners[k];
      if (!q) continue;
      Corner corner;
      QRVSmBendingProfile* t = ThirdBend(p, q, partners, k, pairs);
      p->GetIntersection(*q, corner.a, corner.b);
      if (t) {
        pairs.RemoveOne(q, t);
        QRVCell *first = nullptr, *third = nullptr;
        p->GetIntersection(*t, first, third);
        if (!first) q->GetIntersection(*t, first, third);
        corner.c = first && first != corner.a && first != corner.b ? first : third;
      }
      if (corner.a && corner.b && !corners.Has(corner)) corners.Add(corner);
    }
  }
  return corners.Take();
}

// A support feature of the first cell of the list, selected on the input of the definition view; null
// when there is none or it cannot be made.
QRVISpecObject_var SupportOf(const QRVListPtrQRVCell& cells, const QRVISpecObject_var& input) {
  if (cells.IsEmpty() || !cells[1] || !input) return nullptr;
  const QRVIGeometricalElement_var element(input.Get());
  const QRVIFeaturize_var access(QRVBRepDecode(cells[1], element.Get()).Get());
  return access ? access->Featurize(MfSelectingFeatureSupport | MfPermanentBody) : QRVISpecObject_var();
}

}  // namespace

HRESULT QRVSmMultiCornerReliefGeometry::DetectCorners() {
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  QRVString definition;
  relief->GetDefinitionView(definition);
  const Bends bends = BendsOf(_feature, definition.c_str());
  std::vector<std::unique_ptr<QRVSmInterCircleProfile>> found;
  for (const Corner& corner : FindCorners(bends)) {
    QRVListPtrQRVCell a, b, c;
    a.Append(corner.a);
    b.Append(corner.b);
    if (corner.c) c.Append(corner.c);
    found.push_back(std::make_unique<QRVSmInterCircleProfile>(a, b, c, 0.0));
  }

  // The corners the feature holds already are not added again. When their profiles cannot be made,
  // nothing is added: every corner would be taken for a new one.
  QRVISpecObject_var input, otherInput;
  relief->GetDefinitionInputFeatures(input, otherInput);
  QRVListPtrQRVSmProfile existing;
  if (const HRESULT known = ComputeCornerProfiles(input, otherInput, existing); FAILED(known)) return known;
  for (QRVSmProfile* profile : existing) {
    const auto* held = dynamic_cast<const QRVSmCellsProfile*>(profile);
    if (!held) continue;
    for (auto record = found.begin(); record != found.end(); ++record)
      if (held->IsSameSupport(**record)) {
        found.erase(record);
        break;
      }
  }
  DeleteProfiles(existing);

  HRESULT code = S_OK;
  for (const auto& record : found) {
    QRVListPtrQRVCell a, b, c;
    record->GetBendingFaces(a, b, c);
    if (a.IsEmpty() || b.IsEmpty()) continue;
    code = relief->AddCorner(SupportOf(a, input), SupportOf(b, input), SupportOf(c, input), nullptr);
    if (FAILED(code)) break;
  }
  return code;
}
