// The faces that a feature opens.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPOpenedFacesAttribute : public QRVSmCellListAttribute<QRVZLPOpenedFacesAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPOpenedFacesAttribute";

  QRVZLPOpenedFacesAttribute() = default;
  explicit QRVZLPOpenedFacesAttribute(const QRVListPtrQRVCell& cells) : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetOpenedFaces(QRVListPtrQRVCell& faces) const { AppendCellsTo(faces); }
};
