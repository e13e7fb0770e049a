// The user's input cannot be built: a bad profile, a missing support, an unsuitable element. Its keys are
// "QRVBendoraInputError_ERR_" and a number, in the catalogue of the same name.
#pragma once

#include "QRVBendoraErrorClass.h"

class QRV_EXPORT QRVBendoraInputError : public QRVBendoraErrorClass<QRVBendoraInputError, QRVZLPInputError> {
  QRV_CLASS(QRVBendoraInputError, QRVZLPInputError)
 public:
  using QRVBendoraErrorClass::QRVBendoraErrorClass;
  QRVBendoraInputError(const QRVBendoraInputError&) = default;

  // Records where the error was raised and answers the error itself, so that a construction and its
  // context fit in one expression.
  QRVBendoraInputError* Setup(const char* source, int line) {
    QRVError::Setup(source, line);
    return this;
  }
};
QRV_HANDLE(QRVBendoraInputError);

// The code of a failure with that input key.
inline HRESULT QRVBendoraInputFailure(const char* key, const char* source, int line,
                                      std::initializer_list<QRVUnicodeString> diagnostic = {}) {
  return QRVBendoraReturn<QRVBendoraInputError>(key, source, line, diagnostic);
}
