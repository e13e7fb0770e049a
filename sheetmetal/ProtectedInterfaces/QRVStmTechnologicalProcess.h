// Technological processes: what manufacturing reads off a finished part (a bend, a cut, a hole), with
// its cells in both views, made by the feature that implies it and carried along the later features.
// A process answers QRVIStmTechnologicalProcess itself; the interfaces of the kinds (QRVIStmBending,
// QRVIStmCutting, QRVIStmCurvedFlange and the internal ones) are answered by extensions that the
// dictionary makes on the process's metaclass.
#pragma once

#include <optional>

#include "QRVISpecObject.h"
#include "QRVIStmBending.h"
#include "QRVIStmCutting.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"

class QRVStmTechnologicalAttr;

class QRV_EXPORT QRVIStmTechnologicalProcess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalProcess, QRVBaseUnknown)
 public:
  // The identifier of the process: the alias of its feature. E_FAIL (and empty) without one.
  virtual HRESULT GetProcessId(QRVUnicodeString& identifier) = 0;
  // Appends the cells of the view ("Unfolded" in the name: flat; else "3D": folded).
  virtual HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) = 0;
};
QRV_HANDLE(QRVIStmTechnologicalProcess);
using QRVListPtrQRVIStmTechnologicalProcess = QRVList<QRVIStmTechnologicalProcess_var>;

// On a feature: the processes that it implies, appended to the list.
class QRV_EXPORT QRVIStmTechnologicalFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalFactory, QRVBaseUnknown)
 public:
  // Each entry appended holds one reference, the caller's; the factory keeps none. Entries appended
  // before a failure stay in the list.
  //
  // The feature's own processes.
  virtual HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) = 0;
  // The feature's processes, told of those that the factories before this one made.
  virtual HRESULT CreateAllTechProcess(const QRVListPtrQRVIStmTechnologicalProcess& collected,
                                       QRVListPtrQRVIStmTechnologicalProcess& processes) = 0;
  // The processes that the technological results are made from.
  virtual HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess& processes) = 0;
  // Whether the factory makes processes of that interface.
  virtual HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) = 0;

  // The former name of the creation: the feature's processes, none collected before.
  HRESULT CreateTechnologicalProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes) {
    return CreateAllTechProcess({}, processes);
  }
};
QRV_HANDLE(QRVIStmTechnologicalFactory);

// On a later feature that moves or multiplies the processes of earlier ones (patterns, mirrors).
class QRV_EXPORT QRVIStmTechnologicalModify : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalModify, QRVBaseUnknown)
 public:
  virtual HRESULT ImpactsOn(QRVIStmTechnologicalProcess* process, bool& impacts) = 0;
  // `handled` is empty at the start of a walk; a modifier that takes charge of the cells sets it.
  virtual HRESULT Modify(QRVIStmTechnologicalProcess* process, void*& handled,
                         QRVListPtrQRVIStmTechnologicalProcess& newProcesses) = 0;
};
QRV_HANDLE(QRVIStmTechnologicalModify);

