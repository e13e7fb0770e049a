// Gives a new sheet-metal solid the thickness and sheet-metal parameters of the feature it is made from.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPSolidManager {
 public:
  QRVZLPSolidManager(const QRVISpecObject_var& source, const QRVISpecObject_var& solid);
  virtual ~QRVZLPSolidManager();

  // The parameters of the source's part are copied, attribute by attribute, onto the parameters of the
  // solid's part, made when that part has none; the same feature is left alone. E_FAIL without source
  // or solid, or when either part or the source's parameters are missing.
  virtual HRESULT ManageSolidThicknessAndSheetmetalParameters();

 private:
  QRVISpecObject_var _source, _solid;
};
