// The faces of a mirror that must not be simplified.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPMirrorAttribute : public QRVSmCellListAttribute<QRVZLPMirrorAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPMirrorAttribute";

  QRVZLPMirrorAttribute() = default;
  explicit QRVZLPMirrorAttribute(const QRVListPtrQRVCell& cells) : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetNonSimplifiableFaces(QRVListPtrQRVCell& faces) const { AppendCellsTo(faces); }
};
