// The carrying of processes along the feature history: the later features that modify processes are
// asked in history order, the cells of both views follow their labels from one feature's results to
// the next, and the processes that the modifiers brought along are kept without repeats.
#include <algorithm>
#include <unordered_set>

#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVStmTechnologicalProcess.h"

namespace {

QRVStmTechnologicalProcess* ImplOf(const QRVIStmTechnologicalProcess_var& entry) {
  return entry ? dynamic_cast<QRVStmTechnologicalProcess*>(entry->GetImpl()) : nullptr;
}

// The feature that holds the view's result of a sheet feature; null when it has none, and `isSheet`
// says whether the feature is a sheet feature at all.
QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, const char* view, bool* isSheet = nullptr) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  // Set before the early returns, so the caller can tell a feature that is no sheet feature from
  // one that merely lacks this view.
  if (isSheet) *isSheet = static_cast<bool>(component);
  if (!component) return nullptr;
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// The list read from its last entry to its first, without repeated cells.
QRVListPtrQRVCell Reversed(QRVListPtrQRVCell collected) {
  collected.RemoveDuplicates();
  QRVListPtrQRVCell out(collected.Size());
  // Update gathers from the last cell to the first, so this turn restores the order of the cells.
  // If a becomes a1 and a2, and b becomes b1, then b1, a1, a2 is gathered and a2, a1, b1 comes
  // out.
  for (int i = collected.Size(); i >= 1; --i) out.Append(collected[i]);
  return out;
}

// The side faces (neither top nor bottom) next to the cell in the body.
HRESULT SideFacesAround(QRVCell* cell, QRVBody* body, QRVListPtrQRVCell& faces) {
  for (QRVCell* neighbour : cell->GetNeighbours(body)) {
    auto* face = dynamic_cast<QRVFace*>(neighbour);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (face && SUCCEEDED(QRVSmExtractTools::GetFaceType(body, face, type)) && type == QRVSmNoFaceType)
      faces.Append(face);
  }
  return S_OK;
}

}  // namespace

