// A values-cells item ties a list of cells to one number: the fold/unfold feature makes one per selected
// face, holding the face and its linked face with the K-factor that applies to them. Items are made only
// by QRVSmCreateValuesCells and belong to whoever holds the list.
#pragma once

#include "QRVCell.h"

class QRV_EXPORT QRVSmValuesCells {
 public:
  virtual ~QRVSmValuesCells();

  // Replaces the cells by the one cell, or by the given ones in order.
  virtual HRESULT SetCell(QRVCell* cell) = 0;
  virtual HRESULT SetCells(const QRVListPtrQRVCell& cells) = 0;
  // Appends, duplicates and null included.
  virtual HRESULT AddCell(QRVCell* cell) = 0;
  virtual HRESULT SetValue(const double& value) = 0;
  // Empties the output, then appends the cells.
  virtual HRESULT GetCells(QRVListPtrQRVCell& cells) const = 0;
  virtual unsigned char HasCell(QRVCell* cell) const = 0;
  virtual double GetValue() const = 0;
  // An independent item with the same cells and value.
  virtual QRVSmValuesCells* Clone() const = 0;

 protected:
  QRVSmValuesCells() = default;
};

QRV_LIST_PTR(QRVSmValuesCells);

// A new item without cells and with the value 0.
QRV_EXPORT QRVSmValuesCells* QRVSmCreateValuesCells();
