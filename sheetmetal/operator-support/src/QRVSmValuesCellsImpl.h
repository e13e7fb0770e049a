// The one implementation of the values-cells item, over a record of its cells and value.
#pragma once

#include <memory>

#include "QRVSmValuesCells.h"

// The record: the cells, not owned, in insertion order, and the number tied to them.
class QRVSmCXValuesCells {
 public:
  QRVSmCXValuesCells() = default;
  QRVSmCXValuesCells(const QRVSmCXValuesCells&) = default;
  virtual ~QRVSmCXValuesCells() = default;

  QRVListPtrQRVCell cells;
  double value = 0;
};

class QRVSmValuesCellsImpl : public QRVSmValuesCells {
 public:
  explicit QRVSmValuesCellsImpl(std::unique_ptr<QRVSmCXValuesCells> record) : _record(std::move(record)) {}

  HRESULT SetCell(QRVCell* cell) override;
  HRESULT SetCells(const QRVListPtrQRVCell& cells) override;
  HRESULT AddCell(QRVCell* cell) override;
  HRESULT SetValue(const double& value) override;
  HRESULT GetCells(QRVListPtrQRVCell& cells) const override;
  unsigned char HasCell(QRVCell* cell) const override;
  double GetValue() const override;
  QRVSmValuesCells* Clone() const override;

 private:
  std::unique_ptr<QRVSmCXValuesCells> _record;
};
