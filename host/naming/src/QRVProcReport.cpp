// Procedural reports and the labelling of the cells they store.
//
// A report whose target is the result storage of a sheet feature is a result report, any other a
// shape report. The base is the feature's input in the target's view, and the twins are the same
// feature's storages in the other view. Storing composes the journal, keeps the nodes of cells that the
// base or an input already named, and names the others from the orders that produce them.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVBrpLabel.h"
#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVFeatureContainer.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVOpenTable.h"

namespace {

// Beyond this many combinations of the sources' labels, only their first labels are used.
constexpr std::size_t maxCombinations = 16;
// Up to this many declared inputs, a source is looked for in each of them in turn.
constexpr std::size_t inputsAskedInTurn = 8;

// Where a source was found: in the base, in a twin or in a declared input.
enum class Origin { Base, Twin, Input };

struct Source {
  QRVBrpObject* node;
  Origin origin;
  int dimension;
};

struct Context {
  QRVSpecObjectImpl* feature = nullptr;
  bool result = false;
  QRVBrpScope* base = nullptr;
  std::vector<QRVBrpScope*> twins;
  std::vector<QRVBrpScope*> inputs;
};

QRVBrpScope* ScopeOf(QRVSpecObjectImpl* holder) {
  QRVIGeometricalElement_var element(holder);
  return element ? dynamic_cast<QRVBrpScope*>(element->GetScope()) : nullptr;
}

// The target's place: its feature, its stage, its base and its twins.
Context ContextOf(QRVSpecObjectImpl* target) {
  Context context;
  QRVSpecObjectImpl* feature = target->Father() ? target->Father() : target;
  context.feature = feature;
  for (const QRVSpecRef& extension : feature->Extensions()) {
    const QRVViewStorages storages = QRVStoragesOf(extension.Get());
    if (storages.shape != target && storages.result != target) continue;
    context.result = storages.result == target;
    context.base = ScopeOf(storages.input);
    if (const char* other = QRVOtherView(extension->ExtensionView())) {
      const QRVViewStorages twins = QRVStoragesOf(QRVExtensionIn(feature, other));
      for (QRVSpecObjectImpl* twin : {twins.shape, twins.result})
        if (QRVBrpScope* scope = ScopeOf(twin)) context.twins.push_back(scope);
    }
  }
  return context;
}

std::string InfoOf(const QRVKBWJournalItem& item) {
  const QRVKBWJournalInfo* info = item.GetAssociatedInfo();
  return info ? info->GetName().Std() : std::string();
}

bool NegativeInfo(const QRVKBWJournalItem& item) {
  const QRVKBWJournalInfo* info = item.GetAssociatedInfo();
  return info && info->GetNumber() < 0;
}

// The items that produce the cell, in journal order.
std::vector<QRVKBWJournalItem*> Producers(QRVKBWJournalList& journal, QRVCell* cell) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(cell, reports);
  std::vector<QRVKBWJournalItem*> items;
  for (QRVKBWJournal* report : reports) {
    QRVKBWJournalItem* item = report->CastToReportItem();
    if (!item || item->GetType() == QRVKBWJournal::Deletion || item->GetType() == QRVKBWJournal::Keep)
      continue;
    if (item->GetLastObjs().Contains(cell)) items.push_back(item);
  }
  return items;
}

// One label for each combination of the sources' labels.
QRVBrpLabels Combine(int feature, QRVBrpStage stage, int dimension, const std::vector<const Source*>& sources,
                     const std::string& info, const QRVBrpLabel* stem = nullptr) {
  std::size_t combinations = 1;
  for (const Source* source : sources)
    combinations *= std::max<std::size_t>(1, source->node->GetLabels().size());
  // Sources of one label each, as most are, make the one label of their labels.
  if (combinations == 1) {
    std::vector<const QRVBrpLabel*> set;
    set.reserve(sources.size());
    for (const Source* source : sources)
      if (const QRVBrpLabels& labels = source->node->GetLabels(); !labels.empty())
        set.push_back(labels.front());
    return {QRVBrpIntern(feature, stage, dimension, std::move(set), info, stem)};
  }
  const bool firstOnly = combinations > maxCombinations;
  std::vector<std::vector<const QRVBrpLabel*>> parents{{}};
  for (const Source* source : sources) {
    const QRVBrpLabels& labels = source->node->GetLabels();
    if (labels.empty()) continue;
    std::vector<std::vector<const QRVBrpLabel*>> grown;
    for (const auto& partial : parents)
      for (std::size_t i = 0; i < (firstOnly ? 1 : labels.size()); ++i) {
        grown.push_back(partial);
        grown.back().push_back(labels[i]);
      }
    parents = std::move(grown);
  }
  QRVBrpLabels made;
  for (auto& set : parents)
    made.push_back(QRVBrpIntern(feature, stage, dimension, std::move(set), info, stem));
  return made;
}

