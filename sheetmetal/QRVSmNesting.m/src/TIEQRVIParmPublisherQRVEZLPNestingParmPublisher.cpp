/*
 * Passes each parameter-publishing call on to the nesting's own publisher, which is looked up
 * again from the implementation object every time, so no pointer is kept between calls. When the
 * lookup gives null, the child list stays as the caller passed it, the name comes back empty and
 * the visit returns a failure code.
 */
#include "TIEQRVIParmPublisherQRVEZLPNestingParmPublisher.h"

#include "QRVEZLPNestingParmPublisher.h"

QRVEZLPNestingParmPublisher* TIEQRVIParmPublisherQRVEZLPNestingParmPublisher::Publisher() const {
  return QRVEZLPNestingParmPublisher::Of(GetImpl());
}

void TIEQRVIParmPublisherQRVEZLPNestingParmPublisher::GetDirectChildren(
    const char* interfaceName, QRVListValQRVBaseUnknown_var& children) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher())
    publisher->GetDirectChildren(interfaceName, children);
}

QRVUnicodeString TIEQRVIParmPublisherQRVEZLPNestingParmPublisher::GetRelativeName(QRVBaseUnknown* parameter) {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->GetRelativeName(parameter) : QRVUnicodeString();
}

HRESULT TIEQRVIParmPublisherQRVEZLPNestingParmPublisher::VisitChildren(QRVIParmVisitor* visitor,
                                                                       int recursive) {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->VisitChildren(visitor, recursive) : E_FAIL;
}

// Nothing here keeps a reference to the new object.
QRVBaseUnknown* CreateTIEQRVIParmPublisherQRVEZLPNestingParmPublisher() {
  return new TIEQRVIParmPublisherQRVEZLPNestingParmPublisher;
}
