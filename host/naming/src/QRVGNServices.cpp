// Searches along the links between nodes, and the scope access of storages and handles.
#include <algorithm>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVBrpLabel.h"
#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVMapObject.h"
#include "QRVNaming.h"

namespace {

// Shape links lead from a shape to what it was built on; only a search of type 1 follows them.
bool Follows(QRVBrpLink link, int reportType) {
  return link != QRVBrpLink::Shape || reportType == QRVMfShapeLinks;
}

void AppendBySerial(std::vector<QRVBrpObject*> nodes, QRVListPtrQRVBrpObject& out) {
  // Sorted by serial because addresses differ from run to run, while nodes made in the same order
  // keep the same sequence.
  std::sort(nodes.begin(), nodes.end(),
            [](const QRVBrpObject* a, const QRVBrpObject* b) { return a->GetSerial() < b->GetSerial(); });
  for (QRVBrpObject* node : nodes) out.Append(node);
}

// Up from the node, stopping on each line at the first node of the scope.
void Ancestors(QRVBrpObject* node, const QRVBrpScope& scope, int reportType,
               std::unordered_set<const QRVBrpObject*>& seen, std::vector<QRVBrpObject*>& found) {
  // The set is shared by all starting nodes of one request, so an ancestor common to several is
  // reported once and shared history is climbed once.
  if (!seen.insert(node).second) return;
  // The starting node itself counts. If C comes from B and B from A, and the scope holds both A
  // and B, a climb from C gives B and does not reach A on that line.
  if (scope.Contains(node)) {
    found.push_back(node);
    return;
  }
  for (const QRVBrpObject::Parent& parent : node->GetParents())
    if (parent.node && Follows(parent.link, reportType))
      Ancestors(parent.node.Get(), scope, reportType, seen, found);
}

}  // namespace

QRVBrpScope* QRVMfGNServices::GetScope(QRVBaseUnknown* holder, QRVBaseUnknown*, int) {
  // A holder that is itself a scope is returned as it is.
  if (auto* scope = holder ? dynamic_cast<QRVBrpScope*>(holder->GetImpl()) : nullptr) return scope;
  return QRVMfGetScope(holder);
}

HRESULT QRVMfGNServices::UnGroup(QRVBrpObject* node, QRVBrpScope* scope, int reportType,
                                 QRVListPtrQRVBrpObject& nodes) {
  if (!node || !scope) return E_FAIL;
  // The list may come in filled, so success is judged by what this call adds.
  const int before = nodes.Size();
  // A derived label has no descendants: the cells around it lead to its images.
  if (node->IsDerived()) {
    nodes.Append(scope->GetNodesOfSameLabel(*node));
    return nodes.Size() > before ? S_OK : E_FAIL;
  }
  std::vector<QRVBrpObject*> matching, others;
  // The node is marked from the start, so that no path can bring it back as its own descendant.
  std::unordered_set<const QRVBrpObject*> seen{node};
  std::vector<QRVBrpObject*> level{node};
  while (!level.empty()) {
    std::vector<QRVBrpObject*> next;
    for (QRVBrpObject* parent : level)
      for (const auto& [child, link] : parent->GetChildren()) {
        // The link is tested first: a child behind a link that is not followed stays unmarked and
        // can still be reached through another.
        if (!Follows(link, reportType) || !seen.insert(child).second) continue;
        next.push_back(child);
        // Unlike the climb to ancestors, the search goes on below a node of the scope, so later
        // descendants in the same scope are found too.
        if (scope->Contains(child))
          (child->MatchesLabelOf(*node, scope) ? matching : others).push_back(child);
      }
    level = std::move(next);
  }
  // The node itself comes first, then descendants that still match its label, then the others.
  // With matches of serials 8 and 6 and another of serial 5, the order after the node is 6, 8, 5.
  if (scope->Contains(node)) nodes.Append(node);
  AppendBySerial(std::move(matching), nodes);
  AppendBySerial(std::move(others), nodes);
  return nodes.Size() > before ? S_OK : E_FAIL;
}

HRESULT QRVMfGNServices::UnGroup(QRVBrpObject* node, QRVBrpScope* scope, QRVListPtrQRVBrpObject& nodes) {
  // Follows result links, so what was merely built on the node's shape is left out.
  return UnGroup(node, scope, QRVMfResultLinks, nodes);
}

HRESULT QRVMfGNServices::GetAncestors(const QRVListPtrQRVBrpObject& nodes, QRVBrpScope* scope, int reportType,
                                      QRVListPtrQRVBrpObject& ancestors, QRVList<int>* weights) {
  if (!scope) return E_FAIL;
  std::vector<QRVBrpObject*> found;
  std::unordered_set<const QRVBrpObject*> seen;
  for (QRVBrpObject* node : nodes) {
    if (!node) continue;
    if (!node->IsDerived()) {
      Ancestors(node, *scope, reportType, seen, found);
      continue;
    }
    // A derived node has no parents to climb, so the nodes of its label in the scope stand in for
    // ancestors.
    for (QRVBrpObject* same : scope->GetNodesOfSameLabel(*node))
      if (seen.insert(same).second) found.push_back(same);
  }
  for (QRVBrpObject* ancestor : found) {
    ancestors.Append(ancestor);
    // One weight for each ancestor appended, so the entries this call adds to both lists stay in
    // step.
    if (weights) weights->Append(1);
  }
  // Tests what this call found, not the output list, which may have held nodes before.
  return found.empty() ? E_FAIL : S_OK;
}