void AddUnique(QRVBrpLabels& labels, const QRVBrpLabels& more) {
  for (const QRVBrpLabel* label : more)
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
}

class Labeller {
 public:
  Labeller(const Context& context, QRVBrpScope& scope) : _context(context), _scope(scope) {}

  // The node of a source cell in the base, then the twins, then the declared inputs.
  // The scopes it looks in stay as they are while the labeller works, so each object is looked up once:
  // a source is named by as many orders as there are cells made from it.
  std::optional<Source> Find(QRVGeometry* object) const {
    if (!object) return std::nullopt;
    if (const std::optional<Source>* known = _found.Find(object)) return *known;
    const std::optional<Source> found = Search(object);
    _found.Insert(object, found);
    return found;
  }
  std::optional<Source> Search(QRVGeometry* object) const {
    auto* cell = dynamic_cast<QRVCell*>(object);
    if (!cell) return std::nullopt;
    QRVBrpObject* node = nullptr;
    if (_context.base && _context.base->FindNodesAssociatedToObject(cell, node))
      return Source{node, Origin::Base, cell->GetDimension()};
    for (QRVBrpScope* twin : _context.twins)
      if (twin->FindNodesAssociatedToObject(cell, node))
        return Source{node, Origin::Twin, cell->GetDimension()};
    for (QRVBrpScope* input : InputsThatMayName(cell))
      if (input->FindNodesAssociatedToObject(cell, node))
        return Source{node, Origin::Input, cell->GetDimension()};
    return std::nullopt;
  }

  // The node that a result shares with its base or an input, or null.
  QRVBrpObject* Shared(QRVCell* cell) const {
    const auto source = Find(cell);
    return source && source->origin != Origin::Twin && !source->node->IsDerived() ? source->node : nullptr;
  }

  QRVBrpObject_var Name(QRVCell* cell, const std::vector<QRVKBWJournalItem*>& items) {
    const int dimension = cell->GetDimension();
    QRVBrpLabels labels;
    std::vector<QRVBrpObject::Parent> parents;
    int made = 0;
    // A modification skips the sources that a creation of the same cell also names: the creation wins.
    // Most cells are made by creations alone, and then nothing is skipped.
    const auto skips = [](const QRVKBWJournalItem& item) {
      return item.GetType() != QRVKBWJournal::Creation && !NegativeInfo(item);
    };
    std::unordered_set<const QRVGeometry*> created;
    if (std::any_of(items.begin(), items.end(), [&](const QRVKBWJournalItem* item) { return skips(*item); }))
      for (QRVKBWJournalItem* item : items)
        if (item->GetType() == QRVKBWJournal::Creation)
          for (QRVGeometry* object : item->GetFirstObjs()) created.insert(object);
    std::vector<Source> found, standing;
    for (QRVKBWJournalItem* item : items) {
      const bool skipping = skips(*item);
      found.clear();
      bool skipped = false;
      for (QRVGeometry* object : item->GetFirstObjs())
        if (skipping && created.contains(object))
          skipped = true;
        else if (auto source = Find(object))
          found.push_back(*source);
      if (skipped && found.empty()) continue;
      for (const Source& source : found) parents.push_back(LinkTo(source));
      QRVBrpLabels given = LabelsFrom(*item, DrawnFrom(found, dimension, standing), dimension, made);
      AddUnique(labels, given);
    }
    DropBareLabels(labels);
    if (labels.empty()) return nullptr;
    return QRVMake<QRVBrpObject>(cell, std::move(labels), Distinct(std::move(parents)), &_scope, made);
  }

