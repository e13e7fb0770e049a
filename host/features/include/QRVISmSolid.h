// A sheet-metal solid: a sheet of the part made from the result of another feature, such as an import.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmSolid : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmSolid, QRVBaseUnknown)
 public:
  // The feature the solid's sheet comes from; null when it was given none.
  virtual QRVISpecObject_var GetSourceFeature() = 0;
  virtual HRESULT SetSourceFeature(const QRVISpecObject_var& source) = 0;
  // Once its thickness and sheet-metal parameters are those of its source, the solid takes them as its
  // own; it is then ready to be built.
  virtual HRESULT ValidateParameters() = 0;
};
QRV_HANDLE(QRVISmSolid);