bool QRVMfGNServices::IsDescendantOf(const QRVBrpObject* a, const QRVBrpObject* b, int reportType) {
  if (!a || !b) return false;
  // A node counts as its own descendant.
  if (a == b) return true;
  // Labels are interned, so comparing the pointers compares the content.
  if (a->IsDerived() || b->IsDerived()) return a->GetLabels() == b->GetLabels();
  std::unordered_set<const QRVBrpObject*> seen;
  // Climbs from a instead of going down from b, because an unlinked node has left its parents'
  // child lists but still knows its parents.
  std::vector<const QRVBrpObject*> pending{a};
  while (!pending.empty()) {
    const QRVBrpObject* node = pending.back();
    pending.pop_back();
    if (node == b) return true;
    if (!seen.insert(node).second) continue;
    for (const QRVBrpObject::Parent& parent : node->GetParents())
      if (parent.node && Follows(parent.link, reportType)) pending.push_back(parent.node.Get());
  }
  return false;
}

QRVCell* QRVMfGNServices::GetAssociatedObject(const QRVBrpObject* node, int index) {
  return node ? node->GetAssociatedObject(index) : nullptr;
}

int QRVMfGNServices::GetAssociatedObjects(const QRVBrpObject* node, QRVListPtrQRVCell& cells) {
  if (!node || !node->GetAssociatedObject()) return 0;
  cells.Append(node->GetAssociatedObject());
  return 1;
}

HRESULT QRVMfGNServices::GetNodesOfSameLabel(const QRVBrpObject* node, const QRVBrpScope* scope,
                                             QRVListPtrQRVBrpObject& nodes) {
  if (!node || !scope) return E_FAIL;
  // Collected apart, so that nodes already in the caller's list cannot pass for a result. Without
  // a scope to search from, the node's maker is used.
  const QRVListPtrQRVBrpObject found = scope->GetNodesOfSameLabel(*node);
  nodes.Append(found);
  return found.IsEmpty() ? E_FAIL : S_OK;
}

namespace {

// A storage that drops a map's holder body tells the map, which then leaves the faces that carry
// another map.
void DropHolder(QRVIGeometricalElement* storage) {
  QRVBody* body = storage ? storage->GetBodyResult() : nullptr;
  if (QRVIMapHolder_var holder{body}) holder->SetStoredByFeature(0);
}

// On the storages and handles that reports fill.
class QRVScopeAccessImpl : public virtual QRVIMfScopeAccess {
  QRV_CLASS(QRVScopeAccessImpl, QRVBaseUnknown)
 public:
  HRESULT EmptyScope() override {
    QRVIBodyStorage_var storage(QRVSpecOf(this));
    if (!storage) return E_FAIL;
    // Must come before the deletion, because the holder is reached through the body the storage
    // still has.
    DropHolder(storage);
    storage->DeleteBodyAndScope();
    return S_OK;
  }
  HRESULT TakeOverScope(QRVBaseUnknown* other) override {
    QRVIBodyStorage_var storage(QRVSpecOf(this));
    QRVIGeometricalElement_var from(QRVSpecOf(other));
    QRVBody* body = from ? from->GetBodyResult() : nullptr;
    // Checked before anything is set, so a failed call leaves the storage as it was.
    if (!storage || !body) return E_FAIL;
    storage->SetBodyResult(body);
    // Body and scope are set as a pair, since the scope finds its nodes by the cells of that body.
    storage->SetScope(from->GetScope());
    return S_OK;
  }
  HRESULT SetScopeBody(QRVBody* body) override {
    QRVSpecObjectImpl* target = QRVSpecOf(this);
    QRVIBodyStorage_var storage(target);
    if (!storage || !body) return E_FAIL;
    // The scope carries the number of the father, the feature that owns the storage; a target
    // without a father uses its own.
    QRVSpecObjectImpl* feature = target->Father() ? target->Father() : target;
    // Setting the same body again must not tell the map that it was dropped. The test has to
    // precede the change, while the old body can still be reached.
    if (storage->GetBodyResult() != body) DropHolder(storage);
    storage->SetBodyResult(body);
    // The new scope starts without nodes, even for an unchanged body. The temporary handle keeps
    // it alive until SetScope has returned.
    storage->SetScope(QRVMake<QRVBrpScope>(body, feature->Number()).Get());
    return S_OK;
  }
};

// The constant exists only so that the hook is registered during static initialization.
const bool deletionHook = [] {
  QRVSpecObjectImpl::AddDeletionHook([](QRVSpecObjectImpl& doomed) {
    // The hook is called with any doomed object; those that do not answer the scope access are
    // passed over.
    if (QRVIMfScopeAccess_var access{&doomed}) DropHolder(QRVIGeometricalElement_var(&doomed));
  });
  return true;
}();

QRV_BOA(QRVIMfScopeAccess, QRVScopeAccessImpl, "QRVZLP_FeatForTopoStorage", "QRVZLP_FeatFor1DBodyStorage",
        "QRVZLP_FeatFor2DBodyStorage", "ZLP_BaseObjectHandle", "QRVSm_ReliefProfile", "QRVZLPMapping",
        "QRVZLPNestingSheet");

}  // namespace
