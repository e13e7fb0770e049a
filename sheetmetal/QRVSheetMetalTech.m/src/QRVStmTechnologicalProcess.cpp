/*
 * Keeps the cells of one process in two lists, folded and flat, and offers the operations that
 * read, fill, compare and store them. The cell and activity methods share SelectView, which turns
 * a view name into a code. GetCells and SetCell reach the flat list only while the flat view is
 * active, so its activity has to be on before flat cells are added. Comparing, replacing and
 * streaming build on these lists.
 */
#include "QRVStmTechnologicalProcess.h"

#include <cstring>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVStmTechnologicalAttr.h"

QRVStmTechnologicalProcess::QRVStmTechnologicalProcess(const QRVISpecObject_var& feature)
    : _feature(feature), _context(feature) {}

// The additional processes are held by handles and go with the process.
QRVStmTechnologicalProcess::~QRVStmTechnologicalProcess() = default;

int QRVStmTechnologicalProcess::SelectView(const QRVUnicodeString& viewName) {
  // The test is for a part of the name, and Unfolded goes first: a name holding both Unfolded and
  // 3D counts as flat, 1. Folded is 2, and 0 stands for an unknown view.
  if (viewName.Contains("Unfolded")) return 1;
  if (viewName.Contains("3D")) return 2;
  return 0;
}

HRESULT QRVStmTechnologicalProcess::GetProcessId(QRVUnicodeString& identifier) {
  // Emptied first, so a feature without an alias gives an empty identifier and E_FAIL instead of
  // the caller's old text.
  identifier = QRVUnicodeString();
  if (const QRVIAlias_var alias(_feature.Get()); alias) identifier = alias->GetAlias();
  return identifier.GetLength() > 0 ? S_OK : E_FAIL;
}

