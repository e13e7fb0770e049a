// Accesses and selections. A selection keeps the node of the picked cell, whose labels find the cell
// again in any later scope.
#include "QRVSelections.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QRVBody.h"
#include "QRVBrpLabel.h"
#include "QRVCell.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVFeatureContainer.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSurface.h"
#include "QRVZLPBody.h"

namespace {

// The kinds of a selection, by the dimension of its cell.
constexpr int kindOfDimension[] = {3, 2, 1};

const bool declared = [] {
  QRVStartUpTable::Declare({.type = "QRVMfBRepSelection"});
  return true;
}();

// The type of a selection of an edge.
bool IsEdgeType(const char* typeName) { return typeName && std::string_view(typeName) == "MfREDGE"; }

QRVBrpScope* ScopeOfHolder(QRVBaseUnknown* holder) {
  if (auto* scope = holder ? dynamic_cast<QRVBrpScope*>(holder->GetImpl()) : nullptr) return scope;
  return QRVMfGetScope(holder);
}

// The view of a sheet feature's storage or extension; null for any other object.
const char* ViewOf(QRVSpecObjectImpl* storage) {
  if (!storage) return nullptr;
  if (const char* view = storage->ExtensionView()) return view;
  if (QRVSpecObjectImpl* father = storage->Father())
    for (const QRVSpecRef& extension : father->Extensions()) {
      const QRVViewStorages storages = QRVStoragesOf(extension.Get());
      if (storages.result == storage || storages.shape == storage) return extension->ExtensionView();
    }
  return nullptr;
}

// The feature behind a label's number: a storage or an extension stands for its feature.
QRVSpecObjectImpl* FeatureNumbered(QRVFeatureContainer* container, int number) {
  QRVSpecObjectImpl* object = container ? container->Find(number) : nullptr;
  if (object && object->ExtendedFeature()) return object->ExtendedFeature();
  return object && ViewOf(object) ? object->Father() : object;
}

// The sheet features of the support's view, from the support's own back to the first: in a view, each
// one's input is the previous one's result.
std::vector<QRVSpecObjectImpl*> HistoryBackFrom(QRVSpecObjectImpl* support) {
  std::vector<QRVSpecObjectImpl*> history;
  const char* view = ViewOf(support);
  if (!view) return history;
  std::set<QRVSpecObjectImpl*> seen;
  for (QRVSpecObjectImpl* feature = support->Father(); feature && seen.insert(feature).second;) {
    history.push_back(feature);
    QRVSpecObjectImpl* input = QRVStoragesOf(QRVExtensionIn(feature, view)).input;
    feature = input ? input->Father() : nullptr;
  }
  return history;
}

QRVSpecObjectImpl* FollowedMaker(const QRVBrpObject& node, QRVFeatureContainer* container) {
  const QRVBrpLabels& labels = node.GetLabels();
  return labels.empty() ? nullptr : FeatureNumbered(container, labels.front()->Oldest()->feature);
}

// The feature whose report made the node's cell, as the support sees it. A cell known by its neighbours
// was made by the one of their makers that comes latest in the support's history, or else by the first.
QRVSpecObjectImpl* MakerOf(const QRVBrpObject& node, QRVSpecObjectImpl* support) {
  QRVFeatureContainer* container = support ? support->Container() : nullptr;
  if (!node.IsDerived()) return FollowedMaker(node, container);
  std::vector<QRVSpecObjectImpl*> makers;
  for (const QRVBrpObject_var& around : node.GetAround())
    if (QRVSpecObjectImpl* maker = FollowedMaker(*around, container)) makers.push_back(maker);
  for (QRVSpecObjectImpl* feature : HistoryBackFrom(support))
    if (std::find(makers.begin(), makers.end(), feature) != makers.end()) return feature;
  return makers.empty() ? nullptr : makers.front();
}

QRVISpecObject_var ElementOf(const QRVBrpObject* node, QRVSpecObjectImpl* support, int query) {
  if (query != MfMakerResult) return QRVISpecObject_var(support);
  QRVSpecObjectImpl* maker = node ? MakerOf(*node, support) : nullptr;
  const char* view = ViewOf(support);
  QRVSpecObjectImpl* extension = maker && view ? QRVExtensionIn(maker, view) : nullptr;
  QRVSpecObjectImpl* result = extension ? QRVStoragesOf(extension).result : nullptr;
  return QRVISpecObject_var(result ? result : maker);
}

}  // namespace

