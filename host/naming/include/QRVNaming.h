// Naming: reports store bodies on features and turn their journals into labels, the names by which
// cells are found again after an edit, in a later feature or in the other view.
//
// A label holds no geometry, no view and no address: it is made of the feature's number, the stage
// (shape or result), the cell's dimension, the set of its parents' labels, the info of its order and,
// for a renamed piece, a stem. A scope is a stored body with one node per followed cell; a result
// shares the nodes of the cells it shares with its base.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QRVBaseUnknown.h"
#include "QRVList.h"

class QRVBody;
class QRVCell;
class QRVGeoFactory;
class QRVKBWJournalList;
class QRVSoftwareConfiguration;
class QRVBrpScope;
struct QRVBrpLabel;

using QRVListPtrQRVCell = QRVList<QRVCell*>;
using QRVBrpLabels = std::vector<const QRVBrpLabel*>;

// How far a search along parent links goes. Result links (the default) are the links that result
// reports made and the links to the same feature's other view; shape links also lead from a shape to
// what it was built on, so that a hole's point leads to the hole's wall.
enum QRVMfNodeReportType : int { QRVMfResultLinks = 0, QRVMfShapeLinks = 1 };

// The kind of a link from a node to one of its parents.
enum class QRVBrpLink { Result, Twin, Shape };

class QRVBrpObject;
using QRVListPtrQRVBrpObject = QRVList<QRVBrpObject*>;

// The features whose renamings a scope has passed, sorted. Only features that rename are listed, so
// that the list stays short however long the history is. Its nodes keep it after the scope is gone.
struct QRVBrpPassage {
  std::vector<int> features;
  bool Has(int feature) const;
};

// A node stands for exactly one cell. It holds its parents, and lists its children without holding them.
class QRV_EXPORT QRVBrpObject : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVBrpObject, QRVBaseUnknown)
 public:
  struct Parent {
    QRVHandle<QRVBrpObject> node;
    QRVBrpLink link;
  };

  QRVBrpObject(QRVCell* cell, QRVBrpLabels labels, std::vector<Parent> parents, const QRVBrpScope* maker,
               int newLabel);
  // A node of a cell that no journal follows, known by the followed cells around it.
  QRVBrpObject(QRVCell* cell, const QRVBrpLabel* derived, std::vector<QRVHandle<QRVBrpObject>> around,
               const QRVBrpScope* maker);
  ~QRVBrpObject() override;

  // The cell, for the index 0 or 1.
  QRVCell* GetAssociatedObject(int index = 0) const { return index == 0 || index == 1 ? _cell : nullptr; }
  int GetNbAssociatedObjects() const { return _cell ? 1 : 0; }
  const QRVBrpLabels& GetLabels() const { return _labels; }
  const std::vector<Parent>& GetParents() const { return _parents; }
  // The children still in a scope, with the kind of their link to this node.
  const std::vector<std::pair<QRVBrpObject*, QRVBrpLink>>& GetChildren() const { return _children; }
  // 1 when the node made a new label, 0 when it passed labels on or has a derived one.
  int GetReportType() const { return _newLabel; }
  // The info name of the first label, or null: what callers compare with info and instance names.
  const char* GetLabel() const;
  // Whether the two nodes share a label once the renamings are undone that the other's scope has not
  // passed. Each node is seen from its scope, by default the one that made it.
  bool MatchesLabelOf(const QRVBrpObject& other, const QRVBrpScope* mine = nullptr,
                      const QRVBrpScope* theirs = nullptr) const;
  // The followed nodes around a node with a derived label; empty for any other node.
  const std::vector<QRVHandle<QRVBrpObject>>& GetAround() const { return _around; }
  // For a derived label, the node of each cell one dimension up and the cell's sign there: what tells
  // apart two edges between the same faces, or two corners of the same faces.
  using Signature = std::vector<std::pair<const QRVBrpObject*, short>>;
  const Signature& GetSignature() const { return _signature; }
  void SetSignature(Signature signature) { _signature = std::move(signature); }
  bool IsDerived() const { return _derived; }
  // The scope that made it, or null once that scope is gone.
  const QRVBrpScope* GetMaker() const { return _maker; }
  // Grows in the order in which nodes are made.
  unsigned long GetSerial() const { return _serial; }

  // Takes it out of its parents' children, as when its scope is dropped.
  void Unlink();

 private:
  QRVCell* _cell;
  // A counted handle on the cell, which keeps no cell from its collection but keeps a collected one as
  // an empty object: while the node lives, no new cell can take the old cell's address and pass for it.
  QRVBaseUnknown_var _keptCell;
  QRVBrpLabels _labels;
  std::vector<Parent> _parents;
  std::vector<std::pair<QRVBrpObject*, QRVBrpLink>> _children;
  std::vector<QRVHandle<QRVBrpObject>> _around;
  Signature _signature;
  const QRVBrpScope* _maker;
  std::shared_ptr<const QRVBrpPassage> _passage;
  int _newLabel;
  bool _derived = false;
  bool _linked = false;
  unsigned long _serial;
};
QRV_HANDLE(QRVBrpObject);