HRESULT QRVStmTechnologicalProcess::GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) {
  switch (SelectView(viewName)) {
    case 2:
      // Appended to what the caller already has. The folded view is served even when its activity
      // flag is off.
      cells.Append(_foldedCells);
      return S_OK;
    case 1:
      if (!_flatActive) return E_FAIL;
      cells.Append(_flatCells);
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT QRVStmTechnologicalProcess::SetCell(const QRVUnicodeString& viewName,
                                            const QRVListPtrQRVCell& cells) {
  const int view = SelectView(viewName);
  if (view == 0 || (view == 1 && !_flatActive)) return E_FAIL;
  QRVListPtrQRVCell& target = view == 2 ? _foldedCells : _flatCells;
  // Adds to the cells held instead of replacing them: {a, b} given {b, c} becomes {a, b, c}. For a
  // replacement, RemoveAllCell has to come first.
  for (int i = 1; i <= cells.Size(); ++i)
    if (!target.Contains(cells[i])) target.Append(cells[i]);
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::SetCell(const QRVUnicodeString& viewName, QRVCell* cell) {
  QRVListPtrQRVCell one;
  one.Append(cell);
  return SetCell(viewName, one);
}

HRESULT QRVStmTechnologicalProcess::RemoveAllCell(const QRVUnicodeString& viewName) {
  switch (SelectView(viewName)) {
    case 2:
      _foldedCells.RemoveAll();
      return S_OK;
    case 1:
      // Unlike reading and filling, emptying the flat list works while the view is inactive.
      _flatCells.RemoveAll();
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT QRVStmTechnologicalProcess::SetViewActivity(const QRVUnicodeString& viewName, bool active) {
  switch (SelectView(viewName)) {
    case 2:
      _foldedActive = active;
      return S_OK;
    case 1:
      _flatActive = active;
      return S_OK;
    default:
      return E_FAIL;
  }
}

bool QRVStmTechnologicalProcess::GetViewActivity(const QRVUnicodeString& viewName) const {
  switch (SelectView(viewName)) {
    case 2:
      return _foldedActive;
    case 1:
      return _flatActive;
    default:
      return false;
  }
}

HRESULT QRVStmTechnologicalProcess::Clone(const QRVISpecObject_var&, QRVBaseUnknown*,
                                          QRVStmTechnologicalProcess*& clone) {
  if (!clone) return E_FAIL;
  if (!clone->IsAKindOf("QRVStmTechnologicalProcess")) return S_OK;
  clone->SetCell(QRVFoldedView, _foldedCells);
  clone->SetCell(QRVFlatView, _flatCells);
  clone->SetViewActivity(QRVFoldedView, _foldedActive);
  clone->SetViewActivity(QRVFlatView, _flatActive);
  clone->SetOrderProcessDraftingMode(_draftingMode);
  return S_OK;
}

void QRVStmTechnologicalProcess::SetIgnoreData(bool ignore) {
  // Works one way: once raised, the flag is not lowered by passing false.
  if (ignore) _ignoreData = true;
}

void QRVStmTechnologicalProcess::SetIgnoreAdditionalProcess(bool ignore) { _ignoreAdditional = ignore; }

HRESULT QRVStmTechnologicalProcess::ReplacedBy(QRVStmTechnologicalProcess* other) {
  if (!other || !other->GetContext()) return E_FAIL;
  _context = other->GetContext();
  _lastModifier = other->GetLastModifier();
  // Emptied first because GetCells appends. When the other's flat view is inactive, its GetCells
  // refuses and the flat list here stays empty.
  RemoveAllCell(QRVFoldedView);
  RemoveAllCell(QRVFlatView);
  other->GetCells(QRVFoldedView, _foldedCells);
  other->GetCells(QRVFlatView, _flatCells);
  return S_OK;
}

// Does nothing at this level and succeeds. GlobalUpdate calls it once the cells have reached the
// last feature.
HRESULT QRVStmTechnologicalProcess::ComputeData(const QRVISpecObject_var&, const QRVISpecObject_var&) {
  return S_OK;
}

namespace {

// Every cell of `theirs` is in `mine` and both have as many.
bool SameCells(const QRVListPtrQRVCell& mine, const QRVListPtrQRVCell& theirs) {
  if (mine.Size() != theirs.Size()) return false;
  for (int i = 1; i <= theirs.Size(); ++i)
    if (!mine.Contains(theirs[i])) return false;
  return true;
}

}  // namespace

int QRVStmTechnologicalProcess::Equals(QRVStmTechnologicalProcess* other) {
  if (!other) return 0;
  QRVListPtrQRVCell folded, flat;
  other->GetCells(QRVFoldedView, folded);
  if (!SameCells(_foldedCells, folded)) return 0;
  // An inactive flat view of the other yields an empty list, which matches only an empty list
  // here.
  other->GetCells(QRVFlatView, flat);
  return SameCells(_flatCells, flat) ? 1 : 0;
}

int QRVStmTechnologicalProcess::IsIncludedIn(QRVStmTechnologicalProcess* other) {
  if (!other) return 0;
  QRVListPtrQRVCell folded;
  other->GetCells(QRVFoldedView, folded);
  // Inclusion is strict and looks at folded cells alone: {a, b} lies in {a, b, c} but not in {a,
  // b}, and an empty list lies in nothing.
  if (_foldedCells.Size() == 0 || _foldedCells.Size() >= folded.Size()) return 0;
  for (int i = 1; i <= _foldedCells.Size(); ++i)
    if (!folded.Contains(_foldedCells[i])) return 0;
  return 1;
}

HRESULT QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  attribute->SetViewActivity("3D", _foldedActive);
  attribute->SetViewActivity("UnfoldedView", _flatActive);
  attribute->SetCell("3D", _foldedCells);
  // An attribute whose flat view is inactive refuses the flat cells.
  attribute->SetCell("UnfoldedView", _flatCells);
  return S_OK;
}

HRESULT QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  _foldedActive = attribute->GetViewActivity("3D");
  _flatActive = attribute->GetViewActivity("UnfoldedView");
  attribute->GetCell("3D", _foldedCells);
  attribute->GetCell("UnfoldedView", _flatCells);
  return S_OK;
}

void QRVStmTechnologicalProcess::AppendAdditionalProcess(const QRVIStmTechnologicalProcess_var& process) {
  if (process) _additional.Append(process);
}

int QRVStmTechnologicalProcess::GetAdditionalProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) const {
  processes.Append(_additional);
  return processes.Size();
}

QRVSoftwareConfiguration_var QRVStmTechnologicalProcess::GetSoftwareConfiguration() const {
  if (!_feature) return nullptr;
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  // A missing feature and a failing lookup both give a null handle; the status value is not passed
  // on.
  if (FAILED(QRVBendoraTools::GetConfiguration(_feature, configuration, status))) return nullptr;
  return configuration;
}
