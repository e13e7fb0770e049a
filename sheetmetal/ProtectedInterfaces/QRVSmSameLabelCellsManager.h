// A table of same-label cells: for cells of a master body, the cells of a dual body (the same part in the
// other view, or another feature's body) that carry the same generic-naming label. When a label gives a
// master cell several duals, the table can narrow them by the faces that bound the cells in both bodies.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"
#include "QRVString.h"

// One entry: a master cell and its duals, none of them owned.
class QRV_EXPORT QRVSmSameLabelCell {
 public:
  QRVSmSameLabelCell() = default;
  QRVSmSameLabelCell(const QRVSmSameLabelCell& other) = default;
  virtual ~QRVSmSameLabelCell();
  QRVSmSameLabelCell* Clone() const { return new QRVSmSameLabelCell(*this); }

  QRVCell* GetMasterCell() const { return _master; }
  void SetMasterCell(QRVCell* const& cell) { _master = cell; }
  // Empties the output, then appends the duals.
  void GetDualCells(QRVListPtrQRVCell& cells) const { cells = _duals; }
  HRESULT SetDualCells(QRVCell* const& cell);
  void SetDualCells(const QRVListPtrQRVCell& cells) { _duals = cells; }
  // Every occurrence.
  HRESULT RemoveDualCells(QRVCell* const& cell);
  unsigned char IsMasterEqual(QRVCell* const& cell) const { return cell == _master; }
  unsigned char IsSameDualCells(QRVCell* const& cell) const { return _duals.Contains(cell); }
  unsigned char IsSeveralDualCells() const { return _duals.Size() > 1; }

  // One line: the master cell, then the duals.
  QRVUnicodeString Dump() const;
  // The master cell by tag, then the duals as a tag list.
  HRESULT Stream(QRVKBWStream& stream, const short version) const;
  HRESULT UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory);

 private:
  QRVCell* _master = nullptr;
  QRVListPtrQRVCell _duals;
};

QRV_LIST_PTR(QRVSmSameLabelCell);

// Owns its entries; several may share a master cell, and lookups by master take the first.
class QRV_EXPORT QRVSmSameLabelCellsManager {
 public:
  QRVSmSameLabelCellsManager() = default;
  QRVSmSameLabelCellsManager(const QRVSmSameLabelCellsManager&) = delete;
  QRVSmSameLabelCellsManager& operator=(const QRVSmSameLabelCellsManager&) = delete;
  virtual ~QRVSmSameLabelCellsManager();

  // Ignored for a null master or an empty list.
  void AddCells(QRVCell* const& master, const QRVListPtrQRVCell& duals);
  // Clones of every entry of the other manager.
  void AddSameLabelCells(const QRVSmSameLabelCellsManager* other);
  QRVSmSameLabelCellsManager* Clone() const;
  int GetEntryCount() const { return _entries.Size(); }

  // Without duplicates, in the order of the entries.
  QRVListPtrQRVCell GetDualCells(QRVCell* const& master) const;
  QRVListPtrQRVCell GetDualCells(const QRVListPtrQRVCell& masters) const;
  QRVListPtrQRVCell GetMasterCells(QRVCell* const& dual) const;
  QRVListPtrQRVCell GetMasterCells(const QRVListPtrQRVCell& duals) const;

  // Narrows the duals that several masters share, through the faces around the cells in both bodies.
  // Answers 1 when some stay shared, with their masters and the faces met that have no entry.
  HRESULT ResolveSeveralCellsInSameLabel(QRVBody* masterBody, QRVBody* dualBody,
                                         QRVListPtrQRVCell& unresolved, QRVListPtrQRVCell& facesWithoutDual);

  QRVUnicodeString Dump() const;
  // The entry count, then each entry. Reading replaces the entries.
  HRESULT Stream(QRVKBWStream& stream, const short version) const;
  HRESULT UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory);

 private:
  void AddCellOfSameLabel(QRVSmSameLabelCell* entry);
  void DeleteEntries();
  const QRVSmSameLabelCell* FirstEntryOf(const QRVCell* master) const;
  bool IsAmbiguous(const QRVSmSameLabelCell& entry) const;

  QRVListPtrQRVSmSameLabelCell _entries;
};