class QRVSelectionImpl : public QRVSpecObjectImpl,
                         public virtual QRVIMmiUseMfBRep,
                         public virtual QRVIMfBRepModify,
                         public virtual QRVIBRepAccess,
                         public virtual QRVIMfGeom,
                         public virtual QRVIMfFsur,
                         public virtual QRVIMfRsur,
                         public virtual QRVIRSur,
                         public virtual QRVIMfRedge,
                         public virtual QRVIMfFedge,
                         public virtual QRVIREdge {
  QRV_CLASS(QRVSelectionImpl, QRVSpecObjectImpl)
 public:
  using QRVSpecObjectImpl::QRVSpecObjectImpl;

  // QRVIMfBRep
  QRVListPtrQRVCell GetCells(QRVBaseUnknown* context) override {
    QRVListPtrQRVCell cells = Resolve(context);
    if (cells.IsEmpty()) QRVThrow<QRVSystemError>("QRVSystemError_ERR_4020", QRV_HERE);
    return cells;
  }
  int ResolutionTest(QRVISpecObject_var* support) override {
    if (support) *support = GetSupport();
    return Resolve(nullptr).Size();
  }
  int GetKind() override { return dimension >= 0 && dimension <= 2 ? kindOfDimension[dimension] : 0; }
  QRVISpecObject_var GetSupport() override { return QRVISpecObject_var(support.Get()); }
  bool IsSameAs(QRVIMfBRep* other) override { return other && Resolve(nullptr) == other->GetCells(nullptr); }
  QRVBody* GetCellsBody() override {
    const QRVListPtrQRVCell cells = Resolve(nullptr);
    QRVGeoFactory* factory = QRVMfBRepServices::GetGeoFactory(support.Get());
    if (cells.IsEmpty() || !factory) return nullptr;
    const QRVIGeometricalElement_var holder(support.Get());
    const QRVBody* reference = holder ? holder->GetBodyResult() : nullptr;
    return QRVZLPBody(nullptr, *factory, cells, reference).GetBody();
  }
  QRVListPtrQRVCell GetFaces(int side, QRVBaseUnknown* context) override {
    const QRVBrpScope* scope = ScopeIn(context);
    if (!scope) return {};
    if (dimension == 2) return side == 0 ? Resolve(context) : QRVListPtrQRVCell();
    QRVListPtrQRVCell faces;
    for (int which : {1, 2})
      if ((side == 0 || side == which) && sides[which - 1]) faces.Append(Follow(*sides[which - 1], *scope));
    return faces;
  }
  QRVList<QRVIBRepAccess_var> GetRelimitedSurfaces(int side, QRVBaseUnknown* context) override {
    QRVBaseUnknown* holder = context ? context : support.Get();
    QRVList<QRVIBRepAccess_var> accesses;
    for (QRVCell* face : GetFaces(side, context))
      if (QRVIBRepAccess_var access = QRVBRepDecode(face, holder)) accesses.Append(access);
    return accesses;
  }
  const char* GetPickedView() override { return view.empty() ? nullptr : view.c_str(); }

  // QRVIMfBRepModify
  int ChangeAccess(QRVIBRepAccess* access) override {
    QRVSpecObjectImpl* picked = access ? QRVSpecOf(access->GetSupport().Get()) : nullptr;
    QRVBrpObject* picking = access ? access->GetNode() : nullptr;
    if (!picked || !picking || !picking->GetAssociatedObject()) return 0;
    sides[0] = nullptr;
    sides[1] = nullptr;
    neighbours.clear();
    others.clear();
    view.clear();
    point = QRVMathPoint();
    Pick(picked, picking);
    MarkChanged();
    return 1;
  }

  // QRVIMfGeom
  QRVList<QRVGeometry*> GetGeometries() override {
    QRVList<QRVGeometry*> geometries;
    for (QRVCell* cell : Resolve(nullptr)) {
      if (auto* face = dynamic_cast<QRVFace*>(cell)) geometries.Append(face->GetSurface());
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) geometries.Append(edge->GetEdgeCurve()->GetCurve());
    }
    return geometries;
  }

  // QRVIBRepAccess
  QRVListPtrQRVCell GetPickedCells() override { return {node->GetAssociatedObject()}; }
  QRVBrpObject* GetNode() override { return node.Get(); }
  QRVISpecObject_var GetMaker() override {
    return QRVISpecObject_var(node ? MakerOf(*node, support.Get()) : nullptr);
  }
  QRVISpecObject_var GetElement(int query) override { return ElementOf(node.Get(), support.Get(), query); }

  // An edge selection is a relimited edge.
  int IsSubTypeOf(const char* typeName) override {
    return QRVSpecObjectImpl::IsSubTypeOf(typeName) || (dimension == 1 && IsEdgeType(typeName));
  }

  // A face selection answers as its surface, resolved afresh.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override {
    // Only a face selection is a functional or relimited surface, and only an edge selection an edge.
    const bool faceKind = interfaceId == QRVIMfFsur::ClassId() || interfaceId == QRVIMfRsur::ClassId() ||
                          interfaceId == QRVIRSur::ClassId();
    const bool edgeKind = interfaceId == QRVIREdge::ClassId() || interfaceId == QRVIMfRedge::ClassId() ||
                          interfaceId == QRVIMfFedge::ClassId();
    if ((faceKind && GetKind() != 1) || (edgeKind && GetKind() != 2)) {
      if (out) *out = nullptr;
      return E_NOINTERFACE;
    }
    const HRESULT own = QRVSpecObjectImpl::QueryInterface(interfaceId, out);
    if (SUCCEEDED(own) || GetKind() != 1) return own;
    const QRVListPtrQRVCell cells = Resolve(nullptr);
    auto* face = cells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(cells[1]);
    QRVSurface* surface = face ? face->GetSurface() : nullptr;
    return surface ? surface->QueryInterface(interfaceId, out) : own;
  }
  using QRVSpecObjectImpl::QueryInterface;

  void AddDependencies(std::vector<QRVSpecObjectImpl*>& inputs) override {
    if (support) inputs.push_back(support.Get());
  }

  // A copy keeps the pick of its original.
  void CopyStateFrom(const QRVSpecObjectImpl& original) override {
    QRVSpecObjectImpl::CopyStateFrom(original);
    const auto* picked = dynamic_cast<const QRVSelectionImpl*>(&original);
    if (!picked) return;
    support = picked->support;
    node = picked->node;
    dimension = picked->dimension;
    view = picked->view;
    sides[0] = picked->sides[0];
    sides[1] = picked->sides[1];
    neighbours = picked->neighbours;
    point = picked->point;
    others = picked->others;
  }

  // What the pick must keep while the cell is at hand: its dimension and view, an edge's faces by side,
  // and, when other cells had the same labels, its neighbours and its point.
  void Pick(QRVSpecObjectImpl* picked, QRVBrpObject* picking) {
    support = QRVHold(picked);
    node = QRVBrpObject_var(picking);
    QRVCell* cell = picking->GetAssociatedObject();
    dimension = cell->GetDimension();
    if (const char* pickedView = ViewOf(picked)) view = pickedView;
    const QRVBrpScope* scope = ScopeIn(nullptr);
    QRVBody* body = scope ? scope->GetAssociatedObject() : nullptr;
    if (!body) return;
    if (dimension == 1) PickSides(*cell, *body, *scope);
    QRVListPtrQRVCell same = Resolve(nullptr);
    for (QRVCell* other : scope->GetCellsOfSameLabel(*picking, scope))
      if (!same.Contains(other)) same.Append(other);
    if (same.Size() < 2) return;
    point = cell->GetOwnPoint();
    neighbours = Neighbours(*cell, *body, *scope);
    for (QRVCell* other : same)
      if (other != cell) others.push_back({Neighbours(*other, *body, *scope), other->GetOwnPoint()});
  }

  QRVListPtrQRVCell Resolve(QRVBaseUnknown* context) const {
    const QRVBrpScope* scope = ScopeIn(context);
    if (!node || !scope) return {};
    QRVListPtrQRVCell cells;
    if (sides[0] && sides[1]) {
      // An edge follows its two faces.
      cells = QRVCell::GetCommonCells(Follow(*sides[0], *scope), Follow(*sides[1], *scope), 1);
    } else {
      cells = Follow(*node, *scope);
    }
    return neighbours.empty() || cells.Size() < 2 ? cells : Nearest(cells, *scope);
  }

  // How a cell stood among the cells of its label at the pick: the followed cells next to it and its
  // point.
  struct Standing {
    std::vector<QRVBrpObject_var> neighbours;
    QRVMathPoint point;
  };

  QRVSpecRef support;
  QRVBrpObject_var node;
  int dimension = -1;
  std::string view;
  // Side 1 is the face into which N x T points at the pick, N its oriented normal and T the edge's own
  // direction; the sides never change afterwards.
  QRVBrpObject_var sides[2];
  std::vector<QRVBrpObject_var> neighbours;
  QRVMathPoint point;
  // The other cells of the label at the pick, as they stood.
  std::vector<Standing> others;

 private:
  const QRVBrpScope* ScopeIn(QRVBaseUnknown* context) const {
    return ScopeOfHolder(context ? context : support.Get());
  }

  // In a later result of the picked view, the descendants that match by label, so all pieces of a split
  // face; anywhere else the same-label cells.
  static QRVListPtrQRVCell Follow(const QRVBrpObject& followed, const QRVBrpScope& scope) {
    QRVListPtrQRVCell cells;
    QRVListPtrQRVBrpObject descendants;
    if (!followed.IsDerived())
      QRVMfGNServices::UnGroup(const_cast<QRVBrpObject*>(&followed), const_cast<QRVBrpScope*>(&scope),
                               descendants);
    for (QRVBrpObject* descendant : descendants)
      if (descendant->MatchesLabelOf(followed, &scope)) cells.Append(descendant->GetAssociatedObject());
    return cells.IsEmpty() ? scope.GetCellsOfSameLabel(followed) : cells;
  }

  // A face lies to the left of its loops, so its oriented normal (its own normal times its sign in the
  // shell) crossed with the edge's direction points into it when that sign is the edge's sign in its loop.
  void PickSides(QRVCell& edge, QRVBody& body, const QRVBrpScope& scope) {
    for (const QRVCellAbove& above : edge.GetCellsAbove(&body)) {
      auto* face = dynamic_cast<QRVFace*>(above.cell);
      QRVBrpObject* faceNode = nullptr;
      if (!face || !scope.FindNodesAssociatedToObject(face, faceNode)) continue;
      QRVBrpObject_var& side = sides[ShellSign(*face, body) == above.sign ? 0 : 1];
      if (!side) side = QRVBrpObject_var(faceNode);
    }
  }

  static short ShellSign(const QRVFace& face, const QRVBody& body) {
    for (const QRVCellAbove& above : face.GetCellsAbove(&body)) return above.sign;
    short sign = 1;
    if (const QRVDomain* shell = face.GetDomain(&body)) shell->Locate(&face, &sign);
    return sign == QRVDomain::Undetermined ? 1 : sign;
  }

  // The followed cells next to a cell: a face's neighbours, the faces and free edges around an edge or
  // vertex.
  static std::vector<QRVBrpObject*> Around(const QRVCell& cell, const QRVBody& body,
                                           const QRVBrpScope& scope) {
    std::vector<QRVBrpObject*> around;
    QRVListPtrQRVCell cells = cell.GetNeighbours(&body);
    for (const QRVCellAbove& above : cell.GetCellsAbove(&body)) cells.Append(above.cell);
    for (QRVCell* next : cells) {
      QRVBrpObject* found = nullptr;
      if (scope.FindNodesAssociatedToObject(next, found)) around.push_back(found);
    }
    return around;
  }

  static std::vector<QRVBrpObject_var> Neighbours(const QRVCell& cell, const QRVBody& body,
                                                  const QRVBrpScope& scope) {
    std::vector<QRVBrpObject_var> kept;
    for (QRVBrpObject* around : Around(cell, body, scope)) kept.emplace_back(around);
    return kept;
  }

  // How many of the neighbours kept at the pick the candidate is next to. Each kept neighbour counts
  // once: a face between two pieces of a split face, as a bend's face between the two legs' pieces of a
  // plate's face, has that face's label twice around it and is no nearer the pick for it.
  static int Shared(const std::vector<QRVBrpObject*>& around, const std::vector<QRVBrpObject_var>& kept,
                    const QRVBrpScope& scope) {
    int count = 0;
    for (const QRVBrpObject_var& neighbour : kept)
      count += std::any_of(around.begin(), around.end(), [&neighbour, &scope](QRVBrpObject* next) {
        return next->MatchesLabelOf(*neighbour, &scope);
      });
    return count;
  }

  // The candidate most like the picked cell and, when there are more candidates than the label had cells
  // at the pick, the other pieces of the picked cell: a face split after the pick, as a strip that an
  // edit of the radius parts again, is still taken whole. The pieces follow the likest candidate, which
  // stands alone when it is not one of them.
  QRVListPtrQRVCell Nearest(const QRVListPtrQRVCell& cells, const QRVBrpScope& scope) const {
    QRVListPtrQRVCell pieces = Likest(cells, scope);
    // No more candidates than cells at the pick: nothing was split since, and each cell has one
    // counterpart, the likest, also in the other view, where the pick's points do not apply. Nor does a
    // likest candidate that is no piece of the picked cell take other pieces with it.
    if (cells.Size() <= 1 + static_cast<int>(others.size()) || !IsPieceOfPick(*pieces[1], scope))
      return pieces;
    for (QRVCell* candidate : cells)
      if (candidate != pieces[1] && IsPieceOfPick(*candidate, scope)) pieces.Append(candidate);
    return pieces;
  }

  // Whether a candidate is a piece of the picked cell: every candidate is a piece of the cell of the pick
  // that it is most like, next to the most of that cell's neighbours and among equals nearest its point.
  bool IsPieceOfPick(const QRVCell& candidate, const QRVBrpScope& scope) const {
    const std::vector<QRVBrpObject*> around = Around(candidate, *scope.GetAssociatedObject(), scope);
    const int count = Shared(around, neighbours, scope);
    const double distance = candidate.GetOwnPoint().DistanceTo(point);
    return std::none_of(others.begin(), others.end(), [&](const Standing& other) {
      const int otherCount = Shared(around, other.neighbours, scope);
      return otherCount > count ||
             (otherCount == count && candidate.GetOwnPoint().DistanceTo(other.point) < distance);
    });
  }

  // Among the candidates that are pieces of the picked cell, or among all when none is, the one next to
  // cells that match the most of the neighbours kept at the pick, and among equals the nearest to the
  // picked point. A count alone does not tell: an edit that takes neighbours from the picked cell, as a
  // corner relief that eats into the end of a bend's piece, can leave it fewer of them than another cell
  // of its label has, which is more like its own cell of the pick all the same.
  QRVListPtrQRVCell Likest(const QRVListPtrQRVCell& cells, const QRVBrpScope& scope) const {
    QRVCell* best = nullptr;
    bool bestPiece = false;
    int bestCount = -1;
    double bestDistance = 0;
    for (QRVCell* candidate : cells) {
      const bool piece = !others.empty() && IsPieceOfPick(*candidate, scope);
      const int count = Shared(Around(*candidate, *scope.GetAssociatedObject(), scope), neighbours, scope);
      const double distance = candidate->GetOwnPoint().DistanceTo(point);
      const bool better = piece != bestPiece   ? piece
                          : count != bestCount ? count > bestCount
                                               : distance < bestDistance;
      if (!best || better) best = candidate, bestPiece = piece, bestCount = count, bestDistance = distance;
    }
    return {best};
  }
};

