// The sheet-metal attributes that remember one list of cells: their record is the list, after the base's.
#pragma once

#include "QRVCell.h"
#include "QRVFace.h"
#include "QRVSmAttributeClass.h"
#include "QRVSmCellTags.h"

template <class Self, class Cell = QRVCell>
class QRVSmCellListAttribute : public QRVZLPAttributeClass<Self> {
 public:
  QRVSmCellListAttribute() = default;
  explicit QRVSmCellListAttribute(const QRVList<Cell*>& cells) : _cells(cells) {}

  HRESULT Stream(QRVKBWStream& stream) const override {
    const HRESULT base = QRVZLPAttribute::Stream(stream);
    if (FAILED(base)) return base;
    QRVSmCellTags::WriteList(stream, _cells);
    return S_OK;
  }
  HRESULT UnStream(QRVKBWStream& stream) override {
    const HRESULT base = QRVZLPAttribute::UnStream(stream);
    if (FAILED(base)) return base;
    QRVSmCellTags::ReadList(stream, _cells);
    return S_OK;
  }
  // The cells are not linked, so the attribute forgets those that die.
  void DropDeadReferences() override {
    QRVZLPAttribute::DropDeadReferences();
    QRVSmCellTags::DropDead(_cells);
  }

 protected:
  // The accessors add to the caller's list, or to the held one: neither is emptied first.
  void AppendCellsTo(QRVList<Cell*>& cells) const { cells.Append(_cells); }
  void AddCells(const QRVList<Cell*>& cells) { _cells.Append(cells); }

 private:
  QRVList<Cell*> _cells;
};
