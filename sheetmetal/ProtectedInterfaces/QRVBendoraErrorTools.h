// Turns the error that stopped a build into the update error that the host shows on the feature.
#pragma once

#include "QRVMfErrUpdate.h"
#include "QRVSmFeatureAccess.h"

class QRV_EXPORT QRVBendoraErrorTools {
 public:
  // A new update error whose diagnostic is the message of the pending error, or, when none is pending,
  // of a new internal error with the key and catalogue, which then names the feature by its alias. The
  // caller stores it on the feature and throws it.
  QRVMfErrUpdate_var GetLastInternalError(const QRVISpecObject_var& feature, const QRVUnicodeString& key,
                                          const QRVUnicodeString& catalogue);
  QRVMfErrUpdate_var GetLastInternalError(QRVISpecObject* feature, const QRVUnicodeString& key,
                                          const QRVUnicodeString& catalogue);

 protected:
  // The same for a feature of that name; an empty name sets no parameter.
  QRVMfErrUpdate_var GetLastInternalError(const QRVUnicodeString& featureName, const QRVUnicodeString& key,
                                          const QRVUnicodeString& catalogue);

 private:
  QRVMfErrUpdate_var UpdateErrorFrom(QRVError_var pending, const QRVUnicodeString& featureName,
                                     const QRVUnicodeString& key, const QRVUnicodeString& catalogue);
};
