#include "QRVRaiseSystemError.h"

#include "QRVError.h"

void QRVRaiseSystemError(const char* key, std::initializer_list<QRVUnicodeString> parameters,
                         const char* source, int line) {
  auto error = QRVMake<QRVSystemError>(key, QRVSystemError::ClassName());
  error->SetNLSDiagnosticParams(parameters);
  error->QRVSystemError::Throw(source, line);
}

HRESULT QRVSystemErrorCode(const char* key, std::initializer_list<QRVUnicodeString> parameters,
                           const char* source, int line) {
  auto error = QRVMake<QRVSystemError>(key, QRVSystemError::ClassName());
  error->SetNLSDiagnosticParams(parameters);
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}
