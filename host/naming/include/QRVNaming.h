// Naming: reports store bodies on features and turn their journals into labels, the names by which
// cells are found again after an edit, in a later feature or in the other view.
//
// A label holds no geometry, no view and no address: it is made of the feature's number, the stage
// (shape or result), the cell's dimension, the set of its parents' labels, the info of its order and,
// for a renamed piece, a stem. A scope is a stored body with one node per followed cell; a result
// shares the nodes of the cells it shares with its base.
#pragma once

#include <functional>
#include <string>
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

// A node stands for exactly one cell.
class QRV_EXPORT QRVBrpObject : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVBrpObject, QRVBaseUnknown)
 public:
  QRVBrpObject(QRVCell* cell, QRVBrpLabels labels, std::vector<QRVBrpObject*> parents,
               const QRVBrpScope* maker, int newLabel);
  QRVCell* GetAssociatedObject(int = 0) const { return _cell; }
  const QRVBrpLabels& GetLabels() const { return _labels; }
  const std::vector<QRVBrpObject*>& GetParents() const { return _parents; }
  // 1 when the node made a new label, 0 when it passed labels on.
  int GetReportType() const { return _newLabel; }
  // The info name of the first label, or null: what callers compare with info and instance names.
  const char* GetLabel() const;
  // Whether the two nodes share a label, once renamings are undone.
  bool MatchesLabelOf(const QRVBrpObject& other) const;

 private:
  QRVCell* _cell;
  QRVBrpLabels _labels;
  std::vector<QRVBrpObject*> _parents;
  const QRVBrpScope* _maker;
  int _newLabel;
};
QRV_HANDLE(QRVBrpObject);

class QRV_EXPORT QRVBrpScope : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVBrpScope, QRVBaseUnknown)
 public:
  QRVBrpScope(QRVBody* body, int featureNumber);
  QRVBody* GetAssociatedObject() const { return _body; }
  int GetFeatureNumber() const { return _feature; }
  // In the order of the body's followed cells, from 1.
  int GetNbNodes(int = 0) const { return static_cast<int>(_nodes.size()); }
  QRVBrpObject* GetNode(int position) const;
  // 1 and the node of a cell of the body, else 0.
  int FindNodesAssociatedToObject(const QRVCell* cell, QRVBrpObject*& node) const;
  // Cells that no order produced and that nothing could name.
  int GetOrphanCount() const { return _orphans; }

  void AddNode(QRVBrpObject_var node);
  void CountOrphan() { ++_orphans; }

 private:
  QRVBody* _body;
  int _feature;
  std::vector<QRVBrpObject_var> _nodes;
  int _orphans = 0;
};
QRV_HANDLE(QRVBrpScope);

// A report, on every feature that stores a body: opened, given journals, told to store a body, closed.
// Storing names the cells and publishes the body; closing is harmless at any time.
class QRV_EXPORT QRVIMfProcReport : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfProcReport, QRVBaseUnknown)
 public:
  // The inputs may be null, repeated or absent; the configuration may be null.
  virtual HRESULT CreateProcReport(QRVSoftwareConfiguration* configuration,
                                   const QRVList<QRVBaseUnknown_var>& inputs, int mode = 0) = 0;
  // The report's own journal; a journal given to it is nested there and may still be deleted after the
  // store.
  virtual QRVKBWJournalList* GetProcReportJournal() = 0;
  virtual void AddJournal(QRVKBWJournalList* journal) = 0;
  // A null body leaves the target empty.
  virtual HRESULT StoreProcReport(QRVBody* body, int = 0) = 0;
  virtual HRESULT EndProcReport() = 0;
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
