// Access by name to the B-rep elements that a feature's geometry gives. A hole's profile answers it:
// its bore curve is named "1" for simple and tapered holes and "98" for the others, and the access of a
// name designates the faces that the curve swept in the hole's result.
#pragma once

#include "QRVSelections.h"
#include "QRVString.h"

class QRV_EXPORT QRVIMfGeometryAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfGeometryAccess, QRVBaseUnknown)
 public:
  // Whether the geometry follows the feature's parameters; the refresh redraws it. The argument is
  // unused and may be null.
  virtual bool IsGeometryUpToDate(QRVBaseUnknown* context = nullptr) = 0;
  virtual void RefreshGeometry(QRVBaseUnknown* context = nullptr) = 0;
  // The accesses of the named element, emptied first: option 3 gives the faces that the element made in
  // the result of the feature that uses the geometry (a hole's profile: the hole), option 1 the element
  // itself (the curve's edges in the geometry). E_FAIL for an unknown name.
  virtual HRESULT GetBRepElements(const char* name, QRVList<QRVHandle<QRVIBRepAccess>>& elements,
                                  int option = 3) = 0;
  // The names of the geometry's elements, in their order.
  virtual QRVList<QRVString> GetElementNames() = 0;
};
QRV_HANDLE(QRVIMfGeometryAccess);

// The accesses that an access's cells have become in a later feature: each cell's children through the
// feature scopes, option 1 one access per cell found. Empty when the feature holds none.
QRV_EXPORT QRVList<QRVHandle<QRVIBRepAccess>> QRVGetBRepAccessesIn(QRVIBRepAccess* access,
                                                                   QRVISpecObject* laterFeature,
                                                                   int option = 1);
