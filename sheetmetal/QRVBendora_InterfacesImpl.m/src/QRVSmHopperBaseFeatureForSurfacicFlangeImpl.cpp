// A hopper answers a surfacic flange built on it with the shared services unchanged.
#include "QRVDictionary.h"
#include "QRVSmBaseFeatureForSurfacicFlangeAdpt.h"

class QRVSmHopperBaseFeatureForSurfacicFlangeImpl : public QRVSmBaseFeatureForSurfacicFlangeAdpt {
  QRV_CLASS(QRVSmHopperBaseFeatureForSurfacicFlangeImpl, QRVSmBaseFeatureForSurfacicFlangeAdpt)
};
QRV_BOA(QRVISmBaseFeatureForSurfacicFlange, QRVSmHopperBaseFeatureForSurfacicFlangeImpl, "QRVSmHopper");
