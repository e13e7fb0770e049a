// The user-information interface of the nesting joined to the nesting's publisher: every operation
// passes to the publisher's operation of the same name. The dictionary makes one on each nesting; on
// an object that is no nesting every operation gives nothing and fails with E_FAIL.
#pragma once

#include "QRVICkeRelation.h"

class QRVEZLPNestingParmPublisher;

class QRV_EXPORT TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher : public virtual QRVIAllowUserInfo {
  QRV_CLASS(TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher, QRVBaseUnknown)
 public:
  QRVUnicodeString GetComment() override;
  void SetComment(const QRVUnicodeString& comment) override;
  QRVList<QRVUnicodeString> GetURLs() override;
  QRVList<QRVUnicodeString> GetNameOfURLs() override;
  HRESULT GetNameOfURL(const QRVUnicodeString& url, QRVUnicodeString& name) override;
  HRESULT GetURL(const QRVUnicodeString& name, QRVUnicodeString& url) override;
  void AddURL(const QRVUnicodeString& url) override;
  void SetURL(const QRVUnicodeString& url, const QRVUnicodeString& name) override;
  HRESULT RemoveURL(const QRVUnicodeString& url) override;
  HRESULT RemoveURL(int position) override;
  HRESULT RemoveURLByName(const QRVUnicodeString& name) override;

 private:
  // The publisher of the object the adapter was made on, or null.
  QRVEZLPNestingParmPublisher* Publisher() const;
};

// A new adapter, which the dictionary joins to the object it answers for.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher();
