// Turns the error that stopped a build into the update error that the host shows on the feature.
#pragma once

#include "QRVMfErrUpdate.h"

class QRVBendoraErrorTools {
 public:
  // A new update error whose diagnostic is the message of the pending error, or, when none is pending,
  // of a new internal error with the key and catalogue, which then names the feature. The caller stores
  // it on the feature and throws it.
  QRVMfErrUpdate_var GetLastInternalError(const QRVUnicodeString& featureName, const QRVUnicodeString& key,
                                          const QRVUnicodeString& catalogue);

 private:
  QRVMfErrUpdate_var UpdateErrorFrom(QRVError_var pending, const QRVUnicodeString& featureName,
                                     const QRVUnicodeString& key, const QRVUnicodeString& catalogue);
};
