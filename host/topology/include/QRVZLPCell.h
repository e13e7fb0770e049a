// The wrapper of a cell.
#pragma once

#include "QRVCell.h"
#include "QRVZLPGeometry.h"

// Takes a cell or null at construction and hands it to the base, so GetCell can cast back without
// a type test.
class QRV_EXPORT QRVZLPCell : public QRVZLPGeometry {
 public:
  explicit QRVZLPCell(QRVSoftwareConfiguration* configuration = nullptr, QRVCell* cell = nullptr)
      : QRVZLPGeometry(configuration, cell) {}
  QRVCell* GetCell() const { return static_cast<QRVCell*>(GetObject()); }
};
