// A knowledge magnitude as an interface: its name, the unit in which its values are stored and the
// units it knows. A value converts from unit U to unit W through the magnitude's base unit.
#pragma once

#include "QRVICkeParm.h"

class QRV_EXPORT QRVICkeMagnitude : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeMagnitude, QRVBaseUnknown)
 public:
  // "LENGTH" or "ANGLE".
  virtual const char* GetName() = 0;
  // The unit of stored values: "mm" for lengths, "deg" for angles.
  virtual const QRVCkeUnit& GetCurrentUnit() = 0;
  // Null for a symbol that the magnitude does not know.
  virtual const QRVCkeUnit* FindUnit(const char* symbol) = 0;
  // W.FromBase(U.ToBase(value)); the same unit object converts nothing.
  virtual double Convert(double value, const QRVCkeUnit& from, const QRVCkeUnit& to) = 0;
};
QRV_HANDLE(QRVICkeMagnitude);
