// The faces that a feature extrapolated.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPExtrapolatedFacesAttribute
    : public QRVSmCellListAttribute<QRVZLPExtrapolatedFacesAttribute, QRVFace> {
 public:
  static constexpr const char* TypeName = "QRVZLPExtrapolatedFacesAttribute";

  QRVZLPExtrapolatedFacesAttribute() = default;
  explicit QRVZLPExtrapolatedFacesAttribute(const QRVListPtrQRVFace& cells) : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetExtrapolatedFaces(QRVListPtrQRVFace& faces) const { AppendCellsTo(faces); }
  // Adds to the held faces.
  void SetExtrapolatedFaces(const QRVListPtrQRVFace& faces) { AddCells(faces); }
};