// Moves the cells of both views from the old feature's results to the new one's, by label. The
// folded view goes first because the flat cells may be derived from it. S_FALSE means that all
// folded cells were lost, E_FAIL that a feature or a needed view is missing. With a null new
// feature the cells stay as they are and the answer is S_OK. The last modifier is set before any
// of these checks.
HRESULT QRVStmTechnologicalProcess::Update(const QRVISpecObject_var& newFeature,
                                           const QRVISpecObject_var& given, bool) {
  // The old feature may be the last modifier itself, which changes here.
  const QRVISpecObject_var oldFeature = given;
  SetLastModifier(newFeature);
  if (!oldFeature) return E_FAIL;
  if (!newFeature) return S_OK;

  // Folded view.
  bool newIsSheet = false;
  const QRVISpecObject_var oldFolded = ViewFeature(oldFeature, QRVFoldedView);
  const QRVISpecObject_var newFolded = ViewFeature(newFeature, QRVFoldedView, &newIsSheet);
  HRESULT caught = S_OK;
  if (oldFolded && newFolded) {
    if (_foldedCells.IsEmpty()) return S_OK;
    QRVListPtrQRVCell collected;
    try {
      for (int i = _foldedCells.Size(); i >= 1; --i) {
        if (!_foldedCells[i]) {
          // A null entry is carried on as a null. It also keeps the list from being empty, so such
          // a list does not count as lost below.
          collected.Append(nullptr);
          continue;
        }
        GetCellsInContext(_foldedCells[i], oldFolded, newFolded, collected);
      }
    } catch (const QRVException& error) {
      caught = QRVError::GetReturn(2, error.Error(), nullptr, QRV_HERE);
    }
    // A failure says so before the cells it left uncollected could be taken for lost cells.
    if (FAILED(caught)) return caught;
    _foldedCells.RemoveAll();
    collected.RemoveDuplicates();
    if (collected.IsEmpty()) {
      // The flat cells go with the folded ones. S_FALSE is a success code, so a caller has to
      // compare with it explicitly; GlobalUpdate passes it on and the iterator's Visit acts on it.
      _flatCells.RemoveAll();
      return S_FALSE;
    }
    _foldedCells = Reversed(collected);
  }
  if (!newIsSheet) return E_FAIL;

  // Flat view.
  const QRVISpecObject_var oldFlat = ViewFeature(oldFeature, QRVFlatView);
  const QRVISpecObject_var newFlat = ViewFeature(newFeature, QRVFlatView);
  if (!oldFlat || !newFlat) return E_FAIL;
  QRVListPtrQRVCell collected;
  try {
    const bool fromFolded = _flatCells.IsEmpty();
    if (!fromFolded || (_flatActive && !_foldedCells.IsEmpty())) {
      const QRVListPtrQRVCell& source = fromFolded ? _foldedCells : _flatCells;
      // An empty flat list is filled from the folded cells. After the block above these belong to
      // the new feature, so their labels are looked up from newFolded and not from the old flat
      // view.
      QRVBaseUnknown* from = fromFolded ? newFolded.Get() : oldFlat.Get();
      for (int i = source.Size(); i >= 1; --i) {
        if (!source[i]) {
          collected.Append(nullptr);
          continue;
        }
        QRVMfBRepServices::GetCellsOfSameLabel(source[i], from, newFlat.Get(), collected);
      }
    }
  } catch (const QRVException& error) {
    caught = QRVError::GetReturn(2, error.Error(), nullptr, QRV_HERE);
  }
  _flatCells.RemoveAll();
  collected.RemoveDuplicates();
  // A flat view left without cells holds a single null. The list is then no longer empty, so the
  // next Update carries the null on and does not start from the folded cells again.
  if (collected.IsEmpty())
    _flatCells.Append(nullptr);
  else
    _flatCells = Reversed(collected);
  return caught;
}

int QRVStmTechnologicalProcess::GetCellsInContext(QRVCell* cell, const QRVISpecObject_var& from,
                                                  const QRVISpecObject_var& to, QRVListPtrQRVCell& found) {
  const int count = QRVMfBRepServices::GetCellsOfSameLabel(cell, from.Get(), to.Get(), found);
  // When both features are the same and the label search finds nothing, the cell stands for
  // itself. The count returned is still 0 then, so callers have to read the list.
  if (count == 0 && from && from == to && cell) found.Append(cell);
  return count;
}

HRESULT QRVStmTechnologicalProcess::UpdateCellsInContext(QRVListPtrQRVCell& cells,
                                                         const QRVISpecObject_var& from,
                                                         const QRVISpecObject_var& to) {
  const int before = cells.Size();
  // Built apart and assigned at the end, so an exception leaves the caller's cells untouched.
  // Losing every cell is different: the list is emptied and E_FAIL returned.
  QRVListPtrQRVCell updated;
  try {
    for (QRVCell* cell : cells) {
      if (!cell) {
        updated.Append(nullptr);
        continue;
      }
      QRVListPtrQRVCell found;
      GetCellsInContext(cell, from, to, found);
      for (int i = found.Size(); i >= 1; --i)
        if (!updated.Contains(found[i])) updated.Append(found[i]);
    }
  } catch (const QRVException&) {
    return E_FAIL;
  }
  cells = updated;
  return before > 0 && updated.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVStmTechnologicalProcess::UpdateCellsInDualView(const QRVListPtrQRVCell& cells,
                                                          QRVListPtrQRVCell& result,
                                                          const QRVISpecObject_var& from,
                                                          const QRVISpecObject_var& to, bool) {
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell found;
    QRVMfBRepServices::GetCellsOfSameLabel(cell, from.Get(), to.Get(), found);
    for (QRVCell* same : found)
      if (!result.Contains(same)) result.Append(same);
  }
  return !cells.IsEmpty() && result.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVStmTechnologicalProcess::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                                const QRVListPtrQRVCell& oldFlat,
                                                const QRVListPtrQRVCell& newFolded,
                                                const QRVListPtrQRVCell& newFlat) {
  // Old and new lists are paired by position, so their lengths have to agree; both views are
  // checked before either list changes.
  if (oldFolded.Size() != newFolded.Size() || oldFlat.Size() != newFlat.Size()) return E_FAIL;
  const auto substitute = [](const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& from,
                             const QRVListPtrQRVCell& to) {
    QRVListPtrQRVCell out;
    for (QRVCell* cell : cells) {
      if (!cell) continue;
      // Locate answers 0 for a cell that is not in the list, and such a cell stays. With from {a,
      // b} and to {x, y}, the cells {b, c} become {y, c}. Null entries are dropped.
      const int at = from.Locate(cell);
      out.Append(at ? to[at] : cell);
    }
    return out;
  };
  _foldedCells = substitute(_foldedCells, oldFolded, newFolded);
  _flatCells = substitute(_flatCells, oldFlat, newFlat);
  return S_OK;
}

