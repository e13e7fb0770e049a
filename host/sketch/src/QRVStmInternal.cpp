/*
 * Instantiates a component by its class name, then hands it the configuration and the cell, in
 * that order.
 */
#include "QRVDictionary.h"
#include "QRVIStmFactory.h"

QRVIStmInternalCell_var QRVCreateQRVIStmInternalCell(QRVSoftwareConfiguration* configuration, QRVCell* cell) {
  void* made = nullptr;
  // Success without an object also returns null.
  if (FAILED(QRVInstantiateComponent("QRVStmInternalCellMO", QRVIStmInternalCell::ClassId(), &made)) || !made)
    return nullptr;
  QRVIStmInternalCell_var internal;
  internal.Adopt(static_cast<QRVIStmInternalCell*>(made));
  internal->SetSoftwareConfiguration(configuration);
  internal->SetObject(cell);
  return internal;
}
