/*
 * Hands out a list of processes one at a time, updating an entry when its turn comes unless it is
 * already up to date. Insert fills the list, Initialize puts the position back to the start, and
 * Next walks it, leaving the work on an entry to Visit. Visit runs GlobalUpdate and may lengthen
 * the list with the processes that one brought along, so Next measures the size again on each
 * turn. Positions count from 1.
 */
#include "QRVError.h"
#include "QRVStmTechnologicalIterator.h"

namespace {

QRVStmTechnologicalProcess* ImplOf(const QRVIStmTechnologicalProcess_var& entry) {
  if (!entry) return nullptr;
  return dynamic_cast<QRVStmTechnologicalProcess*>(entry->GetImpl());
}

}  // namespace

QRVStmTechnologicalIteratorImpl::QRVStmTechnologicalIteratorImpl(const QRVISpecObject_var& tool,
                                                                 const QRVISpecObject_var& lastFeature,
                                                                 int capacity)
    : _tool(tool), _lastFeature(lastFeature), _processes(capacity) {}

QRVStmTechnologicalIteratorImpl::~QRVStmTechnologicalIteratorImpl() {
  // The processes go from the last to the first, then the features.
  while (!_processes.IsEmpty()) _processes.RemovePosition(_processes.Size());
}

int QRVStmTechnologicalIteratorImpl::Insert(const QRVIStmTechnologicalProcess_var& process) {
  // Null and an entry already held are refused with -1.
  if (!process || _processes.Contains(process)) return -1;
  _processes.Append(process);
  return 0;
}

HRESULT QRVStmTechnologicalIteratorImpl::Initialize() {
  _position = 0;
  return S_OK;
}

void QRVStmTechnologicalIteratorImpl::AppendAdditional(QRVStmTechnologicalProcess& process) {
  const QRVListPtrQRVIStmTechnologicalProcess& additional = process.AdditionalProcesses();
  // GlobalUpdate has already carried these to the last feature, so they are marked up to date and
  // Visit returns them without a second update.
  for (int i = additional.Size(); i >= 1; --i) {
    if (QRVStmTechnologicalProcess* added = ImplOf(additional[i])) added->SetUpToDate(true);
    _processes.Append(additional[i]);
  }
}

QRVIStmTechnologicalProcess* QRVStmTechnologicalIteratorImpl::Visit(QRVStmTechnologicalProcess& process,
                                                                    int position) {
  if (_ignoreData) process.SetIgnoreData();
  QRVIStmTechnologicalProcess* answer = _processes[position].Get();
  if (process.IsUpToDate()) return answer;
  const HRESULT updated = process.GlobalUpdate(_lastFeature);
  if (FAILED(updated)) {
    QRVError::QRVCleanLastError();
    return nullptr;
  }
  process.SetUpToDate(true);
  if (updated != S_FALSE) {
    AppendAdditional(process);
    return answer;
  }
  // The process lost all its folded cells.
  if (_keepDeprecated || _showInconsistent) {
    if (_showInconsistent) AppendAdditional(process);
    return answer;
  }
  const QRVListPtrQRVIStmTechnologicalProcess additional = process.AdditionalProcesses();
  if (additional.IsEmpty()) {
    // The slot is emptied rather than removed, so the positions of later entries hold and Next
    // passes over it.
    _processes.Replace(position, nullptr);
    return nullptr;
  }
  // The processes it brought along stand in for it, right after it; inconsistent ones are left out.
  int at = position;
  // With position 3 and two consistent entries, they land at 4 and 5, which Next reaches on its
  // following turns.
  for (const QRVIStmTechnologicalProcess_var& added : additional) {
    QRVStmTechnologicalProcess* impl = ImplOf(added);
    if (!impl || !impl->IsConsistant()) continue;
    impl->SetUpToDate(true);
    _processes.InsertAfter(at++, added);
  }
  return nullptr;
}

QRVIStmTechnologicalProcess* QRVStmTechnologicalIteratorImpl::Next() {
  while (_position < _processes.Size()) {
    // The position moves on before the visit, so an entry that fails is not tried again.
    const int position = ++_position;
    QRVStmTechnologicalProcess* process = ImplOf(_processes[position]);
    if (!process) continue;
    try {
      if (QRVIStmTechnologicalProcess* answer = Visit(*process, position)) return answer;
    } catch (const QRVException&) {
      // The process is handed out as it stands, not up to date.
      return _processes[position].Get();
    }
  }
  return nullptr;
}
