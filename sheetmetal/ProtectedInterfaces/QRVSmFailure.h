// Failures that a user can meet as an update error say why: each carries a message key, which the
// update error shows with its catalogue text. These are the one way the library names a failure by key;
// a bare E_FAIL is left only to internal calls whose caller names the failure.
#pragma once

#include <initializer_list>

#include "QRVError.h"
#include "QRVISpecObject.h"
#include "QRVMfErrUpdate.h"

// The key that names the failure of a feature that could not be built because an input, a body or a view
// it needs is missing; its text takes the feature's name as its one parameter.
inline constexpr const char* QRVSmMissingInputKey = "QRVBendoraInternalError_ERR_0004";

// The code of a failure with that key. Its catalogue is the part of the key before "_ERR_"; the error is an
// input error when that catalogue names input errors (QRVBendoraInputError, QRVSmThreadInpError), else an
// internal one. The parameters fill the text's /p1, /p2...
QRV_EXPORT HRESULT QRVSmFailure(const char* key, const char* source, int line,
                                std::initializer_list<QRVUnicodeString> parameters = {});

// A failed code passes on its own error; one that names none gets an error with that key instead. A
// success passes unchanged. For the calls whose failure is the caller's to name:
//   return QRVSmNamed(trim.Run(), "QRVSmHoleError_ERR_0003", QRV_HERE);
QRV_EXPORT HRESULT QRVSmNamed(HRESULT code, const char* key, const char* source, int line,
                              std::initializer_list<QRVUnicodeString> parameters = {});

// The failure of a feature that lacks an input, a body or a view: QRVSmMissingInputKey with the feature's
// name (its alias), or without a name when there is no feature or it has none.
QRV_EXPORT HRESULT QRVSmMissingInput(const QRVISpecObject_var& feature, const char* source, int line);

// The error that a failed code carries: its own, or else the missing-input error of the feature. Never
// null for a failed code.
QRV_EXPORT QRVError_var QRVSmCauseOf(HRESULT code, const QRVISpecObject_var& feature, const char* source,
                                     int line);

// An update error that says nothing and names no lost input would reach the user without a reason: it
// is given the missing-input text of the feature. One with a text, or naming lost inputs, is left as it
// is.
QRV_EXPORT void QRVSmSayWhy(QRVMfErrUpdate& error, const QRVISpecObject_var& feature);
