#include "QRVAdpConnectionServices.h"

HRESULT QRVAdpConnectionServices::GetConnectedProviders(QRVList<QRVUnicodeString>& providers) {
  providers = {QRVUnicodeString(storeProvider)};
  return S_OK;
}

HRESULT QRVAdpConnectionServices::IsConnected(const char* provider, bool& connected) {
  connected = false;
  if (!provider) return E_FAIL;
  QRVList<QRVUnicodeString> providers;
  GetConnectedProviders(providers);
  connected = providers.Contains(QRVUnicodeString(provider));
  return S_OK;
}
