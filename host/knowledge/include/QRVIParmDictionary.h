// The knowledge dictionary: the magnitudes and the units they know. A value converts from unit U to unit
// W through the base unit: W.FromBase(U.ToBase(value)).
#pragma once

#include "QRVICkeMagnitude.h"

class QRV_EXPORT QRVIParmDictionary : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmDictionary, QRVBaseUnknown)
 public:
  // "LENGTH" or "ANGLE"; null for another name. The process keeps one object for each magnitude.
  virtual QRVICkeMagnitude_var FindMagnitude(const char* name) = 0;
  // The unit of that symbol among the magnitudes' units ("mm", "in", "deg"); null when none knows it.
  virtual const QRVCkeUnit* FindUnit(const char* symbol) = 0;
};
QRV_HANDLE(QRVIParmDictionary);
