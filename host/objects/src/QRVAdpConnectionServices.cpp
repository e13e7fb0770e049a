#include "QRVAdpConnectionServices.h"

HRESULT QRVAdpConnectionServices::GetConnectedProviders(QRVList<QRVUnicodeString>& providers) {
  providers = {QRVUnicodeString(storeProvider)};
  return S_OK;
}