// The base of every kind of process. Views are selected by substring: a name that contains "Unfolded"
// is the flat view, else one that contains "3D" the folded view; any other name selects nothing.
class QRV_EXPORT QRVStmTechnologicalProcess : public virtual QRVIStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalProcess, QRVBaseUnknown)
 public:
  explicit QRVStmTechnologicalProcess(const QRVISpecObject_var& feature = nullptr);
  ~QRVStmTechnologicalProcess() override;

  // --- Virtual operations, in slot order.
  HRESULT GetProcessId(QRVUnicodeString& identifier) override;
  // The folded cells whatever the folded activity; the flat ones only while the flat view is active.
  HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) override;
  // Empties the view's list (the flat one whatever its activity).
  virtual HRESULT RemoveAllCell(const QRVUnicodeString& viewName);
  // Completes a clone that a kind has already created.
  virtual HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                        QRVStmTechnologicalProcess*& clone);
  virtual void SetIgnoreData(bool ignore = true);
  virtual void SetIgnoreAdditionalProcess(bool ignore);
  // A trace hook; no effect.
  virtual void Dump() {}
  virtual HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute);
  virtual HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute);
  // Replaces cells through parallel lists of old and new cells; E_FAIL on lists of different sizes.
  virtual HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                              const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat);
  // Carries the cells of both views from the results of `oldFeature` to those of `newFeature`, which
  // becomes the last modifier. 0, 1 when no folded cell survived, or a failure.
  virtual HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                         bool intermediate);
  // Takes over the context, the last modifier and the cells of another process.
  virtual HRESULT ReplacedBy(QRVStmTechnologicalProcess* other);
  // The kind's technological data; nothing in the base.
  virtual HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous);
  // The same-label cells of a cell, from the results of one feature in those of another; answers
  // their number.
  virtual int GetCellsInContext(QRVCell* cell, const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                                QRVListPtrQRVCell& found);
  virtual HRESULT UpdateCellsInContext(QRVListPtrQRVCell& cells, const QRVISpecObject_var& from,
                                       const QRVISpecObject_var& to);
  virtual HRESULT UpdateCellsInDualView(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& result,
                                        const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                                        bool ownScope);

  // --- Non-virtual operations.
  HRESULT SetCell(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  HRESULT SetCell(const QRVUnicodeString& viewName, QRVCell* cell);
  HRESULT SetViewActivity(const QRVUnicodeString& viewName, bool active);
  bool GetViewActivity(const QRVUnicodeString& viewName) const;
  int Equals(QRVStmTechnologicalProcess* other);
  int IsIncludedIn(QRVStmTechnologicalProcess* other);

  // Brings the process, and its additional processes, up to the results of the last feature. 1 when
  // it lost all its folded cells, 0 when it keeps some, E_FAIL on failure.
  HRESULT GlobalUpdate(const QRVISpecObject_var& lastFeature);
  HRESULT LocalUpdate(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature) {
    return Update(newFeature, oldFeature, true);
  }

  // Takes over the reference of a non-null process; no duplicate test.
  void AppendAdditionalProcess(const QRVIStmTechnologicalProcess_var& process);
  // Appends the additional processes and answers the list's new size.
  int GetAdditionalProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) const;
  QRVListPtrQRVIStmTechnologicalProcess& AdditionalProcesses() { return _additional; }

  QRVISpecObject_var GetAssociatedFeature() const { return _feature; }
  // The former name of the creating feature's accessor.
  QRVISpecObject_var GetFeature() const { return _feature; }
  QRVISpecObject_var GetContext() const { return _context; }
  void SetContext(const QRVISpecObject_var& context) { _context = context; }
  QRVISpecObject_var GetLastModifier() const { return _lastModifier; }
  void SetLastModifier(const QRVISpecObject_var& modifier) {
    if (modifier) _lastModifier = modifier;
  }
  bool IsIgnoreData() const { return _ignoreData; }
  bool IsIgnoreAdditionalProcess() const { return _ignoreAdditional; }
  bool IsUpToDate() const { return _upToDate; }
  void SetUpToDate(bool upToDate) { _upToDate = upToDate; }
  bool IsConsistant() const { return _consistent; }
  void IsConsistant(const bool& consistent) { _consistent = consistent; }
  bool GetOrderProcessDraftingMode() const { return _draftingMode; }
  void SetOrderProcessDraftingMode(bool mode) { _draftingMode = mode; }

  // The view a name selects: 2 folded, 1 flat, 0 none.
  static int SelectView(const QRVUnicodeString& viewName);

 protected:
  // The configuration stored on the creating feature, or null.
  QRVSoftwareConfiguration_var GetSoftwareConfiguration() const;
  // Same-label cells between two scopes, narrowed by the side faces around the cell when both bodies
  // are given.
  HRESULT GetCellsOfSameLabel(QRVCell* cell, QRVBrpScope* first, QRVBrpScope* second,
                              QRVListPtrQRVCell& result, QRVBody* firstBody, QRVBody* secondBody);
  HRESULT RemoveDuplicates(QRVListPtrQRVIStmTechnologicalProcess& processes);
  HRESULT SimplifyProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes, bool& included);
  HRESULT RecursiveSearchProcess(const QRVIStmTechnologicalProcess_var& process,
                                 QRVListPtrQRVIStmTechnologicalProcess& processes);

  QRVListPtrQRVCell& FoldedCells() { return _foldedCells; }
  QRVListPtrQRVCell& FlatCells() { return _flatCells; }
  const QRVListPtrQRVCell& FoldedCells() const { return _foldedCells; }
  const QRVListPtrQRVCell& FlatCells() const { return _flatCells; }
  QRVListPtrQRVCell& FoldedWidened() { return _foldedWidened; }
  QRVListPtrQRVCell& FlatWidened() { return _flatWidened; }

 private:
  QRVISpecObject_var _feature;
  QRVISpecObject_var _context;
  QRVISpecObject_var _lastModifier;
  bool _foldedActive = true;
  bool _flatActive = true;
  QRVListPtrQRVCell _foldedCells;
  QRVListPtrQRVCell _flatCells;
  QRVListPtrQRVCell _foldedWidened;
  QRVListPtrQRVCell _flatWidened;
  bool _ignoreData = false;
  bool _upToDate = false;
  bool _ignoreAdditional = false;
  bool _consistent = true;
  bool _draftingMode = false;
  QRVListPtrQRVIStmTechnologicalProcess _additional;
};
QRV_HANDLE(QRVStmTechnologicalProcess);

// The cuts and the drilling processes are reached through this header too.
#include "QRVStmTechnologicalCut.h"
