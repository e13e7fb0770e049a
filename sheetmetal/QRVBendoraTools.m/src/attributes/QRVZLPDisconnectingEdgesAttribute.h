// The edges along which the sheet comes apart.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPDisconnectingEdgesAttribute
    : public QRVSmCellListAttribute<QRVZLPDisconnectingEdgesAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPDisconnectingEdgesAttribute";

  QRVZLPDisconnectingEdgesAttribute() = default;
  explicit QRVZLPDisconnectingEdgesAttribute(const QRVListPtrQRVCell& cells)
      : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetDisconnectingEdges(QRVListPtrQRVCell& edges) const { AppendCellsTo(edges); }
};