  // In a result, a cell of the feature's own shape that was drawn from cells of the other view of a
  // higher dimension than its own, as a limit line drawn along the other view's bend face, stands for
  // those of them of the highest dimension up to the named cell's: a face made from the line is then
  // named as the other view names the face it made from the bend face. A line drawn between corners of
  // the other view that no journal follows is drawn from the cells around all of its corners. Every
  // other source stands for itself.
  // The sources stand in `standing`, or in `found` itself when it is a shape's.
  const std::vector<Source>& DrawnFrom(const std::vector<Source>& found, int dimension,
                                       std::vector<Source>& standing) const {
    if (!_context.result) return found;
    standing.clear();
    for (const Source& source : found) {
      const std::vector<const QRVBrpObject*> drawn = DrawnFrom(source, dimension);
      if (drawn.empty()) standing.push_back(source);
      for (const QRVBrpObject* node : drawn)
        standing.push_back(Source{const_cast<QRVBrpObject*>(node), Origin::Input, DimensionOf(*node)});
    }
    return standing;
  }
  static int DimensionOf(const QRVBrpObject& node) {
    return node.GetLabels().empty() ? -1 : node.GetLabels().front()->dimension;
  }
  std::vector<const QRVBrpObject*> DrawnFrom(const Source& source, int dimension) const {
    const QRVBrpScope* maker = source.node->GetMaker();
    if (source.origin != Origin::Input || !maker || maker->GetFeatureNumber() != _context.feature->Number())
      return {};
    std::vector<const QRVBrpObject*> twins, corners;
    for (const QRVBrpObject::Parent& parent : source.node->GetParents())
      if (parent.link == QRVBrpLink::Twin) {
        twins.push_back(parent.node.Get());
        if (parent.node->IsDerived()) corners.push_back(parent.node.Get());
      }
    // Of the cells, those of the highest dimension above the source's and up to the named cell's.
    const auto highest = [&](const std::vector<const QRVBrpObject*>& cells) {
      int best = source.dimension;
      for (const QRVBrpObject* cell : cells)
        if (const int up = DimensionOf(*cell); up > best && up <= dimension) best = up;
      std::vector<const QRVBrpObject*> kept;
      if (best > source.dimension)
        for (const QRVBrpObject* cell : cells)
          if (DimensionOf(*cell) == best) kept.push_back(cell);
      return kept;
    };
    if (std::vector<const QRVBrpObject*> direct = highest(twins); !direct.empty()) return direct;
    if (corners.size() < 2) return {};
    std::vector<const QRVBrpObject*> shared;
    for (const QRVBrpObject_var& around : corners.front()->GetAround()) shared.push_back(around.Get());
    for (std::size_t k = 1; k < corners.size(); ++k)
      std::erase_if(shared, [&](const QRVBrpObject* cell) {
        const auto& around = corners[k]->GetAround();
        return std::none_of(around.begin(), around.end(),
                            [cell](const QRVBrpObject_var& other) { return other.Get() == cell; });
      });
    return highest(shared);
  }

  // A cell that a shape shares with an input and that no order produces counts as created from itself.
  QRVBrpObject_var FromItself(QRVCell* cell) {
    const auto source = Find(cell);
    if (!source) return nullptr;
    QRVBrpLabels labels =
        source->origin == Origin::Twin
            ? source->node->GetLabels()
            : Combine(_context.feature->Number(), QRVBrpStage::Shape, cell->GetDimension(), {&*source}, "");
    return QRVMake<QRVBrpObject>(cell, std::move(labels), std::vector<QRVBrpObject::Parent>{LinkTo(*source)},
                                 &_scope, 1);
  }

  // A face of a result that no order produced takes over the labels of the base faces on its surface
  // object that have vanished without a successor; null when there are none.
  QRVBrpObject_var OnVanishedFaces(QRVFace& face, const QRVBody& body, QRVKBWJournalList& journal) {
    if (!_context.result || !_context.base) return nullptr;
    const QRVSurface* surface = face.GetSurface();
    QRVBrpLabels labels;
    std::vector<QRVBrpObject::Parent> parents;
    for (int position = 1; position <= _context.base->GetNbNodes(); ++position) {
      QRVBrpObject* node = _context.base->GetNode(position);
      auto* vanished = dynamic_cast<QRVFace*>(node->GetAssociatedObject());
      if (!vanished || vanished->GetSurface() != surface || vanished->BelongsTo(&body) ||
          HasSuccessor(journal, *vanished))
        continue;
      AddUnique(labels, node->GetLabels());
      parents.push_back({QRVBrpObject_var(node), QRVBrpLink::Result});
    }
    if (labels.empty()) return nullptr;
    return QRVMake<QRVBrpObject>(&face, std::move(labels), std::move(parents), &_scope, 0);
  }