namespace {

// When a picked sheet feature is deleted, its selections move to its input in the picked view.
void MoveSelectionsOff(QRVSpecObjectImpl& doomed) {
  QRVFeatureContainer* container = doomed.Container();
  if (!container) return;
  // Only a feature with a stored result or shape can hold a selection's support: the objects that a
  // feature's build makes and drops again (its transformations, its reports) skip the walk over the part.
  const bool stores =
      std::any_of(doomed.Extensions().begin(), doomed.Extensions().end(), [](const QRVSpecRef& extension) {
        const QRVViewStorages storages = QRVStoragesOf(extension.Get());
        return storages.result || storages.shape;
      });
  if (!stores) return;
  for (const QRVSpecRef& object : container->AllObjects()) {
    auto* selection = dynamic_cast<QRVSelectionImpl*>(object.Get());
    if (!selection || !selection->support || selection->support->Father() != &doomed) continue;
    for (const QRVSpecRef& extension : doomed.Extensions()) {
      const QRVViewStorages storages = QRVStoragesOf(extension.Get());
      if (storages.result == selection->support.Get() || storages.shape == selection->support.Get())
        selection->support = QRVHold(storages.input);
    }
  }
}

const bool maker = [] {
  QRVRegisterFeatureClass<QRVSelectionImpl>("QRVMfBRepSelection");
  QRVSpecObjectImpl::AddDeletionHook(MoveSelectionsOff);
  return true;
}();

class QRVBRepAccessImpl : public virtual QRVIREdgeAccess,
                          public virtual QRVIFeaturize,
                          public virtual QRVIREdge {
  QRV_CLASS(QRVBRepAccessImpl, QRVBaseUnknown)
 public:
  // Only the access of an edge is a relimited edge and an edge access.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override {
    QRVCell* cell = _node ? _node->GetAssociatedObject() : nullptr;
    const bool edgeKind = interfaceId == QRVIREdge::ClassId() || interfaceId == QRVIREdgeAccess::ClassId();
    if (edgeKind && (!cell || cell->GetDimension() != 1)) {
      if (out) *out = nullptr;
      return E_NOINTERFACE;
    }
    return QRVBaseUnknown::QueryInterface(interfaceId, out);
  }
  using QRVBaseUnknown::QueryInterface;

