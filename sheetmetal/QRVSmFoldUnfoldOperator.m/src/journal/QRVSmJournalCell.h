// One chain of cell changes met while a fold or an unfold runs: the cells the chain starts from (its
// initial cells), the cells it ends with (its final cells) and the cells produced and consumed again on
// the way (its modified cells). The record keeps pointers and never owns a cell; cells are compared by
// pointer, null like any other value.
#pragma once

#include "QRVGeometry.h"
#include "QRVList.h"

using QRVListPtrQRVGeometry = QRVList<QRVGeometry*>;

class QRV_EXPORT QRVSmJournalCell {
 public:
  QRVSmJournalCell() = default;
  explicit QRVSmJournalCell(const QRVListPtrQRVGeometry& initialCells);
  QRVSmJournalCell(const QRVListPtrQRVGeometry& initialCells, const QRVListPtrQRVGeometry& finalCells);
  virtual ~QRVSmJournalCell() = default;
  virtual void Dump() const {}

  // Each setter forgets the modified cells too.
  void SetFirstCells(const QRVListPtrQRVGeometry& cells);
  void SetFinalCells(const QRVListPtrQRVGeometry& cells);
  void RemoveCells();

  // The initial cell when there is exactly one, else null.
  QRVGeometry* GetInitialCell() const;
  // The modified then the final cells, each once, less the excluded ones.
  void GetModifiedCell(const QRVListPtrQRVGeometry& excluded, QRVListPtrQRVGeometry& images) const;
  // Offers the change (the before cells became the after cells) to the chain; true when the chain took it,
  // extending itself backwards or forwards.
  bool ChangeFinalCells(const QRVListPtrQRVGeometry& before, const QRVListPtrQRVGeometry& after);
  // Absorbs the other chain when both are one chain (a common initial cell, or one chain leading into the
  // other); the other is left as it was.
  bool Joint(const QRVSmJournalCell& other);

  const QRVListPtrQRVGeometry& GetInitialCells() const { return _initialCells; }
  const QRVListPtrQRVGeometry& GetFinalCells() const { return _finalCells; }
  const QRVListPtrQRVGeometry& GetModifiedCells() const { return _modifiedCells; }

 protected:
  void RemoveInitialCells() { _initialCells.RemoveAll(); }
  void RemoveFinalCells() { _finalCells.RemoveAll(); }
  void RemoveModifiedCells() { _modifiedCells.RemoveAll(); }

  // Each cell of the source that the target lacks, in the source's order.
  void AppendList(QRVListPtrQRVGeometry& target, const QRVListPtrQRVGeometry& source) const;
  void AppendModifiedCell(QRVGeometry* modified, QRVGeometry* final);
  // Appends to the output (not emptied) each cell of a that b holds.
  void GetCommonCells(const QRVListPtrQRVGeometry& a, const QRVListPtrQRVGeometry& b,
                      QRVListPtrQRVGeometry& common) const;
  void GetFinalGeo(QRVListPtrQRVGeometry& cells) const { cells = _finalCells; }
  void GetModifiedGeo(QRVListPtrQRVGeometry& cells) const { cells = _modifiedCells; }

 private:
  QRVListPtrQRVGeometry _initialCells;
  QRVListPtrQRVGeometry _finalCells;
  QRVListPtrQRVGeometry _modifiedCells;
};
