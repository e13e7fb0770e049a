/*
 * Interns labels and keeps, for each scope, the nodes that tie cells to labels, so that a cell
 * named in one scope can be found again in another. Followed cells get their nodes through
 * AddNode; an edge or vertex without one gets a derived node on the first request, named by the
 * followed cells above it. A search by label first gathers carriers of the same oldest label, then
 * keeps those that match under the renamings both scopes have passed, and ranks several matches by
 * their neighbours. Nodes link to their parents both ways, and a scope unlinks the nodes it made
 * when it goes.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "QRVBrpLabel.h"
#include "QRVCell.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSpecObjectImpl.h"

namespace {

// What makes a label: two labels of the same key are one.
struct LabelKey {
  int feature;
  QRVBrpStage stage;
  int dimension;
  std::string info;
  // Part of the key, so a renamed label stays distinct from one of equal content that was never
  // renamed.
  const QRVBrpLabel* stem;
  // Sorted and free of duplicates before the key is built, so that comparing the vectors compares
  // sets.
  std::vector<const QRVBrpLabel*> parents;
  bool operator==(const LabelKey&) const = default;
};

struct LabelKeyHash {
  std::size_t operator()(const LabelKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.info);
    const auto mix = [&hash](std::size_t value) {
      hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<std::size_t>(key.feature));
    mix(static_cast<std::size_t>(key.stage));
    mix(static_cast<std::size_t>(key.dimension));
    // Stem and parents are interned themselves, so their addresses stand for their whole content
    // and the cost of hashing does not grow with the depth of the history.
    mix(std::hash<const void*>{}(key.stem));
    for (const QRVBrpLabel* parent : key.parents) mix(std::hash<const void*>{}(parent));
    return hash;
  }
};

}  // namespace

// Every label made is kept for the life of the process, and found again by its key in one look-up: a
// build that names thousands of cells looks up as many labels.
const QRVBrpLabel* QRVBrpIntern(int feature, QRVBrpStage stage, int dimension,
                                std::vector<const QRVBrpLabel*> parents, std::string info,
                                const QRVBrpLabel* stem) {
  // Allocated and never destroyed, so that label pointers held by static objects stay valid while
  // the process exits.
  static auto& table = *new std::unordered_map<LabelKey, std::unique_ptr<QRVBrpLabel>, LabelKeyHash>;
  // Sorting comes first because unique drops only adjacent duplicates: parents B, A, B become A,
  // B, and the same set in any order finds the same label.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  if (info == "0") info.clear();
  auto [at, added] =
      table.try_emplace(LabelKey{feature, stage, dimension, std::move(info), stem, std::move(parents)});
  if (added) {
    // The arguments have been moved into the key by now, so parents and info must be read from the
    // stored key.
    const LabelKey& key = at->first;
    at->second.reset(new QRVBrpLabel{feature, stage, dimension, key.parents, key.info, stem});
  }
  // The label is held by pointer, so its address survives a rehash of the table.
  return at->second.get();
}

namespace {

unsigned long nextSerial = 0;

// The most shared neighbours first, and among equals the node made first.
void SortByRank(std::vector<std::pair<QRVBrpObject*, int>>& ranked) {
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    // No two nodes have the same serial, so the order is total and does not depend on addresses.
    // With (rank 2, serial 5), (rank 3, serial 9) and (rank 2, serial 4) the serials come out as
    // 9, 4, 5.
    return a.second != b.second ? a.second > b.second : a.first->GetSerial() < b.first->GetSerial();
  });
}

// The size of the largest pairing of the `mine` with the `theirs` in which each pair matches and each
// element stands in one pair at most: how many of one cell's neighbours another cell's neighbours answer,
// so that several neighbours of one label cannot all count against a single one.
template <class Mine, class Theirs, class Match>
int PairedCount(const std::vector<Mine>& mine, const std::vector<Theirs>& theirs, const Match& match) {
  std::vector<std::vector<int>> answers(mine.size());
  for (std::size_t i = 0; i < mine.size(); ++i)
    for (std::size_t j = 0; j < theirs.size(); ++j)
      if (match(mine[i], theirs[j])) answers[i].push_back(static_cast<int>(j));
  std::vector<int> pairedWith(theirs.size(), -1);
  std::vector<char> visited;
  // Looks for a partner for i, moving earlier pairs aside where they have another choice. If
  // element 0 answers {0, 1} and element 1 answers {0}, then 0 first takes 0; when 1 asks for 0,
  // element 0 moves to 1, and the count is 2 where a greedy pass would stop at 1.
  const std::function<bool(int)> augment = [&](int i) {
    for (const int j : answers[i]) {
      if (visited[j]) continue;
      // Marked before the recursion, so that one search tries each of their elements once at most
      // and cannot go round in circles.
      visited[j] = 1;
      if (pairedWith[j] < 0 || augment(pairedWith[j])) {
        pairedWith[j] = i;
        return true;
      }
    }
    return false;
  };
  int paired = 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (answers[i].empty()) continue;
    // The marks hold for one search only; an element tried in vain for an earlier i may be
    // reachable now.
    visited.assign(theirs.size(), 0);
    paired += augment(static_cast<int>(i));
  }
  return paired;
}

// The label as a scope knows it: the renamings that the scope has not passed are undone.
const QRVBrpLabel* AsSeenFrom(const QRVBrpLabel* label, const QRVBrpPassage* passage) {
  while (label->stem && !(passage && passage->Has(label->feature))) label = label->stem;
  // Without a passage this is the oldest form. Otherwise the walk stops at the first label whose
  // feature the scope has passed, even when older renamings lie below it.
  return label;
}

}  // namespace

QRVBrpObject::QRVBrpObject(QRVCell* cell, QRVBrpLabels labels, std::vector<Parent> parents,
                           const QRVBrpScope* maker, int newLabel)
    : _cell(cell),
      _keptCell(cell),
      _labels(std::move(labels)),
      _parents(std::move(parents)),
      _maker(maker),
      _passage(maker ? maker->GetPassage() : nullptr),
      _newLabel(newLabel),
      _serial(++nextSerial) {
  // Each parent also lists this node as a child, which lets searches go down as well as up. Unlink
  // has to take these entries out before the node dies.
  for (const Parent& parent : _parents)
    if (parent.node && parent.node.Get() != this) parent.node->_children.emplace_back(this, parent.link);
  _linked = true;
}

// A derived node has no parents and enters no child list; it holds the nodes around it instead,
// and searches go through them.
QRVBrpObject::QRVBrpObject(QRVCell* cell, const QRVBrpLabel* derived, std::vector<QRVBrpObject_var> around,
                           const QRVBrpScope* maker)
    : _cell(cell),
      _keptCell(cell),
      _labels{derived},
      _around(std::move(around)),
      _maker(maker),
      _passage(maker ? maker->GetPassage() : nullptr),
      _newLabel(0),
      _derived(true),
      _serial(++nextSerial) {}

QRVBrpObject::~QRVBrpObject() { Unlink(); }

void QRVBrpObject::Unlink() {
  // Cleared even for a node that was never linked, since derived nodes also point to their maker
  // and may outlive it.
  _maker = nullptr;
  if (!_linked) return;
  _linked = false;
  // Only the way down is cut. The node keeps its own parents, so a climb from it still works after
  // its scope is gone.
  for (const Parent& parent : _parents)
    if (parent.node)
      std::erase_if(parent.node->_children, [this](const auto& child) { return child.first == this; });
}

const char* QRVBrpObject::GetLabel() const {
  // Info "0" was interned as empty, so it gives null here too. The text belongs to the interned
  // label and stays valid after the node is gone.
  return _labels.empty() || _labels.front()->info.empty() ? nullptr : _labels.front()->info.c_str();
}

bool QRVBrpObject::MatchesLabelOf(const QRVBrpObject& other, const QRVBrpScope* mine,
                                  const QRVBrpScope* theirs) const {
  // A scope that is given decides which renamings count; without one, the passage the node took
  // from its maker does.
  const QRVBrpPassage* myPassage = mine ? mine->GetPassage().get() : _passage.get();
  const QRVBrpPassage* theirPassage = theirs ? theirs->GetPassage().get() : other._passage.get();
  // Each label is viewed with the other side's passage. Say feature 7 renamed L to M: if only my
  // scope passed 7, my M is seen as L and matches their L; if both passed it, M and L differ.
  // Equal pointers are tested first, because one label viewed through two different passages can
  // give two results.
  for (const QRVBrpLabel* own : _labels)
    for (const QRVBrpLabel* their : other._labels)
      if (own == their || AsSeenFrom(own, theirPassage) == AsSeenFrom(their, myPassage)) return true;
  return false;
}

QRVBrpScope::QRVBrpScope(QRVBody* body, int featureNumber) : _body(body), _feature(featureNumber) {}

QRVBrpScope::~QRVBrpScope() {
  // Nodes made by another scope are left linked, as they may be held here too. Those made here may
  // outlive the scope through other handles, so they must lose their pointer to it.
  for (const auto* made : {&_nodes, &_derived})
    for (const QRVBrpObject_var& node : *made)
      if (node->GetMaker() == this) node->Unlink();
}

QRVBrpObject* QRVBrpScope::GetNode(int position) const {
  // Positions count from 1; 0 or a position past the end gives null.
  return position >= 1 && position <= GetNbNodes() ? _nodes[position - 1].Get() : nullptr;
}

int QRVBrpScope::FindCorrespNodesInRef(const QRVBrpScope& scope, const QRVBrpObject& node,
                                       const QRVBrpScope& copy, QRVListPtrQRVBrpObject& nodes) {
  const auto at = std::find_if(scope._nodes.begin(), scope._nodes.end(),
                               [&](const QRVBrpObject_var& held) { return held.Get() == &node; });
  if (at == scope._nodes.end()) return 0;
  // Nodes correspond by position alone, so the copy must hold its nodes in the same order. A node
  // at index 2 is asked for as position 3. Derived nodes are not in this list and give 0.
  QRVBrpObject* same = copy.GetNode(static_cast<int>(at - scope._nodes.begin()) + 1);
  if (!same) return 0;
  nodes.Append(same);
  return 1;
}

QRVBrpObject* QRVBrpScope::FollowedNode(const QRVCell* cell) const {
  const auto found = _byCell.find(cell);
  return found == _byCell.end() ? nullptr : found->second;
}

// The followed cells that the cell bounds, at any height, name it.
QRVBrpObject* QRVBrpScope::DerivedNode(const QRVCell* cell) const {
  // One derived node is made per cell and scope, so repeated requests return the same pointer,
  // which Contains relies on.
  if (const auto found = _derivedByCell.find(cell); found != _derivedByCell.end()) return found->second;
  if (!_body || cell->GetDimension() > 1 || !cell->BelongsTo(_body)) return nullptr;
  std::vector<QRVBrpObject_var> around;
  std::vector<const QRVBrpLabel*> firsts;
  std::vector<const QRVCell*> level{cell};
  std::unordered_set<const QRVCell*> seen{cell};
  // Climbs level by level through the cells above. A face reached through two of a vertex's edges
  // counts once, thanks to the set of seen cells.
  while (!level.empty()) {
    std::vector<const QRVCell*> up;
    for (const QRVCell* lower : level)
      for (const QRVCellAbove& above : lower->GetCellsAbove(_body)) {
        if (!seen.insert(above.cell).second) continue;
        up.push_back(above.cell);
        QRVBrpObject* node = FollowedNode(above.cell);
        if (!node || node->GetLabels().empty()) continue;
        around.emplace_back(node);
        // Only the first label of each node enters the name; these become the parents of the
        // derived label.
        firsts.push_back(node->GetLabels().front());
      }
    level = std::move(up);
  }
  // Nothing is remembered for this failure, so the cell can still get a name once more nodes have
  // been added.
  if (around.empty()) return nullptr;
  // Cells with the same set of labels around them share this label, for instance two edges between
  // the same two faces. The signature below helps to tell them apart.
  const QRVBrpLabel* label =
      QRVBrpIntern(0, QRVBrpStage::Derived, cell->GetDimension(), std::move(firsts), "");
  QRVBrpObject_var node = QRVMake<QRVBrpObject>(const_cast<QRVCell*>(cell), label, std::move(around),
                                                static_cast<const QRVBrpScope*>(this));
  _derived.push_back(node);
  _derivedByCell[cell] = node.Get();
  QRVBrpObject::Signature signature;
  // Only the cells directly above count here, with their signs. Asking for their nodes may make
  // further derived ones, but the requests go upwards only and so come to an end.
  for (const QRVCellAbove& above : cell->GetCellsAbove(_body)) {
    QRVBrpObject* up = nullptr;
    if (FindNodesAssociatedToObject(above.cell, up) && !up->GetLabels().empty())
      signature.emplace_back(up, above.sign);
  }
  node->SetSignature(std::move(signature));
  return node.Get();
}

int QRVBrpScope::FindNodesAssociatedToObject(const QRVCell* cell, QRVBrpObject*& node) const {
  node = cell ? FollowedNode(cell) : nullptr;
  // A followed node takes precedence. The request may make a derived node although the method is
  // const.
  if (!node && cell) node = DerivedNode(cell);
  return node ? 1 : 0;
}

std::vector<const QRVCell*> QRVBrpScope::GetNameableCells() const {
  std::unordered_set<const QRVCell*> seen;
  std::vector<const QRVCell*> cells;
  const auto add = [&](const QRVCell* cell) {
    if (cell && seen.insert(cell).second) cells.push_back(cell);
  };
  for (const auto& [cell, node] : _byCell) add(cell);
  for (const auto& [cell, node] : _derivedByCell) add(cell);
  // Edges and vertices are listed without making nodes for them, so a listed cell may still turn
  // out to have no name.
  if (_body)
    for (const int dimension : {0, 1})
      for (const QRVCell* cell : _body->GetAllCells(dimension)) add(cell);
  return cells;
}

bool QRVBrpScope::Contains(const QRVBrpObject* node) const {
  if (!node) return false;
  const auto followed = _byCell.find(node->GetAssociatedObject());
  // The cell must lead back to this very node; another node on the same cell is not contained. A
  // followed node settles the matter without a look at the derived ones.
  if (followed != _byCell.end()) return followed->second == node;
  const auto derived = _derivedByCell.find(node->GetAssociatedObject());
  return derived != _derivedByCell.end() && derived->second == node;
}

void QRVBrpScope::AddNode(QRVBrpObject_var node) {
  if (!node) return;
  QRVBrpObject* added = node.Get();
  // The first node added for a cell keeps it; a later one is still found by position and by label.
  _byCell.emplace(added->GetAssociatedObject(), added);
  for (const QRVBrpLabel* label : added->GetLabels()) {
    // Filed under the oldest form, so that a label and its renamings share one entry and a search
    // from before a renaming still reaches the node.
    auto& carriers = _byLabel[label->Oldest()];
    // Looking at the last carrier is enough, because all labels of one node are filed in a row.
    if (carriers.empty() || carriers.back() != added) carriers.push_back(added);
  }
  _nodes.push_back(std::move(node));
}

bool QRVBrpPassage::Has(int feature) const {
  // Needs the features in ascending order, which PassAfter maintains.
  return std::binary_search(features.begin(), features.end(), feature);
}

void QRVBrpScope::PassAfter(const QRVBrpScope* base, bool ownFeature) {
  // Changed in place: nodes share the passage of their maker, so those already made see the new
  // list as well.
  std::vector<int>& features = _passage->features;
  features = base ? base->_passage->features : std::vector<int>{};
  // From a base of {2, 5, 9}, feature 7 gives {2, 5, 7, 9}, while feature 5 leaves the list as it
  // is.
  if (ownFeature && !_passage->Has(_feature))
    features.insert(std::upper_bound(features.begin(), features.end(), _feature), _feature);
}

QRVListPtrQRVCell QRVBrpScope::GetCellsOfSameLabel(const QRVBrpObject& node, const QRVBrpScope* from) const {
  QRVListPtrQRVCell cells;
  for (QRVBrpObject* same : GetNodesOfSameLabel(node, from)) cells.Append(same->GetAssociatedObject());
  return cells;
}

std::vector<QRVBrpObject*> QRVBrpScope::NodesAround(const QRVCell& cell) const {
  std::vector<QRVBrpObject*> around;
  if (!_body || !cell.BelongsTo(_body)) return around;
  QRVListPtrQRVCell cells = cell.GetNeighbours(_body);
  for (const QRVCellAbove& above : cell.GetCellsAbove(_body)) cells.Append(above.cell);
  // Only followed nodes are asked for, so ranking candidates does not make derived nodes.
  for (QRVCell* next : cells)
    if (QRVBrpObject* node = FollowedNode(next)) around.push_back(node);
  return around;
}

// The number of the node's neighbours, with their signs, that the candidate's answer one to one.
int QRVBrpScope::SharedNeighbours(const QRVBrpObject& candidate, const QRVBrpObject& node,
                                  const QRVBrpScope* from) const {
  return PairedCount(
      candidate.GetSignature(), node.GetSignature(), [&](const auto& mine, const auto& theirs) {
        return theirs.second == mine.second && mine.first->MatchesLabelOf(*theirs.first, this, from);
      });
}

QRVListPtrQRVBrpObject QRVBrpScope::GetNodesOfSameLabel(const QRVBrpObject& node,
                                                        const QRVBrpScope* from) const {
  if (!from) from = node.GetMaker();
  QRVListPtrQRVBrpObject nodes;
  // The node's own cell is compared by address only: it may belong to a body that is gone.
  const QRVCell* own = node.GetAssociatedObject();
  if (!node.IsDerived()) {
    // The node on the very same cell comes first, without a test of its labels.
    if (QRVBrpObject* same = FollowedNode(own)) nodes.Append(same);
    std::vector<QRVBrpObject*> found;
    for (const QRVBrpLabel* label : node.GetLabels()) {
      const auto carriers = _byLabel.find(label->Oldest());
      if (carriers == _byLabel.end()) continue;
      for (QRVBrpObject* candidate : carriers->second)
        if (candidate->GetAssociatedObject() != own && candidate->MatchesLabelOf(node, this, from))
          found.push_back(candidate);
    }
    // A node with several labels can be found more than once. This order by address serves only to
    // drop the repeats; the ranking below sets the final one.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() > 1) {
      // Those whose neighbours answer the most of the node's neighbours first, then the oldest nodes.
      const std::vector<QRVBrpObject*> around = from ? from->NodesAround(*own) : std::vector<QRVBrpObject*>{};
      std::vector<std::pair<QRVBrpObject*, int>> ranked;
      for (QRVBrpObject* candidate : found)
        ranked.emplace_back(candidate, PairedCount(NodesAround(*candidate->GetAssociatedObject()), around,
                                                   [&](QRVBrpObject* next, QRVBrpObject* theirs) {
                                                     return next->MatchesLabelOf(*theirs, this, from);
                                                   }));
      SortByRank(ranked);
      for (const auto& entry : ranked) nodes.Append(entry.first);
    } else if (!found.empty()) {
      nodes.Append(found.front());
    }
    return nodes;
  }
  // A derived label: the cells of its dimension that bound a match of every cell around it.
  const int dimension = node.GetLabels().front()->dimension;
  std::vector<QRVCell*> candidates;
  // Tells the first neighbour from a later one, since an empty candidate list may also mean that
  // nothing is left.
  bool first = true;
  // Matches of one neighbour are united, and the neighbours are then intersected. For an edge
  // between F and G, with F split into F1 and F2, the edges of F1 and F2 are gathered and those
  // that also bound a match of G remain. A neighbour without a match leaves no candidate.
  for (const QRVBrpObject_var& neighbour : node.GetAround()) {
    std::vector<QRVCell*> bounding;
    for (QRVCell* match : GetCellsOfSameLabel(*neighbour, from))
      for (QRVCell* cell : match->GetAllCells(dimension))
        if (std::find(bounding.begin(), bounding.end(), cell) == bounding.end()) bounding.push_back(cell);
    if (first)
      candidates = std::move(bounding);
    else
      std::erase_if(candidates, [&bounding](QRVCell* cell) {
        return std::find(bounding.begin(), bounding.end(), cell) == bounding.end();
      });
    first = false;
  }
  std::vector<std::pair<QRVBrpObject*, int>> ranked;
  for (QRVCell* cell : candidates) {
    QRVBrpObject* found = nullptr;
    if (!FindNodesAssociatedToObject(cell, found)) continue;
    // The node's own cell outranks any count of shared neighbours.
    const int rank = cell == own ? std::numeric_limits<int>::max() : SharedNeighbours(*found, node, from);
    ranked.emplace_back(found, rank);
  }
  SortByRank(ranked);
  for (const auto& entry : ranked) nodes.Append(entry.first);
  return nodes;
}

QRVBrpScope_var QRVMfMakeOwnScope(QRVBody* body, int featureNumber,
                                  const std::function<std::string(QRVCell*)>& nameOf) {
  QRVBrpScope_var scope = QRVMake<QRVBrpScope>(body, featureNumber);
  QRVListPtrQRVCell cells;
  if (body) QRVMfJournalToolsBox::GetFollowedCells(body, cells);
  int rank = 0;
  for (QRVCell* cell : cells) {
    // Without a naming function the cells are called "1", "2" and so on across all dimensions, so
    // these names hold only while the cells come in the same order.
    const std::string name = nameOf ? nameOf(cell) : std::to_string(++rank);
    const QRVBrpLabel* label = QRVBrpIntern(featureNumber, QRVBrpStage::Own, cell->GetDimension(), {}, name);
    scope->AddNode(QRVMake<QRVBrpObject>(cell, QRVBrpLabels{label}, std::vector<QRVBrpObject::Parent>{},
                                         scope.Get(), 1));
  }
  return scope;
}
