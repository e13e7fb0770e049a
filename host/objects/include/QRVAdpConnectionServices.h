// The providers of stored files that a session is connected to. The host's store is the one
// provider, connected from the start; design tables are refused unless exactly one is connected.
#pragma once

#include "QRVList.h"
#include "QRVString.h"

class QRV_EXPORT QRVAdpConnectionServices {
 public:
  static constexpr char storeProvider[] = "QRVPLMStore";

  static HRESULT GetConnectedProviders(QRVList<QRVUnicodeString>& providers);
  // Whether the provider of that name is connected; fails for a null name.
  static HRESULT IsConnected(const char* provider, bool& connected);
};