  QRVBRepAccessImpl(QRVSpecObjectImpl* support, QRVBrpObject* node)
      : _support(QRVHold(support)), _node(node) {}
  QRVListPtrQRVCell GetPickedCells() override { return {_node->GetAssociatedObject()}; }
  QRVBrpObject* GetNode() override { return _node.Get(); }
  QRVISpecObject_var GetSupport() override { return QRVISpecObject_var(_support.Get()); }
  QRVISpecObject_var GetMaker() override { return QRVISpecObject_var(MakerOf(*_node, _support.Get())); }
  QRVISpecObject_var GetElement(int query) override { return ElementOf(_node.Get(), _support.Get(), query); }

  QRVISpecObject_var Featurize(int) override {
    QRVFeatureContainer* container = _support->Container();
    if (!container) return nullptr;
    const QRVSpecRef made = container->Instantiate("QRVMfBRepSelection", nullptr);
    dynamic_cast<QRVSelectionImpl*>(made.Get())->Pick(_support.Get(), _node.Get());
    return QRVISpecObject_var(made.Get());
  }

 private:
  QRVSpecRef _support;
  QRVBrpObject_var _node;
};

// One access for the cells of several: what one element made, as the pieces of a revolved curve. It
// resolves as its first member does, and its descendants are those of every member.
class QRVBRepGroupAccessImpl : public virtual QRVIBRepAccess {
  QRV_CLASS(QRVBRepGroupAccessImpl, QRVBaseUnknown)
 public:
  explicit QRVBRepGroupAccessImpl(const QRVList<QRVHandle<QRVIBRepAccess>>& members) : _members(members) {}
  QRVListPtrQRVCell GetPickedCells() override {
    QRVListPtrQRVCell cells;
    for (const QRVHandle<QRVIBRepAccess>& member : _members)
      for (QRVCell* cell : member->GetPickedCells())
        if (cell && !cells.Contains(cell)) cells.Append(cell);
    return cells;
  }
  QRVBrpObject* GetNode() override { return _members[1]->GetNode(); }
  QRVISpecObject_var GetSupport() override { return _members[1]->GetSupport(); }
  QRVISpecObject_var GetMaker() override { return _members[1]->GetMaker(); }
  QRVISpecObject_var GetElement(int query) override { return _members[1]->GetElement(query); }
  const QRVList<QRVHandle<QRVIBRepAccess>>& Members() const { return _members; }