class QRV_EXPORT QRVBrpScope : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVBrpScope, QRVBaseUnknown)
 public:
  QRVBrpScope(QRVBody* body, int featureNumber);
  ~QRVBrpScope() override;
  QRVBody* GetAssociatedObject() const { return _body; }
  int GetFeatureNumber() const { return _feature; }
  // The nodes of the followed cells, in the body's order, from 1.
  int GetNbNodes(int = 0) const { return static_cast<int>(_nodes.size()); }
  QRVBrpObject* GetNode(int position) const;
  // 1 and the node of a cell of the body, else 0. An edge or vertex that no journal follows gets a node
  // with a derived label when it is first asked for.
  int FindNodesAssociatedToObject(const QRVCell* cell, QRVBrpObject*& node) const;
  // The cells for which FindNodesAssociatedToObject may answer 1: the followed cells, those already given
  // a derived node, and the edges and vertices of the body. Each once, in no particular order.
  std::vector<const QRVCell*> GetNameableCells() const;
  // Whether the node stands for a cell of this scope.
  bool Contains(const QRVBrpObject* node) const;
  // The node of a copy's scope that stands where the node stands in the scope: a copy is built alike, so
  // its followed cells come in the same order. Appends it, and answers the number appended (0 or 1).
  static int FindCorrespNodesInRef(const QRVBrpScope& scope, const QRVBrpObject& node,
                                   const QRVBrpScope& copy, QRVListPtrQRVBrpObject& nodes);
  // The cells of this scope that have the node's label, the node being seen from the scope `from` (by
  // default the one that made it): the node's own cell first when it is here. A derived label matches
  // the cells of its dimension that bound a match of each cell around it; those with the most
  // neighbours that match the node's neighbours come first, and then those whose nodes were made first.
  QRVListPtrQRVCell GetCellsOfSameLabel(const QRVBrpObject& node, const QRVBrpScope* from = nullptr) const;
  // The same as nodes.
  QRVListPtrQRVBrpObject GetNodesOfSameLabel(const QRVBrpObject& node,
                                             const QRVBrpScope* from = nullptr) const;
  // The cells that no order produced: those that took over the labels of vanished faces on their
  // surface, and those named by their neighbours only.
  int GetOrphanCount() const { return _orphans; }
  // The renamings that the scope has passed: those of the features before its own, and of its own too
  // for a result.
  const std::shared_ptr<QRVBrpPassage>& GetPassage() const { return _passage; }

  void AddNode(QRVBrpObject_var node);
  void CountOrphan() { ++_orphans; }
  // The features whose renamings the scope has passed: those its base has passed, and its own feature
  // once it renames. Only renaming features are listed, so that the list stays short.
  void PassAfter(const QRVBrpScope* base, bool ownFeature);

 private:
  QRVBrpObject* FollowedNode(const QRVCell* cell) const;
  QRVBrpObject* DerivedNode(const QRVCell* cell) const;
  int SharedNeighbours(const QRVBrpObject& candidate, const QRVBrpObject& node,
                       const QRVBrpScope* from) const;
  // The followed cells next to a cell of the body: those that share a boundary with it, and those it
  // bounds.
  std::vector<QRVBrpObject*> NodesAround(const QRVCell& cell) const;

  QRVBody* _body;
  int _feature;
  std::vector<QRVBrpObject_var> _nodes;
  std::unordered_map<const QRVCell*, QRVBrpObject*> _byCell;
  // From the oldest form of each label to the nodes that carry it, in scope order.
  std::unordered_map<const QRVBrpLabel*, std::vector<QRVBrpObject*>> _byLabel;
  mutable std::vector<QRVBrpObject_var> _derived;
  mutable std::unordered_map<const QRVCell*, QRVBrpObject*> _derivedByCell;
  std::shared_ptr<QRVBrpPassage> _passage = std::make_shared<QRVBrpPassage>();
  int _orphans = 0;
};
QRV_HANDLE(QRVBrpScope);

