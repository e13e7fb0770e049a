#include "QRVBendoraErrorTools.h"

#include "QRVBendoraInternalError.h"

namespace {
// The alias only decorates the message: when it cannot be read, the name stays empty and the reason
// is dropped, so that it never stands for the error being reported.
QRVUnicodeString AliasOf(QRVISpecObject* feature) {
  QRVUnicodeString alias;
  if (!feature) return alias;
  if (FAILED(QRVSmFeatureAccess::GetAlias(feature, alias))) {
    alias = QRVUnicodeString();
    QRVError::TakePendingError();
  }
  return alias;
}
}  // namespace

// The pending error is taken before the alias is read.
QRVMfErrUpdate_var QRVBendoraErrorTools::GetLastInternalError(const QRVISpecObject_var& feature,
                                                              const QRVUnicodeString& key,
                                                              const QRVUnicodeString& catalogue) {
  QRVError_var pending = QRVError::TakePendingError();
  return UpdateErrorFrom(std::move(pending), AliasOf(feature.Get()), key, catalogue);
}

QRVMfErrUpdate_var QRVBendoraErrorTools::GetLastInternalError(QRVISpecObject* feature,
                                                              const QRVUnicodeString& key,
                                                              const QRVUnicodeString& catalogue) {
  QRVError_var pending = QRVError::TakePendingError();
  return UpdateErrorFrom(std::move(pending), AliasOf(feature), key, catalogue);
}

QRVMfErrUpdate_var QRVBendoraErrorTools::GetLastInternalError(const QRVUnicodeString& featureName,
                                                              const QRVUnicodeString& key,
                                                              const QRVUnicodeString& catalogue) {
  return UpdateErrorFrom(QRVError::TakePendingError(), featureName, key, catalogue);
}

// A pending error says best what went wrong, so the key given is only the fallback.
QRVMfErrUpdate_var QRVBendoraErrorTools::UpdateErrorFrom(QRVError_var pending,
                                                         const QRVUnicodeString& featureName,
                                                         const QRVUnicodeString& key,
                                                         const QRVUnicodeString& catalogue) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  if (!pending) {
    pending = QRVMake<QRVBendoraInternalError>(key.c_str(), catalogue.c_str());
    if (!featureName.IsEmpty()) pending->SetNLSDiagnosticParams({featureName});
  }
  update->SetDiagnostic(1, pending->GetNLSMessage());
  return update;
}