  // Any other cell that no order produced: a label with the info "?" and the first labels of its named
  // neighbours as parents, the followed cells that it bounds or that share a boundary with it.
  QRVBrpObject_var Orphan(QRVCell* cell, const QRVBody& body,
                          const std::unordered_map<const QRVCell*, QRVBrpObject*>& named) {
    QRVListPtrQRVCell around = cell->GetNeighbours(&body);
    for (const QRVCellAbove& above : cell->GetCellsAbove(&body)) around.Append(above.cell);
    std::vector<const QRVBrpLabel*> parents;
    for (QRVCell* next : around)
      if (const auto found = named.find(next); found != named.end() && !found->second->GetLabels().empty())
        parents.push_back(found->second->GetLabels().front());
    const QRVBrpLabel* label =
        QRVBrpIntern(_context.feature->Number(), Stage(), cell->GetDimension(), std::move(parents), "?");
    return QRVMake<QRVBrpObject>(cell, QRVBrpLabels{label}, std::vector<QRVBrpObject::Parent>{}, &_scope, 1);
  }

 private:
  // Whether an order leads from the cell to another.
  static bool HasSuccessor(QRVKBWJournalList& journal, QRVCell& cell) {
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(&cell, reports);
    for (QRVKBWJournal* report : reports) {
      const QRVKBWJournalItem* item = report->CastToReportItem();
      if (item && item->GetType() != QRVKBWJournal::Deletion && item->GetType() != QRVKBWJournal::Keep &&
          item->GetFirstObjs().Contains(&cell) && !item->GetLastObjs().IsEmpty())
        return true;
    }
    return false;
  }

  // A result links to all its sources alike; a shape to its twins alike, and to what it was built on by
  // a shape link.
  QRVBrpObject::Parent LinkTo(const Source& source) const {
    if (source.origin == Origin::Twin) return {QRVBrpObject_var(source.node), QRVBrpLink::Twin};
    return {QRVBrpObject_var(source.node), _context.result ? QRVBrpLink::Result : QRVBrpLink::Shape};
  }

  // Each parent once, with the link that the most searches follow.
  static std::vector<QRVBrpObject::Parent> Distinct(std::vector<QRVBrpObject::Parent> parents) {
    std::vector<QRVBrpObject::Parent> distinct;
    for (QRVBrpObject::Parent& parent : parents) {
      auto present = std::find_if(distinct.begin(), distinct.end(),
                                  [&parent](const auto& kept) { return kept.node == parent.node; });
      if (present == distinct.end())
        distinct.push_back(std::move(parent));
      else if (parent.link < present->link)
        present->link = parent.link;
    }
    return distinct;
  }

  QRVBrpStage Stage() const { return _context.result ? QRVBrpStage::Result : QRVBrpStage::Shape; }

  // The declared inputs that may have a node for the cell, in their order. A few are all asked in turn;
  // many, as a hole with a point for each of its holes has, are found through an index of the cells that
  // each may name, made on first need, so that the search does not grow with the number of inputs.
  const std::vector<QRVBrpScope*>& InputsThatMayName(const QRVCell* cell) const {
    if (_context.inputs.size() <= inputsAskedInTurn) return _context.inputs;
    if (_inputsByCell.empty())
      for (QRVBrpScope* input : _context.inputs)
        for (const QRVCell* nameable : input->GetNameableCells()) _inputsByCell[nameable].push_back(input);
    static const std::vector<QRVBrpScope*> none;
    const auto found = _inputsByCell.find(cell);
    return found == _inputsByCell.end() ? none : found->second;
  }