// The key of an input that a report names for no particular role.
inline constexpr const char* MfKeyNone = "";

// The topological side of a procedural report. A build gives it settings, an order type and a value,
// that say how the orders of its journal are to be read; the labelling reads every order by its own
// type, so the settings change no label. They are kept, from the opening of the report, so that what a
// build asked for can be read back.
class QRV_EXPORT QRVTopReport {
 public:
  void SetSettings(int orderType, int value) { _settings.emplace_back(orderType, value); }
  const std::vector<std::pair<int, int>>& GetSettings() const { return _settings; }
  void Reset() { _settings.clear(); }

 private:
  std::vector<std::pair<int, int>> _settings;
};

// The procedural report behind a report interface.
class QRV_EXPORT QRVProcReport {
 public:
  // Never null.
  QRVTopReport* GetTopReport() { return &_topReport; }

 private:
  QRVTopReport _topReport;
};

// A report, on every feature that stores a body: opened, given journals, told to store a body, closed.
// Storing names the cells and publishes the body; closing is harmless at any time.
class QRV_EXPORT QRVIMfProcReport : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfProcReport, QRVBaseUnknown)
 public:
  // The inputs may be null, repeated or absent; the configuration may be null.
  virtual HRESULT CreateProcReport(QRVSoftwareConfiguration* configuration,
                                   const QRVList<QRVBaseUnknown_var>& inputs, int mode = 0) = 0;
  // The report's own journal; a journal given to it is nested there and may still be deleted after the
  // store. Storing compacts this journal in place: its orders are read compacted from then on.
  virtual QRVKBWJournalList* GetProcReportJournal() = 0;
  virtual void AddJournal(QRVKBWJournalList* journal) = 0;
  // A null body leaves the target empty.
  virtual HRESULT StoreProcReport(QRVBody* body, int = 0) = 0;
  virtual HRESULT EndProcReport() = 0;
  // Told by a deactivated feature that builds nothing; accepted, and the target is left as it is.
  virtual HRESULT ReportInactiveResult(int) { return S_OK; }
  // The procedural report object, whose topological report is reset when the report is opened.
  virtual QRVProcReport* GetProcReport() = 0;
};
QRV_HANDLE(QRVIMfProcReport);

// A scope without a journal: one node per followed cell, labelled with the feature's own number and
// the name that `nameOf` gives the cell (its rank among the followed cells when no function is given).
QRV_EXPORT QRVBrpScope_var QRVMfMakeOwnScope(QRVBody* body, int featureNumber,
                                             const std::function<std::string(QRVCell*)>& nameOf = {});

