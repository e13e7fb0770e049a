// The errors of the wrappers and small services, in the host's catalogue.
#pragma once

#include "QRVError.h"

namespace QRVWrapperKey {
inline constexpr const char* NoWire = "QRVSystemError_ERR_1500";
inline constexpr const char* NoVertex = "QRVSystemError_ERR_1501";
inline constexpr const char* NotOnWire = "QRVSystemError_ERR_1502";
}  // namespace QRVWrapperKey

// A code that names the error, which becomes pending.
inline HRESULT QRVWrapperError(const char* key, const char* source, int line) {
  QRVHandle<QRVSystemError> error = QRVMake<QRVSystemError>(key, "QRVSystemError");
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}
#define QRV_WRAPPER_ERROR(key) QRVWrapperError(QRVWrapperKey::key, __FILE__, __LINE__)
