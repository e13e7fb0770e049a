// A stored document lists all its properties and opens its document when first asked.
#include "QRVIPLMDmtDocument.h"
#include "QRVPLMStoredObject.h"

class QRVPLMDmtDocument : public QRVPLMStoredObject, public virtual QRVIPLMDmtDocument {
  QRV_CLASS(QRVPLMDmtDocument, QRVPLMStoredObject)
 public:
  explicit QRVPLMDmtDocument(QRVPLMEntry entry) : QRVPLMStoredObject(std::move(entry)) {}
};

static const QRVPLMStoredObject::Kind documentMaker{
    QRVPLMStoredObject::documentKind,
    [](QRVPLMEntry entry) -> QRVPLMStoredObject* { return new QRVPLMDmtDocument(std::move(entry)); }};
