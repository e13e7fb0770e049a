// The processes that a body's technological request hands out, one at a time, each brought up to the
// results of the request's last feature when it is reached.
#pragma once

#include "QRVStmTechnologicalProcess.h"

class QRV_EXPORT QRVStmTechnologicalIterator : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVStmTechnologicalIterator, QRVBaseUnknown)
 public:
  // The next process, held by the iterator, or null once every process was handed out.
  virtual QRVIStmTechnologicalProcess* Next() = 0;
};
QRV_HANDLE(QRVStmTechnologicalIterator);

class QRV_EXPORT QRVStmTechnologicalIteratorImpl : public virtual QRVStmTechnologicalIterator {
  QRV_CLASS(QRVStmTechnologicalIteratorImpl, QRVBaseUnknown)
 public:
  QRVStmTechnologicalIteratorImpl(const QRVISpecObject_var& tool, const QRVISpecObject_var& lastFeature,
                                  int capacity);
  ~QRVStmTechnologicalIteratorImpl() override;

  // -1, and nothing done, for a null process or one already in the list; else appended, 0.
  int Insert(const QRVIStmTechnologicalProcess_var& process);
  // Back to the first process; the processes keep what their update gave them. 0.
  HRESULT Initialize();
  // A process whose update fails is passed over; one that lost all its folded cells is dropped, and
  // the processes it brought along take its place, unless the flags keep it.
  QRVIStmTechnologicalProcess* Next() override;

  void KeepDeprecatedProcesses() { _keepDeprecated = true; }
  void SetIgnoreData() { _ignoreData = true; }
  void SetShowInconsistentProcesses(bool show) { _showInconsistent = show; }
  bool ShowInconsistentProcesses() const { return _showInconsistent; }

  QRVISpecObject_var GetTool() const { return _tool; }
  QRVISpecObject_var GetLastFeature() const { return _lastFeature; }

 private:
  QRVIStmTechnologicalProcess* Visit(QRVStmTechnologicalProcess& process, int position);
  // Appends the additional processes at the end, from the last to the first, each up to date.
  void AppendAdditional(QRVStmTechnologicalProcess& process);

  QRVISpecObject_var _tool;
  QRVISpecObject_var _lastFeature;
  QRVListPtrQRVIStmTechnologicalProcess _processes;
  int _position = 0;
  bool _ignoreData = false;
  bool _keepDeprecated = false;
  bool _showInconsistent = false;
};
QRV_HANDLE(QRVStmTechnologicalIteratorImpl);