// Finds what the cell has become in the second scope. Unless both bodies are given, every non-null
// candidate with the label is added. With both, the surroundings decide: the first candidate with
// a side face that leads back to a side face around the cell is added, and no other. S_OK is also
// the answer when nothing was found, so the result list has to be looked at.
HRESULT QRVStmTechnologicalProcess::GetCellsOfSameLabel(QRVCell* cell, QRVBrpScope* first,
                                                        QRVBrpScope* second, QRVListPtrQRVCell& result,
                                                        QRVBody* firstBody, QRVBody* secondBody) {
  if (!cell || !first || !second) return E_FAIL;
  QRVListPtrQRVCell candidates;
  if (QRVMfBRepServices::GetCellsOfSameLabel(cell, first, second, candidates) == 0) return S_OK;
  if (!firstBody || !secondBody) {
    for (QRVCell* candidate : candidates)
      if (candidate) result.Append(candidate);
    return S_OK;
  }
  QRVListPtrQRVCell sides;
  if (const HRESULT code = SideFacesAround(cell, firstBody, sides); FAILED(code)) return code;
  if (sides.IsEmpty()) return S_OK;
  const std::unordered_set<QRVCell*> around(sides.begin(), sides.end());
  for (QRVCell* candidate : candidates) {
    if (!candidate) continue;
    QRVListPtrQRVCell candidateSides;
    SideFacesAround(candidate, secondBody, candidateSides);
    for (QRVCell* side : candidateSides) {
      QRVListPtrQRVCell back;
      // The search runs from second to first here, since around holds faces of the first body.
      QRVMfBRepServices::GetCellsOfSameLabel(side, second, first, back);
      for (int i = back.Size(); i >= 1; --i) {
        if (around.contains(back[i])) {
          result.Append(candidate);
          return S_OK;
        }
      }
    }
  }
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::RecursiveSearchProcess(const QRVIStmTechnologicalProcess_var& process,
                                                           QRVListPtrQRVIStmTechnologicalProcess& processes) {
  if (!process) return S_OK;
  // Parent before children, depth first: P with additional A and B, where A has C, gives P, A, C,
  // B. Repeats are left for RemoveDuplicates.
  processes.Append(process);
  if (QRVStmTechnologicalProcess* impl = ImplOf(process)) {
    const QRVListPtrQRVIStmTechnologicalProcess additional = impl->_additional;
    for (const QRVIStmTechnologicalProcess_var& entry : additional)
      if (entry) RecursiveSearchProcess(entry, processes);
  }
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::RemoveDuplicates(QRVListPtrQRVIStmTechnologicalProcess& processes) {
  processes.RemoveDuplicates();
  if (processes.IsEmpty()) return S_OK;
  // One slot more than there are entries, as positions count from 1.
  std::vector<bool> marked(processes.Size() + 1, false);
  // Entries with the same cells as this process are dropped, and of two equal entries the earlier
  // one goes: for A, B, C with A equal to C, B and C are kept. Nothing marked is removed until
  // every entry has been checked.
  for (int i = 1; i <= processes.Size(); ++i) {
    QRVStmTechnologicalProcess* entry = ImplOf(processes[i]);
    if (!entry) return E_FAIL;
    if (entry->Equals(this)) {
      marked[i] = true;
      continue;
    }
    for (int j = i + 1; j <= processes.Size(); ++j) {
      QRVStmTechnologicalProcess* later = ImplOf(processes[j]);
      if (!later) return E_FAIL;
      if (entry->Equals(later)) {
        marked[i] = true;
        break;
      }
    }
  }
  QRVListPtrQRVIStmTechnologicalProcess kept;
  for (int i = 1; i <= processes.Size(); ++i)
    if (!marked[i]) kept.Append(processes[i]);
  processes = kept;
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::SimplifyProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                                      bool& included) {
  // Entries are noted here and removed after the loops, so each is compared with the full list.
  // With {a}, {a, b} and {a, b, c}, the first two are noted and the third stays.
  QRVListPtrQRVIStmTechnologicalProcess marked;
  for (int i = 1; i <= processes.Size(); ++i) {
    QRVStmTechnologicalProcess* entry = ImplOf(processes[i]);
    if (!entry) return E_FAIL;
    if (entry->IsIncludedIn(this)) {
      entry->Dump(), Dump();
      marked.Append(processes[i]);
      continue;
    }
    for (int j = 1; j <= processes.Size(); ++j) {
      QRVStmTechnologicalProcess* other = ImplOf(processes[j]);
      if (j == i || !other) continue;
      if (entry->IsIncludedIn(other)) {
        entry->Dump(), other->Dump();
        marked.Append(processes[i]);
        break;
      }
    }
  }
  // Runs before the removal. The flag is raised here but never lowered, so the caller sets it to
  // false first.
  for (const QRVIStmTechnologicalProcess_var& entry : processes) {
    if (QRVStmTechnologicalProcess* other = ImplOf(entry); other && IsIncludedIn(other)) {
      Dump(), other->Dump();
      included = true;
      break;
    }
  }
  if (FAILED(RemoveDuplicates(processes))) return E_FAIL;
  marked.RemoveDuplicates();
  processes.RemoveList(marked);
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::GlobalUpdate(const QRVISpecObject_var& lastFeature) {
  if (!_feature) return E_FAIL;
  // Without a last feature there is nothing to follow: the context goes back to the creating
  // feature and the cells stay untouched.
  if (!lastFeature) {
    _context = _feature;
    return S_OK;
  }
  _context = lastFeature;
  _lastModifier = _feature;
  const QRVIStmTechnologicalProcess_var self(this);
  if (!self) return E_FAIL;

  // The modifiers between the creating feature and the context, in history order.
  void* handled = nullptr;
  QRVZLPComponentIterator modifiers(_feature.Get(), _context.Get(), QRVIStmTechnologicalModify::ClassId(), 4);
  for (QRVISpecObject_var component = modifiers.Next(); component; component = modifiers.Next()) {
    const QRVIStmTechnologicalModify_var modifier(component.Get());
    bool impacts = false;
    QRVListPtrQRVIStmTechnologicalProcess created;
    if (modifier && SUCCEEDED(modifier->ImpactsOn(self.Get(), impacts)) && impacts &&
        SUCCEEDED(modifier->Modify(self.Get(), handled, created))) {
      // With handled set, the component becomes the last modifier without an Update here.
      // Otherwise the Update below sets it when processes were created, so _lastModifier is the
      // component by the time those are moved.
      if (handled) _lastModifier = component;
      // The processes gathered earlier are brought to this component; those in created are
      // appended further down, after their own Update.
      for (const QRVIStmTechnologicalProcess_var& entry : _additional) {
        QRVStmTechnologicalProcess* additional = ImplOf(entry);
        if (!additional) continue;
        if (_ignoreData) additional->SetIgnoreData();
        additional->SetIgnoreAdditionalProcess(true);
        if (FAILED(additional->GlobalUpdate(component))) return E_FAIL;
      }
      if (!created.IsEmpty()) {
        if (!handled) {
          SetIgnoreAdditionalProcess(true);
          const QRVISpecObject_var previous = _lastModifier;
          Update(component, previous, true);
        }
        for (const QRVIStmTechnologicalProcess_var& entry : created) {
          QRVStmTechnologicalProcess* process = ImplOf(entry);
          if (!process) continue;
          if (_ignoreData) process->SetIgnoreData();
          process->SetIgnoreAdditionalProcess(true);
          if (FAILED(process->Update(_lastModifier, process->GetAssociatedFeature(), true))) return E_FAIL;
          _additional.Append(entry);
        }
      }
    }
    if (component == _context) break;
  }

  // Every additional process to the last feature; one that cannot follow is dropped.
  for (int i = _additional.Size(); i >= 1; --i) {
    QRVStmTechnologicalProcess* additional = ImplOf(_additional[i]);
    if (!additional) continue;
    if (_ignoreData) additional->SetIgnoreData();
    additional->SetIgnoreAdditionalProcess(false);
    if (FAILED(additional->Update(lastFeature, QRVISpecObject_var(additional->GetLastModifier()), false))) {
      // Walking from the end keeps the positions still to be visited valid.
      _additional.RemovePosition(i);
      continue;
    }
    QRVListPtrQRVIStmTechnologicalProcess& own = additional->_additional;
    for (int j = own.Size(); j >= 1; --j) {
      if (QRVStmTechnologicalProcess* nested = ImplOf(own[j])) {
        if (_ignoreData) nested->SetIgnoreData();
        nested->SetIgnoreAdditionalProcess(false);
        nested->Update(lastFeature, nested->GetLastModifier(), false);
      }
    }
  }
  SetIgnoreAdditionalProcess(false);
  const QRVISpecObject_var previous = _lastModifier;
  // Only the loss of all folded cells is told to the caller. A failing Update, for instance for a
  // feature without a flat view, still counts as S_OK.
  const HRESULT result = Update(lastFeature, previous, false) == S_FALSE ? S_FALSE : S_OK;

  QRVListPtrQRVIStmTechnologicalProcess all;
  for (const QRVIStmTechnologicalProcess_var& entry : _additional) {
    all.Append(entry);
    if (QRVStmTechnologicalProcess* additional = ImplOf(entry))
      for (const QRVIStmTechnologicalProcess_var& nested :
           QRVListPtrQRVIStmTechnologicalProcess(additional->_additional))
        RecursiveSearchProcess(nested, all);
  }
  bool included = false;
  if (FAILED(RemoveDuplicates(all)) || FAILED(SimplifyProcesses(all, included))) return E_FAIL;
  if (included && !all.IsEmpty()) {
    // The process takes over the first of the others that includes it, not merely the first.
    for (int i = 1; i <= all.Size(); ++i) {
      QRVStmTechnologicalProcess* other = ImplOf(all[i]);
      if (!other || !IsIncludedIn(other)) continue;
      // If this process holds {a} and the other {a, b}, this one takes over {a, b} and the other
      // leaves the list, so the pair ends as one process.
      if (FAILED(ReplacedBy(other))) return E_FAIL;
      all.RemovePosition(i);
      break;
    }
  }
  _additional = all;

  Dump();
  // Data come last, computed on the final cells and the final list, as the step above may have
  // changed both.
  if (!_ignoreData) {
    ComputeData(lastFeature, lastFeature);
    for (const QRVIStmTechnologicalProcess_var& entry : _additional)
      if (QRVStmTechnologicalProcess* additional = ImplOf(entry))
        additional->ComputeData(lastFeature, lastFeature);
  }
  return result;
}
