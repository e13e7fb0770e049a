/*
 * Binds the domain of the text attribute to the dictionary name QRVWUQ.
 */
#include "QRVDictionary.h"
#include "QRVSmDomainBinder.h"

class QRVWUQExt : public QRVSmDomainBinder<QRVWUQAttributeDomain> {
  QRV_CLASS(QRVWUQExt, QRVBaseUnknown)
};

QRV_BOA(QRVIKBWDomainBinder, QRVWUQExt, "QRVWUQ");
