/*
 * Ties the keep-side attribute domain to the binder interface under the name QRVSMKEEPSIDE.
 */
#include "QRVDictionary.h"
#include "QRVSmDomainBinder.h"

class QRVSMKEEPSIDEExt : public QRVSmDomainBinder<QRVSMKEEPSIDEAttributeDomain> {
  QRV_CLASS(QRVSMKEEPSIDEExt, QRVBaseUnknown)
};

QRV_BOA(QRVIKBWDomainBinder, QRVSMKEEPSIDEExt, "QRVSMKEEPSIDE");
