#include "QRVDictionary.h"
#include "QRVSmDomainBinder.h"
#include "QRVSmMapWiresData.h"

class QRVSmMapWiresExt : public QRVSmDomainBinder<QRVSmMapWiresDomain> {
  QRV_CLASS(QRVSmMapWiresExt, QRVBaseUnknown)
};

QRV_BOA(QRVIKBWDomainBinder, QRVSmMapWiresExt, "QRVSmMapWires");