  QRVBrpLabels LabelsFrom(const QRVKBWJournalItem& item, const std::vector<Source>& found, int dimension,
                          int& made) {
    // The labeller's own lists, cleared for each order, so that naming thousands of cells does not make
    // four lists for each: nothing called from here comes back to them.
    std::vector<const Source*>& all = _all;
    std::vector<const Source*>& twinsOfDimension = _twinsOfDimension;
    std::vector<const Source*>& ofDimension = _ofDimension;
    std::vector<const Source*>& inBase = _inBase;
    for (auto* list : {&all, &twinsOfDimension, &ofDimension, &inBase}) list->clear();
    for (const Source& source : found) {
      all.push_back(&source);
      if (source.dimension != dimension) continue;
      ofDimension.push_back(&source);
      if (source.origin == Origin::Twin) twinsOfDimension.push_back(&source);
      if (source.origin == Origin::Base) inBase.push_back(&source);
    }
    // A cell that comes from the same feature's other view takes that cell's labels.
    if (!twinsOfDimension.empty()) {
      QRVBrpLabels taken;
      for (const Source* source : twinsOfDimension) AddUnique(taken, source->node->GetLabels());
      return taken;
    }
    const int feature = _context.feature->Number();
    const std::string info = InfoOf(item);
    made = 1;
    if (!_context.result) return Combine(feature, QRVBrpStage::Shape, dimension, all, info);
    const bool creation =
        item.GetType() == QRVKBWJournal::Creation || NegativeInfo(item) || ofDimension.empty();
    if (creation) {
      // A piece of a base cell with a further source, or a negative info, is renamed: the old label
      // becomes its stem.
      const QRVBrpLabel* stem = nullptr;
      if (inBase.size() == 1 && (found.size() > 1 || NegativeInfo(item)) &&
          !inBase.front()->node->GetLabels().empty())
        stem = inBase.front()->node->GetLabels().front();
      return Combine(feature, QRVBrpStage::Result, dimension, all, info, stem);
    }
    // A modification passes on its sources' labels; when some lie in the base only those do, and the
    // others give new labels if the order has an info, so that a merged bottom and top stay apart.
    made = 0;
    QRVBrpLabels passed;
    const auto& passing = inBase.empty() ? ofDimension : inBase;
    for (const Source* source : passing) AddUnique(passed, source->node->GetLabels());
    if (!inBase.empty() && !info.empty())
      for (const Source* source : ofDimension)
        if (source->origin != Origin::Base)
          AddUnique(passed, Combine(feature, QRVBrpStage::Result, dimension, {source}, info));
    return passed;
  }

  // A label with neither parents nor info is dropped when the cell has another.
  static void DropBareLabels(QRVBrpLabels& labels) {
    if (labels.size() < 2) return;
    std::erase_if(labels,
                  [](const QRVBrpLabel* label) { return label->parents.empty() && label->info.empty(); });
  }

  const Context& _context;
  QRVBrpScope& _scope;
  mutable QRVOpenTable<const QRVGeometry*, std::optional<Source>> _found;
  std::vector<const Source*> _all, _twinsOfDimension, _ofDimension, _inBase;
  mutable std::unordered_map<const QRVCell*, std::vector<QRVBrpScope*>> _inputsByCell;
};

class QRVProcReportImpl : public virtual QRVIMfProcReport {
  QRV_CLASS(QRVProcReportImpl, QRVBaseUnknown)
 public:
  HRESULT CreateProcReport(QRVSoftwareConfiguration* configuration, const QRVList<QRVBaseUnknown_var>& inputs,
                           int) override {
    _journal = std::make_unique<QRVKBWJournalList>(configuration);
    _procReport.GetTopReport()->Reset();
    _inputs.clear();
    for (const QRVBaseUnknown_var& input : inputs)
      if (QRVSpecObjectImpl* feature = QRVSpecOf(input)) _inputs.push_back(QRVHold(feature));
    return S_OK;
  }
  QRVKBWJournalList* GetProcReportJournal() override {
    if (!_journal) _journal = std::make_unique<QRVKBWJournalList>();
    return _journal.get();
  }
  void AddJournal(QRVKBWJournalList* journal) override {
    if (journal) GetProcReportJournal()->InsertJournal(journal);
  }
  HRESULT StoreProcReport(QRVBody* body, int) override {
    QRVSpecObjectImpl* target = QRVSpecOf(this);
    QRVIBodyStorage_var storage(target);
    if (!storage) return E_FAIL;
    if (!body) {
      storage->DeleteBodyAndScope();
      return S_OK;
    }
    Context context = ContextOf(target);
    std::unordered_set<const QRVBrpScope*> added;
    for (const QRVSpecRef& input : _inputs) AddInputScopes(input.Get(), context, added);
    QRVBrpScope_var scope = QRVMake<QRVBrpScope>(body, context.feature->Number());
    Label(*body, context, *scope);
    storage->SetBodyResult(body);
    storage->SetScope(scope.Get());
    return S_OK;
  }
  HRESULT EndProcReport() override { return S_OK; }
  QRVProcReport* GetProcReport() override { return &_procReport; }

