// A table of same-label cells: for cells of a master body, the cells of a dual body (the part in the
// other view, or another feature's body) that carry the same generic-naming label. When a label gives a
// master several duals, the table narrows them by the faces around the cells in the two bodies.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVKBWStream.h"
#include "QRVString.h"

class QRVGeoFactory;

class QRV_EXPORT QRVSmSameLabelCell {
 public:
  QRVSmSameLabelCell() = default;
  QRVSmSameLabelCell(const QRVSmSameLabelCell&) = default;
  QRVSmSameLabelCell& operator=(const QRVSmSameLabelCell&) = delete;
  virtual ~QRVSmSameLabelCell() = default;
  QRVSmSameLabelCell* Clone() const { return new QRVSmSameLabelCell(*this); }

  QRVCell* GetMasterCell() const { return _master; }
  void SetMasterCell(const QRVCell* cell) { _master = const_cast<QRVCell*>(cell); }
  void GetDualCells(QRVListPtrQRVCell& cells) const;
  const QRVListPtrQRVCell& GetDualCells() const { return _duals; }
  HRESULT SetDualCells(const QRVCell* cell);
  void SetDualCells(const QRVListPtrQRVCell& cells) { _duals = cells; }
  // Every occurrence.
  HRESULT RemoveDualCells(const QRVCell* cell);
  unsigned char IsMasterEqual(const QRVCell* cell) const { return cell == _master; }
  unsigned char IsSameDualCells(const QRVCell* cell) const {
    return _duals.Contains(const_cast<QRVCell*>(cell));
  }
  unsigned char IsSeveralDualCells() const { return _duals.Size() > 1; }

  QRVUnicodeString Dump() const;
  // The master's tag, then the duals' count and tags.
  HRESULT Stream(QRVKBWStream& stream, const short version) const;
  HRESULT UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory);

 private:
  QRVCell* _master = nullptr;
  QRVListPtrQRVCell _duals;
};

class QRV_EXPORT QRVSmSameLabelCellsManager {
 public:
  QRVSmSameLabelCellsManager() = default;
  QRVSmSameLabelCellsManager(const QRVSmSameLabelCellsManager&) = delete;
  QRVSmSameLabelCellsManager& operator=(const QRVSmSameLabelCellsManager&) = delete;
  virtual ~QRVSmSameLabelCellsManager();
  QRVSmSameLabelCellsManager* Clone() const;

  // Nothing for a null master or no duals. A master may have several entries; look-ups take the first.
  void AddCells(const QRVCell* master, const QRVListPtrQRVCell& duals);
  // Copies of the other table's entries.
  void AddSameLabelCells(const QRVSmSameLabelCellsManager* other);
  int GetEntryCount() const { return _entries.Size(); }

  // Each without duplicates.
  QRVListPtrQRVCell GetDualCells(const QRVCell* master) const;
  QRVListPtrQRVCell GetDualCells(const QRVListPtrQRVCell& masters) const;
  QRVListPtrQRVCell GetMasterCells(const QRVCell* dual) const;
  QRVListPtrQRVCell GetMasterCells(const QRVListPtrQRVCell& duals) const;

  // Narrows the masters that share duals by the faces around them: a face next to the master whose one
  // dual has exactly one of the candidates next to it settles that candidate. 0 when every shared dual
  // was settled; 1 with the masters still ambiguous and the faces met that have no entry.
  HRESULT ResolveSeveralCellsInSameLabel(QRVBody* masterBody, QRVBody* dualBody,
                                         QRVListPtrQRVCell& unresolved, QRVListPtrQRVCell& facesWithoutDual);

  QRVUnicodeString Dump() const;
  // The entry count, then each entry. Reading replaces the entries and fails on a count the data
  // cannot hold.
  HRESULT Stream(QRVKBWStream& stream, const short version) const;
  HRESULT UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory);

 private:
  void AddCellOfSameLabel(QRVSmSameLabelCell* entry);
  const QRVSmSameLabelCell* FirstEntryOf(const QRVCell* master) const;
  // The entries with several duals, one of which another master shares.
  QRVList<QRVSmSameLabelCell*> AmbiguousEntries() const;
  void DeleteEntries();

  QRVList<QRVSmSameLabelCell*> _entries;
};
