// The checks of a hole's support: one or more top or bottom faces of a sheet-metal feature's result.
// Every refusal is "QRVBendoraInputError_ERR_0511".
#pragma once

#include "QRVCell.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmHoleTools {
 public:
  static HRESULT CheckHoleSupport(const QRVISpecObject_var& support);
  static HRESULT CheckHoleSupportBrep(const QRVISpecObject_var& feature, const QRVListPtrQRVCell& cells);
};
