// The attribute that carries a fold/unfold remove data on a cell of a result, so that the face it stands
// for in the folded view survives later operations and is stored with the body. The attribute owns its
// remove data and keeps the folded reference face alive as one of its links.
#pragma once

#include "QRVSmAttributeClass.h"
#include "QRVSmBaseClass.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

class QRV_EXPORT QRVSmFoldUnfoldRemoveAttribute
    : public QRVZLPAttributeClass<QRVSmFoldUnfoldRemoveAttribute> {
 public:
  static constexpr const char* TypeName = "QRVSmFoldUnfoldRemoveAttribute";

  QRVSmFoldUnfoldRemoveAttribute() = default;
  ~QRVSmFoldUnfoldRemoveAttribute() override;

  // A copy of the held remove data, which the caller owns; none when none is held.
  QRVZLPFoldUnfoldRemoveData* GetRemoveData() const;
  // Holds a copy of the given remove data, or none. Always 0.
  HRESULT SetRemoveData(const QRVZLPFoldUnfoldRemoveData* data);

  void Dump(QRVKBWOutput& output) const override;
  HRESULT Stream(QRVKBWStream& stream) const override;
  // A tag of an object that is not a face fails the load.
  HRESULT UnStream(QRVKBWStream& stream) override;
  void DropDeadReferences() override;

  // The cell accessors: a copy of the remove data on the cell (none for no cell or no attribute; the
  // caller deletes it), and a copy of the given one put on the cell (E_FAIL for no cell).
  static QRVZLPFoldUnfoldRemoveData* GetCellRemoveData(QRVCell* cell);
  static HRESULT SetCellRemoveData(QRVCell* cell, const QRVZLPFoldUnfoldRemoveData* data);

 private:
  QRVZLPFoldUnfoldRemoveData* _data = nullptr;  // owned
};

// The stateless tool through which the fold/unfold operators reach the remove data of cells.
class QRV_EXPORT QRVSmFoldUnfoldRemoveTools : public QRVSmBaseClass {
 public:
  QRVSmFoldUnfoldRemoveTools() = default;
  ~QRVSmFoldUnfoldRemoveTools() override;
  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;

  QRVZLPFoldUnfoldRemoveData* GetCellRemoveData(QRVCell* cell) const {
    return QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(cell);
  }
  HRESULT SetCellRemoveData(QRVCell* cell, const QRVZLPFoldUnfoldRemoveData* data) const {
    return QRVSmFoldUnfoldRemoveAttribute::SetCellRemoveData(cell, data);
  }
};
