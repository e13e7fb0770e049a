// The faces that a feature opens besides its own opened faces.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPAdditionalOpenedFacesAttribute
    : public QRVSmCellListAttribute<QRVZLPAdditionalOpenedFacesAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPAdditionalOpenedFacesAttribute";

  QRVZLPAdditionalOpenedFacesAttribute() = default;
  explicit QRVZLPAdditionalOpenedFacesAttribute(const QRVListPtrQRVCell& cells)
      : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetOpenedFaces(QRVListPtrQRVCell& faces) const { AppendCellsTo(faces); }
};
