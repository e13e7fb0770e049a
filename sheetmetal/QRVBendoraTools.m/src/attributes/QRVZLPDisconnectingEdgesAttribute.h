// The edges along which the sheet comes apart.
#pragma once

#include "QRVBody.h"
#include "QRVSmCellListAttribute.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVZLPDisconnectingEdgesAttribute
    : public QRVSmCellListAttribute<QRVZLPDisconnectingEdgesAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPDisconnectingEdgesAttribute";

  QRVZLPDisconnectingEdgesAttribute() = default;
  explicit QRVZLPDisconnectingEdgesAttribute(const QRVListPtrQRVCell& cells)
      : QRVSmCellListAttribute(cells) {}

  // Adds the held cells to the list.
  void GetDisconnectingEdges(QRVListPtrQRVCell& edges) const { AppendCellsTo(edges); }

  // The body as it was before the sheet was disconnected: a new body of the body's faces and of the edges
  // of its wires that are not held here, or, when nothing is held, the body's own topology. On failure
  // the output is left as it was.
  HRESULT FilterDisconnectingEdges(QRVSoftwareConfiguration* configuration, QRVBody* input,
                                   QRVBody*& output) const;
};