 private:
  QRVList<QRVHandle<QRVIBRepAccess>> _members;
};

}  // namespace

QRVIBRepAccess_var QRVBRepGroup(const QRVList<QRVHandle<QRVIBRepAccess>>& accesses) {
  QRVList<QRVHandle<QRVIBRepAccess>> members;
  for (const QRVHandle<QRVIBRepAccess>& access : accesses)
    if (access) members.Append(access);
  if (members.IsEmpty()) return nullptr;
  if (members.Size() == 1) return members[1];
  return QRVMake<QRVBRepGroupAccessImpl>(members);
}

QRVIBRepAccess_var QRVBRepDecode(QRVCell* cell, QRVBaseUnknown* element) {
  QRVSpecObjectImpl* support = QRVSpecOf(element);
  QRVBrpScope* scope = QRVMfGetScope(element);
  QRVBrpObject* node = nullptr;
  if (!support || !scope || !cell || !scope->FindNodesAssociatedToObject(cell, node)) return nullptr;
  return QRVMake<QRVBRepAccessImpl>(support, node);
}

QRVList<QRVHandle<QRVIBRepAccess>> QRVGetBRepAccessesIn(QRVIBRepAccess* access, QRVISpecObject* laterFeature,
                                                        int option) {
  QRVList<QRVHandle<QRVIBRepAccess>> accesses;
  if (auto* group = access ? dynamic_cast<QRVBRepGroupAccessImpl*>(access->GetImpl()) : nullptr) {
    for (const QRVHandle<QRVIBRepAccess>& member : group->Members())
      for (const QRVHandle<QRVIBRepAccess>& found : QRVGetBRepAccessesIn(member.Get(), laterFeature, option))
        accesses.Append(found);
    return accesses;
  }
  QRVBrpObject* node = access ? access->GetNode() : nullptr;
  if (!node || !laterFeature) return accesses;
  // The holders to search: the feature itself when it has a scope, else a sheet feature's results,
  // in its creation view first.
  QRVList<QRVBaseUnknown_var> holders;
  if (QRVMfGetScope(laterFeature)) holders.Append(QRVBaseUnknown_var(laterFeature));
  if (const QRVIZLPBaseComponent_var sheet{laterFeature}) {
    const QRVString creation = sheet->GetCreationView();
    const char* other = creation == QRVString(QRVFlatView) ? QRVFoldedView : QRVFlatView;
    for (const char* view : {creation.c_str(), other}) {
      void* out = nullptr;
      if (SUCCEEDED(sheet->GetResult(QRVISpecObject::ClassId(), &out, view)) && out) {
        QRVISpecObject_var result;
        result.Adopt(static_cast<QRVISpecObject*>(out));
        holders.Append(QRVBaseUnknown_var(result.Get()));
      }
    }
  }
  for (const QRVBaseUnknown_var& holder : holders) {
    QRVBrpScope* scope = QRVMfGetScope(holder.Get());
    QRVListPtrQRVBrpObject nodes;
    // Option 1 also goes through the shapes that were built on the cells: a profile's curve leads to the
    // faces that revolving it made.
    const int links = option == 1 ? QRVMfShapeLinks : QRVMfResultLinks;
    if (!scope || FAILED(QRVMfGNServices::UnGroup(node, scope, links, nodes))) continue;
    for (QRVBrpObject* found : nodes)
      if (QRVCell* cell = found ? found->GetAssociatedObject() : nullptr)
        if (QRVIBRepAccess_var made = QRVBRepDecode(cell, holder.Get())) accesses.Append(made);
    if (!accesses.IsEmpty()) break;
  }
  return accesses;
}
