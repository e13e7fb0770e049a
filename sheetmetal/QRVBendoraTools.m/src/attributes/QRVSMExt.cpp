#include "QRVDictionary.h"
#include "QRVSmDomainBinder.h"

class QRVSMExt : public QRVSmDomainBinder<QRVSMAttributeDomain> {
  QRV_CLASS(QRVSMExt, QRVBaseUnknown)
};

QRV_BOA(QRVIKBWDomainBinder, QRVSMExt, "QRVSM");
