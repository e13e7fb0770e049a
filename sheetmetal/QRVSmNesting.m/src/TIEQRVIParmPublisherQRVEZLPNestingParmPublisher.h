// The parameter-publisher interface of the nesting joined to the nesting's publisher: every operation
// passes to the publisher's operation of the same name. The dictionary makes one on each nesting; on
// an object that is no nesting it publishes nothing, and a visit fails with E_FAIL.
#pragma once

#include "QRVICkeRelation.h"

class QRVEZLPNestingParmPublisher;

class QRV_EXPORT TIEQRVIParmPublisherQRVEZLPNestingParmPublisher : public virtual QRVIParmPublisher {
  QRV_CLASS(TIEQRVIParmPublisherQRVEZLPNestingParmPublisher, QRVBaseUnknown)
 public:
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override;
  QRVUnicodeString GetRelativeName(QRVBaseUnknown* parameter) override;
  HRESULT VisitChildren(QRVIParmVisitor* visitor, int recursive) override;

 private:
  // The publisher of the object the adapter was made on, or null.
  QRVEZLPNestingParmPublisher* Publisher() const;
};

// A new adapter, which the dictionary joins to the object it answers for.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateTIEQRVIParmPublisherQRVEZLPNestingParmPublisher();
