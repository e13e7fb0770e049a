// Stamps of a sheet-metal part and the punches that form them.
#pragma once

#include "QRVISpecObject.h"

// The tool that forms a stamp; its type says which kind of stamp it makes.
class QRV_EXPORT QRVISmPunch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmPunch, QRVBaseUnknown)
 public:
  virtual int GetType() = 0;
};
QRV_HANDLE(QRVISmPunch);

class QRV_EXPORT QRVISmStamp : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStamp, QRVBaseUnknown)
 public:
  // Null when the stamp has none yet.
  virtual QRVISmPunch_var GetPunch() = 0;
};
QRV_HANDLE(QRVISmStamp);
