// The design-table properties of sheet-metal and punch features: they offer no parameter of their own
// to a design table, and otherwise behave as any feature.
#pragma once

#include "QRVBehaviours.h"

class QRVSmGiveDTProperties : public QRVGiveDTProperties {
 public:
  HRESULT GetDTParameters(QRVListValQRVBaseUnknown_var& parameters) override;
};
