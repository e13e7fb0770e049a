// Makes a new free-form surface in a part: the start-up "QRVSmFreeFormSurface" with its two view
// extensions, valued as a new hopper is, then joined to the previous sheet and given its own offset
// parameter. The feature factory inserts it.
#pragma once

#include "QRVSmHopperFactory.h"

class QRV_EXPORT QRVSmFreeFormSurfaceFactory : public QRVSmHopperFactory {
  QRV_CLASS(QRVSmFreeFormSurfaceFactory, QRVSmHopperFactory)
 public:
  using QRVSmHopperFactory::QRVSmHopperFactory;

  // The hopper's creation decides: a surface that misses its own values keeps the hopper's.
  HRESULT CreateFreeFormSurface(QRVISpecObject_var& surface);
  // The surfacic type "joined" and the offset parameter "Hopper_Offset". Fails only without the
  // free-form surface's interface or a parameter factory.
  HRESULT SetAllAttribute(const QRVISpecObject_var& surface);

 protected:
  HRESULT Instanciate(QRVISpecObject_var& surface) override;
};