 private:
  // A selection stands for its support, and a sheet feature for its results. A scope given again answers
  // as it did the first time, so it is kept once, where it came first.
  static void AddInputScopes(QRVSpecObjectImpl* input, Context& context,
                             std::unordered_set<const QRVBrpScope*>& added) {
    const auto add = [&](QRVBrpScope* scope) {
      if (scope && added.insert(scope).second) context.inputs.push_back(scope);
    };
    add(ScopeOf(input));
    for (const QRVSpecRef& extension : input->Extensions())
      add(ScopeOf(QRVStoragesOf(extension.Get()).result));
  }

  // The journal is composed in place: once the body is stored nothing reads it again until the next
  // report replaces it, and composing keeps the images of every object that entered it.
  void Label(QRVBody& body, const Context& context, QRVBrpScope& scope) {
    QRVKBWJournalList* composed = GetProcReportJournal();
    composed->Tass();
    QRVListPtrQRVCell cells;
    QRVMfJournalToolsBox::GetFollowedCells(&body, cells);
    Labeller labeller(context, scope);
    std::vector<QRVBrpObject_var> nodes;
    std::unordered_map<const QRVCell*, QRVBrpObject*> named;
    // A node for each cell, and most cells named: both are sized once.
    nodes.reserve(static_cast<std::size_t>(cells.Size()));
    named.reserve(static_cast<std::size_t>(cells.Size()));
    for (QRVCell* cell : cells) {
      QRVBrpObject_var node;
      if (context.result) node = QRVBrpObject_var(labeller.Shared(cell));
      if (!node) {
        const auto items = Producers(*composed, cell);
        if (!items.empty())
          node = labeller.Name(cell, items);
        else if (!context.result)
          node = labeller.FromItself(cell);
      }
      if (node) named.emplace(cell, node.Get());
      nodes.push_back(std::move(node));
    }
    // The orphans: faces on the surface of vanished faces first, so that they name their neighbours.
    for (std::size_t k = 0; k < nodes.size(); ++k)
      if (auto* face = dynamic_cast<QRVFace*>(cells[k + 1]); face && !nodes[k])
        if ((nodes[k] = labeller.OnVanishedFaces(*face, body, *composed))) {
          scope.CountOrphan();
          named.emplace(face, nodes[k].Get());
        }
    for (std::size_t k = 0; k < nodes.size(); ++k)
      if (!nodes[k]) {
        scope.CountOrphan();
        nodes[k] = labeller.Orphan(cells[k + 1], body, named);
      }
    bool renamed = false;
    for (QRVBrpObject_var& node : nodes) {
      if (node->GetMaker() == &scope)
        for (const QRVBrpLabel* label : node->GetLabels())
          renamed |= label->stem && label->feature == scope.GetFeatureNumber();
      scope.AddNode(std::move(node));
    }
    scope.PassAfter(context.base, context.result && renamed);
  }

  std::unique_ptr<QRVKBWJournalList> _journal;
  std::vector<QRVSpecRef> _inputs;
  QRVProcReport _procReport;
};

QRV_BOA(QRVIMfProcReport, QRVProcReportImpl, "QRVZLP_FeatForTopoStorage", "QRVZLP_FeatFor1DBodyStorage",
        "QRVZLP_FeatFor2DBodyStorage", "ZLP_BaseObjectHandle", "QRVSm_ReliefProfile", "QRVZLPMapping",
        "QRVZLPNestingSheet");

}  // namespace

QRVBrpScope* QRVMfGetScope(QRVBaseUnknown* holder) { return ScopeOf(QRVSpecOf(holder)); }

void QRVMfDeleteScope(QRVBaseUnknown* /*container*/, QRVBaseUnknown* feature) {
  if (QRVIBodyStorage_var storage(feature); storage) storage->SetScope(nullptr);
}
