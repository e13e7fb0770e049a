// The message key of a failure, for tests that check why a call failed.
#pragma once

#include <string>

#include "QRVError.h"

// The key of the error that the code carries: empty on success, "E_FAIL" when no error tells why.
inline std::string KeyOf(HRESULT code) {
  if (SUCCEEDED(code)) return "";
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "E_FAIL";
}
