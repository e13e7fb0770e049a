#include "QRVSmTechnologicalCleaningTools.h"

#include <vector>

namespace {

// The process behind an entry that bends, or null.
QRVStmTechnologicalProcess* BendingProcess(const QRVIStmTechnologicalProcess_var& entry) {
  if (!entry || !QRVIStmBending_var(entry.Get())) return nullptr;
  return dynamic_cast<QRVStmTechnologicalProcess*>(entry->GetImpl());
}

}  // namespace

HRESULT QRVSmTechnologicalCleaningTools::RemoveDuplicates(
    QRVListPtrQRVIStmTechnologicalProcess& processes) const {
  const int size = processes.Size();
  // Marks by position: the same process listed twice is a repeat like any other.
  std::vector<bool> marked(size + 1, false);
  for (int b = size; b >= 1; --b) {
    QRVStmTechnologicalProcess* bend = BendingProcess(processes[b]);
    if (!bend) continue;
    for (int p = size; p >= 1 && !marked[b]; --p) {
      if (p == b || marked[p]) continue;
      QRVStmTechnologicalProcess* other = BendingProcess(processes[p]);
      if (other && (other->Equals(bend) || other->IsIncludedIn(bend))) marked[p] = true;
    }
  }
  // Each entry holds one reference: dropping the entry releases it.
  QRVListPtrQRVIStmTechnologicalProcess kept;
  for (int i = 1; i <= size; ++i)
    if (!marked[i]) kept.Append(processes[i]);
  processes = kept;
  return S_OK;
}
