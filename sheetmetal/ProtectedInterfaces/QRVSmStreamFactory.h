// The stream factory of the library's operators: it names the library that holds their loaders, so that
// replay finds "QRVLoad" + operator id there.
#pragma once

#include "QRVKBWReplay.h"

class QRV_EXPORT QRVSmStreamFactory : public QRVCXZLPStreamFactory {
  QRV_CLASS(QRVSmStreamFactory, QRVCXZLPStreamFactory)
 public:
  explicit QRVSmStreamFactory(unsigned char flag = 1) : QRVCXZLPStreamFactory(flag) {}
  ~QRVSmStreamFactory() override;

  // The library's name in a fresh buffer of 11 bytes, whatever the operator; the caller frees it.
  void GetSharedlibOfOperator(const char* operatorId, char*& library) override;
};
