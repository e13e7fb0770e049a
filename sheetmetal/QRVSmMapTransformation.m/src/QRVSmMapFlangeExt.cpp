/*
 * Binds the late type "QRVSmMapFlange" to the flange map's domain through the shared template.
 */
#include "QRVDictionary.h"
#include "QRVSmDomainBinder.h"
#include "QRVSmMapFlangeData.h"

class QRVSmMapFlangeExt : public QRVSmDomainBinder<QRVSmMapFlangeDomain> {
  QRV_CLASS(QRVSmMapFlangeExt, QRVBaseUnknown)
};

QRV_BOA(QRVIKBWDomainBinder, QRVSmMapFlangeExt, "QRVSmMapFlange");
