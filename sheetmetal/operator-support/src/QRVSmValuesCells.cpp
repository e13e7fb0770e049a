// Values-cells items. Every item made here has its record; an item without one refuses every change.
#include "QRVSmValuesCellsImpl.h"

QRVSmValuesCells::~QRVSmValuesCells() = default;

QRVSmValuesCells* QRVSmCreateValuesCells() {
  return new QRVSmValuesCellsImpl(std::make_unique<QRVSmCXValuesCells>());
}

// Replaces the whole list by this one cell, unlike AddCell, which keeps what is there.
HRESULT QRVSmValuesCellsImpl::SetCell(QRVCell* cell) {
  if (!_record) return E_FAIL;
  _record->cells = {cell};
  return S_OK;
}

HRESULT QRVSmValuesCellsImpl::SetCells(const QRVListPtrQRVCell& cells) {
  if (!_record) return E_FAIL;
  _record->cells = cells;
  return S_OK;
}

// Neither a null cell nor one already in the list is turned away, so the same cell may appear
// twice.
HRESULT QRVSmValuesCellsImpl::AddCell(QRVCell* cell) {
  if (!_record) return E_FAIL;
  _record->cells.Append(cell);
  return S_OK;
}

HRESULT QRVSmValuesCellsImpl::SetValue(const double& value) {
  if (!_record) return E_FAIL;
  _record->value = value;
  return S_OK;
}

HRESULT QRVSmValuesCellsImpl::GetCells(QRVListPtrQRVCell& cells) const {
  // Emptied before the record is tested, so a refusal does not leave the caller with old cells.
  cells.RemoveAll();
  if (!_record) return E_FAIL;
  cells = _record->cells;
  return S_OK;
}

unsigned char QRVSmValuesCellsImpl::HasCell(QRVCell* cell) const {
  return _record && _record->cells.Contains(cell);
}

// Without a record the answer is 0, which cannot be told from a stored zero.
double QRVSmValuesCellsImpl::GetValue() const { return _record ? _record->value : 0; }

// The copy has its own list and value but points to the same cells. The caller owns it, and an
// item without a record gives null.
QRVSmValuesCells* QRVSmValuesCellsImpl::Clone() const {
  return _record ? new QRVSmValuesCellsImpl(std::make_unique<QRVSmCXValuesCells>(*_record)) : nullptr;
}
