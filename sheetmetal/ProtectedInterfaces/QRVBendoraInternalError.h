// A computation that should have succeeded did not. Its keys are "QRVBendoraInternalError_ERR_" and a
// number, in the catalogue of the same name.
#pragma once

#include "QRVBendoraErrorClass.h"

class QRV_EXPORT QRVBendoraInternalError
    : public QRVBendoraErrorClass<QRVBendoraInternalError, QRVZLPInternalError> {
  QRV_CLASS(QRVBendoraInternalError, QRVZLPInternalError)
 public:
  using QRVBendoraErrorClass::QRVBendoraErrorClass;
  QRVBendoraInternalError(const QRVBendoraInternalError&) = default;
};
QRV_HANDLE(QRVBendoraInternalError);

// The code of a failure with that internal key.
inline HRESULT QRVBendoraInternalFailure(const char* key, const char* source, int line) {
  return QRVBendoraReturn<QRVBendoraInternalError>(key, source, line);
}
