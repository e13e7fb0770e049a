#include "TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher.h"

#include "QRVEZLPNestingParmPublisher.h"

QRVEZLPNestingParmPublisher* TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::Publisher() const {
  return QRVEZLPNestingParmPublisher::Of(GetImpl());
}

QRVUnicodeString TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::GetComment() {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->GetComment() : QRVUnicodeString();
}

void TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::SetComment(const QRVUnicodeString& comment) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher()) publisher->SetComment(comment);
}

QRVList<QRVUnicodeString> TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::GetURLs() {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->GetURLs() : QRVList<QRVUnicodeString>();
}

QRVList<QRVUnicodeString> TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::GetNameOfURLs() {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->GetNameOfURLs() : QRVList<QRVUnicodeString>();
}

HRESULT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::GetNameOfURL(const QRVUnicodeString& url,
                                                                      QRVUnicodeString& name) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher()) return publisher->GetNameOfURL(url, name);
  name = QRVUnicodeString();
  return E_FAIL;
}

HRESULT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::GetURL(const QRVUnicodeString& name,
                                                                QRVUnicodeString& url) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher()) return publisher->GetURL(name, url);
  url = QRVUnicodeString();
  return E_FAIL;
}

void TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::AddURL(const QRVUnicodeString& url) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher()) publisher->AddURL(url);
}

void TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::SetURL(const QRVUnicodeString& url,
                                                             const QRVUnicodeString& name) {
  if (QRVEZLPNestingParmPublisher* publisher = Publisher()) publisher->SetURL(url, name);
}

HRESULT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::RemoveURL(const QRVUnicodeString& url) {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->RemoveURL(url) : E_FAIL;
}

HRESULT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::RemoveURL(int position) {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->RemoveURL(position) : E_FAIL;
}

HRESULT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher::RemoveURLByName(const QRVUnicodeString& name) {
  QRVEZLPNestingParmPublisher* publisher = Publisher();
  return publisher ? publisher->RemoveURLByName(name) : E_FAIL;
}

QRVBaseUnknown* CreateTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher() {
  return new TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher;
}