// The scope of a storage, sketch or datum, or null.
QRV_EXPORT QRVBrpScope* QRVMfGetScope(QRVBaseUnknown* holder);
// Drops the scope of a feature that holds a body, keeping the body; nothing for any other object. A
// report opened on the feature is not disturbed.
QRV_EXPORT void QRVMfDeleteScope(QRVBaseUnknown* container, QRVBaseUnknown* feature);

class QRV_EXPORT QRVMfBRepServices {
 public:
  // Appends the cells of the target that have the cell's label, and returns their number; nothing
  // when a scope is missing or the cell is not in "from". From and to are storages, scopes or sheet
  // features (whose result of the view in which the cell lies is meant).
  static int GetCellsOfSameLabel(QRVCell* cell, QRVBaseUnknown* from, QRVBaseUnknown* to,
                                 QRVListPtrQRVCell& cells);
  // The geometry factory of the part that holds the feature, or null.
  static QRVGeoFactory* GetGeoFactory(QRVBaseUnknown* feature);
};

// Searches along the links between nodes. A report type says which links are followed.
class QRV_EXPORT QRVMfGNServices {
 public:
  // The scope of a storage, sketch, datum or extension, or a scope given as such; null when there is
  // none. The graph and the option are accepted for callers that pass them.
  static QRVBrpScope* GetScope(QRVBaseUnknown* holder, QRVBaseUnknown* graph = nullptr, int option = 0);
  // The descendants of the node that belong to the scope, of any dimension: the node itself first if it
  // belongs there, then those that match its label, then the rest. A node with a derived label gives
  // the nodes of its same-label cells. Appends; E_FAIL when nothing was found.
  static HRESULT UnGroup(QRVBrpObject* node, QRVBrpScope* scope, int reportType,
                         QRVListPtrQRVBrpObject& nodes);
  static HRESULT UnGroup(QRVBrpObject* node, QRVBrpScope* scope, QRVListPtrQRVBrpObject& nodes);
  // Walks back from each node, stopping on each line at the first node that belongs to the scope, which
  // may be the given one. Each ancestor is appended once, with the weight 1. E_FAIL when none is found.
  static HRESULT GetAncestors(const QRVListPtrQRVBrpObject& nodes, QRVBrpScope* scope, int reportType,
                              QRVListPtrQRVBrpObject& ancestors, QRVList<int>* weights = nullptr);
  // Whether a is b or descends from it.
  static bool IsDescendantOf(const QRVBrpObject* a, const QRVBrpObject* b, int reportType = QRVMfResultLinks);
  // The cell of the node for the index (0 or 1); the cells it stands for, appended.
  static QRVCell* GetAssociatedObject(const QRVBrpObject* node, int index = 0);
  static int GetAssociatedObjects(const QRVBrpObject* node, QRVListPtrQRVCell& cells);
  static int GetNbAssociatedObjects(const QRVBrpObject* node) {
    return node ? node->GetNbAssociatedObjects() : 0;
  }
  // The nodes of the scope that carry the node's label.
  static HRESULT GetNodesOfSameLabel(const QRVBrpObject* node, const QRVBrpScope* scope,
                                     QRVListPtrQRVBrpObject& nodes);
  static const char* GetLabel(const QRVBrpObject* node) { return node ? node->GetLabel() : nullptr; }
};

// The scope of a storage or handle that the library fills, beside its report.
class QRV_EXPORT QRVIMfScopeAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfScopeAccess, QRVBaseUnknown)
 public:
  // Drops the body and its scope.
  virtual HRESULT EmptyScope() = 0;
  // Takes over another storage's (or an extension's result) body and nodes: a result that passes its
  // input through. E_FAIL when the other has no body.
  virtual HRESULT TakeOverScope(QRVBaseUnknown* other) = 0;
  // Stores the body with a scope without nodes: a map's holder body. E_FAIL for a null body.
  virtual HRESULT SetScopeBody(QRVBody* body) = 0;
};
QRV_HANDLE(QRVIMfScopeAccess);
