// The check framework: the framed report of a run, the cell lists and the helpers of the checks.
#include "QRVZLPCXCheck.h"

#include "QRVError.h"
#include "QRVSmMessage.h"
#include "QRVZLPTolerance.h"

QRVZLPCXCheck::~QRVZLPCXCheck() {
  _message = QRVUnicodeString();
  _errorCells.RemoveAll();
  _warningCells.RemoveAll();
  _goodCells.RemoveAll();
  _thickness = 0.0;
  _resolveMode = 0;
  _exitNumber = 0;
}

// Clears only what a run produces, so the same check can be run again; thickness, resolve mode and
// configuration are kept from the setters.
HRESULT QRVZLPCXCheck::Check() {
  _message = QRVUnicodeString();
  _errorCells.RemoveAll();
  _warningCells.RemoveAll();
  _goodCells.RemoveAll();
  _exitNumber = 0;
  const QRVUnicodeString name = GetCheckName();
  AddLimitLine();
  AddMessage(QRVUnicodeString("-> Check ") + name.View());
  // RunChecks adds its own lines to the report as it goes. They stand between the two name lines
  // because the report only grows at its end, so the order of these calls is the layout.
  const HRESULT code = RunChecks();
  AddResultMessage(code);
  AddMessage(QRVUnicodeString("<- Check ") + name.View());
  AddLimitLine();
  return code;
}

// The caller's list is emptied first, so it ends up with this check's cells alone and not with
// those it held before.
HRESULT QRVZLPCXCheck::GetErrorCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  cells.Append(_errorCells);
  return 0;
}

HRESULT QRVZLPCXCheck::GetWarningCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  cells.Append(_warningCells);
  return 0;
}

HRESULT QRVZLPCXCheck::GetGoodCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  cells.Append(_goodCells);
  return 0;
}

HRESULT QRVZLPCXCheck::AddErrorCell(QRVCell* cell) {
  _errorCells.Append(cell);
  return 0;
}

HRESULT QRVZLPCXCheck::AddErrorCells(const QRVListPtrQRVCell& cells) {
  _errorCells.Append(cells);
  return 0;
}

HRESULT QRVZLPCXCheck::AddWarningCell(QRVCell* cell) {
  _warningCells.Append(cell);
  return 0;
}

HRESULT QRVZLPCXCheck::AddWarningCells(const QRVListPtrQRVCell& cells) {
  _warningCells.Append(cells);
  return 0;
}

HRESULT QRVZLPCXCheck::AddGoodCell(QRVCell* cell) {
  _goodCells.Append(cell);
  return 0;
}

HRESULT QRVZLPCXCheck::AddGoodCells(const QRVListPtrQRVCell& cells) {
  _goodCells.Append(cells);
  return 0;
}

void QRVZLPCXCheck::AddMessage(const QRVUnicodeString& text) {
  if (text.IsEmpty()) return;
  QRVSmMessage line(0, 1);
  line.AddString(text.View());
  _message += line.GetMessage().View();
}

void QRVZLPCXCheck::AddLimitLine() {
  AddMessage(QRVUnicodeString("-----------------------------------------------------------"));
}

void QRVZLPCXCheck::AddResultMessage(HRESULT code) {
  QRVUnicodeString text("Check is ");
  // Success codes other than 0 count as well: S_FALSE, which is 1, prints "Check is OK", while
  // E_FAIL, which is negative, takes the other branch.
  if (code >= 0) {
    text += "OK";
  } else {
    text += "KO";
    text += GetErrorString().View();
  }
  AddMessage(text);
}

double QRVZLPCXCheck::GetResolution() { return QRVZLPTolerance().GetLengthResolution(); }

QRVGeoFactory* QRVZLPCXCheck::GetFactory(QRVGeometry* object) {
  if (!object) return nullptr;
  try {
    return object->GetFactory();
  } catch (const QRVException& e) {
    // The exception may carry no error object, hence the test before Flush. It ends here, so
    // callers need only test for null.
    if (QRVError* error = e.Error()) error->Flush();
    return nullptr;
  }
}

// edges must be a different list from both inputs, since it is emptied before they are read.
HRESULT QRVZLPCXCheck::GetCommonEdges(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                      QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  for (QRVCell* a : first) {
    if (!a) continue;
    QRVListPtrQRVCell shared;
    // The inner overload empties its output too, so it gets a list of its own; given edges
    // directly, it would drop what earlier cells had found.
    GetCommonEdges(a, second, shared);
    edges.Append(shared);
  }
  // Each inner call removes duplicates for one cell only. Two cells of the first list may still
  // share the same edge with the second, which this pass reduces to one.
  edges.RemoveDuplicates();
  return 0;
}

HRESULT QRVZLPCXCheck::GetCommonEdges(QRVCell* cell, const QRVListPtrQRVCell& cells,
                                      QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  if (!cell) return 0;
  for (QRVCell* other : cells)
    if (other) edges.Append(QRVCell::GetCommonCells(cell, other, 1));
  edges.RemoveDuplicates();
  return 0;
}
